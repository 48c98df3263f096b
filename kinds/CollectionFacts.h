#pragma once
// What the collectible base asks of its collection, read once per question. Without a
// collection: a built-in kind with every field, prices and statuses in use and no custom-field
// settings.
#include "model/CollectionKind.h"
#include "model/DocumentAccess.h"

namespace vr {

class CCustomFieldSettings;

struct CCollectionFacts
{
    bool builtIn = true; // not the custom kind
    bool quality = true;
    bool countries = true;
    bool currencies = true;
    bool year = true;
    bool prices = true;
    bool statuses = true;
    CCustomFieldSettings* rootFields = nullptr;

    explicit CCollectionFacts(ICollectionAccess* doc)
    {
        if (!doc)
            return;
        builtIn = doc->GetCollectionKind() != kKindCustom;
        quality = doc->HasQuality();
        countries = doc->HasCountries();
        currencies = doc->HasCurrencies();
        year = doc->HasYear();
        prices = doc->GetPricesUsed() != 0;
        statuses = doc->GetStatusesUsed() != 0;
        rootFields = doc->GetRootFieldSettings();
    }
};

} // namespace vr
