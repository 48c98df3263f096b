// The Settings dialog's pages for list colours, status colours, the histogram, the database files
// and the file association, each shown on a frame of its own with a settings file of the test's.
#include "app/SettingsPageAssoc.h"
#include "base/AppContext.h"
#include "base/SettingsStore.h"
#include "controls/ImageButton.h"
#include "doc/FileAssociation.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/utils.h>

#include <memory>

using namespace vr;
using namespace vrtest;

namespace {

// A settings file of the test's own; the page goes on a frame that is shown.
class SettingsPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CSettingsStore::Get().Configure(true, m_dir.File(wxS("settings.ini")));
        RecordingHost::Messages().clear();
        m_hostBefore = &AppHost();
        SetAppHost(&m_host);
        m_frame = new wxFrame(nullptr, wxID_ANY, wxS("Page"), wxDefaultPosition, wxSize(560, 460));
    }
    void TearDown() override
    {
        m_frame->Destroy();
        Pump(50);
        SetAppHost(m_hostBefore);
        CSettingsStore::Get().ConfigureFromContext();
    }
    void Show()
    {
        m_frame->Show();
        ASSERT_TRUE(PumpUntilShown(m_frame));
    }
    // The settings file as it stands: what the page wrote.
    std::string Written() const { return ReadFile(m_dir.File(wxS("settings.ini"))); }

    TempDir m_dir;
    wxFrame* m_frame = nullptr;
    RecordingHost m_host;
    IAppHost* m_hostBefore = nullptr;
};

// HOME and the XDG folders point into a temporary folder while it lives.
class UserFoldersInTemp
{
public:
    UserFoldersInTemp()
    {
        for (Saved& s : m_saved)
            s.was = wxGetEnv(s.name, &s.value);
        wxSetEnv(wxS("HOME"), m_dir.Path() + wxS("home"));
        wxSetEnv(wxS("XDG_DATA_HOME"), m_dir.Path() + wxS("data"));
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

} // namespace

TEST_F(SettingsPagesTest, AssociationButtonsRegisterAndRemoveAndSayWhatBecameOfIt)
{
    UserFoldersInTemp folders;
    auto* page = new CSettingsPageAssoc(m_frame);
    Show();
    EXPECT_EQ(page->GetCreateButton()->GetLabel(), wxS("Create &Association"));
    EXPECT_EQ(page->GetRemoveButton()->GetLabel(), wxS("&Remove Association"));
    const wxString created = wxS("Successfully associated Vandrel with .tam files!\n\nA double-click on a .tam file "
                                 "will now start Vandrel automatically!");
    const wxString removed = wxS("Successfully removed association!\n\nVandrel won't be started any more when "
                                 "double-clicking on a .tam file!");
    const wxString notRemoved = wxS("Failed to remove the .tam file association.\n\nMake sure you have the rights "
                                    "to delete the files of the association.");

    page->GetCreateButton()->Click();
    page->GetCreateButton()->Click();
    const AssociationFiles files = GetAssociationFiles();
    EXPECT_TRUE(wxFileName::FileExists(files.desktopEntry));
    // the running program, with the file as its argument
    EXPECT_NE(ReadFile(files.desktopEntry).find(" %f\n"), std::string::npos);
    page->GetRemoveButton()->Click();
    EXPECT_FALSE(wxFileName::Exists(files.desktopEntry));
    page->GetRemoveButton()->Click();
    // a file that stays: a non-empty folder in its place
    ASSERT_TRUE(wxFileName::Mkdir(files.icon, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(WriteFile(files.icon + wxS("/keep"), "x"));
    page->GetRemoveButton()->Click();
    EXPECT_EQ(RecordingHost::Messages(), (std::vector<wxString>{created, created, removed, removed, notRemoved}));

    // OK and Cancel leave the association alone
    bool colours = false, menu = false;
    page->Apply(colours, menu);
    EXPECT_FALSE(colours || menu);
    EXPECT_EQ(Written(), std::string());
}
