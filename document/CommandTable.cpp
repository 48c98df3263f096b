/*
 * Holds the program's commands and toolbar buttons as two constant tables and answers questions
 * about them. Small builder functions make each row: Item or Window creates it, and Dialog,
 * Checkable and OfKind may then wrap it to set one more property. Both tables are built on the
 * first request and shared from then on. A state query looks up the row by id and calls the rule
 * stored in it, while the handler check walks the whole table and compares it with what has been
 * registered or bound.
 */
#include "document/CommandTable.h"

#include "document/ItemCommands.h"

#include <wx/defs.h>

#include <algorithm>

namespace vr {

namespace {

using K = CommandKey;
using namespace command;

// A command of the document's item commands: their one rule answers for every one of them.
CCommandInfo Item(int id, const char* name, const wchar_t* text, std::vector<CommandKey> keys = {})
{
    // Fields not set here keep their defaults, so a plain item is neither a dialog nor checkable
    // until a wrapper says so.
    CCommandInfo info;
    info.id = id;
    info.name = name;
    info.text = text;
    info.keys = std::move(keys);
    // Only the address is stored. GetCommandState calls it later with the id, so one function can
    // serve all these rows.
    info.rule = &GetItemCommandState;
    return info;
}

// A command whose window answers for its enabling.
CCommandInfo Window(int id, const char* name, const wchar_t* text, std::vector<CommandKey> keys = {})
{
    CCommandInfo info = Item(id, name, text, std::move(keys));
    // Without a rule, GetCommandState answers with a default CommandState and doesn't look at the
    // document.
    info.rule = nullptr;
    return info;
}

// A command whose handler a window registers: it brings the dialog.
CCommandInfo Dialog(CCommandInfo info)
{
    // The flag makes CommandsWithoutHandler stricter: a dialog command counts as missing until it
    // has a registered handler, even when its id is already bound.
    info.dialog = true;
    return info;
}

// Like the other wrappers, takes the row by value and returns it changed, so calls can be nested:
// Checkable(OfKind(0, Item(...))) sets the rule first, then the kind, then this flag. The wrappers
// set different fields, so their order among themselves doesn't matter.
CCommandInfo Checkable(CCommandInfo info)
{
    info.checkable = true;
    return info;
}

// Records the collection kind that tells apart commands sharing one key. The nine commands on
// Ctrl+1 carry kinds 0 to 8, and so do the nine view commands on Alt+1, so a key alone doesn't
// identify a row in these groups.
CCommandInfo OfKind(int kind, CCommandInfo info)
{
    info.kindOfKey = kind;
    return info;
}

// Builds the rows in menu order, followed by commands that have only a context menu, a toolbar
// button or a key. An id should stand in one row only, because FindCommand stops at the first
// match.
std::vector<CCommandInfo> MakeTable()
{
    // The part of a text after the tab is only a label; the keys themselves are in the list that
    // follows it. Edit, for example, shows Enter but also lists F2 and Alt+Enter. When a shortcut
    // changes, both places need the change.
    return {
        // File
        Window(kFileNew, "FileNew", L"&New...\tCtrl+N", {{K::kCtrl, 'N'}}),
        Window(kFileOpen, "FileOpen", L"&Open...\tCtrl+O", {{K::kCtrl, 'O'}}),
        Window(kFileSave, "FileSave", L"&Save\tCtrl+S", {{K::kCtrl, 'S'}}),
        Window(kFileSaveAs, "FileSaveAs", L"Save &As..."),
        Window(kSaveView, "SaveView", L"Sav&e View..."),
        Window(kPageSetup, "PageSetup", L"Page Set&up..."),
        Window(kPrint, "Print", L"&Print...\tCtrl+P", {{K::kCtrl, 'P'}}),
        Window(kPrintPreview, "PrintPreview", L"Print Pre&view"),
        Window(kPrintSetup, "PrintSetup", L"P&rint Setup..."),
        Window(kRecentFile, "RecentFile", L"Recent File"),
        Window(kExit, "Exit", L"E&xit"),
        // Collection
        OfKind(0, Item(kNewCoin, "NewCoin", L"New &Coin...\tCtrl+1", {{K::kCtrl, '1'}})),
        OfKind(1, Item(kNewBanknote, "NewBanknote", L"New &Banknote...\tCtrl+1", {{K::kCtrl, '1'}})),
        OfKind(4, Item(kNewBook, "NewBook", L"New Boo&k...\tCtrl+1", {{K::kCtrl, '1'}})),
        OfKind(2, Item(kNewPoster, "NewPoster", L"New Poster...\tCtrl+1", {{K::kCtrl, '1'}})),
        OfKind(3, Item(kNewStamp, "NewStamp", L"New Stamp..\tCtrl+1", {{K::kCtrl, '1'}})),
        OfKind(5, Item(kNewDisc, "NewDisc", L"New Disc...\tCtrl+1", {{K::kCtrl, '1'}})),
        OfKind(6, Item(kNewMovie, "NewMovie", L"New &Movie...\tCtrl+1", {{K::kCtrl, '1'}})),
        OfKind(7, Item(kNewMedal, "NewMedal", L"New &Medal...\tCtrl+1", {{K::kCtrl, '1'}})),
        OfKind(8, Item(kAddCollectible, "AddCollectible", L"Add collectible...\tCtrl+1", {{K::kCtrl, '1'}})),
        Window(kEdit, "Edit", L"&Edit...\tEnter",
               {{K::kNone, WXK_F2}, {K::kNone, WXK_RETURN}, {K::kAlt, WXK_RETURN}}),
        Dialog(Item(kEditCountry, "EditCountry", L"Edit &Country...")),
        Dialog(Item(kEditCurrency, "EditCurrency", L"Edit C&urrency...")),
        Dialog(Item(kEditQuality, "EditQuality", L"Edit &Quality...")),
        Dialog(Item(kEditContact, "EditContact", L"Edit C&ontact...")),
        Window(kViewUsingNone, "ViewUsingNone", L"None"),
        Dialog(Item(kAddImages, "AddImages", L"Add Ima&ges...\tCtrl+I", {{K::kCtrl, 'I'}})),
        Dialog(Item(kSetNewStatus, "SetNewStatus", L"&Set new status...")),
        Dialog(Item(kComments, "Comments", L"Comments...\tCtrl+K", {{K::kCtrl, 'K'}})),
        Item(kDuplicate, "Duplicate", L"&Duplicate...\tCtrl+D", {{K::kCtrl, 'D'}}),
        Dialog(Window(kMoveIntoContainer, "MoveIntoContainer", L"&Move into...\tCtrl+M", {{K::kCtrl, 'M'}})),
        Item(kDelete, "Delete", L"&Delete...\tCtrl+Del", {{K::kCtrl, WXK_DELETE}}),
        Dialog(Window(kNewContainer, "NewContainer", L"&New container")),
        Window(kDeleteContainer, "DeleteContainer", L"&Delete container..."),
        Window(kSynchronize, "Synchronize", L"Synchroni&ze..."),
        Dialog(Window(kContainerProperties, "ContainerProperties", L"Container &properties...")),
        Window(kGetInfoFromWeb, "GetInfoFromWeb", L"Get info from &web...", {{K::kCtrl, 'W'}}),
        Window(kSubmit, "Submit", L"&Submit..."),
        Dialog(Item(kNewCurrency, "NewCurrency", L"New &Currency...\tCtrl+2", {{K::kCtrl, '2'}})),
        Dialog(Item(kNewCountry, "NewCountry", L"New C&ountry...\tCtrl+3", {{K::kCtrl, '3'}})),
        Dialog(Item(kNewQuality, "NewQuality", L"New &Quality...\tCtrl+4", {{K::kCtrl, '4'}})),
        Dialog(Item(kNewContact, "NewContact", L"New Contact...\tCtrl+5", {{K::kCtrl, '5'}})),
        Window(kOptions, "Options", L"Optio&ns...\tF9", {{K::kNone, WXK_F9}}),
        // Tools
        Dialog(Item(kFind, "Find", L"&Find...\tCtrl+F", {{K::kCtrl, 'F'}})),
        Dialog(Item(kExport, "Export", L"&Export...")),
        Dialog(Item(kImport, "Import", L"&Import...")),
        Window(kPluginsNone, "PluginsNone", L"None"),
        Window(kDatesCalculator, "DatesCalculator", L"&Dates Calculator..."),
        Window(kCalculator, "Calculator", L"Calc&ulator..."),
        Window(kUpdateCurrenciesList, "UpdateCurrenciesList", L"Update C&urrencies List..."),
        Item(kRemoveUnusedCurrencies, "RemoveUnusedCurrencies", L"&Remove Unused Currencies..."),
        Window(kUpdateCountriesList, "UpdateCountriesList", L"Update &Countries List..."),
        Item(kRemoveUnusedCountries, "RemoveUnusedCountries", L"Re&move Unused Countries..."),
        // View
        Checkable(Window(kViewToolbar, "ViewToolbar", L"&Toolbar")),
        Checkable(Window(kViewInfoBar, "ViewInfoBar", L"&Info Bar")),
        Checkable(Window(kViewListFilter, "ViewListFilter", L"&List Filter")),
        Checkable(Window(kViewCollectionTree, "ViewCollectionTree", L"Collection Tr&ee")),
        Checkable(Window(kViewImageBar, "ViewImageBar", L"Ima&ge Bar")),
        Checkable(Window(kViewMainBar, "ViewMainBar", L"&Main Bar")),
        Checkable(Window(kViewStatusBar, "ViewStatusBar", L"&Status Bar")),
        Checkable(Window(kFullScreen, "FullScreen", L"&Full Screen\tF11", {{K::kNone, WXK_F11}})),
        Checkable(OfKind(0, Item(kViewCoins, "ViewCoins", L"Coi&ns\tAlt+1", {{K::kAlt, '1'}}))),
        Checkable(OfKind(1, Item(kViewBanknotes, "ViewBanknotes", L"&Banknotes\tAlt+1", {{K::kAlt, '1'}}))),
        Checkable(OfKind(4, Item(kViewBooks, "ViewBooks", L"Boo&ks\tAlt+1", {{K::kAlt, '1'}}))),
        Checkable(OfKind(2, Item(kViewPosters, "ViewPosters", L"Pos&ters\tAlt+1", {{K::kAlt, '1'}}))),
        Checkable(OfKind(3, Item(kViewStamps, "ViewStamps", L"Stam&ps\tAlt+1", {{K::kAlt, '1'}}))),
        Checkable(OfKind(5, Item(kViewDiscs, "ViewDiscs", L"&Discs\tAlt+1", {{K::kAlt, '1'}}))),
        Checkable(OfKind(6, Item(kViewMovies, "ViewMovies", L"&Movies\tAlt+1", {{K::kAlt, '1'}}))),
        Checkable(OfKind(7, Item(kViewMedals, "ViewMedals", L"&Medals\tAlt+1", {{K::kAlt, '1'}}))),
        // the custom kind's text is its collection's plural noun
        Checkable(OfKind(8, Item(kViewCustom, "ViewCustom", L"ID_VIEW_CUSTOMS", {{K::kAlt, '1'}}))),
        Checkable(Item(kViewCurrencies, "ViewCurrencies", L"Currenc&y\tAlt+2", {{K::kAlt, '2'}})),
        Checkable(Item(kViewCountries, "ViewCountries", L"&Countries\tAlt+3", {{K::kAlt, '3'}})),
        Checkable(Item(kViewQuality, "ViewQuality", L"&Quality\tAlt+4", {{K::kAlt, '4'}})),
        Checkable(Item(kViewContacts, "ViewContacts", L"C&ontacts\tAlt+5", {{K::kAlt, '5'}})),
        Checkable(Window(kLanguageDefault, "LanguageDefault", L"&English (default)")),
        Window(kSettings, "Settings", L"&Settings...\tF12", {{K::kNone, WXK_F12}}),
        // Help
        Window(kHelp, "Help", L"&Help\tF1", {{K::kNone, WXK_F1}}),
        Window(kHotKeys, "HotKeys", L"Hot &Keys..."),
        Window(kCheckNewVersion, "CheckNewVersion", L"&Check for New Version..."),
        Window(kWebSite, "WebSite", L"Our &Web-site..."),
        Window(kForum, "Forum", L"&Forum..."),
        Window(kAbout, "About", L"&About Vandrel..."),
        // The context menus of the list and of the lower pane, and the toolbar
        Window(kOpenLink, "OpenLink", L"", {{K::kCtrl, 'L'}}),
        Window(kSaveImageAs, "SaveImageAs", L""),
        Window(kCopyImage, "CopyImage", L""),
        Window(kViewExif, "ViewExif", L""),
        Window(kRotateLeft, "RotateLeft", L""),
        Window(kRotateRight, "RotateRight", L""),
        Item(kCollectionStatistics, "CollectionStatistics", L""),
        // Keys without a menu item
        Window(kCopy, "Copy", L"", {{K::kCtrl, 'C'}, {K::kCtrl, WXK_INSERT}}),
        Window(kCut, "Cut", L"", {{K::kCtrl, 'X'}, {K::kShift, WXK_DELETE}}),
        Window(kPaste, "Paste", L"", {{K::kCtrl, 'V'}, {K::kShift, WXK_INSERT}}),
        Window(kUndo, "Undo", L"", {{K::kCtrl, 'Z'}, {K::kAlt, WXK_BACK}}),
        Window(kNextPane, "NextPane", L"", {{K::kNone, WXK_F6}}),
        Window(kPreviousPane, "PreviousPane", L"", {{K::kShift, WXK_F6}}),
    };
}

// The four buttons of a group of objects: add one, edit, comments and delete the selected one.
void AddToolbarGroup(std::vector<CToolbarButtonInfo>& buttons, const char* picture, int addCommand)
{
    // Only the add command differs between groups. Edit, comments and delete use the same ids in
    // each group, so a command id alone doesn't tell which button is meant; the picture name or
    // the position does.
    buttons.push_back({addCommand, picture, "add"});
    buttons.push_back({kEdit, picture, "edit"});
    buttons.push_back({kComments, picture, "comments"});
    buttons.push_back({kDelete, picture, "delete"});
}

// Positions in the result count from 0 and separators take one each, as the ranges noted beside
// the groups show. A button inserted or removed here shifts every later position, and those notes
// must then follow.
std::vector<CToolbarButtonInfo> MakeToolbar()
{
    // A default-constructed button stands for a separator, and copies of this one are used
    // throughout.
    const CToolbarButtonInfo separator;
    // Takes positions 0 to 8: three file buttons, a separator at 3, four more buttons and a
    // separator at 8. The first group therefore starts at 9.
    std::vector<CToolbarButtonInfo> buttons = {
        {kFileNew, "new"},   {kFileOpen, "open"}, {kFileSave, "save"},
        separator,
        {kPrint, "print"},   {kSaveView, "save-view"}, {kFind, "find"}, {kCollectionStatistics, "statistics"},
        separator,
    };
    // The five groups for objects take 20 positions, 9 to 28. Coin, banknote and general share one
    // add command and differ only in their picture.
    AddToolbarGroup(buttons, "coin", kAddCollectible);       // 9-12
    AddToolbarGroup(buttons, "banknote", kAddCollectible);   // 13-16
    AddToolbarGroup(buttons, "disc", kNewDisc);              // 17-20
    AddToolbarGroup(buttons, "movie", kNewMovie);            // 21-24
    AddToolbarGroup(buttons, "general", kAddCollectible);    // 25-28
    // This separator is position 29, between the groups for objects and the groups for the lists
    // they refer to.
    buttons.push_back(separator);
    AddToolbarGroup(buttons, "currency", kNewCurrency);      // 30-33
    AddToolbarGroup(buttons, "contact", kNewContact);        // 34-37
    AddToolbarGroup(buttons, "country", kNewCountry);        // 38-41
    AddToolbarGroup(buttons, "quality", kNewQuality);        // 42-45
    // Fills positions 46 to 51, so the toolbar has 52 entries, separators included.
    buttons.insert(buttons.end(), {separator, {kExport, "export"}, {kImport, "import"}, separator,
                                   {kSettings, "settings"}, {kHelp, "help"}});
    return buttons;
}

} // namespace

const std::vector<CToolbarButtonInfo>& GetToolbarButtons()
{
    // A local static is built once, on the first call, and C++ guarantees this even when several
    // threads arrive together. The reference returned stays valid until the program's statics are
    // destroyed.
    static const std::vector<CToolbarButtonInfo> buttons = MakeToolbar();
    return buttons;
}

const std::vector<CCommandInfo>& GetCommandTable()
{
    // The table is constant after it is built, so its rows don't move. This is what lets
    // FindCommand hand out pointers into it.
    static const std::vector<CCommandInfo> table = MakeTable();
    return table;
}

// Searches from the front and returns a pointer to the table's own row, or null for an id that
// isn't in the table. Callers must test for null and must not delete the result.
const CCommandInfo* FindCommand(int id)
{
    const std::vector<CCommandInfo>& table = GetCommandTable();
    const auto found = std::find_if(table.begin(), table.end(), [id](const CCommandInfo& c) { return c.id == id; });
    return found != table.end() ? &*found : nullptr;
}

// Lists, in table order, the ids that nothing would carry out at the moment of the call. A
// registered handler is enough for any command. Without one, a binding is enough for an ordinary
// command but not for a dialog command. Because handlers are registered by windows, the list means
// little before those windows have done so.
std::vector<int> CommandsWithoutHandler()
{
    std::vector<int> ids;
    for (const CCommandInfo& info : GetCommandTable())
        if (!HasCommandHandler(info.id) && (info.dialog || !IsCommandBound(info.id)))
            ids.push_back(info.id);
    return ids;
}

// Unknown ids and commands without a rule both get a default CommandState, so a caller can't tell
// the two apart from the answer. The document and the selected item go to the rule unchanged,
// which makes the rule responsible for a null selection.
CommandState GetCommandState(int id, CTamDocCore& doc, const CCatalogItem* selected)
{
    const CCommandInfo* info = FindCommand(id);
    return info && info->rule ? info->rule(id, doc, selected) : CommandState();
}

} // namespace vr
