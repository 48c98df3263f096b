/*
 * Turns image-file bytes into a wxImage and back, with scaling, turning and box fitting in
 * between. Decoding works out the format from the bytes, with the stored code as a hint, then
 * hands them to the reader for that format; the picture and its format are kept only once that
 * reader has succeeded. Encoding goes through our own BMP and WBMP writers or wx's handlers, after
 * flattening transparency or building a palette where the format needs it. A thumbnail chains
 * these steps: fit, resample, encode.
 */
#include "imaging/Picture.h"

#include "imaging/PictureCodecs.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/palette.h>
#include <wx/quantize.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace vr {

using namespace picture;

int NormalizeResampleMode(int mode)
{
    return mode >= kResampleNearest && mode <= kResampleBilinear ? mode : kResampleBilinear;
}

namespace {

const uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};

bool IsWeakFormat(int format)
{
    return format == kPictureIco || format == kPictureTga || format == kPicturePcx || format == kPictureWbmp;
}

// A weak format's header check; a WBMP that was not asked for must fill its bytes exactly.
bool LooksLike(int format, const uint8_t* p, size_t n, bool asked)
{
    switch (format) {
    case kPictureIco:
        return LooksLikeIco(p, n);
    case kPictureTga:
        return LooksLikeTga(p, n);
    case kPicturePcx:
        return LooksLikePcx(p, n);
    case kPictureWbmp:
        return LooksLikeWbmp(p, n, !asked);
    default:
        return false;
    }
}

// Transparent parts on white, for formats without transparency.
wxImage OnWhite(const wxImage& image)
{
    if (!image.HasAlpha())
        return image;
    // wxImage copies share their pixels, so the blend below needs a real copy or it would also
    // change the caller's picture.
    wxImage flat = image.Copy();
    unsigned char* rgb = flat.GetData();
    const unsigned char* alpha = flat.GetAlpha();
    const size_t n = size_t(flat.GetWidth()) * flat.GetHeight();
    for (size_t i = 0; i < n; ++i) {
        // Each channel is weighted by alpha against 255: black at alpha 128 gives (0 + 255 * 127)
        // / 255 = 127, alpha 0 gives pure white and alpha 255 leaves the colour as it is.
        const unsigned a = alpha[i];
        for (int k = 0; k < 3; ++k)
            rgb[3 * i + k] = static_cast<unsigned char>((rgb[3 * i + k] * a + 255 * (255 - a)) / 255);
    }
    flat.ClearAlpha();
    return flat;
}

// GIF needs a palette: the image's own colours when they fit, a quantised set otherwise.
bool GiveGifPalette(wxImage& image)
{
    std::vector<unsigned char> r, g, b;
    std::map<uint32_t, bool> seen;
    const unsigned char* rgb = image.GetData();
    const size_t n = size_t(image.GetWidth()) * image.GetHeight();
    // The scan stops as soon as a 257th colour turns up, so a photograph costs only a few pixels
    // here; the size check after the loop then tells the two cases apart.
    for (size_t i = 0; i < n && seen.size() <= 256; ++i) {
        const uint32_t c = (uint32_t(rgb[3 * i]) << 16) | (uint32_t(rgb[3 * i + 1]) << 8) | rgb[3 * i + 2];
        // The colour lists grow only on a first sighting, which keeps them free of duplicates and
        // in step with `seen`.
        if (seen.emplace(c, true).second) {
            r.push_back(rgb[3 * i]);
            g.push_back(rgb[3 * i + 1]);
            b.push_back(rgb[3 * i + 2]);
        }
    }
    if (seen.size() <= 256) {
        image.SetPalette(wxPalette(int(r.size()), r.data(), g.data(), b.data()));
        return true;
    }
    wxImage reduced;
    wxPalette* palette = nullptr;
    if (!wxQuantize::Quantize(image, reduced, &palette, 256, nullptr, wxQUANTIZE_FILL_DESTINATION_IMAGE) ||
        !palette)
        return false;
    reduced.SetPalette(*palette);
    // Quantize allocates the palette for the caller; the image holds its own reference by now, so
    // this one can go.
    delete palette;
    image = reduced;
    return true;
}

bool SaveWithWx(const wxImage& image, wxBitmapType type, std::vector<uint8_t>& out)
{
    EnsureImageHandlers();
    // Silences wx's log for the rest of the function, so a failed save shows up only as the return
    // value.
    wxLogNull quiet;
    wxMemoryOutputStream stream;
    if (!image.SaveFile(stream, type))
        return false;
    out.resize(size_t(stream.GetSize()));
    if (!out.empty())
        stream.CopyTo(out.data(), out.size());
    return !out.empty();
}

} // namespace

// Strong signatures are tested first and win over the hint: PNG bytes stored under the TGA code
// are still reported as PNG. Null data or fewer than 4 bytes give kPictureNone, which also makes
// the 3- and 4-byte comparisons below valid without size checks of their own.
int DetectPictureFormat(const void* data, size_t size, int hint)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    if (!p || size < 4)
        return kPictureNone;
    if (size >= 8 && std::memcmp(p, kPngSignature, 8) == 0)
        return kPicturePng;
    if (p[0] == 0xFF && p[1] == 0xD8 && p[2] == 0xFF)
        return kPictureJpeg;
    if (size >= 6 && (std::memcmp(p, "GIF87a", 6) == 0 || std::memcmp(p, "GIF89a", 6) == 0))
        return kPictureGif;
    if (std::memcmp(p, "II*\0", 4) == 0 || std::memcmp(p, "MM\0*", 4) == 0 || std::memcmp(p, "II+\0", 4) == 0 ||
        std::memcmp(p, "MM\0+", 4) == 0)
        return kPictureTiff;
    // Two letters alone would match too much, so the header size that follows must be plausible
    // too. Reading it takes bytes 14 to 17, hence the minimum of 18.
    if (size >= 18 && p[0] == 'B' && p[1] == 'M') {
        const uint32_t header = Le32(p + 14);
        if (header == 12 || (header >= 40 && header <= 124))
            return kPictureBmp;
    }
    if (LooksLikeMetafile(p, size))
        return kPictureMetafile;
    if (IsWeakFormat(hint) && LooksLike(hint, p, size, true))
        return hint;
    // The order decides when a header would pass more than one check: the first match wins. The
    // hinted format is left out because it has just been tried with `asked` set.
    for (int format : {kPictureIco, kPicturePcx, kPictureWbmp, kPictureTga})
        if (format != hint && LooksLike(format, p, size, false))
            return format;
    return kPictureNone;
}

bool CanEncodePictureFormat(int format)
{
    // A range test on the codes: a new format code placed between these two counts as encodable,
    // so Encode needs a case for it.
    return format >= kPictureBmp && format <= kPictureWbmp;
}

CPicture::CPicture(const wxImage& image) { SetImage(image); }

void CPicture::SetImage(const wxImage& image)
{
    m_image = image.IsOk() ? image : wxImage();
    m_format = kPictureNone;
}

void CPicture::Clear()
{
    m_image = wxImage();
    m_format = kPictureNone;
}

PictureDecode CPicture::Decode(const void* data, size_t size, int format)
{
    Clear();
    const uint8_t* p = static_cast<const uint8_t*>(data);
    const int actual = p && size ? DetectPictureFormat(p, size, format) : kPictureNone;
    // Bytes that nothing recognises but that are stored as a metafile also count as not drawable,
    // rather than as damaged.
    if (actual == kPictureMetafile || (actual == kPictureNone && format == kPictureMetafile))
        return PictureDecode::NotDrawable;

    wxImage image;
    bool ok = false;
    switch (actual) {
    case kPictureBmp:
        ok = DecodeBmp(p, size, image);
        break;
    case kPictureGif:
        ok = DecodeGif(p, size, image);
        break;
    case kPictureJpeg:
        ok = DecodeJpeg(p, size, image);
        break;
    case kPicturePng:
        ok = DecodePng(p, size, image);
        break;
    case kPictureIco:
        ok = DecodeIco(p, size, image);
        break;
    case kPictureTiff:
        ok = DecodeWithWx(p, size, wxBITMAP_TYPE_TIFF, image);
        break;
    case kPictureTga:
        ok = DecodeTga(p, size, image);
        break;
    case kPicturePcx:
        ok = DecodePcx(p, size, image);
        break;
    case kPictureWbmp:
        ok = DecodeWbmp(p, size, image);
        break;
    default:
        break;
    }
    if (!ok || !image.IsOk())
        return PictureDecode::Failed;
    // Reached only after a successful decode; every earlier return leaves the picture as Clear()
    // made it.
    m_image = image;
    m_format = actual;
    return PictureDecode::Ok;
}

// The scaled image is complete before `out` is touched, so a failure leaves `out` unchanged and
// `out` may be this same picture. The result inherits the decoded format of its source.
bool CPicture::Resample(int width, int height, int mode, CPicture& out) const
{
    if (!IsValid() || width <= 0 || height <= 0 || !WithinLimits(uint64_t(width), uint64_t(height)))
        return false;
    wxImageResizeQuality quality = wxIMAGE_QUALITY_BILINEAR;
    switch (NormalizeResampleMode(mode)) {
    case kResampleNearest:
        quality = wxIMAGE_QUALITY_NEAREST;
        break;
    case kResampleBicubic:
        quality = wxIMAGE_QUALITY_BICUBIC;
        break;
    default:
        break;
    }
    wxImage scaled = m_image.Scale(width, height, quality);
    if (!scaled.IsOk())
        return false;
    const int format = m_format;
    out.m_image = scaled;
    out.m_format = format;
    return true;
}

bool CPicture::Encode(int format, std::vector<uint8_t>& out) const
{
    // Cleared before any check, so the bytes of an earlier call do not survive a failure.
    out.clear();
    if (!IsValid())
        return false;
    switch (format) {
    case kPictureBmp:
        return EncodeBmp(m_image, out);
    case kPictureWbmp:
        return EncodeWbmp(m_image, out);
    case kPictureGif: {
        wxImage image = OnWhite(m_image);
        return GiveGifPalette(image) && SaveWithWx(image, wxBITMAP_TYPE_GIF, out);
    }
    case kPictureJpeg: {
        wxImage image = OnWhite(m_image);
        image.SetOption(wxIMAGE_OPTION_QUALITY, 90);
        return SaveWithWx(image, wxBITMAP_TYPE_JPEG, out);
    }
    case kPicturePng:
        return SaveWithWx(m_image, wxBITMAP_TYPE_PNG, out);
    case kPictureIco:
        // an icon directory cannot describe more than 256 pixels a side
        return GetWidth() <= 256 && GetHeight() <= 256 && SaveWithWx(m_image, wxBITMAP_TYPE_ICO, out);
    case kPictureTiff:
        return SaveWithWx(m_image, wxBITMAP_TYPE_TIFF, out);
    case kPictureTga:
        return SaveWithWx(m_image, wxBITMAP_TYPE_TGA, out);
    case kPicturePcx:
        return SaveWithWx(OnWhite(m_image), wxBITMAP_TYPE_PCX, out);
    default:
        return false;
    }
}

bool CPicture::RotateLeft()
{
    if (!IsValid())
        return false;
    // Rotate90 returns a new image, with width and height swapped; its argument means clockwise.
    // The decoded format stays as it was.
    m_image = m_image.Rotate90(false);
    return m_image.IsOk();
}

bool CPicture::RotateRight()
{
    if (!IsValid())
        return false;
    m_image = m_image.Rotate90(true);
    return m_image.IsOk();
}

bool CPicture::FlipHorizontal()
{
    if (!IsValid())
        return false;
    m_image = m_image.Mirror(true);
    return m_image.IsOk();
}

bool CPicture::FlipVertical()
{
    if (!IsValid())
        return false;
    m_image = m_image.Mirror(false);
    return m_image.IsOk();
}

bool FitPictureIntoBox(int width, int height, int boxWidth, int boxHeight, CFittedRect& out)
{
    // Reset first, so a false result comes with an all-zero rectangle.
    out = CFittedRect{};
    if (width <= 0 || height <= 0 || boxWidth <= 0 || boxHeight <= 0)
        return false;
    int64_t w = width, h = height;
    if (width > boxWidth || height > boxHeight) {
        // scale = the smaller of box/picture in each direction, in exact integer arithmetic
        if (int64_t(boxWidth) * height <= int64_t(boxHeight) * width) {
            w = boxWidth;
            h = int64_t(height) * boxWidth / width;
        } else {
            h = boxHeight;
            w = int64_t(width) * boxHeight / height;
        }
    }
    out.width = int(w);
    out.height = int(h);
    out.left = int((boxWidth - w) / 2);
    out.top = int((boxHeight - h) / 2);
    return true;
}

bool MakeThumbnail(const CPicture& picture, int boxWidth, int boxHeight, int mode, int format,
                   std::vector<uint8_t>& out)
{
    out.clear();
    CFittedRect fit;
    if (!picture.IsValid() || !FitPictureIntoBox(picture.GetWidth(), picture.GetHeight(), boxWidth, boxHeight, fit))
        return false;
    CPicture small;
    // A very thin picture can fit with a zero side: 1000 x 1 in a 100 x 100 box gives a height of
    // 1 * 100 / 1000 = 0. Resample refuses that, so the side is raised to 1.
    return picture.Resample(std::max(fit.width, 1), std::max(fit.height, 1), mode, small) &&
           small.Encode(format, out);
}

} // namespace vr
