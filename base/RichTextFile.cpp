/*
 * Reads a file into the comment editor and writes the editor's RTF back out, choosing the format
 * by the end of the name. Both ways ask the installed chooser when no path is given, return 1 or
 * 0, and leave the reason for a failure in m_error, which each call clears first. The chooser is
 * the one thing shared by all objects, held in a single slot behind a mutex.
 */
#include "base/RichTextFile.h"

#include "base/Cp1252.h"
#include "base/FileIO.h"
#include "base/LangString.h"
#include "base/RtfConverter.h"

#include <wx/filename.h>

#include <mutex>
#include <string>

namespace vr {

namespace {

constexpr unsigned kIdsWebPageRefused = 64242; // the file
constexpr unsigned kIdsFileUnreadable = 64243; // the file
constexpr unsigned kIdsFileNotCreated = 64228; // the file, the reason

struct ChooserSlot
{
    std::mutex mutex;
    RichTextFileChooser chooser;
};

// Made at the first call, so a chooser can be installed whatever order the program's static
// objects start in.
ChooserSlot& Slot()
{
    static ChooserSlot slot;
    return slot;
}

bool IsHtmlName(const wxString& path)
{
    const wxString name = path.Lower();
    return name.EndsWith(wxS("htm")) || name.EndsWith(wxS("html"));
}

} // namespace

void SetRichTextFileChooser(RichTextFileChooser chooser)
{
    std::lock_guard lock(Slot().mutex);
    Slot().chooser = std::move(chooser);
}

CRichTextFile::CRichTextFile(const wxString& defaultExtension, const wxString& lineEnd)
    : m_defaultExtension(defaultExtension), m_lineEnd(lineEnd)
{
}

// With "rtf" the first entry is "RTF Files (*.rtf)|*.rtf". Loading offers no HTML entry because
// LoadRichTextFile refuses such files. Without a default extension there is no filter at all.
wxString CRichTextFile::GetFilter(bool saving) const
{
    if (m_defaultExtension.empty())
        return wxString();
    const wxString& e = m_defaultExtension;
    wxString filter = e.Upper() + wxS(" Files (*.") + e + wxS(")|*.") + e;
    if (saving)
        filter += wxS("|HTML Files (*.htm;*.html)|*.htm;*.html");
    // "*" matches names without a dot too
    return filter + wxS("|Text Files (*.txt)|*.txt|All Files (*.*)|*");
}

bool CRichTextFile::ShowFileDialog(bool saving, wxString& path)
{
    // The chooser is copied under the lock and called after it is released; otherwise an open
    // dialog would block SetRichTextFileChooser, and a chooser calling that itself would hang.
    RichTextFileChooser chooser;
    {
        std::lock_guard lock(Slot().mutex);
        chooser = Slot().chooser;
    }
    // A missing chooser, a cancelled dialog and an empty path all count as nothing chosen.
    return chooser && chooser(GetFilter(saving), m_defaultExtension, saving, path) && !path.empty();
}

int CRichTextFile::LoadRichTextFile(const wxString& givenPath, wxString& out)
{
    // Cleared before anything can return, so after a cancelled dialog both are empty and the
    // caller can tell it from a failure.
    out.clear();
    m_error.clear();
    wxString path = givenPath;
    if (path.empty() && !ShowFileDialog(false, path))
        return 0;
    // the editor would read a web page as nothing and lose the comment it holds
    if (IsHtmlName(path)) {
        m_error = GetWholeLangTextWith(kIdsWebPageRefused, {path});
        return 0;
    }
    std::string bytes;
    if (ReadWholeFileUpTo(path, kMaxCommentFileBytes, bytes) != FileReadResult::Read) {
        m_error = GetWholeLangTextWith(kIdsFileUnreadable, {path});
        return 0;
    }
    const wxString text = DecodeTextFile(bytes);
    wxString lines;
    size_t start = 0;
    // Cuts the text at "\r\n", "\r" or "\n" and ends each piece with m_lineEnd. "a\n\nb" gives
    // "a", an empty line and "b"; a break at the very end adds no further line, but a last line
    // without one still gets its end.
    while (start < text.length()) {
        size_t end = text.find_first_of(wxS("\r\n"), start);
        if (end == wxString::npos)
            end = text.length();
        lines << text.Mid(start, end - start) << m_lineEnd;
        // Steps over the "\n" of a pair, which would otherwise count as an empty line of its own.
        if (end < text.length() && text[end] == '\r' && end + 1 < text.length() && text[end + 1] == '\n')
            ++end;
        start = end + 1;
    }
    out = lines;
    return 1;
}

int CRichTextFile::SaveRichTextFile(const wxString& givenPath, const wxString& rtf)
{
    m_error.clear();
    wxString path = givenPath;
    if (path.empty() && !ShowFileDialog(true, path))
        return 0;
    // A name with neither ending gets the RTF unchanged.
    wxString content = rtf;
    if (IsHtmlName(path)) {
        CRtfHtmlConverter converter(0);
        converter.SetRtf(rtf);
        converter.Convert();
        content = converter.GetHtml();
    } else if (path.Lower().EndsWith(wxS("txt"))) {
        wxString plain;
        if (RtfToPlainText(rtf, plain)) {
            // Line ends and blanks after the last word are dropped, so the file ends with its
            // text.
            while (plain.EndsWith(wxS("\n")))
                plain.RemoveLast();
            while (plain.EndsWith(wxS("\r")))
                plain.RemoveLast();
            plain.Trim(true);
            // lines as the editor's files have them
            plain.Replace(wxS("\r\n"), wxS("\n"));
            // Works on bare "\n" only because the pairs were reduced first; without that "\r\n"
            // would come out as "\r\r\n".
            plain.Replace(wxS("\n"), wxS("\r\n"));
            content = plain;
        }
    }
    // Keeps the bytes alive for the view handed to the writer, and gives their length in bytes,
    // not characters.
    const wxScopedCharBuffer utf8 = content.utf8_str();
    wxString why;
    if (!WriteFileAtomically(path, std::string_view(utf8.data(), utf8.length()), &why)) {
        m_error = GetWholeLangTextWith(kIdsFileNotCreated, {path, why});
        return 0;
    }
    return 1;
}

} // namespace vr
