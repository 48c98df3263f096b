// The window tests' own kit: what its helpers report, and how the copy that serves the cases
// treats a case that failed.
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <cstdlib>

#include <X11/Xlib.h>

using namespace vrtest;

namespace {

wxPoint CentreOf(const wxWindow* window)
{
    const wxRect rect = window->GetScreenRect();
    return rect.GetPosition() + rect.GetSize() / 2;
}

} // namespace

// A click on a window of the program comes in, on a disabled one as well; one that another
// program's window takes never does, and ClickAt says so.
TEST(ClickAt, ReportsWhetherTheClickCameIn)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("clicks"), wxPoint(100, 100), wxSize(300, 200));
    auto* panel = new wxPanel(frame);
    auto* on = new wxButton(panel, wxID_ANY, wxS("On"), wxPoint(20, 20), wxSize(120, 40));
    auto* off = new wxButton(panel, wxID_ANY, wxS("Off"), wxPoint(20, 100), wxSize(120, 40));
    off->Disable();
    int pressed = 0;
    on->Bind(wxEVT_BUTTON, [&pressed](wxCommandEvent&) { ++pressed; });
    frame->Show();
    EXPECT_TRUE(PumpUntilShown(frame));
    PumpUntilSettled();

    EXPECT_TRUE(ClickAt(CentreOf(on)));
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(ClickAt(CentreOf(off)));

    // a window of another connection to the display, over the button
    Display* other = XOpenDisplay(nullptr);
    ASSERT_TRUE(other);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    const wxRect over = on->GetScreenRect();
    const Window cover = XCreateWindow(other, DefaultRootWindow(other), over.x, over.y,
                                       static_cast<unsigned>(over.width), static_cast<unsigned>(over.height), 0,
                                       CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect, &attributes);
    XMapRaised(other, cover);
    XSync(other, False);
    EXPECT_TRUE(PumpUntil([other, cover] {
        XWindowAttributes state{};
        return XGetWindowAttributes(other, cover, &state) && state.map_state == IsViewable;
    }));
    EXPECT_FALSE(ClickAt(CentreOf(on)));
    EXPECT_EQ(pressed, 1);
    XDestroyWindow(other, cover);
    XCloseDisplay(other);

    frame->Destroy();
    EXPECT_TRUE(PumpUntilGone(frame));
}

namespace {

// What a case of the served-copy check leaves behind.
bool g_leftBehind = false;

// The served-copy check (tests/CMakeLists.txt) runs these two cases through case_runner, one after
// the other: the first fails after leaving something behind, and the copy that ran it must not
// run the second. They exist only where the check's variable is set, so no other run lists or
// runs them: elsewhere the second could not fail, as nothing before it leaves anything behind.
class FailsLeavingSomethingBehind : public ::testing::Test
{
public:
    void TestBody() override
    {
        g_leftBehind = true;
        FAIL() << "fails on purpose, after leaving something behind";
    }
};

class FindsNothingAnEarlierCaseLeftBehind : public ::testing::Test
{
public:
    void TestBody() override { EXPECT_FALSE(g_leftBehind) << "the copy that ran a failed case ran this one too"; }
};

[[maybe_unused]] const bool g_checkCasesRegistered = [] {
    if (!std::getenv("VR_SERVED_COPY_CHECK"))
        return false;
    ::testing::RegisterTest("ServedCopy", "FailsLeavingSomethingBehind", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new FailsLeavingSomethingBehind; });
    ::testing::RegisterTest("ServedCopy", "FindsNothingAnEarlierCaseLeftBehind", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new FindsNothingAnEarlierCaseLeftBehind; });
    return true;
}();

} // namespace
