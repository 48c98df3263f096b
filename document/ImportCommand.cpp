/*
 * Takes an import from the first guesses to the final report. ImportGuesses collects candidate
 * texts for each field, GuessImportColumns matches them against the rows, RunImport adds the rows
 * to the current container and FormatImportReport puts its counts into words. RunImport first
 * creates the collectibles and only then reads the names they carry into the reference lists,
 * starting from the container position it noted beforehand. The rows are read as CImportRow
 * through a static_cast, so the list must hold nothing else.
 */
#include "document/ImportCommand.h"

#include "base/EventSounds.h"
#include "base/LangString.h"
#include "document/TamDocCore.h"
#include "exchange/ImportReader.h"
#include "exchange/ImportRow.h"
#include "kinds/Collectible.h"
#include "model/ColumnIds.h"
#include "model/Container.h"
#include "model/FieldTypes.h"
#include "model/ReferenceEntries.h"

#include <algorithm>

namespace vr {

namespace {

// The report's texts, printf formats with the counts in their order.
constexpr unsigned kIdsReportNewItems = 64300;
constexpr unsigned kIdsReportCountries = 64301;
constexpr unsigned kIdsReportCurrencies = 64302;
constexpr unsigned kIdsReportContacts = 64303;
constexpr unsigned kIdsReportQualities = 64304;
constexpr unsigned kIdsReport = 64305; // imported, failed, columns used, columns, percent, the new items

// Adds an entry for every name the new collectibles carry that the list lacks; the count added.
template <class Entry>
int AddNamedEntries(CReferenceList<Entry>& list, const CContainer& container, size_t firstNew, ReferenceField field)
{
    int added = 0;
    // Names that only the older collectibles carry are not added, because the walk starts at the
    // first new one.
    for (size_t i = firstNew; i < container.GetCount(); ++i) {
        const IReferenceTexts* texts = AsReferenceTexts(container.GetAt(i));
        if (!texts)
            continue;
        const wxString name = texts->GetReferenceText(field);
        // The list is asked again for each item, with the entries added by this loop already in
        // it, so three collectibles naming the same new country add one entry.
        if (name.empty() || list.FindByName(name))
            continue;
        auto* entry = new Entry();
        entry->SetTitle(name);
        list.Add(entry);
        ++added;
    }
    return added;
}

} // namespace

wxString ImportFileFilters()
{
    // The position of each description and pattern pair is its filter code in
    // ImportSeparatorOfFilter. A filter inserted in the middle shifts the codes after it, and the
    // switch there must follow.
    return wxS("CSV/TXT, Auto-detect (*.csv;*.txt)|*.csv;*.txt|CSV, Comma-separated values (*.csv)|*.csv|"
               "CSV, Semicolon-separated values (*.csv)|*.csv|Tab-separated text document (*.txt)|*.txt|"
               "XML Table (*.xml)|*.xml");
}

wxChar ImportSeparatorOfFilter(int filter)
{
    switch (filter) {
    // The 'x' marks automatic detection and is not itself a separator.
    case 1: return wxS('x');
    case 3: return wxS(';');
    case 4: return wxS('\t');
    default: return wxS(',');
    }
}

std::vector<ImportGuess> ImportGuesses(const CCollectionLists& collection, int currentYear)
{
    const bool custom = collection.GetCollectionKind() == kKindCustom;
    // a custom collection's first user field of the type takes what the built-in field would
    const auto fieldOf = [&](unsigned builtIn, int type) {
        if (!custom)
            return builtIn;
        // FindByType gives an index, negative when no field has the type. The definition with
        // index 2 becomes kColumnUserFieldBase + 2; without one the 0 makes add drop the guess.
        const int def = collection.GetFieldDefs().FindByType(type);
        return def >= 0 ? kColumnUserFieldBase + static_cast<unsigned>(def) : 0u;
    };
    const auto namesOf = [](const auto& list) {
        std::vector<wxString> names;
        for (const auto* entry : list)
            names.push_back(entry->GetTitle());
        return names;
    };
    std::vector<ImportGuess> guesses;
    const auto add = [&](std::vector<wxString> candidates, unsigned field) {
        if (field != 0)
            guesses.push_back({std::move(candidates), field});
    };
    if (collection.HasCountries())
        add(namesOf(collection.GetCountries()), fieldOf(kColumnCountry, kFieldCountry));
    if (collection.HasCurrencies())
        add(namesOf(collection.GetCurrencies()), fieldOf(kColumnCurrency, kFieldCurrency));
    if (collection.HasQuality())
        add(namesOf(collection.GetQualities()), fieldOf(kColumnQuality, kFieldQuality));
    add(namesOf(collection.GetContacts()), kColumnDonator);
    if (collection.HasCurrencies()) {
        std::vector<wxString> nominals;
        // The candidates are texts, not numbers, which is why 0.5 and 0.50 are both listed.
        for (const char* n : {"0.5", "0.50", "1", "2", "3", "5", "7.5", "7.50", "10", "15", "20", "25", "35", "50",
                              "100", "200", "250", "500", "1000", "2000", "5000", "10000", "20000", "50000",
                              "100000", "500000", "1000000", "10000000"})
            nominals.push_back(wxString::FromAscii(n));
        add(std::move(nominals), kColumnNominal);
    }
    // The years have to come after the nominals: a column holding only 2000 fits both, and when
    // both guesses pick it the later one, the year, stays.
    if (collection.HasYear()) {
        std::vector<wxString> years;
        for (int year = 1700; year <= currentYear; ++year)
            years.push_back(wxString::Format(wxS("%d"), year));
        years.push_back(wxS("N/A"));
        years.push_back(wxS("n/a"));
        add(std::move(years), kColumnYear);
    }
    if (collection.GetCollectionKind() == kKindCoin) {
        std::vector<wxString> types;
        // The type names go in twice, as CLangString gives them and as the string table holds
        // them, so a file written with either set can match.
        for (unsigned id : {13556u, 13557u, 13558u})
            types.push_back(CLangString(id).GetText());
        for (unsigned id : {13556u, 13557u, 13558u})
            types.push_back(GetStringTableText(id));
        add(std::move(types), kColumnCoinType);
    }
    return guesses;
}

std::vector<unsigned> GuessImportColumns(const CItemList& rows, const std::vector<ImportGuess>& guesses)
{
    // The first row sets the width of the result, and without rows the result is empty.
    std::vector<unsigned> fields(rows.IsEmpty() ? 0 : static_cast<const CImportRow*>(rows.GetAt(0))->GetValueCount(), 0);
    for (const ImportGuess& guess : guesses) {
        const int column = FindMatchingImportColumn(rows, guess.candidates);
        // A negative column means that no column fits the guess. The upper bound matters when a
        // later row is wider than the first: with 3 values in the first row, a match in column
        // index 4 is ignored.
        if (column >= 0 && static_cast<size_t>(column) < fields.size())
            fields[static_cast<size_t>(column)] = guess.field;
    }
    return fields;
}

bool IsImportField(int fieldId)
{
    return fieldId != 0 && fieldId != -1 &&
           !(fieldId >= static_cast<int>(CImportRow::kFirstColumnId) && fieldId <= static_cast<int>(CImportRow::kLastColumnId));
}

ImportOutcome RunImport(CTamDocCore& doc, const CItemList& rows, const std::vector<int>& fieldIds,
                        const ImportChoices& choices)
{
    ImportOutcome outcome;
    CContainer* container = doc.GetCurrentContainer();
    // Returning before BeginProgress leaves no progress open; the outcome is all zeros.
    if (!container)
        return outcome;
    // 32-bit steps: a long file must not wrap the count
    doc.BeginProgress(static_cast<uint32_t>(fieldIds.size() + rows.GetCount() + 9));
    // One column mapped to the index text turns the automatic numbering off for the whole import,
    // even for rows where that column is empty.
    bool indexFromFile = false;
    for (const int id : fieldIds) {
        doc.StepProgress();
        if (id == static_cast<int>(kColumnIndexText))
            indexFromFile = true;
    }
    // Both values must be read before the first row is added. If GetNextIndex() gives 13, three
    // imported rows get 13, 14 and 15, and a failed row between them uses up no number. firstNew
    // tells AddNamedEntries where the new collectibles begin.
    uint32_t nextIndex = container->GetNextIndex();
    const size_t firstNew = container->GetCount();
    std::vector<int> wideIds;
    for (size_t i = choices.firstRowIsHeader ? 1 : 0; i < rows.GetCount(); ++i) {
        doc.StepProgress();
        const auto* row = static_cast<const CImportRow*>(rows.GetAt(i));
        const std::vector<wxString>& values = row->GetValues();
        // the dialog shows at most its 500 column ids: the columns of a wider file past them
        // are not imported, and the rest of the row is
        if (values.size() > fieldIds.size() && wideIds.size() != values.size()) {
            // The ids are padded with 0, meaning no field, up to the width of the row: 500 ids and
            // 503 values give three zeros at the end. The padded copy is reused until a row of
            // another excess width comes.
            wideIds = fieldIds;
            wideIds.resize(values.size(), 0);
        }
        CCatalogItem* item =
            container->AddFromImportRow(values, values.size() > fieldIds.size() ? wideIds : fieldIds);
        if (!item) {
            ++outcome.failed;
            continue;
        }
        auto* collectible = dynamic_cast<CCollectible*>(item);
        if (choices.zeroYearAsNotSet && collectible && collectible->GetYearValue() == 0)
            collectible->SetYearFlag(false);
        if (!indexFromFile && choices.autoNumber)
            item->SetColumnText(kColumnIndexText, wxString::Format(wxS("%u"), nextIndex++));
        ++outcome.imported;
    }
    doc.StepProgress();
    // Both derived lists are rebuilt once after the last row, not for each collectible.
    doc.GetCollection().RebuildAllItems();
    doc.GetCollection().RebuildStatisticsItems();
    doc.StepProgress();

    bool firstPass = true;
    // The first pass takes no step because one was just taken above; with all three optional lists
    // and the contacts there are four passes and three steps.
    const auto pass = [&] {
        if (!firstPass)
            doc.StepProgress();
        firstPass = false;
    };
    if (doc.GetCollection().HasCountries()) {
        pass();
        outcome.countries = AddNamedEntries(doc.GetCollection().GetCountries(), *container, firstNew, ReferenceField::Country);
        SortEntriesByColumn(doc.GetCollection().GetCountries(), kSortColumnOthers);
    }
    if (doc.GetCollection().HasCurrencies()) {
        pass();
        outcome.currencies = AddNamedEntries(doc.GetCollection().GetCurrencies(), *container, firstNew, ReferenceField::Currency);
        SortEntriesByColumn(doc.GetCollection().GetCurrencies(), kSortColumnOthers);
    }
    if (doc.GetCollection().HasQuality()) {
        pass();
        // The grades are not sorted afterwards, so new ones stay where Add puts them.
        outcome.qualities = AddNamedEntries(doc.GetCollection().GetQualities(), *container, firstNew, ReferenceField::Quality);
    }
    pass();
    outcome.contacts = AddNamedEntries(doc.GetCollection().GetContacts(), *container, firstNew, ReferenceField::Donator);
    SortEntriesByColumn(doc.GetCollection().GetContacts(), kSortColumnOthers);

    doc.StepProgress();
    PlayEventSound(wxS("Export"));
    doc.StepProgress();
    if (outcome.imported > 0)
        doc.SetModifiedFlag(true);
    doc.StepProgress();
    doc.EndProgress();
    // The views are told last, when the lists are filled and the progress has ended, so they read
    // the finished state.
    if (outcome.imported > 0)
        doc.UpdateViews(UpdateHint::NodeChanged);
    return outcome;
}

wxString FormatImportReport(const ImportOutcome& outcome, const std::vector<int>& fieldIds, const wxString& path)
{
    const int total = static_cast<int>(fieldIds.size());
    // With 3 of 7 columns used, the percentage below is 300 / 7 = 42, rounded down.
    const int processed = static_cast<int>(std::count_if(fieldIds.begin(), fieldIds.end(), IsImportField));
    // no column at all: nothing of the file was used
    const int percent = total > 0 ? processed * 100 / total : 0;
    // the language file's texts are filled, never taken for formats
    const auto number = [](int n) { return wxString::Format(wxS("%d"), n); };
    // Stays empty when no list grew, and the report then has nothing in its last place.
    wxString added;
    if (outcome.countries > 0 || outcome.currencies > 0 || outcome.contacts > 0 || outcome.qualities > 0) {
        added = GetWholeLangText(kIdsReportNewItems);
        if (outcome.countries > 0)
            added += GetWholeLangTextWith(kIdsReportCountries, {number(outcome.countries)});
        if (outcome.currencies > 0)
            added += GetWholeLangTextWith(kIdsReportCurrencies, {number(outcome.currencies)});
        if (outcome.contacts > 0)
            added += GetWholeLangTextWith(kIdsReportContacts, {number(outcome.contacts)});
        if (outcome.qualities > 0)
            added += GetWholeLangTextWith(kIdsReportQualities, {number(outcome.qualities)});
        added += wxS("\n");
    }
    // The order of the values must match the order of the placeholders in the text. The path is
    // joined on after the filling, so a percent sign in a file name is not read as a placeholder.
    return GetWholeLangTextWith(kIdsReport, {number(outcome.imported), number(outcome.failed), number(processed),
                                             number(total), number(percent), added}) +
           path;
}

} // namespace vr
