#pragma once
// The program's menus as data: the menu resources (main menu and context menus), their adaptation
// to the open collection (commands that do not apply removed, view-template and plug-in items
// added, redundant separators dropped), the translation into the interface language, and the
// accelerator table. The window layer turns the result into real menus; nothing here needs a
// display.
#include "base/LangString.h"
#include "document/ProgramCommands.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vr {

// One entry of a menu: a command item (id > 0), a separator (id 0, no children) or a pop-up.
struct CMenuNode
{
    int id = 0;
    wxString text;
    bool popup = false;
    bool checkable = false;
    bool checked = false;
    std::vector<CMenuNode> children;

    bool IsSeparator() const { return !popup && id == 0; }
};

namespace menu {

// Menu resources.
constexpr unsigned kMainMenu = 128;
constexpr unsigned kBarsMenu = 140;
constexpr unsigned kChartMenu = 145;          // the charts of the lower pane
constexpr unsigned kImagesPageMenu = 146;      // the picture of the item editor's Images page
constexpr unsigned kGalleryImageMenu = 148;    // the lower pane's picture on the gallery node
constexpr unsigned kPaneImageMenu = 392;       // the lower pane's picture on every other node
constexpr unsigned kTreeMenu = 151;            // the collection tree
constexpr unsigned kListMenu = 141;          // collectibles, current container not empty
constexpr unsigned kOtherListMenu = 150;     // every other node kind
constexpr unsigned kEmptyListMenu = 393;     // collectibles, current container empty
constexpr unsigned kCurrencyListMenu = 394;
constexpr unsigned kCountryListMenu = 395;
constexpr unsigned kContactListMenu = 396;
constexpr unsigned kQualityListMenu = 397;
constexpr unsigned kRichEditOptionsMenu = 368; // the options button of the rich comments tab

// Commands the menus treat specially.
using command::kLanguageDefault;
using command::kOpenLink;
using command::kPluginsNone;
using command::kRecentFile;
using command::kViewCustom;
using command::kViewUsingNone;
constexpr int kFirstViewTemplate = 27300;
constexpr int kMaxViewTemplates = 30;
constexpr int kFirstPlugin = 27400;
constexpr int kMaxPlugins = 30;

// The New and View commands of a collection kind (0-8); 0 for any other kind.
int NewCommandOfKind(int kind);
int ViewCommandOfKind(int kind);

// Whether the command's menu item carries a check mark when its update handler asks for one.
bool IsCheckableCommand(int id);

} // namespace menu

// What the menus are adapted to.
struct CMenuContext
{
    int collectionKind = 0;
    bool hasCountries = true;
    bool hasCurrencies = true;
    bool hasQuality = true;
    size_t containerCount = 1;          // the root container included
    bool useContainers = true;          // "Settings"/"UseContainers"
    bool remoteDatabase = false;        // the web-account switch
    std::vector<wxString> viewTemplates;
    std::vector<wxString> plugins;      // menu names, in the order of the plug-in list
    std::vector<LanguageMenuItem> languages;
    wxString pluralNoun;                // the collection's plural item noun (custom kind)
    // The interface-language text of a command or caption id; false keeps the resource text.
    // Unset: the active language file (a non-empty text only).
    std::function<bool(unsigned id, wxString& text)> lookup;

    // The fields of the built-in kinds: a year and a country for all but discs, a currency for
    // coins, banknotes and stamps, quality grades for all. The custom kind has a field of a type
    // only when one of its definitions has it: none here, the caller sets them.
    void SetFieldsOfKind(int kind);
};

// A menu resource as the program ships it (the root node holds its top-level entries); none for
// an unknown id.
std::optional<CMenuNode> GetMenuResource(unsigned resourceId);

// The three steps of every menu the program shows.
void PruneMenu(CMenuNode& menu, const CMenuContext& context);
// `captions` are the string ids of the pop-up captions, consumed one per pop-up in the order
// the pop-ups are met (depth first); without them pop-ups keep their captions and are not
// entered.
void TranslateMenu(CMenuNode& menu, const CMenuContext& context, const std::vector<unsigned>& captions);
// Separators at the end of a menu, and every separator that directly follows another, go
// (pop-ups included); one at the very top stays.
void RemoveRedundantSeparators(CMenuNode& menu);

// The pop-up caption ids of a resource.
std::vector<unsigned> GetPopupCaptionTable(unsigned resourceId);
// A resource pruned, translated and cleaned; none for an unknown id.
std::optional<CMenuNode> LoadTranslatedMenu(unsigned resourceId, const CMenuContext& context);

// The context menu of the collection list for the node kind: the resource to load and whether
// Open Link goes.
unsigned ListContextMenuResource(int nodeKind, bool containerHasItems);
// Whether a node kind lists collectibles (the collection, items without year, the gallery,
// duplicates, commemoratives and the user containers).
bool IsCollectibleListNode(int nodeKind);
std::optional<CMenuNode> CreateListContextMenu(int nodeKind, bool containerHasItems, const CMenuContext& context);

// Every command id of a menu, depth first.
std::vector<int> CollectCommandIds(const CMenuNode& menu);
// A command item anywhere in the menu; null when it has none.
const CMenuNode* FindMenuItem(const CMenuNode& menu, int id);

// One entry of the accelerator table.
struct CAcceleratorKey : CommandKey
{
    int command = 0;
};
// The accelerator table of the main window for the collection kind, from the keys of the
// command table: Ctrl+1 and Alt+1 give the New and View commands of that kind (the nine New
// commands and the nine View commands all act on the collection's kind), every other key as the
// table lists it.
std::vector<CAcceleratorKey> GetAcceleratorTable(int collectionKind);

} // namespace vr
