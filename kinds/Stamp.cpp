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
    default:
        return false;
    }
    m_souvenirSheet = ar.ReadDWord();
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
    m_nominal = text == wxS("1/2") ? 0.5 : CFieldValue::ParseDouble(text);
}

// --- search, list and views

bool CStamp::ContainsText(const wxString& text, bool caseSensitive) const
{
    return CCollectible::ContainsText(text, caseSensitive) || GetNominalText() == text ||
           TextContains(m_category, text, caseSensitive) || TextContains(m_postmark, text, caseSensitive);
}

bool CStamp::SetColumnText(unsigned columnId, const wxString& text)
{
    switch (columnId) {
    case kColumnNominal:
        // the list takes a plain number; only the item document knows "1/2"
        m_nominal = CFieldValue::ParseDouble(text);
        return m_nominal != 0.0;
    case kColumnPostmark:
        m_postmark = text;
        return !text.empty();
    case kColumnCategory:
        m_category = text;
        return !text.empty();
    default:
        return CCollectible::SetColumnText(columnId, text);
    }
}

bool CStamp::GetColumnText(unsigned columnId, wxString& out) const
{
    switch (columnId) {
    case kColumnNominal:
        out = GetNominalText();
        return true;
    case kColumnPostmark:
        out = m_postmark;
        return true;
    case kColumnCategory:
        out = m_category;
        return true;
    default:
        return CCollectible::GetColumnText(columnId, out);
    }
}

int CStamp::CompareColumn(const CCatalogItem& other, unsigned columnId, bool caseSensitive) const
{
    const bool own = columnId == kColumnNominal || columnId == kColumnPostmark || columnId == kColumnCategory;
    if (const CStamp* stamp = own ? AsSameKind<CStamp>(other) : nullptr) {
        switch (columnId) {
        case kColumnNominal:
            return m_nominal > stamp->m_nominal ? 1 : m_nominal < stamp->m_nominal ? -1 : 0;
        case kColumnPostmark:
            return CompareText(m_postmark, stamp->m_postmark, caseSensitive);
        case kColumnCategory:
            return CompareText(m_category, stamp->m_category, caseSensitive);
        default:
            break;
        }
    }
    return CCollectible::CompareColumn(other, columnId, caseSensitive);
}

bool CStamp::GetSortText(unsigned columnId, CSortText& out) const
{
    switch (columnId) {
    case kColumnNominal: return false;
    case kColumnPostmark: out.stored = &m_postmark; return true;
    case kColumnCategory: out.stored = &m_category; return true;
    default: return CCollectible::GetSortText(columnId, out);
    }
}

bool CStamp::GetSortNumber(unsigned columnId, double& out) const
{
    switch (columnId) {
    case kColumnNominal: out = m_nominal; return true;
    case kColumnPostmark:
    case kColumnCategory: return false;
    default: return CCollectible::GetSortNumber(columnId, out);
    }
}

int CStamp::GetImageIndex() const { return GetCountryIconIndex(GetCountry()); }

wxString CStamp::GetGroupingText(NodeKind nodeKind) const
{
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
    if (lines.size() < maxCount)
        lines.push_back(m_souvenirSheet ? wxS("This stamp is placed in souvenir sheet")
                                        : wxS("This stamp without souvenir sheet"));
    CCollectible::GetSummaryLines(lines, maxCount);
}

void CStamp::GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const
{
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kIdsCategory), m_category);
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kIdsPostmark), m_postmark);
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kColumnNominal), GetNominalText());
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kIdsSouvenirSheet), YesNoWord(m_souvenirSheet));
    CCollectible::GetPropertyPairs(names, values, showEmpty);
}

bool CStamp::ReplaceTags(CHtmlTemplate& view, bool full)
{
    if (!CCollectible::ReplaceTags(view, full))
        return false;
    return view.SetValueOf(wxS("[nominal]"), [&] { return GetNominalText(); }) &&
           view.SetValue(wxS("[category]"), m_category) && view.SetValue(wxS("[postmark]"), m_postmark) &&
           view.SetYesNo(wxS("[souvenir_sheet]"), m_souvenirSheet);
}

// --- exports

std::span<const CFieldDesc> CStamp::Fields()
{
    static const CFieldDesc fields[] = {
        {.element = wxS("Nominal"), .sqlColumn = wxS("NOMINAL"), .sqlType = kSqlTypeDouble,
         .structureType = wxS("number"), .title = ColumnTitle(kIdsFaceValue),
         .value = FieldVia<&CStamp::GetNominal, &CStamp::SetNominalText>},
        {.element = wxS("SouvenirSheet"), .sqlColumn = wxS("IN_SOUVENIR_SHEET"), .sqlType = kSqlTypeFlag,
         .structureType = wxS("boolean"), .title = ColumnTitle(kIdsSouvenirSheet),
         .value = FlagMember<&CStamp::m_souvenirSheet>},
        {.element = wxS("Category"), .sqlColumn = wxS("CATEGORY"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kIdsCategory), .value = FieldMember<&CStamp::m_category>},
        {.element = wxS("Postmark"), .sqlColumn = wxS("POSTMARK"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kIdsPostmark), .value = FieldMember<&CStamp::m_postmark>},
    };
    return fields;
}

const CKindFields& CStamp::KindFields()
{
    static const CKindFields kind{{Fields()}, kTable, kPrefix, {}};
    return kind;
}

} // namespace vr
