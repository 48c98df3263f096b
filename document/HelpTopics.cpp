/*
 * Lists the help topics, builds the paths of the help book and checks a requested topic against a
 * folder on disk. The paths are joined as plain text, so the order of the parts and their trailing
 * separators matter.
 */
#include "document/HelpTopics.h"

#include "base/ProgramDir.h"

#include <wx/filename.h>

namespace vr {

std::vector<wxString> GetHelpTopics()
{
    return {kHelpTopicMain, kHelpTopicHotKeys, kHelpTopicPassword, kHelpTopicNewCollection, kHelpTopicItemEditor,
            kHelpTopicFilterStrip, kHelpTopicBrowserBar, kHelpTopicBarcode, kHelpTopicComments,
            kHelpTopicLinks,
            kHelpTopicAttachments,
            kHelpTopicRecordBrowser,
            kHelpTopicEntries, kHelpTopicCollectibles,
            kHelpTopicLoanStatus, kHelpTopicNewStatus,
            kHelpTopicImages,
            kHelpTopicContainer, kHelpTopicMoveCollectible, kHelpTopicFind,
            kHelpTopicImport,
            kHelpTopicLowerPane,
            kHelpTopicLanguages,
            kHelpTopicXmlExportOptions,
            kHelpTopicSynchronize,
            kHelpTopicSettings, kHelpTopicSettingsMisc, kHelpTopicSettingsDocument, kHelpTopicSettingsCollectible,
            kHelpTopicSettingsList, kHelpTopicSettingsListStatus, kHelpTopicSettingsFilename,
            kHelpTopicSettingsHistogram, kHelpTopicSettingsDatabase, kHelpTopicSettingsSounds,
            kHelpTopicSettingsAssoc,
            kHelpTopicOptionsSummary, kHelpTopicOptionsGeneral, kHelpTopicOptionsFields,
            kHelpTopicOptionsCustomFields, kHelpTopicOptionsRemote};
}

// No separator is added before "Help/", so this relies on GetProgramDir() ending in one.
wxString GetHelpBookFolder() { return GetProgramDir() + wxS("Help/"); }

wxString GetHelpBookProject() { return GetHelpBookFolder() + wxS("Vandrel.hhp"); }

wxString FindHelpPage(const wxString& topic, const wxString& folder)
{
    // a name, never a path out of the book
    if (topic.empty() || topic.StartsWith(wxS(".")) || topic.find_first_of(wxS("/\\")) != wxString::npos)
        return wxString();
    // Lower() lets "Page.HTM" pass as well; "notes.txt" and a name without an extension give the
    // empty result.
    const wxString ext = wxFileName(topic).GetExt().Lower();
    if (ext != wxS("htm") && ext != wxS("html"))
        return wxString();
    // The folder is put in front as it stands and must end with a separator. The topic comes back
    // without the folder, in the caller's spelling.
    return wxFileName::FileExists(folder + topic) ? topic : wxString();
}

} // namespace vr
