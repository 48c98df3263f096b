/*
 * Turns the stored find options into a FindScope, keeps the keyword history and runs a search that
 * fills the collection's search results. LoadFindScope and SaveFindScope ask the collection which
 * lists its kind has, while FindStepCount and RunFind go by the scope alone, so the scope they get
 * must already be cut to those lists. For a progress range to fit, FindStepCount has to be called
 * before RunFind and with the same scope.
 */
#include "document/FindSearch.h"

#include "document/DocSettings.h"
#include "document/TamDocCore.h"
#include "model/Container.h"
#include "listing/NodeKinds.h"
#include "model/ReferenceEntries.h"

namespace vr {

namespace {

// Duplicates are not looked for: a name that stands in two lists, say as a country and as a
// contact, comes twice in the result.
template <class List>
void AddTitles(const List& list, std::vector<wxString>& names)
{
    for (size_t i = 0; i < list.GetCount(); ++i)
        names.push_back(list.GetAt(i)->GetTitle());
}

} // namespace

FindScope LoadFindScope(const CCollectionLists& collection)
{
    FindScope scope;
    scope.collection = FindOptionOn(FindOption::Collection);
    scope.matchCase = FindOptionOn(FindOption::MatchCase);
    scope.contacts = FindOptionOn(FindOption::Contacts);
    // With HasCountries() false the scope is off even when the stored option is on, which keeps
    // RunFind away from lists the kind lacks.
    scope.countries = collection.HasCountries() && FindOptionOn(FindOption::Countries);
    scope.currencies = collection.HasCurrencies() && FindOptionOn(FindOption::Currencies);
    scope.quality = collection.HasQuality() && FindOptionOn(FindOption::Quality);
    return scope;
}

void SaveFindScope(const FindScope& scope, const CCollectionLists& collection)
{
    SetFindOption(FindOption::Collection, scope.collection);
    SetFindOption(FindOption::Contacts, scope.contacts);
    SetFindOption(FindOption::MatchCase, scope.matchCase);
    // A scope loaded for a kind without countries carries false; writing that back would switch
    // the option off for the kinds that have them.
    if (collection.HasCountries())
        SetFindOption(FindOption::Countries, scope.countries);
    if (collection.HasCurrencies())
        SetFindOption(FindOption::Currencies, scope.currencies);
    if (collection.HasQuality())
        SetFindOption(FindOption::Quality, scope.quality);
}

bool IsClearHistoryCommand(const wxString& keyword) { return keyword.IsSameAs(wxS("-clear-history"), false); }

std::vector<wxString> LoadFindHistory() { return FindKeywords(); }

void SaveFindHistory(const wxString& keyword, const std::vector<wxString>& rows)
{
    // Keyword "b" with the rows "", "a", "b" gives "b", "", "a".
    std::vector<wxString> keywords{keyword};
    for (const wxString& row : rows)
        if (row != keyword)
            keywords.push_back(row);
    SetFindKeywords(keywords);
}

void ClearFindHistory() { ClearFindKeywords(); }

std::vector<wxString> FindHints(const CCollectionLists& collection)
{
    std::vector<wxString> names;
    if (!FindOptionOn(FindOption::Hints))
        return names;
    if (collection.HasCountries())
        AddTitles(collection.GetCountries(), names);
    if (collection.HasCurrencies())
        AddTitles(collection.GetCurrencies(), names);
    if (collection.HasQuality())
        AddTitles(collection.GetQualities(), names);
    AddTitles(collection.GetContacts(), names);
    return names;
}

unsigned FindStepCount(CTamDocCore& doc, const FindScope& scope)
{
    // With 40 collectibles, 5 contacts and the other places off, the count is 2 + 40 + 5 = 47.
    size_t steps = 2;
    if (scope.collection)
        steps += doc.GetCollection().GetAllItems()->GetCount();
    if (scope.currencies)
        steps += doc.GetCollection().GetCurrencies().GetCount();
    if (scope.countries)
        steps += doc.GetCollection().GetCountries().GetCount();
    if (scope.quality)
        steps += doc.GetCollection().GetQualities().GetCount();
    if (scope.contacts)
        steps += doc.GetCollection().GetContacts().GetCount();
    return static_cast<unsigned>(steps);
}

void RunFind(CTamDocCore& doc, const wxString& keyword, const FindScope& scope, const std::function<void()>& step)
{
    // Calling an empty std::function throws, hence the check.
    const auto stepOnce = [&step] {
        if (step)
            step();
    };
    CItemList& results = doc.GetCollection().GetSearchResults();
    // The old hits go and the new keyword is set before ChangeView, so the node opens on the state
    // of this search.
    results.RemoveAll();
    doc.GetCollection().SetSearchKeyword(keyword);
    stepOnce();
    doc.ChangeView(kNodeSearchResults, true);
    stepOnce();
    const bool matchCase = scope.matchCase;
    if (scope.collection)
        doc.GetCollection().GetAllItems()->Search(keyword, matchCase, results, step);
    if (scope.currencies)
        doc.GetCollection().GetCurrencies().FindText(keyword, matchCase, results, step);
    if (scope.countries)
        doc.GetCollection().GetCountries().FindText(keyword, matchCase, results, step);
    if (scope.quality)
        doc.GetCollection().GetQualities().FindText(keyword, matchCase, results, step);
    if (scope.contacts)
        doc.GetCollection().GetContacts().FindText(keyword, matchCase, results, step);
}

} // namespace vr
