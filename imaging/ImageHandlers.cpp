#include "imaging/ImageHandlers.h"

#include <wx/imagbmp.h>
#include <wx/image.h>
#include <wx/imaggif.h>
#include <wx/imagiff.h>
#include <wx/imagjpeg.h>
#include <wx/imagpcx.h>
#include <wx/imagpng.h>
#include <wx/imagpnm.h>
#include <wx/imagtga.h>
#include <wx/imagtiff.h>
#include <wx/imagxpm.h>

#include <memory>
#include <mutex>

namespace vr {

namespace {

// wx logs every handler added a second time; one registered by someone else stays.
template <class Handler>
void AddMissing()
{
    auto handler = std::make_unique<Handler>();
    if (!wxImage::FindHandler(handler->GetType()))
        wxImage::AddHandler(handler.release());
}

} // namespace

void EnsureImageHandlers()
{
    static std::once_flag once;
    // the handlers wxInitAllImageHandlers adds, each one only when its type has none yet
    std::call_once(once, [] {
#if wxUSE_LIBPNG
        AddMissing<wxPNGHandler>();
#endif
#if wxUSE_LIBJPEG
        AddMissing<wxJPEGHandler>();
#endif
#if wxUSE_LIBTIFF
        AddMissing<wxTIFFHandler>();
#endif
#if wxUSE_GIF
        AddMissing<wxGIFHandler>();
#endif
#if wxUSE_PNM
        AddMissing<wxPNMHandler>();
#endif
#if wxUSE_PCX
        AddMissing<wxPCXHandler>();
#endif
#if wxUSE_IFF
        AddMissing<wxIFFHandler>();
#endif
#if wxUSE_ICO_CUR
        AddMissing<wxICOHandler>();
        AddMissing<wxCURHandler>();
        AddMissing<wxANIHandler>();
#endif
#if wxUSE_TGA
        AddMissing<wxTGAHandler>();
#endif
#if wxUSE_XPM
        AddMissing<wxXPMHandler>();
#endif
    });
}

} // namespace vr
