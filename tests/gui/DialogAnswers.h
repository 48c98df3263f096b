#pragma once
// Answers the window tests give modal dialogs without showing them.
#include "document/ContainerCommands.h"
#include "editors/MoveToContainerDlg.h"
#include "mainwnd/FrameHost.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/WindowManager.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/colordlg.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/testing.h>
#include <wx/time.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <functional>
#include <vector>

// GTK's colour chooser is what wx reads the chosen colour from after its modal run; wx links
// GTK, its headers are not needed for the call.
extern "C" {
struct VrGdkRgba
{
    double red, green, blue, alpha;
};
void gtk_color_chooser_set_rgba(void* chooser, const VrGdkRgba* colour);
unsigned long gtk_color_chooser_get_type();
int g_type_check_instance_is_a(void* instance, unsigned long type);
void* gtk_color_selection_dialog_get_color_selection(void* dialog);
void gtk_color_selection_set_current_rgba(void* selection, const VrGdkRgba* colour);
}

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

// The colour dialog answered with a colour; `preset` gets the colour it opened with and `full`
// whether it opened in full.
class ExpectColourChoice : public wxExpectModalBase<wxColourDialog>
{
public:
    explicit ExpectColourChoice(const wxColour& colour, int id = wxID_OK, wxColour* preset = nullptr,
                                bool* full = nullptr)
        : m_colour(colour), m_id(id), m_preset(preset), m_full(full)
    {
    }

protected:
    int OnInvoked(wxColourDialog* dialog) const override
    {
        if (m_preset)
            *m_preset = dialog->GetColourData().GetColour();
        if (m_full)
            *m_full = dialog->GetColourData().GetChooseFull();
        if (m_id == wxID_OK) {
            dialog->GetColourData().SetColour(m_colour);
            const VrGdkRgba rgba{m_colour.Red() / 255.0, m_colour.Green() / 255.0, m_colour.Blue() / 255.0, 1.0};
            // wx makes a colour selection dialog, or a chooser where GTK has no other
            void* widget = dialog->GetHandle();
            if (g_type_check_instance_is_a(widget, gtk_color_chooser_get_type()))
                gtk_color_chooser_set_rgba(widget, &rgba);
            else
                gtk_color_selection_set_current_rgba(gtk_color_selection_dialog_get_color_selection(widget), &rgba);
        }
        return m_id;
    }

private:
    wxColour m_colour;
    int m_id;
    wxColour* m_preset;
    bool* m_full;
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

// Answers the modal dialogs in turn before they show: answer i gets dialog i and gives the id it
// ends with; a dialog past the script is cancelled. Register it once the dialogs that are not
// scripted (the window that asks) are up.
class ScriptedDialogs : public wxModalDialogHook
{
public:
    using Answer = std::function<int(wxDialog*)>;
    explicit ScriptedDialogs(std::vector<Answer> answers) : m_answers(std::move(answers)) { Register(); }
    ~ScriptedDialogs() override { Unregister(); }
    int count = 0;
    // The titles of the dialogs answered, in order.
    std::vector<wxString> titles;

protected:
    int Enter(wxDialog* dialog) override
    {
        const auto index = static_cast<size_t>(count++);
        titles.push_back(dialog->GetTitle());
        return index < m_answers.size() ? m_answers[index](dialog) : wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}

private:
    std::vector<Answer> m_answers;
};

// Gives the window the keyboard focus and waits until the keys reach it; false when they do
// not. The pointer goes onto it first: without a window manager the keys go to the window under
// the pointer.
inline bool FocusOn(wxWindow* window)
{
    wxUIActionSimulator().MouseMove(window->GetScreenRect().GetPosition() + wxPoint(5, 5));
    window->SetFocus();
    return PumpUntilKeysReach(window);
}

// Types the key as the user does, and waits until the windows have had it; false when it did
// not reach them.
inline bool Press(int key, int modifiers = wxMOD_NONE)
{
    InputWatch watch;
    wxUIActionSimulator().Char(key, modifiers);
    return watch.WaitForKey(key, 2000);
}

// Runs `act` on the modal dialog of type D once it shows (from the loop the dialog runs); a
// dialog that does not come within ten seconds is a failure.
template <class D>
void WhenShown(std::function<void(D&)> act, bool* ran, wxLongLong deadline = 0)
{
    if (deadline == 0)
        deadline = wxGetLocalTimeMillis() + 10000;
    wxTheApp->CallAfter([act, ran, deadline] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* dialog = dynamic_cast<D*>(window); dialog && dialog->IsModal() && dialog->IsShownOnScreen()) {
                *ran = true;
                act(*dialog);
                return;
            }
        if (wxGetLocalTimeMillis() > deadline)
            return;
        WhenShown<D>(act, ran, deadline);
    });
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

// "Move into..." answered with the container at `index` of the chooser's list while it lives;
// the program's own chooser comes back after it.
class ChooseContainer : public vr::IMoveToContainerDialog
{
public:
    explicit ChooseContainer(int index) : m_index(index) { vr::SetMoveToContainerDialog(this); }
    ~ChooseContainer() override { vr::InstallMoveToContainerDialog(&vr::GetMainWindow); }
    bool Choose(const vr::ICollectionTreeSource&, int, const wxString&, int& chosen) override
    {
        chosen = m_index;
        return true;
    }

private:
    int m_index;
};

} // namespace vrtest
