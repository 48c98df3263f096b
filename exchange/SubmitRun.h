#pragma once
// One submit of a container to the web account, as the Submit dialog's worker runs it: the
// collection's record first, from whose reply come the collection's address and the items the
// server is missing, then one request per missing item, each on a connection of its own.
#include "model/SubmitRecord.h"

#include <wx/string.h>

#include <atomic>
#include <mutex>
#include <vector>

namespace vr {

class CRemoteDbSession;
class IRemoteDbLogOwner;

class CSubmitJob
{
public:
    CSubmitRecord collection;
    std::vector<CSubmitRecord> items;
    wxString userName;
    wxString password;

    // The item being worked on; the window reads it while the run goes on.
    std::atomic<int> currentIndex{0};

    // The collection's address on the server: the container's web id at first, the server's
    // answer once it came.
    wxString GetCollectionUrl() const;
    void SetCollectionUrl(const wxString& url);

    // From any thread: ends the wait of a transfer under way (the cancel flag must be set first).
    void Abort();

    // The run itself, on the worker thread: logs to `owner`, stops between items once `cancel`
    // is set.
    void Run(IRemoteDbLogOwner* owner, const std::atomic<bool>* cancel);

private:
    mutable std::mutex m_mutex;
    wxString m_collectionUrl;
    CRemoteDbSession* m_session = nullptr;
};

} // namespace vr
