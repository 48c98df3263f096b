#pragma once
// What the tamtool commands that read or write collection documents share: the test kind's
// export fixtures and the collections of the kinds' samples.
#include "document/TamDocCore.h"
#include "model/DocumentAccess.h"

namespace tamtool {

// Fills the collection with the test kind's export fixture of that name ("awkward", "empty");
// false for another name.
bool FillFromFixture(const wxString& name, vr::CCollectionData& collection);

// Makes the collection one of the kind named (coin, banknote, book, poster, stamp, disc, movie,
// medal) titled "Kinds" and holding the samples of kinds-export; with `second`, a second
// container "second; box" holds the samples again. False for another name.
bool FillFromKindSamples(const wxString& kind, bool second, vr::CCollectionData& collection);

// Makes the collection the custom collection of custom-export (a field of every type with
// awkward tags and values).
void BuildCustomFixture(vr::CCollectionData& collection);

} // namespace tamtool
