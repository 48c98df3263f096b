#pragma once
// What the charts share: painting through one routine that takes a device context, so the
// window, a memory bitmap and a saved picture get the same pixels; no erasing before a paint;
// redrawing at once; and the chart menu of the lower pane.
#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/window.h>

class wxDC;
class wxMenu;
class wxMouseEvent;

namespace vr {

// The chart menu and the window whose command routing takes its commands (the main window);
// the window layer installs one.
class IChartMenuHost
{
public:
    virtual ~IChartMenuHost() = default;
    // The first pop-up of the chart menu in the interface language; null when there is none.
    // The caller owns it.
    virtual wxMenu* LoadChartMenu() const = 0;
    // Null while there is no main window.
    virtual wxWindow* GetChartMenuOwner() const = 0;
};

IChartMenuHost* GetChartMenuHost();
void SetChartMenuHost(IChartMenuHost* host);

// Where the chart menu opens for a click at a screen point: 20 pixels further left when x > 20,
// 5 pixels higher when y > 5, so the pointer lands inside the menu's first item.
wxPoint ChartMenuPoint(const wxPoint& screenPoint);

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
