#include "base/SharedLibrary.h"

#include <wx/dynlib.h>

namespace vr {

bool OpenLibraryCalls(const char* soname, std::initializer_list<const char*> names, void** found)
{
    wxDynamicLibrary library;
    if (!library.Load(wxString::FromUTF8(soname), wxDL_NOW | wxDL_VERBATIM | wxDL_QUIET))
        return false;
    size_t i = 0;
    for (const char* name : names) {
        found[i] = wxDynamicLibrary::RawGetSymbol(library.GetLibHandle(), wxString::FromUTF8(name));
        if (!found[i])
            return false; // the library unloads with `library`
        ++i;
    }
    library.Detach(); // the calls stay bound for the rest of the run
    return true;
}

} // namespace vr
