/*
 * Turns a coin's own values into archive records, display texts and a field table. Serialize
 * passes the current version to SerializeMoney, while StoreMoneyLevel and LoadMoneyLevel write and
 * read the coin's values in one fixed order. The coin type is a code whose texts come from a small
 * id table, used in both directions. Fields ties each value to its SQL column, tag, view and
 * editor access, and KindFields joins that table to the money fields.
 */
#include "kinds/Coin.h"

#include "base/Archive.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "model/HtmlTemplate.h"
#include "model/ReferenceEntries.h"
#include "model/SqlDump.h"

namespace vr {

namespace {

// Indexed by the stored coin type, so the order must not change. The loops in SetCoinTypeText
// count to 3 and must follow if an entry is added.
const unsigned kCoinTypeTexts[] = {kIdsCoinTypeRegular, kIdsCoinTypeCommemorative, kIdsCoinTypeNclt};

} // namespace

// --- record

bool CCoin::Serialize(CArchive& ar) { return SerializeMoney(ar, kVersion); }

// This order is the record layout. New values go at the end, so that older records remain a
// leading part of it.
void CCoin::StoreMoneyLevel(CArchive& ar) const
{
    ar.WriteString(m_herdType);
    ar.WriteFloat(m_diameter);
    ar.WriteFloat(m_thickness);
    ar.WriteFloat(m_reversRotation);
    ar.WriteFloat(m_weight);
    ar.WriteInt(m_coinType);
    ar.WriteString(m_krause);
}

// Versions 1 to 3 hold none of these values, so nothing is read and the members stay as they were.
// Version 4 ends after the weight, version 5 after the coin type, and versions 6 and 7 read alike.
bool CCoin::LoadMoneyLevel(CArchive& ar, uint8_t version)
{
    if (version < 4)
        return true;
    ar.ReadString(m_herdType);
    m_diameter = ar.ReadFloat();
    m_thickness = ar.ReadFloat();
    m_reversRotation = ar.ReadFloat();
    m_weight = ar.ReadFloat();
    if (version < 5)
        return true;
    // Taken as stored, without the limit SetCoinType applies.
    m_coinType = ar.ReadInt();
    if (version < 6)
        return true;
    ar.ReadString(m_krause);
    return true;
}

// --- texts

wxString CCoin::GetDiameterText() const { return FormatFloat(m_diameter, 2); }
wxString CCoin::GetThicknessText() const { return FormatFloat(m_thickness, 2); }
wxString CCoin::GetReversRotationText() const { return FormatFloat(m_reversRotation, 2); }
wxString CCoin::GetWeightText() const { return FormatDoubleOrEmpty(m_weight); }

wxString CCoin::GetCoinTypeText() const
{
    // A loaded type may be outside 0 to 2. It is mapped to 0 for the lookup only, so 7 reads as a
    // regular issue while m_coinType remains 7.
    const int type = m_coinType == 1 || m_coinType == 2 ? m_coinType : 0;
    return CLangString(kCoinTypeTexts[type]).GetText();
}

void CCoin::SetCoinTypeText(const wxString& text)
{
    // The comparison ignores case, but blanks count. All built-in texts are tried before the
    // interface texts, so a built-in match wins if a translation of another type reads the same.
    for (int type = 0; type < 3; ++type)
        if (text.IsSameAs(GetStringTableText(kCoinTypeTexts[type]), false)) {
            m_coinType = type;
            return;
        }
    for (int type = 0; type < 3; ++type)
        if (text.IsSameAs(CLangString(kCoinTypeTexts[type]).GetText(), false)) {
            m_coinType = type;
            return;
        }
}

// --- editor and views

bool CCoin::Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage, CItemList* navigation)
{
    return RunEditor(isNew, imagesPage, addImage, commentsPage, navigation);
}

// The signed 16-bit cast turns a low word of 0xFFFF into -1, the value for no flag.
int CCoin::GetImageIndex() const { return static_cast<int16_t>(GetCountryFlagIndex(GetCountry())); }

// --- exports

std::span<const CFieldDesc> CCoin::Fields()
{
    using F = FieldControl;
    // Built on the first call and kept until the program ends, so the returned span stays valid.
    static const CFieldDesc fields[] = {
        {.element = wxS("HerdType"), .sqlColumn = wxS("HERD_TYPE"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = LabelTitle(kIdsHerdType), .value = FieldMember<&CCoin::m_herdType>,
         .caption = kIdsHerdType, .tag = wxS("[herdtype]"), .search = FieldSearch::Contains,
         .show = ShowText<&CCoin::m_herdType>,
         .edit = EditVia<F::AutoCombo, wxString, &CCoin::GetHerdTypeText, &CCoin::SetHerdType>},
        {.element = wxS("Diameter"), .sqlColumn = wxS("DIAMETER"), .sqlType = kSqlTypeDouble,
         .structureType = wxS("number"), .title = LabelTitle(kIdsDiameter), .value = FieldMember<&CCoin::m_diameter>,
         .caption = kIdsDiameter, .tag = wxS("[diameter]"), .search = FieldSearch::Contains,
         .show = ShowMeasure<&CCoin::m_diameter, &CCoin::GetDiameterText>,
         .edit = EditVia<F::Edit, float, &CCoin::GetDiameter, &CCoin::SetDiameter>},
        {.element = wxS("Thickness"), .sqlColumn = wxS("THICKNESS"), .sqlType = kSqlTypeDouble,
         .structureType = wxS("number"), .title = LabelTitle(kIdsThickness), .value = FieldMember<&CCoin::m_thickness>,
         .caption = kIdsThickness, .tag = wxS("[thickness]"), .search = FieldSearch::Contains,
         .show = ShowMeasure<&CCoin::m_thickness, &CCoin::GetThicknessText>,
         .edit = EditVia<F::Edit, float, &CCoin::GetThickness, &CCoin::SetThickness>},
        {.element = wxS("ReversRotation"), .sqlColumn = wxS("REVERS_ROTATION"), .sqlType = kSqlTypeDouble,
         .structureType = wxS("number"), .title = LabelTitle(kIdsReversRotation),
         .value = FieldMember<&CCoin::m_reversRotation>, .caption = kIdsReversRotation,
         .tag = wxS("[reversrotation]"), .search = FieldSearch::Contains,
         .show = ShowMeasure<&CCoin::m_reversRotation, &CCoin::GetReversRotationText>,
         .edit = EditVia<F::Edit, float, &CCoin::GetReversRotation, &CCoin::SetReversRotation>},
        // a list cell sets the weight; it holds a value unless 0
        {.element = wxS("Weight"), .sqlColumn = wxS("WEIGHT"), .sqlType = kSqlTypeDouble,
         .structureType = wxS("number"), .title = LabelTitle(kIdsWeight), .value = FieldMember<&CCoin::m_weight>,
         .column = kColumnWeight, .caption = kIdsWeight, .tag = wxS("[weight]"), .search = FieldSearch::Contains,
         .show = WithCellSetter(ShowMeasure<&CCoin::m_weight, &CCoin::GetWeightText>,
                                [](CCollectible& item, const wxString& text) {
                                    // The cast is unchecked, so this setter may only be given a
                                    // CCoin.
                                    auto& coin = static_cast<CCoin&>(item);
                                    // The weight is replaced before the result is tested: "7.5"
                                    // stores 7.5 and returns true, while text that parses to 0
                                    // overwrites the old weight with 0 and returns false.
                                    coin.m_weight = static_cast<float>(ParseLeadingDouble(text));
                                    return coin.m_weight != 0.0f;
                                }),
         .edit = EditVia<F::Edit, float, &CCoin::GetWeight, &CCoin::SetWeight>},
        // the list's text in the cells, the code in the SQL column; the list orders by the code
        {.element = wxS("CoinType"), .sqlColumn = wxS("COINTYPE"), .sqlType = kSqlTypeInt,
         .structureType = wxS("string"), .title = LabelTitle(kIdsCoinType),
         .value = FieldVia<&CCoin::GetCoinTypeText, &CCoin::SetCoinTypeText>,
         .sqlValue = FieldMember<&CCoin::m_coinType>.get, .column = kColumnCoinType, .caption = kIdsCoinType,
         .tag = wxS("[cointype]"), .show = ShowNumber<&CCoin::m_coinType, &CCoin::GetCoinTypeText>,
         .edit = EditVia<FieldControl::DropList, int32_t, &CCoin::GetCoinType, &CCoin::SetCoinType>},
    };
    return fields;
}

const CKindFields& CCoin::KindFields()
{
    // The money fields come before the coin's own.
    static const CKindFields kind{{CMoneyCollectible::Fields(), Fields()}, kSqlTable, wxS("VR_"), {}};
    return kind;
}

} // namespace vr
