/*
 * Sends one HTTP request at a time through libcurl and keeps the reply in memory to be read line
 * by line. Connect only parses the server address into m_url, and Open makes the easy handle.
 * SendRequest needs both, in either order, and fills m_reply, which ReadLine then walks with
 * m_readPos. Transfer owns the libcurl handles and runs the exchange in short steps, so it can be
 * cancelled and timed. Failures go through Fail, which records the kind and a text without the
 * proxy's user and password.
 */
#include "exchange/HttpClient.h"

#include "base/SharedLibrary.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>

namespace vr {

namespace {

std::mutex g_caMutex;
std::string g_trustedCaFile;

// Returns a copy made under the lock, so the caller can use the path while another thread sets a
// new one.
std::string TrustedCaFile()
{
    std::lock_guard<std::mutex> lock(g_caMutex);
    return g_trustedCaFile;
}

// libcurl and the dozens of libraries it needs are loaded when the first client is made, not
// at every start of the program.
#define VR_CURL_CALLS(X) X(curl_easy_cleanup) X(curl_easy_getinfo) X(curl_easy_init) X(curl_easy_reset) X(curl_easy_setopt) X(curl_easy_strerror) X(curl_free) X(curl_global_init) X(curl_multi_add_handle) X(curl_multi_cleanup) X(curl_multi_info_read) X(curl_multi_init) X(curl_multi_perform) X(curl_multi_poll) X(curl_multi_remove_handle) X(curl_multi_wakeup) X(curl_slist_append) X(curl_slist_free_all) X(curl_url) X(curl_url_cleanup) X(curl_url_get) X(curl_url_set)
struct CurlCalls {
    VR_LIBRARY_CALLS(VR_CURL_CALLS)
};

// nullptr when libcurl cannot be loaded
const CurlCalls* LoadCurl()
{
    // Runs for each client made, while call_once limits curl_global_init to the first successful
    // load. Other threads wait there until it has finished, so no client uses libcurl before its
    // global set-up.
    const CurlCalls* curl = BindLibraryCalls<CurlCalls>("libcurl.so.4");
    static std::once_flag once;
    if (curl)
        std::call_once(once, [curl] { curl->curl_global_init(CURL_GLOBAL_DEFAULT); });
    return curl;
}

const char* const kNoCurl = "The network library libcurl.so.4 cannot be loaded.";

// Strips blanks, tabs, CR and LF at both ends, so " a b\r" gives "a b". A text of nothing else
// gives an empty one; past that check find_last_not_of must find a character.
std::string Trim(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Changes ASCII letters only, whatever the locale; bytes of UTF-8 sequences stay as they are.
std::string Lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Takes every occurrence of a secret out of a text that may reach a log.
void Scrub(std::string& text, const std::string& secret)
{
    // An empty secret would be found at every position, and the loop below would never end.
    if (secret.empty())
        return;
    for (auto at = text.find(secret); at != std::string::npos; at = text.find(secret, at))
        text.replace(at, secret.size(), "***");
}

// Owns one parsed address and frees it at the end of the scope. `curl` must stay declared before
// `handle`, whose initializer calls through it.
struct CurlUrl {
    explicit CurlUrl(const CurlCalls& calls) : curl(calls) {}
    const CurlCalls& curl;
    CURLU* handle = curl.curl_url();
    ~CurlUrl() { curl.curl_url_cleanup(handle); }
    // The part, or empty when the address has none.
    std::string Get(CURLUPart part) const
    {
        char* value = nullptr;
        if (curl.curl_url_get(handle, part, &value, 0) != CURLUE_OK || !value)
            return {};
        // libcurl allocates the part for the caller, so it is copied and then given back with
        // curl_free.
        std::string text(value);
        curl.curl_free(value);
        return text;
    }
};

} // namespace

// `calls` is null when libcurl could not be loaded, and the handles then stay null too. The multi
// handle lasts as long as this object; the easy handle lasts from Open to Close.
struct CHttpClient::Transfer {
    const CurlCalls* calls = LoadCurl();
    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    bool overflow = false;

    ~Transfer()
    {
        // The easy handle has to leave the multi handle before that is cleaned up.
        Release();
        if (multi)
            calls->curl_multi_cleanup(multi);
    }
    // May be called repeatedly, with or without an open transfer. The header list is freed after
    // the easy handle, which points to it without a copy. The multi handle stays for the next
    // Open.
    void Release()
    {
        if (!calls)
            return;
        const CurlCalls& curl = *calls;
        if (easy) {
            curl.curl_multi_remove_handle(multi, easy);
            curl.curl_easy_cleanup(easy);
            easy = nullptr;
        }
        curl.curl_slist_free_all(headers);
        headers = nullptr;
    }

    void SetHeaders(const std::string& headerLines, bool post);
    void SetOptions(const CHttpClient& client, const std::string& url, bool post, const std::string& body,
                    void* replySink);
    // How the loop in Run ended. Done covers libcurl's own failures as well; `result` tells those
    // from success.
    enum class RunEnd { Done, Cancelled, ReplyTooSlow };
    RunEnd Run(CHttpClient& client, bool post, size_t bodySize, CURLcode& result);
    HttpFailure FailureOf(CURLcode result) const;
    std::string ErrorText(CURLcode result) const;
};

// Ends the line with LF, which SetHeaders splits at, so callers can join several of these into one
// text. An empty value gives no line at all.
std::string FormatHttpHeader(const std::string& name, const std::string& value)
{
    if (value.empty())
        return {};
    return name + ": " + value + "\n";
}

std::string FormatHttpHeaderUInt(const std::string& name, unsigned value)
{
    return FormatHttpHeader(name, std::to_string(value));
}

std::string AddressWithoutUserPart(const std::string& address)
{
    const size_t scheme = address.find("://");
    const size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    const size_t end = std::min(address.find_first_of("/?#", start), address.size());
    // With `end` at 0, `end - 1` would wrap round to the largest size; the test below then returns
    // the address unchanged.
    const size_t at = address.rfind('@', end == 0 ? 0 : end - 1);
    if (at == std::string::npos || at < start || at >= end)
        return address;
    return address.substr(0, start) + address.substr(at + 1);
}

// Each request reads the path anew in SetOptions, so a change counts from the next request on, for
// clients already made too.
void CHttpClient::SetTrustedCaFileForTests(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_caMutex);
    g_trustedCaFile = path;
}

CHttpClient::CHttpClient() : m_transfer(std::make_unique<Transfer>())
{
    // made once and kept to the end, so Wakeup from another thread never meets a freed handle
    if (m_transfer->calls)
        m_transfer->multi = m_transfer->calls->curl_multi_init();
}

CHttpClient::~CHttpClient() = default;

// Returns false in every case, so a caller can record the failure and leave with one `return
// Fail(...)`.
bool CHttpClient::Fail(HttpFailure failure, std::string text)
{
    Scrub(text, m_proxyUser);
    Scrub(text, m_proxyPassword);
    m_failure = failure;
    m_errorText = std::move(text);
    return false;
}

// libcurl takes 0 for no time-out at all
long CHttpClient::TimeoutSeconds() const
{
    return std::max(1L, static_cast<long>(m_timeout));
}

// Makes no contact with the server. An earlier transfer and its unread reply are dropped first,
// but the address from Connect is kept.
bool CHttpClient::Open()
{
    Close();
    m_failure = HttpFailure::None;
    m_errorText.clear();
    if (!m_transfer->calls)
        return Fail(HttpFailure::Exchange, kNoCurl);
    if (!m_transfer->multi)
        return Fail(HttpFailure::Exchange, "No network transfer could be set up.");
    m_transfer->easy = m_transfer->calls->curl_easy_init();
    if (!m_transfer->easy)
        return Fail(HttpFailure::Exchange, "No network transfer could be set up.");
    return true;
}

// Contacts nobody: it checks the address and stores it. m_url is cleared first and set only at the
// end, so after a failure SendRequest refuses to run. "server/api/" with port 0 gives scheme http,
// host server, port 80 and prefix "/api".
bool CHttpClient::Connect(const std::string& server, unsigned port)
{
    m_status = 0;
    m_reply.clear();
    m_readPos = 0;
    m_url.clear();
    m_host.clear();
    m_port = 0;
    std::string address = Trim(server);
    if (address.empty())
        return Fail(HttpFailure::Address, "No server address is given.");
    if (address.find("://") == std::string::npos)
        address = "http://" + address;
    if (!m_transfer->calls)
        return Fail(HttpFailure::Exchange, kNoCurl);
    CurlUrl url(*m_transfer->calls);
    const std::string shown = AddressWithoutUserPart(server);
    if (!url.handle || url.curl.curl_url_set(url.handle, CURLUPART_URL, address.c_str(), 0) != CURLUE_OK)
        return Fail(HttpFailure::Address, "The server address \"" + shown + "\" cannot be read.");
    const std::string scheme = Lower(url.Get(CURLUPART_SCHEME));
    const std::string host = url.Get(CURLUPART_HOST);
    // The request path is appended to m_url as text, so a query or fragment here would swallow it.
    if ((scheme != "http" && scheme != "https") || host.empty() || !url.Get(CURLUPART_QUERY).empty()
        || !url.Get(CURLUPART_FRAGMENT).empty() || !url.Get(CURLUPART_USER).empty())
        return Fail(HttpFailure::Address,
                    "The server address \"" + shown + "\" is not an http or https address.");
    // A port written in the address wins over the `port` argument, and the scheme's default is
    // used only when both are missing.
    const std::string givenPort = url.Get(CURLUPART_PORT);
    if (!givenPort.empty())
        m_port = static_cast<unsigned>(std::stoul(givenPort));
    else if (port != 0)
        m_port = port;
    else
        m_port = scheme == "https" ? 443 : 80;
    if (m_port == 0 || m_port > 65535)
        return Fail(HttpFailure::Address, "The server address \"" + shown + "\" has no valid port.");
    // The request path brings its own leading "/", so the prefix loses its trailing ones: "/api/"
    // and "/x" join to "/api/x", and a bare "/" becomes empty.
    std::string prefix = url.Get(CURLUPART_PATH);
    while (!prefix.empty() && prefix.back() == '/')
        prefix.pop_back();
    m_host = host;
    m_url = scheme + "://" + host + ":" + std::to_string(m_port) + prefix;
    m_failure = HttpFailure::None;
    m_errorText.clear();
    return true;
}

void CHttpClient::SetProxy(const std::string& host, unsigned port)
{
    // An empty text means no proxy, so a host without a port, or a port without a host, switches
    // it off.
    m_proxy = host.empty() || port == 0 ? std::string() : host + ":" + std::to_string(port);
}

void CHttpClient::SetProxyCredentials(const std::string& user, const std::string& password)
{
    m_proxyAuth = true;
    // Only a complete pair replaces the stored one; when either is empty, the earlier pair stays
    // in use.
    if (!user.empty() && !password.empty()) {
        m_proxyUser = user;
        m_proxyPassword = password;
    }
}

namespace {

// libcurl calls this for each piece of the body as it arrives. `target` is the pair SendRequest
// makes: the reply text and the overflow flag.
size_t CollectReply(char* data, size_t size, size_t count, void* target)
{
    auto* state = static_cast<std::pair<std::string*, bool*>*>(target);
    const size_t bytes = size * count;
    // A reply of exactly the limit still passes. The flag lets FailureOf tell this stop from other
    // write errors.
    if (state->first->size() + bytes > CHttpClient::kHttpReplyLimit) {
        *state->second = true;
        return 0; // libcurl ends the transfer with a write error
    }
    state->first->append(data, bytes);
    return bytes;
}

} // namespace

// The caller's lines, one header each, and empty ones that keep libcurl from adding its own.
void CHttpClient::Transfer::SetHeaders(const std::string& headerLines, bool post)
{
    const CurlCalls& curl = *calls;
    // The list of the previous request; SendRequest has reset the easy handle by now, so nothing
    // points to it any more.
    curl.curl_slist_free_all(headers);
    headers = nullptr;
    bool callerContentType = false;
    for (size_t start = 0; start < headerLines.size();) {
        size_t end = headerLines.find('\n', start);
        // The last line may lack its LF. In "A: 1\nB: 2" the second search finds none, `end`
        // becomes 9 and `start` 10, which ends the loop.
        if (end == std::string::npos)
            end = headerLines.size();
        const std::string line = Trim(headerLines.substr(start, end - start));
        start = end + 1;
        if (line.empty())
            continue;
        if (Lower(line).rfind("content-type:", 0) == 0)
            callerContentType = true;
        headers = curl.curl_slist_append(headers, line.c_str());
    }
    // libcurl's own Accept, Expect and form Content-Type would add lines the caller did not ask for
    headers = curl.curl_slist_append(headers, "Accept:");
    headers = curl.curl_slist_append(headers, "Expect:");
    if (post && !callerContentType)
        headers = curl.curl_slist_append(headers, "Content-Type:");
}

// Expects a freshly reset handle and a finished header list. libcurl copies the string options,
// such as the address, but not the header list, the body or the reply sink, which must last until
// Run returns.
void CHttpClient::Transfer::SetOptions(const CHttpClient& client, const std::string& url, bool post,
                                       const std::string& body, void* replySink)
{
    const CurlCalls& curl = *calls;
    const long timeout = client.TimeoutSeconds();
    // Left over from an earlier request, these two would colour the failure of this one.
    overflow = false;
    errorBuffer[0] = 0;
    curl.curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl.curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.curl_easy_setopt(easy, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    curl.curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    // Keeps libcurl from using signals for its time-outs, which does not work in a program with
    // several threads.
    curl.curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, timeout);
    // a peer that stays silent for the whole time-out ends the exchange, however far it got
    curl.curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl.curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, timeout);
    // Stops a reply whose announced length is over the limit; CollectReply counts the bytes of one
    // that announces none.
    curl.curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(kHttpReplyLimit));
    curl.curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, CollectReply);
    curl.curl_easy_setopt(easy, CURLOPT_WRITEDATA, replySink);
    curl.curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
    curl.curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (const std::string ca = TrustedCaFile(); !ca.empty())
        curl.curl_easy_setopt(easy, CURLOPT_CAINFO, ca.c_str());
    // an empty proxy keeps libcurl from taking one from the environment
    curl.curl_easy_setopt(easy, CURLOPT_PROXY, client.m_proxy.c_str());
    if (!client.m_proxy.empty() && client.m_proxyAuth) {
        curl.curl_easy_setopt(easy, CURLOPT_PROXYUSERNAME, client.m_proxyUser.c_str());
        curl.curl_easy_setopt(easy, CURLOPT_PROXYPASSWORD, client.m_proxyPassword.c_str());
    }
    if (post) {
        curl.curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // With the size given, libcurl does not look for a terminating NUL, so the body may hold
        // NUL bytes or be empty.
        curl.curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl.curl_easy_setopt(easy, CURLOPT_POSTFIELDS, body.data());
    } else {
        curl.curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
}

// Runs the exchange to its end in steps of at most 100 ms, asking the client at each whether to
// go on. The transfer is detached from the request's buffers after.
CHttpClient::Transfer::RunEnd CHttpClient::Transfer::Run(CHttpClient& client, bool post, size_t bodySize,
                                                         CURLcode& result)
{
    const CurlCalls& curl = *calls;
    const long timeout = client.TimeoutSeconds();
    curl.curl_multi_add_handle(multi, easy);
    result = CURLE_OK;
    RunEnd end = RunEnd::Done;
    // The time-out bounds the whole reply, from the moment the request is out: a server that
    // sends a byte now and then would pass libcurl's low-speed check for ever.
    std::optional<std::chrono::steady_clock::time_point> replyDeadline;
    for (;;) {
        // Asked before the first step too, so an exchange cancelled beforehand sends nothing.
        if (client.IsCancelled()) {
            end = RunEnd::Cancelled;
            break;
        }
        int running = 0;
        if (curl.curl_multi_perform(multi, &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        // No transfer is running any more; its outcome is available only from the message queue.
        if (running == 0) {
            int left = 0;
            while (CURLMsg* msg = curl.curl_multi_info_read(multi, &left))
                if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy)
                    result = msg->data.result;
            break;
        }
        const auto now = std::chrono::steady_clock::now();
        if (!replyDeadline) {
            long headBytes = 0;
            curl_off_t bodyBytes = 0;
            curl.curl_easy_getinfo(easy, CURLINFO_REQUEST_SIZE, &headBytes);
            curl.curl_easy_getinfo(easy, CURLINFO_SIZE_UPLOAD_T, &bodyBytes);
            // A GET is out once its head is sent, a POST when the whole body is too. With a
            // time-out of 30 seconds and the request out at second 5, the reply must end by second
            // 35.
            if (headBytes > 0 && (!post || bodyBytes >= static_cast<curl_off_t>(bodySize)))
                replyDeadline = now + std::chrono::seconds(timeout);
        } else if (now >= *replyDeadline) {
            end = RunEnd::ReplyTooSlow;
            break;
        }
        // Returns early when the connection has something to do or Wakeup is called, so the 100 ms
        // are only the longest wait.
        curl.curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    curl.curl_multi_remove_handle(multi, easy);
    // the request's buffers live in SendRequest: drop libcurl's pointers to them
    curl.curl_easy_setopt(easy, CURLOPT_POSTFIELDS, nullptr);
    curl.curl_easy_setopt(easy, CURLOPT_WRITEDATA, nullptr);
    return end;
}

HttpFailure CHttpClient::Transfer::FailureOf(CURLcode result) const
{
    switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
        return HttpFailure::Connect;
    case CURLE_OPERATION_TIMEDOUT: {
        // The connect time stays 0 until a connection stands, which separates a server never
        // reached from one that went silent.
        curl_off_t connected = 0;
        calls->curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connected);
        return connected > 0 ? HttpFailure::Timeout : HttpFailure::Connect;
    }
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        return HttpFailure::Untrusted;
    case CURLE_FILESIZE_EXCEEDED:
        return HttpFailure::TooLarge;
    case CURLE_WRITE_ERROR:
        return overflow ? HttpFailure::TooLarge : HttpFailure::Exchange;
    default:
        return HttpFailure::Exchange;
    }
}

// The length text names its figure itself, so it must change together with kHttpReplyLimit.
// Otherwise libcurl's general text comes first, then its detail for this transfer, if it wrote
// one.
std::string CHttpClient::Transfer::ErrorText(CURLcode result) const
{
    if (FailureOf(result) == HttpFailure::TooLarge)
        return "The reply is longer than 1 MiB.";
    std::string text = calls->curl_easy_strerror(result);
    if (errorBuffer[0])
        text += std::string(": ") + errorBuffer;
    return text;
}

// Returns true only for a status from 200 to 299; after any failure the reply is empty. Several
// requests can follow one another on one open client.
bool CHttpClient::SendRequest(const std::string& path, bool post, const std::string& headerLines,
                              const std::string& body)
{
    m_status = 0;
    m_reply.clear();
    m_readPos = 0;
    Transfer& t = *m_transfer;
    if (!t.easy)
        return Fail(HttpFailure::Exchange, "The connection is not open.");
    if (m_url.empty())
        return Fail(HttpFailure::Address, "No server address is given.");
    if (path.empty() || path.front() != '/')
        return Fail(HttpFailure::Address, "The request path \"" + path + "\" does not start with /.");

    const CurlCalls& curl = *t.calls; // an open transfer has them
    // Clears the previous request's options, and with them the pointer to the header list that
    // SetHeaders frees next.
    curl.curl_easy_reset(t.easy);
    t.SetHeaders(headerLines, post);
    const std::string url = m_url + path;
    std::pair<std::string*, bool*> sink(&m_reply, &t.overflow);
    t.SetOptions(*this, url, post, body, &sink);
    CURLcode result = CURLE_OK;
    const Transfer::RunEnd end = t.Run(*this, post, body.size(), result);
    curl.curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &m_status);

    // Both early ends are tested before `result`, which is still CURLE_OK for them.
    if (end == Transfer::RunEnd::Cancelled) {
        m_reply.clear();
        return Fail(HttpFailure::Cancelled, "The exchange was cancelled.");
    }
    if (end == Transfer::RunEnd::ReplyTooSlow) {
        m_reply.clear();
        return Fail(HttpFailure::Timeout,
                    "The server's reply did not end within " + std::to_string(TimeoutSeconds()) + " seconds.");
    }
    if (result != CURLE_OK) {
        m_reply.clear();
        return Fail(t.FailureOf(result), t.ErrorText(result));
    }
    // libcurl does not follow redirects unless told to, so a 3xx answer ends here as well.
    if (m_status < 200 || m_status > 299) {
        m_reply.clear();
        return Fail(HttpFailure::Status, "The server answered with status " + std::to_string(m_status) + ".");
    }
    m_failure = HttpFailure::None;
    m_errorText.clear();
    return true;
}

// The return value, not an empty `line`, marks the end: "a\n\nb\n" gives "a", "" and "b", then
// false. A final LF adds no line.
bool CHttpClient::ReadLine(std::string& line)
{
    line.clear();
    if (m_readPos >= m_reply.size())
        return false;
    size_t end = m_reply.find('\n', m_readPos);
    if (end == std::string::npos)
        end = m_reply.size();
    line = Trim(m_reply.substr(m_readPos, end - m_readPos));
    m_readPos = end + 1;
    return true;
}

// Keeps the address and the multi handle, so Open alone makes the client ready again.
void CHttpClient::Close()
{
    m_transfer->Release();
    m_reply.clear();
    m_readPos = 0;
}

// Ends the wait in Run at once, so it asks IsCancelled again without waiting out its 100 ms. This
// call may come from another thread, but the client must outlive it.
void CHttpClient::Wakeup()
{
    if (m_transfer->multi)
        m_transfer->calls->curl_multi_wakeup(m_transfer->multi);
}

} // namespace vr
