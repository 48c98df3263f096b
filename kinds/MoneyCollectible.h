#pragma once
// What coins and banknotes share beyond the collectible base: the face value, whether the piece
// is in circulation, a regional issue and its region, the mint, the material and the Krause
// catalogue number. Both money records begin with the same fields (StoreMoneyHead and
// LoadMoneyHead); the rest of each record is the kind's own (StoreMoneyLevel, LoadMoneyLevel)
// under the kind's own version byte (SerializeMoney).
#include "base/CompactText.h"
#include "kinds/Collectible.h"
#include "kinds/FieldTable.h"
#include "model/ColumnIds.h"
#include "model/NodeKindIds.h"

#include <wx/string.h>

#include <cstdint>
#include <span>

namespace vr {

// Interface texts of the money fields.
constexpr unsigned kIdsInCirculation = 13552; // "In circulatio&n"
constexpr unsigned kIdsRegionalIssue = 13553; // "&Regional issue:"
constexpr unsigned kIdsKrause = 13564;        // "&Krause #:"
constexpr unsigned kIdsQualityCaption = 13528; // "&Quality:"

class CMoneyCollectible : public CCollectible
{
public:
    // Face value 0, in circulation, no regional issue, empty texts.
    CMoneyCollectible() = default;
    CMoneyCollectible(const CMoneyCollectible&) = default;
    CMoneyCollectible& operator=(const CMoneyCollectible&) = default;
    ~CMoneyCollectible() override = default;

    void GetSummaryLines(CStringArray& lines, size_t maxCount) const override;
    wxString GetGroupingText(NodeKind nodeKind) const override;
    double GetNominal() const override { return m_nominal; }
    bool GetInUse() const override { return m_inUse != 0; }

    // "1/2" for exactly 0.5 while the setting is on; else the two-decimal text (2 -> "2").
    wxString GetNominalText() const;
    // "1/2" sets 0.5; any other text is read as the decimal number it starts with (0 without).
    void SetNominalText(const wxString& text);

    void SetNominal(double nominal) { m_nominal = nominal; }
    void SetInUse(bool inUse) { m_inUse = inUse ? 1 : 0; }
    bool IsRegional() const { return m_regional != 0; }
    void SetRegional(bool regional) { m_regional = regional ? 1 : 0; }
    // The two flags as kept, as the editor's check boxes take them (ticked when not 0).
    uint32_t GetInUseFlag() const { return m_inUse; }
    void SetInUseFlag(uint32_t flag) { m_inUse = flag; }
    uint32_t GetRegionalFlag() const { return m_regional; }
    void SetRegionalFlag(uint32_t flag) { m_regional = flag; }
    wxString GetRegion() const { return m_region; }
    // The stored texts themselves, for walks over every collectible that build no wxString.
    const CText& GetRegionText() const { return m_region; }
    // Leaves the regional flag as it is.
    void SetRegion(const wxString& region) { m_region = region; }
    wxString GetMint() const { return m_mint; }
    const CText& GetMintText() const { return m_mint; }
    void SetMint(const wxString& mint) { m_mint = mint; }
    wxString GetMaterial() const { return m_material; }
    const CText& GetMaterialText() const { return m_material; }
    void SetMaterial(const wxString& material) { m_material = material; }
    wxString GetKrause() const { return m_krause; }
    void SetKrause(const wxString& krause) { m_krause = krause; }

    // The fields both money kinds carry; the kinds' tables follow it. The list, the property
    // view, the templates and Find read them through the kinds (CTableKind).
    static std::span<const CFieldDesc> Fields();

protected:
    // The head both money records start with: in circulation, face value, regional flag,
    // region, mint, material. Loading reads what `version` holds (the face value was a float
    // before version 7, the region and mint came with version 2, the material with 3) and
    // answers whether the record goes on past the head (version 3 and later).
    void StoreMoneyHead(CArchive& ar) const;
    bool LoadMoneyHead(CArchive& ar, uint8_t version);
    // The whole record: the base's, the byte `latest` (versions 1 to `latest` load), the head and
    // the kind's own fields; a record that ends after the head loads as it stands.
    bool SerializeMoney(CArchive& ar, uint8_t latest);
    // The kind's fields after the head, as the kind's version holds them.
    virtual void StoreMoneyLevel(CArchive& ar) const = 0;
    virtual bool LoadMoneyLevel(CArchive& ar, uint8_t version) = 0;
    // The item editor with the money kinds' caption: "New: " and the item noun, or the title.
    bool RunEditor(bool isNew, bool imagesPage, bool addImage, bool commentsPage, CItemList* navigation);
    // The face value into its numeric SQL column: the number whatever the list shows (one half
    // is 0.5, never "1/2"); NULL when it is no number.
    void AppendSqlNominal(CSqlRow& row, std::string_view column) const;

    // The record's fields, which the kinds write in their own orders. The two flags keep the
    // 32-bit value read, so a record is written back as it came.
    double m_nominal = 0.0;
    int32_t m_inUse = 1;
    int32_t m_regional = 0;
    CText m_region;
    CText m_mint;
    CText m_material;
    CText m_krause;
};

// The leading decimal number of a text, as a double (0 without one).
double ParseLeadingDouble(const wxString& text);

} // namespace vr
