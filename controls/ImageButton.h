#pragma once
// The flat push button of the dialogs, pages and bars: a plain face, an optional thin 3-D
// border, an icon that changes while the pointer is over the button, a centred caption (an
// ampersand underlines the next letter) and a focus rectangle. Hovering changes only the
// icon. A fast second click is a second click, never a double click.
#include <wx/bitmap.h>
#include <wx/control.h>

#include <cstdint>

class wxSizer;

namespace vr {

class CImageButton : public wxControl
{
public:
    CImageButton() = default;
    CImageButton(wxWindow* parent, wxWindowID id, const wxString& caption = wxString(),
                 const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& caption = wxString(),
                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    // The hover icon is drawn while the pointer is over the button or it is pressed, the rest
    // icon otherwise; an invalid rest icon makes both the same. The button keeps copies.
    void SetIcon(const wxBitmap& hover, const wxBitmap& rest = wxNullBitmap, bool redraw = true);
    void ClearIcon(bool redraw = true);
    // No repaint: callers set it before the button is shown.
    void SetDrawBorder(bool draw) { m_drawBorder = draw; }
    // Null does nothing; an inactive tip keeps its text for a later activation.
    void SetTooltipText(const wxString* text, bool activate = true);
    // Draws the button disabled from now on until enabled through here again, whatever a
    // plain Enable does to the window afterwards.
    virtual void EnableWindow(bool enable);
    bool Enable(bool enable = true) override;

    bool IsHover() const { return m_hover; }
    bool IsPressed() const { return m_pressed; }
    bool HasDisabledLook() const { return m_disabledLook; }
    int GetIconWidth() const { return m_iconWidth; }
    int GetIconHeight() const { return m_iconHeight; }
    // Where the icon goes in a button of `size` (it moves one pixel right and down while pressed).
    wxPoint IconPosition(const wxSize& size, bool withCaption, bool pressed) const;

    // Paints the face as the screen shows it.
    void Draw(wxDC& dc);
    // Sends the button's click, as a press does.
    void Click();

protected:
    wxSize DoGetBestSize() const override;
    bool AcceptsFocus() const override { return true; }

private:
    void OnPaint(wxPaintEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnEnter(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void OnFocus(wxFocusEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void SetHover(bool hover);
    void SetPressed(bool pressed);
    void Redraw(bool now);

    bool m_drawBorder = true;
    bool m_hover = false;
    wxString m_tipText;
    wxBitmap m_hoverIcon;
    wxBitmap m_restIcon;
    uint8_t m_iconWidth = 0;
    uint8_t m_iconHeight = 0;
    bool m_disabledLook = false;
    // Held by the left button or the space bar; the pointer may be elsewhere.
    bool m_pressed = false;
    bool m_pointerInside = false;
    bool m_spaceDown = false;
};

// The OK and Cancel buttons every dialog frame has: ids wxID_OK and wxID_CANCEL, the interface
// texts and the tick and cross pictures. The dialog the OK button is made in gets Enter and Esc,
// which wx gives only to a real wxButton: Enter presses the focused image button, or else the
// enabled button of the dialog's affirmative id, unless the focused field takes Enter itself (a
// multi-line text, a field made with wxTE_PROCESS_ENTER, a drop-down list that is open); Esc
// presses the button of the escape id unless a drop-down list is open.
CImageButton* NewOkButton(wxWindow* parent);
CImageButton* NewCancelButton(wxWindow* parent);
// Both, at least `minSize` each, in a row that pushes them to the right end (OK first).
wxSizer* NewOkCancelRow(wxWindow* parent, const wxSize& minSize, CImageButton** ok, CImageButton** cancel);

} // namespace vr
