// fields OUTDIR: user fields of awkward texts written the ways other programs read them:
// "structure.xml" (field descriptors), "values.html" (each value's HTML as a GPS and as a String
// field) and "urls.txt" (an action address filled with each value, one a line).
#include "tests/tamtool/Tamtool.h"

#include "base/ExportOptions.h"
#include "base/TextSink.h"
#include "base/XmlWriter.h"
#include "model/FieldDef.h"
#include "model/FieldValue.h"

#include <wx/filename.h>

#include <exception>

namespace {

// The values the acceptance test reads back, in order.
const wxString kValues[] = {
    wxS("48.85, 2.35"),
    wxS("a&b=c#frag?x=/y"),
    wxS("\"><script>alert(1)</script>"),
    wxS("' onmouseover='x"),
    wxS("[value] [title]"),
    wxS("100% + 50%25"),
    wxS("multi\r\nline"),
    wxString::FromUTF8("Ελληνικά 日本語 😀 € ß"),
    wxS("-._~"),
    wxString(),
};

int RunFields(const tamtool::Args& a)
{
    if (a.size() != 1)
        return tamtool::Usage("fields");
    const wxString dir = wxFileName::DirName(a[0]).GetPath(wxPATH_GET_SEPARATOR);
    try {
        vr::CFieldDefs defs;
        for (const wxString& title : kValues) {
            vr::CFieldDef def(vr::kFieldString, title, wxString());
            def.MakeTag(static_cast<int>(defs.GetCount()));
            defs.Add(def);
        }
        vr::CFileSink xml(dir + wxS("structure.xml"));
        vr::WriteXmlDeclaration(xml);
        vr::CExportOptions o;
        o.format = vr::ExportFormat::Xml;
        vr::WriteXmlOpenTag(xml, wxS("Structure"), o);
        defs.WriteXml(xml, o);
        vr::WriteXmlCloseTag(xml, wxS("Structure"), o);
        xml.Close();

        vr::CFileSink html(dir + wxS("values.html"));
        html.Write(wxS("<!DOCTYPE html>\r\n<html><head><meta charset=\"utf-8\"></head><body>\r\n<table>\r\n"));
        vr::CFileSink urls(dir + wxS("urls.txt"));
        vr::CFieldDef place(vr::kFieldGps, wxS("Place"), wxS("place"));
        const vr::CFieldAction action(wxS("Search"), wxS("https://example.org/search?q=[place]&lang=en#top"));
        for (const wxString& text : kValues) {
            vr::CFieldValue gps(vr::kFieldGps), plain(vr::kFieldString);
            gps.SetText(text);
            plain.SetText(text);
            html.Write(wxS("<tr><td>") + gps.GetHtml() + wxS("</td><td>") + plain.GetHtml() +
                       wxS("</td></tr>\r\n"));
            urls.Write(action.BuildUrl(nullptr, place, gps) + wxS("\n"));
        }
        html.Write(wxS("</table>\r\n</body></html>\r\n"));
        html.Close();
        urls.Close();
    } catch (const std::exception& e) {
        tamtool::Err(wxString::FromUTF8(e.what()) + wxS("\n"));
        return 1;
    }
    return 0;
}

tamtool::Registrar fields("fields", "OUTDIR", RunFields);

} // namespace
