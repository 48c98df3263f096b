/*
 * Checks the figures and links that FillStatistics writes into an HTML template, and the helpers
 * behind chart captions and continent levels. A test builds the fixture's collection with Make,
 * alters the collectibles through items and calls Fill, which rebuilds the derived lists, fills a
 * template and returns the finished text. The template is mostly kFixture, where a token in braces
 * stands in each optional block, so the output shows which blocks were kept. Later tests cover
 * links back to collectibles and the choice of template by interface language, a global setting
 * that has to be put back.
 */
#include "document/ChartData.h"
#include "document/StatisticsPage.h"
#include "base/LangString.h"
#include "base/ProgramDir.h"
#include "model/CollectionData.h"
#include "model/HtmlTemplate.h"
#include "model/ReferenceEntries.h"
#include "tests/model/CollectionTestSupport.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <functional>

using namespace vr;
using namespace vrtest;

namespace {

// Every block leaves a token behind while it stays; the figures sit beside them.
const char* const kFixture =
    "c=[collectibles] lists=[countries]/[currencies]/[contacts]/[quality_levels]"
    "<!--<non_empty_collection>-->{inner} n=[collectibles]"
    " used=[countries_used]([countries_used_percent]),[currencies_used]([currencies_used_percent]),"
    "[contacts_used]([contacts_used_percent]),[quality_levels_used]([quality_levels_used_percent])"
    " per=[collectibles_per_country]/[collectibles_per_currency]"
    "<!--<prices>-->{prices} bought=[collectibles_bought]([collectibles_bought_percent])"
    " not=[collectibles_not_bought]([collectibles_not_bought_percent])"
    " valued=[collectibles_catalog_price_set]([collectibles_catalog_price_set_percent])"
    " unvalued=[collectibles_catalog_price_not_set]([collectibles_catalog_price_not_set_percent])"
    "<!--<collectible_prices>-->{collectible_prices} sum=[collection_price]/[collection_price_catalogue]"
    " each=[single_collectible_price]/[single_collectible_price_catalogue]"
    "<!--<expensive_collectible>-->{dearest}"
    " dear=[expensive_collectible_price] <a href=\"vr:[expensive_collectible_item_id]\">[expensive_collectible_item]</a>"
    "<!--</expensive_collectible>-->"
    "<!--<expensive_collectible_catalogue>-->{most_valued}"
    " valued=[expensive_collectible_price_catalogue] <a href=\"vr:[expensive_collectible_item_catalogue_id]\">"
    "[expensive_collectible_item_catalogue]</a>"
    "<!--</expensive_collectible_catalogue>-->"
    "<!--</collectible_prices>-->"
    "<!--</prices>-->"
    "<!--<coins_collection>-->{coins} comm=[commemorative_coins]([commemorative_coins_percent])"
    " nclt=[nclt_coins]([nclt_coins_percent])<!--</coins_collection>-->"
    "<!--<collectible_years>-->{years} noyear=[collectibles_no_year]([collectibles_no_year_percent])"
    " avg=[collectibles_average_year] period=[collection_period]"
    " old=[collectible_oldest_year] <a href=\"vr:[collectible_oldest_item_id]\">[collectible_oldest_item]</a>"
    " young=[collectible_youngest_year] <a href=\"vr:[collectible_youngest_item_id]\">[collectible_youngest_item]</a>"
    "<!--</collectible_years>-->"
    "<!--<circulation>-->{circulation} in=[collectibles_in_circulation]([collectibles_in_circulation_percent])"
    " out=[collectibles_withdrawn]([collectibles_withdrawn_percent])<!--</circulation>-->"
    "<!--</non_empty_collection>--> end=[collectibles]";

// One token for each optional block of kFixture. A block added to that template needs its token
// here too, or nothing checks whether it was kept.
const char* const kBlockTokens[] = {"{inner}", "{prices}", "{collectible_prices}", "{dearest}", "{most_valued}",
                                    "{coins}", "{years}", "{circulation}"};

// The collection is a member, so each test starts with a new one. The items vector holds plain
// pointers to the collectibles Make put into the root container and frees none of them.
class StatisticsPageTest : public CollectionTest
{
public:
    // A collection of the kind with the price switch as given and the collectibles in its root
    // container, each given a title by its position ("c1", "c2" ...).
    CCollectionData& Make(CollectionKind kind, bool prices, int count)
    {
        collection.SetCollectionKind(kind);
        collection.Reset();
        collection.SetPricesUsed(prices ? 1 : 0);
        // Make appends to items and never clears it, so a test that calls it more than once has to
        // empty the vector first.
        for (int i = 0; i < count; ++i)
            items.push_back(AddItem(wxString::Format(wxS("c%d"), i + 1)));
        collection.RebuildAllItems();
        collection.RebuildStatisticsItems();
        return collection;
    }
    // Hands the new object to the root container and returns the pointer for the test to alter. It
    // neither records the object in items nor rebuilds any list; Make does both, and a test that
    // calls this directly must rebuild before it searches the collection.
    TestCollectible* AddItem(const wxString& title)
    {
        auto* item = new TestCollectible(title);
        collection.GetRootContainer()->AddItem(item);
        return item;
    }
    wxString Fill(const wxString& text = wxString::FromUTF8(kFixture))
    {
        // Tests change prices, years and the container's statistics switch after Make, so the
        // lists are rebuilt here again before the figures are read.
        collection.RebuildAllItems();
        collection.RebuildStatisticsItems();
        CHtmlTemplate page(text, CHtmlTemplate::ModeHtmlAlt);
        FillStatistics(page, collection);
        return page.GetText();
    }
    // Gives the number in plain decimal, the form a link carries, so that an expected link can be
    // put together from it.
    static wxString Id(const CCatalogItem* item) { return wxString::Format(wxS("%lu"), item->GetItemId()); }

    CCollectionData collection;
    std::vector<TestCollectible*> items;
};

// The entry types share no constructor that takes a title, so it is set afterwards. The tests pass
// the returned pointer straight to a reference list's Add and never free it themselves.
template <typename Entry>
Entry* NewEntry(const char* title)
{
    auto* entry = new Entry();
    entry->SetTitleText(wxString::FromUTF8(title));
    return entry;
}

} // namespace

TEST_F(StatisticsPageTest, BlocksKeptOrDroppedByTheFigures)
{
    // The setup function runs after Make, so it may index items, though only below count. The kept
    // list names exactly the tokens that must survive; every other token of kBlockTokens must be
    // gone.
    struct Case
    {
        const char* name;
        CollectionKind kind;
        bool prices;
        int count;
        std::function<void(StatisticsPageTest&)> setup;
        std::vector<const char*> kept;
    };
    auto none = [](StatisticsPageTest&) {};
    auto priced = [](StatisticsPageTest& t) { t.items[0]->price = 3; };
    // Uses the second collectible while the price goes to the first, so the dearest and the most
    // valued are different objects when both are set. It needs a count of at least 2.
    auto valuedOnly = [](StatisticsPageTest& t) { t.items[1]->catalogPrice = 4; };
    auto both = [](StatisticsPageTest& t) {
        t.items[0]->price = 3;
        t.items[1]->catalogPrice = 4;
    };
    auto dated = [](StatisticsPageTest& t) {
        t.items[0]->yearSet = true;
        t.items[0]->year = 1980;
    };
    // The two collectibles still exist, but their container no longer counts, so the page must
    // read exactly as it does with a count of 0.
    auto leftOut = [](StatisticsPageTest& t) { t.collection.GetRootContainer()->SetUseInStatistics(false); };
    // Each row isolates what decides a block. A price of 3 with the switch off keeps no price
    // block; with the switch on and nothing set, the prices block stays and the collectible_prices
    // block inside it goes. The coins block depends on the kind alone, circulation stays for coins
    // and banknotes but not for stamps or books, and one collectible with a year is enough for the
    // years block.
    const Case cases[] = {
        {"no collectible at all", kKindCoin, true, 0, none, {}},
        {"collectibles left out of the statistics", kKindCoin, true, 2, leftOut, {}},
        {"price switch off", kKindCoin, false, 2, priced, {"{inner}", "{coins}", "{circulation}"}},
        {"prices on, none set", kKindCoin, true, 2, none, {"{inner}", "{prices}", "{coins}", "{circulation}"}},
        // a line about the dearest or the most valued only when there is one
        {"a price set", kKindCoin, true, 2, priced,
         {"{inner}", "{prices}", "{collectible_prices}", "{dearest}", "{coins}", "{circulation}"}},
        {"only a catalogue value set", kKindCoin, true, 2, valuedOnly,
         {"{inner}", "{prices}", "{collectible_prices}", "{most_valued}", "{coins}", "{circulation}"}},
        {"a price and a catalogue value", kKindCoin, true, 2, both,
         {"{inner}", "{prices}", "{collectible_prices}", "{dearest}", "{most_valued}", "{coins}", "{circulation}"}},
        {"banknotes", kKindBanknote, false, 2, none, {"{inner}", "{circulation}"}},
        {"stamps", kKindStamp, false, 2, none, {"{inner}"}},
        {"a year set", kKindBook, false, 2, dated, {"{inner}", "{years}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, items[0] would still be the first collectible of an earlier case, and the
        // setup would alter that one instead of the one just made.
        items.clear();
        Make(c.kind, c.prices, c.count);
        c.setup(*this);
        const wxString text = Fill();
        for (const char* token : kBlockTokens) {
            // Both sides are C strings, so one is wrapped in wxString to compare the text and not
            // the pointers.
            const bool kept = std::find_if(c.kept.begin(), c.kept.end(), [&](const char* k) {
                                  return wxString(k) == token;
                              }) != c.kept.end();
            EXPECT_EQ(text.Contains(token), kept) << token << " in " << text;
        }
        // The block markers must disappear from the output whether their block was kept or
        // dropped.
        EXPECT_FALSE(text.Contains(wxS("<!--"))) << text;
        // With no block kept, the whole output is known and compared in full. The text before and
        // after the outer block remains, with its counts at 0.
        if (c.kept.empty())
            EXPECT_EQ(text, wxS("c=0 lists=0/0/0/0 end=0"));
        else
            EXPECT_TRUE(text.EndsWith(wxString::Format(wxS(" end=%d"), c.count))) << text;
    }
}

TEST_F(StatisticsPageTest, EveryFigureOfACoinCollection)
{
    Make(kKindCoin, true, 4);
    struct Values
    {
        float price, catalog;
        int year; // 0: no year
        int coinType;
        bool inUse;
        const char* country;
        const char* currency;
    };
    // Rows two and three tie for the highest price and catalogue value, and rows one and three for
    // the oldest year, so the test also shows which of two equals is named. The last row sets
    // nothing: it counts in the total of 4 and falls on the negative side of each figure.
    const Values values[] = {
        {2.0f, 0.0f, 1900, 1, true, "Peru", "Sol"},
        {6.0f, 9.0f, 1950, 2, false, "Peru", "Sol"},
        {6.0f, 9.0f, 1900, 1, true, "Chile", "Sol"},
        {0.0f, 0.0f, 0, 0, false, "", ""},
    };
    for (size_t i = 0; i < items.size(); ++i) {
        const Values& v = values[i];
        items[i]->price = v.price;
        items[i]->catalogPrice = v.catalog;
        items[i]->yearSet = v.year != 0;
        items[i]->year = v.year;
        items[i]->coinType = v.coinType;
        items[i]->inUse = v.inUse;
        items[i]->country = wxString::FromUTF8(v.country);
        items[i]->currency = wxString::FromUTF8(v.currency);
    }
    // The donator is what makes a contact count as used here: Ann is one of two contacts, which
    // gives 1(50 %).
    items[0]->donator = wxS("Ann");
    // Four countries are listed and two are used, hence 50 %. The list of quality levels stays
    // empty, so its share has no divisor and shows as empty brackets.
    for (const char* name : {"Peru", "Chile", "Spain", "Italy"})
        collection.GetCountries().Add(NewEntry<CCountryEntry>(name));
    collection.GetCurrencies().Add(NewEntry<CCurrencyEntry>("Sol"));
    collection.GetContacts().Add(NewEntry<CContactEntry>("Ann"));
    collection.GetContacts().Add(NewEntry<CContactEntry>("Bob"));

    const wxString text = Fill();
    // Paid prices 2 + 6 + 6 give 14, divided by the 3 bought and not by all 4, so 4.67; catalogue
    // values 9 + 9 give 18, or 9 each. The years 1900, 1950 and 1900 average 1916.67, shown cut to
    // 1916, and the period counts both end years: 1950 - 1900 + 1 = 51. Four collectibles over two
    // used countries and one currency give 2/4. The "#1" is part of the display title and not a
    // position, since c1 and c2 both carry it.
    const wxString expected[] = {
        wxS("c=4 lists=4/1/2/0{inner} n=4 used=2(50 %),1(100 %),1(50 %),0() per=2/4{prices}"),
        wxS("bought=3(75 %) not=1(25 %) valued=2(50 %) unvalued=2(50 %){collectible_prices}"),
        wxS("sum=$ 14/$ 18 each=$ 4.67/$ 9"),
        // the first of the highest price and of the highest catalogue value
        wxS("dear=$ 6 <a href=\"vr:") + Id(items[1]) + wxS("\">#1 c2</a>"),
        wxS("valued=$ 9 <a href=\"vr:") + Id(items[1]) + wxS("\">#1 c2</a>{coins}"),
        wxS("{coins} comm=2(50 %) nclt=1(25 %){years}"),
        wxS("{years} noyear=1(25 %) avg=1916 period=51"),
        wxS("old=1900 <a href=\"vr:") + Id(items[0]) + wxS("\">#1 c1</a>"),
        wxS("young=1950 <a href=\"vr:") + Id(items[1]) + wxS("\">#1 c2</a>{circulation}"),
        wxS("{circulation} in=2(50 %) out=2(50 %) end=4"),
    };
    for (const wxString& part : expected)
        EXPECT_TRUE(text.Contains(part)) << part << "\nnot in\n" << text;
}

TEST_F(StatisticsPageTest, ValuesAreEscapedAndNeverFilledAgain)
{
    Make(kKindCoin, true, 2);
    items[0]->price = 1;
    items[0]->yearSet = true;
    items[0]->year = 10;
    items[0]->SetTitleText(wxS("<b>&"));
    // the dearest and the oldest: its title names keys filled after it would be
    const wxString keys = wxS("[collectible_youngest_year] [expensive_collectible_price_catalogue]");
    items[1]->price = 5;
    items[1]->catalogPrice = 3;
    items[1]->yearSet = true;
    items[1]->year = -50; // before the era
    items[1]->SetTitleText(keys);
    const wxString text = Fill();
    // This title comes out as the youngest collectible's, since year 10 is later than -50. Its
    // markup characters must arrive as entities inside the link.
    EXPECT_TRUE(text.Contains(wxS(">#1 &lt;b&gt;&amp;</a>"))) << text;
    EXPECT_FALSE(text.Contains(wxS("<b>"))) << text;
    // The key names in the title must stay as typed. Filling the keys one after another over the
    // whole page would replace them with a year and a price.
    EXPECT_TRUE(text.Contains(wxS(">#1 ") + keys + wxS("</a>{most_valued} valued="))) << text;
    EXPECT_TRUE(text.Contains(wxS("old=-50 <a href=\"vr:") + Id(items[1]) + wxS("\">#1 ") + keys)) << text;
    // Negative years are plain numbers in the subtraction: 10 - (-50) + 1 = 61.
    EXPECT_TRUE(text.Contains(wxS("period=61 "))) << text;
}

// Circulation is counted over the collectibles the page counts, so the withdrawn figure never
// goes below zero when the root container is left out of the statistics.
TEST_F(StatisticsPageTest, CirculationCountsTheCollectiblesOfThePage)
{
    Make(kKindBanknote, false, 2);
    items[0]->inUse = true;
    items[1]->inUse = true;
    collection.GetRootContainer()->SetUseInStatistics(false);
    CContainer* box = AddContainer(collection, wxS("Box"), {"b1", "b2"});
    // One of the two counted banknotes is in circulation. Counting the two in the root container
    // as well would give 3 in circulation out of 2, and so -1 withdrawn.
    static_cast<TestCollectible*>(box->GetAt(0))->inUse = true;
    const wxString text = Fill();
    EXPECT_TRUE(text.Contains(wxS("{circulation} in=1(50 %) out=1(50 %) end=2"))) << text;
}

TEST_F(StatisticsPageTest, ZeroDivisorsAndMissingBlocks)
{
    // The setting supplies the text shown for an average price when nothing was paid, so it has to
    // be written before the page is filled.
    WriteSettingString(wxS("Settings"), wxS("EmptyPrice"), wxS("none"));
    Make(kKindCoin, true, 1);
    items[0]->catalogPrice = 8;
    // No list entries and nothing paid: percent and ratio keys empty, the average "EmptyPrice".
    wxString text = Fill();
    EXPECT_TRUE(text.Contains(wxS("used=0(),0(),0(),0() per=/{prices}"))) << text;
    // The paid average has no divisor and takes the setting's text, while the catalogue average is
    // 8 / 1. The two sides are worked out separately.
    EXPECT_TRUE(text.Contains(wxS("each=none/$ 8{most_valued} valued=$ 8 <a href=\"vr:") + Id(items[0]))) << text;
    EXPECT_FALSE(text.Contains(wxS("dear="))) << text;
    // a page without the line's block keeps the line, with the three values empty
    EXPECT_EQ(Fill(wxS("<!--<non_empty_collection>--><!--<prices>--><!--<collectible_prices>-->"
                       "dear=[expensive_collectible_price] <a href=\"vr:[expensive_collectible_item_id]\">"
                       "[expensive_collectible_item]</a><!--</collectible_prices>--><!--</prices>-->"
                       "<!--</non_empty_collection>-->")),
              wxS("dear= <a href=\"vr:\"></a>"));

    // Without the outer block the page shows nothing; nested blocks may be missing.
    EXPECT_EQ(Fill(wxS("plain [collectibles] page")), wxString());
    // With only the outer block present, [collectibles] is filled before it and inside it, yet
    // [countries] after it stays as written: the list sizes are not filled in the text that
    // follows the block.
    EXPECT_EQ(Fill(wxS("a=[collectibles]<!--<non_empty_collection>-->b=[collectibles]"
                       "<!--</non_empty_collection>-->c=[countries]")),
              wxS("a=1b=1c=[countries]"));
}

TEST_F(StatisticsPageTest, LinksFindTheCollectibleByItsId)
{
    Make(kKindCoin, false, 3);
    CCatalogItem* second = items[1];
    // The link is kept as text, so it can still be looked up after its collectible has been
    // deleted.
    const wxString link = kStatisticsLinkPrefix + Id(second);
    EXPECT_EQ(FindLinkedCollectible(collection, link), second);

    // a copy is another object with a number of its own
    std::unique_ptr<CCatalogItem> copy(collection.GetRootContainer()->MakeCopy(second));
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy->GetItemId(), second->GetItemId());

    ASSERT_TRUE(collection.DeleteCollectible(second));
    EXPECT_EQ(FindLinkedCollectible(collection, link), nullptr);
    // a new object never takes the deleted one's number
    TestCollectible* added = AddItem(wxS("new"));
    // AddItem rebuilds nothing, so the new collectible is made known to the collection before the
    // lookups below.
    collection.RebuildAllItems();
    EXPECT_NE(added->GetItemId(), copy->GetItemId());
    EXPECT_EQ(FindLinkedCollectible(collection, link), nullptr);
    EXPECT_EQ(FindLinkedCollectible(collection, kStatisticsLinkPrefix + Id(added)), added);

    unsigned long id = 7;
    // Only the exact lower-case prefix followed by digits alone is a link. The list covers no
    // number, trailing letters, a sign, a space, another scheme, an upper-case prefix, a second
    // colon and a number too large for unsigned long.
    for (const char* address : {"vr:", "vr:12x", "vr:-3", "vr: 4", "http://x/1", "VR:5", "vr:edit:1",
                                "vr:99999999999999999999999"}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(ParseStatisticsLink(wxString::FromUTF8(address), id));
        EXPECT_EQ(FindLinkedCollectible(collection, wxString::FromUTF8(address)), nullptr);
    }
    // Leading zeros are allowed and the number is read as decimal; read as octal, 0042 would give
    // 34.
    EXPECT_TRUE(ParseStatisticsLink(wxS("vr:0042"), id));
    EXPECT_EQ(id, 42ul);
}

TEST_F(StatisticsPageTest, TemplateOfTheInterfaceLanguageElseEnglish)
{
    SetProgramDirOverride(dir.Path());
    wxFileName::Mkdir(dir.Path() + wxS("Lng"), 0700);
    wxFileName::Mkdir(dir.Path() + wxS("Stats"), 0700);
    ASSERT_TRUE(WriteFile(dir.Path() + wxS("Lng/Test.lng"), "[Columns]\n"));
    ASSERT_TRUE(WriteFile(dir.Path() + wxS("Lng/Other.lng"), "[Columns]\n"));
    ASSERT_TRUE(WriteFile(dir.Path() + wxS("Stats/Test.htm"), "test page"));
    // This file is deliberately not created, so the first load fails, and the path is seen to be
    // returned without a check that the file exists.
    const wxString english = dir.Path() + wxS("Stats/English.htm");

    SetInterfaceLanguage(wxString());
    EXPECT_EQ(GetStatisticsTemplatePath(), english);
    CHtmlTemplate page;
    wxString error;
    EXPECT_FALSE(LoadStatisticsTemplate(page, error));
    EXPECT_EQ(error, wxS("Unable to load data from the file.\n\nFile: ") + english);

    ASSERT_TRUE(SetInterfaceLanguage(wxS("Test")));
    EXPECT_EQ(GetStatisticsTemplatePath(), dir.Path() + wxS("Stats/Test.htm"));
    EXPECT_TRUE(LoadStatisticsTemplate(page, error));
    EXPECT_EQ(page.Text(), wxS("test page"));
    // The string still held the message of the failed load, so a successful load has to clear it.
    EXPECT_TRUE(error.empty());

    ASSERT_TRUE(SetInterfaceLanguage(wxS("Other"))); // no page of its own
    EXPECT_EQ(GetStatisticsTemplatePath(), english);

    // Language and program directory are set through free functions and would outlast this test,
    // so both go back to their empty defaults for the tests that follow.
    SetInterfaceLanguage(wxString());
    SetProgramDirOverride(wxString());
}

// The page that ships with the program holds every block and placeholder and fills cleanly.
TEST_F(StatisticsPageTest, ShippedEnglishTemplate)
{
    const std::string bytes = ReadFile(BinDir() + wxS("Stats/English.htm"));
    ASSERT_FALSE(bytes.empty());
    const CHtmlTemplate page(wxString::FromUTF8(bytes), CHtmlTemplate::ModeHtmlAlt);
    for (const char* block : {"non_empty_collection", "prices", "collectible_prices", "expensive_collectible",
                              "expensive_collectible_catalogue", "coins_collection", "collectible_years",
                              "circulation"}) {
        SCOPED_TRACE(block);
        // Each name is looked up in the whole page, so a nested block is found without cutting out
        // the blocks around it first.
        CHtmlTemplate before, inner, after;
        EXPECT_TRUE(page.CutBlock(wxString::FromUTF8(block), before, inner, after));
    }
    // every key of the fixture, and no other
    wxString keys = wxString::FromUTF8(kFixture);
    // Walks from one opening bracket to the next and takes the key with both brackets, so a key
    // cannot match as a mere part of a longer one.
    for (size_t start = keys.find('['); start != wxString::npos; start = keys.find('[', start + 1)) {
        const wxString key = keys.Mid(start, keys.find(']', start) - start + 1);
        EXPECT_TRUE(page.Text().Contains(key)) << key;
    }
    for (const char* link : {"vr:[expensive_collectible_item_id]", "vr:[expensive_collectible_item_catalogue_id]",
                             "vr:[collectible_oldest_item_id]", "vr:[collectible_youngest_item_id]"})
        EXPECT_TRUE(page.Text().Contains(wxString::FromUTF8(link))) << link;

    // One price and one year are enough to keep the dearest and years blocks, so the link to
    // items[0] must appear, while the catalogue value block is dropped.
    Make(kKindCoin, true, 2);
    items[0]->price = 1;
    items[0]->yearSet = true;
    items[0]->year = 1999;
    const wxString text = Fill(page.Text());
    EXPECT_FALSE(text.Contains(wxS("<!--<"))) << text;
    EXPECT_FALSE(text.Contains(wxS("[collect"))) << text;
    EXPECT_TRUE(text.Contains(wxS("vr:") + Id(items[0]))) << text;
}

TEST(ChartData, HistogramCaptions)
{
    struct Case
    {
        size_t rows;
        std::array<const char*, 5> captions;
    };
    // Up to four rows fill the captions from the second on, leaving the first empty. From five
    // rows, caption i counted from 0 shows row rows * i / 4 rounded down, and the last caption
    // shows the last row: 10 rows give 0, 2, 5, 7 and then 9 instead of 10.
    const Case cases[] = {
        {0, {"", "", "", "", ""}},
        {1, {"", "r0", "", "", ""}},
        {3, {"", "r0", "r1", "r2", ""}},
        {4, {"", "r0", "r1", "r2", "r3"}},
        {5, {"r0", "r1", "r2", "r3", "r4"}},
        {8, {"r0", "r2", "r4", "r6", "r7"}},
        {10, {"r0", "r2", "r5", "r7", "r9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        std::vector<wxString> titles;
        for (size_t i = 0; i < c.rows; ++i)
            titles.push_back(wxString::Format(wxS("r%zu"), i));
        const auto captions = MakeHistogramCaptions(titles);
        for (size_t i = 0; i < captions.size(); ++i)
            EXPECT_EQ(captions[i], wxString::FromUTF8(c.captions[i])) << "caption " << i + 1;
    }
}

TEST(ChartData, ContinentLevels)
{
    using Seven = std::array<int, kContinentCount>;
    struct Case
    {
        Seven counts;
        Seven levels;
    };
    // A level is the number of continents whose count is at least as high, less one, so equals
    // share the last place of their group. In the first row both fives have two such counts and
    // get 1, the 2 gets 2, the 1 gets 3 and the zeros get 6. Seven equal counts therefore all get
    // 6, while a single non-zero count gets 0.
    const Case cases[] = {
        {{5, 0, 5, 2, 0, 0, 1}, {1, 6, 1, 2, 6, 6, 3}},
        {{0, 0, 0, 0, 0, 0, 0}, {6, 6, 6, 6, 6, 6, 6}},
        {{7, 6, 5, 4, 3, 2, 1}, {0, 1, 2, 3, 4, 5, 6}},
        {{3, 3, 3, 3, 3, 3, 3}, {6, 6, 6, 6, 6, 6, 6}},
        {{0, 0, 0, 9, 0, 0, 0}, {6, 6, 6, 0, 6, 6, 6}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeContinentLevels(c.counts), c.levels);

    // a later row of the same continent replaces the earlier one; unknown continents are skipped
    EXPECT_EQ(CollectContinentCounts({{0, 5}, {2, 5}, {3, 2}, {6, 1}, {7, 9}, {-1, 4}}), (Seven{5, 0, 5, 2, 0, 0, 1}));
    EXPECT_EQ(CollectContinentCounts({{1, 3}, {1, 8}}), (Seven{0, 8, 0, 0, 0, 0, 0}));
    EXPECT_EQ(CollectContinentCounts({}), Seven{});
}
