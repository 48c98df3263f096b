#include "kinds/Disc.h"

#include "base/Archive.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "kinds/KindHelpers.h"
#include "model/HtmlTemplate.h"
#include "model/SqlDump.h"

namespace vr {

namespace {

constexpr unsigned kIdsComments = 12616; // "&Comments:"
const wxChar* const kPrefix = wxS("DS_");

// The shortest string of the framework's archive: its one-byte length.
constexpr size_t kMinStoredString = 1;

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
    const CDisc* disc = columnId == kColumnType ? AsSameKind<CDisc>(other) : nullptr;
    if (disc)
        return CompareText(m_type, disc->m_type, caseSensitive);
    return CCollectible::CompareColumn(other, columnId, caseSensitive);
}

bool CDisc::GetSortText(unsigned columnId, CSortText& out) const
{
    if (columnId != kColumnType)
        return CCollectible::GetSortText(columnId, out);
    out.stored = &m_type;
    return true;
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
           view.SetValue(wxS("[capacity]"), m_capacity) &&
           view.SetValueOf(wxS("[items]"), [&] { return GetItemsText(); });
}

// --- exports

std::span<const CFieldDesc> CDisc::Fields()
{
    static const CFieldDesc fields[] = {
        {.element = wxS("Audio"), .header = wxS("Is Audio"), .sqlColumn = wxS("IS_AUDIO"), .sqlType = kSqlTypeFlag,
         .structureType = wxS("boolean"), .title = LabelTitle(kIdsAudio), .value = FlagMember<&CDisc::m_isAudio>},
        {.element = wxS("Video"), .header = wxS("Is Video"), .sqlColumn = wxS("IS_VIDEO"), .sqlType = kSqlTypeFlag,
         .structureType = wxS("boolean"), .title = LabelTitle(kIdsVideo), .value = FlagMember<&CDisc::m_isVideo>},
        {.element = wxS("Data"), .header = wxS("Is Data"), .sqlColumn = wxS("IS_DATA"), .sqlType = kSqlTypeFlag,
         .structureType = wxS("boolean"), .title = LabelTitle(kIdsData), .value = FlagMember<&CDisc::m_isData>},
        {.element = wxS("Capacity"), .sqlColumn = wxS("CAPACITY"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = LabelTitle(kIdsCapacity), .value = FieldMember<&CDisc::m_capacity>},
        {.element = wxS("Type"), .sqlColumn = wxS("TYPE"), .sqlType = kSqlTypeText, .structureType = wxS("string"),
         .title = LabelTitle(kIdsType), .value = FieldMember<&CDisc::m_type>},
        // the items are written for the reader's eyes and not read back
        {.element = wxS("Items"), .sqlColumn = wxS("ITEMS"), .sqlType = kSqlTypeText,
         .value = FieldVia<&CDisc::GetItemsText>},
    };
    return fields;
}

const CKindFields& CDisc::KindFields()
{
    static const CKindFields kind{{Fields()}, kTable, kPrefix, {}};
    return kind;
}

} // namespace vr
