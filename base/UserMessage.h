#pragma once
// What headless code has to tell the user or ask, before it is worded: the message's string id
// and the few values its text names. Headless code returns a message (or hands a question to the
// caller's asker); the window layer words it from the string table and shows it, and tamtool
// words it for its own output.
#include <wx/string.h>

#include <functional>

namespace vr {

struct CUserMessage
{
    CUserMessage() = default;
    explicit CUserMessage(unsigned id, const wxString& subject = wxString(), const wxString& reason = wxString())
        : id(id), subject(subject), reason(reason)
    {
    }

    unsigned id = 0;   // the string id of the message's text; 0: nothing to tell
    wxString subject;  // what it is about: a file, a folder, an address, an entry's title
    wxString reason;   // why, in the words of the reader or the system ("cut short at byte 60")
    wxString detail;   // more that the text shows: a date, a log
    long count = 0;    // a number the text gives

    explicit operator bool() const { return id != 0; }
};

// Puts a question to the user: true for yes. Functions that take one and are given none take
// yes, as a run with nobody to ask always has (tamtool, tests); the questions that must not
// default to yes, those before the desktop runs an address, go to the launcher instead.
using AskUser = std::function<bool(const CUserMessage& question)>;
// Tells the user; an empty message tells nothing.
using TellUser = std::function<void(const CUserMessage& message)>;

// The asker's answer, yes without an asker.
inline bool Ask(const AskUser& ask, const CUserMessage& question) { return !ask || ask(question); }

// The string ids of the messages. The window layer words each one (some with parts of their own
// below it) and gives it its box.
namespace msg {

// --- the document file
constexpr unsigned kLoadSaveFailed = 64200;     // subject file (may be empty), reason (may be empty)
constexpr unsigned kLoadSaveFailedFile = 64201;
constexpr unsigned kLoadSaveFailedReason = 64202;
constexpr unsigned kLoadSaveFailedContact = 64203;
constexpr unsigned kFileNotOpened = 64204;      // subject file, reason the reader's sentence
constexpr unsigned kFileUnreadable = 64205;     // subject file
constexpr unsigned kFieldsRepaired = 64206;     // count
constexpr unsigned kPartlyRescued = 64207;
constexpr unsigned kPartlyRescuedContact = 64208;
constexpr unsigned kBackupFailed = 64209;       // subject the backup file, reason
constexpr unsigned kSaveFolderRefused = 64210;  // a question: subject the folder, reason
constexpr unsigned kInvalidFileName = 61696;    // subject file (written buffers)
constexpr unsigned kFailedToSave = 61698;       // reason (the document), or subject file (written buffers)

// --- addresses and attachments
constexpr unsigned kRunCommandQuestion = 14690;    // subject the command
constexpr unsigned kOpenAddressQuestion = 14691;   // subject the address
constexpr unsigned kOpenExecutableQuestion = 14696; // subject the file's name
constexpr unsigned kAttachmentUnreadable = 64211;  // subject file
constexpr unsigned kAttachmentNoExtension = 64212;
constexpr unsigned kAttachmentTempFile = 64213;

// --- collection commands
constexpr unsigned kDeleteContainerQuestion = 64214; // subject the container's name, count collectibles
constexpr unsigned kMoveFailed = 64215;
constexpr unsigned kRemoveCountriesQuestion = 14601;
constexpr unsigned kRemoveCurrenciesQuestion = 14602;
constexpr unsigned kAddCountriesQuestion = 14603;
constexpr unsigned kAddCurrenciesQuestion = 14604;
constexpr unsigned kDeleteQuestion = 14605;          // subject the title
constexpr unsigned kDeleteForGoodQuestion = 64103;   // subject the title
constexpr unsigned kDeleteFromBinQuestion = 64104;   // subject the title
constexpr unsigned kDeleteCollectibleFailed = 64216;
constexpr unsigned kDeleteCurrencyFailed = 64217;
constexpr unsigned kDeleteCountryFailed = 64218;
constexpr unsigned kDeleteQualityFailed = 64219;
constexpr unsigned kDeleteContactFailed = 64220;
constexpr unsigned kDuplicateFailed = 64221;
constexpr unsigned kAddCurrencyFailed = 64222;
constexpr unsigned kAddCountryFailed = 64223;
constexpr unsigned kAddQualityFailed = 64224;
constexpr unsigned kAddContactFailed = 64225;
constexpr unsigned kPluginNotRun = 64226;
constexpr unsigned kPluginWrongReply = 64227;
constexpr unsigned kPluginPicturesRefused = 64241; // subject the entries, a line each; count them;
                                                   // detail the stored pictures kept (kPluginPicturesKept)
constexpr unsigned kPluginPicturesKept = 64244;

// --- exchange
constexpr unsigned kExportFileFailed = 64228;    // subject file, reason
constexpr unsigned kUpdateFound = 64229;         // a question: subject the version, detail its date
constexpr unsigned kUpdateNone = 64230;
constexpr unsigned kUpdateNoConnection = 64231;
constexpr unsigned kUpdateFailed = 64232;        // detail the log
constexpr unsigned kUpdateNoServer = 64233;
constexpr unsigned kUpdateScheduledQuestion = 64234;
constexpr unsigned kUpdateNoThread = 64235;

// --- structure files, containers and pictures
constexpr unsigned kStructureUnreadable = 64236; // subject file
constexpr unsigned kStructureEmpty = 64237;      // subject file
constexpr unsigned kNoTemporaryCollectible = 64238;
constexpr unsigned kImageNotSaved = 64239;
constexpr unsigned kImageNotSavedFile = 64240;   // subject file

} // namespace msg

} // namespace vr
