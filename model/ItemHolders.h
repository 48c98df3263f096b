#pragma once
// Lists that only refer to catalogue objects (the collection's flat lists, the search results,
// the rows the list view shows) register here, so that an object about to be destroyed or
// replaced leaves every one of them first and no row ever points at a destroyed object.
#include "model/ItemList.h"

#include <memory>
#include <span>
#include <vector>

namespace vr {

class CCatalogItem;

class CItemHolders
{
public:
    // Owning lists are not registered: they never refer to what others own.
    void Register(CItemList* list);
    void Unregister(CItemList* list);
    size_t GetCount() const { return m_lists.size(); }

    // Removes every element equal to the item from every registered list.
    void Forget(const CCatalogItem* item);
    // The same for many items at once (a container that is reset or deleted).
    void Forget(std::span<CCatalogItem* const> items);
    // Every element equal to `oldItem` becomes `newItem`.
    void Replace(const CCatalogItem* oldItem, CCatalogItem* newItem);
    // Empties every registered list (every object of the collection goes).
    void Clear();

private:
    std::vector<CItemList*> m_lists;
};

// A non-owning list that stays registered with the holders for its whole life: the rows the
// collection builds for a tree node. Deleting it unregisters it, also after the collection
// itself is gone.
class CTrackedItemList : public CItemList
{
public:
    explicit CTrackedItemList(std::shared_ptr<CItemHolders> holders);
    ~CTrackedItemList() override;

private:
    std::shared_ptr<CItemHolders> m_holders;
};

} // namespace vr
