// Typing into the dialogs' completed fields as a person types, key by key, while the list of
// suggestions shows below the field: a list long enough for its scroll bar, a click on a
// suggestion, Enter and Escape, and leaving the field for the next one. Each runs on the bare X
// server and again under a window manager, where GTK hands out the focus differently.
#include "tests/editors/CollectiblePageKit.h"
#include "tests/editors/FreshSettings.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/gui/WindowManager.h"

#include "document/TamDocCore.h"
#include "controls/AutoCompleteEdit.h"
#include "controls/ImageButton.h"
#include "editors/FindDlg.h"
#include "editors/ItemPageMoney.h"
#include "editors/LinkDlg.h"
#include "editors/NewStatusDlg.h"
#include "model/Container.h"
#include "model/ItemStatus.h"
#include "model/ReferenceEntries.h"
#include "model/WebLink.h"
#include "tests/model/TestCollectible.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/scrolbar.h>
#include <wx/uiaction.h>

#include <functional>
#include <iostream>

#include <X11/Xlib.h>

using namespace vr;
using namespace vrtest;

namespace {

// How long a person takes from one key to the next: the time is what is tested, as the list's
// timers run between the keys.
constexpr int kKeyGapMs = 150;

// More of them begin with G than the list shows without scrolling.
const wxChar* const kCountries[] = {wxS("Gabon"),  wxS("Gambia"),  wxS("Georgia"),   wxS("Germany"),
                                    wxS("Ghana"),  wxS("Greece"),  wxS("Grenada"),   wxS("Guatemala"),
                                    wxS("Guinea"), wxS("Guyana"),  wxS("Zambia")};
// Ten of them begin with P.
const wxChar* const kMints[] = {wxS("Pamplona"), wxS("Paris"),    wxS("Perth"),     wxS("Pessac"),
                                wxS("Philadelphia"), wxS("Porto"), wxS("Potosi"),   wxS("Prague"),
                                wxS("Pretoria"), wxS("Pyongyang"), wxS("Denver")};
// Ten of them begin with S.
const wxChar* const kContacts[] = {wxS("Sanders"), wxS("Schmidt"), wxS("Scott"),   wxS("Sellers"),
                                   wxS("Shaw"),    wxS("Simon"),   wxS("Smith"),   wxS("Snow"),
                                   wxS("Spencer"), wxS("Stone"),   wxS("Baker")};

// Types the letters one by one at a person's pace; each must show in the field before the next.
testing::AssertionResult TypeKeyByKey(wxTextEntry& field, const char* letters)
{
    wxUIActionSimulator sim;
    for (const char* letter = letters; *letter; ++letter) {
        const wxString expected = field.GetValue() + wxString(*letter);
        sim.Char(*letter);
        if (!PumpUntil([&] { return field.GetValue() == expected; }, 2000))
            return testing::AssertionFailure() << "'" << *letter << "' did not reach the field, which shows \""
                                               << field.GetValue() << "\"";
        Pump(kKeyGapMs);
    }
    return testing::AssertionSuccess();
}

// Where the top-most of the windows no window manager handles is on the screen (a drop-down
// GTK opened); empty when there is none.
wxRect TopMostPopupRect()
{
    auto* display = static_cast<Display*>(wxGetDisplayInfo().dpy);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    wxRect found;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return found;
    for (unsigned i = count; i-- > 0 && found.IsEmpty();) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
            attributes.override_redirect)
            found = wxRect(attributes.x, attributes.y, attributes.width, attributes.height);
    }
    if (children)
        XFree(children);
    return found;
}

// Waits until the window stays where it is a while: a window manager places and stacks a window
// after it has shown, and the user clicks where it then stands.
bool Settled(wxWindow* window)
{
    return PumpUntilPlaced(window);
}

// Clicks into the field as the user does, and waits until it has the keyboard focus.
bool ClickInto(wxWindow* field)
{
    const wxRect at = field->GetScreenRect();
    wxUIActionSimulator sim;
    sim.MouseMove(at.x + 20, at.y + at.height / 2);
    PumpUntilPointerAt(wxPoint(at.x + 20, at.y + at.height / 2));
    sim.MouseClick();
    return PumpUntilKeysReach(field);
}

// The list is on the screen with its rows painted.
testing::AssertionResult ListPainted(CAutoCompleteEdit& completion)
{
    if (!PumpUntil([&completion] { return completion.IsListShown(); }))
        return testing::AssertionFailure() << "the list of suggestions did not show";
    CAutoCompleteList* list = completion.GetList();
    list->Update();
    const wxString blank = BlankPictureReason(PumpUntilPainted(list->GetScreenRect()));
    if (!blank.empty())
        return testing::AssertionFailure() << "the list shows nothing: " << blank;
    return testing::AssertionSuccess();
}

// The long list, as the user first sees it: more rows than fit, and its scroll bar.
testing::AssertionResult LongListShown(CAutoCompleteEdit& completion)
{
    testing::AssertionResult painted = ListPainted(completion);
    if (!painted)
        return painted;
    const CAutoCompleteList* list = completion.GetList();
    if (list->GetModel().GetCount() <= CAutoCompleteMatches::kMaxVisibleRows || !list->GetScrollBar()->IsShown())
        return testing::AssertionFailure() << list->GetModel().GetCount() << " rows, scroll bar "
                                           << (list->GetScrollBar()->IsShown() ? "shown" : "hidden");
    return testing::AssertionSuccess();
}

// Clicks the row of the list (counted from its top) as the user does; the row's text.
wxString ClickRow(CAutoCompleteEdit& completion, int row)
{
    CAutoCompleteList* list = completion.GetList();
    const wxString text = list->GetModel().GetMatches().at(static_cast<size_t>(row));
    const wxRect at = list->GetScreenRect();
    wxUIActionSimulator sim;
    const wxPoint point(at.x + 30, at.y + 1 + list->GetRowHeight() * row + list->GetRowHeight() / 2);
    sim.MouseMove(point);
    PumpUntilPointerAt(point);
    sim.MouseClick();
    return text;
}

// Escape with the list shown closes the list alone; the dialog is still there to take the next.
void EscapeClosesTheListOnly(CAutoCompleteEdit& completion, wxDialog& dialog)
{
    ASSERT_TRUE(completion.IsListShown());
    Press(WXK_ESCAPE);
    EXPECT_TRUE(PumpUntil([&completion] { return !completion.IsListShown(); }));
    EXPECT_TRUE(dialog.IsModal());
}

// Runs `body` on the display as it is, then under openbox, where the fault was seen first.
void BareAndUnderWindowManager(const std::function<void()>& body)
{
    {
        SCOPED_TRACE(WindowManagerAnnounced() ? "the display's window manager" : "bare X server");
        body();
    }
    if (WindowManagerAnnounced())
        return;
    WindowManager manager;
    if (!manager.Running()) {
        std::cout << "openbox could not be started: the typing was not tried under a window manager\n";
        return;
    }
    SCOPED_TRACE("under openbox");
    body();
}

class TypingWithHintsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc.GetCollection().GetRootContainer()->AddItem(new TestCollectible(wxS("Gold crown")));
        doc.GetCollection().GetRootContainer()->AddItem(new TestCollectible(wxS("Silver penny")));
        doc.GetCollection().RebuildAllItems();
        for (const wxChar* name : kCountries) {
            auto* country = new CCountryEntry;
            country->SetTitle(name);
            doc.GetCollection().GetCountries().Add(country);
        }
        auto* contact = new CContactEntry;
        contact->SetTitle(wxS("Goldsmith"));
        doc.GetCollection().GetContacts().Add(contact);

        for (const wxChar* name : kMints)
            coins.Add()->SetMint(name);
        // statuses the collection has used, offered with those of the interface language
        for (const wxChar* name : {wxS("Borrowed"), wxS("Exchanged"), wxS("Lent"), wxS("Promised")})
            coins.Add()->GetStatus().AddChange(CStatusHistoryEntry(name, wxString(), wxString(), CItemDate(2020, 0, 10)));
        for (const wxChar* name : kContacts)
            coins.AddContact(name);
    }

    std::vector<wxString> Results()
    {
        std::vector<wxString> found;
        for (CCatalogItem* item : doc.GetCollection().GetSearchResults())
            found.push_back(item->GetTitle());
        return found;
    }

    // The item editor on a new coin of the collection of mints, as the program runs it.
    int EditNewCoin(CPropertySheetDlg& sheet)
    {
        sheet.EditItem(*coins.Add(), &coins.data, true, nullptr, false, false, false);
        return sheet.GetReturnCode();
    }

    FreshSettings settings;
    CTamDocCore doc;
    RecordMessages messages;
    MoneyCollection coins{kKindCoin};
};

} // namespace

TEST_F(TypingWithHintsTest, FindTakesEveryKeyWhileTheLongListShowsAndEnterSearchesAtOnce)
{
    BareAndUnderWindowManager([this] {
        settings.Renew();
        doc.GetCollection().GetSearchResults().RemoveAll();
        CFindDlg dialog(nullptr, doc);
        CAutoCompleteEdit& completion = *dialog.GetCompletion();
        wxComboBox* box = dialog.GetKeywordBox();
        bool openAfterEnter = true;
        const int answer = RunModal(dialog, [&] {
            ASSERT_TRUE(FocusOn(box));
            ASSERT_TRUE(TypeKeyByKey(*box, "g"));
            ASSERT_TRUE(LongListShown(completion));
            // Backspace while it shows, and the word from the start
            Press(WXK_BACK);
            EXPECT_TRUE(PumpUntil([box] { return box->GetValue().empty(); }));
            EXPECT_FALSE(completion.IsListShown());
            ASSERT_TRUE(TypeKeyByKey(*box, "g"));
            ASSERT_TRUE(LongListShown(completion));
            EXPECT_TRUE(SaveScreenshot(CaptureScreen(dialog.GetScreenRect().Union(completion.GetList()->GetScreenRect())),
                                       wxS("find-typing-long-list.png")));
            ASSERT_TRUE(TypeKeyByKey(*box, "old"));
            // the contact is still suggested: Enter after a typed word searches all the same
            ASSERT_TRUE(ListPainted(completion));
            Press(WXK_RETURN);
            openAfterEnter = dialog.IsModal();
        });
        EXPECT_FALSE(openAfterEnter);
        EXPECT_EQ(answer, wxID_OK);
        EXPECT_EQ(Results(), (std::vector<wxString>{wxS("Gold crown"), wxS("Goldsmith")}));
    });
}

TEST_F(TypingWithHintsTest, FindEscapeClosesTheLongListThenTheDialog)
{
    BareAndUnderWindowManager([this] {
        settings.Renew();
        CFindDlg dialog(nullptr, doc);
        CAutoCompleteEdit& completion = *dialog.GetCompletion();
        wxComboBox* box = dialog.GetKeywordBox();
        wxString afterDown;
        const int answer = RunModal(dialog, [&] {
            ASSERT_TRUE(FocusOn(box));
            ASSERT_TRUE(TypeKeyByKey(*box, "g"));
            ASSERT_TRUE(LongListShown(completion));
            Press(WXK_DOWN);
            afterDown = box->GetValue();
            EscapeClosesTheListOnly(completion, dialog);
            Press(WXK_ESCAPE);
        });
        EXPECT_EQ(afterDown, wxS("Gabon"));
        EXPECT_EQ(answer, wxID_CANCEL);
    });
}

TEST_F(TypingWithHintsTest, FindTakesKeysAndClicksAfterASuggestionWasClicked)
{
    BareAndUnderWindowManager([this] {
        settings.Renew();
        CFindDlg dialog(nullptr, doc);
        CAutoCompleteEdit& completion = *dialog.GetCompletion();
        wxComboBox* box = dialog.GetKeywordBox();
        wxString clicked;
        const int answer = RunModal(dialog, [&] {
            ASSERT_TRUE(FocusOn(box));
            ASSERT_TRUE(TypeKeyByKey(*box, "g"));
            ASSERT_TRUE(LongListShown(completion));
            clicked = ClickRow(completion, 2);
            EXPECT_TRUE(PumpUntil([&] { return box->GetValue() == clicked; }));
            EXPECT_TRUE(PumpUntil([&completion] { return !completion.IsListShown(); }, 2000));
            // the keys go on into the field
            Press(WXK_BACK);
            EXPECT_TRUE(PumpUntil([&] { return box->GetValue() == clicked.Left(clicked.length() - 1); }));
            EXPECT_TRUE(TypeKeyByKey(*box, "a"));
            EscapeClosesTheListOnly(completion, dialog);
            // and a click on Cancel closes the dialog
            wxUIActionSimulator sim;
            const wxRect cancel = dialog.GetCancelButton()->GetScreenRect();
            sim.MouseMove(cancel.x + cancel.width / 2, cancel.y + cancel.height / 2);
            PumpUntilPointerAt(wxPoint(cancel.x + cancel.width / 2, cancel.y + cancel.height / 2));
            sim.MouseClick();
            PumpUntil([&dialog] { return !dialog.IsModal(); });
        });
        EXPECT_EQ(clicked, wxS("Georgia"));
        EXPECT_EQ(answer, wxID_CANCEL);
    });
}

TEST_F(TypingWithHintsTest, AnItemEditorFieldTakesEveryKeyAndTheClickedSuggestion)
{
    BareAndUnderWindowManager([this] {
        struct Case
        {
            const char* name;
            bool click;
        };
        for (const Case c : {Case{"typed", false}, Case{"clicked", true}}) {
            SCOPED_TRACE(c.name);
            auto* sheet = new CPropertySheetDlg(wxS("Sheet"));
            wxString mint;
            bool openAfterFirstEscape = false;
            const int answer = RunModal(*sheet, [&] {
                CItemPageMoney* page = nullptr;
                for (size_t i = 0; i < sheet->GetItemPageCount() && !page; ++i)
                    if ((page = dynamic_cast<CItemPageMoney*>(sheet->GetItemPage(i))))
                        sheet->GetBookCtrl()->SetSelection(i);
                ASSERT_TRUE(page);
                PumpUntilSettled([page] { return page->IsShownOnScreen(); });
                wxComboBox* box = page->GetMintCombo();
                CAutoCompleteEdit& completion = page->GetMintCompletion();
                ASSERT_TRUE(FocusOn(box));
                ASSERT_TRUE(TypeKeyByKey(*box, "p"));
                ASSERT_TRUE(LongListShown(completion));
                if (c.click) {
                    const wxString clicked = ClickRow(completion, 3);
                    EXPECT_TRUE(PumpUntil([&] { return box->GetValue() == clicked; }));
                    EXPECT_TRUE(PumpUntil([&completion] { return !completion.IsListShown(); }, 2000));
                    Press(WXK_BACK);
                    EXPECT_TRUE(PumpUntil([&] { return box->GetValue() == clicked.Left(clicked.length() - 1); }));
                } else {
                    ASSERT_TRUE(TypeKeyByKey(*box, "ert"));
                }
                mint = box->GetValue();
                EscapeClosesTheListOnly(completion, *sheet);
                openAfterFirstEscape = sheet->IsModal();
                Press(WXK_ESCAPE);
            }, [&] { return EditNewCoin(*sheet); });
            EXPECT_EQ(mint, c.click ? wxS("Pessa") : wxS("pert"));
            EXPECT_TRUE(openAfterFirstEscape);
            EXPECT_EQ(answer, wxID_CANCEL);
            sheet->Destroy();
            PumpUntilGone(sheet);
        }
    });
}

// New status opens from the item editor, so it is made and run while the editor's own modal run
// goes on.
TEST_F(TypingWithHintsTest, NewStatusTakesEveryKeyAndLeavesNoListBehindAField)
{
    BareAndUnderWindowManager([this] {
        auto* sheet = new CPropertySheetDlg(wxS("Sheet"));
        int statusAnswer = wxID_NONE;
        wxString contact;
        WhenSheetShown([&](CPropertySheetDlg& shown) {
            // the user opens it once the editor stands where the window manager leaves it
            ASSERT_TRUE(Settled(&shown));
            CStatusHistoryEntry start;
            start.SetStatusName(wxS("Loaned"));
            CNewStatusDlg dialog(&shown, true, wxS("Thaler"), &coins.data, start);
            CAutoCompleteEdit& statusCompletion = *dialog.GetStatusCompletion();
            CAutoCompleteEdit& contactCompletion = *dialog.GetContactCompletion();
            wxComboBox* status = dialog.GetStatusBox();
            wxComboBox* contactBox = dialog.GetContactBox();
            bool dropped = false;
            status->Bind(wxEVT_COMBOBOX_DROPDOWN, [&dropped](wxCommandEvent& event) {
                dropped = true;
                event.Skip();
            });
            statusAnswer = RunModal(dialog, [&] {
                ASSERT_TRUE(Settled(&dialog));
                // the user clicks into the field of the window that came up, opens its own
                // drop-down with the arrow and chooses a line with the keys
                ASSERT_TRUE(ClickInto(status));
                wxUIActionSimulator sim;
                const wxRect statusAt = status->GetScreenRect();
                sim.MouseMove(statusAt.GetRight() - 8, statusAt.y + statusAt.height / 2);
                PumpUntilPointerAt(wxPoint(statusAt.GetRight() - 8, statusAt.y + statusAt.height / 2));
                sim.MouseClick();
                ASSERT_TRUE(PumpUntil([&dropped] { return dropped; }));
                const wxString before = status->GetValue();
                ASSERT_FALSE(before.empty());
                // a line in the middle of GTK's drop-down, the top-most window now
                const wxRect menu = TopMostPopupRect();
                ASSERT_FALSE(menu.IsEmpty());
                sim.MouseMove(menu.x + menu.width / 2, menu.y + menu.height / 2);
                PumpUntilPointerAt(wxPoint(menu.x + menu.width / 2, menu.y + menu.height / 2));
                sim.MouseClick();
                ASSERT_TRUE(PumpUntil([&] { return status->GetValue() != before; }));
                EXPECT_FALSE(statusCompletion.IsListShown()) << "a list under the chosen line";
                // then the contact, typed
                ASSERT_TRUE(ClickInto(contactBox));
                ASSERT_TRUE(TypeKeyByKey(*contactBox, "b"));
                ASSERT_TRUE(ListPainted(contactCompletion));
                EXPECT_FALSE(statusCompletion.IsListShown()) << "the status field's list stays open over the date";
                Press(WXK_BACK);
                EXPECT_TRUE(PumpUntil([&contactCompletion] { return !contactCompletion.IsListShown(); }));

                // a status typed, then on to the contact with Tab, past the date
                status->ChangeValue(wxString());
                ASSERT_TRUE(ClickInto(status));
                ASSERT_TRUE(TypeKeyByKey(*status, "l"));
                ASSERT_TRUE(ListPainted(statusCompletion));
                const auto inContact = [contactBox] {
                    wxWindow* focus = wxWindow::FindFocus();
                    return focus && (focus == contactBox || focus->GetParent() == contactBox);
                };
                for (int tabs = 0; tabs < 6 && !inContact(); ++tabs)
                    Press(WXK_TAB);
                ASSERT_TRUE(inContact());
                EXPECT_TRUE(PumpUntil([&statusCompletion] { return !statusCompletion.IsListShown(); }, 2000))
                    << "the status field's list stays open over the date";
                ASSERT_TRUE(TypeKeyByKey(*contactBox, "s"));
                EXPECT_FALSE(statusCompletion.IsListShown());
                ASSERT_TRUE(LongListShown(contactCompletion));
                ASSERT_TRUE(TypeKeyByKey(*contactBox, "mi"));
                Press(WXK_DOWN);
                contact = contactBox->GetValue();
                EscapeClosesTheListOnly(contactCompletion, dialog);
                // back to the status with a click, which the contact's list does not outlive
                Press(WXK_BACK);
                ASSERT_TRUE(ListPainted(contactCompletion));
                EXPECT_TRUE(ClickInto(status));
                EXPECT_TRUE(PumpUntil([&contactCompletion] { return !contactCompletion.IsListShown(); }, 2000));
                Press(WXK_ESCAPE);
            });
            if (shown.IsModal())
                shown.EndModal(wxID_CANCEL);
        });
        const int answer = EditNewCoin(*sheet);
        EXPECT_EQ(contact, wxS("Smith"));
        EXPECT_EQ(statusAnswer, wxID_CANCEL);
        EXPECT_EQ(answer, wxID_CANCEL);
        sheet->Destroy();
        PumpUntilGone(sheet);
    });
}

TEST_F(TypingWithHintsTest, LinkCategoryEnterAfterTypingAnswersAtOnceAndAfterAChosenRowClosesTheList)
{
    BareAndUnderWindowManager([this] {
        struct Case
        {
            const char* name;
            bool chooseWithDown;
            const wxChar* category;
        };
        for (const Case c : {Case{"typed", false, wxS("cat")}, Case{"chosen with Down", true, wxS("Catalogue")}}) {
            SCOPED_TRACE(c.name);
            CLinkDlg dialog(nullptr, CWebLink(wxS("https://example.org"), wxS("Mint"), wxString()), &coins.data,
                            kItemCollectible, nullptr);
            CAutoCompleteEdit& completion = *dialog.GetCategoryCompletion();
            wxComboBox* box = dialog.GetCategoryBox();
            bool openAfterFirstEnter = false;
            const int answer = RunModal(dialog, [&] {
                ASSERT_TRUE(FocusOn(box));
                ASSERT_TRUE(TypeKeyByKey(*box, "cat"));
                ASSERT_TRUE(ListPainted(completion));
                if (c.chooseWithDown)
                    Press(WXK_DOWN);
                Press(WXK_RETURN);
                openAfterFirstEnter = dialog.IsModal();
                if (openAfterFirstEnter) {
                    EXPECT_FALSE(completion.IsListShown());
                    Press(WXK_RETURN);
                }
            });
            EXPECT_EQ(openAfterFirstEnter, c.chooseWithDown);
            EXPECT_EQ(answer, wxID_OK);
            EXPECT_EQ(dialog.GetLink().GetCategory(), c.category);
        }
    });
}
