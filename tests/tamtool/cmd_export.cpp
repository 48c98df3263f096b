// export IN.tam OUT.ext | export --fixture NAME OUT.ext: every collectible of a collection,
// container by container, through the program's export, the format by OUT's ending.
#include "tests/tamtool/Tamtool.h"

#include "base/VersionInfo.h"
#include "exchange/ItemExport.h"
#include "tests/kinds/TestKind.h"

namespace {

int RunExport(const tamtool::Args& a)
{
    if (a.size() == 3 && a[0] == wxS("--fixture")) {
        vr::CVersionInfo::Program().Load(wxString(), false);
        vrtest::TestKindCollection collection;
        if (!vrtest::BuildExportFixture(a[1], collection)) {
            tamtool::Err(wxS("export: no fixture named ") + a[1] + wxS("\n"));
            return 2;
        }
        const wxString& out = a[2];
        vr::CExportOptions options = vr::MakeItemExportOptions(out);
        if (!vr::ExportItems(collection.all, out, options)) {
            tamtool::Err(wxS("export: cannot export to ") + out + wxS("\n"));
            return 1;
        }
        return 0;
    }
    if (a.size() == 2) {
        // the collection document is read by the document layer, which is not built yet
        tamtool::Err(wxS("export: cannot read collection documents yet: ") + a[0] + wxS("\n"));
        return 1;
    }
    return tamtool::Usage("export");
}

tamtool::Registrar exportCommand("export", "IN.tam OUT.ext | --fixture awkward|empty OUT.ext", RunExport);

} // namespace
