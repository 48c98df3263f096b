#pragma once
// The table structures and the value formatters of the SQL dump. Every kind writes one table
// of its own (and the pictures table) through these, so that each loads into a current MySQL or MariaDB server in
// its default strict mode with every value intact: names in back-quotes, MyISAM as the engine,
// the dump's own character set (UTF-8), texts of any length, dates as DATE (NULL when empty) and
// numbers in columns that hold every value the formatters below write.
#include "base/TextSink.h"

#include <wx/string.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vr {

class CItemDate;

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

// A kind's table: its name, its key column and its other columns in table order.
struct CSqlTable
{
    wxString name;
    wxString idColumn;
    std::vector<CSqlColumn> columns;
    // "PRIMARY KEY (" with one blank instead of two, as one kind's table has always had it.
    bool keyWithOneBlank = false;
};

// "#", "# Table structure for table '<table>'", "#", "", "DROP TABLE IF EXISTS", "",
// "CREATE TABLE" with the id column, the included columns, the keys on the id and the engine,
// then two empty lines. Every line ends with CR LF.
void WriteSqlTableStructure(CTextSink& file, const CSqlTable& table);
// "#", "# Dumping data for table '<table>'", "#", "".
void WriteSqlDumpingComment(CTextSink& file, const wxString& table);
// A text as the rest of a "#" comment line: line breaks become blanks, so nothing after them
// can become a statement.
wxString MakeSqlCommentText(const wxString& text);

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

} // namespace vr
