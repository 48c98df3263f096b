#pragma once
// Device-independent bitmaps and BMP files: a picture as a DIB block (BITMAPINFOHEADER, colour
// table, bottom-up rows), the block written as a ".bmp" file, and a block turned back into a
// picture. The main window saves its charts and maps through these.
#include <wx/image.h>
#include <wx/string.h>

#include <cstdint>
#include <vector>

namespace vr {

// Compression codes of the BITMAPINFOHEADER.
constexpr uint32_t kDibRgb = 0;
constexpr uint32_t kDibRle8 = 1;
constexpr uint32_t kDibRle4 = 2;
constexpr uint32_t kDibBitfields = 3;

// The image as a DIB block of `bitCount` bits a pixel: 24 or 32 (the alpha channel in the fourth
// byte, 0 without one), or 1, 4 or 8 with a full colour table of the image's own colours when it
// has no more than the table holds. Only uncompressed blocks (kDibRgb) are made; bit fields are
// refused as before and run-length codes too. False leaves `dib` empty.
bool CopyImageToDib(const wxImage& image, uint32_t compression, int bitCount, std::vector<uint8_t>& dib);

// The bytes of a BMP file: the 14-byte file header ("BM", block size + 14, 0, the offset of the
// bits = 14 + header size + 4 x the colour-table entries: 1 << bit count, none above 256) and the
// block. False when the block is not a DIB.
bool BuildBmpFile(const std::vector<uint8_t>& dib, std::vector<uint8_t>& file);

// Writes the BMP file of a block; false when the block is not a DIB or the file cannot be written.
bool WriteDibFile(const wxString& path, const std::vector<uint8_t>& dib);

// The picture of a DIB block; false when the block is damaged.
bool CreateImageFromDib(const std::vector<uint8_t>& dib, wxImage& out);

} // namespace vr
