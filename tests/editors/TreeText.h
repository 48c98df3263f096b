#pragma once
// Reading a tree control in the editor tests: its nodes as text and a node by its caption.
#include <wx/treectrl.h>

#include <string>

namespace vrtest {

// The nodes below `parent`, one per line, children indented by two blanks, nodes with children
// marked "+".
inline std::string TreeText(wxTreeCtrl* tree, const wxTreeItemId& parent, const std::string& indent = "")
{
    std::string text;
    wxTreeItemIdValue cookie;
    for (wxTreeItemId node = tree->GetFirstChild(parent, cookie); node.IsOk(); node = tree->GetNextChild(parent, cookie)) {
        text += indent + (tree->ItemHasChildren(node) ? "+" : "") + tree->GetItemText(node).utf8_string() + "\n";
        text += TreeText(tree, node, indent + "  ");
    }
    return text;
}

inline std::string TreeText(wxTreeCtrl* tree) { return TreeText(tree, tree->GetRootItem()); }

// The first node with the caption, depth first; invalid when none has it.
inline wxTreeItemId FindTreeNode(wxTreeCtrl* tree, const wxString& caption, wxTreeItemId parent = wxTreeItemId())
{
    if (!parent.IsOk())
        parent = tree->GetRootItem();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId node = tree->GetFirstChild(parent, cookie); node.IsOk(); node = tree->GetNextChild(parent, cookie)) {
        if (tree->GetItemText(node) == caption)
            return node;
        if (const wxTreeItemId found = FindTreeNode(tree, caption, node); found.IsOk())
            return found;
    }
    return wxTreeItemId();
}

} // namespace vrtest
