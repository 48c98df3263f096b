/*
 * Checks how column widths, positions and visibility are stored, read back and applied to a column
 * set. State and Record put records together byte by byte, so the format is tested against fixed
 * bytes and not only against the class's own output. Load reads them through an archive made from
 * the bytes, while a default-constructed archive makes the same Serialize write. Serialize judges
 * whether a record is well formed; whether its positions fit is decided later by ApplyTo.
 */
#include "base/Archive.h"
#include "listing/ColumnLayout.h"
#include "tests/common/ArchiveBytes.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

using namespace vr;
using namespace vrtest;

namespace {

// Ten bytes: version, then width and order in four bytes each, lowest byte first, then visibility.
// Visibility is a raw byte, so values other than 0 and 1 can be written.
Bytes State(int32_t width, int32_t order, uint8_t visible, uint8_t version = 1)
{
    return Concat({Bytes{version}, Int(width), Int(order), Bytes{visible}});
}

// Five bytes of header, version and count, then the states. The count comes from the list itself,
// so cases with a wrong count build their bytes by hand.
Bytes Record(std::initializer_list<Bytes> states, uint8_t version = 1)
{
    Bytes out = Concat({Bytes{version}, Int(static_cast<int32_t>(states.size()))});
    for (const Bytes& s : states)
        out.insert(out.end(), s.begin(), s.end());
    return out;
}

CColumnState S(int32_t width, int32_t order, bool visible) { return CColumnState{width, order, visible}; }

CColumnLayout LayoutOf(std::initializer_list<CColumnState> states)
{
    CColumnLayout layout;
    // The count has to be set first, as the loop assigns to states that must already exist.
    layout.SetCount(states.size());
    size_t i = 0;
    for (const CColumnState& s : states)
        layout[i++] = s;
    return layout;
}

bool Load(CColumnLayout& layout, const Bytes& bytes)
{
    CArchive ar(bytes);
    return layout.Serialize(ar);
}

// Three columns as a list leaves them: "#" hidden at 0, a 250-pixel title at 2, a year at 1.
const Bytes kThree = Record({State(45, 0, 0), State(250, 2, 1), State(50, 1, 1)});
const std::vector<CColumnState> kThreeStates = {S(45, 0, false), S(250, 2, true), S(50, 1, true)};

} // namespace

TEST(ColumnLayout, RecordAgainstHandWrittenBytes)
{
    EXPECT_EQ(Hex(kThree), "01 03 00 00 00 01 2D 00 00 00 00 00 00 00 00 01 FA 00 00 00 02 00 00 00 01 "
                           "01 32 00 00 00 01 00 00 00 01");
    CColumnLayout layout;
    ASSERT_TRUE(Load(layout, kThree));
    EXPECT_EQ(layout.GetStates(), kThreeStates);

    CColumnLayout built = LayoutOf({S(45, 0, false), S(250, 2, true), S(50, 1, true)});
    CArchive out;
    ASSERT_TRUE(built.Serialize(out));
    EXPECT_EQ(Hex(out.Bytes()), Hex(kThree));

    CColumnLayout empty;
    CArchive emptyOut;
    // A layout without columns still writes its version and a count of 0, five bytes in all.
    ASSERT_TRUE(empty.Serialize(emptyOut));
    EXPECT_EQ(Hex(emptyOut.Bytes()), "01 00 00 00 00");
}

TEST(ColumnLayout, NewStatesAreDefaultAndVisibleIsWrittenAsOne)
{
    CColumnLayout layout;
    layout.SetCount(1);
    // Order -1 is no position, so ApplyTo would refuse a layout left at these defaults.
    EXPECT_EQ(layout[0], S(100, -1, false));

    // any non-zero byte is shown, and shown is stored as 1
    ASSERT_TRUE(Load(layout, Record({State(80, 0, 7)})));
    EXPECT_TRUE(layout[0].visible);
    CArchive out;
    ASSERT_TRUE(layout.Serialize(out));
    EXPECT_EQ(Hex(out.Bytes()), Hex(Record({State(80, 0, 1)})));
}

TEST(ColumnLayout, LoadingDamagedRecords)
{
    const std::vector<CColumnState> previous = {S(70, 0, true)};
    struct Case
    {
        const char* what;
        Bytes bytes;
        std::vector<CColumnState> after;
    };
    // How far reading got decides what is left. A missing or unknown layout version keeps the old
    // state, a bad count empties the layout, and a bad state keeps those before it and leaves
    // defaults from there on. The count is measured against the remaining bytes at ten per state:
    // the cut record has 29 of the 30 it needs, and a count of 2 has 10 of 20.
    const Case cases[] = {
        {"layout version 2: unchanged", Record({State(45, 0, 0)}, 2), previous},
        {"nothing at all: unchanged", Bytes{}, previous},
        {"state version 0: stops there, the rest default",
         Record({State(45, 0, 0), State(250, 2, 1, 0), State(50, 1, 1)}), {S(45, 0, false), S(100, -1, false),
                                                                           S(100, -1, false)}},
        // records are of fixed size, so a cut record is a count the data cannot hold
        {"cut inside the last state", Bytes(kThree.begin(), kThree.end() - 1), {}},
        {"cut inside the count", Bytes{0x01, 0x03}, {}},
        {"negative count", Concat({Bytes{0x01}, Int(-1), State(45, 0, 0)}), {}},
        {"count larger than the data", Concat({Bytes{0x01}, Int(0x7FFFFFFF), State(45, 0, 0)}), {}},
        {"count one more than the states", Concat({Bytes{0x01}, Int(2), State(45, 0, 0)}), {}},
    };
    for (const Case& c : cases) {
        // Starting from one known state lets a case tell an unchanged layout from an emptied one.
        CColumnLayout layout = LayoutOf({previous[0]});
        EXPECT_FALSE(Load(layout, c.bytes)) << c.what;
        EXPECT_EQ(layout.GetStates(), c.after) << c.what;
    }
}

TEST(ColumnLayout, StoredStatesReplaceTheDefaultsOnlyWhenTheyFit)
{
    // the column set's defaults: three columns in insertion order
    const std::vector<CColumnState> defaults = {S(45, 0, false), S(100, 1, true), S(60, 2, true)};
    struct Case
    {
        const char* what;
        Bytes record;
        bool applied;
    };
    // The positions must be 0 to n-1, each once: 0, 2, 1 fits three columns, while 0, 0, 1 and 0,
    // 3, 1 and -1, 0, 1 do not.
    const Case cases[] = {
        {"same count, a permutation", kThree, true},
        {"fewer columns stored", Record({State(45, 0, 0), State(250, 1, 1)}), false},
        {"more columns stored", Record({State(45, 0, 0), State(250, 2, 1), State(50, 1, 1), State(50, 3, 1)}),
         false},
        {"no columns stored", Record({}), false},
        {"a position twice", Record({State(45, 0, 0), State(250, 0, 1), State(50, 1, 1)}), false},
        {"a position past the end", Record({State(45, 0, 0), State(250, 3, 1), State(50, 1, 1)}), false},
        {"no position", Record({State(45, -1, 0), State(250, 0, 1), State(50, 1, 1)}), false},
    };
    for (const Case& c : cases) {
        CColumnLayout layout;
        // The misfits load without error too; the refusal comes from ApplyTo.
        ASSERT_TRUE(Load(layout, c.record)) << c.what;
        std::vector<CColumnState> columns = defaults;
        EXPECT_EQ(layout.ApplyTo(columns), c.applied) << c.what;
        // A refused layout leaves the columns as they were, with no width or position copied.
        EXPECT_EQ(columns, c.applied ? kThreeStates : defaults) << c.what;
    }
}
