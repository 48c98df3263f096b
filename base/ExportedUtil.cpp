/*
 * Free functions that keep no state between calls, so they need no order among themselves; they
 * are thin layers over wxWidgets, POSIX calls and the desktop launcher. An address to open is
 * sorted by its prefix: web addresses go straight to the browser, while a command or any other
 * target waits for the user's yes, a command then going on to the process start. The packing and
 * text functions come in pairs that mirror each other, so a change to one side's layout must be
 * made in the other as well.
 */
#include "base/ExportedUtil.h"

#include "base/AddressScheme.h"
#include "base/ProgramDir.h"
#include "base/UrlLauncher.h"

#include <wx/cmdline.h>
#include <wx/defs.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>
#include <fcntl.h>
#include <unistd.h>

namespace vr {

namespace {

bool StartsWithNoCase(const wxString& text, const char* prefix)
{
    const wxString p = wxString::FromAscii(prefix);
    return text.length() >= p.length() && text.Left(p.length()).IsSameAs(p, false);
}

// The -1 lies outside 0 to 15, so a caller can test the sign alone; 'a' and 'A' both give 10.
int HexValue(wxUniChar c)
{
    if (c >= '0' && c <= '9')
        return static_cast<int>(c.GetValue() - '0');
    if (c >= 'a' && c <= 'f')
        return static_cast<int>(c.GetValue() - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return static_cast<int>(c.GetValue() - 'A' + 10);
    return -1;
}

} // namespace

wxString MakeRelativePathEx(const wxString& from, const wxString& to)
{
    if (from.empty() || to.empty())
        return to;
    const wxFileName fromFile(from);
    wxFileName target(to);
    if (fromFile.IsAbsolute() != target.IsAbsolute())
        return to;
    // From "/a/b/x.txt" to "/a/c/y.txt" the base is the folder "/a/b" and the result "../c/y.txt".
    // On failure the caller gets its own text back, not the working copy.
    if (!target.MakeRelativeTo(fromFile.GetPath()))
        return to;
    wxString result = target.GetFullPath();
    const wxString dot = wxString(wxS(".")) + wxFILE_SEP_PATH;
    while (result.StartsWith(dot))
        result.erase(0, dot.length());
    return result;
}

wxString GetShortestAbsolutePath(const wxString& path)
{
    if (path.empty())
        return wxString();
    wxFileName name(path);
    // A relative path is completed with the current working directory. Only these two steps are
    // asked for, so "~" and environment variables stay as written.
    if (!name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE))
        return path;
    return name.GetFullPath();
}

bool OpenUrlInNewBrowser(const wxString& url)
{
    return UrlLauncher().OpenInBrowser(url);
}

void OpenUrlEx(const wxString& url)
{
    const wxString address = StripLeadingBlanks(url);
    if (address.empty())
        return;
    if (IsWebAddress(address)) {
        // Each step runs only if the one before failed: the browser, then the associated
        // application, then showing the address to the user.
        if (!OpenUrlInNewBrowser(address) && !UrlLauncher().OpenDocument(address))
            UrlLauncher().ShowUnopenedAddress(address);
        return;
    }
    if (StartsWithNoCase(address, "cmd://")) {
        const wxString command = address.Mid(6);
        if (command.Strip(wxString::both).empty())
            return;
        // a link in a document must never start a program on its own: the user sees the exact
        // command and has to say yes
        if (UrlLauncher().Confirm(CUserMessage{msg::kRunCommandQuestion, command}))
            TWinExec(command);
        return;
    }
    // a file, a launcher or any other scheme: the desktop may run what it names, so the user
    // sees the address first
    if (UrlLauncher().Confirm(CUserMessage{msg::kOpenAddressQuestion, address}))
        UrlLauncher().OpenDocument(address);
}

bool _FileAccessible(const wxString& path)
{
    if (path.empty())
        return false;
    // without blocking: a named pipe would wait for a writer
    const int fd = ::open(wxFileName(path).GetFullPath().fn_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// Without O_TRUNC and with nothing written, an existing file keeps its contents. A file created
// here stays behind, with mode 0666 less the umask.
bool _FileWritable(const wxString& path)
{
    if (path.empty())
        return false;
    // a named pipe without a reader is refused at once instead of waiting for one
    const int fd = ::open(wxFileName(path).GetFullPath().fn_str(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool _OpenLocalFile(const wxString& name, int action)
{
    const wxString path = GetProgramDir() + name;
    switch (action) {
    case kLocalFileOpen:
        return UrlLauncher().OpenDocument(path);
    case kLocalFileExplore:
        // The folder test comes first, so a plain file is never opened under this action.
        return wxFileName::DirExists(path) && UrlLauncher().OpenDocument(path);
    default:
        return false;
    }
}

bool GetApplicationDirectory(wxString& out, bool removeQuotes, bool forwardSlashes)
{
    out = GetProgramDir();
    // Stopping at one character keeps the root folder "/" from becoming an empty text.
    while (out.length() > 1 && out.EndsWith(wxString(wxFILE_SEP_PATH)))
        out.RemoveLast();
    if (removeQuotes)
        out.Replace(wxS("\""), wxString());
    return true;
}

int TWinExec(const wxString& commandLine)
{
    const wxArrayString words = wxCmdLineParser::ConvertStringToArgs(commandLine, wxCMD_LINE_SPLIT_UNIX);
    // A command line of just a pair of quotes gives one empty word, which names no program and
    // counts as empty too.
    if (words.empty() || words[0].empty())
        return 3;
    const std::vector<wxString> argv(words.begin(), words.end());
    return UrlLauncher().Execute(argv) ? 32 : 2;
}

void FixURL(wxString& text)
{
    static const char* const kSchemes[] = {
        "http:", "https:", "cmd:", "ftp:", "file:", "gopher:", "mailto:",
        "news:", "nntp:", "prospero:", "telnet:", "wais:", "irc:",
    };
    for (const char* scheme : kSchemes)
        if (StartsWithNoCase(text, scheme))
            return;
    const int sep = text.Find(wxS("://"));
    if (sep != wxNOT_FOUND) {
        static const wxString kNotInScheme = wxS("/@;: \t\\");
        bool plain = true;
        for (int i = 0; i < sep && plain; ++i)
            plain = kNotInScheme.Find(text[static_cast<size_t>(i)]) == wxNOT_FOUND;
        if (plain)
            return;
    }
    text.Prepend(text.StartsWith(wxS("/")) ? wxS("http:") : wxS("http://"));
}

wxString _UuidToString(const std::array<uint8_t, 16>& uuid)
{
    wxString text;
    for (uint8_t b : uuid)
        text += wxString::Format(wxS("%02x"), static_cast<unsigned>(b));
    return text;
}

bool _StringToUuid(const wxString& text, std::array<uint8_t, 16>& uuid)
{
    if (text.length() != 32)
        return false;
    // Decoded into a local array first, so a bad digit even in the last pair leaves the caller's
    // bytes untouched.
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < 16; ++i) {
        const int hi = HexValue(text[2 * i]);
        const int lo = HexValue(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        bytes[i] = static_cast<uint8_t>(hi << 4 | lo);
    }
    uuid = bytes;
    return true;
}

wxString _GetPathFromFile(const wxString& path)
{
    if (path.length() <= 2)
        return path;
    const size_t sep = path.rfind(wxFILE_SEP_PATH);
    // "/a/b.txt" has its last separator at index 2 and gives "/a"; "/b.txt" has it at 0 and comes
    // back whole.
    if (sep == wxString::npos || sep < 2)
        return path;
    return path.Left(sep);
}

void mem_erase(void* buffer, size_t length)
{
    if (!buffer || length == 0)
        return;
    // Volatile makes the compiler keep these writes even when the buffer is not read again.
    volatile uint8_t* p = static_cast<volatile uint8_t*>(buffer);
    // The lowest bit is forced on because xorshift never leaves a state of zero.
    uint64_t state = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) |
                     1u;
    for (size_t i = 0; i < length; ++i) {
        // xorshift: cheap bytes that carry nothing of what was there
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        p[i] = static_cast<uint8_t>(state);
    }
    for (size_t i = 0; i < length; ++i)
        p[i] = 0;
}

// `out` needs room for five bytes and is returned as given. 2024-03-15 13:45:30 packs to 1F A0 DE
// DB 5E: the year's upper bits are 31, its lower six are 40, and 40 << 2 gives A0. With values
// inside their widths, comparing the bytes in order compares the times.
uint8_t* _PackTimeToStruct(uint8_t* out, int year, int month, int day, int hour, int minute,
                           int second)
{
    const auto y = static_cast<unsigned>(year), mo = static_cast<unsigned>(month),
               d = static_cast<unsigned>(day), h = static_cast<unsigned>(hour),
               mi = static_cast<unsigned>(minute), s = static_cast<unsigned>(second);
    out[0] = static_cast<uint8_t>((y >> 6) & 0x3F);
    out[1] = static_cast<uint8_t>(((y & 0x3F) << 2) | ((mo >> 2) & 0x03));
    out[2] = static_cast<uint8_t>(((mo & 0x03) << 6) | ((d & 0x1F) << 1) | ((h >> 4) & 0x01));
    out[3] = static_cast<uint8_t>(((h & 0x0F) << 4) | ((mi >> 2) & 0x0F));
    out[4] = static_cast<uint8_t>(((mi & 0x03) << 6) | (s & 0x3F));
    return out;
}

// Takes the same bits back: 1F A0 gives 31 * 64 + 40 = 2024. Nothing is checked against the
// calendar, so a month can come out as 0 or 15.
void _UnpackStructToTime(const uint8_t* in, int& year, int& month, int& day, int& hour,
                         int& minute, int& second)
{
    year = (in[0] << 6) | (in[1] >> 2);
    month = ((in[1] & 0x03) << 2) | (in[2] >> 6);
    day = (in[2] >> 1) & 0x1F;
    hour = ((in[2] & 0x01) << 4) | (in[3] >> 4);
    minute = ((in[3] & 0x0F) << 2) | (in[4] >> 6);
    second = in[4] & 0x3F;
}

void ar2str(wxString& out, std::span<const int> values)
{
    out.clear();
    for (size_t i = 0; i < values.size(); ++i) {
        if (i)
            out += ' ';
        out << values[i];
    }
}

size_t str2ar(const wxString& text, std::span<int> values)
{
    size_t count = 0;
    // This mode skips empty tokens, so leading blanks and runs of blanks do not end the reading.
    wxStringTokenizer words(text, wxS(" "), wxTOKEN_STRTOK);
    while (count < values.size() && words.HasMoreTokens()) {
        long value = 0;
        // A long can be wider than an int, so the range is tested before the cast. "7 x 9" stores
        // 7 and returns 1, leaving the later elements as they were.
        if (!words.GetNextToken().ToLong(&value) || value < INT_MIN || value > INT_MAX)
            break;
        values[count++] = static_cast<int>(value);
    }
    return count;
}

} // namespace vr
