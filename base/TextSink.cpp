/*
 * Turns text into UTF-8 and gathers it in memory so the file sees few, large writes. Write
 * converts and hands over to the sink's WriteBytes; in CFileSink that fills a buffer, Flush passes
 * it to the atomic writer, and Close flushes the rest before it commits. Failures surface as
 * CFileWriteError.
 */
#include "base/TextSink.h"

#include "base/FileIO.h"

#include <cerrno>
#include <cstring>

namespace vr {

namespace {

wxString ErrnoText(int err)
{
    return wxString::FromUTF8(std::strerror(err));
}

} // namespace

CFileWriteError::CFileWriteError(const wxString& path, const wxString& reason)
    : std::runtime_error(std::string((path + wxS(": ") + reason).utf8_str().data())), m_path(path), m_reason(reason)
{
}

void CTextSink::Write(const wxString& text)
{
    if (text.empty())
        return;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    WriteBytes(std::string_view(utf8.data(), utf8.length()));
}

namespace {

// Bytes gathered before they go to the file.
constexpr size_t kSinkBuffer = 64 * 1024;

} // namespace

CFileSink::CFileSink(const wxString& path) : m_path(path)
{
    wxString why;
    if (!m_file.Open(path, &why))
        throw CFileWriteError(path, why);
    m_buffer.reserve(kSinkBuffer);
}

CFileSink::~CFileSink() = default;

void CFileSink::Flush()
{
    if (m_buffer.empty())
        return;
    const bool written = m_file.Write(m_buffer.data(), m_buffer.size());
    // Read at once, since clearing the buffer and Abort may change errno.
    const int err = errno;
    m_buffer.clear();
    if (!written) {
        m_file.Abort();
        throw CFileWriteError(m_path, ErrnoText(err));
    }
}

void CFileSink::WriteBytes(std::string_view bytes)
{
    if (!m_file.IsOpen())
        throw CFileWriteError(m_path, wxS("file is closed"));
    m_buffer.append(bytes);
    // Pieces are not split: 60 KB held plus a piece of 10 KB goes out as one write of 70 KB.
    if (m_buffer.size() >= kSinkBuffer)
        Flush();
}

void CFileSink::Close()
{
    if (!m_file.IsOpen())
        return;
    Flush();
    wxString why;
    if (!m_file.Commit(&why))
        throw CFileWriteError(m_path, why);
}

} // namespace vr
