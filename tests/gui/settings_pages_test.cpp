// The Settings dialog's pages for list colours, status colours, the histogram, the database files
// and the file association, each shown on a frame of its own with a settings file of the test's.
#include "app/SettingsPageAssoc.h"
#include "app/SettingsPageDatabase.h"
#include "app/TamDoc.h"
#include "base/CountryData.h"
#include "base/ProgramDir.h"
#include "base/Settings.h"
#include "doc/TamDocCore.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/TamView.h"
#include "mainwnd/TamMainFrame.h"
#include "model/CatalogItem.h"
#include "model/CollectionData.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"
#include "tests/gui/ProgramTest.h"
#include "base/AppContext.h"
#include "base/SettingsStore.h"
#include "controls/ImageButton.h"
#include "doc/FileAssociation.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/choice.h>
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

namespace {

// The program runs in a folder of its own holding the shipped flag and continent files.
class DatabasePageTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        SetProgramDirOverride(dir.Path());
        CopyFolder(BinDir() + wxS("Flags"), dir.Path() + wxS("Flags"));
        CopyFolder(BinDir() + wxS("Continents"), dir.Path() + wxS("Continents"));
        ASSERT_TRUE(WriteFile(dir.File(wxS("Flags/Test.ini")), "[Description]\nCount=10\n[Icon5]\nCount=1\n"
                                                               "1=Austria\n[Icon9]\nCount=1\n1=Czech Republic\n"));
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        CCollectionData& collection = doc->GetCollection();
        for (const char* name : kCountries) {
            auto* country = new CCountryEntry;
            country->SetTitleText(wxString::FromUTF8(name));
            collection.GetCountryList()->Add(country);
        }
        doc->GetCore().ResolveCountryFlags();
        doc->ChangeView(kNodeCountries);
        Pump(100);
        m_page = new CSettingsPageDatabase(frame);
        m_page->Hide();
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        // the caches hold the files of this folder
        ResetCountryFlagMap();
        ClearContinentMaps();
    }
    std::string Settings() const { return ReadFile(dir.File(wxS("settings.ini"))); }
    // The flag the country list shows in the rows of the three countries of the test.
    std::vector<int> ShownFlags() const
    {
        std::vector<int> flags(3, -2);
        CFilteredCollectionList* list = frame->GetMainView()->GetList();
        for (long row = 0; row < list->GetVirtualCount(); ++row) {
            const CCatalogItem* item = list->GetItemAt(row);
            for (size_t i = 0; i < 3; ++i)
                if (item->GetTitle() == wxString::FromUTF8(kCountries[i]))
                    flags[i] = item->GetImageIndex();
        }
        return flags;
    }
    // Letter case counting, as wxChoice::SetStringSelection does not.
    static bool Choose(wxChoice* choice, const wxString& name)
    {
        const int index = choice->FindString(name, true);
        choice->SetSelection(index);
        return index != wxNOT_FOUND;
    }
    static constexpr const char* kCountries[3] = {"Austria", "Czech Republic", "Atlantis"};
    void Apply()
    {
        bool colours = false, menu = false;
        m_page->Apply(colours, menu);
        EXPECT_FALSE(colours || menu);
    }

    CSettingsPageDatabase* m_page = nullptr;
};

} // namespace

TEST_F(DatabasePageTest, TheShippedFilesShowAndOkWithoutAChoiceWritesNothing)
{
    EXPECT_EQ(m_page->GetFlagChoice()->GetStringSelection(), wxS("EnglishCountryFlags.ini"));
    EXPECT_EQ(m_page->GetContinentChoice()->GetStringSelection(), wxS("Continents.dat"));
    EXPECT_EQ(m_page->GetFlagChoice()->GetCount(), 2u); // no empty entry: the stored file is there
    const std::string before = Settings();
    Apply();
    EXPECT_EQ(Settings().find("Country2"), std::string::npos);
    EXPECT_EQ(Settings(), before);
}

TEST_F(DatabasePageTest, AnotherFlagFileIsStoredAndTheCountriesShowItsFlags)
{
    const int none = static_cast<int16_t>(kNoFlag);
    const std::vector<int> shipped = ShownFlags();
    EXPECT_GE(shipped[0], 0); // the shipped file knows Austria
    EXPECT_EQ(shipped[2], none);
    ASSERT_TRUE(Choose(m_page->GetFlagChoice(), wxS("Test.ini")));
    Apply();
    EXPECT_EQ(CountryFlagFileName(), wxS("Test.ini"));
    EXPECT_EQ(ContinentFileName(), wxS("Continents.dat"));
    EXPECT_EQ(Settings().find("Country2Continent"), std::string::npos);
    Pump(100);
    EXPECT_EQ(ShownFlags(), (std::vector<int>{5, 9, none}));
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DatabasePageTest, ANameDifferingOnlyInLetterCaseIsWritten)
{
    ASSERT_TRUE(wxCopyFile(dir.File(wxS("Flags/Test.ini")), dir.File(wxS("Flags/englishcountryflags.ini"))));
    m_page->Destroy();
    m_page = new CSettingsPageDatabase(frame);
    m_page->Hide();
    EXPECT_EQ(m_page->GetFlagChoice()->GetStringSelection(), wxS("EnglishCountryFlags.ini"));
    ASSERT_TRUE(Choose(m_page->GetFlagChoice(), wxS("englishcountryflags.ini")));
    Apply();
    EXPECT_EQ(CountryFlagFileName(), wxS("englishcountryflags.ini"));
    Pump(100);
    EXPECT_EQ(ShownFlags()[0], 5);
}

TEST_F(DatabasePageTest, AStoredFileThatIsGoneShowsTheFirstFileWhichOkStores)
{
    SetContinentFileName(wxS("Gone.dat"));
    m_page->Destroy();
    m_page = new CSettingsPageDatabase(frame);
    m_page->Hide();
    wxChoice* continents = m_page->GetContinentChoice();
    ASSERT_EQ(continents->GetCount(), 2u);
    EXPECT_EQ(continents->GetString(0), wxString());
    EXPECT_EQ(continents->GetStringSelection(), wxS("Continents.dat"));
    Apply();
    EXPECT_EQ(ContinentFileName(), wxS("Continents.dat"));
    EXPECT_EQ(CountryFlagFileName(), wxS("EnglishCountryFlags.ini"));
}
