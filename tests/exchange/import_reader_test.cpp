/*
 * Tests for the import reader, from splitting a single CSV line up to reading whole files from
 * disk. The lower tests call the parsing functions on literals, and the file tests write exact
 * bytes into a temporary folder and pass the path to ReadImportFile. Most tests loop over a table
 * of cases, and RowsOf turns the resulting item list into nested vectors of strings that compare
 * and print easily. ReadImportFile reports through its returned message, where an empty string
 * means either success or a cancel, so the tests check the rows and the cancel flag beside it.
 */
#include "exchange/ImportReader.h"
#include "exchange/ImportRow.h"
#include "model/ItemList.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>

#include <sys/stat.h>

using namespace vr;
using vrtest::U8;

namespace {

using Values = std::vector<wxString>;
using Table = std::vector<Values>;

// Goes through U8 so that non-ASCII literals such as "café" become proper wide text in the
// expected values. An empty list gives a record with no fields, which differs from V({""}), a
// record with one empty field.
Values V(std::initializer_list<const char*> values)
{
    Values out;
    for (const char* v : values)
        out.push_back(U8(v));
    return out;
}

// Copies the values out, so the result outlives the list. The static_cast is unchecked: the list
// must hold nothing but CImportRow items.
Table RowsOf(const CItemList& rows)
{
    Table out;
    for (CCatalogItem* item : rows)
        out.push_back(static_cast<CImportRow*>(item)->GetValues());
    return out;
}

// Hands the new row over to the list and does not delete it here. Rows may differ in length, which
// the preparation test relies on.
CItemList& AddRow(CItemList& rows, std::initializer_list<const char*> values)
{
    auto* row = new CImportRow;
    for (const char* v : values)
        row->AddValue(U8(v));
    rows.Add(row);
    return rows;
}

// Drops whatever ReadImportTextRows returns and judges by the rows alone. The list is local, so
// the values have to be copied before it goes away.
Table ReadText(const wxString& text, wxChar separator)
{
    CItemList rows(true);
    ReadImportTextRows(text, rows, separator);
    return RowsOf(rows);
}

} // namespace

TEST(ImportSplit, FieldsOfOneLine)
{
    // The line break decides whether a trailing separator counts: "a;b;" gives two fields,
    // "a;b;\n" gives three. Likewise "" gives no field at all, while "\n" gives one empty field.
    // Spaces, tabs and the CR around a value are trimmed, and a doubled quote within a quoted
    // field becomes one quote.
    const struct { const char* line; wxChar separator; Values fields; } cases[] = {
        {"a;b;c\n", ';', V({"a", "b", "c"})},
        {"a;;c\n", ';', V({"a", "", "c"})},
        {"a;b;", ';', V({"a", "b"})},          // a separator at the very end gives no field
        {"a;b;\n", ';', V({"a", "b", ""})},    // one before the line break does
        {"", ';', V({})},
        {"\n", ';', V({""})},
        {"\"x;y\";z\n", ';', V({"x;y", "z"})}, // a quoted separator does not split
        {"\"He said \"\"hi\"\"\";2\n", ';', V({"He said \"hi\"", "2"})},
        {"  a  ;\tb \r\n", ';', V({"a", "b"})},
        {"\"abc;d\n", ';', V({"\"abc;d"})},    // an open quote swallows the separator and stays
        {"\"\n", ';', V({""})},                // a lone quote
        {"a,b\tc", '\t', V({"a,b", "c"})},
        {"a|\"|\"|b", '|', V({"a", "|", "b"})},
    };
    for (const auto& c : cases) {
        Values fields;
        SplitCsvLine(U8(c.line), fields, c.separator, true);
        EXPECT_EQ(fields, c.fields) << c.line;
    }
    Values raw;
    // With false as the last argument the fields come back raw: the spaces and quotes around "a"
    // stay, where true would have reduced the field to a bare a.
    SplitCsvLine(wxS(" \"a\" ;b"), raw, wxS(';'), false);
    EXPECT_EQ(raw, V({" \"a\" ", "b"}));
}

TEST(ImportSplit, UnquoteField)
{
    // Outer quotes are removed only as a pair, after trimming, so a quote at just one end stays.
    // Four quotes show the order: the outer pair goes, then the doubled quote left inside becomes
    // one. The lone quote is the exception and becomes empty. The ___double_quote___ marker turns
    // into a quote even in a field that has no quotes around it.
    const struct { const char* in; const char* out; } cases[] = {
        {"\"a\"\"b\"\"c\"", "a\"b\"c"},
        {"  \"x\"  ", "x"},
        {"\"starts only", "\"starts only"},
        {"ends only\"", "ends only\""},
        {"\"\"", ""},
        {"\"", ""},
        {"\"\"\"\"", "\""},
        {"a___double_quote___b", "a\"b"},
        {"\t\r\n", ""},
        {"plain", "plain"},
    };
    for (const auto& c : cases) {
        wxString field = U8(c.in);
        UnquoteCsvField(field);
        EXPECT_EQ(field, U8(c.out)) << c.in;
    }
}

TEST(ImportSplit, FindSeparatorOutsideQuotes)
{
    // Positions count from 0 and include the quotes: in "a;b";c the separator at 3 - 1 = 2 lies
    // inside the quotes, so the one at 5 is found.
    EXPECT_EQ(FindCsvSeparator(wxS("ab;c"), wxS(';')), 2u);
    EXPECT_EQ(FindCsvSeparator(wxS("\"a;b\";c"), wxS(';')), 5u);
    EXPECT_EQ(FindCsvSeparator(wxS("a\"\";b"), wxS(';')), 3u); // a doubled quote leaves the state
    // The quote is still open at the end of the text, so the separator after it does not count and
    // the search finds nothing.
    EXPECT_EQ(FindCsvSeparator(wxS("\"a;b"), wxS(';')), wxString::npos);
    // The third argument is where the search starts, yet the result still counts from the start of
    // the string: the separators are at 1 and 3, and starting at 2 skips the first.
    EXPECT_EQ(FindCsvSeparator(wxS("a;b;c"), wxS(';'), 2), 3u);
}

TEST(ImportText, RecordsOfAWholeText)
{
    // A value far longer than those in the other cases, to show that a long line is neither cut
    // nor split. The failure text below prints just the first 40 bytes of a case for the same
    // reason.
    const std::string longValue(40000, 'x');
    // A line break inside a quoted field belongs to the value and is kept as written, "\r\n"
    // included. That holds only when the quote opens the field: in 5" vinyl,1 the quote is plain
    // text, so the record ends at the line break. A text of one lone quote gives no row, although
    // SplitCsvLine gives one empty field for a quote followed by a line break.
    const struct { std::string text; wxChar separator; Table rows; } cases[] = {
        {"a;b\r\nc;d\r\n", ';', {V({"a", "b"}), V({"c", "d"})}},
        {"a;b\n\n\nc;d", ';', {V({"a", "b"}), V({"c", "d"})}}, // blank lines give no row
        {";;\n", ';', {V({"", "", ""})}},                     // separators only: empty values
        {"\"line1\nline2\";x\nnext;y\n", ';', {V({"line1\nline2", "x"}), V({"next", "y"})}},
        {"\"a\r\n\"\"b\"\";c\";1\r\n", ';', {V({"a\r\n\"b\";c", "1"})}},
        // a quote inside a field is no quoted field: the line break ends the record
        {"5\" vinyl,1\n12\" vinyl,2\n", ',', {V({"5\" vinyl,1"}), V({"12\" vinyl,2"})}},
        // a quoted field left open: the rest is read line by line
        {"a;\"b\nc;d\n", ';', {V({"a", "\"b"}), V({"c", "d"})}},
        {"\"", ';', {}},
        {longValue + ";1\n2;3\n", ';', {Values{wxString(longValue), wxS("1")}, V({"2", "3"})}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadText(wxString::FromUTF8(c.text), c.separator), c.rows) << c.text.substr(0, 40);
}

TEST(ImportText, AutomaticSeparator)
{
    // In the second case the comma gives a widest row of 3 fields and the semicolon one of 2, and
    // the comma is chosen although the last line then stays whole as "d;e". When no separator
    // stands out, through a tie or because none occurs, the answer is TAB and each line is a
    // single value.
    const struct { const char* text; wxChar chosen; Table rows; } cases[] = {
        {"a;b;c\nd;e;f\n", ';', {V({"a", "b", "c"}), V({"d", "e", "f"})}},
        {"a,b,c\nd;e\n", ',', {V({"a", "b", "c"}), V({"d;e"})}},
        {"a|b\n", '|', {V({"a", "b"})}},
        {"a\tb\tc\n", '\t', {V({"a", "b", "c"})}},
        // ';' and ',' tie: the TAB pass's rows stay
        {"a,b;c\nd,e;f\n", '\t', {V({"a,b;c"}), V({"d,e;f"})}},
        {"one\ntwo\n", '\t', {V({"one"}), V({"two"})}},
    };
    for (const auto& c : cases) {
        CItemList rows(true);
        std::vector<int> steps;
        // Returning true lets the reading go on; a false from this callback is a cancel, which a
        // later test covers.
        const auto note = [&](int p) {
            steps.push_back(p);
            return true;
        };
        EXPECT_EQ(ReadImportTextAuto(U8(c.text), rows, note), c.chosen) << c.text;
        EXPECT_EQ(RowsOf(rows), c.rows) << c.text;
        // An assertion that stops the test, because back() on an empty vector below would be
        // undefined behaviour.
        ASSERT_FALSE(steps.empty());
        // Progress may repeat a value but must not fall back, even though the automatic choice
        // reads the text more than once.
        EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end())) << c.text;
        EXPECT_EQ(steps.back(), 100) << c.text;
    }
}

TEST(ImportXml, RecordsAlignByNameAndKeepTheirText)
{
    vrtest::TempDir dir;
    ASSERT_TRUE(vrtest::WriteFile(dir.File(wxS("secret.txt")), "TOPSECRET"));
    const std::string secretUrl = "file://" + std::string(dir.File(wxS("secret.txt")).ToUTF8());
    // In the first case names match without regard to letter case and come back in lower case, in
    // order of first appearance, so the second record's title lands in column 0 although its year
    // comes first. The empty B and the nested Deep add no name, and records without any text add
    // no row. Entities are decoded once: "&amp;lt;" becomes the text "&lt;" and not "<".
    const struct { const char* what; std::string xml; std::vector<wxString> names; Table rows; } cases[] = {
        {"names and letter case",
         "<?xml version=\"1.0\"?>\n<!-- before -->\n<Collection>\n"
         "  <!-- a comment -->\n  <?pi data?>\n"
         "  <ITEM><Title>A</Title><Year>1990</Year><B></B></ITEM>\n"
         "  <ITEM><YEAR>1995</YEAR><Title> B &amp;lt; C </Title><Deep><x>1</x></Deep></ITEM>\n"
         "  <ITEM>   </ITEM>\n  stray text\n  <ITEM><b/></ITEM>\n"
         "</Collection>\n",
         V({"title", "year"}),
         {V({"A", "1990"}), V({"B &lt; C", "1995"})}},
        {"CDATA and a character reference",
         "<c><r><a><![CDATA[x<y]]></a><b>caf&#233;</b></r></c>", V({"a", "b"}), {V({"x<y", "café"})}},
        {"an entity naming a local file stays unexpanded",
         "<!DOCTYPE c [<!ENTITY secret SYSTEM \"" + secretUrl + "\">]>\n<c><r><a>&secret;</a><b>x</b></r></c>",
         V({"b"}), {V({"x"})}},
        {"a remote document type is not fetched",
         "<!DOCTYPE c PUBLIC \"-//X//DTD X//EN\" \"http://192.0.2.1/x.dtd\">\n<c><r><a>1</a></r></c>",
         V({"a"}), {V({"1"})}},
    };
    for (const auto& c : cases) {
        CItemList rows(true);
        std::vector<wxString> names;
        wxString error;
        // The name list is filled along with the rows; a failed read leaves neither worth
        // comparing, so the test stops here.
        ASSERT_TRUE(ReadImportXmlRows(c.xml, rows, names, error, wxS("f.xml"))) << c.what << error;
        EXPECT_EQ(names, c.names) << c.what;
        Table got = RowsOf(rows);
        // rows are padded by the preparation, not by the reader
        for (Values& r : got)
            r.resize(std::max<size_t>(r.size(), 2));
        // Padding both sides to at least two cells makes {"1"} and {"1", ""} equal, so trailing
        // empty cells do not matter. Longer rows keep their length, as max() never shortens.
        Table want = c.rows;
        for (Values& r : want)
            r.resize(std::max<size_t>(r.size(), 2));
        EXPECT_EQ(got, want) << c.what;
        // Looks in every cell for the content of the local file, so a leak shows up under its own
        // check and not just as a row mismatch.
        for (const Values& r : got)
            for (const wxString& v : r)
                EXPECT_EQ(v.Find(wxS("TOPSECRET")), wxNOT_FOUND) << c.what;
    }
}

TEST(ImportRows, PreparationPadsAndDropsEmptyAndZeroColumns)
{
    // The rows are 5, 4 and 2 cells wide, so all are padded to 5. Column 0 holds nothing but "0"
    // and column 2 nothing but empty cells, so both go. Column 3 holds "0", "7" and an empty cell:
    // the 7 keeps it, and its "0" survives.
    CItemList rows(true);
    AddRow(rows, {"0", "a", "", "0", "x"});
    AddRow(rows, {"0", "b", "", "7"});
    AddRow(rows, {"0", "c"});
    EXPECT_EQ(GetMaxImportColumnCount(rows), 5u);
    PrepareImportRows(rows);
    EXPECT_EQ(RowsOf(rows), (Table{V({"a", "0", "x"}), V({"b", "7", ""}), V({"c", "", ""})}));

    // An empty list must pass through the preparation unharmed and count as 0 columns wide.
    CItemList none(true);
    PrepareImportRows(none);
    EXPECT_EQ(GetMaxImportColumnCount(none), 0u);
}

TEST(ImportRows, FindMatchingColumn)
{
    // Column 0 is empty throughout, column 1 holds countries with a gap and mixed letter case,
    // column 2 has one year outside the candidates, and column 3 holds a single value between
    // empty cells.
    CItemList rows(true);
    AddRow(rows, {"", "Germany", "1650", "", "x"});
    AddRow(rows, {"", "", "1990", "poland", "x"});
    AddRow(rows, {"", "FRANCE", "2001", "", "x"});
    std::vector<wxString> years;
    for (int y = 1700; y <= 2026; ++y)
        years.push_back(wxString::Format(wxS("%d"), y));
    const std::vector<wxString> countries{wxS("France"), wxS("Germany"), wxS("Poland")};
    // A column fits when it has some value and each value that is not empty is a candidate,
    // compared without regard to letter case. The first fitting column wins: for the countries
    // column 3 would fit too, but column 1 comes before it. With "poland" and "x" columns 3 and 4
    // both fit, and 3 is returned. One stray value rules a column out, as FRANCE does when Germany
    // is the sole candidate.
    const struct { const char* what; std::vector<wxString> candidates; int column; } cases[] = {
        {"countries, the empty column skipped", countries, 1},
        {"a year before 1700 spoils the column", years, -1},
        {"no candidates", {}, -1},
        {"a value that is no candidate", {wxS("Germany")}, -1},
        {"the later column when the first does not fit", {wxS("poland"), wxS("x")}, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindMatchingImportColumn(rows, c.candidates), c.column) << c.what;
    CItemList empty(true);
    EXPECT_EQ(FindMatchingImportColumn(empty, countries), -1);
}

TEST(ImportFile, EncodingsAndFileTypes)
{
    vrtest::TempDir dir;
    // The byte-order mark must not end up in the first value, "name". A lone byte E9 is not valid
    // UTF-8 and is read as é, in CSV and also in XML that declares no encoding. The file extension
    // picks the reader in any letter case, and the XML cases ignore the separator passed in.
    const struct { const char* name; std::string bytes; wxChar separator; Table rows; } cases[] = {
        {"bom.csv", "\xEF\xBB\xBFname;year\r\nx;1\r\n", ';', {V({"name", "year"}), V({"x", "1"})}},
        {"latin.csv", "caf\xE9;1\n", ';', {V({"café", "1"})}},
        {"utf8.TXT", "caf\xC3\xA9,\xE2\x82\xAC\n", kImportAutoSeparator, {V({"café", "€"})}},
        {"items.XML", "<c><i><a>1</a></i></c>", ';', {V({"1"})}},
        {"latin.xml", "<c><i><a>caf\xE9</a></i></c>", ';', {V({"café"})}},
    };
    for (const auto& c : cases) {
        const wxString path = dir.File(wxString::FromUTF8(c.name));
        ASSERT_TRUE(vrtest::WriteFile(path, c.bytes));
        CItemList rows(true);
        EXPECT_EQ(ReadImportFile(path, c.separator, rows), wxString()) << c.name;
        EXPECT_EQ(RowsOf(rows), c.rows) << c.name;
    }
}

// "Unicode text" as a spreadsheet saves it: UTF-16 with its byte-order mark, in either byte order,
// written out byte by byte; a damaged one (an odd length, a surrogate without its pair, a NUL
// character) gets the message of a file that cannot be read.
TEST(ImportFile, Utf16TextWithItsByteOrderMark)
{
    vrtest::TempDir dir;
    // "T\tc\r\nä\t€😀\r\n" in UTF-16 code units; the emoji is a surrogate pair
    const std::vector<uint16_t> units = {'T', '\t', 'c', '\r', '\n', 0xE4, '\t', 0x20AC, 0xD83D, 0xDE00, '\r', '\n'};
    // Writes the byte-order mark, then two bytes per unit: 0x20AC becomes AC 20 in little order
    // and 20 AC in big. Spelling the bytes out keeps the files the same whatever the byte order of
    // the machine running the test.
    const auto bytes = [](const std::vector<uint16_t>& text, bool little) {
        std::string out = little ? std::string("\xFF\xFE") : std::string("\xFE\xFF");
        for (const uint16_t u : text) {
            const char low = static_cast<char>(u & 0xFF), high = static_cast<char>(u >> 8);
            out += little ? std::string{low, high} : std::string{high, low};
        }
        return out;
    };
    const Table read = {V({"T", "c"}), V({"ä", "€😀"})};
    std::vector<uint16_t> lone = units;
    // Unit 9 is 0xDE00, the second half of the emoji. Without it 0xD83D is followed by "\r", which
    // cannot complete the pair.
    lone.erase(lone.begin() + 9);
    std::vector<uint16_t> nul = units;
    // Replaces the letter c in the first line, so the NUL sits in the middle of otherwise good
    // text.
    nul[2] = 0;
    const struct
    {
        const char* name;
        std::string bytes;
        wxChar separator;
        bool readable;
    } cases[] = {
        {"little.txt", bytes(units, true), kImportAutoSeparator, true},
        {"big.txt", bytes(units, false), kImportAutoSeparator, true},
        {"tabs.csv", bytes(units, true), wxS('\t'), true},
        {"odd length.txt", bytes(units, true) + "a", kImportAutoSeparator, false},
        {"lone surrogate.txt", bytes(lone, true), kImportAutoSeparator, false},
        {"nul.txt", bytes(nul, false), kImportAutoSeparator, false},
    };
    for (const auto& c : cases) {
        const wxString path = dir.File(wxString::FromUTF8(c.name));
        ASSERT_TRUE(vrtest::WriteFile(path, c.bytes));
        CItemList rows(true);
        EXPECT_EQ(ReadImportFile(path, c.separator, rows), c.readable ? wxString() : ImportOpenFailedMessage(path))
            << c.name;
        EXPECT_EQ(RowsOf(rows), c.readable ? read : Table{}) << c.name;
    }
    // the limits hold for the file's bytes and the characters of its lines
    ImportLimits limits;
    // 12 units of two bytes plus the two-byte mark make 26 bytes. A file of exactly the limit
    // reads, and one byte less refuses it.
    limits.fileBytes = bytes(units, true).size();
    // The second line is ä, TAB, € and the emoji: 4 characters, though 5 code units. It fits only
    // because the pair counts as one character.
    limits.lineChars = 4;
    const wxString path = dir.File(wxS("limits.txt"));
    ASSERT_TRUE(vrtest::WriteFile(path, bytes(units, true)));
    CItemList rows(true);
    EXPECT_EQ(ReadImportFile(path, wxS('\t'), rows, {}, limits), wxString());
    limits.fileBytes -= 1;
    EXPECT_EQ(ReadImportFile(path, wxS('\t'), rows, {}, limits), ImportLimitMessage({ImportStop::kFileSize, 0}, limits, path));
    limits.fileBytes += 1;
    limits.lineChars = 3;
    EXPECT_EQ(ReadImportFile(path, wxS('\t'), rows, {}, limits), ImportLimitMessage({ImportStop::kLineLength, 2}, limits, path));
}

TEST(ImportFile, MalformedFilesGiveOneMessage)
{
    vrtest::TempDir dir;
    // The explicit length is needed because the data contains NUL characters; without it the
    // string would end after the first 8 bytes.
    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01", 20);
    // one long row (as wide as the preview goes) over many short ones: padded, millions of
    // empty cells from a few kB
    std::string ragged;
    // 450 times "a;" and a last "a" make 451 columns, below the limit of 500. Padding the 12001
    // rows to that width would take about 5.4 million cells, so the file has to be refused for the
    // total and not for its width.
    for (int i = 0; i < 450; ++i)
        ragged += "a;";
    ragged += "a\n";
    for (int i = 0; i < 12000; ++i)
        ragged += "b\n";
    // every record naming an element of its own is one cell longer than the last: more names
    // than the preview has columns
    std::string names = "<c>";
    // Record 501 brings the 501st name, so the limit on names is passed although each record has a
    // single field.
    for (int i = 0; i < 3000; ++i)
        names += "<i><f" + std::to_string(i) + ">v</f" + std::to_string(i) + "></i>";
    names += "</c>";
    // as many names as it has, then many records of the last one: each as long as the first
    std::string lastName = "<c><i>";
    // The names f0 to f498 make 499 columns, just inside the limit of 500, so the limit on names
    // does not apply here.
    for (int i = 0; i < 499; ++i)
        lastName += "<f" + std::to_string(i) + ">v</f" + std::to_string(i) + ">";
    lastName += "</i>";
    // f498 belongs to the last column, so each of these short records needs 498 empty cells before
    // its value: about 5 million cells in all.
    for (int i = 0; i < 10000; ++i)
        lastName += "<i><f498>v</f498></i>";
    lastName += "</c>";
    // Three kinds of outcome are told apart. Content that cannot be read gets the XML or the open
    // message, chosen by the extension. A file that reads but yields nothing gets the no-data
    // message; that includes zeros.csv, whose columns are all dropped by the preparation, an
    // extension that is not known, and XML whose values sit one level too deep. In truncated.xml
    // the complete first record is not kept either.
    const struct { const char* name; std::string bytes; wxString (*message)(const wxString&); } cases[] = {
        {"truncated.xml", "<c><i><a>1</a></i><i><a>2", &ImportXmlFailedMessage},
        {"binary.xml", png, &ImportXmlFailedMessage},
        {"picture.csv", png, &ImportOpenFailedMessage},
        {"empty.csv", "", &ImportNoDataMessage},
        {"empty.xml", "", &ImportNoDataMessage},
        {"separators.csv", ";;;\n;;\n", &ImportNoDataMessage},
        {"zeros.csv", "0;0\n0;0\n", &ImportNoDataMessage},
        {"quote.csv", "\"", &ImportNoDataMessage},
        {"records.dat", "a;b\n", &ImportNoDataMessage},
        {"nested.xml", "<tellico><collection><entry><title>x</title></entry></collection></tellico>",
         &ImportNoDataMessage},
        {"ragged.csv", ragged, &ImportOpenFailedMessage},
        {"names.xml", names,
         [](const wxString& path) {
             return wxS("Unable to import specified file.\nIts records name more than 500 fields, the most columns the "
                        "import reads.\n\nFile: ") +
                    path;
         }},
        {"last name.xml", lastName, &ImportXmlFailedMessage},
    };
    for (const auto& c : cases) {
        const wxString path = dir.File(wxString::FromUTF8(c.name));
        ASSERT_TRUE(vrtest::WriteFile(path, c.bytes));
        CItemList rows(true);
        EXPECT_EQ(ReadImportFile(path, kImportAutoSeparator, rows), c.message(path)) << c.name;
        EXPECT_TRUE(rows.IsEmpty()) << c.name;
    }
    CItemList rows(true);
    const wxString missing = dir.File(wxS("missing.csv"));
    EXPECT_EQ(ReadImportFile(missing, wxS(';'), rows), ImportOpenFailedMessage(missing));
    // A folder has a name but no readable content; the extension still decides which message it
    // gets.
    const wxString folder = dir.File(wxS("folder.xml"));
    ASSERT_TRUE(wxMkdir(folder));
    EXPECT_EQ(ReadImportFile(folder, wxS(';'), rows), ImportXmlFailedMessage(folder));
    // a named pipe is refused at once, not waited on
    for (const wxChar* name : {wxS("pipe.csv"), wxS("pipe.xml")}) {
        const wxString pipe = dir.File(name);
        ASSERT_EQ(mkfifo(pipe.fn_str(), 0600), 0);
        const wxString expected = pipe.EndsWith(wxS(".xml")) ? ImportXmlFailedMessage(pipe) : ImportOpenFailedMessage(pipe);
        // Opening a pipe for reading normally blocks until a writer appears, and none does here,
        // so the read runs in a child instead of holding up the test program. The child hands back
        // just one bool, so the message and the empty list are checked together inside it.
        EXPECT_EQ(vrtest::RunInChild([&] {
                      CItemList read(true);
                      return ReadImportFile(pipe, kImportAutoSeparator, read) == expected && read.IsEmpty();
                  }),
                  vrtest::ChildEnd::True)
            << name;
    }
}

// Small limits and files just past them: each refuses the file whole, with a message that names
// the limit (and the line), and leaves no rows; files at the limits read.
TEST(ImportFile, LimitsRefuseAFileWithAMessageThatNamesThem)
{
    vrtest::TempDir dir;
    // Limits this small let each case pass one of them by a single byte, character, column or row.
    ImportLimits limits;
    limits.fileBytes = 100;
    limits.lineChars = 20;
    limits.columns = 4;
    limits.rows = 3;
    const std::string twenty(20, 'x');
    const char* const fileSize = "It is larger than 100 bytes, the largest file the import reads.";
    const char* const line2Length = "Line 2 is longer than 20 characters, the longest line the import reads.";
    const char* const line1Columns = "Line 1 has more than 4 columns, the most the import reads.";
    const char* const rows = "It has more than 3 rows, the most the import reads.";
    // The first file is 3 x 20 characters, 2 line breaks between them and 38 at the end: exactly
    // 100 bytes. Line breaks do not count towards the line length, but those inside a quoted field
    // do: that record has 25 characters, although its two lines have 11 and 13, and the message
    // names the line it starts on. An empty field after a last separator counts as a column. For
    // XML it is the names of all records together that count, not the widest record.
    const struct
    {
        const char* name;
        std::string bytes;
        wxChar separator;
        const char* why; // null: read
        Table read;
    } cases[] = {
        {"at the size.csv", twenty + "\n" + twenty + "\n" + twenty + std::string(38, '\n'), ';', nullptr,
         {Values{wxString(twenty)}, Values{wxString(twenty)}, Values{wxString(twenty)}}},
        {"past the size.csv", std::string(101, 'a'), ';', fileSize, {}},
        {"past the size.xml", "<c>" + std::string(100, ' ') + "</c>", ';', fileSize, {}},
        {"line at the limit.csv", "a\r\n" + twenty + "\r\n", ';', nullptr, {V({"a"}), Values{wxString(twenty)}}},
        {"line past it.csv", "a\n" + twenty + "y\nb\n", ';', line2Length, {}},
        // a quoted field across lines makes one record of them
        {"record past it.csv", "a\n\"0123456789\n0123456789\";1\n", ';', line2Length, {}},
        {"four columns.csv", "a;b;c;d\n", ';', nullptr, {V({"a", "b", "c", "d"})}},
        {"five columns.csv", "a;b;c;d;e\n", ';', line1Columns, {}},
        {"an empty fifth.csv", "a;b;c;d;\n", ';', line1Columns, {}},
        {"separators only.csv", ";;;;;;;;;;;;\n", ';', line1Columns, {}},
        {"three rows and blank lines.csv", "a\n\n\nb\n\nc\n", ';', nullptr, {V({"a"}), V({"b"}), V({"c"})}},
        {"four rows.csv", "a\nb\nc\nd\n", ';', rows, {}},
        // the automatic choice passes over a separator that gives too many columns
        {"commas in a value.csv", "x,x,x,x,x;1\ny;2\n", kImportAutoSeparator, nullptr, {V({"x,x,x,x,x", "1"}), V({"y", "2"})}},
        // no separator reads the file: the TAB reading's reason
        {"too long for all.csv", "a\n" + twenty + "z\n", kImportAutoSeparator, line2Length, {}},
        {"four names.xml", "<c><r><a>1</a><b>2</b></r><r><c>3</c><d>4</d></r></c>", ';', nullptr,
         {V({"1", "2", "", ""}), V({"", "", "3", "4"})}},
        {"five names.xml", "<c><r><a>1</a><b>2</b></r><r><c>3</c><d>4</d><e>5</e></r></c>", ';',
         "Its records name more than 4 fields, the most columns the import reads.", {}},
        {"four records.xml", "<c><r><a>1</a></r><r><a>2</a></r><r><a>3</a></r><r><a>4</a></r></c>", ';',
         "It has more than 3 records, the most rows the import reads.", {}},
    };
    for (const auto& c : cases) {
        const wxString path = dir.File(wxString::FromUTF8(c.name));
        ASSERT_TRUE(vrtest::WriteFile(path, c.bytes));
        CItemList rowList(true);
        // Starts as true so that the check below proves the reader sets the flag itself when
        // nothing was cancelled.
        bool cancelled = true;
        const wxString message = ReadImportFile(path, c.separator, rowList, {}, limits, &cancelled);
        EXPECT_FALSE(cancelled) << c.name;
        if (!c.why) {
            EXPECT_EQ(message, wxString()) << c.name;
            EXPECT_EQ(RowsOf(rowList), c.read) << c.name;
            continue;
        }
        EXPECT_EQ(message, wxS("Unable to import specified file.\n") + U8(c.why) + wxS("\n\nFile: ") + path) << c.name;
        EXPECT_TRUE(rowList.IsEmpty()) << c.name;
    }
    // the program's own limits, in the words the user reads
    EXPECT_EQ(ImportLimitMessage({ImportStop::kFileSize, 0}, ImportLimits(), wxS("f.csv")),
              wxS("Unable to import specified file.\nIt is larger than 32 MB, the largest file the import reads.\n\nFile: f.csv"));
    EXPECT_EQ(ImportLimitMessage({ImportStop::kColumns, 7}, ImportLimits(), wxS("f.csv")),
              wxS("Unable to import specified file.\nLine 7 has more than 500 columns, the most the import reads.\n\nFile: f.csv"));
}

// A cancel from the progress ends the reading at once: no rows, no message, and the caller
// knows; whichever pass of the automatic choice it comes in.
TEST(ImportFile, ACancelEndsTheReadingWithNoRowsAndNoMessage)
{
    vrtest::TempDir dir;
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += "a" + std::to_string(i) + ";b;c\n";
    std::string xml = "<c>";
    for (int i = 0; i < 500; ++i)
        xml += "<r><a>" + std::to_string(i) + "</a></r>";
    xml += "</c>";
    // cancelAt is the first percentage at which the callback returns false. The bytes are held by
    // reference, so both texts must outlive the table.
    const struct { const char* name; const std::string& bytes; wxChar separator; int cancelAt; } cases[] = {
        {"first.csv", text, wxS(';'), 1},
        {"middle.csv", text, wxS(';'), 50},
        {"auto first pass.csv", text, kImportAutoSeparator, 10},
        {"auto TAB pass.csv", text, kImportAutoSeparator, 70},
        {"auto last reading.csv", text, kImportAutoSeparator, 90},
        {"records.xml", xml, wxS(';'), 30},
    };
    for (const auto& c : cases) {
        const wxString path = dir.File(wxString::FromUTF8(c.name));
        ASSERT_TRUE(vrtest::WriteFile(path, c.bytes));
        // Stays -1 if the reader never reports progress, and then the lower bound below fails.
        int last = -1;
        const auto progress = [&](int percent) {
            // Noted before the answer is given, so a call that comes after the refusal would still
            // raise it.
            last = percent;
            return percent < c.cancelAt;
        };
        CItemList rows(true);
        bool cancelled = false;
        EXPECT_EQ(ReadImportFile(path, c.separator, rows, progress, {}, &cancelled), wxString()) << c.name;
        // The empty message is the same as that of a good read; this flag is what tells a caller
        // the two apart.
        EXPECT_TRUE(cancelled) << c.name;
        EXPECT_TRUE(rows.IsEmpty()) << c.name;
        // nothing more was read once the cancel came
        EXPECT_GE(last, c.cancelAt) << c.name;
        // The margin allows for steps of more than one percent: with a cancel at 30 the last
        // report may be 30 to 34. Reading on after the refusal would push it past that.
        EXPECT_LT(last, c.cancelAt + 5) << c.name;
    }
}
