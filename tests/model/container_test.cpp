/*
 * Exercises CContainer through its public calls: reading and storing its record, searching,
 * copying, replacing and importing items, answering statistics, and building synchronisation XML.
 * Input records are put together from byte helpers, so the stored layout itself is under test and
 * not just a round trip. The fixture holds the item factory that loading, duplicating and
 * importing depend on; tests of the factory-less paths set it to null first. TestOwner plays the
 * owner where the container has to call back, and the live set of TestCollectible shows which
 * items were destroyed.
 */
#include "base/AppContext.h"
#include "base/Archive.h"
#include "model/CollectionKind.h"
#include "model/Container.h"
#include "model/ItemHolders.h"
#include "model/SubmitRecord.h"
#include "tests/common/DesktopFakes.h"
#include "tests/model/CollectionTestBytes.h"
#include "tests/model/TestCollectible.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using namespace vr;
using namespace vrtest;

namespace {

// What a container writes when its settings were not touched. The byte after the five titles is
// the version of the settings record; the six DWords after it are flags, all on.
const Bytes kDefaultSettings = Concat({{1}, Str("Field 1"), Str("Field 2"), Str("Field 3"), Str("Field 4"),
                                       Str("Field 5"), {1}, DWord(1), DWord(1), DWord(1), DWord(1),
                                       DWord(1), DWord(1)});
const Bytes kTitlesOnly = Concat({{1}, Str("Grade"), Str("Mint mark"), Str(""), Str(""), Str("")});
// Differs from the defaults in the flags: only the second is on. GetMasterFlag is false for this
// record and true for the defaults, which tells settings that were read from settings left alone.
const Bytes kSettings = Concat({kTitlesOnly, {1}, DWord(0), DWord(1), DWord(0), DWord(0), DWord(0), DWord(0)});
// An item count of 2 followed by the records. The indexes 5 and 7 differ from the positions 0 and
// 1, so a mix-up of the two would show.
const Bytes kTwoItems = Concat({DWord(2), ItemRecord("A", 5, "France"), ItemRecord("B", 7)});

// The collection as a container sees it, with the holders of the lists that refer to items.
class TestOwner : public IContainerOwner
{
public:
    CCatalogItem* CreateCollectible() override
    {
        // The qualification is needed: inside the class the plain name finds this member, which
        // takes no arguments, and hides the function of the namespace.
        return vr::CreateCollectible(kKindCoin, nullptr);
    }
    void ForgetItems(std::span<CCatalogItem* const> items) override { holders->Forget(items); }
    void ReplaceItemEverywhere(const CCatalogItem* oldItem, CCatalogItem* newItem) override
    {
        // Reaches the lists registered with the holders, so a row that shows the old item is
        // switched to the new one when the container replaces it.
        holders->Replace(oldItem, newItem);
    }
    void GetItemNouns(wxString& singular, wxString& plural, wxString& titleTemplate) const override
    {
        singular = wxS("Coin");
        plural = wxS("Coins");
        titleTemplate = wxS("#[index] [title]");
    }

    // Shared with the tracked lists a test builds from it; Forget and Replace must act on the same
    // holders those lists were given.
    std::shared_ptr<CItemHolders> holders = std::make_shared<CItemHolders>();
};

// Gives null for an item that is not a TestCollectible, and the callers use the result unchecked.
// Assert the item count before calling it.
TestCollectible* ItemAt(const CItemList& list, size_t i)
{
    return dynamic_cast<TestCollectible*>(list.GetAt(i));
}

Bytes Stored(CCatalogItem& item)
{
    // An archive made without bytes is written to, one made from bytes is read; the same Serialize
    // call serves both directions.
    CArchive out;
    // EXPECT and not ASSERT, because the fatal form returns without a value and cannot be used in
    // a function that returns Bytes.
    EXPECT_TRUE(item.Serialize(out));
    return out.Bytes();
}

class ContainerTest : public ::testing::Test
{
protected:
    // gtest builds a new fixture for each test, so this scope is set up again after a test that
    // has set the factory to null.
    TestFactoryScope factory;
};

} // namespace

// --- record

TEST_F(ContainerTest, ReadsEveryVersion)
{
    struct Case
    {
        uint8_t version;
        // A list older than the version byte: a 16-bit count, then that many DWords, which are
        // skipped. Word(2) is followed by 7 and 8. The count 0xFFFF means that the real count
        // follows in 32 bits, so 0xFFFF, 1, 9 is a list of one.
        Bytes legacy;
        Bytes fields; // between the version byte and the item count
        const char* name;
        const char* altTitle;
        int kind;
        bool useInStatistics;
        const char* webId;
        const char* firstTitle;
        bool master;
    };
    // Every version extends the one before: 2 adds the titles, 3 the flags, 4 the name, second
    // title and kind byte, 5 the statistics flag, 6 the web id record. What a version lacks must
    // come out as the default, such as "Field 1" and a set master flag for version 1.
    const Case cases[] = {
        {1, Word(0), {}, "", "", 0, true, "", "Field 1", true},
        {2, Concat({Word(2), DWord(7), DWord(8)}), kTitlesOnly, "", "", 0, true, "", "Grade", true},
        {3, Concat({Word(0xFFFF), DWord(1), DWord(9)}), kSettings, "", "", 0, true, "", "Grade", false},
        {4, Word(0), Concat({kSettings, Str("Coins"), Str("Old coins"), {2}}), "Coins", "Old coins", 2, true,
         "", "Grade", false},
        {5, Word(0), Concat({kSettings, Str("Coins"), Str(""), {1}, DWord(0)}), "Coins", "", 1, false, "",
         "Grade", false},
        {6, Word(0), Concat({kSettings, Str("Coins"), Str(""), {0}, DWord(1), {2}, Str("my_coins"), DWord(0)}),
         "Coins", "", 0, true, "my_coins", "Grade", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        CArchive in(Concat({c.legacy, {c.version}, c.fields, kTwoItems}));
        CContainer container;
        ASSERT_TRUE(container.Serialize(in, nullptr));
        // Nothing may be left over. A field read with the wrong size would shift the items behind
        // it or leave bytes unread.
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(container.GetName(), wxString::FromUTF8(c.name));
        EXPECT_EQ(container.GetAltTitle(), wxString::FromUTF8(c.altTitle));
        EXPECT_EQ(container.GetKind(), c.kind);
        EXPECT_EQ(container.GetUseInStatistics(), c.useInStatistics);
        EXPECT_EQ(container.GetWebId().GetId(), wxString::FromUTF8(c.webId));
        EXPECT_EQ(container.GetField1(), wxString::FromUTF8(c.firstTitle));
        EXPECT_EQ(container.GetMasterFlag(), c.master);
        // Must stop the test on a mismatch, since the lines below dereference items 0 and 1.
        ASSERT_EQ(container.GetCount(), 2u);
        EXPECT_EQ(ItemAt(container, 0)->GetTitle(), wxS("A"));
        EXPECT_EQ(ItemAt(container, 0)->index, 5u);
        EXPECT_EQ(ItemAt(container, 0)->country, wxS("France"));
        EXPECT_EQ(ItemAt(container, 1)->GetTitle(), wxS("B"));
    }
}

TEST_F(ContainerTest, StoresVersion6)
{
    CContainer container;
    container.SetName(wxS("Coins"));
    container.SetKind(kContainerWishList);
    container.GetWebId().SetId(wxS("coins"));
    auto* item = new TestCollectible(wxS("A"));
    // ItemRecord takes no creation date, so the item has to carry the one that the helper writes,
    // or the bytes below would differ.
    item->GetCreated() = CItemDate(2001, 4, 9);
    item->index = 3;
    item->country = wxS("France");
    item->price = 1.5f;
    container.AddItem(item);

    CArchive out;
    ASSERT_TRUE(container.Serialize(out, nullptr));
    // The old list is still written, as an empty one: Word(0) comes before the version byte. Then
    // follow the settings, name, empty second title, kind 1, statistics flag, web id record, and
    // the item count with its single item.
    const Bytes expected = Concat({Word(0), {6}, kDefaultSettings, Str("Coins"), Str(""), {1}, DWord(1),
                                   {2}, Str("coins"), DWord(1), DWord(1),
                                   ItemRecord("A", 3, "France", 1.5f, "", 1, kEmptyRtf)});
    EXPECT_EQ(Hex(out.Bytes()), Hex(expected));

    CArchive in(out.Bytes());
    CContainer loaded;
    ASSERT_TRUE(loaded.Serialize(in, nullptr));
    EXPECT_EQ(loaded.GetName(), wxS("Coins"));
    EXPECT_EQ(loaded.GetKind(), kContainerWishList);
    ASSERT_EQ(loaded.GetCount(), 1u);
    // Storing both items again compares all stored fields at once, without naming them here.
    EXPECT_EQ(Hex(Stored(*loaded.GetAt(0))), Hex(Stored(*item)));
}

TEST_F(ContainerTest, DamagedRecordFailsAndKeepsTheItemsReadCompletely)
{
    // Everything up to the item count, and valid, so a case built on it can only fail in its count
    // or its items.
    const Bytes head = Concat({Word(0), {6}, kSettings, Str("Coins"), Str(""), {0}, DWord(1), {2}, Str(""),
                               DWord(1)});
    const Bytes third = ItemRecord("C", 9);
    struct Case
    {
        const char* what;
        Bytes bytes;
        // How many items must survive: those whose records were read to the end before the damage
        // was met.
        size_t kept;
    };
    // The counts are chosen to be absurd. 0xFFFFFFF0 claims over four billion items where one
    // record follows, so that one is kept. The legacy count 0x40000000 stands for 4-byte entries:
    // the size in bytes is 2 to the power 32, which would wrap to 0 in 32-bit arithmetic and seem
    // to fit.
    const Case cases[] = {
        {"third item of an unknown version",
         Concat({head, DWord(3), ItemRecord("A", 1), ItemRecord("B", 2), ItemRecord("C", 3, "", 0, "", 7)}), 2},
        {"third item cut short",
         Concat({head, DWord(3), ItemRecord("A", 1), ItemRecord("B", 2), Bytes(third.begin(), third.end() - 3)}),
         2},
        {"fewer items than counted", Concat({head, DWord(3), ItemRecord("A", 1)}), 1},
        // a count that cannot be right is damage like any other: the items before it stay
        {"an item count the bytes left cannot hold", Concat({head, DWord(0xFFFFFFF0), ItemRecord("A", 1)}), 1},
        {"a legacy count the bytes left cannot hold", Concat({Word(0xFFFF), DWord(0x40000000), {6}}), 0},
        {"an unknown container version", Concat({Word(0), {7}, kSettings}), 0},
        {"a settings record of an unknown version", Concat({Word(0), {3}, kTitlesOnly, {2}}), 0},
        {"a web id of an unknown version", Concat({Word(0), {6}, kSettings, Str(""), Str(""), {0}, DWord(1), {3}}),
         0},
        {"nothing at all", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before the load, so the later comparison counts just the items this case has made.
        const size_t alive = TestCollectible::Live().size();
        CArchive in(c.bytes);
        CContainer container;
        EXPECT_FALSE(container.Serialize(in, nullptr));
        ASSERT_EQ(container.GetCount(), c.kept);
        for (size_t i = 0; i < c.kept; ++i)
            EXPECT_EQ(ItemAt(container, i)->GetTitle(), wxString(static_cast<char>('A' + i)));
        // the item that failed is gone
        EXPECT_EQ(TestCollectible::Live().size(), alive + c.kept);
    }
}

TEST_F(ContainerTest, LoadWithoutAFactoryFails)
{
    SetCollectibleFactory(nullptr);
    // The same bytes load as version 1 when a factory is present, so only the missing factory can
    // be the reason for the failure.
    CArchive in(Concat({Word(0), {1}, kTwoItems}));
    CContainer container;
    EXPECT_FALSE(container.Serialize(in, nullptr));
    EXPECT_TRUE(container.IsEmpty());
}

// --- items

TEST_F(ContainerTest, NextIndex)
{
    const std::vector<std::vector<uint32_t>> cases = {{}, {5, 2, 9}, {0}, {1, 1}, {3, 0, 1}};
    // One more than the largest index in use, and 1 for an empty container. Gaps are not filled:
    // {5, 2, 9} gives 10, not 1 or 3, and {3, 0, 1} gives 4.
    const uint32_t expected[] = {1, 10, 1, 2, 4};
    for (size_t k = 0; k < cases.size(); ++k) {
        CContainer container;
        for (uint32_t index : cases[k]) {
            auto* item = new TestCollectible();
            item->index = index;
            container.AddItem(item);
        }
        EXPECT_EQ(container.GetNextIndex(), expected[k]) << k;
    }
}

TEST_F(ContainerTest, SearchFindsByTextAndByPosition)
{
    CContainer container;
    for (int i = 0; i < 20; ++i) {
        // "Lot 112" and "12 pieces" both contain 12 but stand at positions 3 and 15, so the item
        // at position 12 can only be found by its position.
        const wxString title = i == 3 ? wxS("Lot 112") : i == 15 ? wxS("12 pieces") : wxS("coin");
        container.AddItem(new TestCollectible(title));
    }
    struct Case
    {
        const char* text;
        bool caseSensitive;
        // Zero-based positions in container order. A hit by position is sorted in among the text
        // hits, as 12 between 3 and 15.
        std::vector<size_t> found;
    };
    const Case cases[] = {
        {"12", false, {3, 12, 15}},   // by text, and the thirteenth by position
        {"abc", false, {}},           // no digits: nothing by position
        {"abc0", false, {}},          // a digit, but no leading number: nothing by position
        {"0abc", false, {0}},         // begins with 0: the first by position
        {" 2", false, {2}},           // blanks before the number
        {"lot", false, {3}},
        {"lot", true, {}},
        {"-3", false, {}},            // a negative number names no position
        {"19", false, {19}},
        {"20", false, {}},            // past the last position
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CItemList results;
        int steps = 0;
        container.Search(wxString::FromUTF8(c.text), c.caseSensitive, results, [&] { ++steps; });
        // The step is called once per item, whether or not the item matches, so a progress display
        // can count on the total.
        EXPECT_EQ(steps, 20);
        ASSERT_EQ(results.GetCount(), c.found.size());
        for (size_t i = 0; i < c.found.size(); ++i)
            EXPECT_EQ(results.GetAt(i), container.GetAt(c.found[i]));
    }
}

// An item whose test fails, as reading a damaged comment might.
class FailingCollectible : public TestCollectible
{
public:
    using TestCollectible::TestCollectible;
    bool ContainsText(const wxString&, bool) const override { throw std::runtime_error("unreadable"); }
};

// A long list is tested on several threads: a test that fails on any of them, or a step that
// fails on the calling thread, ends the search with that error instead of leaving it waiting.
TEST_F(ContainerTest, ALongSearchEndsWithTheErrorOfAFailedTestOrStep)
{
    constexpr size_t kCount = 20000;
    struct Case
    {
        const char* name;
        // kCount is one past the last position, so the comparison in the loop below never picks an
        // item.
        size_t failingItem; // kCount: none
        // The counter is incremented before it is compared and starts at 1, so 0 matches no step.
        size_t failingStep; // 0: none
    };
    // The first and last items lie at the ends of the range, where a split among threads is
    // easiest to get wrong. The last step case also needs the full 20000 calls to be made, or
    // nothing would throw.
    const Case cases[] = {
        {"first item", 0, 0},
        {"an item in the middle", kCount / 2, 0},
        {"the last item", kCount - 1, 0},
        {"an early step", kCount, 10},
        {"the last step", kCount, kCount},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CContainer container;
        for (size_t i = 0; i < kCount; ++i)
            container.AddItem(i == c.failingItem ? new FailingCollectible(wxS("coin")) : new TestCollectible(wxS("coin")));
        CItemList results;
        // A plain counter without a lock, which relies on the steps running on the calling thread
        // only.
        size_t steps = 0;
        const auto step = [&] {
            if (++steps == c.failingStep)
                throw std::runtime_error("cancelled");
        };
        EXPECT_THROW(container.Search(wxS("coin"), false, results, step), std::runtime_error);
        // An aborted search may report fewer steps, but not more than one per item.
        EXPECT_LE(steps, kCount);
    }
}

TEST_F(ContainerTest, DuplicateIsAnEqualAndIndependentCopy)
{
    CContainer container;
    auto* source = new TestCollectible(wxS("Lira"));
    source->GetCommentsRef().SetText(wxS("note"));
    source->SetBarcode(wxS("4006381333931"));
    source->GetLinks().AddUrl(wxS("http://a.example/"));
    CAttachment attachment;
    attachment.SetUrl(wxS("/tmp/certificate.pdf"));
    source->GetAttachments().AddUnique(attachment);
    source->SetField2(wxS("custom"));
    source->index = 12;
    source->country = wxS("Italy");
    source->price = 3.25f;
    source->webId.SetId(wxS("lira"));
    container.AddItem(source);

    // The copy is appended at the end. It keeps the index 12 of its source and is not given the
    // next free one, as the equal stored bytes show.
    CCatalogItem* copy = container.DuplicateItem(source);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, source);
    ASSERT_EQ(container.GetCount(), 2u);
    EXPECT_EQ(container.GetAt(1), copy);
    EXPECT_EQ(Hex(Stored(*copy)), Hex(Stored(*source)));
    EXPECT_EQ(copy->GetAttachments().GetCount(), 1u);

    // changing the copy leaves the source as it was
    const Bytes before = Stored(*source);
    // Covers a plain field, a nested list and a field of the derived class. If the copy shared its
    // links with the source, the stored bytes of the source would change too.
    copy->SetTitle(wxS("Other"));
    copy->GetLinks().AddUrl(wxS("http://b.example/"));
    dynamic_cast<TestCollectible*>(copy)->country = wxS("Malta");
    EXPECT_EQ(Hex(Stored(*source)), Hex(before));

    // without a factory nothing is made
    SetCollectibleFactory(nullptr);
    // Fails before the list is touched, so the count below is still 2.
    EXPECT_EQ(container.DuplicateItem(source), nullptr);
    EXPECT_EQ(container.GetCount(), 2u);
    EXPECT_EQ(container.DuplicateItem(nullptr), nullptr);
}

TEST_F(ContainerTest, ReplaceFromXmlKeepsWhatTheDocumentDoesNotCarry)
{
    // Declared before the container, which is given a plain pointer to it, so the owner is
    // destroyed after the container.
    TestOwner owner;
    CContainer container;
    container.SetOwner(&owner);
    auto* first = new TestCollectible(wxS("First"));
    auto* old = new TestCollectible(wxS("Old title"));
    old->index = 4;
    old->country = wxS("Peru");
    old->webId.SetId(wxS("old_item"));
    CAttachment attachment;
    attachment.SetUrl(wxS("/tmp/receipt.pdf"));
    old->GetAttachments().AddUnique(attachment);
    container.AddItem(first);
    container.AddItem(old);
    // The rows hold the items in the opposite order to the container. Row 0 is the item at
    // position 1, so a replacement that used the container's position would hit the wrong row.
    CTrackedItemList rows(owner.holders);
    rows.Add(old);
    rows.Add(first);

    // not an item document, and an item of another container: nothing changes
    EXPECT_EQ(container.ReplaceFromXml(old, wxS("<Other><ITEM><Title>x</Title></ITEM></Other>")), nullptr);
    EXPECT_EQ(container.ReplaceFromXml(old, wxS("not xml")), nullptr);
    // Lives on the stack and was not added, so the container must neither take it over nor delete
    // it.
    TestCollectible stranger;
    EXPECT_EQ(container.ReplaceFromXml(&stranger, wxS("<Collection><ITEM/></Collection>")), nullptr);
    EXPECT_EQ(container.GetAt(1), old);
    EXPECT_TRUE(TestCollectible::IsAlive(old));

    // The document carries only a title and a price. The new item takes the position of the old
    // one, and the remaining fields checked below come from the old item.
    CCatalogItem* replaced = container.ReplaceFromXml(
        old, wxS("<Collection><ItemType>Collectible</ItemType><ITEM><Title>New title</Title>"
                 "<Price>2.5</Price></ITEM></Collection>"));
    ASSERT_NE(replaced, nullptr);
    // The old item is destroyed by the replacement. From here on its pointer may only be looked up
    // as a value, not dereferenced.
    EXPECT_FALSE(TestCollectible::IsAlive(old));
    ASSERT_EQ(container.GetCount(), 2u);
    EXPECT_EQ(container.GetAt(1), replaced);
    auto* item = dynamic_cast<TestCollectible*>(replaced);
    EXPECT_EQ(item->GetTitle(), wxS("New title"));
    EXPECT_FLOAT_EQ(item->price, 2.5f);
    // kept from the old item
    EXPECT_EQ(item->index, 4u);
    EXPECT_EQ(item->country, wxS("Peru"));
    EXPECT_EQ(item->webId.GetId(), wxS("old_item"));
    EXPECT_EQ(item->GetAttachments().GetCount(), 1u);
    // the row that showed the old item shows the new one
    EXPECT_EQ(rows.GetAt(0), replaced);
    EXPECT_EQ(rows.GetAt(1), first);
}

TEST_F(ContainerTest, ImportRows)
{
    struct Case
    {
        const char* what;
        std::vector<wxString> cells;
        // Runs parallel to the cells: ids[i] names the field that cells[i] is stored in. 32839 is
        // the country and 32836 the index, as the last part of the test shows.
        std::vector<int> ids;
        bool made;
    };
    // An item is made only if at least one cell ends up in a field. With an empty first cell the
    // "7" alone is enough. Rows with more cells than ids are refused as a whole, although their
    // first pair would be valid.
    const Case cases[] = {
        {"one field", {wxS("France")}, {32839}, true},
        {"preview column ids are skipped", {wxS("France")}, {31000}, false},
        {"the last preview column id too", {wxS("France")}, {31499}, false},
        {"just past the preview ids", {wxS("7")}, {31500}, false},
        {"empty cells are skipped", {wxS(""), wxS("7")}, {32839, 32836}, true},
        {"no column chosen", {wxS("a"), wxS("b")}, {0, -1}, false},
        {"more cells than ids", {wxS("a"), wxS("b")}, {32839}, false},
        {"no cells", {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const size_t alive = TestCollectible::Live().size();
        CContainer container;
        CCatalogItem* item = container.AddFromImportRow(c.cells, c.ids);
        EXPECT_EQ(item != nullptr, c.made);
        EXPECT_EQ(container.GetCount(), c.made ? 1u : 0u);
        // A refused row must not leave behind an item that was created for it and then not added.
        EXPECT_EQ(TestCollectible::Live().size(), alive + (c.made ? 1 : 0));
    }
    CContainer container;
    auto* item = dynamic_cast<TestCollectible*>(
        container.AddFromImportRow({wxS("Chile"), wxS("31")}, {32839, 32836}));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->country, wxS("Chile"));
    EXPECT_EQ(item->index, 31u);
}

// --- questions

TEST_F(ContainerTest, FaceValueAndPriceStatistics)
{
    CContainer container;
    // -1 means that there is no value. It cannot be 0, because 0 is a price that items do have, as
    // the second item below.
    EXPECT_EQ(container.GetMinNominal(), -1.0f);
    EXPECT_EQ(container.GetMaxPrice(), -1.0f);
    EXPECT_EQ(container.GetNextCatalogPriceAbove(0), -1.0f);

    // The face values start as double while the questions are asked in float. 0.1f is about
    // 0.1000000015 and not equal to the double 0.1, so values have to be compared as float.
    const struct { double nominal; float price, catalog; } values[] = {{0.1, 2, 10}, {0.2, 0, 0}, {0.1, 5, 1}};
    for (const auto& v : values) {
        auto* item = new TestCollectible();
        item->nominal = v.nominal;
        item->price = v.price;
        item->catalogPrice = v.catalog;
        container.AddItem(item);
    }
    EXPECT_EQ(container.GetMinNominal(), 0.1f);
    EXPECT_EQ(container.GetMaxNominal(), 0.2f);
    EXPECT_EQ(container.GetNextNominalAbove(container.GetMinNominal()), 0.2f);
    EXPECT_EQ(container.GetNextNominalAbove(0.2f), -1.0f);
    float priceSum = 0, catalogSum = 0;
    // Passes the float result of one question back into another. Both items of 0.1 must be found
    // again; their prices add up to 2 + 5 = 7 and their catalogue prices to 10 + 1 = 11.
    EXPECT_EQ(container.GetNominalSums(container.GetMinNominal(), priceSum, catalogSum), 2);
    EXPECT_EQ(priceSum, 7.0f);
    EXPECT_EQ(catalogSum, 11.0f);

    EXPECT_EQ(container.GetMinPrice(), 0.0f);
    EXPECT_EQ(container.GetMaxPrice(), 5.0f);
    // Strictly above the argument. Starting from the minimum and passing each result back in walks
    // the distinct values 0, 2, 5 until -1 ends the walk.
    EXPECT_EQ(container.GetNextPriceAbove(0.0f), 2.0f);
    EXPECT_EQ(container.CountWithPrice(0.0f), 1);
    EXPECT_EQ(container.GetMaxCatalogPrice(), 10.0f);
    EXPECT_EQ(container.GetNextCatalogPriceAbove(1.0f), 10.0f);
    EXPECT_EQ(container.CountWithCatalogPrice(1.0f), 1);
}

TEST_F(ContainerTest, InCirculationCountsOnlyInMoneyCollections)
{
    CContainer container;
    for (bool inUse : {true, true, false}) {
        auto* item = new TestCollectible();
        item->inUse = inUse;
        container.AddItem(item);
    }
    // For stamps and custom collections both counts are 0, so the two do not add up to the number
    // of items there. The kind comes from the caller and is not read from the container.
    const struct { CollectionKind kind; int inUse, notInUse; } cases[] = {
        {kKindCoin, 2, 1}, {kKindBanknote, 2, 1}, {kKindStamp, 0, 0}, {kKindCustom, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(container.CountInCirculation(true, c.kind), c.inUse) << int(c.kind);
        EXPECT_EQ(container.CountInCirculation(false, c.kind), c.notInUse) << int(c.kind);
    }
}

TEST_F(ContainerTest, ReferenceUsageComparesNamesExactly)
{
    CContainer container;
    // "France" and "france" are two different names here: the first is found twice, the second
    // once, and "FRANCE" not at all.
    const struct { const char *country, *currency, *quality, *donator; } values[] = {
        {"France", "Franc", "UNC", "Ann"}, {"france", "Franc", "", "Ann"}, {"France", "", "VF", ""}};
    for (const auto& v : values) {
        auto* item = new TestCollectible();
        item->country = v.country;
        item->currency = v.currency;
        item->quality = v.quality;
        item->donator = v.donator;
        container.AddItem(item);
    }
    EXPECT_EQ(container.CountWithCountry(wxS("France")), 2);
    EXPECT_TRUE(container.HasWithCountry(wxS("france")));
    EXPECT_FALSE(container.HasWithCountry(wxS("FRANCE")));
    EXPECT_EQ(container.CountWithCurrency(wxS("Franc")), 2);
    EXPECT_EQ(container.CountWithQuality(wxS("VF")), 1);
    EXPECT_FALSE(container.HasWithQuality(wxS("XF")));
    EXPECT_EQ(container.CountWithDonator(wxS("Ann")), 2);
    // An empty name is compared like any other and finds the third item, which has no donator.
    EXPECT_TRUE(container.HasWithDonator(wxS("")));
}

TEST_F(ContainerTest, PicturesAreCountedOverTheItemsInOrder)
{
    CContainer container;
    EXPECT_FALSE(container.HasImages());
    auto* a = new TestCollectible(wxS("A"));
    auto* b = new TestCollectible(wxS("B"));
    // Differs from its position, which is the third, so the caption "#2 B" below proves that the
    // index is shown.
    b->index = 2;
    for (const char* title : {"front", "back"}) {
        CItemImage image;
        image.SetTitle(title);
        a->GetImages().Add(image);
    }
    CItemImage image;
    image.SetTitle(wxS("side"));
    b->GetImages().Add(image);
    container.AddItem(a);
    // An item without pictures between the two takes no number: pictures 0 and 1 belong to A, and
    // picture 2 to B.
    container.AddItem(new TestCollectible(wxS("none")));
    container.AddItem(b);

    EXPECT_TRUE(container.HasImages());
    EXPECT_EQ(container.GetImageCount(), 3u);
    EXPECT_EQ(container.GetLinkedImageCount(), 0u);
    EXPECT_EQ(container.FindItemByImage(0), a);
    EXPECT_EQ(container.FindItemByImage(2), b);
    EXPECT_EQ(container.FindItemByImage(3), nullptr);
    wxString title;
    EXPECT_EQ(container.GetImageByIndex(1, title)->GetTitle(), wxS("back"));
    EXPECT_EQ(title, wxS("#1 A"));
    EXPECT_EQ(container.GetImageByIndex(2, title)->GetTitle(), wxS("side"));
    EXPECT_EQ(title, wxS("#2 B"));
    // past the last picture: the shared empty picture and no title
    const CItemImage* none = container.GetImageByIndex(3, title);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->GetTitle().empty());
    EXPECT_TRUE(title.empty());
    std::vector<wxString> captions;
    container.FillImageTitles(captions);
    // Picture numbers in the captions start at 1 again for each item, unlike the running number
    // used above.
    EXPECT_EQ(captions, (std::vector<wxString>{wxS("#1 A, Image 1: front"), wxS("#1 A, Image 2: back"),
                                               wxS("#2 B, Image 1: side")}));
}

// --- web synchronisation

TEST_F(ContainerTest, SynchronisationXmlOfOneItem)
{
    TestOwner owner;
    CContainer container;
    // The singular, the plural and the title template in the XML are taken from the owner.
    container.SetOwner(&owner);
    // The ampersand must be escaped in the XML but stay as it is in the title of the submit
    // record.
    container.SetName(wxS("Coins & Medals"));
    container.GetWebId().SetId(wxS("coins_medals"));
    container.AddItem(new TestCollectible(wxS("Lira")));
    CSubmitRecord record;
    record.title = wxS("#1 Lira");
    record.url = wxS("lira");
    // Above 2147483647, so printing it as a signed 32-bit number would give -559038737.
    record.crc = 3735928559u;
    const CSubmitRecord records[] = {record};

    wxString xml;
    ASSERT_TRUE(container.BuildSyncXml(xml, true, true, records));
    const char* expected =
        "<Collection>\r\n"
        "<ItemType>Collection</ItemType>\r\n"
        "<Title>Coins &amp; Medals</Title>\r\n"
        "<Items>1</Items>\r\n"
        "<URL>coins_medals</URL>\r\n"
        "<ItemSingular>Coin</ItemSingular>\r\n"
        "<ItemPlural>Coins</ItemPlural>\r\n"
        "<ItemTemplate>#[index] [title]</ItemTemplate>\r\n"
        "<Structure>\r\n"
        "<F>\r\n"
        "<Tag>Country</Tag>\r\n"
        "<Type>country</Type>\r\n"
        "<Title>Country</Title>\r\n"
        "</F>\r\n"
        "</Structure>\r\n"
        "<Collectibles>\r\n"
        "<Item>\r\n"
        "<Title>#1 Lira</Title>\r\n"
        "<URL>lira</URL>\r\n"
        "<CRC>3735928559</CRC>\r\n"
        "</Item>\r\n"
        "</Collectibles>\r\n"
        "</Collection>\r\n";
    EXPECT_EQ(xml.utf8_string(), expected);

    CSubmitRecord own;
    // Filled with old values on purpose: the reply must be cleared and needsSubmit set to 1, not
    // just left alone.
    own.reply = wxS("left over");
    own.needsSubmit = 0;
    ASSERT_TRUE(container.FillSubmitRecord(own, records));
    EXPECT_EQ(own.url, wxS("coins_medals"));
    EXPECT_EQ(own.title, wxS("Coins & Medals"));
    EXPECT_EQ(own.xml, xml);
    EXPECT_TRUE(own.reply.empty());
    EXPECT_EQ(own.needsSubmit, 1);
}

TEST_F(ContainerTest, SynchronisationXmlWithoutATemporaryItem)
{
    SetCollectibleFactory(nullptr);
    CContainer container;
    wxString xml;
    vr::CUserMessage note;
    // Without a temporary item the field structure cannot be described. The call still succeeds
    // with an empty structure and reports the reason through the optional note.
    ASSERT_TRUE(container.BuildSyncXml(xml, true, true, {}, &note));
    EXPECT_NE(xml.Find(wxS("<Structure>\r\n</Structure>\r\n<Collectibles>\r\n</Collectibles>\r\n")),
              wxNOT_FOUND);
    EXPECT_EQ(note.id, vr::msg::kNoTemporaryCollectible);
}
