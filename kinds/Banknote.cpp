#include "kinds/Banknote.h"

#include "base/Archive.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "model/HtmlTemplate.h"
#include "model/ReferenceEntries.h"
#include "model/SqlDump.h"

namespace vr {

namespace {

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

bool CBanknote::Serialize(CArchive& ar)
{
    if (!CCollectible::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        ar.WriteByte(kVersion);
        StoreMoneyHead(ar);
        ar.WriteInt(m_orientation);
        ar.WriteFloat(m_width);
        ar.WriteFloat(m_height);
        ar.WriteString(m_serialNumber);
        ar.WriteString(m_signatory);
        ar.WriteString(m_krause);
        return true;
    }
    const uint8_t version = ar.ReadByte();
    if (version < 1 || version > kVersion)
        return false;
    return LoadLevel(ar, version);
}

bool CBanknote::LoadLevel(CArchive& ar, uint8_t version)
{
    if (!LoadMoneyHead(ar, version))
        return true;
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
    if (m_orientation < 0 || m_orientation >= kOrientationCount)
        return wxString();
    return CLangString(kIdsOrientationPortrait + static_cast<unsigned>(m_orientation)).GetText();
}

bool CBanknote::SetOrientationText(const wxString& text)
{
    const wxString key = OrientationKey(text);
    if (key.empty())
        return false;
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

// --- search, list and views

bool CBanknote::ContainsText(const wxString& text, bool caseSensitive) const
{
    if (CMoneyCollectible::ContainsText(text, caseSensitive))
        return true;
    for (const wxString& field : {GetWidthText(), GetHeightText(), m_serialNumber.Str(), m_signatory.Str()})
        if (TextContains(field, text, caseSensitive))
            return true;
    return false;
}

bool CBanknote::SetColumnText(unsigned columnId, const wxString& text)
{
    switch (columnId) {
    case kColumnSerialNumber:
        m_serialNumber = text;
        return !text.empty();
    case kColumnSignatory:
        m_signatory = text;
        return !text.empty();
    default:
        return CMoneyCollectible::SetColumnText(columnId, text);
    }
}

bool CBanknote::GetColumnText(unsigned columnId, wxString& out) const
{
    switch (columnId) {
    case kColumnSerialNumber:
        out = m_serialNumber;
        return true;
    case kColumnSignatory:
        out = m_signatory;
        return true;
    default:
        return CMoneyCollectible::GetColumnText(columnId, out);
    }
}

int CBanknote::CompareColumn(const CCatalogItem& otherItem, unsigned columnId, bool caseSensitive) const
{
    if (columnId != kColumnSerialNumber && columnId != kColumnSignatory)
        return CMoneyCollectible::CompareColumn(otherItem, columnId, caseSensitive);
    const auto* other = dynamic_cast<const CBanknote*>(&otherItem);
    if (other && columnId == kColumnSerialNumber)
        return CompareText(m_serialNumber, other->m_serialNumber, caseSensitive);
    if (other && columnId == kColumnSignatory)
        return CompareText(m_signatory, other->m_signatory, caseSensitive);
    return CMoneyCollectible::CompareColumn(otherItem, columnId, caseSensitive);
}

bool CBanknote::GetSortText(unsigned columnId, CSortText& out) const
{
    if (columnId == kColumnSerialNumber)
        out.stored = &m_serialNumber;
    else if (columnId == kColumnSignatory)
        out.stored = &m_signatory;
    else
        return CMoneyCollectible::GetSortText(columnId, out);
    return true;
}

bool CBanknote::Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage, CItemList* navigation)
{
    return RunEditor(isNew, imagesPage, addImage, commentsPage, navigation);
}

void CBanknote::GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const
{
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kColumnSerialNumber), m_serialNumber);
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kColumnSignatory), m_signatory);
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kIdsOrientation), GetOrientationText());
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kIdsBanknoteWidth),
                    m_width != 0.0f ? GetWidthText() : wxString());
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kIdsBanknoteHeight),
                    m_height != 0.0f ? GetHeightText() : wxString());
    CMoneyCollectible::GetPropertyPairs(names, values, showEmpty);
}

int CBanknote::GetImageIndex() const { return static_cast<int16_t>(GetCountryFlagIndex(GetCountry())); }

bool CBanknote::ReplaceTags(CHtmlTemplate& view, bool full)
{
    return CMoneyCollectible::ReplaceTags(view, full) &&
           view.SetValueOf(wxS("[width]"), [&] { return GetWidthText(); }) &&
           view.SetValueOf(wxS("[height]"), [&] { return GetHeightText(); }) &&
           view.SetValueOf(wxS("[orientation]"), [&] { return GetOrientationText(); }) &&
           view.SetValue(wxS("[serialnumber]"), m_serialNumber) && view.SetValue(wxS("[signatory]"), m_signatory);
}

// --- exports

std::span<const CFieldDesc> CBanknote::Fields()
{
    // the serial number and signatory stand after the money columns in the SQL table
    static const CFieldDesc fields[] = {
        {.element = wxS("Width"), .sqlColumn = wxS("WIDTH"), .sqlType = kSqlTypeDouble, .structureType = wxS("number"),
         .title = LabelTitle(kIdsBanknoteWidth), .value = FieldMember<&CBanknote::m_width>},
        {.element = wxS("Height"), .sqlColumn = wxS("HEIGHT"), .sqlType = kSqlTypeDouble,
         .structureType = wxS("number"), .title = LabelTitle(kIdsBanknoteHeight),
         .value = FieldMember<&CBanknote::m_height>},
        {.element = wxS("Orientation"), .sqlColumn = wxS("ORIENTATION"), .sqlType = kSqlTypeInt,
         .structureType = wxS("string"), .title = LabelTitle(kIdsOrientation),
         .value = FieldVia<&CBanknote::GetOrientationText, &CBanknote::SetOrientationText>,
         .sqlValue = FieldMember<&CBanknote::m_orientation>.get},
        {.element = wxS("SerialNumber"), .header = wxS("Serial Number"), .sqlColumn = wxS("SERIALNUMBER"),
         .sqlType = kSqlTypeText, .sqlOrder = 20, .structureType = wxS("string"),
         .title = ColumnTitle(kColumnSerialNumber), .value = FieldMember<&CBanknote::m_serialNumber>},
        {.element = wxS("Signatory"), .sqlColumn = wxS("SIGNATORY"), .sqlType = kSqlTypeText, .sqlOrder = 20,
         .structureType = wxS("string"), .title = ColumnTitle(kColumnSignatory),
         .value = FieldMember<&CBanknote::m_signatory>},
    };
    return fields;
}

const CKindFields& CBanknote::KindFields()
{
    static const CKindFields kind{{CMoneyCollectible::Fields(), Fields()}, kSqlTable, wxS("BS_"), {}};
    return kind;
}

} // namespace vr
