#pragma once
// A web server of the test's own (tests/common/loopback_http_server.py) on 127.0.0.1 and a free
// port: answers each connection with the next reply of its plan and keeps every request it got.
#include <string>
#include <utility>
#include <vector>

#include <sys/types.h>

namespace vrtest {

struct HttpReply {
    int status = 200;
    std::string body;
    bool bodyBytes = false; // the body's bytes go out as they are, UTF-8 or not
    bool chunked = false;
    double delay = 0;     // seconds before the answer
    bool silent = false;  // accept, read the request and never answer
    double drip = 0;      // seconds between the body's bytes, sent one at a time ("x" for ever
                          // when the body is empty)
    std::string raw;      // sent as it stands instead of a built reply, when not empty
    std::vector<std::pair<std::string, std::string>> headers;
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

class LoopbackHttpServer
{
public:
    // With certificate and key files it speaks TLS.
    explicit LoopbackHttpServer(std::vector<HttpReply> plan, const std::string& certFile = {},
                                const std::string& keyFile = {});
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool Started() const { return m_port != 0; }
    unsigned Port() const { return m_port; }
    // "http://127.0.0.1:PORT" (https with TLS).
    std::string Url() const;
    // The requests received so far, in order.
    std::vector<HttpRequest> Requests() const;

private:
    std::string m_dir;
    bool m_tls = false;
    unsigned m_port = 0;
    pid_t m_pid = -1;
    int m_stdin = -1;
};

// A port on 127.0.0.1 on which nothing listens: a connection to it is refused.
unsigned UnusedLoopbackPort();

// Makes a CA and a certificate for 127.0.0.1 signed by it with openssl, in `dir`; false when
// openssl failed. The files: ca.pem, server.pem, server.key.
bool MakeTestCertificates(const std::string& dir);

} // namespace vrtest
