#pragma once
// The settings the charts read, each by what it means. Every key's section, name and default is
// spelled in ChartSettings.cpp alone; the store does the locking.
#include <wx/string.h>

namespace vr {

struct CHistogramLook
{
    bool showGradient = true;
    int depthX = 10;
    int depthY = 10;
    // 0: no grid lines
    int lineSpacing = 20;
};

// Depth x, depth y and line spacing stay within the range the settings page's arrows offer: a
// stored or typed value beyond it counts as the nearer end, so no setting can make a chart draw
// for minutes.
constexpr int kHistogramLookMin = 0;
constexpr int kHistogramLookMax = 100;
int BoundHistogramValue(long long value);
CHistogramLook BoundHistogramLook(CHistogramLook look);

// The histogram's look from section "Histogram", bounded. `gradientOnlyWhenOne`: the gradient counts as
// on only for the value 1 (a data load reads it so), else for any value that reads as true.
CHistogramLook HistogramLook(bool gradientOnlyWhenOne);
// Writes all four, bounded: ShowGradient (0 or 1), DepthCY, DepthCX, LineSpacing.
void SetHistogramLook(CHistogramLook look);

// Which strftime pattern of section "Settings" names a saved chart by default: the income
// chart's (a histogram drawing its summary line) or the one of every other chart.
enum class ChartNamePattern
{
    Income,
    ByCentury,
};
wxString ChartFileNamePattern(ChartNamePattern which);
void SetChartFileNamePattern(ChartNamePattern which, const wxString& pattern);

} // namespace vr
