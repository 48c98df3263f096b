#include "controls/AutoCompleteEdit.h"

#include "base/NumberFormat.h"

#include <wx/combobox.h>
#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <optional>

// wx links GTK; its headers are not needed for these calls.
extern "C" {
void* gtk_window_group_new();
void gtk_window_group_add_window(void* group, void* window);
void g_object_unref(void* object);
void gtk_widget_realize(void* widget);
}

namespace vr {

wxDEFINE_EVENT(VR_EVT_AUTOCOMPLETE, wxCommandEvent);

namespace {

constexpr int kBorder = 1;
constexpr int kTextIndent = 2;
constexpr int kParentCheckMs = 200;
// The clicked row stays in sight this long before the list goes.
constexpr int kClickHideMs = 500;

std::optional<CAutoCompleteMatches::Key> ListKey(int keyCode)
{
    using Key = CAutoCompleteMatches::Key;
    switch (keyCode) {
    case WXK_PAGEUP:
        return Key::PageUp;
    case WXK_PAGEDOWN:
        return Key::PageDown;
    case WXK_HOME:
        return Key::Home;
    case WXK_END:
        return Key::End;
    case WXK_UP:
        return Key::Up;
    case WXK_DOWN:
        return Key::Down;
    default:
        return std::nullopt;
    }
}

wxRect ParentRect(wxWindow* field)
{
    wxWindow* top = wxGetTopLevelParent(field);
    return top ? top->GetScreenRect() : wxRect();
}

} // namespace

// ---------------------------------------------------------------------------------------------

CAutoCompleteList::CAutoCompleteList(CAutoCompleteEdit* owner, wxWindow* field)
    : wxPopupWindow(field, wxBORDER_NONE), m_owner(owner), m_field(field), m_timer(this),
      m_hideTimer(this)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_scrollBar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    m_scrollBar->Hide();
    // While a modal dialog runs, wx watches scroll bars being realized: one in a window with a
    // window group of its own is moved, window and all, into the group of the window it belongs
    // to, where its window grabs all input for good. A long list shown for the first time then
    // took every key of the field and every click of the dialog, also once hidden. Realized here,
    // while the list still shares the field's group, the scroll bar is never realized again.
    gtk_widget_realize(m_scrollBar->GetHandle());
    // GTK puts the list in the group of the field's window, where a modal dialog's grab hands
    // every click to the dialog; in a group of its own the rows get their clicks.
    void* group = gtk_window_group_new();
    gtk_window_group_add_window(group, GetHandle());
    g_object_unref(group);
    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    SetFont(font);
    m_rowHeight = std::max(1, GetTextExtent(wxS("Hg")).y);

    Bind(wxEVT_PAINT, &CAutoCompleteList::OnPaint, this);
    Bind(wxEVT_SIZE, &CAutoCompleteList::OnSize, this);
    Bind(wxEVT_MOTION, &CAutoCompleteList::OnMotion, this);
    Bind(wxEVT_LEFT_DOWN, &CAutoCompleteList::OnLeftDown, this);
    Bind(wxEVT_RIGHT_DOWN, &CAutoCompleteList::OnRightDown, this);
    Bind(wxEVT_MOUSEWHEEL, &CAutoCompleteList::OnWheel, this);
    m_scrollBar->Bind(wxEVT_SCROLL_LINEUP, &CAutoCompleteList::OnScroll, this);
    m_scrollBar->Bind(wxEVT_SCROLL_LINEDOWN, &CAutoCompleteList::OnScroll, this);
    m_scrollBar->Bind(wxEVT_SCROLL_PAGEUP, &CAutoCompleteList::OnScroll, this);
    m_scrollBar->Bind(wxEVT_SCROLL_PAGEDOWN, &CAutoCompleteList::OnScroll, this);
    m_scrollBar->Bind(wxEVT_SCROLL_THUMBTRACK, &CAutoCompleteList::OnScroll, this);
    m_scrollBar->Bind(wxEVT_SCROLL_CHANGED, &CAutoCompleteList::OnScroll, this);
    Bind(wxEVT_TIMER, &CAutoCompleteList::OnTimer, this);
}

CAutoCompleteList::~CAutoCompleteList()
{
    m_timer.Stop();
    m_hideTimer.Stop();
}

int CAutoCompleteList::ShowMatches(const wxString& text)
{
    if (text.empty()) {
        HideList();
        return -1;
    }
    if (!m_model.Filter(text)) {
        HideList();
        return 1;
    }
    const wxRect field = m_field->GetScreenRect();
    const int height = m_model.GetVisibleRows() * m_rowHeight + 2 * kBorder;
    m_model.SetRowsPerPage(std::max(1, (height - 2 * kBorder) / m_rowHeight));
    SetSize(field.x, field.GetBottom() + 1, field.width, height);
    LayoutScrollBar();
    UpdateScrollBar();
    if (!IsShown()) {
        Show();
        m_parentRect = ParentRect(m_field);
        m_timer.Start(kParentCheckMs);
    }
    Refresh();
    return 1;
}

wxString CAutoCompleteList::SelectByKey(CAutoCompleteMatches::Key key)
{
    const wxString text = m_model.SelectByKey(key);
    Redraw();
    return text;
}

wxRect CAutoCompleteList::RowRect(int row) const
{
    const int width = GetClientSize().x - kBorder - ScrollBarWidth();
    const int y = kBorder + m_rowHeight * (row - m_model.GetTopRow());
    return wxRect(kBorder + kTextIndent, y, width - kBorder - kTextIndent, m_rowHeight);
}

int CAutoCompleteList::ScrollBarWidth() const
{
    return m_scrollBar->IsShown() ? m_scrollBar->GetSize().x : 0;
}

int CAutoCompleteList::HitTest(const wxPoint& point)
{
    for (int row = m_model.GetTopRow(); row < m_model.GetCount(); ++row) {
        if (RowRect(row).Contains(point)) {
            m_model.SetSelection(row);
            return row;
        }
    }
    return -1;
}

void CAutoCompleteList::HideList()
{
    m_timer.Stop();
    m_model.ResetView();
    m_wheelRest = 0;
    if (IsShown())
        Hide();
}

void CAutoCompleteList::FieldLeft()
{
    // once the focus has settled where it went
    CallAfter([this] {
        // Without a window manager the X focus follows the pointer: moving onto the list takes
        // it from the whole window, and the click that follows must still reach the list. Focus
        // that went on inside the window (Tab, a click, a combo box's own button) takes the list
        // away, wherever the pointer is.
        auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(m_field));
        const bool pointerTookFocus = top && !top->IsActive() && GetScreenRect().Contains(wxGetMousePosition());
        if (!pointerTookFocus)
            HideList();
    });
}

void CAutoCompleteList::LayoutScrollBar()
{
    const wxSize client = GetClientSize();
    const int width = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this);
    m_scrollBar->SetSize(client.x - kBorder - width, kBorder, width, client.y - 2 * kBorder);
}

void CAutoCompleteList::UpdateScrollBar()
{
    if (m_model.GetCount() == 0)
        return;
    m_model.SetRowsPerPage(std::max(1, (GetSize().y - 2 * kBorder) / m_rowHeight));
    m_model.FitTopRow();
    const int pageRows = m_model.GetRowsPerPage();
    m_scrollBar->SetScrollbar(m_model.GetTopRow(), pageRows, m_model.GetCount(), pageRows);
    m_scrollBar->Show(m_model.NeedsScrolling());
}

void CAutoCompleteList::Redraw()
{
    m_scrollBar->SetThumbPosition(m_model.GetTopRow());
    Refresh();
}

void CAutoCompleteList::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    const wxSize client = GetClientSize();
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT)));
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)));
    dc.DrawRectangle(wxPoint(0, 0), client);
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetClippingRegion(kBorder, kBorder, client.x - 2 * kBorder - ScrollBarWidth(),
                         client.y - 2 * kBorder);
    const auto& matches = m_model.GetMatches();
    for (int row = m_model.GetTopRow(); row < m_model.GetCount(); ++row) {
        const wxRect rect = RowRect(row);
        if (rect.y >= client.y)
            break;
        if (row == m_model.GetSelection()) {
            const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
            dc.SetPen(wxPen(highlight));
            dc.SetBrush(wxBrush(highlight));
            dc.DrawRectangle(kBorder, rect.y, rect.GetRight() + 1 - kBorder, rect.height);
            dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
        } else {
            dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));
        }
        const wxString shown = wxControl::Ellipsize(matches[static_cast<size_t>(row)], dc,
                                                    wxELLIPSIZE_END, rect.width);
        dc.DrawLabel(shown, rect, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    }
}

void CAutoCompleteList::OnSize(wxSizeEvent& event)
{
    event.Skip();
    LayoutScrollBar();
    UpdateScrollBar();
}

void CAutoCompleteList::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    if (HitTest(event.GetPosition()) >= 0)
        Refresh();
}

void CAutoCompleteList::OnLeftDown(wxMouseEvent& event)
{
    // Not passed on: wx would give the list the keyboard focus for the click, and FindFocus went
    // on naming the list while the user typed in the field again.
    const int row = HitTest(event.GetPosition());
    if (row < 0) {
        if (!wxRect(GetClientSize()).Contains(event.GetPosition()))
            HideList();
        return;
    }
    m_model.EnsureVisible(row);
    Redraw();
    m_owner->OnPopupNotify(CAutoCompleteEdit::kCandidateTaken);
    Update();
    m_hideTimer.StartOnce(kClickHideMs);
}

void CAutoCompleteList::OnRightDown(wxMouseEvent& event)
{
    event.Skip();
    HideList();
}

void CAutoCompleteList::OnWheel(wxMouseEvent& event)
{
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || event.GetWheelDelta() <= 0) {
        event.Skip();
        return;
    }
    // as a list scrolls: the lines of one notch of the wheel (away from the user is up)
    m_wheelRest += event.GetWheelRotation();
    const int notches = m_wheelRest / event.GetWheelDelta();
    m_wheelRest -= notches * event.GetWheelDelta();
    if (notches == 0)
        return;
    const int rows = event.IsPageScroll() ? m_model.GetRowsPerPage() : std::max(1, event.GetLinesPerAction());
    if (m_model.ScrollTo(m_model.GetTopRow() - notches * rows))
        Refresh();
    m_scrollBar->SetThumbPosition(m_model.GetTopRow());
}

void CAutoCompleteList::OnScroll(wxScrollEvent& event)
{
    event.Skip();
    const int top = m_model.GetTopRow();
    const int page = m_model.GetRowsPerPage();
    int next = top;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLL_LINEUP)
        next = top - 1;
    else if (type == wxEVT_SCROLL_LINEDOWN)
        next = top + 1;
    else if (type == wxEVT_SCROLL_PAGEUP)
        next = top - page;
    else if (type == wxEVT_SCROLL_PAGEDOWN)
        next = top + page;
    else if (type == wxEVT_SCROLL_THUMBTRACK || type == wxEVT_SCROLL_CHANGED)
        next = event.GetPosition();
    if (m_model.ScrollTo(next))
        Refresh();
    m_scrollBar->SetThumbPosition(m_model.GetTopRow());
}

void CAutoCompleteList::OnTimer(wxTimerEvent& event)
{
    if (&event.GetTimer() == &m_hideTimer) {
        HideList();
        return;
    }
    if (ParentRect(m_field) != m_parentRect)
        HideList();
}

// ---------------------------------------------------------------------------------------------

CAutoCompleteEdit::~CAutoCompleteEdit()
{
    // The list is a child of the field and goes with it; while the field lives, the list
    // must not call back into this object.
    if (m_list)
        m_list->Destroy();
}

void CAutoCompleteEdit::CreatePopup(wxWindow* field)
{
    if (m_kind != kNotAttached || !field)
        return;
    if (auto* combo = dynamic_cast<wxComboBox*>(field)) {
        m_kind = kComboBox;
        m_combo = combo;
        combo->Bind(wxEVT_COMBOBOX_DROPDOWN, &CAutoCompleteEdit::OnDropDown, this);
    } else if (auto* edit = dynamic_cast<wxTextCtrl*>(field); edit && !edit->IsMultiLine()) {
        m_kind = kEdit;
    } else {
        return;
    }
    m_field = field;
    m_list = new CAutoCompleteList(this, field);
    for (const wxString& text : m_candidates)
        m_list->AddCandidate(text);
    field->Bind(wxEVT_TEXT, &CAutoCompleteEdit::OnTextChange, this);
    field->Bind(wxEVT_CHAR_HOOK, &CAutoCompleteEdit::OnCharHook, this);
    field->Bind(wxEVT_KILL_FOCUS, &CAutoCompleteEdit::OnKillFocus, this);
    field->Bind(wxEVT_DESTROY, &CAutoCompleteEdit::OnFieldDestroyed, this);
}

void CAutoCompleteEdit::Init(int mode)
{
    m_mode = mode;
}

void CAutoCompleteEdit::AddString(const wxString& text)
{
    if (!m_known.insert(text).second)
        return;
    m_candidates.push_back(text);
    AddToPopup(text);
    if (m_combo)
        m_combo->Append(text);
}

void CAutoCompleteEdit::AddStrings(const std::vector<wxString>& texts)
{
    wxArrayString added;
    for (const wxString& text : texts) {
        if (!m_known.insert(text).second)
            continue;
        m_candidates.push_back(text);
        AddToPopup(text);
        added.push_back(text);
    }
    if (m_combo && !added.empty())
        m_combo->Append(added);
}

void CAutoCompleteEdit::AddToPopup(const wxString& text)
{
    if (m_list)
        m_list->AddCandidate(text);
}

void CAutoCompleteEdit::ClearPopup()
{
    if (m_list)
        m_list->ClearCandidates();
}

bool CAutoCompleteEdit::IsListShown() const
{
    return m_list && m_list->IsShown();
}

int CAutoCompleteEdit::GetComboCount() const
{
    return m_combo ? static_cast<int>(m_combo->GetCount()) : -1;
}

int CAutoCompleteEdit::AddComboString(const wxString& text)
{
    return m_combo ? m_combo->Append(text) : -1;
}

void CAutoCompleteEdit::ResetContent()
{
    if (m_combo)
        m_combo->Clear();
}

int CAutoCompleteEdit::GetCurSel() const
{
    return m_combo ? m_combo->GetSelection() : -1;
}

void CAutoCompleteEdit::GetLBText(int index, wxString& text) const
{
    if (m_combo && index >= 0 && index < static_cast<int>(m_combo->GetCount()))
        text = m_combo->GetString(static_cast<unsigned>(index));
}

int CAutoCompleteEdit::SelectString(int start, const wxString& text)
{
    if (!m_combo)
        return -1;
    m_text = text;
    // The first entry after `start` (-1: from the first) that begins with the text,
    // case-blind, wrapping round.
    const int count = static_cast<int>(m_combo->GetCount());
    int found = wxNOT_FOUND;
    const wxString key = FoldCaseText(text);
    for (int i = 0; i < count && found == wxNOT_FOUND; ++i) {
        const int index = (std::max(start, -1) + 1 + i) % count;
        if (FoldCaseText(m_combo->GetString(static_cast<unsigned>(index))).StartsWith(key))
            found = index;
    }
    if (found != wxNOT_FOUND)
        m_combo->SetSelection(found);
    m_combo->ChangeValue(m_text);
    return found;
}

bool CAutoCompleteEdit::FieldHasFocus() const
{
    // a combo box's focus is in its entry; the list is a window of its own
    for (wxWindow* focus = wxWindow::FindFocus(); focus && !focus->IsTopLevel(); focus = focus->GetParent())
        if (focus == m_field)
            return true;
    return false;
}

wxTextEntry* CAutoCompleteEdit::Entry() const
{
    if (m_combo)
        return m_combo;
    return dynamic_cast<wxTextCtrl*>(m_field);
}

bool CAutoCompleteEdit::OnKey(int keyCode, bool fromList)
{
    if (keyCode == WXK_ESCAPE) {
        if (m_list)
            m_list->HideList();
        return true;
    }
    if (keyCode == WXK_RETURN || keyCode == WXK_NUMPAD_ENTER) {
        // Enter confirms a row taken from the list, as in a drop-down list, and goes no further;
        // after a typed word it goes on to the dialog, so its default button answers at once.
        const bool confirmsRow = m_taken && IsListShown();
        if (m_list)
            m_list->HideList();
        return confirmsRow;
    }
    const auto key = ListKey(keyCode);
    if (!key || !IsListShown())
        return false;
    m_busy = true;
    m_text = fromList ? m_list->GetSelectedText() : m_list->SelectByKey(*key);
    wxTextEntry* entry = Entry();
    entry->SetValue(m_text);
    entry->SetInsertionPointEnd();
    if (auto* edit = dynamic_cast<wxTextCtrl*>(m_field))
        edit->MarkDirty();
    m_taken = true;
    Notify(kCandidateTaken);
    m_busy = false;
    return true;
}

void CAutoCompleteEdit::OnPopupNotify(int code)
{
    if (code == kCandidateTaken)
        OnKey(WXK_DOWN, true);
}

void CAutoCompleteEdit::Notify(int code)
{
    wxWindow* parent = m_field ? m_field->GetParent() : nullptr;
    if (!parent)
        return;
    wxCommandEvent event(VR_EVT_AUTOCOMPLETE, m_field->GetId());
    event.SetInt(code);
    event.SetEventObject(m_field);
    parent->GetEventHandler()->ProcessEvent(event);
}

void CAutoCompleteEdit::OnTextChange(wxCommandEvent& event)
{
    event.Skip();
    if (m_kind == kNotAttached)
        return;
    m_text = Entry()->GetValue();
    if (!m_busy) {
        m_taken = false;
        // Only what the user types in the field shows the list: a line chosen in a combo box's
        // own drop-down changes the text while the drop-down has the focus, and a list shown then
        // stayed behind, open over the next fields, since the field had no focus left to lose.
        if (FieldHasFocus())
            m_list->ShowMatches(m_text);
        else
            m_list->HideList();
    }
    Notify(kTextChanged);
}

void CAutoCompleteEdit::OnCharHook(wxKeyEvent& event)
{
    // Reaches the field before the dialog sees Enter or Esc; only a shown list takes keys, and
    // never with Ctrl or Alt (Ctrl+PageDown turns the editor's tab).
    if (IsListShown() && !event.HasAnyModifiers() && OnKey(event.GetKeyCode(), false))
        return;
    event.Skip();
}

void CAutoCompleteEdit::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    if (IsListShown())
        m_list->FieldLeft();
}

void CAutoCompleteEdit::OnDropDown(wxCommandEvent& event)
{
    // Never over the combo box's own list.
    event.Skip();
    if (m_list)
        m_list->HideList();
}

void CAutoCompleteEdit::OnFieldDestroyed(wxWindowDestroyEvent& event)
{
    event.Skip();
    if (event.GetEventObject() != m_field)
        return;
    m_list = nullptr;
    m_field = nullptr;
    m_combo = nullptr;
    m_kind = kNotAttached;
}

} // namespace vr
