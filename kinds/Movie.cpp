#include "kinds/Movie.h"

#include "base/Archive.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "kinds/KindHelpers.h"
#include "model/HtmlTemplate.h"
#include "model/SqlDump.h"

#include <algorithm>

namespace vr {

namespace {

constexpr unsigned kIdsComments = 12616; // "&Comments:"
const wxChar* const kPrefix = wxS("ST_");
// The colour flag's column: a movie is in colour unless it says otherwise.
const wxChar* const kSqlTypeColored = wxS("int(2) unsigned NOT NULL default '1'");

} // namespace

// --- record

bool CMovie::Serialize(CArchive& ar)
{
    if (!CCollectible::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        ar.WriteByte(kVersion);
        for (const CText* text : {&m_director, &m_producer, &m_composer, &m_genre})
            ar.WriteString(*text);
        ar.WriteInt(m_runtime);
        ar.WriteString(m_language);
        ar.WriteDWord(m_isColored);
        ar.WriteInt(m_budget);
        ar.WriteString(m_origTitle);
        return true;
    }
    const uint8_t version = ar.ReadByte();
    if (version < 1 || version > kVersion)
        return false;
    for (CText* text : {&m_director, &m_producer, &m_composer, &m_genre})
        ar.ReadString(*text);
    if (version == 1)
        ar.ReadString(); // a text no version after the first used
    m_runtime = ar.ReadInt();
    ar.ReadString(m_language);
    m_isColored = ar.ReadDWord();
    if (version < 3) {
        // the movie's web address of the first versions joins the item's links
        GetLinks().AddUrl(ar.ReadString());
        m_budget = ar.ReadInt();
        return true;
    }
    m_budget = ar.ReadInt();
    ar.ReadString(m_origTitle);
    return true;
}

wxString CMovie::GetRuntimeText() const { return wxString::Format(wxS("%d minutes"), m_runtime); }

wxString CMovie::GetBudgetText() const { return wxString::Format(wxS("%d mln"), m_budget); }

// --- search, list and views

bool CMovie::ContainsText(const wxString& text, bool caseSensitive) const
{
    if (CCollectible::ContainsText(text, caseSensitive))
        return true;
    for (const wxString& field : {m_director.Str(), m_producer.Str(), m_composer.Str(), m_genre.Str(), m_language.Str(),
                                  GetRuntimeText(), GetBudgetText(), m_origTitle.Str()})
        if (TextContains(field, text, caseSensitive))
            return true;
    return false;
}

bool CMovie::SetColumnText(unsigned columnId, const wxString& text)
{
    if (columnId == kColumnLanguage) {
        m_language = text;
        return !text.empty();
    }
    return CCollectible::SetColumnText(columnId, text);
}

bool CMovie::GetColumnText(unsigned columnId, wxString& out) const
{
    if (columnId == kColumnLanguage) {
        out = m_language;
        return true;
    }
    return CCollectible::GetColumnText(columnId, out);
}

int CMovie::CompareColumn(const CCatalogItem& other, unsigned columnId, bool caseSensitive) const
{
    const CMovie* movie = columnId == kColumnLanguage ? AsSameKind<CMovie>(other) : nullptr;
    if (movie)
        return CompareText(m_language, movie->m_language, caseSensitive);
    return CCollectible::CompareColumn(other, columnId, caseSensitive);
}

bool CMovie::GetSortText(unsigned columnId, CSortText& out) const
{
    if (columnId != kColumnLanguage)
        return CCollectible::GetSortText(columnId, out);
    out.stored = &m_language;
    return true;
}

int CMovie::GetImageIndex() const { return GetCountryIconIndex(GetCountry()); }

bool CMovie::Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage, CItemList* navigation)
{
    return EditKindItem(*this, isNew, imagesPage, addImage, commentsPage, navigation);
}

void CMovie::GetSummaryLines(CStringArray& lines, size_t maxCount) const
{
    if (lines.size() < maxCount)
        lines.push_back(GetDisplayTitle());
    AddSummaryLineById(lines, maxCount, kIdsDirector, m_director);
    AddSummaryLineById(lines, maxCount, kIdsProducer, m_producer);
    AddSummaryLineById(lines, maxCount, kIdsGenre, m_genre);
    AddSummaryLineById(lines, maxCount, kIdsComments, GetCommentSummary());
    AddSummaryLineById(lines, maxCount, kIdsCountry, GetCountry());
    AddSummaryLineById(lines, maxCount, kIdsOrigTitle, m_origTitle);
    CCollectible::GetSummaryLines(lines, maxCount);
}

void CMovie::GetPropertyPairs(CStringArray& names, CStringArray& values, bool showEmpty) const
{
    const auto pair = [&](const wxString& caption, const wxString& value) {
        AddPropertyPair(names, values, showEmpty, caption, value);
    };
    pair(GetColumnCaption(kIdsTitle), GetTitle());
    pair(GetColumnCaption(kIdsDirector), m_director);
    pair(GetColumnCaption(kIdsProducer), m_producer);
    pair(GetColumnCaption(kColumnLanguage), m_language);
    pair(GetColumnCaption(kIdsColored), YesNoWord(m_isColored));
    pair(GetColumnCaption(kIdsComposer), m_composer);
    pair(GetColumnCaption(kIdsGenre), m_genre);
    pair(GetColumnCaption(kIdsOrigTitle), m_origTitle);
    pair(GetColumnCaption(kIdsRuntime), GetRuntimeText());
    pair(GetColumnCaption(kIdsBudget), GetBudgetText());
    CCollectible::GetPropertyPairs(names, values, showEmpty);
}

bool CMovie::ReplaceTags(CHtmlTemplate& view, bool full)
{
    if (!CCollectible::ReplaceTags(view, full))
        return false;
    return view.SetValueOf(wxS("[title]"), [&] { return GetTitle(); }) &&
           view.SetValue(wxS("[director]"), m_director) && view.SetValue(wxS("[producer]"), m_producer) &&
           view.SetValue(wxS("[composer]"), m_composer) && view.SetValue(wxS("[genre]"), m_genre) &&
           view.SetValue(wxS("[language]"), m_language) &&
           view.SetValueOf(wxS("[runtime]"), [&] { return GetRuntimeText(); }) &&
           view.SetValueOf(wxS("[budget]"), [&] { return GetBudgetText(); }) &&
           view.SetValue(wxS("[origtitle]"), m_origTitle) && view.SetYesNo(wxS("[is_colored]"), m_isColored);
}

// --- exports

std::span<const CFieldDesc> CMovie::Fields()
{
    static const CFieldDesc fields[] = {
        {.element = wxS("title"), .header = wxS("Title"), .sqlColumn = wxS("TITLE"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kIdsTitle),
         .value = FieldVia<&CMovie::GetTitle, &CMovie::SetTitle>},
        {.element = wxS("director"), .header = wxS("Director"), .sqlColumn = wxS("DIRECTOR"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kIdsDirector), .value = FieldMember<&CMovie::m_director>},
        {.element = wxS("producer"), .header = wxS("Producer"), .sqlColumn = wxS("PRODUCER"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kIdsProducer), .value = FieldMember<&CMovie::m_producer>},
        {.element = wxS("composer"), .header = wxS("Composer"), .sqlColumn = wxS("COMPOSER"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kIdsComposer), .value = FieldMember<&CMovie::m_composer>},
        {.element = wxS("genre"), .header = wxS("Genre"), .sqlColumn = wxS("GENRE"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kIdsGenre), .value = FieldMember<&CMovie::m_genre>},
        {.element = wxS("language"), .header = wxS("Language"), .sqlColumn = wxS("LANGUAGE"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kIdsLanguage), .value = FieldMember<&CMovie::m_language>},
        {.element = wxS("is_colored"), .header = wxS("Is colored"), .sqlColumn = wxS("IS_COLORED"),
         .sqlType = kSqlTypeColored, .structureType = wxS("boolean"), .title = ColumnTitle(kIdsColored),
         .value = FlagMember<&CMovie::m_isColored>},
        {.element = wxS("runtime"), .header = wxS("Runtime"), .sqlColumn = wxS("RUNTIME"), .sqlType = kSqlTypeInt,
         .structureType = wxS("number"), .title = ColumnTitle(kIdsRuntime), .value = FieldMember<&CMovie::m_runtime>},
        {.element = wxS("budget"), .header = wxS("Budget"), .sqlColumn = wxS("BUDGET"), .sqlType = kSqlTypeInt,
         .structureType = wxS("number"), .title = ColumnTitle(kIdsBudget), .value = FieldMember<&CMovie::m_budget>},
        {.element = wxS("origtitle"), .header = wxS("OrigTitle"), .sqlColumn = wxS("ORIG_TITLE"),
         .sqlType = kSqlTypeText, .structureType = wxS("string"), .title = ColumnTitle(kIdsOrigTitle),
         .value = FieldMember<&CMovie::m_origTitle>},
    };
    return fields;
}

const CKindFields& CMovie::KindFields()
{
    static const CKindFields kind{{Fields()}, kTable, kPrefix, {.currency = false}, wxS("COUNTRY")};
    return kind;
}

} // namespace vr
