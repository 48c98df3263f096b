// Until the reference entries have their own classes here, their answers come from the root's
// fields where it has them and are empty otherwise.
#include "kinds/CollectibleNeighbours.h"

#include "base/CountryData.h"
#include "model/CatalogItem.h"

namespace vr {

// --- reference entries

int ContinentOfCountry(const wxString& lowerName)
{
    static const wxChar* const kContinents[] = {wxS("Africa"), wxS("Asia"), wxS("Europe"),
                                                wxS("North America"), wxS("South America"),
                                                wxS("Oceania"), wxS("Antarctica")};
    const CountryTextMap& map = GetContinentMap();
    const auto it = map.find(lowerName);
    if (it == map.end())
        return 8;
    for (int i = 0; i < 7; ++i)
        if (it->second == kContinents[i])
            return i;
    return 8;
}

wxString GetCurrencyNameOrigin(const CCatalogItem& currency) { return wxString(); }

int GetQualityPoints(const CCatalogItem& quality) { return 0; }

wxString GetContactEmail(const CCatalogItem& contact) { return wxString(); }

wxString GetContactWebSite(const CCatalogItem& contact) { return wxString(); }

} // namespace vr
