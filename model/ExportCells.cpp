/*
 * Turns the values of an exported record into cells and hands them to the format object that
 * GetExportFormat returns for the options. The value's text is settled here for numbers and yes/no
 * answers, while the format object does the writing and receives dates unconverted. Numbers,
 * yes/no answers and dates have a UTF-8 version that does the work and a wxString version that
 * only converts the element name. A cell whose include argument is false is skipped entirely, not
 * written empty. Row start and row end go to the same format object and have no such switch.
 */
#include "model/ExportCells.h"

#include "base/NumberFormat.h"
#include "base/XmlWriter.h"
#include "model/ItemDate.h"

#include <charconv>

namespace vr {

namespace {

// The number text of the cells: "0" for 0.0 (negative zero included).
std::string_view NumberCellText(CNumberText& text, double value, bool zero)
{
    // The caller decides what zero is, in the value's own type. The test is exact: 0.004 is not
    // zero and takes the two-decimal path below.
    if (zero)
        return "0";
    FormatDecimalsTo(text, value, 2);
    // The returned view reads from the caller's text object, which must therefore live until the
    // cell is written.
    return text.text;
}

template <class Integer>
void WriteIntegerCell(CTextSink& file, const CExportOptions& options, std::string_view element, Integer value)
{
    // Large enough for both 32-bit types: "4294967295" takes 10 characters and "-2147483648" takes
    // 11, so to_chars cannot run out of room and its error code needs no check. A 64-bit type can
    // need 20 characters and would require a larger buffer.
    char buffer[16];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the length comes from its end pointer. The final
    // true marks the cell as a number.
    GetExportFormat(options).WriteNumberCellUtf8(file, options, element,
                                                  std::string_view(buffer, static_cast<size_t>(r.ptr - buffer)), true);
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

// Uses the format's markup call instead of WriteCell, so the format knows that the value is HTML
// and not plain text.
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
    // The plain text decides whether there is content, because HTML can consist of tags alone. An
    // empty text still produces an empty cell, so the element is not missing from the record.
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
    // Same rule as in the wxString version: markup without plain text becomes an empty cell.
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
    // The zero test is passed twice: once to choose the text "0", once to mark the cell as a
    // number.
    GetExportFormat(options).WriteNumberCellUtf8(file, options, element,
                                                  NumberCellText(text, value, value == 0.0f), value == 0.0f);
}

// Kept apart from the float version because narrowing would change the zero test: 1e-60 is not
// zero as a double but becomes 0 as a float.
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

// The words are fixed English and do not follow the interface language. The cell is written as
// text, and the include test is left to WriteExportUtf8Cell.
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
    // The temporary CUtf8Name lives until the end of this statement, so its view stays valid for
    // the whole call. Keeping the view in a variable without also keeping the name object would
    // leave it dangling. The other wxString versions below rely on the same lifetime.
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

// The options are not const here, unlike in the cell functions, so a format may change them at row
// boundaries.
void WriteExportRowStart(CTextSink& file, CExportOptions& options)
{
    GetExportFormat(options).WriteRowStart(file, options);
}

void WriteExportRowEnd(CTextSink& file, CExportOptions& options)
{
    GetExportFormat(options).WriteRowEnd(file, options);
}

} // namespace vr
