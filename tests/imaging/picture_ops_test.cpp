// Encoding, resampling, turning and fitting pictures.
#include "imaging/Picture.h"
#include "tests/common/TestUtil.h"
#include "tests/imaging/PictureSamples.h"

#include <gtest/gtest.h>

using namespace vrtest;
using vr::CPicture;
using vr::PictureDecode;

namespace {

// A picture with a different colour in every pixel, and a half-transparent column.
wxImage Gradient(int width, int height, bool alpha)
{
    // The default fill is black, which does not matter here because the loop writes each pixel.
    wxImage image(width, height);
    // The alpha plane must exist before the per-pixel SetAlpha below can write into it. The loop
    // then gives each pixel its value, so nothing is left uninitialised.
    if (alpha)
        image.SetAlpha();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The products wrap into a byte: at x = 37 the red value is 259 & 255 = 3.
            image.SetRGB(x, y, (x * 7) & 255, (y * 11) & 255, (x * y) & 255);
            if (alpha)
                image.SetAlpha(x, y, x == 1 ? 100 : 255);
        }
    return image;
}

// Compares size and RGB only. Alpha is not looked at, so tests that care about it must check it
// themselves.
bool SamePixels(const wxImage& a, const wxImage& b)
{
    // Sizes come first because the comparison below reads 3 * n bytes from both buffers, with n
    // taken from a alone.
    if (a.GetWidth() != b.GetWidth() || a.GetHeight() != b.GetHeight())
        return false;
    // Widening before the multiplication keeps the product out of int arithmetic.
    const size_t n = size_t(a.GetWidth()) * a.GetHeight();
    return std::equal(a.GetData(), a.GetData() + 3 * n, b.GetData());
}

} // namespace

TEST(PictureEncode, PngRoundTripKeepsPixelsAndAlpha)
{
    const CPicture picture(Gradient(37, 23, true));
    std::vector<uint8_t> png;
    ASSERT_TRUE(picture.Encode(vr::kPicturePng, png));
    EXPECT_EQ(vr::DetectPictureFormat(png.data(), png.size()), vr::kPicturePng);
    CPicture back;
    ASSERT_EQ(back.Decode(png.data(), png.size(), vr::kPicturePng), PictureDecode::Ok);
    EXPECT_TRUE(SamePixels(back.GetImage(), picture.GetImage()));
    // Reading single alpha values needs an alpha plane, hence the assertion before them. Column 1
    // is the one Gradient sets to 100; column 2 stands for the opaque rest.
    ASSERT_TRUE(back.GetImage().HasAlpha());
    EXPECT_EQ(back.GetImage().GetAlpha(1, 5), 100);
    EXPECT_EQ(back.GetImage().GetAlpha(2, 5), 255);
}

TEST(PictureEncode, EveryWritableFormatReadsBack)
{
    const CPicture picture(Gradient(40, 30, false));
    struct Case
    {
        int format;
        // When false, only the format and the size are checked after the round trip, since palette
        // reduction, JPEG loss or one-bit pixels change the colours.
        bool lossless;
    };
    const Case cases[] = {
        {vr::kPictureBmp, true}, {vr::kPictureGif, false}, {vr::kPictureJpeg, false},
        {vr::kPicturePng, true}, {vr::kPictureIco, true},  {vr::kPictureTiff, true},
        {vr::kPictureTga, true}, {vr::kPicturePcx, false}, {vr::kPictureWbmp, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_TRUE(vr::CanEncodePictureFormat(c.format));
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(picture.Encode(c.format, bytes));
        // TGA and WBMP have no signature at their start, so the expected format is passed along
        // with the bytes.
        EXPECT_EQ(vr::DetectPictureFormat(bytes.data(), bytes.size(), c.format), c.format);
        CPicture back;
        ASSERT_EQ(back.Decode(bytes.data(), bytes.size(), c.format), PictureDecode::Ok);
        EXPECT_EQ(back.GetWidth(), 40);
        EXPECT_EQ(back.GetHeight(), 30);
        if (c.lossless) {
            EXPECT_TRUE(SamePixels(back.GetImage(), picture.GetImage()));
        }
    }
}

TEST(PictureEncode, WhatCannotBeEncodedFails)
{
    // Filled beforehand, so that the emptiness check after the failed call proves Encode clears
    // the output rather than leaving old bytes in it.
    std::vector<uint8_t> bytes = {1, 2, 3};
    EXPECT_FALSE(CPicture().Encode(vr::kPicturePng, bytes));
    EXPECT_TRUE(bytes.empty());
    // 300 pixels wide serves two checks below: it is over the icon limit of 256, and it gives GIF
    // more colours than a palette holds.
    const CPicture picture(Gradient(300, 20, false));
    EXPECT_FALSE(picture.Encode(vr::kPictureMetafile, bytes));
    EXPECT_FALSE(picture.Encode(vr::kPictureNone, bytes));
    EXPECT_FALSE(picture.Encode(42, bytes));
    EXPECT_FALSE(picture.Encode(vr::kPictureIco, bytes)); // an icon holds 256 pixels a side at most
    EXPECT_TRUE(picture.Encode(vr::kPictureGif, bytes));  // more than 256 colours, quantised
}

// Formats without transparency get transparent parts on white.
TEST(PictureEncode, TransparencyOnWhite)
{
    // Both pixels are black and differ only in alpha, so a red value of 255 on the left can only
    // come from the white behind it.
    wxImage image(2, 1);
    image.SetAlpha();
    image.SetRGB(0, 0, 0, 0, 0);
    image.SetAlpha(0, 0, 0);
    image.SetRGB(1, 0, 0, 0, 0);
    image.SetAlpha(1, 0, 255);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(CPicture(image).Encode(vr::kPicturePcx, bytes));
    CPicture back;
    ASSERT_EQ(back.Decode(bytes.data(), bytes.size(), vr::kPicturePcx), PictureDecode::Ok);
    EXPECT_EQ(back.GetImage().GetRed(0, 0), 255);
    EXPECT_EQ(back.GetImage().GetRed(1, 0), 0);
}

// WBMP is ours: rows of bits, 1 for white, after the type, a fixed header byte and the sizes.
TEST(PictureEncode, WbmpLayout)
{
    // Ten pixels need two bytes a row, the leftmost pixel in the top bit. Pixel 0 of row 0 gives
    // 0x80, 0x00; pixel 9 of row 1 is the second bit of the second byte, giving 0x00, 0x40. The
    // grey level 200 counts as white.
    wxImage image(10, 2);
    image.SetRGB(wxRect(0, 0, 10, 2), 0, 0, 0);
    image.SetRGB(0, 0, 255, 255, 255);
    image.SetRGB(9, 1, 200, 200, 200);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(CPicture(image).Encode(vr::kPictureWbmp, bytes));
    EXPECT_EQ(Hex(bytes), Hex({0, 0, 10, 2, 0x80, 0x00, 0x00, 0x40}));

    // Sizes are stored seven bits to a byte, with the top bit set while more follow: 130 = 1 * 128
    // + 2 becomes 0x81, 0x02. The header thus grows to 5 bytes, and 130 pixels fill 17 bytes.
    wxImage wide(130, 1);
    ASSERT_TRUE(CPicture(wide).Encode(vr::kPictureWbmp, bytes));
    EXPECT_EQ(Hex(Bytes(bytes.begin(), bytes.begin() + 5)), Hex({0, 0, 0x81, 0x02, 1}));
    EXPECT_EQ(bytes.size(), 5u + 17u);
}

TEST(PictureOps, ResampleModes)
{
    const CPicture picture(Gradient(64, 32, false));
    // Besides the named modes, 0 and 7 must also succeed and give the requested size.
    for (int mode : {int(vr::kResampleNearest), int(vr::kResampleBicubic), int(vr::kResampleBilinear), 0, 7}) {
        SCOPED_TRACE(mode);
        CPicture small;
        ASSERT_TRUE(picture.Resample(16, 8, mode, small));
        EXPECT_EQ(small.GetWidth(), 16);
        EXPECT_EQ(small.GetHeight(), 8);
    }
    CPicture out;
    EXPECT_FALSE(picture.Resample(0, 8, 1, out));
    EXPECT_FALSE(picture.Resample(16, -1, 1, out));
    // 70000 * 70000 is 4.9 billion pixels, more than 32 bits can count, so the request must be
    // refused.
    EXPECT_FALSE(picture.Resample(70000, 70000, 1, out));
    EXPECT_FALSE(CPicture().Resample(16, 8, 1, out));
    // nearest pixel of a 2 x 1 picture doubled keeps the colours exactly
    wxImage two(2, 1);
    // Columns 0 and 1 of the result come from the first pixel, 2 and 3 from the second. The checks
    // at x = 1 and x = 2 sit on either side of that border, where blending would show.
    two.SetRGB(0, 0, 10, 20, 30);
    two.SetRGB(1, 0, 200, 100, 50);
    CPicture doubled;
    ASSERT_TRUE(CPicture(two).Resample(4, 2, vr::kResampleNearest, doubled));
    EXPECT_EQ(doubled.GetImage().GetRed(1, 1), 10);
    EXPECT_EQ(doubled.GetImage().GetRed(2, 0), 200);

    EXPECT_EQ(vr::NormalizeResampleMode(1), 1);
    EXPECT_EQ(vr::NormalizeResampleMode(2), 2);
    // Values outside 1 to 3 fall back to 3, below the range as well as above it.
    EXPECT_EQ(vr::NormalizeResampleMode(0), 3);
    EXPECT_EQ(vr::NormalizeResampleMode(4), 3);
    EXPECT_EQ(vr::NormalizeResampleMode(-1), 3);
}

TEST(PictureOps, QuarterTurnsAndMirrors)
{
    // the 3 x 2 card: top row red, green, blue
    CPicture picture(TestCard());
    // The turn happens in place and swaps the sides. A pixel at (x, y) moves to (height - 1 - y,
    // x), so red goes from (0, 0) to (1, 0) and blue from (2, 0) to (1, 2).
    ASSERT_TRUE(picture.RotateRight());
    ASSERT_EQ(picture.GetWidth(), 2);
    ASSERT_EQ(picture.GetHeight(), 3);
    EXPECT_EQ(picture.GetImage().GetRed(1, 0), 255); // red went to the top right
    EXPECT_EQ(picture.GetImage().GetBlue(1, 2), 255);

    // Starts again from the unturned card, because the operations change the picture they are
    // called on.
    picture.SetImage(TestCard());
    ASSERT_TRUE(picture.RotateLeft());
    EXPECT_EQ(picture.GetImage().GetRed(0, 2), 255); // red went to the bottom left
    EXPECT_EQ(picture.GetImage().GetBlue(0, 0), 255);
    // Undoes the left turn, so the card must come back pixel for pixel.
    ASSERT_TRUE(picture.RotateRight());
    EXPECT_TRUE(SamePixels(picture.GetImage(), TestCard()));

    picture.SetImage(TestCard());
    ASSERT_TRUE(picture.FlipHorizontal());
    EXPECT_EQ(picture.GetImage().GetBlue(0, 0), 255);
    // Works on the already mirrored picture: both flips together bring (2, 1) to (0, 0).
    ASSERT_TRUE(picture.FlipVertical());
    EXPECT_EQ(picture.GetImage().GetRed(0, 0), 128); // grey, once bottom right

    CPicture empty;
    EXPECT_FALSE(empty.RotateLeft());
    EXPECT_FALSE(empty.RotateRight());
    EXPECT_FALSE(empty.FlipHorizontal());
    EXPECT_FALSE(empty.FlipVertical());
}

TEST(PictureOps, FittedGeometry)
{
    struct Case
    {
        int width, height, boxWidth, boxHeight;
        // Both the drawn size and the margins round down. For 300 x 100 in 160 x 80 the height is
        // 100 * 160 / 300 = 53, and the top margin is (80 - 53) / 2 = 13.
        int drawnWidth, drawnHeight, left, top;
    };
    const Case cases[] = {
        {1000, 500, 200, 200, 200, 100, 0, 50}, // shrunk to the box's width
        {100, 50, 200, 200, 100, 50, 50, 75},   // never enlarged, centred
        {500, 1000, 200, 200, 100, 200, 50, 0}, // shrunk to the box's height
        {1000, 500, 160, 80, 160, 80, 0, 0},    // same shape as the box
        {1001, 500, 160, 80, 160, 79, 0, 0},    // truncated, margin of half the rest
        {999, 500, 160, 80, 159, 80, 0, 0},
        {300, 100, 160, 80, 160, 53, 0, 13},
        {200, 200, 200, 200, 200, 200, 0, 0},
        {3, 5000, 160, 80, 0, 80, 80, 0},       // a thin picture truncates to nothing
        {201, 1, 200, 200, 200, 0, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " in " << c.boxWidth << "x" << c.boxHeight);
        vr::CFittedRect r;
        // Success does not promise a visible area: 3 x 5000 returns true with a drawn width of 0.
        ASSERT_TRUE(vr::FitPictureIntoBox(c.width, c.height, c.boxWidth, c.boxHeight, r));
        EXPECT_EQ(r.width, c.drawnWidth);
        EXPECT_EQ(r.height, c.drawnHeight);
        EXPECT_EQ(r.left, c.left);
        EXPECT_EQ(r.top, c.top);
    }
    vr::CFittedRect r;
    // A zero side, in the picture or in the box, is refused.
    EXPECT_FALSE(vr::FitPictureIntoBox(0, 10, 100, 100, r));
    EXPECT_FALSE(vr::FitPictureIntoBox(10, 10, 0, 100, r));
}

TEST(PictureOps, Thumbnails)
{
    struct Case
    {
        int width, height, format, thumbWidth, thumbHeight;
    };
    // The box is 160 x 80 throughout. Unlike FitPictureIntoBox, which gives 3 x 5000 a width of 0,
    // a thumbnail keeps at least one pixel there, so there is something to encode.
    const Case cases[] = {
        {1000, 500, vr::kPictureJpeg, 160, 80},
        {300, 100, vr::kPicturePng, 160, 53},
        {100, 50, vr::kPictureGif, 100, 50},  // never enlarged
        {3, 5000, vr::kPictureBmp, 1, 80},    // keeps a pixel of width
        {1000, 500, vr::kPictureWbmp, 160, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " as " << c.format);
        const CPicture picture(Gradient(c.width, c.height, false));
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(vr::MakeThumbnail(picture, 160, 80, vr::kResampleBilinear, c.format, bytes));
        CPicture thumb;
        // Decoding the result shows that the bytes really are in the requested format, and gives
        // the size to compare.
        ASSERT_EQ(thumb.Decode(bytes.data(), bytes.size(), c.format), PictureDecode::Ok);
        EXPECT_EQ(thumb.GetDecodedFormat(), c.format);
        EXPECT_EQ(thumb.GetWidth(), c.thumbWidth);
        EXPECT_EQ(thumb.GetHeight(), c.thumbHeight);
    }
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(vr::MakeThumbnail(CPicture(), 160, 80, 3, vr::kPicturePng, bytes));
    // The picture is fine here; the call fails because a metafile cannot be encoded, as in the
    // test of Encode above.
    EXPECT_FALSE(vr::MakeThumbnail(CPicture(Gradient(10, 10, false)), 160, 80, 3, vr::kPictureMetafile, bytes));
}
