// rtf2text, rtf2html: the plain text and the HTML of an RTF file, as rich comments show them.
#include "tests/tamtool/Tamtool.h"

#include "base/Cp1252.h"
#include "base/FileIO.h"
#include "base/RtfConverter.h"

namespace {

// Reads the whole file as bytes and decodes them to text before any RTF parsing. On failure the
// message is already printed, so callers just return 1.
bool ReadRtf(const wxString& path, wxString& rtf)
{
    std::string bytes;
    if (!vr::ReadWholeFile(path, bytes)) {
        tamtool::Err(wxS("cannot read ") + path + wxS("\n"));
        return false;
    }
    rtf = vr::DecodeTextFile(bytes);
    return true;
}

int RunRtfToText(const tamtool::Args& a)
{
    if (a.size() != 1)
        return tamtool::Usage("rtf2text");
    wxString rtf, text;
    if (!ReadRtf(a[0], rtf))
        return 1;
    // Text is printed only after a successful conversion, and no line end is added to it.
    if (!vr::RtfToPlainText(rtf, text)) {
        tamtool::Err(wxS("not a well-formed RTF document\n"));
        return 1;
    }
    tamtool::Out(text);
    return 0;
}

int RunRtfToHtml(const tamtool::Args& a)
{
    if (a.size() != 1)
        return tamtool::Usage("rtf2html");
    wxString rtf;
    if (!ReadRtf(a[0], rtf))
        return 1;
    // The RTF must be set before GetHtml() is called. Unlike rtf2text, this command has no failure
    // branch for the conversion and prints whatever GetHtml() returns.
    vr::CRtfHtmlConverter converter(0);
    converter.SetFirstOption(0);
    converter.SetRtf(rtf);
    tamtool::Out(converter.GetHtml());
    return 0;
}

tamtool::Registrar rtf2text("rtf2text", "IN.rtf", RunRtfToText);
tamtool::Registrar rtf2html("rtf2html", "IN.rtf", RunRtfToHtml);

} // namespace
