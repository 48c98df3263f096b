#include "model/DocumentAccess.h"

#include <wx/wxcrt.h>

namespace vr {

namespace {

ICollectionAccess* g_activeDocument = nullptr;

} // namespace

wxString ICollectionAccess::GetItemTitle(bool upper, bool singular) const
{
    wxString noun = singular ? wxS("Collectible") : wxS("Collectibles");
    if (!upper)
        noun[0] = wxTolower(noun[0]);
    return noun;
}

ICollectionAccess* GetActiveDocument() { return g_activeDocument; }

void SetActiveDocument(ICollectionAccess* document) { g_activeDocument = document; }

} // namespace vr
