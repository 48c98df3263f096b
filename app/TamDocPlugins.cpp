// The document's plug-in commands: 27400 + i runs plug-in i on the selected collectible or, for
// a run-for-all plug-in, on every collectible of the current container; the Dates Calculator
// is a plug-in of that name.
#include "app/TamDoc.h"

#include "document/MenuModel.h"
#include "document/PluginManager.h"
#include "document/PluginRuns.h"
#include "document/TamDocCore.h"
#include "controls/UserMessages.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/CommandRouting.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/FrameHost.h"

#include <map>

namespace vr {

void CTamDoc::BindPluginCommands()
{
    for (int i = 0; i < menu::kMaxPlugins; ++i) {
        const size_t plugin = static_cast<size_t>(i);
        BindCommand(
            *this, cmd::WxIdOf(menu::kFirstPlugin + i), [this, plugin](wxCommandEvent&) {
                CFilteredCollectionList* list = GetMainList();
                // the document's collection is its headless document
                RunPluginCommand(GetCore(), CPluginManager::Program(), plugin, GetSelectedCollectible(), ShowUserMessage,
                                 [list](CCatalogItem* oldItem, CCatalogItem* newItem) {
                                     if (list)
                                         list->ReplaceItem(oldItem, newItem);
                                 });
            },
            [this, plugin](wxUpdateUIEvent& event) {
                event.Enable(plugin < CPluginManager::Program().GetPluginCount() && GetSelectedCollectible());
            });
    }
    // From the main window the calculator runs for itself: the year it sends is 0 and its
    // answer is not used.
    std::map<int, CommandBinding> commands;
    commands[command::kDatesCalculator] = {
        [this](wxCommandEvent&) { CPluginManager::Program().RunDatesCalculators(wxS("0"), &GetCore().GetCollection()); },
        [](wxUpdateUIEvent& event) {
            event.Enable(CPluginManager::Program().FindPlugin(wxString::FromAscii(kDatesCalculatorName)) >= 0);
        }};
    BindTableCommands(*this, commands);
}

} // namespace vr
