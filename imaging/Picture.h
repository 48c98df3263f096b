#pragma once
// The imaging layer under item pictures: a decoded picture (wxImage) made from the bytes of an
// image file by its format code, scaled, turned, encoded back to bytes, and fitted into boxes.
// Headless: needs no display. Damaged bytes give a failure, never a crash, and no size read
// from a header is allocated before it has been checked against the bytes and the limits below.
#include "imaging/ImageHandlers.h"
#include "model/PictureFormats.h"

#include <wx/image.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vr {

// A mode outside 1..3 counts as bilinear.
int NormalizeResampleMode(int mode);

// Limits of a decoded picture: no side above kMaxPictureSide, no more than kMaxPicturePixels.
constexpr int kMaxPictureSide = 65535;
constexpr uint64_t kMaxPicturePixels = uint64_t(1) << 27;

enum class PictureDecode
{
    Ok,          // decoded
    NotDrawable, // a metafile: the bytes are fine, but there is nothing to draw them with
    Failed,      // not a picture, damaged, or beyond the limits
};

// The format that the bytes hold, 0 when none is recognised. Formats with a signature (BMP, GIF,
// JPEG, PNG, TIFF, WMF, EMF) are recognised by it; ICO, TGA, PCX and WBMP, which have none to
// speak of, by a header that makes sense, `hint` first when it names one of them.
int DetectPictureFormat(const void* data, size_t size, int hint = kPictureNone);

// Whether pictures of the format can be encoded (every readable format except metafiles).
bool CanEncodePictureFormat(int format);

class CPicture
{
public:
    CPicture() = default;
    explicit CPicture(const wxImage& image);

    // Decodes image-file bytes. `format` is the stored code; bytes whose signature says another
    // format are read as what they are, and 0 means "find out". Metafiles give NotDrawable.
    // On anything but Ok the picture is left empty.
    PictureDecode Decode(const void* data, size_t size, int format);

    bool IsValid() const { return m_image.IsOk(); }
    int GetWidth() const { return IsValid() ? m_image.GetWidth() : 0; }
    int GetHeight() const { return IsValid() ? m_image.GetHeight() : 0; }
    // The format the bytes turned out to hold (0 when empty or made from an image).
    int GetDecodedFormat() const { return m_format; }
    const wxImage& GetImage() const { return m_image; }
    void SetImage(const wxImage& image);
    void Clear();

    // A copy scaled to width x height into `out`; false when empty or the size is not positive
    // or beyond the limits.
    bool Resample(int width, int height, int mode, CPicture& out) const;

    // The picture as the bytes of an image file of `format`; false for an empty picture, for
    // metafiles and 0, and where the format cannot hold the picture (icons above 256 pixels).
    // Formats without transparency get transparent parts on white.
    bool Encode(int format, std::vector<uint8_t>& out) const;

    // Quarter turns and mirroring in place; false when empty.
    bool RotateLeft();
    bool RotateRight();
    bool FlipHorizontal();
    bool FlipVertical();

private:
    wxImage m_image;
    int m_format = kPictureNone;
};

// Where a picture of width x height goes in a box: scaled by the smaller of box/picture in
// either direction but never enlarged, truncated to whole pixels, and centred.
struct CFittedRect
{
    int width = 0;
    int height = 0;
    int left = 0;
    int top = 0;
};

// False when the picture or the box has no area.
bool FitPictureIntoBox(int width, int height, int boxWidth, int boxHeight, CFittedRect& out);

// The picture fitted into the box (never enlarged), resampled with `mode` and encoded in
// `format`: the bytes of a thumbnail. A side that truncates to nothing keeps one pixel.
bool MakeThumbnail(const CPicture& picture, int boxWidth, int boxHeight, int mode, int format,
                   std::vector<uint8_t>& out);

} // namespace vr
