/*
 * Shows a list whose cell texts and icons are asked for while painting, so no row data is kept
 * here. CColorListCtrl holds the row count, selection and colours; a header window keeps the
 * column widths and order; CListBody paints and turns mouse and keys into SelectRow and
 * EnsureVisible calls. A derived class supplies the content through OnGetItemText, OnGetItemImage
 * and OnFindItem. Header and body exist only after Create. A change of row count, column width or
 * size must reach UpdateScrollbars, which keeps the scroll offsets in range and the header aligned
 * with the body.
 */
#include "mainwnd/ColorListCtrl.h"

#include "controls/Scrollbars.h"
#include "listing/ListColumns.h"
#include "mainwnd/EnhancedListCtrlHeader.h"
#include "mainwnd/WindowSettings.h"

#include <wx/dcbuffer.h>
#include <wx/imaglist.h>
#include <wx/listbase.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/time.h>

#include <algorithm>

namespace vr {

namespace {

// Keys typed within this time make one type-ahead text.
constexpr long kTypeAheadPauseMs = 1000;
constexpr int kCellPadding = 4;
constexpr int kIconGap = 2;

} // namespace

// The lowest byte is red, then green, then blue: 0x00FF8040 gives red 0x40, green 0x80 and blue
// 0xFF.
wxColour ColourFromSetting(long value)
{
    return wxColour(static_cast<unsigned char>(value & 0xFF), static_cast<unsigned char>((value >> 8) & 0xFF),
                    static_cast<unsigned char>((value >> 16) & 0xFF));
}

// The rows: a window that draws the rows in sight and scrolls by rows down and by pixels across.
class CListBody : public wxWindow
{
public:
    explicit CListBody(CColorListCtrl* owner)
        : wxWindow(owner, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                   wxBORDER_NONE | wxVSCROLL | wxHSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE),
          m_owner(owner)
    {
        // columns beyond the right edge show as a scrollbar, not only under the pointer
        ShowScrollbarsAlways(this);
        // wxAutoBufferedPaintDC needs this style: nothing erases the background first, and OnPaint
        // has to fill the window itself.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &CListBody::OnPaint, this);
        Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
            UpdateScrollbars();
            e.Skip();
        });
        for (wxEventType t : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP,
                              wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN,
                              wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE})
            Bind(wxEventTypeTag<wxScrollWinEvent>(t), &CListBody::OnScroll, this);
        Bind(wxEVT_MOUSEWHEEL, &CListBody::OnWheel, this);
        Bind(wxEVT_LEFT_DOWN, &CListBody::OnLeftDown, this);
        Bind(wxEVT_LEFT_DCLICK, &CListBody::OnLeftDoubleClick, this);
        Bind(wxEVT_RIGHT_DOWN, &CListBody::OnRightDown, this);
        // Key down takes the navigation keys and skips the rest, which only then come back as
        // characters for OnChar.
        Bind(wxEVT_KEY_DOWN, &CListBody::OnKeyDown, this);
        Bind(wxEVT_CHAR, &CListBody::OnChar, this);
        // The selected row is filled while the window has the focus and only framed without it, so
        // it is repainted whenever the focus comes or goes.
        Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
            m_owner->RefreshRow(m_owner->GetFirstSelected());
            e.Skip();
        });
        Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
            m_owner->RefreshRow(m_owner->GetFirstSelected());
            e.Skip();
        });
    }

    long GetTop() const { return m_top; }
    int GetScrollX() const { return m_scrollX; }

    // Counts whole rows: a height of 110 with 20-pixel rows gives 5. It is at least 1, even in a
    // window lower than one row.
    long RowsInView() const { return std::max(1, GetClientSize().y / std::max(1, m_owner->GetRowHeight())); }

    void SetTop(long top)
    {
        // The last page stays full: with 100 rows and 20 in view the top goes no further than 80.
        // With fewer rows than fit it is 0.
        top = std::clamp(top, 0L, std::max(0L, m_owner->GetVirtualCount() - RowsInView()));
        if (top == m_top)
            return;
        m_top = top;
        SetScrollPos(wxVERTICAL, static_cast<int>(m_top));
        Refresh();
    }

    void SetScrollX(int x)
    {
        const int total = m_owner->GetHeader()->GetTotalWidth();
        x = std::clamp(x, 0, std::max(0, total - GetClientSize().x));
        if (x == m_scrollX)
            return;
        m_scrollX = x;
        SetScrollPos(wxHORIZONTAL, m_scrollX);
        // The header is told the same offset, or its titles would no longer stand over their
        // columns.
        m_owner->GetHeader()->SetScrollOffset(m_scrollX);
        Refresh();
    }

    // Brings both offsets back into range and then sets both scrollbars. It has to run after the
    // row count, the row height, a column width or the window size changes, since a smaller total
    // can leave the old offset past the end. It does not repaint the rows itself.
    void UpdateScrollbars()
    {
        const long count = m_owner->GetVirtualCount();
        const long page = RowsInView();
        m_top = std::clamp(m_top, 0L, std::max(0L, count - page));
        SetScrollbar(wxVERTICAL, static_cast<int>(m_top), static_cast<int>(page), static_cast<int>(count));
        const int total = m_owner->GetHeader()->GetTotalWidth();
        const int width = GetClientSize().x;
        m_scrollX = std::clamp(m_scrollX, 0, std::max(0, total - width));
        SetScrollbar(wxHORIZONTAL, m_scrollX, width, total);
        m_owner->GetHeader()->SetScrollOffset(m_scrollX);
    }

    // In client coordinates, across the whole window width. A row above the top gets a negative y:
    // with top 10 and 20-pixel rows, row 8 starts at -40.
    wxRect RowRect(long row) const
    {
        const int h = m_owner->GetRowHeight();
        return wxRect(0, static_cast<int>(row - m_top) * h, GetClientSize().x, h);
    }

    long RowAt(const wxPoint& point) const
    {
        if (point.y < 0 || point.x < 0 || point.x >= GetClientSize().x)
            return -1;
        const long row = m_top + point.y / std::max(1, m_owner->GetRowHeight());
        return row < m_owner->GetVirtualCount() ? row : -1;
    }

private:
    void OnPaint(wxPaintEvent&)
    {
        wxAutoBufferedPaintDC dc(this);
        const wxSize client = GetClientSize();
        dc.SetBackground(wxBrush(m_owner->GetListBackground()));
        dc.Clear();
        const long count = m_owner->GetVirtualCount();
        const int h = m_owner->GetRowHeight();
        if (h <= 0)
            return;

        // the columns in display order, their left edges in client coordinates
        const CEnhancedListCtrlHeader* header = m_owner->GetHeader();
        struct Cell
        {
            int index, x, width, format;
        };
        std::vector<Cell> cells;
        // Starts left of the window by the scroll offset. Columns fully out of sight are left out,
        // but x still moves past them, so rowsRight is the right edge of the last column.
        int x = -m_scrollX;
        for (int index : header->GetOrderArray()) {
            const int w = header->GetItemWidth(index);
            if (w > 0 && x + w > 0 && x < client.x)
                cells.push_back({index, x, w, header->GetItemFormat(index)});
            x += w;
        }
        const int rowsRight = x;

        wxRect clip;
        dc.GetClippingBox(clip);
        if (clip.IsEmpty())
            clip = wxRect(client);
        // Only the rows the clip box touches are drawn: with top 10, 20-pixel rows and a clip from
        // y 40 to 99, these are rows 12 to 14.
        const long first = m_top + clip.y / h;
        const long last = std::min(count - 1, m_top + (clip.GetBottom()) / h);
        // With the keys in the list the selected row is highlighted and the focused row carries
        // the focus rectangle. Without them the selected row keeps its row colour (a status colour
        // too) and a frame in the highlight colour shows which row it is.
        const bool focused = FindFocus() == this;
        const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
        const wxColour highlightText = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
        const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
        const wxColour grid = wxSystemSettings::GetColour(wxSYS_COLOUR_3DLIGHT);
        wxImageList* images = m_owner->GetImageList();
        dc.SetFont(m_owner->GetFont());
        const int textDy = (h - dc.GetCharHeight()) / 2;

        for (long row = first; row <= last; ++row) {
            const int y = static_cast<int>(row - m_top) * h;
            const bool selected = row == m_owner->GetFirstSelected();
            const bool highlighted = selected && focused;
            wxColour back = m_owner->GetListBackground();
            if (highlighted)
                back = highlight;
            else if (m_owner->UsesRowColors())
                back = m_owner->GetRowColor(row);
            if (rowsRight > 0) {
                dc.SetPen(*wxTRANSPARENT_PEN);
                dc.SetBrush(wxBrush(back));
                // rowsRight + m_scrollX is the width of all columns together, so the colour covers
                // the row from the first column to the last whatever the scroll offset.
                dc.DrawRectangle(std::min(0, -m_scrollX), y, rowsRight + m_scrollX, h);
            }
            dc.SetTextForeground(highlighted ? highlightText : text);
            for (const Cell& cell : cells) {
                wxRect rect(cell.x, y, cell.width, h);
                wxDCClipper cellClip(dc, rect);
                int left = rect.x + kCellPadding;
                if (cell.index == 0 && images) {
                    const int image = m_owner->OnGetItemImage(row);
                    if (image >= 0 && image < images->GetImageCount()) {
                        int iw = 0, ih = 0;
                        images->GetSize(image, iw, ih);
                        images->Draw(image, dc, rect.x + kIconGap, y + (h - ih) / 2, wxIMAGELIST_DRAW_TRANSPARENT);
                        left = rect.x + kIconGap + iw + kIconGap;
                    }
                }
                // GetRight is the last pixel inside, hence the + 1: a cell at x 100 and 80 wide
                // without an icon has left 104 and room 179 - 4 - 104 + 1 = 72.
                const int room = rect.GetRight() - kCellPadding - left + 1;
                if (room <= 0)
                    continue;
                const wxString value = m_owner->OnGetItemText(row, cell.index);
                if (value.empty())
                    continue;
                const wxString shown = wxControl::Ellipsize(value, dc, wxELLIPSIZE_END, room);
                int tx = left;
                if (cell.format == kColumnFormatRight)
                    tx = left + room - dc.GetTextExtent(shown).x;
                dc.DrawText(shown, tx, y + textDy);
            }
            if (rowsRight > 0) {
                const wxRect rowRect(std::min(0, -m_scrollX), y, rowsRight + m_scrollX, h);
                if (selected && !focused) {
                    dc.SetPen(wxPen(highlight));
                    dc.SetBrush(*wxTRANSPARENT_BRUSH);
                    dc.DrawRectangle(rowRect);
                } else if (focused && row == m_owner->GetFocusedRow()) {
                    wxRendererNative::Get().DrawFocusRect(this, dc, rowRect, wxCONTROL_SELECTED);
                }
            }
        }
        if (m_owner->m_gridLines) {
            dc.SetPen(wxPen(grid));
            // One row more than the whole rows in view, for the row cut off at the lower edge; in
            // a short list the lines end after its last row.
            const int bottom = static_cast<int>(std::min(count - m_top, RowsInView() + 1)) * h;
            for (const Cell& cell : cells)
                dc.DrawLine(cell.x + cell.width - 1, 0, cell.x + cell.width - 1, bottom);
            for (int y = h - 1; y < bottom; y += h)
                dc.DrawLine(0, y, std::min(rowsRight, client.x), y);
        }
    }

    void OnScroll(wxScrollWinEvent& event)
    {
        const bool vertical = event.GetOrientation() == wxVERTICAL;
        const long page = vertical ? RowsInView() : GetClientSize().x;
        const long line = vertical ? 1 : 20;
        long pos = vertical ? m_top : m_scrollX;
        const wxEventType t = event.GetEventType();
        // The targets may lie past either end, such as the full row count for the bottom; SetTop
        // and SetScrollX bring them into range.
        if (t == wxEVT_SCROLLWIN_TOP)
            pos = 0;
        else if (t == wxEVT_SCROLLWIN_BOTTOM)
            pos = vertical ? m_owner->GetVirtualCount() : m_owner->GetHeader()->GetTotalWidth();
        else if (t == wxEVT_SCROLLWIN_LINEUP)
            pos -= line;
        else if (t == wxEVT_SCROLLWIN_LINEDOWN)
            pos += line;
        else if (t == wxEVT_SCROLLWIN_PAGEUP)
            pos -= page;
        else if (t == wxEVT_SCROLLWIN_PAGEDOWN)
            pos += page;
        else
            pos = event.GetPosition();
        if (vertical)
            SetTop(pos);
        else
            SetScrollX(static_cast<int>(pos));
    }

    void OnWheel(wxMouseEvent& event)
    {
        if (event.GetWheelAxis() == wxMOUSE_WHEEL_HORIZONTAL) {
            SetScrollX(m_scrollX + event.GetWheelRotation() / std::max(1, event.GetWheelDelta()) * 20);
            return;
        }
        const int lines = std::max(1, event.GetLinesPerAction());
        SetTop(m_top - event.GetWheelRotation() / std::max(1, event.GetWheelDelta()) * lines);
    }

    void OnLeftDown(wxMouseEvent& event)
    {
        SetFocus();
        // a click beside the rows keeps the current row
        const long row = RowAt(event.GetPosition());
        if (row >= 0)
            m_owner->SelectRow(row);
    }

    void OnLeftDoubleClick(wxMouseEvent& event)
    {
        const long row = RowAt(event.GetPosition());
        if (row >= 0)
            m_owner->SelectRow(row);
        // Called even for a double click beside the rows, where row is -1, so the receiver has to
        // expect that value.
        m_owner->OnRowDoubleClick(row);
    }

    void OnRightDown(wxMouseEvent& event)
    {
        SetFocus();
        const long row = RowAt(event.GetPosition());
        // Selected before the event goes on, so the context menu opens with the clicked row
        // already current.
        if (row >= 0)
            m_owner->SelectRow(row);
        event.Skip(); // the context menu follows
    }

    void OnKeyDown(wxKeyEvent& event)
    {
        const long count = m_owner->GetVirtualCount();
        const long current = m_owner->GetFocusedRow();
        long row = -2;
        switch (event.GetKeyCode()) {
        // With no focused row current is -1, and both arrow keys start at row 0.
        case WXK_UP: row = current < 0 ? 0 : current - 1; break;
        case WXK_DOWN: row = current + 1; break;
        // Paging moves by one row less than the page, which keeps one row in sight from before:
        // from row 50 with 20 in view, up goes to 31.
        case WXK_PAGEUP: row = current - (RowsInView() - 1); break;
        case WXK_PAGEDOWN: row = current + (RowsInView() - 1); break;
        case WXK_HOME: row = 0; break;
        case WXK_END: row = count - 1; break;
        case WXK_RETURN:
        case WXK_NUMPAD_ENTER:
            if (m_owner->GetFirstSelected() >= 0)
                m_owner->SendListEvent(wxEVT_LIST_ITEM_ACTIVATED, m_owner->GetFirstSelected());
            return;
        default: event.Skip(); return;
        }
        // std::clamp needs its lower bound not above the upper one, and count - 1 would be -1
        // here.
        if (count == 0)
            return;
        row = std::clamp(row, 0L, count - 1);
        m_owner->SelectRow(row);
        m_owner->EnsureVisible(row);
    }

    void OnChar(wxKeyEvent& event)
    {
        const wxChar c = event.GetUnicodeKey();
        if (c == WXK_NONE || c < 32 || event.HasAnyModifiers()) {
            event.Skip();
            return;
        }
        const wxLongLong now = wxGetLocalTimeMillis();
        // After a pause of more than a second the text starts over; within it, b and then e look
        // for "be".
        if ((now - m_lastKey).GetValue() > kTypeAheadPauseMs)
            m_typed.clear();
        m_lastKey = now;
        m_typed += c;
        // a new text looks from the row after the current one, a longer text from the current
        const long current = m_owner->GetFocusedRow();
        const long start = m_typed.length() == 1 ? current + 1 : std::max(0L, current);
        const long row = m_owner->OnFindItem(m_typed, start);
        if (row >= 0 && row < m_owner->GetVirtualCount()) {
            m_owner->SelectRow(row);
            m_owner->EnsureVisible(row);
        }
    }

    CColorListCtrl* m_owner;
    long m_top = 0;
    int m_scrollX = 0;
    wxString m_typed;
    wxLongLong m_lastKey = 0;
};

// --- CColorListCtrl

CColorListCtrl::CColorListCtrl() = default;

CColorListCtrl::~CColorListCtrl() = default;

bool CColorListCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxControl::Create(parent, id, pos, size, style | wxTAB_TRAVERSAL))
        return false;
    // The header comes first: the body asks it for the total column width as soon as it gets a
    // size.
    m_header = new CEnhancedListCtrlHeader(this, this);
    m_body = new CListBody(this);
    UpdateRowHeight();
    Bind(wxEVT_SIZE, &CColorListCtrl::OnSize, this);
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
        wxPoint at = event.GetPosition();
        // A menu opened from the keyboard has no pointer position; it is placed at the lower left
        // of the selected row, or of row 0 when none is selected.
        const bool keyboard = at == wxDefaultPosition;
        if (keyboard) {
            const long row = m_selected >= 0 ? m_selected : 0;
            at = m_body->ClientToScreen(m_body->RowRect(row).GetBottomLeft());
        }
        const bool overHeader = !keyboard && m_header->GetScreenRect().Contains(at);
        OnContextMenu(at, overHeader);
    });
    ReloadColors(true);
    // The size handler was bound only after the window was made, so the first layout is done by
    // hand.
    PlaceChildren();
    return true;
}

wxSize CColorListCtrl::DoGetBestSize() const { return FromDIP(wxSize(300, 200)); }

void CColorListCtrl::ReloadColors(bool redraw)
{
    const wxColour background =
        UseListBackgroundColor() ? ColourFromSetting(ListBackgroundColor()) : m_defaultBackground;
    if (background != m_background)
        SetListBackground(background);
    m_useRowColors = UseListRowColors();
    m_rowColor1 = ColourFromSetting(ListRowColor1());
    m_rowColor2 = ColourFromSetting(ListRowColor2());
    if (redraw && m_body) {
        m_body->Refresh();
        m_body->Update();
    }
}

// Rows count from 0, so the first row takes the second colour, the next one the first colour, and
// so on by turns.
wxColour CColorListCtrl::GetRowColor(long row) const { return row % 2 == 1 ? m_rowColor1 : m_rowColor2; }

void CColorListCtrl::SetListBackground(const wxColour& colour)
{
    m_background = colour;
    if (m_body)
        m_body->Refresh();
}

bool CColorListCtrl::SetBackgroundColour(const wxColour& colour)
{
    SetListBackground(colour);
    return wxControl::SetBackgroundColour(colour);
}

bool CColorListCtrl::SetFont(const wxFont& font)
{
    if (!wxControl::SetFont(font))
        return false;
    if (m_header)
        m_header->SetFont(font);
    if (m_body)
        m_body->SetFont(font);
    // The row height follows the font, and PlaceChildren must come after it because the page size
    // is worked out from the row height.
    UpdateRowHeight();
    PlaceChildren();
    return true;
}

void CColorListCtrl::SetFocus()
{
    if (m_body)
        m_body->SetFocus();
}

wxWindow* CColorListCtrl::GetBodyWindow() const { return m_body; }

// A character height of 16 gives 22; one of 13 gives only 19, so the minimum of 20 wins.
void CColorListCtrl::UpdateRowHeight()
{
    // room for the 17-pixel icons and a line of text
    m_rowHeight = std::max(GetCharHeight() + 6, 17 + 3);
}

void CColorListCtrl::OnSize(wxSizeEvent& event)
{
    PlaceChildren();
    event.Skip();
}

void CColorListCtrl::PlaceChildren()
{
    if (!m_header || !m_body)
        return;
    const wxSize client = GetClientSize();
    const int headerHeight = m_header->IsShown() ? m_header->GetBestSize().y : 0;
    m_header->SetSize(0, 0, client.x, headerHeight);
    m_body->SetSize(0, headerHeight, client.x, std::max(0, client.y - headerHeight));
    // Called even when the body keeps its size and gets no size event, for instance after a font
    // change.
    m_body->UpdateScrollbars();
}

void CColorListCtrl::ShowHeader(bool show)
{
    m_header->Show(show);
    PlaceChildren();
}

// --- columns

int CColorListCtrl::GetColumnCount() const { return m_header->GetItemCount(); }

int CColorListCtrl::InsertColumn(int index, const wxString& title, int format, int width, int image)
{
    const int at = m_header->InsertItem(index, title, format, width, image);
    m_body->UpdateScrollbars();
    m_body->Refresh();
    return at;
}

bool CColorListCtrl::SetColumn(int index, const wxString& title, int format, int width, int image)
{
    if (!m_header->SetItem(index, title, format, width, image))
        return false;
    m_body->UpdateScrollbars();
    m_body->Refresh();
    return true;
}

bool CColorListCtrl::DeleteColumn(int index)
{
    if (!m_header->DeleteItem(index))
        return false;
    m_body->UpdateScrollbars();
    m_body->Refresh();
    return true;
}

int CColorListCtrl::GetColumnWidth(int index) const { return m_header->GetItemWidth(index); }

bool CColorListCtrl::SetColumnWidth(int index, int width)
{
    if (!m_header->SetItemWidth(index, width))
        return false;
    m_body->UpdateScrollbars();
    m_body->Refresh();
    return true;
}

// Turns the header's order, the column at each place, into the place of each column: order {2, 0,
// 1} gives positions {1, 2, 0}.
std::vector<int> CColorListCtrl::GetColumnPositions() const
{
    const std::vector<int>& order = m_header->GetOrderArray();
    std::vector<int> positions(order.size());
    for (size_t p = 0; p < order.size(); ++p)
        positions[static_cast<size_t>(order[p])] = static_cast<int>(p);
    return positions;
}

bool CColorListCtrl::SetColumnPositions(const std::vector<int>& positions)
{
    // A list that is not a permutation of the column indexes is refused, since its values are used
    // as indexes below.
    if (positions.size() != static_cast<size_t>(GetColumnCount()) || !IsOrderPermutation(positions))
        return false;
    std::vector<int> order(positions.size());
    // The reverse of GetColumnPositions: positions {1, 2, 0} give back order {2, 0, 1}.
    for (size_t i = 0; i < positions.size(); ++i)
        order[static_cast<size_t>(positions[i])] = static_cast<int>(i);
    m_header->SetOrderArray(order);
    m_body->Refresh();
    return true;
}

void CColorListCtrl::EnableColumnDrag(bool on) { m_header->EnableDragDrop(on); }

void CColorListCtrl::EnableGridLines(bool on)
{
    m_gridLines = on;
    m_body->Refresh();
}

void CColorListCtrl::OnHeaderTrack(int, bool)
{
    m_body->UpdateScrollbars();
    m_body->Refresh();
}

void CColorListCtrl::OnHeaderOrderChanged() { m_body->Refresh(); }

// Fits a column to its title and the rows now in sight; the others are not measured, so a long
// list costs no more than a short one.
void CColorListCtrl::OnFitColumn(int column)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    int width = m_header->GetFitWidth(column, column == m_header->GetSortColumn());
    wxClientDC dc(m_body);
    dc.SetFont(GetFont());
    const long first = m_body->GetTop();
    const long last = std::min(m_count, first + m_body->RowsInView() + 1);
    for (long row = first; row < last; ++row) {
        // Uses the same padding and icon gaps as OnPaint: a 60-pixel text with a 17-pixel icon
        // needs 60 + 8 + 17 + 4 = 89.
        int w = dc.GetTextExtent(OnGetItemText(row, column)).x + 2 * kCellPadding;
        if (column == 0 && m_images && OnGetItemImage(row) >= 0) {
            int iw = 0, ih = 0;
            m_images->GetSize(0, iw, ih);
            w += iw + 2 * kIconGap;
        }
        width = std::max(width, w);
    }
    CColumnLimits limits;
    if (m_header->GetColumnLimits(column, limits) && limits.maximum >= limits.minimum)
        width = std::clamp(width, limits.minimum, limits.maximum);
    SetColumnWidth(column, width);
}

// --- rows

void CColorListCtrl::SetVirtualCount(long count)
{
    // A negative count is taken as 0. Rows that no longer exist lose selection, focus and mark:
    // with row 9 selected, a count of 5 leaves -1. No selection event tells of it.
    m_count = std::max(0L, count);
    if (m_selected >= m_count)
        m_selected = -1;
    if (m_focused >= m_count)
        m_focused = -1;
    if (m_selectionMark >= m_count)
        m_selectionMark = -1;
    m_body->UpdateScrollbars();
    m_body->Refresh();
}

void CColorListCtrl::SetImageList(wxImageList* images)
{
    m_images = images;
    m_body->Refresh();
}

void CColorListCtrl::SelectRow(long row)
{
    if (row < 0 || row >= m_count) {
        ClearSelection();
        return;
    }
    const long old = m_selected;
    // ClearSelection leaves m_focused as it is, so a row cleared and then selected again still
    // counts as changed and sends the event.
    const bool changed = row != m_selected || row != m_focused;
    m_selected = m_focused = m_selectionMark = row;
    if (!changed)
        return;
    RefreshRow(old);
    RefreshRow(row);
    // Sent last, so a handler already sees the new row; selecting the current row again sends
    // nothing.
    SendListEvent(wxEVT_LIST_ITEM_SELECTED, row);
}

// No event is sent, and focus and mark stay, so the arrow keys go on from the same row.
void CColorListCtrl::ClearSelection()
{
    const long old = m_selected;
    m_selected = -1;
    RefreshRow(old);
}

void CColorListCtrl::EnsureVisible(long row)
{
    if (row < 0 || row >= m_count)
        return;
    // Scrolls as little as possible: with top 10 and 20 rows in view, row 35 makes the top 16,
    // which puts it last.
    const long top = m_body->GetTop();
    const long page = m_body->RowsInView();
    if (row < top)
        m_body->SetTop(row);
    else if (row >= top + page)
        m_body->SetTop(row - page + 1);
}

long CColorListCtrl::GetTopRow() const { return m_body->GetTop(); }

long CColorListCtrl::GetCountPerPage() const { return m_body->RowsInView(); }

void CColorListCtrl::RefreshRow(long row)
{
    if (row < 0 || row >= m_count || !m_body)
        return;
    m_body->RefreshRect(m_body->RowRect(row));
}

void CColorListCtrl::RefreshRows()
{
    if (m_body)
        m_body->Refresh();
}

void CColorListCtrl::SetRedraw(bool on)
{
    // Calls nest: only the first off freezes and only the matching last on thaws. An on without an
    // off does nothing.
    if (!on) {
        if (m_freeze++ == 0)
            Freeze();
    } else if (m_freeze > 0 && --m_freeze == 0) {
        Thaw();
    }
}

// The defaults describe a list with blank cells, no icons and no type-ahead match; a derived class
// overrides them.
wxString CColorListCtrl::OnGetItemText(long, int) const { return wxString(); }

int CColorListCtrl::OnGetItemImage(long) const { return -1; }

long CColorListCtrl::OnFindItem(const wxString&, long) { return -1; }

void CColorListCtrl::SendListEvent(wxEventType type, long row, int column)
{
    wxListEvent event(type, GetId());
    event.SetEventObject(this);
    event.SetIndex(row);
    event.SetColumn(column);
    // The handler runs before this returns, so the selection and the row count may have changed by
    // then.
    ProcessWindowEvent(event);
}

// --- CEnhancedListCtrl

CEnhancedListCtrl::CEnhancedListCtrl() = default;

// Without a header, as before Create, the answer is false.
bool CEnhancedListCtrl::IsHeaderDragging() const { return GetHeader() && GetHeader()->IsDragging(); }

bool CEnhancedListCtrl::IsHeaderSizing() const { return GetHeader() && GetHeader()->IsResizing(); }

} // namespace vr
