// Tools > Import on the document: the filters' separators, the guesses of the import dialog, the
// import of rows into the current container with the new reference entries and the numbering,
// and the report.
#include "tests/document/DocTestSupport.h"
#include "tests/common/LanguageFolder.h"

#include "base/LangString.h"
#include "base/ProgramDir.h"
#include "document/ImportCommand.h"
#include "exchange/ImportReader.h"
#include "exchange/ImportRow.h"
#include "kinds/Collectible.h"
#include "kinds/KindFactory.h"
#include "model/ColumnIds.h"
#include "model/Container.h"
#include "model/FieldDef.h"
#include "model/ItemList.h"
#include "model/ReferenceEntries.h"

#include <wx/arrstr.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <memory>

using namespace doctest;
using vr::CImportRow;
using vr::CItemList;
using vrtest::U8;

namespace {

// Fixture for the import tests: a coin collection in a test document, a headless host that records
// the progress, and helpers that fill rows and read cells back. RunImport gets its rows from
// Rows() and puts new collectibles into the root container, where Text() finds them by position.
class ImportCommandTest : public DocTest
{
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        // The factory is registered before the first import, since an import has to make
        // collectibles that fit the collection's kind, here coins.
        vr::SetCollectibleFactory(&vr::MakeKindCollectible);
        doc.GetCollection().SetCollectionKind(vr::kKindCoin);
    }

    // Refills the one list m_rows and returns a reference to it. The Reset at the start means that
    // a second call in the same test replaces the rows of the first, and an earlier reference then
    // shows the new rows. The test deletes no row itself; they are handed to the list.
    CItemList& Rows(std::initializer_list<std::vector<const char*>> rows)
    {
        m_rows.Reset();
        for (const auto& values : rows) {
            auto* row = new CImportRow;
            for (const char* v : values)
                row->AddValue(U8(v));
            m_rows.Add(row);
        }
        return m_rows;
    }
    vr::CContainer& Root() { return *doc.GetCollection().GetRootContainer(); }
    // Reads a cell as text from the collectible at position i of the root container. Imported rows
    // are appended, so the first one has position 0 in an empty container and 1 behind a
    // collectible that was there before.
    wxString Text(size_t i, unsigned column)
    {
        wxString text;
        Root().GetAt(i)->GetColumnText(column, text);
        return text;
    }

    // Declared before doc, so it is constructed first and destroyed last: the document has a host
    // for its whole life.
    vrtest::HeadlessHost host;
    TestDoc doc;
    // Separate from m_rows for the test that builds its 600-value rows in a loop instead of
    // through Rows().
    CItemList wide{true};

private:
    CItemList m_rows{true};
};

// Collects the titles in the order the list holds them, so a comparison with its result checks the
// sorting as well as the names. It works for a list of any entry type whose iteration gives
// pointers with a GetTitle().
template <class List>
std::vector<wxString> Names(const List& list)
{
    std::vector<wxString> names;
    for (const auto* entry : list)
        names.push_back(entry->GetTitle());
    return names;
}

} // namespace

TEST(ImportFilters, SeparatorOfEachFilter)
{
    // Filter numbers start at 1, as the file dialogs count them from their first entry plus one.
    // Filters 2 and 5 share the comma.
    const struct { int filter; wxChar separator; } cases[] = {
        {1, 'x'}, {2, ','}, {3, ';'}, {4, '\t'}, {5, ','},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vr::ImportSeparatorOfFilter(c.filter), c.separator) << c.filter;
    // five filters, each a text and its patterns
    EXPECT_EQ(wxSplit(vr::ImportFileFilters(), '|').size(), 10u);
}

// Checks one import from end to end: counts, new entries, hint, progress and report. The rows hold
// four different countries, and Poland is already in the list, so 4 - 1 = 3 entries are new
// however often a name is repeated.
TEST_F(ImportCommandTest, TenRowsNamingThreeUnknownCountries)
{
    // The lambda gives the entry its title before Add() receives it, so the list has the name when
    // it places the entry.
    doc.GetCollection().GetCountries().Add([] {
        auto* known = new vr::CCountryEntry;
        known->SetTitle(wxS("Poland"));
        return known;
    }());
    CItemList& rows = Rows({{"Chile"}, {"Peru"}, {"Poland"}, {"Chile"}, {"Ghana"}, {"Peru"}, {"Poland"},
                            {"Ghana"}, {"Chile"}, {"Peru"}});
    const std::vector<int> ids{static_cast<int>(vr::kColumnCountry)};
    const vr::ImportOutcome outcome = vr::RunImport(doc, rows, ids, {});
    EXPECT_EQ(outcome.imported, 10);
    EXPECT_EQ(outcome.failed, 0);
    EXPECT_EQ(outcome.countries, 3);
    // Poland was in the list first and still ends up last: the new entries are sorted in, not
    // appended in the order of the rows.
    EXPECT_EQ(Names(doc.GetCollection().GetCountries()), (std::vector<wxString>{wxS("Chile"), wxS("Ghana"), wxS("Peru"), wxS("Poland")}));
    EXPECT_EQ(Root().GetCount(), 10u);
    EXPECT_TRUE(doc.IsModified());
    // Ten collectibles and three countries lead to a single hint, so the views rebuild once for
    // the whole import.
    EXPECT_EQ(doc.hints, std::vector<vr::UpdateHint>{vr::UpdateHint::NodeChanged});
    // progress over every column and row and nine steps more, all of them taken
    EXPECT_EQ(host.range, 1u + 10u + 9u);
    // one column, ten rows, two around the rebuild, three between the four passes, three at the end
    EXPECT_EQ(host.steps, 1 + 10 + 2 + 3 + 3);
    // The progress has to be closed again when RunImport returns.
    EXPECT_FALSE(host.inProgress);
    // The per cent sign in the file name has to come out as it is, which it would not if the path
    // were taken as part of a format.
    EXPECT_EQ(vr::FormatImportReport(outcome, ids, wxS("/tmp/100% a.csv")),
              wxS("Import statistics:\n\nCollectibles:\n\tImported:\t10 items.\n\tFailed:\t\t0 items.\n\n"
                  "1 columns were processed from 1;\n100 % of data from file was used.\t\t\n\n"
                  "New items:\n\tCountries: 3.\n\nFile:\n\t/tmp/100% a.csv"));
}

TEST(ImportReport, InTheInterfaceLanguage)
{
    vrtest::TempDir dir;
    // The language is looked up in the folder Lng below the program folder, so the override points
    // to a temporary folder with just the German file in it. It has to be set before
    // SetInterfaceLanguage.
    vr::SetProgramDirOverride(dir.Path());
    wxFileName::Mkdir(dir.Path() + wxS("Lng"), 0700);
    ASSERT_TRUE(wxCopyFile(vrtest::BinDir() + wxS("Lng/German.lng"), dir.Path() + wxS("Lng/German.lng")));
    ASSERT_TRUE(vr::SetInterfaceLanguage(wxS("German")));
    vr::ImportOutcome outcome;
    outcome.imported = 7;
    outcome.failed = 2;
    outcome.contacts = 1;
    // Column id 0 means that the column is not assigned, so one of two columns counts as
    // processed: 1 * 100 / 2 gives 50 %.
    const std::vector<int> ids{static_cast<int>(vr::kColumnCountry), 0};
    EXPECT_EQ(vr::FormatImportReport(outcome, ids, wxS("a.csv")),
              wxString::FromUTF8("Importstatistik:\n\nSammlungsstücke:\n\tImportiert:\t7 Einträge.\n\tFehlgeschlagen:\t"
                                 "2 Einträge.\n\n1 von 2 Spalten wurden verarbeitet,\n50 % der Daten aus der Datei wurden "
                                 "verwendet.\t\t\n\nNeue Einträge:\n\tKontakte: 1.\n\nDatei:\n\ta.csv"));
    // Both settings outlast the test, so they are put back to their defaults for the tests that
    // follow.
    vr::SetInterfaceLanguage(wxString());
    vr::SetProgramDirOverride(wxString());
}

// A language file is data: a translation that writes another kind of placeholder than the English
// text (a long, an unsigned) still gets the counts, and its "%%" reads as one "%".
class ImportReportLanguage : public vrtest::LanguageFolderTest
{
};

TEST_F(ImportReportLanguage, TakesNoTranslationForAFormat)
{
    Language(wxS("Test"), "[MenuItems]\n"
                          "64300=Neu:\\n\n"
                          "64301=\\tLaender: %lu.\\n\n"
                          "64305=Importiert: %ld, fehlgeschlagen: %lu, %zu von %u Spalten, %ld %% verwendet.\\n%sDatei:\n");
    ASSERT_TRUE(vr::SetInterfaceLanguage(wxS("Test")));
    vr::ImportOutcome outcome;
    outcome.imported = 7;
    outcome.failed = 2;
    outcome.countries = 3;
    const std::vector<int> ids{static_cast<int>(vr::kColumnCountry), 0};
    // The numbers fill the placeholders in order: 7, 2, 1, 2 and 50. The %s in the path stays as
    // text, because the path is not searched for placeholders.
    EXPECT_EQ(vr::FormatImportReport(outcome, ids, wxS("/tmp/100%s.csv")),
              wxS("Importiert: 7, fehlgeschlagen: 2, 1 von 2 Spalten, 50 % verwendet.\nNeu:\n\tLaender: 3.\n\n"
                  "Datei:/tmp/100%s.csv"));
}

TEST_F(ImportCommandTest, IndexFromTheFileOrNumberedOn)
{
    // The collectible with index 41 is the base for numbering: the next two get 42 and 43.
    auto* existing = vr::MakeKindCollectible(vr::kKindCoin);
    existing->SetColumnText(vr::kColumnIndexText, wxS("41"));
    Root().Add(existing);
    const int index = static_cast<int>(vr::kColumnIndexText);
    const int country = static_cast<int>(vr::kColumnCountry);
    // Id 31000 stands for no field, so the values 7 and 3 of the first column are dropped in the
    // last two cases. An empty expected index means the one a fresh collectible has. The first
    // case shows that an index from the file wins although autoNumber is on.
    const struct { const char* what; std::vector<int> ids; bool autoNumber; std::vector<const char*> indexes; } cases[] = {
        {"from the file", {index, country}, true, {"7", "3"}},
        {"numbered on", {31000, country}, true, {"42", "43"}},
        {"not numbered", {31000, country}, false, {"", ""}},
    };
    // without numbering a new collectible keeps the index it was made with
    std::unique_ptr<vr::CCatalogItem> fresh(vr::MakeKindCollectible(vr::kKindCoin));
    wxString freshIndex;
    fresh->GetColumnText(vr::kColumnIndexText, freshIndex);
    for (const auto& c : cases) {
        // Takes away what the previous case imported and leaves the collectible with index 41 at
        // position 0, so that each case numbers on from the same place.
        while (Root().GetCount() > 1)
            Root().Remove(Root().GetAt(1), true);
        CItemList& rows = Rows({{"7", "Chile"}, {"3", "Peru"}});
        vr::ImportChoices choices;
        choices.autoNumber = c.autoNumber;
        EXPECT_EQ(vr::RunImport(doc, rows, c.ids, choices).imported, 2) << c.what;
        ASSERT_EQ(Root().GetCount(), 3u) << c.what;
        const wxString first = *c.indexes[0] ? U8(c.indexes[0]) : freshIndex;
        const wxString second = *c.indexes[1] ? U8(c.indexes[1]) : freshIndex;
        EXPECT_EQ(Text(1, vr::kColumnIndexText), first) << c.what;
        EXPECT_EQ(Text(2, vr::kColumnIndexText), second) << c.what;
    }
}

TEST_F(ImportCommandTest, HeaderEmptyRowsAndZeroYears)
{
    // Of the five rows the first is skipped as the header, the third has two empty cells and
    // counts as failed, and the other three are imported. The second row counts as filled because
    // of its "0", even though its year ends up not set.
    CItemList& rows = Rows({{"Year", "Country"}, {"0", ""}, {"", ""}, {"1990", "Chile"}, {"0", "Peru"}});
    const std::vector<int> ids{static_cast<int>(vr::kColumnYear), static_cast<int>(vr::kColumnCountry)};
    vr::ImportChoices choices;
    choices.firstRowIsHeader = true;
    const vr::ImportOutcome outcome = vr::RunImport(doc, rows, ids, choices);
    // a row whose assigned cells are all empty creates nothing
    EXPECT_EQ(outcome.imported, 3);
    EXPECT_EQ(outcome.failed, 1);
    ASSERT_EQ(Root().GetCount(), 3u);
    // The header's word "Country" must not turn into an entry, and neither must the empty cell.
    EXPECT_EQ(Names(doc.GetCollection().GetCountries()), (std::vector<wxString>{wxS("Chile"), wxS("Peru")}));
    EXPECT_FALSE(vr::AsCollectible(Root().GetAt(0))->IsYearSet());
    EXPECT_EQ(vr::AsCollectible(Root().GetAt(1))->GetYearValue(), 1990);
    EXPECT_FALSE(vr::AsCollectible(Root().GetAt(2))->IsYearSet());

    // kept as a year 0 when the box is off
    choices.zeroYearAsNotSet = false;
    // With the header box still on, the single row of the next import would be skipped.
    choices.firstRowIsHeader = false;
    EXPECT_EQ(vr::RunImport(doc, Rows({{"0", "Peru"}}), ids, choices).imported, 1);
    ASSERT_EQ(Root().GetCount(), 4u);
    EXPECT_TRUE(vr::AsCollectible(Root().GetAt(3))->IsYearSet());
    EXPECT_EQ(vr::AsCollectible(Root().GetAt(3))->GetYearValue(), 0);
}

TEST_F(ImportCommandTest, AFileWiderThanTheDialogsColumnsImportsTheColumnsShown)
{
    // the dialog has column ids for 500 columns; the file's rows have 600 values
    std::vector<int> ids(500, 0);
    // Only column 1 is assigned. Column 550 holds a year but has no id, since ids ends at 499, so
    // RunImport must go by the number of ids and not by the width of the row.
    ids[1] = static_cast<int>(vr::kColumnCountry);
    for (const char* country : {"Chile", "Peru"}) {
        auto* row = new CImportRow;
        for (int i = 0; i < 600; ++i)
            row->AddValue(i == 1 ? U8(country) : i == 550 ? wxString(wxS("1990")) : wxString());
        wide.Add(row);
    }
    const vr::ImportOutcome outcome = vr::RunImport(doc, wide, ids, {});
    EXPECT_EQ(outcome.imported, 2);
    EXPECT_EQ(outcome.failed, 0);
    ASSERT_EQ(Root().GetCount(), 2u);
    EXPECT_EQ(Text(1, vr::kColumnCountry), wxS("Peru"));
    // a value past the shown columns is not taken
    EXPECT_FALSE(vr::AsCollectible(Root().GetAt(0))->IsYearSet());
}

TEST_F(ImportCommandTest, NothingImportedLeavesTheDocumentUnmodified)
{
    // The one value in the row, "x", lies in a column whose id is no field, and the assigned
    // country cell is empty. The row therefore counts as failed, and the document stays as it was.
    const vr::ImportOutcome outcome = vr::RunImport(doc, Rows({{"", "x"}}), {static_cast<int>(vr::kColumnCountry), 31001}, {});
    EXPECT_EQ(outcome.imported, 0);
    EXPECT_EQ(outcome.failed, 1);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.hints.empty());
    EXPECT_EQ(Root().GetCount(), 0u);
}

TEST(ImportReport, SharesAndNewEntries)
{
    vr::ImportOutcome all;
    all.imported = 2;
    all.failed = 1;
    all.countries = 1;
    all.currencies = 2;
    all.qualities = 3;
    all.contacts = 4;
    // Without any column the share is 0 %, with no division by zero. Two of six columns give 33 %,
    // rounded down from 33.3. With no new entries the block "New items" is left out, and in the
    // last case the contacts come before the quality levels.
    const struct { const char* what; vr::ImportOutcome outcome; std::vector<int> ids; const char* report; } cases[] = {
        {"no column at all", {}, {}, "0 columns were processed from 0;\n0 % of data from file was used.\t\t\n\nFile:\n\tf"},
        {"placeholders, 0 and -1 are no fields", {}, {31000, 0, -1, 32839, 31499, 32100},
         "2 columns were processed from 6;\n33 % of data from file was used.\t\t\n\nFile:\n\tf"},
        {"new entries in their order", all, {32839},
         "1 columns were processed from 1;\n100 % of data from file was used.\t\t\n\nNew items:\n"
         "\tCountries: 1.\n\tCurrencies: 2.\n\tContacts: 4.\n\tQuality levels: 3.\n\nFile:\n\tf"},
    };
    for (const auto& c : cases) {
        // Only the end is compared, as the lines with the imported and failed counts are covered
        // by the tests above.
        const wxString report = vr::FormatImportReport(c.outcome, c.ids, wxS("f"));
        EXPECT_TRUE(report.EndsWith(U8(c.report))) << c.what << "\n" << report;
    }
}

TEST_F(ImportCommandTest, GuessesOfTheDialog)
{
    auto* chile = new vr::CCountryEntry;
    chile->SetTitle(wxS("Chile"));
    doc.GetCollection().GetCountries().Add(chile);
    auto* friendEntry = new vr::CContactEntry;
    friendEntry->SetTitle(wxS("Anna"));
    doc.GetCollection().GetContacts().Add(friendEntry);
    // The year is passed in, so the guesses do not depend on the day the test runs.
    const auto guesses = vr::ImportGuesses(doc.GetCollection(), 2026);
    std::vector<unsigned> fields;
    for (const auto& g : guesses)
        fields.push_back(g.field);
    // The order matters: when several guesses fit a column the later one is taken, so the year has
    // to come after the nominal for "2000" to be read as a year.
    EXPECT_EQ(fields, (std::vector<unsigned>{vr::kColumnCountry, vr::kColumnCurrency, vr::kColumnQuality,
                                             vr::kColumnDonator, vr::kColumnNominal, vr::kColumnYear,
                                             vr::kColumnCoinType}));
    // Names match without regard to case, and empty cells are passed over, as is "N/A" in the year
    // column. One value that does not fit, such as 1699, is enough to rule the guess out for the
    // whole column. A column without a guess gets 0.
    const struct { const char* what; std::initializer_list<std::vector<const char*>> rows; std::vector<unsigned> columns; } cases[] = {
        {"country, year, donator",
         {{"CHILE", "1990", "anna", "x"}, {"", "N/A", "", "y"}, {"chile", "2026", "Anna", "z"}},
         {vr::kColumnCountry, vr::kColumnYear, vr::kColumnDonator, 0}},
        {"a year before 1700 is no year", {{"1699"}, {"1990"}}, {0}},
        {"an all-empty column is never guessed, not even as a contact", {{"", "5"}, {"", "10"}}, {0, vr::kColumnNominal}},
        // "2000" is a face value and a year alike: the later guess, the year, wins
        {"the later guess wins", {{"2000"}, {""}}, {vr::kColumnYear}},
        {"coin types in either language", {{"Regular issue coinage"}, {"circulating commemoratives"}}, {vr::kColumnCoinType}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vr::GuessImportColumns(Rows(c.rows), guesses), c.columns) << c.what;
}

TEST_F(ImportCommandTest, CustomCollectionsGuessTheirUserFields)
{
    doc.GetCollection().SetCollectionKind(vr::kKindCustom);
    // Reset comes after the change of kind, and the field definitions are read after both, so the
    // positions below belong to the custom collection.
    doc.GetCollection().Reset();
    const vr::CFieldDefs& defs = doc.GetCollection().GetFieldDefs();
    const auto guesses = vr::ImportGuesses(doc.GetCollection(), 2026);
    ASSERT_GE(guesses.size(), 3u);
    // A user field's column id is the base plus the position of its definition, so a definition at
    // position 2 has the id base + 2. The positions are looked up by type and not written down
    // here.
    EXPECT_EQ(guesses[0].field, vr::kColumnUserFieldBase + static_cast<unsigned>(defs.FindByType(vr::kFieldCountry)));
    EXPECT_EQ(guesses[1].field, vr::kColumnUserFieldBase + static_cast<unsigned>(defs.FindByType(vr::kFieldCurrency)));
    EXPECT_EQ(guesses[2].field, vr::kColumnUserFieldBase + static_cast<unsigned>(defs.FindByType(vr::kFieldQuality)));
}
