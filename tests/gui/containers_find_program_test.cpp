// Containers, moving and Find in the program with their real dialogs: a new wish list is made
// and selected, a coin moves into it with Ctrl+M and leaves the list, Find "gold" shows the
// search results, and the saved file keeps the container and the move.
#include "app/TamDoc.h"
#include "base/ProgramDir.h"
#include "base/SettingsStore.h"
#include "controls/ImageButton.h"
#include "editors/ContainerDlg.h"
#include "editors/FindDlg.h"
#include "editors/MoveToContainerDlg.h"
#include "mainwnd/CollectionTreeBar.h"
#include "mainwnd/CollectionTreeCtrl.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/FrameHost.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "model/CatalogItem.h"
#include "document/TamDocCore.h"
#include "model/CollectionData.h"
#include "model/Container.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/ProgramTest.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/time.h>
#include <wx/uiaction.h>

#include <functional>

using namespace vr;
using namespace vrtest;

namespace {

// OK as its button sends it.
void ClickOk(wxDialog& dialog, CImageButton* ok)
{
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(ok);
    ok->ProcessWindowEvent(click);
}

std::vector<wxString> Titles(const CContainer& container)
{
    std::vector<wxString> titles;
    for (size_t i = 0; i < container.GetCount(); ++i)
        titles.push_back(container.GetAt(i)->GetTitle());
    return titles;
}

class ContainersFindProgramTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, wxRect(0, 0, 1000, 700)));
        // the program's dialogs, whatever an earlier test put in their place
        InstallContainerDialog(&GetMainWindow, [] { return false; });
        InstallMoveToContainerDialog(&GetMainWindow);
        InstallFindDialog(&GetMainWindow);
    }
    CFilteredCollectionList* List() const { return frame->GetMainView()->GetList(); }
    bool Listed(const CCatalogItem* item) const
    {
        for (long row = 0; row < List()->GetCount(); ++row)
            if (List()->GetItemAt(row) == item)
                return true;
        return false;
    }
};

} // namespace

TEST_F(ContainersFindProgramTest, WishListMoveFindSaveAndReopen)
{
    AddCollectibles({wxS("Gold crown"), wxS("Silver penny"), wxS("Copper cent")});
    CCollectionData& collection = doc->GetCollection();
    CContainer* root = collection.GetRootContainer();

    // Collection > New container: a wish list, its default title following the kind
    bool ran = false;
    WhenShown<CContainerDlg>(
        [](CContainerDlg& dialog) {
            SelectRadio(dialog.GetKindButton(kContainerWishList));
            EXPECT_EQ(dialog.GetTitleEdit()->GetValue(), wxS("Wish list"));
            ClickOk(dialog, dialog.GetOkButton());
        },
        &ran);
    ASSERT_TRUE(frame->IsCommandEnabled(cmd::kNewContainer));
    Command(command::kNewContainer);
    EXPECT_TRUE(ran);
    ASSERT_EQ(collection.GetContainerCount(), 2);
    CContainer* wishes = collection.GetContainer(1);
    EXPECT_EQ(wishes->GetName(), wxS("Wish list"));
    EXPECT_EQ(wishes->GetKind(), kContainerWishList);
    EXPECT_FALSE(wishes->GetUseInStatistics());
    // made and selected
    EXPECT_EQ(doc->GetCore().GetCurrentNodeKind(), kNodeFirstContainer);
    CCollectionTreeCtrl* tree = frame->GetCollectionTreeBar()->GetTree();
    EXPECT_EQ(tree->GetSelectedKind(), kNodeFirstContainer);

    // Ctrl+M on the selected coin of the collection: the move dialog offers the wish list
    doc->ChangeView(kNodeCollection, true);
    PumpUntilSettled();
    CCatalogItem* penny = root->GetAt(1);
    frame->Raise();
    wxUIActionSimulator sim;
    const wxRect listRect = List()->GetScreenRect();
    sim.MouseMove(listRect.x + listRect.width / 2, listRect.GetBottom() - 5);
    PumpUntilPointerAt(wxPoint(listRect.x + listRect.width / 2, listRect.GetBottom() - 5));
    // the point may be on the list's scroll bar, which is GTK's own and tells nothing of clicks
    sim.MouseClick();
    PumpUntilSettled();
    ASSERT_TRUE(List()->SelectItem(penny));
    List()->SetFocus();
    ASSERT_TRUE(PumpUntilKeysReach(List()));
    ASSERT_TRUE(Listed(penny));
    ran = false;
    WhenShown<CMoveToContainerDlg>(
        [](CMoveToContainerDlg& dialog) {
            EXPECT_EQ(dialog.GetTarget(), 1);
            EXPECT_TRUE(dialog.IsSelectionValid());
            ClickOk(dialog, dialog.GetOkButton());
        },
        &ran);
    sim.Char('m', wxMOD_CONTROL);
    EXPECT_TRUE(PumpUntil([&ran] { return ran; }, 5000));
    EXPECT_TRUE(PumpUntil([this, penny] { return !Listed(penny); }, 3000));
    EXPECT_EQ(Titles(*root), (std::vector<wxString>{wxS("Gold crown"), wxS("Copper cent")}));
    EXPECT_EQ(Titles(*wishes), (std::vector<wxString>{wxS("Silver penny")}));
    EXPECT_EQ(GetSettingInt(wxS("DlgMove"), wxS("Selection"), -1), 1);

    // Tools > Find "gold": the search results node with the matching row
    ran = false;
    WhenShown<CFindDlg>(
        [](CFindDlg& dialog) {
            dialog.GetKeywordBox()->SetValue(wxS("gold"));
            dialog.RunFind();
        },
        &ran);
    Command(command::kFind);
    EXPECT_TRUE(ran);
    EXPECT_EQ(doc->GetCore().GetCurrentNodeKind(), kNodeSearchResults);
    EXPECT_EQ(tree->GetSelectedKind(), kNodeSearchResults);
    // the coin first, then what the reference lists of a new collection hold of "gold"
    const CItemList& results = collection.GetSearchResults();
    ASSERT_FALSE(results.IsEmpty());
    EXPECT_EQ(results.GetAt(0)->GetTitle(), wxS("Gold crown"));
    for (CCatalogItem* item : results)
        EXPECT_NE(item->GetKind() == kItemCollectible ? item->GetTitle() : wxString(), wxS("Silver penny"));
    ASSERT_TRUE(PumpUntil([this, &results] { return List()->GetCount() == static_cast<long>(results.GetCount()); }, 3000))
        << List()->GetCount();
    EXPECT_EQ(List()->GetItemAt(0)->GetTitle(), wxS("Gold crown"));
    EXPECT_TRUE(Listed(root->GetAt(0)));

    // saved and opened again: the container and the move are kept
    const wxString path = dir.File(wxS("moved.tam"));
    ASSERT_TRUE(doc->OnSaveDocument(path));
    ASSERT_EQ(doc->GetDocumentManager()->CreateDocument(path, wxDOC_SILENT), doc);
    CCollectionData& reopened = doc->GetCollection();
    ASSERT_EQ(reopened.GetContainerCount(), 2);
    EXPECT_EQ(reopened.GetContainer(1)->GetName(), wxS("Wish list"));
    EXPECT_EQ(reopened.GetContainer(1)->GetKind(), kContainerWishList);
    EXPECT_EQ(Titles(*reopened.GetContainer(1)), (std::vector<wxString>{wxS("Silver penny")}));
    EXPECT_EQ(Titles(*reopened.GetRootContainer()), (std::vector<wxString>{wxS("Gold crown"), wxS("Copper cent")}));
}
