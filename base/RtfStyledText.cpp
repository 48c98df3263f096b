// Styled paragraphs to and from plain text.
#include "base/RtfStyledText.h"

namespace vr {

CRtfStyledText PlainToStyledText(const wxString& text)
{
    CRtfStyledText out;
    wxString normal = text;
    // The pair goes first; replacing "\r" before it would turn one "\r\n" into two line ends.
    normal.Replace(wxS("\r\n"), wxS("\n"));
    normal.Replace(wxS("\r"), wxS("\n"));
    size_t start = 0;
    // The piece after the last line end is added too, even when empty: "a\n" gives "a" and an
    // empty paragraph, and an empty text gives one paragraph without runs.
    for (;;) {
        const size_t end = normal.find(wxS('\n'), start);
        CRtfParagraph paragraph;
        const wxString line = normal.substr(start, end == wxString::npos ? wxString::npos : end - start);
        if (!line.empty())
            paragraph.runs.push_back({line, {}});
        out.paragraphs.push_back(std::move(paragraph));
        if (end == wxString::npos)
            break;
        start = end + 1;
    }
    return out;
}

wxString StyledToPlainText(const CRtfStyledText& text)
{
    wxString out;
    for (size_t i = 0; i < text.paragraphs.size(); ++i) {
        // Put between paragraphs only, so no line end follows the last one.
        if (i)
            out += wxS('\n');
        for (const CRtfRun& run : text.paragraphs[i].runs)
            out += run.text;
    }
    return out;
}

} // namespace vr
