#pragma once
// Tools > Import without its windows: the file dialog's filters and the separator each stands
// for, the fields the import dialog guesses for its columns, the import of the prepared rows into
// the current container with the reference entries they name, and the report.
#include "document/DocSettings.h"

#include <wx/string.h>

#include <vector>

namespace vr {

class CCollectionLists;
class CItemList;
class CTamDocCore;

// The file dialog's filters, in the order of their 1-based codes (kImportFilterCount of them).
wxString ImportFileFilters();
// The separator of a 1-based filter code: 1 automatic, 2 ',', 3 ';', 4 TAB; any other code
// (5, XML) keeps ','.
wxChar ImportSeparatorOfFilter(int filter);

// One automatic guess: a column whose every value is empty or one of the candidates gets the
// field. The guesses are tried in order; a later one that picks the same column wins.
struct ImportGuess
{
    std::vector<wxString> candidates;
    unsigned field = 0;
};
std::vector<ImportGuess> ImportGuesses(const CCollectionLists& collection, int currentYear);
// The field each column of the shown rows gets from the guesses (0 for none), one per value of
// the first row.
std::vector<unsigned> GuessImportColumns(const CItemList& rows, const std::vector<ImportGuess>& guesses);

struct ImportChoices
{
    bool firstRowIsHeader = false;
    bool zeroYearAsNotSet = true;
    bool autoNumber = true; // number the new collectibles on from the container's highest index
};

struct ImportOutcome
{
    int imported = 0;
    int failed = 0;
    int countries = 0;
    int currencies = 0;
    int qualities = 0;
    int contacts = 0;
};

// One collectible per row (the first skipped for a header) in the current container, with the
// field ids of the columns in order (a placeholder id, 0 or -1 for none); the countries,
// currencies, quality grades and contacts the new collectibles name join their lists. Progress
// runs over the columns, the rows and nine steps more; the "Export" sound plays; with any
// collectible imported the document is modified and the views hear NodeChanged.
ImportOutcome RunImport(CTamDocCore& doc, const CItemList& rows, const std::vector<int>& fieldIds,
                        const ImportChoices& choices);

// Whether a column's field id names a field (not 0, -1 or a placeholder).
bool IsImportField(int fieldId);
// The report: counts, the share of columns used (0 % when there are none) and the new entries;
// the path is appended as it stands.
wxString FormatImportReport(const ImportOutcome& outcome, const std::vector<int>& fieldIds, const wxString& path);

} // namespace vr
