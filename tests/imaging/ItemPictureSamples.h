#pragma once
// What the tests of decoded item pictures share: pictures of a given size and a canvas that
// keeps every drawing call.
#include "imaging/ItemPicture.h"
#include "tests/common/ArchiveBytes.h"

#include <gtest/gtest.h>

#include <vector>

namespace vrtest {

// A picture of width x height as PNG bytes.
inline Bytes PngOfSize(int width, int height)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 10, 200, 30);
    std::vector<uint8_t> png;
    EXPECT_TRUE(vr::CPicture(image).Encode(vr::kPicturePng, png));
    return png;
}

// Keeps every drawing call.
class RecordingCanvas : public vr::IPictureCanvas
{
public:
    struct Call
    {
        int x, y, width, height;
        bool smooth;
        int imageWidth, imageHeight;
    };
    bool DrawImage(const wxImage& image, int x, int y, int width, int height, bool smooth) override
    {
        calls.push_back({x, y, width, height, smooth, image.GetWidth(), image.GetHeight()});
        return true;
    }
    std::vector<Call> calls;
};

} // namespace vrtest
