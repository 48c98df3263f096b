// The base's fields, the list cells, sort keys and search derived from them, and the SQL dump's
// table of a kind.
#include "kinds/Collectible.h"

#include "base/DecimalText.h"
#include "base/LangString.h"
#include "base/XmlWriter.h"
#include "kinds/CollectionFacts.h"
#include "kinds/FieldTable.h"
#include "model/ColumnIds.h"
#include "model/ItemImages.h"
#include "model/SqlDump.h"

namespace vr {

namespace {

// Passed as the "shown" test of the rows that belong only to the full field set, such as Index,
// Storage and Barcode. It reads only the export options, so the answer is the same for each item
// of one export.
bool FullFieldSet(const CFieldContext& context) { return context.options.fullFieldSet; }
// Price and BuyComments need both conditions. The CatalogPrice row tests the price fact alone, so
// that cell does not depend on the full field set while these two do.
bool FullFieldSetWithPrices(const CFieldContext& context)
{
    return context.options.fullFieldSet && context.facts.prices;
}

// Hands out the address of the kept text, so a reader can work on it without building a wxString.
// GetTitleText must go on returning a reference for this to compile; a getter that returned a
// value would give a temporary whose address can't be taken.
const CText* StoredTitle(const CCollectible& item) { return &item.GetTitleText(); }
const CText* StoredBarcode(const CCollectible& item) { return &item.GetBarcodeText(); }
// The reference texts as the item keeps them; a kind that keeps them elsewhere gives none.
template <ReferenceField Field>
const CText* StoredReference(const CCollectible& item)
{
    // The field is a template argument so that each instance has the same plain signature as
    // StoredTitle and can stand in a table row. The call is virtual, so a derived kind's override
    // decides the answer, and a null result has to be expected.
    return item.GetStoredReferenceText(Field);
}

// A reference name: the list shows the kind's name and orders by the kept texts where both
// items keep them; a cell sets the kept text.
template <auto Get, auto M>
constexpr CFieldShow ShowReference = {
    .text = [](const CCollectible& item) { return (item.*Get)(); },
    .setText = [](CCollectible& item, const wxString& text) {
        // Writes the member directly, while the text above comes from the getter, which for
        // quality, country and currency is virtual. The members are private, but their pointers
        // are formed inside CCollectible::Fields, where access is allowed, so this helper needs no
        // friend declaration.
        item.*M = text;
        // The result tells whether the item now has a value, not whether the text was accepted: an
        // empty text is stored as well and clears the name, yet gives false.
        return !text.empty();
    },
};

// A count kept in a member: empty at 0 in the list, found by its digits.
template <auto M>
constexpr CFieldShow ShowCount = {
    .text = [](const CCollectible& item) { return item.*M == 0 ? wxString() : DecimalText(item.*M); },
    .number = [](const CCollectible& item) -> double { return item.*M; },
    .setText = [](CCollectible& item, const wxString& text) {
        // Takes the digits at the front and drops the rest: "12 pcs" stores 12, while "abc" and
        // "-3" both store 0. The old count is overwritten in each of these cases.
        item.*M = ParseLeadingUnsigned(text);
        // A typed "0" and a text without digits both end as 0 and give false, in step with the
        // list, which shows a count of 0 as an empty cell.
        return item.*M != 0;
    },
    .contains = [](const CCollectible& item, const wxString& text, bool) { return IsDecimalText(text, item.*M); },
};

// One of the two prices: unset prices order first and have no sort number.
template <auto M, auto Text, auto Set, auto Has, auto Compare, auto SortNumber>
constexpr CFieldShow ShowPrice = {
    .text = [](const CCollectible& item) { return (item.*M.*Text)(); },
    .setText = [](CCollectible& item, const wxString& text) {
        (item.*M.*Set)(ParseLeadingFloat(text));
        // Asked after the setter has run, so it is CItemPrices that decides whether the parsed
        // number counts as a price. A text such as "12.5 USD" passes 12.5 to the setter, and a
        // text without a number passes 0.
        return (item.*M.*Has)();
    },
    .compare = [](const CCollectible& mine, const CCollectible& other, bool) { return (mine.*M.*Compare)(other.*M); },
    .sortNumber = [](const CCollectible& item, double& out) { return (item.*M.*SortNumber)(out); },
};

// The base's fields by list column, and those Find searches, as its table describes them.
const CFieldIndex& BaseFields()
{
    // Built once, on the first call, and shared by every collectible, since the rows describe the
    // class and not one item. Fields() finishes building its own static array before this
    // constructor runs, so the array is also destroyed later than the index made from it.
    static const CFieldIndex fields(CCollectible::Fields());
    return fields;
}

} // namespace

// Each row gathers the roles of one field, and a role left out of the row is one the field does
// not play: IS_PRICE has no element, BuyComments no SQL column, the status only a list column and
// a search. The rows stand in export order, while sqlOrder numbers the table's columns separately,
// from 0 for INDEX to 16 for COMMENTS. Both YEAR rows carry 15, which works because their sqlWhen
// tests can't both hold. A new SQL column needs its own place in that numbering.
std::span<const CFieldDesc> CCollectible::Fields()
{
    using Which = SqlBaseColumns;
    // Static because the returned span only points at the rows and owns nothing. The lambdas may
    // name private members such as m_prices and m_year because they are written inside a member
    // function; moved to a free function they would not compile.
    static const CFieldDesc fields[] = {
        // the item document names its item, so a reader can show what it read
        {.element = wxS("Title"), .shown = [](const CFieldContext& c) { return !c.item.WritesOwnTitle(); },
         .namesItem = true,
         .value = FieldVia<&CCollectible::GetTitle, &CCollectible::SetTitle, StoredTitle>},
        {.element = wxS("Quality"), .sqlColumn = wxS("QUALITY"), .sqlType = kSqlTypeText, .sqlOrder = 4,
         .structureType = wxS("quality"), .title = ColumnTitle(kColumnQuality),
         .shown = [](const CFieldContext& c) { return c.facts.quality; }, .include = ExportInclude::Quality,
         .sqlIgnoresInclude = true, .value = FieldVia<&CCollectible::GetQuality, &CCollectible::SetQuality, StoredReference<ReferenceField::Quality>>,
         .column = kColumnQuality, .search = FieldSearch::Contains, .searchOrder = 4,
         .show = ShowReference<&CCollectible::GetQuality, &CCollectible::m_quality>},
        {.element = wxS("Country"), .sqlColumn = wxS("COUNTRY"), .sqlType = kSqlTypeText, .sqlOrder = 2,
         .sqlWhen = [](const Which& which) { return which.country; }, .structureType = wxS("country"),
         .title = ColumnTitle(kColumnCountry),
         .shown = [](const CFieldContext& c) { return c.facts.builtIn && c.facts.countries; },
         .value = FieldVia<&CCollectible::GetCountry, &CCollectible::SetCountry, StoredReference<ReferenceField::Country>>,
         .column = kColumnCountry, .search = FieldSearch::Contains, .searchOrder = 2,
         .show = ShowReference<&CCollectible::GetCountry, &CCollectible::m_country>},
        {.element = wxS("Currency"), .sqlColumn = wxS("CURRENCY"), .sqlType = kSqlTypeText, .sqlOrder = 3,
         .sqlWhen = [](const Which& which) { return which.currency; }, .structureType = wxS("currency"),
         .title = ColumnTitle(kColumnCurrency),
         .shown = [](const CFieldContext& c) { return c.facts.builtIn && c.facts.currencies; },
         .value = FieldVia<&CCollectible::GetCurrency, &CCollectible::SetCurrency, StoredReference<ReferenceField::Currency>>,
         .column = kColumnCurrency, .search = FieldSearch::Contains, .searchOrder = 3,
         .show = ShowReference<&CCollectible::GetCurrency, &CCollectible::m_currency>},
        {.element = wxS("CatalogPrice"), .sqlColumn = wxS("CATALOG_PRICE"), .sqlType = kSqlTypeDouble,
         .sqlOrder = 13, .structureType = wxS("number"), .title = ColumnTitle(kColumnCatalogPrice),
         .shown = [](const CFieldContext& c) { return c.facts.prices; }, .include = ExportInclude::CatalogPrice,
         .value = {[](const CCollectible& item) -> CCellValue { return item.GetCatalogPrice(); },
                   [](CCollectible& item, const wxString& text) {
                       // Reading an element parses the text as the list cell's setter does, but
                       // reports nothing back. A text without a leading number therefore still
                       // reaches the setter, as 0.
                       item.m_prices.SetCatalogPrice(ParseLeadingFloat(text));
                   }},
         .column = kColumnCatalogPrice,
         .show = ShowPrice<&CCollectible::m_prices, &CItemPrices::GetCatalogPriceText, &CItemPrices::SetCatalogPrice,
                           &CItemPrices::HasCatalogPrice, &CItemPrices::CompareCatalogPrice,
                           &CItemPrices::GetCatalogPriceSortNumber>},
        {.sqlColumn = wxS("IS_CATALOG_PRICE"), .sqlType = kSqlTypeFlag, .sqlOrder = 12,
         .include = ExportInclude::CatalogPrice,
         .value = {[](const CCollectible& item) -> CCellValue { return item.HasCatalogPrice(); }}},
        // a year that is not set is the empty year's text; the table's column is the number, or
        // the text where the kind keeps it so
        {.element = wxS("Year"), .sqlColumn = wxS("YEAR"), .sqlType = kSqlTypeInt, .sqlOrder = 15,
         .sqlWhen = [](const Which& which) { return which.year == Which::Year::Number; },
         .structureType = wxS("number"), .title = ColumnTitle(kColumnYear),
         .shown = [](const CFieldContext& c) { return c.facts.year; }, .include = ExportInclude::Year,
         .value = {[](const CCollectible& item) -> CCellValue { return item.GetYearText(); },
                   [](CCollectible& item, const wxString& text) { item.m_year.SetText(text); }},
         .cell = [](const CCollectible& item) -> CCellValue {
             // A set year goes out as a number, so 1924 is the integer 1924 and not the text
             // "1924"; an unset one falls through to the text below. Both calls are virtual, so a
             // kind that keeps its year elsewhere is asked for its own, whereas the list functions
             // further down read m_year itself.
             if (item.IsYearSet())
                 return static_cast<int32_t>(item.GetYearValue());
             return item.GetYearText();
         },
         .sqlValue = [](const CCollectible& item) -> CCellValue { return item.GetYearValue(); },
         // the century orders by the year; Find looks for the digits of a set year
         .column = kColumnYear, .orderColumn = kColumnCentury, .search = FieldSearch::Contains,
         .show = {.text = [](const CCollectible& item) { return item.m_year.GetText(); },
                  .number = [](const CCollectible& item) { return item.m_year.GetSortNumber(); },
                  .setText = [](CCollectible& item, const wxString& text) {
                      // Sets the base's own year member and not the virtual SetYearText, matching
                      // the text, search and comparison of this row, which also read m_year.
                      item.m_year.SetText(text);
                      // Reports the state after the parse: any text that leaves the year unset
                      // gives false, even though the earlier year may have been replaced by then.
                      return item.m_year.IsSet();
                  },
                  .contains = [](const CCollectible& item, const wxString& text,
                                 bool) { return item.m_year.ContainsText(text); },
                  .compare = [](const CCollectible& mine, const CCollectible& other,
                                bool) { return mine.m_year.Compare(other.m_year); }}},
        {.sqlColumn = wxS("IS_YEAR"), .sqlType = kSqlTypeFlag, .sqlOrder = 14,
         .sqlWhen = [](const Which& which) { return which.year == Which::Year::Number; },
         .include = ExportInclude::Year,
         .value = {[](const CCollectible& item) -> CCellValue { return item.IsYearSet(); }}},
        {.sqlColumn = wxS("YEAR"), .sqlType = kSqlTypeText, .sqlOrder = 15,
         .sqlWhen = [](const Which& which) { return which.year == Which::Year::Text; },
         .include = ExportInclude::Year,
         .value = {[](const CCollectible& item) -> CCellValue { return item.GetYearText(); }}},
        // the HTML formats take the comment's markup, the others its plain text; the table its RTF
        {.element = wxS("Comments"), .sqlColumn = wxS("COMMENTS"), .sqlType = kSqlTypeText, .sqlOrder = 16,
         .structureType = wxS("text"), .title = ColumnTitle(kColumnComments),
         .value = {[](const CCollectible& item) -> CCellValue { return item.GetCommentsRef().GetPlainText(); },
                   [](CCollectible& item, const wxString& text) { item.GetCommentsRef().SetText(text); }},
         .cell = [](const CCollectible& item) -> CCellValue { return CRichTextValue{&item.GetCommentsRef()}; },
         .sqlValue = [](const CCollectible& item) -> CCellValue { return CRichTextValue{&item.GetCommentsRef()}; }},
        // the rest only in the full field set
        {.element = wxS("Index"), .sqlColumn = wxS("INDEX"), .sqlType = kSqlTypeUnsigned, .sqlOrder = 0,
         .structureType = wxS("number"), .title = ColumnTitle(kColumnIndex), .shown = FullFieldSet,
         .value = FieldMember<&CCollectible::m_index>, .column = kColumnIndexText, .orderColumn = kColumnIndex,
         .search = FieldSearch::Contains, .searchOrder = 10, .show = ShowCount<&CCollectible::m_index>},
        {.element = wxS("ExternalIndex"), .sqlColumn = wxS("EXTERNALID"), .sqlType = kSqlTypeText, .sqlOrder = 1,
         .structureType = wxS("string"), .title = ColumnTitle(kColumnExternalIndex), .shown = FullFieldSet,
         .include = ExportInclude::ExternalIndex, .value = FieldMember<&CCollectible::m_externalIndex>,
         .column = kColumnExternalIndex, .search = FieldSearch::Contains, .searchOrder = 8,
         .show = ShowText<&CCollectible::m_externalIndex>},
        {.element = wxS("Created"), .sqlColumn = wxS("CREATED"), .sqlType = kSqlTypeDate, .sqlOrder = 7,
         .shown = FullFieldSet,
         .value = {[](const CCollectible& item) -> CCellValue { return item.GetCreated(); },
                   [](CCollectible& item, const wxString& text) { item.GetCreated().Parse(text); }}},
        {.element = wxS("Duplicates"), .sqlColumn = wxS("DUPS"), .sqlType = kSqlTypeUnsigned, .sqlOrder = 9,
         .structureType = wxS("number"), .title = ColumnTitle(kColumnDuplicates), .shown = FullFieldSet,
         .include = ExportInclude::Duplicates, .value = FieldMember<&CCollectible::m_duplicates>,
         .column = kColumnDuplicates, .search = FieldSearch::Contains, .searchOrder = 11,
         .show = ShowCount<&CCollectible::m_duplicates>},
        {.element = wxS("Income"), .sqlColumn = wxS("INCOME"), .sqlType = kSqlTypeDate, .sqlOrder = 8,
         .structureType = wxS("date"), .title = ColumnTitle(kColumnIncome), .shown = FullFieldSet,
         .value = {[](const CCollectible& item) -> CCellValue { return item.m_income; },
                   [](CCollectible& item, const wxString& text) { item.m_income.Parse(text); }},
         .column = kColumnIncome, .search = FieldSearch::Contains, .searchOrder = 5,
         .show = {.text = [](const CCollectible& item) { return item.m_income.Format(); },
                  .setText = [](CCollectible& item, const wxString& text) {
                      // The date has to be parsed before the emptiness test below, since the
                      // result describes the new date and not the one the item had.
                      item.m_income.Parse(text);
                      return !item.m_income.IsEmpty();
                  },
                  .compare = [](const CCollectible& mine, const CCollectible& other,
                                bool) { return mine.m_income.Compare(other.m_income); },
                  .sortNumber = [](const CCollectible& item, double& out) {
                      // The false result is passed on unchanged, so a date without a sort number
                      // is told apart from one whose number happens to be 0.
                      return item.m_income.GetSortNumber(out);
                  }}},
        {.element = wxS("Storage"), .sqlColumn = wxS("STORAGE"), .sqlType = kSqlTypeText, .sqlOrder = 6,
         .structureType = wxS("string"), .title = ColumnTitle(kColumnStorage), .shown = FullFieldSet,
         .include = ExportInclude::Storage, .value = FieldMember<&CCollectible::m_storage>,
         .column = kColumnStorage, .search = FieldSearch::Contains, .searchOrder = 7,
         .show = ShowText<&CCollectible::m_storage>},
        {.element = wxS("Donator"), .sqlColumn = wxS("DONATOR"), .sqlType = kSqlTypeText, .sqlOrder = 5,
         .structureType = wxS("contact"), .title = ColumnTitle(kColumnDonator), .shown = FullFieldSet,
         .value = FieldMember<&CCollectible::m_donator>, .column = kColumnDonator, .search = FieldSearch::Contains,
         .searchOrder = 6, .show = ShowText<&CCollectible::m_donator>},
        {.element = wxS("Price"), .sqlColumn = wxS("PRICE"), .sqlType = kSqlTypeDouble, .sqlOrder = 11,
         .structureType = wxS("number"), .title = ColumnTitle(kColumnPrice), .shown = FullFieldSetWithPrices,
         .include = ExportInclude::Price,
         .value = {[](const CCollectible& item) -> CCellValue { return item.GetPrice(); },
                   [](CCollectible& item, const wxString& text) { item.m_prices.SetPrice(ParseLeadingFloat(text)); }},
         .column = kColumnPrice,
         .show = ShowPrice<&CCollectible::m_prices, &CItemPrices::GetPriceText, &CItemPrices::SetPrice,
                           &CItemPrices::HasPrice, &CItemPrices::ComparePrice, &CItemPrices::GetPriceSortNumber>},
        {.sqlColumn = wxS("IS_PRICE"), .sqlType = kSqlTypeFlag, .sqlOrder = 10, .include = ExportInclude::Price,
         .value = {[](const CCollectible& item) -> CCellValue { return item.HasPrice(); }}},
        {.element = wxS("BuyComments"), .alias = wxS("buy_comments"), .structureType = wxS("text"),
         .title = MadeTitle([] { return GetColumnCaption(kColumnPrice) + wxS(": ") + GetColumnCaption(kColumnComments); }),
         .shown = FullFieldSetWithPrices, .include = ExportInclude::BuyComments,
         .value = FieldMember<&CCollectible::m_buyComments>, .search = FieldSearch::Contains, .searchOrder = 9},
        {.element = wxS("Barcode"), .shown = FullFieldSet, .include = ExportInclude::Barcode,
         .value = FieldVia<&CCollectible::GetBarcode, &CCollectible::SetBarcode, StoredBarcode>},
        // the status has its own cells; the list and Find see it here
        {.column = kColumnStatus, .search = FieldSearch::Contains, .searchOrder = 1,
         .show = {.text = [](const CCollectible& item) { return item.m_status.GetDisplayText(); },
                  .setText = [](CCollectible& item, const wxString& text) { return item.m_status.SetStatusName(text); },
                  .contains = [](const CCollectible& item, const wxString& text,
                                 bool caseSensitive) { return item.m_status.ContainsText(text, caseSensitive); },
                  .compare = [](const CCollectible& mine, const CCollectible& other, bool caseSensitive) {
                      // The status passes the case flag on, unlike the comparisons of year, income
                      // and prices in this table, which ignore it because they don't compare by
                      // letters.
                      return mine.m_status.Compare(other.m_status, caseSensitive);
                  }}},
    };
    // The array converts to a span with its length taken from the type, so rows can be added or
    // removed without a count to keep in step.
    return fields;
}

// The base's answer is an empty description. A derived kind overrides this to name its own tables,
// and GetSqlTable then picks them up through the virtual call.
const CKindFields& CCollectible::GetKindFields() const
{
    // Static because a reference is returned; a plain local would be gone by the time the caller
    // read it.
    static const CKindFields none;
    return none;
}

CSqlTable CCollectible::GetSqlTable(const CExportOptions& options) const
{
    // GetKindFields is virtual, so a kind that overrides only that one gets its own table from
    // this same body. Overriding GetSqlTable as well is needed only when the general layout does
    // not fit.
    return GetKindSqlTable(GetKindFields(), options);
}

// Appends to the columns and leaves those already there alone, so a kind that calls it adds its
// own columns first to have the shared ones at the end. With the prefix "VR_" and Year::Text, the
// year gives one text column, VR_YEAR; with Year::Number it gives VR_IS_YEAR and VR_YEAR; with
// Year::None neither row's test holds.
void CCollectible::AddSqlBaseColumns(std::vector<CSqlColumn>& columns, const wxString& prefix,
                                     const CExportOptions& options, SqlBaseColumns which)
{
    // Only the base's rows go in, wrapped in an array of one because the helper takes a list of
    // tables. The kind's own levels are not added here.
    const CFieldTable tables[] = {Fields()};
    // The options settle the include flags and "which" is what the sqlWhen tests of the country,
    // currency and year rows receive.
    AddFieldSqlColumns(columns, tables, prefix, options, which);
    // The custom fields have no rows in Fields(), so their columns are made here, after the
    // table's. Numbering starts at 1, giving VR_CUSTOM_FIELD1 first for the prefix "VR_". Only
    // this flag controls them; the export options are not consulted.
    if (which.customFields)
        for (int i = 1; i <= kCustomFieldCount; ++i)
            columns.push_back(CSqlColumn{prefix + wxString::Format(wxS("CUSTOM_FIELD%d"), i), kSqlTypeText, true});
}

// --- search and list cells

bool CCollectible::ContainsText(const wxString& text, bool caseSensitive) const
{
    // These sources are not reached by the field search below. The price rows carry no search
    // setting, so prices have to be tried here, and the display title is filled from a template,
    // so it can match a text that spans several fields. The tests stop at the first hit.
    if (CCatalogItem::ContainsText(text, caseSensitive) ||
        TextContains(GetDisplayTitle(), text, caseSensitive) || m_prices.ContainsText(text) ||
        GetImages().ContainsText(text, caseSensitive))
        return true;
    // Last come the rows marked for searching, from the status to the duplicate count. A field
    // added to the table is found by Find only if its row sets a search.
    return FieldsContainText(BaseFields().Searched(), *this, text, caseSensitive);
}

// Looks the column up among the base's fields and lets the row store the text; the result is the
// row's own report of whether the item has a value afterwards.
bool CCollectible::SetColumnText(unsigned columnId, const wxString& text)
{
    const CFieldDesc* field = BaseFields().Shown(columnId);
    // The second test covers a row that is shown in the list but can't be edited: it goes to the
    // root as an unknown column would, where calling its missing setter would fail.
    if (field && field->show.setText)
        return field->show.setText(*this, text);
    return CCatalogItem::SetColumnText(columnId, text);
}

// Uses the same lookup as SetColumnText, so a column is read from and written to the same row.
bool CCollectible::GetColumnText(unsigned columnId, wxString& out) const
{
    const CFieldDesc* field = BaseFields().Shown(columnId);
    // A column with no row here may still be one of the root's, so the root decides both the text
    // and the result.
    if (!field)
        return CCatalogItem::GetColumnText(columnId, out);
    out = GetFieldText(*field, *this);
    // True means that the column is answered here, not that it has text: a duplicate count of 0
    // gives an empty text and still true.
    return true;
}

int CCollectible::CompareColumn(const CCatalogItem& otherItem, unsigned columnId, bool caseSensitive) const
{
    // Ordering uses its own lookup because a row may order under another column than it shows: the
    // index shows under kColumnIndexText and orders under kColumnIndex, and the century column
    // orders by the year.
    const CFieldDesc* field = BaseFields().Ordered(columnId);
    // The kind test must come before the cast below, since only it shows that the other item is a
    // CCollectible. An item that reports another kind is compared by the root's rules.
    if (!field || otherItem.GetKind() != kItemCollectible)
        return CCatalogItem::CompareColumn(otherItem, columnId, caseSensitive);
    // The static_cast is unchecked and relies wholly on the test above. Loosening that test would
    // let the row read members that the other item does not have.
    return CompareFieldValues(*field, *this, static_cast<const CCollectible&>(otherItem), caseSensitive);
}

// Finds its row as CompareColumn does, so sorting by prepared keys and comparing items directly
// work from the same field. Changing the lookup in one of them means changing it in the others.
bool CCollectible::GetSortText(unsigned columnId, CSortText& out) const
{
    const CFieldDesc* field = BaseFields().Ordered(columnId);
    // False means there is no text key for this column. Columns without a row go to the root's
    // helper.
    return field ? GetFieldSortKey(*field, *this, out) : GetRootSortText(columnId, out);
}

bool CCollectible::GetSortNumber(unsigned columnId, double& out) const
{
    const CFieldDesc* field = BaseFields().Ordered(columnId);
    // The numeric twin of GetSortText. Index and duplicates come through here without loss, since
    // a double holds any 32-bit count exactly. An unset price gives false and leaves the caller
    // without a number.
    return field ? GetFieldSortValue(*field, *this, out) : GetRootSortNumber(columnId, out);
}

} // namespace vr
