#pragma once
// Where writers put their text: a string in memory or a file. Texts are written as UTF-8;
// byte strings as they are.
#include "base/FileIO.h"

#include <wx/string.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace vr {

// A file that cannot be created or written.
class CFileWriteError : public std::runtime_error
{
public:
    CFileWriteError(const wxString& path, const wxString& reason);
    const wxString& GetPath() const { return m_path; }
    // Why it failed ("No space left on device", "cannot create a temporary file: ...").
    const wxString& GetReason() const { return m_reason; }

private:
    wxString m_path;
    wxString m_reason;
};

class CTextSink
{
public:
    virtual ~CTextSink() = default;
    virtual void WriteBytes(std::string_view bytes) = 0;
    // The text in UTF-8.
    void Write(const wxString& text);
};

// Collects the bytes in memory.
class CStringSink : public CTextSink
{
public:
    void WriteBytes(std::string_view bytes) override { m_bytes.append(bytes); }
    const std::string& Bytes() const { return m_bytes; }
    std::string TakeBytes() { return std::move(m_bytes); }
    void Clear() { m_bytes.clear(); }

private:
    std::string m_bytes;
};

// Writes a file the way documents are saved: the bytes go to a temporary file that replaces the
// file at the path only when Close succeeds (CAtomicFileWriter), so an export that fails part way
// (a full disk) leaves the previous file as it was and no temporary file. Throws
// CFileWriteError when the file cannot be created or a write fails.
class CFileSink : public CTextSink
{
public:
    explicit CFileSink(const wxString& path);
    ~CFileSink() override;
    CFileSink(const CFileSink&) = delete;
    CFileSink& operator=(const CFileSink&) = delete;

    void WriteBytes(std::string_view bytes) override;
    // Writes the last bytes and puts the file in place; throws when that fails. A sink destroyed
    // without Close (an exception on the way) drops what it wrote and leaves the old file.
    void Close();
    bool IsOpen() const { return m_file.IsOpen(); }
    const wxString& GetPath() const { return m_path; }

private:
    void Flush();

    wxString m_path;
    CAtomicFileWriter m_file;
    std::string m_buffer;
};

} // namespace vr
