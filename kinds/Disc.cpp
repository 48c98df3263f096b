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
    // so they are saved again in the list that took their place. A text repeated is one item,
    // as the list's own load would leave it: what is saved then loads back the same.
    m_items.RemoveAll();
    const uint32_t count = ar.ReadCount();
    ar.CheckCount(count, kMinStoredString);
    for (uint32_t i = 0; i < count; ++i) {
        const wxString text = ar.ReadString();
        if (!text.empty())
            m_items.Add(CWebLink(text, wxString(), wxString()));
    }
    m_items.RemoveDuplicates();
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

// --- exports

std::span<const CFieldDesc> CDisc::Fields()
{
    // the view lists the capacity, type and the three flags in this order; the type's tag is filled
    // before the capacity's and the items'
    using F = FieldControl;
    static const CFieldDesc fields[] = {
        {.element = wxS("Audio"), .header = wxS("Is Audio"), .sqlColumn = wxS("IS_AUDIO"), .sqlType = kSqlTypeFlag,
         .structureType = wxS("boolean"), .title = LabelTitle(kIdsAudio), .value = FlagMember<&CDisc::m_isAudio>,
         .caption = kIdsAudio, .propertyOrder = 3, .tag = wxS("[is_audio]"), .show = ShowFlag<&CDisc::m_isAudio>,
         .edit = EditVia<F::CheckBox, uint32_t, &CDisc::IsAudio, &CDisc::SetAudio>},
        {.element = wxS("Video"), .header = wxS("Is Video"), .sqlColumn = wxS("IS_VIDEO"), .sqlType = kSqlTypeFlag,
         .structureType = wxS("boolean"), .title = LabelTitle(kIdsVideo), .value = FlagMember<&CDisc::m_isVideo>,
         .caption = kIdsVideo, .propertyOrder = 4, .tag = wxS("[is_video]"), .show = ShowFlag<&CDisc::m_isVideo>,
         .edit = EditVia<F::CheckBox, uint32_t, &CDisc::IsVideo, &CDisc::SetVideo>},
        {.element = wxS("Data"), .header = wxS("Is Data"), .sqlColumn = wxS("IS_DATA"), .sqlType = kSqlTypeFlag,
         .structureType = wxS("boolean"), .title = LabelTitle(kIdsData), .value = FlagMember<&CDisc::m_isData>,
         .caption = kIdsData, .propertyOrder = 5, .tag = wxS("[is_data]"), .show = ShowFlag<&CDisc::m_isData>,
         .edit = EditVia<F::CheckBox, uint32_t, &CDisc::IsData, &CDisc::SetData>},
        {.element = wxS("Capacity"), .sqlColumn = wxS("CAPACITY"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = LabelTitle(kIdsCapacity), .value = FieldMember<&CDisc::m_capacity>,
         .caption = kIdsCapacity, .propertyOrder = 1, .tag = wxS("[capacity]"), .tagTurn = TagTurn::Last,
         .search = FieldSearch::Contains, .show = ShowText<&CDisc::m_capacity>,
         .edit = EditVia<F::AutoCombo, wxString, &CDisc::GetCapacityText, &CDisc::SetCapacity>},
        {.element = wxS("Type"), .sqlColumn = wxS("TYPE"), .sqlType = kSqlTypeText, .structureType = wxS("string"),
         .title = LabelTitle(kIdsType), .value = FieldMember<&CDisc::m_type>, .column = kColumnType,
         .caption = kIdsType, .propertyOrder = 2, .tag = wxS("[type]"), .search = FieldSearch::Contains,
         .show = ShowText<&CDisc::m_type>,
         .edit = EditVia<F::AutoCombo, wxString, &CDisc::GetTypeText, &CDisc::SetType>},
        // the items are written for the reader's eyes and not read back
        {.element = wxS("Items"), .sqlColumn = wxS("ITEMS"), .sqlType = kSqlTypeText,
         .value = FieldVia<&CDisc::GetItemsText>, .tag = wxS("[items]"), .tagTurn = TagTurn::Last,
         .search = FieldSearch::Contains,
         .show = {.text = [](const CCollectible& item) { return static_cast<const CDisc&>(item).GetItemsText(); }}},
    };
    return fields;
}

const CKindFields& CDisc::KindFields()
{
    static const CKindFields kind{{Fields()}, kTable, kPrefix, {}};
    return kind;
}

} // namespace vr
