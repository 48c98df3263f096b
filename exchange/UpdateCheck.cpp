#include "exchange/UpdateCheck.h"

#include "base/Cp1252.h"
#include "base/VersionInfo.h"
#include "exchange/ExchangeSettings.h"
#include "exchange/HttpClient.h"
#include "exchange/NameValueList.h"

#include <wx/defs.h>

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <system_error>
#include <utility>

namespace vr {

namespace {

const char* const kUpdatePath = "/en/get_update_info/";
constexpr unsigned kTimeoutSeconds = 5;
// 0: the address's scheme decides, 80 for http and 443 for https, unless it names a port
constexpr unsigned kDefaultPort = 0;

const std::time_t kIntervals[] = {0, 86400, 604800, 2592000, 7776000, 15552000};

// What a server sent reaches a box in a few hundred characters at most: a version is a short
// word, a wrong reply a few lines of the log. A box lays out any longer text slowly, and a word
// too long for a line makes it wider than the screen.
constexpr size_t kShownVersionChars = 40;
constexpr size_t kShownReplyChars = 300;
constexpr size_t kShownReplyLineChars = 60;

void Log(std::string& log, const char* format, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    log += buffer;
}

// The worker's client: the scheduler's cancel flag stops it.
class CUpdateClient : public CHttpClient
{
public:
    explicit CUpdateClient(const std::atomic<bool>& cancel) : m_cancel(cancel) {}
    bool IsCancelled() override { return m_cancel.load(); }

private:
    const std::atomic<bool>& m_cancel;
};

// Unicode's format characters (general category Cf): direction marks, embeddings, overrides and
// isolates, zero-width characters, the byte order mark, invisible operators, tags. They show
// nothing themselves and can reorder or hide the text around them.
bool IsFormatCharacter(wxUint32 c)
{
    static constexpr std::pair<wxUint32, wxUint32> kRanges[] = {
        {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},   {0x070F, 0x070F},
        {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},   {0x200B, 0x200F},   {0x202A, 0x202E},
        {0x2060, 0x206F},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
        {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
    };
    if (c < kRanges[0].first)
        return false;
    for (const auto& [first, last] : kRanges)
        if (c >= first && c <= last)
            return true;
    return false;
}

} // namespace

wxString ServerTextExcerpt(const wxString& text, size_t maxChars)
{
    wxString line;
    bool cut = false;
    for (wxUniChar c : text) {
        if (IsFormatCharacter(c.GetValue()))
            continue;
        // blanks, line breaks (the line and paragraph separators too) and other control
        // characters, in runs, become one space
        if (c.GetValue() <= ' ' || (c.GetValue() >= 0x7F && c.GetValue() < 0xA0) || c.GetValue() == 0x2028 ||
            c.GetValue() == 0x2029) {
            if (!line.empty() && line.Last() != ' ')
                line += ' ';
            continue;
        }
        if (line.length() >= maxChars) {
            cut = true;
            break;
        }
        line += c;
    }
    line.Trim();
    return cut ? line + wxS("...") : line;
}

wxString WrapServerText(const wxString& text, size_t lineChars)
{
    wxString wrapped;
    wxString rest = text;
    while (rest.length() > lineChars) {
        // at the last blank that leaves the line short enough, else inside the word
        size_t at = rest.rfind(' ', lineChars);
        size_t next = at + 1;
        if (at == wxString::npos || at == 0)
            at = next = lineChars;
        wrapped += rest.Left(at) + wxS("\r\n");
        rest = rest.Mid(next);
    }
    return wrapped + rest;
}

std::time_t UpdateInterval(int frequency)
{
    return frequency >= 0 && frequency <= 5 ? kIntervals[frequency] : kIntervals[kDefaultUpdateFrequency];
}

std::string UpdateRequestBody(const wxString& version)
{
    return "<xml><product>Vandrel</product><version>" + ToUtf8(version) + "</version></xml>";
}

std::string UpdateRequestHeaders(size_t bodyBytes)
{
    return FormatHttpHeader("RDB-Mode", "release") + FormatHttpHeader("Charset", "ASCII")
        + FormatHttpHeaderUInt("Content-Length", static_cast<unsigned>(bodyBytes))
        + FormatHttpHeader("Content-Type", "application/xml");
}

bool ParseUpdateReply(const std::string& reply, CItemDate& date, wxString& version)
{
    CNameValueList pairs;
    if (!ReadXmlValuePairs(pairs, reply) || !pairs.HasName(wxS("version")) || !pairs.HasName(wxS("date")))
        return false;
    version = pairs.GetValue(wxS("version"));
    date.SetToday();
    date.Parse(pairs.GetValue(wxS("date")));
    return true;
}

UpdateCheckResult RunUpdateExchange(CHttpClient& client, const wxString& server, const wxString& version,
                                    bool manual)
{
    UpdateCheckResult result;
    result.manual = manual;
    std::string& log = result.log;
    if (!client.Open()) {
        result.outcome = UpdateCheckResult::Outcome::NoConnection;
        Log(log, "%s\r\n", client.GetErrorText().c_str());
        return result;
    }
    client.SetTimeout(kTimeoutSeconds);
    const bool addressOk = client.Connect(ToUtf8(server), kDefaultPort);
    // a refused address has no port of its own to add: it is shown as it was given
    if (addressOk)
        Log(log, "Connect to %s:%u, timeout %u ...\r\n", client.GetHost().c_str(), client.GetPort(), kTimeoutSeconds);
    else
        Log(log, "Connect to %s, timeout %u ...\r\n", AddressWithoutUserPart(ToUtf8(server)).c_str(), kTimeoutSeconds);
    Log(log, "Opening connection ... ");
    const std::string body = UpdateRequestBody(version);
    // libcurl connects and sends in one go: the steps are told from how the exchange failed
    const bool sent = addressOk && client.SendRequest(kUpdatePath, true, UpdateRequestHeaders(body.size()), body);
    const HttpFailure failure = client.GetFailure();
    if (failure == HttpFailure::Cancelled) {
        result.outcome = UpdateCheckResult::Outcome::Cancelled;
        client.Close();
        return result;
    }
    if (!sent && (failure == HttpFailure::Address || failure == HttpFailure::Connect
                  || failure == HttpFailure::Untrusted)) {
        Log(log, "Failed.\r\nError: Can't connect to remote server!\r\n%s\r\n", client.GetErrorText().c_str());
        client.Close();
        return result;
    }
    Log(log, "Done.\r\nSending search query ... ");
    if (!sent) {
        Log(log, "Failed.\r\nError: Unable to send request to server!\r\n%s\r\n", client.GetErrorText().c_str());
        client.Close();
        return result;
    }
    Log(log, "Done.\r\nReceiving results ... ");
    std::string reply;
    for (std::string line; client.ReadLine(line);) {
        reply += line;
        if (line == "</xml>")
            break;
    }
    Log(log, "Done.\r\n");
    client.Close();
    if (reply.empty()) {
        result.outcome = UpdateCheckResult::Outcome::NoUpdate;
        log += "There is no update on the server.\r\n";
    } else if (ParseUpdateReply(reply, result.date, result.version)) {
        result.outcome = UpdateCheckResult::Outcome::Found;
        result.version = ServerTextExcerpt(result.version, kShownVersionChars);
        log += "Update was found!\r\n";
    } else if (reply.find("No update!") != std::string::npos) {
        result.outcome = UpdateCheckResult::Outcome::NoUpdate;
        log += "There is no update on the server.\r\n";
    } else {
        log += "Error: Wrong answer from the server!\r\n";
        // the box reads the log as UTF-8, and would show none of it for one byte of another code
        // page: a page of a proxy or a login portal is shown decoded instead, its start alone
        log += ToUtf8(WrapServerText(ServerTextExcerpt(DecodeTextFile(reply), kShownReplyChars), kShownReplyLineChars));
    }
    return result;
}

bool ReportUpdateResult(const UpdateCheckResult& result, std::time_t now, const TellUser& tell, const AskUser& ask)
{
    using Outcome = UpdateCheckResult::Outcome;
    const bool quietAllowed = result.manual || GetUpdatePrompt();
    const auto say = [&tell](const CUserMessage& message) {
        if (tell)
            tell(message);
    };
    switch (result.outcome) {
    case Outcome::Found: {
        SetLastUpdateCheck(now);
        CUserMessage question{msg::kUpdateFound, result.version};
        question.detail = result.date.Format();
        return Ask(ask, question);
    }
    case Outcome::NoUpdate:
        SetLastUpdateCheck(now);
        if (quietAllowed)
            say(CUserMessage{msg::kUpdateNone});
        return false;
    case Outcome::NoConnection:
        if (quietAllowed)
            say(CUserMessage{msg::kUpdateNoConnection});
        return false;
    case Outcome::Error: {
        CUserMessage failure{msg::kUpdateFailed};
        failure.detail = wxString::FromUTF8(result.log);
        say(failure);
        return false;
    }
    case Outcome::Cancelled:
        return false;
    }
    return false;
}

CUpdateCheck& CUpdateCheck::Get()
{
    static CUpdateCheck check;
    return check;
}

CUpdateCheck::~CUpdateCheck() { Shutdown(); }

void CUpdateCheck::SetClock(Clock clock) { m_clock = std::move(clock); }

std::time_t CUpdateCheck::Now() const { return m_clock ? m_clock() : std::time(nullptr); }

void CUpdateCheck::SetPoster(Poster poster) { m_poster = std::move(poster); }

void CUpdateCheck::SetDownloadPageOpener(std::function<void()> opener) { m_openDownloadPage = std::move(opener); }

void CUpdateCheck::SetUserPrompts(TellUser tell, AskUser ask)
{
    m_tell = std::move(tell);
    m_ask = std::move(ask);
}

bool CUpdateCheck::CheckForUpdates(bool scheduled)
{
    if (m_running)
        return false;
    if (GetUpdateServer().empty()) {
        // no traffic the user did not set up: a scheduled check stays silent
        if (!scheduled && m_tell)
            m_tell(CUserMessage{msg::kUpdateNoServer});
        return false;
    }
    if (scheduled) {
        const std::time_t interval = UpdateInterval(GetUpdateFrequency());
        if (interval == 0)
            return false;
        const std::time_t now = Now();
        const std::time_t last = LastUpdateCheck(now);
        if (last == now) {
            SetLastUpdateCheck(now);
            return false;
        }
        if (last + interval > now)
            return false;
        if (GetUpdatePrompt() && !Ask(m_ask, CUserMessage{msg::kUpdateScheduledQuestion})) {
            SetLastUpdateCheck(now);
            return false;
        }
    }
    if (StartWorker(!scheduled))
        return true;
    if (m_tell)
        m_tell(CUserMessage{msg::kUpdateNoThread});
    return false;
}

bool CUpdateCheck::StartWorker(bool manual)
{
    if (m_worker.joinable())
        m_worker.join(); // the last one has ended: its result was delivered
    m_cancel = false;
    m_running = true;
    const unsigned generation = ++m_generation;
    const wxString server = GetUpdateServer();
    const wxString version = CVersionInfo::Program().GetProductVersion();
    try {
        m_worker = std::thread([this, server = ToUtf8(server), version = ToUtf8(version), manual, generation] {
            setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 19);
            CUpdateClient client(m_cancel);
            {
                std::lock_guard<std::mutex> lock(m_clientMutex);
                m_client = &client;
            }
            UpdateCheckResult result =
                RunUpdateExchange(client, wxString::FromUTF8(server), wxString::FromUTF8(version), manual);
            {
                std::lock_guard<std::mutex> lock(m_clientMutex);
                m_client = nullptr;
            }
            if (m_cancel) {
                m_running = false;
                return;
            }
            auto deliver = [this, generation, result = std::move(result)]() mutable {
                Deliver(std::move(result), generation);
            };
            if (m_poster)
                m_poster(std::move(deliver));
            else
                deliver();
        });
    } catch (const std::system_error&) {
        m_running = false;
        return false;
    }
    return true;
}

void CUpdateCheck::Deliver(UpdateCheckResult result, unsigned generation)
{
    // a result that arrives after Shutdown belongs to a check nobody waits for any more
    if (generation != m_generation || m_cancel)
        return;
    const bool openPage = ReportUpdateResult(result, Now(), m_tell, m_ask);
    if (openPage && m_openDownloadPage)
        m_openDownloadPage();
    m_running = false;
}

void CUpdateCheck::Shutdown()
{
    m_cancel = true;
    {
        std::lock_guard<std::mutex> lock(m_clientMutex);
        if (m_client)
            m_client->Wakeup();
    }
    if (m_worker.joinable())
        m_worker.join();
    ++m_generation;
    m_running = false;
}

} // namespace vr
