#pragma once
// A tree control whose items can show their text in bold and in a colour of their own (the
// collection tree's grey nodes, the custom-field tree's bold and greyed entries), with a one-call
// way to set an item's picture.
#include <wx/treectrl.h>

namespace vr {

class CTreeCtrlEx : public wxTreeCtrl
{
    wxDECLARE_DYNAMIC_CLASS(CTreeCtrlEx);

public:
    CTreeCtrlEx() = default;
    CTreeCtrlEx(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxTR_DEFAULT_STYLE);

    // SetItemBold is the tree control's own.
    bool IsItemBold(const wxTreeItemId& item) const;
    // The item's text colour; an invalid item is ignored.
    void SetItemColor(const wxTreeItemId& item, const wxColour& colour);
    // The colour set for the item; false when none was.
    bool GetItemColor(const wxTreeItemId& item, wxColour& colour) const;
    // The system's grey-text colour while grayed, else its window-text colour.
    void SetItemGrayed(const wxTreeItemId& item, bool grayed);
    // The item's picture, selected or not; an invalid item changes nothing and answers true.
    bool SetImage(const wxTreeItemId& item, int image);
};

} // namespace vr
