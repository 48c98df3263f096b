#pragma once
// How a window offers a command to the main window's menus, toolbar and keys. A command runs
// only while its update handler enables it, and a command whose update event nobody answers is
// disabled: every command handler comes with an update handler.
#include "doc/ProgramCommands.h"
#include "mainwnd/CommandIds.h"

#include <wx/event.h>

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

} // namespace vr
