/*
 * Paints a push button by hand and turns mouse and space bar input into wxEVT_BUTTON, then builds
 * OK and Cancel buttons from it that answer Enter and Esc. The event handlers change m_hover,
 * m_pressed, m_pointerInside and m_spaceDown and request a repaint; Draw derives the look from
 * these flags. A mouse press sets m_pressed and captures the mouse, and the release undoes both
 * before Click sends the event. NewOkButton hooks the dialog's keys, and OnDialogKey decides
 * whether the focused control keeps the key or a button is clicked.
 */
#include "controls/ImageButton.h"

#include "base/LangString.h"

#include <wx/artprov.h>
#include <wx/combo.h>
#include <wx/dcbuffer.h>
#include <wx/dialog.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include <algorithm>

namespace vr {

namespace {

// The icon sizes are kept in single bytes, so 300 is stored as 255 instead of wrapping to 44.
uint8_t ByteSize(int pixels) { return static_cast<uint8_t>(std::clamp(pixels, 0, 255)); }

// A dotted one-pixel frame of every other pixel, placed exactly (the theme's focus frame keeps
// its own padding and thickness).
void DrawFocusRectangle(wxDC& dc, const wxRect& rect)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT)));
    for (int x = rect.GetLeft(); x <= rect.GetRight(); x += 2) {
        dc.DrawRectangle(x, rect.GetTop(), 1, 1);
        dc.DrawRectangle(x, rect.GetBottom(), 1, 1);
    }
    for (int y = rect.GetTop(); y <= rect.GetBottom(); y += 2) {
        dc.DrawRectangle(rect.GetLeft(), y, 1, 1);
        dc.DrawRectangle(rect.GetRight(), y, 1, 1);
    }
}

} // namespace

CImageButton::CImageButton(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                           const wxSize& size)
{
    Create(parent, id, caption, pos, size);
}

bool CImageButton::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                          const wxSize& size)
{
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    if (!wxControl::Create(parent, id, pos, size, wxBORDER_NONE | wxTAB_TRAVERSAL))
        return false;
    SetLabel(caption);
    Bind(wxEVT_PAINT, &CImageButton::OnPaint, this);
    Bind(wxEVT_LEFT_DOWN, &CImageButton::OnLeftDown, this);
    // The second press of a fast double click arrives as a double click only.
    Bind(wxEVT_LEFT_DCLICK, &CImageButton::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CImageButton::OnLeftUp, this);
    Bind(wxEVT_MOTION, &CImageButton::OnMotion, this);
    Bind(wxEVT_ENTER_WINDOW, &CImageButton::OnEnter, this);
    Bind(wxEVT_LEAVE_WINDOW, &CImageButton::OnLeave, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CImageButton::OnCaptureLost, this);
    Bind(wxEVT_SET_FOCUS, &CImageButton::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &CImageButton::OnKillFocus, this);
    Bind(wxEVT_KEY_DOWN, &CImageButton::OnKeyDown, this);
    Bind(wxEVT_KEY_UP, &CImageButton::OnKeyUp, this);
    // The best size is measured from the label, which is why the caption is set earlier; a size
    // given in either direction skips this.
    if (size == wxDefaultSize)
        SetInitialSize(size);
    return true;
}

void CImageButton::SetIcon(const wxBitmap& hover, const wxBitmap& rest, bool redraw)
{
    m_hoverIcon = hover;
    m_restIcon = rest.IsOk() ? rest : hover;
    // Both icons are placed by the hover icon's size, so a rest icon of another size would sit off
    // centre.
    m_iconWidth = hover.IsOk() ? ByteSize(hover.GetWidth()) : 0;
    m_iconHeight = hover.IsOk() ? ByteSize(hover.GetHeight()) : 0;
    if (redraw)
        Redraw(true);
}

void CImageButton::ClearIcon(bool redraw)
{
    m_hoverIcon = m_restIcon = wxNullBitmap;
    m_iconWidth = m_iconHeight = 0;
    if (redraw)
        Redraw(true);
}

void CImageButton::SetTooltipText(const wxString* text, bool activate)
{
    if (!text)
        return;
    m_tipText = *text;
    if (activate)
        SetToolTip(m_tipText);
    else
        UnsetToolTip();
}

void CImageButton::EnableWindow(bool enable)
{
    m_disabledLook = !enable;
    Enable(enable);
    // Enable repaints when the window state changes, but the look can change alone: after
    // EnableWindow(false) and Enable(true), EnableWindow(true) finds the window enabled already
    // and still has to remove the grey.
    Refresh();
}

bool CImageButton::Enable(bool enable)
{
    const bool changed = wxControl::Enable(enable);
    if (changed)
        Refresh();
    return changed;
}

wxPoint CImageButton::IconPosition(const wxSize& size, bool withCaption, bool pressed) const
{
    // A 16 by 16 icon in an 80 by 26 button goes to (3, 5) with a caption and to (32, 5) without
    // one.
    wxPoint at(withCaption ? 3 : (size.x - m_iconWidth) / 2, (size.y - m_iconHeight) / 2);
    if (pressed)
        at += wxPoint(1, 1);
    return at;
}

wxSize CImageButton::DoGetBestSize() const
{
    const wxString text = wxControl::RemoveMnemonics(GetLabel());
    wxSize size = text.empty() ? wxSize(0, 0) : GetTextExtent(text);
    if (m_hoverIcon.IsOk()) {
        size.x += m_iconWidth + (text.empty() ? 0 : 3);
        size.y = std::max(size.y, int(m_iconHeight));
    }
    // A 40 by 13 caption with a 16 by 16 icon gives 40 + 16 + 3 = 59 by 16, and 75 by 26 with the
    // margins.
    return size + wxSize(16, 10);
}

void CImageButton::Draw(wxDC& dc)
{
    const wxSize size = GetClientSize();
    const wxRect item(size);
    // Dragging the held mouse off the button shows it raised again, while the space bar keeps it
    // sunken wherever the pointer is.
    const bool pressed = m_pressed && (m_pointerInside || m_spaceDown);
    const bool disabled = !IsEnabled() || m_disabledLook;

    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE)));
    dc.DrawRectangle(item);
    if (m_drawBorder) {
        // Light along the left and top, dark along the bottom and right; swapped while pressed.
        const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
        const wxColour dark = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
        dc.SetBrush(wxBrush(pressed ? dark : light));
        dc.DrawRectangle(0, 0, 1, size.y);
        dc.DrawRectangle(0, 0, size.x, 1);
        dc.SetBrush(wxBrush(pressed ? light : dark));
        dc.DrawRectangle(0, size.y - 1, size.x, 1);
        dc.DrawRectangle(size.x - 1, 0, 1, size.y);
    }

    const wxString label = GetLabel();
    wxRect textArea = item;
    if (m_hoverIcon.IsOk()) {
        const wxPoint at = IconPosition(size, !label.empty(), pressed);
        if (!label.empty()) {
            // The caption is centred in what the icon leaves: in an 80 pixel button with a 16
            // pixel icon that is 61 pixels from x 19, so a 40 pixel caption starts at 29.
            textArea.x += m_iconWidth + 3;
            textArea.width -= m_iconWidth + 3;
        }
        const wxBitmap& icon = m_hover || pressed ? m_hoverIcon : m_restIcon;
        // Greyed, not faded: a faded colour icon still reads as enabled.
        dc.DrawBitmap(disabled ? wxBitmap(icon.ConvertToImage().ConvertToGreyscale().ConvertToDisabled()) : icon, at, true);
    }

    if (!label.empty()) {
        if (pressed)
            textArea.Offset(1, 1);
        wxString shown;
        // The index refers to the text without its ampersands, which is the one measured and
        // drawn; without a mnemonic it is -1 and nothing is underlined.
        const int accel = wxControl::FindAccelIndex(label, &shown);
        dc.SetFont(GetFont());
        dc.SetTextForeground(wxSystemSettings::GetColour(disabled ? wxSYS_COLOUR_GRAYTEXT : wxSYS_COLOUR_BTNTEXT));
        dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
        const wxSize extent = dc.GetTextExtent(shown);
        const wxRect textRect(textArea.x + (textArea.width - extent.x) / 2,
                              textArea.y + (textArea.height - extent.y) / 2, extent.x, extent.y);
        dc.DrawLabel(shown, textRect, wxALIGN_LEFT | wxALIGN_TOP, accel);
    }

    if (HasFocus())
        DrawFocusRectangle(dc, wxRect(item).Deflate(3));
}

void CImageButton::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    Draw(dc);
}

void CImageButton::Redraw(bool now)
{
    Refresh();
    if (now)
        Update();
}

void CImageButton::SetHover(bool hover)
{
    if (m_hover != hover) {
        m_hover = hover;
        Refresh();
    }
}

void CImageButton::SetPressed(bool pressed)
{
    if (m_pressed != pressed) {
        m_pressed = pressed;
        Refresh();
    }
}

void CImageButton::Click()
{
    // The handlers run before ProcessWindowEvent returns and may open a dialog or destroy the
    // button, so the callers here settle their state first and touch no member afterwards. Whether
    // the button is enabled is not tested here.
    wxCommandEvent click(wxEVT_BUTTON, GetId());
    click.SetEventObject(this);
    ProcessWindowEvent(click);
}

void CImageButton::OnLeftDown(wxMouseEvent& event)
{
    if (!IsEnabled() || m_pressed)
        return;
    if (AcceptsFocus())
        SetFocus();
    m_pointerInside = GetClientRect().Contains(event.GetPosition());
    m_hover = true;
    // With the capture the release arrives here even when the pointer has left the button.
    if (!HasCapture())
        CaptureMouse();
    SetPressed(true);
}

void CImageButton::OnLeftUp(wxMouseEvent& event)
{
    // A release without a press of ours, such as a drag that began elsewhere and ended here, is no
    // click.
    if (!m_pressed)
        return;
    const bool inside = GetClientRect().Contains(event.GetPosition());
    if (HasCapture())
        ReleaseMouse();
    SetPressed(false);
    m_pointerInside = inside;
    SetHover(inside);
    if (inside)
        Click();
}

void CImageButton::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    const bool inside = GetClientRect().Contains(event.GetPosition());
    if (!m_pressed) {
        // Over the button, hover follows the pointer; a button held down elsewhere does not light it.
        if (inside && !m_hover && !event.LeftIsDown())
            SetHover(true);
        else if (!inside)
            SetHover(false);
        m_pointerInside = inside;
        return;
    }
    // Held: the capture stays until the release; leaving clears the hover for good.
    if (inside != m_pointerInside) {
        // Draw sinks the face by this flag. On a press, drag out, drag back and release, the face
        // rises, sinks again and the release clicks, though the hover stays off on the way.
        m_pointerInside = inside;
        Refresh();
    }
    if (!inside)
        SetHover(false);
}

void CImageButton::OnEnter(wxMouseEvent& event)
{
    event.Skip();
    m_pointerInside = true;
    if (!event.LeftIsDown() || m_hover)
        SetHover(true);
    else if (m_pressed)
        Refresh();
}

void CImageButton::OnLeave(wxMouseEvent& event)
{
    event.Skip();
    m_pointerInside = false;
    SetHover(false);
    if (m_pressed)
        Refresh();
}

void CImageButton::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The capture is already gone, so there is nothing to release, and the press ends without a
    // click. wx asserts when a window that captured the mouse leaves this event unhandled.
    m_pressed = false;
    Refresh();
}

void CImageButton::OnFocus(wxFocusEvent& event)
{
    event.Skip();
    Refresh();
}

void CImageButton::OnKillFocus(wxFocusEvent& event)
{
    event.Skip();
    m_hover = false;
    m_spaceDown = false;
    Refresh();
}

void CImageButton::OnKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_SPACE || !IsEnabled()) {
        event.Skip();
        return;
    }
    // A held key repeats its key-down events; only the first one presses.
    if (!m_spaceDown) {
        m_spaceDown = true;
        SetPressed(true);
    }
}

void CImageButton::OnKeyUp(wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_SPACE || !m_spaceDown) {
        event.Skip();
        return;
    }
    m_spaceDown = false;
    SetPressed(false);
    Click();
}

namespace {

CImageButton* NewDialogButton(wxWindow* parent, wxWindowID id, unsigned text, const wxArtID& picture)
{
    auto* button = new CImageButton(parent, id, CLangString(text).GetText());
    button->SetIcon(wxArtProvider::GetBitmap(picture, wxART_BUTTON, wxSize(16, 16)), wxNullBitmap, false);
    return button;
}

// The focused window, or a control it is part of, is a drop-down list that is open: its keys
// choose or close the list. The list may have the focus in its own pop-up window, whose parent
// is the control.
bool InOpenList(wxWindow* focus, const wxDialog& dialog)
{
    // The nearest combo control decides, and any state but Hidden counts as open, the opening
    // animation included. With no focus the loop does not run.
    for (wxWindow* w = focus; w && w != &dialog; w = w->GetParent())
        if (auto* combo = dynamic_cast<wxComboCtrl*>(w))
            return !combo->IsPopupWindowState(wxComboCtrl::Hidden);
    return false;
}

// A null focus fails each test below, since dynamic_cast of null gives null, so Enter then goes to
// the dialog's button.
bool TakesEnter(wxWindow* focus, const wxDialog& dialog)
{
    if (InOpenList(focus, dialog))
        return true;
    if (auto* text = dynamic_cast<wxTextCtrl*>(focus); text && text->IsMultiLine())
        return true;
    if (auto* rich = dynamic_cast<wxRichTextCtrl*>(focus); rich && rich->IsMultiLine())
        return true;
    // a field that asked for Enter handles it (the barcode field ends a scan with it)
    for (wxWindow* w = focus; w && !w->IsTopLevel(); w = w->GetParent())
        if (dynamic_cast<wxTextEntry*>(w) && w->HasFlag(wxTE_PROCESS_ENTER))
            return true;
    return false;
}

void OnDialogKey(wxDialog& dialog, wxKeyEvent& event)
{
    // wxEVT_CHAR_HOOK reaches the dialog before the focused control sees the key, so Skip hands
    // the key on and returning without it uses the key up.
    const int key = event.GetKeyCode();
    const bool enter = key == WXK_RETURN || key == WXK_NUMPAD_ENTER;
    wxWindow* focus = wxWindow::FindFocus();
    if ((!enter && key != WXK_ESCAPE) || event.HasAnyModifiers() ||
        (enter ? TakesEnter(focus, dialog) : InOpenList(focus, dialog))) {
        event.Skip();
        return;
    }
    // Enter with the focus on an enabled Cancel therefore cancels, although OK is the affirmative
    // button.
    if (auto* focused = dynamic_cast<CImageButton*>(focus); enter && focused && focused->IsEnabled()) {
        focused->Click();
        return;
    }
    auto* button = dynamic_cast<CImageButton*>(dialog.FindWindow(enter ? dialog.GetAffirmativeId() : dialog.GetEscapeId()));
    if (!button) {
        // no button of ours: wx's own handling
        event.Skip();
        return;
    }
    // a greyed default button leaves the key unused
    if (button->IsEnabled())
        button->Click();
}

} // namespace

CImageButton* NewOkButton(wxWindow* parent)
{
    // The handler is stored in the dialog itself, so the captured pointer is valid whenever it
    // runs.
    if (auto* dialog = wxDynamicCast(wxGetTopLevelParent(parent), wxDialog))
        dialog->Bind(wxEVT_CHAR_HOOK, [dialog](wxKeyEvent& event) { OnDialogKey(*dialog, event); });
    return NewDialogButton(parent, wxID_OK, 12070, wxART_TICK_MARK);
}

CImageButton* NewCancelButton(wxWindow* parent)
{
    return NewDialogButton(parent, wxID_CANCEL, 12071, wxART_CROSS_MARK);
}

wxSizer* NewOkCancelRow(wxWindow* parent, const wxSize& minSize, CImageButton** ok, CImageButton** cancel)
{
    *ok = NewOkButton(parent);
    *cancel = NewCancelButton(parent);
    (*ok)->SetMinSize(minSize);
    (*cancel)->SetMinSize(minSize);
    // The buttons belong to the parent window, while the row belongs to nobody until the caller
    // puts it in a sizer or window.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer();
    row->Add(*ok, 0, wxRIGHT, 6);
    row->Add(*cancel);
    return row;
}

} // namespace vr
