/*
 * Checks the rules that shape a collection's navigation tree: which node kinds a collection shows,
 * in what order and under which parent, and what name, title, picture and lower pane each gets. A
 * fake tree source plays the collection, and the tests set its public members to turn prices,
 * fields and containers on or off. A recursive walk asks for the first child and then for each
 * next sibling, and writes the answers as one string such as "0(43 44)", so that a whole tree is
 * compared at once.
 */
#include "listing/NodeKinds.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace vr;

namespace {

// A collection of a kind with the built-in fields of that kind, prices kept and the given user
// containers besides the root.
class FakeCollection : public ICollectionTreeSource
{
public:
    // The fields start as the built-in ones of the kind. The getters read the members at each
    // call, so a test may change fields and switches after construction.
    explicit FakeCollection(uint8_t kind = 0, std::vector<wxString> userContainers = {})
        : kind(kind), fields(GetBuiltInKindFields(kind))
    {
        // Index 0 is the root container and user containers start at index 1. Both vectors get one
        // entry per container, so the same index fits both, and an empty title means that none was
        // set.
        names.push_back(wxS("My Coins"));
        titles.push_back(wxString());
        for (const wxString& n : userContainers) {
            names.push_back(n);
            titles.push_back(wxString());
        }
    }

    uint8_t GetCollectionKind() const override { return kind; }
    int GetContainerCount() const override { return static_cast<int>(names.size()); }
    // An index out of range throws from at(); a negative one turns into a huge size_t and throws
    // as well.
    wxString GetContainerName(int i) const override { return names.at(static_cast<size_t>(i)); }
    wxString GetContainerDisplayTitle(int i) const override
    {
        // The root is added without a title, so "My Coins" serves as both its name and its title.
        const wxString& alt = titles.at(static_cast<size_t>(i));
        return alt.empty() ? GetContainerName(i) : alt;
    }
    bool HasYear() const override { return fields.year; }
    bool HasCountries() const override { return fields.country; }
    bool HasCurrencies() const override { return fields.currency; }
    bool HasQuality() const override { return fields.quality; }
    bool UsesPrices() const override { return prices; }
    int GetFieldDefinitionCount() const override { return fieldDefinitions; }
    bool HasShownRootCustomFields() const override { return shownCustomFields; }
    wxString GetStatisticsFieldTitle() const override { return statisticsField; }

    uint8_t kind;
    BuiltInKindFields fields;
    std::vector<wxString> names;
    std::vector<wxString> titles;
    // Turning this off takes the kinds 40, 41 and 42 out of the tree.
    bool prices = true;
    // Decides the by-field node of a custom collection, kind 8 in these tests. For a coin
    // collection shownCustomFields decides it.
    int fieldDefinitions = 0;
    bool shownCustomFields = false;
    wxString statisticsField;
};

// The tree as the walk places it: each kind in walk order, its children in parentheses.
std::string Walk(const ICollectionTreeSource& source, NodeKind parent, bool containerOnly)
{
    // One call writes one level, its kinds separated by spaces. For a coin collection without user
    // containers the level below the root reads "24 1 2 3 28".
    std::string out;
    // Both calls must get the same containerOnly value, or the first child and its siblings would
    // come from different trees.
    for (NodeKind k = GetFirstChildKind(source, parent, containerOnly); k != kNodeNone;
         k = GetNextSiblingKind(source, parent, k, containerOnly)) {
        if (!out.empty())
            out += ' ';
        out += std::to_string(k);
        // Asking for a child before recursing keeps a leaf from getting empty parentheses.
        if (GetFirstChildKind(source, k, containerOnly) != kNodeNone)
            out += '(' + Walk(source, k, containerOnly) + ')';
    }
    return out;
}

std::string Tree(const ICollectionTreeSource& source, bool containerOnly = false)
{
    // kNodeNone as the parent stands for the top level, so the result starts with the root
    // container, kind 0.
    return Walk(source, kNodeNone, containerOnly);
}

} // namespace

TEST(NodeKinds, VisibleKindsPerCollectionKind)
{
    // Default switches: prices kept, no custom field shown, a custom collection without
    // field definitions.
    struct Case
    {
        uint8_t collectionKind;
        std::set<int> hidden;
    };
    // Rows 5 and 8 hide kind 5 but not its child 30. Visibility is decided for each kind by
    // itself, and 30 stays out of those trees only because the walk does not get below a hidden
    // parent.
    const Case cases[] = {
        {0, {15, 16, 17, 18, 19, 37}},
        {1, {15, 16, 17, 18, 19, 29, 37}},
        {2, {1, 8, 9, 25, 26, 27, 29, 37, 39}},
        {3, {15, 16, 17, 18, 19, 25, 26, 27, 29, 37}},
        {4, {1, 8, 9, 25, 26, 27, 29, 37, 39}},
        {5, {1, 2, 5, 6, 8, 9, 10, 12, 15, 16, 17, 18, 19, 25, 26, 27, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39}},
        {6, {1, 8, 9, 15, 16, 17, 18, 19, 25, 26, 27, 29, 37, 39}},
        {7, {1, 8, 9, 15, 16, 17, 18, 19, 26, 27, 29, 37, 39}},
        {8, {1, 2, 3, 5, 6, 7, 8, 9, 10, 12, 15, 16, 17, 18, 19, 25, 26, 27, 29, 31, 32, 33, 34, 35, 36, 37, 38, 39}},
    };
    for (const Case& c : cases) {
        const FakeCollection collection(c.collectionKind);
        // The loop ends at 42 because the kinds from 43 on are user containers, which depend on
        // the container count. The kinds 22 and 23 are expected hidden everywhere and so are
        // missing from the sets above.
        for (int k = 0; k <= 42; ++k) {
            const bool expected = k != 22 && k != 23 && c.hidden.count(k) == 0;
            EXPECT_EQ(IsNodeKindVisible(collection, static_cast<NodeKind>(k)), expected)
                << "collection kind " << int(c.collectionKind) << ", node kind " << k;
        }
    }
}

TEST(NodeKinds, TreeOfEachCollectionKindInTableOrder)
{
    struct Case
    {
        uint8_t collectionKind;
        const char* tree;
    };
    // Kind 1 differs from kind 0 only by the missing 29. The order of siblings is the same for
    // each collection kind; hidden kinds just drop out of it.
    const Case cases[] = {
        {0, "0(24 1 2 3 28) 21 4(13(38 41 39) 5(30(31 32 33 34 35 36) 26 27) 7 9 14 8 40 42 25 11 6(10 12) 29) 20"},
        {1, "0(24 1 2 3 28) 21 4(13(38 41 39) 5(30(31 32 33 34 35 36) 26 27) 7 9 14 8 40 42 25 11 6(10 12)) 20"},
        {4, "0(24 2 3 28) 21 4(13(38 41) 5(30(31 32 33 34 35 36)) 7 14 40 42 11 6(10 12) 15 19 16 18 17) 20"},
        // Discs: no currencies, countries, years, face values, materials, authors or commemoratives.
        {5, "0(24 3 28) 21 4(13(41) 7 14 40 42 11) 20"},
        {7, "0(24 2 3 28) 21 4(13(38 41) 5(30(31 32 33 34 35 36)) 7 14 40 42 25 11 6(10 12)) 20"},
        {8, "0(24 28) 21 4(13(41) 14 40 42 11) 20"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Tree(FakeCollection(c.collectionKind)), c.tree) << "collection kind " << int(c.collectionKind);
}

TEST(NodeKinds, SwitchesAndFieldsDecideTheirKinds)
{
    FakeCollection coins(0);
    coins.prices = false;
    // Against the tree of kind 0 above, 41, 40 and 42 are gone and the rest keeps its order.
    EXPECT_EQ(Tree(coins), "0(24 1 2 3 28) 21 4(13(38 39) 5(30(31 32 33 34 35 36) 26 27) 7 9 14 8 25 11 6(10 12) 29) 20");

    // By field: a shown custom field of the root container, or a definition of a custom collection.
    coins.shownCustomFields = true;
    EXPECT_TRUE(IsNodeKindVisible(coins, kNodeByField));
    FakeCollection custom(8);
    custom.shownCustomFields = true;
    // For a custom collection a shown field of the root is not enough; one field definition, added
    // next, makes the node appear.
    EXPECT_FALSE(IsNodeKindVisible(custom, kNodeByField));
    custom.fieldDefinitions = 1;
    EXPECT_TRUE(IsNodeKindVisible(custom, kNodeByField));

    // A custom collection with a country and a year field offers what needs them.
    custom.fields.country = custom.fields.year = true;
    // Kind 33 is a continent and needs the country field, kNodeWithoutYear needs the year. The
    // currency field stays off, so the currencies remain hidden.
    EXPECT_TRUE(IsNodeKindVisible(custom, kNodeCountries));
    EXPECT_TRUE(IsNodeKindVisible(custom, 33));
    EXPECT_TRUE(IsNodeKindVisible(custom, kNodeWithoutYear));
    EXPECT_FALSE(IsNodeKindVisible(custom, kNodeCurrencies));
}

TEST(NodeKinds, UserContainersFollowContacts)
{
    EXPECT_EQ(Walk(FakeCollection(0), kNodeCollection, false), "24 1 2 3 28");
    const FakeCollection three(0, {wxS("Box A"), wxS("Box B"), wxS("Box C")});
    // A container's kind is its index plus 42: Box A at index 1 is 43 and Box C at index 3 is 45.
    // Kind 46 would need a fourth container.
    EXPECT_EQ(Walk(three, kNodeCollection, false), "24 1 2 3 28 43 44 45");
    EXPECT_EQ(GetNextTableSibling(three, kNodeCollection, 45), kNodeNone);
    EXPECT_FALSE(IsNodeKindVisible(three, 46));
    // A kind not in its parent's table has no next sibling.
    EXPECT_EQ(GetNextTableSibling(three, kNodeCollection, kNodeGallery), kNodeNone);
    // 29 is the last entry of the statistics table, so nothing follows it.
    EXPECT_EQ(GetNextTableSibling(three, kNodeStatistics, 29), kNodeNone);

    std::vector<wxString> fifty;
    for (int i = 1; i <= 50; ++i)
        fifty.push_back(wxString::Format(wxS("Box %d"), i));
    const FakeCollection full(0, fifty);
    // Fifty containers fill the whole container range, 43 to 92, as index 50 plus 42 is 92.
    EXPECT_EQ(GetNextTableSibling(full, kNodeCollection, 91), 92);
    EXPECT_EQ(GetNextTableSibling(full, kNodeCollection, 92), kNodeNone);
    EXPECT_EQ(GetNodeKindName(full, 92), wxS("Box 50"));
}

TEST(NodeKinds, ContainerOnlyMode)
{
    EXPECT_EQ(Tree(FakeCollection(5), true), "0");
    const FakeCollection two(5, {wxS("Shelf"), wxS("Attic")});
    // The containers keep the kinds they have in the full tree, 43 and 44, though the built-in
    // nodes between are left out.
    EXPECT_EQ(Tree(two, true), "0(43 44)");
    EXPECT_EQ(GetFirstChildKind(two, kNodeStatistics, true), kNodeNone);
    // Gallery, Statistics and Search Results are gone in this mode, so the root has no sibling.
    EXPECT_EQ(GetNextSiblingKind(two, kNodeNone, kNodeCollection, true), kNodeNone);
}

TEST(NodeKinds, TableOfNamesTitlesPicturesAndLowerPane)
{
    // With one user container, 43 exists and 44 does not. Its title differs from its name so that
    // a mix-up of the two getters shows.
    FakeCollection c(0, {wxS("Duplicates box")});
    c.titles[1] = wxS("The box of duplicates");
    c.statisticsField = wxS("Weight");
    struct Row
    {
        int kind;
        const char* name;
        const char* title;
        int image;
        bool lowerPane;
    };
    // Kinds that this coin collection hides, such as 15 and 37, still have names and titles, so
    // these getters do not depend on visibility. Kind 44 keeps picture 7 because GetNodeKindImage
    // sees only the kind, not whether the container exists.
    const Row rows[] = {
        {0, "My Coins", "My Coins", 7, true},
        {1, "Currencies", "List of Currencies", 6, true},
        {2, "Countries", "List of Countries", 2, true},
        {3, "Quality Levels", "List of Quality Levels", 0, true},
        {4, "Statistics", "Statistics", 10, true},
        {5, "By Country", "Statistics by Country", 3, true},
        {6, "By Year", "Statistics by Year", 3, true},
        {7, "By Quality", "Statistics by Quality", 3, true},
        {8, "By Face value", "Statistics by Face value", 3, false},
        {9, "By Currency Name", "Statistics by Currency Name", 3, true},
        {10, "By Century", "Statistics by Century", 3, true},
        {11, "By Storage", "Statistics by Storage", 3, false},
        {12, "Without Year", "Items without Year", 7, true},
        {13, "By Income Year", "Statistics by Year of Income", 3, true},
        {14, "By Donator", "Statistics by Donator", 3, true},
        {15, "By Author", "Statistics by Author", 3, false},
        {16, "By Illustrator", "Statistics by Illustrator", 3, false},
        {17, "By Language", "Statistics by Language", 3, false},
        {18, "By Printer", "Statistics by Printer", 3, false},
        {19, "By Publisher", "Statistics by Publisher", 3, false},
        {20, "Search Results", "Search Results", 8, false},
        {21, "Gallery", "Gallery", 9, true},
        {22, "", "", -1, false},
        {23, "", "", -1, false},
        {24, "Duplicates", "Duplicates in Collection", 7, true},
        {25, "By Material", "Statistics by Material", 3, false},
        {26, "By Mint", "Statistics by Mint", 3, false},
        {27, "By Region", "Statistics by Region", 3, false},
        {28, "Contacts", "List of Contacts", 11, true},
        {29, "Commemorative coins", "List of Commemorative coins in collection", 7, true},
        {30, "By Continent", "Statistics by Continent", 3, true},
        {31, "Europe", "Statistics by Continent, Europe", 3, true},
        {32, "Africa", "Statistics by Continent, Africa", 3, true},
        {33, "South America", "Statistics by Continent, South America", 3, true},
        {34, "North America", "Statistics by Continent, North America", 3, true},
        {35, "Asia", "Statistics by Continent, Asia", 3, true},
        {36, "Oceania", "Statistics by Continent, Oceania", 3, true},
        {37, "By Field <Weight>", "By Field [Weight]", 3, true},
        {38, "By Country", "Statistics by Country", 3, true},
        {39, "By Currency Name", "Statistics by Currency Name", 3, true},
        {40, "By Price", "Statistics by Price", 3, false},
        {41, "Spend per year", "Total spend per year", 3, false},
        {42, "By catalogue value", "By catalogue value", 3, false},
        {43, "Duplicates box", "The box of duplicates", 7, true},
        {44, "", "", 7, false},     // a container that does not exist
        {92, "", "", 7, false},
        {93, "", "", -1, false},
        {200, "", "", -1, false},
        {255, "", "", -1, false},
    };
    for (const Row& r : rows) {
        const auto k = static_cast<NodeKind>(r.kind);
        EXPECT_EQ(GetNodeKindName(c, k), wxString::FromUTF8(r.name)) << r.kind;
        EXPECT_EQ(GetNodeKindTitle(c, k), wxString::FromUTF8(r.title)) << r.kind;
        EXPECT_EQ(GetNodeKindImage(k), r.image) << r.kind;
        EXPECT_EQ(HasLowerPane(c, k), r.lowerPane) << r.kind;
    }
}

TEST(NodeKinds, ByFieldTitleTakesTheFieldTitleLiterally)
{
    FakeCollection c(8);
    c.statisticsField = wxS("100 % of %d");
    // The title has to be inserted as an argument. Used as part of a format string, its "%d" would
    // ask for a number that was not passed.
    EXPECT_EQ(GetNodeKindTitle(c, kNodeByField), wxS("By Field [100 % of %d]"));
    EXPECT_EQ(GetNodeKindName(c, kNodeByField), wxS("By Field <100 % of %d>"));
    // no field to name: no empty brackets
    c.statisticsField.clear();
    EXPECT_EQ(GetNodeKindName(c, kNodeByField), wxS("By Field"));
}

TEST(NodeKinds, KindGroups)
{
    const FakeCollection c(0, {wxS("A"), wxS("B")});
    std::set<int> lists, countries, continents, currencies, qualities, contacts;
    // Trying all 256 values also covers the unassigned kinds and the containers that do not exist.
    for (int k = 0; k < 256; ++k) {
        const auto kind = static_cast<NodeKind>(k);
        if (IsCollectibleListKind(c, kind))
            lists.insert(k);
        if (IsCountryKind(kind))
            countries.insert(k);
        if (IsContinentKind(kind))
            continents.insert(k);
        if (IsCurrencyKind(kind))
            currencies.insert(k);
        if (IsQualityKind(kind))
            qualities.insert(k);
        if (IsContactKind(kind))
            contacts.insert(k);
        const bool reference = IsCountryKind(kind) || IsCurrencyKind(kind) || IsQualityKind(kind) || IsContactKind(kind);
        // This must be the exact opposite of the four groups. 38 and 39 are non-reference kinds
        // although they share their titles with 5 and 9.
        EXPECT_EQ(IsNonReferenceKind(kind), !reference) << k;
    }
    EXPECT_EQ(lists, (std::set<int>{0, 12, 21, 24, 29, 43, 44}));
    // 30, the parent of the continents, is not a country kind itself.
    EXPECT_EQ(countries, (std::set<int>{2, 5, 31, 32, 33, 34, 35, 36}));
    EXPECT_EQ(continents, (std::set<int>{31, 32, 33, 34, 35, 36}));
    EXPECT_EQ(currencies, (std::set<int>{1, 9}));
    EXPECT_EQ(qualities, (std::set<int>{3, 7}));
    EXPECT_EQ(contacts, (std::set<int>{14, 28}));
    // Without user containers 43 is no list, which is why this check needs the collection and not
    // just the kind.
    EXPECT_FALSE(IsCollectibleListKind(FakeCollection(0), 43));
}

TEST(NodeKinds, OrderTablesEndAndHoldEachKindOnce)
{
    // One set serves all tables, so a kind fails the insert whether it occurs twice in one table
    // or once in two.
    std::set<int> seen;
    // 255 is the parent of the top level, whose table holds 0, 21, 4 and 20.
    for (int parent : {255, 0, 4, 5, 30, 6, 13}) {
        const NodeKind* table = GetChildOrderTable(static_cast<NodeKind>(parent));
        // A table carries no length, only the closing kNodeNone, so a null pointer must end the
        // test before the loop reads it.
        ASSERT_TRUE(table) << parent;
        for (; *table != kNodeNone; ++table)
            EXPECT_TRUE(seen.insert(*table).second) << int(*table);
    }
    // Every built-in kind but the unassigned ones has one place, and the containers theirs.
    std::set<int> expected;
    // 43 is the only container kind stored in a table; the later ones follow by counting up from
    // it.
    for (int k = 0; k <= 43; ++k)
        if (k != 22 && k != 23)
            expected.insert(k);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(GetChildOrderTable(kNodeGallery), nullptr);
    // A kind without a table has to be taken as a kind without children.
    EXPECT_EQ(GetFirstChildKind(FakeCollection(0), kNodeGallery, false), kNodeNone);
}

TEST(NodeKinds, WithoutACollectionTheWindowsShowAnEmptyCoinCollection)
{
    const ICollectionTreeSource& empty = GetEmptyTreeSource();
    EXPECT_EQ(empty.GetCollectionKind(), 0);
    // The root has no name here but still counts as a list of collectibles, while container 43
    // does not exist.
    EXPECT_EQ(GetNodeKindName(empty, kNodeCollection), wxString());
    EXPECT_TRUE(IsNodeKindVisible(empty, kNodeCountries));
    EXPECT_EQ(GetFirstChildKind(empty, kNodeCollection, true), kNodeNone);
    EXPECT_TRUE(IsCollectibleListKind(empty, kNodeCollection));
    EXPECT_FALSE(IsCollectibleListKind(empty, 43));
    EXPECT_FALSE(HasLowerPane(empty, 43));
}
