// The web account's client against a web server of the test's own on this machine.
#include "base/Base64.h"
#include "base/LangString.h"
#include "base/ProgramDir.h"
#include "exchange/RemoteDbClient.h"
#include "exchange/RemoteDbForm.h"
#include "exchange/SubmitRun.h"
#include "tests/common/LoopbackHttpServer.h"
#include "tests/common/WebAccountKit.h"
#include "tests/common/SettingKeys.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>
#include <thread>

#include <wx/filename.h>

using namespace vr;
using namespace vrtest;

namespace {

class WebAccountClient : public ::testing::Test
{
protected:
    void UseServer(const std::string& address)
    {
        WriteSettingString(wxS("FreeDB"), wxS("RemoteServer"), wxString::FromUTF8(address));
        WriteSettingInt(wxS("FreeDB"), wxS("RemoteTimeout"), 5);
    }

    ScopedSettingsFile settings;
    LogLines log;
    std::atomic<bool> cancel{false};
};

} // namespace

TEST_F(WebAccountClient, SendsTheCollectionThenOnlyTheMissingItemsEachOnItsOwnConnection)
{
    // the user name's Base64 holds "+" and "/"
    const wxString user = wxS("co>?>ll~?");
    const wxString password = wxString::FromUTF8("s3cr\xc3\xa9t+/=");
    LoopbackHttpServer server({Reply(CollectionReply("coins_1", {"DOLLAR", "nothing"})), Reply("<xml><ok>1</ok></xml>")});
    ASSERT_TRUE(server.Started());
    UseServer(server.Url());

    CSubmitJob job;
    FillJob(job, user, password);
    job.Run(&log, &cancel);

    const std::vector<HttpRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    for (const HttpRequest& request : requests) {
        EXPECT_EQ(request.requestLine, "POST /en/rdb/ HTTP/1.0");
        // ours in their order, each once
        std::vector<std::string> names;
        for (const auto& [name, value] : request.headers)
            if (name != "Host")
                names.push_back(name);
        EXPECT_EQ(names, (std::vector<std::string>{"Charset", "Connection", "Content-Length", "Content-Type"}));
        EXPECT_EQ(request.Header("Charset"), "ASCII");
        EXPECT_EQ(request.Header("Connection"), "close");
        EXPECT_EQ(request.Header("Content-Type"), "application/x-www-form-urlencoded");
        EXPECT_EQ(request.Header("Content-Length"), std::to_string(request.body.size()));
        EXPECT_EQ(request.body.find('+'), std::string::npos);
        const auto fields = DecodeFormFields(request.body);
        EXPECT_EQ(fields.at("RDB-Mode"), "release");
        EXPECT_EQ(fields.at("Username"), "co>?>ll~?");
        EXPECT_EQ(fields.at("Password"), "s3cr\xc3\xa9t+/=");
    }
    const auto collection = DecodeFormFields(requests[0].body);
    EXPECT_EQ(collection.at("Xml"), "<Collection><Title>Coins</Title></Collection>");
    EXPECT_EQ(collection.count("Url"), 0u);
    const auto item = DecodeFormFields(requests[1].body);
    EXPECT_EQ(item.at("Url"), "dollar");
    EXPECT_EQ(item.at("Title"), "Dollar");
    EXPECT_EQ(item.at("Crc"), "1006");
    EXPECT_EQ(item.at("Xml"), "<Coin><Title>Dollar</Title></Coin>");
    EXPECT_EQ(item.at("CollectionUrl"), "coins_1");

    EXPECT_EQ(job.GetCollectionUrl(), wxS("coins_1"));
    EXPECT_TRUE(log.Has(wxS("[INF]Collectible 1/3 is up-to-date: /coins_1/euro/")));
    EXPECT_TRUE(log.Has(wxS("[INF]Collectible 2/3 was submitted: /coins_1/dollar/")));
    EXPECT_TRUE(log.Has(wxS("[INF]Collectible 3/3 is up-to-date: /coins_1/yen/")));
    EXPECT_TRUE(log.Has(wxS("     Submitting collectible 2/3 to server ... done.")));
    EXPECT_TRUE(log.Has(wxS("     Closing connection ...done.")));

    // neither the password nor any form of it in the log
    const std::string base64 = Base64EncodeBytes("s3cr\xc3\xa9t+/=");
    for (const wxString& line : log.Lines()) {
        SCOPED_TRACE(std::string(line.utf8_str()));
        for (const wxString& secret : {password, wxString::FromUTF8(base64), wxString::FromUTF8(FormValue(password)),
                                       wxString::FromUTF8(Base64EncodeBytes("co>?>ll~?"))})
            EXPECT_EQ(line.Find(secret), wxNOT_FOUND);
    }
}

TEST_F(WebAccountClient, ItemsUpToDateSendNothingAfterTheCollection)
{
    LoopbackHttpServer server({Reply(CollectionReply("coins", {}))});
    ASSERT_TRUE(server.Started());
    UseServer(server.Url());
    CSubmitJob job;
    FillJob(job, wxS("collector"), wxS("pw"));
    job.Run(&log, &cancel);
    EXPECT_EQ(server.Requests().size(), 1u);
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(log.Has(wxString::Format(wxS("[INF]Collectible %d/3 is up-to-date: /coins/"), n)));
}

TEST_F(WebAccountClient, ServerErrorsAndRefusalsAreLogged)
{
    HttpReply latin = Reply("<xml><error>Ung\xFCltiges Passwort</error></xml>");
    latin.bodyBytes = true;
    struct Case
    {
        const char* name;
        std::vector<HttpReply> plan;
        std::vector<const char*> expected;
        size_t requests;
    };
    const std::vector<Case> cases = {
        {"no catalogue", {Reply("<xml><error>Wrong password</error></xml>")},
         {"[ERR]Error: Unable to create a new collectible catalogue on the server.", "[ERR]Error: Wrong password"}, 1},
        {"an item refused", {Reply(CollectionReply("c", {"euro", "yen"})), Reply("<xml><error>Too big</error></xml>")},
         {"[ERR]Error: Too big"}, 2},
        {"a status outside 2xx", {Reply("<xml/>", 500)}, {"[ERR]Error: Server answered in unexpected way."}, 1},
        {"an error in another code page", {latin},
         {"[ERR]Error: Unable to create a new collectible catalogue on the server.", "[ERR]Error: Ung\xC3\xBCltiges Passwort"},
         1},
    };
    HttpSitePlans sites;
    for (const Case& c : cases)
        sites.Add(c.plan);
    LoopbackHttpServer server(sites);
    ASSERT_TRUE(server.Started());
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        UseServer(server.Url(i));
        LogLines lines;
        CSubmitJob job;
        FillJob(job, wxS("collector"), wxS("pw"));
        job.Run(&lines, &cancel);
        for (const char* text : c.expected)
            EXPECT_TRUE(lines.Has(wxString::FromUTF8(text))) << text;
        EXPECT_EQ(server.Requests(i).size(), c.requests);
        EXPECT_FALSE(lines.Has(wxS("was submitted")));
    }
}

// A language file is data: log texts with other placeholders than the English ones (another kind,
// more of them than values, "%n") still name the server, the port, the proxy and the count in
// their order, and a placeholder with no value left stays as written.
TEST_F(WebAccountClient, LogTextsOfALanguageFileAreFilledNeverTakenForFormats)
{
    TempDir program;
    SetProgramDirOverride(program.Path());
    wxFileName::Mkdir(program.Path() + wxS("Lng"), 0700);
    ASSERT_TRUE(WriteFile(program.Path() + wxS("Lng/Test.lng"), "[RemoteDB]\n"
                                                                  "30001=[INF]Verbindung %d zu %s, %x %s %n\\r\\n\n"
                                                                  "30002=[INF]Proxy %d:%lu %s\\r\\n\n"
                                                                  "30009=[ERR]Fehler %s: %d %n\\r\\n\n"
                                                                  "30017=\\tStueck %s von %s %s %n ... \n"));
    ASSERT_TRUE(SetInterfaceLanguage(wxS("Test")));
    LoopbackHttpServer server({Reply(CollectionReply("coins_1", {"DOLLAR"})), Reply("<xml><ok>1</ok></xml>")});
    ASSERT_TRUE(server.Started());
    UseServer(server.Url());
    CSubmitJob job;
    FillJob(job, wxS("collector"), wxS("pw"));
    job.Run(&log, &cancel);
    CServerSettings proxied = CServerSettings::Load();
    proxied.useProxy = true;
    proxied.proxyHost = wxS("127.0.0.1");
    proxied.proxyPort = wxString::Format(wxS("%u"), UnusedLoopbackPort());
    {
        CRemoteDbClient client(proxied);
        client.SetOwner(&log);
        client.ConnectWithSettings(false);
    }
    // after a cancel the error line is said, not shown
    std::atomic<bool> cancelled{true};
    CRemoteDbLog cancelledLog;
    cancelledLog.SetCancelFlag(&cancelled);
    const wxString userBreak = cancelledLog.LogText(wxS("[ERR]Error: Unable to connect.\r\n"));
    SetInterfaceLanguage(wxString());
    SetProgramDirOverride(wxString());

    const struct
    {
        const char* what;
        wxString line;
    } cases[] = {
        {"where it connects", wxString::Format(wxS("[INF]Verbindung http://127.0.0.1 zu %u, 5 %%s %%n"), server.Port())},
        {"the proxy", wxS("[INF]Proxy 127.0.0.1:") + proxied.proxyPort + wxS(" %s")},
        {"the collectible it submits", wxS("     Stueck 2 von 3 %s %n ... done.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(log.Has(c.line)) << c.line;
    }
    EXPECT_EQ(userBreak, wxS("[ERR]Fehler 105: User break. %n"));
}

TEST_F(WebAccountClient, CredentialsGoNowhereUnprotected)
{
    struct Case
    {
        const char* server;
        const char* why;
    };
    const Case cases[] = {
        {"http://rdb.example", "does not begin with https://"},
        {"rdb.example:8080", "does not begin with https://"},
        {"", "No server is set"},
        {"ftp://127.0.0.1", "not an http:// or https:// address"},
        {"https://collector:secret@127.0.0.1", "not an http:// or https:// address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        UseServer(c.server);
        LogLines lines;
        CRemoteDbSession session;
        session.SetOwner(&lines);
        CSubmitRecord record;
        EXPECT_FALSE(session.SubmitCollection(record, wxS("collector"), wxS("pw")));
        EXPECT_TRUE(lines.Has(wxString::FromUTF8(c.why)));
        EXPECT_TRUE(lines.Has(wxS("[ERR]Error: Unable to connect.")));
        // refused before any connection was opened
        EXPECT_FALSE(lines.Has(wxS("Opening connection")));
        // a password written into the address is not shown where the log says where it connects
        EXPECT_FALSE(lines.Has(wxS("secret")));
    }
}

TEST_F(WebAccountClient, CancelEndsAStalledRequestPromptly)
{
    HttpReply stall;
    stall.silent = true;
    LoopbackHttpServer server({stall});
    ASSERT_TRUE(server.Started());
    UseServer(server.Url());
    CSubmitJob job;
    FillJob(job, wxS("collector"), wxS("pw"));
    auto run = std::async(std::launch::async, [&] { job.Run(&log, &cancel); });
    for (int step = 0; step < 100 && server.Requests().empty(); ++step)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_EQ(server.Requests().size(), 1u);
    cancel = true;
    job.Abort();
    EXPECT_EQ(run.wait_for(std::chrono::seconds(2)), std::future_status::ready);
    // nothing after the cancel reaches the window
    EXPECT_FALSE(log.Has(wxS("Server answered")));
    EXPECT_FALSE(log.Has(wxS("User break")));
}

TEST_F(WebAccountClient, OnlyAClientThatTookTheConnectionLockGivesItBack)
{
    UseServer("http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()));
    CRemoteDbClient first(CServerSettings::Load());
    ASSERT_TRUE(first.ConnectWithSettings(true));
    {
        // a client that never took the lock leaves it where it is
        CRemoteDbClient unlocked(CServerSettings::Load());
        ASSERT_TRUE(unlocked.ConnectWithSettings(false));
        unlocked.Disconnect();
        unlocked.Disconnect();
    }
    std::atomic<bool> secondIn{false};
    std::thread second([&] {
        CRemoteDbClient client(CServerSettings::Load());
        client.ConnectWithSettings(true);
        secondIn = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_FALSE(secondIn.load());
    first.Disconnect();
    second.join();
    EXPECT_TRUE(secondIn.load());
}
