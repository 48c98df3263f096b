/*
 * Each button click runs one call and reports on it: the handler hands the runner from Tools() to
 * a document function, and the bool that comes back picks one of two messages. Nothing is gathered
 * for OK, so a click has already acted when the dialog is cancelled.
 */
#include "app/SettingsPageAssoc.h"

#include "base/AppContext.h"
#include "base/LangString.h"
#include "controls/ImageButton.h"
#include "document/FileAssociation.h"

#include <wx/artprov.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>

namespace vr {

CSettingsPageAssoc::CSettingsPageAssoc(wxWindow* parent) : CSettingsPage(parent)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    auto* text = new wxStaticText(this, wxID_ANY, CLangString(12952).GetText());
    text->Wrap(360);
    top->Add(text, 0, wxALL, 8);
    m_create = new CImageButton(this, wxID_ANY, CLangString(12953).GetText());
    m_remove = new CImageButton(this, wxID_ANY, CLangString(12954).GetText());
    m_remove->SetIcon(wxArtProvider::GetBitmap(wxART_CROSS_MARK, wxART_BUTTON, wxSize(16, 16)), wxNullBitmap, false);
    const wxSize buttonSize(200, 28);
    m_create->SetMinSize(buttonSize);
    m_remove->SetMinSize(buttonSize);
    top->Add(m_create, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    top->Add(m_remove, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);
    m_create->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnCreate(); });
    m_remove->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OnRemove(); });
}

// A runner that was set wins over the static one, which is built at the first call and then shared
// by all instances of the page. The page keeps just a pointer to the set runner, so that object
// must outlive the clicks that use it.
IDesktopToolRunner& CSettingsPageAssoc::Tools()
{
    static IDesktopToolRunner real;
    return m_tools ? *m_tools : real;
}

void CSettingsPageAssoc::OnCreate()
{
    // The path comes from the running executable and is asked for at the click.
    if (CreateFileAssociation(wxStandardPaths::Get().GetExecutablePath(), Tools()))
        AppHost().ShowMessage(CLangString(12955).GetText(), wxOK | wxICON_INFORMATION);
    else
        AppHost().ShowMessage(CLangString(12956).GetText(), wxOK | wxICON_WARNING);
}

void CSettingsPageAssoc::OnRemove()
{
    if (RemoveFileAssociation(Tools()))
        AppHost().ShowMessage(CLangString(12957).GetText(), wxOK | wxICON_INFORMATION);
    else
        AppHost().ShowMessage(CLangString(13627).GetText(), wxOK | wxICON_WARNING);
}

} // namespace vr
