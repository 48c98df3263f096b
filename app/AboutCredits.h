#pragma once
// The libraries this build of the program uses, as the About box credits them: each one's
// version as the library itself reports it (or as its headers had it when the program was
// built) and its copyright holders as its licence names them.
#include <wx/string.h>

#include <vector>

namespace vr {

struct LibraryCredit
{
    wxString name;
    wxString version;
    wxString copyright; // the years and the holders, after the copyright sign

    // One line: the name, the version, the copyright sign, the years and the holders.
    wxString Text() const;
};

// wxWidgets, zlib, libpng, libjpeg, libtiff, expat, AGG and libcanberra, in this order.
std::vector<LibraryCredit> GetLibraryCredits();

} // namespace vr
