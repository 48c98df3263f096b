/*
 * Stores and loads a movie's record, builds its summary lines and describes its fields for the
 * views, editor, search and exports. Serialize runs the base part first, writes one current layout
 * and reads the older ones by their version byte, moving a web address kept in early records to
 * the item's links. Fields gives one table in which each entry joins a member to its column,
 * caption, tag and editor control, and KindFields wraps that table with the SQL table's name and
 * options. A new stored field therefore needs a place in both branches of Serialize as well as an
 * entry in the table.
 */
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
    // The base's part precedes the version byte in the record, so it has to be read or written
    // before anything below.
    if (!CCollectible::Serialize(ar))
        return false;
    if (ar.IsStoring()) {
        ar.WriteByte(kVersion);
        // The loop fixes the order of the four texts, and the loading loop has to name them in the
        // same order. Swapping two in one place would exchange, say, director and producer without
        // any error.
        for (const CText* text : {&m_director, &m_producer, &m_composer, &m_genre})
            ar.WriteString(*text);
        ar.WriteInt(m_runtime);
        ar.WriteString(m_language);
        ar.WriteDWord(m_isColored);
        ar.WriteInt(m_budget);
        // The original title closes the record and is read back only from version 3 on, so
        // kVersion may not be lower than 3.
        ar.WriteString(m_origTitle);
        return true;
    }
    const uint8_t version = ar.ReadByte();
    // An unknown version is refused before any movie field is read, because the order of the
    // values after it cannot be known. The base part has already been loaded by then.
    if (version < 1 || version > kVersion)
        return false;
    for (CText* text : {&m_director, &m_producer, &m_composer, &m_genre})
        ar.ReadString(*text);
    // The text is dropped but still has to be read: without this the runtime would be taken from
    // the bytes of that string. Version 2 goes straight from the genre to the runtime.
    if (version == 1)
        ar.ReadString(); // a text no version after the first used
    m_runtime = ar.ReadInt();
    ar.ReadString(m_language);
    m_isColored = ar.ReadDWord();
    // Versions 1 and 2 hold the address between the colour flag and the budget, and end with the
    // budget. The early return keeps the read of the original title from running past such a
    // record, and m_origTitle stays as it was.
    if (version < 3) {
        // the movie's web address of the first versions joins the item's links
        GetLinks().AddUrl(ar.ReadString());
        // The address has to be read before this, as it stands ahead of the budget in these
        // versions. Saving the movie again writes the current layout, which has no place for the
        // address, so from then on only the links carry it.
        m_budget = ar.ReadInt();
        return true;
    }
    m_budget = ar.ReadInt();
    ar.ReadString(m_origTitle);
    return true;
}

// Display text only, 95 giving "95 minutes". The field table pairs it with the bare number, which
// is what the field's value works from.
wxString CMovie::GetRuntimeText() const { return wxString::Format(wxS("%d minutes"), m_runtime); }

// The stored number counts millions, so 15 reads "15 mln"; nothing is scaled here.
wxString CMovie::GetBudgetText() const { return wxString::Format(wxS("%d mln"), m_budget); }

// --- search, list and views

int CMovie::GetImageIndex() const { return GetCountryIconIndex(GetCountry()); }

bool CMovie::Edit(bool isNew, bool imagesPage, bool addImage, bool commentsPage, CItemList* navigation)
{
    return EditKindItem(*this, isNew, imagesPage, addImage, commentsPage, navigation);
}

// Lines are offered in order of importance to a reader with little room: whatever comes after
// maxCount is reached is left out, so moving a call changes what a short summary shows. Composer,
// language, runtime and budget get no line of their own here.
void CMovie::GetSummaryLines(CStringArray& lines, size_t maxCount) const
{
    // Guards the one line added directly; the calls below receive maxCount and the list so far.
    if (lines.size() < maxCount)
        lines.push_back(GetDisplayTitle());
    AddSummaryLineById(lines, maxCount, kIdsDirector, m_director);
    AddSummaryLineById(lines, maxCount, kIdsProducer, m_producer);
    AddSummaryLineById(lines, maxCount, kIdsGenre, m_genre);
    AddSummaryLineById(lines, maxCount, kIdsComments, GetCommentSummary());
    AddSummaryLineById(lines, maxCount, kIdsCountry, GetCountry());
    AddSummaryLineById(lines, maxCount, kIdsOrigTitle, m_origTitle);
    // The base adds its lines last, to whatever space the movie's own lines have left.
    CCollectible::GetSummaryLines(lines, maxCount);
}

// --- exports

std::span<const CFieldDesc> CMovie::Fields()
{
    // the view lists the title, director, producer, language, colour, composer, genre, original
    // title, runtime and budget in this order; the colour's tag is filled last
    using F = FieldControl;
    // The entries stand in a different order from the property view, which goes by propertyOrder:
    // language is sixth in the array but has order 4, so it is shown before the composer with 6. A
    // new entry needs a number that fits that sequence. The title belongs to the base and is
    // reached through its getter and setter, and it has no search or editor setting here. Runtime
    // and budget show their worded texts but keep plain integers in their SQL columns.
    static const CFieldDesc fields[] = {
        {.element = wxS("title"), .header = wxS("Title"), .sqlColumn = wxS("TITLE"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kIdsTitle),
         .value = FieldVia<&CMovie::GetTitle, &CMovie::SetTitle>, .caption = kIdsTitle, .propertyOrder = 1,
         .tag = wxS("[title]"), .show = {.text = [](const CCollectible& item) { return item.GetTitle(); }}},
        {.element = wxS("director"), .header = wxS("Director"), .sqlColumn = wxS("DIRECTOR"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kIdsDirector), .value = FieldMember<&CMovie::m_director>,
         .caption = kIdsDirector, .propertyOrder = 2, .tag = wxS("[director]"), .search = FieldSearch::Contains,
         .show = ShowText<&CMovie::m_director>,
         .edit = EditVia<F::AutoCombo, wxString, &CMovie::GetDirectorText, &CMovie::SetDirector>},
        {.element = wxS("producer"), .header = wxS("Producer"), .sqlColumn = wxS("PRODUCER"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kIdsProducer), .value = FieldMember<&CMovie::m_producer>,
         .caption = kIdsProducer, .propertyOrder = 3, .tag = wxS("[producer]"), .search = FieldSearch::Contains,
         .show = ShowText<&CMovie::m_producer>,
         .edit = EditVia<F::AutoCombo, wxString, &CMovie::GetProducerText, &CMovie::SetProducer>},
        {.element = wxS("composer"), .header = wxS("Composer"), .sqlColumn = wxS("COMPOSER"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kIdsComposer), .value = FieldMember<&CMovie::m_composer>,
         .caption = kIdsComposer, .propertyOrder = 6, .tag = wxS("[composer]"), .search = FieldSearch::Contains,
         .show = ShowText<&CMovie::m_composer>,
         .edit = EditVia<F::AutoCombo, wxString, &CMovie::GetComposerText, &CMovie::SetComposer>},
        {.element = wxS("genre"), .header = wxS("Genre"), .sqlColumn = wxS("GENRE"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kIdsGenre), .value = FieldMember<&CMovie::m_genre>,
         .caption = kIdsGenre, .propertyOrder = 7, .tag = wxS("[genre]"), .search = FieldSearch::Contains,
         .show = ShowText<&CMovie::m_genre>,
         .edit = EditVia<F::AutoCombo, wxString, &CMovie::GetGenreText, &CMovie::SetGenre>},
        {.element = wxS("language"), .header = wxS("Language"), .sqlColumn = wxS("LANGUAGE"), .sqlType = kSqlTypeText,
         .structureType = wxS("string"), .title = ColumnTitle(kIdsLanguage), .value = FieldMember<&CMovie::m_language>,
         .column = kColumnLanguage, .caption = kColumnLanguage, .propertyOrder = 4, .tag = wxS("[language]"),
         .search = FieldSearch::Contains, .show = ShowText<&CMovie::m_language>,
         .edit = EditVia<F::AutoCombo, wxString, &CMovie::GetLanguageText, &CMovie::SetLanguage>},
        {.element = wxS("is_colored"), .header = wxS("Is colored"), .sqlColumn = wxS("IS_COLORED"),
         .sqlType = kSqlTypeColored, .structureType = wxS("boolean"), .title = ColumnTitle(kIdsColored),
         .value = FlagMember<&CMovie::m_isColored>, .caption = kIdsColored, .propertyOrder = 5,
         .tag = wxS("[is_colored]"), .tagTurn = TagTurn::Last, .show = ShowFlag<&CMovie::m_isColored>,
         .edit = EditVia<F::CheckBox, uint32_t, &CMovie::IsColored, &CMovie::SetColored>},
        {.element = wxS("runtime"), .header = wxS("Runtime"), .sqlColumn = wxS("RUNTIME"), .sqlType = kSqlTypeInt,
         .structureType = wxS("number"), .title = ColumnTitle(kIdsRuntime), .value = FieldMember<&CMovie::m_runtime>,
         .caption = kIdsRuntime, .propertyOrder = 9, .tag = wxS("[runtime]"), .search = FieldSearch::Contains,
         .show = ShowNumber<&CMovie::m_runtime, &CMovie::GetRuntimeText>,
         .edit = EditVia<F::Edit, int32_t, &CMovie::GetRuntime, &CMovie::SetRuntime>},
        {.element = wxS("budget"), .header = wxS("Budget"), .sqlColumn = wxS("BUDGET"), .sqlType = kSqlTypeInt,
         .structureType = wxS("number"), .title = ColumnTitle(kIdsBudget), .value = FieldMember<&CMovie::m_budget>,
         .caption = kIdsBudget, .propertyOrder = 10, .tag = wxS("[budget]"), .search = FieldSearch::Contains,
         .show = ShowNumber<&CMovie::m_budget, &CMovie::GetBudgetText>,
         .edit = EditVia<F::Edit, int32_t, &CMovie::GetBudget, &CMovie::SetBudget>},
        {.element = wxS("origtitle"), .header = wxS("OrigTitle"), .sqlColumn = wxS("ORIG_TITLE"),
         .sqlType = kSqlTypeText, .structureType = wxS("string"), .title = ColumnTitle(kIdsOrigTitle),
         .value = FieldMember<&CMovie::m_origTitle>, .caption = kIdsOrigTitle, .propertyOrder = 8,
         .tag = wxS("[origtitle]"), .search = FieldSearch::Contains, .show = ShowText<&CMovie::m_origTitle>,
         .edit = EditVia<F::Edit, wxString, &CMovie::GetOrigTitle, &CMovie::SetOrigTitle>},
    };
    // Callers get a view of the static array, not a copy, so the span may be kept for as long as
    // the program runs.
    return fields;
}

const CKindFields& CMovie::KindFields()
{
    // Built once, on the first call, which also builds the array in Fields. That array is complete
    // before this object is, so it is destroyed after it and the span held here does not outlive
    // its entries. The inner braces make a list of field levels, with the movie's table as its
    // single one.
    static const CKindFields kind{{Fields()}, kTable, kPrefix, {.currency = false}, wxS("COUNTRY")};
    return kind;
}

} // namespace vr
