#pragma once
// The flag pictures of countries for the editor pages: the program's shared flag list when the
// program runs, else the flag files of the program folder.
#include <wx/bitmap.h>

class wxImageList;

namespace vr {

// The program's flag list, or null (no program runs).
wxImageList* FlagImages();
// The flag of a flag index; an invalid bitmap for -1 and for a flag that has no picture.
wxBitmap FlagBitmap(int index);

} // namespace vr
