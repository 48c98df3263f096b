/*
 * Shows a chart on screen and turns it into a picture through the same Draw of the derived class.
 * OnPaint hands Draw a buffered device context; saving and copying wrap Draw in a painter and
 * render it into a bitmap of the window's client size. A command picked in the chart menu arrives
 * at RunChartCommand, which passes the window, its painter and its name pattern to the free
 * functions. These need only a wxWindow and a painter, not a CChartWnd.
 */
#include "controls/ChartWnd.h"

#include "controls/WindowHost.h"
#include "controls/ChooserFolders.h"
#include "controls/ControlTexts.h"
#include "imaging/BitmapFile.h"
#include "model/ItemImage.h"

#include <wx/clipbrd.h>
#include <wx/datetime.h>
#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace vr {

namespace {

constexpr unsigned kIdsNoImage = 64162; // the error's code

void ShowImageError(const wxString& text) { WindowHost().ShowMessage(text, wxOK | wxICON_ERROR); }

// The chooser belongs to the main window when there is one, as the chart menu does.
wxWindow* ChooserOwner(wxWindow& window)
{
    const IChartMenuHost* host = GetChartMenuHost();
    wxWindow* owner = host ? host->GetChartMenuOwner() : nullptr;
    return owner ? owner : wxGetTopLevelParent(&window);
}

bool ChooseChartFile(wxWindow& window, const wxString& proposedName, wxString& path)
{
    const wxString chooser = wxS("Chart");
    wxFileDialog dialog(ChooserOwner(window), SaveImageTitle(), ChooserFolder(chooser), proposedName,
                        wxS("Color Bitmap, BMP (*.bmp)|*.bmp"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    dialog.SetFilterIndex(0);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    path = dialog.GetPath();
    if (path.empty())
        return false;
    // Remembered as soon as the user confirms, so the chooser opens here next time even if writing
    // the picture then fails.
    RememberChooserFolder(chooser, path);
    // a name typed without an extension gets the one of the only format
    if (wxFileName(path).GetExt().empty())
        path += wxS(".bmp");
    return true;
}

// Writes the bitmap as a BMP file; a failure shows its message and leaves no file behind.
bool WriteChartImage(const wxBitmap& bitmap, const wxString& path)
{
    std::vector<uint8_t> dib;
    // The validity test comes first because an invalid bitmap cannot be converted to an image.
    if (!bitmap.IsOk() || !CopyImageToDib(bitmap.ConvertToImage(), kDibRgb, 24, dib)) {
        ShowImageError(WholeLangTextWith(kIdsNoImage, wxS("img001")));
        return false;
    }
    // written beside the target and renamed over it: a failed write leaves nothing
    if (!WriteDibFile(path, dib)) {
        ShowImageError(WholeLangTextWith(kIdsNoImage, wxS("img002")));
        return false;
    }
    return true;
}

} // namespace

wxBitmap RenderChartBitmap(const wxSize& size, const ChartPainter& paint)
{
    // A bitmap without width or height would be invalid, so each side is at least 1. The painter
    // still gets the true size: for a 0 x 0 window it draws for 0 x 0 into a 1 x 1 bitmap.
    wxBitmap bitmap(wxSize(std::max(size.x, 1), std::max(size.y, 1)), 24);
    {
        // The inner block ends the device context before the return, which releases the bitmap so
        // that others can use it.
        wxMemoryDC dc(bitmap);
        paint(dc, size);
    }
    return bitmap;
}

wxString ChartFileName(const wxString& pattern, const wxDateTime& when)
{
    // wx refuses an empty pattern
    if (pattern.empty())
        return wxString();
    wxString name = when.Format(pattern);
    // Replaced after formatting, so slashes that come out of a format code are caught as well as
    // those typed in the pattern: "%m/%d" gives "03-05", not "03/05".
    name.Replace(wxS("/"), wxS("-"));
    return name;
}

bool SaveChartImageAs(wxWindow& window, const ChartPainter& paint, ChartNamePattern pattern)
{
    wxString path;
    if (!ChooseChartFile(window, ChartFileName(ChartFileNamePattern(pattern), wxDateTime::Now()), path))
        return false;
    wxBusyCursor wait;
    // Rendered only after the chooser closes, so a cancelled save paints nothing and the picture
    // has the window's size at that moment.
    return WriteChartImage(RenderChartBitmap(window.GetClientSize(), paint), path);
}

bool CopyChartImage(wxWindow& window, const ChartPainter& paint)
{
    // Painted before the clipboard is opened, so other programs are not kept from it during the
    // drawing.
    const wxBitmap bitmap = RenderChartBitmap(window.GetClientSize(), paint);
    if (!bitmap.IsOk())
        return false;
    wxBusyCursor wait;
    wxClipboardLocker clipboard;
    if (!clipboard)
        return false;
    // The clipboard takes ownership of the data object, so it is not deleted here; the locker
    // closes the clipboard on return.
    return wxTheClipboard->SetData(new wxBitmapDataObject(bitmap));
}

// True means the command was one of the two, not that it succeeded: a cancelled save still returns
// true, which keeps RouteChartCommand from sending it on to the owner.
bool RunChartImageCommand(wxWindow& window, const ChartPainter& paint, ChartNamePattern pattern, int command)
{
    switch (command) {
    case kChartSaveImageCommand: SaveChartImageAs(window, paint, pattern); return true;
    case kChartCopyImageCommand: CopyChartImage(window, paint); return true;
    default: return false;
    }
}

CChartWnd::CChartWnd()
{
    // every pixel is painted, from a buffer: nothing to erase first
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

bool CChartWnd::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // A chart's layout depends on the whole client size, so a resize must repaint all of it, not
    // just the newly uncovered strip.
    if (!wxWindow::Create(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE))
        return false;
    Bind(wxEVT_PAINT, &CChartWnd::OnPaint, this);
    return true;
}

ChartPainter CChartWnd::Painter() const
{
    // The painter holds a bare pointer to this window and must not outlive it; the callers here
    // use it up within the call.
    return [this](wxDC& dc, const wxSize& size) { Draw(dc, size); };
}

wxBitmap CChartWnd::RenderBitmap() const { return RenderChartBitmap(GetClientSize(), Painter()); }

bool CChartWnd::SaveImageAs() { return SaveChartImageAs(*this, Painter(), GetSaveNamePattern()); }

bool CChartWnd::CopyImage() { return CopyChartImage(*this, Painter()); }

bool CChartWnd::RunChartCommand(int command)
{
    return RunChartImageCommand(*this, Painter(), GetSaveNamePattern(), command);
}

void CChartWnd::RedrawNow()
{
    if (!GetHandle() || !IsShownOnScreen())
        return;
    // Refresh marks the window as needing a paint, without erasing, and Update then carries it out
    // at once; Update alone would find nothing to do.
    Refresh(false);
    Update();
}

wxFont CChartWnd::ChartFont()
{
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
}

bool CChartWnd::ShowChartMenu() { return ShowChartMenuFor(*this); }

void CChartWnd::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    Draw(dc, GetClientSize());
}

} // namespace vr
