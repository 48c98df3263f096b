#include "controls/ImagePreview.h"

#include "document/MenuModel.h"
#include "controls/ControlTexts.h"
#include "controls/Gradient.h"

#include <wx/dc.h>
#include <wx/utils.h>

namespace vr {

namespace {

constexpr unsigned kPaneTextId = 12303;
constexpr unsigned kEditorTextId = 12304;
constexpr unsigned kUnreadableTextId = 12305;

IImagePreviewHost* g_previewHost = nullptr;

// Draws pictures onto a device context.
class CDcPictureCanvas : public IPictureCanvas
{
public:
    explicit CDcPictureCanvas(wxDC& dc) : m_dc(dc) {}

    bool DrawImage(const wxImage& image, int x, int y, int width, int height, bool smooth) override
    {
        if (!image.IsOk() || width <= 0 || height <= 0)
            return false;
        if (image.GetWidth() == width && image.GetHeight() == height) {
            m_dc.DrawBitmap(wxBitmap(image), x, y, true);
            return true;
        }
        const wxImage scaled =
            image.Scale(width, height, smooth ? wxIMAGE_QUALITY_HIGH : wxIMAGE_QUALITY_NORMAL);
        m_dc.DrawBitmap(wxBitmap(scaled), x, y, true);
        return true;
    }

private:
    wxDC& m_dc;
};

} // namespace

IImagePreviewHost* GetImagePreviewHost() { return g_previewHost; }
void SetImagePreviewHost(IImagePreviewHost* host) { g_previewHost = host; }

CImagePreview::CImagePreview()
{
    Init();
}

CImagePreview::CImagePreview(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
    Init();
    Create(parent, id, pos, size);
}

void CImagePreview::Init()
{
    m_paneText = WholeLangText(kPaneTextId);
    m_editorText = WholeLangText(kEditorTextId);
    Bind(wxEVT_RIGHT_DOWN, &CImagePreview::OnRightDown, this);
    Bind(wxEVT_SET_FOCUS, &CImagePreview::OnSetFocus, this);
    Bind(wxEVT_LEFT_DCLICK, &CImagePreview::OnLeftDoubleClick, this);
}

void CImagePreview::SetImage(const CItemImage& image)
{
    m_picture.SetImage(image);
    m_hasImage = true;
    RedrawNow();
}

void CImagePreview::ClearImage()
{
    const bool hadImage = m_hasImage;
    m_hasImage = false;
    // the copy goes too: nothing of a removed item stays behind the control
    m_picture = CItemPicture();
    // A preview without a picture already shows its message: opening a collection clears the
    // pane several times, and an immediate paint for each would be paid for nothing; the next
    // paint of the loop is soon enough.
    if (hadImage)
        RedrawNow();
    else
        Refresh(false);
}

bool CImagePreview::HasImage() { return m_hasImage && m_picture.EnsureLoaded(); }

void CImagePreview::SaveImage()
{
    if (m_hasImage)
        GetImage().SaveAs(GetImage().GetTitle());
}

void CImagePreview::CopyImage()
{
    // the clipboard takes the decoded picture, which the control may not have needed yet
    if (m_hasImage && m_picture.EnsureLoaded())
        m_picture.CopyToClipboard();
}

void CImagePreview::ShowExif()
{
    if (m_hasImage)
        vr::ShowExif(GetImage());
}

bool CImagePreview::Rotated(bool ok)
{
    if (ok)
        RedrawNow();
    return ok;
}

// a picture that was cleared is still held until the next SetImage: never turn that one
bool CImagePreview::RotateLeft() { return Rotated(m_hasImage && m_picture.RotateLeft()); }
bool CImagePreview::RotateRight() { return Rotated(m_hasImage && m_picture.RotateRight()); }

void CImagePreview::ReloadTexts()
{
    m_paneText = WholeLangText(kPaneTextId);
    m_editorText = WholeLangText(kEditorTextId);
    if (!m_hasImage)
        RedrawNow();
}

bool CImagePreview::RunCommand(int command)
{
    switch (command) {
    case kSaveCommand: SaveImage(); return true;
    case kCopyCommand: CopyImage(); return true;
    case kExifCommand: ShowExif(); return true;
    default: return false;
    }
}

wxString CImagePreview::GetMessageText() const
{
    if (m_hasImage)
        return WholeLangText(kUnreadableTextId) + wxS("\n\n") + GetImage().GetUrl();
    return m_focusWindow ? m_paneText : m_editorText;
}

void CImagePreview::Draw(wxDC& dc, const wxSize& size) const
{
    DrawGradientBackground(dc, size.x, size.y);
    if (m_hasImage) {
        CDcPictureCanvas canvas(dc);
        if (m_picture.DrawFitted(canvas, size.x, size.y))
            return;
    }
    // the message's first line sits a little above the middle, each line centred
    const int top = size.y / 2 - 20;
    dc.SetFont(GetFont());
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxBLACK);
    dc.DrawLabel(GetMessageText(), wxRect(0, top, size.x, size.y - top), wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP);
}

void CImagePreview::OnRightDown(wxMouseEvent& event)
{
    event.Skip();
    IImagePreviewHost* host = GetImagePreviewHost();
    if (!host)
        return;
    unsigned resource = menu::kImagesPageMenu;
    wxWindow* owner = GetParent();
    if (m_focusWindow) {
        resource = host->GetSelectedNodeKind() == kNodeGallery ? menu::kGalleryImageMenu : menu::kPaneImageMenu;
        owner = host->GetMainWindow();
    }
    if (!owner)
        return;
    const int command = host->TrackMenu(resource, owner, ChartMenuPoint(wxGetMousePosition()));
    if (command != 0 && !RunCommand(command))
        host->PostCommand(owner, command);
}

void CImagePreview::OnSetFocus(wxFocusEvent& event)
{
    event.Skip();
    if (!m_focusWindow)
        return;
    // moved on once the focus change under way has finished
    CallAfter([this] {
        // a disabled window would take the keyboard away from the main window's keys
        if (m_focusWindow && m_focusWindow->IsEnabled())
            m_focusWindow->SetFocus();
    });
}

void CImagePreview::OnLeftDoubleClick(wxMouseEvent& event)
{
    event.Skip();
    IImagePreviewHost* host = GetImagePreviewHost();
    wxWindow* mainWindow = host ? host->GetMainWindow() : nullptr;
    if (m_focusWindow && mainWindow)
        host->PostCommand(mainWindow, kEditCommand);
}

} // namespace vr
