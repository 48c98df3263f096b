// TIFF pictures through wx's reader after the probe, its complaints silenced.
#include "imaging/PictureCodecs.h"

#include "imaging/ImageHandlers.h"

#include <wx/log.h>
#include <wx/mstream.h>

namespace vr::picture {

bool DecodeWithWx(const uint8_t* p, size_t n, wxBitmapType type, wxImage& out)
{
    // only TIFF is left to wx; every other format has a reader that stops at the end of its bytes
    if (type != wxBITMAP_TYPE_TIFF || !ProbeTiff(p, n))
        return false;
    EnsureImageHandlers();
    wxLogNull quiet; // the handlers report damage through wxLog; a failure here is enough
    wxMemoryInputStream in(p, n);
    wxImage image;
    if (!image.LoadFile(in, type) || !image.IsOk())
        return false;
    if (image.GetWidth() <= 0 || image.GetHeight() <= 0 ||
        !WithinLimits(uint64_t(image.GetWidth()), uint64_t(image.GetHeight())))
        return false;
    if (image.HasMask())
        image.InitAlpha(); // one kind of transparency downstream: the alpha plane
    out = image;
    return true;
}

} // namespace vr::picture
