#pragma once
// The container commands without their windows: new, delete, properties and move into. The
// container dialog and the move dialog are windows of their own: the window layer supplies them
// through the interfaces here, and they become the handlers of their commands in the command
// table; New, Properties and Move into stay disabled while their dialog is not there (Delete
// needs none).
#include "base/UserMessage.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>

namespace vr {

class CCatalogItem;
class CContainer;
class CTamDocCore;
class ICollectionTreeSource;

// The five values the container dialog edits.
struct ContainerValues
{
    wxString name;
    int32_t kind = 0;
    bool useInStatistics = true;
    wxString webFolder;
    bool visibleForAll = false;

    static ContainerValues From(const CContainer& container);
    void ApplyTo(CContainer& container) const;
};

class IContainerDialog
{
public:
    virtual ~IContainerDialog() = default;
    // Runs the dialog over the values; on OK they hold the user's and the result is true.
    virtual bool Edit(ContainerValues& values, bool isNew) = 0;
};

class IMoveToContainerDialog
{
public:
    virtual ~IMoveToContainerDialog() = default;
    // Runs the dialog over the containers of `collection` for the item of the container
    // `current`; on OK `chosen` is the index the user picked and the result is true. An invalid
    // pick is the caller's to refuse.
    virtual bool Choose(const ICollectionTreeSource& collection, int current, const wxString& itemTitle,
                        int& chosen) = 0;
};

// Registers the dialog as what New container and Container properties run (the move dialog:
// Move into) in the command table; null takes the registration back. The caller keeps the
// dialog alive while it is registered. A move that fails is told to `tell`.
void SetContainerDialog(IContainerDialog* dialog);
void SetMoveToContainerDialog(IMoveToContainerDialog* dialog, const TellUser& tell = {});

// Whether each command is offered now. `selected` is the selected collectible (or null); Move
// into wants another container to move it into, as its menu item does.
bool CanNewContainer(const CTamDocCore& doc);
bool CanDeleteContainer(const CTamDocCore& doc);
bool CanEditContainer(const CTamDocCore& doc);
bool CanMoveIntoContainer(const CTamDocCore& doc, const CCatalogItem* selected);

// New container: the dialog with empty values; on OK a container with its values,
// ContainerAdded, and (with AutoSelectNew) its node selected. Returns the new container's
// index, 0 when none was made (no dialog, cancelled, or all 50 user containers exist).
int RunNewContainer(CTamDocCore& doc);
// Delete container: the current user container, asked first (msg::kDeleteContainerQuestion to
// `ask`) when it holds collectibles; ContainerDeleted when it went. The collectibles go to
// another recycle bin when there is one.
bool RunDeleteContainer(CTamDocCore& doc, const AskUser& ask);
// Container properties: the current container's values through the dialog; on OK they are
// written back and ContainerChanged re-titles the window.
bool RunContainerProperties(CTamDocCore& doc);

enum class MoveResult
{
    Invalid,   // no container, or the one that holds the item: nothing changed
    Failed,    // the item could not leave its container
    Moved,
};
// Moves a collectible out of the container that holds it into the container at `target`,
// without destroying it; the flat lists follow. Sends no hint.
MoveResult MoveCollectible(CTamDocCore& doc, CCatalogItem* item, int target);
// Move into: the dialog for the item, then MoveCollectible; on success `removeRow` takes the
// item's row out of the list and ItemsMoved follows. A failure goes to the move dialog's `tell`
// (msg::kMoveFailed). True when the item moved; false also when there was no dialog, it was
// cancelled or its pick was invalid.
bool RunMoveInto(CTamDocCore& doc, CCatalogItem* item, const std::function<void(CCatalogItem*)>& removeRow = {});

} // namespace vr
