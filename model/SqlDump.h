#pragma once
// The table structures of the SQL dump. Every kind writes one table of its own (and the
// pictures table) through these, so that each loads into a current MySQL or MariaDB server in
// its default strict mode with every value intact: names in back-quotes, MyISAM as the engine,
// the dump's own character set (UTF-8), texts of any length, dates as DATE (NULL when empty) and
// numbers in columns that hold every value the formatters of ExportCells.h write.
#include "base/TextSink.h"

#include <wx/string.h>

#include <vector>

namespace vr {

// Column types.
inline const wxChar* const kSqlTypeId = wxS("int(11) unsigned NOT NULL auto_increment");
inline const wxChar* const kSqlTypeText = wxS("mediumtext default NULL");
inline const wxChar* const kSqlTypeUnsigned = wxS("int(11) unsigned NOT NULL default '0'");
inline const wxChar* const kSqlTypeInt = wxS("int(11) NOT NULL default '0'");
inline const wxChar* const kSqlTypeFlag = wxS("int(2) unsigned default '0'");
// A float value may be NULL when it is no number.
inline const wxChar* const kSqlTypeDouble = wxS("double default '0'");
inline const wxChar* const kSqlTypeDate = wxS("date default NULL");
inline const wxChar* const kSqlTypeBlob = wxS("longblob default NULL");

struct CSqlColumn
{
    wxString name;
    wxString type;
    // Columns whose include flag is clear are left out of the table (and of every row).
    bool include = true;
};

// "#", "# Table structure for table '<table>'", "#", "", "DROP TABLE IF EXISTS", "",
// "CREATE TABLE" with the id column, the included columns, the keys on the id and the engine,
// then two empty lines. Every line ends with CR LF.
void WriteSqlTableStructure(CTextSink& file, const wxString& table, const wxString& idColumn,
                            const std::vector<CSqlColumn>& columns);
// "#", "# Dumping data for table '<table>'", "#", "".
void WriteSqlDumpingComment(CTextSink& file, const wxString& table);
// A text as the rest of a "#" comment line: line breaks become blanks, so nothing after them
// can become a statement.
wxString MakeSqlCommentText(const wxString& text);

} // namespace vr
