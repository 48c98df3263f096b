#pragma once
// Sample collectibles of the kinds that kinds-export writes.
#include "model/CollectionKind.h"
#include "model/Container.h"

#include <wx/string.h>

namespace tamtool {

// Adds samples of a stamp, disc, movie or medal kind and sets `code` to its collection kind;
// false for another name.
bool AddMoreKindSamples(const wxString& kind, vr::CContainer& container, vr::CollectionKind& code);

} // namespace tamtool
