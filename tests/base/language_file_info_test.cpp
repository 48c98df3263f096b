/*
 * Checks what the list of language files shows: which files of a folder belong to it, how complete
 * each translation is, and the row of title, version, percentage and author built from a file.
 * Completeness is the share of lines without the "=*" mark; the row combines it with the
 * [Description] section and the file name, and uses fixed texts where the file gives none. Each
 * test writes its files into a temporary folder and passes paths, so no state carries over between
 * tests.
 */
#include "base/LanguageFileInfo.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <string>

using namespace vr;
using namespace vrtest;

namespace {

// `count` lines "key=value", the first `marked` of them left untranslated ("=*").
std::string Lines(int count, int marked)
{
    std::string text;
    // The marked lines come first: Lines(20, 5) marks keys 0 to 4 and leaves 15 of 20 translated,
    // which is 75 percent.
    for (int i = 0; i < count; ++i)
        text += std::to_string(i) + (i < marked ? "=*Open\n" : "=Ouvrir\n");
    return text;
}

} // namespace

TEST(LanguageFileCompleteness, ShareOfTranslatedLines)
{
    struct Case
    {
        const char* name;
        std::string content;
        double percent;
    };
    // Section headers and empty lines count as translated lines, so "[Menu]" and one marked line
    // make 50 percent. The long line gives three unmarked reads plus one marked line, 3 of 4. If
    // carriage returns were counted, the last case would need an extra read and give 2 of 3
    // instead of 50. An empty file has no lines to divide by and is 0.
    const Case cases[] = {
        {"5 of 20 lines marked", Lines(20, 5), 75},
        {"nothing marked", Lines(3, 0), 100},
        {"everything marked", Lines(4, 4), 0},
        {"empty file", "", 0},
        {"one empty line", "\n", 100},
        {"last line without a line feed", "[Menu]\n1=*Open", 50},
        // 2500 bytes read as 999 + 999 + 503 (the line feed included): three lines
        {"a long line counts as several", std::string(2500, 'a') + "\n1=*Open\n", 75},
        // 998 bytes and the line feed fill one read when the carriage return is not counted
        {"carriage returns are not counted", std::string(998, 'a') + "\r\n1=*Open\r\n", 50},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const wxString path = dir.File(wxS("case.lng"));
        ASSERT_TRUE(WriteFile(path, c.content));
        EXPECT_DOUBLE_EQ(GetLanguageFileCompleteness(path), c.percent) << c.name;
    }
    // a third of the lines marked: not a whole number
    ASSERT_TRUE(WriteFile(dir.File(wxS("third.lng")), Lines(3, 1)));
    EXPECT_NEAR(GetLanguageFileCompleteness(dir.File(wxS("third.lng"))), 66.667, 0.001);
}

TEST(LanguageFileCompleteness, FilesThatCannotBeReadAreNothing)
{
    TempDir dir;
    // A folder with a matching name: on some systems it can be opened like a file and fails only
    // when read, and it must still yield 0.
    ASSERT_TRUE(wxFileName::Mkdir(dir.File(wxS("folder.lng"))));
    for (const wxString& path : {dir.File(wxS("missing.lng")), dir.File(wxS("folder.lng"))})
        EXPECT_EQ(GetLanguageFileCompleteness(path), 0) << path;
}

TEST(LanguageFileRow, WhatTheAboutListShows)
{
    struct Case
    {
        const char* file;
        std::string content;
        LanguageFileRow row;
    };
    // The title ends at the first ".", turns underscores into blanks and gets a capital first
    // letter. german.lng has three lines with one marked, 66.67 percent, and shows 66%: the
    // fraction is cut, not rounded.
    const Case cases[] = {
        {"brazilian_portuguese.lng", "[Description]\nversion=2.1\nauthor=Ana Souza\n",
         {wxS("Brazilian portuguese"), wxS("2.1"), wxS("100%"), wxS("Ana Souza")}},
        {"german.lng", "[Menu]\n1=Datei\n2=*Open\n",
         {wxS("German"), wxS("n/a"), wxS("66%"), wxS("Vandrel Team")}},
        // only the first "." ends the name; the keys of another section do not count
        {"old_norse.v2.lng", "[Other]\nversion=9\n[Description]\nauthor=O\\'Neill \\\"Ed\\\"\n",
         {wxS("Old norse"), wxS("n/a"), wxS("100%"), wxS("O'Neill \"Ed\"")}},
        {"empty.lng", "", {wxS("Empty"), wxS("n/a"), wxS("0%"), wxS("Vandrel Team")}},
        // an empty value is a value
        {"blank.lng", "[Description]\nversion=\n", {wxS("Blank"), wxString(), wxS("100%"), wxS("Vandrel Team")}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const wxString path = dir.File(wxString::FromUTF8(c.file));
        ASSERT_TRUE(WriteFile(path, c.content));
        const LanguageFileRow row = ReadLanguageFileRow(path);
        // Fields are compared one by one, so that a failure names the field that differs.
        EXPECT_EQ(row.title, c.row.title);
        EXPECT_EQ(row.version, c.row.version);
        EXPECT_EQ(row.completeness, c.row.completeness);
        EXPECT_EQ(row.author, c.row.author);
    }
    // a file that cannot be read still has its row
    const LanguageFileRow missing = ReadLanguageFileRow(dir.File(wxS("klingon.lng")));
    EXPECT_EQ(missing.title, wxS("Klingon"));
    EXPECT_EQ(missing.version, wxS("n/a"));
    EXPECT_EQ(missing.completeness, wxS("0%"));
    EXPECT_EQ(missing.author, wxS("Vandrel Team"));
    // values are read as far as 299 characters
    ASSERT_TRUE(WriteFile(dir.File(wxS("long.lng")), "[Description]\nauthor=" + std::string(400, 'x') + "\n"));
    EXPECT_EQ(ReadLanguageFileRow(dir.File(wxS("long.lng"))).author, wxString(299, 'x'));
}

TEST(LanguageFiles, SortedByNameAnyCaseOfTheExtensionAtMost39)
{
    TempDir dir;
    for (const char* name : {"b.lng", "A.LNG", "c.Lng", "notes.txt", "d.lng.bak", "lng"})
        ASSERT_TRUE(WriteFile(dir.File(wxString::FromUTF8(name)), "")) << name;
    // A folder is left out even when its name ends in ".lng".
    ASSERT_TRUE(wxFileName::Mkdir(dir.File(wxS("e.lng"))));
    const std::vector<wxString> found = FindLanguageFiles(dir.Path());
    EXPECT_EQ(found, (std::vector<wxString>{dir.File(wxS("A.LNG")), dir.File(wxS("b.lng")), dir.File(wxS("c.Lng"))}));
    // the folder named with or without its trailing separator
    EXPECT_EQ(FindLanguageFiles(dir.Path().BeforeLast('/')), found);

    TempDir many;
    // Files are created from the highest number down, so the expected result, lang01 to lang39,
    // shows that sorting comes before the limit of 39.
    for (int i = 45; i > 0; --i)
        ASSERT_TRUE(WriteFile(many.File(wxString::Format(wxS("lang%02d.lng"), i)), ""));
    const std::vector<wxString> first = FindLanguageFiles(many.Path());
    ASSERT_EQ(first.size(), 39u);
    EXPECT_EQ(first.front(), many.File(wxS("lang01.lng")));
    EXPECT_EQ(first.back(), many.File(wxS("lang39.lng")));

    // A folder that does not exist gives an empty list.
    EXPECT_TRUE(FindLanguageFiles(dir.File(wxS("no such folder"))).empty());
}
