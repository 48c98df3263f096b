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
    : std::runtime_error(std::string((path + wxS(": ") + reason).utf8_str().data())), m_path(path)
{
}

void CTextSink::Write(const wxString& text)
{
    if (text.empty())
        return;
    const wxScopedCharBuffer utf8 = text.utf8_str();
    WriteBytes(std::string_view(utf8.data(), utf8.length()));
}

CFileSink::CFileSink(const wxString& path) : m_path(path)
{
    m_file = std::fopen(NativePath(path).c_str(), "wbe");
    if (!m_file)
        throw CFileWriteError(path, ErrnoText(errno));
}

CFileSink::~CFileSink()
{
    if (m_file)
        std::fclose(m_file);
}

void CFileSink::WriteBytes(std::string_view bytes)
{
    if (!m_file)
        throw CFileWriteError(m_path, wxS("file is closed"));
    if (bytes.empty())
        return;
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_file) != bytes.size())
        throw CFileWriteError(m_path, ErrnoText(errno));
}

void CFileSink::Close()
{
    if (!m_file)
        return;
    std::FILE* f = m_file;
    m_file = nullptr;
    const bool flushed = std::fflush(f) == 0;
    const int err = errno;
    const bool closed = std::fclose(f) == 0;
    if (!flushed || !closed)
        throw CFileWriteError(m_path, ErrnoText(flushed ? errno : err));
}

} // namespace vr
