#include "exchange/ExportFormats.h"

#include "model/ItemDate.h"

namespace vr::exportformat {

namespace {

// Each value followed by ", "; one line per row, so a value's line break is written as a blank.
// A spreadsheet opens such a file too: texts get the CSV export's formula guard, numbers and
// dates go in as they are.
class CTextFormat : public CCellFormat
{
public:
    CTextFormat() : CCellFormat(ExportFormat::Text) {}
    void WriteRowEnd(CTextSink& file, CExportOptions&) const override { file.Write(kLineEnd); }
    void WriteCellUtf8(CTextSink& file, const CExportOptions&, std::string_view, std::string_view value) const override
    {
        thread_local std::string storage;
        const std::string_view cell = SpreadsheetCellValue(value, true, storage);
        WriteValue(file, cell, StartsLikeFormula(cell));
    }
    void WriteNumberCellUtf8(CTextSink& file, const CExportOptions&, std::string_view, std::string_view text,
                             bool) const override
    {
        thread_local std::string storage;
        WriteValue(file, SpreadsheetCellValue(text, true, storage), false);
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

} // namespace

const IExportFormat& TextFormat()
{
    static const CTextFormat format;
    return format;
}

} // namespace vr::exportformat
