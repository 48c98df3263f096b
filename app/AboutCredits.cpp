#include "app/AboutCredits.h"

#include <wx/utils.h>

// the JPEG library's header needs FILE and size_t declared before it
#include <cstdio>

#include <canberra.h>
#include <expat.h>
#include <jpeglib.h>
#include <png.h>
#include <tiffio.h>
#include <zlib.h>

#ifndef VR_AGG_VERSION
#error "VR_AGG_VERSION comes from the build: the version pkg-config reports for libagg"
#endif

#define VR_TEXT_OF(x) #x
// The extra step lets the argument expand before # turns it into text; VR_TEXT_OF alone would give
// the name LIBJPEG_TURBO_VERSION instead of its number.
#define VR_TEXT_OF_VALUE(x) VR_TEXT_OF(x)

namespace vr {

namespace {

wxString Ascii(const char* text) { return text ? wxString::FromAscii(text) : wxString(); }

// The library's own report: "LIBTIFF, Version 4.5.0" and its copyright lines.
wxString TiffVersion()
{
    const wxString report = Ascii(TIFFGetVersion()).BeforeFirst('\n');
    // With the report above, " Version 4.5.0" follows the comma; trimming the left side and
    // skipping the 8 characters of "Version " leaves 4.5.0. A first line without a comma gives an
    // empty version.
    const wxString after = report.AfterFirst(',').Trim(false);
    return after.StartsWith(wxS("Version "), nullptr) ? after.Mid(8) : after;
}

wxString JpegVersion()
{
#ifdef LIBJPEG_TURBO_VERSION
    // libjpeg-turbo, speaking the API of the IJG library's version JPEG_LIB_VERSION / 10
    return wxString::Format(wxS("%s (libjpeg-turbo, API %d.%d)"), VR_TEXT_OF_VALUE(LIBJPEG_TURBO_VERSION),
                            JPEG_LIB_VERSION / 10, JPEG_LIB_VERSION % 10);
#else
    // A JPEG_LIB_VERSION of 62 gives 6.2, one of 80 gives 8.0.
    return wxString::Format(wxS("%d.%d"), JPEG_LIB_VERSION / 10, JPEG_LIB_VERSION % 10);
#endif
}

} // namespace

wxString LibraryCredit::Text() const { return name + wxS(" ") + version + wxS(", \u00A9 ") + copyright; }

std::vector<LibraryCredit> GetLibraryCredits()
{
    const wxVersionInfo wx = wxGetLibraryVersionInfo();
    const XML_Expat_Version expat = XML_ExpatVersionInfo();
    return {
        {wxS("wxWidgets"), wxString::Format(wxS("%d.%d.%d"), wx.GetMajor(), wx.GetMinor(), wx.GetMicro()),
         wxS("1998-2005 Julian Smart, Robert Roebling et al")},
        {wxS("zlib"), Ascii(zlibVersion()), wxS("1995-2022 Jean-loup Gailly and Mark Adler")},
        {wxS("libpng"), Ascii(png_get_libpng_ver(nullptr)),
         wxS("1995-2022 The PNG Reference Library Authors, Cosmin Truta, Glenn Randers-Pehrson, Andreas Dilger, "
             "Guy Eric Schalnat and Group 42, Inc.")},
        {wxS("libjpeg"), JpegVersion(),
         wxS("1991-2020 Thomas G. Lane, Guido Vollbeding, D. R. Commander; based in part on the work of the "
             "Independent JPEG Group")},
        {wxS("LibTIFF"), TiffVersion(), wxS("1988-1997 Sam Leffler, 1991-1997 Silicon Graphics, Inc.")},
        {wxS("Expat"), wxString::Format(wxS("%d.%d.%d"), expat.major, expat.minor, expat.micro),
         wxS("1997-2022 Thai Open Source Software Center Ltd, Clark Cooper and the Expat maintainers")},
        {wxS("Anti-Grain Geometry (AGG)"), wxString::FromAscii(VR_AGG_VERSION), wxS("2002-2005 Maxim Shemanarev")},
        {wxS("libcanberra"), wxString::Format(wxS("%d.%d"), CA_MAJOR, CA_MINOR), wxS("2008 Lennart Poettering")},
    };
}

} // namespace vr
