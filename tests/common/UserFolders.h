#pragma once
// HOME, XDG_DATA_HOME and XDG_CONFIG_HOME in a temporary folder for the life of the object, for
// what the program writes into the user's own folders; the variables as they were come back.
#include "tests/common/TestUtil.h"

#include <wx/filefn.h>
#include <wx/utils.h>

namespace vrtest {

class UserFoldersInTemp
{
public:
    UserFoldersInTemp()
    {
        for (Saved& s : m_saved)
            s.was = wxGetEnv(s.name, &s.value);
        wxSetEnv(wxS("HOME"), m_dir.Path() + wxS("home"));
        wxSetEnv(wxS("XDG_DATA_HOME"), Data());
        wxSetEnv(wxS("XDG_CONFIG_HOME"), m_dir.Path() + wxS("config"));
        wxMkdir(m_dir.Path() + wxS("config"));
    }
    ~UserFoldersInTemp()
    {
        for (const Saved& s : m_saved) {
            if (s.was)
                wxSetEnv(s.name, s.value);
            else
                wxUnsetEnv(s.name);
        }
    }
    UserFoldersInTemp(const UserFoldersInTemp&) = delete;
    UserFoldersInTemp& operator=(const UserFoldersInTemp&) = delete;

    // XDG_DATA_HOME, with a trailing separator.
    wxString Data() const { return m_dir.Path() + wxS("data/"); }

private:
    struct Saved
    {
        wxString name;
        bool was = false;
        wxString value;
    };
    TempDir m_dir;
    Saved m_saved[3] = {{wxS("HOME"), false, {}}, {wxS("XDG_DATA_HOME"), false, {}}, {wxS("XDG_CONFIG_HOME"), false, {}}};
};

} // namespace vrtest
