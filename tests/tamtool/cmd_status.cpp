// status xml|html OUT: a collectible status with awkward texts as its XML element, its HTML
// cells and its HTML display text.
#include "tests/tamtool/Tamtool.h"

#include "base/ExportOptions.h"
#include "base/TextSink.h"
#include "base/XmlWriter.h"
#include "exchange/ExportFormat.h"
#include "model/ItemStatus.h"

#include <exception>

namespace {

// The texts the acceptance test reads back: markup, quotes, entity-like text, non-Latin text.
vr::CItemStatus SampleStatus()
{
    // One status feeds both formats, so the XML and the HTML can be checked against the same
    // texts.
    vr::CItemStatus status;
    status.SetStatusName(wxS("<b>Sold</b> & \"x\" 'y'"));
    status.SetContact(wxS("Tom & \"Jerry\" <script>alert('x')</script>"));
    // This comment holds an entity, a closing tag and "]]>", the mark that ends a CDATA section;
    // each would alter the XML if it were written raw.
    status.History().push_back(vr::CStatusHistoryEntry(
        wxS("Loaned"), wxS("Ann Lee"), wxS("&amp; </Comments> ]]>"), vr::CItemDate(2012, 2, 7)));
    // The second entry has an empty first and second text and an all-zero date, so the writers
    // also meet a history entry with little but its comment.
    status.History().push_back(vr::CStatusHistoryEntry(
        wxString(), wxString(), wxString::FromUTF8("Ελληνικά 日本語 😀 € ß"), vr::CItemDate(0, 0, 0)));
    return status;
}

void WriteXml(vr::CTextSink& out, const vr::CItemStatus& status)
{
    // The format is set before GetExportFormat picks the writer from the options. The Collection
    // element encloses the row because an XML document needs a single root.
    vr::CExportOptions o;
    o.format = vr::ExportFormat::Xml;
    vr::WriteXmlDeclaration(out);
    vr::WriteXmlOpenTag(out, wxS("Collection"), o);
    vr::GetExportFormat(o).WriteRowStart(out, o);
    vr::GetExportFormat(o).WriteStatus(out, o, status);
    vr::GetExportFormat(o).WriteRowEnd(out, o);
    vr::WriteXmlCloseTag(out, wxS("Collection"), o);
}

void WriteHtml(vr::CTextSink& out, const vr::CItemStatus& status)
{
    vr::CExportOptions o;
    o.format = vr::ExportFormat::Html;
    out.Write(wxS("<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"></head><body>\r\n"));
    // The display text stands in its own paragraph ahead of the table, and its id lets a test find
    // it apart from the cells.
    out.Write(wxS("<p id=\"display\">") + status.GetDisplayHtml() + wxS("</p>\r\n<table>\r\n"));
    // Heading row first, then the data row: the same calls on the same status, with only headerRow
    // changed.
    o.headerRow = true;
    vr::GetExportFormat(o).WriteRowStart(out, o);
    vr::GetExportFormat(o).WriteStatus(out, o, status);
    vr::GetExportFormat(o).WriteRowEnd(out, o);
    o.headerRow = false;
    vr::GetExportFormat(o).WriteRowStart(out, o);
    vr::GetExportFormat(o).WriteStatus(out, o, status);
    vr::GetExportFormat(o).WriteRowEnd(out, o);
    out.Write(wxS("</table>\r\n</body></html>\r\n"));
}

int RunStatus(const tamtool::Args& a)
{
    // The format is checked before the sink is created, so a wrong one opens no output file, and
    // the else branch below can only mean html.
    if (a.size() != 2 || (a[0] != wxS("xml") && a[0] != wxS("html")))
        return tamtool::Usage("status");
    try {
        vr::CFileSink out(a[1]);
        const vr::CItemStatus status = SampleStatus();
        if (a[0] == wxS("xml"))
            WriteXml(out, status);
        else
            WriteHtml(out, status);
        out.Close();
    } catch (const std::exception& e) {
        tamtool::Err(wxString::FromUTF8(e.what()) + wxS("\n"));
        return 1;
    }
    return 0;
}

tamtool::Registrar status("status", "xml|html OUT", RunStatus);

} // namespace
