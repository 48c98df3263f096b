// links xml|html|blocks OUT: awkward web links (and, for blocks, an attachment) as the exports
// and the information blocks write them.
#include "tests/tamtool/Tamtool.h"

#include "base/ExportOptions.h"
#include "base/TextSink.h"
#include "base/XmlWriter.h"
#include "exchange/ExportFormat.h"
#include "model/Attachment.h"
#include "model/WebLink.h"

#include <exception>

namespace {

// The links the acceptance test reads back: markup in every field, quotes that would end an
// attribute, entities that must stay text, a mail link and non-Latin text.
vr::CWebLinks Links()
{
    // The order is part of the test data, as the writers receive the links in the order they are
    // added.
    vr::CWebLinks links;
    links.Add(vr::CWebLink(wxS("http://example.org/?a=1&b=2"), wxS("Mint & Co"), wxS("Mints")));
    // Unescaped, the address would close its attribute and the last text would end the table row
    // and start another, so a missed escape shows up as a changed page structure.
    links.Add(vr::CWebLink(wxS("http://x.org/\"><script>alert(1)</script>"), wxS("<b>bold</b> \"quoted\" 'single'"),
                           wxS("</td></tr><tr><td>")));
    links.Add(vr::CWebLink(wxS("mailto:jan@example.org"), wxS("jan@example.org"), wxString()));
    // These texts already look escaped, so their ampersands must be escaped once more: &lt; has to
    // be written as &amp;lt; to read back as the four characters &lt;.
    links.Add(vr::CWebLink(wxS("http://example.org/&amp;"), wxS("&lt;entity&gt;"), wxString::FromUTF8("Ελληνικά 日本語")));
    // Here the second and third texts are empty, which covers a link that has nothing but its
    // address.
    links.Add(vr::CWebLink(wxS("javascript:alert(1)\" onclick=\"alert(2)"), wxString(), wxString()));
    return links;
}

int RunLinks(const tamtool::Args& a)
{
    if (a.size() != 2)
        return tamtool::Usage("links");
    const vr::CWebLinks links = Links();
    try {
        vr::CFileSink out(a[1]);
        if (a[0] == wxS("xml")) {
            vr::CExportOptions o;
            o.format = vr::ExportFormat::Xml;
            vr::WriteXmlDeclaration(out);
            vr::WriteXmlOpenTag(out, wxS("Collection"), o);
            // The ITEM element is opened by hand instead of through WriteRowStart, and the two
            // closing tags follow in reverse order to keep the nesting valid.
            vr::WriteXmlOpenTag(out, wxS("ITEM"), o);
            vr::GetExportFormat(o).WriteLinks(out, o, links);
            vr::WriteXmlCloseTag(out, wxS("ITEM"), o);
            vr::WriteXmlCloseTag(out, wxS("Collection"), o);
        } else if (a[0] == wxS("html")) {
            vr::CExportOptions o;
            o.format = vr::ExportFormat::Html;
            out.Write(wxS("<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"></head><body>\r\n<table>\r\n"));
            // The links go out twice through the same calls, first as a heading row and then, with
            // headerRow cleared, as a data row.
            o.headerRow = true;
            vr::GetExportFormat(o).WriteRowStart(out, o);
            vr::GetExportFormat(o).WriteLinks(out, o, links);
            vr::GetExportFormat(o).WriteRowEnd(out, o);
            o.headerRow = false;
            vr::GetExportFormat(o).WriteRowStart(out, o);
            vr::GetExportFormat(o).WriteLinks(out, o, links);
            vr::GetExportFormat(o).WriteRowEnd(out, o);
            out.Write(wxS("</table>\r\n</body></html>\r\n"));
        } else if (a[0] == wxS("blocks")) {
            out.Write(wxS("<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"></head><body>\r\n"));
            // This branch uses no export writer: each link makes its own HTML through GetHtml().
            // The five links give five "link" divs, followed by one "attachment" div.
            for (size_t i = 0; i < links.GetCount(); ++i)
                out.Write(wxS("<div class=\"link\">") + links.GetAt(i).GetHtml() + wxS("</div>\r\n"));
            vr::CAttachment attachment;
            attachment.SetTitle(wxS("<img src=x onerror=alert(1)>"));
            attachment.SetUrl(wxS("\"><script>alert(1)</script>.txt"));
            attachment.SetCategory(wxS("a & b"));
            // Three literal bytes serve as the content, so no file has to exist for the
            // attachment, whose address is itself markup.
            attachment.SetData({'a', 'b', 'c'});
            out.Write(wxS("<div class=\"attachment\">") + attachment.GetHtml() + wxS("</div>\r\n"));
            out.Write(wxS("</body></html>\r\n"));
        } else {
            return tamtool::Usage("links");
        }
        // Reached only after one of the three formats was written; an exception thrown while
        // closing is still reported by the handler below.
        out.Close();
    } catch (const std::exception& e) {
        tamtool::Err(wxString::FromUTF8(e.what()) + wxS("\n"));
        return 1;
    }
    return 0;
}

tamtool::Registrar links("links", "xml|html|blocks OUT", RunLinks);

} // namespace
