#include "model/DocumentAccess.h"

#include "model/CollectionKind.h"

#include <wx/wxcrt.h>

namespace vr {

namespace {

ICollectionAccess* g_activeDocument = nullptr;

} // namespace

wxString ICollectionAccess::GetItemTitle(bool upper, bool singular) const
{
    wxString noun = singular ? wxS("Collectible") : wxS("Collectibles");
    if (!upper)
        noun[0] = wxTolower(noun[0]);
    return noun;
}

ICollectionAccess* GetActiveDocument() { return g_activeDocument; }

void SetActiveDocument(ICollectionAccess* document) { g_activeDocument = document; }

// Discs have no country and no year; only coins, banknotes and stamps have a currency.
bool KindHasCountries(uint8_t kind) { return kind <= 7 && kind != 5; }
bool KindHasCurrencies(uint8_t kind) { return kind <= 1 || kind == 3; }
bool KindHasQuality(uint8_t kind) { return kind <= 7; }
bool KindHasYear(uint8_t kind) { return kind <= 7 && kind != 5; }

bool ICollectionAccess::HasCountries() const { return KindHasCountries(GetCurrentCollectionKind()); }
bool ICollectionAccess::HasCurrencies() const { return KindHasCurrencies(GetCurrentCollectionKind()); }
bool ICollectionAccess::HasQuality() const { return KindHasQuality(GetCurrentCollectionKind()); }
bool ICollectionAccess::HasYear() const { return KindHasYear(GetCurrentCollectionKind()); }

} // namespace vr
