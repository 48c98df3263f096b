#pragma once
// Small pieces the kinds share: the editor's caption (every kind), the flag icon of the country,
// the texts of an item element, yes and no words and an SQL double.
#include "kinds/Collectible.h"

#include <wx/string.h>

#include <functional>

namespace vr {

class CItemList;
class CXmlNode;

// Runs the item editor sheet: "New: " and the collection's item noun for a new item, else the
// item's display title as the caption. True when the user confirmed.
bool EditKindItem(CCollectible& item, bool isNew, bool imagesPage, bool addImage, bool commentsPage,
                  CItemList* navigation);

// The flag icon of a country name, -1 for none (an empty name, "n/a", a name without a flag).
int GetCountryIconIndex(const wxString& country);

// Calls `take` with the lower-cased name and the trimmed text of every child element of an
// item element that holds exactly one text node that is not empty.
void ForEachXmlItemValue(const CXmlNode* item,
                         const std::function<void(const wxString& name, const wxString& value)>& take);

// The interface word for yes or no (the property view).
wxString YesNoWord(bool flag);

// The other item as the same kind, or null.
template <class Kind>
const Kind* AsSameKind(const CCatalogItem& other)
{
    return dynamic_cast<const Kind*>(&other);
}

} // namespace vr
