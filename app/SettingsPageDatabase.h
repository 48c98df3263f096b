#pragma once
// The Database page of the Settings dialog: which file of "Flags" gives the countries their flags
// and which file of "Continents" their continents.
#include "app/SettingsPage.h"

class wxChoice;

namespace vr {

class CSettingsPageDatabase : public CSettingsPage
{
public:
    // Lists the two folders, showing the stored files (or the first file when one is gone).
    explicit CSettingsPageDatabase(wxWindow* parent);

    // A name that differs from the stored one (letter case counting) is written and its cache
    // emptied; a new flag file also gives the open collection's countries their flags again.
    // Sets neither flag of the dialog.
    void Apply(bool& listColors, bool& menu) override;

    wxChoice* GetFlagChoice() const { return m_flags; }
    wxChoice* GetContinentChoice() const { return m_continents; }

private:
    wxChoice* m_flags = nullptr;
    wxChoice* m_continents = nullptr;
};

} // namespace vr
