#include "exchange/ExportFormats.h"

#include "model/ItemDate.h"

namespace vr::exportformat {

namespace {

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
        thread_local std::string storage;
        const std::string_view cell = SpreadsheetCellValue(value, false, storage);
        WriteField(file, cell, StartsLikeFormula(cell));
    }
    void WriteNumberCellUtf8(CTextSink& file, const CExportOptions&, std::string_view, std::string_view text,
                             bool) const override
    {
        thread_local std::string storage;
        WriteField(file, SpreadsheetCellValue(text, false, storage), false);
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

} // namespace

const IExportFormat& CsvFormat()
{
    static const CCsvFormat format;
    return format;
}

} // namespace vr::exportformat
