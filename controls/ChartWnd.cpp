#include "controls/ChartWnd.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/utils.h>

#include <algorithm>
#include <memory>

namespace vr {

CChartWnd::CChartWnd()
{
    // every pixel is painted, from a buffer: nothing to erase first
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

bool CChartWnd::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxWindow::Create(parent, id, pos, size, style | wxFULL_REPAINT_ON_RESIZE))
        return false;
    Bind(wxEVT_PAINT, &CChartWnd::OnPaint, this);
    return true;
}

wxBitmap CChartWnd::RenderBitmap() const
{
    const wxSize size = GetClientSize();
    wxBitmap bitmap(wxSize(std::max(size.x, 1), std::max(size.y, 1)), 24);
    {
        wxMemoryDC dc(bitmap);
        Draw(dc, size);
    }
    return bitmap;
}

void CChartWnd::RedrawNow()
{
    if (!GetHandle() || !IsShownOnScreen())
        return;
    Refresh(false);
    Update();
}

wxFont CChartWnd::ChartFont()
{
    return wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
}

bool CChartWnd::ShowChartMenu() { return ShowChartMenuAtMouse(); }

void CChartWnd::OnPaint(wxPaintEvent&)
{
    wxBufferedPaintDC dc(this);
    Draw(dc, GetClientSize());
}

} // namespace vr
