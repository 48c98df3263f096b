#pragma once
// Answers the window tests give modal dialogs without showing them.
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/testing.h>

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

} // namespace vrtest
