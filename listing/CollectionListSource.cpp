/*
 * Answers the collection list by forwarding to two objects it holds by reference: the collection
 * for rows, titles and switches, the view for the selected node and the layout state.
 * BuildNodeItems asks the collection first and falls back on BuildStatisticsNodeItems, whose rows
 * it then ties to the collection. Both objects must outlive the source.
 */
#include "listing/CollectionListSource.h"

#include "listing/CollectionView.h"
#include "listing/ListColumns.h"
#include "listing/NodeKinds.h"
#include "listing/NodeRows.h"
#include "model/CatalogItem.h"
#include "model/CollectionData.h"

namespace vr {

CItemList* BuildStatisticsNodeItems(const CCollectionLists& collection, int nodeKind)
{
    CNodeRowSources sources;
    sources.statistics = collection.GetStatisticsItems();
    sources.collectionKind = collection.GetCollectionKind();
    sources.countries = &collection.GetCountries();
    sources.currencies = &collection.GetCurrencies();
    sources.qualities = &collection.GetQualities();
    // The lambda captures the collection by reference, and the lists above are passed by address,
    // so the sources are usable only while the collection lives.
    sources.makeRowList = [&collection] { return collection.MakeRowList(); };
    return BuildStatisticsRows(sources, nodeKind);
}

uint8_t CCollectionListSource::GetCollectionKind() const { return m_collection.GetCollectionKind(); }

NodeKind CCollectionListSource::GetNodeKind() const { return m_view.GetCurrentNodeKind(); }

bool CCollectionListSource::IsCollectibleListNode(NodeKind kind) const
{
    return IsCollectibleListKind(m_view, kind);
}

CItemList* CCollectionListSource::BuildNodeItems(NodeKind kind)
{
    // Only null leads on to the statistics rows; a list that is empty but not null counts as the
    // collection's answer.
    if (CItemList* rows = m_collection.BuildNodeItems(kind))
        return rows;
    // the statistics rows are made on the spot and belong to this collection
    CItemList* rows = BuildStatisticsNodeItems(m_collection, kind);
    // A node kind with no rows from either place gives null, which is passed on to the caller.
    if (rows)
        for (CCatalogItem* row : *rows)
            row->SetCollection(&m_collection);
    return rows;
}

CItemList* CCollectionListSource::MakeRowList() { return m_collection.MakeRowList(); }

CNodeViewState* CCollectionListSource::GetViewState(NodeKind kind) { return m_view.FindViewState(kind); }

CCustomFieldSettings* CCollectionListSource::GetRootFieldSettings() { return m_collection.GetRootFieldSettings(); }

CCustomFieldSettings* CCollectionListSource::GetReferenceListFieldSettings(int itemKind)
{
    return m_collection.GetReferenceListFieldSettings(itemKind);
}

wxString CCollectionListSource::GetItemTitle(bool upper, bool singular) const
{
    return m_collection.GetItemTitle(upper, singular);
}

int CCollectionListSource::GetFieldDefinitionCount() const { return m_collection.GetFieldDefinitionCount(); }

wxString CCollectionListSource::GetCustomColumnTitle(int field) const
{
    return m_collection.GetCustomColumnTitle(field);
}

int CCollectionListSource::GetStatisticsFieldIndex() const { return m_collection.GetStatisticsFieldIndex(); }

bool CCollectionListSource::IsFieldOfKind(unsigned columnId) const { return m_collection.IsFieldOfKind(columnId); }

bool CCollectionListSource::AreCollectibleImagesAllowed() const
{
    return m_collection.GetSwitch(kSwitchImages, kSwitchCollectibles) != 0;
}

bool CCollectionListSource::AreStatusesUsed() const { return m_collection.GetStatusesUsed() != 0; }

bool CCollectionListSource::ArePricesUsed() const { return m_collection.GetPricesUsed() != 0; }

const CItemList* CCollectionListSource::GetAllCollectibles() const { return m_collection.GetAllItems(); }

bool CCollectionListSource::StoreLayout(NodeKind kind, const CListLayout& layout)
{
    CNodeViewState* state = GetViewState(kind);
    // The vr:: is required, because inside the class the plain name finds the member and hides the
    // free function. A node kind without a view state stores nothing and answers false.
    return state && vr::StoreLayout(layout, *state);
}

} // namespace vr
