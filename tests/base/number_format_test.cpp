/*
 * Checks how numbers become text and how typed text becomes numbers again. Display functions round
 * to a few decimals and drop a fraction that rounds to zero; the functions for editor fields keep
 * more digits, and the parsers accept a text only as a whole and report refusal by their result.
 * Most tests are plain calls on values. The locale test and the year test change state of the
 * whole process and reset it before they end.
 */
#include "base/DecimalText.h"
#include "base/NumberFormat.h"
#include "base/SettingsStore.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace vr;

TEST(NumberFormat, DecimalTexts)
{
    struct Case
    {
        float value;
        int decimals;
        const char* text;
    };
    // A number that is whole after rounding loses its decimals; otherwise at least two are kept.
    // With four decimals 1.2 becomes 1.2000 and is shortened to "1.20", while 1.234 keeps its
    // third digit. 0.001 at two decimals rounds to 0.00 and is written "0".
    const Case cases[] = {
        {12.5f, 2, "12.50"},   {12.0f, 2, "12"},      {0.5f, 2, "0.50"},   {100.0f, 2, "100"},
        {-0.5f, 2, "-0.50"},   {0.0f, 2, "0"},        {1.234f, 4, "1.234"}, {1.2f, 4, "1.20"},
        {1.23456f, 4, "1.2346"}, {1.23456f, 2, "1.23"}, {1.235f, 3, "1.24"}, // 3: two decimals
        {0.001f, 2, "0"},      {-3.1f, 2, "-3.10"},   {10.05f, 4, "10.05"}, {1234567.0f, 2, "1234567"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " / " << c.decimals);
        EXPECT_EQ(FormatFloat(c.value, c.decimals), wxString(c.text));
    }
}

TEST(NumberFormat, DoublesAndPercent)
{
    EXPECT_EQ(FormatDouble(12.5), wxS("12.50"));
    EXPECT_EQ(FormatDouble(2.999), wxS("3"));
    EXPECT_EQ(FormatDouble(-7.25), wxS("-7.25"));
    EXPECT_EQ(FormatDoubleOrEmpty(0.0), wxS(""));
    EXPECT_EQ(FormatDoubleOrEmpty(3.0), wxS("3"));
    // Only an exact zero gives an empty text. 0.001 is not zero, so it is formatted, and rounding
    // then makes it "0".
    EXPECT_EQ(FormatDoubleOrEmpty(0.001), wxS("0"));
    EXPECT_EQ(FormatPercent(33.333f), wxS("33.33 %"));
    EXPECT_EQ(FormatPercent(5.0f), wxS("5 %"));
    EXPECT_EQ(FormatPercent(100.0f), wxS("100 %"));
    EXPECT_EQ(FormatPercent(12.5f), wxS("12.50 %"));
}

// Stored and exported numbers keep "." even when the user's locale writes decimals otherwise.
TEST(NumberFormat, IgnoresLocaleDecimalSeparator)
{
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // The text behind the returned pointer may be overwritten by the next setlocale call, so the
    // name is copied before the locale changes.
    const std::string saved = old ? old : "C";
    // A failed setlocale leaves the locale as it was, so skipping here needs no restore.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8"))
        GTEST_SKIP() << "no German locale installed";
    EXPECT_EQ(FormatFloat(12.5f), wxS("12.50"));
    EXPECT_EQ(FormatDouble(0.25), wxS("0.25"));
    std::setlocale(LC_NUMERIC, saved.c_str());
}

// Whole numbers are written as printf writes them, and a text names one only when it is that
// text exactly (Find compares index numbers and years with the typed word).
TEST(NumberFormat, WholeNumbers)
{
    struct Case
    {
        long long value;
        const wchar_t* text;
    };
    // The larger values need more than a signed 32-bit type, up to the largest 64-bit number.
    const Case cases[] = {{0, L"0"}, {7, L"7"}, {-300, L"-300"}, {4711, L"4711"}, {4294967295LL, L"4294967295"},
                          {-2147483648LL, L"-2147483648"}, {9223372036854775807LL, L"9223372036854775807"}};
    for (const Case& c : cases) {
        EXPECT_EQ(DecimalText(c.value), wxString::Format(wxS("%lld"), c.value));
        EXPECT_EQ(DecimalText(c.value), c.text);
        EXPECT_TRUE(IsDecimalText(c.text, c.value)) << c.value;
    }
    // Texts that a lenient parser might accept are refused: a leading zero, a plus sign, blanks
    // and the full-width digit three. 47 and 4711 are tried both ways round, so a matching
    // beginning is not enough.
    const Case others[] = {{7, L"07"}, {7, L"+7"}, {7, L" 7"}, {7, L"7 "}, {47, L"4711"}, {4711, L"471"},
                           {0, L""}, {-3, L"3"}, {3, L"\uff13"}};
    for (const Case& c : others)
        EXPECT_FALSE(IsDecimalText(c.text, c.value)) << c.value;
}

TEST(NumberFormat, AsciiTextsOfAnyLength)
{
    // Lengths just below, at and just above 64 are tried, and one far beyond it.
    for (const size_t length : {size_t{0}, size_t{1}, size_t{63}, size_t{64}, size_t{65}, size_t{400}}) {
        std::string ascii;
        for (size_t i = 0; i < length; ++i)
            ascii.push_back(static_cast<char>(0x20 + i % 0x5F));
        EXPECT_EQ(AsciiString(ascii), wxString::FromAscii(ascii.c_str())) << length;
    }
    // a number's longest fixed text goes the long way
    EXPECT_EQ(FormatDouble(1e300).length(), 301u);
}

TEST(NumberFormat, Year)
{
    vrtest::TempDir dir;
    // The store is pointed at a file in the temporary folder, so that the EmptyYear written below
    // does not reach other settings.
    CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini")));
    EXPECT_EQ(FormatYear(1999, true), wxS("1999"));
    EXPECT_EQ(FormatYear(-44, true), wxS("-44"));
    EXPECT_EQ(FormatYear(0, true), wxS("0"));
    // The flag decides, not the year: 0 with true is a real year "0", while 1999 with false gives
    // the text for an empty year.
    EXPECT_EQ(FormatYear(0, false), wxS("N/A"));
    EXPECT_EQ(FormatYear(1999, false), wxS("N/A"));
    WriteSettingString(wxS("Settings"), wxS("EmptyYear"), wxS("?"));
    EXPECT_EQ(FormatYear(0, false), wxS("?"));
    // Done while the temporary folder still exists, so the store no longer uses it once it is
    // removed.
    CSettingsStore::Get().ConfigureFromContext();
}

TEST(NumberFormat, YesTexts)
{
    // The whole text must match in either case; blanks are not trimmed, so " yes" below is
    // refused.
    for (const char* yes : {"YES", "yes", "Yes", "X", "x", "+", "1", "y", "Y"})
        EXPECT_TRUE(IsYesText(wxString(yes))) << yes;
    for (const char* no : {"no", "0", "", " yes", "yes ", "true", "-", "xx", "11"})
        EXPECT_FALSE(IsYesText(wxString(no))) << '"' << no << '"';
}

TEST(NumberFormat, CompareText)
{
    EXPECT_EQ(CompareText(wxS("abc"), wxS("abc"), true), 0);
    EXPECT_LT(CompareText(wxS("ABC"), wxS("abc"), true), 0);
    EXPECT_EQ(CompareText(wxS("ABC"), wxS("abc"), false), 0);
    EXPECT_LT(CompareText(wxS("apple"), wxS("Banana"), false), 0);
    // With case counted, "B" (0x42) sorts before "a" (0x61), so "apple" comes after "Banana";
    // without case the order turns round.
    EXPECT_GT(CompareText(wxS("apple"), wxS("Banana"), true), 0);
    EXPECT_LT(CompareText(wxS(""), wxS("a"), false), 0);
    EXPECT_EQ(CompareText(vrtest::U8("\xC3\x84pfel"), vrtest::U8("\xC3\xA4PFEL"), false), 0);
}

TEST(NumberFormat, EditorFieldTextsReadBackAsTheSameNumber)
{
    // a float's shortest text reads back as the same float; six digits would not
    const float floats[] = {12.345678f, 0.1f, 3.0f, 1e-7f, 16777217.0f, 7.25f, -0.5f};
    for (float value : floats) {
        float back = 0;
        ASSERT_TRUE(ParseFloatText(FormatFloatShortest(value), back)) << value;
        EXPECT_EQ(back, value);
    }
    EXPECT_EQ(FormatFloatShortest(12.345678f), wxS("12.345678"));
    EXPECT_EQ(FormatFloatShortest(3.0f), wxS("3"));
    // The sum is slightly above 0.3 as a double. This function limits the digits and hides that,
    // so it does not aim at an exact way back as FormatFloatShortest does.
    EXPECT_EQ(FormatDoubleDigits(0.1 + 0.2), wxS("0.3"));
    EXPECT_EQ(FormatDoubleDigits(1234567.5), wxS("1234567.5"));
    EXPECT_EQ(FormatDoubleDigits(100.0), wxS("100"));
}

TEST(NumberFormat, EditorFieldParsing)
{
    struct Case
    {
        const wxChar* text;
        bool isUnsigned;
        uint32_t unsignedValue;
        bool isSigned;
        int32_t signedValue;
    };
    // Blanks around the number and one leading sign are allowed. 4294967295 is the largest
    // unsigned value and too large for the signed parser; one more is refused by both.
    const Case cases[] = {
        {wxS("12"), true, 12, true, 12},
        {wxS(" 7 "), true, 7, true, 7},
        {wxS("+5"), true, 5, true, 5},
        {wxS("-3"), false, 0, true, -3},
        {wxS(""), false, 0, false, 0},
        {wxS("12a"), false, 0, false, 0},
        {wxS("abc"), false, 0, false, 0},
        {wxS("4294967295"), true, 4294967295u, false, 0},
        {wxS("4294967296"), false, 0, false, 0},
        {wxS("+-1"), false, 0, false, 0},
        {wxS("\u0663"), false, 0, false, 0}, // a digit of another script is no number here
    };
    for (const Case& c : cases) {
        // 99 appears in no case, so finding it afterwards shows that a refused text wrote nothing.
        uint32_t u = 99;
        int32_t s = 99;
        EXPECT_EQ(ParseUnsignedText(c.text, u), c.isUnsigned) << c.text;
        EXPECT_EQ(ParseSignedText(c.text, s), c.isSigned) << c.text;
        if (c.isUnsigned)
            EXPECT_EQ(u, c.unsignedValue) << c.text;
        else
            EXPECT_EQ(u, 99u) << "a refused text leaves the value: " << c.text;
        if (c.isSigned) {
            EXPECT_EQ(s, c.signedValue) << c.text;
        }
    }
    float f = 0;
    double d = 0;
    EXPECT_TRUE(ParseFloatText(wxS("2.5"), f));
    EXPECT_EQ(f, 2.5f);
    EXPECT_FALSE(ParseFloatText(wxS("2,5"), f)) << "the decimal separator is always a point";
    EXPECT_FALSE(ParseFloatText(wxS("1e99"), f)) << "out of a float's range";
    // The C library's own parser would accept "nan" as a number; this one refuses it.
    EXPECT_FALSE(ParseDoubleText(wxS("nan"), d));
    EXPECT_TRUE(ParseDoubleText(wxS("-0.25"), d));
    EXPECT_EQ(d, -0.25);
}
