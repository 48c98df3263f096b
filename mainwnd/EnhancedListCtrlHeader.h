#pragma once
// The header of the program's lists: one item per column in column-index order, shown in a
// display order of their own. It draws the sort arrow, keeps every column within its width
// limits while the user drags a divider (a fixed column cannot be resized; hidden columns are
// fixed at width 0), and lets the user move a column by dragging it, showing the dragged column
// under the cursor and red arrows where it would land.
#include <wx/window.h>

#include <vector>

class wxImageList;

namespace vr {

struct CColumnLimits
{
    enum : unsigned
    {
        kAutoFit = 1,      // the width fits the item's content
        kFitWithArrow = 2, // the sort arrow counts when fitting
        kFixedWidth = 4,   // the user cannot resize the column
    };
    unsigned flags = 0;
    int minimum = 0;
    int maximum = -1; // below the minimum: no limits
};

// What the header tells the list it sits in; the list acts on the columns and its rows.
class IListHeaderOwner
{
public:
    virtual ~IListHeaderOwner() = default;

    virtual void OnHeaderColumnClick(int column) = 0;
    // During a divider drag (done false) and once when it ends (done true).
    virtual void OnHeaderTrack(int column, bool done) = 0;
    virtual void OnHeaderDividerDoubleClick(int column) = 0;
    // False refuses the drag.
    virtual bool OnHeaderBeginDrag(int column) = 0;
    // False keeps the order as it was.
    virtual bool OnHeaderEndDrag(int column) = 0;
    virtual void OnHeaderOrderChanged() = 0;

protected:
    IListHeaderOwner() = default;
    IListHeaderOwner(const IListHeaderOwner&) = default;
    IListHeaderOwner& operator=(const IListHeaderOwner&) = default;
};

class CEnhancedListCtrlHeader : public wxWindow
{
public:
    static constexpr int kMargin = 6;
    static constexpr int kArrowSize = 8;
    // How near a column's right edge the divider can be taken.
    static constexpr int kDividerSlop = 4;

    enum HitFlags
    {
        kHitNowhere = 0,
        kHitOnHeader = 1,
        kHitOnDivider = 2,
    };

    CEnhancedListCtrlHeader(wxWindow* parent, IListHeaderOwner* owner);
    ~CEnhancedListCtrlHeader() override;

    // --- items, by column index

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    // Inserts at min(index, count); the new item takes that display position. Its limits
    // record is {0, 0, -1}. Returns the index, -1 when it cannot be inserted.
    int InsertItem(int index, const wxString& text, int format, int width, int image = -1);
    bool SetItem(int index, const wxString& text, int format, int width, int image = -1);
    bool DeleteItem(int index);
    void DeleteAllItems();
    wxString GetItemText(int index) const;
    int GetItemFormat(int index) const;
    int GetItemWidth(int index) const;
    bool SetItemWidth(int index, int width);
    // The item's rectangle in client coordinates (scrolled); empty for a bad index.
    wxRect GetItemRect(int index) const;
    int GetTotalWidth() const;

    // The index shown at each display position.
    const std::vector<int>& GetOrderArray() const { return m_order; }
    // False, and nothing changes, unless the array names every index once.
    bool SetOrderArray(const std::vector<int>& order);
    int OrderToIndex(int position) const;
    int IndexToOrder(int index) const;

    // The item under a client point and what part of it, -1 for none.
    int HitTest(const wxPoint& point, int* flags = nullptr) const;

    // --- sort arrow

    void SetSortIndicator(int column, bool ascending, bool redraw);
    void ResetSortIndicator() { SetSortIndicator(-1, true, false); }
    int GetSortColumn() const { return m_sortColumn; }
    bool IsSortAscending() const { return m_ascending; }

    // --- width limits

    bool GetColumnLimits(int index, CColumnLimits& out) const;
    // Fits the width first when asked, then brings it within the limits (fixed columns
    // excepted, and only when the maximum is not below the minimum).
    bool SetColumnLimits(int index, const CColumnLimits& limits);
    // The width that shows the item's text (and the sort arrow) whole.
    int GetFitWidth(int index, bool withArrow) const;

    // --- dragging

    void EnableDragDrop(bool on) { m_dragDrop = on; }
    bool IsDragging() const { return m_dragging; }
    bool IsResizing() const { return m_resizing; }
    // The drop position the arrows show (0 .. count; -1 hides them); returns it.
    int SetHotDivider(int position);
    // The drop position over a client point: the display position of the item under it, + 1
    // right of its centre; -1 over no item or at the dragged column's own place.
    int DropPositionAt(const wxPoint& point, int draggedPosition) const;

    // The body's horizontal scroll position, which the items follow.
    void SetScrollOffset(int x);

    void SetImageList(wxImageList* images) { m_images = images; }

protected:
    wxSize DoGetBestSize() const override;

private:
    struct Item
    {
        wxString text;
        int format = 0;
        int width = 0;
        int image = -1;
    };

    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnLeftDown(const wxPoint& point, bool doubleClick);
    void OnMotion(const wxPoint& point);
    void OnLeftUp(const wxPoint& point);
    void EndTracking(bool apply);
    bool IsResizable(int index) const;
    // The item's parts within its rectangle shrunk by the margin.
    void DrawItem(wxDC& dc, const wxRect& rect, int index, bool isSortColumn, bool ascending) const;
    void DrawDragged(wxDC& dc) const;
    void DrawDropArrows(wxDC& dc) const;

    IListHeaderOwner* m_owner;
    std::vector<Item> m_items;
    std::vector<int> m_order;
    std::vector<CColumnLimits> m_limits;
    wxImageList* m_images = nullptr;
    int m_sortColumn = -1;
    bool m_ascending = true;
    int m_scrollX = 0;
    bool m_dragDrop = false;

    // mouse state
    bool m_leftDown = false;
    int m_pressed = -1;        // item pressed on its body
    int m_pressedOrder = -1;   // its display position at the press
    wxPoint m_pressPoint;
    bool m_dragging = false;
    int m_dragX = 0;
    int m_hotDivider = -1;
    bool m_resizing = false;
    int m_resizeIndex = -1;
    int m_resizeStartX = 0;
    int m_resizeStartWidth = 0;
};

} // namespace vr
