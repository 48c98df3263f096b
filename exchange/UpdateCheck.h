#pragma once
// Asking the product's update server whether a newer version exists. The scheduler runs on the
// user-interface thread, the exchange on a worker thread of its own; the worker hands its result
// back through the poster the window layer installs (CallAfter), where the messages are told
// and the questions asked through the prompts it installs too.
#include "base/UserMessage.h"
#include "model/ItemDate.h"

#include <wx/string.h>

#include <atomic>
#include <ctime>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace vr {

class CHttpClient;

// Seconds between scheduled checks of a frequency (ExchangeSettings.h); 0 for Manual.
std::time_t UpdateInterval(int frequency);

// The request's body and header lines for the program's version.
std::string UpdateRequestBody(const wxString& version);
std::string UpdateRequestHeaders(size_t bodyBytes);
// A reply naming a version and a date; the date is left empty when its text is no date.
bool ParseUpdateReply(const std::string& reply, CItemDate& date, wxString& version);
// A server's text for a box: one line (blanks, line breaks and control characters become single
// spaces, format characters such as direction overrides and zero-width ones go), at most
// `maxChars` characters of it, "..." where it is cut.
wxString ServerTextExcerpt(const wxString& text, size_t maxChars);
// The text in lines of at most `lineChars` characters, broken at blanks where it has them.
wxString WrapServerText(const wxString& text, size_t lineChars);

struct UpdateCheckResult
{
    enum class Outcome { Found, NoUpdate, Error, NoConnection, Cancelled };
    Outcome outcome = Outcome::Error;
    bool manual = false;
    wxString version;
    CItemDate date;
    std::string log; // every step, for the error box
};

// One exchange with the server on the caller's thread.
UpdateCheckResult RunUpdateExchange(CHttpClient& client, const wxString& server, const wxString& version,
                                    bool manual);
// The message of a result (told, or for a found version asked: whether to open the download
// page) and the LastCheck it leaves; true when the user asked for the download page.
bool ReportUpdateResult(const UpdateCheckResult& result, std::time_t now, const TellUser& tell, const AskUser& ask);

class CUpdateCheck
{
public:
    static CUpdateCheck& Get();

    using Clock = std::function<std::time_t()>;
    using Poster = std::function<void(std::function<void()>)>;
    // Tests give a clock of their own; an empty one restores the system's.
    void SetClock(Clock clock);
    std::time_t Now() const;
    // How the worker's result reaches the user-interface thread, what opens the download page,
    // and who tells the user and asks; the window layer installs them. Without prompts nothing
    // is told and every question is answered no.
    void SetPoster(Poster poster);
    void SetDownloadPageOpener(std::function<void()> opener);
    void SetUserPrompts(TellUser tell, AskUser ask);

    // scheduled: the first idle pass of a run; else "Check Now". True when a worker started.
    bool CheckForUpdates(bool scheduled);
    // From the start of a worker until its result box has closed.
    bool IsRunning() const { return m_running.load(); }
    // Cancels a running exchange and waits for its worker; its result is dropped.
    void Shutdown();

private:
    CUpdateCheck() = default;
    ~CUpdateCheck();
    bool StartWorker(bool manual);
    void Deliver(UpdateCheckResult result, unsigned generation);

    std::atomic<bool> m_running{false};
    std::atomic<bool> m_cancel{false};
    std::atomic<unsigned> m_generation{0};
    std::thread m_worker;
    std::mutex m_clientMutex;
    CHttpClient* m_client = nullptr; // the worker's, while its exchange runs
    Clock m_clock;
    Poster m_poster;
    std::function<void()> m_openDownloadPage;
    TellUser m_tell;
    AskUser m_ask;
};

} // namespace vr
