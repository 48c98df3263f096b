// The document's container commands and the text of the status bar's item-count pane.
#include "app/TamApp.h"
#include "app/TamDoc.h"
#include "controls/UserMessages.h"
#include "controls/WindowHost.h"
#include "document/SubmitCommand.h"
#include "editors/SubmitDlg.h"
#include "exchange/SubmitRun.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/FrameHost.h"
#include "document/ContainerCommands.h"
#include "document/ItemCountText.h"
#include "document/TamDocCore.h"
#include "base/LangString.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/CommandRouting.h"
#include "mainwnd/FilteredCollectionList.h"
#include "model/CatalogItem.h"

#include <wx/utils.h>

#include <map>
#include <optional>

namespace vr {

namespace {

constexpr unsigned kIdsSubmitCollectionFailed = 64154;
constexpr unsigned kIdsSubmitItemFailed = 64155;

// Collection > Synchronize: the account asked for when it is missing, the run's records, then
// the Submit dialog until the user closes it.
void RunSynchronize(CTamDocCore& core)
{
    auto* app = dynamic_cast<CTamApp*>(wxTheApp);
    if (!app || !app->IsRemoteDatabaseEnabled())
        return;
    CSubmitJob job;
    SubmitPreparation prepared;
    CUserMessage note;
    {
        wxBusyCursor wait;
        prepared = PrepareSubmit(core, job, &note);
    }
    ShowUserMessage(note);
    switch (prepared) {
    case SubmitPreparation::NoAccount:
        if (WindowHost().ShowMessage(WebAccountSetupQuestion(), wxOK | wxCANCEL | wxICON_QUESTION) == wxOK)
            app->ShowWebAccountOptions();
        return;
    case SubmitPreparation::ItemFailed:
        WindowHost().ShowMessage(CLangString(kIdsSubmitItemFailed).GetText(), wxOK | wxICON_ERROR);
        return;
    case SubmitPreparation::CollectionFailed:
        WindowHost().ShowMessage(CLangString(kIdsSubmitCollectionFailed).GetText(), wxOK | wxICON_ERROR);
        return;
    case SubmitPreparation::Ready: break;
    }
    CSubmitDlg dialog(GetMainFrame(), job);
    dialog.ShowModal();
}

} // namespace

void CTamDoc::BindContainerCommands()
{
    CTamDocCore& core = GetCore();
    std::map<int, CommandBinding> commands;
    commands[command::kNewContainer] = {[&core](wxCommandEvent&) { RunNewContainer(core); },
                                        [&core](wxUpdateUIEvent& event) { event.Enable(CanNewContainer(core)); }};
    commands[command::kDeleteContainer] = {[&core](wxCommandEvent&) { RunDeleteContainer(core, AskUserQuestion); },
                                           [&core](wxUpdateUIEvent& event) { event.Enable(CanDeleteContainer(core)); }};
    commands[command::kContainerProperties] = {
        [&core](wxCommandEvent&) { RunContainerProperties(core); },
        [&core](wxUpdateUIEvent& event) { event.Enable(CanEditContainer(core)); }};
    commands[command::kSynchronize] = {
        [&core](wxCommandEvent&) { RunSynchronize(core); },
        [&core](wxUpdateUIEvent& event) {
            const auto* app = dynamic_cast<const CTamApp*>(wxTheApp);
            event.Enable(app && app->IsRemoteDatabaseEnabled() && IsCollectibleListKind(core.GetView(), core.GetCurrentNodeKind()));
        }};
    commands[command::kMoveIntoContainer] = {
        [this, &core](wxCommandEvent&) {
            CFilteredCollectionList* list = GetMainList();
            RunMoveInto(core, GetSelectedCollectible(), [list](CCatalogItem* item) {
                if (list)
                    list->RemoveItem(item);
            });
        },
        [this, &core](wxUpdateUIEvent& event) { event.Enable(CanMoveIntoContainer(core, GetSelectedCollectible())); }};
    BindTableCommands(*this, commands);

    // The pane counts the rows the list shows, and while filtered the rows of the node. It is
    // asked at every idle: the text is made again only when the facts or the language changed.
    Bind(
        wxEVT_UPDATE_UI,
        [this, &core, last = std::optional<ItemCountFacts>(), language = wxString(),
         text = wxString()](wxUpdateUIEvent& event) mutable {
            ItemCountFacts facts = CollectionCountFacts(core.GetCollection(), core.GetCurrentNodeKind());
            // the gallery's rows are the pictures its lower pane offers; its list stays empty
            const CFilteredCollectionList* list = core.GetCurrentNodeKind() == kNodeGallery ? nullptr : GetMainList();
            facts.rows = list ? static_cast<unsigned long>(list->GetCount()) : GetShownRowCount();
            facts.filtered = list && list->IsFiltered();
            if (facts.filtered)
                facts.unfilteredRows = static_cast<unsigned long>(list->CCollectionList::GetCount());
            if (last != facts || language != GetInterfaceLanguage()) {
                text = ItemCountPaneText(facts);
                last = facts;
                language = GetInterfaceLanguage();
            }
            event.SetText(text);
        },
        cmd::kItemCountPane);
}

} // namespace vr
