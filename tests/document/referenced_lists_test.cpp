// The working list of the links and attachments tabs: a collectible's own entries followed by
// those of the country, currency, quality grade and contact it names, and how what the user did
// to it goes back into the collectible; the tree the list is shown as; the question before one
// is removed.
#include "document/CategoryTree.h"
#include "document/ReferencedLists.h"
#include "kinds/Coin.h"
#include "model/CollectionData.h"
#include "model/ReferenceEntries.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace vr;

namespace {

// A link named by one word: its title, an address made from it, and the category.
CWebLink L(const char* title, const char* category = "")
{
    return CWebLink(wxS("http://") + wxString(title).Lower() + wxS(".example.org"), title, category);
}

CWebLinks Links(std::initializer_list<CWebLink> links)
{
    CWebLinks list;
    for (const CWebLink& link : links)
        list.Add(link);
    return list;
}

// The country's, currency's, grade's and contact's links.
ReferencedLists<CWebLinks> Refs(CWebLinks country, CWebLinks currency = {}, CWebLinks quality = {},
                                CWebLinks contact = {})
{
    return {country, currency, quality, contact};
}

std::vector<wxString> Titles(const CWebLinks& list)
{
    std::vector<wxString> titles;
    for (size_t i = 0; i < list.GetCount(); ++i)
        titles.push_back(list.GetAt(i).GetTitle());
    return titles;
}

size_t IndexOfTitle(const CWebLinks& list, const char* title)
{
    for (size_t i = 0; i < list.GetCount(); ++i)
        if (list.GetAt(i).GetTitle() == title)
            return i;
    ADD_FAILURE() << "no link " << title;
    return 0;
}

} // namespace

TEST(ReferencedLists, WhatTheUserDidToTheWorkingListGoesBackToTheCollectibleAlone)
{
    const struct
    {
        const char* what;
        CWebLinks own;
        ReferencedLists<CWebLinks> referenced;
        std::function<void(CWebLinks&)> edit;
        bool changed;
        std::vector<wxString> ownAfter;
    } cases[] = {
        {"nothing done", Links({L("Own")}),
         Refs(Links({L("Bank", "National Bank")}), Links({L("Mint")}), Links({L("Grading")}), Links({L("Dealer")})),
         [](CWebLinks&) {}, false, {wxS("Own")}},
        {"a referenced link edited becomes the collectible's own", Links({L("Own")}),
         Refs(Links({L("Bank", "National Bank")})),
         [](CWebLinks& w) { w.ElementAt(IndexOfTitle(w, "Bank")).SetUrl(wxS("http://bank.example.org/new")); },
         true, {wxS("Own"), wxS("Bank")}},
        {"a referenced link deleted changes nothing stored", Links({L("Own")}),
         Refs({}, Links({L("Mint")})),
         [](CWebLinks& w) { w.RemoveAt(IndexOfTitle(w, "Mint")); }, false, {wxS("Own")}},
        {"an own link equal to a referenced one, alone, stays", Links({L("Bank")}),
         Refs(Links({L("Bank")})), [](CWebLinks&) {}, false, {wxS("Bank")}},
        {"an own link equal to a referenced one moves to the end", Links({L("Bank"), L("Own")}),
         Refs(Links({L("Bank")})), [](CWebLinks&) {}, true, {wxS("Own"), wxS("Bank")}},
        {"an own link added", Links({}), Refs({}, {}, Links({L("Grading")})),
         [](CWebLinks& w) { w.Add(L("New", "Other")); }, true, {wxS("New")}},
        {"an own link deleted", Links({L("Own"), L("Other")}), Refs({}, {}, {}, Links({L("Dealer")})),
         [](CWebLinks& w) { w.RemoveAt(IndexOfTitle(w, "Own")); }, true, {wxS("Other")}},
        {"the same link from two entries, one deleted", Links({}),
         Refs(Links({L("Shared")}), Links({L("Shared")})),
         [](CWebLinks& w) { w.RemoveAt(0); }, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CWebLinks working = MakeWorkingList(c.own, c.referenced);
        // own first, then country, currency, grade and contact, each link as often as it is there
        size_t expectedCount = c.own.GetCount();
        for (const CWebLinks& list : c.referenced)
            expectedCount += list.GetCount();
        ASSERT_EQ(working.GetCount(), expectedCount);
        c.edit(working);
        const ReferencedLists<CWebLinks> before = c.referenced;
        CWebLinks own = c.own;
        EXPECT_EQ(WriteBackWorkingList(working, c.referenced, own), c.changed);
        EXPECT_EQ(Titles(own), c.ownAfter);
        for (size_t i = 0; i < kReferencedListCount; ++i)
            EXPECT_TRUE(c.referenced[i].Equals(before[i]));
    }
}

TEST(ReferencedLists, TheWorkingListIsOwnThenCountryCurrencyGradeContact)
{
    const ReferencedLists<CWebLinks> referenced =
        Refs(Links({L("Bank")}), Links({L("Mint")}), Links({L("Grading")}), Links({L("Dealer")}));
    EXPECT_EQ(Titles(MakeWorkingList(Links({L("Own"), L("Bank")}), referenced)),
              (std::vector<wxString>{wxS("Own"), wxS("Bank"), wxS("Bank"), wxS("Mint"), wxS("Grading"), wxS("Dealer")}));
}

TEST(ReferencedLists, InsertedAttachmentsWithEqualTextsAndOtherBytesStayTwo)
{
    auto inserted = [](uint8_t byte) {
        CAttachment a;
        a.SetTitle(wxS("Scan"));
        a.SetUrl(wxS("scan.png"));
        a.SetCategory(wxS("Graphic files"));
        a.SetData({byte, byte});
        return a;
    };
    CAttachments own;
    own.AddUnique(inserted(1));
    CAttachments country;
    country.AddUnique(inserted(2));
    const ReferencedLists<CAttachments> referenced = {country, CAttachments(), CAttachments(), CAttachments()};
    CAttachments working = MakeWorkingList(own, referenced);
    ASSERT_EQ(working.GetCount(), 2u);
    // nothing done: nothing changes
    CAttachments stored = own;
    EXPECT_FALSE(WriteBackWorkingList(working, referenced, stored));
    // the country's one edited: the collectible keeps both, each with its own bytes
    working.ElementAt(1).SetTitle(wxS("Scan of the back"));
    EXPECT_TRUE(WriteBackWorkingList(working, referenced, stored));
    ASSERT_EQ(stored.GetCount(), 2u);
    EXPECT_EQ(stored.GetAt(0).GetData(), (std::vector<uint8_t>{1, 1}));
    EXPECT_EQ(stored.GetAt(1).GetData(), (std::vector<uint8_t>{2, 2}));
}

TEST(ReferencedLists, TheEntriesAreFoundByTheirExactNames)
{
    CCollectionData collection;
    auto addEntry = [](auto& list, auto* entry, const char* name, const char* link) {
        entry->SetTitle(name);
        entry->GetLinks().Add(L(link));
        list.Add(entry);
    };
    addEntry(collection.GetCountries(), new CCountryEntry, "Testland", "Bank");
    addEntry(collection.GetCurrencies(), new CCurrencyEntry, "Crown", "Mint");
    addEntry(collection.GetQualities(), new CQualityEntry, "UNC", "Grading");
    addEntry(collection.GetContacts(), new CContactEntry, "Anna", "Dealer");

    const struct
    {
        const char* country;
        const char* currency;
        const char* quality;
        const char* donator;
        std::vector<wxString> shown;
    } cases[] = {
        {"Testland", "Crown", "UNC", "Anna", {wxS("Bank"), wxS("Mint"), wxS("Grading"), wxS("Dealer")}},
        {"testland", "Crown", "unc", "Anna", {wxS("Mint"), wxS("Dealer")}},
        {"Nowhere", "", "UNC", "Anna ", {wxS("Grading")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        CCoin coin;
        coin.SetCountry(c.country);
        coin.SetCurrency(c.currency);
        coin.SetQuality(c.quality);
        coin.SetDonator(c.donator);
        EXPECT_EQ(Titles(MakeWorkingList(CWebLinks(), ReferencedLinksOf(collection, coin))), c.shown);
    }
    // an entry shows its own links alone
    const CCountryEntry* country = collection.GetCountries().GetAt(0);
    for (const CWebLinks& list : ReferencedLinksOf(collection, *country))
        EXPECT_TRUE(list.IsEmpty());
}

TEST(ReferencedLists, EachKindOfObjectFollowsItsOwnSwitch)
{
    CCollectionData collection;
    const struct
    {
        int kind;
        int target; // -1: no switch is asked
    } cases[] = {
        {kItemCollectible, kSwitchCollectibles}, {kItemImportRow, kSwitchCollectibles}, {kItemCountry, kSwitchCountry},
        {kItemCurrency, kSwitchCurrency},        {kItemQuality, kSwitchQuality},         {kItemContact, kSwitchContact},
        {kItemStatistics, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        for (int family : {kSwitchLinks, kSwitchAttaches}) {
            for (int t = 0; t < 5; ++t) {
                collection.SetSwitch(kSwitchLinks, t, 0);
                collection.SetSwitch(kSwitchAttaches, t, 0);
            }
            // every other switch on: only the kind's own counts
            for (int t = 0; t < 5; ++t)
                if (t != c.target) {
                    collection.SetSwitch(kSwitchLinks, t, 1);
                    collection.SetSwitch(kSwitchAttaches, t, 1);
                }
            EXPECT_EQ(PageSwitchOn(collection, family, c.kind), c.target < 0);
            if (c.target >= 0) {
                collection.SetSwitch(family, c.target, 7);
                EXPECT_TRUE(PageSwitchOn(collection, family, c.kind));
                const int other = family == kSwitchLinks ? kSwitchAttaches : kSwitchLinks;
                collection.SetSwitch(other, c.target, 0);
                EXPECT_TRUE(PageSwitchOn(collection, family, c.kind));
            }
        }
    }
}

namespace {

// The tree as text: a node per line, "+" for a category, an entry's index after its caption,
// children indented.
std::string TreeText(const std::vector<CCategoryTreeNode>& nodes, const std::string& indent = "")
{
    std::string text;
    for (const CCategoryTreeNode& node : nodes) {
        text += indent + (node.IsCategory() ? "+" : "") + node.text.utf8_string();
        if (!node.IsCategory())
            text += " #" + std::to_string(node.index);
        text += "\n";
        text += TreeText(node.children, indent + "  ");
    }
    return text;
}

} // namespace

TEST(CategoryTree, EntriesStandUnderTheirCategoriesInAlphabeticalOrder)
{
    const struct
    {
        const char* what;
        std::vector<CCategoryTreeEntry> entries;
        const char* tree;
    } cases[] = {
        {"empty", {}, ""},
        {"links without a category stand among the categories",
         {{wxS("Post Office"), wxS("Stamps")},
          {wxS(""), wxS("Forum")},
          {wxS("National Bank"), wxS("Bank")},
          {wxS(""), wxS("auction")},
          {wxS("Post Office"), wxS("Letters")}},
         "auction #3\nForum #1\n+National Bank\n  Bank #2\n+Post Office\n  Letters #4\n  Stamps #0\n"},
        {"categories differing in case are two nodes",
         {{wxS("Bank"), wxS("One")}, {wxS("bank"), wxS("Two")}, {wxS("Bank"), wxS("Three")}},
         "+Bank\n  One #0\n  Three #2\n+bank\n  Two #1\n"},
        {"equal captions keep their order", {{wxS("C"), wxS("x")}, {wxS("C"), wxS("X")}, {wxS("C"), wxS("x")}},
         "+C\n  x #0\n  X #1\n  x #2\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(TreeText(LayoutCategoryTree(c.entries)), c.tree);
    }
}

TEST(CategoryTree, TheRemoveQuestionNamesWhatIsThere)
{
    const struct
    {
        const char* title;
        const char* url;
        const char* question;
    } cases[] = {
        {"Bank", "http://bank.example.org",
         "Remove selected link?\r\n\r\nTitle: Bank\r\nURL: http://bank.example.org\r\n"},
        {"", "http://bank.example.org", "Remove selected link?\r\n\r\nURL: http://bank.example.org\r\n"},
        {"Bank", "", "Remove selected link?\r\n\r\nTitle: Bank\r\n"},
        {"", "", "Remove selected link?\r\n\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoveEntryQuestion(wxS("Remove selected link?"), c.title, c.url), c.question) << c.title << c.url;
}

TEST(LinkCategories, TheBuiltInOnesThenThoseInUseForTheTypeThenThePagesOnes)
{
    CCollectionData collection;
    auto* coin = new CCoin;
    coin->GetLinks().Add(L("Shop", "Coin shops"));
    coin->GetLinks().Add(L("Bank", "National Bank"));
    collection.GetRootContainer()->AddItem(coin);
    collection.RebuildAllItems();
    auto* country = new CCountryEntry;
    country->SetTitle(wxS("Testland"));
    country->GetLinks().Add(L("Mint", "Mints"));
    collection.GetCountries().Add(country);
    const CWebLinks page = Links({L("Forum", "Forums"), L("Other shop", "Coin shops")});

    const std::vector<wxString> builtIn = {wxS(""),          wxS("National Bank"), wxS("Post Office"),
                                           wxS("Online auction"), wxS("Catalogue"), wxS("Other"),
                                           wxS("Collector's site")};
    const struct
    {
        const char* what;
        int kind;
        const char* current;
        bool withPage;
        std::vector<wxString> after; // what follows the built-in ones
    } cases[] = {
        {"a collectible's link", kItemCollectible, "Mine", true, {wxS("Mine"), wxS("Coin shops"), wxS("Forums")}},
        {"a country's link", kItemCountry, "", false, {wxS("Mints")}},
        {"a current built-in one stays where it is", kItemCountry, "Other", false, {wxS("Mints")}},
        {"an import row's link", kItemImportRow, "", false, {}},
        {"no object", 0, "", true, {wxS("Forums"), wxS("Coin shops")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<wxString> expected = builtIn;
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(LinkCategoryCandidates(&collection, c.kind, c.current, c.withPage ? &page : nullptr), expected);
    }
    // without a collection only the built-in ones, the current one and the page's
    EXPECT_EQ(LinkCategoryCandidates(nullptr, kItemCollectible, wxS("X"), nullptr).back(), wxS("X"));
}
