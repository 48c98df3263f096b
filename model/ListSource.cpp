#include "model/ListSource.h"

#include "model/ItemList.h"
#include "model/NodeKinds.h"

namespace vr {

namespace {

IListSource* g_activeListSource = nullptr;

} // namespace

bool CListViewState::ApplyTo(std::vector<CColumnState>& columns, int32_t& sortColumn, bool& ascending) const
{
    if (!m_columns.ApplyTo(columns))
        return false;
    // a damaged or outdated record may name a column the set does not have
    if (m_sortColumn >= -1 && m_sortColumn < static_cast<int64_t>(columns.size())) {
        sortColumn = m_sortColumn;
        ascending = m_ascending;
    }
    return true;
}

bool IListSource::IsCollectibleListNode(NodeKind kind) const { return IsCollectibleListKind(kind); }

CItemList* IListSource::MakeRowList() { return new CItemList(false); }

IListSource* GetActiveListSource() { return g_activeListSource; }

void SetActiveListSource(IListSource* source) { g_activeListSource = source; }

} // namespace vr
