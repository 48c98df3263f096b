// Main of the window tests: the application object without its start-up, logs to stderr, a
// failed assertion fails the test, and no dialog ever opens (every test runs on Xvfb).
#include "tests/gui/GuiTest.h"

#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/window.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdio>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace vrtest {

int RecordingHost::ShowMessage(const wxString& text, long style)
{
    Messages().push_back(text);
    return IAppHost::ShowMessage(text, style);
}

std::vector<wxString>& RecordingHost::Messages()
{
    static std::vector<wxString> messages;
    return messages;
}

std::unique_ptr<vr::IAppHost> TestApp::MakeAppHost() { return std::make_unique<RecordingHost>(); }

TestApp& App() { return *static_cast<TestApp*>(wxApp::GetInstance()); }

bool PumpUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_ALL);
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
    return true;
}

void Pump(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    PumpUntil([end] { return std::chrono::steady_clock::now() > end; }, ms + 1000);
}

bool SaveWindowScreenshot(wxWindow* window, const wxString& name)
{
    if (!window || !PumpUntil([window] { return window->IsShownOnScreen(); }))
        return false;
    window->Refresh();
    window->Update();
    Pump(300);
    const wxDisplayInfo info = wxGetDisplayInfo();
    if (info.type != wxDisplayX11)
        return false;
    const wxRect rect = window->GetScreenRect().Intersect(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    if (rect.IsEmpty())
        return false;
    auto* display = static_cast<Display*>(info.dpy);
    XImage* pixels = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, static_cast<unsigned>(rect.width),
                               static_cast<unsigned>(rect.height), AllPlanes, ZPixmap);
    if (!pixels)
        return false;
    wxImage image(rect.width, rect.height);
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x) {
            const unsigned long p = XGetPixel(pixels, x, y);
            image.SetRGB(x, y, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        }
    XDestroyImage(pixels);
    const wxString folder = BinDir() + wxS("../screenshots");
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return image.SaveFile(folder + wxS("/") + name, wxBITMAP_TYPE_PNG);
}

} // namespace vrtest

namespace {

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assertion in " << func.utf8_str().data() << ": " << cond.utf8_str().data() << " "
        << msg.utf8_str().data();
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new vrtest::TestApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "test_gui: cannot open the display (run under xvfb-run)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    wxTheApp->SetExitOnFrameDelete(false);
    wxInitAllImageHandlers();
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxSetAssertHandler(FailOnAssert);
    int result = 0;
    {
        wxEventLoop loop;
        wxEventLoopActivator activate(&loop);
        result = RUN_ALL_TESTS();
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
