// The record browser over the program's list: the page of the collectible through the last view
// template by name, the first, previous, next and last buttons with the caption and the list's
// row following, the pictures and page written for each page and deleted after it and on
// close, the messages for templates that cannot be used, and where the window opens.
#include "app/TamDoc.h"
#include "base/FileUtil.h"
#include "base/ProgramDir.h"
#include "base/UrlLauncher.h"
#include "controls/ImageButton.h"
#include "controls/WebBrowser2.h"
#include "editors/EditorSettings.h"
#include "editors/RecordBrowserDlg.h"
#include "kinds/Coin.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "model/CollectionData.h"
#include "model/Container.h"
#include "model/ItemImage.h"
#include "tests/common/DesktopFakes.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/ProgramTest.h"
#include "tests/gui/Pixels.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <functional>
#include <unistd.h>
#include <set>

using namespace vr;
using namespace vrtest;

namespace {

const char* const kFirstTemplate = "<html><body><h1>FIRST [title]</h1></body></html>";
const char* const kLastTemplate =
    "<html><body bgcolor=\"#f4f1ea\"><h1>LAST [title]</h1><p>Year [year], [country]</p>"
    "<!--<vr_images>--><!--<vr_image>--><img src=\"[pathfilename.src]\"><!--</vr_image>--><!--</vr_images>-->"
    "<p><a href=\"https://www.example.org/coins\">More coins</a></p></body></html>";

void WriteText(const wxString& path, const std::string& text)
{
    ASSERT_TRUE(WriteFileCreatingFolders(path, text.data(), text.size()));
}

wxString CollectibleTemplates(const TempDir& dir) { return dir.Path() + wxS("viewtemplates/collectible/"); }

// The program folder of a test with collectible templates of its own and nothing else.
class TemplateFolder : public ::testing::Test
{
protected:
    void SetUp() override { SetProgramDirOverride(dir.Path()); }
    void TearDown() override { SetProgramDirOverride(wxString()); }
    TempDir dir;
};

class RecordBrowserTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        SetProgramDirOverride(dir.Path());
        CopyFolder(BinDir() + wxS("viewtemplates"), dir.Path() + wxS("viewtemplates"));
        // two templates of the test's own, the later name written first
        wxArrayString shipped;
        wxDir::GetAllFiles(CollectibleTemplates(dir), &shipped, wxS("*.html"));
        for (const wxString& file : shipped)
            wxRemoveFile(file);
        WriteText(CollectibleTemplates(dir) + wxS("b_last.html"), kLastTemplate);
        WriteText(CollectibleTemplates(dir) + wxS("a_first.html"), kFirstTemplate);

        ASSERT_NO_FATAL_FAILURE(StartProgram({}, wxRect(0, 0, 1000, 700)));
        SetUrlLauncher(&launcher);
        CCollectionData& collection = doc->GetCollection();
        coins = AddNumberedCoins(*collection.GetRootContainer(), 3);
        CItemImage picture;
        ASSERT_TRUE(picture.LoadFromFile(WriteCoinPicture(dir.File(wxS("Obverse.png")))));
        coins[1]->GetImages().Add(picture);
        collection.RebuildAllItems();
        doc->UpdateViews(UpdateHint::NewOrOpened);
        PumpUntilSettled();
        list = frame->GetMainView()->GetList();
        ASSERT_TRUE(list);
        ASSERT_EQ(list->GetItemCount(), 3);
    }
    void TearDown() override
    {
        if (dialog)
            dialog->Destroy();
        PumpUntilGone(dialog);
        SetUrlLauncher(nullptr);
        ProgramTest::TearDown();
    }
    CRecordBrowserDlg* Open(CCatalogItem* object)
    {
        dialog = new CRecordBrowserDlg(frame);
        dialog->Start(object, list);
        dialog->Show();
        EXPECT_TRUE(PumpUntilShown(dialog));
        return dialog;
    }
    void Press(wxWindowID id)
    {
        wxCommandEvent click(wxEVT_BUTTON, id);
        dialog->ProcessWindowEvent(click);
        PumpUntilSettled();
        for (const wxString& file : dialog->GetTempFiles())
            everyTempFile.insert(file);
    }
    wxString PageText() const { return dialog->GetBrowser()->ToText(); }
    std::vector<bool> Enabled() const
    {
        std::vector<bool> out;
        for (int i = 0; i < 4; ++i)
            out.push_back(dialog->GetNavButtons().GetButton(i)->IsEnabled());
        return out;
    }

    RecordingLauncher launcher;
    CFilteredCollectionList* list = nullptr;
    std::vector<CCoin*> coins;
    CRecordBrowserDlg* dialog = nullptr;
    std::set<wxString> everyTempFile;
};

} // namespace

TEST_F(TemplateFolder, TemplatesGoByNameAndTheLastOfTheFirstThirty)
{
    EXPECT_EQ(CRecordBrowserDlg::TemplatePath(0), wxString());
    // written in an order other than the names'
    for (int i = 31; i >= 0; --i)
        WriteText(CollectibleTemplates(dir) + wxString::Format(wxS("t%02d.html"), i), "<p>[title]</p>");
    WriteText(CollectibleTemplates(dir) + wxS("notes.txt"), "not a template");
    const std::pair<int, const char*> cases[] = {
        {0, "t29.html"}, {1, "t00.html"}, {5, "t04.html"}, {30, "t29.html"}, {31, "t29.html"}, {-1, "t29.html"},
    };
    for (const auto& [number, name] : cases)
        EXPECT_EQ(CRecordBrowserDlg::TemplatePath(number), CollectibleTemplates(dir) + name) << number;
}

TEST(RecordBrowserPlacement, CornerAtMostThereAndOnADisplay)
{
    const std::vector<wxRect> one{wxRect(0, 0, 1280, 1024)};
    const std::vector<wxRect> small{wxRect(0, 0, 800, 600)};
    const std::vector<wxRect> two{wxRect(0, 0, 1280, 1024), wxRect(1280, 0, 1280, 1024)};
    struct Case
    {
        wxRect stored;
        std::vector<wxRect> displays;
        wxRect placed;
    };
    const Case cases[] = {
        {wxRect(100, 100, 400, 300), one, wxRect(100, 100, 400, 300)},
        // the corner goes no farther than (1000, 700), then the window onto the display
        {wxRect(1200, 900, 400, 300), one, wxRect(880, 700, 400, 300)},
        {wxRect(1500, 100, 400, 300), two, wxRect(880, 100, 400, 300)},
        // a display smaller than the corner's limit
        {wxRect(900, 650, 400, 300), small, wxRect(400, 300, 400, 300)},
        {wxRect(-500, -400, 400, 300), one, wxRect(0, 0, 400, 300)},
        // larger than the display
        {wxRect(0, 0, 2000, 1500), one, wxRect(0, 0, 1280, 1024)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CRecordBrowserDlg::Placement(c.stored, c.displays), c.placed) << c.stored.x << "," << c.stored.y;
}

TEST_F(RecordBrowserTest, StepsThroughTheListWithTheLastTemplate)
{
    Open(coins[0]);
    for (const wxString& file : dialog->GetTempFiles())
        everyTempFile.insert(file);
    EXPECT_NE(PageText().Find(wxS("LAST Coin 1")), wxNOT_FOUND) << PageText();
    EXPECT_EQ(dialog->GetTitle(), coins[0]->GetDisplayTitle());
    ASSERT_TRUE(dialog->GetNavButtons().IsCreated());
    EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, true, true}));

    struct Step
    {
        wxWindowID button;
        int coin;
        std::vector<bool> enabled;
    };
    const Step steps[] = {
        {CNavButtons::kNextId, 1, {true, true, true, true}},
        {CNavButtons::kNextId, 2, {true, true, false, false}},
        {CNavButtons::kPrevId, 1, {true, true, true, true}},
        {CNavButtons::kFirstId, 0, {false, false, true, true}},
        {CNavButtons::kLastId, 2, {true, true, false, false}},
        {CNavButtons::kPrevId, 1, {true, true, true, true}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.button);
        Press(step.button);
        CCoin* coin = coins[size_t(step.coin)];
        EXPECT_EQ(dialog->GetCurrent(), coin);
        EXPECT_EQ(dialog->GetTitle(), coin->GetDisplayTitle());
        EXPECT_NE(PageText().Find(wxS("LAST ") + coin->GetTitleText()), wxNOT_FOUND);
        EXPECT_EQ(frame->GetMainView()->GetSelectedItem(), coin);
        EXPECT_EQ(Enabled(), step.enabled);
    }
    EXPECT_TRUE(RecordingHost::Messages().empty());

    // the second coin's page shows its picture, written beside the page
    ASSERT_EQ(dialog->GetTempFiles().size(), 2u);
    for (const wxString& file : dialog->GetTempFiles())
        EXPECT_TRUE(wxFileName::FileExists(file)) << file;
    EXPECT_TRUE(SaveWindowScreenshot(dialog, wxS("record-browser.png")));

    // the page's web link goes to the desktop
    dialog->GetBrowser()->FollowLink(wxS("https://www.example.org/coins"));
    PumpUntilSettled();
    EXPECT_EQ(launcher.opened, (std::vector<wxString>{wxS("https://www.example.org/coins")}));

    // closing deletes every page and picture written, and keeps where the window was
    const wxRect rect = dialog->GetRect();
    dialog->Show(false);
    EXPECT_TRUE(dialog->GetTempFiles().empty());
    EXPECT_GE(everyTempFile.size(), 7u);
    for (const wxString& file : everyTempFile)
        EXPECT_FALSE(wxFileName::FileExists(file)) << file;
    EXPECT_EQ(RecordBrowserPlacement(), rect);
}

TEST_F(RecordBrowserTest, ATemplateChosenByNumber)
{
    dialog = new CRecordBrowserDlg(frame);
    dialog->SetTemplateNumber(1);
    dialog->Start(coins[2], list);
    EXPECT_NE(PageText().Find(wxS("FIRST Coin 3")), wxNOT_FOUND) << PageText();
    EXPECT_EQ(frame->GetMainView()->GetSelectedItem(), coins[2]);
}

TEST_F(RecordBrowserTest, TemplatesThatCannotBeUsedAreNamed)
{
    const wxString last = CollectibleTemplates(dir) + wxS("b_last.html");
    struct Case
    {
        const char* what;
        std::function<void()> prepare;
        wxString message;
    };
    const Case cases[] = {
        {"empty", [&] { WriteText(last, ""); }, wxS("Template file is empty.\n\nFile: ") + last},
        // a link to a file that is not there: listed, but it cannot be read
        {"dangling link",
         [&] {
             wxRemoveFile(last);
             ASSERT_EQ(symlink(dir.File(wxS("gone.html")).fn_str(), last.fn_str()), 0);
         },
         wxS("Unable to load data from the file.\n\nFile: ") + last},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        RecordingHost::Messages().clear();
        CRecordBrowserDlg browser(frame);
        browser.Start(coins[0], list);
        ASSERT_EQ(RecordingHost::Messages().size(), 1u);
        EXPECT_EQ(RecordingHost::Messages()[0], c.message);
        EXPECT_TRUE(browser.GetTempFiles().empty());
    }
}

TEST_F(RecordBrowserTest, WithoutNeighboursThereAreNoButtons)
{
    dialog = new CRecordBrowserDlg(frame);
    // no list: nothing to step through and nothing shown
    dialog->Start(coins[0], nullptr);
    EXPECT_FALSE(dialog->GetNavButtons().IsCreated());
    EXPECT_FALSE(dialog->ShowObject(coins[1]));
    EXPECT_TRUE(dialog->GetTempFiles().empty());
}
