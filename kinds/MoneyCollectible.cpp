/*
 * Keeps the fields coins and banknotes share: it reads and writes their record, turns the face
 * value into text and back, and describes the fields in one table. SerializeMoney sets the order
 * of a record: the base part, a version byte, the shared head, then the part the derived kind
 * supplies through StoreMoneyLevel and LoadMoneyLevel. The head is read by position, so its two
 * sides have to change together. The table ties each field's SQL column, tag, list cell and editor
 * control to the same member, and the face value and region carry their own handlers because what
 * they show can differ from what they keep.
 */
#include "kinds/MoneyCollectible.h"

#include "base/Archive.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "kinds/KindHelpers.h"
#include "kinds/KindSettings.h"
#include "model/DocumentAccess.h"
#include "model/FieldValue.h"
#include "model/HtmlTemplate.h"
#include "model/ItemEditor.h"
#include "model/ReferenceEntries.h"
#include "model/SqlDump.h"

#include <cmath>

namespace vr {

// Typed face values and list cells both come through here, so the two read a number by the same
// rules as CFieldValue.
double ParseLeadingDouble(const wxString& text) { return CFieldValue::ParseDouble(text); }

wxString CMoneyCollectible::GetNominalText() const
{
    // The exact comparison is sound because 0.5 has an exact binary form, so a half typed as "1/2"
    // or read from a float or double record matches. Other fractions have no such form here: 0.25
    // goes to FormatDouble.
    if (m_nominal == 0.5 && ConvertFractionalFaceValues())
        return wxS("1/2");
    return FormatDouble(m_nominal);
}

void CMoneyCollectible::SetNominalText(const wxString& text)
{
    // Only the exact text "1/2" is taken as a fraction, whatever the display setting says. "1/4"
    // falls to the parser, which stops at the slash and gives 1.
    m_nominal = text == wxS("1/2") ? 0.5 : ParseLeadingDouble(text);
}

void CMoneyCollectible::StoreMoneyHead(CArchive& ar) const
{
    ar.WriteInt(m_inUse);
    // Written as a double, which LoadMoneyHead expects from version 7 on. A kind therefore has to
    // pass SerializeMoney a `latest` of at least 7, or its own records would be read back with a
    // float here.
    ar.WriteDouble(m_nominal);
    ar.WriteInt(m_regional);
    ar.WriteString(m_region);
    ar.WriteString(m_mint);
    // The head ends with the material. The Krause number is not part of it, so a kind that keeps
    // one stores it in its own level.
    ar.WriteString(m_material);
}

// Fields an old version lacks are left untouched, so a new object keeps its defaults. A version 2
// record, for example, fills everything up to the mint, leaves m_material alone and answers false.
bool CMoneyCollectible::LoadMoneyHead(CArchive& ar, uint8_t version)
{
    m_inUse = ar.ReadInt();
    // A float takes fewer bytes than a double, so choosing the wrong one would spoil the face
    // value and shift every read after it. Versions 1 to 6 take the float and widen it.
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

bool CMoneyCollectible::SerializeMoney(CArchive& ar, uint8_t latest)
{
    // The base part comes first in the record and has to succeed in either direction before this
    // level touches the archive.
    if (!CCollectible::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        ar.WriteByte(latest);
        StoreMoneyHead(ar);
        StoreMoneyLevel(ar);
        return true;
    }
    // This byte numbers the kind's own record, apart from whatever the base keeps. Zero or a
    // number above `latest` is refused before any money field is changed, since the layout behind
    // it is unknown.
    const uint8_t version = ar.ReadByte();
    if (version < 1 || version > latest)
        return false;
    // False from the head means that the record ends there, not that it failed. Versions 1 and 2
    // thus load successfully without LoadMoneyLevel, which must not read on into whatever follows
    // in the archive.
    if (!LoadMoneyHead(ar, version))
        return true;
    return LoadMoneyLevel(ar, version);
}

void CMoneyCollectible::GetSummaryLines(CStringArray& lines, size_t maxCount) const
{
    // push_back knows no limit, so the title needs this check of its own; the helper calls below
    // are handed maxCount instead. The base's lines come last, so the money lines get first claim
    // on the space.
    if (lines.size() < maxCount)
        lines.push_back(GetDisplayTitle());
    AddSummaryLineById(lines, maxCount, kIdsQualityCaption, GetQuality());
    AddSummaryLineById(lines, maxCount, kIdsCommentsCaption, GetCommentSummary());
    AddSummaryLineById(lines, maxCount, kIdsKrause, m_krause);
    CCollectible::GetSummaryLines(lines, maxCount);
}

wxString CMoneyCollectible::GetGroupingText(NodeKind nodeKind) const
{
    // Face values group by their displayed text, so the name of the group for 0.5 follows the
    // "1/2" setting. The region is returned whether or not the regional flag is set, unlike in the
    // property view.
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

std::span<const CFieldDesc> CMoneyCollectible::Fields()
{
    // the SQL columns: Krause number, face value, regional flag, region, mint and material after
    // the kind's leading columns, the circulation flag after all of the kind's
    static const CFieldDesc fields[] = {
        // the list may show a half as "1/2"; the column holds the number. Find takes the
        // face value whole.
        {.element = wxS("Nominal"), .sqlColumn = wxS("NOMINAL"), .sqlType = kSqlTypeDouble, .sqlOrder = 11,
         .structureType = wxS("number"), .title = ColumnTitle(kColumnNominal),
         .value = FieldVia<&CMoneyCollectible::GetNominal, &CMoneyCollectible::SetNominalText>,
         .appendSql =
             [](const CCollectible& item, CSqlRow& row, std::string_view column) {
                 // The number gets its own SQL writer so that the display setting cannot reach the
                 // column. The casts to CMoneyCollectible in this table are unchecked, so it may
                 // serve only kinds derived from that class.
                 static_cast<const CMoneyCollectible&>(item).AppendSqlNominal(row, column);
             },
         .column = kColumnNominal, .caption = kColumnNominal, .tag = wxS("[nominal]"), .tagTurn = TagTurn::BeforeBase,
         .search = FieldSearch::Equals,
         // a cell reads a plain number; "1/2" gives 1
         .show = WithCellSetter(ShowNumber<&CMoneyCollectible::m_nominal, &CMoneyCollectible::GetNominalText>,
                                [](CCollectible& item, const wxString& text) {
                                    auto& money = static_cast<CMoneyCollectible&>(item);
                                    money.m_nominal = ParseLeadingDouble(text);
                                    // The value is stored before the answer is given: "0" and a
                                    // text without a number both leave 0 in the item and return
                                    // false, while "2.5" stores 2.5 and returns true.
                                    return money.m_nominal != 0.0;
                                }),
         .edit = EditVia<FieldControl::Edit, double, &CMoneyCollectible::GetNominal, &CMoneyCollectible::SetNominal>},
        {.element = wxS("InUse"), .sqlColumn = wxS("IN_USE"), .sqlType = kSqlTypeFlag, .sqlOrder = 30,
         .structureType = wxS("boolean"), .title = LabelTitle(kIdsInCirculation),
         .value = FlagMember<&CMoneyCollectible::m_inUse>, .column = kColumnInUse, .tag = wxS("[in_use]"),
         .show = WithCellSetter(ShowFlag<&CMoneyCollectible::m_inUse>,
                                [](CCollectible& item, const wxString& text) {
                                    // Any text IsYesText does not accept clears the flag, and the
                                    // cell still answers true.
                                    static_cast<CMoneyCollectible&>(item).m_inUse = IsYesText(text) ? 1 : 0;
                                    return true;
                                }),
         .edit = EditVia<FieldControl::CheckBox, uint32_t, &CMoneyCollectible::GetInUseFlag, &CMoneyCollectible::SetInUseFlag>},
        {.element = wxS("Regional"), .sqlColumn = wxS("IS_REGIONAL"), .sqlType = kSqlTypeFlag, .sqlOrder = 12,
         .structureType = wxS("boolean"), .title = LabelTitle(kIdsRegionalIssue),
         .value = FlagMember<&CMoneyCollectible::m_regional>, .tag = wxS("[regional]"),
         .show = ShowFlag<&CMoneyCollectible::m_regional>,
         .edit = EditVia<FieldControl::CheckBox, uint32_t, &CMoneyCollectible::GetRegionalFlag, &CMoneyCollectible::SetRegionalFlag>},
        // the view shows the region of a regional issue only; a cell's region makes one
        {.element = wxS("Region"), .sqlColumn = wxS("REGION"), .sqlType = kSqlTypeText, .sqlOrder = 13,
         .structureType = wxS("string"), .title = ColumnTitle(kColumnRegion),
         .value = FieldMember<&CMoneyCollectible::m_region>, .column = kColumnRegion, .caption = kColumnRegion,
         .tag = wxS("[region]"), .search = FieldSearch::Contains,
         .show = [] {
             // Starts from a copy of the ordinary text handlers and replaces just two, so the rest
             // of the column behaves as the mint and material do.
             CFieldShow show = ShowText<&CMoneyCollectible::m_region>;
             show.property = [](const CCollectible& item) {
                 const auto& money = static_cast<const CMoneyCollectible&>(item);
                 // Clearing the flag hides the region here but does not erase it; setting the flag
                 // again brings the stored text back.
                 return money.m_regional != 0 ? money.m_region.Str() : wxString();
             };
             show.setText = [](CCollectible& item, const wxString& text) {
                 auto& money = static_cast<CMoneyCollectible&>(item);
                 money.m_region = text;
                 // A cell has no check box beside it, so the text decides the flag: a name sets it
                 // to 1, an empty text clears both and answers false. SetRegion, used by the
                 // editor, leaves the flag to its own control.
                 money.m_regional = text.empty() ? 0 : 1;
                 return !text.empty();
             };
             return show;
         }(),
         .edit = EditVia<FieldControl::AutoCombo, wxString, &CMoneyCollectible::GetRegionText, &CMoneyCollectible::SetRegion>},
        {.element = wxS("Mint"), .sqlColumn = wxS("MINT"), .sqlType = kSqlTypeText, .sqlOrder = 14,
         .structureType = wxS("string"), .title = ColumnTitle(kColumnMint),
         .value = FieldMember<&CMoneyCollectible::m_mint>, .column = kColumnMint, .caption = kColumnMint,
         .tag = wxS("[mint]"), .search = FieldSearch::Contains, .show = ShowText<&CMoneyCollectible::m_mint>,
         .edit = EditVia<FieldControl::AutoCombo, wxString, &CMoneyCollectible::GetMintText, &CMoneyCollectible::SetMint>},
        {.element = wxS("Material"), .sqlColumn = wxS("MATERIAL"), .sqlType = kSqlTypeText, .sqlOrder = 15,
         .structureType = wxS("string"), .title = ColumnTitle(kColumnMaterial),
         .value = FieldMember<&CMoneyCollectible::m_material>, .column = kColumnMaterial,
         .caption = kColumnMaterial, .tag = wxS("[material]"), .search = FieldSearch::Contains,
         .show = ShowText<&CMoneyCollectible::m_material>,
         .edit = EditVia<FieldControl::AutoCombo, wxString, &CMoneyCollectible::GetMaterialText,
                         &CMoneyCollectible::SetMaterial>},
        {.element = wxS("Krause"), .sqlColumn = wxS("KRAUSE"), .sqlType = kSqlTypeText, .sqlOrder = 10,
         .structureType = wxS("string"), .title = LabelTitle(kIdsKrause),
         .value = FieldMember<&CMoneyCollectible::m_krause>, .column = kColumnKrause, .caption = kColumnKrause,
         .tag = wxS("[krause]"), .search = FieldSearch::Contains, .show = ShowText<&CMoneyCollectible::m_krause>,
         .edit = EditVia<FieldControl::Edit, wxString, &CMoneyCollectible::GetKrause, &CMoneyCollectible::SetKrause>},
    };
    // The span points into the static array, so it stays valid after the return and every call
    // hands out the same entries.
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
    // NaN and the infinities have no numeric literal in SQL, so the buffer is filled for finite
    // values only. The test below has to stay the same as this one, as it decides whether the
    // buffer is read or NULL is written.
    if (std::isfinite(m_nominal))
        FormatDecimalsTo(text, m_nominal, 2);
    AppendSqlLiteral(row, column, std::isfinite(m_nominal) ? text.text : std::string_view("NULL"));
}

} // namespace vr
