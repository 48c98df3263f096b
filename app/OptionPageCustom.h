#pragma once
// The options page of the five custom fields of each list (collectibles unless the collection
// is custom, countries, currencies, quality grades, contacts): a tree of one bold group row per
// list, whose box switches the list's custom fields on, over its five fields, whose boxes switch
// each on and whose captions can be renamed (Edit, F2 or a double click). Nothing reaches the
// collection before the opener calls ApplyChanges after OK.
#include "app/OptionPage.h"

#include <wx/treebase.h>

#include <vector>

class wxTreeEvent;

namespace vr {

class CCustomFieldSettings;
class CImageButton;
class CTreeCtrlEx;

class COptionPageCustom : public COptionPage
{
public:
    // The tree's state pictures: the check box of a row.
    static constexpr int kUnchecked = 0;
    static constexpr int kChecked = 1;

    COptionPageCustom(wxWindow* parent, CTamDoc& doc);

    // Writes the differences into the lists' settings; whether it changed any. A page never
    // shown writes nothing.
    bool ApplyChanges() override;
    // F2 starts an edit; Enter keeps and Escape discards a running one.
    bool OnSheetKey(int keyCode) override;

    // Edit: renames the selected field row; a group row or no selection starts nothing.
    void StartEdit();
    // Flips a row's box, as a click on it does.
    void ToggleRow(const wxTreeItemId& item);
    bool IsEditing() const { return m_editing.IsOk(); }

    CTreeCtrlEx* GetTree() const { return m_tree; }
    CImageButton* GetEditButton() const { return m_edit; }
    // The group rows, in order.
    std::vector<wxTreeItemId> GetGroupRows() const;

private:
    struct Node
    {
        wxTreeItemId item;
        bool shown = false;
        wxString caption;
        bool group = false;
        CCustomFieldSettings* settings = nullptr;
        int field = -1; // 0-4 for a field row
    };

    Node* FindNode(const wxTreeItemId& item);
    void OnBeginLabelEdit(wxTreeEvent& event);
    void OnEndLabelEdit(wxTreeEvent& event);
    void OnSelChanged(wxTreeEvent& event);
    void OnKeyDown(wxTreeEvent& event);

    CTreeCtrlEx* m_tree = nullptr;
    CImageButton* m_edit = nullptr;
    std::vector<Node> m_nodes;
    wxTreeItemId m_editing;
};

} // namespace vr
