/*
 * Implements the entries that collectibles refer to (quality grades, countries, currencies and
 * contacts) with their archive records, list columns, summaries and HTML pairs, and the lookups of
 * flags, continents and currency symbols. A collectible refers to an entry by title text, so
 * changing a title rewrites that text in the collectibles, and a usage count is found by comparing
 * texts. Each entry stores the root's record first and then its own part, led by a version byte.
 * What is derived from a title or mark, such as the list text or the flag index, is rebuilt after
 * loading and after each change.
 */
#include "model/ReferenceEntries.h"

#include "base/Archive.h"
#include "base/CountryData.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "model/ColumnIds.h"
#include "model/DocumentAccess.h"
#include "model/ItemEditor.h"
#include "model/ItemList.h"
#include "model/ModelSettings.h"

#include <algorithm>

namespace vr {

// These texts are data, not captions: they are put into the links as their category, and
// FindNationalBank finds the bank by comparing with one of them. Translating or changing them
// would cut the tie to links already stored.
const wxChar* const kCategoryNationalBank = wxS("National Bank");
const wxChar* const kCategoryMint = wxS("Mint");
const wxChar* const kCategoryPrinter = wxS("Printer");
const wxChar* const kCategoryPostOffice = wxS("Post Office");

namespace {

bool HasPictures(const CCatalogItem& item) { return item.GetImages().GetCount() > 0; }

// --- collectibles that name an entry

IReferenceTexts* ReferenceTextsOf(CCatalogItem* item)
{
    // The cast gives null for an item that carries no reference texts, and the loops over
    // collectibles skip it.
    return item ? dynamic_cast<IReferenceTexts*>(item) : nullptr;
}

// Walks all items of the document, not just those used in statistics as CountUsage does, so that
// no collectible is left with the old name. The comparison is exact, including case.
void RenameInCollectibles(ICollectionAccess* doc, ReferenceField field, const wxString& oldTitle,
                          const wxString& newTitle)
{
    CItemList* all = doc ? doc->GetAllItems() : nullptr;
    if (!all)
        return;
    for (CCatalogItem* item : *all) {
        IReferenceTexts* texts = ReferenceTextsOf(item);
        if (texts && texts->GetReferenceText(field) == oldTitle)
            texts->SetReferenceText(field, newTitle);
    }
}

// The new title; a real change of a named entry also renames the text in every collectible.
// A named entry is never renamed to nothing: that would blank the field of every collectible
// that names it.
void RenameEntry(CCatalogItem& entry, ReferenceField field, const wxString& newTitle)
{
    // Copied before the title is set, because the collectibles still hold this text and are found
    // by it.
    const wxString oldTitle = entry.GetTitle();
    if (!oldTitle.empty() && newTitle.empty())
        return;
    entry.SetTitleText(newTitle);
    // An entry without an old title is just being named. Without this test the new name would go
    // into every collectible whose field is blank.
    if (!oldTitle.empty() && oldTitle != newTitle)
        RenameInCollectibles(entry.GetDocument(), field, oldTitle, newTitle);
}

// Collectibles in the containers used in statistics that name the entry.
int CountUsage(const CCatalogItem& entry, ReferenceField field)
{
    // Compares the whole text, case included, and walks the full list at each call, as no count is
    // kept. An entry without a document has a usage of 0.
    ICollectionAccess* doc = entry.GetDocument();
    const wxString title = entry.GetTitle();
    CItemList* items = doc ? doc->GetStatisticsItems() : nullptr;
    if (!items)
        return 0;
    int count = 0;
    for (CCatalogItem* item : *items) {
        const IReferenceTexts* texts = ReferenceTextsOf(item);
        if (texts && texts->GetReferenceText(field) == title)
            ++count;
    }
    return count;
}

// --- texts

wxString PluralItemNoun(const CCatalogItem& entry)
{
    const ICollectionAccess* doc = entry.GetDocument();
    // An entry that belongs to no document has nobody to ask for the noun and uses the general
    // word.
    return doc ? doc->GetItemTitle(true, false) : wxString(wxS("Collectibles"));
}

wxString CaptionOf(unsigned textId) { return CleanLabelText(CLangString(textId).GetText()); }

void AddCommentsLine(const CCatalogItem& entry, CStringArray& lines, size_t maxCount)
{
    AddSummaryLineById(lines, maxCount, kIdsCommentsCaption, entry.GetCommentSummary());
}

void AddUsageLine(const CCatalogItem& entry, CStringArray& lines, size_t maxCount)
{
    // An unused entry gets no line at all.
    const int usage = entry.GetUsageCount();
    if (usage != 0)
        AddSummaryLine(lines, maxCount, PluralItemNoun(entry), wxString::Format(wxS("%d"), usage));
}

// The title as an internal link, the root's pairs and the usage count: what every entry's HTML
// view begins with.
void AddCommonPairs(const CCatalogItem& entry, const wxString& action, CStringArray& names,
                    CStringArray& values, bool showEmpty)
{
    CCatalogItem::AddPropertyLinkPair(names, values, showEmpty, entry.GetTitle(), action,
                                      GetColumnCaption(kColumnTitle));
    // Named with its class to bypass the virtual call: a plain GetPropertyPairs would reach the
    // entry's own override, which calls this function again without end.
    entry.CCatalogItem::GetPropertyPairs(names, values, showEmpty);
    const int usage = entry.GetUsageCount();
    // A count of 0 is passed as empty text, so that it is treated as a value not filled in rather
    // than shown as "0".
    AddPropertyPair(names, values, showEmpty, PluralItemNoun(entry),
                    usage == 0 ? wxString() : wxString::Format(wxS("%u"), static_cast<unsigned>(usage)));
}

bool EditEntry(CCatalogItem& entry, const wxString& newCaption, bool isNew, bool imagesPage,
               bool addImage, bool commentsPage, CItemList* navigation)
{
    // newCaption serves only an entry being created; an existing one is captioned by its own
    // title.
    const wxString caption = isNew ? newCaption : entry.GetDisplayTitle();
    return RunItemEditor(entry, caption, isNew, navigation, imagesPage, addImage, commentsPage);
}

// Gives -1, 0 or 1 without subtracting the values, which could overflow for marks far apart: 3
// against 5 is 0 - 1 = -1.
int CompareInts(long mine, long other) { return (mine > other) - (mine < other); }

// Returns whether the list has grown. It is false when both texts are empty and when AddUnique
// adds nothing; a link with only an address or only a title is accepted.
bool AddCategoryLink(CWebLinks& links, const wxString& url, const wxString& title,
                     const wxString& category)
{
    if (url.empty() && title.empty())
        return false;
    const size_t before = links.GetCount();
    links.AddUnique(CWebLink(url, title, category));
    return links.GetCount() != before;
}

} // namespace

// --- lookups

namespace {

// One map shared by all lookups, filled by the first call of GetCountryFlagIndex and kept until
// ResetCountryFlagMap.
CountryFlagMap g_flagMap;
bool g_flagMapLoaded = false;

} // namespace

uint16_t GetCountryFlagIndex(const wxString& name)
{
    // The flag is set only after a successful load, so a failed one gives kNoFlag for now and is
    // tried again at the next lookup.
    if (!g_flagMapLoaded) {
        if (!LoadCountryFlagMap(g_flagMap))
            return kNoFlag;
        g_flagMapLoaded = true;
    }
    // The map is searched with lower-cased, trimmed names: " France " is looked up as "france".
    wxString key = name.Lower();
    key.Trim(true).Trim(false);
    if (key.empty() || key == wxS("n/a"))
        return kNoFlag;
    const auto it = g_flagMap.find(key);
    return it == g_flagMap.end() ? kNoFlag : static_cast<uint16_t>(it->second);
}

// The next lookup loads the map again. Country entries keep the index they resolved earlier until
// ResolveFlagIndex runs for them.
void ResetCountryFlagMap()
{
    g_flagMap.clear();
    g_flagMapLoaded = false;
}

// Returns the position in kContinents, so a country of Europe gives 2. This order is not that of
// the continent nodes in the tree. The name must already be lower-cased, as the map is searched
// with it unchanged.
int GetContinentOfCountry(const wxString& lowerName)
{
    static const wxChar* const kContinents[] = {
        wxS("Africa"),        wxS("Asia"),    wxS("Europe"),     wxS("North America"),
        wxS("South America"), wxS("Oceania"), wxS("Antarctica"),
    };
    const CountryTextMap& map = GetContinentMap();
    const auto it = map.find(lowerName);
    // A country the map does not have gives 8, the same as a continent name that is not in the
    // list; 7 is never returned.
    if (it == map.end())
        return 8;
    for (int i = 0; i < 7; ++i)
        if (it->second == kContinents[i])
            return i;
    return 8;
}

// The whole name has to match, apart from case: "Dollars" gives 10, while "Canadian dollar"
// matches nothing and gives -1.
int GetCurrencySymbolIndex(const wxString& name)
{
    struct Family
    {
        int index;
        // Slots that a family does not fill are null, which the search tests for before comparing.
        // The longest list has 13 names; one of more than 14 does not compile.
        const char* names[14];
    };
    // Index 8 has no name.
    static const Family kFamilies[] = {
        {0, {"euro", "euros"}},
        {1, {"lira", "liras", "liri", "lire", "new lira", "new liras"}},
        {2, {"yen", "yens", "yuan", "yuans", "yuan renminbi", "renminbi yuan"}},
        {3, {"pound", "pounds", "pound sterling", "punt", "punts"}},
        {4, {"cent", "cents", "us cent", "usa cent", "u.s.a. cent"}},
        {5, {"franc", "francs"}},
        {6, {"sheqel", "sheqels"}},
        {7, {"dong", "dongs"}},
        {9, {"peseta", "pesetas"}},
        {10, {"dollar", "dollars", "us dollar", "us dollars", "u.s. dollar", "u.s. dollars",
              "usa dollar", "usa dollars", "u.s.a. dollar", "u.s.a. dollars", "usd", "boliviano",
              "bolivianos"}},
        {11, {"baht", "bahts"}},
        {12, {"guilder", "guilders", "florin", "florins"}},
        {13, {"real", "reals"}},
        {14, {"cruzeiro", "cruzeiros", "cruzado"}},
        {15, {"peso", "pesos"}},
        {16, {"colon", "colons"}},
        {17, {"koruna", "korunas", "krona", "kronas", "krone", "krones", "kroner", "kroners",
              "kronor", "kronors", "kroon", "kroons"}},
        {18, {"rupee", "rupees"}},
        {19, {"won", "wons"}},
        {20, {"tugrik", "tugriks"}},
        {21, {"naira", "nairas"}},
    };
    const std::string lower = name.Lower().utf8_string();
    for (const Family& family : kFamilies)
        for (const char* candidate : family.names)
            if (candidate && lower == candidate)
                return family.index;
    return -1;
}

// The name plays no part: each grade has the icon at index 0.
int GetQualityIconIndex(const wxString&) { return 0; }

bool AddMintLink(CWebLinks& links, const wxString& url, const wxString& title)
{
    return AddCategoryLink(links, url, title, kCategoryMint);
}

bool AddPrinterLink(CWebLinks& links, const wxString& url, const wxString& title)
{
    return AddCategoryLink(links, url, title, kCategoryPrinter);
}

bool AddPostOfficeLink(CWebLinks& links, const wxString& url, const wxString& title)
{
    return AddCategoryLink(links, url, title, kCategoryPostOffice);
}

// --- quality grade

CQualityEntry::CQualityEntry() { RebuildListText(); }

// Keeps "mark, title" ready as one text, for instance "65, Fine". It copies both values, so
// whatever changes one of them has to call this afterwards, as SetPoints, SetTitle and Serialize
// do.
void CQualityEntry::RebuildListText()
{
    m_listText = wxString::Format(wxS("%d, %s"), static_cast<int>(m_points), GetTitle());
}

void CQualityEntry::SetPoints(int32_t points)
{
    m_points = points;
    RebuildListText();
}

wxString CQualityEntry::GetPointsText() const
{
    return wxString::Format(wxS("%d"), static_cast<int>(m_points));
}

bool CQualityEntry::Serialize(CArchive& ar)
{
    if (!CCatalogItem::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        const bool pictures = HasPictures(*this);
        // Version 2 means that pictures follow the mark, version 1 that the record ends with it.
        // Reading relies on this byte to know where to stop.
        ar.WriteByte(pictures ? 2 : 1);
        ar.WriteInt(m_points);
        return !pictures || GetImages().Serialize(ar);
    }
    const uint8_t version = ar.ReadByte();
    // An unknown version fails before anything more is read, since the layout behind it is not
    // known.
    if (version != 1 && version != 2)
        return false;
    m_points = ar.ReadInt();
    // Has to wait until both parts are there: the title came with the root's record, the mark just
    // now.
    RebuildListText();
    return version == 1 || GetImages().Serialize(ar);
}

bool CQualityEntry::ContainsText(const wxString& text, bool caseSensitive) const
{
    return CCatalogItem::ContainsText(text, caseSensitive) ||
           GetImages().ContainsText(text, caseSensitive) ||
           TextContains(m_listText, text, caseSensitive);
}

void CQualityEntry::SetTitle(const wxString& title)
{
    // An empty title may be refused here; the list text is then rebuilt from the title that
    // stayed.
    RenameEntry(*this, ReferenceField::Quality, title);
    RebuildListText();
}

bool CQualityEntry::Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage,
                         CItemList* navigation)
{
    return EditEntry(*this, wxS("New Quality"), isNew, imagesPage, addImage, commentsPage, navigation);
}

void CQualityEntry::GetSummaryLines(CStringArray& lines, size_t maxCount) const
{
    AddSummaryLine(lines, maxCount, wxString(),
                   wxString::Format(wxS("Quality Level: %s, %d points"), GetTitle(),
                                    static_cast<int>(m_points)));
    AddCommentsLine(*this, lines, maxCount);
    AddUsageLine(*this, lines, maxCount);
    CCatalogItem::GetSummaryLines(lines, maxCount);
}

// AddCommonPairs already brings in the root's pairs, so the root is not called here. The other
// entries follow the same pattern.
void CQualityEntry::GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const
{
    AddCommonPairs(*this, wxS("open_quality"), names, values, showEmpty);
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kColumnMark), GetPointsText());
}

int CQualityEntry::GetUsageCount() const { return CountUsage(*this, ReferenceField::Quality); }

int CQualityEntry::CompareColumn(const CCatalogItem& other, unsigned columnId, bool caseSensitive) const
{
    // Marks can be compared only with another grade; an entry of a different class is left to the
    // root's comparison.
    const auto* grade = dynamic_cast<const CQualityEntry*>(&other);
    if (grade) {
        switch (columnId) {
        case kColumnTitle:
        case kColumnQuality:
            return CompareText(GetTitle(), other.GetTitle(), caseSensitive);
        case kColumnMark:
            return CompareInts(m_points, grade->m_points);
        default:
            break;
        }
    }
    return CCatalogItem::CompareColumn(other, columnId, caseSensitive);
}

bool CQualityEntry::GetColumnText(unsigned columnId, wxString& out) const
{
    switch (columnId) {
    case kColumnQuality:
        out = GetTitle();
        return true;
    case kColumnMark:
        out = GetPointsText();
        return true;
    default:
        return CCatalogItem::GetColumnText(columnId, out);
    }
}

// Maps the mark from the given range to a level from 0 to 7, where 0 is the best grade. With a
// range of 1 to 70, a mark of 36 lies at 35 * 7 / 69 = 3.55; if higher marks are better this turns
// into 3.45 and gives 3, and a mark of 70 gives 0.
int CQualityEntry::GetLevelIndex(int32_t minPoints, int32_t maxPoints) const
{
    // A mark outside the range has no level. A range of a single mark has none either, and would
    // divide by zero below.
    if (m_points < minPoints || m_points > maxPoints || minPoints == maxPoints)
        return -1;
    // in doubles: the span of two extreme marks does not fit an int
    double level = (static_cast<double>(m_points) - minPoints) * 7.0 /
                   (static_cast<double>(maxPoints) - minPoints);
    if (HigherQualityMarkIsBest())
        level = 7.0 - level;
    // Cuts the fraction off after the scale has been turned, so level 7 is reached only by a mark
    // exactly at the worse end of the range.
    return static_cast<int>(level);
}

// --- country

CCountryEntry::CCountryEntry() = default;

bool CCountryEntry::Serialize(CArchive& ar)
{
    if (!CCatalogItem::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        // New records are written as version 6 whether or not there are pictures; the national
        // bank is not part of it, as it is kept among the links.
        ar.WriteByte(6);
        ar.WriteDWord(m_exists);
        ar.WriteInt(m_fromYear);
        ar.WriteInt(m_toYear);
        return GetImages().Serialize(ar);
    }
    const uint8_t version = ar.ReadByte();
    // The order must match the writing above: existence, first year, last year.
    auto readFields = [&] {
        m_exists = ar.ReadDWord();
        m_fromYear = ar.ReadInt();
        m_toYear = ar.ReadInt();
    };
    auto readBank = [&] {
        // Two statements fix the order, address before name. As arguments of one call the reads
        // could happen in either order.
        const wxString url = ar.ReadString();
        const wxString name = ar.ReadString();
        // The bank of an older record becomes an ordinary link of the entry, where
        // FindNationalBank looks for it.
        AddNationalBankLink(url, name);
    };
    bool ok = true;
    // Version 2 holds the fields and the bank, 3 nothing of its own, 4 pictures only, 5 fields,
    // bank and pictures, 6 fields and pictures. Fields that a version does not have keep the
    // values the entry had before.
    switch (version) {
    case 2:
        readFields();
        readBank();
        break;
    case 3:
        break;
    case 4:
        ok = GetImages().Serialize(ar);
        break;
    case 5:
        readFields();
        readBank();
        ok = GetImages().Serialize(ar);
        break;
    case 6:
        readFields();
        ok = GetImages().Serialize(ar);
        break;
    default:
        return false;
    }
    if (!ok)
        return false;
    // The flag index is not in the record; it follows from the title, which the root has read by
    // now.
    ResolveFlagIndex();
    return true;
}

bool CCountryEntry::ContainsText(const wxString& text, bool caseSensitive) const
{
    return CCatalogItem::ContainsText(text, caseSensitive) ||
           GetImages().ContainsText(text, caseSensitive) ||
           TextContains(GetExistenceText(), text, caseSensitive);
}

void CCountryEntry::SetTitle(const wxString& title)
{
    RenameEntry(*this, ReferenceField::Country, title);
    // The flag belongs to the title, so it is looked up again after each renaming.
    ResolveFlagIndex();
}

bool CCountryEntry::Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage,
                         CItemList* navigation)
{
    return EditEntry(*this, wxS("New Country"), isNew, imagesPage, addImage, commentsPage, navigation);
}

void CCountryEntry::GetSummaryLines(CStringArray& lines, size_t maxCount) const
{
    AddSummaryLineById(lines, maxCount, kIdsCountryCaption, GetTitle());
    AddCommentsLine(*this, lines, maxCount);
    AddUsageLine(*this, lines, maxCount);
    AddSummaryLineById(lines, maxCount, kIdsCountryExistence, GetExistenceText());
    CCatalogItem::GetSummaryLines(lines, maxCount);
}

void CCountryEntry::GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const
{
    AddCommonPairs(*this, wxS("open_country"), names, values, showEmpty);
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kColumnExistence), GetExistenceText());
}

int CCountryEntry::GetUsageCount() const { return CountUsage(*this, ReferenceField::Country); }

int CCountryEntry::CompareColumn(const CCatalogItem& other, unsigned columnId, bool caseSensitive) const
{
    const auto* country = dynamic_cast<const CCountryEntry*>(&other);
    if (country) {
        switch (columnId) {
        case kColumnTitle:
        case kColumnCountry:
            return CompareText(GetTitle(), other.GetTitle(), caseSensitive);
        // Percentages are ordered by the usage count too. Each comparison counts anew for both
        // entries, which means two walks through the statistics items.
        case kColumnUsageCount:
        case kColumnPercent:
            return CompareInts(GetUsageCount(), other.GetUsageCount());
        case kColumnExistence:
            return CompareText(GetExistenceText(), country->GetExistenceText(), caseSensitive);
        case kColumnUrl:
            return CompareText(GetNationalBankUrl(), country->GetNationalBankUrl(), caseSensitive);
        default:
            break;
        }
    }
    return CCatalogItem::CompareColumn(other, columnId, caseSensitive);
}

bool CCountryEntry::GetColumnText(unsigned columnId, wxString& out) const
{
    switch (columnId) {
    case kColumnCountry:
        out = GetTitle();
        return true;
    case kColumnExistence:
        out = GetExistenceText();
        return true;
    case kColumnUrl:
        out = GetNationalBankUrl();
        return true;
    default:
        // the usage count and its percentage are the root's
        return CCatalogItem::GetColumnText(columnId, out);
    }
}

// The years are added to the word for yes or no only as far as they are known: with both "No, 1922
// - 1991", with the first alone "Yes, 1993 - ...", with the last alone "No, ... - 1918".
wxString CCountryEntry::GetExistenceText() const
{
    const wxString& word = m_exists ? GetYesText() : GetNoText();
    if (HasFromYear() && HasToYear())
        return wxString::Format(wxS("%s, %d - %d"), word, static_cast<int>(m_fromYear),
                                static_cast<int>(m_toYear));
    if (HasFromYear())
        return wxString::Format(wxS("%s, %d - ..."), word, static_cast<int>(m_fromYear));
    if (HasToYear())
        return wxString::Format(wxS("%s, ... - %d"), word, static_cast<int>(m_toYear));
    return word;
}

// The entry keeps a copy of the lookup's result, so a new title has to be followed by this call.
int CCountryEntry::ResolveFlagIndex()
{
    m_flagIndex = static_cast<int16_t>(GetCountryFlagIndex(GetTitle()));
    return m_flagIndex;
}

void CCountryEntry::AddNationalBankLink(const wxString& url, const wxString& name)
{
    AddCategoryLink(GetLinks(), url, name, kCategoryNationalBank);
}

// Takes the first link of the category, ignoring case; any further bank links are passed over. The
// pointer leads into the entry's own link list, so use it before the links change. Without such a
// link it is null, and the address and the name come out empty.
const CWebLink* CCountryEntry::FindNationalBank() const
{
    const CWebLinks& links = GetLinks();
    for (size_t i = 0; i < links.GetCount(); ++i)
        if (links.GetAt(i).GetCategory().IsSameAs(kCategoryNationalBank, false))
            return &links.GetAt(i);
    return nullptr;
}

wxString CCountryEntry::GetNationalBankUrl() const
{
    const CWebLink* bank = FindNationalBank();
    return bank ? bank->GetUrl() : wxString();
}

wxString CCountryEntry::GetNationalBankName() const
{
    const CWebLink* bank = FindNationalBank();
    return bank ? bank->GetTitle() : wxString();
}

// Lower-cases the title because GetContinentOfCountry does not; unlike the flag lookup, neither
// trims spaces.
int CCountryEntry::GetContinent() const { return GetContinentOfCountry(GetTitle().Lower()); }

wxString CCountryEntry::GetCountryCode() const
{
    const CountryTextMap& codes = GetCountryCodeMap();
    const auto it = codes.find(GetTitle().Lower());
    // A country the map does not have gets an empty code.
    return it == codes.end() ? wxString() : it->second;
}

// --- currency

bool CCurrencyEntry::Serialize(CArchive& ar)
{
    if (!CCatalogItem::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        // the version says which parts follow
        const bool origin = !m_nameOrigin.empty();
        const bool pictures = HasPictures(*this);
        // Version 1 has neither part, 2 the origin, 3 pictures, 4 both. An entry with an origin
        // and no pictures is thus written as 2.
        ar.WriteByte(pictures ? (origin ? 4 : 3) : (origin ? 2 : 1));
        if (origin)
            ar.WriteString(m_nameOrigin);
        return !pictures || GetImages().Serialize(ar);
    }
    const uint8_t version = ar.ReadByte();
    if (version < 1 || version > 4)
        return false;
    // Versions 1 and 3 carry no origin and leave m_nameOrigin as it was.
    if (version == 2 || version == 4)
        ar.ReadString(m_nameOrigin);
    // Only versions 3 and 4 go on with pictures, which come after the origin.
    return version < 3 || GetImages().Serialize(ar);
}

bool CCurrencyEntry::ContainsText(const wxString& text, bool caseSensitive) const
{
    return CCatalogItem::ContainsText(text, caseSensitive) ||
           GetImages().ContainsText(text, caseSensitive) ||
           TextContains(m_nameOrigin, text, caseSensitive);
}

void CCurrencyEntry::SetTitle(const wxString& title)
{
    RenameEntry(*this, ReferenceField::Currency, title);
}

bool CCurrencyEntry::Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage,
                          CItemList* navigation)
{
    return EditEntry(*this, wxS("New Currency"), isNew, imagesPage, addImage, commentsPage, navigation);
}

void CCurrencyEntry::GetSummaryLines(CStringArray& lines, size_t maxCount) const
{
    AddSummaryLineById(lines, maxCount, kIdsCurrencyCaption, GetTitle());
    AddSummaryLineById(lines, maxCount, kIdsNameOrigin, m_nameOrigin);
    AddCommentsLine(*this, lines, maxCount);
    AddUsageLine(*this, lines, maxCount);
    CCatalogItem::GetSummaryLines(lines, maxCount);
}

void CCurrencyEntry::GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const
{
    AddCommonPairs(*this, wxS("open_currency"), names, values, showEmpty);
    AddPropertyPair(names, values, showEmpty, CaptionOf(kIdsNameOrigin), m_nameOrigin);
}

int CCurrencyEntry::GetUsageCount() const { return CountUsage(*this, ReferenceField::Currency); }

int CCurrencyEntry::CompareColumn(const CCatalogItem& other, unsigned columnId, bool caseSensitive) const
{
    // Both columns show the title, which the root class has, so no cast to a currency is needed.
    if (columnId == kColumnTitle || columnId == kColumnCurrency)
        return CompareText(GetTitle(), other.GetTitle(), caseSensitive);
    return CCatalogItem::CompareColumn(other, columnId, caseSensitive);
}

bool CCurrencyEntry::GetColumnText(unsigned columnId, wxString& out) const
{
    if (columnId == kColumnCurrency) {
        out = GetTitle();
        return true;
    }
    return CCatalogItem::GetColumnText(columnId, out);
}

// --- contact

bool CContactAddress::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteByte(1);
        // The strings are written without a count or names, so the order and number of m_fields
        // are part of the format; changing them needs a new version.
        for (const wxString& s : m_fields)
            ar.WriteString(s);
        return true;
    }
    if (ar.ReadByte() != 1)
        return false;
    for (wxString& s : m_fields)
        ar.ReadString(s);
    return true;
}

bool CContactAddress::ContainsText(const wxString& text, bool caseSensitive) const
{
    for (const wxString& s : m_fields)
        if (TextContains(s, text, caseSensitive))
            return true;
    return false;
}

bool CContactEntry::Serialize(CArchive& ar)
{
    if (!CCatalogItem::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        ar.WriteByte(1);
        if (!GetImages().Serialize(ar) || !m_address.Serialize(ar))
            return false;
        // a second address the record has room for, never used
        CContactAddress unused;
        // Written empty to keep the place of the second address; reading expects it there before
        // the contact's own fields.
        if (!unused.Serialize(ar))
            return false;
        for (const wxString& s : m_fields)
            ar.WriteString(s);
        return true;
    }
    if (ar.ReadByte() != 1)
        return false;
    CContactAddress dropped;
    // The calls run from left to right and stop at the first failure, which keeps the order of the
    // record: pictures, address, second address. The last is read only to get past it; otherwise
    // m_fields would begin with its bytes.
    if (!GetImages().Serialize(ar) || !m_address.Serialize(ar) || !dropped.Serialize(ar))
        return false;
    for (wxString& s : m_fields)
        ar.ReadString(s);
    return true;
}

bool CContactEntry::ContainsText(const wxString& text, bool caseSensitive) const
{
    if (CCatalogItem::ContainsText(text, caseSensitive) ||
        GetImages().ContainsText(text, caseSensitive) || m_address.ContainsText(text, caseSensitive))
        return true;
    for (const wxString& s : m_fields)
        if (TextContains(s, text, caseSensitive))
            return true;
    return false;
}

void CContactEntry::SetTitle(const wxString& title)
{
    RenameEntry(*this, ReferenceField::Donator, title);
}

bool CContactEntry::Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage,
                         CItemList* navigation)
{
    return EditEntry(*this, wxS("New Contact"), isNew, imagesPage, addImage, commentsPage, navigation);
}

void CContactEntry::GetSummaryLines(CStringArray& lines, size_t maxCount) const
{
    AddSummaryLine(lines, maxCount, wxString(), GetDisplayTitle());
    AddCommentsLine(*this, lines, maxCount);
    AddUsageLine(*this, lines, maxCount);
    CCatalogItem::GetSummaryLines(lines, maxCount);
}

void CContactEntry::GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const
{
    AddCommonPairs(*this, wxS("open_contact"), names, values, showEmpty);
    const wxString& email = m_fields[Email];
    // The value is a finished anchor. With no e-mail it is empty text rather than a link
    // consisting of just "mailto:".
    AddPropertyHtmlPair(names, values, showEmpty, CaptionOf(kIdsEmail),
                        email.empty() ? wxString()
                                      : CWebLink(wxS("mailto:") + email, email, wxString()).GetAnchor());
    const wxString& site = m_fields[WebSite];
    AddPropertyHtmlPair(names, values, showEmpty, CaptionOf(kIdsWebSite),
                        site.empty() ? wxString() : CWebLink(site, wxString(), wxString()).GetAnchor());
    // The caption ids from kIdsPhoneWork on must run in the same order as the fields PhoneWork to
    // PhoneMobile, since one offset selects both.
    for (int i = PhoneWork; i <= PhoneMobile; ++i)
        AddPropertyPair(names, values, showEmpty,
                        CaptionOf(kIdsPhoneWork + static_cast<unsigned>(i - PhoneWork)), m_fields[i]);
}

int CContactEntry::GetUsageCount() const { return CountUsage(*this, ReferenceField::Donator); }

// The one place that ties columns to a contact's texts, so that sorting and display agree on them.
// It returns false and leaves `out` untouched for a column it does not know.
bool CContactEntry::ColumnField(unsigned columnId, wxString& out) const
{
    switch (columnId) {
    case kColumnCountry:
        out = m_address.Get(CContactAddress::Country);
        return true;
    case kColumnName:
        out = GetTitle();
        return true;
    case kColumnUrl:
        out = m_fields[WebSite];
        return true;
    case kColumnEmail:
        out = m_fields[Email];
        return true;
    default:
        if (columnId >= kColumnPhoneWork && columnId <= kColumnPhoneMobile) {
            // The phone columns must be numbered in the order of the phone fields; the distance
            // from kColumnPhoneWork is the distance from PhoneWork.
            out = m_fields[PhoneWork + static_cast<int>(columnId - kColumnPhoneWork)];
            return true;
        }
        return false;
    }
}

int CContactEntry::CompareColumn(const CCatalogItem& other, unsigned columnId, bool caseSensitive) const
{
    const auto* contact = dynamic_cast<const CContactEntry*>(&other);
    wxString mine, theirs;
    // Whether a column is known depends on its id alone, so the second call succeeds whenever the
    // first does. Other columns, and entries that are not contacts, go to the root.
    if (contact && ColumnField(columnId, mine) && contact->ColumnField(columnId, theirs))
        return CompareText(mine, theirs, caseSensitive);
    return CCatalogItem::CompareColumn(other, columnId, caseSensitive);
}

bool CContactEntry::GetColumnText(unsigned columnId, wxString& out) const
{
    // Answered here and not in ColumnField, so it affects the text shown but not the comparison.
    if (columnId == kColumnDonator) {
        out = GetTitle();
        return true;
    }
    if (ColumnField(columnId, out))
        return true;
    return CCatalogItem::GetColumnText(columnId, out);
}

} // namespace vr
