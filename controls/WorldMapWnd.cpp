/*
 * Shows a world map coloured by the usage counts of a list's items, with a legend, and lets the
 * mouse zoom and pan it. List rows become codes with counts, these fill the shared country table,
 * and the map is loaded with that table. Mouse handlers change the map object and repaint at once.
 * One paint routine serves the screen as well as the bitmap, saving and copying, which get it as a
 * painter.
 */
#include "controls/WorldMapWnd.h"

#include "base/CountryData.h"
#include "controls/ChartMenu.h"
#include "controls/Gradient.h"
#include "imaging/BuiltInMaps.h"
#include "model/CatalogItem.h"
#include "model/ItemList.h"

#include <wx/bitmap.h>
#include <wx/dcbuffer.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/utils.h>

namespace vr {

std::vector<CMapRow> MapRowsOf(const CItemList& rows)
{
    const CountryTextMap& codes = GetCountryCodeMap();
    std::vector<CMapRow> out;
    out.reserve(rows.GetCount());
    for (size_t i = 0; i < rows.GetCount(); ++i) {
        const CCatalogItem* row = rows.GetAt(i);
        if (!row)
            continue;
        CMapRow mapRow;
        // counts compare as unsigned 32-bit numbers
        mapRow.count = static_cast<uint32_t>(row->GetUsageCount());
        // Titles are looked up in lower case. A title not found still yields a row with its count,
        // only without a code assigned.
        const auto it = codes.find(row->GetTitle().Lower());
        if (it != codes.end())
            mapRow.code = it->second.utf8_string();
        out.push_back(std::move(mapRow));
    }
    return out;
}

CWorldMapWnd::CWorldMapWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size)
{
    // the paint covers everything: no erasing, no flicker
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Created in a second step, so the background style is set before the native window is made. A
    // resize repaints the whole window, because the legend hangs on its bottom right corner.
    Create(parent, id, pos, size, wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS);
    Bind(wxEVT_PAINT, &CWorldMapWnd::OnPaint, this);
    Bind(wxEVT_MOUSEWHEEL, &CWorldMapWnd::OnWheel, this);
    Bind(wxEVT_LEFT_DOWN, &CWorldMapWnd::OnLeftDown, this);
    Bind(wxEVT_MOTION, &CWorldMapWnd::OnMotion, this);
    Bind(wxEVT_LEFT_UP, &CWorldMapWnd::OnLeftUp, this);
    Bind(wxEVT_RIGHT_DOWN, &CWorldMapWnd::OnRightDown, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CWorldMapWnd::OnCaptureLost, this);
}

void CWorldMapWnd::LoadMap(const CItemList& rows, unsigned mapId)
{
    const std::string_view text = GetBuiltInMap(mapId);
    // An id without a map leaves the present map as it is.
    if (text.empty())
        return;
    SetMapData(rows, std::string(text));
}

void CWorldMapWnd::SetMapData(const CItemList& rows, std::string text)
{
    SetMapData(MapRowsOf(rows), std::move(text));
}

void CWorldMapWnd::SetMapData(const std::vector<CMapRow>& rows, std::string text)
{
    CountryFillTable& table = SharedCountryFillTable();
    // When the table could not be filled, the map is loaded without one. The table is shared, so
    // each load writes over what the last one put there.
    const bool coloured = FillCountryTable(rows, table);
    const std::string error = m_map.Load(std::move(text), coloured ? &table : nullptr);
    if (!error.empty()) {
        wxMessageDialog box(nullptr, wxString::FromUTF8(error), wxS("AGG Message"), wxOK);
        box.ShowModal();
    }
}

namespace {

void PaintSwatch(wxDC& dc, int x, int y, const CMapRgb& colour)
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxColour(colour.r, colour.g, colour.b)));
    dc.DrawRectangle(x, y, 20, 15);
}

// A label centred over a swatch 20 pixels wide, at the top of its box.
void PaintLabel(wxDC& dc, const wxString& text, int left, int top)
{
    // A text 30 pixels wide starts at left - 5 and so sticks out equally on both sides.
    const wxSize extent = dc.GetTextExtent(text);
    dc.DrawText(text, left + (20 - extent.x) / 2, top);
}

} // namespace

void CWorldMapWnd::PaintTo(wxDC& dc, const wxSize& size)
{
    // Without a map or any room there is only the gradient and no legend; a picture that fails
    // further down still gets its legend.
    if (!m_map.IsLoaded() || size.x <= 0 || size.y <= 0) {
        DrawGradientBackground(dc, size.GetWidth(), size.GetHeight());
        return;
    }
    const wxImage picture = m_map.DrawImage(static_cast<unsigned>(size.x), static_cast<unsigned>(size.y));
    if (picture.IsOk())
        dc.DrawBitmap(wxBitmap(picture), 0, 0);
    else
        DrawGradientBackground(dc, size.GetWidth(), size.GetHeight());

    const int w = size.x;
    const int h = size.y;
    // Level 0 stands at w - 120 and each next one 20 further right, so level 4 is at w - 40, under
    // the "max" label. The colour for no value comes before them all, at w - 140.
    for (int level = 0; level < kMapLevelCount; ++level)
        PaintSwatch(dc, w - 120 + 20 * level, h - 20, kMapLegendColors[level]);
    PaintSwatch(dc, w - 140, h - 20, kMapNoValueColor);
    dc.SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    PaintLabel(dc, wxS("min"), w - 120, h - 35);
    PaintLabel(dc, wxS("max"), w - 40, h - 35);
}

ChartPainter CWorldMapWnd::Painter()
{
    // The painter holds this window's pointer and must not be used after the window is gone.
    return [this](wxDC& dc, const wxSize& size) { PaintTo(dc, size); };
}

wxBitmap CWorldMapWnd::RenderBitmap() { return RenderChartBitmap(GetClientSize(), Painter()); }

bool CWorldMapWnd::SaveImageAs() { return SaveChartImageAs(*this, Painter(), ChartNamePattern::ByCentury); }

bool CWorldMapWnd::CopyImage() { return CopyChartImage(*this, Painter()); }

bool CWorldMapWnd::RunChartCommand(int command)
{
    return RunChartImageCommand(*this, Painter(), ChartNamePattern::ByCentury, command);
}

void CWorldMapWnd::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    PaintTo(dc, GetClientSize());
}

void CWorldMapWnd::RedrawNow()
{
    Refresh(true);
    // Paints now instead of at the next paint event, so the map keeps up with the mouse.
    Update();
}

void CWorldMapWnd::ReleaseCapture()
{
    // wx allows a release only to the window that holds the capture, and several handlers call
    // this without knowing.
    if (HasCapture())
        ReleaseMouse();
}

void CWorldMapWnd::OnWheel(wxMouseEvent& event)
{
    // a sideways wheel or touchpad swipe is not a zoom
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL) {
        event.Skip();
        return;
    }
    ReleaseCapture();
    // whole notches only: a smaller turn changes nothing, but the window still redraws
    m_map.Zoom(event.GetWheelRotation() / 120, event.GetX(), event.GetY());
    RedrawNow();
    SetFocus();
}

void CWorldMapWnd::OnLeftDown(wxMouseEvent& event)
{
    m_lastMouse = event.GetPosition();
    SetFocus();
    // A further press may come while the capture is still held, and it must not be taken twice.
    if (!HasCapture())
        CaptureMouse();
    event.Skip();
}

void CWorldMapWnd::OnMotion(wxMouseEvent& event)
{
    if (event.LeftIsDown()) {
        const wxPoint at = event.GetPosition();
        // Pans by the way since the last event: from (100, 50) to (110, 45) is 10 and -5. The last
        // place then moves along, or the same way would be added again.
        m_map.Pan(at.x - m_lastMouse.x, at.y - m_lastMouse.y);
        m_lastMouse = at;
        RedrawNow();
        SetFocus();
    }
    event.Skip();
}

void CWorldMapWnd::OnLeftUp(wxMouseEvent& event)
{
    ReleaseCapture();
    event.Skip();
}

void CWorldMapWnd::OnRightDown(wxMouseEvent& event)
{
    // The capture goes before the menu opens, since the menu needs the mouse for itself.
    ReleaseCapture();
    ShowChartMenuFor(*this);
    event.Skip();
}

// wx demands a handler from a window that captures the mouse. There is nothing to undo, as panning
// goes by the button state in each motion event.
void CWorldMapWnd::OnCaptureLost(wxMouseCaptureLostEvent&) {}

} // namespace vr
