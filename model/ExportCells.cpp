#include "model/ExportCells.h"

#include "base/NumberFormat.h"
#include "base/XmlWriter.h"
#include "model/ItemDate.h"

#include <cmath>

namespace vr {

namespace {

const wxString kCellEnd = wxS("\r\n");

bool IsHtmlTable(ExportFormat f)
{
    return f == ExportFormat::Html || f == ExportFormat::HtmlWithPictures;
}

// A plain value as HTML text: the markup characters as entities, characters HTML cannot carry
// dropped; nothing trimmed.
wxString HtmlText(const wxString& value)
{
    return MakeSafeXmlString(value);
}

// "\t\t<td x:...>content</td>\r\n"
void WriteSpreadsheetCell(CTextSink& file, const wxChar* kind, const wxString& content)
{
    file.Write(wxS("\t\t<td x:") + wxString(kind) + wxS(">") + content + wxS("</td>") + kCellEnd);
}

// The cell of formats 7 and 8: "th" on the header row, "td" otherwise.
void WriteTableCell(CTextSink& file, const CExportOptions& options, bool nowrap,
                    const wxString& content)
{
    const wxString tag = options.headerRow ? wxS("th") : wxS("td");
    file.Write(wxS("\t\t<") + tag + (nowrap ? wxS(" nowrap>") : wxS(">")) + content + wxS("</") +
               tag + wxS(">") + kCellEnd);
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

// The number text of the non-spreadsheet cells: "0" for 0.0 (negative zero included).
wxString FloatCellText(float value)
{
    return value == 0.0f ? wxString(wxS("0")) : FormatFloat(value, 2);
}

wxString DoubleCellText(double value)
{
    return value == 0.0 ? wxString(wxS("0")) : FormatDouble(value);
}

// A number cell: in format 1 an "x:num" cell when `spreadsheetNumber`, else an "x:str" cell;
// in the other formats the general writer.
void WriteNumberCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                     const wxString& text, bool spreadsheetNumber)
{
    if (options.GetFormat() == ExportFormat::SpreadsheetHtml)
        WriteSpreadsheetCell(file, spreadsheetNumber ? wxS("num") : wxS("str"), text);
    else
        WriteExportCell(file, options, element, text, true);
}

bool IsLeapYear(int32_t year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A day the calendar has, in the years a DATE column holds.
bool IsCalendarDate(const CItemDate& date)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int32_t year = date.GetYear(), month = date.GetMonth(), day = date.GetDay();
    if (year < 1 || year > 9999 || month < 0 || month > 11 || day < 1)
        return false;
    const int days = kDays[month] + (month == 1 && IsLeapYear(year) ? 1 : 0);
    return day <= days;
}

void AppendListItem(wxString& list, const wxString& item)
{
    if (!list.empty())
        list += wxS(",");
    list += item;
}

void AppendSqlValue(wxString& columns, wxString& values, const wxString& column,
                    const wxString& value)
{
    AppendListItem(columns, QuoteSqlIdentifier(column));
    AppendListItem(values, value);
}

} // namespace

// --- cells

void WriteExportCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                     const wxString& value, bool include)
{
    if (!include)
        return;
    switch (options.GetFormat()) {
    case ExportFormat::Xml:
        WriteXmlElement(file, element, value, options);
        break;
    case ExportFormat::SpreadsheetHtml:
        WriteSpreadsheetCell(file, wxS("str"), HtmlText(value));
        break;
    case ExportFormat::Text:
        file.Write(value + wxS(", "));
        break;
    case ExportFormat::Csv:
        file.Write(CsvField(value) + wxS(";"));
        break;
    case ExportFormat::Html:
    case ExportFormat::HtmlWithPictures:
        WriteTableCell(file, options, true, HtmlText(value));
        break;
    default:
        break;
    }
}

void WriteExportTextCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                         const wxString& text, bool include)
{
    WriteExportCell(file, options, element, text, include);
}

void WriteExportHtmlCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                         const wxString& html, bool include)
{
    if (!include)
        return;
    const ExportFormat f = options.GetFormat();
    if (f == ExportFormat::SpreadsheetHtml)
        WriteSpreadsheetCell(file, wxS("str"), html);
    else if (IsHtmlTable(f))
        WriteTableCell(file, options, true, html);
    else
        WriteExportCell(file, options, element, html, true);
}

void WriteExportRichTextCell(CTextSink& file, const CExportOptions& options,
                             const wxString& element, const wxString& html,
                             const wxString& plainText, bool include)
{
    if (!include)
        return;
    if (plainText.empty()) {
        WriteExportCell(file, options, element, wxString(), true);
        return;
    }
    if (IsHtmlTable(options.GetFormat()))
        WriteTableCell(file, options, false, html);
    else
        WriteExportCell(file, options, element, plainText, true);
}

void WriteExportFloatCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                          float value, bool include)
{
    if (include)
        WriteNumberCell(file, options, element, FloatCellText(value), value == 0.0f);
}

void WriteExportDoubleCell(CTextSink& file, const CExportOptions& options,
                           const wxString& element, double value, bool include)
{
    if (include)
        WriteNumberCell(file, options, element, DoubleCellText(value), value == 0.0);
}

void WriteExportUnsignedCell(CTextSink& file, const CExportOptions& options,
                             const wxString& element, uint32_t value, bool include)
{
    if (include)
        WriteNumberCell(file, options, element, wxString::Format(wxS("%u"), value), true);
}

void WriteExportIntCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                        int32_t value, bool include)
{
    if (include)
        WriteNumberCell(file, options, element, wxString::Format(wxS("%d"), value), true);
}

void WriteExportYesNoCell(CTextSink& file, const CExportOptions& options,
                          const wxString& element, bool value, bool include)
{
    WriteExportCell(file, options, element, value ? wxS("Yes") : wxS("No"), include);
}

void WriteExportDateCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                         const CItemDate& date, bool include)
{
    if (!include)
        return;
    switch (options.GetFormat()) {
    case ExportFormat::SpreadsheetHtml:
        WriteSpreadsheetCell(file, wxS("num"), HtmlText(date.FormatNumeric()));
        break;
    case ExportFormat::Xml:
    case ExportFormat::Csv:
        WriteExportCell(file, options, element, date.FormatNumeric(), true);
        break;
    case ExportFormat::Text:
    case ExportFormat::Html:
    case ExportFormat::HtmlWithPictures:
        WriteExportCell(file, options, element, date.Format(), true);
        break;
    default:
        break;
    }
}

void WriteExportRowStart(CTextSink& file, CExportOptions& options)
{
    const ExportFormat f = options.GetFormat();
    if (f == ExportFormat::Xml)
        WriteXmlOpenTag(file, wxS("ITEM"), options);
    else if (f == ExportFormat::SpreadsheetHtml || IsHtmlTable(f))
        file.Write(wxS("\t<tr>\r\n"));
}

void WriteExportRowEnd(CTextSink& file, CExportOptions& options)
{
    switch (options.GetFormat()) {
    case ExportFormat::Xml:
        WriteXmlCloseTag(file, wxS("ITEM"), options);
        break;
    case ExportFormat::SpreadsheetHtml:
    case ExportFormat::Html:
    case ExportFormat::HtmlWithPictures:
        file.Write(wxS("\t</tr>\r\n"));
        break;
    case ExportFormat::Unknown:
        break;
    default:
        file.Write(kCellEnd);
        break;
    }
}

// --- SQL values

wxString QuoteSqlIdentifier(const wxString& name)
{
    wxString quoted = name;
    quoted.Replace(wxS("`"), wxS("``"));
    return wxS("`") + quoted + wxS("`");
}

wxString FormatSqlString(const wxString& text)
{
    if (text.empty())
        return wxS("NULL");
    wxString out;
    out.reserve(text.length() + 2 + text.length() / 8);
    out += '"';
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        switch ((*it).GetValue()) {
        case '\\': out += wxS("\\\\"); break;
        case '"': out += wxS("\\\""); break;
        case '\'': out += wxS("\\'"); break;
        case 0: out += wxS("\\0"); break;
        case '\r': out += wxS("\\r"); break;
        case '\n': out += wxS("\\n"); break;
        case 0x1A: out += wxS("\\Z"); break;
        default: out += *it; break;
        }
    }
    out += '"';
    return out;
}

void AppendSqlString(wxString& columns, wxString& values, const wxString& column,
                     const wxString& value, bool include)
{
    if (include)
        AppendSqlValue(columns, values, column, FormatSqlString(value));
}

void AppendSqlRichText(wxString& columns, wxString& values, const wxString& column,
                       const wxString& rtf, bool include)
{
    AppendSqlString(columns, values, column, rtf, include);
}

void AppendSqlBlob(wxString& columns, wxString& values, const wxString& column,
                   std::span<const uint8_t> bytes, bool include)
{
    if (!include)
        return;
    if (bytes.empty()) {
        AppendSqlValue(columns, values, column, wxS("NULL"));
        return;
    }
    static const char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 + bytes.size() * 2);
    hex += "0x";
    for (const uint8_t b : bytes) {
        hex += kHex[b >> 4];
        hex += kHex[b & 0x0F];
    }
    AppendSqlValue(columns, values, column, wxString::FromAscii(hex.data(), hex.size()));
}

void AppendSqlDate(wxString& columns, wxString& values, const wxString& column,
                   const CItemDate& date, bool include)
{
    if (!include)
        return;
    if (!IsCalendarDate(date)) {
        AppendSqlValue(columns, values, column, wxS("NULL"));
        return;
    }
    AppendSqlValue(columns, values, column,
                   wxString::Format(wxS("\"%04d-%02d-%02d\""), static_cast<int>(date.GetYear()),
                                    static_cast<int>(date.GetMonth() + 1), static_cast<int>(date.GetDay())));
}

void AppendSqlUnsigned(wxString& columns, wxString& values, const wxString& column,
                       uint32_t value, bool include)
{
    if (include)
        AppendSqlValue(columns, values, column, wxString::Format(wxS("%u"), value));
}

void AppendSqlInt(wxString& columns, wxString& values, const wxString& column, int32_t value,
                  bool include)
{
    if (include)
        AppendSqlValue(columns, values, column, wxString::Format(wxS("%d"), value));
}

void AppendSqlFloat(wxString& columns, wxString& values, const wxString& column, float value,
                    bool include)
{
    if (!include)
        return;
    if (!std::isfinite(value))
        AppendSqlValue(columns, values, column, wxS("NULL"));
    else
        AppendSqlValue(columns, values, column, FloatCellText(value));
}

wxString FormatSqlInsert(const wxString& table, const wxString& columns, const wxString& values)
{
    return wxS("INSERT INTO ") + QuoteSqlIdentifier(table) + wxS(" (") + columns +
           wxS(") VALUES(") + values + wxS(");\r\n");
}

void WriteSqlInsert(CTextSink& file, const wxString& table, const wxString& columns,
                    const wxString& values)
{
    file.Write(FormatSqlInsert(table, columns, values));
}

// --- structure description

void WriteFieldDescriptor(CTextSink& file, CExportOptions& options, const wxString& tag,
                          const wxString& type, const wxString& title)
{
    WriteXmlOpenTag(file, wxS("F"), options);
    WriteXmlElement(file, wxS("Tag"), tag, options);
    WriteXmlElement(file, wxS("Type"), type, options);
    WriteXmlElement(file, wxS("Title"), title, options);
    WriteXmlCloseTag(file, wxS("F"), options);
}

} // namespace vr
