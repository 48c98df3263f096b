#include "base/FileIO.h"

#include <wx/filename.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>
#include <fcntl.h>
#include <sys/mman.h>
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
    // straight into the string, in as few reads as the system allows; a file that grows while
    // it is read goes on in blocks
    size_t size = static_cast<size_t>(st.st_size);
    out.resize(size);
    size_t done = 0;
    for (;;) {
        if (done == size) {
            size += 65536;
            out.resize(size);
        }
        const ssize_t n = ::read(fd, out.data() + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            out.clear();
            return false;
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    out.resize(done);
    return true;
}

// --- CFileBytes

void CFileBytes::Free()
{
    if (m_mapped)
        ::munmap(m_data, m_mapped);
    m_data = nullptr;
    m_size = 0;
    m_mapped = 0;
    m_grown = std::string();
}

bool CFileBytes::Read(const wxString& path)
{
    Free();
    const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    // one byte more than the size, so that a file that grew meanwhile is noticed
    const size_t size = static_cast<size_t>(st.st_size);
    const size_t room = size + 1;
    void* block = ::mmap(nullptr, room, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) {
        ::close(fd);
        return ReadIntoString(path);
    }
    ::madvise(block, room, MADV_HUGEPAGE);
    m_data = static_cast<uint8_t*>(block);
    m_mapped = room;
    size_t done = 0;
    while (done < room) {
        const ssize_t n = ::read(fd, m_data + done, room - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            Free();
            return false;
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    if (done < room) {
        m_size = done;
        return true;
    }
    Free();
    return ReadIntoString(path);
}

bool CFileBytes::ReadIntoString(const wxString& path)
{
    if (!ReadWholeFile(path, m_grown))
        return false;
    m_data = reinterpret_cast<uint8_t*>(m_grown.data());
    m_size = m_grown.size();
    return true;
}

// --- CAtomicFileWriter

CAtomicFileWriter::~CAtomicFileWriter() { Abort(); }

bool CAtomicFileWriter::Fail(const char* what, int code, wxString* error)
{
    if (error)
        *error = wxString::Format(wxS("%s: %s"), wxString::FromUTF8(what), wxString::FromUTF8(std::strerror(code)));
    return false;
}

bool CAtomicFileWriter::Open(const wxString& path, wxString* error)
{
    Abort();
    m_target = NativePath(path);
    const wxFileName target(path);
    m_dir = NativePath(target.GetPath().empty() ? wxString(wxS(".")) : target.GetPath());
    std::string tmpl = m_target + ".XXXXXX";
    std::vector<char> name(tmpl.begin(), tmpl.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0)
        return Fail("cannot create a temporary file", errno, error);
    m_fd = fd;
    m_temp = name.data();
    m_writeError = 0;
    // keep the permissions of the file being replaced, else the usual ones for a new file
    struct stat st {};
    if (::stat(m_target.c_str(), &st) == 0)
        ::fchmod(fd, st.st_mode & 07777);
    else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    return true;
}

bool CAtomicFileWriter::Write(const void* data, size_t size)
{
    if (m_fd < 0 || m_writeError != 0)
        return false;
    const char* p = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(m_fd, p + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            m_writeError = errno;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

bool CAtomicFileWriter::Commit(wxString* error)
{
    if (m_fd < 0)
        return Fail("cannot write the file", EBADF, error);
    if (m_writeError != 0 || ::fsync(m_fd) != 0) {
        const int code = m_writeError != 0 ? m_writeError : errno;
        Abort();
        return Fail("cannot write the file", code, error);
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0) {
        const int code = errno;
        Abort();
        return Fail("cannot write the file", code, error);
    }
    if (::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        const int code = errno;
        Abort();
        return Fail("cannot replace the file", code, error);
    }
    m_temp.clear();
    const int dfd = ::open(m_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

void CAtomicFileWriter::Abort()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        m_temp.clear();
    }
}

bool WriteFileAtomically(const wxString& path, std::string_view data, wxString* error)
{
    CAtomicFileWriter file;
    if (!file.Open(path, error))
        return false;
    file.Write(data.data(), data.size());
    return file.Commit(error);
}

} // namespace vr
