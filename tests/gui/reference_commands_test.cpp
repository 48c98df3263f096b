// Tools > Update Countries List and Update Currencies List from the main window's menu.
#include "app/TamDoc.h"
#include "base/ProgramDir.h"
#include "base/SettingsStore.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/TamMainFrame.h"
#include "model/CollectionData.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

using namespace vr;
using namespace vrtest;

TEST(ReferenceCommands, UpdateListsRunFromTheMenuAndMarkTheCollectionModified)
{
    TempDir dir;
    SetProgramDirOverride(dir.Path());
    CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini")));
    // a new coin collection with empty country and currency lists
    WriteSettingInt(wxS("Settings"), wxS("NewLoadCountries"), 0);
    WriteSettingInt(wxS("Settings"), wxS("NewLoadCurrencies"), 0);
    RecordingHost::Messages().clear();
    ASSERT_TRUE(StartPortable(dir.Path()));
    CTamMainFrame* frame = ShownMainFrame();
    ASSERT_TRUE(frame);
    CTamDoc* doc = App().GetDocument();
    ASSERT_TRUE(doc);
    CCollectionData& collection = doc->GetCollection();
    ASSERT_TRUE(collection.GetCountries().IsEmpty());
    ASSERT_TRUE(collection.GetCurrencies().IsEmpty());
    ASSERT_FALSE(doc->IsModified());

    struct Case
    {
        int command;
        const wxChar* question;
        size_t (*count)(CCollectionData&);
        size_t expected;
    };
    const Case cases[] = {
        {cmd::kUpdateCountriesList, wxS("Are you sure to add countries"),
         [](CCollectionData& c) { return c.GetCountries().GetCount(); }, 279},
        {cmd::kUpdateCurrenciesList, wxS("Are you sure to add currencies"),
         [](CCollectionData& c) { return c.GetCurrencies().GetCount(); }, 90},
    };
    wxMenuBar* bar = frame->GetMenuBar();
    for (const Case& c : cases) {
        SCOPED_TRACE(cmd::ProgramIdOf(c.command));
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        ASSERT_TRUE(bar->FindItem(c.command));
        EXPECT_TRUE(bar->IsEnabled(c.command));
        EXPECT_TRUE(frame->IsCommandEnabled(c.command));

        doc->Modify(false);
        RecordingHost::Messages().clear();
        wxCommandEvent command(wxEVT_MENU, c.command);
        EXPECT_TRUE(frame->ProcessWindowEvent(command));
        // asked once (the recording host says Yes), then the lists are full and Save is on
        ASSERT_EQ(RecordingHost::Messages().size(), 1u);
        EXPECT_TRUE(RecordingHost::Messages()[0].StartsWith(c.question));
        EXPECT_EQ(c.count(collection), c.expected);
        EXPECT_TRUE(doc->IsModified());
        EXPECT_TRUE(frame->IsCommandEnabled(wxID_SAVE));
    }

    EXPECT_TRUE(CloseMainFrame());
    EndPortable();
}
