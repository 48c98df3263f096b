#pragma once
// The cells every export row is built from: one value turned into the text of one cell in the
// options' export format, and the start and end of a row. The SQL dump's value formatters are in
// SqlDump.h, the structure descriptors in FieldDef.h.
//
// Plain values and markup. Every writer that takes a value takes a plain text and makes it fit
// its format once, where it enters the file: XML elements are encoded by the XML writer, HTML
// cells (formats 1, 7, 8) are escaped, CSV fields are quoted when needed. Markup the program made itself (a comment's HTML, the links and picture cells of the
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

} // namespace vr
