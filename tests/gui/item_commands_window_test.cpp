// The item commands in the program over a collection file, sent as the menus send them: New Coin
// adds a row through the editor sheet (answered here), Delete moves it to the recycle bin, and
// after Save the reopened file holds both changes; Delete in the bin destroys it. Set new status runs the program's own dialog:
// the Loan Status tab shows the change, which Save and Open keep with its new contact.
#include "app/TamDoc.h"
#include "app/TamDocManager.h"
#include "document/TamDocCore.h"
#include "base/ProgramDir.h"
#include "editors/ItemPageStatus.h"
#include "editors/NewStatusDlg.h"
#include "editors/PropertySheetDlg.h"
#include "kinds/Coin.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/FrameHost.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "model/CatalogItem.h"
#include "model/CollectionData.h"
#include "model/ColumnIds.h"
#include "model/Container.h"
#include "model/ItemEditor.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/ProgramTest.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/timer.h>

#include <functional>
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

class ItemCommandsWindowTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, wxRect(0, 0, 1000, 700)));
        SetItemEditor(&editor);
    }
    void TearDown() override
    {
        InstallItemEditor(&GetMainWindow);
        ProgramTest::TearDown();
    }
    CFilteredCollectionList* List() const { return frame->GetMainView()->GetList(); }
    CContainer* Root() { return doc->GetCollection().GetRootContainer(); }
    CContainer* Bin() { return doc->GetCollection().FindRecycleBin(nullptr); }
    bool Reopen(const wxString& path)
    {
        return doc->GetDocumentManager()->CreateDocument(path, wxDOC_SILENT) == doc;
    }

    RecordingEditor editor;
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
    PumpUntilSettled();
    ASSERT_TRUE(IsEnabled(32801));
    // Submit follows the selected collectible; Get info from web never runs
    EXPECT_TRUE(IsEnabled(32952));
    EXPECT_FALSE(IsEnabled(32936));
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
    PumpUntilSettled();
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

    // Delete inside the recycle bin: the question says the coin goes for good because it lies in
    // the bin, not that there is none
    doc->ChangeView(kNodeFirstContainer, true);
    PumpUntilSettled();
    ASSERT_TRUE(List()->SelectItem(Bin()->GetAt(0)));
    PumpUntilSettled();
    RecordingHost::Messages().clear();
    Command(32801);
    ASSERT_FALSE(RecordingHost::Messages().empty());
    const wxString question = RecordingHost::Messages()[0];
    EXPECT_TRUE(question.StartsWith(wxS("Are you sure to delete selected item permanently?"))) << question;
    EXPECT_TRUE(question.Contains(wxS("It lies in the recycle bin"))) << question;
    EXPECT_FALSE(question.Contains(wxS("no recycle bin"))) << question;
    EXPECT_EQ(Bin()->GetCount(), 0u);
    EXPECT_EQ(List()->GetCount(), 0);
}

TEST_F(ItemCommandsWindowTest, DuplicateSelectsTheCopyAndOpensItsEditor)
{
    doc->ChangeView(kNodeCollection, true);
    Command(32790);
    ASSERT_EQ(Root()->GetCount(), 1u);
    CCatalogItem* coin = Root()->GetAt(0);
    ASSERT_TRUE(List()->SelectItem(coin));
    PumpUntilSettled();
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

// --- Set new status with the program's own dialog and editor

// The first shown modal dialog of the type.
template <class Dialog>
Dialog* ShownModal()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<Dialog*>(window); dialog && dialog->IsModal() && dialog->IsShownOnScreen())
            return dialog;
    return nullptr;
}

// Once a modal dialog of the type has been on the screen a while, each step runs on it in turn
// from the dialog's own event loop, the next one after the screen has settled again (so a picture
// taken in a step shows what the step before did).
template <class Dialog>
class WhenModalSettled
{
public:
    explicit WhenModalSettled(std::vector<std::function<void(Dialog&)>> steps) : m_steps(std::move(steps))
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            Dialog* dialog = ShownModal<Dialog>();
            if (!dialog || ++m_ticks < 8)
                return;
            m_ticks = 0;
            if (m_next + 1 == m_steps.size()) {
                m_timer.Stop();
                ran = true;
            }
            m_steps[m_next++](*dialog);
        });
        m_timer.Start(100);
    }
    bool ran = false;

private:
    std::vector<std::function<void(Dialog&)>> m_steps;
    size_t m_next = 0;
    wxTimer m_timer;
    int m_ticks = 0;
};

void Click(wxWindow* window, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(window->FindWindow(id));
    window->FindWindow(id)->ProcessWindowEvent(click);
}

TEST_F(ItemCommandsWindowTest, SetNewStatusOnACoinIsSavedAndShownInTheLoanStatusTab)
{
    // the program's own dialog and editor
    InstallItemEditor(&GetMainWindow);
    RecordingHost::Messages().clear();
    ASSERT_EQ(doc->GetCore().GetCollection().GetCollectionKind(), kKindCoin);
    auto* coin = new CCoin;
    coin->SetTitleText(wxS("Silver thaler"));
    Root()->AddItem(coin);
    doc->GetCollection().RebuildAllItems();
    doc->UpdateViews(UpdateHint::ItemAdded);
    doc->ChangeView(kNodeCollection, true);
    PumpUntilSettled();
    ASSERT_TRUE(List()->SelectItem(coin));
    PumpUntilSettled();
    ASSERT_TRUE(IsEnabled(32958));

    // Collection > Set new status: "Loaned" to a contact the collection does not know
    const wxString contact = wxS("Zed Newcomer");
    ASSERT_EQ(doc->GetCollection().GetContacts().FindByName(contact), nullptr);
    wxImage dialogPicture;
    bool okBefore = true;
    wxWindow* parent = nullptr;
    WhenModalSettled<CNewStatusDlg> answer({[&](CNewStatusDlg& dialog) {
                                                 okBefore = !dialog.GetOkButton()->HasDisabledLook();
                                                 parent = dialog.GetParent();
                                                 dialog.GetStatusBox()->SetValue(wxS("Loaned"));
                                                 dialog.GetContactBox()->SetValue(contact);
                                             },
                                             [&](CNewStatusDlg& dialog) {
                                                 dialogPicture = CaptureWindow(&dialog, false, true);
                                                 Click(&dialog, wxID_OK);
                                             }});
    Command(32958);
    ASSERT_TRUE(PumpUntil([&] { return answer.ran && !ShownModal<CNewStatusDlg>(); }, 10000));
    EXPECT_FALSE(okBefore) << "the current status is no change";
    EXPECT_EQ(parent, frame) << "the dialog opens over the main window";
    EXPECT_TRUE(SaveScreenshot(dialogPicture, wxS("loan_status_new_status_dialog.png")));
    EXPECT_EQ(coin->GetStatus().GetDisplayText(), wxS("Loaned (") + contact + wxS(")"));
    ASSERT_EQ(coin->GetStatus().GetHistory().size(), 1u);
    EXPECT_NE(doc->GetCollection().GetContacts().FindByName(contact), nullptr);
    EXPECT_TRUE(doc->IsModified());

    // the item editor's Loan Status tab shows it; Cancel
    wxImage tabPicture;
    std::vector<wxString> rowTexts;
    WhenModalSettled<CPropertySheetDlg> look({[&](CPropertySheetDlg& sheet) {
                                                   for (size_t i = 0; i < sheet.GetItemPageCount(); ++i)
                                                       if (dynamic_cast<CItemPageStatus*>(sheet.GetItemPage(i)))
                                                           sheet.GetBookCtrl()->SetSelection(i);
                                               },
                                               [&](CPropertySheetDlg& sheet) {
                                                   auto* page = dynamic_cast<CItemPageStatus*>(
                                                       sheet.GetBookCtrl()->GetCurrentPage());
                                                   if (page) {
                                                       for (int column = 0; column < 4; ++column)
                                                           rowTexts.push_back(page->GetList()->GetItemText(0, column));
                                                       rowTexts.push_back(page->GetCurrentEdit()->GetValue());
                                                   }
                                                   tabPicture = CaptureWindow(&sheet, false, true);
                                                   sheet.EndModal(wxID_CANCEL);
                                               }});
    Command(32800);
    ASSERT_TRUE(PumpUntil([&] { return look.ran && !ShownModal<CPropertySheetDlg>(); }, 10000));
    ASSERT_EQ(rowTexts.size(), 5u) << "the sheet has a Loan Status tab";
    EXPECT_EQ(rowTexts[0], wxS("1"));
    EXPECT_EQ(rowTexts[2], wxS("Loaned"));
    EXPECT_EQ(rowTexts[3], contact);
    EXPECT_EQ(rowTexts[4], wxS("Loaned (") + contact + wxS(")"));
    EXPECT_TRUE(SaveScreenshot(tabPicture, wxS("loan_status_tab.png")));

    // Save and open again: status, history and contact are there, and the list shows the status
    const wxString path = dir.File(wxS("loans.tam"));
    ASSERT_TRUE(doc->OnSaveDocument(path));
    ASSERT_TRUE(Reopen(path));
    doc->ChangeView(kNodeCollection, true);
    PumpUntilSettled();
    ASSERT_EQ(Root()->GetCount(), 1u);
    auto* reopened = dynamic_cast<CCoin*>(Root()->GetAt(0));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetStatus().GetDisplayText(), wxS("Loaned (") + contact + wxS(")"));
    ASSERT_EQ(reopened->GetStatus().GetHistory().size(), 1u);
    EXPECT_EQ(reopened->GetStatus().GetHistory()[0].GetContact(), contact);
    EXPECT_NE(doc->GetCollection().GetContacts().FindByName(contact), nullptr);
    ASSERT_EQ(List()->GetCount(), 1);
    wxString shown;
    ASSERT_TRUE(List()->GetItem(0)->GetColumnText(kColumnStatus, shown));
    EXPECT_EQ(shown, wxS("Loaned (") + contact + wxS(")"));
    EXPECT_TRUE(RecordingHost::Messages().empty());
}

} // namespace
