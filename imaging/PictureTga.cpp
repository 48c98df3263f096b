// TGA pictures: true-colour, grey and colour-mapped, plain or run-length, from either corner.
#include "imaging/PictureCodecs.h"

#include "imaging/PictureCanvas.h"

#include <algorithm>
#include <vector>

namespace vr::picture {

namespace {

// Pixels that one byte of run-length data can stand for at most in practice.
constexpr uint64_t kTgaRlePixelsPerByte = 64;

// Each five-bit channel is spread over the full byte by repeating its top three bits at the
// bottom, so 31 becomes 248 + 7 = 255 and 16 becomes 132. Bit 15 is ignored and the result is
// opaque.
Rgba From555(uint32_t v)
{
    auto widen = [](uint32_t x) { return uint8_t((x << 3) | (x >> 2)); };
    return Rgba{widen((v >> 10) & 31), widen((v >> 5) & 31), widen(v & 31), 255};
}

} // namespace

bool DecodeTga(const uint8_t* p, size_t n, wxImage& out)
{
    if (!LooksLikeTga(p, n))
        return false;
    const int mapType = p[1];
    const int type = p[2];
    const size_t mapFirst = Le16(p + 3);
    const size_t mapLength = Le16(p + 5);
    const int mapBits = p[7];
    const uint64_t width = Le16(p + 12);
    const uint64_t height = Le16(p + 14);
    const int bpp = p[16];
    const int descriptor = p[17];
    const bool withAlpha = (descriptor & 0x0F) != 0;
    const bool topOrigin = (descriptor & 0x20) != 0;
    const bool rightOrigin = (descriptor & 0x10) != 0;

    size_t pos = 18 + size_t(p[0]);
    std::vector<Rgba> map;
    if (mapType == 1) {
        const size_t entry = (size_t(mapBits) + 7) / 8;
        // The position is compared before the subtraction, because n - pos is unsigned and would
        // wrap to a huge number.
        if (pos > n || mapLength * entry > n - pos)
            return false;
        map.resize(mapLength);
        for (size_t i = 0; i < mapLength; ++i) {
            const uint8_t* e = p + pos + i * entry;
            if (entry == 2)
                map[i] = From555(Le16(e));
            else
                map[i] = Rgba{e[2], e[1], e[0], uint8_t(entry == 4 && withAlpha ? e[3] : 255)};
        }
        pos += mapLength * entry;
    }
    // Needed again for files without a map, whose position has not been compared with n yet.
    if (pos > n)
        return false;

    const int base = type & 7;
    const bool rle = (type & 8) != 0;
    const size_t pixelSize = (size_t(bpp) + 7) / 8;
    const uint64_t total = width * height;
    // Plain data must hold every pixel now, which lets its loop read without checks. For
    // run-length data the cheapest packet is a head byte and a one-byte pixel for 128 pixels,
    // hence 64 a byte; its loop checks each packet.
    if (rle ? !WithinBudget(width, height, n - pos, kTgaRlePixelsPerByte)
            : (!WithinLimits(width, height) || total * pixelSize > n - pos))
        return false;

    auto colour = [&](const uint8_t* s) -> Rgba {
        switch (base) {
        case 1: {
            const size_t index = pixelSize == 1 ? s[0] : Le16(s);
            // With mapFirst 16, index 18 picks entry 2; an index below the first or beyond the
            // last gives a default Rgba. Testing index >= mapFirst first keeps the subtraction
            // from wrapping.
            return index >= mapFirst && index - mapFirst < map.size() ? map[index - mapFirst] : Rgba{};
        }
        case 3:
            return Rgba{s[0], s[0], s[0], uint8_t(pixelSize == 2 && withAlpha ? s[1] : 255)};
        default:
            if (pixelSize == 2)
                return From555(Le16(s));
            return Rgba{s[2], s[1], s[0], uint8_t(pixelSize == 4 && withAlpha ? s[3] : 255)};
        }
    };

    const bool alphaPlane = withAlpha && (bpp == 32 || (base == 3 && bpp == 16) || (base == 1 && mapBits == 32));
    Canvas c(int(width), int(height), alphaPlane);
    if (!c.IsOk())
        return false;
    // Turns a pixel's place in file order into canvas coordinates. In a 4 x 3 picture stored from
    // the bottom right, pixel 1 lands at x 2, y 2.
    auto put = [&](uint64_t i, const Rgba& px) {
        const uint64_t row = i / width, col = i % width;
        c.Set(int64_t(rightOrigin ? width - 1 - col : col), int64_t(topOrigin ? row : height - 1 - row), px);
    };

    uint64_t i = 0;
    if (!rle) {
        for (; i < total; ++i)
            put(i, colour(p + pos + i * pixelSize));
    } else {
        while (i < total) {
            if (pos >= n)
                return false;
            const uint8_t head = p[pos++];
            // The low seven bits hold the count less one, so 0x82 is a run of 3. A packet may
            // cross rows, and one reaching past the last pixel is cut short.
            const uint64_t count = std::min<uint64_t>((head & 0x7F) + 1, total - i);
            if (head & 0x80) {
                if (pixelSize > n - pos)
                    return false;
                const Rgba px = colour(p + pos);
                pos += pixelSize;
                for (uint64_t k = 0; k < count; ++k)
                    put(i++, px);
            } else {
                if (count * pixelSize > n - pos)
                    return false;
                for (uint64_t k = 0; k < count; ++k, pos += pixelSize)
                    put(i++, colour(p + pos));
            }
        }
    }
    if (alphaPlane)
        c.DropEmptyAlpha();
    // Assigned only here, so a failed decode leaves the caller's image as it was.
    out = c.Image();
    return true;
}

} // namespace vr::picture
