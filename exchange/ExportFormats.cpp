#include "exchange/ExportFormats.h"

#include "base/XmlWriter.h"
#include "model/ItemDate.h"
#include "model/RichComment.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vr {

namespace exportformat {

const wxString kLineEnd = wxS("\r\n");

void WriteLines(CTextSink& file, std::initializer_list<const wxChar*> lines)
{
    wxString text;
    for (const wxChar* line : lines)
        text << line << kLineEnd;
    file.Write(text);
}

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
    if (plain) {
        WriteSafeXmlUtf8(file, content);
        return;
    }
    // markup made from values (a comment's page) may carry a value's NUL, which HTML cannot
    for (size_t zero; (zero = content.find('\0')) != std::string_view::npos; content.remove_prefix(zero + 1))
        file.WriteBytes(content.substr(0, zero));
    file.WriteBytes(content);
}

wxString HtmlText(const wxString& value)
{
    return MakeSafeXmlString(value);
}

const wxChar* const kMetaUtf8 = wxS("\t<meta http-equiv=\"Content-type\" content=\"text/html; charset=UTF-8\" />");


} // namespace exportformat

using namespace exportformat;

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

namespace {

bool IsCellControl(char c, bool breaks)
{
    return static_cast<unsigned char>(c) <= '\r' && (c == '\0' || (breaks && (c == '\r' || c == '\n')));
}

// Where the value's first NUL or, with `breaks`, CR or LF is; npos without one. Every value of an
// export passes here: libc's memchr finds a NUL fastest, and one comparison per character finds
// the three, where find_first_of would search its set for each.
size_t FirstCellControl(std::string_view value, bool breaks)
{
    if (!breaks) {
        const void* zero = value.empty() ? nullptr : std::memchr(value.data(), '\0', value.size());
        return zero ? static_cast<size_t>(static_cast<const char*>(zero) - value.data()) : std::string_view::npos;
    }
    for (size_t i = 0; i < value.size(); ++i)
        if (IsCellControl(value[i], true))
            return i;
    return std::string_view::npos;
}

} // namespace

std::string_view SpreadsheetCellValue(std::string_view value, bool breaksToBlanks, std::string& storage)
{
    const size_t first = FirstCellControl(value, breaksToBlanks);
    if (first == std::string_view::npos)
        return value;
    storage.clear();
    storage.reserve(value.size());
    // the runs between the changed characters go over whole
    size_t start = 0;
    for (size_t i = first; i < value.size(); ++i) {
        const char c = value[i];
        if (!IsCellControl(c, breaksToBlanks))
            continue;
        storage.append(value.substr(start, i - start));
        if (c != '\0') {
            if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n')
                ++i;
            storage += ' ';
        }
        start = i + 1;
    }
    storage.append(value.substr(start));
    return storage;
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
    static const CFormatBase unknown{ExportFormat::Unknown};
    switch (id) {
    case ExportFormat::Xml: return XmlFormat();
    case ExportFormat::SpreadsheetHtml: return SpreadsheetFormat();
    case ExportFormat::Text: return TextFormat();
    case ExportFormat::Csv: return CsvFormat();
    case ExportFormat::Rtf: return RtfFormat();
    case ExportFormat::Html: return HtmlFormat(false);
    case ExportFormat::HtmlWithPictures: return HtmlFormat(true);
    case ExportFormat::Sql: return SqlFormat();
    default: return unknown;
    }
}

} // namespace vr
