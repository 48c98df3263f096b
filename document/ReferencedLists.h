#pragma once
// The links and attachments a collectible shows beside its own: those of the country, currency,
// quality grade and contact (the donator) it names. The links and attachments pages edit one
// working list, the object's own entries followed by these; writing back takes the entries'
// ones out again, so an entry's own list never changes from a collectible's page, one the user
// edited stays on the collectible as its own and one the user deleted shows again next time.
#include "model/Attachment.h"
#include "model/WebLink.h"

#include <array>
#include <cstddef>
#include <functional>
#include <vector>

namespace vr {

class CCatalogItem;
class CCollectionLists;

// Country, currency, quality grade, contact: the order the working list appends them in.
constexpr size_t kReferencedListCount = 4;
template <class List>
using ReferencedLists = std::array<List, kReferencedListCount>;

// Whether the collection offers the page of the switch family (kSwitchLinks, kSwitchAttaches) for
// an object of that kind: collectibles and import rows, countries, currencies, quality grades
// and contacts each by their own switch; any other kind is not asked about.
bool PageSwitchOn(const CCollectionLists& collection, int family, int itemKind);

// Copies of the links (attachments) of the entries the collectible names, looked up by the exact
// name; an empty list for a name no entry has. All empty for anything but a collectible.
ReferencedLists<CWebLinks> ReferencedLinksOf(const CCollectionLists& collection, const CCatalogItem& item);
ReferencedLists<CAttachments> ReferencedAttachmentsOf(const CCollectionLists& collection, const CCatalogItem& item);

// Calls `visit` with every object of the kind: each collectible of the collection for kind 1, each
// entry of the country, currency, quality grade or contact list for kinds 2 to 5; nobody for
// any other kind.
void ForEachObjectOfKind(const CCollectionLists& collection, int itemKind,
                         const std::function<void(const CCatalogItem&)>& visit);

// The categories the link dialog offers, in this order and each once (exact comparison): an
// empty one, the built-in ones, the current one, those of the links of every object of the kind
// (ForEachObjectOfKind; none without a collection), then those of the page's list when given.
std::vector<wxString> LinkCategoryCandidates(const CCollectionLists* collection, int itemKind,
                                             const wxString& current, const CWebLinks* pageList);

// The list operations the working list is made and taken apart with, per kind of list: appending
// copies of every entry (equal ones too), removing for each entry of another list the first
// equal one, and comparing entry by entry.
void AppendEntries(CWebLinks& list, const CWebLinks& more);
void AppendEntries(CAttachments& list, const CAttachments& more);
inline void RemoveFirstEqual(CWebLinks& list, const CWebLinks& gone) { list.Subtract(gone); }
inline void RemoveFirstEqual(CAttachments& list, const CAttachments& gone) { list.RemoveAll(gone); }
inline bool SameEntries(const CWebLinks& a, const CWebLinks& b) { return a.Equals(b); }
inline bool SameEntries(const CAttachments& a, const CAttachments& b) { return !a.Differs(b); }

// The object's own entries, then those of each referenced list in order.
template <class List>
List MakeWorkingList(const List& own, const ReferencedLists<List>& referenced)
{
    List working;
    AppendEntries(working, own);
    for (const List& list : referenced)
        AppendEntries(working, list);
    return working;
}

// Takes the referenced entries out of the working list (for each referenced list in turn, each
// entry's first equal one) and makes what is left the object's own list, unless that equals the
// own list already. Whether the own list changed.
template <class List>
bool WriteBackWorkingList(List working, const ReferencedLists<List>& referenced, List& own)
{
    for (const List& list : referenced)
        RemoveFirstEqual(working, list);
    if (SameEntries(working, own))
        return false;
    own = List();
    AppendEntries(own, working);
    return true;
}

} // namespace vr
