/*
 * Builds the text of a SQL dump: table structures, comment lines and INSERT statements put
 * together one column at a time. A row is two parallel comma-separated lists, names and literals,
 * which grow together through AppendSqlLiteral and so stay in step. The formatting itself is done
 * in UTF-8 on a CSqlRow; the wxString overloads run it on a fresh row and join the result to their
 * own lists. Once a row's columns are in, WriteSqlInsert wraps both lists into one statement.
 */
#include "model/SqlDump.h"

#include "base/NumberFormat.h"
#include "model/ItemDate.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>

namespace vr {

namespace {

// A number's literal: "0" for 0.0 (negative zero included), else the two-decimal text.
std::string_view NumberText(CNumberText& text, double value)
{
    if (value == 0.0)
        return "0";
    // The result may point into `text`, so the caller keeps that buffer alive until the literal is
    // copied.
    FormatDecimalsTo(text, value, 2);
    return text.text;
}

bool IsLeapYear(int32_t year)
{
    // 2024 and 2000 are leap years; 1900 is not, being divisible by 100 but not by 400.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// A day the calendar has, in the years a DATE column holds.
bool IsCalendarDate(const CItemDate& date)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Months count from 0 here, so February is 1. The range check comes before the month is used
    // as an index into kDays.
    const int32_t year = date.GetYear(), month = date.GetMonth(), day = date.GetDay();
    if (year < 1 || year > 9999 || month < 0 || month > 11 || day < 1)
        return false;
    // 29 February passes for 2024 (28 + 1 days) and fails for 2023 (28 days).
    const int days = kDays[month] + (month == 1 && IsLeapYear(year) ? 1 : 0);
    return day <= days;
}

void QuoteIdentifierInto(std::string& out, std::string_view name)
{
    out += '`';
    // Each round copies up to and including the next back-quote and then adds a second one, so a`b
    // comes out as `a``b`. The prefix is removed only after the body has used it.
    for (size_t quote; (quote = name.find('`')) != std::string_view::npos; name.remove_prefix(quote + 1)) {
        out.append(name.substr(0, quote + 1));
        out += '`';
    }
    out.append(name);
    out += '`';
}

void AppendQuotedIdentifier(std::string& list, std::string_view name)
{
    // A quoted name is never shorter than its two back-quotes, so a list that holds a column is
    // never empty and the comma test holds even for an empty name.
    if (!list.empty())
        list += ',';
    QuoteIdentifierInto(list, name);
}

template <class Integer>
void AppendSqlInteger(CSqlRow& row, std::string_view column, Integer value)
{
    // The longest 32-bit value, -2147483648, takes 11 characters, so to_chars cannot run out of
    // room. It writes no terminating zero; the length comes from the end pointer.
    char buffer[16];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    AppendSqlLiteral(row, column, std::string_view(buffer, static_cast<size_t>(r.ptr - buffer)));
}

// Runs one of the row writers on a row of its own and adds what it made to lists kept as
// wxStrings.
template <class Append>
void AppendToWxLists(wxString& columns, wxString& values, Append append)
{
    // The fresh row starts with empty lists, so the writer adds no comma of its own; the separator
    // is decided below, against the caller's lists.
    CSqlRow row;
    append(row);
    // A writer that added nothing must not leave a stray comma behind.
    if (row.columns.empty())
        return;
    for (auto [list, part] : {std::pair<wxString*, const std::string*>{&columns, &row.columns}, {&values, &row.values}}) {
        if (!list->empty())
            *list += wxS(",");
        *list += wxString::FromUTF8(part->data(), part->size());
    }
}

std::string Utf8Of(const wxString& text)
{
    // The length is taken from the buffer, not searched for, so a zero character inside the text
    // survives to be escaped later.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

} // namespace


void WriteSqlTableStructure(CTextSink& file, const CSqlTable& table)
{
    const wxString name = QuoteSqlIdentifier(table.name);
    const wxString id = QuoteSqlIdentifier(table.idColumn);
    wxString text;
    text << wxS("#\r\n# Table structure for table '") << MakeSqlCommentText(table.name) << wxS("'\r\n#\r\n\r\n")
         << wxS("DROP TABLE IF EXISTS ") << name << wxS(";\r\n\r\n")
         << wxS("CREATE TABLE ") << name << wxS(" (\r\n")
         << wxS("  ") << id << wxS(" ") << kSqlTypeId << wxS(",\r\n");
    // Each column line can end in a comma because the key lines always follow. The id column is
    // written separately above, so it must not appear among `columns` too.
    for (const CSqlColumn& column : table.columns)
        if (column.include)
            text << wxS("  ") << QuoteSqlIdentifier(column.name) << wxS(" ") << column.type << wxS(",\r\n");
    text << (table.keyWithOneBlank ? wxS("  PRIMARY KEY (") : wxS("  PRIMARY KEY  (")) << id << wxS("),\r\n")
         << wxS("  UNIQUE KEY ") << id << wxS(" (") << id << wxS(")\r\n")
         << wxS(") ENGINE=MyISAM DEFAULT CHARSET=utf8mb4;\r\n\r\n\r\n");
    file.Write(text);
}

void WriteSqlDumpingComment(CTextSink& file, const wxString& table)
{
    file.Write(wxS("#\r\n# Dumping data for table '") + MakeSqlCommentText(table) + wxS("'\r\n#\r\n\r\n"));
}

wxString MakeSqlCommentText(const wxString& text)
{
    wxString line = text;
    // Characters are replaced one for one: a CR LF pair becomes two blanks and the length stays
    // the same.
    for (wxString::iterator it = line.begin(); it != line.end(); ++it) {
        if (*it == '\r' || *it == '\n')
            *it = ' ';
    }
    return line;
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
    // The column name is a dummy: only the values list is returned, and with a single value in it
    // there is no comma.
    CSqlRow row;
    AppendSqlString(row, "c", Utf8Of(text));
    return wxString::FromUTF8(row.values.data(), row.values.size());
}

void AppendSqlLiteral(CSqlRow& row, std::string_view column, std::string_view literal)
{
    AppendQuotedIdentifier(row.columns, column);
    // The comma depends on the list having text, so a literal must not be empty: an empty first
    // one would leave fewer values than columns.
    if (!row.values.empty())
        row.values += ',';
    row.values.append(literal);
}

void AppendSqlString(CSqlRow& row, std::string_view column, std::string_view value, bool include)
{
    if (!include)
        return;
    if (value.empty()) {
        AppendSqlLiteral(row, column, "NULL");
        return;
    }
    // Only the opening quote goes in as the literal, which settles the name and the comma; the
    // rest is added straight to the values list without a temporary string.
    AppendSqlLiteral(row, column, "\"");
    std::string& out = row.values;
    // Start of the stretch not copied yet; ordinary bytes are copied in whole runs, not singly.
    size_t run = 0;
    for (size_t i = 0; i < value.size(); ++i) {
        std::string_view escape;
        switch (value[i]) {
        case '\\': escape = "\\\\"; break;
        case '"': escape = "\\\""; break;
        case '\'': escape = "\\'"; break;
        case 0: escape = "\\0"; break;
        case '\r': escape = "\\r"; break;
        case '\n': escape = "\\n"; break;
        case 0x1A: escape = "\\Z"; break;
        // Continues the for loop, leaving the byte in the current run. Bytes of multi-byte UTF-8
        // characters all end up here, as none equals an ASCII code.
        default: continue;
        }
        // For a"b the run "a" is copied, then \" is added and `run` becomes 2; the tail "b"
        // follows after the loop.
        out.append(value.substr(run, i - run));
        out.append(escape);
        run = i + 1;
    }
    out.append(value.substr(run));
    out += '"';
}

void AppendSqlUnsigned(CSqlRow& row, std::string_view column, uint32_t value, bool include)
{
    if (include)
        AppendSqlInteger(row, column, value);
}

void AppendSqlInt(CSqlRow& row, std::string_view column, int32_t value, bool include)
{
    if (include)
        AppendSqlInteger(row, column, value);
}

void AppendSqlNumber(CSqlRow& row, std::string_view column, double value, bool include)
{
    if (!include)
        return;
    CNumberText text;
    AppendSqlLiteral(row, column, !std::isfinite(value) ? std::string_view("NULL") : NumberText(text, value));
}

void AppendSqlDate(CSqlRow& row, std::string_view column, const CItemDate& date, bool include)
{
    if (!include)
        return;
    if (!IsCalendarDate(date)) {
        AppendSqlLiteral(row, column, "NULL");
        return;
    }
    // a calendar date has a year of four digits at most
    char buffer[16];
    // Month 2 is written as 03. The text is always 12 characters with its quotes, so it fits the
    // buffer.
    const int n = std::snprintf(buffer, sizeof buffer, "\"%04d-%02d-%02d\"", static_cast<int>(date.GetYear()),
                                static_cast<int>(date.GetMonth() + 1), static_cast<int>(date.GetDay()));
    AppendSqlLiteral(row, column, std::string_view(buffer, static_cast<size_t>(n)));
}

void WriteSqlInsert(CTextSink& file, std::string_view table, const CSqlRow& row)
{
    // Kept per thread so that its capacity is reused from row to row; the lists are written
    // directly, without being copied into it.
    thread_local std::string head;
    head = "INSERT INTO ";
    QuoteIdentifierInto(head, table);
    head += " (";
    file.WriteBytes(head);
    file.WriteBytes(row.columns);
    file.WriteBytes(") VALUES(");
    file.WriteBytes(row.values);
    file.WriteBytes(");\r\n");
}

void AppendSqlString(wxString& columns, wxString& values, const wxString& column,
                     const wxString& value, bool include)
{
    // The temporary UTF-8 strings live until the inner call returns, and the row has copied them
    // by then.
    if (include)
        AppendToWxLists(columns, values,
                        [&](CSqlRow& row) { AppendSqlString(row, Utf8Of(column), Utf8Of(value)); });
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
    static const char kHex[] = "0123456789abcdef";
    std::string hex = bytes.empty() ? "NULL" : "0x";
    hex.reserve(2 + bytes.size() * 2);
    // High half first: 0x4F gives "4f". With no bytes the loop does not run and NULL stands alone.
    for (const uint8_t b : bytes) {
        hex += kHex[b >> 4];
        hex += kHex[b & 0x0F];
    }
    AppendToWxLists(columns, values, [&](CSqlRow& row) { AppendSqlLiteral(row, Utf8Of(column), hex); });
}

void AppendSqlDate(wxString& columns, wxString& values, const wxString& column,
                   const CItemDate& date, bool include)
{
    if (include)
        AppendToWxLists(columns, values, [&](CSqlRow& row) { AppendSqlDate(row, Utf8Of(column), date); });
}

void AppendSqlUnsigned(wxString& columns, wxString& values, const wxString& column,
                       uint32_t value, bool include)
{
    if (include)
        AppendToWxLists(columns, values, [&](CSqlRow& row) { AppendSqlUnsigned(row, Utf8Of(column), value); });
}

void AppendSqlInt(wxString& columns, wxString& values, const wxString& column, int32_t value,
                  bool include)
{
    if (include)
        AppendToWxLists(columns, values, [&](CSqlRow& row) { AppendSqlInt(row, Utf8Of(column), value); });
}

void AppendSqlFloat(wxString& columns, wxString& values, const wxString& column, float value,
                    bool include)
{
    // The float widens to double without loss, so both kinds share one formatter.
    if (include)
        AppendToWxLists(columns, values, [&](CSqlRow& row) { AppendSqlNumber(row, Utf8Of(column), value); });
}

wxString FormatSqlInsert(const wxString& table, const wxString& columns, const wxString& values)
{
    // Only the table name is quoted here; the lists must already hold quoted names and finished
    // literals.
    return wxS("INSERT INTO ") + QuoteSqlIdentifier(table) + wxS(" (") + columns +
           wxS(") VALUES(") + values + wxS(");\r\n");
}

void WriteSqlInsert(CTextSink& file, const wxString& table, const wxString& columns,
                    const wxString& values)
{
    file.Write(FormatSqlInsert(table, columns, values));
}

} // namespace vr
