// The Find dialog: the history it lists and stores, the choices per collection kind, the hints,
// Cancel, "-clear-history", the search itself and where the dialog opens.
#include "tests/editors/EditorTest.h"
#include "tests/common/FindHistory.h"
#include "tests/editors/FreshSettings.h"

#include "document/DocSettings.h"
#include "document/TamDocCore.h"
#include "controls/AutoCompleteEdit.h"
#include "controls/ImageButton.h"
#include "controls/SideBanner.h"
#include "editors/FindDlg.h"
#include "model/CollectionKind.h"
#include "model/Container.h"
#include "model/ReferenceEntries.h"
#include "tests/model/TestCollectible.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/gauge.h>
#include <wx/timer.h>

using namespace vr;
using namespace vrtest;

namespace {

// Each test gets its own settings and its own document holding two collectibles and one contact.
// The word "gold" then matches in two places, the item "Gold crown" and the contact "Goldsmith",
// while "Silver penny" stays out.
class FindDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CContainer* root = doc.GetCollection().GetRootContainer();
        root->AddItem(new TestCollectible(wxS("Gold crown")));
        root->AddItem(new TestCollectible(wxS("Silver penny")));
        // Both items were put straight into the root container, so the rebuild has to follow them;
        // only then does the collection take them in.
        doc.GetCollection().RebuildAllItems();
        auto* contact = new CContactEntry;
        contact->SetTitleText(wxS("Goldsmith"));
        doc.GetCollection().GetContacts().Add(contact);
    }

    // The rows as the list shows them, from top to bottom, with the empty row included; the text
    // in the edit field is not part of them.
    static std::vector<wxString> Rows(const CFindDlg& dialog)
    {
        std::vector<wxString> rows;
        for (unsigned i = 0; i < dialog.GetKeywordBox()->GetCount(); ++i)
            rows.push_back(dialog.GetKeywordBox()->GetString(i));
        return rows;
    }
    // Runs the dialog modally; `drive` runs once it shows. A dialog still open after five
    // seconds ends with wxID_ABORT, so a lost step fails the test instead of hanging it.
    static int RunModal(CFindDlg& dialog, std::function<void()> drive)
    {
        // Queued before ShowModal, which blocks until the dialog ends; the modal loop then picks
        // the call up. `drive` is copied into it, while the dialog is held by reference and
        // outlives the loop.
        dialog.CallAfter([&dialog, drive] {
            PumpUntilShown(&dialog);
            drive();
        });
        wxTimer guard;
        guard.Bind(wxEVT_TIMER, [&dialog](wxTimerEvent&) {
            // EndModal may only be called on a dialog that runs modally, and the timer can fire
            // once `drive` has already ended it.
            if (dialog.IsModal())
                dialog.EndModal(wxID_ABORT);
        });
        // Fires once. The timer is a local, so leaving the function stops it and it can't reach a
        // dialog that is gone.
        guard.StartOnce(5000);
        return dialog.ShowModal();
    }
    // One search for `keyword` through a dialog; its answer.
    int Search(const wxString& keyword)
    {
        // A new dialog for each search, so the history stored just before the call is the one it
        // reads.
        CFindDlg dialog(nullptr, doc);
        // RunFind is expected to end the dialog itself with wxID_OK. If it leaves the dialog open,
        // the guard in RunModal turns the answer into wxID_ABORT.
        return RunModal(dialog, [&] {
            dialog.GetKeywordBox()->SetValue(keyword);
            dialog.RunFind();
        });
    }
    std::vector<wxString> Results()
    {
        std::vector<wxString> found;
        for (CCatalogItem* item : doc.GetCollection().GetSearchResults())
            found.push_back(item->GetTitle());
        return found;
    }

    // Declared before `doc`, so the fresh settings are in place before the document is built and
    // go only after it is destroyed.
    FreshSettings settings;
    CTamDocCore doc;
};

} // namespace

TEST_F(FindDialogTest, OpensWithItsTextsTheStoredHistoryAndHints)
{
    // The history has to be stored before the dialog is built. The empty keyword in the middle
    // checks that it does not turn into a second empty row.
    StoreFindHistory({wxS("B"), wxS(""), wxS("A")});
    CFindDlg dialog(nullptr, doc);
    dialog.Show();
    ASSERT_TRUE(PumpUntilShown(&dialog));
    EXPECT_EQ(dialog.GetTitle(), wxS("Find"));
    EXPECT_EQ(dialog.GetBanner()->GetCaption(), wxS("Search in Vandrel Document"));
    EXPECT_EQ(dialog.GetFindButton()->GetLabel(), wxS("&Find"));
    EXPECT_EQ(dialog.GetScopeBox(CFindDlg::kContactsId)->GetLabel(), wxS("Look in cont&act list"));
    // the empty row first, the empty stored keyword skipped, the latest shown
    EXPECT_EQ(Rows(dialog), (std::vector<wxString>{wxS(""), wxS("B"), wxS("A")}));
    EXPECT_EQ(dialog.GetKeywordBox()->GetValue(), wxS("B"));
    EXPECT_FALSE(dialog.GetProgress()->IsShown());
    EXPECT_FALSE(dialog.GetFindButton()->HasDisabledLook());
    // the contact's name is offered while typing, never as a row of the history
    dialog.GetKeywordBox()->SetFocus();
    CAutoCompleteList* list = dialog.GetCompletion()->GetList();
    ASSERT_NE(list, nullptr);
    EXPECT_GE(list->ShowMatches(wxS("Gold")), 0);
    // One match, the contact "Goldsmith". The item "Gold crown" begins with the same letters but
    // is not among the hints.
    EXPECT_EQ(list->GetModel().GetCount(), 1);
    for (const wxString& row : Rows(dialog))
        EXPECT_NE(row, wxS("Goldsmith"));
    // The drop-down list is closed first, so it neither covers the dialog in the screenshot nor
    // outlasts it.
    list->HideList();
    EXPECT_TRUE(SaveWindowScreenshot(&dialog, wxS("find-dialog.png")));
    dialog.Hide();
}

TEST_F(FindDialogTest, HistoryAfterASearch)
{
    struct Case
    {
        const char* name;
        // The history before the search, most recent first, as the dialog will read it.
        std::vector<wxString> stored;
        wxString keyword;
        std::vector<wxString> written;
    };
    // The written history is the keyword followed by the dialog's rows without that keyword. With
    // A and B stored the rows are "", A, B; a search for B writes B, "", A. Reading that back
    // skips the stored empty entry and gives "", B, A, so the same search writes the same list
    // again. "b" equals neither row and is put in front of all of them.
    const Case cases[] = {
        {"A, B and a search for B", {wxS("A"), wxS("B")}, wxS("B"), {wxS("B"), wxS(""), wxS("A")}},
        {"the same search again", {wxS("B"), wxS(""), wxS("A")}, wxS("B"), {wxS("B"), wxS(""), wxS("A")}},
        {"a case variant is a new entry", {wxS("B"), wxS("A")}, wxS("b"), {wxS("b"), wxS(""), wxS("B"), wxS("A")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without new settings the history written by one case would be mixed into the next one.
        settings.Renew();
        StoreFindHistory(c.stored);
        EXPECT_EQ(Search(c.keyword), wxID_OK);
        EXPECT_EQ(StoredFindHistory(), c.written);
    }
    // the next opening lists them most recent first, once each
    CFindDlg dialog(nullptr, doc);
    // No renewal after the last case, so these rows come from its stored b, "", B, A: the empty
    // row moves to the top and the stored empty entry is dropped.
    EXPECT_EQ(Rows(dialog), (std::vector<wxString>{wxS(""), wxS("b"), wxS("B"), wxS("A")}));
}

TEST_F(FindDialogTest, SearchFillsTheResultsAndShowsTheirNode)
{
    EXPECT_EQ(Search(wxS("gold")), wxID_OK);
    // The word is in lower case and still finds both, so case does not matter by default. The
    // collection's items come before the contacts.
    EXPECT_EQ(Results(), (std::vector<wxString>{wxS("Gold crown"), wxS("Goldsmith")}));
    EXPECT_EQ(doc.GetCurrentNodeKind(), kNodeSearchResults);
    // "abc0" holds a digit but begins with no number: nothing by position
    EXPECT_EQ(Search(wxS("abc0")), wxID_OK);
    EXPECT_TRUE(Results().empty());
}

TEST_F(FindDialogTest, OnlyTheContactsChosen)
{
    // Four of the five places are switched off before the dialog reads them. The contacts' setting
    // is left unwritten, so the test also relies on that place being chosen by default.
    for (const wxChar* key : {wxS("Collection"), wxS("Country"), wxS("Currency"), wxS("Quality")})
        WriteSettingInt(wxS("ToolSearch"), key, 0);
    CFindDlg dialog(nullptr, doc);
    const int answer = RunModal(dialog, [&] {
        dialog.GetKeywordBox()->SetValue(wxS("gold"));
        // One remaining place is enough for Find to be available, as long as there is a word.
        EXPECT_FALSE(dialog.GetFindButton()->HasDisabledLook());
        dialog.RunFind();
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(Results(), (std::vector<wxString>{wxS("Goldsmith")}));
}

TEST_F(FindDialogTest, FindNeedsAWordAndAPlace)
{
    CFindDlg dialog(nullptr, doc);
    dialog.Show();
    ASSERT_TRUE(PumpUntilShown(&dialog));
    EXPECT_TRUE(dialog.GetFindButton()->HasDisabledLook()); // no word yet
    dialog.GetKeywordBox()->SetValue(wxS("x"));
    EXPECT_FALSE(dialog.GetFindButton()->HasDisabledLook());
    for (int id : {CFindDlg::kCollectionId, CFindDlg::kCurrenciesId, CFindDlg::kCountriesId, CFindDlg::kQualityId,
                   CFindDlg::kContactsId}) {
        wxCheckBox* box = dialog.GetScopeBox(id);
        box->SetValue(false);
        // SetValue changes the box without sending an event, so the click's event is made by hand.
        // The box is unticked first, because the dialog looks at the boxes when the event arrives.
        wxCommandEvent click(wxEVT_CHECKBOX, id);
        click.SetEventObject(box);
        box->ProcessWindowEvent(click);
    }
    EXPECT_TRUE(dialog.GetFindButton()->HasDisabledLook());
    dialog.Hide();
}

TEST_F(FindDialogTest, ADiscCollectionHasNoCountryBoxAndLeavesItsSetting)
{
    // The kind is set before the dialog is built, since the dialog decides then which boxes apply.
    doc.GetCollection().SetCollectionKind(kKindDisc);
    WriteSettingInt(wxS("ToolSearch"), wxS("Country"), 1);
    CFindDlg dialog(nullptr, doc);
    const int answer = RunModal(dialog, [&] {
        EXPECT_FALSE(dialog.GetScopeBox(CFindDlg::kCountriesId)->IsEnabled());
        EXPECT_FALSE(dialog.GetScopeBox(CFindDlg::kCountriesId)->GetValue());
        EXPECT_TRUE(dialog.GetScopeBox(CFindDlg::kContactsId)->IsEnabled());
        dialog.GetKeywordBox()->SetValue(wxS("gold"));
        dialog.RunFind();
    });
    EXPECT_EQ(answer, wxID_OK);
    // The box was disabled and unticked, yet the setting is still 1: a search must not write back
    // the state of a box the user could not use. The default of -1 would show a setting that was
    // lost.
    EXPECT_EQ(GetSettingInt(wxS("ToolSearch"), wxS("Country"), -1), 1);
}

TEST_F(FindDialogTest, CancelChangesNothingButWhereTheDialogWas)
{
    StoreFindHistory({wxS("A")});
    WriteSettingInt(wxS("ToolSearch"), wxS("Case"), 0);
    // The earlier result is "Silver penny", which a search for "gold" would not find, so a search
    // run by mistake would show in the results.
    doc.GetCollection().GetSearchResults().Add(doc.GetCollection().GetRootContainer()->GetAt(1));
    // Kept outside the block because the dialog has to be destroyed before its stored place can be
    // compared.
    wxPoint at;
    {
        CFindDlg dialog(nullptr, doc);
        const int answer = RunModal(dialog, [&] {
            dialog.GetKeywordBox()->SetValue(wxS("gold"));
            dialog.GetScopeBox(CFindDlg::kMatchCaseId)->SetValue(true);
            dialog.Move(230, 170);
            // The window system may carry out the move later or adjust it, so the position is read
            // back after things settle instead of assuming 230, 170.
            PumpUntilSettled();
            at = dialog.GetPosition();
            dialog.EndModal(wxID_CANCEL);
        });
        EXPECT_EQ(answer, wxID_CANCEL);
    }
    EXPECT_EQ(Results(), (std::vector<wxString>{wxS("Silver penny")}));
    EXPECT_EQ(GetSettingInt(wxS("ToolSearch"), wxS("Count"), -1), 1);
    EXPECT_EQ(GetSettingString(wxS("ToolSearch"), wxS("Keyword1"), wxString()), wxS("A"));
    EXPECT_EQ(GetSettingInt(wxS("ToolSearch"), wxS("Case"), -1), 0);
    // the place is stored when the window goes
    EXPECT_EQ(FindDialogPosition(), (FindDialogCorner{at.x, at.y}));
}

TEST_F(FindDialogTest, ClearHistoryKeepsTheDialogOpen)
{
    StoreFindHistory({wxS("A"), wxS("B")});
    CFindDlg dialog(nullptr, doc);
    bool stillOpen = false;
    std::vector<wxString> rows;
    const int answer = RunModal(dialog, [&] {
        // Mixed case on purpose: the command is recognised however it is written.
        dialog.GetKeywordBox()->SetValue(wxS("-Clear-HISTORY"));
        dialog.RunFind();
        // Taken before EndModal below; afterwards it would be false whether or not the command had
        // closed the dialog.
        stillOpen = dialog.IsModal();
        rows = Rows(dialog);
        EXPECT_TRUE(dialog.GetKeywordBox()->GetValue().empty());
        EXPECT_TRUE(dialog.GetFindButton()->HasDisabledLook());
        // the hints are offered again at once
        EXPECT_GE(dialog.GetCompletion()->GetList()->ShowMatches(wxS("Gold")), 0);
        EXPECT_EQ(dialog.GetCompletion()->GetList()->GetModel().GetCount(), 1);
        dialog.GetCompletion()->GetList()->HideList();
        dialog.EndModal(wxID_CANCEL);
    });
    EXPECT_EQ(answer, wxID_CANCEL);
    EXPECT_TRUE(stillOpen);
    // After clearing even the empty first row is gone, unlike a dialog opened with a stored
    // history.
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(GetSettingInt(wxS("ToolSearch"), wxS("Count"), -1), 0);
    EXPECT_TRUE(Results().empty());
}

TEST_F(FindDialogTest, AStoredPlaceOffTheDisplaysIsBroughtOntoThem)
{
    const wxRect area = wxDisplay(0u).GetClientArea();
    struct Case
    {
        const char* name;
        wxPoint stored;
        // True if the stored place can be used and must come back exactly. The other cases only
        // require that the whole dialog lies within the display's client area.
        bool kept;
    };
    const Case cases[] = {
        {"on the display", {area.x + 40, area.y + 30}, true},
        {"far right and below", {area.GetRight() + 3000, area.GetBottom() + 3000}, false},
        {"far left and above", {-5000, -5000}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dialog takes its place while it is built, so the stored corner is set first and the
        // rectangle can be checked without showing the window.
        SetFindDialogPosition({c.stored.x, c.stored.y});
        CFindDlg dialog(nullptr, doc);
        const wxRect rect = dialog.GetRect();
        EXPECT_TRUE(area.Contains(rect)) << rect.x << "," << rect.y;
        if (c.kept)
            EXPECT_EQ(rect.GetPosition(), c.stored);
    }
}
