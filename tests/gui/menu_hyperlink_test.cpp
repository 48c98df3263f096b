// The hyperlink's right-click menu: Copy puts the address on the clipboard (the program's own
// support mail link as the bare address), Open goes through the desktop with the rules for
// addresses, and a dismissed menu does neither.
#include "base/ProductContact.h"
#include "controls/MenuHyperlink.h"
#include "tests/common/DesktopFakes.h"
#include "tests/common/WindowFakes.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

using namespace vr;
using namespace vrtest;

namespace {

// The address the fixture gives its link; a test that doesn't call SetURL works with this one, so
// its Copy is expected to give the bare address.
const wxString kOwnMail = wxString(wxS("mailto:")) + kProductSupportMail;

// Holds a real link in a real frame, with the ways out of it replaced: copied text goes to
// `copied` and not to the clipboard, and the menu's choice comes from Answer. A test calls Answer
// before anything that runs the menu.
class MenuHyperlinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("Links"), wxPoint(60, 60), wxSize(320, 120));
        link = new CMenuHyperlink(frame, wxID_ANY, wxS("Write to us"), kOwnMail, wxPoint(10, 10));
        link->SetTextCopier([this](const wxString& text) {
            copied.push_back(text);
            return true;
        });
        frame->Show();
        ASSERT_TRUE(PumpUntilShown(frame));
    }
    void TearDown() override
    {
        // Destroy leaves the deletion of a top-level window to the event loop, so it is pumped
        // until the frame is gone. The link's callbacks hold `this` and must not outlive the
        // fixture.
        frame->Destroy();
        PumpUntilGone(frame);
    }
    // The menu answers `choice`; what it offered is kept.
    void Answer(int choice)
    {
        link->SetMenuChooser([this, choice](wxWindow*, wxMenu& menu, const wxPoint&) {
            // Cleared for each menu, so `offered` describes the last one. Without this the three
            // runs of the Copy test would leave six labels.
            offered.clear();
            for (const wxMenuItem* item : menu.GetMenuItems())
                offered.push_back(item->GetItemLabel());
            return choice;
        });
    }

    // The fakes are members, so they stand before SetUp makes the window and go after TearDown has
    // removed it.
    MessageHost host;
    LauncherInPlace launcher;
    wxFrame* frame = nullptr;
    CMenuHyperlink* link = nullptr;
    std::vector<wxString> copied;
    std::vector<wxString> offered;
};

} // namespace

TEST(MenuHyperlinkText, OnlyTheOwnMailLinkIsShortened)
{
    struct Case
    {
        wxString url;
        wxString copied;
    };
    // The whole url has to match: `kOwnMail` loses its prefix, while the same url with
    // "?subject=Hello" behind it is copied as it stands.
    const Case cases[] = {
        {kOwnMail, kProductSupportMail},
        {wxS("mailto:someone@example.org"), wxS("mailto:someone@example.org")},
        {wxS("https://vandrel.example.org/"), wxS("https://vandrel.example.org/")},
        // the address itself, in another case or with more after it, is another link
        {wxS("MAILTO:") + wxString(kProductSupportMail), wxS("MAILTO:") + wxString(kProductSupportMail)},
        {kOwnMail + wxS("?subject=Hello"), kOwnMail + wxS("?subject=Hello")},
        {wxString(), wxString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMenuHyperlink::CopiedText(c.url), c.copied) << c.url;
}

TEST_F(MenuHyperlinkTest, CopyPutsTheAddressOnTheClipboard)
{
    for (const wxString& url : {kOwnMail, wxString(wxS("mailto:someone@example.org")),
                                wxString(wxS("https://www.example.org/coins"))}) {
        link->SetURL(url);
        Answer(CMenuHyperlink::kCopyId);
        EXPECT_EQ(link->RunMenu(wxPoint(2, 2)), CMenuHyperlink::kCopyId);
        EXPECT_EQ(copied.back(), CMenuHyperlink::CopiedText(url));
    }
    // One text for each of the three urls, in their order, so the first is the program's own mail
    // link.
    EXPECT_EQ(copied.size(), 3u);
    EXPECT_EQ(copied[0], kProductSupportMail);
    EXPECT_EQ(offered, (std::vector<wxString>{wxS("&Copy"), wxS("&Open")}));
    EXPECT_TRUE(launcher.calls.empty());
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(MenuHyperlinkTest, OpenGoesToTheDesktop)
{
    link->SetURL(wxS("https://www.example.org/coins"));
    Answer(CMenuHyperlink::kOpenId);
    EXPECT_EQ(link->RunMenu(wxPoint(2, 2)), CMenuHyperlink::kOpenId);
    // Asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(launcher.opened.size(), 1u);
    EXPECT_EQ(launcher.opened[0], wxS("https://www.example.org/coins"));
    // Opening through the menu marks the link as visited, as a left click on a hyperlink does; the
    // dismissed menu below must leave it unmarked.
    EXPECT_TRUE(link->GetVisited());
    EXPECT_TRUE(copied.empty());
}

TEST_F(MenuHyperlinkTest, ADismissedMenuDoesNothing)
{
    Answer(wxID_NONE);
    EXPECT_EQ(link->RunMenu(wxPoint(2, 2)), wxID_NONE);
    EXPECT_TRUE(copied.empty());
    EXPECT_TRUE(launcher.calls.empty());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(link->GetVisited());
}

TEST_F(MenuHyperlinkTest, ARightClickOpensTheMenu)
{
    Answer(CMenuHyperlink::kCopyId);
    wxUIActionSimulator sim;
    const wxRect rect = link->GetScreenRect();
    sim.MouseMove(rect.x + 5, rect.y + rect.height / 2);
    // The simulated move arrives through the event loop. Clicking before the pointer is there
    // could miss the link.
    PumpUntilPointerAt(wxPoint(rect.x + 5, rect.y + rect.height / 2));
    sim.MouseClick(wxMOUSE_BTN_RIGHT);
    ASSERT_TRUE(PumpUntil([&] { return !copied.empty(); }, 2000));
    EXPECT_EQ(copied[0], kProductSupportMail);
    EXPECT_TRUE(launcher.calls.empty());
}

TEST_F(MenuHyperlinkTest, CopyReachesTheSystemClipboard)
{
    // Called directly, past the recording copier of the fixture, so this test does write to the
    // real clipboard.
    ASSERT_TRUE(CMenuHyperlink::CopyToClipboard(wxS("support@example.org")));
    wxClipboardLocker locker;
    // wxClipboardLocker offers just the negation, hence the doubled one. The clipboard has to be
    // open for GetData, and the locker closes it at the end of the test.
    ASSERT_TRUE(!!locker);
    wxTextDataObject text;
    ASSERT_TRUE(wxTheClipboard->GetData(text));
    EXPECT_EQ(text.GetText(), wxS("support@example.org"));
}
