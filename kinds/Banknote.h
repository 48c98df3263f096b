#pragma once
// The collectible of a banknote collection: the money fields and the note's own orientation,
// width, height, serial number and signatory.
#include "base/CompactText.h"
#include "kinds/FieldTable.h"
#include "kinds/MoneyCollectible.h"

#include <span>

namespace vr {

// Interface texts of the banknote fields.
constexpr unsigned kIdsBanknoteWidth = 13543;       // "&Width:"
constexpr unsigned kIdsBanknoteHeight = 13544;      // "&Height:"
constexpr unsigned kIdsOrientation = 13545;         // "&Orientation:"
constexpr unsigned kIdsOrientationPortrait = 13610; // then Landscape, Portrait / Landscape,
                                                    // Landscape / Portrait to 13613

// Orientation codes.
enum BanknoteOrientation : int32_t
{
    kOrientationPortrait = 0,
    kOrientationLandscape = 1,
    kOrientationPortraitLandscape = 2,
    kOrientationLandscapePortrait = 3,
};

class CBanknote : public CTableKind<CMoneyCollectible, CBanknote>
{
public:
    static constexpr uint8_t kVersion = 8;
    static constexpr const wxChar* kSqlTable = wxS("vr_banknotes");

    CBanknote() = default;

    // The base record, then the byte 8 and the note's money record; loads versions 1 to 8 (a
    // portrait flag before version 6).
    bool Serialize(CArchive& ar) override;
    bool Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage, CItemList* navigation) override;
    // The country's flag, -1 without one.
    int GetImageIndex() const override;

    // Two decimals, trailing zeros removed (0 -> "0").
    wxString GetWidthText() const;
    wxString GetHeightText() const;
    // The interface text of the code; empty for a code outside 0-3.
    wxString GetOrientationText() const;
    // A code from its text: the words of the item document ("portrait/landscape"), the
    // built-in and the interface texts ("Portrait / Landscape"), ignoring case and blanks
    // around the slash. False, with the code unchanged, when nothing matches.
    bool SetOrientationText(const wxString& text);

    int32_t GetOrientation() const { return m_orientation; }
    void SetOrientation(int32_t orientation) { m_orientation = orientation; }
    float GetWidth() const { return m_width; }
    void SetWidth(float width) { m_width = width; }
    float GetHeight() const { return m_height; }
    void SetHeight(float height) { m_height = height; }
    wxString GetSerialNumber() const { return m_serialNumber; }
    void SetSerialNumber(const wxString& number) { m_serialNumber = number; }
    wxString GetSignatory() const { return m_signatory; }
    const CText& GetSignatoryText() const { return m_signatory; }
    void SetSignatory(const wxString& signatory) { m_signatory = signatory; }

    // The fields the banknote adds to the money fields, and the note's levels with its SQL table.
    static std::span<const CFieldDesc> Fields();
    static const CKindFields& KindFields();

private:
    void StoreMoneyLevel(CArchive& ar) const override;
    bool LoadMoneyLevel(CArchive& ar, uint8_t version) override;

    int32_t m_orientation = kOrientationLandscape;
    float m_width = 0.0f;
    float m_height = 0.0f;
    CText m_serialNumber;
    CText m_signatory;
};

} // namespace vr
