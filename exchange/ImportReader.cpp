#include "exchange/ImportReader.h"

#include "base/Cp1252.h"
#include "base/FileIO.h"
#include "base/XmlDom.h"
#include "exchange/ImportRow.h"
#include "model/ItemList.h"

#include <wx/hashmap.h>

#include <algorithm>
#include <memory>
#include <unordered_set>

namespace vr {

namespace {

const wxString kDoubleQuotePlaceholder = wxS("___double_quote___");

CImportRow& RowAt(const CItemList& rows, size_t i)
{
    return *static_cast<CImportRow*>(rows.GetAt(i));
}

bool IsBlankChar(wxUniChar c)
{
    return c == wxS(' ') || c == wxS('\t');
}

// Text files may come from any program: a NUL byte says the file is not text at all.
bool LooksBinary(std::string_view bytes)
{
    return bytes.find('\0') != std::string_view::npos;
}

// Rows of one width and XML values in their names' columns hold empty cells the file does not
// have: rows that differ wildly in length would ask for more of them than memory holds (a file
// of 1 MB for many GB). Up to this many cells are always allowed; past it, at most eight for
// every value the file gives.
constexpr size_t kImportCellBudget = 4'000'000;
constexpr size_t kImportCellsPerValue = 8;

size_t ImportCellLimit(size_t values) { return std::max(kImportCellBudget, values * kImportCellsPerValue); }

bool CellsWithinBudget(size_t cells, size_t values) { return cells <= ImportCellLimit(values); }

size_t NonEmptyValueCount(const CImportRow& row)
{
    return static_cast<size_t>(std::count_if(row.GetValues().begin(), row.GetValues().end(),
                                             [](const wxString& value) { return !value.empty(); }));
}

} // namespace

size_t FindCsvSeparator(const wxString& text, wxChar separator, size_t start)
{
    bool inQuotes = false;
    size_t i = start;
    for (auto it = text.begin() + static_cast<ptrdiff_t>(start); it != text.end(); ++it, ++i) {
        const wxUniChar c = *it;
        if (c == wxS('"'))
            inQuotes = !inQuotes;
        else if (c == separator && !inQuotes)
            return i;
    }
    return wxString::npos;
}

void UnquoteCsvField(wxString& field)
{
    field.Trim(true).Trim(false);
    if (field.length() >= 2 && field[0] == wxS('"') && field.Last() == wxS('"'))
        field = field.Mid(1, field.length() - 2);
    else if (field.length() == 1 && field[0] == wxS('"'))
        field.clear();
    if (field.find(wxS("\"\"")) == wxString::npos && field.find(kDoubleQuotePlaceholder) == wxString::npos)
        return;
    field.Replace(wxS("\"\""), kDoubleQuotePlaceholder);
    field.Replace(kDoubleQuotePlaceholder, wxS("\""));
}

void SplitCsvLine(const wxString& line, std::vector<wxString>& out, wxChar separator, bool clean)
{
    size_t start = 0;
    const size_t length = line.length();
    while (start < length) {
        const size_t at = FindCsvSeparator(line, separator, start);
        wxString field = line.Mid(start, at == wxString::npos ? wxString::npos : at - start);
        if (clean)
            UnquoteCsvField(field);
        out.push_back(field);
        if (at == wxString::npos)
            break;
        start = at + 1;
    }
}

namespace {

// The records of a text for one separator, one after the other (see SplitCsvRecords): nothing
// is kept but where the next one starts.
class CRecordScanner
{
public:
    CRecordScanner(const wxString& text, wxChar separator)
        : m_next(text.begin()), m_end(text.end()), m_separator(separator)
    {
    }

    // The next record, with its line break; false at the end of the text.
    bool Next(wxString::const_iterator& begin, wxString::const_iterator& end)
    {
        if (m_next == m_end)
            return false;
        begin = m_next;
        end = m_lineByLine ? LineEnd(m_next) : RecordEnd(m_next);
        m_next = end;
        return true;
    }

private:
    // After the line break that ends the line from `from`, or the end of the text.
    wxString::const_iterator LineEnd(wxString::const_iterator from) const
    {
        while (from != m_end && *from != wxS('\n'))
            ++from;
        return from != m_end ? from + 1 : from;
    }

    wxString::const_iterator RecordEnd(wxString::const_iterator from)
    {
        bool inQuotes = false;
        bool quotedField = false;
        bool fieldStart = true;
        bool spansLines = false;
        wxString::const_iterator it = from;
        for (; it != m_end; ++it) {
            const wxUniChar c = *it;
            if (c == m_separator && !inQuotes) {
                fieldStart = true;
                quotedField = false;
                continue;
            }
            if (c == wxS('"')) {
                if (fieldStart)
                    quotedField = true;
                inQuotes = !inQuotes;
                fieldStart = false;
                continue;
            }
            if (c == wxS('\n')) {
                if (inQuotes && quotedField) {
                    spansLines = true;
                    continue;
                }
                break;
            }
            if (!(fieldStart && IsBlankChar(c)))
                fieldStart = false;
        }
        if (it == m_end && inQuotes && spansLines) {
            // a quote that never closes: the rest is read as plain lines
            m_lineByLine = true;
            return LineEnd(from);
        }
        return it != m_end ? it + 1 : it; // the record keeps its line break
    }

    wxString::const_iterator m_next;
    const wxString::const_iterator m_end;
    const wxChar m_separator;
    bool m_lineByLine = false;
};

// The characters of a record without its line break.
size_t RecordLength(wxString::const_iterator begin, wxString::const_iterator end)
{
    if (end != begin && *(end - 1) == wxS('\n')) {
        --end;
        if (end != begin && *(end - 1) == wxS('\r'))
            --end;
    }
    return static_cast<size_t>(end - begin);
}

// At least as many values as the record has separators outside quotes (each ends one), counted
// no further than `limit` + 1, so that a line of a million separators is refused before its
// values are made.
size_t SeparatorsOutsideQuotes(wxString::const_iterator begin, wxString::const_iterator end, wxChar separator,
                               size_t limit)
{
    bool inQuotes = false;
    size_t count = 0;
    for (; begin != end && count <= limit; ++begin) {
        const wxUniChar c = *begin;
        if (c == wxS('"'))
            inQuotes = !inQuotes;
        else if (c == separator && !inQuotes)
            ++count;
    }
    return count;
}

ImportStop AppendRows(const wxString& text, CItemList& rows, wxChar separator, const ImportProgress& progress,
                      int from, int to, const ImportLimits& limits)
{
    const size_t total = text.length() ? text.length() : 1;
    size_t done = 0;
    size_t line = 1;
    int last = -1;
    CRecordScanner scanner(text, separator);
    wxString::const_iterator begin;
    wxString::const_iterator end;
    ImportStop stop;
    size_t cells = 0;
    size_t values = 0;
    while (scanner.Next(begin, end)) {
        const size_t length = static_cast<size_t>(end - begin);
        done += length;
        const int percent =
            from + static_cast<int>(static_cast<unsigned long long>(done) * 100 / total) * (to - from) / 100;
        if (percent != last) {
            last = percent;
            if (progress && !progress(percent)) {
                stop.reason = ImportStop::kCancelled;
                break;
            }
        }
        if (RecordLength(begin, end) > limits.lineChars) {
            stop = {ImportStop::kLineLength, line};
            break;
        }
        if (SeparatorsOutsideQuotes(begin, end, separator, limits.columns) > limits.columns) {
            stop = {ImportStop::kColumns, line};
            break;
        }
        auto row = std::make_unique<CImportRow>();
        SplitCsvLine(wxString(begin, end), row->GetValues(), separator, true);
        if (row->GetValueCount() > limits.columns) {
            stop = {ImportStop::kColumns, line};
            break;
        }
        line += static_cast<size_t>(std::count(begin, end, wxS('\n')));
        if (row->IsBlank())
            continue;
        if (rows.GetCount() >= limits.rows) {
            stop.reason = ImportStop::kRows;
            break;
        }
        // lines of separators alone would hold the memory of a file many times their size
        cells += row->GetValueCount();
        values += NonEmptyValueCount(*row);
        if (!CellsWithinBudget(cells, values)) {
            stop.reason = ImportStop::kEmptyCells;
            break;
        }
        rows.Add(row.release());
    }
    // a reading that stopped leaves nothing half read
    if (stop.Stopped())
        rows.Reset();
    return stop;
}

} // namespace

std::vector<wxString> SplitCsvRecords(const wxString& text)
{
    std::vector<wxString> records;
    CRecordScanner scanner(text, wxS(','));
    wxString::const_iterator begin;
    wxString::const_iterator end;
    while (scanner.Next(begin, end))
        records.emplace_back(begin, end);
    return records;
}

ImportStop ReadImportTextRows(const wxString& text, CItemList& rows, wxChar separator, const ImportProgress& progress,
                              int from, int to, const ImportLimits& limits)
{
    rows.Reset();
    return AppendRows(text, rows, separator, progress, from, to, limits);
}

wxChar ReadImportTextAuto(const wxString& text, CItemList& rows, const ImportProgress& progress,
                          const ImportLimits& limits, ImportStop* stop)
{
    const wxChar candidates[] = {wxS(';'), wxS(','), wxS('|'), wxS('\t')};
    ImportStop stops[4];
    size_t scores[4] = {};
    const auto finish = [&](int i) {
        if (stop)
            *stop = stops[i];
        if (!stops[i].Stopped() && progress)
            progress(100);
        return candidates[i];
    };
    for (int i = 0; i < 4; ++i) {
        stops[i] = ReadImportTextRows(text, rows, candidates[i], progress, i * 20, i * 20 + 20, limits);
        if (stops[i].reason == ImportStop::kCancelled)
            return finish(i);
        // a reading past a limit has no rows
        scores[i] = GetMaxImportColumnCount(rows);
    }
    for (int i = 0; i < 4; ++i) {
        bool widest = true;
        for (int j = 0; j < 4; ++j)
            if (j != i && scores[i] <= scores[j])
                widest = false;
        if (!widest)
            continue;
        if (i != 3)
            stops[i] = ReadImportTextRows(text, rows, candidates[i], progress, 80, 100, limits);
        return finish(i);
    }
    // no clear winner: the TAB rows of the last pass stay
    return finish(3);
}

bool ReadImportXmlRows(std::string_view bytes, CItemList& rows, std::vector<wxString>& names, wxString& error,
                       const wxString& path, const ImportProgress& progress, const ImportLimits& limits)
{
    rows.Reset();
    CXmlDocument xml;
    // the parser reads UTF-8; a file in the 8-bit code page is turned into it first
    const bool loaded = IsValidUtf8(bytes) ? xml.Load(bytes) : xml.Load(DecodeCp1252(bytes));
    if (!loaded) {
        error = ImportXmlFailedMessage(path);
        return false;
    }
    const CXmlNode* document = xml.GetDocumentNode();
    // the records are counted first, for the progress
    size_t total = 0;
    for (const CXmlNode* top = document ? document->GetChildren() : nullptr; top; top = top->GetNext())
        if (top->IsElement())
            for (const CXmlNode* record = top->GetChildren(); record; record = record->GetNext())
                total += record->IsElement() ? 1 : 0;
    const auto refuse = [&](wxString message) {
        rows.Reset();
        error = std::move(message);
        return false;
    };
    size_t cells = 0;
    size_t values = 0;
    size_t done = 0;
    int last = -1;
    for (const CXmlNode* top = document ? document->GetChildren() : nullptr; top; top = top->GetNext()) {
        if (!top->IsElement())
            continue;
        for (const CXmlNode* record = top->GetChildren(); record; record = record->GetNext()) {
            if (!record->IsElement())
                continue;
            const int percent = static_cast<int>(static_cast<unsigned long long>(++done) * 100 / total);
            if (percent != last) {
                last = percent;
                if (progress && !progress(percent))
                    return refuse(wxString());
            }
            auto row = std::make_unique<CImportRow>();
            row->ReadXmlItem(*record, names);
            if (names.size() > limits.columns)
                return refuse(ImportLimitMessage({ImportStop::kColumns, 0}, limits, path, true));
            if (row->IsBlank())
                continue;
            // each record of names never seen before would be longer than the last
            cells += row->GetValueCount();
            values += NonEmptyValueCount(*row);
            if (!CellsWithinBudget(cells, values))
                return refuse(ImportXmlFailedMessage(path));
            if (rows.GetCount() >= limits.rows)
                return refuse(ImportLimitMessage({ImportStop::kRows, 0}, limits, path, true));
            rows.Add(row.release());
        }
    }
    return true;
}

ImportFileType GetImportFileType(const wxString& path)
{
    const wxString ending = path.Right(3).Lower();
    if (ending == wxS("xml"))
        return ImportFileType::Xml;
    if (ending == wxS("csv") || ending == wxS("txt"))
        return ImportFileType::Text;
    return ImportFileType::None;
}

wxString ImportOpenFailedMessage(const wxString& path)
{
    return wxS("Unable to open specified file.\nGiven file may be corrupted ...\n\nFile: ") + path;
}

wxString ImportXmlFailedMessage(const wxString& path)
{
    return wxS("Unable to parse specified xml file.\nGiven file may be corrupted ...\n\nFile:\n\t") + path;
}

wxString ImportNoDataMessage(const wxString& path)
{
    return wxS("There's no collection data to import in specified file!\n\nFile: ") + path;
}

namespace {

// A size the way people read it: whole megabytes or kilobytes where it is one.
wxString SizeText(uint64_t bytes)
{
    if (bytes >= (uint64_t{1} << 20) && bytes % (uint64_t{1} << 20) == 0)
        return wxString::Format(wxS("%llu MB"), static_cast<unsigned long long>(bytes >> 20));
    if (bytes >= 1024 && bytes % 1024 == 0)
        return wxString::Format(wxS("%llu KB"), static_cast<unsigned long long>(bytes >> 10));
    return wxString::Format(wxS("%llu bytes"), static_cast<unsigned long long>(bytes));
}

} // namespace

wxString ImportLimitMessage(const ImportStop& stop, const ImportLimits& limits, const wxString& path, bool xml)
{
    wxString why;
    switch (stop.reason) {
    case ImportStop::kFileSize:
        why = wxString::Format(wxS("It is larger than %s, the largest file the import reads."), SizeText(limits.fileBytes));
        break;
    case ImportStop::kLineLength:
        why = wxString::Format(wxS("Line %zu is longer than %zu characters, the longest line the import reads."),
                               stop.line, limits.lineChars);
        break;
    case ImportStop::kColumns:
        why = xml ? wxString::Format(wxS("Its records name more than %zu fields, the most columns the import reads."),
                                     limits.columns)
                  : wxString::Format(wxS("Line %zu has more than %zu columns, the most the import reads."), stop.line,
                                     limits.columns);
        break;
    case ImportStop::kRows:
        why = wxString::Format(xml ? wxS("It has more than %zu records, the most rows the import reads.")
                                   : wxS("It has more than %zu rows, the most the import reads."),
                               limits.rows);
        break;
    case ImportStop::kNone:
    case ImportStop::kCancelled:
    case ImportStop::kEmptyCells: break;
    }
    return wxS("Unable to import specified file.\n") + why + wxS("\n\nFile: ") + path;
}

wxString ReadImportFile(const wxString& path, wxChar separator, CItemList& rows, const ImportProgress& progress,
                        const ImportLimits& limits, bool* cancelled)
{
    rows.Reset();
    if (cancelled)
        *cancelled = false;
    const ImportFileType type = GetImportFileType(path);
    const bool xml = type == ImportFileType::Xml;
    const auto stopped = [&](const ImportStop& stop) {
        rows.Reset();
        // the budget of cells is the preparation's, and so is its message
        if (stop.reason == ImportStop::kEmptyCells)
            return ImportOpenFailedMessage(path);
        if (stop.reason != ImportStop::kCancelled)
            return ImportLimitMessage(stop, limits, path, xml);
        if (cancelled)
            *cancelled = true;
        return wxString();
    };
    if (type != ImportFileType::None) {
        std::string bytes;
        switch (ReadWholeFileUpTo(path, limits.fileBytes, bytes)) {
        case FileReadResult::Failed: return xml ? ImportXmlFailedMessage(path) : ImportOpenFailedMessage(path);
        case FileReadResult::TooLarge: return stopped({ImportStop::kFileSize, 0});
        case FileReadResult::Cancelled: return stopped({ImportStop::kCancelled, 0});
        case FileReadResult::Read: break;
        }
        if (xml) {
            std::vector<wxString> names;
            wxString error;
            // an empty file is no data rather than a parse failure
            if (!bytes.empty() && !ReadImportXmlRows(bytes, rows, names, error, path, progress, limits)) {
                if (error.empty())
                    return stopped({ImportStop::kCancelled, 0});
                return error;
            }
        } else if (!bytes.empty()) {
            // "Unicode text" as spreadsheets save it is UTF-16 with its byte-order mark; any other
            // text is 8-bit, where a NUL byte means the file is no text
            wxString text;
            if (HasUtf16Bom(bytes)) {
                if (!DecodeUtf16Text(bytes, text) || text.find(wxUniChar(0)) != wxString::npos)
                    return ImportOpenFailedMessage(path);
            } else if (LooksBinary(bytes)) {
                return ImportOpenFailedMessage(path);
            } else {
                text = DecodeTextFile(bytes);
            }
            // the text holds it all now
            std::string().swap(bytes);
            ImportStop stop;
            if (separator == kImportAutoSeparator)
                ReadImportTextAuto(text, rows, progress, limits, &stop);
            else
                stop = ReadImportTextRows(text, rows, separator, progress, 0, 100, limits);
            if (stop.Stopped())
                return stopped(stop);
        }
    }
    if (!rows.IsEmpty() && !PrepareImportRows(rows)) {
        rows.Reset();
        return xml ? ImportXmlFailedMessage(path) : ImportOpenFailedMessage(path);
    }
    // rows whose every column was empty or "0" hold nothing to import either
    if (GetMaxImportColumnCount(rows) == 0) {
        rows.Reset();
        return ImportNoDataMessage(path);
    }
    return wxString();
}

bool PrepareImportRows(CItemList& rows)
{
    if (rows.IsEmpty())
        return true;
    // The columns to keep are found on the rows as read (a missing value counts as empty) in one
    // pass over the values: whether any row has a value in a column and how many hold "0" there.
    // Only the kept columns are padded, and a wide file's empty columns cost no pass of their own.
    const size_t width = GetMaxImportColumnCount(rows);
    std::vector<bool> filled(width, false);
    std::vector<size_t> zeros(width, 0);
    size_t values = 0;
    for (size_t i = 0; i < rows.GetCount(); ++i) {
        const std::vector<wxString>& row = RowAt(rows, i).GetValues();
        values += row.size();
        for (size_t column = 0; column < row.size(); ++column) {
            if (row[column].empty())
                continue;
            filled[column] = true;
            if (row[column] == wxS("0"))
                ++zeros[column];
        }
    }
    std::vector<bool> keep(width, false);
    size_t kept = 0;
    for (size_t column = 0; column < width; ++column) {
        keep[column] = filled[column] && zeros[column] != rows.GetCount();
        if (keep[column])
            ++kept;
    }
    if (kept != 0 && rows.GetCount() > ImportCellLimit(values) / kept)
        return false;
    for (size_t i = 0; i < rows.GetCount(); ++i) {
        std::vector<wxString>& row = RowAt(rows, i).GetValues();
        size_t out = 0;
        for (size_t column = 0; column < row.size(); ++column)
            if (keep[column]) {
                if (out != column)
                    row[out] = std::move(row[column]);
                ++out;
            }
        row.resize(out);
        // the kept columns this row did not reach
        row.resize(kept);
    }
    return true;
}

size_t GetMaxImportColumnCount(const CItemList& rows)
{
    size_t widest = 0;
    for (size_t i = 0; i < rows.GetCount(); ++i)
        widest = std::max(widest, RowAt(rows, i).GetValueCount());
    return widest;
}

int FindMatchingImportColumn(const CItemList& rows, const std::vector<wxString>& candidates)
{
    if (rows.IsEmpty() || candidates.empty())
        return -1;
    // folded once, so a long file is not compared with every candidate in turn
    std::unordered_set<wxString, wxStringHash> folded;
    for (const wxString& c : candidates)
        folded.insert(c.Lower());
    const size_t columns = RowAt(rows, 0).GetValueCount();
    for (size_t column = 0; column < columns; ++column) {
        bool anyValue = false;
        bool all = true;
        for (size_t i = 0; i < rows.GetCount() && all; ++i) {
            const CImportRow& row = RowAt(rows, i);
            if (column >= row.GetValueCount()) {
                all = false;
                break;
            }
            const wxString& value = row.GetValues()[column];
            if (value.empty())
                continue;
            anyValue = true;
            all = folded.count(value.Lower()) > 0;
        }
        if (anyValue && all)
            return static_cast<int>(column);
    }
    return -1;
}

} // namespace vr
