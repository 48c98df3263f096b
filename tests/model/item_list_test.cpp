/*
 * Checks how a list of item pointers sorts, finds, replaces, moves and destroys its elements.
 * Lists made without the owning flag only refer to items the test holds, so those items must
 * outlive their use through the list. Destruction is observed through a counter that items are
 * pointed at, which has to be declared before them because they still touch it when they die.
 * Sorting is compared with a plain exchange sort on short random lists and, for 40,000 items, with
 * a stable sort whose equal runs are reversed.
 */
#include "model/ColumnIds.h"
#include "model/ItemList.h"
#include "tests/model/CatalogTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

using namespace vr;
using namespace vrtest;

namespace {

// Items owned by the test; lists only refer to them.
struct Items
{
    explicit Items(std::initializer_list<const char*> titles)
    {
        for (const char* t : titles)
            add(wxString::FromUTF8(t));
    }
    Items() = default;
    TestItem* add(const wxString& title)
    {
        // Each item has its own allocation, so the pointer returned here stays valid when the
        // vector grows.
        owned.push_back(std::make_unique<TestItem>(title));
        return owned.back().get();
    }
    TestItem* operator[](size_t i) const { return owned[i].get(); }
    // The list must not own its elements when filled from here, or each item would be deleted
    // twice.
    void fill(CItemList& list) const
    {
        for (const auto& item : owned)
            list.Add(item.get());
    }
    std::vector<std::unique_ptr<TestItem>> owned;
};

// Takes a snapshot of the pointers. Comparisons are then by identity, which tells apart items with
// equal titles and allows null elements.
std::vector<CCatalogItem*> Order(const CItemList& list)
{
    return std::vector<CCatalogItem*>(list.begin(), list.end());
}

// The specified order, literally: an exchange sort over every pair.
void ExchangeSort(std::vector<CCatalogItem*>& a, unsigned column, bool ascending)
{
    // Writing i + 1 < size keeps an empty vector out of the loop; size - 1 would wrap around to a
    // huge value.
    for (size_t i = 0; i + 1 < a.size(); ++i) {
        for (size_t j = i + 1; j < a.size(); ++j) {
            const int r = a[i]->CompareColumn(*a[j], column, false);
            // Equal items are swapped too, and this is what reverses them. With three equal items
            // 0, 1, 2, the passes give 1 0 2, then 2 0 1, then 2 1 0.
            if (ascending ? r >= 0 : r <= 0)
                std::swap(a[i], a[j]);
        }
    }
}

} // namespace

TEST(ItemList, EqualItemsEndReversedAndSortingAgainRestoresThem)
{
    Items items{"same", "Same", "SAME"};
    CItemList list;
    items.fill(list);
    list.Sort(kColumnTitle, true);
    EXPECT_EQ(Order(list), (std::vector<CCatalogItem*>{items[2], items[1], items[0]}));
    list.Sort(kColumnTitle, true);
    EXPECT_EQ(Order(list), (std::vector<CCatalogItem*>{items[0], items[1], items[2]}));
    // a column nobody answers reverses the list
    list.Sort(kColumnIndex, false);
    EXPECT_EQ(Order(list), (std::vector<CCatalogItem*>{items[2], items[1], items[0]}));
}

TEST(ItemList, SortsByColumnBothWays)
{
    Items items{"b", "c", "a"};
    CItemList list;
    items.fill(list);
    list.Sort(kColumnTitle, true);
    EXPECT_EQ(Order(list), (std::vector<CCatalogItem*>{items[2], items[0], items[1]}));
    list.Sort(kColumnTitle, false);
    EXPECT_EQ(Order(list), (std::vector<CCatalogItem*>{items[1], items[0], items[2]}));

    CItemList empty, one;
    empty.Sort(kColumnTitle, true);
    EXPECT_TRUE(empty.IsEmpty());
    one.Add(items[0]);
    one.Sort(kColumnTitle, false);
    EXPECT_EQ(one.GetAt(0), items[0]);
}

TEST(ItemList, SortGivesTheOrderOfTheExchangeSort)
{
    // The fixed seed makes each run build the same lists, so a failing round can be repeated.
    // Lengths run from 0 to 39.
    std::mt19937 random(20240611);
    for (int round = 0; round < 300; ++round) {
        Items items;
        const size_t n = random() % 40;
        for (size_t i = 0; i < n; ++i) {
            // few distinct keys, in mixed letter case, so that runs of equal items are common
            wxString key = wxString::Format(wxS("k%u"), static_cast<unsigned>(random() % 6));
            if (random() % 2)
                key.MakeUpper();
            TestItem* item = items.add(key);
            item->usage = static_cast<int>(random() % 4);
        }
        for (unsigned column : {kColumnTitle, kColumnUsageCount, kColumnUrl}) {
            for (bool ascending : {true, false}) {
                CItemList list;
                items.fill(list);
                // The expected order must start from the same unsorted sequence as the list,
                // because the outcome for equal items depends on where they stood before.
                std::vector<CCatalogItem*> expected = Order(list);
                ExchangeSort(expected, column, ascending);
                list.Sort(column, ascending);
                ASSERT_EQ(Order(list), expected) << "round " << round << " column " << column;
            }
        }
    }
}

TEST(ItemList, LongListsSortInTheSameOrder)
{
    // long lists are sorted in parts at once; the order is that of one stable sort whose runs
    // of equal items are then reversed, which the exchange sort gives on short lists
    std::mt19937 random(7);
    Items items;
    for (size_t i = 0; i < 40000; ++i) {
        TestItem* item = items.add(wxString::Format(wxS("k%u"), static_cast<unsigned>(random() % 50)));
        item->usage = static_cast<int>(random() % 3);
    }
    for (unsigned column : {kColumnTitle, kColumnUsageCount}) {
        for (bool ascending : {true, false}) {
            CItemList list;
            items.fill(list);
            std::vector<CCatalogItem*> expected = Order(list);
            auto compare = [column](const CCatalogItem* a, const CCatalogItem* b) {
                return a->CompareColumn(*b, column, false);
            };
            // Descending order swaps the sign of the test instead of reversing the result, so
            // equal items still keep their input order at this point.
            std::stable_sort(expected.begin(), expected.end(), [&](auto* a, auto* b) {
                return ascending ? compare(a, b) < 0 : compare(a, b) > 0;
            });
            for (auto run = expected.begin(); run != expected.end();) {
                auto next = run + 1;
                while (next != expected.end() && compare(*run, *next) == 0)
                    ++next;
                // With input k1, k0, K and K equal to k1, the stable sort gives k0, k1, K and this
                // step k0, K, k1. Each run starts where the last one ended, so no item is moved
                // twice.
                std::reverse(run, next);
                run = next;
            }
            list.Sort(column, ascending);
            EXPECT_EQ(Order(list), expected) << "column " << column << (ascending ? " up" : " down");
        }
    }
}

TEST(ItemList, NullElementsGoToTheEnd)
{
    Items items{"b", "a"};
    CItemList list;
    list.Add(items[0]);
    list.Add(nullptr);
    list.Add(items[1]);
    list.Sort(kColumnTitle, true);
    // A null has no column to compare, so it goes last while the others are ordered around it. Its
    // title reads as an empty string.
    EXPECT_EQ(Order(list), (std::vector<CCatalogItem*>{items[1], items[0], nullptr}));
    EXPECT_EQ(list.GetTitleAt(2), wxString());
    EXPECT_EQ(list.GetTitleAt(0), wxS("a"));
}

TEST(ItemList, FindRemoveReplace)
{
    int destroyed = 0; // outlives the items that count into it
    Items items{"a", "b", "c"};
    CItemList list;
    items.fill(list);
    EXPECT_EQ(list.Find(items[1]), 1);
    EXPECT_EQ(list.Find(nullptr), -1);

    TestItem stranger;
    stranger.destroyed = &destroyed;
    EXPECT_FALSE(list.Remove(&stranger, true));
    EXPECT_EQ(list.GetCount(), 3u);

    // a non-owning list only lets the pointer go
    items[1]->destroyed = &destroyed;
    EXPECT_TRUE(list.Remove(items[1], true));
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(Order(list), (std::vector<CCatalogItem*>{items[0], items[2]}));

    // Replacing an item by itself reports success even though this one is not in the list. The
    // next call fails because items[1] was removed above.
    EXPECT_TRUE(list.Replace(&stranger, &stranger));
    EXPECT_FALSE(list.Replace(items[1], &stranger));
    EXPECT_TRUE(list.Replace(items[2], &stranger));
    EXPECT_EQ(Order(list), (std::vector<CCatalogItem*>{items[0], &stranger}));
    EXPECT_EQ(destroyed, 0);
}

TEST(ItemList, OwningListDestroysItsItems)
{
    int destroyed = 0;
    auto make = [&](const char* title) {
        auto* item = new TestItem(wxString::FromUTF8(title));
        item->destroyed = &destroyed;
        return item;
    };
    {
        CItemList list(true);
        list.Add(make("a"));
        // An owning list may hold null; it counts as an element and is skipped on destruction.
        list.Add(nullptr);
        TestItem* b = make("b");
        list.Add(b);
        TestItem* c = make("c");
        list.Add(c);

        // without the destroy flag the item goes to the caller
        EXPECT_TRUE(list.Remove(c, false));
        EXPECT_EQ(destroyed, 0);
        delete c;
        EXPECT_EQ(destroyed, 1);
        EXPECT_TRUE(list.Remove(b, true));
        EXPECT_EQ(destroyed, 2);
        EXPECT_EQ(list.GetCount(), 2u);
    }
    // Leaving the block destroys the list, which still held a and the null, so the counter rises
    // from 2 to 3 and not to 4.
    EXPECT_EQ(destroyed, 3);
}

TEST(ItemList, ResetDestroysOwnedItemsAndRestoresTheSettings)
{
    int destroyed = 0;
    CItemList list(true);
    auto* item = new TestItem;
    item->destroyed = &destroyed;
    list.Add(item);
    list.SetMasterFlag(false);
    list.SetField(0, wxS("Grade"));
    // Calling through the base type must still reach the list's own Reset; the base version alone
    // would restore the settings and leave the items in place.
    CCustomFieldSettings& settings = list;
    settings.Reset();
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_TRUE(list.GetMasterFlag());
    EXPECT_EQ(list.GetField1(), wxS("Field 1"));

    Items kept{"x"};
    CItemList refs;
    kept.fill(refs);
    kept[0]->destroyed = &destroyed;
    refs.Reset();
    EXPECT_TRUE(refs.IsEmpty());
    EXPECT_EQ(destroyed, 1);
}

TEST(ItemList, MoveAndSetPointers)
{
    Items items{"a", "b", "c"};
    CItemList from, to;
    to.Add(items[2]);
    from.Add(items[0]);
    from.Add(items[1]);
    to.MoveAllFrom(from);
    EXPECT_TRUE(from.IsEmpty());
    EXPECT_EQ(Order(to), (std::vector<CCatalogItem*>{items[2], items[0], items[1]}));
    // Moving a list into itself must leave it as it is, neither doubling the items nor clearing
    // them as a moved-from list.
    to.MoveAllFrom(to);
    EXPECT_EQ(to.GetCount(), 3u);

    CCatalogItem* block[] = {items[1], items[0]};
    // The block replaces the former content instead of being appended, so three items become two.
    // A null pointer with a count of 0, as used below, empties the list.
    to.SetPointers(block, 2);
    EXPECT_EQ(Order(to), (std::vector<CCatalogItem*>{items[1], items[0]}));
    to.Add(nullptr);
    EXPECT_EQ(to.GetCount(), 3u);
    to.SetPointers(nullptr, 0);
    EXPECT_TRUE(to.IsEmpty());
}
