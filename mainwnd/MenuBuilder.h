#pragma once
// Turns the program's menu data into wx menus: command ids become wx's ids for the standard
// commands, every item gets its status prompt, and the recent-file entry becomes a sub-menu that
// the document manager fills.
#include "document/MenuModel.h"

#include <wx/accel.h>

#include <functional>
#include <vector>

class wxMenu;
class wxMenuBar;

namespace vr {

using PromptFunction = std::function<wxString(int wxId)>;

// The items of a pop-up. `recentFiles` receives the recent-file sub-menu when the pop-up holds
// one (it may be null).
wxMenu* BuildWxMenu(const CMenuNode& popup, const PromptFunction& prompt, wxMenu** recentFiles = nullptr);
// A menu bar of the root's pop-ups.
wxMenuBar* BuildWxMenuBar(const CMenuNode& root, const PromptFunction& prompt, wxMenu** recentFiles = nullptr);
wxAcceleratorTable BuildAcceleratorTable(const std::vector<CAcceleratorKey>& keys);

} // namespace vr
