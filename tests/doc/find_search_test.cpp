// Find without its window: the keyword history, the stored choices per collection kind, the
// hints, and the search filling the results and showing their node.
#include "tests/doc/DocTestSupport.h"

#include "doc/DocSettings.h"
#include "doc/FindSearch.h"
#include "tests/common/FindHistory.h"
#include "model/Container.h"
#include "model/ReferenceEntries.h"

using namespace doctest;

namespace {

// gtest builds a new fixture for each test, so every test starts with its own document.
class FindSearchTest : public DocTest
{
protected:
    // Creates the entry through the list's own EntryType, so one helper serves countries,
    // currencies and contacts.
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
    // In the first case the rows are empty, A, B and the search is B. B moves to the front and its
    // old row is dropped, which writes B, empty, A. The empty row is stored with the others but
    // skipped on loading, so the next opening gets B, A. Rows are compared with their letter case,
    // so gold and Gold both stay.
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
    // The whole text has to match: a missing dash or one trailing space makes it an ordinary
    // search.
    for (const char* text : {"clear-history", "-clear-history ", ""})
        EXPECT_FALSE(vr::IsClearHistoryCommand(wxString::FromUTF8(text))) << text;
    vrtest::StoreFindHistory({wxS("A")});
    vr::ClearFindHistory();
    // The fallback of -1 tells a count written as 0 from a key that is not there.
    EXPECT_EQ(vr::GetSettingInt(wxS("ToolSearch"), wxS("Count"), -1), 0);
    EXPECT_TRUE(vr::LoadFindHistory().empty());
}

TEST_F(FindSearchTest, ListsTheKindLacksAreNeitherReadNorWritten)
{
    // The two stored values differ, so the coin part at the end can tell which key each flag came
    // from.
    vr::WriteSettingInt(wxS("ToolSearch"), wxS("Country"), 1);
    vr::WriteSettingInt(wxS("ToolSearch"), wxS("Currency"), 0);
    doc.SetCollectionKind(vr::kKindDisc);
    vr::FindScope scope = vr::LoadFindScope(doc);
    EXPECT_FALSE(scope.countries);
    EXPECT_FALSE(scope.currencies);
    EXPECT_TRUE(scope.collection);
    EXPECT_TRUE(scope.contacts);
    // With the flag false, a save that wrote the country key for this kind would turn the stored 1
    // into 0, and the check below would see it.
    scope.countries = false;
    scope.matchCase = true;
    scope.collection = false;
    vr::SaveFindScope(scope, doc);
    EXPECT_EQ(vr::GetSettingInt(wxS("ToolSearch"), wxS("Country"), -1), 1);
    EXPECT_EQ(vr::GetSettingInt(wxS("ToolSearch"), wxS("Case"), -1), 1);
    EXPECT_EQ(vr::GetSettingInt(wxS("ToolSearch"), wxS("Collection"), -1), 0);

    // Back on a kind that has both lists, the stored 1 and 0 count again, untouched by the save
    // made for the disc kind.
    doc.SetCollectionKind(vr::kKindCoin);
    EXPECT_TRUE(vr::LoadFindScope(doc).countries);
    EXPECT_FALSE(vr::LoadFindScope(doc).currencies);
}

TEST_F(FindSearchTest, HintsAreTheEntryNamesWhileSwitchedOn)
{
    doc.SetCollectionKind(vr::kKindCoin);
    AddEntry(doc.GetCountries(), wxS("Peru"));
    AddEntry(doc.GetCurrencies(), wxS("Sol"));
    AddEntry(doc.GetContacts(), wxS("Ann"));
    const std::vector<wxString> hints = vr::FindHints(doc);
    for (const wxString& name : {wxS("Peru"), wxS("Sol"), wxS("Ann")})
        EXPECT_NE(std::find(hints.begin(), hints.end(), name), hints.end()) << name;
    // The entries are still in the document here, so the empty result comes from the setting
    // alone.
    vr::WriteSettingInt(wxS("ToolSearch"), wxS("EnableHints"), 0);
    EXPECT_TRUE(vr::FindHints(doc).empty());
}

TEST_F(FindSearchTest, SearchFillsTheResultsInListOrderAndShowsTheirNode)
{
    doc.SetCollectionKind(vr::kKindCoin);
    vr::CContainer* root = doc.GetRootContainer();
    root->AddItem(new FieldedItem(wxS("Gold crown")));
    root->AddItem(new FieldedItem(wxS("Silver penny")));
    doc.RebuildAllItems();
    AddEntry(doc.GetContacts(), wxS("Goldsmith"));
    AddEntry(doc.GetContacts(), wxS("Ann"));
    AddEntry(doc.GetCountries(), wxS("Gold Coast"));
    // Silver penny is put in beforehand; the first case does not expect it, so it fails if a
    // search adds to old results instead of replacing them.
    doc.GetSearchResults().Add(root->GetAt(1)); // an earlier search's hit goes

    struct Case
    {
        const char* name;
        const char* keyword;
        vr::FindScope scope;
        std::vector<wxString> found;
    };
    // The flags are given by position and the fifth is the contacts, so a change in the order of
    // FindScope's members changes what this case searches.
    vr::FindScope contactsOnly{false, false, false, false, true, false};
    vr::FindScope matchCase;
    matchCase.matchCase = true;
    // Hits come in the order collection, countries, contacts. Positions count from 0: "1" gives
    // Silver penny and Ann, the second of their lists, and nothing from the countries, which have
    // one entry. "abc0" would give Gold crown if its 0 were read as a position. With case on,
    // "gold" finds nothing because all the titles have a capital G.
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
        // The callback has to run exactly as often as FindStepCount says for the same scope, or a
        // progress display sized by that count would end early or overrun.
        EXPECT_EQ(static_cast<unsigned>(steps), vr::FindStepCount(doc, c.scope));
        std::vector<wxString> found;
        for (vr::CCatalogItem* item : doc.GetSearchResults())
            found.push_back(item->GetTitle());
        EXPECT_EQ(found, c.found);
        // Checked for the cases without hits too: an empty search still switches to the results
        // node.
        EXPECT_EQ(doc.GetCurrentNodeKind(), vr::kNodeSearchResults);
        // the information bar names what was looked for, found or not
        EXPECT_EQ(doc.GetSearchKeyword(), wxString::FromUTF8(c.keyword));
    }
}

TEST_F(FindSearchTest, PositionDefaultsAndIsKept)
{
    // With nothing stored the corner is 200, 200. The negative value after it shows that a
    // coordinate below zero is kept as it is and not taken for a missing one.
    EXPECT_EQ(vr::FindDialogPosition(), (vr::FindDialogCorner{200, 200}));
    vr::SetFindDialogPosition({-40, 910});
    EXPECT_EQ(vr::FindDialogPosition(), (vr::FindDialogCorner{-40, 910}));
}

// The comment's plain text is kept between searches: a comment changed as the editor's comments
// page changes it is searched as it now reads.
TEST_F(FindSearchTest, AChangedCommentIsSearchedAsItNowReads)
{
    doc.SetCollectionKind(vr::kKindCoin);
    vr::CContainer* root = doc.GetRootContainer();
    // The pointer is kept after the item joins the container, because the test later changes the
    // comment of that same item. Penny has no comment and must never turn up.
    auto* item = new FieldedItem(wxS("Crown"));
    item->GetCommentsRef().SetText(wxS("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 bought with a \\b walrus\\b0  tusk}"));
    root->AddItem(item);
    root->AddItem(new FieldedItem(wxS("Penny")));
    doc.RebuildAllItems();
    // Each call runs a whole new search with the default scope, which ignores case, and returns
    // the titles found.
    const auto found = [&](const wchar_t* keyword) {
        vr::RunFind(doc, keyword, vr::FindScope());
        std::vector<wxString> titles;
        for (vr::CCatalogItem* hit : doc.GetSearchResults())
            titles.push_back(hit->GetTitle());
        return titles;
    };
    // This search has to come before the change: it makes the plain text that a later search could
    // wrongly reuse.
    EXPECT_EQ(found(L"WALRUS"), std::vector<wxString>{wxS("Crown")});
    ASSERT_TRUE(item->GetCommentsRef().SetText(wxS("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 a gift of a \\i heron\\i0}")));
    // Text left from the first search would still find the walrus here; the next line shows that
    // the new words are found as well.
    EXPECT_TRUE(found(L"walrus").empty());
    EXPECT_EQ(found(L"Heron"), std::vector<wxString>{wxS("Crown")});
    // and back to a plain comment
    ASSERT_TRUE(item->GetCommentsRef().SetText(wxS("plain words")));
    EXPECT_TRUE(found(L"heron").empty());
    EXPECT_EQ(found(L"WORDS"), std::vector<wxString>{wxS("Crown")});
}
