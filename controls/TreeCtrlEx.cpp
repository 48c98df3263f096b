/*
 * Adds per-item colour, greying and one-call pictures to the wx tree control, checking item ids
 * before they reach it so that callers may pass an invalid one.
 */
#include "controls/TreeCtrlEx.h"

#include <wx/settings.h>

namespace vr {

wxIMPLEMENT_DYNAMIC_CLASS(CTreeCtrlEx, wxTreeCtrl);

CTreeCtrlEx::CTreeCtrlEx(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxTreeCtrl(parent, id, pos, size, style)
{
}

bool CTreeCtrlEx::IsItemBold(const wxTreeItemId& item) const { return item.IsOk() && IsBold(item); }

void CTreeCtrlEx::SetItemColor(const wxTreeItemId& item, const wxColour& colour)
{
    // The control draws the item in its colour, except while it shows the selection highlight.
    if (item.IsOk())
        SetItemTextColour(item, colour);
}

bool CTreeCtrlEx::GetItemColor(const wxTreeItemId& item, wxColour& colour) const
{
    if (!item.IsOk())
        return false;
    const wxColour c = GetItemTextColour(item);
    if (!c.IsOk())
        return false;
    // The caller's colour is written only on success; after a false answer it still holds its old
    // value.
    colour = c;
    return true;
}

void CTreeCtrlEx::SetItemGrayed(const wxTreeItemId& item, bool grayed)
{
    // Ungreying sets the window-text colour outright, so a colour the item had before it was
    // greyed does not come back.
    SetItemColor(item, wxSystemSettings::GetColour(grayed ? wxSYS_COLOUR_GRAYTEXT : wxSYS_COLOUR_WINDOWTEXT));
}

bool CTreeCtrlEx::SetImage(const wxTreeItemId& item, int image)
{
    if (!item.IsOk())
        return true;
    SetItemImage(item, image, wxTreeItemIcon_Normal);
    SetItemImage(item, image, wxTreeItemIcon_Selected);
    return true;
}

} // namespace vr
