// Header probes: what a picture's header claims, checked against its bytes before any decoder
// allocates for it.
#include "imaging/Picture.h"
#include "imaging/PictureCodecs.h"

#include <algorithm>
#include <cstring>

namespace vr::picture {

namespace {

// Any picture up to this many pixels may be decoded from however few bytes: its memory is small.
constexpr uint64_t kFreePixels = uint64_t(1) << 20;

// Pixels that one byte of compressed data can at most stand for in practice, per format. They sit
// well above what real encoders reach (deflate tops out near 1032:1 on the raw bytes).
constexpr uint64_t kJpegPixelsPerByte = 1024;
constexpr uint64_t kGifPixelsPerByte = 4096;
constexpr uint64_t kTiffPixelsPerByte = 8300;

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

} // namespace

bool WithinLimits(uint64_t width, uint64_t height)
{
    // A zero side is refused here, so callers can pass on a size they never found as 0 and have it
    // rejected.
    if (width == 0 || height == 0)
        return false;
    if (width > uint64_t(kMaxPictureSide) || height > uint64_t(kMaxPictureSide))
        return false;
    // The sides are checked first, which keeps this product from wrapping.
    return width * height <= kMaxPicturePixels;
}

// Beyond the pixel limits, a large picture must bring enough data to be believable. At 1024 pixels
// per byte, 2048 x 2048 is 4194304 pixels and needs at least 4096 bytes, provided the limits allow
// that size.
bool WithinBudget(uint64_t width, uint64_t height, uint64_t dataBytes, uint64_t pixelsPerByte)
{
    if (!WithinLimits(width, height))
        return false;
    const uint64_t pixels = width * height;
    if (pixels <= kFreePixels)
        return true;
    // dataBytes and pixelsPerByte are small enough here (sizes of memory, ratios below 2^14)
    return pixels <= dataBytes * pixelsPerByte;
}

// The probe works out how many bytes the pixels take once inflated and asks whether the IDAT data
// present could produce that many. Nothing is inflated and no checksum is verified.
bool ProbePng(const uint8_t* p, size_t n)
{
    // 33 bytes are the signature and the complete IHDR chunk: length, type, 13 bytes of data and
    // checksum. The fixed offsets read below all lie within them.
    if (n < 33 || std::memcmp(p, kPngSignature, 8) != 0)
        return false;
    if (Be32(p + 8) != 13 || std::memcmp(p + 12, "IHDR", 4) != 0)
        return false;
    const uint32_t width = Be32(p + 16);
    const uint32_t height = Be32(p + 20);
    const int depth = p[24];
    const int colourType = p[25];
    const bool interlaced = p[28] != 0;
    int channels = 0;
    bool depthOk = false;
    // Each colour type allows only certain depths. An unknown type leaves depthOk false and is
    // refused after the switch.
    switch (colourType) {
    case 0:
        channels = 1;
        depthOk = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        break;
    case 3:
        channels = 1;
        depthOk = depth == 1 || depth == 2 || depth == 4 || depth == 8;
        break;
    case 2:
        channels = 3;
        depthOk = depth == 8 || depth == 16;
        break;
    case 4:
        channels = 2;
        depthOk = depth == 8 || depth == 16;
        break;
    case 6:
        channels = 4;
        depthOk = depth == 8 || depth == 16;
        break;
    default:
        break;
    }
    if (!depthOk || !WithinLimits(width, height))
        return false;

    // the compressed bytes of every IDAT chunk present
    uint64_t idat = 0;
    size_t pos = 33;
    while (pos + 8 <= n) {
        const uint32_t length = Be32(p + pos);
        if (length > 0x7FFFFFFFu)
            break;
        const uint8_t* type = p + pos + 4;
        // A chunk cut short by the end of the data counts only with the bytes that are there, so a
        // large claimed length does not raise the budget.
        const size_t avail = std::min<uint64_t>(length, n - pos - 8);
        if (std::memcmp(type, "IDAT", 4) == 0)
            idat += avail;
        if (std::memcmp(type, "IEND", 4) == 0)
            break;
        // The 12 bytes are length, type and checksum. Stopping here keeps pos within n, which the
        // subtraction above depends on.
        if (uint64_t(pos) + 12 + length > n)
            break;
        pos += 12 + length;
    }
    if (idat == 0)
        return false;
    // A row is rounded up to whole bytes and has one filter byte in front. Ten pixels of 1-bit
    // grey take 2 + 1 bytes, ten of 8-bit RGB take 30 + 1.
    const uint64_t rowBytes = (uint64_t(width) * channels * depth + 7) / 8 + 1;
    uint64_t raw = rowBytes * height;
    if (interlaced)
        raw += uint64_t(height) * 8; // filter bytes of the extra passes
    // The fixed 65536 lets small pictures through whatever their ratio. A plain 1000 x 1000 RGBA
    // picture is 4001000 raw bytes and so needs at least 3785 bytes of IDAT data.
    return raw <= idat * 1040 + 65536;
}

// Segments are stepped over by their lengths until the first frame header, which holds the size.
// The answer is then the pixel budget against the bytes after that header.
bool ProbeJpeg(const uint8_t* p, size_t n)
{
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8)
        return false;
    size_t pos = 2;
    for (;;) {
        while (pos < n && p[pos] != 0xFF)
            ++pos; // stray bytes before a marker, which libjpeg passes over too
        // A marker may be preceded by several 0xFF bytes; the first byte that differs is its code.
        while (pos < n && p[pos] == 0xFF)
            ++pos;
        if (pos >= n)
            return false;
        const uint8_t marker = p[pos++];
        if (marker == 0x00 || marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // markers without a length, or a stray byte pair
        if (marker == 0xD9 || marker == 0xDA)
            return false; // image end or data before any frame header
        if (pos + 2 > n)
            return false;
        // The length includes its own two bytes, so adding it to pos leads to the next marker. A
        // value under 2 cannot be genuine.
        const size_t length = Be16(p + pos);
        if (length < 2 || pos + length > n)
            return false;
        // Frame headers share the range 0xC0 to 0xCF with three other markers: Huffman tables
        // (0xC4), a reserved code (0xC8) and arithmetic coding settings (0xCC).
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
                           marker != 0xCC;
        if (frame) {
            // Length, precision, height, width and component count fill 8 bytes, so the reads up
            // to pos + 7 stay inside the segment.
            if (length < 8)
                return false;
            const uint32_t height = Be16(p + pos + 3);
            const uint32_t width = Be16(p + pos + 5);
            const int components = p[pos + 7];
            if (components < 1 || components > 4)
                return false;
            return WithinBudget(width, height, n - (pos + length), kJpegPixelsPerByte);
        }
        pos += length;
    }
}

// The block structure is walked as far as the frames go, adding up the pixels they claim and the
// bytes in their data sub-blocks. No codes are decoded.
bool ProbeGif(const uint8_t* p, size_t n)
{
    if (n < 13 || (std::memcmp(p, "GIF87a", 6) != 0 && std::memcmp(p, "GIF89a", 6) != 0))
        return false;
    // The fifth byte tells GIF89a from GIF87a. For the older form the walk stops after one frame.
    const bool animated = p[4] == '9';
    const uint32_t screenWidth = Le16(p + 6);
    const uint32_t screenHeight = Le16(p + 8);
    if (screenWidth == 0 || screenHeight == 0)
        return false;
    size_t pos = 13;
    if (p[10] & 0x80)
        pos += 3 * (size_t(2) << (p[10] & 7));
    if (pos > n)
        return false;

    // wx reads every frame of an animation: the budget is for all of them together
    uint64_t pixels = 0;
    uint64_t dataBytes = 0;
    int frames = 0;
    // This moves the shared pos past a chain of sub-blocks and its terminator, adding up the bytes
    // if a counter is given. A last block cut short can leave pos beyond n, which the loops accept
    // because they test pos < n.
    auto skipSubBlocks = [&](uint64_t* counted) {
        while (pos < n) {
            const size_t length = p[pos++];
            if (length == 0)
                return;
            if (counted)
                *counted += std::min(length, n - pos);
            pos += length;
        }
    };
    while (pos < n) {
        const uint8_t block = p[pos++];
        if (block == 0x3B)
            break;
        if (block == 0x21) {
            if (pos >= n)
                break;
            ++pos; // label
            skipSubBlocks(nullptr);
        } else if (block == 0x2C) {
            if (pos + 9 > n)
                break;
            const uint32_t width = Le16(p + pos + 4);
            const uint32_t height = Le16(p + pos + 6);
            const uint8_t flags = p[pos + 8];
            pos += 9;
            if (width == 0 || height == 0 || width > screenWidth || height > screenHeight)
                return false;
            // The local colour table is skipped without a check of its own; the next test catches
            // a table that runs past the end.
            if (flags & 0x80)
                pos += 3 * (size_t(2) << (flags & 7));
            if (pos >= n)
                return false;
            const int codeSize = p[pos++];
            if (codeSize < 1 || codeSize > 8)
                return false; // wx's decoder overruns its tables on larger code sizes
            uint64_t frameBytes = 0;
            skipSubBlocks(&frameBytes);
            pixels += uint64_t(width) * height;
            dataBytes += frameBytes;
            ++frames;
            // Testing after each frame ends the walk as soon as the sum is too large.
            if (pixels > kMaxPicturePixels)
                return false;
            if (!animated)
                break;
        }
        // wx passes over any other byte between blocks, and so do we
    }
    if (frames == 0)
        return false;
    // Ten frames of 640 x 480 make 3072000 pixels, above the free amount, so together they need at
    // least 750 bytes of data.
    return pixels <= kFreePixels || pixels <= dataBytes * kGifPixelsPerByte;
}

// Only the first image directory is read, and only for width and height. Both byte orders and both
// the classic and the BigTIFF layout are handled.
bool ProbeTiff(const uint8_t* p, size_t n)
{
    if (n < 8)
        return false;
    bool little;
    if (p[0] == 'I' && p[1] == 'I')
        little = true;
    else if (p[0] == 'M' && p[1] == 'M')
        little = false;
    else
        return false;
    // These readers follow the file's byte order but do not check bounds; each use must come after
    // a test against n.
    auto u16 = [&](size_t at) { return little ? Le16(p + at) : Be16(p + at); };
    auto u32 = [&](size_t at) { return little ? Le32(p + at) : Be32(p + at); };
    auto u64 = [&](size_t at) {
        return little ? (uint64_t(u32(at + 4)) << 32) | u32(at) : (uint64_t(u32(at)) << 32) | u32(at + 4);
    };
    const uint16_t magic = u16(2);
    uint64_t width = 0, height = 0;
    if (magic == 42) {
        // The offset is held in 64 bits, so adding the directory size to a value near the 32-bit
        // maximum does not wrap before the test.
        const uint64_t ifd = u32(4);
        if (ifd < 8 || ifd + 2 > n)
            return false;
        const uint64_t count = u16(ifd);
        if (ifd + 2 + count * 12 > n)
            return false;
        for (uint64_t i = 0; i < count; ++i) {
            const size_t e = size_t(ifd + 2 + i * 12);
            const uint16_t tag = u16(e);
            const uint16_t type = u16(e + 2);
            if (tag != 256 && tag != 257)
                continue;
            // A 16-bit value sits in the first two bytes of the field in either byte order, so it
            // is read as 16 bits. Another type gives 0, which the final check refuses.
            const uint64_t value = type == 3 ? u16(e + 8) : type == 4 ? u32(e + 8) : 0;
            (tag == 256 ? width : height) = value;
        }
    } else if (magic == 43) {
        // BigTIFF: 8-byte offsets and counts, 20-byte entries
        if (n < 16 || u16(4) != 8)
            return false;
        const uint64_t ifd = u64(8);
        if (ifd < 16 || ifd > n || n - ifd < 8)
            return false;
        const uint64_t count = u64(size_t(ifd));
        // The count is a full 64-bit number from the file. Dividing the room left by the entry
        // size avoids a multiplication that could wrap.
        if (count > (n - ifd - 8) / 20)
            return false;
        for (uint64_t i = 0; i < count; ++i) {
            const size_t e = size_t(ifd + 8 + i * 20);
            const uint16_t tag = u16(e);
            const uint16_t type = u16(e + 2);
            if (tag != 256 && tag != 257)
                continue;
            // The value starts at byte 12 because the entry's count takes 8 bytes here; type 16 is
            // a 64-bit integer.
            const uint64_t value = type == 3 ? u16(e + 12) : type == 4 ? u32(e + 12) : type == 16 ? u64(e + 12) : 0;
            (tag == 256 ? width : height) = value;
        }
    } else {
        return false;
    }
    // A size tag that was not found has left its side at 0, so this refuses it. The whole file
    // length counts as picture data.
    return WithinBudget(width, height, n, kTiffPixelsPerByte);
}

// The whole directory must fit, but only its first entry is examined. That picture must start
// behind the directory and inside the data.
bool LooksLikeIco(const uint8_t* p, size_t n)
{
    if (n < 22 || Le16(p) != 0 || (Le16(p + 2) != 1 && Le16(p + 2) != 2))
        return false;
    const uint32_t count = Le16(p + 4);
    if (count == 0 || 6 + uint64_t(count) * 16 > n)
        return false;
    const uint8_t* e = p + 6;
    const uint32_t size = Le32(e + 8);
    const uint32_t offset = Le32(e + 12);
    return e[3] == 0 && size >= 12 && offset >= 6 + count * 16 && offset < n;
}

// The format has no signature at its start, so the test rests on header fields agreeing with each
// other. It can therefore accept other data that happens to fit.
bool LooksLikeTga(const uint8_t* p, size_t n)
{
    if (n < 18)
        return false;
    const int mapType = p[1];
    const int type = p[2];
    const int mapBits = p[7];
    const int width = Le16(p + 12);
    const int height = Le16(p + 14);
    const int bpp = p[16];
    const int descriptor = p[17];
    if (mapType > 1 || width == 0 || height == 0 || (descriptor & 0xC0) != 0)
        return false;
    if (mapType == 1 && mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32)
        return false;
    // Bit 3 marks the run-length form of a type. Clearing it brings 9, 10 and 11 to the same cases
    // as 1, 2 and 3.
    switch (type & ~8) {
    case 1:
        return (type == 1 || type == 9) && mapType == 1 && (bpp == 8 || bpp == 16);
    case 2:
        return (type == 2 || type == 10) && (bpp == 15 || bpp == 16 || bpp == 24 || bpp == 32);
    case 3:
        return (type == 3 || type == 11) && (bpp == 8 || bpp == 16);
    default:
        return false;
    }
}

// The 129 bytes are the 128-byte header and at least one byte of data. DecodePcx calls this first
// and depends on it for its header reads and its size arithmetic.
bool LooksLikePcx(const uint8_t* p, size_t n)
{
    if (n < 129 || p[0] != 0x0A)
        return false;
    const int version = p[1];
    if (version != 0 && version != 2 && version != 3 && version != 4 && version != 5)
        return false;
    const int bpp = p[3];
    if (p[2] > 1 || (bpp != 1 && bpp != 2 && bpp != 4 && bpp != 8))
        return false;
    const int planes = p[65];
    return Le16(p + 8) >= Le16(p + 4) && Le16(p + 10) >= Le16(p + 6) && planes >= 1 && planes <= 4 &&
           Le16(p + 66) > 0;
}

namespace {

// A WBMP multi-byte integer: 7 bits a byte, high bit set on all but the last.
bool ReadUintVar(const uint8_t* p, size_t n, size_t& pos, uint32_t& value)
{
    value = 0;
    // Four bytes give at most 28 bits, so the value cannot overflow; a longer number is refused.
    // The bytes 0x81 0x00 read as 128.
    for (int i = 0; i < 4; ++i) {
        if (pos >= n)
            return false;
        const uint8_t b = p[pos++];
        value = (value << 7) | (b & 0x7F);
        if (!(b & 0x80))
            return true;
    }
    return false;
}

} // namespace

// On success bitsPos is the offset of the first pixel byte. On failure width and height may
// already have been changed, so they are meaningful only when this returns true.
bool ParseWbmpHeader(const uint8_t* p, size_t n, uint32_t& width, uint32_t& height, size_t& bitsPos)
{
    size_t pos = 0;
    uint32_t type = 0;
    if (!ReadUintVar(p, n, pos, type) || type != 0)
        return false;
    if (pos >= n || p[pos++] != 0) // no extension headers
        return false;
    if (!ReadUintVar(p, n, pos, width) || !ReadUintVar(p, n, pos, height))
        return false;
    bitsPos = pos;
    return width > 0 && height > 0;
}

bool LooksLikeWbmp(const uint8_t* p, size_t n, bool exactSize)
{
    uint32_t width = 0, height = 0;
    size_t pos = 0;
    if (!ParseWbmpHeader(p, n, width, height, pos))
        return false;
    // Rows are padded to whole bytes: 10 x 4 pixels need 2 * 4 = 8 bytes after the header. Sides
    // of at most 28 bits keep the product within 64.
    const uint64_t need = pos + (uint64_t(width) + 7) / 8 * height;
    // The format has hardly any signature, so an exact match of the length is the stronger test;
    // without it, trailing bytes are accepted.
    return exactSize ? need == n : need <= n;
}

bool LooksLikeMetafile(const uint8_t* p, size_t n)
{
    if (n >= 4 && Le32(p) == 0x9AC6CDD7u) // placeable WMF
        return true;
    if (n >= 18) { // plain WMF: type 1 or 2, header of 9 words, version 1 or 3
        const uint16_t type = Le16(p);
        const uint16_t version = Le16(p + 4);
        if ((type == 1 || type == 2) && Le16(p + 2) == 9 && (version == 0x0100 || version == 0x0300))
            return true;
    }
    // An enhanced metafile starts with a record of type 1 and carries its mark at byte 40, hence
    // the 44 bytes.
    return n >= 44 && Le32(p) == 1 && std::memcmp(p + 40, " EMF", 4) == 0;
}

} // namespace vr::picture
