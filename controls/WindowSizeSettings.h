#pragma once
// The settings of placing any window: how far a stored place or size may reach, and whether
// windows snap to the work area and drag by their body. Their keys are spelled in
// WindowSizeSettings.cpp alone.

namespace vr {

// A stored place or size farther than any display reaches (a damaged settings file) is read as
// none at all.
constexpr int kFarthestWindowPlace = 1000000;
bool IsSaneWindowPlace(int coordinate);
bool IsSaneWindowSize(int length);

// Whether windows snap to the work area's edges and drag by their body.
bool SnapWindowsToWorkArea();
bool DragWindowsByBody();
void SetSnapWindowsToWorkArea(bool snap);
void SetDragWindowsByBody(bool drag);

} // namespace vr
