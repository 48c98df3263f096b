/*
 * Writes an export as an HTML table whose cells carry type marks for a spreadsheet. The file start
 * opens the page and the table, the cells follow, and the file end closes what was opened, so the
 * two must be changed together. The different kinds of cell all end in one helper and differ only
 * in the type mark and in whether the content is escaped. The format holds no data of its own, so
 * one shared constant object serves all callers.
 */
#include "exchange/ExportFormats.h"

#include "model/ItemDate.h"

namespace vr::exportformat {

namespace {

// HTML a spreadsheet opens: "x:str" and "x:num" cells, read by the namespaces of the one root
// element.
class CSpreadsheetFormat : public CTableFormat
{
public:
    CSpreadsheetFormat() : CTableFormat(ExportFormat::SpreadsheetHtml) {}

    // The html, body, div and table elements stay open here for the rows to come. The x prefix
    // declared on the root element is what gives "x:str" and "x:num" their meaning, so the cells
    // depend on that line.
    void WriteFileStart(CTextSink& file, CExportOptions&, const wxString&) const override
    {
        WriteLines(file, {wxS("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                              "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"),
                          wxS("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\""),
                          wxS("xmlns:x=\"urn:schemas-microsoft-com:office:excel\""),
                          wxS("xmlns=\"http://www.w3.org/TR/REC-html40\">"), wxS(""), wxS("<head>"), kMetaUtf8,
                          wxS("<style id=\"Classeur1_16681_Styles\">"), wxS("</style>"), wxS(""), wxS("</head>"),
                          wxS("<body>"), wxS(""),
                          wxS("<div id=\"Classeur1_16681\" align=center x:publishsource=\"Excel\">"), wxS(""),
                          wxS("<table border=0 cellpadding=0 cellspacing=0 width=100% "
                              "style='border-collapse: collapse'>")});
    }
    void WriteFileEnd(CTextSink& file, CExportOptions&) const override
    {
        WriteLines(file, {wxS("</table>"), wxS("</div>"), wxS("</body>"), wxS("</html>")});
    }
    void WriteCellUtf8(CTextSink& file, const CExportOptions&, std::string_view, std::string_view value) const override
    {
        WriteTyped(file, false, value, true);
    }
    void WriteMarkupCellUtf8(CTextSink& file, const CExportOptions&, std::string_view,
                             std::string_view html) const override
    {
        // The content is markup already; escaping it would show its tags as text in the cell.
        WriteTyped(file, false, html, false);
    }
    void WriteNumberCellUtf8(CTextSink& file, const CExportOptions&, std::string_view, std::string_view text,
                             bool typed) const override
    {
        // The caller decides whether the text counts as a number; when it does not, the cell is
        // marked as a string. The text is written unescaped, so it must hold nothing that HTML
        // would read as markup.
        WriteTyped(file, typed, text, false);
    }
    void WriteDateCellUtf8(CTextSink& file, const CExportOptions&, std::string_view,
                           const CItemDate& date) const override
    {
        // Working space for the date's text. Both locals outlive the write below, so a view into
        // either of them stays valid until the cell is out.
        char buffer[16];
        std::string other;
        WriteTyped(file, true, NumericDate(date, buffer, other), true);
    }

private:
    // "\t\t<td x:type>content</td>\r\n", a plain value escaped on the way
    static void WriteTyped(CTextSink& file, bool number, std::string_view content, bool plain)
    {
        // A typed number 7 comes out as "<td x:num>7</td>", the same text untyped as "<td
        // x:str>7</td>", each after two tabs.
        file.WriteBytes(number ? "\t\t<td x:num>" : "\t\t<td x:str>");
        WriteContent(file, content, plain);
        file.WriteBytes("</td>\r\n");
    }
};

} // namespace

const IExportFormat& SpreadsheetFormat()
{
    static const CSpreadsheetFormat format;
    return format;
}

} // namespace vr::exportformat
