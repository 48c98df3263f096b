/*
 * Checks how menu resources become menu trees for a collection's kind, fields and settings, and
 * how command ids map to keys and status bar prompts. Most tests fill a CMenuContext, load a menu
 * with it and compare the ids, texts and check marks of the resulting CMenuNode tree. Contexts
 * from ContextOfKind have a lookup that finds nothing, so the resource texts stay unless a test
 * puts in its own lookup. The tests with language files leave the lookup alone and depend on the
 * interface language, which has to be set before a menu or prompt is built.
 */
#include "document/CommandPrompt.h"
#include "document/MenuModel.h"
#include "base/LangString.h"
#include "base/ProgramDir.h"
#include "base/SettingsStore.h"
#include "tests/common/LanguageFolder.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/defs.h>
#include <wx/filename.h>

#include <algorithm>
#include <map>
#include <set>

using namespace vr;
using namespace vrtest;

namespace {

// The resources that the sweeping tests below load for each collection kind. Each id must load,
// because those tests stop at the first one that gives no menu. A new menu is covered by the
// sweeps only once its id is added here.
const unsigned kAllResources[] = {128, 140, 141, 145, 146, 148, 150, 151, 392, 393, 394, 395, 396, 397};

// Setting collectionKind is not enough: the reference commands depend on the hasCountries,
// hasCurrencies and hasQuality flags, which SetFieldsOfKind fills in. A test that wants other
// flags has to change them on the returned context, as the custom collection test does with
// hasQuality.
CMenuContext ContextOfKind(int kind)
{
    CMenuContext context;
    context.collectionKind = kind;
    context.SetFieldsOfKind(kind);
    // No language: every text stays the resource's.
    context.lookup = [](unsigned, wxString&) { return false; };
    return context;
}

// Uses EXPECT because GoogleTest's ASSERT macros work only in functions that return void. If
// loading fails, the caller gets an empty menu, and the next PopupAt on it throws instead of
// reading past the end.
CMenuNode Main(const CMenuContext& context)
{
    std::optional<CMenuNode> menu = LoadTranslatedMenu(menu::kMainMenu, context);
    EXPECT_TRUE(menu);
    return menu.value_or(CMenuNode());
}

bool Has(const CMenuNode& menu, int id) { return FindMenuItem(menu, id) != nullptr; }

// The reference points into the given menu, so the menu has to be a variable that outlives it; a
// temporary would leave it dangling. An index past the end throws std::out_of_range, which
// GoogleTest reports as a failure.
const CMenuNode& PopupAt(const CMenuNode& menu, size_t index) { return menu.children.at(index); }

// The pop-up of a menu that has the caption.
const CMenuNode* PopupNamed(const CMenuNode& menu, const wxString& caption)
{
    // Goes depth first in menu order and returns the first match. The caption has to match
    // exactly, "&" included: "Langue" would not find "&Langue". The pointer is valid only while
    // the menu lives and is unchanged.
    for (const CMenuNode& item : menu.children) {
        if (!item.popup)
            continue;
        if (item.text == caption)
            return &item;
        if (const CMenuNode* inner = PopupNamed(item, caption))
            return inner;
    }
    return nullptr;
}

// Ids of a pop-up's direct items, 0 for separators and -1 for pop-ups.
std::vector<int> Ids(const CMenuNode& popup)
{
    // A pop-up is tested first, so it gives -1 whatever its id is. Separators need no branch
    // because their id is already 0. Nested items are not listed, which lets a test check one
    // level at a time.
    std::vector<int> ids;
    for (const CMenuNode& item : popup.children)
        ids.push_back(item.popup ? -1 : item.id);
    return ids;
}

// Builds a flat pop-up for the separator tests; an id of 0 makes a separator. The node is marked
// as a pop-up so that it can also be put inside another sequence and be entered there.
CMenuNode Sequence(std::initializer_list<int> ids)
{
    CMenuNode menu;
    menu.popup = true;
    for (int id : ids) {
        CMenuNode item;
        item.id = id;
        menu.children.push_back(item);
    }
    return menu;
}

// Every pop-up: no separator at its end, none directly after another.
void ExpectCleanSeparators(const CMenuNode& menu, const std::string& where)
{
    // Pop-ups are checked at every depth, and the path grows with their captions, so a failure
    // names the exact pop-up. A separator in first place is accepted, as RemoveRedundantSeparators
    // keeps one there. The test for i > 0 also keeps i - 1 from wrapping around.
    for (size_t i = 0; i < menu.children.size(); ++i) {
        const CMenuNode& item = menu.children[i];
        if (item.popup)
            ExpectCleanSeparators(item, where + "/" + item.text.utf8_string());
        if (!item.IsSeparator())
            continue;
        EXPECT_NE(i + 1, menu.children.size()) << where << ": ends with a separator";
        if (i > 0) {
            EXPECT_FALSE(menu.children[i - 1].IsSeparator()) << where << ": two separators at " << i;
        }
    }
}

} // namespace

TEST(MainMenu, OneNewAndOneViewCommandOfTheCollectionKind)
{
    struct Case
    {
        int kind;
        int newCommand;
        const char* newText;
        int viewCommand;
    };
    const Case cases[] = {
        {0, 32790, "New &Coin...\tCtrl+1", 32793},    {1, 32774, "New &Banknote...\tCtrl+1", 32781},
        {2, 32815, "New Poster...\tCtrl+1", 32818},   {3, 32816, "New Stamp..\tCtrl+1", 32817},
        {4, 32819, "New Boo&k...\tCtrl+1", 32820},    {5, 32906, "New Disc...\tCtrl+1", 32908},
        {6, 32907, "New &Movie...\tCtrl+1", 32909},   {7, 32911, "New &Medal...\tCtrl+1", 32912},
        {8, 32944, "Add collectible...\tCtrl+1", 32943},
    };
    for (const Case& c : cases) {
        CMenuContext context = ContextOfKind(c.kind);
        // Set for all kinds, but only kind 8 builds its View text from it: "stamps of the sea"
        // becomes "&Stamps of the sea" with the key text after the tab.
        context.pluralNoun = wxS("stamps of the sea");
        const CMenuNode menu = Main(context);
        ASSERT_EQ(menu.children.size(), 5u);
        const CMenuNode& collection = PopupAt(menu, 1);
        ASSERT_FALSE(collection.children.empty());
        EXPECT_EQ(collection.children[0].id, c.newCommand) << c.kind;
        EXPECT_EQ(collection.children[0].text, U8(c.newText)) << c.kind;
        EXPECT_TRUE(collection.children[1].IsSeparator()) << c.kind;
        const std::vector<int> ids = CollectCommandIds(menu);
        // Compares the menu with the commands of all nine kinds, so both a missing command and one
        // left over from another kind fail. Counting instead of searching also catches a command
        // that appears twice.
        for (int k = 0; k <= 8; ++k) {
            const bool own = k == c.kind;
            EXPECT_EQ(std::count(ids.begin(), ids.end(), menu::NewCommandOfKind(k)), own ? 1 : 0) << c.kind << "/" << k;
            EXPECT_EQ(std::count(ids.begin(), ids.end(), menu::ViewCommandOfKind(k)), own ? 1 : 0) << c.kind << "/" << k;
        }
        const CMenuNode* view = FindMenuItem(menu, c.viewCommand);
        ASSERT_TRUE(view);
        EXPECT_TRUE(view->checkable);
        if (c.kind == 8) {
            EXPECT_EQ(view->text, wxS("&Stamps of the sea\tAlt+1"));
        }
    }
}

TEST(MainMenu, WebAccountCommandsNeverShow)
{
    // Ids are looked for in whole menus, pop-ups included. A resource that never had one of these
    // commands passes as well, so the sweep needs no list of which menu holds what.
    for (unsigned resource : kAllResources)
        for (int kind = 0; kind <= 8; ++kind) {
            const std::optional<CMenuNode> menu = LoadTranslatedMenu(resource, ContextOfKind(kind));
            ASSERT_TRUE(menu) << resource;
            for (int id : {32957, 32936, 32952})
                EXPECT_FALSE(Has(*menu, id)) << resource << " kind " << kind << " id " << id;
        }
    // The web-account switch brings Synchronize back, never the other two.
    CMenuContext context = ContextOfKind(0);
    // remoteDatabase is the one field changed here, so the return of 32957 can only come from it.
    context.remoteDatabase = true;
    const CMenuNode menu = Main(context);
    EXPECT_TRUE(Has(menu, 32957));
    EXPECT_FALSE(Has(menu, 32936));
    EXPECT_FALSE(Has(menu, 32952));
}

TEST(MainMenu, ReferenceCommandsFollowTheFieldsOfTheKind)
{
    const int countryIds[] = {32772, 32780, 32803, 32802, 32900};
    const int currencyIds[] = {32784, 32782, 32806, 32805, 32901};
    const int qualityIds[] = {32787, 32783, 32903};
    for (int kind = 0; kind <= 8; ++kind) {
        const CMenuContext context = ContextOfKind(kind);
        // Only absence is checked over all resources, because a single context menu holds just
        // some of these ids. Asking for presence here would fail on menus that never list them.
        for (unsigned resource : kAllResources) {
            const std::optional<CMenuNode> menu = LoadTranslatedMenu(resource, context);
            ASSERT_TRUE(menu);
            for (int id : countryIds) {
                if (!context.hasCountries) {
                    EXPECT_FALSE(Has(*menu, id)) << resource << " kind " << kind << " id " << id;
                }
            }
            for (int id : currencyIds) {
                if (!context.hasCurrencies) {
                    EXPECT_FALSE(Has(*menu, id)) << resource << " kind " << kind << " id " << id;
                }
            }
            for (int id : qualityIds) {
                if (!context.hasQuality) {
                    EXPECT_FALSE(Has(*menu, id)) << resource << " kind " << kind << " id " << id;
                }
            }
        }
        // The main menu holds all the country and currency commands, so here presence has to equal
        // the flag in both directions. This catches a command removed too eagerly, which the sweep
        // above would let pass.
        const CMenuNode menu = Main(context);
        for (int id : countryIds)
            EXPECT_EQ(Has(menu, id), context.hasCountries) << kind << " " << id;
        for (int id : currencyIds)
            EXPECT_EQ(Has(menu, id), context.hasCurrencies) << kind << " " << id;
    }
    // Discs have no country; coins, banknotes and stamps alone have currencies.
    EXPECT_FALSE(ContextOfKind(5).hasCountries);
    EXPECT_TRUE(ContextOfKind(6).hasCountries);
    // The loops above take their expectation from the context's own flags, so they would agree
    // with a wrong SetFieldsOfKind. These fixed values tie the flags to the kinds.
    for (int kind : {0, 1, 3})
        EXPECT_TRUE(ContextOfKind(kind).hasCurrencies) << kind;
    for (int kind : {2, 4, 5, 6, 7, 8})
        EXPECT_FALSE(ContextOfKind(kind).hasCurrencies) << kind;
    // A custom collection has the reference commands of the fields it defines.
    CMenuContext custom = ContextOfKind(8);
    // Set after ContextOfKind, which fills in the flags of the kind. Only this flag is raised, so
    // 32787 appears while 32772 stays away for lack of countries.
    custom.hasQuality = true;
    const CMenuNode menu = Main(custom);
    EXPECT_TRUE(Has(menu, 32787));
    EXPECT_FALSE(Has(menu, 32772));
    EXPECT_TRUE(Has(menu, 32902));   // Edit Contact stays for every kind
}

TEST(MainMenu, ContainerCommandsFollowTheSettingAndTheContainers)
{
    struct Case
    {
        bool useContainers;
        size_t containers;
        bool containerCommands;
        bool moveInto;
    };
    // The container commands show when the setting is on or there is more than one container, so
    // two containers bring them back even with the setting off. Moving needs a second container as
    // the target: one container with the setting on gives the three commands but not 32956.
    const Case cases[] = {
        {false, 1, false, false},
        {false, 2, true, true},
        {true, 1, true, false},
        {true, 3, true, true},
    };
    for (const Case& c : cases) {
        CMenuContext context = ContextOfKind(0);
        context.useContainers = c.useContainers;
        context.containerCount = c.containers;
        const CMenuNode menu = Main(context);
        for (int id : {32953, 32954, 32955})
            EXPECT_EQ(Has(menu, id), c.containerCommands) << c.useContainers << " " << c.containers << " " << id;
        EXPECT_EQ(Has(menu, 32956), c.moveInto) << c.useContainers << " " << c.containers;
        // Removing these commands can leave two separators next to each other or one at the end,
        // so the pruning is checked for each combination.
        ExpectCleanSeparators(menu, "main");
    }
}

TEST(MainMenu, ViewTemplateAndPluginItems)
{
    struct Case
    {
        size_t templates;
        size_t plugins;
    };
    // The three cases are empty lists, short lists and lists over the limit. At most 30 entries of
    // each are shown, so 35 templates and 31 plug-ins both end at 30, and the rest is left out
    // without an error.
    for (const Case& c : {Case{0, 0}, Case{3, 1}, Case{35, 31}}) {
        CMenuContext context = ContextOfKind(0);
        for (size_t i = 0; i < c.templates; ++i)
            context.viewTemplates.push_back(wxString::Format(wxS("Template %zu"), i));
        for (size_t i = 0; i < c.plugins; ++i)
            context.plugins.push_back(wxString::Format(wxS("Plug-in %zu"), i));
        for (unsigned resource : {menu::kMainMenu, menu::kListMenu}) {
            const std::optional<CMenuNode> menu = LoadTranslatedMenu(resource, context);
            ASSERT_TRUE(menu);
            const CMenuNode* viewUsing = PopupNamed(*menu, wxS("View Using"));
            const CMenuNode* plugins = PopupNamed(*menu, wxS("Plugins"));
            ASSERT_TRUE(viewUsing) << resource;
            ASSERT_TRUE(plugins) << resource;
            const size_t shownTemplates = std::min<size_t>(c.templates, 30);
            const size_t shownPlugins = std::min<size_t>(c.plugins, 30);
            if (shownTemplates == 0) {
                // With nothing to list, the pop-up keeps a single item, 32892, instead of standing
                // empty. The plug-in pop-up does the same with 32904. Real entries replace that
                // item, which is why the sizes below match exactly.
                EXPECT_EQ(Ids(*viewUsing), std::vector<int>{32892});
            } else {
                ASSERT_EQ(viewUsing->children.size(), shownTemplates);
                for (size_t i = 0; i < shownTemplates; ++i) {
                    // Entry i has the id 27300 + i, so the id alone tells which template was
                    // chosen. Thirty entries run from 27300 to 27329, and the plug-ins likewise
                    // from 27400 to 27429.
                    EXPECT_EQ(viewUsing->children[i].id, 27300 + static_cast<int>(i));
                    EXPECT_EQ(viewUsing->children[i].text, context.viewTemplates[i]);
                    EXPECT_TRUE(viewUsing->children[i].checkable);
                }
            }
            if (shownPlugins == 0) {
                EXPECT_EQ(Ids(*plugins), std::vector<int>{32904});
            } else {
                ASSERT_EQ(plugins->children.size(), shownPlugins);
                EXPECT_EQ(plugins->children.back().id, 27400 + static_cast<int>(shownPlugins) - 1);
                EXPECT_EQ(plugins->children.back().text, context.plugins[shownPlugins - 1]);
            }
        }
    }
}

TEST(MenuSeparators, RedundantOnesGo)
{
    struct Case
    {
        std::initializer_list<int> in;
        std::vector<int> out;
    };
    // A run of separators shrinks to one, and one at the end goes. Both rules apply together: {0,
    // 0, 1, 0, 0} first loses its doubles and then the last 0, which leaves {0, 1}. In {0, 0} the
    // remaining separator is also the last, so nothing is left.
    const Case cases[] = {
        {{1, 0, 0, 2}, {1, 0, 2}},
        {{1, 0, 0, 0, 2, 0}, {1, 0, 2}},
        {{1, 2, 0}, {1, 2}},
        {{0, 0}, {}},
        {{0, 1}, {0, 1}},   // one at the very top stays
        {{0, 0, 1, 0, 0}, {0, 1}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        CMenuNode menu = Sequence(c.in);
        RemoveRedundantSeparators(menu);
        EXPECT_EQ(Ids(menu), c.out);
    }
    // Inside pop-ups as well.
    CMenuNode outer = Sequence({5});
    // The inner pop-up becomes the child at index 1, behind item 5. Its ids show that a run of two
    // and a trailing separator are removed there too.
    outer.children.push_back(Sequence({1, 0, 0, 2, 0}));
    RemoveRedundantSeparators(outer);
    EXPECT_EQ(Ids(outer.children[1]), (std::vector<int>{1, 0, 2}));
}

TEST(MenuSeparators, NoMenuOfAnyKindEndsWithOrDoublesThem)
{
    // The kinds without countries or currencies and a collection without containers remove whole
    // runs of items between separators.
    for (unsigned resource : kAllResources)
        for (int kind = 0; kind <= 8; ++kind)
            for (bool containers : {false, true}) {
                // containerCount keeps its default, so switching useContainers off is what takes
                // the container commands away.
                CMenuContext context = ContextOfKind(kind);
                context.useContainers = containers;
                std::optional<CMenuNode> menu = LoadTranslatedMenu(resource, context);
                ASSERT_TRUE(menu);
                ExpectCleanSeparators(*menu, std::to_string(resource) + " kind " + std::to_string(kind));
            }
    for (int node : {0, 1, 2, 3, 4, 14, 20, 28, 50})
        for (bool hasItems : {false, true}) {
            // Kind 5 has neither countries nor currencies, so these context menus lose more items
            // than those of a coin collection. Both values of hasItems are tried because it can
            // change which resource is loaded.
            std::optional<CMenuNode> menu = CreateListContextMenu(node, hasItems, ContextOfKind(5));
            ASSERT_TRUE(menu);
            ExpectCleanSeparators(*menu, "list " + std::to_string(node));
        }
}

TEST(MainMenu, PruningRemovesNothingElse)
{
    // A coin collection keeps its menus as the resource lists them, less what never shows.
    const CMenuNode menu = Main(ContextOfKind(0));
    // The full lists pin order and separators as well as ids; -1 marks a nested pop-up. A command
    // added to the main menu resource has to be added here too. 57607 and 57609 stand next to each
    // other without a 0, so they form one group.
    EXPECT_EQ(Ids(PopupAt(menu, 0)), (std::vector<int>{57600, 57601, 0, 57603, 57604, 32814, 0, 32942, 57607,
                                                       57609, 57606, 0, 57616, 0, 57665}));
    // With the default container count the three container commands are present but 32956 is not,
    // and the web account commands are gone. The separators on both sides of the container group
    // stay because items remain between them.
    EXPECT_EQ(Ids(PopupAt(menu, 1)),
              (std::vector<int>{32790, 0, 32800, -1, -1, 32890, 32958, 32889, 32825, 32801, 0, 32953, 32954, 32955,
                                0, 32784, 32772, 32787, 32897, 0, 32823}));
    EXPECT_EQ(Ids(PopupAt(menu, 2)), (std::vector<int>{32813, 0, 32949, 32950, 0, -1, 0, 32896, 32796, 0, 32806,
                                                       32805, 0, 32803, 32802}));
    EXPECT_EQ(Ids(PopupAt(menu, 3)), (std::vector<int>{59392, 32794, 32948, 32910, 32895, 32824, 59393, 0, 32893, 0,
                                                       32793, 32782, 32780, 32783, 32898, 0, -1, 32777}));
    EXPECT_EQ(Ids(PopupAt(menu, 4)), (std::vector<int>{32778, 32779, 0, 32812, 32799, 32891, 0, 57664}));
    EXPECT_EQ(PopupAt(menu, 0).text, wxS("&File"));
    EXPECT_EQ(FindMenuItem(menu, 32800)->text, wxS("&Edit...\tEnter"));
}

TEST(MenuTranslation, TextsCaptionsAndLanguageItems)
{
    // The entries marked "never used" are traps: their ids have translations that must not reach
    // the menu. The ids 32916 to 32924 are pop-up captions in the order in which a depth-first
    // walk meets the pop-ups, so nested ones such as 32918 lie between those of the top level.
    const std::map<unsigned, wxString> texts = {
        {32916, wxS("&Fichier")},   {32917, wxS("&Collection!")}, {32918, wxS("Modifier")},
        {32919, wxS("Voir avec")},  {32920, wxS("&Outils")},      {32921, wxS("Modules")},
        {32922, wxS("&Affichage")}, {32923, wxS("&Langue")},      {32924, wxS("&Aide")},
        {57600, wxS("&Nouveau...\tCtrl+N")}, {32943, wxS("never used")}, {27300, wxS("Modèle")},
        {27400, wxS("never used")}, {32915, wxS("never used")},
    };
    // Kind 8 is needed because 32943 is in the menu only for a custom collection.
    CMenuContext context = ContextOfKind(8);
    context.pluralNoun = wxS("things");
    context.viewTemplates = {wxS("Card")};
    context.plugins = {wxS("Dates Calculator")};
    context.languages = {{wxS("french"), wxS("French"), true}, {wxS("german"), wxS("German"), false}};
    // The lookup keeps a reference to the map, which therefore has to live as long as the context
    // is used. For an unknown id it returns false, and the menu keeps the resource text, as 57601
    // shows below.
    context.lookup = [&texts](unsigned id, wxString& text) {
        const auto it = texts.find(id);
        if (it == texts.end())
            return false;
        text = it->second;
        return true;
    };
    const CMenuNode menu = Main(context);
    const wxString captions[] = {wxS("&Fichier"), wxS("&Collection!"), wxS("&Outils"), wxS("&Affichage"),
                                 wxS("&Aide")};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(PopupAt(menu, i).text, captions[i]);
    EXPECT_TRUE(PopupNamed(menu, wxS("Modifier")));
    EXPECT_TRUE(PopupNamed(menu, wxS("Voir avec")));
    EXPECT_TRUE(PopupNamed(menu, wxS("Modules")));
    const CMenuNode* language = PopupNamed(menu, wxS("&Langue"));
    ASSERT_TRUE(language);
    EXPECT_EQ(FindMenuItem(menu, 57600)->text, wxS("&Nouveau...\tCtrl+N"));
    EXPECT_EQ(FindMenuItem(menu, 57601)->text, wxS("&Open...\tCtrl+O"));   // no translation: stays
    // The text comes from the plural noun "things" even though the lookup knows this id.
    EXPECT_EQ(FindMenuItem(menu, 32943)->text, wxS("&Things\tAlt+1"));
    // Templates and plug-ins differ here: the translation of 27300 wins over the template name
    // "Card", while 27400 keeps the plug-in's name although a translation exists.
    EXPECT_EQ(FindMenuItem(menu, 27300)->text, wxS("Modèle"));
    EXPECT_EQ(FindMenuItem(menu, 27400)->text, wxS("Dates Calculator"));
    // The language pop-up: English first, then one item per language file.
    ASSERT_EQ(language->children.size(), 3u);
    EXPECT_EQ(language->children[0].text, wxS("&English (default)"));
    // Language entries are numbered from 61001 in the order of context.languages, and the English
    // item ahead of them takes none of these ids. The check mark follows the last member of each
    // entry.
    EXPECT_EQ(language->children[1].id, 61001);
    EXPECT_EQ(language->children[1].text, wxS("French"));
    EXPECT_TRUE(language->children[1].checked);
    EXPECT_EQ(language->children[2].id, 61002);
    EXPECT_FALSE(language->children[2].checked);
}

TEST(MenuTranslation, NamesFromTheUserAndDataFilesKeepTheirAmpersand)
{
    CMenuContext context = ContextOfKind(8);
    // This text mixes both uses of "&". The menu puts a single one in front as the marker for the
    // key letter and doubles the one from the user: "salt & pepper shakers" becomes "&Salt &&
    // pepper shakers". Without the doubling, wxWidgets would swallow the sign.
    context.pluralNoun = wxS("salt & pepper shakers");
    context.viewTemplates = {wxS("Card & Coin")};
    context.plugins = {wxS("Look & Feel")};
    context.languages = {{wxS("r&d"), wxS("R&D"), false}};
    context.lookup = [](unsigned, wxString&) { return false; };
    const CMenuNode menu = Main(context);
    struct Case
    {
        int id;
        const char* text;
    };
    // "&&" is one "&" on the screen, never a marker for the next letter
    const Case cases[] = {
        {32943, "&Salt && pepper shakers\tAlt+1"},
        {27300, "Card && Coin"},
        {27400, "Look && Feel"},
        {61001, "R&&D"},
    };
    for (const Case& c : cases) {
        const CMenuNode* item = FindMenuItem(menu, c.id);
        ASSERT_TRUE(item) << c.id;
        EXPECT_EQ(item->text, U8(c.text)) << c.id;
    }
}

TEST(MenuTranslation, CaptionTablesOfTheContextMenus)
{
    // A table has one caption id for each pop-up, taken by position, so an id may appear twice, as
    // 32922 does for 140. Resource 146 has no table, which leaves its captions alone.
    EXPECT_EQ(GetPopupCaptionTable(141), (std::vector<unsigned>{32917, 32918, 32919, 32921, 32922}));
    EXPECT_EQ(GetPopupCaptionTable(140), (std::vector<unsigned>{32922, 32922}));
    EXPECT_TRUE(GetPopupCaptionTable(146).empty());
    EXPECT_EQ(GetPopupCaptionTable(393).front(), 32916u);

    CMenuContext context = ContextOfKind(0);
    // Answers every id with its own number, so each text in the menu shows which id was asked for.
    context.lookup = [](unsigned id, wxString& text) {
        text = wxString::Format(wxS("#%u"), id);
        return true;
    };
    const std::optional<CMenuNode> menu = LoadTranslatedMenu(menu::kListMenu, context);
    ASSERT_TRUE(menu);
    const CMenuNode& top = PopupAt(*menu, 0);
    EXPECT_EQ(top.text, wxS("#32917"));
    std::vector<wxString> inner;
    for (const CMenuNode& item : top.children)
        if (item.popup)
            inner.push_back(item.text);
    // The first pop-up and its three nested ones use up the first four ids of the table. The
    // fifth, 32922, is not reached by this check.
    EXPECT_EQ(inner, (std::vector<wxString>{wxS("#32918"), wxS("#32919"), wxS("#32921")}));
    EXPECT_EQ(FindMenuItem(*menu, 32800)->text, wxS("#32800"));

    // Without a caption table pop-ups keep their captions and are not entered.
    CMenuNode plain = *GetMenuResource(menu::kListMenu);
    // TranslateMenu changes the node it is given, so the test works on its own copy of the
    // resource. The lookup would answer for 32800 too; that its text stays shows that the pop-up
    // was not entered.
    TranslateMenu(plain, context, {});
    EXPECT_EQ(PopupAt(plain, 0).text, wxS("_COLLECTION_"));
    EXPECT_EQ(FindMenuItem(plain, 32800)->text, wxS("&Edit...\tEnter"));
}

TEST(ListContextMenu, ResourceByNodeKind)
{
    struct Case
    {
        int node;
        bool hasItems;
        unsigned resource;
    };
    // hasItems matters for the nodes that list collectibles: node 0 gets 141 with items and 393
    // without. Node 9 shows that other nodes keep their menu even when they are empty. 150 is the
    // fallback for the kinds with no menu of their own.
    const Case cases[] = {
        {0, true, 141},   {0, false, 393}, {12, true, 141}, {21, false, 393}, {24, true, 141}, {29, true, 141},
        {43, true, 141},  {92, false, 393}, {1, true, 394}, {9, false, 394},  {2, true, 395},  {5, true, 395},
        {14, true, 396},  {28, true, 396}, {3, true, 397},  {7, true, 397},   {4, true, 150},  {20, true, 150},
        {33, true, 150},  {40, true, 150},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListContextMenuResource(c.node, c.hasItems), c.resource) << c.node << " " << c.hasItems;

    const CMenuContext context = ContextOfKind(0);
    // Every other node kind: menu 150 without Open Link.
    std::optional<CMenuNode> other = CreateListContextMenu(4, true, context);
    ASSERT_TRUE(other);
    EXPECT_EQ(Ids(PopupAt(*other, 0)),
              (std::vector<int>{32790, 0, 32800, 32889, 32801, 0, 32784, 32772, 32787, 32897, 0, 32893, 32814}));
    std::optional<CMenuNode> countries = CreateListContextMenu(2, true, context);
    ASSERT_TRUE(countries);
    EXPECT_EQ(Ids(PopupAt(*countries, 0)),
              (std::vector<int>{32772, 0, 32800, 32890, 32894, 32889, 32801, 0, 32814, 32893}));
    // The link command is taken out of menu 150 only. Here it has to stay, with its key text.
    EXPECT_EQ(FindMenuItem(*countries, 32894)->text, wxS("Open &Link...\tCtrl+L"));
    std::optional<CMenuNode> items = CreateListContextMenu(0, true, context);
    ASSERT_TRUE(items);
    EXPECT_EQ(Ids(PopupAt(*items, 0)), (std::vector<int>{32790, 0, 32800, -1, -1, -1, 32890, 32958, 32889, 32825,
                                                         32801, 0, 32784, 32772, 32787, 32897, 0, 32814, 32893}));
    // An unknown resource gives no value at all, which a caller can tell apart from a menu without
    // items.
    EXPECT_FALSE(GetMenuResource(999));
    EXPECT_FALSE(LoadTranslatedMenu(999, context));
}

TEST(Accelerators, KeysOfTheTable)
{
    for (int kind = 0; kind <= 8; ++kind) {
        const std::vector<CAcceleratorKey> keys = GetAcceleratorTable(kind);
        std::set<std::pair<int, int>> seen;
        std::map<std::pair<int, int>, int> commands;
        for (const CAcceleratorKey& key : keys) {
            // The set is needed because the map below would silently keep the last command of a
            // key given twice. The pair holds the modifiers too, so Ctrl+Delete and Shift+Delete
            // count as different keys.
            EXPECT_TRUE(seen.insert({key.modifiers, key.key}).second) << "key given twice: " << key.key;
            commands[{key.modifiers, key.key}] = key.command;
        }
        using K = CAcceleratorKey;
        // Only these two keys are expected to change with the collection kind, and they match the
        // "Ctrl+1" and "Alt+1" in the menu texts. Reading a missing key through operator[] gives
        // 0, so the comparison fails instead of crashing.
        EXPECT_EQ((commands[{K::kCtrl, '1'}]), menu::NewCommandOfKind(kind));
        EXPECT_EQ((commands[{K::kAlt, '1'}]), menu::ViewCommandOfKind(kind));
        EXPECT_EQ((commands[{K::kCtrl, 'S'}]), 57603);
        EXPECT_EQ((commands[{K::kCtrl, WXK_DELETE}]), 32801);
        EXPECT_EQ((commands[{K::kShift, WXK_DELETE}]), 57635);
        EXPECT_EQ((commands[{K::kNone, WXK_RETURN}]), 32800);
        EXPECT_EQ((commands[{K::kAlt, WXK_RETURN}]), 32800);
        EXPECT_EQ((commands[{K::kNone, WXK_F11}]), 32893);
        EXPECT_EQ((commands[{K::kShift, WXK_F6}]), 57681);
        // The key table is not pruned like the menus: 32936 keeps its key for every kind, although
        // the tests above find it in no menu.
        EXPECT_EQ((commands[{K::kCtrl, 'W'}]), 32936);
        // The size is the same for all kinds, so a new key has to raise this number.
        EXPECT_EQ(keys.size(), 39u);
    }
}

namespace {

// Each answer contains the index it was asked for, so a prompt shows how GetCommandPrompt turned
// the id into an index. Custom field captions add one: index 0 is "Field 1".
class FakePrompts : public CPromptSource
{
public:
    wxString GetPluginMenuHelp(int index) const override { return wxString::Format(wxS("plug-in %d"), index); }
    wxString GetTemplateDescription(int index) const override { return wxString::Format(wxS("template %d"), index); }
    wxString GetItemNounPlural() const override { return wxS("coins"); }
    wxString GetCustomFieldCaption(int index) const override { return wxString::Format(wxS("Field %d"), index + 1); }
    wxString GetCustomColumnTitle(int index) const override { return wxString::Format(wxS("User %d"), index); }
};

using PromptTest = LanguageFolderTest;

} // namespace

TEST_F(PromptTest, PromptsOfEveryKindOfCommand)
{
    const FakePrompts source;
    struct Case
    {
        int id;
        const char* prompt;
    };
    // Both ends of the plug-in and template ranges are covered: 27429 minus 27400 asks for index
    // 29. Of the custom fields, 32866 asks for index 0 and 32870 for index 4. The noun "coins"
    // gets an upper-case first letter in the column prompt. Unknown ids and 0 give an empty text.
    const Case cases[] = {
        {27400, "plug-in 0"},
        {27429, "plug-in 29"},
        {27300, "template 0"},
        {27329, "template 29"},
        {32849, "Show/hide \"Coins\" column in the List"},
        {32866, "Show/hide \"Field 1\" column in the List"},
        {32870, "Show/hide \"Field 5\" column in the List"},
        {32103, "Show/hide \"User 3\" column in the List"},
        {32839, "Show/hide \"Country\" column in the List"},
        {32980, "Show/hide \"Status\" column in the List"},
        {57600, "Create a new collection"},
        {32796, "Start the calculator"},
        {57616, "Open this collection"},
        {12345, ""},
        {0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCommandPrompt(c.id, source), U8(c.prompt)) << c.id;
}

TEST_F(PromptTest, LanguageFilePromptsAndTheirPatterns)
{
    ASSERT_TRUE(WriteFile(dir.Path() + wxS("Lng/Test.lng"),
                          "[StatusBar]\n57600=Neue Sammlung\n32849=%d Spalte %s %% zeigen %s\n32796=\n"));
    // The name is that of the file without its extension, so the file has to be written first.
    ASSERT_TRUE(SetInterfaceLanguage(wxS("Test")));
    const FakePrompts source;
    // The file gives a pattern only for 32849, yet the next check asks for 32839: the column
    // prompts share that one pattern. In it "%d" stays as it is, the first "%s" becomes "Country",
    // "%%" becomes "%" and the second "%s" is left.
    EXPECT_EQ(GetCommandPrompt(57600, source), wxS("Neue Sammlung"));
    // A pattern from a language file is never a printf format: one "%s" is filled, "%%" is "%".
    EXPECT_EQ(GetCommandPrompt(32839, source), wxS("%d Spalte Country % zeigen %s"));
    // An empty translation falls back to the string table.
    EXPECT_EQ(GetCommandPrompt(32796, source), wxS("Start the calculator"));
}

TEST(PromptPattern, OneStringIsFilledIn)
{
    struct Case
    {
        const char* pattern;
        const char* out;
    };
    // Filling stops after the first "%s", so "%s%s" gives "X%s". A "%" at the very end has no
    // partner and is kept, and other codes such as "%d" pass through unchanged.
    const Case cases[] = {
        {"Show \"%s\"", "Show \"X\""}, {"%s%s", "X%s"}, {"100%%", "100%"}, {"%", "%"},
        {"%d%s", "%dX"},               {"", ""},        {"a%", "a%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatOneString(U8(c.pattern), wxS("X")), U8(c.out)) << c.pattern;
}

TEST_F(PromptTest, MenuTextsFromALanguageFile)
{
    // The language file's "MenuItems" texts; an empty one keeps the resource text.
    ASSERT_TRUE(WriteFile(dir.Path() + wxS("Lng/Test.lng"),
                          "[MenuItems]\n32916=&Datei\n57600=\n32778=&Hilfe\\tF1\n"));
    // A language file without any texts still has to get its own menu item.
    ASSERT_TRUE(WriteFile(dir.Path() + wxS("Lng/Zulu.lng"), "[MenuItems]\n"));
    ASSERT_TRUE(SetInterfaceLanguage(wxS("Test")));
    // No lookup is set here, unlike in ContextOfKind, so the texts come from the interface
    // language chosen above.
    CMenuContext context;
    // Called after SetInterfaceLanguage, because the list also says which language is the current
    // one and so gets the check mark.
    context.languages = GetLanguageMenuItems();
    const CMenuNode menu = Main(context);
    EXPECT_EQ(PopupAt(menu, 0).text, wxS("&Datei"));
    EXPECT_EQ(PopupAt(menu, 1).text, wxS("&Collection"));
    EXPECT_EQ(FindMenuItem(menu, 57600)->text, wxS("&New...\tCtrl+N"));
    // The file holds a backslash and a "t" as two characters. They have to arrive as a real tab,
    // which separates the text from the key in a wxWidgets menu.
    EXPECT_EQ(FindMenuItem(menu, 32778)->text, wxS("&Hilfe\tF1"));
    const CMenuNode* test = FindMenuItem(menu, 61001);
    const CMenuNode* zulu = FindMenuItem(menu, 61002);
    ASSERT_TRUE(test);
    ASSERT_TRUE(zulu);
    EXPECT_EQ(test->text, wxS("Test"));
    EXPECT_TRUE(test->checked);
    EXPECT_FALSE(zulu->checked);
    // Two language files give exactly 61001 and 61002; English has no id in this run.
    EXPECT_FALSE(FindMenuItem(menu, 61003));

    // Without a language the resource texts stay.
    SetInterfaceLanguage(wxString());
    const CMenuNode english = Main(CMenuContext());
    EXPECT_EQ(PopupAt(english, 0).text, wxS("&File"));
    EXPECT_EQ(FindMenuItem(english, 32778)->text, wxS("&Help\tF1"));
}

TEST(MenuTranslation, RichEditorOptionsMenu)
{
    struct Case
    {
        const char* name;
        bool translated;
    };
    for (const Case& c : {Case{"resource texts", false}, Case{"translated", true}}) {
        SCOPED_TRACE(c.name);
        CMenuContext context = ContextOfKind(0);
        if (c.translated)
            context.lookup = [](unsigned id, wxString& text) {
                text = wxString::Format(wxS("#%u"), id);
                return true;
            };
        const std::optional<CMenuNode> menu = LoadTranslatedMenu(menu::kRichEditOptionsMenu, context);
        ASSERT_TRUE(menu);
        const CMenuNode& popup = PopupAt(*menu, 0);
        std::vector<int> ids;
        for (const CMenuNode& item : popup.children)
            ids.push_back(item.id);
        // Translation must not change the structure, so the same ids and separators are expected
        // in both rounds.
        EXPECT_EQ(ids, (std::vector<int>{32928, 32929, 0, 32933, 0, 32930, 32931, 0, 32932}));
        const std::map<int, wxString> texts = {
            {32928, wxS("Show &buttons")}, {32929, wxS("Show &ruler")},      {32933, wxS("&Wrap to window\tCtrl+W")},
            {32930, wxS("&Load...\tCtrl+O")}, {32931, wxS("&Save...\tCtrl+S")}, {32932, wxS("&Help...\tF1")},
        };
        for (const auto& [id, text] : texts) {
            const CMenuNode* item = FindMenuItem(*menu, id);
            ASSERT_TRUE(item) << id;
            EXPECT_EQ(item->text, c.translated ? wxString::Format(wxS("#%d"), id) : text);
            EXPECT_EQ(item->checkable, id != 32931 && id != 32932) << id;
        }
    }
}

TEST(MenuTranslation, ChartMenuIsTheSameForEveryKind)
{
    const std::map<int, wxString> texts = {
        {32821, wxS("&Save image as ...")},
        {32822, wxS("&Copy image")},
        {32893, wxS("&Full Screen\tF11")},
        {32814, wxS("Save View...")},
    };
    // The kinds differ in their countries, currencies and quality, so equal ids for all nine show
    // that pruning leaves this menu alone.
    for (int kind = 0; kind <= 8; ++kind) {
        SCOPED_TRACE(kind);
        const std::optional<CMenuNode> menu = LoadTranslatedMenu(menu::kChartMenu, ContextOfKind(kind));
        ASSERT_TRUE(menu);
        EXPECT_EQ(Ids(PopupAt(*menu, 0)), (std::vector<int>{32821, 32822, 0, 32893, 32814}));
        for (const auto& [id, text] : texts) {
            const CMenuNode* item = FindMenuItem(*menu, id);
            ASSERT_TRUE(item) << id;
            EXPECT_EQ(item->text, text);
        }
        EXPECT_TRUE(FindMenuItem(*menu, 32893)->checkable);
    }
}

TEST(MenuTranslation, PictureMenusHoldTheirCommandsForEveryKind)
{
    struct Case
    {
        unsigned resource;
        std::vector<int> ids;
    };
    // The gallery and the pane share one list because their menus have to offer the same commands
    // in the same order. No list here contains a 0, so these menus have no separators.
    const std::vector<int> paneIds = {32800, 32821, 32822, 32831, 32833, 32834, 32893};
    const Case cases[] = {
        {menu::kImagesPageMenu, {32828, 32947, 32934, 32826, 32821, 32831, 32830, 32945, 32946, 32778}},
        {menu::kGalleryImageMenu, paneIds},
        {menu::kPaneImageMenu, paneIds},
    };
    for (const Case& c : cases)
        for (int kind = 0; kind <= 8; ++kind) {
            SCOPED_TRACE(testing::Message() << c.resource << " kind " << kind);
            const std::optional<CMenuNode> menu = LoadTranslatedMenu(c.resource, ContextOfKind(kind));
            ASSERT_TRUE(menu);
            // With a single top-level pop-up, the ids compared next cover the whole first level of
            // the menu.
            ASSERT_EQ(menu->children.size(), 1u);
            EXPECT_EQ(Ids(PopupAt(*menu, 0)), c.ids);
        }
    const std::optional<CMenuNode> page = LoadTranslatedMenu(menu::kImagesPageMenu, ContextOfKind(0));
    ASSERT_TRUE(page);
    EXPECT_EQ(FindMenuItem(*page, 32830)->text, wxS("&Copy to clipboard\tCtrl+C"));
    const std::optional<CMenuNode> pane = LoadTranslatedMenu(menu::kPaneImageMenu, ContextOfKind(0));
    ASSERT_TRUE(pane);
    EXPECT_EQ(FindMenuItem(*pane, 32834)->text, wxS("R&otate Right"));
}

TEST(TreeMenu, CollectionCommandsOfTheKindAndItsFields)
{
    struct Case
    {
        int kind;
        bool useContainers;
        std::vector<int> ids;
    };
    // Compared with coins, discs lose 32784 and 32772 but keep 32787, so the group and its
    // separator survive. In the last case the whole container group goes together with one of its
    // two separators, and books lose 32784 because they have no currencies.
    const Case cases[] = {
        {0, true, {32790, 0, 32953, 32954, 32955, 0, 32784, 32772, 32787, 32897, 0, 32813, 0, 32823}},
        // no countries nor currencies on discs
        {5, true, {32906, 0, 32953, 32954, 32955, 0, 32787, 32897, 0, 32813, 0, 32823}},
        // containers switched off in a collection of one container
        {4, false, {32819, 0, 32772, 32787, 32897, 0, 32813, 0, 32823}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        CMenuContext context = ContextOfKind(c.kind);
        // containerCount stays at its default, so this switch alone decides whether the container
        // commands show.
        context.useContainers = c.useContainers;
        const std::optional<CMenuNode> menu = LoadTranslatedMenu(menu::kTreeMenu, context);
        ASSERT_TRUE(menu);
        ASSERT_EQ(menu->children.size(), 1u);
        EXPECT_EQ(Ids(PopupAt(*menu, 0)), c.ids);
    }
    const std::optional<CMenuNode> coins = LoadTranslatedMenu(menu::kTreeMenu, ContextOfKind(0));
    ASSERT_TRUE(coins);
    EXPECT_EQ(FindMenuItem(*coins, 32953)->text, wxS("&New container"));
    EXPECT_EQ(FindMenuItem(*coins, 32823)->text, wxS("Optio&ns...\tF9"));
}
