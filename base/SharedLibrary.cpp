#include "base/SharedLibrary.h"

#include <wx/dynlib.h>

namespace vr {

bool OpenLibraryCalls(const char* soname, const char* const* names, std::size_t count, void** found)
{
    wxDynamicLibrary library;
    if (!library.Load(wxString::FromUTF8(soname), wxDL_NOW | wxDL_VERBATIM | wxDL_QUIET))
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        found[i] = wxDynamicLibrary::RawGetSymbol(library.GetLibHandle(), wxString::FromUTF8(names[i]));
        if (!found[i])
            return false; // the library unloads with `library`
    }
    library.Detach(); // the calls stay bound for the rest of the run
    return true;
}

} // namespace vr
