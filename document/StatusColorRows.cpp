/*
 * Gathers the status names that can have a row colour, from the shared status list and from a
 * collection, and writes stored colours as text.
 */
#include "document/StatusColorRows.h"

#include "kinds/Collectible.h"
#include "model/ItemList.h"
#include "model/StatusList.h"

#include <algorithm>

namespace vr {

std::vector<wxString> StatusColorRowNames(const CItemList* collectibles)
{
    std::vector<wxString> names;
    CStatusList& statuses = GetStatusList();
    // The shared list is loaded on first need.
    if (statuses.GetCount() == 0)
        statuses.Load();
    for (int i = 0; i < statuses.GetCount(); ++i)
        names.push_back(statuses.GetTitle(i));
    if (!collectibles)
        return names;
    for (const CCatalogItem* item : *collectibles) {
        const auto* collectible = dynamic_cast<const CCollectible*>(item);
        if (!collectible)
            continue;
        const wxString name = collectible->GetStatus().GetStatusName();
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    return names;
}

wxString StatusColorText(uint32_t color)
{
    // The stored value 0x204080 has 80 in its low byte, then 40, then 20, and comes out as
    // "#804020".
    return wxString::Format(wxS("#%02X%02X%02X"), color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

} // namespace vr
