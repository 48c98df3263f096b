// The Help menu: the help file and the program's web pages.
#include "mainwnd/TamMainFrame.h"

#include "app/TamApp.h"
#include "app/doc/CommandPrompt.h"
#include "base/AppContext.h"
#include "base/LangString.h"
#include "base/ProgramDir.h"
#include "base/UrlLauncher.h"
#include "base/VersionInfo.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/CommandRouting.h"

#include <wx/filename.h>
#include <wx/utils.h>

namespace vr {

namespace {

const wxChar* const kWebSite = wxS("https://www.vandrel.org/");
const wxChar* const kForumPage = wxS("https://www.vandrel.org/forum/");
const wxChar* const kWebServer = wxS("https://www.vandrel.org");
const wxChar* const kHelpFile = wxS("Vandrel.chm");
constexpr unsigned kNoHelpText = 64101;

} // namespace

void ShowHelpTopic(const wxString& topic)
{
    wxBusyCursor wait;
    // The desktop opens the help file with its help viewer, which starts at the file's first
    // page: a topic cannot be given to it.
    (void)topic;
    const wxString file = GetProgramDir() + kHelpFile;
    if (!wxFileName::FileExists(file) || !UrlLauncher().OpenDocument(file))
        AppHost().ShowMessage(FormatOneString(CLangString(kNoHelpText).GetText(), file), wxOK | wxICON_INFORMATION);
}

void CTamMainFrame::BindHelpCommands()
{
    auto bind = [this](int id, auto command) { BindCommand(*this, id, command); };
    bind(cmd::kHelp, [](wxCommandEvent&) { ShowHelpTopic(wxS("Vandrel.htm")); });
    bind(cmd::kHotKeys, [](wxCommandEvent&) { ShowHelpTopic(wxS("hot_keys.htm")); });
    bind(cmd::kWebSite, [](wxCommandEvent&) { UrlLauncher().OpenInBrowser(kWebSite); });
    bind(cmd::kForum, [](wxCommandEvent&) { UrlLauncher().OpenInBrowser(kForumPage); });
    bind(cmd::kCheckNewVersion, [](wxCommandEvent&) {
        CTamApp* app = CTamApp::Get();
        const int kind = app ? app->GetCollectionKind() : 0;
        UrlLauncher().OpenInBrowser(wxString(kWebServer) + wxS("/newversion/") +
                                    CVersionInfo::Program().GetProductVersion() + wxS("/") +
                                    wxString::Format(wxS("%d"), kind) + wxS("/"));
    });
}

} // namespace vr
