// The "&Loan Status" tab and the new status dialog: when the tab is offered, the history as the
// list shows it, setting, editing and deleting events through the dialog, what the sheet's OK and
// Cancel keep, and the dialog's suggestions, dates and OK rule.
#include "tests/editors/CollectiblePageKit.h"
#include "tests/document/DocTestSupport.h"

#include "document/TamDocCore.h"
#include "base/LangString.h"
#include "base/SettingsStore.h"
#include "controls/AutoCompleteEdit.h"
#include "controls/ImageButton.h"
#include "controls/SideBanner.h"
#include "editors/ItemPageStatus.h"
#include "editors/NewStatusDlg.h"
#include "kinds/Coin.h"
#include "model/Container.h"
#include "model/StatusList.h"

#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/testing.h>

#include <functional>
#include <string>

using namespace vr;
using namespace vrtest;

namespace {

// Answers the new status dialog by `answer` (which may fill it) with its result.
class AnswerStatusDialog : public wxExpectModalBase<CNewStatusDlg>
{
public:
    explicit AnswerStatusDialog(std::function<int(CNewStatusDlg&)> answer) : m_answer(std::move(answer)) {}

protected:
    // The value returned here becomes the dialog's modal result, so the page behaves as if the
    // user had closed the dialog with that button. The method is const, but the function can still
    // fill the dialog and change variables of the test that it captured by reference.
    int OnInvoked(CNewStatusDlg* dialog) const override { return m_answer(*dialog); }

private:
    std::function<int(CNewStatusDlg&)> m_answer;
};

// The dialog answered OK with a status, a contact and, when valid, a date picked.
AnswerStatusDialog Answer(const wxString& status, const wxString& contact, const wxDateTime& date = wxDefaultDateTime)
{
    // Captures by copy, because the function runs when the dialog is opened, after Answer has
    // returned and its reference parameters may be gone.
    return AnswerStatusDialog([=](CNewStatusDlg& dialog) {
        dialog.GetStatusBox()->SetValue(status);
        dialog.GetContactBox()->SetValue(contact);
        // The default argument is an invalid date, which means the picker keeps whatever the
        // dialog itself put there. The edit tests rely on this to change a status without moving
        // the event to another date.
        if (date.IsValid())
            dialog.GetDatePicker()->SetValue(date);
        return wxID_OK;
    });
}

// Answers the host's questions with No while it lives.
class AnswerNo : public RecordingHost
{
public:
    // The host in place is saved before this one is installed, and the destructor puts it back.
    // Objects of this kind must therefore end in the reverse order of their creation, which block
    // scope gives.
    AnswerNo() : m_before(&AppHost()) { SetAppHost(this); }
    ~AnswerNo() override { SetAppHost(m_before); }
    int ShowMessage(const wxString& text, long style) override
    {
        // The base class is called for what it records; its own answer is dropped and No is
        // returned instead.
        RecordingHost::ShowMessage(text, style);
        return wxNO;
    }

private:
    IAppHost* m_before;
};

CStatusHistoryEntry Event(const char* name, const char* contact, const CItemDate& date)
{
    // The third argument is the event's comments, left empty here. A test that needs comments
    // builds the entry itself.
    return CStatusHistoryEntry(wxString::FromUTF8(name), wxString::FromUTF8(contact), wxString(), date);
}

// The rows of the history list, "#|date|status|contact" each.
std::vector<std::string> Rows(wxListCtrl* list)
{
    std::vector<std::string> rows;
    for (long row = 0; row < list->GetItemCount(); ++row) {
        std::string text;
        // The bar goes before each column but the first, so a row has no leading or trailing bar:
        // "1|date|Loaned|Ann".
        for (int column = 0; column < 4; ++column)
            text += (column ? "|" : "") + list->GetItemText(row, column).utf8_string();
        rows.push_back(text);
    }
    return rows;
}

// The history's status names in order, then the current status and contact.
std::string HistoryOf(const CItemStatus& status)
{
    std::string text;
    // Each name gets its comma, the last one too, so two events give "Loaned,Returned, now
    // Returned". With a contact the end reads "now Sold (Bob)". One string compare thus checks the
    // order of the events and which one is current.
    for (const CStatusHistoryEntry& e : status.GetHistory())
        text += e.GetStatusName().utf8_string() + ",";
    return text + " now " + status.GetDisplayText().utf8_string();
}

// Gives each test a collection with statuses and a single coin, "Thaler", whose history the test
// fills before it opens a sheet. The message recorder is declared first, so it is constructed
// before the collection and destroyed after it.
class StatusPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        coin = coins.Add();
        coin->SetTitleText(wxS("Thaler"));
    }
    // Runs after each test, also when an ASSERT has ended the test early, so the settings store is
    // configured anew from the context before the next one.
    void TearDown() override { CSettingsStore::Get().ConfigureFromContext(); }
    CItemPageStatus* ShowPage(OpenSheet& open) { return open.Show<CItemPageStatus>(); }
    static long Selected(CItemPageStatus* page)
    {
        // The search starts at -1, before the first row, and gives -1 when no row is selected.
        return page->GetList()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    }
    static void Select(CItemPageStatus* page, long row)
    {
        page->GetList()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    RecordMessages messages;
    MoneyCollection coins{kKindCoin};
    // Points at an item that the collection made. After a reset of the collection it has to be set
    // again, as the suggestions test does.
    CMoneyCollectible* coin = nullptr;
    // Months count from 0: jan is 10 January 2020, feb is 1 February, mar is 5 March, and dec is 1
    // December 2019, earlier than the other three.
    const CItemDate jan{2020, 0, 10}, feb{2020, 1, 1}, mar{2020, 2, 5}, dec{2019, 11, 1};
};

} // namespace

TEST_F(StatusPageTest, TheTabIsOfferedToCollectiblesWhileTheCollectionUsesStatuses)
{
    // The contact has to exist before the table below is built, because the table takes the
    // collection's first contact entry.
    coins.AddContact(wxS("Anna"));
    const struct
    {
        const char* what;
        CCatalogItem* item;
        uint32_t used;
        bool offered;
    } cases[] = {
        {"coin", coin, 1, true},
        {"coin, statuses not used", coin, 0, false},
        {"contact entry", coins.data.GetContacts().GetAt(0), 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Must be set before AddTablePages, which decides on the tabs. Each case sets its own
        // value and makes a new sheet, so nothing carries over from the case before.
        coins.data.SetStatusesUsed(c.used);
        CPropertySheetDlg sheet(wxS("Sheet"));
        sheet.AddTablePages(*c.item, &coins.data, false, false, false);
        EXPECT_EQ(PageNamed(sheet, wxS("&Loan Status")) != nullptr, c.offered);
    }
}

TEST_F(StatusPageTest, AnEmptyHistoryShowsTheDefaultStatusAndNothingToEdit)
{
    OpenSheet open(*coin, coins.data);
    CItemPageStatus* page = ShowPage(open);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetList()->GetItemCount(), 0);
    EXPECT_EQ(page->GetList()->GetColumnCount(), 4);
    wxListItem header;
    // GetColumn fills in just the parts the mask asks for, so without the text bit the header's
    // text could not be relied on.
    header.SetMask(wxLIST_MASK_TEXT);
    ASSERT_TRUE(page->GetList()->GetColumn(2, header));
    EXPECT_EQ(header.GetText(), wxS("Loan Status"));
    // With no event there is nothing for Edit and Delete to work on. Set New has to stay usable,
    // since it is the way to the first event.
    EXPECT_TRUE(page->GetEditButton()->HasDisabledLook());
    EXPECT_TRUE(page->GetDeleteButton()->HasDisabledLook());
    EXPECT_FALSE(page->GetSetNewButton()->HasDisabledLook());
    EXPECT_EQ(page->GetCurrentEdit()->GetValue(), GetStatusList().GetDefaultTitle());
    // the menu's Edit and Delete are greyed too; Help is there
    std::unique_ptr<wxMenu> menu = page->MakeContextMenu();
    EXPECT_FALSE(menu->IsEnabled(CItemPageStatus::kEditId));
    EXPECT_FALSE(menu->IsEnabled(CItemPageStatus::kDeleteId));
    EXPECT_TRUE(menu->IsEnabled(CItemPageStatus::kHelpId));
    // nothing changed: OK writes nothing
    page->MarkModified();
    // The page has just been marked as modified, so the false result comes from the history being
    // the same as the coin's and not from a missing mark.
    EXPECT_FALSE(page->ApplyToItem(*coin));
    EXPECT_TRUE(SaveWindowScreenshot(open.sheet, wxS("status_page_empty.png")));
}

TEST_F(StatusPageTest, SettingEditingAndDeletingFollowTheHistory)
{
    // the starting history of every case: Loaned to Ann, Returned, Sold to Bob
    const struct
    {
        const char* what;
        // Works on the open page with the last row selected, as the loop has checked. The string
        // beside it is the expected working history in the form HistoryOf gives.
        std::function<void(CItemPageStatus*)> act;
        std::string history;
    } cases[] = {
        {"a new event is appended even when it is earlier, and is current",
         [&](CItemPageStatus* page) {
             // 1 December 2019 lies before all three events, so sorting by date would put Lost
             // first. A new event goes to the end all the same and becomes the current status.
             wxTEST_DIALOG(ClickButton(page->GetSetNewButton()), Answer(wxS("Lost"), wxS("Cy"), dec.GetPickerValue()));
         },
         "Loaned,Returned,Sold,Lost, now Lost (Cy)"},
        {"the first of three moved to the end by a later date becomes current",
         [&](CItemPageStatus* page) {
             // Row 0 is Loaned of 10 January. Its new date, 1 April, is later than Sold on 5
             // March, so the event moves from first to last and the current status changes with
             // it.
             Select(page, 0);
             wxTEST_DIALOG(ClickButton(page->GetEditButton()),
                           Answer(wxS("Loaned"), wxS("Ann"), wxDateTime(1, wxDateTime::Apr, 2020)));
         },
         "Returned,Sold,Loaned, now Loaned (Ann)"},
        {"editing an event neither last nor moved keeps the current status",
         [&](CItemPageStatus* page) {
             // No date is passed, so the event keeps 1 February and its place in the middle. Sold
             // stays last and therefore current.
             Select(page, 1);
             wxTEST_DIALOG(ClickButton(page->GetEditButton()), Answer(wxS("Private"), wxS("Dan")));
         },
         "Loaned,Private,Sold, now Sold (Bob)"},
        {"deleting the last makes the previous current",
         [&](CItemPageStatus* page) { ClickButton(page->GetDeleteButton()); }, "Loaned,Returned, now Returned"},
        {"deleting asked No keeps the event",
         [&](CItemPageStatus* page) {
             // Lives until the end of this lambda, so it is the host when the delete question
             // comes, and the former host is back before the checks run.
             AnswerNo no;
             ClickButton(page->GetDeleteButton());
         },
         "Loaned,Returned,Sold, now Sold (Bob)"},
        {"Cancel in the dialog changes nothing",
         [&](CItemPageStatus* page) {
             wxTEST_DIALOG(ClickButton(page->GetEditButton()), AnswerStatusDialog([](CNewStatusDlg& dialog) {
                               // The status is changed before cancelling, so the case fails if the
                               // page takes over the dialog's values without looking at its
                               // result.
                               dialog.GetStatusBox()->SetValue(wxS("Lost"));
                               return wxID_CANCEL;
                           }));
         },
         "Loaned,Returned,Sold, now Sold (Bob)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one coin, and the case before may have written its changes to it through
        // ApplyToItem, so the history is built again from nothing.
        coin->GetStatus() = CItemStatus();
        coin->GetStatus().AddChange(Event("Loaned", "Ann", jan));
        coin->GetStatus().AddChange(Event("Returned", "", feb));
        coin->GetStatus().AddChange(Event("Sold", "Bob", mar));
        // A copy, not a reference: it must still hold the starting history after ApplyToItem has
        // written to the coin.
        const CItemStatus before = coin->GetStatus();
        // Opened after the history is complete, because the page is expected to work on a status
        // of its own while the coin's stays as it is.
        OpenSheet open(*coin, coins.data);
        CItemPageStatus* page = ShowPage(open);
        ASSERT_TRUE(page);
        EXPECT_EQ(Selected(page), 2) << "the last row is selected";
        c.act(page);
        EXPECT_EQ(HistoryOf(page->GetWorkingStatus()), c.history);
        EXPECT_EQ(page->GetCurrentEdit()->GetValue(), page->GetWorkingStatus().GetDisplayText());
        const long rows = page->GetList()->GetItemCount();
        EXPECT_EQ(static_cast<size_t>(rows), page->GetWorkingStatus().GetHistory().size());
        // The last row is selected after every action, whichever row was edited: four rows after
        // adding give row 3, two rows after deleting give row 1.
        EXPECT_EQ(Selected(page), rows - 1);
        // the collectible changes on OK only, and only when the history differs
        EXPECT_EQ(HistoryOf(coin->GetStatus()), HistoryOf(before));
        page->MarkModified();
        // False for the cases that answer No or Cancel. There ApplyToItem has to return false
        // despite the mark, and the coin keeps its three events.
        const bool differs = page->GetWorkingStatus().IsHistoryDifferent(before);
        EXPECT_EQ(page->ApplyToItem(*coin), differs);
        EXPECT_EQ(HistoryOf(coin->GetStatus()), c.history);
    }
}

TEST_F(StatusPageTest, TheListShowsNumberDateStatusAndContactAndDeletingTheOnlyEventEmptiesTheStatus)
{
    coin->GetStatus().AddChange(Event("Loaned", "Ann", jan));
    OpenSheet open(*coin, coins.data);
    CItemPageStatus* page = ShowPage(open);
    ASSERT_TRUE(page);
    // Rows are numbered from 1, although the list counts them from 0. The date is formatted by the
    // same call on both sides, so the test does not depend on one date format.
    EXPECT_EQ(Rows(page->GetList()), std::vector<std::string>{"1|" + jan.Format().utf8_string() + "|Loaned|Ann"});
    EXPECT_EQ(page->GetCurrentEdit()->GetValue(), wxS("Loaned (Ann)"));
    EXPECT_TRUE(SaveWindowScreenshot(open.sheet, wxS("status_page_history.png")));

    // The recorded messages are shared by all hosts, so they are emptied first; the message at
    // index 0 is then the delete question.
    RecordingHost::Messages().clear();
    ClickButton(page->GetDeleteButton());
    ASSERT_EQ(RecordingHost::Messages().size(), 1u);
    EXPECT_EQ(RecordingHost::Messages()[0], CItemPageStatus::DeleteQuestion());
    EXPECT_TRUE(page->GetWorkingStatus().IsEmpty());
    EXPECT_EQ(page->GetCurrentEdit()->GetValue(), GetStatusList().GetDefaultTitle());
    EXPECT_TRUE(page->GetEditButton()->HasDisabledLook());
    page->MarkModified();
    // Going from one event to none counts as a change, so OK writes the empty history to the coin.
    EXPECT_TRUE(page->ApplyToItem(*coin));
    EXPECT_TRUE(coin->GetStatus().IsEmpty());
    EXPECT_TRUE(coin->GetStatus().GetHistory().empty());
}

TEST_F(StatusPageTest, InsertF2AndDeleteRunTheCommands)
{
    coin->GetStatus().AddChange(Event("Loaned", "Ann", jan));
    OpenSheet open(*coin, coins.data);
    CItemPageStatus* page = ShowPage(open);
    ASSERT_TRUE(page);
    auto press = [page](int key) {
        // The key event is made by hand and given to the list's handler, so no real keystroke is
        // needed. ProcessEvent returns after the handlers have run, which means a dialog opened by
        // the key is answered inside the macro around the call.
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = key;
        page->GetList()->SetFocus();
        page->GetList()->GetEventHandler()->ProcessEvent(event);
    };
    // Insert appends Sold, which becomes the selected last row. F2 then edits that row to Lost
    // without a contact, and Delete removes it, so Loaned with Ann is current again.
    wxTEST_DIALOG(press(WXK_INSERT), Answer(wxS("Sold"), wxS("Bob")));
    wxTEST_DIALOG(press(WXK_F2), Answer(wxS("Lost"), wxString()));
    EXPECT_EQ(HistoryOf(page->GetWorkingStatus()), "Loaned,Lost, now Lost");
    // Emptied so that the count below covers the question asked by the Delete key and nothing
    // earlier.
    RecordingHost::Messages().clear();
    press(WXK_DELETE);
    EXPECT_EQ(RecordingHost::Messages().size(), 1u);
    EXPECT_EQ(HistoryOf(page->GetWorkingStatus()), "Loaned, now Loaned (Ann)");
}

TEST_F(StatusPageTest, SameDayEventsKeepTheirOrderWhenAThirdIsEditedToAnEarlierDate)
{
    coin->GetStatus().AddChange(Event("Loaned", "Ann", feb));
    coin->GetStatus().AddChange(Event("Returned", "", feb));
    coin->GetStatus().AddChange(Event("Coming", "Bob", mar));
    OpenSheet open(*coin, coins.data);
    CItemPageStatus* page = ShowPage(open);
    ASSERT_TRUE(page);
    // The last row, Coming, is selected when the page opens. Moved to 1 December 2019 it goes to
    // the front, while Loaned and Returned, both of 1 February, must not change places. Returned
    // is then last and so current.
    wxTEST_DIALOG(ClickButton(page->GetEditButton()), Answer(wxS("Coming"), wxS("Bob"), dec.GetPickerValue()));
    EXPECT_EQ(HistoryOf(page->GetWorkingStatus()), "Coming,Loaned,Returned, now Returned");
}

TEST_F(StatusPageTest, AnUndatedEventEditedForItsContactStaysUndated)
{
    const struct
    {
        const char* what;
        // A part that is 0 is not known, so (2015, 4, 0) is May 2015 without a day. Editing the
        // contact must bring back the same gaps and not fill them with today's date.
        CItemDate date;
        wxDateTime picked; // invalid: the picker is left alone
        CItemDate expected;
    } cases[] = {
        {"undated, picker untouched", CItemDate(0, 0, 0), wxDefaultDateTime, CItemDate(0, 0, 0)},
        {"no day, picker untouched", CItemDate(2015, 4, 0), wxDefaultDateTime, CItemDate(2015, 4, 0)},
        {"three years ago, picker untouched", CItemDate(2017, 6, 3), wxDefaultDateTime, CItemDate(2017, 6, 3)},
        {"undated, a date picked", CItemDate(0, 0, 0), wxDateTime(9, wxDateTime::Mar, 2021), CItemDate(2021, 2, 9)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        coin->GetStatus() = CItemStatus();
        // Built directly, not through Event, because the comments must hold a text: the dialog is
        // not asked to change them, and the edit must carry them over.
        coin->GetStatus().AddChange(CStatusHistoryEntry(wxS("Loaned"), wxS("Ann"), wxS("kept"), c.date));
        OpenSheet open(*coin, coins.data);
        CItemPageStatus* page = ShowPage(open);
        ASSERT_TRUE(page);
        bool allowsNone = false;
        wxTEST_DIALOG(ClickButton(page->GetEditButton()), AnswerStatusDialog([&](CNewStatusDlg& dialog) {
                          // Read while the dialog is open and kept in a variable of the test, for
                          // the check after the dialog has been answered.
                          allowsNone = dialog.GetDatePicker()->HasFlag(wxDP_ALLOWNONE);
                          dialog.GetContactBox()->SetValue(wxS("Zoe"));
                          if (c.picked.IsValid())
                              dialog.GetDatePicker()->SetValue(c.picked);
                          return wxID_OK;
                      }));
        // A date picker can be without a date just when it has wxDP_ALLOWNONE. The flag is
        // therefore expected when the event's date gives no valid picker value, and must be absent
        // for a whole date such as 3 July 2017.
        EXPECT_EQ(allowsNone, !c.date.GetPickerValue().IsValid());
        const CStatusHistoryEntry& edited = page->GetWorkingStatus().GetHistory().at(0);
        EXPECT_EQ(edited.GetContact(), wxS("Zoe"));
        EXPECT_EQ(edited.GetComments(), wxS("kept"));
        // On failure the three parts are printed as stored, so the month in the message counts
        // from 0.
        EXPECT_TRUE(edited.GetCreated().IsEqual(c.expected))
            << edited.GetCreated().GetYear() << "-" << edited.GetCreated().GetMonth() << "-" << edited.GetCreated().GetDay();
    }
}

TEST_F(StatusPageTest, CancellingTheSheetKeepsTheNewContactAndMarksTheDocumentModified)
{
    doctest::TestDoc doc;
    auto* thaler = new CCoin;
    thaler->SetTitleText(wxS("Thaler"));
    doc.GetCollection().GetRootContainer()->AddItem(thaler);
    doc.GetCollection().RebuildAllItems();
    // Adding the coin may have marked the document, so the flag is cleared here; from now on a set
    // flag comes from the sheet.
    doc.SetModifiedFlag(false);
    const struct
    {
        const char* what;
        bool addContacts;
        bool added;
    } cases[] = {
        {"the setting on", true, true},
        {"the setting off", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        doc.hints.clear();
        WriteSettingBool(wxS("Settings"), wxS("AddNewContactOnNewDonator"), c.addContacts);
        // The case's own name serves as the contact, so the one added with the setting on cannot
        // be found by mistake in the round with the setting off.
        const wxString contact = wxString::FromUTF8(c.what);
        bool addedWhileOpen = false;
        // Starts as true, the opposite of what is expected, so the check below also fails if the
        // code for the open sheet never runs.
        bool modifiedWhileOpen = true;
        CPropertySheetDlg sheet(wxS("Thaler"));
        sheet.AddTablePages(*thaler, &doc.GetCollection(), false, false, false);
        // Registered before RunSheet, which does not return until the sheet is closed. The
        // function given here does the user's part in the meantime and ends with Cancel.
        WhenSheetShown([&](CPropertySheetDlg& shown) {
            auto* page = dynamic_cast<CItemPageStatus*>(PageNamed(shown, wxS("&Loan Status")));
            ASSERT_TRUE(page);
            // The namespace is needed, because the fixture has a ShowPage of its own that would
            // hide this function.
            ASSERT_TRUE(vrtest::ShowPage(shown, page));
            wxTEST_DIALOG(ClickButton(page->GetSetNewButton()), Answer(wxS("Loaned"), contact));
            // The contact is in the collection as soon as the status dialog is answered, before
            // the sheet itself is confirmed. That is why Cancel can drop the event and still leave
            // the contact.
            addedWhileOpen = doc.GetCollection().GetContacts().FindByName(contact) != nullptr;
            // the list's rows stay as the sheet walks them until it closes
            modifiedWhileOpen = doc.IsModified();
            ClickSheetButton(shown, wxID_CANCEL);
        });
        EXPECT_EQ(sheet.RunSheet(*thaler, &doc.GetCollection(), nullptr), wxID_CANCEL);
        EXPECT_EQ(addedWhileOpen, c.added);
        EXPECT_FALSE(modifiedWhileOpen);
        EXPECT_TRUE(thaler->GetStatus().GetHistory().empty());
        EXPECT_EQ(doc.GetCollection().GetContacts().FindByName(contact) != nullptr, c.added);
        EXPECT_EQ(doc.IsModified(), c.added);
        // the new contact's rows come with one hint when the sheet closes
        EXPECT_EQ(doc.hints, c.added ? std::vector<UpdateHint>{UpdateHint::ItemAdded} : std::vector<UpdateHint>{});
        // Cleared for the next round; otherwise the flag left by the added contact would make the
        // round with the setting off look modified.
        doc.SetModifiedFlag(false);
    }
}

// --- the dialog

TEST_F(StatusPageTest, NewEventModeEnablesOkOnlyForAnotherStatus)
{
    const wxString fallback = GetStatusList().GetDefaultTitle();
    const struct
    {
        const char* current; // empty: the default status
        // Null means the box is not touched and the starting state is checked. An empty string is
        // different: it is really set and counts as another status than Loaned.
        const char* typed;
        bool ok;
    } cases[] = {
        {"Loaned", "Loaned", false}, {"Loaned", "loaned", false}, {"Loaned", "LOANED", false},
        {"Loaned", "Sold", true},    {"Loaned", "", true},        {"Loaned", "Loaned!", true},
        {"", nullptr, false},        {"", "Loaned", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.current) + " / " + (c.typed ? c.typed : "(default)"));
        CStatusHistoryEntry start;
        start.SetStatusName(wxString::FromUTF8(c.current));
        // Made with new and ended with Destroy, as wxWidgets expects of top-level windows, since
        // pending events may still refer to the window.
        auto* dialog = new CNewStatusDlg(nullptr, true, wxS("Thaler"), &coins.data, start);
        const wxString shown = dialog->GetStatusBox()->GetValue();
        EXPECT_EQ(shown, *c.current ? wxString::FromUTF8(c.current) : fallback);
        EXPECT_TRUE(dialog->GetOkButton()->HasDisabledLook()) << "starts disabled";
        const wxString typed = c.typed ? wxString::FromUTF8(c.typed) : fallback;
        if (c.typed)
            dialog->GetStatusBox()->SetValue(typed);
        // Letter case does not matter: "loaned" and "LOANED" leave OK disabled for Loaned, while
        // "Loaned!" and an empty text enable it. The next check puts the same pair to IsNewStatus,
        // so the button and the rule must agree.
        EXPECT_EQ(!dialog->GetOkButton()->HasDisabledLook(), c.ok);
        EXPECT_EQ(CNewStatusDlg::IsNewStatus(typed, shown), c.ok);
        dialog->Destroy();
    }
    // choosing from the list runs the same rule
    CStatusHistoryEntry start;
    start.SetStatusName(wxS("Loaned"));
    auto* dialog = new CNewStatusDlg(nullptr, true, wxS("Thaler"), &coins.data, start);
    dialog->Show();
    ASSERT_TRUE(PumpUntilShown(dialog));
    // The empty entry is one of the choices and differs from Loaned, so OK becomes available.
    ASSERT_TRUE(ChooseInList(dialog->GetStatusBox(), wxString()));
    EXPECT_FALSE(dialog->GetOkButton()->HasDisabledLook());
    // Going back to the starting status has to disable OK again: the rule is applied at each
    // choice, not just until OK has been enabled once.
    ASSERT_TRUE(ChooseInList(dialog->GetStatusBox(), wxS("Loaned")));
    EXPECT_TRUE(dialog->GetOkButton()->HasDisabledLook());
    dialog->Destroy();
    PumpUntilGone(dialog);
}

TEST_F(StatusPageTest, TheDialogSuggestsStatusesAndContactsOfTheCollection)
{
    // a collection of coins as a new one is: its item noun is "Coin"
    coins.data.Reset();
    // The reset discards what SetUp added, so the pointer is set to a new coin before it is used.
    coin = coins.Add();
    coin->SetTitleText(wxS("Thaler"));
    coin->SetDonator(wxS("Uncle Ferdinand"));
    // Two coins carry Borrowed, so the status list must offer it once. In the same way Anna is
    // both a donator and a contact and must appear once, at her place among the donators and
    // before Bert.
    coin->GetStatus().AddChange(Event("Borrowed", "", jan));
    CMoneyCollectible* other = coins.Add();
    other->GetStatus().AddChange(Event("Borrowed", "", jan));
    other->SetDonator(wxS("Anna"));
    coins.AddContact(wxS("Anna"));
    coins.AddContact(wxS("Bert"));

    // The expected order is the empty entry, the titles of the status list, the statuses found on
    // the coins, and last the status of the event given to the dialog.
    std::vector<wxString> statuses{wxString()};
    for (int i = 0; i < GetStatusList().GetCount(); ++i)
        statuses.push_back(GetStatusList().GetTitle(i));
    statuses.push_back(wxS("Borrowed"));
    statuses.push_back(wxS("Exchanged"));
    // each once, in that order
    std::vector<wxString> unique;
    // Keeps the first of equal names, so if Borrowed were already a title of the status list it
    // would stay at that earlier place.
    for (const wxString& s : statuses)
        if (std::find(unique.begin(), unique.end(), s) == unique.end())
            unique.push_back(s);

    CStatusHistoryEntry start;
    // No coin has this status, so it can be among the suggestions just because the dialog starts
    // with it.
    start.SetStatusName(wxS("Exchanged"));
    auto* dialog = new CNewStatusDlg(nullptr, true, wxS("Thaler"), &coins.data, start);
    EXPECT_EQ(dialog->GetStatusCompletion()->GetCandidates(), unique);
    EXPECT_EQ(dialog->GetContactCompletion()->GetCandidates(),
              (std::vector<wxString>{wxS(""), wxS("Uncle Ferdinand"), wxS("Anna"), wxS("Bert")}));
    // the labels and texts of new-event mode
    EXPECT_EQ(dialog->FindWindow(CNewStatusDlg::kTitleLabelId)->GetLabel(), wxS("Coin:"));
    EXPECT_EQ(dialog->GetTitleEdit()->GetValue(), wxS("Thaler"));
    EXPECT_FALSE(dialog->GetTitleEdit()->IsEditable());
    EXPECT_EQ(dialog->GetTitle(), wxS("New status"));
    EXPECT_EQ(dialog->GetBanner()->GetTitle(), wxS("Select new collectible status"));
    EXPECT_EQ(dialog->GetBanner()->GetCaption(), wxS("With new contact entered, a new contact entry will be added"));
    // a new event is dated today and has no comments
    const CStatusHistoryEntry event = dialog->GetEvent();
    EXPECT_TRUE(event.GetCreated().IsEqual(CItemDate()));
    EXPECT_TRUE(event.GetComments().empty());
    dialog->Destroy();

    // edit mode: its caption names the event, OK stays enabled
    auto* edit = new CNewStatusDlg(nullptr, false, wxS("Thaler"), &coins.data, Event("Loaned", "Ann", jan));
    EXPECT_EQ(edit->GetTitle(), wxS("Current status: Loaned (Ann)"));
    EXPECT_EQ(edit->GetBanner()->GetTitle(), wxS("Modification of status"));
    // Unlike in new-event mode, an unchanged status is no reason to disable OK, since an edit may
    // be about the contact or the date alone.
    EXPECT_FALSE(edit->GetOkButton()->HasDisabledLook());
    EXPECT_EQ(edit->GetContactBox()->GetValue(), wxS("Ann"));
    edit->Show();
    ASSERT_TRUE(PumpUntilShown(edit));
    EXPECT_TRUE(SaveWindowScreenshot(edit, wxS("new_status_edit.png")));
    edit->Destroy();
    // Destroy may put off the deletion until events are handled, so the test handles them until
    // the window is gone.
    PumpUntilGone(edit);
}
