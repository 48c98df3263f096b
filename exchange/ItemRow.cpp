/*
 * Turns one collectible into the cells, captions or SQL values of an export row, driven by the
 * field tables of its kind. CRowWalk goes through the fields in one fixed order for both captions
 * and cells, and the format object decides how each is written. Values come as a variant and are
 * sent to the writer of their type by CellWriter for cells and by SqlAppender for SQL. Texts that
 * the item keeps in stored form skip the variant and are passed on as UTF-8 directly. SQL values
 * follow their own order, with the kind's fields ahead of the common ones.
 */
#include "exchange/ItemRow.h"

#include "base/XmlWriter.h"
#include "kinds/Collectible.h"
#include "kinds/FieldTable.h"
#include "model/CustomFields.h"
#include "model/FieldValue.h"
#include "model/ItemImages.h"
#include "model/ItemStatus.h"
#include "model/RichComment.h"
#include "model/SqlDump.h"
#include "model/WebLink.h"

#include <string>
#include <variant>
#include <vector>

namespace vr {

namespace {

// A value handed to the format as the cell of its type.
struct CellWriter
{
    const IExportFormat& format;
    CTextSink& file;
    const CExportOptions& options;
    // Only a view: the name it points into must outlive the std::visit call.
    std::string_view element;

    void operator()(const wxString& text) const
    {
        // The buffer needs a name of its own, because the view passed on points into it until the
        // call returns.
        const wxScopedCharBuffer utf8 = text.utf8_str();
        format.WriteCellUtf8(file, options, element, std::string_view(utf8.data(), utf8.length()));
    }
    void operator()(float value) const { format.WriteFloatCell(file, options, element, value); }
    void operator()(double value) const { format.WriteDoubleCell(file, options, element, value); }
    void operator()(int32_t value) const { format.WriteIntCell(file, options, element, value); }
    void operator()(uint32_t value) const { format.WriteUnsignedCell(file, options, element, value); }
    // Without this overload a bool would be promoted to int and written as a number.
    void operator()(bool value) const { format.WriteYesNoCell(file, options, element, value); }
    void operator()(const CItemDate& date) const { format.WriteDateCellUtf8(file, options, element, date); }
    // The comment pointer must not be null, as it is dereferenced unchecked.
    void operator()(const CRichTextValue& text) const { format.WriteCommentCell(file, options, element, *text.comment); }
};

// A value appended to an INSERT's lists as the literal of its type.
struct SqlAppender
{
    CSqlRow& row;
    std::string_view column;

    void operator()(const wxString& text) const
    {
        const wxScopedCharBuffer utf8 = text.utf8_str();
        AppendSqlString(row, column, std::string_view(utf8.data(), utf8.length()));
    }
    void operator()(float value) const { AppendSqlNumber(row, column, value); }
    void operator()(double value) const { AppendSqlNumber(row, column, value); }
    void operator()(int32_t value) const { AppendSqlInt(row, column, value); }
    void operator()(uint32_t value) const { AppendSqlUnsigned(row, column, value); }
    // SQL gets 1 or 0 here, where the cell writer uses a yes/no cell.
    void operator()(bool value) const { AppendSqlUnsigned(row, column, value ? 1 : 0); }
    void operator()(const CItemDate& date) const { AppendSqlDate(row, column, date); }
    void operator()(const CRichTextValue& text) const
    {
        // made in memory kept from row to row
        thread_local std::string rtf;
        AppendSqlString(row, column, text.comment->RtfUtf8(rtf));
    }
};

// Indexed from 0, so entry 0 is "customfield1"; the list must grow along with kCustomFieldCount,
// or the added entries would be empty names.
constexpr std::string_view kCustomFieldElements[kCustomFieldCount] = {"customfield1", "customfield2", "customfield3",
                                                                      "customfield4", "customfield5"};

// One walk over the row: the captions of the header row or the values of the item's row.
class CRowWalk
{
public:
    CRowWalk(CCollectible& item, const CCollectionFacts& facts, CTextSink& file, CExportOptions& options,
             const IExportFormat& format, bool captions)
        : m_item(item), m_facts(facts), m_file(file), m_options(options), m_format(format), m_captions(captions)
    {
    }

    void Walk()
    {
        // This order is the column order of the file: common fields, custom fields, pictures,
        // status, links, the kind's own levels, user fields. Captions and values both pass through
        // here, so a change of order moves them together.
        Fields(CCollectible::Fields());
        if (m_options.fullFieldSet) {
            if (m_facts.rootFields)
                CustomFields(*m_facts.rootFields);
            if (m_options.IsIncluded(ExportInclude::Images))
                m_format.WritePictures(m_file, m_options, m_item.GetImages());
            m_format.WriteStatus(m_file, m_options, m_item.GetStatus());
        }
        if (m_options.IsIncluded(ExportInclude::Links))
            m_format.WriteLinks(m_file, m_options, m_item.GetLinks());
        for (CFieldTable level : m_item.GetKindFields().levels)
            Fields(level);
        UserFields();
    }

private:
    void Fields(CFieldTable fields)
    {
        for (const CFieldDesc& field : fields) {
            // A field without an element name has no place in the cell export, whatever its
            // include flag says.
            if (!field.element || !IsFieldIncluded(field, m_options))
                continue;
            // The test sees the item itself, so in the caption walk it is answered by the item
            // that writes the header.
            if (field.shown && !field.shown(CFieldContext{m_facts, m_options, m_item}))
                continue;
            if (m_captions) {
                // The naming field gives no caption in this walk. For the others the header text
                // is preferred and the element name is the fallback.
                if (!field.namesItem)
                    m_format.WriteCellUtf8(m_file, m_options, {},
                                           CUtf8Name(field.header ? field.header : field.element).View());
                continue;
            }
            const CUtf8Name element(field.element);
            const CText* stored = field.value.stored ? field.value.stored(m_item) : nullptr;
            // The source of the value is picked in a fixed order: the naming field goes to
            // WriteItemName, then a special cell function wins over the stored text, and the
            // general getter comes last. Moving the stored text ahead of `cell` would bypass the
            // special form of such a field.
            if (field.namesItem) {
                if (stored)
                    m_format.WriteItemName(m_file, m_options, element.View(), stored->Utf8());
                else
                    ItemName(element.View(), field.value.get(m_item));
            } else if (field.cell) {
                std::visit(CellWriter{m_format, m_file, m_options, element.View()}, field.cell(m_item));
            } else if (stored) {
                // a kept text goes into the file as it is kept
                m_format.WriteCellUtf8(m_file, m_options, element.View(), stored->Utf8());
            } else {
                std::visit(CellWriter{m_format, m_file, m_options, element.View()}, field.value.get(m_item));
            }
        }
    }

    void ItemName(std::string_view element, const CCellValue& value)
    {
        // A name that is not a text is left out without any cell.
        if (const wxString* name = std::get_if<wxString>(&value)) {
            const wxScopedCharBuffer utf8 = name->utf8_str();
            m_format.WriteItemName(m_file, m_options, element, std::string_view(utf8.data(), utf8.length()));
        }
    }

    void CustomFields(const CCustomFieldSettings& settings)
    {
        for (int i = 0; i < kCustomFieldCount; ++i) {
            // The settings count fields from 0 and the include flags from 1, so i = 0 asks for
            // shown field 0 and include flag 1. Both must agree, and the test comes before the
            // caption branch so that header and rows skip the same fields.
            if (!settings.IsFieldShown(i) || !m_options.IsIncluded(CustomFieldInclude(i + 1)))
                continue;
            if (m_captions)
                m_format.WriteCell(m_file, m_options, wxString(), wxString::Format(wxS("CustomField%d"), i + 1));
            else
                m_format.WriteCellUtf8(m_file, m_options, kCustomFieldElements[i], m_item.GetStoredFieldAt(i).Utf8());
        }
    }

    void UserFields()
    {
        std::vector<CUserFieldCell> cells;
        // The item supplies caption, element and value together, so the caption walk and the value
        // walk ask for the same cells.
        m_item.GetUserFieldCells(cells);
        for (const CUserFieldCell& cell : cells) {
            if (m_captions) {
                m_format.WriteCell(m_file, m_options, wxString(), cell.caption);
                continue;
            }
            // numbers and dates are no texts: a CSV cell keeps a leading minus as it is
            if (cell.value->IsNumberCell())
                m_format.WriteNumberCell(m_file, m_options, cell.element, cell.value->GetExportText(), false);
            else
                m_format.WriteCell(m_file, m_options, cell.element, cell.value->GetExportText());
        }
    }

    CCollectible& m_item;
    const CCollectionFacts& m_facts;
    CTextSink& m_file;
    CExportOptions& m_options;
    const IExportFormat& m_format;
    bool m_captions;
};

// The SQL values of the tables' fields, in SQL order.
void AppendFieldSqlValues(std::span<const CFieldTable> tables, const CCollectible& item, const CKindFields& kind,
                          const CExportOptions& options, CSqlRow& row)
{
    const CUtf8Name prefix(kind.sqlPrefix);
    std::string column;
    // GetSqlFields sets which fields come and in what order, using the kind's base settings; the
    // include test then drops single fields.
    for (const CFieldDesc* field : GetSqlFields(tables, kind.sqlBase)) {
        if (!IsFieldSqlIncluded(*field, options))
            continue;
        // Assigning starts the name again from the prefix while reusing the string's memory;
        // appending alone would pile up the names of earlier fields.
        column.assign(prefix.View());
        column.append(CUtf8Name(field->sqlColumn).View());
        // A field with its own SQL value must not use the stored text, so `stored` stays null for
        // it. The order is then appendSql, stored text, sqlValue, and the general getter.
        const CText* stored = field->value.stored && !field->sqlValue ? field->value.stored(item) : nullptr;
        if (field->appendSql)
            field->appendSql(item, row, column);
        else if (stored)
            AppendSqlString(row, column, stored->Utf8());
        else
            std::visit(SqlAppender{row, column}, field->sqlValue ? field->sqlValue(item) : field->value.get(item));
    }
}

} // namespace

// The facts are taken from the item's document once and serve each walk of this row. The item is
// held by reference and must outlive the row.
CItemRow::CItemRow(CCollectible& item) : m_item(item), m_facts(item.GetDocument()) {}

void CItemRow::WriteCaptions(CTextSink& file, CExportOptions& options, const IExportFormat& format) const
{
    // The walk object holds only references and lives for this one statement.
    CRowWalk(m_item, m_facts, file, options, format, true).Walk();
}

void CItemRow::WriteCells(CTextSink& file, CExportOptions& options, const IExportFormat& format) const
{
    CRowWalk(m_item, m_facts, file, options, format, false).Walk();
}

CSqlTable CItemRow::GetSqlTable(const CExportOptions& options) const { return m_item.GetSqlTable(options); }

wxString CItemRow::GetSqlTableName() const { return m_item.GetKindFields().sqlTable; }

void CItemRow::AppendSqlValues(CSqlRow& row, const CExportOptions& options) const
{
    const CKindFields& kind = m_item.GetKindFields();
    // The kind's fields come first, then the user values, the common fields and the custom fields.
    // The order in which columns are appended is the order of the INSERT's lists.
    AppendFieldSqlValues(kind.levels, m_item, kind, options, row);
    m_item.AppendUserSqlValues(row, options);
    // The helper takes a span of tables, so the single common table is wrapped in an array.
    const CFieldTable base[] = {CCollectible::Fields()};
    AppendFieldSqlValues(base, m_item, kind, options, row);
    // Some kinds have no custom field columns in their table, and their row ends here.
    if (!kind.sqlBase.customFields)
        return;
    const CUtf8Name prefix(kind.sqlPrefix);
    std::string column;
    for (int i = 0; i < kCustomFieldCount; ++i) {
        column.assign(prefix.View());
        column += "CUSTOM_FIELD";
        // Builds a single digit, so i = 0 gives CUSTOM_FIELD1 and the scheme holds for at most
        // nine fields. Unlike the cell walk, no include flag or shown setting is asked, so empty
        // fields are appended too.
        column += static_cast<char>('1' + i);
        AppendSqlString(row, column, m_item.GetStoredFieldAt(i).Utf8());
    }
}

CCatalogItem& CItemRow::GetItem() const { return m_item; }

uint32_t CItemRow::GetIndex() const { return m_item.GetIndex(); }

} // namespace vr
