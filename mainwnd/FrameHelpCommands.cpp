// The Help menu: the help book and the program's web pages.
#include "mainwnd/TamMainFrame.h"

#include "document/HelpTopics.h"
#include "document/TamDocCore.h"
#include "base/AppContext.h"
#include "base/ExportedUtil.h"
#include "base/LangString.h"
#include "base/ProductContact.h"
#include "base/ProgramDir.h"
#include "base/VersionInfo.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/CommandRouting.h"
#include "mainwnd/FrameHost.h"
#include "controls/HelpBook.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <map>

namespace vr {

void CTamMainFrame::BindHelpCommands()
{
    std::map<int, CommandBinding> commands;
    commands[command::kHelp] = {[](wxCommandEvent&) { ShowHelpTopic(kHelpTopicMain); }, {}};
    commands[command::kHotKeys] = {[](wxCommandEvent&) { ShowHelpTopic(kHelpTopicHotKeys); }, {}};
    // The help window is the main window's child: its controller goes with the window.
    Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
        // Destroy events travel up from child windows too, so without this test the closing of any
        // child that lets its event pass would close the help book.
        if (event.GetEventObject() == this)
            CloseHelpBook();
        // Skipping lets the other handlers of the destruction, the framework's included, still see
        // the event.
        event.Skip();
    });
    commands[command::kWebSite] = {[](wxCommandEvent&) { OpenUrlEx(kProductWebSite); }, {}};
    commands[command::kForum] = {[](wxCommandEvent&) { OpenUrlEx(kProductForumPage); }, {}};
    commands[command::kCheckNewVersion] = {[this](wxCommandEvent&) {
        // The kind is read when the command runs, so it follows the collection open then; 0 stands
        // for no document.
        const ICollectionDocument* doc = GetCollectionDocument();
        const int kind = doc ? doc->GetCore().GetCollection().GetCollectionKind() : 0;
        // Version 1.2 with kind 3 gives the site's address followed by newversion/1.2/3/. No slash
        // is put before newversion, so the site constant has to end in one.
        OpenUrlEx(wxString(kProductWebSite) + wxS("newversion/") + CVersionInfo::Program().GetProductVersion() +
                  wxS("/") + wxString::Format(wxS("%d"), kind) + wxS("/"));
    }, {}};
    BindTableCommands(*this, commands);
}

} // namespace vr
