/*
 * Checks the definitions of user-made fields: their type table, the tags derived from titles, the
 * actions that open an address or run a command, and the stored records. A definition owns a list
 * of actions; running one fills the field's value and the item's tags into its template and hands
 * the result to the URL launcher. TableItem stands in for the item, and a recording launcher takes
 * the place of the real one, so nothing is opened. The record tests at the end pin the bytes of
 * action, action list, definition and definition list, each nested in the next.
 */
#include "base/AppContext.h"
#include "base/Archive.h"
#include "base/ExportOptions.h"
#include "base/TextSink.h"
#include "base/UrlLauncher.h"
#include "model/FieldDef.h"
#include "model/FieldValue.h"
#include "model/HtmlTemplate.h"
#include "model/TagFiller.h"
#include "tests/common/ArchiveBytes.h"
#include "tests/common/DesktopFakes.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/defs.h>

#include <map>
#include <vector>

using namespace vr;
using namespace vrtest;

namespace {

CFieldValue TextValue(int type, const wxString& text)
{
    CFieldValue v(type);
    v.SetText(text);
    return v;
}

// An item whose tags are a fixed table.
class TableItem : public ITagFiller
{
public:
    explicit TableItem(std::map<wxString, wxString> tags) : m_tags(std::move(tags)) {}
    bool ReplaceTags(CHtmlTemplate& tmpl, bool full) override
    {
        // Building an address asks the item for the short set of tags, never the full one.
        EXPECT_FALSE(full);
        for (const auto& [key, value] : m_tags) {
            // SetValue returns false once the template has nothing left to fill, so the remaining
            // keys can be skipped and the caller is told to stop too.
            if (!tmpl.SetValue(key, value))
                return false;
        }
        return true;
    }

private:
    std::map<wxString, wxString> m_tags;
};

} // namespace

TEST(FieldDef, MakeTag)
{
    struct Case
    {
        // Titles are UTF-8. One literal in the table is split before its last "e", because the
        // compiler would otherwise take that letter as a further digit of the hex escape.
        const char* title;
        int index;
        const char* tag;
    };
    // Some signs turn into words, such as "$" into "in_dollars" and "#" into "nr"; others are
    // dropped, and a run of separators leaves one underscore. So "Price (in $)" loses its brackets
    // and becomes "Price_in_in_dollars". An underscore in the title is itself dropped, as are
    // letters outside ASCII. If nothing is left, the tag is "tag_field_" and the index; if a digit
    // stands first, "tag_" goes in front.
    const Case cases[] = {
        {"Price (in $)", 0, "Price_in_in_dollars"},
        {"2nd Owner", 0, "tag_2nd_Owner"},
        {"A&B", 0, "A_and_B"},
        {"<>;", 7, "tag_field_7"},
        {"", 3, "tag_field_3"},
        {"   ", 0, "tag_field_0"},
        {"!!!", 2, "tag_field_2"},
        {"Weight #", 0, "Weight_nr"},
        {"100%", 0, "tag_100_percent"},
        {"a+b@c", 0, "a_and_b_at_c"},
        {"it's a_b `x` = y", 0, "its_ab_x_y"},
        {"Tab\there\x01", 0, "Tabhere"},
        {"a -- b ... c", 0, "a_b_c"},
        {"\"Quoted\" {x|y} [z]", 0, "Quoted_x_y_z"},
        {"path/to\\file*~^?", 0, "path_to_file"},
        {"Gr\xC3\xB6\xC3\x9F" "e", 0, "Gre"},
        {"\xE6\x97\xA5\xE6\x9C\xAC", 4, "tag_field_4"},
        // the digit only comes to the front once the brackets are gone
        {"(2nd)", 0, "tag_2nd"},
        {"  9  ", 1, "tag_9"},
    };
    for (const Case& c : cases) {
        CFieldDef def(kFieldString, U8(c.title), wxS("old"));
        def.MakeTag(c.index);
        EXPECT_EQ(def.GetTag(), U8(c.tag)) << c.title;
    }
}

TEST(FieldDef, TypeTable)
{
    struct Case
    {
        int type;
        const char* name;
        const char* sql;
        const char* structure;
        FieldControlKind control;
        bool wide;
    };
    // The types are written as plain numbers because these numbers are stored in the records, so
    // changing one would change the meaning of existing data. Numbers outside 1 to 12 give empty
    // names and no control.
    const Case cases[] = {
        {0, "", "", "", FieldControlKind::None, false},
        {1, "Number", "int(11)", "number", FieldControlKind::DigitsEdit, false},
        {2, "String", "varchar(255)", "string", FieldControlKind::Edit, true},
        {3, "Checkbox", "int(2)", "boolean", FieldControlKind::CheckBox, false},
        {4, "Combobox", "varchar(255)", "string", FieldControlKind::ComboBox, true},
        {5, "Date", "DATE", "date", FieldControlKind::DatePicker, false},
        {6, "Country", "varchar(255)", "country", FieldControlKind::CountryCombo, true},
        {7, "Currency", "varchar(255)", "currency", FieldControlKind::CurrencyCombo, true},
        {8, "Year", "int(11)", "number", FieldControlKind::DigitsEdit, false},
        {9, "Quality", "varchar(255)", "quality", FieldControlKind::QualityCombo, true},
        {10, "GPS", "varchar(255)", "string", FieldControlKind::Edit, true},
        {11, "Floats", "double", "number", FieldControlKind::Edit, false},
        {12, "Comments", "blob", "text", FieldControlKind::RichText, true},
        {13, "", "", "", FieldControlKind::None, false},
        {-1, "", "", "", FieldControlKind::None, false},
    };
    for (const Case& c : cases) {
        CFieldDef def(c.type, wxS("T"), wxS("t"));
        EXPECT_EQ(def.GetTypeName(), wxString(c.name)) << c.type;
        EXPECT_EQ(def.GetSqlType(), wxString(c.sql)) << c.type;
        EXPECT_EQ(GetFieldStructureTypeName(c.type), wxString(c.structure)) << c.type;
        EXPECT_EQ(GetFieldControlKind(c.type), c.control) << c.type;
        EXPECT_EQ(def.IsWideControl(), c.wide) << c.type;
        if (c.type >= 1 && c.type <= 12) {
            EXPECT_EQ(FindFieldTypeByName(wxString(c.name).Upper()), c.type);
            EXPECT_EQ(FindFieldTypeByName(wxString(c.name).Lower()), c.type);
        }
    }
    // "Text" is the structure name of type 12 and not a type name, so it is not found. The match
    // ignores case but does not trim, hence 0 for " Date" as well.
    EXPECT_EQ(FindFieldTypeByName(wxS("Text")), 0);
    EXPECT_EQ(FindFieldTypeByName(wxString()), 0);
    EXPECT_EQ(FindFieldTypeByName(wxS(" Date")), 0);
    EXPECT_EQ(GetFieldLabelId(2), 22308);
    EXPECT_EQ(GetFieldControlId(2), 22309);
}

TEST(FieldDef, SetTypeByNameAndGpsActions)
{
    CFieldDef def(kFieldString, wxS("Where"), wxS("where"));
    // Turning a field without actions into a GPS field gives it two map actions, with the first as
    // the default.
    def.SetTypeByName(wxS("gps"));
    EXPECT_EQ(def.GetType(), kFieldGps);
    ASSERT_EQ(def.GetActions().GetCount(), 2u);
    EXPECT_EQ(def.GetActions().GetAt(0).GetTitle(), wxS("Google Maps"));
    EXPECT_EQ(def.GetActions().GetAt(1).GetTitle(), wxS("Yahoo Maps"));
    EXPECT_TRUE(def.GetActions().GetAt(0).GetUrl().EndsWith(wxS("?q=[value]")));
    EXPECT_TRUE(def.GetActions().GetAt(1).GetUrl().EndsWith(wxS("?q1=[value]")));
    EXPECT_EQ(def.GetActions().GetDefaultIndex(), 0);
    EXPECT_EQ(def.GetDefaultActionCaption(), wxS("&Google Maps"));

    // a field that has actions keeps them
    CFieldDef own(kFieldString, wxS("Where"), wxS("where"));
    // An action set beforehand blocks the map actions, so the count stays at 1 after the change of
    // type.
    own.SetActionsText(wxS("Mine=https://example.org/?p=[value]"));
    own.SetTypeByName(wxS("GPS"));
    EXPECT_EQ(own.GetType(), kFieldGps);
    EXPECT_EQ(own.GetActions().GetCount(), 1u);

    // a word that names no type changes nothing
    own.SetTypeByName(wxS("Position"));
    EXPECT_EQ(own.GetType(), kFieldGps);
    own.SetTypeByName(wxS("dAtE"));
    EXPECT_EQ(own.GetType(), kFieldDate);
}

TEST(FieldDef, DefaultNamesAndTexts)
{
    struct Case
    {
        const char* text;
        bool isDefault;
    };
    // The number has to look just as an int prints: no leading zero, plus sign, space or "-0". The
    // lowest int, -2147483648, is accepted, while 2147483648 is one past the highest and is
    // refused. The prefix must match in case.
    const Case tags[] = {
        {"new_field_1", true},       {"new_field_0", true},         {"new_field_-3", true},
        {"new_field_-2147483648", true}, {"new_field_2147483648", false}, {"new_field_01", false},
        {"new_field_", false},       {"new_field_1x", false},       {"new_field_+1", false},
        {"new_field_ 1", false},     {"New_field_1", false},        {"new_field_-0", false},
    };
    for (const Case& c : tags)
        EXPECT_EQ(CFieldDef(kFieldString, wxS("x"), wxString(c.text)).IsDefaultTag(), c.isDefault) << c.text;
    const Case titles[] = {
        {"New Field 3", true}, {"New Field -1", true}, {"New field 3", false},
        {"New Field 03", false}, {"New Field", false}, {"new_field_3", false},
    };
    for (const Case& c : titles)
        EXPECT_EQ(CFieldDef(kFieldString, wxString(c.text), wxS("x")).IsDefaultTitle(), c.isDefault) << c.text;

    CFieldDef def(kFieldCheckbox, wxS("Done"), wxS("Price_EUR"));
    EXPECT_EQ(def.GetTagPlaceholder(), wxS("[price_eur]"));
    EXPECT_EQ(def.GetLabelText(), wxS("&Done"));
    def.SetType(kFieldString);
    // A text field's label ends in a colon, a checkbox's does not, so the same title gives two
    // labels depending on the type.
    EXPECT_EQ(def.GetLabelText(), wxS("&Done:"));
}

TEST(FieldDef, TagsANewFieldGetsAreKnownInEveryFormTheTitleTakes)
{
    struct Case
    {
        const char* format;
        const char* tag;
        bool numbered;
    };
    // The tag is compared with what the title format would give for some number. With "%d. Feld"
    // and 7 the title "7. Feld" makes the tag "tag_7_Feld". Case is ignored, but the text on both
    // sides of the number must fit, which is why "Feld_4_alt" fails against "Feld %d (neu)".
    const Case cases[] = {
        {"New Field %d", "New_Field_12", true},     // what the options page makes
        {"New Field %d", "new_field_12", true},     // the old default form
        {"New Field %d", "New_Field_012", false},   // not as the number prints
        {"New Field %d", "New_Field", false},
        {"New Field %d", "Weight_g", false},
        {"New Field %d", "tag_field_3", false},
        {"%d. Feld", "tag_7_Feld", true},           // a number first gets "tag_"
        {"Feld %d (neu)", "Feld_4_neu", true},      // the number inside the title
        {"Feld %d (neu)", "Feld_4_alt", false},
        {"Feld %s", "Feld_4", true},                // a language file's title with another placeholder
        {"Feld %lu", "Feld_4", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CFieldDef(kFieldString, wxS("x"), wxString(c.tag)).IsNumberedTag(wxString(c.format)), c.numbered)
            << c.format << " / " << c.tag;
}

TEST(FieldDefs, NoTwoDefinitionsKeepOneTag)
{
    const wxString format = wxS("New Field %d");
    struct Def
    {
        const char* title;
        const char* tag;
    };
    struct Case
    {
        const char* name;
        std::vector<Def> before;
        std::vector<const char*> after;
        bool changed;
    };
    // Definitions are handled in order and the earlier one wins. A clashing tag made from a
    // numbered title is made anew from the present title; a typed one gets a number. In the last
    // case the second field keeps "new_field_4", the third clashes with it, its title gives
    // "Weight", which is taken too, and the result is "Weight_2".
    const Case cases[] = {
        {"distinct tags stay", {{"A", "a"}, {"B", "b"}}, {"a", "b"}, false},
        // a tag the page made follows its title; the earlier field keeps its tag
        {"made tags collide", {{"Colour", "New_Field_12"}, {"Weight (g)", "New_Field_12"}}, {"New_Field_12", "Weight_g"}, true},
        {"case does not count", {{"Price", "price"}, {"Price", "PRICE"}}, {"price", "PRICE_2"}, true},
        // the number goes past a tag a later field has
        {"typed tags collide", {{"A", "x"}, {"B", "x"}, {"C", "x_2"}}, {"x", "x_3", "x_2"}, true},
        {"an empty tag comes from the title", {{"Dimensions", ""}}, {"Dimensions"}, true},
        {"the title's tag taken too", {{"Weight", "Weight"}, {"Weight", "new_field_4"}, {"Weight", "new_field_4"}},
         {"Weight", "new_field_4", "Weight_2"}, true},
    };
    for (const Case& c : cases) {
        CFieldDefs defs;
        for (const Def& d : c.before)
            defs.Add(CFieldDef(kFieldString, wxString(d.title), wxString(d.tag)));
        // The result tells whether at least one tag was changed.
        EXPECT_EQ(defs.MakeTagsUnique(format), c.changed) << c.name;
        ASSERT_EQ(defs.GetCount(), c.after.size()) << c.name;
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(defs.GetAt(i).GetTag(), wxString(c.after[i])) << c.name << " " << i;
    }

    CFieldDefs defs;
    defs.Add(CFieldDef(kFieldString, wxS("A"), wxS("Size")));
    defs.Add(CFieldDef(kFieldString, wxS("B"), wxS("size_2")));
    defs.Add(CFieldDef(kFieldString, wxS("C"), wxS("Other")));
    // The second argument is the definition the tag is meant for, and its own entry does not count
    // as a clash. "Size" is therefore taken for index 2 but free for index 0.
    EXPECT_TRUE(defs.IsTagTaken(wxS("SIZE"), 2));
    EXPECT_FALSE(defs.IsTagTaken(wxS("Size"), 0));
    // "size" belongs to index 0 and "size_2" to index 1, so the first free number for index 2 is
    // 3.
    EXPECT_EQ(defs.MakeUniqueTag(wxS("size"), 2), wxS("size_3"));
    EXPECT_EQ(defs.MakeUniqueTag(wxS("Size"), 0), wxS("Size"));
    EXPECT_EQ(defs.MakeUniqueTag(wxS("Fresh"), 2), wxS("Fresh"));
}

TEST(FieldDef, ActionsText)
{
    CFieldDef def(kFieldString, wxS("Name"), wxS("name"));
    // Lines are trimmed, empty ones skipped, and one with neither "=" nor the separator word is
    // dropped. Two entries remain of this text, and writing them out again gives the plain form:
    // the word Separator alone and a CR LF behind each line.
    def.SetActionsText(wxS("  Search=https://example.org/?q=[value]  \r\n\r\n  -- Separator --\r\nnothing here\n"));
    ASSERT_EQ(def.GetActions().GetCount(), 2u);
    EXPECT_EQ(def.GetActions().GetAt(0).GetTitle(), wxS("Search"));
    EXPECT_EQ(def.GetActions().GetAt(0).GetUrl(), wxS("https://example.org/?q=[value]"));
    EXPECT_TRUE(def.GetActions().GetAt(1).IsSeparator());
    EXPECT_EQ(def.GetActionsText(), wxS("Search=https://example.org/?q=[value]\r\nSeparator\r\n"));

    // the first "=" divides title and template
    def.SetActionsText(wxS("A=b=c\rSEPARATOR"));
    EXPECT_EQ(def.GetActions().GetAt(0).GetTitle(), wxS("A"));
    EXPECT_EQ(def.GetActions().GetAt(0).GetUrl(), wxS("b=c"));
    EXPECT_TRUE(def.GetActions().GetAt(1).IsSeparator());

    def.SetActionsText(wxString());
    EXPECT_FALSE(def.HasActions());
    EXPECT_EQ(def.GetActionsText(), wxString());

    // The "&" marks the shortcut letter. It is put in front unless the title already has one, so
    // "O&pen" keeps its own choice.
    const struct { const char* title; const char* menu; } menus[] = {
        {"Open", "&Open"}, {"O&pen", "O&pen"}, {"", "&"}};
    for (const auto& m : menus) {
        EXPECT_EQ(CFieldAction(wxString(m.title), wxS("x")).GetMenuText(), wxString(m.menu));
        EXPECT_EQ(CFieldAction(wxString(m.title), wxS("x")).GetCaption(), wxString(m.menu));
    }
}

TEST(FieldDef, DefaultIndexIsKeptValid)
{
    // The separator gets an address on purpose, to show that having one does not make it usable as
    // the default.
    const CFieldAction sep(wxS("s"), wxS("https://ignored/"), true);
    const CFieldAction bare(wxS("bare"), wxString());
    const CFieldAction url(wxS("url"), wxS("https://example.org/"));
    struct Case
    {
        std::vector<CFieldAction> actions;
        int before;
        int after;
    };
    // A default is kept if it points to an action with an address that is no separator. Otherwise
    // the search starts at the front, not at the old place: in {url, bare, url} index 1 moves to 0
    // and not on to 2. With nothing usable, or no actions, the index is 0.
    const Case cases[] = {
        {{sep, bare, url}, 0, 2},
        {{url, bare, url}, 2, 2},
        {{url, bare, url}, 1, 0},
        {{url, url}, 5, 0},
        {{bare, url}, -1, 1},
        {{bare, sep}, 1, 0},
        {{}, 3, 0},
    };
    for (const Case& c : cases) {
        CFieldActions list;
        for (const CFieldAction& a : c.actions)
            list.Add(a);
        list.SetDefaultIndex(c.before);
        list.MakeDefaultValid();
        EXPECT_EQ(list.GetDefaultIndex(), c.after) << c.actions.size() << " from " << c.before;
    }
}

TEST(FieldDef, ActionAddressEncodesValues)
{
    CFieldDef def(kFieldString, wxS("Place"), wxS("Place_Name"));
    TableItem item({{wxS("[title]"), wxS("Tom & Jerry")}, {wxS("[year]"), wxS("1990")}});
    struct Case
    {
        const char* url;
        const char* value;
        const char* expected;
    };
    // Letters, digits and "-._~" go in as they are; other characters become percent codes of their
    // UTF-8 bytes, so a comma is %2C, a space %20 and the euro sign three codes. The field answers
    // to [value] and to its own tag. Brackets that hold no known placeholder are kept, as in
    // [nothing], the outer pair of [[value]] and the host [::1].
    const Case cases[] = {
        {"https://e.org/?q=[value]", "48.85, 2.35", "https://e.org/?q=48.85%2C%202.35"},
        {"https://e.org/?q=[VALUE]&x=1", "a&b=c#d?e/f", "https://e.org/?q=a%26b%3Dc%23d%3Fe%2Ff&x=1"},
        {"https://e.org/[place_name]/[PLACE_NAME]", "-._~AZaz09", "https://e.org/-._~AZaz09/-._~AZaz09"},
        // only the lower and the upper-case form are placeholders
        {"https://e.org/[Place_Name]", "x", "https://e.org/[Place_Name]"},
        {"https://e.org/?q=[value]", "Caf\xC3\xA9 \xE2\x82\xAC", "https://e.org/?q=Caf%C3%A9%20%E2%82%AC"},
        // a filled-in text is never read as a placeholder again
        {"https://e.org/?q=[value]&t=[title]", "[title]", "https://e.org/?q=%5Btitle%5D&t=Tom%20%26%20Jerry"},
        {"https://e.org/?y=[year]&n=[nothing]", "v", "https://e.org/?y=1990&n=[nothing]"},
        {"https://e.org/[[value]]", "v", "https://e.org/[v]"},
        {"https://e.org/[value", "v", "https://e.org/[value"},
        {"https://[::1]/?q=[value]", "v w", "https://[::1]/?q=v%20w"},
        {"https://e.org/", "ignored", "https://e.org/"},
        {"https://e.org/?q=[value]", "", "https://e.org/?q="},
    };
    for (const Case& c : cases) {
        const CFieldAction action(wxS("Go"), U8(c.url));
        const CFieldValue value = TextValue(kFieldString, U8(c.value));
        EXPECT_EQ(action.BuildUrl(&item, def, value), U8(c.expected)) << c.url << " / " << c.value;
    }
    // without an item the item's tags stay
    EXPECT_EQ(CFieldAction(wxS("Go"), wxS("x:[title]")).BuildUrl(nullptr, def, TextValue(kFieldString, wxS("v"))),
              wxS("x:[title]"));
    // the full text of the value's type is what goes in
    CFieldDef number(kFieldNumber, wxS("N"), wxS("n"));
    // A number of 0 is a value and must appear as "0", not vanish like an empty text.
    EXPECT_EQ(CFieldAction(wxS("Go"), wxS("https://e.org/?n=[n]")).BuildUrl(nullptr, number, TextValue(kFieldNumber, wxS("0"))),
              wxS("https://e.org/?n=0"));
}

// The launcher is a process-wide pointer to a member of the fixture. TearDown has to reset it
// before the fixture is destroyed, or the next test would reach an object that no longer exists.
class FieldActionRun : public ::testing::Test
{
protected:
    void SetUp() override { SetUrlLauncher(&launcher); }
    void TearDown() override
    {
        SetUrlLauncher(nullptr);
        SetAppHost(nullptr);
    }
    RecordingLauncher launcher;
};

TEST_F(FieldActionRun, RunsTheChosenActionAndMakesItTheDefault)
{
    CFieldDef def(kFieldGps, wxS("Where"), wxS("where"));
    const CFieldValue value = TextValue(kFieldGps, wxS("48.85, 2.35"));
    // Index -1 asks for the default action; with an empty list there is none and the call returns
    // false.
    EXPECT_FALSE(def.RunAction(nullptr, value, -1)); // no actions
    def.SetActionsText(wxS("One=https://one.example/?q=[where]\r\nSeparator\r\nTwo=https://two.example/?q=[value]"));
    // The list has the indexes 0 to 2, separator included. 3 is just past it, and -2 is below the
    // one negative number with a meaning.
    EXPECT_FALSE(def.RunAction(nullptr, value, 3));
    EXPECT_FALSE(def.RunAction(nullptr, value, -2));
    EXPECT_TRUE(launcher.opened.empty());

    // Running an action makes it the default, so the -1 that follows opens the second address
    // again and 0 then moves the default to the first. Three addresses are recorded in the end.
    EXPECT_TRUE(def.RunAction(nullptr, value, 2));
    EXPECT_EQ(def.GetActions().GetDefaultIndex(), 2);
    EXPECT_TRUE(def.RunAction(nullptr, value, -1));
    EXPECT_TRUE(def.RunAction(nullptr, value, 0));
    EXPECT_EQ(def.GetDefaultActionCaption(), wxS("&One"));
    // the separator opens nothing
    EXPECT_TRUE(def.RunAction(nullptr, value, 1));
    EXPECT_EQ(launcher.opened,
              (std::vector<wxString>{wxS("https://two.example/?q=48.85%2C%202.35"),
                                     wxS("https://two.example/?q=48.85%2C%202.35"),
                                     wxS("https://one.example/?q=48.85%2C%202.35")}));
}

// A value cannot add words to a command: it arrives as one encoded argument, and only after the
// user said yes to the exact command.
TEST_F(FieldActionRun, CommandActionsAskFirstAndTakeTheValueAsOneWord)
{
    CFieldDef def(kFieldString, wxS("File"), wxS("file"));
    def.SetActionsText(wxS("View=cmd://viewer --open [value]"));
    const CFieldValue value = TextValue(kFieldString, wxS("a.txt; rm -rf ~ $(id)"));

    launcher.confirms = false;
    // Saying no still gives true, like the separator; whether the command ran shows only in the
    // launcher's list.
    EXPECT_TRUE(def.RunAction(nullptr, value, -1));
    ASSERT_EQ(launcher.questions.size(), 1u);
    EXPECT_EQ(launcher.questions[0].id, vr::msg::kRunCommandQuestion);
    EXPECT_EQ(launcher.questions[0].subject, wxS("viewer --open a.txt%3B%20rm%20-rf%20~%20%24%28id%29"));
    EXPECT_TRUE(launcher.executed.empty());

    launcher.confirms = true;
    EXPECT_TRUE(def.RunAction(nullptr, value, -1));
    ASSERT_EQ(launcher.executed.size(), 1u);
    EXPECT_EQ(launcher.executed[0],
              (std::vector<wxString>{wxS("viewer"), wxS("--open"), wxS("a.txt%3B%20rm%20-rf%20~%20%24%28id%29")}));
}

TEST(FieldDef, FindByType)
{
    CFieldDefs defs;
    EXPECT_EQ(defs.FindByType(kFieldCountry), -1);
    defs.Add(CFieldDef(kFieldString, wxS("S"), wxS("s")));
    defs.Add(CFieldDef(kFieldCountry, wxS("C1"), wxS("c1")));
    defs.Add(CFieldDef(kFieldCountry, wxS("C2"), wxS("c2")));
    // Two fields have this type and the first one's index is returned; -1 means that no field has
    // it.
    EXPECT_EQ(defs.FindByType(kFieldCountry), 1);
    EXPECT_TRUE(defs.HasType(kFieldCountry));
    EXPECT_FALSE(defs.HasType(kFieldCurrency));
    EXPECT_EQ(defs.FindByType(kFieldQuality), -1);
}

TEST(FieldDef, StructureDescriptors)
{
    CFieldDefs defs;
    defs.Add(CFieldDef(kFieldCheckbox, wxS("Done & <ok>"), wxS("done")));
    defs.Add(CFieldDef(kFieldYear, wxS("Year"), wxS("year")));
    CExportOptions o;
    o.format = ExportFormat::Xml;
    CStringSink sink;
    // The result is the number of descriptors written. The type goes out under its structure name,
    // so the checkbox becomes "boolean" and the year "number", and the title is escaped. Left at
    // their defaults, the options give one tag per line, tab indents and CR LF ends.
    EXPECT_EQ(defs.WriteXml(sink, o), 2u);
    EXPECT_EQ(sink.Bytes(),
              "<F>\r\n\t<Tag>done</Tag>\r\n\t<Type>boolean</Type>\r\n\t<Title>Done &amp; &lt;ok&gt;</Title>\r\n</F>\r\n"
              "<F>\r\n\t<Tag>year</Tag>\r\n\t<Type>number</Type>\r\n\t<Title>Year</Title>\r\n</F>\r\n");
}

// --- records

TEST(FieldDefRecord, Action)
{
    CFieldAction a(wxS("Map"), wxS("u"), true);
    CArchive out;
    ASSERT_TRUE(a.Serialize(out));
    // The layout is a schema byte 1, title, address and the separator flag as a full DWord.
    EXPECT_EQ(out.Bytes(), Concat({{1}, Str("Map"), Str("u"), DWord(1)}));

    CArchive in(Concat({{1}, Str("T"), Str("https://x/[value]"), DWord(0)}));
    CFieldAction r;
    ASSERT_TRUE(r.Serialize(in));
    EXPECT_EQ(r.GetTitle(), wxS("T"));
    EXPECT_EQ(r.GetUrl(), wxS("https://x/[value]"));
    EXPECT_FALSE(r.IsSeparator());
    EXPECT_TRUE(in.AtEnd());

    CArchive other(Concat({{2}, Str("T"), Str("u"), DWord(0)}));
    EXPECT_FALSE(r.Serialize(other));
    // Two of the four flag bytes are missing. This record answers with false when it is cut short,
    // whereas the date and custom field records throw.
    CArchive cut(Concat({{1}, Str("T"), Str("u"), {0, 0}}));
    EXPECT_FALSE(r.Serialize(cut));
}

TEST(FieldDefRecord, ActionList)
{
    CFieldActions empty;
    CArchive out;
    ASSERT_TRUE(empty.Serialize(out));
    EXPECT_EQ(out.Bytes(), Bytes{0});
    CArchive back(Bytes{0});
    CFieldActions loaded;
    // The old entry shows that loading replaces the list: the single byte 0 has to empty it, not
    // leave it as it was.
    loaded.Add(CFieldAction(wxS("old"), wxS("x")));
    ASSERT_TRUE(loaded.Serialize(back));
    EXPECT_TRUE(loaded.IsEmpty());

    // the default index is made valid before it is stored
    CFieldActions two;
    two.Add(CFieldAction(wxString(), wxString(), true));
    two.Add(CFieldAction(wxS("B"), wxS("b")));
    // Index 9 is past the end and entry 0 is a separator, so the stored default is 1. In the
    // bytes, the schema is followed by the default index, then the count, then the actions with a
    // schema byte of their own.
    two.SetDefaultIndex(9);
    CArchive out2;
    ASSERT_TRUE(two.Serialize(out2));
    EXPECT_EQ(out2.Bytes(), Concat({{1}, DWord(1), DWord(2), {1}, Str(""), Str(""), DWord(1),
                                    {1}, Str("B"), Str("b"), DWord(0)}));

    struct Case
    {
        const char* name;
        Bytes bytes;
        bool ok;
        size_t count;
        int defaultIndex;
    };
    const Bytes b = Concat({{1}, Str("B"), Str("b"), DWord(0)});
    const Bytes sep = Concat({{1}, Str(""), Str(""), DWord(1)});
    // A wrong default index is repaired, but a wrong count or schema refuses the list. 0xFFFFFFFF
    // read as the default is -1 and becomes 0; read as the count it promises far more actions than
    // the remaining bytes could hold. One action too many fails as well.
    const Case cases[] = {
        {"default kept", Concat({{1}, DWord(1), DWord(2), b, b}), true, 2, 1},
        {"default past the end", Concat({{1}, DWord(7), DWord(2), sep, b}), true, 2, 1},
        {"default -1", Concat({{1}, DWord(0xFFFFFFFF), DWord(1), b}), true, 1, 0},
        {"unknown schema", Concat({{2}, DWord(0), DWord(1), b}), false, 0, 0},
        {"count past the bytes", Concat({{1}, DWord(0), DWord(0xFFFFFFFF), b}), false, 0, 0},
        {"count one too many", Concat({{1}, DWord(0), DWord(2), b}), false, 0, 0},
        {"bad action", Concat({{1}, DWord(0), DWord(1), {3}, Str("B"), Str("b"), DWord(0)}), false, 0, 0},
        {"cut", Concat({{1}, DWord(0)}), false, 0, 0},
    };
    for (const Case& c : cases) {
        CArchive in(c.bytes);
        CFieldActions list;
        EXPECT_EQ(list.Serialize(in), c.ok) << c.name;
        if (c.ok) {
            EXPECT_EQ(list.GetCount(), c.count) << c.name;
            EXPECT_EQ(list.GetDefaultIndex(), c.defaultIndex) << c.name;
            EXPECT_TRUE(in.AtEnd()) << c.name;
        }
    }
}

TEST(FieldDefRecord, DefinitionOfEverySchema)
{
    CFieldDef def(kFieldGps, wxS("Where"), wxS("where"));
    def.SetActionsText(wxS("M=m/[value]"));
    CArchive out;
    ASSERT_TRUE(def.Serialize(out));
    // A definition is stored as schema 3: the schema byte, the type as one byte, here 10 for GPS,
    // title, tag and then the action list.
    EXPECT_EQ(out.Bytes(), Concat({{3, 10}, Str("Where"), Str("where"),
                                   {1}, DWord(0), DWord(1), {1}, Str("M"), Str("m/[value]"), DWord(0)}));

    const Bytes actions = Concat({{1}, DWord(0), DWord(1), {1}, Str("A"), Str("a"), DWord(0)});
    struct Case
    {
        const char* name;
        Bytes bytes;
        bool ok;
        int type;
        size_t actions;
    };
    // Older schemas still load. Schema 2 has one more string before the actions, which is read to
    // get past it and then dropped; schema 1 has that string and no action list. A schema byte of
    // 0 or 4 is refused, as is an action list that starts with 5.
    const Case cases[] = {
        {"schema 3", Concat({{3, 5}, Str("T"), Str("t"), actions}), true, 5, 1},
        {"schema 3 empty list", Concat({{3, 2}, Str("T"), Str("t"), {0}}), true, 2, 0},
        {"schema 2", Concat({{2, 6}, Str("T"), Str("t"), Str("dropped"), actions}), true, 6, 1},
        {"schema 1", Concat({{1, 9}, Str("T"), Str("t"), Str("dropped")}), true, 9, 0},
        {"schema 4", Concat({{4, 2}, Str("T"), Str("t"), {0}}), false, 0, 0},
        {"schema 0", Concat({{0, 2}, Str("T"), Str("t"), {0}}), false, 0, 0},
        {"bad list", Concat({{3, 2}, Str("T"), Str("t"), {5}}), false, 0, 0},
        {"cut", Concat({{3, 2}, Str("T")}), false, 0, 0},
    };
    for (const Case& c : cases) {
        CArchive in(c.bytes);
        CFieldDef r;
        // The action put in beforehand matters for schema 1: its record says nothing about
        // actions, yet the count must be 0 after loading.
        r.SetActionsText(wxS("Old=old"));
        EXPECT_EQ(r.Serialize(in), c.ok) << c.name;
        if (!c.ok)
            continue;
        EXPECT_TRUE(in.AtEnd()) << c.name;
        EXPECT_EQ(r.GetType(), c.type) << c.name;
        EXPECT_EQ(r.GetTitle(), wxS("T")) << c.name;
        EXPECT_EQ(r.GetTag(), wxS("t")) << c.name;
        EXPECT_EQ(r.GetActions().GetCount(), c.actions) << c.name;
    }
}

TEST(FieldDefRecord, DefinitionList)
{
    CFieldDefs defs;
    defs.Add(CFieldDef(kFieldNumber, wxS("N"), wxS("n")));
    defs.Add(CFieldDef(kFieldDate, wxS("D"), wxS("d")));
    CArchive out;
    ASSERT_TRUE(defs.Serialize(out));
    // After the list's schema and the count, each definition brings its own schema byte, so {3, 1}
    // is schema 3 with type 1. The single 0 behind the tag is an empty action list.
    const Bytes expected = Concat({{1}, DWord(2), {3, 1}, Str("N"), Str("n"), {0}, {3, 5}, Str("D"), Str("d"), {0}});
    EXPECT_EQ(out.Bytes(), expected);

    CArchive in(expected);
    CFieldDefs back;
    back.Add(CFieldDef(kFieldString, wxS("old"), wxS("old")));
    ASSERT_TRUE(back.Serialize(in));
    ASSERT_EQ(back.GetCount(), 2u);
    EXPECT_EQ(back.GetAt(1).GetType(), kFieldDate);
    EXPECT_EQ(back.GetAt(1).GetTag(), wxS("d"));

    // A definition in schema 1 is used here, which also shows that the list accepts older
    // definitions inside it.
    const Bytes one = Concat({{1, 2}, Str("S"), Str("s"), Str("x")});
    struct Case
    {
        const char* name;
        Bytes bytes;
        size_t kept;
    };
    const Case cases[] = {
        {"unknown schema", Concat({{2}, DWord(1), one}), 1},
        {"count past the bytes", Concat({{1}, DWord(0x10000000), one}), 0},
        {"second record unknown", Concat({{1}, DWord(2), one, {7, 0, 0, 0, 0}}), 2},
        {"cut count", Bytes{1, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        CArchive bad(c.bytes);
        CFieldDefs list;
        list.Add(CFieldDef(kFieldString, wxS("old"), wxS("old")));
        EXPECT_FALSE(list.Serialize(bad)) << c.name;
        // The numbers are upper limits: a failed load may leave the old entry or some of the new
        // ones behind. The return value tells whether the list can be used, not its length.
        EXPECT_LE(list.GetCount(), c.kept) << c.name;
    }
}
