#pragma once
// The collection the windows show. Catalogue objects never ask this: they reach their own
// collection through their container or list. The window layers, which act on the document in
// front, ask it here; the wx document sets both when it becomes the one shown, and the kind
// again on new and after a load.
#include "model/CollectionKind.h"

namespace vr {

class ICollectionAccess;

// The active document's collection, or null.
ICollectionAccess* GetActiveDocument();
void SetActiveDocument(ICollectionAccess* document);

// The kind of the collection the windows show (coin until a document sets it).
CollectionKind GetCurrentCollectionKind();
void SetCurrentCollectionKind(CollectionKind kind);

} // namespace vr
