/*
 * Prepares a submit run for the current container and words the question asked while no web
 * account is set. PrepareSubmit gives out missing web ids first, then builds the collectibles'
 * records, then the container's record from those, and adds the account and address last. The
 * document itself is changed by the new ids, so the views are told even when a later step fails.
 */
#include "document/SubmitCommand.h"

#include "base/LangString.h"
#include "base/ProductContact.h"
#include "document/TamDocCore.h"
#include "exchange/ItemXml.h"
#include "exchange/SubmitRun.h"
#include "kinds/Collectible.h"
#include "model/Container.h"
#include "model/UpdateHint.h"
#include "model/WebId.h"

#include <string>
#include <unordered_set>

namespace vr {

SubmitPreparation PrepareSubmit(CTamDocCore& doc, CSubmitJob& job, CUserMessage* note)
{
    if (doc.GetCollection().GetWebUserName().empty() || doc.GetCollection().GetWebPassword().empty())
        return SubmitPreparation::NoAccount;
    CContainer* container = doc.GetCurrentContainer();
    if (!container)
        return SubmitPreparation::CollectionFailed;

    const size_t count = container->GetCount();
    doc.BeginProgress(static_cast<uint32_t>(count) + 5);
    bool assigned = AssignCollectionWebId(
        container->GetWebId(),
        [&doc](const wxString& id) {
            // Compared without regard to letter case, as the collectibles' ids are below through
            // their lower-case form.
            for (int i = 0; i < doc.GetCollection().GetContainerCount(); ++i)
                if (const CContainer* other = doc.GetCollection().GetContainer(i); other && other->GetWebId().GetId().IsSameAs(id, false))
                    return false;
            return true;
        },
        container->GetName());
    doc.StepProgress();

    // the ids in use, gathered once: a scan of the container for every candidate would grow with
    // the square of its size, and the numbered ids try many candidates per collectible
    std::unordered_set<std::wstring> itemIds;
    for (size_t i = 0; i < count; ++i) {
        const auto* other = dynamic_cast<const CCollectible*>(container->GetAt(i));
        if (other && !other->GetWebId().IsEmpty())
            itemIds.insert(other->GetWebId().GetId().Lower().ToStdWstring());
    }
    const auto isItemIdFree = [&itemIds](const wxString& id) { return !itemIds.contains(id.Lower().ToStdWstring()); };
    SubmitPreparation result = SubmitPreparation::Ready;
    job.items.clear();
    job.items.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        auto* collectible = dynamic_cast<CCollectible*>(container->GetAt(i));
        if (!collectible)
            continue;
        if (AssignItemWebId(collectible->GetWebId(), isItemIdFree, collectible->GetDisplayTitle())) {
            // Entered at once, so that the next collectible of this run cannot be given the same
            // id.
            itemIds.insert(collectible->GetWebId().GetId().Lower().ToStdWstring());
            assigned = true;
        }
        CSubmitRecord record;
        if (!BuildItemSubmitRecord(*collectible, record)) {
            result = SubmitPreparation::ItemFailed;
            // Leaves the loop instead of returning, so that the change is still announced and the
            // progress display still ended.
            break;
        }
        job.items.push_back(std::move(record));
        doc.StepProgress();
    }
    // The container's record is made from the finished item records, so it must follow the loop,
    // and it is skipped when one of them failed.
    if (result == SubmitPreparation::Ready && !container->FillSubmitRecord(job.collection, job.items, note))
        result = SubmitPreparation::CollectionFailed;
    // ids once given stay with the document, so it has changed even when the run cannot start
    if (assigned)
        doc.UpdateViews(UpdateHint::ModifiedChanged);
    doc.EndProgress();
    if (result != SubmitPreparation::Ready)
        return result;

    // Reached only when all records are ready: after a failure the job may hold some items, but
    // this call has not set its account or address.
    job.userName = doc.GetCollection().GetWebUserName();
    job.password = doc.GetCollection().GetWebPassword();
    job.SetCollectionUrl(container->GetWebId().GetId());
    job.currentIndex = 0;
    return result;
}

wxString WebAccountSetupQuestion()
{
    constexpr unsigned kIdsSetUpAccount = 64306; // the web site's name
    wxString question = GetWholeLangText(kIdsSetUpAccount);
    // The false argument limits the replacement to the first "%s".
    question.Replace(wxS("%s"), kProductWebSiteName, false);
    return question;
}

} // namespace vr
