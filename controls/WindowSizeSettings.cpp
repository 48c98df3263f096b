/*
 * Checks stored window numbers against one limit, and keeps two switches in the settings store
 * that count as on until stored otherwise.
 */
#include "controls/WindowSizeSettings.h"

#include "base/SettingsStore.h"

namespace vr {

namespace {
const wxChar* const kSettings = wxS("Settings");
} // namespace

bool IsSaneWindowPlace(int coordinate)
{
    return coordinate >= -kFarthestWindowPlace && coordinate <= kFarthestWindowPlace;
}

// Zero is accepted but no negative length, while a place may be negative, as left of the primary
// display.
bool IsSaneWindowSize(int length) { return length >= 0 && length <= kFarthestWindowPlace; }

bool SnapWindowsToWorkArea() { return GetSettingBool(kSettings, wxS("DlgSnap"), true); }
bool DragWindowsByBody() { return GetSettingBool(kSettings, wxS("DlgEnhDrag"), true); }
void SetSnapWindowsToWorkArea(bool snap) { WriteSettingBool(kSettings, wxS("DlgSnap"), snap); }
void SetDragWindowsByBody(bool drag) { WriteSettingBool(kSettings, wxS("DlgEnhDrag"), drag); }

} // namespace vr
