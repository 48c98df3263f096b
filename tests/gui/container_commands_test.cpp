// The container commands and the item-count pane in the main window: the commands run from the
// frame with the container dialogs answered by the test, and the pane follows what the list shows.
#include "app/TamDoc.h"
#include "document/ContainerCommands.h"
#include "document/TamDocCore.h"
#include "base/ProgramDir.h"
#include "base/SettingsStore.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/MainStatusBar.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "model/CollectionData.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/GuiTest.h"
#include "tests/model/TestCollectible.h"

#include <gtest/gtest.h>

using namespace vr;
using namespace vrtest;

namespace {

class NamingDialog : public IContainerDialog
{
public:
    NamingDialog() { SetContainerDialog(this); }
    ~NamingDialog() override { SetContainerDialog(nullptr); }
    bool Edit(ContainerValues& values, bool) override
    {
        values.name = name;
        return true;
    }
    wxString name;
};

class ChoosingDialog : public IMoveToContainerDialog
{
public:
    ChoosingDialog() { SetMoveToContainerDialog(this); }
    ~ChoosingDialog() override { SetMoveToContainerDialog(nullptr); }
    bool Choose(const ICollectionTreeSource&, int, const wxString&, int& chosen) override
    {
        chosen = choice;
        return true;
    }
    int choice = 0;
};

bool RunCommand(CTamMainFrame* frame, int command)
{
    wxCommandEvent event(wxEVT_MENU, command);
    return frame->ProcessWindowEvent(event);
}

wxString PaneText(CTamMainFrame* frame) { return frame->GetMainStatusBar()->GetStatusText(CMainStatusBar::kItemCountPane); }

} // namespace

TEST(ContainerCommands, RunFromTheWindowAndThePaneCountsTheRows)
{
    TempDir dir;
    SetProgramDirOverride(dir.Path());
    CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini")));
    RecordingHost::Messages().clear();
    ASSERT_TRUE(StartPortable(dir.Path()));
    CTamMainFrame* frame = ShownMainFrame();
    ASSERT_TRUE(frame);
    CTamDoc* doc = App().GetDocument();
    ASSERT_TRUE(doc);
    CCollectionData& collection = doc->GetCollection();
    CFilteredCollectionList* list = frame->GetMainView()->GetList();
    ASSERT_TRUE(list);

    // A new coin collection: the pane names its collectibles.
    EXPECT_TRUE(PumpUntil([frame] { return PaneText(frame) == wxS(" Coins: 0"); })) << PaneText(frame);
    for (int i = 0; i < 3; ++i)
        collection.GetRootContainer()->AddItem(collection.CreateCollectible());
    collection.RebuildAllItems();
    doc->UpdateViews(UpdateHint::ItemAdded);
    EXPECT_TRUE(PumpUntil([frame] { return PaneText(frame) == wxS(" Coins: 3"); })) << PaneText(frame);

    // Without their dialogs (the program's own taken away) New, Properties and Move into stay
    // off; Delete needs none but a user container.
    SetContainerDialog(nullptr);
    SetMoveToContainerDialog(nullptr);
    for (int command : {cmd::kNewContainer, cmd::kContainerProperties, cmd::kDeleteContainer, cmd::kMoveIntoContainer})
        EXPECT_FALSE(frame->IsCommandEnabled(command)) << cmd::ProgramIdOf(command);

    NamingDialog naming;
    naming.name = wxS("Box");
    ASSERT_TRUE(frame->IsCommandEnabled(cmd::kNewContainer));
    ASSERT_TRUE(RunCommand(frame, cmd::kNewContainer));
    ASSERT_EQ(collection.GetContainerCount(), 2);
    EXPECT_EQ(doc->GetCore().GetCurrentNodeKind(), 43) << "the new container is selected";
    EXPECT_TRUE(frame->IsCommandEnabled(cmd::kDeleteContainer));
    EXPECT_TRUE(frame->IsCommandEnabled(cmd::kContainerProperties));
    EXPECT_TRUE(PumpUntil([frame] { return PaneText(frame) == wxS(" Coins: 0"); })) << PaneText(frame);

    // The collection's properties rename it, and the window takes the new title.
    doc->ChangeView(kNodeCollection);
    naming.name = wxS("Coins of Europe");
    ASSERT_TRUE(frame->IsCommandEnabled(cmd::kContainerProperties));
    ASSERT_TRUE(RunCommand(frame, cmd::kContainerProperties));
    EXPECT_EQ(collection.GetTitle(), wxS("Coins of Europe"));
    EXPECT_EQ(frame->GetTitle(), wxS("*Coins of Europe - Vandrel")) << "renamed and not saved yet";

    // The first row of the collection moves into the box: its row leaves the list.
    ASSERT_TRUE(PumpUntil([list] { return list->GetCount() == 3; }));
    CCatalogItem* first = list->GetItemAt(0);
    ASSERT_TRUE(list->SelectItem(first));
    ChoosingDialog choosing;
    choosing.choice = 1;
    ASSERT_TRUE(frame->IsCommandEnabled(cmd::kMoveIntoContainer));
    doc->Modify(false);
    ASSERT_TRUE(RunCommand(frame, cmd::kMoveIntoContainer));
    EXPECT_EQ(collection.GetContainer(1)->Find(first), 0);
    EXPECT_EQ(list->IndexOf(first), -1);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(PumpUntil([frame] { return PaneText(frame) == wxS(" Coins: 2"); })) << PaneText(frame);

    // The box holds a collectible: Delete asks (the recording host says Yes) and it goes.
    doc->ChangeView(43);
    RecordingHost::Messages().clear();
    ASSERT_TRUE(RunCommand(frame, cmd::kDeleteContainer));
    ASSERT_EQ(RecordingHost::Messages().size(), 1u);
    EXPECT_EQ(RecordingHost::Messages()[0], wxS("Delete \"Box\" container?\n\nIt contains 1 collectibles."));
    EXPECT_EQ(collection.GetContainerCount(), 1);
    EXPECT_EQ(doc->GetCore().GetCurrentNodeKind(), kNodeCollection);
    EXPECT_FALSE(frame->IsCommandEnabled(cmd::kDeleteContainer));

    // 3 of 40 contacts pass the filter: the pane counts them and, in parentheses, all 40.
    for (int i = 0; i < 40; ++i)
        collection.GetOrAddContact(wxString::Format(wxS("Contact %02d"), i));
    doc->ChangeView(28);
    ASSERT_TRUE(PumpUntil([list] { return list->GetCount() == 40; }));
    EXPECT_TRUE(PumpUntil([frame] { return PaneText(frame) == wxS(" Contacts: 40"); })) << PaneText(frame);
    list->ClearFilter();
    for (long row = 0; row < 40; ++row)
        list->AddFilteredRow(row, list->GetItemAt(row), row % 14 == 0);
    list->CommitFilter();
    EXPECT_TRUE(PumpUntil([frame] { return PaneText(frame) == wxS(" Contacts: 3 (40)"); })) << PaneText(frame);

    // The statistics node counts nothing: a single blank.
    doc->ChangeView(4);
    EXPECT_TRUE(PumpUntil([frame] { return PaneText(frame) == wxS(" "); })) << PaneText(frame);

    EXPECT_TRUE(CloseMainFrame());
    EndPortable();
}
