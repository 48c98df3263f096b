#pragma once
// Collection > Synchronize without its windows: the web ids and the records of the container
// the collection tree shows, ready for the Submit dialog.
#include <wx/string.h>

namespace vr {

class CSubmitJob;
class CTamDocCore;

enum class SubmitPreparation
{
    NoAccount,        // the collection has no web-account user name or password
    ItemFailed,       // "Error 02": a collectible's record could not be made
    CollectionFailed, // "Error 01": the container's record could not be made
    Ready,
};

// Gives the current container (a user container, else the root container) and each of its
// collectibles a web id where they have none, unique among the containers and within the
// container; fills the job's records, account and address. Ids given mark the document modified
// through its update hint, whatever the outcome.
SubmitPreparation PrepareSubmit(CTamDocCore& doc, CSubmitJob& job);

// The question that offers the options' Web account page while the account is not set.
wxString WebAccountSetupQuestion();

} // namespace vr
