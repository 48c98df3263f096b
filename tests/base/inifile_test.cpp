/*
 * Loads small key=value files written byte by byte and compares what lookups return, then checks
 * how the version object settles on its data folder. The expected values depend on exact line ends
 * and encodings. The version tests set an environment variable and let Load change the working
 * folder; both belong to the whole process, so each test notes the starting folder before Load and
 * unsets the variable afterwards.
 */
#include "base/Cp1252.h"
#include "base/IniFile.h"
#include "base/ProgramDir.h"
#include "base/VersionInfo.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <cstdlib>
#include <vector>
#include <sys/stat.h>

using vr::CIniFile;
using namespace vrtest;

TEST(IniFile, LookupRules)
{
    TempDir dir;
    const wxString path = dir.File(wxS("list.dat"));
    // CR LF and plain LF lines are mixed, so a value such as " spaced " also shows that the
    // carriage return goes while blanks stay. The lone byte E9 is not valid UTF-8 and decides how
    // the text is decoded.
    ASSERT_TRUE(WriteFile(path,
                          "top=before any section\r\n"
                          "[Main]\r\n"
                          "key = spaced \r\n"
                          "dup=first\r\n"
                          "dup=second\r\n"
                          "semi=one;two;three\r\n"
                          "single=text;comment\n"
                          "bare\n"
                          "[Empty]\n"
                          "[Main]\n"
                          "dup=from the second Main\n"
                          "only=second\n"
                          "[Lang]\n"
                          "name=Caf\xE9\n"));
    CIniFile ini(4);
    ASSERT_TRUE(ini.Load(path));
    struct Case
    {
        const char* section;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"", "top", "before any section"},
        {"Main", "key ", " spaced "},       // nothing is trimmed
        {"Main", "key", "<none>"},
        {"Main", "dup", "second"},          // the last occurrence counts
        {"Main", "semi", "one;two"},        // cut from the last ";"
        {"Main", "single", "text"},
        {"Main", "bare", ""},
        {"Main", "only", "<none>"},         // the second section of a name is never found
        {"Empty", "x", "<none>"},
        {"main", "dup", "<none>"},          // names compare exactly
        {"Lang", "name", "Caf\xC3\xA9"},    // not UTF-8: read as Windows-1252
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(ini.GetValue(U8(c.section), U8(c.key), wxS("<none>")), U8(c.expected));
    }
    // A header with no entries under it is not found as a section. Main has index 1, not 0, since
    // the line before any header already belongs to a section with an empty name.
    EXPECT_EQ(ini.FindSection(wxS("Empty")), -1);
    EXPECT_EQ(ini.FindSection(wxS("Main")), 1);
}

TEST(IniFile, TextLinesSplitAtLineFeedsAndDropOnlyTheirCarriageReturn)
{
    struct Case
    {
        const wchar_t* text;
        std::vector<wxString> lines;
    };
    // In the last case the break ends the line "\r", which loses its carriage return and counts as
    // empty; the "\r" left over also shrinks to nothing, but no break follows it, so it adds no
    // line.
    const Case cases[] = {
        {L"", {}},
        {L"a", {L"a"}},
        {L"a\n", {L"a"}},                     // no line after the last break
        {L"a\r\nb\r\n", {L"a", L"b"}},
        {L"\n\n", {L"", L""}},                // empty lines inside count
        {L"a\rb\r", {L"a\rb"}},              // a lone CR is no break; only the one at the end goes
        {L"\r\n\r", {L""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString(c.text).utf8_string());
        EXPECT_EQ(vr::SplitTextLines(c.text), c.lines);
    }
}

TEST(IniFile, SamePathIsReadOnce)
{
    TempDir dir;
    const wxString path = dir.File(wxS("Lang.lng"));
    ASSERT_TRUE(WriteFile(path, "[S]\nk=old\n"));
    CIniFile ini;
    ASSERT_TRUE(ini.Load(path));
    ASSERT_TRUE(WriteFile(path, "[S]\nk=new\n"));
    // The name differs only in case and the content has changed, yet the old value stays: paths
    // are compared without case and a match skips the read. After Clear the same path is read
    // again.
    EXPECT_TRUE(ini.Load(dir.File(wxS("LANG.LNG"))));
    EXPECT_EQ(ini.GetValue(wxS("S"), wxS("k"), wxString()), wxS("old"));
    ini.Clear();
    ASSERT_TRUE(ini.Load(path));
    EXPECT_EQ(ini.GetValue(wxS("S"), wxS("k"), wxString()), wxS("new"));
}

TEST(IniFile, Utf8WithBomAndReadOnlyFiles)
{
    TempDir dir;
    const wxString path = dir.File(wxS("ro.lng"));
    ASSERT_TRUE(WriteFile(path, "\xEF\xBB\xBF[S]\nk=\xC3\xA9t\xC3\xA9\n"));
    ASSERT_EQ(::chmod(path.fn_str(), 0444), 0);
    CIniFile ini;
    // installed data files are read-only: they must still load
    ASSERT_TRUE(ini.Load(path));
    EXPECT_TRUE(ini.IsUtf8());
    EXPECT_EQ(ini.GetValue(wxS("S"), wxS("k"), wxString()), U8("été"));

    CIniFile missing;
    EXPECT_FALSE(missing.Load(dir.File(wxS("none.lng"))));
    EXPECT_EQ(missing.GetValue(wxS("S"), wxS("k"), wxS("dflt")), wxS("dflt"));
}

TEST(VersionInfo, VersionTextsAndFolder)
{
    TempDir dir;
    const WorkingFolder before;
    wxSetEnv(wxS("VANDREL_DATA_DIR"), dir.Path());
    vr::CVersionInfo info;
    EXPECT_EQ(info.GetString(wxS("ProductVersion")), wxString());
    EXPECT_TRUE(info.Load(wxS("/somewhere/vandrel"), true));
    EXPECT_FALSE(info.GetProductVersion().empty());
    EXPECT_EQ(info.GetString(wxS("ProductName")), wxS("Vandrel"));
    EXPECT_EQ(info.GetString(wxS("NoSuchValue")), wxString());
    EXPECT_EQ(info.GetDirectory(), dir.Path());
    EXPECT_EQ(wxFileName::DirName(wxGetCwd()).GetFullPath(), dir.Path());
    wxUnsetEnv(wxS("VANDREL_DATA_DIR"));
}

TEST(VersionInfo, ARelativeDataFolderStaysWhereItWasOnceItIsTheWorkingFolder)
{
    // the folder is named from where the program started; once the start has made it the
    // working folder, the same name must not lead one level further down
    char name[] = "vr-data-XXXXXX";
    // mkdtemp replaces the X's in place, so the name must be a writable array.
    ASSERT_NE(mkdtemp(name), nullptr);
    const wxString relative = wxString::FromUTF8(name);
    wxString absolute;
    {
        const WorkingFolder before;
        // Must be worked out before Load, while the relative name still starts from the original
        // folder.
        absolute = wxFileName::DirName(before.Path() + wxS("/") + relative).GetFullPath();
        wxSetEnv(wxS("VANDREL_DATA_DIR"), relative);
        vr::CVersionInfo info;
        EXPECT_TRUE(info.Load(wxS("/somewhere/vandrel"), true));
        EXPECT_EQ(info.GetDirectory(), absolute);
        EXPECT_EQ(wxFileName::DirName(wxGetCwd()).GetFullPath(), absolute);
        // Asked after the working folder has changed: resolving the relative name afresh here
        // would yield the folder's name twice in a row.
        EXPECT_EQ(vr::GetProgramDir(), absolute);
    }
    wxUnsetEnv(wxS("VANDREL_DATA_DIR"));
    wxFileName::Rmdir(absolute);
}
