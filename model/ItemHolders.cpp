/*
 * Keeps the raw pointers in non-owning lists in step with the life of the objects they point at.
 * Lists enrol themselves by address; Forget, Replace and Clear then walk all enrolled lists. They
 * compare or drop pointers and never look into the objects, but have to run before an object is
 * destroyed.
 */
#include "model/ItemHolders.h"

#include <algorithm>
#include <unordered_set>

namespace vr {

namespace {

// Rewrites a list without the elements the predicate picks; the order of the rest stays.
template <typename Pred>
void RemoveFromList(CItemList& list, Pred pick)
{
    std::vector<CCatalogItem*> kept;
    kept.reserve(list.GetCount());
    bool changed = false;
    for (CCatalogItem* item : list) {
        if (pick(item))
            changed = true;
        else
            kept.push_back(item);
    }
    // A list without a match is not written back.
    if (changed)
        list.SetPointers(kept.data(), kept.size());
}

} // namespace

void CItemHolders::Register(CItemList* list)
{
    // The ownership test is made only here, and a second registration of the same list has no
    // effect.
    if (list && !list->IsOwning() && std::find(m_lists.begin(), m_lists.end(), list) == m_lists.end())
        m_lists.push_back(list);
}

void CItemHolders::Unregister(CItemList* list)
{
    std::erase(m_lists, list);
}

void CItemHolders::Forget(const CCatalogItem* item)
{
    if (!item)
        return;
    for (CItemList* list : m_lists)
        RemoveFromList(*list, [item](const CCatalogItem* p) { return p == item; });
}

void CItemHolders::Forget(std::span<CCatalogItem* const> items)
{
    // the lists emptied already (a collection being destroyed clears them first): no set to build
    if (items.empty() || std::all_of(m_lists.begin(), m_lists.end(), [](const CItemList* l) { return l->IsEmpty(); }))
        return;
    const std::unordered_set<const CCatalogItem*> gone(items.begin(), items.end());
    // Null entries stay, even when the span itself holds a null.
    for (CItemList* list : m_lists)
        RemoveFromList(*list, [&gone](const CCatalogItem* p) { return p && gone.contains(p); });
}

void CItemHolders::Replace(const CCatalogItem* oldItem, CCatalogItem* newItem)
{
    if (!oldItem || oldItem == newItem)
        return;
    for (CItemList* list : m_lists) {
        // Works on a copy so that positions and count stay; a null `newItem` leaves null entries
        // in place.
        std::vector<CCatalogItem*> items(list->begin(), list->end());
        bool changed = false;
        for (CCatalogItem*& p : items)
            if (p == oldItem) {
                p = newItem;
                changed = true;
            }
        if (changed)
            list->SetPointers(items.data(), items.size());
    }
}

void CItemHolders::Clear()
{
    for (CItemList* list : m_lists)
        list->RemoveAll();
}

CTrackedItemList::CTrackedItemList(std::shared_ptr<CItemHolders> holders)
    : CItemList(false), m_holders(std::move(holders))
{
    // Shared ownership keeps the holders alive until the destructor has unregistered the list.
    if (m_holders)
        m_holders->Register(this);
}

CTrackedItemList::~CTrackedItemList()
{
    if (m_holders)
        m_holders->Unregister(this);
}

} // namespace vr
