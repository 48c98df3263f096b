#pragma once
// The document's item and reference-entry commands without their windows: when each command is
// enabled or checked, and what Delete, Duplicate, Remove Unused, the new reference entries and
// Set new status do to the collection. The window document binds them to its menus and keys and
// gives the list its part (selecting and removing rows). Commands are named by the program's
// command ids.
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

namespace itemcmd {
// New collectible: every id makes a collectible of the collection kind.
constexpr int kNewCollectibleIds[] = {32790, 32774, 32815, 32816, 32819, 32906, 32907, 32911, 32944};
constexpr int kNewCurrency = 32784;
constexpr int kNewCountry = 32772;
constexpr int kNewQuality = 32787;
constexpr int kNewContact = 32897;
constexpr int kDelete = 32801;
constexpr int kDuplicate = 32825;
constexpr int kSetNewStatus = 32958;
constexpr int kComments = 32889;
constexpr int kAddImages = 32890;
constexpr int kEditCountry = 32900;
constexpr int kEditCurrency = 32901;
constexpr int kEditContact = 32902;
constexpr int kEditQuality = 32903;
constexpr int kRemoveUnusedCountries = 32802;
constexpr int kRemoveUnusedCurrencies = 32805;
// View: the collectibles; one id per kind, all of them show node 0.
constexpr int kViewCollectibleIds[] = {32793, 32781, 32817, 32818, 32820, 32908, 32909, 32912, 32943};
constexpr int kViewCurrencies = 32782;
constexpr int kViewCountries = 32780;
constexpr int kViewQuality = 32783;
constexpr int kViewContacts = 32898;
constexpr int kCollectionStatistics = 32935;
constexpr int kFind = 32813;
constexpr int kExport = 32949;
constexpr int kImport = 32950;
constexpr int kGetInfoFromWeb = 32936;
// Sent to the main window to open the selected row's editor.
constexpr int kEdit = 32800;
} // namespace itemcmd

// What later parts of the program plug in, each on its own. Until one is there, the commands
// that need it stay disabled: the editor pages for comments, pictures and the reference entries,
// and the Find, export, import and new-status dialogs.
struct ItemCommandServices
{
    // Find for this document; true on OK (the hits are in the document's search results).
    std::function<bool(CTamDocCore& doc)> find;
    // File dialog, format and writer for these objects.
    std::function<void(CTamDocCore& doc, CItemList& items)> exportItems;
    std::function<void(CTamDocCore& doc)> import;
    // The new-status dialog for the collectible `item`; on true `entry` holds the change.
    std::function<bool(CTamDocCore& doc, CCatalogItem& item, CStatusHistoryEntry& entry)> newStatus;
    bool commentsPage = false;
    bool imagesPage = false;
    bool referencePages = false; // the editors of countries, currencies, qualities, contacts
};
ItemCommandServices& GetItemCommandServices();

struct CommandState
{
    bool enabled = false;
    bool checked = false;
    bool operator==(const CommandState&) const = default;
};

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
    NotFound,      // no container or list holds it (a box said so)
    NothingToDo,   // a node kind whose rows are not deleted
};

// Delete (the question 14605 first). A collectible leaves the container that holds it and goes
// to a recycle bin other than that container, else it is destroyed; a reference entry of the
// node's list is destroyed. `beforeRemoval` runs once nothing can fail any more and before the
// object leaves, so that the list can let go of its row. Hint 110 follows a removal.
DeleteOutcome DeleteItem(CTamDocCore& doc, CCatalogItem* item,
                         const std::function<void(CCatalogItem*)>& beforeRemoval = {});

// Duplicate: the copy in the container holding the collectible, with the next index number when
// the settings ask; hint 100. Null (after the error box) when it cannot be made.
CCatalogItem* DuplicateCollectible(CTamDocCore& doc, CCatalogItem* item);

// Remove Unused Countries and Currencies (the question first): entries that no collectible of
// any container names go; the number removed. Hint 115 or 116 when any went.
int RemoveUnusedCountries(CTamDocCore& doc);
int RemoveUnusedCurrencies(CTamDocCore& doc);

// New Currency, Country, Quality or Contact: the editor on a new entry of that list; on OK the
// list is sorted and hint 100 follows. False when nothing was added.
bool AddNewReferenceEntry(CTamDocCore& doc, int command);

// Edit (Enter, a double click, a link to the object): the object's editor with every page flag
// clear and `navigation` for its record buttons, left out while the gallery is shown, since its
// order is not the list's. A confirmed edit marks the document modified with one hint 202.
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

// Set new status through the dialog; hint 202 on OK.
bool SetNewStatus(CTamDocCore& doc, CCatalogItem* item);

// The reference entry the collectible names for an Edit Country/Currency/Contact/Quality
// command; null when it names none (or the kind has no such list).
CCatalogItem* FindNamedEntry(CTamDocCore& doc, const CCatalogItem* item, int command);

} // namespace vr
