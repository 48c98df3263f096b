// The typed values of every format: numbers formatted on the stack, each handed to the format
// as a number's text or a plain value.
#include "exchange/ExportFormat.h"

#include "base/NumberFormat.h"

#include <charconv>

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

template <class Integer>
void WriteIntegerCell(const IExportFormat& format, CTextSink& file, const CExportOptions& options,
                      std::string_view element, Integer value)
{
    char buffer[16];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    format.WriteNumberCellUtf8(file, options, element, std::string_view(buffer, static_cast<size_t>(r.ptr - buffer)),
                               true);
}

} // namespace

// Zero is the one float typed as a number in spreadsheet HTML: the others are two-decimal texts.
void IExportFormat::WriteFloatCell(CTextSink& file, const CExportOptions& options, std::string_view element,
                                   float value) const
{
    CNumberText text;
    WriteNumberCellUtf8(file, options, element, NumberCellText(text, value, value == 0.0f), value == 0.0f);
}

void IExportFormat::WriteDoubleCell(CTextSink& file, const CExportOptions& options, std::string_view element,
                                    double value) const
{
    CNumberText text;
    WriteNumberCellUtf8(file, options, element, NumberCellText(text, value, value == 0.0), value == 0.0);
}

void IExportFormat::WriteUnsignedCell(CTextSink& file, const CExportOptions& options, std::string_view element,
                                      uint32_t value) const
{
    WriteIntegerCell(*this, file, options, element, value);
}

void IExportFormat::WriteIntCell(CTextSink& file, const CExportOptions& options, std::string_view element,
                                 int32_t value) const
{
    WriteIntegerCell(*this, file, options, element, value);
}

void IExportFormat::WriteYesNoCell(CTextSink& file, const CExportOptions& options, std::string_view element,
                                   bool value) const
{
    WriteCellUtf8(file, options, element, value ? "Yes" : "No");
}

} // namespace vr
