#include "model/ExportCells.h"

#include "base/NumberFormat.h"
#include "base/XmlWriter.h"
#include "model/ItemDate.h"

#include <charconv>
#include <cmath>

namespace vr {

namespace {

// The number text of the cells: "0" for 0.0 (negative zero included).
std::string_view NumberCellText(CNumberText& text, double value, bool zero)
{
    if (zero)
        return "0";
    FormatDecimalsTo(text, value, 2);
    return text.text;
}

wxString FloatCellText(float value)
{
    CNumberText text;
    const std::string_view digits = NumberCellText(text, value, value == 0.0f);
    return wxString::FromAscii(digits.data(), digits.size());
}

template <class Integer>
void WriteIntegerCell(CTextSink& file, const CExportOptions& options, std::string_view element, Integer value)
{
    char buffer[16];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    GetExportFormat(options).WriteNumberCellUtf8(file, options, element,
                                                  std::string_view(buffer, static_cast<size_t>(r.ptr - buffer)), true);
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
    if (include)
        GetExportFormat(options).WriteCell(file, options, element, value);
}

void WriteExportTextCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                         const wxString& text, bool include)
{
    WriteExportCell(file, options, element, text, include);
}

void WriteExportHtmlCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                         const wxString& html, bool include)
{
    if (include)
        GetExportFormat(options).WriteMarkupCell(file, options, element, html);
}

void WriteExportRichTextCell(CTextSink& file, const CExportOptions& options,
                             const wxString& element, const wxString& html,
                             const wxString& plainText, bool include)
{
    if (!include)
        return;
    if (plainText.empty())
        WriteExportCell(file, options, element, wxString(), true);
    else
        GetExportFormat(options).WriteRichTextCell(file, options, element, html, plainText);
}

void WriteExportUtf8Cell(CTextSink& file, const CExportOptions& options, std::string_view element,
                         std::string_view value, bool include)
{
    if (include)
        GetExportFormat(options).WriteCellUtf8(file, options, element, value);
}

void WriteExportRichTextCell(CTextSink& file, const CExportOptions& options, std::string_view element,
                             std::string_view html, std::string_view plainText, bool include)
{
    if (!include)
        return;
    if (plainText.empty())
        GetExportFormat(options).WriteCellUtf8(file, options, element, {});
    else
        GetExportFormat(options).WriteRichTextCellUtf8(file, options, element, html, plainText);
}

// Zero is the one float typed as a number in spreadsheet HTML: the others are two-decimal texts.
void WriteExportFloatCell(CTextSink& file, const CExportOptions& options, std::string_view element, float value,
                          bool include)
{
    if (!include)
        return;
    CNumberText text;
    GetExportFormat(options).WriteNumberCellUtf8(file, options, element,
                                                  NumberCellText(text, value, value == 0.0f), value == 0.0f);
}

void WriteExportDoubleCell(CTextSink& file, const CExportOptions& options, std::string_view element,
                           double value, bool include)
{
    if (!include)
        return;
    CNumberText text;
    GetExportFormat(options).WriteNumberCellUtf8(file, options, element, NumberCellText(text, value, value == 0.0),
                                                  value == 0.0);
}

void WriteExportUnsignedCell(CTextSink& file, const CExportOptions& options, std::string_view element,
                             uint32_t value, bool include)
{
    if (include)
        WriteIntegerCell(file, options, element, value);
}

void WriteExportIntCell(CTextSink& file, const CExportOptions& options, std::string_view element, int32_t value,
                        bool include)
{
    if (include)
        WriteIntegerCell(file, options, element, value);
}

void WriteExportYesNoCell(CTextSink& file, const CExportOptions& options, std::string_view element, bool value,
                          bool include)
{
    WriteExportUtf8Cell(file, options, element, value ? "Yes" : "No", include);
}

void WriteExportDateCell(CTextSink& file, const CExportOptions& options, std::string_view element,
                         const CItemDate& date, bool include)
{
    if (include)
        GetExportFormat(options).WriteDateCellUtf8(file, options, element, date);
}

void WriteExportFloatCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                          float value, bool include)
{
    WriteExportFloatCell(file, options, CUtf8Name(element).View(), value, include);
}

void WriteExportDoubleCell(CTextSink& file, const CExportOptions& options,
                           const wxString& element, double value, bool include)
{
    WriteExportDoubleCell(file, options, CUtf8Name(element).View(), value, include);
}

void WriteExportUnsignedCell(CTextSink& file, const CExportOptions& options,
                             const wxString& element, uint32_t value, bool include)
{
    WriteExportUnsignedCell(file, options, CUtf8Name(element).View(), value, include);
}

void WriteExportIntCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                        int32_t value, bool include)
{
    WriteExportIntCell(file, options, CUtf8Name(element).View(), value, include);
}

void WriteExportYesNoCell(CTextSink& file, const CExportOptions& options,
                          const wxString& element, bool value, bool include)
{
    WriteExportYesNoCell(file, options, CUtf8Name(element).View(), value, include);
}

void WriteExportDateCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                         const CItemDate& date, bool include)
{
    WriteExportDateCell(file, options, CUtf8Name(element).View(), date, include);
}

void WriteExportRowStart(CTextSink& file, CExportOptions& options)
{
    GetExportFormat(options).WriteRowStart(file, options);
}

void WriteExportRowEnd(CTextSink& file, CExportOptions& options)
{
    GetExportFormat(options).WriteRowEnd(file, options);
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
