/*
 * Sends collection and item records to the web account's server by HTTP POST and reads the
 * replies, logging each step. CRemoteDbSession creates a CRemoteDbClient on the first submit and
 * reuses it until Disconnect. The client checks the address, sets up the proxy and connects; each
 * submit then posts a body and stores the answer in the record. The session's mutex guards
 * replacing the client pointer, so that Abort can wake a client from another thread.
 */
#include "exchange/RemoteDbClient.h"

#include "base/Cp1252.h"
#include "exchange/RemoteDbForm.h"
#include "model/SubmitRecord.h"

#include <semaphore>

namespace vr {

namespace {

// The one connection of the runs that ask for it; a client gives back only what it took.
std::binary_semaphore& ConnectionLock()
{
    // Made on first use with a count of 1, so one holder at a time. Unlike a mutex, a semaphore
    // may be released on a different thread from the one that acquired it.
    static std::binary_semaphore lock(1);
    return lock;
}

// The server as the log names it: scheme and host, the port given apart.
wxString ServerName(const wxString& server)
{
    const ServerAddress address = ParseServerAddress(server);
    if (!address.valid)
        return wxString::FromUTF8(AddressWithoutUserPart(ToUtf8(server)));
    const wxString host = address.host.Find(wxS(':')) != wxNOT_FOUND ? wxS("[") + address.host + wxS("]") : address.host;
    return address.scheme.empty() ? host : address.scheme + wxS("://") + host;
}

} // namespace

CRemoteDbClient::CRemoteDbClient(const CServerSettings& settings) : m_settings(settings)
{
    SetTimeout(m_settings.timeout);
}

// Also gives back the connection lock if a failed connect left it held.
CRemoteDbClient::~CRemoteDbClient() { Disconnect(); }

void CRemoteDbClient::ReadLoggingSetting() { m_logging = RemoteDbLoggingSetting(); }

// A port in the address wins over the port setting, and the scheme's default comes last: address
// port 8443 with setting 80 gives 8443, while https with neither gives 443.
unsigned CRemoteDbClient::EffectivePort() const
{
    const ServerAddress address = ParseServerAddress(m_settings.server);
    if (address.port != 0)
        return address.port;
    if (m_settings.port != 0)
        return m_settings.port;
    return address.scheme == wxS("https") ? 443 : 80;
}

// The address checks come before the lock and the proxy, so a refused address returns without
// waiting for another run. After a failure further down, a lock already taken stays held until
// Disconnect or the destructor.
bool CRemoteDbClient::ConnectWithSettings(bool lock)
{
    const unsigned port = EffectivePort();
    LogWith(kRdbConnecting, {ServerName(m_settings.server), wxString::Format(wxS("%u"), port),
                             wxString::Format(wxS("%u"), m_settings.timeout)});
    if (m_settings.server.empty()) {
        LogText(wxS("[ERR]Error: No server is set for the web account (\"FreeDB\", \"RemoteServer\").\r\n"));
        return false;
    }
    if (!ParseServerAddress(m_settings.server).valid) {
        LogText(wxS("[ERR]Error: The web account's server address is not an http:// or https:// address.\r\n"));
        return false;
    }
    if (!MayCarryCredentials(m_settings.server)) {
        LogText(wxS("[ERR]Error: The web account's server address does not begin with https://, and user name "
                    "and password are not sent unprotected.\r\n"));
        return false;
    }
    if (lock) {
        // Blocks until the current holder releases it. Calling again with lock set before
        // Disconnect would wait on this client's own hold.
        ConnectionLock().acquire();
        m_holdsLock = true;
    }
    if (m_settings.useProxy) {
        LogWith(kRdbConnectingProxy, {m_settings.proxyHost, m_settings.proxyPort});
        unsigned long proxyPort = 0;
        m_settings.proxyPort.ToULong(&proxyPort);
        SetProxy(ToUtf8(m_settings.proxyHost), static_cast<unsigned>(proxyPort));
        if (m_settings.proxyAuthorization) {
            // The owner is asked only while the run is not cancelled. If the question is declined,
            // the stored user name and password are used; an answer replaces them in this client's
            // settings.
            if (m_settings.askProxyCredentials && !IsCancelled() && m_log.GetOwner()) {
                wxString user = m_settings.proxyUser;
                wxString password = m_settings.proxyPassword;
                if (m_log.GetOwner()->AskProxyCredentials(user, password)) {
                    m_settings.proxyUser = user;
                    m_settings.proxyPassword = password;
                }
            }
            SetProxyCredentials(ToUtf8(m_settings.proxyUser), ToUtf8(m_settings.proxyPassword));
        }
    }
    LogMessage(kRdbOpening);
    if (!Open()) {
        LogText(wxS("\r\n"));
        return false;
    }
    SetTimeout(m_settings.timeout);
    // The port is handed over apart from the address, already resolved by EffectivePort.
    const bool connected = Connect(ToUtf8(m_settings.server), port);
    if (connected) {
        m_open = true;
        LogMessage(kRdbDone);
    } else {
        LogText(wxS("\r\n"));
        if (!GetErrorText().empty())
            LogText(wxS("[ERR]") + wxString::FromUTF8(GetErrorText()) + wxS("\r\n"));
    }
    return connected;
}

// Can be called repeatedly: each flag is cleared before its resource is given up, so a second call
// does nothing.
bool CRemoteDbClient::Disconnect()
{
    if (m_holdsLock) {
        m_holdsLock = false;
        ConnectionLock().release();
    }
    if (m_open) {
        LogMessage(kRdbClosing);
        m_open = false;
        Close();
        LogMessage(kRdbDone);
    }
    return true;
}

bool CRemoteDbClient::Post(const std::string& body)
{
    const bool sent = SendRequest(ToUtf8(m_settings.path), true, AppendPostHeaders(body.size()), body);
    LogMessage(kRdbDone);
    // A cancelled request also counts as not sent, but its error text is kept out of the log.
    if (!sent && !GetErrorText().empty() && !IsCancelled())
        LogText(wxS("[ERR]") + wxString::FromUTF8(GetErrorText()) + wxS("\r\n"));
    return sent;
}

// True means the request went out and a reply was read, not that the server accepted the record;
// the caller has to judge record.reply. When sending fails, the client disconnects and the reply
// is left untouched.
bool CRemoteDbClient::SubmitCollectionInfo(CSubmitRecord& record, const wxString& userName, const wxString& password)
{
    LogText(wxS("\tSubmitting information about collection to server ... "));
    if (!Post(BuildCollectionBody(record, userName, password))) {
        LogText(wxS("[ERR]Error: Server answered in unexpected way.\r\n"));
        Disconnect();
        return false;
    }
    ReceiveReply(record);
    return true;
}

bool CRemoteDbClient::SubmitCollectible(CSubmitRecord& record, const wxString& userName, const wxString& password,
                                        const wxString& collectionUrl, unsigned number, unsigned count)
{
    LogWith(kRdbSubmitting, {wxString::Format(wxS("%u"), number), wxString::Format(wxS("%u"), count)});
    if (!Post(BuildItemBody(record, userName, password, collectionUrl))) {
        LogText(wxS("[ERR]Error: Unable to send request to server.\r\n"));
        LogText(wxS("[INF]Check your internet connection.\r\n"));
        Disconnect();
        return false;
    }
    // The reply replaces whatever an earlier submit left in the record.
    ReceiveReply(record);
    return true;
}

void CRemoteDbClient::ReceiveReply(CSubmitRecord& record)
{
    LogMessage(kRdbReceiving);
    ReadReply(record.reply);
    LogMessage(kRdbDone);
}

void CRemoteDbClient::ReadReply(wxString& text)
{
    text.clear();
    size_t bytes = 0;
    std::string line;
    while (ReadLine(line)) {
        if (line.empty())
            continue;
        // Counts raw bytes before decoding. The line that passes the limit is dropped whole and
        // reading ends there, so the text keeps the lines before it and nothing marks the cut.
        bytes += line.size();
        if (bytes > kSubmitReplyLimit)
            break;
        // the whole body, however the server breaks its lines: the transfer has ended already,
        // and stopping at an inner closing tag would cut a reply short. A line in the 8-bit code
        // page is read as such, not dropped with the error text it may hold.
        text += DecodeTextFile(line);
    }
}

// --- session

CRemoteDbSession::~CRemoteDbSession() { Disconnect(); }

// The owner is remembered as well as passed on, so a client created later gets it too;
// SetCancelFlag works the same way.
void CRemoteDbSession::SetOwner(IRemoteDbLogOwner* owner)
{
    m_owner = owner;
    if (m_client)
        m_client->SetOwner(owner);
}

void CRemoteDbSession::SetCancelFlag(const std::atomic<bool>* cancel)
{
    m_cancel = cancel;
    if (m_client)
        m_client->SetCancelFlag(cancel);
}

// An existing client counts as connected without a look at its state; only after Disconnect is a
// new one made, with the settings loaded afresh.
bool CRemoteDbSession::EnsureConnected()
{
    if (m_client)
        return true;
    auto client = std::make_unique<CRemoteDbClient>(CServerSettings::Load());
    // Owner, cancel flag and logging must be set before connecting, because ConnectWithSettings
    // already logs, may ask the owner for proxy credentials and checks for cancellation.
    client->SetOwner(m_owner);
    client->SetCancelFlag(m_cancel);
    client->ReadLoggingSetting();
    {
        std::lock_guard<std::mutex> guard(m_clientMutex);
        // The client is stored before it connects, so Abort can reach it while the connection is
        // still being made.
        m_client = std::move(client);
    }
    // Passing false means a session does not take part in the shared connection lock.
    if (m_client->ConnectWithSettings(false))
        return true;
    // Has to come before Disconnect, which destroys the client that does the logging.
    m_client->LogText(wxS("[ERR]Error: Unable to connect.\r\n"));
    Disconnect();
    return false;
}

void CRemoteDbSession::Disconnect()
{
    std::unique_ptr<CRemoteDbClient> client;
    {
        std::lock_guard<std::mutex> guard(m_clientMutex);
        client = std::move(m_client);
    }
    // closed outside the lock: closing logs, and Abort must not wait for that
    client.reset();
}

bool CRemoteDbSession::SubmitCollection(CSubmitRecord& record, const wxString& userName, const wxString& password)
{
    // The && matters: m_client is null after a failed EnsureConnected, so the submit must not be
    // reached then.
    return EnsureConnected() && m_client->SubmitCollectionInfo(record, userName, password);
}

bool CRemoteDbSession::SubmitItem(CSubmitRecord& record, const wxString& userName, const wxString& password,
                                  const wxString& collectionUrl, unsigned number, unsigned count)
{
    return EnsureConnected() && m_client->SubmitCollectible(record, userName, password, collectionUrl, number, count);
}

// Before a client exists, the remembered flag answers; with neither, the run is not cancelled.
bool CRemoteDbSession::IsCancelled() const
{
    if (m_client)
        return m_client->IsCancelled();
    return m_cancel && m_cancel->load();
}

void CRemoteDbSession::Abort()
{
    // Holding the mutex keeps Disconnect from taking the client away and destroying it during
    // Wakeup. With no client this does nothing, and a later connect is not affected.
    std::lock_guard<std::mutex> guard(m_clientMutex);
    if (m_client)
        m_client->Wakeup();
}

void CRemoteDbSession::Log(const wxString& text)
{
    // Without a client the text is dropped, not kept for later.
    if (m_client)
        m_client->LogText(text);
}

} // namespace vr
