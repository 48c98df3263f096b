#pragma once
// Sample collectibles of the kinds that kinds-export writes.
#include "model/CollectionKind.h"
#include "model/Container.h"
#include "model/ItemDate.h"

#include <wx/string.h>

namespace tamtool {

// Adds samples of a stamp, disc, movie or medal kind and sets `code` to its collection kind;
// false for another name.
bool AddMoreKindSamples(const wxString& kind, vr::CContainer& container, vr::CollectionKind& code);

// Adds the samples of any kind kinds-export writes (coin, banknote, book, poster, stamp, disc,
// movie, medal), makes its collection kind the current one and sets `code` to it; false for
// another name.
bool AddKindSamples(const wxString& kind, vr::CContainer& container, vr::CollectionKind& code);

// Stands in for today in the dates a new collectible starts with, so that the samples
// give the same bytes on any day.
inline vr::CItemDate SampleToday() { return vr::CItemDate(2022, 5, 15); }

} // namespace tamtool
