#pragma once
// General utilities offered under fixed names: opening addresses and files, path helpers,
// process start, identifier and date-time packing, integer-array texts.
#include <wx/string.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace vr {

// The path of `to` relative to the folder of the file `from` ("../b/c.txt", "c.txt"); `to`
// unchanged when either is empty or one is absolute and the other is not.
wxString MakeRelativePathEx(const wxString& from, const wxString& to);

// The absolute path with "." and ".." resolved by name (links are not followed); empty for an
// empty path.
wxString GetShortestAbsolutePath(const wxString& path);

// Opens the address in the desktop's browser; false when no browser took it.
bool OpenUrlInNewBrowser(const wxString& url);

// Opens a web address (http, https, ftp, mailto; any letter case, leading blanks ignored) in the
// browser. Any other address (a file, a launcher, "smb:", "javascript:") goes to the desktop's
// associated application, and the command of a "cmd://" text runs as an argument vector without
// a shell, each only after the user saw the address and said yes (default no).
void OpenUrlEx(const wxString& url);

// The file can be opened for reading.
bool _FileAccessible(const wxString& path);
// The file can be opened for appending (a missing file is created by the test).
bool _FileWritable(const wxString& path);

enum LocalFileAction { kLocalFileOpen = 0, kLocalFilePrint = 1, kLocalFileExplore = 2 };
// Hands a file or folder of the program folder to the desktop: open it with its application, or
// show a folder. Printing has no desktop verb here and gives false.
bool _OpenLocalFile(const wxString& name, int action);

// The program folder without its trailing separator, without double quotes when asked.
// Separators are "/" already, so the forward-slash flag changes nothing.
bool GetApplicationDirectory(wxString& out, bool removeQuotes, bool forwardSlashes);

// Starts the program of a command line (split like a POSIX shell splits words, but with no
// expansion and no shell) without waiting: 32 when it started, 2 when it did not, 3 for an
// empty command line.
int TWinExec(const wxString& commandLine);

// Completes a typed web address: "http://" in front unless it names a scheme already.
void FixURL(wxString& text);

// 32 lower-case hexadecimal digits, two per byte in order.
wxString _UuidToString(const std::array<uint8_t, 16>& uuid);
// The reverse, for a text of exactly 32 hexadecimal digits; any other text leaves the bytes
// unchanged and gives false.
bool _StringToUuid(const wxString& text, std::array<uint8_t, 16>& uuid);

// The path without its last "/" and what follows; paths of one or two characters, and paths
// whose only "/" is among their first two characters, whole.
wxString _GetPathFromFile(const wxString& path);

// Overwrites the bytes with pseudo-random bytes, then with zeros.
void mem_erase(void* buffer, size_t length);

// A date-time in five bytes: from the most significant bit, 2 zero bits, year 12 bits, month 4,
// day 5, hour 5, minute 6, second 6. Values are stored as they are (cut to their widths).
uint8_t* _PackTimeToStruct(uint8_t* out, int year, int month, int day, int hour, int minute,
                           int second);
void _UnpackStructToTime(const uint8_t* in, int& year, int& month, int& day, int& hour,
                         int& minute, int& second);

// The integers in decimal separated by one blank.
void ar2str(wxString& out, std::span<const int> values);
// Reads up to values.size() integers separated by blanks, stopping at the end of the text or at
// the first word that is not an integer; the number read.
size_t str2ar(const wxString& text, std::span<int> values);

} // namespace vr
