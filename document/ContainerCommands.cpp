#include "document/ContainerCommands.h"

#include "document/DocSettings.h"
#include "document/TamDocCore.h"
#include "base/AppContext.h"
#include "model/CatalogItem.h"
#include "model/Container.h"
#include "model/NodeKinds.h"

namespace vr {

namespace {
IContainerDialog* g_containerDialog = nullptr;
IMoveToContainerDialog* g_moveDialog = nullptr;
} // namespace

ContainerValues ContainerValues::From(const CContainer& container)
{
    ContainerValues values;
    values.name = container.GetName();
    values.kind = container.GetKind();
    values.useInStatistics = container.GetUseInStatistics();
    values.webFolder = container.GetWebId().GetId();
    values.visibleForAll = container.GetWebId().GetFlag() != 0;
    return values;
}

void ContainerValues::ApplyTo(CContainer& container) const
{
    container.SetName(name);
    container.SetKind(kind);
    container.SetUseInStatistics(useInStatistics);
    container.GetWebId().SetId(webFolder);
    container.GetWebId().SetFlag(visibleForAll ? 1 : 0);
}

IContainerDialog* GetContainerDialog() { return g_containerDialog; }
void SetContainerDialog(IContainerDialog* dialog) { g_containerDialog = dialog; }
IMoveToContainerDialog* GetMoveToContainerDialog() { return g_moveDialog; }
void SetMoveToContainerDialog(IMoveToContainerDialog* dialog) { g_moveDialog = dialog; }

// --- enabling

bool CanNewContainer(const CTamDocCore& doc) { return g_containerDialog && doc.CanAddUserContainer(); }

bool CanDeleteContainer(const CTamDocCore& doc)
{
    return doc.GetCurrentContainerIndex() > 0 && IsCollectibleListKind(doc, doc.GetCurrentNodeKind());
}

bool CanEditContainer(const CTamDocCore& doc)
{
    return g_containerDialog && IsCollectibleListKind(doc, doc.GetCurrentNodeKind());
}

bool CanMoveIntoContainer(const CCatalogItem* selected) { return g_moveDialog && selected; }

// --- commands

int RunNewContainer(CTamDocCore& doc)
{
    // the 51st user container would have no node of its own
    if (!g_containerDialog || !doc.CanAddUserContainer())
        return 0;
    ContainerValues values;
    if (!g_containerDialog->Edit(values, true))
        return 0;
    CContainer* container = doc.AddContainer();
    if (!container)
        return 0;
    values.ApplyTo(*container);
    doc.UpdateViews(UpdateHint::ContainerAdded);
    const int index = doc.GetLastContainerIndex();
    if (AutoSelectNewContainer())
        doc.ChangeView(static_cast<NodeKind>(kNodeFirstContainer - 1 + index), true);
    return index;
}

bool RunDeleteContainer(CTamDocCore& doc)
{
    const int index = doc.GetCurrentContainerIndex();
    const CContainer* container = doc.GetContainer(index);
    if (index <= 0 || !container)
        return false;
    if (!container->IsEmpty()) {
        const wxString question = wxString::Format(wxS("Delete \"%s\" container?\n\nIt contains %d collectibles."),
                                                   container->GetName(), static_cast<int>(container->GetCount()));
        if (AppHost().ShowMessage(question, wxYES_NO | wxICON_QUESTION) != wxYES)
            return false;
    }
    if (!doc.DeleteContainer(index))
        return false;
    doc.UpdateViews(UpdateHint::ContainerDeleted);
    return true;
}

bool RunContainerProperties(CTamDocCore& doc)
{
    CContainer* container = doc.GetCurrentContainer();
    if (!g_containerDialog || !container)
        return false;
    ContainerValues values = ContainerValues::From(*container);
    if (!g_containerDialog->Edit(values, false))
        return false;
    values.ApplyTo(*container);
    doc.UpdateViews(UpdateHint::ContainerChanged);
    return true;
}

MoveResult MoveCollectible(CTamDocCore& doc, CCatalogItem* item, int target)
{
    const int source = doc.FindContainerOf(item);
    CContainer* to = doc.GetContainer(target);
    if (!item || source < 0 || !to || target == source)
        return MoveResult::Invalid;
    if (!doc.GetContainer(source)->Remove(item, false))
        return MoveResult::Failed;
    to->AddItem(item);
    doc.RebuildAllItems();
    doc.RebuildStatisticsItems();
    return MoveResult::Moved;
}

MoveResult RunMoveInto(CTamDocCore& doc, CCatalogItem* item, const std::function<void(CCatalogItem*)>& removeRow)
{
    if (!g_moveDialog || !item)
        return MoveResult::Cancelled;
    // the container that holds the item, also where the list shows items of many containers
    const int source = doc.FindContainerOf(item);
    int chosen = -1;
    if (!g_moveDialog->Choose(source < 0 ? doc.GetCurrentContainerIndex() : source, item->GetDisplayTitle(), chosen))
        return MoveResult::Cancelled;
    const MoveResult result = MoveCollectible(doc, item, chosen);
    if (result == MoveResult::Failed)
        AppHost().ShowMessage(wxS("Unable to move collectible item."), wxOK | wxICON_ERROR);
    if (result != MoveResult::Moved)
        return result;
    if (removeRow)
        removeRow(item);
    doc.UpdateViews(UpdateHint::ItemsMoved);
    return MoveResult::Moved;
}

} // namespace vr
