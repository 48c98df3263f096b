#include "kinds/FieldTable.h"

#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "base/XmlDom.h"
#include "kinds/ExportCells.h"
#include "kinds/KindHelpers.h"
#include "kinds/SqlDump.h"
#include "model/FieldValue.h"

#include <algorithm>

namespace vr {

namespace field_access {

CCellValue ToCell(const CText& text) { return text.Str(); }
void FromText(CText& field, const wxString& text) { field = text; }
void FromText(float& field, const wxString& text) { field = static_cast<float>(CFieldValue::ParseDouble(text)); }
void FromText(int32_t& field, const wxString& text) { field = ParseLeadingInt(text); }
bool IsYes(const wxString& text) { return IsYesText(text); }

} // namespace field_access

namespace {

struct CellWriter
{
    CTextSink& file;
    const CExportOptions& options;
    const wxString element;

    void operator()(const wxString& text) const { WriteExportCell(file, options, element, text); }
    void operator()(float value) const { WriteExportFloatCell(file, options, element, value); }
    void operator()(double value) const { WriteExportDoubleCell(file, options, element, value); }
    void operator()(int32_t value) const { WriteExportIntCell(file, options, element, value); }
    void operator()(bool value) const { WriteExportYesNoCell(file, options, element, value); }
};

struct SqlAppender
{
    wxString& columns;
    wxString& values;
    const wxString column;

    void operator()(const wxString& text) const { AppendSqlString(columns, values, column, text); }
    void operator()(float value) const { AppendSqlFloat(columns, values, column, value); }
    void operator()(double value) const { AppendSqlDouble(columns, values, column, value); }
    void operator()(int32_t value) const { AppendSqlInt(columns, values, column, value); }
    void operator()(bool value) const { AppendSqlUnsigned(columns, values, column, value ? 1 : 0); }
};

// Every level's fields that have a column, in SQL order.
std::vector<const CFieldDesc*> SqlFields(const CKindFields& kind)
{
    std::vector<const CFieldDesc*> fields;
    for (CFieldTable level : kind.levels)
        for (const CFieldDesc& field : level)
            if (field.sqlColumn)
                fields.push_back(&field);
    std::stable_sort(fields.begin(), fields.end(),
                     [](const CFieldDesc* a, const CFieldDesc* b) { return a->sqlOrder < b->sqlOrder; });
    return fields;
}

} // namespace

wxString CFieldTitle::Get() const
{
    switch (source) {
    case Source::Column:
        return GetColumnCaption(id);
    case Source::Label:
        return CleanLabelText(CLangString(id).GetText());
    case Source::Text:
        return text;
    }
    return wxString();
}

void WriteFieldCaptions(CTextSink& file, CExportOptions& options, CFieldTable fields)
{
    for (const CFieldDesc& field : fields)
        WriteExportTextCell(file, options, wxString(), field.header ? field.header : field.element);
}

void WriteFieldCells(CTextSink& file, CExportOptions& options, CFieldTable fields, const CCollectible& item)
{
    for (const CFieldDesc& field : fields)
        std::visit(CellWriter{file, options, field.element}, field.value.get(item));
}

void WriteFieldDescriptors(CTextSink& file, CExportOptions& options, CFieldTable fields)
{
    for (const CFieldDesc& field : fields)
        if (field.structureType)
            WriteFieldDescriptor(file, options, field.element, field.structureType, field.title.Get());
}

bool ReadFieldElement(CFieldTable fields, CCollectible& item, const wxString& lowerName, const wxString& value)
{
    for (const CFieldDesc& field : fields)
        if (field.value.set && lowerName == wxString(field.element).Lower()) {
            field.value.set(item, value);
            return true;
        }
    return false;
}

std::vector<CSqlColumn> GetKindSqlColumns(const CKindFields& kind)
{
    std::vector<CSqlColumn> columns;
    for (const CFieldDesc* field : SqlFields(kind))
        columns.push_back(CSqlColumn{kind.sqlPrefix + wxString(field->sqlColumn), field->sqlType});
    return columns;
}

void AppendKindSqlValues(const CKindFields& kind, const CCollectible& item, wxString& columns, wxString& values)
{
    for (const CFieldDesc* field : SqlFields(kind)) {
        const wxString column = kind.sqlPrefix + wxString(field->sqlColumn);
        if (field->appendSql)
            field->appendSql(item, columns, values, column);
        else
            std::visit(SqlAppender{columns, values, column},
                       field->sqlValue ? field->sqlValue(item) : field->value.get(item));
    }
}

void WriteKindExportHeader(CCollectible& item, const CKindFields& kind, CTextSink& file, CExportOptions& options)
{
    const ExportFormat format = options.GetFormat();
    if (IsCaptionRowFormat(format)) {
        WriteExportRowStart(file, options);
        item.CCollectible::WriteExportHeader(file, options);
        for (CFieldTable level : kind.levels)
            WriteFieldCaptions(file, options, level);
        WriteExportRowEnd(file, options);
    } else if (format == ExportFormat::Sql) {
        item.WriteSqlDumpHeader(file, options);
        std::vector<CSqlColumn> columns;
        CCollectible::AddSqlBaseColumns(columns, kind.sqlPrefix, options, kind.sqlBase);
        auto at = columns.begin();
        if (kind.sqlOwnAfter) {
            const wxString after = kind.sqlPrefix + wxString(kind.sqlOwnAfter);
            at = std::find_if(columns.begin(), columns.end(),
                              [&](const CSqlColumn& column) { return column.name == after; });
            at = at == columns.end() ? at : at + 1;
        }
        const std::vector<CSqlColumn> own = GetKindSqlColumns(kind);
        columns.insert(at, own.begin(), own.end());
        CCollectible::WriteSqlKindTable(file, options, kind.sqlTable, kind.sqlPrefix + wxString(wxS("ID")),
                                        columns);
    }
}

void WriteKindExportRow(CCollectible& item, const CKindFields& kind, CTextSink& file, CExportOptions& options)
{
    if (options.GetFormat() == ExportFormat::Sql) {
        wxString columns, values;
        AppendKindSqlValues(kind, item, columns, values);
        item.AppendSqlBaseValues(columns, values, kind.sqlPrefix, options, kind.sqlBase);
        item.WriteSqlItemRow(file, options, kind.sqlTable, columns, values);
        return;
    }
    WriteExportRowStart(file, options);
    item.CCollectible::WriteExportRow(file, options);
    for (CFieldTable level : kind.levels)
        WriteFieldCells(file, options, level, item);
    WriteExportRowEnd(file, options);
}

void WriteKindStructure(CCollectible& item, const CKindFields& kind, CTextSink& file, CExportOptions& options,
                        int& fieldCounter)
{
    for (auto level = kind.levels.rbegin(); level != kind.levels.rend(); ++level)
        WriteFieldDescriptors(file, options, *level);
    item.CCollectible::WriteStructure(file, options, fieldCounter);
}

void ReadKindXmlItem(CCollectible& item, const CKindFields& kind, const CXmlNode* element)
{
    item.CCollectible::ReadXmlItem(element);
    ForEachXmlItemValue(element, [&](const wxString& name, const wxString& value) {
        for (CFieldTable level : kind.levels)
            ReadFieldElement(level, item, name, value);
    });
}

} // namespace vr
