#include "kinds/Coin.h"

#include "base/Archive.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "base/XmlDom.h"
#include "model/ExportCells.h"
#include "model/HtmlTemplate.h"
#include "model/ReferenceEntries.h"

namespace vr {

namespace {

const unsigned kCoinTypeTexts[] = {kIdsCoinTypeRegular, kIdsCoinTypeCommemorative, kIdsCoinTypeNclt};

int CompareInts(int32_t mine, int32_t other) { return (mine > other) - (mine < other); }

int CompareFloats(float mine, float other)
{
    if (mine > other)
        return 1;
    return mine == other ? 0 : -1;
}

wxString CleanCaption(unsigned id) { return CleanLabelText(CLangString(id).GetText()); }

} // namespace

// --- record

bool CCoin::Serialize(CArchive& ar)
{
    if (!CCollectible::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        ar.WriteByte(kVersion);
        StoreMoneyHead(ar);
        ar.WriteString(m_herdType);
        ar.WriteFloat(m_diameter);
        ar.WriteFloat(m_thickness);
        ar.WriteFloat(m_reversRotation);
        ar.WriteFloat(m_weight);
        ar.WriteInt(m_coinType);
        ar.WriteString(m_krause);
        return true;
    }
    const uint8_t version = ar.ReadByte();
    if (version < 1 || version > kVersion)
        return false;
    return LoadLevel(ar, version);
}

bool CCoin::LoadLevel(CArchive& ar, uint8_t version)
{
    if (!LoadMoneyHead(ar, version))
        return true;
    if (version < 4)
        return true;
    ar.ReadString(m_herdType);
    m_diameter = ar.ReadFloat();
    m_thickness = ar.ReadFloat();
    m_reversRotation = ar.ReadFloat();
    m_weight = ar.ReadFloat();
    if (version < 5)
        return true;
    m_coinType = ar.ReadInt();
    if (version < 6)
        return true;
    ar.ReadString(m_krause);
    return true;
}

// --- texts

wxString CCoin::GetDiameterText() const { return FormatFloat(m_diameter, 2); }
wxString CCoin::GetThicknessText() const { return FormatFloat(m_thickness, 2); }
wxString CCoin::GetReversRotationText() const { return FormatFloat(m_reversRotation, 2); }
wxString CCoin::GetWeightText() const { return FormatDoubleOrEmpty(m_weight); }

wxString CCoin::GetCoinTypeText() const
{
    const int type = m_coinType == 1 || m_coinType == 2 ? m_coinType : 0;
    return CLangString(kCoinTypeTexts[type]).GetText();
}

void CCoin::SetCoinTypeText(const wxString& text)
{
    for (int type = 0; type < 3; ++type)
        if (text.IsSameAs(GetStringTableText(kCoinTypeTexts[type]), false)) {
            m_coinType = type;
            return;
        }
    for (int type = 0; type < 3; ++type)
        if (text.IsSameAs(CLangString(kCoinTypeTexts[type]).GetText(), false)) {
            m_coinType = type;
            return;
        }
}

// --- search, list and views

bool CCoin::ContainsText(const wxString& text, bool caseSensitive) const
{
    if (CMoneyCollectible::ContainsText(text, caseSensitive))
        return true;
    for (const wxString& field : {m_herdType.Str(), GetThicknessText(), GetReversRotationText(), GetDiameterText(),
                                  GetWeightText()})
        if (TextContains(field, text, caseSensitive))
            return true;
    return false;
}

bool CCoin::SetColumnText(unsigned columnId, const wxString& text)
{
    if (columnId == kColumnWeight) {
        m_weight = static_cast<float>(ParseLeadingDouble(text));
        return m_weight != 0.0f;
    }
    return CMoneyCollectible::SetColumnText(columnId, text);
}

bool CCoin::GetColumnText(unsigned columnId, wxString& out) const
{
    switch (columnId) {
    case kColumnCoinType:
        out = GetCoinTypeText();
        return true;
    case kColumnWeight:
        out = GetWeightText();
        return true;
    default:
        return CMoneyCollectible::GetColumnText(columnId, out);
    }
}

int CCoin::CompareColumn(const CCatalogItem& otherItem, unsigned columnId, bool caseSensitive) const
{
    const auto* other = dynamic_cast<const CCoin*>(&otherItem);
    if (other && columnId == kColumnCoinType)
        return CompareInts(m_coinType, other->m_coinType);
    if (other && columnId == kColumnWeight)
        return CompareFloats(m_weight, other->m_weight);
    return CMoneyCollectible::CompareColumn(otherItem, columnId, caseSensitive);
}

bool CCoin::Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage, CItemList* navigation)
{
    return RunEditor(isNew, imagesPage, addImage, commentsPage, navigation);
}

void CCoin::GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const
{
    const auto measure = [](float value, const wxString& text) { return value != 0.0f ? text : wxString(); };
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kIdsHerdType), m_herdType);
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kIdsDiameter), measure(m_diameter, GetDiameterText()));
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kIdsThickness),
                    measure(m_thickness, GetThicknessText()));
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kIdsReversRotation),
                    measure(m_reversRotation, GetReversRotationText()));
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kIdsWeight), measure(m_weight, GetWeightText()));
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kIdsCoinType), GetCoinTypeText());
    CMoneyCollectible::GetPropertyPairs(names, values, showEmpty);
}

int CCoin::GetImageIndex() const { return static_cast<int16_t>(GetCountryFlagIndex(GetCountry())); }

bool CCoin::ReplaceTags(CHtmlTemplate& view, bool full)
{
    return CMoneyCollectible::ReplaceTags(view, full) && view.SetValue(wxS("[herdtype]"), m_herdType) &&
           view.SetValue(wxS("[diameter]"), GetDiameterText()) &&
           view.SetValue(wxS("[thickness]"), GetThicknessText()) &&
           view.SetValue(wxS("[reversrotation]"), GetReversRotationText()) &&
           view.SetValue(wxS("[weight]"), GetWeightText()) && view.SetValue(wxS("[cointype]"), GetCoinTypeText());
}

// --- exports

std::vector<CSqlColumn> CCoin::GetSqlColumns(const CExportOptions& options)
{
    std::vector<CSqlColumn> columns = {
        {wxS("VR_HERD_TYPE"), kSqlTypeText},      {wxS("VR_DIAMETER"), kSqlTypeDouble},
        {wxS("VR_THICKNESS"), kSqlTypeDouble},    {wxS("VR_REVERS_ROTATION"), kSqlTypeDouble},
        {wxS("VR_WEIGHT"), kSqlTypeDouble},       {wxS("VR_COINTYPE"), kSqlTypeInt},
        {wxS("VR_KRAUSE"), kSqlTypeText},         {wxS("VR_NOMINAL"), kSqlTypeDouble},
        {wxS("VR_IS_REGIONAL"), kSqlTypeFlag},    {wxS("VR_REGION"), kSqlTypeText},
        {wxS("VR_MINT"), kSqlTypeText},           {wxS("VR_MATERIAL"), kSqlTypeText},
        {wxS("VR_IN_USE"), kSqlTypeFlag},
    };
    AddSqlBaseColumns(columns, wxS("VR_"), options, {});
    return columns;
}

void CCoin::AppendSqlValues(wxString& columns, wxString& values, const CExportOptions& options) const
{
    AppendSqlString(columns, values, wxS("VR_HERD_TYPE"), m_herdType);
    AppendSqlFloat(columns, values, wxS("VR_DIAMETER"), m_diameter);
    AppendSqlFloat(columns, values, wxS("VR_THICKNESS"), m_thickness);
    AppendSqlFloat(columns, values, wxS("VR_REVERS_ROTATION"), m_reversRotation);
    AppendSqlFloat(columns, values, wxS("VR_WEIGHT"), m_weight);
    AppendSqlInt(columns, values, wxS("VR_COINTYPE"), m_coinType);
    AppendSqlMoneyValues(columns, values, wxS("VR_"));
    AppendSqlUnsigned(columns, values, wxS("VR_IN_USE"), m_inUse != 0 ? 1 : 0);
    AppendSqlBaseValues(columns, values, wxS("VR_"), options, {});
}

void CCoin::WriteExportHeader(CTextSink& file, CExportOptions& options)
{
    switch (options.GetFormat()) {
    case ExportFormat::SpreadsheetHtml:
    case ExportFormat::Html:
    case ExportFormat::HtmlWithPictures:
        WriteExportRowStart(file, options);
        CMoneyCollectible::WriteExportHeader(file, options);
        for (const wxChar* caption : {wxS("HerdType"), wxS("Diameter"), wxS("Thickness"), wxS("ReversRotation"),
                                      wxS("Weight"), wxS("CoinType")})
            WriteExportTextCell(file, options, wxString(), caption);
        WriteExportRowEnd(file, options);
        break;
    case ExportFormat::Sql:
        WriteSqlDumpHeader(file, options);
        WriteSqlKindTable(file, options, kSqlTable, wxS("VR_ID"), GetSqlColumns(options));
        break;
    default:
        break;
    }
}

void CCoin::WriteExportRow(CTextSink& file, CExportOptions& options)
{
    if (options.GetFormat() == ExportFormat::Sql) {
        wxString columns, values;
        AppendSqlValues(columns, values, options);
        WriteSqlItemRow(file, options, kSqlTable, columns, values);
        return;
    }
    WriteExportRowStart(file, options);
    CMoneyCollectible::WriteExportRow(file, options);
    WriteExportCell(file, options, wxS("HerdType"), m_herdType);
    WriteExportFloatCell(file, options, wxS("Diameter"), m_diameter);
    WriteExportFloatCell(file, options, wxS("Thickness"), m_thickness);
    WriteExportFloatCell(file, options, wxS("ReversRotation"), m_reversRotation);
    WriteExportFloatCell(file, options, wxS("Weight"), m_weight);
    WriteExportCell(file, options, wxS("CoinType"), GetCoinTypeText());
    WriteExportRowEnd(file, options);
}

void CCoin::WriteStructure(CTextSink& file, CExportOptions& options, int& fieldCounter)
{
    WriteFieldDescriptor(file, options, wxS("HerdType"), wxS("string"), CleanCaption(kIdsHerdType));
    WriteFieldDescriptor(file, options, wxS("Diameter"), wxS("number"), CleanCaption(kIdsDiameter));
    WriteFieldDescriptor(file, options, wxS("Thickness"), wxS("number"), CleanCaption(kIdsThickness));
    WriteFieldDescriptor(file, options, wxS("ReversRotation"), wxS("number"), CleanCaption(kIdsReversRotation));
    WriteFieldDescriptor(file, options, wxS("Weight"), wxS("number"), CleanCaption(kIdsWeight));
    WriteFieldDescriptor(file, options, wxS("CoinType"), wxS("string"), CleanCaption(kIdsCoinType));
    CMoneyCollectible::WriteStructure(file, options, fieldCounter);
}

bool CCoin::ReadXmlItem(const CXmlNode* item)
{
    CMoneyCollectible::ReadXmlItem(item);
    for (const CXmlNode* child = item->GetChildren(); child; child = child->GetNext()) {
        wxString value;
        if (child->GetType() != XmlNodeType::Element || !GetXmlItemValue(child, value) || value.empty())
            continue;
        const wxString name = child->GetName().Lower();
        if (name == wxS("herdtype"))
            m_herdType = value;
        else if (name == wxS("diameter"))
            m_diameter = static_cast<float>(ParseLeadingDouble(value));
        else if (name == wxS("thickness"))
            m_thickness = static_cast<float>(ParseLeadingDouble(value));
        else if (name == wxS("reversrotation"))
            m_reversRotation = static_cast<float>(ParseLeadingDouble(value));
        else if (name == wxS("weight"))
            m_weight = static_cast<float>(ParseLeadingDouble(value));
        else if (name == wxS("cointype"))
            SetCoinTypeText(value);
    }
    return true;
}

} // namespace vr
