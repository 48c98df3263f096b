#pragma once
// What the charts share: painting through one routine that takes a device context, so the
// window, a memory bitmap and a saved picture get the same pixels; no erasing before a paint;
// redrawing at once; and the chart menu of the lower pane.
#include "controls/ChartMenu.h"

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/window.h>

class wxDC;
class wxMenu;
class wxMouseEvent;

namespace vr {

class CChartWnd : public wxWindow
{
public:
    CChartWnd();
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // Paints the chart as a window of `size` shows it.
    virtual void Draw(wxDC& dc, const wxSize& size) const = 0;
    // The chart at the window's client size.
    wxBitmap RenderBitmap() const;
    // When the window is shown, repaints it now.
    void RedrawNow();

    // The font of chart texts: the system's status-bar font.
    static wxFont ChartFont();

protected:
    // Opens the chart menu at the pointer; the main window gets the chosen command. False when
    // there is no menu or no main window.
    bool ShowChartMenu();

private:
    void OnPaint(wxPaintEvent& event);
};

} // namespace vr
