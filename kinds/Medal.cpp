#include "kinds/Medal.h"

#include "base/Archive.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "kinds/KindHelpers.h"
#include "model/ExportCells.h"
#include "model/HtmlTemplate.h"
#include "model/SqlDump.h"

#include <algorithm>
#include <string>

namespace vr {

namespace {

constexpr unsigned kIdsComments = 12616; // "&Comments:"
const wxChar* const kPrefix = wxS("MS_");

wxString IntText(int32_t value) { return wxString::Format(wxS("%d"), value); }

} // namespace

// --- record

bool CMedal::Serialize(CArchive& ar)
{
    if (!CCollectible::Serialize(ar))
        return false;
    // the years of manufacture come first and the material last, as the record has always been
    if (ar.IsStoring()) {
        ar.WriteByte(kVersion);
        if (!m_manufacturedFrom.Serialize(ar) || !m_manufacturedTo.Serialize(ar))
            return false;
        ar.WriteString(m_type);
        ar.WriteDWord(m_civil);
        ar.WriteString(m_category);
        ar.WriteString(m_manufacturedBy);
        ar.WriteInt(m_totalAwarded);
        ar.WriteString(m_awardedTo);
        ar.WriteString(m_engravingString);
        ar.WriteString(m_material);
        return true;
    }
    if (ar.ReadByte() != kVersion)
        return false;
    if (!m_manufacturedFrom.Serialize(ar) || !m_manufacturedTo.Serialize(ar))
        return false;
    ar.ReadString(m_type);
    m_civil = ar.ReadDWord();
    ar.ReadString(m_category);
    ar.ReadString(m_manufacturedBy);
    m_totalAwarded = ar.ReadInt();
    ar.ReadString(m_awardedTo);
    ar.ReadString(m_engravingString);
    ar.ReadString(m_material);
    return true;
}

// --- search, list and views

bool CMedal::ContainsText(const wxString& text, bool caseSensitive) const
{
    if (CCollectible::ContainsText(text, caseSensitive) || m_manufacturedFrom.ContainsText(text) ||
        m_manufacturedTo.ContainsText(text))
        return true;
    for (const wxString& field : {m_type.Str(), m_category.Str(), m_manufacturedBy.Str(), IntText(m_totalAwarded),
                                  m_awardedTo.Str(), m_engravingString.Str(), m_material.Str()})
        if (TextContains(field, text, caseSensitive))
            return true;
    return false;
}

bool CMedal::SetColumnText(unsigned columnId, const wxString& text)
{
    CText* field = columnId == kColumnType       ? &m_type
                   : columnId == kColumnMaterial ? &m_material
                   : columnId == kColumnCategory ? &m_category
                                                 : nullptr;
    if (!field)
        return CCollectible::SetColumnText(columnId, text);
    *field = text;
    return !text.empty();
}

bool CMedal::GetColumnText(unsigned columnId, wxString& out) const
{
    switch (columnId) {
    case kColumnType:
        out = m_type;
        return true;
    case kColumnMaterial:
        out = m_material;
        return true;
    case kColumnCategory:
        out = m_category;
        return true;
    default:
        return CCollectible::GetColumnText(columnId, out);
    }
}

int CMedal::CompareColumn(const CCatalogItem& other, unsigned columnId, bool caseSensitive) const
{
    const bool own = columnId == kColumnType || columnId == kColumnMaterial || columnId == kColumnCategory;
    if (const CMedal* medal = own ? AsSameKind<CMedal>(other) : nullptr) {
        switch (columnId) {
        case kColumnType:
            return CompareText(m_type, medal->m_type, caseSensitive);
        case kColumnMaterial:
            return CompareText(m_material, medal->m_material, caseSensitive);
        case kColumnCategory:
            return CompareText(m_category, medal->m_category, caseSensitive);
        default:
            break;
        }
    }
    return CCollectible::CompareColumn(other, columnId, caseSensitive);
}

bool CMedal::GetSortText(unsigned columnId, CSortText& out) const
{
    switch (columnId) {
    case kColumnType: out.stored = &m_type; return true;
    case kColumnMaterial: out.stored = &m_material; return true;
    case kColumnCategory: out.stored = &m_category; return true;
    default: return CCollectible::GetSortText(columnId, out);
    }
}

int CMedal::GetImageIndex() const { return GetCountryIconIndex(GetCountry()); }

wxString CMedal::GetGroupingText(NodeKind nodeKind) const
{
    if (nodeKind == kNodeByMaterial)
        return m_material;
    return CCollectible::GetGroupingText(nodeKind);
}

bool CMedal::Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage, CItemList* navigation)
{
    return EditKindItem(*this, isNew, imagesPage, addImage, commentsPage, navigation);
}

void CMedal::GetSummaryLines(CStringArray& lines, size_t maxCount) const
{
    if (lines.size() < maxCount)
        lines.push_back(GetDisplayTitle());
    AddSummaryLineById(lines, maxCount, kIdsCategory, m_category);
    AddSummaryLineById(lines, maxCount, kIdsMaterial, m_material);
    AddSummaryLineById(lines, maxCount, kIdsComments, GetCommentSummary());
    CCollectible::GetSummaryLines(lines, maxCount);
}

void CMedal::GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const
{
    const auto pair = [&](const wxString& caption, const wxString& value) {
        AddPropertyPair(names, values, showEmpty, caption, value);
    };
    pair(GetColumnCaption(kColumnType), m_type);
    pair(GetColumnCaption(kColumnCategory), m_category);
    pair(GetColumnCaption(kColumnMaterial), m_material);
    pair(GetColumnCaption(kIdsCivil), YesNoWord(m_civil));
    pair(GetColumnCaption(kIdsManufacturedBy), m_manufacturedBy);
    pair(GetColumnCaption(kIdsAwardedTo), m_awardedTo);
    pair(GetColumnCaption(kIdsEngraving), m_engravingString);
    pair(GetColumnCaption(kIdsTotalAwarded), m_totalAwarded != 0 ? IntText(m_totalAwarded) : wxString());
    CCollectible::GetPropertyPairs(names, values, showEmpty);
}

bool CMedal::ReplaceTags(CHtmlTemplate& view, bool full)
{
    if (!CCollectible::ReplaceTags(view, full))
        return false;
    return view.SetValue(wxS("[type]"), m_type) && view.SetYesNo(wxS("[civil]"), m_civil) &&
           view.SetValue(wxS("[category]"), m_category) && view.SetValue(wxS("[manufactured_by]"), m_manufacturedBy) &&
           view.SetValueOf(wxS("[manufactured_from]"), [&] { return m_manufacturedFrom.GetText(); }) &&
           view.SetValueOf(wxS("[manufactured_to]"), [&] { return m_manufacturedTo.GetText(); }) &&
           view.ReplaceTagNumber(wxS("[total_awarded]"), m_totalAwarded) &&
           view.SetValue(wxS("[awarded_to]"), m_awardedTo) &&
           view.SetValue(wxS("[engraving_string]"), m_engravingString) && view.SetValue(wxS("[material]"), m_material);
}

// --- exports

std::span<const CFieldDesc> CMedal::Fields()
{
    static const CFieldDesc fields[] = {
        {.element = wxS("type"), .header = wxS("Type"), .sqlColumn = wxS("TYPE"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kIdsType), .value = FieldMember<&CMedal::m_type>},
        {.element = wxS("civil"), .header = wxS("Civil"), .sqlColumn = wxS("IS_CIVIL"), .sqlType = kSqlTypeFlag,
         .structureType = wxS("boolean"), .title = ColumnTitle(kIdsCivil), .value = FlagMember<&CMedal::m_civil>},
        {.element = wxS("category"), .header = wxS("Category"), .sqlColumn = wxS("CATEGORY"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kIdsCategory), .value = FieldMember<&CMedal::m_category>},
        {.element = wxS("manufactured_by"), .header = wxS("Manufactured By"), .sqlColumn = wxS("MANUFACTURED_BY"),
         .sqlType = kSqlTypeText, .structureType = wxS("string"), .title = ColumnTitle(kIdsManufacturedBy),
         .value = FieldMember<&CMedal::m_manufacturedBy>},
        {.element = wxS("manufactured_from"), .header = wxS("Manufactured From"), .sqlColumn = wxS("MANUFACTURED_FROM"),
         .sqlType = kSqlTypeText, .structureType = wxS("number"), .title = FixedTitle(wxS("Year from")),
         .value = FieldOfMember<&CMedal::m_manufacturedFrom, &CItemYear::GetText, &CItemYear::SetText>},
        {.element = wxS("manufactured_to"), .header = wxS("Manufactured To"), .sqlColumn = wxS("MANUFACTURED_TO"),
         .sqlType = kSqlTypeText, .structureType = wxS("number"), .title = FixedTitle(wxS("Year to")),
         .value = FieldOfMember<&CMedal::m_manufacturedTo, &CItemYear::GetText, &CItemYear::SetText>},
        {.element = wxS("total_awarded"), .header = wxS("Total Awarded"), .sqlColumn = wxS("TOTAL_AWARDED"),
         .sqlType = kSqlTypeInt, .structureType = wxS("number"), .title = ColumnTitle(kIdsTotalAwarded),
         .value = FieldMember<&CMedal::m_totalAwarded>},
        {.element = wxS("awarded_to"), .header = wxS("Awarded To"), .sqlColumn = wxS("AWARDED_TO"),
         .sqlType = kSqlTypeText, .structureType = wxS("string"), .title = ColumnTitle(kIdsAwardedTo),
         .value = FieldMember<&CMedal::m_awardedTo>},
        {.element = wxS("engraving_string"), .header = wxS("Engraving String"), .sqlColumn = wxS("ENGRAVING_STRING"),
         .sqlType = kSqlTypeText, .structureType = wxS("string"), .title = ColumnTitle(kIdsEngraving),
         .value = FieldMember<&CMedal::m_engravingString>},
        {.element = wxS("material"), .header = wxS("Material"), .sqlColumn = wxS("MATERIAL"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kIdsMaterial), .value = FieldMember<&CMedal::m_material>},
    };
    return fields;
}

const CKindFields& CMedal::KindFields()
{
    static const CKindFields kind{{Fields()}, kTable, kPrefix, {.currency = false, .year = SqlBaseColumns::Year::Text}};
    return kind;
}

void CMedal::WriteExportHeader(CTextSink& file, CExportOptions& options)
{
    if (!GetExportFormat(options).IsSqlDump()) {
        WriteKindExportHeader(*this, KindFields(), file, options);
        return;
    }
    WriteSqlDumpHeader(file, options);
    std::vector<CSqlColumn> columns = GetKindSqlColumns(KindFields(), options);
    // the table has the currency column the rows never fill
    SqlBaseColumns which = KindFields().sqlBase;
    which.currency = true;
    AddSqlBaseColumns(columns, kPrefix, options, which);
    // the table always has the year's text column; the rows fill it only when asked
    for (CSqlColumn& column : columns)
        if (column.name == wxS("MS_YEAR"))
            column.include = true;
    CStringSink table;
    WriteSqlTableStructure(table, kTable, wxS("MS_ID"), columns);
    // the medal table has always written its key with a single blank
    std::string text = table.TakeBytes();
    const std::string key = "PRIMARY KEY  (";
    if (const size_t at = text.find(key); at != std::string::npos)
        text.replace(at, key.size(), "PRIMARY KEY (");
    file.WriteBytes(text);
    WriteSqlImagesTable(file, options);
    WriteSqlDumpingComment(file, kTable);
}

} // namespace vr
