#pragma once
// Sample collectibles of the kinds that kinds-export writes.
#include "model/CollectionKind.h"
#include "model/Container.h"

#include <wx/string.h>

namespace tamtool {

// Adds samples of a stamp, disc, movie or medal kind and sets `code` to its collection kind;
// false for another name.
bool AddMoreKindSamples(const wxString& kind, vr::CContainer& container, vr::CollectionKind& code);

// Adds the samples of any kind kinds-export writes (coin, banknote, book, poster, stamp, disc,
// movie, medal), makes its collection kind the current one and sets `code` to it; false for
// another name.
bool AddKindSamples(const wxString& kind, vr::CContainer& container, vr::CollectionKind& code);

} // namespace tamtool
