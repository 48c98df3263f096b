#pragma once
// A settings file of the test's own, empty at first, so that what a dialog stores and reads back
// is the test's alone; the program's store is put back afterwards.
#include "base/SettingsStore.h"
#include "tests/common/TestUtil.h"

#include <wx/string.h>

namespace vrtest {

class FreshSettings
{
public:
    FreshSettings() { Renew(); }
    ~FreshSettings() { vr::CSettingsStore::Get().Configure(false, wxString()); }
    FreshSettings(const FreshSettings&) = delete;
    FreshSettings& operator=(const FreshSettings&) = delete;

    // Another empty file: nothing stored from here on.
    void Renew()
    {
        vr::CSettingsStore::Get().Configure(true, m_dir.File(wxString::Format(wxS("settings%d.ini"), ++m_files)));
    }

private:
    TempDir m_dir;
    int m_files = 0;
};

} // namespace vrtest
