// export IN.tam OUT.ext | export --fixture NAME OUT.ext: every collectible of a collection,
// container by container, through the program's export, the format by OUT's ending. IN is read
// through the document's own load.
#include "tests/tamtool/DocSupport.h"
#include "tests/tamtool/Tamtool.h"

#include "base/VersionInfo.h"
#include "exchange/ItemExport.h"
#include "model/CollectionData.h"

namespace {

// Exports the collection's collectibles as the Tools/Export command does for them.
int ExportCollection(vr::CCollectionData& collection, const wxString& out)
{
    vr::CExportOptions options = vr::MakeItemExportOptions(out);
    vr::CUserMessage why;
    const bool done = vr::ExportItems(&collection, *collection.GetAllItems(), out, options, &why);
    if (!done) {
        tamtool::Err(wxS("export: cannot export to ") + out + wxS(": ") + why.reason + wxS("\n"));
        return 1;
    }
    return 0;
}

int RunExport(const tamtool::Args& a)
{
    vr::CVersionInfo::Program().Load(wxString(), false);
    if (a.size() == 3 && a[0] == wxS("--fixture")) {
        vr::CCollectionData collection;
        if (!tamtool::FillFromFixture(a[1], collection)) {
            tamtool::Err(wxS("export: no fixture named ") + a[1] + wxS("\n"));
            return 2;
        }
        return ExportCollection(collection, a[2]);
    }
    if (a.size() == 2) {
        vr::CTamDocCore doc;
        vr::CUserMessage why;
        const vr::DocLoadResult loaded = doc.LoadFile(a[0], &why);
        if (loaded == vr::DocLoadResult::Failed) {
            tamtool::Err(wxS("export: ") + tamtool::Describe(why) + wxS("\n"));
            return 1;
        }
        if (loaded == vr::DocLoadResult::Recovered)
            tamtool::Err(wxS("export: ") + tamtool::Describe(why) + wxS(" ") + a[0] + wxS("\n"));
        return ExportCollection(doc.GetCollection(), a[1]);
    }
    return tamtool::Usage("export");
}

tamtool::Registrar exportCommand("export", "IN.tam OUT.ext | --fixture awkward|empty|links|many|breaks OUT.ext", RunExport);

} // namespace
