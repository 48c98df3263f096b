#pragma once
// The columns of the collection list: the descriptor of one column, the column set a list shows,
// the built-in column table, the sets of every collection kind and node kind, storing a set's
// layout in a node kind's view state and laying a stored one over it, and the new display
// order when a column is dropped elsewhere. The list window applies them; nothing here needs
// a window.
#include "model/ColumnIds.h"
#include "listing/ColumnLayout.h"
#include "listing/CurrentNodeKind.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vr {

class CCustomFieldSettings;
class CNodeViewState;
class IListSource;

// Column alignment.
constexpr int kColumnFormatLeft = 0;
constexpr int kColumnFormatRight = 1;
constexpr int kColumnFormatCentre = 2;

// Column ids the sets name beyond model/ColumnIds.h.
constexpr unsigned kColumnIdImportBase = 31000;     // placeholder of import column i
constexpr unsigned kMaxImportColumns = 500;
constexpr unsigned kMaxUserFieldColumns = 500;

// The width, limits and alignment of a column id: the built-in table, user fields and import
// placeholders. False for ids the table does not hold.
struct ColumnMetrics
{
    int width;
    int maximum;  // twice the initialiser's base
    int minimum;
    int format;
};
bool GetColumnMetrics(unsigned id, ColumnMetrics& out);

class CListColumn
{
public:
    // the part stored per node kind
    int width = 100;
    int order = -1;
    bool visible = false;

    unsigned id = 0;
    bool fixedWidth = false;
    bool autoFit = false;
    int format = kColumnFormatLeft;
    int maxWidth = 0xFFFF;
    int minWidth = 0;
    int image = -1;
    wxString title;
    int defaultWidth = 50;
    int defaultOrder = 0;
    bool defaultVisible = false;

    // Width and default width, maximum 2 x maximumBase, minimum, order (and default order unless
    // -1), image, visibility (and default), fixed, auto-fit and alignment; then the minimum is
    // lowered to the width and the maximum raised to it. The title is taken again first (custom
    // fields' titles excepted).
    void Init(int initWidth, int maximumBase, int minimum, int initOrder, int initImage, bool initVisible,
              bool fixed, bool fit, int initFormat, IListSource* source);
    // A column of the table: its id, width (doubled when wide), limits and alignment.
    void InitColumn(unsigned columnId, int initOrder, bool initVisible, bool wide, IListSource* source);
    // The title of the id; custom fields (from the root container's settings) only when asked.
    void RefreshTitle(bool includeCustomFields, IListSource* source);

    CColumnState GetState() const { return {width, order, visible}; }
    void SetState(const CColumnState& state)
    {
        width = state.width;
        order = state.order;
        visible = state.visible;
    }
};

class CListLayout
{
public:
    int sortColumn = -1;  // index into the columns; -1 none
    bool ascending = true;

    size_t GetColumnCount() const { return m_columns.size(); }
    // Column i; default descriptors are appended first when i is not below the count.
    CListColumn& GetColumn(size_t i);
    const CListColumn* FindColumnAt(int i) const;
    CListColumn* FindColumnAt(int i);
    // The index of the first column with the id, -1 when none.
    int FindColumn(unsigned id) const;
    CListColumn& AppendColumn();
    // No columns, no sort column, ascending.
    void Clear();

    std::vector<CColumnState> GetStates() const;
    void SetStates(const std::vector<CColumnState>& states);
    // Each column's display position, by index.
    std::vector<int> GetOrderArray() const;

    const std::vector<CListColumn>& GetColumns() const { return m_columns; }

private:
    std::vector<CListColumn> m_columns;
};

// The custom-field settings of the list a node kind shows: the root container's for lists of
// collectibles, else the reference list's; null for other kinds.
CCustomFieldSettings* GetNodeFieldSettings(IListSource& source, NodeKind nodeKind, bool contactGroupings);

// Clears the layout and fills it with the set of the node kind (of the collection kind when the
// node lists collectibles), with its sort column.
void BuildColumnSet(CListLayout& layout, uint8_t collectionKind, NodeKind nodeKind, IListSource& source);
// With append, the five custom-field columns are appended hidden; without, those there take
// the titles of the node kind's list again with width 100 and limits 50-500.
void UpdateCustomFieldColumns(CListLayout& layout, bool append, NodeKind nodeKind, IListSource& source);

// Lays a node kind's stored layout over a set just built: only when it fits the set. False when
// the defaults stay.
bool ApplyStoredLayout(CListLayout& layout, const CNodeViewState& state);
// Writes the layout (widths, order, visibility, sort) into the view state; true when anything
// stored changed.
bool StoreLayout(const CListLayout& layout, CNodeViewState& state);

// The display order after the column at display position `from` is dropped at position `to`
// (0 .. n: before the column there, n after the last).
std::vector<int> ComputeDropOrder(const std::vector<int>& order, int from, int to);
// Whether an order array names each position 0 .. n - 1 once.
bool IsOrderPermutation(const std::vector<int>& order);

} // namespace vr
