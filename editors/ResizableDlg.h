#pragma once
// The base of the dialogs the user may resize: a minimum size while dragging, a size grip in the
// bottom-right corner, the size kept in a settings section of the subclass's, opened centred
// over the parent, the banner along the top and the image OK and Cancel buttons, F1 for help.
#include "controls/WindowPlacement.h"

#include <wx/dialog.h>

namespace vr {

class CImageButton;
class CSideBanner;

class CResizableDlg : public wxDialog
{
public:
    static constexpr int kMinSize = 300;
    static constexpr int kDefaultSize = 305;

    CResizableDlg(wxWindow* parent, const wxString& caption);
    // Stores the size in the subclass's section, once InitResizable ran.
    ~CResizableDlg() override;
    // Each showing opens centred over the parent as it is then, wide enough for the banner's
    // texts (within the screen).
    bool Show(bool show = true) override;

    // The settings section that keeps the size ("cx", "cy").
    virtual wxString GetSection() const = 0;
    virtual int GetMinWidth() const { return kMinSize; }
    virtual int GetMinHeight() const { return kMinSize; }
    virtual int GetDefaultWidth() const { return kDefaultSize; }
    virtual int GetDefaultHeight() const { return kDefaultSize; }

    CImageButton* GetOkButton() const { return m_ok; }
    CImageButton* GetCancelButton() const { return m_cancel; }
    CSideBanner* GetBanner() const { return m_banner; }
    // Where the grip was painted last, in client coordinates.
    const wxRect& GetGripRect() const { return m_grip; }

    // Where a dialog of `size` opens over the parent's rectangle: centred, halves truncated.
    static wxPoint CentredOver(const wxRect& parent, const wxSize& size);
    // The smallest size dragging allows: the minimum, lowered to a stored size below it, since
    // the window could not be shown smaller than its minimum.
    static wxSize TrackingMinimum(const wxSize& minimum, const wxSize& size);

protected:
    // Once the subclass has made its controls: the banner, the stored size (used as stored),
    // centred over the parent, F1 opening `helpTopic`.
    void InitResizable(const wxString& helpTopic);
    // Places the subclass's controls in a client area of `client`; the base keeps the banner
    // along the top and the buttons at the bottom-right.
    virtual void LayoutControls(const wxSize& client);
    // The grip's square at the bottom-right corner of a client area of `client`.
    wxRect GripRect(const wxSize& client) const;
    // The size of the OK and Cancel buttons: their texts and pictures, and no smaller than the
    // buttons of the other dialogs.
    wxSize ButtonSize() const;
    // Where each showing opens a dialog of `size`: centred over the parent.
    virtual wxPoint OpeningPosition(const wxSize& size) const { return CentredOver(ParentRect(), size); }
    // The place to keep when the dialog closes (where the user left it once it was on screen).
    wxRect PlaceToStore() const { return m_placement.PlaceToStore(); }

private:
    // The parent's rectangle on screen, the display's work area without one.
    wxRect ParentRect() const;
    void OnSize(wxSizeEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnGripDown(wxMouseEvent& event);
    void OnGripMotion(wxMouseEvent& event);
    void OnGripUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    CImageButton* m_ok = nullptr;
    CImageButton* m_cancel = nullptr;
    CSideBanner* m_banner = nullptr;
    wxRect m_grip;
    // the section, kept for the destructor, where the subclass can no longer be asked
    wxString m_section;
    // while the grip is dragged: the pointer's offset from the window's bottom-right corner
    bool m_gripDragging = false;
    wxPoint m_gripOffset;
    CWindowPlacement m_placement;
};

} // namespace vr
