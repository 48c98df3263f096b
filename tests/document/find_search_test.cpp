// Find without its window: the keyword history, the stored choices per collection kind, the
// hints, and the search filling the results and showing their node.
#include "tests/document/DocTestSupport.h"

#include "document/DocSettings.h"
#include "document/FindSearch.h"
#include "tests/common/FindHistory.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "base/ProgramDir.h"
#include "kinds/Coin.h"
#include "model/Container.h"
#include "model/ItemPrices.h"
#include "model/ReferenceEntries.h"

#include <wx/filename.h>

#include <optional>
#include <thread>

using namespace doctest;

namespace {

// Fixture for driving the find functions on a document without a window. The tests fill the
// collection's lists by hand, call the vr:: functions and read back either the stored settings or
// the collection's search results.
class FindSearchTest : public DocTest
{
protected:
    // Works for any list that names its EntryType and takes a raw pointer in Add. The entry is
    // made with new and handed to the list; nothing here deletes it.
    template <class List>
    static void AddEntry(List& list, const wxString& title)
    {
        auto* entry = new typename List::EntryType;
        entry->SetTitleText(title);
        list.Add(entry);
    }

    TestDoc doc;
};

} // namespace

TEST_F(FindSearchTest, HistoryPutsTheSearchFirstAndKeepsTheRowsOnce)
{
    // the rows are the field's list as the dialog holds it: the empty row, then the history
    struct Case
    {
        const char* name;
        std::vector<wxString> stored;
        wxString keyword;
        std::vector<wxString> written;
        std::vector<wxString> nextOpening;
    };
    // Each case gives the history before, the keyword, the rows as written and the history as
    // loaded next time. For the first, stored A, B gives the rows "", A, B; searching B moves it
    // to the front and drops its old row, so B, "", A is written. The empty row is stored too, and
    // loading leaves it out: B, A.
    const Case cases[] = {
        {"a stored one searched again", {wxS("A"), wxS("B")}, wxS("B"), {wxS("B"), wxS(""), wxS("A")}, {wxS("B"), wxS("A")}},
        {"a new one", {wxS("A")}, wxS("C"), {wxS("C"), wxS(""), wxS("A")}, {wxS("C"), wxS("A")}},
        {"the same one twice", {wxS("B"), wxS("A")}, wxS("B"), {wxS("B"), wxS(""), wxS("A")}, {wxS("B"), wxS("A")}},
        {"another letter case is another entry", {wxS("gold")}, wxS("Gold"),
         {wxS("Gold"), wxS(""), wxS("gold")}, {wxS("Gold"), wxS("gold")}},
        {"no history yet", {}, wxS("x"), {wxS("x"), wxS("")}, {wxS("x")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Storing replaces what the case before left behind, so the cases don't depend on their
        // order.
        vrtest::StoreFindHistory(c.stored);
        std::vector<wxString> rows{wxString()};
        for (const wxString& keyword : vr::LoadFindHistory())
            rows.push_back(keyword);
        vr::SaveFindHistory(c.keyword, rows);
        EXPECT_EQ(vrtest::StoredFindHistory(), c.written);
        EXPECT_EQ(vr::LoadFindHistory(), c.nextOpening);
    }
}

TEST_F(FindSearchTest, ClearHistoryWordInAnyCase)
{
    for (const char* text : {"-clear-history", "-CLEAR-History"})
        EXPECT_TRUE(vr::IsClearHistoryCommand(wxString::FromUTF8(text))) << text;
    // The whole text has to match: a missing leading dash or one trailing blank makes it an
    // ordinary keyword, as does an empty field.
    for (const char* text : {"clear-history", "-clear-history ", ""})
        EXPECT_FALSE(vr::IsClearHistoryCommand(wxString::FromUTF8(text))) << text;
    vrtest::StoreFindHistory({wxS("A")});
    vr::ClearFindHistory();
    // The fallback of -1 tells a stored zero from a missing key: clearing has to write Count as 0,
    // not just remove it.
    EXPECT_EQ(vr::GetSettingInt(wxS("ToolSearch"), wxS("Count"), -1), 0);
    EXPECT_TRUE(vr::LoadFindHistory().empty());
}

TEST_F(FindSearchTest, ListsTheKindLacksAreNeitherReadNorWritten)
{
    // Country is stored as on and Currency as off, so that reading the two back later shows stored
    // values and not one common default.
    vr::WriteSettingInt(wxS("ToolSearch"), wxS("Country"), 1);
    vr::WriteSettingInt(wxS("ToolSearch"), wxS("Currency"), 0);
    doc.GetCollection().SetCollectionKind(vr::kKindDisc);
    vr::FindScope scope = vr::LoadFindScope(doc.GetCollection());
    // Off although 1 is stored, because a disc collection has no list of countries.
    EXPECT_FALSE(scope.countries);
    EXPECT_FALSE(scope.currencies);
    EXPECT_TRUE(scope.collection);
    EXPECT_TRUE(scope.contacts);
    scope.countries = false;
    scope.matchCase = true;
    scope.collection = false;
    // Saves with countries off in the scope. Writing that flag would wipe the choice the user made
    // for another kind of collection, so only the lists this kind has may reach the settings.
    vr::SaveFindScope(scope, doc.GetCollection());
    EXPECT_EQ(vr::GetSettingInt(wxS("ToolSearch"), wxS("Country"), -1), 1);
    EXPECT_EQ(vr::GetSettingInt(wxS("ToolSearch"), wxS("Case"), -1), 1);
    EXPECT_EQ(vr::GetSettingInt(wxS("ToolSearch"), wxS("Collection"), -1), 0);

    // With a kind that has both lists, the stored values show again: countries 1, currencies 0.
    doc.GetCollection().SetCollectionKind(vr::kKindCoin);
    EXPECT_TRUE(vr::LoadFindScope(doc.GetCollection()).countries);
    EXPECT_FALSE(vr::LoadFindScope(doc.GetCollection()).currencies);
}

TEST_F(FindSearchTest, HintsAreTheEntryNamesWhileSwitchedOn)
{
    doc.GetCollection().SetCollectionKind(vr::kKindCoin);
    AddEntry(doc.GetCollection().GetCountries(), wxS("Peru"));
    AddEntry(doc.GetCollection().GetCurrencies(), wxS("Sol"));
    AddEntry(doc.GetCollection().GetContacts(), wxS("Ann"));
    const std::vector<wxString> hints = vr::FindHints(doc.GetCollection());
    // Looks for each name anywhere among the hints, so neither their order nor further hints
    // matter.
    for (const wxString& name : {wxS("Peru"), wxS("Sol"), wxS("Ann")})
        EXPECT_NE(std::find(hints.begin(), hints.end(), name), hints.end()) << name;
    // The entries are still in their lists here, so an empty result can come only from the switch.
    vr::WriteSettingInt(wxS("ToolSearch"), wxS("EnableHints"), 0);
    EXPECT_TRUE(vr::FindHints(doc.GetCollection()).empty());
}

TEST_F(FindSearchTest, SearchFillsTheResultsInListOrderAndShowsTheirNode)
{
    doc.GetCollection().SetCollectionKind(vr::kKindCoin);
    vr::CContainer* root = doc.GetCollection().GetRootContainer();
    root->AddItem(new FieldedItem(wxS("Gold crown")));
    root->AddItem(new FieldedItem(wxS("Silver penny")));
    doc.GetCollection().RebuildAllItems();
    AddEntry(doc.GetCollection().GetContacts(), wxS("Goldsmith"));
    AddEntry(doc.GetCollection().GetContacts(), wxS("Ann"));
    AddEntry(doc.GetCollection().GetCountries(), wxS("Gold Coast"));
    // The item at position 1 is "Silver penny", which doesn't contain "gold". If the search
    // appended to the old results instead of replacing them, the first case would show it.
    doc.GetCollection().GetSearchResults().Add(root->GetAt(1)); // an earlier search's hit goes

    struct Case
    {
        const char* name;
        const char* keyword;
        vr::FindScope scope;
        std::vector<wxString> found;
    };
    // The flags are set by member order, and the fifth one has to be contacts. Reordering the
    // members of FindScope silently changes what this scope searches; the case expecting only
    // "Goldsmith" would then fail.
    vr::FindScope contactsOnly{false, false, false, false, true, false};
    vr::FindScope matchCase;
    matchCase.matchCase = true;
    // Results come as items, countries, contacts, whatever the order of adding: "Gold Coast" was
    // added last but stands before "Goldsmith". Positions count from 0 in each list, so "1" gives
    // "Silver penny" and "Ann", while the countries, with a single entry, give nothing. In "abc0"
    // the digit doesn't lead, so it's plain text.
    const Case cases[] = {
        {"everywhere", "gold", vr::FindScope(), {wxS("Gold crown"), wxS("Gold Coast"), wxS("Goldsmith")}},
        {"only the contacts", "gold", contactsOnly, {wxS("Goldsmith")}},
        {"case matters", "gold", matchCase, {}},
        {"a digit inside names no position", "abc0", vr::FindScope(), {}},
        {"a leading number names a position", "1", vr::FindScope(), {wxS("Silver penny"), wxS("Ann")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int steps = 0;
        vr::RunFind(doc, wxString::FromUTF8(c.keyword), c.scope, [&] { ++steps; });
        // The count announced for a scope has to equal the steps really taken, or a progress
        // display based on it would stop short or run over.
        EXPECT_EQ(static_cast<unsigned>(steps), vr::FindStepCount(doc, c.scope));
        std::vector<wxString> found;
        for (vr::CCatalogItem* item : doc.GetCollection().GetSearchResults())
            found.push_back(item->GetTitle());
        EXPECT_EQ(found, c.found);
        // Holds for the cases without hits as well: an empty result is still shown.
        EXPECT_EQ(doc.GetCurrentNodeKind(), vr::kNodeSearchResults);
        // the information bar names what was looked for, found or not
        EXPECT_EQ(doc.GetCollection().GetSearchKeyword(), wxString::FromUTF8(c.keyword));
    }
}

TEST_F(FindSearchTest, PositionDefaultsAndIsKept)
{
    // The inner parentheses are needed: the preprocessor would otherwise split the macro's
    // argument at the comma inside the braces.
    EXPECT_EQ(vr::FindDialogPosition(), (vr::FindDialogCorner{200, 200}));
    // A negative coordinate has to survive storing, since a window on a screen left of the main
    // one has one.
    vr::SetFindDialogPosition({-40, 910});
    EXPECT_EQ(vr::FindDialogPosition(), (vr::FindDialogCorner{-40, 910}));
}

// The comment's plain text is kept between searches: a comment changed as the editor's comments
// page changes it is searched as it now reads.
TEST_F(FindSearchTest, AChangedCommentIsSearchedAsItNowReads)
{
    doc.GetCollection().SetCollectionKind(vr::kKindCoin);
    vr::CContainer* root = doc.GetCollection().GetRootContainer();
    // The pointer is kept after the item goes into the container, so that its comment can be
    // changed in place between the searches.
    auto* item = new FieldedItem(wxS("Crown"));
    item->GetCommentsRef().SetText(wxS("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 bought with a \\b walrus\\b0  tusk}"));
    root->AddItem(item);
    root->AddItem(new FieldedItem(wxS("Penny")));
    doc.GetCollection().RebuildAllItems();
    // Runs a complete search each time and returns the titles found. The default scope ignores
    // case, which the keywords in capitals rely on.
    const auto found = [&](const wchar_t* keyword) {
        vr::RunFind(doc, keyword, vr::FindScope());
        std::vector<wxString> titles;
        for (vr::CCatalogItem* hit : doc.GetCollection().GetSearchResults())
            titles.push_back(hit->GetTitle());
        return titles;
    };
    // This search has to come before the change: it makes the plain text that a later search could
    // wrongly reuse.
    EXPECT_EQ(found(L"WALRUS"), std::vector<wxString>{wxS("Crown")});
    ASSERT_TRUE(item->GetCommentsRef().SetText(wxS("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 a gift of a \\i heron\\i0}")));
    // The old word must be gone as well as the new one found; either check alone would miss a text
    // that was merely added to.
    EXPECT_TRUE(found(L"walrus").empty());
    EXPECT_EQ(found(L"Heron"), std::vector<wxString>{wxS("Crown")});
    // and back to a plain comment
    ASSERT_TRUE(item->GetCommentsRef().SetText(wxS("plain words")));
    EXPECT_TRUE(found(L"heron").empty());
    EXPECT_EQ(found(L"WORDS"), std::vector<wxString>{wxS("Crown")});
}

// Long collections, searched on several threads.
class FindManyTest : public FindSearchTest
{
protected:
    // Language and program folder are global and would leak into the tests that follow. Resetting
    // them here also covers a test that a failed ASSERT ends early. It comes before the base's
    // TearDown, as the override may point into the fixture's own folder.
    void TearDown() override
    {
        vr::SetInterfaceLanguage(wxString());
        vr::SetProgramDirOverride(wxString());
        FindSearchTest::TearDown();
    }

    // Coins with comments (plain, the program's own RTF, another writer's), income dates,
    // prices, custom fields and a status history.
    void AddCoins(int count)
    {
        doc.GetCollection().SetCollectionKind(vr::kKindCoin);
        vr::CContainer* root = doc.GetCollection().GetRootContainer();
        const wxChar* const titles[] = {wxS("Crown"), wxS("Penny"), wxS("Thaler"), wxS("Ducat"), wxS("Kopeck")};
        const wxChar* const countries[] = {wxS("Peru"), wxS("Japan"), wxS("Österreich")};
        // Everything is derived from i with differing divisors, so the values mix in many
        // combinations and yet are the same in every run.
        for (int i = 0; i < count; ++i) {
            auto* coin = new vr::CCoin;
            coin->SetTitleText(wxString::Format(wxS("%s %d"), titles[i % 5], i % 97));
            // Indexes start at 1 while positions start at 0: the coin at position 17 has index 18.
            coin->SetIndex(static_cast<uint32_t>(i + 1));
            coin->SetCountry(countries[i % 3]);
            // Quarters from 0 to 99.75, which a float holds exactly. Coin 50 costs 12.5, the price
            // one of the searches looks for.
            coin->SetPrice(static_cast<float>(i % 400) / 4.0f);
            coin->SetCoinType(i % 3 == 0 ? 1 : 0);
            // Months count from 0, and days stay within 1 to 28 so that every month has them. Coin
            // 3 gets year 2003, month 3, day 4, shown as 2003-04-04 in the pattern %Y-%m-%d.
            coin->GetIncomeDate() = vr::CItemDate(2000 + i % 20, i % 12, 1 + i % 28);
            coin->SetField(0, wxString::Format(wxS("Box %d"), i % 50));
            if (i % 11 == 0)
                coin->SetField(2, wxS("Ägäis"));
            // "Walrus" is written only with a capital W, which the match-case searches depend on.
            // Every fourth coin has no comment at all: coin 7 would be a walrus but gets none,
            // while 0, 14 and 21 carry it as plain text and in the two RTF forms.
            const wxString animal = i % 7 == 0 ? wxS("Walrus") : wxS("heron");
            switch (i % 4) {
            case 0: coin->GetCommentsRef().SetText(wxS("seen near the ") + animal + wxS(" rock")); break;
            case 1:
                coin->GetCommentsRef().SetText(wxS("{\\rtf1\\deftab708\\pard\\plain a ") + animal + wxS("\\par tusk}"));
                break;
            case 2:
                coin->GetCommentsRef().SetText(wxS("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 a \\b ") + animal +
                                               wxS("\\b0  tusk}"));
                break;
            default: break;
            }
            if (i % 9 == 0)
                coin->GetStatus().AddChange(vr::CStatusHistoryEntry(wxS("Loaned"), wxS("Ann"), wxS("back in May"),
                                                                    vr::CItemDate(2010, 4, 2)));
            root->AddItem(coin);
        }
        doc.GetCollection().RebuildAllItems();
        // A failed ASSERT leaves only this function, not the calling test, which would go on with
        // the wrong number of coins.
        ASSERT_EQ(doc.GetCollection().GetAllItems()->GetCount(), static_cast<size_t>(count));
    }

    // What the search finds equals what a plain loop over the items finds, in the items' order,
    // and every step is taken, on the searching thread. Returns the number found.
    size_t ExpectFoundAsOneLoop(const wxString& keyword, bool matchCase)
    {
        const vr::CContainer& all = *doc.GetCollection().GetAllItems();
        // searched first, so lazy texts are made on the searching threads
        vr::CItemList results;
        // Plain counters suffice only because the callback is expected on the calling thread;
        // stepsElsewhere counts the calls that break this rule.
        size_t steps = 0, stepsElsewhere = 0;
        const std::thread::id searching = std::this_thread::get_id();
        all.Search(keyword, matchCase, results, [&] {
            ++steps;
            stepsElsewhere += std::this_thread::get_id() != searching;
        });
        std::vector<const vr::CCatalogItem*> expected;
        {
            // Empty when the keyword doesn't begin with a number. A coin that matches by text and
            // also stands at that position is expected once, since one condition covers both.
            const std::optional<int> number = vr::LeadingNumber(keyword);
            const vr::CSettingsHold settings;
            for (size_t i = 0; i < all.GetCount(); ++i)
                if (all.GetAt(i)->ContainsText(keyword, matchCase) || (number && static_cast<size_t>(*number) == i))
                    expected.push_back(all.GetAt(i));
        }
        // Compares the item pointers in order, so a missing, doubled or misplaced hit fails even
        // where titles are alike.
        EXPECT_EQ(std::vector<const vr::CCatalogItem*>(results.begin(), results.end()), expected);
        EXPECT_EQ(steps, all.GetCount());
        EXPECT_EQ(stepsElsewhere, 0u);
        return expected.size();
    }
};

TEST_F(FindManyTest, FindsWhatOneLoopFinds)
{
    // dates in a pattern of the user's, which every searching thread must use
    vr::WriteSettingBool(wxS("Settings"), wxS("UseDateFormat"), true);
    vr::WriteSettingString(wxS("Settings"), wxS("DateFormat"), wxS("%Y-%m-%d"));
    // a title of many keys, so each thread fills a template of its own with dates, prices and
    // the status
    doc.GetCollection().SetTitleTemplate(wxS("#[index] [title] [country] [income] [price] [status] [customfield1]"));
    AddCoins(4000);

    struct Case
    {
        const char* name;
        wxString keyword;
        bool matchCase;
        bool found;
    };
    // The last value says whether anything should be found at all; without it, a search and a loop
    // that both miss everything would still agree. The price keyword goes through FormatPrice so
    // that it's written as the program writes prices.
    const Case cases[] = {
        {"a word in a comment", wxS("walrus"), false, true},
        {"match case on", wxS("Walrus"), true, true},
        {"match case on, another case", wxS("WALRUS"), true, false},
        {"a number, which also names a position", wxS("17"), false, true},
        {"a date text", wxS("2003-04-"), false, true},
        {"a price", vr::FormatPrice(12.5f, wxString()), false, true},
        {"a status of the history", wxS("back in may"), false, true},
        {"beyond ASCII", wxS("ägäis"), false, true},
        {"no match", wxS("zzqx"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExpectFoundAsOneLoop(c.keyword, c.matchCase) > 0, c.found);
    }
}

// A title naming the coin type reads the interface language's file, which the first lookup loads:
// the threads of one search may all ask at once.
TEST_F(FindManyTest, TitlesInTheInterfaceLanguage)
{
    vr::SetProgramDirOverride(dir.Path());
    ASSERT_TRUE(wxFileName::Mkdir(dir.Path() + wxS("Lng"), 0700));
    // The file's base name is the name the language is later chosen by.
    ASSERT_TRUE(vrtest::WriteFile(dir.Path() + wxS("Lng/test.lng"), "[DlgItem]\n13556=Kursmünze\n"));
    doc.GetCollection().SetTitleTemplate(wxS("[title] [cointype]"));
    AddCoins(4000);
    // Chosen only after the coins are built, and the helper searches before it runs its own loop,
    // so the first lookup of the type's name is left to the search.
    vr::SetInterfaceLanguage(wxS("test"));
    // The keyword runs from inside the title across into the type's name, so it matches only in
    // the filled template. The blank after 5 keeps out "Crown 50". Coins 5 and 975 are both "Crown
    // 5" but have types 0 and 1, so both types occur under this title.
    EXPECT_GT(ExpectFoundAsOneLoop(wxS("rown 5 kursmünze"), false), 0u);
}
