/*
 * Turns the message records of headless code into text and shows them in message boxes. A record
 * carries an id and optional subject, reason, detail and count; WordUserMessage picks the wording
 * by id and fills those values in, while GetUserMessageStyle looks up buttons and icon in a table.
 * ShowUserMessage and AskUserQuestion join the two and hand the result to the window host. A new
 * message therefore needs a row in the table, and a case in the switch if it carries values.
 */
#include "controls/UserMessages.h"

#include "base/LangString.h"
#include "base/ProductContact.h"
#include "controls/ControlTexts.h"
#include "controls/WindowHost.h"

#include <wx/defs.h>

#include <algorithm>
#include <iterator>

namespace vr {

namespace {

// One row ties a message id to the wx flags of its box. Rows with wxNO_DEFAULT preselect No, so
// that pressing Enter by habit does not run a command or open an address.
struct MessageBox
{
    unsigned id;
    long style;
};

constexpr long kError = wxOK | wxICON_ERROR;
constexpr long kQuestion = wxYES_NO | wxICON_QUESTION;

// Every message headless code gives, with its box.
constexpr MessageBox kBoxes[] = {
    {msg::kLoadSaveFailed, kError},
    {msg::kFileNotOpened, kError},
    {msg::kFileUnreadable, kError},
    {msg::kFieldsRepaired, wxOK | wxICON_EXCLAMATION},
    {msg::kPartlyRescued, kError},
    {msg::kBackupFailed, kError},
    {msg::kSaveFolderRefused, wxYES_NO | wxICON_ERROR},
    {msg::kInvalidFileName, kError},
    {msg::kFailedToSave, kError},
    {msg::kRunCommandQuestion, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION},
    {msg::kOpenAddressQuestion, wxYES_NO | wxNO_DEFAULT | wxICON_WARNING},
    {msg::kOpenExecutableQuestion, wxYES_NO | wxNO_DEFAULT | wxICON_WARNING},
    {msg::kAttachmentUnreadable, kError},
    {msg::kAttachmentNoExtension, kError},
    {msg::kAttachmentTempFile, kError},
    {msg::kDeleteContainerQuestion, kQuestion},
    {msg::kMoveFailed, kError},
    {msg::kRemoveCountriesQuestion, kQuestion},
    {msg::kRemoveCurrenciesQuestion, kQuestion},
    {msg::kAddCountriesQuestion, kQuestion},
    {msg::kAddCurrenciesQuestion, kQuestion},
    {msg::kDeleteQuestion, kQuestion},
    {msg::kDeleteForGoodQuestion, kQuestion},
    {msg::kDeleteFromBinQuestion, kQuestion},
    {msg::kDeleteCollectibleFailed, kError},
    {msg::kDeleteCurrencyFailed, wxOK},
    {msg::kDeleteCountryFailed, wxOK},
    {msg::kDeleteQualityFailed, wxOK},
    {msg::kDeleteContactFailed, wxOK},
    {msg::kDuplicateFailed, kError},
    {msg::kAddCurrencyFailed, kError},
    {msg::kAddCountryFailed, kError},
    {msg::kAddQualityFailed, kError},
    {msg::kAddContactFailed, kError},
    {msg::kPluginNotRun, wxOK},
    {msg::kPluginWrongReply, wxOK},
    {msg::kPluginPicturesRefused, wxOK | wxICON_WARNING},
    {msg::kExportFileFailed, kError},
    {msg::kUpdateFound, kQuestion},
    {msg::kUpdateNone, wxOK | wxICON_INFORMATION},
    {msg::kUpdateNoConnection, kError},
    {msg::kUpdateFailed, kError},
    {msg::kUpdateNoServer, wxOK | wxICON_INFORMATION},
    {msg::kUpdateScheduledQuestion, kQuestion},
    {msg::kUpdateNoThread, kError},
    {msg::kStructureUnreadable, kError},
    {msg::kStructureEmpty, wxOK | wxICON_WARNING},
    {msg::kNoTemporaryCollectible, wxOK},
    {msg::kImageNotSaved, kError},
    {msg::kImageNotSavedFile, kError},
};

// The language file's texts are filled (WholeLangTextWith), never taken for printf formats.
wxString Formatted(unsigned id, const wxString& value) { return WholeLangTextWith(id, value); }

// Counts are turned into plain digits here because the language texts are filled with strings.
wxString CountText(long count) { return wxString::Format(wxS("%ld"), count); }

// A text of the language file with its first line only when the file lacks it, as the plain
// lookup gives it, then the subject under it.
wxString WithSubject(unsigned id, const wxString& subject)
{
    // The subject is appended after the lookup, so a per cent sign in a command or an address
    // stays ordinary text.
    return CLangString(id).GetText() + wxS("\n\n") + subject;
}

// The separator appears only together with its text, so an empty reason or subject leaves no blank
// lines at the end of the box.
wxString Optional(const wxString& separator, const wxString& text)
{
    return text.empty() ? wxString() : separator + text;
}

} // namespace

wxString GetLoadSaveFailureText(const wxString& path, const wxString& reason)
{
    wxString which;
    if (!path.empty())
        which += Formatted(msg::kLoadSaveFailedFile, path) + wxS("\n");
    if (!reason.empty())
        which += Formatted(msg::kLoadSaveFailedReason, reason) + wxS("\n");
    // Each known line ends in its own line break, and this extra one sets the contact paragraph
    // apart. With neither path nor reason the paragraph directly follows the opening text and its
    // blank line.
    if (!which.empty())
        which += wxS("\n");
    return WholeLangText(msg::kLoadSaveFailed) + wxS("\n\n") + which +
           WholeLangTextWith(msg::kLoadSaveFailedContact, {kProductSupportMail, kProductContactPage});
}

wxString GetUnopenedFileText(const wxString& path, const wxString& problem)
{
    return WholeLangText(msg::kFileNotOpened) + wxS("\n\n") + path + Optional(wxS("\n\n"), problem);
}

wxString WordUserMessage(const CUserMessage& message)
{
    const unsigned id = message.id;
    // Each case decides which fields of the record are used; a field its case does not name never
    // reaches the user.
    switch (id) {
    // Id 0 stands for no message and gives an empty text.
    case 0:
        return wxString();
    case msg::kLoadSaveFailed:
        return GetLoadSaveFailureText(message.subject, message.reason);
    case msg::kFileNotOpened:
        return GetUnopenedFileText(message.subject, message.reason);
    case msg::kFieldsRepaired:
        return Formatted(id, CountText(message.count));
    case msg::kPartlyRescued:
        return WholeLangText(id) + wxS("\n\n") + Formatted(msg::kPartlyRescuedContact, kProductWebSite);
    // The subject goes into the text itself, while a reason, if there is one, follows on a line of
    // its own.
    case msg::kBackupFailed:
        return Formatted(id, message.subject) + Optional(wxS("\n"), message.reason);
    case msg::kSaveFolderRefused:
    case msg::kExportFileFailed:
        return WholeLangTextWith(id, {message.subject, message.reason});
    case msg::kInvalidFileName:
    case msg::kFailedToSave:
        // a written buffer names its file; the document's save says why it failed
        return CLangString(id).GetText() + Optional(wxS("\n\n"), message.subject) + Optional(wxS("\n"), message.reason);
    case msg::kRunCommandQuestion:
    case msg::kOpenAddressQuestion:
    case msg::kOpenExecutableQuestion:
        return WithSubject(id, message.subject);
    case msg::kDeleteContainerQuestion:
        // The values are passed in a fixed order, subject first and count second, which the
        // placeholders of the language text have to match.
        return WholeLangTextWith(id, {message.subject, CountText(message.count)});
    case msg::kDeleteQuestion:
        return WholeLangTextWith(id, message.subject);
    case msg::kUpdateFound:
        return WholeLangTextWith(id, {message.subject, message.detail});
    case msg::kUpdateFailed:
        // This text takes the detail, not the subject, so a caller that fills only the subject
        // would show an empty value.
        return Formatted(id, message.detail);
    case msg::kFileUnreadable:
    case msg::kDeleteForGoodQuestion:
    case msg::kDeleteFromBinQuestion:
    case msg::kAttachmentUnreadable:
    case msg::kStructureUnreadable:
    case msg::kStructureEmpty:
    case msg::kImageNotSavedFile:
        return Formatted(id, message.subject);
    case msg::kPluginPicturesRefused:
        // the stored pictures kept, when there are any
        return Formatted(id, message.subject) +
               (message.detail.empty() ? wxString() : wxS("\n\n") + Formatted(msg::kPluginPicturesKept, message.detail));
    default:
        // Texts without values end up here. A message that gains a subject, count or detail needs
        // a case above, or the value is silently dropped.
        return WholeLangText(id);
    }
}

long GetUserMessageStyle(const CUserMessage& message)
{
    // The table is searched from the start and the first row with the id counts, so a second row
    // for the same id would have no effect.
    const auto* box = std::find_if(std::begin(kBoxes), std::end(kBoxes),
                                   [&message](const MessageBox& b) { return b.id == message.id; });
    // An id without a row gets a plain OK box with no icon.
    return box == std::end(kBoxes) ? wxOK : box->style;
}

void ShowUserMessage(const CUserMessage& message)
{
    // An empty message opens no box, so callers can pass on a result without testing it first.
    if (message)
        WindowHost().ShowMessage(WordUserMessage(message), GetUserMessageStyle(message));
}

bool AskUserQuestion(const CUserMessage& question)
{
    // Only an explicit Yes counts as consent; any other result of the box is a no. The question's
    // row in the table must include wxYES_NO, since a box with OK alone offers no Yes to choose.
    // Unlike ShowUserMessage, this does not test for an empty message first.
    return WindowHost().ShowMessage(WordUserMessage(question), GetUserMessageStyle(question)) == wxYES;
}

} // namespace vr
