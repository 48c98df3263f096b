// The tab that shows a list grouped by category: the tree's order, what is selected after a fill,
// the buttons following the selection, a double click on an entry or a category, the keys, and
// the summary under the pointer whose "edit" edits the entry it is about.
#include "tests/editors/CollectiblePageKit.h"

#include "controls/HtmlToolTip.h"
#include "controls/ImageButton.h"
#include "editors/CategoryTreePage.h"
#include "tests/editors/TreeText.h"
#include "tests/gui/WindowManager.h"

#include <wx/html/htmlwin.h>
#include <wx/uiaction.h>

using namespace vr;
using namespace vrtest;

namespace {

// A page over a list of (category, caption) pairs that records what it is asked to do.
class ListPage : public CCategoryTreePage
{
public:
    // Being static, it can be passed to the base class, whose constructor runs before the members
    // of this class exist.
    static constexpr wxWindowID kTreeId = 1321;
    ListPage() : CCategoryTreePage(kTreeId) {}

    // Read by the overrides at the time they are called. A test that changes it has to call
    // FillTree, or the tree keeps nodes with old indexes.
    std::vector<std::pair<wxString, wxString>> entries;
    std::vector<wxString> done;

protected:
    size_t GetEntryCount() const override { return entries.size(); }
    wxString GetEntryCategory(size_t i) const override { return entries[i].first; }
    wxString GetEntryCaption(size_t i) const override { return entries[i].second; }
    // Carries the caption, so a test can tell which entry a summary is about.
    wxString GetHtmlAt(size_t i) const override { return wxS("<p>About ") + entries[i].second + wxS("</p>"); }
    void Open(size_t i) override { done.push_back(wxS("open ") + entries[i].second); }
    void OnAdd() override { done.push_back(wxS("add")); }
    // Records the selection at the time of the command, which shows whether the right entry was
    // selected by then.
    void OnDelete() override { done.push_back(wxString::Format(wxS("delete %d"), GetSelectedIndex())); }
    void OnEdit() override { done.push_back(wxString::Format(wxS("edit %d"), GetSelectedIndex())); }
    wxString GetHelpTopic() const override { return wxS("windows_item_editor.htm"); }
};

class CategoryTreePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        item = coins.Add();
        sheet = new CPropertySheetDlg(wxS("Sheet"));
        page = new ListPage;
        // In place before the page is initialised, as the tests read the filled tree without a
        // fill of their own. The tests rely on these indexes: Stamps 0, Forum 1, Bank 2, Reserve
        // 3, auction 4.
        page->entries = {{wxS("Post Office"), wxS("Stamps")},
                         {wxS(""), wxS("Forum")},
                         {wxS("National Bank"), wxS("Bank")},
                         {wxS("national bank"), wxS("Reserve")},
                         {wxS(""), wxS("auction")}};
        ASSERT_TRUE(page->SetItem(&coins.data, item));
        // The sheet takes over the page here; `page` stays usable as a plain pointer until
        // TearDown destroys the sheet.
        sheet->AddItemPage(std::unique_ptr<CItemPage>(page), wxS("&Links"), 13);
        sheet->SetSize(wxRect(40, 40, 650, 500));
        sheet->Show();
        ASSERT_TRUE(PumpUntilShown(sheet));
        page->Initialise();
        PumpUntilSettled();
    }
    void TearDown() override
    {
        sheet->Destroy();
        PumpUntilGone(sheet);
    }
    wxTreeItemId NodeNamed(const wxString& text) const { return FindTreeNode(page->GetTree(), text); }

    RecordMessages messages;
    MoneyCollection coins{kKindCoin};
    CMoneyCollectible* item = nullptr;
    CPropertySheetDlg* sheet = nullptr;
    ListPage* page = nullptr;
};

} // namespace

TEST_F(CategoryTreePageTest, CategoriesAndEntriesWithoutOneAreSortedTogether)
{
    wxTreeCtrl* tree = page->GetTree();
    // Case does not matter for the order, as "auction" comes before "Forum", but it does for the
    // grouping: the two spellings of the bank's category stay apart.
    EXPECT_EQ(TreeText(tree),
              "auction\nForum\n+National Bank\n  Bank\n+national bank\n  Reserve\n+Post Office\n  Stamps\n");
    // the first node has no child: it is selected itself
    EXPECT_EQ(tree->GetItemText(tree->GetSelection()), wxS("auction"));
    // The index is the place in `entries`, where "auction" is last, not the place in the tree,
    // where it is first.
    EXPECT_EQ(page->GetSelectedIndex(), 4);
    for (const wxTreeItemId& category : {NodeNamed(wxS("National Bank")), NodeNamed(wxS("Post Office"))}) {
        ASSERT_TRUE(category.IsOk());
        EXPECT_TRUE(tree->IsExpanded(category));
        EXPECT_EQ(page->IndexOf(category), -1);
    }
    // with a category first, its first entry is selected
    page->entries = {{wxS("A"), wxS("z")}, {wxS("A"), wxS("y")}, {wxS(""), wxS("b")}};
    // -1 names no entry to select, so SelectFirst has to follow. "A" sorts before "b" and "y"
    // before "z", so "y" is selected although it is second in the list.
    page->FillTree(-1);
    page->SelectFirst();
    EXPECT_EQ(tree->GetItemText(tree->GetSelection()), wxS("y"));
    // a fill that names an entry selects it
    page->FillTree(0);
    EXPECT_EQ(page->GetSelectedIndex(), 0);
}

TEST_F(CategoryTreePageTest, DeleteAndEditFollowTheSelection)
{
    wxTreeCtrl* tree = page->GetTree();
    // The entry selected on opening, "auction", can be deleted, so the button starts out enabled.
    EXPECT_FALSE(page->GetDeleteButton()->HasDisabledLook());
    tree->SelectItem(NodeNamed(wxS("Post Office")));
    EXPECT_TRUE(page->GetDeleteButton()->HasDisabledLook());
    EXPECT_TRUE(page->GetEditButton()->HasDisabledLook());
    EXPECT_FALSE(page->GetAddButton()->HasDisabledLook());
    tree->SelectItem(NodeNamed(wxS("Stamps")));
    EXPECT_FALSE(page->GetDeleteButton()->HasDisabledLook());
    EXPECT_FALSE(page->GetEditButton()->HasDisabledLook());
    // an empty list: nothing to delete or edit
    page->entries.clear();
    // An emptied list takes the same two calls as a filled one; SelectFirst has to cope with a
    // tree that has no nodes.
    page->FillTree(-1);
    page->SelectFirst();
    EXPECT_TRUE(page->GetDeleteButton()->HasDisabledLook());
    EXPECT_TRUE(page->GetEditButton()->HasDisabledLook());
}

TEST_F(CategoryTreePageTest, ADoubleClickOpensAnEntryAndFoldsACategory)
{
    wxTreeCtrl* tree = page->GetTree();
    const wxTreeItemId category = NodeNamed(wxS("Post Office"));
    wxUIActionSimulator sim;
    // Moves the real pointer to the caption and double clicks there; an ASSERT that fails inside
    // leaves this lambda alone, not the test.
    auto doubleClick = [&](const wxTreeItemId& node) {
        wxRect rect;
        ASSERT_TRUE(tree->GetBoundingRect(node, rect, true));
        sim.MouseMove(tree->ClientToScreen(rect.GetPosition() + wxPoint(4, rect.height / 2)));
        // Simulated moves arrive later through the window system, and a click sent too early would
        // land at the old place.
        PumpUntilPointerAt(tree->ClientToScreen(rect.GetPosition() + wxPoint(4, rect.height / 2)));
        {
            // Made before the click, so that the release of the button cannot slip by before
            // anyone waits for it.
            InputWatch clicked;
            sim.MouseDblClick();
            clicked.WaitForButtonUp();
        }
    };
    doubleClick(NodeNamed(wxS("Stamps")));
    EXPECT_EQ(page->done, std::vector<wxString>{wxS("open Stamps")});
    ASSERT_TRUE(tree->IsExpanded(category));
    // The category was expanded just before, so one double click has to leave it folded; a click
    // counted twice would open it again.
    doubleClick(category);
    EXPECT_FALSE(tree->IsExpanded(category));
    EXPECT_EQ(page->done.size(), 1u) << "a category opens nothing";
}

TEST_F(CategoryTreePageTest, KeysAndButtonsRunTheCommands)
{
    wxTreeCtrl* tree = page->GetTree();
    tree->SelectItem(NodeNamed(wxS("Bank")));
    tree->SetFocus();
    // Simulated keys go to the window with the keyboard focus, so the tree has to have it before
    // the first one is sent.
    ASSERT_TRUE(PumpUntilKeysReach(tree));
    wxUIActionSimulator sim;
    // Waiting for each key before sending the next keeps the order in `done` certain. "Bank" is
    // entry 2, which gives "delete 2" and "edit 2".
    for (int key : {WXK_INSERT, WXK_DELETE, WXK_F2}) {
        {
            InputWatch typed;
            sim.Char(key);
            typed.WaitForKey(key);
        }
    }
    ClickButton(page->GetEditButton());
    EXPECT_EQ(page->done, (std::vector<wxString>{wxS("add"), wxS("delete 2"), wxS("edit 2"), wxS("edit 2")}));
}

TEST_F(CategoryTreePageTest, TheSummaryUnderThePointerEditsTheEntryItIsAbout)
{
    wxTreeCtrl* tree = page->GetTree();
    // Another entry than the one pointed at, so that "edit 2" below can come from the summary
    // alone and not from the selection, which is at 1.
    tree->SelectItem(NodeNamed(wxS("Forum")));
    const wxTreeItemId bank = NodeNamed(wxS("Bank"));
    wxRect rect;
    ASSERT_TRUE(tree->GetBoundingRect(bank, rect, true));
    wxUIActionSimulator sim;
    sim.MouseMove(tree->ClientToScreen(rect.GetPosition() + wxPoint(6, rect.height / 2)));
    CHtmlToolTip* tip = page->GetToolTip();
    ASSERT_TRUE(PumpUntil([&] { return tip->IsTipShown(); }, 3000));
    EXPECT_EQ(tip->GetShownHtml(), wxS("<p>About Bank</p>"));
    // The summary is anchored to the entry's rectangle on the screen, not to the pointer, which is
    // halfway down the caption.
    EXPECT_EQ(tip->GetAnchor().GetTop(), tree->ClientToScreen(rect.GetPosition()).y);

    // its "edit" link
    wxHtmlLinkEvent edit(tip->GetHtmlWindow()->GetId(), wxHtmlLinkInfo(wxS("edit")));
    edit.SetEventObject(tip->GetHtmlWindow());
    // Following the link selects the summary's entry before the edit runs, so OnEdit already sees
    // index 2.
    tip->GetHtmlWindow()->ProcessWindowEvent(edit);
    PumpUntilSettled();
    EXPECT_EQ(page->done, std::vector<wxString>{wxS("edit 2")});
    EXPECT_EQ(page->GetSelectedIndex(), 2);

    // off the entries and away from the pop-up it goes; a command hides it at once
    sim.MouseMove(tree->ClientToScreen(wxPoint(tree->GetClientSize().x - 5, tree->GetClientSize().y - 5)));
    EXPECT_TRUE(PumpUntil([&] { return !tip->IsTipShown(); }, 3000));
    // Brings the summary back without moving the pointer, so that the command that follows has
    // something to hide.
    EXPECT_TRUE(page->TrackPointer(rect.GetPosition() + wxPoint(6, rect.height / 2)));
    page->RunCommand(CCategoryTreePage::kAddId);
    EXPECT_FALSE(tip->IsTipShown());
    // a category shows nothing
    ASSERT_TRUE(tree->GetBoundingRect(NodeNamed(wxS("Post Office")), rect, true));
    // False means that there is no summary for this point: the category's node has no entry behind
    // it.
    EXPECT_FALSE(page->TrackPointer(rect.GetPosition() + wxPoint(6, rect.height / 2)));
}
