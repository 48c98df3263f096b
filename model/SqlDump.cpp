#include "model/SqlDump.h"

#include "model/ExportCells.h"

namespace vr {

void WriteSqlTableStructure(CTextSink& file, const wxString& table, const wxString& idColumn,
                            const std::vector<CSqlColumn>& columns)
{
    const wxString name = QuoteSqlIdentifier(table);
    const wxString id = QuoteSqlIdentifier(idColumn);
    wxString text;
    text << wxS("#\r\n# Table structure for table '") << MakeSqlCommentText(table) << wxS("'\r\n#\r\n\r\n")
         << wxS("DROP TABLE IF EXISTS ") << name << wxS(";\r\n\r\n")
         << wxS("CREATE TABLE ") << name << wxS(" (\r\n")
         << wxS("  ") << id << wxS(" ") << kSqlTypeId << wxS(",\r\n");
    for (const CSqlColumn& column : columns)
        if (column.include)
            text << wxS("  ") << QuoteSqlIdentifier(column.name) << wxS(" ") << column.type << wxS(",\r\n");
    text << wxS("  PRIMARY KEY  (") << id << wxS("),\r\n")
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
    for (wxString::iterator it = line.begin(); it != line.end(); ++it) {
        if (*it == '\r' || *it == '\n')
            *it = ' ';
    }
    return line;
}

} // namespace vr
