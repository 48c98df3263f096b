/*
 * Turns pictures into uncompressed DIB blocks and BMP files, and hands blocks back to the picture
 * decoder. CopyImageToDib lays out header, colour table and rows; BuildBmpFile checks a block's
 * own header and puts the 14 file bytes in front. WriteDibFile adds the disk write to the second
 * step, and EncodeBmp chains both steps in memory. The functions share no state beyond the vectors
 * passed between them.
 */
#include "imaging/BitmapFile.h"

#include "base/FileIO.h"
#include "imaging/PictureCodecs.h"

#include <map>
#include <string_view>

namespace vr {

namespace {

// Low byte first whatever the machine's own order, as BMP fields need: 0x1234 goes out as 34 12.
void Put16(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(v >> (8 * i)));
}

// The image's colours in order of first appearance, when there are no more than `limit`.
bool CollectColours(const wxImage& image, size_t limit, std::vector<uint32_t>& table,
                    std::map<uint32_t, uint8_t>& index)
{
    const unsigned char* rgb = image.GetData();
    const size_t pixels = size_t(image.GetWidth()) * image.GetHeight();
    for (size_t i = 0; i < pixels; ++i) {
        // The key is 0xRRGGBB, so pure red is 0xFF0000. CopyImageToDib builds the same key to find
        // a pixel's index, so the two must change together.
        const uint32_t c = (uint32_t(rgb[3 * i]) << 16) | (uint32_t(rgb[3 * i + 1]) << 8) | rgb[3 * i + 2];
        if (index.count(c))
            continue;
        // Tested only for a colour not yet in the table, so an image with exactly `limit` colours
        // still passes. A limit of 256 at most also keeps the index within a byte.
        if (table.size() == limit)
            return false;
        index.emplace(c, uint8_t(table.size()));
        table.push_back(c);
    }
    return true;
}

} // namespace

bool CopyImageToDib(const wxImage& image, uint32_t compression, int bitCount, std::vector<uint8_t>& dib)
{
    dib.clear();
    if (!image.IsOk() || compression != kDibRgb)
        return false;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
        return false;
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4
    // words, 16 bytes.
    const uint64_t stride = ((uint64_t(width) * bitCount + 31) / 32) * 4;
    const uint64_t bitsSize = stride * uint64_t(height);
    if (bitsSize > 0x7FFFFFFFu)
        return false;

    std::vector<uint32_t> table;
    std::map<uint32_t, uint8_t> index;
    const size_t entries = bitCount <= 8 ? size_t(1) << bitCount : 0;
    if (entries && !CollectColours(image, entries, table, index))
        return false;
    // Fills the table up with black to its full 2, 16 or 256 entries, as the zero colour count in
    // the header promises. At 24 and 32 bits it stays empty.
    table.resize(entries, 0);

    dib.reserve(40 + entries * 4 + size_t(bitsSize));
    Put32(dib, 40);
    Put32(dib, uint32_t(width));
    Put32(dib, uint32_t(height)); // positive: bottom-up rows
    Put16(dib, 1);
    Put16(dib, uint32_t(bitCount));
    Put32(dib, compression);
    Put32(dib, uint32_t(bitsSize));
    Put32(dib, 0);
    Put32(dib, 0);
    Put32(dib, 0); // every entry of the table is used
    Put32(dib, 0);
    // An entry is stored as blue, green, red and a zero byte.
    for (uint32_t c : table) {
        dib.push_back(uint8_t(c));
        dib.push_back(uint8_t(c >> 8));
        dib.push_back(uint8_t(c >> 16));
        dib.push_back(0);
    }

    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    std::vector<uint8_t> row(size_t(stride), 0);
    for (int y = height - 1; y >= 0; --y) {
        // The buffer serves every row and packed pixels are OR-ed into it, so bits of the row
        // before would otherwise mix in.
        std::fill(row.begin(), row.end(), 0);
        const unsigned char* src = rgb + size_t(y) * width * 3;
        for (int x = 0; x < width; ++x) {
            const unsigned char r = src[3 * x], g = src[3 * x + 1], b = src[3 * x + 2];
            if (bitCount == 24 || bitCount == 32) {
                const size_t at = size_t(x) * (bitCount / 8);
                row[at] = b;
                row[at + 1] = g;
                row[at + 2] = r;
                if (bitCount == 32)
                    row[at + 3] = alpha ? alpha[size_t(y) * width + x] : 0;
            } else {
                const uint32_t i = index[(uint32_t(r) << 16) | (uint32_t(g) << 8) | b];
                const int perByte = 8 / bitCount;
                // The leftmost pixel takes the highest bits: at 4 bits a pixel x = 0 shifts by 4
                // and x = 1 by 0; at 1 bit x = 0 shifts by 7.
                const int shift = (perByte - 1 - x % perByte) * bitCount;
                row[size_t(x) / perByte] |= uint8_t(i << shift);
            }
        }
        dib.insert(dib.end(), row.begin(), row.end());
    }
    return true;
}

bool BuildBmpFile(const std::vector<uint8_t>& dib, std::vector<uint8_t>& file)
{
    file.clear();
    // The upper limit leaves room for the file header, so the total stays within 0x7FFFFFFF.
    if (dib.size() < 40 || dib.size() > 0x7FFFFFFFu - 14)
        return false;
    const uint32_t headerSize = picture::Le32(dib.data());
    if (headerSize < 40 || headerSize > dib.size())
        return false;
    const int bitCount = picture::Le16(dib.data() + 14);
    const uint64_t entries = bitCount <= 8 ? uint64_t(1) << bitCount : 0;
    // Counted from the start of the file: a 40-byte header with 8 bits a pixel gives 14 + 40 +
    // 1024 = 1078.
    const uint64_t offset = 14 + uint64_t(headerSize) + 4 * entries;
    if (offset > dib.size() + 14)
        return false;
    file.reserve(dib.size() + 14);
    file.push_back('B');
    file.push_back('M');
    Put32(file, uint32_t(dib.size() + 14));
    Put32(file, 0);
    Put32(file, uint32_t(offset));
    file.insert(file.end(), dib.begin(), dib.end());
    return true;
}

bool WriteDibFile(const wxString& path, const std::vector<uint8_t>& dib)
{
    std::vector<uint8_t> file;
    if (!BuildBmpFile(dib, file))
        return false;
    return WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
}

bool CreateImageFromDib(const std::vector<uint8_t>& dib, wxImage& out)
{
    return picture::DecodeDib(dib.data(), dib.size(), 0, false, out);
}

// The codecs' BMP encoder lives with the DIB code it is made of.
bool picture::EncodeBmp(const wxImage& image, std::vector<uint8_t>& out)
{
    std::vector<uint8_t> dib;
    // An invalid image is not asked for its alpha channel; it goes on as 24 bits and
    // CopyImageToDib refuses it.
    return CopyImageToDib(image, kDibRgb, image.IsOk() && image.HasAlpha() ? 32 : 24, dib) &&
           BuildBmpFile(dib, out);
}

} // namespace vr
