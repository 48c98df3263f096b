// Decoding pictures from bytes: every format, format detection, damaged and oversized input.
#include "imaging/ExifReport.h"
#include "imaging/Picture.h"
#include "tests/common/TestUtil.h"
#include "tests/imaging/PictureSamples.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <atomic>
#include <cstdlib>
#include <random>
#include <thread>

using namespace vrtest;
using vr::CPicture;
using vr::PictureDecode;

namespace {

// The layer must work without a display.
const bool kNoDisplay = (unsetenv("DISPLAY"), unsetenv("WAYLAND_DISPLAY"), true);

// The components are int because wxImage returns unsigned char, which a failure message would
// print as characters instead of numbers.
struct Rgb
{
    int r, g, b;
};

::testing::AssertionResult PixelIs(const wxImage& image, int x, int y, Rgb want)
{
    // Reads the pixel directly, so the caller must already know that the image is valid and that x
    // and y lie inside it.
    const Rgb got{image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)};
    if (got.r == want.r && got.g == want.g && got.b == want.b)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << x << "," << y << " is " << got.r << "," << got.g << ","
                                         << got.b << ", want " << want.r << "," << want.g << "," << want.b;
}

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255}, kBlack{0, 0, 0},
    kGrey{128, 128, 128};

// Checks the card of three by two pixels that many samples share: red, green, blue above white,
// black, grey. Since no two of the six colours are equal, a flipped row order, a mirrored row or
// swapped colour channels shows up as a wrong pixel.
void ExpectTestCard(const wxImage& image)
{
    // A failure here leaves only this helper, before it reads pixels of an invalid image; the
    // calling test goes on.
    ASSERT_TRUE(image.IsOk());
    EXPECT_TRUE(PixelIs(image, 0, 0, kRed));
    EXPECT_TRUE(PixelIs(image, 1, 0, kGreen));
    EXPECT_TRUE(PixelIs(image, 2, 0, kBlue));
    EXPECT_TRUE(PixelIs(image, 0, 1, kWhite));
    EXPECT_TRUE(PixelIs(image, 1, 1, kBlack));
    EXPECT_TRUE(PixelIs(image, 2, 1, kGrey));
}

// Finds a sample by its exact name. An unknown name fails the test but does not stop it: the
// caller goes on with a sample that has no bytes.
const PictureSample& Sample(const std::string& name)
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for the callers that hold on to it.
    static const std::vector<PictureSample> samples = PictureSamples();
    for (const PictureSample& s : samples)
        if (s.name == name)
            return s;
    static const PictureSample none{};
    ADD_FAILURE() << "no sample " << name;
    return none;
}

// Uses EXPECT, not ASSERT, because googletest's ASSERT macros return without a value and so cannot
// stand in a function that returns one. After a failed decode the caller therefore still gets the
// picture.
CPicture Decoded(const Bytes& bytes, int format)
{
    CPicture picture;
    EXPECT_EQ(picture.Decode(bytes.data(), bytes.size(), format), PictureDecode::Ok);
    return picture;
}

} // namespace

TEST(PictureDecode, EveryFormatDecodesToItsSize)
{
    // The constant's initialiser does the work: it unsets the display variables before the tests
    // run, and its comma expression ends in true.
    ASSERT_TRUE(kNoDisplay);
    for (const PictureSample& s : PictureSamples()) {
        SCOPED_TRACE(s.name);
        ASSERT_FALSE(s.bytes.empty());
        // No hint is passed here, so the bytes alone must give away the format, even for formats
        // such as TGA that have no signature at their start.
        EXPECT_EQ(vr::DetectPictureFormat(s.bytes.data(), s.bytes.size()), s.format);
        // Each sample is decoded once under its own code and once with none named, and both ways
        // must give the same size and format. The cast gives both list entries the type int, which
        // the braced list needs.
        for (int code : {s.format, int(vr::kPictureNone)}) {
            CPicture picture;
            ASSERT_EQ(picture.Decode(s.bytes.data(), s.bytes.size(), code), PictureDecode::Ok) << "code " << code;
            EXPECT_EQ(picture.GetWidth(), s.width);
            EXPECT_EQ(picture.GetHeight(), s.height);
            EXPECT_EQ(picture.GetDecodedFormat(), s.format);
        }
    }
}

// The readers of our own keep every pixel where it belongs, whichever way the rows run.
TEST(PictureDecode, OwnReadersPlacePixels)
{
    // The exact colours are compared, so the list leaves out the JPEG sample, whose lossy
    // compression need not give them back unchanged.
    for (const char* name : {"bmp24", "bmp8-topdown", "bmp4", "bmp-rle8", "tga24", "tga32-rle", "tga-mapped", "pcx8",
                             "pcx24-rle", "gif", "png", "tiff", "ico-png"}) {
        SCOPED_TRACE(name);
        const PictureSample& s = Sample(name);
        ExpectTestCard(Decoded(s.bytes, s.format).GetImage());
    }
    // These samples hold a black and white checker pattern instead of the colour card, so an
    // inverted palette or bit order would swap the expected pixels.
    for (const char* name : {"bmp1", "pcx1", "wbmp"}) {
        SCOPED_TRACE(name);
        const wxImage image = Decoded(Sample(name).bytes, Sample(name).format).GetImage();
        EXPECT_TRUE(PixelIs(image, 0, 0, kWhite));
        EXPECT_TRUE(PixelIs(image, 1, 0, kBlack));
        EXPECT_TRUE(PixelIs(image, 2, 0, kWhite));
        EXPECT_TRUE(PixelIs(image, 0, 1, kBlack));
        EXPECT_TRUE(PixelIs(image, 1, 1, kWhite));
    }
    {
        // Besides the colours, a picture of 16 bits a pixel with no alpha of its own must not come
        // back with an alpha channel.
        const wxImage image = Decoded(Sample("bmp16-bitfields").bytes, vr::kPictureBmp).GetImage();
        EXPECT_TRUE(PixelIs(image, 0, 0, kRed));
        EXPECT_TRUE(PixelIs(image, 1, 0, kBlue));
        EXPECT_FALSE(image.HasAlpha());
    }
    {
        const wxImage image = Decoded(Sample("bmp-core").bytes, vr::kPictureBmp).GetImage();
        EXPECT_TRUE(PixelIs(image, 0, 0, kRed));
        EXPECT_TRUE(PixelIs(image, 1, 0, kGreen));
    }
    {
        // 1 x 3 interlaced: rows stored in the order 0, 2, 1
        const Bytes gif = Concat({Ascii("GIF87a"), Word(1), Word(3), {0x81, 0, 0},
                                  {0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 255, 0}, {0x2C}, Word(0), Word(0),
                                  Word(1), Word(3), {0x40}, {2, 2, 0x84, 0x52, 0}, {0x3B}});
        // Read from the low bits up, the data bytes 0x84 0x52 give the codes clear, 0, 2, 1, end.
        // The colour table is black, white, red, green, so the stored rows are black, red, white;
        // putting them back in the order 0, 2, 1 leaves white in the middle and red at the bottom.
        const wxImage image = Decoded(gif, vr::kPictureGif).GetImage();
        EXPECT_TRUE(PixelIs(image, 0, 0, kBlack));
        EXPECT_TRUE(PixelIs(image, 0, 1, kWhite));
        EXPECT_TRUE(PixelIs(image, 0, 2, kRed));
    }
    {
        const wxImage image = Decoded(Sample("tga-grey").bytes, vr::kPictureTga).GetImage();
        EXPECT_TRUE(PixelIs(image, 0, 0, kBlack));
        EXPECT_TRUE(PixelIs(image, 1, 0, kWhite));
    }
}

TEST(PictureDecode, TransparencyBecomesAlpha)
{
    {
        const wxImage image = Decoded(Sample("bmp32-alpha").bytes, vr::kPictureBmp).GetImage();
        // Asserted before the values are read, as wxImage gives alpha values only for an image
        // that has an alpha channel.
        ASSERT_TRUE(image.HasAlpha());
        EXPECT_EQ(image.GetAlpha(0, 0), 128);
        EXPECT_EQ(image.GetAlpha(1, 0), 255);
    }
    {
        const wxImage image = Decoded(Sample("ico32").bytes, vr::kPictureIco).GetImage();
        ASSERT_TRUE(image.HasAlpha());
        EXPECT_TRUE(PixelIs(image, 0, 0, kRed));
        EXPECT_EQ(image.GetAlpha(0, 0), 255);
        EXPECT_EQ(image.GetAlpha(1, 0), 128);
    }
    {
        // the icon's mask makes its top-left pixel transparent
        const wxImage image = Decoded(Sample("ico4-mask").bytes, vr::kPictureIco).GetImage();
        // The masked pixel keeps its colour: the card still expects red at 0,0, and only the alpha
        // value marks it as transparent.
        ExpectTestCard(image);
        ASSERT_TRUE(image.HasAlpha());
        EXPECT_EQ(image.GetAlpha(0, 0), 0);
        EXPECT_EQ(image.GetAlpha(1, 0), 255);
        EXPECT_EQ(image.GetAlpha(2, 1), 255);
    }
    {
        // 2 x 1, black and white, the white index transparent by the graphic control block
        const Bytes gif = Concat({Ascii("GIF89a"), Word(2), Word(1), {0x80, 0, 0}, {0, 0, 0, 255, 255, 255},
                                  {0x21, 0xF9, 4, 1, 0, 0, 1, 0}, {0x2C}, Word(0), Word(0), Word(2), Word(1),
                                  {0}, {2, 2, 0x44, 0x0A, 0}, {0x3B}});
        // The data bytes 0x44 0x0A give the codes clear, 0, 1, end: one black pixel, then one
        // white. The control block names index 1 as transparent, so the black pixel stays opaque
        // and the white one gets alpha 0.
        const wxImage image = Decoded(gif, vr::kPictureGif).GetImage();
        EXPECT_TRUE(PixelIs(image, 0, 0, kBlack));
        ASSERT_TRUE(image.HasAlpha());
        EXPECT_EQ(image.GetAlpha(0, 0), 255);
        EXPECT_EQ(image.GetAlpha(1, 0), 0);
    }
    {
        const wxImage image = Decoded(Sample("tga32-rle").bytes, vr::kPictureTga).GetImage();
        ASSERT_TRUE(image.HasAlpha());
        EXPECT_EQ(image.GetAlpha(2, 1), 64);
        EXPECT_EQ(image.GetAlpha(0, 0), 255);
    }
}

TEST(PictureDecode, DetectionByContent)
{
    const PictureSample& png = Sample("png");
    const PictureSample& tga = Sample("tga24");
    // The record type takes 4 bytes and the zeros 36, which puts the " EMF" signature at offset
    // 40, where an EMF header has it.
    const Bytes emf = Concat({DWord(1), Repeat(0, 36), Ascii(" EMF"), Repeat(0, 20)});
    const Bytes placeableWmf = Concat({{0xD7, 0xCD, 0xC6, 0x9A}, Repeat(0, 40)});
    // A plain WMF has no signature, only a plausible header: type 1, a header size of 9 words and
    // version 0x0300.
    const Bytes plainWmf = Concat({Word(1), Word(9), Word(0x0300), Repeat(0, 30)});
    struct Case
    {
        const char* what;
        Bytes bytes;
        // The format code handed over with the bytes. It helps where the content is ambiguous, but
        // a clear signature overrides it, as the PNG stored as JPEG shows.
        int hint;
        int expected;
    };
    // Two bytes are too few even when they are the JPEG start marker and the hint says JPEG, so
    // that case expects no format.
    const Case cases[] = {
        {"PNG stored as JPEG", png.bytes, vr::kPictureJpeg, vr::kPicturePng},
        {"TGA with its code", tga.bytes, vr::kPictureTga, vr::kPictureTga},
        {"TGA found without a code", tga.bytes, vr::kPictureNone, vr::kPictureTga},
        {"EMF", emf, vr::kPictureNone, vr::kPictureMetafile},
        {"placeable WMF", placeableWmf, vr::kPictureNone, vr::kPictureMetafile},
        {"plain WMF", plainWmf, vr::kPictureNone, vr::kPictureMetafile},
        {"text", Ascii("hello, this is not a picture at all"), vr::kPictureNone, vr::kPictureNone},
        {"too short", {0xFF, 0xD8}, vr::kPictureJpeg, vr::kPictureNone},
        // a WBMP that was not asked for must fill its bytes exactly
        {"WBMP with trailing bytes, asked", Concat({Sample("wbmp").bytes, {0, 0}}), vr::kPictureWbmp, vr::kPictureWbmp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(vr::DetectPictureFormat(c.bytes.data(), c.bytes.size(), c.hint), c.expected);
    }
    // A null pointer gives no format even with a length of 10, so the pointer has to be checked
    // before any byte is read.
    EXPECT_EQ(vr::DetectPictureFormat(nullptr, 10), vr::kPictureNone);

    // a mislabelled picture is read as what it is
    CPicture picture;
    EXPECT_EQ(picture.Decode(png.bytes.data(), png.bytes.size(), vr::kPictureJpeg), PictureDecode::Ok);
    EXPECT_EQ(picture.GetDecodedFormat(), vr::kPicturePng);
}

TEST(PictureDecode, MetafilesAreKeptButNotDrawn)
{
    // The metafile has its own result, NotDrawable, which lets a caller tell a picture it can keep
    // but not show from bytes that failed to decode.
    const Bytes emf = Concat({DWord(1), Repeat(0, 36), Ascii(" EMF"), Repeat(0, 20)});
    CPicture picture;
    EXPECT_EQ(picture.Decode(emf.data(), emf.size(), vr::kPictureMetafile), PictureDecode::NotDrawable);
    EXPECT_FALSE(picture.IsValid());
    EXPECT_EQ(picture.Decode(emf.data(), emf.size(), vr::kPictureNone), PictureDecode::NotDrawable);
    const Bytes junk = Ascii("whatever a metafile holds");
    // Under the metafile code the bytes are not examined for a signature: even plain text is
    // NotDrawable and not Failed.
    EXPECT_EQ(picture.Decode(junk.data(), junk.size(), vr::kPictureMetafile), PictureDecode::NotDrawable);
    EXPECT_FALSE(vr::CanEncodePictureFormat(vr::kPictureMetafile));
}

TEST(PictureDecode, EmptyAndForeignBytesFail)
{
    CPicture picture;
    EXPECT_EQ(picture.Decode(nullptr, 0, vr::kPicturePng), PictureDecode::Failed);
    const Bytes text = Ascii("not a picture, just some words");
    // Tries the codes 0 to 9 on the same text. The metafile code must stay outside this range,
    // since it answers NotDrawable for such bytes.
    for (int code = 0; code <= 9; ++code)
        EXPECT_EQ(picture.Decode(text.data(), text.size(), code), PictureDecode::Failed) << code;
    // a failed decode leaves the picture empty
    const PictureSample& png = Sample("png");
    // The object is filled first; without that, the checks below would also pass for a decode that
    // fails but leaves the old picture in place.
    ASSERT_EQ(picture.Decode(png.bytes.data(), png.bytes.size(), vr::kPicturePng), PictureDecode::Ok);
    EXPECT_EQ(picture.Decode(text.data(), text.size(), vr::kPicturePng), PictureDecode::Failed);
    EXPECT_FALSE(picture.IsValid());
    EXPECT_EQ(picture.GetWidth(), 0);
}

// Headers that claim far more pixels than their bytes can hold fail before anything is allocated
// for them (under the sanitizers an allocation of gigabytes would abort the test).
TEST(PictureDecode, ClaimedSizesBeyondTheDataFail)
{
    // 8000 x 8000 is within the limits, so only the bytes behind it can refuse it
    auto pngOf = [](uint8_t hi, uint8_t lo) {
        // Works on a copy of the sample and changes only the size. The two arguments are the low
        // bytes of a big-endian number: 0x1F, 0x40 is 8000 and 0xEA, 0x60 is 60000.
        Bytes png = Sample("png").bytes;
        const Bytes size = {0, 0, hi, lo, 0, 0, hi, lo};
        std::copy(size.begin(), size.end(), png.begin() + 16); // IHDR width and height
        return png;
    };
    auto bigJpeg = [] {
        Bytes jpeg = Sample("jpeg").bytes;
        // Looks for the baseline frame marker FF C0, starting after the two bytes of the start
        // marker. Two length bytes and one precision byte follow it, so the height lies at i + 5
        // and the width at i + 7. If no marker were found, the unchanged sample would decode and
        // the case would fail visibly.
        for (size_t i = 2; i + 9 < jpeg.size(); ++i)
            if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
                jpeg[i + 5] = jpeg[i + 7] = 0x1F; // height and width of the frame
                jpeg[i + 6] = jpeg[i + 8] = 0x40;
                break;
            }
        return jpeg;
    };
    auto bigGif = [] {
        Bytes gif = Sample("gif").bytes;
        // GIF stores numbers with the low byte first, so 0x40, 0x1F is 8000.
        gif[6] = gif[8] = 0x40; // the screen
        gif[7] = gif[9] = 0x1F;
        // Byte 13 follows the 6 byte header and the 7 byte screen description. Asking for four
        // zero bytes after 0x2C, the frame's left and top, keeps a 0x2C in the colour table from
        // being taken for the frame.
        for (size_t i = 13; i + 9 < gif.size(); ++i)
            if (gif[i] == 0x2C && gif[i + 1] == 0 && gif[i + 2] == 0 && gif[i + 3] == 0 && gif[i + 4] == 0) {
                gif[i + 5] = gif[i + 7] = 0x40; // the frame
                gif[i + 6] = gif[i + 8] = 0x1F;
                break;
            }
        return gif;
    };
    // The directory holds just the width (tag 256) and the height (tag 257), both 8000, and names
    // no image data at all.
    const Bytes bigTiff = Concat({Ascii("II"), Word(42), DWord(8), Word(2), Word(256), Word(4), DWord(1),
                                  DWord(8000), Word(257), Word(4), DWord(1), DWord(8000), DWord(0), Repeat(0, 64)});
    struct Case
    {
        const char* what;
        Bytes bytes;
        int format;
    };
    // Most cases claim 8000 x 8000 pixels with a few bytes behind them. The BMP height 0x80000000
    // is the smallest signed 32 bit number, whose negation does not fit. The WBMP bytes 0xBE 0x40
    // hold seven bits each: 62 * 128 + 64 = 8000. The icon's height is 16000 because it counts the
    // colour rows and the mask rows together. The colour table case claims 200 entries of 4 bytes,
    // 800 bytes, where 16 follow.
    const Case cases[] = {
        {"PNG", pngOf(0x1F, 0x40), vr::kPicturePng},
        {"PNG beyond the limits", pngOf(0xEA, 0x60), vr::kPicturePng},
        {"JPEG", bigJpeg(), vr::kPictureJpeg},
        {"GIF", bigGif(), vr::kPictureGif},
        {"TIFF", bigTiff, vr::kPictureTiff},
        {"BMP", Concat({Ascii("BM"), DWord(0), DWord(0), DWord(54), DWord(40), DWord(8000), DWord(8000), Word(1),
                        Word(24), Repeat(0, 24), Repeat(0x55, 100)}),
         vr::kPictureBmp},
        {"BMP beyond the limits", Concat({Ascii("BM"), DWord(0), DWord(0), DWord(54), DWord(40), DWord(0x7FFFFFFF),
                                          DWord(0x80000000), Word(1), Word(24), Repeat(0, 24), Repeat(0x55, 100)}),
         vr::kPictureBmp},
        {"BMP run-length ended at once",
         Concat({Ascii("BM"), DWord(0), DWord(0), DWord(62), DWord(40), DWord(8000), DWord(8000), Word(1), Word(8),
                 DWord(1), DWord(0), DWord(0), DWord(0), DWord(2), DWord(0), Repeat(0, 8), {0, 1}}),
         vr::kPictureBmp},
        {"BMP colour table beyond the data",
         Concat({Ascii("BM"), DWord(0), DWord(0), DWord(0), DWord(40), DWord(2), DWord(2), Word(1), Word(8), DWord(0),
                 DWord(0), DWord(0), DWord(0), DWord(200), DWord(0), Repeat(0, 16)}),
         vr::kPictureBmp},
        {"TGA", Concat({{0, 0, 2}, Repeat(0, 9), Word(8000), Word(8000), {24, 0}, Repeat(0, 30)}), vr::kPictureTga},
        {"TGA run-length", Concat({{0, 0, 10}, Repeat(0, 9), Word(8000), Word(8000), {24, 0}, {0xFF, 1, 2, 3}}),
         vr::kPictureTga},
        {"PCX", Concat({{0x0A, 5, 1, 8}, Word(0), Word(0), Word(7999), Word(7999), Repeat(0, 53), {1},
                        Word(8000), Repeat(0, 60), {0xFF, 0}}),
         vr::kPicturePcx},
        {"WBMP", {0, 0, 0xBE, 0x40, 0xBE, 0x40, 0xFF}, vr::kPictureWbmp},
        {"ICO", Concat({{0, 0, 1, 0, 1, 0}, {0, 0, 0, 0}, Word(1), Word(32), DWord(48), DWord(22), DWord(40),
                        DWord(8000), DWord(16000), Word(1), Word(32), Repeat(0, 24), Repeat(0, 8)}),
         vr::kPictureIco},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPicture picture;
        EXPECT_EQ(picture.Decode(c.bytes.data(), c.bytes.size(), c.format), PictureDecode::Failed);
    }
}

// Run-length moves that leave the picture are clipped, not followed into other memory.
TEST(PictureDecode, RunLengthMovesStayInside)
{
    Bytes rle;
    // Each round moves 255 pixels right and then writes a run of 100. In a row of 400 the first
    // round ends at 355, and the second already starts its run at 610, beyond the row.
    for (int i = 0; i < 300; ++i)
        rle = Concat({rle, {0, 2, 255, 0, 100, 1}}); // move far right, then a run
    rle = Concat({rle, {0, 1}});
    const Bytes bmp = Concat({Ascii("BM"), DWord(0), DWord(0), DWord(62), DWord(40), DWord(400), DWord(1), Word(1),
                              Word(8), DWord(1), Repeat(0, 12), DWord(2), DWord(0), {0, 0, 0, 0, 255, 255, 255, 0},
                              rle});
    CPicture picture;
    // The decode must succeed: runs outside the row are dropped, and the picture keeps the size
    // its header gives.
    ASSERT_EQ(picture.Decode(bmp.data(), bmp.size(), vr::kPictureBmp), PictureDecode::Ok);
    EXPECT_EQ(picture.GetWidth(), 400);
    EXPECT_EQ(picture.GetHeight(), 1);
}

TEST(PictureDecode, DamagedPicturesLogNothing)
{
    class Counter : public wxLog
    {
    public:
        int count = 0;

    protected:
        // Counts each record that reaches the target, whatever its level, and prints nothing.
        void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++count; }
    };
    Counter* counter = new Counter;
    // From here on the counter receives the log; the previous target is kept so that it can be put
    // back at the end.
    wxLog* previous = wxLog::SetActiveTarget(counter);
    for (const PictureSample& s : PictureSamples()) {
        Bytes damaged = s.bytes;
        // Keeps the first two thirds and then changes every third byte of the second half. Of 90
        // bytes 60 remain, and those at 30, 33 and so on up to 57 are changed. The start stays
        // intact, so a reader can get past the header before it meets the damage.
        damaged.resize(damaged.size() * 2 / 3);
        for (size_t i = damaged.size() / 2; i < damaged.size(); i += 3)
            damaged[i] ^= 0x5A;
        CPicture picture;
        // The result does not matter here; only what is logged on the way counts.
        picture.Decode(damaged.data(), damaged.size(), s.format);
    }
    // Messages that wxLog still holds back must reach the counter before its count is read.
    wxLog::FlushActive();
    EXPECT_EQ(counter->count, 0);
    // SetActiveTarget returns the target it replaces, so this restores the previous one and
    // deletes the counter, which must not be used afterwards.
    delete wxLog::SetActiveTarget(previous);
}

// Truncated and bit-flipped variants of every sample: a decode may fail, never crash, and what
// it gives is within the limits.
TEST(PictureDecode, FuzzedVariantsNeverCrash)
{
    // The fixed seed gives the same variants in every run, so a failure can be repeated. Adding or
    // reordering samples changes the variants of those that follow.
    std::mt19937 random(20240613);
    int decoded = 0, failed = 0;
    for (const PictureSample& s : PictureSamples()) {
        SCOPED_TRACE(s.name);
        for (int variant = 0; variant < 300; ++variant) {
            Bytes bytes = s.bytes;
            switch (variant % 4) {
            case 0: // cut short
                // The new length runs from 0 to one less than the full size, so at least one byte
                // is lost and an empty input can occur. The sample itself must not be empty, as
                // the remainder would divide by zero.
                bytes.resize(random() % bytes.size());
                break;
            case 1: // a few bits flipped
                // The bound is drawn again before each round: the first round runs in any case,
                // and there are at most four.
                for (int k = 0; k < 1 + int(random() % 4); ++k)
                    bytes[random() % bytes.size()] ^= uint8_t(1u << (random() % 8));
                break;
            case 2: // bytes set to extremes, mostly in the header
                for (int k = 0; k < 1 + int(random() % 3); ++k)
                    bytes[random() % std::min<size_t>(bytes.size(), 64)] = (random() & 1) ? 0xFF : 0x00;
                break;
            default: // both
                // Keeps between half and, for an even size, all of the bytes: 70 bytes become 35
                // to 70.
                bytes.resize(bytes.size() / 2 + random() % (bytes.size() / 2 + 1));
                // A sample of one byte would be cut to none, and the remainder below would then
                // divide by zero.
                if (!bytes.empty())
                    bytes[random() % bytes.size()] ^= uint8_t(random());
                break;
            }
            // With no format named, the damaged bytes also pass through format detection, which
            // may hand them to another reader.
            for (int code : {s.format, int(vr::kPictureNone)}) {
                CPicture picture;
                if (picture.Decode(bytes.data(), bytes.size(), code) == PictureDecode::Ok) {
                    ++decoded;
                    EXPECT_GT(picture.GetWidth(), 0);
                    // Multiplied in 64 bits, since the product of two sides can exceed an int:
                    // 65535 x 65535 is 4,294,836,225.
                    EXPECT_LE(uint64_t(picture.GetWidth()) * uint64_t(picture.GetHeight()), vr::kMaxPicturePixels);
                } else {
                    // Counts NotDrawable as well as Failed; after either, the picture must be
                    // empty.
                    ++failed;
                    EXPECT_FALSE(picture.IsValid());
                }
            }
        }
    }
    // Both outcomes have to occur; otherwise the variants would be too damaged, or too little, to
    // test anything.
    EXPECT_GT(decoded, 0);
    EXPECT_GT(failed, 0);
}

// The seed corpus of the fuzz target holds pictures that decode, or that have an EXIF report,
// and damaged pictures found by fuzzing ("damaged-*"), which fail.
TEST(PictureDecode, FuzzSeedsDecode)
{
    wxArrayString files;
    wxDir::GetAllFiles(TestDataDir() + wxS("fuzz/picture"), &files);
    // Without this, a wrong or empty folder would pass, as the loop below would check nothing.
    ASSERT_FALSE(files.empty());
    for (const wxString& file : files) {
        SCOPED_TRACE(file.utf8_string());
        const std::string bytes = ReadFile(file);
        CPicture picture;
        const PictureDecode result = picture.Decode(bytes.data(), bytes.size(), vr::kPictureNone);
        // The file name decides what is expected, so a new seed that must fail needs this prefix.
        if (wxFileName(file).GetFullName().StartsWith(wxS("damaged-"))) {
            EXPECT_EQ(result, PictureDecode::Failed);
            continue;
        }
        wxString report;
        // The EXIF report is tried only when the decode failed, and the bytes are then read as
        // JPEG; a seed may hold an EXIF block without a drawable image.
        EXPECT_TRUE(result == PictureDecode::Ok || result == PictureDecode::NotDrawable ||
                    vr::GetExifReport(vr::kPictureJpeg, bytes.data(), bytes.size(), report));
    }
}

// Pictures decode on several threads at once.
TEST(PictureDecode, SeveralThreadsAtOnce)
{
    // Built before the threads start and only read by them, so it needs no lock. Each thread
    // decodes into pictures of its own, and only the atomic counter is written by several.
    const std::vector<PictureSample> samples = PictureSamples();
    std::vector<std::thread> threads;
    std::atomic<int> decoded{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (const PictureSample& s : samples) {
                CPicture picture;
                // The threads only count their successes; the one check is made on the main thread
                // after they end.
                if (picture.Decode(s.bytes.data(), s.bytes.size(), s.format) == PictureDecode::Ok &&
                    picture.GetWidth() == s.width)
                    ++decoded;
            }
        });
    // The threads refer to the local samples and counter, so all must have ended before the total
    // is read and the test returns.
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(decoded.load(), 4 * int(samples.size()));
}
