// xml-sample export|file OUT.xml: a small document with awkward values through the XML writers.
#include "tests/tamtool/Tamtool.h"

#include "base/ExportOptions.h"
#include "base/TextSink.h"
#include "base/XmlWriter.h"

#include <exception>

namespace {

// Values the acceptance test reads back: markup characters, quotes, control characters,
// blanks at both ends, line breaks and non-Latin text.
const wxString& Value(int i)
{
    // The blank after \x1B and \x01 matters: a hex escape takes every hex digit that follows, so
    // without it the e of "end" or "esc" would become part of the escape.
    static const wxString values[] = {
        wxS("Tom & Jerry <b>\"quoted\" 'single'</b>"),
        wxString(L"bell\x07 nul\x01 esc\x1B end"),
        wxS("  padded \t"),
        wxString::FromUTF8("Ελληνικά Кириллица 日本語 עברית 😀 € ß"),
        wxS("line1\nline2\ttab"),
        wxS("]]> &amp; &#39;"),
        wxString(),
        wxString(L"\x1F\x0B"),
    };
    // The index is not checked, so callers must stay below kValueCount. The reference stays valid
    // because the array is static.
    return values[i];
}
// Must equal the number of entries in Value; raise it with each new entry, or the loops below
// leave the new one out.
constexpr int kValueCount = 8;

// Writes all the values twice, as V0 to V7 in each of two ITEM elements, first with utf8 off and
// then with it on. The options object is shared, so the closing Collection tag is written with
// utf8 still on.
void WriteExportStyle(vr::CTextSink& out)
{
    vr::CExportOptions o(wxS("sample.xml"));
    vr::WriteXmlDeclaration(out);
    vr::WriteXmlOpenTag(out, wxS("Collection"), o);
    for (int utf8 = 0; utf8 < 2; ++utf8) {
        o.utf8 = utf8 != 0;
        vr::WriteXmlOpenTag(out, wxS("ITEM"), o);
        for (int i = 0; i < kValueCount; ++i)
            vr::WriteXmlElement(out, wxString::Format(wxS("V%d"), i), Value(i), o);
        vr::WriteXmlCloseTag(out, wxS("ITEM"), o);
    }
    vr::WriteXmlCloseTag(out, wxS("Collection"), o);
}

void WriteFileStyle(vr::CTextSink& out)
{
    vr::WriteXmlDeclaration(out);
    vr::CXmlFileWriter w(out);
    w.OpenTag(wxS("Structure"));
    w.OpenTag(wxS("Field"));
    for (int i = 0; i < kValueCount; ++i)
        w.WriteElement(wxString::Format(wxS("V%d"), i), Value(i));
    w.WriteIntElement(wxS("Number"), -42);
    // CloseTag takes no name: the first call ends Field, the second Structure.
    w.CloseTag();
    w.CloseTag();
}

int RunXmlSample(const tamtool::Args& a)
{
    // Checked before the sink is created, so a misspelt style never touches the output path.
    if (a.size() != 2 || (a[0] != wxS("export") && a[0] != wxS("file")))
        return tamtool::Usage("xml-sample");
    try {
        vr::CFileSink out(a[1]);
        if (a[0] == wxS("export"))
            WriteExportStyle(out);
        else
            WriteFileStyle(out);
        out.Close();
    } catch (const std::exception& e) {
        tamtool::Err(wxString::FromUTF8(e.what()) + wxS("\n"));
        return 1;
    }
    return 0;
}

tamtool::Registrar xmlSample("xml-sample", "export|file OUT.xml", RunXmlSample);

} // namespace
