#pragma once
// Whole-file reads and writes that never leave a half-written file behind.
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vr {

// Opens a regular file for reading: a descriptor, with the file's size in `size` when asked.
// Whatever is not a regular file is refused without waiting on it (a named pipe with no writer,
// a device): -1 with errno EISDIR for a folder, EINVAL for the rest, or the open's own error.
// Every read of a file the user names goes through here.
int OpenRegularFile(const wxString& path, uint64_t* size = nullptr);

// The reads of a whole regular file, all through one reader; on failure errno says why.

// Reads a whole file into `out`; false when it cannot be opened or read.
bool ReadWholeFile(const wxString& path, std::string& out);

// Cancelled only where a progress can end the read.
enum class FileReadResult { Read, Failed, TooLarge, Cancelled };
// Reads a whole file of at most `maxBytes` into `out`. A larger file (also one that grows past
// the limit while it is read) is not read: TooLarge, with `out` empty.
FileReadResult ReadWholeFileUpTo(const wxString& path, uint64_t maxBytes, std::string& out);

// Told after every block of a long read: the bytes read so far and the file's size; false ends
// the read.
using ReadProgress = std::function<bool(uint64_t done, uint64_t total)>;
// The same read straight into a buffer of bytes (held once, no copy). With a progress the file
// goes in blocks of some megabytes, each told of; a read it ends gives Cancelled with `out` empty
// and its memory given back.
FileReadResult ReadWholeFileUpTo(const wxString& path, uint64_t maxBytes, std::vector<uint8_t>& out,
                                 const ReadProgress& progress = {});
// Reads the first `maxBytes` of a file into `out`: Read when that is the whole file, TooLarge
// when there is more.
FileReadResult ReadFileStart(const wxString& path, uint64_t maxBytes, std::string& out);

// Writes `data` to a new temporary file beside `path`, syncs it, renames it over `path` and syncs
// the folder. On failure the old file is untouched and `error` (when given) says why.
bool WriteFileAtomically(const wxString& path, std::string_view data, wxString* error = nullptr);

// The bytes of a whole file for one load, mapped read-only (no copy, no fresh pages to clear);
// read into memory of its own where the file cannot be mapped. The bytes last only as long as
// the object: whatever a load keeps, it copies.
//
// A mapped file that another program cuts short while it is read would stop the process at the
// first read past its new end (SIGBUS). While a mapping lives, a handler puts zero pages in place
// of the part the file lost, so the read goes on over zeros, and WasCut() says so (also for a cut
// inside the last page, which raises no fault): the caller throws away what it read. A bus error anywhere else goes to the handler that was there before.
class CFileBytes
{
public:
    CFileBytes() = default;
    CFileBytes(const CFileBytes&) = delete;
    CFileBytes& operator=(const CFileBytes&) = delete;
    ~CFileBytes() { Free(); }

    // False when the file cannot be opened or read (nothing is kept then).
    bool Read(const wxString& path);
    const uint8_t* Data() const { return m_data; }
    size_t Size() const { return m_size; }
    bool IsMapped() const { return m_mapped != 0; }
    // Whether the file lost bytes while it was mapped: they read as zeros.
    bool WasCut() const;
    // The pages before `offset` are read: they leave the process's memory (the file keeps them).
    void Release(size_t offset);
    // Ends the mapping or frees the bytes.
    void Free();

private:
    bool ReadIntoString(const wxString& path);

    uint8_t* m_data = nullptr;
    size_t m_size = 0;
    size_t m_mapped = 0;   // bytes mapped, 0 when the file was read
    size_t m_released = 0; // bytes from the start let go of
    int m_guard = -1;      // the slot of the bus-error guard
    int m_fd = -1;         // the mapped file
    std::string m_read;    // the file's bytes when it could not be mapped
};

// A file written in pieces and put in place of `path` only by Commit; until then, and after any
// failure, the old file is untouched. The bytes go to an unnamed temporary file in the target's
// folder where the file system allows one (a save killed at any moment leaves nothing behind),
// else to a named one ("<name>.vrsave-XXXXXX") that a writer left without Commit removes. The
// temporary file is locked (flock) while it is written; every Open removes the unlocked
// temporaries of the same target that killed writers left.
// A path that is a symbolic link (or a chain of them) keeps its link: the file it names is
// replaced, in its own folder, and a dangling link creates the file it names. The new file gets
// the permission bits of the file replaced, or those of a new file under the process's umask.
class CAtomicFileWriter
{
public:
    CAtomicFileWriter() = default;
    CAtomicFileWriter(const CAtomicFileWriter&) = delete;
    CAtomicFileWriter& operator=(const CAtomicFileWriter&) = delete;
    ~CAtomicFileWriter();

    // Creates the temporary file; false (with `error` saying why) when it cannot.
    bool Open(const wxString& path, wxString* error = nullptr);
    // Appends bytes. After a failed write nothing more is written and Commit fails with its cause.
    bool Write(const void* data, size_t size);
    bool Commit(wxString* error = nullptr);
    bool IsOpen() const { return m_fd >= 0; }
    // Drops the temporary file.
    void Abort();

    // The error number of the last failure of Open or Commit; 0 when none failed.
    int GetErrorCode() const { return m_error; }
    // Whether that failure was the folder refusing the temporary file (no write permission, a
    // read-only file system): another folder is the remedy, not another try.
    bool WasFolderRefused() const;

    // Whether the temporary file has no name (tests).
    bool IsUnnamed() const { return m_unnamed; }
    // Tests turn unnamed temporary files off to take the named path.
    static void AllowUnnamedTemporaries(bool allow);

private:
    bool Fail(const char* what, int code, wxString* error);

    int m_fd = -1;
    int m_writeError = 0;
    int m_error = 0;
    bool m_opening = false;
    bool m_unnamed = false;
    std::string m_target;
    std::string m_temp; // the temporary file's name while it has one
    std::string m_dir;
};

// What a file was when this program last read or wrote it: a change of any part means another
// program replaced or changed it since.
struct CFileStamp
{
    bool exists = false;
    uint64_t size = 0;
    int64_t modifiedNs = 0;
    uint64_t device = 0;
    uint64_t inode = 0;

    // The file as it is now (exists false when it cannot be looked at).
    static CFileStamp Of(const wxString& path);
    bool operator==(const CFileStamp&) const = default;
};

// The name prefix of the temporary files written for `target` (a native path): its file name
// followed by ".vrsave-".
std::string TemporaryNamePrefix(const std::string& target);

// The file a native path names once its symbolic links are followed, one after the other (a
// relative link is read from the link's own folder); the path itself when it is no link. False
// with `err` set for a loop or a link that cannot be read.
bool ResolveLinkTarget(const std::string& path, std::string& target, int* err = nullptr);

// The permission bits a new file gets here: 0666 without the process's umask, read without
// changing the umask (which every thread shares).
unsigned NewFileMode();

// The platform file name of a path (UTF-8 here).
std::string NativePath(const wxString& path);

} // namespace vr
