#include "model/ExportFormat.h"

#include "base/XmlWriter.h"
#include "model/ItemDate.h"

#include <initializer_list>

namespace vr {

namespace {

const wxString kLineEnd = wxS("\r\n");

void WriteLines(CTextSink& file, std::initializer_list<const wxChar*> lines)
{
    wxString text;
    for (const wxChar* line : lines)
        text << line << kLineEnd;
    file.Write(text);
}

// A plain value as HTML text: the markup characters as entities, characters HTML cannot carry
// dropped; nothing trimmed.
wxString HtmlText(const wxString& value)
{
    return MakeSafeXmlString(value);
}

bool NeedsCsvQuotes(const wxString& value)
{
    for (wxString::const_iterator it = value.begin(); it != value.end(); ++it) {
        switch ((*it).GetValue()) {
        case ';':
        case '"':
        case '\r':
        case '\n':
            return true;
        default:
            break;
        }
    }
    return false;
}

wxString CsvField(const wxString& value)
{
    if (!NeedsCsvQuotes(value))
        return value;
    wxString quoted = value;
    quoted.Replace(wxS("\""), wxS("\"\""));
    return wxS("\"") + quoted + wxS("\"");
}

// A target of no known format: nothing at all. The other formats start from here.
class CFormatBase : public IExportFormat
{
public:
    explicit CFormatBase(ExportFormat id) : m_id(id) {}

    ExportFormat GetId() const override { return m_id; }
    bool ExportsItems() const override { return false; }
    bool HasCells() const override { return false; }
    bool HasHeaderRow() const override { return false; }
    bool IsSqlDump() const override { return false; }
    bool NestsRecords() const override { return false; }
    bool HasMarkupCells() const override { return false; }
    bool HasPictureCells() const override { return false; }

    void WriteFileStart(CTextSink&, CExportOptions&, const wxString&) const override {}
    void WriteFileEnd(CTextSink&, CExportOptions&) const override {}
    void WriteRowStart(CTextSink&, CExportOptions&) const override {}
    void WriteRowEnd(CTextSink&, CExportOptions&) const override {}

    void WriteCell(CTextSink&, const CExportOptions&, const wxString&, const wxString&) const override {}
    void WriteMarkupCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                         const wxString& html) const override
    {
        WriteCell(file, options, element, html);
    }
    void WriteRichTextCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                           const wxString&, const wxString& plainText) const override
    {
        WriteCell(file, options, element, plainText);
    }
    void WriteNumberCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                         const wxString& text, bool) const override
    {
        WriteCell(file, options, element, text);
    }
    void WriteDateCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                       const CItemDate& date) const override
    {
        WriteCell(file, options, element, date.Format());
    }

private:
    ExportFormat m_id;
};

// RTF gets no cells, only the line that ends each row; the list export writes its files.
class CRtfFormat : public CFormatBase
{
public:
    CRtfFormat() : CFormatBase(ExportFormat::Rtf) {}
    void WriteRowEnd(CTextSink& file, CExportOptions&) const override { file.Write(kLineEnd); }
};

// The SQL dump: the kinds write the statements; a row of cells would end with a line end.
class CSqlFormat : public CFormatBase
{
public:
    CSqlFormat() : CFormatBase(ExportFormat::Sql) {}
    bool ExportsItems() const override { return true; }
    bool IsSqlDump() const override { return true; }
    void WriteRowEnd(CTextSink& file, CExportOptions&) const override { file.Write(kLineEnd); }
};

class CCellFormat : public CFormatBase
{
public:
    using CFormatBase::CFormatBase;
    bool ExportsItems() const override { return true; }
    bool HasCells() const override { return true; }
};

// One "ITEM" element per item in a "Collection" element; a cell is an element of its own.
class CXmlFormat : public CCellFormat
{
public:
    CXmlFormat() : CCellFormat(ExportFormat::Xml) {}
    bool NestsRecords() const override { return true; }

    void WriteFileStart(CTextSink& file, CExportOptions& options, const wxString&) const override
    {
        WriteXmlDeclaration(file);
        WriteXmlOpenTag(file, wxS("Collection"), options);
    }
    void WriteFileEnd(CTextSink& file, CExportOptions& options) const override
    {
        WriteXmlCloseTag(file, wxS("Collection"), options);
    }
    void WriteRowStart(CTextSink& file, CExportOptions& options) const override
    {
        WriteXmlOpenTag(file, wxS("ITEM"), options);
    }
    void WriteRowEnd(CTextSink& file, CExportOptions& options) const override
    {
        WriteXmlCloseTag(file, wxS("ITEM"), options);
    }
    void WriteCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                   const wxString& value) const override
    {
        WriteXmlElement(file, element, value, options);
    }
    void WriteDateCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                       const CItemDate& date) const override
    {
        WriteCell(file, options, element, date.FormatNumeric());
    }
};

// Each value followed by ", ", as it is; one line per row.
class CTextFormat : public CCellFormat
{
public:
    CTextFormat() : CCellFormat(ExportFormat::Text) {}
    void WriteRowEnd(CTextSink& file, CExportOptions&) const override { file.Write(kLineEnd); }
    void WriteCell(CTextSink& file, const CExportOptions&, const wxString&, const wxString& value) const override
    {
        file.Write(value + wxS(", "));
    }
};

// Each value followed by ";", in double quotes when it holds ";", a double quote or a line
// break (inner double quotes doubled); one line per row.
class CCsvFormat : public CCellFormat
{
public:
    CCsvFormat() : CCellFormat(ExportFormat::Csv) {}
    void WriteRowEnd(CTextSink& file, CExportOptions&) const override { file.Write(kLineEnd); }
    void WriteCell(CTextSink& file, const CExportOptions&, const wxString&, const wxString& value) const override
    {
        file.Write(CsvField(value) + wxS(";"));
    }
    void WriteDateCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                       const CItemDate& date) const override
    {
        WriteCell(file, options, element, date.FormatNumeric());
    }
};

// The HTML table formats: a caption row, then one "<tr>" per item.
class CTableFormat : public CCellFormat
{
public:
    using CCellFormat::CCellFormat;
    bool HasHeaderRow() const override { return true; }
    void WriteRowStart(CTextSink& file, CExportOptions&) const override { file.Write(wxS("\t<tr>\r\n")); }
    void WriteRowEnd(CTextSink& file, CExportOptions&) const override { file.Write(wxS("\t</tr>\r\n")); }
};

const wxChar* const kMetaUtf8 = wxS("\t<meta http-equiv=\"Content-type\" content=\"text/html; charset=UTF-8\" />");

// HTML a spreadsheet opens: "x:str" and "x:num" cells, read by the namespaces of the one root
// element.
class CSpreadsheetFormat : public CTableFormat
{
public:
    CSpreadsheetFormat() : CTableFormat(ExportFormat::SpreadsheetHtml) {}

    void WriteFileStart(CTextSink& file, CExportOptions&, const wxString&) const override
    {
        WriteLines(file, {wxS("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                              "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"),
                          wxS("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\""),
                          wxS("xmlns:x=\"urn:schemas-microsoft-com:office:excel\""),
                          wxS("xmlns=\"http://www.w3.org/TR/REC-html40\">"), wxS(""), wxS("<head>"), kMetaUtf8,
                          wxS("<style id=\"Classeur1_16681_Styles\">"), wxS("</style>"), wxS(""), wxS("</head>"),
                          wxS("<body>"), wxS(""),
                          wxS("<div id=\"Classeur1_16681\" align=center x:publishsource=\"Excel\">"), wxS(""),
                          wxS("<table border=0 cellpadding=0 cellspacing=0 width=100% "
                              "style='border-collapse: collapse'>")});
    }
    void WriteFileEnd(CTextSink& file, CExportOptions&) const override
    {
        WriteLines(file, {wxS("</table>"), wxS("</div>"), wxS("</body>"), wxS("</html>")});
    }
    void WriteCell(CTextSink& file, const CExportOptions&, const wxString&, const wxString& value) const override
    {
        WriteTyped(file, wxS("str"), HtmlText(value));
    }
    void WriteMarkupCell(CTextSink& file, const CExportOptions&, const wxString&,
                         const wxString& html) const override
    {
        WriteTyped(file, wxS("str"), html);
    }
    void WriteNumberCell(CTextSink& file, const CExportOptions&, const wxString&, const wxString& text,
                         bool typed) const override
    {
        WriteTyped(file, typed ? wxS("num") : wxS("str"), text);
    }
    void WriteDateCell(CTextSink& file, const CExportOptions&, const wxString&,
                       const CItemDate& date) const override
    {
        WriteTyped(file, wxS("num"), HtmlText(date.FormatNumeric()));
    }

private:
    // "\t\t<td x:type>content</td>\r\n"
    static void WriteTyped(CTextSink& file, const wxChar* type, const wxString& content)
    {
        file.Write(wxS("\t\t<td x:") + wxString(type) + wxS(">") + content + wxS("</td>") + kLineEnd);
    }
};

// A web page with a table: "<th>" cells on the caption row, "<td>" below, the rich comment as
// its HTML, cells for the status and the links and, with pictures, for the thumbnails.
class CHtmlFormat : public CTableFormat
{
public:
    CHtmlFormat(ExportFormat id, bool pictures) : CTableFormat(id), m_pictures(pictures) {}

    bool HasMarkupCells() const override { return true; }
    bool HasPictureCells() const override { return m_pictures; }

    void WriteFileStart(CTextSink& file, CExportOptions&, const wxString& title) const override
    {
        const wxString safeTitle = HtmlText(title);
        WriteLines(file, {wxS("<html>"), wxS("<head>"), kMetaUtf8});
        file.Write(wxS("\t<title>") + safeTitle + wxS("</title>\r\n"));
        WriteLines(file, {wxS("<style>"), wxS("body,td,th"), wxS("{"), wxS("\tfont-size:60%;"),
                          wxS("\tline-height:1.5em;"), wxS("\tfont-family:Verdana;"), wxS("\tfont-weight:normal;"),
                          wxS("\tcolor:#666666;"), wxS("}"), wxS("body"), wxS("{"),
                          wxS("\tbackground-color:#cccccc;"), wxS("}"), wxS("td"), wxS("{"),
                          wxS("\tbackground-color:#ffffff;"), wxS("}"), wxS("th"), wxS("{"), wxS("\tfont-weight:bold;"),
                          wxS("\tbackground-color:#e0eaf4;"), wxS("}"), wxS("</style>"), wxS("</head>"),
                          wxS("<body>")});
        file.Write(wxS("<h1>") + safeTitle + wxS("</h1>\r\n"));
        WriteLines(file, {wxS("<table cellspacing=1>")});
    }
    void WriteFileEnd(CTextSink& file, CExportOptions&) const override
    {
        WriteLines(file, {wxS("</table>")});
        file.Write(wxS("<center>Generated by <a href=\"") + wxString(kProductWebSite) +
                   wxS("\">Vandrel</a>.</center>\r\n"));
        WriteLines(file, {wxS("</body>"), wxS("</html>")});
    }
    void WriteCell(CTextSink& file, const CExportOptions& options, const wxString&,
                   const wxString& value) const override
    {
        WriteTableCell(file, options, true, HtmlText(value));
    }
    void WriteMarkupCell(CTextSink& file, const CExportOptions& options, const wxString&,
                         const wxString& html) const override
    {
        WriteTableCell(file, options, true, html);
    }
    // a comment wraps like the text it is
    void WriteRichTextCell(CTextSink& file, const CExportOptions& options, const wxString&, const wxString& html,
                           const wxString&) const override
    {
        WriteTableCell(file, options, false, html);
    }

private:
    static void WriteTableCell(CTextSink& file, const CExportOptions& options, bool nowrap, const wxString& content)
    {
        const wxString tag = options.headerRow ? wxS("th") : wxS("td");
        file.Write(wxS("\t\t<") + tag + (nowrap ? wxS(" nowrap>") : wxS(">")) + content + wxS("</") + tag +
                   wxS(">") + kLineEnd);
    }

    bool m_pictures;
};

} // namespace

const IExportFormat& GetExportFormat(ExportFormat id)
{
    static const CXmlFormat xml;
    static const CSpreadsheetFormat spreadsheet;
    static const CTextFormat text;
    static const CCsvFormat csv;
    static const CRtfFormat rtf;
    static const CHtmlFormat html(ExportFormat::Html, false);
    static const CHtmlFormat htmlWithPictures(ExportFormat::HtmlWithPictures, true);
    static const CSqlFormat sql;
    static const CFormatBase unknown(ExportFormat::Unknown);
    switch (id) {
    case ExportFormat::Xml: return xml;
    case ExportFormat::SpreadsheetHtml: return spreadsheet;
    case ExportFormat::Text: return text;
    case ExportFormat::Csv: return csv;
    case ExportFormat::Rtf: return rtf;
    case ExportFormat::Html: return html;
    case ExportFormat::HtmlWithPictures: return htmlWithPictures;
    case ExportFormat::Sql: return sql;
    default: return unknown;
    }
}

} // namespace vr
