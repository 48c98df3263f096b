/*
 * Checks that a collection keeps its containers, its flat item lists and the row lists it hands
 * out consistent while it is loaded, edited, reset and destroyed. Most tests build a collection
 * through the fixture's helpers or from hand-made bytes read through an archive, change it once,
 * then compare container names and item titles with expected lists. Containers hold the
 * collectibles, while the all-items, statistics, search and row lists merely refer to them, so a
 * deletion has to reach those lists too. Other tests set a collection kind and check which
 * questions, columns and user fields go with it. Live collectibles are tracked by the test class,
 * which lets a test tell a moved object from a destroyed one.
 */
#include "base/Archive.h"
#include "model/CollectionData.h"
#include "model/ReferenceEntries.h"
#include "tests/model/CollectionTestBytes.h"
#include "tests/model/CollectionTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace vr;
using namespace vrtest;

namespace {

using CollectionBaseTest = CollectionTest;

// A container record of version 5 (no web id) holding items of these titles.
Bytes ContainerRecord(const std::string& name, bool useInStatistics, std::initializer_list<const char*> titles,
                      int kind = 0)
{
    // The order of the fields is the file layout, so a value added or left out here shifts
    // everything the loader reads after it. The item count comes last because the item records
    // follow it directly.
    Bytes bytes = Concat({Word(0), {5}, {0}, {1}, DWord(1), DWord(1), DWord(1), DWord(1), DWord(1), DWord(1),
                          Str(name), Str(""), {static_cast<uint8_t>(kind)}, DWord(useInStatistics ? 1 : 0),
                          DWord(static_cast<uint32_t>(titles.size()))});
    // Item numbers start at 1 in each record, so two records built here can repeat the same
    // numbers.
    uint32_t index = 1;
    for (const char* title : titles)
        bytes = Concat({bytes, ItemRecord(title, index++)});
    return bytes;
}

} // namespace

TEST_F(CollectionBaseTest, ResetLeavesTheRootContainerAndTheKindsUserFields)
{
    // A new collection has no containers at all, not even the root; Reset or the first
    // AddContainer creates it.
    CCollectionData collection;
    EXPECT_EQ(collection.GetContainerCount(), 0);
    EXPECT_EQ(collection.GetFirstContainer(), nullptr);
    AddContainer(collection, wxS("Old"), {"a"});

    // Reset drops "Old" along with its item, and the fresh root shares its name with the
    // collection title.
    collection.Reset();
    EXPECT_EQ(Names(collection), Strings{wxS("My collection")});
    EXPECT_EQ(collection.GetTitle(), wxS("My collection"));
    EXPECT_TRUE(collection.GetFieldDefs().IsEmpty());
    EXPECT_TRUE(collection.GetRootContainer()->GetMasterFlag());

    // The kind has to be set before Reset, since Reset is what fills in the default user fields.
    // Setting the kind alone leaves the definitions empty.
    collection.SetCollectionKind(kKindCustom);
    collection.Reset();
    const CFieldDefs& defs = collection.GetFieldDefs();
    // A fatal assertion, because the loop below indexes five definitions.
    ASSERT_EQ(defs.GetCount(), 5u);
    const std::pair<const char*, int> expected[] = {
        {"Year", kFieldYear}, {"Country", kFieldCountry}, {"Currency", kFieldCurrency},
        {"Material", kFieldString}, {"Quality", kFieldQuality}};
    // Titles and types are compared exactly, but a tag just has to be non-empty.
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(defs.GetAt(i).GetTitle(), wxString::FromUTF8(expected[i].first));
        EXPECT_EQ(defs.GetAt(i).GetType(), expected[i].second);
        EXPECT_FALSE(defs.GetAt(i).GetTag().empty());
    }
    // The same flag was on after the first Reset, when the collection still had its default coin
    // kind.
    const CContainer* root = collection.GetFirstContainer();
    EXPECT_FALSE(root->GetMasterFlag());
    for (int i = 0; i < kCustomFieldCount; ++i)
        EXPECT_FALSE(root->IsFieldShown(i));
    // a custom collectible gets one value per field
    std::unique_ptr<CCatalogItem> item(collection.CreateCollectible());
    // The new object sits in no container, hence the unique_ptr. The cast relies on the fixture
    // making CreateCollectible return a TestCollectible.
    EXPECT_EQ(dynamic_cast<TestCollectible*>(item.get())->fieldValues.size(), 5u);
}

TEST_F(CollectionBaseTest, DeleteContainerMovesTheLastIntoTheFreedIndex)
{
    // Holds one deletion from the list root, A, B, C: the index to delete, the expected return
    // value and the container names left afterwards.
    struct Case
    {
        const char* what;
        int index;
        bool done;
        Strings after;
    };
    // Order is not kept. Deleting index 1 puts C in A's place, giving root, C, B; deleting index 2
    // gives root, A, C; deleting index 3 moves nothing. Code that remembers a container's index
    // must expect the last one to change. Index 0 is refused because the root has to stay.
    const Case cases[] = {
        {"the root container", 0, false, {wxS("root"), wxS("A"), wxS("B"), wxS("C")}},
        {"past the end", 4, false, {wxS("root"), wxS("A"), wxS("B"), wxS("C")}},
        {"a negative index", -1, false, {wxS("root"), wxS("A"), wxS("B"), wxS("C")}},
        {"the second of three", 2, true, {wxS("root"), wxS("A"), wxS("C")}},
        {"the first of three", 1, true, {wxS("root"), wxS("C"), wxS("B")}},
        {"the last", 3, true, {wxS("root"), wxS("A"), wxS("B")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new collection, as a successful deletion would change the
        // indexes for the next one.
        CCollectionData collection;
        collection.Reset();
        collection.GetRootContainer()->SetName(wxS("root"));
        AddContainer(collection, wxS("A"), {"a1"});
        AddContainer(collection, wxS("B"), {"b1", "b2"});
        AddContainer(collection, wxS("C"), {"c1"});
        // Fills the flat list with a1, b1, b2 and c1, so a list left stale by DeleteContainer
        // would show up in the count below.
        collection.RebuildAllItems();
        EXPECT_EQ(collection.DeleteContainer(c.index), c.done);
        EXPECT_EQ(Names(collection), c.after);
        // The expected number is summed over the containers that remain, so it fits whichever
        // container went. There is no second rebuild here: DeleteContainer has to bring the flat
        // list up to date itself.
        if (c.done) {
            size_t items = 0;
            for (int i = 0; i < collection.GetContainerCount(); ++i)
                items += collection.GetContainer(i)->GetCount();
            EXPECT_EQ(collection.GetAllItems()->GetCount(), items);
        }
    }
    // With just the root present, index 1 is already past the end.
    CCollectionData only;
    only.Reset();
    EXPECT_FALSE(only.DeleteContainer(1));
    EXPECT_EQ(only.GetContainerCount(), 1);
}

TEST_F(CollectionBaseTest, FiftyUserContainersAtMost)
{
    CCollectionData collection;
    // Adding to an empty collection makes two containers, the root and then the requested one.
    EXPECT_NE(collection.AddContainer(), nullptr);
    EXPECT_EQ(collection.GetContainerCount(), 2); // the root container came first
    // The assertion also ends the loop if AddContainer fails while CanAddUserContainer still says
    // yes; without it the loop would never stop.
    while (collection.CanAddUserContainer())
        ASSERT_NE(collection.AddContainer(), nullptr);
    // The root does not count towards the limit: 1 root and 50 user containers make 51.
    EXPECT_EQ(collection.GetContainerCount(), 51);
    EXPECT_EQ(collection.AddContainer(), nullptr);

    // a file may hold more, and keeps them
    Bytes bytes = Concat({{1}, DWord(53)});
    // The first record becomes the root, so 53 records mean 52 user containers, two above the
    // limit for adding.
    for (int i = 0; i < 53; ++i)
        bytes = Concat({bytes, ContainerRecord("c", true, {})});
    CArchive in(bytes);
    ASSERT_TRUE(collection.LoadContainers(in, wxS("Title")));
    // The 51 containers from before are replaced, not added to; otherwise the count would be 104.
    EXPECT_EQ(collection.GetContainerCount(), 53);
    // Deleting works above the limit as well, and the remaining 52 are not cut down to 51.
    EXPECT_TRUE(collection.DeleteContainer(3));
    EXPECT_EQ(collection.GetContainerCount(), 52);
}

TEST_F(CollectionBaseTest, DeletedCollectiblesGoToAnotherRecycleBin)
{
    CCollectionData collection;
    collection.Reset();
    CContainer* bin = AddContainer(collection, wxS("Bin"), {"x"}, kContainerRecycleBin);
    AddContainer(collection, wxS("Box"), {"y", "z"});
    // The argument is the container to leave out of the search. Passing the bin itself asks for
    // another bin, and here there is none.
    EXPECT_EQ(collection.FindRecycleBin(nullptr), bin);
    EXPECT_EQ(collection.FindRecycleBin(bin), nullptr);
    // The count is taken once x, y and z exist, so the checks below compare against it instead of
    // an absolute number.
    const size_t alive = TestCollectible::Live().size();

    // Index 2 is "Box". Its items y and z are appended to the bin behind x, and the unchanged live
    // count shows that none was destroyed.
    ASSERT_TRUE(collection.DeleteContainer(2));
    EXPECT_EQ(Titles(*bin), (Strings{wxS("x"), wxS("y"), wxS("z")}));
    EXPECT_EQ(TestCollectible::Live().size(), alive);
    EXPECT_EQ(Titles(*collection.GetAllItems()), (Strings{wxS("x"), wxS("y"), wxS("z")}));

    // the only recycle bin has nowhere to send its items: they are destroyed
    std::unique_ptr<CItemList> rows(collection.BuildNodeItems(43));
    ASSERT_NE(rows, nullptr);
    // Index 1 is y, so the search results now refer to an object that the next deletion destroys.
    collection.GetSearchResults().Add(bin->GetAt(1));
    ASSERT_TRUE(collection.DeleteContainer(1));
    // x, y and z are gone. The lists checked next must have dropped them, or they would hold
    // dangling pointers, including the rows that belong to the caller.
    EXPECT_EQ(TestCollectible::Live().size(), alive - 3);
    EXPECT_TRUE(rows->IsEmpty());
    EXPECT_TRUE(collection.GetSearchResults().IsEmpty());
    EXPECT_TRUE(collection.GetAllItems()->IsEmpty());
}

TEST_F(CollectionBaseTest, FlatListsFollowTheContainersUsedInStatistics)
{
    CCollectionData collection;
    // Three containers, of which "Wishes" is the one left out of statistics. The root record has
    // an empty name.
    CArchive in(Concat({{1}, DWord(3), ContainerRecord("", true, {"r1", "r2"}),
                        ContainerRecord("Wishes", false, {"w1"}, kContainerWishList),
                        ContainerRecord("Box", true, {"b1"})}));
    ASSERT_TRUE(collection.LoadContainers(in, wxS("Coins of Peru")));
    // The loader must use up exactly these bytes; a field read with the wrong size would leave
    // some over or run out.
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(Names(collection), (Strings{wxS("Coins of Peru"), wxS("Wishes"), wxS("Box")}));
    // The flat order is container order, then item order inside each container. Statistics follows
    // the same order but skips w1.
    EXPECT_EQ(Titles(*collection.GetAllItems()), (Strings{wxS("r1"), wxS("r2"), wxS("w1"), wxS("b1")}));
    EXPECT_EQ(Titles(*collection.GetStatisticsItems()), (Strings{wxS("r1"), wxS("r2"), wxS("b1")}));
    EXPECT_EQ(collection.GetStatisticsItemCount(), 3u);
    // The containers own the items, so the flat list must not delete them when it is cleared or
    // rebuilt.
    EXPECT_FALSE(collection.GetAllItems()->IsOwning());

    collection.GetContainer(1)->SetUseInStatistics(true);
    // With "Wishes" switched on, the rebuild adds w1 to the three items already counted.
    collection.RebuildStatisticsItems();
    EXPECT_EQ(collection.GetStatisticsItemCount(), 4u);
}

TEST_F(CollectionBaseTest, ContainerPartOfTheDocument)
{
    // nothing, one empty root container, and a failing second container
    CCollectionData empty;
    // A collection without containers is written as the single byte 0, which the loader accepts in
    // the first case of the table below.
    CArchive none;
    ASSERT_TRUE(empty.StoreContainers(none));
    EXPECT_EQ(Hex(none.Bytes()), Hex(Bytes{0}));

    CCollectionData collection;
    collection.Reset();
    collection.GetRootContainer()->SetName(wxS("R"));
    CArchive out;
    ASSERT_TRUE(collection.StoreContainers(out));
    // A version 6 record spelled out byte by byte. The byte after the version is 1 and five field
    // titles follow it; in ContainerRecord that byte is 0 and none follow. Three values that
    // version 5 lacks stand between the statistics flag and the closing item count of 0.
    const Bytes root = Concat({Word(0), {6}, {1}, Str("Field 1"), Str("Field 2"), Str("Field 3"), Str("Field 4"),
                               Str("Field 5"), {1}, DWord(1), DWord(1), DWord(1), DWord(1), DWord(1), DWord(1),
                               Str("R"), Str(""), {0}, DWord(1), {2}, Str(""), DWord(1), DWord(0)});
    // The container part puts a present byte of 1 and a 32-bit count in front of the records.
    EXPECT_EQ(Hex(out.Bytes()), Hex(Concat({{1}, DWord(1), root})));

    struct Case
    {
        const char* what;
        Bytes bytes;
        bool ok;
        Strings containers;
        Strings allItems;
    };
    // Kept in a variable because the last case needs both its iterators to cut off the final two
    // bytes.
    const Bytes second = ContainerRecord("Box", true, {"b1", "b2"});
    // A container that fails to load stays in the list with what it had read. With a count of 1000
    // and one record, the root loads and a second, nameless container remains. In the last case
    // "Box" keeps its name and b1, loses b2, and no third container appears. The root takes the
    // title passed in, even though one record names it "R".
    const Case cases[] = {
        {"no containers", {0}, true, {wxS("Title")}, {}},
        {"a count of none", Concat({{1}, DWord(0)}), true, {wxS("Title")}, {}},
        {"a present byte of 2", {2}, false, {wxS("Title")}, {}},
        {"nothing at all", {}, false, {wxS("Title")}, {}},
        // the containers before the damage are read, as when the file ends early
        {"a count the bytes cannot hold", Concat({{1}, DWord(1000), root}), false, {wxS("Title"), wxString()}, {}},
        {"a count the bytes cannot hold after a container with items",
         Concat({{1}, DWord(0xFFFFFFF0), ContainerRecord("", true, {"r1"})}), false, {wxS("Title"), wxString()},
         {wxS("r1")}},
        {"the second container cut in its second item",
         Concat({{1}, DWord(3), ContainerRecord("", true, {"r1"}), Bytes(second.begin(), second.end() - 2)}),
         false, {wxS("Title"), wxS("Box")}, {wxS("r1"), wxS("b1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCollectionData loaded;
        // Reset supplies the root, which is why a title can be expected even where the bytes hold
        // no container.
        loaded.Reset();
        CArchive in(c.bytes);
        EXPECT_EQ(loaded.LoadContainers(in, wxS("Title")), c.ok);
        EXPECT_EQ(Names(loaded), c.containers);
        // The flat list is checked after failed loads too, since the items read before the damage
        // must still be reachable through it.
        EXPECT_EQ(Titles(*loaded.GetAllItems()), c.allItems);
    }
}

TEST_F(CollectionBaseTest, OlderFilesHoldOnlyTheRootContainer)
{
    CCollectionData collection;
    collection.Reset();
    // a version-1 record has no name: the title stays
    CArchive in(Concat({Word(0), {1}, DWord(2), ItemRecord("a", 1), ItemRecord("b", 2)}));
    ASSERT_TRUE(collection.LoadRootContainer(in, wxS("Stamps")));
    EXPECT_EQ(collection.GetTitle(), wxS("Stamps"));
    EXPECT_EQ(Titles(*collection.GetStatisticsItems()), (Strings{wxS("a"), wxS("b")}));

    // a failing record keeps the items read and still fills the flat lists
    CCollectionData damaged;
    damaged.Reset();
    // The record promises two items but the bytes end after the first.
    CArchive cut(Concat({Word(0), {1}, DWord(2), ItemRecord("a", 1)}));
    EXPECT_FALSE(damaged.LoadRootContainer(cut, wxS("Stamps")));
    EXPECT_EQ(Titles(*damaged.GetAllItems()), Strings{wxS("a")});
}

TEST_F(CollectionBaseTest, PerKindQuestions)
{
    // The four flags are listed in the order in which the loop asks about them.
    struct Case
    {
        CollectionKind kind;
        bool countries, currencies, quality, year;
        int viewCommand;
    };
    // Kind 9 lies outside the known kinds and must answer false to everything, with view command
    // 0. The custom row is all false because this collection has no user fields yet.
    const Case cases[] = {
        {kKindCoin, true, true, true, true, 32793},     {kKindBanknote, true, true, true, true, 32781},
        {kKindPoster, true, false, true, true, 32818},  {kKindStamp, true, true, true, true, 32817},
        {kKindBook, true, false, true, true, 32820},    {kKindDisc, false, false, true, false, 32908},
        {kKindMovie, true, false, true, true, 32909},   {kKindMedal, true, false, true, true, 32912},
        {kKindCustom, false, false, false, false, 32943}, {9, false, false, false, false, 0},
    };
    CCollectionData collection;
    for (const Case& c : cases) {
        // The collection is reused without a Reset, so the answers must follow the current kind at
        // once and not something cached from the last one.
        collection.SetCollectionKind(c.kind);
        SCOPED_TRACE(int(c.kind));
        EXPECT_EQ(collection.HasCountries(), c.countries);
        EXPECT_EQ(collection.HasCurrencies(), c.currencies);
        EXPECT_EQ(collection.HasQuality(), c.quality);
        EXPECT_EQ(collection.HasYear(), c.year);
        EXPECT_EQ(collection.GetViewCommandId(), c.viewCommand);
    }
    // a custom collection has what its user fields have
    collection.SetCollectionKind(kKindCustom);
    // The titles "Money" and "Issued" differ from the default field names, so the answers cannot
    // depend on the title. Country and quality stay false because no such fields were added.
    collection.GetFieldDefs().Add(CFieldDef(kFieldCurrency, wxS("Money"), wxS("money")));
    collection.GetFieldDefs().Add(CFieldDef(kFieldYear, wxS("Issued"), wxS("issued")));
    EXPECT_FALSE(collection.HasCountries());
    EXPECT_TRUE(collection.HasCurrencies());
    EXPECT_FALSE(collection.HasQuality());
    EXPECT_TRUE(collection.HasYear());
}

TEST_F(CollectionBaseTest, ColumnsOfTheKinds)
{
    struct Case
    {
        CollectionKind kind;
        unsigned column;
        bool applies;
    };
    // A sample of single kind and column pairs, including two kind values, 9 and 255, that have no
    // columns. EveryColumnOfEveryKind goes through the full set.
    const Case cases[] = {
        {kKindCoin, 32848, false},     {kKindCoin, 32859, false},     {kKindCoin, 32882, true},
        {kKindCoin, 32886, false},     {kKindCoin, 32838, true},      {kKindBanknote, 32882, false},
        {kKindBanknote, 32885, true},  {kKindPoster, 32838, false},   {kKindPoster, 32848, true},
        {kKindBook, 32884, true},      {kKindDisc, 32871, false},     {kKindMedal, 32873, true},
        {kKindStamp, 32883, true},     {kKindStamp, 32882, false},    {kKindMovie, 32859, true},
        {kKindMovie, 32873, false},    {kKindCustom, 32839, false},   {kKindCustom, 32837, true},
        {kKindCustom, 32862, true},    {9, 32837, false},             {255, 32835, false},
    };
    CCollectionData collection;
    for (const Case& c : cases) {
        collection.SetCollectionKind(c.kind);
        EXPECT_EQ(collection.IsColumnApplicable(c.column), c.applies) << int(c.kind) << " " << c.column;
    }
}

TEST_F(CollectionBaseTest, MovingUserFieldsMovesTheValues)
{
    CCollectionData collection;
    collection.SetCollectionKind(kKindCustom);
    // Reset creates the five default fields first, so that the collectible made below starts with
    // five values.
    collection.Reset();
    CContainer* root = collection.GetRootContainer();
    root->AddItem(collection.CreateCollectible());
    collection.RebuildAllItems();
    auto* item = dynamic_cast<TestCollectible*>(root->GetAt(0));
    ASSERT_EQ(item->fieldValues.size(), 5u);

    // Year, Country, Currency, Material, Quality becomes Country, Year, Currency, Material,
    // Quality. Each item's values must swap in the same step, or they would end up under the wrong
    // field.
    collection.MoveFieldUp(1);
    EXPECT_EQ(collection.GetFieldDefs().GetAt(0).GetTitle(), wxS("Country"));
    EXPECT_EQ(item->fieldValues[0], wxS("Country"));
    // Material moves from 3 to 4 and Quality drops to 3, so the order is now Country, Year,
    // Currency, Quality, Material.
    collection.MoveFieldDown(3);
    EXPECT_EQ(collection.GetFieldDefs().GetAt(4).GetTitle(), wxS("Material"));
    EXPECT_EQ(item->fieldValues[4], wxS("Material"));
    // no neighbour: nothing moves
    collection.MoveFieldUp(0);
    collection.MoveFieldDown(4);
    EXPECT_EQ(collection.GetFieldDefs().GetAt(0).GetTitle(), wxS("Country"));
    EXPECT_EQ(item->fieldValues[4], wxS("Material"));
}

// --- no list refers to a destroyed object

TEST_F(CollectionBaseTest, DeletedObjectsLeaveEveryListThatRefersToThem)
{
    // Held by pointer so that the collection can be destroyed before the row lists made from it.
    auto collection = std::make_unique<CCollectionData>();
    collection->Reset();
    CContainer* root = collection->GetRootContainer();
    Fill(*root, {"a", "b", "c"});
    // The flat lists are filled before the deletion, so that each of them refers to b when it
    // goes.
    collection->RebuildAllItems();
    collection->RebuildStatisticsItems();
    CCatalogItem* b = root->GetAt(1);
    collection->GetSearchResults().Add(b);
    // The caller owns the row list, yet the collection must still be able to reach it to remove
    // destroyed objects.
    std::unique_ptr<CItemList> rows(collection->BuildNodeItems(0));
    ASSERT_EQ(rows->GetCount(), 3u);

    // From here on b points to a destroyed object and serves merely as an address to look up.
    EXPECT_TRUE(collection->DeleteCollectible(b));
    EXPECT_FALSE(TestCollectible::IsAlive(b));
    EXPECT_EQ(Titles(*rows), (Strings{wxS("a"), wxS("c")}));
    EXPECT_EQ(Titles(*collection->GetAllItems()), (Strings{wxS("a"), wxS("c")}));
    EXPECT_EQ(Titles(*collection->GetStatisticsItems()), (Strings{wxS("a"), wxS("c")}));
    EXPECT_TRUE(collection->GetSearchResults().IsEmpty());
    // This object lives on the stack and belongs to no container. Both DeleteCollectible and
    // ReplaceItemFromXml must turn it down, since deleting it would be undefined behaviour.
    TestCollectible stranger;
    EXPECT_FALSE(collection->DeleteCollectible(&stranger));

    // a replacement takes the old object's place in every list
    CCatalogItem* a = root->GetAt(0);
    const wxString xml = wxS("<Collection><ITEM><Title>A</Title></ITEM></Collection>");
    EXPECT_EQ(collection->ReplaceItemFromXml(&stranger, xml), nullptr);
    // Tried before the successful replacement, while a still points to a live object. A list that
    // does not own its items must refuse to replace one.
    EXPECT_EQ(collection->GetAllItems()->ReplaceFromXml(a, xml), nullptr); // lists that only refer
    // The new object goes in at the same index, 0, in the container, the rows and the flat list.
    // The pointer a is not used after this.
    CCatalogItem* a2 = collection->ReplaceItemFromXml(a, xml);
    ASSERT_NE(a2, nullptr);
    EXPECT_EQ(root->GetAt(0), a2);
    EXPECT_EQ(rows->GetAt(0), a2);
    EXPECT_EQ(collection->GetAllItems()->GetAt(0), a2);

    // a reference entry leaves the rows of its list
    auto* country = new CCountryEntry();
    country->SetTitleText(wxS("Peru"));
    collection->GetCountries().Add(country);
    std::unique_ptr<CItemList> countryRows(collection->BuildNodeItems(2));
    ASSERT_EQ(countryRows->GetCount(), 1u);
    // Reference entries have a deletion call of their own, which must clear row lists just as
    // DeleteCollectible does.
    EXPECT_TRUE(collection->DeleteReferenceEntry(country));
    EXPECT_TRUE(countryRows->IsEmpty());
    EXPECT_EQ(collection->GetCountries().GetCount(), 0u);

    // a reset empties the rows; rows outliving the collection are emptied with it and stay
    // harmless
    collection->Reset();
    EXPECT_TRUE(rows->IsEmpty());
    Fill(*collection->GetRootContainer(), {"d"});
    std::unique_ptr<CItemList> late(collection->BuildNodeItems(0));
    ASSERT_EQ(late->GetCount(), 1u);
    // This destroys the collection through the unique_ptr, unlike the Reset call above, which
    // empties it and leaves it usable.
    collection.reset();
    EXPECT_TRUE(late->IsEmpty());
    // Both lists are destroyed after their collection, so their destructors must not reach back
    // into it.
    late.reset();
    rows.reset();
}

// Every list column against each kind's row of columns that do not apply, written out in full.
TEST_F(CollectionBaseTest, EveryColumnOfEveryKind)
{
    // Four kinds share this set: poster, book, disc and medal.
    const std::vector<unsigned> printed = {32838, 32840, 32852, 32871, 32872, 32882, 32883, 32885, 32886};
    const struct
    {
        CollectionKind kind;
        std::vector<unsigned> notApplying;
    } cases[] = {
        {kKindCoin, {32848, 32858, 32859, 32860, 32861, 32883, 32884, 32885, 32886}},
        {kKindBanknote, {32848, 32858, 32859, 32860, 32861, 32882, 32883, 32884}},
        {kKindPoster, printed},
        {kKindStamp, {32852, 32871, 32872, 32882, 32885, 32886}},
        {kKindBook, printed},
        {kKindDisc, printed},
        {kKindMovie, {32838, 32840, 32848, 32852, 32858, 32860, 32861, 32863, 32871, 32872, 32873, 32882, 32883,
                      32884, 32885, 32886}},
        {kKindMedal, printed},
        {kKindCustom, {32838, 32839, 32840, 32848, 32851, 32852, 32858, 32859, 32860, 32861, 32863, 32871, 32872,
                       32873, 32882, 32883, 32884, 32885, 32886}},
    };
    // These seven ids appear in none of the sets above, so they must apply to all nine kinds. The
    // loop adds the 54 ids from 32835 to 32888, which makes 61 columns for each kind.
    std::vector<unsigned> columns = {32100, 32101, 32600, 32905, 32980, 32981, 32982};
    for (unsigned id = 32835; id <= 32888; ++id)
        columns.push_back(id);
    CCollectionData collection;
    for (const auto& c : cases) {
        collection.SetCollectionKind(c.kind);
        for (unsigned id : columns) {
            // Both directions are checked: a listed column must not apply, and an unlisted one
            // must.
            const bool listed = std::find(c.notApplying.begin(), c.notApplying.end(), id) != c.notApplying.end();
            EXPECT_EQ(collection.IsColumnApplicable(id), !listed) << int(c.kind) << " " << id;
        }
    }
    // a kind value outside the kinds has no columns at all
    for (CollectionKind kind : {CollectionKind(9), CollectionKind(200)}) {
        // Even the ids that apply to all nine kinds, such as 32100, are refused here.
        collection.SetCollectionKind(kind);
        for (unsigned id : columns)
            EXPECT_FALSE(collection.IsColumnApplicable(id)) << int(kind) << " " << id;
    }
}

// Two collections side by side: what each reads, holds or makes reaches that one, never the other.
TEST_F(CollectionBaseTest, ObjectsReachTheCollectionThatHoldsThem)
{
    CCollectionData coins, books;
    // The kind is changed on one collection alone; coins must keep the default kind, which would
    // fail if the kind were shared state.
    books.SetCollectionKind(kKindBook);
    EXPECT_EQ(coins.GetCollectionKind(), kKindCoin);
    EXPECT_EQ(books.GetCollectionKind(), kKindBook);
    for (CCollectionData* collection : {&coins, &books}) {
        SCOPED_TRACE(int(collection->GetCollectionKind()));
        CArchive in(Concat({{1}, DWord(1), ContainerRecord("", true, {"r1", "r2"})}));
        ASSERT_TRUE(collection->LoadContainers(in, wxS("Read")));
        // Mixes an item added by hand with the two read from bytes, so the loop below checks the
        // back pointer for both origins.
        AddContainer(*collection, wxS("Box"), {"b1"});
        collection->RebuildAllItems();
        EXPECT_EQ(Titles(*collection->GetAllItems()), (Strings{wxS("r1"), wxS("r2"), wxS("b1")}));
        for (const CCatalogItem* item : *collection->GetAllItems())
            EXPECT_EQ(item->GetDocument(), collection);

        std::unique_ptr<CCatalogItem> made(collection->CreateCollectible());
        ASSERT_NE(made, nullptr);
        // The object knows its collection as soon as it is made, before it is put in a container.
        EXPECT_EQ(made->GetDocument(), collection);

        auto* country = new CCountryEntry;
        collection->GetCountries().Add(country);
        // The entry is built without a collection, and adding it to the countries list is what
        // ties it to one.
        EXPECT_EQ(country->GetDocument(), collection);
    }
    // Asked after both collections were filled, to show that work on books did not change the
    // answers of coins.
    EXPECT_TRUE(coins.HasCurrencies());
    EXPECT_FALSE(books.HasCurrencies());
}
