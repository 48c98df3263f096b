#pragma once
// Where writers put their text: a string in memory or a file. Texts are written as UTF-8;
// byte strings as they are.
#include <wx/string.h>

#include <cstdio>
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

private:
    wxString m_path;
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

// Creates (or empties) a file and writes to it. Throws CFileWriteError when the file cannot be
// created or a write fails.
class CFileSink : public CTextSink
{
public:
    explicit CFileSink(const wxString& path);
    ~CFileSink() override;
    CFileSink(const CFileSink&) = delete;
    CFileSink& operator=(const CFileSink&) = delete;

    void WriteBytes(std::string_view bytes) override;
    // Flushes and closes; throws when the last bytes cannot be written. The destructor closes
    // without reporting, so callers that must know call Close themselves.
    void Close();
    bool IsOpen() const { return m_file != nullptr; }
    const wxString& GetPath() const { return m_path; }

private:
    wxString m_path;
    std::FILE* m_file = nullptr;
};

} // namespace vr
