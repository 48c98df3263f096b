// GIF pictures: the first frame, its LZW codes read across the data sub-blocks, interlaced or not.
#include "imaging/PictureCodecs.h"

#include "imaging/PictureCanvas.h"

#include <array>
#include <cstring>
#include <vector>

namespace vr::picture {

namespace {

// The LZW codes of one image, read across its data sub-blocks, lowest bit first.
class GifCodeReader
{
public:
    // The reader borrows the bytes, so they must outlive it. The starting position has to be that
    // of the first sub-block's length byte, since m_left begins at 0.
    GifCodeReader(const uint8_t* p, size_t n, size_t pos) : m_p(p), m_n(n), m_pos(pos) {}

    // -1 at the end of the data
    int Next(int bits)
    {
        // Whole bytes are added until the code is covered. Codes are at most 12 bits wide, so at
        // most 11 bits wait here before a byte is added and the 32-bit buffer never overflows.
        while (m_count < bits) {
            if (m_left == 0) {
                if (m_pos >= m_n)
                    return -1;
                // Only the length byte is taken here. Bits already in m_buffer stay, so a code may
                // begin in one sub-block and end in the next.
                m_left = m_p[m_pos++];
                if (m_left == 0) {
                    m_pos = m_n; // the block terminator: no more data
                    return -1;
                }
            }
            if (m_pos >= m_n)
                return -1;
            // The new byte goes above the waiting bits. With 3 bits waiting and a 9-bit code
            // wanted, it is shifted up by 3, giving 11 bits; the code takes the low 9 and 2 remain
            // for the next call.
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
    // The stack has one slot more than there are codes, for the byte pushed ahead of the walk when
    // a code names the entry about to be defined.
    std::vector<uint8_t> suffix(kMaxCodes), stack(kMaxCodes + 1);
    // The two codes after the plain colours are reserved. For a minimum size of 8, clear is 256,
    // end is 257, the first string gets 258 and codes start at 9 bits.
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
        // The first code after a clear has no string before it, so it must be a plain colour, and
        // it defines no new entry below.
        if (previous < 0) {
            if (code > clear)
                break; // a string before any was defined
            walk = code;
        } else if (code < next) {
            walk = code;
        } else if (code == next && next < kMaxCodes) {
            // Here the code names the entry that this very step will define. If the previous
            // string was 5 7, the new one is 5 7 5; the 5 is pushed first because the stack is
            // emptied from the top.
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
        // The new entry is the previous string plus the first byte of this one. Once 4096 codes
        // exist the table stays as it is until a clear code.
        if (previous >= 0 && next < kMaxCodes) {
            prefix[next] = uint16_t(previous);
            suffix[next] = first;
            ++next;
            // The width grows as soon as the next free code no longer fits: after entry 511 is
            // stored, next is 512 and the following code is read with 10 bits.
            if (next == (1 << codeSize) && codeSize < 12)
                ++codeSize;
        }
        // A string running past the last pixel is cut off, so the output never grows beyond the
        // size the caller gave the vector.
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
        // The low three bits give the table size as a power of two: 0 means 2 colours, 7 means
        // 256.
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
            // The graphic control block sets the transparent index for the image that follows. The
            // position is left alone, so the loop below skips this block like any other extension.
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
        // The frame's left and top offsets, in the four bytes before, are not used: the result has
        // the size of the frame, not of the screen.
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
        // The upper bound of 11 keeps the first code width within 12 bits. The budget check must
        // come before the index buffer is allocated, and it also refuses a zero side.
        if (minCodeSize < 1 || minCodeSize > 11 || !WithinBudget(width, height, n - pos, 4096))
            return false;

        std::vector<uint8_t> indices(size_t(width * height), 0);
        GifCodeReader reader(p, n, pos);
        DecodeLzw(reader, minCodeSize, indices);

        // interlaced rows come in four passes: every 8th from 0, every 8th from 4, every 4th from 2,
        // every 2nd from 1
        std::vector<uint32_t> rows;
        rows.reserve(size_t(height));
        // Entry i of rows is the picture row that the i-th stored row belongs to. An interlaced
        // height of 10 gives 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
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
                // An index can exceed the colour table because the code size and the table size
                // are independent; such a pixel gets the default colour.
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

} // namespace vr::picture
