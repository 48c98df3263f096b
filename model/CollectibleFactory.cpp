/*
 * Keeps the one installed factory and makes collectibles through it; a missing factory or
 * std::bad_alloc from it gives null, while other exceptions pass on to the caller.
 */
#include "model/CollectibleFactory.h"

#include "model/CatalogItem.h"
#include "model/CollectibleAccess.h"

#include <new>

namespace vr {

namespace {

CollectibleFactory g_factory = nullptr;

} // namespace

CollectibleFactory SetCollectibleFactory(CollectibleFactory factory)
{
    // Returning the previous factory lets a caller put it back after a temporary change.
    const CollectibleFactory before = g_factory;
    g_factory = factory;
    return before;
}

CollectibleFactory GetCollectibleFactory() { return g_factory; }

CCatalogItem* CreateCollectible(CollectionKind kind, const CFieldDefs* defs)
{
    if (!g_factory)
        return nullptr;
    CCatalogItem* item = nullptr;
    try {
        item = g_factory(kind);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    if (item && kind == kKindCustom && defs)
        if (ICollectibleAccess* collectible = AsCollectible(item))
            collectible->ApplyFieldDefinitions(*defs);
    return item;
}

void DestroyCatalogItem(CCatalogItem* item)
{
    if (item)
        delete static_cast<CTagSource*>(item);
}

} // namespace vr
