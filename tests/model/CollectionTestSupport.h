/*
 * Gives each test its own settings file in a temporary directory, and helpers that build
 * containers of test items and read them back. Titles and Names turn lists and collections into
 * plain string vectors, so a test can compare contents and order in one expectation.
 */
#pragma once
// A collection of the test kind with private settings, for the collection object's tests.
#include "base/SettingsStore.h"
#include "model/CollectionData.h"
#include "model/CollectionKind.h"
#include "tests/common/TestUtil.h"
#include "tests/model/TestCollectible.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace vrtest {

class CollectionTest : public ::testing::Test
{
protected:
    // The directory is a member, so it exists before SetUp runs and outlives TearDown, which turns
    // the store away from the file first.
    void SetUp() override { vr::CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini"))); }
    void TearDown() override { vr::CSettingsStore::Get().Configure(false, wxString()); }

    // A user container with items of these titles (index numbers from 1).
    static vr::CContainer* AddContainer(vr::CCollectionBase& collection, const wxString& name,
                                        std::initializer_list<const char*> titles,
                                        int kind = vr::kContainerCommon)
    {
        vr::CContainer* container = collection.AddContainer();
        container->SetName(name);
        container->SetKind(kind);
        Fill(*container, titles);
        return container;
    }
    static void Fill(vr::CContainer& container, std::initializer_list<const char*> titles)
    {
        for (const char* title : titles) {
            auto* item = new TestCollectible(wxString::FromUTF8(title));
            // Taken before the item is added, so an empty container starts at 1, and filling one
            // that holds two items continues at 3.
            item->index = static_cast<uint32_t>(container.GetCount() + 1);
            container.AddItem(item);
        }
    }
    static std::vector<wxString> Titles(const vr::CItemList& list)
    {
        std::vector<wxString> titles;
        // A null entry becomes a readable text, so it shows up in a comparison instead of crashing
        // the test.
        for (const vr::CCatalogItem* item : list)
            titles.push_back(item ? item->GetTitle() : wxS("(null)"));
        return titles;
    }
    static std::vector<wxString> Names(const vr::CCollectionBase& collection)
    {
        std::vector<wxString> names;
        for (int i = 0; i < collection.GetContainerCount(); ++i)
            names.push_back(collection.GetContainer(i)->GetName());
        return names;
    }

    TempDir dir;
    TestFactoryScope factory;
};

using Strings = std::vector<wxString>;

} // namespace vrtest
