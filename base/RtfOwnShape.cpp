// The RTF the program writes around a plain comment, read in one pass over its UTF-8. Any
// control word other than "\par", any group and any escape the readers might take differently
// sends the text to the full readers.
#include "base/RtfConverter.h"

namespace vr {

namespace {

// Calls text(run) for each run of characters (escaped braces and backslashes as runs of their
// own) and paragraph() for each "\par"; false when the text is not of the shape.
template <class Text, class Paragraph>
bool ScanOwnRtf(std::string_view rtf, Text text, Paragraph paragraph)
{
    if (rtf.size() <= kOwnRtfStart.size() || !rtf.starts_with(kOwnRtfStart) || rtf.back() != '}')
        return false;
    const std::string_view body = rtf.substr(kOwnRtfStart.size(), rtf.size() - kOwnRtfStart.size() - 1);
    size_t run = 0;
    for (size_t i = 0; i < body.size();) {
        const char c = body[i];
        if (c == '{' || c == '}')
            return false;
        if (c != '\\') {
            ++i;
            continue;
        }
        if (i > run)
            text(body.substr(run, i - run));
        if (i + 1 >= body.size())
            return false;
        const char next = body[i + 1];
        if (next == '\\' || next == '{' || next == '}') {
            text(body.substr(i + 1, 1));
            i += 2;
        } else if (body.compare(i + 1, 3, "par") == 0) {
            // "\par" ends at its blank, at another backslash or at the end; letters, digits or
            // a sign would make another word, and the readers treat a sign differently
            i += 4;
            if (i < body.size() && body[i] == ' ')
                ++i;
            else if (i < body.size() && body[i] != '\\')
                return false;
            paragraph();
        } else {
            return false;
        }
        run = i;
    }
    if (body.size() > run)
        text(body.substr(run));
    return true;
}

} // namespace

bool OwnRtfToPlainText(std::string_view rtf, std::string& out, std::string_view lineBreak)
{
    out.clear();
    out.reserve(rtf.size());
    return ScanOwnRtf(
        rtf,
        [&](std::string_view run) {
            // the reader drops line breaks written into the RTF itself; the pieces between them
            // are appended whole, not a character at a time
            size_t start = 0;
            for (size_t i = 0; i < run.size(); ++i) {
                if (run[i] == '\r' || run[i] == '\n') {
                    out.append(run.substr(start, i - start));
                    start = i + 1;
                }
            }
            out.append(run.substr(start));
        },
        [&] { out.append(lineBreak); });
}

bool OwnRtfToHtml(std::string_view rtf, std::string& out)
{
    out.clear();
    bool paragraphOpen = false;
    bool shown = false; // the open paragraph has a character other than a line break
    return ScanOwnRtf(
        rtf,
        [&](std::string_view run) {
            for (const char c : run) {
                switch (c) {
                case '&': out += "&amp;"; break;
                case '<': out += "&lt;"; break;
                case '>': out += "&gt;"; break;
                case '"': out += "&quot;"; break;
                case '\'': out += "&#39;"; break;
                default: out += c;
                }
                shown = shown || (c != '\r' && c != '\n');
            }
        },
        [&] {
            if (paragraphOpen)
                out += shown ? "</p>" : "&nbsp;</p>";
            out += "<p>";
            paragraphOpen = true;
            shown = false;
        });
}

} // namespace vr
