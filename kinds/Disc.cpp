#include "kinds/Disc.h"

#include "base/Archive.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "base/XmlDom.h"
#include "model/ExportCells.h"
#include "kinds/KindHelpers.h"
#include "model/SqlDump.h"
#include "model/HtmlTemplate.h"

namespace vr {

namespace {

constexpr unsigned kIdsComments = 12616; // "&Comments:"
const wxChar* const kPrefix = wxS("DS_");

// The shortest string of the framework's archive: its one-byte length.
constexpr size_t kMinStoredString = 1;

wxString CleanText(unsigned id) { return CleanLabelText(CLangString(id).GetText()); }

} // namespace

// --- record

bool CDisc::Serialize(CArchive& ar)
{
    if (!CCollectible::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        ar.WriteByte(kVersion);
        ar.WriteDWord(m_isAudio);
        ar.WriteDWord(m_isVideo);
        ar.WriteDWord(m_isData);
        ar.WriteString(m_capacity);
        ar.WriteString(m_type);
        return m_items.Serialize(ar);
    }
    const uint8_t version = ar.ReadByte();
    if (version != 1 && version != kVersion)
        return false;
    m_isAudio = ar.ReadDWord();
    m_isVideo = ar.ReadDWord();
    m_isData = ar.ReadDWord();
    ar.ReadString(m_capacity);
    ar.ReadString(m_type);
    if (version == kVersion)
        return m_items.Serialize(ar);
    // The first version kept the items as a list of texts: each becomes an item of its own,
    // so they are saved again in the list that took their place.
    m_items.RemoveAll();
    const uint32_t count = ar.ReadCount();
    ar.CheckCount(count, kMinStoredString);
    for (uint32_t i = 0; i < count; ++i) {
        const wxString text = ar.ReadString();
        if (!text.empty())
            m_items.Add(CWebLink(text, wxString(), wxString()));
    }
    return true;
}

wxString CDisc::GetItemsText() const
{
    wxString text;
    for (size_t i = 0; i < m_items.GetCount(); ++i) {
        if (i > 0)
            text += wxS("\r\n");
        text += m_items.GetUrlAt(i);
    }
    return text;
}

// --- search, list and views

bool CDisc::ContainsText(const wxString& text, bool caseSensitive) const
{
    return CCollectible::ContainsText(text, caseSensitive) || TextContains(m_type, text, caseSensitive) ||
           TextContains(m_capacity, text, caseSensitive) || TextContains(GetItemsText(), text, caseSensitive);
}

bool CDisc::SetColumnText(unsigned columnId, const wxString& text)
{
    if (columnId == kColumnType) {
        m_type = text;
        return !text.empty();
    }
    return CCollectible::SetColumnText(columnId, text);
}

bool CDisc::GetColumnText(unsigned columnId, wxString& out) const
{
    if (columnId == kColumnType) {
        out = m_type;
        return true;
    }
    return CCollectible::GetColumnText(columnId, out);
}

int CDisc::CompareColumn(const CCatalogItem& other, unsigned columnId, bool caseSensitive) const
{
    const CDisc* disc = AsSameKind<CDisc>(other);
    if (disc && columnId == kColumnType)
        return CompareText(m_type, disc->m_type, caseSensitive);
    return CCollectible::CompareColumn(other, columnId, caseSensitive);
}

int CDisc::GetImageIndex() const { return GetCountryIconIndex(GetCountry()); }

bool CDisc::Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage, CItemList* navigation)
{
    return EditKindItem(*this, isNew, imagesPage, addImage, commentsPage, navigation);
}

void CDisc::GetSummaryLines(CStringArray& lines, size_t maxCount) const
{
    if (lines.size() < maxCount)
        lines.push_back(GetDisplayTitle());
    AddSummaryLineById(lines, maxCount, kIdsCapacity, m_capacity);
    AddSummaryLineById(lines, maxCount, kIdsType, m_type);
    AddSummaryLineById(lines, maxCount, kIdsComments, GetCommentSummary());
    CCollectible::GetSummaryLines(lines, maxCount);
}

void CDisc::GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const
{
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kIdsCapacity), m_capacity);
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kIdsType), m_type);
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kIdsAudio), YesNoWord(m_isAudio));
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kIdsVideo), YesNoWord(m_isVideo));
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kIdsData), YesNoWord(m_isData));
    CCollectible::GetPropertyPairs(names, values, showEmpty);
}

bool CDisc::ReplaceTags(CHtmlTemplate& view, bool full)
{
    if (!CCollectible::ReplaceTags(view, full))
        return false;
    return view.SetYesNo(wxS("[is_audio]"), m_isAudio) && view.SetYesNo(wxS("[is_video]"), m_isVideo) &&
           view.SetYesNo(wxS("[is_data]"), m_isData) && view.SetValue(wxS("[type]"), m_type) &&
           view.SetValue(wxS("[capacity]"), m_capacity) && view.SetValue(wxS("[items]"), GetItemsText());
}

// --- exports

void CDisc::WriteExportHeader(CTextSink& file, CExportOptions& options)
{
    const ExportFormat format = options.GetFormat();
    if (IsCaptionRowFormat(format)) {
        WriteExportRowStart(file, options);
        CCollectible::WriteExportHeader(file, options);
        for (const wxChar* caption :
             {wxS("Is Audio"), wxS("Is Video"), wxS("Is Data"), wxS("Capacity"), wxS("Type"), wxS("Items")})
            WriteExportTextCell(file, options, wxString(), caption);
        WriteExportRowEnd(file, options);
    } else if (format == ExportFormat::Sql) {
        WriteSqlDumpHeader(file, options);
        std::vector<CSqlColumn> columns = {
            {wxS("DS_IS_AUDIO"), kSqlTypeFlag}, {wxS("DS_IS_VIDEO"), kSqlTypeFlag},
            {wxS("DS_IS_DATA"), kSqlTypeFlag},  {wxS("DS_CAPACITY"), kSqlTypeText},
            {wxS("DS_TYPE"), kSqlTypeText},     {wxS("DS_ITEMS"), kSqlTypeText},
        };
        AddSqlBaseColumns(columns, kPrefix, options, {});
        WriteSqlKindTable(file, options, kTable, wxS("DS_ID"), columns);
    }
}

void CDisc::WriteExportRow(CTextSink& file, CExportOptions& options)
{
    if (options.GetFormat() == ExportFormat::Sql) {
        wxString columns, values;
        AppendSqlUnsigned(columns, values, wxS("DS_IS_AUDIO"), m_isAudio ? 1 : 0);
        AppendSqlUnsigned(columns, values, wxS("DS_IS_VIDEO"), m_isVideo ? 1 : 0);
        AppendSqlUnsigned(columns, values, wxS("DS_IS_DATA"), m_isData ? 1 : 0);
        AppendSqlString(columns, values, wxS("DS_CAPACITY"), m_capacity);
        AppendSqlString(columns, values, wxS("DS_TYPE"), m_type);
        AppendSqlString(columns, values, wxS("DS_ITEMS"), GetItemsText());
        AppendSqlBaseValues(columns, values, kPrefix, options, {});
        WriteSqlItemRow(file, options, kTable, columns, values);
        return;
    }
    WriteExportRowStart(file, options);
    CCollectible::WriteExportRow(file, options);
    WriteExportYesNoCell(file, options, wxS("Audio"), m_isAudio != 0);
    WriteExportYesNoCell(file, options, wxS("Video"), m_isVideo != 0);
    WriteExportYesNoCell(file, options, wxS("Data"), m_isData != 0);
    WriteExportCell(file, options, wxS("Capacity"), m_capacity);
    WriteExportCell(file, options, wxS("Type"), m_type);
    WriteExportCell(file, options, wxS("Items"), GetItemsText());
    WriteExportRowEnd(file, options);
}

void CDisc::WriteStructure(CTextSink& file, CExportOptions& options, int& fieldCounter)
{
    WriteFieldDescriptor(file, options, wxS("Audio"), wxS("boolean"), CleanText(kIdsAudio));
    WriteFieldDescriptor(file, options, wxS("Video"), wxS("boolean"), CleanText(kIdsVideo));
    WriteFieldDescriptor(file, options, wxS("Data"), wxS("boolean"), CleanText(kIdsData));
    WriteFieldDescriptor(file, options, wxS("Capacity"), wxS("string"), CleanText(kIdsCapacity));
    WriteFieldDescriptor(file, options, wxS("Type"), wxS("string"), CleanText(kIdsType));
    CCollectible::WriteStructure(file, options, fieldCounter);
}

bool CDisc::ReadXmlItem(const CXmlNode* item)
{
    CCollectible::ReadXmlItem(item);
    // the items are written for the reader's eyes and not read back
    ForEachXmlItemValue(item, [this](const wxString& name, const wxString& value) {
        if (name == wxS("type"))
            m_type = value;
        else if (name == wxS("capacity"))
            m_capacity = value;
        else if (name == wxS("audio"))
            m_isAudio = IsYesText(value) ? 1 : 0;
        else if (name == wxS("video"))
            m_isVideo = IsYesText(value) ? 1 : 0;
        else if (name == wxS("data"))
            m_isData = IsYesText(value) ? 1 : 0;
    });
    return true;
}

} // namespace vr
