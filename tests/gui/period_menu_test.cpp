/*
 * Tests how CPeriodMenu and BuildFilterValueMenu turn texts, years or dates into a menu, either
 * flat or nested by first letter, by century and decade, or by year and month. An item's id is
 * 1025 plus the index of its value, so a check can go from an item back to the value it stands
 * for. Describe flattens a menu into one line for comparison, while CollectItems gathers the items
 * for checks one by one. Settings decide when values are grouped and how dates are read, so the
 * fixture puts two of them back after each test.
 */
#include "base/SettingsStore.h"
#include "controls/PeriodMenu.h"
#include "model/ColumnIds.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/stockitem.h>

#include <set>

// wx links GTK; its headers are not needed for these calls.
extern "C" {
// With C linkage the parameter types are not part of the symbol, so void* links to GTK's
// functions. Including the GTK headers here as well would make these declarations conflict with
// the real ones.
void* gtk_bin_get_child(void* bin);
const char* gtk_label_get_text(void* label);
const char* gtk_menu_item_get_label(void* item);
}

using namespace vr;
using namespace vrtest;

namespace {

// "text#position" for an item, "name{...}" for a sub-menu, entries joined by ", ".
std::string Describe(const wxMenu& menu)
{
    std::string out;
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (!out.empty())
            out += ", ";
        out += item->GetItemLabelText().utf8_string();
        // A sub-menu is described by recursion and its own id is left out. For an item the number
        // is the index of its value: id 1028 gives "#3".
        if (item->IsSubMenu())
            out += "{" + Describe(*item->GetSubMenu()) + "}";
        else
            out += "#" + std::to_string(item->GetId() - 1025);
    }
    return out;
}

// Every item of the menu and its sub-menus, by id.
void CollectItems(const wxMenu& menu, std::vector<const wxMenuItem*>& items)
{
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSubMenu())
            CollectItems(*item->GetSubMenu(), items);
        else
            items.push_back(item);
    }
}

// The format must take exactly one int. Counting starts at 0, so a count of 31 ends with 30.
std::vector<wxString> Numbered(const wxString& format, int count)
{
    std::vector<wxString> values;
    for (int i = 0; i < count; ++i)
        values.push_back(wxString::Format(format, i));
    return values;
}

class PeriodMenuTest : public ::testing::Test
{
protected:
    // Runs even when an ASSERT ended the test early, so a lowered grouping limit cannot reach the
    // next test.
    void TearDown() override
    {
        WriteSettingInt(wxS("Settings.List.Filter"), wxS("MinRowsToGroup"), 30);
        WriteSettingBool(wxS("Settings"), wxS("UseDateFormat"), false);
    }
};

} // namespace

TEST_F(PeriodMenuTest, BuildersMakeTheSubMenusOfTheirGroups)
{
    {
        CPeriodMenu menu;
        // The empty text gets no item but still uses up its index, which is why Peru is #3 and not
        // #2. The tab is shown as a space.
        menu.AppendPlain({wxS("Tom & Jerry"), wxS("a\tCtrl+Q"), wxString(), wxS("Peru")});
        EXPECT_EQ(Describe(menu), "Tom & Jerry#0, a Ctrl+Q#1, Peru#3");
        // neither a mnemonic nor an accelerator came from a value
        for (const wxMenuItem* item : menu.GetMenuItems())
            EXPECT_EQ(item->GetAccel(), nullptr) << item->GetItemLabel();
    }
    {
        CPeriodMenu menu;
        std::vector<wxString> texts = {wxS("Avocado"), wxS("Apple"), wxS("Apricot")};
        // The texts are sorted in place and the ids count positions in the sorted vector: Apple,
        // given second, becomes #0. A caller must therefore look values up in the vector as it is
        // after the call.
        EXPECT_TRUE(menu.AppendGroupedTexts(texts));
        EXPECT_EQ(Describe(menu), "A...{Apple#0, Apricot#1, Avocado#2}");
        EXPECT_EQ(texts[0], wxS("Apple"));
    }
    {
        CPeriodMenu menu;
        EXPECT_TRUE(menu.AppendYears({1901, 1955, 1956, -50, -45, 0}));
        // Here the ids keep the input positions although the menu is ordered by year. A decade
        // with two years gets a sub-menu (195x), a lone year such as 1901 stands directly under
        // its century, and year 0 is shown as N/A.
        EXPECT_EQ(Describe(menu), "I B.C.{-50#3, -45#4}, N/A#5, XX{1901#0, 195x{1955#1, 1956#2}}");
    }
    {
        CPeriodMenu menu;
        // Months count from 0, so 2 is March. The later day is given first and keeps #0, though it
        // is listed second.
        EXPECT_TRUE(menu.AppendDates({{2005, 2, 31}, {2005, 2, 1}}, wxS("%d.%m.%Y")));
        EXPECT_EQ(Describe(menu), "2005{March, 2005{01.03.2005#1, 31.03.2005#0}}");
    }
}

TEST_F(PeriodMenuTest, ValueMenuFlatUpToTheSettingThenGrouped)
{
    // The limit itself still gives a flat menu: with 30 set, 30 values stay flat and 31 are
    // grouped.
    struct Case
    {
        const char* name;
        int minRowsToGroup;
        int count;
        bool grouped;
    };
    const Case cases[] = {
        {"thirty flat", 30, 30, false},
        {"thirty-one grouped", 30, 31, true},
        {"a lower setting", 5, 6, true},
        {"at a lower setting", 5, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSettingInt(wxS("Settings.List.Filter"), wxS("MinRowsToGroup"), c.minRowsToGroup);
        // The zero padding makes text order equal number order ("Coin 02" before "Coin 10"), so
        // sorting has nothing to move.
        std::vector<wxString> values = Numbered(wxS("Coin %02d"), c.count);
        const std::vector<wxString> before = values;
        CPeriodMenu menu;
        ASSERT_TRUE(BuildFilterValueMenu(menu, values, kColumnTitle));
        bool anySubMenu = false;
        for (const wxMenuItem* item : menu.GetMenuItems())
            anySubMenu = anySubMenu || item->IsSubMenu();
        EXPECT_EQ(anySubMenu, c.grouped);
        EXPECT_EQ(values, before); // already in order
        // every value once, under the id of its position
        std::vector<const wxMenuItem*> items;
        CollectItems(menu, items);
        ASSERT_EQ(items.size(), values.size());
        std::set<int> ids;
        for (const wxMenuItem* item : items) {
            const int position = item->GetId() - 1025;
            // These two must be ASSERTs, as the position is used as an index into values just
            // below.
            ASSERT_GE(position, 0);
            ASSERT_LT(position, static_cast<int>(values.size()));
            EXPECT_EQ(item->GetItemLabelText(), values[position]);
            ids.insert(position);
        }
        // As many different positions as values, each within range, means that no value is missing
        // and none appears twice.
        EXPECT_EQ(ids.size(), values.size());
    }
}

TEST_F(PeriodMenuTest, ValueMenuGroupsYearsAndIncomeDates)
{
    // years by century for the Year column, whatever follows the number
    std::vector<wxString> years = Numbered(wxS("%d"), 31);
    // The list needs 31 entries to pass the limit of 30. Indexes 0 and 1 are replaced, so the
    // plain numbers start with 2 at #2.
    years[0] = wxS("1985 AD");
    years[1] = wxS("-50");
    CPeriodMenu yearMenu;
    ASSERT_TRUE(BuildFilterValueMenu(yearMenu, years, kColumnYear));
    const std::string yearTree = Describe(yearMenu);
    EXPECT_TRUE(yearTree.starts_with("-50#1, ")) << yearTree;
    EXPECT_NE(yearTree.find("1985#0"), std::string::npos) << yearTree;
    EXPECT_NE(yearTree.find("I{x{2#2"), std::string::npos) << yearTree;

    // income dates as the cells show them: in the user's pattern, or the short date
    struct Case
    {
        bool useFormat;
        const char* cellFormat;
        const char* first;
    };
    // In the first case 01/01/05 is read as month, day and two-digit year, giving January 2005,
    // even though DateFormat is also written. In the second the user's pattern reads 2005-03-01 as
    // March.
    const Case cases[] = {
        {false, "01/%02d/05", "2005{January, 2005{01/01/05#0"},
        {true, "2005-03-%02d", "2005{March, 2005{2005-03-01#0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cellFormat);
        WriteSettingBool(wxS("Settings"), wxS("UseDateFormat"), c.useFormat);
        WriteSettingString(wxS("Settings"), wxS("DateFormat"), wxS("%Y-%m-%d"));
        std::vector<wxString> dates;
        for (int day = 1; day <= 31; ++day)
            dates.push_back(wxString::Format(wxString::FromUTF8(c.cellFormat), day));
        dates.push_back(wxS("unknown"));
        CPeriodMenu menu;
        ASSERT_TRUE(BuildFilterValueMenu(menu, dates, kColumnIncome));
        const std::string tree = Describe(menu);
        EXPECT_TRUE(tree.starts_with(c.first)) << tree;
        // what is no date keeps its text
        EXPECT_TRUE(tree.ends_with("}}, unknown#31")) << tree;
    }
    // TearDown does not touch DateFormat, so it is set again here.
    WriteSettingString(wxS("Settings"), wxS("DateFormat"), wxS("%B %d, %Y, %A"));
}

// Ids from 5000 up are wx's stock ids, of which GTK makes stock items ("gtk-open" with its icon):
// every item is a plain one showing its value, whatever its id and the characters it holds.
TEST_F(PeriodMenuTest, EveryItemShowsItsValue)
{
    // 5200 values take the ids 1025 to 6224, which runs well into the stock range. Index 3975 is
    // id 5000.
    std::vector<wxString> values = Numbered(wxS("Coin %d"), 5200);
    values[3975] = wxS("A & B_c"); // the id of wxID_OPEN
    values[3976] = wxS("x\ty");    // wxID_CLOSE
    // Nearly the same text under the ordinary id 1035, to compare with the one under a stock id.
    values[10] = wxS("A & B_c!");
    const int criticalsBefore = GtkCriticalCount();
    CPeriodMenu menu;
    menu.AppendPlain(values);
    EXPECT_EQ(GtkCriticalCount(), criticalsBefore);
    std::vector<const wxMenuItem*> items;
    CollectItems(menu, items);
    ASSERT_EQ(items.size(), values.size());
    size_t stockIds = 0;
    for (const wxMenuItem* item : items) {
        const size_t position = static_cast<size_t>(item->GetId() - 1025);
        ASSERT_LT(position, values.size());
        wxString expected = values[position];
        expected.Replace(wxS("\t"), wxS(" "));
        // This is the text as displayed, with mnemonic underscores taken out. Had "B_c" been read
        // as a mnemonic, "Bc" would come back and the comparison would fail.
        const char* shown = gtk_label_get_text(gtk_bin_get_child(item->GetMenuItem()));
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(wxString::FromUTF8(shown), expected) << item->GetId();
        if (wxIsStockID(item->GetId())) {
            ++stockIds;
            EXPECT_EQ(wxString::FromUTF8(gtk_menu_item_get_label(item->GetMenuItem())), expected) << item->GetId();
        }
    }
    // Makes sure the stock id branch above was really taken, since a loop that met no such id
    // would pass unnoticed.
    EXPECT_GT(stockIds, 2u);
}
