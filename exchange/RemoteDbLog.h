#pragma once
// The log of the web account's client: texts of section "RemoteDB" of the language file, and the
// joining of log pieces into the lines a log window shows.
#include "base/LangString.h"

#include <wx/string.h>

#include <atomic>
#include <initializer_list>
#include <vector>

class wxDateTime;

namespace vr {

// The ids of the client's log texts.
enum RemoteDbText : unsigned
{
    kRdbConnecting = 30001,      // "[INF]Connecting to %s:%d, timeout %u\r\n"
    kRdbConnectingProxy = 30002, // "[INF]Connecting through proxy %s:%s\r\n"
    kRdbDone = 30008,            // "done.\r\n"
    kRdbError = 30009,           // "[ERR]Error %.03u: %s\r\n"
    kRdbOpening = 30010,         // "\tOpening connection ... "
    kRdbClosing = 30012,         // "\tClosing connection ..."
    kRdbSubmitting = 30017,      // "\tSubmitting collectible %u/%u to server ... "
    kRdbReceiving = 30019,       // "\tReceiving results ... "
    kRdbProxyTitle = 30026,
    kRdbProxyUser = 30027,
    kRdbProxyPassword = 30028,
    kRdbOnline = 30049,
    kRdbOffline = 30050,
    kRdbNoLogFile = 30060,     // the log window's own messages and the Submit dialog's labels
    kRdbLogNotWritten = 30061, // the file
    kRdbNoThread = 30062,
    kRdbSubmitTitle = 30063,
    kRdbCollectionTitle = 30064,
    kRdbCollectionUrl = 30065,
    kRdbCollectible = 30066,
    kRdbTimeRemaining = 30067,
    kRdbSubmitBanner = 30068,
    kRdbSubmitCaption = 30069, // the user name
    kRdbSaveLog = 40020,   // the log's menu
    kRdbClearLog = 40021,
    kRdbCopyLine = 40064,
};

// A text of section "RemoteDB", whole: its line ends belong to it.
class CRemoteDbString : public CLangStringBase
{
public:
    CRemoteDbString() = default;
    explicit CRemoteDbString(unsigned id) { LoadString(id); }
    wxString GetSection(unsigned) const override { return wxS("RemoteDB"); }
    bool TrimAtNewline() const override { return false; }
};

// What receives the log lines: the log window. Called on the client's thread.
class IRemoteDbLogOwner
{
public:
    virtual ~IRemoteDbLogOwner() = default;
    // Hands the line on without waiting for the window.
    virtual void AddLog(const wxString& text, const wxString& prefix) = 0;
    // Asks the user for the proxy's user name and password, which come filled with the stored
    // ones; true with the pair entered. Waits for the answer (or for the run to be cancelled).
    virtual bool AskProxyCredentials(wxString& /*user*/, wxString& /*password*/) { return false; }
};

// Pieces of log text become lines: a piece without CR LF waits for the rest of its line. Once
// the run is cancelled, every error line says "User break." and no line reaches the owner.
class CRemoteDbLog
{
public:
    void SetOwner(IRemoteDbLogOwner* owner) { m_owner = owner; }
    IRemoteDbLogOwner* GetOwner() const { return m_owner; }
    void SetCancelFlag(const std::atomic<bool>* cancel) { m_cancel = cancel; }
    bool IsCancelled() const { return m_cancel && m_cancel->load(); }

    // The line as it was made (blanks for tabs, no CR or LF), or empty while it waits for its end.
    wxString LogText(const wxString& text);
    // The id's text with its placeholders filled by the values in turn (FillPlaceholders): a
    // language file's text is never a format.
    wxString LogWith(unsigned id, std::initializer_list<wxString> values)
    {
        return LogText(FillPlaceholders(CRemoteDbString(id).GetText(), values));
    }
    wxString LogMessage(unsigned id) { return LogText(CRemoteDbString(id).GetText()); }

private:
    IRemoteDbLogOwner* m_owner = nullptr;
    const std::atomic<bool>* m_cancel = nullptr;
    wxString m_pending;
};

// One line of the log window: its icon (0 none, 1 information, 2 error, 3 debugging) and text.
struct LogWindowLine
{
    int icon = 0;
    wxString text;
    bool operator==(const LogWindowLine&) const = default;
};
// The lines a log text becomes: a leading "[INF]", "[ERR]" or "[DBG]" chooses the icon and is
// dropped; each piece between line feeds, trimmed, gets the time stamp
// "(dd.mm.yyyy, hh:mm:ss) " and the prefix.
std::vector<LogWindowLine> MakeLogWindowLines(const wxString& text, const wxString& prefix, const wxDateTime& when);

} // namespace vr
