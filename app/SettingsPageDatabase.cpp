/*
 * Two file choices are filled from their folders when the page is built, and Apply compares what
 * they show with the stored names. A changed name is stored first and the data cached from the old
 * file is dropped after it. There is no TakeData, so Apply reads the controls themselves.
 */
#include "app/SettingsPageDatabase.h"

#include "app/TamApp.h"
#include "app/TamDoc.h"
#include "base/CountryData.h"
#include "base/LangString.h"
#include "base/Settings.h"
#include "document/TamDocCore.h"
#include "model/ReferenceEntries.h"

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace vr {

namespace {

// The list and the entry to show come from one call, so the selection index fits the entries as
// appended, in the same order.
wxChoice* NewFileChoice(wxWindow* parent, const wxString& folder, const wxString& extension, const wxString& stored)
{
    const DataFileChoice files = ListDataFileChoice(folder, extension, stored);
    auto* choice = new wxChoice(parent, wxID_ANY);
    for (const wxString& name : files.entries)
        choice->Append(name);
    choice->SetSelection(files.selection);
    return choice;
}

// Without a selection this gives an empty string, which Apply compares and writes like a file
// name.
wxString Selected(const wxChoice* choice)
{
    const int selection = choice->GetSelection();
    return selection == wxNOT_FOUND ? wxString() : choice->GetString(selection);
}

} // namespace

CSettingsPageDatabase::CSettingsPageDatabase(wxWindow* parent) : CSettingsPage(parent)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* group = new wxStaticBoxSizer(wxVERTICAL, this, CLangString(12938).GetText());
    wxWindow* box = group->GetStaticBox();
    m_flags = NewFileChoice(box, wxS("Flags"), wxS("ini"), CountryFlagFileName());
    m_continents = NewFileChoice(box, wxS("Continents"), wxS("dat"), ContinentFileName());
    group->Add(new wxStaticText(box, wxID_ANY, CLangString(12939).GetText()), 0, wxLEFT | wxRIGHT | wxTOP, 6);
    group->Add(m_flags, 0, wxEXPAND | wxALL, 6);
    group->Add(new wxStaticText(box, wxID_ANY, CLangString(12940).GetText()), 0, wxLEFT | wxRIGHT, 6);
    group->Add(m_continents, 0, wxEXPAND | wxALL, 6);
    top->Add(group, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
}

void CSettingsPageDatabase::Apply(bool& listColors, bool& menu)
{
    const wxString continents = Selected(m_continents);
    // When the stored file is gone the control shows another one, so this can differ although
    // nobody touched the choice.
    if (continents != ContinentFileName()) {
        SetContinentFileName(continents);
        ClearContinentMaps();
    }
    const wxString flags = Selected(m_flags);
    if (flags != CountryFlagFileName()) {
        SetCountryFlagFileName(flags);
        ResetCountryFlagMap();
        auto* app = dynamic_cast<CTamApp*>(wxTheApp);
        // Without the application object or an open document just the name and the cache change.
        if (CTamDoc* doc = app ? app->GetDocument() : nullptr)
            doc->GetCore().ResolveCountryFlags();
    }
}

} // namespace vr
