#pragma once
// What the collectible base asks of the open collection, read once per question. Without a
// document: a collection of the open kind with every field, prices and statuses in use and no
// custom-field settings.
#include "model/CollectionKind.h"
#include "model/DocumentAccess.h"

namespace vr {

class CCustomFieldSettings;

struct CCollectionFacts
{
    bool builtIn = GetCurrentCollectionKind() != kKindCustom; // not the custom kind
    bool quality = true;
    bool countries = true;
    bool currencies = true;
    bool year = true;
    bool prices = true;
    bool statuses = true;
    CCustomFieldSettings* rootFields = nullptr;

    CCollectionFacts()
    {
        ICollectionAccess* doc = GetActiveDocument();
        if (!doc)
            return;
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
