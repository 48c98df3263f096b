#include "kinds/PrintedCollectible.h"

#include "base/Archive.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "kinds/KindHelpers.h"
#include "model/HtmlTemplate.h"
#include "model/ReferenceEntries.h"
#include "model/SqlDump.h"

namespace vr {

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
    const CText* mine = FieldOfColumn(columnId);
    const auto* other = mine ? dynamic_cast<const CPrintedCollectible*>(&otherItem) : nullptr;
    if (!other)
        return CCollectible::CompareColumn(otherItem, columnId, caseSensitive);
    return CompareText(*mine, *other->FieldOfColumn(columnId), caseSensitive);
}

bool CPrintedCollectible::GetSortText(unsigned columnId, CSortText& out) const
{
    out.stored = FieldOfColumn(columnId);
    return out.stored ? true : CCollectible::GetSortText(columnId, out);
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
    return EditKindItem(*this, isNew, imagesPage, addImage, commentsPage, navigation);
}

// --- exports

std::span<const CFieldDesc> CPrintedCollectible::Fields()
{
    static const CFieldDesc fields[] = {
        {.element = wxS("author"), .header = wxS("Author"), .sqlColumn = wxS("AUTHOR"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kColumnAuthor),
         .value = FieldMember<&CPrintedCollectible::m_author>},
        {.element = wxS("illustrator"), .header = wxS("Illustrator"), .sqlColumn = wxS("ILLUSTRATOR"),
         .sqlType = kSqlTypeText, .structureType = wxS("string"), .title = ColumnTitle(kColumnIllustrator),
         .value = FieldMember<&CPrintedCollectible::m_illustrator>},
        {.element = wxS("isbn"), .header = wxS("ISBN"), .sqlColumn = wxS("ISBN"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = FixedTitle(wxS("ISBN")),
         .value = FieldMember<&CPrintedCollectible::m_isbn>},
        {.element = wxS("language"), .header = wxS("Language"), .sqlColumn = wxS("LANGUAGE"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kColumnLanguage),
         .value = FieldMember<&CPrintedCollectible::m_language>},
        {.element = wxS("printer"), .header = wxS("Printer"), .sqlColumn = wxS("PRINTER"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kColumnPrinter),
         .value = FieldMember<&CPrintedCollectible::m_printer>},
        {.element = wxS("publisher"), .header = wxS("Publisher"), .sqlColumn = wxS("PUBLISHER"),
         .sqlType = kSqlTypeText, .structureType = wxS("string"), .title = ColumnTitle(kColumnPublisher),
         .value = FieldMember<&CPrintedCollectible::m_publisher>},
        {.element = wxS("authorsignature"), .header = wxS("AuthorSignature"), .sqlColumn = wxS("AUTHOR_SIGNATURE"),
         .sqlType = kSqlTypeFlag, .structureType = wxS("boolean"), .title = LabelTitle(kIdsAuthorSignature),
         .value = FlagMember<&CPrintedCollectible::m_authorSignature>},
    };
    return fields;
}

CKindFields CPrintedCollectible::MakeKindFields(const wxChar* table, const wxChar* prefix)
{
    // books and posters have no currency column
    return CKindFields{{Fields()}, table, prefix, {.currency = false}};
}

} // namespace vr
