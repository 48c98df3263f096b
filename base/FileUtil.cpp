/*
 * These helpers read and write whole files, number new files, keep one private temporary folder
 * per process and build the picture folder of an export. Plain reads and replacing writes go
 * through base/FileIO.h; numbered files and export pictures are opened and written here. A
 * temporary file takes its folder from GetPrivateTempDir and its name from WriteNumberedFile. The
 * number counter and the temporary folder each have their own mutex, and the two are not held
 * together. An export calls Write for its pictures, then PutInPlace, then DropOld or TakeBack; the
 * destructor finishes whichever state is left.
 */
#include "base/FileUtil.h"

#include "base/Cp1252.h"
#include "base/FileIO.h"

#include <wx/defs.h>
#include <wx/filename.h>
#include <wx/tokenzr.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>

#include <cstdio> // renameat2
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vr {

namespace {

constexpr int kLastFileNumber = 9999;
constexpr size_t kMaxFolderPath = 2599;
constexpr size_t kMaxFileName = 2601;

// Guards g_nextNumber.
std::mutex g_fileMutex;
int g_nextNumber = 1;

// The private folder as a plain narrow string: the exit handler may run after wx's statics.
std::mutex g_tempMutex;
std::string g_tempDir;
// The process that made g_tempDir. A forked child inherits both values, and the differing process
// id keeps it from deleting the folder.
pid_t g_tempOwner = 0;
// The folder can be removed and made again within one run; the exit handler is registered only the
// first time.
bool g_exitHandlerSet = false;

wxString WithSeparator(const wxString& folder)
{
    // An empty folder stays empty: a separator added to it would name the root folder.
    if (folder.empty() || folder.EndsWith(wxString(wxFILE_SEP_PATH)))
        return folder;
    return folder + wxFILE_SEP_PATH;
}

// ASCII letters and digits only: "jpg" passes, while "", "tar.gz" and "../x" do not.
bool IsPlainExtension(const wxString& extension)
{
    if (extension.empty())
        return false;
    for (wxUniChar c : extension) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit)
            return false;
    }
    return true;
}

// One write may take fewer bytes than asked, so the loop moves on by what was taken and retries
// after a signal. On false, errno still holds the cause. Size 0 succeeds without a write.
bool WriteAllTo(int fd, const void* data, size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Taken is kept apart from Failed because WriteNumberedFile goes on to the next number after the
// first and gives up after the second.
enum class CreateResult { Written, Taken, Failed };

// Creates the file only when no file of that name exists; never follows a link planted there.
CreateResult CreateExclusive(const std::string& path, const void* data, size_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == EEXIST ? CreateResult::Taken : CreateResult::Failed;
    const bool ok = WriteAllTo(fd, data, size);
    // The close comes first in the test so the descriptor is closed even after a failed write, and
    // because close itself can report a write error. The file removed is our own, since O_EXCL let
    // the open succeed only by creating it.
    if (::close(fd) != 0 || !ok) {
        ::unlink(path.c_str());
        return CreateResult::Failed;
    }
    return CreateResult::Written;
}

void RemoveTempDirAtExit()
{
    RemovePrivateTempDir();
}

} // namespace

bool CanOpenFile(const wxString& path)
{
    if (path.empty())
        return false;
    const int fd = OpenRegularFile(path);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

bool ReadFileToString(const wxString& path, wxString& out)
{
    out.clear();
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    // The cut comes before decoding, so bytes after the first zero have no say in which encoding
    // is chosen.
    const size_t zero = bytes.find('\0');
    if (zero != std::string::npos)
        bytes.resize(zero);
    out = DecodeTextFile(bytes);
    return true;
}

bool ReadFileToBuffer(const wxString& path, std::vector<uint8_t>& out)
{
    // UINT64_MAX sets no practical limit. An empty file counts as a failure here, though the read
    // itself succeeded.
    if (ReadWholeFileUpTo(path, UINT64_MAX, out) == FileReadResult::Read && !out.empty())
        return true;
    out.clear();
    return false;
}

bool WriteBufferToFile(const wxString& path, std::vector<uint8_t>& buffer, CUserMessage* error)
{
    // A view into the buffer, not a copy: the buffer may be emptied only after the write.
    const std::string_view data(reinterpret_cast<const char*>(buffer.data()), buffer.size());
    bool ok = false;
    unsigned message = msg::kInvalidFileName;
    const wxFileName target(path);
    // A bare name such as "a.txt" has no folder part and is checked against the current folder.
    const wxString folder = target.GetPath().empty() ? wxString(wxS(".")) : target.GetPath();
    if (!path.empty() && target.HasName() && wxFileName::DirExists(folder) &&
        !wxFileName::DirExists(path)) {
        ok = WriteFileAtomically(path, data);
        // Once the write has been tried, a failure is a failed save; before that the message stays
        // the one for an invalid name.
        message = msg::kFailedToSave;
    }
    // The swap gives the memory back, which clear() need not do.
    std::vector<uint8_t>().swap(buffer);
    if (!ok && error)
        *error = CUserMessage{message, path};
    return ok;
}

bool WriteFileCreatingFolders(const wxString& path, const void* data, size_t size)
{
    const wxFileName file(path);
    if (!file.HasName())
        return false;
    // No result comes back from here: a folder that could not be made shows as a failed write
    // below.
    CreateFolderPath(file.GetPath());
    return WriteFileAtomically(path, std::string_view(static_cast<const char*>(data), size));
}

wxString WriteNumberedFile(const wxString& folder, const wxString& extension, const void* data,
                           size_t size)
{
    // the extension ends up in a file name: nothing that could leave the folder
    if (!IsPlainExtension(extension) || folder.empty())
        return wxString();
    const wxString dir = WithSeparator(folder);
    CreateFolderPath(dir);
    // Held across the file writes too, so threads take their numbers one after the other.
    std::lock_guard<std::mutex> lock(g_fileMutex);
    // As many tries as there are numbers, so each is tried once before giving up.
    for (int tries = 0; tries < kLastFileNumber; ++tries) {
        const int number = g_nextNumber;
        // The counter moves on before the file is created, so a taken or failed number is used up
        // too. With 42 and "jpg" the name is vr00042.jpg and the counter becomes 43; after 9999 it
        // becomes 1.
        g_nextNumber = number >= kLastFileNumber ? 1 : number + 1;
        const wxString name = wxString::Format(wxS("vr%05d.%s"), number, extension);
        switch (CreateExclusive(NativePath(dir + name), data, size)) {
        case CreateResult::Written:
            return name;
        case CreateResult::Taken:
            continue;
        case CreateResult::Failed:
            return wxString();
        }
    }
    return wxString();
}

CExportPictureFolder::CExportPictureFolder(const wxString& folder) : m_folder(folder) {}

// A placed set loses only the old folder. Otherwise the fresh folder goes with its pictures, also
// after TakeBack, which moves them back under m_target.
CExportPictureFolder::~CExportPictureFolder()
{
    if (m_placed)
        DropOld();
    else if (!m_target.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(m_target), ec);
    }
}

wxString CExportPictureFolder::Write(const wxString& extension, const void* data, size_t size, wxString* error)
{
    // the extension ends up in a file name: nothing that could leave the folder
    if (!IsPlainExtension(extension) || m_folder.empty() || m_placed)
        return wxString();
    const auto fail = [&](const wxString& why) {
        if (error)
            *error = why;
        return wxString();
    };
    // A fresh folder that could not be made is not tried again for each picture; the first reason
    // is repeated.
    if (!m_failed.empty())
        return fail(m_failed);
    if (m_target.empty()) {
        CreateFolderPath(wxFileName(m_folder).GetPath());
        // The fresh folder lies beside the final one, so that PutInPlace can swap them by
        // renaming.
        std::string pattern = TemporaryNamePrefix(NativePath(m_folder)) + "XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            m_failed = wxString::FromUTF8(std::strerror(errno));
            return fail(m_failed);
        }
        m_target = pattern;
    }
    const wxString name = wxString::Format(wxS("vr%05lu.%s"), m_next, extension);
    const std::string path = m_target + '/' + NativePath(name);
    // A number whose write failed is used again, so this open truncates instead of insisting on a
    // new file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return fail(wxString::FromUTF8(std::strerror(errno)));
    // errno is taken before close can change it; an error from close counts only when the writes
    // went well.
    int code = WriteAllTo(fd, data, size) ? 0 : errno;
    if (::close(fd) != 0 && code == 0)
        code = errno;
    if (code != 0) {
        ::unlink(path.c_str());
        return fail(wxString::FromUTF8(std::strerror(code)));
    }
    // Only a written picture uses up its number, so the names run without gaps.
    ++m_next;
    return name;
}

bool CExportPictureFolder::PutInPlace(wxString* error)
{
    if (m_target.empty() || m_placed)
        return true;
    const auto fail = [&](int code) {
        if (error)
            *error = wxString::FromUTF8(std::strerror(code));
        return false;
    };
    const std::string folder = NativePath(m_folder);
    // lstat does not follow links: a symbolic link at this name is no folder and ends in EEXIST
    // below.
    struct stat old {};
    // With no old folder a plain rename is enough. mkdtemp gave the fresh folder mode 0700, so it
    // is widened first, each read bit adding its search bit: under umask 022, 0644 | (0444 >> 2) =
    // 0755.
    if (::lstat(folder.c_str(), &old) != 0) {
        if (errno != ENOENT)
            return fail(errno);
        // a new folder gets the bits a folder made here gets
        const unsigned mode = NewFileMode();
        ::chmod(m_target.c_str(), mode | ((mode & 0444) >> 2));
        if (::rename(m_target.c_str(), folder.c_str()) != 0)
            return fail(errno);
        m_placed = true;
        return true;
    }
    // only a folder of pictures is replaced, never a file that happens to bear its name
    if (!S_ISDIR(old.st_mode))
        return fail(EEXIST);
    ::chmod(m_target.c_str(), old.st_mode & 07777);
    // Swaps both names in one step, so the folder name never goes missing. Afterwards m_target
    // names the old folder, hence m_aside = m_target.
    if (::renameat2(AT_FDCWD, m_target.c_str(), AT_FDCWD, folder.c_str(), RENAME_EXCHANGE) == 0) {
        m_aside = m_target;
        m_placed = true;
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS)
        return fail(errno);
    // no exchange on this file system: the old folder moves aside first
    std::string aside = TemporaryNamePrefix(folder) + "XXXXXX";
    // Makes an empty folder only to reserve a free name; rename may replace an empty folder with
    // the old one.
    if (!::mkdtemp(aside.data()))
        return fail(errno);
    if (::rename(folder.c_str(), aside.c_str()) != 0) {
        const int code = errno;
        ::rmdir(aside.c_str());
        return fail(code);
    }
    // If the second rename fails, the old folder is renamed back. The error number is saved first,
    // as that rename may change errno.
    if (::rename(m_target.c_str(), folder.c_str()) != 0) {
        const int code = errno;
        ::rename(aside.c_str(), folder.c_str());
        return fail(code);
    }
    m_aside = aside;
    m_placed = true;
    return true;
}

void CExportPictureFolder::TakeBack()
{
    if (!m_placed)
        return;
    const std::string folder = NativePath(m_folder);
    // Equal names mean the folders were exchanged, so a second exchange undoes it. Otherwise the
    // new folder returns to its temporary name first, and the old one, if there was one, takes the
    // freed name.
    if (m_aside == m_target) {
        ::renameat2(AT_FDCWD, m_target.c_str(), AT_FDCWD, folder.c_str(), RENAME_EXCHANGE);
    } else {
        ::rename(folder.c_str(), m_target.c_str());
        if (!m_aside.empty())
            ::rename(m_aside.c_str(), folder.c_str());
    }
    m_aside.clear();
    m_placed = false;
}

void CExportPictureFolder::DropOld()
{
    if (!m_placed || m_aside.empty())
        return;
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(m_aside), ec);
    // m_placed stays true, so Write remains refused and a second call does nothing.
    m_aside.clear();
}

wxString GetPrivateTempDir()
{
    std::lock_guard<std::mutex> lock(g_tempMutex);
    // The folder may have been deleted during the run, so it is looked at on each call; if it is
    // gone, or no longer a real folder, a new one is made.
    if (!g_tempDir.empty()) {
        struct stat st {};
        if (::lstat(g_tempDir.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return wxString(g_tempDir.c_str(), wxConvFile) + wxFILE_SEP_PATH;
        g_tempDir.clear();
    }
    // the temporary folder the user chose, as every POSIX program takes it
    const char* env = std::getenv("TMPDIR");
    // An unset or empty TMPDIR gives /tmp, so the pattern is not empty when back() is called.
    std::string pattern = env && *env ? env : "/tmp";
    if (pattern.back() != '/')
        pattern += '/';
    pattern += "vandrel-XXXXXX";
    // mkdtemp makes the folder with mode 0700 under a name nobody can guess
    if (!::mkdtemp(pattern.data()))
        return wxString();
    g_tempDir = pattern;
    g_tempOwner = ::getpid();
    if (!g_exitHandlerSet) {
        g_exitHandlerSet = true;
        std::atexit(RemoveTempDirAtExit);
    }
    return wxString(g_tempDir.c_str(), wxConvFile) + wxFILE_SEP_PATH;
}

void RemovePrivateTempDir()
{
    std::lock_guard<std::mutex> lock(g_tempMutex);
    // a child that did not exec must leave its parent's folder alone
    if (g_tempDir.empty() || g_tempOwner != ::getpid())
        return;
    std::error_code ec;
    std::filesystem::remove_all(std::filesystem::path(g_tempDir), ec);
    g_tempDir.clear();
}

wxString CreateTempFileWithData(const wxString& extension, const void* data, size_t size)
{
    const wxString dir = GetPrivateTempDir();
    if (dir.empty())
        return wxString();
    const wxString name = WriteNumberedFile(dir, extension, data, size);
    return name.empty() ? wxString() : dir + name;
}

wxString CreateTempFileWithText(const wxString& extension, const wxString& text)
{
    const std::string bytes = ToUtf8(text);
    return CreateTempFileWithData(extension, bytes.data(), bytes.size());
}

int GetNextFileNumber()
{
    std::lock_guard<std::mutex> lock(g_fileMutex);
    // Only a look: another thread may take this number before the caller acts on it.
    return g_nextNumber;
}

void SetNextFileNumber(int number)
{
    std::lock_guard<std::mutex> lock(g_fileMutex);
    // Numbers out of range start over: 0 and 10000 both give 1.
    g_nextNumber = number < 1 || number > kLastFileNumber ? 1 : number;
}

wxString GetFileExtension(const wxString& path)
{
    if (path.empty())
        return wxString();
    // Cut at the last separator first, so dots in folder names do not count: "/a.b/c" gives "c",
    // "/a/x.tar.gz" gives "gz".
    const wxString name = path.AfterLast(wxFILE_SEP_PATH);
    if (name.empty())
        return wxString();
    return name.AfterLast('.');
}

bool IsValidFileName(const wxString& name)
{
    if (name.empty() || name.length() > kMaxFileName)
        return false;
    auto isEdge = [](wxUniChar c) { return c == '\t' || c == ' ' || c == '.'; };
    if (isEdge(name[0]) || isEdge(name.Last()))
        return false;
    static const wxString forbidden = wxS("/:*?\t\"<>|");
    for (wxUniChar c : name)
        if (forbidden.Find(c) != wxNOT_FOUND)
            return false;
    return true;
}

void CreateFolderPath(const wxString& path)
{
    if (path.length() > kMaxFolderPath || path.empty() || path[0] != wxFILE_SEP_PATH)
        return;
    wxString current;
    // This mode skips empty parts, so "/a//b/" yields "a" and "b".
    wxStringTokenizer names(path, wxString(wxFILE_SEP_PATH), wxTOKEN_STRTOK);
    while (names.HasMoreTokens()) {
        const wxString name = names.GetNextToken();
        // A leading dot only hides a folder here (~/.local, ~/.config); "." and ".." would walk
        // out of the path and stay refused.
        const size_t dots = name.find_first_not_of('.');
        // ".config" is checked as "config"; a name of dots alone has nothing left and ends the
        // walk. Folders made up to then stay.
        if (dots == wxString::npos || !IsValidFileName(name.Mid(dots)))
            return;
        current += wxFILE_SEP_PATH;
        current += name;
        // an existing folder is fine; anything else that stops it ends the walk
        ::mkdir(NativePath(current).c_str(), 0777);
        // This check decides, not the result of mkdir, which also fails when the folder already
        // exists.
        if (!wxFileName::DirExists(current))
            return;
    }
}

// A loose test of characters only: "a@b" passes, and so does "@" alone.
bool IsEmailAddress(const wxString& text)
{
    if (text.Find('@') == wxNOT_FOUND)
        return false;
    static const wxString forbidden = wxS("()<>,;:\"[]");
    for (wxUniChar c : text)
        if (forbidden.Find(c) != wxNOT_FOUND)
            return false;
    return true;
}

} // namespace vr
