/*
 * Checks four small buttons that step through the rows of a list to its first, previous, next and
 * last collectible. A test list stands in for the real one through the rows interface, so the
 * button object needs no more than a list and a current item to work out a target. The first test
 * compares those targets row by row, and the second compares the rectangles computed beside an OK
 * button. The remaining tests put real buttons in a frame, where a click sends an id, the id gives
 * a target, the target becomes the current item, and the enabled states are worked out again.
 */
#include "controls/NavButtons.h"
#include "controls/NavigationRows.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/Pixels.h"
#include "tests/model/CatalogTestSupport.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/uiaction.h>

#include <memory>
#include <vector>

using namespace vr;
using namespace vrtest;

namespace {

// The shown rows of a list; objects not shown (filtered out) are left out of `shown`.
class FakeRows : public INavigationRows
{
public:
    long GetItemCount() const override { return long(shown.size()); }
    // Compares pointers, not titles, so an item outside `shown` gives -1 even though it still
    // exists. The tests use that to play an item the filter has removed.
    int IndexOf(const CCatalogItem* item) const override
    {
        for (size_t i = 0; i < shown.size(); ++i)
            if (shown[i] == item)
                return int(i);
        return -1;
    }
    CCatalogItem* GetItemAt(long row) const override
    {
        // The range is checked before the cast, because -1 turned into size_t would be a huge
        // index.
        return row >= 0 && row < GetItemCount() ? shown[size_t(row)] : nullptr;
    }
    std::vector<CCatalogItem*> shown;
};

// Five collectibles, then a country entry; one more collectible is filtered out.
struct Rows
{
    Rows()
    {
        for (int i = 0; i < 5; ++i)
            items.push_back(std::make_unique<TestItem>(wxString::Format("c%d", i)));
        items.push_back(std::make_unique<TestItem>(wxS("country"), kItemCountry));
        hidden = std::make_unique<TestItem>(wxS("hidden"));
        // The list borrows raw pointers while `items` keeps ownership, so an entry popped from
        // `shown` is still alive and can be compared later.
        for (auto& item : items)
            list.shown.push_back(item.get());
    }
    CCatalogItem* operator[](int i) const { return items[size_t(i)].get(); }

    std::vector<std::unique_ptr<TestItem>> items;
    std::unique_ptr<TestItem> hidden;
    FakeRows list;
};

} // namespace

TEST(NavNeighbours, EachDirectionFromEachRow)
{
    Rows rows;
    CNavButtons nav;
    // The button object keeps a plain pointer to the list, so `rows` is declared first and
    // destroyed last.
    nav.m_list = &rows.list;
    struct Case
    {
        CCatalogItem* current;
        CCatalogItem *first, *prev, *next, *last;
    };
    const Case cases[] = {
        // The first row has nothing before it, not even a "first".
        {rows[0], nullptr, nullptr, rows[1], nullptr},
        {rows[1], rows[0], rows[0], rows[2], nullptr},
        // The row after is a country and the last row too: no way forwards.
        {rows[4], rows[0], rows[3], nullptr, nullptr},
        // From the country, the rows before are collectibles; "last" from the last row is the
        // row itself (the buttons follow next, which has none).
        {rows[5], nullptr, nullptr, nullptr, rows[5]},
        // Filtered out of the list.
        {rows.hidden.get(), nullptr, nullptr, nullptr, nullptr},
        {nullptr, nullptr, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        nav.m_current = c.current;
        const wxString name = c.current ? c.current->GetTitle() : wxString(wxS("none"));
        EXPECT_EQ(nav.GetFirst(), c.first) << name;
        EXPECT_EQ(nav.GetPrev(), c.prev) << name;
        EXPECT_EQ(nav.GetNext(), c.next) << name;
        EXPECT_EQ(nav.GetLast(), c.last) << name;
        EXPECT_EQ(nav.HasPrev(), c.prev != nullptr) << name;
        EXPECT_EQ(nav.HasNext(), c.next != nullptr) << name;
    }

    // Only collectibles: the last row is reachable.
    rows.list.shown.pop_back();
    // With the country gone from the list, the last shown row is the collectible c4, so "last" now
    // has somewhere to go.
    nav.m_current = rows[1];
    EXPECT_EQ(nav.GetLast(), rows[4]);
    EXPECT_EQ(nav.GetTarget(CNavButtons::kLastId), rows[4]);
    EXPECT_EQ(nav.GetTarget(CNavButtons::kFirstId), rows[0]);
    // An id that belongs to none of the four buttons has no target. The fixture's handler relies
    // on this, because the OK button sits on the same panel.
    EXPECT_EQ(nav.GetTarget(wxID_OK), nullptr);
    nav.m_list = nullptr;
    EXPECT_EQ(nav.GetNext(), nullptr);
}

TEST(NavLayout, HalfWidthButtonsLeftOfOk)
{
    struct Case
    {
        int okWidth, width, gap;
    };
    // Halving rounds down, and an odd width costs the gap one pixel: 75 gives 37 wide with a gap
    // of 4, 76 gives 38 with a gap of 5. A width of 1 leaves buttons of no width.
    for (const Case& c : {Case{75, 37, 4}, Case{76, 38, 5}, Case{80, 40, 5}, Case{1, 0, 4}}) {
        const wxRect ok(300, 200, c.okWidth, 24);
        const auto rects = CNavButtons::PlaceBeside(ok);
        EXPECT_EQ(ok.x - (rects[3].x + rects[3].width), c.gap) << c.okWidth;
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(rects[i].width, c.width) << c.okWidth;
            EXPECT_EQ(rects[i].y, ok.y);
            EXPECT_EQ(rects[i].height, ok.height);
            if (i > 0)
                EXPECT_EQ(rects[i].x - (rects[i - 1].x + rects[i - 1].width), 5) << c.okWidth;
        }
    }
}

namespace {

class NavButtonsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rows.list.shown.pop_back(); // collectibles only
        frame = new wxFrame(nullptr, wxID_ANY, wxS("nav"), wxPoint(80, 80), wxSize(420, 160));
        panel = new wxPanel(frame);
        ok = new wxButton(panel, wxID_OK, wxS("OK"), wxPoint(300, 90), wxSize(75, 28));
        nav.m_list = &rows.list;
        nav.m_current = rows[0];
        // The dialog's part: move to the object named and update the buttons.
        panel->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) {
            // A null target leaves both the item and the counter alone, so `moves` counts real
            // steps only. The current item is set before UpdateEnabled, which would otherwise
            // judge the row just left.
            if (CCatalogItem* target = nav.GetTarget(event.GetId())) {
                nav.m_current = target;
                nav.UpdateEnabled();
                ++moves;
            }
        });
        nav.Create(panel);
        frame->Show();
        ASSERT_TRUE(PumpUntilShown(frame));
        nav.Layout(panel);
        PumpUntilSettled();
    }
    void TearDown() override
    {
        // Destroy only schedules the deletion of a top-level window. Pumping until it is gone lets
        // that finish while the fixture, which the panel's handler points to, still exists.
        frame->Destroy();
        PumpUntilGone(frame);
    }
    void ExpectEnabled(bool first, bool prev, bool next, bool last)
    {
        const bool expected[] = {first, prev, next, last};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(nav.GetButton(i)->IsEnabled(), expected[i]) << i;
            EXPECT_EQ(nav.GetButton(i)->HasDisabledLook(), !expected[i]) << i;
        }
    }
    // How dark the arrow is drawn: black when enabled, a pale grey when not.
    int ArrowInk(int index)
    {
        // The outer two pixels are cut off so that the border does not count as arrow. A lower
        // result means darker ink, and -1 means that the capture failed.
        const wxImage image = CaptureWindow(nav.GetButton(index), true);
        EXPECT_TRUE(image.IsOk());
        return image.IsOk() ? DarkestGrey(image, wxRect(image.GetSize()).Deflate(2)) : -1;
    }
    void Click(int index)
    {
        wxUIActionSimulator sim;
        const wxRect rect = nav.GetButton(index)->GetScreenRect();
        sim.MouseMove(rect.x + rect.width / 2, rect.y + rect.height / 2);
        PumpUntilPointerAt(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
        // The count is taken before the click, so the wait ends as soon as the handler has run. On
        // a disabled button nothing changes and the wait simply runs out after two seconds,
        // without a failure.
        const int before = moves;
        sim.MouseClick();
        PumpUntil([&] { return moves != before; }, 2000);
    }

    Rows rows;
    CNavButtons nav;
    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    wxButton* ok = nullptr;
    int moves = 0;
};

} // namespace

TEST_F(NavButtonsTest, PlacedInARowLeftOfOk)
{
    // An OK button 75 wide gives buttons 37 wide and a gap of 4, so the last starts 41 left of
    // 300, at 259. Each one before it is 37 + 5 = 42 further left: 217, 175 and 133.
    const int xs[] = {300 - 41 - 3 * 42, 300 - 41 - 2 * 42, 300 - 41 - 42, 300 - 41};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(nav.GetButton(i)->GetRect(), wxRect(xs[i], 90, 37, 28)) << i;
}

TEST_F(NavButtonsTest, ButtonsFollowTheRowAsItMoves)
{
    ExpectEnabled(false, false, true, true);
    // The next button is enabled on the first row, so its ink is the reference that the other
    // arrows are compared with, here and after the later clicks.
    const int enabledInk = ArrowInk(2);
    EXPECT_GT(ArrowInk(0), enabledInk);
    const wxImage shot = CaptureWindow(panel, true);
    EXPECT_TRUE(SaveScreenshot(shot.GetSubImage(wxRect(100, 80, 290, 48)), wxS("nav_buttons_first_row.png")));

    Click(2);
    EXPECT_EQ(nav.m_current, rows[1]);
    ExpectEnabled(true, true, true, true);

    // From the second row "last" jumps three rows to c4, which tells it apart from "next".
    Click(3);
    EXPECT_EQ(nav.m_current, rows[4]);
    ExpectEnabled(true, true, false, false);
    EXPECT_GT(ArrowInk(3), enabledInk);
    EXPECT_EQ(ArrowInk(0), enabledInk);

    Click(1);
    EXPECT_EQ(nav.m_current, rows[3]);
    Click(0);
    EXPECT_EQ(nav.m_current, rows[0]);
    ExpectEnabled(false, false, true, true);
    EXPECT_EQ(moves, 4);

    // A disabled button does nothing.
    Click(0);
    EXPECT_EQ(moves, 4);
}
