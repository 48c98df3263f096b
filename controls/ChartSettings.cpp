/*
 * Passes the histogram's look and the chart file name patterns between the charts and the settings
 * store. Nothing is cached here: each call goes to the store, so a changed value counts from the
 * next read. The look's three numbers are bounded on the way in and on the way out, so
 * HistogramLook returns none beyond the range and SetHistogramLook writes none.
 */
#include "controls/ChartSettings.h"

#include "base/SettingsStore.h"

#include <algorithm>

namespace vr {

namespace {
const wxString kHistogram = wxS("Histogram");
const wxString kSettings = wxS("Settings");
} // namespace

// The wide parameter lets a number too big for int be clamped before the cast: 5000000000 becomes
// 100 rather than a wrapped value, and -3 becomes 0.
int BoundHistogramValue(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, kHistogramLookMin, kHistogramLookMax));
}

CHistogramLook BoundHistogramLook(CHistogramLook look)
{
    look.depthX = BoundHistogramValue(look.depthX);
    look.depthY = BoundHistogramValue(look.depthY);
    look.lineSpacing = BoundHistogramValue(look.lineSpacing);
    return look;
}

CHistogramLook HistogramLook(bool gradientOnlyWhenOne)
{
    CSettingsStore& store = CSettingsStore::Get();
    CHistogramLook look;
    // A stored 2 is off under the strict reading; a missing key takes the default and is on under
    // both.
    look.showGradient = gradientOnlyWhenOne ? store.GetSettingInt(kHistogram, wxS("ShowGradient"), 1) == 1
                                            : store.GetSettingBool(kHistogram, wxS("ShowGradient"), true);
    look.depthX = store.GetSettingInt(kHistogram, wxS("DepthCX"), 10);
    look.depthY = store.GetSettingInt(kHistogram, wxS("DepthCY"), 10);
    look.lineSpacing = store.GetSettingInt(kHistogram, wxS("LineSpacing"), 20);
    return BoundHistogramLook(look);
}

void SetHistogramLook(CHistogramLook look)
{
    CSettingsStore& store = CSettingsStore::Get();
    look = BoundHistogramLook(look);
    store.WriteSettingInt(kHistogram, wxS("ShowGradient"), look.showGradient ? 1 : 0);
    store.WriteSettingInt(kHistogram, wxS("DepthCY"), look.depthY);
    store.WriteSettingInt(kHistogram, wxS("DepthCX"), look.depthX);
    store.WriteSettingInt(kHistogram, wxS("LineSpacing"), look.lineSpacing);
}

namespace {

struct NamePatternKey
{
    const wxChar* key;
    const wxChar* def;
};

// Reading and writing both take the key from here, so a pattern is found again under the key it
// was saved with.
NamePatternKey KeyOf(ChartNamePattern which)
{
    if (which == ChartNamePattern::Income)
        return {wxS("SaveIncomeImageFileFormat"), wxS("Income into Collection, %B %d, %Y")};
    return {wxS("SaveStatisticsByCenturyFileFormat"), wxS("Collection by Century, %B %d, %Y")};
}

} // namespace

wxString ChartFileNamePattern(ChartNamePattern which)
{
    const NamePatternKey k = KeyOf(which);
    return CSettingsStore::Get().GetSettingString(kSettings, k.key, k.def);
}

void SetChartFileNamePattern(ChartNamePattern which, const wxString& pattern)
{
    CSettingsStore::Get().WriteSettingString(kSettings, KeyOf(which).key, pattern);
}

} // namespace vr
