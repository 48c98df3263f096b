/*
 * Carries out the container commands in two halves that meet in the command table. The setters
 * register handlers that show a dialog and then change the collection; the Run functions check the
 * document, call the handler through the table and use its result. Enabling asks the table whether
 * a handler is there, so New, Properties and Move into depend on a registered dialog. Delete has
 * no handler and does its work directly. Views hear of a change only after the collection holds
 * it.
 */
#include "document/ContainerCommands.h"

#include "document/DocSettings.h"
#include "document/ProgramCommands.h"
#include "document/TamDocCore.h"
#include "model/CatalogItem.h"
#include "model/Container.h"
#include "listing/NodeKinds.h"

namespace vr {

ContainerValues ContainerValues::From(const CContainer& container)
{
    ContainerValues values;
    values.name = container.GetName();
    values.kind = container.GetKind();
    values.useInStatistics = container.GetUseInStatistics();
    values.webFolder = container.GetWebId().GetId();
    // Any flag other than 0 counts as visible, and ApplyTo writes back only 1 or 0, so a flag of 2
    // becomes 1 once the properties are confirmed.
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

namespace {

// What the dialogs' commands do once the dialog answered: the container's values written, the
// item moved. Run through the command table, which holds them while the dialog is there.
bool NewContainerThrough(IContainerDialog& dialog, CTamDocCore& doc)
{
    ContainerValues values;
    if (!dialog.Edit(values, true))
        return false;
    // The container is made only after the dialog was confirmed, so a cancelled dialog leaves the
    // collection as it was.
    CContainer* container = doc.GetCollection().AddContainer();
    if (!container)
        return false;
    values.ApplyTo(*container);
    doc.UpdateViews(UpdateHint::ContainerAdded);
    // User containers count from 1 and their nodes from kNodeFirstContainer, hence the - 1:
    // container 3 has node kNodeFirstContainer + 2. The hint went out before, so the views know of
    // the container when its node is selected.
    if (AutoSelectNewContainer())
        doc.ChangeView(static_cast<NodeKind>(kNodeFirstContainer - 1 + doc.GetCollection().GetLastContainerIndex()), true);
    return true;
}

bool ContainerPropertiesThrough(IContainerDialog& dialog, CTamDocCore& doc)
{
    CContainer* container = doc.GetCurrentContainer();
    if (!container)
        return false;
    // The dialog edits a copy; the container changes only on OK.
    ContainerValues values = ContainerValues::From(*container);
    if (!dialog.Edit(values, false))
        return false;
    values.ApplyTo(*container);
    doc.UpdateViews(UpdateHint::ContainerChanged);
    return true;
}

bool MoveIntoThrough(IMoveToContainerDialog& dialog, const TellUser& tell, CTamDocCore& doc, CCatalogItem* item)
{
    if (!item)
        return false;
    // the container that holds the item, also where the list shows items of many containers
    const int source = doc.GetCollection().FindContainerOf(item);
    int chosen = -1;
    if (!dialog.Choose(doc.GetView(), source < 0 ? doc.GetCurrentContainerIndex() : source, item->GetDisplayTitle(), chosen))
        return false;
    // An invalid pick ends in false without a message; only a failed removal is told to the user.
    const MoveResult result = MoveCollectible(doc, item, chosen);
    if (result == MoveResult::Failed && tell)
        tell(CUserMessage{msg::kMoveFailed});
    return result == MoveResult::Moved;
}

} // namespace

void SetContainerDialog(IContainerDialog* dialog)
{
    if (!dialog) {
        SetCommandHandler(command::kNewContainer, nullptr);
        SetCommandHandler(command::kContainerProperties, nullptr);
        return;
    }
    // The handler keeps the bare pointer and uses it at each run, so null must be registered
    // before the dialog is destroyed.
    SetCommandHandler(command::kNewContainer,
                      [dialog](const CommandContext& context) { return NewContainerThrough(*dialog, context.doc); });
    SetCommandHandler(command::kContainerProperties, [dialog](const CommandContext& context) {
        return ContainerPropertiesThrough(*dialog, context.doc);
    });
}

void SetMoveToContainerDialog(IMoveToContainerDialog* dialog, const TellUser& tell)
{
    if (!dialog) {
        SetCommandHandler(command::kMoveIntoContainer, nullptr);
        return;
    }
    // Captures a copy of `tell`, since the handler runs long after the caller's reference may have
    // ended.
    SetCommandHandler(command::kMoveIntoContainer, [dialog, tell](const CommandContext& context) {
        return MoveIntoThrough(*dialog, tell, context.doc, context.selected);
    });
}

// --- enabling

bool CanNewContainer(const CTamDocCore& doc)
{
    return HasCommandHandler(command::kNewContainer) && doc.GetCollection().CanAddUserContainer();
}

bool CanDeleteContainer(const CTamDocCore& doc)
{
    // Index 0 is not a user container and can't be deleted; RunDeleteContainer refuses it too.
    return doc.GetCurrentContainerIndex() > 0 && IsCollectibleListKind(doc.GetView(), doc.GetCurrentNodeKind());
}

bool CanEditContainer(const CTamDocCore& doc)
{
    return HasCommandHandler(command::kContainerProperties) && IsCollectibleListKind(doc.GetView(), doc.GetCurrentNodeKind());
}

bool CanMoveIntoContainer(const CTamDocCore& doc, const CCatalogItem* selected)
{
    // With a single container the only target would be the item's own, which MoveCollectible
    // refuses.
    return HasCommandHandler(command::kMoveIntoContainer) && selected && doc.GetCollection().GetContainerCount() > 1;
}

// --- commands

int RunNewContainer(CTamDocCore& doc)
{
    // the 51st user container would have no node of its own: the dialog is not even shown
    if (!doc.GetCollection().CanAddUserContainer() || !RunCommandHandler(command::kNewContainer, CommandContext{doc}))
        return 0;
    // The handler answers only with a bool, so the index is read afterwards; this relies on the
    // new container being the last one.
    return doc.GetCollection().GetLastContainerIndex();
}

bool RunDeleteContainer(CTamDocCore& doc, const AskUser& ask)
{
    const int index = doc.GetCurrentContainerIndex();
    const CContainer* container = doc.GetCollection().GetContainer(index);
    if (index <= 0 || !container)
        return false;
    // An empty container goes without a question.
    if (!container->IsEmpty()) {
        CUserMessage question{msg::kDeleteContainerQuestion, container->GetName()};
        question.count = static_cast<long>(container->GetCount());
        if (!Ask(ask, question))
            return false;
    }
    if (!doc.GetCollection().DeleteContainer(index))
        return false;
    doc.UpdateViews(UpdateHint::ContainerDeleted);
    return true;
}

bool RunContainerProperties(CTamDocCore& doc)
{
    return RunCommandHandler(command::kContainerProperties, CommandContext{doc});
}

MoveResult MoveCollectible(CTamDocCore& doc, CCatalogItem* item, int target)
{
    const int source = doc.GetCollection().FindContainerOf(item);
    CContainer* to = doc.GetCollection().GetContainer(target);
    // Everything is checked before the item is taken out, so Invalid means that nothing changed.
    if (!item || source < 0 || !to || target == source)
        return MoveResult::Invalid;
    // Passing false keeps the item alive, as the target container takes it next.
    if (!doc.GetCollection().GetContainer(source)->Remove(item, false))
        return MoveResult::Failed;
    to->AddItem(item);
    // The flat lists are rebuilt after the item has arrived, since between Remove and AddItem no
    // container holds it.
    doc.GetCollection().RebuildAllItems();
    doc.GetCollection().RebuildStatisticsItems();
    return MoveResult::Moved;
}

bool RunMoveInto(CTamDocCore& doc, CCatalogItem* item, const std::function<void(CCatalogItem*)>& removeRow)
{
    if (!item || !RunCommandHandler(command::kMoveIntoContainer, CommandContext{doc, item}))
        return false;
    // The row goes before the hint is sent, so views that react to ItemsMoved find the list
    // already without it.
    if (removeRow)
        removeRow(item);
    doc.UpdateViews(UpdateHint::ItemsMoved);
    return true;
}

} // namespace vr
