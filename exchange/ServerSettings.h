#pragma once
// Where the web account's client sends its requests, read from the settings before each
// connection: section "FreeDB". The server is a base address ("https://host[:port]"); there is no
// default, so an unset server makes no request at all.
#include <wx/string.h>

namespace vr {

class CServerSettings
{
public:
    // The settings as they are now.
    static CServerSettings Load();

    // A stored time-out of 0 or above 999 seconds means the default of 30.
    static unsigned ValidTimeout(long stored);

    wxString server;              // "RemoteServer": the base address, as stored
    unsigned port = 0;            // "RemotePort": used when the address names none; 0 the scheme's own
    wxString path = wxS("/en/rdb/"); // "RemoteHTTPPathSynch"
    unsigned timeout = 30;        // "RemoteTimeout", in seconds
    wxString submitEmail;         // "SubmitEmailAddress": shown, never sent
    // No setting fills these, so connections are made directly.
    wxString proxyHost;
    wxString proxyPort;
    wxString proxyUser;
    wxString proxyPassword;
    bool useProxy = false;
    bool proxyAuthorization = false;
    bool askProxyCredentials = false;
};

// A server address taken apart: "https://host:8443/x" gives https, host, 8443.
struct ServerAddress
{
    wxString scheme; // "http", "https", or empty for a bare host
    wxString host;   // without the brackets of an IPv6 address
    unsigned port = 0; // 0 when the address names none
    bool valid = false;
};
ServerAddress ParseServerAddress(const wxString& address);

// A host on this machine: "localhost", any 127.x.y.z, "::1".
bool IsLoopbackHost(const wxString& host);

// Whether a user name and password may go to this address: an https address, or one on this
// machine. A plain http address or a bare host elsewhere would carry them readable on the way,
// since Base64 only encodes them.
bool MayCarryCredentials(const wxString& address);

// Where the user's collections lie on the web server: the "RemoteServer" address, "/users/",
// the user name and "/collections/" (names percent-encoded). Empty while either is not set.
wxString WebAccountCollectionsAddress(const wxString& userName);

// Whether the log of the web account keeps its debugging lines: "RemoteDB"/"Logging".
bool RemoteDbLoggingSetting();

} // namespace vr
