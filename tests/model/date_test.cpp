/*
 * Checks the plain year, month and day value and the item date built around it: formatting,
 * weekday, parsing, comparing, storing and exchange with the date picker. Months count from 0 in
 * the values, so {2012, 2, 7} is 7 March, while written texts count from 1. Zero fields mean a
 * missing date, and several tests start from some other date to show that failing input either
 * clears it or leaves it alone. Display texts depend on the process-wide settings store, which
 * ScopedSettings redirects to a temporary file for the length of a test.
 */
#include "base/Archive.h"
#include "base/SettingsStore.h"
#include "model/DateYMD.h"
#include "model/ItemDate.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <climits>
#include <ctime>
#include <limits>

using vr::CArchive;
using vr::CArchiveException;
using vr::CDateYMD;
using vr::CItemDate;
using namespace vrtest;

namespace {

// The month counts from 0, as in the dates it is compared with.
struct Ymd
{
    int year, month, day;
};

// Prints the fields as they are held, without adding 1 to the month, so 7 March 2012 reads
// "2012-2-7".
std::string Describe(const CItemDate& d)
{
    return std::to_string(d.GetYear()) + "-" + std::to_string(d.GetMonth()) + "-" +
           std::to_string(d.GetDay());
}

// The settings store on a file of its own for one test.
class ScopedSettings
{
public:
    ScopedSettings() { vr::CSettingsStore::Get().Configure(true, m_dir.File(wxS("settings.ini"))); }
    // The destructor body runs before m_dir is destroyed, so the store has left the settings file
    // before its directory goes.
    ~ScopedSettings() { vr::CSettingsStore::Get().ConfigureFromContext(); }

private:
    TempDir m_dir;
};

} // namespace

// Tests run with TZ=UTC and LC_ALL=C.UTF-8; the program never switched the C library's locale,
// so names and "%x" are those of the C locale.
TEST(DateYMD, FormatPatterns)
{
    struct Case
    {
        CDateYMD date;
        const char* pattern;
        const char* expected;
    };
    // Day and month are printed as held, but the weekday comes from the rolled date: February 2012
    // has 29 days, so day 31 counts as 2 March. Years are not padded, and a month of 14 takes the
    // name of the last month.
    const Case cases[] = {
        {{2012, 2, 7}, "%d.%m.%Y", "07.03.2012"},
        {{2012, 2, 7}, "%B %d, %Y, %A", "March 07, 2012, Wednesday"},
        {{2012, 2, 7}, "", "03/07/12"},       // the locale's short date
        {{2012, 2, 7}, "%%|%a|%b", "%|Wed|Mar"},
        {{2012, 1, 31}, "%d %B %A", "31 February Friday"}, // weekday of 2 March, no calendar check
        {{2012, 14, 5}, "%B", "December"},     // never a name outside January-December
        {{987, 0, 1}, "%Y-%m-%d", "987-01-01"},
        {{0, 2, 7}, "%d.%m.%Y", ""},           // no year: empty
        {{2012, 2, 0}, "%d.%m.%Y", ""},        // no day: empty
        {{0, 0, 0}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(c.date.Format(wxString::FromUTF8(c.pattern)), wxString::FromUTF8(c.expected));
    }
}

// The result must fit 200 characters with its terminator.
TEST(DateYMD, OverlongResultIsEmpty)
{
    // What counts is the length of the result, not of the pattern. With 199 characters the
    // terminator makes 200 and fits; 196 characters and "%Y" are a pattern of only 198, but the
    // year expands it to 200 and leaves no room for the terminator.
    const CDateYMD date(2012, 2, 7);
    EXPECT_EQ(date.Format(wxString(wxUniChar('x'), 199)).length(), 199u);
    EXPECT_EQ(date.Format(wxString(wxUniChar('x'), 200)), wxString());
    EXPECT_EQ(date.Format(wxString(wxUniChar('x'), 196) + wxS("%Y")), wxString());
}

TEST(DateYMD, DayOfWeek)
{
    struct Case
    {
        CDateYMD date;
        int expected;
    };
    // Monday is 1, so 1 January 1970, a Thursday, gives 4. The answer is 0 when the year is
    // outside 1 to 9999, the month outside 0 to 11 or the day outside 1 to 31. A day within 1 to
    // 31 that its month lacks rolls into the next month instead.
    const Case cases[] = {
        {{1970, 0, 1}, 4},    {{2000, 1, 29}, 2}, {{2012, 2, 7}, 3},  {{1600, 0, 1}, 6},
        {{1, 0, 1}, 1},       {{9999, 11, 31}, 5},
        {{2013, 1, 29}, 5},   // 29 February 2013 rolls to 1 March, a Friday
        {{0, 0, 1}, 0},       {{10000, 0, 1}, 0}, {{2012, 12, 1}, 0}, {{2012, -1, 1}, 0},
        {{2012, 0, 0}, 0},    {{2012, 0, 32}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.date.year << "-" << c.date.month << "-" << c.date.day);
        EXPECT_EQ(c.date.GetDayOfWeek(), c.expected);
    }
}

TEST(DateYMD, CenturyNames)
{
    struct Case
    {
        int century;
        const char* expected;
    };
    // Roman numerals are used up to 29 and plain digits from 30 on. Zero and negative numbers get
    // "B.C." behind their magnitude. INT_MIN is the hard case: its magnitude 2147483648 does not
    // fit an int, so negating it as an int would overflow.
    const Case cases[] = {
        {1, "I"},       {2, "II"},           {4, "IV"},          {9, "IX"},
        {10, "X"},      {14, "XIV"},         {19, "XIX"},        {20, "XX"},
        {21, "XXI"},    {29, "XXIX"},        {30, "30"},         {1000, "1000"},
        {-1, "I B.C."}, {-14, "XIV B.C."},   {-29, "XXIX B.C."}, {-30, "30 B.C."},
        {0, "0 B.C."},  {INT_MIN, "2147483648 B.C."},            {INT_MAX, "2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.century);
        EXPECT_EQ(vr::GetCenturyName(c.century), wxString::FromUTF8(c.expected));
    }
}

TEST(ItemDate, Parse)
{
    struct Case
    {
        const char* text;
        bool empty;
        Ymd ymd; // when not empty
    };
    // A date is read year first or day first, with the same separator twice. For "12/25/2005" day
    // 12 and month 25 are swapped into 25 December, held as month 11. In "2012-13-13" a swap would
    // not help, so the month is clamped instead. Digits without separators count as seconds since
    // 1970 from nine digits on.
    const Case cases[] = {
        {"2012-3-7", false, {2012, 2, 7}},
        {"2012.03.07", false, {2012, 2, 7}},
        {"2012/3/07", false, {2012, 2, 7}},
        {"7.3.2012", false, {2012, 2, 7}},
        {"07/03/2012", false, {2012, 2, 7}},
        {"07-03-2012", false, {2012, 2, 7}},
        {"3/7/2012", false, {2012, 6, 3}},     // day first
        {"12/25/2005", false, {2005, 11, 25}}, // a month above 12 swaps with the day
        {"2012-13-05", false, {2012, 4, 13}},
        {"2012-13-13", false, {2012, 11, 13}}, // no swap; the month is clamped to December
        {"2012-02-45", false, {2012, 1, 31}},  // the day is clamped, no calendar check
        {"2012-00-05", false, {2012, 0, 5}},   // month 00 is taken as January
        {"1325376000", false, {2012, 0, 1}},   // seconds since 1970
        {"123456789", false, {1973, 10, 29}},  // nine digits are still seconds
        {"2012-05-00", true, {}},              // matches, but has no day
        {"0000-05-05", true, {}},              // matches, but has no year
        {"2005", true, {}},                    // a plain year is no moment of 1970
        {"0", true, {}},
        {"99999999", true, {}},                // eight digits: neither seconds nor a pattern
        {"012345678", true, {}},               // seconds are written without leading zeros
        {"-1325376000", true, {}},
        {" 2012-03-07", true, {}},             // no trimming
        {"2012-03-07 ", true, {}},
        {"2012-3-7x", true, {}},
        {"2012-03/07", true, {}},
        {"12.3.45", true, {}},
        {"", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starting from a real date shows that text which cannot be read clears the old value and
        // does not leave it standing.
        CItemDate date(1999, 5, 5);
        date.Parse(wxString::FromUTF8(c.text));
        EXPECT_EQ(date.IsEmpty(), c.empty) << Describe(date);
        if (!c.empty) {
            EXPECT_EQ(date.GetYear(), c.ymd.year);
            EXPECT_EQ(date.GetMonth(), c.ymd.month);
            EXPECT_EQ(date.GetDay(), c.ymd.day);
        }
    }
}

// A date that was written numerically reads back as the same date.
TEST(ItemDate, NumericTextReadsBack)
{
    // The written form is day first, such as "07.03.2012", and must be read in the same order, or
    // 7 March would come back as 3 July. The dates include both ends of the month range, where an
    // error of one would show.
    const CItemDate dates[] = {{2012, 2, 7}, {1999, 11, 31}, {2000, 0, 1}};
    for (const CItemDate& d : dates) {
        CItemDate back(1, 1, 1);
        back.Parse(d.FormatNumeric());
        EXPECT_TRUE(back.IsEqual(d)) << Describe(back);
    }
}

TEST(ItemDate, Texts)
{
    const CItemDate date(2012, 2, 7);
    EXPECT_EQ(date.FormatNumeric(), wxS("07.03.2012"));
    // The SQL text brings its own quotes and puts the year first. An empty date is still a quoted
    // value, as the last check of this test shows, and not an empty text.
    EXPECT_EQ(date.FormatSqlValue(), wxS("\"2012-03-07\""));
    // Day and month are filled up to two digits, the year is not.
    EXPECT_EQ(CItemDate(5, 0, 9).FormatNumeric(), wxS("09.01.5"));

    const CItemDate empty(0, 0, 0);
    EXPECT_EQ(empty.Format(), wxString());
    EXPECT_EQ(empty.FormatNumeric(), wxString());
    EXPECT_EQ(empty.FormatHtml(), wxString());
    EXPECT_EQ(empty.FormatSqlValue(), wxS("\"\""));
}

TEST(ItemDate, DisplayFollowsSettings)
{
    ScopedSettings settings;
    const CItemDate date(2012, 2, 7);
    EXPECT_EQ(date.Format(), wxS("03/07/12")); // default: the locale's short date

    vr::WriteSettingBool(wxS("Settings"), wxS("UseDateFormat"), true);
    // No pattern has been stored yet, so switching the option on uses the built-in long one.
    EXPECT_EQ(date.Format(), wxS("March 07, 2012, Wednesday"));
    vr::WriteSettingString(wxS("Settings"), wxS("DateFormat"), wxS("<b>%Y</b> & \"%d\""));
    EXPECT_EQ(date.Format(), wxS("<b>2012</b> & \"07\""));
    // Format hands on the pattern's own text as it is, markup included, so a page has to take
    // FormatHtml, which escapes the whole result and not just the date parts.
    EXPECT_EQ(date.FormatHtml(), wxS("&lt;b&gt;2012&lt;/b&gt; &amp; &quot;07&quot;"));
    // exports and SQL keep their fixed forms
    EXPECT_EQ(date.FormatNumeric(), wxS("07.03.2012"));
    EXPECT_EQ(date.FormatSqlValue(), wxS("\"2012-03-07\""));

    vr::WriteSettingBool(wxS("Settings"), wxS("UseDateFormat"), false);
    EXPECT_EQ(date.Format(), wxS("03/07/12"));
}

// A search holds the pattern for its length; a change of the setting is seen by the next one.
TEST(ItemDate, HeldPatternLastsAsLongAsItsHold)
{
    ScopedSettings settings;
    const CItemDate date(2012, 2, 7);
    vr::WriteSettingBool(wxS("Settings"), wxS("UseDateFormat"), true);
    vr::WriteSettingString(wxS("Settings"), wxS("DateFormat"), wxS("%Y"));
    {
        // The pattern is taken when the hold is made. "%Y" therefore stays in use although the
        // setting is changed to "%d" on the next line.
        const CItemDate::CPatternHold held;
        vr::WriteSettingString(wxS("Settings"), wxS("DateFormat"), wxS("%d"));
        EXPECT_EQ(date.Format(), wxS("2012"));
        EXPECT_EQ(CItemDate::DisplayPattern(), wxS("%Y"));
        {
            // a hold inside another keeps the outer one's pattern
            const CItemDate::CPatternHold inner;
            EXPECT_EQ(date.Format(), wxS("2012"));
        }
        // The inner hold has ended but the outer one has not; if the inner one had dropped the
        // pattern, this would already give "07".
        EXPECT_EQ(date.Format(), wxS("2012"));
    }
    EXPECT_EQ(date.Format(), wxS("07"));
    vr::WriteSettingBool(wxS("Settings"), wxS("UseDateFormat"), false);
    EXPECT_EQ(date.Format(), wxS("03/07/12"));
}

TEST(ItemDate, Compare)
{
    struct Case
    {
        CItemDate a, b;
        int expected;
    };
    // The year decides first, then the month, then the day: 1 April is later than 31 March
    // although its day is smaller. An empty date sorts before the real one.
    const Case cases[] = {
        {{2012, 2, 7}, {2012, 2, 7}, 0},  {{2013, 0, 1}, {2012, 11, 31}, 1},
        {{2012, 3, 1}, {2012, 2, 31}, 1}, {{2012, 2, 8}, {2012, 2, 7}, 1},
        {{2011, 11, 31}, {2012, 0, 1}, -1}, {{0, 0, 0}, {2012, 2, 7}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Describe(c.a) + " vs " + Describe(c.b));
        EXPECT_EQ(c.a.Compare(c.b), c.expected);
        // Swapping the two dates has to flip the sign exactly, since sorting relies on both
        // directions agreeing.
        EXPECT_EQ(c.b.Compare(c.a), -c.expected);
        EXPECT_EQ(c.a.IsLaterThan(c.b), c.expected > 0);
        EXPECT_EQ(c.a.IsEqual(c.b), c.expected == 0);
        EXPECT_EQ(c.a.IsDifferent(c.b), c.expected != 0);
    }
}

TEST(ItemDate, ClearAssignAndTime)
{
    CItemDate date(2012, 2, 7);
    CItemDate other(1, 1, 1);
    other.Assign(date);
    EXPECT_TRUE(other.IsEqual(date));
    date.Clear();
    EXPECT_TRUE(date.IsEmpty());
    // Month 0 is also January, so an empty date cannot be told by its month; year and day are what
    // matter.
    EXPECT_EQ(Describe(date), "0-0-0");

    date.SetTime(0);
    EXPECT_EQ(Describe(date), "1970-0-1");
    // The last second of the day is used because a time zone ahead of UTC would already give the
    // 29th.
    date.SetTime(1330473599); // 2012-02-28 23:59:59 UTC
    EXPECT_EQ(Describe(date), "2012-1-28");
    // The year of this moment is too large for the calendar conversion, and the date becomes empty
    // instead of keeping the 28 February set before.
    date.SetTime(std::numeric_limits<std::time_t>::max()); // beyond any year
    EXPECT_TRUE(date.IsEmpty());

    // The default constructor takes the current day; a date without a value has to be made with
    // three zeros or cleared.
    EXPECT_FALSE(CItemDate().IsEmpty()); // today
}

TEST(ItemDate, RecordBytes)
{
    CArchive out;
    CItemDate date(2012, 2, 7);
    ASSERT_TRUE(date.Serialize(out));
    CItemDate(0, 0, 0).Serialize(out);
    // The record is a version byte 1 and three numbers of four bytes, lowest byte first: 2012 is
    // 0x07DC and is written DC 07 00 00. The month is stored counting from 0. An empty date takes
    // the same 13 bytes.
    const Bytes expected = {0x01, 0xDC, 0x07, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00,
                            0x07, 0x00, 0x00, 0x00, //
                            0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(Hex(out.Bytes()), Hex(expected));
}

TEST(ItemDate, LoadRecords)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
        bool ok;
        const char* expected; // year-month-day after loading
    };
    // Loading repairs numbers out of range: month 14 becomes 11, day 40 becomes 31 and month -1
    // becomes 0. Zeros are left alone, or an empty date would turn into a real one. An unknown
    // version leaves the date untouched at 1-1-1.
    const Case cases[] = {
        {"plain", {0x01, 0xDC, 0x07, 0, 0, 0x02, 0, 0, 0, 0x07, 0, 0, 0}, true, "2012-2-7"},
        {"month 14, day 40", {0x01, 0xDC, 0x07, 0, 0, 14, 0, 0, 0, 40, 0, 0, 0}, true, "2012-11-31"},
        {"month -1", {0x01, 0xDC, 0x07, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07, 0, 0, 0}, true,
         "2012-0-7"},
        {"empty", {0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, "0-0-0"},
        {"version 0", {0x00, 0xDC, 0x07, 0, 0, 0x02, 0, 0, 0, 0x07, 0, 0, 0}, false, "1-1-1"},
        {"version 2", {0x02, 0xDC, 0x07, 0, 0, 0x02, 0, 0, 0, 0x07, 0, 0, 0}, false, "1-1-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CArchive in(c.bytes);
        CItemDate date(1, 1, 1);
        EXPECT_EQ(date.Serialize(in), c.ok);
        EXPECT_EQ(Describe(date), c.expected);
        if (c.ok) {
            EXPECT_TRUE(in.AtEnd());
        }
    }
}

TEST(ItemDate, TruncatedRecordThrows)
{
    // Eleven of the thirteen bytes are there, so year and month could be read in full. The date
    // still has to keep its old value, which means the fields are taken over together after the
    // last one was read.
    const Bytes bytes = {0x01, 0xDC, 0x07, 0, 0, 0x02, 0, 0, 0, 0x07, 0};
    CArchive in(bytes);
    CItemDate date(1, 1, 1);
    EXPECT_THROW(date.Serialize(in), CArchiveException);
    EXPECT_EQ(Describe(date), "1-1-1");
}

TEST(ItemDate, PickerValue)
{
    const wxDateTime leap = CItemDate(2012, 1, 29).GetPickerValue();
    ASSERT_TRUE(leap.IsValid());
    EXPECT_EQ(leap.FormatISOCombined(' '), wxS("2012-02-29 00:00:00"));
    // no valid calendar date: no date for the picker
    const CItemDate invalid[] = {{2013, 1, 29}, {2012, 2, 0}, {0, 0, 0}, {2012, 3, 31}};
    for (const CItemDate& d : invalid)
        EXPECT_FALSE(d.GetPickerValue().IsValid()) << Describe(d);

    CItemDate date(1, 1, 1);
    // wxDateTime months count from 0 as well, so wxDateTime::Mar passes through as 2 without a
    // shift.
    date.SetFromPickerValue(wxDateTime(5, wxDateTime::Mar, 2001));
    EXPECT_EQ(Describe(date), "2001-2-5");
    // An invalid wxDateTime is how the picker says that no date is chosen, and it clears the old
    // one.
    date.SetFromPickerValue(wxDefaultDateTime);
    EXPECT_TRUE(date.IsEmpty());
}
