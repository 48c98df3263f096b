/*
 * Builds the column layout of a list from the kind of node shown and, for lists of collectibles,
 * the kind of collection, then exchanges that layout with a stored view state. BuildColumnSet
 * empties the layout and appends rows of id, position and visibility; each id is resolved to
 * widths, alignment and title as its column is initialised. A column's index is the order of
 * appending and its display position is a separate number. The sort column and the stored states
 * go by index, so a stored state is applied only after the set has been built. The last two
 * functions work on plain position arrays and need no layout.
 */
#include "model/ListColumns.h"

#include "base/LangString.h"
#include "model/CatalogItem.h"
#include "model/CustomFields.h"
#include "model/ListSource.h"

#include <algorithm>
#include <initializer_list>

namespace vr {

namespace {

// The five ids stand for custom fields 0 to 4: an id minus the first one gives the field index, so
// 32868 is field 2. The fixed positions that follow customFields() in the sets below leave room
// for five such columns.
constexpr unsigned kColumnCustomFirst = 32866;
constexpr unsigned kColumnCustomLast = 32870;

// The values of a table row stand in this order, maximum before minimum, whereas CListColumn::Init
// takes half the maximum and doubles it again.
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
    {32835, 45, 500, 20, L},  {32836, 45, 500, 20, R},   {32837, 100, 500, 50, L},
    {32838, 60, 500, 50, R},  {32839, 120, 500, 50, L},  {32840, 100, 500, 50, L},
    {32841, 140, 600, 50, L}, {32842, 70, 500, 50, R},   {32843, 50, 200, 20, R},
    {32844, 250, 1200, 50, L}, {32845, 140, 700, 50, L}, {32846, 100, 500, 50, L},
    {32847, 100, 500, 50, L}, {32848, 100, 500, 50, L},  {32849, 80, 200, 20, R},
    {32850, 70, 500, 50, R},  {32851, 50, 200, 30, L},   {32852, 60, 400, 20, L},
    {32853, 60, 500, 50, R},  {32856, 60, 400, 20, L},   {32857, 90, 500, 50, L},
    {32858, 100, 500, 50, L}, {32859, 100, 500, 50, L},  {32860, 100, 500, 50, L},
    {32861, 100, 500, 50, L}, {32862, 80, 400, 20, R},   {32863, 120, 500, 50, L},
    {32864, 120, 900, 50, L}, {32865, 45, 200, 20, R},   {32866, 100, 500, 50, L},
    {32867, 100, 500, 50, L}, {32868, 100, 500, 50, L},  {32869, 100, 500, 50, L},
    {32870, 100, 500, 50, L}, {32871, 120, 700, 50, L},  {32872, 120, 700, 50, L},
    {32873, 120, 700, 50, L}, {32874, 70, 500, 50, R},   {32875, 120, 700, 20, L},
    {32876, 120, 700, 20, L}, {32877, 120, 700, 20, L},  {32878, 120, 700, 20, L},
    {32879, 120, 700, 20, L}, {32880, 120, 700, 20, L},  {32881, 45, 500, 20, L},
    {32882, 90, 500, 50, L},  {32883, 120, 700, 50, L},  {32884, 120, 700, 50, L},
    {32885, 120, 700, 50, L}, {32886, 120, 700, 50, L},  {32887, 120, 700, 50, L},
    {32888, 120, 700, 50, L}, {32905, 100, 500, 50, L},  {32980, 120, 700, 50, L},
    {32981, 50, 200, 50, R},  {32982, 50, 200, 50, R},
};

// Both ends belong to the range, unlike the user-field and import ranges, which are tested as base
// plus count.
bool IsCustomFieldColumn(unsigned id) { return id >= kColumnCustomFirst && id <= kColumnCustomLast; }

// One column of a set: id, display position, shown, twice as wide.
struct SetColumn
{
    unsigned id;
    int order;
    bool shown;
    bool wide = false;
};

// The order of the rows fixes each column's index. Stored states are matched by index, so moving
// or inserting a row in a set makes states saved earlier land on other columns.
void AddColumns(CListLayout& layout, std::initializer_list<SetColumn> columns, IListSource& source)
{
    for (const SetColumn& c : columns)
        layout.AppendColumn().InitColumn(c.id, c.order, c.shown, c.wide, &source);
}

void AddColumn(CListLayout& layout, unsigned id, int order, bool shown, IListSource& source, bool wide = false)
{
    layout.AppendColumn().InitColumn(id, order, shown, wide, &source);
}

// Appends to the layout without clearing it, which BuildColumnSet has done before. An unknown
// collection kind appends nothing and leaves the layout empty.
void BuildCollectionKindSet(CListLayout& layout, uint8_t collectionKind, NodeKind nodeKind, IListSource& s)
{
    // Called in the middle of each set that has custom fields, because the appended columns take
    // the column count at that moment as their position.
    auto customFields = [&] { UpdateCustomFieldColumns(layout, true, nodeKind, s); };
    switch (collectionKind) {
    case 0: // coin
        // The first number is the id, the second the display position: 32839 has index 0 but
        // position 4. These 20 rows fill positions 0 to 19, the custom fields take 20 to 24, and
        // 32844 goes on at 25. A row added here shifts all positions after customFields() as well.
        AddColumns(layout, {{32839, 4, true}, {32835, 0, false}, {32836, 1, true}, {32838, 2, true},
                            {32840, 3, true}, {32851, 5, true}, {32841, 6, false}, {32871, 7, false},
                            {32872, 8, false}, {32873, 9, false}, {32852, 10, false}, {32843, 11, false},
                            {32847, 12, false}, {32846, 13, false}, {32881, 14, false}, {32874, 15, false},
                            {32842, 16, true}, {32882, 17, false}, {32845, 18, true}, {32865, 19, false}},
                   s);
        customFields();
        AddColumns(layout, {{32844, 25, false}, {32980, 26, false}, {32981, 27, false}, {32982, 28, false}}, s);
        break;
    case 1: // banknote
        AddColumns(layout, {{32839, 4, true}, {32835, 0, false}, {32836, 1, true}, {32838, 2, true},
                            {32840, 3, true}, {32851, 5, true}, {32841, 6, false}, {32871, 7, false},
                            {32872, 8, false}, {32873, 9, false}, {32852, 10, false}, {32843, 11, false},
                            {32885, 12, false}, {32886, 13, false}, {32847, 14, false}, {32846, 15, false},
                            {32881, 16, false}, {32874, 17, false}, {32842, 18, true}, {32845, 19, true},
                            {32865, 20, false}},
                   s);
        customFields();
        AddColumns(layout, {{32844, 26, false}, {32980, 27, false}, {32982, 28, false}}, s);
        break;
    case 2: // poster
    case 4: // book
        AddColumns(layout, {{32839, 4, true}, {32835, 0, false}, {32836, 1, true}, {32837, 2, true},
                            {32848, 3, true}, {32851, 5, true}, {32841, 6, false}, {32843, 7, false},
                            {32847, 8, false}, {32846, 9, false}, {32881, 10, false}, {32874, 11, false},
                            {32842, 12, true}, {32845, 13, true}, {32865, 14, false}},
                   s);
        customFields();
        AddColumns(layout, {{32844, 20, false}, {32980, 21, false}}, s);
        break;
    case 3: // stamp
        AddColumns(layout, {{32839, 5, true}, {32835, 0, false}, {32836, 1, true}, {32837, 2, true},
                            {32838, 3, true}, {32840, 4, true}, {32851, 6, true}, {32841, 7, false},
                            {32843, 8, false}, {32847, 9, false}, {32846, 10, false}, {32881, 11, false},
                            {32874, 12, false}, {32842, 13, true}, {32883, 14, false}, {32884, 15, false},
                            {32845, 16, true}, {32865, 17, false}},
                   s);
        customFields();
        AddColumns(layout, {{32844, 23, false}, {32980, 24, false}}, s);
        break;
    case 5: // disc
    case 6: // movie
        // The positions do not follow the rows: 32842 takes 13 while the two rows after it take 11
        // and 12. The 14 rows still fill 0 to 13, so the custom fields get 14 to 18 and 32844 gets
        // 19.
        AddColumns(layout, {{32839, 5, true}, {32835, 0, false}, {32836, 1, true}, {32837, 2, true},
                            {32851, 3, true}, {32841, 4, false}, {32843, 6, false}, {32847, 7, false},
                            {32846, 8, false}, {32881, 9, false}, {32874, 10, false}, {32842, 13, true},
                            {32845, 11, true}, {32865, 12, false}},
                   s);
        customFields();
        AddColumns(layout, {{32844, 19, false}, {32980, 20, false}}, s);
        break;
    case 7: // medal
        AddColumns(layout, {{32839, 5, true}, {32835, 0, false}, {32836, 1, true}, {32837, 2, true},
                            {32851, 3, true}, {32841, 4, false}, {32843, 6, false}, {32873, 7, true},
                            {32847, 8, false}, {32846, 9, false}, {32881, 10, false}, {32874, 11, false},
                            {32842, 12, true}, {32845, 13, true}, {32865, 14, false}},
                   s);
        customFields();
        AddColumns(layout, {{32844, 20, false}, {32980, 21, false}}, s);
        break;
    case 8: { // custom: no custom-field columns, one column per user field instead
        AddColumns(layout, {{32835, 0, false}, {32836, 1, true}, {32841, 2, false}, {32843, 3, false},
                            {32847, 4, false}, {32846, 5, false}, {32881, 6, false}, {32874, 7, false},
                            {32842, 8, true}, {32845, 9, true}, {32865, 10, false}, {32844, 11, false},
                            {32980, 12, false}},
                   s);
        // The limit keeps the ids inside the range that GetColumnMetrics and RefreshTitle
        // recognise as user fields; definitions beyond it get no column. A count of zero adds
        // none.
        const int fields = std::min<int>(s.GetFieldDefinitionCount(), static_cast<int>(kMaxUserFieldColumns));
        // The 13 fixed rows above fill positions 0 to 12, so user field 0 goes to 13, field 1 to
        // 14 and so on.
        for (int n = 0; n < fields; ++n)
            AddColumn(layout, kColumnIdUserFieldBase + static_cast<unsigned>(n), 13 + n, true, s);
        break;
    }
    default: break;
    }
}

// The grouping column of the statistics kinds that count by one field.
unsigned GroupingKeyOf(NodeKind kind, IListSource& s)
{
    // The id returned serves both as the first column of the set and as its sort column.
    // BuildNodeKindSet asks only for the kinds listed here, so the 0 of the default branch does
    // not reach a layout.
    switch (kind) {
    case 11: return 32847;
    case 14: return 32846;
    case 15: return 32848;
    case 16: return 32858;
    case 17: return 32859;
    case 18: return 32860;
    case 19: return 32861;
    case 25: return 32873;
    case 26: return 32872;
    case 27: return 32871;
    // A negative index, which would give an id below the user-field range, falls back to the first
    // user field.
    case 37: return kColumnIdUserFieldBase + static_cast<unsigned>(std::max(0, s.GetStatisticsFieldIndex()));
    default: return 0;
    }
}

// Builds the set of a node kind that does not list collectibles; returns the id of its sort
// column, 0 for none.
unsigned BuildNodeKindSet(CListLayout& layout, NodeKind k, IListSource& s)
{
    auto customFields = [&] { UpdateCustomFieldColumns(layout, true, k, s); };
    // These six kinds share the set of kinds 2 and 5 and show the same columns as kind 5.
    const bool continent = k >= 31 && k <= 36;
    switch (k) {
    case 1:
    case 9:
        // One set serves both kinds and only visibility differs: 32850 is shown for kind 9, 32844
        // for kind 1. The indexes stay the same for both.
        AddColumns(layout, {{32840, 1, true, true}, {32835, 0, true}, {32849, 2, true}, {32850, 3, k == 9}}, s);
        customFields();
        AddColumn(layout, 32844, 9, k == 1, s);
        return 32840;
    case 2:
    case 5:
    case 31:
    case 32:
    case 33:
    case 34:
    case 35:
    case 36:
        // Kind 2 shows 32857, 32864 and 32844; the other seven kinds hide these and show 32850
        // instead. Hidden columns are still appended, so every kind here has the same indexes.
        AddColumns(layout, {{32839, 1, true, true}, {32835, 0, true}, {32857, 2, k == 2}, {32849, 3, true},
                            {32850, 4, k == 5 || continent}, {32864, 5, k == 2, true}},
                   s);
        customFields();
        AddColumn(layout, 32844, 11, k == 2, s);
        return 32839;
    case 3:
    case 7:
        AddColumns(layout, {{32841, 1, true, true}, {32835, 0, true}, {32853, 2, k == 3}, {32849, 3, true},
                            {32850, 4, k == 7}},
                   s);
        customFields();
        AddColumn(layout, 32844, 10, k == 3, s);
        // Zero makes BuildColumnSet put the sort arrow on the index column, although 32841 is the
        // wide first column of this set.
        return 0;
    case 28:
        AddColumns(layout, {{32905, 1, true, true}, {32835, 0, true}, {32875, 2, false}, {32864, 3, true},
                            {32839, 4, true}, {32876, 5, false}, {32877, 6, false}, {32878, 7, false},
                            {32879, 8, false}, {32880, 9, false}, {32865, 10, false}, {32849, 11, true}},
                   s);
        customFields();
        AddColumn(layout, 32844, 17, true, s);
        return 32905;
    case 20:
        // The only node kind set that lists its rows out of position order: 32837 has index 0 but
        // stands at position 2, after 32835 and 32863.
        AddColumns(layout, {{32837, 2, true}, {32863, 1, true}, {32835, 0, true}, {32844, 3, true}}, s);
        return 0;
    case 11:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 25:
    case 26:
    case 27:
    case 37: {
        const unsigned key = GroupingKeyOf(k, s);
        AddColumns(layout, {{key, 1, true, true}, {32835, 0, true}, {32849, 2, true}, {32850, 3, true},
                            {32842, 4, false}, {32874, 5, false}, {32862, 6, false}},
                   s);
        // Appended last, so the indexes of the other columns are the same for all grouping kinds.
        if (k == 25)
            AddColumn(layout, 32981, 7, false, s);
        return key;
    }
    case 30:
        AddColumns(layout, {{32837, 1, true, true}, {32835, 0, true}, {32849, 2, true}, {32850, 3, true},
                            {32842, 4, false}, {32874, 5, false}},
                   s);
        return 32837;
    case 13:
        AddColumns(layout, {{32851, 1, true, true}, {32835, 0, true}, {32849, 2, true}, {32850, 3, true},
                            {32862, 4, true}},
                   s);
        return 32851;
    case 38:
    case 39:
        // The unsigned suffixes are needed: the choice depends on k and is no constant, and braces
        // do not allow such an int to be narrowed to the unsigned id.
        AddColumns(layout, {{32851, 1, true, true}, {32835, 0, true}, {k == 38 ? 32887u : 32888u, 2, true},
                            {32850, 3, true}, {32862, 4, true}},
                   s);
        return 0;
    case 8:
        AddColumns(layout, {{32838, 1, true, true}, {32835, 0, true}, {32849, 2, true}, {32850, 3, true},
                            {32842, 4, false}, {32874, 5, false}},
                   s);
        return 32838;
    case 6:
    case 10: {
        const unsigned key = k == 6 ? 32851 : 32856;
        AddColumns(layout, {{key, 1, true, true}, {32835, 0, true}, {32849, 2, true}, {32850, 3, true},
                            {32862, 4, true}, {32842, 5, false}, {32874, 6, false}},
                   s);
        return key;
    }
    case 40:
    case 42:
        AddColumns(layout, {{32842, 1, true, true}, {32835, 0, true}, {32849, 2, true}, {32850, 3, true}}, s);
        return 32842;
    case 41:
        AddColumns(layout, {{32851, 1, true, true}, {32835, 0, true}, {32842, 2, true, true},
                            {32874, 3, true, true}, {32849, 4, true}},
                   s);
        return 32851;
    // An unlisted kind leaves the layout without columns; the later search for the index column
    // then gives -1 as sort column.
    default: return 0;
    }
}

} // namespace

// Looks at the two computed id ranges first, then searches the table. On false `out` is left
// untouched, and InitColumn relies on this to keep its preset values for an unknown id.
bool GetColumnMetrics(unsigned id, ColumnMetrics& out)
{
    if (id >= kColumnIdUserFieldBase && id < kColumnIdUserFieldBase + kMaxUserFieldColumns) {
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
    // The id must be set before this call, as the title is derived from it. False leaves the title
    // of a custom-field column alone; UpdateCustomFieldColumns sets it afterwards.
    RefreshTitle(false, source);
    width = defaultWidth = initWidth;
    // The argument is half of the real limit: InitColumn passes 250 for a table maximum of 500 and
    // gets 500 back. An odd table maximum would lose one in the halving.
    maxWidth = 2 * maximumBase;
    minWidth = minimum;
    order = initOrder;
    // An order of -1 becomes the current order but keeps the default position that was there
    // before.
    if (initOrder != -1)
        defaultOrder = initOrder;
    image = initImage;
    visible = defaultVisible = initVisible;
    fixedWidth = fixed;
    autoFit = fit;
    format = initFormat;
    // The limits give way to the width, so that the initial width always lies between them: a
    // width of 40 with a minimum of 50 lowers the minimum to 40.
    minWidth = std::min(minWidth, width);
    maxWidth = std::max(maxWidth, width);
}

void CListColumn::InitColumn(unsigned columnId, int initOrder, bool initVisible, bool wide, IListSource* source)
{
    id = columnId;
    // Used as they stand when the id has no metrics, so even an unknown id gives a usable column.
    ColumnMetrics m{100, 500, 50, L};
    GetColumnMetrics(columnId, m);
    // Wide doubles only the starting width. Column 32839 starts at 240 instead of 120, and its
    // limits stay 50 and 500.
    Init(wide ? 2 * m.width : m.width, m.maximum / 2, m.minimum, initOrder, -1, initVisible, false, false, m.format,
         source);
}

void CListColumn::RefreshTitle(bool includeCustomFields, IListSource* source)
{
    // A custom field's name depends on the settings that apply to the node, so it changes only on
    // request. It then comes from the root settings, or is the default title when there is no
    // source or the source has none.
    if (IsCustomFieldColumn(id)) {
        if (includeCustomFields) {
            CCustomFieldSettings* settings = source ? source->GetRootFieldSettings() : nullptr;
            title = settings ? settings->GetFieldAt(static_cast<int>(id - kColumnCustomFirst))
                             : GetDefaultCustomFieldTitle(static_cast<int>(id - kColumnCustomFirst));
        }
    } else if (id == kColumnIdUsage) {
        title = source ? source->GetItemTitle(true, false) : wxString();
    } else if (id >= kColumnIdUserFieldBase && id < kColumnIdUserFieldBase + kMaxUserFieldColumns) {
        title = source ? source->GetCustomColumnTitle(static_cast<int>(id - kColumnIdUserFieldBase)) : wxString();
    } else if (id >= kColumnIdImportBase && id < kColumnIdImportBase + kMaxImportColumns) {
        // Import columns get no title here; the branch keeps their ids from reaching the general
        // title lookup.
        title.clear();
    } else {
        title = GetColumnTitle(id);
    }
}

// --- CListLayout

CListColumn& CListLayout::GetColumn(size_t i)
{
    // An index past the end grows the layout with default columns up to that index. Use
    // FindColumnAt to test for a column without adding one.
    if (i >= m_columns.size())
        m_columns.resize(i + 1);
    return m_columns[i];
}

const CListColumn* CListLayout::FindColumnAt(int i) const
{
    // Accepts the -1 that FindColumn returns for a missing id and answers it with null.
    return i >= 0 && static_cast<size_t>(i) < m_columns.size() ? &m_columns[static_cast<size_t>(i)] : nullptr;
}

CListColumn* CListLayout::FindColumnAt(int i)
{
    return i >= 0 && static_cast<size_t>(i) < m_columns.size() ? &m_columns[static_cast<size_t>(i)] : nullptr;
}

// Turns an id into the index of its first column, the form in which sortColumn is kept.
int CListLayout::FindColumn(unsigned id) const
{
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].id == id)
            return static_cast<int>(i);
    return -1;
}

CListColumn& CListLayout::AppendColumn()
{
    // Take the reference as good only until the next append, which may move the columns in memory.
    m_columns.emplace_back();
    return m_columns.back();
}

void CListLayout::Clear()
{
    m_columns.clear();
    // The sort column is an index into the columns just removed, so it must go with them.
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
    // States are paired with columns by index, not by id. With 20 states for 22 columns the last
    // two keep their own state; surplus states are ignored.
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
    // Tested first, so a node that lists collectibles uses the root settings whatever its kind
    // number. The kinds below use the settings of the reference list they show, and null means
    // that the node has no custom fields.
    if (source.IsCollectibleListNode(k))
        return source.GetRootFieldSettings();
    if (k == 1 || k == 9)
        return source.GetReferenceListFieldSettings(kItemCurrency);
    if (k == 2 || k == 5 || (k >= 31 && k <= 36))
        return source.GetReferenceListFieldSettings(kItemCountry);
    if (k == 3 || k == 7)
        return source.GetReferenceListFieldSettings(kItemQuality);
    // Kind 14 groups by 32846 and counts as a contact list only when the caller asks for it.
    if (k == 28 || (contactGroupings && k == 14))
        return source.GetReferenceListFieldSettings(kItemContact);
    return nullptr;
}

// Works in two ways: `append` adds the custom-field columns while a set is being built, otherwise
// the existing ones get their titles and widths anew. Without settings for the node the layout
// stays as it is.
void UpdateCustomFieldColumns(CListLayout& layout, bool append, NodeKind nodeKind, IListSource& source)
{
    const CCustomFieldSettings* settings = GetNodeFieldSettings(source, nodeKind, true);
    if (!settings)
        return;
    if (append) {
        for (int i = 0; i < kCustomFieldCount; ++i) {
            // Taken before the append, so the new column gets the next free position: after 20
            // columns the first custom field goes to 20.
            const int order = static_cast<int>(layout.GetColumnCount());
            CListColumn& c = layout.AppendColumn();
            c.InitColumn(kColumnCustomFirst + static_cast<unsigned>(i), order, false, false, &source);
            // InitColumn has left the title unset. It is taken from the settings of this node,
            // which may be those of a reference list and not the root ones.
            c.title = settings->GetFieldAt(i);
        }
        return;
    }
    for (size_t i = 0; i < layout.GetColumnCount(); ++i) {
        CListColumn& c = layout.GetColumn(i);
        if (!IsCustomFieldColumn(c.id))
            continue;
        c.title = settings->GetFieldAt(static_cast<int>(c.id - kColumnCustomFirst));
        // A width changed earlier is lost here and the limits return to the values of the built-in
        // table; position and visibility are kept.
        c.width = 100;
        c.maxWidth = 500;
        c.minWidth = 50;
    }
}

void BuildColumnSet(CListLayout& layout, uint8_t collectionKind, NodeKind nodeKind, IListSource& source)
{
    // The builders only append and number custom fields by the column count, so columns left from
    // an earlier set would shift both indexes and positions.
    layout.Clear();
    unsigned sortId = 0;
    if (source.IsCollectibleListNode(nodeKind))
        BuildCollectionKindSet(layout, collectionKind, nodeKind, source);
    else
        sortId = BuildNodeKindSet(layout, nodeKind, source);
    // Without a sort column of its own a set shows the arrow on "#": the rows keep the order
    // in which they were built.
    layout.sortColumn = layout.FindColumn(sortId != 0 ? sortId : kColumnIdIndex);
    layout.ascending = true;
}

bool ApplyStoredLayout(CListLayout& layout, const CNodeViewState& state)
{
    // ApplyTo works on copies. When it fails, the layout keeps its columns, sort column and
    // direction; only a success is written back, all three together.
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

// Writes only what differs and returns whether anything did, so the caller can tell an unchanged
// view from one to be saved.
bool StoreLayout(const CListLayout& layout, CNodeViewState& state)
{
    bool changed = false;
    if (state.GetSortColumn() != layout.sortColumn || state.IsAscending() != layout.ascending) {
        state.SetSortColumn(layout.sortColumn);
        state.SetAscending(layout.ascending);
        changed = true;
    }
    CColumnLayout& stored = state.GetColumns();
    // The stored count must match before the loop, which accesses a stored state for every column
    // of the layout.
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

// True when the positions 0 to n-1 each occur exactly once: {2,0,1} passes, {0,0,1} repeats a
// position and {0,1,3} leaves the range. An empty array passes.
bool IsOrderPermutation(const std::vector<int>& order)
{
    std::vector<bool> seen(order.size(), false);
    for (int position : order) {
        // The range tests must come before the lookup in `seen`, which does not check its index.
        if (position < 0 || static_cast<size_t>(position) >= order.size() || seen[static_cast<size_t>(position)])
            return false;
        seen[static_cast<size_t>(position)] = true;
    }
    return true;
}

// Moves the element at `from` to the gap before `to`, where `to` equal to the size means the end.
// With {0,1,2,3}, from 0 to 3 gives {1,2,0,3}, and from 3 to 1 gives {0,3,1,2}. Dropping an
// element on itself or on the gap right after it changes nothing.
std::vector<int> ComputeDropOrder(const std::vector<int>& order, int from, int to)
{
    const int n = static_cast<int>(order.size());
    // Indexes out of range give the order back unchanged; `to` may equal n, `from` may not.
    if (from < 0 || from >= n || to < 0 || to > n)
        return order;
    std::vector<int> result(order.size());
    int source = 0;
    for (int i = 0; i < n; ++i) {
        // `source` walks through the other elements in their old order and steps over the moved
        // one, which is placed separately.
        if (source == from)
            ++source;
        // When moving to the right, taking the element out shifts the gap one place to the left,
        // hence to - 1; when moving to the left the gap stays where it is.
        if ((from < to && i == to - 1) || (from >= to && i == to))
            result[static_cast<size_t>(i)] = order[static_cast<size_t>(from)];
        else
            result[static_cast<size_t>(i)] = order[static_cast<size_t>(source++)];
    }
    return result;
}

} // namespace vr
