// The first tab of coins and banknotes: face value, country, currency, year, circulation,
// region, mint and coin type.
#include "tests/editors/CollectiblePageKit.h"

#include "document/PluginManager.h"
#include "tests/common/TestPlugins.h"
#include "tests/gui/WindowManager.h"

#include "controls/ImageButton.h"
#include "controls/ReferenceCombo.h"
#include "editors/ItemPageMoney.h"
#include "mainwnd/FrameHost.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/imaglist.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstring>

using namespace vr;
using namespace vrtest;

namespace {

// The user clicks a check box into the state.
void Click(wxCheckBox* box, bool checked)
{
    // SetValue on a wxCheckBox sends no event, so the click is built by hand below. The state goes
    // in first, so that a handler reading the box already sees the new value.
    box->SetValue(checked);
    wxCommandEvent clicked(wxEVT_CHECKBOX, box->GetId());
    clicked.SetEventObject(box);
    // The event carries the state as well, for a handler that asks the event instead of the box.
    clicked.SetInt(checked);
    box->ProcessWindowEvent(clicked);
}

// The text of the selected line. No selection gives "(none)", so a comparison fails with readable
// text and wxNOT_FOUND is not cast to a huge unsigned index.
wxString Selected(const CReferenceCombo* picker)
{
    const int line = picker->GetSelection();
    return line == wxNOT_FOUND ? wxString(wxS("(none)")) : picker->GetString(static_cast<unsigned>(line));
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// googletest builds a new fixture object for each test, so the member below starts afresh every
// time, while the static helper fills whichever collection a test has made itself.
class MoneyPageTest : public ::testing::Test
{
protected:
    // A collection of the kind with a few countries (one gone) and currencies in its lists.
    static void AddLists(MoneyCollection& collection)
    {
        collection.AddCountry(wxS("Austria"), true);
        collection.AddCountry(wxS("Belgium"), true);
        // The false marks the country that is gone. Choosing this one clears the in-circulation
        // box, as ACountryThatIsGoneUnticksInCirculation checks.
        collection.AddCountry(wxS("Yugoslavia"), false);
        collection.AddCurrency(wxS("Euro"));
        collection.AddCurrency(wxS("Schilling"));
    }

    RecordMessages messages;
};

} // namespace

// Opens the tab on awkward stored values, saves without an edit and expects ApplyPages to report
// no change. The page may therefore not simply write back what its controls hold: the face value's
// text is rounded and a check box knows only two states.
TEST_F(MoneyPageTest, LookingAndOkWriteNothing)
{
    struct Case
    {
        const char* name;
        CollectionKind kind;
        double faceValue;
        // The field rounds to 15 significant digits, so 123456789.123456789 shows as
        // 123456789.123457. Reading that text back would give another double.
        const wxChar* shown; // the face value's text
        // Raw integers, not bools: -1 and 7 both tick the box and must come back as -1 and 7, not
        // as 1.
        int32_t inUse;
        int32_t regional;
        // A negative year such as -44 counts as set, since only 0 leaves SetYear uncalled.
        int year; // 0: not set
        const wxChar* country;
        const wxChar* currency;
        const wxChar* mint;
        // Used for coins only; the banknote row's value is not stored anywhere.
        int coinType;
    };
    const Case cases[] = {
        {"a sum that no decimal text holds, flags of every bit", kKindCoin, 0.1 + 0.2, wxS("0.3"), -1, -1, 1999,
         wxS("Austria"), wxS("Euro"), wxS("Vienna"), 2},
        {"more digits than the field shows", kKindCoin, 123456789.123456789, wxS("123456789.123457"), 0, 2, 0,
         wxS(""), wxS("n/a"), wxS(""), 0},
        {"a banknote naming what the lists lack", kKindBanknote, 1e-7 * 3, wxS("3e-07"), 7, 0, -44,
         wxS("Atlantis"), wxS("N/A"), wxS("Royal Mint"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoneyCollection collection(c.kind);
        AddLists(collection);
        CMoneyCollectible* item = collection.Add();
        item->SetNominal(c.faceValue);
        // The casts are static and unchecked, so the kind has to pick the class before the raw
        // flags are touched.
        if (c.kind == kKindCoin) {
            static_cast<RawCoin*>(item)->SetRawFlags(c.inUse, c.regional);
            static_cast<CCoin*>(item)->SetCoinType(c.coinType);
        } else {
            static_cast<RawBanknote*>(item)->SetRawFlags(c.inUse, c.regional);
        }
        if (c.year)
            item->SetYear(c.year);
        item->SetCountry(c.country);
        item->SetCurrency(c.currency);
        item->SetMint(c.mint);
        item->SetRegion(wxS("North"));

        OpenSheet open(*item, collection.data);
        auto* page = open.Show<CItemPageMoney>();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->GetFaceValueEdit()->GetValue(), c.shown);
        // Whatever is not zero shows as ticked, hence the comparison with 0 and not with 1.
        EXPECT_EQ(page->GetInUseBox()->GetValue(), c.inUse != 0);
        EXPECT_EQ(page->GetRegionalBox()->GetValue(), c.regional != 0);
        EXPECT_EQ(page->GetYearSetBox()->GetValue(), c.year != 0);
        EXPECT_EQ(page->GetYearEdit()->IsEnabled(), c.year != 0);
        // SaveControls takes the controls' contents into the page, and ApplyPages then carries
        // them to the item. The false below means that nothing differed.
        ASSERT_TRUE(page->SaveControls());
        EXPECT_FALSE(open.sheet->ApplyPages(*item));
        EXPECT_TRUE(SameBits(item->GetNominal(), c.faceValue));
        const int32_t inUse = c.kind == kKindCoin ? static_cast<RawCoin*>(item)->RawInUse()
                                                  : static_cast<RawBanknote*>(item)->RawInUse();
        const int32_t regional = c.kind == kKindCoin ? static_cast<RawCoin*>(item)->RawRegional()
                                                     : static_cast<RawBanknote*>(item)->RawRegional();
        EXPECT_EQ(inUse, c.inUse);
        EXPECT_EQ(regional, c.regional);
        EXPECT_EQ(item->IsYearSet(), c.year != 0);
        // "Atlantis" is in no list of the collection, yet the name has to survive the picker, as
        // does the exact spelling of "n/a" and "N/A".
        EXPECT_EQ(item->GetCountry(), c.country);
        EXPECT_EQ(item->GetCurrency(), c.currency);
        EXPECT_EQ(item->GetMint(), c.mint);
        EXPECT_TRUE(RecordingHost::Messages().empty());
    }
}

// Changes the fields through the controls, applies them, then opens the same item a second time.
// The second opening checks both directions: the stored values fill the controls again, and saving
// them unchanged reports no change.
TEST_F(MoneyPageTest, EveryFieldRoundTripsForCoinsAndBanknotes)
{
    for (CollectionKind kind : {kKindCoin, kKindBanknote}) {
        SCOPED_TRACE(kind == kKindCoin ? "coin" : "banknote");
        MoneyCollection collection(kind);
        AddLists(collection);
        // The mint list is filled from the collection's items, so another item has to name
        // Brussels before the sheet opens, or there would be no such line to choose.
        collection.Add()->SetMint(wxS("Brussels"));
        CMoneyCollectible* item = collection.Add();
        item->SetCountry(wxS("Austria"));
        item->SetCurrency(wxS("Schilling"));
        // Starts as the opposite of what the test clicks, so the false expected later can only
        // come from the page.
        item->SetInUse(true);
        {
            // The inner block ends this sheet's object before the second one is made for the same
            // item.
            OpenSheet open(*item, collection.data);
            auto* page = open.Show<CItemPageMoney>();
            ASSERT_TRUE(page);
            // ChangeValue sends no text event, unlike SetValue, so the page has to read the field
            // when it saves and cannot count on having been told of the edit.
            page->GetFaceValueEdit()->ChangeValue(wxS("12.5"));
            ASSERT_TRUE(ChooseInList(page->GetCountryPicker(), wxS("Belgium")));
            ASSERT_TRUE(ChooseInList(page->GetCurrencyPicker(), wxS("Euro")));
            // The item has no year yet; the tick is what enables the year field.
            Click(page->GetYearSetBox(), true);
            EXPECT_TRUE(page->GetYearEdit()->IsEnabled());
            page->GetYearEdit()->ChangeValue(wxS("1987"));
            Click(page->GetInUseBox(), false);
            Click(page->GetRegionalBox(), true);
            EXPECT_TRUE(page->GetRegionCombo()->IsEnabled());
            page->GetRegionCombo()->SetValue(wxS("Flanders"));
            ASSERT_TRUE(ChooseInList(page->GetMintCombo(), wxS("Brussels")));
            if (kind == kKindCoin)
                ASSERT_TRUE(ChooseInList(page->GetCoinTypeList(), wxS("Circulating commemoratives")));
            PumpUntilSettled();
            ASSERT_TRUE(page->SaveControls());
            EXPECT_TRUE(open.sheet->ApplyPages(*item));
        }
        // 12.5 is exact in binary, so plain equality is enough here, unlike for the sums in the
        // test above.
        EXPECT_EQ(item->GetNominal(), 12.5);
        EXPECT_EQ(item->GetCountry(), wxS("Belgium"));
        EXPECT_EQ(item->GetCurrency(), wxS("Euro"));
        EXPECT_TRUE(item->IsYearSet());
        EXPECT_EQ(item->GetYearValue(), 1987);
        EXPECT_FALSE(item->GetInUse());
        EXPECT_TRUE(item->IsRegional());
        EXPECT_EQ(item->GetRegion(), wxS("Flanders"));
        EXPECT_EQ(item->GetMint(), wxS("Brussels"));
        // The chosen text is the second of three lines, thus type 1. A banknote has no type to
        // choose and answers 0.
        EXPECT_EQ(item->GetCoinType(), kind == kKindCoin ? 1 : 0);

        // opened again, the page shows what was stored, and writes nothing back
        OpenSheet open(*item, collection.data);
        auto* page = open.Show<CItemPageMoney>();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->GetFaceValueEdit()->GetValue(), wxS("12.5"));
        EXPECT_EQ(Selected(page->GetCountryPicker()), wxS("Belgium"));
        EXPECT_EQ(Selected(page->GetCurrencyPicker()), wxS("Euro"));
        EXPECT_TRUE(page->GetYearSetBox()->GetValue());
        EXPECT_EQ(page->GetYearEdit()->GetValue(), wxS("1987"));
        EXPECT_FALSE(page->GetInUseBox()->GetValue());
        EXPECT_TRUE(page->GetRegionalBox()->GetValue());
        EXPECT_EQ(page->GetRegionCombo()->GetValue(), wxS("Flanders"));
        EXPECT_EQ(page->GetMintCombo()->GetValue(), wxS("Brussels"));
        // The label and the list go together: both are hidden on a banknote's tab.
        EXPECT_EQ(page->GetCoinTypeList()->IsShown(), kind == kKindCoin);
        EXPECT_EQ(page->GetCoinTypeLabel()->IsShown(), kind == kKindCoin);
        if (kind == kKindCoin)
            EXPECT_EQ(page->GetCoinTypeList()->GetSelection(), 1);
        ASSERT_TRUE(page->SaveControls());
        // False now, although the same calls returned true above: the controls hold just what the
        // item already stores.
        EXPECT_FALSE(open.sheet->ApplyPages(*item));
    }
}

TEST_F(MoneyPageTest, CoinTypesAreTheThreeTextsWithoutMarkers)
{
    MoneyCollection coins(kKindCoin);
    CMoneyCollectible* coin = coins.Add();
    OpenSheet open(*coin, coins.data);
    auto* page = open.Show<CItemPageMoney>();
    ASSERT_TRUE(page);
    CReferenceCombo* types = page->GetCoinTypeList();
    ASSERT_EQ(types->GetCount(), 3u);
    EXPECT_EQ(types->GetString(0), wxS("Regular issue coinage"));
    EXPECT_EQ(types->GetString(2), wxS("Non circulating legal tender (NCLT)"));
    EXPECT_EQ(types->GetSelection(), 0);
    // GetLabel keeps the "&" of the keyboard shortcut, so the marker is part of the expected text
    // here and for the button.
    EXPECT_EQ(page->GetCoinTypeLabel()->GetLabel(), wxS("Coin &Type:"));
    // greyed without a "Dates Calculator" plug-in
    EXPECT_FALSE(page->GetDatesCalculatorButton()->IsEnabled());
    EXPECT_EQ(page->GetDatesCalculatorButton()->GetLabel(), wxS("&Dates Calculator ..."));
    // the sheet calls the coin's tab "&Coin", a banknote's "&Banknote"
    EXPECT_EQ(open.sheet->GetPageCaption(0), wxS("&Coin"));
    // The banknote's sheet opens while the coin's is still there, so each caption must come from
    // its own item.
    MoneyCollection notes(kKindBanknote);
    CMoneyCollectible* note = notes.Add();
    OpenSheet noteSheet(*note, notes.data);
    ASSERT_TRUE(noteSheet.Show<CItemPageMoney>());
    EXPECT_EQ(noteSheet.sheet->GetPageCaption(0), wxS("&Banknote"));
}

// Covers the three sorts of country the picker can offer: listed but gone, listed and existing,
// and named only by an item. Only the first clears the box; an unlisted name says nothing about
// circulation and leaves it ticked.
TEST_F(MoneyPageTest, ACountryThatIsGoneUnticksInCirculation)
{
    struct Case
    {
        const wxChar* country;
        bool inUseAfter;
    };
    const Case cases[] = {{wxS("Yugoslavia"), false}, {wxS("Belgium"), true}, {wxS("Atlantis"), true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.country);
        MoneyCollection coins(kKindCoin);
        AddLists(coins);
        coins.Add()->SetCountry(wxS("Atlantis")); // named by a coin, not in the list
        CMoneyCollectible* coin = coins.Add();
        coin->SetCountry(wxS("Austria"));
        // Ticked at the start, so a cleared box after the choice is the choice's doing.
        coin->SetInUse(true);
        OpenSheet open(*coin, coins.data);
        auto* page = open.Show<CItemPageMoney>();
        ASSERT_TRUE(page);
        ASSERT_TRUE(ChooseInList(page->GetCountryPicker(), c.country));
        EXPECT_EQ(page->GetInUseBox()->GetValue(), c.inUseAfter);
        ASSERT_TRUE(page->SaveControls());
        // True in all three cases, even where the box stays as it was, because the country itself
        // has changed.
        EXPECT_TRUE(page->ApplyToItem(*coin));
        EXPECT_EQ(coin->GetCountry(), c.country);
        EXPECT_EQ(coin->GetInUse(), c.inUseAfter);
    }
}

// The number and the "set" flag of a year are stored apart, and so are a region's text and its
// flag. Clearing a box must change the flag alone and not wipe the value beside it.
TEST_F(MoneyPageTest, YearAndRegionBoxes)
{
    MoneyCollection coins(kKindCoin);
    CMoneyCollectible* coin = coins.Add();
    coin->SetYear(1925);
    // Has to follow SetYear, which marks the year as set: in the other order the coin would end up
    // with 1925 and a set flag.
    coin->SetYearFlag(false);
    coin->SetRegional(true);
    coin->SetRegion(wxS("Tyrol"));
    OpenSheet open(*coin, coins.data);
    auto* page = open.Show<CItemPageMoney>();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->GetYearEdit()->IsEnabled());
    // The greyed field still shows the stored number, so the user finds it again on ticking the
    // box.
    EXPECT_EQ(page->GetYearEdit()->GetValue(), wxS("1925"));

    // an unchecked year with a changed number keeps the number, still not set
    page->GetYearEdit()->ChangeValue(wxS("1930"));
    // the region box cleared: the field greys, its text stays and is written
    Click(page->GetRegionalBox(), false);
    EXPECT_FALSE(page->GetRegionCombo()->IsEnabled());
    EXPECT_EQ(page->GetRegionCombo()->GetValue(), wxS("Tyrol"));
    // Code can fill a greyed field although the user cannot, which shows that saving reads the
    // text whether or not the field is enabled.
    page->GetRegionCombo()->SetValue(wxS("Salzburg"));
    PumpUntilSettled();
    ASSERT_TRUE(page->SaveControls());
    EXPECT_TRUE(page->ApplyToItem(*coin));
    EXPECT_EQ(coin->GetYearValue(), 1930);
    EXPECT_FALSE(coin->IsYearSet());
    EXPECT_FALSE(coin->IsRegional());
    EXPECT_EQ(coin->GetRegion(), wxS("Salzburg"));

    // ticking the year box enables the field and puts the keys there
    Click(page->GetYearSetBox(), true);
    EXPECT_TRUE(page->GetYearEdit()->IsEnabled());
    // The focus may arrive some events later, hence polling instead of a single look.
    EXPECT_TRUE(PumpUntil([page] { return wxWindow::FindFocus() == page->GetYearEdit(); }, 1000));
}

// Clicks the button with a plug-in installed and follows the year out and back: the page sends it
// as XML, takes the answer into the year field and stores it on saving. The year box must stay as
// it was, even when the answer changes the number.
TEST_F(MoneyPageTest, TheDatesCalculatorAnswersTheYear)
{
    // the test calculator answers the year asked for plus one; both of that name are asked
    PluginFolder folder;
    // The same plug-in is installed under two names, which is why the log must show two "dates
    // Dates" entries for one click.
    folder.Install(wxS("dates"));
    folder.Install(wxS("dates"), 0755, wxS("dates2"));
    folder.Install(wxS("edit"));
    // Loading comes before any sheet opens; without a calculator the button is greyed and the test
    // would stop at its enabled check.
    ASSERT_TRUE(CPluginManager::Program().LoadPlugins());
    struct Case
    {
        int year;
        bool set;
        const char* request; // the year between the tags
        // 1925 becomes 1926. "N/A" counts as 0 and so comes back as 1.
        int after;
    };
    const Case cases[] = {
        {1925, true, "1925", 1926},
        {1925, false, "N/A", 1}, // a year not set asks with the empty-year text
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        // The log would otherwise carry over from the case before, and the count of 2 would no
        // longer hold.
        folder.ClearLog();
        MoneyCollection coins(kKindCoin);
        CMoneyCollectible* coin = coins.Add();
        coin->SetYear(c.year);
        coin->SetYearFlag(c.set);
        OpenSheet open(*coin, coins.data);
        auto* page = open.Show<CItemPageMoney>();
        ASSERT_TRUE(page);
        ASSERT_TRUE(page->GetDatesCalculatorButton()->IsEnabled());
        wxCommandEvent click(wxEVT_BUTTON, page->GetDatesCalculatorButton()->GetId());
        click.SetEventObject(page->GetDatesCalculatorButton());
        // The event is handled before this call returns, so the log and the field can be checked
        // at once, without pumping.
        page->GetDatesCalculatorButton()->ProcessWindowEvent(click);
        // Compared byte for byte, so the CR LF line ends and the tabs belong to what the plug-in
        // is promised.
        EXPECT_EQ(folder.LastInput(), std::string("<collection>\r\n\t<item>\r\n\t\t<year>") + c.request +
                                          "</year>\r\n\t</item>\r\n</collection>");
        EXPECT_EQ(folder.CountOf("dates Dates"), 2u);
        EXPECT_EQ(page->GetYearEdit()->GetValue(), wxString::Format(wxS("%d"), c.after));
        EXPECT_EQ(page->GetYearSetBox()->GetValue(), c.set);
        ASSERT_TRUE(page->SaveControls());
        // The unset year is applied too: the coin's hidden 1925 turns into 1 while its flag stays
        // false.
        EXPECT_TRUE(page->ApplyToItem(*coin));
        EXPECT_EQ(coin->GetYearValue(), c.after);
        EXPECT_EQ(coin->IsYearSet(), c.set);
    }
    // the calculator's library stays loaded for the next call
    EXPECT_NE(CPluginManager::Program().GetLoadedPath(), wxS(""));
    // The manager is shared by the whole program. Left loaded, the plug-ins would enable the
    // button that CoinTypesAreTheThreeTextsWithoutMarkers expects to be greyed.
    CPluginManager::Program().Reset();
}

// Each bad text must stop SaveControls with exactly one prompt, and ApplyToItem after the refusal
// must leave the coin alone. One sheet serves all the cases, so each must put back what it
// changed.
TEST_F(MoneyPageTest, NumbersThatAreNoNumbersAreRefused)
{
    struct Case
    {
        bool faceValue;
        const wxChar* text;
        const wxChar* prompt;
    };
    // A comma is not taken as a decimal point, and 99999999999 is made of digits only but lies
    // beyond a 32-bit integer's 2147483647, so it is refused like "19a".
    const Case cases[] = {{true, wxS("abc"), wxS("Please enter a number.")},
                          {true, wxS("1,5"), wxS("Please enter a number.")},
                          {false, wxS("19a"), wxS("Please enter an integer.")},
                          {false, wxS("99999999999"), wxS("Please enter an integer.")}};
    MoneyCollection coins(kKindCoin);
    CMoneyCollectible* coin = coins.Add();
    coin->SetNominal(2);
    coin->SetYear(1950);
    OpenSheet open(*coin, coins.data);
    auto* page = open.Show<CItemPageMoney>();
    ASSERT_TRUE(page);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Emptied for each case, so that the size of 1 below counts this refusal alone.
        RecordingHost::Messages().clear();
        wxTextCtrl* edit = c.faceValue ? page->GetFaceValueEdit() : page->GetYearEdit();
        const wxString before = edit->GetValue();
        edit->ChangeValue(c.text);
        EXPECT_FALSE(page->SaveControls());
        ASSERT_EQ(RecordingHost::Messages().size(), 1u);
        EXPECT_EQ(RecordingHost::Messages()[0], c.prompt);
        EXPECT_FALSE(page->ApplyToItem(*coin));
        // A face value left at "abc" would still be refused when the year is tried, and the wrong
        // prompt would appear.
        edit->ChangeValue(before);
    }
    EXPECT_EQ(coin->GetNominal(), 2.0);
    EXPECT_EQ(coin->GetYearValue(), 1950);
}

// Types with simulated keys, so the whole path is covered: the letters reach the combo, the
// completion list opens, Down picks its line and Return takes it into the field.
TEST_F(MoneyPageTest, AMintIsCompletedFromTypedLetters)
{
    MoneyCollection coins(kKindCoin);
    // Philadelphia is given twice to show that repeats collapse: three different mints and the
    // empty line make the 4 counted below.
    for (const wxChar* mint : {wxS("Philadelphia"), wxS("Paris"), wxS("Denver"), wxS("Philadelphia")})
        coins.Add()->SetMint(mint);
    CMoneyCollectible* coin = coins.Add();
    OpenSheet open(*coin, coins.data);
    auto* page = open.Show<CItemPageMoney>();
    ASSERT_TRUE(page);
    // every mint once, and the empty one
    EXPECT_EQ(page->GetMintCombo()->GetCount(), 4u);

    wxComboBox* mint = page->GetMintCombo();
    mint->SetFocus();
    // Simulated keys go to whatever window has the keyboard, so typing may start only once they
    // are known to arrive here.
    ASSERT_TRUE(PumpUntilKeysReach(mint));
    wxUIActionSimulator sim;
    {
        // The watch exists before the keys are sent, so none can slip by, and waiting for the last
        // letter covers the two before it.
        InputWatch typed;
        // Small letters must match the capital P; "phi" also rules out Paris, which shares only
        // the first letter.
        sim.Text("phi");
        typed.WaitForKey('i');
    }
    CAutoCompleteList* list = page->GetMintCompletion().GetList();
    // The list opens in answer to the typing, at some later event. Sending Down earlier could
    // reach the combo itself instead.
    ASSERT_TRUE(PumpUntil([list] { return list->IsShown(); }));
    {
        InputWatch typed;
        sim.Char(WXK_DOWN);
        typed.WaitForKey(WXK_DOWN);
    }
    {
        InputWatch typed;
        sim.Char(WXK_RETURN);
        typed.WaitForKey(WXK_RETURN);
    }
    EXPECT_EQ(mint->GetValue(), wxS("Philadelphia"));
    ASSERT_TRUE(page->SaveControls());
    EXPECT_TRUE(page->ApplyToItem(*coin));
    EXPECT_EQ(coin->GetMint(), wxS("Philadelphia"));
}

// The wheel turned with the pointer resting on a drop-down of the coin's tab, without a click:
// only the drop-down that has the keyboard focus turns; any other leaves the wheel to the page
// holding it. OK saves what the tab shows.
TEST_F(MoneyPageTest, TheWheelTurnsOnlyTheDropDownThatHasTheFocus)
{
    static const wxChar* const kCoinTypes[] = {wxS("Regular issue coinage"), wxS("Circulating commemoratives"),
                                               wxS("Non circulating legal tender (NCLT)")};
    struct Field
    {
        const char* name;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        wxWindow* (*of)(const CItemPageMoney&);
        bool atArrow; // GTK's own drop-down turns under its arrow, not under its text
        const wxChar* shown;
        const wxChar* next; // the line after it
    };
    // The order matters: the checks after OK read entries 0, 1 and 2 as coin type, currency and
    // mint.
    const Field fields[] = {
        {"coin type, drawn by the program", [](const CItemPageMoney& p) -> wxWindow* { return p.GetCoinTypeList(); },
         false, kCoinTypes[0], kCoinTypes[1]},
        {"currency, drawn by the program", [](const CItemPageMoney& p) -> wxWindow* { return p.GetCurrencyPicker(); },
         false, wxS("Drachma"), wxS("Dram")},
        {"mint, GTK's own", [](const CItemPageMoney& p) -> wxWindow* { return p.GetMintCombo(); }, true,
         wxS("Athens"), wxS("Corinth")},
    };
    // A wxWindow is no wxTextEntry, so reaching the text takes a cross cast, which only
    // dynamic_cast can do. The UTF-8 strings make a failed comparison readable.
    const auto shownIn = [](wxWindow* field) { return dynamic_cast<wxTextEntry*>(field)->GetValue().utf8_string(); };
    const auto text = [](const wxChar* t) { return wxString(t).utf8_string(); };
    for (bool focused : {false, true}) {
        SCOPED_TRACE(focused ? "each drop-down with the focus" : "the focus in the face value");
        MoneyCollection coins(kKindCoin);
        coins.AddCurrency(wxS("Drachma"));
        coins.AddCurrency(wxS("Dram"));
        // Another coin's mint supplies the line after Athens; without it the wheel would have
        // nowhere to go.
        coins.Add()->SetMint(wxS("Corinth"));
        auto* coin = static_cast<CCoin*>(coins.Add());
        coin->SetCurrency(wxS("Drachma"));
        coin->SetMint(wxS("Athens"));
        // Set up before EditItem, which returns only when the sheet is closed: the lambda does its
        // work meanwhile, and the locals it captures by reference are still alive then.
        WhenSheetShown([&](CPropertySheetDlg& sheet) {
            auto* page = dynamic_cast<CItemPageMoney*>(sheet.GetItemPage(0));
            for (const Field& f : fields) {
                // Leaves the loop and not the lambda, so the click on OK below still comes and
                // EditItem can return.
                if (!page)
                    break;
                SCOPED_TRACE(f.name);
                wxWindow* field = f.of(*page);
                wxWindow* keys = focused ? field : page->GetFaceValueEdit();
                keys->SetFocus();
                // A drop-down may hand the focus to a child window. IsDescendant is true for the
                // window itself and for anything inside it, and false while nothing has the focus.
                EXPECT_TRUE(PumpUntil([keys] { return keys->IsDescendant(wxWindow::FindFocus()); }));
                EXPECT_EQ(shownIn(field), text(f.shown));
                const wxRect rect = field->GetScreenRect();
                // The arrow is taken as a square at the right end. With x 100, width 200 and
                // height 30 the pointer rests at 299 - 15 = 284 for the arrow, and at 100 + 66 =
                // 166 otherwise.
                const wxPoint over(f.atArrow ? rect.GetRight() - rect.height / 2 : rect.x + rect.width / 3,
                                   rect.y + rect.height / 2);
                const auto reached = TurnWheelAt(over);
                if (!reached) {
                    ADD_FAILURE() << "the wheel's turn did not come";
                    continue;
                }
                EXPECT_EQ(shownIn(field), text(focused ? f.next : f.shown));
                // An unchanged text alone would also fit a wheel turn that got lost, so the page
                // must be the first window it reached.
                if (!focused)
                    EXPECT_TRUE(!reached->empty() && reached->front() == page) << "the page had the wheel";
                EXPECT_EQ(sheet.GetBookCtrl()->GetSelection(), 0) << "the sheet stays on the tab";
            }
            ClickSheetButton(sheet, wxID_OK);
        });
        auto* sheet = new CPropertySheetDlg(wxS("Coin"));
        const bool changed = sheet->EditItem(*coin, &coins.data, false, nullptr, false, false, false);
        // Destroy only marks a top-level window for deletion in a later event, so the events are
        // pumped until it is gone before the next round.
        sheet->Destroy();
        PumpUntilGone(sheet);
        // With the focus elsewhere nothing was turned, so OK must report no change.
        EXPECT_EQ(changed, focused);
        // The type indexes kCoinTypes on the next line, so its range is asserted first.
        ASSERT_TRUE(coin->GetCoinType() >= 0 && coin->GetCoinType() < 3);
        EXPECT_EQ(text(kCoinTypes[coin->GetCoinType()]), text(focused ? fields[0].next : fields[0].shown));
        EXPECT_EQ(coin->GetCurrency().utf8_string(), text(focused ? fields[1].next : fields[1].shown));
        EXPECT_EQ(coin->GetMint().utf8_string(), text(focused ? fields[2].next : fields[2].shown));
    }
}

namespace {

// The program's host, except for the flag pictures: all blank but one red.
class RedFlagHost : public IFrameHost
{
public:
    explicit RedFlagHost(int redFlag) : m_flags(CReferenceCombo::kPictureSize, CReferenceCombo::kPictureSize, true)
    {
        wxImage blank(CReferenceCombo::kPictureSize, CReferenceCombo::kPictureSize);
        blank.SetRGB(wxRect(blank.GetSize()), 255, 255, 255);
        wxImage red = blank.Copy();
        red.SetRGB(wxRect(red.GetSize()), 220, 0, 0);
        // The bound is inclusive, giving 274 pictures. Add appends, so picture i gets index i and
        // only the asked-for flag is red.
        for (int i = 0; i <= kLastFlagIconIndex; ++i)
            m_flags.Add(wxBitmap(i == redFlag ? red : blank));
    }
    CTamMainFrame* GetMainFrame() const override { return App().GetMainFrame(); }
    CTamView* GetMainView() const override { return App().GetMainView(); }
    wxWindow* GetMainWindow() const override { return App().GetMainWindow(); }
    void ReloadMainMenu(CTamMainFrame* frame) override { App().ReloadMainMenu(frame); }
    size_t GetContainerCount() const override { return App().GetContainerCount(); }
    wxMenu* LoadTranslatedMenu(unsigned id) const override { return App().LoadTranslatedMenu(id); }
    // Hands out a pointer to this object's own list, so the host must outlive every window that
    // uses it.
    wxImageList* GetFlagImageList() override { return &m_flags; }
    wxImageList* GetCurrencyImageList() override { return App().GetCurrencyImageList(); }
    wxImageList* GetTreeImageList() override { return App().GetTreeImageList(); }
    wxImageList* GetQualityImageList() override { return App().GetQualityImageList(); }

    static constexpr int kLastFlagIconIndex = 273;

private:
    wxImageList m_flags;
};

// Counts nearly pure red. The flag's 220, 0, 0 passes, while white fails because its green and
// blue are 255; each pixel's bool adds 0 or 1.
int RedPixels(const wxImage& image)
{
    int n = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            n += image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 30 && image.GetBlue(x, y) < 30;
    return n;
}

} // namespace

// Checks the flag on the screen itself, not just its index: with only Austria's picture red, red
// pixels in the picker prove that this very flag was drawn.
TEST_F(MoneyPageTest, ThePickedCountryShowsItsFlag)
{
    MoneyCollection coins(kKindCoin);
    AddLists(coins);
    const CCountryEntry* austria = coins.data.GetCountryList()->FindByName(wxS("Austria"));
    ASSERT_TRUE(austria);
    // A negative index would match no picture, and the host would then have no red flag at all.
    ASSERT_GE(austria->GetFlagIndex(), 0) << "the flag database names Austria";
    RedFlagHost host(austria->GetFlagIndex());
    IFrameHost* before = GetFrameHost();
    // Replaced before the sheet opens, so the picker gets its flags from this host.
    SetFrameHost(&host);
    CMoneyCollectible* coin = coins.Add();
    coin->SetCountry(wxS("Belgium"));
    {
        // The block closes the sheet before the old host is put back and before the local one,
        // with its pictures, goes away.
        OpenSheet open(*coin, coins.data);
        auto* page = open.Show<CItemPageMoney>();
        ASSERT_TRUE(page);
        CReferenceCombo* picker = page->GetCountryPicker();
        PumpUntilSettled();
        // Belgium's flag is blank here. Finding no red now shows that the red seen later comes
        // from the choice.
        EXPECT_EQ(RedPixels(CaptureWindow(picker)), 0);
        ASSERT_TRUE(ChooseInList(picker, wxS("Austria")));
        // the display may be shared with other tests' windows: on top, and a few looks
        EXPECT_TRUE(PumpUntil(
            [&] {
                open.sheet->Raise();
                picker->Refresh();
                return RedPixels(CaptureWindow(picker)) > 50;
            },
            3000));
        EXPECT_EQ(picker->GetLinePicture(picker->GetSelection()), austria->GetFlagIndex());
    }
    SetFrameHost(before);
}

// Fills a coin with typical values and saves a picture of its tab. Only the saving is checked; the
// picture is not compared with another.
TEST_F(MoneyPageTest, ScreenshotOfACoin)
{
    MoneyCollection coins(kKindCoin);
    AddLists(coins);
    CMoneyCollectible* coin = coins.Add();
    coin->SetNominal(2);
    coin->SetCountry(wxS("Austria"));
    coin->SetCurrency(wxS("Schilling"));
    coin->SetYear(1934);
    coin->SetMint(wxS("Vienna"));
    coin->SetRegional(true);
    coin->SetRegion(wxS("Tyrol"));
    OpenSheet open(*coin, coins.data);
    ASSERT_TRUE(open.Show<CItemPageMoney>());
    PumpUntilSettled();
    EXPECT_TRUE(SaveWindowScreenshot(open.sheet, wxS("editor_coin.png")));
}

TEST_F(MoneyPageTest, ManyCollectiblesFillTheListsOnce)
{
    // 100,000 coins naming a few values each (their speed is the editor benchmark's)
    MoneyCollection many(kKindCoin);
    AddLists(many);
    constexpr int kCount = 100000;
    static const wxChar* const countries[] = {wxS("Austria"), wxS("Belgium"), wxS("Atlantis"), wxS("Lemuria")};
    std::vector<wxString> mints;
    std::vector<wxString> regions;
    for (int i = 0; i < 60; ++i) {
        mints.push_back(wxString::Format(wxS("Mint %d"), i));
        regions.push_back(wxString::Format(wxS("Region %d"), i));
    }
    many.AddMany(kCount, [&](int i, CMoneyCollectible& coin) {
        // Dividing first gives runs of equal neighbours: coins 0 to 2 share Mint 0, coins 3 to 5
        // Mint 1, and after 120 coins it starts again. Only 40 of the 60 names are used, which
        // with the empty line makes the 41 expected.
        coin.SetMint(mints[(i / 3) % 40]);
        // All 60 regions come up here, in runs of five, hence 61 lines with the empty one.
        coin.SetRegion(regions[(i / 5) % 60]);
        coin.SetCountry(countries[(i / 11) % 4]);
        coin.SetCurrency(i % 2 ? wxS("Euro") : wxS("Taler"));
    });
    auto* coin = static_cast<CMoneyCollectible*>(many.data.GetAllItems()->GetAt(kCount / 2));
    OpenSheet open(*coin, many.data);
    auto* page = open.Show<CItemPageMoney>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetMintCombo()->GetCount(), 41u);
    EXPECT_EQ(page->GetRegionCombo()->GetCount(), 61u);
    // the empty line, the three listed countries, then the two only coins name
    EXPECT_EQ(page->GetCountryPicker()->GetCount(), 6u);
    // Euro and Schilling come from the collection's list and Taler only from the coins, plus one
    // line more. Euro is both listed and named by half the coins, yet counts once.
    EXPECT_EQ(page->GetCurrencyPicker()->GetCount(), 4u);

    // a move only selects
    auto* next = static_cast<CMoneyCollectible*>(many.data.GetAllItems()->GetAt(kCount / 2 + 17));
    MoveTo(*page, *coin, *next, many.data);
    EXPECT_EQ(page->GetMintCombo()->GetValue(), next->GetMint());
    EXPECT_EQ(Selected(page->GetCountryPicker()), next->GetCountry());
}
