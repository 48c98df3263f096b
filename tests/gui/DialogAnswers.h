#pragma once
// Answers the window tests give modal dialogs without showing them.
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>

namespace vrtest {

// The file chooser answered with a path. GTK's chooser takes a path set in code only once its
// events have run, so they run before the answer. `proposed` gets the name the chooser offered,
// `folder` the folder it opened in.
class ExpectFileChoice : public wxExpectModalBase<wxFileDialog>
{
public:
    explicit ExpectFileChoice(const wxString& path, int id = wxID_OK, wxString* proposed = nullptr,
                              wxString* folder = nullptr)
        : m_path(path), m_id(id), m_proposed(proposed), m_folder(folder)
    {
    }

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        if (m_proposed)
            *m_proposed = dialog->GetFilename();
        if (m_folder) {
            PumpUntil([dialog] { return !dialog->GetDirectory().empty(); }, 3000);
            *m_folder = dialog->GetDirectory();
        }
        dialog->SetPath(m_path);
        EXPECT_TRUE(PumpUntil([dialog] { return !dialog->GetPath().empty(); }, 3000));
        return m_id;
    }

private:
    wxString m_path;
    int m_id;
    wxString* m_proposed;
    wxString* m_folder;
};

// Answers every modal dialog with Cancel before it shows, and counts them: for calls that must
// ask nothing, or whose dialogs a test does not look at.
class CancelDialogs : public wxModalDialogHook
{
public:
    CancelDialogs() { Register(); }
    ~CancelDialogs() override { Unregister(); }
    int count = 0;

protected:
    int Enter(wxDialog*) override
    {
        ++count;
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

// Gives the window the keyboard focus and waits until it has it (a combo box passes it to its
// entry); false when it does not come. The pointer goes onto it first: without a window manager
// the keys go to the window under the pointer.
inline bool FocusOn(wxWindow* window)
{
    wxUIActionSimulator().MouseMove(window->GetScreenRect().GetPosition() + wxPoint(5, 5));
    window->SetFocus();
    return PumpUntil([window] {
        wxWindow* focus = wxWindow::FindFocus();
        return focus && (focus == window || focus->GetParent() == window);
    });
}

// Types the key as the user does, and lets the windows answer.
inline void Press(int key, int modifiers = wxMOD_NONE)
{
    wxUIActionSimulator sim;
    sim.Char(key, modifiers);
    Pump(100);
}

// Runs the dialog modally (through `run` when given); `drive` runs once it is on the screen. A
// dialog still open 15 seconds after it showed ends with wxID_ABORT, so a key that did nothing
// fails instead of hanging.
inline int RunModal(wxDialog& dialog, std::function<void()> drive, const std::function<int()>& run = nullptr)
{
    wxTimer guard;
    guard.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) {
        if (dialog.IsModal())
            dialog.EndModal(wxID_ABORT);
    });
    dialog.CallAfter([&dialog, &guard, drive] {
        guard.StartOnce(15000);
        EXPECT_TRUE(PumpUntilShown(&dialog));
        drive();
    });
    return run ? run() : dialog.ShowModal();
}

} // namespace vrtest
