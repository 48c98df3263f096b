// The document's item and reference-entry commands: what they do to the collection is in
// doc/ItemCommands; here they meet the menus and the list of the main view.
#include "app/TamDoc.h"

#include "doc/DocSettings.h"
#include "doc/ItemCommands.h"
#include "doc/MenuModel.h"
#include "doc/TamDocCore.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/CommandRouting.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/WindowHelpers.h"
#include "model/CatalogItem.h"
#include "model/Container.h"

#include <wx/utils.h>

#include <iterator>
#include <vector>

namespace vr {

void CTamDoc::BindItemCommands()
{
    CTamDocCore* core = &GetCore();
    auto selected = [this]() -> CCatalogItem* {
        CFilteredCollectionList* list = GetMainList();
        return list ? list->GetSelectedItem() : nullptr;
    };
    // Every command's update handler asks the same table; only the menu's check items take a
    // check mark (a plain item must not be checked).
    auto bind = [this, core, selected](int command, auto&& handler) {
        const bool checkable = menu::IsCheckableCommand(command);
        BindCommand(*this, cmd::WxIdOf(command), [handler](wxCommandEvent&) { handler(); },
                    [core, selected, command, checkable](wxUpdateUIEvent& event) {
                        const CommandState state = GetItemCommandState(command, *core, selected());
                        event.Enable(state.enabled);
                        if (checkable)
                            event.Check(state.checked);
                    });
    };

    for (int command : {itemcmd::kNewCurrency, itemcmd::kNewCountry, itemcmd::kNewQuality, itemcmd::kNewContact})
        bind(command, [core, command] { AddNewReferenceEntry(*core, command); });

    bind(itemcmd::kDelete, [this, core, selected] {
        CFilteredCollectionList* list = GetMainList();
        DeleteItem(*core, selected(), [list](CCatalogItem* item) {
            if (list)
                list->RemoveItem(item);
        });
    });

    bind(itemcmd::kDuplicate, [this, core, selected] {
        CCatalogItem* copy = nullptr;
        {
            wxBusyCursor wait;
            copy = DuplicateCollectible(*core, selected());
        }
        CFilteredCollectionList* list = GetMainList();
        if (!copy || !list || !(SelectDuplicate() || OpenDuplicate()))
            return;
        if (!list->SelectItem(copy) && list->GetCount() > 0)
            list->SelectItem(list->GetItem(list->GetCount() - 1));
        if (OpenDuplicate())
            if (CTamMainFrame* frame = GetMainFrame()) {
                wxCommandEvent edit(wxEVT_MENU, cmd::kEdit);
                wxPostEvent(frame, edit);
            }
    });

    bind(itemcmd::kSetNewStatus, [core, selected] { SetNewStatus(*core, selected()); });

    bind(itemcmd::kComments, [core, selected] {
        if (CCatalogItem* item = selected())
            EditComments(*core, *item, nullptr);
    });
    bind(itemcmd::kAddImages, [core, selected] {
        if (CCatalogItem* item = selected())
            EditAddImages(*core, *item, nullptr);
    });
    for (int command : {itemcmd::kEditCountry, itemcmd::kEditCurrency, itemcmd::kEditContact, itemcmd::kEditQuality})
        bind(command, [core, selected, command] {
            if (CCatalogItem* entry = FindNamedEntry(*core, selected(), command))
                EditExisting(*core, *entry, nullptr);
        });

    bind(itemcmd::kRemoveUnusedCountries, [core] { RemoveUnusedCountries(*core); });
    bind(itemcmd::kRemoveUnusedCurrencies, [core] { RemoveUnusedCurrencies(*core); });

    std::vector<int> views(std::begin(itemcmd::kViewCollectibleIds), std::end(itemcmd::kViewCollectibleIds));
    views.insert(views.end(), {itemcmd::kViewCurrencies, itemcmd::kViewCountries, itemcmd::kViewQuality,
                               itemcmd::kViewContacts, itemcmd::kCollectionStatistics});
    for (int command : views)
        bind(command, [this, command] { ChangeView(static_cast<NodeKind>(ViewCommandNode(command)), true); });

    bind(itemcmd::kFind, [this, core] {
        if (const auto& find = GetItemCommandServices().find; find && find(*core))
            UpdateViews(UpdateHint::AfterFind);
    });
    bind(itemcmd::kExport, [this, core] {
        const auto& exportItems = GetItemCommandServices().exportItems;
        if (!exportItems)
            return;
        // what the list shows (its filtered subset while filtered), else the current container
        CFilteredCollectionList* list = GetMainList();
        CItemList* shown = list ? list->GetShownItems() : nullptr;
        if (shown)
            exportItems(*core, *shown);
        else if (CContainer* container = GetCurrentContainer())
            exportItems(*core, *container);
    });
    bind(itemcmd::kImport, [core] {
        if (const auto& import = GetItemCommandServices().import)
            import(*core);
    });
}

} // namespace vr
