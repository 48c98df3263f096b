#pragma once
// A self-drawn pie chart: an optional title, a legend of coloured boxes at the top right,
// percentage labels on large slices, and turning the pie by dragging with the left button.
// Angles are whole degrees, 0 at the top, growing clockwise.
#include "controls/ChartWnd.h"

#include <wx/colour.h>

#include <cstdint>
#include <vector>

namespace vr {

struct CPieChartPiece
{
    wxColour colour;
    wxColour textColour;
    int32_t degrees = 0;
    wxString label;
};

// The square the pie fills: as large as the client below the title allows (the title takes
// twice its height), centred across and standing on the bottom edge.
wxRect PieRect(const wxRect& client, int titleHeight);
// The point at `angle` on the pie's circle, or on the circle of 3/5 its radius when `inner`.
wxPoint PieCirclePoint(const wxRect& pie, int64_t angle, bool inner);
// The percentage a slice is labelled with ("25%" for 90 degrees); empty up to 25 degrees.
wxString PiePercentText(int32_t degrees);

class CPieChartCtrl : public CChartWnd
{
public:
    CPieChartCtrl();
    CPieChartCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize);
    // The cross cursor over the window; the pie laid out for its size.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    // Appends a slice after the others; with `redraw` the window is painted again.
    bool AddPiece(const wxColour& colour, const wxColour& textColour, int32_t degrees, const wxString& label,
                  bool redraw = true);
    void SetTitle(const wxString& title);
    // The colour of the slice at the index, the last slice's past the end; invalid without
    // slices.
    wxColour GetPieceColor(size_t index) const;

    const std::vector<CPieChartPiece>& GetPieces() const { return m_pieces; }
    const wxString& GetTitle() const { return m_title; }
    int32_t GetRotation() const { return m_rotation; }
    void SetRotation(int32_t degrees) { m_rotation = degrees; }
    bool IsDragging() const { return m_dragging; }
    // The pie's square as last laid out; empty before.
    const wxRect& GetPieRect() const { return m_pieRect; }
    const wxFont& GetTitleFont() const { return m_titleFont; }
    const wxFont& GetLegendFont() const { return m_legendFont; }

    void Draw(wxDC& dc, const wxSize& size) const override;

private:
    void Init();
    // The pie's square in a client of `size`, measured on `dc`.
    wxRect LayOut(const wxDC& dc, const wxSize& size) const;
    void UpdateLayout();
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);

    int32_t m_rotation = 0;
    wxColour m_discColour{0, 0, 255};
    wxColour m_outlineColour{0, 0, 0};
    std::vector<CPieChartPiece> m_pieces;
    wxFont m_titleFont;
    wxFont m_legendFont;
    wxString m_title;
    wxPoint m_last;
    bool m_dragging = false;
    wxRect m_pieRect;
};

} // namespace vr
