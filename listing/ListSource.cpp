/*
 * Supplies the default row list, which does not own its objects.
 */
#include "listing/ListSource.h"

#include "model/ItemList.h"

namespace vr {

CItemList* IListSource::MakeRowList() { return new CItemList(false); }

} // namespace vr
