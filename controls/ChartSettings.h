#pragma once
// The settings the charts read, each by what it means. Every key's section, name and default is
// spelled in ChartSettings.cpp alone; the store does the locking.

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

} // namespace vr
