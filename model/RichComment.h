#pragma once
// The comment of a catalogue object or a comment field: plain text, or a whole RTF document
// when it begins with "{\rtf" (any case).
#include "base/CompactText.h"

#include <wx/string.h>

#include <atomic>
#include <string>
#include <string_view>

namespace vr {

class CArchive;

class CRichComment
{
public:
    CRichComment() = default;
    explicit CRichComment(const wxString& text) : m_text(text) {}
    // A copy makes its own plain text when asked.
    CRichComment(const CRichComment& other) : m_text(other.m_text) {}
    CRichComment(CRichComment&& other) noexcept
        : m_text(std::move(other.m_text)), m_plain(other.m_plain.exchange(nullptr))
    {
    }
    CRichComment& operator=(const CRichComment& other);
    CRichComment& operator=(CRichComment&& other) noexcept;
    ~CRichComment() { ForgetPlainText(); }

    // Assigns a new text; true when the comment changed (see the rules in the source).
    bool SetText(const wxString& text);
    wxString GetText() const { return m_text; }
    bool IsRtf() const;
    // Plain text as it is; RTF as its text with "\r\n" line breaks, trimmed.
    wxString GetPlainText() const;
    // Whether the plain text contains `part` (TextContains), without a copy of a stored one.
    bool PlainTextContains(const wxString& part, bool caseSensitive) const;
    wxString GetRtf() const;
    wxString GetHtml() const;
    // GetPlainText and GetHtml in UTF-8 for the exports: a view of the stored text or of
    // `buffer`, where they are made. The RTF the program wrote itself is read without the
    // full readers.
    std::string_view PlainTextUtf8(std::string& buffer) const;
    std::string_view HtmlUtf8(std::string& buffer) const;
    std::string_view RtfUtf8(std::string& buffer) const;
    // GetPlainText through PlainTextUtf8, for a text made once per row (a sort key).
    wxString GetPlainTextQuickly() const;
    // One line, at most 100 characters followed by "..." when cut.
    wxString GetSummary() const;
    // True when the text or its plain text is empty.
    bool IsEmpty() const;
    int Compare(const CRichComment& other, bool caseSensitive) const;
    // Whether another comment text differs in content from this one.
    bool Differs(const wxString& otherText) const;
    // Reads a stored text and takes it as SetText does.
    void LoadText(CArchive& ar);
    // Writes GetRtf, built straight into the archive's text.
    void StoreText(CArchive& ar) const;
    // Own record: BYTE 1 and the text.
    bool Serialize(CArchive& ar);

    // Assigns without the rules of SetText (copies and stored field values).
    void Assign(const wxString& text)
    {
        m_text = text;
        ForgetPlainText();
    }

    static bool IsRtfText(const wxString& text);

private:
    // The plain text of RTF in UTF-8, for Find, which reads it for every item. The program's own
    // RTF is read anew on each call by its quick reader, which costs about what the search does:
    // keeping its text would hold most of a collection's comments twice. Another writer's RTF
    // needs the full readers, which cost far more: its text is kept, made on the first call (by
    // any thread) and dropped on every change. A text read anew holds until the thread's next
    // call. False when the text cannot be given in UTF-8 (it is made each time then).
    bool RtfPlainText(std::string_view& utf8) const;
    void ForgetPlainText() { delete[] m_plain.exchange(nullptr, std::memory_order_acq_rel); }

    CText m_text;
    // The kept plain text of another writer's RTF: its length (four bytes) and its UTF-8 in one
    // block.
    mutable std::atomic<char*> m_plain{nullptr};
};

// A plain text as HTML: escaped, line breaks as "<br>", (c), (r) and (tm) as their symbols.
wxString PlainTextToHtml(const wxString& text);
// Carriage returns, line feeds, tabs and blanks removed at both ends.
wxString TrimCommentText(const wxString& text);

} // namespace vr
