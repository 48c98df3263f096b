#pragma once
// Loading a file into the rich comment editor and saving the editor's RTF into one: the format
// follows the file's ending (".rtf" as it is, ".htm"/".html" as the converter's HTML, ".txt" as
// the plain text). The file chooser is the window layer's, installed through a seam; headless
// there is none and nothing is chosen.
#include <wx/string.h>

#include <cstdint>
#include <functional>

namespace vr {

// The largest file a comment is loaded from: a book's text is about a megabyte. A larger file is
// refused as one that cannot be read rather than held in the editor for minutes.
constexpr uint64_t kMaxCommentFileBytes = uint64_t(4) << 20;

class CRichTextFile
{
public:
    // `defaultExtension` without its dot ("rtf" for the editor); `lineEnd` follows every line read.
    explicit CRichTextFile(const wxString& defaultExtension = wxS("rtf"), const wxString& lineEnd = wxS("\r\n"));
    virtual ~CRichTextFile() = default;

    // Asks for the file to save or load; true with `path` filled when the user confirmed.
    virtual bool ShowFileDialog(bool saving, wxString& path);

    // The chooser's filters: the default extension's, for saving the HTML ones, text, all files.
    wxString GetFilter(bool saving) const;
    const wxString& GetDefaultExtension() const { return m_defaultExtension; }
    // Why the last load or save failed; empty when it did not, or the user cancelled.
    const wxString& GetError() const { return m_error; }

    // Reads the file (chosen first when `path` is empty) into `out`, every line followed by the
    // line end: UTF-8, or Windows-1252 where it is not. An HTML file is refused (the editor
    // cannot take it back), with a reason; a file larger than kMaxCommentFileBytes as one that
    // cannot be read. 1 when a file was read, 0 otherwise (`out` empty).
    int LoadRichTextFile(const wxString& path, wxString& out);
    // Writes the editor's RTF into the file (chosen first when `path` is empty) in the format
    // its ending asks for, in UTF-8. The file is replaced only once every byte is written, so a
    // failed save keeps the old one. 1 when written, 0 otherwise.
    int SaveRichTextFile(const wxString& path, const wxString& rtf);

private:
    wxString m_defaultExtension;
    wxString m_lineEnd;
    wxString m_error;
};

// The window layer's file chooser: the filters, the default extension, whether it saves; true
// with the chosen path.
using RichTextFileChooser =
    std::function<bool(const wxString& filter, const wxString& defaultExtension, bool saving, wxString& path)>;
// Installs the chooser (an empty function removes it).
void SetRichTextFileChooser(RichTextFileChooser chooser);

} // namespace vr
