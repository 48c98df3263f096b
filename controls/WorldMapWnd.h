#pragma once
// The statistics by country as a map: each country of the rows filled in one of five warm
// colours by its count, the rest of the land grey, a legend in the bottom-right corner. The
// wheel zooms around the cursor, a left drag pans, the right button opens the chart menu.
#include "controls/ChartWnd.h"
#include "imaging/SvgMap.h"

#include <wx/window.h>

#include <string>
#include <vector>

class wxDC;
class wxMouseEvent;
class wxMouseCaptureLostEvent;
class wxPaintEvent;

namespace vr {

class CItemList;

// The rows as the map sees them: each row's title looked up as a country name in the continents
// database for its code, its count from GetUsageCount.
std::vector<CMapRow> MapRowsOf(const CItemList& rows);

class CWorldMapWnd : public wxWindow
{
public:
    CWorldMapWnd(wxWindow* parent, wxWindowID id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize);

    // The built-in map `mapId` (373 world, 374-379 regions) coloured by the rows; a map the
    // program does not have leaves the one shown as it is. The caller repaints.
    void LoadMap(const CItemList& rows, unsigned mapId);
    // Colours `text` by the rows and loads it. A fault in the document shows the parser's
    // message in one message box and clears the map.
    void SetMapData(const CItemList& rows, std::string text);
    void SetMapData(const std::vector<CMapRow>& rows, std::string text);
    void ClearMap() { m_map.Clear(); }
    // The pane asks its charts to take new texts; the map has none.
    void ReloadTexts() {}

    CSvgMap& GetMap() { return m_map; }
    // Map and legend over width x height when a map is loaded, else the gradient background:
    // the same pixels for the window, a bitmap and a saved picture.
    void PaintTo(wxDC& dc, const wxSize& size);
    // The map at the window's client size, painted afresh.
    wxBitmap RenderBitmap();
    // As the charts do: save as a BMP file the user names, copy to the clipboard, and either
    // of them by its command (32821, 32822; false for any other).
    bool SaveImageAs();
    bool CopyImage();
    bool RunChartCommand(int command);

private:
    ChartPainter Painter();
    void OnPaint(wxPaintEvent& event);
    void OnWheel(wxMouseEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void RedrawNow();
    void ReleaseCapture();

    wxPoint m_lastMouse;
    CSvgMap m_map;
};

} // namespace vr
