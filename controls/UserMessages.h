#pragma once
// The words and boxes of what headless code tells the user or asks (base/UserMessage.h): each
// message's text from the string table, with the values it names, and the box it is shown in.
#include "base/UserMessage.h"

#include <wx/string.h>

namespace vr {

// The text of a message in the interface language; empty for an empty message.
wxString WordUserMessage(const CUserMessage& message);
// wx's box flags of a message (wxOK or wxYES_NO, and its icon).
long GetUserMessageStyle(const CUserMessage& message);

// The message in its box; nothing for an empty message.
void ShowUserMessage(const CUserMessage& message);
// The question in its box: true when the user said yes.
bool AskUserQuestion(const CUserMessage& question);

// The texts of the two messages of an open that fails: the load or save failure, naming the file
// and the reader's reason when they are known (msg::kLoadSaveFailed), and the file that cannot be
// opened, with why (msg::kFileNotOpened).
wxString GetLoadSaveFailureText(const wxString& path = wxString(), const wxString& reason = wxString());
wxString GetUnopenedFileText(const wxString& path, const wxString& problem);

} // namespace vr
