#pragma once
// A program folder of the test's own with a settings file and an empty language folder ("Lng"),
// for tests that give the program language files; the built-in texts before and after.
#include "base/LangString.h"
#include "base/ProgramDir.h"
#include "base/SettingsStore.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <string>

namespace vrtest {

class LanguageFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        vr::SetProgramDirOverride(dir.Path());
        wxFileName::Mkdir(dir.Path() + wxS("Lng"), 0700);
        vr::CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini")));
        vr::SetInterfaceLanguage(wxString());
    }
    void TearDown() override
    {
        vr::SetInterfaceLanguage(wxString());
        vr::SetProgramDirOverride(wxString());
        vr::CSettingsStore::Get().Configure(false, wxString());
    }
    // Writes the language file Lng/<name>.lng.
    void Language(const wxString& name, const std::string& content)
    {
        ASSERT_TRUE(WriteFile(dir.Path() + wxS("Lng/") + name + wxS(".lng"), content));
    }

    TempDir dir;
};

} // namespace vrtest
