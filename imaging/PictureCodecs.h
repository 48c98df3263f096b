#pragma once
// The inside of the imaging layer: header probes that size a picture before anything is
// allocated (PictureProbe.cpp), and the readers and writers of the small formats that we keep
// ourselves, one file each (BMP and the bitmaps inside icons, ICO, TGA, PCX, WBMP, and GIF).
// wx's own readers of these formats overrun their buffers on damaged files, so the layer does not
// hand them such bytes; JPEG goes to libjpeg directly, whose messages wx would let through to the
// terminal.
#include <wx/image.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vr::picture {

// True when width x height is not empty and within the layer's limits.
bool WithinLimits(uint64_t width, uint64_t height);
// True when width x height is a picture the layer may allocate for `dataBytes` bytes of image
// data that yield at most `pixelsPerByte` pixels each. Small pictures always pass.
bool WithinBudget(uint64_t width, uint64_t height, uint64_t dataBytes, uint64_t pixelsPerByte);

// Header checks for the formats that wx decodes: the sizes the header claims, against the data.
bool ProbePng(const uint8_t* p, size_t n);
bool ProbeJpeg(const uint8_t* p, size_t n);
bool ProbeGif(const uint8_t* p, size_t n);
bool ProbeTiff(const uint8_t* p, size_t n);

// Whether the bytes look like the weak-signature formats.
bool LooksLikeIco(const uint8_t* p, size_t n);
bool LooksLikeTga(const uint8_t* p, size_t n);
bool LooksLikePcx(const uint8_t* p, size_t n);
bool LooksLikeWbmp(const uint8_t* p, size_t n, bool exactSize);
// The WBMP header (type 0, no extension headers): sizes and where the rows start.
bool ParseWbmpHeader(const uint8_t* p, size_t n, uint32_t& width, uint32_t& height, size_t& bitsPos);
bool LooksLikeMetafile(const uint8_t* p, size_t n);

// Our readers. Each returns false and leaves `out` untouched on damaged input.
bool DecodeBmp(const uint8_t* p, size_t n, wxImage& out);
// A device-independent bitmap (header, colour table, bits) as in a BMP file after its file header
// or inside an icon; `bitsOffset` is where the bits start (0: right after the colour table).
bool DecodeDib(const uint8_t* p, size_t n, size_t bitsOffset, bool icon, wxImage& out);
bool DecodeIco(const uint8_t* p, size_t n, wxImage& out);
bool DecodeTga(const uint8_t* p, size_t n, wxImage& out);
bool DecodePcx(const uint8_t* p, size_t n, wxImage& out);
bool DecodeWbmp(const uint8_t* p, size_t n, wxImage& out);
// The first frame of a GIF.
bool DecodeGif(const uint8_t* p, size_t n, wxImage& out);
// JPEG through libjpeg, with its messages kept quiet.
bool DecodeJpeg(const uint8_t* p, size_t n, wxImage& out);
// PNG through libpng, which never reads past the end of the bytes.
bool DecodePng(const uint8_t* p, size_t n, wxImage& out);

// wx's reader of TIFF after the probe, silenced.
bool DecodeWithWx(const uint8_t* p, size_t n, wxBitmapType type, wxImage& out);

// Our writers.
bool EncodeBmp(const wxImage& image, std::vector<uint8_t>& out);
bool EncodeWbmp(const wxImage& image, std::vector<uint8_t>& out);

// Little helpers for byte layouts.
inline uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t Le32(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint16_t Be16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }
inline uint32_t Be32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

} // namespace vr::picture
