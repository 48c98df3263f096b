// Enter and Escape in the editors' dialogs and in the item editor, typed as the user types them:
// Enter answers with the default button unless the field takes the key (a multi-line text, an
// open drop-down list), Escape cancels; Ctrl+PageDown and Ctrl+PageUp turn the sheet's tab.
#include "tests/editors/AttachmentKit.h"
#include "tests/editors/CollectiblePageKit.h"
#include "tests/editors/ContainersKit.h"
#include "tests/editors/FreshSettings.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/gui/WindowManager.h"

#include "document/TamDocCore.h"
#include "controls/ImageButton.h"
#include "controls/ReferenceCombo.h"
#include "editors/AttachmentDlg.h"
#include "editors/BarcodeDlg.h"
#include "editors/ContainerDlg.h"
#include "editors/FindDlg.h"
#include "editors/ImagePropertiesDlg.h"
#include "editors/ItemPageMoney.h"
#include "editors/ItemPageQualityLevel.h"
#include "editors/LinkDlg.h"
#include "editors/MoveToContainerDlg.h"
#include "editors/NewStatusDlg.h"
#include "editors/ProxyAuthDlg.h"
#include "mainwnd/CollectionTreeCtrl.h"
#include "kinds/KindFactory.h"
#include "model/CollectibleFactory.h"
#include "model/Container.h"
#include "model/FieldDef.h"
#include "model/ItemImage.h"
#include "model/ItemStatus.h"
#include "model/WebLink.h"
#include "tests/model/TestCollectible.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <typeinfo>
#include <memory>
#include <optional>

using namespace vr;
using namespace vrtest;

namespace {

// The first single-line text field on the window, depth first.
wxTextCtrl* FirstTextField(wxWindow* parent)
{
    wxTextCtrl* found = nullptr;
    // The walk goes on after a match, so the test of found inside is what keeps the first one.
    ForEachDescendant(parent, [&found](wxWindow* w) {
        auto* text = dynamic_cast<wxTextCtrl*>(w);
        // IsShownOnScreen leaves out fields on tabs that are not selected, since a window counts
        // only when its parents are shown too. In a sheet the result is therefore on the tab in
        // front.
        if (!found && text && text->IsSingleLine() && text->IsEditable() && text->IsShownOnScreen())
            found = text;
    });
    return found;
}

// Everything but the name keeps its default value.
ContainerValues Named(const wxString& name)
{
    ContainerValues values;
    values.name = name;
    return values;
}

class DialogKeysTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The one collectible in the document. Its title holds the word the Find case searches
        // for, which is why that search must end with exactly one result.
        doc.GetCollection().GetRootContainer()->AddItem(new TestCollectible(wxS("Gold crown")));
        doc.GetCollection().RebuildAllItems();
    }

    // The item editor run on the new coin as the program runs it; how it ended.
    int EditNewCoin(CPropertySheetDlg& sheet, CCatalogItem& coin)
    {
        // EditItem answers with a bool, while the tests compare dialog answers, so the return code
        // is passed on. The check below ties the two together: true exactly when the sheet ended
        // with wxID_OK.
        const bool added = sheet.EditItem(coin, &coins.data, true, nullptr, false, false, false);
        EXPECT_EQ(added, sheet.GetReturnCode() == wxID_OK);
        return sheet.GetReturnCode();
    }
    // Shows the sheet's page of the type; null when it has none.
    template <class Page>
    static Page* ShowPageOf(CPropertySheetDlg& sheet)
    {
        // The index into the sheet's item pages is used for the book as well, so both must have
        // the same order. The page is returned only after the pending events are handled, so
        // callers can focus its controls at once.
        for (size_t i = 0; i < sheet.GetItemPageCount(); ++i)
            if (auto* page = dynamic_cast<Page*>(sheet.GetItemPage(i))) {
                sheet.GetBookCtrl()->SetSelection(i);
                PumpUntilSettled();
                return page;
            }
        return nullptr;
    }

    // Declared first, so the fresh settings are in place before the document and the collection
    // are built, and go away after them.
    FreshSettings settings;
    CTamDocCore doc;
    RecordMessages messages;
    MoneyCollection coins{kKindCoin};
    Containers containers{{wxS("Coins"), wxS("Box"), wxS("Wanted")}};
};

} // namespace

TEST_F(DialogKeysTest, EnterAnswersWithTheDefaultButtonAndEscapeCancels)
{
    struct Case
    {
        const char* name;
        // Each call makes a new dialog on the heap. The loop below calls it once per key and
        // disposes of the dialog itself with Destroy.
        std::function<wxDialog*()> make;
        // where the user is when pressing the key
        std::function<wxWindow*(wxDialog&)> field;
        // Set for the item editor only, which has to be run through EditItem on a coin. The other
        // cases leave it null and pass an empty function to RunModal.
        std::function<int(wxDialog&)> run = nullptr;
    };
    const Case cases[] = {
        {"Find, a word typed",
         [&] {
             auto* find = new CFindDlg(nullptr, doc);
             // no hint starts so: no suggestion list takes the key
             find->GetKeywordBox()->SetValue(wxS("crown"));
             return find;
         },
         [](wxDialog& d) { return static_cast<CFindDlg&>(d).GetKeywordBox(); }},
        {"New container", [] { return new CContainerDlg(nullptr, Named(wxS("Drawer")), true); },
         [](wxDialog& d) { return static_cast<CContainerDlg&>(d).GetTitleEdit(); }},
        {"New status",
         [] {
             return new CNewStatusDlg(nullptr, false, wxS("Lira"), nullptr,
                                      CStatusHistoryEntry(wxS("Sold"), wxS("Ann"), wxString(), CItemDate()));
         },
         [](wxDialog& d) { return static_cast<CNewStatusDlg&>(d).GetContactBox(); }},
        {"Move into", [&] { return new CMoveToContainerDlg(nullptr, 1, wxS("Lira 1950"), containers); },
         [](wxDialog& d) { return static_cast<CMoveToContainerDlg&>(d).GetTree(); }},
        {"Image properties",
         [] { return new CImagePropertiesDlg(nullptr, CImageProperties(), wxS("Lira"), false, nullptr, nullptr); },
         [](wxDialog& d) { return static_cast<CImagePropertiesDlg&>(d).GetTitleEdit(); }},
        {"Link", [] { return new CLinkDlg(nullptr, CWebLink(wxS("https://example.org"), wxS("Mint"), wxString()), nullptr, 0, nullptr); },
         [](wxDialog& d) { return static_cast<CLinkDlg&>(d).GetTitleEdit(); }},
        {"Attachment", [] { return new CAttachmentDlg(nullptr, MakeAttachment(wxS("Bill"), wxS("bill.txt"), wxString()), 0, nullptr); },
         [](wxDialog& d) { return static_cast<CAttachmentDlg&>(d).GetTitleEdit(); }},
        {"Barcode", [] { return new CBarcodeDlg; },
         [](wxDialog& d) { return static_cast<CBarcodeDlg&>(d).GetBarcodeEdit(); }},
        {"Proxy password", [] { return new CProxyAuthDlg(nullptr, wxS("someone"), wxS("secret")); },
         [](wxDialog& d) { return static_cast<CProxyAuthDlg&>(d).GetUserEdit(); }},
        {"Item editor", [] { return new CPropertySheetDlg(wxS("Sheet")); },
         [](wxDialog& d) { return FirstTextField(&d); },
         [&](wxDialog& d) { return EditNewCoin(static_cast<CPropertySheetDlg&>(d), *coins.Add()); }},
    };
    for (const Case& c : cases) {
        // A key ends the dialog, so each case is built anew for Enter and for Escape.
        for (const int key : {WXK_RETURN, WXK_ESCAPE}) {
            SCOPED_TRACE(testing::Message() << c.name << (key == WXK_RETURN ? ", Enter" : ", Escape"));
            // nothing kept from the case before: a word searched before would be suggested now
            settings.Renew();
            wxDialog* dialog = c.make();
            const int answer = RunModal(*dialog, [&] {
                // The field is asked for while the dialog runs, because the item editor's first
                // field can be found only when it is shown on the screen.
                wxWindow* field = c.field(*dialog);
                ASSERT_TRUE(field);
                // The key goes to whatever window has the focus, so a failed focus must stop here.
                // An ASSERT in this lambda leaves only the lambda, not the test.
                ASSERT_TRUE(FocusOn(field));
                Press(key);
            }, c.run ? [&] { return c.run(*dialog); } : std::function<int()>());
            EXPECT_EQ(answer, key == WXK_RETURN ? wxID_OK : wxID_CANCEL);
            // Destroy on a dialog may put off the deletion until the event loop is idle. Waiting
            // until it is gone keeps the old window from taking the focus or the keys of the next
            // one.
            dialog->Destroy();
            PumpUntilGone(dialog);
        }
    }
    // the find ran: the word was searched
    EXPECT_EQ(doc.GetCollection().GetSearchResults().GetCount(), 1u);
}

TEST_F(DialogKeysTest, EnterStaysWithWhatTakesIt)
{
    struct Case
    {
        const char* name;
        std::function<wxDialog*()> make;
        std::function<wxWindow*(wxDialog&)> field;
        // what the dialog looks like after Enter; it is open still
        std::function<bool(wxDialog&)> after;
        int escapeAnswer;
    };
    const Case cases[] = {
        {"a new line in the comments of a picture",
         [] { return new CImagePropertiesDlg(nullptr, CImageProperties(), wxS("Lira"), false, nullptr, nullptr); },
         [](wxDialog& d) { return static_cast<CImagePropertiesDlg&>(d).GetCommentsEdit(); },
         [](wxDialog& d) { return static_cast<CImagePropertiesDlg&>(d).GetCommentsEdit()->GetValue() == wxS("\n"); },
         wxID_CANCEL},
        {"Find without a word: the greyed button is not pressed",
         [&] {
             auto* find = new CFindDlg(nullptr, doc);
             // The box is emptied explicitly, so the case does not depend on what the dialog puts
             // there when it opens.
             find->GetKeywordBox()->SetValue(wxString());
             return find;
         },
         [](wxDialog& d) { return static_cast<CFindDlg&>(d).GetKeywordBox(); },
         [](wxDialog&) { return true; }, wxID_CANCEL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wxDialog* dialog = c.make();
        // Both flags start as false, so a lambda left early by its ASSERT shows up as a failure
        // below and not as a pass.
        bool openAfterEnter = false;
        bool looksRight = false;
        const int answer = RunModal(*dialog, [&] {
            ASSERT_TRUE(FocusOn(c.field(*dialog)));
            Press(WXK_RETURN);
            // Has to be read between the two keys: after Escape the dialog is closing whatever
            // Enter did. Had Enter ended it, IsModal would be false already.
            openAfterEnter = dialog->IsModal();
            looksRight = c.after(*dialog);
            // Ends the dialog, which Enter must have left open. The answer wxID_CANCEL then shows
            // that Escape closed it and not Enter, which would have given wxID_OK.
            Press(WXK_ESCAPE);
        });
        EXPECT_TRUE(openAfterEnter);
        EXPECT_TRUE(looksRight);
        EXPECT_EQ(answer, c.escapeAnswer);
        dialog->Destroy();
        PumpUntilGone(dialog);
    }
}

TEST_F(DialogKeysTest, EnterOnAFocusedButtonPressesThatButton)
{
    // The same dialog with the same name answers wxID_OK to Enter in its title field in the first
    // test, so the different answer here comes from the focused button alone.
    auto dialog = std::make_unique<CContainerDlg>(nullptr, Named(wxS("Drawer")), true);
    const int answer = RunModal(*dialog, [&] {
        ASSERT_TRUE(FocusOn(dialog->FindWindow(wxID_CANCEL)));
        Press(WXK_RETURN);
    });
    EXPECT_EQ(answer, wxID_CANCEL);
}

TEST_F(DialogKeysTest, EnterInAnOpenListTakesTheEntryAndKeepsTheSheet)
{
    // The names share their beginnings: "Ge" fits both Georgia and Germany, and only the third
    // letter of "Ger" decides for Germany. So all typed letters have to count before Enter takes
    // the entry.
    coins.AddCountry(wxS("France"), true);
    coins.AddCountry(wxS("Georgia"), true);
    coins.AddCountry(wxS("Germany"), true);
    coins.AddCurrency(wxS("Franc"));
    coins.AddCurrency(wxS("Gulden"));
    coins.AddCurrency(wxS("Mark"));
    struct Case
    {
        const char* name;
        int id;
        const char* typed;
        const wxChar* chosen;
    };
    const Case cases[] = {
        {"Country", CItemPageMoney::kCountryId, "Ger", wxS("Germany")},
        {"Currency", CItemPageMoney::kCurrencyId, "Gu", wxS("Gulden")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMoneyCollectible* coin = coins.Add();
        // The sheet lives on the heap and is destroyed at the end of the round; the flags and the
        // text outlive the modal run, so they can be checked after it.
        auto* sheet = new CPropertySheetDlg(wxS("Sheet"));
        bool openAfterEnter = false;
        bool listClosed = false;
        wxString shown;
        const int answer = RunModal(*sheet, [&] {
            auto* page = ShowPageOf<CItemPageMoney>(*sheet);
            ASSERT_TRUE(page);
            auto* list = dynamic_cast<CReferenceCombo*>(page->FindWindow(c.id));
            ASSERT_TRUE(list);
            // a click on the field opens its list
            wxUIActionSimulator sim;
            // The click lands a third of the width from the left, at half height, which is well
            // inside the field and away from its edges.
            const wxRect at = list->GetScreenRect();
            sim.MouseMove(at.x + at.width / 3, at.y + at.height / 2);
            sim.MouseClick();
            ASSERT_TRUE(PumpUntil([list] { return list->IsPopupShown(); }));
            {
                // The watch must exist before the letters are sent, or it could miss the first
                // ones. Enter follows only when all of them have arrived; sent earlier, it could
                // take the entry that fits a shorter text.
                InputWatch typed;
                sim.Text(c.typed);
                EXPECT_TRUE(typed.WaitForKeys(wxString::FromUTF8(c.typed)));
            }
            Press(WXK_RETURN);
            openAfterEnter = sheet->IsModal();
            // The list may close a moment after the key, so this waits for it. It also matters for
            // the Escape below, which an open list could take for itself.
            listClosed = PumpUntil([list] { return !list->IsPopupShown(); });
            // Read while the sheet is still open and before Escape, so it is the value Enter put
            // there.
            shown = list->GetValue();
            Press(WXK_ESCAPE);
        }, [&] { return EditNewCoin(*sheet, *coin); });
        EXPECT_TRUE(openAfterEnter);
        EXPECT_TRUE(listClosed);
        EXPECT_EQ(shown, c.chosen);
        // The sheet ended by Escape. An Enter that went through to the default button would have
        // given wxID_OK.
        EXPECT_EQ(answer, wxID_CANCEL);
        sheet->Destroy();
        PumpUntilGone(sheet);
    }
}

TEST_F(DialogKeysTest, CtrlPageKeysTurnTheTabEvenFromTheQualityList)
{
    auto* grade = new CQualityEntry;
    grade->SetTitle(wxS("VF"));
    // The grade is in the collection's list and on the coin, so the combo has both a line to step
    // through and a value that could be lost.
    coins.data.GetQualityList()->Add(grade);
    CMoneyCollectible* coin = coins.Add();
    coin->SetQuality(wxS("VF"));
    auto* sheet = new CPropertySheetDlg(wxS("Sheet"));
    int qualityTab = -1;
    int afterDown = -1;
    int afterUp = -1;
    wxString gradeAfter;
    RunModal(*sheet, [&] {
        auto* page = ShowPageOf<CItemPageQualityLevel>(*sheet);
        ASSERT_TRUE(page);
        // ShowPageOf has just selected the page, so the book's selection is its index.
        qualityTab = sheet->GetBookCtrl()->GetSelection();
        ASSERT_TRUE(FocusOn(page->GetGradeList()));
        Press(WXK_PAGEDOWN, wxMOD_CONTROL);
        afterDown = sheet->GetBookCtrl()->GetSelection();
        // Goes back without the keys, so that Ctrl+PageUp starts from the same tab even if
        // Ctrl+PageDown led to a wrong one.
        sheet->GetBookCtrl()->SetSelection(static_cast<size_t>(qualityTab));
        PumpUntilSettled();
        // The tab was turned away in between, so the list needs the focus again; otherwise the
        // second key might start from another control.
        ASSERT_TRUE(FocusOn(page->GetGradeList()));
        Press(WXK_PAGEUP, wxMOD_CONTROL);
        afterUp = sheet->GetBookCtrl()->GetSelection();
        gradeAfter = page->GetGradeList()->GetValue();
        sheet->EndModal(wxID_CANCEL);
    }, [&] { return EditNewCoin(*sheet, *coin); });
    const int tabs = static_cast<int>(sheet->GetBookCtrl()->GetPageCount());
    ASSERT_GE(qualityTab, 0);
    // The turn wraps around at both ends. With 8 tabs, down from tab 7 gives (7 + 1) % 8 = 0, and
    // up from tab 0 gives (0 + 8 - 1) % 8 = 7. Adding tabs first matters because % of a negative
    // number is negative in C++.
    EXPECT_EQ(afterDown, (qualityTab + 1) % tabs);
    EXPECT_EQ(afterUp, (qualityTab + tabs - 1) % tabs);
    // The combo reacts to page keys as well when it has the focus. The unchanged grade shows that
    // the keys turned the tab and did not step through the list.
    EXPECT_EQ(gradeAfter, wxS("VF"));
    sheet->Destroy();
    PumpUntilGone(sheet);
}

namespace {

// The first window of the page the keys can go to, depth first.
wxWindow* FirstFocusable(wxWindow* page)
{
    wxWindow* found = nullptr;
    ForEachDescendant(page, [&found](wxWindow* w) {
        // Controls on a tab that is not in front are not shown on the screen, so the page has to
        // be selected before this is called or the result is null.
        if (!found && w->IsShownOnScreen() && w->IsEnabled() && w->CanAcceptFocus())
            found = w;
    });
    return found;
}

// Presses Ctrl with the key and waits until the sheet shows the tab; the tab it shows then.
int PressForTab(wxBookCtrlBase& book, int key, int expected)
{
    Press(key, wxMOD_CONTROL);
    // The result of the wait is not used: when the time runs out, the tab really shown is
    // returned, and the caller can compare and report it.
    PumpUntil([&] { return book.GetSelection() == expected; }, 2000);
    return book.GetSelection();
}

} // namespace

TEST_F(DialogKeysTest, CtrlPageKeysTurnTheTabFromEveryPageOfEveryKind)
{
    // the program's kinds, not the test's collectible
    const CollectibleFactory factoryBefore = SetCollectibleFactory(nullptr);
    // Runs after the current factory was taken out and remembered, so that CreateCollectible below
    // makes the program's own types. The remembered one is put back at the end.
    InstallKindFactory();
    struct Case
    {
        const char* name;
        CollectionKind kind;
        int entry; // 0 a collectible, else the reference entry's item type
    };
    // the kinds' own pages; the pages every collectible has are tried with the coin
    const Case cases[] = {
        {"coin", kKindCoin, 0},   {"banknote", kKindBanknote, 0}, {"book", kKindBook, 0},
        {"stamp", kKindStamp, 0}, {"disc", kKindDisc, 0},         {"movie", kKindMovie, 0},
        {"medal", kKindMedal, 0}, {"custom", kKindCustom, 0},     {"country", kKindCoin, 2},
        {"currency", kKindCoin, 3}, {"quality grade", kKindCoin, 4}, {"contact", kKindCoin, 5},
    };
    // Holds the page types already tried, across all cases. A page shared by several kinds is
    // tried only in the first case that shows it, which is why the coin stands first.
    std::set<std::string> tried;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCollectionData data;
        // The kind is set before Reset, and the switches after it, so that Reset cannot undo them.
        data.SetCollectionKind(c.kind);
        data.Reset();
        // every optional page shows
        for (uint32_t& on : data.GetSwitches())
            on = 1;
        data.SetStatusesUsed(1);
        data.SetPricesUsed(1);
        // This kind gets its fields from the definitions, so it is given two of its own: a text
        // field and a quality field.
        if (c.kind == kKindCustom) {
            CFieldDefs& defs = data.GetFieldDefs();
            defs.RemoveAll();
            defs.Add(CFieldDef(kFieldString, wxS("Maker"), CFieldDef::MakeTagFromTitle(wxS("Maker"), 1)));
            defs.Add(CFieldDef(kFieldQuality, wxS("State"), CFieldDef::MakeTagFromTitle(wxS("State"), 1)));
        }
        auto* grade = new CQualityEntry;
        grade->SetTitle(wxS("VF"));
        data.GetQualityList()->Add(grade);
        // The grade is added in every case and is the item for entry 4. The branches below replace
        // it for the other values.
        CCatalogItem* item = grade;
        if (c.entry == 2) {
            auto* country = new CCountryEntry;
            country->SetTitle(wxS("Austria"));
            data.GetCountryList()->Add(country);
            item = country;
        } else if (c.entry == 3) {
            auto* currency = new CCurrencyEntry;
            currency->SetTitle(wxS("Krone"));
            data.GetCurrencyList()->Add(currency);
            item = currency;
        } else if (c.entry == 5) {
            auto* contact = new CContactEntry;
            contact->SetTitle(wxS("Anna"));
            data.GetContactList()->Add(contact);
            item = contact;
        } else if (c.entry == 0) {
            item = data.CreateCollectible();
            data.GetRootContainer()->AddItem(item);
        }
        data.RebuildAllItems();

        auto* sheet = new CPropertySheetDlg(wxS("Sheet"));
        // Failures are gathered while the sheet runs and reported after it has ended, so one bad
        // page does not keep the others from being tried.
        std::vector<std::string> failures;
        int tabs = 0;
        RunModal(*sheet, [&] {
            wxBookCtrlBase& book = *sheet->GetBookCtrl();
            tabs = static_cast<int>(book.GetPageCount());
            // From each page, with the keys on its first control: down to the next tab, and
            // back up from there, which turns from the next page too.
            for (int i = 0; i < tabs; ++i) {
                CItemPage* page = sheet->GetItemPage(static_cast<size_t>(i));
                // The dereferenced pointer gives the page's actual class, not CItemPage. The
                // second part of the insert's result is false when the name was there before, and
                // the page is skipped.
                if (!tried.insert(typeid(*page).name()).second)
                    continue;
                const std::string caption(sheet->GetPageCaption(static_cast<size_t>(i)).utf8_str());
                // The last tab goes on to the first: with 5 tabs, i = 4 gives 0.
                const int next = (i + 1) % tabs;
                // A round that went well ends on tab i again, so the next one has to select its
                // page first. Only a sheet already showing the tab can skip this.
                if (book.GetSelection() != i) {
                    book.SetSelection(static_cast<size_t>(i));
                    PumpUntilSettled();
                }
                wxWindow* first = FirstFocusable(page);
                if (!first || !FocusOn(first)) {
                    failures.push_back("no control takes the keys on " + caption);
                    continue;
                }
                const int down = PressForTab(book, WXK_PAGEDOWN, next);
                // Ctrl+PageUp is pressed only when Ctrl+PageDown reached the next tab. From any
                // other tab it would not lead back to i, and one fault would be reported twice.
                if (down != next)
                    failures.push_back("Ctrl+PageDown on " + caption + " showed tab " + std::to_string(down));
                else if (const int up = PressForTab(book, WXK_PAGEUP, i); up != i)
                    failures.push_back("Ctrl+PageUp after " + caption + " showed tab " + std::to_string(up));
            }
            sheet->EndModal(wxID_CANCEL);
        }, [&] { return sheet->EditItem(*item, &data, false, nullptr, false, false, false) ? wxID_OK : wxID_CANCEL; });
        // With a single tab the next one would be the tab itself, since (0 + 1) % 1 is 0, and the
        // key presses would prove nothing.
        EXPECT_GT(tabs, 1);
        for (const std::string& failure : failures)
            ADD_FAILURE() << failure;
        sheet->Destroy();
        PumpUntilGone(sheet);
    }
    // The factory is shared by the whole program, so later tests need the former one back. The
    // test's own body uses no ASSERT outside the lambdas, as an early return would skip this line.
    SetCollectibleFactory(factoryBefore);
}

TEST_F(DialogKeysTest, CtrlPageKeysTurnTheTabWhileTheQualityListIsOpen)
{
    // Two grades, so that Down has a line to go to from the coin's "VF".
    for (const wxChar* title : {wxS("VF"), wxS("XF")}) {
        auto* grade = new CQualityEntry;
        grade->SetTitle(title);
        coins.data.GetQualityList()->Add(grade);
    }
    struct Case
    {
        const char* name;
        // what the user does with the open list; then Ctrl+PageDown
        std::function<void()> act;
        int turn;          // where the first turn goes from the Quality Level tab
        const wxChar* grade; // the grade chosen in the end
    };
    // The first two cases press the page key straight into the open list and must keep "VF". In
    // the third, Down moves to "XF" and Enter takes it, so the page key comes after the list was
    // used.
    const Case cases[] = {
        {"Ctrl+PageDown", [] { Press(WXK_PAGEDOWN, wxMOD_CONTROL); }, 1, wxS("VF")},
        {"Ctrl+PageUp", [] { Press(WXK_PAGEUP, wxMOD_CONTROL); }, -1, wxS("VF")},
        {"a grade taken with Down and Enter",
         [] {
             Press(WXK_DOWN);
             Press(WXK_RETURN);
             Press(WXK_PAGEDOWN, wxMOD_CONTROL);
         },
         1, wxS("XF")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMoneyCollectible* coin = coins.Add();
        coin->SetQuality(wxS("VF"));
        auto* sheet = new CPropertySheetDlg(wxS("Sheet"));
        int qualityTab = -1;
        int firstTurn = -1;
        int secondTurn = -1;
        bool listClosed = false;
        wxString grade;
        RunModal(*sheet, [&] {
            auto* page = ShowPageOf<CItemPageQualityLevel>(*sheet);
            ASSERT_TRUE(page);
            wxBookCtrlBase& book = *sheet->GetBookCtrl();
            qualityTab = book.GetSelection();
            const int tabs = static_cast<int>(book.GetPageCount());
            // For the turn of -1 the added tabs keep the value from going negative: from tab 0 of
            // 9 it is (0 - 1 + 9) % 9 = 8.
            const int expected = (qualityTab + c.turn + tabs) % tabs;
            // a click on the list opens it
            CReferenceCombo* list = page->GetGradeList();
            const wxRect at = list->GetScreenRect();
            const wxPoint click(at.x + at.width / 3, at.y + at.height / 2);
            ASSERT_TRUE(ClickAt(click));
            // The keys are pressed only once the list is really open; otherwise the case would
            // just repeat the test with the closed list.
            ASSERT_TRUE(PumpUntil([list] { return list->IsPopupShown(); }));
            c.act();
            // A turn that does not come is not an error here. The wait then ends by time, and
            // firstTurn holds the tab that is shown.
            PumpUntil([&] { return book.GetSelection() == expected; }, 2000);
            firstTurn = book.GetSelection();
            listClosed = !list->IsPopupShown();
            // Read before the second turn. No control is given the focus in between, so the second
            // key works only if the first turn left the focus where the sheet can still take the
            // keys.
            grade = list->GetValue();
            // the keys go on from the tab it shows
            secondTurn = PressForTab(book, WXK_PAGEDOWN, (firstTurn + 1) % tabs);
            sheet->EndModal(wxID_CANCEL);
        }, [&] { return EditNewCoin(*sheet, *coin); });
        const int tabs = static_cast<int>(sheet->GetBookCtrl()->GetPageCount());
        // Still -1 when the lambda was left before the page was found; the comparisons below would
        // then mean nothing.
        ASSERT_GE(qualityTab, 0);
        // The number of tabs is read again from the book, because the one used above belongs to
        // the lambda.
        EXPECT_EQ(firstTurn, (qualityTab + c.turn + tabs) % tabs);
        EXPECT_TRUE(listClosed);
        EXPECT_EQ(secondTurn, (firstTurn + 1) % tabs);
        EXPECT_EQ(grade, c.grade);
        sheet->Destroy();
        PumpUntilGone(sheet);
    }
}

namespace {

// The time a person leaves between two keys: the program is idle in between, as it is for them.
constexpr int kPersonsPace = 300;

// A point on the tab of the page, on the screen; none when the tab is not found.
std::optional<wxPoint> TabPoint(wxBookCtrlBase& book, int page)
{
    const wxSize size = book.GetClientSize();
    // Tries a grid of points 3 pixels apart in the top 60 rows, where the tabs are expected. The
    // first hit lies at the tab's upper left edge, so the point returned is moved 3 further in: a
    // hit at (50, 5) gives (53, 8).
    for (int y = 2; y < std::min(size.y, 60); y += 3)
        for (int x = 2; x < size.x; x += 3)
            if (book.HitTest(wxPoint(x, y)) == page)
                return book.ClientToScreen(wxPoint(x + 3, y + 3));
    return std::nullopt;
}

} // namespace

TEST_F(DialogKeysTest, CtrlPageKeysGoOnAfterComingBackToTheQualityList)
{
    // A second grade gives the list another line, so a page key taken by the list would have
    // somewhere to move.
    for (const wxChar* title : {wxS("VF"), wxS("XF")}) {
        auto* grade = new CQualityEntry;
        grade->SetTitle(title);
        coins.data.GetQualityList()->Add(grade);
    }
    struct Case
    {
        const char* name;
        bool tabByKeys;   // the tab reached with Ctrl+PageDown from the first one, else clicked
        bool listByKeys;  // the list opened with Alt+Down, else clicked
    };
    const Case cases[] = {
        {"tab clicked, list clicked", false, false},
        {"tab reached with the keys, list clicked", true, false},
        {"tab and list with the keys only", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMoneyCollectible* coin = coins.Add();
        coin->SetQuality(wxS("VF"));
        auto* sheet = new CPropertySheetDlg(wxS("Sheet"));
        int qualityTab = -1;
        int tabs = 0;
        // the tab shown after each key, in order
        std::vector<int> shown;
        bool listOpened = false;
        const int answer = RunModal(*sheet, [&] {
            wxBookCtrlBase& book = *sheet->GetBookCtrl();
            tabs = static_cast<int>(book.GetPageCount());
            for (size_t i = 0; i < sheet->GetItemPageCount(); ++i)
                if (dynamic_cast<CItemPageQualityLevel*>(sheet->GetItemPage(i)))
                    qualityTab = static_cast<int>(i);
            // The way by keys starts on tab 0 and presses Ctrl+PageDown until it gets here, so the
            // quality tab must exist and must not be the first.
            ASSERT_GT(qualityTab, 0);
            auto* page = static_cast<CItemPageQualityLevel*>(sheet->GetItemPage(static_cast<size_t>(qualityTab)));
            if (c.tabByKeys) {
                wxWindow* first = FirstFocusable(sheet->GetItemPage(0));
                ASSERT_TRUE(first && FocusOn(first));
                // One press for each tab on the way, and each has to arrive before the next is
                // sent. With the quality tab at 4 that is four presses, showing 1, 2, 3 and 4.
                for (int tab = 1; tab <= qualityTab; ++tab) {
                    Pump(kPersonsPace);
                    ASSERT_EQ(PressForTab(book, WXK_PAGEDOWN, tab), tab);
                }
            } else {
                // wide enough to show every tab, once a window manager is done placing it
                PumpUntilPlaced(sheet);
                sheet->SetSize(wxSize(1200, sheet->GetSize().y));
                std::optional<wxPoint> at;
                // The new size may take effect only after some events. The tab is looked up once
                // the book is wider than 1000, so the point belongs to the final layout and not to
                // the narrow one, where the tab could be out of sight.
                ASSERT_TRUE(PumpUntil([&] {
                    return book.GetSize().x > 1000 && (at = TabPoint(book, qualityTab)).has_value();
                }));
                ASSERT_TRUE(ClickAt(*at));
                ASSERT_TRUE(PumpUntil([&] { return book.GetSelection() == qualityTab; }));
            }
            Pump(kPersonsPace);
            CReferenceCombo* list = page->GetGradeList();
            if (c.listByKeys) {
                // the keys are on the page: Tab goes on to the list
                Press(WXK_TAB);
                // Alt+Down opens the list only if the list has the focus, so the move of the focus
                // is waited for and checked first.
                ASSERT_TRUE(PumpUntil([list] { return wxWindow::FindFocus() == list; }));
                Pump(kPersonsPace);
                Press(WXK_DOWN, wxMOD_ALT);
            } else {
                const wxRect at = list->GetScreenRect();
                ASSERT_TRUE(ClickAt(wxPoint(at.x + at.width / 3, at.y + at.height / 2)));
            }
            listOpened = PumpUntil([list] { return list->IsPopupShown(); });
            // Without the open list the presses below would test something else, so the lambda
            // ends here. The flag is checked again after the run.
            ASSERT_TRUE(listOpened);
            // away and back, twice; then Escape
            const int next = (qualityTab + 1) % tabs;
            // Every second key has to lead back to the quality tab. The focus is not set by the
            // test between the keys, so each press depends on where the turn before it left the
            // focus.
            for (const int key : {WXK_PAGEDOWN, WXK_PAGEUP, WXK_PAGEDOWN, WXK_PAGEUP}) {
                Pump(kPersonsPace);
                shown.push_back(PressForTab(book, key, key == WXK_PAGEDOWN ? next : qualityTab));
            }
            Pump(kPersonsPace);
            // By now the list has been left by four turns of the tab, so Escape has to reach the
            // sheet and not an open list.
            Press(WXK_ESCAPE);
        }, [&] { return EditNewCoin(*sheet, *coin); });
        EXPECT_TRUE(listOpened);
        // tabs is still 0 if the lambda did not get as far as counting, and a remainder by 0 is
        // undefined; std::max makes it at least 1.
        const int next = (qualityTab + 1) % std::max(tabs, 1);
        // A run that stopped early leaves the list of shown tabs shorter or empty, so it fails
        // here as well.
        EXPECT_EQ(shown, (std::vector<int>{next, qualityTab, next, qualityTab}));
        // Escape closed the sheet, not the guard
        EXPECT_EQ(answer, wxID_CANCEL);
        sheet->Destroy();
        PumpUntilGone(sheet);
    }
}
