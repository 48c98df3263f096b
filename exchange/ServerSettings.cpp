/*
 * Reads the web account's settings and decides which addresses may be given a user name and
 * password. Stored numbers are brought into range on loading, while the server stays as text until
 * it is parsed. The credentials check rests on that parse and on a strict loopback test, and it
 * refuses whatever the parse refuses. The address of the user's collections is built from freshly
 * loaded settings, so it follows a change at once.
 */
#include "exchange/ServerSettings.h"

#include "base/AddressScheme.h"
#include "base/Cp1252.h"
#include "base/ProductContact.h"
#include "base/SettingsStore.h"
#include "exchange/HttpClient.h"

namespace vr {

namespace {

const wxChar* const kSection = wxS("FreeDB");
constexpr unsigned kDefaultTimeout = 30;

} // namespace

unsigned CServerSettings::ValidTimeout(long stored)
{
    // Negative values fall to the default too, so the cast cannot wrap to a huge time-out. 999 is
    // kept, 1000 becomes 30.
    return stored <= 0 || stored > 999 ? kDefaultTimeout : static_cast<unsigned>(stored);
}

CServerSettings CServerSettings::Load()
{
    CServerSettings settings;
    settings.server = GetSettingString(kSection, wxS("RemoteServer"), wxString()).Strip(wxString::both);
    const int port = GetSettingInt(kSection, wxS("RemotePort"), 0);
    // A port out of range counts as not set: 70000 becomes 0, just like a missing entry.
    settings.port = port > 0 && port <= 65535 ? static_cast<unsigned>(port) : 0;
    settings.path = GetSettingString(kSection, wxS("RemoteHTTPPathSynch"), wxS("/en/rdb/"));
    settings.timeout = ValidTimeout(GetSettingInt(kSection, wxS("RemoteTimeout"), static_cast<int>(kDefaultTimeout)));
    settings.submitEmail = GetSettingString(kSection, wxS("SubmitEmailAddress"), kProductSupportMail);
    return settings;
}

ServerAddress ParseServerAddress(const wxString& address)
{
    // The result starts as invalid and turns valid only at the very end. An early return may leave
    // scheme or host already filled, so callers must test the valid flag before using them.
    ServerAddress result;
    wxString rest = address;
    const int sep = rest.Find(wxS("://"));
    if (sep != wxNOT_FOUND) {
        result.scheme = rest.Left(static_cast<size_t>(sep)).Lower();
        rest = rest.Mid(static_cast<size_t>(sep) + 3);
        if (result.scheme != wxS("http") && result.scheme != wxS("https"))
            return result;
    }
    // the authority ends at the first "/", "?" or "#"
    const size_t end = rest.find_first_of(wxS("/?#"));
    wxString authority = end == wxString::npos ? rest : rest.Left(end);
    if (authority.Find(wxS('@')) != wxNOT_FOUND)
        return result; // a user part has no place in the server setting
    wxString portText;
    // An IPv6 address has colons of its own, so the brackets mark where the host ends.
    // "[::1]:8080" has its "]" at index 4, which gives the host "::1" and leaves ":8080" for the
    // port. Anything but a colon after the bracket makes the address invalid.
    if (authority.StartsWith(wxS("["))) {
        const int close = authority.Find(wxS(']'));
        if (close == wxNOT_FOUND)
            return result;
        result.host = authority.Mid(1, static_cast<size_t>(close) - 1);
        const wxString after = authority.Mid(static_cast<size_t>(close) + 1);
        if (!after.empty()) {
            if (!after.StartsWith(wxS(":")))
                return result;
            portText = after.Mid(1);
        }
    } else {
        const int colon = authority.Find(wxS(':'), true);
        result.host = colon == wxNOT_FOUND ? authority : authority.Left(static_cast<size_t>(colon));
        if (colon != wxNOT_FOUND)
            portText = authority.Mid(static_cast<size_t>(colon) + 1);
    }
    if (result.host.empty())
        return result;
    // An empty port text, from "host" or "host:", leaves the port at 0, meaning none named. A
    // written port must be a number from 1 to 65535, so "host:0" is refused.
    if (!portText.empty()) {
        unsigned long port = 0;
        if (!portText.ToULong(&port) || port == 0 || port > 65535)
            return result;
        result.port = static_cast<unsigned>(port);
    }
    result.valid = true;
    return result;
}

bool IsLoopbackHost(const wxString& host)
{
    if (host.IsSameAs(wxS("localhost"), false) || host == wxS("::1"))
        return true;
    // a dotted IPv4 address in 127.0.0.0/8, four parts of at most 255
    wxString rest = host;
    for (int part = 0; part < 4; ++part) {
        const int dot = rest.Find(wxS('.'));
        // The first three parts must be followed by a dot and the fourth must not. This refuses
        // "127.1" at its second part and "127.0.0.1.example" at its fourth, so a host name that
        // merely begins like a loopback address does not pass.
        if ((dot == wxNOT_FOUND) != (part == 3))
            return false;
        const wxString number = dot == wxNOT_FOUND ? rest : rest.Left(static_cast<size_t>(dot));
        unsigned long value = 0;
        if (number.empty() || number.length() > 3 || number.find_first_not_of(wxS("0123456789")) != wxString::npos || !number.ToULong(&value) || value > 255)
            return false;
        if (part == 0 && value != 127)
            return false;
        rest = dot == wxNOT_FOUND ? wxString() : rest.Mid(static_cast<size_t>(dot) + 1);
    }
    return true;
}

bool MayCarryCredentials(const wxString& address)
{
    const ServerAddress parsed = ParseServerAddress(address);
    if (!parsed.valid)
        return false;
    // A bare host has an empty scheme and is therefore accepted only on this machine:
    // "localhost:8080" passes, "example.org" does not.
    return parsed.scheme == wxS("https") || IsLoopbackHost(parsed.host);
}

wxString WebAccountCollectionsAddress(const wxString& userName)
{
    // the address is shown: a password written into the setting is left out
    const wxString setting = CServerSettings::Load().server;
    wxString server = wxString::FromUTF8(AddressWithoutUserPart(ToUtf8(setting)));
    if (server.empty() || userName.empty())
        return wxString();
    while (server.EndsWith(wxS("/")))
        server.RemoveLast();
    return server + wxS("/users/") + EncodeUrlValue(userName) + wxS("/collections/");
}

bool RemoteDbLoggingSetting() { return GetSettingInt(wxS("RemoteDB"), wxS("Logging"), 0) != 0; }

} // namespace vr
