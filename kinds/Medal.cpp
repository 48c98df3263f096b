/*
 * Implements the medal kind: its binary record, its texts for lists and summaries, and the
 * descriptions that drive its exports. One static table describes each medal field once, with its
 * element name, SQL column, search mode, display and editor, and KindFields bundles that table
 * with the SQL table name and column prefix. GetSqlTable builds the table definition from this
 * bundle and then adjusts it for the base columns. The binary record does not use the field table,
 * so a new field has to be added to both branches of Serialize as well as to the table.
 */
#include "kinds/Medal.h"

#include "base/Archive.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "kinds/KindHelpers.h"
#include "model/HtmlTemplate.h"
#include "model/SqlDump.h"

#include <algorithm>
#include <string>

namespace vr {

namespace {

constexpr unsigned kIdsComments = 12616; // "&Comments:"
// KindFields and GetSqlTable both pass this prefix on, while the names MS_ID and MS_YEAR in
// GetSqlTable are spelled out in full, so a changed prefix has to be changed there too.
const wxChar* const kPrefix = wxS("MS_");

wxString IntText(int32_t value) { return wxString::Format(wxS("%d"), value); }

} // namespace

// --- record

bool CMedal::Serialize(CArchive& ar)
{
    // The base part comes first in both directions, ahead of the medal's own version byte; if it
    // fails, nothing of the medal part is read or written.
    if (!CCollectible::Serialize(ar))
        return false;
    // the years of manufacture come first and the material last, as the record has always been
    if (ar.IsStoring()) {
        // The version covers only the medal fields that follow, not the base part before it.
        ar.WriteByte(kVersion);
        if (!m_manufacturedFrom.Serialize(ar) || !m_manufacturedTo.Serialize(ar))
            return false;
        ar.WriteString(m_type);
        // The civil flag is stored as a double word, not as a byte; the loading branch has to take
        // the same width or the fields after it would be read from the wrong place.
        ar.WriteDWord(m_civil);
        ar.WriteString(m_category);
        ar.WriteString(m_manufacturedBy);
        ar.WriteInt(m_totalAwarded);
        ar.WriteString(m_awardedTo);
        ar.WriteString(m_engravingString);
        ar.WriteString(m_material);
        return true;
    }
    // Only the exact current version is accepted, so raising kVersion also needs a branch here for
    // records written earlier. On a mismatch the base part is already loaded, so false leaves a
    // partly filled item.
    if (ar.ReadByte() != kVersion)
        return false;
    if (!m_manufacturedFrom.Serialize(ar) || !m_manufacturedTo.Serialize(ar))
        return false;
    // The reads carry no field names, so position alone decides which member gets which value;
    // this order has to mirror the storing branch line by line.
    ar.ReadString(m_type);
    m_civil = ar.ReadDWord();
    ar.ReadString(m_category);
    ar.ReadString(m_manufacturedBy);
    m_totalAwarded = ar.ReadInt();
    ar.ReadString(m_awardedTo);
    ar.ReadString(m_engravingString);
    ar.ReadString(m_material);
    return true;
}

// --- search, list and views

int CMedal::GetImageIndex() const { return GetCountryIconIndex(GetCountry()); }

// Only the material is answered here; every other node kind goes to the base class.
wxString CMedal::GetGroupingText(NodeKind nodeKind) const
{
    if (nodeKind == kNodeByMaterial)
        return m_material;
    return CCollectible::GetGroupingText(nodeKind);
}

bool CMedal::Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage, CItemList* navigation)
{
    return EditKindItem(*this, isNew, imagesPage, addImage, commentsPage, navigation);
}

void CMedal::GetSummaryLines(CStringArray& lines, size_t maxCount) const
{
    // push_back knows no limit, so the title needs its own test. The limit counts lines already in
    // the list too: with maxCount 3 and three lines present, no title is added.
    if (lines.size() < maxCount)
        lines.push_back(GetDisplayTitle());
    AddSummaryLineById(lines, maxCount, kIdsCategory, m_category);
    AddSummaryLineById(lines, maxCount, kIdsMaterial, m_material);
    AddSummaryLineById(lines, maxCount, kIdsComments, GetCommentSummary());
    // The base lines come last, so the medal's category, material and comments get the first claim
    // on the room left under maxCount.
    CCollectible::GetSummaryLines(lines, maxCount);
}

// --- exports

std::span<const CFieldDesc> CMedal::Fields()
{
    // the view lists the type, category, material, civil flag, maker, recipient, engraving and
    // total in this order
    using F = FieldControl;
    // The table is built on the first call and shared by later ones. Its sequence differs from the
    // view's, which propertyOrder sets: civil stands second here but has order 4, and material
    // stands last with order 3. The two year entries have neither a caption nor a propertyOrder.
    // Each entry pairs the getter and setter that the editor uses with the member that value and
    // show read directly, so all of them have to refer to the same field.
    static const CFieldDesc fields[] = {
        {.element = wxS("type"), .header = wxS("Type"), .sqlColumn = wxS("TYPE"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kIdsType), .value = FieldMember<&CMedal::m_type>,
         .column = kColumnType, .caption = kColumnType, .propertyOrder = 1, .tag = wxS("[type]"),
         .search = FieldSearch::Contains, .show = ShowText<&CMedal::m_type>,
         .edit = EditVia<F::AutoCombo, wxString, &CMedal::GetTypeText, &CMedal::SetType>},
        {.element = wxS("civil"), .header = wxS("Civil"), .sqlColumn = wxS("IS_CIVIL"), .sqlType = kSqlTypeFlag,
         .structureType = wxS("boolean"), .title = ColumnTitle(kIdsCivil), .value = FlagMember<&CMedal::m_civil>,
         .caption = kIdsCivil, .propertyOrder = 4, .tag = wxS("[civil]"), .show = ShowFlag<&CMedal::m_civil>,
         .edit = EditVia<F::CheckBox, uint32_t, &CMedal::IsCivil, &CMedal::SetCivil>},
        {.element = wxS("category"), .header = wxS("Category"), .sqlColumn = wxS("CATEGORY"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kIdsCategory), .value = FieldMember<&CMedal::m_category>,
         .column = kColumnCategory, .caption = kColumnCategory, .propertyOrder = 2, .tag = wxS("[category]"),
         .search = FieldSearch::Contains, .show = ShowText<&CMedal::m_category>,
         .edit = EditVia<F::AutoCombo, wxString, &CMedal::GetCategoryText, &CMedal::SetCategory>},
        {.element = wxS("manufactured_by"), .header = wxS("Manufactured By"), .sqlColumn = wxS("MANUFACTURED_BY"),
         .sqlType = kSqlTypeText, .structureType = wxS("string"), .title = ColumnTitle(kIdsManufacturedBy),
         .value = FieldMember<&CMedal::m_manufacturedBy>, .caption = kIdsManufacturedBy, .propertyOrder = 5,
         .tag = wxS("[manufactured_by]"), .search = FieldSearch::Contains, .show = ShowText<&CMedal::m_manufacturedBy>,
         .edit = EditVia<F::AutoCombo, wxString, &CMedal::GetManufacturedByText, &CMedal::SetManufacturedBy>},
        // Find takes a year that is set, whole
        {.element = wxS("manufactured_from"), .header = wxS("Manufactured From"), .sqlColumn = wxS("MANUFACTURED_FROM"),
         .sqlType = kSqlTypeText, .structureType = wxS("number"), .title = FixedTitle(wxS("Year from")),
         .value = FieldOfMember<&CMedal::m_manufacturedFrom, &CItemYear::GetText, &CItemYear::SetText>,
         .tag = wxS("[manufactured_from]"), .search = FieldSearch::Equals,
         .show = {.text = [](const CCollectible& item) {
                      // The cast is not checked at run time, so these descriptions may only be
                      // applied to items that really are medals.
                      return static_cast<const CMedal&>(item).m_manufacturedFrom.GetText();
                  },
                  .contains = [](const CCollectible& item, const wxString& text, bool) {
                      // The unnamed bool is ignored; the year object alone decides whether the
                      // text matches.
                      return static_cast<const CMedal&>(item).m_manufacturedFrom.ContainsText(text);
                  }},
         .edit = EditYearText<&CMedal::m_manufacturedFrom>},
        {.element = wxS("manufactured_to"), .header = wxS("Manufactured To"), .sqlColumn = wxS("MANUFACTURED_TO"),
         .sqlType = kSqlTypeText, .structureType = wxS("number"), .title = FixedTitle(wxS("Year to")),
         .value = FieldOfMember<&CMedal::m_manufacturedTo, &CItemYear::GetText, &CItemYear::SetText>,
         .tag = wxS("[manufactured_to]"), .search = FieldSearch::Equals,
         .show = {.text = [](const CCollectible& item) {
                      return static_cast<const CMedal&>(item).m_manufacturedTo.GetText();
                  },
                  .contains = [](const CCollectible& item, const wxString& text, bool) {
                      return static_cast<const CMedal&>(item).m_manufacturedTo.ContainsText(text);
                  }},
         .edit = EditYearText<&CMedal::m_manufacturedTo>},
        {.element = wxS("total_awarded"), .header = wxS("Total Awarded"), .sqlColumn = wxS("TOTAL_AWARDED"),
         .sqlType = kSqlTypeInt, .structureType = wxS("number"), .title = ColumnTitle(kIdsTotalAwarded),
         .value = FieldMember<&CMedal::m_totalAwarded>, .caption = kIdsTotalAwarded, .propertyOrder = 8,
         .tag = wxS("[total_awarded]"), .search = FieldSearch::Contains,
         .show = {.text =
                      [](const CCollectible& item) {
                          // The plain text keeps a zero, so a total of 0 gives "0" here, unlike in
                          // the property view below.
                          return IntText(static_cast<const CMedal&>(item).m_totalAwarded);
                      },
                  .property =
                      [](const CCollectible& item) {
                          const int32_t total = static_cast<const CMedal&>(item).m_totalAwarded;
                          // Zero counts as not set in the property view: 0 gives an empty text, 25
                          // gives "25".
                          return total != 0 ? IntText(total) : wxString();
                      }},
         .edit = EditVia<F::Edit, int32_t, &CMedal::GetTotalAwarded, &CMedal::SetTotalAwarded>},
        {.element = wxS("awarded_to"), .header = wxS("Awarded To"), .sqlColumn = wxS("AWARDED_TO"),
         .sqlType = kSqlTypeText, .structureType = wxS("string"), .title = ColumnTitle(kIdsAwardedTo),
         .value = FieldMember<&CMedal::m_awardedTo>, .caption = kIdsAwardedTo, .propertyOrder = 6,
         .tag = wxS("[awarded_to]"), .search = FieldSearch::Contains, .show = ShowText<&CMedal::m_awardedTo>,
         .edit = EditVia<F::AutoCombo, wxString, &CMedal::GetAwardedToText, &CMedal::SetAwardedTo>},
        {.element = wxS("engraving_string"), .header = wxS("Engraving String"), .sqlColumn = wxS("ENGRAVING_STRING"),
         .sqlType = kSqlTypeText, .structureType = wxS("string"), .title = ColumnTitle(kIdsEngraving),
         .value = FieldMember<&CMedal::m_engravingString>, .caption = kIdsEngraving, .propertyOrder = 7,
         .tag = wxS("[engraving_string]"), .search = FieldSearch::Contains,
         .show = ShowText<&CMedal::m_engravingString>,
         .edit = EditVia<F::Edit, wxString, &CMedal::GetEngravingString, &CMedal::SetEngravingString>},
        {.element = wxS("material"), .header = wxS("Material"), .sqlColumn = wxS("MATERIAL"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kIdsMaterial), .value = FieldMember<&CMedal::m_material>,
         .column = kColumnMaterial, .caption = kColumnMaterial, .propertyOrder = 3, .tag = wxS("[material]"),
         .search = FieldSearch::Contains, .show = ShowText<&CMedal::m_material>,
         .edit = EditVia<F::AutoCombo, wxString, &CMedal::GetMaterialText, &CMedal::SetMaterial>},
    };
    // The returned span only points at the array; it stays valid after the call because the array
    // is static.
    return fields;
}

const CKindFields& CMedal::KindFields()
{
    // The base column settings here are those for the rows: no currency, and the year as text.
    // GetSqlTable starts from them and widens its own copy.
    static const CKindFields kind{{Fields()}, kTable, kPrefix, {.currency = false, .year = SqlBaseColumns::Year::Text}};
    return kind;
}

CSqlTable CMedal::GetSqlTable(const CExportOptions& options) const
{
    // The medal's own columns go in first, and the base columns are added to the same list
    // afterwards.
    CSqlTable table{kTable, wxS("MS_ID"), GetKindSqlColumns(KindFields(), options)};
    // the table has the currency column the rows never fill
    SqlBaseColumns which = KindFields().sqlBase;
    // This changes a local copy, so the shared KindFields object keeps its currency flag off.
    which.currency = true;
    // This has to run before the loop below, which only switches on a column already in the list
    // and adds none; if no column is named MS_YEAR, the loop changes nothing.
    AddSqlBaseColumns(table.columns, kPrefix, options, which);
    // the table always has the year's text column; the rows fill it only when asked
    for (CSqlColumn& column : table.columns)
        if (column.name == wxS("MS_YEAR"))
            column.include = true;
    // the medal table has always written its key with a single blank
    table.keyWithOneBlank = true;
    return table;
}

} // namespace vr
