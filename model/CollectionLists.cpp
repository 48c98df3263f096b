#include "model/CollectionLists.h"

#include "base/LangString.h"
#include "model/CatalogItem.h"
#include "model/CollectibleAccess.h"
#include "model/ItemDate.h"
#include "model/ModelSettings.h"
#include "model/NodeRows.h"
#include "model/ReferenceEntries.h"

#include <wx/utils.h>

#include <functional>
#include <unordered_set>

namespace vr {

namespace {

const wxChar* const kPlainTemplate = wxS("#[index] [title]");

// The first character upper- or lower-cased; an empty text stays empty.
wxString WithFirstLetter(wxString text, bool upper)
{
    if (!text.empty())
        text[0] = upper ? wxToupper(text[0]) : wxTolower(text[0]);
    return text;
}

// The names the collectibles of `items` carry in each of the fields, gathered in one pass.
template <size_t N>
std::array<std::unordered_set<wxString>, N> CollectNames(const CItemList* items,
                                                         const std::array<ReferenceField, N>& fields)
{
    std::array<std::unordered_set<wxString>, N> names;
    if (items)
        for (const CCatalogItem* item : *items)
            if (const IReferenceTexts* texts = AsReferenceTexts(item))
                for (size_t i = 0; i < N; ++i)
                    names[i].insert(texts->GetReferenceText(fields[i]));
    return names;
}

// The entries of a list whose name is among `used`.
template <typename List>
int CountUsed(const List& list, const std::unordered_set<wxString>& used)
{
    int n = 0;
    for (const auto* entry : list)
        if (entry && used.contains(entry->GetTitle()))
            ++n;
    return n;
}

template <typename List>
int CountUsed(const List& list, const CItemList* items, ReferenceField field)
{
    return CountUsed(list, CollectNames<1>(items, {field})[0]);
}

template <typename List>
void CopyEntries(const List& list, CItemList& rows)
{
    std::vector<CCatalogItem*> items(list.begin(), list.end());
    rows.SetPointers(items.data(), items.size());
}

template <typename List>
bool RemoveFrom(List& list, CCatalogItem* entry)
{
    auto* typed = dynamic_cast<typename List::EntryType*>(entry);
    return typed && list.RemoveEntry(typed);
}

} // namespace

wxString MakeKindTitle(bool upper, bool singular, CollectionKind kind, const CCollectionLists* collection)
{
    wxString noun;
    if (kind < kKindCustom)
        noun = CLangString(kIdsFirstKindNoun + 2u * kind + (singular ? 0u : 1u)).GetText();
    else if (kind == kKindCustom && collection)
        noun = singular ? collection->GetItemNoun() : collection->GetItemNounPlural();
    return WithFirstLetter(noun, upper);
}

CCollectionLists::CCollectionLists()
{
    m_currencies.SetCollection(this);
    m_countries.SetCollection(this);
    m_qualities.SetCollection(this);
    m_contacts.SetCollection(this);
    m_currencies.SetMasterFlag(false);
    m_countries.SetMasterFlag(false);
    m_qualities.SetMasterFlag(false);
    m_contacts.SetMasterFlag(false);
    ReadAllSwitchesFromSettings();
}

void CCollectionLists::Reset()
{
    CCollectionBase::Reset();
    m_currencies.Reset();
    m_countries.Reset();
    m_qualities.Reset();
    m_contacts.Reset();
    m_comments.clear();
    m_password.clear();
    m_webUserName = LastWebUserName();
    m_webPassword.clear();
    m_owner = wxGetUserId();
    m_currencies.SetMasterFlag(false);
    m_countries.SetMasterFlag(false);
    m_qualities.SetMasterFlag(false);
    m_contacts.SetMasterFlag(false);
    ReadAllSwitchesFromSettings();
    m_statusesUsed = 1;
    m_pricesUsed = 1;
    m_itemNoun = wxS("Collectible");
    m_itemNounPlural = wxS("Collectibles");
    const CollectionKind kind = GetCollectionKind();
    m_itemNoun = MakeKindTitle(true, true, kind, this);
    m_itemNounPlural = MakeKindTitle(true, false, kind, this);
    m_titleTemplate = GetDefaultTitleTemplate();
}

// --- reference lists

CContactEntry* CCollectionLists::GetOrAddContact(const wxString& name)
{
    if (name.empty())
        return nullptr;
    if (CContactEntry* contact = m_contacts.FindEntryByName(name))
        return contact;
    auto* contact = new CContactEntry();
    contact->SetTitle(name);
    m_contacts.Add(contact);
    return contact;
}

bool CCollectionLists::DeleteReferenceEntry(CCatalogItem* entry)
{
    if (!entry)
        return false;
    ForgetItem(entry);
    switch (entry->GetKind()) {
    case kItemCountry:
        return RemoveFrom(m_countries, entry);
    case kItemCurrency:
        return RemoveFrom(m_currencies, entry);
    case kItemQuality:
        return RemoveFrom(m_qualities, entry);
    case kItemContact:
        return RemoveFrom(m_contacts, entry);
    default:
        return false;
    }
}

// --- switches

void CCollectionLists::ReadSwitchesFromSettings(int family)
{
    if (family < 0 || family > kSwitchAttaches)
        return;
    for (int target = 0; target < 5; ++target)
        m_switches[family * 5 + target] =
            ItemSwitch(static_cast<SwitchFamily>(family), static_cast<SwitchTarget>(target)) ? 1u : 0u;
}

void CCollectionLists::ReadAllSwitchesFromSettings()
{
    for (int family = kSwitchImages; family <= kSwitchAttaches; ++family)
        ReadSwitchesFromSettings(family);
}

// --- nouns and titles

wxString CCollectionLists::GetItemTitle(bool upper, bool singular) const
{
    return WithFirstLetter(singular ? m_itemNoun : m_itemNounPlural, upper);
}

wxString CCollectionLists::GetKindName() const
{
    const CollectionKind kind = GetCollectionKind();
    if (kind < kKindCustom)
        return GetStringTableText(kIdsFirstKindNoun + 2u * kind);
    if (kind == kKindCustom)
        return m_itemNoun;
    return wxString();
}

wxString CCollectionLists::GetDefaultTitleTemplate() const
{
    const CollectionKind kind = GetCollectionKind();
    if (kind >= kKindCustom)
        return kPlainTemplate;
    wxString text = CollectibleTitleTemplate(kind);
    static const std::pair<const wxChar*, const wxChar*> tags[] = {
        {wxS("[INDEX]"), wxS("[index]")},       {wxS("[NOMINAL]"), wxS("[nominal]")},
        {wxS("[TITLE]"), wxS("[title]")},       {wxS("[CURRENCY]"), wxS("[currency]")},
        {wxS("[AUTHOR]"), wxS("[author]")},     {wxS("[YEAR]"), wxS("[year]")},
        {wxS("[COUNTRY]"), wxS("[country]")}};
    for (const auto& [from, to] : tags)
        text.Replace(from, to);
    return text;
}

wxString CCollectionLists::GetTitleTemplate() const
{
    return m_titleTemplate.empty() ? wxString(kPlainTemplate) : m_titleTemplate;
}

// --- custom fields

wxString CCollectionLists::GetCustomFieldTitle(int index) const
{
    if (index < 0)
        return wxString();
    if (GetCollectionKind() == kKindCustom) {
        const CFieldDefs& defs = GetFieldDefs();
        return static_cast<size_t>(index) < defs.GetCount() ? defs.GetAt(static_cast<size_t>(index)).GetTitle()
                                                             : wxString();
    }
    const CContainer* root = GetFirstContainer();
    if (index >= kCustomFieldCount)
        return wxString();
    return root ? root->GetFieldAt(index) : GetDefaultCustomFieldTitle(index);
}

int CCollectionLists::GetCustomFieldCount() const
{
    if (GetCollectionKind() == kKindCustom)
        return static_cast<int>(GetFieldDefs().GetCount());
    const CContainer* root = GetFirstContainer();
    return root ? root->CountShownFields() : kCustomFieldCount;
}

wxString CCollectionLists::GetCustomFieldTag(int index) const
{
    const CFieldDefs& defs = GetFieldDefs();
    if (GetCollectionKind() != kKindCustom || index < 0 || static_cast<size_t>(index) >= defs.GetCount())
        return wxString();
    return defs.GetAt(static_cast<size_t>(index)).GetTag();
}

wxString CCollectionLists::GetCustomFieldSqlType(int index) const
{
    const CFieldDefs& defs = GetFieldDefs();
    if (index < 0 || static_cast<size_t>(index) >= defs.GetCount())
        return wxString();
    return GetFieldSqlType(defs.GetAt(static_cast<size_t>(index)).GetType());
}

int CCollectionLists::FindFieldByTag(const wxString& tag) const
{
    const CFieldDefs& defs = GetFieldDefs();
    for (size_t i = 0; i < defs.GetCount(); ++i)
        if (defs.GetAt(i).GetTag() == tag)
            return static_cast<int>(i);
    return -1;
}

// --- statistics page

namespace {

// Counts and sums an amount that is set (not 0) and keeps the first item of the highest one;
// false for an amount that is not set.
bool TallyAmount(float amount, CCatalogItem* item, int& count, float& sum, CCatalogItem*& first, float& highest)
{
    if (amount == 0.0f)
        return false;
    ++count;
    sum += amount;
    if (!first || amount > highest) {
        first = item;
        highest = amount;
    }
    return true;
}

} // namespace

CStatisticsFigures CCollectionLists::GetStatisticsFigures() const
{
    CStatisticsFigures f;
    const CContainer* items = GetStatisticsItems();
    f.count = static_cast<int>(items->GetCount());
    int oldestYear = 0, youngestYear = 0;
    float highestPrice = 0.0f, highestValue = 0.0f;
    for (CCatalogItem* item : *items) {
        const ICollectibleAccess* c = AsCollectible(item);
        if (!c)
            continue;
        if (!TallyAmount(c->GetPrice(), item, f.priced, f.priceSum, f.dearest, highestPrice))
            ++f.unpriced;
        if (!TallyAmount(c->GetCatalogPrice(), item, f.valued, f.valueSum, f.mostValued, highestValue))
            ++f.unvalued;
        if (c->GetCoinType() == 1)
            ++f.commemorative;
        else if (c->GetCoinType() == 2)
            ++f.nonCirculating;
        if (c->GetInUse())
            ++f.inCirculation;
        if (!c->IsYearSet()) {
            ++f.withoutYear;
            continue;
        }
        const int year = c->GetYearValue();
        ++f.withYear;
        f.yearSum += year;
        if (!f.oldest || year < oldestYear) {
            f.oldest = item;
            oldestYear = year;
        }
        if (!f.youngest || year > youngestYear) {
            f.youngest = item;
            youngestYear = year;
        }
    }
    return f;
}

namespace {

// The passed item unless the candidate comes out before it (`before` compares two values).
template <typename Before>
void KeepFirst(CCatalogItem*& kept, CCatalogItem* candidate, float (*valueOf)(const ICollectibleAccess&),
               Before before)
{
    const ICollectibleAccess* k = AsCollectible(kept);
    const ICollectibleAccess* c = AsCollectible(candidate);
    if (c && (!k || before(valueOf(*c), valueOf(*k))))
        kept = candidate;
}

float YearOf(const ICollectibleAccess& c) { return static_cast<float>(c.GetYearValue()); }
float PriceOf(const ICollectibleAccess& c) { return c.GetPrice(); }
float ValueOf(const ICollectibleAccess& c) { return c.GetCatalogPrice(); }

} // namespace

void CCollectionLists::GetYearStatistics(int& withoutYear, int& averageYear, int& yearSpan,
                                         CCatalogItem*& oldest, CCatalogItem*& youngest) const
{
    const CStatisticsFigures f = GetStatisticsFigures();
    KeepFirst(oldest, f.oldest, YearOf, std::less<float>());
    KeepFirst(youngest, f.youngest, YearOf, std::greater<float>());
    withoutYear = f.withoutYear;
    const ICollectibleAccess* o = AsCollectible(oldest);
    const ICollectibleAccess* y = AsCollectible(youngest);
    if (o && y)
        yearSpan = y->GetYearValue() - o->GetYearValue() + 1;
    if (f.withYear > 0)
        averageYear = static_cast<int>(f.yearSum / f.withYear);
}

void CCollectionLists::GetPriceStatistics(int& priced, int& unpriced, int& valued, int& unvalued,
                                          float& priceSum, float& valueSum, CCatalogItem*& dearest,
                                          CCatalogItem*& mostValued) const
{
    const CStatisticsFigures f = GetStatisticsFigures();
    priced += f.priced;
    unpriced += f.unpriced;
    valued += f.valued;
    unvalued += f.unvalued;
    priceSum += f.priceSum;
    valueSum += f.valueSum;
    KeepFirst(dearest, f.dearest, PriceOf, std::greater<float>());
    KeepFirst(mostValued, f.mostValued, ValueOf, std::greater<float>());
}

void CCollectionLists::GetCoinTypeCounts(int& commemorative, int& nonCirculating) const
{
    const CStatisticsFigures f = GetStatisticsFigures();
    commemorative = f.commemorative;
    nonCirculating = f.nonCirculating;
}

CUsedEntryCounts CCollectionLists::CountUsedEntries() const
{
    const auto names = CollectNames<4>(GetFirstContainer(), {ReferenceField::Country, ReferenceField::Currency,
                                                             ReferenceField::Quality, ReferenceField::Donator});
    return {CountUsed(m_countries, names[0]), CountUsed(m_currencies, names[1]), CountUsed(m_qualities, names[2]),
            CountUsed(m_contacts, names[3])};
}

int CCollectionLists::CountUsedCountries() const
{
    return CountUsed(m_countries, GetFirstContainer(), ReferenceField::Country);
}

int CCollectionLists::CountUsedCurrencies() const
{
    return CountUsed(m_currencies, GetFirstContainer(), ReferenceField::Currency);
}

int CCollectionLists::CountUsedQuality() const
{
    return CountUsed(m_qualities, GetFirstContainer(), ReferenceField::Quality);
}

int CCollectionLists::CountUsedContacts() const
{
    return CountUsed(m_contacts, GetFirstContainer(), ReferenceField::Donator);
}

// --- rows of a tree node

CItemList* CCollectionLists::BuildNodeItems(int nodeKind)
{
    const CItemList* source = nullptr;
    switch (nodeKind) {
    case 0:
        source = GetFirstContainer();
        break;
    case 20:
        source = &GetSearchResults();
        break;
    case 1:
    case 2:
    case 3:
    case 28: {
        CItemList* rows = MakeRowList();
        if (nodeKind == 1)
            CopyEntries(m_currencies, *rows);
        else if (nodeKind == 2)
            CopyEntries(m_countries, *rows);
        else if (nodeKind == 3)
            CopyEntries(m_qualities, *rows);
        else
            CopyEntries(m_contacts, *rows);
        return rows;
    }
    default:
        if (nodeKind >= kNodeFirstContainer && nodeKind <= kNodeLastContainer) {
            source = GetContainer(nodeKind - kNodeFirstContainer + 1);
            if (!source)
                return nullptr;
            break;
        }
        // the statistics rows are made here and belong to this collection
        CItemList* statistics = BuildStatisticsNodeItems(nodeKind);
        if (statistics)
            for (CCatalogItem* row : *statistics)
                row->SetCollection(this);
        return statistics;
    }
    if (!source)
        return nullptr;
    CItemList* rows = MakeRowList();
    for (CCatalogItem* item : *source)
        rows->Add(item);
    return rows;
}

void CCollectionLists::FindIncomeYearRange(CCatalogItem*& oldest, CCatalogItem*& newest) const
{
    const auto incomeYear = [](const CCatalogItem* item) {
        const ICollectibleAccess* c = AsCollectible(item);
        return c ? c->GetIncomeDate().GetYear() : 0;
    };
    for (CCatalogItem* item : *GetStatisticsItems()) {
        if (!AsCollectible(item))
            continue;
        const int32_t year = incomeYear(item);
        if (!oldest || year < incomeYear(oldest))
            oldest = item;
        if (!newest || year > incomeYear(newest))
            newest = item;
    }
}

CItemList* CCollectionLists::BuildStatisticsNodeItems(int nodeKind)
{
    CNodeRowSources sources;
    sources.statistics = GetStatisticsItems();
    sources.collectionKind = GetCollectionKind();
    sources.countries = &m_countries;
    sources.currencies = &m_currencies;
    sources.qualities = &m_qualities;
    sources.makeRowList = [this] { return MakeRowList(); };
    return BuildStatisticsRows(sources, nodeKind);
}

// --- what the collection tree asks

bool CCollectionLists::UsesPrices() const
{
    return m_pricesUsed != 0;
}

wxString CCollectionLists::GetStatisticsFieldTitle() const
{
    return GetCustomFieldTitle(GetStatisticsFieldIndex());
}

// --- what catalogue objects and containers ask

CCustomFieldSettings* CCollectionLists::GetReferenceListFieldSettings(int itemKind)
{
    switch (itemKind) {
    case kItemCountry:
        return &m_countries;
    case kItemCurrency:
        return &m_currencies;
    case kItemQuality:
        return &m_qualities;
    case kItemContact:
        return &m_contacts;
    default:
        return nullptr;
    }
}

void CCollectionLists::GetItemNouns(wxString& singular, wxString& plural, wxString& titleTemplate) const
{
    singular = m_itemNoun;
    plural = m_itemNounPlural;
    titleTemplate = m_titleTemplate;
}

} // namespace vr
