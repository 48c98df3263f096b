// The window tests' own kit: what its helpers report, and how the copy that serves the cases
// treats a case that failed.
#include "tests/gui/GuiTest.h"

#include "app/TamDoc.h"
#include "base/ProgramDir.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

#include <unistd.h>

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

// The program's start makes its folder the working folder, and the test removes that folder: the
// test puts the working folder back with the rest of the start (EndPortable), or the next case of
// the process, and every child it starts, would run in a folder that has gone.
TEST(EndPortable, PutsBackTheWorkingFolderTheStartChanged)
{
    const wxString before = wxGetCwd();
    {
        TempDir dir;
        vr::SetProgramDirOverride(dir.Path());
        ASSERT_TRUE(StartPortable(dir.Path()));
        EXPECT_TRUE(ShownMainFrame());
        EXPECT_EQ(wxFileName::DirName(wxGetCwd()).GetFullPath(), dir.Path()) << "the start stayed where it was";
        if (vr::CTamDoc* doc = App().GetDocument())
            doc->Modify(false);
        EXPECT_TRUE(CloseMainFrame());
        EndPortable();
    }
    char path[PATH_MAX] = {};
    ASSERT_TRUE(getcwd(path, sizeof path)) << std::strerror(errno);
    EXPECT_EQ(wxString::FromUTF8(path), before);
}

namespace {

// What a case of the served-copy check leaves behind.
bool g_leftBehind = false;

// The served-copy checks (tests/CMakeLists.txt) run these cases through case_runner in pairs, one
// after the other. In the first pair the first fails after leaving something behind, and the
// copy that ran it must not run the second. They exist only where the checks' variable is set,
// so no other run lists or runs them: elsewhere the second of a pair could not fail, as nothing
// before it leaves anything behind.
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

// The working folder the first case of the other pair started in, in this copy.
std::string g_folderBefore;

// Each case starts in the same working folder, whatever the case before did: the first leaves
// the working folder in a folder it removed, as a test that started the program in a folder of
// its own once did, and the second, run next in the same copy, has to find the folder the first
// started in.
class LeavesTheWorkingFolderInAFolderItRemoved : public ::testing::Test
{
public:
    void TestBody() override
    {
        char path[PATH_MAX] = {};
        ASSERT_TRUE(getcwd(path, sizeof path)) << std::strerror(errno);
        g_folderBefore = path;
        char made[] = "/tmp/vr-gone-XXXXXX";
        ASSERT_TRUE(mkdtemp(made));
        ASSERT_EQ(chdir(made), 0);
        ASSERT_EQ(rmdir(made), 0);
    }
};

class StartsInTheFolderTheCaseBeforeStartedIn : public ::testing::Test
{
public:
    void TestBody() override
    {
        ASSERT_FALSE(g_folderBefore.empty()) << "the case before ran in another copy";
        char path[PATH_MAX] = {};
        ASSERT_TRUE(getcwd(path, sizeof path)) << "no working folder: " << std::strerror(errno);
        EXPECT_EQ(std::string(path), g_folderBefore);
    }
};

[[maybe_unused]] const bool g_checkCasesRegistered = [] {
    if (!std::getenv("VR_SERVED_COPY_CHECK"))
        return false;
    ::testing::RegisterTest("ServedCopy", "FailsLeavingSomethingBehind", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new FailsLeavingSomethingBehind; });
    ::testing::RegisterTest("ServedCopy", "FindsNothingAnEarlierCaseLeftBehind", nullptr, nullptr, __FILE__, __LINE__,
                            []() -> ::testing::Test* { return new FindsNothingAnEarlierCaseLeftBehind; });
    ::testing::RegisterTest("ServedCopy", "LeavesTheWorkingFolderInAFolderItRemoved", nullptr, nullptr, __FILE__,
                            __LINE__, []() -> ::testing::Test* { return new LeavesTheWorkingFolderInAFolderItRemoved; });
    ::testing::RegisterTest("ServedCopy", "StartsInTheFolderTheCaseBeforeStartedIn", nullptr, nullptr, __FILE__,
                            __LINE__, []() -> ::testing::Test* { return new StartsInTheFolderTheCaseBeforeStartedIn; });
    return true;
}();

} // namespace
