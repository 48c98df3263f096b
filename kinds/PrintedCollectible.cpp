/*
 * Stores, lists and describes the fields that printed matter adds to a collectible. Serialize
 * chains the base record and SerializeLevel, which a derived kind can also call by itself after a
 * version byte of its own. HasPrintedFields tells such a kind whether the level needs storing.
 * Fields describes the same members as a static table, and MakeKindFields binds that table to a
 * kind's SQL names. A new member therefore has to be added to the record, the emptiness check and
 * the table alike.
 */
#include "kinds/PrintedCollectible.h"

#include "base/Archive.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "kinds/KindHelpers.h"
#include "model/ReferenceEntries.h"
#include "model/SqlDump.h"

namespace vr {

// --- record

bool CPrintedCollectible::Serialize(CArchive& ar)
{
    // The short circuit matters: when the base record fails, the archive stands at no known place,
    // so the level is not attempted.
    return CCollectible::Serialize(ar) && SerializeLevel(ar);
}

bool CPrintedCollectible::SerializeLevel(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteByte(kLevelVersion);
        // The order of this list is the file format; the reading loop below has to name the same
        // five members in the same order.
        for (const CText* text : {&m_author, &m_publisher, &m_illustrator, &m_printer, &m_language})
            ar.WriteString(*text);
        ar.WriteInt(m_authorSignature);
        ar.WriteString(m_isbn);
        return true;
    }
    // An unknown level byte ends the load before any member of this level is touched, though the
    // callers have loaded the base part by then.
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
    // The ISBN belongs in this list even though the record stores it apart from the five texts. A
    // member left out here would be lost when a poster that holds nothing else is saved as version
    // 1.
    for (const CText* text : {&m_author, &m_publisher, &m_illustrator, &m_printer, &m_language, &m_isbn})
        if (!text->empty())
            return true;
    // Any nonzero flag counts, so a signed poster with no texts still gets the level.
    return m_authorSignature != 0;
}

// --- search, list and views

void CPrintedCollectible::GetSummaryLines(CStringArray& lines, size_t maxCount) const
{
    // The title goes in only while there is room, so a maxCount of 0 or a list that is already
    // full gains no title here.
    if (lines.size() < maxCount)
        lines.push_back(GetDisplayTitle());
    AddSummaryLineById(lines, maxCount, kIdsPublisher, m_publisher);
    AddSummaryLineById(lines, maxCount, kIdsIllustrator, m_illustrator);
    AddSummaryLineById(lines, maxCount, kIdsPrinter, m_printer);
    AddSummaryLineById(lines, maxCount, kIdsCommentsCaption, GetCommentSummary());
    // Called last, with the lines so far and the same limit, so that this level's lines take
    // precedence over the base's.
    CCollectible::GetSummaryLines(lines, maxCount);
}

int CPrintedCollectible::GetImageIndex() const
{
    // The cast keeps the low 16 bits as a signed number, so an index of 65535 comes out as -1, the
    // answer for no flag.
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

bool CPrintedCollectible::RunEditor(bool isNew, bool imagesPage, bool addImage, bool commentsPage,
                                    CItemList* navigation)
{
    return EditKindItem(*this, isNew, imagesPage, addImage, commentsPage, navigation);
}

// --- exports

std::span<const CFieldDesc> CPrintedCollectible::Fields()
{
    // the view lists author, publisher, illustrator, printer, language, ISBN and the signature
    // in this order; the tags are filled after the base's in table order
    using P = CPrintedCollectible;
    using F = FieldControl;
    // Row order and propertyOrder are independent: the illustrator is the second row but third in
    // the view, the publisher the sixth row but second in the view. Moving a row changes the order
    // in which tags are filled, not the view.
    static const CFieldDesc fields[] = {
        {.element = wxS("author"), .header = wxS("Author"), .sqlColumn = wxS("AUTHOR"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kColumnAuthor), .value = FieldMember<&P::m_author>,
         .column = kColumnAuthor, .caption = kColumnAuthor, .propertyOrder = 1, .tag = wxS("[author]"),
         .search = FieldSearch::Contains, .show = ShowText<&P::m_author>,
         .edit = EditVia<F::AutoCombo, wxString, &P::GetAuthorText, &P::SetAuthor>},
        {.element = wxS("illustrator"), .header = wxS("Illustrator"), .sqlColumn = wxS("ILLUSTRATOR"),
         .sqlType = kSqlTypeText, .structureType = wxS("string"), .title = ColumnTitle(kColumnIllustrator),
         .value = FieldMember<&P::m_illustrator>, .column = kColumnIllustrator, .caption = kColumnIllustrator,
         .propertyOrder = 3, .tag = wxS("[illustrator]"), .search = FieldSearch::Contains,
         .show = ShowText<&P::m_illustrator>,
         .edit = EditVia<F::AutoCombo, wxString, &P::GetIllustratorText, &P::SetIllustrator>},
        // no list column; the view's caption is the fixed "ISBN"
        {.element = wxS("isbn"), .header = wxS("ISBN"), .sqlColumn = wxS("ISBN"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = FixedTitle(wxS("ISBN")), .value = FieldMember<&P::m_isbn>,
         .captionText = wxS("ISBN"), .propertyOrder = 6, .tag = wxS("[isbn]"), .search = FieldSearch::Contains},
        {.element = wxS("language"), .header = wxS("Language"), .sqlColumn = wxS("LANGUAGE"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kColumnLanguage), .value = FieldMember<&P::m_language>,
         .column = kColumnLanguage, .caption = kColumnLanguage, .propertyOrder = 5, .tag = wxS("[language]"),
         .search = FieldSearch::Contains, .show = ShowText<&P::m_language>,
         .edit = EditVia<F::AutoCombo, wxString, &P::GetLanguageText, &P::SetLanguage>},
        {.element = wxS("printer"), .header = wxS("Printer"), .sqlColumn = wxS("PRINTER"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kColumnPrinter), .value = FieldMember<&P::m_printer>,
         .column = kColumnPrinter, .caption = kColumnPrinter, .propertyOrder = 4, .tag = wxS("[printer]"),
         .search = FieldSearch::Contains, .show = ShowText<&P::m_printer>,
         .edit = EditVia<F::AutoCombo, wxString, &P::GetPrinterText, &P::SetPrinter>},
        {.element = wxS("publisher"), .header = wxS("Publisher"), .sqlColumn = wxS("PUBLISHER"),
         .sqlType = kSqlTypeText, .structureType = wxS("string"), .title = ColumnTitle(kColumnPublisher),
         .value = FieldMember<&P::m_publisher>, .column = kColumnPublisher, .caption = kColumnPublisher,
         .propertyOrder = 2, .tag = wxS("[publisher]"), .search = FieldSearch::Contains,
         .show = ShowText<&P::m_publisher>,
         .edit = EditVia<F::AutoCombo, wxString, &P::GetPublisherText, &P::SetPublisher>},
        {.element = wxS("authorsignature"), .header = wxS("AuthorSignature"), .sqlColumn = wxS("AUTHOR_SIGNATURE"),
         .sqlType = kSqlTypeFlag, .structureType = wxS("boolean"), .title = LabelTitle(kIdsAuthorSignature),
         .value = FlagMember<&P::m_authorSignature>, .caption = kIdsAuthorSignature, .propertyOrder = 7,
         .tag = wxS("[authorsignature]"), .show = ShowFlag<&P::m_authorSignature>,
         .edit = EditVia<F::CheckBox, uint32_t, &P::HasAuthorSignature, &P::SetAuthorSignature>},
    };
    // The span does not own the rows; it stays valid after the return because the table is static.
    return fields;
}

// Each kind passes its own SQL names, as CPoster does with vr_posters and PS_, and gets the same
// field rows.
CKindFields CPrintedCollectible::MakeKindFields(const wxChar* table, const wxChar* prefix)
{
    // books and posters have no currency column
    return CKindFields{{Fields()}, table, prefix, {.currency = false}};
}

} // namespace vr
