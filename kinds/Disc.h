#pragma once
// The collectible of a disc collection (audio, video and data discs): three content flags, a
// capacity, a disc type and a list of items (the tracks or files, one link record each, of
// which only the address text is used).
#include "base/CompactText.h"
#include "kinds/Collectible.h"
#include "kinds/FieldTable.h"
#include "model/WebLink.h"

namespace vr {

class CDisc : public CTableKind<CCollectible, CDisc>
{
public:
    static constexpr uint8_t kVersion = 2;
    static constexpr const wxChar* kTable = wxS("vr_discs");

    static constexpr unsigned kColumnType = 32863;

    // Interface texts.
    static constexpr unsigned kIdsType = 13574;     // "T&ype:"
    static constexpr unsigned kIdsAudio = 13575;    // "&Audo"
    static constexpr unsigned kIdsVideo = 13576;    // "&Video"
    static constexpr unsigned kIdsData = 13577;     // "&Data"
    static constexpr unsigned kIdsCapacity = 13578; // "&Capacity:"

    CDisc() = default;

    bool Serialize(CArchive& ar) override;
    bool Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage, CItemList* navigation) override;
    void GetSummaryLines(CStringArray& lines, size_t maxCount) const override;
    int GetImageIndex() const override;

    // The items' texts in order, joined by CR LF.
    wxString GetItemsText() const;
    const CWebLinks& GetItems() const { return m_items; }
    CWebLinks& GetItems() { return m_items; }

    uint32_t IsAudio() const { return m_isAudio; }
    uint32_t IsVideo() const { return m_isVideo; }
    uint32_t IsData() const { return m_isData; }
    void SetAudio(uint32_t flag) { m_isAudio = flag; }
    void SetVideo(uint32_t flag) { m_isVideo = flag; }
    void SetData(uint32_t flag) { m_isData = flag; }
    wxString GetCapacity() const { return m_capacity; }
    const CText& GetCapacityText() const { return m_capacity; }
    void SetCapacity(const wxString& capacity) { m_capacity = capacity; }
    wxString GetType() const { return m_type; }
    const CText& GetTypeText() const { return m_type; }
    void SetType(const wxString& type) { m_type = type; }

    // The fields this kind adds to the base, and its levels with its SQL table.
    static std::span<const CFieldDesc> Fields();
    static const CKindFields& KindFields();

private:
    uint32_t m_isAudio = 0; // the flags kept as stored
    uint32_t m_isVideo = 0;
    uint32_t m_isData = 0;
    CText m_capacity;
    CText m_type;
    CWebLinks m_items;
};

} // namespace vr
