#include "base/AppContext.h"
#include "base/ExportedUtil.h"
#include "base/ProgramDir.h"
#include "base/UrlLauncher.h"
#include "tests/common/TestUtil.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <climits>

using namespace vrtest;

namespace {

// Records what would be launched; launches nothing.
class RecordingLauncher : public vr::IUrlLauncher
{
public:
    bool OpenInBrowser(const wxString& url) override
    {
        calls.push_back(wxS("browser ") + url);
        return browserWorks;
    }
    bool OpenDocument(const wxString& target) override
    {
        calls.push_back(wxS("open ") + target);
        return true;
    }
    bool Execute(const std::vector<wxString>& argv) override
    {
        executed.push_back(argv);
        return executeWorks;
    }
    bool browserWorks = true;
    bool executeWorks = true;
    std::vector<wxString> calls;
    std::vector<std::vector<wxString>> executed;
};

class AnsweringHost : public vr::IAppHost
{
public:
    explicit AnsweringHost(int answer) : m_answer(answer) {}
    int ShowMessage(const wxString& text, long style) override
    {
        questions.push_back(text);
        styles.push_back(style);
        return m_answer;
    }
    std::vector<wxString> questions;
    std::vector<long> styles;

private:
    int m_answer;
};

class Desktop : public ::testing::Test
{
protected:
    void SetUp() override { vr::SetUrlLauncher(&launcher); }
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
    const wxString cwd = wxGetCwd();
    const wxString parent = wxFileName(cwd).GetPath();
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

    const std::array<uint8_t, 16> before{1, 2, 3};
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
    const struct { int y, mo, d, h, mi, s; Bytes packed; } cases[] = {
        {4095, 15, 31, 31, 63, 63, {0x3F, 0xFF, 0xFF, 0xFF, 0xFF}},
        {0, 0, 0, 0, 0, 0, {0, 0, 0, 0, 0}},
        {2024, 2, 29, 13, 45, 30, {0x1F, 0xA0, 0xBA, 0xDB, 0x5E}},
        {1, 0, 0, 0, 0, 0, {0x00, 0x04, 0x00, 0x00, 0x00}},
        {0, 0, 0, 0, 0, 1, {0x00, 0x00, 0x00, 0x00, 0x01}},
        {0, 0, 0, 16, 0, 0, {0x00, 0x00, 0x01, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        Bytes out(5, 0xEE);
        EXPECT_EQ(vr::_PackTimeToStruct(out.data(), c.y, c.mo, c.d, c.h, c.mi, c.s), out.data());
        EXPECT_EQ(Hex(out), Hex(c.packed)) << c.y;
        int y, mo, d, h, mi, s;
        vr::_UnpackStructToTime(c.packed.data(), y, mo, d, h, mi, s);
        EXPECT_EQ((std::array<int, 6>{y, mo, d, h, mi, s}), (std::array<int, 6>{c.y, c.mo, c.d, c.h, c.mi, c.s}));
    }
    // the reader takes the year's two top bits too
    int y, mo, d, h, mi, s;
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
    vr::ar2str(text, std::span<const int>());
    EXPECT_TRUE(text.empty());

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
        out.resize(n);
        EXPECT_EQ(out, c.read) << c.text;
    }
}

TEST(ExportedUtil, MemEraseLeavesZeros)
{
    uint8_t secret[64];
    for (size_t i = 0; i < sizeof secret; ++i)
        secret[i] = static_cast<uint8_t>(i + 1);
    vr::mem_erase(secret, sizeof secret);
    EXPECT_EQ(Hex(Bytes(secret, secret + sizeof secret)), Hex(Repeat(0, sizeof secret)));
    vr::mem_erase(nullptr, 10);
    vr::mem_erase(secret, 0);
}

TEST(ExportedUtil, FileAccessibleAndWritable)
{
    TempDir dir;
    const wxString file = dir.File(wxS("f.bin"));
    EXPECT_FALSE(vr::_FileAccessible(file));
    EXPECT_TRUE(vr::_FileWritable(file)); // creates it
    EXPECT_TRUE(vr::_FileAccessible(file));
    EXPECT_FALSE(vr::_FileWritable(dir.File(wxS("missing/f.bin"))));
    EXPECT_FALSE(vr::_FileWritable(dir.Path()));
}

TEST(ExportedUtil, ApplicationDirectory)
{
    vr::SetProgramDirOverride(wxS("/opt/va\"ndrel/"));
    wxString dir;
    EXPECT_TRUE(vr::GetApplicationDirectory(dir, false, true));
    EXPECT_EQ(dir, wxS("/opt/va\"ndrel"));
    EXPECT_TRUE(vr::GetApplicationDirectory(dir, true, false));
    EXPECT_EQ(dir, wxS("/opt/vandrel"));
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
    launcher.browserWorks = false;
    vr::OpenUrlEx(wxS("https://example.org"));
    const std::vector<wxString> expected{wxS("browser https://example.org"), wxS("open https://example.org")};
    EXPECT_EQ(launcher.calls, expected);
}

TEST_F(Desktop, FilesAndOtherTextsOpenWithTheirApplication)
{
    vr::OpenUrlEx(wxS("/home/u/scan; rm -rf ~.pdf"));
    vr::OpenUrlEx(wxS("file:///home/u/a.txt"));
    vr::OpenUrlEx(wxString());
    const std::vector<wxString> expected{wxS("open /home/u/scan; rm -rf ~.pdf"), wxS("open file:///home/u/a.txt")};
    EXPECT_EQ(launcher.calls, expected);
    EXPECT_TRUE(launcher.executed.empty());
}

TEST_F(Desktop, CommandRunsOnlyAfterTheUserSaysYes)
{
    AnsweringHost no(wxNO);
    vr::SetAppHost(&no);
    vr::OpenUrlEx(wxS("cmd://rm -rf \"$HOME\""));
    ASSERT_EQ(no.questions.size(), 1u);
    EXPECT_NE(no.questions[0].Find(wxS("rm -rf \"$HOME\"")), wxNOT_FOUND);
    EXPECT_EQ(no.styles[0], wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    EXPECT_TRUE(launcher.executed.empty());

    // the silent host takes the default answer, No
    vr::SetAppHost(nullptr);
    vr::OpenUrlEx(wxS("cmd://touch /tmp/x"));
    EXPECT_TRUE(launcher.executed.empty());

    AnsweringHost yes(wxYES);
    vr::SetAppHost(&yes);
    vr::OpenUrlEx(wxS("cmd://viewer --page 3 \"My Coins.pdf\" $HOME;ls"));
    ASSERT_EQ(launcher.executed.size(), 1u);
    const std::vector<wxString> argv{wxS("viewer"), wxS("--page"), wxS("3"), wxS("My Coins.pdf"), wxS("$HOME;ls")};
    EXPECT_EQ(launcher.executed[0], argv);
    EXPECT_TRUE(launcher.calls.empty());
}

TEST_F(Desktop, EmptyCommandAsksNothing)
{
    AnsweringHost yes(wxYES);
    vr::SetAppHost(&yes);
    vr::OpenUrlEx(wxS("cmd://"));
    vr::OpenUrlEx(wxS("cmd://   "));
    EXPECT_TRUE(yes.questions.empty());
    EXPECT_TRUE(launcher.executed.empty());
    EXPECT_TRUE(launcher.calls.empty());
}

TEST_F(Desktop, TWinExecCodes)
{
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
    wxFileName::Mkdir(dir.File(wxS("Plugins")));
    vr::SetProgramDirOverride(dir.Path());
    EXPECT_TRUE(vr::_OpenLocalFile(wxS("Vandrel.chm"), vr::kLocalFileOpen));
    EXPECT_TRUE(vr::_OpenLocalFile(wxS("Plugins"), vr::kLocalFileExplore));
    EXPECT_FALSE(vr::_OpenLocalFile(wxS("Vandrel.chm"), vr::kLocalFileExplore));
    EXPECT_FALSE(vr::_OpenLocalFile(wxS("Vandrel.chm"), vr::kLocalFilePrint));
    EXPECT_FALSE(vr::_OpenLocalFile(wxS("Vandrel.chm"), 7));
    vr::SetProgramDirOverride(wxString());
    const std::vector<wxString> expected{wxS("open ") + dir.File(wxS("Vandrel.chm")), wxS("open ") + dir.File(wxS("Plugins"))};
    EXPECT_EQ(launcher.calls, expected);
}

TEST(ExportedUtil, HeadlessLauncherOpensNothing)
{
    EXPECT_FALSE(vr::OpenUrlInNewBrowser(wxS("https://example.org")));
    EXPECT_FALSE(vr::UrlLauncher().OpenDocument(wxS("/tmp")));
    EXPECT_FALSE(vr::UrlLauncher().Execute({}));
}
