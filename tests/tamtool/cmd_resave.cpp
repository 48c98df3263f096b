// resave IN OUT: the document's load of IN (without the updates that opening applies) and its
// store as the current version into OUT. A file that fails to load gives no OUT; a damaged one
// whose collectibles were partly rescued is saved with what was rescued.
#include "tests/tamtool/DocSupport.h"
#include "tests/tamtool/Tamtool.h"

#include "base/FileIO.h"

namespace {

int RunResave(const tamtool::Args& a)
{
    if (a.size() != 2)
        return tamtool::Usage("resave");
    vr::CTamDocCore doc;
    vr::CUserMessage message;
    const vr::DocLoadResult loaded = doc.LoadFile(a[0], &message);
    if (loaded == vr::DocLoadResult::Failed) {
        tamtool::Err(wxS("resave: ") + tamtool::Describe(message) + wxS("\n"));
        return 1;
    }
    if (loaded == vr::DocLoadResult::Recovered)
        tamtool::Err(wxString::Format(wxS("resave: %s %s; saving the %zu collectibles recovered\n"),
                                      tamtool::Describe(message), a[0], doc.GetCollection().GetAllItems()->GetCount()));
    // the records go into a temporary file beside OUT as they are stored; without one the store
    // still runs, so a collection that cannot be stored says so first
    wxString why;
    vr::CAtomicFileWriter file;
    const bool opened = file.Open(a[1], &why);
    const bool stored = doc.StoreTo([&file, opened](const uint8_t* data, size_t size) {
        if (opened)
            file.Write(data, size);
    });
    if (!stored) {
        tamtool::Err(wxS("resave: the collection could not be stored\n"));
        return 1;
    }
    if (!opened || !file.Commit(&why)) {
        tamtool::Err(wxS("resave: cannot write ") + a[1] + wxS(": ") + why + wxS("\n"));
        return 1;
    }
    return 0;
}

tamtool::Registrar resaveCommand("resave", "IN.tam OUT.tam", RunResave);

} // namespace
