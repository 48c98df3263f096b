#include "kinds/Movie.h"

#include "base/Archive.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "base/XmlDom.h"
#include "model/ExportCells.h"
#include "kinds/KindHelpers.h"
#include "model/SqlDump.h"
#include "model/HtmlTemplate.h"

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
    const CMovie* movie = AsSameKind<CMovie>(other);
    if (movie && columnId == kColumnLanguage)
        return CompareText(m_language, movie->m_language, caseSensitive);
    return CCollectible::CompareColumn(other, columnId, caseSensitive);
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
    return view.SetValue(wxS("[title]"), GetTitle()) && view.SetValue(wxS("[director]"), m_director) &&
           view.SetValue(wxS("[producer]"), m_producer) && view.SetValue(wxS("[composer]"), m_composer) &&
           view.SetValue(wxS("[genre]"), m_genre) && view.SetValue(wxS("[language]"), m_language) &&
           view.SetValue(wxS("[runtime]"), GetRuntimeText()) && view.SetValue(wxS("[budget]"), GetBudgetText()) &&
           view.SetValue(wxS("[origtitle]"), m_origTitle) && view.SetYesNo(wxS("[is_colored]"), m_isColored);
}

// --- exports

void CMovie::WriteExportHeader(CTextSink& file, CExportOptions& options)
{
    const ExportFormat format = options.GetFormat();
    if (IsCaptionRowFormat(format)) {
        WriteExportRowStart(file, options);
        CCollectible::WriteExportHeader(file, options);
        for (const wxChar* caption : {wxS("Title"), wxS("Director"), wxS("Producer"), wxS("Composer"), wxS("Genre"),
                                      wxS("Language"), wxS("Is colored"), wxS("Runtime"), wxS("Budget"),
                                      wxS("OrigTitle")})
            WriteExportTextCell(file, options, wxString(), caption);
        WriteExportRowEnd(file, options);
    } else if (format == ExportFormat::Sql) {
        WriteSqlDumpHeader(file, options);
        SqlBaseColumns which;
        which.currency = false;
        std::vector<CSqlColumn> columns;
        AddSqlBaseColumns(columns, kPrefix, options, which);
        // the movie's own columns stand after the country in its table
        const std::vector<CSqlColumn> own = {
            {wxS("ST_TITLE"), kSqlTypeText},    {wxS("ST_DIRECTOR"), kSqlTypeText},
            {wxS("ST_PRODUCER"), kSqlTypeText}, {wxS("ST_COMPOSER"), kSqlTypeText},
            {wxS("ST_GENRE"), kSqlTypeText},    {wxS("ST_LANGUAGE"), kSqlTypeText},
            {wxS("ST_IS_COLORED"), kSqlTypeColored}, {wxS("ST_RUNTIME"), kSqlTypeInt},
            {wxS("ST_BUDGET"), kSqlTypeInt},    {wxS("ST_ORIG_TITLE"), kSqlTypeText},
        };
        auto country = std::find_if(columns.begin(), columns.end(),
                                    [](const CSqlColumn& c) { return c.name == wxS("ST_COUNTRY"); });
        columns.insert(country == columns.end() ? columns.end() : country + 1, own.begin(), own.end());
        WriteSqlKindTable(file, options, kTable, wxS("ST_ID"), columns);
    }
}

void CMovie::WriteExportRow(CTextSink& file, CExportOptions& options)
{
    if (options.GetFormat() == ExportFormat::Sql) {
        wxString columns, values;
        AppendSqlString(columns, values, wxS("ST_TITLE"), GetTitle());
        AppendSqlString(columns, values, wxS("ST_DIRECTOR"), m_director);
        AppendSqlString(columns, values, wxS("ST_PRODUCER"), m_producer);
        AppendSqlString(columns, values, wxS("ST_COMPOSER"), m_composer);
        AppendSqlString(columns, values, wxS("ST_GENRE"), m_genre);
        AppendSqlString(columns, values, wxS("ST_LANGUAGE"), m_language);
        AppendSqlInt(columns, values, wxS("ST_IS_COLORED"), m_isColored ? 1 : 0);
        AppendSqlInt(columns, values, wxS("ST_RUNTIME"), m_runtime);
        AppendSqlInt(columns, values, wxS("ST_BUDGET"), m_budget);
        AppendSqlString(columns, values, wxS("ST_ORIG_TITLE"), m_origTitle);
        SqlBaseColumns which;
        which.currency = false;
        AppendSqlBaseValues(columns, values, kPrefix, options, which);
        WriteSqlItemRow(file, options, kTable, columns, values);
        return;
    }
    WriteExportRowStart(file, options);
    CCollectible::WriteExportRow(file, options);
    WriteExportCell(file, options, wxS("title"), GetTitle());
    WriteExportCell(file, options, wxS("director"), m_director);
    WriteExportCell(file, options, wxS("producer"), m_producer);
    WriteExportCell(file, options, wxS("composer"), m_composer);
    WriteExportCell(file, options, wxS("genre"), m_genre);
    WriteExportCell(file, options, wxS("language"), m_language);
    WriteExportYesNoCell(file, options, wxS("is_colored"), m_isColored != 0);
    WriteExportIntCell(file, options, wxS("runtime"), m_runtime);
    WriteExportIntCell(file, options, wxS("budget"), m_budget);
    WriteExportCell(file, options, wxS("origtitle"), m_origTitle);
    WriteExportRowEnd(file, options);
}

void CMovie::WriteStructure(CTextSink& file, CExportOptions& options, int& fieldCounter)
{
    const auto field = [&](const wxChar* tag, const wxChar* type, unsigned id) {
        WriteFieldDescriptor(file, options, tag, type, GetColumnCaption(id));
    };
    field(wxS("title"), wxS("string"), kIdsTitle);
    field(wxS("director"), wxS("string"), kIdsDirector);
    field(wxS("producer"), wxS("string"), kIdsProducer);
    field(wxS("composer"), wxS("string"), kIdsComposer);
    field(wxS("genre"), wxS("string"), kIdsGenre);
    field(wxS("language"), wxS("string"), kIdsLanguage);
    field(wxS("is_colored"), wxS("boolean"), kIdsColored);
    field(wxS("runtime"), wxS("number"), kIdsRuntime);
    field(wxS("budget"), wxS("number"), kIdsBudget);
    field(wxS("origtitle"), wxS("string"), kIdsOrigTitle);
    CCollectible::WriteStructure(file, options, fieldCounter);
}

bool CMovie::ReadXmlItem(const CXmlNode* item)
{
    CCollectible::ReadXmlItem(item);
    ForEachXmlItemValue(item, [this](const wxString& name, const wxString& value) {
        if (name == wxS("title"))
            SetTitle(value);
        else if (name == wxS("director"))
            m_director = value;
        else if (name == wxS("producer"))
            m_producer = value;
        else if (name == wxS("composer"))
            m_composer = value;
        else if (name == wxS("genre"))
            m_genre = value;
        else if (name == wxS("language"))
            m_language = value;
        else if (name == wxS("origtitle"))
            m_origTitle = value;
        else if (name == wxS("is_colored"))
            m_isColored = IsYesText(value) ? 1 : 0;
        else if (name == wxS("runtime"))
            m_runtime = ParseLeadingInt(value);
        else if (name == wxS("budget"))
            m_budget = ParseLeadingInt(value);
    });
    return true;
}

} // namespace vr
