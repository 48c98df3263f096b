/*
 * Checks a typed field value: how text is parsed into it, how it is shown, exported, written to
 * SQL and HTML, compared, converted, and stored in an archive. Most tests walk a table of inputs
 * and expected results, building values with two small helpers, one going through the text parser
 * and one setting a date directly. Tests that show dates or read settings use a fixture that
 * points the shared settings store at a temporary file. The record tests build the archive bytes
 * by hand, so they fix the stored layout independently of the writer.
 */
#include "base/Archive.h"
#include "base/ExportOptions.h"
#include "base/SettingsStore.h"
#include "base/TextSink.h"
#include "model/FieldValue.h"
#include "model/HtmlTemplate.h"
#include "tests/common/ArchiveBytes.h"
#include "tests/common/TestUtil.h"
#include "tests/model/CollectionTestBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <utility>

using namespace vr;
using namespace vrtest;

namespace {

// The type is set before the text because SetText reads the text according to the type: "12"
// becomes a number for kFieldNumber but stays text for kFieldString.
CFieldValue Value(int type, const wxString& text)
{
    CFieldValue v(type);
    v.SetText(text);
    return v;
}

// Months count from 0, so DateValue(1999, 4, 7) is 7 May 1999. The date is written through the
// reference from GetDate() and skips the text parser, which lets tests hold dates such as 0/0/0 or
// 30 February.
CFieldValue DateValue(int year, int month, int day)
{
    CFieldValue v(kFieldDate);
    v.GetDate() = CItemDate(year, month, day);
    return v;
}

// Dates show as "%Y-%m-%d" in these tests.
class FieldValueTest : public ::testing::Test
{
protected:
    // The store is pointed at the temporary file before the two writes, so the date settings are
    // made against that file.
    void SetUp() override
    {
        CSettingsStore::Get().Configure(true, m_dir.File(wxS("settings.ini")));
        WriteSettingBool(wxS("Settings"), wxS("UseDateFormat"), true);
        WriteSettingString(wxS("Settings"), wxS("DateFormat"), wxS("%Y-%m-%d"));
    }
    // The settings store is shared by the whole process, so it is configured anew here. TearDown
    // runs before the fixture's members are destroyed, so the store lets go of the file while
    // m_dir still exists.
    void TearDown() override { CSettingsStore::Get().ConfigureFromContext(); }

    // GoogleTest builds a new fixture object for each test, so tests do not share a directory or
    // its settings.
    TempDir m_dir;
};

} // namespace

// One value has five text forms that differ on purpose. A zero number is "0" as text, export and
// SQL but blank on display and in HTML, and a date exports as day.month.year whatever the
// configured format is.
TEST_F(FieldValueTest, TextsByType)
{
    struct Case
    {
        int type;
        const char* input;
        const char* text;
        const char* display;
        const char* exported;
        const char* sql;
        const char* html;
    };
    // Some rows mark limits: a checkbox takes "YES" in any case but treats "1" as No, a number
    // skips leading blanks and stops at the first character that does not fit ("  -42abc" gives
    // -42), and the unknown type 13 gives empty texts just as kFieldNone does.
    const Case cases[] = {
        {kFieldNumber, "0", "0", "", "0", "0", ""},
        {kFieldNumber, "  -42abc", "-42", "-42", "-42", "-42", "-42"},
        {kFieldYear, "1999", "1999", "1999", "1999", "1999", "1999"},
        {kFieldCheckbox, "YES", "Yes", "Yes", "Yes", "1", "Yes"},
        {kFieldCheckbox, "1", "No", "No", "No", "0", "No"},
        {kFieldDate, "2001-01-15", "2001-01-15", "2001-01-15", "15.01.2001", "\"2001-01-15\"", "2001-01-15"},
        {kFieldDate, "no date", "", "", "", "\"\"", ""},
        {kFieldFloats, "3.50", "3.50", "3.50", "3.50", "3.500000", "3.50"},
        {kFieldFloats, "x", "0", "0", "0", "0.000000", "0"},
        {kFieldComments, "one\r\ntwo <b>", "one\r\ntwo <b>", "one two <b>", "one\r\ntwo <b>", "one\r\ntwo <b>",
         "one<br>two &lt;b&gt;"},
        {kFieldGps, "48.85, 2.35", "48.85, 2.35", "48.85, 2.35", "48.85, 2.35", "48.85, 2.35",
         "<a target=\"blank\" title=\"show with google maps\" href=\"https://maps.google.com/maps?q=48.85%2C%202.35\">48.85, 2.35</a>"},
        {kFieldGps, "\"><script>", "\"><script>", "\"><script>", "\"><script>", "\"><script>",
         "<a target=\"blank\" title=\"show with google maps\" href=\"https://maps.google.com/maps?q=%22%3E%3Cscript%3E\">&quot;&gt;&lt;script&gt;</a>"},
        {kFieldString, "Tom & <b>", "Tom & <b>", "Tom & <b>", "Tom & <b>", "Tom & <b>", "Tom &amp; &lt;b&gt;"},
        {kFieldCombobox, "c", "c", "c", "c", "c", "c"},
        {kFieldCountry, "France", "France", "France", "France", "France", "France"},
        {kFieldCurrency, "Euro", "Euro", "Euro", "Euro", "Euro", "Euro"},
        {kFieldQuality, "UNC", "UNC", "UNC", "UNC", "UNC", "UNC"},
        {kFieldNone, "text", "", "", "", "", ""},
        {13, "text", "", "", "", "", ""},
    };
    for (const Case& c : cases) {
        // The source strings are UTF-8 and go through U8 to become wxString, both for the input
        // and for the expected texts.
        const CFieldValue v = Value(c.type, U8(c.input));
        EXPECT_EQ(v.GetText(), U8(c.text)) << c.type << " " << c.input;
        EXPECT_EQ(v.GetDisplayText(), U8(c.display)) << c.type << " " << c.input;
        EXPECT_EQ(v.GetExportText(), U8(c.exported)) << c.type << " " << c.input;
        EXPECT_EQ(v.GetSqlText(), U8(c.sql)) << c.type << " " << c.input;
        EXPECT_EQ(v.GetHtml(), U8(c.html)) << c.type << " " << c.input;
    }
    // a stored RTF comment goes into the dump as it is stored
    EXPECT_EQ(Value(kFieldComments, wxS("{\\rtf1 bold}")).GetSqlText(), wxS("{\\rtf1 bold}"));
    // The same RTF comment loses its markup in GetText(), so readers of the plain text see "bold"
    // while the SQL dump above keeps the stored form.
    EXPECT_EQ(Value(kFieldComments, wxS("{\\rtf1 bold}")).GetText(), wxS("bold"));
}

// Parsing never fails outright: text without a leading number gives 0, and values beyond 32 bits
// stop at the nearest limit instead of wrapping, so "2147483648" gives 2147483647.
TEST(FieldValue, NumberTexts)
{
    struct Case
    {
        const char* text;
        int32_t number;
    };
    // The sign must touch the digits, so "- 5" gives 0, and "0x10" gives 0 because reading stops
    // at the x. The smallest int is written as -2147483647 - 1 because 2147483648 alone does not
    // fit an int.
    const Case cases[] = {
        {"", 0},           {"abc", 0},       {"12", 12},
        {" \t\n+7", 7},    {"-0", 0},        {"12.9", 12},
        {"1 2", 1},        {"0x10", 0},      {"- 5", 0},
        {"2147483647", 2147483647},          {"2147483648", 2147483647},
        {"-2147483648", -2147483647 - 1},    {"-99999999999999999999", -2147483647 - 1},
        {"\xD9\xA3", 0}, // a digit of another script
    };
    for (const Case& c : cases) {
        // The static parser and the path through SetText() must agree, so each text is run through
        // both.
        EXPECT_EQ(CFieldValue::ParseNumber(U8(c.text)), c.number) << c.text;
        EXPECT_EQ(Value(kFieldNumber, U8(c.text)).GetNumber(), c.number) << c.text;
    }
}

// Whole values show without decimals and others with two, rounded: 12.346 shows as "12.35" while
// SQL keeps "12.346000". These expected texts need no date settings, so the plain TEST is enough.
TEST(FieldValue, FloatTexts)
{
    struct Case
    {
        const char* text;
        double value;
        const char* full;
        const char* sql;
    };
    // Only decimal notation counts. "inf", "nan" and "0x1A" give 0, "1,5" stops at the comma and
    // gives 1, and "1e999", too large for a double, gives 0 and not infinity.
    const Case cases[] = {
        {"3.50", 3.5, "3.50", "3.500000"},
        {"", 0.0, "0", "0.000000"},
        {"abc", 0.0, "0", "0.000000"},
        {" -2.5e3x", -2500.0, "-2500", "-2500.000000"},
        {"+.5", 0.5, "0.50", "0.500000"},
        {"5.", 5.0, "5", "5.000000"},
        {".e1", 0.0, "0", "0.000000"},
        {"1,5", 1.0, "1", "1.000000"},
        {"12.346", 12.346, "12.35", "12.346000"},
        {"-0.1", -0.1, "-0.10", "-0.100000"},
        {"inf", 0.0, "0", "0.000000"},
        {"nan", 0.0, "0", "0.000000"},
        {"0x1A", 0.0, "0", "0.000000"},
        {"1e999", 0.0, "0", "0.000000"},
        {"1e20", 1e20, "100000000000000000000", "100000000000000000000.000000"},
    };
    for (const Case& c : cases) {
        // Exact equality is intended: the parser has to give the same double the compiler makes
        // from the literal, also for values such as -0.1 that have no exact binary form.
        EXPECT_EQ(CFieldValue::ParseDouble(U8(c.text)), c.value) << c.text;
        const CFieldValue v = Value(kFieldFloats, U8(c.text));
        EXPECT_EQ(v.GetText(), U8(c.full)) << c.text;
        EXPECT_EQ(v.GetSqlText(), U8(c.sql)) << c.text;
    }
}

// The texts keep their point whatever the C library's locale says.
TEST(FieldValue, FloatTextsIgnoreTheLocale)
{
    // The name is copied into a string because the pointer setlocale returns may no longer be
    // valid after the next call to it.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // A failed setlocale returns null and leaves the locale as it was, so skipping here needs no
    // restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale installed";
    const CFieldValue v = Value(kFieldFloats, wxS("3.25"));
    // Results are collected first and checked only after the locale is restored, so the German
    // locale does not reach the checks or later tests.
    const double parsed = v.GetDouble();
    const wxString full = v.GetText();
    const wxString sql = v.GetSqlText();
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(parsed, 3.25);
    EXPECT_EQ(full, wxS("3.25"));
    EXPECT_EQ(sql, wxS("3.250000"));
}

// Emptiness depends on the type. Zero is empty for numbers, years and floats, but an unticked
// checkbox is not empty, since No is an answer. A comment of nothing but blanks and line breaks is
// empty, and so are types without content, even when given a text.
TEST_F(FieldValueTest, Emptiness)
{
    struct Case
    {
        CFieldValue value;
        bool empty;
    };
    const Case cases[] = {
        {Value(kFieldNumber, wxS("0")), true},      {Value(kFieldNumber, wxS("3")), false},
        {Value(kFieldYear, wxS("")), true},         {Value(kFieldCheckbox, wxS("No")), false},
        {DateValue(0, 0, 0), true},                 {DateValue(2000, 0, 1), false},
        {Value(kFieldFloats, wxS("0.0")), true},    {Value(kFieldFloats, wxS("0.001")), false},
        {Value(kFieldComments, wxS(" \r\n")), true}, {Value(kFieldComments, wxS("x")), false},
        {Value(kFieldString, wxS("")), true},       {Value(kFieldGps, wxS("1,2")), false},
        {Value(kFieldNone, wxS("x")), true},        {Value(42, wxS("x")), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.value.IsEmpty(), c.empty) << c.value.GetType() << " " << c.value.GetText();
}

// Values compare by their typed content, not their text. Comments compare by plain text, so "abc"
// equals an RTF comment holding "ABC" when case is ignored, and two kFieldNone values are equal
// whatever text they were given.
TEST_F(FieldValueTest, Compare)
{
    struct Case
    {
        CFieldValue a;
        CFieldValue b;
        bool caseSensitive;
        int result;
    };
    // The float rows differ by only 0.1, so a result made by cutting the difference to an int
    // would wrongly be 0. In the date rows the later year has the smaller month and the larger
    // day, which shows that the year decides before the month.
    const Case cases[] = {
        {Value(kFieldNumber, wxS("5")), Value(kFieldNumber, wxS("3")), false, 1},
        {Value(kFieldNumber, wxS("-5")), Value(kFieldNumber, wxS("3")), false, -1},
        {Value(kFieldYear, wxS("1900")), Value(kFieldYear, wxS("1900")), false, 0},
        {Value(kFieldCheckbox, wxS("yes")), Value(kFieldCheckbox, wxS("no")), false, 1},
        {Value(kFieldFloats, wxS("3.50")), Value(kFieldFloats, wxS("3.4")), false, 1},
        {Value(kFieldFloats, wxS("3.4")), Value(kFieldFloats, wxS("3.50")), false, -1},
        {DateValue(2001, 0, 15), DateValue(2000, 11, 1), false, 1},
        {DateValue(2000, 11, 1), DateValue(2001, 0, 15), false, -1},
        {DateValue(2000, 11, 1), DateValue(2000, 11, 1), false, 0},
        {Value(kFieldString, wxS("abc")), Value(kFieldString, wxS("ABC")), false, 0},
        {Value(kFieldComments, wxS("abc")), Value(kFieldComments, wxS("{\\rtf1 ABC}")), false, 0},
        {Value(kFieldNone, wxS("a")), Value(kFieldNone, wxS("b")), false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.a.Compare(c.b, c.caseSensitive), c.result) << c.a.GetType() << " " << c.a.GetText();
    // For differing strings the checks rely on a nonzero result or on its sign, not on an exact 1
    // or -1.
    EXPECT_NE(Value(kFieldString, wxS("abc")).Compare(Value(kFieldString, wxS("ABC")), true), 0);
    EXPECT_LT(Value(kFieldCountry, wxS("Austria")).Compare(Value(kFieldCountry, wxS("belgium")), false), 0);

    // a Date column sorts by year, then month, then day
    std::vector<CFieldValue> dates = {DateValue(2001, 0, 15), DateValue(2000, 11, 1), DateValue(2000, 1, 30),
                                      DateValue(2000, 11, 2)};
    // std::sort needs a strict ordering, so the test is "less than 0"; with "less or equal" equal
    // dates would break its precondition.
    std::sort(dates.begin(), dates.end(),
              [](const CFieldValue& a, const CFieldValue& b) { return a.Compare(b, false) < 0; });
    std::vector<wxString> order;
    for (const CFieldValue& d : dates)
        order.push_back(d.GetText());
    // 30 February was set directly and is neither corrected nor dropped: it sorts between January
    // and March and is shown as 2000-02-30.
    EXPECT_EQ(order, (std::vector<wxString>{wxS("2000-02-30"), wxS("2000-12-01"), wxS("2000-12-02"), wxS("2001-01-15")}));
}

// ChangeType carries the content over by way of its text, so a round trip works only when the new
// type can parse what the old one displayed.
TEST_F(FieldValueTest, ChangeType)
{
    CFieldValue v = Value(kFieldNumber, wxS("12"));
    v.ChangeType(kFieldString);
    EXPECT_EQ(v.GetString(), wxS("12"));
    v.ChangeType(kFieldNumber);
    EXPECT_EQ(v.GetNumber(), 12);

    // a date keeps its display form as text and is read back from it
    CFieldValue d = DateValue(2001, 0, 15);
    d.ChangeType(kFieldString);
    EXPECT_EQ(d.GetString(), wxS("2001-01-15"));
    d.ChangeType(kFieldDate);
    EXPECT_TRUE(d.GetDate().IsEqual(CItemDate(2001, 0, 15)));
    // a display form the parser does not read gives no date
    WriteSettingString(wxS("Settings"), wxS("DateFormat"), wxS("%B %d, %Y"));
    // The date format written just above takes effect at once for this value. "January 15, 2001"
    // then cannot be read back, so the date is lost on the way and becomes empty.
    CFieldValue named = DateValue(2001, 0, 15);
    named.ChangeType(kFieldString);
    EXPECT_EQ(named.GetString(), wxS("January 15, 2001"));
    named.ChangeType(kFieldDate);
    EXPECT_TRUE(named.GetDate().IsEmpty());

    CFieldValue check = Value(kFieldCheckbox, wxS("yes"));
    check.ChangeType(kFieldString);
    EXPECT_EQ(check.GetString(), wxS("Yes"));
    check.ChangeType(kFieldCheckbox);
    EXPECT_TRUE(check.GetChecked());
    // The conversion goes through the text "Yes" and not through a 1, and "Yes" holds no number,
    // so the float is 0.
    check.ChangeType(kFieldFloats);
    EXPECT_EQ(check.GetDouble(), 0.0);
}

TEST_F(FieldValueTest, TypedAccessorsOnlyTouchTheirType)
{
    CFieldValue s(kFieldString);
    s.SetNumber(5);
    s.SetChecked(true);
    s.SetDouble(2.5);
    EXPECT_EQ(s.GetNumber(), 0);
    EXPECT_FALSE(s.GetChecked());
    EXPECT_EQ(s.GetDouble(), 0.0);
    CFieldValue n(kFieldYear);
    n.SetNumber(1848);
    EXPECT_EQ(n.GetNumber(), 1848);
    CFieldValue f(kFieldFloats);
    f.SetDouble(2.5);
    EXPECT_EQ(f.GetDouble(), 2.5);
    CFieldValue c(kFieldCheckbox);
    c.SetChecked(true);
    EXPECT_TRUE(c.GetChecked());
    // a new value holds today's date
    EXPECT_TRUE(CFieldValue(kFieldDate).GetDate().IsEqual(CItemDate()));
}

// AssignIfChanged reports whether it changed anything. Calling it a second time with the same
// value must return false, which shows that the first call took over all that the comparison looks
// at.
TEST_F(FieldValueTest, AssignIfChangedAndSearch)
{
    const CFieldValue pairs[][2] = {
        {Value(kFieldNumber, wxS("1")), Value(kFieldNumber, wxS("2"))},
        {Value(kFieldCheckbox, wxS("no")), Value(kFieldCheckbox, wxS("yes"))},
        {Value(kFieldFloats, wxS("1.5")), Value(kFieldFloats, wxS("1.25"))},
        {DateValue(2000, 0, 1), DateValue(2000, 0, 2)},
        {Value(kFieldComments, wxS("a")), Value(kFieldComments, wxS("{\\rtf1 b}"))},
        {Value(kFieldGps, wxS("1,2")), Value(kFieldGps, wxS("3,4"))},
    };
    for (const auto& p : pairs) {
        CFieldValue v = p[0];
        EXPECT_TRUE(v.AssignIfChanged(p[1])) << v.GetType();
        EXPECT_EQ(v.Compare(p[1], true), 0) << v.GetType();
        EXPECT_FALSE(v.AssignIfChanged(p[1])) << v.GetType();
    }
    // A value of type kFieldNone takes nothing over, so the result is false although the other
    // side holds a text.
    CFieldValue none(kFieldNone);
    EXPECT_FALSE(none.AssignIfChanged(Value(kFieldString, wxS("x"))));

    CFieldValues list, edited;
    list.Add(Value(kFieldString, wxS("a")));
    list.Add(Value(kFieldNumber, wxS("1")));
    // The list copy is independent: setting the number to 2 in edited leaves list at 1 until
    // AssignIfChanged brings it over.
    edited = list;
    EXPECT_FALSE(list.AssignIfChanged(edited));
    edited.ElementAt(1).SetNumber(2);
    EXPECT_TRUE(list.AssignIfChanged(edited));
    EXPECT_EQ(list.GetAt(1).GetNumber(), 2);
    // a shorter list changes what it has
    CFieldValues shorter;
    shorter.Add(Value(kFieldString, wxS("b")));
    EXPECT_TRUE(list.AssignIfChanged(shorter));
    EXPECT_EQ(list.GetAt(0).GetString(), wxS("b"));

    // the search looks at the display text
    EXPECT_TRUE(list.ContainsText(wxS("B"), false));
    EXPECT_FALSE(list.ContainsText(wxS("B"), true));
    // A zero number displays as blank, so a search for "0" does not find it. In the next check the
    // line break is displayed as one space, so "one two" matches.
    EXPECT_FALSE(Value(kFieldNumber, wxS("0")).ContainsText(wxS("0"), true));
    EXPECT_TRUE(Value(kFieldComments, wxS("one\r\ntwo")).ContainsText(wxS("one two"), true));
}

TEST_F(FieldValueTest, TemplateFill)
{
    CHtmlTemplate html(wxS("<p>[note]</p><p>[NOTE]</p>"), CHtmlTemplate::ModeHtml);
    EXPECT_FALSE(html.SetFieldValue(wxS("[note]"), Value(kFieldString, wxS("a < b\r\n(c)"))));
    EXPECT_EQ(html.Text(), wxS("<p>a &lt; b<br>&#169;</p><p>a &lt; b<br>&#169;</p>"));
    CHtmlTemplate raw(wxS("[d] [n] [x]"), CHtmlTemplate::ModeRaw);
    EXPECT_TRUE(raw.SetFieldValue(wxS("[d]"), DateValue(1999, 4, 7)));
    // A raw template gets the text "0" here and not the blank of the display form; the unfilled
    // [x] stays as it is.
    EXPECT_TRUE(raw.SetFieldValue(wxS("[n]"), Value(kFieldNumber, wxS("0"))));
    EXPECT_EQ(raw.Text(), wxS("1999-05-07 0 [x]"));
}

TEST_F(FieldValueTest, ExportCellAndSqlValue)
{
    // a date's cell is a number's, a text's is a text's
    EXPECT_EQ(DateValue(2001, 0, 15).GetExportText(), wxS("15.01.2001"));
    EXPECT_TRUE(DateValue(2001, 0, 15).IsNumberCell());
    EXPECT_EQ(Value(kFieldString, wxS("a & b")).GetExportText(), wxS("a & b"));
    EXPECT_FALSE(Value(kFieldString, wxS("a & b")).IsNumberCell());

    struct Case
    {
        CFieldValue value;
        const char* literal;
    };
    // The text "nan" parses to 0, so a real NaN can only be put in through SetDouble().
    CFieldValue nan(kFieldFloats);
    nan.SetDouble(std::numeric_limits<double>::quiet_NaN());
    // NULL stands for what has no usable value: an empty or impossible date, a NaN, an empty
    // string. An empty year still writes 0. Quotes and backslashes inside a text are escaped with
    // a backslash, and a huge float switches to exponent form.
    const Case cases[] = {
        {DateValue(2001, 0, 15), "\"2001-01-15\""},
        {DateValue(0, 0, 0), "NULL"},
        {DateValue(2001, 1, 30), "NULL"},
        {Value(kFieldNumber, wxS("12")), "12"},
        {Value(kFieldNumber, wxS("-7")), "-7"},
        {Value(kFieldYear, wxString()), "0"},
        {Value(kFieldCheckbox, wxS("yes")), "1"},
        {Value(kFieldCheckbox, wxS("1")), "0"},
        {Value(kFieldFloats, wxS("3.5")), "3.500000"},
        {Value(kFieldFloats, wxS("-0.25")), "-0.250000"},
        {Value(kFieldFloats, wxS("1e300")), "1e+300"},
        {nan, "NULL"},
        {Value(kFieldString, wxS("say \"hi\"")), "\"say \\\"hi\\\"\""},
        {Value(kFieldString, wxString()), "NULL"},
        {Value(kFieldComments, wxS("{\\rtf1 x}")), "\"{\\\\rtf1 x}\""},
    };
    for (const Case& c : cases) {
        // Both strings start empty for each case, so the expected result is a single quoted column
        // name and a single literal with no separator.
        wxString columns, values;
        c.value.AppendSqlValue(columns, values, wxS("f"));
        EXPECT_EQ(columns, wxS("`f`"));
        EXPECT_EQ(values, U8(c.literal)) << c.value.GetType();
    }
}

// --- records

TEST(FieldValueRecord, StoresSchema4)
{
    CFieldValue v(kFieldFloats);
    v.SetDouble(1.5);
    // A new value holds today's date, and the date is stored for a float as well, so it must be
    // fixed for the bytes to be comparable.
    v.GetDate() = CItemDate(2001, 0, 15);
    v.GetComment().Assign(wxS("c"));
    CArchive out;
    ASSERT_TRUE(v.Serialize(out));
    EXPECT_EQ(out.Bytes(), Concat({{4, 11}, DWord(0), Double(1.5), Str(""), DWord(0),
                                   DateRecord(2001, 0, 15), {1}, Str("c")}));
}

// A text value beyond the code page, with a character outside the BMP, is stored in the UTF-16
// form and read back as it was.
TEST(FieldValueRecord, TextOutsideTheCodePage)
{
    // The text's length byte is 3, not 2, because it counts UTF-16 units: one for U+0416 and a
    // surrogate pair for U+1F600.
    const Bytes record = Concat({{4, kFieldString}, DWord(0), Double(0.0),
                                 {0xFF, 0xFE, 0xFF, 0x03, 0x16, 0x04, 0x3D, 0xD8, 0x00, 0xDE}, DWord(0),
                                 DateRecord(2001, 0, 15), {1}, Str("")});
    CFieldValue v = Value(kFieldString, U8("\u0416\U0001F600"));
    v.GetDate() = CItemDate(2001, 0, 15);
    CArchive out;
    ASSERT_TRUE(v.Serialize(out));
    // Comparing hex strings makes a mismatch readable in the test output.
    EXPECT_EQ(Hex(out.Bytes()), Hex(record));

    CArchive in(record);
    CFieldValue back;
    ASSERT_TRUE(back.Serialize(in));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(back.GetString(), U8("\u0416\U0001F600"));
    EXPECT_EQ(back.Compare(v, true), 0);
}

// Older schemas lack parts of the newest: 3 has no comment, 2 also has no double, and 1 stores the
// date as seconds. What a record does not hold must come out as zero or empty.
TEST(FieldValueRecord, ReadsEverySchema)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        int type;
        int32_t number;
        double value;
        const char* text;
        uint32_t checked;
        CItemDate date;
        const char* comment;
    };
    // The number is stored as an unsigned 32-bit pattern and read as signed, so 0xFFFFFFFF becomes
    // -1.
    const Case cases[] = {
        {"schema 4", Concat({{4, 2}, DWord(7), Double(2.5), Str("txt"), DWord(1), DateRecord(2001, 0, 15), {1}, Str("note")}),
         2, 7, 2.5, "txt", 1, CItemDate(2001, 0, 15), "note"},
        {"schema 3", Concat({{3, 11}, DWord(0xFFFFFFFF), Double(-1.0), Str("t"), DWord(0), DateRecord(1999, 11, 31)}),
         11, -1, -1.0, "t", 0, CItemDate(1999, 11, 31), ""},
        {"schema 2", Concat({{2, 1}, DWord(42), Str("s"), DWord(0), DateRecord(2010, 5, 6)}),
         1, 42, 0.0, "s", 0, CItemDate(2010, 5, 6), ""},
        // 31536000 seconds after 1970 began: 1 January 1971 (the tests run in UTC)
        {"schema 1", Concat({{1, 5}, DWord(3), Str(""), DWord(0), DWord(31536000)}),
         5, 3, 0.0, "", 0, CItemDate(1971, 0, 1), ""},
    };
    for (const Case& c : cases) {
        CArchive in(c.bytes);
        CFieldValue v(kFieldString);
        // The old comment must not survive the read: for schemas 1 to 3, which store none, the
        // expected comment is empty.
        v.GetComment().Assign(wxS("old"));
        ASSERT_TRUE(v.Serialize(in)) << c.name;
        // Reaching the end exactly shows that the reader takes neither too little nor too much,
        // which matters because records follow each other in a list.
        EXPECT_TRUE(in.AtEnd()) << c.name;
        EXPECT_EQ(v.GetType(), c.type) << c.name;
        // SetType changes the type without converting the content, unlike ChangeType. Switching it
        // on a copy exposes the stored number, double and checkbox through their typed getters,
        // while v keeps the type that was read.
        CFieldValue typed = v;
        typed.SetType(kFieldNumber);
        EXPECT_EQ(typed.GetNumber(), c.number) << c.name;
        typed.SetType(kFieldFloats);
        EXPECT_EQ(typed.GetDouble(), c.value) << c.name;
        typed.SetType(kFieldCheckbox);
        EXPECT_EQ(typed.GetChecked(), c.checked != 0) << c.name;
        EXPECT_EQ(v.GetString(), wxString(c.text)) << c.name;
        EXPECT_TRUE(v.GetDate().IsEqual(c.date)) << c.name << " " << v.GetDate().GetYear() << "-"
                                                 << v.GetDate().GetMonth() << "-" << v.GetDate().GetDay();
        EXPECT_EQ(v.GetComment().GetText(), wxString(c.comment)) << c.name;
    }

    // unknown schemas, a date or comment record that cannot be read, records cut short
    const std::pair<const char*, Bytes> failures[] = {
        {"schema 5", Concat({{5, 2}, DWord(0), Double(0), Str(""), DWord(0), DateRecord(1, 0, 1), {1}, Str("")})},
        {"schema 0", Bytes{0, 2}},
        {"bad date", Concat({{3, 2}, DWord(0), Double(0), Str(""), DWord(0), {2}, DWord(1), DWord(0), DWord(1)})},
        {"bad comment", Concat({{4, 2}, DWord(0), Double(0), Str(""), DWord(0), DateRecord(1, 0, 1), {9}, Str("")})},
        {"cut", Concat({{4, 2}, DWord(0), Double(0)})},
        {"text past the end", Concat({{2, 2}, DWord(0), {200}, Bytes(10, 'x')})},
    };
    // Only the false result is checked; nothing is promised about what the value holds after a
    // failed read. In the last row the text claims 200 bytes but just 10 follow.
    for (const auto& [name, bytes] : failures) {
        CArchive in(bytes);
        CFieldValue v(kFieldString);
        EXPECT_FALSE(v.Serialize(in)) << name;
    }
}

// A list is stored as its own schema byte, a 32-bit count and then the complete value records,
// each with its own schema byte.
TEST(FieldValueRecord, List)
{
    CFieldValues list;
    CFieldValue n(kFieldNumber);
    n.SetNumber(5);
    n.GetDate() = CItemDate(2000, 0, 1);
    list.Add(n);
    CArchive out;
    ASSERT_TRUE(list.Serialize(out));
    const Bytes one = Concat({{4, 1}, DWord(5), Double(0), Str(""), DWord(0), DateRecord(2000, 0, 1), {1}, Str("")});
    EXPECT_EQ(out.Bytes(), Concat({{1}, DWord(1), one}));

    CArchive in(Concat({{1}, DWord(2), one, one}));
    CFieldValues back;
    ASSERT_TRUE(back.Serialize(in));
    // This has to be an ASSERT, because the next line reads the second element and must not run on
    // a shorter list.
    ASSERT_EQ(back.GetCount(), 2u);
    EXPECT_EQ(back.GetAt(1).GetNumber(), 5);

    struct Case
    {
        const char* name;
        Bytes bytes;
        // Upper limit for the number of elements left after a failed read, not an exact count.
        size_t kept;
    };
    // A count of 0xFFFFFFFF with one record behind it must leave the list empty, so the count has
    // to be checked against the remaining bytes before elements are made. A count of 3 with two
    // records passes that check and fails later, so up to 3 elements may remain.
    const Case cases[] = {
        {"unknown schema", Concat({{2}, DWord(1), one}), 0},
        {"count past the bytes", Concat({{1}, DWord(0xFFFFFFFF), one}), 0},
        {"count one too many", Concat({{1}, DWord(3), one, one}), 3},
        {"second value unknown", Concat({{1}, DWord(2), one, {9}, Bytes(30, 0)}), 2},
        {"cut count", Bytes{1, 2, 0}, 0},
    };
    for (const Case& c : cases) {
        CArchive bad(c.bytes);
        CFieldValues l;
        EXPECT_FALSE(l.Serialize(bad)) << c.name;
        EXPECT_LE(l.GetCount(), c.kept) << c.name;
    }
}
