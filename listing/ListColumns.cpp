/*
 * Turns a node kind, and for collectibles a collection kind, into the columns a list shows.
 * BuildColumnSet empties a layout and fills it from one of two switches; each column passes
 * through InitColumn, which takes its measures from the built-in table and its title from the list
 * source. Afterwards ApplyStoredLayout may lay saved widths, positions, visibility and sorting
 * over the fresh set, and StoreLayout writes them back. Saved states are matched by a column's
 * index and not its id, so the sequence of columns in a set matters as much as their display
 * positions. The two order functions at the end work on plain arrays.
 */
#include "listing/ListColumns.h"

#include "base/LangString.h"
#include "listing/ListSource.h"
#include "model/CatalogItem.h"
#include "model/CollectionKind.h"
#include "model/CustomFields.h"
#include "listing/NodeKinds.h"

#include <algorithm>
#include <initializer_list>

namespace vr {

namespace {

// One row of the table below. `maximum` is the full limit in the table; InitColumn halves it
// because CListColumn::Init doubles what it is given, so an odd value would lose one.
struct BuiltInColumn
{
    unsigned id;
    int width;
    int maximum;
    int minimum;
    int format;
};

constexpr int L = kColumnFormatLeft;
constexpr int R = kColumnFormatRight;

// 32854 and 32855 have titles but belong to no set.
constexpr BuiltInColumn kBuiltInColumns[] = {
    {kColumnIndex, 45, 500, 20, L},
    {kColumnIndexText, 45, 500, 20, R},
    {kColumnTitle, 100, 500, 50, L},
    {kColumnNominal, 60, 500, 50, R},
    {kColumnCountry, 120, 500, 50, L},
    {kColumnCurrency, 100, 500, 50, L},
    {kColumnQuality, 140, 600, 50, L},
    {kColumnPrice, 70, 500, 50, R},
    {kColumnDuplicates, 50, 200, 20, R},
    {kColumnComments, 250, 1200, 50, L},
    {kColumnIncome, 140, 700, 50, L},
    {kColumnDonator, 100, 500, 50, L},
    {kColumnStorage, 100, 500, 50, L},
    {kColumnAuthor, 100, 500, 50, L},
    {kColumnUsageCount, 80, 200, 20, R},
    {kColumnPercent, 70, 500, 50, R},
    {kColumnYear, 50, 200, 30, L},
    {kColumnInUse, 60, 400, 20, L},
    {kColumnMark, 60, 500, 50, R},
    {kColumnCentury, 60, 400, 20, L},
    {kColumnExistence, 90, 500, 50, L},
    {kColumnIllustrator, 100, 500, 50, L},
    {kColumnLanguage, 100, 500, 50, L},
    {kColumnPrinter, 100, 500, 50, L},
    {kColumnPublisher, 100, 500, 50, L},
    {kColumnTotal, 80, 400, 20, R},
    {kColumnType, 120, 500, 50, L},
    {kColumnUrl, 120, 900, 50, L},
    {kColumnImages, 45, 200, 20, R},
    {kColumnCustomField1, 100, 500, 50, L},
    {kColumnCustomField1 + 1, 100, 500, 50, L},
    {kColumnCustomField1 + 2, 100, 500, 50, L},
    {kColumnCustomField1 + 3, 100, 500, 50, L},
    {kColumnCustomField5, 100, 500, 50, L},
    {kColumnRegion, 120, 700, 50, L},
    {kColumnMint, 120, 700, 50, L},
    {kColumnMaterial, 120, 700, 50, L},
    {kColumnCatalogPrice, 70, 500, 50, R},
    {kColumnEmail, 120, 700, 20, L},
    {kColumnPhoneWork, 120, 700, 20, L},
    {kColumnPhoneHome, 120, 700, 20, L},
    {kColumnFax, 120, 700, 20, L},
    {kColumnPager, 120, 700, 20, L},
    {kColumnPhoneMobile, 120, 700, 20, L},
    {kColumnExternalIndex, 45, 500, 20, L},
    {kColumnCoinType, 90, 500, 50, L},
    {kColumnPostmark, 120, 700, 50, L},
    {kColumnCategory, 120, 700, 50, L},
    {kColumnSerialNumber, 120, 700, 50, L},
    {kColumnSignatory, 120, 700, 50, L},
    {kColumnNewCountries, 120, 700, 50, L},
    {kColumnNewCurrencies, 120, 700, 50, L},
    {kColumnName, 100, 500, 50, L},
    {kColumnStatus, 120, 700, 50, L},
    {kColumnWeight, 50, 200, 50, R},
    {kColumnKrause, 50, 200, 50, R},
};

// Both ends count. The five ids must run without a gap, because the distance from
// kColumnCustomField1 serves as the field number: the first id is field 0 and kColumnCustomField5
// is field 4.
bool IsCustomFieldColumn(unsigned id) { return id >= kColumnCustomField1 && id <= kColumnCustomField5; }

// One column of a set: id, display position, shown, twice as wide.
struct SetColumn
{
    // Metrics, title and FindColumn all go by this id. A saved layout does not contain it.
    unsigned id;
    // The display position, numbered by hand and independent of the place in the list. Within a
    // set the numbers have to leave room for the custom-field columns added in between.
    int order;
    // Becomes both the present and the default visibility of the column.
    bool shown;
    // Doubles the starting width only; the limits stay those of the table.
    bool wide = false;
};

// Appends in the order written, which fixes each column's index. CColumnState holds width, order
// and visibility but no id, so moving an entry inside a set would hand the saved state of one
// column to another.
void AddColumns(CListLayout& layout, std::initializer_list<SetColumn> columns, IListSource& source)
{
    for (const SetColumn& c : columns)
        layout.AppendColumn().InitColumn(c.id, c.order, c.shown, c.wide, &source);
}

void AddColumn(CListLayout& layout, unsigned id, int order, bool shown, IListSource& source, bool wide = false)
{
    layout.AppendColumn().InitColumn(id, order, shown, wide, &source);
}

// Each kind appends its own columns, then the custom fields, then the closing columns. The calls
// must keep this sequence, since UpdateCustomFieldColumns takes display positions from the number
// of columns present. A collection kind without a case leaves the layout empty.
void BuildCollectionKindSet(CListLayout& layout, uint8_t collectionKind, NodeKind nodeKind, IListSource& s)
{
    // Always in append mode, so the custom-field columns arrive hidden and already titled from the
    // settings that belong to the node kind.
    auto customFields = [&] { UpdateCustomFieldColumns(layout, true, nodeKind, s); };
    switch (collectionKind) {
    case kKindCoin:
        // Twenty columns hold positions 0 to 19. The five custom fields then take 20 to 24, which
        // is why the comments column below starts at 25. Adding a column here means raising the
        // positions after the custom fields by one.
        AddColumns(layout, {{kColumnCountry, 4, true}, {kColumnIndex, 0, false}, {kColumnIndexText, 1, true},
                            {kColumnNominal, 2, true}, {kColumnCurrency, 3, true}, {kColumnYear, 5, true},
                            {kColumnQuality, 6, false}, {kColumnRegion, 7, false}, {kColumnMint, 8, false},
                            {kColumnMaterial, 9, false}, {kColumnInUse, 10, false}, {kColumnDuplicates, 11, false},
                            {kColumnStorage, 12, false}, {kColumnDonator, 13, false},
                            {kColumnExternalIndex, 14, false}, {kColumnCatalogPrice, 15, false},
                            {kColumnPrice, 16, true}, {kColumnCoinType, 17, false}, {kColumnIncome, 18, true},
                            {kColumnImages, 19, false}},
                   s);
        customFields();
        AddColumns(layout, {{kColumnComments, 25, false}, {kColumnStatus, 26, false}, {kColumnWeight, 27, false},
                            {kColumnKrause, 28, false}},
                   s);
        break;
    case kKindBanknote:
        // Twenty-one columns on positions 0 to 20, so the custom fields get 21 to 25 and the
        // comments follow at 26.
        AddColumns(layout, {{kColumnCountry, 4, true}, {kColumnIndex, 0, false}, {kColumnIndexText, 1, true},
                            {kColumnNominal, 2, true}, {kColumnCurrency, 3, true}, {kColumnYear, 5, true},
                            {kColumnQuality, 6, false}, {kColumnRegion, 7, false}, {kColumnMint, 8, false},
                            {kColumnMaterial, 9, false}, {kColumnInUse, 10, false}, {kColumnDuplicates, 11, false},
                            {kColumnSerialNumber, 12, false}, {kColumnSignatory, 13, false},
                            {kColumnStorage, 14, false}, {kColumnDonator, 15, false},
                            {kColumnExternalIndex, 16, false}, {kColumnCatalogPrice, 17, false},
                            {kColumnPrice, 18, true}, {kColumnIncome, 19, true}, {kColumnImages, 20, false}},
                   s);
        customFields();
        AddColumns(layout, {{kColumnComments, 26, false}, {kColumnStatus, 27, false}, {kColumnKrause, 28, false}},
                   s);
        break;
    case kKindPoster:
    case kKindBook:
        // Fifteen columns on positions 0 to 14; the custom fields get 15 to 19 and the comments
        // 20.
        AddColumns(layout, {{kColumnCountry, 4, true}, {kColumnIndex, 0, false}, {kColumnIndexText, 1, true},
                            {kColumnTitle, 2, true}, {kColumnAuthor, 3, true}, {kColumnYear, 5, true},
                            {kColumnQuality, 6, false}, {kColumnDuplicates, 7, false}, {kColumnStorage, 8, false},
                            {kColumnDonator, 9, false}, {kColumnExternalIndex, 10, false},
                            {kColumnCatalogPrice, 11, false}, {kColumnPrice, 12, true}, {kColumnIncome, 13, true},
                            {kColumnImages, 14, false}},
                   s);
        customFields();
        AddColumns(layout, {{kColumnComments, 20, false}, {kColumnStatus, 21, false}}, s);
        break;
    case kKindStamp:
        // Eighteen columns on positions 0 to 17; the custom fields get 18 to 22 and the comments
        // 23.
        AddColumns(layout, {{kColumnCountry, 5, true}, {kColumnIndex, 0, false}, {kColumnIndexText, 1, true},
                            {kColumnTitle, 2, true}, {kColumnNominal, 3, true}, {kColumnCurrency, 4, true},
                            {kColumnYear, 6, true}, {kColumnQuality, 7, false}, {kColumnDuplicates, 8, false},
                            {kColumnStorage, 9, false}, {kColumnDonator, 10, false},
                            {kColumnExternalIndex, 11, false}, {kColumnCatalogPrice, 12, false},
                            {kColumnPrice, 13, true}, {kColumnPostmark, 14, false}, {kColumnCategory, 15, false},
                            {kColumnIncome, 16, true}, {kColumnImages, 17, false}},
                   s);
        customFields();
        AddColumns(layout, {{kColumnComments, 23, false}, {kColumnStatus, 24, false}}, s);
        break;
    case kKindDisc:
    case kKindMovie:
        // The positions need not rise along the list: the price stands before income and images
        // here but is displayed after them, at 13. Together the fourteen columns still fill 0 to
        // 13, so the custom fields begin at 14.
        AddColumns(layout, {{kColumnCountry, 5, true}, {kColumnIndex, 0, false}, {kColumnIndexText, 1, true},
                            {kColumnTitle, 2, true}, {kColumnYear, 3, true}, {kColumnQuality, 4, false},
                            {kColumnDuplicates, 6, false}, {kColumnStorage, 7, false}, {kColumnDonator, 8, false},
                            {kColumnExternalIndex, 9, false}, {kColumnCatalogPrice, 10, false},
                            {kColumnPrice, 13, true}, {kColumnIncome, 11, true}, {kColumnImages, 12, false}},
                   s);
        customFields();
        AddColumns(layout, {{kColumnComments, 19, false}, {kColumnStatus, 20, false}}, s);
        break;
    case kKindMedal:
        AddColumns(layout, {{kColumnCountry, 5, true}, {kColumnIndex, 0, false}, {kColumnIndexText, 1, true},
                            {kColumnTitle, 2, true}, {kColumnYear, 3, true}, {kColumnQuality, 4, false},
                            {kColumnDuplicates, 6, false}, {kColumnMaterial, 7, true}, {kColumnStorage, 8, false},
                            {kColumnDonator, 9, false}, {kColumnExternalIndex, 10, false},
                            {kColumnCatalogPrice, 11, false}, {kColumnPrice, 12, true}, {kColumnIncome, 13, true},
                            {kColumnImages, 14, false}},
                   s);
        customFields();
        AddColumns(layout, {{kColumnComments, 20, false}, {kColumnStatus, 21, false}}, s);
        break;
    case kKindCustom: { // no custom-field columns, one column per user field instead
        AddColumns(layout, {{kColumnIndex, 0, false}, {kColumnIndexText, 1, true}, {kColumnQuality, 2, false},
                            {kColumnDuplicates, 3, false}, {kColumnStorage, 4, false}, {kColumnDonator, 5, false},
                            {kColumnExternalIndex, 6, false}, {kColumnCatalogPrice, 7, false},
                            {kColumnPrice, 8, true}, {kColumnIncome, 9, true}, {kColumnImages, 10, false},
                            {kColumnComments, 11, false}, {kColumnStatus, 12, false}},
                   s);
        // The cap keeps the ids inside the range that GetColumnMetrics and RefreshTitle recognise
        // as user fields. A field beyond it would get fallback measures and a title looked up as
        // if it were a built-in column.
        const int fields = std::min<int>(s.GetFieldDefinitionCount(), static_cast<int>(kMaxUserFieldColumns));
        // The thirteen columns above hold positions 0 to 12, so user field 0 is displayed at 13,
        // field 1 at 14 and so on. With a count of zero or less nothing is added.
        for (int n = 0; n < fields; ++n)
            AddColumn(layout, kColumnUserFieldBase + static_cast<unsigned>(n), 13 + n, true, s);
        break;
    }
    default: break;
    }
}

// The grouping column of the statistics kinds that count by one field.
unsigned GroupingKeyOf(NodeKind kind, IListSource& s)
{
    switch (kind) {
    case kNodeByStorage: return kColumnStorage;
    case kNodeByDonator: return kColumnDonator;
    case kNodeByAuthor: return kColumnAuthor;
    case kNodeByIllustrator: return kColumnIllustrator;
    case kNodeByLanguage: return kColumnLanguage;
    case kNodeByPrinter: return kColumnPrinter;
    case kNodeByPublisher: return kColumnPublisher;
    case kNodeByMaterial: return kColumnMaterial;
    case kNodeByMint: return kColumnMint;
    case kNodeByRegion: return kColumnRegion;
    // A negative field index is raised to 0, so the result stays a user-field id and does not fall
    // below the base; the set then groups by the first user field.
    case kNodeByField: return kColumnUserFieldBase + static_cast<unsigned>(std::max(0, s.GetStatisticsFieldIndex()));
    default: return 0;
    }
}

// Builds the set of a node kind that does not list collectibles; returns the id of its sort
// column, 0 for none.
unsigned BuildNodeKindSet(CListLayout& layout, NodeKind k, IListSource& s)
{
    auto customFields = [&] { UpdateCustomFieldColumns(layout, true, k, s); };
    const bool continent = IsContinentKind(k);
    // Tested before the switch because these kinds share one set and differ only in the key
    // column. A kind handled here never reaches a case below, so a change there has no effect on
    // it.
    if (IsTextGroupingKind(k)) {
        const unsigned key = GroupingKeyOf(k, s);
        // The key column comes first in the list but is displayed second, after the index column
        // at position 0. It is also the sort column, returned by id because the index into the
        // layout is only looked up later.
        AddColumns(layout, {{key, 1, true, true}, {kColumnIndex, 0, true}, {kColumnUsageCount, 2, true},
                            {kColumnPercent, 3, true}, {kColumnPrice, 4, false}, {kColumnCatalogPrice, 5, false},
                            {kColumnTotal, 6, false}},
                   s);
        if (k == kNodeByMaterial)
            AddColumn(layout, kColumnWeight, 7, false, s);
        return key;
    }
    switch (k) {
    case kNodeCurrencies:
    case kNodeByCurrencyName:
        // The plain list and the statistics by name use the same columns at the same indexes; only
        // the default visibility differs, with the percentage shown for statistics and the
        // comments for the list.
        AddColumns(layout, {{kColumnCurrency, 1, true, true}, {kColumnIndex, 0, true}, {kColumnUsageCount, 2, true},
                            {kColumnPercent, 3, k == kNodeByCurrencyName}},
                   s);
        customFields();
        AddColumn(layout, kColumnComments, 9, k == kNodeCurrencies, s);
        return kColumnCurrency;
    case kNodeCountries:
    case kNodeByCountry:
    case kNodeEurope:
    case kNodeAfrica:
    case kNodeSouthAmerica:
    case kNodeNorthAmerica:
    case kNodeAsia:
    case kNodeOceania:
        // One set for the country list and its statistics. The comparisons decide visibility
        // alone, so all these kinds have the same columns at the same indexes. Positions 0 to 5
        // are taken here, 6 to 10 go to the custom fields and 11 to the comments.
        AddColumns(layout, {{kColumnCountry, 1, true, true}, {kColumnIndex, 0, true}, {kColumnExistence, 2, k == kNodeCountries},
                            {kColumnUsageCount, 3, true}, {kColumnPercent, 4, k == kNodeByCountry || continent},
                            {kColumnUrl, 5, k == kNodeCountries, true}},
                   s);
        customFields();
        AddColumn(layout, kColumnComments, 11, k == kNodeCountries, s);
        return kColumnCountry;
    case kNodeQualities:
    case kNodeByQuality:
        AddColumns(layout, {{kColumnQuality, 1, true, true}, {kColumnIndex, 0, true}, {kColumnMark, 2, k == kNodeQualities},
                            {kColumnUsageCount, 3, true}, {kColumnPercent, 4, k == kNodeByQuality}},
                   s);
        customFields();
        AddColumn(layout, kColumnComments, 10, k == kNodeQualities, s);
        // No sort column of its own, so BuildColumnSet falls back to the index column and the list
        // is not marked as sorted by quality.
        return 0;
    case kNodeContacts:
        AddColumns(layout, {{kColumnName, 1, true, true}, {kColumnIndex, 0, true}, {kColumnEmail, 2, false},
                            {kColumnUrl, 3, true}, {kColumnCountry, 4, true}, {kColumnPhoneWork, 5, false},
                            {kColumnPhoneHome, 6, false}, {kColumnFax, 7, false}, {kColumnPager, 8, false},
                            {kColumnPhoneMobile, 9, false}, {kColumnImages, 10, false},
                            {kColumnUsageCount, 11, true}},
                   s);
        customFields();
        AddColumn(layout, kColumnComments, 17, true, s);
        return kColumnName;
    case kNodeSearchResults:
        AddColumns(layout, {{kColumnTitle, 2, true}, {kColumnType, 1, true}, {kColumnIndex, 0, true},
                            {kColumnComments, 3, true}},
                   s);
        return 0;
    case kNodeByContinent:
        AddColumns(layout, {{kColumnTitle, 1, true, true}, {kColumnIndex, 0, true}, {kColumnUsageCount, 2, true},
                            {kColumnPercent, 3, true}, {kColumnPrice, 4, false}, {kColumnCatalogPrice, 5, false}},
                   s);
        return kColumnTitle;
    case kNodeByIncomeYear:
        AddColumns(layout, {{kColumnYear, 1, true, true}, {kColumnIndex, 0, true}, {kColumnUsageCount, 2, true},
                            {kColumnPercent, 3, true}, {kColumnTotal, 4, true}},
                   s);
        return kColumnYear;
    case kNodeNewCountries:
    case kNodeNewCurrencies:
        // The third column is the only difference between the two kinds. Both return 0 and so are
        // marked as sorted by the index column, although the year is the wide first entry.
        AddColumns(layout, {{kColumnYear, 1, true, true}, {kColumnIndex, 0, true},
                            {k == kNodeNewCountries ? kColumnNewCountries : kColumnNewCurrencies, 2, true},
                            {kColumnPercent, 3, true}, {kColumnTotal, 4, true}},
                   s);
        return 0;
    case kNodeByFaceValue:
        AddColumns(layout, {{kColumnNominal, 1, true, true}, {kColumnIndex, 0, true}, {kColumnUsageCount, 2, true},
                            {kColumnPercent, 3, true}, {kColumnPrice, 4, false}, {kColumnCatalogPrice, 5, false}},
                   s);
        return kColumnNominal;
    case kNodeByYear:
    case kNodeByCentury: {
        const unsigned key = k == kNodeByYear ? kColumnYear : kColumnCentury;
        AddColumns(layout, {{key, 1, true, true}, {kColumnIndex, 0, true}, {kColumnUsageCount, 2, true},
                            {kColumnPercent, 3, true}, {kColumnTotal, 4, true}, {kColumnPrice, 5, false},
                            {kColumnCatalogPrice, 6, false}},
                   s);
        return key;
    }
    case kNodeByPrice:
    case kNodeByCatalogValue:
        // Both kinds use the price column as their key, the one by catalogue value included, so
        // code that looks for the key of that set must search for kColumnPrice.
        AddColumns(layout, {{kColumnPrice, 1, true, true}, {kColumnIndex, 0, true}, {kColumnUsageCount, 2, true},
                            {kColumnPercent, 3, true}},
                   s);
        return kColumnPrice;
    case kNodeSpendPerYear:
        AddColumns(layout, {{kColumnYear, 1, true, true}, {kColumnIndex, 0, true}, {kColumnPrice, 2, true, true},
                            {kColumnCatalogPrice, 3, true, true}, {kColumnUsageCount, 4, true}},
                   s);
        return kColumnYear;
    default: return 0;
    }
}

} // namespace

// Tries the two id ranges first, then scans the table. On false `out` is left as it was, and
// InitColumn depends on this to keep its fallback values.
bool GetColumnMetrics(unsigned id, ColumnMetrics& out)
{
    // Half-open range of 500 ids: the base plus 499 is the last one accepted.
    if (id >= kColumnUserFieldBase && id < kColumnUserFieldBase + kMaxUserFieldColumns) {
        out = {120, 700, 50, L};
        return true;
    }
    if (id >= kColumnIdImportBase && id < kColumnIdImportBase + kMaxImportColumns) {
        out = {50, 700, 50, L};
        return true;
    }
    for (const BuiltInColumn& c : kBuiltInColumns)
        if (c.id == id) {
            out = {c.width, c.maximum, c.minimum, c.format};
            return true;
        }
    return false;
}

// --- CListColumn

void CListColumn::Init(int initWidth, int maximumBase, int minimum, int initOrder, int initImage,
                       bool initVisible, bool fixed, bool fit, int initFormat, IListSource* source)
{
    // Reads `id`, so the id has to be set before Init runs. With false, a custom-field column
    // keeps the title it had, empty for a new one; the caller fills it in afterwards.
    RefreshTitle(false, source);
    width = defaultWidth = initWidth;
    maxWidth = 2 * maximumBase;
    minWidth = minimum;
    order = initOrder;
    // -1 means the column has no position, and the earlier default position then survives.
    if (initOrder != -1)
        defaultOrder = initOrder;
    image = initImage;
    visible = defaultVisible = initVisible;
    fixedWidth = fixed;
    autoFit = fit;
    format = initFormat;
    // Must follow the assignments above. A width of 40 with a minimum of 50 lowers the minimum to
    // 40, and a width above the maximum raises the maximum, so the starting width is always within
    // its own limits.
    minWidth = std::min(minWidth, width);
    maxWidth = std::max(maxWidth, width);
}

void CListColumn::InitColumn(unsigned columnId, int initOrder, bool initVisible, bool wide, IListSource* source)
{
    // Set before Init, because the title is looked up by it.
    id = columnId;
    // The measures of an id the table does not know; GetColumnMetrics overwrites them only when it
    // finds the id.
    ColumnMetrics m{100, 500, 50, L};
    GetColumnMetrics(columnId, m);
    // For the title column of the table, 100 wide with a limit of 500, a wide column starts at
    // 200; the base passed is 250, which Init doubles back to 500.
    Init(wide ? 2 * m.width : m.width, m.maximum / 2, m.minimum, initOrder, -1, initVisible, false, false, m.format,
         source);
}

void CListColumn::RefreshTitle(bool includeCustomFields, IListSource* source)
{
    if (IsCustomFieldColumn(id)) {
        if (includeCustomFields) {
            // Without a source, or when the source has no root settings, the built-in default
            // title is used. This path always asks for the root settings, so columns of a
            // reference list get their titles from UpdateCustomFieldColumns instead.
            CCustomFieldSettings* settings = source ? source->GetRootFieldSettings() : nullptr;
            title = settings ? settings->GetFieldAt(static_cast<int>(id - kColumnCustomField1))
                             : GetDefaultCustomFieldTitle(static_cast<int>(id - kColumnCustomField1));
        }
    } else if (id == kColumnUsageCount) {
        title = source ? source->GetItemTitle(true, false) : wxString();
    } else if (id >= kColumnUserFieldBase && id < kColumnUserFieldBase + kMaxUserFieldColumns) {
        title = source ? source->GetCustomColumnTitle(static_cast<int>(id - kColumnUserFieldBase)) : wxString();
    } else if (id >= kColumnIdImportBase && id < kColumnIdImportBase + kMaxImportColumns) {
        // Import columns have no title of their own in this class; whatever stood there is
        // removed.
        title.clear();
    } else {
        title = GetColumnTitle(id);
    }
}

// --- CListLayout

CListColumn& CListLayout::GetColumn(size_t i)
{
    // Growing may move the columns in memory, so references and pointers obtained earlier from
    // this layout must not be used after a call that grows it.
    if (i >= m_columns.size())
        m_columns.resize(i + 1);
    return m_columns[i];
}

const CListColumn* CListLayout::FindColumnAt(int i) const
{
    return i >= 0 && static_cast<size_t>(i) < m_columns.size() ? &m_columns[static_cast<size_t>(i)] : nullptr;
}

CListColumn* CListLayout::FindColumnAt(int i)
{
    return i >= 0 && static_cast<size_t>(i) < m_columns.size() ? &m_columns[static_cast<size_t>(i)] : nullptr;
}

int CListLayout::FindColumn(unsigned id) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].id == id)
            return static_cast<int>(i);
    return -1;
}

CListColumn& CListLayout::AppendColumn()
{
    // The returned reference is good only until the next column is added. The callers here finish
    // setting up one column before they append another.
    m_columns.emplace_back();
    return m_columns.back();
}

void CListLayout::Clear()
{
    m_columns.clear();
    sortColumn = -1;
    ascending = true;
}

std::vector<CColumnState> CListLayout::GetStates() const
{
    std::vector<CColumnState> states;
    states.reserve(m_columns.size());
    for (const CListColumn& c : m_columns)
        states.push_back(c.GetState());
    return states;
}

void CListLayout::SetStates(const std::vector<CColumnState>& states)
{
    // Pairs states and columns by index and stops at the shorter of the two: surplus states are
    // ignored and surplus columns keep their values.
    for (size_t i = 0; i < states.size() && i < m_columns.size(); ++i)
        m_columns[i].SetState(states[i]);
}

std::vector<int> CListLayout::GetOrderArray() const
{
    std::vector<int> order;
    order.reserve(m_columns.size());
    for (const CListColumn& c : m_columns)
        order.push_back(c.order);
    return order;
}

// --- sets

CCustomFieldSettings* GetNodeFieldSettings(IListSource& source, NodeKind k, bool contactGroupings)
{
    // This test comes first, so a node that lists collectibles gets the root settings whatever its
    // kind would match further down.
    if (source.IsCollectibleListNode(k))
        return source.GetRootFieldSettings();
    if (IsCurrencyKind(k))
        return source.GetReferenceListFieldSettings(kItemCurrency);
    if (IsCountryKind(k))
        return source.GetReferenceListFieldSettings(kItemCountry);
    if (IsQualityKind(k))
        return source.GetReferenceListFieldSettings(kItemQuality);
    // The statistics by donator count as contacts only when the caller asks for it; otherwise they
    // fall through to null.
    if (k == kNodeContacts || (contactGroupings && k == kNodeByDonator))
        return source.GetReferenceListFieldSettings(kItemContact);
    return nullptr;
}

void UpdateCustomFieldColumns(CListLayout& layout, bool append, NodeKind nodeKind, IListSource& source)
{
    // Null means the node kind has no custom fields. Both modes then leave the layout untouched.
    const CCustomFieldSettings* settings = GetNodeFieldSettings(source, nodeKind, true);
    if (!settings)
        return;
    if (append) {
        for (int i = 0; i < kCustomFieldCount; ++i) {
            // Taken before the append, so the new column's position equals its index: with 20
            // columns present the first custom field gets 20 and the next 21. This fits only if
            // the columns before it already fill 0 to 19.
            const int order = static_cast<int>(layout.GetColumnCount());
            CListColumn& c = layout.AppendColumn();
            c.InitColumn(kColumnCustomField1 + static_cast<unsigned>(i), order, false, false, &source);
            // InitColumn skips custom-field titles, so the title has to be set after it.
            c.title = settings->GetFieldAt(i);
        }
        return;
    }
    for (size_t i = 0; i < layout.GetColumnCount(); ++i) {
        CListColumn& c = layout.GetColumn(i);
        if (!IsCustomFieldColumn(c.id))
            continue;
        // Position, visibility and default width are not changed here, only the title and the
        // three widths below.
        c.title = settings->GetFieldAt(static_cast<int>(c.id - kColumnCustomField1));
        c.width = 100;
        c.maxWidth = 500;
        c.minWidth = 50;
    }
}

void BuildColumnSet(CListLayout& layout, uint8_t collectionKind, NodeKind nodeKind, IListSource& source)
{
    // Needed when a layout is used again: the fill functions only append, and the custom fields
    // count the columns already there.
    layout.Clear();
    // Stays 0 for lists of collectibles, which therefore use the index column even though it is
    // hidden in their sets. The layout stores an index and not an id: in the coin set that column
    // is the second entry, so sortColumn becomes 1. An empty set gives -1.
    unsigned sortId = 0;
    if (source.IsCollectibleListNode(nodeKind))
        BuildCollectionKindSet(layout, collectionKind, nodeKind, source);
    else
        sortId = BuildNodeKindSet(layout, nodeKind, source);
    // Without a sort column of its own a set shows the arrow on "#": the rows keep the order
    // in which they were built.
    layout.sortColumn = layout.FindColumn(sortId != 0 ? sortId : kColumnIndex);
    layout.ascending = true;
}

bool ApplyStoredLayout(CListLayout& layout, const CNodeViewState& state)
{
    // Works on copies, so when the stored state is refused the layout keeps its defaults in full,
    // with no half-applied widths or sorting.
    std::vector<CColumnState> states = layout.GetStates();
    int32_t sortColumn = layout.sortColumn;
    bool ascending = layout.ascending;
    if (!state.ApplyTo(states, sortColumn, ascending))
        return false;
    layout.SetStates(states);
    layout.sortColumn = sortColumn;
    layout.ascending = ascending;
    return true;
}

bool StoreLayout(const CListLayout& layout, CNodeViewState& state)
{
    bool changed = false;
    // Each part is compared before it is written, so saving an unchanged layout returns false and
    // the caller can tell that nothing needs storing.
    if (state.GetSortColumn() != layout.sortColumn || state.IsAscending() != layout.ascending) {
        state.SetSortColumn(layout.sortColumn);
        state.SetAscending(layout.ascending);
        changed = true;
    }
    CColumnLayout& stored = state.GetColumns();
    // The count is brought into line first, because the loop below reaches into the stored columns
    // by the layout's indexes.
    if (stored.GetCount() != layout.GetColumnCount()) {
        stored.SetCount(layout.GetColumnCount());
        changed = true;
    }
    for (size_t i = 0; i < layout.GetColumnCount(); ++i) {
        const CColumnState current = layout.GetColumns()[i].GetState();
        if (!(stored[i] == current)) {
            stored[i].Assign(current);
            changed = true;
        }
    }
    return changed;
}

// With n entries, all within 0 to n - 1 and none repeated, every position must occur, so no second
// pass is needed. {0, 2, 1} passes, {0, 0, 2} stops at the second 0 and {1, 2, 3} at the 3. An
// empty array passes.
bool IsOrderPermutation(const std::vector<int>& order)
{
    std::vector<bool> seen(order.size(), false);
    for (int position : order) {
        if (position < 0 || static_cast<size_t>(position) >= order.size() || seen[static_cast<size_t>(position)])
            return false;
        seen[static_cast<size_t>(position)] = true;
    }
    return true;
}

// Here the slot is the display position and the entry is what stands there, whereas GetOrderArray
// is indexed by column. The entries are moved without being checked. An out-of-range `from` or
// `to` returns the order unchanged.
std::vector<int> ComputeDropOrder(const std::vector<int>& order, int from, int to)
{
    const int n = static_cast<int>(order.size());
    if (from < 0 || from >= n || to < 0 || to > n)
        return order;
    std::vector<int> result(order.size());
    int source = 0;
    for (int i = 0; i < n; ++i) {
        // Steps over the moved entry, which is placed by the branch below. `source` passes the end
        // only when the last entry is the one moved, and then nothing more is read through it.
        if (source == from)
            ++source;
        // `to` counts positions before the entry is taken out, so a move to the right lands one
        // lower. From {0, 1, 2, 3}, moving 1 to 3 gives {0, 2, 1, 3} and moving 3 to 1 gives {0,
        // 3, 1, 2}. Dropping at `from` or `from` + 1 changes nothing.
        if ((from < to && i == to - 1) || (from >= to && i == to))
            result[static_cast<size_t>(i)] = order[static_cast<size_t>(from)];
        else
            result[static_cast<size_t>(i)] = order[static_cast<size_t>(source++)];
    }
    return result;
}

} // namespace vr
