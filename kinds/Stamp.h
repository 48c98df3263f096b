#pragma once
// The collectible of a stamp collection: a face value, whether it sits in a souvenir sheet, a
// category and a postmark, besides everything the collectible base carries.
#include "base/CompactText.h"
#include "kinds/Collectible.h"
#include "kinds/FieldTable.h"

namespace vr {

class CStamp : public CTableKind<CCollectible, CStamp>
{
public:
    static constexpr uint8_t kVersion = 3;
    static constexpr const wxChar* kTable = wxS("vr_stamps");

    // List columns and the face-value grouping node.
    static constexpr unsigned kColumnNominal = 32838;
    static constexpr unsigned kColumnPostmark = 32883;
    static constexpr unsigned kColumnCategory = 32884;
    static constexpr NodeKind kNodeByNominal = 8;

    // Interface texts.
    static constexpr unsigned kIdsQuality = 13528;       // "&Quality:"
    static constexpr unsigned kIdsFaceValue = 13548;     // "&Face value:"
    static constexpr unsigned kIdsCategory = 13584;      // "&Category:"
    static constexpr unsigned kIdsSouvenirSheet = 13593; // "In sou&venir sheet"
    static constexpr unsigned kIdsPostmark = 13594;      // "Postmark:"

    // Face value 1.0, no souvenir sheet, empty category and postmark.
    CStamp() = default;

    bool Serialize(CArchive& ar) override;
    bool Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage, CItemList* navigation) override;
    void GetSummaryLines(CStringArray& lines, size_t maxCount) const override;
    int GetImageIndex() const override;
    wxString GetGroupingText(NodeKind nodeKind) const override;
    double GetNominal() const override { return m_nominal; }

    // The face value with two decimals, trailing zeros dropped ("1", "0.50").
    wxString GetNominalText() const;
    // "1/2" is a half; any other text is read as a decimal number (0.0 when it is none).
    void SetNominalText(const wxString& text);
    void SetNominal(double nominal) { m_nominal = nominal; }

    uint32_t IsInSouvenirSheet() const { return m_souvenirSheet; }
    void SetInSouvenirSheet(uint32_t flag) { m_souvenirSheet = flag; }
    wxString GetCategory() const { return m_category; }
    void SetCategory(const wxString& category) { m_category = category; }
    wxString GetPostmark() const { return m_postmark; }
    void SetPostmark(const wxString& postmark) { m_postmark = postmark; }

    // The fields this kind adds to the base, and its levels with its SQL table.
    static std::span<const CFieldDesc> Fields();
    static const CKindFields& KindFields();

private:
    double m_nominal = 1.0;
    uint32_t m_souvenirSheet = 0; // kept as stored
    CText m_category;
    CText m_postmark;
};

} // namespace vr
