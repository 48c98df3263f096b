/*
 * Holds two process-wide values, the shown collection and its kind; they are set separately, so
 * changing the document leaves the kind as it was.
 */
#include "doc/ActiveDocument.h"

namespace vr {

namespace {

ICollectionAccess* g_activeDocument = nullptr;
CollectionKind g_collectionKind = kKindCoin;

} // namespace

ICollectionAccess* GetActiveDocument() { return g_activeDocument; }

void SetActiveDocument(ICollectionAccess* document) { g_activeDocument = document; }

CollectionKind GetCurrentCollectionKind() { return g_collectionKind; }

void SetCurrentCollectionKind(CollectionKind kind) { g_collectionKind = kind; }

} // namespace vr
