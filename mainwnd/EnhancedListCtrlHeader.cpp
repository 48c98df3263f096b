/*
 * Draws a strip of column headings and turns mouse input on it into resizes, clicks and column
 * moves, which it reports to its owner. Widths, texts and limits are kept by column index, while
 * m_order maps display position to index; painting and hit testing both walk m_order, so what is
 * drawn and what is hit agree. A press captures the mouse and starts either a resize or a click
 * that OnMotion may turn into a drag, and EndTracking finishes every such gesture. A resize
 * changes the width while the mouse moves, whereas a drag changes the order at release.
 */
#include "mainwnd/EnhancedListCtrlHeader.h"

#include "listing/ListColumns.h"

#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>

namespace vr {

CEnhancedListCtrlHeader::CEnhancedListCtrlHeader(wxWindow* parent, IListHeaderOwner* owner)
    : wxWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE | wxFULL_REPAINT_ON_RESIZE),
      m_owner(owner)
{
    // wxAutoBufferedPaintDC in OnPaint requires this background style; OnPaint then has to cover
    // the whole client area itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CEnhancedListCtrlHeader::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CEnhancedListCtrlHeader::OnMouse, this);
    // The second press of a double click arrives as this event in place of a left-down, so without
    // it that press would be lost.
    Bind(wxEVT_LEFT_DCLICK, &CEnhancedListCtrlHeader::OnMouse, this);
    Bind(wxEVT_LEFT_UP, &CEnhancedListCtrlHeader::OnMouse, this);
    Bind(wxEVT_MOTION, &CEnhancedListCtrlHeader::OnMouse, this);
    // wx requires a window that captures the mouse to handle losing it, and asserts otherwise.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CEnhancedListCtrlHeader::OnCaptureLost, this);
}

CEnhancedListCtrlHeader::~CEnhancedListCtrlHeader()
{
    // wx asserts when a window is destroyed while it still holds the capture, which can happen in
    // the middle of a drag.
    if (HasCapture())
        ReleaseMouse();
}

wxSize CEnhancedListCtrlHeader::DoGetBestSize() const
{
    // The renderer takes a non-const window although it is merely asked for a height here.
    auto* self = const_cast<CEnhancedListCtrlHeader*>(this);
    return wxSize(GetTotalWidth(), wxRendererNative::Get().GetHeaderButtonHeight(self));
}

// --- items

int CEnhancedListCtrlHeader::InsertItem(int index, const wxString& text, int format, int width, int image)
{
    if (index < 0)
        return -1;
    // An index past the end appends. A negative one has already been refused.
    const int at = std::min(index, GetItemCount());
    // m_limits runs parallel to m_items, so both grow at the same index; otherwise limits would
    // apply to the wrong column.
    m_limits.insert(m_limits.begin() + at, CColumnLimits{0, 0, -1});
    m_items.insert(m_items.begin() + at, Item{text, format, std::max(0, width), image});
    // Columns from the insertion point on move up by one index, so their entries in m_order must
    // follow before the new index goes in. With order {2, 0, 1} and a column inserted at 1, this
    // gives {3, 0, 2} and the insert below makes it {3, 1, 0, 2}.
    for (int& i : m_order)
        if (i >= at)
            ++i;
    m_order.insert(m_order.begin() + std::min<int>(at, static_cast<int>(m_order.size())), at);
    Refresh();
    return at;
}

bool CEnhancedListCtrlHeader::SetItem(int index, const wxString& text, int format, int width, int image)
{
    if (index < 0 || index >= GetItemCount())
        return false;
    m_items[static_cast<size_t>(index)] = Item{text, format, std::max(0, width), image};
    Refresh();
    return true;
}

bool CEnhancedListCtrlHeader::DeleteItem(int index)
{
    if (index < 0 || index >= GetItemCount())
        return false;
    // Any gesture ends first, while the column index it reports to the owner is still valid.
    EndTracking(false);
    m_limits.erase(m_limits.begin() + index);
    m_items.erase(m_items.begin() + index);
    m_order.erase(std::find(m_order.begin(), m_order.end(), index));
    // Closes the gap in the indices: order {2, 0, 1} without column 0 is {2, 1}, which becomes {1,
    // 0}.
    for (int& i : m_order)
        if (i > index)
            --i;
    // The arrow stays with its column: it goes away with a deleted sort column and moves down one
    // index when an earlier column is deleted.
    if (m_sortColumn == index)
        m_sortColumn = -1;
    else if (m_sortColumn > index)
        --m_sortColumn;
    Refresh();
    return true;
}

void CEnhancedListCtrlHeader::DeleteAllItems()
{
    // Must come before the clearing, since ending a resize calls the owner with a column index.
    EndTracking(false);
    m_items.clear();
    m_order.clear();
    m_limits.clear();
    m_sortColumn = -1;
    Refresh();
}

wxString CEnhancedListCtrlHeader::GetItemText(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].text : wxString();
}

int CEnhancedListCtrlHeader::GetItemFormat(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].format : 0;
}

int CEnhancedListCtrlHeader::GetItemWidth(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[static_cast<size_t>(index)].width : 0;
}

bool CEnhancedListCtrlHeader::SetItemWidth(int index, int width)
{
    if (index < 0 || index >= GetItemCount())
        return false;
    // The column's limits are not consulted here; they act in SetColumnLimits and while the user
    // drags a divider. Width 0 hides the column.
    m_items[static_cast<size_t>(index)].width = std::max(0, width);
    Refresh();
    return true;
}

wxRect CEnhancedListCtrlHeader::GetItemRect(int index) const
{
    // Client coordinates: the x of an item is the sum of the widths displayed before it, less the
    // scroll offset. A hidden column gives a rectangle of width 0, an unknown index an empty one.
    int x = -m_scrollX;
    const int height = GetClientSize().y;
    for (int i : m_order) {
        const int w = m_items[static_cast<size_t>(i)].width;
        if (i == index)
            return wxRect(x, 0, w, height);
        x += w;
    }
    return wxRect();
}

int CEnhancedListCtrlHeader::GetTotalWidth() const
{
    int total = 0;
    for (const Item& item : m_items)
        total += item.width;
    return total;
}

bool CEnhancedListCtrlHeader::SetOrderArray(const std::vector<int>& order)
{
    // Painting and hit testing use the entries of m_order as indices into m_items without checking
    // them, so an order that is not a full permutation must not get in.
    if (order.size() != m_items.size() || !IsOrderPermutation(order))
        return false;
    m_order = order;
    Refresh();
    return true;
}

int CEnhancedListCtrlHeader::OrderToIndex(int position) const
{
    // Inverse of IndexToOrder: with order {2, 0, 1}, position 0 holds column 2 and column 0 stands
    // at position 1. Both return -1 for what does not exist.
    return position >= 0 && position < static_cast<int>(m_order.size()) ? m_order[static_cast<size_t>(position)] : -1;
}

int CEnhancedListCtrlHeader::IndexToOrder(int index) const
{
    const auto it = std::find(m_order.begin(), m_order.end(), index);
    return it == m_order.end() ? -1 : static_cast<int>(it - m_order.begin());
}

int CEnhancedListCtrlHeader::HitTest(const wxPoint& point, int* flags) const
{
    if (flags)
        *flags = kHitNowhere;
    const wxSize client = GetClientSize();
    if (point.y < 0 || point.y >= client.y)
        return -1;
    // A divider belongs to the column left of it; hidden columns never take one, so they
    // cannot be pulled open.
    int x = -m_scrollX;
    int onItem = -1;
    for (int i : m_order) {
        const int w = m_items[static_cast<size_t>(i)].width;
        // The divider test returns at once, while a hit on an item's body is merely remembered, so
        // the divider to its right can still take the point. With widths 100 and 50 and no
        // scrolling, x = 100 is the first pixel of the second column but is reported as the
        // divider of the first.
        if (w > 0 && point.x >= x + w - kDividerSlop && point.x <= x + w + kDividerSlop) {
            // the right half of the slop is the next column's body, but the divider wins
            if (flags)
                *flags = kHitOnDivider;
            return i;
        }
        if (w > 0 && point.x >= x && point.x < x + w)
            onItem = i;
        x += w;
    }
    if (onItem >= 0 && flags)
        *flags = kHitOnHeader;
    return onItem;
}

// --- sort arrow and limits

void CEnhancedListCtrlHeader::SetSortIndicator(int column, bool ascending, bool redraw)
{
    // A column of -1 matches no item and so shows no arrow.
    m_sortColumn = column;
    m_ascending = ascending;
    if (redraw) {
        Refresh();
        // Paints at once instead of waiting for the event loop. Without redraw the caller has to
        // see to the repaint.
        Update();
    }
}

bool CEnhancedListCtrlHeader::GetColumnLimits(int index, CColumnLimits& out) const
{
    if (index < 0 || index >= static_cast<int>(m_limits.size()))
        return false;
    out = m_limits[static_cast<size_t>(index)];
    return true;
}

bool CEnhancedListCtrlHeader::SetColumnLimits(int index, const CColumnLimits& limits)
{
    if (index < 0 || index >= static_cast<int>(m_limits.size()))
        return false;
    int width = m_items[static_cast<size_t>(index)].width;
    const int before = width;
    // Fitting comes before clamping, so the limits have the last word: a fitted width of 30 with a
    // minimum of 50 ends as 50. A fixed-width column keeps its fitted or present width unclamped.
    if (limits.flags & CColumnLimits::kAutoFit)
        width = GetFitWidth(index, (limits.flags & CColumnLimits::kFitWithArrow) != 0);
    // A maximum below the minimum means no limits. The test also keeps std::clamp within its
    // precondition.
    if (!(limits.flags & CColumnLimits::kFixedWidth) && limits.maximum >= limits.minimum)
        width = std::clamp(width, limits.minimum, limits.maximum);
    if (width != before)
        m_items[static_cast<size_t>(index)].width = width;
    m_limits[static_cast<size_t>(index)] = limits;
    Refresh();
    return true;
}

int CEnhancedListCtrlHeader::GetFitWidth(int index, bool withArrow) const
{
    if (index < 0 || index >= GetItemCount())
        return 0;
    const Item& item = m_items[static_cast<size_t>(index)];
    // Adds up the room DrawItem needs. OnPaint takes kMargin off each side, so a fitted column
    // with arrow and text leaves exactly the arrow, one margin and the text, and the text is not
    // shortened.
    int width = kMargin;
    if (item.image >= 0 && m_images) {
        int w = 0, h = 0;
        // All images of a wxImageList share one size, so the first stands for any of them.
        m_images->GetSize(0, w, h);
        width += w + kMargin;
    }
    if (withArrow)
        width += kArrowSize + kMargin;
    if (!item.text.empty())
        width += GetTextExtent(item.text).x + kMargin;
    return width;
}

bool CEnhancedListCtrlHeader::IsResizable(int index) const
{
    return index >= 0 && index < static_cast<int>(m_limits.size()) &&
           !(m_limits[static_cast<size_t>(index)].flags & CColumnLimits::kFixedWidth);
}

// --- dragging

int CEnhancedListCtrlHeader::SetHotDivider(int position)
{
    // Positions are gaps between displayed columns: 0 is before the first, GetItemCount() after
    // the last, -1 none.
    if (position > GetItemCount())
        position = -1;
    if (position != m_hotDivider) {
        m_hotDivider = position;
        Refresh();
    }
    return m_hotDivider;
}

int CEnhancedListCtrlHeader::DropPositionAt(const wxPoint& point, int draggedPosition) const
{
    int flags = 0;
    const int index = HitTest(point, &flags);
    if (index < 0)
        return -1;
    const wxRect rect = GetItemRect(index);
    // The left half of an item means the gap before it, the right half the gap after it.
    int position = IndexToOrder(index);
    if (point.x > rect.x + rect.width / 2)
        ++position;
    // Both gaps beside the dragged column would leave it where it is, so they count as no drop.
    // Dragging position 1, the left half of position 2 gives 2 and is refused, while its right
    // half gives 3 and is a real move.
    if (position == draggedPosition || position == draggedPosition + 1)
        return -1;
    return position;
}

void CEnhancedListCtrlHeader::SetScrollOffset(int x)
{
    if (x != m_scrollX) {
        m_scrollX = x;
        Refresh();
    }
}

// --- mouse

void CEnhancedListCtrlHeader::OnMouse(wxMouseEvent& event)
{
    const wxPoint point = event.GetPosition();
    if (event.LeftDown())
        OnLeftDown(point, false);
    else if (event.LeftDClick())
        OnLeftDown(point, true);
    else if (event.LeftUp())
        OnLeftUp(point);
    else if (event.Dragging() || event.Moving())
        OnMotion(point);
}

void CEnhancedListCtrlHeader::OnLeftDown(const wxPoint& point, bool doubleClick)
{
    int flags = 0;
    const int index = HitTest(point, &flags);
    if (index < 0)
        return;
    if (m_items[static_cast<size_t>(index)].width == 0)
        return; // a hidden column ignores the press entirely
    // A press on a divider either starts a resize or, as a double click, goes to the owner; it
    // does not become a column click.
    if (flags == kHitOnDivider) {
        // fixed columns keep their width: no tracking, no fitting
        if (!IsResizable(index))
            return;
        if (doubleClick) {
            m_owner->OnHeaderDividerDoubleClick(index);
            return;
        }
        m_resizing = true;
        m_resizeIndex = index;
        m_resizeStartX = point.x;
        m_resizeStartWidth = m_items[static_cast<size_t>(index)].width;
        // With the capture, motion and the release still arrive when the pointer leaves the strip.
        if (!HasCapture())
            CaptureMouse();
        m_owner->OnHeaderTrack(index, false);
        return;
    }
    // The press may become a click or a drag; OnMotion and OnLeftUp decide. A double click on an
    // item's body comes here too, so its second release counts as another click.
    m_leftDown = true;
    m_pressed = index;
    m_pressedOrder = IndexToOrder(index);
    m_pressPoint = point;
    if (!HasCapture())
        CaptureMouse();
    Refresh();
}

void CEnhancedListCtrlHeader::OnMotion(const wxPoint& point)
{
    if (m_resizing) {
        const CColumnLimits& limits = m_limits[static_cast<size_t>(m_resizeIndex)];
        // The width is worked out from the start of the resize, not from the last motion, so
        // overshooting a limit causes no drift. From width 100 at x = 300 with a minimum of 50, x
        // = 230 gives 30, held at 50, and going back to x = 260 gives 60.
        int width = std::max(0, m_resizeStartWidth + point.x - m_resizeStartX);
        if (limits.maximum >= limits.minimum)
            width = std::clamp(width, limits.minimum, limits.maximum);
        // The owner hears of real changes only, not of each motion while the width is held at a
        // limit.
        if (width != m_items[static_cast<size_t>(m_resizeIndex)].width) {
            m_items[static_cast<size_t>(m_resizeIndex)].width = width;
            Refresh();
            m_owner->OnHeaderTrack(m_resizeIndex, false);
        }
        return;
    }
    if (!m_leftDown) {
        // the cursor tells a divider that can be moved
        int flags = 0;
        const int index = HitTest(point, &flags);
        SetCursor(flags == kHitOnDivider && IsResizable(index) ? wxCursor(wxCURSOR_SIZEWE) : wxNullCursor);
        return;
    }
    if (!m_dragging) {
        if (!m_dragDrop)
            return;
        // Small movements during a press stay a click; the pointer must pass the system's drag
        // distance in one direction.
        const int dx = std::abs(point.x - m_pressPoint.x);
        const int dy = std::abs(point.y - m_pressPoint.y);
        if (dx <= wxSystemSettings::GetMetric(wxSYS_DRAG_X, this) &&
            dy <= wxSystemSettings::GetMetric(wxSYS_DRAG_Y, this))
            return;
        // After a veto the press stays a press: further motion asks the owner again, and a release
        // on the same item is still a click.
        if (!m_owner->OnHeaderBeginDrag(m_pressed))
            return;
        m_dragging = true;
    }
    m_dragX = point.x;
    const int position = DropPositionAt(point, m_pressedOrder);
    int flags = 0;
    // Hit again for the flags, because a drop position of -1 can also mean a spot over the columns
    // that would move nothing; the no-entry cursor is for points off the columns.
    HitTest(point, &flags);
    SetCursor(flags == kHitNowhere ? wxCursor(wxCURSOR_NO_ENTRY) : wxNullCursor);
    SetHotDivider(position);
    // Needed even when the drop position has not changed, since the dragged item follows the
    // pointer.
    Refresh();
}

void CEnhancedListCtrlHeader::OnLeftUp(const wxPoint& point)
{
    if (m_resizing) {
        EndTracking(true);
        return;
    }
    if (!m_leftDown)
        return;
    if (!m_dragging) {
        // Copied, and the hit test made, before EndTracking resets m_pressed. A release on another
        // item or on a divider is no click.
        const int pressed = m_pressed;
        int flags = 0;
        const bool sameItem = HitTest(point, &flags) == pressed && flags == kHitOnHeader;
        EndTracking(false);
        if (sameItem)
            m_owner->OnHeaderColumnClick(pressed);
        return;
    }
    EndTracking(true);
}

void CEnhancedListCtrlHeader::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // another window took the mouse: the drag or resize ends where it stands, moving nothing
    EndTracking(false);
}

void CEnhancedListCtrlHeader::EndTracking(bool apply)
{
    // The state is copied and cleared before the owner is called, so a call back into the header
    // finds no gesture in progress.
    const bool wasResizing = m_resizing;
    const int resized = m_resizeIndex;
    const bool wasDragging = m_dragging;
    const int dragged = m_pressed;
    const int from = m_pressedOrder;
    const int to = m_hotDivider;
    m_resizing = false;
    m_resizeIndex = -1;
    m_leftDown = false;
    m_dragging = false;
    m_pressed = m_pressedOrder = -1;
    m_hotDivider = -1;
    if (HasCapture())
        ReleaseMouse();
    SetCursor(wxNullCursor);
    // This merely queues a paint, so a new order set below is covered by it as well.
    Refresh();
    // Sent whatever apply says: the width is already in place from OnMotion, and the owner needs
    // the closing report.
    if (wasResizing)
        m_owner->OnHeaderTrack(resized, true);
    if (wasDragging && apply) {
        // The owner hears the end of a released drag even when there is no valid drop position,
        // but not of a cancelled one. The order changes only if the owner allows it and a position
        // was marked.
        const bool keepOrder = m_owner->OnHeaderEndDrag(dragged);
        if (!keepOrder && to >= 0) {
            m_order = ComputeDropOrder(m_order, from, to);
            m_owner->OnHeaderOrderChanged();
        }
    }
}

// --- painting

void CEnhancedListCtrlHeader::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize client = GetClientSize();
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    dc.SetBackground(wxBrush(face));
    dc.Clear();
    dc.SetFont(GetFont());
    dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    wxRendererNative& renderer = wxRendererNative::Get();

    int x = -m_scrollX;
    for (int i : m_order) {
        const int w = m_items[static_cast<size_t>(i)].width;
        if (w <= 0)
            continue;
        const wxRect rect(x, 0, w, client.y);
        // Advanced before the visibility test, so columns scrolled out on the left still push the
        // later ones to their place.
        x += w;
        if (rect.GetRight() < 0 || rect.x >= client.x)
            continue;
        // Once the drag starts the item is drawn unpressed, and its moving copy shows what is
        // held.
        const bool pressed = m_leftDown && !m_dragging && i == m_pressed;
        renderer.DrawHeaderButton(this, dc, rect, pressed ? int(wxCONTROL_PRESSED) : 0);
        wxRect inner = rect;
        inner.Deflate(kMargin, 0);
        DrawItem(dc, inner, i, i == m_sortColumn, m_ascending);
    }
    // the rest of the strip looks like an empty header
    if (x < client.x)
        renderer.DrawHeaderButton(this, dc, wxRect(x, 0, client.x - x + 2, client.y), 0);
    // Drawn last, so that the moving item and then the arrows lie over the headers.
    if (m_dragging) {
        DrawDragged(dc);
        DrawDropArrows(dc);
    }
}

void CEnhancedListCtrlHeader::DrawItem(wxDC& dc, const wxRect& rect, int index, bool isSortColumn,
                                       bool ascending) const
{
    const Item& item = m_items[static_cast<size_t>(index)];
    wxRect rest = rect;
    if (rest.width <= 0)
        return;
    // Keeps an ellipsized text that is still too wide from running into the next column.
    wxDCClipper clip(dc, rect);
    if (item.image >= 0 && m_images) {
        int w = 0, h = 0;
        m_images->GetSize(item.image, w, h);
        if (w > rest.width)
            return; // the image did not fit: nothing follows it
        m_images->Draw(item.image, dc, rest.x, rest.y + (rest.height - h) / 2, wxIMAGELIST_DRAW_TRANSPARENT);
        rest.x += w + kMargin;
        rest.width -= w + kMargin;
    }
    const bool right = item.format == kColumnFormatRight;
    // The arrow's room is reserved before the text is shortened, so a long title gives way to the
    // arrow.
    const int arrowRoom = isSortColumn ? kArrowSize + kMargin : 0;
    const int textRoom = std::max(0, rest.width - arrowRoom);
    const wxString text = wxControl::Ellipsize(item.text, dc, wxELLIPSIZE_END, textRoom);
    const int textWidth = std::min(dc.GetTextExtent(text).x, textRoom);
    const int textY = rest.y + (rest.height - dc.GetCharHeight()) / 2;
    int arrowX;
    // Right-aligned columns pin the arrow to the right end with the text ending one margin before
    // it; in other formats the arrow follows the text. For a rest of x = 0 and width 100,
    // GetRight() is 99, hence the + 1 to reach the edge.
    if (right) {
        arrowX = rest.GetRight() + 1 - kArrowSize;
        dc.DrawText(text, rest.x + textRoom - textWidth, textY);
    } else {
        dc.DrawText(text, rest.x, textY);
        arrowX = rest.x + textWidth + (textWidth > 0 ? kMargin : 0);
    }
    // An arrow that does not fit whole is left out.
    if (!isSortColumn || rest.width < kArrowSize || arrowX + kArrowSize > rest.GetRight() + 1)
        return;
    const int top = rect.y + (rect.height - (kArrowSize + 1)) / 2;
    const int bottom = top + kArrowSize - 1;
    const int c = arrowX + (kArrowSize - 1) / 2;
    wxPoint points[3];
    if (ascending) {
        points[0] = wxPoint(c, top);
        points[1] = wxPoint(arrowX + kArrowSize - 1, bottom);
        points[2] = wxPoint(arrowX, bottom);
    } else {
        points[0] = wxPoint(c, bottom);
        points[1] = wxPoint(arrowX + kArrowSize - 1, top);
        points[2] = wxPoint(arrowX, top);
    }
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    dc.SetPen(wxPen(shadow));
    dc.SetBrush(wxBrush(shadow));
    dc.DrawPolygon(3, points);
}

void CEnhancedListCtrlHeader::DrawDragged(wxDC& dc) const
{
    if (m_pressed < 0)
        return;
    const int w = m_items[static_cast<size_t>(m_pressed)].width;
    // Centred on the pointer, wherever in the item the press was.
    const wxRect rect(m_dragX - w / 2, 0, w, GetClientSize().y);
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(rect);
    wxRect inner = rect;
    inner.Deflate(kMargin, 0);
    DrawItem(dc, inner, m_pressed, m_pressed == m_sortColumn, m_ascending);
}

void CEnhancedListCtrlHeader::DrawDropArrows(wxDC& dc) const
{
    if (m_hotDivider < 0)
        return;
    int x;
    // The gap before a displayed column is marked at that column's left edge; the last gap has no
    // column after it and takes the end of the strip's items.
    if (m_hotDivider < GetItemCount())
        x = GetItemRect(OrderToIndex(m_hotDivider)).x - 1;
    else
        x = GetTotalWidth() - m_scrollX;
    const int h = GetClientSize().y;
    // a downward arrow at the top and an upward one at the bottom, 12 pixels wide
    const wxPoint down[] = {{2, 0}, {2, 4}, {5, 4}, {0, 9}, {-5, 4}, {-2, 4}, {-2, 0}};
    const wxPoint up[] = {{-2, h}, {-2, h - 4}, {-6, h - 4}, {0, h - 10}, {6, h - 4}, {2, h - 4}, {2, h}};
    dc.SetPen(wxPen(*wxRED));
    dc.SetBrush(wxBrush(*wxRED));
    dc.DrawPolygon(7, down, x, 0);
    dc.DrawPolygon(7, up, x, 0);
}

} // namespace vr
