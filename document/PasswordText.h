#pragma once
// A collection's password and the check made before a protected collection opens.
//
// The password is only a gate in front of opening the collection in this program: the document
// is not encrypted, and the stored password text is the Base64 form of the password's
// Windows-1252 bytes (as files written on Windows keep it), which anyone can turn back into the
// password. The program never decodes, shows or logs it.
#include <wx/string.h>

namespace vr {

// The stored password text of a password: Base64 of its Windows-1252 bytes ('?' for a
// character the code page lacks, as Windows writes it); empty for an empty password.
wxString EncodePasswordText(const wxString& password);

// Whether a typed password opens a collection with that stored text. An empty typed password or
// an empty stored text never matches; the comparison is exact (case counts).
bool PasswordMatchesText(const wxString& typed, const wxString& storedText);

// What the check asks of the user. The window layer answers with the password dialog; tests
// answer from a script.
class IPasswordPrompt
{
public:
    virtual ~IPasswordPrompt() = default;
    // Asks for the password; `password` holds the last entry and receives the new one. False
    // when the user cancelled.
    virtual bool AskPassword(wxString& password) = 0;
    // Tells that the password was wrong ("Wrong password was entered!"); true for Retry.
    virtual bool AskRetry() = 0;
    // The pause before that message.
    virtual void Pause(int ms) = 0;
};

constexpr int kPasswordTries = 3;
constexpr int kWrongPasswordPauseMs = 300;

// The check on every path that opens a collection file: true when the collection has no
// password (empty stored text) or the right one was typed within three tries; false when the
// user cancelled or the third try was wrong (the wrong-password message follows every wrong
// try, the third included, and a Retry after the third is not honoured).
bool CheckCollectionPassword(const wxString& storedText, IPasswordPrompt& prompt);

} // namespace vr
