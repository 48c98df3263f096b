/*
 * Keeps one program-wide current kind, coin until set, separate from each collection's own.
 */
#include "model/CollectionKind.h"

namespace vr {

namespace {

CollectionKind g_collectionKind = kKindCoin;

} // namespace

CollectionKind GetCurrentCollectionKind() { return g_collectionKind; }

void SetCurrentCollectionKind(CollectionKind kind) { g_collectionKind = kind; }

} // namespace vr
