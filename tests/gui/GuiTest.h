#pragma once
// What the window tests share: the application object they run under, a message host that
// records instead of showing, and a pump for the event loop.
#include "app/AppHost.h"
#include "app/TamApp.h"
#include "base/AppContext.h"

#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/mousestate.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vr {
class CCollectionList;
class CTamMainFrame;
}

class wxMenu;
class wxRadioButton;

namespace vrtest {

// Records the messages headless code and documents would show and answers like the silent host;
// progress goes to the main frame as in the program.
class RecordingHost : public vr::CAppHost
{
public:
    int ShowMessage(const wxString& text, long style) override;
    static std::vector<wxString>& Messages();
};

// The program's application object, except that it does not start by itself.
class TestApp : public vr::CTamApp
{
public:
    bool OnInit() override { return true; }
    // The host of the next start-ups when set (a RecordingHost otherwise).
    std::function<std::unique_ptr<vr::IAppHost>()> makeHost;
    // When set, answers View > Settings instead of the dialog: true for OK, with the flags set.
    std::function<bool(bool& listColors, bool& menu)> answerSettings;
    bool RunSettingsDialog(wxWindow* parent, bool& listColors, bool& menu) override
    {
        return answerSettings ? answerSettings(listColors, menu) : CTamApp::RunSettingsDialog(parent, listColors, menu);
    }

    // When set, answers Collection > Options instead of the sheet, given its start page.
    std::function<vr::OptionsOutcome(int startPage)> answerOptions;
    vr::OptionsOutcome RunOptionsSheet(wxWindow* parent, int startPage) override
    {
        return answerOptions ? answerOptions(startPage) : CTamApp::RunOptionsSheet(parent, startPage);
    }

protected:
    std::unique_ptr<vr::IAppHost> MakeAppHost() override;
};

TestApp& App();

// The text of a cell of a collection list as it paints it.
wxString ListCellText(const vr::CCollectionList& list, long row, int column);

// Runs pending events, idle processing (which deletes closed windows) and paints until the
// condition holds or the time is up; returns the condition.
bool PumpUntil(const std::function<bool()>& condition, int timeoutMs = 5000);
// At least one pass of the loop, then PumpUntil the condition (none: true) holds and nothing is
// ready to run in the loop any more: what the last change posted or queued has run too.
bool PumpUntilSettled(const std::function<bool()>& condition = nullptr, int timeoutMs = 5000);
// Until the window given to Destroy is deleted (a top-level window goes at idle time).
bool PumpUntilGone(const wxWindow* window);
// Until the pointer is at the point of the screen and the loop has settled.
bool PumpUntilPointerAt(const wxPoint& screen);
// Turns the mouse wheel at the pointer as the user does: towards the user (scrolling down) for
// positive notches; false when the X server could not be asked.
bool TurnWheel(int notches);
// A fixed time; only where no condition tells that the wait is over (the time is what is
// tested, or the test shows that something does not happen).
void Pump(int ms = 100);

// Notes the keys and clicks the program receives while it lives, so a test waits until what it
// typed or clicked has arrived instead of for a fixed time.
class InputWatch : public wxEventFilter
{
public:
    InputWatch() { wxEvtHandler::AddFilter(this); }
    ~InputWatch() override { wxEvtHandler::RemoveFilter(this); }
    InputWatch(const InputWatch&) = delete;
    InputWatch& operator=(const InputWatch&) = delete;
    int FilterEvent(wxEvent& event) override;
    // Until the key's press has reached a window (in either letter case) and what it started
    // has run; false when it did not come in time.
    bool WaitForKey(int key, int timeoutMs = 2000);
    // Until a mouse button has been released over a window and what that started has run.
    bool WaitForButtonUp(int timeoutMs = 2000);
    // Until the keys have reached a window in this order (each in either letter case) and what
    // they started has run: for text typed at once.
    bool WaitForKeys(const wxString& keys, int timeoutMs = 2000);

private:
    std::vector<int> m_keys;
    std::vector<int> m_presses;
    int m_lastStage = -1;
    int m_buttonUps = 0;
};
// How many critical messages GTK and GLib have logged in this process so far (each one a
// layout or a call GTK refused).
int GtkCriticalCount();
// Until the window is on the screen; false when it is not in time.
bool PumpUntilShown(const wxWindow* window);
// Selects the radio button as a click does: checked, and its event sent.
void SelectRadio(wxRadioButton* button);
// Moves the pointer onto the screen point and, once it is there, clicks with the button as the
// user does; until the click has come in and what it started has run. False when either did
// not come.
bool ClickAt(const wxPoint& screen, wxMouseButton button = wxMOUSE_BTN_LEFT);
// GTK takes a press within its double-click time of the one before for a double click, as it
// would from a person: a helper that clicks notes its click, and waits out the rest of that time
// since the last one before it clicks again.
void NoteClick();
void WaitOutDoubleClick();
// Until the screen shows something in the rectangle (see BlankPictureReason), and what it shows
// then.
wxImage PumpUntilPainted(const wxRect& screen, int timeoutMs = 5000);
// Whether the menu is on the screen with its items painted and the click that opened it handled
// (a menu runs a loop of its own: a timer asks this while it is open).
bool MenuPainted(const wxMenu& menu);
// Until the main window is on the screen at its size: its toolbar shows only once GTK has
// sized the window, which moves everything below it.
bool PumpUntilLaidOut(wxFrame* frame);

// Starts the program as the command line would, portable and without the splash screen, from
// `folder` (relative file names start there); `more` go after the switches.
bool StartPortable(const wxString& folder, const std::vector<wxString>& more = {});
// The main window once it is on the screen at its size (set first when `rect` is not empty);
// nullptr when there is none.
vr::CTamMainFrame* ShownMainFrame(const wxRect& rect = wxRect());
// Closes the main window, if there is one, and waits until it has gone; false when it stays.
bool CloseMainFrame(bool force = true);
// Copies every file below `from` to the same place below `to`, making the folders (a data
// folder of the build tree into a program folder of the test's own).
void CopyFolder(const wxString& from, const wxString& to);
// Puts back what a portable start in a folder of the test's own changed: the program folder,
// the settings file, the context and the working folder, so the next test starts as from scratch.
void EndPortable();
// The working folder every case starts in: the one the test program was started in.
const std::string& CaseFolder();

// What the screen shows of the window (the whole window, or its client area), read from the X
// server each time (a screen DC keeps showing what it read first) after the window has been
// repainted and the paint flushed by a pass of the event loop; an invalid image when it cannot
// be read. `settled`: the window has been on screen a while and the event loop must not be
// pumped here (inside a modal loop).
wxImage CaptureWindow(wxWindow* window, bool clientArea = false, bool settled = false);
// What the screen shows in the rectangle (screen coordinates), as it is now.
wxImage CaptureScreen(const wxRect& rect);
// Why the picture shows nothing (invalid, one colour, or no pixels that stand out from the
// background as text and lines do); empty when it shows something.
wxString BlankPictureReason(const wxImage& image);
// Saves the picture as <build>/screenshots/<name> (PNG). A blank picture fails the test
// and is not saved; false then and when it cannot be written.
bool SaveScreenshot(const wxImage& image, const wxString& name);
// CaptureWindow (the whole window) saved with SaveScreenshot.
bool SaveWindowScreenshot(wxWindow* window, const wxString& name);

} // namespace vrtest
