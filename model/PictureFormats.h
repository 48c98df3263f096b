#pragma once
// The picture formats as the collection file names them, and their table: the file dialogs'
// filters, each format's file extension, and the format a file name says.
#include <wx/string.h>

namespace vr {

// Picture format codes as the collection file stores them.
enum PictureFormat : int
{
    kPictureNone = 0,
    kPictureBmp = 1,
    kPictureGif = 2,
    kPictureJpeg = 3,
    kPicturePng = 4,
    kPictureIco = 5,
    kPictureTiff = 6,
    kPictureTga = 7,
    kPicturePcx = 8,
    kPictureWbmp = 9,
    kPictureMetafile = 10, // WMF or EMF: kept as bytes, never drawn here
};

// Resampling modes: nearest pixel, bicubic, bilinear.
enum PictureResample : int
{
    kResampleNearest = 1,
    kResampleBicubic = 2,
    kResampleBilinear = 3,
};

// The lower-cased text after the last "." of the path; empty when there is none.
wxString GetPathExtension(const wxString& path);
// The format code of an extension ("jpg" 3, "png" 4 ...); 0 for anything else.
int GetImageFormatFromExtension(const wxString& extension);
// Whether the path's extension names a picture format (dropped files are taken by it).
bool IsImageFileName(const wxString& path);
// The three characters after "*." of the format's patterns ("jpg", "tif", "wbm").
wxString GetImageFormatExtension(int code);
// "PNG files", "JPG files" ...; empty for a code the table does not have.
wxString GetImageFormatDescription(int code);
bool CanSaveImageFormat(int code);
// The file-dialog filter in wx form ("description (patterns)|patterns|..."): every row that
// can be opened (the first, "All Supported files", without its patterns in the description), or
// every row that can be saved.
wxString BuildImageFilter(bool forSave);
// The filter of one format alone; empty for "All Supported files" and for a code not there.
wxString BuildImageFormatFilter(int code);
// The code of the n-th row of that filter, and a code's row (-1 when it is not there).
int GetFormatAtFilterIndex(int index, bool forSave);
int GetFormatFilterIndex(int code, bool forSave);

} // namespace vr
