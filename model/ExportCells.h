#pragma once
// The cells every export row is built from: one value turned into the text of one cell in the
// options' export format, the start and end of a row, the value formatters of SQL INSERT
// statements and the field descriptors of the XML structure description.
//
// Plain values and markup. Every writer that takes a value takes a plain text and makes it fit
// its format once, where it enters the file: XML elements are encoded by the XML writer, HTML
// cells (formats 1, 7, 8) are escaped, CSV fields are quoted when needed, SQL literals are
// escaped. Markup the program made itself (a comment's HTML, the links and picture cells of the
// sub-records) goes through WriteExportHtmlCell or WriteExportRichTextCell, which pass it into
// the HTML formats as it is; never give them a text a user typed.
//
// Every writer takes an include flag: when it is clear nothing is written at all. Formats 6 (RTF)
// and 9 (SQL dump) get no cells; a target of no known format gets nothing. The cells and rows
// are written by the options' format object (GetExportFormat), which callers also ask what the
// format carries.
#include "base/ExportOptions.h"
#include "base/TextSink.h"
#include "model/ExportFormat.h"

#include <wx/string.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vr {

class CItemDate;

// --- cells

// The general writer, by format: 0 an XML element named `element`; 1 "<td x:str>"; 2 the value
// and ", "; 3 the value and ";" (quoted when it holds ";", a double quote, CR or LF, inner
// double quotes doubled); 7, 8 "<th nowrap>" on the header row, else "<td nowrap>".
void WriteExportCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                     const wxString& value, bool include = true);
// A fixed text (header captions); the same as WriteExportCell.
void WriteExportTextCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                         const wxString& text, bool include = true);
// Markup the program made: into formats 1, 7 and 8 as it is (in the cells WriteExportCell
// writes there); into every other format as a plain value through WriteExportCell.
void WriteExportHtmlCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                         const wxString& html, bool include = true);
// A rich comment given as its HTML (markup, formats 7 and 8: "<th>"/"<td>" without nowrap) and
// its plain text (format 1 and the other formats). An empty plain text is an empty comment:
// an empty text cell.
void WriteExportRichTextCell(CTextSink& file, const CExportOptions& options,
                             const wxString& element, const wxString& html,
                             const wxString& plainText, bool include = true);
// Exact 0.0 is "0"; in format 1 the "x:num" cell 0, else the two-decimal text (12.5 -> "12.50",
// 12.0 -> "12") in an "x:str" cell. Decimals always with ".".
void WriteExportFloatCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                          float value, bool include = true);
void WriteExportDoubleCell(CTextSink& file, const CExportOptions& options,
                           const wxString& element, double value, bool include = true);
// "%u" / "%d"; an "x:num" cell in format 1.
void WriteExportUnsignedCell(CTextSink& file, const CExportOptions& options,
                             const wxString& element, uint32_t value, bool include = true);
void WriteExportIntCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                        int32_t value, bool include = true);
// "Yes" or "No", not translated.
void WriteExportYesNoCell(CTextSink& file, const CExportOptions& options,
                          const wxString& element, bool value, bool include = true);
// Format 1: "x:num" cell with "%d.%m.%Y"; 0 and 3: "%d.%m.%Y"; 2, 7, 8: the display text.
// An empty date is an empty cell.
void WriteExportDateCell(CTextSink& file, const CExportOptions& options, const wxString& element,
                         const CItemDate& date, bool include = true);

// The same with the element name and the texts in UTF-8: stored texts go into the file as they
// are kept, numbers are formatted on the stack.
void WriteExportUtf8Cell(CTextSink& file, const CExportOptions& options, std::string_view element,
                         std::string_view value, bool include = true);
void WriteExportRichTextCell(CTextSink& file, const CExportOptions& options, std::string_view element,
                             std::string_view html, std::string_view plainText, bool include = true);
void WriteExportFloatCell(CTextSink& file, const CExportOptions& options, std::string_view element,
                          float value, bool include = true);
void WriteExportDoubleCell(CTextSink& file, const CExportOptions& options, std::string_view element,
                           double value, bool include = true);
void WriteExportUnsignedCell(CTextSink& file, const CExportOptions& options, std::string_view element,
                             uint32_t value, bool include = true);
void WriteExportIntCell(CTextSink& file, const CExportOptions& options, std::string_view element,
                        int32_t value, bool include = true);
void WriteExportYesNoCell(CTextSink& file, const CExportOptions& options, std::string_view element,
                          bool value, bool include = true);
void WriteExportDateCell(CTextSink& file, const CExportOptions& options, std::string_view element,
                         const CItemDate& date, bool include = true);

// Format 0: the "ITEM" element opened (one level deeper) / closed; 1, 7, 8: "\t<tr>\r\n" /
// "\t</tr>\r\n"; the row end of formats 2, 3, 6 and 9 is CR LF.
void WriteExportRowStart(CTextSink& file, CExportOptions& options);
void WriteExportRowEnd(CTextSink& file, CExportOptions& options);

// --- SQL values
//
// Each formatter appends, when `include` is set, the back-quoted column name to `columns` and
// the value's literal to `values`, each after a "," when the list is not empty. The literals
// suit a MySQL/MariaDB server in strict mode: texts in double quotes with MySQL's backslash
// escapes, numbers as numbers, dates as a date or NULL.

// `name` in back-quotes (inner back-quotes doubled).
wxString QuoteSqlIdentifier(const wxString& name);
// NULL for an empty text; else the text in double quotes with \\, \", \', \0, \r, \n and \Z
// (Ctrl-Z) escaped, so no value can end its literal early.
wxString FormatSqlString(const wxString& text);

void AppendSqlString(wxString& columns, wxString& values, const wxString& column,
                     const wxString& value, bool include = true);
// A rich comment given as its RTF text: stored as a string.
void AppendSqlRichText(wxString& columns, wxString& values, const wxString& column,
                       const wxString& rtf, bool include = true);
// "0x" and two lower-case hex digits per byte; NULL for no bytes.
void AppendSqlBlob(wxString& columns, wxString& values, const wxString& column,
                   std::span<const uint8_t> bytes, bool include = true);
// "YYYY-MM-DD" in double quotes; NULL for an empty date or one the calendar does not have
// (31 February, years outside 1-9999), which a strict server refuses.
void AppendSqlDate(wxString& columns, wxString& values, const wxString& column,
                   const CItemDate& date, bool include = true);
void AppendSqlUnsigned(wxString& columns, wxString& values, const wxString& column,
                       uint32_t value, bool include = true);
void AppendSqlInt(wxString& columns, wxString& values, const wxString& column, int32_t value,
                  bool include = true);
// "0" for 0.0, else the two-decimal text; NULL for a value that is no number (NaN, infinite).
void AppendSqlFloat(wxString& columns, wxString& values, const wxString& column, float value,
                    bool include = true);

// The same into one row's lists kept in UTF-8, the column's name and the text given in UTF-8;
// a number's literal is written on the stack. AppendSqlNumber is AppendSqlFloat for doubles
// as well ("0", NULL for no number, else the two-decimal text).
struct CSqlRow
{
    std::string columns;
    std::string values;
};
void AppendSqlString(CSqlRow& row, std::string_view column, std::string_view value, bool include = true);
void AppendSqlUnsigned(CSqlRow& row, std::string_view column, uint32_t value, bool include = true);
void AppendSqlInt(CSqlRow& row, std::string_view column, int32_t value, bool include = true);
void AppendSqlNumber(CSqlRow& row, std::string_view column, double value, bool include = true);
void AppendSqlDate(CSqlRow& row, std::string_view column, const CItemDate& date, bool include = true);
void WriteSqlInsert(CTextSink& file, std::string_view table, const CSqlRow& row);
// A literal made elsewhere, as it is.
void AppendSqlLiteral(CSqlRow& row, std::string_view column, std::string_view literal);

// "INSERT INTO `table` (" columns ") VALUES(" values ");" and CR LF.
wxString FormatSqlInsert(const wxString& table, const wxString& columns, const wxString& values);
void WriteSqlInsert(CTextSink& file, const wxString& table, const wxString& columns,
                    const wxString& values);

// --- structure description

// One element "F" with the children "Tag", "Type" and "Title", in this order.
void WriteFieldDescriptor(CTextSink& file, CExportOptions& options, const wxString& tag,
                          const wxString& type, const wxString& title);
// The same with a fixed caption.
inline void WriteFieldDescriptorText(CTextSink& file, CExportOptions& options,
                                     const wxString& tag, const wxString& type,
                                     const wxString& title)
{
    WriteFieldDescriptor(file, options, tag, type, title);
}

} // namespace vr
