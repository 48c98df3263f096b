// export IN.tam OUT.ext | export --fixture NAME OUT.ext: every collectible of a collection,
// container by container, through the program's export, the format by OUT's ending.
#include "tests/tamtool/Tamtool.h"

#include "base/VersionInfo.h"
#include "exchange/ItemExport.h"
#include "model/CollectionData.h"
#include "tests/kinds/TestKind.h"

namespace {

// Exports the collection's collectibles as the Tools/Export command does for them.
int ExportCollection(vr::CCollectionData& collection, const wxString& out)
{
    vr::SetActiveDocument(&collection);
    vr::CExportOptions options = vr::MakeItemExportOptions(out);
    const bool done = vr::ExportItems(*collection.GetAllItems(), out, options);
    vr::SetActiveDocument(nullptr);
    if (!done) {
        tamtool::Err(wxS("export: cannot export to ") + out + wxS("\n"));
        return 1;
    }
    return 0;
}

int RunExport(const tamtool::Args& a)
{
    vr::CVersionInfo::Program().Load(wxString(), false);
    if (a.size() == 3 && a[0] == wxS("--fixture")) {
        vr::CCollectionData collection;
        {
            // the fixture's items move into the collection's containers, in their order
            vrtest::TestKindCollection fixture;
            if (!vrtest::BuildExportFixture(a[1], fixture)) {
                tamtool::Err(wxS("export: no fixture named ") + a[1] + wxS("\n"));
                return 2;
            }
            collection.GetRootContainer()->SetName(fixture.title);
            *collection.GetRootFieldSettings() = fixture.rootFields;
            for (size_t i = 0; i < fixture.containers.size(); ++i) {
                vr::CContainer* container = i == 0 ? collection.GetRootContainer() : collection.AddContainer();
                container->MoveAllFrom(*fixture.containers[i]);
            }
        }
        collection.RebuildAllItems();
        collection.RebuildStatisticsItems();
        return ExportCollection(collection, a[2]);
    }
    if (a.size() == 2) {
        // reading a collection document comes with the document's file format
        tamtool::Err(wxS("export: cannot read collection documents yet: ") + a[0] + wxS("\n"));
        return 1;
    }
    return tamtool::Usage("export");
}

tamtool::Registrar exportCommand("export", "IN.tam OUT.ext | --fixture awkward|empty OUT.ext", RunExport);

} // namespace
