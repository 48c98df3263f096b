#pragma once
// The statistics page: its template file, its filling with the collection's figures, and the
// collectible a link on it names.
#include <wx/string.h>

namespace vr {

class CCatalogItem;
class CCollectionLists;
class CHtmlTemplate;

// What a page link to a collectible starts with; the collectible's item id follows in decimal.
inline const wxChar* const kStatisticsLinkPrefix = wxS("vr:");

// "Stats/<interface language>.htm" in the program folder when a language is active and that file
// can be read, else "Stats/English.htm" there.
wxString GetStatisticsTemplatePath();

// Reads the template file (the path above) as an HTML template; false, with the message to show
// in `error`, when it cannot be read.
bool LoadStatisticsTemplate(CHtmlTemplate& page, wxString& error);

// Fills the page: the figures before and after block "non_empty_collection", and that block
// with its nested blocks kept, filled or dropped by the collection's figures. A page without
// that block comes out empty.
void FillStatistics(CHtmlTemplate& page, const CCollectionLists& collection);

// The item id of a page link ("vr:" and decimal digits, nothing else); false for any other address.
bool ParseStatisticsLink(const wxString& address, unsigned long& id);

// The collectible of the collection's flat list the link names, or null (no such link, or the
// collectible is gone).
CCatalogItem* FindLinkedCollectible(const CCollectionLists& collection, const wxString& address);

} // namespace vr
