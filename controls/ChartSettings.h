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

// The histogram's look from section "Histogram". `gradientOnlyWhenOne`: the gradient counts as
// on only for the value 1 (a data load reads it so), else for any value that reads as true.
CHistogramLook HistogramLook(bool gradientOnlyWhenOne);
// Writes all four: ShowGradient (0 or 1), DepthCY, DepthCX, LineSpacing.
void SetHistogramLook(const CHistogramLook& look);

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
