/*
 * Gives the tests temporary folders, byte strings, file access, shell commands and calls with a
 * time limit. The functions keep no state in common; folders come from environment variables, and
 * commands run through the shell. TempDir aborts the program when it cannot make its folder.
 */
#include "tests/common/TestUtil.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace vrtest {

TempDir::TempDir()
{
    std::string tmpl = "/tmp/vrtest.XXXXXX";
    if (const char* t = std::getenv("TMPDIR"); t && *t)
        tmpl = std::string(t) + "/vrtest.XXXXXX";
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer that ends in NUL.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data()))
        std::abort();
    m_path = wxString::FromUTF8(buf.data()) + wxS("/");
}

TempDir::~TempDir() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

Bytes Ascii(const std::string& s) { return Bytes(s.begin(), s.end()); }

Bytes Repeat(uint8_t byte, size_t count) { return Bytes(count, byte); }

std::string Hex(const Bytes& bytes)
{
    std::string out;
    char buf[4];
    for (size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%02X", bytes[i]);
        // Blanks go between bytes, not after the last: 0x0A, 0xFF gives "0A FF".
        if (i)
            out += ' ';
        out += buf;
    }
    return out;
}

bool WriteFile(const wxString& path, const std::string& bytes)
{
    std::ofstream f(path.fn_str(), std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

bool WriteSparseFile(const wxString& path, const std::string& start, uint64_t size)
{
    // truncate sets the exact length: it extends the file with zeros, or cuts `start` when `size`
    // is smaller.
    return WriteFile(path, start) && ::truncate(path.fn_str(), static_cast<off_t>(size)) == 0;
}

// A file that cannot be opened reads as empty, just like an empty one.
std::string ReadFile(const wxString& path)
{
    std::ifstream f(path.fn_str(), std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::string CommandOutput(const wxString& command, int* status)
{
    std::string out;
    // Stays -1 when popen fails. Otherwise it is a wait status, to be taken apart with WIFEXITED
    // and WEXITSTATUS.
    int result = -1;
    if (FILE* pipe = popen(command.utf8_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        result = pclose(pipe);
    }
    if (status)
        *status = result;
    return out;
}

bool ToolInstalled(const char* tool)
{
    return std::system((std::string("command -v ") + tool + " >/dev/null").c_str()) == 0;
}

wxString TestDataDir()
{
    wxString d;
    wxGetEnv(wxS("VR_TEST_DATA"), &d);
    return d + wxS("/");
}

wxString BinDir()
{
    wxString d;
    // a test program started by hand has no VR_BIN_DIR: it sits in the bin folder itself
    if (!wxGetEnv(wxS("VR_BIN_DIR"), &d) || d.empty()) {
        std::error_code error;
        d = wxString::FromUTF8(std::filesystem::read_symlink("/proc/self/exe", error).parent_path().string());
    }
    return d + wxS("/");
}

// The call works on the child's copy of memory, so what it changes there is lost to the test; just
// its answer returns, as exit code 0 or 1. A failed fork is reported as Hung.
ChildEnd RunInChild(const std::function<bool()>& call, int seconds)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(call() ? 0 : 1);
    if (child < 0)
        return ChildEnd::Hung;
    int status = 0;
    // Each round sleeps 10 ms, so 10 seconds make 1000 rounds. A child ended by a signal counts as
    // False, like one that answered false.
    for (int waited = 0; waited < seconds * 100; ++waited) {
        if (waitpid(child, &status, WNOHANG) == child)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? ChildEnd::True : ChildEnd::False;
        usleep(10000);
    }
    kill(child, SIGKILL);
    // Reaps the killed child, so no zombie is left behind.
    waitpid(child, &status, 0);
    return ChildEnd::Hung;
}

std::ostream& operator<<(std::ostream& os, ChildEnd end)
{
    return os << (end == ChildEnd::True ? "true" : end == ChildEnd::False ? "false" : "still waiting");
}

} // namespace vrtest
