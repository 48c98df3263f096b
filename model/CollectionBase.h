#pragma once
// The collection object, first level: the containers with their collectibles, the user field
// definitions of a custom collection, the flat lists of all collectibles and of those used in
// statistics, the search results, and the per-kind questions. It reads and writes the container
// part of the document file. Lists that only refer to collectibles register with its holders,
// so that an object leaves them all before it is destroyed.
#include "model/Container.h"
#include "model/DocumentAccess.h"
#include "model/FieldDef.h"
#include "model/ItemHolders.h"
#include "model/NodeKindIds.h"

#include <wx/string.h>

#include <memory>
#include <span>
#include <vector>

namespace vr {

class CArchive;
class CCatalogItem;
class CCustomFieldSettings;
struct CRefusedPictures;

// User container i (from 1) is node kind 42 + i, up to 92: 50 of them have a node kind.
constexpr int kMaxUserContainers = kNodeLastContainer - kNodeFirstContainer + 1;

class CCollectionBase : public ICollectionAccess, public IContainerOwner
{
public:
    CCollectionBase();
    ~CCollectionBase() override;
    CCollectionBase(const CCollectionBase&) = delete;
    CCollectionBase& operator=(const CCollectionBase&) = delete;

    // No containers but the root one, named "My collection"; a custom collection gets its
    // five default user fields.
    virtual void Reset();
    // Deletes every container with its collectibles and empties both flat lists.
    void DeleteAllContainers();

    // --- containers

    // Element 0, made when there is none.
    CContainer* GetRootContainer();
    // Element 0 or null; never makes one.
    CContainer* GetFirstContainer() const;
    int GetContainerCount() const { return static_cast<int>(m_containers.size()); }
    int GetLastContainerIndex() const { return m_containers.empty() ? 0 : GetContainerCount() - 1; }
    // Null outside 0 .. count - 1.
    CContainer* GetContainer(int index) const;
    // The index of the container holding the item, or -1.
    int FindContainerOf(const CCatalogItem* item) const;
    // The first recycle bin that is not `except`, or null.
    CContainer* FindRecycleBin(const CContainer* except) const;
    // Whether another user container still gets a node kind (and a view state) of its own.
    bool CanAddUserContainer() const { return GetContainerCount() <= kMaxUserContainers; }
    // Appends a new empty owning container of this collection (New container command); null
    // once there are 50 user containers. A file may hold more: loading keeps them all.
    CContainer* AddContainer();
    // Refuses the root container, indexes outside the vector and a collection with only the
    // root container. The container's collectibles go to a recycle bin other than itself when
    // there is one, else they are destroyed; the last container takes the freed index.
    virtual bool DeleteContainer(int index);
    // The collection title: the root container's name.
    wxString GetTitle() const override;

    // --- flat lists, search results and the lists that refer to objects

    // Never null.
    CContainer* GetAllItems() override { return &m_allItems; }
    const CContainer* GetAllItems() const { return &m_allItems; }
    CContainer* GetStatisticsItems() override { return &m_statisticsItems; }
    const CContainer* GetStatisticsItems() const { return &m_statisticsItems; }
    void RebuildAllItems();
    void RebuildStatisticsItems();
    // The hits of the last Find (not owning), and what it looked for.
    CItemList& GetSearchResults() { return m_searchResults; }
    const wxString& GetSearchKeyword() const { return m_searchKeyword; }
    void SetSearchKeyword(const wxString& keyword) { m_searchKeyword = keyword; }
    // A new non-owning list that loses every object the collection destroys.
    CItemList* MakeRowList() const { return new CTrackedItemList(m_holders); }
    // Every list that only refers to objects (flat lists, search results, rows) lets go of
    // the object; call before destroying an object the collection does not destroy itself.
    void ForgetItem(const CCatalogItem* item);
    // Removes a collectible from its container and destroys it, after every list that refers
    // to it let go of it; false when no container holds it.
    bool DeleteCollectible(CCatalogItem* item);
    // Replaces a collectible by an item document applied onto a copy of it, in its container
    // and in every list (CContainer::ReplaceFromXml); null when that fails.
    CCatalogItem* ReplaceItemFromXml(CCatalogItem* item, const wxString& xml,
                                     CRefusedPictures* refusedPictures = nullptr);

    // --- per-kind questions, for the collection's kind

    // Set on new and by the file format from the byte it read; coin until then. A Reset after a
    // change gives the kind's defaults.
    void SetCollectionKind(CollectionKind kind) { m_kind = kind; }
    bool HasCountries() const override;
    bool HasCurrencies() const override;
    bool HasQuality() const override;
    bool HasYear() const override;
    // The View-menu command of the kind; 0 for an unknown kind.
    int GetViewCommandId() const;
    // Whether a list column applies to the kind; false for every column of an unknown kind.
    bool IsColumnApplicable(unsigned columnId) const;
    bool IsFieldOfKind(unsigned columnId) const { return IsColumnApplicable(columnId); }

    // --- user fields of a custom collection

    CFieldDefs& GetFieldDefs() { return m_fieldDefs; }
    const CFieldDefs& GetFieldDefs() const { return m_fieldDefs; }
    const CFieldDefs* GetFieldDefinitions() const override { return &m_fieldDefs; }
    // Exchange definition i with its neighbour, and the values of every collectible with it.
    void MoveFieldUp(int index);
    void MoveFieldDown(int index);
    // Appends the definition, and to every collectible an empty value of its type.
    void AddFieldDefinition(const CFieldDef& def);
    // Removes definition i and value i of every collectible; false outside the definitions.
    bool RemoveFieldDefinition(int index);
    // Definition i takes the type, and value i of every collectible with it, keeping what its
    // text reads as under the new type.
    void ChangeFieldType(int index, int type);

    // --- document file

    // BYTE 0 without containers, else BYTE 1, DWORD count and every container's record.
    bool StoreContainers(CArchive& ar);
    // Files of version 12 and later: the containers, then the root container named `title`.
    bool LoadContainers(CArchive& ar, const wxString& title);
    bool ReadContainers(CArchive& ar);
    // Files of versions 5 to 11: one container, the root, named `title` before it is read.
    bool LoadRootContainer(CArchive& ar, const wxString& title);

    // --- what containers ask (IContainerOwner)

    // A new empty collectible of the open kind (a custom one with the user fields), or null.
    CCatalogItem* CreateCollectible() override;
    void ForgetItems(std::span<CCatalogItem* const> items) override;
    void ReplaceItemEverywhere(const CCatalogItem* oldItem, CCatalogItem* newItem) override;
    void GetItemNouns(wxString& singular, wxString& plural, wxString& titleTemplate) const override;

    // --- what the collection tree asks of the containers and fields

    uint8_t GetCollectionKind() const override { return m_kind; }
    // Empty for an index without a container.
    wxString GetContainerName(int index) const;
    wxString GetContainerDisplayTitle(int index) const;
    int GetFieldDefinitionCount() const { return static_cast<int>(m_fieldDefs.GetCount()); }
    // Whether the root container's custom-field settings show at least one field.
    bool HasShownRootCustomFields() const;

    // --- what catalogue objects ask (ICollectionAccess), this level's part

    CCustomFieldSettings* GetRootFieldSettings() override;
    uint32_t GetStatisticsItemCount() const override
    {
        return static_cast<uint32_t>(m_statisticsItems.GetCount());
    }

private:
    CContainer* AppendContainer();

    std::vector<std::unique_ptr<CContainer>> m_containers;
    CFieldDefs m_fieldDefs;
    CollectionKind m_kind = kKindCoin;
    std::shared_ptr<CItemHolders> m_holders;
    CContainer m_allItems{false};
    CContainer m_statisticsItems{false};
    CItemList m_searchResults{false};
    wxString m_searchKeyword;
};

} // namespace vr
