#include "kinds/KindSettings.h"

#include "base/SettingsStore.h"

namespace vr {

namespace {
const wxChar* const kItemDialog = wxS("DlgItemCollectible");
} // namespace

void SetLastCountry(const wxString& country) { WriteSettingString(kItemDialog, wxS("LastCountry"), country); }

void SetLastCurrency(const wxString& currency) { WriteSettingString(kItemDialog, wxS("LastCurrency"), currency); }

bool ConvertFractionalFaceValues()
{
    return GetSettingBool(wxS("Settings.View"), wxS("ConvertFractionalFaceValues"), true);
}

} // namespace vr
