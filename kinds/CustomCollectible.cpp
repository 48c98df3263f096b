#include "kinds/CustomCollectible.h"

#include "base/Archive.h"
#include "base/NumberFormat.h"
#include "base/Settings.h"
#include "base/XmlDom.h"
#include "kinds/CollectionFacts.h"
#include "kinds/FieldTable.h"
#include "kinds/KindHelpers.h"
#include "model/ColumnIds.h"
#include "model/DocumentAccess.h"
#include "model/FieldDef.h"
#include "model/HtmlTemplate.h"
#include "model/NodeKindIds.h"
#include "model/ReferenceEntries.h"
#include "model/SqlDump.h"

#include <algorithm>
#include <set>
#include <utility>

namespace vr {

namespace {

constexpr const wxChar* kSqlPrefix = wxS("VR_");
// Column names a server takes are at most 64 characters; room is left for a number.
constexpr size_t kMaxSqlColumnName = 56;

// The collection's definitions, or null without a collection that keeps them.
const CFieldDefs* Definitions(const ICollectionAccess* doc)
{
    return doc ? doc->GetFieldDefinitions() : nullptr;
}

// Definition i, or null when the collection has none there.
const CFieldDef* DefinitionAt(const ICollectionAccess* doc, size_t i)
{
    const CFieldDefs* defs = Definitions(doc);
    return defs && i < defs->GetCount() ? &defs->GetAt(i) : nullptr;
}

wxString FieldTitle(const ICollectionAccess* doc, size_t i)
{
    const CFieldDef* def = DefinitionAt(doc, i);
    return def ? def->GetTitle() : wxString();
}

// The user field of a list column, or -1.
int UserFieldOfColumn(unsigned columnId)
{
    if (columnId < kColumnUserFieldBase || columnId >= kColumnUserFieldBase + CCustomCollectible::kMaxUserFields)
        return -1;
    return static_cast<int>(columnId - kColumnUserFieldBase);
}

// Column types that hold every value the values write, in a strict server.
const wxChar* SqlColumnType(int type)
{
    switch (type) {
    case kFieldNumber:
    case kFieldYear:
        return wxS("int(11) default NULL");
    case kFieldCheckbox:
        return wxS("int(2) default NULL");
    case kFieldDate:
        return kSqlTypeDate;
    case kFieldFloats:
        return wxS("double default NULL");
    default:
        return kSqlTypeText;
    }
}

CCollectible::SqlBaseColumns BaseColumns()
{
    CCollectible::SqlBaseColumns which;
    which.country = false;
    which.currency = false;
    which.year = CCollectible::SqlBaseColumns::Year::None;
    which.customFields = false;
    return which;
}

// The table's fixed columns after the user fields, with their include flags.
std::vector<CSqlColumn> FixedSqlColumns(const CExportOptions& options)
{
    std::vector<CSqlColumn> columns;
    CCollectible::AddSqlBaseColumns(columns, kSqlPrefix, options, BaseColumns());
    return columns;
}

std::vector<wxString> UserSqlColumnNames(const ICollectionAccess* doc, const CExportOptions& options)
{
    std::vector<wxString> fixed{wxString(kSqlPrefix) + wxS("ID")};
    // every fixed name is kept out, included or not, so the names do not change with the flags
    CExportOptions all = options;
    all.include.fill(true);
    for (const CSqlColumn& column : FixedSqlColumns(all))
        fixed.push_back(column.name);
    const CFieldDefs* defs = Definitions(doc);
    return MakeCustomSqlColumnNames(defs ? *defs : CFieldDefs(), fixed);
}

bool IsAsciiLetter(wxUniChar c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(wxUniChar c) { return c >= '0' && c <= '9'; }

} // namespace

std::vector<wxString> MakeCustomSqlColumnNames(const CFieldDefs& defs, const std::vector<wxString>& fixed)
{
    std::set<wxString> taken;
    for (const wxString& name : fixed)
        taken.insert(name.Lower());
    std::vector<wxString> names;
    for (size_t i = 0; i < defs.GetCount(); ++i) {
        wxString name;
        // printable ASCII only: the server folds case and accents when it compares names
        for (wxUniChar c : defs.GetAt(i).GetTag())
            name += c >= 0x20 && c < 0x7F ? c : wxUniChar('_');
        name.Trim(true).Trim(false);
        if (name.length() > kMaxSqlColumnName)
            name.Truncate(kMaxSqlColumnName);
        name.Trim(true);
        if (name.empty())
            name = wxString::Format(wxS("field_%zu"), i + 1);
        wxString unique = name;
        for (int n = 2; taken.count(unique.Lower()); ++n)
            unique = wxString::Format(wxS("%s_%d"), name, n);
        taken.insert(unique.Lower());
        names.push_back(unique);
    }
    return names;
}

wxString MakeFieldElementName(const wxString& tag, size_t index)
{
    if (tag.empty())
        return wxString::Format(wxS("field_%zu"), index + 1);
    wxString name;
    for (wxUniChar c : tag)
        name += IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_' || c == '-' || c == '.' ? c : wxUniChar('_');
    if (!IsAsciiLetter(name[0]) && name[0] != '_')
        name = wxS("_") + name;
    return name;
}

// --- values

void CCustomCollectible::ApplyFieldDefinitions(const CFieldDefs& defs)
{
    m_values.RemoveAll();
    for (size_t i = 0; i < defs.GetCount(); ++i)
        m_values.Add(CFieldValue(defs.GetAt(i).GetType()));
}

void CCustomCollectible::SwapFieldValues(size_t a, size_t b)
{
    if (a < m_values.GetCount() && b < m_values.GetCount())
        std::swap(m_values.ElementAt(a), m_values.ElementAt(b));
}

const CFieldValue* CCustomCollectible::FindValue(int type) const
{
    for (size_t i = 0; i < m_values.GetCount(); ++i)
        if (m_values.GetAt(i).GetType() == type)
            return &m_values.GetAt(i);
    return nullptr;
}

CFieldValue* CCustomCollectible::FindValue(int type)
{
    return const_cast<CFieldValue*>(std::as_const(*this).FindValue(type));
}

// --- record

bool CCustomCollectible::Serialize(CArchive& ar)
{
    if (!CCollectible::Serialize(ar) || !m_values.Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        ar.WriteByte(kSchema);
        return true;
    }
    try {
        return ar.ReadByte() == kSchema;
    } catch (const CArchiveException&) {
        return false;
    }
}

// --- list, search, bars

bool CCustomCollectible::ContainsText(const wxString& text, bool caseSensitive) const
{
    return CCollectible::ContainsText(text, caseSensitive) || m_values.ContainsText(text, caseSensitive);
}

bool CCustomCollectible::SetColumnText(unsigned columnId, const wxString& text)
{
    const int field = UserFieldOfColumn(columnId);
    if (field >= 0) {
        if (static_cast<size_t>(field) >= m_values.GetCount())
            return false;
        CFieldValue& value = m_values.ElementAt(static_cast<size_t>(field));
        value.SetText(text);
        return !value.IsEmpty();
    }
    switch (columnId) {
    case kColumnCountry:
    case kColumnCurrency:
    case kColumnYear:
        return false;
    case kColumnQuality:
        // the grade lives in the quality fields
        SetQuality(text);
        return !GetQuality().empty();
    default:
        return CCollectible::SetColumnText(columnId, text);
    }
}

bool CCustomCollectible::GetColumnText(unsigned columnId, wxString& out) const
{
    const int field = UserFieldOfColumn(columnId);
    if (field >= 0) {
        if (static_cast<size_t>(field) >= m_values.GetCount())
            return false;
        out = m_values.GetAt(static_cast<size_t>(field)).GetDisplayText();
        return true;
    }
    switch (columnId) {
    case kColumnCountry:
    case kColumnCurrency:
    case kColumnYear:
        return false;
    case kColumnQuality:
        out = GetQuality();
        return true;
    default:
        return CCollectible::GetColumnText(columnId, out);
    }
}

int CCustomCollectible::CompareColumn(const CCatalogItem& otherItem, unsigned columnId, bool caseSensitive) const
{
    const int field = UserFieldOfColumn(columnId);
    if (field < 0 && columnId != kColumnQuality)
        return CCollectible::CompareColumn(otherItem, columnId, caseSensitive);
    const auto* other = dynamic_cast<const CCustomCollectible*>(&otherItem);
    if (!other)
        return CCollectible::CompareColumn(otherItem, columnId, caseSensitive);
    if (field >= 0) {
        const size_t i = static_cast<size_t>(field);
        const bool mine = i < m_values.GetCount();
        const bool theirs = i < other->m_values.GetCount();
        if (!mine || !theirs)
            return static_cast<int>(mine) - static_cast<int>(theirs);
        return m_values.GetAt(i).Compare(other->m_values.GetAt(i), caseSensitive);
    }
    if (columnId == kColumnQuality)
        return CompareText(GetQuality(), other->GetQuality(), caseSensitive);
    return CCollectible::CompareColumn(otherItem, columnId, caseSensitive);
}

bool CCustomCollectible::GetSortText(unsigned columnId, CSortText& out) const
{
    const int field = UserFieldOfColumn(columnId);
    if (field < 0) {
        if (columnId != kColumnQuality)
            return CCollectible::GetSortText(columnId, out);
        out.made = GetQuality();
        return true;
    }
    if (static_cast<size_t>(field) >= m_values.GetCount())
        return false;
    return m_values.GetAt(static_cast<size_t>(field)).GetSortText(out);
}

bool CCustomCollectible::GetSortNumber(unsigned columnId, double& out) const
{
    const int field = UserFieldOfColumn(columnId);
    if (field < 0)
        return columnId != kColumnQuality && CCollectible::GetSortNumber(columnId, out);
    if (static_cast<size_t>(field) >= m_values.GetCount())
        return false;
    return m_values.GetAt(static_cast<size_t>(field)).GetSortNumber(out);
}

bool CCustomCollectible::Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage,
                              CItemList* navigation)
{
    return EditKindItem(*this, isNew, imagesPage, addImage, commentsPage, navigation);
}

void CCustomCollectible::GetSummaryLines(CStringArray& lines, size_t maxCount) const
{
    if (lines.size() < maxCount)
        lines.push_back(GetDisplayTitle());
    for (size_t i = 0; i < m_values.GetCount() && lines.size() < maxCount; ++i)
        AddSummaryLine(lines, maxCount, FieldTitle(GetDocument(), i), m_values.GetAt(i).GetDisplayText());
    if (lines.size() < maxCount)
        CCollectible::GetSummaryLines(lines, maxCount);
}

void CCustomCollectible::GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const
{
    if (const CFieldDefs* defs = Definitions(GetDocument())) {
        for (size_t i = 0; i < defs->GetCount() && i < m_values.GetCount(); ++i) {
            const CFieldDef& def = defs->GetAt(i);
            const CFieldValue& value = m_values.GetAt(i);
            const wxChar* action = nullptr;
            switch (def.GetType()) {
            case kFieldCountry:
                action = wxS("open_country");
                break;
            case kFieldCurrency:
                action = wxS("open_currency");
                break;
            case kFieldQuality:
                action = wxS("open_quality");
                break;
            default:
                break;
            }
            if (action)
                AddPropertyLinkPair(names, values, showEmpty, value.GetText(), action, def.GetTitle());
            else
                AddPropertyHtmlPair(names, values, showEmpty, def.GetTitle(), value.GetHtml());
        }
    }
    CCollectible::GetPropertyPairs(names, values, showEmpty);
}

int CCustomCollectible::GetImageIndex() const
{
    const wxString country = GetCountry();
    if (!country.empty())
        return static_cast<int16_t>(GetCountryFlagIndex(country));
    const wxString currency = GetCurrency();
    if (!currency.empty())
        return GetCurrencySymbolIndex(currency);
    return -1;
}

wxString CCustomCollectible::GetGroupingText(NodeKind nodeKind) const
{
    if (nodeKind != kNodeByField)
        return CCollectible::GetGroupingText(nodeKind);
    const ICollectionAccess* doc = GetDocument();
    const int field = doc ? doc->GetStatisticsFieldIndex() : 0;
    if (field < 0 || static_cast<size_t>(field) >= m_values.GetCount())
        return wxString();
    return m_values.GetAt(static_cast<size_t>(field)).GetDisplayText();
}

bool CCustomCollectible::ReplaceTags(CHtmlTemplate& view, bool full)
{
    if (!CCollectible::ReplaceTags(view, full))
        return false;
    for (size_t i = 0; i < m_values.GetCount(); ++i) {
        const CFieldDef* def = DefinitionAt(GetDocument(), i);
        if (!def || def->GetTag().empty())
            continue;
        if (!view.SetValueOf(def->GetTagPlaceholder(), [&] { return m_values.GetAt(i).GetExportText(); }))
            return false;
    }
    return true;
}

// --- quality, country, currency and year from the typed values

wxString CCustomCollectible::GetQuality() const
{
    const CFieldValue* value = FindValue(kFieldQuality);
    return value ? value->GetText() : wxString();
}

wxString CCustomCollectible::GetCountry() const
{
    const CFieldValue* value = FindValue(kFieldCountry);
    return value ? value->GetText() : wxString();
}

wxString CCustomCollectible::GetCurrency() const
{
    const CFieldValue* value = FindValue(kFieldCurrency);
    return value ? value->GetText() : wxString();
}

void CCustomCollectible::SetQuality(const wxString& quality)
{
    for (size_t i = 0; i < m_values.GetCount(); ++i)
        if (m_values.GetAt(i).GetType() == kFieldQuality)
            m_values.ElementAt(i).SetText(quality);
}

int CCustomCollectible::GetYearValue() const
{
    const CFieldValue* value = FindValue(kFieldYear);
    return value ? value->GetNumber() : 0;
}

void CCustomCollectible::SetYearText(const wxString& text)
{
    const wxString emptyYear = EmptyYearText();
    if (!text.empty() && !text.IsSameAs(emptyYear, false))
        SetYear(CFieldValue::ParseNumber(text));
    else
        ClearYear();
}

void CCustomCollectible::SetYear(int32_t year)
{
    if (CFieldValue* value = FindValue(kFieldYear))
        value->SetNumber(year);
}

void CCustomCollectible::ClearYear()
{
    if (CFieldValue* value = FindValue(kFieldYear))
        value->SetText(wxS("0"));
}

wxString CCustomCollectible::GetYearText() const { return FormatYear(GetYearValue(), IsYearSet()); }

void CCustomCollectible::SetReferenceText(ReferenceField field, const wxString& text)
{
    int type = kFieldNone;
    switch (field) {
    case ReferenceField::Quality:
        SetQuality(text);
        return;
    case ReferenceField::Country:
        type = kFieldCountry;
        break;
    case ReferenceField::Currency:
        type = kFieldCurrency;
        break;
    case ReferenceField::Donator:
        CCollectible::SetReferenceText(field, text);
        return;
    }
    // a rename: every field of the type that names what the first one names
    const CFieldValue* first = FindValue(type);
    if (!first)
        return;
    const wxString before = first->GetText();
    for (size_t i = 0; i < m_values.GetCount(); ++i) {
        CFieldValue& value = m_values.ElementAt(i);
        if (value.GetType() == type && value.GetText() == before)
            value.SetText(text);
    }
}

// --- exports

const CKindFields& CCustomCollectible::GetKindFields() const
{
    static const CKindFields kind{{}, kSqlTable, kSqlPrefix, BaseColumns()};
    return kind;
}

CSqlTable CCustomCollectible::GetSqlTable(const CExportOptions& options) const
{
    const std::vector<wxString> names = UserSqlColumnNames(GetDocument(), options);
    const CFieldDefs* defs = Definitions(GetDocument());
    CSqlTable table{kSqlTable, wxString(kSqlPrefix) + wxS("ID"), {}};
    for (size_t i = 0; i < names.size(); ++i)
        table.columns.push_back(CSqlColumn{names[i], SqlColumnType(defs->GetAt(i).GetType()), true});
    for (CSqlColumn& column : FixedSqlColumns(options))
        table.columns.push_back(std::move(column));
    return table;
}

void CCustomCollectible::GetUserFieldCells(std::vector<CUserFieldCell>& cells) const
{
    for (size_t i = 0; i < m_values.GetCount(); ++i) {
        const CFieldDef* def = DefinitionAt(GetDocument(), i);
        cells.push_back(CUserFieldCell{FieldTitle(GetDocument(), i),
                                       MakeFieldElementName(def ? def->GetTag() : wxString(), i), &m_values.GetAt(i)});
    }
}

void CCustomCollectible::AppendUserSqlValues(CSqlRow& row, const CExportOptions& options) const
{
    const std::vector<wxString> names = UserSqlColumnNames(GetDocument(), options);
    const CFieldDefs* defs = Definitions(GetDocument());
    wxString columns, values;
    for (size_t i = 0; i < names.size(); ++i) {
        const int type = defs->GetAt(i).GetType();
        CFieldValue value = i < m_values.GetCount() ? m_values.GetAt(i) : CFieldValue(type);
        // the value goes into the column its definition made
        if (value.GetType() != type)
            value.ChangeType(type);
        value.AppendSqlValue(columns, values, names[i]);
    }
    if (columns.empty())
        return;
    for (auto [list, part] : {std::pair<std::string*, const wxString*>{&row.columns, &columns}, {&row.values, &values}}) {
        if (!list->empty())
            *list += ',';
        const wxScopedCharBuffer utf8 = part->utf8_str();
        list->append(utf8.data(), utf8.length());
    }
}

void CCustomCollectible::WriteStructure(CTextSink& file, CExportOptions& options, int& fieldCounter)
{
    if (const CFieldDefs* defs = Definitions(GetDocument()))
        defs->WriteXml(file, options);
    CCollectible::WriteStructure(file, options, fieldCounter);
}

bool CCustomCollectible::ReadXmlItem(const CXmlNode* item)
{
    const CFieldDefs* defs = Definitions(GetDocument());
    if (defs) {
        for (const CXmlNode* child = item->GetChildren(); child; child = child->GetNext()) {
            wxString value;
            if (child->GetType() != XmlNodeType::Element || !child->GetSingleText(value) || value.empty())
                continue;
            const wxString& name = child->GetName();
            for (size_t i = 0; i < defs->GetCount() && i < m_values.GetCount(); ++i) {
                const wxString& tag = defs->GetAt(i).GetTag();
                // a tag that is no element name was written in the form the writer made of it
                if ((!tag.empty() && name.IsSameAs(tag, false)) ||
                    name.IsSameAs(MakeFieldElementName(tag, i), false)) {
                    m_values.ElementAt(i).SetText(value);
                    break;
                }
            }
        }
    }
    return CCollectible::ReadXmlItem(item);
}

} // namespace vr
