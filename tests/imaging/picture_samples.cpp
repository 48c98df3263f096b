/*
 * Builds small picture files in memory, each stored with a name, its kind and its width and
 * height. The common subject is a card of 3 x 2 colours: wxWidgets encodes it for GIF, JPEG, PNG
 * and TIFF, while the BMP, ICO, TGA, PCX and WBMP bytes are put together by hand. Offsets and
 * sizes in the hand-built headers are worked out for exactly the bytes that follow, so a longer
 * table or row must be carried into them.
 */
#include "tests/imaging/PictureSamples.h"

#include "imaging/Picture.h"

#include <wx/mstream.h>
#include <wx/palette.h>

namespace vrtest {

// Six different colours, so a flipped row order, a mirrored row or swapped red and blue each give
// a different picture.
wxImage TestCard()
{
    wxImage card(3, 2);
    card.SetRGB(0, 0, 255, 0, 0);
    card.SetRGB(1, 0, 0, 255, 0);
    card.SetRGB(2, 0, 0, 0, 255);
    card.SetRGB(0, 1, 255, 255, 255);
    card.SetRGB(1, 1, 0, 0, 0);
    card.SetRGB(2, 1, 128, 128, 128);
    return card;
}

Bytes SavedByWx(const wxImage& image, wxBitmapType type)
{
    // SaveFile finds its encoder among the registered handlers, so they must be there first.
    vr::EnsureImageHandlers();
    wxImage copy = image;
    if (type == wxBITMAP_TYPE_GIF) {
        // the six colours of the card as the palette
        const unsigned char r[] = {255, 0, 0, 255, 0, 128}, g[] = {0, 255, 0, 255, 0, 128},
                            b[] = {0, 0, 255, 255, 0, 128};
        // The arrays are read by column: entry 0 is (255, 0, 0), entry 5 is (128, 128, 128). Only
        // the copy gets the palette.
        copy.SetPalette(wxPalette(6, r, g, b));
    }
    wxMemoryOutputStream out;
    // A failed save gives an empty vector, not an exception.
    if (!copy.SaveFile(out, type))
        return {};
    Bytes bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

namespace {

// BITMAPFILEHEADER + BITMAPINFOHEADER of an uncompressed or run-length bitmap.
Bytes BmpHeaders(int32_t width, int32_t height, int bpp, uint32_t compression, uint32_t colorsUsed,
                 uint32_t bitsOffset, uint32_t fileSize)
{
    // The headers take 14 + 40 = 54 bytes. A negative height survives the cast as two's
    // complement, -2 becoming 0xFFFFFFFE, which marks rows stored top first.
    return Concat({Ascii("BM"), DWord(fileSize), DWord(0), DWord(bitsOffset), DWord(40), DWord(uint32_t(width)),
                   DWord(uint32_t(height)), Word(1), Word(uint32_t(bpp)), DWord(compression), DWord(0), DWord(0),
                   DWord(0), DWord(colorsUsed), DWord(0)});
}

// The card's six colours as BGRx table entries: red, green, blue, white, black, grey.
Bytes CardTable()
{
    // Six entries of four bytes make 24, so pixels after this table start at 54 + 24 = 78.
    return {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0, 0, 0, 128, 128, 128, 0};
}

Bytes PcxHeader(int bpp, int planes, int width, int height, int bytesPerLine, const Bytes& ega = {})
{
    // PCX stores the last column and row, not the size: 3 x 2 is written as 2 and 1.
    Bytes h = Concat({{0x0A, 5, 1, uint8_t(bpp)}, Word(0), Word(0), Word(uint32_t(width - 1)),
                      Word(uint32_t(height - 1)), Word(72), Word(72)});
    Bytes palette = ega;
    palette.resize(48, 0);
    h = Concat({h, palette, {0, uint8_t(planes)}, Word(uint32_t(bytesPerLine)), Word(1)});
    h.resize(128, 0);
    return h;
}

} // namespace

std::vector<PictureSample> PictureSamples()
{
    std::vector<PictureSample> s;
    const wxImage card = TestCard();

    // --- BMP
    s.push_back({"bmp24", Concat({BmpHeaders(3, 2, 24, 0, 0, 54, 78),
                                  {255, 255, 255, 0, 0, 0, 128, 128, 128, 0, 0, 0}, // bottom row first
                                  {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0}}),
                 vr::kPictureBmp, 3, 2});
    // Each row is three indexes and one byte of padding to a multiple of four: 78 + 2 x 4 = 86
    // bytes.
    s.push_back({"bmp8-topdown", Concat({BmpHeaders(3, -2, 8, 0, 6, 78, 86), CardTable(), {0, 1, 2, 0}, {3, 4, 5, 0}}),
                 vr::kPictureBmp, 3, 2});
    {
        Bytes table = CardTable();
        // A colour count of 0 means all 16 entries for 4 bits, so the table grows to 64 bytes and
        // the pixels start at 54 + 64 = 118.
        table.resize(64, 0);
        s.push_back({"bmp4", Concat({BmpHeaders(3, 2, 4, 0, 0, 118, 126), table, {0x34, 0x50, 0, 0}, {0x01, 0x20, 0, 0}}),
                     vr::kPictureBmp, 3, 2});
    }
    // One bit a pixel, highest first: 0x40 is 0 1 0 and 0xA0 is 1 0 1, with entry 0 black and 1
    // white.
    s.push_back({"bmp1", Concat({BmpHeaders(3, 2, 1, 0, 2, 62, 70), {0, 0, 0, 0, 255, 255, 255, 0},
                                 {0x40, 0, 0, 0}, {0xA0, 0, 0, 0}}),
                 vr::kPictureBmp, 3, 2});
    // An absolute run is padded to an even length, hence the 0 after the indexes 0, 1, 2.
    s.push_back({"bmp-rle8", Concat({BmpHeaders(3, 2, 8, 1, 6, 78, 94), CardTable(),
                                     {1, 3, 1, 4, 1, 5, 0, 0},    // bottom row as runs, end of line
                                     {0, 3, 0, 1, 2, 0, 0, 1}}), // top row absolute, end of bitmap
                 vr::kPictureBmp, 3, 2});
    // Compression 3 puts three channel masks of four bytes after the header, moving the pixels to
    // 54 + 12 = 66.
    s.push_back({"bmp16-bitfields",
                 Concat({BmpHeaders(2, 1, 16, 3, 0, 66, 70), DWord(0xF800), DWord(0x07E0), DWord(0x001F),
                         Word(0xF800), Word(0x001F)}),
                 vr::kPictureBmp, 2, 1});
    s.push_back({"bmp32-alpha", Concat({BmpHeaders(2, 1, 32, 0, 0, 54, 62), {0, 0, 255, 128, 255, 0, 0, 255}}),
                 vr::kPictureBmp, 2, 1});
    // The older 12-byte header has 16-bit sizes, so the pixels start at 14 + 12 = 26.
    s.push_back({"bmp-core", Concat({Ascii("BM"), DWord(34), DWord(0), DWord(26), DWord(12), Word(2), Word(1), Word(1),
                                     Word(24), {0, 0, 255, 0, 255, 0, 0, 0}}),
                 vr::kPictureBmp, 2, 1});

    // --- wx-written formats
    s.push_back({"gif", SavedByWx(card, wxBITMAP_TYPE_GIF), vr::kPictureGif, 3, 2});
    s.push_back({"jpeg", SavedByWx(card, wxBITMAP_TYPE_JPEG), vr::kPictureJpeg, 3, 2});
    s.push_back({"png", SavedByWx(card, wxBITMAP_TYPE_PNG), vr::kPicturePng, 3, 2});
    s.push_back({"tiff", SavedByWx(card, wxBITMAP_TYPE_TIFF), vr::kPictureTiff, 3, 2});

    // --- ICO: a 32-bit picture, a 4-bit one with a mask, a PNG inside
    s.push_back({"ico32", Concat({{0, 0, 1, 0, 1, 0}, {2, 1, 0, 0}, Word(1), Word(32), DWord(52), DWord(22),
                                  DWord(40), DWord(2), DWord(2), Word(1), Word(32), DWord(0), DWord(0), DWord(0), DWord(0),
                                  DWord(0), DWord(0), {0, 0, 255, 255, 255, 0, 0, 128}, {0, 0, 0, 0}}),
                 vr::kPictureIco, 2, 1});
    {
        Bytes table = CardTable();
        table.resize(64, 0);
        // The height is 4 for a picture of 2 rows, because an icon counts the colour rows and the
        // mask rows together.
        const Bytes dib = Concat({DWord(40), DWord(3), DWord(4), Word(1), Word(4), DWord(0), DWord(0), DWord(0), DWord(0),
                                  DWord(0), DWord(0), table, {0x34, 0x50, 0, 0}, {0x01, 0x20, 0, 0},
                                  {0, 0, 0, 0}, {0x80, 0, 0, 0}}); // mask: the top-left pixel is transparent
        // The picture follows a 6-byte header and one 16-byte entry, at offset 22.
        s.push_back({"ico4-mask", Concat({{0, 0, 1, 0, 1, 0}, {3, 2, 16, 0}, Word(1), Word(4),
                                          DWord(uint32_t(dib.size())), DWord(22), dib}),
                     vr::kPictureIco, 3, 2});
    }
    {
        const Bytes png = SavedByWx(card, wxBITMAP_TYPE_PNG);
        s.push_back({"ico-png", Concat({{0, 0, 1, 0, 1, 0}, {3, 2, 0, 0}, Word(1), Word(32),
                                        DWord(uint32_t(png.size())), DWord(22), png}),
                     vr::kPictureIco, 3, 2});
    }

    // --- TGA
    s.push_back({"tga24", Concat({{0, 0, 2}, Repeat(0, 5), Word(0), Word(0), Word(3), Word(2), {24, 0},
                                  {255, 255, 255, 0, 0, 0, 128, 128, 128}, // bottom row first
                                  {0, 0, 255, 0, 255, 0, 255, 0, 0}}),
                 vr::kPictureTga, 3, 2});
    // In 0x28 the 0x20 means top row first and the 8 is the alpha bits. Packet 0x02 holds three
    // raw pixels, 0x80 a run of one.
    s.push_back({"tga32-rle", Concat({{0, 0, 10}, Repeat(0, 5), Word(0), Word(0), Word(3), Word(2), {32, 0x28},
                                      {0x02, 0, 0, 255, 255, 0, 255, 0, 255, 255, 0, 0, 255}, // top row raw
                                      {0x80, 255, 255, 255, 255, 0x80, 0, 0, 0, 255, 0x80, 128, 128, 128, 64}}),
                 vr::kPictureTga, 3, 2});
    s.push_back({"tga-mapped", Concat({{0, 1, 1}, Word(0), Word(6), {24}, Word(0), Word(0), Word(3), Word(2), {8, 0x20},
                                       {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 0, 0, 0, 128, 128, 128},
                                       {0, 1, 2, 3, 4, 5}}),
                 vr::kPictureTga, 3, 2});
    s.push_back({"tga-grey", Concat({{0, 0, 3}, Repeat(0, 5), Word(0), Word(0), Word(2), Word(1), {8, 0x20}, {0, 255}}),
                 vr::kPictureTga, 2, 1});

    // --- PCX
    {
        Bytes vga = {0x0C, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 128, 128, 128};
        // The palette is the marker 0x0C and 256 entries of three bytes, 769 in all, at the very
        // end of the file.
        vga.resize(769, 0);
        s.push_back({"pcx8", Concat({PcxHeader(8, 1, 3, 2, 4), {0, 1, 2, 0}, {3, 4, 5, 0}, vga}), vr::kPicturePcx, 3, 2});
    }
    // A byte with its two top bits set is a run length, so 255 itself must be written as a run of
    // one, 0xC1 255. Each plane's row unpacks to four bytes.
    s.push_back({"pcx24-rle", Concat({PcxHeader(8, 3, 3, 2, 4),
                                      {0xC1, 255, 0xC3, 0},          // red plane of the top row
                                      {0, 0xC1, 255, 0xC2, 0},       // green
                                      {0xC2, 0, 0xC1, 255, 0},       // blue
                                      {0xC1, 255, 0, 128, 0}, {0xC1, 255, 0, 128, 0}, {0xC1, 255, 0, 128, 0}}),
                 vr::kPicturePcx, 3, 2});
    s.push_back({"pcx1", Concat({PcxHeader(1, 1, 3, 2, 2), {0xA0, 0, 0x40, 0}}), vr::kPicturePcx, 3, 2});

    // --- WBMP
    s.push_back({"wbmp", {0, 0, 3, 2, 0xA0, 0x40}, vr::kPictureWbmp, 3, 2});
    // The width takes two bytes of seven bits each: 1 x 128 + 0x48 = 200, so one row is 200 / 8 =
    // 25 bytes.
    s.push_back({"wbmp-wide", Concat({{0, 0, 0x81, 0x48, 1}, Repeat(0xFF, 25)}), vr::kPictureWbmp, 200, 1});
    return s;
}

} // namespace vrtest
