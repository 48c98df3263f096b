#include "kinds/MoneyCollectible.h"

#include "base/Archive.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "kinds/KindHelpers.h"
#include "kinds/KindSettings.h"
#include "model/DocumentAccess.h"
#include "model/ExportCells.h"
#include "model/FieldValue.h"
#include "model/HtmlTemplate.h"
#include "model/ItemEditor.h"
#include "model/ReferenceEntries.h"
#include "model/SqlDump.h"

#include <cmath>

namespace vr {

namespace {

int CompareNumbers(double mine, double other)
{
    if (mine > other)
        return 1;
    return mine == other ? 0 : -1;
}

int CompareInts(int32_t mine, int32_t other) { return (mine > other) - (mine < other); }

} // namespace

double ParseLeadingDouble(const wxString& text) { return CFieldValue::ParseDouble(text); }

wxString CMoneyCollectible::GetNominalText() const
{
    if (m_nominal == 0.5 && ConvertFractionalFaceValues())
        return wxS("1/2");
    return FormatDouble(m_nominal);
}

void CMoneyCollectible::SetNominalText(const wxString& text)
{
    m_nominal = text == wxS("1/2") ? 0.5 : ParseLeadingDouble(text);
}

void CMoneyCollectible::StoreMoneyHead(CArchive& ar) const
{
    ar.WriteInt(m_inUse);
    ar.WriteDouble(m_nominal);
    ar.WriteInt(m_regional);
    ar.WriteString(m_region);
    ar.WriteString(m_mint);
    ar.WriteString(m_material);
}

bool CMoneyCollectible::LoadMoneyHead(CArchive& ar, uint8_t version)
{
    m_inUse = ar.ReadInt();
    m_nominal = version >= 7 ? ar.ReadDouble() : static_cast<double>(ar.ReadFloat());
    if (version < 2)
        return false;
    m_regional = ar.ReadInt();
    ar.ReadString(m_region);
    ar.ReadString(m_mint);
    if (version < 3)
        return false;
    ar.ReadString(m_material);
    return true;
}

bool CMoneyCollectible::ContainsText(const wxString& text, bool caseSensitive) const
{
    if (CCollectible::ContainsText(text, caseSensitive) || GetNominalText() == text)
        return true;
    for (const CText* field : {&m_region, &m_mint, &m_material, &m_krause})
        if (TextContains(*field, text, caseSensitive))
            return true;
    return false;
}

bool CMoneyCollectible::SetColumnText(unsigned columnId, const wxString& text)
{
    switch (columnId) {
    case kColumnNominal:
        // the list reads a plain number; "1/2" gives 1
        m_nominal = ParseLeadingDouble(text);
        return m_nominal != 0.0;
    case kColumnInUse:
        m_inUse = IsYesText(text) ? 1 : 0;
        return true;
    case kColumnRegion:
        m_region = text;
        m_regional = text.empty() ? 0 : 1;
        return !text.empty();
    case kColumnMint:
        m_mint = text;
        return !text.empty();
    case kColumnMaterial:
        m_material = text;
        return !text.empty();
    case kColumnKrause:
        m_krause = text;
        return !text.empty();
    default:
        return CCollectible::SetColumnText(columnId, text);
    }
}

bool CMoneyCollectible::GetColumnText(unsigned columnId, wxString& out) const
{
    switch (columnId) {
    case kColumnNominal:
        out = GetNominalText();
        return true;
    case kColumnInUse:
        out = YesNoWord(m_inUse != 0);
        return true;
    case kColumnRegion:
        out = m_region;
        return true;
    case kColumnMint:
        out = m_mint;
        return true;
    case kColumnMaterial:
        out = m_material;
        return true;
    case kColumnKrause:
        out = m_krause;
        return true;
    default:
        return CCollectible::GetColumnText(columnId, out);
    }
}

int CMoneyCollectible::CompareColumn(const CCatalogItem& otherItem, unsigned columnId, bool caseSensitive) const
{
    // the other's class is asked only for this level's columns: a cast costs more than a compare
    switch (columnId) {
    case kColumnNominal:
    case kColumnInUse:
    case kColumnRegion:
    case kColumnMint:
    case kColumnMaterial:
    case kColumnKrause: break;
    default: return CCollectible::CompareColumn(otherItem, columnId, caseSensitive);
    }
    const auto* other = dynamic_cast<const CMoneyCollectible*>(&otherItem);
    if (!other)
        return CCollectible::CompareColumn(otherItem, columnId, caseSensitive);
    switch (columnId) {
    case kColumnNominal:
        return CompareNumbers(m_nominal, other->m_nominal);
    case kColumnInUse:
        return CompareInts(m_inUse, other->m_inUse);
    case kColumnRegion:
        return CompareText(m_region, other->m_region, caseSensitive);
    case kColumnMint:
        return CompareText(m_mint, other->m_mint, caseSensitive);
    case kColumnMaterial:
        return CompareText(m_material, other->m_material, caseSensitive);
    case kColumnKrause:
        return CompareText(m_krause, other->m_krause, caseSensitive);
    default:
        return CCollectible::CompareColumn(otherItem, columnId, caseSensitive);
    }
}

bool CMoneyCollectible::GetSortText(unsigned columnId, CSortText& out) const
{
    switch (columnId) {
    case kColumnRegion: out.stored = &m_region; return true;
    case kColumnMint: out.stored = &m_mint; return true;
    case kColumnMaterial: out.stored = &m_material; return true;
    case kColumnKrause: out.stored = &m_krause; return true;
    case kColumnNominal:
    case kColumnInUse: return false;
    default: return CCollectible::GetSortText(columnId, out);
    }
}

bool CMoneyCollectible::GetSortNumber(unsigned columnId, double& out) const
{
    switch (columnId) {
    case kColumnNominal: out = m_nominal; return true;
    case kColumnInUse: out = m_inUse; return true;
    case kColumnRegion:
    case kColumnMint:
    case kColumnMaterial:
    case kColumnKrause: return false;
    default: return CCollectible::GetSortNumber(columnId, out);
    }
}

void CMoneyCollectible::GetSummaryLines(CStringArray& lines, size_t maxCount) const
{
    if (lines.size() < maxCount)
        lines.push_back(GetDisplayTitle());
    AddSummaryLineById(lines, maxCount, kIdsQualityCaption, GetQuality());
    AddSummaryLineById(lines, maxCount, kIdsCommentsCaption, GetCommentSummary());
    AddSummaryLineById(lines, maxCount, kIdsKrause, m_krause);
    CCollectible::GetSummaryLines(lines, maxCount);
}

void CMoneyCollectible::GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const
{
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kColumnNominal), GetNominalText());
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kColumnRegion),
                    m_regional != 0 ? m_region.Str() : wxString());
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kColumnMint), m_mint);
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kColumnMaterial), m_material);
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kColumnKrause), m_krause);
    CCollectible::GetPropertyPairs(names, values, showEmpty);
}

wxString CMoneyCollectible::GetGroupingText(NodeKind nodeKind) const
{
    switch (nodeKind) {
    case kNodeByFaceValue:
        return GetNominalText();
    case kNodeByMaterial:
        return m_material;
    case kNodeByMint:
        return m_mint;
    case kNodeByRegion:
        return m_region;
    default:
        return CCollectible::GetGroupingText(nodeKind);
    }
}

bool CMoneyCollectible::ReplaceTags(CHtmlTemplate& view, bool full)
{
    return view.SetValueOf(wxS("[nominal]"), [&] { return GetNominalText(); }) &&
           CCollectible::ReplaceTags(view, full) && view.SetYesNo(wxS("[in_use]"), m_inUse != 0) &&
           view.SetYesNo(wxS("[regional]"), m_regional != 0) && view.SetValue(wxS("[region]"), m_region) &&
           view.SetValue(wxS("[mint]"), m_mint) && view.SetValue(wxS("[material]"), m_material) &&
           view.SetValue(wxS("[krause]"), m_krause);
}

std::span<const CFieldDesc> CMoneyCollectible::Fields()
{
    // the SQL columns: Krause number, face value, regional flag, region, mint and material after
    // the kind's leading columns, the circulation flag after all of the kind's
    static const CFieldDesc fields[] = {
        // the list may show a half as "1/2"; the column holds the number
        {.element = wxS("Nominal"), .sqlColumn = wxS("NOMINAL"), .sqlType = kSqlTypeDouble, .sqlOrder = 11,
         .structureType = wxS("number"), .title = ColumnTitle(kColumnNominal),
         .value = FieldVia<&CMoneyCollectible::GetNominal, &CMoneyCollectible::SetNominalText>,
         .appendSql =
             [](const CCollectible& item, CSqlRow& row, std::string_view column) {
                 static_cast<const CMoneyCollectible&>(item).AppendSqlNominal(row, column);
             }},
        {.element = wxS("InUse"), .sqlColumn = wxS("IN_USE"), .sqlType = kSqlTypeFlag, .sqlOrder = 30,
         .structureType = wxS("boolean"), .title = LabelTitle(kIdsInCirculation),
         .value = FlagMember<&CMoneyCollectible::m_inUse>},
        {.element = wxS("Regional"), .sqlColumn = wxS("IS_REGIONAL"), .sqlType = kSqlTypeFlag, .sqlOrder = 12,
         .structureType = wxS("boolean"), .title = LabelTitle(kIdsRegionalIssue),
         .value = FlagMember<&CMoneyCollectible::m_regional>},
        {.element = wxS("Region"), .sqlColumn = wxS("REGION"), .sqlType = kSqlTypeText, .sqlOrder = 13,
         .structureType = wxS("string"), .title = ColumnTitle(kColumnRegion),
         .value = FieldMember<&CMoneyCollectible::m_region>},
        {.element = wxS("Mint"), .sqlColumn = wxS("MINT"), .sqlType = kSqlTypeText, .sqlOrder = 14,
         .structureType = wxS("string"), .title = ColumnTitle(kColumnMint),
         .value = FieldMember<&CMoneyCollectible::m_mint>},
        {.element = wxS("Material"), .sqlColumn = wxS("MATERIAL"), .sqlType = kSqlTypeText, .sqlOrder = 15,
         .structureType = wxS("string"), .title = ColumnTitle(kColumnMaterial),
         .value = FieldMember<&CMoneyCollectible::m_material>},
        {.element = wxS("Krause"), .sqlColumn = wxS("KRAUSE"), .sqlType = kSqlTypeText, .sqlOrder = 10,
         .structureType = wxS("string"), .title = LabelTitle(kIdsKrause),
         .value = FieldMember<&CMoneyCollectible::m_krause>},
    };
    return fields;
}

bool CMoneyCollectible::RunEditor(bool isNew, bool imagesPage, bool addImage, bool commentsPage,
                                  CItemList* navigation)
{
    return EditKindItem(*this, isNew, imagesPage, addImage, commentsPage, navigation);
}

void CMoneyCollectible::AppendSqlNominal(CSqlRow& row, std::string_view column) const
{
    // FormatDouble's text: unlike the cells' numbers, a negative zero keeps its sign
    CNumberText text;
    if (std::isfinite(m_nominal))
        FormatDecimalsTo(text, m_nominal, 2);
    AppendSqlLiteral(row, column, std::isfinite(m_nominal) ? text.text : std::string_view("NULL"));
}

} // namespace vr
