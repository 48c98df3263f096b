// WBMP pictures, one bit a pixel, read and written.
#include "imaging/PictureCodecs.h"

#include "imaging/PictureCanvas.h"

#include <vector>

namespace vr::picture {

bool DecodeWbmp(const uint8_t* p, size_t n, wxImage& out)
{
    uint32_t width = 0, height = 0;
    size_t pos = 0;
    if (!ParseWbmpHeader(p, n, width, height, pos))
        return false;
    // Rows are padded to whole bytes: 10 pixels take 2.
    const uint64_t stride = (uint64_t(width) + 7) / 8;
    // The subtraction relies on a successful header parse leaving pos no greater than n.
    if (!WithinLimits(width, height) || stride * height > n - pos)
        return false;
    Canvas c(int(width), int(height), false);
    if (!c.IsOk())
        return false;
    const Rgba white{255, 255, 255, 255}, black{0, 0, 0, 255};
    for (uint64_t y = 0; y < height; ++y) {
        const uint8_t* row = p + pos + y * stride;
        // The leftmost pixel is the highest bit and a set bit is white; x = 10 tests 0x20 in byte
        // 1.
        for (uint64_t x = 0; x < width; ++x)
            c.Set(int64_t(x), int64_t(y), (row[x / 8] & (0x80 >> (x % 8))) ? white : black);
    }
    out = c.Image();
    return true;
}

bool EncodeWbmp(const wxImage& image, std::vector<uint8_t>& out)
{
    out.clear();
    if (!image.IsOk())
        return false;
    // Splits the number into seven-bit groups, lowest first, then writes them in reverse with 0x80
    // on all but the last: 300 becomes 0x82 0x2C. The do loop gives 0 its one byte, and five
    // groups cover 32 bits.
    auto putVar = [&](uint32_t v) {
        uint8_t groups[5];
        int count = 0;
        do {
            groups[count++] = uint8_t(v & 0x7F);
            v >>= 7;
        } while (v);
        while (count-- > 0)
            out.push_back(uint8_t(groups[count] | (count ? 0x80 : 0)));
    };
    const int width = image.GetWidth(), height = image.GetHeight();
    out.push_back(0);
    out.push_back(0);
    putVar(uint32_t(width));
    putVar(uint32_t(height));
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    const size_t stride = (size_t(width) + 7) / 8;
    for (int y = 0; y < height; ++y) {
        // Starting from 0 leaves dark pixels and the padding bits clear.
        std::vector<uint8_t> row(stride, 0);
        for (int x = 0; x < width; ++x) {
            const size_t i = size_t(y) * width + x;
            // luminance on white where transparent
            const unsigned a = alpha ? alpha[i] : 255;
            const unsigned lum = (299 * rgb[3 * i] + 587 * rgb[3 * i + 1] + 114 * rgb[3 * i + 2]) / 1000;
            // Black at alpha 127 gives 128 and is written white; at alpha 128 it gives 127 and
            // stays black.
            const unsigned onWhite = (lum * a + 255 * (255 - a)) / 255;
            if (onWhite >= 128)
                row[x / 8] |= uint8_t(0x80 >> (x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return true;
}

} // namespace vr::picture
