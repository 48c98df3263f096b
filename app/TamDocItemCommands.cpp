// The document's item and reference-entry commands: what they do to the collection is in
// document/ItemCommands; here they meet the menus and the list of the main view.
#include "app/TamDoc.h"

#include "document/CommandTable.h"
#include "document/DocSettings.h"
#include "document/ItemCommands.h"
#include "document/TamDocCore.h"
#include "controls/UserMessages.h"
#include "editors/ExportCommand.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/CommandRouting.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "mainwnd/ViewPane.h"
#include "mainwnd/FrameHost.h"
#include "model/CatalogItem.h"
#include "model/Container.h"

#include <wx/utils.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <vector>

namespace vr {

namespace {

// Whether the list holds just the container's items, in any order: the list's own copy of the
// rows of an unfiltered container node counts as the container's list.
bool SameItems(const CItemList& list, const CItemList& container)
{
    if (&list == &container)
        return true;
    if (list.GetCount() != container.GetCount())
        return false;
    std::set<const CCatalogItem*> held(container.begin(), container.end());
    return std::all_of(list.begin(), list.end(), [&held](const CCatalogItem* item) { return held.count(item) != 0; });
}

} // namespace

void CTamDoc::BindItemCommands()
{
    const auto ListsCurrentContainer = [this](const CItemList& items) {
        const CItemList* current = GetCore().GetCurrentContainer();
        return current && SameItems(items, *current);
    };
    CTamDocCore* core = &GetCore();
    // the list's selected row, or the collectible of the picture chosen in the gallery
    auto selected = [this]() -> CCatalogItem* { return GetSelectedItem(); };
    // What each command of the document does here; when it is enabled is the command table's.
    std::map<int, std::function<void()>> actions;
    for (int command : itemcmd::kNewCollectibleIds)
        actions[command] = [this] { OnNewCollectible(); };

    actions[itemcmd::kDelete] = [this, core, selected] {
        CFilteredCollectionList* list = GetMainList();
        CUserMessage error;
        DeleteItem(
            *core, selected(), AskUserQuestion,
            [list](CCatalogItem* item) {
                if (list)
                    list->RemoveItem(item);
            },
            &error);
        ShowUserMessage(error);
    };

    actions[itemcmd::kDuplicate] = [this, core, selected] {
        CCatalogItem* copy = nullptr;
        {
            wxBusyCursor wait;
            CUserMessage error;
            copy = DuplicateCollectible(*core, selected(), &error);
            ShowUserMessage(error);
        }
        if (!copy || !(SelectDuplicate() || OpenDuplicate()))
            return;
        if (core->GetCurrentNodeKind() == kNodeGallery) {
            // the gallery selects the copy by its first picture; without one the editor would
            // open on the collectible it was made from
            const CTamView* view = GetMainView();
            CViewPane* pane = view ? view->GetViewPane() : nullptr;
            if (!pane || !pane->ChooseGalleryPictureOf(copy))
                return;
        } else {
            CFilteredCollectionList* list = GetMainList();
            if (!list)
                return;
            if (!list->SelectItem(copy) && list->GetCount() > 0)
                list->SelectItem(list->GetItem(list->GetCount() - 1));
        }
        if (OpenDuplicate())
            if (CTamMainFrame* frame = GetMainFrame()) {
                wxCommandEvent edit(wxEVT_MENU, cmd::kEdit);
                wxPostEvent(frame, edit);
            }
    };

    actions[itemcmd::kSetNewStatus] = [core, selected] { SetNewStatus(*core, selected()); };

    actions[itemcmd::kRemoveUnusedCountries] = [core] { RemoveUnusedCountries(*core, AskUserQuestion); };
    actions[itemcmd::kRemoveUnusedCurrencies] = [core] { RemoveUnusedCurrencies(*core, AskUserQuestion); };

    std::vector<int> views(std::begin(itemcmd::kViewCollectibleIds), std::end(itemcmd::kViewCollectibleIds));
    views.insert(views.end(), {itemcmd::kViewCurrencies, itemcmd::kViewCountries, itemcmd::kViewQuality,
                               itemcmd::kViewContacts, itemcmd::kCollectionStatistics});
    for (int command : views)
        actions[command] = [this, command] { ChangeView(static_cast<NodeKind>(ViewCommandNode(command)), true); };

    // The dialog-backed commands run the handler their window registered.
    actions[itemcmd::kFind] = [this, core, selected] {
        if (RunCommandHandler(itemcmd::kFind, CommandContext{*core, selected()}))
            UpdateViews(UpdateHint::AfterFind);
    };
    actions[itemcmd::kExport] = [this, core, selected, ListsCurrentContainer] {
        // what the list shows (its filtered subset while filtered), else the current container
        CFilteredCollectionList* list = GetMainList();
        CItemList* items = list ? list->GetShownItems() : nullptr;
        if (!items)
            items = GetCore().GetCurrentContainer();
        if (items)
            RunCommandHandler(itemcmd::kExport,
                              CommandContext{*core, selected(), items, ListsCurrentContainer(*items)});
    };
    actions[itemcmd::kImport] = [core] { RunCommandHandler(itemcmd::kImport, CommandContext{*core}); };

    // Every command with a rule over the document and the selection is enabled by it; only the
    // menu's check items take a check mark (a plain item must not be checked).
    std::map<int, CommandBinding> commands;
    for (const CCommandInfo& info : GetCommandTable()) {
        const auto action = actions.find(info.id);
        std::function<void()> run = action != actions.end() ? action->second : nullptr;
        // any other one on the selected row
        if (!run && info.dialog)
            run = [core, selected, id = info.id] { RunCommandHandler(id, CommandContext{*core, selected()}); };
        if (!info.rule || !run)
            continue;
        commands[info.id] = {[run](wxCommandEvent&) { run(); },
                             [core, selected, id = info.id, checkable = info.checkable](wxUpdateUIEvent& event) {
                                 const CommandState state = GetCommandState(id, *core, selected());
                                 event.Enable(state.enabled);
                                 if (checkable)
                                     event.Check(state.checked);
                             }};
    }
    // Save View writes what the list shows, for every node kind
    commands[command::kSaveView] = {[this](wxCommandEvent&) {
                                        CFilteredCollectionList* list = GetMainList();
                                        if (!list || list->GetItemCount() <= 0)
                                            return;
                                        // the widths on screen decide which columns are shown
                                        list->SaveColumnLayout();
                                        RunSaveView(GetMainFrame(), list->GetSaveViewTable());
                                    },
                                    [this](wxUpdateUIEvent& event) {
                                        CFilteredCollectionList* list = GetMainList();
                                        event.Enable(list && list->GetItemCount() > 0);
                                    }};
    BindTableCommands(*this, commands);
}

} // namespace vr
