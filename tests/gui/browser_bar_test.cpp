// The Collectible Browser bar in the program's frame, over real coins and reference entries and
// the view templates shipped beside the program: the page follows the selection and is written
// only when its text changed, its entry links open the entry's editor, its other links go to
// the desktop, the template failures, and the View Using commands.
#include "app/NewCollectionDlg.h"
#include "app/SettingsDlg.h"
#include "app/SettingsPageMisc.h"
#include "app/TamDoc.h"
#include "base/FileUtil.h"
#include "base/ProgramDir.h"
#include "base/UrlLauncher.h"
#include "controls/WebBrowser2.h"
#include "kinds/Coin.h"
#include "document/TamDocCore.h"
#include "document/ContainerCommands.h"
#include "editors/MoveToContainerDlg.h"
#include "mainwnd/CollectibleBrowserBar.h"
#include "mainwnd/CollectionTreeBar.h"
#include "mainwnd/CollectionTreeCtrl.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/MainStatusBar.h"
#include "mainwnd/SummaryBar.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "mainwnd/TamViewFilter.h"
#include "mainwnd/ViewPane.h"
#include "model/ColumnIds.h"
#include "listing/FilterCondition.h"
#include "model/CollectionData.h"
#include "model/Container.h"
#include "model/HtmlTemplate.h"
#include "model/ItemEditor.h"
#include "model/ModelSettings.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"
#include "listing/StatsItems.h"
#include "tests/common/DesktopFakes.h"
#include "tests/common/RecordingItemEditor.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/ProgramTest.h"
#include "tests/gui/Pixels.h"

#include <gtest/gtest.h>
#include <wx/base64.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/html/htmlcell.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/testing.h>
#include <wx/odcombo.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <set>

using namespace vr;
using namespace vrtest;

namespace {

constexpr int kFirstViewTemplate = 27300;

// The addresses of the links the browser shows, each once.
void CollectLinks(const wxHtmlCell* cell, std::set<wxString>& out)
{
    for (; cell; cell = cell->GetNext()) {
        if (!cell->GetFirstChild()) {
            if (const wxHtmlLinkInfo* link = cell->GetLink())
                out.insert(link->GetHref());
        }
        CollectLinks(cell->GetFirstChild(), out);
    }
}

// The files of the program's private temporary folder.
std::set<wxString> TempFiles()
{
    wxArrayString found;
    if (wxDir::Exists(GetPrivateTempDir()))
        wxDir::GetAllFiles(GetPrivateTempDir(), &found);
    return std::set<wxString>(found.begin(), found.end());
}

class BrowserBarTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        SetProgramDirOverride(dir.Path());
        CopyFolder(BinDir() + wxS("viewtemplates"), dir.Path() + wxS("viewtemplates"));
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, wxRect(0, 0, 1200, 800)));
        bar = frame->GetCollectibleBrowserBar();
        ASSERT_TRUE(bar);
        SetUrlLauncher(&launcher);

        CCollectionData& collection = doc->GetCollection();
        collection.GetRootContainer()->SetName(wxS("Coins of Europe"));
        for (const char* name : {"Austria", "Czech Republic"}) {
            auto* country = new CCountryEntry;
            country->SetTitleText(wxString::FromUTF8(name));
            collection.GetCountryList()->Add(country);
        }
        czech = collection.GetCountryList()->FindByName(wxS("Czech Republic"));
        auto* koruna = new CCurrencyEntry;
        koruna->SetTitleText(wxS("Koruna"));
        collection.GetCurrencyList()->Add(koruna);
        auto* unc = new CQualityEntry;
        unc->SetTitle(wxS("UNC"));
        collection.GetQualityList()->Add(unc);
        auto* dealer = new CContactEntry;
        dealer->SetTitleText(wxS("Smith & Sons"));
        collection.GetContactList()->Add(dealer);

        for (int i = 1; i <= 5; ++i) {
            auto* coin = new CCoin;
            coin->SetIndex(static_cast<uint32_t>(i));
            coin->SetTitleText(wxString::Format(wxS("Coin %d"), i));
            coin->SetCountry(i % 2 ? wxS("Czech Republic") : wxS("Austria"));
            coin->SetCurrency(wxS("Koruna"));
            coin->SetQuality(wxS("UNC"));
            coin->SetYear(1990 + i);
            coin->SetDonator(wxS("Smith & Sons"));
            coins.push_back(coin);
            collection.GetRootContainer()->AddItem(coin);
        }
        collection.RebuildAllItems();
        doc->UpdateViews(UpdateHint::NewOrOpened);
        PumpUntilSettled();
        list = frame->GetMainView()->GetList();
        ASSERT_TRUE(list);
    }
    void TearDown() override
    {
        SetUrlLauncher(nullptr);
        ProgramTest::TearDown();
    }

    const wxString& Page() const { return bar->GetBrowser()->GetLastHtml(); }
    wxString Caption() { return frame->GetDockManager().GetPane(bar).caption; }
    // Selects the row as a click does; the bar hears of it through the frame.
    void Select(long row)
    {
        list->SelectRow(row);
        PumpUntilSettled();
    }
    // A link of the page, followed as a click does once the click is over.
    void Follow(const wxString& address)
    {
        bar->GetBrowser()->FollowLink(address);
        PumpUntilSettled();
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        PumpUntilSettled();
    }
    // The enabled and checked state the command's update handler gives.
    std::pair<bool, bool> CommandState(int id)
    {
        wxUpdateUIEvent update(id);
        update.SetEventObject(frame);
        frame->ProcessWindowEvent(update);
        return {update.GetEnabled(), update.GetChecked()};
    }
    wxString TemplateFolder() const { return dir.Path() + wxS("viewtemplates/collectible/"); }
    // Clicks the node in the tree, as the user does.
    void ClickNode(NodeKind kind)
    {
        CCollectionTreeCtrl* tree = frame->GetCollectionTreeBar()->GetTree();
        const wxTreeItemId item = tree->GetKindItem(kind);
        ASSERT_TRUE(item.IsOk());
        tree->EnsureVisible(item);
        PumpUntilSettled();
        wxRect rect;
        ASSERT_TRUE(tree->GetBoundingRect(item, rect, true));
        ASSERT_TRUE(ClickAt(tree->ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2))));
        ASSERT_TRUE(PumpUntilSettled([this, kind] { return doc->GetCore().GetCurrentNodeKind() == kind; }));
    }

    RecordingItemEditor editor;
    RecordingLauncher launcher;
    CCollectibleBrowserBar* bar = nullptr;
    CFilteredCollectionList* list = nullptr;
    std::vector<CCoin*> coins;
    CCountryEntry* czech = nullptr;
};

} // namespace

TEST_F(BrowserBarTest, SelectingRowsRendersEachObjectOnce)
{
    // the first row is selected with the opened collection
    ASSERT_EQ(frame->GetMainView()->GetSelectedItem(), coins[0]);
    EXPECT_NE(Page().Find(wxS("Coin 1")), wxNOT_FOUND);
    EXPECT_EQ(Caption(), coins[0]->GetDisplayTitle());

    const unsigned before = bar->GetPagesWritten();
    Select(1);
    EXPECT_EQ(bar->GetPagesWritten(), before + 1);
    EXPECT_NE(Page().Find(wxS("Coin 2")), wxNOT_FOUND);
    EXPECT_EQ(Caption(), coins[1]->GetDisplayTitle());
    Select(2);
    EXPECT_EQ(bar->GetPagesWritten(), before + 2);
    const wxString third = Page();

    // the same object again, by every hint that shows the selection: nothing new is written
    for (const UpdateHint hint : {UpdateHint::SelectionMoved, UpdateHint::ItemChanged, UpdateHint::ItemAdded,
                                  UpdateHint::CountriesUpdated, UpdateHint::PictureChosen}) {
        SCOPED_TRACE(static_cast<int>(hint));
        doc->UpdateViews(hint);
        PumpUntilSettled();
        EXPECT_EQ(bar->GetPagesWritten(), before + 2);
        EXPECT_EQ(Page(), third);
    }

    // a change of the object shows
    coins[2]->SetTitleText(wxS("Coin three"));
    doc->UpdateViews(UpdateHint::ItemChanged);
    PumpUntilSettled();
    EXPECT_EQ(bar->GetPagesWritten(), before + 3);
    EXPECT_NE(Page().Find(wxS("Coin three")), wxNOT_FOUND);
    EXPECT_EQ(Caption(), coins[2]->GetDisplayTitle());

    // hidden, the bar renders nothing; shown again, it shows the row selected meanwhile
    wxAuiManager& dock = frame->GetDockManager();
    dock.GetPane(bar).Hide();
    dock.Update();
    Select(3);
    Select(4);
    EXPECT_EQ(bar->GetPagesWritten(), before + 3);
    dock.GetPane(bar).Show();
    dock.Update();
    PumpUntilSettled();
    EXPECT_EQ(bar->GetPagesWritten(), before + 4);
    EXPECT_NE(Page().Find(wxS("Coin 5")), wxNOT_FOUND);
}

// A title far longer than a page can lay out in good time (a plug-in's reply, a damaged file):
// the page and the caption show its beginning and an ellipsis, the collectible keeps it whole.
TEST_F(BrowserBarTest, AVeryLongTitleIsShownCutAndKeptWhole)
{
    const wxString title = wxS("Thaler ") + wxString(wxUniChar('y'), 200000);
    // display titles that hold the title
    doc->GetCollection().SetTitleTemplate(wxS("#[index] [title]"));
    coins[1]->SetTitleText(title);
    doc->UpdateViews(UpdateHint::ItemChanged);
    Select(1);
    ASSERT_EQ(frame->GetMainView()->GetSelectedItem(), coins[1]);
    const wxString shown = title.Left(kShownValueLength);
    EXPECT_NE(Page().Find(shown + wxS("\u2026")), wxNOT_FOUND);
    EXPECT_EQ(Page().Find(title.Left(kShownValueLength + 1)), wxNOT_FOUND);
    EXPECT_LT(Page().length(), 10 * kShownValueLength);
    EXPECT_TRUE(Caption().StartsWith(wxS("#2 Thaler yyy")));
    EXPECT_TRUE(Caption().EndsWith(wxS("\u2026")));
    EXPECT_LE(Caption().length(), kShownValueLength + 1);
    EXPECT_EQ(coins[1]->GetTitle(), title);
    EXPECT_NE(bar->GetBrowser()->ToText().Find(wxS("Thaler yyy")), wxNOT_FOUND) << "the page is shown";
}

TEST_F(BrowserBarTest, TheBlankPageWhereNothingIsSelected)
{
    ASSERT_FALSE(Page().empty());
    // a deleted container takes the selection with it
    frame->DispatchDocumentHint(UpdateHint::ContainerDeleted);
    EXPECT_TRUE(Page().empty());
    EXPECT_EQ(Caption(), wxS("Collectible Browser"));
    // the blank page is the shipped one
    EXPECT_NE(bar->GetBrowser()->ToText().Find(wxS("Select a row")), wxNOT_FOUND);

    Select(3);
    EXPECT_NE(Page().Find(wxS("Coin 4")), wxNOT_FOUND);
    // a gallery without pictures has no picture chosen, so no collectible to show
    doc->ChangeView(kNodeGallery);
    PumpUntilSettled();
    EXPECT_TRUE(Page().empty());
    EXPECT_EQ(Caption(), wxS("Collectible Browser"));
    EXPECT_FALSE(frame->IsCommandEnabled(cmd::kComments));
}

TEST_F(BrowserBarTest, TheGalleryShowsTheCollectibleOfTheChosenPictureAndItsCommandsActOnIt)
{
    // the second and the fourth coin have a picture each, in the gallery's order
    CItemImage picture;
    ASSERT_TRUE(picture.LoadFromFile(WriteCoinPicture(dir.File(wxS("Obverse.png")))));
    coins[1]->GetImages().Add(picture);
    coins[3]->GetImages().Add(picture);
    doc->GetCollection().RebuildStatisticsItems();
    doc->UpdateViews(UpdateHint::ItemChanged);
    PumpUntilSettled();

    // Gallery in the tree: its first picture is chosen, the second coin's
    frame->Raise();
    ClickNode(kNodeGallery);
    CViewPane* pane = frame->GetMainView()->GetViewPane();
    ASSERT_EQ(pane->GetFace(), PaneFace::Gallery);
    ASSERT_EQ(pane->GetChooser()->GetCount(), 2u);
    EXPECT_EQ(Caption(), coins[1]->GetDisplayTitle());
    EXPECT_NE(Page().Find(wxS("Coin 2")), wxNOT_FOUND);

    // the next picture picked in the lower pane: its coin is shown
    doc->Modify(false);
    const unsigned written = bar->GetPagesWritten();
    pane->GetChooser()->SetFocus();
    ASSERT_TRUE(PumpUntilKeysReach(pane->GetChooser()));
    {
        InputWatch keys;
        wxUIActionSimulator().Char(WXK_DOWN);
        ASSERT_TRUE(keys.WaitForKey(WXK_DOWN));
    }
    ASSERT_TRUE(PumpUntilSettled([pane] { return pane->GetChooser()->GetSelection() == 1; }));
    EXPECT_EQ(pane->GetGallerySelectedItem(), coins[3]);
    EXPECT_EQ(bar->GetPagesWritten(), written + 1);
    EXPECT_EQ(Caption(), coins[3]->GetDisplayTitle());
    EXPECT_NE(bar->GetBrowser()->ToText().Find(wxS("Coin 4")), wxNOT_FOUND) << bar->GetBrowser()->ToText();
    EXPECT_FALSE(doc->IsModified());

    // the item commands act on that coin; with the root container alone there is nowhere to
    // move it
    for (int id : {cmd::kEdit, cmd::kComments, cmd::kDelete, cmd::WxIdOf(command::kDuplicate),
                   cmd::WxIdOf(command::kSetNewStatus), cmd::WxIdOf(command::kAddImages), kFirstViewTemplate})
        EXPECT_TRUE(frame->IsCommandEnabled(id)) << cmd::ProgramIdOf(id);
    EXPECT_FALSE(frame->IsCommandEnabled(cmd::kMoveIntoContainer));
    Command(cmd::kComments);
    EXPECT_EQ(editor.edited, std::vector<CCatalogItem*>{coins[3]});

    // Delete: the coin goes for good (no recycle bin) and the gallery chooses the last picture
    // left, the second coin's
    RecordingHost::Messages().clear();
    const wxString deleted = coins[3]->GetDisplayTitle();
    Command(cmd::kDelete);
    ASSERT_EQ(RecordingHost::Messages().size(), 1u);
    EXPECT_NE(RecordingHost::Messages()[0].Find(deleted), wxNOT_FOUND) << RecordingHost::Messages()[0];
    ASSERT_EQ(doc->GetCollection().GetRootContainer()->GetCount(), 4u);
    EXPECT_EQ(doc->GetCollection().GetRootContainer()->Find(coins[1]), 1);
    coins.erase(coins.begin() + 3);
    ASSERT_EQ(pane->GetChooser()->GetCount(), 1u);
    EXPECT_EQ(pane->GetChooser()->GetSelection(), 0);
    EXPECT_TRUE(pane->GetChooser()->IsEnabled());
    EXPECT_EQ(pane->GetGallerySelectedItem(), coins[1]);
    EXPECT_EQ(Caption(), coins[1]->GetDisplayTitle());

    // Duplicate: the copy's picture is chosen and its editor opens, not the original's
    editor.edited.clear();
    Command(cmd::WxIdOf(command::kDuplicate));
    ASSERT_TRUE(PumpUntilSettled([this] { return !editor.edited.empty(); }));
    const CContainer* root = doc->GetCollection().GetRootContainer();
    ASSERT_EQ(root->GetCount(), 5u);
    CCatalogItem* copy = root->GetAt(4);
    ASSERT_NE(copy, coins[1]);
    EXPECT_EQ(copy->GetTitle(), wxS("Coin 2"));
    EXPECT_EQ(editor.edited, std::vector<CCatalogItem*>{copy});
    ASSERT_EQ(pane->GetChooser()->GetCount(), 2u);
    EXPECT_EQ(pane->GetChooser()->GetSelection(), 1);
    EXPECT_EQ(pane->GetGallerySelectedItem(), copy);
    EXPECT_EQ(frame->GetSelectedObject(), copy);
}

// When the chosen picture's coin leaves the gallery, the gallery chooses the last picture left:
// the summary bar tells of the same coin as the browser bar.
TEST_F(BrowserBarTest, InTheGalleryTheSummaryBarFollowsTheBrowserAfterDeleteAndMoveInto)
{
    ChooseContainer shelfChooser(1);
    CContainer* shelf = doc->GetCollection().AddContainer();
    shelf->SetName(wxS("Shelf"));
    shelf->SetUseInStatistics(false);
    CItemImage picture;
    ASSERT_TRUE(picture.LoadFromFile(WriteCoinPicture(dir.File(wxS("Obverse.png")))));
    for (size_t n : {1, 3, 4})
        coins[n]->GetImages().Add(picture);
    doc->GetCollection().RebuildStatisticsItems();
    doc->UpdateViews(UpdateHint::ContainerAdded);
    doc->UpdateViews(UpdateHint::ItemChanged);
    PumpUntilSettled();
    frame->Raise();
    ClickNode(kNodeGallery);
    CViewPane* pane = frame->GetMainView()->GetViewPane();
    ASSERT_EQ(pane->GetChooser()->GetCount(), 3u);
    CMainBar* summary = frame->GetMainBar();
    const auto linesOf = [](const CCatalogItem* coin) {
        CStringArray lines;
        coin->GetSummaryLines(lines, CMainBar::kShownLines);
        return lines;
    };

    // the last picture chosen: its coin goes, then the one chosen after it moves onto the shelf
    pane->GetChooser()->SetSelection(2);
    wxCommandEvent chosen(wxEVT_COMBOBOX, CViewPane::kChooserId);
    chosen.SetInt(2);
    chosen.SetEventObject(pane->GetChooser());
    pane->GetChooser()->ProcessWindowEvent(chosen);
    PumpUntilSettled();
    ASSERT_EQ(pane->GetGallerySelectedItem(), coins[4]);
    ASSERT_EQ(summary->GetInfoLines(), linesOf(coins[4]));

    struct Step
    {
        const char* name;
        int command;
        CCatalogItem* next;
    };
    const Step steps[] = {{"Delete", cmd::kDelete, coins[3]}, {"Move into", cmd::kMoveIntoContainer, coins[1]}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(frame->IsCommandEnabled(step.command));
        Command(step.command);
        ASSERT_EQ(pane->GetGallerySelectedItem(), step.next);
        EXPECT_EQ(Caption(), step.next->GetDisplayTitle());
        EXPECT_EQ(frame->GetSelectedObject(), step.next);
        EXPECT_EQ(summary->GetInfoLines(), linesOf(step.next));
    }
    EXPECT_EQ(shelf->GetCount(), 1u);
}

// The page and the summary bar show the dates in the form Settings gives, from OK on.
TEST_F(BrowserBarTest, ADateFormatChangedInSettingsShowsOnThePageAndTheSummaryBarAtOnce)
{
    SetUseCustomDateFormat(true);
    SetCustomDateFormat(wxS("%d.%m.%Y"));
    coins[0]->GetCreated() = CItemDate(2021, 2, 4);
    coins[0]->GetIncomeDate() = CItemDate(2022, 4, 6);
    doc->UpdateViews(UpdateHint::ItemChanged);
    PumpUntilSettled();
    ASSERT_EQ(frame->GetMainView()->GetSelectedItem(), coins[0]);
    ASSERT_NE(bar->GetBrowser()->ToText().Find(wxS("04.03.2021")), wxNOT_FOUND) << bar->GetBrowser()->ToText();
    // the summary bar gives the income date
    CMainBar* summary = frame->GetMainBar();
    const auto summaryText = [summary] {
        wxString text;
        for (const wxString& line : summary->GetInfoLines())
            text << line << wxS('\n');
        return text;
    };
    ASSERT_NE(summaryText().Find(wxS("06.05.2022")), wxNOT_FOUND) << summaryText();

    // the data files the program ships, as the database page offers them: OK changes none
    for (const wxChar* folder : {wxS("Flags"), wxS("Continents")})
        CopyFolder(BinDir() + folder, dir.Path() + folder);
    // Settings opens on its first page, which has the date format: a code typed into its
    // field, and Enter
    CSettingsDlg::ForgetRememberedPage();
    bool ran = false;
    WhenShown<CSettingsDlg>(
        [](CSettingsDlg& dialog) {
            auto* misc = dynamic_cast<CSettingsPageMisc*>(dialog.GetPage(0));
            ASSERT_TRUE(misc);
            wxComboBox* combo = misc->GetDateFormatCombo();
            ASSERT_TRUE(combo->IsEnabled());
            ASSERT_TRUE(FocusOn(combo));
            combo->SelectAll();
            wxUIActionSimulator().Text("%Y-%m-%d");
            ASSERT_TRUE(PumpUntil([combo] { return combo->GetValue() == wxS("%Y-%m-%d"); }));
            Press(WXK_RETURN);
        },
        &ran);
    Command(cmd::WxIdOf(command::kSettings));
    CSettingsDlg::ForgetRememberedPage();
    ASSERT_TRUE(ran);
    ASSERT_EQ(CustomDateFormat(), wxS("%Y-%m-%d"));
    const wxString shown = bar->GetBrowser()->ToText();
    EXPECT_NE(shown.Find(wxS("2021-03-04")), wxNOT_FOUND) << shown;
    EXPECT_EQ(shown.Find(wxS("04.03.2021")), wxNOT_FOUND) << shown;
    EXPECT_NE(summaryText().Find(wxS("2022-05-06")), wxNOT_FOUND) << summaryText();
}

TEST_F(BrowserBarTest, AFilterShowsTheRowItSelectsAndTheStatusCountsTheRows)
{
    auto* strip = dynamic_cast<CTamViewFilter*>(frame->GetFilterView());
    ASSERT_TRUE(strip);
    ASSERT_EQ(Caption(), coins[0]->GetDisplayTitle());
    auto countText = [this] {
        frame->GetMainStatusBar()->UpdateItemCount();
        return frame->GetMainStatusBar()->GetStatusText(CMainStatusBar::kItemCountPane);
    };
    EXPECT_EQ(countText(), wxS(" Coins: 5"));
    auto filterBy = [strip](const wxString& country) {
        CFilterCondition& condition = (*strip->GetConditions())[0];
        condition.SetColumnId(static_cast<int>(kColumnCountry));
        condition.SetColumnTitle(wxS("Country"));
        condition.SetOperator(kFilterEqual);
        condition.SetValue(country);
        strip->ApplyFilter();
        PumpUntilSettled();
    };

    // row 0 again, but another coin: the bar and the lower pane show it
    filterBy(wxS("Austria"));
    ASSERT_TRUE(list->IsFiltered());
    EXPECT_EQ(list->GetFirstSelected(), 0);
    EXPECT_EQ(frame->GetMainView()->GetSelectedItem(), coins[1]);
    EXPECT_EQ(Caption(), coins[1]->GetDisplayTitle());
    EXPECT_NE(Page().Find(wxS("Coin 2")), wxNOT_FOUND);
    EXPECT_EQ(countText(), wxS(" Coins: 2 (5)"));

    // no row passes: nothing is selected and nothing shown
    filterBy(wxS("Nowhere"));
    EXPECT_EQ(frame->GetMainView()->GetSelectedItem(), nullptr);
    EXPECT_EQ(Caption(), wxS("Collectible Browser"));
    EXPECT_EQ(countText(), wxS(" Coins: 0 (5)"));

    // clear: every row, the first selected and shown, the plain count
    strip->ClearFilter();
    PumpUntilSettled();
    EXPECT_FALSE(list->IsFiltered());
    EXPECT_EQ(frame->GetMainView()->GetSelectedItem(), coins[0]);
    EXPECT_EQ(Caption(), coins[0]->GetDisplayTitle());
    EXPECT_EQ(countText(), wxS(" Coins: 5"));
}

TEST_F(BrowserBarTest, EachReferenceEntryShowsThroughItsOwnTemplate)
{
    CCollectionData& collection = doc->GetCollection();
    const struct
    {
        NodeKind node;
        CCatalogItem* entry;
        const char* label; // what the kind's template says of it
    } cases[] = {
        {kNodeCountries, collection.GetCountryList()->FindByName(wxS("Austria")), "Country"},
        {kNodeCurrencies, collection.GetCurrencyList()->FindByName(wxS("Koruna")), "Currency"},
        {kNodeQualities, collection.GetQualityList()->FindByName(wxS("UNC")), "Quality grade"},
        {kNodeContacts, collection.GetContactList()->FindByName(wxS("Smith & Sons")), "Contact"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.entry);
        SCOPED_TRACE(c.entry->GetTitle().utf8_string());
        doc->ChangeView(c.node);
        PumpUntilSettled();
        list->SelectRow(-1);
        ASSERT_TRUE(list->SelectItem(c.entry));
        PumpUntilSettled();
        ASSERT_EQ(frame->GetMainView()->GetSelectedItem(), c.entry);
        EXPECT_EQ(Caption(), c.entry->GetDisplayTitle());
        const wxString text = bar->GetBrowser()->ToText();
        EXPECT_NE(text.Find(c.entry->GetTitle()), wxNOT_FOUND) << text;
        EXPECT_NE(text.Find(wxString::FromUTF8(c.label)), wxNOT_FOUND) << text;
    }

    // a row of the statistics: its title and its count
    CStatsItem row(kNodeByCountry);
    row.SetTitleText(wxS("Czech Republic"));
    row.SetCount(3);
    EXPECT_TRUE(bar->RenderItem(&row));
    EXPECT_EQ(Caption(), wxS("Czech Republic"));
    const wxString text = bar->GetBrowser()->ToText();
    EXPECT_NE(text.Find(wxS("Statistics")), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find(wxS("Czech Republic")), wxNOT_FOUND) << text;
    EXPECT_NE(text.Find(wxS("3")), wxNOT_FOUND) << text;
}

TEST_F(BrowserBarTest, EntryLinksOpenTheEntrysEditor)
{
    CCollectionData& collection = doc->GetCollection();
    CCatalogItem* const koruna = collection.GetCurrencyList()->FindByName(wxS("Koruna"));
    CCatalogItem* const unc = collection.GetQualityList()->FindByName(wxS("UNC"));
    CCatalogItem* const dealer = collection.GetContactList()->FindByName(wxS("Smith & Sons"));
    const struct
    {
        const char* address;
        CCatalogItem* opened;
    } cases[] = {
        {"vr:open_country:Czech%20Republic", czech},
        {"VR:open_country:Czech%20Republic", czech},
        {"vr:open_currency:Koruna", koruna},
        {"vr:open_quality:UNC", unc},
        {"vr:open_contact:Smith%20&amp;%20Sons", dealer},
        {"vr:open_contact:Smith%20&%20Sons", dealer},
        // no entry of the name, an unknown action, an action in other letters, no name at all
        {"vr:open_country:Czech%20Rep", nullptr},
        {"vr:open_country:czech%20republic", nullptr},
        {"vr:open_town:Czech%20Republic", nullptr},
        {"vr:Open_country:Czech%20Republic", nullptr},
        {"vr:open_country", nullptr},
        {"vr:open_country:", nullptr},
        {"vr:", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        editor.edited.clear();
        launcher.calls.clear();
        Follow(wxString::FromUTF8(c.address));
        EXPECT_EQ(editor.edited, c.opened ? std::vector<CCatalogItem*>{c.opened} : std::vector<CCatalogItem*>{});
        // never anywhere else
        EXPECT_TRUE(launcher.calls.empty());
    }
    EXPECT_TRUE(RecordingHost::Messages().empty());
}

TEST_F(BrowserBarTest, TheLinksOfARenderedPageWork)
{
    Select(0);
    std::set<wxString> links;
    CollectLinks(bar->GetBrowser()->GetInternalRepresentation(), links);
    // the country and the dealer as written into the page, as a click gives them
    wxString country, contact;
    for (const wxString& link : links) {
        if (link.StartsWith(wxS("vr:open_country:")))
            country = link;
        if (link.StartsWith(wxS("vr:open_contact:")))
            contact = link;
    }
    ASSERT_FALSE(country.empty()) << Page();
    ASSERT_FALSE(contact.empty()) << Page();
    Follow(country);
    Follow(contact);
    ASSERT_EQ(editor.edited.size(), 2u);
    EXPECT_EQ(editor.edited[0], czech);
    EXPECT_EQ(editor.edited[1]->GetTitle(), wxS("Smith & Sons"));

    // an item's own web link goes to the desktop's browser; an address the program did not
    // check is asked about first (the recording host says no)
    coins[0]->GetLinks().Add(CWebLink(wxS("https://coins.example.org/10"), wxS("Catalogue"), wxString()));
    doc->UpdateViews(UpdateHint::ItemChanged);
    PumpUntilSettled();
    links.clear();
    CollectLinks(bar->GetBrowser()->GetInternalRepresentation(), links);
    EXPECT_TRUE(links.count(wxS("https://coins.example.org/10"))) << Page();
    Follow(wxS("https://coins.example.org/10"));
    Follow(wxS("file:///home/user/run.sh"));
    EXPECT_EQ(launcher.calls, std::vector<wxString>{wxS("browser https://coins.example.org/10")});
    ASSERT_EQ(RecordingHost::Messages().size(), 1u);
    EXPECT_NE(RecordingHost::Messages()[0].Find(wxS("file:///home/user/run.sh")), wxNOT_FOUND);
}

TEST_F(BrowserBarTest, TemplatesThatCannotBeShown)
{
    CViewTemplateList& templates = CViewTemplateList::Program();
    ASSERT_GT(templates.GetCount(), 1u);
    const wxString path = TemplateFolder() + templates.GetAt(0).fileName;
    const std::string good = ReadFile(path);
    ASSERT_FALSE(good.empty());

    const struct
    {
        const char* name;
        const char* content; // nullptr: the file is missing
        const char* message; // the message's first line
    } cases[] = {
        {"missing", nullptr, "Unable to load data from the file."},
        // a folder in place of the file cannot be read
        {"a folder", nullptr, "Unable to load data from the file."},
        {"empty", "", "Template file is empty."},
        {"only a byte order mark", "\xEF\xBB\xBF", "Template file is empty."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(wxRemoveFile(path));
        if (std::string(c.name) == "a folder")
            ASSERT_TRUE(wxFileName::Mkdir(path));
        else if (c.content)
            ASSERT_TRUE(WriteFile(path, c.content));
        RecordingHost::Messages().clear();
        EXPECT_FALSE(bar->RenderItem(coins[0]));
        ASSERT_EQ(RecordingHost::Messages().size(), 1u);
        EXPECT_EQ(RecordingHost::Messages()[0], wxString::FromUTF8(c.message) + wxS("\n\nFile: ") + path);
        // not the page of the object before, whose pictures are gone
        EXPECT_TRUE(Page().empty());
        // said once, not at every row
        EXPECT_FALSE(bar->RenderItem(coins[1]));
        EXPECT_EQ(RecordingHost::Messages().size(), 1u);

        // mended, the page shows; broken again, it is said again
        if (std::string(c.name) == "a folder")
            ASSERT_TRUE(wxFileName::Rmdir(path));
        ASSERT_TRUE(WriteFile(path, good));
        EXPECT_TRUE(bar->RenderItem(coins[0]));
        EXPECT_FALSE(Page().empty());
        EXPECT_EQ(RecordingHost::Messages().size(), 1u);
    }
    ASSERT_TRUE(WriteFile(path, ""));
    EXPECT_FALSE(bar->RenderItem(coins[0]));
    EXPECT_EQ(RecordingHost::Messages().size(), 2u);

    // a page that is empty once filled is the blank page
    RecordingHost::Messages().clear();
    ASSERT_TRUE(WriteFile(path, "<!--<vr_images>-->pictures<!--</vr_images>-->"));
    EXPECT_TRUE(bar->RenderItem(coins[0]));
    EXPECT_TRUE(Page().empty());

    // The menu block is left out; the rest is filled.
    ASSERT_TRUE(WriteFile(path, "<p>[title]</p><!--<vr_field_menu_items>--><p>menu [country]</p>"
                                "<!--</vr_field_menu_items>--><p>[country]</p>"));
    EXPECT_TRUE(bar->RenderItem(coins[0]));
    EXPECT_EQ(Page(), wxS("<p>Coin 1</p><p>Czech Republic</p>"));

    // no template at the index: the blank page
    EXPECT_FALSE(bar->SelectTemplate(static_cast<int>(templates.GetCount()), coins[0]));
    EXPECT_TRUE(Page().empty());
    templates.Reload();
    for (size_t i = 0; i < templates.GetCount(); ++i)
        wxRemoveFile(TemplateFolder() + templates.GetAt(i).fileName);
    templates.Reload();
    ASSERT_EQ(templates.GetCount(), 0u);
    EXPECT_FALSE(bar->SelectTemplate(0, coins[0]));
    EXPECT_TRUE(Page().empty());
    // and no collectible to show: false as well
    EXPECT_FALSE(bar->SelectTemplate(0, nullptr));
    EXPECT_TRUE(RecordingHost::Messages().empty());
}

TEST_F(BrowserBarTest, ViewUsingRendersTheSelectedCollectibleWithTheChosenTemplate)
{
    const CViewTemplateList& templates = CViewTemplateList::Program();
    ASSERT_GE(templates.GetCount(), 3u);
    // the menu offers the shipped templates by their titles
    wxMenuBar* menuBar = frame->GetMenuBar();
    ASSERT_TRUE(menuBar);
    for (size_t t = 0; t < templates.GetCount(); ++t) {
        wxMenuItem* item = menuBar->FindItem(kFirstViewTemplate + static_cast<int>(t));
        ASSERT_TRUE(item) << t;
        EXPECT_EQ(item->GetItemLabelText(), templates.GetAt(t).title);
    }
    EXPECT_EQ(templates.GetAt(0).title, wxS("Full details"));

    Select(0);
    const wxString details = Page();
    EXPECT_EQ(CommandState(kFirstViewTemplate), std::make_pair(true, true));
    EXPECT_EQ(CommandState(kFirstViewTemplate + 1), std::make_pair(true, false));

    // hidden, the bar shows again with the other template
    wxAuiPaneInfo& pane = frame->GetDockManager().GetPane(bar);
    pane.Hide();
    frame->GetDockManager().Update();
    EXPECT_EQ(CommandState(kFirstViewTemplate), std::make_pair(true, false));
    const unsigned written = bar->GetPagesWritten();
    Command(kFirstViewTemplate + 2);
    EXPECT_TRUE(frame->GetDockManager().GetPane(bar).IsShown());
    EXPECT_EQ(bar->GetTemplateIndex(), 2);
    EXPECT_EQ(bar->GetPagesWritten(), written + 1);
    EXPECT_NE(Page(), details);
    EXPECT_NE(Page().Find(wxS("Coin 1")), wxNOT_FOUND);
    EXPECT_EQ(CommandState(kFirstViewTemplate + 2), std::make_pair(true, true));
    EXPECT_EQ(CommandState(kFirstViewTemplate), std::make_pair(true, false));
    // and keeps it for the next row
    Select(1);
    const wxString card = Page();
    EXPECT_NE(card.Find(wxS("Coin 2")), wxNOT_FOUND);
    Command(kFirstViewTemplate);
    EXPECT_NE(Page(), card);

    // a reference entry is no collectible: the commands are off
    doc->ChangeView(kNodeCountries);
    PumpUntilSettled();
    ASSERT_TRUE(frame->GetMainView()->GetSelectedItem());
    EXPECT_FALSE(CommandState(kFirstViewTemplate + 1).first);
    EXPECT_FALSE(frame->IsCommandEnabled(kFirstViewTemplate + 1));
}

TEST_F(BrowserBarTest, PicturesAreWrittenForThePageAndDeletedAfterIt)
{
    CItemImage picture;
    ASSERT_TRUE(picture.LoadFromFile(WriteCoinPicture(dir.File(wxS("Obverse.png")))));
    coins[0]->GetImages().Add(picture);
    coins[0]->GetCommentsRef().SetText(wxS("Struck for the new republic."));
    Select(1);
    const std::set<wxString> before = TempFiles();
    Select(0);
    std::set<wxString> written;
    for (const wxString& file : TempFiles())
        if (!before.count(file))
            written.insert(file);
    ASSERT_EQ(written.size(), 1u);
    const wxString file = *written.begin();
    EXPECT_NE(Page().Find(wxS("file://") + file), wxNOT_FOUND) << Page();

    const wxImage shot = CaptureWindow(bar);
    EXPECT_EQ(BlankPictureReason(shot), wxString());
    EXPECT_TRUE(SaveScreenshot(shot, wxS("browser-bar.png")));

    // the next page deletes the picture of the one before
    Select(1);
    EXPECT_FALSE(wxFileName::FileExists(file));
    EXPECT_EQ(TempFiles(), before);
    Select(0);
    ASSERT_EQ(TempFiles().size(), before.size() + 1);
    // and the bar deletes its pictures when it goes
    EXPECT_TRUE(CloseMainFrame());
    EXPECT_EQ(TempFiles(), before);
}

namespace {

// A picture of hashed pixels: no two neighbours alike, so its encoded thumbnail stays large, as a
// photograph's does.
wxString WriteNoisyPicture(const wxString& path, int width, int height)
{
    wxImage image(width, height);
    uint32_t h = 2166136261u;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            h = (h ^ static_cast<uint32_t>(x * 7919 + y * 104729)) * 16777619u;
            image.SetRGB(x, y, h & 0xFF, (h >> 8) & 0xFF, (h >> 16) & 0xFF);
        }
    image.SaveFile(path, wxBITMAP_TYPE_PNG);
    return path;
}

// The leaf cells of the page that stand in a link, with their sizes.
void CollectLinkedCells(const wxHtmlCell* cell, std::vector<wxSize>& out)
{
    for (; cell; cell = cell->GetNext()) {
        if (!cell->GetFirstChild() && cell->GetLink())
            out.emplace_back(cell->GetWidth(), cell->GetHeight());
        CollectLinkedCells(cell->GetFirstChild(), out);
    }
}

} // namespace

// A photograph's thumbnail address runs to tens of thousands of characters: the page holds it
// whole, and it decodes to the whole thumbnail.
TEST_F(BrowserBarTest, APhotosThumbnailIsShownWhole)
{
    CItemImage picture;
    ASSERT_TRUE(picture.LoadFromFile(WriteNoisyPicture(dir.File(wxS("Photo.png")), 120, 90)));
    coins[0]->GetImages().Add(picture);
    Select(1);
    Select(0);
    // the page shows a picture of the thumbnail's size, not the small broken-picture sign
    std::vector<wxSize> linked;
    CollectLinkedCells(bar->GetBrowser()->GetInternalRepresentation(), linked);
    EXPECT_NE(std::find(linked.begin(), linked.end(), wxSize(106, 80)), linked.end());

    const wxString prefix = wxS("data:image/png;base64,");
    const int at = Page().Find(prefix);
    ASSERT_NE(at, wxNOT_FOUND) << Page().Left(2000);
    const wxString rest = Page().Mid(static_cast<size_t>(at) + prefix.length());
    const wxString text = rest.BeforeFirst('"');
    EXPECT_GT(text.length(), kShownValueLength);
    // decoded by wx, not by the program's own code
    const wxMemoryBuffer bytes = wxBase64Decode(text);
    ASSERT_GT(bytes.GetDataLen(), 0u) << "not Base64: " << text.Right(20);
    wxMemoryInputStream stream(bytes.GetData(), bytes.GetDataLen());
    wxImage thumbnail;
    wxLogNull quiet;
    ASSERT_TRUE(thumbnail.LoadFile(stream, wxBITMAP_TYPE_PNG));
    // 120 x 90 fitted into 160 x 80
    EXPECT_EQ(thumbnail.GetSize(), wxSize(106, 80));
}

// A stored picture whose record names no format (0, as a plug-in's reply may leave it): the
// page shows its thumbnail, as it counts it.
TEST_F(BrowserBarTest, APictureOfNoNamedFormatShowsItsThumbnail)
{
    const std::string png = ReadFile(WriteNoisyPicture(dir.File(wxS("Photo.png")), 120, 90));
    CItemImage picture;
    picture.SetTitle(wxS("Photo"));
    picture.SetData(std::vector<uint8_t>(png.begin(), png.end()), kPictureNone);
    coins[0]->GetImages().Add(picture);
    Select(1);
    Select(0);
    std::vector<wxSize> linked;
    CollectLinkedCells(bar->GetBrowser()->GetInternalRepresentation(), linked);
    EXPECT_NE(std::find(linked.begin(), linked.end(), wxSize(106, 80)), linked.end()) << Page().Left(3000);
    EXPECT_NE(Page().Find(wxS("data:image/png;base64,")), wxNOT_FOUND);
}

namespace {

// A coin collection file of three coins titled "<prefix> 1" to "<prefix> 3".
bool WriteCoins(const wxString& path, const wxString& prefix)
{
    CTamDocCore core;
    core.DeleteContents();
    core.GetCollection().GetRootContainer()->SetName(prefix + wxS("s"));
    for (CCoin* coin : AddNumberedCoins(*core.GetCollection().GetRootContainer(), 3)) {
        wxString title = coin->GetTitle();
        title.Replace(wxS("Coin"), prefix);
        coin->SetTitleText(title);
    }
    core.GetCollection().RebuildAllItems();
    core.GetCollection().RebuildStatisticsItems();
    return core.SaveFile(path);
}

// The program started with a collection file, as from a file manager.
class BrowserBarOpenTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        SetProgramDirOverride(dir.Path());
        // no templates known before the program loads them, whatever ran before in this process
        CViewTemplateList::Program().Reload();
        ASSERT_EQ(CViewTemplateList::Program().GetCount(), 0u);
        CopyFolder(BinDir() + wxS("viewtemplates"), dir.Path() + wxS("viewtemplates"));
        path = dir.File(wxS("coins.tam"));
        ASSERT_TRUE(WriteCoins(path, wxS("Coin")));
        ASSERT_NO_FATAL_FAILURE(StartProgram({path}, wxRect(0, 0, 1200, 800)));
        ASSERT_EQ(doc->GetFilename(), path);
        bar = frame->GetCollectibleBrowserBar();
        ASSERT_TRUE(bar);
    }
    wxString Caption() { return frame->GetDockManager().GetPane(bar).caption; }
    // What the bar shows, once it shows the text.
    bool Shows(const wxString& text)
    {
        return PumpUntil([this, &text] { return bar->GetBrowser()->ToText().Contains(text); });
    }

    wxString path;
    CCollectibleBrowserBar* bar = nullptr;
};

} // namespace

// Row 0 is selected when a collection opens, and the bar shows it at once, as the summary bar
// does: at the start, after File > Open, and blank after File > New (nothing to select).
TEST_F(BrowserBarOpenTest, TheBarShowsTheRowSelectedByTheOpen)
{
    CFilteredCollectionList* list = frame->GetMainView()->GetList();
    ASSERT_TRUE(PumpUntil([list] { return list->GetSelectedItem() != nullptr; }));
    const CCatalogItem* first = list->GetSelectedItem();
    EXPECT_EQ(first->GetTitle(), wxS("Coin 1"));
    EXPECT_TRUE(Shows(wxS("Coin 1"))) << bar->GetBrowser()->ToText();
    EXPECT_EQ(Caption(), first->GetDisplayTitle());
    // the View Using menu offers the templates loaded at the start
    ASSERT_GT(CViewTemplateList::Program().GetCount(), 0u);
    EXPECT_TRUE(frame->GetMenuBar()->FindItem(kFirstViewTemplate));

    const wxString other = dir.File(wxS("thalers.tam"));
    ASSERT_TRUE(WriteCoins(other, wxS("Thaler")));
    wxTEST_DIALOG(frame->ProcessCommand(wxID_OPEN), ExpectFileChoice(other));
    ASSERT_EQ(doc->GetFilename(), other);
    EXPECT_TRUE(Shows(wxS("Thaler 1"))) << bar->GetBrowser()->ToText();
    ASSERT_TRUE(list->GetSelectedItem());
    EXPECT_EQ(Caption(), list->GetSelectedItem()->GetDisplayTitle());

    wxTEST_DIALOG(frame->ProcessCommand(wxID_NEW), wxExpectDismissableModal<CNewCollectionDlg>(wxID_OK));
    EXPECT_EQ(doc->GetCollection().GetAllItems()->GetCount(), 0u);
    EXPECT_TRUE(Shows(wxS("Select a row"))) << bar->GetBrowser()->ToText();
    EXPECT_EQ(Caption(), wxS("Collectible Browser"));
}
