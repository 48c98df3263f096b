/*
 * Decides when the item commands apply and carries them out: deleting, duplicating, editing,
 * adding reference entries and recording a new status. GetItemCommandState answers for the menus,
 * and for many commands it also asks whether a handler is registered; SetEditorPageCommands
 * registers those of the comments, images and reference-entry commands. Adding or removing a
 * collectible rebuilds the all-items and statistics lists before UpdateViews is called, because
 * the views read from them. Failures come back as a CUserMessage through an optional pointer, and
 * questions go through the caller's AskUser.
 */
#include "document/ItemCommands.h"

#include "document/DocSettings.h"
#include "document/TamDocCore.h"
#include "kinds/Collectible.h"
#include "model/CatalogItem.h"
#include "model/CollectibleAccess.h"
#include "model/ColumnIds.h"
#include "model/Container.h"
#include "model/DocumentAccess.h"
#include "model/ItemImage.h"
#include "listing/NodeKinds.h"
#include "model/ModelSettings.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"

#include <algorithm>

namespace vr {

namespace {

template <size_t N>
bool Contains(const int (&ids)[N], int id)
{
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// A null error is allowed; the caller then learns of the failure from the return value alone.
void SetError(CUserMessage* error, unsigned id)
{
    if (error)
        *error = CUserMessage{id};
}

// The kind is tested first, so a selected reference entry gives null here and the commands built
// on this stay off for it.
const IReferenceTexts* SelectedCollectibleTexts(const CCatalogItem* selected)
{
    return selected && selected->GetKind() == kItemCollectible ? AsReferenceTexts(selected) : nullptr;
}

template <class List>
bool ListHolds(const List& list, const CCatalogItem* item)
{
    // Compares pointers, not names: another entry with the same title does not count, and the item
    // itself is not dereferenced.
    return std::find(list.begin(), list.end(), item) != list.end();
}

// The reference-list node a Delete removes entries from, with its failure message.
struct ReferenceNode
{
    NodeKind node;
    unsigned failure;
};
// ReferenceListHolds must keep step with this table. Its default case answers for the contacts, so
// a node added here without a case there would be looked up among them.
constexpr ReferenceNode kReferenceNodes[] = {
    {kNodeCurrencies, msg::kDeleteCurrencyFailed},
    {kNodeCountries, msg::kDeleteCountryFailed},
    {kNodeQualities, msg::kDeleteQualityFailed},
    {kNodeContacts, msg::kDeleteContactFailed},
};

bool ReferenceListHolds(CTamDocCore& doc, NodeKind node, const CCatalogItem* item)
{
    switch (node) {
    case kNodeCurrencies: return ListHolds(doc.GetCollection().GetCurrencies(), item);
    case kNodeCountries: return ListHolds(doc.GetCollection().GetCountries(), item);
    case kNodeQualities: return ListHolds(doc.GetCollection().GetQualities(), item);
    default: return ListHolds(doc.GetCollection().GetContacts(), item);
    }
}

DeleteOutcome DeleteCollectible(CTamDocCore& doc, CCatalogItem* item,
                                const std::function<void(CCatalogItem*)>& beforeRemoval, CUserMessage* error)
{
    // the container that holds it, wherever the list shows it from
    CContainer* holder = doc.GetCollection().GetContainer(doc.GetCollection().FindContainerOf(item));
    if (!holder) {
        SetError(error, msg::kDeleteCollectibleFailed);
        return DeleteOutcome::NotFound;
    }
    // Runs once the holder is known and before anything is moved, while the item is still alive
    // and in its place. When no bin takes the item, this is the caller's last chance to use the
    // pointer.
    if (beforeRemoval)
        beforeRemoval(item);
    CContainer* bin = doc.GetCollection().FindRecycleBin(holder);
    DeleteOutcome outcome = DeleteOutcome::Destroyed;
    if (bin) {
        // The false keeps the object alive, since the same pointer goes into the bin next. The
        // removal from the search results below passes false for the same reason: the bin holds
        // the item by then.
        holder->Remove(item, false);
        bin->AddItem(item);
        // the user deleted the hit: it leaves the results, though it still lives in the bin
        doc.GetCollection().GetSearchResults().Remove(item, false);
        outcome = DeleteOutcome::MovedToBin;
    } else {
        doc.GetCollection().DeleteCollectible(item);
    }
    // Needed after both outcomes, because the collectible has either changed its container or
    // ceased to exist.
    doc.GetCollection().RebuildAllItems();
    doc.GetCollection().RebuildStatisticsItems();
    return outcome;
}

int RemoveUnused(CTamDocCore& doc, bool countries, const AskUser& ask)
{
    // Declining gives 0, the same as finding nothing unused, so the caller cannot tell the two
    // apart by the result.
    if (!Ask(ask, CUserMessage{countries ? msg::kRemoveCountriesQuestion : msg::kRemoveCurrenciesQuestion}))
        return 0;
    // Uses are counted over the all-items list, not the current container, so an entry that only a
    // collectible in another container names is kept.
    const CContainer* all = doc.GetCollection().GetAllItems();
    auto removeFrom = [&](auto& list) {
        int removed = 0;
        doc.BeginProgress(static_cast<uint32_t>(list.GetCount()));
        // The index moves on only past an entry that stays, because a deletion brings the next one
        // to the same place. With A and B unused and C in use, i is 0 for all three tests, then
        // becomes 1 and meets the count of 1. That makes three steps, the range set from the count
        // at the start.
        for (size_t i = 0; i < list.GetCount();) {
            const wxString name = list.GetNameAt(i);
            const int uses = countries ? all->CountWithCountry(name) : all->CountWithCurrency(name);
            if (uses == 0) {
                doc.GetCollection().DeleteReferenceEntry(list.GetAt(i));
                ++removed;
            } else {
                ++i;
            }
            doc.StepProgress();
        }
        return removed;
    };
    const int removed = countries ? removeFrom(doc.GetCollection().GetCountries()) : removeFrom(doc.GetCollection().GetCurrencies());
    if (removed > 0)
        doc.UpdateViews(countries ? UpdateHint::UnusedCountriesRemoved : UpdateHint::UnusedCurrenciesRemoved);
    doc.EndProgress();
    return removed;
}

} // namespace

int ViewCommandNode(int command)
{
    using namespace itemcmd;
    // The several collectible views share one node, so they cannot be told apart by the result. A
    // negative result means that the command shows no node.
    if (Contains(kViewCollectibleIds, command))
        return kNodeCollection;
    switch (command) {
    case kViewCurrencies: return kNodeCurrencies;
    case kViewCountries: return kNodeCountries;
    case kViewQuality: return kNodeQualities;
    case kViewContacts: return kNodeContacts;
    case kCollectionStatistics: return kNodeStatistics;
    default: return -1;
    }
}

CommandState GetItemCommandState(int command, CTamDocCore& doc, const CCatalogItem* selected)
{
    using namespace itemcmd;
    const NodeKind node = doc.GetCurrentNodeKind();
    const bool collectible = selected && selected->GetKind() == kItemCollectible;
    const bool deletable = selected && selected->IsNotStatsItem();

    if (Contains(kNewCollectibleIds, command))
        return {true, false};
    // Must stay ahead of the view branch below: ViewCommandNode has a node for this command too,
    // and the branch would turn it off while the statistics are shown.
    if (command == kCollectionStatistics)
        return {true, false};
    if (const int shows = ViewCommandNode(command); shows >= 0) {
        bool applies = true;
        if (command == kViewCurrencies)
            applies = doc.GetCollection().HasCurrencies();
        else if (command == kViewCountries)
            applies = doc.GetCollection().HasCountries();
        else if (command == kViewQuality)
            applies = doc.GetCollection().HasQuality();
        // A view of a list the kind lacks is neither available nor marked as shown.
        if (!applies)
            return {};
        // The two values are opposites: the view on screen gives false and true, another one true
        // and false.
        return {node != shows, node == shows};
    }
    switch (command) {
    case kNewCurrency: return {HasCommandHandler(command) && doc.GetCollection().HasCurrencies(), false};
    case kNewCountry: return {HasCommandHandler(command) && doc.GetCollection().HasCountries(), false};
    case kNewQuality:
    case kNewContact: return {HasCommandHandler(command), false};
    // Delete and Duplicate ask for no registered handler, only for a suitable selection.
    case kDelete: return {deletable, false};
    case kDuplicate: return {collectible, false};
    case kSetNewStatus: return {collectible && HasCommandHandler(kSetNewStatus), false};
    case kComments: return {HasCommandHandler(command) && deletable, false};
    case kAddImages: return {HasCommandHandler(command) && selected && selected->CanHaveImages(), false};
    case kEditCountry:
    case kEditCurrency:
    case kEditContact:
    // This is the same lookup the registered handler makes, so the command is available only while
    // there is an entry for it to open.
    case kEditQuality: return {HasCommandHandler(command) && FindNamedEntry(doc, selected, command), false};
    case kRemoveUnusedCountries: return {doc.GetCollection().HasCountries() && doc.GetCollection().GetCountries().GetCount() > 0, false};
    case kRemoveUnusedCurrencies: return {doc.GetCollection().HasCurrencies() && doc.GetCollection().GetCurrencies().GetCount() > 0, false};
    case kFind: return {HasCommandHandler(kFind), false};
    case kExport: {
        const CContainer* current = doc.GetCurrentContainer();
        // The null test has to come before IsEmpty(), as there may be no current container.
        return {HasCommandHandler(kExport) && current && !current->IsEmpty(), false};
    }
    case kImport: return {HasCommandHandler(kImport) && IsCollectibleListKind(doc.GetView(), node), false};
    default: return {};
    }
}

CCatalogItem* FindNamedEntry(CTamDocCore& doc, const CCatalogItem* item, int command)
{
    // A collectible refers to its entries by name, so the lookup below can end in null even for a
    // collectible that has a country, when the list holds no entry of that name.
    const IReferenceTexts* texts = SelectedCollectibleTexts(item);
    if (!texts)
        return nullptr;
    switch (command) {
    case itemcmd::kEditCountry:
        return doc.GetCollection().HasCountries() ? doc.GetCollection().GetCountries().FindByName(texts->GetReferenceText(ReferenceField::Country))
                                  : nullptr;
    case itemcmd::kEditCurrency:
        return doc.GetCollection().HasCurrencies()
                   ? doc.GetCollection().GetCurrencies().FindByName(texts->GetReferenceText(ReferenceField::Currency))
                   : nullptr;
    case itemcmd::kEditQuality:
        return doc.GetCollection().HasQuality() ? doc.GetCollection().GetQualities().FindByName(texts->GetReferenceText(ReferenceField::Quality))
                                : nullptr;
    case itemcmd::kEditContact: {
        const wxString donator = texts->GetReferenceText(ReferenceField::Donator);
        // An empty donator is settled without a lookup, so a contact without a title cannot match
        // it.
        return donator.empty() ? nullptr : doc.GetCollection().GetContacts().FindByName(donator);
    }
    default: return nullptr;
    }
}

DeleteOutcome DeleteItem(CTamDocCore& doc, CCatalogItem* item, const AskUser& ask,
                         const std::function<void(CCatalogItem*)>& beforeRemoval, CUserMessage* error)
{
    if (!item || !item->IsNotStatsItem())
        return DeleteOutcome::NothingToDo;
    // a collectible that no recycle bin will take (none, or it lies in the only one) is gone
    // for good after Yes, and the question says so, and why
    unsigned question = msg::kDeleteQuestion;
    // This lookup only picks the wording of the question. If no holder is found the plain question
    // is asked, and DeleteCollectible then reports the failure after its own lookup.
    if (item->GetKind() == kItemCollectible)
        if (const CContainer* holder = doc.GetCollection().GetContainer(doc.GetCollection().FindContainerOf(item));
            holder && !doc.GetCollection().FindRecycleBin(holder))
            question = holder->GetKind() == kContainerRecycleBin ? msg::kDeleteFromBinQuestion
                                                                 : msg::kDeleteForGoodQuestion;
    if (!Ask(ask, CUserMessage{question, item->GetDisplayTitle()}))
        return DeleteOutcome::Declined;

    DeleteOutcome outcome = DeleteOutcome::NothingToDo;
    if (item->GetKind() == kItemCollectible) {
        outcome = DeleteCollectible(doc, item, beforeRemoval, error);
    } else {
        // For anything but a collectible the node on screen decides which list is meant. On a node
        // outside the table nothing is deleted and error is left unset.
        const NodeKind node = doc.GetCurrentNodeKind();
        const auto* entry = std::find_if(std::begin(kReferenceNodes), std::end(kReferenceNodes),
                                         [&](const ReferenceNode& r) { return r.node == node; });
        if (entry == std::end(kReferenceNodes))
            return DeleteOutcome::NothingToDo;
        // The membership test comes before beforeRemoval, so the caller does not let go of an item
        // that then stays.
        if (!ReferenceListHolds(doc, node, item)) {
            SetError(error, entry->failure);
            return DeleteOutcome::NotFound;
        }
        if (beforeRemoval)
            beforeRemoval(item);
        doc.GetCollection().DeleteReferenceEntry(item);
        outcome = DeleteOutcome::Destroyed;
    }
    // After Destroyed the item pointer is dead, so from here on only the outcome is used.
    if (outcome == DeleteOutcome::MovedToBin || outcome == DeleteOutcome::Destroyed)
        doc.UpdateViews(UpdateHint::ItemDeleted);
    return outcome;
}

CCatalogItem* DuplicateCollectible(CTamDocCore& doc, CCatalogItem* item, CUserMessage* error)
{
    if (!item || item->GetKind() != kItemCollectible)
        return nullptr;
    CContainer* container = doc.FindItemContainer(item);
    // A missing container and a failed duplication both end as a null copy and share one message.
    CCatalogItem* copy = container ? container->DuplicateItem(item) : nullptr;
    if (!copy) {
        SetError(error, msg::kDuplicateFailed);
        return nullptr;
    }
    // A copy exists only if the container does, so container needs no second check here.
    if (DuplicateWithNextIndex())
        copy->SetColumnText(kColumnIndexText, wxString::Format(wxS("%u"), container->GetNextIndex()));
    doc.GetCollection().RebuildAllItems();
    doc.GetCollection().RebuildStatisticsItems();
    doc.SetModifiedFlag(true);
    doc.UpdateViews(UpdateHint::ItemAdded);
    return copy;
}

int RemoveUnusedCountries(CTamDocCore& doc, const AskUser& ask) { return RemoveUnused(doc, true, ask); }
int RemoveUnusedCurrencies(CTamDocCore& doc, const AskUser& ask) { return RemoveUnused(doc, false, ask); }

bool AddNewReferenceEntry(CTamDocCore& doc, int command, CUserMessage* error)
{
    auto add = [&doc, error](auto& list, unsigned sortColumn, unsigned failure) {
        // NewEntry answers twice: a false return sets the error, while added alone decides the
        // result. A call that returns true without adding therefore ends quietly, with no message
        // and no update of the views.
        bool added = false;
        if (!list.NewEntry(added))
            SetError(error, failure);
        if (!added)
            return false;
        SortEntriesByColumn(list, sortColumn);
        doc.UpdateViews(UpdateHint::ItemAdded);
        return true;
    };
    // Whether the kind has the list is not tested here; GetItemCommandState does that for
    // currencies and countries before the command is offered.
    switch (command) {
    case itemcmd::kNewCurrency: return add(doc.GetCollection().GetCurrencies(), kSortColumnOthers, msg::kAddCurrencyFailed);
    case itemcmd::kNewCountry: return add(doc.GetCollection().GetCountries(), kSortColumnOthers, msg::kAddCountryFailed);
    case itemcmd::kNewQuality: return add(doc.GetCollection().GetQualities(), kSortColumnQuality, msg::kAddQualityFailed);
    case itemcmd::kNewContact: return add(doc.GetCollection().GetContacts(), kSortColumnOthers, msg::kAddContactFailed);
    default: return false;
    }
}

namespace {

bool EditWith(ICollectionAccess& doc, CCatalogItem& item, CItemList* navigation, bool imagesPage, bool addImage,
              bool commentsPage)
{
    // In the gallery the editor gets no navigation list, whatever the caller passed.
    if (doc.GetCurrentNodeKind() == kNodeGallery)
        navigation = nullptr;
    // Edit takes the navigation list last, while EditWith takes it before the page flags; mind the
    // order, since swapped flags still compile.
    const bool confirmed = item.Edit(false, imagesPage, addImage, commentsPage, navigation);
    if (confirmed)
        doc.UpdateViews(UpdateHint::ItemChanged);
    return confirmed;
}

} // namespace

bool EditExisting(ICollectionAccess& doc, CCatalogItem& item, CItemList* navigation)
{
    return EditWith(doc, item, navigation, false, false, false);
}

bool EditComments(ICollectionAccess& doc, CCatalogItem& item, CItemList* navigation)
{
    return EditWith(doc, item, navigation, false, false, true);
}

bool EditAddImages(ICollectionAccess& doc, CCatalogItem& item, CItemList* navigation)
{
    return EditWith(doc, item, navigation, true, true, false);
}

void SetEditorPageCommands(bool offered, const TellUser& tell)
{
    using namespace itemcmd;
    // When the pages are not offered an empty handler is registered, which replaces the one an
    // earlier call may have left.
    const auto offer = [offered](int id, CommandHandler handler) {
        SetCommandHandler(id, offered ? std::move(handler) : CommandHandler());
    };
    offer(kComments, [](const CommandContext& context) {
        return context.selected && EditComments(context.doc.GetCollection(), *context.selected, nullptr);
    });
    offer(kAddImages, [](const CommandContext& context) {
        return context.selected && EditAddImages(context.doc.GetCollection(), *context.selected, nullptr);
    });
    // id and tell are captured by value because the handlers are kept after this function returns;
    // references to the loop variable or the parameter would dangle.
    for (int id : {kNewCurrency, kNewCountry, kNewQuality, kNewContact})
        offer(id, [id, tell](const CommandContext& context) {
            CUserMessage error;
            const bool added = AddNewReferenceEntry(context.doc, id, &error);
            // Without a tell function the message is dropped, and the return value still says
            // whether an entry was added.
            if (error && tell)
                tell(error);
            return added;
        });
    for (int id : {kEditCountry, kEditCurrency, kEditContact, kEditQuality})
        offer(id, [id](const CommandContext& context) {
            // The entry is looked up when the command runs, not when it is registered, so it fits
            // the selection of that moment.
            CCatalogItem* entry = FindNamedEntry(context.doc, context.selected, id);
            return entry && EditExisting(context.doc.GetCollection(), *entry, nullptr);
        });
}

bool EditPictureProperties(ICollectionAccess& doc, CItemImage& picture, const wxString& caption, bool contact)
{
    if (!picture.EditProperties(caption, contact, &doc))
        return false;
    doc.UpdateViews(UpdateHint::ModifiedChanged);
    return true;
}

bool AddStatusContact(CCollectionLists& doc, const wxString& contact)
{
    if (contact.empty() || !AddNewContactOnNewDonator())
        return false;
    // Counting before and after shows whether the contact was new: 8 and then 9 gives true, while
    // 8 and 8 means the name was already in the list.
    const size_t before = doc.GetContacts().GetCount();
    doc.GetOrAddContact(contact);
    return doc.GetContacts().GetCount() != before;
}

bool SetNewStatus(CTamDocCore& doc, CCatalogItem* item)
{
    // A dynamic_cast of null gives null, so a missing item ends here too. The rest is left to the
    // handler registered for the command.
    if (!dynamic_cast<CCollectible*>(item))
        return false;
    return RunCommandHandler(itemcmd::kSetNewStatus, CommandContext{doc, item});
}

bool ApplyNewStatus(CTamDocCore& doc, CCatalogItem& item, const CStatusHistoryEntry& entry)
{
    auto* collectible = dynamic_cast<CCollectible*>(&item);
    if (!collectible)
        return false;
    bool added = false;
    collectible->GetStatus().AddChange(entry, [&doc, &added](const wxString& contact) {
        // The call stands before the || so that it runs for each contact handed over; the other
        // way round, one addition would skip the rest. The lambda refers to the local added and
        // must not be kept after AddChange returns.
        added = AddStatusContact(doc.GetCollection(), contact) || added;
    });
    // a new contact entry gets its row in the lists
    if (added)
        doc.UpdateViews(UpdateHint::ItemAdded);
    // Sent whether or not a contact was added, since the status history itself has changed.
    doc.UpdateViews(UpdateHint::ItemChanged);
    return true;
}

} // namespace vr
