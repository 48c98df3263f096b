#pragma once
// The collectible of a medal collection (medals, orders and other awards): type, civil or
// military, category, material, maker and years of manufacture, how many were awarded, to whom
// this piece went and its engraving.
#include "base/CompactText.h"
#include "kinds/Collectible.h"
#include "kinds/FieldTable.h"
#include "model/ItemYear.h"

namespace vr {

class CMedal : public CTableKind<CCollectible, CMedal>
{
public:
    static constexpr uint8_t kVersion = 1;
    static constexpr const wxChar* kTable = wxS("vr_medals");

    // List columns and the material grouping node.
    static constexpr unsigned kColumnType = 32863;
    static constexpr unsigned kColumnMaterial = 32873;
    static constexpr unsigned kColumnCategory = 32884;
    static constexpr NodeKind kNodeByMaterial = 25;

    // Interface texts.
    static constexpr unsigned kIdsMaterial = 13546;       // "&Material:"
    static constexpr unsigned kIdsType = 13582;           // "Typ&e:"
    static constexpr unsigned kIdsCivil = 13583;          // "Civil decorations (checked) or ..."
    static constexpr unsigned kIdsCategory = 13584;       // "&Category:"
    static constexpr unsigned kIdsManufacturedBy = 13586; // "Manufacture&d by:"
    static constexpr unsigned kIdsTotalAwarded = 13588;   // "T&otal awarded:"
    static constexpr unsigned kIdsAwardedTo = 13590;      // "&Awarded to:"
    static constexpr unsigned kIdsEngraving = 13591;      // "En&graving string:"

    CMedal() = default;

    bool Serialize(CArchive& ar) override;
    bool Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage, CItemList* navigation) override;
    void GetSummaryLines(CStringArray& lines, size_t maxCount) const override;
    int GetImageIndex() const override;
    wxString GetGroupingText(NodeKind nodeKind) const override;
    // The table has the currency column its rows never fill, the year's text column whatever
    // the Year flag says, and its key written as it always was.
    CSqlTable GetSqlTable(const CExportOptions& options) const override;

    wxString GetType() const { return m_type; }
    const CText& GetTypeText() const { return m_type; }
    void SetType(const wxString& text) { m_type = text; }
    uint32_t IsCivil() const { return m_civil; }
    void SetCivil(uint32_t flag) { m_civil = flag; }
    wxString GetCategory() const { return m_category; }
    const CText& GetCategoryText() const { return m_category; }
    void SetCategory(const wxString& text) { m_category = text; }
    wxString GetMaterial() const { return m_material; }
    const CText& GetMaterialText() const { return m_material; }
    void SetMaterial(const wxString& text) { m_material = text; }
    wxString GetManufacturedBy() const { return m_manufacturedBy; }
    const CText& GetManufacturedByText() const { return m_manufacturedBy; }
    void SetManufacturedBy(const wxString& text) { m_manufacturedBy = text; }
    const CItemYear& GetManufacturedFrom() const { return m_manufacturedFrom; }
    CItemYear& GetManufacturedFrom() { return m_manufacturedFrom; }
    const CItemYear& GetManufacturedTo() const { return m_manufacturedTo; }
    CItemYear& GetManufacturedTo() { return m_manufacturedTo; }
    int32_t GetTotalAwarded() const { return m_totalAwarded; }
    void SetTotalAwarded(int32_t total) { m_totalAwarded = total; }
    wxString GetAwardedTo() const { return m_awardedTo; }
    const CText& GetAwardedToText() const { return m_awardedTo; }
    void SetAwardedTo(const wxString& text) { m_awardedTo = text; }
    wxString GetEngravingString() const { return m_engravingString; }
    void SetEngravingString(const wxString& text) { m_engravingString = text; }

    // The fields this kind adds to the base, and its levels with its SQL table.
    static std::span<const CFieldDesc> Fields();
    static const CKindFields& KindFields();

private:
    CText m_type;
    uint32_t m_civil = 0; // kept as stored; clear is a military decoration
    CText m_category;
    CText m_material;
    CText m_manufacturedBy;
    CItemYear m_manufacturedFrom;
    CItemYear m_manufacturedTo;
    int32_t m_totalAwarded = 0;
    CText m_awardedTo;
    CText m_engravingString;
};

} // namespace vr
