#pragma once
// The collection object and its view as the collection list sees them: the rows per node kind
// (lists that lose every object the collection destroys), the 93 view states, titles, switches
// and the flat list of collectibles. The window document derives from it to add what belongs to
// the document: the count of shown rows and the editing.
#include "listing/ListSource.h"

namespace vr {

class CCollectionData;
class CCollectionLists;
class CCollectionView;

// The rows of the statistics groupings and the other node kinds whose rows are made on the spot
// (statistics rows, duplicates, groupings by field), owned by the caller; null for the node
// kinds that have no rows here. New statistics rows belong to no collection yet.
CItemList* BuildStatisticsNodeItems(const CCollectionLists& collection, int nodeKind);

class CCollectionListSource : public IListSource
{
public:
    CCollectionListSource(CCollectionData& collection, CCollectionView& view) : m_collection(collection), m_view(view) {}

    uint8_t GetCollectionKind() const override;
    // The view's selected node kind.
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
    // Into the view's view state; true when it changed.
    bool StoreLayout(NodeKind kind, const CListLayout& layout);
    void StoreListLayout(NodeKind kind, const CListLayout& layout) override { StoreLayout(kind, layout); }
    // Only the window document's source edits: a bare collection has no document to tell.
    bool EditItem(CCatalogItem& item, CItemList* navigation) override { return false; }

    CCollectionData& GetCollection() const { return m_collection; }

private:
    CCollectionData& m_collection;
    CCollectionView& m_view;
    size_t m_shownRows = 0;
};

} // namespace vr
