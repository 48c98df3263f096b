// The first tabs of the reference entries: a country's years and flag, a currency's and a quality
// grade's fields, a contact and its address, the renames through the entries' titles, and an
// emptied name that keeps the page and every collectible's text.
#include "tests/editors/CollectiblePageKit.h"

#include "base/SettingsStore.h"
#include "controls/ImageButton.h"
#include "controls/ReferenceCombo.h"
#include "editors/ItemPageContact.h"
#include "editors/ItemPageEntries.h"
#include "model/Container.h"
#include "model/DocumentAccess.h"
#include "tests/common/DesktopFakes.h"
#include "tests/common/TestUtil.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>

using namespace vr;
using namespace vrtest;

namespace {

// Fixture shared by the tests below. GoogleTest builds a new one for each test, so entries and
// coins added in one test are gone in the next, while the rounds of a loop inside one test share
// the same collection.
class EntryPagesTest : public ::testing::Test
{
public:
    // The settings go to a file in this test's own temporary folder, so no test reads what another
    // one stored. The plural set here matches the "Coins" tab that the tab test looks for.
    void SetUp() override
    {
        CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini")));
        coins.data.SetItemNounPlural(wxS("coins"));
    }
    // GoogleTest calls this before the fixture's members are destroyed, so the store is turned
    // away from the settings file while its temporary folder still exists.
    void TearDown() override
    {
        CSettingsStore::Get().Configure(false, wxString());
    }
    // A coin in statistics naming the four entries.
    CMoneyCollectible* AddCoin(const wxString& country, const wxString& currency, const wxString& quality,
                               const wxString& donator)
    {
        CMoneyCollectible* coin = coins.Add();
        coin->SetCountry(country);
        coin->SetCurrency(currency);
        coin->SetQuality(quality);
        coin->SetDonator(donator);
        // Rebuilt after the four texts are set, so the statistics list is made with the coin
        // complete.
        coins.data.RebuildStatisticsItems();
        return coin;
    }
    // Makes an entry of the wanted type, titles it and puts it into the collection's list for that
    // type. The returned pointer stays in use after the call, and nothing here deletes the entry.
    template <class Entry>
    Entry* AddEntry(const wxString& title)
    {
        auto* entry = new Entry;
        entry->SetTitleText(title);
        // The branch is chosen at compile time and the others are dropped for that type, so an Add
        // that doesn't accept the type is never compiled. Any type not named here falls through to
        // the contact list.
        if constexpr (std::is_same_v<Entry, CCountryEntry>)
            coins.data.GetCountryList()->Add(entry);
        else if constexpr (std::is_same_v<Entry, CCurrencyEntry>)
            coins.data.GetCurrencyList()->Add(entry);
        else if constexpr (std::is_same_v<Entry, CQualityEntry>)
            coins.data.GetQualityList()->Add(entry);
        else
            coins.data.GetContactList()->Add(entry);
        return entry;
    }
    // Ticks or clears a check box as a click does.
    static void Click(wxCheckBox* box, bool on)
    {
        // Setting the value from code sends no event in wxWidgets, so the page would not notice
        // it. The value is set first and the event sent after, so a handler that asks the box
        // itself sees the new state.
        box->SetValue(on);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetEventObject(box);
        event.SetInt(on);
        box->ProcessWindowEvent(event);
    }

    // Declared first and so destroyed last: the folder outlives the collection below it.
    TempDir dir;
    RecordMessages messages;
    MoneyCollection coins{kKindCoin};
};

// One of the four entries with what names it in a collectible.
struct EntryKind
{
    const char* what;
    ReferenceField field;
    const wxChar* firstTab;
};
// The rename and empty-name tests pick rows by index, 0 to 3, so the order must stay. A contact is
// named in a collectible by the donator field.
const EntryKind kEntryKinds[] = {
    {"country", ReferenceField::Country, wxS("Co&untry")},
    {"currency", ReferenceField::Currency, wxS("C&urrency")},
    {"quality", ReferenceField::Quality, wxS("&Quality")},
    {"contact", ReferenceField::Donator, wxS("Co&ntact")},
};

} // namespace

TEST_F(EntryPagesTest, EachEntryShowsItsOwnTabsFirstAndTheCollectiblesBeforeTheComments)
{
    // Each row makes its entry through a function taking the fixture, so the entry is added when
    // its round runs and not when the table is built.
    const struct
    {
        std::function<CCatalogItem*(EntryPagesTest&)> add;
        std::vector<wxString> tabs;
    } cases[] = {
        {[](EntryPagesTest& t) { return t.AddEntry<CCountryEntry>(wxS("Austria")); },
         {wxS("Co&untry"), wxS("Coins"), wxS("Co&mments")}},
        {[](EntryPagesTest& t) { return t.AddEntry<CCurrencyEntry>(wxS("Schilling")); },
         {wxS("C&urrency"), wxS("Coins"), wxS("Co&mments")}},
        {[](EntryPagesTest& t) { return t.AddEntry<CQualityEntry>(wxS("Fine")); },
         {wxS("&Quality"), wxS("Coins"), wxS("Co&mments")}},
        {[](EntryPagesTest& t) { return t.AddEntry<CContactEntry>(wxS("Ann")); },
         {wxS("Co&ntact"), wxS("&Address"), wxS("Coins"), wxS("Co&mments")}},
    };
    for (const auto& c : cases) {
        CCatalogItem* entry = c.add(*this);
        SCOPED_TRACE(c.tabs[0]);
        OpenSheet open(*entry, coins.data);
        std::vector<wxString> tabs;
        for (size_t i = 0; i < open.sheet->GetItemPageCount(); ++i)
            tabs.push_back(open.sheet->GetPageCaption(i));
        // links, attachments, pictures and custom fields come and go with their switches
        std::vector<wxString> fixed;
        // Keeps the sheet's own order, so the comparison below fails for a missing tab, a doubled
        // one or two that changed places, but not for an optional tab in between.
        for (const wxString& tab : tabs)
            if (std::find(c.tabs.begin(), c.tabs.end(), tab) != c.tabs.end())
                fixed.push_back(tab);
        EXPECT_EQ(fixed, c.tabs);
        // Looks at the unfiltered list: an optional tab in front of the entry's own would pass the
        // comparison above but fails here.
        EXPECT_EQ(tabs.front(), c.tabs.front());
    }
}

// Each row stores two years, checks how the page shows the first one, acts on the page and then
// compares both stored years. A missing year and the year 0 are different values, and the box
// tells them apart.
TEST_F(EntryPagesTest, CountryYearsFollowTheirBoxes)
{
    const struct
    {
        const char* what;
        int32_t from, till;                     // as stored, kNoYear for none
        const wxChar* fromShown;                // the field before anything is done
        bool fromEnabled;
        std::function<void(CItemPageCountry&)> act;
        int32_t storedFrom, storedTill;
    } cases[] = {
        {"no first year: 0 in a disabled field, stored once ticked", kNoYear, kNoYear, wxS("0"), false,
         [](CItemPageCountry& page) {
             Click(page.GetFromBox(), true);
             EXPECT_TRUE(page.GetFromEdit()->IsEnabled());
             // ChangeValue sends no text event, so the new text has to be picked up when the page
             // is saved.
             page.GetFromEdit()->ChangeValue(wxS("1918"));
         },
         1918, kNoYear},
        {"ticked with the 0 shown stores 0", kNoYear, kNoYear, wxS("0"), false,
         [](CItemPageCountry& page) { Click(page.GetFromBox(), true); }, 0, kNoYear},
        {"clearing Till clears the last year", 1918, 1992, wxS("1918"), true,
         [](CItemPageCountry& page) {
             Click(page.GetTillBox(), false);
             EXPECT_FALSE(page.GetTillEdit()->IsEnabled());
         },
         1918, kNoYear},
        {"a changed last year", kNoYear, 1963, wxS("0"), false,
         [](CItemPageCountry& page) { page.GetTillEdit()->ChangeValue(wxS("1964")); }, kNoYear, 1964},
        {"years before the common era", kNoYear, kNoYear, wxS("0"), false,
         [](CItemPageCountry& page) {
             Click(page.GetFromBox(), true);
             page.GetFromEdit()->ChangeValue(wxS("-27"));
         },
         -27, kNoYear},
    };
    // In the row "a changed last year" the first year is missing and its disabled field shows 0.
    // Saving must leave it missing and not take the 0, while 1963 becomes 1964. With the box
    // ticked the same 0 is stored as a year, as the second row checks.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CCountryEntry* country = AddEntry<CCountryEntry>(wxS("Land"));
        // Set before the sheet is opened, since the checks that follow expect the page to show
        // these years.
        country->SetFromYear(c.from);
        country->SetToYear(c.till);
        OpenSheet open(*country, coins.data);
        auto* page = open.Show<CItemPageCountry>();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->GetFromEdit()->GetValue(), c.fromShown);
        EXPECT_EQ(page->GetFromEdit()->IsEnabled(), c.fromEnabled);
        c.act(*page);
        // Two steps: SaveControls checks and takes over the page's fields and returns false when
        // it refuses them, then ApplyPages brings the result into the entry and tells whether
        // anything changed.
        ASSERT_TRUE(page->SaveControls());
        EXPECT_TRUE(open.sheet->ApplyPages(*country));
        EXPECT_EQ(country->GetFromYear(), c.storedFrom);
        EXPECT_EQ(country->GetToYear(), c.storedTill);
        EXPECT_EQ(country->GetTitle(), wxS("Land"));
    }
    EXPECT_TRUE(RecordingHost::Messages().empty());
}

TEST_F(EntryPagesTest, AnOpenedCountryChangesNothingAndShowsNoFlagWithoutOne)
{
    CCountryEntry* country = AddEntry<CCountryEntry>(wxS("Nowhere"));
    // Stored as no longer existing, so the unticked box below is really read from the entry and
    // ticking it later is a change.
    country->SetExists(false);
    country->SetToYear(1990);
    // The flag checks below mean something only for a country without a flag, so the test stops
    // here if this name ever gets one.
    ASSERT_EQ(country->GetFlagIndex(), -1);
    OpenSheet open(*country, coins.data);
    auto* page = open.Show<CItemPageCountry>();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->GetFlag()->IsShown());
    EXPECT_FALSE(page->GetFlag()->GetBitmap().IsOk());
    EXPECT_FALSE(page->GetExistsBox()->GetValue());
    EXPECT_EQ(page->GetTillEdit()->GetValue(), wxS("1990"));
    EXPECT_EQ(page->GetTitleEdit()->GetValue(), wxS("Nowhere"));
    ASSERT_TRUE(page->SaveControls());
    // False means that nothing changed: opening and saving an untouched page must not mark the
    // entry as edited, even though the first year's field shows a number for a missing year.
    EXPECT_FALSE(open.sheet->ApplyPages(*country));
    // a ticked box is stored
    Click(page->GetExistsBox(), true);
    // The same open sheet is saved a second time, so an apply that changed nothing must not keep a
    // later edit from being stored.
    ASSERT_TRUE(page->SaveControls());
    EXPECT_TRUE(open.sheet->ApplyPages(*country));
    EXPECT_TRUE(country->GetExists());
}

TEST_F(EntryPagesTest, ARenameChangesExactlyTheEqualTextsOfTheCollectibles)
{
    CMoneyCollectible* same = AddCoin(wxS("Gaul"), wxS("Franc"), wxS("Fine"), wxS("Ann"));
    // Differs from the first coin in case only. The comparison is exact, so none of the renames
    // may touch its texts.
    CMoneyCollectible* otherCase = AddCoin(wxS("gaul"), wxS("FRANC"), wxS("fine"), wxS("ann"));
    // a collectible outside statistics is renamed too
    CContainer* wishes = coins.data.AddContainer();
    wishes->SetUseInStatistics(false);
    auto* wished = new RawCoin;
    wished->SetCountry(wxS("Gaul"));
    wished->SetCurrency(wxS("Franc"));
    wished->SetQuality(wxS("Fine"));
    wished->SetDonator(wxS("Ann"));
    // The same text as the donator, in a field that doesn't refer to a contact. It shows whether a
    // rename goes by field or by text alone.
    wished->SetStorage(wxS("Ann"));
    wishes->AddItem(wished);
    // This coin was put into its container by hand, without AddCoin, so both lists are rebuilt
    // here before a rename has to find it.
    coins.data.RebuildAllItems();
    coins.data.RebuildStatisticsItems();

    const struct
    {
        EntryKind kind;
        std::function<CCatalogItem*(EntryPagesTest&)> add;
        const wxChar* newName;
    } cases[] = {
        {kEntryKinds[0], [](EntryPagesTest& t) { return t.AddEntry<CCountryEntry>(wxS("Gaul")); }, wxS("France")},
        {kEntryKinds[1], [](EntryPagesTest& t) { return t.AddEntry<CCurrencyEntry>(wxS("Franc")); }, wxS("Euro")},
        {kEntryKinds[2], [](EntryPagesTest& t) { return t.AddEntry<CQualityEntry>(wxS("Fine")); },
         wxS("Very Fine")},
        {kEntryKinds[3], [](EntryPagesTest& t) { return t.AddEntry<CContactEntry>(wxS("Ann")); }, wxS("Anna")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.what);
        CCatalogItem* entry = c.add(*this);
        // Taken before the rename, to be compared afterwards. For the country this is "gaul",
        // which must still be there once "Gaul" has become "France".
        const wxString otherText = dynamic_cast<IReferenceTexts*>(otherCase)->GetReferenceText(c.kind.field);
        OpenSheet open(*entry, coins.data);
        // The page is reached by position and by its base class, since one loop serves four page
        // types that have the title field in common.
        auto* page = dynamic_cast<CEntryPage*>(open.sheet->GetItemPage(0));
        ASSERT_TRUE(page);
        ShowPage(*open.sheet, page);
        page->Initialise();
        page->GetTitleEdit()->ChangeValue(c.newName);
        ASSERT_TRUE(page->SaveControls());
        EXPECT_TRUE(open.sheet->ApplyPages(*entry));
        EXPECT_EQ(entry->GetTitle(), c.newName);
        // Both pointers need one type for the braced list, hence the cast. The loop covers a coin
        // in statistics and one outside.
        for (CMoneyCollectible* coin : {same, static_cast<CMoneyCollectible*>(wished)})
            EXPECT_EQ(dynamic_cast<IReferenceTexts*>(coin)->GetReferenceText(c.kind.field), c.newName);
        EXPECT_EQ(dynamic_cast<IReferenceTexts*>(otherCase)->GetReferenceText(c.kind.field), otherText);
    }
    // the contact's rename changed the donator, and no other field that held the name
    EXPECT_EQ(wished->GetStorage(), wxS("Ann"));
    EXPECT_TRUE(RecordingHost::Messages().empty());
}

// Tries to close the sheet with OK after the title was emptied. The refusal has to leave three
// things as they were: the open page, the entry's title and the text in the coin that names it.
TEST_F(EntryPagesTest, AnEmptiedNameKeepsThePageAndEveryCollectiblesText)
{
    CMoneyCollectible* coin = AddCoin(wxS("Gaul"), wxS("Franc"), wxS("Fine"), wxS("Ann"));
    const struct
    {
        EntryKind kind;
        std::function<CCatalogItem*(EntryPagesTest&)> add;
        // The currency row types two blanks, which must count as empty too.
        const wxChar* typed;
    } cases[] = {
        {kEntryKinds[0], [](EntryPagesTest& t) { return t.AddEntry<CCountryEntry>(wxS("Gaul")); }, wxS("")},
        {kEntryKinds[1], [](EntryPagesTest& t) { return t.AddEntry<CCurrencyEntry>(wxS("Franc")); }, wxS("  ")},
        {kEntryKinds[2], [](EntryPagesTest& t) { return t.AddEntry<CQualityEntry>(wxS("Fine")); }, wxS("")},
        {kEntryKinds[3], [](EntryPagesTest& t) { return t.AddEntry<CContactEntry>(wxS("Ann")); }, wxS("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind.what);
        // Each round expects exactly one message, so those of the round before have to go first.
        RecordingHost::Messages().clear();
        CCatalogItem* entry = c.add(*this);
        // A copy, so it still holds the old title if the entry's own were changed by mistake.
        const wxString name = entry->GetTitle();
        OpenSheet open(*entry, coins.data);
        auto* page = dynamic_cast<CEntryPage*>(open.sheet->GetItemPage(0));
        ASSERT_TRUE(page);
        ShowPage(*open.sheet, page);
        page->Initialise();
        page->GetTitleEdit()->ChangeValue(c.typed);
        // OK: the message, and the sheet stays on the page
        ClickSheetButton(*open.sheet, wxID_OK);
        // Stops the test when there is no message, because the next line reads the first one.
        ASSERT_EQ(RecordingHost::Messages().size(), 1u);
        EXPECT_EQ(RecordingHost::Messages()[0], wxS("The title may not be empty."));
        EXPECT_EQ(open.sheet->GetBookCtrl()->GetSelection(), 0);
        EXPECT_TRUE(open.sheet->IsShown());
        EXPECT_EQ(entry->GetTitle(), name);
        EXPECT_EQ(dynamic_cast<IReferenceTexts*>(coin)->GetReferenceText(c.kind.field), name);
    }
}

// The counterpart of the emptied name: this title was empty from the start and nobody touched it,
// so saving raises no message.
TEST_F(EntryPagesTest, ANewEntryMayStayWithoutAName)
{
    // Lives on the stack and is in none of the collection's lists, so it is given its collection
    // by hand. It is declared before the sheet and therefore outlives it.
    CCountryEntry fresh;
    fresh.SetCollection(&coins.data);
    OpenSheet open(fresh, coins.data);
    auto* page = open.Show<CItemPageCountry>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->SaveControls());
    EXPECT_TRUE(RecordingHost::Messages().empty());
}

TEST_F(EntryPagesTest, CurrencyOriginAndQualityMarks)
{
    // The block around the sheet closes it before the quality part begins. The line break in the
    // typed text must come back unchanged.
    CCurrencyEntry* franc = AddEntry<CCurrencyEntry>(wxS("Franc"));
    {
        OpenSheet open(*franc, coins.data);
        auto* page = open.Show<CItemPageCurrency>();
        ASSERT_TRUE(page);
        page->GetOriginEdit()->ChangeValue(wxS("From the Latin\nfor free"));
        ASSERT_TRUE(page->SaveControls());
        EXPECT_TRUE(open.sheet->ApplyPages(*franc));
        EXPECT_EQ(franc->GetNameOrigin(), wxS("From the Latin\nfor free"));
    }

    CQualityEntry* fine = AddEntry<CQualityEntry>(wxS("Fine"));
    // The starting mark differs from the 7 typed in the first row, so that row is a real change.
    fine->SetPoints(5);
    const struct
    {
        const char* what;
        const wxChar* comments; // of the grade
        const wxChar* points;   // typed; null: left
        bool labelShown;
        const wxChar* listText;
    } cases[] = {
        {"no comments hide their label", wxS(""), wxS("7"), false, wxS("7, Fine")},
        {"comments are shown to read", wxS("Light wear"), nullptr, true, wxS("7, Fine")},
        {"a negative mark", wxS(""), wxS("-2"), false, wxS("-2, Fine")},
    };
    // The rows build on each other and must keep their order. The first turns 5 into 7, the second
    // types nothing and so still lists "7, Fine", the third turns 7 into -2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fine->GetCommentsRef().SetText(c.comments);
        OpenSheet open(*fine, coins.data);
        auto* page = open.Show<CItemPageQuality>();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->GetCommentsLabel()->IsShown(), c.labelShown);
        EXPECT_EQ(page->GetCommentsText()->GetValue(), c.comments);
        EXPECT_FALSE(page->GetCommentsText()->IsEditable());
        if (c.points)
            page->GetPointsEdit()->ChangeValue(c.points);
        ASSERT_TRUE(page->SaveControls());
        // A change is expected just in the rows that type a mark. Showing the comments on this
        // page must not count as one.
        EXPECT_EQ(open.sheet->ApplyPages(*fine), c.points != nullptr);
        EXPECT_EQ(fine->GetDisplayTitle(), c.listText);
        // the comments are written by the comments tab only
        EXPECT_EQ(fine->GetCommentsRef().GetPlainText(), c.comments);
    }
}

TEST_F(EntryPagesTest, AQualityMarkThatIsNoNumberKeepsThePage)
{
    CQualityEntry* fine = AddEntry<CQualityEntry>(wxS("Fine"));
    OpenSheet open(*fine, coins.data);
    auto* page = open.Show<CItemPageQuality>();
    ASSERT_TRUE(page);
    page->GetPointsEdit()->ChangeValue(wxS("seven"));
    EXPECT_FALSE(page->SaveControls());
    EXPECT_EQ(RecordingHost::Messages().size(), 1u);
    // The mark is still that of a newly made entry: refused text is neither stored nor turned into
    // some other number.
    EXPECT_EQ(fine->GetPoints(), 0);
}

TEST_F(EntryPagesTest, TheMailButtonFollowsTheAddressAndWritesToIt)
{
    LauncherInPlace launcher;
    CContactEntry* ann = AddEntry<CContactEntry>(wxS("Ann"));
    OpenSheet open(*ann, coins.data);
    auto* page = open.Show<CItemPageContact>();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->GetEmailButton()->IsEnabled());
    EXPECT_FALSE(page->GetWebSite().GetButton()->IsEnabled());
    // The button is checked right after typing, without leaving the field or saving the page, so
    // it has to follow the text itself.
    TypeInto(page->GetEmailEdit(), wxS("ann@example.org"));
    EXPECT_TRUE(page->GetEmailButton()->IsEnabled());
    ClickButton(page->GetEmailButton());
    ASSERT_EQ(launcher.opened.size(), 1u);
    // The address is taken from the field as it stands, for nothing has been saved or applied to
    // the contact yet.
    EXPECT_EQ(launcher.opened[0], wxS("mailto:ann@example.org"));
    TypeInto(page->GetEmailEdit(), wxString());
    EXPECT_FALSE(page->GetEmailButton()->IsEnabled());
}

TEST_F(EntryPagesTest, LeavingAWebAddressCompletesIt)
{
    LauncherInPlace launcher;
    CContactEntry* ann = AddEntry<CContactEntry>(wxS("Ann"));
    OpenSheet open(*ann, coins.data);
    auto* contact = open.Show<CItemPageContact>();
    ASSERT_TRUE(contact);
    // Both pages belong to the same sheet, so the contact page's field can still be used below
    // after the address page was shown.
    auto* address = open.Show<CItemPageAddress>();
    ASSERT_TRUE(address);
    const struct
    {
        const wxChar* typed;
        const wxChar* left;
    } cases[] = {
        {wxS("www.example.org"), wxS("http://www.example.org")},
        {wxS("https://example.org/a"), wxS("https://example.org/a")},
        {wxS(""), wxS("")},
    };
    for (CWebField* field : {&contact->GetWebSite(), &address->GetWebPage()}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            field->GetEdit()->ChangeValue(c.typed);
            // ChangeValue doesn't move the focus, so the loss of focus is sent by hand, after the
            // text is in place.
            wxFocusEvent leave(wxEVT_KILL_FOCUS, field->GetEdit()->GetId());
            leave.SetEventObject(field->GetEdit());
            field->GetEdit()->ProcessWindowEvent(leave);
            EXPECT_EQ(field->GetEdit()->GetValue(), c.left);
            // Compares with whether the expected text has a first character, so the button is
            // enabled except in the empty row.
            EXPECT_EQ(field->GetButton()->IsEnabled(), *c.left != 0);
        }
        field->GetEdit()->ChangeValue(wxS("http://www.example.org/shop"));
        ClickButton(field->GetButton());
        ASSERT_FALSE(launcher.opened.empty());
        // The last one opened is compared, since the list goes on growing from the first field to
        // the second.
        EXPECT_EQ(launcher.opened.back(), wxS("http://www.example.org/shop"));
    }
}

TEST_F(EntryPagesTest, TheAddressOffersWhatOtherContactsUse)
{
    AddEntry<CCountryEntry>(wxS("Austria"));
    AddEntry<CCountryEntry>(wxS("Prussia"))->SetExists(false);
    CContactEntry* bob = AddEntry<CContactEntry>(wxS("Bob"));
    bob->GetAddress().Set(CContactAddress::City, wxS("Vienna"));
    bob->GetAddress().Set(CContactAddress::State, wxS("Lower Austria"));
    // Not among the countries added above, so it can get into the list only through Bob's address.
    bob->GetAddress().Set(CContactAddress::Country, wxS("Ruritania"));
    CContactEntry* ann = AddEntry<CContactEntry>(wxS("Ann"));
    ann->GetAddress().Set(CContactAddress::City, wxS("Graz"));
    ann->GetAddress().Set(CContactAddress::Country, wxS("Austria"));

    OpenSheet open(*ann, coins.data);
    auto* page = open.Show<CItemPageAddress>();
    ASSERT_TRUE(page);
    const std::vector<wxString> countries = ComboLines(page->GetCountryBox());
    // Matches whole lines exactly, so "Lower Austria" would not pass for "Austria".
    auto has = [](const std::vector<wxString>& lines, const wxChar* text) {
        return std::find(lines.begin(), lines.end(), wxString(text)) != lines.end();
    };
    EXPECT_TRUE(has(countries, wxS("Austria")));
    EXPECT_TRUE(has(countries, wxS("Ruritania")));
    EXPECT_FALSE(has(countries, wxS("Prussia"))) << "no longer exists";
    EXPECT_EQ(page->GetCountryBox()->GetValue(), wxS("Austria"));
    const std::vector<wxString> cities = ComboLines(page->GetCityBox());
    EXPECT_TRUE(has(cities, wxS("Vienna")));
    EXPECT_TRUE(has(cities, wxS("Graz")));
    EXPECT_TRUE(has(ComboLines(page->GetStateBox()), wxS("Lower Austria")));
    EXPECT_EQ(page->GetCityCompletion().GetText(), wxS("Graz"));

    // a city and a country chosen from the lists are stored on OK
    ASSERT_TRUE(ChooseInList(page->GetCityBox(), wxS("Vienna")));
    ASSERT_TRUE(ChooseInList(page->GetCountryBox(), wxS("Ruritania")));
    ASSERT_TRUE(page->SaveControls());
    EXPECT_TRUE(open.sheet->ApplyPages(*ann));
    EXPECT_EQ(ann->GetAddress().Get(CContactAddress::City), wxS("Vienna"));
    EXPECT_EQ(ann->GetAddress().Get(CContactAddress::Country), wxS("Ruritania"));
    // The state was offered but not chosen, so it must stay empty: the lists only suggest, and
    // picking Bob's city doesn't bring his state along.
    EXPECT_EQ(ann->GetAddress().Get(CContactAddress::State), wxString());
}

TEST_F(EntryPagesTest, ContactFieldsAreStoredWhereTheyBelong)
{
    CContactEntry* ann = AddEntry<CContactEntry>(wxS("Ann"));
    // An old value in one field shows that typing replaces what is stored and doesn't just fill an
    // empty field.
    ann->Set(CContactEntry::Fax, wxS("old fax"));
    OpenSheet open(*ann, coins.data);
    auto* page = open.Show<CItemPageContact>();
    ASSERT_TRUE(page);
    // Each field gets a different digit, so two fields stored in each other's place would show up.
    const struct
    {
        const wxChar* label;
        const wxChar* typed;
        CContactEntry::Field field;
    } cases[] = {
        {wxS("W&ork:"), wxS("1"), CContactEntry::PhoneWork}, {wxS("&Home:"), wxS("2"), CContactEntry::PhoneHome},
        {wxS("&Fax:"), wxS("3"), CContactEntry::Fax},        {wxS("P&ager:"), wxS("4"), CContactEntry::Pager},
        {wxS("&Mobile:"), wxS("5"), CContactEntry::PhoneMobile},
    };
    for (const auto& c : cases) {
        // The field is found by the label next to it, so a label standing beside the wrong field
        // fails the test as well.
        wxWindow* field = FieldBeside(page, c.label);
        ASSERT_TRUE(field) << c.label;
        EXPECT_TRUE(TypeInto(field, c.typed));
    }
    ASSERT_TRUE(page->SaveControls());
    EXPECT_TRUE(open.sheet->ApplyPages(*ann));
    // Compared in a second loop, after everything was typed and applied once, so a field that
    // overwrites another one is noticed.
    for (const auto& c : cases)
        EXPECT_EQ(ann->Get(c.field), c.typed) << c.label;
    EXPECT_EQ(ann->GetTitle(), wxS("Ann"));
}
