#include "exchange/ExportFormat.h"

#include "base/FileUtil.h"
#include "base/ProductContact.h"
#include "base/VersionInfo.h"
#include "base/XmlWriter.h"
#include "model/CatalogItem.h"
#include "model/DocumentAccess.h"
#include "model/ItemDate.h"
#include "model/ItemImages.h"
#include "model/ItemList.h"
#include "model/ItemStatus.h"
#include "model/RichComment.h"
#include "model/SqlDump.h"
#include "model/WebLink.h"

#include <wx/filename.h>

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

    void WriteFileStart(CTextSink&, CExportOptions&, const wxString&) const override {}
    void WriteFileEnd(CTextSink&, CExportOptions&) const override {}
    void WriteHeader(CTextSink&, CExportOptions&, const IExportRow&) const override {}
    // a row without cells: its start and its end
    void WriteRow(CTextSink& file, CExportOptions& options, const IExportRow&) const override
    {
        WriteRowStart(file, options);
        WriteRowEnd(file, options);
    }
    std::unique_ptr<CExportPictureFolder> MakePictureFolder(const wxString&) const override { return nullptr; }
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
    void WriteItemName(CTextSink&, const CExportOptions&, std::string_view, std::string_view) const override {}

    void WritePictures(CTextSink&, CExportOptions&, CItemImages&) const override {}
    void WriteStatus(CTextSink&, CExportOptions&, const CItemStatus&) const override {}
    void WriteLinks(CTextSink&, CExportOptions&, const CWebLinks&) const override {}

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

// Whether the collection has a picture anywhere; without a collection the table is written.
bool CollectionHasPictures(ICollectionAccess* doc)
{
    if (!doc)
        return true;
    const CItemList* all = doc->GetAllItems();
    if (!all)
        return false;
    for (const CCatalogItem* item : *all)
        if (item && item->GetImages().GetCount() > 0)
            return true;
    return false;
}

// The SQL dump: the first item writes the dump's comment and its kind's table, every item its
// picture rows and its INSERT.
class CSqlFormat : public CFormatBase
{
public:
    CSqlFormat() : CFormatBase(ExportFormat::Sql) {}
    bool ExportsItems() const override { return true; }

    void WriteHeader(CTextSink& file, CExportOptions& options, const IExportRow& row) const override
    {
        ICollectionAccess* doc = row.GetItem().GetDocument();
        wxString text;
        text << wxS("# Vandrel ") << CVersionInfo::Program().GetProductVersion() << wxS("\r\n#\r\n")
             << wxS("# Collection: ") << MakeSqlCommentText(doc ? doc->GetTitle() : wxString())
             << wxS("\r\n#\r\n\r\n\r\n")
             // the script is UTF-8, whatever the client's own character set is
             << wxS("SET NAMES utf8mb4;\r\n\r\n");
        file.Write(text);
        const CSqlTable table = row.GetSqlTable(options);
        WriteSqlTableStructure(file, table);
        if (CollectionHasPictures(doc))
            WriteSqlImagesTable(file);
        WriteSqlDumpingComment(file, table.name);
    }
    void WriteRow(CTextSink& file, CExportOptions& options, const IExportRow& row) const override
    {
        row.GetItem().GetImages().WriteSqlRows(file, row.GetIndex());
        // the row's lists keep their memory from item to item
        thread_local CSqlRow values;
        values.columns.clear();
        values.values.clear();
        row.AppendSqlValues(values, options);
        WriteSqlInsert(file, CUtf8Name(row.GetSqlTableName()).View(), values);
    }
    void WriteRowEnd(CTextSink& file, CExportOptions&) const override { file.Write(kLineEnd); }
};

// The formats whose items are rows of cells.
class CCellFormat : public CFormatBase
{
public:
    using CFormatBase::CFormatBase;
    bool ExportsItems() const override { return true; }
    void WriteRow(CTextSink& file, CExportOptions& options, const IExportRow& row) const override
    {
        WriteRowStart(file, options);
        row.WriteCells(file, options, *this);
        WriteRowEnd(file, options);
    }
};

// One "ITEM" element per item in a "Collection" element; a cell is an element of its own.
class CXmlFormat : public CCellFormat
{
public:
    CXmlFormat() : CCellFormat(ExportFormat::Xml) {}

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
    // the item document names its item, so a reader can show what it read
    void WriteItemName(CTextSink& file, const CExportOptions& options, std::string_view element,
                       std::string_view name) const override
    {
        WriteCellUtf8(file, options, element, name);
    }
    // the lists nest in the item's element; an empty list of pictures or links writes none
    void WritePictures(CTextSink& file, CExportOptions& options, CItemImages& pictures) const override
    {
        if (!options.headerRow)
            pictures.WriteXml(file, options);
    }
    void WriteStatus(CTextSink& file, CExportOptions& options, const CItemStatus& status) const override
    {
        if (!options.headerRow)
            status.WriteXml(file, options);
    }
    void WriteLinks(CTextSink& file, CExportOptions& options, const CWebLinks& links) const override
    {
        links.WriteXml(file, options);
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
    void WriteHeader(CTextSink& file, CExportOptions& options, const IExportRow& row) const override
    {
        WriteRowStart(file, options);
        row.WriteCaptions(file, options, *this);
        WriteRowEnd(file, options);
    }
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

    // a fresh folder of pictures that replaces the old one together with the page
    std::unique_ptr<CExportPictureFolder> MakePictureFolder(const wxString& path) const override
    {
        if (!m_pictures)
            return nullptr;
        wxFileName target(path);
        target.MakeAbsolute();
        return std::make_unique<CExportPictureFolder>(target.GetFullPath() + wxS("_images"));
    }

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
    void WriteCommentCell(CTextSink& file, const CExportOptions& options, std::string_view element,
                          const CRichComment& comment) const override
    {
        // made in memory kept from row to row
        thread_local std::string plainBuffer, htmlBuffer;
        const std::string_view plain = comment.PlainTextUtf8(plainBuffer);
        if (plain.empty())
            WriteCellUtf8(file, options, element, {});
        else
            WriteRichTextCellUtf8(file, options, element, comment.HtmlUtf8(htmlBuffer), plain);
    }

    // the pictures' thumbnails (in the page with pictures), the status's name and the links
    // each in a cell of their own
    void WritePictures(CTextSink& file, CExportOptions& options, CItemImages& pictures) const override
    {
        if (!m_pictures)
            return;
        const bool include = options.IsIncluded(ExportInclude::Images);
        if (options.headerRow) {
            if (include)
                WriteCell(file, options, wxS("Images"), wxS("Images"));
            return;
        }
        if (include)
            WriteMarkupCell(file, options, wxS("Images"), pictures.WriteThumbnails(file, options));
    }
    void WriteStatus(CTextSink& file, CExportOptions& options, const CItemStatus& status) const override
    {
        if (!options.IsIncluded(ExportInclude::Status))
            return;
        if (options.headerRow)
            WriteCell(file, options, wxS("Status"), wxS("Status"));
        else
            WriteCell(file, options, wxS("Status"), status.GetStatusName());
    }
    void WriteLinks(CTextSink& file, CExportOptions& options, const CWebLinks& links) const override
    {
        if (!options.IsIncluded(ExportInclude::Links))
            return;
        if (options.headerRow)
            WriteCell(file, options, wxS("Links"), wxS("Links"));
        else
            WriteMarkupCell(file, options, wxS("Links"), links.GetHtmlList());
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
    if (plainText.empty())
        WriteCellUtf8(file, options, CUtf8Name(element).View(), {});
    else
        WriteRichTextCellUtf8(file, options, CUtf8Name(element).View(), CUtf8Text(html).View(),
                              CUtf8Text(plainText).View());
}

void IExportFormat::WriteCommentCell(CTextSink& file, const CExportOptions& options, std::string_view element,
                                     const CRichComment& comment) const
{
    // made in memory kept from row to row
    thread_local std::string plainBuffer;
    const std::string_view plain = comment.PlainTextUtf8(plainBuffer);
    if (plain.empty())
        WriteCellUtf8(file, options, element, {});
    else
        WriteRichTextCellUtf8(file, options, element, {}, plain);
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
