// The user-fields tab of a custom collection's collectible: which objects get it, one row per
// field with the control its type asks for, where the rows go and how they scroll, the action
// buttons and their menu, and what it writes back (nothing unless the user changed something).
#include "tests/gui/GuiTest.h"

#include "base/SettingsStore.h"
#include "base/UrlLauncher.h"
#include "controls/AutoCompleteEdit.h"
#include "controls/ImageButton.h"
#include "controls/ReferenceCombo.h"
#include "controls/SmallStatics.h"
#include "editors/ItemPageCustomFields.h"
#include "editors/PropertySheetDlg.h"
#include "kinds/CustomCollectible.h"
#include "kinds/KindFactory.h"
#include "model/CollectibleFactory.h"
#include "model/CollectionData.h"
#include "model/CollectionKind.h"
#include "model/DocumentAccess.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"
#include "tests/common/DesktopFakes.h"
#include "tests/common/WindowFakes.h"
#include "tests/common/TestUtil.h"
#include "tests/editors/EditorTest.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/menu.h>
#include <wx/textctrl.h>
#include <wx/tooltip.h>

#include <cmath>
#include <initializer_list>
#include <memory>

using namespace vr;
using namespace vrtest;

namespace {

// Builds a definition the way the tests need it: the tag comes from the title, and the actions go
// in before MakeDefaultValid, which can only settle on a current action once they are there. With
// a separator listed first the default ends up on the first real action, as the menu test's {sep,
// a, b} case shows.
CFieldDef Field(int type, const wxString& title, std::initializer_list<CFieldAction> actions = {})
{
    CFieldDef def(type, title, CFieldDef::MakeTagFromTitle(title, 1));
    for (const CFieldAction& action : actions)
        def.GetActions().Add(action);
    def.GetActions().MakeDefaultValid();
    return def;
}

// The address is a template: [value] is replaced with the URL-encoded text of the field when the
// action runs, so "1 2" becomes "1%202".
CFieldAction Action(const wxString& title, const wxString& url = wxS("https://example.org/?q=[value]"))
{
    return CFieldAction(title, url);
}

// The third argument makes this a separator, so neither title nor address matters. It still takes
// a place in the definition's action list and therefore uses up an index.
CFieldAction Separator() { return CFieldAction(wxString(), wxString(), true); }

class UserFieldsPageTest : public ::testing::Test
{
protected:
    // Each piece of global state replaced here is remembered first, so TearDown can put it back
    // for the tests that follow. SetCollectibleFactory hands back the factory it replaces, which
    // is why it is called with nullptr before InstallKindFactory sets the one for these tests.
    void SetUp() override
    {
        // settings of its own: the pickers read theirs
        CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini")));
        m_factory = SetCollectibleFactory(nullptr);
        InstallKindFactory();
        collection = std::make_unique<CCollectionData>();
        collection->SetCollectionKind(kKindCustom);
        collection->Reset();
        m_launcher = &UrlLauncher();
        SetUrlLauncher(&launcher);
    }
    // The order matters. The sheet goes first because its pages were given the collection and one
    // of its objects. The collection goes before the factory is put back, and the settings are let
    // go last, after everything that may read them.
    void TearDown() override
    {
        CloseSheet();
        SetUrlLauncher(m_launcher);
        collection.reset();
        SetCollectibleFactory(m_factory);
        CSettingsStore::Get().Configure(false, wxString());
    }

    // Replaces all definitions of the collection. Call it before AddItem, so that the new
    // collectible gets a value for each field; a test that empties the list afterwards does so on
    // purpose.
    void Define(std::initializer_list<CFieldDef> defs)
    {
        CFieldDefs& own = collection->GetFieldDefs();
        own.RemoveAll();
        for (const CFieldDef& def : defs)
            own.Add(def);
    }
    // One field of each type, in the order of the type codes.
    void DefineEveryType()
    {
        // Tests address rows and values by position in this list: 2 is the check box, 8 the
        // Quality field without a row, 11 the multi-line comments. Inserting a type in the middle
        // shifts those numbers in the tests that call this.
        Define({Field(kFieldNumber, wxS("Number")), Field(kFieldString, wxS("String")),
                Field(kFieldCheckbox, wxS("Check")), Field(kFieldCombobox, wxS("Combo")),
                Field(kFieldDate, wxS("Date")), Field(kFieldCountry, wxS("Country")),
                Field(kFieldCurrency, wxS("Currency")), Field(kFieldYear, wxS("Year")),
                Field(kFieldQuality, wxS("Quality")), Field(kFieldGps, wxS("GPS")),
                Field(kFieldFloats, wxS("Floats")), Field(kFieldComments, wxS("Comments"))});
    }
    // The entry is created with new and handed to the country list; nothing here deletes it.
    void AddCountry(const wxString& name)
    {
        auto* entry = new CCountryEntry;
        entry->SetTitle(name);
        collection->GetCountryList()->Add(entry);
    }
    // A new collectible in the root container, its values of the fields' types.
    CCustomCollectible* AddItem(bool rebuild = true)
    {
        auto* item = dynamic_cast<CCustomCollectible*>(collection->CreateCollectible());
        EXPECT_TRUE(item);
        collection->GetRootContainer()->AddItem(item);
        // Pass false when adding many objects and call RebuildAllItems once afterwards, so the
        // whole collection isn't rebuilt for each of them. The large-collection test adds 100000
        // this way.
        if (rebuild)
            collection->RebuildAllItems();
        return item;
    }
    // The index is the field's position among the definitions, which is also its row on the page.
    // The reference leads straight into the object, so a test can set a stored value without going
    // through the page.
    CFieldValue& Value(CCustomCollectible& item, size_t i) { return item.GetValues().ElementAt(i); }

    // The sheet on the object, shown at the size, its user-fields tab filled.
    CItemPageCustomFields* OpenPage(CCustomCollectible& item, const wxSize& size = wxSize(650, 500))
    {
        // The previous sheet is destroyed here, so page, row and control pointers from an earlier
        // OpenPage call must not be used after this one. The caller gets nullptr when the object
        // has no user-fields tab; the sheet then stays in the member, unshown, until CloseSheet.
        CloseSheet();
        sheet = new CPropertySheetDlg(wxS("Item"));
        sheet->AddTablePages(item, collection.get(), false, false, false);
        CItemPageCustomFields* page = FindPage();
        if (!page)
            return nullptr;
        sheet->SetSize(wxRect(wxPoint(40, 40), size));
        sheet->Show();
        EXPECT_TRUE(PumpUntilShown(sheet));
        // Runs only once the sheet is on screen, and the pumping after it lets the pending layout
        // and fill events finish, so that tests can measure controls at their final places.
        page->Initialise();
        PumpUntilSettled();
        return page;
    }
    // Searches by type rather than by position, so it also answers whether the tab exists at all.
    // Without a sheet the loop condition fails at once and the result is nullptr.
    CItemPageCustomFields* FindPage() const
    {
        for (size_t i = 0; sheet && i < sheet->GetItemPageCount(); ++i)
            if (auto* page = dynamic_cast<CItemPageCustomFields*>(sheet->GetItemPage(i)))
                return page;
        return nullptr;
    }
    // May be called at any time, also twice in a row, since a null sheet returns early. wxWidgets
    // puts off the deletion of a top-level window until the event loop is idle, so the pumping at
    // the end is what really gets rid of it before the caller frees the objects it shows.
    void CloseSheet()
    {
        if (!sheet)
            return;
        sheet->Destroy();
        sheet = nullptr;
        PumpUntilSettled();
    }
    // The click of a row's button, as the button sends it.
    static void Click(wxWindow* button)
    {
        // The event is processed synchronously, so whatever the button's handler does has happened
        // when this returns and can be checked on the next line. A null button fails the test, but
        // the assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(button);
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    }
    // A missing window gives the empty rectangle, so a comparison with the expected place fails
    // with a readable message instead of crashing on a null pointer.
    static wxRect RectOf(const wxWindow* window) { return window ? window->GetRect() : wxRect(); }

    TempDir dir;
    std::unique_ptr<CCollectionData> collection;
    // Not a smart pointer, because a wxWidgets top-level window is released through Destroy, which
    // CloseSheet calls. Tests that build a sheet by hand store it here too, so that FindPage sees
    // it and TearDown cleans it up.
    CPropertySheetDlg* sheet = nullptr;
    // Stands in for the real launcher between SetUp and TearDown: tests read from it which
    // addresses would have been opened and which programs started.
    RecordingLauncher launcher;

private:
    CollectibleFactory m_factory = nullptr;
    IUrlLauncher* m_launcher = nullptr;
};

// --- which objects get the tab

TEST_F(UserFieldsPageTest, OnlyACustomCollectibleWithFieldsGetsTheTabCaptionedWithTheNoun)
{
    Define({Field(kFieldString, wxS("Name"))});
    CCustomCollectible* item = AddItem();
    // This page is never put into a sheet: SetItem's answer alone decides whether an object gets
    // the tab, so the refusals can be tested without any window.
    CItemPageCustomFields page;
    EXPECT_FALSE(page.SetItem(nullptr, item)) << "no collection";
    EXPECT_FALSE(page.SetItem(collection.get(), nullptr)) << "no object";
    // A list entry is an object of the collection too, but not a collectible, so this separates
    // the check of the type from the check for null.
    CCountryEntry country;
    EXPECT_FALSE(page.SetItem(collection.get(), &country)) << "no collectible";
    EXPECT_TRUE(page.SetItem(collection.get(), item));
    // Same object and same definitions, only the kind differs, so the refusal can come from
    // nothing else. The kind is set back right after, because the sheet below needs the custom
    // one.
    collection->SetCollectionKind(kKindCoin);
    EXPECT_FALSE(page.SetItem(collection.get(), item)) << "not the custom kind";
    collection->SetCollectionKind(kKindCustom);

    // in the sheet the first tab, captioned with the singular noun, first letter upper-cased (the
    // pages every collectible has follow it)
    ASSERT_TRUE(OpenPage(*item));
    ASSERT_GE(sheet->GetItemPageCount(), 1u);
    EXPECT_TRUE(dynamic_cast<CItemPageCustomFields*>(sheet->GetItemPage(0)));
    wxString noun = collection->GetItemTitle(true, true);
    EXPECT_FALSE(noun.empty());
    EXPECT_EQ(sheet->GetPageCaption(0), noun);
    CloseSheet();

    // no field definitions: no tab
    Define({});
    // Built by hand and never shown, since only the list of pages counts. The object still has the
    // value it got when the field existed, so it is the empty definition list that must keep the
    // tab away.
    sheet = new CPropertySheetDlg(wxS("Item"));
    sheet->AddTablePages(*item, collection.get(), false, false, false);
    EXPECT_FALSE(FindPage());
}

TEST_F(UserFieldsPageTest, AnAmpersandInTheNounIsShownOnTheTabAndMarksNoKey)
{
    Define({Field(kFieldString, wxS("Name"))});
    CCustomCollectible* item = AddItem();
    // Each case holds the noun as set, the tab text expected for it and the character that follows
    // the ampersand. That character would become the tab's key if the ampersand were taken as a
    // mnemonic.
    struct Case
    {
        const char* noun;
        const char* tab;
        wxChar letter;
    };
    const Case cases[] = {
        {"Grüße & Co", "Grüße & Co", ' '},
        {"salt&pepper", "Salt&pepper", 'p'},
        {"R&&D", "R&&D", 'D'},
    };
    for (const Case& c : cases) {
        collection->SetItemNoun(U8(c.noun));
        ASSERT_TRUE(OpenPage(*item)) << c.noun;
        EXPECT_EQ(sheet->GetBookCtrl()->GetPageText(0), U8(c.tab));
        // Index 0 is the tab with the noun. For "salt&pepper" an unescaped ampersand would make P
        // its key, and FindMnemonicTab('p') would answer 0. Another tab may own the letter, so the
        // result is compared with 0 only and not with "none".
        EXPECT_NE(sheet->FindMnemonicTab(c.letter), 0) << c.noun;
        CloseSheet();
    }
}

// --- the rows

TEST_F(UserFieldsPageTest, EachTypeGetsItsControlAndIdsFollowTheRow)
{
    DefineEveryType();
    CCustomCollectible* item = AddItem();
    CItemPageCustomFields* page = OpenPage(*item);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->GetRowCount(), 12u);
    // Tells whether a row's control is of the sample's pointer type. The argument is only there
    // for its type and is always a null pointer; decltype turns it into the target of the cast.
    auto is = [&](size_t row, auto* sample) {
        return dynamic_cast<decltype(sample)>(page->GetRow(row).control) != nullptr;
    };
    EXPECT_TRUE(is(0, (wxTextCtrl*)nullptr));
    EXPECT_TRUE(is(1, (wxTextCtrl*)nullptr));
    EXPECT_TRUE(is(2, (wxCheckBox*)nullptr));
    EXPECT_TRUE(is(3, (wxComboBox*)nullptr));
    EXPECT_TRUE(is(4, (wxDatePickerCtrl*)nullptr));
    EXPECT_TRUE(is(5, (CReferenceCombo*)nullptr));
    EXPECT_TRUE(is(6, (CReferenceCombo*)nullptr));
    EXPECT_TRUE(is(7, (wxTextCtrl*)nullptr));
    EXPECT_TRUE(is(9, (wxTextCtrl*)nullptr));
    EXPECT_TRUE(is(10, (wxTextCtrl*)nullptr));
    ASSERT_TRUE(is(11, (wxTextCtrl*)nullptr));
    EXPECT_TRUE(static_cast<wxTextCtrl*>(page->GetRow(11).control)->IsMultiLine());
    EXPECT_FALSE(static_cast<wxTextCtrl*>(page->GetRow(1).control)->IsMultiLine());
    // the check box carries its own label; a Quality field has no row at all (its page edits it)
    EXPECT_FALSE(page->GetRow(2).label);
    EXPECT_EQ(static_cast<wxCheckBox*>(page->GetRow(2).control)->GetLabelText(), wxS("Check"));
    EXPECT_FALSE(page->GetRow(8).label);
    EXPECT_FALSE(page->GetRow(8).control);
    // Rows 2 and 8 are left out because they have no label. Ids still count them: each field
    // reserves four, label, control, action button and menu button, starting at 22300 + 4 * row.
    // Row 9 therefore has label 22336 and control 22337, although the Quality field before it
    // shows nothing.
    for (size_t row : {0u, 1u, 3u, 4u, 5u, 6u, 7u, 9u, 10u, 11u}) {
        ASSERT_TRUE(page->GetRow(row).label) << row;
        EXPECT_EQ(page->GetRow(row).label->GetId(), 22300 + 4 * static_cast<int>(row)) << row;
        EXPECT_EQ(page->GetRow(row).control->GetId(), 22301 + 4 * static_cast<int>(row)) << row;
    }
    EXPECT_EQ(page->GetRow(0).label->GetLabel(), wxS("Number:"));
}

TEST_F(UserFieldsPageTest, ATitleTooLongForItsLabelEndsInAnEllipsis)
{
    const wxString title = wxS("The place where the piece was found, as the seller told it");
    Define({Field(kFieldString, title), Field(kFieldCheckbox, wxS("R&D"))});
    CItemPageCustomFields* page = OpenPage(*AddItem());
    ASSERT_TRUE(page);
    // Three things must hold together: the label ends in dots, it fits on one line of its actual
    // width, and the tooltip still gives the full title, so no part of it is lost to the user.
    const CCenteredTextStatic* label = page->GetRow(0).label;
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->GetLabel().EndsWith(wxS("..."))) << label->GetLabel();
    EXPECT_EQ(label->WrapLines(label->GetClientSize().x).size(), 1u);
    ASSERT_TRUE(label->GetToolTip());
    EXPECT_EQ(label->GetToolTip()->GetTip(), title);
    // an ampersand of a title is shown, not taken as a mnemonic
    EXPECT_EQ(static_cast<wxCheckBox*>(page->GetRow(1).control)->GetLabelText(), wxS("R&D"));
}

// Checks the layout in exact pixels against the width of the scrolled area, then widens the sheet
// and checks what moved and what grew. Heights are taken from the page, since they depend on the
// font and theme, while the widths and gaps are fixed numbers.
TEST_F(UserFieldsPageTest, RowsGoDownThePageAsPlacedAndFollowTheRightEdge)
{
    Define({Field(kFieldString, wxS("Name"), {Action(wxS("One")), Action(wxS("Two"))}),
            Field(kFieldQuality, wxS("Grade")), Field(kFieldNumber, wxS("Count")),
            Field(kFieldDate, wxS("Bought")), Field(kFieldCheckbox, wxS("Boxed")),
            Field(kFieldCombobox, wxS("Metal"), {Action(wxS("Look up"))}), Field(kFieldFloats, wxS("Weight")),
            Field(kFieldComments, wxS("Notes"))});
    CCustomCollectible* item = AddItem();
    CItemPageCustomFields* page = OpenPage(*item);
    ASSERT_TRUE(page);
    const int cx = page->GetScrollArea()->GetClientSize().x;
    ASSERT_GT(cx, 300);
    const int edit = page->GetEditHeight();
    const int label = page->GetLabelHeight();
    const int combo = page->GetComboHeight();
    const int check = page->GetCheckHeight();

    // the String field with two actions: label, edit narrowed by 126, the 100-pixel action
    // button, and the 16-pixel menu button ending 10 pixels before the right edge
    const CItemPageCustomFields::Row& name = page->GetRow(0);
    // With a client width of 600 the edit covers 120 to 469, the action button starts at 474, the
    // menu button at 574, and the latter ends at 590. The 126 pixels taken from the edit are
    // therefore 100 for the action, 16 for the menu and 10 for the margin.
    EXPECT_EQ(RectOf(name.label), wxRect(10, 5, 100, std::max(label, edit) + 4));
    EXPECT_EQ(RectOf(name.control), wxRect(120, 7, cx - 125 - 126, edit));
    EXPECT_EQ(RectOf(name.action), wxRect(cx - 126, 7, 100, edit));
    EXPECT_EQ(RectOf(name.menu), wxRect(cx - 26, 7, 16, edit));
    EXPECT_EQ(name.action->GetLabel(), wxS("&One"));

    // the Quality field takes no room: the Number row follows the String row directly
    struct Expected
    {
        size_t row;
        int width;
        int height;
    };
    const Expected expected[] = {
        {2, 100, edit},                   // Number
        {3, 250, edit},                   // Date
        {4, cx - 125, check},             // Check box, no buttons
        {5, cx - 125 - 110, combo},       // Combo box with one action: no menu button
        {6, 100, edit},                   // Floats
        {7, cx - 125, 4 * combo},         // Comments
    };
    // y is the running top of the next row, and controls sit 3 pixels above it. A row advances by
    // the taller of label and control plus 5. With a label height of 20 and an edit height of 30,
    // y is 45 for Number, whose edit is at 42, and 80 for Date.
    int y = 10 + std::max(label, edit) + 5;
    for (const Expected& e : expected) {
        const CItemPageCustomFields::Row& row = page->GetRow(e.row);
        EXPECT_EQ(RectOf(row.control), wxRect(120, y - 3, e.width, e.height)) << e.row;
        y += std::max(label, e.height) + 5;
    }
    // With a single action no space is kept for a menu button: 110 is the 100-pixel button plus
    // the 10-pixel margin, so at a width of 600 it covers 490 to 589.
    EXPECT_EQ(RectOf(page->GetRow(5).action), wxRect(cx - 110, page->GetRow(5).control->GetPosition().y, 100, edit));
    EXPECT_FALSE(page->GetRow(5).menu);

    // a wider sheet: buttons move with the right edge, the wide controls widen, the narrow keep
    const wxRect before[] = {RectOf(name.control), RectOf(page->GetRow(2).control), RectOf(page->GetRow(3).control),
                             RectOf(page->GetRow(4).control), RectOf(page->GetRow(7).control)};
    sheet->SetSize(sheet->GetSize() + wxSize(100, 0));
    // A new size reaches the client area only through later events, so the test waits until the
    // width has really grown by 100 before it compares anything.
    ASSERT_TRUE(PumpUntil([&] { return page->GetScrollArea()->GetClientSize().x == cx + 100; }));
    PumpUntilSettled();
    EXPECT_EQ(RectOf(name.control).width, before[0].width + 100);
    EXPECT_EQ(RectOf(page->GetRow(2).control).width, before[1].width);
    EXPECT_EQ(RectOf(page->GetRow(3).control).width, before[2].width);
    EXPECT_EQ(RectOf(page->GetRow(4).control).width, before[3].width + 100);
    EXPECT_EQ(RectOf(page->GetRow(7).control).width, before[4].width + 100);
    EXPECT_EQ(RectOf(name.menu).x, cx + 100 - 26);
    EXPECT_EQ(RectOf(name.action).x, cx + 100 - 126);
}

TEST_F(UserFieldsPageTest, RowsThatDoNotFitAreReachedByScrollingAndFieldsAfterThirtyKeepTheirValues)
{
    // Two more fields than the page shows: it stops at 30 rows, so the values with index 30 and 31
    // have no control and must come through a save untouched.
    std::vector<CFieldDef> defs;
    for (int i = 1; i <= 32; ++i)
        defs.push_back(Field(kFieldString, wxString::Format(wxS("Field %d"), i)));
    // the 30th field runs actions through both of its buttons
    defs[29] = Field(kFieldGps, wxS("Place"), {Action(wxS("First"), wxS("https://a.example/?q=[value]")),
                                               Action(wxS("Second"), wxS("https://b.example/?q=[value]"))});
    collection->GetFieldDefs().RemoveAll();
    for (const CFieldDef& def : defs)
        collection->GetFieldDefs().Add(def);
    CCustomCollectible* item = AddItem();
    // The blank in the text shows in the addresses below as %20, which proves that the value is
    // encoded for both buttons of the last row. The next value belongs to the first field without
    // a row.
    Value(*item, 29).SetText(wxS("1 2"));
    Value(*item, 30).SetText(wxS("kept"));
    CItemPageCustomFields* page = OpenPage(*item);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->GetRowCount(), 30u);

    wxScrolledWindow* area = page->GetScrollArea();
    const int clientHeight = area->GetClientSize().y;
    EXPECT_GT(area->GetVirtualSize().y, clientHeight);
    EXPECT_TRUE(area->HasScrollbar(wxVERTICAL));
    wxWindow* last = page->GetRow(29).control;
    EXPECT_GE(last->GetPosition().y, clientHeight) << "below the edge before scrolling";
    // Asks for more than there is to scroll; wxWidgets stops at the end, so this is the lowest
    // position whatever the row heights are.
    area->Scroll(0, area->GetVirtualSize().y);
    PumpUntilSettled();
    const wxRect shown = last->GetRect();
    EXPECT_GE(shown.y, 0);
    EXPECT_LE(shown.GetBottom(), clientHeight);
    // a resize while scrolled keeps the rows where the scroll position puts them
    page->LayoutRows();
    // Child positions in a scrolled window are relative to what is visible. If LayoutRows placed
    // the rows without allowing for the scroll offset, the last one would jump back below the edge
    // here.
    EXPECT_EQ(last->GetRect(), shown);

    // ids 22418 and 22419 work like the first row's
    ASSERT_EQ(page->GetRow(29).action->GetId(), 22418);
    ASSERT_EQ(page->GetRow(29).menu->GetId(), 22419);
    Click(page->GetRow(29).action);
    // The chooser takes the place of the popup menu, which would otherwise wait for the user.
    // Commands start at 500, so 501 is the action with index 1, the one named Second.
    page->SetMenuChooser([](wxWindow*, wxMenu&, const wxPoint&) { return 501; });
    Click(page->GetRow(29).menu);
    ASSERT_EQ(launcher.opened.size(), 2u);
    EXPECT_EQ(launcher.opened[0], wxS("https://a.example/?q=1%202"));
    EXPECT_EQ(launcher.opened[1], wxS("https://b.example/?q=1%202"));

    // ChangeValue sends no text event, so the page can't have noticed these edits as they were
    // made; SaveControls has to read them from the controls. The cast holds for all 30 rows, as
    // String and GPS fields both use a text control.
    for (size_t i = 0; i < 30; ++i)
        static_cast<wxTextCtrl*>(page->GetRow(i).control)->ChangeValue(wxS("x"));
    ASSERT_TRUE(page->SaveControls());
    EXPECT_TRUE(page->ApplyToItem(*item));
    EXPECT_EQ(Value(*item, 0).GetString(), wxS("x"));
    EXPECT_EQ(Value(*item, 30).GetString(), wxS("kept"));
    EXPECT_EQ(Value(*item, 31).GetString(), wxS(""));
}

TEST_F(UserFieldsPageTest, EveryTypeOnTheFirstTabOfTheSheetAsItOpensScrollsToTheLastRow)
{
    DefineEveryType();
    CCustomCollectible* item = AddItem();
    // the tab the sheet opens on is made before the sheet has its size
    bool reached = false;
    // Registered before RunSheet, since the checks must run while that call has the sheet open.
    // Cancel at the end of the callback is what ends the sheet and lets RunSheet return.
    WhenSheetShown([&](CPropertySheetDlg& shown) {
        PumpUntilSettled();
        auto* page = dynamic_cast<CItemPageCustomFields*>(shown.GetItemPage(0));
        ASSERT_TRUE(page);
        wxScrolledWindow* area = page->GetScrollArea();
        const wxSize client = area->GetClientSize();
        EXPECT_LE(area->GetRect().GetBottom(), page->GetClientSize().y) << "the area ends with the tab";
        const CItemPageCustomFields::Row& last = page->GetRow(page->GetRowCount() - 1);
        ASSERT_TRUE(last.label && last.control);
        // The control's rectangle is relative to the visible part, whereas the virtual size covers
        // the whole page. Converting to unscrolled coordinates makes the two comparable wherever
        // the sheet has scrolled to.
        const int bottom = area->CalcUnscrolledPosition(last.control->GetRect().GetBottomLeft()).y;
        EXPECT_GE(area->GetVirtualSize().y, bottom);
        // Whether the rows overflow depends on the font and the size the sheet opens with, so a
        // scroll bar is demanded only when the last control really ends below the visible edge.
        if (bottom >= client.y)
            EXPECT_TRUE(area->HasScrollbar(wxVERTICAL)) << "rows below the edge are reached by scrolling";
        EXPECT_TRUE(SaveWindowScreenshot(&shown, wxS("user_fields_every_type.png")));
        area->Scroll(0, area->GetVirtualSize().y);
        PumpUntilSettled();
        EXPECT_LE(last.label->GetRect().GetBottom(), client.y) << "the last label shows whole once scrolled";
        reached = true;
        ClickSheetButton(shown, wxID_CANCEL);
    });
    // Kept out of the fixture's sheet member, so this test destroys it itself and waits until it
    // is gone.
    auto* running = new CPropertySheetDlg(wxS("Item"));
    running->AddTablePages(*item, collection.get(), false, false, false);
    running->RunSheet(*item, collection.get(), nullptr);
    running->Destroy();
    PumpUntilGone(running);
    // An assertion that fails in the callback leaves only the callback, and a callback that never
    // ran would fail nothing. The flag is set after the last check, so it covers both.
    EXPECT_TRUE(reached);
}

// The wheel turned with the pointer resting on a drop-down that does not have the focus, without a
// click, scrolls the page as it does over the page's other rows, and leaves the value.
TEST_F(UserFieldsPageTest, TheWheelOverADropDownWithoutTheFocusScrollsThePage)
{
    // Thirty fields in all, as many as the page shows, so that it is sure to overflow. The two
    // drop-downs come first and are in view at scroll position 0.
    CFieldDefs& defs = collection->GetFieldDefs();
    defs.RemoveAll();
    defs.Add(Field(kFieldCountry, wxS("Country")));
    defs.Add(Field(kFieldCombobox, wxS("Metal")));
    for (int i = 1; i <= 28; ++i)
        defs.Add(Field(kFieldString, wxString::Format(wxS("Field %d"), i)));
    AddCountry(wxS("Austria"));
    AddCountry(wxS("Belgium"));
    // A second object with another metal, and above a second country, give each drop-down some
    // other line to move to. Without one a wheel turn that changed the value could go unnoticed.
    Value(*AddItem(false), 1).SetText(wxS("Tin"));
    CCustomCollectible* item = AddItem();
    Value(*item, 0).SetText(wxS("Austria"));
    Value(*item, 1).SetText(wxS("Gold"));
    CItemPageCustomFields* page = OpenPage(*item);
    ASSERT_TRUE(page);
    wxScrolledWindow* area = page->GetScrollArea();
    ASSERT_GT(area->GetVirtualSize().y, area->GetClientSize().y);
    auto* metal = static_cast<wxComboBox*>(page->GetRow(1).control);
    // The lines of a combo box arrive after the page is shown, so the wheel must wait until there
    // is more than one.
    ASSERT_TRUE(PumpUntil([&] { return metal->GetCount() > 1; }));

    struct Case
    {
        const char* name;
        size_t row;
        bool atArrow; // GTK's own drop-down turns under its arrow, not under its text
        const wxChar* shown;
    };
    const Case cases[] = {{"country, drawn by the program", 0, false, wxS("Austria")},
                          {"metal, GTK's own", 1, true, wxS("Gold")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        area->Scroll(0, 0);
        wxWindow* keys = page->GetRow(2).control;
        keys->SetFocus();
        // Each case starts from the top of the page with the focus in the first plain text field.
        // Both must have taken effect before the pointer position is worked out, because scrolling
        // moves the field on the screen.
        ASSERT_TRUE(PumpUntilSettled([&] { return area->GetViewStart().y == 0 && wxWindow::FindFocus() == keys; }));
        wxWindow* field = page->GetRow(c.row).control;
        const auto shown = [field] { return dynamic_cast<wxTextEntry*>(field)->GetValue().utf8_string(); };
        const std::string before = wxString(c.shown).utf8_string();
        ASSERT_EQ(shown(), before);
        const wxRect rect = field->GetScreenRect();
        // For a field at x 120, 300 wide and 30 high, the arrow point is 419 - 15 = 404 and the
        // text point is 120 + 100 = 220, both halfway down the field.
        const wxPoint over(c.atArrow ? rect.GetRight() - rect.height / 2 : rect.x + rect.width / 3,
                           rect.y + rect.height / 2);
        ASSERT_TRUE(TurnWheelAt(over)) << "the wheel's turn did not come";
        EXPECT_TRUE(PumpUntil([&] { return area->GetViewStart().y > 0; }, 2000)) << "the page scrolls";
        // Compared after the page has scrolled, so the wheel event has been handled by then. The
        // value must be the same as before the turn: scrolling the page and changing the field may
        // not both happen.
        EXPECT_EQ(shown(), before);
    }
}

// --- actions

TEST_F(UserFieldsPageTest, MenuShowsActionsWithSeparatorLinesOnlyBetweenThem)
{
    struct Case
    {
        std::vector<CFieldAction> actions;
        const wxChar* menu; // "-" a line, "*" before the checked one
    };
    const CFieldAction a = Action(wxS("A")), b = Action(wxS("B")), c = Action(wxS("C"));
    const CFieldAction sep = Separator();
    // Lines at either end disappear, several in a row become one, and a list of nothing but
    // separators gives an empty menu. The star stays on A even when separators come first, since
    // the current action may not be a separator.
    const Case cases[] = {
        {{a, b}, wxS("*&A &B")},
        {{a, sep, b}, wxS("*&A - &B")},
        {{sep, a, b}, wxS("*&A &B")},
        {{a, b, sep}, wxS("*&A &B")},
        {{a, sep, sep, b}, wxS("*&A - &B")},
        {{sep, sep, a, sep, b, sep, c, sep, sep}, wxS("*&A - &B - &C")},
        {{sep}, wxS("")},
    };
    for (const Case& test : cases) {
        // Built here rather than with Field, which takes an initializer list while the case holds
        // a vector. The steps are the same: add all actions, then make the default valid.
        CFieldDef def(kFieldString, wxS("Name"), wxS("name"));
        for (const CFieldAction& action : test.actions)
            def.GetActions().Add(action);
        def.GetActions().MakeDefaultValid();
        std::unique_ptr<wxMenu> menu = CItemPageCustomFields::BuildActionMenu(def);
        // Writes the menu as one line of text for the comparison: entries are joined by blanks, a
        // line becomes "-", and a star precedes the checked entry.
        wxString shown;
        for (const wxMenuItem* item : menu->GetMenuItems()) {
            if (!shown.empty())
                shown += wxS(" ");
            if (item->IsSeparator()) {
                shown += wxS("-");
                continue;
            }
            if (item->IsCheckable() && item->IsChecked())
                shown += wxS("*");
            shown += item->GetItemLabel();
            // action j is command 500 + j
            const size_t j = static_cast<size_t>(item->GetId() - CItemPageCustomFields::kFirstActionCommand);
            // The index counts the separators of the definition, including those the menu leaves
            // out. In {a, sep, sep, b} the entry for B has command 503, not 501 or 502. Numbering
            // by menu position would run the wrong action, which the comparison of titles below
            // catches.
            ASSERT_LT(j, def.GetActions().GetCount());
            EXPECT_EQ(def.GetActions().GetAt(j).GetMenuText(), item->GetItemLabel());
        }
        EXPECT_EQ(shown, test.menu) << test.menu;
    }
}

TEST_F(UserFieldsPageTest, ChosenActionRenamesTheButtonRunsAndStaysTheCurrentOne)
{
    Define({Field(kFieldGps, wxS("Place"))});
    // Done on the collection's own definition and before the page opens, because the row gets its
    // buttons from the actions that exist then.
    collection->GetFieldDefs().GetAt(0).AddMapActions();
    CCustomCollectible* item = AddItem();
    Value(*item, 0).SetText(wxS("48.1, 11.5"));
    CItemPageCustomFields* page = OpenPage(*item);
    ASSERT_TRUE(page);
    // A reference, not a copy. It stays usable through all the clicks below because the page
    // renames the button in place and doesn't build the row anew.
    const CItemPageCustomFields::Row& row = page->GetRow(0);
    ASSERT_TRUE(row.action && row.menu);
    EXPECT_EQ(row.action->GetLabel(), wxS("&Google Maps"));

    // what the field shows now goes into the address, not what is stored
    static_cast<wxTextCtrl*>(row.control)->ChangeValue(wxS("48.2, 11.6"));
    Click(row.action);
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0], wxS("browser https://maps.google.com/maps?q=48.2%2C%2011.6"));

    // the menu, dismissed: nothing runs
    int shownItems = 0;
    // wxID_NONE is the answer for a menu closed without a choice. The item count is noted as well,
    // to prove that the menu was really offered with both map services.
    page->SetMenuChooser([&](wxWindow*, wxMenu& menu, const wxPoint&) {
        shownItems = static_cast<int>(menu.GetMenuItemCount());
        return wxID_NONE;
    });
    Click(row.menu);
    EXPECT_EQ(shownItems, 2);
    EXPECT_EQ(launcher.calls.size(), 1u);

    // the second action chosen: the button takes its name and it runs, now and on the next click
    page->SetMenuChooser([](wxWindow*, wxMenu&, const wxPoint&) { return 501; });
    Click(row.menu);
    EXPECT_EQ(row.action->GetLabel(), wxS("&Yahoo Maps"));
    // The choice is kept in the definition, not just on the button, so it belongs to the field of
    // the collection and holds for each object that has it.
    EXPECT_EQ(collection->GetFieldDefs().GetAt(0).GetActions().GetDefaultIndex(), 1);
    Click(row.action);
    // One call from the first button click, none from the dismissed menu, one from the choice
    // itself and one from the click after it. The last two must be equal, as both ran the second
    // action on the same text.
    ASSERT_EQ(launcher.calls.size(), 3u);
    EXPECT_EQ(launcher.calls[1], wxS("browser https://maps.yahoo.com/maps_result?q1=48.2%2C%2011.6"));
    EXPECT_EQ(launcher.calls[2], launcher.calls[1]);
    // running actions writes nothing into the object
    EXPECT_EQ(Value(*item, 0).GetString(), wxS("48.1, 11.5"));
}

TEST_F(UserFieldsPageTest, FieldValuesNeverReachAShell)
{
    Define({Field(kFieldString, wxS("Name"), {Action(wxS("Run"), wxS("cmd://viewer --find [value]"))})});
    CCustomCollectible* item = AddItem();
    const wxString hostile = wxS("x\" ; rm -rf ~ ; echo `id` $(id) 'y");
    Value(*item, 0).SetText(hostile);
    CItemPageCustomFields* page = OpenPage(*item);
    ASSERT_TRUE(page);
    // Answers yes to the question that comes before a program is started. It lives on the stack,
    // so the former host is put back straight after the click, before any check can leave the
    // test.
    AnsweringHost host(wxYES);
    IAppHost* before = &AppHost();
    SetAppHost(&host);
    Click(page->GetRow(0).action);
    SetAppHost(before);
    // the user was asked with the exact command, and the program got the value as one word
    ASSERT_EQ(host.messages.size(), 1u);
    ASSERT_EQ(launcher.executed.size(), 1u);
    const std::vector<wxString>& argv = launcher.executed[0];
    // The template is split at its blanks into program, option and value. The blanks of the value
    // itself are encoded as %20, so it can't fall apart into further arguments, and the count
    // stays at three.
    ASSERT_EQ(argv.size(), 3u);
    EXPECT_EQ(argv[0], wxS("viewer"));
    EXPECT_EQ(argv[1], wxS("--find"));
    EXPECT_EQ(argv[2], EncodeUrlValue(hostile));
    for (const wxChar* meta : {wxS(" "), wxS(";"), wxS("`"), wxS("$"), wxS("'"), wxS("\"")})
        EXPECT_EQ(argv[2].Find(meta), wxNOT_FOUND) << meta;
    // The user must see the encoded text that the program receives, not the original one, or the
    // confirmation would be about a different command.
    EXPECT_TRUE(host.messages[0].Contains(argv[2]));
}

// --- values

TEST_F(UserFieldsPageTest, EveryFieldTypeRoundTrips)
{
    DefineEveryType();
    AddCountry(wxS("Germany"));
    auto* euro = new CCurrencyEntry;
    euro->SetTitle(wxS("Euro"));
    collection->GetCurrencyList()->Add(euro);
    CCustomCollectible* item = AddItem();
    // The date is emptied so that the picker starts without one whatever a new object holds.
    // Quality gets a text because it has no row here: it has to be the same after the page has
    // written all the others.
    Value(*item, 4).GetDate().Clear();
    Value(*item, 8).SetText(wxS("Fine"));
    CItemPageCustomFields* page = OpenPage(*item);
    ASSERT_TRUE(page);
    // Captures page by reference, so after the page is opened again further down the same lambda
    // reads the new controls. It goes through wxTextEntry because text controls, combo boxes and
    // reference combos all share that interface.
    auto entry = [&](size_t row) { return dynamic_cast<wxTextEntry*>(page->GetRow(row).control); };
    const wxDateTime day(14, wxDateTime::Mar, 2021);

    entry(0)->ChangeValue(wxS("-42"));
    entry(1)->ChangeValue(wxS("Hello, world"));
    static_cast<wxCheckBox*>(page->GetRow(2).control)->SetValue(true);
    entry(3)->ChangeValue(wxS("Silver"));
    static_cast<wxDatePickerCtrl*>(page->GetRow(4).control)->SetValue(day);
    auto* country = static_cast<CReferenceCombo*>(page->GetRow(5).control);
    // FindLine gives wxNOT_FOUND for a title that isn't offered, and selecting that would merely
    // clear the picker. Asserting first makes a missing line fail here and not later as an empty
    // value.
    ASSERT_NE(country->FindLine(wxS("Germany")), wxNOT_FOUND);
    country->SetSelection(country->FindLine(wxS("Germany")));
    auto* currency = static_cast<CReferenceCombo*>(page->GetRow(6).control);
    ASSERT_NE(currency->FindLine(wxS("Euro")), wxNOT_FOUND);
    currency->SetSelection(currency->FindLine(wxS("Euro")));
    entry(7)->ChangeValue(wxS("1999"));
    entry(9)->ChangeValue(wxS("48.1, 11.5"));
    entry(10)->ChangeValue(wxS("0.1"));
    entry(11)->ChangeValue(wxS("line one\nline two"));
    // Saving takes two steps: SaveControls reads and checks what the controls hold, then
    // ApplyToItem writes it into the object and tells whether anything changed. The second call to
    // it finds the object up to date and returns false.
    ASSERT_TRUE(page->SaveControls());
    EXPECT_TRUE(page->ApplyToItem(*item));
    EXPECT_FALSE(page->ApplyToItem(*item)) << "written once";

    EXPECT_EQ(Value(*item, 0).GetNumber(), -42);
    EXPECT_EQ(Value(*item, 1).GetString(), wxS("Hello, world"));
    EXPECT_TRUE(Value(*item, 2).GetChecked());
    EXPECT_EQ(Value(*item, 3).GetString(), wxS("Silver"));
    // Passed through the same kind of conversion from a picker value, so the comparison doesn't
    // depend on how CItemDate stores its parts.
    CItemDate expectedDay;
    expectedDay.SetFromPickerValue(day);
    EXPECT_TRUE(Value(*item, 4).GetDate().IsEqual(expectedDay));
    EXPECT_EQ(Value(*item, 5).GetString(), wxS("Germany"));
    EXPECT_EQ(Value(*item, 6).GetString(), wxS("Euro"));
    EXPECT_EQ(Value(*item, 7).GetNumber(), 1999);
    EXPECT_EQ(Value(*item, 8).GetString(), wxS("Fine")) << "the quality page's";
    EXPECT_EQ(Value(*item, 9).GetString(), wxS("48.1, 11.5"));
    // Compared without a tolerance: "0.1" must become the very double that the literal gives.
    EXPECT_EQ(Value(*item, 10).GetDouble(), 0.1);
    EXPECT_EQ(Value(*item, 11).GetComment().GetPlainText(), wxS("line one\nline two"));

    // shown again, every control holds what was written
    page = OpenPage(*item);
    ASSERT_TRUE(page);
    EXPECT_EQ(entry(0)->GetValue(), wxS("-42"));
    EXPECT_EQ(entry(1)->GetValue(), wxS("Hello, world"));
    EXPECT_TRUE(static_cast<wxCheckBox*>(page->GetRow(2).control)->GetValue());
    EXPECT_EQ(entry(3)->GetValue(), wxS("Silver"));
    EXPECT_TRUE(static_cast<wxDatePickerCtrl*>(page->GetRow(4).control)->GetValue().IsSameDate(day));
    EXPECT_EQ(entry(5)->GetValue(), wxS("Germany"));
    EXPECT_EQ(entry(6)->GetValue(), wxS("Euro"));
    EXPECT_EQ(entry(7)->GetValue(), wxS("1999"));
    EXPECT_EQ(entry(9)->GetValue(), wxS("48.1, 11.5"));
    EXPECT_EQ(entry(10)->GetValue(), wxS("0.1"));
    EXPECT_EQ(entry(11)->GetValue(), wxS("line one\nline two"));

    // cleared again: the box, the date, a text
    static_cast<wxCheckBox*>(page->GetRow(2).control)->SetValue(false);
    // An invalid date is how wxWidgets expresses "none" in a date picker. It must come back as an
    // empty date in the object and not as today or as the former day.
    static_cast<wxDatePickerCtrl*>(page->GetRow(4).control)->SetValue(wxDefaultDateTime);
    entry(1)->ChangeValue(wxString());
    ASSERT_TRUE(page->SaveControls());
    EXPECT_TRUE(page->ApplyToItem(*item));
    EXPECT_FALSE(Value(*item, 2).GetChecked());
    EXPECT_TRUE(Value(*item, 4).GetDate().IsEmpty());
    EXPECT_TRUE(Value(*item, 1).GetString().empty());
}

TEST_F(UserFieldsPageTest, BadNumberKeepsTheUserOnThePageAndLosesNothing)
{
    Define({Field(kFieldNumber, wxS("Count")), Field(kFieldFloats, wxS("Weight"))});
    CCustomCollectible* item = AddItem();
    Value(*item, 0).SetNumber(5);
    Value(*item, 1).SetDouble(2.5);
    CItemPageCustomFields* page = OpenPage(*item);
    ASSERT_TRUE(page);
    // One bad field at a time, with its former text put back at the end of each round. Otherwise
    // the bad Count would still be there when Weight is tried, and the message could be about the
    // wrong field.
    for (size_t row : {0u, 1u}) {
        auto* edit = static_cast<wxTextCtrl*>(page->GetRow(row).control);
        const wxString shown = edit->GetValue();
        // Begins with digits on purpose: a conversion that stops at the first letter would accept
        // this as 12 and quietly change the value.
        edit->ChangeValue(wxS("12abc"));
        // A new host in each round, so the count of messages starts at zero and exactly one is
        // expected for each refused save.
        MessageHost host;
        EXPECT_FALSE(page->SaveControls()) << row;
        EXPECT_EQ(host.messages.size(), 1u) << row;
        edit->ChangeValue(shown);
    }
    ASSERT_TRUE(page->SaveControls());
    // With the old texts back in place the save passes, yet nothing is written: the refused
    // attempts must not have left 12 or any other half-read number behind.
    EXPECT_FALSE(page->ApplyToItem(*item));
    EXPECT_EQ(Value(*item, 0).GetNumber(), 5);
    EXPECT_EQ(Value(*item, 1).GetDouble(), 2.5);
}

TEST_F(UserFieldsPageTest, OkWithoutChangesWritesNothing)
{
    // Most of these fields get a value that its control can't show exactly as stored: a line break
    // in a single-line edit, formatted notes, a name in other letter case, a currency that is in
    // no list. Writing back what the control shows would alter them, so the page has to notice
    // that the user changed nothing.
    Define({Field(kFieldFloats, wxS("Third")), Field(kFieldFloats, wxS("Tenth")), Field(kFieldNumber, wxS("Count")),
            Field(kFieldDate, wxS("No date")), Field(kFieldDate, wxS("Date")), Field(kFieldString, wxS("Lines")),
            Field(kFieldComments, wxS("Notes")), Field(kFieldCheckbox, wxS("Boxed")),
            Field(kFieldCombobox, wxS("Metal")), Field(kFieldCountry, wxS("Country")),
            Field(kFieldCountry, wxS("Origin")), Field(kFieldCurrency, wxS("Currency")),
            Field(kFieldYear, wxS("Year"))});
    for (const wxChar* name : {wxS("Germany"), wxS("Ägypten")})
        AddCountry(name);
    for (const wxChar* metal : {wxS("Gold"), wxS("Golden")})
        Value(*AddItem(), 8).SetText(metal);
    CCustomCollectible* item = AddItem();
    // One third has no finite decimal form. The edit shows sixteen digits, 0.3333333333333333,
    // which read back as the same double; fewer digits would give another number and count as a
    // change.
    Value(*item, 0).SetDouble(1.0 / 3.0);
    Value(*item, 1).SetDouble(0.1);
    Value(*item, 2).SetNumber(7);
    Value(*item, 3).GetDate().Clear();
    Value(*item, 4).GetDate() = CItemDate(1999, 11, 31);
    Value(*item, 5).SetText(wxS("two\nlines\tand a tab"));
    // The stored source contains bold text, so replacing it with the plain text shown would lose
    // the formatting even though the words are the same.
    Value(*item, 6).GetComment().Assign(wxS("{\\rtf1\\ansi {\\b bold} text\\par}"));
    Value(*item, 7).SetChecked(true);
    Value(*item, 8).SetText(wxS("gold"));     // a line "Golden" begins with it, case-blind
    Value(*item, 9).SetText(wxS("germany"));  // the list's "Germany", case-blind
    Value(*item, 10).SetText(wxS("äGYPTEN")); // the list's "Ägypten" by Unicode's rules
    Value(*item, 11).SetText(wxS("Thaler"));
    Value(*item, 12).SetNumber(0);
    // A copy taken before the page opens. The reference fetched after the editor has closed is
    // compared with it, so a change made by merely showing the object would be found too.
    const CFieldValues before = item->GetValues();

    CItemPageCustomFields* page = OpenPage(*item);
    ASSERT_TRUE(page);
    EXPECT_EQ(static_cast<wxTextEntry*>(dynamic_cast<wxTextCtrl*>(page->GetRow(0).control))->GetValue(),
              wxS("0.3333333333333333"));
    EXPECT_EQ(dynamic_cast<wxTextCtrl*>(page->GetRow(1).control)->GetValue(), wxS("0.1"));
    EXPECT_FALSE(static_cast<wxDatePickerCtrl*>(page->GetRow(3).control)->GetValue().IsValid());
    // the pickers found the lines case-blind and added none
    auto* country = static_cast<CReferenceCombo*>(page->GetRow(9).control);
    EXPECT_EQ(country->GetValue(), wxS("Germany"));
    auto* origin = static_cast<CReferenceCombo*>(page->GetRow(10).control);
    EXPECT_EQ(origin->GetValue(), wxS("Ägypten"));
    EXPECT_EQ(origin->GetCount(), country->GetCount());
    EXPECT_EQ(static_cast<wxComboBox*>(page->GetRow(8).control)->GetValue(), wxS("gold"));

    // OK in the running editor
    CloseSheet();
    // EditItem runs the sheet until it is closed, so the click on OK has to be arranged
    // beforehand.
    WhenSheetShown([](CPropertySheetDlg& running) { ClickSheetButton(running, wxID_OK); });
    auto* editor = new CPropertySheetDlg(wxS("Item"));
    // False means that the editor reports no change, which is the first half of the test. The loop
    // below is the other half: the values must really be the same, not just be reported so.
    EXPECT_FALSE(editor->EditItem(*item, collection.get(), false, nullptr, false, false, false));
    editor->Destroy();
    PumpUntilGone(editor);

    const CFieldValues& after = item->GetValues();
    ASSERT_EQ(after.GetCount(), before.GetCount());
    for (size_t i = 0; i < after.GetCount(); ++i) {
        // Three comparisons for each value: the text that goes into SQL, the value's own Compare,
        // and the full text of the comment, so that a loss of formatting in the notes can't hide
        // behind an equal plain text.
        EXPECT_EQ(after.GetAt(i).GetSqlText(), before.GetAt(i).GetSqlText()) << i;
        EXPECT_EQ(after.GetAt(i).Compare(before.GetAt(i), true), 0) << i;
        EXPECT_EQ(after.GetAt(i).GetComment().GetText(), before.GetAt(i).GetComment().GetText()) << i;
    }
    EXPECT_EQ(after.GetAt(0).GetDouble(), 1.0 / 3.0);
    EXPECT_EQ(after.GetAt(1).GetDouble(), 0.1);
}

TEST_F(UserFieldsPageTest, AnEmptyPickerTakesTheLastChoiceOnlyOnANewObject)
{
    Define({Field(kFieldCountry, wxS("Country"))});
    AddCountry(wxS("Germany"));
    // Both settings are needed for the case: filling in is switched on and there is a last choice
    // to fill in. They are written before any page opens, and the choice is also a line of the
    // country list.
    WriteSettingInt(wxS("Settings"), wxS("AutoFillCountry"), 1);
    WriteSettingString(wxS("DlgItemCollectible"), wxS("LastCountry"), wxS("Germany"));
    CCustomCollectible* existing = AddItem();
    CItemPageCustomFields* page = OpenPage(*existing);
    ASSERT_TRUE(page);
    EXPECT_EQ(static_cast<CReferenceCombo*>(page->GetRow(0).control)->GetValue(), wxS(""));
    ASSERT_TRUE(page->SaveControls());
    EXPECT_FALSE(page->ApplyToItem(*existing)) << "looking at an object changes nothing";
    EXPECT_EQ(Value(*existing, 0).GetString(), wxS(""));

    // a new object is in no container yet
    std::unique_ptr<CCustomCollectible> fresh(dynamic_cast<CCustomCollectible*>(collection->CreateCollectible()));
    ASSERT_TRUE(fresh);
    page = OpenPage(*fresh);
    ASSERT_TRUE(page);
    EXPECT_EQ(static_cast<CReferenceCombo*>(page->GetRow(0).control)->GetValue(), wxS("Germany"));
    ASSERT_TRUE(page->SaveControls());
    // Here the filled-in country does count as a change: the object had none, and what the user
    // saw on OK is what gets stored.
    EXPECT_TRUE(page->ApplyToItem(*fresh));
    EXPECT_EQ(Value(*fresh, 0).GetString(), wxS("Germany"));
    // The object is freed when the test body ends, which is before TearDown runs. The sheet that
    // shows it must be gone by then.
    CloseSheet();
}

TEST_F(UserFieldsPageTest, ComboOffersEachTextOnceSortedCaseBlindByUnicode)
{
    Define({Field(kFieldCombobox, wxS("Metal"))});
    for (const wxChar* text : {wxS("b"), wxS("Äpfel"), wxS("a"), wxS("äpfel"), wxS("B"), wxS(""), wxS("b"),
                               wxS("a"), wxS("Zinn")})
        Value(*AddItem(false), 0).SetText(text);
    // One rebuild after all the objects are in place and have their texts, since AddItem was told
    // to skip it.
    collection->RebuildAllItems();
    CCustomCollectible* item = AddItem();
    Value(*item, 0).SetText(wxS("Zinn"));
    CItemPageCustomFields* page = OpenPage(*item);
    ASSERT_TRUE(page);
    auto* combo = static_cast<wxComboBox*>(page->GetRow(0).control);
    ASSERT_TRUE(PumpUntil([&] { return combo->GetCount() > 0; }));
    wxString lines;
    for (unsigned i = 0; i < combo->GetCount(); ++i)
        lines += wxS("|") + combo->GetString(i);
    // Each line is preceded by a bar, so the two at the start stand for the empty line followed by
    // "a". Exact duplicates appear once, while B and b both stay because they differ in case. Ä
    // sorts after Z, as the order goes by the characters' Unicode values and not by the rules of a
    // language.
    EXPECT_EQ(lines, wxS("||a|B|b|Zinn|Äpfel|äpfel"));
    EXPECT_EQ(combo->GetValue(), wxS("Zinn"));

    // a move to another object refills the text only
    CCustomCollectible* second = AddItem();
    Value(*second, 0).SetText(wxS("a"));
    // SetItem only names the new object; Reload then brings its values into the existing controls.
    // The combo pointer therefore stays valid, and its seven lines remain as they were.
    page->SetItem(collection.get(), second);
    page->Reload();
    EXPECT_EQ(combo->GetValue(), wxS("a"));
    EXPECT_EQ(combo->GetCount(), 7u);
}

// --- a large collection

TEST_F(UserFieldsPageTest, HundredThousandItemsFillThePageWithTheirValues)
{
    Define({Field(kFieldCombobox, wxS("Metal")), Field(kFieldCountry, wxS("Country")),
            Field(kFieldCurrency, wxS("Currency")), Field(kFieldString, wxS("Name")),
            Field(kFieldCombobox, wxS("Maker"))});
    for (int i = 0; i < 60; ++i)
        AddCountry(wxString::Format(wxS("Country %02d"), i));
    // The remainders set how many different texts each field has: 300 metals, 90 countries, 40
    // currencies and 1000 makers. The name is left empty.
    for (int i = 0; i < 100000; ++i) {
        CCustomCollectible* item = AddItem(false);
        Value(*item, 0).SetText(wxString::Format(wxS("Metal %d"), i % 300));
        Value(*item, 1).SetText(wxString::Format(wxS("Country %02d"), i % 90));
        Value(*item, 2).SetText(wxString::Format(wxS("Currency %d"), i % 40));
        Value(*item, 4).SetText(wxString::Format(wxS("Maker %d"), i % 1000));
    }
    collection->RebuildAllItems();
    CCustomCollectible* item = collection->GetRootContainer()->GetCount() > 5
                                   ? dynamic_cast<CCustomCollectible*>(collection->GetRootContainer()->GetAt(5))
                                   : nullptr;
    ASSERT_TRUE(item);
    sheet = new CPropertySheetDlg(wxS("Item"));
    sheet->AddTablePages(*item, collection.get(), false, false, false);
    CItemPageCustomFields* page = FindPage();
    ASSERT_TRUE(page);
    sheet->Show();
    ASSERT_TRUE(PumpUntilShown(sheet));
    page->Initialise();
    // The page is filled for object 5 and then moved on to object 6 at once, so the result shows
    // that the later object wins while the drop-down lines are still to come.
    auto* next = dynamic_cast<CCustomCollectible*>(collection->GetRootContainer()->GetAt(6));
    page->SetItem(collection.get(), next);
    page->Reload();
    // the drop-down lines follow once the page is on screen
    ASSERT_TRUE(PumpUntil([&] { return static_cast<wxComboBox*>(page->GetRow(4).control)->GetCount() > 0; }));
    // No empty line is counted here, unlike in the test with seven lines, because every object has
    // a text in this field.
    EXPECT_EQ(static_cast<wxComboBox*>(page->GetRow(0).control)->GetCount(), 300u);
    EXPECT_EQ(static_cast<wxComboBox*>(page->GetRow(4).control)->GetCount(), 1000u);
    // the list's 60 countries, the 30 more that collectibles name, and the empty line
    EXPECT_EQ(static_cast<CReferenceCombo*>(page->GetRow(1).control)->GetCount(), 91u);
    // The object with index 6 was made with i = 6, and 6 % 300 is 6. "Metal 5" here would mean
    // that the page still shows the object it was opened with.
    EXPECT_EQ(static_cast<wxTextEntry*>(static_cast<wxComboBox*>(page->GetRow(0).control))->GetValue(),
              wxS("Metal 6"));
}

// --- the look

TEST_F(UserFieldsPageTest, ScreenshotOfSixFieldTypes)
{
    // Eight fields, each of a different type. The GPS field, index 6, gets the map actions below,
    // so the picture also has a row with both buttons.
    Define({Field(kFieldString, wxS("Title")), Field(kFieldNumber, wxS("Pieces")),
            Field(kFieldCombobox, wxS("Material")), Field(kFieldDate, wxS("Acquired")),
            Field(kFieldCountry, wxS("Country")), Field(kFieldCheckbox, wxS("Signed by the artist")),
            Field(kFieldGps, wxS("Found at")), Field(kFieldComments, wxS("Notes"))});
    collection->GetFieldDefs().GetAt(6).AddMapActions();
    AddCountry(wxS("Austria"));
    CCustomCollectible* item = AddItem();
    Value(*item, 0).SetText(wxS("Tin soldier, grenadier"));
    Value(*item, 1).SetNumber(12);
    Value(*item, 2).SetText(wxS("Tin"));
    Value(*item, 3).GetDate() = CItemDate(2019, 4, 18);
    Value(*item, 4).SetText(wxS("Austria"));
    Value(*item, 5).SetChecked(true);
    Value(*item, 6).SetText(wxS("48.2082, 16.3738"));
    Value(*item, 7).SetText(wxS("Bought at the Naschmarkt."));
    // The counter may already have counted earlier tests, so only its growth matters: opening and
    // filling this page must not raise a single GTK critical.
    const int criticals = GtkCriticalCount();
    CItemPageCustomFields* page = OpenPage(*item);
    ASSERT_TRUE(page);
    PumpUntilSettled();
    EXPECT_EQ(GtkCriticalCount(), criticals);
    // The picture is written for a person to look at. The test checks that it could be saved, not
    // what it shows.
    EXPECT_TRUE(SaveWindowScreenshot(sheet, wxS("editor_custom.png")));
}

} // namespace
