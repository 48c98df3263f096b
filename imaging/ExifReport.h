#pragma once
// The EXIF report of a JPEG picture: our own reader of the APP1 "Exif" block (TIFF header in
// either byte order, IFD0 and the EXIF sub-directory), the frame header and the comment, and the
// text of labelled lines that the picture commands show.
#include <wx/string.h>

#include <cstddef>

namespace vr {

struct CExifInfo
{
    wxString version;     // "0220" and the like
    wxString cameraMake;
    wxString cameraModel;
    wxString dateTime;    // when taken, else when last changed
    int width = 0;        // of the JPEG frame
    int height = 0;
    int orientation = 0;  // 1..8, 0 when not given
    bool isColor = true;  // false for a one-component frame
    int process = 0;      // the start-of-frame marker, 0xC0 to 0xCF
    int flashUsed = -1;   // 1 fired, 0 not, -1 not recorded
    double focalLength = 0;     // mm
    double exposureTime = 0;    // seconds
    double apertureFNumber = 0;
    double distance = 0;        // m; negative for infinity
    double ccdWidth = 0;        // mm
    double exposureBias = 0;
    int whiteBalance = 0;       // the light source code
    int meteringMode = 0;
    int exposureProgram = 0;
    int isoEquivalent = 0;
    int compressionLevel = 0;
    double xResolution = 0;
    double yResolution = 0;
    double resolutionUnit = 0;  // the unit as a factor to inches (1 for inches)
    double brightness = 0;
    wxString comments;
    bool isExif = false;        // an EXIF block was found and read
};

// Reads what the JPEG bytes say. False with `error` set when the bytes are not a JPEG image or
// the EXIF block is damaged; true otherwise (`info.isExif` tells whether there was EXIF data).
bool ReadJpegExif(const void* data, size_t size, CExifInfo& info, wxString& error);

// How many bytes from the start of a JPEG image its segments before the image data take, which
// is all ReadJpegExif reads: at most `size` when they end within the bytes given, more when one
// runs past them or the bytes end with a segment before the image data; 0 for bytes that are no
// JPEG.
size_t JpegHeadLength(const void* data, size_t size);

// The report: one line for each value present, in a fixed order.
wxString FormatExifReport(const CExifInfo& info);

// The report of a picture of format `format` (3 is JPEG) from its bytes: true with the report in
// `text`, or false with the reason in `text`.
bool GetExifReport(int format, const void* data, size_t size, wxString& text);

// What the message box shows for such a result.
wxString GetExifMessage(bool ok, const wxString& text);

} // namespace vr
