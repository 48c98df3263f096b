#pragma once
// The array of catalogue objects passed around the program: a container's items (owned), the
// rows the list shows for a tree node, search results, the editor's navigation list. Beside the
// pointers it carries the custom-field settings of its items.
#include "model/CustomFields.h"

#include <cstddef>
#include <vector>

namespace vr {

class CCatalogItem;

class CItemList : public CCustomFieldSettings
{
public:
    // Not owning.
    CItemList() = default;
    explicit CItemList(bool owning) : m_owning(owning) {}
    // An owning list destroys its items.
    ~CItemList() override;
    CItemList(const CItemList&) = delete;
    CItemList& operator=(const CItemList&) = delete;

    bool IsOwning() const { return m_owning; }

    size_t GetCount() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    // The caller passes an index below the count; elements may be null.
    CCatalogItem* GetAt(size_t index) const { return m_items[index]; }
    // The title of the item at the index; empty for a null element.
    wxString GetTitleAt(size_t index) const;
    // Appends; returns the new element's index.
    size_t Add(CCatalogItem* item);
    // Removes the element at the index without destroying it; later elements move up.
    void RemoveAt(size_t index);
    // Empties the array without destroying anything.
    void RemoveAll() { m_items.clear(); }

    // The index of the first element equal to the pointer, or -1.
    int Find(const CCatalogItem* item) const;
    // The first element whose item id (CCatalogItem::GetItemId) is `id`, or null.
    CCatalogItem* FindByItemId(unsigned long id) const;
    // False when the item is not in the list. Otherwise the element goes; the item is destroyed
    // only when `destroy` is set and the list owns its items.
    bool Remove(CCatalogItem* item, bool destroy);
    // Overwrites the first element equal to `oldItem` (which is not destroyed); true at once
    // when both are the same pointer, false when `oldItem` is not in the list.
    bool Replace(CCatalogItem* oldItem, CCatalogItem* newItem);

    // Orders the items by a column through their CompareColumn, ignoring case. Items that compare
    // equal end in the reverse of their order before the sort, so sorting twice by the same
    // column and direction restores it. Null elements go to the end. Items all of one class that
    // gives GetSortText for the column are ordered by keys made once per item, in the same order.
    void Sort(unsigned columnId, bool ascending);

    // The settings' reset; an owning list also destroys its items. The array is emptied.
    void Reset() override;
    // Appends the other list's elements in order and empties it without destroying anything.
    void MoveAllFrom(CItemList& other);
    // The array becomes exactly `count` elements copied from `items`.
    void SetPointers(CCatalogItem* const* items, size_t count);

    std::vector<CCatalogItem*>::const_iterator begin() const { return m_items.begin(); }
    std::vector<CCatalogItem*>::const_iterator end() const { return m_items.end(); }

private:
    void DestroyItems();

    std::vector<CCatalogItem*> m_items;
    bool m_owning = false;
};

} // namespace vr
