#include "kinds/Medal.h"

#include "base/Archive.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "base/XmlDom.h"
#include "model/ExportCells.h"
#include "kinds/KindHelpers.h"
#include "model/SqlDump.h"
#include "model/HtmlTemplate.h"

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
    if (const CMedal* medal = AsSameKind<CMedal>(other)) {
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
           view.SetValue(wxS("[category]"), m_category) &&
           view.SetValue(wxS("[manufactured_by]"), m_manufacturedBy) &&
           view.SetValue(wxS("[manufactured_from]"), m_manufacturedFrom.GetText()) &&
           view.SetValue(wxS("[manufactured_to]"), m_manufacturedTo.GetText()) &&
           view.ReplaceTagNumber(wxS("[total_awarded]"), m_totalAwarded) &&
           view.SetValue(wxS("[awarded_to]"), m_awardedTo) &&
           view.SetValue(wxS("[engraving_string]"), m_engravingString) &&
           view.SetValue(wxS("[material]"), m_material);
}

// --- exports

void CMedal::WriteExportHeader(CTextSink& file, CExportOptions& options)
{
    const ExportFormat format = options.GetFormat();
    if (IsCaptionRowFormat(format)) {
        WriteExportRowStart(file, options);
        CCollectible::WriteExportHeader(file, options);
        for (const wxChar* caption :
             {wxS("Type"), wxS("Civil"), wxS("Category"), wxS("Manufactured By"), wxS("Manufactured From"),
              wxS("Manufactured To"), wxS("Total Awarded"), wxS("Awarded To"), wxS("Engraving String"),
              wxS("Material")})
            WriteExportTextCell(file, options, wxString(), caption);
        WriteExportRowEnd(file, options);
    } else if (format == ExportFormat::Sql) {
        WriteSqlDumpHeader(file, options);
        std::vector<CSqlColumn> columns = {
            {wxS("MS_TYPE"), kSqlTypeText},
            {wxS("MS_IS_CIVIL"), kSqlTypeFlag},
            {wxS("MS_CATEGORY"), kSqlTypeText},
            {wxS("MS_MANUFACTURED_BY"), kSqlTypeText},
            {wxS("MS_MANUFACTURED_FROM"), kSqlTypeText},
            {wxS("MS_MANUFACTURED_TO"), kSqlTypeText},
            {wxS("MS_TOTAL_AWARDED"), kSqlTypeInt},
            {wxS("MS_AWARDED_TO"), kSqlTypeText},
            {wxS("MS_ENGRAVING_STRING"), kSqlTypeText},
            {wxS("MS_MATERIAL"), kSqlTypeText},
        };
        SqlBaseColumns which;
        which.year = SqlBaseColumns::Year::Text;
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
}

void CMedal::WriteExportRow(CTextSink& file, CExportOptions& options)
{
    if (options.GetFormat() == ExportFormat::Sql) {
        wxString columns, values;
        AppendSqlString(columns, values, wxS("MS_TYPE"), m_type);
        AppendSqlInt(columns, values, wxS("MS_IS_CIVIL"), m_civil ? 1 : 0);
        AppendSqlString(columns, values, wxS("MS_CATEGORY"), m_category);
        AppendSqlString(columns, values, wxS("MS_MANUFACTURED_BY"), m_manufacturedBy);
        AppendSqlString(columns, values, wxS("MS_MANUFACTURED_FROM"), m_manufacturedFrom.GetText());
        AppendSqlString(columns, values, wxS("MS_MANUFACTURED_TO"), m_manufacturedTo.GetText());
        AppendSqlInt(columns, values, wxS("MS_TOTAL_AWARDED"), m_totalAwarded);
        AppendSqlString(columns, values, wxS("MS_AWARDED_TO"), m_awardedTo);
        AppendSqlString(columns, values, wxS("MS_ENGRAVING_STRING"), m_engravingString);
        AppendSqlString(columns, values, wxS("MS_MATERIAL"), m_material);
        SqlBaseColumns which;
        which.currency = false; // the table has the column; the medal never fills it
        which.year = SqlBaseColumns::Year::Text;
        AppendSqlBaseValues(columns, values, kPrefix, options, which);
        WriteSqlItemRow(file, options, kTable, columns, values);
        return;
    }
    WriteExportRowStart(file, options);
    CCollectible::WriteExportRow(file, options);
    WriteExportCell(file, options, wxS("type"), m_type);
    WriteExportYesNoCell(file, options, wxS("civil"), m_civil != 0);
    WriteExportCell(file, options, wxS("category"), m_category);
    WriteExportCell(file, options, wxS("manufactured_by"), m_manufacturedBy);
    WriteExportCell(file, options, wxS("manufactured_from"), m_manufacturedFrom.GetText());
    WriteExportCell(file, options, wxS("manufactured_to"), m_manufacturedTo.GetText());
    WriteExportIntCell(file, options, wxS("total_awarded"), m_totalAwarded);
    WriteExportCell(file, options, wxS("awarded_to"), m_awardedTo);
    WriteExportCell(file, options, wxS("engraving_string"), m_engravingString);
    WriteExportCell(file, options, wxS("material"), m_material);
    WriteExportRowEnd(file, options);
}

void CMedal::WriteStructure(CTextSink& file, CExportOptions& options, int& fieldCounter)
{
    const auto field = [&](const wxChar* tag, const wxChar* type, unsigned id) {
        WriteFieldDescriptor(file, options, tag, type, GetColumnCaption(id));
    };
    field(wxS("type"), wxS("string"), kIdsType);
    field(wxS("civil"), wxS("boolean"), kIdsCivil);
    field(wxS("category"), wxS("string"), kIdsCategory);
    field(wxS("manufactured_by"), wxS("string"), kIdsManufacturedBy);
    WriteFieldDescriptorText(file, options, wxS("manufactured_from"), wxS("number"), wxS("Year from"));
    WriteFieldDescriptorText(file, options, wxS("manufactured_to"), wxS("number"), wxS("Year to"));
    field(wxS("total_awarded"), wxS("number"), kIdsTotalAwarded);
    field(wxS("awarded_to"), wxS("string"), kIdsAwardedTo);
    field(wxS("engraving_string"), wxS("string"), kIdsEngraving);
    field(wxS("material"), wxS("string"), kIdsMaterial);
    CCollectible::WriteStructure(file, options, fieldCounter);
}

bool CMedal::ReadXmlItem(const CXmlNode* item)
{
    CCollectible::ReadXmlItem(item);
    ForEachXmlItemValue(item, [this](const wxString& name, const wxString& value) {
        if (name == wxS("type"))
            m_type = value;
        else if (name == wxS("category"))
            m_category = value;
        else if (name == wxS("manufactured_by"))
            m_manufacturedBy = value;
        else if (name == wxS("awarded_to"))
            m_awardedTo = value;
        else if (name == wxS("engraving_string"))
            m_engravingString = value;
        else if (name == wxS("material"))
            m_material = value;
        else if (name == wxS("civil"))
            m_civil = IsYesText(value) ? 1 : 0;
        else if (name == wxS("manufactured_from"))
            m_manufacturedFrom.SetText(value);
        else if (name == wxS("manufactured_to"))
            m_manufacturedTo.SetText(value);
        else if (name == wxS("total_awarded"))
            m_totalAwarded = ParseLeadingInt(value);
    });
    return true;
}

} // namespace vr
