// The comments tabs: the plain and the rich page write only what the user changed, the
// read-only tabs of a collectible's country and currency comments, the rich editor's options
// kept across sheets, its keys, wrapping and ruler.
#include "tests/editors/CollectiblePageKit.h"

#include "base/SettingsStore.h"
#include "controls/RulerRichEditCtrl.h"
#include "editors/ItemPageComments.h"
#include "model/ItemList.h"
#include "base/RichTextFile.h"
#include "base/RtfConverter.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/DialogAnswers.h"

#include <wx/menu.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textctrl.h>

#include <functional>

using namespace vr;
using namespace vrtest;

namespace {

// RTF as another program writes it: its bytes differ from what ours would make of it.
const wxChar* const kForeignRtf =
    wxS("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\r\n")
    wxS("\\viewkind4\\uc1\\pard\\f0\\fs20 Old {\\b bold} words\\par\r\n}");

// Characters typed into the rich editor as the keyboard sends them.
void TypeRich(wxRichTextCtrl* editor, const wxString& text)
{
    // The focus is asked for but not waited for, as the events below are handed to the editor
    // directly.
    editor->SetFocus();
    for (wxUniChar c : text) {
        wxKeyEvent key(wxEVT_CHAR);
        // Characters below 128 are their own key code. Others have none, so the editor must take
        // them from the Unicode member, which is set in both cases.
        key.m_keyCode = c.GetValue() < 128 ? static_cast<int>(c.GetValue()) : WXK_NONE;
        key.m_uniChar = static_cast<wxChar>(c.GetValue());
        key.SetEventObject(editor);
        editor->ProcessWindowEvent(key);
    }
}

// A key as it first reaches the rich editor (the page's keys are looked at then).
void PressKey(wxWindow* window, int code, int modifiers = wxMOD_NONE)
{
    wxKeyEvent key(wxEVT_CHAR_HOOK);
    key.m_keyCode = code;
    // Only Ctrl is passed on; other modifiers given by a caller are ignored.
    key.SetControlDown((modifiers & wxMOD_CONTROL) != 0);
    key.SetEventObject(window);
    window->ProcessWindowEvent(key);
}

// Sends the page the event that a pick from the options menu would send, so no popup has to be
// opened. It does not look at whether the menu offers the command.
void ChooseOption(CItemPageRichComments& page, int command)
{
    wxCommandEvent chosen(wxEVT_MENU, command);
    chosen.SetEventObject(&page);
    page.ProcessWindowEvent(chosen);
}

// The captions keep the ampersand of their access key, so the expected texts below are written
// with it.
std::vector<wxString> Captions(const CPropertySheetDlg& sheet)
{
    std::vector<wxString> captions;
    for (size_t i = 0; i < sheet.GetItemPageCount(); ++i)
        captions.push_back(sheet.GetPageCaption(i));
    return captions;
}

// Each test begins with a settings file of its own, so the options that one test saves are not
// seen by the next, and tests that write no setting run with the defaults.
class CommentsPageTest : public ::testing::Test
{
protected:
    void SetUp() override { CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini"))); }
    void TearDown() override { CSettingsStore::Get().Configure(false, wxString()); }
    // Selects the kind of comments page. Call it before opening a sheet, since the pages are made
    // at that point. Tests that never call it expect the rich page, the default.
    static void UseRich(bool rich) { WriteSettingInt(wxS("Settings"), wxS("UseExtendedComments"), rich ? 1 : 0); }

    TempDir dir;
    RecordMessages messages;
    MoneyCollection coins{kKindCoin};
};

} // namespace

// Merely looking must keep the stored text as it is, RTF included. Once something is typed, the
// page's plain text replaces all of it, so the formatting goes: the RTF case ends as "Old bold
// words!".
TEST_F(CommentsPageTest, PlainPageKeepsTheCommentsUntilTheUserTypes)
{
    UseRich(false);
    struct Case
    {
        const char* name;
        const wxChar* stored;
        const wxChar* typed; // at the end; null: nothing typed
        // Line breaks are stored as CR LF, so the "\n" typed in the fourth case is expected back
        // as "\r\n".
        const wxChar* expected;
        bool changed;
    };
    const Case cases[] = {
        {"RTF of another program, looked at", kForeignRtf, nullptr, kForeignRtf, false},
        {"RTF, one character typed", kForeignRtf, wxS("!"), wxS("Old bold words!"), true},
        {"plain lines, looked at", wxS("Line one\r\nLine two"), nullptr, wxS("Line one\r\nLine two"), false},
        {"a line typed: stored line breaks", wxS("Line one"), wxS("\nLine two"), wxS("Line one\r\nLine two"), true},
        {"empty, looked at", wxS(""), nullptr, wxS(""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMoneyCollectible* coin = coins.Add();
        coin->GetCommentsRef().Assign(c.stored);
        OpenSheet open(*coin, coins.data);
        auto* page = open.Show<CItemPageComments>();
        ASSERT_TRUE(page);
        EXPECT_EQ(Captions(*open.sheet).back(), wxS("Co&mments"));
        EXPECT_EQ(page->GetEdit()->GetId(), CItemPageComments::kEditId);
        EXPECT_EQ(page->FindWindow(CCommentsPage::kNoteId)->GetLabel(),
                  wxS("You can use custom fields as well to make additional notes."));
        if (c.typed) {
            // The insertion point goes to the end first, because the expected texts have the typed
            // part last.
            page->GetEdit()->SetInsertionPointEnd();
            page->GetEdit()->WriteText(c.typed);
        }
        ASSERT_TRUE(page->SaveControls());
        // The result must match the case in both directions: a page that reported a change after a
        // mere look would mark the collection as changed.
        EXPECT_EQ(open.sheet->ApplyPages(*coin), c.changed);
        EXPECT_EQ(coin->GetCommentsRef().GetText(), c.expected);
        EXPECT_FALSE(coin->GetCommentsRef().IsRtf() && c.changed) << "typed text is stored plain";
    }
}

// The page remembers the selection when the edit loses the focus and puts it back when the focus
// returns. A caret in the middle, a range and the very start are tried.
TEST_F(CommentsPageTest, PlainPageRestoresTheSelectionWhenTheEditComesBack)
{
    UseRich(false);
    CMoneyCollectible* coin = coins.Add();
    coin->GetCommentsRef().Assign(wxS("A comment of some length"));
    OpenSheet open(*coin, coins.data);
    auto* page = open.Show<CItemPageComments>();
    ASSERT_TRUE(page);
    wxTextCtrl* edit = page->GetEdit();
    // Sends the focus events to the edit without moving the real focus, so the test does not
    // depend on which window is active. The pump lets anything the page put off until later run
    // before the selection is read.
    auto focus = [edit](wxEventType type) {
        wxFocusEvent event(type, edit->GetId());
        event.SetEventObject(edit);
        edit->ProcessWindowEvent(event);
        PumpUntilSettled();
    };
    struct Case
    {
        long from, to;
    };
    for (const Case& c : {Case{12, 12}, Case{2, 9}, Case{0, 0}}) {
        edit->SetSelection(c.from, c.to);
        focus(wxEVT_KILL_FOCUS);
        // what the toolkit may do to the selection while the focus is elsewhere
        edit->SetSelection(-1, -1);
        focus(wxEVT_SET_FOCUS);
        long from = -1, to = -1;
        edit->GetSelection(&from, &to);
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(to, c.to);
    }
    // showing another object starts at the top again
    edit->SetSelection(5, 5);
    focus(wxEVT_KILL_FOCUS);
    page->Reload();
    focus(wxEVT_SET_FOCUS);
    EXPECT_EQ(edit->GetInsertionPoint(), 0);
}

// Formatting alone is a change just as typing is, and a look is none. For the unchanged cases the
// stored text is compared as it is, because reading RTF and writing it again would give other
// bytes even though the comment looks the same.
TEST_F(CommentsPageTest, RichPageWritesOnlyWhatTheUserChanged)
{
    struct Case
    {
        const char* name;
        const wxChar* stored;
        // Works on the control and not on the page, so a case may type, press a key or call the
        // control directly.
        std::function<void(CRulerRichEditCtrl&)> act; // null: only looked at
        bool changed;
        // The full RTF depends on the writer, so a telling piece is enough: "\\b" for bold and
        // "\\qc" for centred text. For the typed character "!Old" also shows that the caret starts
        // at the top.
        const wxChar* written = wxS("{\\rtf"); // a piece of the RTF written
    };
    const Case cases[] = {
        {"RTF of another program, looked at", kForeignRtf, nullptr, false},
        {"plain comments, looked at", wxS("Just words"), nullptr, false},
        {"empty, looked at", wxS(""), nullptr, false},
        {"a character typed", kForeignRtf, [](CRulerRichEditCtrl& e) { TypeRich(e.GetEditor(), wxS("!")); }, true,
         wxS("!Old")},
        {"only bold set on a word",
         wxS("Just words"),
         [](CRulerRichEditCtrl& e) {
             // Characters 0 to 4 are the word "Just"; Ctrl+B then works on the selection and
             // leaves the text itself alone.
             e.GetEditor()->SetSelection(0, 4);
             PressKey(e.GetEditor(), 'B', wxMOD_CONTROL);
         },
         true, wxS("\\b")},
        {"only centred", wxS("Just words"), [](CRulerRichEditCtrl& e) { e.SetAlignment(wxTEXT_ALIGNMENT_CENTRE); },
         true, wxS("\\qc")},
        {"typed into empty comments", wxS(""), [](CRulerRichEditCtrl& e) { TypeRich(e.GetEditor(), wxS("New")); },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMoneyCollectible* coin = coins.Add();
        coin->GetCommentsRef().Assign(c.stored);
        OpenSheet open(*coin, coins.data);
        auto* page = open.Show<CItemPageRichComments>();
        ASSERT_TRUE(page);
        CRulerRichEditCtrl* editor = page->GetEditorControl();
        EXPECT_EQ(editor->GetEditor()->GetId(), CRulerRichEditCtrl::kEditId);
        // Loading the comment into the editor must not count as an edit, or every visit to the tab
        // would end in a rewrite.
        EXPECT_FALSE(editor->IsModified());
        // Trim drops white space at the end, so a closing line break that the editor adds does not
        // matter.
        EXPECT_EQ(editor->GetEditor()->GetValue().Trim(), CRichComment(c.stored).GetPlainText());
        if (c.act)
            c.act(*editor);
        EXPECT_EQ(editor->IsModified(), c.changed);
        // a move to another tab and back, then OK
        ASSERT_TRUE(page->SaveControls());
        EXPECT_EQ(open.sheet->ApplyPages(*coin), c.changed);
        if (c.changed)
            EXPECT_NE(coin->GetCommentsRef().GetText().Find(c.written), wxNOT_FOUND) << c.written;
        else
            EXPECT_EQ(coin->GetCommentsRef().GetText(), c.stored) << "the bytes stay as they were";
    }
}

// Runs once with rich and once with plain pages. Every way of changing the text is tried on the
// two tabs, and afterwards both the entries and the coin must hold what they held before.
TEST_F(CommentsPageTest, EntryCommentTabsAreReadOnly)
{
    for (bool rich : {true, false}) {
        SCOPED_TRACE(rich ? "rich" : "plain");
        UseRich(rich);
        // A new collection per round, so the entries of the first round do not appear twice in the
        // second.
        MoneyCollection local(kKindCoin);
        local.AddCountry(wxS("Narnia"), true);
        local.AddCurrency(wxS("Crown"));
        CCatalogItem* country = local.data.GetCountryList()->FindByName(wxS("Narnia"));
        CCatalogItem* currency = local.data.GetCurrencyList()->FindByName(wxS("Crown"));
        country->GetCommentsRef().Assign(kForeignRtf);
        currency->GetCommentsRef().Assign(wxS("Struck in silver"));
        CMoneyCollectible* coin = local.Add();
        coin->SetCountry(wxS("Narnia"));
        coin->SetCurrency(wxS("Crown"));
        OpenSheet open(*coin, local.data);
        const std::vector<wxString> captions = Captions(*open.sheet);
        // Asserted and not merely expected, because the line below steps back three places from
        // the end.
        ASSERT_GE(captions.size(), 3u);
        EXPECT_EQ(std::vector<wxString>(captions.end() - 3, captions.end()),
                  (std::vector<wxString>{wxS("Co&mments"), wxS("Co&untry comments"), wxS("Cu&rrency comments")}));

        struct Tab
        {
            const wxChar* caption;
            CCatalogItem* entry;
            wxString shown;
        };
        const Tab tabs[] = {{wxS("Co&untry comments"), country, wxS("Old bold words")},
                            {wxS("Cu&rrency comments"), currency, wxS("Struck in silver")}};
        for (const Tab& tab : tabs) {
            SCOPED_TRACE(wxString(tab.caption).utf8_string());
            auto* page = dynamic_cast<CCommentsPage*>(PageNamed(*open.sheet, tab.caption));
            ASSERT_TRUE(page);
            ASSERT_TRUE(ShowPage(*open.sheet, page));
            // The tabs are fetched from the sheet by caption and not through OpenSheet's Show, so
            // the page is initialised here before its controls are read.
            page->Initialise();
            PumpUntilSettled();
            EXPECT_TRUE(page->IsReadOnly());
            // Taken from the entry before the attempts, since the country holds RTF and the
            // currency plain text.
            const wxString before = tab.entry->GetCommentsRef().GetText();
            if (auto* richPage = dynamic_cast<CItemPageRichComments*>(page)) {
                CRulerRichEditCtrl* editor = richPage->GetEditorControl();
                EXPECT_EQ(editor->GetEditor()->GetValue().Trim(), tab.shown);
                EXPECT_FALSE(editor->GetEditor()->IsEditable());
                EXPECT_FALSE(editor->IsToolbarShown());
                EXPECT_FALSE(editor->IsRulerShown());
                std::unique_ptr<wxMenu> menu(richPage->CreateOptionsMenu());
                ASSERT_TRUE(menu);
                // The commands stay in the menu but are greyed. The tick does not mirror the state
                // here: buttons and ruler are ticked although both are hidden.
                for (int id : {CItemPageRichComments::kShowButtons, CItemPageRichComments::kShowRuler,
                               CItemPageRichComments::kLoad}) {
                    EXPECT_TRUE(menu->IsChecked(id)) << id;
                    EXPECT_FALSE(menu->IsEnabled(id)) << id;
                }
                // Typing, a formatting key and a menu command sent past the greyed menu all have
                // to be ignored by the page itself.
                TypeRich(editor->GetEditor(), wxS("x"));
                PressKey(editor->GetEditor(), 'B', wxMOD_CONTROL);
                ChooseOption(*richPage, CItemPageRichComments::kShowRuler);
                EXPECT_FALSE(editor->IsRulerShown());
                EXPECT_EQ(editor->GetEditor()->GetValue().Trim(), tab.shown);
            } else {
                auto* plainPage = dynamic_cast<CItemPageComments*>(page);
                ASSERT_TRUE(plainPage);
                EXPECT_EQ(plainPage->GetEdit()->GetValue(), tab.shown);
                EXPECT_FALSE(plainPage->GetEdit()->IsEditable());
                // even text put in by other means goes nowhere
                plainPage->GetEdit()->ChangeValue(wxS("changed"));
            }
            ASSERT_TRUE(page->SaveControls());
            // Even when the page agrees to be marked as modified, it must not write to the entry.
            EXPECT_FALSE(page->MarkModified() && page->ApplyToItem(*tab.entry));
            // The sheet's item is the coin, so this is the call an OK would lead to. Writing here
            // would put the country's text into the coin's own comment.
            EXPECT_FALSE(page->ApplyToItem(*coin));
            EXPECT_EQ(tab.entry->GetCommentsRef().GetText(), before);
        }
        EXPECT_FALSE(open.sheet->ApplyPages(*coin));
        EXPECT_TRUE(coin->GetCommentsRef().GetText().empty());
    }
}

// Each tab needs three things: an entry of the name the coin carries, a comment in that entry that
// is more than white space, and a setting that is not switched off.
TEST_F(CommentsPageTest, EntryCommentTabsOnlyWhenTheEntryHasCommentsAndTheSettingIsOn)
{
    struct Case
    {
        const char* name;
        const wxChar* countryComments;
        const wxChar* currencyComments;
        const wxChar* countryName; // the coin's
        // With no value stored the tab is shown, as the first case expects, so the setting is on
        // by default.
        int showCountry;           // -1: not stored
        int showCurrency;
        std::vector<wxString> tabsAfterComments;
    };
    const Case cases[] = {
        {"both", wxS("C"), wxS("M"), wxS("Narnia"), -1, -1, {wxS("Co&untry comments"), wxS("Cu&rrency comments")}},
        {"country comments empty", wxS(" \r\n"), wxS("M"), wxS("Narnia"), -1, -1, {wxS("Cu&rrency comments")}},
        {"country setting off", wxS("C"), wxS("M"), wxS("Narnia"), 0, -1, {wxS("Cu&rrency comments")}},
        {"currency setting off", wxS("C"), wxS("M"), wxS("Narnia"), 1, 0, {wxS("Co&untry comments")}},
        {"a country without an entry", wxS("C"), wxS(""), wxS("Atlantis"), -1, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A file per case, named after it. A switch turned off in one case would otherwise still
        // be off in the next.
        CSettingsStore::Get().Configure(true, dir.File(wxString(c.name) + wxS(".ini")));
        if (c.showCountry >= 0)
            WriteSettingInt(wxS("Settings"), wxS("ShowCommentsCountry"), c.showCountry);
        if (c.showCurrency >= 0)
            WriteSettingInt(wxS("Settings"), wxS("ShowCommentsCurrency"), c.showCurrency);
        MoneyCollection local(kKindCoin);
        local.AddCountry(wxS("Narnia"), true);
        local.AddCurrency(wxS("Crown"));
        local.data.GetCountryList()->FindByName(wxS("Narnia"))->GetCommentsRef().Assign(c.countryComments);
        local.data.GetCurrencyList()->FindByName(wxS("Crown"))->GetCommentsRef().Assign(c.currencyComments);
        CMoneyCollectible* coin = local.Add();
        coin->SetCountry(c.countryName);
        coin->SetCurrency(wxS("Crown"));
        OpenSheet open(*coin, local.data);
        std::vector<wxString> captions = Captions(*open.sheet);
        const auto comments = std::find(captions.begin(), captions.end(), wxString(wxS("Co&mments")));
        ASSERT_NE(comments, captions.end());
        // Compares everything after the comments tab, so an extra tab fails as well as a missing
        // one.
        EXPECT_EQ(std::vector<wxString>(comments + 1, captions.end()), c.tabsAfterComments);

        // the entry itself has its comments tab, and no tab of an entry's comments
        OpenSheet entrySheet(*local.data.GetCountryList()->FindByName(wxS("Narnia")), local.data);
        captions = Captions(*entrySheet.sheet);
        EXPECT_EQ(captions.back(), wxS("Co&mments"));
        EXPECT_EQ(std::count(captions.begin(), captions.end(), wxString(wxS("Co&untry comments"))), 0);
    }
}

// The tabs are chosen when the sheet opens, but a move must refill them from the new coin's
// country. The third coin names a country without an entry, and its page has to become empty
// instead of keeping "Emerald".
TEST_F(CommentsPageTest, EntryCommentTabsFollowTheCollectibleOnAMove)
{
    UseRich(false);
    MoneyCollection local(kKindCoin);
    local.AddCountry(wxS("Narnia"), true);
    local.AddCountry(wxS("Oz"), true);
    local.data.GetCountryList()->FindByName(wxS("Narnia"))->GetCommentsRef().Assign(wxS("Lions"));
    local.data.GetCountryList()->FindByName(wxS("Oz"))->GetCommentsRef().Assign(wxS("Emerald"));
    CItemList rows{false};
    // Narnia comes first because the first coin decides which tabs the sheet gets, and it comes
    // back at the end to show that its text was not harmed on the way.
    for (const wxChar* country : {wxS("Narnia"), wxS("Oz"), wxS("Atlantis"), wxS("Narnia")}) {
        CMoneyCollectible* coin = local.Add();
        coin->SetCountry(country);
        rows.Add(coin);
    }
    auto* sheet = new CPropertySheetDlg(wxS("Moves"));
    sheet->AddTablePages(*rows.GetAt(0), &local.data, false, false, false);
    std::vector<wxString> shown;
    WhenSheetShown([&](CPropertySheetDlg& s) {
        auto* page = dynamic_cast<CItemPageComments*>(PageNamed(s, wxS("Co&untry comments")));
        if (page && ShowPage(s, page)) {
            // Called once; the moves below refill the same page, so the pointer stays good for the
            // whole loop.
            page->Initialise();
            shown.push_back(page->GetEdit()->GetValue());
            for (size_t row = 1; row < rows.GetCount(); ++row) {
                // what the user may have put there goes nowhere
                page->GetEdit()->ChangeValue(wxS("scribbled"));
                // The move first leaves the old item, which is the moment at which "scribbled"
                // could be written to the entry or the coin.
                EXPECT_TRUE(s.MoveToItem(rows.GetAt(row)));
                shown.push_back(page->GetEdit()->GetValue());
            }
        }
        ClickSheetButton(s, wxID_CANCEL);
    });
    sheet->RunSheet(*rows.GetAt(0), &local.data, &rows);
    sheet->Destroy();
    PumpUntilGone(sheet);
    // Compared after the sheet has gone. If the tab had not been found, the list would be empty
    // and the check would fail.
    EXPECT_EQ(shown, (std::vector<wxString>{wxS("Lions"), wxS("Emerald"), wxS(""), wxS("Lions")}));
    EXPECT_EQ(local.data.GetCountryList()->FindByName(wxS("Narnia"))->GetCommentsRef().GetText(), wxS("Lions"));
    EXPECT_EQ(local.data.GetCountryList()->FindByName(wxS("Oz"))->GetCommentsRef().GetText(), wxS("Emerald"));
    for (size_t row = 0; row < rows.GetCount(); ++row)
        EXPECT_TRUE(rows.GetAt(row)->GetCommentsRef().GetText().empty());
}

TEST_F(CommentsPageTest, OpenedOnCommentsAndEscClosesWithoutApplying)
{
    CMoneyCollectible* coin = coins.Add();
    coin->GetCommentsRef().Assign(kForeignRtf);
    // The two start with different values, so the comparison at the end cannot succeed when the
    // handler did not get far enough to set them.
    int shownTab = -1;
    int commentsTab = -2;
    bool closed = false;
    WhenSheetShown([&](CPropertySheetDlg& sheet) {
        shownTab = sheet.GetBookCtrl()->GetSelection();
        auto* page = dynamic_cast<CItemPageRichComments*>(PageNamed(sheet, wxS("Co&mments")));
        ASSERT_TRUE(page);
        commentsTab = sheet.GetBookCtrl()->FindPage(page);
        wxRichTextCtrl* editor = page->GetEditorControl()->GetEditor();
        // Gives the sheet something to lose: Esc has to close it without storing the typed text.
        TypeRich(editor, wxS("typed"));
        // Enter belongs to the text, not to the sheet's OK
        if (wxWindow::FindFocus() == editor) {
            PressKey(editor, WXK_RETURN);
            EXPECT_TRUE(sheet.IsModal());
        }
        PressKey(editor, WXK_ESCAPE);
        // Closing is awaited for up to three seconds. If Esc fails, the Cancel below ends the
        // modal run so that the test fails instead of hanging.
        closed = PumpUntil([&] { return !sheet.IsModal(); }, 3000);
        if (!closed)
            ClickSheetButton(sheet, wxID_CANCEL);
    });
    auto* sheet = new CPropertySheetDlg(wxS("Comments"));
    EXPECT_FALSE(sheet->EditItem(*coin, &coins.data, false, nullptr, false, false, true));
    sheet->Destroy();
    PumpUntilGone(sheet);
    EXPECT_TRUE(closed) << "Esc in the editor closes the sheet";
    EXPECT_EQ(shownTab, commentsTab) << "the sheet opens on the comments tab";
    EXPECT_EQ(coin->GetCommentsRef().GetText(), kForeignRtf);
}

// One sheet changes the options and is closed, the stored values are read, and a second sheet must
// start with them. Buttons and wrapping are on at first and the ruler is off.
TEST_F(CommentsPageTest, OptionsAreKeptForTheNextSheet)
{
    CMoneyCollectible* coin = coins.Add();
    coin->GetCommentsRef().Assign(wxS("Some words"));
    {
        // The inner block ends the sheet's life before the settings are read, as it would be for a
        // user who opens the next sheet.
        OpenSheet open(*coin, coins.data);
        auto* page = open.Show<CItemPageRichComments>();
        ASSERT_TRUE(page);
        CRulerRichEditCtrl* editor = page->GetEditorControl();
        EXPECT_TRUE(editor->IsToolbarShown());
        EXPECT_FALSE(editor->IsRulerShown());
        EXPECT_TRUE(editor->GetWrap());
        std::unique_ptr<wxMenu> menu(page->CreateOptionsMenu());
        ASSERT_TRUE(menu);
        struct Item
        {
            int id;
            const wxChar* text;
            bool checked;
            bool enabled;
        };
        const Item items[] = {
            {CItemPageRichComments::kShowButtons, wxS("Show &buttons"), true, true},
            {CItemPageRichComments::kShowRuler, wxS("Show &ruler"), false, true},
            {CItemPageRichComments::kWrap, wxS("&Wrap to window\tCtrl+W"), true, true},
            {CItemPageRichComments::kLoad, wxS("&Load...\tCtrl+O"), false, true},
            {CItemPageRichComments::kSave, wxS("&Save...\tCtrl+S"), false, true},
            {CItemPageRichComments::kHelp, wxS("&Help...\tF1"), false, true},
        };
        for (const Item& item : items) {
            SCOPED_TRACE(item.id);
            wxMenuItem* entry = menu->FindItem(item.id);
            ASSERT_TRUE(entry);
            EXPECT_EQ(entry->GetItemLabel(), item.text);
            // Load, Save and Help are plain items, so they are asked for a tick only if they can
            // carry one and count as unticked otherwise.
            EXPECT_EQ(entry->IsCheckable() && entry->IsChecked(), item.checked);
            EXPECT_EQ(entry->IsEnabled(), item.enabled);
        }
        ChooseOption(*page, CItemPageRichComments::kShowRuler);
        EXPECT_TRUE(editor->IsRulerShown());
        // Wrapping is switched off by its key and the ruler by the menu command above, so both
        // routes are seen to reach the settings.
        PressKey(editor->GetEditor(), 'W', wxMOD_CONTROL);
        EXPECT_FALSE(editor->GetWrap());
    }
    // The default of -1 tells an option that was never stored from one stored as 0.
    EXPECT_EQ(GetSettingInt(wxS("RE"), wxS("Ruler"), -1), 1);
    EXPECT_EQ(GetSettingInt(wxS("RE"), wxS("WrapToWindow"), -1), 0);
    OpenSheet next(*coin, coins.data);
    auto* page = next.Show<CItemPageRichComments>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->GetEditorControl()->IsRulerShown());
    EXPECT_FALSE(page->GetEditorControl()->GetWrap());
    std::unique_ptr<wxMenu> menu(page->CreateOptionsMenu());
    EXPECT_TRUE(menu->IsChecked(CItemPageRichComments::kShowRuler));
    EXPECT_FALSE(menu->IsChecked(CItemPageRichComments::kWrap));
    // the buttons go the same way
    ChooseOption(*page, CItemPageRichComments::kShowButtons);
    EXPECT_FALSE(page->GetEditorControl()->IsToolbarShown());
    // Read while the sheet is still open, so this option is stored as soon as it is chosen.
    EXPECT_EQ(GetSettingInt(wxS("RE"), wxS("Buttons"), -1), 0);
}

// Goes through a refused file, a cancelled choice, a successful load and a save, in that order,
// with the same editor, so each step also shows that the one before left it usable.
TEST_F(CommentsPageTest, LoadAndSaveGoThroughAChosenFile)
{
    CMoneyCollectible* coin = coins.Add();
    coin->GetCommentsRef().Assign(wxS("Some words"));
    const wxString rtf = dir.File(wxS("two.rtf"));
    ASSERT_TRUE(WriteFile(rtf, "{\\rtf1 Loaded \\b text\\b0\\par\r\nsecond line\\par}\r\n"));
    const wxString page = dir.File(wxS("page.htm"));
    ASSERT_TRUE(WriteFile(page, "<html><body>web</body></html>"));
    OpenSheet open(*coin, coins.data);
    auto* comments = open.Show<CItemPageRichComments>();
    ASSERT_TRUE(comments);
    wxRichTextCtrl* editor = comments->GetEditorControl()->GetEditor();

    // a web page is refused with its reason, and the comment stays
    RecordingHost::Messages().clear();
    // Insert opens the same chooser as Ctrl+O, which the next steps use.
    wxTEST_DIALOG(PressKey(editor, WXK_INSERT), ExpectFileChoice(page));
    ASSERT_EQ(RecordingHost::Messages().size(), 1u);
    EXPECT_NE(RecordingHost::Messages()[0].find(page), wxString::npos);
    EXPECT_EQ(editor->GetValue().Trim(), wxS("Some words"));
    // Cancel changes nothing
    wxTEST_DIALOG(PressKey(editor, 'O', wxMOD_CONTROL), ExpectFileChoice(rtf, wxID_CANCEL));
    EXPECT_EQ(editor->GetValue().Trim(), wxS("Some words"));
    // Still the one message from before: cancelling is not reported to the user.
    EXPECT_EQ(RecordingHost::Messages().size(), 1u);

    wxTEST_DIALOG(PressKey(editor, 'O', wxMOD_CONTROL), ExpectFileChoice(rtf));
    EXPECT_EQ(editor->GetValue().Trim(), wxS("Loaded text\nsecond line"));

    // saved as text: the plain lines in UTF-8
    const wxString text = dir.File(wxS("saved.txt"));
    wxTEST_DIALOG(PressKey(editor, 'S', wxMOD_CONTROL), ExpectFileChoice(text));
    // In the editor the lines are parted by "\n", in the file by CR LF, and no line break follows
    // the last line.
    EXPECT_EQ(ReadFile(text), "Loaded text\r\nsecond line");
    // the loaded comment is the item's once the sheet is confirmed
    ASSERT_TRUE(open.sheet->ApplyPages(*coin));
    wxString plain;
    // The item now holds RTF, so it is turned back into plain text for the comparison, which
    // leaves the writer's formatting codes out of it.
    ASSERT_TRUE(RtfToPlainText(coin->GetCommentsRef().GetText(), plain));
    EXPECT_EQ(plain.Trim(), wxS("Loaded text\nsecond line"));
}

// Comments > Load of a file larger than any comment: the message of a file that cannot be read,
// and the comment stays as it was.
TEST_F(CommentsPageTest, LoadingAFileLargerThanAnyCommentSaysSoAndKeepsTheComment)
{
    CMoneyCollectible* coin = coins.Add();
    coin->GetCommentsRef().Assign(wxS("Some words"));
    const wxString huge = dir.File(wxS("book.txt"));
    // One byte over the limit, the smallest size that has to be refused. As a sparse file it has
    // that length without the data being written out.
    ASSERT_TRUE(WriteSparseFile(huge, "Chapter one\r\n", kMaxCommentFileBytes + 1));
    OpenSheet open(*coin, coins.data);
    auto* comments = open.Show<CItemPageRichComments>();
    ASSERT_TRUE(comments);
    wxRichTextCtrl* editor = comments->GetEditorControl()->GetEditor();
    RecordingHost::Messages().clear();
    wxTEST_DIALOG(PressKey(editor, 'O', wxMOD_CONTROL), ExpectFileChoice(huge));
    ASSERT_EQ(RecordingHost::Messages().size(), 1u);
    // The whole text is compared, path included, so that the user learns which file was meant.
    EXPECT_EQ(RecordingHost::Messages()[0], wxS("Cannot read the file:\n") + huge);
    EXPECT_EQ(editor->GetValue().Trim(), wxS("Some words"));
    // A failed load must not mark the comment as modified, or OK would rewrite the plain text as
    // RTF.
    EXPECT_FALSE(comments->GetEditorControl()->IsModified());
    ASSERT_TRUE(comments->SaveControls());
    EXPECT_FALSE(open.sheet->ApplyPages(*coin));
    EXPECT_EQ(coin->GetCommentsRef().GetText(), wxS("Some words"));
}

// Counts the lines into which the first paragraph is laid out: several with wrapping, one without,
// and several again when it is switched back on.
TEST_F(CommentsPageTest, WithoutWrappingALongLineStaysOneLine)
{
    CMoneyCollectible* coin = coins.Add();
    wxString words;
    // Sixty words in a single paragraph, long enough to need more than one line at the width of
    // the sheet.
    for (int i = 0; i < 60; ++i)
        words += wxString::Format(wxS("word%d "), i);
    coin->GetCommentsRef().Assign(words.Trim());
    OpenSheet open(*coin, coins.data);
    auto* page = open.Show<CItemPageRichComments>();
    ASSERT_TRUE(page);
    wxRichTextCtrl* editor = page->GetEditorControl()->GetEditor();
    auto firstParagraphLines = [editor] {
        // The layout is redone before each count, as the lines belong to the last layout and would
        // still show the earlier wrapping.
        editor->LayoutContent();
        auto* paragraph = wxDynamicCast(editor->GetBuffer().GetChildren().GetFirst()->GetData(), wxRichTextParagraph);
        // Zero stands for a first child that is no paragraph, and it fails each of the three
        // checks.
        return paragraph ? paragraph->GetLines().size() : 0u;
    };
    EXPECT_GT(firstParagraphLines(), 1u);
    page->GetEditorControl()->SetWrap(false);
    EXPECT_EQ(firstParagraphLines(), 1u);
    PumpUntilSettled();
    EXPECT_GT(editor->GetVirtualSize().x, editor->GetClientSize().x) << "the line scrolls sideways";
    page->GetEditorControl()->SetWrap(true);
    EXPECT_GT(firstParagraphLines(), 1u);
}

TEST_F(CommentsPageTest, TheRulerShowsTheIndentsOfTheCaretParagraph)
{
    // Stored before the sheet is opened, because the page reads its options when it is made; the
    // ruler is hidden by default.
    WriteSettingInt(wxS("RE"), wxS("Ruler"), 1);
    CMoneyCollectible* coin = coins.Add();
    coin->GetCommentsRef().Assign(wxS("First paragraph\r\nSecond paragraph"));
    OpenSheet open(*coin, coins.data);
    auto* page = open.Show<CItemPageRichComments>();
    ASSERT_TRUE(page);
    CRulerRichEditCtrl* control = page->GetEditorControl();
    ASSERT_TRUE(control->IsRulerShown());
    wxRichTextCtrl* editor = control->GetEditor();
    wxRichTextAttr indent;
    // wxRichTextAttr takes the indent of the first line and, relative to it, that of the lines
    // below. The control reports both from the margin, so 100 and 50 come back as a first line of
    // 100 and a left indent of 100 + 50 = 150.
    indent.SetLeftIndent(100, 50);
    indent.SetRightIndent(30);
    // The offset in the text serves as a position in the buffer, which holds here since the
    // comment is nothing but text.
    const long second = editor->GetValue().Find(wxS("Second"));
    ASSERT_GT(second, 0);
    // Three characters are enough: with this flag the style applies to the whole paragraph around
    // them, and the first paragraph stays without an indent.
    editor->SetStyleEx(wxRichTextRange(second, second + 3), indent, wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY);
    editor->SetInsertionPoint(second + 2);
    const CRulerRichEditCtrl::Indents at = control->GetCaretIndents();
    EXPECT_EQ(at.firstLine, 100);
    EXPECT_EQ(at.left, 150);
    EXPECT_EQ(at.right, 30);
    // Back in the first paragraph the indent must read 0, so the values follow the caret and not
    // the last change of style.
    editor->SetInsertionPoint(1);
    EXPECT_EQ(control->GetCaretIndents().left, 0);
    const wxImage ruler = CaptureWindow(control->GetRuler(), true, true);
    // An empty reason means that the ruler has really been drawn; the numbers above would be right
    // even for a ruler that paints nothing.
    EXPECT_EQ(BlankPictureReason(ruler), wxString());
}
