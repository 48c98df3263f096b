/*
 * Sets up a collection of the custom kind for a test and puts the shared settings and collectible
 * factory back afterwards. A test first gives the collection its fields through Define, then gets
 * items from Make and fills their values by index with Set. Make relies on the factory that SetUp
 * installs.
 */
#pragma once
// A custom collection, with the program's factory installed
// and private settings.
#include "base/SettingsStore.h"
#include "kinds/CustomCollectible.h"
#include "kinds/KindFactory.h"
#include "model/CollectibleFactory.h"
#include "model/CollectionData.h"
#include "model/CollectionKind.h"
#include "model/DocumentAccess.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace vrtest {

class CustomKindTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vr::CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini")));
        // Passing null hands back the factory in place until now, kept so that TearDown can
        // restore it.
        m_factoryBefore = vr::SetCollectibleFactory(nullptr);
        vr::InstallKindFactory();
        collection = std::make_unique<vr::CCollectionData>();
        collection->SetCollectionKind(vr::kKindCustom);
        collection->Reset();
    }
    void TearDown() override
    {
        // The collection goes first, while the factory it worked with is still installed.
        collection.reset();
        vr::SetCollectibleFactory(m_factoryBefore);
        vr::CSettingsStore::Get().Configure(false, wxString());
    }

    // The collection's fields become these.
    void Define(std::initializer_list<vr::CFieldDef> defs)
    {
        vr::CFieldDefs& own = collection->GetFieldDefs();
        own.RemoveAll();
        for (const vr::CFieldDef& def : defs)
            own.Add(def);
    }
    vr::CFieldDefs& Defs() { return collection->GetFieldDefs(); }

    // A new item of the collection through the factory.
    std::unique_ptr<vr::CCustomCollectible> Make()
    {
        vr::CCatalogItem* item = collection->CreateCollectible();
        auto* custom = dynamic_cast<vr::CCustomCollectible*>(item);
        // An item of another type makes the cast null; it is destroyed here and the caller gets an
        // empty pointer.
        if (!custom)
            vr::DestroyCatalogItem(item);
        return std::unique_ptr<vr::CCustomCollectible>(custom);
    }
    // Value i of an item set from text.
    static void Set(vr::CCustomCollectible& item, size_t i, const wxString& text)
    {
        item.GetValues().ElementAt(i).SetText(text);
    }

    // Members outlive TearDown, so the folder of settings.ini still exists while the settings are
    // switched back.
    TempDir dir;
    std::unique_ptr<vr::CCollectionData> collection;

private:
    vr::CollectibleFactory m_factoryBefore = nullptr;
};

} // namespace vrtest
