/*
 * Merges the program's built-in countries, currencies and institution links into the lists of an
 * open collection. Both list updates settle first whether they run silently, put their question,
 * then walk the table against a map of the titles already present and sort the list if it changed.
 * The country update attaches links last, through the same three functions that can be called on
 * their own. What was done comes back in a ListUpdateReport, whose hint the caller has to send.
 */
#include "model/ReferenceUpdates.h"

#include "base/AppContext.h"
#include "model/BuiltInTables.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"

#include <memory>
#include <unordered_map>

namespace vr {

namespace {

constexpr uint8_t kKindCoin = 0;
constexpr uint8_t kKindBanknote = 1;
constexpr uint8_t kKindStamp = 3;
constexpr uint8_t kKindMovie = 6;

// No film can show a country that ended before films were made.
constexpr int32_t kFirstFilmYear = 1888;

bool IsSilent(bool silent) { return silent || AppContext().progressOff; }

bool IsMoneyKind(uint8_t kind) { return kind == kKindCoin || kind == kKindBanknote; }

// Null becomes an empty text, so a table row may leave a column out.
wxString Text(const char* s) { return s ? wxString::FromUTF8(s) : wxString(); }

// The entries by title, the first of a title as FindByName finds it: the tables are looked up
// against the whole list, and a scan per row made each new collection wait on hundreds of them.
template <class List> auto EntriesByName(const List& list)
{
    // The map borrows its pointers from the list, so it holds only while the entries live and keep
    // their titles. Titles match exactly, case included.
    std::unordered_map<wxString, typename List::EntryType*> byName;
    byName.reserve(list.GetCount());
    for (auto* entry : list)
        byName.emplace(entry->GetTitle(), entry);
    return byName;
}

using AddLink = bool (*)(CWebLinks&, const wxString&, const wxString&);

int AddTableLinks(CCountryList& countries, std::span<const BuiltInInstitutionLink> rows, AddLink add)
{
    const auto byName = EntriesByName(countries);
    int added = 0;
    // Several rows may name one country, and a row whose country is not in the list is passed
    // over. Only links that `add` reports as added count: of three rows, one without its country
    // and one refused, the result is 1.
    for (const BuiltInInstitutionLink& row : rows)
        if (const auto found = byName.find(Text(row.country)); found != byName.end())
            added += add(found->second->GetLinks(), Text(row.url), Text(row.title)) ? 1 : 0;
    return added;
}

} // namespace

int AddDefaultMintLinks(CCountryList& countries, uint8_t collectionKind)
{
    if (!IsMoneyKind(collectionKind) || countries.IsEmpty())
        return 0;
    return AddTableLinks(countries, GetBuiltInMintLinks(), AddMintLink);
}

int AddDefaultPrinterLinks(CCountryList& countries, uint8_t collectionKind)
{
    if (collectionKind != kKindBanknote || countries.IsEmpty())
        return 0;
    return AddTableLinks(countries, GetBuiltInPrinterLinks(), AddPrinterLink);
}

int AddDefaultPostLinks(CCountryList& countries, uint8_t collectionKind)
{
    // An empty list needs no test here: no row finds a country and the result is 0.
    if (collectionKind != kKindStamp)
        return 0;
    return AddTableLinks(countries, GetBuiltInPostLinks(), AddPostOfficeLink);
}

ListUpdateReport UpdateCountriesList(CCountryList& countries, uint8_t collectionKind, bool silent,
                                     const AskUser& ask)
{
    ListUpdateReport report;
    silent = IsSilent(silent);
    // A No returns before the list is touched and before progress begins, so there is no progress
    // to end.
    if (!silent && !Ask(ask, CUserMessage{msg::kAddCountriesQuestion})) {
        report.cancelled = true;
        return report;
    }
    const int count = GetBuiltInCountryCount();
    if (!silent)
        AppHost().BeginProgress(static_cast<uint32_t>(count));
    // Not const, because each country added below goes in too: a name that stands twice in the
    // table is added once.
    auto byName = EntriesByName(countries);
    for (int i = 0; i < count; ++i) {
        const wxString name = GetBuiltInCountryName(i);
        if (name.empty())
            continue;
        // For a film collection an end year of 1887 skips the country and 1888 adds it. The
        // no-year value is tested apart, so that it is not compared as a year.
        const int32_t toYear = GetBuiltInCountryToYear(i);
        if (byName.count(name)) {
            // the user's entry stays as it is
        } else if (collectionKind == kKindMovie && toYear != kBuiltInNoYear && toYear < kFirstFilmYear) {
            // skipped
        } else {
            auto country = std::make_unique<CCountryEntry>();
            country->SetTitle(name);
            country->SetExists(GetBuiltInCountryExists(i));
            country->SetFromYear(GetBuiltInCountryFromYear(i));
            country->SetToYear(toYear);
            if (IsMoneyKind(collectionKind))
                country->AddNationalBankLink(GetBuiltInCountryBankUrl(i), GetBuiltInCountryBankName(i));
            // Must come before release(), after which get() would give null.
            byName.emplace(name, country.get());
            countries.Add(country.release());
            ++report.entriesAdded;
        }
        if (!silent)
            AppHost().StepProgress(0);
    }
    // Runs after the loop so that countries just added receive their links too. The kind decides
    // in each call: a banknote collection gets mint and printer links, a coin collection mint
    // links only.
    report.linksAdded += AddDefaultPostLinks(countries, collectionKind);
    report.linksAdded += AddDefaultMintLinks(countries, collectionKind);
    report.linksAdded += AddDefaultPrinterLinks(countries, collectionKind);
    if (!silent)
        AppHost().EndProgress();
    // Links do not affect this test, as they add no entry to put in order.
    if (report.entriesAdded > 0)
        countries.SortByColumn(kSortColumnOthers);
    // links alone change the collection too: the hint marks it modified, so closing asks to save
    if (!silent && (report.entriesAdded > 0 || report.linksAdded > 0))
        report.hint = UpdateHint::CountriesUpdated;
    return report;
}

ListUpdateReport UpdateCurrenciesList(CCurrencyList& currencies, bool silent, const AskUser& ask)
{
    ListUpdateReport report;
    silent = IsSilent(silent);
    if (!silent && !Ask(ask, CUserMessage{msg::kAddCurrenciesQuestion})) {
        report.cancelled = true;
        return report;
    }
    const int count = GetBuiltInCurrencyCount();
    if (!silent)
        AppHost().BeginProgress(static_cast<uint32_t>(count));
    auto byName = EntriesByName(currencies);
    for (int i = 0; i < count; ++i) {
        const wxString name = GetBuiltInCurrencyName(i);
        if (name.empty())
            continue;
        const wxString origin = GetBuiltInCurrencyNameOrigin(i);
        const auto found = byName.find(name);
        CCurrencyEntry* existing = found == byName.end() ? nullptr : found->second;
        if (existing) {
            // Only an empty origin is filled, so one the user entered stays. The entry may also
            // come from an earlier row of this run: a name first without and then with an origin
            // counts once as added and once as completed.
            if (!origin.empty() && existing->GetNameOrigin().empty()) {
                existing->SetNameOrigin(origin);
                ++report.originsCompleted;
            }
        } else {
            auto currency = std::make_unique<CCurrencyEntry>();
            currency->SetTitle(name);
            currency->SetNameOrigin(origin);
            byName.emplace(name, currency.get());
            currencies.Add(currency.release());
            ++report.entriesAdded;
        }
        if (!silent)
            AppHost().StepProgress(0);
    }
    if (!silent)
        AppHost().EndProgress();
    // A silent run sorts and counts as well, and leaves out only the hint.
    if (report.entriesAdded > 0 || report.originsCompleted > 0) {
        currencies.SortByColumn(kSortColumnOthers);
        if (!silent)
            report.hint = UpdateHint::CurrenciesUpdated;
    }
    return report;
}

} // namespace vr
