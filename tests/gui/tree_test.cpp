/*
 * Checks the collection tree on two levels. TreeTest puts the control on a plain frame and feeds
 * it from a FakeCollection, so item order, pictures and renames can be compared with data the test
 * sets. TreeBarTest starts the program and drives the main frame's tree with pointer input and
 * document calls, then compares the tree's selected kind, the document's current node kind and the
 * hints a recorder collected. Input and repaints pass through the event loop, so steps that depend
 * on them pump it first. Container 0 is the collection item itself, and container i from 1 up has
 * the node kind 42 + i.
 */
#include "app/TamDoc.h"
#include "document/TamDocCore.h"
#include "mainwnd/UpdateHintObject.h"
#include "base/ProgramDir.h"
#include "controls/ChartMenu.h"
#include "mainwnd/CollectionTreeBar.h"
#include "mainwnd/CollectionTreeCtrl.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/TamMainFrame.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/HintRecorder.h"
#include "tests/gui/PopupMenus.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <wx/dcmemory.h>
#include <wx/dcclient.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/uiaction.h>

using namespace vr;
using namespace vrtest;

namespace {

// A collection with the built-in fields of its kind and the given user containers.
class FakeCollection : public ICollectionTreeSource
{
public:
    // The root container takes index 0, so the given names start at index 1. With {"Shelf",
    // "Attic"} the count is 3, and the tree finds them under kinds 43 and 44; with no names the
    // count is 1.
    explicit FakeCollection(uint8_t kind, std::vector<wxString> containers = {}) : kind(kind)
    {
        names.push_back(wxS("Attic finds"));
        for (const wxString& n : containers)
            names.push_back(n);
    }
    uint8_t GetCollectionKind() const override { return kind; }
    int GetContainerCount() const override { return static_cast<int>(names.size()); }
    // at() throws for an index outside the list; a negative one becomes a huge size_t and throws
    // too.
    wxString GetContainerName(int i) const override { return names.at(static_cast<size_t>(i)); }
    wxString GetContainerDisplayTitle(int i) const override { return GetContainerName(i); }
    // These four answers come from the built-in field table of the kind, so the kind passed to the
    // constructor decides which year, country, currency and quality nodes a test may expect.
    bool HasYear() const override { return GetBuiltInKindFields(kind).year; }
    bool HasCountries() const override { return GetBuiltInKindFields(kind).country; }
    bool HasCurrencies() const override { return GetBuiltInKindFields(kind).currency; }
    bool HasQuality() const override { return GetBuiltInKindFields(kind).quality; }
    bool UsesPrices() const override { return true; }
    int GetFieldDefinitionCount() const override { return 0; }
    bool HasShownRootCustomFields() const override { return false; }
    wxString GetStatisticsFieldTitle() const override { return wxString(); }

    uint8_t kind;
    // A test can change this after SetSource: the tree holds a pointer to the source, so the next
    // hint or refresh reads the new names.
    std::vector<wxString> names;
};

// The texts of an item's children as the tree shows them.
std::vector<wxString> ChildTexts(const wxTreeCtrl& tree, const wxTreeItemId& parent)
{
    std::vector<wxString> texts;
    wxTreeItemIdValue cookie;
    // The cookie holds the position of the walk and has to be the same variable in both calls; an
    // invalid item ends the loop.
    for (wxTreeItemId c = tree.GetFirstChild(parent, cookie); c.IsOk(); c = tree.GetNextChild(parent, cookie))
        texts.push_back(tree.GetItemText(c));
    return texts;
}

using Texts = std::vector<wxString>;

// A tree on a frame of its own, showing a collection the test makes.
class TreeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("tree"), wxPoint(50, 50), wxSize(320, 700));
        tree = new CCollectionTreeCtrl(false, false);
        // The window is made in a second step, after the constructor took its flags. If that
        // fails, the assertion leaves SetUp before the frame is shown.
        ASSERT_TRUE(tree->Create(frame, wxID_ANY));
        frame->Show();
        PumpUntilShown(frame);
    }
    void TearDown() override
    {
        // Destroying a top-level window is deferred to the event loop, so the frame is really gone
        // only after pumping. It takes its child controls with it, which is why the tree is not
        // deleted here.
        frame->Destroy();
        PumpUntilGone(frame);
    }

    wxFrame* frame = nullptr;
    CCollectionTreeCtrl* tree = nullptr;
};

// The program started in a program folder of its own, with a recording view on its document.
class TreeBarTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folder is set before the start, so that the program already works in the temporary
        // folder while it starts.
        SetProgramDirOverride(dir.Path());
        ASSERT_TRUE(StartPortable(dir.Path()));
        frame = ShownMainFrame(wxRect(0, 0, 1100, 1000));
        ASSERT_TRUE(frame);
        PumpUntilSettled();
        doc = App().GetDocument();
        ASSERT_TRUE(doc);
        tree = frame->GetCollectionTreeBar()->GetTree();
        // Attached only after the start has settled, so the hints of the start are not in the list
        // and a test can compare the whole list with what it caused itself.
        recorder = new HintRecorder;
        recorder->SetDocument(doc);
    }
    void TearDown() override
    {
        // The fixture owns the recorder and deletes it while the document still exists, before the
        // frame is closed. If SetUp stopped early the pointer is null and delete does nothing.
        delete recorder;
        EXPECT_TRUE(CloseMainFrame(false));
        EndPortable();
    }

    // The tree's client area; a picture of the screen can lag behind the tree's last paint.
    void Screenshot(const wxString& name)
    {
        EXPECT_TRUE(SaveScreenshot(CaptureWindow(tree, true), name));
    }

    // Moves the real pointer to the middle of the item's text and clicks there, returning once the
    // button is up. What the click causes may still be pending, so the caller pumps before
    // checking.
    void Click(const wxTreeItemId& item, int button = wxMOUSE_BTN_LEFT)
    {
        wxRect rect;
        // The last argument asks for the rectangle of the text alone. The call fails for an item
        // that is not visible, and the assertion then leaves Click but not the test that called
        // it.
        ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
        const wxPoint at = tree->ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
        wxUIActionSimulator sim;
        sim.MouseMove(at);
        // The simulated move takes effect asynchronously; clicking before the pointer has arrived
        // could hit another item.
        PumpUntilPointerAt(at);
        {
            // The watch is set up before the click is sent, so the release it waits for cannot
            // come too early to be seen.
            InputWatch clicked;
            sim.MouseClick(button);
            clicked.WaitForButtonUp();
        }
    }

    // What the right button opens over an item, as the user sees it.
    OpenedMenu RightClickMenu(const wxTreeItemId& item)
    {
        wxRect rect;
        EXPECT_TRUE(tree->GetBoundingRect(item, rect, true));
        const wxPoint middle(rect.x + rect.width / 2, rect.y + rect.height / 2);
        // The namespace has to be written out: the bare name would find this method, which takes
        // an item, and hide the free function.
        return vrtest::RightClickMenu(frame, tree->ClientToScreen(middle));
    }

    // As a member it is destroyed after TearDown, so the folder outlasts the program that uses it.
    TempDir dir;
    CTamMainFrame* frame = nullptr;
    CTamDoc* doc = nullptr;
    CCollectionTreeCtrl* tree = nullptr;
    HintRecorder* recorder = nullptr;
};

} // namespace

TEST_F(TreeTest, ItemsInBoldInAColourAndInGrey)
{
    auto* plain = new CTreeCtrlEx(frame, wxID_ANY);
    const wxTreeItemId root = plain->AddRoot(wxS("root"));
    const wxTreeItemId a = plain->AppendItem(root, wxS("a"));
    EXPECT_FALSE(plain->IsItemBold(a));
    plain->SetItemBold(a, true);
    EXPECT_TRUE(plain->IsItemBold(a));
    plain->SetItemBold(a, false);
    EXPECT_FALSE(plain->IsItemBold(a));

    wxColour colour;
    // An item that was given no colour reports false, not a default colour.
    EXPECT_FALSE(plain->GetItemColor(a, colour));
    plain->SetItemColor(a, *wxRED);
    ASSERT_TRUE(plain->GetItemColor(a, colour));
    EXPECT_EQ(colour, *wxRED);
    plain->SetItemGrayed(a, true);
    ASSERT_TRUE(plain->GetItemColor(a, colour));
    EXPECT_EQ(colour, wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    // Ending the grey state sets the window text colour explicitly. The red from before is not
    // restored, and the item still counts as having a colour.
    plain->SetItemGrayed(a, false);
    ASSERT_TRUE(plain->GetItemColor(a, colour));
    EXPECT_EQ(colour, wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT));

    // An invalid item is accepted and changes nothing.
    EXPECT_TRUE(plain->SetImage(wxTreeItemId(), 3));
    plain->SetItemColor(wxTreeItemId(), *wxRED);
    EXPECT_FALSE(plain->IsItemBold(wxTreeItemId()));
    // One call sets the normal and the selected picture alike, so the picture does not change when
    // the item is selected.
    EXPECT_TRUE(plain->SetImage(a, 2));
    EXPECT_EQ(plain->GetItemImage(a, wxTreeItemIcon_Normal), 2);
    EXPECT_EQ(plain->GetItemImage(a, wxTreeItemIcon_Selected), 2);
}

TEST_F(TreeTest, TopLevelKeepsTableOrderLowerLevelsAreAlphabetical)
{
    // Listed out of alphabetical order on purpose: "zinc box" gets kind 43 and "Album" 44, yet
    // below the collection Album comes first and zinc box last, with the built-in nodes sorted
    // between them.
    const FakeCollection coins(0, {wxS("zinc box"), wxS("Album")});
    tree->SetSource(&coins);
    tree->Rebuild(false);
    // Sorting would put "Search Results" before "Statistics", so this list shows that the top
    // level is left in its own order.
    EXPECT_EQ(ChildTexts(*tree, tree->GetRootItem()),
              (Texts{wxS("Attic finds"), wxS("Gallery"), wxS("Statistics"), wxS("Search Results")}));
    EXPECT_EQ(ChildTexts(*tree, tree->GetKindItem(kNodeCollection)),
              (Texts{wxS("Album"), wxS("Contacts"), wxS("Countries"), wxS("Currencies"), wxS("Duplicates"),
                     wxS("Quality Levels"), wxS("zinc box")}));
    EXPECT_EQ(ChildTexts(*tree, tree->GetKindItem(kNodeByYear)), (Texts{wxS("By Century"), wxS("Without Year")}));
    EXPECT_TRUE(tree->IsExpanded(tree->GetKindItem(kNodeStatistics)));
    EXPECT_EQ(tree->GetSelectedKind(), kNodeCollection);

    // Pictures by kind.
    for (int kind : {0, 1, 2, 3, 4, 5, 12, 20, 21, 24, 28, 29, 30, 41, 43, 44})
        EXPECT_EQ(tree->GetItemImage(tree->GetKindItem(kind)), GetNodeKindImage(static_cast<NodeKind>(kind)))
            << kind;
    // The two containers use up 43 and 44, so 45 has no item. The source has no field definitions,
    // and no item by field is expected either.
    EXPECT_EQ(tree->GetKindItem(45), wxTreeItemId());
    EXPECT_EQ(tree->GetKindItem(kNodeByField), wxTreeItemId());
}

TEST_F(TreeTest, RefreshAndContainerHintsRenameWithoutRebuilding)
{
    FakeCollection coins(0, {wxS("Box")});
    tree->SetSource(&coins);
    tree->Rebuild(false);
    // Selected before the names change, so that the later checks can tell a kept selection from
    // the default one on the collection.
    tree->SelectItem(tree->GetKindItem(43));
    const wxTreeItemId box = tree->GetKindItem(43);

    coins.names[0] = wxS("Renamed");
    coins.names[1] = wxS("Crate");
    tree->OnDocumentHint(UpdateHint::ContainerChanged, 43, wxS("Renamed"));
    EXPECT_EQ(tree->GetItemText(tree->GetKindItem(kNodeCollection)), wxS("Renamed"));
    // The same item id as before shows that the item was renamed in place; a rebuild would have
    // made a new one.
    EXPECT_EQ(tree->GetKindItem(43), box);
    EXPECT_EQ(tree->GetItemText(box), wxS("Crate"));
    EXPECT_EQ(tree->GetSelectedKind(), 43);

    // A refresh inserts what is missing and renames what is there, and sorts nothing again:
    // the box, first since the rebuild, stays first.
    coins.names[1] = wxS("Zeppelin");
    // This becomes container 2 with kind 44. The refresh appends it after "Quality Levels",
    // although it sorts before the other names.
    coins.names.push_back(wxS("Aardvark"));
    tree->RefreshNodes();
    EXPECT_EQ(tree->GetKindItem(43), box);
    EXPECT_EQ(ChildTexts(*tree, tree->GetKindItem(kNodeCollection)),
              (Texts{wxS("Zeppelin"), wxS("Contacts"), wxS("Countries"), wxS("Currencies"), wxS("Duplicates"),
                     wxS("Quality Levels"), wxS("Aardvark")}));
    EXPECT_EQ(tree->GetSelectedKind(), 43);

    // Adding a container rebuilds the tree and selects the node the document has.
    tree->OnDocumentHint(UpdateHint::ContainerAdded, 44, wxS("Renamed"));
    // The rebuild does sort, so Zeppelin, first after the refresh, is now last.
    EXPECT_EQ(ChildTexts(*tree, tree->GetKindItem(kNodeCollection)).back(), wxS("Zeppelin"));
    // The selection moves from 43 to the kind that came with the hint.
    EXPECT_EQ(tree->GetSelectedKind(), 44);
    EXPECT_TRUE(tree->IsReady());
}

TEST_F(TreeTest, ContainerOnlyModeListsTheCollectionAndItsContainers)
{
    const FakeCollection two(0, {wxS("Shelf"), wxS("Attic")});
    tree->SetSource(&two);
    tree->Rebuild(true);
    EXPECT_EQ(ChildTexts(*tree, tree->GetRootItem()), (Texts{wxS("Attic finds")}));
    EXPECT_EQ(ChildTexts(*tree, tree->GetKindItem(kNodeCollection)), (Texts{wxS("Attic"), wxS("Shelf")}));
    // The number is the container's index in the source, not its place on the screen: Attic is
    // shown first but is node 2, kind 44. Node 0 is the collection, and numbers outside 0 to 2
    // give an invalid item.
    EXPECT_EQ(tree->GetNthNode(0), tree->GetKindItem(kNodeCollection));
    EXPECT_EQ(tree->GetNthNode(2), tree->GetKindItem(44));
    EXPECT_EQ(tree->GetItemText(tree->GetNthNode(2)), wxS("Attic"));
    EXPECT_FALSE(tree->GetNthNode(3).IsOk());
    EXPECT_FALSE(tree->GetNthNode(-1).IsOk());

    tree->SelectNthNode(2);
    EXPECT_EQ(tree->GetSelectedKind(), 44);
    // A number without a node leaves the selection where it was.
    tree->SelectNthNode(7);
    EXPECT_EQ(tree->GetSelectedKind(), 44);
    tree->GrayNthNode(1);
    wxColour colour;
    ASSERT_TRUE(tree->GetItemColor(tree->GetKindItem(43), colour));
    EXPECT_EQ(colour, wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT));
    EXPECT_EQ(tree->FindNodeKind(wxTreeItemId()), -1);
    // The root only holds the top level and stands for no node, so it answers -1 just as an
    // invalid item does.
    EXPECT_EQ(tree->FindNodeKind(tree->GetRootItem()), -1);

    const FakeCollection none(0);
    tree->SetSource(&none);
    tree->Rebuild(true);
    EXPECT_FALSE(tree->ItemHasChildren(tree->GetKindItem(kNodeCollection)));
    // The one item counted is the collection; the root above it is not included.
    EXPECT_EQ(tree->GetCount(), 1u);
}

TEST_F(TreeBarTest, CoinAndDiscCollectionsShowTheirTrees)
{
    EXPECT_EQ(tree->GetId(), CCollectionTreeBar::kTreeId);
    EXPECT_EQ(ChildTexts(*tree, tree->GetRootItem()),
              (Texts{wxS("My collection"), wxS("Gallery"), wxS("Statistics"), wxS("Search Results")}));
    EXPECT_EQ(ChildTexts(*tree, tree->GetKindItem(kNodeCollection)),
              (Texts{wxS("Contacts"), wxS("Countries"), wxS("Currencies"), wxS("Duplicates"), wxS("Quality Levels")}));
    EXPECT_EQ(ChildTexts(*tree, tree->GetKindItem(kNodeByCountry)),
              (Texts{wxS("By Continent"), wxS("By Mint"), wxS("By Region")}));
    EXPECT_TRUE(tree->GetKindItem(kNodeCommemorative).IsOk());
    EXPECT_EQ(tree->GetSelectedKind(), kNodeCollection);
    Screenshot(wxS("tree-coins.png"));

    doc->SetCollectionKind(5);
    // Sent after the kind is set, so that the views rebuild as they do for an opened document; the
    // selection returns to the collection.
    doc->UpdateViews(UpdateHint::NewOrOpened);
    PumpUntilSettled();
    EXPECT_EQ(ChildTexts(*tree, tree->GetKindItem(kNodeCollection)),
              (Texts{wxS("Contacts"), wxS("Duplicates"), wxS("Quality Levels")}));
    EXPECT_EQ(ChildTexts(*tree, tree->GetKindItem(kNodeStatistics)),
              (Texts{wxS("By catalogue value"), wxS("By Donator"), wxS("By Field <Field 1>"), wxS("By Income Year"),
                     wxS("By Price"), wxS("By Quality"), wxS("By Storage")}));
    EXPECT_EQ(ChildTexts(*tree, tree->GetKindItem(kNodeByIncomeYear)), (Texts{wxS("Spend per year")}));
    // The table order test finds 1, 2, 5, 12, 29 and 30 in the tree of kind 0, so their absence
    // here comes from the kind of the collection.
    for (int hidden : {1, 2, 5, 6, 8, 9, 10, 12, 25, 26, 27, 29, 30, 31, 38, 39})
        EXPECT_FALSE(tree->GetKindItem(hidden).IsOk()) << hidden;
    EXPECT_EQ(tree->GetSelectedKind(), kNodeCollection);
    EXPECT_EQ(doc->GetCore().GetCurrentNodeKind(), kNodeCollection);
    Screenshot(wxS("tree-discs.png"));
}

TEST_F(TreeBarTest, ClickingANodeChangesTheNodeKindOnce)
{
    const wxTreeItemId countries = tree->GetKindItem(kNodeCountries);
    ASSERT_TRUE(countries.IsOk());
    Click(countries);
    EXPECT_TRUE(PumpUntil([this] { return doc->GetCore().GetCurrentNodeKind() == kNodeCountries; }));
    PumpUntilSettled();
    // Comparing the whole list also rules out an echo: the tree is told of the change it caused
    // and must not report it a second time.
    EXPECT_EQ(recorder->hints, std::vector<UpdateHint>{UpdateHint::NodeChanged});
    EXPECT_EQ(tree->GetSelectedKind(), kNodeCountries);

    // The toolbar follows: the country buttons are there.
    EXPECT_TRUE(frame->GetMainToolBar()->FindById(cmd::kNewCountry));

    // Clicking the selected node again changes nothing, and the right button selects nothing.
    Click(countries);
    RightClickMenu(tree->GetKindItem(kNodeContacts));
    EXPECT_EQ(recorder->Count(UpdateHint::NodeChanged), 1);
    EXPECT_EQ(tree->GetSelectedKind(), kNodeCountries);
    EXPECT_EQ(doc->GetCore().GetCurrentNodeKind(), kNodeCountries);
}

TEST_F(TreeBarTest, ANodeChangeFromElsewhereSelectsTheNodeWithoutASecondChange)
{
    doc->ChangeView(kNodeQualities);
    PumpUntilSettled();
    EXPECT_EQ(recorder->hints, std::vector<UpdateHint>{UpdateHint::NodeChanged});
    EXPECT_EQ(tree->GetSelectedKind(), kNodeQualities);
    EXPECT_TRUE(tree->IsReady());

    // The tree follows a hint without calling back: the document keeps its node.
    frame->GetCollectionTreeBar()->OnDocumentHint(UpdateHint::NodeChanged, kNodeContacts, doc->GetCore().GetCollection().GetTitle());
    PumpUntilSettled();
    // From here the two are out of step on purpose, the tree on the contacts and the document on
    // the qualities.
    EXPECT_EQ(tree->GetSelectedKind(), kNodeContacts);
    EXPECT_EQ(doc->GetCore().GetCurrentNodeKind(), kNodeQualities);
    EXPECT_EQ(recorder->Count(UpdateHint::NodeChanged), 1);

    // Changing to the node that is selected sends nothing; a new document selects the
    // collection and changes no node.
    doc->ChangeView(kNodeQualities);
    // The document compares with its own node, which is still the qualities, so nothing is sent
    // even though the tree shows the contacts as selected.
    EXPECT_EQ(recorder->Count(UpdateHint::NodeChanged), 1);
    ASSERT_TRUE(doc->OnNewDocument());
    PumpUntilSettled();
    EXPECT_EQ(tree->GetSelectedKind(), kNodeCollection);
    EXPECT_EQ(doc->GetCore().GetCurrentNodeKind(), kNodeCollection);
    EXPECT_EQ(recorder->hints, (std::vector<UpdateHint>{UpdateHint::NodeChanged, UpdateHint::NewOrOpened}));
}

TEST_F(TreeBarTest, RightClickOpensTheCollectionMenuOfTheFrame)
{
    // the menu opens a little left of and above the pointer, where there is room
    EXPECT_EQ(ChartMenuPoint(wxPoint(10, 3)), wxPoint(10, 3));
    // The shift is 20 to the left and 5 up. At (10, 3) there is room for neither, and the point
    // stays as it is.
    EXPECT_EQ(ChartMenuPoint(wxPoint(500, 300)), wxPoint(480, 295));

    const OpenedMenu opened = RightClickMenu(tree->GetKindItem(kNodeCurrencies));
    // the frame owns it, so its commands go where the main menu's go, enabled as there
    EXPECT_EQ(opened.owner, frame);
    // Filled from the frame's own answers, so the comparison checks two things at once: that the
    // menu holds exactly these commands and that each is enabled as the frame says.
    std::map<int, bool> expected;
    for (int id : {32790, 32953, 32954, 32955, 32784, 32772, 32787, 32897, 32813, 32823})
        expected[cmd::WxIdOf(id)] = frame->IsCommandEnabled(cmd::WxIdOf(id));
    EXPECT_EQ(opened.enabled, expected);
    // the root container is not deleted, a new one can be made
    EXPECT_FALSE(opened.enabled.at(cmd::WxIdOf(32954)));
    EXPECT_TRUE(opened.enabled.at(cmd::WxIdOf(32953)));
    EXPECT_TRUE(SaveScreenshot(opened.picture, wxS("tree-menu.png")));
    // nothing was chosen and the right button selected nothing
    EXPECT_EQ(tree->GetSelectedKind(), kNodeCollection);
    EXPECT_EQ(doc->GetCore().GetCurrentNodeKind(), kNodeCollection);
    EXPECT_TRUE(recorder->hints.empty());

    // a tree without the menu flag opens nothing
    CCollectionTreeCtrl quiet(false, false);
    // The control lives on the stack, so it leaves its parent at the end of the test, before
    // TearDown closes the frame.
    ASSERT_TRUE(quiet.Create(frame->GetCollectionTreeBar(), wxID_ANY));
    wxMouseEvent right(wxEVT_RIGHT_DOWN);
    bool opens = false;
    // Kept in a variable because Unbind has to be given the same functor as Bind. It refers to a
    // local flag and so must be unbound before the test returns. Skip lets the frame's other
    // handlers see the event.
    auto onOpen = [&opens](wxMenuEvent& event) {
        opens = true;
        event.Skip();
    };
    frame->Bind(wxEVT_MENU_OPEN, onOpen);
    quiet.ProcessWindowEvent(right);
    PumpUntilSettled();
    frame->Unbind(wxEVT_MENU_OPEN, onOpen);
    EXPECT_FALSE(opens);
}
