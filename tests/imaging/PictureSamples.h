#pragma once
// Tiny pictures of every readable format for the imaging tests: written byte by byte where we
// read the format ourselves, encoded by wx where wx is the reader.
#include "tests/common/ArchiveBytes.h"
#include "tests/common/TestUtil.h"

#include <wx/image.h>

#include <string>
#include <vector>

namespace vrtest {

struct PictureSample
{
    std::string name;
    Bytes bytes;
    int format;
    int width;
    int height;
};

// A 3 x 2 test card: top row red, green, blue; bottom row white, black, grey (128).
wxImage TestCard();

// Bytes of `image` saved by wx's own handler of `type`.
Bytes SavedByWx(const wxImage& image, wxBitmapType type);

// One sample of each readable format and variant.
std::vector<PictureSample> PictureSamples();

} // namespace vrtest
