// The "Collection" tab: index numbers, storage, income, duplicates and barcode of a collectible.
#include "tests/editors/CollectiblePageKit.h"

#include "controls/ImageButton.h"
#include "editors/BarcodeDlg.h"
#include "editors/ItemPageCollection.h"

#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/spinbutt.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>


using namespace vr;
using namespace vrtest;

namespace {

// Types the code into the barcode dialog, which the test never shows, and answers it.
class AnswerBarcode : public wxExpectModalBase<CBarcodeDlg, AnswerBarcode>
{
public:
    // Takes a pointer for the flag because wxWidgets calls OnInvoked on a const object: the
    // outcome has to be written to a variable of the test.
    AnswerBarcode(const wxString& code, int answer, bool* asked) : m_code(code), m_answer(answer), m_asked(asked) {}

protected:
    // wxWidgets calls this in place of showing the dialog, and the value returned is what
    // ShowModal gives to the page.
    int OnInvoked(CBarcodeDlg* dialog) const override
    {
        *m_asked = true;
        // The dialog starts empty even when the item has a barcode already or the user has typed
        // one.
        EXPECT_EQ(dialog->GetBarcode(), wxString());
        dialog->GetBarcodeEdit()->SetValue(m_code);
        return m_answer;
    }

private:
    wxString m_code;
    int m_answer;
    bool* m_asked;
};

// No settings file is set up here, unlike in the fixtures for the collectibles and comments tabs.
class CollectionPageTest : public ::testing::Test
{
protected:
    RecordMessages messages;
    MoneyCollection coins{kKindCoin};
};

} // namespace

// Values that the controls can show only in part must survive an OK without edits. Each case fills
// the item, lets the page save its controls and then expects ApplyPages to find no difference.
TEST_F(CollectionPageTest, LookingAndOkWriteNothing)
{
    struct Case
    {
        const char* name;
        uint32_t index;
        uint32_t duplicates;
        const wxChar* barcode;
        // Months count from zero, so 1899, 11, 31 is the last day of December 1899; the date of
        // zeros is the empty one.
        CItemDate income;
    };
    const Case cases[] = {
        {"index 12, no duplicates, no barcode", 12, 0, wxS(""), CItemDate(2020, 4, 9)},
        {"empty income date", 1, 3, wxS("4006381333931"), CItemDate(0, 0, 0)},
        {"largest numbers", UINT32_MAX, UINT32_MAX, wxS(" spaced "), CItemDate(1899, 11, 31)},
        {"texts a one-line field cannot hold", 5, 1, wxS("40063\r\n81333931"), CItemDate(2001, 0, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMoneyCollectible* coin = coins.Add();
        coin->SetIndex(c.index);
        coin->SetDuplicates(c.duplicates);
        coin->SetBarcode(c.barcode);
        coin->GetIncomeDate().Assign(c.income);
        coin->SetStorage(wxS("Box"));
        coin->SetDonator(wxS("Ann"));
        // Carries the case's barcode as a suffix, so the second text field is tested with the same
        // spaces and line breaks.
        coin->SetExternalIndex(wxString(wxS("E-7")) + c.barcode);
        OpenSheet open(*coin, coins.data);
        auto* page = open.Show<CItemPageCollection>();
        ASSERT_TRUE(page);
        // The index is unsigned and shown as such: UINT32_MAX must read 4294967295, not -1.
        EXPECT_EQ(page->GetIndexEdit()->GetValue(), wxString::Format(wxS("%u"), c.index));
        EXPECT_EQ(page->GetStorageCombo()->GetValue(), wxS("Box"));
        // An empty date must leave the picker without a valid value; a default such as today would
        // be written to the item on OK.
        EXPECT_EQ(page->GetIncomeDatePicker()->GetValue().IsValid(), !c.income.IsEmpty());
        // the sheet's OK: the page saves its controls, then every page writes what differs
        ASSERT_TRUE(page->SaveControls());
        EXPECT_FALSE(open.sheet->ApplyPages(*coin));
        // Compared with the case and not with the controls, since a one-line field may show a text
        // with a line break differently from what the item holds.
        EXPECT_EQ(coin->GetIndex(), c.index);
        EXPECT_EQ(coin->GetDuplicates(), c.duplicates);
        EXPECT_EQ(coin->GetBarcode(), c.barcode);
        EXPECT_EQ(coin->GetExternalIndex(), wxString(wxS("E-7")) + c.barcode);
        EXPECT_TRUE(coin->GetIncomeDate().IsEqual(c.income));
        EXPECT_TRUE(RecordingHost::Messages().empty());
    }
}

// A bad index is held back at three points: leaving the tab, SaveControls and ApplyToItem. The
// item keeps 12 throughout, and the same page accepts a proper number afterwards without being
// reopened.
TEST_F(CollectionPageTest, LettersInTheIndexAreRefusedAndKeepTheUserOnThePage)
{
    CMoneyCollectible* coin = coins.Add();
    coin->SetIndex(12);
    OpenSheet open(*coin, coins.data);
    auto* page = open.Show<CItemPageCollection>();
    ASSERT_TRUE(page);
    // The test leaves this page by going to the first tab, which would prove nothing if the page
    // were the first tab itself.
    ASSERT_NE(open.sheet->GetBookCtrl()->GetSelection(), 0); // the money page comes first
    // leaving the tab is refused with the prompt for a positive whole number
    EXPECT_TRUE(TypeAndLeaveByFirstTab(open, page->GetIndexEdit(), wxS("12a")));
    ASSERT_EQ(RecordingHost::Messages().size(), 1u);
    EXPECT_EQ(RecordingHost::Messages()[0], wxS("Please enter a positive integer."));
    // The page must refuse here as well as on leaving the tab, since the sheet's OK calls it
    // without a change of tab.
    EXPECT_FALSE(page->SaveControls());
    EXPECT_EQ(wxWindow::FindFocus(), page->GetIndexEdit());
    EXPECT_FALSE(page->ApplyToItem(*coin));
    EXPECT_EQ(coin->GetIndex(), 12u);

    // a number goes through
    page->GetIndexEdit()->ChangeValue(wxS("13"));
    EXPECT_TRUE(page->SaveControls());
    EXPECT_TRUE(page->ApplyToItem(*coin));
    EXPECT_EQ(coin->GetIndex(), 13u);
}

// The donators come from the coins and the contacts together, the storages from the coins alone.
// Texts differing in case are distinct, so "Ann" and "ann" both stay while the second "Ann" is
// dropped.
TEST_F(CollectionPageTest, DonatorsAndStoragesOfferEveryDistinctTextOnceWithAnEmptyLine)
{
    const wxChar* const donators[] = {wxS("Ann"), wxS("Bob"), wxS("Ann"), wxS(""), wxS("ann")};
    for (const wxChar* donator : donators) {
        CMoneyCollectible* coin = coins.Add();
        coin->SetDonator(donator);
        // The first character of an empty text is its terminator, so the coin without a donator
        // gets an empty storage and not a bare "Box ".
        coin->SetStorage(donator[0] ? wxString(wxS("Box ")) + donator : wxString());
    }
    coins.AddContact(wxS("Bob"));
    coins.AddContact(wxS("Carl"));
    // An empty contact name must not add a second empty line to the donators.
    coins.AddContact(wxS(""));
    CMoneyCollectible* coin = coins.Add();
    coin->SetDonator(wxS("Bob"));
    OpenSheet open(*coin, coins.data);
    auto* page = open.Show<CItemPageCollection>();
    ASSERT_TRUE(page);

    std::vector<wxString> lines = ComboLines(page->GetDonatorCombo());
    // Sorted so that the check does not depend on the order in the list. Capitals sort before
    // small letters here, which puts "ann" last.
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<wxString>{wxS(""), wxS("Ann"), wxS("Bob"), wxS("Carl"), wxS("ann")}));
    EXPECT_EQ(page->GetDonatorCombo()->GetValue(), wxS("Bob"));
    lines = ComboLines(page->GetStorageCombo());
    std::sort(lines.begin(), lines.end());
    EXPECT_EQ(lines, (std::vector<wxString>{wxS(""), wxS("Box Ann"), wxS("Box Bob"), wxS("Box ann")}));

    // moving to another item refills the values and adds nothing twice
    CMoneyCollectible* next = coins.data.GetAllItems()->GetCount() ? static_cast<CMoneyCollectible*>(
                                                                         coins.data.GetAllItems()->GetAt(0))
                                                                   : nullptr;
    ASSERT_TRUE(next);
    // Marked as modified although nothing was changed, so that ApplyToItem really compares the
    // values; it must still report no change.
    page->MarkModified();
    EXPECT_FALSE(page->ApplyToItem(*coin));
    ASSERT_TRUE(page->SetItem(&coins.data, next));
    page->Reload();
    // The counts equal the lengths of the two lists above, 5 and 4. A refill that appended the
    // lines again would double them.
    EXPECT_EQ(page->GetDonatorCombo()->GetCount(), 5u);
    EXPECT_EQ(page->GetStorageCombo()->GetCount(), 4u);
    EXPECT_EQ(page->GetDonatorCombo()->GetValue(), wxS("Ann"));
    EXPECT_EQ(page->GetStorageCombo()->GetValue(), wxS("Box Ann"));
}

// The storages are chosen to be easily confused: "Box 1" is the beginning of "Box 10", and "box 1"
// differs from it only in case. A lookup by prefix or without regard to case would store a
// neighbour.
TEST_F(CollectionPageTest, ChosenAndTypedTextsAreStoredExactly)
{
    for (const wxChar* storage : {wxS("Box 1"), wxS("Box 10"), wxS("box 1"), wxS("Album")})
        coins.Add()->SetStorage(storage);
    CMoneyCollectible* coin = coins.Add();
    coin->SetStorage(wxS("Album"));
    coin->SetDonator(wxS("Ann"));
    OpenSheet open(*coin, coins.data);
    auto* page = open.Show<CItemPageCollection>();
    ASSERT_TRUE(page);

    for (const wxChar* storage : {wxS("Box 1"), wxS("box 1"), wxS("Box 10"), wxS("")}) {
        // Must be taken before ApplyToItem changes the coin. The coin runs from "Album" through
        // the four values, the last being the empty line, and each differs from the one before.
        const bool differs = coin->GetStorage() != storage;
        ASSERT_TRUE(ChooseInList(page->GetStorageCombo(), storage));
        ASSERT_TRUE(page->SaveControls());
        EXPECT_EQ(page->ApplyToItem(*coin), differs) << storage;
        EXPECT_EQ(coin->GetStorage(), storage);
    }
    // a donator nobody had, typed
    page->GetDonatorCombo()->SetValue(wxS("Dora"));
    // Lets the events caused by the new text be handled before the controls are saved.
    PumpUntilSettled();
    ASSERT_TRUE(page->SaveControls());
    EXPECT_TRUE(page->ApplyToItem(*coin));
    EXPECT_EQ(coin->GetDonator(), wxS("Dora"));
    // and offered from now on
    EXPECT_NE(page->GetDonatorCombo()->FindString(wxS("Dora"), true), wxNOT_FOUND);
}

// Covers three routes to the same count: a real mouse click, the spin events and the arrow key.
TEST_F(CollectionPageTest, SpinArrowsStepTheDuplicates)
{
    CMoneyCollectible* coin = coins.Add();
    coin->SetDuplicates(2);
    OpenSheet open(*coin, coins.data);
    auto* page = open.Show<CItemPageCollection>();
    ASSERT_TRUE(page);
    wxTextCtrl* edit = page->GetDuplicatesEdit();
    ASSERT_EQ(edit->GetValue(), wxS("2"));

    // a click on the upper arrow
    const wxRect spin = page->GetSpin()->GetScreenRect();
    wxUIActionSimulator sim;
    sim.MouseMove(spin.x + spin.width / 2, spin.y + spin.height / 4);
    sim.MouseClick();
    // The simulated click travels through the system's input queue, so the new value arrives some
    // time later; the wait gives up after two seconds.
    EXPECT_TRUE(PumpUntil([edit] { return edit->GetValue() == wxS("3"); }, 2000)) << edit->GetValue();
    ASSERT_TRUE(page->SaveControls());
    EXPECT_TRUE(page->ApplyToItem(*coin));
    EXPECT_EQ(coin->GetDuplicates(), 3u);

    // the arrow events and keys step by one, never below none
    struct Step
    {
        wxEventType type;
        const wxChar* before;
        const wxChar* after;
    };
    // The count saved last is 3. The text "x" cannot be read as a number, so the step up starts
    // from that 3 and gives 4, although the step before it left "0" in the field. The third row
    // shows that a step down from zero stays at zero.
    const Step steps[] = {{wxEVT_SPIN_UP, wxS("3"), wxS("4")},
                          {wxEVT_SPIN_DOWN, wxS("1"), wxS("0")},
                          {wxEVT_SPIN_DOWN, wxS("0"), wxS("0")},
                          {wxEVT_SPIN_UP, wxS("x"), wxS("4")}}; // no number: from the working value
    for (const Step& step : steps) {
        // ChangeValue sets the text without sending a text event, so each step starts from the
        // field alone.
        edit->ChangeValue(step.before);
        wxSpinEvent event(step.type, page->GetSpin()->GetId());
        event.SetEventObject(page->GetSpin());
        page->GetSpin()->ProcessWindowEvent(event);
        EXPECT_EQ(edit->GetValue(), step.after) << step.before;
    }
    edit->ChangeValue(wxS("7"));
    wxKeyEvent up(wxEVT_KEY_DOWN);
    up.m_keyCode = WXK_UP;
    up.SetEventObject(edit);
    edit->ProcessWindowEvent(up);
    EXPECT_EQ(edit->GetValue(), wxS("8"));
}

// The wheel turned twice with the pointer resting on the duplicates' spin button, without a
// click, in the item editor as the program runs it: with the keyboard focus elsewhere the count
// stays, the page has the wheel and OK stores the count the page shows; with the focus on the
// button the wheel steps the count down, and OK stores that.
TEST_F(CollectionPageTest, TheWheelStepsTheDuplicatesOnlyWhileTheSpinButtonHasTheFocus)
{
    // "shown" is what the field must read after two notches and "stored" what OK must leave in the
    // coin; both begin at 2, and the focused case goes down to 1 and then 0.
    struct Case
    {
        const char* name;
        bool focused;
        const wxChar* shown;
        uint32_t stored;
    };
    const Case cases[] = {{"the focus in the index", false, wxS("2"), 2},
                          {"the focus on the spin button", true, wxS("0"), 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMoneyCollectible* coin = coins.Add();
        coin->SetDuplicates(2);
        // The sheet runs modally inside EditItem, so everything done to it happens in this
        // handler, which has to be in place before the call.
        WhenSheetShown([&](CPropertySheetDlg& sheet) {
            CItemPageCollection* page = nullptr;
            // The loop stops once the page is found, and that page is selected at once: the spin
            // button has to be on screen before it can take the focus or the wheel.
            for (size_t i = 0; i < sheet.GetItemPageCount() && !page; ++i)
                if ((page = dynamic_cast<CItemPageCollection*>(sheet.GetItemPage(i))))
                    sheet.GetBookCtrl()->SetSelection(i);
            if (page) {
                wxSpinButton* spin = page->GetSpin();
                // The two controls have different types, and the conditional operator needs the
                // cast to settle on the common base class.
                wxWindow* keys = c.focused ? static_cast<wxWindow*>(spin) : page->GetIndexEdit();
                keys->SetFocus();
                // The focus may arrive late. Turning the wheel before it has settled would test
                // the wrong case.
                EXPECT_TRUE(
                    PumpUntilSettled([&] { return spin->IsShownOnScreen() && wxWindow::FindFocus() == keys; }));
                EXPECT_EQ(page->GetDuplicatesEdit()->GetValue(), wxS("2"));
                const wxRect rect = spin->GetScreenRect();
                for (int notch = 1; notch <= 2; ++notch) {
                    SCOPED_TRACE(notch);
                    const auto reached =
                        TurnWheelAt(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
                    // Without an arrived turn the result cannot be read, so the loop ends with a
                    // failure instead of using it. The second notch would add nothing to that.
                    if (!reached) {
                        ADD_FAILURE() << "the wheel's turn did not come";
                        break;
                    }
                    // The first window in the record must be the page and not the spin button, so
                    // a wheel meant for the page is not caught by a control under the pointer.
                    if (!c.focused)
                        EXPECT_TRUE(!reached->empty() && reached->front() == page) << "the page had the wheel";
                }
                EXPECT_EQ(page->GetDuplicatesEdit()->GetValue(), wxString(c.shown));
            }
            else
                ADD_FAILURE() << "the sheet has no collection page";
            // Outside the branches above, so that the sheet is closed even when the page was not
            // found; otherwise EditItem would not return.
            ClickSheetButton(sheet, wxID_OK);
        });
        auto* sheet = new CPropertySheetDlg(wxS("Coin"));
        const bool changed = sheet->EditItem(*coin, &coins.data, false, nullptr, false, false, false);
        // Destroy on a top-level window defers the deletion, so the loop waits until it has
        // happened before the next case opens its own sheet.
        sheet->Destroy();
        PumpUntilGone(sheet);
        // EditItem reports a change only where the wheel changed the count: 2 stays 2 in the first
        // case and becomes 0 in the second.
        EXPECT_EQ(changed, c.focused);
        EXPECT_EQ(coin->GetDuplicates(), c.stored);
    }
}

// Sets all seven fields before a single save, so a field that the page forgets to read or write
// shows up as the one wrong value.
TEST_F(CollectionPageTest, EveryFieldIsWrittenWhenChanged)
{
    CMoneyCollectible* coin = coins.Add();
    // Starts without a date, so the one chosen below is certain to be a change.
    coin->GetIncomeDate().Clear();
    OpenSheet open(*coin, coins.data);
    auto* page = open.Show<CItemPageCollection>();
    ASSERT_TRUE(page);
    page->GetIndexEdit()->ChangeValue(wxS("44"));
    static_cast<wxTextCtrl*>(page->FindWindow(CItemPageCollection::kExternalId))->ChangeValue(wxS("X-1"));
    page->GetStorageCombo()->SetValue(wxS("Safe"));
    page->GetIncomeDatePicker()->SetValue(wxDateTime(17, wxDateTime::Mar, 2011));
    page->GetDonatorCombo()->SetValue(wxS("Eve"));
    page->GetDuplicatesEdit()->ChangeValue(wxS("5"));
    static_cast<wxTextCtrl*>(page->FindWindow(CItemPageCollection::kBarcodeId))->ChangeValue(wxS("978"));
    PumpUntilSettled();
    ASSERT_TRUE(page->SaveControls());
    EXPECT_TRUE(open.sheet->ApplyPages(*coin));
    EXPECT_EQ(coin->GetIndex(), 44u);
    EXPECT_EQ(coin->GetExternalIndex(), wxS("X-1"));
    EXPECT_EQ(coin->GetStorage(), wxS("Safe"));
    // The picker was given March through wxDateTime, and the item counts months from zero, hence
    // the 2.
    EXPECT_TRUE(coin->GetIncomeDate().IsEqual(CItemDate(2011, 2, 17)));
    EXPECT_EQ(coin->GetDonator(), wxS("Eve"));
    EXPECT_EQ(coin->GetDuplicates(), 5u);
    EXPECT_EQ(coin->GetBarcode(), wxS("978"));
    EXPECT_TRUE(page->GetScanButton()->IsEnabled());
    EXPECT_EQ(page->GetScanButton()->GetLabel(), wxS("&Scan..."));
}

// The scanned code goes into the field first and reaches the item only through the sheet's OK, so
// each case checks the field and the coin separately.
TEST_F(CollectionPageTest, ScanPutsTheCodeIntoTheBarcodeOnOk)
{
    struct Case
    {
        const char* name;
        const wxChar* stored;
        // Where it differs from "stored", the case has an unsaved edit: an accepted scan
        // overwrites it, and a cancelled one leaves it to be saved.
        const wxChar* typedFirst; // in the field before Scan
        const wxChar* scanned;
        int answer;
        const wxChar* field; // afterwards
    };
    const Case cases[] = {
        {"a scan fills an empty barcode", wxS(""), wxS(""), wxS("4006381333931"), wxID_OK, wxS("4006381333931")},
        {"a scan replaces what the user typed", wxS("111"), wxS("222"), wxS("978-3"), wxID_OK, wxS("978-3")},
        {"taken exactly, spaces and all", wxS(""), wxS(""), wxS(" 40 06 "), wxID_OK, wxS(" 40 06 ")},
        {"an empty scan empties the barcode", wxS("111"), wxS("111"), wxS(""), wxID_OK, wxS("")},
        {"a cancelled scan leaves the field", wxS("111"), wxS("222"), wxS("978-3"), wxID_CANCEL, wxS("222")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMoneyCollectible* coin = coins.Add();
        coin->SetBarcode(c.stored);
        OpenSheet open(*coin, coins.data);
        auto* page = open.Show<CItemPageCollection>();
        ASSERT_TRUE(page);
        page->GetBarcodeEdit()->ChangeValue(c.typedFirst);
        // Set by the answering object when the dialog is asked for. Without this check, a Scan
        // button that did nothing would pass the cancelled case.
        bool asked = false;
        wxTEST_DIALOG(ClickButton(page->GetScanButton()), AnswerBarcode(c.scanned, c.answer, &asked));
        EXPECT_TRUE(asked);
        EXPECT_EQ(page->GetBarcodeEdit()->GetValue(), c.field);
        // the sheet's OK stores what the field shows
        ASSERT_TRUE(page->SaveControls());
        // What counts is the field against the stored text, not the dialog's answer. In the
        // cancelled case "222" differs from "111", so the sheet still writes.
        EXPECT_EQ(open.sheet->ApplyPages(*coin), wxString(c.field) != c.stored);
        EXPECT_EQ(coin->GetBarcode(), c.field);
        EXPECT_TRUE(RecordingHost::Messages().empty());
    }
}

// Checks that large numbers of repeated texts shrink to their distinct values and that the lists
// stay in order.
TEST_F(CollectionPageTest, ManyCollectiblesFillTheListsOnce)
{
    // 100,000 coins and fifty contacts (their speed is the editor benchmark's)
    MoneyCollection many{kKindCoin};
    constexpr int kCount = 100000;
    std::vector<wxString> storages;
    std::vector<wxString> donators;
    for (int i = 0; i < 300; ++i) {
        storages.push_back(wxString::Format(wxS("Box %d"), i));
        donators.push_back(wxString::Format(wxS("Donator %d"), i));
    }
    // The remainder by 100 gives 100 different storages. The donator changes every seven coins and
    // goes through all 300 names, since 100,000 / 7 is far above 300.
    many.AddMany(kCount, [&](int i, CMoneyCollectible& coin) {
        coin.SetStorage(storages[i % 100]);
        coin.SetDonator(donators[(i / 7) % 300]);
    });
    for (int i = 0; i < 50; ++i)
        many.AddContact(wxString::Format(wxS("Contact %d"), i));
    auto* coin = static_cast<CMoneyCollectible*>(many.data.GetAllItems()->GetAt(kCount / 2));
    OpenSheet open(*coin, many.data);
    auto* page = open.Show<CItemPageCollection>();
    ASSERT_TRUE(page);
    // 100 storages and the empty line make 101; 300 donators, 50 contacts and the empty line make
    // 351.
    EXPECT_EQ(page->GetStorageCombo()->GetCount(), 101u);
    EXPECT_EQ(page->GetDonatorCombo()->GetCount(), 351u);
    // the lines went in as one batch: each is found, and the list keeps its order
    for (const wxChar* text : {wxS(""), wxS("Donator 0"), wxS("Donator 299"), wxS("Contact 49")})
        EXPECT_NE(page->GetDonatorCombo()->FindString(text, true), wxNOT_FOUND) << text;
    // The contacts were added after the coins, yet "Contact 0" must stand before "Donator 0": the
    // two sources are sorted together.
    EXPECT_LT(page->GetDonatorCombo()->FindString(wxS("Contact 0"), true),
              page->GetDonatorCombo()->FindString(wxS("Donator 0"), true));

    // a move only selects
    auto* next = static_cast<CMoneyCollectible*>(many.data.GetAllItems()->GetAt(kCount / 2 + 7));
    MoveTo(*page, *coin, *next, many.data);
    EXPECT_EQ(page->GetDonatorCombo()->GetValue(), next->GetDonator());
}
