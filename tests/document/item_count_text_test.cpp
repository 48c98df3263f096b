// The text of the status bar's item-count pane per node kind, with the filtered count.
#include "tests/document/DocTestSupport.h"

#include "document/ItemCountText.h"

using namespace doctest;

namespace {

// The noun is "Coins" whatever the kind, so an expected text such as "Banknotes without year"
// proves that the words came from the kind and not from this field. The filter, the title and
// listsCollectibles keep their defaults, and tests that need them set them on the returned copy.
vr::ItemCountFacts Facts(vr::NodeKind node, unsigned long rows, uint8_t kind = vr::kKindCoin)
{
    vr::ItemCountFacts facts;
    facts.node = node;
    facts.collectionKind = kind;
    facts.rows = rows;
    facts.pluralNoun = wxS("Coins");
    return facts;
}

TEST(ItemCountText, EachNodeKindCountsItsRows)
{
    struct Case
    {
        vr::NodeKind node;
        uint8_t kind;
        const wxChar* expected;
    };
    // The table leaves listsCollectibles unset, which is why nodes 0 and 43 fall back to "Items"
    // here. Node 12 is the one whose text changes with the kind, hence its four rows. Each text
    // starts with a space that belongs to the result.
    const Case cases[] = {
        {1, vr::kKindCoin, wxS(" Currencies: 5")},
        {9, vr::kKindCoin, wxS(" Currencies: 5")},
        {2, vr::kKindCoin, wxS(" Countries: 5")},
        {3, vr::kKindCoin, wxS(" Quality levels: 5")},
        {4, vr::kKindCoin, wxS(" ")}, // statistics count nothing
        {10, vr::kKindCoin, wxS(" Centuries: 5")},
        {11, vr::kKindCoin, wxS(" Storages: 5")},
        {12, vr::kKindCoin, wxS(" Coins without year: 5")},
        {12, vr::kKindBanknote, wxS(" Banknotes without year: 5")},
        {12, vr::kKindPoster, wxS(" Posters without year: 5")},
        {12, vr::kKindMedal, wxS(" Medals without year: 5")},
        {20, vr::kKindCoin, wxS(" Search result: 5")},
        {21, vr::kKindCoin, wxS(" Images: 5")},
        {28, vr::kKindCoin, wxS(" Contacts: 5")},
        {29, vr::kKindCoin, wxS(" Commemorative Coins: 5")},
        {30, vr::kKindCoin, wxS(" Continents: 5")},
        {6, vr::kKindCoin, wxS(" Items: 5")},
        {40, vr::kKindCoin, wxS(" Items: 5")},
        {0, vr::kKindCoin, wxS(" Items: 5")},  // a collectible node that lists no collectibles
        {43, vr::kKindCoin, wxS(" Items: 5")}, // a container node without its container
    };
    // The casts matter for the failure message: a uint8_t sent to a stream prints as a character,
    // not as a number.
    for (const Case& c : cases)
        EXPECT_EQ(vr::ItemCountPaneText(Facts(c.node, 5, c.kind)), c.expected) << int(c.node) << ' ' << int(c.kind);
}

TEST(ItemCountText, CollectibleNodesSayWhatTheCollectiblesAre)
{
    // Nodes 0 and 43 gave "Items" in the table above. With the flag set they use the plural noun,
    // so the flag decides and not the node kind alone.
    for (vr::NodeKind node : {0, 22, 24, 43, 92}) {
        vr::ItemCountFacts facts = Facts(node, 7);
        facts.listsCollectibles = true;
        EXPECT_EQ(vr::ItemCountPaneText(facts), wxS(" Coins: 7")) << int(node);
    }
    // a custom collection's items without year take its own plural noun
    vr::ItemCountFacts custom = Facts(12, 12, vr::kKindCustom);
    custom.pluralNoun = wxS("Watches");
    EXPECT_EQ(vr::ItemCountPaneText(custom), wxS(" Watches: 12"));
}

TEST(ItemCountText, ContinentNodesNameTheirContinent)
{
    vr::ItemCountFacts facts = Facts(31, 4);
    facts.nodeTitle = wxS("Africa");
    EXPECT_EQ(vr::ItemCountPaneText(facts), wxS(" Countries (Africa): 4"));
    // An empty title must take the parentheses with it, not leave "Countries ()".
    facts.nodeTitle.clear();
    EXPECT_EQ(vr::ItemCountPaneText(facts), wxS(" Countries: 4"));
}

TEST(ItemCountText, FilteredRowsShowTheNodesCountToo)
{
    vr::ItemCountFacts facts = Facts(28, 3);
    facts.filtered = true;
    // The shown rows come first and the full count follows in parentheses: 3 of 40 gives "3 (40)".
    facts.unfilteredRows = 40;
    EXPECT_EQ(vr::ItemCountPaneText(facts), wxS(" Contacts: 3 (40)"));
}

using ItemCountFactsTest = DocTest;

TEST_F(ItemCountFactsTest, TheCollectionSaysWhatItsNodeLists)
{
    // a custom collection in node 12 names its items by its plural noun, first letter upper case
    TestDoc doc;
    doc.GetCollection().SetCollectionKind(vr::kKindCustom);
    doc.GetCollection().Reset();
    doc.GetCollection().SetItemNounPlural(wxS("watches"));
    vr::ItemCountFacts facts = vr::CollectionCountFacts(doc.GetCollection(), 12);
    // CollectionCountFacts gets only the collection and the node, so the caller has to fill in the
    // row count before asking for the text.
    facts.rows = 12;
    EXPECT_EQ(vr::ItemCountPaneText(facts), wxS(" Watches: 12"));

    facts = vr::CollectionCountFacts(doc.GetCollection(), vr::kNodeCollection);
    EXPECT_TRUE(facts.listsCollectibles);
    EXPECT_EQ(facts.pluralNoun, wxS("Watches"));
    // The facts are a snapshot of the collection. After AddContainer they must be fetched again,
    // as the last check does, to see node 43 list collectibles.
    facts = vr::CollectionCountFacts(doc.GetCollection(), 43);
    EXPECT_FALSE(facts.listsCollectibles) << "no user container yet";
    doc.GetCollection().AddContainer();
    EXPECT_TRUE(vr::CollectionCountFacts(doc.GetCollection(), 43).listsCollectibles);
}

} // namespace
