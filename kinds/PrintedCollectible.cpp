#include "kinds/PrintedCollectible.h"

#include "base/Archive.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "base/XmlDom.h"
#include "model/ExportCells.h"
#include "model/DocumentAccess.h"
#include "model/HtmlTemplate.h"
#include "model/ItemEditor.h"
#include "model/ReferenceEntries.h"

namespace vr {

namespace {

CCollectible::SqlBaseColumns PrintedBaseColumns()
{
    CCollectible::SqlBaseColumns which;
    which.currency = false;
    return which;
}

} // namespace

// --- record

bool CPrintedCollectible::Serialize(CArchive& ar)
{
    return CCollectible::Serialize(ar) && SerializeLevel(ar);
}

bool CPrintedCollectible::SerializeLevel(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteByte(kLevelVersion);
        for (const CText* text : {&m_author, &m_publisher, &m_illustrator, &m_printer, &m_language})
            ar.WriteString(*text);
        ar.WriteInt(m_authorSignature);
        ar.WriteString(m_isbn);
        return true;
    }
    if (ar.ReadByte() != kLevelVersion)
        return false;
    for (CText* text : {&m_author, &m_publisher, &m_illustrator, &m_printer, &m_language})
        ar.ReadString(*text);
    m_authorSignature = ar.ReadInt();
    ar.ReadString(m_isbn);
    return true;
}

bool CPrintedCollectible::HasPrintedFields() const
{
    for (const CText* text : {&m_author, &m_publisher, &m_illustrator, &m_printer, &m_language, &m_isbn})
        if (!text->empty())
            return true;
    return m_authorSignature != 0;
}

// --- search, list and views

bool CPrintedCollectible::ContainsText(const wxString& text, bool caseSensitive) const
{
    if (CCollectible::ContainsText(text, caseSensitive))
        return true;
    for (const CText* field : {&m_author, &m_publisher, &m_illustrator, &m_printer, &m_language, &m_isbn})
        if (TextContains(*field, text, caseSensitive))
            return true;
    return false;
}

const CText* CPrintedCollectible::FieldOfColumn(unsigned columnId) const
{
    switch (columnId) {
    case kColumnAuthor:
        return &m_author;
    case kColumnIllustrator:
        return &m_illustrator;
    case kColumnLanguage:
        return &m_language;
    case kColumnPrinter:
        return &m_printer;
    case kColumnPublisher:
        return &m_publisher;
    default:
        return nullptr;
    }
}

bool CPrintedCollectible::SetColumnText(unsigned columnId, const wxString& text)
{
    auto* field = const_cast<CText*>(FieldOfColumn(columnId));
    if (!field)
        return CCollectible::SetColumnText(columnId, text);
    *field = text;
    return !text.empty();
}

bool CPrintedCollectible::GetColumnText(unsigned columnId, wxString& out) const
{
    const CText* field = FieldOfColumn(columnId);
    if (!field)
        return CCollectible::GetColumnText(columnId, out);
    out = *field;
    return true;
}

int CPrintedCollectible::CompareColumn(const CCatalogItem& otherItem, unsigned columnId, bool caseSensitive) const
{
    const auto* other = dynamic_cast<const CPrintedCollectible*>(&otherItem);
    const CText* mine = FieldOfColumn(columnId);
    if (!other || !mine)
        return CCollectible::CompareColumn(otherItem, columnId, caseSensitive);
    return CompareText(*mine, *other->FieldOfColumn(columnId), caseSensitive);
}

void CPrintedCollectible::GetSummaryLines(CStringArray& lines, size_t maxCount) const
{
    if (lines.size() < maxCount)
        lines.push_back(GetDisplayTitle());
    AddSummaryLineById(lines, maxCount, kIdsPublisher, m_publisher);
    AddSummaryLineById(lines, maxCount, kIdsIllustrator, m_illustrator);
    AddSummaryLineById(lines, maxCount, kIdsPrinter, m_printer);
    AddSummaryLineById(lines, maxCount, kIdsCommentsCaption, GetCommentSummary());
    CCollectible::GetSummaryLines(lines, maxCount);
}

void CPrintedCollectible::GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const
{
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kColumnAuthor), m_author);
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kColumnPublisher), m_publisher);
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kColumnIllustrator), m_illustrator);
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kColumnPrinter), m_printer);
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kColumnLanguage), m_language);
    AddPropertyPair(names, values, showEmpty, wxS("ISBN"), m_isbn);
    AddPropertyPair(names, values, showEmpty, GetColumnCaption(kIdsAuthorSignature),
                    m_authorSignature != 0 ? GetYesText() : GetNoText());
    CCollectible::GetPropertyPairs(names, values, showEmpty);
}

int CPrintedCollectible::GetImageIndex() const
{
    return static_cast<int16_t>(GetCountryFlagIndex(GetCountry()));
}

wxString CPrintedCollectible::GetGroupingText(NodeKind nodeKind) const
{
    switch (nodeKind) {
    case kNodeByAuthor:
        return m_author;
    case kNodeByIllustrator:
        return m_illustrator;
    case kNodeByLanguage:
        return m_language;
    case kNodeByPrinter:
        return m_printer;
    case kNodeByPublisher:
        return m_publisher;
    default:
        // storage, donator, year and the other groupings every collectible has
        return CCollectible::GetGroupingText(nodeKind);
    }
}

bool CPrintedCollectible::ReplaceTags(CHtmlTemplate& view, bool full)
{
    return CCollectible::ReplaceTags(view, full) && view.SetValue(wxS("[author]"), m_author) &&
           view.SetValue(wxS("[illustrator]"), m_illustrator) && view.SetValue(wxS("[isbn]"), m_isbn) &&
           view.SetValue(wxS("[language]"), m_language) && view.SetValue(wxS("[printer]"), m_printer) &&
           view.SetValue(wxS("[publisher]"), m_publisher) &&
           view.SetYesNo(wxS("[authorsignature]"), m_authorSignature != 0);
}

bool CPrintedCollectible::RunEditor(bool isNew, bool imagesPage, bool addImage, bool commentsPage,
                                    CItemList* navigation)
{
    wxString caption;
    if (isNew) {
        const ICollectionAccess* doc = GetActiveDocument();
        caption = wxS("New: ") + (doc ? doc->GetItemTitle(true, true) : wxString());
    } else {
        caption = GetDisplayTitle();
    }
    return RunItemEditor(*this, caption, isNew, navigation, imagesPage, addImage, commentsPage);
}

// --- exports

void CPrintedCollectible::WriteExportRow(CTextSink& file, CExportOptions& options)
{
    if (GetExportFormat(options).IsSqlDump())
        return;
    WriteExportRowStart(file, options);
    CCollectible::WriteExportRow(file, options);
    WriteExportCell(file, options, wxS("author"), m_author);
    WriteExportCell(file, options, wxS("illustrator"), m_illustrator);
    WriteExportCell(file, options, wxS("isbn"), m_isbn);
    WriteExportCell(file, options, wxS("language"), m_language);
    WriteExportCell(file, options, wxS("printer"), m_printer);
    WriteExportCell(file, options, wxS("publisher"), m_publisher);
    WriteExportYesNoCell(file, options, wxS("authorsignature"), m_authorSignature != 0);
    WriteExportRowEnd(file, options);
}

std::vector<CSqlColumn> CPrintedCollectible::GetSqlColumns(const wxString& prefix, const CExportOptions& options)
{
    std::vector<CSqlColumn> columns;
    for (const wxChar* name : {wxS("AUTHOR"), wxS("ILLUSTRATOR"), wxS("ISBN"), wxS("LANGUAGE"), wxS("PRINTER"),
                               wxS("PUBLISHER")})
        columns.push_back(CSqlColumn{prefix + name, kSqlTypeText});
    columns.push_back(CSqlColumn{prefix + wxS("AUTHOR_SIGNATURE"), kSqlTypeFlag});
    AddSqlBaseColumns(columns, prefix, options, PrintedBaseColumns());
    return columns;
}

void CPrintedCollectible::AppendSqlValues(wxString& columns, wxString& values, const wxString& prefix,
                                          const CExportOptions& options) const
{
    AppendSqlString(columns, values, prefix + wxS("AUTHOR"), m_author);
    AppendSqlString(columns, values, prefix + wxS("ILLUSTRATOR"), m_illustrator);
    AppendSqlString(columns, values, prefix + wxS("ISBN"), m_isbn);
    AppendSqlString(columns, values, prefix + wxS("LANGUAGE"), m_language);
    AppendSqlString(columns, values, prefix + wxS("PRINTER"), m_printer);
    AppendSqlString(columns, values, prefix + wxS("PUBLISHER"), m_publisher);
    AppendSqlUnsigned(columns, values, prefix + wxS("AUTHOR_SIGNATURE"), m_authorSignature != 0 ? 1 : 0);
    AppendSqlBaseValues(columns, values, prefix, options, PrintedBaseColumns());
}

void CPrintedCollectible::WriteKindExportHeader(CTextSink& file, CExportOptions& options, const wxString& table,
                                                const wxString& prefix)
{
    const IExportFormat& format = GetExportFormat(options);
    if (format.HasHeaderRow()) {
        WriteExportRowStart(file, options);
        CCollectible::WriteExportHeader(file, options);
        for (const wxChar* caption : {wxS("Author"), wxS("Illustrator"), wxS("ISBN"), wxS("Language"),
                                      wxS("Printer"), wxS("Publisher"), wxS("AuthorSignature")})
            WriteExportTextCell(file, options, wxString(), caption);
        WriteExportRowEnd(file, options);
    } else if (format.IsSqlDump()) {
        WriteSqlDumpHeader(file, options);
        WriteSqlKindTable(file, options, table, prefix + wxS("ID"), GetSqlColumns(prefix, options));
    }
}

void CPrintedCollectible::WriteKindExportRow(CTextSink& file, CExportOptions& options, const wxString& table,
                                             const wxString& prefix)
{
    if (!GetExportFormat(options).IsSqlDump()) {
        CPrintedCollectible::WriteExportRow(file, options);
        return;
    }
    wxString columns, values;
    AppendSqlValues(columns, values, prefix, options);
    WriteSqlItemRow(file, options, table, columns, values);
}

void CPrintedCollectible::WriteStructure(CTextSink& file, CExportOptions& options, int& fieldCounter)
{
    WriteFieldDescriptor(file, options, wxS("author"), wxS("string"), GetColumnCaption(kColumnAuthor));
    WriteFieldDescriptor(file, options, wxS("illustrator"), wxS("string"), GetColumnCaption(kColumnIllustrator));
    WriteFieldDescriptorText(file, options, wxS("isbn"), wxS("string"), wxS("ISBN"));
    WriteFieldDescriptor(file, options, wxS("language"), wxS("string"), GetColumnCaption(kColumnLanguage));
    WriteFieldDescriptor(file, options, wxS("printer"), wxS("string"), GetColumnCaption(kColumnPrinter));
    WriteFieldDescriptor(file, options, wxS("publisher"), wxS("string"), GetColumnCaption(kColumnPublisher));
    WriteFieldDescriptor(file, options, wxS("authorsignature"), wxS("boolean"),
                         CleanLabelText(CLangString(kIdsAuthorSignature).GetText()));
    CCollectible::WriteStructure(file, options, fieldCounter);
}

bool CPrintedCollectible::ReadXmlItem(const CXmlNode* item)
{
    CCollectible::ReadXmlItem(item);
    for (const CXmlNode* child = item->GetChildren(); child; child = child->GetNext()) {
        wxString value;
        if (child->GetType() != XmlNodeType::Element || !GetXmlItemValue(child, value) || value.empty())
            continue;
        const wxString name = child->GetName().Lower();
        if (name == wxS("author"))
            m_author = value;
        else if (name == wxS("illustrator"))
            m_illustrator = value;
        else if (name == wxS("isbn"))
            m_isbn = value;
        else if (name == wxS("language"))
            m_language = value;
        else if (name == wxS("printer"))
            m_printer = value;
        else if (name == wxS("publisher"))
            m_publisher = value;
        else if (name == wxS("authorsignature"))
            m_authorSignature = IsYesText(value) ? 1 : 0;
    }
    return true;
}

} // namespace vr
