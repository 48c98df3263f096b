// The main view's lower pane in the program, over a file of coins named on the command line:
// its face for each node kind (statistics page, histogram, maps, gallery, the selected coin's
// pictures), the statistics page's links, choosing a picture, the picture's tooltip link, the
// close button, a picture whose coin is deleted, and the statistics rows after a language switch.
#include "app/TamDoc.h"
#include "document/TamDocCore.h"
#include "base/AppContext.h"
#include "base/ProgramDir.h"
#include "base/SettingsStore.h"
#include "controls/ContinentMapWnd.h"
#include "controls/SplitPaneStatic.h"
#include "controls/HistogramWnd.h"
#include "controls/HtmlToolTip.h"
#include "controls/ImageButton.h"
#include "controls/ImagePreview.h"
#include "controls/WebBrowser2.h"
#include "controls/WorldMapWnd.h"
#include "document/ContainerCommands.h"
#include "editors/MoveToContainerDlg.h"
#include "kinds/Coin.h"
#include "mainwnd/CollectionTreeBar.h"
#include "mainwnd/CollectionTreeCtrl.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/MainStatusBar.h"
#include "mainwnd/SummaryBar.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "mainwnd/ViewPane.h"
#include "model/CollectionData.h"
#include "model/Container.h"
#include "model/DocumentAccess.h"
#include "model/ItemEditor.h"
#include "model/ItemImage.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"
#include "tests/common/RecordingItemEditor.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/PopupMenus.h"
#include "tests/gui/ProgramTest.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/odcombo.h>
#include <wx/dcmemory.h>
#include <wx/settings.h>

#include <algorithm>

using namespace vr;
using namespace vrtest;

namespace {

const wxChar* const kCountries[] = {wxS("Austria"), wxS("Canada"), wxS("Japan"), wxS("Brazil"), wxS("Egypt")};

// A picture file: a disc of the colour on a light ground.
wxString WritePicture(const wxString& path, const wxColour& colour)
{
    wxBitmap bitmap(240, 160);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(wxColour(235, 230, 215)));
        dc.Clear();
        dc.SetBrush(wxBrush(colour));
        dc.SetPen(wxPen(colour.ChangeLightness(60), 4));
        dc.DrawCircle(120, 80, 64);
    }
    bitmap.ConvertToImage().SaveFile(path, wxBITMAP_TYPE_PNG);
    return path;
}

// Twelve coins of five countries and years from 1901; coin 1 has two pictures, coin 4 one.
bool WriteCoinFile(const TempDir& dir, const wxString& path)
{
    CTamDocCore core;
    core.DeleteContents();
    core.GetCollection().GetRootContainer()->SetName(wxS("Twelve coins"));
    for (const wxChar* name : kCountries) {
        auto* country = new CCountryEntry;
        country->SetTitleText(name);
        core.GetCollection().GetCountryList()->Add(country);
    }
    for (int i = 0; i < 12; ++i) {
        auto* coin = new CCoin;
        coin->SetIndex(static_cast<uint32_t>(i + 1));
        coin->SetTitleText(wxString::Format(wxS("Coin %d"), i + 1));
        coin->SetCountry(kCountries[i % 5]);
        coin->SetYear(1901 + i * 9);
        core.GetCollection().GetRootContainer()->AddItem(coin);
    }
    auto addPicture = [&dir](CCatalogItem* coin, const wxString& name, const wxColour& colour) {
        CItemImage picture;
        if (!picture.LoadFromFile(WritePicture(dir.File(name + wxS(".png")), colour)))
            return false;
        picture.SetTitle(name);
        coin->GetImages().Add(picture);
        return true;
    };
    CContainer* root = core.GetCollection().GetRootContainer();
    const bool pictures = addPicture(root->GetAt(0), wxS("Obverse"), wxColour(190, 140, 60)) &&
                          addPicture(root->GetAt(0), wxS("Reverse"), wxColour(60, 120, 190)) &&
                          addPicture(root->GetAt(3), wxS("Edge"), wxColour(60, 160, 80));
    core.GetCollection().RebuildAllItems();
    core.GetCollection().RebuildStatisticsItems();
    const bool saved = pictures && core.SaveFile(path);
    return saved;
}

// The image properties dialog, answered with a new title.
class RenamingPictureUi : public IPictureUi
{
public:
    RenamingPictureUi() : m_previous(&PictureUi()) { SetPictureUi(this); }
    ~RenamingPictureUi() override { SetPictureUi(m_previous); }
    bool EditImageProperties(CItemImage&, const ICollectionAccess*, const wxString& text, bool flag,
                             CImageProperties& fields) override
    {
        texts.push_back(text);
        flags.push_back(flag);
        fields.title = wxS("Renamed");
        return true;
    }
    std::vector<wxString> texts;
    std::vector<bool> flags;

private:
    IPictureUi* m_previous;
};

class ViewPaneTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        SetProgramDirOverride(dir.Path());
        for (const wxChar* folder : {wxS("Flags"), wxS("Stats"), wxS("Continents")})
            CopyFolder(BinDir() + folder, dir.Path() + folder);
        const wxString path = dir.File(wxS("coins.tam"));
        ASSERT_TRUE(WriteCoinFile(dir, path));
        ASSERT_NO_FATAL_FAILURE(StartProgram({path}, wxRect(0, 0, 1100, 850)));
        PumpUntilSettled();
        view = frame->GetMainView();
        ASSERT_TRUE(view);
        pane = view->GetViewPane();
        ASSERT_TRUE(pane);
        list = view->GetList();
        ASSERT_TRUE(list);
        ASSERT_EQ(list->GetVirtualCount(), 12);
        root = doc->GetCollection().GetRootContainer();
    }
    void Show(NodeKind kind)
    {
        doc->ChangeView(kind);
        PumpUntilSettled();
    }
    // Selects the coin's row as a click does.
    void SelectCoin(const CCatalogItem* coin)
    {
        const int row = list->IndexOf(coin);
        ASSERT_GE(row, 0);
        list->SelectRow(row);
        PumpUntilSettled();
    }
    void Choose(int entry)
    {
        pane->GetChooser()->SetSelection(entry);
        wxCommandEvent event(wxEVT_COMBOBOX, CViewPane::kChooserId);
        event.SetInt(entry);
        event.SetEventObject(pane->GetChooser());
        pane->GetChooser()->ProcessWindowEvent(event);
        PumpUntilSettled();
    }
    // The pane as the screen shows it, painted and saved in the build folder.
    void Screenshot(wxWindow* window, const wxString& name)
    {
        ASSERT_TRUE(window->IsShownOnScreen());
        const wxImage shot = CaptureWindow(window, false, true);
        ASSERT_TRUE(shot.IsOk());
        EXPECT_EQ(BlankPictureReason(shot), wxString()) << name;
        EXPECT_TRUE(SaveScreenshot(shot, name));
    }
    CCatalogItem* Coin(size_t n) const { return root->GetAt(n - 1); }

    CTamView* view = nullptr;
    CViewPane* pane = nullptr;
    CFilteredCollectionList* list = nullptr;
    CContainer* root = nullptr;
};

// The program with the language files it ships beside it.
class ViewPaneLanguageTest : public ViewPaneTest
{
protected:
    void SetUp() override
    {
        CopyFolder(BinDir() + wxS("Lng"), dir.Path() + wxS("Lng"));
        ViewPaneTest::SetUp();
    }
    // Every cell of the list as it paints them, row by row.
    std::vector<wxString> Cells() const
    {
        std::vector<wxString> cells;
        for (long row = 0; row < list->GetItemCount(); ++row)
            for (int column = 0; column < list->GetColumnCount(); ++column)
                cells.push_back(ListCellText(*list, row, column));
        return cells;
    }
    static bool Has(const std::vector<wxString>& cells, const wxString& text)
    {
        return std::find(cells.begin(), cells.end(), text) != cells.end();
    }
};

} // namespace

TEST(ViewPaneKinds, FaceAndMapByNodeKind)
{
    struct Case
    {
        NodeKind kind;
        bool hasLowerPane;
        PaneFace face;
    };
    const Case cases[] = {
        {4, true, PaneFace::Statistics}, {5, true, PaneFace::WorldMap},    {31, true, PaneFace::WorldMap},
        {36, true, PaneFace::WorldMap},  {6, true, PaneFace::Histogram},   {10, true, PaneFace::Histogram},
        {13, true, PaneFace::Histogram}, {37, true, PaneFace::Histogram},  {38, true, PaneFace::Histogram},
        {39, true, PaneFace::Histogram}, {30, true, PaneFace::Continents}, {21, true, PaneFace::Gallery},
        {0, true, PaneFace::Pictures},   {28, true, PaneFace::Pictures},   {8, false, PaneFace::None},
        {20, false, PaneFace::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PaneFaceOfKind(c.kind, c.hasLowerPane), c.face) << int(c.kind);

    const std::pair<NodeKind, unsigned> maps[] = {{5, 373}, {31, 374}, {32, 375}, {34, 376},
                                                  {33, 377}, {35, 378}, {36, 379}};
    for (auto [kind, id] : maps)
        EXPECT_EQ(MapIdOfKind(kind), id) << int(kind);

}

TEST_F(ViewPaneTest, HistogramFlagsByNodeKindAndViewSettings)
{
    struct FlagCase
    {
        NodeKind kind;
        bool summaryLine, columns;
    };
    // the defaults of a coin collection (view settings index = node kind)
    const FlagCase defaults[] = {{6, false, false}, {10, false, true}, {13, true, true},
                                 {38, true, true},  {39, true, true},  {37, false, true}};
    for (const FlagCase& c : defaults) {
        const HistogramFlags flags = HistogramFlagsOfKind(c.kind, c.kind);
        EXPECT_EQ(flags.summaryLine, c.summaryLine) << int(c.kind);
        EXPECT_EQ(flags.columns, c.columns) << int(c.kind);
    }
    // stored per view settings index; "By Field" never reads them
    CSettingsStore& store = CSettingsStore::Get();
    store.WriteSettingInt(wxS("Histogram"), wxS("DrawSummaryLine_49"), 1);
    store.WriteSettingInt(wxS("Histogram"), wxS("DrawAsColumn_49"), 1);
    store.WriteSettingInt(wxS("Histogram"), wxS("DrawAsColumn_80"), 0);
    EXPECT_TRUE(HistogramFlagsOfKind(6, 49).summaryLine);
    EXPECT_TRUE(HistogramFlagsOfKind(6, 49).columns);
    EXPECT_FALSE(HistogramFlagsOfKind(6, 6).summaryLine);
    EXPECT_TRUE(HistogramFlagsOfKind(37, 80).columns);

    // the pane draws the node by the flags of its index (coins: the node kind itself)
    store.WriteSettingInt(wxS("Histogram"), wxS("DrawAsColumn_6"), 1);
    Show(kNodeByYear);
    EXPECT_TRUE(pane->GetHistogram()->GetDrawAsColumn());
    EXPECT_FALSE(pane->GetHistogram()->GetDrawSummaryLine());
    Show(kNodeByIncomeYear);
    EXPECT_TRUE(pane->GetHistogram()->GetDrawSummaryLine());
}

TEST_F(ViewPaneTest, EachNodeKindShowsItsFace)
{
    // the statistics page, filled from the shipped template
    Show(kNodeStatistics);
    EXPECT_EQ(pane->GetFace(), PaneFace::Statistics);
    ASSERT_TRUE(pane->GetBrowser()->IsShown());
    EXPECT_FALSE(pane->GetChooser()->IsShown());
    EXPECT_FALSE(pane->GetHistogram()->IsShown());
    const wxString page = pane->GetBrowser()->GetLastHtml();
    EXPECT_NE(page.Find(wxS("12")), wxNOT_FOUND);
    EXPECT_EQ(page.Find(wxS("[collectibles]")), wxNOT_FOUND);
    EXPECT_NE(page.Find(wxString::Format(wxS("vr:%lu"), Coin(1)->GetItemId())), wxNOT_FOUND);
    Screenshot(pane, wxS("pane-statistics.png"));

    // a bar per year of the rows, captions under them
    Show(kNodeByYear);
    EXPECT_EQ(pane->GetFace(), PaneFace::Histogram);
    ASSERT_TRUE(pane->GetHistogram()->IsShown());
    EXPECT_FALSE(pane->GetBrowser()->IsShown());
    // every year from the first to the last
    EXPECT_EQ(pane->GetHistogram()->GetBarCount(), list->GetVirtualCount());
    EXPECT_EQ(pane->GetHistogram()->GetCaption(0), wxS("1901"));
    EXPECT_EQ(pane->GetHistogram()->GetCaption(4), wxS("2000"));
    EXPECT_FALSE(pane->GetHistogram()->GetDrawAsColumn());
    Screenshot(pane, wxS("pane-histogram.png"));

    Show(kNodeByCountry);
    EXPECT_EQ(pane->GetFace(), PaneFace::WorldMap);
    ASSERT_TRUE(pane->GetWorldMap()->IsShown());
    EXPECT_FALSE(pane->GetHistogram()->IsShown());
    Screenshot(pane, wxS("pane-map.png"));

    // five countries on five continents: each continent with coins shares the strongest level
    Show(kNodeByContinent);
    EXPECT_EQ(pane->GetFace(), PaneFace::Continents);
    ASSERT_TRUE(pane->GetContinentChart()->IsShown());
    int withCoins = 0;
    for (int c = 0; c < kContinentCount; ++c)
        withCoins += pane->GetContinentChart()->GetLevel(c) != kNoItemsLevel;
    EXPECT_EQ(withCoins, 5);
    Screenshot(pane, wxS("pane-continents.png"));

    // every picture of the collection; the status pane counts pictures
    Show(kNodeGallery);
    EXPECT_EQ(pane->GetFace(), PaneFace::Gallery);
    ASSERT_EQ(pane->GetChooser()->GetCount(), 3u);
    EXPECT_TRUE(pane->GetChooser()->IsEnabled());
    EXPECT_FALSE(pane->GetCloseButton()->IsShown());
    EXPECT_EQ(pane->GetChooser()->GetSelection(), 0);
    EXPECT_EQ(doc->GetShownRowCount(), 3u);
    frame->GetMainStatusBar()->UpdateItemCount();
    EXPECT_EQ(frame->GetMainStatusBar()->GetStatusText(CMainStatusBar::kItemCountPane), wxS(" Images: 3"));
    EXPECT_EQ(pane->GetCurrentPicture(), &Coin(1)->GetImages().GetAt(0));
    EXPECT_EQ(pane->GetGallerySelectedItem(), Coin(1));
    EXPECT_TRUE(pane->GetPreview()->HasImage());
    Screenshot(pane, wxS("pane-gallery.png"));

    // the selected coin's two pictures, with the close button
    Show(kNodeCollection);
    SelectCoin(Coin(1));
    EXPECT_EQ(pane->GetFace(), PaneFace::Pictures);
    ASSERT_EQ(pane->GetChooser()->GetCount(), 2u);
    EXPECT_TRUE(pane->GetCloseButton()->IsShown());
    EXPECT_EQ(pane->GetChooser()->GetString(1), Coin(1)->GetImageCaption(1));
    EXPECT_EQ(pane->GetCurrentCaption(), Coin(1)->GetDisplayTitle());
    EXPECT_TRUE(pane->GetPreview()->HasImage());
    Screenshot(pane, wxS("pane-pictures.png"));

    // a coin without pictures: an empty, disabled chooser and the pane's message
    SelectCoin(Coin(2));
    EXPECT_EQ(pane->GetChooser()->GetCount(), 0u);
    EXPECT_FALSE(pane->GetChooser()->IsEnabled());
    EXPECT_FALSE(pane->GetPreview()->HasImage());
    EXPECT_EQ(pane->GetPreview()->GetMessageText(), wxS("No image or photo to view."));
}

TEST_F(ViewPaneTest, KindsWithoutALowerPaneIgnoreEveryHint)
{
    SelectCoin(Coin(1));
    ASSERT_TRUE(pane->GetPreview()->HasImage());
    Show(8); // by face value
    EXPECT_EQ(pane->GetFace(), PaneFace::None);
    for (UpdateHint hint : {UpdateHint::NewOrOpened, UpdateHint::SelectionMoved, UpdateHint::PictureChosen})
        pane->OnDocumentHint(hint);
    // the picture of before was not cleared by NewOrOpened either
    EXPECT_EQ(pane->GetCurrentOwner(), Coin(1));
    // and a kind with a pane lays it out again
    Show(kNodeByYear);
    EXPECT_TRUE(pane->GetHistogram()->IsShown());
    EXPECT_FALSE(pane->GetPreview()->IsShown());
}

TEST_F(ViewPaneTest, StatisticsLinksOpenTheCollectibleOrSayItIsGone)
{
    RecordingItemEditor editor;
    Show(kNodeStatistics);
    pane->GetBrowser()->FollowLink(wxString::Format(wxS("vr:%lu"), Coin(4)->GetItemId()));
    PumpUntil([&editor] { return !editor.edited.empty(); }, 2000);
    ASSERT_EQ(editor.edited.size(), 1u);
    EXPECT_EQ(editor.edited[0], Coin(4));
    EXPECT_TRUE(RecordingHost::Messages().empty());
    // a cancelled edit changes nothing
    EXPECT_FALSE(doc->IsModified());

    pane->GetBrowser()->FollowLink(wxS("vr:999999"));
    PumpUntil([] { return !RecordingHost::Messages().empty(); }, 2000);
    ASSERT_EQ(RecordingHost::Messages().size(), 1u);
    EXPECT_EQ(RecordingHost::Messages()[0], wxS("Unable to find collectible item with specified id!"));
    EXPECT_EQ(editor.edited.size(), 1u);
}

TEST_F(ViewPaneTest, TheStatisticsPageNamesOnlyCollectiblesThatHaveTheValue)
{
    doc->GetCollection().SetPricesUsed(1);
    struct Case
    {
        const char* what;
        float price, catalogue; // of coin 3
        bool dearest, mostValued;
    };
    const Case cases[] = {
        {"a price paid, no catalogue value", 7.5f, 0.0f, true, false},
        {"a catalogue value, no price paid", 0.0f, 12.0f, false, true},
        {"both", 7.5f, 12.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* coin = dynamic_cast<CCoin*>(Coin(3));
        ASSERT_TRUE(coin);
        coin->SetPrice(c.price);
        coin->SetCatalogPrice(c.catalogue);
        Show(kNodeCollection);
        Show(kNodeStatistics);
        ASSERT_TRUE(pane->GetBrowser()->IsShown());
        // the text the page shows
        const wxString text = pane->GetBrowser()->ToText();
        EXPECT_TRUE(text.Contains(wxS("Average price paid:"))) << text;
        EXPECT_EQ(text.Contains(wxS("Most paid for:")), c.dearest) << text;
        EXPECT_EQ(text.Contains(wxS("Highest catalogue value:")), c.mostValued) << text;
        EXPECT_FALSE(text.Contains(wxS("()"))) << text;
        const wxString title = Coin(3)->GetDisplayTitle();
        const size_t named = static_cast<size_t>(c.dearest) + static_cast<size_t>(c.mostValued);
        size_t count = 0;
        for (size_t at = text.find(title); at != wxString::npos; at = text.find(title, at + 1))
            ++count;
        EXPECT_EQ(count, named) << text;
        // and no link that leads nowhere
        EXPECT_FALSE(pane->GetBrowser()->GetLastHtml().Contains(wxS("\"vr:\""))) << pane->GetBrowser()->GetLastHtml();
    }
    Screenshot(pane, wxS("pane-statistics-prices.png"));
}

TEST_F(ViewPaneTest, ChoosingAPictureLeavesTheDocumentUnmodified)
{
    SelectCoin(Coin(1));
    Choose(1);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(pane->GetCurrentPicture(), &Coin(1)->GetImages().GetAt(1));
    EXPECT_EQ(pane->GetChooser()->GetSelection(), 1);
    // the gallery shows the picture at the row chosen last, here as in the gallery
    EXPECT_EQ(view->GetRememberedRows()[kNodeGallery], 1);
    Show(kNodeGallery);
    EXPECT_EQ(pane->GetChooser()->GetSelection(), 1);
    EXPECT_EQ(pane->GetCurrentPicture(), &Coin(1)->GetImages().GetAt(1));
    Choose(2);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(pane->GetCurrentPicture(), &Coin(4)->GetImages().GetAt(0));
    EXPECT_EQ(pane->GetGallerySelectedItem(), Coin(4));

    // Edit in the gallery opens the chosen picture's coin
    RecordingItemEditor editor;
    wxUpdateUIEvent update(cmd::kEdit);
    update.SetEventObject(frame);
    frame->ProcessWindowEvent(update);
    EXPECT_TRUE(update.GetEnabled());
    frame->ProcessCommand(cmd::kEdit);
    PumpUntilSettled();
    ASSERT_EQ(editor.edited.size(), 1u);
    EXPECT_EQ(editor.edited[0], Coin(4));
}

// Moving the chosen picture's coin into a container outside the statistics takes its picture
// out of the gallery, which then chooses the last picture left.
TEST_F(ViewPaneTest, TheGalleryFollowsACoinMovedOutOfTheStatistics)
{
    ChooseContainer shelfChooser(1);
    CContainer* shelf = doc->GetCollection().AddContainer();
    shelf->SetName(wxS("Shelf"));
    shelf->SetUseInStatistics(false);
    doc->UpdateViews(UpdateHint::ContainerAdded);
    Show(kNodeGallery);
    Choose(2);
    ASSERT_EQ(pane->GetGallerySelectedItem(), Coin(4));
    ASSERT_TRUE(frame->IsCommandEnabled(cmd::kMoveIntoContainer));
    frame->ProcessCommand(cmd::kMoveIntoContainer);
    PumpUntilSettled();
    ASSERT_EQ(shelf->GetCount(), 1u);
    ASSERT_EQ(pane->GetChooser()->GetCount(), 2u);
    EXPECT_EQ(pane->GetChooser()->GetSelection(), 1);
    EXPECT_TRUE(pane->GetChooser()->IsEnabled());
    EXPECT_EQ(pane->GetCurrentPicture(), &Coin(1)->GetImages().GetAt(1));
    EXPECT_EQ(doc->GetShownRowCount(), 2u);
}

TEST_F(ViewPaneTest, TheTooltipsEditLinkRenamesThePicture)
{
    RenamingPictureUi ui;
    SelectCoin(Coin(1));
    ASSERT_TRUE(pane->GetPreview()->HasImage());
    EXPECT_NE(pane->GetToolTipHtml().Find(wxS("msg=\"edit\"")), wxNOT_FOUND);
    // other links and texts do nothing
    pane->OnToolTipLink(wxS("open"));
    EXPECT_TRUE(ui.texts.empty());
    pane->OnToolTipLink(wxS("edit"));
    ASSERT_EQ(ui.texts.size(), 1u);
    EXPECT_EQ(ui.texts[0], Coin(1)->GetDisplayTitle());
    EXPECT_FALSE(ui.flags[0]);
    EXPECT_EQ(Coin(1)->GetImages().GetAt(0).GetTitle(), wxS("Renamed"));
    EXPECT_EQ(pane->GetPreview()->GetImage().GetTitle(), wxS("Renamed"));
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(ViewPaneTest, ThePictureOfADeletedCoinIsDropped)
{
    RenamingPictureUi ui;
    SelectCoin(Coin(1));
    ASSERT_TRUE(pane->GetPreview()->HasImage());
    const wxString caption = pane->GetChooser()->GetValue();
    EXPECT_EQ(caption, Coin(1)->GetImageCaption(0));
    CCatalogItem* gone = Coin(1);
    // the coin goes from the collection before anyone is told
    ASSERT_TRUE(doc->GetCollection().DeleteCollectible(gone));
    EXPECT_EQ(pane->GetCurrentPicture(), nullptr);
    pane->OnToolTipLink(wxS("edit"));
    EXPECT_TRUE(ui.texts.empty());
    EXPECT_FALSE(pane->GetPreview()->HasImage());
    doc->UpdateViews(UpdateHint::ItemDeleted);
    PumpUntilSettled();
    EXPECT_FALSE(pane->GetPreview()->HasImage() && pane->GetCurrentOwner() == nullptr);
    // what the list selects now shows its own pictures, if any
    const CCatalogItem* selected = view->GetSelectedItem();
    EXPECT_EQ(pane->GetCurrentOwner(), selected && selected->GetImages().GetCount() ? selected : nullptr);
    pane->GetPreview()->Refresh();
    PumpUntilSettled();
    // the chooser names no picture of the coin that went, on this node or any other
    EXPECT_NE(pane->GetChooser()->GetValue(), caption);
    for (NodeKind kind : {kNodeCountries, kNodeContacts, kNodeCollection}) {
        Show(kind);
        EXPECT_NE(pane->GetChooser()->GetValue(), caption) << static_cast<int>(kind);
    }
}

TEST_F(ViewPaneTest, ANewCollectionChoosesNoPicture)
{
    SelectCoin(Coin(1));
    ASSERT_FALSE(pane->GetChooser()->GetValue().empty());
    // and the same from a node without a lower pane, which hears nothing meanwhile
    Show(8);
    ASSERT_TRUE(doc->OnNewDocument());
    PumpUntilSettled();
    EXPECT_EQ(pane->GetChooser()->GetValue(), wxString());
    EXPECT_EQ(pane->GetChooser()->GetCount(), 0u);
    EXPECT_FALSE(pane->GetPreview()->HasImage());
    EXPECT_EQ(pane->GetCurrentOwner(), nullptr);
    Screenshot(pane, wxS("pane-new-collection.png"));
}

TEST_F(ViewPaneTest, AfterAnOpenTheBarsAndPicturesShowTheRowThatLooksSelected)
{
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT);
    auto* treeBar = dynamic_cast<CCollectionTreeBar*>(frame->GetTreeBar());
    ASSERT_TRUE(treeBar);
    CMainBar* summary = frame->GetMainBar();
    // How many pixels of the row's top line have the highlight colour: the frame of the
    // selected row while the keys are in the tree.
    const auto framed = [this, &highlight](long row) {
        wxWindow* body = list->GetBodyWindow();
        const wxImage shot = CaptureWindow(body, true);
        const int y = static_cast<int>(row - list->GetTopRow()) * list->GetRowHeight();
        const int width = std::min(shot.GetWidth(), list->GetHeader()->GetTotalWidth());
        int count = 0;
        for (int x = 0; x < width; ++x)
            count += wxColour(shot.GetRed(x, y), shot.GetGreen(x, y), shot.GetBlue(x, y)) == highlight;
        return count * 10 > width * 9;
    };
    // The picture area shows the disc of the first coin's first picture.
    const auto discShown = [this] {
        const wxImage shot = CaptureWindow(pane->GetPreview(), true);
        int count = 0;
        for (int y = 0; y < shot.GetHeight(); ++y)
            for (int x = 0; x < shot.GetWidth(); ++x)
                count += std::abs(shot.GetRed(x, y) - 190) + std::abs(shot.GetGreen(x, y) - 140) +
                             std::abs(shot.GetBlue(x, y) - 60) < 30;
        return count > 500;
    };
    const wxString path = dir.File(wxS("coins.tam"));
    for (const char* way : {"named on the command line", "File > Open"}) {
        SCOPED_TRACE(way);
        if (wxString(way) == wxS("File > Open")) {
            wxTEST_DIALOG(frame->ProcessCommand(wxID_OPEN), ExpectFileChoice(path));
            PumpUntilSettled();
            root = doc->GetCollection().GetRootContainer();
        }
        ASSERT_TRUE(FocusOn(treeBar->GetTree()));
        PumpUntilSettled();
        const long row = list->GetFirstSelectedRow();
        ASSERT_EQ(row, 0) << "the first row is chosen after an open";
        CCatalogItem* item = list->GetItem(row);
        ASSERT_EQ(item, Coin(1));
        EXPECT_TRUE(framed(row));
        for (long other = 1; other < 4; ++other)
            EXPECT_FALSE(framed(other)) << other;
        // the bars and the pictures tell of that row's coin
        CStringArray lines;
        item->GetSummaryLines(lines, CMainBar::kShownLines);
        EXPECT_TRUE(PumpUntil([summary, &lines] { return summary->GetInfoLines() == lines; }));
        EXPECT_EQ(pane->GetCurrentOwner(), item);
        EXPECT_EQ(pane->GetChooser()->GetValue(), item->GetImageCaption(0));
        EXPECT_TRUE(discShown());
    }
    // A node without rows: nothing is selected, and nothing is shown.
    Show(kNodeContacts);
    ASSERT_EQ(list->GetFirstSelectedRow(), -1);
    EXPECT_TRUE(PumpUntil([summary] { return !summary->HasInfoLines(); }));
    EXPECT_EQ(pane->GetCurrentOwner(), nullptr);
    EXPECT_FALSE(discShown());
    Screenshot(frame, wxS("pane-no-selection.png"));
}

TEST_F(ViewPaneTest, TheCloseButtonHidesThePaneForTheKind)
{
    SelectCoin(Coin(1));
    ASSERT_TRUE(pane->IsShown());
    wxCommandEvent click(wxEVT_BUTTON, CViewPane::kCloseButtonId);
    click.SetEventObject(pane->GetCloseButton());
    pane->GetCloseButton()->ProcessWindowEvent(click);
    PumpUntilSettled();
    EXPECT_EQ(view->GetImageBarFlags()[kNodeCollection], 0);
    EXPECT_FALSE(pane->IsShown());
    EXPECT_EQ(list->GetSize().y, view->GetSplitPane()->GetClientSize().y);
}

TEST_F(ViewPaneTest, ViewImageBarBringsBackAClosedPaneAndTheChoiceIsStored)
{
    wxMenuBar* bar = frame->GetMenuBar();
    // whether View > Image Bar is enabled and checked
    auto item = [this, bar] {
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        return std::pair{bar->IsEnabled(cmd::kViewImageBar), bar->IsChecked(cmd::kViewImageBar)};
    };
    SelectCoin(Coin(1));
    EXPECT_EQ(item(), std::pair(true, true));
    wxCommandEvent click(wxEVT_BUTTON, CViewPane::kCloseButtonId);
    click.SetEventObject(pane->GetCloseButton());
    pane->GetCloseButton()->ProcessWindowEvent(click);
    PumpUntilSettled();
    EXPECT_FALSE(pane->IsShown());
    EXPECT_EQ(item(), std::pair(true, false));

    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewImageBar));
    PumpUntilSettled();
    EXPECT_TRUE(pane->IsShownOnScreen());
    EXPECT_EQ(view->GetImageBarFlags()[kNodeCollection], 1);
    EXPECT_TRUE(pane->GetPreview()->HasImage());
    EXPECT_LT(list->GetSize().y, view->GetSplitPane()->GetClientSize().y);
    EXPECT_EQ(item(), std::pair(true, true));

    // the countries start without their pane, which the command brings
    Show(2);
    EXPECT_FALSE(pane->IsShown());
    EXPECT_EQ(item(), std::pair(true, false));
    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewImageBar));
    PumpUntilSettled();
    EXPECT_TRUE(pane->IsShownOnScreen());
    EXPECT_EQ(item(), std::pair(true, true));

    // nodes without a lower pane, and statistics, whose pane is all the view shows
    for (NodeKind kind : {NodeKind(8), NodeKind(20), kNodeStatistics}) {
        Show(kind);
        EXPECT_EQ(item(), std::pair(false, false)) << int(kind);
        const auto flags = view->GetImageBarFlags();
        frame->ProcessCommand(cmd::kViewImageBar);
        EXPECT_EQ(view->GetImageBarFlags(), flags) << int(kind);
    }
    EXPECT_TRUE(pane->IsShown());

    // closing stores the choices, and the next start shows the countries' pane
    const wxString file = doc->GetFilename();
    ASSERT_TRUE(CloseMainFrame());
    EXPECT_EQ(GetSettingInt(wxS("ViewImageBar"), wxS("0"), -1), 1);
    EXPECT_EQ(GetSettingInt(wxS("ViewImageBar"), wxS("2"), -1), 1);
    ASSERT_NO_FATAL_FAILURE(StartProgram({file}, wxRect(0, 0, 1100, 850)));
    PumpUntilSettled();
    doc->ChangeView(2);
    PumpUntilSettled();
    EXPECT_TRUE(frame->GetMainView()->GetViewPane()->IsShownOnScreen());
}

// Delete container goes back to the collection, whose pane shows when its Image Bar is ticked,
// whether the container showed its own pane or not.
TEST_F(ViewPaneTest, AfterDeleteContainerThePaneShowsAsImageBarSays)
{
    // the menu bar is made again when the second container comes and when it goes
    auto ticked = [this] {
        frame->UpdateWindowUI(wxUPDATE_UI_RECURSE);
        const wxMenuBar* bar = frame->GetMenuBar();
        return bar->IsEnabled(cmd::kViewImageBar) && bar->IsChecked(cmd::kViewImageBar);
    };
    SelectCoin(Coin(1));
    ASSERT_TRUE(ticked());
    ASSERT_TRUE(pane->IsShownOnScreen());
    for (const bool containerPane : {false, true}) {
        SCOPED_TRACE(containerPane ? "the container's pane shown" : "the container's pane hidden");
        CContainer* box = doc->GetCollection().AddContainer();
        box->SetName(wxS("Box"));
        doc->UpdateViews(UpdateHint::ContainerAdded);
        Show(kNodeFirstContainer);
        ASSERT_FALSE(ticked()) << "a container starts without its pane";
        if (containerPane) {
            ASSERT_TRUE(frame->ProcessCommand(cmd::kViewImageBar));
            PumpUntilSettled();
        }
        ASSERT_EQ(pane->IsShown(), containerPane);
        ASSERT_TRUE(frame->IsCommandEnabled(cmd::kDeleteContainer));
        ASSERT_TRUE(frame->ProcessCommand(cmd::kDeleteContainer));
        PumpUntilSettled();
        ASSERT_EQ(doc->GetCollection().GetContainerCount(), 1);
        ASSERT_EQ(doc->GetCore().GetCurrentNodeKind(), kNodeCollection);
        EXPECT_TRUE(ticked());
        EXPECT_TRUE(pane->IsShownOnScreen());
        EXPECT_GT(pane->GetSize().y, 0);
        EXPECT_LT(list->GetSize().y, view->GetSplitPane()->GetClientSize().y);
        EXPECT_EQ(pane->GetCurrentOwner(), view->GetSelectedItem());
        EXPECT_TRUE(pane->GetPreview()->HasImage());
    }
}

TEST_F(ViewPaneTest, PictureCommandsFollowThePreview)
{
    auto enabled = [this](int command) {
        wxUpdateUIEvent update(cmd::WxIdOf(command));
        update.SetEventObject(frame);
        frame->ProcessWindowEvent(update);
        return update.GetEnabled();
    };
    SelectCoin(Coin(2));
    for (int command : {32821, 32822, 32831, 32833, 32834})
        EXPECT_FALSE(enabled(command)) << command;
    SelectCoin(Coin(1));
    for (int command : {32821, 32822, 32831, 32833, 32834})
        EXPECT_TRUE(enabled(command)) << command;
    const wxSize before(pane->GetPreview()->GetPicture().GetWidth(), pane->GetPreview()->GetPicture().GetHeight());
    // as the preview's menu sends it to the main window
    wxCommandEvent turn(wxEVT_MENU, cmd::WxIdOf(32833));
    turn.SetEventObject(frame);
    frame->ProcessWindowEvent(turn);
    PumpUntilSettled();
    EXPECT_EQ(pane->GetPreview()->GetPicture().GetWidth(), before.y);
    EXPECT_EQ(pane->GetPreview()->GetPicture().GetHeight(), before.x);
    // the stored picture is not turned, and nothing is modified
    EXPECT_FALSE(doc->IsModified());
    // a chart saves and copies itself, but has no picture to turn or read; the statistics page
    // has nothing of the kind
    struct Case
    {
        NodeKind kind;
        bool saves;
    };
    for (const Case c : {Case{kNodeByYear, true}, Case{kNodeStatistics, false}}) {
        Show(c.kind);
        EXPECT_EQ(enabled(32821), c.saves) << int(c.kind);
        EXPECT_EQ(enabled(32822), c.saves) << int(c.kind);
        for (int command : {32831, 32833})
            EXPECT_FALSE(enabled(command)) << int(c.kind) << " " << command;
    }
    // Copy image over the histogram puts the chart, at its size, on the clipboard
    Show(kNodeByYear);
    wxCommandEvent copy(wxEVT_MENU, cmd::WxIdOf(32822));
    copy.SetEventObject(frame);
    frame->ProcessWindowEvent(copy);
    PumpUntilSettled();
    wxBitmapDataObject data;
    ASSERT_TRUE(wxTheClipboard->Open());
    const bool got = wxTheClipboard->GetData(data);
    wxTheClipboard->Close();
    ASSERT_TRUE(got);
    EXPECT_EQ(data.GetBitmap().GetSize(), pane->GetHistogram()->GetClientSize());
}

TEST_F(ViewPaneTest, ThePicturesMenuOffersPictureCommandsOnlyWithAPicture)
{
    auto openMenu = [this] {
        const wxRect preview = pane->GetPreview()->GetScreenRect();
        return RightClickMenu(frame, preview.GetPosition() + wxPoint(preview.width / 2, preview.height / 2));
    };
    const int pictureCommands[] = {32800, 32821, 32822, 32831, 32833, 32834};

    SelectCoin(Coin(1));
    ASSERT_TRUE(pane->GetPreview()->HasImage());
    OpenedMenu opened = openMenu();
    EXPECT_EQ(opened.owner, frame);
    for (int command : pictureCommands)
        EXPECT_TRUE(opened.enabled[cmd::WxIdOf(command)]) << command;
    EXPECT_TRUE(SaveScreenshot(opened.picture, wxS("pane-picture-menu.png")));

    // a coin without pictures: the menu offers no picture command, full screen stays
    SelectCoin(Coin(2));
    ASSERT_FALSE(pane->GetPreview()->HasImage());
    opened = openMenu();
    ASSERT_EQ(opened.enabled.size(), 7u);
    for (int command : pictureCommands)
        EXPECT_FALSE(opened.enabled[cmd::WxIdOf(command)]) << command;
    EXPECT_TRUE(opened.enabled[cmd::WxIdOf(32893)]);
}

TEST_F(ViewPaneTest, TheChartMenuShowsTheFramesStatesOfItsItems)
{
    const int saveImage = cmd::WxIdOf(32821), copyImage = cmd::WxIdOf(32822);
    const int fullScreen = cmd::kViewFullScreen, saveView = cmd::kSaveView;
    auto openMenu = [this] {
        const wxRect chart = pane->GetHistogram()->GetScreenRect();
        return RightClickMenu(frame, chart.GetPosition() + wxPoint(chart.width / 2, chart.height / 2));
    };
    Show(kNodeByYear);
    ASSERT_TRUE(pane->GetHistogram()->IsShownOnScreen());
    ASSERT_GT(list->GetItemCount(), 0);
    OpenedMenu opened = openMenu();
    ASSERT_EQ(opened.enabled.size(), 4u);
    EXPECT_EQ(opened.owner, frame);
    for (int item : {saveImage, copyImage, fullScreen, saveView})
        EXPECT_TRUE(opened.enabled[item]) << item;
    EXPECT_FALSE(opened.checked[fullScreen]);
    EXPECT_TRUE(SaveScreenshot(opened.picture, wxS("pane-chart-menu.png")));

    // in full screen the item carries its check mark, as in the View menu
    ASSERT_TRUE(frame->ProcessCommand(fullScreen));
    ASSERT_TRUE(PumpUntil([this] { return frame->IsFullScreenActive(); }));
    ASSERT_TRUE(PumpUntil([this] { return pane->GetHistogram()->IsShownOnScreen(); }));
    PumpUntilSettled();
    opened = openMenu();
    EXPECT_TRUE(opened.checked[fullScreen]);
    EXPECT_TRUE(opened.enabled[fullScreen]);
    ASSERT_TRUE(frame->ProcessCommand(fullScreen));
    ASSERT_TRUE(PumpUntil([this] { return !frame->IsFullScreenActive(); }));
    PumpUntilSettled();
}

TEST_F(ViewPaneLanguageTest, StatisticsRowsAreNamedInTheNewLanguageAtOnce)
{
    // by continent, the third row chosen
    Show(kNodeByContinent);
    ASSERT_TRUE(Has(Cells(), wxS("Europe")));
    ASSERT_TRUE(Has(Cells(), wxS("Africa")));
    ASSERT_GE(list->GetItemCount(), 3);
    list->SelectRow(2);
    PumpUntilSettled();
    const wxString chosen = list->GetItemAt(2)->GetTitle();

    // View > Interface Language > German: the rows shown are named in German without choosing
    // the node again, and the same row stays chosen
    ASSERT_TRUE(frame->ProcessCommand(cmd::WxIdOf(61001)));
    ASSERT_TRUE(PumpUntil([this] { return frame->GetMenuBar()->GetMenuLabel(0) == wxS("&Datei"); }));
    EXPECT_TRUE(PumpUntil([this] { return Has(Cells(), wxS("Europa")); })) << Cells().size();
    const std::vector<wxString> german = Cells();
    EXPECT_TRUE(Has(german, wxS("Afrika")));
    EXPECT_FALSE(Has(german, wxS("Europe")));
    EXPECT_FALSE(Has(german, wxS("Africa")));
    EXPECT_EQ(list->GetFirstSelectedRow(), 2);
    EXPECT_NE(list->GetItemAt(2)->GetTitle(), chosen);
    EXPECT_EQ(doc->GetCore().GetCurrentNodeKind(), kNodeByContinent);
    // the continent chart still counts the coins by continent
    int withCoins = 0;
    for (int c = 0; c < kContinentCount; ++c)
        withCoins += pane->GetContinentChart()->GetLevel(c) != kNoItemsLevel;
    EXPECT_EQ(withCoins, 5);

    // and back to English
    ASSERT_TRUE(frame->ProcessCommand(cmd::kViewLanguageDefault));
    EXPECT_TRUE(PumpUntil([this] { return Has(Cells(), wxS("Europe")); }));
    EXPECT_FALSE(Has(Cells(), wxS("Europa")));
}
