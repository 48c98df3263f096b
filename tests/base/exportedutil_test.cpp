#include "base/AddressScheme.h"
#include "base/AppContext.h"
#include "base/ExportedUtil.h"
#include "base/ProgramDir.h"
#include "base/UrlLauncher.h"
#include "tests/common/DesktopFakes.h"
#include "tests/common/TestUtil.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <climits>

using namespace vrtest;

namespace {

// Routes the launcher calls of each test into its own recorder, whose flags decide whether the
// browser, the desktop, a command or a confirmation succeeds.
class Desktop : public ::testing::Test
{
protected:
    void SetUp() override { vr::SetUrlLauncher(&launcher); }
    // The process-wide pointer refers to a member of the fixture, so it has to be cleared before
    // that member is destroyed.
    void TearDown() override
    {
        vr::SetUrlLauncher(nullptr);
        vr::SetAppHost(nullptr);
    }
    RecordingLauncher launcher;
};

} // namespace

TEST(ExportedUtil, FixURL)
{
    const struct { const char* in; const char* out; } cases[] = {
        {"www.example.org/coins/", "http://www.example.org/coins/"},
        {"example.org", "http://example.org"},
        {"/path/on/server", "http:/path/on/server"},
        {"//host/share", "http://host/share"},
        {"http://example.org", "http://example.org"},
        {"HTTPS://example.org", "HTTPS://example.org"},
        {"mailto:someone@example.org", "mailto:someone@example.org"},
        {"ftp:files.example.org", "ftp:files.example.org"},
        {"file:///home/u/a.txt", "file:///home/u/a.txt"},
        {"cmd://ls", "cmd://ls"},
        {"irc:chat", "irc:chat"},
        {"svn://repo/x", "svn://repo/x"},
        {"bad scheme://x", "http://bad scheme://x"},
        {"host/a://b", "http://host/a://b"},
        {"user@host://x", "http://user@host://x"},
        {"a:b://c", "http://a:b://c"},
    };
    for (const auto& c : cases) {
        wxString text = wxString::FromUTF8(c.in);
        vr::FixURL(text);
        EXPECT_EQ(text, wxString::FromUTF8(c.out)) << c.in;
    }
}

TEST(ExportedUtil, MakeRelativePathEx)
{
    // The first path names a file, so its last part is dropped before comparing. From
    // /home/u/docs/coins.tam to /srv/pics/a.jpg the way climbs out of docs, u and home, hence
    // three "../". When either path is relative or empty, the target comes back unchanged.
    const struct { const char* from; const char* to; const char* out; } cases[] = {
        {"/home/u/coins.tam", "/home/u/pics/a.jpg", "pics/a.jpg"},
        {"/home/u/coins.tam", "/home/u/a.jpg", "a.jpg"},
        {"/home/u/docs/coins.tam", "/home/u/pics/a.jpg", "../pics/a.jpg"},
        {"/home/u/docs/coins.tam", "/srv/pics/a.jpg", "../../../srv/pics/a.jpg"},
        {"/home/u/coins.tam", "/home/u/x/../pics/a.jpg", "pics/a.jpg"},
        {"/home/u/coins.tam", "pics/a.jpg", "pics/a.jpg"},
        {"coins.tam", "/home/u/a.jpg", "/home/u/a.jpg"},
        {"", "/home/u/a.jpg", "/home/u/a.jpg"},
        {"/home/u/coins.tam", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vr::MakeRelativePathEx(wxString::FromUTF8(c.from), wxString::FromUTF8(c.to)),
                  wxString::FromUTF8(c.out))
            << c.from << " -> " << c.to;
}

TEST(ExportedUtil, GetShortestAbsolutePath)
{
    // Relative inputs resolve against the folder the test runs in, so the expected texts are built
    // from it.
    const wxString cwd = wxGetCwd();
    // Without a trailing slash wxFileName takes the last folder as a file name, so GetPath gives
    // the parent.
    const wxString parent = wxFileName(cwd).GetPath();
    // Dot parts are folded away, and a trailing slash survives.
    const struct { wxString in; wxString out; } cases[] = {
        {wxString(), wxString()},
        {wxS("/a/b/c.txt"), wxS("/a/b/c.txt")},
        {wxS("/a/./b/../c.txt"), wxS("/a/c.txt")},
        {wxS("/a/b/"), wxS("/a/b/")},
        {wxS("c.txt"), cwd + wxS("/c.txt")},
        {wxS("../c.txt"), parent + wxS("/c.txt")},
        {wxS("./d/e.txt"), cwd + wxS("/d/e.txt")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vr::GetShortestAbsolutePath(c.in), c.out) << c.in;
}

TEST(ExportedUtil, GetPathFromFile)
{
    // The path is cut at its last separator when that stands at index 2 or later: "ab/c" gives
    // "ab", but "a/bc" and "/file" have it at index 1 and 0 and come back whole. Text without a
    // separator is also returned as it is.
    const struct { const char* in; const char* out; } cases[] = {
        {"/home/u/file.txt", "/home/u"},
        {"/home/u/", "/home/u"},
        {"dir/file", "dir"},
        {"ab/c", "ab"},
        {"a/bc", "a/bc"},
        {"/file", "/file"},
        {"/a", "/a"},
        {"a", "a"},
        {"", ""},
        {"noseparator", "noseparator"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vr::_GetPathFromFile(wxString::FromUTF8(c.in)), wxString::FromUTF8(c.out)) << c.in;
}

TEST(ExportedUtil, UuidTexts)
{
    std::array<uint8_t, 16> uuid{};
    EXPECT_EQ(vr::_UuidToString(uuid), wxString('0', 32));
    const std::array<uint8_t, 16> bytes{0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                        0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    EXPECT_EQ(vr::_UuidToString(bytes), wxS("00112233445566778899aabbccddeeff"));

    // A value unlike the parsed one, so that a failed parse which touched the output would show.
    const std::array<uint8_t, 16> before{1, 2, 3};
    // Either letter case is read, although _UuidToString writes lower case. In the row with the
    // "g", nine good bytes come before the bad digit, and still none of them may reach the output.
    const struct { const char* text; bool ok; } cases[] = {
        {"00112233445566778899aabbccddeeff", true},
        {"00112233445566778899AABBCCDDEEFF", true},
        {"00112233445566778899aabbccddeef", false},   // 31 characters
        {"00112233445566778899aabbccddeeff0", false}, // 33
        {"0011223344556677889gaabbccddeeff", false},  // not a digit
        {"", false},
    };
    for (const auto& c : cases) {
        uuid = before;
        EXPECT_EQ(vr::_StringToUuid(wxString::FromAscii(c.text), uuid), c.ok) << c.text;
        EXPECT_EQ(uuid, c.ok ? bytes : before) << c.text;
    }
}

TEST(ExportedUtil, PackedTime)
{
    // The 40 bits hold year 14, month 4, day 5, hour 5, minute 6 and second 6, highest first. For
    // 2024-02-29 13:45:30, 2024 >> 6 is 0x1F; the low six year bits, 40, shifted by 2 give 0xA0;
    // month 2 << 6 plus day 29 << 1 gives 0xBA; hour 13 << 4 plus 45 >> 2 gives 0xDB; and the
    // minute's low bits, 1 << 6, plus 30 give 0x5E. Values are not checked against the calendar,
    // as month 15 and minute 63 show.
    const struct { int y, mo, d, h, mi, s; Bytes packed; } cases[] = {
        {4095, 15, 31, 31, 63, 63, {0x3F, 0xFF, 0xFF, 0xFF, 0xFF}},
        {0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0}},
        {2024, 2, 29, 13, 45, 30, {0x1F, 0xA0, 0xBA, 0xDB, 0x5E}},
        {1, 0, 0, 0, 0, 0, {0x00, 0x04, 0x00, 0x00, 0x00}},
        {0, 0, 0, 0, 0, 1, {0x00, 0x00, 0x00, 0x00, 0x01}},
        {0, 0, 0, 16, 0, 0, {0x00, 0x00, 0x01, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        // The filler is not zero, so a byte the packer failed to write would be noticed.
        Bytes out(5, 0xEE);
        EXPECT_EQ(vr::_PackTimeToStruct(out.data(), c.y, c.mo, c.d, c.h, c.mi, c.s), out.data());
        EXPECT_EQ(Hex(out), Hex(c.packed)) << c.y;
        int y, mo, d, h, mi, s;
        vr::_UnpackStructToTime(c.packed.data(), y, mo, d, h, mi, s);
        EXPECT_EQ((std::array<int, 6>{y, mo, d, h, mi, s}), (std::array<int, 6>{c.y, c.mo, c.d, c.h, c.mi, c.s}));
    }
    // the reader takes the year's two top bits too
    int y, mo, d, h, mi, s;
    // 0xFF << 6 plus the upper six bits of 0xFC gives 0x3FFF, four times the range of the largest
    // year packed above.
    const Bytes high{0xFF, 0xFC, 0x00, 0x00, 0x00};
    vr::_UnpackStructToTime(high.data(), y, mo, d, h, mi, s);
    EXPECT_EQ(y, 0x3FFF);
}

TEST(ExportedUtil, IntegerArrayTexts)
{
    wxString text = wxS("old");
    const int values[] = {1, -2, 30};
    vr::ar2str(text, values);
    EXPECT_EQ(text, wxS("1 -2 30"));
    // An empty span must clear the text left by the previous call.
    vr::ar2str(text, std::span<const int>());
    EXPECT_TRUE(text.empty());

    // Reading stops at the requested count or at the first item that is no int. So "9 x 10" yields
    // just 9, and 99999999999, too large for an int, also keeps the 1 behind it from being read.
    const struct { const char* text; size_t asked; std::vector<int> read; } cases[] = {
        {"4 5", 3, {4, 5}},
        {"1 -2 30", 3, {1, -2, 30}},
        {"1 2 3 4", 2, {1, 2}},
        {"  7   8 ", 3, {7, 8}},
        {"", 3, {}},
        {"9 x 10", 3, {9}},
        {"99999999999 1", 2, {}},
    };
    for (const auto& c : cases) {
        std::vector<int> out(c.asked, INT_MIN);
        const size_t n = vr::str2ar(wxString::FromAscii(c.text), out);
        // Cut to the reported count, so the comparison covers both the count and the values.
        out.resize(n);
        EXPECT_EQ(out, c.read) << c.text;
    }
}

TEST(ExportedUtil, MemEraseLeavesZeros)
{
    uint8_t secret[64];
    // Fills with 1 to 64, so no byte is zero before the erase.
    for (size_t i = 0; i < sizeof secret; ++i)
        secret[i] = static_cast<uint8_t>(i + 1);
    vr::mem_erase(secret, sizeof secret);
    EXPECT_EQ(Hex(Bytes(secret, secret + sizeof secret)), Hex(Repeat(0, sizeof secret)));
    // A null pointer with a nonzero size and a zero size must both be harmless.
    vr::mem_erase(nullptr, 10);
    vr::mem_erase(secret, 0);
}

TEST(ExportedUtil, FileAccessibleAndWritable)
{
    TempDir dir;
    const wxString file = dir.File(wxS("f.bin"));
    // Has to come before the writable check, which creates the file.
    EXPECT_FALSE(vr::_FileAccessible(file));
    EXPECT_TRUE(vr::_FileWritable(file)); // creates it
    EXPECT_TRUE(vr::_FileAccessible(file));
    // The check creates a file but no missing folder, and a folder itself does not count as
    // writable.
    EXPECT_FALSE(vr::_FileWritable(dir.File(wxS("missing/f.bin"))));
    EXPECT_FALSE(vr::_FileWritable(dir.Path()));
}

TEST(ExportedUtil, ApplicationDirectory)
{
    // The quote and the trailing slash are there to be removed: the slash goes in both calls
    // below, the quote just in the one whose first flag is true.
    vr::SetProgramDirOverride(wxS("/opt/va\"ndrel/"));
    wxString dir;
    EXPECT_TRUE(vr::GetApplicationDirectory(dir, false, true));
    EXPECT_EQ(dir, wxS("/opt/va\"ndrel"));
    EXPECT_TRUE(vr::GetApplicationDirectory(dir, true, false));
    EXPECT_EQ(dir, wxS("/opt/vandrel"));
    // Left in place, the override would change the program folder for later tests in the same
    // process.
    vr::SetProgramDirOverride(wxString());
}

TEST_F(Desktop, WebAddressesGoToTheBrowser)
{
    for (const char* url : {"http://example.org/a?b=c", "https://example.org", "HTTP://EXAMPLE.ORG",
                            "ftp://files.example.org/x", "mailto:someone@example.org"})
        vr::OpenUrlEx(wxString::FromAscii(url));
    const std::vector<wxString> expected{
        wxS("browser http://example.org/a?b=c"), wxS("browser https://example.org"),
        wxS("browser HTTP://EXAMPLE.ORG"), wxS("browser ftp://files.example.org/x"),
        wxS("browser mailto:someone@example.org")};
    EXPECT_EQ(launcher.calls, expected);
    EXPECT_TRUE(launcher.executed.empty());
}

TEST_F(Desktop, AddressTheBrowserRefusesGoesToTheDesktop)
{
    // A failed browser call is followed by an attempt on the desktop with the same address, in
    // that order.
    launcher.browserWorks = false;
    vr::OpenUrlEx(wxS("https://example.org"));
    const std::vector<wxString> expected{wxS("browser https://example.org"), wxS("open https://example.org")};
    EXPECT_EQ(launcher.calls, expected);
}

// Nothing on the desktop opens it: the user is told once, with the address.
TEST_F(Desktop, AnAddressNothingOpensIsNamedInOneMessage)
{
    launcher.browserWorks = false;
    launcher.documentWorks = false;
    vr::OpenUrlEx(wxS("https://www.example.org/page?a=1"));
    const std::vector<wxString> expected{wxS("browser https://www.example.org/page?a=1"),
                                         wxS("open https://www.example.org/page?a=1")};
    EXPECT_EQ(launcher.calls, expected);
    EXPECT_EQ(launcher.unopened, std::vector<wxString>{wxS("https://www.example.org/page?a=1")});
    // The desktop fallback of a web address asks nothing, unlike a file address, which reaches the
    // same desktop call only after a yes.
    EXPECT_TRUE(launcher.questions.empty());
}

TEST_F(Desktop, AddressesBySchemeOpenOrAsk)
{
    // Only web and mail addresses open unasked; a file, a launcher or any other scheme is shown
    // to the user first, and opens only on yes.
    const struct
    {
        const char* address;
        // Decided by the whole scheme: "http:/one-slash-is-still-http" is web with its single
        // slash, whereas "httpx" merely begins like http and asks.
        bool asks;
        const char* opened; // what reaches the desktop once allowed
    } cases[] = {
        {"http://example.org/a?b=c", false, "browser http://example.org/a?b=c"},
        {"HTTPS://EXAMPLE.ORG", false, "browser HTTPS://EXAMPLE.ORG"},
        {"ftp://files.example.org/x", false, "browser ftp://files.example.org/x"},
        {"MailTo:someone@example.org", false, "browser MailTo:someone@example.org"},
        {"  \thttp://lead.example.org", false, "browser http://lead.example.org"},
        {"file:///home/user/run.sh", true, "open file:///home/user/run.sh"},
        {"FILE:///home/user/a.pdf", true, "open FILE:///home/user/a.pdf"},
        {"/home/user/Desktop/evil.desktop", true, "open /home/user/Desktop/evil.desktop"},
        {"/home/u/scan; rm -rf ~.pdf", true, "open /home/u/scan; rm -rf ~.pdf"},
        {"relative/notes.txt", true, "open relative/notes.txt"},
        {"smb://server/share/x.exe", true, "open smb://server/share/x.exe"},
        {"javascript:alert(1)", true, "open javascript:alert(1)"},
        {" JavaScript:x", true, "open JavaScript:x"},
        {"data:text/html,<script>x</script>", true, "open data:text/html,<script>x</script>"},
        {"vbscript:msgbox", true, "open vbscript:msgbox"},
        {"http:/one-slash-is-still-http", false, "browser http:/one-slash-is-still-http"},
        {"httpx://not.web", true, "open httpx://not.web"},
        {"java\tscript:alert(1)", true, "open java\tscript:alert(1)"},
        {"C:\\Windows\\run.bat", true, "open C:\\Windows\\run.bat"},
    };
    // Going through the table with "no" as well proves that rows which do not ask open regardless
    // of the answer.
    for (bool answer : {false, true}) {
        for (const auto& c : cases) {
            const wxString address = wxString::FromUTF8(c.address);
            SCOPED_TRACE(std::string(c.address) + (answer ? " / yes" : " / no"));
            launcher.confirms = answer;
            // One recorder serves all rows, so its lists are emptied before each address.
            launcher.calls.clear();
            launcher.questions.clear();
            vr::OpenUrlEx(address);
            const bool opens = !c.asks || answer;
            EXPECT_EQ(launcher.calls, opens ? std::vector<wxString>{wxString::FromUTF8(c.opened)}
                                            : std::vector<wxString>{});
            // Must stop the test on a mismatch, because the first question is indexed next.
            ASSERT_EQ(launcher.questions.size(), c.asks ? 1u : 0u);
            if (c.asks) {
                // the address as it will be opened
                EXPECT_EQ(launcher.questions[0].id, vr::msg::kOpenAddressQuestion);
                EXPECT_EQ(launcher.questions[0].subject, vr::StripLeadingBlanks(address));
            }
            // This list is not cleared between rows, so it shows that no address so far was run as
            // a command.
            EXPECT_TRUE(launcher.executed.empty());
        }
    }
    // the launcher of headless code asks nobody: no
    vr::IUrlLauncher headless;
    EXPECT_FALSE(headless.Confirm(vr::CUserMessage{vr::msg::kOpenAddressQuestion, wxS("file:///x")}));
    launcher.confirms = false;
    launcher.calls.clear();
    // Refused by the answer no; the empty and the blank address after it have nothing to open.
    vr::OpenUrlEx(wxS("file:///home/user/run.sh"));
    vr::OpenUrlEx(wxString());
    vr::OpenUrlEx(wxS("   "));
    EXPECT_TRUE(launcher.calls.empty());
}

TEST(AddressScheme, SchemesOfAddresses)
{
    const struct
    {
        const char* address;
        // Returned in lower case after leading blanks, tabs and newlines are skipped. It has to
        // start with a letter and end at a colon; a control character in front, a tab inside or a
        // single letter as in "C:" gives no scheme.
        const char* scheme;
        bool web;
        // Wider than web by the file scheme, the one kind of row here where the two differ.
        bool linkable;
    } cases[] = {
        {"http://a", "http", true, true},       {"HTTP://ok", "http", true, true},
        {" \t\nhttps://a", "https", true, true}, {"ftp://a", "ftp", true, true},
        {"mailto:a@b", "mailto", true, true},    {"file:///x.png", "file", false, true},
        {"javascript:alert(1)", "javascript", false, false}, {" JavaScript:x", "javascript", false, false},
        {"data:text/html,x", "data", false, false}, {"vbscript:x", "vbscript", false, false},
        {"smb://s/x", "smb", false, false},       {"cmd://ls", "cmd", false, false},
        {"C:\\new\\table", "", false, false},    {"/home/u/a.pdf", "", false, false},
        {"java\tscript:x", "", false, false},     {"\x01http://a", "", false, false},
        {"1http://a", "", false, false},          {"http", "", false, false},
        {":x", "", false, false},                 {"", "", false, false},
        {"a+b-c.d:x", "a+b-c.d", false, false},
    };
    for (const auto& c : cases) {
        const wxString address = wxString::FromUTF8(c.address);
        SCOPED_TRACE(c.address);
        EXPECT_EQ(vr::AddressScheme(address), wxString::FromUTF8(c.scheme));
        EXPECT_EQ(vr::IsWebAddress(address), c.web);
        EXPECT_EQ(vr::IsLinkableAddress(address), c.linkable);
    }
}

TEST(AddressScheme, AnchorOrText)
{
    const struct
    {
        const char* address;
        const char* content;
        // In a link the address is escaped but the content goes in as markup, as the img row
        // shows, so callers must escape plain text themselves. An address that may not be linked
        // becomes escaped text in parentheses after the content, or stands alone when the content
        // is empty or equals the address.
        const char* html;
    } cases[] = {
        {"https://a.org/?x=1&y=2", "A", "<a href=\"https://a.org/?x=1&amp;y=2\">A</a>"},
        {"  HTTP://ok", "ok", "<a href=\"HTTP://ok\">ok</a>"},
        {"file:///x.png", "<img src=\"x.png\">", "<a href=\"file:///x.png\"><img src=\"x.png\"></a>"},
        {"javascript:alert(1)", "javascript:alert(1)", "javascript:alert(1)"},
        {"javascript:alert(\"1\")", "", "javascript:alert(&quot;1&quot;)"},
        {"data:text/html,<b>x</b>", "Bold", "Bold (data:text/html,&lt;b&gt;x&lt;/b&gt;)"},
        {"\"><script>x</script>", "Site", "Site (&quot;&gt;&lt;script&gt;x&lt;/script&gt;)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vr::HtmlLinkOrText(wxString::FromUTF8(c.address), wxString::FromUTF8(c.content)),
                  wxString::FromUTF8(c.html))
            << c.address;
    // The third argument lands before href and the fourth after it, each bringing its own leading
    // blank.
    EXPECT_EQ(vr::HtmlLinkOrText(wxS("mailto:m@x"), wxS("M"), wxS(" title=\"t\""), wxS(" target=\"_blank\"")),
              wxS("<a title=\"t\" href=\"mailto:m@x\" target=\"_blank\">M</a>"));
    // Without an anchor there is nothing to carry the attributes, so both are dropped.
    EXPECT_EQ(vr::HtmlLinkOrText(wxS("vbscript:x"), wxS("M"), wxS(" title=\"t\""), wxS(" target=\"_blank\"")),
              wxS("M (vbscript:x)"));
}

TEST_F(Desktop, CommandRunsOnlyAfterTheUserSaysYes)
{
    vr::OpenUrlEx(wxS("cmd://rm -rf \"$HOME\""));
    ASSERT_EQ(launcher.questions.size(), 1u);
    EXPECT_EQ(launcher.questions[0].id, vr::msg::kRunCommandQuestion);
    // The question shows the command without its prefix and with its quotes intact, before it is
    // split into arguments.
    EXPECT_EQ(launcher.questions[0].subject, wxS("rm -rf \"$HOME\""));
    EXPECT_TRUE(launcher.executed.empty());

    launcher.confirms = true;
    vr::OpenUrlEx(wxS("cmd://viewer --page 3 \"My Coins.pdf\" $HOME;ls"));
    ASSERT_EQ(launcher.executed.size(), 1u);
    // Double quotes join words into one argument and are removed. No shell takes part: "$HOME;ls"
    // arrives literally as a single argument.
    const std::vector<wxString> argv{wxS("viewer"), wxS("--page"), wxS("3"), wxS("My Coins.pdf"), wxS("$HOME;ls")};
    EXPECT_EQ(launcher.executed[0], argv);
    EXPECT_TRUE(launcher.calls.empty());

    // the prefix in any letter case, after blanks, is still the command question
    vr::OpenUrlEx(wxS("  CMD://ls -l"));
    // Nothing was cleared since the start, so this is the third question, and the second command
    // to run because the first was declined.
    ASSERT_EQ(launcher.questions.size(), 3u);
    EXPECT_EQ(launcher.questions[2].id, vr::msg::kRunCommandQuestion);
    ASSERT_EQ(launcher.executed.size(), 2u);
    EXPECT_EQ(launcher.executed[1], (std::vector<wxString>{wxS("ls"), wxS("-l")}));
    EXPECT_TRUE(launcher.calls.empty());
}

TEST_F(Desktop, EmptyCommandAsksNothing)
{
    // With yes as the standing answer, a question asked by mistake would also show up as an
    // executed command.
    launcher.confirms = true;
    vr::OpenUrlEx(wxS("cmd://"));
    vr::OpenUrlEx(wxS("cmd://   "));
    EXPECT_TRUE(launcher.questions.empty());
    EXPECT_TRUE(launcher.executed.empty());
    EXPECT_TRUE(launcher.calls.empty());
}

TEST_F(Desktop, TWinExecCodes)
{
    // Code 3 stands for a command with no words, 32 for one the launcher started and 2 for one it
    // could not start. Single quotes group words just as double quotes do.
    EXPECT_EQ(vr::TWinExec(wxString()), 3);
    EXPECT_EQ(vr::TWinExec(wxS("  ")), 3);
    EXPECT_EQ(vr::TWinExec(wxS("prog 'a b'")), 32);
    EXPECT_EQ(launcher.executed.back(), (std::vector<wxString>{wxS("prog"), wxS("a b")}));
    launcher.executeWorks = false;
    EXPECT_EQ(vr::TWinExec(wxS("prog")), 2);
}

TEST_F(Desktop, LocalFilesOfTheProgramFolder)
{
    TempDir dir;
    // Exploring requires an existing folder, so this one is created. Vandrel.chm never is: opening
    // passes the path on without looking for the file, while exploring it fails.
    wxFileName::Mkdir(dir.File(wxS("Plugins")));
    vr::SetProgramDirOverride(dir.Path());
    EXPECT_TRUE(vr::_OpenLocalFile(wxS("Vandrel.chm"), vr::kLocalFileOpen));
    EXPECT_TRUE(vr::_OpenLocalFile(wxS("Plugins"), vr::kLocalFileExplore));
    EXPECT_FALSE(vr::_OpenLocalFile(wxS("Vandrel.chm"), vr::kLocalFileExplore));
    EXPECT_FALSE(vr::_OpenLocalFile(wxS("Vandrel.chm"), vr::kLocalFilePrint));
    EXPECT_FALSE(vr::_OpenLocalFile(wxS("Vandrel.chm"), 7));
    vr::SetProgramDirOverride(wxString());
    // Two entries for five calls: the refused ones must not reach the launcher at all.
    const std::vector<wxString> expected{wxS("open ") + dir.File(wxS("Vandrel.chm")), wxS("open ") + dir.File(wxS("Plugins"))};
    EXPECT_EQ(launcher.calls, expected);
}

// Runs without the fixture, so the launcher in place is the one left after a reset, and it must
// report failure for each request.
TEST(ExportedUtil, HeadlessLauncherOpensNothing)
{
    EXPECT_FALSE(vr::OpenUrlInNewBrowser(wxS("https://example.org")));
    EXPECT_FALSE(vr::UrlLauncher().OpenDocument(wxS("/tmp")));
    EXPECT_FALSE(vr::UrlLauncher().Execute({}));
}
