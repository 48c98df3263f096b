#pragma once
// The collectible of a custom collection: besides the collectible base it holds one typed value
// per user field definition of the collection. Quality, country, currency and year are no
// members of their own here: they are the first values of those field types.
#include "kinds/Collectible.h"
#include "model/FieldValue.h"

#include <vector>

namespace vr {

class CFieldDefs;

class CCustomCollectible : public CCollectible
{
public:
    // Follows the values, unlike the other levels.
    static constexpr uint8_t kSchema = 1;
    static constexpr const wxChar* kSqlTable = wxS("vr_collectibles");
    // User field n answers column kColumnUserFieldBase + n, for n below this.
    static constexpr unsigned kMaxUserFields = 500;

    CCustomCollectible() = default;

    const CFieldValues& GetValues() const { return m_values; }
    CFieldValues& GetValues() { return m_values; }
    CFieldValues* GetFieldValues() override { return &m_values; }

    // One value per definition, in order, each of its definition's type.
    void ApplyFieldDefinitions(const CFieldDefs& defs) override;
    void SwapFieldValues(size_t a, size_t b) override;

    // The base record, the values, then the schema byte 1.
    bool Serialize(CArchive& ar) override;
    bool ContainsText(const wxString& text, bool caseSensitive) const override;
    bool SetColumnText(unsigned columnId, const wxString& text) override;
    bool Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage,
              CItemList* navigation) override;
    void GetSummaryLines(CStringArray& lines, size_t maxCount) const override;
    void GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const override;
    int CompareColumn(const CCatalogItem& other, unsigned columnId, bool caseSensitive) const override;
    bool GetSortText(unsigned columnId, CSortText& out) const override;
    bool GetSortNumber(unsigned columnId, double& out) const override;
    bool GetColumnText(unsigned columnId, wxString& out) const override;
    // The country's flag, else the currency's symbol, else -1 (no icon).
    int GetImageIndex() const override;
    bool ReplaceTags(CHtmlTemplate& view, bool full) override;

    wxString GetGroupingText(NodeKind nodeKind) const override;
    // No levels of its own: the values follow the base's cells and precede its SQL values in
    // the table "vr_collectibles", whose user columns come first.
    const CKindFields& GetKindFields() const override;
    CSqlTable GetSqlTable(const CExportOptions& options) const override;
    // Each value under its definition's title and its tag made an element name.
    void GetUserFieldCells(std::vector<CUserFieldCell>& cells) const override;
    // Each value in its definition's column and of its definition's type.
    void AppendUserSqlValues(CSqlRow& row, const CExportOptions& options) const override;
    void WriteStructure(CTextSink& file, CExportOptions& options, int& fieldCounter) override;
    bool ReadXmlItem(const CXmlNode* item) override;

    wxString GetQuality() const override;
    wxString GetCountry() const override;
    wxString GetCurrency() const override;
    // The three live among the user fields; only the donator is stored as the base keeps it.
    const CText* GetStoredReferenceText(ReferenceField field) const override
    {
        return field == ReferenceField::Donator ? CCollectible::GetStoredReferenceText(field) : nullptr;
    }
    // Every quality field.
    void SetQuality(const wxString& quality) override;
    // A year of 0 is no year.
    bool IsYearSet() const override { return GetYearValue() != 0; }
    int GetYearValue() const override;
    void SetYearText(const wxString& text) override;
    void SetYear(int32_t year) override;
    void SetYearFlag(bool) override {}
    void ClearYear() override;
    wxString GetYearText() const override;

    // The base reads them through the operations above; a rename rewrites every field of the
    // type that names what the first one names.
    void SetReferenceText(ReferenceField field, const wxString& text) override;

private:
    // The first value of a field type, or null.
    const CFieldValue* FindValue(int type) const;
    CFieldValue* FindValue(int type);

    CFieldValues m_values;
};

// The column names of the user fields in the SQL dump: each field's tag, with what a server
// cannot take in a column name replaced, cut to fit, and numbered on where it would repeat
// (without regard to case) a name before it or one of the table's fixed columns.
std::vector<wxString> MakeCustomSqlColumnNames(const CFieldDefs& defs, const std::vector<wxString>& fixed);

// A field's tag as an XML element name: characters a name cannot hold become "_", and a name
// that cannot start as it is gets a "_" before it; "field_<n>" (n from 1) for an empty tag.
wxString MakeFieldElementName(const wxString& tag, size_t index);

} // namespace vr
