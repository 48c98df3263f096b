// Readers of BMP (and the bitmaps inside icons), ICO, GIF, TGA, PCX and WBMP, the BMP and WBMP
// writers, and the silenced way into wx's TIFF reader. Every size is checked against the
// bytes before allocation, and every pixel read or written is inside its buffer.
#include "imaging/PictureCodecs.h"

#include "imaging/ImageHandlers.h"

#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace vr::picture {

namespace {

// Pixels that one byte of run-length data can stand for at most in practice.
constexpr uint64_t kBmpRlePixelsPerByte = 4096;
constexpr uint64_t kTgaRlePixelsPerByte = 64;
constexpr uint64_t kPcxRlePixelsPerByte = 256;

struct Rgba
{
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

// A picture under construction: RGB rows top-down and, when asked for, an alpha plane.
class Canvas
{
public:
    Canvas(int width, int height, bool withAlpha) : m_width(width), m_height(height)
    {
        m_image.Create(width, height, false);
        if (withAlpha && m_image.IsOk()) {
            m_image.SetAlpha(nullptr);
            std::memset(m_image.GetAlpha(), 255, size_t(width) * height);
        }
    }

    bool IsOk() const { return m_image.IsOk(); }

    void Set(int64_t x, int64_t y, const Rgba& c)
    {
        if (x < 0 || y < 0 || x >= m_width || y >= m_height)
            return;
        const size_t i = size_t(y) * m_width + size_t(x);
        unsigned char* rgb = m_image.GetData() + 3 * i;
        rgb[0] = c.r;
        rgb[1] = c.g;
        rgb[2] = c.b;
        if (m_image.HasAlpha())
            m_image.GetAlpha()[i] = c.a;
    }

    void Fill(const Rgba& c)
    {
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                Set(x, y, c);
    }

    // Drops an alpha plane that is transparent everywhere: such files mean "no alpha".
    void DropEmptyAlpha()
    {
        if (!m_image.HasAlpha())
            return;
        const unsigned char* a = m_image.GetAlpha();
        const size_t n = size_t(m_width) * m_height;
        for (size_t i = 0; i < n; ++i)
            if (a[i] != 0)
                return;
        m_image.ClearAlpha();
    }

    wxImage& Image() { return m_image; }

private:
    wxImage m_image;
    int m_width;
    int m_height;
};

// One colour channel of a bit-field pixel, widened or narrowed to 8 bits.
struct Channel
{
    uint32_t mask = 0;
    int shift = 0;
    int bits = 0;

    explicit Channel(uint32_t m = 0) : mask(m)
    {
        if (m) {
            shift = std::countr_zero(m);
            bits = std::popcount(m);
        }
    }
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

// ---------------------------------------------------------------------------------------------
// DIB and BMP

struct DibInfo
{
    int64_t width = 0;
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

    if (icon) {
        if (d.height <= 0)
            return false;
        d.height /= 2; // the colour bits and the mask below them
    }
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
        d.entries = colorsUsed ? colorsUsed : full;
        d.storedEntries = d.entries;
    } else {
        d.storedEntries = colorsUsed; // an optional table that the pixels do not use
    }
    if (d.tablePos > n || d.storedEntries > (n - d.tablePos) / d.entrySize)
        return false;
    return true;
}

// Decodes the run-length bits; damaged or short data ends the picture where it is.
void DecodeDibRle(const uint8_t* p, size_t n, size_t pos, const DibInfo& d, const Rgba* table, Canvas& c)
{
    c.Fill(table[0]);
    const bool four = d.bpp == 4;
    int64_t x = 0, row = 0;
    auto put = [&](int64_t px, int index) { c.Set(px, d.height - 1 - row, table[index]); };
    while (pos + 2 <= n && row < d.height) {
        const uint8_t a = p[pos], b = p[pos + 1];
        pos += 2;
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
            x += p[pos];
            row += p[pos + 1];
            pos += 2;
        } else {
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

bool DecodeDib(const uint8_t* p, size_t n, size_t bitsOffset, bool icon, wxImage& out)
{
    DibInfo d;
    if (!ReadDibInfo(p, n, icon, d))
        return false;

    // entries past the used part of the table read as black
    std::array<Rgba, 256> table{};
    for (size_t i = 0; i < std::min<size_t>(d.entries, 256); ++i) {
        const uint8_t* e = p + d.tablePos + i * d.entrySize;
        table[i] = Rgba{e[2], e[1], e[0], 255};
    }

    const size_t tableEnd = d.tablePos + d.storedEntries * d.entrySize;
    const size_t bits = bitsOffset ? bitsOffset : tableEnd;
    if (bits > n)
        return false;
    const uint64_t width = uint64_t(d.width), height = uint64_t(d.height);
    const uint64_t stride = ((width * d.bpp + 31) / 32) * 4;
    const bool rle = d.compression == 1 || d.compression == 2;
    if (rle) {
        if (!WithinBudget(width, height, n - bits, kBmpRlePixelsPerByte))
            return false;
    } else {
        if (!WithinLimits(width, height))
            return false;
        const uint64_t need = stride * (height - 1) + (width * d.bpp + 7) / 8;
        if (need > n - bits)
            return false;
    }

    const bool mayHaveAlpha = d.bpp == 32 && (!d.bitFields || d.alpha.bits > 0);
    Canvas c(int(width), int(height), mayHaveAlpha);
    if (!c.IsOk())
        return false;

    if (rle) {
        DecodeDibRle(p, n, bits, d, table.data(), c);
    } else {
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

// ---------------------------------------------------------------------------------------------
// ICO

bool DecodeIco(const uint8_t* p, size_t n, wxImage& out)
{
    if (n < 6 || Le16(p) != 0 || (Le16(p + 2) != 1 && Le16(p + 2) != 2))
        return false;
    const size_t count = std::min<size_t>(Le16(p + 4), (n - 6) / 16);
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

    struct Entry
    {
        size_t offset, size;
        uint64_t area;
        int depth;
        bool png;
    };
    std::vector<Entry> entries;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* e = p + 6 + 16 * i;
        const size_t offset = Le32(e + 12);
        if (offset < 6 || offset >= n)
            continue;
        const size_t size = std::min<size_t>(Le32(e + 8), n - offset);
        const uint8_t* d = p + offset;
        if (size >= 33 && std::memcmp(d, kPng, 8) == 0) {
            const int channels = d[25] == 2 ? 3 : d[25] == 4 ? 2 : d[25] == 6 ? 4 : 1;
            entries.push_back({offset, size, uint64_t(Be32(d + 16)) * Be32(d + 20), d[24] * channels, true});
        } else if (size >= 40 && Le32(d) >= 40) {
            const int64_t w = int32_t(Le32(d + 4)), h = int32_t(Le32(d + 8)) / 2;
            if (w > 0 && h > 0)
                entries.push_back({offset, size, uint64_t(w) * uint64_t(h), Le16(d + 14), false});
        }
    }
    // the largest picture first, the deepest colours among equals
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.area != b.area ? a.area > b.area : a.depth > b.depth;
    });
    // a few tries at most: a damaged directory could list the same broken picture many times
    if (entries.size() > 4)
        entries.resize(4);
    for (const Entry& e : entries) {
        const uint8_t* d = p + e.offset;
        if (e.png ? DecodePng(d, e.size, out) : DecodeDib(d, e.size, 0, true, out))
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// TGA

namespace {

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
    if (pos > n)
        return false;

    const int base = type & 7;
    const bool rle = (type & 8) != 0;
    const size_t pixelSize = (size_t(bpp) + 7) / 8;
    const uint64_t total = width * height;
    if (rle ? !WithinBudget(width, height, n - pos, kTgaRlePixelsPerByte)
            : (!WithinLimits(width, height) || total * pixelSize > n - pos))
        return false;

    auto colour = [&](const uint8_t* s) -> Rgba {
        switch (base) {
        case 1: {
            const size_t index = pixelSize == 1 ? s[0] : Le16(s);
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
    out = c.Image();
    return true;
}

// ---------------------------------------------------------------------------------------------
// PCX

bool DecodePcx(const uint8_t* p, size_t n, wxImage& out)
{
    if (!LooksLikePcx(p, n))
        return false;
    const bool encoded = p[2] == 1;
    const int bpp = p[3];
    const uint64_t width = uint64_t(Le16(p + 8)) - Le16(p + 4) + 1;
    const uint64_t height = uint64_t(Le16(p + 10)) - Le16(p + 6) + 1;
    const int planes = p[65];
    const size_t bytesPerLine = Le16(p + 66);
    const bool supported = (bpp == 1 && planes <= 4) || ((bpp == 2 || bpp == 4) && planes == 1) ||
                           (bpp == 8 && (planes == 1 || planes == 3 || planes == 4));
    if (!supported || bytesPerLine < (width * bpp + 7) / 8)
        return false;

    std::array<Rgba, 256> table{};
    size_t end = n;
    if (bpp == 8 && planes == 1) {
        if (n >= 128 + 769 && p[n - 769] == 0x0C) {
            const uint8_t* pal = p + n - 768;
            for (size_t i = 0; i < 256; ++i)
                table[i] = Rgba{pal[3 * i], pal[3 * i + 1], pal[3 * i + 2], 255};
            end = n - 769;
        } else {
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
            if (run > 0) {
                line[i++] = runValue;
                --run;
                continue;
            }
            if (pos >= end)
                return false;
            const uint8_t b = p[pos++];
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
                for (int k = 0; k < planes; ++k)
                    index |= ((line[k * bytesPerLine + x / 8] >> (7 - x % 8)) & 1) << k;
                px = table[index];
            } else {
                const size_t perByte = 8 / size_t(bpp);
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

// ---------------------------------------------------------------------------------------------
// GIF

namespace {

// The LZW codes of one image, read across its data sub-blocks, lowest bit first.
class GifCodeReader
{
public:
    GifCodeReader(const uint8_t* p, size_t n, size_t pos) : m_p(p), m_n(n), m_pos(pos) {}

    // -1 at the end of the data
    int Next(int bits)
    {
        while (m_count < bits) {
            if (m_left == 0) {
                if (m_pos >= m_n)
                    return -1;
                m_left = m_p[m_pos++];
                if (m_left == 0) {
                    m_pos = m_n; // the block terminator: no more data
                    return -1;
                }
            }
            if (m_pos >= m_n)
                return -1;
            m_buffer |= uint32_t(m_p[m_pos++]) << m_count;
            m_count += 8;
            --m_left;
        }
        const int code = int(m_buffer & ((1u << bits) - 1));
        m_buffer >>= bits;
        m_count -= bits;
        return code;
    }

private:
    const uint8_t* m_p;
    size_t m_n;
    size_t m_pos;
    size_t m_left = 0;
    uint32_t m_buffer = 0;
    int m_count = 0;
};

// Decodes the LZW data into colour indices; data that ends early leaves the rest at 0.
void DecodeLzw(GifCodeReader& reader, int minCodeSize, std::vector<uint8_t>& indices)
{
    constexpr int kMaxCodes = 4096;
    std::vector<uint16_t> prefix(kMaxCodes);
    std::vector<uint8_t> suffix(kMaxCodes), stack(kMaxCodes + 1);
    const int clear = 1 << minCodeSize;
    const int end = clear + 1;
    int codeSize = minCodeSize + 1;
    int next = clear + 2;
    int previous = -1;
    uint8_t firstOfPrevious = 0;
    size_t out = 0;

    for (int i = 0; i < clear; ++i)
        suffix[i] = uint8_t(i);
    while (out < indices.size()) {
        const int code = reader.Next(codeSize);
        if (code < 0 || code == end)
            break;
        if (code == clear) {
            codeSize = minCodeSize + 1;
            next = clear + 2;
            previous = -1;
            continue;
        }
        int walk;
        size_t depth = 0;
        if (previous < 0) {
            if (code > clear)
                break; // a string before any was defined
            walk = code;
        } else if (code < next) {
            walk = code;
        } else if (code == next && next < kMaxCodes) {
            stack[depth++] = firstOfPrevious; // the previous string and its own first byte
            walk = previous;
        } else {
            break;
        }
        // strings are read back to front; every prefix is a smaller code, so this ends
        while (walk > end) {
            stack[depth++] = suffix[walk];
            walk = prefix[walk];
        }
        stack[depth++] = suffix[walk];
        const uint8_t first = stack[depth - 1];
        if (previous >= 0 && next < kMaxCodes) {
            prefix[next] = uint16_t(previous);
            suffix[next] = first;
            ++next;
            if (next == (1 << codeSize) && codeSize < 12)
                ++codeSize;
        }
        while (depth > 0 && out < indices.size())
            indices[out++] = stack[--depth];
        previous = code;
        firstOfPrevious = first;
    }
}

} // namespace

bool DecodeGif(const uint8_t* p, size_t n, wxImage& out)
{
    if (n < 13 || (std::memcmp(p, "GIF87a", 6) != 0 && std::memcmp(p, "GIF89a", 6) != 0))
        return false;
    size_t pos = 13;
    std::array<Rgba, 256> global{};
    size_t globalSize = 0;
    if (p[10] & 0x80) {
        globalSize = size_t(2) << (p[10] & 7);
        if (pos + 3 * globalSize > n)
            return false;
        for (size_t i = 0; i < globalSize; ++i)
            global[i] = Rgba{p[pos + 3 * i], p[pos + 3 * i + 1], p[pos + 3 * i + 2], 255};
        pos += 3 * globalSize;
    }
    int transparent = -1;
    while (pos < n) {
        const uint8_t block = p[pos++];
        if (block == 0x3B)
            return false; // the end, and no picture
        if (block == 0x21) {
            if (pos >= n)
                return false;
            const uint8_t label = p[pos++];
            if (label == 0xF9 && pos + 5 <= n && p[pos] == 4)
                transparent = (p[pos + 1] & 1) ? p[pos + 4] : -1;
            while (pos < n && p[pos] != 0)
                pos += size_t(p[pos]) + 1;
            ++pos;
            continue;
        }
        if (block != 0x2C)
            continue; // stray bytes between blocks are passed over
        if (pos + 9 > n)
            return false;
        const uint64_t width = Le16(p + pos + 4);
        const uint64_t height = Le16(p + pos + 6);
        const uint8_t flags = p[pos + 8];
        pos += 9;
        std::array<Rgba, 256> local{};
        const std::array<Rgba, 256>* table = &global;
        size_t tableSize = globalSize;
        if (flags & 0x80) {
            tableSize = size_t(2) << (flags & 7);
            if (pos + 3 * tableSize > n)
                return false;
            for (size_t i = 0; i < tableSize; ++i)
                local[i] = Rgba{p[pos + 3 * i], p[pos + 3 * i + 1], p[pos + 3 * i + 2], 255};
            pos += 3 * tableSize;
            table = &local;
        }
        if (pos >= n)
            return false;
        const int minCodeSize = p[pos++];
        if (minCodeSize < 1 || minCodeSize > 11 || !WithinBudget(width, height, n - pos, 4096))
            return false;

        std::vector<uint8_t> indices(size_t(width * height), 0);
        GifCodeReader reader(p, n, pos);
        DecodeLzw(reader, minCodeSize, indices);

        // interlaced rows come in four passes: every 8th from 0, every 8th from 4, every 4th from 2,
        // every 2nd from 1
        std::vector<uint32_t> rows;
        rows.reserve(size_t(height));
        if (flags & 0x40) {
            const uint32_t starts[4] = {0, 4, 2, 1}, steps[4] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (uint64_t y = starts[pass]; y < height; y += steps[pass])
                    rows.push_back(uint32_t(y));
        } else {
            for (uint64_t y = 0; y < height; ++y)
                rows.push_back(uint32_t(y));
        }
        Canvas c(int(width), int(height), transparent >= 0);
        if (!c.IsOk())
            return false;
        for (uint64_t i = 0; i < height; ++i) {
            const uint8_t* src = indices.data() + i * width;
            for (uint64_t x = 0; x < width; ++x) {
                const uint8_t index = src[x];
                Rgba px = index < tableSize ? (*table)[index] : Rgba{};
                if (int(index) == transparent)
                    px.a = 0;
                c.Set(int64_t(x), int64_t(rows[i]), px);
            }
        }
        out = c.Image();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// WBMP

bool DecodeWbmp(const uint8_t* p, size_t n, wxImage& out)
{
    uint32_t width = 0, height = 0;
    size_t pos = 0;
    if (!ParseWbmpHeader(p, n, width, height, pos))
        return false;
    const uint64_t stride = (uint64_t(width) + 7) / 8;
    if (!WithinLimits(width, height) || stride * height > n - pos)
        return false;
    Canvas c(int(width), int(height), false);
    if (!c.IsOk())
        return false;
    const Rgba white{255, 255, 255, 255}, black{0, 0, 0, 255};
    for (uint64_t y = 0; y < height; ++y) {
        const uint8_t* row = p + pos + y * stride;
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
        std::vector<uint8_t> row(stride, 0);
        for (int x = 0; x < width; ++x) {
            const size_t i = size_t(y) * width + x;
            // luminance on white where transparent
            const unsigned a = alpha ? alpha[i] : 255;
            const unsigned lum = (299 * rgb[3 * i] + 587 * rgb[3 * i + 1] + 114 * rgb[3 * i + 2]) / 1000;
            const unsigned onWhite = (lum * a + 255 * (255 - a)) / 255;
            if (onWhite >= 128)
                row[x / 8] |= uint8_t(0x80 >> (x % 8));
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// wx's readers

bool DecodeWithWx(const uint8_t* p, size_t n, wxBitmapType type, wxImage& out)
{
    // only TIFF is left to wx; every other format has a reader that stops at the end of its bytes
    if (type != wxBITMAP_TYPE_TIFF || !ProbeTiff(p, n))
        return false;
    EnsureImageHandlers();
    wxLogNull quiet; // the handlers report damage through wxLog; a failure here is enough
    wxMemoryInputStream in(p, n);
    wxImage image;
    if (!image.LoadFile(in, type) || !image.IsOk())
        return false;
    if (image.GetWidth() <= 0 || image.GetHeight() <= 0 ||
        !WithinLimits(uint64_t(image.GetWidth()), uint64_t(image.GetHeight())))
        return false;
    if (image.HasMask())
        image.InitAlpha(); // one kind of transparency downstream: the alpha plane
    out = image;
    return true;
}

} // namespace vr::picture
