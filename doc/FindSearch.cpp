/*
 * Keeps what the Find dialog remembers and carries out the search. Scope, keyword history, the
 * hints switch and the dialog position share one settings section, while the search takes the
 * scope as an argument and reads no settings. LoadFindScope clears the flags of lists the
 * collection lacks; FindStepCount and RunFind go by those flags alone, so a scope built elsewhere
 * must keep to that rule.
 */
#include "doc/FindSearch.h"

#include "doc/TamDocCore.h"
#include "base/SettingsStore.h"
#include "model/Container.h"
#include "model/NodeKinds.h"
#include "model/ReferenceEntries.h"

namespace vr {

namespace {

const wxChar* const kSection = wxS("ToolSearch");

bool ReadFlag(const wxChar* key, bool def) { return GetSettingInt(kSection, key, def ? 1 : 0) != 0; }
void WriteFlag(const wxChar* key, bool on) { WriteSettingInt(kSection, key, on ? 1 : 0); }

wxString KeywordKey(int i) { return wxString::Format(wxS("Keyword%d"), i); }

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
    scope.collection = ReadFlag(wxS("Collection"), true);
    scope.matchCase = ReadFlag(wxS("Case"), false);
    scope.contacts = ReadFlag(wxS("Contact"), true);
    scope.countries = collection.HasCountries() && ReadFlag(wxS("Country"), true);
    scope.currencies = collection.HasCurrencies() && ReadFlag(wxS("Currency"), true);
    scope.quality = collection.HasQuality() && ReadFlag(wxS("Quality"), true);
    return scope;
}

// Writes a reference-list flag just when the collection has that list. LoadFindScope forces the
// flag to false otherwise, and saving that would overwrite the choice made for collections that do
// have it.
void SaveFindScope(const FindScope& scope, const CCollectionLists& collection)
{
    WriteFlag(wxS("Collection"), scope.collection);
    WriteFlag(wxS("Contact"), scope.contacts);
    WriteFlag(wxS("Case"), scope.matchCase);
    if (collection.HasCountries())
        WriteFlag(wxS("Country"), scope.countries);
    if (collection.HasCurrencies())
        WriteFlag(wxS("Currency"), scope.currencies);
    if (collection.HasQuality())
        WriteFlag(wxS("Quality"), scope.quality);
}

bool IsClearHistoryCommand(const wxString& keyword) { return keyword.IsSameAs(wxS("-clear-history"), false); }

// Keywords are numbered from 1 to Count; a missing or empty one is skipped, so the result can be
// shorter than Count.
std::vector<wxString> LoadFindHistory()
{
    std::vector<wxString> keywords;
    const int count = GetSettingInt(kSection, wxS("Count"), 0);
    for (int i = 1; i <= count; ++i)
        if (wxString keyword = GetSettingString(kSection, KeywordKey(i), wxString()); !keyword.empty())
            keywords.push_back(keyword);
    return keywords;
}

// Puts the new keyword first and drops its case-sensitive repeats from the rows. Numbers come from
// the entries gathered so far, so no gaps arise: keyword b with rows a, b, c gives Keyword1 b,
// Keyword2 a, Keyword3 c.
void SaveFindHistory(const wxString& keyword, const std::vector<wxString>& rows)
{
    std::vector<std::pair<wxString, wxString>> entries{{KeywordKey(1), keyword}};
    for (const wxString& row : rows)
        if (row != keyword)
            entries.emplace_back(KeywordKey(static_cast<int>(entries.size()) + 1), row);
    // The number is taken before this pair joins the list, so it covers the keywords alone: 3 in
    // that case.
    entries.emplace_back(wxS("Count"), wxString::Format(wxS("%d"), static_cast<int>(entries.size())));
    CSettingsStore::Get().WriteSettingStrings(kSection, entries);
}

// Enough to make LoadFindHistory return nothing, since its loop runs up to Count.
void ClearFindHistory() { WriteSettingInt(kSection, wxS("Count"), 0); }

std::vector<wxString> FindHints(const CCollectionLists& collection)
{
    std::vector<wxString> names;
    if (!ReadFlag(wxS("EnableHints"), true))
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

FindDialogCorner FindDialogPosition()
{
    return {GetSettingInt(kSection, wxS("x"), 200), GetSettingInt(kSection, wxS("y"), 200)};
}

void SetFindDialogPosition(const FindDialogCorner& corner)
{
    WriteSettingInt(kSection, wxS("x"), corner.x);
    WriteSettingInt(kSection, wxS("y"), corner.y);
}

// The 2 stands for the steps RunFind takes itself, after emptying the results and after changing
// the view. With 100 items and 5 currencies in scope the total is 107.
unsigned FindStepCount(CTamDocCore& doc, const FindScope& scope)
{
    size_t steps = 2;
    if (scope.collection)
        steps += doc.GetAllItems()->GetCount();
    if (scope.currencies)
        steps += doc.GetCurrencies().GetCount();
    if (scope.countries)
        steps += doc.GetCountries().GetCount();
    if (scope.quality)
        steps += doc.GetQualities().GetCount();
    if (scope.contacts)
        steps += doc.GetContacts().GetCount();
    return static_cast<unsigned>(steps);
}

void RunFind(CTamDocCore& doc, const wxString& keyword, const FindScope& scope, const std::function<void()>& step)
{
    // Calling an empty std::function throws, so the two direct steps go through this check.
    const auto stepOnce = [&step] {
        if (step)
            step();
    };
    CItemList& results = doc.GetSearchResults();
    results.RemoveAll();
    stepOnce();
    doc.ChangeView(kNodeSearchResults, true);
    stepOnce();
    const bool matchCase = scope.matchCase;
    if (scope.collection)
        doc.GetAllItems()->Search(keyword, matchCase, results, step);
    if (scope.currencies)
        doc.GetCurrencies().FindText(keyword, matchCase, results, step);
    if (scope.countries)
        doc.GetCountries().FindText(keyword, matchCase, results, step);
    if (scope.quality)
        doc.GetQualities().FindText(keyword, matchCase, results, step);
    if (scope.contacts)
        doc.GetContacts().FindText(keyword, matchCase, results, step);
}

} // namespace vr
