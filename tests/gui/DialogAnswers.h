#pragma once
// Answers the window tests give modal dialogs without showing them.
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/testing.h>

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

} // namespace vrtest
