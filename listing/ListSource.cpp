#include "listing/ListSource.h"

#include "model/ItemList.h"
#include "model/NodeKinds.h"

namespace vr {

namespace {

IListSource* g_activeListSource = nullptr;

} // namespace

bool IListSource::IsCollectibleListNode(NodeKind kind) const { return IsCollectibleListKind(kind); }

CItemList* IListSource::MakeRowList() { return new CItemList(false); }

IListSource* GetActiveListSource() { return g_activeListSource; }

void SetActiveListSource(IListSource* source) { g_activeListSource = source; }

} // namespace vr
