/*
 * Turns a flat list of captions and categories into a sorted two-level tree, and puts together the
 * text that asks before a removal. The layout groups in one pass and sorts only afterwards. Each
 * entry's node keeps its position in the list, so a node still leads back to its entry once
 * sorting has moved it.
 */
#include "document/CategoryTree.h"

#include "base/LangString.h"
#include "model/ColumnIds.h"

#include <algorithm>

namespace vr {

namespace {

void SortNodes(std::vector<CCategoryTreeNode>& nodes)
{
    std::stable_sort(nodes.begin(), nodes.end(), [](const CCategoryTreeNode& a, const CCategoryTreeNode& b) {
        return a.text.CmpNoCase(b.text) < 0;
    });
}

} // namespace

std::vector<CCategoryTreeNode> LayoutCategoryTree(const std::vector<CCategoryTreeEntry>& entries)
{
    std::vector<CCategoryTreeNode> top;
    // where each category's node stands in `top` while it is being built
    std::vector<std::pair<wxString, size_t>> categories;
    for (size_t i = 0; i < entries.size(); ++i) {
        CCategoryTreeNode entry{entries[i].caption, static_cast<int>(i), {}};
        const wxString& category = entries[i].category;
        if (category.empty()) {
            top.push_back(std::move(entry));
            continue;
        }
        auto found = std::find_if(categories.begin(), categories.end(),
                                  [&](const auto& known) { return known.first == category; });
        if (found == categories.end()) {
            // A position and not a pointer is kept, because top may reallocate as it grows. It is
            // read before the push, so it is the index the new node gets.
            categories.emplace_back(category, top.size());
            top.push_back(CCategoryTreeNode{category, -1, {}});
            found = categories.end() - 1;
        }
        top[found->second].children.push_back(std::move(entry));
    }
    // Sorting waits until here because it moves nodes, which would make the positions held in
    // categories wrong.
    for (CCategoryTreeNode& node : top)
        SortNodes(node.children);
    SortNodes(top);
    return top;
}

wxString RemoveEntryQuestion(const wxString& heading, const wxString& title, const wxString& location)
{
    wxString question = heading + wxS("\r\n\r\n");
    if (!title.empty())
        question += GetColumnTitle(kColumnTitle) + wxS(": ") + title + wxS("\r\n");
    if (!location.empty())
        question += GetColumnTitle(kColumnUrl) + wxS(": ") + location + wxS("\r\n");
    return question;
}

} // namespace vr
