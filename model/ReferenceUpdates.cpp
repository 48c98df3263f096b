#include "model/ReferenceUpdates.h"

#include "base/AppContext.h"
#include "model/BuiltInTables.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"

#include <memory>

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

wxString Text(const char* s) { return s ? wxString::FromUTF8(s) : wxString(); }

using AddLink = bool (*)(CWebLinks&, const wxString&, const wxString&);

int AddTableLinks(CCountryList& countries, std::span<const BuiltInInstitutionLink> rows, AddLink add)
{
    int added = 0;
    for (const BuiltInInstitutionLink& row : rows)
        if (CCountryEntry* country = countries.FindByName(Text(row.country)))
            added += add(country->GetLinks(), Text(row.url), Text(row.title)) ? 1 : 0;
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
    if (collectionKind != kKindStamp)
        return 0;
    return AddTableLinks(countries, GetBuiltInPostLinks(), AddPostOfficeLink);
}

ListUpdateReport UpdateCountriesList(CCountryList& countries, uint8_t collectionKind, bool silent,
                                     const AskUser& ask)
{
    ListUpdateReport report;
    silent = IsSilent(silent);
    if (!silent && !Ask(ask, CUserMessage{msg::kAddCountriesQuestion})) {
        report.cancelled = true;
        return report;
    }
    const int count = GetBuiltInCountryCount();
    if (!silent)
        AppHost().BeginProgress(static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i) {
        const wxString name = GetBuiltInCountryName(i);
        if (name.empty())
            continue;
        const int32_t toYear = GetBuiltInCountryToYear(i);
        if (!countries.IsEmpty() && countries.FindByName(name)) {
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
            countries.Add(country.release());
            ++report.entriesAdded;
        }
        if (!silent)
            AppHost().StepProgress(0);
    }
    report.linksAdded += AddDefaultPostLinks(countries, collectionKind);
    report.linksAdded += AddDefaultMintLinks(countries, collectionKind);
    report.linksAdded += AddDefaultPrinterLinks(countries, collectionKind);
    if (!silent)
        AppHost().EndProgress();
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
    for (int i = 0; i < count; ++i) {
        const wxString name = GetBuiltInCurrencyName(i);
        if (name.empty())
            continue;
        const wxString origin = GetBuiltInCurrencyNameOrigin(i);
        CCurrencyEntry* existing = currencies.IsEmpty() ? nullptr : currencies.FindEntryByName(name);
        if (existing) {
            if (!origin.empty() && existing->GetNameOrigin().empty()) {
                existing->SetNameOrigin(origin);
                ++report.originsCompleted;
            }
        } else {
            auto currency = std::make_unique<CCurrencyEntry>();
            currency->SetTitle(name);
            currency->SetNameOrigin(origin);
            currencies.Add(currency.release());
            ++report.entriesAdded;
        }
        if (!silent)
            AppHost().StepProgress(0);
    }
    if (!silent)
        AppHost().EndProgress();
    if (report.entriesAdded > 0 || report.originsCompleted > 0) {
        currencies.SortByColumn(kSortColumnOthers);
        if (!silent)
            report.hint = UpdateHint::CurrenciesUpdated;
    }
    return report;
}

} // namespace vr
