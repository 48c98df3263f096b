// The item editor sheet: its placement, the page protocol as the sheet drives it (pages never
// shown write nothing, a page that does not validate keeps the user on it, OK applies every
// page), record navigation through the document's hints, index numbering and the Alt keys.
#include "tests/editors/EditorTest.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/gui/WindowManager.h"

#include "document/TamDocCore.h"
#include "base/AppContext.h"
#include "base/LangString.h"
#include "base/SettingsStore.h"
#include "editors/ItemPage.h"
#include "editors/PageValidators.h"
#include "kinds/Coin.h"
#include "kinds/KindFactory.h"
#include "mainwnd/FrameHost.h"
#include "model/CollectibleFactory.h"
#include "model/CollectionKind.h"
#include "model/Container.h"
#include "model/DocumentAccess.h"
#include "model/ItemEditor.h"
#include "model/ItemList.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/sizer.h>

using namespace vr;
using namespace vrtest;

namespace {

// A page with one number field; it records how the sheet drives it.
class SpyPage : public CItemPage
{
public:
    // With accepts false the page refuses its item in SetItem, which is how a test gets a page
    // that is left out of the sheet.
    explicit SpyPage(bool accepts = true) : m_accepts(accepts) {}

    // The call is counted before anything can refuse it. The number is only copied into the member
    // here; the text field gets it later through its validator. An item that is not a coin gives
    // 0.
    bool SetItem(CCollectionData* collection, CCatalogItem* item) override
    {
        ++setItemCalls;
        if (!CItemPage::SetItem(collection, item) || !m_accepts)
            return false;
        auto* coin = dynamic_cast<CCoin*>(item);
        number = coin ? coin->GetDuplicates() : 0;
        return true;
    }
    // Counting comes before the base's answer, so a page that was asked but never shown still
    // counts. If the base says false, or the item is not a coin, nothing is written.
    bool ApplyToItem(CCatalogItem& item) override
    {
        ++applyCalls;
        if (!CItemPage::ApplyToItem(item))
            return false;
        auto* coin = dynamic_cast<CCoin*>(&item);
        return coin && WriteIfDifferent(number, coin->GetDuplicates(), [coin](uint32_t n) { coin->SetDuplicates(n); });
    }
    // Counts the first fill apart from later ones, so that a test can tell building a page from
    // showing another item on it. The field needs no code here, as its validator carries the
    // number.
    bool FillControls(bool first) override
    {
        first ? ++firstFills : ++laterFills;
        return true;
    }
    void LoadTexts() override { ++textLoads; }

    wxTextCtrl* field = nullptr;
    uint32_t number = 0;
    int setItemCalls = 0;
    int applyCalls = 0;
    int firstFills = 0;
    int laterFills = 0;
    int textLoads = 0;

protected:
    void CreateControls() override
    {
        // The validator works on the address of number, which ties the field to this page object:
        // SetItem changes what the field will show, and what the user enters ends up where
        // ApplyToItem reads it.
        field = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0,
                               CNumberValidator(&number));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(field, 0, wxALL, 10);
        SetSizer(sizer);
    }

private:
    bool m_accepts;
};

// A document that records the hints it hears.
class HintDoc : public CTamDocCore
{
public:
    std::vector<UpdateHint> hints;

protected:
    // Hints are kept in order and with repeats, and are not passed on to the base, so a test can
    // compare the exact sequence.
    void SendHintToViews(UpdateHint hint) override { hints.push_back(hint); }
};

// Each test runs on its own settings file and with an empty message list. Sheets are modal, so a
// test registers its actions with WhenSheetShown first and then makes the call that blocks until
// those actions close the sheet.
class SheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini")));
        InstallKindFactory();
        // The list of messages is static and outlives a fixture, so what an earlier test recorded
        // has to be dropped.
        RecordingHost::Messages().clear();
        SetAppHost(&host);
    }
    void TearDown() override
    {
        // The host is a member of the fixture, so the global pointer to it must be cleared before
        // the fixture is destroyed.
        SetAppHost(nullptr);
        CSettingsStore::Get().Configure(false, wxString());
    }

    RecordingHost host;

    // Coins with index numbers 1.. and duplicates 0, in the root container and the list.
    void AddCoins(HintDoc& doc, int count)
    {
        // Meant to be called once in a test: numbering restarts at 1, and the last loop goes over
        // the whole coins vector, so a second call would add the earlier coins to rows again.
        for (int i = 0; i < count; ++i) {
            auto* coin = static_cast<CCoin*>(CreateCollectible(kKindCoin, nullptr));
            coin->SetIndex(static_cast<uint32_t>(i + 1));
            doc.GetCollection().GetRootContainer()->AddItem(coin);
            coins.push_back(coin);
        }
        doc.GetCollection().RebuildAllItems();
        for (CCoin* coin : coins)
            rows.Add(coin);
    }
    // A sheet with three spy pages, the second one not taking the item.
    CPropertySheetDlg* MakeSheet(CCatalogItem& item, CCollectionData& collection)
    {
        auto* sheet = new CPropertySheetDlg(wxS("Spy"));
        const wxChar* captions[] = {wxS("&First"), wxS("&Refused"), wxS("&Second")};
        for (int i = 0; i < 3; ++i) {
            auto page = std::make_unique<SpyPage>(i != 1);
            // The raw pointer is taken before the page is moved away. The refused page is
            // destroyed at the end of its pass, so spies[1] must not be used afterwards. The
            // sheet's tab 1 is therefore spies[2].
            spies[i] = page.get();
            // SetItem runs before the page joins the sheet because its answer decides whether
            // there is a tab at all.
            if (page->SetItem(&collection, &item))
                sheet->AddItemPage(std::move(page), captions[i], 4);
        }
        // The caller must end the sheet with Destroy, as is the rule for wxWidgets top-level
        // windows, and not with delete.
        return sheet;
    }

    TempDir dir;
    std::vector<CCoin*> coins;
    CItemList rows{false};
    SpyPage* spies[3] = {};
};

TEST_F(SheetTest, PlacementSectionsAndSizesByItemType)
{
    struct Case
    {
        int type;
        const wxChar* section;
        wxSize size;
    };
    const Case cases[] = {
        {1, wxS("DlgItemCollectible"), {650, 500}}, {7, wxS("DlgItemCollectible"), {650, 500}},
        {2, wxS("DlgItemCountry"), {580, 340}},     {3, wxS("DlgItemCurrency"), {580, 350}},
        {4, wxS("DlgItemQuality"), {550, 310}},     {5, wxS("DlgItemContact"), {550, 500}},
        {6, wxS("DlgItemStatsItem"), {700, 450}},   {9, wxS("DlgItem"), {500, 300}},
    };
    // Types 1 and 7 share a section, so a placement stored for one also serves the other.
    for (const Case& c : cases) {
        EXPECT_EQ(CPropertySheetDlg::PlacementSection(c.type), c.section) << c.type;
        EXPECT_EQ(CPropertySheetDlg::DefaultSize(c.type), c.size) << c.type;
    }
}

TEST_F(SheetTest, TheProgramsEditorOpensOnTheCollectionTheObjectBelongsTo)
{
    // a coin and a banknote collection in one process: each object gets its own collection's tabs
    InstallItemEditor(&GetMainWindow);
    HintDoc coinDoc;
    AddCoins(coinDoc, 1);
    HintDoc noteDoc;
    noteDoc.GetCollection().SetCollectionKind(kKindBanknote);
    CCatalogItem* note = CreateCollectible(kKindBanknote, nullptr);
    noteDoc.GetCollection().GetRootContainer()->AddItem(note);
    noteDoc.GetCollection().RebuildAllItems();
    struct Case
    {
        CCatalogItem* item;
        wxString firstTab;
    };
    const Case cases[] = {{coins[0], CLangString(14100).GetText()}, {note, CLangString(14120).GetText()}};
    for (const Case& c : cases) {
        wxString firstTab;
        WhenSheetShown([&](CPropertySheetDlg& s) {
            firstTab = s.GetPageCaption(0);
            ClickSheetButton(s, wxID_CANCEL);
        });
        // No collection is passed in, so the editor has to find it from the item. The first tab's
        // caption shows which one it found, since coins and banknotes have different first tabs.
        // Cancel makes the call return false.
        EXPECT_FALSE(RunItemEditor(*c.item, wxS("Edit"), false, nullptr, false, false, false));
        EXPECT_EQ(firstTab, c.firstTab);
    }
    EXPECT_TRUE(coinDoc.hints.empty());
    EXPECT_TRUE(noteDoc.hints.empty());
}

TEST_F(SheetTest, OnlyShownPagesWriteAndOkAppliesEveryPage)
{
    HintDoc doc;
    AddCoins(doc, 1);
    // The deleter calls Destroy instead of delete. As the sheet is declared after the document, it
    // also goes first, while the collection and the coin still exist.
    std::unique_ptr<CPropertySheetDlg, void (*)(CPropertySheetDlg*)> sheet(MakeSheet(*coins[0], doc.GetCollection()),
                                                                          [](CPropertySheetDlg* s) { s->Destroy(); });
    ASSERT_EQ(sheet->GetItemPageCount(), 2u) << "the refusing page is left out";
    EXPECT_EQ(sheet->GetPageCaption(1), wxS("&Second"));
    EXPECT_EQ(sheet->GetBookCtrl()->GetPageText(1), wxS("Second")) << "GTK tabs show no mnemonics";

    // Starts as true, the value the check below rejects, so the test also fails if the actions
    // never run.
    bool secondShownAtStart = true;
    WhenSheetShown([&](CPropertySheetDlg& s) {
        secondShownAtStart = spies[2]->IsInitialised();
        EXPECT_TRUE(spies[0]->IsInitialised());
        EXPECT_EQ(spies[0]->field->GetValue(), wxS("0"));
        spies[0]->field->SetValue(wxS("3"));
        ClickSheetButton(s, wxID_OK);
    });
    EXPECT_EQ(sheet->RunSheet(*coins[0], &doc.GetCollection(), nullptr), wxID_OK);
    EXPECT_FALSE(secondShownAtStart) << "a page is built when it is first shown";
    EXPECT_EQ(spies[0]->firstFills, 1);
    EXPECT_EQ(spies[0]->textLoads, 1);
    // OK by itself wrote nothing: the apply counts of 1 below come from this call, and it is this
    // call that carries the 3 from the page to the coin.
    EXPECT_TRUE(sheet->ApplyPages(*coins[0]));
    EXPECT_EQ(coins[0]->GetDuplicates(), 3u);
    EXPECT_EQ(spies[0]->applyCalls, 1);
    EXPECT_EQ(spies[2]->applyCalls, 1) << "every page is asked, also after one reported a change";
    EXPECT_EQ(spies[2]->firstFills, 0) << "a page never shown was never filled and wrote nothing";
    EXPECT_TRUE(doc.hints.empty()) << "the sheet itself tells the document nothing on OK";
}

TEST_F(SheetTest, AFieldThatDoesNotValidateKeepsTheUserOnItsPage)
{
    HintDoc doc;
    AddCoins(doc, 1);
    CPropertySheetDlg* sheet = MakeSheet(*coins[0], doc.GetCollection());
    int selectionAfterSwitch = -1;
    bool stillModal = false;
    WhenSheetShown([&](CPropertySheetDlg& s) {
        spies[0]->field->SetValue(wxS("abc"));
        // The switch to the second tab is not judged here, because the return to the first page
        // may come only with later events. The nested WhenSheetShown looks at the selection after
        // those have run.
        s.GetBookCtrl()->SetSelection(1);
        // what the user sees once the events of the switch have run
        WhenSheetShown([&](CPropertySheetDlg& s) {
            selectionAfterSwitch = s.GetBookCtrl()->GetSelection();
            ClickSheetButton(s, wxID_OK);
            // Read right after the click: a sheet that had accepted OK would no longer be modal.
            // The valid 12 then lets the second OK through.
            stillModal = s.IsModal();
            spies[0]->field->SetValue(wxS("12"));
            ClickSheetButton(s, wxID_OK);
        });
    });
    EXPECT_EQ(sheet->RunSheet(*coins[0], &doc.GetCollection(), nullptr), wxID_OK);
    EXPECT_EQ(selectionAfterSwitch, 0);
    EXPECT_TRUE(stillModal) << "OK stays while a field does not validate";
    // One message comes from the attempted tab switch and one from the refused OK. The assertion
    // also guards the index on the next line.
    ASSERT_GE(RecordingHost::Messages().size(), 2u);
    EXPECT_EQ(RecordingHost::Messages()[0], wxS("Please enter a positive integer."));
    EXPECT_TRUE(sheet->ApplyPages(*coins[0]));
    EXPECT_EQ(coins[0]->GetDuplicates(), 12u);
    sheet->Destroy();
}

TEST_F(SheetTest, MovesApplyTellTheDocumentAndSelectTheNeighbour)
{
    HintDoc doc;
    AddCoins(doc, 3);
    CPropertySheetDlg* sheet = MakeSheet(*coins[0], doc.GetCollection());
    bool navigationMade = false;
    std::vector<bool> enabledAtEnd;
    wxWindow* focusAtEnd = nullptr;
    // The path is coin 0 to 1 to 2, a refused jump, then back to 0. Coin 0 gets 5 and coin 2 gets
    // 7 on leaving, while coin 1 is passed unchanged.
    WhenSheetShown([&](CPropertySheetDlg& s) {
        CNavButtons& nav = s.GetNavButtons();
        navigationMade = nav.IsCreated();
        // a change, then next: the change is written and the document hears 202
        spies[0]->field->SetValue(wxS("5"));
        ClickSheetButton(s, CNavButtons::kNextId);
        EXPECT_EQ(s.GetCurrentItem(), coins[1]);
        EXPECT_EQ(spies[0]->field->GetValue(), wxS("0")) << "the page shows the new item";
        EXPECT_EQ(s.GetTitle(), coins[1]->GetDisplayTitle());
        // no change, next: nothing written, no hint
        ClickSheetButton(s, CNavButtons::kNextId);
        // a field that does not validate stops the move
        spies[0]->field->SetValue(wxS("x"));
        ClickSheetButton(s, CNavButtons::kFirstId);
        EXPECT_EQ(s.GetCurrentItem(), coins[2]);
        spies[0]->field->SetValue(wxS("7"));
        ClickSheetButton(s, CNavButtons::kFirstId);
        for (int i = 0; i < 4; ++i)
            enabledAtEnd.push_back(nav.GetButton(i)->IsEnabled());
        // The button just clicked is disabled on the first row and cannot keep the focus, so the
        // sheet has to hand it to another button.
        focusAtEnd = wxWindow::FindFocus();
        ClickSheetButton(s, wxID_CANCEL);
    });
    // Passing rows is what gives the sheet neighbours to move to; the tests that pass nullptr here
    // have no navigation.
    EXPECT_EQ(sheet->RunSheet(*coins[0], &doc.GetCollection(), &rows), wxID_CANCEL);
    EXPECT_TRUE(navigationMade);
    EXPECT_EQ(coins[0]->GetDuplicates(), 5u);
    EXPECT_EQ(coins[1]->GetDuplicates(), 0u);
    EXPECT_EQ(coins[2]->GetDuplicates(), 7u) << "changes made before a move stay after Cancel";
    // Three completed moves give two hints, because leaving coin 1 changed nothing.
    EXPECT_EQ(doc.hints, (std::vector<UpdateHint>{UpdateHint::ItemChanged, UpdateHint::ItemChanged}));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(enabledAtEnd, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(focusAtEnd, sheet->GetNavButtons().GetButton(2)) << "on the first row the focus goes to next";
    EXPECT_EQ(spies[0]->firstFills, 1);
    // One later fill for each completed move; the jump stopped by "x" did not refill the page.
    EXPECT_EQ(spies[0]->laterFills, 3);
    sheet->Destroy();
}

TEST_F(SheetTest, NoNeighbourNoNavigationButtons)
{
    HintDoc doc;
    AddCoins(doc, 1);
    CPropertySheetDlg* sheet = MakeSheet(*coins[0], doc.GetCollection());
    bool made = true;
    WhenSheetShown([&](CPropertySheetDlg& s) {
        made = s.GetNavButtons().IsCreated();
        // With a single row there is no neighbour, and a move to a null item must be refused
        // without closing the sheet.
        EXPECT_FALSE(s.MoveToItem(nullptr));
        ClickSheetButton(s, wxID_CANCEL);
    });
    sheet->RunSheet(*coins[0], &doc.GetCollection(), &rows);
    EXPECT_FALSE(made);
    sheet->Destroy();
}

TEST_F(SheetTest, PlacementIsKeptPerItemTypeAndComesBackOntoTheScreen)
{
    HintDoc doc;
    AddCoins(doc, 1);
    const wxRect screen = wxDisplay(0u).GetClientArea();
    struct Case
    {
        wxRect stored;
        bool onScreen;
    };
    // The second place lies 2000 pixels beyond the bottom right corner of the screen. It has to be
    // brought back into the client area with its size of 600 by 420 intact.
    const Case cases[] = {
        {wxRect(screen.x + 30, screen.y + 40, 600, 420), true},
        {wxRect(screen.GetRight() + 2000, screen.GetBottom() + 2000, 600, 420), false},
    };
    for (const Case& c : cases) {
        // Stored anew in each pass, because closing the sheet in the pass before wrote its own
        // placement over these values.
        WriteSettingInt(wxS("DlgItemCollectible"), wxS("x"), c.stored.x);
        WriteSettingInt(wxS("DlgItemCollectible"), wxS("y"), c.stored.y);
        WriteSettingInt(wxS("DlgItemCollectible"), wxS("cx"), c.stored.width);
        WriteSettingInt(wxS("DlgItemCollectible"), wxS("cy"), c.stored.height);
        CPropertySheetDlg* sheet = MakeSheet(*coins[0], doc.GetCollection());
        wxRect shown;
        WhenSheetShown([&](CPropertySheetDlg& s) {
            shown = s.GetRect();
            // The new size differs from the stored 600 by 420, so finding 640 by 480 afterwards
            // proves that closing writes the placement, even with Cancel.
            s.SetSize(s.GetRect().x, s.GetRect().y, 640, 480);
            ClickSheetButton(s, wxID_CANCEL);
        });
        sheet->RunSheet(*coins[0], &doc.GetCollection(), nullptr);
        sheet->Destroy();
        EXPECT_EQ(shown.GetSize(), c.stored.GetSize());
        EXPECT_TRUE(screen.Contains(shown)) << "stored at " << c.stored.x << "," << c.stored.y;
        if (c.onScreen)
            EXPECT_LE(std::abs(shown.x - c.stored.x) + std::abs(shown.y - c.stored.y), 60)
                << "a place on the screen is kept (the window manager may shift it a little)";
        EXPECT_EQ(GetSettingInt(wxS("DlgItemCollectible"), wxS("cx"), 0), 640);
        EXPECT_EQ(GetSettingInt(wxS("DlgItemCollectible"), wxS("cy"), 0), 480);
    }
    EXPECT_EQ(GetSettingInt(wxS("DlgItemCountry"), wxS("cx"), 0), 0) << "other item types keep their own";
}

TEST_F(SheetTest, UnderAWindowManagerEveryOpeningTakesTheStoredPlaceAndKeepsIt)
{
    WindowManager manager;
    if (!manager.Running())
        GTEST_SKIP() << "openbox could not be started on the display";
    HintDoc doc;
    AddCoins(doc, 1);
    const wxRect screen = wxDisplay(0u).GetClientArea();
    const wxRect stored(screen.x + 150, screen.y + 120, 600, 420);
    // Stored once, ahead of the loop: the second and third openings read what the previous closing
    // wrote, so a placement that drifts would show.
    WriteSettingInt(wxS("DlgItemCollectible"), wxS("x"), stored.x);
    WriteSettingInt(wxS("DlgItemCollectible"), wxS("y"), stored.y);
    WriteSettingInt(wxS("DlgItemCollectible"), wxS("cx"), stored.width);
    WriteSettingInt(wxS("DlgItemCollectible"), wxS("cy"), stored.height);
    // the window manager placed the second and later openings at the top-left corner
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        CPropertySheetDlg* sheet = MakeSheet(*coins[0], doc.GetCollection());
        wxRect shown;
        WhenSheetShown([&](CPropertySheetDlg& s) {
            // what the manager does with the window comes after it is mapped
            PumpUntilSettled();
            shown = s.GetScreenRect();
            ClickSheetButton(s, wxID_CANCEL);
        });
        sheet->RunSheet(*coins[0], &doc.GetCollection(), nullptr);
        sheet->Destroy();
        // Waits until the old sheet is really gone, so that the next opening does not share the
        // display with it.
        PumpUntilGone(sheet);
        EXPECT_LE(std::abs(shown.x - stored.x) + std::abs(shown.y - stored.y), 60)
            << "shown at " << shown.x << "," << shown.y;
        EXPECT_EQ(shown.GetSize(), stored.GetSize()) << shown.width << " x " << shown.height;
        // The shown place may be off by up to 60 pixels in total, but the stored one must match
        // exactly. If the manager's shift were saved, it would add up from one opening to the
        // next. The default of -1 cannot pass for a stored value.
        EXPECT_EQ(GetSettingInt(wxS("DlgItemCollectible"), wxS("x"), -1), stored.x);
        EXPECT_EQ(GetSettingInt(wxS("DlgItemCollectible"), wxS("y"), -1), stored.y);
        EXPECT_EQ(GetSettingInt(wxS("DlgItemCollectible"), wxS("cx"), -1), stored.width);
        EXPECT_EQ(GetSettingInt(wxS("DlgItemCollectible"), wxS("cy"), -1), stored.height);
    }
}

TEST_F(SheetTest, AltWithALetterSelectsTheTabThatMarksIt)
{
    CPropertySheetDlg* sheet = new CPropertySheetDlg(wxS("Keys"));
    const wxChar* captions[] = {wxS("&Coin"), wxS("Coin I&nfo"), wxS("&Collection"), wxS("Co&mments"),
                                wxS("Salt &&Pepper")};
    for (const wxChar* caption : captions) {
        auto page = std::make_unique<SpyPage>();
        sheet->AddItemPage(std::move(page), caption, 4);
    }
    struct Case
    {
        wxChar letter;
        int tab;
    };
    // "&&" is an "&" of the caption: it marks no letter
    const Case cases[] = {{'c', 0}, {'C', 0}, {'n', 1}, {'M', 3}, {'x', -1}, {'o', -1}, {'p', -1}, {'&', -1}};
    // Case is ignored, and the first tab wins when two mark the same letter: "&Coin" and
    // "&Collection" both mark c, which gives tab 0. The letter o occurs in captions but is not
    // marked, so it finds nothing.
    for (const Case& c : cases)
        EXPECT_EQ(sheet->FindMnemonicTab(c.letter), c.tab) << char(c.letter);

    // The event is built by hand and sent straight to the sheet, which is never shown here. The
    // selected page must be built all the same.
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = 'M';
    key.m_uniChar = 'M';
    key.SetAltDown(true);
    sheet->ProcessWindowEvent(key);
    EXPECT_EQ(sheet->GetBookCtrl()->GetSelection(), 3);
    EXPECT_TRUE(static_cast<CItemPage*>(sheet->GetBookCtrl()->GetPage(3))->IsInitialised());
    sheet->Destroy();
}

TEST_F(SheetTest, ANewCollectibleTakesTheNextIndexNumber)
{
    struct Case
    {
        std::vector<uint32_t> existing;
        bool isNew;
        int setting; // -1: not stored
        uint32_t expected;
    };
    // The next number is the highest plus one: 3, 7, 5 gives 8, not 6 after the last or 4 by
    // count. An expected 42 means that the preset index was left alone, because the setting is 0
    // or the item is not new.
    const Case cases[] = {
        {{}, true, -1, 1},
        {{3, 7, 5}, true, -1, 8},
        {{3, 7, 5}, true, 0, 42},
        {{3, 7, 5}, false, -1, 42},
    };
    // Answers the modal sheet with Cancel, so EditItem returns false. The index checked afterwards
    // was thus assigned without waiting for OK.
    CancelDialogs cancel;
    for (const Case& c : cases) {
        HintDoc doc;
        for (uint32_t index : c.existing) {
            auto* coin = static_cast<CCoin*>(CreateCollectible(kKindCoin, nullptr));
            coin->SetIndex(index);
            doc.GetCollection().GetRootContainer()->AddItem(coin);
        }
        doc.GetCollection().RebuildAllItems();
        if (c.setting >= 0)
            WriteSettingInt(wxS("Settings"), wxS("AutoCalcIndexID"), c.setting);
        // This coin is never added to the container, so the test owns it and its 42 does not count
        // among the existing numbers.
        std::unique_ptr<CCoin> coin(static_cast<CCoin*>(CreateCollectible(kKindCoin, nullptr)));
        coin->SetIndex(42);
        CPropertySheetDlg* sheet = new CPropertySheetDlg(wxS("New: Coin"));
        EXPECT_FALSE(sheet->EditItem(*coin, &doc.GetCollection(), c.isNew, nullptr, false, false, false));
        sheet->Destroy();
        EXPECT_EQ(coin->GetIndex(), c.expected);
        // Switches to another settings file. Otherwise the 0 stored by the third case would carry
        // over to the fourth, which would then give 42 even if the new-item flag were ignored.
        CSettingsStore::Get().Configure(true, dir.File(wxString::Format(wxS("s%u.ini"), c.expected)));
    }
}

} // namespace
