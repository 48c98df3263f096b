/*
 * Tests completion of typed text, first as a plain model and then in real windows.
 * CAutoCompleteMatches holds the candidates, filters them by the typed prefix and moves a
 * selection through the matches. CAutoCompleteEdit ties such a model to a text field or combo box:
 * a change of text filters, the list opens or hides, and keys, clicks or the wheel act on it. The
 * window tests send simulated input, so the field needs the keyboard focus before typing, and
 * effects are waited for before they are checked. Typing, clicking and choosing are tried on a
 * frame and in modal dialogs.
 */
#include "controls/AutoCompleteEdit.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/WindowManager.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/scrolbar.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>


#include <cstring>
#include <iostream>

using namespace vr;
using namespace vrtest;

namespace {

using Key = CAutoCompleteMatches::Key;
using Strings = std::vector<wxString>;

wxString U8(const char* text)
{
    return wxString::FromUTF8(text);
}

// Keeps the order given, which decides between candidates that differ only in case. A repeated
// candidate is dropped silently, as the result of AddCandidate is ignored.
CAutoCompleteMatches MatchesOf(const Strings& candidates)
{
    CAutoCompleteMatches model;
    for (const wxString& text : candidates)
        model.AddCandidate(text);
    return model;
}

// Two digits keep the sorted order equal to the numeric one: without the padding, Item 10 would
// come before Item 2. The key test relies on it when it looks up the selected row by its number.
Strings Numbered(int count)
{
    Strings out;
    for (int i = 0; i < count; ++i)
        out.push_back(wxString::Format(wxS("Item %02d"), i));
    return out;
}

} // namespace

TEST(AutoCompleteMatches, PrefixMatchesSortedCaseBlind)
{
    struct Case
    {
        Strings candidates;
        wxString text;
        Strings shown; // empty: the list hides
    };
    const Case cases[] = {
        // letters inside a word do not count
        {{wxS("Argentina"), wxS("Armenia"), wxS("Aruba"), wxS("Bulgaria")},
         wxS("ar"),
         {wxS("Argentina"), wxS("Armenia"), wxS("Aruba")}},
        {{wxS("beta"), wxS("Alpha")}, wxS("a"), {wxS("Alpha")}},
        // two candidates differing in case both match, in the order added
        {{wxS("alpha"), wxS("Alpha")}, wxS("A"), {wxS("alpha"), wxS("Alpha")}},
        {{wxS("Alpha"), wxS("alpha")}, wxS("a"), {wxS("Alpha"), wxS("alpha")}},
        // the whole text matches too
        {{wxS("Aruba")}, wxS("ARUBA"), {wxS("Aruba")}},
        {{wxS("Aruba")}, wxS("Arubas"), {}},
        // sorted without regard to case
        {{wxS("zinc"), wxS("Zebra"), wxS("apple"), wxS("Apricot"), wxS("Zaire")},
         wxS("z"),
         {wxS("Zaire"), wxS("Zebra"), wxS("zinc")}},
        {{wxS("Bulgaria")}, wxS("x"), {}},
        {{wxS("Bulgaria")}, wxString(), {}},
        // letters beyond ASCII compare case-blind as well
        {{U8("Österreich"), U8("Ostia"), U8("östlich")},
         U8("ÖST"),
         {U8("Österreich"), U8("östlich")}},
        {{U8("Россия"), U8("Румыния"), wxS("Romania")}, U8("рос"), {U8("Россия")}},
        {{U8("Ελλάδα"), U8("Εσθονία")}, U8("ελ"), {U8("Ελλάδα")}},
    };
    for (const Case& c : cases) {
        CAutoCompleteMatches model = MatchesOf(c.candidates);
        EXPECT_EQ(model.Filter(c.text), !c.shown.empty()) << c.text;
        // Compared only when something matched, since a Filter with empty text returns false and
        // leaves the earlier matches in place.
        if (!c.shown.empty())
            EXPECT_EQ(model.GetMatches(), c.shown) << c.text;
    }
}

TEST(AutoCompleteMatches, CandidatesAreDistinctCaseSensitively)
{
    // Stricter than the matching: adding tells Alpha from alpha, while a filter finds both.
    // GetCandidates keeps the order of adding.
    CAutoCompleteMatches model;
    EXPECT_TRUE(model.AddCandidate(wxS("Alpha")));
    EXPECT_FALSE(model.AddCandidate(wxS("Alpha")));
    EXPECT_TRUE(model.AddCandidate(wxS("alpha")));
    EXPECT_EQ(model.GetCandidates(), (Strings{wxS("Alpha"), wxS("alpha")}));
}

TEST(AutoCompleteMatches, EmptyTextKeepsTheMatches)
{
    CAutoCompleteMatches model = MatchesOf({wxS("Aruba"), wxS("Armenia")});
    ASSERT_TRUE(model.Filter(wxS("ar")));
    EXPECT_FALSE(model.Filter(wxString()));
    EXPECT_EQ(model.GetCount(), 2);
}

TEST(AutoCompleteMatches, SelectionSurvivesOnlyTheSameNumberOfMatches)
{
    CAutoCompleteMatches model = MatchesOf({wxS("Argentina"), wxS("Armenia"), wxS("Aruba")});
    // Three matches for "a", and two steps down select index 1, Armenia. "ar" still matches three,
    // so the index is kept; "arm" matches one, so it falls back to -1. The number of matches
    // decides, not the text selected: Armenia loses the selection although it still matches.
    model.Filter(wxS("a"));
    model.SelectByKey(Key::Down);
    model.SelectByKey(Key::Down);
    model.Filter(wxS("ar"));
    EXPECT_EQ(model.GetSelection(), 1);
    EXPECT_EQ(model.GetSelectedText(), wxS("Armenia"));
    model.Filter(wxS("arm"));
    EXPECT_EQ(model.GetSelection(), -1);
    // nothing selected: the first match is the one taken
    EXPECT_EQ(model.GetSelectedText(), wxS("Armenia"));
}

TEST(AutoCompleteMatches, KeysMoveAndWrapTheSelection)
{
    struct Case
    {
        int matches;
        std::vector<Key> keys;
        int selection;
        int top;
    };
    // A page is eight rows and the start is -1, no selection. PageDown goes to 7, then to 15 with
    // top row 15 - 7 = 8, then to 19 instead of 23 with top row 12. The top row moves only as far
    // as needed to show the selection: of nine steps up, the first lands on 19 with top row 12,
    // and not before the ninth, on 11, does the top row move to 11.
    const Case cases[] = {
        {3, {Key::Down}, 0, 0},
        {3, {Key::Up}, 2, 0},
        {3, {Key::Up, Key::Down}, 0, 0},
        {3, {Key::End}, 2, 0},
        {3, {Key::Home, Key::Up}, 2, 0},
        // page keys stop at the ends, single steps wrap
        {20, {Key::PageDown}, 7, 0},
        {20, {Key::PageDown, Key::PageDown}, 15, 8},
        {20, {Key::PageDown, Key::PageDown, Key::PageDown}, 19, 12},
        {20, {Key::End, Key::PageUp}, 11, 11},
        {20, {Key::PageUp}, 0, 0},
        {20, {Key::End, Key::Down}, 0, 0},
        {20, {Key::Up}, 19, 12},
        {20, {Key::Up, Key::Up, Key::Up, Key::Up, Key::Up, Key::Up, Key::Up, Key::Up, Key::Up},
         11, 11},
    };
    for (const Case& c : cases) {
        CAutoCompleteMatches model = MatchesOf(Numbered(c.matches));
        ASSERT_TRUE(model.Filter(wxS("item")));
        for (Key key : c.keys)
            model.SelectByKey(key);
        EXPECT_EQ(model.GetSelection(), c.selection) << c.matches << " " << c.keys.size();
        EXPECT_EQ(model.GetTopRow(), c.top) << c.matches << " " << c.keys.size();
        EXPECT_EQ(model.GetSelectedText(), Numbered(c.matches)[c.selection]);
    }
}

TEST(AutoCompleteMatches, NineMatchesNeedScrolling)
{
    for (int count : {1, 8, 9, 30}) {
        CAutoCompleteMatches model = MatchesOf(Numbered(count));
        model.Filter(wxS("i"));
        EXPECT_EQ(model.GetVisibleRows(), std::min(count, 8)) << count;
        // NeedsScrolling goes by the rows of a page, so the page is first set to what is visible:
        // 8 matches then fit, and 9 leave one over.
        model.SetRowsPerPage(model.GetVisibleRows());
        EXPECT_EQ(model.NeedsScrolling(), count > 8) << count;
    }
}

namespace {

// A text field and a combo box on a frame, each with completion attached; the frame counts
// the notifications and the keys that reach it.
class AutoCompleteTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("complete"), wxPoint(60, 60), wxSize(400, 400));
        panel = new wxPanel(frame);
        field = new wxTextCtrl(panel, 101, wxString(), wxPoint(20, 20), wxSize(220, -1));
        combo = new wxComboBox(panel, 102, wxString(), wxPoint(20, 80), wxSize(220, -1));
        // Notifications are command events and reach the parent panel; the id tells the text field
        // (101) from the combo box (102), the integer says what happened.
        panel->Bind(VR_EVT_AUTOCOMPLETE, [this](wxCommandEvent& e) {
            notes.emplace_back(e.GetId(), e.GetInt());
        });
        // The hook sees a key only when nothing nearer the focus has taken it, so an empty
        // `keysAtFrame` means that the completion kept the key. Skip is needed, or the frame would
        // swallow the keys before the field got them.
        frame->Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
            keysAtFrame.push_back(e.GetKeyCode());
            e.Skip();
        });
        for (CAutoCompleteEdit* edit : {&fieldEdit, &comboEdit}) {
            edit->CreatePopup(edit == &fieldEdit ? static_cast<wxWindow*>(field) : combo);
            edit->Init(1);
            // Five texts but four candidates: the second Aruba is dropped, which the combo box
            // test counts on.
            for (const char* text : {"Argentina", "Aruba", "Armenia", "Bulgaria", "Aruba"})
                edit->AddText(text);
        }
        frame->Show();
        ASSERT_TRUE(PumpUntilShown(frame));
    }
    void TearDown() override
    {
        // The completion objects are members of the fixture and outlive the windows they are
        // attached to: the windows go here, the objects only after TearDown.
        frame->Destroy();
        PumpUntilGone(frame);
    }
    // The field has the keyboard focus, where the user types (only then does a change of its
    // text show the list).
    static bool Focus(wxWindow* target)
    {
        target->SetFocus();
        return PumpUntilKeysReach(target);
    }
    bool Type(wxWindow* target, const char* keys)
    {
        if (!Focus(target))
            return false;
        // Made before the first key is sent, as the keys travel through the display and arrive
        // later, in the event loop.
        InputWatch watch;
        wxUIActionSimulator sim;
        sim.Text(keys);
        return watch.WaitForKeys(wxString::FromUTF8(keys));
    }
    static void Press(int key)
    {
        InputWatch watch;
        wxUIActionSimulator sim;
        sim.Char(key);
        EXPECT_TRUE(watch.WaitForKey(key)) << key;
    }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
    wxTextCtrl* field = nullptr;
    wxComboBox* combo = nullptr;
    CAutoCompleteEdit fieldEdit;
    CAutoCompleteEdit comboEdit;
    std::vector<std::pair<int, int>> notes;
    std::vector<int> keysAtFrame;
};

} // namespace

TEST_F(AutoCompleteTest, TypedLettersShowTheListAndEnterTakesTheCandidate)
{
    ASSERT_EQ(fieldEdit.GetKind(), CAutoCompleteEdit::kEdit);
    ASSERT_TRUE(Type(field, "ar"));
    CAutoCompleteList* list = fieldEdit.GetList();
    ASSERT_TRUE(PumpUntil([list] { return list->IsShown(); }));
    EXPECT_EQ(list->GetModel().GetMatches(),
              (Strings{wxS("Argentina"), wxS("Armenia"), wxS("Aruba")}));
    EXPECT_EQ(fieldEdit.GetText(), wxS("ar"));

    // below the field, as wide as it, three rows high
    const wxRect fieldRect = field->GetScreenRect();
    const wxRect listRect = list->GetScreenRect();
    EXPECT_EQ(listRect.x, fieldRect.x);
    EXPECT_EQ(listRect.y, fieldRect.GetBottom() + 1);
    EXPECT_EQ(listRect.width, fieldRect.width);
    // Two pixels on top of the three rows; one of them is the edge above the first row, which the
    // simulated clicks further down step over too.
    EXPECT_EQ(listRect.height, 3 * list->GetRowHeight() + 2);
    EXPECT_FALSE(list->GetScrollBar()->IsShown());
    // the keys stay in the field
    EXPECT_EQ(wxWindow::FindFocus(), field);

    const wxImage shown = PumpUntilPainted(listRect);
    EXPECT_EQ(BlankPictureReason(shown), wxString());
    EXPECT_TRUE(SaveScreenshot(shown, wxS("autocomplete_list.png")));

    // Each step down writes a candidate into the field, Argentina first, then Armenia, and the
    // list stays open for the next step.
    Press(WXK_DOWN);
    Press(WXK_DOWN);
    EXPECT_EQ(field->GetValue(), wxS("Armenia"));
    EXPECT_EQ(field->GetInsertionPoint(), field->GetLastPosition());
    EXPECT_TRUE(field->IsModified());
    EXPECT_TRUE(list->IsShown());

    keysAtFrame.clear();
    Press(WXK_RETURN);
    EXPECT_FALSE(list->IsShown());
    EXPECT_EQ(field->GetValue(), wxS("Armenia"));
    EXPECT_EQ(fieldEdit.GetText(), wxS("Armenia"));
    // only the list closed: the key went no further
    EXPECT_TRUE(keysAtFrame.empty());
    EXPECT_TRUE(frame->IsShown());

    // every change told the parent, and each taken candidate once more
    const auto taken = std::count(notes.begin(), notes.end(),
                                  std::pair<int, int>(101, CAutoCompleteEdit::kCandidateTaken));
    // Two for the two steps down. Enter only closes the list and does not report the candidate
    // again.
    EXPECT_EQ(taken, 2);
    // The letters a and r and the two candidates make four changes; only this lower bound is
    // checked, not an exact number.
    EXPECT_GE(std::count(notes.begin(), notes.end(),
                         std::pair<int, int>(101, CAutoCompleteEdit::kTextChanged)),
              4);

    // with the list hidden, Enter goes on as usual
    Press(WXK_RETURN);
    EXPECT_FALSE(keysAtFrame.empty());
}

TEST_F(AutoCompleteTest, UpFirstSelectsTheLastAndEscapeOnlyHides)
{
    ASSERT_TRUE(Type(field, "a"));
    CAutoCompleteList* list = fieldEdit.GetList();
    ASSERT_TRUE(PumpUntil([list] { return list->IsShown(); }));
    // With nothing selected, Up goes to the last of the three matches; Down from there wraps to
    // the first.
    Press(WXK_UP);
    EXPECT_EQ(field->GetValue(), wxS("Aruba"));
    Press(WXK_DOWN);
    EXPECT_EQ(field->GetValue(), wxS("Argentina"));
    keysAtFrame.clear();
    Press(WXK_ESCAPE);
    EXPECT_FALSE(list->IsShown());
    EXPECT_TRUE(keysAtFrame.empty());
    // Hiding with Escape drops the selection too, so nothing stays selected behind the hidden
    // list.
    EXPECT_EQ(list->GetModel().GetSelection(), -1);
}

TEST_F(AutoCompleteTest, EnterAfterTypedLettersClosesTheListAndGoesOn)
{
    for (wxWindow* target : {static_cast<wxWindow*>(field), static_cast<wxWindow*>(combo)}) {
        CAutoCompleteEdit& edit = target == field ? fieldEdit : comboEdit;
        ASSERT_TRUE(Type(target, "ar"));
        ASSERT_TRUE(PumpUntil([&edit] { return edit.IsListShown(); }));
        keysAtFrame.clear();
        // No row has been chosen with the arrow keys, so Enter does two things: the list closes
        // and the key travels on to the window. The text stays as typed and is not replaced by the
        // first match.
        Press(WXK_RETURN);
        EXPECT_FALSE(edit.IsListShown());
        // the window's default button answers the same key
        EXPECT_EQ(keysAtFrame, std::vector<int>{WXK_RETURN});
        EXPECT_EQ(dynamic_cast<wxTextEntry*>(target)->GetValue(), wxS("ar"));
        // a row taken with the keys is confirmed by Enter, which goes no further
        Press(WXK_BACK);
        // Backspace and r bring back the text "ar"; both are changes of the text, so the list
        // opens again after Enter closed it.
        Press('r');
        ASSERT_TRUE(PumpUntil([&edit] { return edit.IsListShown(); }));
        Press(WXK_DOWN);
        keysAtFrame.clear();
        Press(WXK_RETURN);
        EXPECT_FALSE(edit.IsListShown());
        EXPECT_TRUE(keysAtFrame.empty());
        EXPECT_EQ(dynamic_cast<wxTextEntry*>(target)->GetValue(), wxS("Argentina"));
    }
}

TEST_F(AutoCompleteTest, EmptyTextOrNoMatchHidesTheList)
{
    CAutoCompleteList* list = fieldEdit.GetList();
    ASSERT_TRUE(Focus(field));
    for (const wxString& text : {wxString(), wxString(wxS("Bx"))}) {
        // Each turn starts with the list open on Bulgaria, so it is the next text that has to hide
        // it.
        field->SetValue(wxS("B"));
        ASSERT_TRUE(PumpUntil([list] { return list->IsShown(); }));
        field->SetValue(text);
        PumpUntilSettled();
        EXPECT_FALSE(list->IsShown()) << text;
        EXPECT_EQ(fieldEdit.GetText(), text);
    }
}

TEST_F(AutoCompleteTest, NineMatchesShowEightRowsAndAScrollBar)
{
    // The four countries remain among the candidates, but "item" matches only the twelve new ones.
    // The height stops at eight rows and the scroll bar reaches the rest.
    for (const wxString& text : Numbered(12))
        fieldEdit.AddString(text);
    ASSERT_TRUE(Focus(field));
    field->SetValue(wxS("item"));
    CAutoCompleteList* list = fieldEdit.GetList();
    ASSERT_TRUE(PumpUntil([list] { return list->IsShown(); }));
    EXPECT_EQ(list->GetModel().GetCount(), 12);
    EXPECT_EQ(list->GetSize().y, 8 * list->GetRowHeight() + 2);
    EXPECT_TRUE(list->GetScrollBar()->IsShown());
}

TEST_F(AutoCompleteTest, ClickOnARowTakesItAndTheListGoes)
{
    ASSERT_TRUE(Type(field, "ar"));
    CAutoCompleteList* list = fieldEdit.GetList();
    ASSERT_TRUE(PumpUntil([list] { return list->IsShown(); }));
    PumpUntilSettled();
    const wxRect rect = list->GetScreenRect();
    wxUIActionSimulator sim;
    // The middle of the third row: one pixel of edge, two whole rows and half a row. With rows 20
    // pixels high that is 51 below the top of the list, on Aruba.
    sim.MouseMove(rect.x + 30, rect.y + 1 + list->GetRowHeight() * 2 + list->GetRowHeight() / 2);
    sim.MouseClick();
    ASSERT_TRUE(PumpUntil([this] { return field->GetValue() == wxS("Aruba"); }));
    EXPECT_EQ(fieldEdit.GetText(), wxS("Aruba"));
    // it stays a moment so the chosen row is seen, then goes
    EXPECT_TRUE(list->IsShown());
    EXPECT_TRUE(PumpUntil([list] { return !list->IsShown(); }, 2000));
}

TEST_F(AutoCompleteTest, MovingTheWindowHidesTheList)
{
    ASSERT_TRUE(Focus(field));
    field->SetValue(wxS("ar"));
    CAutoCompleteList* list = fieldEdit.GetList();
    ASSERT_TRUE(PumpUntil([list] { return list->IsShown(); }));
    // The list was lined up with the field on the screen; rather than follow the moved frame it
    // has to go.
    frame->Move(frame->GetPosition() + wxPoint(40, 30));
    EXPECT_TRUE(PumpUntil([list] { return !list->IsShown(); }, 2000));
}

TEST_F(AutoCompleteTest, ComboBoxGetsTheCandidatesInItsOwnList)
{
    ASSERT_EQ(comboEdit.GetKind(), CAutoCompleteEdit::kComboBox);
    EXPECT_EQ(comboEdit.GetComboCount(), 4);
    wxString text;
    comboEdit.GetLBText(3, text);
    EXPECT_EQ(text, wxS("Bulgaria"));
    // The box keeps the order of adding, so Armenia is at 2, where sorting would put it at 1. The
    // search goes by prefix and ignores case, and the text becomes the one searched for, not the
    // entry found.
    EXPECT_EQ(comboEdit.SelectString(-1, wxS("arm")), 2);
    EXPECT_EQ(comboEdit.GetText(), wxS("arm"));
    EXPECT_EQ(combo->GetValue(), wxS("arm"));

    ASSERT_TRUE(Type(combo, "bu"));
    CAutoCompleteList* list = comboEdit.GetList();
    ASSERT_TRUE(PumpUntil([list] { return list->IsShown(); }));
    EXPECT_EQ(list->GetModel().GetMatches(), Strings{wxS("Bulgaria")});
    Press(WXK_DOWN);
    EXPECT_EQ(combo->GetValue(), wxS("Bulgaria"));
    Press(WXK_RETURN);
    EXPECT_FALSE(list->IsShown());

    // the history cleared as the search dialog does it
    comboEdit.ClearPopup();
    comboEdit.RemoveAllCandidates();
    comboEdit.ResetContent();
    EXPECT_EQ(comboEdit.SelectString(0, wxString()), -1);
    EXPECT_EQ(comboEdit.GetComboCount(), 0);
    EXPECT_TRUE(comboEdit.GetCandidates().empty());
    combo->SetValue(wxS("B"));
    PumpUntilSettled();
    EXPECT_FALSE(list->IsShown());
}

TEST_F(AutoCompleteTest, OtherWindowsAreNeverAttached)
{
    auto* multi = new wxTextCtrl(panel, 103, wxString(), wxPoint(20, 150), wxSize(200, 60),
                                 wxTE_MULTILINE);
    auto* label = new wxStaticText(panel, 104, wxS("label"), wxPoint(20, 220));
    // Neither a multi-line text control nor a label is taken. The calls can still be made but have
    // no effect: there is no list, the combo calls return -1, and GetText stays empty although the
    // text control has a text.
    for (wxWindow* window : {static_cast<wxWindow*>(multi), static_cast<wxWindow*>(label)}) {
        CAutoCompleteEdit edit;
        edit.CreatePopup(window);
        edit.Init(1);
        edit.AddText("Aruba");
        EXPECT_EQ(edit.GetKind(), CAutoCompleteEdit::kNotAttached);
        EXPECT_EQ(edit.GetList(), nullptr);
        EXPECT_EQ(edit.GetComboCount(), -1);
        EXPECT_EQ(edit.SelectString(-1, wxS("A")), -1);
        if (window == multi) {
            multi->SetValue(wxS("A"));
            PumpUntilSettled();
            EXPECT_EQ(edit.GetText(), wxString());
        }
    }
}

namespace {

// A modal dialog with two fields, the first completing (a combo box when `combo`), as the
// editors' dialogs have them; `drive` runs once it shows, and the dialog ends afterwards.
void RunInModalDialog(bool combo, const std::function<void(wxTextEntry&, CAutoCompleteEdit&)>& drive)
{
    wxDialog dialog(nullptr, wxID_ANY, wxS("complete"), wxPoint(80, 80), wxSize(400, 300));
    wxWindow* field = combo ? static_cast<wxWindow*>(new wxComboBox(&dialog, 101, wxString(), wxPoint(20, 20), wxSize(220, -1)))
                            : new wxTextCtrl(&dialog, 101, wxString(), wxPoint(20, 20), wxSize(220, -1));
    // where Tab goes
    new wxTextCtrl(&dialog, 102, wxString(), wxPoint(20, 200), wxSize(220, -1));
    // Declared after the dialog and so destroyed before it, while the fixture above has it the
    // other way round: its completion objects go after their windows. Both orders have to work.
    CAutoCompleteEdit edit;
    edit.CreatePopup(field);
    edit.Init(1);
    for (const char* text : {"Argentina", "Aruba", "Armenia"})
        edit.AddText(text);
    // Runs once the modal loop is going, since ShowModal does not return until the dialog ends. A
    // failed ASSERT in `drive` leaves only `drive`, so EndModal is still reached and the test does
    // not hang.
    dialog.CallAfter([&] {
        EXPECT_TRUE(PumpUntilShown(&dialog));
        drive(*dynamic_cast<wxTextEntry*>(field), edit);
        dialog.EndModal(wxID_OK);
    });
    dialog.ShowModal();
}

// Types into the field once it has the focus and waits for the list; false when it does not show.
bool TypeAndSeeList(wxWindow* field, CAutoCompleteEdit& edit, const char* keys)
{
    field->SetFocus();
    if (!PumpUntilKeysReach(field))
        return false;
    InputWatch watch;
    wxUIActionSimulator sim;
    sim.Text(keys);
    return watch.WaitForKeys(wxString::FromUTF8(keys)) && PumpUntil([&edit] { return edit.IsListShown(); });
}

} // namespace

// Tab with the pointer resting on the field the user clicked, or on the list (where a click
// left it); a bare X server gives the focus to the window under the pointer, so the second needs
// a window manager.
TEST(AutoCompleteInDialog, TabToTheNextFieldHidesTheList)
{
    for (bool pointerOnList : {false, true}) {
        // Only the second pointer position is left out without a manager; the first has already
        // run for both kinds of field.
        if (pointerOnList && !WindowManagerAnnounced()) {
            std::cout << "no window manager: Tab with the pointer on the list not tried\n";
            continue;
        }
        for (bool combo : {false, true}) {
            SCOPED_TRACE(testing::Message() << (combo ? "combo box" : "text field")
                                            << (pointerOnList ? ", pointer on the list" : ""));
            RunInModalDialog(combo, [pointerOnList](wxTextEntry& entry, CAutoCompleteEdit& edit) {
                // The list is a child of the field, which is how the test gets from `edit` to the
                // window to type in.
                wxWindow* field = edit.GetList()->GetParent();
                wxUIActionSimulator sim;
                sim.MouseMove(field->GetScreenRect().GetPosition() + wxPoint(10, 5));
                ASSERT_TRUE(TypeAndSeeList(field, edit, "ar"));
                if (pointerOnList) {
                    const wxRect list = edit.GetList()->GetScreenRect();
                    sim.MouseMove(list.x + 30, list.y + list.height / 2);
                    PumpUntilPointerAt(wxPoint(list.x + 30, list.y + list.height / 2));
                }
                // The focus may be held by a part of the combo box rather than by the box itself,
                // so the change is measured from the actual holder and not from `field`.
                wxWindow* typedIn = wxWindow::FindFocus();
                sim.Char(WXK_TAB);
                EXPECT_TRUE(PumpUntil([typedIn] { return wxWindow::FindFocus() != typedIn; }));
                EXPECT_TRUE(PumpUntil([&edit] { return !edit.IsListShown(); }, 2000));
                // Leaving with Tab takes no candidate: the typed letters stay.
                EXPECT_EQ(entry.GetValue(), wxS("ar"));
            });
        }
    }
}

// The wheel over the rows scrolls them, as over any list, in a modal dialog too (whose grab
// could keep it from the list).
TEST(AutoCompleteInDialog, TheWheelScrollsALongList)
{
    for (bool combo : {false, true}) {
        SCOPED_TRACE(combo ? "combo box" : "text field");
        RunInModalDialog(combo, [](wxTextEntry&, CAutoCompleteEdit& edit) {
            // Twenty matches on a page of eight leave twelve rows to scroll; the dialog's own
            // three candidates do not match "item".
            for (const wxString& text : Numbered(20))
                edit.AddString(text);
            wxWindow* field = edit.GetList()->GetParent();
            ASSERT_TRUE(TypeAndSeeList(field, edit, "item"));
            CAutoCompleteList* list = edit.GetList();
            ASSERT_TRUE(list->GetScrollBar()->IsShown());
            const wxRect rect = list->GetScreenRect();
            const wxPoint over(rect.x + 30, rect.y + rect.height / 2);
            wxUIActionSimulator().MouseMove(over);
            ASSERT_TRUE(PumpUntilPointerAt(over));
            const wxImage before = CaptureScreen(rect);
            ASSERT_EQ(list->GetModel().GetTopRow(), 0);

            ASSERT_TRUE(TurnWheel(1));
            EXPECT_TRUE(PumpUntil([list] { return list->GetModel().GetTopRow() > 0; }, 2000));
            const int top = list->GetModel().GetTopRow();
            EXPECT_EQ(list->GetScrollBar()->GetThumbPosition(), top);
            // the rows painted are others now
            PumpUntilSettled();
            const wxImage after = CaptureScreen(rect);
            ASSERT_TRUE(before.IsOk() && after.IsOk());
            EXPECT_NE(std::memcmp(before.GetData(), after.GetData(), static_cast<size_t>(rect.width * rect.height * 3)), 0);

            // turned on, it stops at the last row; turned back, at the first
            ASSERT_TRUE(TurnWheel(20));
            EXPECT_TRUE(PumpUntil([list] {
                const CAutoCompleteMatches& rows = list->GetModel();
                // With 20 matches and eight rows to a page this is 20 - 8 = 12, however far the
                // wheel is turned.
                return rows.GetTopRow() == rows.GetCount() - rows.GetRowsPerPage();
            }, 2000));
            ASSERT_TRUE(TurnWheel(-20));
            EXPECT_TRUE(PumpUntil([list] { return list->GetModel().GetTopRow() == 0; }, 2000));
            EXPECT_TRUE(list->IsShown());
        });
    }
}

TEST(AutoCompleteInDialog, AClickOnARowTakesIt)
{
    for (bool combo : {false, true}) {
        SCOPED_TRACE(combo ? "combo box" : "text field");
        RunInModalDialog(combo, [](wxTextEntry& entry, CAutoCompleteEdit& edit) {
            ASSERT_TRUE(TypeAndSeeList(edit.GetList()->GetParent(), edit, "ar"));
            CAutoCompleteList* list = edit.GetList();
            PumpUntilSettled();
            const wxRect rect = list->GetScreenRect();
            wxUIActionSimulator sim;
            // The third row again, Aruba by the sorted order, though it was the second candidate
            // added. Here the click has to reach the list while a modal dialog is running.
            sim.MouseMove(rect.x + 30, rect.y + 1 + list->GetRowHeight() * 2 + list->GetRowHeight() / 2);
            sim.MouseClick();
            EXPECT_TRUE(PumpUntil([&entry] { return entry.GetValue() == wxS("Aruba"); }));
            EXPECT_TRUE(PumpUntil([list] { return !list->IsShown(); }, 2000));
        });
    }
}
