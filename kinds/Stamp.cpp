/*
 * Implements the stamp kind: its record, the text form of the face value, the summary and the
 * table of its four fields. The face value is one double with two ways in from text:
 * SetNominalText, which knows "1/2", and the cell's setText in Fields, which takes plain numbers.
 * Serialize reads three record versions and writes kVersion. KindFields joins the field table with
 * the SQL names.
 */
#include "kinds/Stamp.h"

#include "base/Archive.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "kinds/KindHelpers.h"
#include "model/FieldValue.h"
#include "model/HtmlTemplate.h"
#include "model/SqlDump.h"

namespace vr {

namespace {

constexpr unsigned kIdsComments = 12616; // "&Comments:"
const wxChar* const kPrefix = wxS("ST_");

} // namespace

// --- record

bool CStamp::Serialize(CArchive& ar)
{
    if (!CCollectible::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        // Version 3 is this exact order: double, sheet flag, category, postmark. A change of
        // layout needs a new kVersion and a matching case in the switch below, which refuses
        // versions it does not list.
        ar.WriteByte(kVersion);
        ar.WriteDouble(m_nominal);
        ar.WriteDWord(m_souvenirSheet);
        ar.WriteString(m_category);
        ar.WriteString(m_postmark);
        return true;
    }
    const uint8_t version = ar.ReadByte();
    switch (version) {
    case 1:
    case 2:
        // the first versions kept the face value as a float
        m_nominal = ar.ReadFloat();
        break;
    case 3:
        m_nominal = ar.ReadDouble();
        break;
    // Version 0 or one above 3 is refused before any stamp field is set, though the base part is
    // loaded by then.
    default:
        return false;
    }
    m_souvenirSheet = ar.ReadDWord();
    // A version 1 record ends after the sheet flag, so the category and postmark keep what the
    // object already held, which is nothing for a new stamp.
    if (version >= 2) {
        ar.ReadString(m_category);
        ar.ReadString(m_postmark);
    }
    return true;
}

// --- face value

wxString CStamp::GetNominalText() const { return FormatDouble(m_nominal); }

void CStamp::SetNominalText(const wxString& text)
{
    // The match is exact: "1/2" gives 0.5, while the same text with a leading blank goes to the
    // parser.
    m_nominal = text == wxS("1/2") ? 0.5 : CFieldValue::ParseDouble(text);
}

// --- search, list and views

int CStamp::GetImageIndex() const { return GetCountryIconIndex(GetCountry()); }

wxString CStamp::GetGroupingText(NodeKind nodeKind) const
{
    // The group is told by the formatted text and not by the number, so values that print alike
    // give the same grouping text.
    if (nodeKind == kNodeByNominal)
        return GetNominalText();
    return CCollectible::GetGroupingText(nodeKind);
}

bool CStamp::Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage, CItemList* navigation)
{
    return EditKindItem(*this, isNew, imagesPage, addImage, commentsPage, navigation);
}

void CStamp::GetSummaryLines(CStringArray& lines, size_t maxCount) const
{
    if (lines.size() < maxCount)
        lines.push_back(GetDisplayTitle());
    AddSummaryLineById(lines, maxCount, kIdsQuality, GetQuality());
    AddSummaryLineById(lines, maxCount, kIdsComments, GetCommentSummary());
    // One of the two sentences is added for either state of the flag, so this line takes a place
    // whenever there is room.
    if (lines.size() < maxCount)
        lines.push_back(m_souvenirSheet ? wxS("This stamp is placed in souvenir sheet")
                                        : wxS("This stamp without souvenir sheet"));
    CCollectible::GetSummaryLines(lines, maxCount);
}

// --- exports

std::span<const CFieldDesc> CStamp::Fields()
{
    // the view lists the category, postmark, face value and sheet in this order; the sheet's tag
    // is filled last
    using F = FieldControl;
    static const CFieldDesc fields[] = {
        // a cell takes a plain number (only the item document knows "1/2"); Find takes the face
        // value whole
        {.element = wxS("Nominal"), .sqlColumn = wxS("NOMINAL"), .sqlType = kSqlTypeDouble,
         .structureType = wxS("number"), .title = ColumnTitle(kIdsFaceValue),
         .value = FieldVia<&CStamp::GetNominal, &CStamp::SetNominalText>, .column = kColumnNominal,
         .caption = kColumnNominal, .propertyOrder = 3, .tag = wxS("[nominal]"), .search = FieldSearch::Equals,
         .show = [] {
             // Starts from the usual number column and replaces only its text setter and its
             // ordering.
             CFieldShow show = ShowNumber<&CStamp::m_nominal, &CStamp::GetNominalText>;
             show.setText = [](CCollectible& item, const wxString& text) {
                 // The cast is unchecked, so this row may only be applied to stamps.
                 auto& stamp = static_cast<CStamp&>(item);
                 stamp.m_nominal = CFieldValue::ParseDouble(text);
                 // True only for a nonzero number: "2.5" stores 2.5 and answers true, "0" stores
                 // 0.0 and answers false.
                 return stamp.m_nominal != 0.0;
             };
             // Compares instead of subtracting, since a difference such as 0.5 would become 0 as
             // an int.
             show.order = [](double mine, double other) { return mine > other ? 1 : mine < other ? -1 : 0; };
             return show;
         }(),
         .edit = EditVia<F::Edit, double, &CStamp::GetNominal, &CStamp::SetNominal>},
        {.element = wxS("SouvenirSheet"), .sqlColumn = wxS("IN_SOUVENIR_SHEET"), .sqlType = kSqlTypeFlag,
         .structureType = wxS("boolean"), .title = ColumnTitle(kIdsSouvenirSheet),
         .value = FlagMember<&CStamp::m_souvenirSheet>, .caption = kIdsSouvenirSheet, .propertyOrder = 4,
         .tag = wxS("[souvenir_sheet]"), .tagTurn = TagTurn::Last, .show = ShowFlag<&CStamp::m_souvenirSheet>,
         .edit = EditVia<F::CheckBox, uint32_t, &CStamp::IsInSouvenirSheet, &CStamp::SetInSouvenirSheet>},
        {.element = wxS("Category"), .sqlColumn = wxS("CATEGORY"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kIdsCategory), .value = FieldMember<&CStamp::m_category>,
         .column = kColumnCategory, .caption = kIdsCategory, .propertyOrder = 1, .tag = wxS("[category]"),
         .search = FieldSearch::Contains, .show = ShowText<&CStamp::m_category>,
         .edit = EditVia<F::Edit, wxString, &CStamp::GetCategory, &CStamp::SetCategory>},
        {.element = wxS("Postmark"), .sqlColumn = wxS("POSTMARK"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kIdsPostmark), .value = FieldMember<&CStamp::m_postmark>,
         .column = kColumnPostmark, .caption = kIdsPostmark, .propertyOrder = 2, .tag = wxS("[postmark]"),
         .search = FieldSearch::Contains, .show = ShowText<&CStamp::m_postmark>,
         .edit = EditVia<F::Edit, wxString, &CStamp::GetPostmark, &CStamp::SetPostmark>},
    };
    return fields;
}

const CKindFields& CStamp::KindFields()
{
    // The last braces leave the options at their defaults, unlike printed matter, which switches
    // the currency off there.
    static const CKindFields kind{{Fields()}, kTable, kPrefix, {}};
    return kind;
}

} // namespace vr
