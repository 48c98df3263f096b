#pragma once
// The collectible factory of the program: an empty collectible of each collection kind.
#include "model/CollectionKind.h"

namespace vr {

class CCatalogItem;

// A new collectible of the kind, owned by the caller; null for a kind outside 0-8. A custom
// collectible comes without values (CreateCollectible gives it the collection's fields).
CCatalogItem* MakeKindCollectible(CollectionKind kind);

// Makes MakeKindCollectible the factory behind CreateCollectible.
void InstallKindFactory();

} // namespace vr
