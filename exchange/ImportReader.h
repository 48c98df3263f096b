#pragma once
// Reading an import file into import rows: delimited text (one separator character, double quotes
// protecting separators and line breaks) or the records of an XML file, then the preparation that
// makes all rows equally long and drops columns that hold nothing. No window code.
#include "listing/ListColumns.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace vr {

class CItemList;

// The separator code that asks for the automatic choice.
constexpr wxChar kImportAutoSeparator = wxS('x');

// How much one import reads. A file past one of them is refused whole with a message that names
// the limit, before it can take the memory or the time of a collection many times its size.
struct ImportLimits
{
    uint64_t fileBytes = uint64_t{32} << 20;
    // characters of one line (a record whose quoted field spans lines counts them all)
    size_t lineChars = 1'000'000;
    // values of one line, or names of the XML records: as many as the preview has columns
    size_t columns = kMaxImportColumns;
    size_t rows = 1'000'000;
};

// Progress of a reading, in percent; false from it cancels the reading.
using ImportProgress = std::function<bool(int percent)>;

// Why a reading stopped before the end of the file.
struct ImportStop
{
    // kEmptyCells: far more empty values than values, as a file of separators only has
    enum Reason { kNone, kCancelled, kFileSize, kLineLength, kColumns, kRows, kEmptyCells };
    Reason reason = kNone;
    size_t line = 0; // the 1-based line that is too long or too wide
    bool Stopped() const { return reason != kNone; }
};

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

// Fills `rows` (reset first) with one import row per record of the text; blank lines give none.
// Progress runs from `from` to `to`. A line past a limit, too many rows or a cancel stop the
// reading with no rows.
ImportStop ReadImportTextRows(const wxString& text, CItemList& rows, wxChar separator,
                              const ImportProgress& progress = {}, int from = 0, int to = 100,
                              const ImportLimits& limits = {});
// The automatic choice: the separator among ';', ',', '|' and TAB whose rows are strictly the
// widest wins and its rows stay; with no clear winner the TAB rows stay and TAB is returned. A
// separator whose reading goes past a limit counts as no row at all; when the reading that
// stays is one of them, or on a cancel, there are no rows and `stop` says why.
wxChar ReadImportTextAuto(const wxString& text, CItemList& rows, const ImportProgress& progress = {},
                          const ImportLimits& limits = {}, ImportStop* stop = nullptr);

// --- XML

// Fills `rows` (reset first) with one row per element child of the root element that holds a
// value; `names` is the shared column-name list. False, with the reader's message, when the bytes
// are not well-formed XML, the records would make far more empty cells than they hold values or
// go past the limits of columns or rows; false with no message and no rows on a cancel.
// No external entity or document type is ever loaded.
bool ReadImportXmlRows(std::string_view bytes, CItemList& rows, std::vector<wxString>& names,
                       wxString& error, const wxString& path, const ImportProgress& progress = {},
                       const ImportLimits& limits = {});

// --- files

enum class ImportFileType { None, Text, Xml };
// By the last three characters of the path, without regard to case: "xml", "csv" or "txt".
ImportFileType GetImportFileType(const wxString& path);

// Reads the file into `rows` by its type: XML, or text with `separator` (kImportAutoSeparator
// for the automatic choice). Returns the one message to show, empty when rows are ready: the
// reader's message for a file that cannot be read or parsed, the limit's message for a file past
// one of `limits`, else the "no data" message when it gives no rows. The rows are prepared
// (PrepareImportRows) when there are any; rows that cannot be prepared, or an XML file whose
// records would need far more empty cells than they hold values, give the reader's message.
// A cancel from `progress` gives no rows, no message and `cancelled` set.
wxString ReadImportFile(const wxString& path, wxChar separator, CItemList& rows,
                        const ImportProgress& progress = {}, const ImportLimits& limits = {},
                        bool* cancelled = nullptr);

// The messages.
wxString ImportOpenFailedMessage(const wxString& path);
wxString ImportXmlFailedMessage(const wxString& path);
wxString ImportNoDataMessage(const wxString& path);
// The message of a file refused at a limit (kFileSize, kLineLength, kColumns or kRows); `xml`
// words the columns as the records' names.
wxString ImportLimitMessage(const ImportStop& stop, const ImportLimits& limits, const wxString& path, bool xml = false);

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
