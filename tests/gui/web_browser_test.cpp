/*
 * Drives a real CWebBrowser2 inside a shown frame and reads each page back as plain text, so the
 * checks cover what the control displays and not just what it was given. Pages arrive either as a
 * string through WriteHtml or as a file through ShowFile. Links are fed in through FollowLink and
 * come back later through the two handlers, so the link test has to pump events before it looks at
 * the results. Each test builds its own frame, so no page or handler carries over to the next.
 */
#include "controls/WebBrowser2.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/filesys.h>
#include <wx/frame.h>
#include <wx/html/htmlcell.h>
#include <wx/stream.h>

#include <memory>

using namespace vr;

namespace {

// A one-pixel red PNG.
const char* const kRedPixel =
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR4nGP4z8AAAAMBAQDJ/pLvAAAAAElFTkSuQmCC";

// Declared first in each test, so it is destroyed last, after the locals that the handlers refer
// to.
struct BrowserFrame
{
    BrowserFrame()
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("browser"), wxDefaultPosition, wxSize(400, 300));
        browser = new CWebBrowser2(frame, wxID_ANY);
        frame->Show();
        vrtest::PumpUntilShown(frame);
    }
    // A wx top-level window goes through Destroy and not delete, since events for it may still be
    // queued. The browser is a child window and goes with its frame.
    ~BrowserFrame() { frame->Destroy(); }
    wxFrame* frame;
    CWebBrowser2* browser;
};

wxString PageText(CWebBrowser2& browser)
{
    // The text may end in white space, so callers trim its right end before comparing.
    return browser.ToText();
}

} // namespace

TEST(WebBrowser2, WritesAPageOnlyWhenItsTextChanged)
{
    BrowserFrame f;
    EXPECT_TRUE(f.browser->WriteHtml(wxS("<html><body>first</body></html>")));
    EXPECT_FALSE(f.browser->WriteHtml(wxS("<html><body>first</body></html>")));
    EXPECT_EQ(PageText(*f.browser).Trim(), wxS("first"));
    EXPECT_TRUE(f.browser->WriteHtml(wxS("<html><body>second</body></html>")));
    EXPECT_EQ(PageText(*f.browser).Trim(), wxS("second"));

    // Going blank also clears the remembered HTML. Without that, the write of "second" below would
    // count as unchanged and return false, leaving the page empty.
    f.browser->ShowBlank();
    EXPECT_TRUE(f.browser->GetLastHtml().empty());
    // after the blank page the same text is written again
    EXPECT_TRUE(f.browser->WriteHtml(wxS("<html><body>second</body></html>")));
}

TEST(WebBrowser2, ShowsAPageFileInItsEncodingWithItsFolderAsTheBase)
{
    BrowserFrame f;
    vrtest::TempDir dir;
    struct Case
    {
        const char* what;
        std::string bytes;
        wxString text;
    };
    // No page names its charset, so the encoding has to be found from the bytes. In the last case
    // 0xFC cannot occur in UTF-8, which leaves windows-1252, where 0xFC is a u with umlaut and
    // 0x80 is the euro sign.
    const Case cases[] = {
        {"utf-8", "<html><body>M\xC3\xBCnze</body></html>", wxString::FromUTF8("M\xC3\xBCnze")},
        {"utf-8 with a byte order mark", "\xEF\xBB\xBF<html><body>\xE2\x82\xAC 5</body></html>",
         wxString::FromUTF8("\xE2\x82\xAC 5")},
        {"windows-1252", "<html><body>M\xFCnze \x80</body></html>", wxString::FromUTF8("M\xC3\xBCnze \xE2\x82\xAC")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString page = dir.File(wxS("page.html"));
        ASSERT_TRUE(vrtest::WriteFile(page, c.bytes));
        f.browser->ShowFile(page);
        EXPECT_EQ(PageText(*f.browser).Trim(), c.text);
        // pictures and links of the page are looked for beside it
        EXPECT_EQ(f.browser->GetParser()->GetFS()->GetPath(), wxFileSystem::FileNameToURL(wxFileName(dir.Path())));
    }
    // The previous case left text on the page, so an empty result shows that a missing file clears
    // it.
    f.browser->ShowFile(dir.File(wxS("missing.html")));
    EXPECT_TRUE(PageText(*f.browser).Trim().empty());
}

TEST(WebBrowser2, SendsProgramAddressesToTheOwnerAndNeverNavigates)
{
    BrowserFrame f;
    f.browser->WriteHtml(wxS("<html><body><a href=\"vr:command_apply\">apply</a></body></html>"));
    // Both handlers hold references to these lists, so the lists must live until the queued calls
    // have run.
    std::vector<wxString> internal, external;
    f.browser->SetInternalLinkHandler([&](const wxString& a) { internal.push_back(a); });
    f.browser->SetExternalLinkHandler([&](const wxString& a) { external.push_back(a); });

    // The prefix is matched without regard to case, and the address is passed on as spelt. "v:x"
    // and "vr" are near misses, one with a shorter scheme and one without the colon, and both
    // count as external.
    for (const wxString& address : {wxS("VR:command_apply"), wxS("vr:Command_apply"), wxS("https://example.org/a"),
                                    wxS("v:x"), wxS("vr")})
        f.browser->FollowLink(address);
    // the handlers run once the click is over
    EXPECT_TRUE(internal.empty());
    vrtest::PumpUntil([&] { return internal.size() + external.size() == 5; });
    EXPECT_EQ(internal, (std::vector<wxString>{wxS("VR:command_apply"), wxS("vr:Command_apply")}));
    EXPECT_EQ(external, (std::vector<wxString>{wxS("https://example.org/a"), wxS("v:x"), wxS("vr")}));
    // the page stays
    EXPECT_EQ(PageText(*f.browser).Trim(), wxS("apply"));
}

TEST(WebBrowser2, ReadsPicturesFromDataAddresses)
{
    BrowserFrame f;
    // wx shares its file system handlers among all wxFileSystem objects, so this one can open data
    // addresses without going through the browser.
    wxFileSystem fs;
    std::unique_ptr<wxFSFile> file(fs.OpenFile(wxString(wxS("data:image/png;base64,")) + kRedPixel));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->GetMimeType(), wxS("image/png"));
    // The stream belongs to the wxFSFile, which must outlive this read.
    wxImage picture(*file->GetStream(), wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(picture.IsOk());
    EXPECT_EQ(picture.GetRed(0, 0), 255);

    // The first address has no comma and so no data part; the second has data that is not base64.
    // Both must give null.
    for (const wxString& bad : {wxS("data:image/png;base64"), wxS("data:image/png;base64,%%%")})
        EXPECT_FALSE(std::unique_ptr<wxFSFile>(fs.OpenFile(bad))) << bad;

    // the page shows the picture
    f.browser->WriteHtml(wxString(wxS("<html><body><img src=\"data:image/png;base64,")) + kRedPixel +
                         wxS("\" width=20 height=20></body></html>"));
    // The picture is 1 x 1 but the tag asks for 20 x 20, so its cell is recognised by a width of
    // 20 among the leaf cells.
    const wxHtmlCell* cell = f.browser->GetInternalRepresentation();
    ASSERT_TRUE(cell);
    bool sawImage = false;
    for (const wxHtmlCell* c = cell->GetFirstTerminal(); c; c = c->GetNext())
        sawImage = sawImage || c->GetWidth() == 20;
    EXPECT_TRUE(sawImage);
}
