/*
 * Runs one submit from start to end: the collection goes first, its reply yields the address and
 * marks the items, and those still needed follow one by one. A failed request or an error in a
 * reply ends the run, and the cancel flag is looked at before each item. The session lives on the
 * worker's stack; the mutex guards the pointer through which another thread may abort it, and also
 * the collection's address.
 */
#include "exchange/SubmitRun.h"

#include "exchange/RemoteDbClient.h"

namespace vr {

wxString CSubmitJob::GetCollectionUrl() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    return m_collectionUrl;
}

void CSubmitJob::SetCollectionUrl(const wxString& url)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    m_collectionUrl = url;
}

void CSubmitJob::Abort()
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (m_session)
        m_session->Abort();
}

void CSubmitJob::Run(IRemoteDbLogOwner* owner, const std::atomic<bool>* cancel)
{
    CRemoteDbSession session;
    session.SetOwner(owner);
    session.SetCancelFlag(cancel);
    {
        // The session is published only after its owner and cancel flag are set, so an abort from
        // another thread never meets it half prepared.
        std::lock_guard<std::mutex> guard(m_mutex);
        m_session = &session;
    }
    // Logs the error text of a reply, if it has one, and tells whether it did. A request can
    // succeed as a transfer and still carry an error, so the loop below checks this after a
    // successful submit too.
    const auto logError = [&session](const CSubmitRecord& record) {
        const wxString error = record.GetReplyText(wxS("xml/error"));
        if (!error.empty())
            session.Log(wxS("[ERR]Error: ") + error + wxS("\r\n"));
        return !error.empty();
    };

    if (session.SubmitCollection(collection, userName, password)) {
        const wxString url = collection.ReadCollectionReply(items);
        if (url.empty()) {
            session.Log(wxS("[ERR]Error: Unable to create a new collectible catalogue on the server.\r\n"));
            logError(collection);
        } else {
            SetCollectionUrl(url);
            const unsigned count = static_cast<unsigned>(items.size());
            for (size_t i = 0; i < items.size() && !session.IsCancelled(); ++i) {
                currentIndex = static_cast<int>(i);
                CSubmitRecord& item = items[i];
                const unsigned number = static_cast<unsigned>(i) + 1;
                if (!item.needsSubmit) {
                    session.Log(wxString::Format(wxS("[INF]Collectible %u/%u is up-to-date: /%s/%s/\r\n"), number, count,
                                                 url, item.url));
                    continue;
                }
                // The session would otherwise go on using the client of the previous request,
                // whose connection serves one POST only.
                session.Disconnect();
                if (!session.SubmitItem(item, userName, password, url, number, count)) {
                    logError(item);
                    break;
                }
                if (logError(item))
                    break;
                session.Log(wxString::Format(wxS("[INF]Collectible %u/%u was submitted: /%s/%s/\r\n"), number, count,
                                             url, item.url));
            }
        }
    }
    // The pointer is cleared under the lock while the session still exists, so an abort finds
    // either a live session or none. Locals are destroyed in reverse order, so the lock is
    // released before the session closes its connection.
    std::lock_guard<std::mutex> guard(m_mutex);
    m_session = nullptr;
    // the session closes its connection as it goes
}

} // namespace vr
