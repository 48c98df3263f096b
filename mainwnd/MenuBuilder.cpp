/*
 * Walks the menu tree recursively and creates the matching wx objects: BuildWxMenu makes a menu,
 * AppendItems fills it and calls BuildWxMenu again for a nested pop-up. Menu items and
 * accelerators both pass their ids through cmd::WxIdOf, so a key and its menu item raise the same
 * command.
 */
#include "mainwnd/MenuBuilder.h"

#include "mainwnd/CommandIds.h"

#include <wx/menu.h>

namespace vr {

namespace {

void AppendItems(wxMenu* menu, const CMenuNode& popup, const PromptFunction& prompt, wxMenu** recentFiles)
{
    for (const CMenuNode& node : popup.children) {
        if (node.IsSeparator()) {
            menu->AppendSeparator();
            continue;
        }
        if (node.popup) {
            menu->AppendSubMenu(BuildWxMenu(node, prompt, recentFiles), node.text);
            continue;
        }
        const int id = cmd::WxIdOf(node.id);
        // The prompt function is asked with the wx id, not with the node's own id; an empty
        // function leaves the help text empty.
        const wxString help = prompt ? prompt(id) : wxString();
        if (id == cmd::kRecentFile) {
            auto* recent = new wxMenu;
            // The menu item owns the sub-menu, so the pointer given to the caller is only borrowed
            // and dies with the menu.
            menu->Append(new wxMenuItem(menu, id, node.text, help, wxITEM_NORMAL, recent));
            if (recentFiles)
                *recentFiles = recent;
            continue;
        }
        wxMenuItem* item = menu->Append(id, node.text, help, node.checkable ? wxITEM_CHECK : wxITEM_NORMAL);
        if (node.checkable && node.checked)
            item->Check(true);
    }
}

} // namespace

wxMenu* BuildWxMenu(const CMenuNode& popup, const PromptFunction& prompt, wxMenu** recentFiles)
{
    auto* menu = new wxMenu;
    AppendItems(menu, popup, prompt, recentFiles);
    return menu;
}

wxMenuBar* BuildWxMenuBar(const CMenuNode& root, const PromptFunction& prompt, wxMenu** recentFiles)
{
    auto* bar = new wxMenuBar;
    for (const CMenuNode& popup : root.children)
        if (popup.popup)
            bar->Append(BuildWxMenu(popup, prompt, recentFiles), popup.text);
    return bar;
}

wxAcceleratorTable BuildAcceleratorTable(const std::vector<CAcceleratorKey>& keys)
{
    std::vector<wxAcceleratorEntry> entries;
    for (const CAcceleratorKey& key : keys) {
        // wxACCEL_NORMAL is zero, so modifiers can be added bit by bit: Ctrl+Shift ends as
        // wxACCEL_CTRL | wxACCEL_SHIFT.
        int flags = wxACCEL_NORMAL;
        if (key.modifiers & CAcceleratorKey::kAlt)
            flags |= wxACCEL_ALT;
        if (key.modifiers & CAcceleratorKey::kCtrl)
            flags |= wxACCEL_CTRL;
        if (key.modifiers & CAcceleratorKey::kShift)
            flags |= wxACCEL_SHIFT;
        entries.emplace_back(flags, key.key, cmd::WxIdOf(key.command));
    }
    return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

} // namespace vr
