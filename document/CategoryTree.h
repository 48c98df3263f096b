#pragma once
// What the trees of links and attachments show, worked out without a window: the entries of a
// list grouped under their categories, and the question asked before one is removed.
#include <wx/string.h>

#include <vector>

namespace vr {

// One node of the tree: a category (index -1) holding its entries, or an entry.
struct CCategoryTreeNode
{
    wxString text;
    // The entry's position in the list; -1 for a category.
    int index = -1;
    std::vector<CCategoryTreeNode> children;

    bool IsCategory() const { return index < 0; }
};

// The category and the caption of one entry of a list.
struct CCategoryTreeEntry
{
    wxString category;
    wxString caption;
};

// The top level of the tree: each category that is not empty becomes a node holding its entries,
// entries without a category stand beside those nodes. Categories compare exactly, so two that
// differ in letter case are two nodes. Every level is in alphabetical order without regard to
// case; entries that compare equal keep their list order.
std::vector<CCategoryTreeNode> LayoutCategoryTree(const std::vector<CCategoryTreeEntry>& entries);

// "<heading>\r\n\r\n", then "Title: <title>\r\n" and "URL: <location>\r\n", each only when it is not
// empty: the question before an entry is removed.
wxString RemoveEntryQuestion(const wxString& heading, const wxString& title, const wxString& location);

} // namespace vr
