/*
 * Builds the program's main menu and context menus as trees of CMenuNode values, apart from any
 * window. A menu id is turned into a tree by GetMenuResource; PruneMenu then fits the tree to the
 * collection described in CMenuContext, and TranslateMenu replaces its texts. LoadTranslatedMenu
 * runs these steps in that order, and CreateListContextMenu does so for the list after choosing
 * the id from the node kind. Most context menus take their entries from the main menu tree, so a
 * command's text is kept in one place. Accelerator keys come from the command table, not from the
 * trees.
 */
#include "document/MenuModel.h"

#include "document/CommandTable.h"
#include "listing/NodeKinds.h"

#include <wx/defs.h>
#include <wx/wxcrt.h>

#include <algorithm>
#include <initializer_list>

namespace vr {

using namespace command;

namespace {

// Whether the item can carry a check mark is settled here from the id alone, so nodes made later
// for view templates get the same treatment as the fixed ones.
CMenuNode Item(int id, const wchar_t* text)
{
    CMenuNode node;
    node.id = id;
    node.text = text;
    node.checkable = menu::IsCheckableCommand(id);
    return node;
}

// A main-menu item with the command table's text.
CMenuNode Item(int id)
{
    // An id the command table does not know still gives an item, with an empty text that the
    // translation may fill in.
    const CCommandInfo* info = FindCommand(id);
    return Item(id, info ? info->text : L"");
}

// A default node is the separator. Its id is 0, which is why the searches and removals below
// refuse to match id 0.
CMenuNode Sep() { return CMenuNode(); }

// A menu text from a name the user or a data file chose: its "&" is a character, no mnemonic.
wxString NameAsMenuText(const wxString& name)
{
    wxString text = name;
    // Each "&" is doubled, so "Coins & Bars" becomes "Coins && Bars". Apply this once, to the raw
    // name: a second pass would double the signs again.
    text.Replace(wxS("&"), wxS("&&"));
    return text;
}

CMenuNode Popup(const wchar_t* text, std::initializer_list<CMenuNode> items)
{
    CMenuNode node;
    node.popup = true;
    node.text = text;
    node.children = items;
    return node;
}

// The root is a pop-up without a text; its children are the bar's pop-ups, or the one pop-up of a
// context menu.
CMenuNode Root(std::initializer_list<CMenuNode> popups)
{
    CMenuNode node;
    node.popup = true;
    node.children = popups;
    return node;
}

// The tree is built on the first call and shared from then on. It stays const: callers that prune
// or translate work on the copy GetMenuResource returns. The order of the pop-ups matters as much
// as their content, because the Translator hands out captions by position, not by name.
const CMenuNode& MainMenu()
{
    static const CMenuNode menu = Root({
        Popup(L"&File",
              {Item(kFileNew), Item(kFileOpen), Sep(),
               Item(kFileSave), Item(kFileSaveAs), Item(kSaveView), Sep(),
               Item(kPageSetup), Item(kPrint), Item(kPrintPreview),
               Item(kPrintSetup), Sep(), Item(kRecentFile), Sep(), Item(kExit)}),
        Popup(L"&Collection",
              {Item(kNewCoin), Item(kNewBanknote),
               Item(kNewBook), Item(kNewPoster),
               Item(kNewStamp), Item(kNewDisc),
               Item(kNewMovie), Item(kNewMedal),
               Item(kAddCollectible), Sep(), Item(kEdit),
               Popup(L"Edit",
                     {Item(kEditCountry), Item(kEditCurrency),
                      Item(kEditQuality), Item(kEditContact)}),
               Popup(L"View Using", {Item(kViewUsingNone)}), Item(kAddImages),
               Item(kSetNewStatus), Item(kComments),
               Item(kDuplicate), Item(kMoveIntoContainer),
               Item(kDelete), Sep(), Item(kNewContainer),
               Item(kDeleteContainer), Item(kSynchronize),
               Item(kContainerProperties), Sep(), Item(kGetInfoFromWeb),
               Item(kSubmit), Sep(), Item(kNewCurrency),
               Item(kNewCountry), Item(kNewQuality),
               Item(kNewContact), Sep(), Item(kOptions)}),
        Popup(L"&Tools",
              {Item(kFind), Sep(), Item(kExport), Item(kImport),
               Sep(), Popup(L"Plugins", {Item(kPluginsNone)}), Sep(), Item(kDatesCalculator),
               Item(kCalculator), Sep(), Item(kUpdateCurrenciesList),
               Item(kRemoveUnusedCurrencies), Sep(), Item(kUpdateCountriesList),
               Item(kRemoveUnusedCountries)}),
        Popup(L"&View",
              {Item(kViewToolbar), Item(kViewInfoBar), Item(kViewListFilter),
               Item(kViewCollectionTree), Item(kViewImageBar), Item(kViewMainBar),
               Item(kViewStatusBar), Sep(), Item(kFullScreen), Sep(),
               Item(kViewCoins), Item(kViewBanknotes), Item(kViewBooks),
               Item(kViewPosters), Item(kViewStamps), Item(kViewDiscs),
               Item(kViewMovies), Item(kViewMedals), Item(kViewCustom),
               Item(kViewCurrencies), Item(kViewCountries), Item(kViewQuality),
               Item(kViewContacts), Sep(),
               Popup(L"Interface &Language", {Item(kLanguageDefault)}),
               Item(kSettings)}),
        Popup(L"&Help",
              {Item(kHelp), Item(kHotKeys), Sep(),
               Item(kCheckNewVersion), Item(kWebSite),
               Item(kForum), Sep(), Item(kAbout)}),
    });
    return menu;
}

// A context-menu entry: the item of the same command in the main menu.
CMenuNode Ref(int id)
{
    // In the id lists of the context menus a 0 stands for a separator.
    if (id == 0)
        return Sep();
    // This command has no entry in the main menu to copy, so its text is given here.
    if (id == menu::kOpenLink)
        return Item(id, L"Open &Link...\tCtrl+L");
    // The copy takes over text, key hint and check flag of the first match in the main menu. An id
    // without an entry there gets an empty text.
    const CMenuNode* item = FindMenuItem(MainMenu(), id);
    return item ? *item : Item(id, L"");
}

// Builds a context menu: a root with one pop-up holding the entries of `ids`, with the ready-made
// nodes of `extra` inserted before position `extraAt`. Positions count from 0 and include
// separators.
CMenuNode Refs(std::initializer_list<int> ids, std::vector<CMenuNode> extra = {}, size_t extraAt = 0)
{
    CMenuNode popup;
    popup.popup = true;
    popup.text = wxS("_COLLECTION_");
    for (int id : ids)
        popup.children.push_back(Ref(id));
    // The position is capped at the number of entries, so one past the end appends instead of
    // forming an invalid iterator.
    popup.children.insert(popup.children.begin() + static_cast<std::ptrdiff_t>(std::min(extraAt,
        popup.children.size())),
                          extra.begin(), extra.end());
    CMenuNode root;
    root.popup = true;
    root.children.push_back(popup);
    return root;
}

// The same id list as for Refs, but giving a captioned pop-up to nest inside another menu.
CMenuNode PopupOf(const wchar_t* text, std::initializer_list<int> ids)
{
    CMenuNode popup;
    popup.popup = true;
    popup.text = text;
    for (int id : ids)
        popup.children.push_back(Ref(id));
    return popup;
}


// Removes each item with this id at any depth. A pop-up stays even when it loses its last item,
// which keeps the positions that the caption tables rely on. An id that is not in the menu is
// simply ignored, so PruneMenu can use one list of removals for all menus.
bool RemoveCommand(CMenuNode& menu, int id)
{
    bool removed = false;
    auto& items = menu.children;
    // Going backwards keeps the indexes still to be visited valid after an erase.
    for (size_t i = items.size(); i-- > 0;) {
        if (items[i].popup) {
            // The recursive call stands on the left of the "or": the other way round, an earlier
            // hit would short-circuit it and leave later pop-ups unsearched.
            removed = RemoveCommand(items[i], id) || removed;
        } else if (items[i].id == id && id != 0) {
            // Id 0 is excluded because NewCommandOfKind and ViewCommandOfKind return 0 for a kind
            // out of range, and matching it would erase the separators.
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
            removed = true;
        }
    }
    return removed;
}

// The pop-up that holds the placeholder item, searched depth first.
CMenuNode* FindPopupHolding(CMenuNode& menu, int id)
{
    for (CMenuNode& item : menu.children) {
        if (!item.popup)
            continue;
        // A pop-up's direct items are checked before its nested pop-ups. The menu passed in is not
        // a candidate itself, so an item directly under it gives no match. The result points into
        // the tree and lasts only while the vector that holds the pop-up is unchanged.
        for (const CMenuNode& inner : item.children)
            if (!inner.popup && inner.id == id)
                return &item;
        if (CMenuNode* found = FindPopupHolding(item, id))
            return found;
    }
    return nullptr;
}

// False tells the Translator to keep the text already in the node, which is what happens when no
// interface language is active or it has no text for the id.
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

// One object serves a whole tree: `cursor` counts the pop-ups met so far across all levels of the
// recursion, so each pop-up takes the next caption in depth-first order. The context and the
// captions are held by reference and must outlive the run.
struct Translator
{
    const CMenuContext& context;
    const std::vector<unsigned>& captions;
    size_t cursor = 0;

    bool Lookup(unsigned id, wxString& text) const
    {
        // A lookup supplied by the context takes the place of the interface language entirely;
        // there is no fallback to DefaultLookup when it finds nothing.
        return context.lookup ? context.lookup(id, text) : DefaultLookup(id, text);
    }

    void Run(CMenuNode& menu)
    {
        for (CMenuNode& item : menu.children) {
            if (item.IsSeparator())
                continue;
            if (item.popup) {
                // An empty caption table also skips the walk into the pop-up, so the items inside
                // keep their texts.
                if (captions.empty())
                    continue;   // a pop-up counts as an item without a text of its own
                // Pop-ups beyond the end of the table keep their text, but their items are still
                // translated.
                if (cursor < captions.size()) {
                    wxString text;
                    if (Lookup(captions[cursor], text))
                        item.text = text;
                }
                // The cursor moves on even when the lookup failed; otherwise one missing text
                // would shift the captions of all later pop-ups.
                ++cursor;
                Run(item);
                continue;
            }
            if (item.id == menu::kLanguageDefault) {
                // Appending may reallocate the vector this loop runs over and invalidate `item`,
                // so the return has to follow at once. It ends only this pop-up; the caller goes
                // on with its siblings.
                AppendLanguageItems(menu);
                return;
            }
            if (item.id >= menu::kFirstPlugin && item.id < menu::kFirstPlugin + menu::kMaxPlugins)
                return;   // plug-in names stay as their descriptions give them
            if (item.id == menu::kViewCustom) {
                wxString noun = context.pluralNoun;
                // An empty noun has no first character to change. The letter is raised before the
                // "&" signs are doubled: "r&d kits" becomes "R&d kits", then "&R&&d kits" with the
                // key hint behind it.
                if (!noun.empty())
                    noun[0] = wxToupper(noun[0]);
                item.text = wxS("&") + NameAsMenuText(noun) + wxS("\tAlt+1");
                continue;
            }
            wxString text;
            // A command's id doubles as the id of its translated text.
            if (Lookup(static_cast<unsigned>(item.id), text))
                item.text = text;
        }
    }

    void AppendLanguageItems(CMenuNode& menu) const
    {
        // Ids are given in list order, so the command id less kFirstLanguageCommand is the index
        // into context.languages. Languages that no longer fit the id range are left out.
        int id = kFirstLanguageCommand;
        for (const LanguageMenuItem& language : context.languages) {
            if (id > kLastLanguageCommand)
                break;
            CMenuNode node;
            node.id = id++;
            node.text = NameAsMenuText(language.text);
            node.checkable = true;
            node.checked = language.checked;
            menu.children.push_back(node);
        }
    }
};

// Appends the ids in menu order, descending into pop-ups where they stand. Separators are skipped,
// and an id that occurs twice is listed twice.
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

// 0 means that the kind has no such command; RemoveCommand and FindMenuItem match nothing for it.
int NewCommandOfKind(int kind) { return kind >= 0 && kind <= 8 ? kNewCollectibleIds[kind] : 0; }
int ViewCommandOfKind(int kind) { return kind >= 0 && kind <= 8 ? kViewCollectibleIds[kind] : 0; }

bool IsCheckableCommand(int id)
{
    // For an id in the command table its answer is final; the cases below serve ids the table does
    // not hold.
    if (const CCommandInfo* info = FindCommand(id))
        return info->checkable;
    switch (id) {
    case kShowEditorButtons: case kShowRuler: case kWrapToWindow: // the rich editor's options
    case kLoadComments: // shown checked and greyed on a read-only comments tab
    case kShowImageTooltips: // checked while they are on
        return true;
    default:
        break;
    }
    if (id >= kFirstLanguageCommand && id <= kLastLanguageCommand)
        return true;
    // The template range excludes its upper end, whereas the language range above includes its
    // last id.
    return id >= kFirstViewTemplate && id < kFirstViewTemplate + kMaxViewTemplates;
}

} // namespace menu

// Sets which reference lists a kind uses, and with them the commands PruneMenu keeps. Kind 5, for
// example, gets neither countries nor currencies but has quality; kind 8 has none of the three.
void CMenuContext::SetFieldsOfKind(int kind)
{
    if (kind == 8) {
        hasCountries = hasCurrencies = hasQuality = false;
        return;
    }
    hasCountries = kind != 5;
    hasCurrencies = kind == 0 || kind == 1 || kind == 3;
    hasQuality = true;
}

// Returns a fresh tree that the caller may change freely, neither pruned nor translated yet; an
// unknown id gives nullopt.
std::optional<CMenuNode> GetMenuResource(unsigned resourceId)
{
    using namespace menu;
    switch (resourceId) {
    case kMainMenu: return MainMenu();
    case kBarsMenu:
        return Refs({kViewToolbar, kViewInfoBar, kViewCollectionTree, kViewImageBar, kViewMainBar, 0, kViewStatusBar,
                     0, kFullScreen});
    case kListMenu:
        // The 11 puts the three pop-ups right after kEdit: nine item commands take positions 0 to
        // 8, the separator 9 and kEdit 10. Adding an id before kEdit means raising this number.
        return Refs({kNewCoin, kNewBanknote, kNewBook, kNewPoster, kNewStamp, kNewDisc, kNewMovie, kNewMedal,
                     kAddCollectible, 0, kEdit, kAddImages, kSetNewStatus, kComments,
                     kDuplicate, kMoveIntoContainer, kDelete, 0, kGetInfoFromWeb, kSubmit, 0, kNewCurrency,
                     kNewCountry, kNewQuality, kNewContact, 0, kSaveView, kFullScreen},
                    {PopupOf(L"Edit", {kEditCountry, kEditCurrency, kEditQuality, kEditContact}),
                     PopupOf(L"View Using", {kViewUsingNone}),
                     PopupOf(L"Plugins", {kPluginsNone})},
                    11);
    case kEmptyListMenu:
        return Refs({kNewCoin, kNewBanknote, kNewBook, kNewPoster, kNewStamp, kNewDisc, kNewMovie, kNewMedal,
                     kAddCollectible, 0, kNewCurrency, kNewCountry, kNewQuality, kNewContact, 0, kFullScreen});
    case kCurrencyListMenu:
        return Refs({kNewCurrency, 0, kEdit, kAddImages, kComments, kDelete, 0, kSaveView, kFullScreen});
    case kCountryListMenu:
        return Refs({kNewCountry, 0, kEdit, kAddImages, kOpenLink, kComments, kDelete, 0, kSaveView, kFullScreen});
    case kContactListMenu:
        return Refs({kNewContact, 0, kEdit, kAddImages, kOpenLink, kComments, kDelete, 0, kSaveView, kFullScreen});
    case kQualityListMenu:
        return Refs({kNewQuality, 0, kEdit, kAddImages, kComments, kDelete, 0, kSaveView, kFullScreen});
    case kChartMenu:
        return Root({Popup(L"Chart", {Item(kSaveImageAs, L"&Save image as ..."), Item(kCopyImage, L"&Copy image"),
                                      Sep(), Item(kFullScreen, L"&Full Screen\tF11"),
                                      Item(kSaveView, L"Save View...")})});
    case kImagesPageMenu:
        return Root({Popup(L"Images",
                           {Item(kAddImage, L"&Add image...\tIns"), Item(kAddImageLink, L"Add li&nk to image..."),
                            Item(kEditImage, L"&Edit...\tF2"), Item(kDeleteImage, L"&Delete image ...\tDel"),
                            Item(kSaveImageAs, L"&Save image as ...\tCtrl+S"), Item(kViewExif, L"View EXI&F..."),
                            Item(kCopyToClipboard, L"&Copy to clipboard\tCtrl+C"),
                            Item(kPasteFromClipboard, L"&Paste from clipboard\tCtrl+V"),
                            Item(kShowImageTooltips, L"Show &tooltips"), Item(kHelp, L"&Help\tF1")})});
    case kGalleryImageMenu:
    case kPaneImageMenu:
        return Root({Popup(L"Image",
                           {Item(kEdit, L"&Edit...\tEnter"), Item(kSaveImageAs, L"&Save image as ..."),
                            Item(kCopyImage, L"&Copy image"), Item(kViewExif, L"View &EXIF..."),
                            Item(kRotateLeft, L"&Rotate Left"), Item(kRotateRight, L"R&otate Right"),
                            Item(kFullScreen, L"&Full Screen\tF11")})});
    case kRichEditOptionsMenu:
        return Root({Popup(L"RichEdit",
                           {Item(kShowEditorButtons, L"Show &buttons"), Item(kShowRuler, L"Show &ruler"), Sep(),
                            Item(kWrapToWindow, L"&Wrap to window\tCtrl+W"), Sep(),
                            Item(kLoadComments, L"&Load...\tCtrl+O"), Item(kSaveComments, L"&Save...\tCtrl+S"), Sep(),
                            Item(kCommentsHelp, L"&Help...\tF1")})});
    case kTreeMenu:
        // what acts on the collection as a whole: new items, containers and reference entries
        return Refs({kNewCoin, kNewBanknote, kNewBook, kNewPoster, kNewStamp, kNewDisc, kNewMovie, kNewMedal,
                     kAddCollectible, 0, kNewContainer, kDeleteContainer, kContainerProperties, 0, kNewCurrency,
                     kNewCountry, kNewQuality, kNewContact, 0, kFind, 0, kOptions});
    case kOtherListMenu:
        return Refs({kNewCoin, kNewBanknote, kNewBook, kNewPoster, kNewStamp, kNewDisc, kNewMovie, kNewMedal,
                     kAddCollectible, 0, kEdit, kOpenLink, kComments, kDelete, 0,
                     kNewCurrency, kNewCountry, kNewQuality, kNewContact, 0, kFullScreen, kSaveView});
    default: return std::nullopt;
    }
}

// Takes out what the collection has no use for and fills in the view templates and plug-ins. It
// must run before TranslateMenu, which recognises plug-in entries by their ids and leaves their
// names alone.
void PruneMenu(CMenuNode& menu, const CMenuContext& context)
{
    // With a collection kind outside 0 to 8 no turn is skipped, and the New and View commands of
    // all nine kinds go.
    for (int kind = 0; kind <= 8; ++kind) {
        if (kind == context.collectionKind)
            continue;
        RemoveCommand(menu, menu::NewCommandOfKind(kind));
        RemoveCommand(menu, menu::ViewCommandOfKind(kind));
    }
    RemoveCommand(menu, kGetInfoFromWeb);
    RemoveCommand(menu, kSubmit);
    if (!context.remoteDatabase)
        RemoveCommand(menu, kSynchronize);
    // The container commands stay when containers are in use or more than one exists. Moving needs
    // a second container as a target, so with containers in use but only one present, New stays
    // while Move goes.
    if (!context.useContainers && context.containerCount <= 1)
        for (int id : {kNewContainer, kDeleteContainer, kContainerProperties})
            RemoveCommand(menu, id);
    if (context.containerCount <= 1)
        RemoveCommand(menu, kMoveIntoContainer);
    if (!context.hasCountries)
        for (int id : {kNewCountry, kViewCountries, kUpdateCountriesList, kRemoveUnusedCountries, kEditCountry})
            RemoveCommand(menu, id);
    if (!context.hasCurrencies)
        for (int id : {kNewCurrency, kViewCurrencies, kUpdateCurrenciesList, kRemoveUnusedCurrencies, kEditCurrency})
            RemoveCommand(menu, id);
    if (!context.hasQuality)
        for (int id : {kNewQuality, kViewQuality, kEditQuality})
            RemoveCommand(menu, id);

    // The pop-up is found by its placeholder item, so the placeholder may be removed only after
    // the search. It stays when there are no templates, and the pop-up is then not empty.
    if (CMenuNode* viewUsing = FindPopupHolding(menu, menu::kViewUsingNone)) {
        // Only kMaxViewTemplates ids are reserved, so further templates are not shown. An item's
        // id less kFirstViewTemplate is its index in context.viewTemplates.
        const size_t count = std::min<size_t>(context.viewTemplates.size(), menu::kMaxViewTemplates);
        for (size_t i = 0; i < count; ++i) {
            CMenuNode item = Item(menu::kFirstViewTemplate + static_cast<int>(i), L"");
            item.text = NameAsMenuText(context.viewTemplates[i]);
            viewUsing->children.push_back(item);
        }
        if (count > 0)
            RemoveCommand(*viewUsing, menu::kViewUsingNone);
    }
    // Plug-ins follow the same scheme with their own id range: the item's id less kFirstPlugin is
    // the index in context.plugins.
    if (CMenuNode* plugins = FindPopupHolding(menu, menu::kPluginsNone)) {
        const size_t count = std::min<size_t>(context.plugins.size(), menu::kMaxPlugins);
        for (size_t i = 0; i < count; ++i) {
            CMenuNode item = Item(menu::kFirstPlugin + static_cast<int>(i), L"");
            item.text = NameAsMenuText(context.plugins[i]);
            plugins->children.push_back(item);
        }
        if (count > 0)
            RemoveCommand(*plugins, menu::kPluginsNone);
    }
    RemoveRedundantSeparators(menu);
}

// Run this once per tree: the language items are appended on each run, so a second one would list
// them twice.
void TranslateMenu(CMenuNode& menu, const CMenuContext& context, const std::vector<unsigned>& captions)
{
    Translator translator{context, captions};
    translator.Run(menu);
}

// Drops trailing separators and reduces each run of them to one, in nested pop-ups too. Item,
// separator, separator, item, separator ends up as item, separator, item.
void RemoveRedundantSeparators(CMenuNode& menu)
{
    auto& items = menu.children;
    for (CMenuNode& item : items)
        if (item.popup)
            RemoveRedundantSeparators(item);
    while (!items.empty() && items.back().IsSeparator())
        items.pop_back();
    // Index 1 is the last one visited, so `i - 1` stays in range; an empty menu does not enter the
    // loop.
    for (size_t i = items.size(); i-- > 1;)
        if (items[i].IsSeparator() && items[i - 1].IsSeparator())
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
}

// Text ids for the pop-ups of a menu, in the depth-first order in which the Translator meets them.
// Applied to the main menu tree, the nine ids of the default list match its nine pop-ups: 32916
// goes to File, 32918 to the nested Edit, 32920 to Tools and 32924 to Help. Adding or moving a
// pop-up means changing the list as well.
std::vector<unsigned> GetPopupCaptionTable(unsigned resourceId)
{
    switch (resourceId) {
    case 140:
    case 145:
    case 148:
    case 150: return {32922, 32922};
    case 141: return {32917, 32918, 32919, 32921, 32922};
    case 146: return {};
    // One entry, unlike an empty list, makes the Translator walk into the pop-up, so its items are
    // translated.
    case menu::kRichEditOptionsMenu: return {0}; // a pop-up without a shown caption
    default: return {32916, 32917, 32918, 32919, 32920, 32921, 32922, 32923, 32924};
    }
}

std::optional<CMenuNode> LoadTranslatedMenu(unsigned resourceId, const CMenuContext& context)
{
    std::optional<CMenuNode> menu = GetMenuResource(resourceId);
    if (!menu)
        return std::nullopt;
    // Pruning before translating does not upset the captions, since it removes items but no
    // pop-ups.
    PruneMenu(*menu, context);
    TranslateMenu(*menu, context, GetPopupCaptionTable(resourceId));
    RemoveRedundantSeparators(*menu);
    return menu;
}

bool IsCollectibleListNode(int nodeKind)
{
    return nodeKind == kNodeCollection || nodeKind == kNodeWithoutYear || nodeKind == kNodeGallery ||
           nodeKind == kNodeDuplicates || nodeKind == kNodeCommemorative ||
           (nodeKind >= kNodeFirstContainer && nodeKind <= kNodeLastContainer);
}

// `containerHasItems` counts only for nodes that list collectibles; the other nodes get their menu
// from the node kind alone, and kinds without a case share kOtherListMenu.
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
    // Of the menus chosen here, the shared one for other lists loses its link command.
    if (menu && resource == menu::kOtherListMenu) {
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

// Depth-first search for the first item with this id; null when there is none. The pointer leads
// into `menu` and is valid only while that tree lives unchanged.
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

std::vector<CAcceleratorKey> GetAcceleratorTable(int collectionKind)
{
    // a kind without New and View commands of its own takes the coin's keys
    const int kind = collectionKind >= 0 && collectionKind <= 8 ? collectionKind : 0;
    std::vector<CAcceleratorKey> keys;
    for (const CCommandInfo& info : GetCommandTable()) {
        // A negative kindOfKey applies to every kind, any other value to that kind only: a key set
        // for kind 3 is skipped when the collection is of kind 5. Kinds can thus use the same key
        // for different commands.
        if (info.kindOfKey >= 0 && info.kindOfKey != kind)
            continue;
        // A command with several keys gives one entry for each, and one without keys gives none.
        for (const CommandKey& key : info.keys) {
            CAcceleratorKey entry;
            entry.modifiers = key.modifiers;
            entry.key = key.key;
            entry.command = info.id;
            keys.push_back(entry);
        }
    }
    return keys;
}

} // namespace vr
