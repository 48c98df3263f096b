// What a collectible answers the list, the tree, the search, the bars and the templates.
#include "base/SettingsStore.h"
#include "kinds/KindFactory.h"
#include "kinds/MoneyCollectible.h"
#include "kinds/PrintedCollectible.h"
#include "kinds/Stamp.h"
#include "model/CollectibleFactory.h"
#include "model/ColumnIds.h"
#include "model/HtmlTemplate.h"
#include "model/ModelSettings.h"
#include "tests/common/TestUtil.h"
#include "tests/kinds/TestKind.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <span>

using namespace vr;
using namespace vrtest;

namespace {

// One column's text for one state of an item: setup runs on a new item that belongs to no
// collection, and text is the expected cell in UTF-8.
struct ColumnCase
{
    const char* what;
    unsigned column;
    std::function<void(TestKind&)> setup;
    const char* text;
};

} // namespace

TEST(CollectibleColumns, Texts)
{
    // The first index is above 2147483647, so it shows that the number is printed as unsigned. A
    // missing price and a missing catalogue value differ: the first gives a word, the second an
    // empty cell.
    const ColumnCase cases[] = {
        {"index", kColumnIndexText, [](TestKind& i) { i.SetIndex(4000000000u); }, "4000000000"},
        {"index 0 is empty", kColumnIndexText, [](TestKind& i) { i.SetIndex(0); }, ""},
        {"duplicates 0 is empty", kColumnDuplicates, [](TestKind&) {}, ""},
        {"duplicates", kColumnDuplicates, [](TestKind& i) { i.SetDuplicates(3); }, "3"},
        {"no price is the empty-price word", kColumnPrice, [](TestKind&) {}, "Free"},
        {"price", kColumnPrice, [](TestKind& i) { i.SetPrice(12.5f); }, "$ 12.50"},
        {"no catalogue value is empty", kColumnCatalogPrice, [](TestKind&) {}, ""},
        {"no year", kColumnYear, [](TestKind&) {}, "N/A"},
        {"year", kColumnYear, [](TestKind& i) { i.SetYear(-50); }, "-50"},
        {"country", kColumnCountry, [](TestKind& i) { i.SetCountry(wxS("Peru")); }, "Peru"},
        {"quality", kColumnQuality, [](TestKind& i) { i.SetQuality(wxS("VF")); }, "VF"},
        {"external index", kColumnExternalIndex, [](TestKind& i) { i.SetExternalIndex(wxS("K7")); }, "K7"},
        {"status with its contact", kColumnStatus,
         [](TestKind& i) {
             i.GetStatus().SetStatusName(wxS("Loaned"));
             i.GetStatus().SetContact(wxS("Ann"));
         },
         "Loaned (Ann)"},
        {"income", kColumnIncome, [](TestKind& i) { i.GetIncomeDate().Clear(); }, ""},
    };
    for (const ColumnCase& c : cases) {
        TestKind item;
        c.setup(item);
        // Starting from a text that no case expects shows that the empty results are really
        // written and not just left over.
        wxString text = wxS("untouched");
        EXPECT_TRUE(item.GetColumnText(c.column, text)) << c.what;
        EXPECT_EQ(text, wxString::FromUTF8(c.text)) << c.what;
    }
    // the sorting-only index column and the century have no text of their own
    TestKind item;
    wxString text;
    EXPECT_FALSE(item.GetColumnText(kColumnIndex, text));
    EXPECT_FALSE(item.GetColumnText(kColumnCentury, text));
}

TEST(CollectibleColumns, SetFromText)
{
    const struct
    {
        unsigned column;
        const char* text;
        // False does not mean that the item is unchanged. A new item has index 1, yet after "0" or
        // "x" the cell is empty, so the index has become 0; "no date" likewise empties the income
        // date, which starts as today.
        bool result;
        const char* shown; // the column's text afterwards
    } cases[] = {
        {kColumnIndexText, "12abc", true, "12"},
        {kColumnIndexText, "0", false, ""},
        {kColumnIndexText, "x", false, ""},
        {kColumnIndexText, "99999999999", true, "4294967295"},
        {kColumnDuplicates, "3", true, "3"},
        {kColumnPrice, "7.25 EUR", true, "$ 7.25"},
        {kColumnPrice, "free", false, "Free"},
        {kColumnCatalogPrice, "1.5", true, "$ 1.50"},
        {kColumnYear, "1999abc", true, "1999"},
        {kColumnYear, "N/A", false, "N/A"},
        {kColumnYear, "", false, "N/A"},
        {kColumnCountry, "", false, ""},
        {kColumnStorage, "Box 3", true, "Box 3"},
        {kColumnIncome, "31.12.1999", true, nullptr},
        {kColumnIncome, "no date", false, ""},
        {kColumnStatus, "Sold", true, "Sold"},
    };
    for (const auto& c : cases) {
        TestKind item;
        EXPECT_EQ(item.SetColumnText(c.column, wxString::FromUTF8(c.text)), c.result) << c.column << " " << c.text;
        if (!c.shown)
            continue;
        wxString text;
        item.GetColumnText(c.column, text);
        EXPECT_EQ(text, wxString::FromUTF8(c.shown)) << c.column << " " << c.text;
    }
    TestKind item;
    EXPECT_TRUE(item.SetColumnText(kColumnIncome, wxS("31.12.1999")));
    EXPECT_EQ(item.GetIncomeDate().GetYear(), 1999);
    // December, as months count from 0.
    EXPECT_EQ(item.GetIncomeDate().GetMonth(), 11);
    // a status that differs only in letter case is no change
    item.GetStatus().SetStatusName(wxS("Sold"));
    // The false answer here means that nothing was changed, although the text is a valid status
    // name.
    EXPECT_FALSE(item.SetColumnText(kColumnStatus, wxS("SOLD")));
    // the root's columns stay the root's
    EXPECT_TRUE(item.SetColumnText(kColumnTitle, wxS("T")));
    EXPECT_EQ(item.GetTitle(), wxS("T"));
}

TEST(CollectibleColumns, Comparisons)
{
    TestKind small, large;
    small.SetIndex(1);
    // Taken as a signed 32-bit number this index would be -1 and sort before 1, so the comparison
    // must neither convert nor subtract as signed.
    large.SetIndex(4294967295u);
    // unsigned: the largest index sorts after 1
    EXPECT_EQ(large.CompareColumn(small, kColumnIndex, false), 1);
    EXPECT_EQ(small.CompareColumn(large, kColumnIndexText, false), -1);
    EXPECT_EQ(small.CompareColumn(small, kColumnIndex, false), 0);

    small.SetCountry(wxS("peru"));
    large.SetCountry(wxS("Peru"));
    EXPECT_EQ(small.CompareColumn(large, kColumnCountry, false), 0);
    EXPECT_NE(small.CompareColumn(large, kColumnCountry, true), 0);

    small.SetYear(1999);
    // An item without a year sorts before one with a year, in the year column and in the century
    // column alike. The price below works the same way, since large has none.
    large.ClearYear();
    EXPECT_EQ(small.CompareColumn(large, kColumnYear, false), 1);
    EXPECT_EQ(small.CompareColumn(large, kColumnCentury, false), 1);
    small.SetPrice(1.0f);
    EXPECT_EQ(small.CompareColumn(large, kColumnPrice, false), 1);
    small.SetDuplicates(2);
    EXPECT_EQ(large.CompareColumn(small, kColumnDuplicates, false), -1);
}

TEST(CollectibleGrouping, TextsByNodeKind)
{
    TestKindCollection collection;
    // Node 37 groups by the custom field chosen here. Fields count from 0, so 2 is the third, the
    // one its case fills.
    collection.statisticsField = 2;
    // The centuries follow year / 100 + 1: 1999 gives 20 and 2000 already gives 21. Before Christ
    // the sign is dropped first, so -250 gives 3 and -50 gives 1. Year 0 is a set year and counts
    // as the first century B.C., while an item without a year has no century. A whole amount is
    // shown without decimals, "$ 3", others with two.
    const struct
    {
        const char* what;
        NodeKind node;
        std::function<void(TestKind&)> setup;
        const char* text;
    } cases[] = {
        {"year", 6, [](TestKind& i) { i.SetYear(1999); }, "1999"},
        {"no year", 6, [](TestKind&) {}, "N/A"},
        {"century of 1999", 10, [](TestKind& i) { i.SetYear(1999); }, "XX"},
        {"century of 2000", 10, [](TestKind& i) { i.SetYear(2000); }, "XXI"},
        {"no century without a year", 10, [](TestKind&) {}, ""},
        {"century before Christ", 10, [](TestKind& i) { i.SetYear(-250); }, "III B.C."},
        {"first century before Christ", 10, [](TestKind& i) { i.SetYear(-50); }, "I B.C."},
        {"year 0", 10, [](TestKind& i) { i.SetYear(0); }, "I B.C."},
        {"storage", 11, [](TestKind& i) { i.SetStorage(wxS("Box")); }, "Box"},
        {"income year", 13, [](TestKind& i) { i.GetIncomeDate() = CItemDate(2010, 1, 1); }, "2010"},
        {"spend per year", 41, [](TestKind& i) { i.GetIncomeDate() = CItemDate(2010, 1, 1); }, "2010"},
        {"donator", 14, [](TestKind& i) { i.SetDonator(wxS("Ann")); }, "Ann"},
        {"chosen field", 37, [](TestKind& i) { i.SetField(2, wxS("third")); }, "third"},
        {"country", 38, [](TestKind& i) { i.SetCountry(wxS("Peru")); }, "Peru"},
        {"currency", 39, [](TestKind& i) { i.SetCurrency(wxS("Sol")); }, "Sol"},
        {"price", 40, [](TestKind& i) { i.SetPrice(3.0f); }, "$ 3"},
        {"catalogue value", 42, [](TestKind& i) { i.SetCatalogPrice(2.5f); }, "$ 2.50"},
        {"other node", 0, [](TestKind& i) { i.SetCountry(wxS("Peru")); }, ""},
        {"face value is no base grouping", 8, [](TestKind&) {}, ""},
    };
    for (const auto& c : cases) {
        TestKind item;
        // The item has to be in the collection before its text is asked for, because the chosen
        // field is a setting of the collection.
        collection.Take(item);
        c.setup(item);
        EXPECT_EQ(item.GetGroupingText(c.node), wxString::FromUTF8(c.text)) << c.what;
    }
    TestKind item;
    collection.Take(item);
    // The first field has a text so that a wrong number bent to field 0 would show up as "first".
    item.SetField(0, wxS("first"));
    // One below the first field and one past the last. Both must give an empty text; without a
    // range check they would reach outside the item's fields.
    for (int field : {-1, 5}) {
        collection.statisticsField = field;
        EXPECT_EQ(item.GetGroupingText(37), wxString()) << field;
    }
}

TEST(CollectibleSearch, FindsEveryField)
{
    TestKindCollection collection;
    TestKind item(wxS("Dollar"));
    collection.Take(item);
    item.SetIndex(0);
    item.SetDuplicates(12);
    item.SetYear(1999);
    item.SetPrice(7.5f);
    item.SetBuyComments(wxS("paid in cash"));
    item.SetCountry(wxS("Peru"));
    item.SetMaker(wxS("Royal Mint"));
    item.GetStatus().SetContact(wxS("Bob"));
    // A new item has today as its income date. On many days that text holds a 1, and whether "1"
    // is found would depend on the day of the run.
    item.GetIncomeDate() = CItemDate(2022, 1, 22); // no "1" in its text
    // Numbers match as a whole and texts in part: "199" does not find the year 1999, but "eru"
    // finds Peru. The search for "#0 Dollar" can succeed through the display title alone, since it
    // spans the index and the title.
    const struct
    {
        const char* text;
        bool caseSensitive;
        bool found;
    } cases[] = {
        {"0", true, true},            // the index 0, though its cell is empty
        {"12", true, true},           // duplicates, whole text
        {"1", true, false},           // no whole number equals it
        {"1999", true, true},         // the year
        {"199", true, false},         // the year only as a whole
        {"$ 7.50", true, true},       // the price text
        {"IN CASH", false, true},     // purchase comments ignoring case
        {"IN CASH", true, false},
        {"#0 Dollar", true, true},    // the display title
        {"eru", true, true},          // country
        {"bob", false, true},         // the status's contact
        {"royal", false, true},       // the kind's own field
        {"nowhere", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(item.ContainsText(wxString::FromUTF8(c.text), c.caseSensitive), c.found) << c.text;
}

TEST(CollectibleSummary, LinesAndPairs)
{
    TestKindCollection collection;
    TestKind item(wxS("Dollar"));
    collection.Take(item);
    item.GetIncomeDate() = CItemDate(2010, 0, 2);
    // The expected date comes from the item's own formatting, so the test does not depend on how
    // dates are written.
    const wxString income = item.GetIncomeDate().Format();

    CStringArray lines;
    item.GetSummaryLines(lines, 5);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], wxS("Income date: ") + income);

    item.SetDonator(wxS("Ann"));
    item.SetPrice(3.0f);
    item.GetStatus().SetStatusName(wxS("Sold"));
    lines.clear();
    item.GetSummaryLines(lines, 5);
    ASSERT_GE(lines.size(), 2u);
    // With a donator and a price, three facts share one line: who, when and for how much. Without
    // them the same line holds the date under another label.
    EXPECT_EQ(lines[0], wxS("Income from: Ann; ") + income + wxS(": $ 3"));
    EXPECT_EQ(lines[1], wxS("Status: Sold"));
    lines.clear();
    // The second argument is the most lines wanted: this item has at least two, and one comes
    // back.
    item.GetSummaryLines(lines, 1);
    EXPECT_EQ(lines.size(), 1u);

    // without prices in use and without values, no price pairs
    collection.prices = false;
    collection.statuses = false;
    TestKind plain(wxS("x"));
    collection.Take(plain);
    CStringArray names, values;
    plain.GetPropertyPairs(names, values, false);
    for (const wxString& name : names) {
        EXPECT_NE(name, wxS("Price"));
        EXPECT_NE(name, wxS("Catalog Value"));
        EXPECT_NE(name, wxS("Status"));
    }
    // the same item with a catalogue value shows both: the price as the empty-price word
    plain.SetCatalogPrice(2.0f);
    names.clear();
    values.clear();
    plain.GetPropertyPairs(names, values, false);
    EXPECT_NE(std::find(names.begin(), names.end(), wxS("Price")), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), wxS("Catalog Value")), names.end());

    // links to the reference lists, escaped once
    collection.prices = true;
    collection.statuses = true;
    plain.SetCountry(wxS("A&B"));
    names.clear();
    values.clear();
    // The last argument asks for values with links. Names and values run in parallel, so the
    // position found in names is used to read values.
    plain.GetPropertyPairs(names, values, true);
    const auto country = std::find(names.begin(), names.end(), wxS("Country"));
    ASSERT_NE(country, names.end());
    EXPECT_EQ(values[static_cast<size_t>(country - names.begin())],
              wxS("<a href=\"vr:open_country:A&amp;B\">A&amp;B</a>"));
    // the custom kind shows its own country pair, not the base's
    collection.SetKind(kKindCustom);
    names.clear();
    values.clear();
    plain.GetPropertyPairs(names, values, true);
    EXPECT_EQ(std::find(names.begin(), names.end(), wxS("Country")), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), wxS("Status")), names.end());
}

// The title's pattern is split once for many titles: titles of collections with other patterns,
// read in turn, and a pattern changed after titles were made, each give their own title.
TEST(CollectibleTemplates, DisplayTitleFollowsThePatternOfItsCollection)
{
    TestKindCollection first, second;
    first.titleTemplate = wxS("#[index] [title]");
    second.titleTemplate = wxS("[TITLE] / [year]");
    // This title holds a tag itself. Tags in an inserted value are replaced too, so "[TITLE] /
    // [year]" gives "Mark 1990 / 1990"; it also shows that the letter case of a tag does not
    // matter.
    TestKind a(wxS("Thaler")), b(wxS("Mark [year]"));
    first.Take(a);
    second.Take(b);
    a.SetIndex(7);
    a.SetYear(1780);
    b.SetYear(1990);
    // The second round reads each title after the other collection's pattern was used, so a split
    // pattern kept from the wrong collection would show.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(a.GetDisplayTitle(), wxS("#7 Thaler"));
        EXPECT_EQ(b.GetDisplayTitle(), wxS("Mark 1990 / 1990"));
    }
    first.titleTemplate = wxS("[year]: [title]");
    EXPECT_EQ(a.GetDisplayTitle(), wxS("1780: Thaler"));
    // This pattern begins with the whole of the one before, so a kept pattern has to be compared
    // in full to be seen as changed.
    first.titleTemplate = wxS("[year]: [title] (#[index])");
    EXPECT_EQ(a.GetDisplayTitle(), wxS("1780: Thaler (#7)"));
    // Only the pattern may be kept between calls; the values are read anew each time.
    a.SetYear(1781);
    EXPECT_EQ(a.GetDisplayTitle(), wxS("1781: Thaler (#7)"));
}

TEST(CollectibleTemplates, DisplayTitleAndTags)
{
    TestKindCollection collection;
    collection.titleTemplate = wxS("#[index] [title] ([year])");
    TestKind item(wxS("Dollar & <Co>"));
    collection.Take(item);
    item.SetIndex(4);
    // Without a year the brackets round it go as well, together with the space before them. The
    // title is plain text, so & and < are not escaped.
    EXPECT_EQ(item.GetDisplayTitle(), wxS("#4 Dollar & <Co>"));
    item.SetYear(1999);
    EXPECT_EQ(item.GetDisplayTitle(), wxS("#4 Dollar & <Co> (1999)"));
    // An empty pattern falls back to the index and the title, which is why the year disappears
    // although it is set.
    collection.titleTemplate.clear();
    EXPECT_EQ(item.GetDisplayTitle(), wxS("#4 Dollar & <Co>"));

    item.SetCountry(wxS("Peru"));
    item.SetCurrency(wxS("Sol"));
    CCountryEntry& peru = collection.AddEntry<CCountryEntry>(collection.countries, wxS("Peru"));
    peru.GetCommentsRef().SetText(wxS("Andes"));
    // This link comes first but has another category. The national bank's tags must therefore pick
    // the link by its category, not by its place.
    peru.GetLinks().Add(CWebLink(wxS("https://bank.example/"), wxS("Other"), wxS("Shops")));
    peru.GetLinks().Add(CWebLink(wxS("https://bcrp.example/"), wxS("Central Reserve"), wxS("national bank")));
    CHtmlTemplate view(wxS("[country]|[country_comments]|[country_nationalbank]|[country_nationalbankurl]|"
                           "[currency_comments]|[currency_nameorigin]|[quality_comments]|[quality_mark]|"
                           "[index]|[buy_comments]|[status]|[storage]|[unknown]"),
                       CHtmlTemplate::ModeRaw);
    item.GetStatus().SetStatusName(wxS("Sold"));
    collection.AddEntry<CCurrencyEntry>(collection.currencies, wxS("Sol")).SetNameOrigin(wxS("the sun"));
    item.SetQuality(wxS("VF"));
    collection.AddEntry<CQualityEntry>(collection.qualities, wxS("VF")).SetPoints(35);
    // The tags reach the reference lists through the item's texts: "Sol" finds the currency entry
    // and its origin, "VF" the quality entry and its 35 points. Tags that are known but have no
    // value become empty.
    EXPECT_TRUE(item.ReplaceTags(view, false));
    // a tag no one fills is left, and the answer says so
    EXPECT_EQ(std::string(view.Text().utf8_str()),
              "Peru|Andes|Central Reserve|https://bcrp.example/||the sun||35|4||Sold||[unknown]");
}

// Each kind's own title pattern with the value at its start, in its middle, at its end or all of
// them empty: the separators an empty value leaves go, inside the title and at its ends, and a
// comma inside a value stays.
TEST(CollectibleTemplates, DisplayTitleOfEveryKindWithEmptyValues)
{
    // The kinds are grouped by the pattern they share, so one case serves a whole group.
    const CollectionKind money[] = {kKindCoin, kKindBanknote, kKindStamp};
    const CollectionKind printed[] = {kKindPoster, kKindBook};
    const CollectionKind titled[] = {kKindDisc, kKindMovie, kKindMedal, kKindCustom};
    struct Case
    {
        // A view of one of the arrays above, not a copy, so those arrays must outlive the cases.
        std::span<const CollectionKind> kinds;
        const char* what;
        double nominal; // coins, banknotes and stamps
        const char* title;
        const char* author; // books and posters
        const char* currency;
        const char* country;
        int32_t year; // 0: none
        // For a coin without a currency the pattern first gives "#7 10 , Peru (1999)", and the
        // space before the comma goes. For a book without an author "Golf, , Peru" becomes "Golf,
        // Peru". With the year alone both commas go, leaving "#7. (1999)", while the full stop
        // after the index stays.
        const char* shown;
    };
    // "#[index] [nominal] [currency], [country] ([year])"
    const Case cases[] = {
        {money, "all", 10, "", "", "Sol", "Peru", 1999, "#7 10 Sol, Peru (1999)"},
        {money, "no currency", 10, "", "", "", "Peru", 1999, "#7 10, Peru (1999)"},
        {money, "no country", 10, "", "", "Sol", "", 1999, "#7 10 Sol (1999)"},
        {money, "no year", 10, "", "", "Sol", "Peru", 0, "#7 10 Sol, Peru"},
        {money, "nominal only", 10, "", "", "", "", 0, "#7 10"},
        {money, "currency only", 10, "", "", "Sol", "", 0, "#7 10 Sol"},
        {money, "comma in a value", 10, "", "", "", "Korea, Republic of", 0, "#7 10, Korea, Republic of"},
        // "#[index]. [title], [author], [country] ([year])"
        {printed, "all", 0, "Golf", "Ann", "", "Peru", 1999, "#7. Golf, Ann, Peru (1999)"},
        {printed, "no title", 0, "", "Ann", "", "Peru", 1999, "#7., Ann, Peru (1999)"},
        {printed, "no author", 0, "Golf", "", "", "Peru", 1999, "#7. Golf, Peru (1999)"},
        {printed, "no country", 0, "Golf", "Ann", "", "", 1999, "#7. Golf, Ann (1999)"},
        {printed, "no country nor year", 0, "Golf", "Ann", "", "", 0, "#7. Golf, Ann"},
        {printed, "title only", 0, "Golf", "", "", "", 0, "#7. Golf"},
        {printed, "year only", 0, "", "", "", "", 1999, "#7. (1999)"},
        {printed, "none", 0, "", "", "", "", 0, "#7."},
        {printed, "comma in the title", 0, "Golf, Tennis", "", "", "", 0, "#7. Golf, Tennis"},
        {printed, "comma in the author", 0, "Golf", "Ann, Bob", "", "Peru", 0, "#7. Golf, Ann, Bob, Peru"},
        // "#[index] [title]"
        {titled, "title", 0, "Golf", "", "", "", 0, "#7 Golf"},
        {titled, "none", 0, "", "", "Sol", "Peru", 1999, "#7"},
        {titled, "comma in the title", 0, "Golf, Tennis", "", "", "", 0, "#7 Golf, Tennis"},
    };
    for (const Case& c : cases) {
        for (CollectionKind kind : c.kinds) {
            TestKindCollection collection;
            collection.SetKind(kind);
            // The custom kind keeps the pattern the test collection starts with; it has to give
            // the index and the title like the other kinds of its group.
            if (kind != kKindCustom)
                collection.titleTemplate = CollectibleTitleTemplate(kind);
            // The item comes from the factory and goes back through DestroyCatalogItem, not
            // through a plain delete. It is declared after the collection and so is destroyed
            // before it, while the collection it was taken into still exists.
            std::unique_ptr<CCatalogItem, void (*)(CCatalogItem*)> made(MakeKindCollectible(kind), DestroyCatalogItem);
            auto* item = dynamic_cast<CCollectible*>(made.get());
            ASSERT_TRUE(item) << int(kind);
            collection.Take(*item);
            item->SetIndex(7);
            // A null result of the cast means that the kind has no such field. Stamps need a cast
            // of their own for the nominal, and kinds with neither nominal nor author skip all
            // three.
            if (auto* coin = dynamic_cast<CMoneyCollectible*>(item))
                coin->SetNominal(c.nominal);
            if (auto* stamp = dynamic_cast<CStamp*>(item))
                stamp->SetNominal(c.nominal);
            if (auto* book = dynamic_cast<CPrintedCollectible*>(item))
                book->SetAuthor(wxString::FromUTF8(c.author));
            item->SetTitleText(wxString::FromUTF8(c.title));
            item->SetCurrency(wxString::FromUTF8(c.currency));
            item->SetCountry(wxString::FromUTF8(c.country));
            // In the cases 0 stands for no year. Setting it would not do, because an item can hold
            // 0 as a real year.
            if (c.year != 0)
                item->SetYear(c.year);
            EXPECT_EQ(item->GetDisplayTitle(), wxString::FromUTF8(c.shown)) << int(kind) << " " << c.what;
        }
    }
}

TEST(CollectibleTemplates, ReplacementStopsWhenNoTagIsLeft)
{
    TestKindCollection collection;
    TestKind item(wxS("x"));
    collection.Take(item);
    CHtmlTemplate view(wxS("[title] and nothing more"), CHtmlTemplate::ModeRaw);
    // False says that no tag is left, so there is nothing for a further step to fill; the test
    // with [unknown] gets true.
    EXPECT_FALSE(item.ReplaceTags(view, false));
    EXPECT_EQ(view.Text(), wxS("x and nothing more"));
}

TEST(CollectibleTemplates, DonatorHtml)
{
    TestKindCollection collection;
    // Three contacts with neither mail nor site, told apart by their names: the second is itself a
    // mail address and becomes a mail link, while the comma in the third keeps it plain text.
    for (const wxChar* contact : {wxS("Contact"), wxS("bob@example.org"), wxS("bob, x@example.org")})
        collection.AddEntry<CContactEntry>(collection.contacts, contact);
    collection.AddEntry<CContactEntry>(collection.contacts, wxS("Mail & Co"))
        .Set(CContactEntry::Email, wxS("m@example.org"));
    CContactEntry& site = collection.AddEntry<CContactEntry>(collection.contacts, wxS("Site"));
    // The & and the quotes must be escaped inside the attributes, or the first quote would end the
    // href early.
    site.Set(CContactEntry::WebSite, wxS("https://example.org/?a=1&b=\"2\""));
    // The leading space and the mixed letter case must not make this pass for a web address. It is
    // shown after the name as it was entered, space included.
    collection.AddEntry<CContactEntry>(collection.contacts, wxS("Script"))
        .Set(CContactEntry::WebSite, wxS(" JavaScript:alert(\"x\")"));
    collection.AddEntry<CContactEntry>(collection.contacts, wxS("Launcher"))
        .Set(CContactEntry::WebSite, wxS("/home/u/run.desktop"));
    const struct
    {
        const char* donator;
        const char* html;
    } cases[] = {
        {"", ""},
        {"Ann <a&b>", "Ann &lt;a&amp;b&gt;"},
        // no contact of that name: the text, even when it looks like an address
        {"ann@example.org", "ann@example.org"},
        // a contact without mail or site
        {"Contact", "Contact"},
        {"bob@example.org", "<a href=\"mailto:bob@example.org\">bob@example.org</a>"},
        {"bob, x@example.org", "bob, x@example.org"},
        {"Mail & Co", "<a title=\"m@example.org\" href=\"mailto:m@example.org\">Mail &amp; Co</a>"},
        {"Site", "<a title=\"https://example.org/?a=1&amp;b=&quot;2&quot;\" "
                 "href=\"https://example.org/?a=1&amp;b=&quot;2&quot;\" target=\"_blank\">Site</a>"},
        // a site that is no web address is shown, never linked
        {"Script", "Script ( JavaScript:alert(&quot;x&quot;))"},
        {"Launcher", "Launcher (/home/u/run.desktop)"},
    };
    // Contacts are found by the donator's text, so setting the text on a new item is all that each
    // case needs.
    for (const auto& c : cases) {
        TestKind item;
        collection.Take(item);
        item.SetDonator(wxString::FromUTF8(c.donator));
        EXPECT_EQ(item.GetDonatorHtml(), wxString::FromUTF8(c.html)) << c.donator;
    }
}

TEST(CollectibleTemplates, PreviewFillsTheCollectiblesTags)
{
    TestKindCollection collection;
    TestKind item(wxS("x"));
    collection.Take(item);
    item.SetDonator(wxS("a@b.example"));
    collection.AddEntry<CContactEntry>(collection.contacts, wxS("a@b.example"));
    // [collectible_title] is the caption of the kind, "Test item", and [title] is the item's own
    // title. The donator arrives as finished HTML and must not be escaped again.
    CHtmlTemplate view(wxS("<p>[collectible_title]: [donator] [title]</p>"), CHtmlTemplate::ModeHtml);
    std::vector<wxString> files;
    EXPECT_TRUE(item.RenderView(view, files));
    EXPECT_EQ(view.Text(), wxS("<p>Test item: <a href=\"mailto:a@b.example\">a@b.example</a> x</p>"));
}

TEST(CollectibleLookups, ContinentAndLastCountry)
{
    TestKind item;
    // The country is compared without regard to letter case. An empty name and an unknown one
    // share the answer 8.
    const struct
    {
        const char* country;
        int continent;
    } cases[] = {{"France", 2}, {"germany", 2}, {"Antarctica", 6}, {"", 8}, {"Atlantis", 8}};
    for (const auto& c : cases) {
        item.SetCountry(wxString::FromUTF8(c.country));
        EXPECT_EQ(item.GetContinent(), c.continent) << c.country;
    }

    // Both settings get a known value first, so the result does not depend on earlier runs and a
    // setting that is left alone can be told from one that was written.
    WriteSettingString(wxS("DlgItemCollectible"), wxS("LastCountry"), wxS("before"));
    WriteSettingString(wxS("DlgItemCollectible"), wxS("LastCurrency"), wxS("before"));
    item.SetCountry(wxS("Peru"));
    item.SetCurrency(wxString());
    item.RememberLastCountryCurrency();
    EXPECT_EQ(GetSettingString(wxS("DlgItemCollectible"), wxS("LastCountry"), wxString()), wxS("Peru"));
    // an empty currency leaves the last one
    EXPECT_EQ(GetSettingString(wxS("DlgItemCollectible"), wxS("LastCurrency"), wxString()), wxS("before"));
}

TEST(CollectibleYear, Operations)
{
    TestKind item;
    item.SetYear(1999);
    // Switching the flag off hides the year but keeps its number, so switching it on again brings
    // 1999 back.
    item.SetYearFlag(false);
    EXPECT_FALSE(item.IsYearSet());
    EXPECT_EQ(item.GetYearText(), wxS("N/A"));
    item.SetYearFlag(true);
    EXPECT_EQ(item.GetYearText(), wxS("1999"));
    // The word for a missing year is accepted in any letter case here and clears the year.
    item.SetYearText(wxS("n/a"));
    EXPECT_FALSE(item.IsYearSet());
    EXPECT_EQ(item.GetCenturyText(), wxString());
}

TEST(CollectibleReferences, RenamedAndCountedThroughTheirTexts)
{
    TestKindCollection collection;
    TestKind& item = collection.Add(0, wxS("x"));
    item.SetDonator(wxS("Ann"));
    item.SetCountry(wxS("Peru"));
    item.SetQuality(wxS("VF"));
    // The entries are added after the item's texts are set, yet each counts one use: the link
    // between an item and an entry is the equal text.
    CContactEntry& ann = collection.AddEntry<CContactEntry>(collection.contacts, wxS("Ann"));
    CCountryEntry& peru = collection.AddEntry<CCountryEntry>(collection.countries, wxS("Peru"));
    EXPECT_EQ(ann.GetUsageCount(), 1);
    EXPECT_EQ(peru.GetUsageCount(), 1);
    // Because the text is the link, a new title has to be written into the items that use the
    // entry; otherwise they would name a contact that no longer exists. The quality has no entry
    // and stays as it is.
    ann.SetTitle(wxS("Anna"));
    peru.SetTitle(wxS("Republic of Peru"));
    EXPECT_EQ(item.GetDonator(), wxS("Anna"));
    EXPECT_EQ(item.GetCountry(), wxS("Republic of Peru"));
    EXPECT_EQ(item.GetQuality(), wxS("VF"));
}
