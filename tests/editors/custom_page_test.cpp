// The "Custom Fields" tab of collectibles and reference entries: the rows its list's settings
// show, under their captions, each offering the values that field has in the same list; fields
// the list hides are never written.
#include "tests/editors/CollectiblePageKit.h"

#include "editors/ItemPageCustom.h"

#include <wx/combobox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <array>

using namespace vr;
using namespace vrtest;

namespace {

// Sorting makes the comparison independent of the order the combo holds its lines in. The sort
// goes by character code, so upper case comes first: "Paris" stands before "berlin" in an expected
// list. Duplicates stay, so a line offered twice fails the comparison.
std::vector<wxString> SortedLines(const wxComboBox* combo)
{
    std::vector<wxString> lines = ComboLines(combo);
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Shows exactly the fields marked in `shown`, with the captions.
void ShowFields(CCustomFieldSettings& settings, const std::array<bool, 5>& shown,
                const std::array<const wxChar*, 5>& captions = {wxS("Field 1"), wxS("Field 2"), wxS("Field 3"),
                                                                 wxS("Field 4"), wxS("Field 5")})
{
    // The master flag is turned on here in every call; a test that wants it off has to clear it
    // after the call.
    settings.SetMasterFlag(true);
    // Hidden fields are written too, both flag and caption, so a second call on the same settings
    // leaves nothing of the first.
    for (int i = 0; i < kCustomFieldCount; ++i) {
        settings.SetFieldShown(i, shown[static_cast<size_t>(i)]);
        settings.SetField(i, captions[static_cast<size_t>(i)]);
    }
}

template <class Entry>
Entry* AddEntry(CReferenceList<Entry>& list, const wxString& title)
{
    auto* entry = new Entry;
    // The title is set before the list gets the entry, so the list is never handed an untitled
    // one. Callers keep the returned pointer to set fields, and no test here deletes it.
    entry->SetTitle(title);
    list.Add(entry);
    return entry;
}

class CustomPageTest : public ::testing::Test
{
protected:
    // Members are built in this order and destroyed in reverse, so the recorder exists for the
    // whole life of the collection.
    RecordMessages messages;
    MoneyCollection coins{kKindCoin};
};

} // namespace

TEST_F(CustomPageTest, LabelsAreTheCaptionsWithAColon)
{
    // A colon is added unless the caption is empty or already ends in one. Only the last character
    // counts: "Ratio 1:2" has a colon inside and still becomes "Ratio 1:2:".
    const struct
    {
        const wxChar* caption;
        const wxChar* label;
    } cases[] = {
        {wxS("Storage room"), wxS("Storage room:")},
        {wxS("Shelf:"), wxS("Shelf:")},
        {wxS(""), wxS("")},
        {wxS("Ratio 1:2"), wxS("Ratio 1:2:")},
        {wxS(":"), wxS(":")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CItemPageCustom::LabelOf(c.caption), c.label) << c.caption;

    // on the page: only field 2 shown, one row under its caption
    ShowFields(*coins.data.GetRootFieldSettings(), {false, true, false, false, false},
               {wxS("A"), wxS("Storage room"), wxS("C:"), wxS(""), wxS("E")});
    CMoneyCollectible* coin = coins.Add();
    OpenSheet open(*coin, coins.data);
    auto* page = open.Show<CItemPageCustom>();
    ASSERT_TRUE(page);
    // Rows count from 0, so field 2 is row 1. The field found beside the label must be the very
    // control the page names for that row, which ties caption and field together.
    EXPECT_EQ(FieldBeside(page, wxS("Storage room:")), page->GetRowField(1));
    // Hidden rows have their windows as well: label and field of all five rows are dereferenced
    // here, and a row is only hidden, not left out.
    for (int row = 0; row < kCustomFieldCount; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(page->GetRowLabel(row)->IsShown(), row == 1);
        EXPECT_EQ(page->GetRowField(row)->IsShown(), row == 1);
        EXPECT_EQ(page->GetRowField(row)->GetId(), CItemPageCustom::kFirstFieldId + row);
        EXPECT_EQ(page->GetRowLabel(row)->GetId(), CItemPageCustom::kFirstLabelId + row);
    }
    // every caption as the rule makes it, the hidden rows' too
    EXPECT_EQ(page->GetRowLabel(2)->GetLabel(), wxS("C:"));
    EXPECT_EQ(page->GetRowLabel(3)->GetLabel(), wxS(""));
}

TEST_F(CustomPageTest, TheTabNeedsAShownFieldInTheObjectsList)
{
    CCountryEntry* country = AddEntry(*coins.data.GetCountryList(), wxS("Austria"));
    CContactEntry* contact = AddEntry(*coins.data.GetContactList(), wxS("Ann"));
    CMoneyCollectible* coin = coins.Add();
    struct Case
    {
        const char* name;
        // The base class pointer lets a coin, a country and a contact share one table; each case
        // pairs the object with the settings of the list it belongs to.
        CCatalogItem* object;
        CCustomFieldSettings* settings;
        bool master;
        std::array<bool, 5> shown;
        bool tab;
    };
    // Cases that share settings run one after the other on the same object, so each carries the
    // full state of its five fields and the master flag.
    const Case cases[] = {
        {"a coin, every field shown", coin, coins.data.GetRootFieldSettings(), true, {true, true, true, true, true},
         true},
        {"a coin, field 5 alone", coin, coins.data.GetRootFieldSettings(), true, {false, false, false, false, true},
         true},
        {"a coin, none shown", coin, coins.data.GetRootFieldSettings(), true, {false, false, false, false, false},
         false},
        {"a coin, fields on but the fields switched off", coin, coins.data.GetRootFieldSettings(), false,
         {true, true, true, true, true}, false},
        {"a country whose list shows none", country, coins.data.GetCountryList(), true,
         {false, false, false, false, false}, false},
        {"a country whose list shows one", country, coins.data.GetCountryList(), true,
         {false, false, true, false, false}, true},
        {"a contact", contact, coins.data.GetContactList(), true, {true, false, false, false, false}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowFields(*c.settings, c.shown);
        // This has to follow ShowFields, which turns the flag on. In the other order the "switched
        // off" case would run with all five fields on and show the tab.
        c.settings->SetMasterFlag(c.master);
        OpenSheet open(*c.object, coins.data);
        // The "&" marks the mnemonic and is part of the caption looked up. Comparing against null
        // checks both directions: the tab is there when expected and absent otherwise.
        EXPECT_EQ(PageNamed(*open.sheet, wxS("Cust&om Fields")) != nullptr, c.tab);
    }
}

TEST_F(CustomPageTest, HiddenFieldsKeepTheirValues)
{
    ShowFields(*coins.data.GetRootFieldSettings(), {true, false, true, false, false});
    CMoneyCollectible* coin = coins.Add();
    const std::array<const wxChar*, 5> before = {wxS("one"), wxS("keep me"), wxS("three"), wxS("and me"), wxS("")};
    for (int i = 0; i < kCustomFieldCount; ++i)
        coin->SetField(i, before[static_cast<size_t>(i)]);
    OpenSheet open(*coin, coins.data);
    auto* page = open.Show<CItemPageCustom>();
    ASSERT_TRUE(page);
    // looking writes nothing
    ASSERT_TRUE(page->SaveControls());
    // ApplyPages answers whether anything was changed, so false means that opening the page and
    // saving its controls left the coin as it was.
    EXPECT_FALSE(open.sheet->ApplyPages(*coin));

    // the hidden rows emptied behind the user's back still write nothing
    page->GetRowField(1)->SetValue(wxString());
    // The two hidden rows cover both directions: row 1 has a stored value and is emptied, row 4 is
    // stored empty and gets text. Neither change may reach the coin.
    page->GetRowField(4)->SetValue(wxS("typed"));
    TypeInto(page->GetRowField(0), wxS("first"));
    // Emptying a shown field is a real edit: "three" has to become an empty value, unlike the
    // emptied hidden row 1, which keeps "keep me".
    TypeInto(page->GetRowField(2), wxString());
    PumpUntilSettled();
    ASSERT_TRUE(page->SaveControls());
    EXPECT_TRUE(open.sheet->ApplyPages(*coin));
    const std::array<const wxChar*, 5> after = {wxS("first"), wxS("keep me"), wxS(""), wxS("and me"), wxS("")};
    for (int i = 0; i < kCustomFieldCount; ++i)
        EXPECT_EQ(coin->GetFieldAt(i), after[static_cast<size_t>(i)]) << i;
}

TEST_F(CustomPageTest, FieldsOfferTheValuesOfTheSameList)
{
    ShowFields(*coins.data.GetContactList(), {true, true, false, false, false});
    ShowFields(*coins.data.GetRootFieldSettings(), {true, true, false, false, false});
    const struct
    {
        const wxChar* name;
        const wxChar* field1;
        const wxChar* field2;
    } contacts[] = {
        {wxS("Ann"), wxS("Berlin"), wxS("dealer")},
        {wxS("Bob"), wxS("Paris"), wxS("")},
        {wxS("Carl"), wxS("Berlin"), wxS("friend")},
        {wxS("Dora"), wxS(""), wxS("Berlin")},
        {wxS("Eve"), wxS("berlin"), wxS("")},
    };
    // Kept in the order of the table, so entries[0] is Ann and entries[1] is Bob.
    std::vector<CContactEntry*> entries;
    for (const auto& c : contacts) {
        CContactEntry* entry = AddEntry(*coins.data.GetContactList(), c.name);
        entry->SetField(0, c.field1);
        entry->SetField(1, c.field2);
        entries.push_back(entry);
    }
    // values of the collectibles and of another list are not offered
    for (const wxChar* value : {wxS("Vienna"), wxS("Paris")})
        coins.Add()->SetField(0, value);
    // "Vienna" and "Graz" occur in no contact, so either one showing up in the lists below would
    // mean that values of another list were mixed in.
    AddEntry(*coins.data.GetCountryList(), wxS("Austria"))->SetField(0, wxS("Graz"));

    OpenSheet open(*entries[1], coins.data);
    auto* page = open.Show<CItemPageCustom>();
    ASSERT_TRUE(page);
    // Five contacts give four lines: "Berlin" of Ann and Carl appears once, "berlin" of Eve counts
    // as a different value, and Dora's empty field is covered by the empty line.
    EXPECT_EQ(SortedLines(page->GetRowField(0)),
              (std::vector<wxString>{wxS(""), wxS("Berlin"), wxS("Paris"), wxS("berlin")}));
    // Dora's "Berlin" is in field 2 and so is offered here as well; the values are gathered field
    // by field.
    EXPECT_EQ(SortedLines(page->GetRowField(1)),
              (std::vector<wxString>{wxS(""), wxS("Berlin"), wxS("dealer"), wxS("friend")}));
    EXPECT_EQ(page->GetRowField(0)->GetValue(), wxS("Paris"));
    EXPECT_EQ(page->GetRowField(1)->GetValue(), wxS(""));

    // a chosen line is stored as it reads
    ASSERT_TRUE(ChooseInList(page->GetRowField(1), wxS("friend")));
    ASSERT_TRUE(page->SaveControls());
    EXPECT_TRUE(open.sheet->ApplyPages(*entries[1]));
    EXPECT_EQ(entries[1]->GetFieldAt(1), wxS("friend"));
    // Field 1 was not touched, so saving the choice in field 2 must leave it alone.
    EXPECT_EQ(entries[1]->GetFieldAt(0), wxS("Paris"));

    // a move shows the next contact's values and adds no line twice
    MoveTo(*page, *entries[1], *entries[0], coins.data);
    EXPECT_EQ(page->GetRowField(0)->GetValue(), wxS("Berlin"));
    EXPECT_EQ(page->GetRowField(1)->GetValue(), wxS("dealer"));
    // Both counts are the same as before the move. Bob's new "friend" was already a line, taken
    // from Carl, so it adds none either.
    EXPECT_EQ(page->GetRowField(0)->GetCount(), 4u);
    EXPECT_EQ(page->GetRowField(1)->GetCount(), 4u);
}

TEST_F(CustomPageTest, ScreenshotOfTheCustomFieldsTab)
{
    ShowFields(*coins.data.GetRootFieldSettings(), {true, true, false, true, false},
               {wxS("Storage room"), wxS("Bought from:"), wxS(""), wxS("Insurance"), wxS("")});
    // A second coin with another value in field 1, so the list in the picture has more to offer
    // than the coin's own "Attic".
    coins.Add()->SetField(0, wxS("Cellar"));
    CMoneyCollectible* coin = coins.Add();
    coin->SetField(0, wxS("Attic"));
    coin->SetField(1, wxS("Auction house"));
    coin->SetField(3, wxS("Policy 12-345"));
    OpenSheet open(*coin, coins.data);
    ASSERT_TRUE(open.Show<CItemPageCustom>());
    PumpUntilSettled();
    // Only the saving is checked; the picture itself is not compared with anything.
    EXPECT_TRUE(SaveWindowScreenshot(open.sheet, wxS("editor_custom_fields.png")));
}

TEST_F(CustomPageTest, TheThreeTabsFollowTheCollectionTabInTheirOrder)
{
    ShowFields(*coins.data.GetRootFieldSettings(), {true, false, false, false, false});
    CMoneyCollectible* coin = coins.Add();
    OpenSheet open(*coin, coins.data);
    std::vector<wxString> captions;
    for (size_t i = 0; i < open.sheet->GetItemPageCount(); ++i)
        captions.push_back(open.sheet->GetPageCaption(i));
    // Gives the position of a caption, or captions.size() when it is missing, because std::find
    // then returns the end.
    auto at = [&captions](const wxChar* caption) {
        return std::find(captions.begin(), captions.end(), wxString(caption)) - captions.begin();
    };
    const wxChar* const order[] = {wxS("&Coin"), wxS("Coin I&nfo"), wxS("&Collection"), wxS("&Price"),
                                   wxS("&Quality Level"), wxS("Cust&om Fields")};
    for (size_t i = 0; i < std::size(order); ++i) {
        SCOPED_TRACE(order[i]);
        // A missing caption would give the position past the end and could pass as "later" than
        // the one before it, so presence is asserted first.
        ASSERT_LT(at(order[i]), static_cast<long>(captions.size()));
        // Only the order is required, not that the tabs are neighbours: another tab may stand
        // between two of these without failing.
        if (i > 0)
            EXPECT_LT(at(order[i - 1]), at(order[i]));
    }
}
