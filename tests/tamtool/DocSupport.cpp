#include "tests/tamtool/DocSupport.h"

#include "model/CollectionKind.h"
#include "model/Container.h"
#include "tests/kinds/TestKind.h"
#include "tests/tamtool/KindSamples.h"

namespace tamtool {

bool FillFromFixture(const wxString& name, vr::CCollectionData& collection)
{
    {
        // the fixture's items move into the collection's containers, in their order
        vrtest::TestKindCollection fixture;
        if (!vrtest::BuildExportFixture(name, fixture))
            return false;
        collection.GetRootContainer()->SetName(fixture.title);
        *collection.GetRootFieldSettings() = fixture.rootFields;
        for (size_t i = 0; i < fixture.containers.size(); ++i) {
            vr::CContainer* container = i == 0 ? collection.GetRootContainer() : collection.AddContainer();
            container->MoveAllFrom(*fixture.containers[i]);
        }
    }
    collection.RebuildAllItems();
    collection.RebuildStatisticsItems();
    return true;
}

bool FillFromKindSamples(const wxString& kind, bool second, vr::CCollectionData& collection)
{
    vr::CollectionKind code = vr::kKindCoin;
    if (!AddKindSamples(kind, *collection.GetRootContainer(), code))
        return false;
    collection.GetRootContainer()->SetName(wxS("Kinds"));
    if (second) {
        vr::CContainer* box = collection.AddContainer();
        box->SetName(wxS("second; box"));
        AddKindSamples(kind, *box, code);
    }
    collection.SetCollectionKind(code);
    collection.RebuildAllItems();
    collection.RebuildStatisticsItems();
    return true;
}

} // namespace tamtool
