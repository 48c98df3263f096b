// The attachments tab on a sheet: what the tree shows, the add button and its menu, adding through
// the file chooser, the delete question, editing, opening, the summary under the pointer, and
// what OK writes back.
#include "tests/common/DesktopFakes.h"
#include "tests/common/WindowFakes.h"
#include "tests/common/TestUtil.h"
#include "tests/editors/AttachmentKit.h"
#include "tests/editors/CollectiblePageKit.h"
#include "tests/editors/EditorTest.h"

#include "base/FileUtil.h"
#include "base/SettingsStore.h"
#include "controls/HtmlToolTip.h"
#include "controls/ImageButton.h"
#include "controls/ReadingProgress.h"
#include "editors/AttachmentDlg.h"
#include "editors/EditorSettings.h"
#include "editors/ItemPageAttachments.h"
#include "model/CollectionLists.h"

#include <gtest/gtest.h>
#include <wx/html/htmlwin.h>
#include <wx/menu.h>
#include <wx/progdlg.h>
#include <wx/textctrl.h>


using namespace vr;
using namespace vrtest;

namespace {

// Runs `act` on the attachment dialog once it runs modally; one that does not come within five
// seconds is a failure.
void WhenAttachmentDialogShown(std::function<void(CAttachmentDlg&)> act, wxLongLong deadline = 0)
{
    // A zero deadline marks the first call. The five seconds are counted once from there, and each
    // retry is handed the same end time, so queuing again does not lengthen the wait.
    if (deadline == 0)
        deadline = wxGetLocalTimeMillis() + 5000;
    // The look is queued because the callers open the dialog after this call, with a click or link
    // that runs a modal loop; the queued call then runs inside that loop. `act` is copied into the
    // lambda, but whatever it captures by reference must still be alive when it runs.
    wxTheApp->CallAfter([act, deadline] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<CAttachmentDlg*>(window); dialog && dialog->IsModal()) {
                // `act` has to end the dialog itself, by a button or EndModal, or the modal loop
                // goes on and the test hangs.
                act(*dialog);
                return;
            }
        // The time is checked after the search, so a dialog that is already up when the time runs
        // out still counts.
        if (wxGetLocalTimeMillis() > deadline) {
            ADD_FAILURE() << "the attachment dialog did not show";
            return;
        }
        // Queuing another look instead of looping here returns control to the event loop, which
        // needs to run for the dialog to appear.
        WhenAttachmentDialogShown(act, deadline);
    });
}

// A coin collection with attachments on for collectibles, the file chooser answered with the
// next of `choices` (none left: cancelled), the messages answered with `answer` and the desktop
// recorded; the add setting is put back afterwards.
class AttachmentsPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Must be on before a sheet or page is made for the coin: with the switch at 0, SetItem of
        // the page returns false.
        money.data.SetSwitch(kSwitchAttaches, kSwitchCollectibles, 1);
        coin = money.Add();
        // The lambda holds `this`, so TearDown has to take it out before the fixture is gone.
        // Returning false stands for a cancelled chooser and leaves `path` as it was; otherwise
        // the front choice is used up, so two choices serve two clicks in turn.
        SetAttachmentFileDialog([this](const CFileOpenRequest& request, wxString& path, int&) {
            chooserTitles.push_back(request.title);
            if (choices.empty())
                return false;
            path = choices.front();
            choices.erase(choices.begin());
            return true;
        });
        // Read before the recording host is put in, as it could not be found again for TearDown
        // afterwards.
        m_hostBefore = &AppHost();
        SetAppHost(&host);
    }
    void TearDown() override
    {
        // TearDown also runs when an ASSERT ends a test early, so the settings changed by a test
        // are put back here and not at the end of its body.
        SetInsertAttachmentsAsLinks(m_linkBefore);
        SetAttachmentFileDialog(nullptr);
        // Put back after each test, although just the reading test sets the delay to 0.
        SetReadingProgressWindowDelay(kReadingProgressWindowDelay);
        SetAppHost(m_hostBefore);
    }

    // The captions of the tree, depth first, a category's entries indented by two blanks, each
    // with its picture.
    static std::vector<wxString> TreeLines(CItemPageAttachments& page)
    {
        // An inserted "Receipt" under "Papers" comes out as "Papers 2/3" followed by "  Receipt
        // 0/1": the indent, the caption, then the normal and the selected picture.
        std::vector<wxString> lines;
        wxTreeCtrl* tree = page.GetTree();
        // Held in a std::function so that the lambda can call itself for the next level.
        std::function<void(const wxTreeItemId&, const wxString&)> walk = [&](const wxTreeItemId& parent,
                                                                           const wxString& indent) {
            // Each level needs a cookie of its own, since the children are walked while the
            // parent's round is still under way.
            wxTreeItemIdValue cookie;
            for (wxTreeItemId node = tree->GetFirstChild(parent, cookie); node.IsOk();
                 node = tree->GetNextChild(parent, cookie)) {
                lines.push_back(indent + tree->GetItemText(node) +
                                wxString::Format(wxS(" %d/%d"), tree->GetItemImage(node),
                                                 tree->GetItemImage(node, wxTreeItemIcon_Selected)));
                walk(node, indent + wxS("  "));
            }
        };
        // Starting at the root with an empty indent lists its children; the root itself gets no
        // line.
        walk(tree->GetRootItem(), wxString());
        return lines;
    }

    MoneyCollection money{kKindCoin};
    // Set in SetUp and handed to the sheets; the tests change its attachments directly before
    // opening one.
    CMoneyCollectible* coin = nullptr;
    // Filled by a test before each click that should add something; an empty list makes the
    // chooser report a cancel.
    std::vector<wxString> choices;
    std::vector<wxString> chooserTitles;
    // Answers Yes unless a test sets `answer`, and keeps the messages so that a test can also
    // prove that none came.
    AnsweringHost host{wxYES};
    LauncherInPlace launcher;
    TempDir dir;

private:
    // Initialised with the fixture object, before SetUp and the test body run, so it holds the
    // setting from before the test.
    bool m_linkBefore = InsertsAttachmentsAsLinks();
    IAppHost* m_hostBefore = nullptr;
};

// The progress window of a reading as it comes on the screen: its title and text are kept, and
// the key or button given is pressed in it at once.
class ProgressWindowWatch : public wxEventFilter
{
public:
    // `press`: WXK_ESCAPE, wxID_CANCEL (a click on Cancel) or 0 for nothing.
    explicit ProgressWindowWatch(int press) : m_press(press) { wxEvtHandler::AddFilter(this); }
    // wxWidgets keeps a bare pointer to the filter, so it must be taken out before the object is
    // gone. The test therefore keeps the watch in a block around the click.
    ~ProgressWindowWatch() override { wxEvtHandler::RemoveFilter(this); }

    // wxWidgets calls this for events before their normal handling. Returning Event_Skip on both
    // paths lets the event go on as usual, so the window really shows.
    int FilterEvent(wxEvent& event) override
    {
        auto* window = dynamic_cast<wxGenericProgressDialog*>(event.GetEventObject());
        // The order matters: the event type is compared before the cast to wxShowEvent, which
        // would be invalid for another event. `shown` makes the watch react to the first window
        // alone.
        if (event.GetEventType() != wxEVT_SHOW || !window || !static_cast<wxShowEvent&>(event).IsShown() || shown)
            return Event_Skip;
        // Set before anything is pressed, as the key or click sent below passes through this
        // filter again while this call is still running.
        shown = true;
        title = window->GetTitle();
        message = window->GetMessage();
        // The key goes straight to the window's handlers, so it does not depend on which window
        // has the keyboard focus.
        if (m_press == WXK_ESCAPE) {
            wxKeyEvent key(wxEVT_CHAR_HOOK);
            key.m_keyCode = WXK_ESCAPE;
            key.SetEventObject(window);
            window->ProcessWindowEvent(key);
        } else if (m_press == wxID_CANCEL) {
            // Without such a button nothing is pressed and the reading runs to its end, which the
            // expected count of 0 then shows as a failure.
            if (wxWindow* cancel = window->FindWindow(wxID_CANCEL))
                ClickButton(cancel);
        }
        return Event_Skip;
    }

    bool shown = false;
    wxString title;
    wxString message;

private:
    int m_press;
};

// A hidden window does not count: wxWidgets can keep a top level window in the list for a while
// after it has been closed.
bool ProgressWindowOnScreen()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (dynamic_cast<wxGenericProgressDialog*>(window) && window->IsShown())
            return true;
    return false;
}

} // namespace

TEST(AttachmentQuestions, SayWhetherALinkOrAnInsertedFileGoes)
{
    struct Case
    {
        CAttachment attachment;
        const char* question;
    };
    // What decides the wording is whether there are bytes, the fourth argument: "Nameless" has the
    // single byte "x" and no URL and is still an attachment, while "Manual" has none and is a
    // link. The Title and URL lines are each left out when empty, so the last case ends right
    // after the blank line.
    const Case cases[] = {
        {MakeAttachment(wxS("Manual"), wxS("/home/me/manual.pdf"), wxS("Documents")),
         "Remove selected link to file?\r\n\r\nTitle: Manual\r\nURL: /home/me/manual.pdf\r\n"},
        {MakeAttachment(wxS("Receipt"), wxS("receipt.png"), wxString(), "PNG"),
         "Remove selected attachment?\r\n\r\nTitle: Receipt\r\nURL: receipt.png\r\n"},
        {MakeAttachment(wxString(), wxS("scan.jpg"), wxString(), "JPG"),
         "Remove selected attachment?\r\n\r\nURL: scan.jpg\r\n"},
        {MakeAttachment(wxS("Nameless"), wxString(), wxString(), "x"),
         "Remove selected attachment?\r\n\r\nTitle: Nameless\r\n"},
        {MakeAttachment(wxString(), wxString(), wxString()), "Remove selected link to file?\r\n\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoveAttachmentQuestion(c.attachment), wxString::FromUTF8(c.question));
}

TEST_F(AttachmentsPageTest, TreeGroupsByCategoryWithPicturesByKind)
{
    // Added in an order unlike the one shown, so that the expected lines prove the sorting. The
    // second has no title and is shown by its URL, and "papers" differs from "Papers" in case
    // alone but gets a node of its own.
    coin->GetAttachments().AddUnique(MakeAttachment(wxS("Receipt"), wxS("receipt.png"), wxS("Papers"), "PNG"));
    coin->GetAttachments().AddUnique(MakeAttachment(wxString(), wxS("/srv/photo.jpg"), wxString()));
    coin->GetAttachments().AddUnique(MakeAttachment(wxS("Manual"), wxS("/srv/manual.pdf"), wxS("Papers")));
    coin->GetAttachments().AddUnique(MakeAttachment(wxS("Sound"), wxS("ring.ogg"), wxS("papers"), "OGG"));
    OpenSheet open(*coin, money.data);
    auto* page = open.Show<CItemPageAttachments>();
    ASSERT_TRUE(page);
    EXPECT_EQ(open.sheet->GetPageCaption(open.sheet->GetBookCtrl()->FindPage(page)), wxS("&Attachments"));
    // The pairs of pictures are 0/1 for an inserted file, 2/3 for a category and 4/5 for a link.
    // Within "Papers", Manual comes before Receipt although it was added later.
    const std::vector<wxString> expected = {
        wxS("/srv/photo.jpg 4/5"), wxS("Papers 2/3"), wxS("  Manual 4/5"), wxS("  Receipt 0/1"),
        wxS("papers 2/3"),         wxS("  Sound 0/1"),
    };
    EXPECT_EQ(TreeLines(*page), expected);
    // The first node is an entry and not a category, so it is selected itself when the page opens.
    EXPECT_EQ(page->GetTree()->GetItemText(page->GetTree()->GetSelection()), wxS("/srv/photo.jpg"));

    // a category selected: nothing to delete or edit
    wxTreeItemIdValue cookie;
    wxTreeItemId node = page->GetTree()->GetFirstChild(page->GetTree()->GetRootItem(), cookie);
    // The second node under the root is "Papers"; the first is the photo, which has no category.
    node = page->GetTree()->GetNextChild(page->GetTree()->GetRootItem(), cookie);
    page->GetTree()->SelectItem(node);
    EXPECT_FALSE(page->GetDeleteButton()->IsEnabled());
    EXPECT_FALSE(page->GetEditButton()->IsEnabled());
    EXPECT_TRUE(SaveWindowScreenshot(open.sheet, wxS("attachments_tab.png")));
}

TEST_F(AttachmentsPageTest, OffSwitchOrAnotherKindGetsNoTab)
{
    money.data.SetSwitch(kSwitchAttaches, kSwitchCollectibles, 0);
    CItemPageAttachments page;
    EXPECT_FALSE(page.SetItem(&money.data, coin));
    EXPECT_FALSE(page.SetItem(&money.data, nullptr));
    money.data.SetSwitch(kSwitchAttaches, kSwitchCollectibles, 1);
    // The same page object is used again: its earlier refusals do not stick once the switch is on.
    EXPECT_TRUE(page.SetItem(&money.data, coin));
}

TEST_F(AttachmentsPageTest, AddButtonFollowsTheSettingAndTheMenuAddsAtOnce)
{
    ASSERT_TRUE(WriteFile(dir.File(wxS("bill.txt")), "paid"));
    // Set before the sheet opens, so that the label checked below comes from the stored setting
    // and not from a menu choice.
    SetInsertAttachmentsAsLinks(true);
    OpenSheet open(*coin, money.data);
    auto* page = open.Show<CItemPageAttachments>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetAddButton()->GetLabel(), wxS("Add link to file..."));
    EXPECT_EQ(page->GetAddMenuButton()->GetId(), 1410);

    // The menu is made without being popped up, since a menu on the screen would wait for the
    // user. The caller owns it.
    const std::unique_ptr<wxMenu> menu = CItemPageAttachments::MakeAddMenu();
    ASSERT_EQ(menu->GetMenuItemCount(), 2u);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), CItemPageAttachments::kInsertCommand);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabel(), wxS("Add attachment..."));
    EXPECT_EQ(menu->FindItemByPosition(1)->GetId(), CItemPageAttachments::kLinkCommand);
    EXPECT_EQ(menu->FindItemByPosition(1)->GetItemLabel(), wxS("Add link to file..."));

    // One choice from the add menu and the state expected after it; wxID_NONE stands for a menu
    // closed without a choice.
    struct Step
    {
        int command;
        bool link;
        const char* label;
        const char* chooser; // the chooser's title, or null when nothing starts
    };
    // The steps build on each other. The second keeps the setting the first one left, and the last
    // adds the same link again, which the working list accepts: its count goes 1, 1, 2, 3.
    const Step steps[] = {
        {CItemPageAttachments::kInsertCommand, false, "Add attachment...", "Insert attachment"},
        {wxID_NONE, false, "Add attachment...", nullptr},
        {CItemPageAttachments::kLinkCommand, true, "Add link to file...", "Add link to external file"},
        {CItemPageAttachments::kLinkCommand, true, "Add link to file...", "Add link to external file"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.command);
        chooserTitles.clear();
        // Given anew for each step, as a chooser takes its choice out. The step without a command
        // leaves its choice unused, and this assignment drops it.
        choices = {dir.File(wxS("bill.txt"))};
        // The count before the step is also the index at which an added entry is expected, as new
        // ones go to the end of the list.
        const size_t before = page->GetWorkingList().GetCount();
        page->AddByMenuChoice(s.command);
        EXPECT_EQ(InsertsAttachmentsAsLinks(), s.link);
        // The default of -1 tells a missing entry from a stored 0.
        EXPECT_EQ(GetSettingInt(wxS("Attachments"), wxS("InsertAsLink"), -1), s.link ? 1 : 0);
        EXPECT_EQ(page->GetAddButton()->GetLabel(), wxString(s.label));
        if (!s.chooser) {
            EXPECT_TRUE(chooserTitles.empty());
            EXPECT_EQ(page->GetWorkingList().GetCount(), before);
            continue;
        }
        ASSERT_EQ(chooserTitles.size(), 1u);
        EXPECT_EQ(chooserTitles[0], wxString(s.chooser));
        // Has to stop the test on failure, since the next line reads the entry at `before`.
        ASSERT_EQ(page->GetWorkingList().GetCount(), before + 1);
        const CAttachment& added = page->GetWorkingList().GetAt(before);
        EXPECT_EQ(added.IsLinked(), s.link);
        EXPECT_EQ(added.GetTitle(), wxS("bill"));
        // A link keeps the full path so the file can be found again; an inserted file keeps its
        // name alone. The title is the name without its extension in both cases.
        EXPECT_EQ(added.GetUrl(), s.link ? dir.File(wxS("bill.txt")) : wxString(wxS("bill.txt")));
        EXPECT_EQ(page->GetSelectedIndex(), static_cast<int>(before)) << "the new one is selected";
    }
    EXPECT_TRUE(host.messages.empty()) << "no dialog after adding";

    // the add button itself adds the kind of the setting; a cancelled chooser adds nothing
    choices.clear();
    // `choices` is empty, so the chooser reports a cancel and the count stays at the three added
    // by the steps.
    ClickButton(page->GetAddButton());
    EXPECT_EQ(page->GetWorkingList().GetCount(), 3u);
}

// An inserted file is read with its progress in a window that has a Cancel button (shown at once
// here; a quick reading shows none); Escape or Cancel there ends the reading: nothing is added
// and nothing said.
TEST_F(AttachmentsPageTest, AReadingShowsItsProgressAndCancelAddsNothing)
{
    SetReadingProgressWindowDelay(0);
    const wxString scan = dir.File(wxS("scan.pdf"));
    ASSERT_TRUE(WriteSparseFile(scan, "%PDF-1.4", 9 << 20)); // several blocks of the reading
    SetInsertAttachmentsAsLinks(false);
    OpenSheet open(*coin, money.data);
    auto* page = open.Show<CItemPageAttachments>();
    ASSERT_TRUE(page);
    // `count` is the total in the working list after the case, not what the case added. All cases
    // share one page, so the one left to run comes last.
    struct Case
    {
        const char* name;
        int press;
        size_t count;
    };
    const Case cases[] = {{"Escape", WXK_ESCAPE, 0}, {"Cancel", wxID_CANCEL, 0}, {"left to run", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.messages.clear();
        // Filled again for each case, as the chooser uses up the path even when the reading is
        // then cancelled.
        choices = {scan};
        {
            // Must exist before the click, because the window comes and goes while the click is
            // handled. The block ends the watch before the next case makes its own.
            ProgressWindowWatch watch(c.press);
            ClickButton(page->GetAddButton());
            EXPECT_TRUE(watch.shown);
            EXPECT_EQ(watch.title, wxS("Add attachment"));
            EXPECT_EQ(watch.message, wxS("Reading scan.pdf ..."));
        }
        EXPECT_FALSE(ProgressWindowOnScreen());
        EXPECT_TRUE(host.messages.empty());
        ASSERT_EQ(page->GetWorkingList().GetCount(), c.count);
    }
    // The size is 9 * 1048576 = 9437184 bytes, so the reading that was left alone took in the
    // whole file.
    EXPECT_EQ(page->GetWorkingList().GetAt(0).GetSize(), 9u << 20);
}

// OK writes the added file's bytes into the object without a copy: the object and the sheet hold
// the same bytes, once.
TEST_F(AttachmentsPageTest, OkKeepsTheAddedBytesOnce)
{
    ASSERT_TRUE(WriteFile(dir.File(wxS("scan.pdf")), "%PDF-1.4 scan"));
    SetInsertAttachmentsAsLinks(false);
    OpenSheet open(*coin, money.data);
    auto* page = open.Show<CItemPageAttachments>();
    ASSERT_TRUE(page);
    choices = {dir.File(wxS("scan.pdf"))};
    ClickButton(page->GetAddButton());
    ASSERT_EQ(page->GetWorkingList().GetCount(), 1u);
    // Called directly in place of a click on OK, which leaves the sheet and its working list there
    // to compare with the coin.
    EXPECT_TRUE(page->ApplyToItem(*coin));
    ASSERT_EQ(coin->GetAttachments().GetCount(), 1u);
    EXPECT_EQ(BytesOf(coin->GetAttachments().GetAt(0)), "%PDF-1.4 scan");
    // Compares addresses, not contents: a copy would have equal contents too, so this is what
    // proves the sharing.
    EXPECT_EQ(coin->GetAttachments().GetAt(0).GetData().data(), page->GetWorkingList().GetAt(0).GetData().data());
}

TEST_F(AttachmentsPageTest, TwoInsertedFilesAlikeButForTheirBytesStayTwo)
{
    // the same name and size in two folders, different bytes
    ASSERT_TRUE(wxMkdir(dir.File(wxS("a"))));
    ASSERT_TRUE(wxMkdir(dir.File(wxS("b"))));
    ASSERT_TRUE(WriteFile(dir.File(wxS("a/scan.png")), "AAAA"));
    ASSERT_TRUE(WriteFile(dir.File(wxS("b/scan.png")), "BBBB"));
    SetInsertAttachmentsAsLinks(false);
    OpenSheet open(*coin, money.data);
    auto* page = open.Show<CItemPageAttachments>();
    ASSERT_TRUE(page);
    // Taken in turn by the two clicks below. Both entries get the title "scan", the URL "scan.png"
    // and a size of 4, which leaves the bytes as the difference.
    choices = {dir.File(wxS("a/scan.png")), dir.File(wxS("b/scan.png"))};
    ClickButton(page->GetAddButton());
    ClickButton(page->GetAddButton());
    ASSERT_EQ(page->GetWorkingList().GetCount(), 2u);
    EXPECT_TRUE(page->ApplyToItem(*coin));
    const CAttachments& stored = coin->GetAttachments();
    ASSERT_EQ(stored.GetCount(), 2u);
    // The order of adding is kept, so the file from folder "a" comes first.
    EXPECT_EQ(BytesOf(stored.GetAt(0)), "AAAA");
    EXPECT_EQ(BytesOf(stored.GetAt(1)), "BBBB");
    EXPECT_FALSE(page->ApplyToItem(*coin)) << "a second apply has nothing to write";
}

TEST_F(AttachmentsPageTest, DeleteAsksAndNoKeepsIt)
{
    coin->GetAttachments().AddUnique(MakeAttachment(wxS("Receipt"), wxS("receipt.png"), wxString(), "PNG"));
    coin->GetAttachments().AddUnique(MakeAttachment(wxS("Manual"), wxS("/srv/manual.pdf"), wxString()));
    OpenSheet open(*coin, money.data);
    auto* page = open.Show<CItemPageAttachments>();
    ASSERT_TRUE(page);
    struct Step
    {
        int answer;
        size_t left;
    };
    // No comes first because it has to leave both entries for the round with Yes.
    const Step steps[] = {{wxNO, 2u}, {wxYES, 1u}};
    for (const Step& s : steps) {
        host.answer = s.answer;
        host.messages.clear();
        // The index is the position in the working list, not in the tree: 0 is Receipt, although
        // the tree sorts Manual above it. It is selected afresh in each round so that both start
        // alike.
        page->GetTree()->SelectItem(page->FindNode(0));
        // A copy, since with Yes the entry is gone from the list by the time its question is
        // compared.
        const CAttachment selected = page->GetWorkingList().GetAt(0);
        ClickButton(page->GetDeleteButton());
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0], RemoveAttachmentQuestion(selected));
        EXPECT_EQ(host.styles[0], wxYES_NO | wxICON_QUESTION);
        EXPECT_EQ(page->GetWorkingList().GetCount(), s.left);
    }
    // Manual has moved from index 1 to 0 now that Receipt is gone.
    EXPECT_EQ(page->GetWorkingList().GetAt(0).GetTitle(), wxS("Manual"));
    EXPECT_TRUE(page->ApplyToItem(*coin));
    EXPECT_EQ(coin->GetAttachments().GetCount(), 1u);
}

TEST_F(AttachmentsPageTest, EditingTheCategoryMovesTheEntryAndSelectsNothing)
{
    coin->GetAttachments().AddUnique(MakeAttachment(wxS("Receipt"), wxS("receipt.png"), wxS("Papers"), "PNG"));
    OpenSheet open(*coin, money.data);
    auto* page = open.Show<CItemPageAttachments>();
    ASSERT_TRUE(page);
    page->GetTree()->SelectItem(page->FindNode(0));
    bool shown = false;
    // Has to be arranged before the click on Edit, as that click does not return until the dialog
    // has closed.
    WhenAttachmentDialogShown([&](CAttachmentDlg& dialog) {
        shown = true;
        // "PNG" is three bytes long; the two blanks belong to the text.
        EXPECT_EQ(dialog.GetSizeEdit()->GetValue(), wxS("3  Bytes"));
        dialog.GetCategoryBox()->SetValue(wxS("Receipts"));
        ClickButton(dialog.FindWindow(wxID_OK));
    });
    ClickButton(page->GetEditButton());
    // Without this, a dialog that did not come would leave the checks inside the lambda unrun.
    EXPECT_TRUE(shown);
    const std::vector<wxString> expected = {wxS("Receipts 2/3"), wxS("  Receipt 0/1")};
    EXPECT_EQ(TreeLines(*page), expected);
    // The changed category puts the entry under another node, and no entry is selected afterwards;
    // -1 stands for that.
    EXPECT_EQ(page->GetSelectedIndex(), -1);
    EXPECT_EQ(BytesOf(page->GetWorkingList().GetAt(0)), "PNG") << "the bytes stay";
}

TEST_F(AttachmentsPageTest, DoubleClickOpensTheInsertedBytesFromThePrivateFolder)
{
    coin->GetAttachments().AddUnique(MakeAttachment(wxS("Receipt"), wxS("receipt.txt"), wxString(), "paid in full"));
    OpenSheet open(*coin, money.data);
    auto* page = open.Show<CItemPageAttachments>();
    ASSERT_TRUE(page);
    // The event is sent to the tree directly, so the test needs no pointer and no window in front.
    wxTreeEvent activated(wxEVT_TREE_ITEM_ACTIVATED, page->GetTree(), page->FindNode(0));
    page->GetTree()->ProcessWindowEvent(activated);
    ASSERT_EQ(launcher.documents.size(), 1u);
    EXPECT_TRUE(launcher.documents[0].StartsWith(GetPrivateTempDir())) << launcher.documents[0];
    // The file has to exist with the bytes of the attachment by the time it is opened, so its
    // contents are read back and compared.
    EXPECT_EQ(ReadFile(launcher.documents[0]), "paid in full");
}

TEST_F(AttachmentsPageTest, ReferencedAttachmentsShowAndStayTheEntries)
{
    money.AddCountry(wxS("Norway"), true);
    CCountryEntry* norway = money.data.GetCountries().GetAt(0);
    norway->GetAttachments().AddUnique(MakeAttachment(wxS("Map"), wxS("map.png"), wxS("Maps"), "MAP"));
    // The coin refers to the country by name, and that brings the attachment of the country's
    // entry onto the page.
    coin->SetCountry(wxS("Norway"));
    coin->GetAttachments().AddUnique(MakeAttachment(wxS("Own"), wxS("own.txt"), wxString(), "OWN"));
    OpenSheet open(*coin, money.data);
    auto* page = open.Show<CItemPageAttachments>();
    ASSERT_TRUE(page);
    // The coin's own attachment comes first and the referenced one after it, so "Map" is at index
    // 1.
    ASSERT_EQ(page->GetWorkingList().GetCount(), 2u);
    EXPECT_EQ(page->GetWorkingList().GetAt(1).GetTitle(), wxS("Map"));
    // Applying must not take "Map" over into the coin: the working list has two entries, yet the
    // coin and the country keep one each.
    EXPECT_FALSE(page->ApplyToItem(*coin)) << "nothing changed";
    EXPECT_EQ(coin->GetAttachments().GetCount(), 1u);
    EXPECT_EQ(norway->GetAttachments().GetCount(), 1u);
}

TEST_F(AttachmentsPageTest, TheSummaryShowsTheAttachmentAndItsEditLinkOpensTheDialog)
{
    coin->GetAttachments().AddUnique(MakeAttachment(wxS("Receipt"), wxS("receipt.png"), wxS("Papers"), "PNG"));
    OpenSheet open(*coin, money.data);
    auto* page = open.Show<CItemPageAttachments>();
    ASSERT_TRUE(page);
    wxRect rect;
    ASSERT_TRUE(page->GetTree()->GetBoundingRect(page->FindNode(0), rect, true));
    // Six pixels in from the left edge of the caption and halfway down, so the point is on the
    // text itself.
    ASSERT_TRUE(page->TrackPointer(rect.GetPosition() + wxPoint(6, rect.height / 2)));
    CHtmlToolTip* tip = page->GetToolTip();
    EXPECT_EQ(tip->GetShownHtml(), page->GetWorkingList().GetAt(0).GetHtml());
    EXPECT_NE(tip->GetShownHtml().Find(wxS("<h2>Attachment</h2>")), wxNOT_FOUND);

    wxString caption;
    // Arranged before the link is followed, as the dialog is modal. Cancel leaves the attachment
    // unchanged.
    WhenAttachmentDialogShown([&](CAttachmentDlg& dialog) {
        caption = dialog.GetTitle();
        dialog.EndModal(wxID_CANCEL);
    });
    wxHtmlLinkEvent edit(tip->GetHtmlWindow()->GetId(), wxHtmlLinkInfo(wxS("edit")));
    edit.SetEventObject(tip->GetHtmlWindow());
    tip->GetHtmlWindow()->ProcessWindowEvent(edit);
    // Runs the event loop for up to three seconds, which also covers a dialog that opens after the
    // link's handler has returned.
    EXPECT_TRUE(PumpUntil([&] { return !caption.empty(); }, 3000));
    EXPECT_EQ(caption, wxS("Attachment properties"));
    EXPECT_FALSE(tip->IsTipShown());
}
