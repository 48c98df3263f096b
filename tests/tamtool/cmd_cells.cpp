// cells csv|html|xls OUT: a header row and one row of awkward values through the export cells.
#include "tests/tamtool/Tamtool.h"

#include "base/ExportOptions.h"
#include "base/TextSink.h"
#include "exchange/ExportFormat.h"
#include "model/ItemDate.h"

#include <exception>

namespace {

// The values the acceptance test reads back: separators, quotes, line breaks of every kind,
// markup characters, a marker text, blanks at both ends, non-Latin text and texts a spreadsheet
// would take for formulas.
const wxString& Value(int i)
{
    // Built once, on the first call, so the returned references stay valid. The index is not
    // checked and must be from 0 to kValueCount - 1.
    static const wxString values[] = {
        wxS("plain"),
        wxS("semi;colon"),
        wxS("say \"hi\""),
        wxS("multi\r\nline comment\r\nthird line"),
        wxS("lone\nLF"),
        wxS("lone\rCR"),
        wxS("___VR___QUOTE___"),
        wxS("  padded  "),
        wxS("Tom & Jerry <b>bold</b> 'single' </td></tr>"),
        wxString::FromUTF8("Ελληνικά 日本語 😀 € ß"),
        wxString(),
        wxS("\""),
        wxS("&amp; &lt;entity&gt; text"),
        wxS("a,b, c"),
        wxS("ends with \\"),
        wxS("\";\"\r\n;"),
        wxS("=1+2"),
        wxS("+33 1 23"),
        wxS("-minus"),
        wxS("@SUM(A1)"),
        wxS("=HYPERLINK(\"http://x\";\"y\")"),
        wxS("\t=1+2"),
        wxS("\r=1+2"),
    };
    return values[i];
}
// Must equal the number of entries in Value(): a larger number would read past the array, a
// smaller one would leave values untested.
constexpr int kValueCount = 23;

// Writes two rows that must agree cell by cell: 23 texts and then 12 typed values, 35 cells each.
// A new typed cell needs its caption at the same place in the header list.
void WriteRow(vr::CTextSink& out, vr::CExportOptions& o)
{
    const vr::IExportFormat& f = vr::GetExportFormat(o);
    // The format sees through the options which row it is writing, so the flag has to be set
    // before the row starts and cleared before the row of values.
    o.headerRow = true;
    f.WriteRowStart(out, o);
    // In the header the column name goes in as the cell's value and the name argument stays empty;
    // the second row passes the name and the value.
    for (int i = 0; i < kValueCount; ++i)
        f.WriteCell(out, o, wxString(), wxString::Format(wxS("V%d"), i));
    for (const wxChar* caption : {wxS("F12"), wxS("F0"), wxS("F12.5"), wxS("D12.5"), wxS("I"),
                                  wxS("U"), wxS("Yes"), wxS("No"), wxS("Date"), wxS("NoDate"),
                                  wxS("Links"), wxS("Comments")})
        f.WriteCell(out, o, wxString(), caption);
    f.WriteRowEnd(out, o);
    o.headerRow = false;

    f.WriteRowStart(out, o);
    for (int i = 0; i < kValueCount; ++i)
        f.WriteCell(out, o, wxString::Format(wxS("V%d"), i), Value(i));
    // A whole number, zero and a fraction, to show how decimals are written in each case.
    f.WriteFloatCell(out, o, "F12", 12.0f);
    f.WriteFloatCell(out, o, "F0", 0.0f);
    f.WriteFloatCell(out, o, "F12.5", 12.5f);
    f.WriteDoubleCell(out, o, "D12.5", 12.5);
    f.WriteIntCell(out, o, "I", -7);
    // Above the largest signed 32-bit number, 2147483647; taken as signed it would come out as
    // -294967296.
    f.WriteUnsignedCell(out, o, "U", 4000000000u);
    f.WriteYesNoCell(out, o, "Yes", true);
    f.WriteYesNoCell(out, o, "No", false);
    f.WriteDateCellUtf8(out, o, "Date", vr::CItemDate(2012, 2, 7));
    f.WriteDateCellUtf8(out, o, "NoDate", vr::CItemDate(0, 0, 0));
    // This value is markup already, so its ampersand is written as an entity; escaping it again
    // would spoil the link.
    f.WriteMarkupCell(out, o, wxS("Links"),
                      wxS("<ul><li><a href=\"http://example.org/?a=1&amp;b=2\">site</a></li></ul>"));
    // Passes the same content twice, as markup and as plain text.
    f.WriteRichTextCell(out, o, wxS("Comments"), wxS("<b>bold</b> &amp; plain"),
                         wxS("bold & plain"));
    f.WriteRowEnd(out, o);
}

int RunCells(const tamtool::Args& a)
{
    if (a.size() != 2)
        return tamtool::Usage("cells");
    // Gets its value in each branch that goes on. An unknown format name returns before the output
    // file is opened.
    vr::ExportFormat format;
    if (a[0] == wxS("csv"))
        format = vr::ExportFormat::Csv;
    else if (a[0] == wxS("html"))
        format = vr::ExportFormat::Html;
    else if (a[0] == wxS("xls"))
        format = vr::ExportFormat::SpreadsheetHtml;
    else
        return tamtool::Usage("cells");
    // Covers opening, writing and closing, so an exception from any of these becomes a message and
    // exit code 1.
    try {
        vr::CFileSink out(a[1]);
        vr::CExportOptions o;
        o.format = format;
        const bool html = format != vr::ExportFormat::Csv;
        // Both HTML forms need the page and table around the rows; CSV consists of the rows alone.
        if (html)
            out.Write(wxS("<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"></head><body>\r\n<table>\r\n"));
        WriteRow(out, o);
        if (html)
            out.Write(wxS("</table>\r\n</body></html>\r\n"));
        // Called explicitly inside the try block, so that an exception thrown on closing is
        // reported as well.
        out.Close();
    } catch (const std::exception& e) {
        tamtool::Err(wxString::FromUTF8(e.what()) + wxS("\n"));
        return 1;
    }
    return 0;
}

tamtool::Registrar cells("cells", "csv|html|xls OUT", RunCells);

} // namespace
