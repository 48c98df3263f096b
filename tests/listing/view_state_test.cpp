/*
 * Checks how a collection view stores, restores and moves its view states, setting real archives
 * against bytes put together by hand. The builders nest: conditions and columns go into a record,
 * and records follow a version byte and a count byte to form the tail that SerializeViewStates
 * writes or reads. Customise sets on a live state the values that kCustomRecord spells out in
 * bytes, so the two have to change together. The later tests leave the bytes aside and cover
 * applying a stored sort and keeping states in step with containers as these are deleted.
 */
#include "base/Archive.h"
#include "listing/CollectionView.h"
#include "model/CollectionData.h"
#include "tests/model/CollectionTestBytes.h"
#include "tests/model/CollectionTestSupport.h"

#include <gtest/gtest.h>

using namespace vr;
using namespace vrtest;

namespace {

using ViewStateTest = CollectionTest;

// A condition set of one condition, and the reset state's single blank condition.
Bytes Conditions(int32_t column, const std::string& value, uint8_t op)
{
    // The first byte is the version of the set, which a damaged tail below changes to 2, and the
    // DWord after it is the number of conditions.
    return Concat({{1}, DWord(1), {1}, DWord(static_cast<uint32_t>(column)), Str(value), Str(""), {op}, {0}});
}
// Constants in this file are initialised from top to bottom, and kResetRecord copies this one and
// kNoColumns, so both must stay above it.
const Bytes kBlankConditions = Conditions(0, "", 0);

Bytes Columns(std::initializer_list<std::tuple<int32_t, int32_t, bool>> states)
{
    // The count goes in front even for an empty list, which gives five bytes: the version and a
    // zero DWord.
    Bytes bytes = Concat({{1}, DWord(static_cast<uint32_t>(states.size()))});
    for (const auto& [width, order, visible] : states)
        bytes = Concat({bytes, {1}, DWord(static_cast<uint32_t>(width)), DWord(static_cast<uint32_t>(order)),
                        {static_cast<uint8_t>(visible ? 1 : 0)}});
    return bytes;
}
const Bytes kNoColumns = Columns({});

Bytes Record(uint8_t flag1, uint8_t flag2, int32_t reserved, int32_t sort, uint8_t ascending, const Bytes& conditions,
             const Bytes& columns)
{
    // The leading 2 is the record's own version, separate from the tail's. This form keeps each
    // flag in one byte and carries the sort fields.
    return Concat({{2}, {flag1}, {flag2}, DWord(static_cast<uint32_t>(reserved)), DWord(static_cast<uint32_t>(sort)),
                   {ascending}, conditions, columns});
}
const Bytes kResetRecord = Record(0, 0, 0, -1, 1, kBlankConditions, kNoColumns);

// What the tests put into node kind 5.
void Customise(CNodeViewState& state)
{
    state.SetReservedFlag1(true);
    state.SetReservedValue(7);
    state.SetSortColumn(1);
    state.SetAscending(false);
    // A reset state already holds one blank condition, so index 0 can be changed in place; the
    // columns start empty and get their count first.
    state.GetAt(0).SetColumnId(32837);
    state.GetAt(0).SetValue(wxS("Peso"));
    state.GetAt(0).SetOperator(kFilterEqual);
    state.GetColumns().SetCount(2);
    state.GetColumns()[0] = CColumnState{120, 1, true};
    state.GetColumns()[1] = CColumnState{80, 0, false};
}
const Bytes kCustomRecord = Record(1, 0, 7, 1, 0, Conditions(32837, "Peso", kFilterEqual),
                                   Columns({{120, 1, true}, {80, 0, false}}));

bool IsReset(const CNodeViewState& state) { return state == CNodeViewState(); }

} // namespace

TEST_F(ViewStateTest, TailOfVersion2)
{
    CCollectionData collectionData;
    CCollectionView collection(collectionData);
    Customise(collection.GetViewState(5));
    // Kind 92 is the last of the 93 states, so a loop that ends one short would show here.
    collection.GetViewState(92).SetReservedFlag2(true);
    CArchive out;
    ASSERT_TRUE(collection.SerializeViewStates(out));
    Bytes expected = {2, 93};
    for (int k = 0; k < 93; ++k)
        expected = Concat({expected, k == 5    ? kCustomRecord
                                     : k == 92 ? Record(0, 1, 0, -1, 1, kBlankConditions, kNoColumns)
                                               : kResetRecord});
    EXPECT_EQ(Hex(out.Bytes()), Hex(expected));

    CCollectionData loadedData;
    CCollectionView loaded(loadedData);
    // Reading the hand-written bytes instead of the saved ones keeps this half of the test
    // independent of the writer.
    CArchive in(expected);
    ASSERT_TRUE(loaded.SerializeViewStates(in));
    EXPECT_TRUE(in.AtEnd());
    for (int k = 0; k < 93; ++k)
        EXPECT_TRUE(loaded.GetViewState(k) == collection.GetViewState(k)) << k;
}

TEST_F(ViewStateTest, TailsOfBothVersionsWithMoreOrFewerRecords)
{
    // version 1: conditions and columns only, the other fields keep their reset values
    Bytes v1 = {1, 95};
    // Values differ from record to record, so a shift by one is noticed: kind 10 must come back
    // with column id 32010 and width 60. These records have no version byte of their own.
    for (int k = 0; k < 95; ++k)
        v1 = Concat({v1, Conditions(32000 + k, "v", kFilterLess), Columns({{50 + k, 0, true}})});
    // version 2 with two records, the second of the older record form (DWORD flags, no sort)
    const Bytes v2 = Concat({{2, 2}, kCustomRecord,
                             {1}, DWord(5), DWord(0), DWord(static_cast<uint32_t>(-2)), kBlankConditions, kNoColumns});

    CCollectionData collectionData;
    CCollectionView collection(collectionData);
    CArchive in1(v1);
    ASSERT_TRUE(collection.SerializeViewStates(in1));
    EXPECT_TRUE(in1.AtEnd()); // the two surplus records were read and dropped
    for (int k = 0; k < 93; ++k) {
        const CNodeViewState& state = collection.GetViewState(k);
        EXPECT_EQ(state.GetAt(0).GetColumnId(), 32000 + k);
        EXPECT_EQ(state.GetColumns()[0].width, 50 + k);
        EXPECT_EQ(state.GetSortColumn(), -1);
        EXPECT_TRUE(state.IsAscending());
    }

    CCollectionData fewerData;
    CCollectionView fewer(fewerData);
    CArchive in2(v2);
    ASSERT_TRUE(fewer.SerializeViewStates(in2));
    EXPECT_TRUE(in2.AtEnd());
    CNodeViewState custom;
    Customise(custom);
    EXPECT_TRUE(fewer.GetViewState(0) == custom);
    // The DWORD flags 5 and 0 load as true and false, so a nonzero value counts as set.
    EXPECT_TRUE(fewer.GetViewState(1).GetReservedFlag1());
    EXPECT_FALSE(fewer.GetViewState(1).GetReservedFlag2());
    EXPECT_EQ(fewer.GetViewState(1).GetReservedValue(), -2);
    EXPECT_EQ(fewer.GetViewState(1).GetSortColumn(), -1);
    for (int k = 2; k < 93; ++k)
        EXPECT_TRUE(IsReset(fewer.GetViewState(k))) << k;
}

TEST_F(ViewStateTest, DamagedTailsFail)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
        int read; // records taken before the failure
    };
    // A failed record must leave its state untouched: in the cut record the second state stays
    // reset although just its last byte is missing. The count of 93 with a single record fails
    // before even that complete record is taken, hence 0.
    const Case cases[] = {
        {"an unknown tail version", Concat({{3, 1}, kCustomRecord}), 0},
        {"a record of an unknown version", Concat({{2, 3}, kCustomRecord, kCustomRecord, {3}, kCustomRecord}), 2},
        {"a record cut short", Concat({{2, 2}, kCustomRecord, Bytes(kCustomRecord.begin(), kCustomRecord.end() - 1)}), 1},
        {"a conditions record of an unknown version", Concat({{2, 1}, Record(0, 0, 0, -1, 1, {2}, kNoColumns)}), 0},
        {"more records than bytes", Concat({{2, 93}, kCustomRecord}), 0},
        {"nothing at all", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CCollectionData collectionData;
        CCollectionView collection(collectionData);
        CArchive in(c.bytes);
        EXPECT_FALSE(collection.SerializeViewStates(in));
        // With read at 2, kinds 0 and 1 must differ from the reset state and kinds 2 to 92 must
        // equal it.
        for (int k = 0; k < 93; ++k)
            EXPECT_EQ(IsReset(collection.GetViewState(k)), k >= c.read) << k;
    }
}

TEST_F(ViewStateTest, StoredSortColumnIsCheckedWhenApplied)
{
    CNodeViewState state;
    state.GetColumns().SetCount(2);
    state.GetColumns()[0] = CColumnState{90, 1, true};
    state.GetColumns()[1] = CColumnState{60, 0, true};
    struct Case
    {
        int32_t stored;
        size_t columns;
        bool applied;
        int32_t sort;
    };
    const Case cases[] = {
        {1, 2, true, 1}, {-1, 2, true, -1}, {2, 2, true, 0}, {-7, 2, true, 0}, {1, 3, false, 0},
    };
    for (const Case& c : cases) {
        state.SetSortColumn(c.stored);
        state.SetAscending(false);
        std::vector<CColumnState> columns(c.columns);
        // These starting values are what a rejected sort must leave behind; the state holds
        // descending, so a wrongly copied direction is visible.
        int32_t sort = 0;
        bool ascending = true;
        EXPECT_EQ(state.ApplyTo(columns, sort, ascending), c.applied) << c.stored;
        EXPECT_EQ(sort, c.sort) << c.stored;
        // Works as a test because no accepted case has sort column 0: 1 and -1 bring the stored
        // descending order, while 2 and -7 leave both values alone.
        EXPECT_EQ(ascending, c.sort == 0) << c.stored; // the set's direction stays with its sort
        if (c.applied) {
            EXPECT_EQ(columns[0].width, 90);
        }
    }
}

TEST_F(ViewStateTest, DeletedContainerTakesTheMovedContainersViewState)
{
    CCollectionData collection;
    collection.Reset();
    CCollectionView view(collection);
    // as the document deletes a container: the collection first, then its view
    auto deleteContainer = [&](int index) {
        // A refusal returns before the view is told, so its states and current node stay as they
        // were.
        if (!collection.DeleteContainer(index))
            return false;
        // The count is taken after the deletion, which makes it the index the last container had
        // before it moved.
        view.OnContainerDeleted(index, collection.GetContainerCount());
        return true;
    };
    AddContainer(collection, wxS("One"), {"a"});
    AddContainer(collection, wxS("Two"), {"b"});
    AddContainer(collection, wxS("Three"), {"c"});
    Customise(view.GetViewState(45));
    view.GetViewState(43).SetSortColumn(4);
    view.GetCurrentNode().Set(44);

    // Container index i uses kind 42 + i. Deleting index 1 leaves three containers, so the last
    // one moves from index 3 to 1 and its state is copied from kind 45 to 43, replacing the sort
    // column 4 set there.
    ASSERT_TRUE(deleteContainer(1));
    EXPECT_EQ(Names(collection), (Strings{wxS("My collection"), wxS("Three"), wxS("Two")}));
    CNodeViewState custom;
    Customise(custom);
    EXPECT_TRUE(view.GetViewState(43) == custom);
    EXPECT_TRUE(view.GetViewState(45) == custom); // left as it was
    // The current node falls back to the collection although kind 44 belongs to a container that
    // was not deleted.
    EXPECT_EQ(view.GetCurrentNodeKind(), kNodeCollection);

    // deleting the last container moves no state
    view.GetViewState(43).SetSortColumn(9);
    view.GetCurrentNode().Set(44);
    // Here the count left is 2, equal to the deleted index, so there is nothing to move.
    ASSERT_TRUE(deleteContainer(2));
    EXPECT_EQ(view.GetViewState(43).GetSortColumn(), 9);
    EXPECT_EQ(view.GetCurrentNodeKind(), kNodeCollection);

    // a refused deletion changes nothing
    view.GetCurrentNode().Set(43);
    EXPECT_FALSE(deleteContainer(0));
    EXPECT_EQ(view.GetCurrentNodeKind(), 43);

    view.Reset();
    for (int k = 0; k < 93; ++k)
        EXPECT_TRUE(IsReset(view.GetViewState(k))) << k;
    // Lookup ends at kind 92; from 93 on it gives null instead of a state.
    EXPECT_EQ(view.FindViewState(92), &view.GetViewState(92));
    EXPECT_EQ(view.FindViewState(93), nullptr);
    EXPECT_EQ(view.FindViewState(255), nullptr);
    EXPECT_EQ(view.GetCurrentNodeKind(), kNodeCollection);

    // a container past the fiftieth has no view state: the one that takes index 3 starts afresh
    view.GetViewState(45).SetSortColumn(2);
    // The moved container had index 52, which would be kind 94, past the last state at 92.
    view.OnContainerDeleted(3, 52);
    EXPECT_EQ(view.GetViewState(45).GetSortColumn(), -1);
}
