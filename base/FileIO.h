#pragma once
// Whole-file reads and writes that never leave a half-written file behind.
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vr {

// Reads a whole file into `out`; false when it cannot be opened or read.
bool ReadWholeFile(const wxString& path, std::string& out);

// Writes `data` to a new temporary file beside `path`, syncs it, renames it over `path` and syncs
// the folder. On failure the old file is untouched and `error` (when given) says why.
bool WriteFileAtomically(const wxString& path, std::string_view data, wxString* error = nullptr);

// The bytes of a whole file, read straight into memory of their own that is not cleared first
// (large files on huge pages where the system allows them).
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

private:
    void Free();
    bool ReadIntoString(const wxString& path);

    uint8_t* m_data = nullptr;
    size_t m_size = 0;
    size_t m_mapped = 0;
    std::string m_grown; // a file that grew while it was read, or no block could be mapped
};

// A file written in pieces to a new temporary file beside `path` and put in its place only by
// Commit (synced, renamed over `path`, the folder synced). Until then, and after any failure,
// the old file is untouched; a writer left without Commit removes its temporary file.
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

private:
    static bool Fail(const char* what, int code, wxString* error);

    int m_fd = -1;
    int m_writeError = 0;
    std::string m_target;
    std::string m_temp;
    std::string m_dir;
};

// The platform file name of a path (UTF-8 here).
std::string NativePath(const wxString& path);

} // namespace vr
