#include "tests/tamtool/DocSupport.h"

#include "model/Container.h"
#include "tests/kinds/TestKind.h"

namespace tamtool {

DocScope::DocScope(vr::CTamDocCore& doc) : m_before(vr::GetCollectibleFactory())
{
    if (!m_before)
        vr::SetCollectibleFactory([](vr::CollectionKind kind) -> vr::CCatalogItem* {
            return kind <= vr::kKindCustom ? new vrtest::TestKind : nullptr;
        });
    vr::SetActiveDocument(&doc);
}

DocScope::~DocScope()
{
    vr::SetActiveDocument(nullptr);
    vr::SetCollectibleFactory(m_before);
}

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

} // namespace tamtool
