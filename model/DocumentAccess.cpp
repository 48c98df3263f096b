#include "model/DocumentAccess.h"

namespace vr {

namespace {

ICollectionAccess* g_activeDocument = nullptr;

} // namespace

ICollectionAccess* GetActiveDocument() { return g_activeDocument; }

void SetActiveDocument(ICollectionAccess* document) { g_activeDocument = document; }

} // namespace vr
