#pragma once
// The ownership and loan statuses offered for collectibles, in the interface language: the
// titles in list order, the default status of new items, and the titles of the English status
// names that older documents stored. Read from "Statuses/<Language>.dat":
//   [Statuses] Default=<key in Titles>, Count=<n>, <English name>=<key in Titles> ...
//   [Titles]   Status1 ... Status<n>=<title>, and the keys named above.
#include "base/LangListFile.h"

#include <wx/string.h>

#include <vector>

namespace vr {

class CStatusList : public CLangListFile
{
public:
    // Reads the list for the active interface language (English when it has none). A missing
    // file leaves the list and the default title empty.
    void Load() override;

    int GetCount() const { return static_cast<int>(m_titles.size()); }
    // The title at 0 ... count - 1; empty outside.
    wxString GetTitle(int index) const;
    const wxString& GetDefaultTitle() const { return m_defaultTitle; }
    // The title of an English status name; the name itself when the file does not list it.
    wxString GetTitleByName(const wxString& name);

protected:
    wxString BuildPath(const wxString& language) const override;

private:
    std::vector<wxString> m_titles;
    wxString m_defaultTitle;
};

// The program's status list (loaded at start-up and after every language switch).
CStatusList& GetStatusList();

} // namespace vr
