// BMP pictures and the device-independent bitmaps inside icons: every header, colour table,
// bit-field and run-length layout, with every size checked against the bytes before allocation.
#include "imaging/PictureCodecs.h"

#include "imaging/PictureCanvas.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace vr::picture {

namespace {

// Pixels that one byte of run-length data can stand for at most in practice.
constexpr uint64_t kBmpRlePixelsPerByte = 4096;

// One colour channel of a bit-field pixel, widened or narrowed to 8 bits.
struct Channel
{
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    explicit Channel(uint32_t m = 0) : mask(m)
    {
        if (m) {
            // `shift` is the position of the lowest mask bit and `bits` the number of bits set:
            // 0x03E0 gives 5 and 5. A zero mask keeps `bits` at 0, which marks the channel as
            // absent.
            shift = std::countr_zero(m);
            bits = std::popcount(m);
        }
    }
    // Wide channels keep their top 8 bits; narrow ones are stretched so that their maximum becomes
    // 255. With 5 bits, 31 gives 255 and 16 gives 16 * 255 / 31 = 131. An absent channel yields
    // `missing`, which lets the caller choose 255 for alpha.
    uint8_t Get(uint32_t v, uint8_t missing = 0) const
    {
        if (!bits)
            return missing;
        const uint64_t value = (v & mask) >> shift;
        if (bits >= 8)
            return uint8_t(value >> (bits - 8));
        return uint8_t(value * 255 / ((uint64_t(1) << bits) - 1));
    }
};

// What ReadDibInfo learns from a header. Positions count from the start of the DIB header, not of
// the file, and after a successful read both width and height are positive.
struct DibInfo
{
    int64_t width = 0;
    // Wider than the stored 32-bit field, so that negating the most negative height cannot
    // overflow.
    int64_t height = 0;
    bool topDown = false;
    int bpp = 0;
    uint32_t compression = 0;
    size_t tablePos = 0;
    size_t entrySize = 4;
    size_t entries = 0;       // colour-table entries used for the pixels
    size_t storedEntries = 0; // entries the block holds before the bits
    Channel red, green, blue, alpha;
    bool bitFields = false;
};

// Fills `d` and returns true only for a layout the decoder handles, with the colour table known to
// lie inside the bytes. Whether the pixel bits fit is left to DecodeDib, which knows where they
// start.
bool ReadDibInfo(const uint8_t* p, size_t n, bool icon, DibInfo& d)
{
    if (n < 12)
        return false;
    const uint32_t headerSize = Le32(p);
    uint32_t colorsUsed = 0;
    if (headerSize == 12) {
        d.width = Le16(p + 4);
        d.height = Le16(p + 6);
        d.bpp = Le16(p + 10);
        // The 12-byte header goes with 3-byte table entries; the longer ones use 4 bytes.
        d.entrySize = 3;
        d.tablePos = 12;
    } else if (headerSize >= 40 && headerSize <= n) {
        d.width = int32_t(Le32(p + 4));
        d.height = int32_t(Le32(p + 8));
        d.bpp = Le16(p + 14);
        d.compression = Le32(p + 16);
        colorsUsed = Le32(p + 32);
        d.tablePos = headerSize;
        if (d.compression == 3 || d.compression == 6) {
            const size_t maskCount = d.compression == 6 ? 4 : 3;
            const uint8_t* m = p + 40;
            // Masks sit at offset 40 either way; what differs is whether the header size already
            // counts them. A 40-byte header with three masks puts the colour table at 40 + 12 =
            // 52, while a header of 52 bytes or more keeps its own size as the table position.
            if (headerSize < 40 + maskCount * 4) {
                // the masks follow a short header
                if (n < 40 + maskCount * 4)
                    return false;
                d.tablePos = 40 + maskCount * 4;
            }
            d.red = Channel(Le32(m));
            d.green = Channel(Le32(m + 4));
            d.blue = Channel(Le32(m + 8));
            if (maskCount == 4 || headerSize >= 56)
                d.alpha = Channel(Le32(m + 12));
            d.bitFields = true;
        }
    } else {
        return false;
    }

    // An icon stores twice its real height: 64 means 32 rows of colour and 32 of mask. A height of
    // 1 halves to 0 and is turned down below.
    if (icon) {
        if (d.height <= 0)
            return false;
        d.height /= 2; // the colour bits and the mask below them
    }
    // A negative height means that the first stored row is the top one.
    if (d.height < 0) {
        d.topDown = true;
        d.height = -d.height;
    }
    if (d.width <= 0 || d.height == 0)
        return false;
    switch (d.bpp) {
    case 1: case 4: case 8: case 16: case 24: case 32:
        break;
    default:
        return false;
    }
    switch (d.compression) {
    case 0:
        break;
    case 1:
        // Run-length rows are counted from the bottom by DecodeDibRle, so a top-down picture
        // cannot use them.
        if (d.bpp != 8 || d.topDown)
            return false;
        break;
    case 2:
        if (d.bpp != 4 || d.topDown)
            return false;
        break;
    case 3:
    case 6:
        if (d.bpp != 16 && d.bpp != 32)
            return false;
        break;
    default:
        return false; // embedded JPEG or PNG and the like
    }
    if (d.bpp <= 8) {
        const size_t full = size_t(1) << d.bpp;
        if (colorsUsed > full)
            return false;
        // Zero colours used means a full table, 16 entries at 4 bits per pixel.
        d.entries = colorsUsed ? colorsUsed : full;
        d.storedEntries = d.entries;
    } else {
        d.storedEntries = colorsUsed; // an optional table that the pixels do not use
    }
    // Dividing the space left, instead of multiplying the count, keeps a huge stored count from
    // overflowing: 1000 bytes with the table at 40 leave room for 960 / 4 = 240 entries.
    if (d.tablePos > n || d.storedEntries > (n - d.tablePos) / d.entrySize)
        return false;
    return true;
}

// Decodes the run-length bits; damaged or short data ends the picture where it is.
void DecodeDibRle(const uint8_t* p, size_t n, size_t pos, const DibInfo& d, const Rgba* table, Canvas& c)
{
    // Codes can skip pixels or end early; whatever they never reach shows the first table colour.
    c.Fill(table[0]);
    const bool four = d.bpp == 4;
    int64_t x = 0, row = 0;
    // `row` counts stored rows from the bottom, so it is flipped here. Canvas::Set drops anything
    // outside the picture.
    auto put = [&](int64_t px, int index) { c.Set(px, d.height - 1 - row, table[index]); };
    while (pos + 2 <= n && row < d.height) {
        const uint8_t a = p[pos], b = p[pos + 1];
        pos += 2;
        // A run of `a` pixels from one byte. With 4 bits its two halves alternate, high one first:
        // 5 and 0x1E give 1, 14, 1, 14, 1.
        if (a > 0) {
            // pixels right of the picture are dropped without a loop over them
            for (int k = 0; k < a && x + k < d.width; ++k)
                put(x + k, four ? ((k & 1) ? b & 15 : b >> 4) : b);
            x += a;
        } else if (b == 0) {
            x = 0;
            ++row;
        } else if (b == 1) {
            break;
        } else if (b == 2) {
            if (pos + 2 > n)
                break;
            // A jump: right by the first byte and on by the second in stored rows, which is
            // upwards in the picture.
            x += p[pos];
            row += p[pos + 1];
            pos += 2;
        } else {
            // `b` literal pixels. Five 4-bit pixels take (5 + 1) / 2 = 3 bytes, and the position
            // then moves on by 4 because of the padding.
            const size_t bytes = four ? (size_t(b) + 1) / 2 : b;
            if (pos + bytes > n)
                break;
            for (int k = 0; k < b && x + k < d.width; ++k) {
                const uint8_t v = p[pos + (four ? k / 2 : k)];
                put(x + k, four ? ((k & 1) ? v & 15 : v >> 4) : v);
            }
            x += b;
            pos += (bytes + 1) & ~size_t(1); // runs keep word alignment
        }
    }
}

// The AND mask of an icon as transparency, where it is present.
void ApplyIconMask(const uint8_t* p, size_t n, size_t pos, const DibInfo& d, Canvas& c)
{
    // One bit per pixel, with rows padded to 4 bytes: a width of 48 gives (48 + 31) / 32 = 2
    // words, or 8 bytes.
    const uint64_t stride = ((uint64_t(d.width) + 31) / 32) * 4;
    if (pos > n || stride * uint64_t(d.height) > n - pos)
        return;
    bool anySet = false;
    for (uint64_t i = 0; i < stride * uint64_t(d.height) && !anySet; ++i)
        anySet = p[pos + i] != 0;
    if (!anySet)
        return; // an all-opaque mask needs no alpha plane
    wxImage& image = c.Image();
    if (!image.HasAlpha()) {
        image.SetAlpha(nullptr);
        // A plane allocated by SetAlpha(nullptr) has no defined contents, so it starts fully
        // opaque.
        std::memset(image.GetAlpha(), 255, size_t(d.width) * d.height);
    }
    unsigned char* alpha = image.GetAlpha();
    for (int64_t row = 0; row < d.height; ++row) {
        const uint8_t* src = p + pos + row * stride;
        const int64_t y = d.height - 1 - row;
        for (int64_t x = 0; x < d.width; ++x)
            if (src[x / 8] & (0x80 >> (x % 8)))
                alpha[size_t(y) * d.width + size_t(x)] = 0;
    }
}

} // namespace

// Checks run from header to table to pixel bits, and the canvas is allocated only after all of
// them pass. `out` is assigned at the very end, so a false return leaves it alone.
bool DecodeDib(const uint8_t* p, size_t n, size_t bitsOffset, bool icon, wxImage& out)
{
    DibInfo d;
    if (!ReadDibInfo(p, n, icon, d))
        return false;

    // entries past the used part of the table read as black
    std::array<Rgba, 256> table{};
    for (size_t i = 0; i < std::min<size_t>(d.entries, 256); ++i) {
        const uint8_t* e = p + d.tablePos + i * d.entrySize;
        // Table entries are stored blue, green, red.
        table[i] = Rgba{e[2], e[1], e[0], 255};
    }

    const size_t tableEnd = d.tablePos + d.storedEntries * d.entrySize;
    const size_t bits = bitsOffset ? bitsOffset : tableEnd;
    if (bits > n)
        return false;
    const uint64_t width = uint64_t(d.width), height = uint64_t(d.height);
    // Rows are padded to 4 bytes: 5 pixels at 24 bits are 15 bytes in a stride of 16.
    const uint64_t stride = ((width * d.bpp + 31) / 32) * 4;
    const bool rle = d.compression == 1 || d.compression == 2;
    if (rle) {
        // The size of run-length data does not follow from the dimensions, so the picture is
        // weighed against the number of bytes instead.
        if (!WithinBudget(width, height, n - bits, kBmpRlePixelsPerByte))
            return false;
    } else {
        if (!WithinLimits(width, height))
            return false;
        // The last row may lack its padding: 5 x 2 at 24 bits needs 16 + 15 = 31 bytes, not 32.
        // The limits check comes first and keeps this product small.
        const uint64_t need = stride * (height - 1) + (width * d.bpp + 7) / 8;
        if (need > n - bits)
            return false;
    }

    // Without masks, the fourth byte of a 32-bit pixel may be alpha or just filler. It is read as
    // alpha here, and DropEmptyAlpha removes the plane later if it is zero throughout.
    const bool mayHaveAlpha = d.bpp == 32 && (!d.bitFields || d.alpha.bits > 0);
    Canvas c(int(width), int(height), mayHaveAlpha);
    if (!c.IsOk())
        return false;

    if (rle) {
        DecodeDibRle(p, n, bits, d, table.data(), c);
    } else {
        // The layout of 16-bit pixels without masks: 5 bits a channel, top bit unused.
        const Channel r16(0x7C00), g16(0x03E0), b16(0x001F);
        for (uint64_t row = 0; row < height; ++row) {
            const uint8_t* src = p + bits + row * stride;
            const int64_t y = d.topDown ? int64_t(row) : int64_t(height - 1 - row);
            for (uint64_t x = 0; x < width; ++x) {
                Rgba px;
                switch (d.bpp) {
                case 1:
                    px = table[(src[x / 8] >> (7 - x % 8)) & 1];
                    break;
                case 4:
                    px = table[(src[x / 2] >> ((x & 1) ? 0 : 4)) & 15];
                    break;
                case 8:
                    px = table[src[x]];
                    break;
                case 16: {
                    const uint32_t v = Le16(src + 2 * x);
                    if (d.bitFields)
                        px = Rgba{d.red.Get(v), d.green.Get(v), d.blue.Get(v), 255};
                    else
                        px = Rgba{r16.Get(v), g16.Get(v), b16.Get(v), 255};
                    break;
                }
                case 24:
                    px = Rgba{src[3 * x + 2], src[3 * x + 1], src[3 * x], 255};
                    break;
                default: {
                    const uint32_t v = Le32(src + 4 * x);
                    if (d.bitFields)
                        px = Rgba{d.red.Get(v), d.green.Get(v), d.blue.Get(v), d.alpha.Get(v, 255)};
                    else
                        px = Rgba{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), uint8_t(v >> 24)};
                    break;
                }
                }
                c.Set(int64_t(x), y, px);
            }
        }
    }
    if (mayHaveAlpha)
        c.DropEmptyAlpha();
    // Must follow DropEmptyAlpha: an icon whose alpha was all zero takes its transparency from the
    // mask, while one with real alpha ignores it. The mask starts right after the colour rows.
    if (icon && !c.Image().HasAlpha())
        ApplyIconMask(p, n, bits + size_t(stride * height), d, c);
    out = c.Image();
    return true;
}

bool DecodeBmp(const uint8_t* p, size_t n, wxImage& out)
{
    if (n < 14 + 12 || p[0] != 'B' || p[1] != 'M')
        return false;
    const uint32_t offset = Le32(p + 10);
    // an offset that points into the headers is taken as "right after the colour table"
    const size_t bits = offset > 14 + 12 ? offset - 14 : 0;
    return DecodeDib(p + 14, n - 14, bits, false, out);
}

} // namespace vr::picture
