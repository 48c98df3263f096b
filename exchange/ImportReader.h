#pragma once
// Reading an import file into import rows: delimited text (one separator character, double quotes
// protecting separators and line breaks) or the records of an XML file, then the preparation that
// makes all rows equally long and drops columns that hold nothing. No window code.
#include <wx/string.h>

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace vr {

class CItemList;

// The separator code that asks for the automatic choice.
constexpr wxChar kImportAutoSeparator = wxS('x');

// --- delimited text

// Appends the fields of one line (or one record whose quoted fields span lines) to `out`; each is
// cleaned by UnquoteCsvField when `clean` is set. An empty text gives no field; a separator at its
// very end gives no trailing field.
void SplitCsvLine(const wxString& line, std::vector<wxString>& out, wxChar separator, bool clean);
// The position of the first separator from `start` outside double quotes (every quote toggles),
// or wxString::npos.
size_t FindCsvSeparator(const wxString& text, wxChar separator, size_t start = 0);
// Trims white space, drops one pair of enclosing double quotes and makes every doubled quote single.
void UnquoteCsvField(wxString& field);

// Splits a whole decoded text into its records: a line break ends a record unless it lies inside
// a field that opened with a double quote; a quote left open at the end of the text makes the
// rest be read line by line. Each record keeps its line break, as a line read from a file does.
std::vector<wxString> SplitCsvRecords(const wxString& text);

// Progress of a reading, in percent.
using ImportProgress = std::function<void(int percent)>;

// Fills `rows` (reset first) with one import row per record of the text; blank lines give none.
// Progress runs from `from` to `to`.
void ReadImportTextRows(const wxString& text, CItemList& rows, wxChar separator,
                        const ImportProgress& progress = {}, int from = 0, int to = 100);
// The automatic choice: the separator among ';', ',', '|' and TAB whose rows are strictly the
// widest wins and its rows stay; with no clear winner the TAB rows stay and TAB is returned.
wxChar ReadImportTextAuto(const wxString& text, CItemList& rows, const ImportProgress& progress = {});

// --- XML

// Fills `rows` (reset first) with one row per element child of the root element that holds a
// value; `names` is the shared column-name list. False, with the reader's message, when the bytes
// are not well-formed XML or the records would make far more empty cells than they hold values.
// No external entity or document type is ever loaded.
bool ReadImportXmlRows(std::string_view bytes, CItemList& rows, std::vector<wxString>& names,
                       wxString& error, const wxString& path);

// --- files

enum class ImportFileType { None, Text, Xml };
// By the last three characters of the path, without regard to case: "xml", "csv" or "txt".
ImportFileType GetImportFileType(const wxString& path);

// Reads the file into `rows` by its type: XML, or text with `separator` (kImportAutoSeparator
// for the automatic choice). Returns the one message to show, empty when rows are ready: the
// reader's message for a file that cannot be read or parsed, else the "no data" message when it
// gives no rows. The rows are prepared (PrepareImportRows) when there are any; rows that cannot
// be prepared, or an XML file whose records would need far more empty cells than they hold
// values, give the reader's message.
wxString ReadImportFile(const wxString& path, wxChar separator, CItemList& rows,
                        const ImportProgress& progress = {});

// The messages.
wxString ImportOpenFailedMessage(const wxString& path);
wxString ImportXmlFailedMessage(const wxString& path);
wxString ImportNoDataMessage(const wxString& path);

// --- the row list (every element an import row)

// Pads every row to the longest, then removes the columns that are empty in every row and those
// that hold "0" in every row. False, with the rows untouched, when the padding would make far
// more empty cells than the rows hold values (rows that differ wildly in length).
bool PrepareImportRows(CItemList& rows);
// The largest number of values in any row.
size_t GetMaxImportColumnCount(const CItemList& rows);
// The first column, from 0, in which every row's value is empty or one of the candidates
// (without regard to case), skipping columns empty in every row; -1 when none qualifies or
// there are no rows or no candidates.
int FindMatchingImportColumn(const CItemList& rows, const std::vector<wxString>& candidates);

} // namespace vr
