// PNG decoding: every colour type and depth gives the picture wx's reader gave, and damaged
// streams fail at the end of their bytes. The PNGs are built here from hand-chosen samples.
#include "imaging/Picture.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/palette.h>

#include <algorithm>

#include <zlib.h>

using namespace vrtest;
using vr::CPicture;
using vr::PictureDecode;

namespace {

Bytes Be32(uint32_t v) { return {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}; }

Bytes Chunk(const char* type, const Bytes& data)
{
    Bytes body = Concat({Ascii(type), data});
    const uint32_t crc = uint32_t(crc32(0, body.data(), uInt(body.size())));
    return Concat({Be32(uint32_t(data.size())), body, Be32(crc)});
}

Bytes Deflate(const Bytes& raw)
{
    uLongf size = compressBound(uLong(raw.size()));
    Bytes out(size);
    EXPECT_EQ(compress(out.data(), &size, raw.data(), uLong(raw.size())), Z_OK);
    out.resize(size);
    return out;
}

struct PngSpec
{
    const char* name;
    int width;
    int height;
    int depth;
    int colourType; // 0 grey, 2 RGB, 3 palette, 4 grey + alpha, 6 RGBA
    bool interlaced;
    Bytes trns;     // the tRNS chunk's data, empty for none
    bool opaque;    // alpha samples all at their maximum
};

int Channels(int colourType)
{
    switch (colourType) {
    case 2:
        return 3;
    case 4:
        return 2;
    case 6:
        return 4;
    default:
        return 1;
    }
}

// A sample of the pixel at x, y, channel c, spread over the whole range of the depth.
uint32_t SampleAt(const PngSpec& spec, int x, int y, int c)
{
    const uint32_t max = (1u << spec.depth) - 1;
    const bool alpha = (spec.colourType == 4 && c == 1) || (spec.colourType == 6 && c == 3);
    if (alpha && spec.opaque)
        return max;
    const uint32_t v = uint32_t(x * 97 + y * 181 + c * 61 + 13) * 2654435761u;
    if (spec.colourType == 3)
        return (v >> 7) % std::min<uint32_t>(max + 1, 6); // six palette entries
    return (v >> 7) & max;
}

// One scanline of `pass` pixels (filter byte 0, samples packed big-endian as PNG stores them).
Bytes Scanline(const PngSpec& spec, int y, const std::vector<int>& xs)
{
    Bytes line{0};
    const int channels = Channels(spec.colourType);
    uint32_t bits = 0;
    int count = 0;
    for (int x : xs)
        for (int c = 0; c < channels; ++c) {
            const uint32_t v = SampleAt(spec, x, y, c);
            if (spec.depth == 16) {
                line.push_back(uint8_t(v >> 8));
                line.push_back(uint8_t(v));
            } else if (spec.depth == 8) {
                line.push_back(uint8_t(v));
            } else {
                bits = (bits << spec.depth) | v;
                count += spec.depth;
                if (count == 8) {
                    line.push_back(uint8_t(bits));
                    bits = 0;
                    count = 0;
                }
            }
        }
    if (count > 0)
        line.push_back(uint8_t(bits << (8 - count)));
    return line;
}

Bytes RawImage(const PngSpec& spec)
{
    Bytes raw;
    auto addPass = [&](int x0, int y0, int dx, int dy) {
        std::vector<int> xs;
        for (int x = x0; x < spec.width; x += dx)
            xs.push_back(x);
        if (xs.empty())
            return;
        for (int y = y0; y < spec.height; y += dy)
            raw = Concat({raw, Scanline(spec, y, xs)});
    };
    if (!spec.interlaced) {
        addPass(0, 0, 1, 1);
        return raw;
    }
    // the seven passes of Adam7: start column, start row, column step, row step
    const int passes[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                              {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (const auto& p : passes)
        addPass(p[0], p[1], p[2], p[3]);
    return raw;
}

Bytes PngSignature() { return {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}; }

Bytes BuildPng(const PngSpec& spec)
{
    const Bytes ihdr = Concat({Be32(uint32_t(spec.width)), Be32(uint32_t(spec.height)),
                               {uint8_t(spec.depth), uint8_t(spec.colourType), 0, 0, uint8_t(spec.interlaced)}});
    Bytes png = Concat({PngSignature(), Chunk("IHDR", ihdr)});
    if (spec.colourType == 3)
        png = Concat({png, Chunk("PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128})});
    if (!spec.trns.empty())
        png = Concat({png, Chunk("tRNS", spec.trns)});
    return Concat({png, Chunk("IDAT", Deflate(RawImage(spec))), Chunk("IEND", {})});
}

// What wx's own reader makes of the bytes, as the layer used to hand it on.
wxImage ReadByWx(const Bytes& bytes)
{
    vr::EnsureImageHandlers();
    wxLogNull quiet;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage image;
    if (!image.LoadFile(in, wxBITMAP_TYPE_PNG))
        return wxImage();
    if (image.HasMask())
        image.InitAlpha();
    return image;
}

// The colour (grey level) of pixel 0,0 becomes the transparent one, in samples of the file's depth.
PngSpec WithTransparentFirstPixel(PngSpec spec)
{
    spec.trns.clear();
    for (int c = 0; c < Channels(spec.colourType); ++c) {
        const uint32_t v = SampleAt(spec, 0, 0, c);
        spec.trns.push_back(uint8_t(v >> 8));
        spec.trns.push_back(uint8_t(v));
    }
    return spec;
}

const PngSpec kRgb8{"RGB 8", 3, 2, 8, 2, false, {}, true};

const PngSpec kSpecs[] = {
    kRgb8,
    {"RGB 16", 3, 2, 16, 2, false, {}, true},
    WithTransparentFirstPixel({"RGB 8 with a transparent colour", 3, 2, 8, 2, false, {}, true}),
    WithTransparentFirstPixel({"RGB 16 with a transparent colour", 3, 2, 16, 2, false, {}, true}),
    {"RGBA 8", 3, 2, 8, 6, false, {}, false},
    {"RGBA 8 all opaque", 3, 2, 8, 6, false, {}, true},
    {"RGBA 16", 4, 3, 16, 6, false, {}, false},
    {"palette 1-bit", 9, 2, 1, 3, false, {}, true},
    {"palette 2-bit", 5, 2, 2, 3, false, {}, true},
    {"palette 4-bit", 3, 3, 4, 3, false, {}, true},
    {"palette 8-bit", 3, 2, 8, 3, false, {}, true},
    {"palette 8-bit with tRNS", 3, 2, 8, 3, false, {0, 255, 128}, true},
    {"palette 4-bit with opaque tRNS", 3, 2, 4, 3, false, {255, 255}, true},
    {"grey 1-bit", 11, 2, 1, 0, false, {}, true},
    {"grey 2-bit", 5, 2, 2, 0, false, {}, true},
    {"grey 4-bit", 3, 2, 4, 0, false, {}, true},
    {"grey 8-bit", 3, 2, 8, 0, false, {}, true},
    {"grey 16-bit", 3, 2, 16, 0, false, {}, true},
    WithTransparentFirstPixel({"grey 8-bit with a transparent level", 3, 2, 8, 0, false, {}, true}),
    WithTransparentFirstPixel({"grey 16-bit with a transparent level", 3, 2, 16, 0, false, {}, true}),
    WithTransparentFirstPixel({"grey 2-bit with a transparent level", 5, 2, 2, 0, false, {}, true}),
    {"grey + alpha 8", 3, 2, 8, 4, false, {}, false},
    {"grey + alpha 16", 3, 2, 16, 4, false, {}, false},
    {"interlaced RGB 8", 9, 9, 8, 2, true, {}, true},
    {"interlaced RGBA 16", 5, 6, 16, 6, true, {}, false},
    {"interlaced palette 4-bit with tRNS", 10, 7, 4, 3, true, {0, 64}, true},
    {"interlaced grey 1-bit", 3, 2, 1, 0, true, {}, true},
};

CPicture DecodePng(const Bytes& bytes)
{
    CPicture picture;
    EXPECT_EQ(picture.Decode(bytes.data(), bytes.size(), vr::kPicturePng), PictureDecode::Ok);
    return picture;
}

} // namespace

// Every kind of PNG decodes to the same pixels, alpha and palette as wx's reader made of it.
TEST(PicturePng, SameAsWxForEveryKind)
{
    for (const PngSpec& spec : kSpecs) {
        SCOPED_TRACE(spec.name);
        const Bytes png = BuildPng(spec);
        const wxImage want = ReadByWx(png);
        ASSERT_TRUE(want.IsOk());
        const CPicture picture = DecodePng(png);
        const wxImage& got = picture.GetImage();
        ASSERT_TRUE(got.IsOk());
        ASSERT_EQ(got.GetWidth(), spec.width);
        ASSERT_EQ(got.GetHeight(), spec.height);
        const size_t pixels = size_t(spec.width) * spec.height;
        EXPECT_EQ(Bytes(got.GetData(), got.GetData() + 3 * pixels), Bytes(want.GetData(), want.GetData() + 3 * pixels));
        ASSERT_EQ(got.HasAlpha(), want.HasAlpha());
        // an alpha plane where some pixel is not opaque, none where every one is
        if (!spec.opaque || (spec.colourType != 3 && !spec.trns.empty())) {
            EXPECT_TRUE(got.HasAlpha());
        } else if (spec.trns.empty()) {
            EXPECT_FALSE(got.HasAlpha());
        }
        if (got.HasAlpha()) {
            EXPECT_EQ(Bytes(got.GetAlpha(), got.GetAlpha() + pixels), Bytes(want.GetAlpha(), want.GetAlpha() + pixels));
        }
        EXPECT_EQ(got.HasPalette(), want.HasPalette());
        if (got.HasPalette() && want.HasPalette()) {
            EXPECT_EQ(got.GetPalette().GetColoursCount(), want.GetPalette().GetColoursCount());
        }
    }
}

// The values themselves, not only agreement: samples widened or cut to 8 bits, tRNS as alpha.
TEST(PicturePng, SamplesBecomeEightBitRgbAndAlpha)
{
    {
        // grey 1-bit 0 and 1 become black and white
        const Bytes png = Concat({PngSignature(), Chunk("IHDR", Concat({Be32(2), Be32(1), {1, 0, 0, 0, 0}})),
                                  Chunk("IDAT", Deflate({0, 0x40})), Chunk("IEND", {})});
        const wxImage image = DecodePng(png).GetImage();
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetRed(0, 0), 0);
        EXPECT_EQ(image.GetRed(1, 0), 255);
        EXPECT_EQ(image.GetBlue(1, 0), 255);
        EXPECT_FALSE(image.HasAlpha());
    }
    {
        // RGB 16: the high byte of each sample
        const Bytes png = Concat({PngSignature(), Chunk("IHDR", Concat({Be32(1), Be32(1), {16, 2, 0, 0, 0}})),
                                  Chunk("IDAT", Deflate({0, 0x12, 0xFF, 0xAB, 0x01, 0x00, 0x80})),
                                  Chunk("IEND", {})});
        const wxImage image = DecodePng(png).GetImage();
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(image.GetRed(0, 0), 0x12);
        EXPECT_EQ(image.GetGreen(0, 0), 0xAB);
        EXPECT_EQ(image.GetBlue(0, 0), 0x00);
    }
    {
        // palette with tRNS: entry 0 transparent, entry 1 half, entry 2 opaque by omission
        const Bytes png = Concat({PngSignature(), Chunk("IHDR", Concat({Be32(3), Be32(1), {8, 3, 0, 0, 0}})),
                                  Chunk("PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255}), Chunk("tRNS", {0, 128}),
                                  Chunk("IDAT", Deflate({0, 0, 1, 2})), Chunk("IEND", {})});
        const wxImage image = DecodePng(png).GetImage();
        ASSERT_TRUE(image.IsOk());
        ASSERT_TRUE(image.HasAlpha());
        EXPECT_EQ(image.GetAlpha(0, 0), 0);
        EXPECT_EQ(image.GetAlpha(1, 0), 128);
        EXPECT_EQ(image.GetAlpha(2, 0), 255);
        EXPECT_EQ(image.GetGreen(1, 0), 255);
        EXPECT_EQ(image.GetBlue(2, 0), 255);
    }
}

// The stream that once made the decoder run for ever (its IDAT ends short and chunks follow that
// libpng would read past the data). ctest runs this test on its own under a short time limit.
TEST(PicturePng, EndOfDataEndsTheDecode)
{
    const std::string hang = ReadFile(TestDataDir() + wxS("fuzz/picture/damaged-png-hang.bin"));
    ASSERT_EQ(hang.size(), 98u);
    CPicture picture;
    EXPECT_EQ(picture.Decode(hang.data(), hang.size(), vr::kPicturePng), PictureDecode::Failed);
    EXPECT_FALSE(picture.IsValid());
    // the same inside an icon
    const Bytes ico = Concat({{0, 0, 1, 0, 1, 0}, {3, 2, 0, 0, 1, 0, 32, 0}, {98, 0, 0, 0, 22, 0, 0, 0},
                              Bytes(hang.begin(), hang.end())});
    EXPECT_EQ(picture.Decode(ico.data(), ico.size(), vr::kPictureIco), PictureDecode::Failed);

    // a good picture cut anywhere inside its pixel data fails; cut after it, it still decodes
    const Bytes png = BuildPng(kRgb8);
    const size_t iend = png.size() - 12;
    for (size_t cut = 33; cut < png.size(); ++cut) {
        SCOPED_TRACE(cut);
        const PictureDecode result = picture.Decode(png.data(), cut, vr::kPicturePng);
        EXPECT_EQ(result, cut >= iend ? PictureDecode::Ok : PictureDecode::Failed);
    }
}
