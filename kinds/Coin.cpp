#include "kinds/Coin.h"

#include "base/Archive.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "model/HtmlTemplate.h"
#include "model/ReferenceEntries.h"
#include "model/SqlDump.h"

namespace vr {

namespace {

const unsigned kCoinTypeTexts[] = {kIdsCoinTypeRegular, kIdsCoinTypeCommemorative, kIdsCoinTypeNclt};

int CompareInts(int32_t mine, int32_t other) { return (mine > other) - (mine < other); }

int CompareFloats(float mine, float other)
{
    if (mine > other)
        return 1;
    return mine == other ? 0 : -1;
}

} // namespace

// --- record

bool CCoin::Serialize(CArchive& ar)
{
    if (!CCollectible::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        ar.WriteByte(kVersion);
        StoreMoneyHead(ar);
        ar.WriteString(m_herdType);
        ar.WriteFloat(m_diameter);
        ar.WriteFloat(m_thickness);
        ar.WriteFloat(m_reversRotation);
        ar.WriteFloat(m_weight);
        ar.WriteInt(m_coinType);
        ar.WriteString(m_krause);
        return true;
    }
    const uint8_t version = ar.ReadByte();
    if (version < 1 || version > kVersion)
        return false;
    return LoadLevel(ar, version);
}

bool CCoin::LoadLevel(CArchive& ar, uint8_t version)
{
    if (!LoadMoneyHead(ar, version))
        return true;
    if (version < 4)
        return true;
    ar.ReadString(m_herdType);
    m_diameter = ar.ReadFloat();
    m_thickness = ar.ReadFloat();
    m_reversRotation = ar.ReadFloat();
    m_weight = ar.ReadFloat();
    if (version < 5)
        return true;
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
    const int type = m_coinType == 1 || m_coinType == 2 ? m_coinType : 0;
    return CLangString(kCoinTypeTexts[type]).GetText();
}

void CCoin::SetCoinTypeText(const wxString& text)
{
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

// --- search, list and views

bool CCoin::ContainsText(const wxString& text, bool caseSensitive) const
{
    if (CMoneyCollectible::ContainsText(text, caseSensitive))
        return true;
    for (const wxString& field : {m_herdType.Str(), GetThicknessText(), GetReversRotationText(), GetDiameterText(),
                                  GetWeightText()})
        if (TextContains(field, text, caseSensitive))
            return true;
    return false;
}

bool CCoin::SetColumnText(unsigned columnId, const wxString& text)
{
    if (columnId == kColumnWeight) {
        m_weight = static_cast<float>(ParseLeadingDouble(text));
        return m_weight != 0.0f;
    }
    return CMoneyCollectible::SetColumnText(columnId, text);
}

bool CCoin::GetColumnText(unsigned columnId, wxString& out) const
{
    switch (columnId) {
    case kColumnCoinType:
        out = GetCoinTypeText();
        return true;
    case kColumnWeight:
        out = GetWeightText();
        return true;
    default:
        return CMoneyCollectible::GetColumnText(columnId, out);
    }
}

int CCoin::CompareColumn(const CCatalogItem& otherItem, unsigned columnId, bool caseSensitive) const
{
    if (columnId != kColumnCoinType && columnId != kColumnWeight)
        return CMoneyCollectible::CompareColumn(otherItem, columnId, caseSensitive);
    const auto* other = dynamic_cast<const CCoin*>(&otherItem);
    if (other && columnId == kColumnCoinType)
        return CompareInts(m_coinType, other->m_coinType);
    if (other && columnId == kColumnWeight)
        return CompareFloats(m_weight, other->m_weight);
    return CMoneyCollectible::CompareColumn(otherItem, columnId, caseSensitive);
}

bool CCoin::GetSortText(unsigned columnId, CSortText& out) const
{
    if (columnId == kColumnCoinType || columnId == kColumnWeight)
        return false;
    return CMoneyCollectible::GetSortText(columnId, out);
}

bool CCoin::GetSortNumber(unsigned columnId, double& out) const
{
    if (columnId == kColumnCoinType)
        out = m_coinType;
    else if (columnId == kColumnWeight)
        out = m_weight;
    else
        return CMoneyCollectible::GetSortNumber(columnId, out);
    return true;
}

bool CCoin::Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage, CItemList* navigation)
{
    return RunEditor(isNew, imagesPage, addImage, commentsPage, navigation);
}

void CCoin::GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const
{
    const auto measure = [](float value, const wxString& text) { return value != 0.0f ? text : wxString(); };
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kIdsHerdType), m_herdType);
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kIdsDiameter), measure(m_diameter, GetDiameterText()));
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kIdsThickness),
                    measure(m_thickness, GetThicknessText()));
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kIdsReversRotation),
                    measure(m_reversRotation, GetReversRotationText()));
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kIdsWeight), measure(m_weight, GetWeightText()));
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kIdsCoinType), GetCoinTypeText());
    CMoneyCollectible::GetPropertyPairs(names, values, showEmpty);
}

int CCoin::GetImageIndex() const { return static_cast<int16_t>(GetCountryFlagIndex(GetCountry())); }

bool CCoin::ReplaceTags(CHtmlTemplate& view, bool full)
{
    return CMoneyCollectible::ReplaceTags(view, full) && view.SetValue(wxS("[herdtype]"), m_herdType) &&
           view.SetValueOf(wxS("[diameter]"), [&] { return GetDiameterText(); }) &&
           view.SetValueOf(wxS("[thickness]"), [&] { return GetThicknessText(); }) &&
           view.SetValueOf(wxS("[reversrotation]"), [&] { return GetReversRotationText(); }) &&
           view.SetValueOf(wxS("[weight]"), [&] { return GetWeightText(); }) &&
           view.SetValueOf(wxS("[cointype]"), [&] { return GetCoinTypeText(); });
}

// --- exports

std::span<const CFieldDesc> CCoin::Fields()
{
    static const CFieldDesc fields[] = {
        {.element = wxS("HerdType"), .sqlColumn = wxS("HERD_TYPE"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = LabelTitle(kIdsHerdType), .value = FieldMember<&CCoin::m_herdType>},
        {.element = wxS("Diameter"), .sqlColumn = wxS("DIAMETER"), .sqlType = kSqlTypeDouble,
         .structureType = wxS("number"), .title = LabelTitle(kIdsDiameter), .value = FieldMember<&CCoin::m_diameter>},
        {.element = wxS("Thickness"), .sqlColumn = wxS("THICKNESS"), .sqlType = kSqlTypeDouble,
         .structureType = wxS("number"), .title = LabelTitle(kIdsThickness), .value = FieldMember<&CCoin::m_thickness>},
        {.element = wxS("ReversRotation"), .sqlColumn = wxS("REVERS_ROTATION"), .sqlType = kSqlTypeDouble,
         .structureType = wxS("number"), .title = LabelTitle(kIdsReversRotation),
         .value = FieldMember<&CCoin::m_reversRotation>},
        {.element = wxS("Weight"), .sqlColumn = wxS("WEIGHT"), .sqlType = kSqlTypeDouble,
         .structureType = wxS("number"), .title = LabelTitle(kIdsWeight), .value = FieldMember<&CCoin::m_weight>},
        // the list's text in the cells, the code in the SQL column
        {.element = wxS("CoinType"), .sqlColumn = wxS("COINTYPE"), .sqlType = kSqlTypeInt,
         .structureType = wxS("string"), .title = LabelTitle(kIdsCoinType),
         .value = FieldVia<&CCoin::GetCoinTypeText, &CCoin::SetCoinTypeText>,
         .sqlValue = FieldMember<&CCoin::m_coinType>.get},
    };
    return fields;
}

const CKindFields& CCoin::KindFields()
{
    static const CKindFields kind{{CMoneyCollectible::Fields(), Fields()}, kSqlTable, wxS("VR_"), {}};
    return kind;
}

} // namespace vr
