/*
 * Answers questions about picture formats from one constant table: file extension to format code,
 * code to extension or description, and the filter strings of the file dialogs. The position of a
 * row matters as much as its content, because a filter index is the count of the rows shown before
 * it. The filter text and both index functions therefore select rows through RowInFilter; a dialog
 * must use the same forSave for the text and the index.
 */
#include "model/PictureFormats.h"

#include <string_view>

namespace vr {

namespace {

struct FormatRow
{
    int code;
    const wchar_t* description;
    const wchar_t* patterns;
    bool open;
    bool save;
};

// Lies outside the PictureFormat codes, so the collecting first row cannot be taken for a real
// format.
constexpr int kAllFormats = -1;

// Every format the program knows, in the order the file dialogs list them; the patterns are also
// what a file name's extension is looked up in.
constexpr FormatRow kFormats[] = {
    {kAllFormats, L"All Supported files", L"*.bmp;*.gif;*.jpg;*.jpeg;*.tif;*.tiff;*.tga;*.png;*.pcx;*.wbmp;*.wmf;*.emf",
     true, true},
    {kPictureBmp, L"BMP files", L"*.bmp", true, true},
    {kPictureGif, L"GIF files", L"*.gif", true, true},
    {kPictureJpeg, L"JPG files", L"*.jpg;*.jpeg", true, true},
    {kPicturePng, L"PNG files", L"*.png", true, true},
    {kPictureIco, L"ICO files", L"*.ico", true, true},
    {kPictureTiff, L"TIF files", L"*.tif;*.tiff", true, true},
    {kPictureTga, L"TGA files", L"*.tga", true, true},
    {kPicturePcx, L"PCX files", L"*.pcx", true, true},
    {kPictureWbmp, L"WBMP files", L"*.wbmp", true, true},
    {kPictureMetafile, L"WMF/EMF files", L"*.wmf;*.emf", true, false},
};

// The result points into the constant table and stays valid; an unknown code gives null.
// kAllFormats finds the first row.
const FormatRow* FindFormatRow(int code)
{
    for (const FormatRow& row : kFormats)
        if (row.code == code)
            return &row;
    return nullptr;
}

bool RowInFilter(const FormatRow& row, bool forSave) { return forSave ? row.save : row.open; }

// With patterns the PNG row gives "PNG files (*.png)|*.png", without them "PNG files|*.png".
wxString RowFilter(const FormatRow& row, bool withPatterns)
{
    wxString text = row.description;
    if (withPatterns)
        text << wxS(" (") << row.patterns << wxS(")");
    text << wxS("|") << row.patterns;
    return text;
}

// Whether one of the row's "*.ext" patterns is the extension, already lower-cased.
bool RowHasExtension(const FormatRow& row, std::wstring_view extension)
{
    std::wstring_view patterns = row.patterns;
    while (!patterns.empty()) {
        const size_t end = patterns.find(L';');
        const std::wstring_view pattern = patterns.substr(0, end);
        // The length is compared first, with 2 for the "*.": "jpg" fits "*.jpg" (3 + 2 = 5) but
        // not "*.jpeg".
        if (pattern.size() == extension.size() + 2 && pattern.starts_with(L"*.") && pattern.substr(2) == extension)
            return true;
        // After the last pattern end is npos, and npos + 1 wraps to 0, which would start the same
        // text over without end; hence the empty view.
        patterns = end == std::wstring_view::npos ? std::wstring_view() : patterns.substr(end + 1);
    }
    return false;
}

// The file name part of a path.
wxString FileNameOf(const wxString& path)
{
    const size_t slash = path.find_last_of(wxS('/'));
    return slash == wxString::npos ? path : path.Mid(slash + 1);
}

} // namespace

wxString GetPathExtension(const wxString& path)
{
    // only the file name counts: a folder may have a point in its name
    const wxString name = FileNameOf(path);
    const size_t dot = name.find_last_of(wxS('.'));
    // "scan.old.JPG" gives "jpg"; a name that ends in a point gives an empty text.
    return dot == wxString::npos ? wxString() : name.Mid(dot + 1).Lower();
}

int GetImageFormatFromExtension(const wxString& extension)
{
    if (extension.empty())
        return kPictureNone;
    const std::wstring lower = extension.Lower().ToStdWstring();
    // The first row lists the patterns of many formats, so it is skipped; otherwise "jpg" would
    // find kAllFormats instead of kPictureJpeg.
    for (const FormatRow& row : kFormats)
        if (row.code != kAllFormats && RowHasExtension(row, lower))
            return row.code;
    return kPictureNone;
}

bool IsImageFileName(const wxString& path)
{
    return GetImageFormatFromExtension(GetPathExtension(path)) != kPictureNone;
}

// Uses the first pattern alone: "*.tif;*.tiff" gives "tif", and kPictureMetafile gives "wmf".
wxString GetImageFormatExtension(int code)
{
    const FormatRow* row = FindFormatRow(code);
    if (!row)
        return wxString();
    const wxString patterns = row->patterns;
    return patterns.StartsWith(wxS("*.")) ? patterns.Mid(2, 3) : wxString();
}

wxString GetImageFormatDescription(int code)
{
    const FormatRow* row = FindFormatRow(code);
    return row ? wxString(row->description) : wxString();
}

bool CanSaveImageFormat(int code)
{
    const FormatRow* row = FindFormatRow(code);
    return row && row->save;
}

wxString BuildImageFilter(bool forSave)
{
    wxString filter;
    for (const FormatRow& row : kFormats) {
        if (!RowInFilter(row, forSave))
            continue;
        // The bar goes between rows only, since it also separates description and patterns within
        // a row.
        if (!filter.empty())
            filter << wxS("|");
        filter << RowFilter(row, forSave || row.code != kAllFormats);
    }
    return filter;
}

wxString BuildImageFormatFilter(int code)
{
    const FormatRow* row = FindFormatRow(code);
    return row && row->code != kAllFormats ? RowFilter(*row, true) : wxString();
}

// The index counts from 0 over the rows of that filter: 0 is kAllFormats, 3 is kPictureJpeg. An
// index outside the filter gives kPictureNone.
int GetFormatAtFilterIndex(int index, bool forSave)
{
    int n = 0;
    for (const FormatRow& row : kFormats) {
        if (!RowInFilter(row, forSave))
            continue;
        if (n++ == index)
            return row.code;
    }
    return kPictureNone;
}

// The inverse of GetFormatAtFilterIndex. kPictureMetafile is at 10 for opening and gives -1 for
// saving, where its row is left out.
int GetFormatFilterIndex(int code, bool forSave)
{
    int n = 0;
    for (const FormatRow& row : kFormats) {
        if (!RowInFilter(row, forSave))
            continue;
        if (row.code == code)
            return n;
        ++n;
    }
    return -1;
}

} // namespace vr
