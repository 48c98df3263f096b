#pragma once
// The document's item and reference-entry commands without their windows: when each command is
// enabled or checked, and what Delete, Duplicate, Remove Unused, the new reference entries and
// Set new status do to the collection. The window document binds them to its menus and keys and
// gives the list its part (selecting and removing rows). Commands are named by the program's
// command ids.
#include "base/UserMessage.h"
#include "document/ProgramCommands.h"

#include <wx/string.h>

#include <functional>

namespace vr {

class CCatalogItem;
class CCollectionLists;
class CItemImage;
class CItemList;
class CStatusHistoryEntry;
class CTamDocCore;
class ICollectionAccess;

// The item commands by their names in the command table.
namespace itemcmd = command;

// Registers in the command table (false: takes back) the handlers of the commands that open the
// item editor on a page of their own: Comments, Add Images, and the New and Edit commands of the
// reference entries (their own tabs). The window that brings the editor's pages does; until then
// they stay disabled, as do Find, export, import and Set new status while no window has
// registered its dialog. An entry that cannot be made goes to `tell`.
void SetEditorPageCommands(bool offered, const TellUser& tell = {});

// Enabling and check mark of an item command for the document's node and the selected item
// (may be null); disabled for an id that is not an item command.
CommandState GetItemCommandState(int command, CTamDocCore& doc, const CCatalogItem* selected);
// The node kind a View command shows; -1 for other ids.
int ViewCommandNode(int command);

enum class DeleteOutcome
{
    Declined,      // the question was answered No
    MovedToBin,    // the collectible went to the recycle bin
    Destroyed,     // the collectible or reference entry is gone
    NotFound,      // no container or list holds it (the error says so)
    NothingToDo,   // a node kind whose rows are not deleted
};

// Delete (the question with the title to `ask` first: msg::kDeleteQuestion, or for a collectible
// no recycle bin takes msg::kDeleteFromBinQuestion inside the bin, msg::kDeleteForGoodQuestion
// elsewhere). A collectible leaves the container that holds it and goes to a recycle bin
// other than that container, else it is destroyed; a reference entry of the node's list is
// destroyed. `beforeRemoval` runs once nothing can fail any more and before the object leaves,
// so that the list can let go of its row. ItemDeleted follows a removal. NotFound comes with its
// message in `error`.
DeleteOutcome DeleteItem(CTamDocCore& doc, CCatalogItem* item, const AskUser& ask,
                         const std::function<void(CCatalogItem*)>& beforeRemoval = {},
                         CUserMessage* error = nullptr);

// Duplicate: the copy in the container holding the collectible, with the next index number when
// the settings ask; ItemAdded. Null (with msg::kDuplicateFailed in `error`) when it cannot be made.
CCatalogItem* DuplicateCollectible(CTamDocCore& doc, CCatalogItem* item, CUserMessage* error = nullptr);

// Remove Unused Countries and Currencies (the question to `ask` first): entries that no
// collectible of any container names go; the number removed. UnusedCountriesRemoved or
// UnusedCurrenciesRemoved when any went.
int RemoveUnusedCountries(CTamDocCore& doc, const AskUser& ask);
int RemoveUnusedCurrencies(CTamDocCore& doc, const AskUser& ask);

// New Currency, Country, Quality or Contact: the editor on a new entry of that list; on OK the
// list is sorted and ItemAdded follows. False when nothing was added; `error` gets the message
// of an entry that could not be made.
bool AddNewReferenceEntry(CTamDocCore& doc, int command, CUserMessage* error = nullptr);

// Edit (Enter, a double click, a link to the object): the object's editor with every page flag
// clear and `navigation` for its record buttons, left out while the gallery is shown, since its
// order is not the list's. A confirmed edit marks the document modified with one ItemChanged.
// True when the user confirmed.
bool EditExisting(ICollectionAccess& doc, CCatalogItem& item, CItemList* navigation);
// Comments and Add Images: the same with only the comments page, or the pictures page adding
// one, asked for.
bool EditComments(ICollectionAccess& doc, CCatalogItem& item, CItemList* navigation);
bool EditAddImages(ICollectionAccess& doc, CCatalogItem& item, CItemList* navigation);

// The properties dialog of one of an object's pictures (the lower pane's tooltip link, titled
// `caption`; `contact` for a contact's picture); a change marks the document modified with one
// hint. True when the dialog changed anything.
bool EditPictureProperties(ICollectionAccess& doc, CItemImage& picture, const wxString& caption, bool contact);

// The contact a status change names joins the contact list when the settings ask for a contact
// per new donator; true when it is a new entry. No hint: the rows of the lists wait until the
// caller is done (the item editor, the Set new status command) and it sends ItemAdded once.
bool AddStatusContact(CCollectionLists& doc, const wxString& contact);

// Set new status: the handler registered for the command (the dialog, then ApplyNewStatus); false
// for a row that is no collectible or when nothing changed.
bool SetNewStatus(CTamDocCore& doc, CCatalogItem* item);
// The change the new-status dialog gave, applied to the collectible: a contact it names joins
// the contacts (ItemAdded), then ItemChanged. False for a row that is no collectible.
bool ApplyNewStatus(CTamDocCore& doc, CCatalogItem& item, const CStatusHistoryEntry& entry);

// The reference entry the collectible names for an Edit Country/Currency/Contact/Quality
// command; null when it names none (or the kind has no such list).
CCatalogItem* FindNamedEntry(CTamDocCore& doc, const CCatalogItem* item, int command);

} // namespace vr
