/*
 * Checks a typed password by encoding it like the stored text and comparing the two encoded
 * strings, inside a retry loop with a fixed number of tries.
 */
#include "document/PasswordText.h"

#include "base/Base64.h"
#include "base/Cp1252.h"

namespace vr {

wxString EncodePasswordText(const wxString& password)
{
    if (password.empty())
        return wxString();
    return wxString::FromAscii(Base64EncodeBytes(EncodeCp1252Lossy(password)).c_str());
}

bool PasswordMatchesText(const wxString& typed, const wxString& storedText)
{
    if (typed.empty() || storedText.empty())
        return false;
    return EncodePasswordText(typed) == storedText;
}

bool CheckCollectionPassword(const wxString& storedText, IPasswordPrompt& prompt)
{
    if (storedText.empty())
        return true;
    // Lives outside the loop so that each new prompt starts from the last entry.
    wxString typed;
    for (int tries = kPasswordTries; tries > 0;) {
        if (!prompt.AskPassword(typed))
            return false;
        if (PasswordMatchesText(typed, storedText))
            return true;
        // Counted before the retry question, so after the third wrong entry a Retry finds 0 and
        // the loop ends.
        --tries;
        prompt.Pause(kWrongPasswordPauseMs);
        if (!prompt.AskRetry())
            return false;
    }
    return false;
}

} // namespace vr
