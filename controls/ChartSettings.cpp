#include "controls/ChartSettings.h"

#include "base/SettingsStore.h"

namespace vr {

namespace {
const wxString kHistogram = wxS("Histogram");
} // namespace

CHistogramLook HistogramLook(bool gradientOnlyWhenOne)
{
    CSettingsStore& store = CSettingsStore::Get();
    CHistogramLook look;
    look.showGradient = gradientOnlyWhenOne ? store.GetSettingInt(kHistogram, wxS("ShowGradient"), 1) == 1
                                            : store.GetSettingBool(kHistogram, wxS("ShowGradient"), true);
    look.depthX = store.GetSettingInt(kHistogram, wxS("DepthCX"), 10);
    look.depthY = store.GetSettingInt(kHistogram, wxS("DepthCY"), 10);
    look.lineSpacing = store.GetSettingInt(kHistogram, wxS("LineSpacing"), 20);
    return look;
}

} // namespace vr
