#pragma once
// The fields of a collectible level, described once. Each entry names the field's export element,
// its header caption, its SQL column and type, its structure type and title, and how its value
// is read and set; the export header and rows of every format, the SQL dump's table and rows,
// the structure description and the reading of item elements are all produced from the tables.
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

class CTextSink;
class CXmlNode;
struct CCollectionFacts;
struct CSqlColumn;
struct CSqlRow;

// A field's value as its cell takes it: a text, a float or a double with two decimals, a signed
// or unsigned integer, yes/no or a date. The SQL literal follows the same alternative (yes/no
// is 1 or 0).
using CCellValue = std::variant<wxString, float, double, int32_t, uint32_t, bool, CItemDate>;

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
// A cell the value types do not give (a rich text, a year that may be a text).
using CFieldCellWriter = void (*)(CTextSink& file, const CExportOptions& options, std::string_view element,
                                  const CCollectible& item, bool include);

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
    // The option that leaves the caption, the cell and the SQL column out.
    std::optional<ExportInclude> include{};
    // The SQL column stays whatever the include flag says.
    bool sqlIgnoresInclude = false;
    CFieldAccess value{};
    CFieldCellWriter writeCell = nullptr;
    // The SQL column's value where it is not the cell's (a code where the cell has its text).
    CFieldGetter sqlValue = nullptr;
    // Writes the SQL literal itself where no cell value gives it.
    void (*appendSql)(const CCollectible&, CSqlRow& row, std::string_view column) = nullptr;
};

using CFieldTable = std::span<const CFieldDesc>;

// --- one level's table
//
// The conditions of the fields are asked with `facts`; without them the writers read the
// collection's facts when a field has a condition.

// The header captions (formats 1, 7 and 8).
void WriteFieldCaptions(CTextSink& file, CExportOptions& options, CFieldTable fields, const CCollectible& item,
                        const CCollectionFacts* facts = nullptr);
// The cells of one item in the options' format.
void WriteFieldCells(CTextSink& file, CExportOptions& options, CFieldTable fields, const CCollectible& item,
                     const CCollectionFacts* facts = nullptr);
// The structure descriptors of the described fields.
void WriteFieldDescriptors(CTextSink& file, CExportOptions& options, CFieldTable fields, const CCollectible& item,
                           const CCollectionFacts* facts = nullptr);
// Sets the field whose element (or alias) is `lowerName` from its text; false when no field has
// that name.
bool ReadFieldElement(CFieldTable fields, CCollectible& item, const wxString& lowerName, const wxString& value);
// The SQL columns of the tables' fields in SQL order, each name after `prefix`, those `which`
// leaves out skipped; and one item's values of the same columns.
void AddFieldSqlColumns(std::vector<CSqlColumn>& columns, std::span<const CFieldTable> tables,
                        const wxString& prefix, const CExportOptions& options,
                        const CCollectible::SqlBaseColumns& which);
void AppendFieldSqlValues(std::span<const CFieldTable> tables, const CCollectible& item, const wxString& prefix,
                          const CExportOptions& options, const CCollectible::SqlBaseColumns& which, CSqlRow& row);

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

// The kind's own SQL columns (every level's, in SQL order), without the base's.
std::vector<CSqlColumn> GetKindSqlColumns(const CKindFields& kind, const CExportOptions& options);
// Formats 1, 7 and 8: the header row, base captions first; SQL: the dump's comment, the kind's
// table (own columns, then the base's) and the pictures table. Nothing for the other formats.
void WriteKindExportHeader(CCollectible& item, const CKindFields& kind, CTextSink& file, CExportOptions& options);
// SQL: the item's picture rows and its INSERT; else its row, base cells first.
void WriteKindExportRow(CCollectible& item, const CKindFields& kind, CTextSink& file, CExportOptions& options);
// The kind's descriptors, its own level first, then the base's.
void WriteKindStructure(CCollectible& item, const CKindFields& kind, CTextSink& file, CExportOptions& options,
                        int& fieldCounter);
// The base's elements, then every level's.
void ReadKindXmlItem(CCollectible& item, const CKindFields& kind, const CXmlNode* element);

// A kind whose export header and rows, structure and item elements all come from its tables:
// `Kind` names them with a static KindFields().
template <class Base, class Kind>
class CTableKind : public Base
{
public:
    using Base::Base;

    // Formats 1, 7, 8: the header row; 9: the dump's comment, the kind's table and the pictures
    // table.
    void WriteExportHeader(CTextSink& file, CExportOptions& options) override
    {
        WriteKindExportHeader(*this, Kind::KindFields(), file, options);
    }
    // Format 9: the item's picture rows and its INSERT; else the row of the format.
    void WriteExportRow(CTextSink& file, CExportOptions& options) override
    {
        WriteKindExportRow(*this, Kind::KindFields(), file, options);
    }
    void WriteStructure(CTextSink& file, CExportOptions& options, int& fieldCounter) override
    {
        WriteKindStructure(*this, Kind::KindFields(), file, options, fieldCounter);
    }
    bool ReadXmlItem(const CXmlNode* item) override
    {
        ReadKindXmlItem(*this, Kind::KindFields(), item);
        return true;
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
template <class Owner, class Result>
struct Setter<Result (Owner::*)(const wxString&)>
{
    using OwnerType = Owner;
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

} // namespace vr
