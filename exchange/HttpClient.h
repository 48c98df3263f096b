#pragma once
// One HTTP/1.0 request to a web server and its reply, over libcurl.
//
//   CHttpClient client;                      // or a subclass answering IsCancelled
//   client.Open();
//   client.SetTimeout(5);
//   if (!client.Connect("https://host:8443", 80)) ...   // address checked, nothing sent yet
//   std::string headers = FormatHttpHeader("Content-Type", "application/xml");
//   if (!client.SendRequest("/path/", true, headers, body)) log client.GetErrorText();
//   for (std::string line; client.ReadLine(line);) ...   // the reply body, UTF-8 as sent
//   client.Close();
//
// The caller's thread runs the whole exchange; there is no thread of its own. Every wait is cut
// into steps of at most 100 ms and IsCancelled is asked at each; Wakeup, from any thread, ends
// the current step at once. A status outside 200-299 is a failure; a reply over 1 MiB is refused.

#include <cstdint>
#include <memory>
#include <string>

namespace vr {

enum class HttpFailure {
    None,
    Address,   // the server address is not an http or https address
    Connect,   // no connection: refused, no such host, or the connect time-out
    Untrusted, // the TLS handshake failed or the certificate is not trusted
    Timeout,   // connected, but the reply did not end within the time-out after the request
    Status,    // the reply's status is not 2xx
    TooLarge,  // the reply is longer than kHttpReplyLimit
    Cancelled, // IsCancelled answered true
    Exchange,  // any other failure while sending or reading
};

// "Name: value" and LF, or an empty text when the value is empty.
std::string FormatHttpHeader(const std::string& name, const std::string& value);
std::string FormatHttpHeaderUInt(const std::string& name, unsigned value);
// The address as it stands but for a user part ("user:password@" before the host), for texts
// that name an address: a password written into it is never shown.
std::string AddressWithoutUserPart(const std::string& address);

class CHttpClient {
public:
    static constexpr std::size_t kHttpReplyLimit = 1024 * 1024;

    CHttpClient();
    virtual ~CHttpClient();
    CHttpClient(const CHttpClient&) = delete;
    CHttpClient& operator=(const CHttpClient&) = delete;

    // Prepares a new exchange; false when no transfer could be set up.
    bool Open();
    // Bounds the connect, and the whole reply from the moment the request is sent.
    void SetTimeout(unsigned seconds) { m_timeout = seconds; }
    unsigned GetTimeout() const { return m_timeout; }
    // server: "host", "host:port", "http://host[:port]" or "https://host[:port]". A port in the
    // address wins over `port`; port 0 means the scheme's own (80 or 443).
    virtual bool Connect(const std::string& server, unsigned port);
    void SetProxy(const std::string& host, unsigned port);
    void SetProxyCredentials(const std::string& user, const std::string& password);
    // Sends `headerLines` (as FormatHttpHeader makes them) and `body`, then reads the whole reply.
    bool SendRequest(const std::string& path, bool post, const std::string& headerLines,
                     const std::string& body);
    // The next line of the reply body without its CR/LF and outer blanks; false at the end.
    bool ReadLine(std::string& line);
    virtual void Close();
    virtual bool IsCancelled() { return false; }
    // Ends the current wait step now; safe from any thread while the client exists.
    void Wakeup();

    const std::string& GetHost() const { return m_host; }
    unsigned GetPort() const { return m_port; }
    long GetStatus() const { return m_status; }
    HttpFailure GetFailure() const { return m_failure; }
    // One line, for the caller's log; never holds the proxy credentials.
    const std::string& GetErrorText() const { return m_errorText; }

    // Tests: a CA file that every client made afterwards trusts instead of the system's store.
    static void SetTrustedCaFileForTests(const std::string& path);

private:
    struct Transfer;
    bool Fail(HttpFailure failure, std::string text);
    long TimeoutSeconds() const;

    std::unique_ptr<Transfer> m_transfer;
    unsigned m_timeout = 30;
    std::string m_url;
    std::string m_host;
    unsigned m_port = 0;
    std::string m_proxy;
    std::string m_proxyUser;
    std::string m_proxyPassword;
    bool m_proxyAuth = false;
    long m_status = 0;
    HttpFailure m_failure = HttpFailure::None;
    std::string m_errorText;
    std::string m_reply;
    std::size_t m_readPos = 0;
};

} // namespace vr
