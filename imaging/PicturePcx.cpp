// PCX pictures: planes of 1 to 8 bits, run-length runs that may carry over from line to line.
#include "imaging/PictureCodecs.h"

#include "imaging/PictureCanvas.h"

#include <array>
#include <vector>

namespace vr::picture {

namespace {

// Pixels that one byte of run-length data can stand for at most in practice.
constexpr uint64_t kPcxRlePixelsPerByte = 256;

} // namespace

// The 128-byte header is followed by the line data and, for some 8-bit pictures, a palette at the
// very end. Each line is unpacked whole and then turned into pixels.
bool DecodePcx(const uint8_t* p, size_t n, wxImage& out)
{
    if (!LooksLikePcx(p, n))
        return false;
    const bool encoded = p[2] == 1;
    const int bpp = p[3];
    // The corners are inclusive, so 0 to 639 is 640 pixels. LooksLikePcx has already refused a
    // right or bottom edge below its opposite, so the subtraction cannot wrap.
    const uint64_t width = uint64_t(Le16(p + 8)) - Le16(p + 4) + 1;
    const uint64_t height = uint64_t(Le16(p + 10)) - Le16(p + 6) + 1;
    const int planes = p[65];
    const size_t bytesPerLine = Le16(p + 66);
    const bool supported = (bpp == 1 && planes <= 4) || ((bpp == 2 || bpp == 4) && planes == 1) ||
                           (bpp == 8 && (planes == 1 || planes == 3 || planes == 4));
    // A plane's line must hold all its pixels, rounded up to bytes: 10 pixels of 1 bit need 2. The
    // pixel loop indexes the line without further checks and relies on this.
    if (!supported || bytesPerLine < (width * bpp + 7) / 8)
        return false;

    std::array<Rgba, 256> table{};
    size_t end = n;
    if (bpp == 8 && planes == 1) {
        // The palette is a marker byte and 256 RGB triples, 769 bytes in all. Moving end in front
        // of it keeps the line data from running into the colours.
        if (n >= 128 + 769 && p[n - 769] == 0x0C) {
            const uint8_t* pal = p + n - 768;
            for (size_t i = 0; i < 256; ++i)
                table[i] = Rgba{pal[3 * i], pal[3 * i + 1], pal[3 * i + 2], 255};
            end = n - 769;
        } else {
            // Without a palette the 8-bit values are taken as shades of grey.
            for (size_t i = 0; i < 256; ++i)
                table[i] = Rgba{uint8_t(i), uint8_t(i), uint8_t(i), 255};
        }
    } else if (bpp == 1 && planes == 1) {
        table[1] = Rgba{255, 255, 255, 255};
    } else {
        for (size_t i = 0; i < 16; ++i)
            table[i] = Rgba{p[16 + 3 * i], p[17 + 3 * i], p[18 + 3 * i], 255};
    }

    const size_t lineBytes = size_t(planes) * bytesPerLine;
    // Unpacked data must be present in full. For packed data only a plausible ratio can be asked
    // here; running out is caught while reading.
    if (encoded ? !WithinBudget(width, height, end - 128, kPcxRlePixelsPerByte)
                : (!WithinLimits(width, height) || lineBytes * height > end - 128))
        return false;

    Canvas c(int(width), int(height), planes == 4 && bpp == 8);
    if (!c.IsOk())
        return false;
    std::vector<uint8_t> line(lineBytes);
    size_t pos = 128;
    size_t run = 0;
    uint8_t runValue = 0;
    for (uint64_t y = 0; y < height; ++y) {
        // runs may carry over from one line into the next
        for (size_t i = 0; i < lineBytes;) {
            // A pending run is used up before new data is read. It lives outside both loops, which
            // is what lets it cross a line end.
            if (run > 0) {
                line[i++] = runValue;
                --run;
                continue;
            }
            if (pos >= end)
                return false;
            const uint8_t b = p[pos++];
            // Two set top bits mark a run and the low six give its length: 0xC5 0x10 stands for
            // five bytes of 0x10. A length of 0 writes nothing.
            if (encoded && (b & 0xC0) == 0xC0) {
                if (pos >= end)
                    return false;
                run = b & 0x3F;
                runValue = p[pos++];
            } else {
                line[i++] = b;
            }
        }
        for (uint64_t x = 0; x < width; ++x) {
            Rgba px;
            if (bpp == 8 && planes >= 3) {
                px = Rgba{line[x], line[bytesPerLine + x], line[2 * bytesPerLine + x],
                          planes == 4 ? line[3 * bytesPerLine + x] : uint8_t(255)};
            } else if (bpp == 8) {
                px = table[line[x]];
            } else if (bpp == 1) {
                int index = 0;
                // Plane k supplies bit k of the colour index, leftmost pixel in the top bit. Pixel
                // 10 is bit 5 of byte 1 in each plane.
                for (int k = 0; k < planes; ++k)
                    index |= ((line[k * bytesPerLine + x / 8] >> (7 - x % 8)) & 1) << k;
                px = table[index];
            } else {
                const size_t perByte = 8 / size_t(bpp);
                // Pixels are packed from the top bits down. With 2 bits each, pixel 5 is the
                // second in byte 1, so the shift is 4.
                const int shift = int((perByte - 1 - x % perByte) * bpp);
                px = table[(line[x / perByte] >> shift) & ((1 << bpp) - 1)];
            }
            c.Set(int64_t(x), int64_t(y), px);
        }
    }
    if (planes == 4 && bpp == 8)
        c.DropEmptyAlpha();
    out = c.Image();
    return true;
}

} // namespace vr::picture
