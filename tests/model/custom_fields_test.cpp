/*
 * Checks the five free text values a catalogue object carries and the settings that title and show
 * them. Most tests compare serialized bytes with hand-built ones: Store writes a record into an
 * empty archive, and an archive built from bytes makes the same Serialize call load instead.
 * Values and titles share one record form, and the settings add a block of flags behind it. The
 * two language tests change process-wide state, namely the program directory, the settings store
 * and the interface language, and put it back at their end. The last tests send values and titles
 * through the HTML template and the structure writer.
 */
#include "base/Archive.h"
#include "base/ExportOptions.h"
#include "base/LangString.h"
#include "base/ProgramDir.h"
#include "base/SettingsStore.h"
#include "base/TextSink.h"
#include "model/CustomFields.h"
#include "model/HtmlTemplate.h"
#include "tests/common/ArchiveBytes.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

using namespace vr;
using namespace vrtest;

namespace {

// An archive made without bytes is in storing mode. The record comes by non-const reference
// because one Serialize method both loads and stores. A store that fails is reported by
// EXPECT_TRUE, yet the bytes written so far are still returned.
template <typename T>
Bytes Store(T& record)
{
    CArchive ar;
    EXPECT_TRUE(record.Serialize(ar));
    return ar.Bytes();
}

CCustomFields Values(const char* a, const char* b, const char* c, const char* d, const char* e)
{
    CCustomFields f;
    f.SetField1(wxString::FromUTF8(a));
    f.SetField2(wxString::FromUTF8(b));
    f.SetField3(wxString::FromUTF8(c));
    f.SetField4(wxString::FromUTF8(d));
    f.SetField5(wxString::FromUTF8(e));
    return f;
}

} // namespace

TEST(CustomFields, ValuesRecord)
{
    struct Case
    {
        CCustomFields fields;
        Bytes bytes;
    };
    // One byte 0 stands for five empty values. As soon as one value has text, byte 1 comes first
    // and the five strings follow in order, empty ones included, so "x" in the third place still
    // writes four empty strings around it.
    const Case cases[] = {
        {CCustomFields(), {0}},
        {Values("", "", "x", "", ""), Concat({{1}, Str(""), Str(""), Str("x"), Str(""), Str("")})},
        {Values("a", "bb", "c", "d", "e"), Concat({{1}, Str("a"), Str("bb"), Str("c"), Str("d"), Str("e")})},
    };
    for (const Case& c : cases) {
        CCustomFields stored = c.fields;
        EXPECT_EQ(Hex(Store(stored)), Hex(c.bytes));
        CArchive in(c.bytes);
        CCustomFields loaded;
        ASSERT_TRUE(loaded.Serialize(in));
        // Nothing may be left over: the record sits inside larger ones, and a loader that stopped
        // early would make the next part start at the wrong byte.
        EXPECT_EQ(in.Remaining(), 0u);
        for (int i = 0; i < kCustomFieldCount; ++i)
            EXPECT_EQ(loaded.GetFieldAt(i), c.fields.GetFieldAt(i)) << i;
    }
}

// Byte 0 carries no strings, so loading it leaves the object as it was. A loader that reuses an
// object therefore keeps its earlier texts, here the default titles that TitleMode put in.
TEST(CustomFields, LoadingByteZeroKeepsTheStringsAndOtherBytesFail)
{
    CCustomFields titles(CCustomFields::TitleMode);
    CArchive zero(Bytes{0});
    ASSERT_TRUE(titles.Serialize(zero));
    EXPECT_EQ(titles.GetField3(), wxS("Field 3"));

    for (uint8_t bad : {2, 255}) {
        CArchive in(Bytes{bad, 1, 'x'});
        CCustomFields f;
        EXPECT_FALSE(f.Serialize(in)) << int(bad);
        // Only the leading byte has been consumed when the load is refused; the bytes 1 and 'x'
        // behind it stay unread.
        EXPECT_EQ(in.Position(), 1u);
    }
    // a record cut inside its strings is no record
    CArchive cut(Concat({{1}, Str("a"), Str("b")}));
    CCustomFields f;
    // Failure has two forms: an unknown leading byte makes Serialize return false, while running
    // out of bytes throws. A caller has to be ready for both.
    EXPECT_THROW(f.Serialize(cut), CArchiveException);
}

// Valid indexes are 0 to 4. Writing to 5 or -1 changes nothing and reading 5 gives an empty
// string, so index 4, the last valid one, is field 5.
TEST(CustomFields, IndexOutsideTheFiveIsIgnored)
{
    CCustomFields f;
    f.SetField(5, wxS("x"));
    f.SetField(-1, wxS("x"));
    EXPECT_TRUE(f.AreAllEmpty());
    EXPECT_EQ(f.GetFieldAt(5), wxString());
    f.SetField(4, wxS("five"));
    EXPECT_EQ(f.GetField5(), wxS("five"));
}

TEST(CustomFieldSettings, Record)
{
    CCustomFieldSettings s;
    s.SetMasterFlag(false);
    s.SetFieldShown(1, false);
    s.SetField(0, wxS("Weight"));
    // The titles record comes first, then a version byte 1 for the flags and six numbers: the
    // master flag, followed by the shown flag of fields 1 to 5. Here they read 0 for the master
    // flag, then 1, 0, 1, 1, 1 because index 1 was hidden.
    const Bytes expected = Concat({{1}, Str("Weight"), Str("Field 2"), Str("Field 3"), Str("Field 4"),
                                   Str("Field 5"), {1}, DWord(0), DWord(1), DWord(0), DWord(1),
                                   DWord(1), DWord(1)});
    EXPECT_EQ(Hex(Store(s)), Hex(expected));

    CArchive in(expected);
    CCustomFieldSettings loaded;
    ASSERT_TRUE(loaded.Serialize(in));
    EXPECT_EQ(loaded.GetField1(), wxS("Weight"));
    EXPECT_FALSE(loaded.GetMasterFlag());
    EXPECT_FALSE(loaded.IsFieldShown(1));
    EXPECT_TRUE(loaded.IsFieldShown(2));
}

TEST(CustomFieldSettings, ClearedTitlesStoreByteZeroAndLoadAsDefaults)
{
    CCustomFieldSettings s;
    for (int i = 0; i < kCustomFieldCount; ++i)
        s.SetField(i, wxString());
    // The leading 0 is the short form of the titles and the 1 behind it is the version of the
    // flags. Cleared titles are thus not remembered as cleared: the loading object keeps the
    // defaults its constructor gave it.
    const Bytes expected = Concat({{0, 1}, DWord(1), DWord(1), DWord(1), DWord(1), DWord(1), DWord(1)});
    EXPECT_EQ(Hex(Store(s)), Hex(expected));

    CArchive in(expected);
    CCustomFieldSettings loaded;
    ASSERT_TRUE(loaded.Serialize(in));
    for (int i = 0; i < kCustomFieldCount; ++i)
        EXPECT_EQ(loaded.GetFieldAt(i), wxString::Format(wxS("Field %d"), i + 1));
}

TEST(CustomFieldSettings, FiveEmptyTitlesWrittenOutReadLikeTheShortForm)
{
    // cleared titles are stored in the short form, which reads back as the defaults; the long
    // form of five empty titles must read the same, or a load, store, load, store would differ
    const Bytes flags = Concat({{1}, DWord(1), DWord(1), DWord(1), DWord(1), DWord(1), DWord(1)});
    const Bytes longForm = Concat({{1}, Str(""), Str(""), Str(""), Str(""), Str(""), flags});
    CArchive in(longForm);
    CCustomFieldSettings loaded;
    ASSERT_TRUE(loaded.Serialize(in));
    EXPECT_EQ(in.Remaining(), 0u);
    for (int i = 0; i < kCustomFieldCount; ++i)
        EXPECT_EQ(loaded.GetFieldAt(i), wxString::Format(wxS("Field %d"), i + 1));
    const Bytes stored = Store(loaded);
    CArchive again(stored);
    CCustomFieldSettings reloaded;
    ASSERT_TRUE(reloaded.Serialize(again));
    // The first store is compared with the second, not with longForm, because the titles in memory
    // are no longer the empty ones that were read.
    EXPECT_EQ(Hex(Store(reloaded)), Hex(stored));

    // the titles alone, as older lists and containers hold them; one title set is read as it is
    CArchive titles(Concat({{1}, Str(""), Str(""), Str("c"), Str(""), Str("")}));
    CCustomFieldSettings old;
    ASSERT_TRUE(old.LoadTitles(titles));
    EXPECT_EQ(old.GetField1(), wxString());
    EXPECT_EQ(old.GetField3(), wxS("c"));
    CArchive empty(Concat({{1}, Str(""), Str(""), Str(""), Str(""), Str("")}));
    ASSERT_TRUE(old.LoadTitles(empty));
    EXPECT_EQ(old.GetField3(), wxS("c"));
}

TEST(CustomFieldSettings, FlagsVersionOtherThanOneFails)
{
    for (uint8_t bad : {0, 2}) {
        CArchive in(Concat({{0, bad}, DWord(1), DWord(1), DWord(1), DWord(1), DWord(1), DWord(1)}));
        CCustomFieldSettings s;
        EXPECT_FALSE(s.Serialize(in)) << int(bad);
        // The title byte 0 and the refused version byte have been read, which makes two; the flags
        // behind them are not touched.
        EXPECT_EQ(in.Position(), 2u);
    }
    CArchive badTitles(Bytes{7, 1});
    CCustomFieldSettings s;
    EXPECT_FALSE(s.Serialize(badTitles));
}

TEST(CustomFieldSettings, ShownFieldRules)
{
    struct Case
    {
        bool master;
        std::array<bool, 5> shown;
        bool secondShown;
        bool hasShown;
        int count;
    };
    // IsFieldShown reports a field's own flag and ignores the master flag, while HasShownFields
    // and CountShownFields need both. In the first case the second field counts as shown although
    // the total is 0; in the last, fields 1, 3 and 5 give 3.
    const Case cases[] = {
        {false, {false, true, false, false, false}, true, false, 0},
        {true, {false, true, false, false, false}, true, true, 1},
        {true, {false, false, false, false, false}, false, false, 0},
        {true, {true, true, true, true, true}, true, true, 5},
        {false, {true, true, true, true, true}, true, false, 0},
        {true, {true, false, true, false, true}, false, true, 3},
    };
    for (const Case& c : cases) {
        CCustomFieldSettings s;
        s.SetMasterFlag(c.master);
        for (int i = 0; i < 5; ++i)
            s.SetFieldShown(i, c.shown[i]);
        EXPECT_EQ(s.IsFieldShown(1), c.secondShown);
        EXPECT_EQ(s.HasShownFields(), c.hasShown);
        EXPECT_EQ(s.CountShownFields(), c.count);
    }
    CCustomFieldSettings s;
    // A new settings object shows its five fields, so false here comes from the index being out of
    // range and not from a flag.
    EXPECT_FALSE(s.IsFieldShown(5));
    EXPECT_FALSE(s.IsFieldShown(-1));
}

TEST(CustomFieldSettings, ResetRestoresFlagsAndTitles)
{
    CCustomFieldSettings s;
    s.SetMasterFlag(false);
    s.SetFieldShown(3, false);
    s.SetField(3, wxS("Grade"));
    s.Reset();
    EXPECT_TRUE(s.GetMasterFlag());
    // Five is reached only if the master flag and the flag of index 3 are both back on.
    EXPECT_EQ(s.CountShownFields(), 5);
    EXPECT_EQ(s.GetField4(), wxS("Field 4"));
}

TEST(CustomFieldSettings, DefaultTitlesFollowTheLanguage)
{
    TempDir dir;
    // The language file is looked up in Lng below the program directory, so the override and the
    // file have to be in place before SetInterfaceLanguage is called. The settings store gets a
    // file in the temporary directory so that the test does not depend on stored settings.
    SetProgramDirOverride(dir.Path());
    wxFileName::Mkdir(dir.Path() + wxS("Lng"), 0700);
    CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini")));
    ASSERT_TRUE(WriteFile(dir.Path() + wxS("Lng/Test.lng"), "[Columns]\n32866=Gewicht\n32867=\n"));
    SetInterfaceLanguage(wxString());
    EXPECT_EQ(CCustomFieldSettings().GetField1(), wxS("Field 1"));

    ASSERT_TRUE(SetInterfaceLanguage(wxS("Test")));
    const CCustomFieldSettings s;
    EXPECT_EQ(s.GetField1(), wxS("Gewicht"));
    // The language file has no entry for the third title, so the English default stays.
    EXPECT_EQ(s.GetField3(), wxS("Field 3"));
    // the values of catalogue objects never take titles
    EXPECT_TRUE(CCustomFields().AreAllEmpty());

    // These three settings outlive the test. Other tests in the process expect English titles and
    // must not look into the temporary directory.
    SetInterfaceLanguage(wxString());
    SetProgramDirOverride(wxString());
    CSettingsStore::Get().Configure(false, wxString());
}

TEST(CustomFieldSettings, EnglishDefaultTitlesShowInTheLanguageAndStayInTheFile)
{
    TempDir dir;
    SetProgramDirOverride(dir.Path());
    wxFileName::Mkdir(dir.Path() + wxS("Lng"), 0700);
    CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini")));
    ASSERT_TRUE(WriteFile(dir.Path() + wxS("Lng/Test.lng"), "[Columns]\n32866=Feld 1\n32868=Feld 3\n32869=Feld 4\n"));
    SetInterfaceLanguage(wxString());
    // a list made without a language file, one title written by the user, one moved
    CCustomFieldSettings s;
    s.SetField(1, wxS("Grade"));
    s.SetField(2, wxS("Field 4"));
    const Bytes english = Store(s);

    ASSERT_TRUE(SetInterfaceLanguage(wxS("Test")));
    // A stored title is translated when it equals the English default of its own place. "Field 4"
    // in the third place was typed there and stays, the same text in the fourth place becomes
    // "Feld 4", and "Field 5" has no entry in the language file.
    const char* const shown[] = {"Feld 1", "Grade", "Field 4", "Feld 4", "Field 5"};
    for (int i = 0; i < kCustomFieldCount; ++i)
        EXPECT_EQ(s.GetFieldAt(i), wxString::FromUTF8(shown[i])) << i;
    // the file keeps the titles as they came
    EXPECT_EQ(s.GetStoredFieldAt(0), wxS("Field 1"));
    EXPECT_EQ(Store(s), english);
    // a catalogue object's value is never a title
    CCustomFields values;
    values.SetField(0, wxS("Field 1"));
    EXPECT_EQ(values.GetFieldAt(0), wxS("Field 1"));

    SetInterfaceLanguage(wxString());
    // The English text returns with the language, since translation happens when a title is read
    // and leaves the stored text alone.
    EXPECT_EQ(s.GetFieldAt(0), wxS("Field 1"));
    SetProgramDirOverride(wxString());
    CSettingsStore::Get().Configure(false, wxString());
}

TEST(CustomFields, ReplaceFieldTags)
{
    CCustomFields values = Values("1 <oz>", "", "", "", "five");
    CCustomFieldSettings settings;
    settings.SetField(0, wxS("Weight"));

    // Field values are escaped for HTML, so "1 <oz>" arrives as "1 &lt;oz&gt;". The name tags take
    // the titles, and the empty second value leaves nothing between "/" and ".". The unknown [end]
    // stays in the text and is what makes the result true: there is still a tag to fill.
    CHtmlTemplate t(wxS("[customfield1]/[CUSTOMFIELD5]/[customfieldname1]/[customfieldname2]/[customfield2].[end]"),
                    CHtmlTemplate::ModeHtml);
    EXPECT_TRUE(values.ReplaceFieldTags(t, settings));
    EXPECT_EQ(t.Text(), wxS("1 &lt;oz&gt;/five/Weight/Field 2/.[end]"));

    // a template without custom-field tags comes back unchanged, and the fill goes on
    CHtmlTemplate other(wxS("<p>[title]</p>"), CHtmlTemplate::ModeHtml);
    EXPECT_TRUE(values.ReplaceFieldTags(other, settings));
    EXPECT_EQ(other.Text(), wxS("<p>[title]</p>"));

    // nothing left to fill ends the chain at the last tag
    CHtmlTemplate last(wxS("x [customfield3] y"), CHtmlTemplate::ModeHtml);
    EXPECT_FALSE(values.ReplaceFieldTags(last, settings));
    EXPECT_EQ(last.Text(), wxS("x  y"));
}

TEST(CustomFields, StructureOfShownFields)
{
    CCustomFieldSettings settings;
    settings.SetFieldShown(2, false);
    // With the master flag off the fifth field is still described, because WriteStructure goes by
    // the fields' own flags. Index 4 becomes customfield5, since tags count from 1.
    settings.SetMasterFlag(false);

    CStringSink structure;
    CExportOptions xml(wxS("s.xml"));
    xml.indent = false;
    xml.oneTagPerLine = false;
    settings.SetFieldShown(0, false);
    settings.SetFieldShown(1, false);
    settings.SetFieldShown(3, false);
    settings.SetField(4, wxS("Mint & Co"));
    settings.WriteStructure(structure, xml);
    EXPECT_EQ(structure.Bytes(),
              "<F><Tag>customfield5</Tag><Type>string</Type><Title>Mint &amp; Co</Title></F>");
}
