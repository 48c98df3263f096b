#pragma once
// What the collectible base asks of the reference entries and the country tables, in one place:
// the calls it makes into their classes.
#include <wx/string.h>

namespace vr {

class CCatalogItem;

// --- reference entries and the country tables

// The continent code of a lower-cased country name: 0 Africa ... 6 Antarctica, 8 none.
int ContinentOfCountry(const wxString& lowerName);
// A currency entry's note on the origin of its name.
wxString GetCurrencyNameOrigin(const CCatalogItem& currency);
// A quality grade's points.
int GetQualityPoints(const CCatalogItem& quality);
// A contact's e-mail address and web site.
wxString GetContactEmail(const CCatalogItem& contact);
wxString GetContactWebSite(const CCatalogItem& contact);

} // namespace vr
