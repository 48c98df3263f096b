/*
 * Finds the picture of a flag index, first in the frame host's shared image list and, when that
 * list is absent or too short, in a PNG file on disk. A miss in both gives wxNullBitmap.
 */
#include "editors/EntryFlags.h"

#include "base/CountryData.h"
#include "mainwnd/FrameHost.h"

#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imaglist.h>
#include <wx/log.h>

namespace vr {

wxImageList* FlagImages()
{
    IFrameHost* host = GetFrameHost();
    return host ? host->GetFlagImageList() : nullptr;
}

wxBitmap FlagBitmap(int index)
{
    if (index < 0 || index > kLastFlagIcon)
        return wxNullBitmap;
    // A list that ends before this index falls through to the file.
    if (wxImageList* flags = FlagImages(); flags && index < flags->GetImageCount())
        return flags->GetBitmap(index);
    const wxString path = GetFlagIconPath(index);
    if (path.empty() || !wxFileName::FileExists(path))
        return wxNullBitmap;
    wxImage image;
    // a broken file shows no flag rather than a message
    wxLogNull quiet;
    return image.LoadFile(path, wxBITMAP_TYPE_PNG) ? wxBitmap(image) : wxNullBitmap;
}

} // namespace vr
