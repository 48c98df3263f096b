#pragma once
// The rows of the four reference lists: quality grades, countries, currencies and contacts.
// Collectibles name them by title text only, so renaming an entry rewrites the equal texts in
// every collectible, and the usage counts compare texts exactly. Also here: the lookups that turn
// names into icons and groups (flag index, continent, currency family, quality level).
#include "model/CatalogItem.h"
#include "model/ColumnIds.h"
#include "model/ReferenceTexts.h"

#include <wx/string.h>

#include <cstdint>

namespace vr {

// Interface texts of the entries.
constexpr unsigned kIdsCommentsCaption = 12616;  // "&Comments:"
constexpr unsigned kIdsNameOrigin = 13502;       // "&Origin of name:"
constexpr unsigned kIdsCountryExistence = 13507; // "Country exis&tence:"
constexpr unsigned kIdsEmail = 13514;            // "&E-mail:"
constexpr unsigned kIdsWebSite = 13515;          // "&Web site:"
constexpr unsigned kIdsPhoneWork = 13517;        // "W&ork:", then Home, Fax, Pager, Mobile
constexpr unsigned kIdsCountryCaption = 13549;   // "&Country:"
constexpr unsigned kIdsCurrencyCaption = 13550;  // "C&urrency:"

// A country year that is not set.
constexpr int32_t kNoYear = -20000;
// The flag index of a name the flag database lacks.
constexpr uint16_t kNoFlag = 0xFFFF;

// Web-link categories the entries give meaning to.
extern const wxChar* const kCategoryNationalBank; // "National Bank"
extern const wxChar* const kCategoryMint;         // "Mint"
extern const wxChar* const kCategoryPrinter;      // "Printer"
extern const wxChar* const kCategoryPostOffice;   // "Post Office"

// --- lookups

// The flag icon of a country name (trimmed, any letter case) from the flag database, loaded on
// first use; kNoFlag for an empty name, "n/a" or a name the database lacks.
uint16_t GetCountryFlagIndex(const wxString& name);
// Forgets the flag database so that the next lookup reads it again (after the database changed).
void ResetCountryFlagMap();
// 0 Africa, 1 Asia, 2 Europe, 3 North America, 4 South America, 5 Oceania, 6 Antarctica, 8 for a
// name without continent. The caller passes the name lower-cased.
int GetContinentOfCountry(const wxString& lowerName);
// The currency family 0-21 of a name (any letter case), or -1; it picks the currency icon.
int GetCurrencySymbolIndex(const wxString& name);
// The quality pickers' icon of a grade name: always 0.
int GetQualityIconIndex(const wxString& name);

// Adds a link of category "Mint", "Printer" or "Post Office" unless an equal one is there;
// nothing when both the URL and the title are empty. True when a link was appended.
bool AddMintLink(CWebLinks& links, const wxString& url, const wxString& title);
bool AddPrinterLink(CWebLinks& links, const wxString& url, const wxString& title);
bool AddPostOfficeLink(CWebLinks& links, const wxString& url, const wxString& title);

// --- quality grade

class CQualityEntry : public CCatalogItem
{
public:
    CQualityEntry();

    bool Serialize(CArchive& ar) override;
    bool ContainsText(const wxString& text, bool caseSensitive) const override;
    void SetTitle(const wxString& title) override;
    bool Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage,
              CItemList* navigation) override;
    void GetSummaryLines(CStringArray& lines, size_t maxCount) const override;
    int GetKind() const override { return kItemQuality; }
    void GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const override;
    int GetUsageCount() const override;
    int CompareColumn(const CCatalogItem& other, unsigned columnId, bool caseSensitive) const override;
    bool GetColumnText(unsigned columnId, wxString& out) const override;
    // The quality level against the points of the document's quality list, or -1.
    int GetImageIndex() const override;
    // The list text "points, title".
    wxString GetDisplayTitle() const override { return m_listText; }

    int32_t GetPoints() const { return m_points; }
    void SetPoints(int32_t points);
    wxString GetPointsText() const;
    const wxString& GetListText() const { return m_listText; }
    // 0-7 by where the points lie between min and max (reversed while a higher mark is best);
    // -1 outside the range or when min equals max.
    int GetLevelIndex(int32_t minPoints, int32_t maxPoints) const;

private:
    void RebuildListText();

    int32_t m_points = 0;
    wxString m_listText;
};

// --- country

class CCountryEntry : public CCatalogItem
{
public:
    CCountryEntry();

    bool Serialize(CArchive& ar) override;
    bool ContainsText(const wxString& text, bool caseSensitive) const override;
    void SetTitle(const wxString& title) override;
    bool Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage,
              CItemList* navigation) override;
    void GetSummaryLines(CStringArray& lines, size_t maxCount) const override;
    int GetKind() const override { return kItemCountry; }
    void GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const override;
    int GetUsageCount() const override;
    int CompareColumn(const CCatalogItem& other, unsigned columnId, bool caseSensitive) const override;
    bool GetColumnText(unsigned columnId, wxString& out) const override;
    // The flag index.
    int GetImageIndex() const override { return GetFlagIndex(); }
    wxString GetDisplayTitle() const override { return GetTitle(); }

    bool GetExists() const { return m_exists != 0; }
    void SetExists(bool exists) { m_exists = exists ? 1 : 0; }
    int32_t GetFromYear() const { return m_fromYear; }
    int32_t GetToYear() const { return m_toYear; }
    void SetFromYear(int32_t year) { m_fromYear = year; }
    void SetToYear(int32_t year) { m_toYear = year; }
    bool HasFromYear() const { return m_fromYear != kNoYear; }
    bool HasToYear() const { return m_toYear != kNoYear; }
    // "Yes" or "No", then the years as far as they are set: "Yes, 1918 - 1992", "No, ... - 1963".
    wxString GetExistenceText() const;

    // The flag icon, -1 when none.
    int GetFlagIndex() const { return m_flagIndex; }
    // Looks the flag up again from the title; returns it.
    int ResolveFlagIndex();

    // A "National Bank" link with the URL and the name as title, unless both are empty or an
    // equal link is there.
    void AddNationalBankLink(const wxString& url, const wxString& name);
    // URL and title of the first link of category "National Bank" (any letter case), or empty.
    wxString GetNationalBankUrl() const;
    wxString GetNationalBankName() const;

    int GetContinent() const;
    // The two-letter code of the continents database, empty for a name it lacks.
    wxString GetCountryCode() const;

private:
    const CWebLink* FindNationalBank() const;

    uint32_t m_exists = 1;
    int32_t m_fromYear = kNoYear;
    int32_t m_toYear = kNoYear;
    int16_t m_flagIndex = -1;
};

// --- currency

class CCurrencyEntry : public CCatalogItem
{
public:
    CCurrencyEntry() = default;

    bool Serialize(CArchive& ar) override;
    bool ContainsText(const wxString& text, bool caseSensitive) const override;
    void SetTitle(const wxString& title) override;
    bool Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage,
              CItemList* navigation) override;
    void GetSummaryLines(CStringArray& lines, size_t maxCount) const override;
    int GetKind() const override { return kItemCurrency; }
    void GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const override;
    int GetUsageCount() const override;
    int CompareColumn(const CCatalogItem& other, unsigned columnId, bool caseSensitive) const override;
    bool GetColumnText(unsigned columnId, wxString& out) const override;
    // The currency family of the title.
    int GetImageIndex() const override { return GetSymbolIndex(); }
    wxString GetDisplayTitle() const override { return GetTitle(); }

    const wxString& GetNameOrigin() const { return m_nameOrigin; }
    void SetNameOrigin(const wxString& origin) { m_nameOrigin = origin; }
    int GetSymbolIndex() const { return GetCurrencySymbolIndex(GetTitle()); }

private:
    wxString m_nameOrigin;
};

// --- contact

class CContactAddress
{
public:
    enum Field { Line1, Line2, City, State, Zip, Country, WebPage, FieldCount };

    CContactAddress() = default;
    CContactAddress(const CContactAddress&) = default;
    CContactAddress& operator=(const CContactAddress&) = default;
    virtual ~CContactAddress() = default;

    // BYTE 1 and the seven strings; another version fails.
    virtual bool Serialize(CArchive& ar);
    virtual bool ContainsText(const wxString& text, bool caseSensitive) const;

    const wxString& Get(Field field) const { return m_fields[field]; }
    void Set(Field field, const wxString& text) { m_fields[field] = text; }

private:
    wxString m_fields[FieldCount];
};

class CContactEntry : public CCatalogItem
{
public:
    enum Field { Email, WebSite, PhoneWork, PhoneHome, Fax, Pager, PhoneMobile, FieldCount };

    CContactEntry() = default;

    bool Serialize(CArchive& ar) override;
    bool ContainsText(const wxString& text, bool caseSensitive) const override;
    // Renames the donator of every collectible that names this contact.
    void SetTitle(const wxString& title) override;
    bool Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage,
              CItemList* navigation) override;
    void GetSummaryLines(CStringArray& lines, size_t maxCount) const override;
    int GetKind() const override { return kItemContact; }
    void GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const override;
    int GetUsageCount() const override;
    int CompareColumn(const CCatalogItem& other, unsigned columnId, bool caseSensitive) const override;
    bool GetColumnText(unsigned columnId, wxString& out) const override;
    int GetImageIndex() const override { return 11; }
    wxString GetDisplayTitle() const override { return GetTitle(); }

    const wxString& Get(Field field) const { return m_fields[field]; }
    void Set(Field field, const wxString& text) { m_fields[field] = text; }
    CContactAddress& GetAddress() { return m_address; }
    const CContactAddress& GetAddress() const { return m_address; }

private:
    // The string a column shows; false for a column not answered here.
    bool ColumnField(unsigned columnId, wxString& out) const;

    wxString m_fields[FieldCount];
    CContactAddress m_address;
};

} // namespace vr
