#include "exchange/HttpClient.h"
#include "tests/common/LoopbackHttpServer.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

using vr::CHttpClient;
using vr::HttpFailure;
using vrtest::HttpReply;
using vrtest::HttpSitePlans;
using vrtest::LoopbackHttpServer;

namespace {

struct Exchange {
    bool sent = false;
    HttpFailure failure = HttpFailure::None;
    std::string errorText;
    std::vector<std::string> lines;
};

Exchange Post(const std::string& server, unsigned timeout = 5, const std::string& body = "<xml/>",
              CHttpClient* given = nullptr)
{
    CHttpClient own;
    CHttpClient& client = given ? *given : own;
    Exchange result;
    EXPECT_TRUE(client.Open());
    client.SetTimeout(timeout);
    if (client.Connect(server, 80)) {
        result.sent = client.SendRequest("/en/get_update_info/", true,
                                         vr::FormatHttpHeader("Content-Type", "application/xml"), body);
        for (std::string line; client.ReadLine(line);)
            result.lines.push_back(line);
    }
    result.failure = client.GetFailure();
    result.errorText = client.GetErrorText();
    client.Close();
    return result;
}

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

TEST(HttpClient, SendsExactlyTheCallersRequest)
{
    LoopbackHttpServer server({HttpReply{}});
    ASSERT_TRUE(server.Started());
    const std::string body = "<xml><product>Vandrel</product><version>1.0.0</version></xml>";
    CHttpClient client;
    ASSERT_TRUE(client.Open());
    client.SetTimeout(5);
    ASSERT_TRUE(client.Connect("127.0.0.1:" + std::to_string(server.Port()), 80));
    const std::string headers = vr::FormatHttpHeader("RDB-Mode", "release") + vr::FormatHttpHeader("Charset", "ASCII")
        + vr::FormatHttpHeaderUInt("Content-Length", static_cast<unsigned>(body.size()))
        + vr::FormatHttpHeader("Content-Type", "application/xml");
    ASSERT_TRUE(client.SendRequest("/en/get_update_info/", true, headers, body)) << client.GetErrorText();
    client.Close();

    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.requestLine, "POST /en/get_update_info/ HTTP/1.0");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Host", "127.0.0.1:" + std::to_string(server.Port())},
        {"RDB-Mode", "release"},
        {"Charset", "ASCII"},
        {"Content-Length", std::to_string(body.size())},
        {"Content-Type", "application/xml"},
    };
    EXPECT_EQ(r.headers, expected);
    EXPECT_EQ(r.body, body);
}

TEST(HttpClient, HeaderLinesLeaveOutEmptyValues)
{
    EXPECT_EQ(vr::FormatHttpHeader("Charset", "ASCII"), "Charset: ASCII\n");
    EXPECT_EQ(vr::FormatHttpHeader("Charset", ""), "");
    EXPECT_EQ(vr::FormatHttpHeaderUInt("Content-Length", 0), "Content-Length: 0\n");
    EXPECT_EQ(vr::FormatHttpHeaderUInt("Content-Length", 4294967295u), "Content-Length: 4294967295\n");
}

TEST(HttpClient, RepliesAndWhatTheClientReadsOfThem)
{
    const std::string longLine(300 * 1000, 'x');
    std::string manyLines;
    for (int i = 0; i < 500; ++i)
        manyLines += "line " + std::to_string(i) + "\r\n";
    struct Case {
        const char* name;
        HttpReply reply;
        bool sent;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"empty", {}, true, {}},
        {"no update", {.body = "No update!"}, true, {"No update!"}},
        {"CR LF and LF alike, blanks trimmed", {.body = " a \r\nb\n\tc\r\n"}, true, {"a", "b", "c"}},
        {"UTF-8 kept", {.body = "caf\xC3\xA9 \xE2\x82\xAC"}, true, {"caf\xC3\xA9 \xE2\x82\xAC"}},
        {"a 300 KB line", {.body = longLine}, true, {longLine}},
        {"chunked", {.body = "first\n" + longLine + "\nlast", .chunked = true}, true, {"first", longLine, "last"}},
        {"404", {.status = 404, .body = "Not here"}, false, {}},
        {"500", {.status = 500}, false, {}},
        {"no status line", {.raw = "hello\r\n\r\n"}, false, {}},
        {"closed without a word", {.raw = " "}, false, {}},
    };
    HttpSitePlans sites;
    for (const Case& c : cases)
        sites.Add({c.reply});
    const size_t many = sites.Add({{.body = manyLines, .chunked = true}});
    LoopbackHttpServer server(sites);
    ASSERT_TRUE(server.Started());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const Exchange e = Post(server.Url(i));
        EXPECT_EQ(e.sent, c.sent) << e.errorText;
        EXPECT_EQ(e.lines, c.lines);
        if (!c.sent) {
            EXPECT_FALSE(e.errorText.empty());
        }
    }
    const Exchange e = Post(server.Url(many));
    ASSERT_EQ(e.lines.size(), 500u);
    EXPECT_EQ(e.lines[499], "line 499");
}

TEST(HttpClient, ANonSuccessStatusIsAFailureNamingTheStatus)
{
    LoopbackHttpServer server({HttpReply{.status = 404, .body = "Not here"}});
    const Exchange e = Post(server.Url());
    EXPECT_EQ(e.failure, HttpFailure::Status);
    EXPECT_NE(e.errorText.find("404"), std::string::npos) << e.errorText;
}

TEST(HttpClient, RepliesOverOneMebibyteAreRefused)
{
    const std::string big(CHttpClient::kHttpReplyLimit + 1, 'y');
    HttpSitePlans sites;
    for (bool chunked : {false, true})
        sites.Add({{.body = big, .chunked = chunked}});
    const size_t atLimit = sites.Add({{.body = std::string(CHttpClient::kHttpReplyLimit, 'z'), .chunked = true}});
    LoopbackHttpServer server(sites);
    ASSERT_TRUE(server.Started());
    for (size_t site : {0, 1}) {
        SCOPED_TRACE(site ? "chunked" : "with a length");
        const Exchange e = Post(server.Url(site));
        EXPECT_FALSE(e.sent);
        EXPECT_EQ(e.failure, HttpFailure::TooLarge);
        EXPECT_TRUE(e.lines.empty());
    }
    // exactly at the limit is still read
    const Exchange e = Post(server.Url(atLimit));
    EXPECT_TRUE(e.sent) << e.errorText;
}

TEST(HttpClient, ARefusedConnectionFailsWithoutWaitingForTheTimeout)
{
    const unsigned port = vrtest::UnusedLoopbackPort();
    ASSERT_NE(port, 0u);
    const auto start = std::chrono::steady_clock::now();
    const Exchange e = Post("127.0.0.1:" + std::to_string(port), 60);
    EXPECT_FALSE(e.sent);
    EXPECT_EQ(e.failure, HttpFailure::Connect) << e.errorText;
    EXPECT_LT(SecondsSince(start), 60.0);
}

TEST(HttpClient, APeerThatClosesIsNoticedAtOnce)
{
    // a body ended by the close, and a body cut short by it: neither waits for the time-out
    struct Case {
        const char* name;
        std::string raw;
        bool sent;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"ended by the close", "HTTP/1.0 200 OK\r\n\r\nNo update!\n", true, {"No update!"}},
        {"cut short", "HTTP/1.0 200 OK\r\nContent-Length: 100\r\n\r\nshort", false, {}},
    };
    HttpSitePlans sites;
    for (const Case& c : cases)
        sites.Add({{.raw = c.raw}});
    LoopbackHttpServer server(sites);
    ASSERT_TRUE(server.Started());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        const Exchange e = Post(server.Url(i), 60);
        EXPECT_EQ(e.sent, c.sent) << e.errorText;
        EXPECT_EQ(e.lines, c.lines);
        EXPECT_LT(SecondsSince(start), 60.0);
    }
}

TEST(HttpClient, AServerThatNeverAnswersEndsInATimeout)
{
    LoopbackHttpServer server({HttpReply{.silent = true}});
    const Exchange e = Post(server.Url(), 1);
    EXPECT_FALSE(e.sent);
    EXPECT_EQ(e.failure, HttpFailure::Timeout) << e.errorText;
    EXPECT_EQ(server.Requests().size(), 1u);
}

TEST(HttpClient, TheTimeOutBoundsTheWholeReply)
{
    // Bytes that keep coming, each well within libcurl's low-speed limit, end with the time-out
    // all the same; a slow reply that ends in time is read whole.
    struct Case {
        const char* name;
        HttpReply reply;
        bool sent;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"two bytes a second without end", {.drip = 0.5}, false, {}},
        {"ten bytes a second without end", {.drip = 0.1}, false, {}},
        {"a slow reply that ends", {.body = "No update!\n", .drip = 0.1}, true, {"No update!"}},
    };
    HttpSitePlans sites;
    for (const Case& c : cases)
        sites.Add({c.reply});
    LoopbackHttpServer server(sites);
    ASSERT_TRUE(server.Started());
    for (size_t k = 0; k < std::size(cases); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        const Exchange e = Post(server.Url(k), 2);
        const double seconds = SecondsSince(start);
        EXPECT_EQ(e.sent, c.sent) << e.errorText;
        EXPECT_EQ(e.lines, c.lines);
        if (!c.sent) {
            EXPECT_EQ(e.failure, HttpFailure::Timeout) << e.errorText;
            EXPECT_EQ(e.errorText, "The server's reply did not end within 2 seconds.");
            EXPECT_GE(seconds, 1.9);
            EXPECT_LT(seconds, 4.0);
        }
    }
}

TEST(HttpClient, IsCancelledStopsAWaitingExchange)
{
    struct Cancellable : CHttpClient {
        std::atomic<bool> cancel{false};
        std::atomic<int> asked{0};
        bool IsCancelled() override
        {
            ++asked;
            return cancel;
        }
    };
    // the second site for the client that gets no wake-up
    HttpSitePlans sites;
    sites.Add({{.silent = true}});
    const size_t quiet = sites.Add({{.silent = true}});
    LoopbackHttpServer server(sites);
    ASSERT_TRUE(server.Started());
    Cancellable client;
    std::thread canceller([&] {
        // wait until the request has reached the server, so the client is inside its wait
        for (int i = 0; i < 500 && server.Requests().empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        client.cancel = true;
        client.Wakeup();
    });
    const auto start = std::chrono::steady_clock::now();
    const Exchange e = Post(server.Url(), 60, "<xml/>", &client);
    canceller.join();
    EXPECT_FALSE(e.sent);
    EXPECT_EQ(e.failure, HttpFailure::Cancelled);
    EXPECT_LT(SecondsSince(start), 60.0);

    // without a wake-up the flag is still seen at the next step
    Cancellable other;
    std::thread late([&] {
        for (int i = 0; i < 500 && server.Requests(quiet).empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        other.cancel = true;
    });
    const Exchange f = Post(server.Url(quiet), 60, "<xml/>", &other);
    late.join();
    EXPECT_EQ(f.failure, HttpFailure::Cancelled);
    EXPECT_GT(other.asked.load(), 1);
}

TEST(HttpClient, ServerAddresses)
{
    struct Case {
        std::string server;
        unsigned port;
        bool ok;
        std::string host;
        unsigned effectivePort;
    };
    const Case cases[] = {
        {"127.0.0.1", 80, true, "127.0.0.1", 80},
        {"  example.invalid:8080 ", 80, true, "example.invalid", 8080},
        {"http://example.invalid", 0, true, "example.invalid", 80},
        {"https://example.invalid", 0, true, "example.invalid", 443},
        {"HTTPS://example.invalid:8443/", 80, true, "example.invalid", 8443},
        {"ftp://example.invalid", 0, false, "", 0},
        {"", 80, false, "", 0},
        {"http://", 80, false, "", 0},
        {"http://example.invalid/?q=1", 80, false, "", 0},
        {"http://example.invalid:99999", 80, false, "", 0},
        {"https://me:secret@example.invalid", 0, false, "", 0},
        {"me:secret@example.invalid:99999", 0, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        CHttpClient client;
        ASSERT_TRUE(client.Open());
        EXPECT_EQ(client.Connect(c.server, c.port), c.ok);
        if (c.ok) {
            EXPECT_EQ(client.GetHost(), c.host);
            EXPECT_EQ(client.GetPort(), c.effectivePort);
        } else {
            EXPECT_EQ(client.GetFailure(), HttpFailure::Address);
            // the text that names a refused address never shows a password written into it
            EXPECT_EQ(client.GetErrorText().find("secret"), std::string::npos) << client.GetErrorText();
            EXPECT_FALSE(client.SendRequest("/x", true, "", ""));
        }
    }
}

TEST(HttpClient, AServerAddressWithAPathPrefixesTheRequest)
{
    LoopbackHttpServer server({HttpReply{}});
    CHttpClient client;
    ASSERT_TRUE(client.Open());
    ASSERT_TRUE(client.Connect(server.Url() + "/base/", 0));
    ASSERT_TRUE(client.SendRequest("/en/get_update_info/", false, "", "")) << client.GetErrorText();
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].requestLine, "GET /base/en/get_update_info/ HTTP/1.0");
}

TEST(HttpClient, AProxyGetsTheFullAddressAndTheCredentialsButTheLogNever)
{
    // the loopback server stands in for the proxy: it records what a proxy is sent
    LoopbackHttpServer proxy({HttpReply{.body = "via proxy"}});
    CHttpClient client;
    ASSERT_TRUE(client.Open());
    client.SetTimeout(5);
    client.SetProxy("127.0.0.1", proxy.Port());
    client.SetProxyCredentials("keeper", "s3cret-word");
    ASSERT_TRUE(client.Connect("http://example.invalid:8080", 80));
    ASSERT_TRUE(client.SendRequest("/en/rdb/", true, "", "a=1")) << client.GetErrorText();
    std::string line;
    ASSERT_TRUE(client.ReadLine(line));
    EXPECT_EQ(line, "via proxy");
    const auto requests = proxy.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.requestLine, "POST http://example.invalid:8080/en/rdb/ HTTP/1.0");
    EXPECT_EQ(r.Header("Proxy-Authorization"), "Basic a2VlcGVyOnMzY3JldC13b3Jk"); // keeper:s3cret-word

    // a proxy that is not there: the failure text names neither the user nor the password
    CHttpClient refused;
    ASSERT_TRUE(refused.Open());
    refused.SetProxy("127.0.0.1", vrtest::UnusedLoopbackPort());
    refused.SetProxyCredentials("keeper", "s3cret-word");
    ASSERT_TRUE(refused.Connect("http://keeper:s3cret-word@example.invalid", 80) == false);
    ASSERT_TRUE(refused.Connect("http://example.invalid", 80));
    EXPECT_FALSE(refused.SendRequest("/en/rdb/", true, "", "a=1"));
    EXPECT_EQ(refused.GetFailure(), HttpFailure::Connect) << refused.GetErrorText();
    EXPECT_EQ(refused.GetErrorText().find("keeper"), std::string::npos) << refused.GetErrorText();
    EXPECT_EQ(refused.GetErrorText().find("s3cret"), std::string::npos) << refused.GetErrorText();
}

TEST(HttpClient, HttpsTrustsOnlyCertificatesOfAKnownAuthority)
{
    vrtest::TempDir dir;
    const std::string d = std::string(dir.Path().utf8_str());
    ASSERT_TRUE(vrtest::MakeTestCertificates(d)) << "openssl could not make the test certificates";
    LoopbackHttpServer server({HttpReply{.body = "over TLS"}}, d + "server.pem", d + "server.key");
    ASSERT_TRUE(server.Started());

    const Exchange untrusted = Post(server.Url());
    EXPECT_FALSE(untrusted.sent);
    EXPECT_EQ(untrusted.failure, HttpFailure::Untrusted) << untrusted.errorText;

    CHttpClient::SetTrustedCaFileForTests(d + "ca.pem");
    const Exchange trusted = Post(server.Url());
    // the name checked is the address's: the same server under another name is refused
    const Exchange wrongName = Post("https://localhost:" + std::to_string(server.Port()));
    CHttpClient::SetTrustedCaFileForTests("");
    EXPECT_TRUE(trusted.sent) << trusted.errorText;
    EXPECT_EQ(trusted.lines, std::vector<std::string>{"over TLS"});
    EXPECT_FALSE(wrongName.sent);
    EXPECT_EQ(wrongName.failure, HttpFailure::Untrusted) << wrongName.errorText;
}

TEST(HttpClient, OneClientServesOneRequestAfterAnother)
{
    LoopbackHttpServer server({{.body = "one"}, {.body = "two"}});
    CHttpClient client;
    for (const char* expected : {"one", "two"}) {
        ASSERT_TRUE(client.Open());
        ASSERT_TRUE(client.Connect(server.Url(), 0));
        ASSERT_TRUE(client.SendRequest("/", true, "", "x")) << client.GetErrorText();
        std::string line;
        ASSERT_TRUE(client.ReadLine(line));
        EXPECT_EQ(line, expected);
        client.Close();
        EXPECT_FALSE(client.ReadLine(line));
    }
    // a request without Open fails cleanly
    EXPECT_FALSE(client.SendRequest("/", true, "", "x"));
}

// The test server's held reply goes out once the test lets it go, whether that comes before its
// request or while the request waits; a server that ends closes what it still holds.
TEST(LoopbackHttpServer, AHeldReplyGoesOutWhenTheTestLetsItGo)
{
    HttpSitePlans sites;
    const size_t early = sites.Add({{.body = "early\n", .held = true}});
    const size_t waiting = sites.Add({{.body = "waiting\n", .held = true}});
    auto server = std::make_unique<LoopbackHttpServer>(sites);
    ASSERT_TRUE(server->Started());
    const auto requestsAt = [&](size_t count) {
        for (int i = 0; i < 1000 && server->Requests(waiting).size() < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return server->Requests(waiting).size() == count;
    };

    ASSERT_TRUE(server->Release(early));
    const Exchange first = Post(server->Url(early), 60);
    EXPECT_TRUE(first.sent) << first.errorText;
    EXPECT_EQ(first.lines, std::vector<std::string>{"early"});

    auto held = std::async(std::launch::async, [&] { return Post(server->Url(waiting), 60); });
    ASSERT_TRUE(requestsAt(1));
    EXPECT_EQ(held.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    ASSERT_TRUE(server->Release(waiting));
    const Exchange second = held.get();
    EXPECT_TRUE(second.sent) << second.errorText;
    EXPECT_EQ(second.lines, std::vector<std::string>{"waiting"});

    // the plan's last reply serves again, held again, and is never let go
    auto orphan = std::async(std::launch::async, [&] { return Post(server->Url(waiting), 60); });
    ASSERT_TRUE(requestsAt(2));
    const auto start = std::chrono::steady_clock::now();
    server.reset();
    const Exchange closed = orphan.get();
    EXPECT_FALSE(closed.sent);
    EXPECT_LT(SecondsSince(start), 30.0);
}
