#pragma once
// The statuses that get a row colour of their own: those of the status list, then those the
// collectibles of a collection use beyond it.
#include <wx/string.h>

#include <vector>

namespace vr {

class CItemList;

// The titles of the status list in its order, then each status name of the collectibles (null:
// none) that is not yet among them, in the order first met; letter case counts.
std::vector<wxString> StatusColorRowNames(const CItemList* collectibles);

// A stored colour (red in the low byte) as "#RRGGBB".
wxString StatusColorText(uint32_t color);

} // namespace vr
