// The command table: every command the menus, the list's context menus, the keys and the toolbar
// carry has one entry with a unique id and name; the menus take their texts and check items from
// it; a dialog-backed command follows the handler its window registers.
#include "tests/document/DocTestSupport.h"

#include "document/CommandTable.h"
#include "document/ItemCommands.h"
#include "document/MenuModel.h"

#include <algorithm>
#include <set>
#include <string>

using namespace doctest;

namespace {

// The menus of the main window; the editor's own menus (its Images page and the rich comments'
// options) name commands of the editor window.
using namespace vr::menu;
const unsigned kMainWindowMenus[] = {kMainMenu,         kBarsMenu,        kChartMenu,       kGalleryImageMenu,
                                     kPaneImageMenu,    kTreeMenu,        kListMenu,        kOtherListMenu,
                                     kEmptyListMenu,    kCurrencyListMenu, kCountryListMenu, kContactListMenu,
                                     kQualityListMenu};

bool IsGenerated(int id)
{
    return (id >= vr::menu::kFirstViewTemplate && id < vr::menu::kFirstViewTemplate + vr::menu::kMaxViewTemplates) ||
           (id >= vr::menu::kFirstPlugin && id < vr::menu::kFirstPlugin + vr::menu::kMaxPlugins) ||
           (id >= vr::kFirstLanguageCommand && id <= vr::kLastLanguageCommand);
}

} // namespace

TEST(CommandTable, OneEntryPerCommandOfTheMenusAndKeys)
{
    std::set<int> ids;
    std::set<std::string> names;
    for (const vr::CCommandInfo& info : vr::GetCommandTable()) {
        EXPECT_TRUE(ids.insert(info.id).second) << "id twice: " << info.id;
        EXPECT_TRUE(names.insert(info.name).second) << "name twice: " << info.name;
        EXPECT_FALSE(std::string(info.name).empty()) << info.id;
        EXPECT_EQ(vr::FindCommand(info.id), &info);
    }
    EXPECT_EQ(vr::FindCommand(12345), nullptr);

    for (unsigned resource : kMainWindowMenus) {
        const std::optional<vr::CMenuNode> menu = vr::GetMenuResource(resource);
        ASSERT_TRUE(menu) << resource;
        for (int id : vr::CollectCommandIds(*menu))
            EXPECT_TRUE(ids.count(id) || IsGenerated(id)) << "menu " << resource << " command " << id;
    }
    for (int kind = 0; kind <= 8; ++kind)
        for (const vr::CAcceleratorKey& key : vr::GetAcceleratorTable(kind))
            EXPECT_TRUE(ids.count(key.command)) << key.command;
    // the toolbar's buttons are commands of the table, each with a picture
    for (const vr::CToolbarButtonInfo& button : vr::GetToolbarButtons()) {
        EXPECT_TRUE(button.id == 0 || ids.count(button.id)) << button.id;
        EXPECT_EQ(std::string(button.picture).empty(), button.id == 0) << button.id;
    }
}

TEST(CommandTable, TheMainMenuShowsTheTablesTextsAndCheckItems)
{
    const std::optional<vr::CMenuNode> menu = vr::GetMenuResource(vr::menu::kMainMenu);
    ASSERT_TRUE(menu);
    size_t items = 0;
    for (int id : vr::CollectCommandIds(*menu)) {
        const vr::CCommandInfo* info = vr::FindCommand(id);
        ASSERT_TRUE(info) << id;
        const vr::CMenuNode* item = vr::FindMenuItem(*menu, id);
        EXPECT_EQ(item->text, wxString(info->text)) << info->name;
        EXPECT_EQ(item->checkable, info->checkable) << info->name;
        EXPECT_FALSE(item->text.empty()) << info->name;
        ++items;
    }
    EXPECT_GT(items, 0u);
    // a few texts as the program shows them
    EXPECT_EQ(wxString(vr::FindCommand(vr::command::kDelete)->text), wxS("&Delete...\tCtrl+Del"));
    EXPECT_EQ(wxString(vr::FindCommand(vr::command::kNewStamp)->text), wxS("New Stamp..\tCtrl+1"));
    EXPECT_TRUE(vr::FindCommand(vr::command::kViewStatusBar)->checkable);
    EXPECT_FALSE(vr::FindCommand(vr::command::kFind)->checkable);
}

class CommandHandlerTest : public DocTest
{
protected:
    void TearDown() override
    {
        for (int id : {vr::command::kFind, vr::command::kExport})
            vr::SetCommandHandler(id, nullptr);
        DocTest::TearDown();
    }
};

TEST_F(CommandHandlerTest, ADialogBackedCommandFollowsItsRegisteredHandler)
{
    TestDoc doc;
    doc.GetCollection().SetCollectionKind(vr::kKindCoin);
    doc.GetCollection().GetRootContainer()->AddItem(new FieldedItem(wxS("Sol")));
    const auto state = [&doc](int id) { return vr::GetCommandState(id, doc, nullptr).enabled; };

    const auto listed = [](int id) {
        const std::vector<int> missing = vr::CommandsWithoutHandler();
        return std::find(missing.begin(), missing.end(), id) != missing.end();
    };
    // without a window's handler the command stays disabled, does nothing when run and is
    // listed as without a handler, even while the document binds it
    vr::NoteCommandBound(vr::command::kExport);
    EXPECT_TRUE(listed(vr::command::kExport));
    EXPECT_FALSE(vr::HasCommandHandler(vr::command::kExport));
    EXPECT_FALSE(state(vr::command::kExport));
    EXPECT_FALSE(vr::RunCommandHandler(vr::command::kExport, vr::CommandContext{doc}));

    vr::CItemList* seen = nullptr;
    vr::SetCommandHandler(vr::command::kExport, [&seen](const vr::CommandContext& context) {
        seen = context.items;
        return true;
    });
    EXPECT_TRUE(state(vr::command::kExport));
    EXPECT_FALSE(listed(vr::command::kExport));
    EXPECT_TRUE(vr::RunCommandHandler(vr::command::kExport, vr::CommandContext{doc, nullptr, doc.GetCollection().GetRootContainer()}));
    EXPECT_EQ(seen, doc.GetCollection().GetRootContainer());
    // the table's other commands keep their state
    EXPECT_FALSE(state(vr::command::kFind));

    // a handler that takes its own registration back while it runs still finishes
    vr::SetCommandHandler(vr::command::kFind, [](const vr::CommandContext&) {
        vr::SetCommandHandler(vr::command::kFind, nullptr);
        return true;
    });
    EXPECT_TRUE(vr::RunCommandHandler(vr::command::kFind, vr::CommandContext{doc}));
    EXPECT_FALSE(vr::HasCommandHandler(vr::command::kFind));

    vr::SetCommandHandler(vr::command::kExport, nullptr);
    EXPECT_FALSE(state(vr::command::kExport));
    // a command whose window answers for it has no rule here
    EXPECT_EQ(vr::GetCommandState(vr::command::kViewToolbar, doc, nullptr), vr::CommandState());
}
