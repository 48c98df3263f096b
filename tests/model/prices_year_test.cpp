/*
 * Checks the texts, order, search and stored records of item prices and years, the splitting of
 * strings, and the number, price and date fills of HTML templates. Price sign, empty texts and
 * date format come from the shared settings store, so the PricesYear fixture gives each of its
 * tests a settings file of its own. Record tests compare stored bytes with handwritten ones and
 * load such bytes back, among them damaged ones that must leave the earlier value in place.
 */
#include "base/Archive.h"
#include "base/SettingsStore.h"
#include "model/HtmlTemplate.h"
#include "model/ItemDate.h"
#include "model/ItemPrices.h"
#include "model/ItemYear.h"
#include "model/SplitStringArray.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vr;
using namespace vrtest;

namespace {

// A settings store of its own for each test.
class PricesYear : public testing::Test
{
protected:
    void SetUp() override { CSettingsStore::Get().Configure(true, m_dir.File(wxS("settings.ini"))); }
    // Runs before m_dir is destroyed, so the shared store is configured anew while the folder
    // still exists.
    void TearDown() override { CSettingsStore::Get().ConfigureFromContext(); }

    static void SetSetting(const char* key, const char* value)
    {
        WriteSettingString(wxS("Settings"), wxString(key), U8(value));
    }

    TempDir m_dir;
};

// A value of 0 counts as unset, so Prices(5, 0) has a price but no catalogue value.
CItemPrices Prices(float price, float catalog)
{
    CItemPrices p;
    p.SetPrice(price);
    p.SetCatalogPrice(catalog);
    return p;
}

CItemYear Year(int year)
{
    CItemYear y;
    y.Set(year);
    return y;
}

std::vector<wxString> SplitText(const wxString& text, const wxString& separators, bool trim)
{
    CSplitStringArray a;
    a.Split(text, separators, trim);
    return a.Items();
}

} // namespace

TEST_F(PricesYear, PriceTexts)
{
    struct Case
    {
        const char* sign; // nullptr: the setting missing
        const char* emptyPrice;
        float value;
        const char* price;
        const char* catalog;
    };
    // A setting written by a row stays for the rows after it, so the rows that need the default
    // sign and empty text must come first. Whole amounts lose their decimals, others get two. The
    // $ sign goes before the number, the other signs after it.
    const Case cases[] = {
        {nullptr, nullptr, 12.5f, "$ 12.50", "$ 12.50"},
        {nullptr, nullptr, 3.0f, "$ 3", "$ 3"},
        {nullptr, nullptr, 0.0f, "Free", ""},
        // rounds to zero: shown as unset
        {nullptr, nullptr, 0.004f, "Free", ""},
        {nullptr, nullptr, -0.004f, "Free", ""},
        {nullptr, nullptr, -2.5f, "$ -2.50", "$ -2.50"},
        {"EUR", nullptr, 7.25f, "7.25 EUR", "7.25 EUR"},
        {"$", "gratis", 0.0f, "gratis", ""},
        {"\xE2\x82\xAC", "-", 1234.5f, "1234.50 \xE2\x82\xAC", "1234.50 \xE2\x82\xAC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " " << (c.sign ? c.sign : "(default)"));
        if (c.sign)
            SetSetting("PriceSign", c.sign);
        if (c.emptyPrice)
            SetSetting("EmptyPrice", c.emptyPrice);
        const CItemPrices p = Prices(c.value, c.value);
        EXPECT_EQ(p.GetPriceText(), U8(c.price));
        EXPECT_EQ(p.GetCatalogPriceText(), U8(c.catalog));
    }
    // The last row left another sign in the store. With four decimals 1.2345 keeps its digits,
    // while 0.00004 still rounds to zero and gives the text passed in.
    SetSetting("PriceSign", "$");
    EXPECT_EQ(FormatPrice(1.2345f, wxS("none"), 4), wxS("$ 1.2345"));
    EXPECT_EQ(FormatPrice(0.00004f, wxS("none"), 4), wxS("none"));
}

TEST_F(PricesYear, SetAndCompare)
{
    // Shown as unset in two decimals, yet 0.004 counts as set: HasPrice does not go by the rounded
    // text.
    const CItemPrices tiny = Prices(0.004f, 0.0f);
    EXPECT_TRUE(tiny.HasPrice());
    EXPECT_FALSE(tiny.HasCatalogPrice());

    struct Case
    {
        float a, b;
        int expected;
    };
    // A set value ranks above an unset one before any numbers are compared, so -1 against 0 gives
    // 1, because 0 means unset.
    const Case cases[] = {
        {5.0f, 3.0f, 1}, {3.0f, 5.0f, -1}, {4.0f, 4.0f, 0},
        {0.004f, 0.0f, 1}, {0.0f, 0.004f, -1}, {0.0f, 0.0f, 0}, {-1.0f, 0.0f, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Prices(c.a, 0).ComparePrice(Prices(c.b, 0)), c.expected) << c.a << " " << c.b;
        EXPECT_EQ(Prices(0, c.a).CompareCatalogPrice(Prices(0, c.b)), c.expected) << c.a << " " << c.b;
    }
    CItemPrices p = Prices(1, 2);
    p.Clear();
    EXPECT_FALSE(p.HasPrice());
    EXPECT_FALSE(p.HasCatalogPrice());
}

TEST_F(PricesYear, PriceSearch)
{
    SetSetting("EmptyPrice", "Gratis");
    struct Case
    {
        float price, catalog;
        const char* text;
        bool found;
    };
    // The search text must equal a whole shown text, in any letter case. An unset value answers to
    // the fixed word Free, and a set price that rounds to zero to the EmptyPrice setting. The
    // float 0.005f is slightly less than 0.005, so it rounds to 0.00 and is found as Gratis.
    const Case cases[] = {
        {12.5f, 0.0f, "$ 12.50", true},
        {12.5f, 0.0f, "12.50", false}, // the whole text, not a part
        {12.5f, 0.0f, "free", true},   // the unset catalogue value
        {12.5f, 3.0f, "FREE", false},
        {0.0f, 3.0f, "Free", true},
        {0.0f, 3.0f, "Gratis", false}, // the literal word, whatever the setting
        {0.0f, 3.0f, "$ 3", true},
        // set but shown as the empty text
        {0.004f, 3.0f, "Gratis", true},
        {0.005f, 3.0f, "Gratis", true},
        // a cent is shown as a price, either side of zero
        {0.01f, 3.0f, "Gratis", false},
        {-0.01f, 3.0f, "Gratis", false},
        {0.01f, 0.0f, "$ 0.01", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Prices(c.price, c.catalog).ContainsText(wxString(c.text)), c.found) << c.text;

    // a sign after the number, and a catalogue value shown as its empty text
    SetSetting("PriceSign", "EUR");
    const Case signed_[] = {
        {7.25f, 0.0f, "7.25 EUR", true},
        {7.25f, 0.0f, "7.25", false},
        {7.25f, 0.0f, "$ 7.25", false},
        {-0.004f, 1.0f, "Gratis", true},
        {1.0f, 0.004f, "", true},
        {1.0f, 2.0f, "", false},
    };
    for (const Case& c : signed_)
        EXPECT_EQ(Prices(c.price, c.catalog).ContainsText(U8(c.text)), c.found) << c.text;
}

TEST_F(PricesYear, PricesRecord)
{
    CArchive out;
    EXPECT_TRUE(Prices(12.5f, 7.25f).Serialize(out));
    EXPECT_EQ(out.Bytes(), Concat({{0x02}, {0x00, 0x00, 0x48, 0x41}, {0x00, 0x00, 0xE8, 0x40}}));

    struct Case
    {
        const char* name;
        Bytes bytes;
        float price, catalog;
    };
    // Version 1 adds two four-byte flags after the floats. A zero flag means unset whatever the
    // float holds: the first such row stores 5.0 for the price but loads 0. A flag of 2 counts as
    // set.
    const Case cases[] = {
        {"version 2", Concat({{0x02}, {0x00, 0x00, 0x48, 0x41}, {0x00, 0x00, 0xE8, 0x40}}), 12.5f, 7.25f},
        {"version 1, price unset",
         Concat({{0x01}, {0x00, 0x00, 0xA0, 0x40}, {0x00, 0x00, 0x40, 0x40}, {0, 0, 0, 0}, {1, 0, 0, 0}}), 0.0f, 3.0f},
        {"version 1, both set",
         Concat({{0x01}, {0x00, 0x00, 0xA0, 0x40}, {0x00, 0x00, 0x40, 0x40}, {1, 0, 0, 0}, {2, 0, 0, 0}}), 5.0f, 3.0f},
        {"version 1, catalogue unset",
         Concat({{0x01}, {0x00, 0x00, 0xA0, 0x40}, {0x00, 0x00, 0x40, 0x40}, {1, 0, 0, 0}, {0, 0, 0, 0}}), 5.0f, 0.0f},
    };
    for (const Case& c : cases) {
        CArchive in{Bytes(c.bytes)};
        CItemPrices p = Prices(99, 99);
        EXPECT_TRUE(p.Serialize(in)) << c.name;
        EXPECT_EQ(p.GetPrice(), c.price) << c.name;
        EXPECT_EQ(p.GetCatalogPrice(), c.catalog) << c.name;
        EXPECT_TRUE(in.AtEnd()) << c.name;
    }
}

TEST_F(PricesYear, DamagedRecordsKeepTheValue)
{
    const Bytes damaged[] = {
        {0x03, 0, 0, 0x48, 0x41, 0, 0, 0xE8, 0x40},      // unknown version
        {0x00},                                          // unknown version
        {0x02, 0, 0, 0x48, 0x41, 0, 0},                  // truncated
        {0x01, 0, 0, 0xA0, 0x40, 0, 0, 0x40, 0x40, 0, 0, 0, 0}, // version 1 without its last flag
        {},
    };
    for (const Bytes& bytes : damaged) {
        // The braces matter: with parentheses this line would declare a function named in that
        // takes a Bytes parameter.
        CArchive in{Bytes(bytes)};
        CItemPrices p = Prices(1.5f, 2.5f);
        bool ok = true;
        // A failure may come as a false result or as an exception. Either way no value may change
        // before the whole record is read: the truncated version 2 record holds a complete price,
        // which must not replace 1.5.
        try {
            ok = p.Serialize(in);
        } catch (const CArchiveException&) {
            ok = false;
        }
        EXPECT_FALSE(ok) << Hex(bytes);
        EXPECT_EQ(p.GetPrice(), 1.5f) << Hex(bytes);
        EXPECT_EQ(p.GetCatalogPrice(), 2.5f) << Hex(bytes);
    }

    // An unknown version, a flag with two bytes missing, and no bytes. The first two hold 1999, so
    // a year taken over too early would show.
    const Bytes years[] = {{0x02, 0xCF, 0x07, 0, 0, 1, 0, 0, 0}, {0x01, 0xCF, 0x07, 0, 0, 1, 0}, {}};
    for (const Bytes& bytes : years) {
        CArchive in{Bytes(bytes)};
        CItemYear y = Year(1066);
        bool ok = true;
        try {
            ok = y.Serialize(in);
        } catch (const CArchiveException&) {
            ok = false;
        }
        EXPECT_FALSE(ok) << Hex(bytes);
        EXPECT_TRUE(y.IsSet());
        EXPECT_EQ(y.GetYear(), 1066);
    }
}

TEST_F(PricesYear, YearTexts)
{
    struct Case
    {
        const char* text;
        bool set;
        int year;
        const char* shown;
    };
    // Reading stops at the first character that does not fit, so 1999abc gives 1999 and abc gives
    // a set year 0. Numbers beyond 32 bits stop at the nearest limit. The lower one is written as
    // a difference because the literal 2147483648 does not fit an int.
    const Case cases[] = {
        {"1999", true, 1999, "1999"},
        {"1999abc", true, 1999, "1999"},
        {"  -44 BC", true, -44, "-44"},
        {"+12", true, 12, "12"},
        {"abc", true, 0, "0"},
        {"n/a", false, 0, "N/A"},
        {"N/A", false, 0, "N/A"},
        {"", false, 0, "N/A"},
        {"99999999999", true, 2147483647, "2147483647"},
        {"-99999999999", true, -2147483647 - 1, "-2147483648"},
    };
    for (const Case& c : cases) {
        CItemYear y = Year(1500);
        y = wxString(c.text);
        EXPECT_EQ(y.IsSet(), c.set) << c.text;
        if (c.set) {
            EXPECT_EQ(y.GetYear(), c.year) << c.text;
        }
        EXPECT_EQ(y.GetText(), wxString(c.shown)) << c.text;
    }
    // EmptyYear replaces N/A in both directions. Once it is set, its word clears the year in any
    // letter case, and n/a is read like other text without digits and gives 0.
    SetSetting("EmptyYear", "unknown");
    CItemYear y = Year(1500);
    y.SetText(wxS("UNKNOWN"));
    EXPECT_FALSE(y.IsSet());
    EXPECT_EQ(y.GetText(), wxS("unknown"));
    y.SetText(wxS("n/a"));
    EXPECT_TRUE(y.IsSet());
    EXPECT_EQ(y.GetYear(), 0);
}

TEST_F(PricesYear, YearSearchAndCompare)
{
    EXPECT_TRUE(Year(1999).ContainsText(wxS("1999")));
    EXPECT_FALSE(Year(1999).ContainsText(wxS("199")));
    EXPECT_FALSE(Year(1999).ContainsText(wxS("1999 ")));
    CItemYear absent;
    EXPECT_FALSE(absent.ContainsText(wxS("0")));
    EXPECT_FALSE(absent.ContainsText(wxS("N/A")));

    EXPECT_EQ(Year(2000).Compare(Year(1999)), 1);
    EXPECT_EQ(Year(-5).Compare(Year(3)), -1);
    EXPECT_EQ(Year(7).Compare(Year(7)), 0);
    // An absent year ranks below a set one, even -9999, and equals another absent one.
    EXPECT_EQ(Year(-9999).Compare(absent), 1);
    EXPECT_EQ(absent.Compare(Year(-9999)), -1);
    EXPECT_EQ(absent.Compare(CItemYear()), 0);
}

TEST_F(PricesYear, YearRecord)
{
    CArchive out;
    EXPECT_TRUE(Year(1999).Serialize(out));
    // Clear drops the flag but keeps the number: the record below still holds the four bytes of
    // -44, followed by a zero flag.
    CItemYear absent = Year(-44);
    absent.Clear();
    EXPECT_TRUE(absent.Serialize(out));
    EXPECT_EQ(out.Bytes(), Concat({{0x01}, {0xCF, 0x07, 0x00, 0x00}, {0x01, 0, 0, 0},
                                   {0x01}, {0xD4, 0xFF, 0xFF, 0xFF}, {0x00, 0, 0, 0}}));

    // a set flag other than 1 counts as set and is written back as it was read
    const Bytes odd = Concat({{0x01}, {0xCF, 0x07, 0x00, 0x00}, {0x02, 0, 0, 0}});
    CArchive in{Bytes(odd)};
    CItemYear y;
    EXPECT_TRUE(y.Serialize(in));
    EXPECT_TRUE(y.IsSet());
    EXPECT_EQ(y.GetYear(), 1999);
    CArchive again;
    y.Serialize(again);
    EXPECT_EQ(again.Bytes(), odd);
}

TEST(SplitStringArray, Pieces)
{
    struct Case
    {
        const char* text;
        const char* separators;
        bool trim;
        std::vector<const char*> pieces;
    };
    // Each character of separators splits on its own, so \r\n makes an empty piece between its two
    // characters unless trimming removes the \n as white space. A leading comma gives an empty
    // piece, a trailing one gives none, so a single comma gives one.
    const Case cases[] = {
        {"a,,b", ",", false, {"a", "", "b"}},
        {"a,", ",", true, {"a"}},
        {"a,", ",", false, {"a"}},
        {",a", ",", true, {"", "a"}},
        {" a , b ,c ", ",", true, {"a", "b", "c"}},
        {" a , b ", ",", false, {" a ", " b "}},
        {"one\r\ntwo\r\n\r\nthree\r\n", "\r\n", true, {"one", "two", "three"}},
        {"one\r\ntwo", "\r\n", false, {"one", "", "two"}},
        {"a;b,c", ",;", false, {"a", "b", "c"}},
        {"no separator", ",", true, {"no separator"}},
        {"", ",", false, {}},
        {"   ", ",", true, {}},
        {"   ", ",", false, {"   "}},
        {",", ",", false, {""}},
        {"a,b", "", false, {"a,b"}},
    };
    for (const Case& c : cases) {
        std::vector<wxString> expected;
        for (const char* p : c.pieces)
            expected.emplace_back(p);
        EXPECT_EQ(SplitText(wxString(c.text), wxString(c.separators), c.trim), expected)
            << '"' << c.text << "\" trim " << c.trim;
    }
    // Split adds instead of replacing: x from the first call, then y and z, so z is at index 2.
    CSplitStringArray a;
    a.Split(wxS("x"), wxS(","), false);
    a.Split(wxS("y,z"), wxS(","), false);
    ASSERT_EQ(a.GetCount(), 3u);
    EXPECT_EQ(a[2], wxS("z"));
}

TEST_F(PricesYear, TemplateNumberFills)
{
    // A zero divisor gives an empty text for percent and ratio, but the empty-price text for a
    // price, as a zero price does. 1 of 3 is 33.33 %, and 25 by 2 is $ 12.50.
    CHtmlTemplate t(wxS("[p]|[zero]|[r]|[rz]|[price]|[free]|[nodiv]"), CHtmlTemplate::ModeHtml);
    t.ReplaceTagPercent(wxS("[p]"), 1, 3);
    t.ReplaceTagPercent(wxS("[zero]"), 5, 0);
    t.ReplaceTagRatio(wxS("[r]"), 10.0f, 4.0f);
    t.ReplaceTagRatio(wxS("[rz]"), 10.0f, 0.0f);
    t.ReplaceTagPrice(wxS("[price]"), 25.0f, 2.0f);
    t.ReplaceTagPrice(wxS("[free]"), 0.0f, 2.0f);
    t.ReplaceTagPrice(wxS("[nodiv]"), 25.0f, 0.0f);
    EXPECT_EQ(t.Text(), wxS("33.33 %||2.50||$ 12.50|Free|Free"));

    SetSetting("PriceSign", "<EUR>");
    SetSetting("EmptyPrice", "R&D");
    CHtmlTemplate html(wxS("[price] [free]"), CHtmlTemplate::ModeHtml);
    html.ReplaceTagPrice(wxS("[price]"), 3.0f, 1.0f);
    html.ReplaceTagPrice(wxS("[free]"), 3.0f, 0.0f);
    EXPECT_EQ(html.Text(), wxS("3 &lt;EUR&gt; R&amp;D"));
    // HTML mode above escapes the sign and the empty-price text; raw mode puts them in as they
    // stand. One call fills both tags, because their letter case is ignored.
    CHtmlTemplate raw(wxS("[price] [PRICE]"), CHtmlTemplate::ModeRaw);
    raw.ReplaceTagPrice(wxS("[price]"), 3.0f, 1.0f);
    EXPECT_EQ(raw.Text(), wxS("3 <EUR> 3 <EUR>"));
}

TEST_F(PricesYear, TemplateDate)
{
    WriteSettingBool(wxS("Settings"), wxS("UseDateFormat"), true);
    WriteSettingString(wxS("Settings"), wxS("DateFormat"), wxS("%d.%m.%Y <%a>"));
    CHtmlTemplate html(wxS("[created]|[empty]"), CHtmlTemplate::ModeHtml);
    // Months count from 0, so 2 is March: 7 March 2012, a Wednesday. The all-zero date gives an
    // empty text.
    html.SetDate(wxS("[created]"), CItemDate(2012, 2, 7));
    html.SetDate(wxS("[empty]"), CItemDate(0, 0, 0));
    EXPECT_EQ(html.Text(), wxS("07.03.2012 &lt;Wed&gt;|"));
    CHtmlTemplate raw(wxS("[CREATED]"), CHtmlTemplate::ModeRaw);
    raw.SetDate(wxS("[created]"), CItemDate(2012, 2, 7));
    EXPECT_EQ(raw.Text(), wxS("07.03.2012 <Wed>"));
}
