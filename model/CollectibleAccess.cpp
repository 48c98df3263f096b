/*
 * Finds the collectible and reference-text sides of a catalogue object by run-time casts, with
 * null for a null object or one that does not implement the interface.
 */
#include "model/CollectibleAccess.h"

#include "model/CatalogItem.h"
#include "model/ItemDate.h"
#include "model/ReferenceEntries.h"

namespace vr {

ICollectibleAccess* AsCollectible(CCatalogItem* item)
{
    return item ? item->CollectibleSide() : nullptr;
}

const ICollectibleAccess* AsCollectible(const CCatalogItem* item)
{
    return item ? item->CollectibleSide() : nullptr;
}

const CItemDate& ICollectibleAccess::GetIncomeDate() const
{
    // Static because the function returns a reference, which has to outlive the call.
    static const CItemDate none(0, 0, 0);
    return none;
}

int ICollectibleAccess::GetContinent() const
{
    // The cast goes sideways, from this interface to IReferenceTexts on the same object; an object
    // without reference texts answers 8.
    const auto* texts = dynamic_cast<const IReferenceTexts*>(this);
    return texts ? GetContinentOfCountry(texts->GetReferenceText(ReferenceField::Country).Lower()) : 8;
}

const IReferenceTexts* AsReferenceTexts(const CCatalogItem* item)
{
    return item ? item->ReferenceTextsSide() : nullptr;
}

ICollectibleAccess* CCatalogItem::CollectibleSide()
{
    return dynamic_cast<ICollectibleAccess*>(this);
}

const ICollectibleAccess* CCatalogItem::CollectibleSide() const
{
    return dynamic_cast<const ICollectibleAccess*>(this);
}

const IReferenceTexts* CCatalogItem::ReferenceTextsSide() const
{
    return dynamic_cast<const IReferenceTexts*>(this);
}

} // namespace vr
