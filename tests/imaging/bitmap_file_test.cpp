// Device-independent bitmaps and BMP files.
#include "imaging/BitmapFile.h"
#include "imaging/Picture.h"
#include "tests/common/TestUtil.h"
#include "tests/imaging/PictureSamples.h"

#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/mstream.h>

using namespace vrtest;

namespace {

// 2 x 2: red, green on top; blue, white below.
wxImage Square()
{
    // Four different corners make a flipped row order, mirrored columns or swapped colour channels
    // show up in any comparison.
    wxImage image(2, 2);
    image.SetRGB(0, 0, 255, 0, 0);
    image.SetRGB(1, 0, 0, 255, 0);
    image.SetRGB(0, 1, 0, 0, 255);
    image.SetRGB(1, 1, 255, 255, 255);
    return image;
}

// What wx's own BMP reader makes of a file: a reader that is not ours.
wxImage ReadByWx(const Bytes& file)
{
    // The handlers have to be registered before LoadFile, which looks one up by type. A file that
    // wx cannot read gives an image that is not Ok, without a log message, so callers check IsOk.
    vr::EnsureImageHandlers();
    wxLogNull quiet;
    wxMemoryInputStream in(file.data(), file.size());
    wxImage image;
    image.LoadFile(in, wxBITMAP_TYPE_BMP);
    return image;
}

// Gives header, colour table and pixel bits, without the file header. A refusal is recorded as a
// failure here, so tests that expect one call CopyImageToDib themselves.
Bytes Dib(const wxImage& image, int bitCount, uint32_t compression = vr::kDibRgb)
{
    Bytes dib;
    EXPECT_TRUE(vr::CopyImageToDib(image, compression, bitCount, dib));
    return dib;
}

// Puts the 14-byte file header in front of the block.
Bytes File(const Bytes& dib)
{
    Bytes file;
    EXPECT_TRUE(vr::BuildBmpFile(dib, file));
    return file;
}

} // namespace

TEST(BitmapFile, TrueColourLayout)
{
    // Rows are padded to a multiple of 4 bytes: 2 pixels of 3 bytes make 6, stored as 8. Two rows
    // give the 16 bytes of image size, and 14 + 40 + 16 gives the file size of 70.
    const Bytes expected = Concat({
        {'B', 'M'}, DWord(70), DWord(0), DWord(54), // bits right after the 40-byte header
        DWord(40), DWord(2), DWord(2), Word(1), Word(24), DWord(0), DWord(16), DWord(0), DWord(0), DWord(0), DWord(0),
        {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0}, // bottom row first: blue, white, padding
        {0, 0, 0xFF, 0, 0xFF, 0, 0, 0},       // red, green, padding
    });
    EXPECT_EQ(Hex(File(Dib(Square(), 24))), Hex(expected));
}

TEST(BitmapFile, ColourTableOffsets)
{
    struct Case
    {
        // The colour table has its full length whatever the image uses: 2, 16 or 256 entries of 4
        // bytes, and none for 24 and 32 bits. The offset counts from the start of the file, the
        // block size leaves out the 14-byte file header.
        int bitCount;
        uint32_t offset;
        size_t blockSize;
    };
    const Case cases[] = {
        {1, 14 + 40 + 8, 40 + 8 + 4 * 2},
        {4, 14 + 40 + 64, 40 + 64 + 4 * 2},
        {8, 14 + 40 + 1024, 40 + 1024 + 4 * 2}, // a 256-colour bitmap: 1078
        {24, 54, 40 + 8 * 2},
        {32, 54, 40 + 8 * 2},
    };
    // A new wxImage is black, so one white pixel makes exactly two colours, which fit even the
    // 1-bit case.
    wxImage twoColours(2, 2);
    twoColours.SetRGB(0, 0, 255, 255, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bitCount);
        const Bytes dib = Dib(twoColours, c.bitCount);
        EXPECT_EQ(dib.size(), c.blockSize);
        const Bytes file = File(dib);
        ASSERT_GE(file.size(), 14u);
        // Bytes 10 to 13 of the file header hold the offset of the pixel bits, bytes 2 to 5 the
        // size of the whole file.
        EXPECT_EQ(Hex(Bytes(file.begin() + 10, file.begin() + 14)), Hex(DWord(c.offset)));
        EXPECT_EQ(Hex(Bytes(file.begin() + 2, file.begin() + 6)), Hex(DWord(uint32_t(c.blockSize + 14))));
        // wx's reader finds the same pixels
        const wxImage read = ReadByWx(file);
        ASSERT_TRUE(read.IsOk());
        EXPECT_EQ(read.GetRed(0, 0), 255);
        EXPECT_EQ(read.GetRed(1, 0), 0);
        EXPECT_EQ(read.GetBlue(1, 1), 0);
    }
}

TEST(BitmapFile, PalettedBlockLayout)
{
    // colours in the order they first appear: red, green, blue, white
    const Bytes dib = Dib(Square(), 4);
    // Table entries are stored as blue, green, red and a zero byte, so red comes out as 00 00 FF
    // 00. Just the four used entries of 16 are compared.
    const Bytes table(dib.begin() + 40, dib.begin() + 40 + 16);
    EXPECT_EQ(Hex(table), Hex({0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0}));
    // Two pixels share a byte, the left one in the high half. The bottom row is blue (2) and white
    // (3), hence 0x23; the top row is red (0) and green (1), hence 0x01.
    const Bytes bits(dib.begin() + 40 + 64, dib.end());
    EXPECT_EQ(Hex(bits), Hex({0x23, 0, 0, 0, 0x01, 0, 0, 0}));

    wxImage many(20, 1);
    for (int x = 0; x < 20; ++x)
        many.SetRGB(x, 0, x, x, x);
    // Starts out filled, to show that a refusal empties the output.
    Bytes refused = {1};
    EXPECT_FALSE(vr::CopyImageToDib(many, vr::kDibRgb, 4, refused)); // 20 colours do not fit 16
    EXPECT_TRUE(refused.empty());
}

TEST(BitmapFile, AlphaInTheFourthByte)
{
    wxImage image = Square();
    image.SetAlpha();
    // SetAlpha without arguments only allocates the channel and leaves its values undefined, so
    // each pixel is set.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            image.SetAlpha(x, y, 255);
    image.SetAlpha(0, 0, 60);
    const Bytes dib = Dib(image, 32);
    // The header takes 40 bytes and the bottom row 2 x 4, so the top row starts at byte 48.
    EXPECT_EQ(Hex(Bytes(dib.begin() + 48, dib.begin() + 52)), Hex({0, 0, 0xFF, 60})); // red, top-left
    std::vector<uint8_t> bmp;
    ASSERT_TRUE(vr::CPicture(image).Encode(vr::kPictureBmp, bmp));
    vr::CPicture back;
    ASSERT_EQ(back.Decode(bmp.data(), bmp.size(), vr::kPictureBmp), vr::PictureDecode::Ok);
    ASSERT_TRUE(back.GetImage().HasAlpha());
    EXPECT_EQ(back.GetImage().GetAlpha(0, 0), 60);
    EXPECT_EQ(back.GetImage().GetAlpha(1, 1), 255);
}

TEST(BitmapFile, RefusedBlocks)
{
    Bytes dib;
    // Refused for the compression (twice), for the bit count of 16 and for an image without
    // pixels.
    EXPECT_FALSE(vr::CopyImageToDib(Square(), vr::kDibBitfields, 32, dib));
    EXPECT_FALSE(vr::CopyImageToDib(Square(), vr::kDibRle8, 8, dib));
    EXPECT_FALSE(vr::CopyImageToDib(Square(), vr::kDibRgb, 16, dib));
    EXPECT_FALSE(vr::CopyImageToDib(wxImage(), vr::kDibRgb, 24, dib));
    Bytes file;
    EXPECT_FALSE(vr::BuildBmpFile(Bytes(20, 0), file));
    EXPECT_FALSE(vr::BuildBmpFile(Concat({DWord(400), Repeat(0, 60)}), file)); // header longer than the block
    // Here the 40-byte header is complete (4 + 10 + 2 + 24) and says 8 bits per pixel, but the
    // colour table that this needs does not follow.
    EXPECT_FALSE(vr::BuildBmpFile(Concat({DWord(40), Repeat(0, 10), Word(8), Repeat(0, 24)}), file)); // no table
}

TEST(BitmapFile, WrittenAndReadBack)
{
    TempDir dir;
    const Bytes dib = Dib(Square(), 24);
    ASSERT_TRUE(vr::WriteDibFile(dir.File(wxS("chart.bmp")), dib));
    const std::string written = ReadFile(dir.File(wxS("chart.bmp")));
    EXPECT_EQ(Hex(Bytes(written.begin(), written.end())), Hex(File(dib)));
    // The folder is not created on demand, so the write fails.
    EXPECT_FALSE(vr::WriteDibFile(dir.File(wxS("missing/chart.bmp")), dib));
    EXPECT_FALSE(vr::WriteDibFile(dir.File(wxS("bad.bmp")), Bytes(8, 0)));

    wxImage back;
    ASSERT_TRUE(vr::CreateImageFromDib(dib, back));
    ASSERT_EQ(back.GetWidth(), 2);
    EXPECT_EQ(back.GetRed(0, 0), 255);
    EXPECT_EQ(back.GetGreen(1, 0), 255);
    EXPECT_EQ(back.GetBlue(0, 1), 255);
    // 50 bytes hold the header and 10 of the 16 bytes of pixel bits.
    EXPECT_FALSE(vr::CreateImageFromDib(Bytes(dib.begin(), dib.begin() + 50), back));
}
