// Main of the window tests: the application object without its start-up, logs to stderr, a
// failed assertion fails the test, and no dialog ever opens (every test runs on Xvfb).
#include "tests/gui/GuiTest.h"
#include "tests/gui/ProgramTest.h"
#include "tests/gui/WindowManager.h"

#include "app/TamDoc.h"
#include "app/TamDocManager.h"
#include "kinds/Coin.h"
#include "model/CatalogItem.h"
#include "model/CollectionData.h"
#include "model/Container.h"
#include "base/ProgramDir.h"
#include "base/SettingsStore.h"
#include "imaging/ItemPicture.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/TamMainFrame.h"
#include "controls/UserMessages.h"
#include "tests/common/DesktopFakes.h"
#include "tests/common/RunnerEnvironment.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/radiobut.h>
#include <wx/clipbrd.h>
#include <wx/dir.h>
#include <wx/menu.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/window.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/thread.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdlib>
#include <unordered_map>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XI2.h>

namespace vrtest {

int RecordingHost::ShowMessage(const wxString& text, long style)
{
    // as the program's host: a box from another thread fails the test through the assert hook
    wxASSERT_MSG(wxIsMainThread(), wxS("a message box outside the user-interface thread"));
    Messages().push_back(text);
    return IWindowHost::ShowMessage(text, style);
}

std::vector<wxString>& RecordingHost::Messages()
{
    static std::vector<wxString> messages;
    return messages;
}

std::unique_ptr<vr::IAppHost> TestApp::MakeAppHost()
{
    return makeHost ? makeHost() : std::make_unique<RecordingHost>();
}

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

namespace {

// Nothing posted to the application and nothing ready in the event loop, once the X server has
// answered every request so far (what it sends back is then ready to read).
bool LoopIdle()
{
    if (wxTheApp->HasPendingEvents())
        return false;
    if (auto* display = static_cast<Display*>(wxGetDisplayInfo().dpy))
        XSync(display, False);
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    return !loop || !loop->Pending();
}

// GTK paints on its frame clock, a frame (1/60 s) after the change: the loop counts as settled
// once it has been idle for longer than that.
constexpr auto kQuietTime = std::chrono::milliseconds(20);

// A wait that ran out of time is no failure by itself (the test's own check says what went
// wrong), but the log names it: a loop that never settles makes the tests slow.
void NoteUnsettled(const char* why)
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    fprintf(stderr, "the event loop did not settle (%s) in %s.%s\n", why, info ? info->test_suite_name() : "-",
            info ? info->name() : "-");
}

} // namespace

bool PumpUntilSettled(const std::function<bool()>& condition, int timeoutMs)
{
    bool passed = false;
    std::chrono::steady_clock::time_point idleSince{};
    const bool settled = PumpUntil(
        [&condition, &passed, &idleSince] {
            if (!passed) {
                passed = true;
                return false;
            }
            const auto now = std::chrono::steady_clock::now();
            if (!LoopIdle() || (condition && !condition())) {
                idleSince = {};
                return false;
            }
            if (idleSince == std::chrono::steady_clock::time_point{})
                idleSince = now;
            return now - idleSince >= kQuietTime;
        },
        timeoutMs);
    if (!settled)
        NoteUnsettled(condition && !condition() ? "the condition does not hold" : "events keep coming");
    return settled || !condition || condition();
}

bool PumpUntilGone(const wxWindow* window)
{
    // one pass at least: a child window goes at once, but what its going posted has to run
    bool passed = false;
    return PumpUntil([window, &passed] {
        const bool gone = passed && !wxTopLevelWindows.Find(const_cast<wxWindow*>(window)) &&
                          !wxPendingDelete.Member(window);
        passed = true;
        return gone;
    });
}

bool PumpUntilPointerAt(const wxPoint& screen)
{
    // a point past the screen's edge leaves the pointer on the edge
    const wxSize size = wxGetDisplaySize();
    const wxPoint at(std::clamp(screen.x, 0, size.x - 1), std::clamp(screen.y, 0, size.y - 1));
    return PumpUntilSettled([at] { return wxGetMousePosition() == at; });
}

int InputWatch::FilterEvent(wxEvent& event)
{
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_CHAR_HOOK || type == wxEVT_KEY_DOWN || type == wxEVT_CHAR) {
        const int key = static_cast<wxKeyEvent&>(event).GetKeyCode();
        // one press comes as a hook, a key down and a char, each passed on when the one before
        // was not taken: a new press is a key that does not follow its own earlier stage
        const int stage = type == wxEVT_CHAR_HOOK ? 0 : type == wxEVT_KEY_DOWN ? 1 : 2;
        if (m_lastStage < 0 || stage <= m_lastStage || wxToupper(key) != wxToupper(m_keys.back()))
            m_presses.push_back(key);
        m_lastStage = stage;
        m_keys.push_back(key);
    }
    else if (type == wxEVT_LEFT_UP || type == wxEVT_RIGHT_UP || type == wxEVT_MIDDLE_UP)
        ++m_buttonUps;
    return Event_Skip;
}

bool InputWatch::WaitForKey(int key, int timeoutMs)
{
    const int upper = key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
    return PumpUntilSettled(
        [this, key, upper] { return std::find_if(m_keys.begin(), m_keys.end(), [key, upper](int k) {
                                        return k == key || k == upper;
                                    }) != m_keys.end(); },
        timeoutMs);
}

bool InputWatch::WaitForButtonUp(int timeoutMs)
{
    return PumpUntilSettled([this] { return m_buttonUps > 0; }, timeoutMs);
}

bool InputWatch::WaitForKeys(const wxString& keys, int timeoutMs)
{
    // the keys in order among the presses (modifiers and others between them)
    return PumpUntilSettled(
        [this, keys] {
            size_t next = 0;
            for (int k : m_presses)
                if (next < keys.length() && static_cast<int>(wxToupper(keys[next])) == static_cast<int>(wxToupper(k)))
                    ++next;
            return next == keys.length();
        },
        timeoutMs);
}

namespace {

std::chrono::steady_clock::time_point g_lastClick{};

} // namespace

// GTK's setting (its headers are not needed for the call).
extern "C" void* gtk_settings_get_default();
extern "C" void g_object_get(void* object, const char* first, ...);

void NoteClick() { g_lastClick = std::chrono::steady_clock::now(); }

void WaitOutDoubleClick()
{
    int doubleClickMs = 400;
    if (void* settings = gtk_settings_get_default())
        g_object_get(settings, "gtk-double-click-time", &doubleClickMs, nullptr);
    // a little more, as the server's clock stamps the presses
    const auto free = g_lastClick + std::chrono::milliseconds(doubleClickMs + 50);
    if (std::chrono::steady_clock::now() < free)
        PumpUntil([free] { return std::chrono::steady_clock::now() >= free; }, doubleClickMs + 100);
}

// XTest's calls, from the library wx's input simulator loads (its header is not needed).
using FakeMotion = int (*)(Display*, int screen, int x, int y, unsigned long delay);
using FakeButton = int (*)(Display*, unsigned int button, int press, unsigned long delay);

// GDK's filter of the X events the program receives, before GTK passes them on to a widget (its
// header is not needed); the filter returns 0 to let the event go on.
using XEventFilter = int (*)(void* xEvent, void* gdkEvent, void* data);
extern "C" void gdk_window_add_filter(void* window, XEventFilter filter, void* data);
extern "C" void gdk_window_remove_filter(void* window, XEventFilter filter, void* data);

namespace {

struct ButtonReleases
{
    int inputOpcode = -1;
    int count = 0;
};

// Counts the button releases the X server sends the program, as XInput 2 events (GTK's) or core
// ones, whichever of its windows they are for.
int CountButtonRelease(void* xEvent, void*, void* data)
{
    const auto* event = static_cast<const XEvent*>(xEvent);
    auto* releases = static_cast<ButtonReleases*>(data);
    const bool inputRelease = event->type == GenericEvent && event->xcookie.extension == releases->inputOpcode &&
                              event->xcookie.evtype == XI_ButtonRelease;
    if (inputRelease || event->type == ButtonRelease)
        ++releases->count;
    return 0;
}

} // namespace

bool ClickAt(const wxPoint& screen, wxMouseButton button)
{
    // Made on the program's own connection to the X server, the click has come in once the
    // program has read its release from the server, before GTK gives it to a widget: a click on a
    // disabled window, which no window reports, counts as well; one on another program's window,
    // which takes it instead, does not.
    static const auto fakeMotion = reinterpret_cast<FakeMotion>(dlsym(RTLD_DEFAULT, "XTestFakeMotionEvent"));
    static const auto fakeButton = reinterpret_cast<FakeButton>(dlsym(RTLD_DEFAULT, "XTestFakeButtonEvent"));
    auto* display = static_cast<Display*>(wxGetDisplayInfo().dpy);
    if (!display || !fakeMotion || !fakeButton) {
        wxUIActionSimulator sim;
        sim.MouseMove(screen);
        if (!PumpUntilPointerAt(screen))
            return false;
        WaitOutDoubleClick();
        InputWatch watch;
        sim.MouseClick(button);
        NoteClick();
        return watch.WaitForButtonUp();
    }
    fakeMotion(display, -1, screen.x, screen.y, 0);
    if (!PumpUntilPointerAt(screen))
        return false;
    const unsigned int x11Button = button == wxMOUSE_BTN_RIGHT ? 3 : button == wxMOUSE_BTN_MIDDLE ? 2 : 1;
    WaitOutDoubleClick();
    ButtonReleases releases;
    int firstEvent = 0, firstError = 0;
    XQueryExtension(display, "XInputExtension", &releases.inputOpcode, &firstEvent, &firstError);
    gdk_window_add_filter(nullptr, CountButtonRelease, &releases);
    fakeButton(display, x11Button, True, 0);
    fakeButton(display, x11Button, False, 0);
    NoteClick();
    XSync(display, False);
    const bool came = PumpUntil([&releases] { return releases.count > 0; });
    gdk_window_remove_filter(nullptr, CountButtonRelease, &releases);
    return came && PumpUntilSettled();
}

wxImage PumpUntilPainted(const wxRect& screen, int timeoutMs)
{
    wxImage shown;
    PumpUntil(
        [&shown, &screen] {
            shown = CaptureScreen(screen);
            return BlankPictureReason(shown).empty();
        },
        timeoutMs);
    return shown;
}

void Pump(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    PumpUntil([end] { return std::chrono::steady_clock::now() > end; }, ms + 1000);
}

void SelectRadio(wxRadioButton* button)
{
    button->SetValue(true);
    wxCommandEvent event(wxEVT_RADIOBUTTON, button->GetId());
    event.SetEventObject(button);
    event.SetInt(1);
    button->ProcessWindowEvent(event);
}

bool PumpUntilShown(const wxWindow* window)
{
    return PumpUntil([window] { return window->IsShownOnScreen(); });
}

bool PumpUntilLaidOut(wxFrame* frame)
{
    return PumpUntil([frame] {
        return frame && frame->IsShownOnScreen() && (!frame->GetToolBar() || frame->GetToolBar()->IsShown());
    });
}

bool StartPortable(const wxString& folder, const std::vector<wxString>& more)
{
    std::vector<wxString> args = {wxS("-portable"), wxS("-nosplash")};
    args.insert(args.end(), more.begin(), more.end());
    return App().StartUp(args, folder);
}

vr::CTamMainFrame* ShownMainFrame(const wxRect& rect)
{
    vr::CTamMainFrame* frame = App().GetMainFrame();
    if (!frame)
        return nullptr;
    if (!rect.IsEmpty())
        frame->SetSize(rect);
    PumpUntilLaidOut(frame);
    return frame;
}

bool CloseMainFrame(bool force)
{
    vr::CTamMainFrame* frame = App().GetMainFrame();
    if (!frame)
        return true;
    frame->Close(force);
    return PumpUntil([] { return App().GetMainFrame() == nullptr; });
}

void CopyFolder(const wxString& from, const wxString& to)
{
    wxArrayString files;
    wxDir::GetAllFiles(from, &files);
    for (const wxString& file : files) {
        // plain text operations: the working folder may be one a test has removed
        const wxString target = to + file.Mid(from.length());
        wxFileName::Mkdir(target.BeforeLast('/'), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxCopyFile(file, target);
    }
}

const std::string& CaseFolder()
{
    // taken before any case runs (main asks first): a start of the program changes it
    static const std::string folder = [] {
        char path[PATH_MAX] = {};
        return getcwd(path, sizeof path) ? std::string(path) : std::string();
    }();
    return folder;
}

void EndPortable()
{
    // the start made the test's program folder the working folder, and the test removes that
    // folder: a later case, and the children it starts, would find no working folder
    if (!CaseFolder().empty() && chdir(CaseFolder().c_str()) != 0)
        ADD_FAILURE() << "the working folder cannot go back to " << CaseFolder() << ": " << std::strerror(errno);
    vr::SetProgramDirOverride(wxString());
    vr::AppContext().portable = false;
    vr::AppContext().iniPath.clear();
    vr::CSettingsStore::Get().Configure(false, wxString());
}

namespace {

// Reaches the list's protected cell text.
struct CellPeek : vr::CFilteredCollectionList
{
    static wxString Text(const vr::CCollectionList& list, long row, int column)
    {
        return (list.*(&CellPeek::OnGetItemText))(row, column);
    }
};

} // namespace

wxString ListCellText(const vr::CCollectionList& list, long row, int column)
{
    return CellPeek::Text(list, row, column);
}

void ProgramTest::StartProgram(const std::vector<wxString>& more, const wxRect& rect)
{
    vr::SetProgramDirOverride(dir.Path());
    RecordingHost::Messages().clear();
    ASSERT_TRUE(StartPortable(dir.Path(), more));
    frame = ShownMainFrame(rect);
    ASSERT_TRUE(frame);
    doc = App().GetDocument();
    ASSERT_TRUE(doc);
}

void ProgramTest::SaveAndReopen(const wxString& name)
{
    vr::CCollectionData& collection = doc->GetCollection();
    collection.RebuildAllItems();
    collection.RebuildStatisticsItems();
    const wxString path = dir.File(name);
    doc->Modify(true);
    ASSERT_TRUE(doc->OnSaveDocument(path));
    ASSERT_TRUE(doc->OnNewDocument());
    ASSERT_EQ(App().GetDocManager()->CreateDocument(path, wxDOC_SILENT), doc);
}

void ProgramTest::AddCollectibles(std::initializer_list<const wxChar*> titles)
{
    vr::CCollectionData& collection = doc->GetCollection();
    vr::CContainer* root = collection.GetRootContainer();
    for (const wxChar* title : titles) {
        vr::CCatalogItem* item = collection.CreateCollectible();
        item->SetTitleText(title);
        root->AddItem(item);
    }
    collection.RebuildAllItems();
    doc->UpdateViews(vr::UpdateHint::ItemAdded);
    doc->ChangeView(vr::kNodeCollection, true);
    PumpUntilSettled();
}

std::vector<vr::CCoin*> AddNumberedCoins(vr::CContainer& container, int count)
{
    std::vector<vr::CCoin*> coins;
    for (int i = 1; i <= count; ++i) {
        auto* coin = new vr::CCoin;
        coin->SetIndex(static_cast<uint32_t>(i));
        coin->SetTitleText(wxString::Format(wxS("Coin %d"), i));
        coin->SetYear(1990 + i);
        coins.push_back(coin);
        container.AddItem(coin);
    }
    return coins;
}

void ProgramTest::TearDown()
{
    if (App().GetMainFrame()) {
        if (vr::CTamDoc* open = App().GetDocument())
            open->Modify(false);
        EXPECT_TRUE(CloseMainFrame());
    }
    EndPortable();
}

void ProgramTest::Command(int programId)
{
    wxCommandEvent event(wxEVT_MENU, vr::cmd::WxIdOf(programId));
    event.SetEventObject(frame);
    frame->ProcessWindowEvent(event);
    PumpUntilSettled();
}

bool ProgramTest::IsEnabled(int programId) { return frame->IsCommandEnabled(vr::cmd::WxIdOf(programId)); }

wxImage CaptureScreen(const wxRect& wanted)
{
    const wxDisplayInfo info = wxGetDisplayInfo();
    if (info.type != wxDisplayX11)
        return wxImage();
    const wxRect rect = wanted.Intersect(wxRect(wxPoint(0, 0), wxGetDisplaySize()));
    if (rect.IsEmpty())
        return wxImage();
    auto* display = static_cast<Display*>(info.dpy);
    XSync(display, False);
    XImage* pixels = XGetImage(display, DefaultRootWindow(display), rect.x, rect.y, static_cast<unsigned>(rect.width),
                               static_cast<unsigned>(rect.height), AllPlanes, ZPixmap);
    if (!pixels)
        return wxImage();
    wxImage image(rect.width, rect.height);
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x) {
            const unsigned long p = XGetPixel(pixels, x, y);
            image.SetRGB(x, y, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        }
    XDestroyImage(pixels);
    return image;
}

namespace {

// Notes a paint of any window of the window's top-level window.
class PaintWatch : public wxEventFilter
{
public:
    explicit PaintWatch(wxWindow* window) : m_top(wxGetTopLevelParent(window)) { wxEvtHandler::AddFilter(this); }
    ~PaintWatch() override { wxEvtHandler::RemoveFilter(this); }
    PaintWatch(const PaintWatch&) = delete;
    PaintWatch& operator=(const PaintWatch&) = delete;
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_PAINT)
            if (auto* window = wxDynamicCast(event.GetEventObject(), wxWindow); window && wxGetTopLevelParent(window) == m_top)
                painted = true;
        return Event_Skip;
    }
    bool painted = false;

private:
    wxWindow* m_top;
};

} // namespace

wxImage CaptureWindow(wxWindow* window, bool clientArea, bool settled)
{
    if (!window)
        return wxImage();
    if (!settled) {
        if (!PumpUntilShown(window))
            return wxImage();
        window->Refresh();
        window->Update();
        // what that set off runs first (a list lays out its rows when idle and paints nothing
        // before); the paint that follows shows the window as it is now
        PumpUntilSettled();
        // the whole top-level window, as a native control (a toolbar) sends no paint of its own
        PaintWatch watch(window);
        window->Refresh();
        if (wxWindow* top = wxGetTopLevelParent(window))
            top->Refresh();
        PumpUntilSettled([&watch] { return watch.painted; });
    }
    wxRect rect = window->GetScreenRect();
    if (clientArea)
        rect = wxRect(window->ClientToScreen(wxPoint(0, 0)), window->GetClientSize());
    return CaptureScreen(rect);
}

wxString BlankPictureReason(const wxImage& image)
{
    if (!image.IsOk() || image.GetWidth() == 0 || image.GetHeight() == 0)
        return wxS("no picture");
    // The background is the commonest colour; text and lines stand out from it clearly.
    const unsigned char* data = image.GetData();
    const size_t count = static_cast<size_t>(image.GetWidth()) * static_cast<size_t>(image.GetHeight());
    std::unordered_map<unsigned long, size_t> colours;
    for (size_t i = 0; i < count; ++i)
        ++colours[(static_cast<unsigned long>(data[3 * i]) << 16) | (data[3 * i + 1] << 8) | data[3 * i + 2]];
    const auto background = std::max_element(colours.begin(), colours.end(),
                                             [](const auto& a, const auto& b) { return a.second < b.second; });
    if (colours.size() == 1)
        return wxString::Format(wxS("one colour (#%06lx)"), background->first);
    const int bgLight = static_cast<int>(((background->first >> 16) & 0xFF) * 3 + ((background->first >> 8) & 0xFF) * 6 +
                                         (background->first & 0xFF)) / 10;
    size_t standingOut = 0;
    for (size_t i = 0; i < count; ++i) {
        const int light = (data[3 * i] * 3 + data[3 * i + 1] * 6 + data[3 * i + 2]) / 10;
        if (std::abs(light - bgLight) >= 80)
            ++standingOut;
    }
    const size_t needed = std::max<size_t>(20, count / 2000);
    if (standingOut < needed)
        return wxString::Format(wxS("only %zu of %zu pixels stand out from the background (#%06lx)"), standingOut,
                                count, background->first);
    return wxString();
}

bool SaveScreenshot(const wxImage& image, const wxString& name)
{
    const wxString blank = BlankPictureReason(image);
    if (!blank.empty()) {
        ADD_FAILURE() << "screenshot " << name.utf8_str().data() << " shows nothing: " << blank.utf8_str().data();
        return false;
    }
    const wxString folder = BinDir() + wxS("../screenshots");
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    return image.SaveFile(folder + wxS("/") + name, wxBITMAP_TYPE_PNG);
}

bool SaveWindowScreenshot(wxWindow* window, const wxString& name)
{
    return SaveScreenshot(CaptureWindow(window), name);
}

namespace {

// Whether a window manager has announced itself on the display's root window.
bool ManagerAnnounced(Display* display)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                                          &type, &format, &count, &after, &data) == Success &&
                       type != None && count > 0;
    if (data)
        XFree(data);
    return found;
}

} // namespace

// GTK's call for the GDK window of a top-level window (its header is not needed).
extern "C" void* gtk_widget_get_window(void* widget);

namespace {

// Every shown top-level window of the program is a child of the root window (in no frame of a
// window manager).
bool WindowsOnRoot(Display* display)
{
    // GDK comes with GTK but the tests do not link it by name
    using XidOf = unsigned long (*)(void*);
    static const auto xidOf = reinterpret_cast<XidOf>(dlsym(RTLD_DEFAULT, "gdk_x11_window_get_xid"));
    if (!xidOf)
        return true;
    for (wxWindow* window : wxTopLevelWindows) {
        void* gdkWindow = window->IsShown() ? gtk_widget_get_window(window->GetHandle()) : nullptr;
        if (!gdkWindow)
            continue;
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, xidOf(gdkWindow), &root, &parent, &children, &count))
            continue;
        if (children)
            XFree(children);
        if (parent != root)
            return false;
    }
    return true;
}

} // namespace

bool WindowManagerAnnounced()
{
    const wxDisplayInfo info = wxGetDisplayInfo();
    return info.type == wxDisplayX11 && ManagerAnnounced(static_cast<Display*>(info.dpy));
}

WindowManager::WindowManager()
{
    const wxDisplayInfo info = wxGetDisplayInfo();
    if (info.type != wxDisplayX11)
        return;
    auto* display = static_cast<Display*>(info.dpy);
    if (ManagerAnnounced(display))
        return;
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        execlp("openbox", "openbox", static_cast<char*>(nullptr));
        _exit(127);
    }
    if (pid < 0)
        return;
    m_pid = pid;
    // it has taken the display once it announces itself on the root window
    bool ended = false;
    PumpUntil([display, pid, &ended] {
        XSync(display, False);
        ended = waitpid(pid, nullptr, WNOHANG) == pid;
        return ended || ManagerAnnounced(display);
    }, 10000);
    if (ended || !ManagerAnnounced(display)) {
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        m_pid = 0;
    }
}

WindowManager::~WindowManager()
{
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    waitpid(m_pid, nullptr, 0);
    // its announcement outlives it, and the next manager would take it for a running one
    const wxDisplayInfo info = wxGetDisplayInfo();
    auto* display = static_cast<Display*>(info.dpy);
    XDeleteProperty(display, DefaultRootWindow(display), XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False));
    XSync(display, False);
    // the windows it managed go back to the root window
    PumpUntilSettled([display] { return WindowsOnRoot(display); });
}

} // namespace vrtest

// GTK's and GDK's calls for the windows GTK shows by itself (wx links GTK; its headers are not
// needed for these few).
extern "C" {
void* gtk_widget_get_window(void* widget);
void* gtk_widget_get_toplevel(void* widget);
int gtk_widget_get_mapped(void* widget);
unsigned long gdk_x11_window_get_xid(void* window);
struct VrGList
{
    void* data;
    VrGList* next;
    VrGList* prev;
};
VrGList* gtk_window_list_toplevels();
void g_list_free(VrGList* list);
unsigned long gtk_message_dialog_get_type();
int g_type_check_instance_is_a(void* instance, unsigned long type);
int gtk_widget_get_visible(void* widget);
void gtk_dialog_response(void* dialog, int response);
}

namespace vrtest {

namespace {

Display* TestDisplay()
{
    const wxDisplayInfo info = wxGetDisplayInfo();
    return info.type == wxDisplayX11 ? static_cast<Display*>(info.dpy) : nullptr;
}

unsigned long XWindowOfWidget(void* widget)
{
    void* native = widget ? gtk_widget_get_window(widget) : nullptr;
    return native ? gdk_x11_window_get_xid(native) : 0;
}

// The GTK message dialogs that are shown now.
std::vector<void*> ShownMessageDialogs()
{
    std::vector<void*> dialogs;
    VrGList* all = gtk_window_list_toplevels();
    for (VrGList* item = all; item; item = item->next)
        if (g_type_check_instance_is_a(item->data, gtk_message_dialog_get_type()) && gtk_widget_get_visible(item->data))
            dialogs.push_back(item->data);
    g_list_free(all);
    return dialogs;
}

} // namespace

unsigned long XWindowOf(const wxWindow* window) { return window ? XWindowOfWidget(window->GetHandle()) : 0; }

std::vector<unsigned long> ClientStacking()
{
    std::vector<unsigned long> windows;
    Display* display = TestDisplay();
    if (!display)
        return windows;
    XSync(display, False);
    const Atom stacking = XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, DefaultRootWindow(display), stacking, 0, 4096, False, XA_WINDOW, &type, &format,
                           &count, &after, &data) == Success &&
        data) {
        if (type == XA_WINDOW && format == 32) {
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            windows.assign(items, items + count);
        }
        XFree(data);
    }
    return windows;
}

bool IsXWindowViewable(unsigned long xWindow)
{
    Display* display = TestDisplay();
    XWindowAttributes attributes{};
    return display && xWindow && XGetWindowAttributes(display, xWindow, &attributes) &&
           attributes.map_state == IsViewable;
}

namespace {

// Whether the X window is `top` or lies inside it.
bool XWindowWithin(Display* display, Window window, Window top)
{
    while (window && window != top) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return false;
        if (children)
            XFree(children);
        window = window == root ? 0 : parent;
    }
    return window == top;
}

} // namespace

bool HasKeyboardFocus(const wxWindow* top, bool held)
{
    wxWindow* focus = wxWindow::FindFocus();
    Display* display = TestDisplay();
    const unsigned long xTop = XWindowOf(top);
    if (!top || (focus ? wxGetTopLevelParent(focus) != top : held) || !display || !xTop)
        return false;
    Window xFocus = 0;
    int revert = 0;
    XGetInputFocus(display, &xFocus, &revert);
    // The keys go to the window below the pointer, also when the focus is on the root window:
    // there it falls back when a window the program focused (wx's SetFocus presents its
    // top-level window) goes without a window manager to hand it on.
    if (xFocus == PointerRoot || xFocus == DefaultRootWindow(display)) {
        Window root = 0, child = 0;
        int rootX = 0, rootY = 0, x = 0, y = 0;
        unsigned int buttons = 0;
        xFocus = DefaultRootWindow(display);
        while (XQueryPointer(display, xFocus, &root, &child, &rootX, &rootY, &x, &y, &buttons) && child)
            xFocus = child;
    }
    return XWindowWithin(display, xFocus, xTop);
}

wxRect ScreenRectOf(unsigned long xWindow)
{
    Display* display = TestDisplay();
    XWindowAttributes attributes{};
    if (!display || !xWindow || !XGetWindowAttributes(display, xWindow, &attributes))
        return wxRect();
    int x = 0, y = 0;
    Window child = 0;
    if (!XTranslateCoordinates(display, xWindow, DefaultRootWindow(display), 0, 0, &x, &y, &child))
        return wxRect();
    return wxRect(x, y, attributes.width, attributes.height);
}

wxRect FramedScreenRectOf(unsigned long xWindow)
{
    Display* display = TestDisplay();
    if (!display || !xWindow)
        return wxRect();
    // the manager's frame is the window's ancestor right below the root window
    Window outer = xWindow;
    for (;;) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, outer, &root, &parent, &children, &count))
            return wxRect();
        if (children)
            XFree(children);
        if (parent == root || parent == 0)
            break;
        outer = parent;
    }
    return ScreenRectOf(outer);
}

std::vector<unsigned long> MessageBoxWindows()
{
    std::vector<unsigned long> windows;
    for (void* dialog : ShownMessageDialogs())
        if (const unsigned long xWindow = XWindowOfWidget(dialog))
            windows.push_back(xWindow);
    return windows;
}

void DismissMessageBox(unsigned long xWindow)
{
    constexpr int kGtkResponseNo = -9;
    for (void* dialog : ShownMessageDialogs())
        if (XWindowOfWidget(dialog) == xWindow)
            gtk_dialog_response(dialog, kGtkResponseNo);
}

bool MenuPainted(const wxMenu& menu)
{
    // GTK shows the menu in a pop-up window of its own
    void* top = menu.m_menu ? gtk_widget_get_toplevel(menu.m_menu) : nullptr;
    if (!top || !gtk_widget_get_mapped(top))
        return false;
    const unsigned long xWindow = XWindowOfWidget(top);
    // the click that opened it has been handled too: the menu takes its button's release
    return xWindow && IsXWindowViewable(xWindow) && BlankPictureReason(CaptureScreen(ScreenRectOf(xWindow))).empty() &&
           LoopIdle();
}

namespace {

bool HasProperty(Display* display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, window, property, 0, 4, False, AnyPropertyType, &type, &format,
                                          &count, &after, &data) == Success &&
                       type != None;
    if (data)
        XFree(data);
    return found;
}

} // namespace

bool SyncWithWindowManager()
{
    Display* display = TestDisplay();
    if (!display || !WindowManagerAnnounced())
        return true;
    // The manager answers a request for the frame extents of a window it does not manage by
    // setting them on that window, after everything sent to it before.
    const Window root = DefaultRootWindow(display);
    const Window probe = XCreateSimpleWindow(display, root, 0, 0, 1, 1, 0, 0, 0);
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe;
    request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
    XSync(display, False);
    const bool answered = PumpUntil([display, probe, extents] { return HasProperty(display, probe, extents); }, 3000);
    XDestroyWindow(display, probe);
    XSync(display, False);
    return answered;
}

bool PumpUntilPlaced(const wxWindow* window)
{
    if (!PumpUntilShown(window))
        return false;
    // the manager frames and places the window; GTK learns the frame's size and may size the
    // window again, which the manager handles in turn: until a round changes nothing, for the
    // program and for the server
    const auto place = [window] { return std::make_pair(window->GetScreenRect(), ScreenRectOf(XWindowOf(window))); };
    for (int round = 0; round < 5; ++round) {
        const auto before = place();
        const bool synced = SyncWithWindowManager();
        PumpUntilSettled();
        if (synced && place() == before && round > 0)
            return true;
    }
    return false;
}

namespace {

int g_gtkCriticals = 0;

} // namespace

int GtkCriticalCount() { return g_gtkCriticals; }

bool TurnWheel(int notches)
{
    // wx's simulator has no wheel; XTest, which it uses, presses the wheel's buttons (4 up, 5 down)
    using FakeButton = int (*)(Display*, unsigned int, int, unsigned long);
    static const auto fakeButton = reinterpret_cast<FakeButton>(dlsym(RTLD_DEFAULT, "XTestFakeButtonEvent"));
    Display* display = TestDisplay();
    if (!display || !fakeButton)
        return false;
    const unsigned int button = notches > 0 ? 5 : 4;
    for (int i = 0; i < std::abs(notches); ++i)
        if (!fakeButton(display, button, True, 0) || !fakeButton(display, button, False, 0))
            return false;
    XFlush(display);
    return true;
}

} // namespace vrtest

// GLib's structured log writer (its headers are not needed for these calls).
extern "C" {
struct GLogField
{
    const char* key;
    const void* value;
    long length;
};
using GLogWriterFunc = int (*)(int level, const GLogField* fields, size_t count, void* data);
void g_log_set_writer_func(GLogWriterFunc func, void* data, void (*destroy)(void*));
int g_log_writer_default(int level, const GLogField* fields, size_t count, void* data);
}

namespace {

constexpr int kGLogLevelCritical = 1 << 3;

int CountingLogWriter(int level, const GLogField* fields, size_t count, void* data)
{
    if (level & kGLogLevelCritical)
        ++vrtest::g_gtkCriticals;
    return g_log_writer_default(level, fields, count, data);
}

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assertion in " << func.utf8_str().data() << ": " << cond.utf8_str().data() << " "
        << msg.utf8_str().data();
}

} // namespace

namespace {

// What a served case's output ends with, before the case's exit code (case_runner in
// tests/common reads it).
constexpr char kResultMark[] = "\n\0vr-case-result ";
// A copy serving cases ends once none has come for this long.
constexpr int kServeIdleMs = 120000;

// The lines of a request up to its empty line; empty when it did not come whole in time.
std::vector<std::string> ReadRequest(int connection)
{
    std::string text;
    char chunk[4096];
    while (text.find("\n\n") == std::string::npos) {
        pollfd waiting{connection, POLLIN, 0};
        if (poll(&waiting, 1, 10000) <= 0)
            return {};
        const ssize_t got = read(connection, chunk, sizeof chunk);
        if (got <= 0)
            return {};
        text.append(chunk, static_cast<size_t>(got));
    }
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos && end > at; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

void WriteAll(int fd, const std::string& text)
{
    for (size_t done = 0; done < text.size();) {
        const ssize_t wrote = write(fd, text.data() + done, text.size() - done);
        if (wrote <= 0)
            return;
        done += static_cast<size_t>(wrote);
    }
}

// A window a case left on the screen would lie over the windows of the next program's cases
// and take their keys: it goes out of sight, and the case's output says so.
void HideLeftWindows()
{
    bool hid = false;
    for (wxWindow* window : wxTopLevelWindows)
        if (window->IsShown()) {
            std::fprintf(stderr, "a window the case left on the screen is hidden: \"%s\"\n",
                         window->GetLabel().utf8_str().data());
            window->Hide();
            hid = true;
        }
    if (hid)
        vrtest::PumpUntilSettled();
}

// What a case put on the clipboard went with its program when every program ran alone; a copy
// that stays up would hold it over the next program's cases (a picture there enables their
// Paste), so it lets go of it after each case.
void DropClipboard()
{
    if (wxTheClipboard->Open()) {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
}

// A case that changed the working folder and did not put it back (the program's start makes its
// folder the working folder) is named in its output: the next one starts in the case folder
// again.
void NoteWorkingFolderLeft()
{
    char path[PATH_MAX] = {};
    const char* now = getcwd(path, sizeof path);
    if (!now || vrtest::CaseFolder() != now)
        std::fprintf(stderr, "the case left the working folder at %s; the next case starts in %s\n",
                     now ? now : "a folder that has gone", vrtest::CaseFolder().c_str());
}

// Runs the cases case_runner (tests/common) asks for on the abstract socket `name`, one at a
// time, each with its output sent back: a request is the case's time limit in seconds, then gtest's
// arguments one a line, then an empty line. Ends once no case has come for a while, when the
// display has gone, and after a case that failed.
//
// One process runs case after case because a start (GTK, its theme and fonts, the sanitizers)
// takes longer than most cases, while ctest is to see each case as a test of its own, with its
// own time, output and result. So RUN_ALL_TESTS() runs once per case, gtest's filter naming that
// case, much as --gtest_repeat runs the cases again in one process. gtest's guide asks for a
// single call, as a second one conflicts with features such as threadsafe death tests; these
// programs use none of them. gtest starts each run with fresh results; all else stays, so a case
// leaves nothing behind that the end of its program used to clear: it destroys the windows it
// opened (one left shown is hidden here, and named in the case's output) and puts back what it
// changed in the process: the settings store and the program folder (EndPortable), the working
// folder, environment variables, the hooks of App(), event filters, timers, signal handlers,
// child processes. The clipboard is emptied here, and each case starts in the case folder (the
// runner's, as the copy's name holds the folder), whatever the one before left. A case that
// failed may have returned before it put things back: the copy ends after it, as after a crash
// or a failure outside any case, and the next case starts a fresh one.
int ServeCases(const std::string& name)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0 || name.size() + 1 > sizeof address.sun_path)
        return 1;
    std::memcpy(address.sun_path + 1, name.data(), name.size());
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener, 8) != 0) {
        // another copy serves under that name
        close(listener);
        return 0;
    }
    // the output of a case whose runner has gone goes nowhere
    signal(SIGPIPE, SIG_IGN);
    auto* display = static_cast<Display*>(wxGetDisplayInfo().dpy);
    for (;;) {
        // What comes from the display is handled between the cases too: another program's case
        // may ask for the clipboard or a selection this one holds, and waits for the answer. A
        // display that has gone ends the program here.
        if (wxEventLoopBase* loop = wxEventLoopBase::GetActive())
            loop->YieldFor(wxEVT_CATEGORY_ALL);
        // A failure outside any case (a wx assertion while tidying up or in between) stays with
        // gtest and would fail every later case: the next case gets a fresh copy.
        if (::testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed())
            break;
        pollfd waiting[2] = {{listener, POLLIN, 0}, {display ? ConnectionNumber(display) : -1, POLLIN, 0}};
        if (poll(waiting, display ? 2 : 1, kServeIdleMs) <= 0)
            break;
        if (!(waiting[0].revents & POLLIN))
            continue;
        const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        const std::vector<std::string> request = ReadRequest(connection);
        if (request.empty()) {
            close(connection);
            continue;
        }
        GTEST_FLAG_SET(filter, "*");
        GTEST_FLAG_SET(also_run_disabled_tests, false);
        for (size_t i = 1; i < request.size(); ++i) {
            const std::string& arg = request[i];
            if (arg.rfind("--gtest_filter=", 0) == 0)
                GTEST_FLAG_SET(filter, arg.substr(std::strlen("--gtest_filter=")));
            else if (arg == "--gtest_also_run_disabled_tests")
                GTEST_FLAG_SET(also_run_disabled_tests, true);
        }
        std::fflush(stdout);
        std::fflush(stderr);
        const int savedOut = dup(STDOUT_FILENO);
        const int savedErr = dup(STDERR_FILENO);
        dup2(connection, STDOUT_FILENO);
        dup2(connection, STDERR_FILENO);
        int code = 1;
        if (chdir(vrtest::CaseFolder().c_str()) == 0) {
            // a case that outlasts its limit ends the program: the next case starts a fresh one
            alarm(static_cast<unsigned>(std::max(std::atoi(request[0].c_str()), 0)));
            code = RUN_ALL_TESTS();
            alarm(0);
            NoteWorkingFolderLeft();
        } else {
            // not in whatever folder the case before left, which may have gone too
            std::fprintf(stderr, "the folder the cases start in, %s, cannot be entered (%s): the case did not run\n",
                         vrtest::CaseFolder().c_str(), std::strerror(errno));
        }
        HideLeftWindows();
        DropClipboard();
        std::cout.flush();
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(savedOut, STDOUT_FILENO);
        dup2(savedErr, STDERR_FILENO);
        close(savedOut);
        close(savedErr);
        // After a failure the name goes before the result is sent: the runner of the next case,
        // started once this one has its result, finds no copy and starts a fresh one.
        const bool retire = code != 0 || ::testing::UnitTest::GetInstance()->ad_hoc_test_result().Failed();
        if (retire)
            close(listener);
        WriteAll(connection, std::string(kResultMark, sizeof kResultMark - 1) + std::to_string(code) + "\n");
        close(connection);
        if (retire) {
            // as after a crash: nothing of the failed case runs on, not even the tidying at the end
            std::fflush(nullptr);
            std::_Exit(1);
        }
    }
    close(listener);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // before anything can change it
    vrtest::CaseFolder();
    ::testing::InitGoogleTest(&argc, argv);
    // ctest lists the cases before it runs any, without a display
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    // VR_GUI_TEST_ENV: the variables tests/CMakeLists.txt gives the window test programs
    if (!vrtest::CheckRunnerEnvironment(argv[0], VR_GUI_TEST_ENV))
        return 1;
    std::string serve;
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--vr-serve=", 11) == 0) {
            serve = argv[i] + 11;
            std::copy(argv + i + 1, argv + argc + 1, argv + i);
            --argc;
            break;
        }
    // the recording launchers ask their questions in the program's boxes, as the program's does
    vrtest::LauncherQuestions() = vr::AskUserQuestion;
    g_log_set_writer_func(CountingLogWriter, nullptr, nullptr);
    wxApp::SetInstance(new vrtest::TestApp);
    if (!wxEntryStart(argc, argv)) {
        std::fprintf(stderr, "test_gui: cannot open the display (run under xvfb-run)\n");
        return 1;
    }
    wxTheApp->CallOnInit();
    wxTheApp->SetExitOnFrameDelete(false);
    wxInitAllImageHandlers();
    // the program's pictures decode as they do once it has started
    vr::InstallPictureDecoder();
    // The full progress bar's pause at the end of every load and save shown in a window: the
    // tests read the bar from the host's progress calls, not from the screen.
    vr::CTamMainFrame::SetProgressEndPause(0);
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxSetAssertHandler(FailOnAssert);
    int result = 0;
    {
        wxEventLoop loop;
        wxEventLoopActivator activate(&loop);
        result = serve.empty() ? RUN_ALL_TESTS() : ServeCases(serve);
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return result;
}
