#pragma once
// One item picture scaled into the control over the dialog gradient, or a centred message when
// there is none or it does not decode. The control keeps its own copy of the picture, so a later
// change of the item shows only after the next SetImage. Its context menu runs save, copy and
// EXIF itself and hands every other command to its owner.
//
// Two owners: the lower pane sets a focus window (pane use: the pane's menus, the focus moves on,
// a double click asks the main window to edit); the item editor's Images page does not.
#include "controls/ChartWnd.h"
#include "document/ProgramCommands.h"
#include "imaging/ItemPicture.h"
#include "listing/CurrentNodeKind.h"

#include <wx/weakref.h>

namespace vr {

// Controls cannot reach the application, the document or the command ids of the main window:
// the window layer installs a host that answers for them.
class IImagePreviewHost
{
public:
    virtual ~IImagePreviewHost() = default;
    // The node kind selected in the collection tree.
    virtual NodeKind GetSelectedNodeKind() const = 0;
    // Null while there is no main window.
    virtual wxWindow* GetMainWindow() const = 0;
    // Shows the first pop-up of the menu resource, translated, in `owner` at the screen point and
    // waits for the choice: the program command id chosen, 0 when none or there is no such menu.
    virtual int TrackMenu(unsigned resourceId, wxWindow* owner, const wxPoint& screenPoint) = 0;
    // Queues the program command to the window as if its menu had sent it.
    virtual void PostCommand(wxWindow* owner, int command) = 0;
};

// The installed host, or null (no menu then, and a double click asks for nothing).
IImagePreviewHost* GetImagePreviewHost();
// The caller keeps the host alive; null removes it.
void SetImagePreviewHost(IImagePreviewHost* host);

// The EXIF report of the picture in a message box, or why there is none.
void ShowExifReport(const CItemImage& image);

class CImagePreview : public CChartWnd
{
public:
    // The commands the control runs itself, and the one a double click asks for.
    static constexpr int kEditCommand = command::kEdit;
    static constexpr int kSaveCommand = command::kSaveImageAs;
    static constexpr int kCopyCommand = command::kCopyToClipboard;
    static constexpr int kExifCommand = command::kViewExif;

    CImagePreview();
    CImagePreview(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize);

    // A copy of the picture is shown from now on.
    void SetImage(const CItemImage& image);
    void ClearImage();
    // A picture is set and it decodes.
    bool HasImage();
    // The picture shown (meaningful while one is set), and its decoded side.
    const CItemImage& GetImage() const { return m_picture.GetImage(); }
    const CItemPicture& GetPicture() const { return m_picture; }

    // Without a picture these do nothing; the picture reports its own failures.
    void SaveImage();
    void CopyImage();
    void ShowExif();
    // A quarter turn of the shown picture; false, without a redraw, when none decodes.
    bool RotateLeft();
    bool RotateRight();

    // The texts again from the interface language (after a language change).
    void ReloadTexts();

    // The owner's window that takes the focus; its presence marks pane use. The control does not
    // keep a destroyed window.
    void SetFocusWindow(wxWindow* window) { m_focusWindow = window; }
    wxWindow* GetFocusWindow() const { return m_focusWindow.get(); }

    // Runs save, copy or EXIF; false for any other command.
    bool RunCommand(int command);

    // The message shown when no picture is drawn: the pane's or the editor's hint, or for a
    // picture that does not decode the failure, a blank line and the picture's path.
    wxString GetMessageText() const;

    void Draw(wxDC& dc, const wxSize& size) const override;

private:
    void Init();
    bool Rotated(bool ok);
    void OnRightDown(wxMouseEvent& event);
    void OnSetFocus(wxFocusEvent& event);
    void OnLeftDoubleClick(wxMouseEvent& event);

    mutable CItemPicture m_picture; // decoded on first paint
    bool m_hasImage = false;
    wxWeakRef<wxWindow> m_focusWindow;
    wxString m_paneText;
    wxString m_editorText;
};

} // namespace vr
