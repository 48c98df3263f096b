#include "model/DocumentAccess.h"

#include <wx/wxcrt.h>

namespace vr {

wxString ICollectionAccess::GetItemTitle(bool upper, bool singular) const
{
    wxString noun = singular ? wxS("Collectible") : wxS("Collectibles");
    if (!upper)
        noun[0] = wxTolower(noun[0]);
    return noun;
}

// Discs have no country and no year; only coins, banknotes and stamps have a currency.
bool KindHasCountries(uint8_t kind) { return kind <= 7 && kind != 5; }
bool KindHasCurrencies(uint8_t kind) { return kind <= 1 || kind == 3; }
bool KindHasQuality(uint8_t kind) { return kind <= 7; }
bool KindHasYear(uint8_t kind) { return kind <= 7 && kind != 5; }

bool ICollectionAccess::HasCountries() const { return KindHasCountries(GetCollectionKind()); }
bool ICollectionAccess::HasCurrencies() const { return KindHasCurrencies(GetCollectionKind()); }
bool ICollectionAccess::HasQuality() const { return KindHasQuality(GetCollectionKind()); }
bool ICollectionAccess::HasYear() const { return KindHasYear(GetCollectionKind()); }

} // namespace vr
