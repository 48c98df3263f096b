#pragma once
// Helpers shared by the tests: temporary folders, bytes written by hand, files.
#include <wx/filefn.h>
#include <wx/string.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace vr {
enum class UpdateHint : int;
// Update hints show as their numbers in test messages.
inline std::ostream& operator<<(std::ostream& os, UpdateHint hint) { return os << static_cast<int>(hint); }
} // namespace vr

namespace vrtest {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    // The folder with a trailing separator.
    const wxString& Path() const { return m_path; }
    wxString File(const wxString& name) const { return m_path + name; }

private:
    wxString m_path;
};

// The working folder as it was when the object was made, put back when it goes, on a failed
// assertion's early return too: the next case starts where this one did, not in a folder this one
// may have removed.
class WorkingFolder
{
public:
    WorkingFolder() : m_path(wxGetCwd()) {}
    ~WorkingFolder() { wxSetWorkingDirectory(m_path); }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;
    const wxString& Path() const { return m_path; }

private:
    wxString m_path;
};

using Bytes = std::vector<uint8_t>;

// Bytes from a list of values and texts, as tests write expected layouts by hand.
Bytes Concat(std::initializer_list<Bytes> parts);
Bytes Ascii(const std::string& s);
Bytes Repeat(uint8_t byte, size_t count);
std::string Hex(const Bytes& bytes);

bool WriteFile(const wxString& path, const std::string& bytes);
// A file of `size` bytes that begins with `start` and holds no disk blocks past it (zeros).
bool WriteSparseFile(const wxString& path, const std::string& start, uint64_t size);
std::string ReadFile(const wxString& path);

// What a shell command writes to its standard output; `status` gets what pclose says.
std::string CommandOutput(const wxString& command, int* status = nullptr);
// Whether a tool is on the PATH.
bool ToolInstalled(const char* tool);

// The test data folder (tests/data) and the build's bin folder.
wxString TestDataDir();
wxString BinDir();

// File writes of this process fail past `bytes` for the life of the object, as on a full disk;
// it works without privileges, also as root, where read-only files and folders stop nothing.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_before{};
    void (*m_handler)(int) = nullptr;
};

// wxString from a UTF-8 literal.
inline wxString U8(const char* s) { return wxString::FromUTF8(s); }

// How a call run in a child process ended: its answer, or still running when the time was up (the
// child is killed then). For calls that might wait for ever, so a test fails instead of hanging.
enum class ChildEnd { True, False, Hung };
ChildEnd RunInChild(const std::function<bool()>& call, int seconds = 10);
std::ostream& operator<<(std::ostream& os, ChildEnd end);

} // namespace vrtest
