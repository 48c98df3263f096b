/*
 * Checks what CCollectionData and CCollectionStatistics answer for collections built in memory:
 * nouns, title templates, switches, custom fields, contacts, figures and row lists. A test sets
 * the kind, the settings or the language, calls Reset where the collection has to take them up,
 * adds items or reference entries, and then asks. Year, price and coin type figures also need
 * RebuildStatisticsItems after items change, because they come from a prepared item list.
 * Settings, language and program directory live outside the collection, so their order relative to
 * Reset or to the question decides the result.
 */
#include "base/LangString.h"
#include "base/ProgramDir.h"
#include "base/SettingsStore.h"
#include "model/CollectionData.h"
#include "model/CollectionStatistics.h"
#include "model/ReferenceEntries.h"
#include "tests/model/CollectionTestSupport.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <memory>

using namespace vr;
using namespace vrtest;

namespace {

using CollectionListsTest = CollectionTest;

// Builds a reference entry on the heap for a list's Add. Entry needs a default constructor and
// SetTitleText, and the title must be UTF-8.
template <typename Entry>
Entry* NewEntry(const char* title)
{
    auto* entry = new Entry();
    entry->SetTitleText(wxString::FromUTF8(title));
    return entry;
}

// Puts a new item into the container and hands the same pointer back, so a test can set fields
// after the insertion and later compare addresses in the results. Nothing here deletes the item.
TestCollectible* AddItem(CContainer& container, const char* title)
{
    auto* item = new TestCollectible(wxString::FromUTF8(title));
    container.AddItem(item);
    return item;
}

} // namespace

// Every case sets the kind before Reset, because Reset picks the nouns and the title template from
// it. Kind 9 has no nouns, yet it still gets the plain "#[index] [title]" template.
TEST_F(CollectionListsTest, ResetByKind)
{
    struct Case
    {
        CollectionKind kind;
        const char* noun;
        const char* plural;
        const char* titleTemplate;
    };
    const Case cases[] = {
        {kKindCoin, "Coin", "Coins", "#[index] [nominal] [currency], [country] ([year])"},
        {kKindBanknote, "Banknote", "Banknotes", "#[index] [nominal] [currency], [country] ([year])"},
        {kKindPoster, "Poster", "Posters", "#[index]. [title], [author], [country] ([year])"},
        {kKindStamp, "Stamp", "Stamps", "#[index] [nominal] [currency], [country] ([year])"},
        {kKindBook, "Book", "Books", "#[index]. [title], [author], [country] ([year])"},
        {kKindDisc, "Disc", "Discs", "#[index] [title]"},
        {kKindMovie, "Movie", "Movies", "#[index] [title]"},
        {kKindMedal, "Medal", "Medals", "#[index] [title]"},
        {kKindCustom, "Collectible", "Collectibles", "#[index] [title]"},
        {9, "", "", "#[index] [title]"},
    };
    // Reset takes the web user name from this setting, so it has to be written before the loop.
    // The owner comes from the system's user id instead.
    WriteSettingString(wxS("DlgRDSubmit"), wxS("LastUserName"), wxS("collector"));
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        CCollectionData collection;
        collection.SetCollectionKind(c.kind);
        // These values all differ from what Reset leaves behind. Without them the checks below
        // would pass even if Reset skipped a field.
        collection.SetComments(wxS("old"));
        collection.SetPasswordText(wxS("secret"));
        collection.SetWebPassword(wxS("web"));
        collection.SetPricesUsed(0);
        collection.GetCountries().SetMasterFlag(true);
        collection.Reset();
        EXPECT_EQ(collection.GetItemNoun(), wxString::FromUTF8(c.noun));
        EXPECT_EQ(collection.GetItemNounPlural(), wxString::FromUTF8(c.plural));
        EXPECT_EQ(collection.GetStoredTitleTemplate(), wxString::FromUTF8(c.titleTemplate));
        EXPECT_TRUE(collection.GetComments().empty());
        EXPECT_TRUE(collection.GetPasswordText().empty());
        EXPECT_TRUE(collection.GetWebPassword().empty());
        EXPECT_EQ(collection.GetWebUserName(), wxS("collector"));
        EXPECT_EQ(collection.GetOwner(), wxGetUserId());
        EXPECT_EQ(collection.GetPricesUsed(), 1u);
        EXPECT_EQ(collection.GetStatusesUsed(), 1u);
        EXPECT_FALSE(collection.GetCountries().GetMasterFlag());
        EXPECT_FALSE(collection.GetContacts().GetMasterFlag());
    }
}

// The collection keeps the English noun, and translation happens only when GetItemTitle is asked.
// The same object therefore answers "Coins", "Münzen" or "Coins" again as the language changes,
// while GetItemNounPlural stays the same.
TEST_F(CollectionListsTest, NounsTheProgramGaveInEnglishShowInTheLanguage)
{
    TempDir dir;
    SetProgramDirOverride(dir.Path());
    wxFileName::Mkdir(dir.Path() + wxS("Lng"), 0700);
    // The literals are split after \xBC where a "c" follows, since c is a hex digit and would
    // otherwise be read as part of the escape. "M\xC3\xBCnze" needs no split because n is not one.
    ASSERT_TRUE(WriteFile(dir.Path() + wxS("Lng/Test.lng"),
                          "[Collectibles]\n12501=M\xC3\xBCnze\n12502=M\xC3\xBCnzen\n"
                          "[MenuItems]\n64130=Sammlungsst\xC3\xBC" "ck\n64131=Sammlungsst\xC3\xBC" "cke\n"));
    SetInterfaceLanguage(wxString());
    CCollectionData collection;
    collection.SetCollectionKind(kKindCoin);
    // Reset runs before the test language is loaded, so the stored nouns are the English ones that
    // the later checks start from.
    collection.Reset();
    ASSERT_EQ(collection.GetItemNounPlural(), wxS("Coins"));

    ASSERT_TRUE(SetInterfaceLanguage(wxS("Test")));
    EXPECT_EQ(collection.GetItemTitle(true, false), wxString::FromUTF8("Münzen"));
    // The arguments are upper and singular. The first letter is lowered after translation, which
    // turns the file's "Münze" into "münze".
    EXPECT_EQ(collection.GetItemTitle(false, true), wxString::FromUTF8("münze"));
    // the file keeps them
    EXPECT_EQ(collection.GetItemNounPlural(), wxS("Coins"));
    // a noun the user wrote stays, also one of another kind
    collection.SetItemNounPlural(wxS("Taler"));
    EXPECT_EQ(collection.GetItemTitle(true, false), wxS("Taler"));
    // The kind is still coin, so this noun is not the kind's own and gets no translation. Only its
    // first letter changes for display.
    collection.SetItemNounPlural(wxS("banknotes"));
    EXPECT_EQ(collection.GetItemTitle(true, false), wxS("Banknotes"));
    // the custom kind's own nouns
    collection.SetCollectionKind(kKindCustom);
    // Reset is needed after the change of kind, as it replaces the user's plural "banknotes" with
    // the custom kind's nouns.
    collection.Reset();
    EXPECT_EQ(collection.GetItemNoun(), wxS("Collectible"));
    EXPECT_EQ(collection.GetItemTitle(true, true), wxString::FromUTF8("Sammlungsstück"));
    EXPECT_EQ(collection.GetItemTitle(true, false), wxString::FromUTF8("Sammlungsstücke"));

    // Going back to no language shows the stored noun again. The program directory override is
    // cleared as well, because it points into a temporary directory that ends with this test.
    SetInterfaceLanguage(wxString());
    EXPECT_EQ(collection.GetItemTitle(true, false), wxS("Collectibles"));
    SetProgramDirOverride(wxString());
}

// A default template read from the settings has its all-capital tags lowered, while a tag in mixed
// case is left alone: "[TITLE] by [Author]" becomes "[title] by [Author]". The movie kind reads
// its template from the key "Film".
TEST_F(CollectionListsTest, StoredTitleTemplatesLoseTheirCapitalTags)
{
    WriteSettingString(wxS("CollectibleTitle"), wxS("Book"), wxS("#[INDEX]. [TITLE] by [Author], [YEAR]"));
    WriteSettingString(wxS("CollectibleTitle"), wxS("Film"), wxS("[TITLE] ([COUNTRY], [YEAR])"));
    // The custom kind does not take its default from the settings, so this value must have no
    // effect on the last case.
    WriteSettingString(wxS("CollectibleTitle"), wxS("Custom"), wxS("[TITLE]"));
    const std::pair<CollectionKind, const char*> cases[] = {
        {kKindBook, "#[index]. [title] by [Author], [year]"},
        {kKindMovie, "[title] ([country], [year])"},
        {kKindCustom, "#[index] [title]"},
    };
    CCollectionData collection;
    for (const auto& [kind, expected] : cases) {
        collection.SetCollectionKind(kind);
        EXPECT_EQ(collection.GetDefaultTitleTemplate(), wxString::FromUTF8(expected)) << int(kind);
    }
    // The loop leaves the collection at the custom kind, whose default is expected here. An empty
    // template falls back to that default, and a filled one is returned as it is.
    collection.SetTitleTemplate(wxString());
    EXPECT_EQ(collection.GetTitleTemplate(), wxS("#[index] [title]"));
    collection.SetTitleTemplate(wxS("[title]"));
    EXPECT_EQ(collection.GetTitleTemplate(), wxS("[title]"));
}

// MakeKindTitle uses built-in nouns for known kinds and the collection's own nouns for the custom
// kind. Only the first letter follows the upper flag, so the stored "widget" can show as "Widget"
// and the stored "Widgets" as "widgets". An unknown kind, or the custom kind without a collection,
// gives an empty text.
TEST_F(CollectionListsTest, ItemNouns)
{
    CCollectionData collection;
    collection.SetItemNoun(wxS("widget"));
    collection.SetItemNounPlural(wxS("Widgets"));
    struct Case
    {
        bool upper, singular;
        CollectionKind kind;
        const char* expected;
    };
    const Case cases[] = {
        {true, true, kKindCoin, "Coin"},      {false, false, kKindCoin, "coins"},
        {true, false, kKindMedal, "Medals"},  {false, true, kKindMovie, "movie"},
        {true, true, kKindCustom, "Widget"},  {false, false, kKindCustom, "widgets"},
        {true, true, 9, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MakeKindTitle(c.upper, c.singular, c.kind, &collection), wxString::FromUTF8(c.expected))
            << int(c.kind) << c.upper << c.singular;
    EXPECT_TRUE(MakeKindTitle(true, true, kKindCustom, nullptr).empty());
    EXPECT_EQ(collection.GetItemTitle(true, true), wxS("Widget"));
    EXPECT_EQ(collection.GetItemTitle(false, false), wxS("widgets"));

    // GetKindName depends on the current kind and not on the stored nouns, which still say
    // "widget" while the kind is banknote.
    collection.SetCollectionKind(kKindBanknote);
    EXPECT_EQ(collection.GetKindName(), wxS("banknote"));
    collection.SetCollectionKind(kKindCustom);
    EXPECT_EQ(collection.GetKindName(), wxS("widget"));
    collection.SetCollectionKind(12);
    EXPECT_TRUE(collection.GetKindName().empty());
}

// A new collection already holds the default switches. Later changes to the settings reach it only
// through Reset or ReadSwitchesFromSettings.
TEST_F(CollectionListsTest, SwitchesComeFromTheSettings)
{
    CCollectionData defaults;
    // The loop indexes this table up to kSwitchCount, so the table must grow together with that
    // constant.
    const uint32_t expected[15] = {1, 0, 0, 0, 1, 1, 1, 1, 0, 1, 1, 0, 0, 0, 0};
    for (int i = 0; i < kSwitchCount; ++i)
        EXPECT_EQ(defaults.GetSwitches()[static_cast<size_t>(i)], expected[i]) << i;

    WriteSettingInt(wxS("ItemLinks"), wxS("Quality"), 1);
    WriteSettingInt(wxS("ItemAttaches"), wxS("Collectibles"), 0);
    defaults.Reset();
    EXPECT_EQ(defaults.GetSwitch(kSwitchLinks, kSwitchQuality), 1u);
    EXPECT_EQ(defaults.GetSwitch(kSwitchAttaches, kSwitchCollectibles), 0u);
    // No setting was written for this switch, so reading the images group again drops the value
    // set here and brings back the default 0.
    defaults.SetSwitch(kSwitchImages, kSwitchCountry, 1);
    defaults.ReadSwitchesFromSettings(kSwitchImages);
    EXPECT_EQ(defaults.GetSwitch(kSwitchImages, kSwitchCountry), 0u);
}

// The first half asks about the root container's fields, the second about the field definitions of
// the custom kind. The same index-based questions serve both.
TEST_F(CollectionListsTest, CustomFieldQuestions)
{
    CCollectionData collection;
    collection.Reset();
    CContainer* root = collection.GetRootContainer();
    root->SetField(1, wxS("Weight"));
    // Hiding field 0 lowers the count from five to four but does not shift the indexes: "Weight"
    // is still found at 1.
    root->SetFieldShown(0, false);
    EXPECT_EQ(collection.GetCustomFieldTitle(1), wxS("Weight"));
    EXPECT_TRUE(collection.GetCustomFieldTitle(5).empty());
    EXPECT_EQ(collection.GetCustomFieldCount(), 4);
    // With the master flag off no custom field counts, whatever the single fields are set to.
    root->SetMasterFlag(false);
    EXPECT_EQ(collection.GetCustomFieldCount(), 0);
    EXPECT_TRUE(collection.GetCustomFieldTag(0).empty());

    collection.SetCollectionKind(kKindCustom);
    collection.Reset();
    CFieldDefs& defs = collection.GetFieldDefs();
    // Reset gives the custom kind five fields, so these two land at 5 and 6 and the count becomes
    // 7. Their tags differ only in letter case, which shows that FindFieldByTag compares exactly
    // and returns -1 when nothing matches.
    defs.Add(CFieldDef(kFieldCheckbox, wxS("Signed"), wxS("signed")));
    defs.Add(CFieldDef(kFieldGps, wxS("Found at"), wxS("Signed")));
    EXPECT_EQ(collection.GetCustomFieldCount(), 7);
    EXPECT_EQ(collection.GetCustomFieldTitle(5), wxS("Signed"));
    EXPECT_TRUE(collection.GetCustomFieldTitle(7).empty());
    EXPECT_EQ(collection.GetCustomFieldTag(6), wxS("Signed"));
    EXPECT_EQ(collection.FindFieldByTag(wxS("Signed")), 6);
    EXPECT_EQ(collection.FindFieldByTag(wxS("signed")), 5);
    EXPECT_EQ(collection.FindFieldByTag(wxS("SIGNED")), -1);
    // Indexes 7 and -1 lie just outside the seven fields and must give an empty type instead of
    // reading past the list.
    const std::pair<int, const char*> sqlTypes[] = {{0, "int(11)"}, {1, "varchar(255)"}, {3, "varchar(255)"},
                                                    {5, "int(2)"},  {6, "varchar(255)"}, {7, ""}, {-1, ""}};
    for (const auto& [index, type] : sqlTypes)
        EXPECT_EQ(collection.GetCustomFieldSqlType(index), wxString::FromUTF8(type)) << index;
    defs.GetAt(6).SetType(13);
    EXPECT_TRUE(collection.GetCustomFieldSqlType(6).empty());
}

// GetOrAddContact returns the existing entry for an exactly equal name and appends a new one
// otherwise. An empty name adds nothing, so two contacts exist at the end.
TEST_F(CollectionListsTest, ContactsAreAddedByName)
{
    CCollectionData collection;
    collection.Reset();
    EXPECT_EQ(collection.GetOrAddContact(wxString()), nullptr);
    CContactEntry* ann = collection.GetOrAddContact(wxS("Ann"));
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->GetTitle(), wxS("Ann"));
    EXPECT_EQ(collection.GetOrAddContact(wxS("Ann")), ann);
    CContactEntry* other = collection.GetOrAddContact(wxS("ANN"));
    EXPECT_NE(other, ann);
    EXPECT_EQ(collection.GetContacts().GetCount(), 2u);
    EXPECT_EQ(collection.GetContacts().GetAt(1), other);
}

// One statistics object serves the whole test. It reads the collection afresh for each question,
// but sees added items only after RebuildStatisticsItems.
TEST_F(CollectionListsTest, YearPriceAndCoinTypeFigures)
{
    CCollectionData collection;
    collection.Reset();
    CContainer* root = collection.GetRootContainer();
    TestCollectible* none = AddItem(*root, "none");
    collection.RebuildStatisticsItems();
    const CCollectionStatistics statistics(collection);

    // With no dated item the average and the span are not written, so the -5 put in here must
    // survive the call.
    int withoutYear = -1, average = -5, span = -5;
    CCatalogItem *oldest = nullptr, *youngest = nullptr;
    statistics.GetYearStatistics(withoutYear, average, span, oldest, youngest);
    EXPECT_EQ(withoutYear, 1);
    EXPECT_EQ(average, -5);
    EXPECT_EQ(span, -5);
    EXPECT_EQ(oldest, nullptr);
    EXPECT_EQ(youngest, nullptr);

    // Two items share the oldest year and two share the highest price, so the checks also fix
    // which one wins a tie: the one added first.
    const struct { int year; float price, catalog; int coinType; } values[] = {
        {1900, 2, 0, 1}, {1950, 5, 7, 2}, {1900, 5, 9, 1}};
    std::vector<TestCollectible*> items;
    for (const auto& v : values) {
        TestCollectible* item = AddItem(*root, "dated");
        item->yearSet = true;
        item->year = v.year;
        item->price = v.price;
        item->catalogPrice = v.catalog;
        item->coinType = v.coinType;
        items.push_back(item);
    }
    collection.RebuildStatisticsItems();
    statistics.GetYearStatistics(withoutYear, average, span, oldest, youngest);
    EXPECT_EQ(withoutYear, 1);
    // (1900 + 1950 + 1900) / 3 is 1916.67, cut to 1916. The undated item takes no part. The span
    // counts both end years: 1950 - 1900 + 1 = 51.
    EXPECT_EQ(average, 1916);
    EXPECT_EQ(span, 51);
    EXPECT_EQ(oldest, items[0]);
    EXPECT_EQ(youngest, items[1]);

    int priced = 0, unpriced = 0, valued = 0, unvalued = 0;
    float priceSum = 0, valueSum = 0;
    CCatalogItem *dearest = nullptr, *mostValued = nullptr;
    statistics.GetPriceStatistics(priced, unpriced, valued, unvalued, priceSum, valueSum, dearest, mostValued);
    // A price of 0 counts as no price. The prices 2, 5 and 5 sum to 12, and the catalogue prices 7
    // and 9 to 16, which leaves the first dated item unvalued next to the undated one.
    EXPECT_EQ(priced, 3);
    EXPECT_EQ(unpriced, 1);
    EXPECT_EQ(valued, 2);
    EXPECT_EQ(unvalued, 2);
    EXPECT_EQ(priceSum, 12.0f);
    EXPECT_EQ(valueSum, 16.0f);
    EXPECT_EQ(dearest, items[1]); // the first of the highest price
    EXPECT_EQ(mostValued, items[2]);

    int commemorative = -1, nonCirculating = -1;
    statistics.GetCoinTypeCounts(commemorative, nonCirculating);
    EXPECT_EQ(commemorative, 2);
    EXPECT_EQ(nonCirculating, 1);
    EXPECT_NE(none, nullptr);
}

// What is counted is the list entries that some root item uses, not the values found on items.
// Chile is used only inside the box, and "peru" differs in case, so one country remains.
TEST_F(CollectionListsTest, UsedEntriesCountTheRootContainerOnly)
{
    CCollectionData collection;
    collection.Reset();
    TestCollectible* a = AddItem(*collection.GetRootContainer(), "a");
    a->country = wxS("Peru");
    a->currency = wxS("Sol");
    a->quality = wxS("UNC");
    a->donator = wxS("Ann");
    TestCollectible* b = AddItem(*AddContainer(collection, wxS("Box"), {}), "b");
    b->country = wxS("Chile");
    for (const char* name : {"Peru", "Chile", "peru"})
        collection.GetCountries().Add(NewEntry<CCountryEntry>(name));
    collection.GetCurrencies().Add(NewEntry<CCurrencyEntry>("Sol"));
    // The root item has the quality "UNC", which is not in the list, so the quality count is 0.
    collection.GetQualities().Add(NewEntry<CQualityEntry>("VF"));
    collection.GetContacts().Add(NewEntry<CContactEntry>("Ann"));
    const CCollectionStatistics statistics(collection);
    EXPECT_EQ(statistics.CountUsedCountries(), 1);
    EXPECT_EQ(statistics.CountUsedCurrencies(), 1);
    EXPECT_EQ(statistics.CountUsedQuality(), 0);
    EXPECT_EQ(statistics.CountUsedContacts(), 1);
    const CUsedEntryCounts all = statistics.CountUsedEntries();
    EXPECT_EQ(all.countries, 1);
    EXPECT_EQ(all.currencies, 1);
    EXPECT_EQ(all.qualities, 0);
    EXPECT_EQ(all.contacts, 1);
}

// BuildNodeItems turns a tree node number into the rows to show. It returns null for a node that
// lists no objects, which callers must tell apart from an empty list.
TEST_F(CollectionListsTest, RowsOfTheNodesThatListObjects)
{
    CCollectionData collection;
    collection.Reset();
    Fill(*collection.GetRootContainer(), {"r1", "r2"});
    AddContainer(collection, wxS("Box"), {"b1"});
    collection.RebuildAllItems();
    collection.GetCurrencies().Add(NewEntry<CCurrencyEntry>("Sol"));
    collection.GetCountries().Add(NewEntry<CCountryEntry>("Peru"));
    collection.GetCountries().Add(NewEntry<CCountryEntry>("Chile"));
    collection.GetQualities().Add(NewEntry<CQualityEntry>("VF"));
    collection.GetContacts().Add(NewEntry<CContactEntry>("Ann"));
    // The search results get the same object that the root container holds, so one item is
    // reachable from two lists.
    collection.GetSearchResults().Add(collection.GetRootContainer()->GetAt(1));

    struct Case
    {
        int node;
        bool rows;
        Strings titles;
    };
    // Node 43 is the first container below the root. Only one was added, so 44 already has no
    // rows.
    const Case cases[] = {
        {0, true, {wxS("r1"), wxS("r2")}},
        {1, true, {wxS("Sol")}},
        {2, true, {wxS("Peru"), wxS("Chile")}},
        {3, true, {wxS("VF")}},
        {28, true, {wxS("Ann")}},
        {20, true, {wxS("r2")}},
        {43, true, {wxS("b1")}},
        {44, false, {}},
        {92, false, {}},
        {93, false, {}},
        {4, false, {}},
        {21, false, {}},
    };
    for (const Case& c : cases) {
        // The caller owns the returned list but not its rows. If the list owned them, deleting it
        // here would destroy objects the collection still uses.
        std::unique_ptr<CItemList> rows(collection.BuildNodeItems(c.node));
        ASSERT_EQ(rows != nullptr, c.rows) << c.node;
        if (rows) {
            EXPECT_FALSE(rows->IsOwning()) << c.node;
            EXPECT_EQ(Titles(*rows), c.titles) << c.node;
        }
    }
}

TEST_F(CollectionListsTest, AnswersForObjectsAndTheTree)
{
    CCollectionData collection;
    collection.Reset();
    collection.GetRootContainer()->SetName(wxS("Peru"));
    AddContainer(collection, wxS("Box"), {})->SetAltTitle(wxS("Blue box"));
    // The reference lists are their own field settings, so the addresses are compared and not the
    // contents.
    EXPECT_EQ(collection.GetReferenceListFieldSettings(kItemCountry), &collection.GetCountries());
    EXPECT_EQ(collection.GetReferenceListFieldSettings(kItemCurrency), &collection.GetCurrencies());
    EXPECT_EQ(collection.GetReferenceListFieldSettings(kItemQuality), &collection.GetQualities());
    EXPECT_EQ(collection.GetReferenceListFieldSettings(kItemContact), &collection.GetContacts());
    EXPECT_EQ(collection.GetReferenceListFieldSettings(kItemCollectible), nullptr);
    EXPECT_EQ(collection.GetRootFieldSettings(), collection.GetRootContainer());

    // The root container is counted and has index 0, so "Box" is at 1 and 2 is out of range, which
    // gives an empty name. The display title prefers the alternative title to the name.
    EXPECT_EQ(collection.GetContainerCount(), 2);
    EXPECT_EQ(collection.GetContainerName(0), wxS("Peru"));
    EXPECT_EQ(collection.GetContainerDisplayTitle(1), wxS("Blue box"));
    EXPECT_TRUE(collection.GetContainerName(2).empty());
    EXPECT_TRUE(collection.UsesPrices());
    EXPECT_TRUE(collection.HasShownRootCustomFields());
    EXPECT_EQ(collection.GetStatisticsFieldTitle(), wxS("Field 1"));

    wxString singular, plural, titleTemplate;
    collection.GetItemNouns(singular, plural, titleTemplate);
    EXPECT_EQ(singular, wxS("Coin"));
    EXPECT_EQ(plural, wxS("Coins"));
    EXPECT_EQ(titleTemplate, collection.GetStoredTitleTemplate());
}
