/*
 * Fills country and currency lists from the built-in tables and checks both the lists and the
 * reports that come back. A host object answers the question and records questions and progress
 * calls, so a test can tell a confirmed run from a silent or refused one. Many expected values are
 * read from the same tables the updates use. Several tests run a second update on one list,
 * because what is already there decides what may still be added. Silent runs must leave the hint
 * empty even when they add entries.
 */
#include "model/BuiltInTables.h"
#include "model/ReferenceUpdates.h"
#include "tests/common/DesktopFakes.h"
#include "tests/model/ReferenceTestSupport.h"

#include <gtest/gtest.h>

#include <map>

using namespace vr;
using namespace reftest;

namespace {

// The byte passed as the kind decides which link categories an update adds and whether some old
// countries are skipped.
constexpr uint8_t kCoin = 0, kBanknote = 1, kStamp = 3, kDisc = 5, kMovie = 6;

size_t CountLinks(const CCountryEntry& country, const wxString& category)
{
    size_t n = 0;
    for (size_t i = 0; i < country.GetLinks().GetCount(); ++i)
        n += country.GetLinks().GetAt(i).GetCategory() == category ? 1 : 0;
    return n;
}

size_t CountLinks(const CCountryList& countries, const wxString& category)
{
    size_t n = 0;
    for (const CCountryEntry* country : countries)
        n += CountLinks(*country, category);
    return n;
}

std::vector<wxString> Titles(const CCountryList& countries)
{
    std::vector<wxString> titles;
    for (const CCountryEntry* country : countries)
        titles.push_back(country->GetTitle());
    return titles;
}

// Neighbours with equal titles pass, since only a positive CmpNoCase fails. Starting at 1 lets an
// empty or one-title list count as sorted without reading in front of the first element.
bool IsSortedByTitle(const std::vector<wxString>& titles)
{
    for (size_t i = 1; i < titles.size(); ++i)
        if (titles[i - 1].CmpNoCase(titles[i]) > 0)
            return false;
    return true;
}

} // namespace

TEST(CountryUpdate, CoinCollectionGetsEveryCountryOnceWithBanksAndMints)
{
    vrtest::HeadlessHost host(wxYES);
    CCountryList countries;
    // The third argument is the silent flag: false makes the update ask through the host and set a
    // hint when something changed.
    const ListUpdateReport first = UpdateCountriesList(countries, kCoin, false, host.Ask());
    EXPECT_FALSE(first.cancelled);
    EXPECT_EQ(first.entriesAdded, 279);
    EXPECT_EQ(first.hint, UpdateHint::CountriesUpdated);
    ASSERT_EQ(countries.GetCount(), 279u);
    EXPECT_TRUE(IsSortedByTitle(Titles(countries)));

    // asked once, with the whole question; progress over the table's slots
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0].id, vr::msg::kAddCountriesQuestion);
    EXPECT_EQ(host.begun, std::vector<uint32_t>{280});
    EXPECT_EQ(host.steps, 279);
    EXPECT_EQ(host.ended, 1);

    // every record as the table has it, with its central bank where the table names one
    for (int i = 0; i < GetBuiltInCountryCount(); ++i) {
        const wxString name = GetBuiltInCountryName(i);
        // A slot with an empty name is no country, which is how 280 slots give 279 entries.
        if (name.empty())
            continue;
        SCOPED_TRACE(name.utf8_string());
        const CCountryEntry* country = countries.FindByName(name);
        ASSERT_NE(country, nullptr);
        EXPECT_EQ(country->GetExists(), GetBuiltInCountryExists(i));
        EXPECT_EQ(country->GetFromYear(), GetBuiltInCountryFromYear(i));
        EXPECT_EQ(country->GetToYear(), GetBuiltInCountryToYear(i));
        // A bank name or an address alone is enough for a link. With neither, the count must be 0
        // and the two getters below must return empty strings, as the table does.
        const bool hasBank = !GetBuiltInCountryBankName(i).empty() || !GetBuiltInCountryBankUrl(i).empty();
        ASSERT_EQ(CountLinks(*country, wxS("National Bank")), hasBank ? 1u : 0u);
        EXPECT_EQ(country->GetNationalBankName(), GetBuiltInCountryBankName(i));
        EXPECT_EQ(country->GetNationalBankUrl(), GetBuiltInCountryBankUrl(i));
        EXPECT_EQ(CountLinks(*country, wxS("Printer")) + CountLinks(*country, wxS("Post Office")), 0u);
    }
    const CCountryEntry* australia = countries.FindByName(wxS("Australia"));
    // The mints are read at positions 1 and 2, after the bank link that a new entry gets first, so
    // the count has to hold before GetAt is called.
    ASSERT_EQ(CountLinks(*australia, wxS("Mint")), 2u);
    EXPECT_EQ(australia->GetLinks().GetAt(1).GetTitle(), wxS("Royal Australian Mint"));
    EXPECT_EQ(australia->GetLinks().GetAt(2).GetTitle(), wxS("Perth Mint"));
    EXPECT_EQ(CountLinks(*countries.FindByName(wxS("U.S.A.")), wxS("Mint")), 4u);
    // every mint row but the United Kingdom's finds its country
    EXPECT_EQ(first.linksAdded, 36);
    // The report's 36 equals the mint links alone, though bank links were added as well:
    // linksAdded leaves bank links out.
    EXPECT_EQ(CountLinks(countries, wxS("Mint")), 36u);

    // the second run adds nothing and asks for no hint
    const size_t linksBefore = CountLinks(countries, wxS("Mint")) + CountLinks(countries, wxS("National Bank"));
    const ListUpdateReport second = UpdateCountriesList(countries, kCoin, false, host.Ask());
    EXPECT_EQ(second.entriesAdded, 0);
    EXPECT_EQ(second.linksAdded, 0);
    EXPECT_FALSE(second.hint);
    EXPECT_EQ(countries.GetCount(), 279u);
    EXPECT_EQ(CountLinks(countries, wxS("Mint")) + CountLinks(countries, wxS("National Bank")), linksBefore);
}

TEST(CountryUpdate, LinksAloneAskForTheHint)
{
    CCountryList countries;
    // A disc collection adds countries without links. That sets up the case under test: a full
    // list to which a later coin update can add links but no entry.
    const ListUpdateReport discs = UpdateCountriesList(countries, kDisc, true);
    EXPECT_EQ(discs.entriesAdded, 279);
    EXPECT_EQ(discs.linksAdded, 0);
    EXPECT_EQ(CountLinks(countries, wxS("National Bank")), 0u);

    RecordingHost host;
    const ListUpdateReport coins = UpdateCountriesList(countries, kCoin, false, host.Ask());
    EXPECT_EQ(coins.entriesAdded, 0);
    EXPECT_EQ(coins.linksAdded, 36);
    // the links are a change the document must not lose unasked
    EXPECT_EQ(coins.hint, UpdateHint::CountriesUpdated);
    // existing entries get no bank link: that comes only with a new entry
    EXPECT_EQ(CountLinks(countries, wxS("National Bank")), 0u);
}

TEST(CountryUpdate, MovieCollectionSkipsCountriesThatEndedBeforeFilm)
{
    CCountryList countries;
    const ListUpdateReport report = UpdateCountriesList(countries, kMovie, true);
    // The 279 names less the four checked below make 275. The two names after them must stay, so
    // the cut is fixed from both sides.
    EXPECT_EQ(report.entriesAdded, 275);
    for (const wxChar* gone : {wxS("Austrian Empire"), wxS("Grand Duchy of Lithuania"),
                                 wxS("North German Confederation"), wxS("Rzeczpospolita")})
        EXPECT_EQ(countries.FindByName(gone), nullptr) << gone;
    EXPECT_NE(countries.FindByName(wxS("Austria-Hungary")), nullptr);
    EXPECT_NE(countries.FindByName(wxS("Malaya & British Borneo")), nullptr);
    EXPECT_EQ(countries.GetAt(0)->GetLinks().GetCount(), 0u);
}

TEST(CountryUpdate, UsersEntriesStayAndReceiveTheirLinks)
{
    CCountryList countries;
    // The test goes on using these pointers after the update, so the update must work on the same
    // objects and not replace or free them.
    auto* uk = new CCountryEntry;
    uk->SetTitle(wxS("United Kingdom"));
    countries.Add(uk);
    auto* france = new CCountryEntry;
    france->SetTitle(wxS("France"));
    france->SetExists(false);
    countries.Add(france);

    const ListUpdateReport report = UpdateCountriesList(countries, kCoin, true);
    // France is already there and United Kingdom is no table name, so 279 - 1 = 278 are added and
    // the list ends with 280 entries.
    EXPECT_EQ(report.entriesAdded, 278);
    EXPECT_FALSE(report.hint); // silent
    EXPECT_EQ(countries.FindByName(wxS("France")), france);
    EXPECT_FALSE(france->GetExists());
    EXPECT_EQ(CountLinks(*france, wxS("National Bank")), 0u);
    ASSERT_EQ(france->GetLinks().GetCount(), 1u);
    EXPECT_EQ(france->GetLinks().GetAt(0).GetTitle(), wxS("Monnaie de Paris"));
    // not in the built-in table, and still it gets its mint
    ASSERT_EQ(uk->GetLinks().GetCount(), 1u);
    EXPECT_EQ(uk->GetLinks().GetAt(0).GetTitle(), wxS("British Royal Mint"));
    EXPECT_EQ(uk->GetLinks().GetAt(0).GetCategory(), wxS("Mint"));
    // The 36 of an untouched list, plus the British one that finds its country here.
    EXPECT_EQ(report.linksAdded, 37);
    // United Kingdom was added before France, so a sorted result shows that the user's own entries
    // are put in order too.
    EXPECT_TRUE(IsSortedByTitle(Titles(countries)));
}

TEST(CountryUpdate, InstitutionLinksByCollectionKind)
{
    struct Case
    {
        uint8_t kind;
        size_t banks, mints, printers, posts;
    };
    // Filled with the disc kind to get the table's country names without any links; the post rows
    // are looked up in it.
    CCountryList reference;
    UpdateCountriesList(reference, kDisc, true);
    size_t tableBanks = 0;
    for (int i = 0; i < GetBuiltInCountryCount(); ++i)
        if (!GetBuiltInCountryName(i).empty() &&
            (!GetBuiltInCountryBankName(i).empty() || !GetBuiltInCountryBankUrl(i).empty()))
            ++tableBanks;
    // the table leaves out addresses it has no sure value for, and a row without address or
    // title adds nothing
    size_t tablePosts = 0;
    // The url may be null or an empty string, and neither counts. The lookup drops rows whose
    // country is not in the list, as such a link has nowhere to go.
    for (const BuiltInInstitutionLink& row : GetBuiltInPostLinks())
        if (row.url && *row.url && reference.FindByName(wxString::FromUTF8(row.country)))
            ++tablePosts;
    const Case cases[] = {
        {kCoin, tableBanks, 36, 0, 0},
        {kBanknote, tableBanks, 36, 2, 0},
        {kStamp, 0, 0, 0, tablePosts},
        {kDisc, 0, 0, 0, 0},
        {kMovie, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        CCountryList countries;
        const ListUpdateReport report = UpdateCountriesList(countries, c.kind, true);
        EXPECT_EQ(CountLinks(countries, wxS("National Bank")), c.banks);
        EXPECT_EQ(CountLinks(countries, wxS("Mint")), c.mints);
        EXPECT_EQ(CountLinks(countries, wxS("Printer")), c.printers);
        EXPECT_EQ(CountLinks(countries, wxS("Post Office")), c.posts);
        // Bank links stay out of this sum: for banknotes the report must say 36 + 2 = 38, however
        // many banks there are.
        EXPECT_EQ(static_cast<size_t>(report.linksAdded), c.mints + c.printers + c.posts);
        if (c.kind == kStamp) {
            EXPECT_EQ(CountLinks(*countries.FindByName(wxS("Andorra")), wxS("Post Office")), 2u);
            // Position 0 is the post office because a stamp collection gets no bank link before
            // it. Its title is empty, so an address alone makes a link.
            const CWebLink& post = countries.FindByName(wxS("Spain"))->GetLinks().GetAt(0);
            EXPECT_TRUE(post.GetTitle().empty());
        }
        if (c.kind == kBanknote) {
            EXPECT_EQ(CountLinks(*countries.FindByName(wxS("Hungary")), wxS("Printer")), 1u);
            EXPECT_EQ(CountLinks(*countries.FindByName(wxS("China")), wxS("Printer")), 1u);
        }
    }
}

TEST(CountryUpdate, InstitutionLinksNeedCountries)
{
    // The link functions attach to countries already in the list and must not create one.
    CCountryList empty;
    EXPECT_EQ(AddDefaultMintLinks(empty, kCoin), 0);
    EXPECT_EQ(AddDefaultPrinterLinks(empty, kBanknote), 0);
    EXPECT_EQ(AddDefaultPostLinks(empty, kStamp), 0);
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(CountryUpdate, NoMeansNothingChanges)
{
    vrtest::HeadlessHost host(wxYES);
    host.answer = wxNO;
    CCountryList countries;
    const ListUpdateReport report = UpdateCountriesList(countries, kCoin, false, host.Ask());
    EXPECT_TRUE(report.cancelled);
    EXPECT_FALSE(report.hint);
    EXPECT_TRUE(countries.IsEmpty());
    EXPECT_TRUE(host.begun.empty());
    EXPECT_EQ(host.ended, 0);
}

TEST(CountryUpdate, SilentAsksNothingAndShowsNoProgress)
{
    vrtest::HeadlessHost host(wxYES);
    // There are two ways to be quiet: the first pass sets the silent argument, the second passes
    // false for it and sets progressOff instead. Either must suppress question, progress and hint
    // while still adding the 279 entries.
    for (bool startingUp : {false, true}) {
        SCOPED_TRACE(startingUp);
        AppContext().progressOff = startingUp;
        CCountryList countries;
        const ListUpdateReport report = UpdateCountriesList(countries, kCoin, !startingUp, host.Ask());
        // progressOff belongs to the application-wide context, so it is reset right after the
        // call, before another test can see it.
        AppContext().progressOff = false;
        EXPECT_EQ(report.entriesAdded, 279);
        EXPECT_FALSE(report.hint);
    }
    EXPECT_TRUE(host.questions.empty());
    EXPECT_TRUE(host.begun.empty());
    EXPECT_EQ(host.steps, 0);
    EXPECT_EQ(host.ended, 0);
}

TEST(CurrencyUpdate, AddsTheTableOnceAndCompletesOrigins)
{
    vrtest::HeadlessHost host(wxYES);
    CCurrencyList currencies;
    auto add = [&](const char* name, const char* origin) {
        auto* currency = new CCurrencyEntry;
        currency->SetTitle(wxString::FromUTF8(name));
        currency->SetNameOrigin(wxString::FromUTF8(origin));
        currencies.Add(currency);
        return currency;
    };
    CCurrencyEntry* euro = add("Euro", "");
    CCurrencyEntry* dobra = add("Dobra", "Mine");
    CCurrencyEntry* rouble = add("Rouble", "");
    CCurrencyEntry* baht = add("Baht", ""); // the table has no origin for it

    const ListUpdateReport first = UpdateCurrenciesList(currencies, false, host.Ask());
    // With 90 names in the table, 87 additions mean that three of the four entries above were
    // matched by name; 4 + 87 = 91 in all. Euro is the one entry whose empty origin the table
    // could fill.
    EXPECT_EQ(first.entriesAdded, 87);
    EXPECT_EQ(first.originsCompleted, 1);
    EXPECT_EQ(first.hint, UpdateHint::CurrenciesUpdated);
    EXPECT_EQ(currencies.GetCount(), 91u);
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0].id, vr::msg::kAddCurrenciesQuestion);
    EXPECT_EQ(host.begun, std::vector<uint32_t>{91});
    EXPECT_EQ(host.steps, 90);

    EXPECT_EQ(currencies.FindByName(wxS("Euro")), euro);
    EXPECT_FALSE(euro->GetNameOrigin().empty());
    EXPECT_EQ(dobra->GetNameOrigin(), wxS("Mine"));
    EXPECT_TRUE(baht->GetNameOrigin().empty());
    EXPECT_EQ(currencies.FindByName(wxS("Rouble")), rouble);
    // An origin that arrives with a new entry is not counted in originsCompleted, which stays at 1
    // for Euro.
    EXPECT_EQ(currencies.FindByName(wxS("Gulden"))->GetNameOrigin(), wxS("Dutch: Golden"));
    std::vector<wxString> titles;
    for (const CCurrencyEntry* currency : currencies)
        titles.push_back(currency->GetTitle());
    EXPECT_TRUE(IsSortedByTitle(titles));

    const ListUpdateReport second = UpdateCurrenciesList(currencies, false, host.Ask());
    EXPECT_EQ(second.entriesAdded, 0);
    EXPECT_EQ(second.originsCompleted, 0);
    EXPECT_FALSE(second.hint);

    // an origin alone is a change
    euro->SetNameOrigin(wxString());
    // No entry is missing here, so the hint can come only from the refilled origin.
    const ListUpdateReport third = UpdateCurrenciesList(currencies, false, host.Ask());
    EXPECT_EQ(third.entriesAdded, 0);
    EXPECT_EQ(third.originsCompleted, 1);
    EXPECT_EQ(third.hint, UpdateHint::CurrenciesUpdated);
}

TEST(CurrencyUpdate, EmptyListSilentAndCancelled)
{
    vrtest::HeadlessHost host(wxYES);
    CCurrencyList currencies;
    host.answer = wxNO;
    EXPECT_TRUE(UpdateCurrenciesList(currencies, false, host.Ask()).cancelled);
    EXPECT_TRUE(currencies.IsEmpty());

    const ListUpdateReport report = UpdateCurrenciesList(currencies, true);
    EXPECT_EQ(report.entriesAdded, 90);
    EXPECT_FALSE(report.hint);
    // The one question comes from the refused call; the silent run must not add another.
    EXPECT_EQ(host.questions.size(), 1u);
    EXPECT_TRUE(host.begun.empty());
    for (int i = 0; i < GetBuiltInCurrencyCount(); ++i) {
        const wxString name = GetBuiltInCurrencyName(i);
        if (name.empty())
            continue;
        ASSERT_NE(currencies.FindByName(name), nullptr) << name;
        EXPECT_EQ(currencies.FindByName(name)->GetNameOrigin(), GetBuiltInCurrencyNameOrigin(i));
    }
}
