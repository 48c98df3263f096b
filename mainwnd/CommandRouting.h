#pragma once
// How a window offers a command to the main window's menus, toolbar and keys. A command runs
// only while its update handler enables it, and a command whose update event nobody answers is
// disabled: every command handler comes with an update handler.
#include "document/CommandTable.h"
#include "document/ProgramCommands.h"
#include "mainwnd/CommandIds.h"

#include <wx/debug.h>
#include <wx/event.h>

#include <functional>
#include <map>
#include <utility>

namespace vr {

// Binds the command's handler and an update handler that keeps the command enabled.
template <typename Handler>
void BindCommand(wxEvtHandler& target, int id, Handler&& handler)
{
    NoteCommandBound(cmd::ProgramIdOf(id));
    target.Bind(wxEVT_MENU, std::forward<Handler>(handler), id);
    target.Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(true); }, id);
}

// Binds the command's handler with its own update handler.
template <typename Handler, typename Update>
void BindCommand(wxEvtHandler& target, int id, Handler&& handler, Update&& update)
{
    NoteCommandBound(cmd::ProgramIdOf(id));
    target.Bind(wxEVT_MENU, std::forward<Handler>(handler), id);
    target.Bind(wxEVT_UPDATE_UI, std::forward<Update>(update), id);
}

// What a window does for a command of the table, and when the command is enabled (always, when
// update is empty).
struct CommandBinding
{
    std::function<void(wxCommandEvent&)> run;
    std::function<void(wxUpdateUIEvent&)> update;
};

// Binds the window's commands, keyed by program id, in one loop over the command table: the
// entry's program id gives the wx id, the window's binding gives the handler.
inline void BindTableCommands(wxEvtHandler& target, const std::map<int, CommandBinding>& bindings)
{
    size_t bound = 0;
    for (const CCommandInfo& info : GetCommandTable()) {
        const auto found = bindings.find(info.id);
        if (found == bindings.end())
            continue;
        const CommandBinding& binding = found->second;
        if (binding.update)
            BindCommand(target, cmd::WxIdOf(info.id), binding.run, binding.update);
        else
            BindCommand(target, cmd::WxIdOf(info.id), binding.run);
        ++bound;
    }
    // a binding for an id the table does not have would leave its command unbound
    wxASSERT_MSG(bound == bindings.size(), "a command bound outside the command table");
}

} // namespace vr
