// The collectibles tab of the reference entries and of the statistics rows: which collectibles
// it lists, its rows' colours and numbers, type-ahead, opening a listed collectible, and the
// sheet a statistics row opens.
#include "tests/editors/CollectiblePageKit.h"

#include "base/SettingsStore.h"
#include "controls/ImageButton.h"
#include "editors/ItemPageCollectibles.h"
#include "mainwnd/FrameHost.h"
#include "mainwnd/WindowSettings.h"
#include "model/Container.h"
#include "model/DocumentAccess.h"
#include "model/ItemEditor.h"
#include "listing/StatsItems.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/DialogAnswers.h"

#include <wx/listctrl.h>

using namespace vr;
using namespace vrtest;

namespace {

// Counts the editors asked for and answers as told.
class CountingEditor : public IItemEditor
{
public:
    // Notes which item was asked for and returns the prepared answer at once, so no sheet opens.
    // The other arguments play no part here and stay unnamed.
    bool EditItem(CCatalogItem& item, const wxString&, bool, CItemList*, bool, bool, bool) override
    {
        // Noted before the answer is given, so a refused edit is recorded too. The last step of
        // EditOpensTheSelectedCollectibleAndF2TheSame needs this.
        edited.push_back(&item);
        return answer;
    }
    // One pointer per call, in the order of the calls; the same item opened twice stands here
    // twice. The items are not owned.
    std::vector<CCatalogItem*> edited;
    bool answer = true;
};

// GoogleTest builds a new fixture for each test, so every test starts with its own temporary
// folder, message recorder and coin collection. What outlives a test is the settings store and the
// installed editor, and TearDown sets both back.
class CollectiblesPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini")));
        // The tests compare display titles with the bare text given to AddCoin, so the template
        // holds the title and nothing else.
        coins.data.SetTitleTemplate(wxS("[title]"));
        // The last test of the fixture expects a tab captioned "Coins", this noun with a capital.
        coins.data.SetItemNounPlural(wxS("coins"));
    }
    // Runs after the test body has ended but before the fixture's members are destroyed. An editor
    // held by a local unique_ptr is already gone by then, so another must be installed here before
    // anything asks for one.
    void TearDown() override
    {
        // the program's editor again, as the other tests find it
        InstallItemEditor(&GetMainWindow);
        // Done while the temporary folder still exists, as dir is destroyed only after TearDown.
        CSettingsStore::Get().Configure(false, wxString());
    }
    // Puts a coin into the given container, or into the root container when none is named, and
    // hands back the pointer so that a test can set further fields such as the storage.
    CMoneyCollectible* AddCoin(const wxString& title, const wxString& country, CContainer* into = nullptr)
    {
        auto* coin = new RawCoin;
        coin->SetTitleText(title);
        coin->SetCountry(country);
        (into ? into : coins.data.GetRootContainer())->AddItem(coin);
        // The coin was added straight to a container, so the collection's flat list and its
        // statistics are rebuilt after each coin; tests read GetAllItems right after this call.
        coins.data.RebuildAllItems();
        coins.data.RebuildStatisticsItems();
        return coin;
    }
    CCountryEntry* AddCountry(const wxString& name)
    {
        auto* entry = new CCountryEntry;
        entry->SetTitleText(name);
        coins.data.GetCountryList()->Add(entry);
        return entry;
    }

    TempDir dir;
    RecordMessages messages;
    MoneyCollection coins{kKindCoin};
};

// Reads the rows through the virtual list's own text callback, so the result has the order and the
// wording the list would draw. Column 0 holds the title.
std::vector<wxString> Titles(const CCollectiblesListCtrl& list)
{
    std::vector<wxString> titles;
    for (long row = 0; row < list.GetVirtualCount(); ++row)
        titles.push_back(list.OnGetItemText(row, 0));
    return titles;
}

} // namespace

// Four coins go in and two are listed. "Ducat" is left out because its country is written
// "austria" and the match is exact in case; "Wished" is left out because its container does not
// count in the statistics.
TEST_F(CollectiblesPageTest, ListsTheCollectiblesInStatisticsThatNameTheEntry)
{
    CContainer* wishes = coins.data.AddContainer();
    wishes->SetUseInStatistics(false);
    AddCoin(wxS("Thaler"), wxS("Austria"));
    AddCoin(wxS("Ducat"), wxS("austria"));
    AddCoin(wxS("Wished"), wxS("Austria"), wishes);
    AddCoin(wxS("Krone"), wxS("Austria"));
    CCountryEntry* austria = AddCountry(wxS("Austria"));
    OpenSheet open(*austria, coins.data);
    auto* page = open.Show<CItemPageCollectibles>();
    ASSERT_TRUE(page);
    EXPECT_EQ(Titles(*page->GetList()), (std::vector<wxString>{wxS("Thaler"), wxS("Krone")}));
    // the number before the title
    EXPECT_EQ(page->GetList()->OnGetItemText(1, 1), wxS("2"));
    // The title is column 0 and the number column 1, but they are displayed the other way round.
    // Code that asks for a text by column still uses the unswapped indexes, as the line above does
    // with column 1.
    EXPECT_EQ(page->GetList()->GetColumnPositions(), (std::vector<int>{1, 0}));
    // the titles show at the tab's first look, before any resize of the sheet
    EXPECT_GE(page->GetList()->GetColumnWidth(0) + page->GetList()->GetColumnWidth(1),
              page->GetList()->GetBodyWindow()->GetClientSize().x - 2);
    EXPECT_GT(page->GetList()->GetColumnWidth(0), 200);
    EXPECT_EQ(page->GetList()->GetFirstSelected(), 0);
    EXPECT_TRUE(page->GetEditButton()->IsEnabled());
    // Export writes the tab's collectibles; the chooser offers no name made for a container
    ASSERT_TRUE(page->GetExportButton()->IsEnabled());
    const wxString path = dir.File(wxS("austria.csv"));
    // A text the dialog would not propose by itself, so that the check below fails if the chooser
    // never reports its proposal.
    wxString proposed = wxS("<none>");
    wxTEST_DIALOG(page->GetExportButton()->Click(), ExpectFileChoice(path, wxID_OK, &proposed));
    EXPECT_EQ(proposed, wxString());
    // a CSV row per listed coin, the one in the wish list left out
    const std::string written = ReadFile(path);
    size_t rows = 0;
    // Stepping one past the start of a match keeps find from returning the same match again. The
    // loop ends when no further country cell with its separator is found.
    for (size_t at = 0; (at = written.find("Austria;", at)) != std::string::npos; ++at)
        ++rows;
    EXPECT_EQ(rows, 2u) << written;
    // nothing of the entry is written
    EXPECT_FALSE(open.sheet->ApplyPages(*austria));
}

// One case for each kind of reference entry that can be unused: the coin in the collection names a
// country none of them is called. The page still opens, with no rows, and no way of asking for an
// edit may reach the editor.
TEST_F(CollectiblesPageTest, AnUnusedEntryShowsAnEmptyListAndDisabledButtons)
{
    AddCoin(wxS("Thaler"), wxS("Austria"));
    // Declared outside the loop, so it outlives every sheet opened below; SetItemEditor gets a
    // bare pointer and ownership stays here.
    auto countingEditor = std::make_unique<CountingEditor>();
    SetItemEditor(countingEditor.get());
    const struct
    {
        const char* what;
        // A function rather than a finished entry, so each entry is made and added to its list
        // only when its case runs.
        std::function<CCatalogItem*()> make;
    } cases[] = {
        {"country", [this] { return AddCountry(wxS("Spain")); }},
        {"currency", [this] {
             auto* entry = new CCurrencyEntry;
             entry->SetTitleText(wxS("Peseta"));
             coins.data.GetCurrencyList()->Add(entry);
             return entry;
         }},
        {"contact", [this] {
             auto* entry = new CContactEntry;
             entry->SetTitleText(wxS("Nobody"));
             coins.data.GetContactList()->Add(entry);
             return entry;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CCatalogItem* entry = c.make();
        OpenSheet open(*entry, coins.data);
        auto* page = open.Show<CItemPageCollectibles>();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->GetList()->GetVirtualCount(), 0);
        EXPECT_FALSE(page->GetEditButton()->IsEnabled());
        EXPECT_FALSE(page->GetExportButton()->IsEnabled());
        // F2, Enter and the edit command do nothing
        wxKeyEvent f2(wxEVT_CHAR_HOOK);
        // The wxKeyEvent constructor takes only the event type, so the key is set through the
        // public member. Handing the event to the window's handler spares the test from needing
        // the real keyboard focus.
        f2.m_keyCode = WXK_F2;
        page->GetList()->GetBodyWindow()->GetEventHandler()->ProcessEvent(f2);
        page->EditSelected();
        EXPECT_TRUE(countingEditor->edited.empty());
    }
}

// Even rows take ListItemBkColor2 and odd rows ListItemBkColor1. The colours are asked for again
// after the settings change, with the list still open, so a list that kept them from its creation
// would fail.
TEST_F(CollectiblesPageTest, RowsAlternateTheColoursOfTheSettings)
{
    AddCoin(wxS("A"), wxS("Austria"));
    AddCoin(wxS("B"), wxS("Austria"));
    CCountryEntry* austria = AddCountry(wxS("Austria"));
    OpenSheet open(*austria, coins.data);
    auto* page = open.Show<CItemPageCollectibles>();
    ASSERT_TRUE(page);
    CCollectiblesListCtrl* list = page->GetList();
    EXPECT_TRUE(list->UsesRowColors());
    // the defaults, then the settings as they are at each row
    EXPECT_EQ(list->GetRowColor(0), wxColour(238, 244, 254));
    EXPECT_EQ(list->GetRowColor(1), wxColour(250, 250, 253));
    // The stored number has red in its lowest byte: 0x0000FF becomes wxColour(255, 0, 0) and
    // 0x00FF00 becomes wxColour(0, 255, 0).
    WriteSettingInt(wxS("Settings"), wxS("ListItemBkColor2"), 0x0000FF);
    WriteSettingInt(wxS("Settings"), wxS("ListItemBkColor1"), 0x00FF00);
    EXPECT_EQ(list->GetRowColor(0), ColourFromSetting(ListRowColor2()));
    EXPECT_EQ(list->GetRowColor(0), wxColour(255, 0, 0));
    EXPECT_EQ(list->GetRowColor(1), wxColour(0, 255, 0));
    // Only two coins exist, yet the row after them has a colour as well: the pattern follows from
    // the row number alone.
    EXPECT_EQ(list->GetRowColor(2), wxColour(255, 0, 0));
}

// The rows are 0 Ducat, 1 Thaler, 2 dime, 3 Krone and 4 Taler. The search compares the start of
// the title and includes the row it starts from, as "ta" from row 4 finds row 4.
TEST_F(CollectiblesPageTest, TypeAheadFindsTitlesInAnyCaseAndWraps)
{
    for (const wxChar* title : {wxS("Ducat"), wxS("Thaler"), wxS("dime"), wxS("Krone"), wxS("Taler")})
        AddCoin(title, wxS("Austria"));
    CCountryEntry* austria = AddCountry(wxS("Austria"));
    OpenSheet open(*austria, coins.data);
    auto* page = open.Show<CItemPageCollectibles>();
    ASSERT_TRUE(page);
    CCollectiblesListCtrl* list = page->GetList();
    // From row 3, "d" passes Krone and Taler and comes round to row 0. A start beyond the end, 99
    // here, also begins at the top. An unknown text and an empty one both give -1.
    const struct
    {
        const wxChar* typed;
        long start;
        long found;
    } cases[] = {
        {wxS("d"), 0, 0},     {wxS("D"), 1, 2},      {wxS("d"), 3, 0}, // wraps to the top
        {wxS("THA"), 0, 1},   {wxS("t"), 2, 4},      {wxS("ta"), 4, 4},
        {wxS("zloty"), 0, -1}, {wxS("k"), 99, 3},    {wxS(""), 0, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list->OnFindItem(c.typed, c.start), c.found) << c.typed << " from " << c.start;

    // typed into the list: the next row that begins with the letter
    list->SelectRow(1);
    wxKeyEvent key(wxEVT_CHAR);
    key.m_keyCode = 't';
    key.m_uniChar = 't';
    list->GetBodyWindow()->GetEventHandler()->ProcessEvent(key);
    EXPECT_EQ(list->GetFirstSelected(), 4);
}

// Three ways to open a coin, each leaving one entry in the editor's record: the button, F2 and the
// activation of a row. The button is clicked before any row is chosen, so its entry shows that the
// first row starts out selected.
TEST_F(CollectiblesPageTest, EditOpensTheSelectedCollectibleAndF2TheSame)
{
    CMoneyCollectible* thaler = AddCoin(wxS("Thaler"), wxS("Austria"));
    CMoneyCollectible* krone = AddCoin(wxS("Krone"), wxS("Austria"));
    CCountryEntry* austria = AddCountry(wxS("Austria"));
    // Made before the sheet, so that it is destroyed after it: locals go in reverse order, and the
    // page may ask for the editor as long as the sheet lives.
    auto countingEditor = std::make_unique<CountingEditor>();
    SetItemEditor(countingEditor.get());
    OpenSheet open(*austria, coins.data);
    auto* page = open.Show<CItemPageCollectibles>();
    ASSERT_TRUE(page);
    ClickButton(page->GetEditButton());
    page->GetList()->SelectRow(1);
    wxKeyEvent f2(wxEVT_CHAR_HOOK);
    f2.m_keyCode = WXK_F2;
    page->GetList()->GetBodyWindow()->GetEventHandler()->ProcessEvent(f2);
    // From here on the editor reports that nothing was changed. The activation must reach it all
    // the same, which gives the second "krone" in the record.
    countingEditor->answer = false;
    wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, page->GetList()->GetId());
    activated.SetEventObject(page->GetList());
    page->GetList()->ProcessWindowEvent(activated);
    EXPECT_EQ(countingEditor->edited,
              (std::vector<CCatalogItem*>{static_cast<CCatalogItem*>(thaler), krone, krone}));
}

// Storages are matched without regard to case, so the row "box" takes in both "Box" and "BOX"; the
// country entries above are matched exactly.
TEST_F(CollectiblesPageTest, AStatisticsRowShowsWhatItCountedOrNothing)
{
    AddCoin(wxS("Thaler"), wxS("Austria"))->SetStorage(wxS("Box"));
    AddCoin(wxS("Ducat"), wxS("Austria"))->SetStorage(wxS("BOX"));
    AddCoin(wxS("Peso"), wxS("Spain"))->SetStorage(wxS("Drawer"));
    CContainer* wishes = coins.data.AddContainer();
    wishes->SetUseInStatistics(false);
    // Shares the storage "Drawer" with Peso but sits in a container outside the statistics, so the
    // "Drawer" row lists Peso alone.
    AddCoin(wxS("Wished"), wxS("Spain"), wishes)->SetStorage(wxS("Drawer"));
    const struct
    {
        const wxChar* row;
        std::vector<wxString> listed; // empty: the page refuses the row
    } cases[] = {
        {wxS("box"), {wxS("Thaler"), wxS("Ducat")}},
        {wxS("Drawer"), {wxS("Peso")}},
        {wxS("Shelf"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        CStatsItem row(kNodeByStorage);
        row.SetTitleText(c.row);
        CItemPageCollectibles page;
        // SetItem itself tells whether the page applies to the row: false when no coin matches, as
        // for "Shelf". The page needs no sheet or window for this.
        EXPECT_EQ(page.SetItem(&coins.data, &row), !c.listed.empty());
        std::vector<wxString> titles;
        for (CCatalogItem* item : page.GetItems())
            titles.push_back(item->GetDisplayTitle());
        EXPECT_EQ(titles, c.listed);
    }
    // collectibles and import rows have no such tab
    CItemPageCollectibles page;
    EXPECT_FALSE(page.SetItem(&coins.data, coins.data.GetAllItems()->GetAt(0)));
    EXPECT_FALSE(page.SetItem(&coins.data, nullptr));
}

TEST_F(CollectiblesPageTest, TheProgramsEditorShowsARowsCollectiblesOnTheirOwnTab)
{
    InstallItemEditor(&GetMainWindow);
    AddCoin(wxS("Thaler"), wxS("Austria"));
    CStatsItem row(kNodeByStorage);
    row.SetTitleText(wxS("Box"));
    // a row of this collection's statistics: the sheet takes the row's collection
    row.SetCollection(&coins.data);
    // An empty list is passed first. Nothing may open, so no sheet handler has been set up for
    // this call.
    CItemList none;
    // a row that counted none opens nothing
    GetItemEditor()->ShowCollectibles(row, wxS("Statistics by Storage, Box"), none);
    EXPECT_EQ(RunningSheet(), nullptr);

    // The coin was given no storage, though the row is titled "Box". One row in the sheet
    // therefore shows that the page lists the collectibles handed over and does not search for
    // them by the row's title.
    CItemList counted;
    counted.Add(coins.data.GetAllItems()->GetAt(0));
    std::vector<wxString> tabs;
    wxString caption;
    // Starts at -1, so a handler that never ran or a page without a list cannot be taken for an
    // empty list.
    long rows = -1;
    // Registered before ShowCollectibles is called, because the handler does its work while the
    // sheet is up and its Cancel is what closes it. The values are copied out here and compared
    // afterwards, when the sheet is no longer needed.
    WhenSheetShown([&](CPropertySheetDlg& sheet) {
        for (size_t i = 0; i < sheet.GetItemPageCount(); ++i)
            tabs.push_back(sheet.GetPageCaption(i));
        caption = sheet.GetTitle();
        if (auto* page = dynamic_cast<CItemPageCollectibles*>(sheet.GetItemPage(0)))
            rows = page->GetList() ? page->GetList()->GetVirtualCount() : -1;
        ClickSheetButton(sheet, wxID_CANCEL);
    });
    GetItemEditor()->ShowCollectibles(row, wxS("Statistics by Storage, Box"), counted);
    EXPECT_EQ(tabs, (std::vector<wxString>{wxS("Coins")}));
    EXPECT_EQ(caption, wxS("Statistics by Storage, Box"));
    EXPECT_EQ(rows, 1);
}
