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

void Report(const ImportProgress& progress, int percent)
{
    if (progress)
        progress(percent);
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

// The records of a text for one separator (see SplitCsvRecords).
std::vector<wxString> SplitRecords(const wxString& text, wxChar separator)
{
    std::vector<wxString> records;
    const wxString::const_iterator end = text.end();
    wxString::const_iterator recordStart = text.begin();
    while (recordStart != end) {
        bool inQuotes = false;
        bool quotedField = false;
        bool fieldStart = true;
        bool spansLines = false;
        wxString::const_iterator it = recordStart;
        for (; it != end; ++it) {
            const wxUniChar c = *it;
            if (c == separator && !inQuotes) {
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
        if (it == end && inQuotes && spansLines) {
            // a quote that never closes: the rest is read as plain lines
            for (wxString::const_iterator line = recordStart; line != end;) {
                wxString::const_iterator stop = line;
                while (stop != end && *stop != wxS('\n'))
                    ++stop;
                if (stop != end)
                    ++stop;
                records.emplace_back(line, stop);
                line = stop;
            }
            break;
        }
        if (it != end)
            ++it; // the record keeps its line break
        records.emplace_back(recordStart, it);
        recordStart = it;
    }
    return records;
}

void AppendRows(const wxString& text, CItemList& rows, wxChar separator, const ImportProgress& progress,
                int from, int to)
{
    const std::vector<wxString> records = SplitRecords(text, separator);
    const size_t total = text.length() ? text.length() : 1;
    size_t done = 0;
    int last = -1;
    for (const wxString& record : records) {
        done += record.length();
        const int percent = from + static_cast<int>(static_cast<unsigned long long>(done) * 100 / total) * (to - from) / 100;
        if (percent != last) {
            Report(progress, percent);
            last = percent;
        }
        auto row = std::make_unique<CImportRow>();
        SplitCsvLine(record, row->GetValues(), separator, true);
        if (!row->IsBlank())
            rows.Add(row.release());
    }
}

} // namespace

std::vector<wxString> SplitCsvRecords(const wxString& text)
{
    return SplitRecords(text, wxS(','));
}

void ReadImportTextRows(const wxString& text, CItemList& rows, wxChar separator, const ImportProgress& progress,
                        int from, int to)
{
    rows.Reset();
    AppendRows(text, rows, separator, progress, from, to);
}

wxChar ReadImportTextAuto(const wxString& text, CItemList& rows, const ImportProgress& progress)
{
    const wxChar candidates[] = {wxS(';'), wxS(','), wxS('|'), wxS('\t')};
    size_t scores[4] = {};
    for (int i = 0; i < 4; ++i) {
        ReadImportTextRows(text, rows, candidates[i], progress, i * 20, i * 20 + 20);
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
            ReadImportTextRows(text, rows, candidates[i], progress, 80, 100);
        Report(progress, 100);
        return candidates[i];
    }
    // no clear winner: the TAB rows of the last pass stay
    Report(progress, 100);
    return wxS('\t');
}

bool ReadImportXmlRows(std::string_view bytes, CItemList& rows, std::vector<wxString>& names, wxString& error,
                       const wxString& path)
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
    size_t cells = 0;
    size_t values = 0;
    for (const CXmlNode* top = document ? document->GetChildren() : nullptr; top; top = top->GetNext()) {
        if (!top->IsElement())
            continue;
        for (const CXmlNode* record = top->GetChildren(); record; record = record->GetNext()) {
            if (!record->IsElement())
                continue;
            auto row = std::make_unique<CImportRow>();
            row->ReadXmlItem(*record, names);
            if (row->IsBlank())
                continue;
            // each record of names never seen before would be longer than the last
            cells += row->GetValueCount();
            values += NonEmptyValueCount(*row);
            if (!CellsWithinBudget(cells, values)) {
                rows.Reset();
                error = ImportXmlFailedMessage(path);
                return false;
            }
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

wxString ReadImportFile(const wxString& path, wxChar separator, CItemList& rows, const ImportProgress& progress)
{
    rows.Reset();
    const ImportFileType type = GetImportFileType(path);
    if (type != ImportFileType::None) {
        std::string bytes;
        if (!ReadWholeFile(path, bytes))
            return type == ImportFileType::Xml ? ImportXmlFailedMessage(path) : ImportOpenFailedMessage(path);
        if (type == ImportFileType::Xml) {
            std::vector<wxString> names;
            wxString error;
            // an empty file is no data rather than a parse failure
            if (!bytes.empty() && !ReadImportXmlRows(bytes, rows, names, error, path))
                return error;
        } else if (LooksBinary(bytes)) {
            return ImportOpenFailedMessage(path);
        } else if (!bytes.empty()) {
            const wxString text = DecodeTextFile(bytes);
            if (separator == kImportAutoSeparator)
                ReadImportTextAuto(text, rows, progress);
            else
                ReadImportTextRows(text, rows, separator, progress, 0, 100);
        }
    }
    if (!rows.IsEmpty() && !PrepareImportRows(rows)) {
        rows.Reset();
        return type == ImportFileType::Xml ? ImportXmlFailedMessage(path) : ImportOpenFailedMessage(path);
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
