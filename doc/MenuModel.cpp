/*
 * Describes the program's menus as trees of CMenuNode values and fits them to one collection.
 * GetMenuResource hands out a copy of a built-in tree, PruneMenu takes out what the collection
 * does not use and fills in view templates and plug-ins, and TranslateMenu replaces texts and adds
 * the languages; LoadTranslatedMenu runs them in that order. Many context menus borrow their
 * entries from the main menu, which is built once and stays constant, since changes are made on
 * copies. The accelerator table stands apart and depends on the collection kind alone.
 */
#include "doc/MenuModel.h"

#include <wx/defs.h>
#include <wx/wxcrt.h>

#include <algorithm>
#include <initializer_list>

namespace vr {

namespace {

CMenuNode Item(int id, const wchar_t* text)
{
    CMenuNode node;
    node.id = id;
    node.text = text;
    node.checkable = menu::IsCheckableCommand(id);
    return node;
}

CMenuNode Sep() { return CMenuNode(); }

CMenuNode Popup(const wchar_t* text, std::initializer_list<CMenuNode> items)
{
    CMenuNode node;
    node.popup = true;
    node.text = text;
    node.children = items;
    return node;
}

CMenuNode Root(std::initializer_list<CMenuNode> popups)
{
    CMenuNode node;
    node.popup = true;
    node.children = popups;
    return node;
}

const CMenuNode& MainMenu()
{
    // Built on the first call and shared from then on. It holds the New and View commands of all
    // nine kinds, which is why several show the same Ctrl+1 or Alt+1; PruneMenu leaves those of
    // one kind in the copy.
    static const CMenuNode menu = Root({
        Popup(L"&File",
              {Item(57600, L"&New...\tCtrl+N"), Item(57601, L"&Open...\tCtrl+O"), Sep(),
               Item(57603, L"&Save\tCtrl+S"), Item(57604, L"Save &As..."), Item(32814, L"Sav&e View..."), Sep(),
               Item(32942, L"Page Set&up..."), Item(57607, L"&Print...\tCtrl+P"), Item(57609, L"Print Pre&view"),
               Item(57606, L"P&rint Setup..."), Sep(), Item(57616, L"Recent File"), Sep(), Item(57665, L"E&xit")}),
        Popup(L"&Collection",
              {Item(32790, L"New &Coin...\tCtrl+1"), Item(32774, L"New &Banknote...\tCtrl+1"),
               Item(32819, L"New Boo&k...\tCtrl+1"), Item(32815, L"New Poster...\tCtrl+1"),
               Item(32816, L"New Stamp..\tCtrl+1"), Item(32906, L"New Disc...\tCtrl+1"),
               Item(32907, L"New &Movie...\tCtrl+1"), Item(32911, L"New &Medal...\tCtrl+1"),
               Item(32944, L"Add collectible...\tCtrl+1"), Sep(), Item(32800, L"&Edit...\tEnter"),
               Popup(L"Edit",
                     {Item(32900, L"Edit &Country..."), Item(32901, L"Edit C&urrency..."),
                      Item(32903, L"Edit &Quality..."), Item(32902, L"Edit C&ontact...")}),
               Popup(L"View Using", {Item(32892, L"None")}), Item(32890, L"Add Ima&ges...\tCtrl+I"),
               Item(32958, L"&Set new status..."), Item(32889, L"Comments...\tCtrl+K"),
               Item(32825, L"&Duplicate...\tCtrl+D"), Item(32956, L"&Move into...\tCtrl+M"),
               Item(32801, L"&Delete...\tCtrl+Del"), Sep(), Item(32953, L"&New container"),
               Item(32954, L"&Delete container..."), Item(32957, L"Synchroni&ze..."),
               Item(32955, L"Container &properties..."), Sep(), Item(32936, L"Get info from &web..."),
               Item(32952, L"&Submit..."), Sep(), Item(32784, L"New &Currency...\tCtrl+2"),
               Item(32772, L"New C&ountry...\tCtrl+3"), Item(32787, L"New &Quality...\tCtrl+4"),
               Item(32897, L"New Contact...\tCtrl+5"), Sep(), Item(32823, L"Optio&ns...\tF9")}),
        Popup(L"&Tools",
              {Item(32813, L"&Find...\tCtrl+F"), Sep(), Item(32949, L"&Export..."), Item(32950, L"&Import..."),
               Sep(), Popup(L"Plugins", {Item(32904, L"None")}), Sep(), Item(32896, L"&Dates Calculator..."),
               Item(32796, L"Calc&ulator..."), Sep(), Item(32806, L"Update C&urrencies List..."),
               Item(32805, L"&Remove Unused Currencies..."), Sep(), Item(32803, L"Update &Countries List..."),
               Item(32802, L"Re&move Unused Countries...")}),
        Popup(L"&View",
              {Item(59392, L"&Toolbar"), Item(32794, L"&Info Bar"), Item(32948, L"&List Filter"),
               Item(32910, L"Collection Tr&ee"), Item(32895, L"Ima&ge Bar"), Item(32824, L"&Main Bar"),
               Item(59393, L"&Status Bar"), Sep(), Item(32893, L"&Full Screen\tF11"), Sep(),
               Item(32793, L"Coi&ns\tAlt+1"), Item(32781, L"&Banknotes\tAlt+1"), Item(32820, L"Boo&ks\tAlt+1"),
               Item(32818, L"Pos&ters\tAlt+1"), Item(32817, L"Stam&ps\tAlt+1"), Item(32908, L"&Discs\tAlt+1"),
               Item(32909, L"&Movies\tAlt+1"), Item(32912, L"&Medals\tAlt+1"), Item(32943, L"ID_VIEW_CUSTOMS"),
               Item(32782, L"Currenc&y\tAlt+2"), Item(32780, L"&Countries\tAlt+3"), Item(32783, L"&Quality\tAlt+4"),
               Item(32898, L"C&ontacts\tAlt+5"), Sep(),
               Popup(L"Interface &Language", {Item(32915, L"&English (default)")}),
               Item(32777, L"&Settings...\tF12")}),
        Popup(L"&Help",
              {Item(32778, L"&Help\tF1"), Item(32779, L"Hot &Keys..."), Sep(),
               Item(32812, L"&Check for New Version..."), Item(32799, L"Our &Web-site..."),
               Item(32891, L"&Forum..."), Sep(), Item(57664, L"&About Vandrel...")}),
    });
    return menu;
}

// A context-menu entry: the item of the same command in the main menu.
CMenuNode Ref(int id)
{
    if (id == 0)
        return Sep();
    if (id == menu::kOpenLink)
        return Item(id, L"Open &Link...\tCtrl+L");
    const CMenuNode* item = FindMenuItem(MainMenu(), id);
    return item ? *item : Item(id, L"");
}

// Looks up the ids first and then inserts the ready-made pop-ups at extraAt, a position that
// counts separators too. A position past the end is lowered to the end, because inserting beyond
// it would be undefined.
CMenuNode Refs(std::initializer_list<int> ids, std::vector<CMenuNode> extra = {}, size_t extraAt = 0)
{
    CMenuNode popup;
    popup.popup = true;
    popup.text = wxS("_COLLECTION_");
    for (int id : ids)
        popup.children.push_back(Ref(id));
    popup.children.insert(popup.children.begin() + static_cast<std::ptrdiff_t>(std::min(extraAt, popup.children.size())),
                          extra.begin(), extra.end());
    CMenuNode root;
    root.popup = true;
    root.children.push_back(popup);
    return root;
}

CMenuNode PopupOf(const wchar_t* text, std::initializer_list<int> ids)
{
    CMenuNode popup;
    popup.popup = true;
    popup.text = text;
    for (int id : ids)
        popup.children.push_back(Ref(id));
    return popup;
}

// The position in both arrays is the collection kind, so they must stay in step: position 2 pairs
// New Poster 32815 with Posters 32818, position 3 New Stamp 32816 with Stamps 32817, although the
// two view ids run the other way round.
const int kNewCommands[] = {32790, 32774, 32815, 32816, 32819, 32906, 32907, 32911, 32944};
const int kViewCommands[] = {32793, 32781, 32818, 32817, 32820, 32908, 32909, 32912, 32943};

// Removes the command wherever it occurs, at any depth, and tells whether something went. The id 0
// matches nothing, so separators stay. A pop-up emptied this way stays as well, which keeps the
// pop-ups in step with the caption tables.
bool RemoveCommand(CMenuNode& menu, int id)
{
    bool removed = false;
    auto& items = menu.children;
    // Runs backwards so that an erase does not shift the entries still to be visited.
    for (size_t i = items.size(); i-- > 0;) {
        if (items[i].popup) {
            // The recursive call stands first: with removed on the left, an earlier hit would
            // short-circuit the search of the remaining pop-ups.
            removed = RemoveCommand(items[i], id) || removed;
        } else if (items[i].id == id && id != 0) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    return removed;
}

// The pop-up that holds the placeholder item, searched depth first.
CMenuNode* FindPopupHolding(CMenuNode& menu, int id)
{
    // Entries directly under the menu passed in are not considered, just those inside its pop-ups.
    // The returned pointer leads into the parent's children vector and holds until that vector
    // changes.
    for (CMenuNode& item : menu.children) {
        if (!item.popup)
            continue;
        for (const CMenuNode& inner : item.children)
            if (!inner.popup && inner.id == id)
                return &item;
        if (CMenuNode* found = FindPopupHolding(item, id))
            return found;
    }
    return nullptr;
}

// False means keep the text the menu has. That is the answer while no interface language is
// active, and when the text for the id is absent or empty.
bool DefaultLookup(unsigned id, wxString& text)
{
    if (!IsInterfaceLanguageActive())
        return false;
    CLangString s;
    if (!s.LoadString(id) || s.IsEmpty())
        return false;
    text = s.GetText();
    return true;
}

// Walks one menu tree and replaces its texts. Commands are looked up by their own id; pop-ups take
// theirs from captions in the order they are met, and cursor, shared by the recursive calls, marks
// the next one.
struct Translator
{
    const CMenuContext& context;
    const std::vector<unsigned>& captions;
    size_t cursor = 0;

    bool Lookup(unsigned id, wxString& text) const
    {
        return context.lookup ? context.lookup(id, text) : DefaultLookup(id, text);
    }

    void Run(CMenuNode& menu)
    {
        for (CMenuNode& item : menu.children) {
            if (item.IsSeparator())
                continue;
            if (item.popup) {
                // With an empty table the pop-up is not entered either, so the entries inside keep
                // their texts too.
                if (captions.empty())
                    continue;   // a pop-up counts as an item without a text of its own
                if (cursor < captions.size()) {
                    wxString text;
                    if (Lookup(captions[cursor], text))
                        item.text = text;
                }
                // Moves on even when the lookup found nothing, and before the descent, so a parent
                // takes its caption ahead of its children.
                ++cursor;
                Run(item);
                continue;
            }
            if (item.id == menu::kLanguageDefault) {
                // The return after this call is needed: the call appends to the vector the loop is
                // walking, which may reallocate it and leave the iterators and item dangling.
                AppendLanguageItems(menu);
                return;
            }
            if (item.id >= menu::kFirstPlugin && item.id < menu::kFirstPlugin + menu::kMaxPlugins)
                return;   // plug-in names stay as their descriptions give them
            if (item.id == menu::kViewCustom) {
                wxString noun = context.pluralNoun;
                // An empty noun has no first character to change, hence the test. The noun toys
                // gives &Toys, with Alt+1 after the tab.
                if (!noun.empty())
                    noun[0] = wxToupper(noun[0]);
                item.text = wxS("&") + noun + wxS("\tAlt+1");
                continue;
            }
            wxString text;
            if (Lookup(static_cast<unsigned>(item.id), text))
                item.text = text;
        }
    }

    void AppendLanguageItems(CMenuNode& menu) const
    {
        // Ids go out in list order, so a command minus kFirstLanguageCommand is the index into
        // context.languages. Languages beyond the last reserved id are left out.
        int id = kFirstLanguageCommand;
        for (const LanguageMenuItem& language : context.languages) {
            if (id > kLastLanguageCommand)
                break;
            CMenuNode node;
            node.id = id++;
            node.text = language.text;
            node.checkable = true;
            node.checked = language.checked;
            menu.children.push_back(node);
        }
    }
};

void CollectIds(const CMenuNode& menu, std::vector<int>& ids)
{
    for (const CMenuNode& item : menu.children) {
        if (item.popup)
            CollectIds(item, ids);
        else if (item.id != 0)
            ids.push_back(item.id);
    }
}

} // namespace

namespace menu {

// A kind outside 0 to 8 gives 0, which RemoveCommand ignores and GetAcceleratorTable replaces by
// the coin command.
int NewCommandOfKind(int kind) { return kind >= 0 && kind <= 8 ? kNewCommands[kind] : 0; }
int ViewCommandOfKind(int kind) { return kind >= 0 && kind <= 8 ? kViewCommands[kind] : 0; }

bool IsCheckableCommand(int id)
{
    switch (id) {
    case 59392: case 32794: case 32948: case 32910: case 32895: case 32824: case 59393: // bars
    case 32893:                                                                            // full screen
    case kLanguageDefault:
    case 32782: case 32780: case 32783: case 32898:                                        // reference views
    case 32928: case 32929: case 32933:                                                    // rich editor options
    case 32930: // load: shown checked and greyed on a read-only comments tab
        return true;
    default:
        break;
    }
    if (std::find(std::begin(kViewCommands), std::end(kViewCommands), id) != std::end(kViewCommands))
        return true;
    if (id >= kFirstLanguageCommand && id <= kLastLanguageCommand)
        return true;
    return id >= kFirstViewTemplate && id < kFirstViewTemplate + kMaxViewTemplates;
}

} // namespace menu

void CMenuContext::SetFieldsOfKind(int kind)
{
    if (kind == 8) {
        hasCountries = hasCurrencies = hasQuality = false;
        return;
    }
    // By the order of kNewCommands, discs (5) go without countries, and coins, banknotes and
    // stamps (0, 1, 3) are the kinds with currencies.
    hasCountries = kind != 5;
    hasCurrencies = kind == 0 || kind == 1 || kind == 3;
    hasQuality = true;
}

// Returns a separate tree on each call, which the caller may change without touching the main
// menu; an unknown id gives nullopt.
std::optional<CMenuNode> GetMenuResource(unsigned resourceId)
{
    using namespace menu;
    switch (resourceId) {
    case kMainMenu: return MainMenu();
    case kBarsMenu: return Refs({59392, 32794, 32910, 32895, 32824, 0, 59393, 0, 32893});
    case kListMenu:
        // Position 11 follows the nine New commands (0 to 8), the separator (9) and Edit (10), so
        // the three pop-ups land between Edit and Add Images. Adding or removing an id ahead of
        // them means changing the 11.
        return Refs({32790, 32774, 32819, 32815, 32816, 32906, 32907, 32911, 32944, 0, 32800, 32890, 32958, 32889,
                     32825, 32956, 32801, 0, 32936, 32952, 0, 32784, 32772, 32787, 32897, 0, 32814, 32893},
                    {PopupOf(L"Edit", {32900, 32901, 32903, 32902}), PopupOf(L"View Using", {32892}),
                     PopupOf(L"Plugins", {32904})},
                    11);
    case kEmptyListMenu:
        return Refs({32790, 32774, 32819, 32815, 32816, 32906, 32907, 32911, 32944, 0, 32784, 32772, 32787, 32897, 0,
                     32893});
    case kCurrencyListMenu: return Refs({32784, 0, 32800, 32890, 32889, 32801, 0, 32814, 32893});
    case kCountryListMenu: return Refs({32772, 0, 32800, 32890, 32894, 32889, 32801, 0, 32814, 32893});
    case kContactListMenu: return Refs({32897, 0, 32800, 32890, 32894, 32889, 32801, 0, 32814, 32893});
    case kQualityListMenu: return Refs({32787, 0, 32800, 32890, 32889, 32801, 0, 32814, 32893});
    case kChartMenu:
        return Root({Popup(L"Chart", {Item(32821, L"&Save image as ..."), Item(32822, L"&Copy image"), Sep(),
                                      Item(32893, L"&Full Screen\tF11"), Item(32814, L"Save View...")})});
    case kImagesPageMenu:
        return Root({Popup(L"Images",
                           {Item(32828, L"&Add image...\tIns"), Item(32947, L"Add li&nk to image..."),
                            Item(32934, L"&Edit...\tF2"), Item(32826, L"&Delete image ...\tDel"),
                            Item(32821, L"&Save image as ...\tCtrl+S"), Item(32831, L"View EXI&F..."),
                            Item(32830, L"&Copy to clipboard\tCtrl+C"), Item(32945, L"&Paste from clipboard\tCtrl+V"),
                            Item(32946, L"Show &tooltips"), Item(32778, L"&Help\tF1")})});
    case kGalleryImageMenu:
    case kPaneImageMenu:
        return Root({Popup(L"Image",
                           {Item(32800, L"&Edit...\tEnter"), Item(32821, L"&Save image as ..."),
                            Item(32822, L"&Copy image"), Item(32831, L"View &EXIF..."), Item(32833, L"&Rotate Left"),
                            Item(32834, L"R&otate Right"), Item(32893, L"&Full Screen\tF11")})});
    case kRichEditOptionsMenu:
        return Root({Popup(L"RichEdit",
                           {Item(32928, L"Show &buttons"), Item(32929, L"Show &ruler"), Sep(),
                            Item(32933, L"&Wrap to window\tCtrl+W"), Sep(), Item(32930, L"&Load...\tCtrl+O"),
                            Item(32931, L"&Save...\tCtrl+S"), Sep(), Item(32932, L"&Help...\tF1")})});
    case kTreeMenu:
        // what acts on the collection as a whole: new items, containers and reference entries
        return Refs({32790, 32774, 32819, 32815, 32816, 32906, 32907, 32911, 32944, 0, 32953, 32954, 32955, 0, 32784,
                     32772, 32787, 32897, 0, 32813, 0, 32823});
    case kOtherListMenu:
        return Refs({32790, 32774, 32819, 32815, 32816, 32906, 32907, 32911, 32944, 0, 32800, 32894, 32889, 32801, 0,
                     32784, 32772, 32787, 32897, 0, 32893, 32814});
    default: return std::nullopt;
    }
}

// Meant for one run on a fresh menu: the pop-ups for templates and plug-ins are found by their
// None entry, which is gone once real entries have replaced it.
void PruneMenu(CMenuNode& menu, const CMenuContext& context)
{
    // For kind 3 this leaves New Stamp 32816 and Stamps 32817. A kind outside 0 to 8 is not
    // skipped in the loop, so the commands of all nine go.
    for (int kind = 0; kind <= 8; ++kind) {
        if (kind == context.collectionKind)
            continue;
        RemoveCommand(menu, menu::NewCommandOfKind(kind));
        RemoveCommand(menu, menu::ViewCommandOfKind(kind));
    }
    RemoveCommand(menu, 32936);
    RemoveCommand(menu, 32952);
    if (!context.remoteDatabase)
        RemoveCommand(menu, 32957);
    // Containers in use, or more than one present, keep the commands that manage them, while
    // moving needs a second container. With useContainers set and one container, New container
    // stays and Move into goes.
    if (!context.useContainers && context.containerCount <= 1)
        for (int id : {32953, 32954, 32955})
            RemoveCommand(menu, id);
    if (context.containerCount <= 1)
        RemoveCommand(menu, 32956);
    if (!context.hasCountries)
        for (int id : {32772, 32780, 32803, 32802, 32900})
            RemoveCommand(menu, id);
    if (!context.hasCurrencies)
        for (int id : {32784, 32782, 32806, 32805, 32901})
            RemoveCommand(menu, id);
    if (!context.hasQuality)
        for (int id : {32787, 32783, 32903})
            RemoveCommand(menu, id);

    if (CMenuNode* viewUsing = FindPopupHolding(menu, menu::kViewUsingNone)) {
        // The cap keeps the new ids inside the reserved range, by which IsCheckableCommand knows
        // them; templates beyond it are not shown.
        const size_t count = std::min<size_t>(context.viewTemplates.size(), menu::kMaxViewTemplates);
        for (size_t i = 0; i < count; ++i) {
            CMenuNode item = Item(menu::kFirstViewTemplate + static_cast<int>(i), L"");
            item.text = context.viewTemplates[i];
            viewUsing->children.push_back(item);
        }
        // With no templates the None entry stays, so the pop-up is not empty. Adding entries
        // changed the pop-up's own vector, not the one that holds it, so viewUsing is still valid
        // here.
        if (count > 0)
            RemoveCommand(*viewUsing, menu::kViewUsingNone);
    }
    // Plug-ins follow the same pattern; by their id range Translator knows to leave the names
    // alone.
    if (CMenuNode* plugins = FindPopupHolding(menu, menu::kPluginsNone)) {
        const size_t count = std::min<size_t>(context.plugins.size(), menu::kMaxPlugins);
        for (size_t i = 0; i < count; ++i) {
            CMenuNode item = Item(menu::kFirstPlugin + static_cast<int>(i), L"");
            item.text = context.plugins[i];
            plugins->children.push_back(item);
        }
        if (count > 0)
            RemoveCommand(*plugins, menu::kPluginsNone);
    }
    RemoveRedundantSeparators(menu);
}

// Changes the menu in place and starts the captions from the beginning. Run it once per tree,
// since a second run would append the languages again.
void TranslateMenu(CMenuNode& menu, const CMenuContext& context, const std::vector<unsigned>& captions)
{
    Translator translator{context, captions};
    translator.Run(menu);
}

// Pop-ups are handled from the inside first. Then trailing separators go, and of a run the first
// one stays: A, sep, sep, B, sep ends as A, sep, B.
void RemoveRedundantSeparators(CMenuNode& menu)
{
    auto& items = menu.children;
    for (CMenuNode& item : items)
        if (item.popup)
            RemoveRedundantSeparators(item);
    while (!items.empty() && items.back().IsSeparator())
        items.pop_back();
    for (size_t i = items.size(); i-- > 1;)
        if (items[i].IsSeparator() && items[i - 1].IsSeparator())
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
}

// The ids are matched to pop-ups by order alone. Read against the main menu, the default table
// gives File 32916, Collection 32917, Edit 32918, View Using 32919, Tools 32920, Plugins 32921,
// View 32922, Interface Language 32923 and Help 32924. A pop-up added or moved needs the same
// change in its table.
std::vector<unsigned> GetPopupCaptionTable(unsigned resourceId)
{
    switch (resourceId) {
    case 140:
    case 145:
    case 148:
    case 150: return {32922, 32922};
    case 141: return {32917, 32918, 32919, 32921, 32922};
    case 146: return {};
    case menu::kRichEditOptionsMenu: return {0}; // a pop-up without a shown caption
    default: return {32916, 32917, 32918, 32919, 32920, 32921, 32922, 32923, 32924};
    }
}

std::optional<CMenuNode> LoadTranslatedMenu(unsigned resourceId, const CMenuContext& context)
{
    std::optional<CMenuNode> menu = GetMenuResource(resourceId);
    if (!menu)
        return std::nullopt;
    PruneMenu(*menu, context);
    TranslateMenu(*menu, context, GetPopupCaptionTable(resourceId));
    RemoveRedundantSeparators(*menu);
    return menu;
}

bool IsCollectibleListNode(int nodeKind)
{
    return nodeKind == 0 || nodeKind == 12 || nodeKind == 21 || nodeKind == 24 || nodeKind == 29 ||
           (nodeKind >= 43 && nodeKind <= 92);
}

// Whether the container has items matters just for collectible nodes; a reference list gets the
// same menu when it is empty.
unsigned ListContextMenuResource(int nodeKind, bool containerHasItems)
{
    using namespace menu;
    if (IsCollectibleListNode(nodeKind))
        return containerHasItems ? kListMenu : kEmptyListMenu;
    switch (nodeKind) {
    case 1:
    case 9: return kCurrencyListMenu;
    case 2:
    case 5: return kCountryListMenu;
    case 14:
    case 28: return kContactListMenu;
    case 3:
    case 7: return kQualityListMenu;
    default: return kOtherListMenu;
    }
}

std::optional<CMenuNode> CreateListContextMenu(int nodeKind, bool containerHasItems, const CMenuContext& context)
{
    const unsigned resource = ListContextMenuResource(nodeKind, containerHasItems);
    std::optional<CMenuNode> menu = LoadTranslatedMenu(resource, context);
    if (menu && resource == menu::kOtherListMenu) {
        // Taken out after loading, so the change touches this call's copy and not what
        // LoadTranslatedMenu gives other callers.
        RemoveCommand(*menu, menu::kOpenLink);
        RemoveRedundantSeparators(*menu);
    }
    return menu;
}

std::vector<int> CollectCommandIds(const CMenuNode& menu)
{
    std::vector<int> ids;
    CollectIds(menu, ids);
    return ids;
}

// Gives the first match, depth first, as a pointer into menu that holds while the tree is
// unchanged. Pop-ups are searched but not returned, and id 0 finds nothing, so a separator is not
// mistaken for a command.
const CMenuNode* FindMenuItem(const CMenuNode& menu, int id)
{
    for (const CMenuNode& item : menu.children) {
        if (item.popup) {
            if (const CMenuNode* found = FindMenuItem(item, id))
                return found;
        } else if (item.id == id && id != 0) {
            return &item;
        }
    }
    return nullptr;
}

// Two keys depend on the kind: for stamps (3), Ctrl+1 is 32816 and Alt+1 is 32817, while an
// unknown kind falls back to the coin commands 32790 and 32793. Menu texts name their keys after
// the tab, so a key changed here has to change there too.
std::vector<CAcceleratorKey> GetAcceleratorTable(int collectionKind)
{
    using K = CAcceleratorKey;
    const int newCommand = menu::NewCommandOfKind(collectionKind) ? menu::NewCommandOfKind(collectionKind) : 32790;
    const int viewCommand = menu::ViewCommandOfKind(collectionKind) ? menu::ViewCommandOfKind(collectionKind) : 32793;
    return {
        {K::kCtrl, '1', newCommand},
        {K::kAlt, '1', viewCommand},
        {K::kCtrl, '2', 32784},
        {K::kAlt, '2', 32782},
        {K::kCtrl, '3', 32772},
        {K::kAlt, '3', 32780},
        {K::kCtrl, '4', 32787},
        {K::kAlt, '4', 32783},
        {K::kCtrl, '5', 32897},
        {K::kAlt, '5', 32898},
        {K::kCtrl, 'C', 57634},
        {K::kCtrl, 'D', 32825},
        {K::kCtrl, 'F', 32813},
        {K::kCtrl, 'I', 32890},
        {K::kCtrl, 'K', 32889},
        {K::kCtrl, 'L', 32894},
        {K::kCtrl, 'M', 32956},
        {K::kCtrl, 'N', 57600},
        {K::kCtrl, 'O', 57601},
        {K::kCtrl, 'P', 57607},
        {K::kCtrl, 'S', 57603},
        {K::kCtrl, 'V', 57637},
        {K::kAlt, WXK_BACK, 57643},
        {K::kCtrl, WXK_DELETE, 32801},
        {K::kShift, WXK_DELETE, 57635},
        {K::kNone, WXK_F1, 32778},
        {K::kNone, WXK_F11, 32893},
        {K::kNone, WXK_F12, 32777},
        {K::kNone, WXK_F2, 32800},
        {K::kNone, WXK_F6, 57680},
        {K::kShift, WXK_F6, 57681},
        {K::kNone, WXK_F9, 32823},
        {K::kCtrl, WXK_INSERT, 57634},
        {K::kShift, WXK_INSERT, 57637},
        {K::kNone, WXK_RETURN, 32800},
        {K::kAlt, WXK_RETURN, 32800},
        {K::kCtrl, 'W', 32936},
        {K::kCtrl, 'X', 57635},
        {K::kCtrl, 'Z', 57643},
    };
}

} // namespace vr
