#pragma once
// The fields of a collectible level, described once. Each entry names the field's export element,
// its header caption, its SQL column and type, its structure type and title, and how its value
// is read and set; the export (exchange/ItemRow.h) walks the tables for the header and rows of
// every format and the SQL dump's values, and the SQL dump's table, the structure description
// and the reading of item elements are produced from them here.
//
// The same entries give the list's column (its text, order and setting from a cell), the
// property view's pair, the template's tag, what Find searches and how the item editor reads
// and writes the field; the archive code stays by hand, as its byte order is the file format.
//
// A kind lists the tables of the levels between the base and itself (CKindFields); the base has
// a table of its own, whose fields depend on the collection and the export options.
#include "base/ExportOptions.h"
#include "kinds/Collectible.h"
#include "model/ItemDate.h"

#include <wx/string.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace vr {

class CHtmlTemplate;
class CRichComment;
class CTextSink;
class CXmlNode;
struct CCollectionFacts;
struct CSortText;
struct CSqlColumn;
struct CSqlRow;
struct CSqlTable;

// A rich comment as a value: each format takes its plain text, its markup or its RTF.
struct CRichTextValue
{
    const CRichComment* comment = nullptr;
};

// A field's value as its cell takes it: a text, a float or a double with two decimals, a signed
// or unsigned integer, yes/no, a date or a rich comment. The SQL literal follows the same
// alternative (yes/no is 1 or 0, a comment its RTF).
using CCellValue = std::variant<wxString, float, double, int32_t, uint32_t, bool, CItemDate, CRichTextValue>;

// Where the structure description takes a field's title from: a list column's caption, an
// interface text without its "&" and ":", a fixed text, or a text made of several.
struct CFieldTitle
{
    enum class Source { Column, Label, Text, Made };
    Source source = Source::Column;
    unsigned id = 0;
    const wxChar* text = nullptr;
    wxString (*make)() = nullptr;

    wxString Get() const;
};
constexpr CFieldTitle ColumnTitle(unsigned id) { return {CFieldTitle::Source::Column, id, nullptr}; }
constexpr CFieldTitle LabelTitle(unsigned id) { return {CFieldTitle::Source::Label, id, nullptr}; }
constexpr CFieldTitle FixedTitle(const wxChar* text) { return {CFieldTitle::Source::Text, 0, text}; }
constexpr CFieldTitle MadeTitle(wxString (*make)()) { return {CFieldTitle::Source::Made, 0, nullptr, make}; }

// How a field's value is taken from an item and set from an element's text; a field without a
// setter is written and never read.
using CFieldGetter = CCellValue (*)(const CCollectible&);
using CFieldSetter = void (*)(CCollectible&, const wxString&);
// The stored text `get` gives as a text, when the item keeps it as one (the exports write it as
// it is kept); null to take `get`.
using CFieldStoredText = const CText* (*)(const CCollectible&);
struct CFieldAccess
{
    CFieldGetter get = nullptr;
    CFieldSetter set = nullptr;
    CFieldStoredText stored = nullptr;
};

// What decides whether a field is written: the collection, the options and the item.
struct CFieldContext
{
    const CCollectionFacts& facts;
    const CExportOptions& options;
    const CCollectible& item;
};
using CFieldCondition = bool (*)(const CFieldContext&);

// When a field's tag is filled: before the base's tags, after them, or after the kind's others.
enum class TagTurn : uint8_t { BeforeBase, AfterBase, Last };

// How Find looks at a field's text: not at all, for a part of it, or for the whole text.
enum class FieldSearch : uint8_t { No, Contains, Equals };

// How the list, the sorts, the property view and the templates see a field. The text is the
// stored text where `text` is null.
struct CFieldShow
{
    wxString (*text)(const CCollectible&) = nullptr;
    // The property view's value where it is not the text (a measure left empty at 0).
    wxString (*property)(const CCollectible&) = nullptr;
    // A yes/no field: the list shows the yes or no word, the templates the settings' one.
    bool (*flag)(const CCollectible&) = nullptr;
    // The number the list orders by; null for a field ordered by its stored text.
    double (*number)(const CCollectible&) = nullptr;
    // How two numbers compare where it is not "greater, equal, else less".
    int (*order)(double mine, double other) = nullptr;
    // Sets the field from a list cell's text and answers whether it then holds a value; null
    // leaves the cell to the base.
    bool (*setText)(CCollectible&, const wxString&) = nullptr;
    // Find's own test where it is not the text's.
    bool (*contains)(const CCollectible&, const wxString& text, bool caseSensitive) = nullptr;
    // The other item as the field's kind, null for another kind (the list then asks the base).
    const CCollectible* (*owner)(const CCatalogItem&) = nullptr;
    // The order of two items where it is neither their numbers' nor their texts' (a price that
    // may be unset, a date, a status); such a field has no sort text.
    int (*compare)(const CCollectible& mine, const CCollectible& other, bool caseSensitive) = nullptr;
    // The sort number where an item may have none (the list then compares the items).
    bool (*sortNumber)(const CCollectible&, double& out) = nullptr;
};

// The control the item editor edits a field with; None for a field its pages edit otherwise.
enum class FieldControl : uint8_t { None, Edit, AutoCombo, DropList, CheckBox };

// A field's value as the item editor edits it: a text, a measure (float), a face value
// (double), a whole number, or a raw 32-bit flag.
using CEditValue = std::variant<wxString, float, double, int32_t, uint32_t>;

// Puts a read text into a working value by swapping (wxString has no move, and gathering reads
// every collectible's texts).
inline void StoreText(CEditValue& value, wxString& text)
{
    if (wxString* held = std::get_if<wxString>(&value))
        held->swap(text);
    else
        value = text;
}

// How the item editor reads and writes a field; `read` is false for an object of another kind.
struct CFieldEdit
{
    FieldControl control = FieldControl::None;
    // The alternative of CEditValue the field is edited as.
    size_t type = 0;
    bool (*read)(const CCatalogItem&, CEditValue&) = nullptr;
    void (*write)(CCatalogItem&, const CEditValue&) = nullptr;
    // The stored text of a text field the kind keeps as a CText (gathering reads its bytes).
    const CText* (*stored)(const CCatalogItem&) = nullptr;
};

struct CFieldDesc
{
    // The export element; item elements are matched to it without case. Null for a field that
    // has an SQL column only.
    const wxChar* element = nullptr;
    // A second name the element is read under.
    const wxChar* alias = nullptr;
    // The header row's caption; null for the element.
    const wxChar* header = nullptr;
    // The SQL column after the kind's prefix and its type; null for no column.
    const wxChar* sqlColumn = nullptr;
    const wxChar* sqlType = nullptr;
    // The SQL columns of a kind's levels stand sorted by this, in table order among equals.
    int sqlOrder = 0;
    // Whether the SQL table has the column; null for always.
    bool (*sqlWhen)(const CCollectible::SqlBaseColumns& which) = nullptr;
    // The structure description's type ("string", "number", "boolean"); null for no descriptor.
    const wxChar* structureType = nullptr;
    CFieldTitle title{};
    // Whether the header, the row and the structure have the field; null for always.
    CFieldCondition shown = nullptr;
    // The element names the item in the item's own document: only the formats that name their
    // items write it, and no header has it.
    bool namesItem = false;
    // The option that leaves the caption, the cell and the SQL column out.
    std::optional<ExportInclude> include{};
    // The SQL column stays whatever the include flag says.
    bool sqlIgnoresInclude = false;
    CFieldAccess value{};
    // The cell's value where it is not the value's (a year that is a number only when set).
    CFieldGetter cell = nullptr;
    // The SQL column's value where it is not the cell's (a code where the cell has its text).
    CFieldGetter sqlValue = nullptr;
    // Writes the SQL literal itself where no cell value gives it.
    void (*appendSql)(const CCollectible&, CSqlRow& row, std::string_view column) = nullptr;
    // The list column (model/ColumnIds.h); 0 for none.
    unsigned column = 0;
    // A column that shows something else but orders the items by this field; 0 for none.
    unsigned orderColumn = 0;
    // The property view's caption (an interface text or column id, as GetColumnCaption reads
    // it); 0 for no pair. Pairs stand by `propertyOrder`, in table order among equals.
    unsigned caption = 0;
    // A fixed caption where no interface text gives one.
    const wxChar* captionText = nullptr;
    int propertyOrder = 0;
    // The template's tag ("[weight]") and when it is filled.
    const wxChar* tag = nullptr;
    TagTurn tagTurn = TagTurn::AfterBase;
    FieldSearch search = FieldSearch::No;
    // Where the base's searched fields stand, in table order among equals (the cheap and likely
    // ones first).
    int searchOrder = 0;
    CFieldShow show{};
    CFieldEdit edit{};
};

using CFieldTable = std::span<const CFieldDesc>;

// --- one level's table

// Whether the options leave the field's caption, cell and SQL column in.
bool IsFieldIncluded(const CFieldDesc& field, const CExportOptions& options);
bool IsFieldSqlIncluded(const CFieldDesc& field, const CExportOptions& options);
// The structure descriptors of the described fields. The fields' conditions are asked with
// `facts`; without them the collection's facts are read when a field has a condition.
void WriteFieldDescriptors(CTextSink& file, CExportOptions& options, CFieldTable fields, const CCollectible& item,
                           const CCollectionFacts* facts = nullptr);
// Sets the field whose element (or alias) is `lowerName` from its text; false when no field has
// that name.
bool ReadFieldElement(CFieldTable fields, CCollectible& item, const wxString& lowerName, const wxString& value);
// The tables' fields that have an SQL column `which` keeps, in SQL order.
std::vector<const CFieldDesc*> GetSqlFields(std::span<const CFieldTable> tables,
                                            const CCollectible::SqlBaseColumns& which);
// The SQL columns of the tables' fields in SQL order, each name after `prefix`, those `which`
// leaves out skipped.
void AddFieldSqlColumns(std::vector<CSqlColumn>& columns, std::span<const CFieldTable> tables,
                        const wxString& prefix, const CExportOptions& options,
                        const CCollectible::SqlBaseColumns& which);

// --- one field as the list, the sorts and Find see it

// The list's text of the field.
wxString GetFieldText(const CFieldDesc& field, const CCollectible& item);
// The order of two items that both have the field.
int CompareFieldValues(const CFieldDesc& field, const CCollectible& mine, const CCollectible& theirs,
                       bool caseSensitive);
// Whether the field sorts by a text; `out` then holds it.
bool GetFieldSortKey(const CFieldDesc& field, const CCollectible& item, CSortText& out);
// Whether the field sorts by a number; `out` then holds it.
bool GetFieldSortValue(const CFieldDesc& field, const CCollectible& item, double& out);
// Whether Find finds the text in one of the fields (those it searches).
bool FieldsContainText(std::span<const CFieldDesc* const> fields, const CCollectible& item, const wxString& text,
                       bool caseSensitive);

// A table's fields by list column, found in one step (the list asks per cell and per
// comparison): the field a column shows and the field a column orders by; and the fields Find
// searches, in their order.
class CFieldIndex
{
public:
    explicit CFieldIndex(CFieldTable fields);

    const CFieldDesc* Shown(unsigned columnId) const { return At(m_shown, columnId); }
    const CFieldDesc* Ordered(unsigned columnId) const { return At(m_ordered, columnId); }
    // The searched fields in search order.
    std::span<const CFieldDesc* const> Searched() const { return m_searched; }

private:
    const CFieldDesc* At(const std::vector<const CFieldDesc*>& fields, unsigned columnId) const
    {
        const unsigned at = columnId - m_first;
        return at < fields.size() ? fields[at] : nullptr;
    }

    unsigned m_first = 0;
    std::vector<const CFieldDesc*> m_shown;
    std::vector<const CFieldDesc*> m_ordered;
    std::vector<const CFieldDesc*> m_searched;
};

// --- a kind: the levels between the base and the kind, lowest first, and its SQL table

struct CKindFields
{
    std::vector<CFieldTable> levels;
    const wxChar* sqlTable = nullptr;
    // Every column's name starts with it; the key is the prefix and "ID".
    const wxChar* sqlPrefix = nullptr;
    CCollectible::SqlBaseColumns sqlBase{};
    // The base column (after the prefix) the kind's own columns follow in the table; null to
    // put them first. The row's values keep them first either way.
    const wxChar* sqlOwnAfter = nullptr;
};

// --- what the list, the sorts, the property view, the templates and Find read of a kind
//
// Each answers for the fields of the kind's levels; false (or nothing) leaves the question to
// the base's code.

// The field of the kind's levels exported as `element`, null for none.
const CFieldDesc* FindKindField(const CKindFields& kind, const wxChar* element);
// The field shown in the list column, null for none.
const CFieldDesc* FindColumnField(const CKindFields& kind, unsigned columnId);
bool GetFieldColumnText(const CKindFields& kind, const CCollectible& item, unsigned columnId, wxString& out);
bool SetFieldColumnText(const CKindFields& kind, CCollectible& item, unsigned columnId, const wxString& text,
                        bool& holds);
bool CompareFieldColumn(const CKindFields& kind, const CCollectible& item, const CCatalogItem& other,
                        unsigned columnId, bool caseSensitive, int& result);
// `sorted` tells whether the field sorts by a text (`out` then holds it) or by a number.
bool GetFieldSortText(const CKindFields& kind, const CCollectible& item, unsigned columnId, CSortText& out,
                      bool& sorted);
// `numbered` tells whether the field sorts by a number (`out` then holds it).
bool GetFieldSortNumber(const CKindFields& kind, const CCollectible& item, unsigned columnId, double& out,
                        bool& numbered);
bool FieldsContainText(const CKindFields& kind, const CCollectible& item, const wxString& text,
                       bool caseSensitive);
// The kind's own level first, then the lower ones.
void AddFieldPropertyPairs(const CKindFields& kind, const CCollectible& item, CStringArray& names,
                           CStringArray& values, bool showEmpty);
// The tags of one turn, lowest level first; false once no placeholder is left.
bool FillFieldTags(const CKindFields& kind, const CCollectible& item, CHtmlTemplate& view, TagTurn turn);

// The kind's own SQL columns (every level's, in SQL order), without the base's.
std::vector<CSqlColumn> GetKindSqlColumns(const CKindFields& kind, const CExportOptions& options);
// The kind's SQL table: the base's columns with the kind's own after `sqlOwnAfter` (first
// without it), keyed by the prefix and "ID".
CSqlTable GetKindSqlTable(const CKindFields& kind, const CExportOptions& options);
// The kind's descriptors, its own level first, then the base's.
void WriteKindStructure(CCollectible& item, const CKindFields& kind, CTextSink& file, CExportOptions& options,
                        int& fieldCounter);
// The base's elements, then every level's.
void ReadKindXmlItem(CCollectible& item, const CKindFields& kind, const CXmlNode* element);

// A kind whose export cells and SQL table, structure and item elements all come from its tables:
// `Kind` names them with a static KindFields().
template <class Base, class Kind>
class CTableKind : public Base
{
public:
    using Base::Base;

    const CKindFields& GetKindFields() const override { return Kind::KindFields(); }
    void WriteStructure(CTextSink& file, CExportOptions& options, int& fieldCounter) override
    {
        WriteKindStructure(*this, Kind::KindFields(), file, options, fieldCounter);
    }
    bool ReadXmlItem(const CXmlNode* item) override
    {
        ReadKindXmlItem(*this, Kind::KindFields(), item);
        return true;
    }

    bool GetColumnText(unsigned columnId, wxString& out) const override
    {
        return GetFieldColumnText(Kind::KindFields(), *this, columnId, out) || Base::GetColumnText(columnId, out);
    }
    bool SetColumnText(unsigned columnId, const wxString& text) override
    {
        bool holds = false;
        if (SetFieldColumnText(Kind::KindFields(), *this, columnId, text, holds))
            return holds;
        return Base::SetColumnText(columnId, text);
    }
    int CompareColumn(const CCatalogItem& other, unsigned columnId, bool caseSensitive) const override
    {
        int result = 0;
        if (CompareFieldColumn(Kind::KindFields(), *this, other, columnId, caseSensitive, result))
            return result;
        return Base::CompareColumn(other, columnId, caseSensitive);
    }
    bool GetSortText(unsigned columnId, CSortText& out) const override
    {
        bool sorted = false;
        if (GetFieldSortText(Kind::KindFields(), *this, columnId, out, sorted))
            return sorted;
        return Base::GetSortText(columnId, out);
    }
    bool GetSortNumber(unsigned columnId, double& out) const override
    {
        bool numbered = false;
        if (GetFieldSortNumber(Kind::KindFields(), *this, columnId, out, numbered))
            return numbered;
        return Base::GetSortNumber(columnId, out);
    }
    bool ContainsText(const wxString& text, bool caseSensitive) const override
    {
        return Base::ContainsText(text, caseSensitive) ||
               FieldsContainText(Kind::KindFields(), *this, text, caseSensitive);
    }
    void GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const override
    {
        AddFieldPropertyPairs(Kind::KindFields(), *this, names, values, showEmpty);
        Base::GetPropertyPairs(names, values, showEmpty);
    }
    bool ReplaceTags(CHtmlTemplate& view, bool full) override
    {
        const CKindFields& kind = Kind::KindFields();
        return FillFieldTags(kind, *this, view, TagTurn::BeforeBase) && Base::ReplaceTags(view, full) &&
               FillFieldTags(kind, *this, view, TagTurn::AfterBase) && FillFieldTags(kind, *this, view, TagTurn::Last);
    }
};

// --- accessors made from members and member functions

namespace field_access {

template <class>
struct Member;
template <class Owner, class Value>
struct Member<Value Owner::*>
{
    using OwnerType = Owner;
};

template <class>
struct Getter;
template <class Owner, class Result>
struct Getter<Result (Owner::*)() const>
{
    using OwnerType = Owner;
};

template <class>
struct Setter;
template <class Owner, class Result, class Arg>
struct Setter<Result (Owner::*)(Arg)>
{
    using OwnerType = Owner;
    using ArgType = std::decay_t<Arg>;
};

// A member's cell value: a text for a CText or wxString, else the number; its setting from a
// text: the leading number of the text.
CCellValue ToCell(const CText& text);
inline CCellValue ToCell(const wxString& text) { return text; }
inline CCellValue ToCell(float value) { return value; }
inline CCellValue ToCell(double value) { return value; }
inline CCellValue ToCell(int32_t value) { return value; }
inline CCellValue ToCell(uint32_t value) { return value; }
void FromText(CText& field, const wxString& text);
inline void FromText(wxString& field, const wxString& text) { field = text; }
void FromText(float& field, const wxString& text);
void FromText(int32_t& field, const wxString& text);
void FromText(uint32_t& field, const wxString& text);
bool IsYes(const wxString& text);

template <auto Set>
void CallSetter(CCollectible& item, const wxString& text)
{
    using Owner = typename Setter<decltype(Set)>::OwnerType;
    (static_cast<Owner&>(item).*Set)(text);
}

template <auto Set>
constexpr CFieldSetter SetterOf()
{
    if constexpr (std::is_null_pointer_v<decltype(Set)>)
        return nullptr;
    else
        return &CallSetter<Set>;
}

} // namespace field_access

namespace field_access {

template <auto M>
constexpr CFieldStoredText StoredOf()
{
    using Owner = typename Member<decltype(M)>::OwnerType;
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(std::declval<const Owner&>().*M)>, CText>)
        return [](const CCollectible& item) -> const CText* { return &(static_cast<const Owner&>(item).*M); };
    else
        return nullptr;
}

} // namespace field_access

// A field kept in a member: a text, a float (two decimals) or an integer.
template <auto M>
inline constexpr CFieldAccess FieldMember = {
    [](const CCollectible& item) -> CCellValue {
        using Owner = typename field_access::Member<decltype(M)>::OwnerType;
        return field_access::ToCell(static_cast<const Owner&>(item).*M);
    },
    [](CCollectible& item, const wxString& text) {
        using Owner = typename field_access::Member<decltype(M)>::OwnerType;
        field_access::FromText(static_cast<Owner&>(item).*M, text);
    },
    field_access::StoredOf<M>(),
};

// A yes/no field kept as an integer, stored back as 1 or 0.
template <auto M>
inline constexpr CFieldAccess FlagMember = {
    [](const CCollectible& item) -> CCellValue {
        using Owner = typename field_access::Member<decltype(M)>::OwnerType;
        return static_cast<const Owner&>(item).*M != 0;
    },
    [](CCollectible& item, const wxString& text) {
        using Owner = typename field_access::Member<decltype(M)>::OwnerType;
        static_cast<Owner&>(item).*M = field_access::IsYes(text) ? 1 : 0;
    },
};

// A field reached through a getter and a setter taking the element's text; without a setter
// the field is written only. `Stored` gives the getter's text as the item keeps it, where it can.
template <auto Get, auto Set = nullptr, CFieldStoredText Stored = nullptr>
inline constexpr CFieldAccess FieldVia = {
    [](const CCollectible& item) -> CCellValue {
        using Owner = typename field_access::Getter<decltype(Get)>::OwnerType;
        return CCellValue((static_cast<const Owner&>(item).*Get)());
    },
    field_access::SetterOf<Set>(),
    Stored,
};

// A field kept in a member object that has its own getter and setter (a year's text).
template <auto M, auto Get, auto Set>
inline constexpr CFieldAccess FieldOfMember = {
    [](const CCollectible& item) -> CCellValue {
        using Owner = typename field_access::Member<decltype(M)>::OwnerType;
        return CCellValue((static_cast<const Owner&>(item).*M.*Get)());
    },
    [](CCollectible& item, const wxString& text) {
        using Owner = typename field_access::Member<decltype(M)>::OwnerType;
        (static_cast<Owner&>(item).*M.*Set)(text);
    },
};

// --- what the list and the editor see, made from members and member functions

namespace field_access {

template <auto M>
using MemberOwner = typename Member<decltype(M)>::OwnerType;

template <class Owner>
const CCollectible* OwnerOf(const CCatalogItem& item)
{
    return dynamic_cast<const Owner*>(&item);
}

template <class Working>
constexpr size_t kEditType = std::is_same_v<Working, wxString> ? 0
                             : std::is_same_v<Working, float>  ? 1
                             : std::is_same_v<Working, double> ? 2
                             : std::is_same_v<Working, int32_t> ? 3
                                                                : 4;

} // namespace field_access

// A text kept in a member: the list shows and sorts the stored text, a cell sets it.
template <auto M>
inline constexpr CFieldShow ShowText = {
    .setText = [](CCollectible& item, const wxString& text) {
        static_cast<field_access::MemberOwner<M>&>(item).*M = text;
        return !text.empty();
    },
    .owner = &field_access::OwnerOf<field_access::MemberOwner<M>>,
};

// A number kept in a member, shown as `Text` gives it and ordered by its value.
template <auto M, auto Text>
inline constexpr CFieldShow ShowNumber = {
    .text = [](const CCollectible& item) -> wxString {
        return (static_cast<const field_access::MemberOwner<M>&>(item).*Text)();
    },
    .number = [](const CCollectible& item) -> double {
        return static_cast<double>(static_cast<const field_access::MemberOwner<M>&>(item).*M);
    },
    .owner = &field_access::OwnerOf<field_access::MemberOwner<M>>,
};

// A measure: a number whose property value is empty at 0.
template <auto M, auto Text>
inline constexpr CFieldShow ShowMeasure = [] {
    CFieldShow show = ShowNumber<M, Text>;
    show.property = [](const CCollectible& item) -> wxString {
        const auto& owner = static_cast<const field_access::MemberOwner<M>&>(item);
        return owner.*M != 0 ? (owner.*Text)() : wxString();
    };
    return show;
}();

// The same with the setting of a list cell.
constexpr CFieldShow WithCellSetter(CFieldShow show, bool (*setText)(CCollectible&, const wxString&))
{
    show.setText = setText;
    return show;
}

// A yes/no flag kept as an integer, ordered by the integer kept.
template <auto M>
inline constexpr CFieldShow ShowFlag = {
    .flag = [](const CCollectible& item) { return static_cast<const field_access::MemberOwner<M>&>(item).*M != 0; },
    .number = [](const CCollectible& item) -> double {
        return static_cast<const field_access::MemberOwner<M>&>(item).*M;
    },
    .owner = &field_access::OwnerOf<field_access::MemberOwner<M>>,
};

// A field the editor edits as `Working` through a getter and a setter (the getter's result and
// the setter's argument converted); a getter giving a stored text lets gathering read its bytes.
template <FieldControl Control, class Working, auto Get, auto Set>
inline constexpr CFieldEdit EditVia = {
    Control,
    field_access::kEditType<Working>,
    [](const CCatalogItem& item, CEditValue& value) {
        using Owner = typename field_access::Getter<decltype(Get)>::OwnerType;
        const auto* object = dynamic_cast<const Owner*>(&item);
        if (!object)
            return false;
        if constexpr (std::is_same_v<Working, wxString>) {
            wxString text = (object->*Get)();
            StoreText(value, text);
        } else {
            value = static_cast<Working>((object->*Get)());
        }
        return true;
    },
    [](CCatalogItem& item, const CEditValue& value) {
        using Owner = typename field_access::Setter<decltype(Set)>::OwnerType;
        using Arg = typename field_access::Setter<decltype(Set)>::ArgType;
        if (auto* object = dynamic_cast<Owner*>(&item))
            (object->*Set)(static_cast<Arg>(std::get<Working>(value)));
    },
    [] {
        using Owner = typename field_access::Getter<decltype(Get)>::OwnerType;
        using Result = decltype((std::declval<const Owner&>().*Get)());
        if constexpr (std::is_same_v<Result, const CText&>)
            return [](const CCatalogItem& item) -> const CText* {
                const auto* object = dynamic_cast<const Owner*>(&item);
                return object ? &(object->*Get)() : nullptr;
            };
        else
            return static_cast<const CText* (*)(const CCatalogItem&)>(nullptr);
    }(),
};

// A year kept in a member object, edited as its text in an edit box.
template <auto M>
inline constexpr CFieldEdit EditYearText = {
    FieldControl::Edit,
    field_access::kEditType<wxString>,
    [](const CCatalogItem& item, CEditValue& value) {
        const auto* object = dynamic_cast<const field_access::MemberOwner<M>*>(&item);
        if (!object)
            return false;
        wxString text = (object->*M).GetText();
        StoreText(value, text);
        return true;
    },
    [](CCatalogItem& item, const CEditValue& value) {
        if (auto* object = dynamic_cast<field_access::MemberOwner<M>*>(&item))
            (object->*M).SetText(std::get<wxString>(value));
    },
};

} // namespace vr
