#pragma once
// What the charts share: painting through one routine that takes a device context, so the
// window, a memory bitmap and a saved picture get the same pixels; no erasing before a paint;
// redrawing at once; the chart menu of the lower pane; and saving or copying the chart as a
// picture, painted afresh so a covered or hidden window gives the same pixels.
#include "controls/ChartMenu.h"
#include "controls/ChartSettings.h"

#include <wx/bitmap.h>
#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <functional>

class wxDateTime;
class wxDC;
class wxMenu;
class wxMouseEvent;

namespace vr {

// The commands a chart runs itself.
constexpr int kChartSaveImageCommand = 32821;
constexpr int kChartCopyImageCommand = 32822;

// Paints a chart as a window of the given size shows it.
using ChartPainter = std::function<void(wxDC& dc, const wxSize& size)>;

// The chart painted into a bitmap of `size` (at least 1 x 1).
wxBitmap RenderChartBitmap(const wxSize& size, const ChartPainter& paint);
// A saved chart's proposed file name: the time through the strftime pattern, every "/" (which
// would make it a path) turned into "-"; empty for an empty pattern.
wxString ChartFileName(const wxString& pattern, const wxDateTime& when);
// Asks where to save the chart of `window` (a BMP file, named by the pattern and the current
// time) and writes it there; false when cancelled or it failed.
bool SaveChartImageAs(wxWindow& window, const ChartPainter& paint, ChartNamePattern pattern);
// Puts the chart of `window`, painted afresh, on the clipboard; false, with the clipboard
// unchanged, when it cannot be opened.
bool CopyChartImage(wxWindow& window, const ChartPainter& paint);
// Runs save (32821) or copy (32822) of the chart of `window`; false for any other command.
bool RunChartImageCommand(wxWindow& window, const ChartPainter& paint, ChartNamePattern pattern, int command);

// Opens the chart menu at the pointer for `chart`, whose RunChartCommand takes save and copy;
// the main window gets every other command.
template <class Chart>
bool ShowChartMenuFor(Chart& chart)
{
    // the menu waits for the choice: the chart may be gone by then
    const wxWeakRef<Chart> self(&chart);
    return ShowChartMenuAtMouse([self](int command) { return self && self->RunChartCommand(command); });
}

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

    // The chart as a BMP file the user names; false when cancelled or it failed (with a message).
    bool SaveImageAs();
    // The chart as a bitmap on the clipboard.
    bool CopyImage();
    // Runs save (32821) or copy (32822); false for any other command.
    bool RunChartCommand(int command);
    // The pattern of the default name when the chart is saved.
    virtual ChartNamePattern GetSaveNamePattern() const { return ChartNamePattern::ByCentury; }

    // The font of chart texts: the system's status-bar font.
    static wxFont ChartFont();

protected:
    // Opens the chart menu at the pointer; the chart runs save and copy, the main window gets
    // every other command. False when there is no menu or no main window.
    bool ShowChartMenu();

private:
    ChartPainter Painter() const;
    void OnPaint(wxPaintEvent& event);
};

} // namespace vr
