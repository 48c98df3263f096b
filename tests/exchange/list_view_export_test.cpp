// Save View's writer around the file: progress, endings it does not write, a write that fails.
// What the formats hold is read back by other parsers in tests/acceptance/test_list_view_export.py.
#include "base/AppContext.h"
#include "exchange/ListViewExport.h"
#include "listing/ListColumns.h"
#include "tests/common/DesktopFakes.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include <cerrno>
#include <cstring>

using namespace vr;
using namespace vrtest;

namespace {

// Columns "A" (shown), "B" (hidden), "C" (shown, width 0), "D" (shown); cell "rR cC".
struct Fixture
{
    explicit Fixture(long rows)
        : table(layout, rows, [](long row, size_t column) { return wxString::Format(wxS("r%ld c%zu"), row, column); })
    {
    }
    CListLayout layout = [] {
        CListLayout l;
        const struct
        {
            const wxChar* title;
            int width;
            bool shown;
        } kColumns[] = {{wxS("A"), 50, true}, {wxS("B"), 50, false}, {wxS("C"), 0, true}, {wxS("D"), 70, true}};
        for (const auto& c : kColumns) {
            CListColumn& column = l.AppendColumn();
            column.title = c.title;
            column.width = c.width;
            column.visible = c.shown;
        }
        return l;
    }();
    CLayoutTable table;
};

} // namespace

TEST(ListViewExport, ShownColumnsInSetOrderWithTheirCells)
{
    Fixture f(2);
    ASSERT_EQ(f.table.GetVisibleColumnCount(), 2u);
    EXPECT_EQ(f.table.GetVisibleColumnTitle(0), wxS("A"));
    EXPECT_EQ(f.table.GetVisibleColumnTitle(1), wxS("D"));
    EXPECT_EQ(f.table.GetVisibleColumnTitle(2), wxString());
    EXPECT_EQ(f.table.GetVisibleColumn(2), nullptr);
    EXPECT_EQ(f.table.GetVisibleCellText(1, 1), wxS("r1 c3"));
    EXPECT_EQ(f.table.GetVisibleCellText(1, 2), wxString());

    CExportOptions options(wxS("x.txt"));
    CStringSink sink;
    ASSERT_TRUE(ExportListView(sink, f.table, options, {}));
    EXPECT_EQ(sink.Bytes(), "Collection\r\n\r\nA, D\r\n\r\nr0 c0, r0 c3\r\nr1 c0, r1 c3\r\n");
}

// The columns stand from left to right as the list shows them: by the positions the list hands
// over, else by those the column set keeps; a hidden column stays out wherever it stands.
TEST(ListViewExport, ColumnsStandAsTheListShowsThem)
{
    const struct
    {
        const char* what;
        std::vector<int> kept;      // each column's position in the set, A to E
        std::vector<int> onScreen;  // handed over by the list; empty for none
        const char* csvTitles;
    } cases[] = {
        {"no positions anywhere", {-1, -1, -1, -1, -1}, {}, ";A;B;D;E\r\n"},
        {"the set's positions", {3, 0, 4, 2, 1}, {}, ";B;E;D;A\r\n"},
        {"the list's positions win", {3, 0, 4, 2, 1}, {4, 3, 2, 1, 0}, ";E;D;B;A\r\n"},
        {"positions for some columns only", {3, 0, 4, 2, 1}, {4, 3}, ";B;E;D;A\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CListLayout layout;
        for (size_t i = 0; i < 5; ++i) {
            CListColumn& column = layout.AppendColumn();
            column.title = wxString(wxUniChar('A' + i));
            column.id = static_cast<unsigned>(i);
            column.width = i == 2 ? 0 : 40; // C is narrowed to nothing
            column.visible = true;
            column.order = c.kept[i];
        }
        const CLayoutTable table(
            layout, 1, [](long, size_t column) { return wxString::Format(wxS("c%zu"), column); }, c.onScreen);
        CExportOptions options(wxS("x.csv"));
        CStringSink sink;
        ASSERT_TRUE(ExportListView(sink, table, options, {}));
        const std::string& csv = sink.Bytes();
        const size_t titles = csv.find("\r\n") + 2;
        const std::string titleLine = csv.substr(titles, csv.find("\r\n", titles) + 2 - titles);
        EXPECT_EQ(titleLine, c.csvTitles);
        // each cell stays under its own title
        std::string cells = ";";
        for (size_t n = 0; n < table.GetVisibleColumnCount(); ++n)
            cells += (n ? ";c" : "c") + std::to_string(table.GetVisibleColumn(n)->id);
        EXPECT_TRUE(csv.ends_with(cells + "\r\n")) << csv;
    }
}

// Spreadsheets open the text and CSV files: a cell they would take for a formula gets an
// apostrophe before it. The list's cells carry no type: a plain number goes in as it is.
TEST(ListViewExport, TextAndCsvCellsAreNoFormulas)
{
    const struct
    {
        const char* cell;
        const char* csv;
        const char* text;
    } cases[] = {
        {"plain", "plain", "plain"},
        {"=1+2", "'=1+2", "'=1+2"},
        {"=HYPERLINK(\"x\";\"y\")", "\"'=HYPERLINK(\"\"x\"\";\"\"y\"\")\"", "'=HYPERLINK(\"x\";\"y\")"},
        {"@SUM(A1)", "'@SUM(A1)", "'@SUM(A1)"},
        {"+33 1 23", "'+33 1 23", "'+33 1 23"},
        {"-", "'-", "'-"},
        {"-2+3", "'-2+3", "'-2+3"},
        {"\t=1", "'\t=1", "'\t=1"},
        // the text file has no quotes to keep a line break in its cell: a blank there
        {"\r=1", "\"'\r=1\"", " =1"},
        {"a\r\nb", "\"a\r\nb\"", "a b"},
        {"-5", "-5", "-5"},
        {"+1.50", "+1.50", "+1.50"},
        {"-.5", "-.5", "-.5"},
        {"a=1", "a=1", "a=1"},
        {" =1", " =1", " =1"},
        {"", "", ""},
    };
    CListLayout layout;
    CListColumn& column = layout.AppendColumn();
    column.title = wxS("=Title");
    column.width = 50;
    column.visible = true;
    const CLayoutTable table(layout, static_cast<long>(std::size(cases)),
                             [&](long row, size_t) { return U8(cases[row].cell); });
    std::string csv = ";Collection;\r\n;'=Title\r\n";
    std::string text = "Collection\r\n\r\n'=Title\r\n\r\n";
    for (const auto& c : cases) {
        csv += std::string(";") + c.csv + "\r\n";
        text += std::string(c.text) + "\r\n";
    }
    for (const auto& [name, expected] : {std::pair{wxS("x.csv"), csv}, std::pair{wxS("x.txt"), text}}) {
        CExportOptions options(name);
        CStringSink sink;
        ASSERT_TRUE(ExportListView(sink, table, options, {}));
        EXPECT_EQ(sink.Bytes(), expected) << wxString(name).utf8_string();
    }
}

TEST(ListViewExport, ProgressCountsEveryRowPast16Bits)
{
    HeadlessHost host;
    Fixture f(70000);
    TempDir dir;
    const wxString path = dir.File(wxS("big.csv"));
    CExportOptions options(path);
    ASSERT_TRUE(SaveListView(f.table, path, options, {}));
    EXPECT_EQ(host.begun, std::vector<uint32_t>{70000u});
    EXPECT_EQ(host.steps, 70000);
    EXPECT_EQ(host.ended, 1);
}

TEST(ListViewExport, EndingsItDoesNotWriteGiveNoFile)
{
    HeadlessHost host;
    Fixture f(3);
    TempDir dir;
    for (const wxChar* name : {wxS("view.sql"), wxS("view.doc"), wxS("view")}) {
        SCOPED_TRACE(wxString(name).utf8_string());
        const wxString path = dir.File(name);
        CExportOptions options(path);
        CUserMessage why;
        EXPECT_FALSE(SaveListView(f.table, path, options, {}, &why));
        // nothing to tell the user, only why
        EXPECT_FALSE(why);
        EXPECT_FALSE(why.reason.empty());
        EXPECT_FALSE(wxFileName::FileExists(path));
        CStringSink sink;
        EXPECT_FALSE(ExportListView(sink, f.table, options, {}));
        EXPECT_TRUE(sink.Bytes().empty());
    }
    EXPECT_TRUE(host.begun.empty());
}

TEST(ListViewExport, AWriteThatFailsPartWayKeepsThePreviousFile)
{
    HeadlessHost host;
    Fixture f(500);
    TempDir dir;
    const wxString path = dir.File(wxS("view.html"));
    ASSERT_TRUE(WriteFile(path, "the previous view"));
    bool saved = true;
    CUserMessage why;
    {
        FileSizeLimit full(300);
        CExportOptions options(path);
        saved = SaveListView(f.table, path, options, {}, &why);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(why.id, msg::kExportFileFailed);
    EXPECT_EQ(why.subject, path);
    EXPECT_EQ(why.reason, wxString::FromUTF8(std::strerror(EFBIG)));
    EXPECT_EQ(host.ended, 1);
    EXPECT_EQ(ReadFile(path), "the previous view");
    wxArrayString files;
    EXPECT_EQ(wxDir::GetAllFiles(dir.Path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN), 1u);
}

// Files many times the size of the write buffer, onto a disk that fills at the start, inside the
// first buffer, in a later one, or with the last bytes: one message, the previous file as it was.
TEST(ListViewExport, AViewOntoAFullDiskEndsWithOneMessageWhereverTheDiskFills)
{
    HeadlessHost host;
    Fixture f(9000);
    TempDir dir;
    for (const wxChar* name : {wxS("view.xml"), wxS("view.html"), wxS("view.htm"), wxS("view.rtf"), wxS("view.xls"),
                               wxS("view.csv"), wxS("view.txt")}) {
        SCOPED_TRACE(wxString(name).utf8_string());
        const wxString path = dir.File(name);
        CExportOptions first(path);
        ASSERT_TRUE(SaveListView(f.table, path, first, {}));
        const std::string previous = ReadFile(path);
        ASSERT_GT(previous.size(), 2u * 65536u);
        for (const size_t room : {size_t(0), size_t(100), size_t(65535), size_t(100000), previous.size() - 1}) {
            SCOPED_TRACE(room);
            bool saved = true;
            CUserMessage why;
            {
                FileSizeLimit full(room);
                CExportOptions options(path);
                saved = SaveListView(f.table, path, options, {}, &why);
            }
            EXPECT_FALSE(saved);
            EXPECT_EQ(why.reason, wxString::FromUTF8(std::strerror(EFBIG)));
            EXPECT_EQ(why.id, msg::kExportFileFailed);
            EXPECT_EQ(ReadFile(path), previous);
            wxArrayString files;
            EXPECT_EQ(wxDir::GetAllFiles(dir.Path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN), 1u);
        }
        wxRemoveFile(path);
    }
}
