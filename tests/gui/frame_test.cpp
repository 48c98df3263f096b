#include "controls/AppIcons.h"
#include "app/NewCollectionDlg.h"
#include "app/TamDoc.h"
#include "app/TamDocManager.h"
#include "mainwnd/UpdateHintObject.h"
#include "base/ProgramDir.h"
#include "base/SettingsStore.h"
#include "controls/ThinSplitterWnd.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "mainwnd/TamViewFilter.h"
#include "editors/PropertySheetDlg.h"
#include "controls/WindowHelpers.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/WindowManager.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/paper.h>
#include <wx/statusbr.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <dlfcn.h>
#include <memory>
#include <set>
#include <string>

using namespace vr;
using namespace vrtest;

namespace {

// Each test starts the program in portable mode in a program folder of its own, so the
// settings file is a temporary one.
class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetProgramDirOverride(dir.Path());
        RecordingHost::Messages().clear();
    }
    void TearDown() override
    {
        Close();
        EndPortable();
    }

    CTamMainFrame* Start(std::vector<wxString> args = {})
    {
        args.insert(args.begin(), wxS("-portable"));
        args.push_back(wxS("-nosplash"));
        EXPECT_TRUE(App().StartUp(args, dir.Path()));
        CTamMainFrame* frame = ShownMainFrame();
        EXPECT_TRUE(frame);
        PumpUntilSettled();
        return frame;
    }

    void Close() { EXPECT_TRUE(CloseMainFrame(false)); }

    static int Setting(const wxChar* key, int def = -12345)
    {
        return GetSettingInt(wxS("Settings"), key, def);
    }

    static std::vector<int> ToolIds(wxToolBar* bar)
    {
        std::vector<int> ids;
        for (size_t i = 0; i < bar->GetToolsCount(); ++i) {
            const wxToolBarToolBase* tool = bar->GetToolByPos(static_cast<int>(i));
            ids.push_back(tool->IsSeparator() ? 0 : tool->GetId());
        }
        return ids;
    }

    TempDir dir;
};

// Answers the next GTK dialog whose type name contains `type` from a timer while it runs
// modally (GTK's print dialogs are no wx windows, so wx's dialog hooks do not see them). For
// a page setup dialog, OK first sets the given paper and orientation as if chosen.
class GtkDialogAnswer
{
public:
    GtkDialogAnswer(const wxString& type, bool ok, const char* paper = nullptr, bool landscape = false)
        : m_type(type), m_ok(ok), m_paper(paper), m_landscape(landscape)
    {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Answer(); });
        m_timer.Start(100);
    }
    bool Answered() const { return m_answered; }

private:
    template <typename F>
    static F Gtk(const char* name)
    {
        return reinterpret_cast<F>(dlsym(RTLD_DEFAULT, name));
    }
    void Answer()
    {
        struct List
        {
            void* data;
            List* next;
            List* prev;
        };
        auto toplevels = Gtk<List* (*)()>("gtk_window_list_toplevels");
        auto nameOf = Gtk<const char* (*)(void*)>("gtk_widget_get_name");
        auto freeList = Gtk<void (*)(List*)>("g_list_free");
        // Another dialog than the one awaited is closed after a while, so the test fails
        // instead of hanging.
        const bool giveUp = ++m_ticks > 100;
        List* all = toplevels();
        for (List* l = all; l && !m_answered; l = l->next) {
            const wxString name = wxString::FromUTF8(nameOf(l->data));
            if (giveUp && name.Contains(wxS("Dialog"))) {
                Gtk<void (*)(void*, int)>("gtk_dialog_response")(l->data, -6);
                m_timer.Stop();
                break;
            }
            if (!name.Contains(m_type))
                continue;
            if (m_ok && m_paper) {
                void* setup = Gtk<void* (*)()>("gtk_page_setup_new")();
                void* paper = Gtk<void* (*)(const char*)>("gtk_paper_size_new")(m_paper);
                Gtk<void (*)(void*, void*)>("gtk_page_setup_set_paper_size")(setup, paper);
                Gtk<void (*)(void*, int)>("gtk_page_setup_set_orientation")(setup, m_landscape ? 1 : 0);
                Gtk<void (*)(void*, void*)>(name.Contains(wxS("GtkPrintUnixDialog"))
                                                ? "gtk_print_unix_dialog_set_page_setup"
                                                : "gtk_page_setup_unix_dialog_set_page_setup")(l->data, setup);
                Gtk<void (*)(void*)>("gtk_paper_size_free")(paper);
                Gtk<void (*)(void*)>("g_object_unref")(setup);
            }
            Gtk<void (*)(void*, int)>("gtk_dialog_response")(l->data, m_ok ? -5 : -6); // OK : CANCEL
            m_answered = true;
            m_timer.Stop();
        }
        freeList(all);
    }

    wxTimer m_timer;
    wxString m_type;
    bool m_ok;
    const char* m_paper;
    bool m_landscape;
    bool m_answered = false;
    int m_ticks = 0;
};

// The lightness of the darkest pixel of each picture on a toolbar, left to right; the pictures
// are told apart by the background between them, and separators (thin lines) are left out.
std::vector<int> DarkestOfEachPicture(const wxImage& shot)
{
    auto light = [&shot](int x, int y) {
        return (shot.GetRed(x, y) * 3 + shot.GetGreen(x, y) * 6 + shot.GetBlue(x, y)) / 10;
    };
    const int background = light(shot.GetWidth() - 2, shot.GetHeight() / 2);
    std::vector<std::pair<int, int>> pictures;   // first and last column
    for (int x = 0; x < shot.GetWidth(); ++x) {
        bool drawn = false;
        for (int y = 4; y < shot.GetHeight() - 4 && !drawn; ++y)
            drawn = std::abs(light(x, y) - background) > 12;
        if (!drawn)
            continue;
        if (!pictures.empty() && x - pictures.back().second <= 4)
            pictures.back().second = x;
        else
            pictures.push_back({x, x});
    }
    std::erase_if(pictures, [](const auto& p) { return p.second - p.first < 8; });
    std::vector<int> darkest;
    for (const auto& [first, last] : pictures) {
        int d = 255;
        for (int x = first; x <= last; ++x)
            for (int y = 0; y < shot.GetHeight(); ++y)
                d = std::min(d, light(x, y));
        darkest.push_back(d);
    }
    return darkest;
}

// The first single-line field the user can type into, depth first.
wxTextCtrl* FirstTextField(wxWindow* parent)
{
    for (wxWindow* child : parent->GetChildren()) {
        auto* text = dynamic_cast<wxTextCtrl*>(child);
        if (text && text->IsSingleLine() && text->IsEditable() && text->IsShownOnScreen())
            return text;
        if (wxTextCtrl* found = FirstTextField(child))
            return found;
    }
    return nullptr;
}

// The item editor open now; none when it is closed.
CPropertySheetDlg* RunningSheet()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* sheet = dynamic_cast<CPropertySheetDlg*>(window))
            return sheet;
    return nullptr;
}

wxRect ScreenRectOf(wxWindow* w) { return wxRect(w->GetScreenPosition(), w->GetSize()); }

// Where a first start places the window: 10 % in from the primary screen's left and top, 80 %
// of its size.
wxRect FirstStartPlace()
{
    const wxSize screen = wxDisplay().GetGeometry().GetSize();
    return wxRect(static_cast<int>(screen.x * 0.1), static_cast<int>(screen.y * 0.1),
                  static_cast<int>(screen.x * 0.8), static_cast<int>(screen.y * 0.8));
}

std::string RectText(const wxRect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// Where the user sees the window's frame, as the X server shows it, once it is at `expected`
// or the wait ends.
wxRect ShownAt(CTamMainFrame* frame, const wxRect& expected)
{
    wxRect shown;
    PumpUntil([&] {
        const unsigned long window = XWindowOf(frame);
        shown = IsXWindowViewable(window) ? FramedScreenRectOf(window) : wxRect();
        return shown == expected;
    });
    return shown;
}

// The user drags the window by the middle of its title bar (between the frame's top and the
// window's own) by `by`, in four steps.
::testing::AssertionResult DragByTitleBar(CTamMainFrame* frame, const wxPoint& by)
{
    const wxRect before = FramedScreenRectOf(XWindowOf(frame));
    const int titleBottom = vrtest::ScreenRectOf(XWindowOf(frame)).y;
    if (titleBottom - before.y <= 4)
        return ::testing::AssertionFailure() << "no title bar above the window";
    const wxPoint grip(before.x + before.width / 2, before.y + (titleBottom - before.y) / 2);
    wxUIActionSimulator sim;
    sim.MouseMove(grip);
    if (!PumpUntilPointerAt(grip))
        return ::testing::AssertionFailure() << "the pointer never reached the title bar";
    sim.MouseDown();
    for (int step = 1; step <= 4; ++step) {
        const wxPoint to = grip + wxPoint(by.x * step / 4, by.y * step / 4);
        sim.MouseMove(to);
        PumpUntilPointerAt(to);
    }
    sim.MouseUp();
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(FrameTest, HasToolbarStatusBarDockingBarsAndSplitter)
{
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->IsShown());
    EXPECT_EQ(frame->GetTitle(), wxS("Untitled - Vandrel"));
    ASSERT_TRUE(App().GetDocument());
    // The filter strip is the document's first view, the main view its second.
    ASSERT_EQ(App().GetDocument()->GetViews().size(), 2u);
    EXPECT_EQ(frame->GetFilterView(), App().GetDocument()->GetFirstView());
    EXPECT_TRUE(dynamic_cast<CTamViewFilter*>(frame->GetFilterView()));
    EXPECT_EQ(frame->GetMainView(), *std::next(App().GetDocument()->GetViews().begin()));
    EXPECT_TRUE(frame->GetMainView());

    // Coin collection, collection node: the coin group and no reference group.
    ASSERT_EQ(frame->GetToolBar(), frame->GetMainToolBar());
    const std::vector<int> expected = {
        cmd::kNew,  cmd::kOpen,      cmd::kSave,   0,           cmd::kPrint,  cmd::kSaveView, cmd::kFind,
        cmd::kCollectionStatistics,  0,            cmd::kAddCollectible, cmd::kEdit, cmd::kComments,
        cmd::kDelete, 0,             cmd::kExport, cmd::kImport, 0,          cmd::kSettings, cmd::kHelp};
    EXPECT_EQ(ToolIds(frame->GetMainToolBar()), expected);
    EXPECT_EQ(frame->GetMainToolBar()->GetLabel(), wxS("File/Edit Toolbar"));
    EXPECT_TRUE(frame->GetMainToolBar()->GetToolEnabled(cmd::kNew));
    EXPECT_TRUE(frame->GetMainToolBar()->GetToolEnabled(cmd::kOpen));
    EXPECT_TRUE(frame->GetMainToolBar()->GetToolEnabled(cmd::kFind));
    EXPECT_TRUE(frame->GetMainToolBar()->GetToolEnabled(cmd::kSettings));
    // the list can be printed even empty
    EXPECT_TRUE(frame->GetMainToolBar()->GetToolEnabled(cmd::kPrint));
    for (int later : {cmd::kSave, cmd::kSaveView, cmd::kEdit, cmd::kComments, cmd::kDelete, cmd::kExport})
        EXPECT_FALSE(frame->GetMainToolBar()->GetToolEnabled(later)) << later;

    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_TRUE(status);
    EXPECT_EQ(status->GetFieldsCount(), 5);
    // the document counts the rows of the new collection
    EXPECT_TRUE(PumpUntil([status] { return status->GetStatusText(1) == wxS(" Coins: 0"); }));

    wxAuiManager& dock = frame->GetDockManager();
    const wxAuiPaneInfo& tree = dock.GetPane(frame->GetTreeBar());
    const wxAuiPaneInfo& browser = dock.GetPane(frame->GetBrowserBar());
    ASSERT_TRUE(tree.IsOk());
    ASSERT_TRUE(browser.IsOk());
    EXPECT_TRUE(tree.IsShown());
    EXPECT_EQ(tree.dock_direction, wxAUI_DOCK_LEFT);
    EXPECT_EQ(tree.caption, wxS("Collection Tree"));
    EXPECT_TRUE(browser.IsShown());
    EXPECT_EQ(browser.dock_direction, wxAUI_DOCK_RIGHT);
    EXPECT_EQ(browser.caption, wxS("Collectible Browser"));

    // The information bar above the views and the summary bar below them, both between the
    // docking bars.
    const wxRect info = ScreenRectOf(frame->GetInfoBar());
    const wxRect split = ScreenRectOf(frame->GetSplitter());
    const wxRect summary = ScreenRectOf(frame->GetSummaryBar());
    EXPECT_EQ(info.height, CTamMainFrame::kInfoBarHeight);
    EXPECT_EQ(summary.height, CTamMainFrame::kSummaryBarHeight);
    EXPECT_LE(info.GetBottom(), split.GetTop());
    EXPECT_LE(split.GetBottom(), summary.GetTop());
    EXPECT_GE(info.GetLeft(), ScreenRectOf(frame->GetTreeBar()).GetRight());
    EXPECT_LE(info.GetRight(), ScreenRectOf(frame->GetBrowserBar()).GetLeft());

    // Without a stored flag the filter row is closed and the main view fills the splitter.
    CThinSplitterWnd* splitter = frame->GetSplitter();
    EXPECT_FALSE(splitter->IsSplit());
    EXPECT_EQ(splitter->GetUpperRowHeight(), 0);
    ASSERT_TRUE(splitter->GetWindow1());
    EXPECT_EQ(splitter->GetWindow1(), frame->GetViewRow());
    EXPECT_GT(splitter->GetWindow1()->GetSize().GetHeight(), 100);

    wxMenuBar* menus = frame->GetMenuBar();
    ASSERT_TRUE(menus);
    for (int id : {cmd::kNew, cmd::kOpen, cmd::kSave, cmd::kSaveAs, cmd::kExit, cmd::kAbout})
        EXPECT_TRUE(menus->FindItem(id)) << id;
    frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
    EXPECT_TRUE(menus->IsEnabled(cmd::kAbout));
    EXPECT_FALSE(menus->IsEnabled(cmd::kSave));
    EXPECT_TRUE(menus->IsEnabled(cmd::kExit));

    // The picture of the whole window, to look at.
    frame->Raise();
    EXPECT_TRUE(SaveWindowScreenshot(frame, wxS("main-window.png")));
}

TEST_F(FrameTest, FirstStartCoversTheMiddleOfThePrimaryScreen)
{
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    const wxRect expected = FirstStartPlace();
    EXPECT_EQ(CTamMainFrame::ReadPlacement(), expected);
    EXPECT_EQ(frame->GetRect(), expected);
    EXPECT_EQ(frame->GetMinSize(), wxSize(600, 500));
}

TEST_F(FrameTest, PlacementAndBarLayoutComeBackAtTheNextStart)
{
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    frame->SetSize(wxRect(120, 90, 900, 700));
    frame->GetDockManager().GetPane(frame->GetBrowserBar()).Hide();
    frame->GetDockManager().Update();
    PumpUntilSettled();
    const wxRect placed = frame->GetRect();
    EXPECT_EQ(placed.GetSize(), wxSize(900, 700));
    Close();

    EXPECT_EQ(Setting(wxS("PosX")), placed.x);
    EXPECT_EQ(Setting(wxS("PosY")), placed.y);
    EXPECT_EQ(Setting(wxS("Width")), 900);
    EXPECT_EQ(Setting(wxS("Height")), 700);
    EXPECT_EQ(Setting(wxS("Maximized")), 0);
    EXPECT_FALSE(GetSettingString(wxS("BarState"), wxS("Layout"), wxString()).empty());
    EXPECT_TRUE(wxFileName::FileExists(dir.File(wxS("settings.ini"))));

    frame = Start();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetRect(), placed);
    EXPECT_TRUE(frame->GetDockManager().GetPane(frame->GetTreeBar()).IsShown());
    EXPECT_FALSE(frame->GetDockManager().GetPane(frame->GetBrowserBar()).IsShown());
}

TEST_F(FrameTest, UnderAWindowManagerTheWindowOpensAtItsPlaceAndClosingStoresWhereItIs)
{
    // openbox once mapped the window at the screen's corner, whatever place it had, and that
    // corner was stored on closing
    auto manager = std::make_unique<WindowManager>();
    if (!manager->Running())
        GTEST_SKIP() << "openbox could not be started on the display";
    const wxRect first = FirstStartPlace();

    // the first start: 10 % in from the left and the top
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    EXPECT_EQ(RectText(ShownAt(frame, first)), RectText(first));
    EXPECT_EQ(RectText(frame->GetRect()), RectText(first));

    // the user drags it by its title bar; closing stores where it is now
    const wxRect before = FramedScreenRectOf(XWindowOf(frame));
    ASSERT_TRUE(DragByTitleBar(frame, wxPoint(60, 40)));
    const wxRect dragged(before.GetPosition() + wxPoint(60, 40), before.GetSize());
    EXPECT_EQ(RectText(ShownAt(frame, dragged)), RectText(dragged));
    EXPECT_TRUE(PumpUntil([&] { return frame->GetRect() == dragged; }));
    Close();
    EXPECT_EQ(Setting(wxS("PosX")), dragged.x);
    EXPECT_EQ(Setting(wxS("PosY")), dragged.y);
    EXPECT_EQ(Setting(wxS("Width")), dragged.width);
    EXPECT_EQ(Setting(wxS("Height")), dragged.height);

    // the next start opens there, and a place written into the settings holds too
    struct Case
    {
        const char* what;
        std::string settings;
        wxRect expected;
    };
    const Case cases[] = {
        {"where it was closed", "", dragged},
        {"a stored place", "[Settings]\nPosX=210\nPosY=150\nWidth=900\nHeight=700\n", {210, 150, 900, 700}},
        // no display has that place: the first start's, at the least width
        {"placement-overflow.ini", ReadFile(TestDataDir() + wxS("/settings/placement-overflow.ini")),
         {first.x, first.y, 600, first.height}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.settings.empty())
            ASSERT_TRUE(WriteFile(dir.File(wxS("settings.ini")), c.settings));
        frame = Start();
        ASSERT_TRUE(frame);
        EXPECT_EQ(RectText(ShownAt(frame, c.expected)), RectText(c.expected));
        Close();
        EXPECT_EQ(Setting(wxS("PosX")), c.expected.x);
        EXPECT_EQ(Setting(wxS("PosY")), c.expected.y);
    }
    // The manager leaves while a main window is open and takes its frame off it: wx keeps the
    // size of the last frame it learned of for the windows to come, and those of the later
    // tests have none.
    ASSERT_TRUE(Start());
    manager.reset();
}

TEST_F(FrameTest, UnderAWindowManagerThePlaceHoldsOverStartsAfterTheItemEditor)
{
    // Once the item editor had closed, wx took the manager's frame for none: the save question
    // or a move then gave the window the place of its inside, a frame lower and to the right,
    // and each start stored it further down.
    auto manager = std::make_unique<WindowManager>();
    if (!manager->Running())
        GTEST_SKIP() << "openbox could not be started on the display";
    const wxRect first = FirstStartPlace();
    struct Case
    {
        const char* what;
        int sheetKey;    // what ends the editor: Enter adds the coin, Escape adds nothing
        wxPoint dragged; // how far the user drags the window by its title bar afterwards
        bool fullScreen; // F11 before quitting
    };
    const Case cases[] = {
        {"a coin added, ended through the save question", WXK_RETURN, {0, 0}, false},
        {"the editor cancelled, the window moved", WXK_ESCAPE, {-30, -20}, false},
        {"the window moved, ended in full screen", WXK_ESCAPE, {-30, -20}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteFile(dir.File(wxS("settings.ini")), ""));
        wxRect expected = first;
        for (int start = 1; start <= 3; ++start) {
            SCOPED_TRACE(start);
            CTamMainFrame* frame = Start();
            ASSERT_TRUE(frame);
            EXPECT_EQ(RectText(ShownAt(frame, expected)), RectText(expected));

            // a new coin through its keys; the editor ended by a key in its first field
            bool sheetRan = false;
            wxTimer answerSheet;
            answerSheet.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
                CPropertySheetDlg* sheet = RunningSheet();
                if (!sheet || !sheet->IsModal())
                    return;
                answerSheet.Stop();
                sheetRan = true;
                EXPECT_TRUE(PumpUntilPlaced(sheet));
                wxTextCtrl* field = FirstTextField(sheet);
                EXPECT_TRUE(field && FocusOn(field));
                Press(c.sheetKey);
            });
            answerSheet.Start(100);
            Press('1', wxMOD_CONTROL);
            EXPECT_TRUE(PumpUntil([&] { return sheetRan && !RunningSheet(); }));
            answerSheet.Stop();
            ASSERT_TRUE(sheetRan);
            PumpUntilSettled();
            ASSERT_EQ(App().GetDocument()->IsModified(), c.sheetKey == WXK_RETURN);

            if (c.dragged != wxPoint()) {
                ASSERT_TRUE(DragByTitleBar(frame, c.dragged));
                expected.Offset(c.dragged);
                EXPECT_EQ(RectText(ShownAt(frame, expected)), RectText(expected));
                PumpUntilSettled();
            }

            if (c.fullScreen) {
                EXPECT_TRUE(PumpUntil([frame] { return HasKeyboardFocus(frame); }, 10000));
                wxUIActionSimulator().Char(WXK_F11);
                EXPECT_TRUE(PumpUntil([frame] { return frame->IsFullScreenActive(); }));
                const wxRect screen = wxDisplay(0u).GetGeometry();
                EXPECT_TRUE(PumpUntil([&] { return FramedScreenRectOf(XWindowOf(frame)) == screen; }));
                PumpUntilSettled();
            }

            // the save question, answered "No" with its key as it shows
            bool asked = false;
            int waited = 0;
            wxTimer answer;
            answer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
                for (unsigned long box : MessageBoxWindows()) {
                    if (!IsXWindowViewable(box))
                        continue;
                    if (!asked) {
                        asked = true;
                        wxUIActionSimulator().Char('n', wxMOD_ALT);
                    } else if (++waited == 50) {
                        ADD_FAILURE() << "the question did not take its key";
                        DismissMessageBox(box);
                    }
                }
            });
            answer.Start(100);
            Close();
            answer.Stop();
            EXPECT_EQ(asked, c.sheetKey == WXK_RETURN);
            EXPECT_EQ(Setting(wxS("PosX")), expected.x);
            EXPECT_EQ(Setting(wxS("PosY")), expected.y);
            EXPECT_EQ(Setting(wxS("Width")), expected.width);
            EXPECT_EQ(Setting(wxS("Height")), expected.height);
        }
    }
    // the manager takes its frame off a window it leaves: wx learns of none for the later tests
    ASSERT_TRUE(Start());
    manager.reset();
}

TEST_F(FrameTest, StoredPlacementOffTheScreenIsBroughtBack)
{
    ASSERT_TRUE(WriteFile(dir.File(wxS("settings.ini")),
                          "[Settings]\nPosX=5000\nPosY=-3000\nWidth=900\nHeight=20000\n"));
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    const wxRect area = wxDisplay().GetClientArea();
    const wxRect rect = frame->GetRect();
    EXPECT_TRUE(area.Contains(rect)) << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
    EXPECT_EQ(rect.width, 900);
    EXPECT_EQ(rect.height, area.height);
}

TEST_F(FrameTest, StoredPlacementsNoDisplayHasAreReadAsNone)
{
    // the sums of such numbers once overflowed while the window was fitted onto the screen
    const wxRect first = FirstStartPlace();
    const int x = first.x, y = first.y, width = first.width, height = first.height;
    struct Case
    {
        const char* what;
        std::string settings;
        wxRect expected; // before it is fitted onto the screen
    };
    const Case cases[] = {
        // its width of 400 is below the window's least width
        {"placement-overflow.ini", ReadFile(TestDataDir() + wxS("/settings/placement-overflow.ini")),
         {x, y, 600, height}},
        {"placement-int-min.ini", ReadFile(TestDataDir() + wxS("/settings/placement-int-min.ini")),
         {x, y, width, height}},
        {"every key at the least int",
         "[Settings]\nPosX=-2147483648\nPosY=-2147483648\nWidth=-2147483648\nHeight=-2147483648\n",
         {x, y, width, height}},
        {"every key at the largest int",
         "[Settings]\nPosX=2147483647\nPosY=2147483647\nWidth=2147483647\nHeight=2147483647\n",
         {x, y, width, height}},
        {"a sane place with sizes out of range", "[Settings]\nPosX=30\nPosY=40\nWidth=0\nHeight=-5\n",
         {30, 40, width, height}},
        {"a place far out, a sane size", "[Settings]\nPosX=50\nPosY=-2000000\nWidth=700\nHeight=600\n",
         {50, y, 700, 600}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_FALSE(c.settings.empty());
        ASSERT_TRUE(WriteFile(dir.File(wxS("settings.ini")), c.settings));
        CTamMainFrame* frame = Start();
        ASSERT_TRUE(frame);
        const wxRect rect = frame->GetRect();
        EXPECT_EQ(rect, FitRectOnDisplays(c.expected))
            << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height;
        EXPECT_TRUE(wxDisplay().GetClientArea().Contains(rect));
        Close();
    }
}

TEST_F(FrameTest, StoredLayoutNamingAnUnknownBarIsIgnored)
{
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    wxAuiManager& dock = frame->GetDockManager();
    const wxString current = dock.SavePerspective();
    EXPECT_TRUE(CTamMainFrame::ValidateBarState(dock, current));
    wxString foreign = current;
    foreign.Replace(wxS("name=CollectibleBrowser;"), wxS("name=SomeOtherBar;"));
    EXPECT_FALSE(CTamMainFrame::ValidateBarState(dock, foreign));
    EXPECT_FALSE(CTamMainFrame::ValidateBarState(dock, wxS("garbage")));
    EXPECT_FALSE(CTamMainFrame::ValidateBarState(dock, wxString()));

    // Stored with the browser bar hidden under another name: nothing of it is applied.
    dock.GetPane(frame->GetBrowserBar()).Hide();
    wxString hidden = dock.SavePerspective();
    dock.GetPane(frame->GetBrowserBar()).Show();
    dock.Update();
    hidden.Replace(wxS("name=CollectionTree;"), wxS("name=OldTree;"));
    WriteSettingString(wxS("BarState"), wxS("Layout"), hidden);
    EXPECT_FALSE(frame->LoadBarState());
    EXPECT_TRUE(dock.GetPane(frame->GetBrowserBar()).IsShown());
}

TEST_F(FrameTest, StoredLayoutWithANumberOutOfRangeIsIgnored)
{
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    wxAuiManager& dock = frame->GetDockManager();
    const wxString current = dock.SavePerspective();
    ASSERT_TRUE(current.Contains(wxS(";row=0;"))) << current;
    ASSERT_TRUE(current.Contains(wxS(";layer=0;"))) << current;
    ASSERT_TRUE(current.Contains(wxS("prop=100000;"))) << current;
    struct Case
    {
        const wchar_t* from;
        const wchar_t* to;
    };
    const Case cases[] = {
        {L";row=0;", L";row=2147483647;"},
        {L";row=0;", L";row=-1;"},
        {L";row=0;", L";row=;"},
        {L";row=0;", L";row=1x;"},
        {L";layer=0;", L";layer=100000;"},
        {L";dir=", L";dir=9;x="},
        {L";pos=0;", L";pos=99999999999;"},
        {L";pos=0;", L";pos=-1;"},
        {L"prop=100000;", L"prop=2147483647;"},
        {L"prop=100000;", L"prop=-5;"},
        {L";row=0;", L";row=0;speed=3;"},
        {L";row=0;", L";row=0;broken;"},
        {L"|dock_size(", L"|dock_size(4,0,2147483647)=200|dock_size("},
        {L"|dock_size(", L"|dock_size(4,0)=200|dock_size("},
        {L"|dock_size(", L"|dock_size(4,0,0)=-2147483648|dock_size("},
    };
    for (const Case& c : cases) {
        wxString damaged = current;
        ASSERT_TRUE(damaged.Replace(c.from, c.to, false)) << c.from;
        EXPECT_FALSE(CTamMainFrame::ValidateBarState(dock, damaged)) << damaged;
    }
    // the numbers real layouts hold pass
    wxString moved = current;
    moved.Replace(wxS(";row=0;"), wxS(";row=1;"), false);
    EXPECT_TRUE(CTamMainFrame::ValidateBarState(dock, moved)) << moved;
}

TEST_F(FrameTest, ADamagedStoredLayoutStartsQuicklyWithTheDefaultOne)
{
    // A tree bar in row 2147483647 once kept the start spinning without a window; one pane named
    // thousands of times held it, four times as long for twice as many (5,000 times: 17 seconds).
    // The user's settings file, not the portable one, whose texts end at 4,999 characters.
    const wxString config = dir.File(wxS("config"));
    ASSERT_TRUE(wxFileName::Mkdir(config + wxS("/vandrel"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    wxString configBefore;
    const bool hadConfig = wxGetEnv(wxS("XDG_CONFIG_HOME"), &configBefore);
    wxSetEnv(wxS("XDG_CONFIG_HOME"), config);
    const wxString record =
        wxS("name=CollectionTree;state=2099196;dir=4;layer=0;row=5;pos=0;prop=100000;bestw=300;besth=150");
    wxString many = wxS("[BarState]\nLayout=layout2|");
    for (int i = 0; i < 5000; ++i)
        many << record << wxS("|");
    many << wxS("\n");
    const std::pair<const char*, std::string> cases[] = {
        {"layout-row-hang.ini", ReadFile(TestDataDir() + wxS("/settings/layout-row-hang.ini"))},
        {"layout-dup2000.ini", ReadFile(TestDataDir() + wxS("/settings/layout-dup2000.ini"))},
        {"the tree 5,000 times", std::string(many.utf8_str())},
    };
    for (const auto& [what, settings] : cases) {
        SCOPED_TRACE(what);
        ASSERT_FALSE(settings.empty());
        ASSERT_TRUE(WriteFile(config + wxS("/vandrel/settings.ini"), settings));
        const wxLongLong started = wxGetLocalTimeMillis();
        ASSERT_TRUE(App().StartUp({wxS("-nosplash")}, dir.Path()));
        CTamMainFrame* frame = ShownMainFrame();
        ASSERT_TRUE(frame);
        EXPECT_LT(wxGetLocalTimeMillis() - started, 6000);
        const wxAuiPaneInfo& tree = frame->GetDockManager().GetPane(frame->GetTreeBar());
        EXPECT_TRUE(tree.IsShown());
        EXPECT_EQ(tree.dock_direction, wxAUI_DOCK_LEFT);
        EXPECT_EQ(tree.dock_row, 0);
        const wxAuiPaneInfo& browser = frame->GetDockManager().GetPane(frame->GetBrowserBar());
        EXPECT_TRUE(browser.IsShown());
        EXPECT_EQ(browser.dock_direction, wxAUI_DOCK_RIGHT);
        PumpUntilSettled();
        EXPECT_GT(frame->GetTreeBar()->GetSize().GetWidth(), 0);
        EXPECT_GT(frame->GetBrowserBar()->GetSize().GetWidth(), 0);
        Close();
    }
    if (hadConfig)
        wxSetEnv(wxS("XDG_CONFIG_HOME"), configBefore);
    else
        wxUnsetEnv(wxS("XDG_CONFIG_HOME"));
}

TEST_F(FrameTest, StoredLayoutNamingAPaneTwiceIsIgnored)
{
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    wxAuiManager& dock = frame->GetDockManager();
    const wxString current = dock.SavePerspective();
    ASSERT_TRUE(CTamMainFrame::ValidateBarState(dock, current));
    const wxString tree = current.AfterFirst('|').BeforeFirst('|');
    ASSERT_TRUE(tree.StartsWith(wxS("name=CollectionTree;"))) << current;
    const int at = current.Find(wxS("dock_size("));
    ASSERT_NE(at, wxNOT_FOUND) << current;
    const wxString size = current.Mid(static_cast<size_t>(at)).BeforeFirst('|');
    struct Case
    {
        const char* what;
        wxString layout;
    };
    wxString many = wxS("layout2|");
    for (int i = 0; i < 2000; ++i)
        many << tree << wxS("|");
    wxString sizes = current;
    for (int i = 0; i < 5; ++i)
        sizes << wxString::Format(wxS("dock_size(4,0,%d)=200|"), i + 1);
    const Case cases[] = {
        {"the tree twice", current + tree + wxS("|")},
        {"the tree 2,000 times", many},
        {"a dock's size twice", current + size + wxS("|")},
        {"more dock sizes than panes", sizes},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(CTamMainFrame::ValidateBarState(dock, c.layout)) << c.what;
}

TEST_F(FrameTest, ClosingStoresPlacementByTheSwitches)
{
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    auto reset = [] {
        for (const wxChar* key : {wxS("PosX"), wxS("PosY"), wxS("Width"), wxS("Height"), wxS("Maximized")})
            WriteSettingInt(wxS("Settings"), key, -1);
    };
    const wxRect rect(10, 20, 700, 600);

    reset();
    CTamMainFrame::WritePlacement(rect, true, false);
    EXPECT_EQ(Setting(wxS("Maximized")), 1);
    EXPECT_EQ(Setting(wxS("PosX")), -1);
    EXPECT_EQ(Setting(wxS("Width")), -1);

    reset();
    CTamMainFrame::WritePlacement(rect, false, true);
    EXPECT_EQ(Setting(wxS("Maximized")), -1);
    EXPECT_EQ(Setting(wxS("PosX")), -1);

    reset();
    WriteSettingBool(wxS("Settings"), wxS("SavePos"), false);
    CTamMainFrame::WritePlacement(rect, false, false);
    EXPECT_EQ(Setting(wxS("Maximized")), 0);
    EXPECT_EQ(Setting(wxS("PosX")), -1);
    EXPECT_EQ(Setting(wxS("PosY")), -1);
    EXPECT_EQ(Setting(wxS("Width")), 700);
    EXPECT_EQ(Setting(wxS("Height")), 600);

    reset();
    WriteSettingBool(wxS("Settings"), wxS("SaveSize"), false);
    CTamMainFrame::WritePlacement(rect, false, false);
    EXPECT_EQ(Setting(wxS("Maximized")), -1);
    EXPECT_EQ(Setting(wxS("Width")), -1);
}

TEST_F(FrameTest, ToolbarKeepsTheReferenceGroupOfTheNode)
{
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    const std::vector<int> head = {cmd::kNew, cmd::kOpen, cmd::kSave, 0, cmd::kPrint, cmd::kSaveView,
                                   cmd::kFind, cmd::kCollectionStatistics, 0, cmd::kAddCollectible, 0};
    const std::vector<int> tail = {0, cmd::kExport, cmd::kImport, 0, cmd::kSettings, cmd::kHelp};
    const std::pair<int, int> cases[] = {
        {1, cmd::kNewCurrency}, {9, cmd::kNewCurrency}, {14, cmd::kNewContact}, {28, cmd::kNewContact},
        {2, cmd::kNewCountry},  {5, cmd::kNewCountry},  {33, cmd::kNewCountry}, {3, cmd::kNewQuality},
        {7, cmd::kNewQuality},
    };
    for (const auto& [node, addCommand] : cases) {
        frame->UpdateToolbarLayout(node, false);
        std::vector<int> expected = head;
        for (int c : {addCommand, cmd::kEdit, cmd::kComments, cmd::kDelete})
            expected.push_back(c);
        expected.insert(expected.end(), tail.begin(), tail.end());
        EXPECT_EQ(ToolIds(frame->GetMainToolBar()), expected) << "node kind " << node;
    }
    frame->UpdateToolbarLayout(0, false);
    EXPECT_EQ(frame->GetMainToolBar()->GetToolsCount(), 19u);
}

TEST_F(FrameTest, ADocumentThatCannotBeOpenedLeavesANewCollection)
{
    // A bare word is a document name: it cannot be opened, and the program goes on.
    CTamMainFrame* frame = Start({wxS("nosplash")});
    ASSERT_TRUE(frame);
    ASSERT_EQ(RecordingHost::Messages().size(), 1u);
    EXPECT_TRUE(RecordingHost::Messages()[0].StartsWith(dir.File(wxS("nosplash"))));
    ASSERT_TRUE(App().GetDocument());
    EXPECT_EQ(frame->GetTitle(), wxS("Untitled - Vandrel"));
    EXPECT_FALSE(App().GetDocument()->IsModified());
    EXPECT_FALSE(App().IsSplashAllowed());
    Close();

    RecordingHost::Messages().clear();
    ASSERT_TRUE(WriteFile(dir.File(wxS("coins.tam")), std::string("\x0d", 1)));
    frame = Start({wxS("coins.tam")});
    ASSERT_TRUE(frame);
    ASSERT_EQ(RecordingHost::Messages().size(), 1u);
    EXPECT_TRUE(RecordingHost::Messages()[0].StartsWith(wxS("Unable to open specified file.\n\n")));
    EXPECT_TRUE(RecordingHost::Messages()[0].Contains(wxS("coins.tam\n\n")));
    EXPECT_TRUE(RecordingHost::Messages()[0].EndsWith(wxS("The file ends inside its header: it is cut short or damaged.")));
    EXPECT_EQ(frame->GetTitle(), wxS("Untitled - Vandrel"));
    EXPECT_EQ(App().GetFirstRecentFile(), wxString());
}

TEST_F(FrameTest, ImageListsOfTheApplication)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(App().GetCurrencyImageList()->GetImageCount(), 22);
    EXPECT_EQ(App().GetTreeImageList()->GetImageCount(), 12);
    EXPECT_EQ(App().GetQualityImageList()->GetImageCount(), 8);
    EXPECT_EQ(App().GetCurrencyImageList()->GetSize(), wxSize(17, 17));
    // No flag pictures in this program folder: the flag list stays empty.
    EXPECT_EQ(App().GetFlagImageList()->GetImageCount(), 0);
    Close();

    // With one picture every flag index still has its place.
    wxFileName::Mkdir(dir.Path() + wxS("Flags/Icons"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxImage flag(16, 11);
    flag.SetRGB(wxRect(0, 0, 16, 11), 200, 0, 0);
    ASSERT_TRUE(flag.SaveFile(dir.File(wxS("Flags/Icons/001.png")), wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(Start());
    wxImageList* flags = App().GetFlagImageList();
    ASSERT_EQ(flags->GetImageCount(), 273);
    const wxImage second = flags->GetBitmap(1).ConvertToImage();
    EXPECT_EQ(second.GetRed(8, 8), 200);
}

TEST(ProgramPictures, SheetToLookAt)
{
    // The drawn pictures side by side: every emblem with every badge, then the three strips.
    const Emblem emblems[] = {Emblem::Coin,     Emblem::Banknote, Emblem::Disc,       Emblem::Movie,
                              Emblem::General,  Emblem::Currency, Emblem::Contact,    Emblem::Country,
                              Emblem::Quality,  Emblem::Statistics, Emblem::Export,   Emblem::Import,
                              Emblem::Document};
    const Badge badges[] = {Badge::None, Badge::Add, Badge::Edit, Badge::Comments, Badge::Delete};
    const int cell = 36;
    const wxBitmap strips[] = {DrawCurrencyStrip(), DrawTreeStrip(), DrawQualityStrip()};
    EXPECT_EQ(strips[0].GetWidth(), 17 * 22);
    EXPECT_EQ(strips[1].GetWidth(), 17 * 12);
    EXPECT_EQ(strips[2].GetWidth(), 17 * 8);
    wxBitmap sheet(cell * 13, cell * 5 + 3 * 21);
    {
        wxMemoryDC dc(sheet);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        for (int e = 0; e < 13; ++e)
            for (int b = 0; b < 5; ++b)
                dc.DrawBitmap(DrawToolPicture(emblems[e], badges[b], 32), e * cell + 2, b * cell + 2, true);
        for (int i = 0; i < 3; ++i)
            dc.DrawBitmap(strips[i], 2, cell * 5 + i * 21, true);
    }
    EXPECT_TRUE(SaveScreenshot(sheet.ConvertToImage(), wxS("pictures.png")));
}

TEST_F(FrameTest, RecentFilesComeFromTheSettingsStore)
{
    ASSERT_TRUE(WriteFile(dir.File(wxS("settings.ini")),
                          "[Recent File List]\nFile1=/c/a.tam\nFile2=/c/b.tam\nFile3=\n"));
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    EXPECT_EQ(App().GetFirstRecentFile(), wxS("/c/a.tam"));
    wxFileHistory* history = App().GetDocManager()->GetFileHistory();
    ASSERT_EQ(history->GetCount(), 2u);
    EXPECT_EQ(history->GetMaxFiles(), 8u);
    EXPECT_TRUE(frame->GetMenuBar()->FindItem(wxID_FILE1));
    EXPECT_TRUE(frame->GetMenuBar()->FindItem(wxID_FILE2));

    App().GetDocManager()->RemoveFileFromHistory(0);
    EXPECT_EQ(GetSettingString(wxS("Recent File List"), wxS("File1"), wxString()), wxS("/c/b.tam"));
    EXPECT_EQ(GetSettingString(wxS("Recent File List"), wxS("File2"), wxS("?")), wxString());
}

TEST_F(FrameTest, PrinterDefaults)
{
    ASSERT_TRUE(Start());
    const int* margins = App().GetPrintMargins();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(margins[i], 150);
    // The tests run in the C locale, whose paper is A4.
    EXPECT_EQ(App().GetPaperSize(), wxSize(2100, 2970));
    EXPECT_EQ(App().GetPrintData().GetPaperId(), wxPAPER_A4);
}

TEST_F(FrameTest, NewAndOpenRefillTheOneDocument)
{
    ASSERT_TRUE(Start());
    CTamDocManager* manager = App().GetDocManager();
    CTamDoc* doc = App().GetDocument();
    ASSERT_TRUE(doc);
    wxDocument* renewed = nullptr;
    wxTEST_DIALOG(renewed = manager->CreateDocument(wxString(), wxDOC_NEW),
                  wxExpectDismissableModal<CNewCollectionDlg>(wxID_OK));
    EXPECT_EQ(renewed, doc);
    EXPECT_EQ(App().GetDocument(), doc);
    EXPECT_EQ(manager->GetDocuments().size(), 1u);

    // A file that cannot be opened leaves the open collection as it was.
    EXPECT_EQ(manager->CreateDocument(dir.File(wxS("missing.tam")), wxDOC_SILENT), nullptr);
    EXPECT_EQ(App().GetDocument(), doc);
    EXPECT_FALSE(doc->IsModified());
    ASSERT_EQ(RecordingHost::Messages().size(), 1u);
    EXPECT_TRUE(RecordingHost::Messages()[0].StartsWith(dir.File(wxS("missing.tam"))));
    EXPECT_EQ(App().GetMainFrame()->GetTitle(), wxS("Untitled - Vandrel"));
}

TEST_F(FrameTest, PageSetupOpensGtksDialogAndKeepsTheChoices)
{
    ASSERT_TRUE(Start());
    struct Case
    {
        bool ok;
        wxPrintOrientation orientation;
        wxPaperSize paper;
        wxSize size;
    };
    // Cancel first: the defaults stay; then OK with A5 landscape.
    const Case cases[] = {
        {false, wxPORTRAIT, wxPAPER_A4, wxSize(2100, 2970)},
        {true, wxLANDSCAPE, wxPAPER_A5, wxSize(1480, 2100)},
    };
    for (const Case& c : cases) {
        GtkDialogAnswer answer(wxS("GtkPageSetupUnixDialog"), c.ok, "iso_a5", true);
        App().GetMainFrame()->ProcessCommand(cmd::kPageSetup);
        EXPECT_TRUE(answer.Answered()) << c.ok;
        EXPECT_EQ(App().GetPrintData().GetOrientation(), c.orientation) << c.ok;
        EXPECT_EQ(App().GetPrintData().GetPaperId(), c.paper) << c.ok;
        EXPECT_EQ(App().GetPaperSize(), c.size) << c.ok;
        // GTK's dialog has no margins: the program's stay
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(App().GetPrintMargins()[i], 150);
    }
    ASSERT_TRUE(App().GetMainFrame());
}

TEST_F(FrameTest, PrintSetupOpensGtksPrintDialogAndSharesThePrintDataWithPageSetup)
{
    ASSERT_TRUE(Start());
    struct Case
    {
        wxString dialog;
        int command;
        bool ok;
        const char* paper;
        bool landscape;
        wxPaperSize expectedPaper;
        wxPrintOrientation expectedOrientation;
    };
    // Each step starts from what the one before kept.
    const Case cases[] = {
        {wxS("GtkPrintUnixDialog"), wxID_PRINT_SETUP, true, "iso_a4", false, wxPAPER_A4, wxPORTRAIT},
        {wxS("GtkPrintUnixDialog"), wxID_PRINT_SETUP, false, "iso_a5", true, wxPAPER_A4, wxPORTRAIT},
        {wxS("GtkPrintUnixDialog"), wxID_PRINT_SETUP, true, "iso_a5", true, wxPAPER_A5, wxLANDSCAPE},
        {wxS("GtkPageSetupUnixDialog"), cmd::kPageSetup, false, nullptr, false, wxPAPER_A5, wxLANDSCAPE},
        {wxS("GtkPageSetupUnixDialog"), cmd::kPageSetup, true, "na_letter", false, wxPAPER_LETTER, wxPORTRAIT},
        {wxS("GtkPrintUnixDialog"), wxID_PRINT_SETUP, false, nullptr, false, wxPAPER_LETTER, wxPORTRAIT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog + (c.ok ? wxS(" OK") : wxS(" Cancel")));
        GtkDialogAnswer answer(c.dialog, c.ok, c.paper, c.landscape);
        App().GetMainFrame()->ProcessCommand(c.command);
        EXPECT_TRUE(answer.Answered());
        EXPECT_EQ(App().GetPrintData().GetPaperId(), c.expectedPaper);
        EXPECT_EQ(App().GetPrintData().GetOrientation(), c.expectedOrientation);
        if (const wxPrintPaperType* paper = wxThePrintPaperDatabase->FindPaperType(c.expectedPaper))
            EXPECT_EQ(App().GetPaperSize(), paper->GetSize());
    }
    ASSERT_TRUE(App().GetMainFrame());
}

TEST_F(FrameTest, ButtonsOfCommandsWithoutAHandlerAreDisabledAndLookIt)
{
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    // what opening a file does to the toolbar
    App().GetDocument()->UpdateViews(UpdateHint::NewOrOpened);
    PumpUntilSettled();
    CImageToolBar* bar = frame->GetMainToolBar();
    const std::vector<int> ids = ToolIds(bar);
    // (adding a collectible, Find, the statistics, Print, Import and Settings are enabled in an
    // empty collection; Save waits for a change, Save View and Export for a collectible, Edit,
    // Comments and Delete for a selection)
    const std::set<int> disabled = {cmd::kSave,     cmd::kSaveView, cmd::kEdit,   cmd::kComments,
                                    cmd::kDelete, cmd::kExport};
    for (int id : ids)
        if (id)
            EXPECT_EQ(bar->GetToolEnabled(id), !disabled.count(id)) << cmd::ProgramIdOf(id);

    // On the screen a disabled button is much paler than the same button enabled.
    const wxImage shot = CaptureWindow(bar);
    // (the idle updates would disable them again at once)
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_SPECIFIED);
    for (int id : disabled)
        bar->EnableTool(id, true);
    const wxImage enabled = CaptureWindow(bar);
    wxUpdateUIEvent::SetMode(wxUPDATE_UI_PROCESS_ALL);
    for (int id : disabled)
        bar->EnableTool(id, false);
    ASSERT_TRUE(shot.IsOk() && enabled.IsOk());
    const std::vector<int> shown = DarkestOfEachPicture(shot);
    const std::vector<int> live = DarkestOfEachPicture(enabled);
    std::vector<int> buttons;
    std::copy_if(ids.begin(), ids.end(), std::back_inserter(buttons), [](int id) { return id != 0; });
    ASSERT_EQ(shown.size(), buttons.size());
    ASSERT_EQ(live.size(), buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (disabled.count(buttons[i]))
            EXPECT_GE(shown[i] - live[i], 70) << cmd::ProgramIdOf(buttons[i]) << ": " << shown[i] << " against " << live[i];
        else
            EXPECT_EQ(shown[i], live[i]) << cmd::ProgramIdOf(buttons[i]);
    }
    EXPECT_TRUE(SaveScreenshot(shot, wxS("toolbar.png")));
}
