#pragma once
// The one way collectibles come into being. The kinds layer registers a factory that makes an
// empty collectible of a collection kind; the model (containers loading, duplicating and
// replacing items, the collection's temporary items) calls it through CreateCollectible.
#include "model/CollectionKind.h"

namespace vr {

class CCatalogItem;
class CFieldDefs;

// A new empty collectible of the kind, owned by the caller; null for a kind it does not make.
using CollectibleFactory = CCatalogItem* (*)(CollectionKind kind);

// Installs the factory (null removes it); returns the one installed before.
CollectibleFactory SetCollectibleFactory(CollectibleFactory factory);
CollectibleFactory GetCollectibleFactory();

// A new collectible of the kind through the installed factory; null without a factory, for a
// kind it does not make or when it fails. A custom collectible (kind 8) gets one typed value
// per definition of `defs` when they are given.
CCatalogItem* CreateCollectible(CollectionKind kind, const CFieldDefs* defs);

// Destroys a catalogue object the way every owner does: through its picture interface.
void DestroyCatalogItem(CCatalogItem* item);

} // namespace vr
