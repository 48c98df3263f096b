// The HTML tooltip: the summary beside the item, on the screen, a click on its hyperlink reported
// to the owner, the keyboard focus left where it was, and the pop-up gone once the pointer stays
// off both the item and the pop-up.
#include "controls/HtmlToolTip.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

using namespace vr;
using namespace vrtest;

namespace {

const wxChar* const kSummary =
    wxS("<table><tr><td>Title:</td><td>Bank</td></tr></table><hr><br>"
        "<table><tr><td><b>F2</b> - edit</td><td align=\"right\"><a msg=\"edit\">edit</a></td></tr></table>");

class HtmlToolTipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("Tooltip"), wxPoint(50, 50), wxSize(400, 300));
        field = new wxTextCtrl(frame, wxID_ANY);
        frame->Show();
        ASSERT_TRUE(PumpUntilShown(frame));
        field->SetFocus();
        PumpUntil([this] { return wxWindow::FindFocus() == field; });
        tip = new CHtmlToolTip(frame);
        tip->SetLinkHandler([this](const wxString& target) { clicked.push_back(target); });
    }
    void TearDown() override
    {
        frame->Destroy();
        PumpUntilGone(frame);
    }
    // An item of the frame, in screen coordinates.
    wxRect Item(int x, int y) const { return wxRect(frame->ClientToScreen(wxPoint(x, y)), wxSize(80, 18)); }

    wxFrame* frame = nullptr;
    wxTextCtrl* field = nullptr;
    CHtmlToolTip* tip = nullptr;
    std::vector<wxString> clicked;
};

} // namespace

TEST(HtmlToolTipMarkup, AnAnchorsMsgBecomesItsTarget)
{
    const struct
    {
        const char* html;
        const char* shown;
    } cases[] = {
        {"<a msg=\"edit\">edit</a>", "<a href=\"edit\">edit</a>"},
        {"<A class=\"x\" MSG='open'>x</A>", "<A class=\"x\" href='open'>x</A>"},
        {"<a href=\"page.htm\">p</a> message=\"1\"", "<a href=\"page.htm\">p</a> message=\"1\""},
        {"<b msg=\"edit\">b</b>", "<b msg=\"edit\">b</b>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CHtmlToolTip::PrepareHtml(c.html), wxString(c.shown)) << c.html;
}

TEST_F(HtmlToolTipTest, ShowsBelowTheItemOnTheScreenAndLeavesTheFocus)
{
    const wxRect item = Item(20, 40);
    // the pointer rests on the item, so the tip stays however slowly the picture is taken
    wxUIActionSimulator sim;
    const wxPoint onItem = item.GetPosition() + wxPoint(5, 5);
    sim.MouseMove(onItem);
    ASSERT_TRUE(PumpUntil([&] { return wxGetMousePosition() == onItem; }));
    tip->ShowAt(kSummary, item);
    PumpUntilSettled([this] { return tip->IsShownOnScreen(); });
    ASSERT_TRUE(tip->IsTipShown());
    const wxRect shown = tip->GetScreenRect();
    EXPECT_EQ(shown.y, item.GetBottom() + 1);
    EXPECT_EQ(shown.x, item.x);
    EXPECT_GT(shown.height, 20);
    // as wide as the words need, not as wide as the rule could be
    EXPECT_LT(shown.width, CHtmlToolTip::kMaxWidth / 2);
    EXPECT_EQ(wxWindow::FindFocus(), field);
    // the pop-up's page paints a little after it shows, later still on a busy machine
    PumpUntil([&] { return BlankPictureReason(CaptureWindow(tip)).empty(); });
    EXPECT_TRUE(SaveWindowScreenshot(tip, wxS("html-tooltip.png")));

    // an item at the bottom of the screen: above it; at the right edge: moved left
    const wxRect area = wxDisplay(0u).GetClientArea();
    const wxRect low(area.GetRight() - 20, area.GetBottom() - 10, 20, 10);
    tip->ShowAt(kSummary, low);
    PumpUntilSettled();
    EXPECT_EQ(tip->GetScreenRect().GetBottom(), low.y - 1);
    EXPECT_LE(tip->GetScreenRect().GetRight(), area.GetRight());
    tip->HideTip();
    EXPECT_FALSE(tip->IsTipShown());
}

TEST_F(HtmlToolTipTest, AClickOnTheLinkReportsItsTargetAndHides)
{
    tip->ShowAt(kSummary, Item(20, 40));
    PumpUntilSettled([this] { return tip->IsShownOnScreen(); });
    // wx's link event, as the view sends it for a click
    wxHtmlLinkEvent event(tip->GetHtmlWindow()->GetId(), wxHtmlLinkInfo(wxS("edit")));
    event.SetEventObject(tip->GetHtmlWindow());
    tip->GetHtmlWindow()->ProcessWindowEvent(event);
    EXPECT_EQ(clicked, std::vector<wxString>{wxS("edit")});
    EXPECT_FALSE(tip->IsTipShown());

    // the pointer's own click on the word
    tip->ShowAt(kSummary, Item(20, 40));
    PumpUntilSettled([this] { return tip->IsShownOnScreen(); });
    wxHtmlWindow* view = tip->GetHtmlWindow();
    wxUIActionSimulator sim;
    bool reached = false;
    // wherever the word stands
    for (int y = 0; y < view->GetClientSize().y && !reached; y += 2)
        for (int x = 0; x < view->GetClientSize().x && !reached; x += 2) {
            wxHtmlCell* cell = view->GetInternalRepresentation()->FindCellByPos(x, y);
            if (!cell || !cell->GetLink(x - cell->GetAbsPos().x, y - cell->GetAbsPos().y))
                continue;
            sim.MouseMove(view->ClientToScreen(wxPoint(x, y)));
            PumpUntilPointerAt(view->ClientToScreen(wxPoint(x, y)));
            sim.MouseClick();
            reached = PumpUntil([&] { return clicked.size() == 2; }, 2000);
        }
    EXPECT_TRUE(reached);
    EXPECT_EQ(clicked.back(), wxS("edit"));
    EXPECT_EQ(wxWindow::FindFocus(), field);
}

TEST_F(HtmlToolTipTest, StaysWhileThePointerIsOnTheItemOrThePopupAndGoesAfterwards)
{
    wxUIActionSimulator sim;
    const wxRect item = Item(20, 40);
    sim.MouseMove(item.GetLeft() + 5, item.GetTop() + 5);
    PumpUntilPointerAt(item.GetPosition() + wxPoint(5, 5));
    tip->ShowAt(kSummary, item);
    // the time is what is tested: past the grace the tip would have gone
    Pump(CHtmlToolTip::kGraceMs + 300);
    EXPECT_TRUE(tip->IsTipShown()) << "the pointer rests on the item";
    // onto the pop-up
    const wxRect popup = tip->GetScreenRect();
    sim.MouseMove(popup.GetLeft() + 10, popup.GetTop() + 10);
    Pump(CHtmlToolTip::kGraceMs + 300);
    EXPECT_TRUE(tip->IsTipShown()) << "the pointer rests on the pop-up";
    // away from both
    sim.MouseMove(frame->ClientToScreen(wxPoint(350, 250)));
    EXPECT_TRUE(PumpUntil([&] { return !tip->IsTipShown(); }, 3000));
}
