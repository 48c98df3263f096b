#include "base/FileIO.h"

#include <wx/filename.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <csignal>
#include <cstring>
#include <mutex>
#include <random>
#include <span>
#include <vector>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vr {

std::string NativePath(const wxString& path)
{
    const wxScopedCharBuffer buf = path.fn_str();
    return std::string(buf.data(), buf.length());
}

int OpenRegularFile(const wxString& path, uint64_t* size)
{
    // without blocking: opening a named pipe for reading waits for a writer otherwise
    const int fd = ::open(NativePath(path).c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        return -1;
    }
    // reads of a regular file never wait; the flag goes all the same, as nothing here expects it
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0)
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    if (size)
        *size = static_cast<uint64_t>(st.st_size);
    return fd;
}

namespace {

// A progress is told after each block of this size.
constexpr size_t kProgressBlock = size_t(4) << 20;

// The one read of a whole file: a regular file into `out` (text or bytes), stopping one byte past
// `maxBytes`. Without `keepStart` a file larger than that is not read at all (the limit is
// checked first, and also holds for a file that grows while it is read); with it `out` keeps the
// first `maxBytes`. A `progress` hears of every block and may end the read. A failure leaves
// errno saying why.
template <class Bytes>
FileReadResult ReadRegularFile(const wxString& path, uint64_t maxBytes, bool keepStart, Bytes& out,
                               const ReadProgress* progress = nullptr)
{
    out.clear();
    uint64_t fileSize = 0;
    const int fd = OpenRegularFile(path, &fileSize);
    if (fd < 0)
        return FileReadResult::Failed;
    const auto fail = [fd, &out] {
        const int err = errno;
        ::close(fd);
        out.clear();
        errno = err;
        return FileReadResult::Failed;
    };
    if (!keepStart && fileSize > maxBytes) {
        ::close(fd);
        return FileReadResult::TooLarge;
    }
    // straight into `out`, in as few reads as the system allows (in blocks for a progress, whose
    // room is taken as they come); a file that grows while it is read goes on in blocks, and one
    // byte more than the limit tells a file that grew past it
    const size_t room = static_cast<size_t>(std::min<uint64_t>(maxBytes, SIZE_MAX - 1)) + 1;
    const size_t expected = std::min(room, static_cast<size_t>(std::min<uint64_t>(fileSize, SIZE_MAX - 1)) + 1);
    const size_t step = progress ? kProgressBlock : SIZE_MAX;
    out.reserve(expected);
    size_t done = 0;
    for (;;) {
        if (done == out.size()) {
            if (out.size() == room)
                break;
            const size_t more = out.size() < expected ? expected - out.size() : 65536;
            out.resize(out.size() + std::min({more, step, room - out.size()}));
        }
        const ssize_t n = ::read(fd, out.data() + done, out.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return fail();
        }
        if (n == 0)
            break;
        done += static_cast<size_t>(n);
        if (progress && !(*progress)(done, fileSize)) {
            ::close(fd);
            out.clear();
            out.shrink_to_fit();
            return FileReadResult::Cancelled;
        }
    }
    ::close(fd);
    if (done > maxBytes) {
        if (keepStart) {
            out.resize(static_cast<size_t>(maxBytes));
        } else {
            out.clear();
            out.shrink_to_fit();
        }
        return FileReadResult::TooLarge;
    }
    out.resize(done);
    return FileReadResult::Read;
}

} // namespace

bool ReadWholeFile(const wxString& path, std::string& out)
{
    return ReadRegularFile(path, UINT64_MAX, false, out) == FileReadResult::Read;
}

FileReadResult ReadWholeFileUpTo(const wxString& path, uint64_t maxBytes, std::string& out)
{
    return ReadRegularFile(path, maxBytes, false, out);
}

FileReadResult ReadWholeFileUpTo(const wxString& path, uint64_t maxBytes, std::vector<uint8_t>& out,
                                 const ReadProgress& progress)
{
    return ReadRegularFile(path, maxBytes, false, out, progress ? &progress : nullptr);
}

FileReadResult ReadFileStart(const wxString& path, uint64_t maxBytes, std::string& out)
{
    return ReadRegularFile(path, maxBytes, true, out);
}

// --- CFileBytes

namespace {

// The mappings the bus-error handler looks after. A slot is taken by storing its start; the
// handler reads them without locks, so every field is a lock-free atomic.
struct MappedRange
{
    std::atomic<uintptr_t> begin{0};
    std::atomic<uintptr_t> end{0};
    std::atomic<bool> cut{false};
};
constexpr int kGuardSlots = 8;
MappedRange g_ranges[kGuardSlots];
std::mutex g_guardLock; // installing and removing the handler
int g_guardUsers = 0;
struct sigaction g_previousBusAction {};
uintptr_t g_pageSize = 4096;

void OnBusError(int signal, siginfo_t* info, void* context)
{
    const uintptr_t address = reinterpret_cast<uintptr_t>(info->si_addr);
    // only a fault the kernel reports for a mapped page past the file's end
    for (MappedRange& range : info->si_code == BUS_ADRERR ? g_ranges : std::span<MappedRange>()) {
        const uintptr_t begin = range.begin.load();
        const uintptr_t end = range.end.load();
        if (begin == 0 || address < begin || address >= end)
            continue;
        // the file ends before the mapping now: zero pages from here on, and the load is void
        const uintptr_t page = address & ~(g_pageSize - 1);
        void* zeros = ::mmap(reinterpret_cast<void*>(page), end - page, PROT_READ,
                             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (zeros != MAP_FAILED) {
            range.cut.store(true);
            return;
        }
        break;
    }
    // not a mapping of ours: the handler from before takes it
    // (kill, raise and sigqueue give a code of zero or below; the kernel's faults a positive one)
    const bool sent = info->si_code <= 0;
    if (g_previousBusAction.sa_flags & SA_SIGINFO) {
        if (g_previousBusAction.sa_sigaction) {
            g_previousBusAction.sa_sigaction(signal, info, context);
            return;
        }
    } else if (g_previousBusAction.sa_handler == SIG_IGN) {
        if (sent)
            return;
    } else if (g_previousBusAction.sa_handler != SIG_DFL) {
        g_previousBusAction.sa_handler(signal);
        return;
    }
    // The default action. A fault comes again as soon as this returns; a sent signal does not,
    // so it is sent again (blocked in here, it arrives on return).
    ::signal(SIGBUS, SIG_DFL);
    if (sent)
        ::raise(SIGBUS);
}

// A slot for the mapping, with the handler installed; -1 when none is free.
int GuardRange(const void* data, size_t size)
{
    const std::lock_guard<std::mutex> lock(g_guardLock);
    for (int i = 0; i < kGuardSlots; ++i) {
        MappedRange& range = g_ranges[i];
        if (range.begin.load() != 0)
            continue;
        if (g_guardUsers++ == 0) {
            g_pageSize = static_cast<uintptr_t>(::sysconf(_SC_PAGESIZE));
            struct sigaction action {};
            action.sa_sigaction = OnBusError;
            action.sa_flags = SA_SIGINFO;
            sigemptyset(&action.sa_mask);
            ::sigaction(SIGBUS, &action, &g_previousBusAction);
        }
        range.cut.store(false);
        range.end.store(reinterpret_cast<uintptr_t>(data) + size);
        range.begin.store(reinterpret_cast<uintptr_t>(data));
        return i;
    }
    return -1;
}

void UnguardRange(int slot)
{
    const std::lock_guard<std::mutex> lock(g_guardLock);
    g_ranges[slot].begin.store(0);
    g_ranges[slot].end.store(0);
    if (--g_guardUsers == 0)
        ::sigaction(SIGBUS, &g_previousBusAction, nullptr);
}

} // namespace

void CFileBytes::Free()
{
    if (m_mapped) {
        ::munmap(m_data, m_mapped);
        if (m_guard >= 0)
            UnguardRange(m_guard);
    }
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_data = nullptr;
    m_size = 0;
    m_mapped = 0;
    m_released = 0;
    m_guard = -1;
    m_read = std::string();
}

bool CFileBytes::WasCut() const
{
    if (m_guard < 0)
        return false;
    if (g_ranges[m_guard].cut.load())
        return true;
    // a cut inside the last page raises no fault: the rest of that page reads as zeros
    struct stat st {};
    return ::fstat(m_fd, &st) != 0 || static_cast<uint64_t>(st.st_size) < m_size;
}

bool CFileBytes::Read(const wxString& path)
{
    Free();
    uint64_t fileSize = 0;
    const int fd = OpenRegularFile(path, &fileSize);
    if (fd < 0)
        return false;
    const size_t size = static_cast<size_t>(fileSize);
    void* block = size ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0) : MAP_FAILED;
    const int guard = block == MAP_FAILED ? -1 : GuardRange(block, size);
    if (guard < 0) { // not mapped, or no guard free: the bytes are read instead
        if (block != MAP_FAILED)
            ::munmap(block, size);
        ::close(fd);
        return ReadIntoString(path);
    }
    m_guard = guard;
    m_fd = fd; // kept open to see the file's size when the read ends
    // read from the start to the end, once: the system reads ahead and may drop what is passed
    ::madvise(block, size, MADV_SEQUENTIAL);
    m_data = static_cast<uint8_t*>(block);
    m_size = size;
    m_mapped = size;
    return true;
}

void CFileBytes::Release(size_t offset)
{
    if (!m_mapped || offset > m_size)
        return;
    const size_t page = static_cast<size_t>(g_pageSize);
    const size_t upTo = offset & ~(page - 1);
    if (upTo <= m_released)
        return;
    // a private mapping never written: the pages go back to the file's cache, and reading them
    // again would map them again
    ::madvise(m_data + m_released, upTo - m_released, MADV_DONTNEED);
    m_released = upTo;
}

bool CFileBytes::ReadIntoString(const wxString& path)
{
    if (!ReadWholeFile(path, m_read))
        return false;
    m_data = reinterpret_cast<uint8_t*>(m_read.data());
    m_size = m_read.size();
    return true;
}

// --- CAtomicFileWriter

namespace {

constexpr int kMaxLinkHops = 40;
constexpr const char* kTempMarker = ".vrsave-";
constexpr size_t kTempSuffixLength = 6;

std::atomic<bool> g_unnamedAllowed{true};

std::string DirectoryOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string FileNameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsSuffixChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string RandomSuffix()
{
    static const char chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[kTempSuffixLength] = {};
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        std::random_device device;
        for (unsigned char& b : bytes)
            b = static_cast<unsigned char>(device());
    }
    std::string suffix;
    for (unsigned char b : bytes)
        suffix += chars[b % (sizeof chars - 1)];
    return suffix;
}

std::string ProcFdPath(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A named temporary file beside the target, created and locked; a cleaner of another save may
// have removed the name between the two, so the lock counts only while the name is still ours.
int CreateNamedTemporary(const std::string& target, std::string& name)
{
    for (int tries = 0; tries < 100; ++tries) {
        std::string pattern = target + kTempMarker + "XXXXXX";
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        ::flock(fd, LOCK_EX);
        struct stat mine {}, named {};
        if (::fstat(fd, &mine) == 0 && ::lstat(pattern.c_str(), &named) == 0 && SameFile(mine, named)) {
            name = pattern;
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// Temporary files of the target that no writer holds any more: a save killed while it wrote.
void RemoveStaleTemporaries(const std::string& dir, const std::string& target)
{
    const std::string prefix = FileNameOf(TemporaryNamePrefix(target));
    DIR* folder = ::opendir(dir.c_str());
    if (!folder)
        return;
    const int dfd = ::dirfd(folder);
    while (const struct dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + kTempSuffixLength || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        if (!std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(), IsSuffixChar))
            continue;
        const int fd = ::openat(dfd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat held {}, named {};
        // a writer still holds its lock: not stale
        if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dfd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named))
            ::unlinkat(dfd, name.c_str(), 0);
        ::close(fd);
    }
    ::closedir(folder);
}

} // namespace

std::string TemporaryNamePrefix(const std::string& target)
{
    return target + kTempMarker;
}

bool ResolveLinkTarget(const std::string& path, std::string& target, int* err)
{
    std::string current = path;
    for (int hops = 0;; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            target = current;
            return true;
        }
        if (hops == kMaxLinkHops) {
            if (err)
                *err = ELOOP;
            return false;
        }
        std::vector<char> buffer(PATH_MAX + 1);
        const ssize_t n = ::readlink(current.c_str(), buffer.data(), buffer.size());
        if (n <= 0 || static_cast<size_t>(n) >= buffer.size()) {
            if (err)
                *err = n < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        const std::string link(buffer.data(), static_cast<size_t>(n));
        // a relative link names a file seen from the link's own folder
        current = link[0] == '/' ? link : DirectoryOf(current) + "/" + link;
    }
}

unsigned NewFileMode()
{
    // the umask from the kernel's own report: asking umask() for it would change it for a moment
    // under every other thread
    mode_t mask = 022;
    if (std::FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (std::fgets(line, sizeof line, status)) {
            unsigned value = 0;
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = static_cast<mode_t>(value & 0777);
                break;
            }
        }
        std::fclose(status);
    }
    return 0666u & ~static_cast<unsigned>(mask);
}

void CAtomicFileWriter::AllowUnnamedTemporaries(bool allow)
{
    g_unnamedAllowed = allow;
}

CAtomicFileWriter::~CAtomicFileWriter() { Abort(); }

bool CAtomicFileWriter::Fail(const char* what, int code, wxString* error)
{
    m_error = code;
    if (error)
        *error = wxString::Format(wxS("%s: %s"), wxString::FromUTF8(what), wxString::FromUTF8(std::strerror(code)));
    return false;
}

bool CAtomicFileWriter::WasFolderRefused() const
{
    return m_opening && (m_error == EACCES || m_error == EPERM || m_error == EROFS);
}

bool CAtomicFileWriter::Open(const wxString& path, wxString* error)
{
    Abort();
    m_error = 0;
    // a failure from here on is one of the folder's, until the temporary file exists
    m_opening = true;
    int err = 0;
    // a link stays a link: its target is replaced, in the target's own folder
    if (!ResolveLinkTarget(NativePath(path), m_target, &err))
        return Fail("cannot follow the link", err, error);
    m_dir = DirectoryOf(m_target);
    // the permission bits of the file replaced (never setuid, setgid or sticky), else those of
    // a new file
    mode_t mode = static_cast<mode_t>(NewFileMode());
    struct stat st {};
    if (::stat(m_target.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return Fail("cannot create a temporary file", EISDIR, error);
        mode = st.st_mode & 0777;
    }
    int fd = -1;
    m_unnamed = false;
    if (g_unnamedAllowed) {
        // no name until Commit, so a killed save leaves nothing; it gets its name through /proc
        fd = ::open(m_dir.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (fd >= 0 && ::access(ProcFdPath(fd).c_str(), F_OK) != 0) {
            ::close(fd);
            fd = -1;
        }
        if (fd >= 0) {
            ::flock(fd, LOCK_EX);
            m_unnamed = true;
        }
    }
    if (fd < 0) {
        fd = CreateNamedTemporary(m_target, m_temp);
        if (fd < 0)
            return Fail("cannot create a temporary file", errno, error);
    }
    m_fd = fd;
    m_opening = false;
    m_writeError = 0;
    ::fchmod(fd, mode);
    RemoveStaleTemporaries(m_dir, m_target);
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
    if (m_unnamed) {
        // a name beside the target only now, replaced by the rename at once; the lock keeps other
        // saves' cleaning off it meanwhile
        const std::string source = ProcFdPath(m_fd);
        for (int tries = 0; tries < 100 && m_temp.empty(); ++tries) {
            const std::string name = TemporaryNamePrefix(m_target) + RandomSuffix();
            int rc = ::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
            if (rc != 0 && errno != EEXIST)
                rc = ::linkat(m_fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH);
            if (rc == 0)
                m_temp = name;
            else if (errno != EEXIST) {
                const int code = errno;
                Abort();
                return Fail("cannot write the file", code, error);
            }
        }
        if (m_temp.empty()) {
            Abort();
            return Fail("cannot write the file", EEXIST, error);
        }
    }
    if (::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        const int code = errno;
        Abort();
        return Fail("cannot replace the file", code, error);
    }
    m_temp.clear();
    // the data were synced: closing only lets go of the lock
    ::close(m_fd);
    m_fd = -1;
    const int dfd = ::open(m_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

void CAtomicFileWriter::Abort()
{
    // the name goes first, while the lock still keeps other saves' cleaning away
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        m_temp.clear();
    }
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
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

CFileStamp CFileStamp::Of(const wxString& path)
{
    CFileStamp stamp;
    struct stat st {};
    if (::stat(NativePath(path).c_str(), &st) != 0)
        return stamp;
    stamp.exists = true;
    stamp.size = static_cast<uint64_t>(st.st_size);
    stamp.modifiedNs = static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    stamp.device = static_cast<uint64_t>(st.st_dev);
    stamp.inode = static_cast<uint64_t>(st.st_ino);
    return stamp;
}

} // namespace vr
