#pragma once
// HOME, XDG_DATA_HOME and XDG_CONFIG_HOME in a temporary folder for the life of the object, for
// what the program writes into the user's own folders; the variables as they were come back.
// A fresh account has a home folder with nothing in it and no XDG_DATA_HOME, as most desktops
// start: the data folder is then ~/.local/share, which does not exist yet.
#include "tests/common/TestUtil.h"

#include <wx/filefn.h>
#include <wx/utils.h>

namespace vrtest {

class UserFoldersInTemp
{
public:
    enum class Account { Prepared, Fresh };
    explicit UserFoldersInTemp(Account account = Account::Prepared) : m_fresh(account == Account::Fresh)
    {
        for (Saved& s : m_saved)
            s.was = wxGetEnv(s.name, &s.value);
        wxSetEnv(wxS("HOME"), Home());
        if (m_fresh) {
            wxMkdir(Home());
            wxUnsetEnv(wxS("XDG_DATA_HOME"));
        } else {
            wxSetEnv(wxS("XDG_DATA_HOME"), Data());
        }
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

    // XDG_DATA_HOME (a fresh account: ~/.local/share), with a trailing separator.
    wxString Data() const { return m_fresh ? Home() + wxS("/.local/share/") : m_dir.Path() + wxS("data/"); }
    wxString Home() const { return m_dir.Path() + wxS("home"); }

private:
    struct Saved
    {
        wxString name;
        bool was = false;
        wxString value;
    };
    TempDir m_dir;
    bool m_fresh = false;
    Saved m_saved[3] = {{wxS("HOME"), false, {}}, {wxS("XDG_DATA_HOME"), false, {}}, {wxS("XDG_CONFIG_HOME"), false, {}}};
};

} // namespace vrtest
