#pragma once
// Every command of the main window's menus, toolbar and keys in one table: its program id (the
// id its language-file texts are keyed by), a name, the main menu's text, its keys, the rule
// that enables it over the document and the selection, and who handles it. The menus and the
// accelerator table are built from it; the window layer maps the ids to its own and binds the
// entries, and a window registers the handler of a command that needs it (a dialog).
#include "document/ProgramCommands.h"

#include <vector>

namespace vr {

using CommandRule = CommandState (*)(int id, CTamDocCore& doc, const CCatalogItem* selected);

struct CCommandInfo
{
    int id = 0;
    const char* name = "";
    // The main menu's text (the key it shows after a tab); empty for a command without a main
    // menu item.
    const wchar_t* text = L"";
    std::vector<CommandKey> keys;
    bool checkable = false;
    // The collection kind whose key this is, for the New and View families whose nine commands
    // share one key; -1 for every other command.
    int kindOfKey = -1;
    // Enabling and check mark over the document and the selection; null for a command whose
    // window answers for it.
    CommandRule rule = nullptr;
    // Its handler is the one a window registers with SetCommandHandler (a dialog); the binding
    // of the document only hands the command on to it.
    bool dialog = false;
};

// Every command, in the order of the main menu, then the context menus, the toolbar and keys.
const std::vector<CCommandInfo>& GetCommandTable();
// The entry of a command id; null for an id that is not in the table.
const CCommandInfo* FindCommand(int id);

// The commands of the table without a handler: a dialog-backed one without a registered handler,
// any other one that no window has bound.
std::vector<int> CommandsWithoutHandler();

// A button of the main toolbar: a command of the table and the picture the window layer draws
// for it, named by what it shows ("coin", or a theme's icon such as "open") and the badge of
// what it does ("add", "edit", "comments", "delete"; empty for none). A separator has id 0.
struct CToolbarButtonInfo
{
    int id = 0;
    const char* picture = "";
    const char* badge = "";
};

// The main toolbar's buttons in their order, before the collection kind and the node cut the
// groups it does not offer.
const std::vector<CToolbarButtonInfo>& GetToolbarButtons();

// Enabling and check mark by the command's rule; disabled for a command without one.
CommandState GetCommandState(int id, CTamDocCore& doc, const CCatalogItem* selected);

} // namespace vr
