/*
 * Keeps two program-wide tables keyed by command id: handlers that can be registered, replaced and
 * run, and ids merely noted as bound elsewhere. Neither table affects the other, and nothing here
 * locks them.
 */
#include "document/ProgramCommands.h"

#include <map>
#include <set>

namespace vr {

namespace {

// Built on first use, so registration works even during another file's static initialization.
std::map<int, CommandHandler>& Handlers()
{
    static std::map<int, CommandHandler> handlers;
    return handlers;
}

std::set<int>& Bound()
{
    static std::set<int> bound;
    return bound;
}

} // namespace

void SetCommandHandler(int id, CommandHandler handler)
{
    if (handler)
        Handlers()[id] = std::move(handler);
    else
        Handlers().erase(id);
}

bool HasCommandHandler(int id) { return Handlers().count(id) != 0; }

bool RunCommandHandler(int id, const CommandContext& context)
{
    const auto found = Handlers().find(id);
    // a copy: the handler may take its own registration back while it runs
    const CommandHandler handler = found != Handlers().end() ? found->second : CommandHandler();
    return handler && handler(context);
}

void NoteCommandBound(int id) { Bound().insert(id); }
bool IsCommandBound(int id) { return Bound().count(id) != 0; }

} // namespace vr
