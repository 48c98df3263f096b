// Help > About: the banner, the three tabs switched by Alt and their letter, the credits of the
// libraries and the language files of the program folder; Enter and Escape close it.
#include "app/AboutCredits.h"
#include "app/AboutDlg.h"
#include "base/ProductContact.h"
#include "base/VersionInfo.h"
#include "controls/ImageButton.h"
#include "controls/MenuHyperlink.h"
#include "controls/SideBanner.h"
#include "controls/SmallStatics.h"
#include "mainwnd/ColorListCtrl.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/TamMainFrame.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/gui/ProgramTest.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/notebook.h>
#include <wx/utils.h>

#include <expat.h>
#include <png.h>
#include <tiffio.h>
#include <zlib.h>

using namespace vr;
using namespace vrtest;

namespace {

using Rows = std::vector<std::vector<wxString>>;

// Gives each test a program folder whose Lng subfolder is filled before the program starts, so the
// translators tab has known files to list. The tests open the box themselves, over `frame`.
class AboutTest : public ProgramTest
{
protected:
    // 42 language files are written: German, brazilian_portuguese and x01 to x40. With the list
    // cut at 39 rows, the two named ones and x01 to x37 remain, which is why the last row expected
    // below is X37.
    void SetUp() override
    {
        ASSERT_TRUE(wxFileName::Mkdir(dir.File(wxS("Lng"))));
        // Capitals sort first; the extension counts in any case; the first 39 are listed.
        Language(wxS("German.LNG"), "[Description]\nversion=1.0\nauthor=Hans\n[Menu]\n1=*Open\n");
        Language(wxS("brazilian_portuguese.lng"), "");
        // Written from 40 down to 1, so a list in order of creation would not pass for a sorted
        // one.
        for (int i = 40; i >= 1; --i)
            Language(wxString::Format(wxS("x%02d.Lng"), i), "[Menu]\n1=Abrir\n");
        // Not a language file. By name it would sort between brazilian_portuguese and x01, so
        // listing it would shift the X rows by one.
        Language(wxS("readme.txt"), "");
        StartProgram();
    }
    void Language(const wxString& name, const std::string& content)
    {
        ASSERT_TRUE(WriteFile(dir.File(wxS("Lng/") + name), content));
    }
    // Whether the tab's page is what the screen shows, the list of a list tab with it.
    static bool Shows(CAboutDlg& about, int tab)
    {
        if (about.GetTab() != tab)
            return false;
        if (tab == CAboutDlg::kGeneralTab)
            return about.GetCopyright()->IsShownOnScreen() && about.GetWebLink()->IsShownOnScreen() &&
                   !about.GetList(CAboutDlg::kCreditsTab)->IsShownOnScreen() &&
                   !about.GetList(CAboutDlg::kLanguagesTab)->IsShownOnScreen();
        return about.GetList(tab)->IsShownOnScreen() && !about.GetCopyright()->IsShownOnScreen();
    }
};

// The box answered with OK; `parent` gets the window it was opened over.
class ExpectAboutBox : public wxExpectModalBase<CAboutDlg>
{
public:
    explicit ExpectAboutBox(wxWindow** parent) : m_parent(parent) {}

protected:
    // The return value stands in for the user's answer, so the box is never put on the screen. The
    // method is const, hence the result goes out through the pointer the test passed in, which
    // must stay valid until the dialog has been answered.
    int OnInvoked(CAboutDlg* dialog) const override
    {
        *m_parent = dialog->GetParent();
        return wxID_OK;
    }

private:
    wxWindow** m_parent;
};

} // namespace

TEST_F(AboutTest, HelpAboutRunsTheBoxOverTheMainWindow)
{
    EXPECT_TRUE(frame->IsCommandEnabled(cmd::kAbout));
    wxWindow* parent = nullptr;
    // The macro itself reports a failure when the command opens no dialog; `parent` then stays
    // null and the comparison below fails as well.
    wxTEST_DIALOG(frame->ProcessCommand(cmd::kAbout), ExpectAboutBox(&parent));
    EXPECT_EQ(parent, frame);
}

TEST_F(AboutTest, BannerAndGeneralInformation)
{
    CAboutDlg about(frame);
    // The lambda runs while the box is open. A failed ASSERT inside leaves only the lambda, not
    // the test, whose body goes on after it.
    const int answer = RunModal(about, [&] {
        EXPECT_EQ(about.GetTitle(), wxS("About Vandrel"));
        CSideBanner* banner = about.GetBanner();
        ASSERT_TRUE(banner);
        EXPECT_EQ(banner->GetTitle(), wxS("Vandrel"));
        EXPECT_EQ(banner->GetCaption(), wxS("Version ") + CVersionInfo::Program().GetProductVersion());
        EXPECT_FALSE(CVersionInfo::Program().GetProductVersion().empty());
        EXPECT_EQ(banner->GetNote(), wxS("Database format: v.3.62"));
        EXPECT_TRUE(banner->IsShownOnScreen());

        EXPECT_TRUE(Shows(about, CAboutDlg::kGeneralTab));
        EXPECT_EQ(about.GetCopyright()->GetLabel(), CVersionInfo::Program().GetString(wxS("LegalCopyright")));
        EXPECT_EQ(about.GetWebLink()->GetURL(), kProductWebSite);
        EXPECT_EQ(about.GetWebLink()->GetLabel(), kProductWebSite);
        EXPECT_EQ(about.GetMailLink()->GetURL(), wxString(wxS("mailto:")) + kProductSupportMail);
        EXPECT_EQ(about.GetMailLink()->GetLabel(), kProductSupportMail);
        // the tabs show their texts without the "&"
        wxNotebook* tabs = about.GetTabs();
        ASSERT_EQ(tabs->GetPageCount(), 3u);
        EXPECT_EQ(wxStripMenuCodes(tabs->GetPageText(2)).Trim(), wxS("Translators"));

        // the whole box within the screen, banner and all
        EXPECT_TRUE(wxRect(wxGetDisplaySize()).Contains(about.GetScreenRect()));
        PumpUntilSettled();
        EXPECT_TRUE(SaveScreenshot(CaptureWindow(&about, false, true), wxS("about.png")));
        ASSERT_TRUE(FocusOn(about.GetOkButton()));
        Press(WXK_RETURN);
    });
    EXPECT_EQ(answer, wxID_OK);
}

TEST_F(AboutTest, AltAndTheTabLetterSwitchTabsAndEscapeCloses)
{
    CAboutDlg about(frame);
    // Filled while the box is open and compared after it has closed, so a mismatch in the rows
    // cannot cut short the key presses.
    Rows credits;
    Rows languages;
    wxString listPicture;
    const int answer = RunModal(about, [&] {
        ASSERT_TRUE(FocusOn(about.GetOkButton()));
        Press('E', wxMOD_ALT);
        EXPECT_TRUE(Shows(about, CAboutDlg::kCreditsTab));
        credits = about.GetRows(CAboutDlg::kCreditsTab);
        EXPECT_TRUE(SaveScreenshot(CaptureWindow(&about, false, true), wxS("about-credits.png")));
        Press('T', wxMOD_ALT);
        EXPECT_TRUE(Shows(about, CAboutDlg::kLanguagesTab));
        languages = about.GetRows(CAboutDlg::kLanguagesTab);
        CColorListCtrl* list = about.GetList(CAboutDlg::kLanguagesTab);
        EXPECT_EQ(list->GetVirtualCount(), static_cast<long>(languages.size()));
        EXPECT_EQ(list->GetFirstSelected(), 0);
        // the rows are painted
        listPicture = BlankPictureReason(CaptureWindow(list->GetBodyWindow(), true, true));
        EXPECT_TRUE(SaveScreenshot(CaptureWindow(&about, false, true), wxS("about-translators.png")));
        // a letter no tab has leaves the tab
        Press('X', wxMOD_ALT);
        EXPECT_EQ(about.GetTab(), CAboutDlg::kLanguagesTab);
        Press('G', wxMOD_ALT);
        EXPECT_TRUE(Shows(about, CAboutDlg::kGeneralTab));
        // back on the credits: the list is filled again
        Press('e', wxMOD_ALT);
        EXPECT_TRUE(Shows(about, CAboutDlg::kCreditsTab));
        EXPECT_EQ(about.GetRows(CAboutDlg::kCreditsTab).size(), 8u);
        Press(WXK_ESCAPE);
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(listPicture, wxString());

    ASSERT_EQ(credits.size(), 8u);
    const wxString names[] = {wxS("wxWidgets"), wxS("zlib"),  wxS("libpng"),          wxS("libjpeg"),
                              wxS("LibTIFF"),   wxS("Expat"), wxS("Anti-Grain Geometry"), wxS("libcanberra")};
    for (size_t i = 0; i < credits.size(); ++i) {
        ASSERT_EQ(credits[i].size(), 1u);
        EXPECT_TRUE(credits[i][0].StartsWith(names[i])) << credits[i][0];
        EXPECT_TRUE(credits[i][0].Contains(wxS("\u00A9 "))) << credits[i][0];
    }

    ASSERT_EQ(languages.size(), 39u);
    // A row holds the name, version, percentage and author. The name is the file name without its
    // extension, underscores turned to spaces and the first letter capital: x01.Lng gives X01.
    // German comes before Brazilian portuguese because the file names are sorted, not the names
    // shown. Its entry marked with * gives 80% where the plain entry of the x files gives 100%,
    // and an empty file 0%. A missing version reads n/a and a missing author Vandrel Team.
    EXPECT_EQ(languages[0], (std::vector<wxString>{wxS("German"), wxS("1.0"), wxS("80%"), wxS("Hans")}));
    EXPECT_EQ(languages[1],
              (std::vector<wxString>{wxS("Brazilian portuguese"), wxS("n/a"), wxS("0%"), wxS("Vandrel Team")}));
    EXPECT_EQ(languages[2], (std::vector<wxString>{wxS("X01"), wxS("n/a"), wxS("100%"), wxS("Vandrel Team")}));
    EXPECT_EQ(languages[38][0], wxS("X37"));
}

TEST(AboutTabs, TheLetterAfterTheAmpersandOfEachTabText)
{
    // Either case of a letter finds its tab. A key that is no tab's letter gives -1, and so does a
    // space or a function key, whose code is no letter at all.
    const std::pair<int, int> cases[] = {{'G', CAboutDlg::kGeneralTab}, {'g', CAboutDlg::kGeneralTab},
                                         {'E', CAboutDlg::kCreditsTab}, {'T', CAboutDlg::kLanguagesTab},
                                         {'N', -1},                     {' ', -1},
                                         {WXK_F1, -1}};
    for (const auto& [key, tab] : cases)
        EXPECT_EQ(CAboutDlg::TabOfMnemonic(key), tab) << key;
}

TEST(AboutCredits, VersionsAreTheLibrariesOwn)
{
    // The credits are taken by position, in the order wxWidgets, zlib, libpng, libjpeg, LibTIFF,
    // Expat, so reordering the list breaks these checks. The expected values come from the
    // libraries at run time, so an upgrade needs no new numbers here.
    const std::vector<LibraryCredit> credits = GetLibraryCredits();
    ASSERT_EQ(credits.size(), 8u);
    const wxVersionInfo wx = wxGetLibraryVersionInfo();
    EXPECT_EQ(credits[0].version, wxString::Format(wxS("%d.%d.%d"), wx.GetMajor(), wx.GetMinor(), wx.GetMicro()));
    EXPECT_EQ(credits[1].version, wxString::FromAscii(zlibVersion()));
    EXPECT_EQ(credits[2].version, wxString::FromAscii(png_get_libpng_ver(nullptr)));
    // the JPEG library's version begins with its own number
    EXPECT_TRUE(wxIsdigit(credits[3].version[0])) << credits[3].version;
    // TIFFGetVersion returns a longer text with the number inside it, so it is searched rather
    // than compared.
    EXPECT_TRUE(wxString::FromAscii(TIFFGetVersion()).Contains(wxS("Version ") + credits[4].version));
    // Expat reports its version with the prefix expat_, which the credit leaves out.
    EXPECT_EQ(wxS("expat_") + credits[5].version, wxString::FromAscii(XML_ExpatVersion()));
    // The last two credits, Anti-Grain Geometry and libcanberra, get no check here but this one.
    for (const LibraryCredit& credit : credits)
        EXPECT_FALSE(credit.version.empty()) << credit.name;
}
