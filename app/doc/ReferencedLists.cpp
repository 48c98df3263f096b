/*
 * Collects the links and attachments that a collectible gets indirectly, through the country,
 * currency, quality and contact entries it names, and tells whether a page is switched on for a
 * kind of item. Both public collectors run the same template, which differs only in the getter it
 * is given and ends in the matching AppendEntries overload.
 */
#include "app/doc/ReferencedLists.h"

#include "kinds/Collectible.h"
#include "model/CollectionLists.h"
#include "model/ReferenceEntries.h"

namespace vr {

namespace {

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
    // The position here is the index in the returned lists: 0 country, 1 currency, 2 quality, 3
    // donator. A name without an entry gives null and leaves its list empty, so the other
    // positions do not shift.
    const CCatalogItem* entries[kReferencedListCount] = {
        collection.GetCountries().FindByName(collectible->GetCountry()),
        collection.GetCurrencies().FindByName(collectible->GetCurrency()),
        collection.GetQualities().FindByName(collectible->GetQuality()),
        collection.GetContacts().FindByName(collectible->GetDonator()),
    };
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
    // Kinds without a switch of their own count as on, and no switch is read for them.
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

void AppendEntries(CWebLinks& list, const CWebLinks& more)
{
    // GetCount is read again on each pass, so a list appended to itself could grow as fast as the
    // loop advances.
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
        // AddTake is given a local copy, because the source list is const and has to keep its
        // entries.
        CAttachment copy = more.GetAt(i);
        list.AddTake(copy);
    }
}

} // namespace vr
