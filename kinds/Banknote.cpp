/*
 * Turns a banknote's own values into archive records, display texts and a field table. Serialize
 * passes the current version to SerializeMoney, while StoreMoneyLevel and LoadMoneyLevel write and
 * read the note's values in one fixed order. Orientation is kept as a code, and two methods
 * convert it to and from words. Fields ties each value to its SQL column, tag, view and editor
 * access, and KindFields joins that table to the money fields.
 */
#include "kinds/Banknote.h"

#include "base/Archive.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "model/HtmlTemplate.h"
#include "model/ReferenceEntries.h"
#include "model/SqlDump.h"

#include <wx/wxcrt.h>

namespace vr {

namespace {

// The code is the index into the word table and the offset from kIdsOrientationPortrait, so both
// must keep the order of codes 0 to 3.
constexpr int32_t kOrientationCount = 4;

// The words of the item document, by code.
const wxChar* const kOrientationWords[kOrientationCount] = {
    wxS("portrait"), wxS("landscape"), wxS("portrait/landscape"), wxS("landscape/portrait")};

// Lower case without blanks: "Portrait / Landscape" and "portrait/landscape" read the same.
wxString OrientationKey(const wxString& text)
{
    wxString key;
    for (wxUniChar c : text.Lower())
        if (!wxIsspace(c))
            key += c;
    return key;
}

} // namespace

// --- record

bool CBanknote::Serialize(CArchive& ar) { return SerializeMoney(ar, kVersion); }

// This order is the record layout, and LoadMoneyLevel must read the same sequence. A new value
// goes at the end, under a raised kVersion. m_krause is inherited.
void CBanknote::StoreMoneyLevel(CArchive& ar) const
{
    ar.WriteInt(m_orientation);
    ar.WriteFloat(m_width);
    ar.WriteFloat(m_height);
    ar.WriteString(m_serialNumber);
    ar.WriteString(m_signatory);
    ar.WriteString(m_krause);
}

// Each version check ends the read where that version's record ends, and members past that point
// keep the value they had. A version 5 record has flag, width, height, serial number and
// signatory, but nothing for m_krause.
bool CBanknote::LoadMoneyLevel(CArchive& ar, uint8_t version)
{
    // Both layouts hold an integer here, but with opposite sense: an old flag of 1 becomes code 0,
    // and 0 becomes code 1.
    const int32_t orientation = ar.ReadInt();
    // before version 6 a flag: set for portrait, clear for landscape
    if (version >= 6)
        m_orientation = orientation;
    else
        m_orientation = orientation != 0 ? kOrientationPortrait : kOrientationLandscape;
    m_width = ar.ReadFloat();
    m_height = ar.ReadFloat();
    if (version < 4)
        return true;
    ar.ReadString(m_serialNumber);
    if (version < 5)
        return true;
    ar.ReadString(m_signatory);
    if (version < 8)
        return true;
    ar.ReadString(m_krause);
    return true;
}

// --- texts

wxString CBanknote::GetWidthText() const { return FormatFloat(m_width, 2); }
wxString CBanknote::GetHeightText() const { return FormatFloat(m_height, 2); }

wxString CBanknote::GetOrientationText() const
{
    // Loading and SetOrientation take a code unchecked, so this test keeps the text id within
    // 13610 to 13613.
    if (m_orientation < 0 || m_orientation >= kOrientationCount)
        return wxString();
    return CLangString(kIdsOrientationPortrait + static_cast<unsigned>(m_orientation)).GetText();
}

bool CBanknote::SetOrientationText(const wxString& text)
{
    const wxString key = OrientationKey(text);
    // Text made of blanks alone ends here, before its empty key could equal that of an empty
    // interface text.
    if (key.empty())
        return false;
    // Built-in words are tried for every code before any interface text, so they win if a
    // translation of another code reads the same. "Landscape / Portrait" becomes
    // "landscape/portrait" and gives code 3.
    for (int32_t code = 0; code < kOrientationCount; ++code) {
        const unsigned id = kIdsOrientationPortrait + static_cast<unsigned>(code);
        // the item document's words, the built-in texts, then the interface language's
        if (key == kOrientationWords[code] || key == OrientationKey(GetStringTableText(id))) {
            m_orientation = code;
            return true;
        }
    }
    for (int32_t code = 0; code < kOrientationCount; ++code)
        if (key == OrientationKey(CLangString(kIdsOrientationPortrait + static_cast<unsigned>(code)).GetText())) {
            m_orientation = code;
            return true;
        }
    return false;
}

// --- editor and views

bool CBanknote::Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage, CItemList* navigation)
{
    return RunEditor(isNew, imagesPage, addImage, commentsPage, navigation);
}

// The signed 16-bit cast turns a low word of 0xFFFF into -1, the value for no flag.
int CBanknote::GetImageIndex() const { return static_cast<int16_t>(GetCountryFlagIndex(GetCountry())); }

// --- exports

std::span<const CFieldDesc> CBanknote::Fields()
{
    // the serial number and signatory stand after the money columns in the SQL table
    // the view lists the serial number, signatory, orientation, width and height in this order
    using F = FieldControl;
    // Built on the first call and kept until the program ends, so the returned span stays valid.
    // Orientation goes through its text in .value, but .sqlValue gives the bare code for the
    // integer column.
    static const CFieldDesc fields[] = {
        {.element = wxS("Width"), .sqlColumn = wxS("WIDTH"), .sqlType = kSqlTypeDouble, .structureType = wxS("number"),
         .title = LabelTitle(kIdsBanknoteWidth), .value = FieldMember<&CBanknote::m_width>,
         .caption = kIdsBanknoteWidth, .propertyOrder = 4, .tag = wxS("[width]"), .search = FieldSearch::Contains,
         .show = ShowMeasure<&CBanknote::m_width, &CBanknote::GetWidthText>,
         .edit = EditVia<F::Edit, float, &CBanknote::GetWidth, &CBanknote::SetWidth>},
        {.element = wxS("Height"), .sqlColumn = wxS("HEIGHT"), .sqlType = kSqlTypeDouble,
         .structureType = wxS("number"), .title = LabelTitle(kIdsBanknoteHeight),
         .value = FieldMember<&CBanknote::m_height>, .caption = kIdsBanknoteHeight, .propertyOrder = 5,
         .tag = wxS("[height]"), .search = FieldSearch::Contains,
         .show = ShowMeasure<&CBanknote::m_height, &CBanknote::GetHeightText>,
         .edit = EditVia<F::Edit, float, &CBanknote::GetHeight, &CBanknote::SetHeight>},
        {.element = wxS("Orientation"), .sqlColumn = wxS("ORIENTATION"), .sqlType = kSqlTypeInt,
         .structureType = wxS("string"), .title = LabelTitle(kIdsOrientation),
         .value = FieldVia<&CBanknote::GetOrientationText, &CBanknote::SetOrientationText>,
         .sqlValue = FieldMember<&CBanknote::m_orientation>.get, .caption = kIdsOrientation, .propertyOrder = 3,
         .tag = wxS("[orientation]"), .show = ShowNumber<&CBanknote::m_orientation, &CBanknote::GetOrientationText>,
         .edit = EditVia<F::DropList, int32_t, &CBanknote::GetOrientation, &CBanknote::SetOrientation>},
        {.element = wxS("SerialNumber"), .header = wxS("Serial Number"), .sqlColumn = wxS("SERIALNUMBER"),
         .sqlType = kSqlTypeText, .sqlOrder = 20, .structureType = wxS("string"),
         .title = ColumnTitle(kColumnSerialNumber), .value = FieldMember<&CBanknote::m_serialNumber>,
         .column = kColumnSerialNumber, .caption = kColumnSerialNumber, .propertyOrder = 1,
         .tag = wxS("[serialnumber]"), .search = FieldSearch::Contains, .show = ShowText<&CBanknote::m_serialNumber>,
         .edit = EditVia<F::Edit, wxString, &CBanknote::GetSerialNumber, &CBanknote::SetSerialNumber>},
        {.element = wxS("Signatory"), .sqlColumn = wxS("SIGNATORY"), .sqlType = kSqlTypeText, .sqlOrder = 20,
         .structureType = wxS("string"), .title = ColumnTitle(kColumnSignatory),
         .value = FieldMember<&CBanknote::m_signatory>, .column = kColumnSignatory, .caption = kColumnSignatory,
         .propertyOrder = 2, .tag = wxS("[signatory]"), .search = FieldSearch::Contains,
         .show = ShowText<&CBanknote::m_signatory>,
         .edit = EditVia<F::AutoCombo, wxString, &CBanknote::GetSignatoryText, &CBanknote::SetSignatory>},
    };
    return fields;
}

const CKindFields& CBanknote::KindFields()
{
    // The money fields come before the note's own.
    static const CKindFields kind{{CMoneyCollectible::Fields(), Fields()}, kSqlTable, wxS("BS_"), {}};
    return kind;
}

} // namespace vr
