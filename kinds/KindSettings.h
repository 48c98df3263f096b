#pragma once
// The settings only the collectible kinds read and write, each by what it means. Every key's
// section, name and default is spelled in KindSettings.cpp alone; the store does the locking.
#include <wx/string.h>

namespace vr {

// Whether a face value of exactly one half shows as "1/2".
bool ConvertFractionalFaceValues();

} // namespace vr
