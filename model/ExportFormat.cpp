#include "model/ExportFormat.h"

#include "base/ProductContact.h"
#include "base/XmlWriter.h"
#include "model/ItemDate.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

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

// A wxString's text in UTF-8, a copy of its own: wxString's converted buffer lives only as long
// as the string and its next conversion.
class CUtf8Text
{
public:
    explicit CUtf8Text(const wxString& text)
    {
        const wxScopedCharBuffer utf8 = text.utf8_str();
        m_text.assign(utf8.data(), utf8.length());
    }
    std::string_view View() const { return m_text; }

private:
    std::string m_text;
};

// FormatNumeric's "%d.%m.%Y" (month clamped as the formatter clamps it); the years and days
// that need no padding decisions are written here, the others go through the formatter.
std::string_view NumericDate(const CItemDate& date, char (&buffer)[16], std::string& other)
{
    if (date.IsEmpty())
        return {};
    const int32_t year = date.GetYear(), day = date.GetDay();
    if (year >= 1000 && year <= 9999 && day >= 1 && day <= 31) {
        const int32_t month = std::clamp<int32_t>(date.GetMonth(), 0, 11) + 1;
        const auto two = [&](char* at, int32_t v) {
            at[0] = static_cast<char>('0' + v / 10);
            at[1] = static_cast<char>('0' + v % 10);
        };
        two(buffer, day);
        buffer[2] = '.';
        two(buffer + 3, month);
        buffer[5] = '.';
        two(buffer + 6, year / 100);
        two(buffer + 8, year % 100);
        return std::string_view(buffer, 10);
    }
    other = CUtf8Text(date.FormatNumeric()).View();
    return other;
}

// The user's date pattern, read once per export: the settings are not read per cell.
const wxString& DisplayDatePattern(const CExportOptions& options)
{
    if (!options.displayDatePatternRead) {
        options.displayDatePattern = CItemDate::DisplayPattern();
        options.displayDatePatternRead = true;
    }
    return options.displayDatePattern;
}

bool NeedsCsvQuotes(std::string_view value)
{
    // one table lookup per character: find_first_of searches the set once per character
    static constexpr auto kQuoted = [] {
        std::array<bool, 256> table{};
        for (const unsigned char c : {';', '"', '\r', '\n'})
            table[c] = true;
        return table;
    }();
    for (const char c : value)
        if (kQuoted[static_cast<unsigned char>(c)])
            return true;
    return false;
}

// The value with each double quote doubled.
void WriteDoubledQuotes(CTextSink& file, std::string_view value)
{
    for (size_t quote; (quote = value.find('"')) != std::string_view::npos; value.remove_prefix(quote + 1)) {
        file.WriteBytes(value.substr(0, quote + 1));
        file.WriteBytes("\"");
    }
    file.WriteBytes(value);
}

// A plain value as HTML text: the markup characters as entities, characters HTML cannot carry
// dropped; nothing trimmed. Markup goes in as it is.
void WriteContent(CTextSink& file, std::string_view content, bool plain)
{
    if (plain)
        WriteSafeXmlUtf8(file, content);
    else
        file.WriteBytes(content);
}

wxString HtmlText(const wxString& value)
{
    return MakeSafeXmlString(value);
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

    void WriteCellUtf8(CTextSink&, const CExportOptions&, std::string_view, std::string_view) const override {}
    void WriteMarkupCellUtf8(CTextSink& file, const CExportOptions& options, std::string_view element,
                             std::string_view html) const override
    {
        WriteCellUtf8(file, options, element, html);
    }
    void WriteRichTextCellUtf8(CTextSink& file, const CExportOptions& options, std::string_view element,
                               std::string_view, std::string_view plainText) const override
    {
        WriteCellUtf8(file, options, element, plainText);
    }
    void WriteNumberCellUtf8(CTextSink& file, const CExportOptions& options, std::string_view element,
                             std::string_view text, bool) const override
    {
        WriteCellUtf8(file, options, element, text);
    }
    void WriteDateCellUtf8(CTextSink& file, const CExportOptions& options, std::string_view element,
                           const CItemDate& date) const override
    {
        WriteCellUtf8(file, options, element, CUtf8Text(date.FormatWith(DisplayDatePattern(options))).View());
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
    void WriteCellUtf8(CTextSink& file, const CExportOptions& options, std::string_view element,
                       std::string_view value) const override
    {
        WriteXmlElementUtf8(file, element, value, options);
    }
    void WriteDateCellUtf8(CTextSink& file, const CExportOptions& options, std::string_view element,
                           const CItemDate& date) const override
    {
        char buffer[16];
        std::string other;
        WriteCellUtf8(file, options, element, NumericDate(date, buffer, other));
    }
};

// Each value followed by ", "; one line per row. A spreadsheet opens such a file too: texts get
// the CSV export's formula guard, numbers and dates go in as they are.
class CTextFormat : public CCellFormat
{
public:
    CTextFormat() : CCellFormat(ExportFormat::Text) {}
    void WriteRowEnd(CTextSink& file, CExportOptions&) const override { file.Write(kLineEnd); }
    void WriteCellUtf8(CTextSink& file, const CExportOptions&, std::string_view, std::string_view value) const override
    {
        WriteValue(file, value, StartsLikeFormula(value));
    }
    void WriteNumberCellUtf8(CTextSink& file, const CExportOptions&, std::string_view, std::string_view text,
                             bool) const override
    {
        WriteValue(file, text, false);
    }
    void WriteDateCellUtf8(CTextSink& file, const CExportOptions& options, std::string_view,
                           const CItemDate& date) const override
    {
        WriteValue(file, CUtf8Text(date.FormatWith(DisplayDatePattern(options))).View(), false);
    }

private:
    static void WriteValue(CTextSink& file, std::string_view value, bool guard)
    {
        if (guard)
            file.WriteBytes("'");
        file.WriteBytes(value);
        file.WriteBytes(", ");
    }
};

// Each value followed by ";", in double quotes when it holds ";", a double quote or a line
// break (inner double quotes doubled); one line per row. A text a spreadsheet would take for a
// formula (StartsLikeFormula) gets an apostrophe before it, so a spreadsheet opening the file
// shows it instead of running it; numbers and dates go in as they are.
class CCsvFormat : public CCellFormat
{
public:
    CCsvFormat() : CCellFormat(ExportFormat::Csv) {}
    void WriteRowEnd(CTextSink& file, CExportOptions&) const override { file.Write(kLineEnd); }
    void WriteCellUtf8(CTextSink& file, const CExportOptions&, std::string_view, std::string_view value) const override
    {
        WriteField(file, value, StartsLikeFormula(value));
    }
    void WriteNumberCellUtf8(CTextSink& file, const CExportOptions&, std::string_view, std::string_view text,
                             bool) const override
    {
        WriteField(file, text, false);
    }
    void WriteDateCellUtf8(CTextSink& file, const CExportOptions&, std::string_view,
                           const CItemDate& date) const override
    {
        char buffer[16];
        std::string other;
        WriteField(file, NumericDate(date, buffer, other), false);
    }

private:
    static void WriteField(CTextSink& file, std::string_view value, bool guard)
    {
        if (!NeedsCsvQuotes(value)) {
            // most cells are short: the cell and its ";" go to the sink in one piece
            char cell[64];
            if (value.size() + 2 <= sizeof cell) {
                size_t n = 0;
                if (guard)
                    cell[n++] = '\'';
                value.copy(cell + n, value.size());
                n += value.size();
                cell[n++] = ';';
                file.WriteBytes(std::string_view(cell, n));
                return;
            }
            if (guard)
                file.WriteBytes("'");
            file.WriteBytes(value);
            file.WriteBytes(";");
            return;
        }
        file.WriteBytes(guard ? "\"'" : "\"");
        WriteDoubledQuotes(file, value);
        file.WriteBytes("\";");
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
    void WriteCellUtf8(CTextSink& file, const CExportOptions&, std::string_view, std::string_view value) const override
    {
        WriteTyped(file, false, value, true);
    }
    void WriteMarkupCellUtf8(CTextSink& file, const CExportOptions&, std::string_view,
                             std::string_view html) const override
    {
        WriteTyped(file, false, html, false);
    }
    void WriteNumberCellUtf8(CTextSink& file, const CExportOptions&, std::string_view, std::string_view text,
                             bool typed) const override
    {
        WriteTyped(file, typed, text, false);
    }
    void WriteDateCellUtf8(CTextSink& file, const CExportOptions&, std::string_view,
                           const CItemDate& date) const override
    {
        char buffer[16];
        std::string other;
        WriteTyped(file, true, NumericDate(date, buffer, other), true);
    }

private:
    // "\t\t<td x:type>content</td>\r\n", a plain value escaped on the way
    static void WriteTyped(CTextSink& file, bool number, std::string_view content, bool plain)
    {
        file.WriteBytes(number ? "\t\t<td x:num>" : "\t\t<td x:str>");
        WriteContent(file, content, plain);
        file.WriteBytes("</td>\r\n");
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
    void WriteCellUtf8(CTextSink& file, const CExportOptions& options, std::string_view,
                       std::string_view value) const override
    {
        WriteTableCell(file, options, true, value, true);
    }
    void WriteMarkupCellUtf8(CTextSink& file, const CExportOptions& options, std::string_view,
                             std::string_view html) const override
    {
        WriteTableCell(file, options, true, html, false);
    }
    // a comment wraps like the text it is
    void WriteRichTextCellUtf8(CTextSink& file, const CExportOptions& options, std::string_view,
                               std::string_view html, std::string_view) const override
    {
        WriteTableCell(file, options, false, html, false);
    }

private:
    static void WriteTableCell(CTextSink& file, const CExportOptions& options, bool nowrap,
                               std::string_view content, bool plain)
    {
        // each tag in one piece: a page has millions of cells
        if (options.headerRow)
            file.WriteBytes(nowrap ? "\t\t<th nowrap>" : "\t\t<th>");
        else
            file.WriteBytes(nowrap ? "\t\t<td nowrap>" : "\t\t<td>");
        WriteContent(file, content, plain);
        file.WriteBytes(options.headerRow ? "</th>\r\n" : "</td>\r\n");
    }

    bool m_pictures;
};

} // namespace

void IExportFormat::WriteCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                              const wxString& value) const
{
    WriteCellUtf8(file, options, CUtf8Name(element).View(), CUtf8Text(value).View());
}

void IExportFormat::WriteMarkupCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                                    const wxString& html) const
{
    WriteMarkupCellUtf8(file, options, CUtf8Name(element).View(), CUtf8Text(html).View());
}

void IExportFormat::WriteRichTextCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                                      const wxString& html, const wxString& plainText) const
{
    WriteRichTextCellUtf8(file, options, CUtf8Name(element).View(), CUtf8Text(html).View(),
                          CUtf8Text(plainText).View());
}

void IExportFormat::WriteNumberCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                                    const wxString& text, bool typed) const
{
    WriteNumberCellUtf8(file, options, CUtf8Name(element).View(), CUtf8Text(text).View(), typed);
}

void IExportFormat::WriteDateCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                                  const CItemDate& date) const
{
    WriteDateCellUtf8(file, options, CUtf8Name(element).View(), date);
}

bool StartsLikeFormula(std::string_view value)
{
    if (value.empty())
        return false;
    switch (value.front()) {
    case '=':
    case '+':
    case '-':
    case '@':
    case '\t':
    case '\r': return true;
    default: return false;
    }
}

void WriteCsvText(CTextSink& file, std::string_view value)
{
    if (!NeedsCsvQuotes(value)) {
        file.WriteBytes(value);
        return;
    }
    file.WriteBytes("\"");
    WriteDoubledQuotes(file, value);
    file.WriteBytes("\"");
}

const IExportFormat& GetExportFormat(ExportFormat id)
{
    // one object for all of them: every cell asks, and each static of its own costs a guard check
    static const struct
    {
        CXmlFormat xml;
        CSpreadsheetFormat spreadsheet;
        CTextFormat text;
        CCsvFormat csv;
        CRtfFormat rtf;
        CHtmlFormat html{ExportFormat::Html, false};
        CHtmlFormat htmlWithPictures{ExportFormat::HtmlWithPictures, true};
        CSqlFormat sql;
        CFormatBase unknown{ExportFormat::Unknown};
    } f;
    switch (id) {
    case ExportFormat::Xml: return f.xml;
    case ExportFormat::SpreadsheetHtml: return f.spreadsheet;
    case ExportFormat::Text: return f.text;
    case ExportFormat::Csv: return f.csv;
    case ExportFormat::Rtf: return f.rtf;
    case ExportFormat::Html: return f.html;
    case ExportFormat::HtmlWithPictures: return f.htmlWithPictures;
    case ExportFormat::Sql: return f.sql;
    default: return f.unknown;
    }
}

} // namespace vr
