#include "base/FileIO.h"

#include <wx/filename.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vr {

std::string NativePath(const wxString& path)
{
    const wxScopedCharBuffer buf = path.fn_str();
    return std::string(buf.data(), buf.length());
}

bool ReadWholeFile(const wxString& path, std::string& out)
{
    out.clear();
    const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            out.clear();
            return false;
        }
        if (n == 0)
            break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

namespace {

bool WriteAll(int fd, std::string_view data)
{
    size_t done = 0;
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

bool WriteFileAtomically(const wxString& path, std::string_view data, wxString* error)
{
    const wxFileName target(path);
    const std::string dir = NativePath(target.GetPath().empty() ? wxString(wxS(".")) : target.GetPath());
    std::string tmpl = NativePath(path) + ".XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    auto fail = [&](const char* what) {
        if (error)
            *error = wxString::Format(wxS("%s: %s"), wxString::FromUTF8(what),
                                      wxString::FromUTF8(std::strerror(errno)));
        return false;
    };
    if (fd < 0)
        return fail("cannot create a temporary file");
    // keep the permissions of the file being replaced, else the usual ones for a new file
    struct stat st {};
    if (::stat(NativePath(path).c_str(), &st) == 0)
        ::fchmod(fd, st.st_mode & 07777);
    else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    if (!WriteAll(fd, data) || ::fsync(fd) != 0) {
        const int saved = errno;
        ::close(fd);
        ::unlink(name.data());
        errno = saved;
        return fail("cannot write the file");
    }
    if (::close(fd) != 0) {
        const int saved = errno;
        ::unlink(name.data());
        errno = saved;
        return fail("cannot write the file");
    }
    if (::rename(name.data(), NativePath(path).c_str()) != 0) {
        const int saved = errno;
        ::unlink(name.data());
        errno = saved;
        return fail("cannot replace the file");
    }
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

} // namespace vr
