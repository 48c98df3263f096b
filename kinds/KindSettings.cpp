/*
 * Reads the setting for fractional face values, on by default.
 */
#include "kinds/KindSettings.h"

#include "base/SettingsStore.h"

namespace vr {

bool ConvertFractionalFaceValues()
{
    return GetSettingBool(wxS("Settings.View"), wxS("ConvertFractionalFaceValues"), true);
}

} // namespace vr
