#pragma once
// The collection object as the collection list sees it: its rows per node kind (lists that lose
// every object the collection destroys), its 93 view states, titles, switches and the flat list
// of collectibles. The document derives from it to add what belongs to the document: the node
// kind it shows, the count of shown rows and the modified flag.
#include "listing/ListSource.h"

namespace vr {

class CCollectionData;

class CCollectionListSource : public IListSource
{
public:
    explicit CCollectionListSource(CCollectionData& collection) : m_collection(collection) {}

    uint8_t GetCollectionKind() const override;
    // The collection's selected node kind.
    NodeKind GetNodeKind() const override;
    bool IsCollectibleListNode(NodeKind kind) const override;
    CItemList* BuildNodeItems(NodeKind kind) override;
    CItemList* MakeRowList() override;
    CNodeViewState* GetViewState(NodeKind kind) override;
    CCustomFieldSettings* GetRootFieldSettings() override;
    CCustomFieldSettings* GetReferenceListFieldSettings(int itemKind) override;
    wxString GetItemTitle(bool upper, bool singular) const override;
    int GetFieldDefinitionCount() const override;
    wxString GetCustomColumnTitle(int field) const override;
    int GetStatisticsFieldIndex() const override;
    bool IsFieldOfKind(unsigned columnId) const override;
    bool AreCollectibleImagesAllowed() const override;
    bool AreStatusesUsed() const override;
    bool ArePricesUsed() const override;
    const CItemList* GetAllCollectibles() const override;
    // Collectibles do not tell their ownership status through the catalogue model yet.
    wxString GetStatusName(const CCatalogItem& item) const override { return wxString(); }
    void SetShownRowCount(size_t count) override { m_shownRows = count; }
    size_t GetShownRowCount() const { return m_shownRows; }
    // Into the collection's view state; true when it changed.
    bool StoreLayout(NodeKind kind, const CListLayout& layout);
    void StoreListLayout(NodeKind kind, const CListLayout& layout) override { StoreLayout(kind, layout); }
    // Only the window document's source edits: a bare collection has no document to tell.
    bool EditItem(CCatalogItem& item, CItemList* navigation) override { return false; }

    CCollectionData& GetCollection() const { return m_collection; }

private:
    CCollectionData& m_collection;
    size_t m_shownRows = 0;
};

} // namespace vr
