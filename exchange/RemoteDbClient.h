#pragma once
// The web account's client: submits a collection to the user's account on the web server. Each
// request has a connection of its own (opened, one POST and its reply, closed); the replies are
// XML. Every step becomes a log line for the log window; the user name and password never do.
//
//   CRemoteDbSession session;            // on the worker thread
//   session.SetOwner(logWindow);
//   session.SetCancelFlag(&cancel);
//   session.SubmitCollection(collection, user, password);
//   ... then for each missing item: session.Disconnect(); session.SubmitItem(...);
#include "exchange/HttpClient.h"
#include "exchange/RemoteDbLog.h"
#include "exchange/ServerSettings.h"

#include <wx/string.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace vr {

class CSubmitRecord;

class CRemoteDbClient : public CHttpClient
{
public:
    explicit CRemoteDbClient(const CServerSettings& settings);
    // Closes an open connection with the log lines of Disconnect.
    ~CRemoteDbClient() override;

    void SetOwner(IRemoteDbLogOwner* owner) { m_log.SetOwner(owner); }
    void SetCancelFlag(const std::atomic<bool>* cancel) { m_log.SetCancelFlag(cancel); }
    void ReadLoggingSetting();
    bool IsCancelled() override { return m_log.IsCancelled(); }

    // Logs where it connects; refuses (with the reason in the log) a server that is not set, or
    // to which the credentials would travel readable. With `lock`, waits for the one connection
    // the process allows to runs that ask for it.
    bool ConnectWithSettings(bool lock);
    // Closes an open connection, giving back the lock only when this client took it. Always true.
    bool Disconnect();

    bool SubmitCollectionInfo(CSubmitRecord& record, const wxString& userName, const wxString& password);
    bool SubmitCollectible(CSubmitRecord& record, const wxString& userName, const wxString& password,
                           const wxString& collectionUrl, unsigned number, unsigned count);
    // The reply body, its non-empty lines joined (no more than the reply limit); a line that is
    // no UTF-8 is read in the 8-bit code page.
    void ReadReply(wxString& text);

    void LogText(const wxString& text) { m_log.LogText(text); }
    void LogWith(unsigned id, std::initializer_list<wxString> values) { m_log.LogWith(id, values); }
    void LogMessage(unsigned id) { m_log.LogMessage(id); }

    bool GetLoggingFlag() const { return m_logging; }
    // The port a connection uses: the address's own, else the setting, else the scheme's.
    unsigned EffectivePort() const;

private:
    bool Post(const std::string& body);
    void ReceiveReply(CSubmitRecord& record);

    CServerSettings m_settings;
    CRemoteDbLog m_log;
    bool m_logging = false;
    bool m_open = false;
    bool m_holdsLock = false;
};

class CRemoteDbSession
{
public:
    CRemoteDbSession() = default;
    ~CRemoteDbSession();
    CRemoteDbSession(const CRemoteDbSession&) = delete;
    CRemoteDbSession& operator=(const CRemoteDbSession&) = delete;

    void SetOwner(IRemoteDbLogOwner* owner);
    void SetCancelFlag(const std::atomic<bool>* cancel);

    // True when a client exists; else makes one from the settings as they are now and connects.
    bool EnsureConnected();
    // The next request connects anew.
    void Disconnect();
    bool SubmitCollection(CSubmitRecord& record, const wxString& userName, const wxString& password);
    bool SubmitItem(CSubmitRecord& record, const wxString& userName, const wxString& password,
                    const wxString& collectionUrl, unsigned number, unsigned count);
    bool IsCancelled() const;
    // From any thread: ends the wait of a transfer under way, which then sees the cancel flag.
    void Abort();

    void Log(const wxString& text);
    void LogString(const wxString& text) { Log(text); }

private:
    IRemoteDbLogOwner* m_owner = nullptr;
    const std::atomic<bool>* m_cancel = nullptr;
    std::unique_ptr<CRemoteDbClient> m_client;
    mutable std::mutex m_clientMutex; // Abort reaches the client from another thread
};

} // namespace vr
