/*
 * Holds what collectibles share: prices, year, income date, status, and texts such as country,
 * currency, quality and donator. Serialize runs the parts in a fixed order and leaves older
 * layouts to LoadLevel. The same members then feed the summary lines, property pairs, grouping
 * texts and template tags. GetDisplayTitle and RenderView both fill a template: the title calls
 * ReplaceTags directly, the page goes through the base class. Reference lists are reached through
 * the document, which may be null, so lookups fall back to plain or cleared values.
 */
#include "kinds/Collectible.h"

#include "base/AddressScheme.h"
#include "base/AppContext.h"
#include "base/Archive.h"
#include "base/FileUtil.h"
#include "base/LangString.h"
#include "base/DecimalText.h"
#include "base/NumberFormat.h"
#include "base/XmlDom.h"
#include "base/XmlWriter.h"
#include "kinds/CollectionFacts.h"
#include "model/ColumnIds.h"
#include "model/FieldValue.h"
#include "model/HtmlTemplate.h"
#include "model/ItemImages.h"
#include "model/ModelSettings.h"
#include "model/NodeKindIds.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"

#include <algorithm>
#include <ctime>
#include <initializer_list>

namespace vr {

namespace {

// Written into each record, and the highest schema Serialize accepts. When raising it, extend
// LoadLevel too: its web id test is an exact match with 5.
constexpr uint8_t kSchema = 5;

wxString UnsignedText(uint32_t value) { return DecimalText(value); }

// A caption from an interface text: "&" and ":" removed, trimmed.
wxString CleanCaption(unsigned textId) { return CleanLabelText(CLangString(textId).GetText()); }

// The entry of a reference list named exactly so; null without a document, list or name.
template <class List>
auto FindEntry(ICollectionAccess* doc, List* (ICollectionAccess::*list)(), const wxString& name)
    -> typename List::EntryType*
{
    // The list getter runs only with a document and a non-empty name, so an item outside a
    // collection simply finds no entry.
    List* entries = doc && !name.empty() ? (doc->*list)() : nullptr;
    return entries ? entries->FindByName(name) : nullptr;
}

// A plain text inside HTML markup.
wxString Html(const wxString& text) { return MakeSafeXmlString(text); }

} // namespace

// Skips leading white space and one plus sign, then reads digits up to the first other character.
// " +12ab" gives 12. Text without a leading number gives 0, and so does "-5", because a minus sign
// is not a digit.
uint32_t ParseLeadingUnsigned(const wxString& text)
{
    wxString::const_iterator it = text.begin();
    while (it != text.end() && (*it == ' ' || (*it >= '\t' && *it <= '\r')))
        ++it;
    if (it != text.end() && *it == '+')
        ++it;
    uint64_t value = 0;
    for (; it != text.end() && *it >= '0' && *it <= '9'; ++it) {
        value = value * 10 + static_cast<uint64_t>((*it).GetValue() - '0');
        // Holding the value at the 32-bit limit after each digit keeps the 64-bit sum from
        // overflowing however long the text is. "5000000000" passes the limit at its tenth digit
        // and gives 4294967295, and further digits leave it there.
        if (value > UINT32_MAX)
            value = UINT32_MAX;
    }
    return static_cast<uint32_t>(value);
}

float ParseLeadingFloat(const wxString& text) { return static_cast<float>(CFieldValue::ParseDouble(text)); }

CCollectible::CCollectible() = default;

// --- record

bool CCollectible::Serialize(CArchive& ar)
{
    // These calls serve both directions, so their order is the file layout. The first failure ends
    // the work before this level's own byte is read or written.
    if (!CCatalogItem::Serialize(ar) || !GetImages().Serialize(ar) || !m_prices.Serialize(ar) ||
        !m_year.Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        ar.WriteByte(kSchema);
        ar.WriteDWord(m_duplicates);
        ar.WriteDWord(m_index);
        // LoadLevel reads the strings in this same order, with the purchase comments last because
        // schema 1 lacks them.
        for (const CText* text : {&m_storage, &m_donator, &m_externalIndex, &m_quality, &m_country,
                                     &m_currency, &m_buyComments})
            ar.WriteString(*text);
        return m_webId.Serialize(ar) && m_status.Serialize(ar) && m_income.Serialize(ar);
    }
    const uint8_t schema = ar.ReadByte();
    // An unknown schema is refused before any member of this level changes, as the length of its
    // fields can't be known.
    if (schema < 1 || schema > kSchema)
        return false;
    return LoadLevel(ar, schema);
}

// Reads one record of schema 1 to 5, where a wrong branch would shift all later reads. Schema 3,
// for example, holds both counters, the 32-bit income date, seven strings and the status. Schema 4
// moves the income date to the end, and schema 5 puts the web id before the status. A failure
// midway leaves the members read so far changed.
bool CCollectible::LoadLevel(CArchive& ar, uint8_t schema)
{
    m_duplicates = ar.ReadDWord();
    m_index = ar.ReadDWord();
    // schemas 1 to 3 kept the income date as the framework's 32-bit time value
    if (schema <= 3)
        m_income.SetTime(static_cast<std::time_t>(ar.ReadInt()));
    for (CText* text : {&m_storage, &m_donator, &m_externalIndex, &m_quality, &m_country, &m_currency})
        ar.ReadString(*text);
    if (schema >= 2)
        ar.ReadString(m_buyComments);
    if (schema == 5 && !m_webId.Serialize(ar))
        return false;
    if (schema >= 3 && !m_status.Serialize(ar))
        return false;
    if (schema >= 4 && !m_income.Serialize(ar))
        return false;
    return true;
}

// --- summary, pairs and groupings

void CCollectible::GetSummaryLines(CStringArray& lines, size_t maxCount) const
{
    // The limit counts lines already in the list, so each block checks it again. With a donator
    // "Museum" and a price, the first line reads: caption, ": Museum; ", date, ": ", price.
    if (lines.size() < maxCount) {
        wxString line;
        if (m_donator.empty()) {
            const wxString caption = CleanCaption(kIdsIncomeDate);
            // An empty caption takes its colon with it, so the line then starts with the date.
            if (!caption.empty())
                line << caption << wxS(": ");
            line << m_income.Format();
        } else {
            line << CleanCaption(kIdsIncomeFrom) << wxS(": ") << m_donator << wxS("; ") << m_income.Format();
        }
        if (m_prices.HasPrice())
            line << wxS(": ") << m_prices.GetPriceText();
        lines.push_back(line);
    }
    if (lines.size() < maxCount && !m_status.IsEmpty())
        lines.push_back(GetListColumnTitle(kColumnStatus) + wxS(": ") + m_status.GetDisplayText());
    // The base class comes last and gets the same list and limit, so this level's lines take
    // precedence.
    if (lines.size() < maxCount)
        CCatalogItem::GetSummaryLines(lines, maxCount);
}

// Names and values are filled side by side, and the order of the calls is the order of the rows.
// The collection's facts decide which optional rows are offered, and showEmpty is handed on to the
// helpers.
void CCollectible::GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const
{
    const CCollectionFacts facts(GetDocument());
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kColumnTitle), GetTitle());
    CCatalogItem::GetPropertyPairs(names, values, showEmpty);
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kColumnIncome), m_income.Format());
    AddPropertyPairNumber(names, values, showEmpty, GetColumnCaption(kColumnDuplicates),
                          static_cast<long>(m_duplicates));
    AddPropertyPairNumber(names, values, showEmpty, GetColumnCaption(kColumnIndex),
                          static_cast<long>(m_index));
    // An item that has a price keeps both price rows even when the collection's facts leave prices
    // out.
    if (facts.prices || m_prices.HasPrice() || m_prices.HasCatalogPrice()) {
        AddPropertyPair(names, values, showEmpty, GetColumnCaption(kColumnPrice), m_prices.GetPriceText());
        AddPropertyPair(names, values, showEmpty, CleanCaption(kIdsCatalogValue),
                        m_prices.GetCatalogPriceText());
    }
    AddPropertyPair(names, values, showEmpty, CleanCaption(kIdsPurchaseComments), m_buyComments);
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kColumnStorage), m_storage);
    AddPropertyLinkPair(names, values, showEmpty, m_donator, wxS("open_contact"),
                        GetColumnCaption(kColumnDonator));
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kColumnExternalIndex), m_externalIndex);
    // The built-in flag governs all four rows below; each then needs its own fact as well.
    if (facts.builtIn) {
        if (facts.quality)
            AddPropertyLinkPair(names, values, showEmpty, GetQuality(), wxS("open_quality"),
                                GetColumnCaption(kColumnQuality));
        if (facts.countries)
            AddPropertyLinkPair(names, values, showEmpty, GetCountry(), wxS("open_country"),
                                GetColumnCaption(kColumnCountry));
        if (facts.currencies)
            AddPropertyLinkPair(names, values, showEmpty, GetCurrency(), wxS("open_currency"),
                                GetColumnCaption(kColumnCurrency));
        if (facts.year)
            AddPropertyPair(names, values, showEmpty, GetColumnCaption(kColumnYear), m_year.GetText());
    }
    // A status the item already has is shown even if the collection's facts have no statuses.
    if (!facts.statuses && m_status.IsEmpty())
        return;
    // Whether an empty status appears is settled here, so the helper is given true instead of
    // showEmpty.
    if (showEmpty || !m_status.IsEmpty())
        AddPropertyHtmlPair(names, values, true, GetColumnCaption(kColumnStatus), m_status.GetDisplayHtml());
}

// Items with equal text belong to the same group. A kind not listed gives an empty text, as does a
// missing value such as an unset donator.
wxString CCollectible::GetGroupingText(NodeKind nodeKind) const
{
    switch (nodeKind) {
    case kNodeByYear:
        return GetYearText();
    case kNodeByCentury:
        return GetCenturyText();
    case kNodeByStorage:
        return m_storage;
    // Both kinds group by the year of the income date; they differ only outside this method.
    case kNodeByIncomeYear:
    case kNodeSpendPerYear:
        return wxString::Format(wxS("%d"), static_cast<int>(m_income.GetYear()));
    case kNodeByDonator:
        return m_donator;
    case kNodeByField: {
        const ICollectionAccess* doc = GetDocument();
        // Without a document the first custom field is used. An index outside the custom fields,
        // such as -1, gives an empty text instead of reaching GetFieldAt.
        const int field = doc ? doc->GetStatisticsFieldIndex() : 0;
        return field >= 0 && field < kCustomFieldCount ? GetFieldAt(field) : wxString();
    }
    case kNodeNewCountries:
        return GetCountry();
    case kNodeNewCurrencies:
        return GetCurrency();
    case kNodeByPrice:
        return m_prices.GetPriceText();
    case kNodeByCatalogValue:
        return m_prices.GetCatalogPriceText();
    default:
        return wxString();
    }
}

wxString CCollectible::GetCenturyText() const
{
    // An unset year must stop here, or its number would be counted into a century.
    if (!IsYearSet())
        return wxString();
    // counted backwards before year 1, as the statistics rows count them
    return GetCenturyName(GetCenturyOfYear(GetYearValue()));
}

wxString CCollectible::GetReferenceText(ReferenceField field) const
{
    switch (field) {
    case ReferenceField::Quality:
        return GetQuality();
    case ReferenceField::Country:
        return GetCountry();
    case ReferenceField::Currency:
        return GetCurrency();
    case ReferenceField::Donator:
        return m_donator;
    }
    return wxString();
}

// Gives the address of the member itself, where GetReferenceText returns a copy. The pointer is
// valid only while the item lives, and is null for a value outside the four fields.
const CText* CCollectible::GetStoredReferenceText(ReferenceField field) const
{
    switch (field) {
    case ReferenceField::Quality: return &m_quality;
    case ReferenceField::Country: return &m_country;
    case ReferenceField::Currency: return &m_currency;
    case ReferenceField::Donator: return &m_donator;
    }
    return nullptr;
}

// Quality goes through its setter; the other three are assigned to their members directly. A value
// outside the four changes nothing.
void CCollectible::SetReferenceText(ReferenceField field, const wxString& text)
{
    switch (field) {
    case ReferenceField::Quality:
        SetQuality(text);
        break;
    case ReferenceField::Country:
        m_country = text;
        break;
    case ReferenceField::Currency:
        m_currency = text;
        break;
    case ReferenceField::Donator:
        m_donator = text;
        break;
    }
}

// Switching the flag on passes the year's present number back to Set, so no new number is needed;
// switching it off clears the year.
void CCollectible::SetYearFlag(bool set)
{
    if (set)
        m_year.Set(m_year.GetYear());
    else
        m_year.Clear();
}

// The lookup gets the name in lower case, so capitals in the item's country make no difference.
int CCollectible::GetContinent() const { return GetContinentOfCountry(GetCountry().Lower()); }

// An empty country or currency is skipped, so the last remembered value is not overwritten with
// nothing.
void CCollectible::RememberLastCountryCurrency() const
{
    const wxString country = GetCountry();
    if (!country.empty())
        SetLastReferenceValue(ReferenceField::Country, country);
    const wxString currency = GetCurrency();
    if (!currency.empty())
        SetLastReferenceValue(ReferenceField::Currency, currency);
}

// Picks the best link for the donator: the contact's e-mail, then its web site, then the donator
// text itself if it is an address. Without a contact entry the result is the escaped text alone.
wxString CCollectible::GetDonatorHtml() const
{
    if (m_donator.empty())
        return wxString();
    const wxString text = Html(m_donator);
    const CContactEntry* contact = FindEntry(GetDocument(), &ICollectionAccess::GetContactList, m_donator);
    if (!contact)
        return text;
    const wxString& email = contact->Get(CContactEntry::Email);
    if (!email.empty())
        return HtmlLinkOrText(wxS("mailto:") + email, text, wxS(" title=\"") + Html(email) + wxS("\""));
    const wxString& site = contact->Get(CContactEntry::WebSite);
    if (!site.empty())
        return HtmlLinkOrText(site, text, wxS(" title=\"") + Html(site) + wxS("\""), wxS(" target=\"_blank\""));
    if (IsEmailAddress(m_donator))
        return HtmlLinkOrText(wxS("mailto:") + m_donator, text);
    return text;
}

// --- titles, templates and the preview

wxString CCollectible::GetDisplayTitle() const
{
    // Without a document or a template of its own, the title uses the default pattern, where an
    // index of 12 produces a leading "#12".
    const ICollectionAccess* doc = GetDocument();
    wxString pattern = doc ? doc->GetTitleTemplate() : wxString();
    if (pattern.empty())
        pattern = wxS("#[index] [title]");
    // a search builds the title of every item from the same pattern: it is split at its keys
    // once, and again only when the pattern is another
    thread_local std::shared_ptr<const CCompiledTemplate> compiled;
    // Each thread has its own compiled pattern, so no lock is needed. The view is given the shared
    // pointer, and a later recompilation does not destroy the template it works on.
    if (!compiled || compiled->Text() != pattern)
        compiled = std::make_shared<const CCompiledTemplate>(pattern);
    CHtmlTemplate view(compiled, CHtmlTemplate::ModeRaw);
    // filling reads the item only; the template operations are not const
    const_cast<CCollectible*>(this)->ReplaceTags(view, false);
    return view.GetText(true);
}

// Fills the base class's tags first, then this level's. The calls are chained, so the first one to
// return false ends the filling and the method returns false. Only the base class receives the
// full flag.
bool CCollectible::ReplaceTags(CHtmlTemplate& view, bool full)
{
    if (!CCatalogItem::ReplaceTags(view, full))
        return false;
    // Values that must be computed are passed as functions, those already stored as plain text.
    const bool more = view.SetValueOf(wxS("[index]"), [&] { return UnsignedText(m_index); }) &&
                      view.SetValueOf(wxS("[year]"), [&] { return GetYearText(); }) &&
                      view.SetValue(wxS("[externalindex]"), m_externalIndex) &&
                      view.SetValueOf(wxS("[quality]"), [&] { return GetQuality(); }) &&
                      view.SetValueOf(wxS("[country]"), [&] { return GetCountry(); }) &&
                      view.SetValueOf(wxS("[currency]"), [&] { return GetCurrency(); }) &&
                      view.SetValue(wxS("[storage]"), m_storage) && view.SetValue(wxS("[donator]"), m_donator) &&
                      view.SetValueOf(wxS("[duplicates]"), [&] { return UnsignedText(m_duplicates); }) &&
                      view.SetValueOf(wxS("[price]"), [&] { return m_prices.GetPriceText(); }) &&
                      view.SetValueOf(wxS("[catalogprice]"), [&] { return m_prices.GetCatalogPriceText(); }) &&
                      view.SetValue(wxS("[buy_comments]"), m_buyComments) && view.SetDate(wxS("[income]"), m_income) &&
                      view.SetValueOf(wxS("[status]"), [&] { return m_status.GetDisplayText(); });
    if (!more)
        return false;

    // The reference lists are searched only for a pattern that asks for one of their tags.
    const auto wants = [&view](std::initializer_list<CTemplateKey> keys) {
        return std::any_of(keys.begin(), keys.end(), [&view](CTemplateKey key) { return view.Wants(key); });
    };
    if (wants({wxS("[country_comments]"), wxS("[country_nationalbank]"), wxS("[country_nationalbankurl]")})) {
        // With no matching entry the same three tags are cleared, so the pattern is handled alike
        // for known and unknown countries.
        if (const CCountryEntry* country = FindEntry(GetDocument(), &ICollectionAccess::GetCountryList, GetCountry())) {
            if (!view.SetRichText(wxS("[country_comments]"), country->GetCommentsRef()) ||
                !view.SetValue(wxS("[country_nationalbank]"), country->GetNationalBankName()) ||
                !view.SetValue(wxS("[country_nationalbankurl]"), country->GetNationalBankUrl()))
                return false;
        } else if (!view.ClearValue(wxS("[country_comments]")) || !view.ClearValue(wxS("[country_nationalbank]")) ||
                   !view.ClearValue(wxS("[country_nationalbankurl]"))) {
            return false;
        }
    }
    if (wants({wxS("[currency_comments]"), wxS("[currency_nameorigin]")})) {
        if (const CCurrencyEntry* currency = FindEntry(GetDocument(), &ICollectionAccess::GetCurrencyList, GetCurrency())) {
            if (!view.SetRichText(wxS("[currency_comments]"), currency->GetCommentsRef()) ||
                !view.SetValue(wxS("[currency_nameorigin]"), currency->GetNameOrigin()))
                return false;
        } else if (!view.ClearValue(wxS("[currency_comments]")) || !view.ClearValue(wxS("[currency_nameorigin]"))) {
            return false;
        }
    }
    // Quality is the last group, so a pattern without its tags is finished here. A new group has
    // to go above this return.
    if (!wants({wxS("[quality_comments]"), wxS("[quality_mark]")}))
        return true;
    if (const CQualityEntry* quality = FindEntry(GetDocument(), &ICollectionAccess::GetQualityList, GetQuality()))
        return view.SetRichText(wxS("[quality_comments]"), quality->GetCommentsRef()) &&
               view.ReplaceTagNumber(wxS("[quality_mark]"), quality->GetPoints());
    return view.ClearValue(wxS("[quality_comments]")) && view.ClearValue(wxS("[quality_mark]"));
}

// The donator's link must be set before the base call, because ReplaceTags fills the same tag with
// plain text. If that first step returns false, the title is skipped, but the base class still
// renders and decides the result.
bool CCollectible::RenderView(CHtmlTemplate& view, std::vector<wxString>& imageFiles)
{
    // The root's preview fills the tags (through ReplaceTags) and the blocks; the two tags only
    // a collectible's page has come first, so no filled value is searched for tags again.
    if (view.SetHtml(wxS("[donator]"), GetDonatorHtml())) {
        const ICollectionAccess* doc = GetDocument();
        // Without a document the title falls back to the fixed word "Collectible".
        view.SetValue(wxS("[collectible_title]"),
                      doc ? doc->GetItemTitle(true, true) : wxString(wxS("Collectible")));
    }
    return CCatalogItem::RenderView(view, imageFiles);
}

} // namespace vr
