#pragma once
// The base of every collectible kind: what a coin, a book or a custom item all carry beyond the
// catalogue root (web id, duplicates, index number, prices, storage, donator, external index,
// the names of its quality grade, country and currency, purchase comments, year, income date
// and the ownership and loan status), the common answers to the list, the bars, the templates
// and the search, every export row's shared cells and the item's own XML document.
//
// Kinds derive from it, call the base in each operation they override and add their fields.
// Quality, country, currency and year are reached only through their virtual operations, since
// the custom kind keeps them among its typed user fields.
#include "base/CompactText.h"
#include "base/ExportOptions.h"
#include "model/CatalogItem.h"
#include "model/CollectibleAccess.h"
#include "model/NodeKindIds.h"
#include "model/ItemDate.h"
#include "model/ItemPrices.h"
#include "model/ItemStatus.h"
#include "model/ItemYear.h"
#include "model/ReferenceTexts.h"
#include "model/WebId.h"

#include <wx/string.h>

#include <cstdint>
#include <span>
#include <vector>

namespace vr {

class CFieldValue;
class CTextSink;
class CXmlNode;
struct CFieldDesc;
struct CKindFields;
struct CSqlColumn;
struct CSqlRow;
struct CSqlTable;

// A field the item's collection defines, as the exports read it: its header caption, its
// element and its value.
struct CUserFieldCell
{
    wxString caption;
    wxString element;
    const CFieldValue* value = nullptr;
};

// Interface texts the base uses.
constexpr unsigned kIdsCatalogValue = 13530;     // "Catalog &Value:"
constexpr unsigned kIdsPurchaseComments = 13531; // "Purchasing co&mments:"
constexpr unsigned kIdsIncomeDate = 13538;       // "Income &date:"
constexpr unsigned kIdsIncomeFrom = 13539;       // "Income &from:"

class CCollectible : public CCatalogItem, public IReferenceTexts, public ICollectibleAccess
{
public:
    // Index 1, no prices, no year, income today, empty texts and status.
    CCollectible();
    CCollectible(const CCollectible&) = default;
    CCollectible& operator=(const CCollectible&) = default;
    ~CCollectible() override = default;

    // --- the root's operations, as a collectible answers them

    // Root record, pictures, prices, year, then this level (schema 5; loads 1 to 5).
    bool Serialize(CArchive& ar) override;
    bool ContainsText(const wxString& text, bool caseSensitive) const override;
    bool SetColumnText(unsigned columnId, const wxString& text) override;
    void GetSummaryLines(CStringArray& lines, size_t maxCount) const override;
    int GetKind() const override { return kItemCollectible; }
    ICollectibleAccess* CollectibleSide() override { return this; }
    const ICollectibleAccess* CollectibleSide() const override { return this; }
    const IReferenceTexts* ReferenceTextsSide() const override { return this; }
    void GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const override;
    int GetUsageCount() const override { return 1; }
    int CompareColumn(const CCatalogItem& other, unsigned columnId, bool caseSensitive) const override;
    bool GetSortText(unsigned columnId, CSortText& out) const override;
    bool GetSortNumber(unsigned columnId, double& out) const override;
    bool GetColumnText(unsigned columnId, wxString& out) const override;
    bool RenderView(CHtmlTemplate& view, std::vector<wxString>& imageFiles) override;

    // The collection's title template filled in raw mode, tidied.
    wxString GetDisplayTitle() const override;
    // The root's tags, then this level's; false once no placeholder is left.
    bool ReplaceTags(CHtmlTemplate& view, bool full) override;

    // --- the operations collectibles add, in the order of their table

    // The item's value for a grouping node of the tree; empty for other node kinds.
    wxString GetGroupingText(NodeKind nodeKind) const override;
    // Whether the kind writes the title among its own cells; the base then leaves out the
    // "Title" element it writes for every other kind's item document.
    virtual bool WritesOwnTitle() const { return false; }
    // The face value; 0.0 for kinds without one.
    double GetNominal() const override { return 0.0; }
    // The field descriptors of the base; the counter is passed along untouched.
    void WriteStructure(CTextSink& file, CExportOptions& options, int& fieldCounter) override;
    // Fills the item from an item element; always true.
    virtual bool ReadXmlItem(const CXmlNode* item);
    // Parses an item document and reads its first "ITEM" under "Collection" onto this item: a
    // list the document carries (pictures, links, status) replaces the item's, what it leaves
    // out stays, a picture entry without readable bytes keeps the stored picture it names
    // (CItemImages::ReadXml). False when the text does not parse or has no such element.
    bool LoadFromXml(const wxString& text, CRefusedPictures* refusedPictures = nullptr) override;
    virtual wxString GetQuality() const { return m_quality; }
    virtual wxString GetCountry() const { return m_country; }
    virtual wxString GetCurrency() const { return m_currency; }
    virtual void SetQuality(const wxString& quality) { m_quality = quality; }
    bool IsYearSet() const override { return m_year.IsSet(); }
    int GetYearValue() const override { return m_year.GetYear(); }
    virtual void SetYearText(const wxString& text) { m_year.SetText(text); }
    virtual void SetYear(int32_t year) { m_year.Set(year); }
    virtual void SetYearFlag(bool set);
    virtual void ClearYear() { m_year.Clear(); }
    // "%d", or the "EmptyYear" setting when the year is not set.
    virtual wxString GetYearText() const { return m_year.GetText(); }

    // The names of its quality grade, country, currency and donator, as the reference lists
    // rename and count them. A kind that keeps some of them elsewhere overrides both.
    wxString GetReferenceText(ReferenceField field) const override;
    const CText* GetStoredReferenceText(ReferenceField field) const override;
    void SetReferenceText(ReferenceField field, const wxString& text) override;

    // --- fields

    const CWebId& GetWebId() const override { return m_webId; }
    CWebId& GetWebId() { return m_webId; }
    uint32_t GetIndex() const override { return m_index; }
    void SetIndex(uint32_t index) { m_index = index; }
    uint32_t GetDuplicates() const override { return m_duplicates; }
    void SetDuplicates(uint32_t duplicates) { m_duplicates = duplicates; }
    float GetPrice() const override { return m_prices.GetPrice(); }
    float GetCatalogPrice() const override { return m_prices.GetCatalogPrice(); }
    void SetPrice(float price) { m_prices.SetPrice(price); }
    void SetCatalogPrice(float value) { m_prices.SetCatalogPrice(value); }
    bool HasPrice() const { return m_prices.HasPrice(); }
    bool HasCatalogPrice() const { return m_prices.HasCatalogPrice(); }
    wxString GetPriceText() const { return m_prices.GetPriceText(); }
    wxString GetCatalogPriceText() const { return m_prices.GetCatalogPriceText(); }
    wxString GetStorage() const { return m_storage; }
    // The stored text itself, for walks over every collectible that build no wxString.
    const CText& GetStorageText() const { return m_storage; }
    void SetStorage(const wxString& storage) { m_storage = storage; }
    wxString GetDonator() const { return m_donator; }
    const CText& GetDonatorText() const { return m_donator; }
    void SetDonator(const wxString& donator) { m_donator = donator; }
    wxString GetExternalIndex() const { return m_externalIndex; }
    const CText& GetExternalIndexText() const { return m_externalIndex; }
    void SetExternalIndex(const wxString& index) { m_externalIndex = index; }
    void SetCountry(const wxString& country) { m_country = country; }
    void SetCurrency(const wxString& currency) { m_currency = currency; }
    wxString GetBuyComments() const { return m_buyComments; }
    const CText& GetBuyCommentsText() const { return m_buyComments; }
    void SetBuyComments(const wxString& comments) { m_buyComments = comments; }
    const CItemDate& GetIncomeDate() const override { return m_income; }
    CItemDate& GetIncomeDate() { return m_income; }
    const CItemStatus& GetStatus() const { return m_status; }
    CItemStatus& GetStatus() { return m_status; }

    // The continent of the country: 0 Africa ... 6 Antarctica, 8 when it has none.
    int GetContinent() const override;
    // Stores the country and currency as the ones a new item's pickers start with.
    void RememberLastCountryCurrency() const;
    // The donator as HTML: a mail or web anchor when the contact list or the text allows one.
    wxString GetDonatorHtml() const;
    // The century of the year as a Roman numeral ("XXI"); empty without a year.
    wxString GetCenturyText() const;

    // --- the field table

    // The base's fields: the export cells from the title to the barcode, the structure
    // descriptors, the SQL columns up to the comments and the item elements. The export takes
    // the custom fields, pictures, status and links after them.
    static std::span<const CFieldDesc> Fields();

    // --- what the exports read beyond the base's fields (exchange/ItemRow.h walks them)

    // The kind's fields: the tables of the levels between the base and the kind, its SQL table
    // and the prefix of its columns. The base has no levels.
    virtual const CKindFields& GetKindFields() const;
    // The SQL dump's table of the kind: the base's columns and the kind's own, in table order.
    virtual CSqlTable GetSqlTable(const CExportOptions& options) const;
    // The fields the item's collection defines (the custom kind's), whose cells follow the
    // kind's own and whose SQL values come before the base's; none for the built-in kinds.
    virtual void GetUserFieldCells(std::vector<CUserFieldCell>& cells) const {}
    virtual void AppendUserSqlValues(CSqlRow& row, const CExportOptions& options) const {}

    // The options of the two producers of item documents (exchange/ItemXml.h).
    static CExportOptions MakePluginXmlOptions();
    static CExportOptions MakeWebAccountXmlOptions();

    // --- SQL dump pieces the kinds share

    // The columns every kind's table ends with, from INDEX to CUSTOM_FIELD5, each name after
    // `prefix` ("VR_"), the optional ones under their include flags. A kind that lacks a
    // column says so here.
    struct SqlBaseColumns
    {
        enum class Year { Number, Text, None };
        bool country = true;
        bool currency = true;
        // Number: IS_YEAR and YEAR; Text: YEAR only, as the year's text
        Year year = Year::Number;
        bool customFields = true;
    };
    static void AddSqlBaseColumns(std::vector<CSqlColumn>& columns, const wxString& prefix,
                                  const CExportOptions& options, SqlBaseColumns which);

private:
    bool LoadLevel(CArchive& ar, uint8_t schema);
    // The text of an item element's child, for the base's names (lower-cased).
    void ReadBaseElement(const wxString& name, const wxString& value);

    CWebId m_webId;
    uint32_t m_duplicates = 0;
    uint32_t m_index = 1;
    CItemPrices m_prices;
    CText m_storage;
    CText m_donator;
    CText m_externalIndex;
    CText m_quality;
    CText m_country;
    CText m_currency;
    CText m_buyComments;
    CItemYear m_year;
    CItemDate m_income;
    CItemStatus m_status;
};

// The leading decimal number of a text as the list columns and item elements read it: blanks, an
// optional "+", digits up to the first other character; 0 without digits or for a negative
// number; values past the range stop at its top.
uint32_t ParseLeadingUnsigned(const wxString& text);
// The leading decimal fraction of a text ("." as the separator), 0 when there is none.
float ParseLeadingFloat(const wxString& text);

} // namespace vr
