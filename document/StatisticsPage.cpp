/*
 * Turns a collection's figures into an HTML page, and links on that page back into collectibles.
 * LoadStatisticsTemplate chooses and reads a template; FillStatistics then cuts the page at named
 * blocks, replaces the bracketed marks in the cut pieces and joins the pieces in their old order.
 * A block that does not apply is emptied without running its fill code, so that code may rely on
 * the condition its block was kept for. Links carry an item id, which FindLinkedCollectible looks
 * up in the flat list at the moment it is asked.
 */
#include "document/StatisticsPage.h"

#include "base/Cp1252.h"
#include "base/FileIO.h"
#include "base/LangString.h"
#include "base/ProgramDir.h"
#include "model/CatalogItem.h"
#include "model/CollectibleAccess.h"
#include "model/CollectionKind.h"
#include "model/CollectionLists.h"
#include "model/CollectionStatistics.h"
#include "model/HtmlTemplate.h"

#include <wx/filename.h>

#include <functional>
#include <initializer_list>

namespace vr {

namespace {

// Cuts a block out of `page` and puts it back filled when `keep`, else drops it with its
// content; a page without the block stays as it is.
template <typename Fill>
void FillBlock(CHtmlTemplate& page, const wxString& name, bool keep, Fill fill)
{
    CHtmlTemplate before, block, after;
    if (!page.CutBlock(name, before, block, after))
        return;
    // The fill function runs only when the block stays, so FillYears, for one, can divide by the
    // number of dated collectibles that its caller has tested here.
    if (keep)
        fill(block);
    else
        block.SetText(wxString());
    // The fill saw the block's own text alone, so a mark of the same name elsewhere on the page is
    // still unfilled at this point.
    before.Append(block);
    before.Append(after);
    page = before;
}

// "[key]" and "[key_percent]": the count, and the count x 100 / total.
void SetCountAndPercent(CHtmlTemplate& page, const wxString& key, int count, int total)
{
    // With key "nclt_coins", count 3 and total 12, "[nclt_coins]" becomes 3 and
    // "[nclt_coins_percent]" is made from 3 x 100 / 12 = 25. The count must not be negative, since
    // the cast would turn it into a huge number; callers that pass a difference rely on the part
    // not exceeding the total.
    page.SetNumber(wxS("[") + key + wxS("]"), static_cast<unsigned long>(count));
    page.ReplaceTagPercent(wxS("[") + key + wxS("_percent]"), count, total);
}

// A collectible the page names: its value, its item id and its display title under keys that
// share a stem ("[<stem><value suffix>]", "[<stem>_item<item suffix>_id]", "[<stem>_item<item
// suffix>]"). All three are empty without one.
struct ChosenItem
{
    wxString stem;
    wxString valueSuffix;
    wxString itemSuffix;
    // Not owned; null when the figures name no such collectible.
    const CCatalogItem* item;
    // Fills the value key; called only with an item.
    std::function<void(CHtmlTemplate&, const wxString&)> setValue;
};

// Stem "expensive_collectible" with value suffix "_price_catalogue" and item suffix "_catalogue"
// gives "[expensive_collectible_price_catalogue]" here, and
// "[expensive_collectible_item_catalogue]" and "[expensive_collectible_item_catalogue_id]" from
// the two functions below.
wxString ValueKey(const ChosenItem& c) { return wxS("[") + c.stem + c.valueSuffix + wxS("]"); }
wxString TitleKey(const ChosenItem& c) { return wxS("[") + c.stem + wxS("_item") + c.itemSuffix + wxS("]"); }
wxString IdKey(const ChosenItem& c) { return wxS("[") + c.stem + wxS("_item") + c.itemSuffix + wxS("_id]"); }

// Values first, titles last: a title may hold text in square brackets, and nothing is filled
// after it.
void SetChosenItems(CHtmlTemplate& page, std::initializer_list<ChosenItem> chosen)
{
    for (const ChosenItem& c : chosen) {
        if (c.item) {
            c.setValue(page, ValueKey(c));
            page.SetNumber(IdKey(c), c.item->GetItemId());
        } else {
            page.SetValue(ValueKey(c), wxString());
            page.SetValue(IdKey(c), wxString());
        }
    }
    // A second loop, not a last step of the first one: were the oldest collectible titled
    // "[collectible_youngest_year]", a single loop would go on to write the youngest one's year
    // into that title.
    for (const ChosenItem& c : chosen)
        page.SetValue(TitleKey(c), c.item ? c.item->GetDisplayTitle() : wxString());
}

// Gives 0 for an item without the collectible interface. FillPrices calls this before looking at
// whether there is a dearest collectible; without one, SetChosenItems drops the result unused.
float PriceOf(const CCatalogItem* item)
{
    const ICollectibleAccess* c = AsCollectible(item);
    return c ? c->GetPrice() : 0.0f;
}

float CatalogPriceOf(const CCatalogItem* item)
{
    const ICollectibleAccess* c = AsCollectible(item);
    return c ? c->GetCatalogPrice() : 0.0f;
}

int YearOf(const CCatalogItem* item)
{
    const ICollectibleAccess* c = AsCollectible(item);
    return c ? c->GetYearValue() : 0;
}

void FillPrices(CHtmlTemplate& block, const CStatisticsFigures& f)
{
    SetCountAndPercent(block, wxS("collectibles_bought"), f.priced, f.count);
    SetCountAndPercent(block, wxS("collectibles_not_bought"), f.count - f.priced, f.count);
    SetCountAndPercent(block, wxS("collectibles_catalog_price_set"), f.valued, f.count);
    SetCountAndPercent(block, wxS("collectibles_catalog_price_not_set"), f.count - f.valued, f.count);
    // One collectible with either kind of price is enough to keep the block.
    FillBlock(block, wxS("collectible_prices"), f.priced > 0 || f.valued > 0, [&](CHtmlTemplate& prices) {
        prices.ReplaceTagPrice(wxS("[collection_price]"), f.priceSum, 1.0f);
        prices.ReplaceTagPrice(wxS("[collection_price_catalogue]"), f.valueSum, 1.0f);
        // The average is taken over the collectibles that have a price, not over the whole
        // collection: 4 priced ones with a sum of 200 give 50, even when the collection holds 10.
        prices.ReplaceTagPrice(wxS("[single_collectible_price]"), f.priceSum, static_cast<float>(f.priced));
        prices.ReplaceTagPrice(wxS("[single_collectible_price_catalogue]"), f.valueSum,
                               static_cast<float>(f.valued));
        // A line about the dearest or the most valued collectible says nothing without one: its
        // block goes, rather than an empty link and "()".
        const auto keepsMarks = [](CHtmlTemplate&) {};
        // These two calls only decide whether the blocks stay. Their marks are left in place for
        // SetChosenItems below, which works on the whole price block and so also fills the same
        // marks outside the two inner blocks.
        FillBlock(prices, wxS("expensive_collectible"), f.dearest != nullptr, keepsMarks);
        FillBlock(prices, wxS("expensive_collectible_catalogue"), f.mostValued != nullptr, keepsMarks);
        // The value is captured by copy because the returned function is stored in a ChosenItem
        // and runs after this lambda has returned; a reference to the parameter would dangle by
        // then.
        const auto price = [&](float value) {
            return [value](CHtmlTemplate& page, const wxString& key) { page.ReplaceTagPrice(key, value, 1.0f); };
        };
        SetChosenItems(prices, {{wxS("expensive_collectible"), wxS("_price"), wxString(), f.dearest,
                                 price(PriceOf(f.dearest))},
                                {wxS("expensive_collectible"), wxS("_price_catalogue"), wxS("_catalogue"),
                                 f.mostValued, price(CatalogPriceOf(f.mostValued))}});
    });
}

void FillYears(CHtmlTemplate& block, const CStatisticsFigures& f)
{
    SetCountAndPercent(block, wxS("collectibles_no_year"), f.withoutYear, f.count);
    // The fraction is cut off: the years 1990 and 1995 add up to 3985 and give 1992. The caller
    // keeps this block only when withYear is above 0, which this division needs.
    block.ReplaceTagNumber(wxS("[collectibles_average_year]"), static_cast<int>(f.yearSum / f.withYear));
    // Years are written with "%d": years before the era are negative.
    const auto year = [](const CCatalogItem* item) {
        const int value = YearOf(item);
        return [value](CHtmlTemplate& page, const wxString& key) { page.ReplaceTagNumber(key, value); };
    };
    // Both end years count, hence the 1 added: 1990 to 1995 is a period of 6 years.
    if (f.oldest && f.youngest)
        block.ReplaceTagNumber(wxS("[collection_period]"), YearOf(f.youngest) - YearOf(f.oldest) + 1);
    SetChosenItems(block, {{wxS("collectible_oldest"), wxS("_year"), wxString(), f.oldest, year(f.oldest)},
                           {wxS("collectible_youngest"), wxS("_year"), wxString(), f.youngest, year(f.youngest)}});
}

// The four reference lists: the size of each, and how many of its entries are used.
struct ListUsage
{
    const wxChar* key;
    size_t size;
    int used;
};

} // namespace

wxString GetStatisticsTemplatePath()
{
    const wxString folder = GetProgramDir() + wxS("Stats") + wxFILE_SEP_PATH;
    if (IsInterfaceLanguageActive()) {
        const wxString path = folder + GetInterfaceLanguage() + wxS(".htm");
        // The language file is tested before it is chosen, while the English path below is
        // returned untested; if that file is missing too, LoadStatisticsTemplate reports it.
        if (wxFileName::IsFileReadable(path))
            return path;
    }
    return folder + wxS("English.htm");
}

// On failure `page` keeps what it held and `error` names the path; on success `error` is emptied,
// so a text from an earlier attempt does not linger.
bool LoadStatisticsTemplate(CHtmlTemplate& page, wxString& error)
{
    const wxString path = GetStatisticsTemplatePath();
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        error = wxS("Unable to load data from the file.\n\nFile: ") + path;
        return false;
    }
    page = CHtmlTemplate(DecodeTextFile(bytes), CHtmlTemplate::ModeHtmlAlt);
    error.clear();
    return true;
}

void FillStatistics(CHtmlTemplate& page, const CCollectionLists& collection)
{
    CHtmlTemplate before, inner, after;
    if (!page.CutBlock(wxS("non_empty_collection"), before, inner, after)) {
        page.SetText(wxString());
        return;
    }
    const CCollectionStatistics statistics(collection);
    const CStatisticsFigures f = statistics.GetStatisticsFigures();
    const CUsedEntryCounts used = statistics.CountUsedEntries();
    // The order matters: the two ratios further down take the used countries from lists[0] and the
    // used currencies from lists[1].
    const ListUsage lists[] = {
        {wxS("countries"), collection.GetCountries().GetCount(), used.countries},
        {wxS("currencies"), collection.GetCurrencies().GetCount(), used.currencies},
        {wxS("contacts"), collection.GetContacts().GetCount(), used.contacts},
        {wxS("quality_levels"), collection.GetQualities().GetCount(), used.qualities},
    };
    const unsigned long n = static_cast<unsigned long>(f.count);
    before.SetNumber(wxS("[collectibles]"), n);
    for (const ListUsage& list : lists)
        before.SetNumber(wxS("[") + wxString(list.key) + wxS("]"), list.size);
    // An empty collection loses the whole inner part, so the percentages and averages over f.count
    // are not worked out with a total of 0.
    if (f.count > 0) {
        // The marks of the inner part itself come before its nested blocks, because those blocks
        // bring in titles, and a title holding "[collectibles]" would otherwise be altered.
        inner.SetNumber(wxS("[collectibles]"), n);
        for (const ListUsage& list : lists) {
            const wxString stem = wxS("[") + wxString(list.key) + wxS("_used");
            inner.SetNumber(stem + wxS("]"), static_cast<unsigned long>(list.used));
            inner.ReplaceTagPercent(stem + wxS("_percent]"), list.used, static_cast<double>(list.size));
        }
        // Divided by the countries in use, not by the length of the list: 30 collectibles from 5
        // of 200 listed countries give 6.
        inner.ReplaceTagRatio(wxS("[collectibles_per_country]"), f.count, static_cast<float>(lists[0].used));
        inner.ReplaceTagRatio(wxS("[collectibles_per_currency]"), f.count, static_cast<float>(lists[1].used));
        const int kind = collection.GetCollectionKind();
        FillBlock(inner, wxS("prices"), collection.UsesPrices(),
                  [&](CHtmlTemplate& block) { FillPrices(block, f); });
        FillBlock(inner, wxS("coins_collection"), kind == kKindCoin, [&](CHtmlTemplate& block) {
            SetCountAndPercent(block, wxS("commemorative_coins"), f.commemorative, f.count);
            SetCountAndPercent(block, wxS("nclt_coins"), f.nonCirculating, f.count);
        });
        FillBlock(inner, wxS("collectible_years"), f.withYear > 0,
                  [&](CHtmlTemplate& block) { FillYears(block, f); });
        FillBlock(inner, wxS("circulation"), kind == kKindCoin || kind == kKindBanknote,
                  [&](CHtmlTemplate& block) {
                      SetCountAndPercent(block, wxS("collectibles_in_circulation"), f.inCirculation, f.count);
                      SetCountAndPercent(block, wxS("collectibles_withdrawn"), f.count - f.inCirculation,
                                         f.count);
                  });
    } else {
        inner.SetText(wxString());
    }
    // The part after the block gets the number of collectibles alone; the list sizes were set in
    // the part before it.
    after.SetNumber(wxS("[collectibles]"), n);
    before.Append(inner);
    before.Append(after);
    page = before;
}

bool ParseStatisticsLink(const wxString& address, unsigned long& id)
{
    wxString digits;
    // 19 digits at most keep the number below the 64-bit limit of 18446744073709551615. Where
    // unsigned long has 32 bits, ToULong itself reports a number that is too large.
    if (!address.StartsWith(kStatisticsLinkPrefix, &digits) || digits.empty() || digits.length() > 19)
        return false;
    // ToULong would also take leading blanks or a sign, so "vr: 12" and "vr:-1" have to be turned
    // away here.
    for (const wxUniChar ch : digits)
        if (ch < '0' || ch > '9')
            return false;
    return digits.ToULong(&id);
}

// The page holds ids and not pointers, so a link to a collectible deleted since the page was
// filled ends in null, not in a stale object.
CCatalogItem* FindLinkedCollectible(const CCollectionLists& collection, const wxString& address)
{
    unsigned long id = 0;
    if (!ParseStatisticsLink(address, id))
        return nullptr;
    return collection.GetAllItems()->FindByItemId(id);
}

} // namespace vr
