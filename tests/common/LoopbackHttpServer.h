#pragma once
// A web server of the test's own (tests/common/loopback_http_server.py) on 127.0.0.1 and a free
// port: answers each connection with the next reply of its plan and keeps every request it got.
// One server serves every case of a test: each case's plan gets a site, a port of its own.
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace vrtest {

struct HttpReply {
    int status = 200;
    std::string body{};
    bool bodyBytes = false; // the body's bytes go out as they are, UTF-8 or not
    bool chunked = false;
    bool held = false;    // answered once the test lets it go (LoopbackHttpServer::Release)
    bool silent = false;  // accept, read the request and never answer
    double drip = 0;      // seconds between the body's bytes, sent one at a time ("x" for ever
                          // when the body is empty)
    std::string raw{};    // sent as it stands instead of a built reply, when not empty
    std::vector<std::pair<std::string, std::string>> headers{};
};

// A request as the server received it.
struct HttpRequest {
    std::string requestLine;
    std::vector<std::pair<std::string, std::string>> headers; // in order, as sent
    std::string body;
    // The value of the first header of that name (any case); empty when there is none.
    std::string Header(const std::string& name) const;
    bool HasHeader(const std::string& name) const;
};

// The plans of a server's sites, numbered from 0 in the order they are added.
class HttpSitePlans
{
public:
    // Adds a site; its number.
    size_t Add(std::vector<HttpReply> plan)
    {
        m_plans.push_back(std::move(plan));
        return m_plans.size() - 1;
    }
    const std::vector<std::vector<HttpReply>>& Plans() const { return m_plans; }

private:
    std::vector<std::vector<HttpReply>> m_plans;
};

class LoopbackHttpServer
{
public:
    // One site. With certificate and key files it speaks TLS.
    explicit LoopbackHttpServer(std::vector<HttpReply> plan, const std::string& certFile = {},
                                const std::string& keyFile = {});
    // A site for each plan, all in one server process.
    explicit LoopbackHttpServer(const HttpSitePlans& sites, const std::string& certFile = {},
                                const std::string& keyFile = {});
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Every site listens.
    bool Started() const;
    size_t SiteCount() const { return m_ports.size(); }
    unsigned Port(size_t site = 0) const { return site < m_ports.size() ? m_ports[site] : 0; }
    // "http://127.0.0.1:PORT" (https with TLS).
    std::string Url(size_t site = 0) const;
    // The requests the site received so far, in order.
    std::vector<HttpRequest> Requests(size_t site = 0) const;
    // Lets the site's held reply that waits go, or else the next one to come; false when the
    // server could not be told.
    bool Release(size_t site = 0);

private:
    std::string m_dir;
    bool m_tls = false;
    size_t m_siteCount = 0;
    std::vector<unsigned> m_ports;
    pid_t m_pid = -1;
    int m_stdin = -1;
};

// A port on 127.0.0.1 on which nothing listens: a connection to it is refused.
unsigned UnusedLoopbackPort();

// Makes a CA and a certificate for 127.0.0.1 signed by it with openssl, in `dir`; false when
// openssl failed. The files: ca.pem, server.pem, server.key.
bool MakeTestCertificates(const std::string& dir);

} // namespace vrtest
