/*
 * Checks which text the interface shows for a numeric id: the English string table, the active
 * language file, or the fallback from one to the other. The id selects a section, the id is looked
 * up there as a key, and the value is unescaped, freed of its "* " mark and cut to length. Tests
 * on the fixture write a language file, activate it and read texts back. The active language and
 * the settings are shared state, and the Yes and No texts are reloaded by a call of their own
 * after a switch.
 */
#include "base/LangString.h"
#include "base/ProgramDir.h"
#include "base/SettingsStore.h"
#include "tests/common/LanguageFolder.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

using namespace vr;
using namespace vrtest;

namespace {

class LangTest : public LanguageFolderTest
{
protected:
    // A fresh object for each lookup, so no text from an earlier load can show through.
    static wxString Text(unsigned id) { return CLangString(id).GetText(); }
};

} // namespace

TEST(LangSections, ByIdRange)
{
    struct Case
    {
        unsigned id;
        const char* section;
    };
    // Neighbouring ids pin the edges of the ranges: 12036 is still StatusBarPane, 12037 is
    // MenuItems, 12086 as well, and 12087 is Buttons. Ids far outside, such as 0 and 32837, fall
    // to MenuItems.
    const Case cases[] = {
        {12009, "StatusBarPane"}, {12036, "StatusBarPane"}, {12037, "MenuItems"},
        {12086, "MenuItems"},     {12087, "Buttons"},       {12700, "Tree"},
        {12701, "MenuItems"},     {12906, "MenuItems"},     {12919, "DlgSettings"},
        {13020, "DlgMove"},       {13527, "MenuItems"},     {13707, "DlgOptions"},
        {13727, "DlgItem"},       {14115, "MenuItems"},     {14200, "Strings"},
        {14605, "MsgBox"},        {32837, "MenuItems"},     {0, "MenuItems"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetLangSection(c.id), U8(c.section)) << c.id;
}

TEST_F(LangTest, EnglishFromTheStringTable)
{
    EXPECT_FALSE(IsInterfaceLanguageActive());
    CLangString s;
    // False although a text is found: the result of LoadString says whether the language file
    // supplied it. The section variants below return true for an English text too, and false for
    // an unknown id.
    EXPECT_FALSE(s.LoadString(14605));
    // whole, line breaks included
    EXPECT_EQ(s.GetText(), wxS("Are you sure to delete selected item?\n\n%s"));
    EXPECT_EQ(Text(99999), wxString());
    // the section variants keep the first line only
    EXPECT_TRUE(s.LoadToolTipString(32837));
    EXPECT_EQ(s.GetText(), wxS("Show or hide the title column"));
    EXPECT_FALSE(s.LoadStatusBarString(99999));
}

TEST_F(LangTest, LanguageFileRules)
{
    // Each key stands in the section that its id maps to. Ids 100 to 103 lie outside the special
    // ranges and so belong in MenuItems.
    Language(wxS("Test"),
             "[MsgBox]\n"
             "14601=Ouvrir\n"
             "[MenuItems]\n"
             "32837=\n"
             "100=Trois;quatre;cinq\n"
             "101=a\\tb\\nc\\rd\\be\\vf\\'g\\\"h\\\\n\n"
             "102=* Untranslated\n"
             "103=*Star\n"
             "[Strings]\n"
             "14200=Oui\n"
             "14201=* Non\n");
    ASSERT_TRUE(SetInterfaceLanguage(wxS("Test")));
    ASSERT_TRUE(IsInterfaceLanguageActive());

    EXPECT_EQ(Text(14601), wxS("Ouvrir"));
    // missing in the file: the English text, cut at its first line break
    EXPECT_EQ(Text(14605), wxS("Are you sure to delete selected item?"));

    // an empty translation is a translation for LoadString, not for the section variants
    CLangString s;
    EXPECT_TRUE(s.LoadString(32837));
    EXPECT_EQ(s.GetText(), wxString());
    EXPECT_TRUE(s.LoadSectionString(32837, wxS("MenuItems")));
    EXPECT_EQ(s.GetText(), wxS("Show or hide the title column"));

    EXPECT_EQ(Text(100), wxS("Trois;quatre"));
    // The file holds h\\n at the end: the first backslash stays and the second forms a line break
    // with the "n". Unlike the English fallback, a translation is not cut at a line break.
    EXPECT_EQ(Text(101), wxS("a\tb\nc\rd\be\vf'g\"h\\\n"));
    EXPECT_EQ(Text(102), wxS("Untranslated"));
    EXPECT_EQ(Text(103), wxS("*Star"));
    WriteSettingInt(wxS("Language"), wxS("ShowAsteriks"), 1);
    // The setting takes effect without activating the language again, so it is read at lookup and
    // not when the file is loaded.
    EXPECT_EQ(Text(102), wxS("* Untranslated"));
    WriteSettingInt(wxS("Language"), wxS("ShowAsteriks"), 0);

    LoadYesNoStrings();
    EXPECT_EQ(GetYesText(), wxS("Oui"));
    EXPECT_EQ(GetNoText(), wxS("Non"));
    SetInterfaceLanguage(wxString());
    LoadYesNoStrings();
    EXPECT_EQ(GetYesText(), wxS("Yes"));
}

TEST_F(LangTest, ValuesAreCutTo299BytesOnACharacterBoundary)
{
    const std::string ascii(400, 'a');
    // The accented letter takes bytes 299 and 300. A cut at exactly 299 bytes would split it, so
    // the whole letter goes and 298 characters remain.
    const std::string accented = std::string(298, 'b') + "\xC3\xA9" + "tail";
    Language(wxS("Cut"), "[MenuItems]\n1=" + ascii + "\n2=" + accented + "\n");
    ASSERT_TRUE(SetInterfaceLanguage(wxS("Cut")));
    EXPECT_EQ(Text(1), wxString(wxUniChar('a'), 299));
    EXPECT_EQ(Text(2), wxString(wxUniChar('b'), 298));

    // a Windows-1252 file counts one byte a character
    Language(wxS("Ansi"), "[MenuItems]\n3=" + std::string(298, 'c') + "\xE9\xE9" + "\n");
    ASSERT_TRUE(SetInterfaceLanguage(wxS("Ansi")));
    // Here the first accented letter is byte 299 and fits; the second is byte 300 and is dropped.
    EXPECT_EQ(Text(3), wxString(wxUniChar('c'), 298) + U8("é"));
}

// A text of a language file is filled, never run as a printf format: a value is not read again,
// words with a "%" stay words, and no value is lost.
TEST(FillPlaceholders, EachPlaceholderTakesTheNextValue)
{
    // "%%" becomes one percent sign and uses up no value. Unknown forms such as "%n" stay as they
    // are, a placeholder without a value stays visible, and values left over are appended after
    // blanks.
    const struct
    {
        wxString filled;
        const wxChar* expected;
    } cases[] = {
        {FillPlaceholders(wxS("File: %s"), {wxS("/a.tam")}), wxS("File: /a.tam")},
        {FillPlaceholders(wxS("%s and %s"), {wxS("a%sb"), wxS("c")}), wxS("a%sb and c")},
        {FillPlaceholders(wxS("%d %% of %lu, %zu, %-5.2f, %u"), {wxS("50"), wxS("7"), wxS("8"), wxS("1.5"), wxS("9")}),
         wxS("50 % of 7, 8, 1.5, 9")},
        {FillPlaceholders(wxS("100% of %s"), {wxS("x")}), wxS("100% of x")},
        {FillPlaceholders(wxS("%n%s %"), {wxS("x")}), wxS("%nx %")},
        {FillPlaceholders(wxS("%s and %s"), {wxS("one")}), wxS("one and %s")},
        {FillPlaceholders(wxS("No placeholder."), {wxS("v"), wxS("w")}), wxS("No placeholder. v w")},
        {FillPlaceholders(wxS("50 %%"), {}), wxS("50 %")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.filled, c.expected);
}

TEST_F(LangTest, MissingFileLeavesEnglish)
{
    // True even though there is no such file: the result does not report a successful load, so
    // IsInterfaceLanguageActive has to be asked.
    EXPECT_TRUE(SetInterfaceLanguage(wxS("Klingon")));
    EXPECT_FALSE(IsInterfaceLanguageActive());
    EXPECT_EQ(Text(14605), wxS("Are you sure to delete selected item?\n\n%s"));
}

TEST_F(LangTest, SwitchingStoresTheChoiceOnce)
{
    Language(wxS("German"), "[Strings]\n14200=Ja\n");
    EXPECT_TRUE(SwitchInterfaceLanguage(wxS("German")));
    EXPECT_EQ(GetSettingString(wxS("Language"), wxS("Language"), wxString()), wxS("German"));
    // The marker would be overwritten if the next call stored the language again. "GERMAN" counts
    // as the language already active, so nothing is switched or written.
    WriteSettingString(wxS("Language"), wxS("Language"), wxS("marker"));
    EXPECT_FALSE(SwitchInterfaceLanguage(wxS("GERMAN")));
    EXPECT_EQ(GetSettingString(wxS("Language"), wxS("Language"), wxString()), wxS("marker"));
    EXPECT_TRUE(SwitchInterfaceLanguage(wxString()));
    EXPECT_FALSE(IsInterfaceLanguageActive());
}

TEST_F(LangTest, LanguageMenu)
{
    for (int i = 0; i < 40; ++i)
        Language(wxString::Format(wxS("lang%02d"), i), "[Strings]\n14200=x\n");
    Language(wxS("zulu.extra"), "[Strings]\n14200=Yebo\n");
    const auto items = GetLanguageMenuItems();
    // There are 41 files, but the menu stops at 39, from lang00 to lang38.
    ASSERT_EQ(items.size(), 39u);
    EXPECT_EQ(items[0].text, wxS("Lang00"));
    EXPECT_EQ(items[0].name, wxS("lang00"));
    EXPECT_FALSE(items[0].checked);
    // the fortieth file and beyond cannot be chosen
    EXPECT_FALSE(OnLanguageMenuCommand(40));
    // Command numbers start at 1, so command 2 picks items[1].
    EXPECT_TRUE(OnLanguageMenuCommand(2));
    EXPECT_EQ(GetInterfaceLanguage(), wxS("lang01"));
    EXPECT_TRUE(GetLanguageMenuItems()[1].checked);
}

TEST_F(LangTest, ColumnTitlesAndCaptions)
{
    EXPECT_EQ(GetColumnTitle(32837), wxS("Title"));
    EXPECT_EQ(GetColumnTitle(32982), wxS("Krauze #"));
    EXPECT_EQ(GetColumnTitle(32849), wxString());
    EXPECT_EQ(GetColumnTitle(32866), wxString());

    Language(wxS("Cols"), "[Columns]\n32837=\n32842=&Price:\n32839= ..Pa.ys.. \n");
    ASSERT_TRUE(SetInterfaceLanguage(wxS("Cols")));
    // present but empty: the first line of the string-table text, not the built-in title
    EXPECT_EQ(GetColumnTitle(32837), wxS("Show or hide the title column"));
    EXPECT_EQ(GetColumnTitle(32841), wxS("Quality"));
    // The caption drops the "&" and the closing colon. In " ..Pa.ys.. " the blanks and dots at
    // both ends go, while the inner dot stays.
    EXPECT_EQ(GetColumnCaption(32842), wxS("Price"));
    EXPECT_EQ(GetColumnCaption(32839), wxS("Pa.ys"));
    EXPECT_EQ(CleanLabelText(wxS("  &Open:  ")), wxS("Open"));
}

TEST_F(LangTest, ContinentNames)
{
    EXPECT_EQ(GetContinentName(0), wxS("Africa"));
    EXPECT_EQ(GetContinentName(6), wxS("Antarctica"));
    // An index past either end gives an empty text instead of reading outside the names.
    EXPECT_EQ(GetContinentName(7), wxString());
    EXPECT_EQ(GetContinentName(-1), wxString());
}
