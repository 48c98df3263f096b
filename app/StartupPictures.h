#pragma once
// The pictures of the start-up windows, drawn in code: the splash picture, the picture of each
// collection kind in the new-collection dialog, the strip across the top of the password dialog
// and the play button of the Sounds page.
#include <wx/bitmap.h>

#include <cstdint>

namespace vr {

constexpr int kSplashWidth = 513;
constexpr int kSplashHeight = 329;
wxBitmap DrawSplashPicture();

// 150 x 150 on white; an invalid bitmap for a kind outside 0-8.
constexpr int kKindPictureSize = 150;
wxBitmap DrawCollectionKindPicture(int kind);

wxBitmap DrawPasswordStrip(int width, int height);

// 16 x 16; the hover picture is brighter.
wxBitmap DrawPlaySoundPicture(bool hover);

} // namespace vr
