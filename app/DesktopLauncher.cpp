#include "app/DesktopLauncher.h"

#include "base/UrlLauncher.h"
#include "controls/ControlTexts.h"
#include "controls/UserMessages.h"

#include <wx/app.h>
#include <wx/log.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

namespace vr {

namespace {

constexpr unsigned kIdsNoBrowser = 64182;

} // namespace

bool CDesktopLauncher::OpenInBrowser(const wxString& url)
{
    wxBusyCursor wait;
    // a failure is told once, in words of our own (ShowUnopenedAddress), not in the toolkit's
    wxLogNull quiet;
    return wxLaunchDefaultBrowser(url, wxBROWSER_NEW_WINDOW);
}

bool CDesktopLauncher::OpenDocument(const wxString& target)
{
    wxBusyCursor wait;
    wxLogNull quiet;
    return wxLaunchDefaultApplication(target);
}

bool CDesktopLauncher::Execute(const std::vector<wxString>& argv)
{
    wxBusyCursor wait;
    return IUrlLauncher::Execute(argv);
}

void CDesktopLauncher::ShowUnopenedAddress(const wxString& address)
{
    // a message box's text cannot be selected here: the address stands in a field to copy from
    wxTextEntryDialog dialog(wxTheApp ? wxTheApp->GetTopWindow() : nullptr,
                             WholeLangText(kIdsNoBrowser),
                             wxS("Vandrel"), address, wxOK | wxCENTRE);
    // the dialog's style cannot ask for a read-only field (its bit is Cancel's): the field is told
    for (wxWindow* child : dialog.GetChildren())
        if (auto* field = dynamic_cast<wxTextCtrl*>(child))
            field->SetEditable(false);
    dialog.ShowModal();
}

bool CDesktopLauncher::Confirm(const CUserMessage& question) { return AskUserQuestion(question); }

} // namespace vr
