/*
 * Walks the field tables to do the work of the export, the list, sorting, the property view,
 * templates and Find. Each loop looks at which pointers and ids a CFieldDesc has set; a null
 * pointer or a zero id generally means the field takes no part. CTableKind's overrides enter
 * through the functions taking a CKindFields, which find the field and hand it to the single-field
 * functions, where ShownText supplies the text. The column functions return false to pass the
 * question to the base class, so their real answer travels in an out parameter. The field pointers
 * handed around point into the tables, which must outlive them.
 */
#include "kinds/FieldTable.h"

#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "base/XmlDom.h"
#include "base/XmlWriter.h"
#include "kinds/CollectionFacts.h"
#include "kinds/KindHelpers.h"
#include "model/CatalogHelpers.h"
#include "model/FieldDef.h"
#include "model/FieldValue.h"
#include "model/HtmlTemplate.h"
#include "model/SortText.h"
#include "model/SqlDump.h"

#include <wx/wxcrt.h>

#include <algorithm>
#include <climits>
#include <optional>

namespace vr {

namespace field_access {

CCellValue ToCell(const CText& text) { return text.Str(); }
void FromText(CText& field, const wxString& text) { field = text; }
void FromText(float& field, const wxString& text) { field = static_cast<float>(CFieldValue::ParseDouble(text)); }
void FromText(int32_t& field, const wxString& text) { field = ParseLeadingInt(text); }
void FromText(uint32_t& field, const wxString& text) { field = ParseLeadingUnsigned(text); }
bool IsYes(const wxString& text) { return IsYesText(text); }

} // namespace field_access

namespace {

// Asks the fields' conditions, reading the collection's facts once when none were given.
class ShownTest
{
public:
    // The options and the item are kept by reference and must outlive the test; `facts` may be
    // null.
    ShownTest(const CExportOptions& options, const CCollectible& item, const CCollectionFacts* facts)
        : m_options(options), m_item(item), m_facts(facts)
    {
    }

    bool operator()(const CFieldDesc& field)
    {
        if (!field.shown)
            return true;
        // m_facts then points into this object's own m_made, so later fields reuse the facts. A
        // copy of the object would still point into the original.
        if (!m_facts)
            m_facts = &m_made.emplace(m_item.GetDocument());
        return field.shown(CFieldContext{*m_facts, m_options, m_item});
    }

private:
    const CExportOptions& m_options;
    const CCollectible& m_item;
    const CCollectionFacts* m_facts;
    std::optional<CCollectionFacts> m_made;
};

} // namespace

bool IsFieldIncluded(const CFieldDesc& field, const CExportOptions& options)
{
    return !field.include || options.IsIncluded(*field.include);
}

// Tells only whether the SQL column counts as included; whether the table has the column at all is
// decided by sqlWhen in GetSqlFields.
bool IsFieldSqlIncluded(const CFieldDesc& field, const CExportOptions& options)
{
    return field.sqlIgnoresInclude || IsFieldIncluded(field, options);
}

std::vector<const CFieldDesc*> GetSqlFields(std::span<const CFieldTable> tables,
                                            const CCollectible::SqlBaseColumns& which)
{
    std::vector<const CFieldDesc*> fields;
    for (CFieldTable table : tables)
        for (const CFieldDesc& field : table)
            if (field.sqlColumn && (!field.sqlWhen || field.sqlWhen(which)))
                fields.push_back(&field);
    // The sort covers all levels together, and stability keeps table order among equals. The
    // disc's fields all have order 0, so they stay as IS_AUDIO, IS_VIDEO, IS_DATA, CAPACITY, TYPE,
    // ITEMS.
    std::stable_sort(fields.begin(), fields.end(),
                     [](const CFieldDesc* a, const CFieldDesc* b) { return a->sqlOrder < b->sqlOrder; });
    return fields;
}

wxString CFieldTitle::Get() const
{
    switch (source) {
    case Source::Column:
        return GetColumnCaption(id);
    case Source::Label:
        return CleanLabelText(CLangString(id).GetText());
    case Source::Text:
        return text;
    case Source::Made:
        return make();
    }
    // Reached only for a source value outside the enumeration.
    return wxString();
}

void WriteFieldDescriptors(CTextSink& file, CExportOptions& options, CFieldTable fields, const CCollectible& item,
                           const CCollectionFacts* facts)
{
    // One test serves the whole loop, so the facts are read at most once per call, and not at all
    // when no field that gets this far has a condition.
    ShownTest shown(options, item, facts);
    for (const CFieldDesc& field : fields)
        if (field.element && field.structureType && shown(field))
            WriteFieldDescriptor(file, options, field.element, field.structureType, field.title.Get());
}

// The name must already be in lower case, since only the table's side is lowered here. The first
// matching field takes the value and ends the search.
bool ReadFieldElement(CFieldTable fields, CCollectible& item, const wxString& lowerName, const wxString& value)
{
    for (const CFieldDesc& field : fields) {
        // A field without a setter is passed over, so its name counts as unknown: the disc's
        // Items, made by FieldVia with a getter alone, gives false here.
        if (!field.element || !field.value.set)
            continue;
        if (lowerName == wxString(field.element).Lower() ||
            (field.alias && lowerName == wxString(field.alias).Lower())) {
            field.value.set(item, value);
            return true;
        }
    }
    return false;
}

void AddFieldSqlColumns(std::vector<CSqlColumn>& columns, std::span<const CFieldTable> tables,
                        const wxString& prefix, const CExportOptions& options,
                        const CCollectible::SqlBaseColumns& which)
{
    // A field left out by the options still gets its entry, carrying false as the third value. The
    // name is the prefix and the column: "DS_" and "CAPACITY" give "DS_CAPACITY".
    for (const CFieldDesc* field : GetSqlFields(tables, which))
        columns.push_back(CSqlColumn{prefix + field->sqlColumn, field->sqlType, IsFieldSqlIncluded(*field, options)});
}

std::vector<CSqlColumn> GetKindSqlColumns(const CKindFields& kind, const CExportOptions& options)
{
    std::vector<CSqlColumn> columns;
    AddFieldSqlColumns(columns, kind.levels, kind.sqlPrefix, options, kind.sqlBase);
    return columns;
}

CSqlTable GetKindSqlTable(const CKindFields& kind, const CExportOptions& options)
{
    CSqlTable table{kind.sqlTable, wxString(kind.sqlPrefix) + wxS("ID"), {}};
    std::vector<CSqlColumn>& columns = table.columns;
    CCollectible::AddSqlBaseColumns(columns, kind.sqlPrefix, options, kind.sqlBase);
    // The position is taken only after the base columns are in, and `columns` must not change
    // before the insert below, or the iterator would be invalid.
    auto at = columns.begin();
    if (kind.sqlOwnAfter) {
        const wxString after = kind.sqlPrefix + wxString(kind.sqlOwnAfter);
        at = std::find_if(columns.begin(), columns.end(),
                          [&](const CSqlColumn& column) { return column.name == after; });
        // A found column is stepped over so that the kind's own follow it: with the match at index
        // 1 of three, they start at index 2. A name that isn't found leaves the end, and they are
        // appended.
        at = at == columns.end() ? at : at + 1;
    }
    const std::vector<CSqlColumn> own = GetKindSqlColumns(kind, options);
    columns.insert(at, own.begin(), own.end());
    return table;
}

void WriteKindStructure(CCollectible& item, const CKindFields& kind, CTextSink& file, CExportOptions& options,
                        int& fieldCounter)
{
    for (auto level = kind.levels.rbegin(); level != kind.levels.rend(); ++level)
        WriteFieldDescriptors(file, options, *level, item);
    // The qualified name bypasses virtual dispatch. A plain call would reach CTableKind's
    // override, which calls this function again without end.
    item.CCollectible::WriteStructure(file, options, fieldCounter);
}

void ReadKindXmlItem(CCollectible& item, const CKindFields& kind, const CXmlNode* element)
{
    // Qualified for the same reason as in WriteKindStructure. The base reads first, so a level's
    // field has the last word on an element both take.
    item.CCollectible::ReadXmlItem(element);
    ForEachXmlItemValue(element, [&](const wxString& name, const wxString& value) {
        // Each level is offered the name even after a match, so a name used in two levels sets a
        // field in both.
        for (CFieldTable level : kind.levels)
            ReadFieldElement(level, item, name, value);
    });
}

// --- the list, the sorts, the property view, the templates and Find

namespace {

// The stored text of a field the item keeps as a CText, null otherwise.
const CText* StoredText(const CFieldDesc& field, const CCollectible& item)
{
    return field.value.stored ? field.value.stored(item) : nullptr;
}

// The order of the tests sets the precedence: a text function, then the yes/no word, then the
// stored text. A field with none of these shows as empty, even if its value has a getter.
wxString ShownText(const CFieldDesc& field, const CCollectible& item)
{
    if (field.show.text)
        return field.show.text(item);
    if (field.show.flag)
        return YesNoWord(field.show.flag(item));
    const CText* stored = StoredText(field, item);
    return stored ? stored->Str() : wxString();
}

int CompareNumbers(double mine, double other)
{
    if (mine > other)
        return 1;
    return mine == other ? 0 : -1;
}

// Whether Find finds the text in the field; written once for the loops over fields, which run
// per item in a search.
inline bool ContainsText(const CFieldDesc& field, const CCollectible& item, const wxString& text, bool caseSensitive)
{
    if (field.search == FieldSearch::No)
        return false;
    // The field's own test comes before the choice between part and whole, so it also replaces an
    // Equals search.
    if (field.show.contains)
        return field.show.contains(item, text, caseSensitive);
    // The whole text must match exactly, case included, whatever caseSensitive says.
    if (field.search == FieldSearch::Equals)
        return ShownText(field, item) == text;
    // a kept text is searched in its bytes, without a copy
    const CText* stored = field.show.text || field.show.flag ? nullptr : StoredText(field, item);
    // A field with a text function or a flag is searched in what it shows, so a flag is found by
    // its yes or no word and not by its number.
    return stored ? TextContains(*stored, text, caseSensitive)
                  : TextContains(ShownText(field, item), text, caseSensitive);
}

} // namespace

wxString GetFieldText(const CFieldDesc& field, const CCollectible& item) { return ShownText(field, item); }

// Both items must be of the field's class, because the accessors cast without checking;
// CompareFieldColumn makes sure of it through `owner`.
int CompareFieldValues(const CFieldDesc& field, const CCollectible& mine, const CCollectible& theirs,
                       bool caseSensitive)
{
    if (field.show.compare)
        return field.show.compare(mine, theirs, caseSensitive);
    // Flags are ordered by the integer kept: 5 comes after 1 though both show as yes.
    if (field.show.number) {
        const double a = field.show.number(mine);
        const double b = field.show.number(theirs);
        return field.show.order ? field.show.order(a, b) : CompareNumbers(a, b);
    }
    const CText* a = StoredText(field, mine);
    const CText* b = StoredText(field, theirs);
    // Two stored texts are compared directly, without building strings, even if the field also has
    // a text function.
    return a && b ? CompareText(*a, *b, caseSensitive)
                  : CompareText(ShownText(field, mine), ShownText(field, theirs), caseSensitive);
}

bool GetFieldSortKey(const CFieldDesc& field, const CCollectible& item, CSortText& out)
{
    // Such a field has no text order; `out` is left untouched.
    if (field.show.number || field.show.sortNumber || field.show.compare)
        return false;
    // This points at the item's own text, so the key is good only while the item lives. `made` is
    // filled only when there is no stored text.
    out.stored = StoredText(field, item);
    if (!out.stored)
        out.made = ShownText(field, item);
    return true;
}

bool GetFieldSortValue(const CFieldDesc& field, const CCollectible& item, double& out)
{
    // Comes before `number`, and may answer false for an item that has no number.
    if (field.show.sortNumber)
        return field.show.sortNumber(item, out);
    if (!field.show.number)
        return false;
    out = field.show.number(item);
    return true;
}

// Builds the lookup in two passes: the first finds the range of column ids, the second fills one
// slot per id. Columns 100 and 103 give m_first 100 and four slots, the two between them null. An
// id below m_first wraps to a large unsigned offset, which the size check in At turns into null.
CFieldIndex::CFieldIndex(CFieldTable fields)
{
    unsigned last = 0;
    m_first = UINT_MAX;
    for (const CFieldDesc& field : fields)
        for (const unsigned column : {field.column, field.orderColumn})
            if (column != 0) {
                m_first = std::min(m_first, column);
                last = std::max(last, column);
            }
    // Without any column the slots stay empty, so each lookup gives null.
    if (last == 0)
        m_first = 0;
    else {
        m_shown.resize(last - m_first + 1);
        m_ordered.resize(last - m_first + 1);
    }
    for (const CFieldDesc& field : fields) {
        // A field orders its own column unless another claims it by orderColumn. The later entry
        // wins, so the claiming field must stand after the one that shows the column.
        if (field.column != 0) {
            m_shown[field.column - m_first] = &field;
            m_ordered[field.column - m_first] = &field;
        }
        if (field.orderColumn != 0)
            m_ordered[field.orderColumn - m_first] = &field;
        if (field.search != FieldSearch::No)
            m_searched.push_back(&field);
    }
    std::stable_sort(m_searched.begin(), m_searched.end(), [](const CFieldDesc* a, const CFieldDesc* b) {
        return a->searchOrder < b->searchOrder;
    });
}

// Matches the element with its case, unlike ReadFieldElement, and doesn't look at the alias. The
// lowest level is searched first.
const CFieldDesc* FindKindField(const CKindFields& kind, const wxChar* element)
{
    for (CFieldTable level : kind.levels)
        for (const CFieldDesc& field : level)
            if (field.element && wxStrcmp(field.element, element) == 0)
                return &field;
    return nullptr;
}

const CFieldDesc* FindColumnField(const CKindFields& kind, unsigned columnId)
{
    // Fields without a list column hold 0, so id 0 would otherwise match the first of them.
    if (columnId == 0)
        return nullptr;
    for (CFieldTable level : kind.levels)
        for (const CFieldDesc& field : level)
            if (field.column == columnId)
                return &field;
    return nullptr;
}

bool GetFieldColumnText(const CKindFields& kind, const CCollectible& item, unsigned columnId, wxString& out)
{
    const CFieldDesc* field = FindColumnField(kind, columnId);
    if (!field)
        return false;
    out = ShownText(*field, item);
    return true;
}

bool SetFieldColumnText(const CKindFields& kind, CCollectible& item, unsigned columnId, const wxString& text,
                        bool& holds)
{
    const CFieldDesc* field = FindColumnField(kind, columnId);
    if (!field || !field->show.setText)
        return false;
    // True is returned even when the field ends up empty: clearing the disc's type stores the
    // empty text and sets `holds` to false, and the base isn't asked.
    holds = field->show.setText(item, text);
    return true;
}

bool CompareFieldColumn(const CKindFields& kind, const CCollectible& item, const CCatalogItem& other,
                        unsigned columnId, bool caseSensitive, int& result)
{
    const CFieldDesc* field = FindColumnField(kind, columnId);
    // the other's class is asked only for the kind's columns: a cast costs more than a compare
    const CCollectible* theirs = field && field->show.owner ? field->show.owner(other) : nullptr;
    // False also when the other item is of another kind or the field has no `owner`; `result` is
    // then untouched.
    if (!theirs)
        return false;
    result = CompareFieldValues(*field, item, *theirs, caseSensitive);
    return true;
}

bool GetFieldSortText(const CKindFields& kind, const CCollectible& item, unsigned columnId, CSortText& out,
                      bool& sorted)
{
    const CFieldDesc* field = FindColumnField(kind, columnId);
    if (!field)
        return false;
    // The return value says the kind has the column, `sorted` says it has a text order. A number
    // column gives true with `sorted` false, which keeps the base from being asked.
    sorted = GetFieldSortKey(*field, item, out);
    return true;
}

bool GetFieldSortNumber(const CKindFields& kind, const CCollectible& item, unsigned columnId, double& out,
                        bool& numbered)
{
    const CFieldDesc* field = FindColumnField(kind, columnId);
    if (!field)
        return false;
    // The disc's type column gives true with `numbered` false, as it is ordered by text.
    numbered = GetFieldSortValue(*field, item, out);
    return true;
}

bool FieldsContainText(const CKindFields& kind, const CCollectible& item, const wxString& text, bool caseSensitive)
{
    // Goes in level and table order; searchOrder is applied only in the list CFieldIndex builds.
    for (CFieldTable level : kind.levels)
        for (const CFieldDesc& field : level)
            if (ContainsText(field, item, text, caseSensitive))
                return true;
    return false;
}

// Stops at the first match, so the order of `fields` affects the cost and not the answer.
bool FieldsContainText(std::span<const CFieldDesc* const> fields, const CCollectible& item, const wxString& text,
                       bool caseSensitive)
{
    for (const CFieldDesc* field : fields)
        if (ContainsText(*field, item, text, caseSensitive))
            return true;
    return false;
}

void AddFieldPropertyPairs(const CKindFields& kind, const CCollectible& item, CStringArray& names,
                           CStringArray& values, bool showEmpty)
{
    std::vector<const CFieldDesc*> pairs;
    for (auto level = kind.levels.rbegin(); level != kind.levels.rend(); ++level) {
        // Emptied for each level, so propertyOrder ranks fields only within their own level. The
        // disc's pairs come as capacity, type, audio, video, data; its items have no caption and
        // so no pair.
        pairs.clear();
        for (const CFieldDesc& field : *level)
            if (field.caption != 0 || field.captionText)
                pairs.push_back(&field);
        std::stable_sort(pairs.begin(), pairs.end(), [](const CFieldDesc* a, const CFieldDesc* b) {
            return a->propertyOrder < b->propertyOrder;
        });
        for (const CFieldDesc* field : pairs)
            AddPropertyPair(names, values, showEmpty,
                            field->captionText ? wxString(field->captionText) : GetColumnCaption(field->caption),
                            field->show.property ? field->show.property(item) : ShownText(*field, item));
    }
}

bool FillFieldTags(const CKindFields& kind, const CCollectible& item, CHtmlTemplate& view, TagTurn turn)
{
    for (CFieldTable level : kind.levels)
        for (const CFieldDesc& field : level) {
            if (!field.tag || field.tagTurn != turn)
                continue;
            // Flags go through SetYesNo and not ShownText, because templates use the settings'
            // words. Other texts are passed as a callable, leaving it to the view when to build
            // them.
            const bool more = field.show.flag ? view.SetYesNo(field.tag, field.show.flag(item))
                                              : view.SetValueOf(field.tag, [&] { return ShownText(field, item); });
            // The false also ends CTableKind::ReplaceTags, which joins the turns and the base's
            // tags with &&.
            if (!more)
                return false;
        }
    return true;
}

} // namespace vr
