#include "base/AppContext.h"
#include "base/SettingsStore.h"
#include "base/VersionInfo.h"
#include "exchange/ExchangeSettings.h"
#include "exchange/HttpClient.h"
#include "exchange/UpdateCheck.h"
#include "tests/common/DesktopFakes.h"
#include "tests/common/LoopbackHttpServer.h"
#include "tests/common/SettingKeys.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <wx/arrstr.h>
#include <wx/defs.h>

#include <chrono>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

using vr::CUpdateCheck;
using vr::UpdateCheckResult;
using Outcome = vr::UpdateCheckResult::Outcome;
using vrtest::HttpReply;
using vrtest::HttpSitePlans;
using vrtest::LoopbackHttpServer;

namespace {

namespace msg = vr::msg;

// Records what a check tells and asks, and answers every question with `answer`.
struct Prompts
{
    vr::TellUser Tell()
    {
        return [this](const vr::CUserMessage& message) { messages.push_back(message); };
    }
    vr::AskUser Ask()
    {
        return [this](const vr::CUserMessage& question) {
            messages.push_back(question);
            return answer;
        };
    }
    bool answer = false;
    std::vector<vr::CUserMessage> messages;
};

const std::string kFound = "<xml><update><version>2.0.1</version><date>2026-12-01</date></update></xml>";

UpdateCheckResult Exchange(const std::string& server, bool manual = true)
{
    vr::CHttpClient client;
    return vr::RunUpdateExchange(client, wxString::FromUTF8(server), wxS("1.0.0"), manual);
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

} // namespace

TEST(UpdateCheck, PostsTheProductAndVersionToTheUpdatePath)
{
    LoopbackHttpServer server({{.body = "No update!"}});
    ASSERT_TRUE(server.Started());
    const UpdateCheckResult result = Exchange(server.Url());
    EXPECT_EQ(result.outcome, Outcome::NoUpdate) << result.log;
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    const std::string body = "<xml><product>Vandrel</product><version>1.0.0</version></xml>";
    EXPECT_EQ(r.requestLine, "POST /en/get_update_info/ HTTP/1.0");
    EXPECT_EQ(r.Header("RDB-Mode"), "release");
    EXPECT_EQ(r.Header("Charset"), "ASCII");
    EXPECT_EQ(r.Header("Content-Type"), "application/xml");
    EXPECT_EQ(r.Header("Content-Length"), std::to_string(body.size()));
    EXPECT_EQ(r.body, body);
    EXPECT_EQ(vr::UpdateRequestBody(vr::CVersionInfo::Program().GetProductVersion()),
              "<xml><product>Vandrel</product><version>"
                  + std::string(vr::CVersionInfo::Program().GetProductVersion().utf8_str()) + "</version></xml>");
}

TEST(UpdateCheck, RepliesAndTheirOutcomes)
{
    const std::string filler(300 * 1000, 'f');
    const std::string longFound =
        "<xml><update><filler>" + filler + "</filler><version>3.0</version><date>2027-01-02</date></update></xml>";
    struct Case {
        const char* name;
        HttpReply reply;
        Outcome outcome;
        std::string version;
        std::string logHas;
    };
    const Case cases[] = {
        {"empty", {}, Outcome::NoUpdate, "", "There is no update on the server.\r\n"},
        {"no update", {.body = "No update!"}, Outcome::NoUpdate, "", "There is no update on the server.\r\n"},
        {"version and date", {.body = kFound}, Outcome::Found, "2.0.1", "Update was found!\r\n"},
        {"in lines up to </xml>", {.body = "<xml>\r\n<u>\r\n<version>2.2</version>\r\n<date>1.2.2027</date>\r\n</u>\r\n</xml>\r\ntrailing"},
         Outcome::Found, "2.2", "Update was found!"},
        {"version without date", {.body = "<xml><u><version>2.0.1</version></u></xml>"}, Outcome::Error, "",
         "Error: Wrong answer from the server!\r\n<xml><u><version>2.0.1</version></u></xml>"},
        {"no update beside a broken version", {.body = "<xml><u><version>2</version></u></xml>No update!"},
         Outcome::NoUpdate, "", "There is no update on the server."},
        {"404", {.status = 404, .body = kFound}, Outcome::Error, "",
         "Sending search query ... Failed.\r\nError: Unable to send request to server!\r\n"
         "The server answered with status 404."},
        {"a page in Latin-1", {.body = "<html>Anmeldung f\xFCr G\xE4ste</html>", .bodyBytes = true}, Outcome::Error, "",
         "Error: Wrong answer from the server!\r\n<html>Anmeldung f\xC3\xBCr G\xC3\xA4ste</html>"},
        {"a 300 KB one-line reply", {.body = longFound}, Outcome::Found, "3.0", "Update was found!"},
        {"chunked", {.body = longFound, .chunked = true}, Outcome::Found, "3.0", "Update was found!"},
    };
    HttpSitePlans sites;
    for (const Case& c : cases)
        sites.Add({c.reply});
    LoopbackHttpServer server(sites);
    ASSERT_TRUE(server.Started());
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const UpdateCheckResult result = Exchange(server.Url(i));
        EXPECT_EQ(result.outcome, c.outcome) << result.log;
        EXPECT_EQ(result.version.utf8_string(), c.version);
        EXPECT_TRUE(Contains(result.log, c.logHas)) << result.log;
        EXPECT_TRUE(Contains(result.log, "Connect to 127.0.0.1:" + std::to_string(server.Port(i)) + ", timeout 5 ...\r\n"))
            << result.log;
    }
}

// A server's long reply reaches the user's box as a few hundred characters at most, in lines a
// box can wrap: a version of a million digits, a million bytes that are no XML, and a reply of
// many short lines.
TEST(UpdateCheck, AServersLongReplyIsShownInAFewHundredCharacters)
{
    std::string words;
    while (words.size() < 1000000)
        words += "word ";
    words.resize(1000000);
    std::string lines;
    for (int i = 0; i < 20000; ++i)
        lines += "line\t" + std::to_string(i) + "\r\n\t\r\n";
    const std::string bigVersion =
        "<xml><update><version>" + std::string(1000000, '9') + "</version><date>2030-01-01</date></update></xml>\n";
    const std::string bigWord = "<html>" + std::string(1000000, 'x') + "</html>";
    struct Case {
        const char* name;
        std::string body;
        Outcome outcome;
        std::string start; // what the box shows first of the reply
    };
    const Case cases[] = {
        {"a version of a million digits", bigVersion, Outcome::Found, "9999999999"},
        {"a million bytes of no XML", words, Outcome::Error, "word word word"},
        // joined as they come, a tab made a space
        {"many short lines", lines, Outcome::Error, "line 0line 1line 2"},
        {"one word of a million letters", bigWord, Outcome::Error, "<html>xxxxxxxx"},
    };
    HttpSitePlans sites;
    for (const Case& c : cases)
        sites.Add(std::vector<HttpReply>{HttpReply{.body = c.body}});
    LoopbackHttpServer server(sites);
    ASSERT_TRUE(server.Started());
    const std::string wrong = "Error: Wrong answer from the server!\r\n";
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const UpdateCheckResult result = Exchange(server.Url(i));
        ASSERT_EQ(result.outcome, c.outcome) << result.log.substr(0, 500);
        EXPECT_LT(result.log.size(), 800u);
        Prompts prompts;
        vrtest::ScopedSettingsFile file;
        vr::ReportUpdateResult(result, 1700000000, prompts.Tell(), prompts.Ask());
        ASSERT_EQ(prompts.messages.size(), 1u);
        const vr::CUserMessage& box = prompts.messages[0];
        EXPECT_LT(box.subject.length() + box.detail.length(), 800u);
        if (c.outcome == Outcome::Found) {
            EXPECT_TRUE(box.subject.StartsWith(wxString::FromUTF8(c.start))) << box.subject;
            EXPECT_EQ(box.subject.length(), 43u);
            EXPECT_TRUE(box.subject.EndsWith(wxS("..."))) << box.subject;
            continue;
        }
        // the reply's start in lines of 60 characters at most, and a mark where it is cut
        const size_t at = result.log.find(wrong);
        ASSERT_NE(at, std::string::npos) << result.log;
        const wxString reply = wxString::FromUTF8(result.log.substr(at + wrong.size()));
        EXPECT_TRUE(reply.StartsWith(wxString::FromUTF8(c.start))) << reply;
        EXPECT_TRUE(reply.EndsWith(wxS("..."))) << reply;
        wxString joined;
        for (const wxString& line : wxSplit(reply, '\n')) {
            EXPECT_LE(line.length(), 61u) << line;
            joined += line;
        }
        EXPECT_GE(joined.length(), 250u);
        EXPECT_LE(joined.length(), 320u);
    }
}

TEST(UpdateCheck, AServersTextOnOneLineCutAndWrapped)
{
    const struct {
        const wxChar* text;
        size_t chars;
        const wxChar* excerpt;
    } excerpts[] = {
        {wxS("2.0.1"), 40, wxS("2.0.1")},
        {wxS("  2.0\r\n\t beta \x01\x7F\x85 3  "), 40, wxS("2.0 beta 3")},
        {wxS("abcdefghij"), 4, wxS("abcd...")},
        {wxS("abcd efgh"), 4, wxS("abcd...")},
        {wxS("abcd"), 4, wxS("abcd")},
        {wxS("Gr\u00FC\u00DFe aus K\u00F6ln"), 40, wxS("Gr\u00FC\u00DFe aus K\u00F6ln")},
        // format characters would reorder or hide what the box shows: they go, and take no room
        {wxS("\u202E1.2 ateb\u202C"), 40, wxS("1.2 ateb")},
        {wxS("\u202A\u202B\u202D2.0\u2066\u2067\u2068 beta\u2069"), 40, wxS("2.0 beta")},
        {wxS("\uFEFF2.\u200B0\u200C.\u200D1\u200E\u200F"), 40, wxS("2.0.1")},
        {wxS("2\u2060.\u2061\u2062\u2063\u20640\u206A\u206F"), 40, wxS("2.0")},
        {wxS("\u00AD\u061C\u180E\uFFF9\U000E0001\U000E0041\U000E007F3"), 40, wxS("3")},
        {wxS("\u200B\u200B\u202Eabcd\u202E\u200B"), 4, wxS("abcd")},
        // the line and paragraph separators break lines as a line break does
        {wxS("2.0\u2028beta\u20293"), 40, wxS("2.0 beta 3")},
    };
    for (const auto& e : excerpts)
        EXPECT_EQ(vr::ServerTextExcerpt(e.text, e.chars), e.excerpt) << e.text;
    const struct {
        const wxChar* text;
        const wxChar* wrapped;
    } wraps[] = {
        {wxS("short"), wxS("short")},
        {wxS("one two three four"), wxS("one two\r\nthree\r\nfour")},
        {wxS("abcdefghijklmnop"), wxS("abcdefgh\r\nijklmnop")},
        {wxS("ab abcdefghijklmnopq"), wxS("ab\r\nabcdefgh\r\nijklmnop\r\nq")},
    };
    for (const auto& w : wraps)
        EXPECT_EQ(vr::WrapServerText(w.text, 8), w.wrapped) << w.text;
}

TEST(UpdateCheck, AFoundDateIsReadAndAnUnreadableOneLeftEmpty)
{
    vr::CItemDate date;
    wxString version;
    ASSERT_TRUE(vr::ParseUpdateReply(kFound, date, version));
    EXPECT_EQ(version, wxS("2.0.1"));
    EXPECT_EQ(date.GetYear(), 2026);
    EXPECT_EQ(date.GetMonth(), 11);
    EXPECT_EQ(date.GetDay(), 1);
    ASSERT_TRUE(vr::ParseUpdateReply("<Collection><u><VERSION>4</VERSION><Date>soon</Date></u></Collection>", date, version));
    EXPECT_EQ(version, wxS("4"));
    EXPECT_TRUE(date.IsEmpty());
    EXPECT_FALSE(vr::ParseUpdateReply("<xml><u><date>2026-12-01</date></u></xml>", date, version));
    EXPECT_FALSE(vr::ParseUpdateReply("No update!", date, version));
}

TEST(UpdateCheck, ServersThatCannotBeReached)
{
    // refused at once, whatever the time-out
    const UpdateCheckResult refused = Exchange("127.0.0.1:" + std::to_string(vrtest::UnusedLoopbackPort()));
    EXPECT_EQ(refused.outcome, Outcome::Error);
    EXPECT_TRUE(Contains(refused.log, "Opening connection ... Failed.\r\nError: Can't connect to remote server!\r\n"))
        << refused.log;

    // accepts and never answers: the exchange ends by the time-out
    HttpSitePlans sites;
    const size_t silent = sites.Add({{.silent = true}});
    const size_t dripping = sites.Add({{.drip = 0.5}});
    LoopbackHttpServer server(sites);
    const UpdateCheckResult waited = Exchange(server.Url(silent));
    EXPECT_EQ(waited.outcome, Outcome::Error);
    EXPECT_TRUE(Contains(waited.log, "Unable to send request to server!")) << waited.log;

    // answers, then sends a byte now and then without end: the time-out ends the whole reply
    const auto start = std::chrono::steady_clock::now();
    const UpdateCheckResult dripped = Exchange(server.Url(dripping));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(8));
    EXPECT_EQ(dripped.outcome, Outcome::Error);
    EXPECT_TRUE(Contains(dripped.log, "Sending search query ... Failed.\r\nError: Unable to send request to server!\r\n"
                                      "The server's reply did not end within 5 seconds.\r\n"))
        << dripped.log;

    // without a port the scheme's own is used
    EXPECT_TRUE(Contains(Exchange("http://127.0.0.1").log, "Connect to 127.0.0.1:80, timeout 5 ...\r\n"));
    EXPECT_TRUE(Contains(Exchange("https://127.0.0.1").log, "Connect to 127.0.0.1:443, timeout 5 ...\r\n"));

    // Addresses refused before any connection: the log names them as given, with no port added
    // to them, and a password written into one stays out of the log the error box shows.
    const struct {
        const char* address;
        const char* named;
    } refusedAddresses[] = {
        {"ftp://127.0.0.1", "ftp://127.0.0.1"},
        {"ftp://127.0.0.1:8743", "ftp://127.0.0.1:8743"},
        {"http://127.0.0.1:0", "http://127.0.0.1:0"},
        {"http://127.0.0.1:70000", "http://127.0.0.1:70000"},
        {"https://me:secret@127.0.0.1", "https://127.0.0.1"},
        {"https://me:secret@127.0.0.1:8443", "https://127.0.0.1:8443"},
    };
    for (const auto& a : refusedAddresses) {
        SCOPED_TRACE(a.address);
        const UpdateCheckResult result = Exchange(a.address);
        EXPECT_EQ(result.outcome, Outcome::Error);
        EXPECT_EQ(result.log.rfind(std::string("Connect to ") + a.named + ", timeout 5 ...\r\nOpening connection ... "
                                       "Failed.\r\nError: Can't connect to remote server!\r\n", 0),
                  0u)
            << result.log;
        EXPECT_FALSE(Contains(result.log, "secret")) << result.log;
    }
}

TEST(UpdateCheck, HttpsServersAreTrustedOnlyWithTheirAuthority)
{
    vrtest::TempDir dir;
    const std::string d = std::string(dir.Path().utf8_str());
    ASSERT_TRUE(vrtest::MakeTestCertificates(d));
    LoopbackHttpServer server({{.body = kFound}}, d + "server.pem", d + "server.key");
    const UpdateCheckResult untrusted = Exchange(server.Url());
    EXPECT_EQ(untrusted.outcome, Outcome::Error);
    EXPECT_TRUE(Contains(untrusted.log, "Can't connect to remote server!")) << untrusted.log;
    vr::CHttpClient::SetTrustedCaFileForTests(d + "ca.pem");
    const UpdateCheckResult trusted = Exchange(server.Url());
    vr::CHttpClient::SetTrustedCaFileForTests("");
    EXPECT_EQ(trusted.outcome, Outcome::Found) << trusted.log;
}

TEST(UpdateCheck, ResultBoxesAndTheLastCheckTheyLeave)
{
    struct Case {
        const char* name;
        Outcome outcome;
        bool manual;
        bool prompt;
        unsigned box; // the message told or asked; 0 for none
        bool writesLastCheck;
    };
    const Case cases[] = {
        {"found", Outcome::Found, false, false, msg::kUpdateFound, true},
        {"no update, manual", Outcome::NoUpdate, true, false, msg::kUpdateNone, true},
        {"no update, scheduled, prompt", Outcome::NoUpdate, false, true, msg::kUpdateNone, true},
        {"no update, scheduled, silent", Outcome::NoUpdate, false, false, 0, true},
        {"error", Outcome::Error, false, false, msg::kUpdateFailed, false},
        {"no connection, manual", Outcome::NoConnection, true, false, msg::kUpdateNoConnection, false},
        {"no connection, scheduled, silent", Outcome::NoConnection, false, false, 0, false},
        {"cancelled", Outcome::Cancelled, true, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vrtest::ScopedSettingsFile file;
        Prompts prompts;
        vr::SetUpdatePrompt(c.prompt);
        UpdateCheckResult result;
        result.outcome = c.outcome;
        result.manual = c.manual;
        result.version = wxS("2.0.1");
        result.date = vr::CItemDate(2026, 11, 1);
        result.log = "the log";
        EXPECT_FALSE(vr::ReportUpdateResult(result, 1700000000, prompts.Tell(), prompts.Ask()));
        if (!c.box) {
            EXPECT_TRUE(prompts.messages.empty());
        } else {
            ASSERT_EQ(prompts.messages.size(), 1u);
            EXPECT_EQ(prompts.messages[0].id, c.box);
            if (c.box == msg::kUpdateFailed)
                EXPECT_EQ(prompts.messages[0].detail, wxS("the log"));
        }
        // without prompts nothing is told and the question is answered yes, as with nobody to ask
        EXPECT_EQ(vr::ReportUpdateResult(result, 1700000000, {}, {}), c.outcome == Outcome::Found);
        const int last = vr::CSettingsStore::Get().GetSettingInt(wxS("Update"), wxS("LastCheck"), -1);
        EXPECT_EQ(last, c.writesLastCheck ? 1700000000 : -1);
    }
    // Yes to the found box asks for the download page
    vrtest::ScopedSettingsFile file;
    Prompts prompts;
    prompts.answer = true;
    UpdateCheckResult found;
    found.outcome = Outcome::Found;
    found.version = wxS("2.0.1");
    found.date = vr::CItemDate(2026, 11, 1);
    EXPECT_TRUE(vr::ReportUpdateResult(found, 1700000000, prompts.Tell(), prompts.Ask()));
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].id, msg::kUpdateFound);
    EXPECT_EQ(prompts.messages[0].subject, wxS("2.0.1"));
    EXPECT_EQ(prompts.messages[0].detail, found.date.Format());
}

TEST(UpdateCheck, SettingKeys)
{
    vrtest::ExpectSettingKeys({
        {"Update", "Frequency", [] { return vrtest::SettingText(vr::GetUpdateFrequency()); }, "3", "5", "5",
         [] { vr::SetUpdateFrequency(1); }, "1"},
        {"Update", "Frequency", [] { return vrtest::SettingText(vr::GetUpdateFrequency()); }, "3", "9", "3"},
        {"Update", "Frequency", [] { return vrtest::SettingText(vr::GetUpdateFrequency()); }, "3", "-1", "3"},
        {"Update", "Prompt", [] { return vrtest::SettingText(vr::GetUpdatePrompt()); }, "1", "0", "0",
         [] { vr::SetUpdatePrompt(false); }, "0"},
        {"Update", "Server", [] { return vrtest::SettingText(vr::GetUpdateServer()); }, "", " https://h:1 ",
         "https://h:1"},
        {"Update", "LastCheck", [] { return vrtest::SettingText(static_cast<int>(vr::LastUpdateCheck(7))); }, "7",
         "1700000000", "1700000000", [] { vr::SetLastUpdateCheck(1700000001); }, "1700000001"},
    });
    EXPECT_EQ(vr::UpdateInterval(0), 0);
    EXPECT_EQ(vr::UpdateInterval(1), 86400);
    EXPECT_EQ(vr::UpdateInterval(2), 604800);
    EXPECT_EQ(vr::UpdateInterval(3), 2592000);
    EXPECT_EQ(vr::UpdateInterval(4), 7776000);
    EXPECT_EQ(vr::UpdateInterval(5), 15552000);
}

namespace {

// The scheduler on a clock and a user-interface queue of the test's own.
class UpdateScheduler : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CUpdateCheck& check = CUpdateCheck::Get();
        check.SetClock([this] { return m_now; });
        check.SetPoster([this](std::function<void()> call) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_queue.push_back(std::move(call));
        });
        check.SetDownloadPageOpener([this] { ++m_pagesOpened; });
        check.SetUserPrompts(m_prompts.Tell(), m_prompts.Ask());
    }
    void TearDown() override
    {
        CUpdateCheck& check = CUpdateCheck::Get();
        check.Shutdown();
        check.SetClock({});
        check.SetPoster({});
        check.SetDownloadPageOpener({});
        check.SetUserPrompts({}, {});
    }
    // Runs what the worker posted until the check has ended.
    void FinishCheck()
    {
        for (int i = 0; i < 3000 && CUpdateCheck::Get().IsRunning(); ++i) {
            std::deque<std::function<void()>> calls;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                calls.swap(m_queue);
            }
            for (auto& call : calls)
                call();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_FALSE(CUpdateCheck::Get().IsRunning());
    }
    static int LastCheck() { return vr::CSettingsStore::Get().GetSettingInt(wxS("Update"), wxS("LastCheck"), -1); }

    std::time_t m_now = 1700000000;
    Prompts m_prompts;
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_queue;
    int m_pagesOpened = 0;
};

} // namespace

TEST_F(UpdateScheduler, WhenAScheduledCheckRuns)
{
    const int month = 2592000;
    struct Case {
        const char* name;
        std::string server; // "refused" for a server address on which nothing listens
        int frequency;      // -1: none stored
        int prompt;
        int lastCheck;      // -1: none stored
        bool answer;
        bool starts;
        int lastCheckAfter;
        unsigned box;       // the one message told or asked; 0 for none
    };
    const int now = static_cast<int>(m_now);
    const Case cases[] = {
        {"first run only writes LastCheck", "refused", -1, 0, -1, true, false, now, 0},
        {"before the interval nothing happens", "refused", 3, 0, now - month + 1, true, false, now - month + 1, 0},
        {"at the interval a check runs", "refused", 3, 0, now - month, true, true, now - month,
         msg::kUpdateFailed},
        {"prompt answered No writes LastCheck", "refused", 3, 1, now - month, false, false, now,
         msg::kUpdateScheduledQuestion},
        {"frequency 9 acts as Monthly, early", "refused", 9, 0, now - month + 1, true, false, now - month + 1, 0},
        {"frequency 9 acts as Monthly, due", "refused", 9, 0, now - month, true, true, now - month,
         msg::kUpdateFailed},
        {"daily", "refused", 1, 0, now - 86400, true, true, now - 86400, msg::kUpdateFailed},
        {"Manual never schedules", "refused", 0, 0, 0, true, false, 0, 0},
        {"an empty server never schedules", "", 1, 1, 0, true, false, 0, 0},
        {"an empty server writes no first LastCheck", "", 1, 1, -1, true, false, -1, 0},
    };
    const std::string refused = "127.0.0.1:" + std::to_string(vrtest::UnusedLoopbackPort());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vrtest::ScopedSettingsFile file;
        m_prompts.messages.clear();
        m_prompts.answer = c.answer;
        vr::CSettingsStore& store = vr::CSettingsStore::Get();
        store.WriteSettingString(wxS("Update"), wxS("Server"), wxString::FromUTF8(c.server == "refused" ? refused : c.server));
        if (c.frequency >= 0)
            store.WriteSettingInt(wxS("Update"), wxS("Frequency"), c.frequency);
        store.WriteSettingInt(wxS("Update"), wxS("Prompt"), c.prompt);
        if (c.lastCheck >= 0)
            store.WriteSettingInt(wxS("Update"), wxS("LastCheck"), c.lastCheck);
        EXPECT_EQ(CUpdateCheck::Get().CheckForUpdates(true), c.starts);
        FinishCheck();
        EXPECT_EQ(LastCheck(), c.lastCheckAfter);
        if (!c.box) {
            EXPECT_TRUE(m_prompts.messages.empty()) << m_prompts.messages[0].id;
        } else {
            ASSERT_EQ(m_prompts.messages.size(), 1u);
            EXPECT_EQ(m_prompts.messages[0].id, c.box);
        }
    }
}

TEST_F(UpdateScheduler, CheckNowRunsWhateverTheScheduleAndOffersTheDownloadPage)
{
    LoopbackHttpServer server({{.body = kFound}, {.body = "No update!"}});
    vrtest::ScopedSettingsFile file;
    vr::CSettingsStore& store = vr::CSettingsStore::Get();
    store.WriteSettingString(wxS("Update"), wxS("Server"), wxString::FromUTF8(server.Url()));
    store.WriteSettingInt(wxS("Update"), wxS("Frequency"), 0);
    store.WriteSettingInt(wxS("Update"), wxS("Prompt"), 0);
    store.WriteSettingInt(wxS("Update"), wxS("LastCheck"), static_cast<int>(m_now));

    m_prompts.answer = true;
    ASSERT_TRUE(CUpdateCheck::Get().CheckForUpdates(false));
    EXPECT_TRUE(CUpdateCheck::Get().IsRunning());
    // one check at a time
    EXPECT_FALSE(CUpdateCheck::Get().CheckForUpdates(false));
    FinishCheck();
    ASSERT_EQ(m_prompts.messages.size(), 1u);
    EXPECT_EQ(m_prompts.messages[0].id, msg::kUpdateFound);
    EXPECT_EQ(m_prompts.messages[0].subject, wxS("2.0.1"));
    EXPECT_EQ(m_pagesOpened, 1);

    // a manual check shows its no-update box although Prompt is off
    m_now += 10;
    ASSERT_TRUE(CUpdateCheck::Get().CheckForUpdates(false));
    FinishCheck();
    ASSERT_EQ(m_prompts.messages.size(), 2u);
    EXPECT_EQ(m_prompts.messages[1].id, msg::kUpdateNone);
    EXPECT_EQ(LastCheck(), static_cast<int>(m_now));
    EXPECT_EQ(m_pagesOpened, 1);
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(UpdateScheduler, CheckNowWithoutAServerSaysSoAndSendsNothing)
{
    vrtest::ScopedSettingsFile file;
    EXPECT_FALSE(CUpdateCheck::Get().CheckForUpdates(false));
    EXPECT_FALSE(CUpdateCheck::Get().IsRunning());
    ASSERT_EQ(m_prompts.messages.size(), 1u);
    EXPECT_EQ(m_prompts.messages[0].id, msg::kUpdateNoServer);
}

TEST_F(UpdateScheduler, ShutdownCancelsARunningCheckAndDropsItsResult)
{
    LoopbackHttpServer server({HttpReply{.silent = true}});
    vrtest::ScopedSettingsFile file;
    vr::CSettingsStore::Get().WriteSettingString(wxS("Update"), wxS("Server"), wxString::FromUTF8(server.Url()));
    ASSERT_TRUE(CUpdateCheck::Get().CheckForUpdates(false));
    for (int i = 0; i < 500 && server.Requests().empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(server.Requests().size(), 1u);
    const auto start = std::chrono::steady_clock::now();
    CUpdateCheck::Get().Shutdown();
    // the exchange's own time-out is 5 s: ending well before it shows the cancel at work
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 4.0);
    EXPECT_FALSE(CUpdateCheck::Get().IsRunning());
    FinishCheck();
    EXPECT_TRUE(m_prompts.messages.empty());
}
