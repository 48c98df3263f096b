// The Search Results node of a stamp collection: the toolbar follows the kind of the selected
// found object.
#include "app/TamDoc.h"
#include "document/TamDocCore.h"
#include "base/ProgramDir.h"
#include "base/SettingsStore.h"
#include "controls/ImageToolBar.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "model/CollectibleFactory.h"
#include "model/CollectionData.h"
#include "model/Container.h"
#include "model/ReferenceEntries.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>

using namespace vr;
using namespace vrtest;

namespace {

std::vector<int> ToolIds(wxToolBar* bar)
{
    std::vector<int> ids;
    for (size_t i = 0; i < bar->GetToolsCount(); ++i) {
        const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
        ids.push_back(tool->IsSeparator() ? 0 : tool->GetId());
    }
    return ids;
}

long RowOf(CFilteredCollectionList* list, const CCatalogItem* item)
{
    for (long row = 0; row < list->GetCount(); ++row)
        if (list->GetItem(row) == item)
            return row;
    return -1;
}

} // namespace

TEST(SearchResults, ToolbarFollowsTheKindOfTheSelectedFoundObject)
{
    TempDir dir;
    SetProgramDirOverride(dir.Path());
    CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini")));
    // a new stamp collection at start-up, with the countries of the built-in table
    WriteSettingInt(wxS("Settings"), wxS("SNDASUID"), 3);
    ASSERT_TRUE(StartPortable(dir.Path()));
    CTamMainFrame* frame = ShownMainFrame(wxRect(0, 0, 1200, 800));
    ASSERT_TRUE(frame);
    CTamDoc* doc = App().GetDocument();
    ASSERT_TRUE(doc);
    ASSERT_EQ(doc->GetCore().GetCollection().GetCollectionKind(), 3);
    CCollectionData& collection = doc->GetCollection();

    // what a search found: a stamp and a country
    CCatalogItem* stamp = CreateCollectible(3, nullptr);
    ASSERT_TRUE(stamp);
    stamp->SetTitle(wxS("Penny Black"));
    collection.GetRootContainer()->AddItem(stamp);
    collection.RebuildAllItems();
    CCountryEntry* country = collection.GetCountries().FindByName(wxS("Austria"));
    ASSERT_TRUE(country);
    collection.GetSearchResults().Add(stamp);
    collection.GetSearchResults().Add(country);
    doc->ChangeView(kNodeSearchResults);
    PumpUntilSettled();
    CFilteredCollectionList* list = frame->GetMainView()->GetList();
    ASSERT_EQ(list->GetCount(), 2);
    const long stampRow = RowOf(list, stamp);
    const long countryRow = RowOf(list, country);
    ASSERT_GE(stampRow, 0);
    ASSERT_GE(countryRow, 0);

    const std::vector<int> head = {cmd::kNew,  cmd::kOpen,     cmd::kSave, 0, cmd::kPrint, cmd::kSaveView,
                                   cmd::kFind, cmd::kCollectionStatistics, 0, cmd::kAddCollectible};
    const std::vector<int> tail = {0, cmd::kExport, cmd::kImport, 0, cmd::kSettings, cmd::kHelp};
    auto layout = [&](std::vector<int> middle) {
        std::vector<int> ids = head;
        ids.insert(ids.end(), middle.begin(), middle.end());
        ids.insert(ids.end(), tail.begin(), tail.end());
        return ids;
    };
    // a country: the collectible add button, then the country group between separators
    const std::vector<int> countryTools = layout({0, cmd::kNewCountry, cmd::kEdit, cmd::kComments, cmd::kDelete});
    // a collectible: the collectible group in full, no reference group
    const std::vector<int> stampTools = layout({cmd::kEdit, cmd::kComments, cmd::kDelete});

    CImageToolBar* bar = frame->GetMainToolBar();
    struct Step
    {
        long row;
        const CCatalogItem* item;
        const std::vector<int>* tools;
    };
    for (const Step& step : {Step{countryRow, country, &countryTools}, Step{stampRow, stamp, &stampTools},
                             Step{countryRow, country, &countryTools}}) {
        SCOPED_TRACE(step.item->GetTitle().utf8_string());
        list->SelectRow(step.row);
        PumpUntilSettled();
        ASSERT_EQ(frame->GetMainView()->GetSelectedItem(), step.item);
        EXPECT_EQ(ToolIds(bar), *step.tools);
        // the selected object can be edited from the toolbar
        EXPECT_TRUE(bar->GetToolEnabled(cmd::kEdit));
    }
    list->SelectRow(stampRow);
    PumpUntilSettled();
    EXPECT_EQ(ToolIds(bar), stampTools);
    EXPECT_TRUE(SaveWindowScreenshot(bar, wxS("search-results-stamp.png")));

    EXPECT_TRUE(CloseMainFrame());
    EndPortable();
}
