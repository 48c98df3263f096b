#pragma once
// The collectible of a coin collection: the money fields and the coin's own edge type,
// diameter, thickness, rotation of the reverse, weight and coin type.
#include "base/CompactText.h"
#include "kinds/FieldTable.h"
#include "kinds/MoneyCollectible.h"

#include <span>

namespace vr {

// Interface texts of the coin fields.
constexpr unsigned kIdsCoinType = 13555;           // "Coin &Type:"
constexpr unsigned kIdsCoinTypeRegular = 13556;    // "Regular issue coinage"
constexpr unsigned kIdsCoinTypeCommemorative = 13557;
constexpr unsigned kIdsCoinTypeNclt = 13558;
constexpr unsigned kIdsWeight = 13559;             // "&Weight:"
constexpr unsigned kIdsDiameter = 13560;           // "&Diameter:"
constexpr unsigned kIdsThickness = 13561;          // "&Thickness:"
constexpr unsigned kIdsReversRotation = 13562;     // "&Rotation of Reverse:"
constexpr unsigned kIdsHerdType = 13563;           // "Type of &Herd:"

class CCoin : public CTableKind<CMoneyCollectible, CCoin>
{
public:
    static constexpr uint8_t kVersion = 7;
    static constexpr const wxChar* kSqlTable = wxS("vr_coins");

    CCoin() = default;

    // The base record, then the byte 7 and the coin's money record; loads versions 1 to 7.
    bool Serialize(CArchive& ar) override;
    bool Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage, CItemList* navigation) override;
    // The country's flag, -1 without one.
    int GetImageIndex() const override;
    int GetCoinType() const override { return m_coinType; }

    // Two decimals, trailing zeros removed (20.5 -> "20.50", 0 -> "0").
    wxString GetDiameterText() const;
    wxString GetThicknessText() const;
    wxString GetReversRotationText() const;
    // Empty for 0, else two decimals.
    wxString GetWeightText() const;
    // The interface text of the type; every type but 1 and 2 reads as a regular issue.
    wxString GetCoinTypeText() const;
    // The built-in English texts first, then the interface's; no match leaves the type.
    void SetCoinTypeText(const wxString& text);
    // 1 and 2 are kept, every other value is 0.
    void SetCoinType(int type) { m_coinType = type == 1 || type == 2 ? type : 0; }

    wxString GetHerdType() const { return m_herdType; }
    const CText& GetHerdTypeText() const { return m_herdType; }
    void SetHerdType(const wxString& herdType) { m_herdType = herdType; }
    float GetDiameter() const { return m_diameter; }
    void SetDiameter(float value) { m_diameter = value; }
    float GetThickness() const { return m_thickness; }
    void SetThickness(float value) { m_thickness = value; }
    float GetReversRotation() const { return m_reversRotation; }
    void SetReversRotation(float value) { m_reversRotation = value; }
    float GetWeight() const { return m_weight; }
    void SetWeight(float value) { m_weight = value; }

    // The fields the coin adds to the money fields (with their list columns, property pairs,
    // tags, search and editor controls), and the coin's levels with its SQL table.
    static std::span<const CFieldDesc> Fields();
    static const CKindFields& KindFields();

private:
    void StoreMoneyLevel(CArchive& ar) const override;
    bool LoadMoneyLevel(CArchive& ar, uint8_t version) override;

    CText m_herdType;
    float m_diameter = 0.0f;
    float m_thickness = 0.0f;
    float m_reversRotation = 0.0f;
    float m_weight = 0.0f;
    int32_t m_coinType = 0;
};

} // namespace vr
