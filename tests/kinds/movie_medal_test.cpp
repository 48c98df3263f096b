// Movies and medals: their records of every version, searches, list columns, views, templates,
// exports, SQL tables and item XML.
#include "base/XmlDom.h"
#include "exchange/ItemExport.h"
#include "exchange/ItemXml.h"
#include "kinds/Medal.h"
#include "kinds/Movie.h"
#include "model/HtmlTemplate.h"
#include "tests/kinds/KindFieldSupport.h"
#include "tests/kinds/TestKind.h"

#include <gtest/gtest.h>

using namespace vr;
using namespace vrtest;
using namespace vrtest::kinds;

namespace {

// In record order: director, producer, composer, genre.
const Bytes kFourNames = Concat({Str("Lang"), Str("Pommer"), Str("Huppertz"), Str("Drama")});

// The pair of a caption, or null.
const wxString* PairValue(const CStringArray& names, const CStringArray& values, const wxString& caption)
{
    // The two arrays run in parallel, so the index of a caption is also that of its value. With a
    // repeated caption the first one wins. The pointer leads into the caller's array and is no
    // longer valid once that array is cleared or refilled.
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == caption)
            return &values[i];
    return nullptr;
}

} // namespace

// --- movie

TEST(MovieRecord, EveryVersionLoads)
{
    // Version 1 has one more text after the four names, which is read and thrown away. Versions 1
    // and 2 keep a single link before the budget. Version 3 has no link and ends with the original
    // title.
    const struct
    {
        int version;
        Bytes level;
        const char* link;
        const char* origTitle;
    } cases[] = {
        {1, Concat({{1}, kFourNames, Str("dropped"), DWord(153), Str("German"), DWord(0), Str("http://example.org/m"),
                    DWord(5)}),
         "http://example.org/m", ""},
        {1, Concat({{1}, kFourNames, Str(""), DWord(153), Str("German"), DWord(0), Str(""), DWord(5)}), nullptr, ""},
        {2, Concat({{2}, kFourNames, DWord(153), Str("German"), DWord(0), Str("http://example.org/m"), DWord(5)}),
         "http://example.org/m", ""},
        {2, Concat({{2}, kFourNames, DWord(153), Str("German"), DWord(0), Str(""), DWord(5)}), nullptr, ""},
        {3, Concat({{3}, kFourNames, DWord(153), Str("German"), DWord(0), DWord(5), Str("Metropolis")}), nullptr,
         "Metropolis"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version);
        CMovie movie;
        // The extra byte after the record must stay unread. The one byte remaining shows that the
        // reader took neither more nor less than this version holds.
        CArchive in(Concat({BaseRecord(), c.level, {0x77}}));
        ASSERT_TRUE(movie.Serialize(in));
        EXPECT_EQ(in.Remaining(), 1u);
        EXPECT_TRUE(HasBaseFields(movie));
        EXPECT_EQ(movie.GetDirector(), wxS("Lang"));
        EXPECT_EQ(movie.GetProducer(), wxS("Pommer"));
        EXPECT_EQ(movie.GetComposer(), wxS("Huppertz"));
        EXPECT_EQ(movie.GetGenre(), wxS("Drama"));
        EXPECT_EQ(movie.GetRuntime(), 153);
        EXPECT_EQ(movie.GetLanguage(), wxS("German"));
        EXPECT_EQ(movie.IsColored(), 0u);
        EXPECT_EQ(movie.GetBudget(), 5);
        EXPECT_EQ(Utf8(movie.GetOrigTitle()), c.origTitle);
        // The link of an old record moves into the movie's list of links. An empty one adds no
        // entry, so a null link in the table stands for an empty list.
        if (c.link) {
            ASSERT_EQ(movie.GetLinks().GetCount(), 1u);
            EXPECT_EQ(Utf8(movie.GetLinks().GetUrlAt(0)), c.link);
        } else {
            EXPECT_EQ(movie.GetLinks().GetCount(), 0u);
        }
    }
}

TEST(MovieRecord, StoresVersionThreeEndingWithTheOriginalTitle)
{
    CMovie movie;
    FillBase(movie);
    movie.SetDirector(wxS("Lang"));
    movie.SetProducer(wxS("Pommer"));
    movie.SetComposer(wxS("Huppertz"));
    movie.SetGenre(wxS("Drama"));
    movie.SetRuntime(153);
    movie.SetLanguage(wxS("German"));
    movie.SetColored(1);
    // A negative budget is stored in two's complement, so -2 appears as 0xFFFFFFFE in the expected
    // bytes.
    movie.SetBudget(-2);
    movie.SetOrigTitle(wxS("Metropolis"));
    CArchive out;
    ASSERT_TRUE(movie.Serialize(out));
    // The base part is expected as StoredBaseRecord(), the form in which it is written, while the
    // loading tests feed BaseRecord().
    const Bytes expected = Concat({StoredBaseRecord(), {3}, kFourNames, DWord(153), Str("German"), DWord(1),
                                   DWord(0xFFFFFFFE), Str("Metropolis")});
    EXPECT_EQ(Hex(out.Bytes()), Hex(expected));

    // The values just outside the range 1 to 3. The body has the full version 3 layout, so the
    // version byte is what makes loading fail.
    for (uint8_t version : {0, 4}) {
        CMovie other;
        CArchive in(Concat({BaseRecord(), {version}, kFourNames, DWord(1), Str(""), DWord(0), DWord(0), Str("")}));
        EXPECT_FALSE(other.Serialize(in)) << int(version);
    }
}

TEST(MovieViews, TextsOfRuntimeAndBudget)
{
    TestKindCollection collection;
    collection.SetKind(kKindMovie);
    CMovie movie;
    collection.Take(movie);
    movie.SetTitleText(wxS("Metropolis"));
    // A runtime of 0 still has a text, and so does a budget of 0. That is why both pairs appear
    // below even when empty pairs are left out, whereas the empty director does not.
    EXPECT_EQ(movie.GetRuntimeText(), wxS("0 minutes"));
    EXPECT_EQ(movie.GetBudgetText(), wxS("0 mln"));

    CStringArray names, values;
    movie.GetPropertyPairs(names, values, false);
    ASSERT_NE(PairValue(names, values, wxS("Runtime")), nullptr);
    EXPECT_EQ(*PairValue(names, values, wxS("Runtime")), wxS("0 minutes"));
    EXPECT_EQ(*PairValue(names, values, wxS("Budget")), wxS("0 mln"));
    EXPECT_EQ(names[0], wxS("Title"));
    EXPECT_EQ(values[0], wxS("Metropolis"));
    EXPECT_EQ(PairValue(names, values, wxS("Director")), nullptr);
    // Cleared so that the positions checked next belong to the second call alone.
    names.clear();
    values.clear();
    movie.GetPropertyPairs(names, values, true);
    // Pins the captions of the movie's own fields and their order; the fields of the base may
    // follow after these ten.
    EXPECT_EQ(std::vector<wxString>(names.begin(), names.begin() + 10),
              (std::vector<wxString>{wxS("Title"), wxS("Director"), wxS("Producer"), wxS("Language"), wxS("Colored"),
                                     wxS("Composer"), wxS("Genre"), wxS("Original Title"), wxS("Runtime"),
                                     wxS("Budget")}));

    movie.SetRuntime(153);
    movie.SetDirector(wxS("Lang"));
    movie.SetColored(1);
    CHtmlTemplate view(wxS("[title] ([director]): [runtime], [budget], [is_colored]. [origtitle]"),
                       CHtmlTemplate::ModeRaw);
    movie.ReplaceTags(view, false);
    // Nothing follows the last blank because the original title is still empty: an empty field
    // replaces its tag with nothing.
    EXPECT_EQ(view.Text(), wxS("Metropolis (Lang): 153 minutes, 0 mln, Yes. "));

    movie.SetCountry(wxS("Germany"));
    movie.SetOrigTitle(wxS("Metropolis (1927)"));
    // Clears the date so that it cannot take one of the four summary lines.
    movie.GetIncomeDate().Clear();
    CStringArray lines;
    movie.GetSummaryLines(lines, 4);
    EXPECT_EQ(lines, (CStringArray{wxS("#1 Metropolis"), wxS("Director: Lang"), wxS("Country: Germany"),
                                   wxS("Original Title: Metropolis (1927)")}));
    // a country of the flag database shows its flag
    EXPECT_GE(movie.GetImageIndex(), 0);
    // A country the flag database does not know gives -1, so the flag found above goes with the
    // old country.
    movie.SetCountry(wxS("n/a"));
    EXPECT_EQ(movie.GetImageIndex(), -1);
}

TEST(MovieSearch, EveryFieldAndTheTextsOfTheNumbers)
{
    CMovie plain;
    // Without a date the search has the movie's own texts to match and no digits or names of a
    // date.
    plain.GetIncomeDate().Clear();
    // every movie's runtime text holds "minutes"
    EXPECT_TRUE(plain.ContainsText(wxS("min"), true));
    // The second argument is the case switch: "MLN" finds the "0 mln" of an empty budget when it
    // is false and misses it when it is true.
    EXPECT_TRUE(plain.ContainsText(wxS("MLN"), false));
    EXPECT_FALSE(plain.ContainsText(wxS("MLN"), true));
    CMovie movie;
    movie.GetIncomeDate().Clear();
    movie.SetRuntime(153);
    movie.SetBudget(42);
    movie.SetDirector(wxS("Lang"));
    movie.SetProducer(wxS("Pommer"));
    movie.SetComposer(wxS("Huppertz"));
    movie.SetGenre(wxS("Drama"));
    movie.SetLanguage(wxS("German"));
    movie.SetOrigTitle(wxS("Metropolis"));
    // Fragments are enough, as "tropo" within "Metropolis" shows. The numbers are searched
    // together with their units, so "153 min" matches "153 minutes".
    for (const wxChar* text : {wxS("153 min"), wxS("42 mln"), wxS("Lang"), wxS("Pommer"), wxS("Hupp"), wxS("Dram"),
                               wxS("Germ"), wxS("tropo")})
        EXPECT_TRUE(movie.ContainsText(text, true)) << text;
    EXPECT_FALSE(movie.ContainsText(wxS("Chaplin"), false));
}

TEST(MovieColumns, Language)
{
    CMovie movie;
    // An empty text returns false, the same answer the text columns of the other kinds give.
    EXPECT_FALSE(movie.SetColumnText(CMovie::kColumnLanguage, wxString()));
    EXPECT_TRUE(movie.SetColumnText(CMovie::kColumnLanguage, wxS("german")));
    wxString text;
    ASSERT_TRUE(movie.GetColumnText(CMovie::kColumnLanguage, text));
    EXPECT_EQ(text, wxS("german"));
    CMovie other;
    other.SetLanguage(wxS("German"));
    // Without case the two spellings are equal; with case they differ. Against "English" the first
    // letter decides, g after e, so the result is positive.
    EXPECT_EQ(movie.CompareColumn(other, CMovie::kColumnLanguage, false), 0);
    EXPECT_NE(movie.CompareColumn(other, CMovie::kColumnLanguage, true), 0);
    other.SetLanguage(wxS("English"));
    EXPECT_GT(movie.CompareColumn(other, CMovie::kColumnLanguage, false), 0);
}

TEST(MovieXml, OneTitleElementAndItsFieldsReadBack)
{
    TestKindCollection collection;
    collection.SetKind(kKindMovie);
    CMovie movie;
    collection.Take(movie);
    movie.SetTitleText(wxS("Metropolis"));
    movie.SetRuntime(153);
    movie.SetColored(1);
    movie.SetOrigTitle(wxS("M"));
    wxString xml;
    CExportOptions options = CCollectible::MakePluginXmlOptions();
    ASSERT_TRUE(vr::BuildItemXml(movie, xml, options, false));
    CXmlDocument doc;
    ASSERT_TRUE(doc.Load(xml));
    // The item is the second child of the root, so the walk skips the first one. The name check
    // below guards that position.
    const CXmlNode* item = doc.GetRoot()->GetChildren()->GetNext();
    ASSERT_EQ(item->GetName(), wxS("ITEM"));
    int titles = 0;
    wxString names;
    for (const CXmlNode* child = item->GetChildren(); child; child = child->GetNext())
        if (child->GetName().Lower() == wxS("title")) {
            ++titles;
            // Collects the exact spelling, so the check below also tells which of the two elements
            // was written.
            names << child->GetName();
        }
    EXPECT_EQ(titles, 1);
    EXPECT_EQ(names, wxS("title"));

    // Starts from an empty movie, so each value found after loading must have come from the
    // document.
    CMovie read;
    collection.Take(read);
    ASSERT_TRUE(read.LoadFromXml(xml));
    EXPECT_EQ(read.GetTitle(), wxS("Metropolis"));
    EXPECT_EQ(read.GetRuntime(), 153);
    EXPECT_EQ(read.IsColored(), 1u);
    EXPECT_EQ(read.GetOrigTitle(), wxS("M"));

    // other kinds keep the base's title element
    TestKind other(wxS("Coin"));
    collection.Take(other);
    ASSERT_TRUE(vr::BuildItemXml(other, xml, options, false));
    EXPECT_NE(xml.Find(wxS("<Title>Coin</Title>")), wxNOT_FOUND);
}

TEST(MovieXml, NumbersAndFlagsFromText)
{
    // Numbers take what stands at the front: "120 minutes long" gives 120, " 7 mln" gives 7 in
    // spite of the blank, and "abc" gives 0. The colour flag takes "x" as yes and "no" as no.
    // Element names match in any case.
    const struct
    {
        const char* elements;
        int32_t runtime;
        int32_t budget;
        uint32_t colored;
    } cases[] = {
        {"<Runtime>120 minutes long</Runtime>", 120, 0, 0},
        {"<runtime>abc</runtime><budget>-3</budget>", 0, -3, 0},
        {"<is_colored>x</is_colored><BUDGET> 7 mln</BUDGET>", 0, 7, 1},
        {"<IS_COLORED>no</IS_COLORED>", 0, 0, 0},
    };
    for (const auto& c : cases) {
        CMovie movie;
        ASSERT_TRUE(movie.LoadFromXml(ItemDocument(c.elements)));
        EXPECT_EQ(movie.GetRuntime(), c.runtime) << c.elements;
        EXPECT_EQ(movie.GetBudget(), c.budget) << c.elements;
        EXPECT_EQ(movie.IsColored(), c.colored) << c.elements;
    }
    CMovie movie;
    ASSERT_TRUE(movie.LoadFromXml(ItemDocument("<title>Nosferatu</title><Director>Murnau</Director><producer>Grau"
                                              "</producer><composer>Erdmann</composer><genre>Horror</genre>"
                                              "<language>German</language><origtitle>N</origtitle>")));
    EXPECT_EQ(movie.GetTitle(), wxS("Nosferatu"));
    EXPECT_EQ(movie.GetDirector(), wxS("Murnau"));
    EXPECT_EQ(movie.GetProducer(), wxS("Grau"));
    EXPECT_EQ(movie.GetComposer(), wxS("Erdmann"));
    EXPECT_EQ(movie.GetGenre(), wxS("Horror"));
    EXPECT_EQ(movie.GetLanguage(), wxS("German"));
    EXPECT_EQ(movie.GetOrigTitle(), wxS("N"));
}

TEST(MovieExport, CaptionsCellsAndStructure)
{
    TestKindCollection collection;
    collection.SetKind(kKindMovie);
    CMovie movie;
    collection.Take(movie);
    movie.SetTitleText(wxS("Metropolis"));
    movie.SetRuntime(153);
    CMovie second;
    collection.Take(second);
    for (ExportFormat format : {ExportFormat::SpreadsheetHtml, ExportFormat::Html}) {
        const std::string text = ExportCompact(format, {&movie, &second});
        const size_t headerEnd = text.find("</tr>");
        // The spreadsheet form writes its captions in ordinary td cells, the HTML form in th
        // cells, so the header is counted with a different tag in each.
        const std::string cell = format == ExportFormat::SpreadsheetHtml ? "<td" : "<th";
        // Two movies were exported, so the part after the first row must hold twice as many cells
        // as there are captions.
        EXPECT_EQ(CountOf(text.substr(headerEnd), "<td"), 2 * CountOf(text.substr(0, headerEnd), cell));
        EXPECT_NE(text.find(">Is colored<"), std::string::npos);
        EXPECT_NE(text.find(">OrigTitle<"), std::string::npos);
    }
    const std::string csv = ExportCompact(ExportFormat::Csv, {&movie});
    // After the title come five empty fields, director to language, then the colour flag, runtime
    // 153 and budget 0. The last two semicolons enclose the empty original title, which ends the
    // line.
    EXPECT_NE(csv.find(";Metropolis;;;;;;No;153;0;;\r\n"), std::string::npos) << csv;

    CStringSink sink;
    CExportOptions options = CompactXmlOptions();
    int counter = 0;
    movie.WriteStructure(sink, options, counter);
    const std::string text = sink.Bytes();
    // Offset 0 puts the title first among the descriptors. The check on the original title pins
    // the other end of the movie's own fields, where the base continues with the quality.
    EXPECT_EQ(text.find("<F><Tag>title</Tag><Type>string</Type><Title>Title</Title></F>"), 0u) << text;
    EXPECT_NE(text.find("<Tag>is_colored</Tag><Type>boolean</Type><Title>Colored</Title>"), std::string::npos);
    EXPECT_NE(text.find("<Tag>origtitle</Tag><Type>string</Type><Title>Original Title</Title></F><F><Tag>Quality"),
              std::string::npos);
}

TEST(MovieSql, OwnColumnsAfterTheCountryAndNoCurrency)
{
    TestKindCollection collection;
    collection.SetKind(kKindMovie);
    CMovie movie;
    collection.Take(movie);
    movie.SetTitleText(wxS("Metropolis"));
    // These values test the columns: a flag with all bits set must be written as 1, and a runtime
    // of -1 must keep its sign. The currency is set to show that the movie table gives it no
    // column.
    movie.SetColored(0xFFFFFFFF);
    movie.SetRuntime(-1);
    movie.SetCurrency(wxS("Mark"));
    CExportOptions options;
    options.format = ExportFormat::Sql;
    CStringSink sink;
    // The header has to come before the row, since it creates the table that the row is inserted
    // into.
    vr::WriteItemExportHeader(movie, sink, options);
    vr::WriteItemExportRow(movie, sink, options);
    const std::string sql = sink.Bytes();
    const std::vector<std::string> created = CreatedColumns(sql, "vr_movies");
    EXPECT_EQ(created,
              (std::vector<std::string>{
                  "ST_ID", "ST_INDEX", "ST_EXTERNALID", "ST_COUNTRY", "ST_TITLE", "ST_DIRECTOR", "ST_PRODUCER",
                  "ST_COMPOSER", "ST_GENRE", "ST_LANGUAGE", "ST_IS_COLORED", "ST_RUNTIME", "ST_BUDGET",
                  "ST_ORIG_TITLE", "ST_QUALITY", "ST_DONATOR", "ST_STORAGE", "ST_CREATED", "ST_INCOME", "ST_DUPS",
                  "ST_IS_PRICE", "ST_PRICE", "ST_IS_CATALOG_PRICE", "ST_CATALOG_PRICE", "ST_IS_YEAR", "ST_YEAR",
                  "ST_COMMENTS", "ST_CUSTOM_FIELD1", "ST_CUSTOM_FIELD2", "ST_CUSTOM_FIELD3", "ST_CUSTOM_FIELD4",
                  "ST_CUSTOM_FIELD5"}));
    const auto inserted = InsertedColumns(sql, "vr_movies");
    // Stops the test here if there is no row, because inserted[0] is read next.
    ASSERT_EQ(inserted.size(), 1u);
    // the row lists the movie's own columns first
    EXPECT_EQ(std::vector<std::string>(inserted[0].begin(), inserted[0].begin() + 11),
              (std::vector<std::string>{"ST_TITLE", "ST_DIRECTOR", "ST_PRODUCER", "ST_COMPOSER", "ST_GENRE",
                                        "ST_LANGUAGE", "ST_IS_COLORED", "ST_RUNTIME", "ST_BUDGET", "ST_ORIG_TITLE",
                                        "ST_INDEX"}));
    // Table and row list the same columns in different orders: the table puts the title after the
    // country, the row puts it first. An insert names its columns, so the order may differ, and
    // both lists are sorted before they are compared.
    std::vector<std::string> sortedCreated(created.begin(), created.end()), sortedInserted = inserted[0];
    std::sort(sortedCreated.begin(), sortedCreated.end());
    std::sort(sortedInserted.begin(), sortedInserted.end());
    // The row never names ST_ID, so the table's key column is taken out before comparing.
    std::erase(sortedCreated, std::string("ST_ID"));
    EXPECT_EQ(sortedInserted, sortedCreated);
    // Read along the row's columns: the title, five empty texts from director to language, colour
    // 1, runtime -1, budget 0, no original title, and index 1.
    const std::string lead = "\"Metropolis\",NULL,NULL,NULL,NULL,NULL,1,-1,0,NULL,1,";
    EXPECT_EQ(InsertedValues(sql, "vr_movies").substr(0, lead.size()), lead);
    // The flag is 0 or 1 and its column is unsigned; the runtime column is signed, or the -1 above
    // could not be stored.
    EXPECT_NE(sql.find("`ST_IS_COLORED` int(2) unsigned NOT NULL default '1',"), std::string::npos);
    EXPECT_NE(sql.find("`ST_RUNTIME` int(11) NOT NULL default '0',"), std::string::npos);
}

// --- medal

namespace {

// Each period has a version byte of its own, then the year, then a 1, which is what is written for
// a year given through Set().
const Bytes kPeriods = Concat({{1}, DWord(1941), DWord(1), {1}, DWord(1945), DWord(1)});
// In record order: type, civil flag, category, maker, total awarded, recipient, engraving,
// material.
const Bytes kMedalValues = Concat({Str("Order"), DWord(1), Str("Merit"), Str("Mint"), DWord(1500), Str("Smith"),
                                   Str("For valour"), Str("Silver")});

} // namespace

TEST(MedalRecord, PeriodsFirstAndMaterialLast)
{
    CMedal medal;
    // As with the movies, one more byte follows the record, and it must be the only one left after
    // loading.
    CArchive in(Concat({BaseRecord(), {1}, kPeriods, kMedalValues, {0x77}}));
    ASSERT_TRUE(medal.Serialize(in));
    EXPECT_EQ(in.Remaining(), 1u);
    EXPECT_TRUE(HasBaseFields(medal));
    EXPECT_EQ(medal.GetManufacturedFrom().GetYear(), 1941);
    EXPECT_EQ(medal.GetManufacturedTo().GetYear(), 1945);
    EXPECT_EQ(medal.GetType(), wxS("Order"));
    EXPECT_EQ(medal.IsCivil(), 1u);
    EXPECT_EQ(medal.GetCategory(), wxS("Merit"));
    EXPECT_EQ(medal.GetManufacturedBy(), wxS("Mint"));
    EXPECT_EQ(medal.GetTotalAwarded(), 1500);
    EXPECT_EQ(medal.GetAwardedTo(), wxS("Smith"));
    EXPECT_EQ(medal.GetEngravingString(), wxS("For valour"));
    EXPECT_EQ(medal.GetMaterial(), wxS("Silver"));

    // The same values set by hand must give the bytes read above, so reading and writing are held
    // to one layout.
    CMedal stored;
    FillBase(stored);
    stored.GetManufacturedFrom().Set(1941);
    stored.GetManufacturedTo().Set(1945);
    stored.SetType(wxS("Order"));
    stored.SetCivil(1);
    stored.SetCategory(wxS("Merit"));
    stored.SetManufacturedBy(wxS("Mint"));
    stored.SetTotalAwarded(1500);
    stored.SetAwardedTo(wxS("Smith"));
    stored.SetEngravingString(wxS("For valour"));
    stored.SetMaterial(wxS("Silver"));
    CArchive out;
    ASSERT_TRUE(stored.Serialize(out));
    EXPECT_EQ(Hex(out.Bytes()), Hex(Concat({StoredBaseRecord(), {1}, kPeriods, kMedalValues})));
}

TEST(MedalRecord, UnknownVersionOrPeriodFails)
{
    // Two records have a wrong version of the medal itself, 2 and 0. The other two have a good
    // medal version but a bad version byte in the first or in the second period, so a failure in
    // either period must be passed on.
    const Bytes cases[] = {
        Concat({BaseRecord(), {2}, kPeriods, kMedalValues}),
        Concat({BaseRecord(), {0}, kPeriods, kMedalValues}),
        Concat({BaseRecord(), {1}, {2}, DWord(1941), DWord(1), {1}, DWord(1945), DWord(1), kMedalValues}),
        Concat({BaseRecord(), {1}, {1}, DWord(1941), DWord(1), {3}, DWord(1945), DWord(1), kMedalValues}),
    };
    for (const Bytes& bytes : cases) {
        CMedal medal;
        CArchive in(bytes);
        EXPECT_FALSE(medal.Serialize(in));
    }
    CMedal medal;
    // The record ends after the civil flag. Running out of bytes throws, whereas an unknown
    // version returns false, so callers have to handle both.
    CArchive in(Concat({BaseRecord(), {1}, kPeriods, Str("Order"), DWord(1)}));
    EXPECT_THROW(medal.Serialize(in), CArchiveException);
}

TEST(MedalSearch, PeriodsMatchWholeYearsTheTotalItsDigits)
{
    CMedal medal;
    medal.GetIncomeDate().Clear();
    // Takes the index out of play: 7 occurs in none of the texts searched for.
    medal.SetIndex(7);
    medal.GetManufacturedTo().Set(1945);
    // "194" is part of 1945, but a period matches only by its whole year. The same digits in the
    // total awarded do match, as checked below.
    EXPECT_FALSE(medal.ContainsText(wxS("194"), true));
    EXPECT_TRUE(medal.ContainsText(wxS("1945"), true));
    medal.SetTotalAwarded(1945);
    EXPECT_TRUE(medal.ContainsText(wxS("194"), true));
    // A new medal must find none of the words. This shows that the hits further down come from the
    // fields set there and not from a caption or a default.
    for (const wxChar* text : {wxS("Order"), wxS("Merit"), wxS("Mint"), wxS("Smith"), wxS("valour"), wxS("Silver")}) {
        CMedal other;
        other.GetIncomeDate().Clear();
        EXPECT_FALSE(other.ContainsText(text, false)) << text;
    }
    medal.SetType(wxS("Order"));
    medal.SetCategory(wxS("Merit"));
    medal.SetManufacturedBy(wxS("Mint"));
    medal.SetAwardedTo(wxS("Smith"));
    medal.SetEngravingString(wxS("For valour"));
    medal.SetMaterial(wxS("Silver"));
    for (const wxChar* text : {wxS("order"), wxS("merit"), wxS("mint"), wxS("smith"), wxS("VALOUR"), wxS("silver")}) {
        // Each word is found without regard to case and missed with it, since the letters differ
        // in case from the stored text.
        EXPECT_TRUE(medal.ContainsText(text, false)) << text;
        EXPECT_FALSE(medal.ContainsText(text, true)) << text;
    }
}

TEST(MedalViews, TotalAwardedPairsTagsGroupingAndSummary)
{
    TestKindCollection collection;
    collection.SetKind(kKindMedal);
    CMedal medal;
    collection.Take(medal);
    CStringArray names, values;
    medal.GetPropertyPairs(names, values, false);
    // A total of 0 counts as unknown: the pair is left out here and has an empty value when empty
    // pairs are asked for. The civil flag has a text in both states, so its pair is there with
    // "No".
    EXPECT_EQ(PairValue(names, values, wxS("Total awarded")), nullptr);
    EXPECT_EQ(*PairValue(names, values, wxS("Civil decorations (checked) or military decorations")), wxS("No"));
    names.clear();
    values.clear();
    medal.GetPropertyPairs(names, values, true);
    ASSERT_NE(PairValue(names, values, wxS("Total awarded")), nullptr);
    EXPECT_EQ(*PairValue(names, values, wxS("Total awarded")), wxString());
    EXPECT_EQ(std::vector<wxString>(names.begin(), names.begin() + 8),
              (std::vector<wxString>{wxS("Type"), wxS("Category"), wxS("Material"),
                                     wxS("Civil decorations (checked) or military decorations"),
                                     wxS("Manufactured by"), wxS("Awarded to"), wxS("Engraving string"),
                                     wxS("Total awarded")}));

    medal.GetManufacturedFrom().Set(1941);
    CHtmlTemplate view(wxS("[type]|[civil]|[manufactured_from]-[manufactured_to]|[total_awarded]|[material]|"),
                       CHtmlTemplate::ModeRaw);
    medal.SetMaterial(wxS("Bronze"));
    medal.ReplaceTags(view, false);
    // The empty type gives nothing before the first bar, and the period without a year gives
    // "N/A". The total is written as "0" here, although the property pairs leave it blank.
    EXPECT_EQ(view.Text(), wxS("|No|1941-N/A|0|Bronze|"));

    EXPECT_EQ(medal.GetGroupingText(CMedal::kNodeByMaterial), wxS("Bronze"));
    EXPECT_EQ(medal.GetGroupingText(8), wxString());

    medal.SetTitleText(wxS("Cross"));
    medal.SetCategory(wxS("Merit"));
    // As in the movie test, the date is cleared so that the three lines go to the title, category
    // and material.
    medal.GetIncomeDate().Clear();
    CStringArray lines;
    medal.GetSummaryLines(lines, 3);
    EXPECT_EQ(lines, (CStringArray{wxS("#1 Cross"), wxS("Category: Merit"), wxS("Material: Bronze")}));
    medal.SetCountry(wxS("No Such Land"));
    EXPECT_EQ(medal.GetImageIndex(), -1);
}

TEST(MedalColumns, TypeMaterialAndCategory)
{
    // The three columns must behave alike, so one set of checks runs on each.
    for (unsigned column : {CMedal::kColumnType, CMedal::kColumnMaterial, CMedal::kColumnCategory}) {
        SCOPED_TRACE(column);
        CMedal a, b;
        EXPECT_FALSE(a.SetColumnText(column, wxString()));
        EXPECT_TRUE(a.SetColumnText(column, wxS("alpha")));
        EXPECT_TRUE(b.SetColumnText(column, wxS("Beta")));
        wxString text;
        ASSERT_TRUE(a.GetColumnText(column, text));
        EXPECT_EQ(text, wxS("alpha"));
        // Without case "alpha" comes before "Beta".
        EXPECT_LT(a.CompareColumn(b, column, false), 0);
        EXPECT_GT(a.CompareColumn(b, column, true), 0); // lower case after upper case
        EXPECT_EQ(a.CompareColumn(a, column, true), 0);
    }
    // The loop fills one column at a time and would not notice two columns sharing a field. Here
    // each field has its own value, so a mix-up shows.
    CMedal medal;
    medal.SetType(wxS("Order"));
    medal.SetMaterial(wxS("Gold"));
    medal.SetCategory(wxS("Merit"));
    wxString text;
    medal.GetColumnText(CMedal::kColumnMaterial, text);
    EXPECT_EQ(text, wxS("Gold"));
    medal.GetColumnText(CMedal::kColumnCategory, text);
    EXPECT_EQ(text, wxS("Merit"));
}

TEST(MedalXml, ElementsReadBack)
{
    CMedal medal;
    // "N/A" leaves the second period without a year, and the total takes the leading number of
    // "1500 pieces". Upper and lower case element names are both read.
    ASSERT_TRUE(medal.LoadFromXml(
        ItemDocument("<type>Order</type><civil>yes</civil><category>Merit</category><manufactured_by>Mint"
                     "</manufactured_by><MANUFACTURED_FROM>1941</MANUFACTURED_FROM><manufactured_to>N/A"
                     "</manufactured_to><total_awarded>1500 pieces</total_awarded><awarded_to>Smith</awarded_to>"
                     "<engraving_string>For valour</engraving_string><Material>Silver</Material>")));
    EXPECT_EQ(medal.GetType(), wxS("Order"));
    EXPECT_EQ(medal.IsCivil(), 1u);
    EXPECT_EQ(medal.GetCategory(), wxS("Merit"));
    EXPECT_EQ(medal.GetManufacturedBy(), wxS("Mint"));
    EXPECT_TRUE(medal.GetManufacturedFrom().IsSet());
    EXPECT_EQ(medal.GetManufacturedFrom().GetYear(), 1941);
    EXPECT_FALSE(medal.GetManufacturedTo().IsSet());
    EXPECT_EQ(medal.GetTotalAwarded(), 1500);
    EXPECT_EQ(medal.GetAwardedTo(), wxS("Smith"));
    EXPECT_EQ(medal.GetEngravingString(), wxS("For valour"));
    EXPECT_EQ(medal.GetMaterial(), wxS("Silver"));

    // The period without a year must survive the trip: it is written as "N/A" and read back as not
    // set, not as year 0.
    wxString xml;
    CExportOptions options = CCollectible::MakePluginXmlOptions();
    ASSERT_TRUE(vr::BuildItemXml(medal, xml, options, false));
    CMedal read;
    ASSERT_TRUE(read.LoadFromXml(xml));
    EXPECT_EQ(read.GetManufacturedFrom().GetYear(), 1941);
    EXPECT_FALSE(read.GetManufacturedTo().IsSet());
    EXPECT_EQ(read.GetTotalAwarded(), 1500);
    EXPECT_EQ(read.GetMaterial(), wxS("Silver"));
    EXPECT_EQ(read.IsCivil(), 1u);

    // A total without any digits reads as 0 and does not make loading fail.
    CMedal none;
    ASSERT_TRUE(none.LoadFromXml(ItemDocument("<total_awarded>many</total_awarded>")));
    EXPECT_EQ(none.GetTotalAwarded(), 0);
}

TEST(MedalExport, CaptionsCellsAndStructure)
{
    TestKindCollection collection;
    collection.SetKind(kKindMedal);
    CMedal medal;
    collection.Take(medal);
    medal.SetTotalAwarded(12);
    CMedal second;
    collection.Take(second);
    const std::string sheet = ExportCompact(ExportFormat::SpreadsheetHtml, {&medal, &second});
    const size_t headerEnd = sheet.find("</tr>");
    // The sheet's header uses td cells as well, so one tag counts both parts: two medals must give
    // twice the cells of the caption row.
    EXPECT_EQ(CountOf(sheet.substr(headerEnd), "<td"), 2 * CountOf(sheet.substr(0, headerEnd), "<td"));
    EXPECT_NE(sheet.find(">Engraving String<"), std::string::npos);
    const std::string xml = ExportCompact(ExportFormat::Xml, {&medal});
    EXPECT_NE(xml.find("<civil>No</civil>"), std::string::npos) << xml;
    // The element is written even without a year, holding the same "N/A" that the reader takes as
    // not set.
    EXPECT_NE(xml.find("<manufactured_from>N/A</manufactured_from>"), std::string::npos);
    EXPECT_NE(xml.find("<total_awarded>12</total_awarded>"), std::string::npos);
    // Material comes after the engraving, the order the table and the descriptors below follow
    // too.
    EXPECT_LT(xml.find("<engraving_string"), xml.find("<material"));

    CStringSink sink;
    CExportOptions options = CompactXmlOptions();
    int counter = 0;
    medal.WriteStructure(sink, options, counter);
    const std::string text = sink.Bytes();
    EXPECT_EQ(text.find("<F><Tag>type</Tag><Type>string</Type><Title>Type</Title></F>"), 0u) << text;
    // The periods are declared as numbers and stand side by side, from before to.
    EXPECT_NE(text.find("<Tag>manufactured_from</Tag><Type>number</Type><Title>Year from</Title></F><F><Tag>"
                        "manufactured_to</Tag><Type>number</Type><Title>Year to</Title>"),
              std::string::npos);
    EXPECT_NE(text.find("<Tag>material</Tag><Type>string</Type><Title>Material</Title></F><F><Tag>Quality"),
              std::string::npos);
}

TEST(MedalSql, TableKeyLineAndRows)
{
    TestKindCollection collection;
    collection.SetKind(kKindMedal);
    CMedal medal;
    collection.Take(medal);
    medal.SetCivil(1);
    medal.SetTotalAwarded(-4);
    medal.SetCurrency(wxS("Mark"));
    // Run with and without the year, to show that the option acts on the row but not on the table.
    for (bool year : {true, false}) {
        CExportOptions options;
        options.format = ExportFormat::Sql;
        options.SetIncluded(ExportInclude::Year, year);
        CStringSink sink;
        vr::WriteItemExportHeader(medal, sink, options);
        vr::WriteItemExportRow(medal, sink, options);
        const std::string sql = sink.Bytes();
        // The comma after the key line is part of the expected text, so the key must not be the
        // last entry of the table definition.
        EXPECT_NE(sql.find("  PRIMARY KEY (`MS_ID`),\r\n"), std::string::npos);
        const std::vector<std::string> created = CreatedColumns(sql, "vr_medals");
        EXPECT_EQ(created,
                  (std::vector<std::string>{
                      "MS_ID", "MS_TYPE", "MS_IS_CIVIL", "MS_CATEGORY", "MS_MANUFACTURED_BY", "MS_MANUFACTURED_FROM",
                      "MS_MANUFACTURED_TO", "MS_TOTAL_AWARDED", "MS_AWARDED_TO", "MS_ENGRAVING_STRING", "MS_MATERIAL",
                      "MS_INDEX", "MS_EXTERNALID", "MS_COUNTRY", "MS_CURRENCY", "MS_QUALITY", "MS_DONATOR",
                      "MS_STORAGE", "MS_CREATED", "MS_INCOME", "MS_DUPS", "MS_IS_PRICE", "MS_PRICE",
                      "MS_IS_CATALOG_PRICE", "MS_CATALOG_PRICE", "MS_YEAR", "MS_COMMENTS", "MS_CUSTOM_FIELD1",
                      "MS_CUSTOM_FIELD2", "MS_CUSTOM_FIELD3", "MS_CUSTOM_FIELD4", "MS_CUSTOM_FIELD5"}));
        const auto inserted = InsertedColumns(sql, "vr_medals");
        ASSERT_EQ(inserted.size(), 1u);
        // The row lists the table's columns in the same order without the key MS_ID. It also
        // leaves out the currency, even though the medal has one, and the year when the option is
        // off.
        std::vector<std::string> expected(created.begin() + 1, created.end());
        std::erase(expected, std::string("MS_CURRENCY"));
        if (!year)
            std::erase(expected, std::string("MS_YEAR"));
        EXPECT_EQ(inserted[0], expected);
        // Read along the columns: no type, civil 1, no category, no maker, two periods without a
        // year written as quoted "N/A", and the total -4.
        const std::string lead = "NULL,1,NULL,NULL,\"N/A\",\"N/A\",-4,";
        EXPECT_EQ(InsertedValues(sql, "vr_medals").substr(0, lead.size()), lead);
        // The column is signed with a default of 0, so the negative total of the row above fits
        // it.
        EXPECT_NE(sql.find("`MS_TOTAL_AWARDED` int(11) NOT NULL default '0',"), std::string::npos);
    }
}
