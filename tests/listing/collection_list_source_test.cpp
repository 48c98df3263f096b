/*
 * Checks the list source over a real collection and its view: which rows a node lists, whose view
 * state it hands out, how lists follow deletions, and which switches and titles it reports. Each
 * test builds collection, view and source in that order, since the source is constructed from the
 * other two. Where a test fills containers, RebuildAllItems runs after the filling, as the
 * combined list of collectibles depends on it.
 */
#include "listing/CollectionListSource.h"
#include "listing/CollectionView.h"
#include "listing/ListColumns.h"
#include "model/ItemList.h"
#include "tests/model/CollectionTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vr;
using namespace vrtest;

namespace {

using CollectionListSourceTest = CollectionTest;

} // namespace

TEST_F(CollectionListSourceTest, RowsOfTheCollectionAndItsContainers)
{
    CCollectionData collection;
    collection.Reset();
    Fill(*collection.GetRootContainer(), {"a", "b", "c"});
    AddContainer(collection, wxS("Box"), {"d"});
    collection.RebuildAllItems();
    CCollectionView view(collection);
    CCollectionListSource source(collection, view);

    std::unique_ptr<CItemList> rows(source.BuildNodeItems(0));
    ASSERT_TRUE(rows);
    EXPECT_FALSE(rows->IsOwning());
    EXPECT_EQ(Titles(*rows), (std::vector<wxString>{wxS("a"), wxS("b"), wxS("c")}));
    // Kind 43 is the first container after the root, so it lists the box's "d" alone.
    std::unique_ptr<CItemList> box(source.BuildNodeItems(43));
    ASSERT_TRUE(box);
    EXPECT_EQ(Titles(*box), std::vector<wxString>{wxS("d")});
    EXPECT_TRUE(source.IsCollectibleListNode(43));
    EXPECT_FALSE(source.IsCollectibleListNode(44)); // no second user container
    // Three from the root and one from the box.
    EXPECT_EQ(source.GetAllCollectibles()->GetCount(), 4u);
}

TEST_F(CollectionListSourceTest, ViewStatesAreTheViews)
{
    CCollectionData collection;
    CCollectionView view(collection);
    CCollectionListSource source(collection, view);
    // Addresses are compared: the source hands out the view's own objects, so writing through it
    // changes the view. 92 is the last valid kind.
    EXPECT_EQ(source.GetViewState(7), &view.GetViewState(7));
    EXPECT_EQ(source.GetViewState(92), &view.GetViewState(92));
    EXPECT_EQ(source.GetViewState(93), nullptr);
    EXPECT_EQ(source.GetViewState(255), nullptr);

    // a layout stored for the coin list comes back only while it fits the set
    CListLayout layout;
    BuildColumnSet(layout, 0, 0, source);
    layout.GetColumn(2).width = 77;
    EXPECT_TRUE(StoreLayout(layout, *source.GetViewState(0)));
    CListLayout again;
    // The second set is built anew, so 77 reaches it through the view's stored state and not from
    // the first layout.
    BuildColumnSet(again, 0, 0, source);
    EXPECT_TRUE(ApplyStoredLayout(again, view.GetViewState(0)));
    EXPECT_EQ(again.GetColumns()[2].width, 77);
}

TEST_F(CollectionListSourceTest, RowsNeverKeepADestroyedObject)
{
    CCollectionData collection;
    collection.Reset();
    Fill(*collection.GetRootContainer(), {"a", "b", "c"});
    collection.RebuildAllItems();
    CCollectionView view(collection);
    CCollectionListSource source(collection, view);
    std::unique_ptr<CItemList> rows(source.BuildNodeItems(0));
    // A second list, filled by hand from the first, shows that lists from MakeRowList follow
    // deletions just as those from BuildNodeItems do.
    std::unique_ptr<CItemList> shown(source.MakeRowList());
    for (CCatalogItem* item : *rows)
        shown->Add(item);

    CCatalogItem* b = rows->GetAt(1);
    ASSERT_TRUE(collection.DeleteCollectible(b));
    // The pointer dangles by now; it serves as an address to look up and must not be dereferenced
    // here.
    EXPECT_FALSE(TestCollectible::IsAlive(b));
    EXPECT_EQ(Titles(*rows), (std::vector<wxString>{wxS("a"), wxS("c")}));
    EXPECT_EQ(Titles(*shown), (std::vector<wxString>{wxS("a"), wxS("c")}));

    // a new collection empties every row list
    collection.Reset();
    EXPECT_TRUE(rows->IsEmpty());
    EXPECT_TRUE(shown->IsEmpty());
}

TEST_F(CollectionListSourceTest, SwitchesAndTitles)
{
    CCollectionData collection;
    collection.Reset();
    CCollectionView view(collection);
    CCollectionListSource source(collection, view);
    // The switches change after the source was built, so the checks show that it reads the
    // collection at the time of the call.
    collection.SetStatusesUsed(0);
    collection.SetPricesUsed(1);
    collection.SetSwitch(kSwitchImages, kSwitchCollectibles, 0);
    EXPECT_FALSE(source.AreStatusesUsed());
    EXPECT_TRUE(source.ArePricesUsed());
    EXPECT_FALSE(source.AreCollectibleImagesAllowed());
    // Field 3 of the root container supplies the title of column 32869.
    collection.GetRootContainer()->SetField(3, wxS("Shelf"));
    CListLayout layout;
    BuildColumnSet(layout, 0, 0, source);
    EXPECT_EQ(layout.GetColumns()[static_cast<size_t>(layout.FindColumn(32869))].title, wxS("Shelf"));
    EXPECT_EQ(source.GetCollectionKind(), 0);
}
