#include "editors/EditorSettings.h"

#include "base/SettingsStore.h"

namespace vr {

bool AutoNumberNewCollectibles() { return GetSettingInt(wxS("Settings"), wxS("AutoCalcIndexID"), 1) != 0; }

wxRect SheetPlacement(const wxString& section, const wxSize& defaultSize)
{
    return wxRect(GetSettingInt(section, wxS("x"), 200), GetSettingInt(section, wxS("y"), 200),
                  GetSettingInt(section, wxS("cx"), defaultSize.x), GetSettingInt(section, wxS("cy"), defaultSize.y));
}

void SetSheetPlacement(const wxString& section, const wxRect& rect)
{
    WriteSettingInt(section, wxS("x"), rect.x);
    WriteSettingInt(section, wxS("y"), rect.y);
    WriteSettingInt(section, wxS("cx"), rect.width);
    WriteSettingInt(section, wxS("cy"), rect.height);
}

} // namespace vr
