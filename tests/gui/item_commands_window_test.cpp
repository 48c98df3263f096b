// The item commands in the program over a collection file, sent as the menus send them: New Coin
// adds a row through the editor sheet (answered here), Delete moves it to the recycle bin, and
// after Save the reopened file holds both changes.
#include "app/TamDoc.h"
#include "app/TamDocManager.h"
#include "base/ProgramDir.h"
#include "editors/PropertySheetDlg.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "model/CatalogItem.h"
#include "model/CollectionData.h"
#include "model/Container.h"
#include "model/ItemEditor.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vr;
using namespace vrtest;

namespace {

// The editor sheet answered with OK after typing a title; records how it was opened.
class RecordingEditor : public IItemEditor
{
public:
    bool EditItem(CCatalogItem& item, const wxString&, bool isNew, CItemList*, bool, bool, bool) override
    {
        news += isNew ? 1 : 0;
        if (!isNew)
            opened.push_back(&item);
        item.SetTitleText(isNew ? wxS("Typed coin") : item.GetTitle());
        return true;
    }
    int news = 0;
    std::vector<CCatalogItem*> opened; // existing items the sheet was opened on
};

class ItemCommandsWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetProgramDirOverride(dir.Path());
        ASSERT_TRUE(StartPortable(dir.Path()));
        frame = ShownMainFrame(wxRect(0, 0, 1000, 700));
        ASSERT_TRUE(frame);
        doc = App().GetDocument();
        ASSERT_TRUE(doc);
        SetItemEditor(&editor);
    }
    void TearDown() override
    {
        InstallItemEditor();
        if (frame) {
            doc->Modify(false);
            EXPECT_TRUE(CloseMainFrame());
        }
        EndPortable();
    }
    // The command through the frame, as its menu item sends it.
    void Command(int programId)
    {
        wxCommandEvent event(wxEVT_MENU, cmd::WxIdOf(programId));
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        Pump(50);
    }
    bool IsEnabled(int programId) { return frame->IsCommandEnabled(cmd::WxIdOf(programId)); }
    CFilteredCollectionList* List() const { return frame->GetMainView()->GetList(); }
    CContainer* Root() { return doc->GetCollection().GetRootContainer(); }
    CContainer* Bin() { return doc->GetCollection().FindRecycleBin(nullptr); }
    bool Reopen(const wxString& path)
    {
        return doc->GetDocumentManager()->CreateDocument(path, wxDOC_SILENT) == doc;
    }

    TempDir dir;
    RecordingEditor editor;
    CTamMainFrame* frame = nullptr;
    CTamDoc* doc = nullptr;
};

TEST_F(ItemCommandsWindowTest, NewCoinAndDeleteThroughTheMenusLastInTheFile)
{
    // a coin collection file with a recycle bin, opened as File > Open does
    const wxString path = dir.File(wxS("coins.tam"));
    CContainer* bin = doc->GetCollection().AddContainer();
    ASSERT_TRUE(bin);
    bin->SetName(wxS("Recycle bin"));
    bin->SetKind(kContainerRecycleBin);
    ASSERT_TRUE(doc->OnSaveDocument(path));
    ASSERT_TRUE(Reopen(path));
    ASSERT_TRUE(Bin());
    doc->ChangeView(kNodeCollection, true);

    // New Coin: the editor opens on a new coin, OK adds its row
    ASSERT_TRUE(IsEnabled(32790));
    Command(32790);
    EXPECT_EQ(editor.news, 1);
    ASSERT_EQ(Root()->GetCount(), 1u);
    CCatalogItem* coin = Root()->GetAt(0);
    EXPECT_EQ(coin->GetTitle(), wxS("Typed coin"));
    EXPECT_EQ(List()->GetCount(), 1);
    EXPECT_TRUE(doc->IsModified());

    // Delete moves the selected coin to the recycle bin (the question is answered Yes)
    ASSERT_TRUE(List()->SelectItem(coin));
    Pump(50);
    ASSERT_TRUE(IsEnabled(32801));
    RecordingHost::Messages().clear();
    Command(32801);
    ASSERT_FALSE(RecordingHost::Messages().empty());
    EXPECT_TRUE(RecordingHost::Messages()[0].StartsWith(wxS("Are you sure to delete selected item?")));
    EXPECT_EQ(Root()->GetCount(), 0u);
    ASSERT_EQ(Bin()->GetCount(), 1u);
    EXPECT_EQ(Bin()->GetAt(0), coin);
    EXPECT_EQ(List()->GetCount(), 0);
    // (a plug-in changing a coin over a saved file: plugins_window_test)

    // the recycle bin shows the coin
    doc->ChangeView(kNodeFirstContainer, true);
    Pump(100);
    EXPECT_EQ(List()->GetCount(), 1);
    ASSERT_TRUE(PumpUntilLaidOut(frame));
    EXPECT_TRUE(SaveWindowScreenshot(frame, wxS("commands.png")));

    // Save, then the file again: the coin lies in the recycle bin
    EXPECT_TRUE(frame->ProcessCommand(wxID_SAVE));
    EXPECT_FALSE(doc->IsModified());
    ASSERT_TRUE(doc->OnNewDocument());
    ASSERT_TRUE(Reopen(path));
    EXPECT_EQ(Root()->GetCount(), 0u);
    ASSERT_TRUE(Bin());
    ASSERT_EQ(Bin()->GetCount(), 1u);
    EXPECT_EQ(Bin()->GetAt(0)->GetTitle(), wxS("Typed coin"));
}

TEST_F(ItemCommandsWindowTest, DuplicateSelectsTheCopyAndOpensItsEditor)
{
    doc->ChangeView(kNodeCollection, true);
    Command(32790);
    ASSERT_EQ(Root()->GetCount(), 1u);
    CCatalogItem* coin = Root()->GetAt(0);
    ASSERT_TRUE(List()->SelectItem(coin));
    Pump(50);
    ASSERT_TRUE(IsEnabled(32825));
    Command(32825);
    ASSERT_EQ(Root()->GetCount(), 2u);
    CCatalogItem* copy = Root()->GetAt(1);
    EXPECT_EQ(copy->GetTitle(), wxS("Typed coin"));
    EXPECT_EQ(List()->GetCount(), 2);
    EXPECT_EQ(List()->GetSelectedItem(), copy);
    // "Duplicate.AutoOpen" is on: the editor opens on the copy once the command is over
    EXPECT_TRUE(PumpUntil([this] { return !editor.opened.empty(); }, 3000));
    ASSERT_EQ(editor.opened.size(), 1u);
    EXPECT_EQ(editor.opened[0], copy);
}

} // namespace
