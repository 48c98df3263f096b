#pragma once
// The statistics histogram: a pseudo-3-D chart of the values of the statistics rows, as a row of
// columns with an optional cumulative summary line, or as one filled area with five captions
// under it. The lower pane owns one in pane mode (with the chart menu); the histogram page of
// the settings shows one as a preview.
#include "controls/ChartSettings.h"
#include "controls/ChartWnd.h"
#include "controls/HistogramLayout.h"

#include <array>
#include <cstdint>
#include <vector>

namespace vr {

class CHistogramWnd : public CChartWnd
{
public:
    // Captions under the area: first, quarter, middle, three-quarter, last.
    static constexpr size_t kCaptionCount = 5;

    // No bars, empty captions, both drawing flags clear, pane mode on; reads the look.
    CHistogramWnd();
    CHistogramWnd(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize);

    // Reads the look again and makes `count` bars of value 0 with empty labels.
    void SetBarCount(int count);
    // Sets one bar; an index outside the bars is ignored.
    void SetBar(int index, const wxString& label, int32_t value);
    // No bars and empty captions (a new or opened document).
    void Reset();

    int GetBarCount() const { return static_cast<int>(m_bars.size()); }
    const CHistogramBar& GetBar(int index) const { return m_bars.at(static_cast<size_t>(index)); }
    const CHistogramLook& GetLook() const { return m_look; }
    // A look not stored (the settings page's preview); repaints. The next SetBarCount reads the
    // stored one again.
    void SetLook(const CHistogramLook& look);

    void SetCaption(size_t index, const wxString& caption);
    const wxString& GetCaption(size_t index) const { return m_captions.at(index); }

    bool GetDrawSummaryLine() const { return m_drawSummaryLine; }
    void SetDrawSummaryLine(bool draw) { m_drawSummaryLine = draw; }
    bool GetDrawAsColumn() const { return m_drawAsColumn; }
    void SetDrawAsColumn(bool columns) { m_drawAsColumn = columns; }
    // In pane mode only a line runs along the top edge and a right click opens the chart menu;
    // otherwise a frame runs round the window.
    bool IsPaneMode() const { return m_paneMode; }
    void SetPaneMode(bool pane) { m_paneMode = pane; }

    void Draw(wxDC& dc, const wxSize& size) const override;
    // With the summary line it is the income chart.
    ChartNamePattern GetSaveNamePattern() const override
    {
        return m_drawSummaryLine ? ChartNamePattern::Income : ChartNamePattern::ByCentury;
    }

private:
    void Init();
    void OnRightDown(wxMouseEvent& event);

    void DrawBackground(wxDC& dc, const wxSize& size) const;
    void DrawFrame(wxDC& dc, const CEdges& plot) const;
    void DrawColumns(wxDC& dc, const wxSize& size, const CEdges& plot, const std::vector<CHistogramBar>& bars,
                     const CHistogramTotals& totals) const;
    void DrawArea(wxDC& dc, const CEdges& plot, const std::vector<CHistogramBar>& bars,
                  const CHistogramTotals& totals) const;
    void DrawSummaryLine(wxDC& dc, const CEdges& plot, const std::vector<CHistogramBar>& bars, int64_t total,
                         bool back) const;
    void DrawAxisLabels(wxDC& dc, const CEdges& plot, int32_t max, const wxSize& labelSize) const;

    std::vector<CHistogramBar> m_bars;
    CHistogramLook m_look;
    std::array<wxString, kCaptionCount> m_captions;
    bool m_drawSummaryLine = false;
    bool m_drawAsColumn = false;
    bool m_paneMode = true;
};

} // namespace vr
