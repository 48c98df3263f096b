// The entries' editors in the running program: New Country adds a country to the countries
// list, a renamed currency shows in the coins' rows, a country's collectibles tab opens one of
// its coins, and a statistics row opens the collectibles it counted. Screenshots of a country
// and a contact sheet.
#include "tests/editors/EditorTest.h"
#include "tests/gui/ProgramTest.h"

#include "app/TamDoc.h"
#include "document/TamDocCore.h"
#include "base/ProgramDir.h"
#include "editors/ItemPageCollectibles.h"
#include "editors/ItemPageEntries.h"
#include "kinds/Coin.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "model/CollectionData.h"
#include "model/Container.h"
#include "listing/NodeKinds.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/textctrl.h>

#include <functional>

using namespace vr;
using namespace vrtest;

namespace {

// Each test queues its answer with WhenSheetShown before it opens a sheet, then pumps events until
// no sheet is running. Only after that does it read what the answer stored in the test's local
// variables, which the answer holds by reference and which must therefore outlive the sheet.
class EntryEditorsProgramTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        PumpUntilSettled();
        // The tests below add CCoin objects and look for a tab captioned "Coins", so another kind
        // of collection would fail them for the wrong reason.
        ASSERT_EQ(Doc()->GetCore().GetCollection().GetCollectionKind(), kKindCoin);
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        ResetCountryFlagMap();
    }
    static CTamDoc* Doc() { return App().GetDocument(); }
    // Null while there is no main window or view. The helpers below use the result unchecked, so
    // they are for a program that is up.
    static CFilteredCollectionList* List()
    {
        CTamMainFrame* main = App().GetMainFrame();
        return main && main->GetMainView() ? main->GetMainView()->GetList() : nullptr;
    }
    // Coins naming a country and a currency, and the entries they name.
    void AddCoins()
    {
        CCollectionData& collection = Doc()->GetCollection();
        // The order matters: the tests fetch Thaler as item 0 and Peso as item 2 of all items. Two
        // coins name Austria and one Spain, and Peso's "gulden" differs from Thaler's "Gulden"
        // only in its first letter.
        const struct
        {
            const wxChar* title;
            const wxChar* country;
            const wxChar* currency;
        } coins[] = {{wxS("Thaler"), wxS("Austria"), wxS("Gulden")},
                     {wxS("Krone"), wxS("Austria"), wxS("Krone")},
                     {wxS("Peso"), wxS("Spain"), wxS("gulden")}};
        for (const auto& c : coins) {
            auto* coin = new CCoin;
            coin->SetTitleText(c.title);
            coin->SetCountry(c.country);
            coin->SetCurrency(c.currency);
            collection.GetRootContainer()->AddItem(coin);
        }
        // a new collection may list them already
        for (const wxChar* name : {wxS("Austria"), wxS("Spain")}) {
            if (collection.GetCountryList()->FindByName(name))
                continue;
            auto* country = new CCountryEntry;
            country->SetTitleText(name);
            collection.GetCountryList()->Add(country);
        }
        // Only "Gulden" is given an entry here, as it is the one a test renames; "Krone" and
        // "gulden" are just names on their coins.
        if (!collection.GetCurrencyList()->FindByName(wxS("Gulden"))) {
            auto* gulden = new CCurrencyEntry;
            gulden->SetTitleText(wxS("Gulden"));
            collection.GetCurrencyList()->Add(gulden);
        }
        // The coins went straight into the container, so the collected items and the statistics
        // are rebuilt before the views are told to show them.
        collection.RebuildAllItems();
        collection.RebuildStatisticsItems();
        Doc()->UpdateViews(UpdateHint::ItemAdded);
        // Clears the flag last, so that a later IsModified answers for what the test did and not
        // for this preparation.
        Doc()->Modify(false);
        PumpUntilSettled();
    }
    // Whether some cell of the row shows the text.
    static bool RowShows(long row, const wxString& text)
    {
        // The whole cell must equal the text, a part is not enough; which column shows it is left
        // open.
        CFilteredCollectionList* list = List();
        for (int column = 0; column < list->GetColumnCount(); ++column)
            if (ListCellText(*list, row, column) == text)
                return true;
        return false;
    }
    // Enter on the row, as the user opens it.
    static void OpenRow(long row)
    {
        CFilteredCollectionList* list = List();
        // The key event names no row, so the selection decides which one opens.
        list->SelectRow(row);
        wxKeyEvent enter(wxEVT_KEY_DOWN);
        enter.m_keyCode = WXK_RETURN;
        list->GetBodyWindow()->GetEventHandler()->ProcessEvent(enter);
    }

};

} // namespace

TEST_F(EntryEditorsProgramTest, NewCountryAddsACountryThatTheCountriesListShows)
{
    bool shot = false;
    WhenSheetShown([&](CPropertySheetDlg& sheet) {
        auto* page = dynamic_cast<CItemPageCountry*>(sheet.GetItemPage(0));
        // A failed ASSERT leaves only this lambda and not the test, so the test also checks the
        // results afterwards.
        ASSERT_TRUE(page);
        page->Initialise();
        // ChangeValue sends no text event, so the new name has to reach the entry through OK and
        // not through a handler of typing.
        page->GetTitleEdit()->ChangeValue(wxS("Ruritania"));
        PumpUntilSettled();
        shot = SaveWindowScreenshot(&sheet, wxS("entry_country_sheet.png"));
        ClickSheetButton(sheet, wxID_OK);
    });
    // Ctrl+3
    ASSERT_TRUE(frame->ProcessCommand(cmd::kNewCountry));
    // This is also true when no sheet ever opened; the check of the screenshot flag after it tells
    // the two apart.
    ASSERT_TRUE(PumpUntil([] { return !RunningSheet(); }, 8000));
    EXPECT_TRUE(shot);
    CCountryEntry* added = Doc()->GetCollection().GetCountryList()->FindByName(wxS("Ruritania"));
    ASSERT_TRUE(added);
    Doc()->ChangeView(kNodeCountries);
    PumpUntilSettled();
    // Any row will do, as the place depends on the sorting; -1 would mean the list does not show
    // it.
    EXPECT_GE(List()->IndexOf(added), 0);
}

TEST_F(EntryEditorsProgramTest, ARenamedCurrencyShowsInTheCoinsRows)
{
    AddCoins();
    CCollectionData& collection = Doc()->GetCollection();
    Doc()->ChangeView(kNodeCurrencies);
    PumpUntilSettled();
    // The same pointer is read again after OK: the rename has to change this entry in place, not
    // put another in the list.
    CCurrencyEntry* gulden = collection.GetCurrencyList()->FindByName(wxS("Gulden"));
    ASSERT_TRUE(gulden);
    const int row = List()->IndexOf(gulden);
    ASSERT_GE(row, 0);
    WhenSheetShown([&](CPropertySheetDlg& sheet) {
        auto* page = dynamic_cast<CItemPageCurrency*>(sheet.GetItemPage(0));
        ASSERT_TRUE(page);
        page->Initialise();
        page->GetTitleEdit()->ChangeValue(wxS("Florin"));
        ClickSheetButton(sheet, wxID_OK);
    });
    OpenRow(row);
    ASSERT_TRUE(PumpUntil([] { return !RunningSheet(); }, 8000));
    EXPECT_EQ(gulden->GetTitle(), wxS("Florin"));
    EXPECT_TRUE(Doc()->IsModified());

    Doc()->ChangeView(kNodeCollection);
    PumpUntilSettled();
    // Items 0 and 2 are Thaler and Peso, in the order AddCoins added them. Thaler named "Gulden",
    // so its row must now read "Florin".
    auto* thaler = dynamic_cast<CCoin*>(collection.GetAllItems()->GetAt(0));
    auto* peso = dynamic_cast<CCoin*>(collection.GetAllItems()->GetAt(2));
    EXPECT_TRUE(RowShows(List()->IndexOf(thaler), wxS("Florin")));
    // another letter case is another currency
    EXPECT_EQ(peso->GetCurrency(), wxS("gulden"));
}

TEST_F(EntryEditorsProgramTest, TheCollectiblesTabOfACountryListsItsCoinsAndOpensOne)
{
    AddCoins();
    CCollectionData& collection = Doc()->GetCollection();
    CCountryEntry* austria = collection.GetCountryList()->FindByName(wxS("Austria"));
    ASSERT_TRUE(austria);
    Doc()->ChangeView(kNodeCountries);
    PumpUntilSettled();
    std::vector<wxString> listed;
    CCatalogItem* opened = nullptr;
    WhenSheetShown([&](CPropertySheetDlg& sheet) {
        CItemPage* tab = PageNamed(sheet, wxS("Coins"));
        ASSERT_TRUE(ShowPage(sheet, tab));
        auto* page = dynamic_cast<CItemPageCollectibles*>(tab);
        ASSERT_TRUE(page);
        for (CCatalogItem* item : page->GetItems())
            listed.push_back(item->GetTitle());
        // the coin's own sheet over the country's; its OK comes back here
        CPropertySheetDlg* outer = &sheet;
        // Looks for the second sheet and, while there is none, queues itself again. It refers to
        // itself by reference and lives in this lambda, so EditSelected must not return before the
        // inner sheet has been answered.
        std::function<void()> answerInner = [&opened, outer, &answerInner] {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* inner = dynamic_cast<CPropertySheetDlg*>(window);
                    inner && inner != outer && inner->IsModal() && inner->IsShownOnScreen()) {
                    // Taken before OK, while the sheet still has its item.
                    opened = inner->GetCurrentItem();
                    ClickSheetButton(*inner, wxID_OK);
                    return;
                }
            wxTheApp->CallAfter(answerInner);
        };
        // Queued before EditSelected, which stays in the inner sheet until that closes; queued
        // after it, the answer would come too late.
        wxTheApp->CallAfter(answerInner);
        page->EditSelected();
        ClickSheetButton(sheet, wxID_CANCEL);
    });
    OpenRow(List()->IndexOf(austria));
    ASSERT_TRUE(PumpUntil([] { return !RunningSheet(); }, 8000));
    EXPECT_EQ(listed, (std::vector<wxString>{wxS("Thaler"), wxS("Krone")}));
    // The test selects nothing in the tab, so the coin opened is its first, Thaler.
    EXPECT_EQ(opened, collection.GetAllItems()->GetAt(0));
}

TEST_F(EntryEditorsProgramTest, StatisticsRowsShowTheCollectiblesTheyCounted)
{
    AddCoins();
    CCollectionData& collection = Doc()->GetCollection();
    collection.GetAllItems()->GetAt(0)->SetTitleText(wxS("Thaler"));
    // "Box" and "box" must fall into one storage row counting 2, although currencies differing in
    // case stay apart. Krone gets no storage and is not counted.
    dynamic_cast<CCoin*>(collection.GetAllItems()->GetAt(0))->SetStorage(wxS("Box"));
    dynamic_cast<CCoin*>(collection.GetAllItems()->GetAt(2))->SetStorage(wxS("box"));
    const struct
    {
        NodeKind node;
        const wxChar* row;
        std::vector<wxString> tabs; // the first tab and the collectibles tab
        size_t listed;
    } cases[] = {
        // the rows by country are the countries themselves: their sheet with the coins tab
        {kNodeByCountry, wxS("Austria"), {wxS("Co&untry"), wxS("Coins")}, 2},
        // a row of a grouping: the collectibles tab alone
        {kNodeByStorage, wxS("Box"), {wxS("Coins")}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        Doc()->ChangeView(c.node);
        PumpUntilSettled();
        CFilteredCollectionList* list = List();
        // Rows are found by their exact title, so the storage row must carry the spelling "Box";
        // -1 stays when none matches.
        long found = -1;
        for (long row = 0; row < list->GetVirtualCount(); ++row)
            if (list->GetShownItems()->GetAt(static_cast<size_t>(row))->GetTitle() == c.row)
                found = row;
        ASSERT_GE(found, 0);
        std::vector<wxString> tabs;
        size_t listed = 0;
        WhenSheetShown([&](CPropertySheetDlg& sheet) {
            for (size_t i = 0; i < sheet.GetItemPageCount(); ++i) {
                tabs.push_back(sheet.GetPageCaption(i));
                if (auto* page = dynamic_cast<CItemPageCollectibles*>(sheet.GetItemPage(i)))
                    listed = page->GetItems().GetCount();
            }
            ClickSheetButton(sheet, wxID_CANCEL);
        });
        OpenRow(found);
        // Waiting for the captions as well keeps this from passing before the sheet has opened.
        ASSERT_TRUE(PumpUntil([&] { return !tabs.empty() && !RunningSheet(); }, 8000));
        ASSERT_FALSE(tabs.empty());
        EXPECT_EQ(tabs.front(), c.tabs.front());
        // For the storage row the first and last expected captions are the same "Coins", so both
        // checks look for the one tab.
        EXPECT_NE(std::find(tabs.begin(), tabs.end(), c.tabs.back()), tabs.end());
        EXPECT_EQ(listed, c.listed);
        EXPECT_FALSE(Doc()->IsModified());
    }
}

TEST_F(EntryEditorsProgramTest, AContactSheetShowsItsTabs)
{
    auto* ann = new CContactEntry;
    ann->SetTitleText(wxS("Ann Example"));
    ann->Set(CContactEntry::Email, wxS("ann@example.org"));
    ann->Set(CContactEntry::PhoneWork, wxS("+43 1 234 567"));
    Doc()->GetCollection().GetContactList()->Add(ann);
    Doc()->ChangeView(kNodeContacts);
    PumpUntilSettled();
    bool shot = false;
    std::vector<wxString> tabs;
    WhenSheetShown([&](CPropertySheetDlg& sheet) {
        for (size_t i = 0; i < sheet.GetItemPageCount(); ++i)
            tabs.push_back(sheet.GetPageCaption(i));
        PumpUntilSettled();
        shot = SaveWindowScreenshot(&sheet, wxS("entry_contact_sheet.png"));
        // OK and not Cancel: even a confirmed sheet must leave the document unmodified when
        // nothing was edited.
        ClickSheetButton(sheet, wxID_OK);
    });
    OpenRow(List()->IndexOf(ann));
    ASSERT_TRUE(PumpUntil([] { return !RunningSheet(); }, 8000));
    EXPECT_TRUE(shot);
    // Guards the two indexed reads below; further tabs are allowed.
    ASSERT_GE(tabs.size(), 2u);
    EXPECT_EQ(tabs[0], wxS("Co&ntact"));
    EXPECT_EQ(tabs[1], wxS("&Address"));
    // looking changes nothing
    EXPECT_FALSE(Doc()->IsModified());
}
