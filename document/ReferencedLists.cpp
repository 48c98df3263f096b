/*
 * Collects what a collectible borrows from the country, currency, quality and contact entries it
 * names, and gathers the categories offered for links. One template does the lookup for links and
 * attachments alike, differing only in the getter it is given. The results are copies, so changing
 * them leaves the entries alone. The append functions at the end are also what the header's
 * working-list templates are built on.
 */
#include "document/ReferencedLists.h"

#include "kinds/Collectible.h"
#include "model/CollectionLists.h"
#include "model/Container.h"
#include "model/ReferenceEntries.h"

#include <algorithm>

namespace vr {

namespace {

// Null for an object of any other kind, and also when the cast fails, so callers need only one
// test.
const CCollectible* CollectibleItem(const CCatalogItem& item)
{
    if (item.GetKind() != kItemCollectible && item.GetKind() != kItemImportRow)
        return nullptr;
    return dynamic_cast<const CCollectible*>(&item);
}

// The entries' lists through `get` (GetLinks or GetAttachments), by the names the collectible
// carries.
template <class List, class Get>
ReferencedLists<List> ReferencedOf(const CCollectionLists& collection, const CCatalogItem& item, Get get)
{
    ReferencedLists<List> lists;
    const CCollectible* collectible = CollectibleItem(item);
    if (!collectible)
        return lists;
    // The order here is the order of the result: index 0 is the country, 3 the donator. It must
    // stay in step with kReferencedListCount and with the order the header promises.
    const CCatalogItem* entries[kReferencedListCount] = {
        collection.GetCountries().FindByName(collectible->GetCountry()),
        collection.GetCurrencies().FindByName(collectible->GetCurrency()),
        collection.GetQualities().FindByName(collectible->GetQuality()),
        collection.GetContacts().FindByName(collectible->GetDonator()),
    };
    // A name without an entry leaves its list empty but keeps its position, so the lists after it
    // do not move up.
    for (size_t i = 0; i < kReferencedListCount; ++i)
        if (entries[i])
            AppendEntries(lists[i], get(*entries[i]));
    return lists;
}

} // namespace

bool PageSwitchOn(const CCollectionLists& collection, int family, int itemKind)
{
    int target = -1;
    switch (itemKind) {
    case kItemCollectible:
    case kItemImportRow: target = kSwitchCollectibles; break;
    case kItemCountry: target = kSwitchCountry; break;
    case kItemCurrency: target = kSwitchCurrency; break;
    case kItemQuality: target = kSwitchQuality; break;
    case kItemContact: target = kSwitchContact; break;
    // Kinds without a switch of their own count as on; only the kinds above can be turned off.
    default: return true;
    }
    return collection.GetSwitch(family, target) != 0;
}

ReferencedLists<CWebLinks> ReferencedLinksOf(const CCollectionLists& collection, const CCatalogItem& item)
{
    return ReferencedOf<CWebLinks>(collection, item,
                                   [](const CCatalogItem& entry) -> const CWebLinks& { return entry.GetLinks(); });
}

ReferencedLists<CAttachments> ReferencedAttachmentsOf(const CCollectionLists& collection, const CCatalogItem& item)
{
    return ReferencedOf<CAttachments>(
        collection, item, [](const CCatalogItem& entry) -> const CAttachments& { return entry.GetAttachments(); });
}

void ForEachObjectOfKind(const CCollectionLists& collection, int itemKind,
                         const std::function<void(const CCatalogItem&)>& visit)
{
    // Generic because the four reference lists have different types; each only has to be iterable
    // and yield pointers to objects.
    auto each = [&visit](const auto& list) {
        for (const auto* entry : list)
            visit(*entry);
    };
    switch (itemKind) {
    case kItemCollectible:
        // Both the container and the objects in it are tested for null, so a collection without
        // its list of all items simply visits nobody.
        if (const CContainer* all = collection.GetAllItems())
            for (size_t i = 0; i < all->GetCount(); ++i)
                if (const CCatalogItem* item = all->GetAt(i))
                    visit(*item);
        break;
    case kItemCountry: each(collection.GetCountries()); break;
    case kItemCurrency: each(collection.GetCurrencies()); break;
    case kItemQuality: each(collection.GetQualities()); break;
    case kItemContact: each(collection.GetContacts()); break;
    default: break;
    }
}

std::vector<wxString> LinkCategoryCandidates(const CCollectionLists* collection, int itemKind,
                                             const wxString& current, const CWebLinks* pageList)
{
    std::vector<wxString> candidates;
    // Keeps the first occurrence, which fixes the order: if the current category is "Other", the
    // built-in one already holds that place and nothing is added. Case counts, so "other" would
    // become a separate candidate.
    auto add = [&candidates](const wxString& text) {
        if (std::find(candidates.begin(), candidates.end(), text) == candidates.end())
            candidates.push_back(text);
    };
    auto addCategoriesOf = [&add](const CWebLinks& links) {
        for (size_t i = 0; i < links.GetCount(); ++i)
            add(links.GetAt(i).GetCategory());
    };
    for (const char* builtIn :
         {"", "National Bank", "Post Office", "Online auction", "Catalogue", "Other", "Collector's site"})
        add(wxString::FromUTF8(builtIn));
    add(current);
    if (collection)
        ForEachObjectOfKind(*collection, itemKind, [&](const CCatalogItem& item) { addCategoriesOf(item.GetLinks()); });
    // The page's list is a working copy, so it can hold categories that no object in the
    // collection has yet.
    if (pageList)
        addCategoriesOf(*pageList);
    return candidates;
}

void AppendEntries(CWebLinks& list, const CWebLinks& more)
{
    // Appending a list to itself would raise the count the loop runs to with every step, and the
    // loop would not end.
    if (&list == &more)
        return;
    for (size_t i = 0; i < more.GetCount(); ++i)
        list.Add(more.GetAt(i));
}

void AppendEntries(CAttachments& list, const CAttachments& more)
{
    if (&list == &more)
        return;
    // a list's own appending keeps one of equal attachments; the working list holds them all
    for (size_t i = 0; i < more.GetCount(); ++i) {
        // The source is const and has to keep its entry, so AddTake is handed a local copy.
        CAttachment copy = more.GetAt(i);
        list.AddTake(copy);
    }
}

} // namespace vr
