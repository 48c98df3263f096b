#include "document/ItemCountText.h"

#include "base/LangString.h"
#include "model/CollectionKind.h"
#include "model/CollectionLists.h"

namespace vr {

namespace {

constexpr unsigned kIdsItems = 12035;

// The text id of the built-in node kinds that count one kind of row; 0 for the others.
unsigned NodeTextId(NodeKind node)
{
    switch (node) {
    case 1:
    case 9: return 12010;  // currencies
    case 2:
    case 5: return 12009;  // countries
    case 3:
    case 7: return 12011;  // quality levels
    case 10: return 12026; // centuries
    case 11: return 12014; // storages
    case 14: return 12015; // donators
    case 15: return 12017; // authors
    case 16: return 12018; // illustrators
    case 17: return 12019; // languages
    case 18: return 12020; // printers
    case 19: return 12021; // publishers
    case 20: return 12036; // search result
    case 21: return 12013; // images
    case 25: return 12016; // materials
    case 26: return 12022; // mints
    case 27: return 12023; // regions
    case 28: return 12012; // contacts
    case 29: return 12025; // commemorative coins
    case 30: return 12024; // continents
    default: return 0;
    }
}

// Items without year, per collection kind up to medals.
constexpr unsigned kWithoutYearIds[] = {12027, 12028, 12031, 12029, 12030, 12032, 12033, 12034};

// The text's "%u" takes the count; a translation is never used as a printf format.
wxString FillCount(const wxString& text, unsigned long count)
{
    wxString filled = text;
    if (!filled.Replace(wxS("%u"), wxString::Format(wxS("%lu"), count), false))
        filled << wxS(": ") << count; // a text without its number still counts
    return filled;
}

wxString NounCount(const wxString& noun, unsigned long count)
{
    return wxString::Format(wxS("%s: %lu"), noun, count);
}

wxString NodeText(const ItemCountFacts& facts)
{
    const NodeKind node = facts.node;
    if (node >= 31 && node <= 36) {
        wxString text = CLangString(12009).GetText();
        if (!facts.nodeTitle.empty())
            text.Replace(wxS(":"), wxS(" (") + facts.nodeTitle + wxS("):"), false);
        return FillCount(text, facts.rows);
    }
    if (const unsigned id = NodeTextId(node))
        return FillCount(CLangString(id).GetText(), facts.rows);
    if (node == 12) {
        if (facts.collectionKind < std::size(kWithoutYearIds))
            return FillCount(CLangString(kWithoutYearIds[facts.collectionKind]).GetText(), facts.rows);
        return NounCount(facts.pluralNoun, facts.rows);
    }
    const bool collectibleNode = node == kNodeCollection || (node >= 22 && node <= 24) ||
                                 (node >= kNodeFirstContainer && node <= kNodeLastContainer);
    if (collectibleNode && facts.listsCollectibles)
        return NounCount(facts.pluralNoun, facts.rows);
    return FillCount(CLangString(kIdsItems).GetText(), facts.rows);
}

} // namespace

ItemCountFacts CollectionCountFacts(const CCollectionLists& collection, NodeKind node)
{
    ItemCountFacts facts;
    facts.node = node;
    facts.collectionKind = collection.GetCollectionKind();
    const CCollectionTreeSource tree(collection);
    facts.listsCollectibles = IsCollectibleListKind(tree, node);
    facts.pluralNoun = collection.GetItemTitle(true, false);
    if (node >= 31 && node <= 36)
        facts.nodeTitle = GetNodeKindName(tree, node);
    return facts;
}

wxString ItemCountPaneText(const ItemCountFacts& facts)
{
    if (facts.node == 4) // statistics: nothing to count
        return wxS(" ");
    wxString text = wxS(" ") + NodeText(facts);
    if (facts.filtered)
        text << wxString::Format(wxS(" (%lu)"), facts.unfilteredRows);
    return text;
}

} // namespace vr
