// The status bar that sizes its panes to their texts: the window kept over its stretch pane
// (the progress bar while a collection loads) never gets a negative size, which GTK refuses
// with a critical message and pixman reports on stderr, while the bar is still too small.
#include "controls/AutoSizeStatusBar.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/gauge.h>

using namespace vr;
using namespace vrtest;

TEST(StatusBarOverlay, FollowsTheStretchPaneAndNeverGoesNegative)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Status"), wxPoint(40, 40), wxSize(500, 200));
    auto* bar = new CAutoSizeStatusBar(frame);
    bar->SetFieldsCount(3);
    frame->SetStatusBar(bar);
    bar->SetStatusText(wxS("Collectibles: 1234"), 1);
    bar->SetStatusText(wxS("NUM"), 2);
    auto* gauge = new wxGauge(bar, wxID_ANY, 100);
    const int criticals = GtkCriticalCount();
    struct Case
    {
        const char* what;
        wxSize bar;
    };
    // a bar narrower than its fixed panes, and one of no height, as GTK has it at first
    const Case cases[] = {{"narrow", wxSize(40, 22)}, {"flat", wxSize(400, 1)}, {"nothing", wxSize(1, 1)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        bar->SetSize(c.bar);
        bar->SetStretchOverlay(gauge);
        EXPECT_GE(gauge->GetSize().x, 0);
        EXPECT_GE(gauge->GetSize().y, 0);
    }
    frame->Show();
    ASSERT_TRUE(PumpUntilShown(frame));
    // the bar at the size a frame gives it
    bar->SetSize(wxSize(500, 24));
    PumpUntilSettled();
    bar->PlaceStretchOverlay();
    wxRect pane;
    ASSERT_TRUE(bar->GetFieldRect(0, pane));
    EXPECT_EQ(gauge->GetRect(), pane) << "once the bar has its size the overlay covers the pane";
    EXPECT_GT(pane.width, 100);
    EXPECT_EQ(GtkCriticalCount(), criticals);
    frame->Destroy();
    PumpUntilGone(frame);
}

namespace {
// Records the rectangles the bar asks to repaint.
class RecordingStatusBar : public CAutoSizeStatusBar
{
public:
    using CAutoSizeStatusBar::CAutoSizeStatusBar;
    void Refresh(bool eraseBackground = true, const wxRect* rect = nullptr) override
    {
        if (rect)
            rects.push_back(*rect);
        CAutoSizeStatusBar::Refresh(eraseBackground, rect);
    }
    std::vector<wxRect> rects;
};
} // namespace

TEST(StatusBarOverlay, ATextSetBeforeTheBarHasItsSizeRepaintsNoNegativeRectangle)
{
    // the item count is set from an idle pass that can come before the frame lays the bar out
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Status"), wxPoint(40, 40), wxSize(500, 200));
    auto* bar = new RecordingStatusBar(frame);
    bar->SetFieldsCount(3);
    frame->SetStatusBar(bar);
    frame->Show();
    ASSERT_TRUE(PumpUntilShown(frame));
    const wxSize sizes[] = {wxSize(400, 1), wxSize(1, 1), wxSize(30, 22)};
    for (const wxSize& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
        bar->SetSize(size);
        bar->rects.clear();
        bar->SetStatusText(wxS("Collectibles: 1234"), 1);
        bar->SetStatusText(wxString::Format(wxS("Collectibles: %d"), size.x), 1);
        for (const wxRect& rect : bar->rects) {
            EXPECT_GE(rect.width, 0);
            EXPECT_GE(rect.height, 0);
        }
    }
    bar->SetSize(wxSize(500, 24));
    bar->rects.clear();
    bar->SetStatusText(wxS("Collectibles: 7"), 1);
    EXPECT_FALSE(bar->rects.empty()) << "once the bar has its size only the pane is repainted";
    frame->Destroy();
    PumpUntilGone(frame);
}
