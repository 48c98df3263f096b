#pragma once
// What the collection list asks of its rows without a window: the text and icon of a cell, and
// the row that type-ahead finds.
#include "listing/CurrentNodeKind.h"

#include <wx/string.h>

#include <cstddef>
#include <functional>

namespace vr {

class CCatalogItem;
class CListLayout;
class IListSource;

// The text of a cell of the list's row `row` showing `item`, column index `column` of the
// layout. Search results fix their four columns by index; "#" is the row number; import rows
// are asked by their column index; an absent or hidden column, or a column the item has no
// value for, is empty.
wxString GetRowCellText(const CCatalogItem& item, long row, int column, const CListLayout& layout,
                        NodeKind nodeKind, IListSource* source);
// The icon of a row in the list's small image list, -1 for none. Search results take the tree's
// picture of the object's kind.
int GetRowImage(const CCatalogItem& item, NodeKind nodeKind);

// The row type-ahead selects for a typed text, or -1. First the barcodes of all rows from row 0,
// then the display titles from `start` (0 when not below the count) round to the row before it;
// both compare the beginning of the text ignoring case. A row without an item ends the title
// search at that row. Nothing is searched without a source of rows (`itemAt` empty).
long FindTypeAheadRow(const wxString& text, long start, size_t count,
                      const std::function<const CCatalogItem*(size_t)>& itemAt);

} // namespace vr
