#include "model/DocumentAccess.h"

#include "model/CollectionKind.h"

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
// Custom collections (and any later kind) have none of them.
bool KindHasCountries(uint8_t kind) { return kind <= kKindMedal && kind != kKindDisc; }
bool KindHasCurrencies(uint8_t kind) { return kind == kKindCoin || kind == kKindBanknote || kind == kKindStamp; }
bool KindHasQuality(uint8_t kind) { return kind <= kKindMedal; }
bool KindHasYear(uint8_t kind) { return kind <= kKindMedal && kind != kKindDisc; }

bool ICollectionAccess::HasCountries() const { return KindHasCountries(GetCollectionKind()); }
bool ICollectionAccess::HasCurrencies() const { return KindHasCurrencies(GetCollectionKind()); }
bool ICollectionAccess::HasQuality() const { return KindHasQuality(GetCollectionKind()); }
bool ICollectionAccess::HasYear() const { return KindHasYear(GetCollectionKind()); }

} // namespace vr
