#include "model/CollectibleAccess.h"

#include "model/CatalogItem.h"

namespace vr {

ICollectibleAccess* AsCollectible(CCatalogItem* item)
{
    return dynamic_cast<ICollectibleAccess*>(item);
}

const ICollectibleAccess* AsCollectible(const CCatalogItem* item)
{
    return dynamic_cast<const ICollectibleAccess*>(item);
}

const IReferenceTexts* AsReferenceTexts(const CCatalogItem* item)
{
    return dynamic_cast<const IReferenceTexts*>(item);
}

} // namespace vr
