// The export of items into a file: options, the include-flag scan, the document around the rows.
#include "base/AppContext.h"
#include "base/TextSink.h"
#include "exchange/ItemExport.h"
#include "tests/common/DesktopFakes.h"
#include "tests/common/TestUtil.h"
#include "tests/kinds/TestKind.h"

#include <gtest/gtest.h>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <cerrno>
#include <cstring>

using namespace vr;
using namespace vrtest;

namespace {

// Exports into memory and returns the bytes, so a test can compare them without a file. Only the
// format is set here; the other options keep their defaults, unlike those made from a target name.
std::string Write(const CItemList& items, ExportFormat format, const wxString& title = wxS("T"))
{
    CExportOptions options;
    options.format = format;
    CStringSink sink;
    WriteItemExport(sink, items, options, title);
    return sink.Bytes();
}

} // namespace

// The extension picks the format whatever its case, and "htm" and "html" differ: only the second
// is the format with pictures. An unknown extension still gets the same flags as the others.
TEST(ItemExport, OptionsFromTheTargetName)
{
    const struct
    {
        const char* path;
        ExportFormat format;
    } cases[] = {
        {"a.xml", ExportFormat::Xml},   {"a.XLS", ExportFormat::SpreadsheetHtml}, {"a.txt", ExportFormat::Text},
        {"a.csv", ExportFormat::Csv},   {"a.htm", ExportFormat::Html}, {"a.html", ExportFormat::HtmlWithPictures},
        {"a.sql", ExportFormat::Sql},   {"a.doc", ExportFormat::Unknown},
    };
    for (const auto& c : cases) {
        const CExportOptions options = MakeItemExportOptions(wxString::FromUTF8(c.path));
        EXPECT_EQ(options.GetFormat(), c.format) << c.path;
        EXPECT_TRUE(options.AreAllIncludeFlagsSet());
        EXPECT_TRUE(options.indent && options.oneTagPerLine && options.writeEmptyTags && options.fullFieldSet);
        EXPECT_FALSE(options.headerRow);
    }
}

TEST(ItemExport, IncludeFlagsOfValuesNoItemHasAreCleared)
{
    TestKindCollection collection;
    TestKind& first = collection.Add(0, wxS("a"));
    TestKind& second = collection.Add(1, wxS("b"));
    CExportOptions options = MakeItemExportOptions(wxS("x.csv"));
    ClearUnusedIncludeFlags(collection.all, options);
    // The loop covers the flags numbered below Images, and neither item has any of those values
    // yet. Images itself is outside the scan's clearing and stays set.
    for (int i = 0; i < static_cast<int>(ExportInclude::Images); ++i)
        EXPECT_FALSE(options.include[i]) << i;
    EXPECT_TRUE(options.IsIncluded(ExportInclude::Images));

    // Each value is given to the second item, so a scan that stopped after the first would miss
    // it. A year of 0 counts as a value here.
    const struct
    {
        ExportInclude field;
        std::function<void(TestKind&)> give;
    } cases[] = {
        {ExportInclude::Duplicates, [](TestKind& i) { i.SetDuplicates(1); }},
        {ExportInclude::Storage, [](TestKind& i) { i.SetStorage(wxS("s")); }},
        {ExportInclude::ExternalIndex, [](TestKind& i) { i.SetExternalIndex(wxS("e")); }},
        {ExportInclude::Quality, [](TestKind& i) { i.SetQuality(wxS("q")); }},
        {ExportInclude::CatalogPrice, [](TestKind& i) { i.SetCatalogPrice(1.0f); }},
        {ExportInclude::Price, [](TestKind& i) { i.SetPrice(1.0f); }},
        {ExportInclude::BuyComments, [](TestKind& i) { i.SetBuyComments(wxS("b")); }},
        {ExportInclude::Barcode, [](TestKind& i) { i.SetBarcode(wxS("1")); }},
        {ExportInclude::Year, [](TestKind& i) { i.SetYear(0); }},
        {ExportInclude::CustomField1, [](TestKind& i) { i.SetField(0, wxS("c")); }},
        {ExportInclude::CustomField5, [](TestKind& i) { i.SetField(4, wxS("c")); }},
        {ExportInclude::Status, [](TestKind& i) { i.GetStatus().SetContact(wxS("Bob")); }},
        {ExportInclude::Links, [](TestKind& i) { i.GetLinks().AddUrl(wxS("https://example.org/")); }},
    };
    for (const auto& c : cases) {
        c.give(second);
        // Fresh options start with all flags set; reusing the last ones would carry over flags
        // that an earlier scan had cleared. The values given to the item do add up from case to
        // case.
        options = MakeItemExportOptions(wxS("x.csv"));
        ClearUnusedIncludeFlags(collection.all, options);
        EXPECT_TRUE(options.IsIncluded(c.field)) << int(c.field);
    }
    options = MakeItemExportOptions(wxS("x.csv"));
    ClearUnusedIncludeFlags(collection.all, options);
    // Custom fields 1 and 5 were filled above but 2 was not, so the custom fields are judged one
    // by one and not as a group.
    EXPECT_FALSE(options.IsIncluded(ExportInclude::CustomField2));

    // one item with a barcode brings the column into every row
    first.SetBarcode(wxString());
    second.SetBarcode(wxS("4006381333931"));
    collection.rootFields.SetMasterFlag(true);
    const std::string csv = Write(collection.all, ExportFormat::Csv);
    // The separators on both sides show the barcode as a whole field in the middle of a line.
    EXPECT_NE(csv.find(";4006381333931;"), std::string::npos);
    // The options still carry the Barcode flag from the scan above, when the second item's barcode
    // was "1". An emptied barcode counts as none, so the next scan has to clear it.
    second.SetBarcode(wxString());
    ClearUnusedIncludeFlags(collection.all, options);
    EXPECT_FALSE(options.IsIncluded(ExportInclude::Barcode));
}

TEST(ItemExport, NoItemsWritePreambleAndEpilogueOnly)
{
    TestKindCollection collection;
    CItemList none;
    EXPECT_EQ(Write(none, ExportFormat::Xml),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Collection>\r\n</Collection>\r\n");
    // These three formats have no frame around their rows, so an empty list gives zero bytes.
    for (ExportFormat format : {ExportFormat::Text, ExportFormat::Csv, ExportFormat::Sql})
        EXPECT_EQ(Write(none, format), "") << int(format);
    // The title goes into both the head and the heading, and its markup characters have to be
    // escaped in both places.
    const std::string html = Write(none, ExportFormat::Html, wxS("Tom & <Jerry>"));
    EXPECT_EQ(html.find("<tr>"), std::string::npos);
    EXPECT_NE(html.find("\t<title>Tom &amp; &lt;Jerry&gt;</title>\r\n"), std::string::npos);
    EXPECT_NE(html.find("<h1>Tom &amp; &lt;Jerry&gt;</h1>\r\n<table cellspacing=1>\r\n</table>\r\n"), std::string::npos);
    EXPECT_NE(html.find("charset=UTF-8"), std::string::npos);
    EXPECT_TRUE(html.ends_with("</table>\r\n<center>Generated by <a href=\"https://www.vandrel.org/\">Vandrel</a>."
                               "</center>\r\n</body>\r\n</html>\r\n"));
    const std::string sheet = Write(none, ExportFormat::SpreadsheetHtml);
    EXPECT_EQ(sheet.rfind("<!DOCTYPE", 0), 0u);
    // The first and last match at the same position mean a single html tag.
    EXPECT_EQ(sheet.find("<html"), sheet.rfind("<html"));
    EXPECT_NE(sheet.find("charset=UTF-8"), std::string::npos);
    EXPECT_TRUE(sheet.ends_with("collapse'>\r\n</table>\r\n</div>\r\n</body>\r\n</html>\r\n"));
}

// A null entry and a country entry come before the first item. The header must wait for that item,
// since writing it at the first list position would lose it or write it for the wrong entry.
TEST(ItemExport, FirstCollectibleWritesTheHeaderAndOthersAreSkipped)
{
    HeadlessHost host;
    TestKindCollection collection;
    TestKind a(wxS("a")), b(wxS("b"));
    CCountryEntry country;
    country.SetTitleText(wxS("Peru"));
    CItemList items;
    items.Add(nullptr);
    items.Add(&country);
    items.Add(&a);
    items.Add(&b);
    const std::string html = Write(items, ExportFormat::Html);
    size_t rows = 0, headers = 0;
    // Three matches are expected: one header row and the rows of a and b. Stepping by one from
    // each match keeps the search moving.
    for (size_t at = html.find("\t<tr>"); at != std::string::npos; at = html.find("\t<tr>", at + 1))
        ++rows;
    for (size_t at = html.find("<th nowrap>Quality</th>"); at != std::string::npos;
         at = html.find("<th nowrap>Quality</th>", at + 1))
        ++headers;
    EXPECT_EQ(rows, 3u);
    EXPECT_EQ(headers, 1u);
    EXPECT_EQ(html.find("Peru"), std::string::npos);
    // a progress step for every entry, empty or not
    EXPECT_EQ(host.steps, 4);
}

TEST(ItemExport, ToAFile)
{
    HeadlessHost host;
    TestKindCollection collection;
    BuildExportFixture(wxS("awkward"), collection);
    TempDir dir;

    const wxString path = dir.File(wxS("out.csv"));
    CExportOptions options = MakeItemExportOptions(path);
    ASSERT_TRUE(ExportItems(collection.all, path, options));
    // Progress is opened once with a total of 4 and closed once, so a second opening or a missing
    // close would show here.
    EXPECT_EQ(host.begun, std::vector<uint32_t>{4u});
    EXPECT_EQ(host.ended, 1);
    const std::string csv = ReadFile(path);
    // The first value contains the field separator, so it has to be quoted or it would split into
    // two fields.
    EXPECT_EQ(csv.rfind("\"VF; fine\";", 0), 0u);

    // a file that cannot be created: one message, no file
    const wxString missing = dir.File(wxS("no/such/folder/out.csv"));
    options = MakeItemExportOptions(missing);
    CUserMessage why;
    EXPECT_FALSE(ExportItems(collection.all, missing, options, &why));
    EXPECT_EQ(why.id, msg::kExportFileFailed);
    EXPECT_EQ(why.subject, missing);
    EXPECT_EQ(why.reason, wxS("cannot create a temporary file: No such file or directory"));

    // a name of no format this export writes: nothing written
    for (const wxChar* name : {wxS("out.doc"), wxS("out.rtf")}) {
        const wxString other = dir.File(name);
        options = MakeItemExportOptions(other);
        // Cleared because the failed export above left its text here, and the check below expects
        // an empty message.
        why = CUserMessage();
        EXPECT_FALSE(ExportItems(collection.all, other, options, &why));
        EXPECT_FALSE(why);
        EXPECT_FALSE(wxFileName::FileExists(other));
    }
}

TEST(ItemExport, AnExportThatFailsPartWayLeavesThePreviousFile)
{
    HeadlessHost host;
    TestKindCollection collection;
    BuildExportFixture(wxS("awkward"), collection);
    TempDir dir;
    for (const wxChar* name : {wxS("out.html"), wxS("out.csv"), wxS("out.xml"), wxS("out.sql")}) {
        SCOPED_TRACE(wxString(name).utf8_string());
        const wxString path = dir.File(name);
        ASSERT_TRUE(WriteFile(path, "the previous export"));
        bool exported = true;
        CUserMessage why;
        {
            // The limit holds until the end of this block, so the reads and the repeated export
            // below run without it. Each export is longer than 200 bytes, as the size check
            // further down confirms, so it fails after some bytes have been written.
            FileSizeLimit full(200); // a disk that fills up part way
            CExportOptions options = MakeItemExportOptions(path);
            exported = ExportItems(collection.all, path, options, &why);
        }
        EXPECT_FALSE(exported);
        // the reason tells a full disk from a folder that takes no file
        EXPECT_EQ(why.reason, wxString::FromUTF8(std::strerror(EFBIG)));
        EXPECT_EQ(why.id, msg::kExportFileFailed);
        EXPECT_EQ(why.subject, path);
        EXPECT_EQ(ReadFile(path), "the previous export");
        wxArrayString files;
        // Hidden files are counted too, so a temporary file left beside the target would make this
        // 2.
        EXPECT_EQ(wxDir::GetAllFiles(dir.Path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN), 1u);
        // with room again the export replaces it
        CExportOptions options = MakeItemExportOptions(path);
        ASSERT_TRUE(ExportItems(collection.all, path, options));
        EXPECT_GT(ReadFile(path).size(), 200u);
        // The next name shares the folder, and its count of one file depends on this removal.
        wxRemoveFile(path);
    }
}

// Exports many times the size of the file's write buffer, onto a disk that fills at its start,
// inside the first buffer, in a later one, or with the last bytes: one message, the previous file
// as it was, nothing left beside it, whichever piece of a row or tag the disk filled on.
TEST(ItemExport, AnExportOntoAFullDiskEndsWithOneMessageWhereverTheDiskFills)
{
    HeadlessHost host;
    TestKindCollection collection;
    ASSERT_TRUE(BuildExportFixture(wxS("many"), collection));
    TempDir dir;
    for (const wxChar* name : {wxS("out.xml"), wxS("out.html"), wxS("out.htm"), wxS("out.xls"), wxS("out.csv"),
                               wxS("out.txt"), wxS("out.sql")}) {
        SCOPED_TRACE(wxString(name).utf8_string());
        const wxString path = dir.File(name);
        CExportOptions first = MakeItemExportOptions(path);
        // An export without a limit gives both the bytes to preserve and the full size from which
        // the limits below are worked out.
        ASSERT_TRUE(ExportItems(collection.all, path, first));
        const std::string previous = ReadFile(path);
        // More than 262144 bytes puts a limit of 200000 well inside the output, past three blocks
        // of 65536, and half the size past two.
        ASSERT_GT(previous.size(), 4u * 65536u);
        // 0 fails on the first byte, 65535 is one short of a 65536-byte block, and the last value
        // leaves out just the final byte, which may not reach the disk until the file is flushed
        // or closed.
        for (const size_t room : {size_t(0), size_t(100), size_t(65535), size_t(200000), previous.size() / 2,
                                  previous.size() - 1}) {
            SCOPED_TRACE(room);
            bool exported = true;
            CUserMessage why;
            {
                FileSizeLimit full(room);
                CExportOptions options = MakeItemExportOptions(path);
                exported = ExportItems(collection.all, path, options, &why);
            }
            EXPECT_FALSE(exported);
            EXPECT_EQ(why.reason, wxString::FromUTF8(std::strerror(EFBIG)));
            EXPECT_EQ(why.id, msg::kExportFileFailed);
            EXPECT_EQ(why.subject, path);
            EXPECT_EQ(ReadFile(path), previous);
            wxArrayString files;
            // The search goes into subfolders, so pictures left by a failed HTML export would be
            // counted as well.
            EXPECT_EQ(wxDir::GetAllFiles(dir.Path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN), 1u);
        }
        wxRemoveFile(path);
    }
}

namespace {

// A collection of `count` items with a picture each; the bytes name the item.
void AddPictured(TestKindCollection& collection, int from, int count)
{
    // Numbers start at `from`, so a call with 4 and 1 adds just "Item 4" after items 1 to 3. The
    // picture data is the number as text, merely labelled PNG; reading vr00003.png back as "3"
    // shows which item it came from.
    for (int i = from; i < from + count; ++i) {
        TestKind& item = collection.Add(0, wxString::Format(wxS("Item %d"), i));
        CItemImage picture;
        picture.SetTitle(wxS("Face"));
        const std::string bytes = std::to_string(i);
        picture.SetData(std::vector<uint8_t>(bytes.begin(), bytes.end()), kPicturePng);
        item.GetImages().Add(picture);
    }
}

// Returns paths relative to the folder, which must end with a separator because its length is cut
// off the front. They are sorted since a directory listing has no fixed order.
std::vector<std::string> NamesIn(const wxString& folder)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    std::vector<std::string> names;
    for (const wxString& file : files)
        names.push_back(file.Mid(folder.size()).utf8_string());
    std::sort(names.begin(), names.end());
    return names;
}

// `count` pictured items and the HTML file with pictures they export to.
struct PicturedExport
{
    // The path is built from `dir`, so `dir` has to stay declared above `path`: members are
    // initialised in declaration order, not in the order of this list.
    PicturedExport(int count, const wxChar* name) : path(dir.File(name)) { AddPictured(collection, 1, count); }
    bool Export()
    {
        CExportOptions options = MakeItemExportOptions(path);
        // Reset on each run, so after a successful export the error doesn't still hold the message
        // of an earlier failure.
        error = CUserMessage();
        return ExportItems(collection.all, path, options, &error);
    }

    HeadlessHost host;
    TestKindCollection collection;
    TempDir dir;
    wxString path;
    // the message of the last export
    CUserMessage error;
};

} // namespace

TEST(ItemExport, AReExportWithPicturesLeavesOneSetAndAFailedOneTheOld)
{
    PicturedExport e(3, wxS("list.html"));
    const TempDir& dir = e.dir;
    const wxString& path = e.path;
    ASSERT_TRUE(e.Export());
    const std::vector<std::string> three = {"list.html", "list.html_images/vr00001.png",
                                            "list.html_images/vr00002.png", "list.html_images/vr00003.png"};
    EXPECT_EQ(NamesIn(dir.Path()), three);

    // the same export again: the same names, no second set beside the first
    ASSERT_TRUE(e.Export());
    EXPECT_EQ(NamesIn(dir.Path()), three);
    EXPECT_EQ(ReadFile(dir.File(wxS("list.html_images/vr00003.png"))), "3");

    // a page that cannot be saved keeps the old pictures with the old page
    const std::string page = ReadFile(path);
    // A fourth item makes the new page longer than the old one, so a limit of the old page's size
    // stops the page while the one-byte pictures still fit.
    AddPictured(e.collection, 4, 1);
    {
        FileSizeLimit full(static_cast<rlim_t>(page.size()));
        EXPECT_FALSE(e.Export());
    }
    EXPECT_EQ(e.error.id, msg::kExportFileFailed);
    EXPECT_EQ(ReadFile(path), page);
    // vr00004.png may have been written before the page failed, so it must be gone again.
    EXPECT_EQ(NamesIn(dir.Path()), three);

    ASSERT_TRUE(e.Export());
    // The page and four pictures.
    EXPECT_EQ(NamesIn(dir.Path()).size(), 5u);
    EXPECT_NE(ReadFile(path).find("list.html_images/vr00004.png\""), std::string::npos);
}

// A picture whose file does not fit fails the page, stored or linked: the reason comes back, and
// the page and the pictures of the export before stay as they were. A link to a file that cannot
// be read is no failed write: its cell stays empty and the export goes on.
TEST(ItemExport, APictureThatCannotBeWrittenFailsTheExportAndKeepsTheOldPageAndPictures)
{
    // In the export's own folder these sources would show up in the lists of names compared below.
    const TempDir files; // what the links name, away from the export
    // The large picture is 512 KiB against 256 KiB of room, so it can't fit, while the page and
    // the small pictures can. The limit applies to each file's size, not to their total.
    constexpr size_t kRoom = 256 * 1024;
    const std::string large(2 * kRoom, 'p');
    ASSERT_TRUE(WriteFile(files.File(wxS("large.png")), large));
    // A folder with a picture's name exists but can't be read as a file, which differs from a
    // missing one.
    ASSERT_TRUE(wxFileName::Mkdir(files.File(wxS("folder.png"))));
    const auto link = [&](const wxChar* name) {
        CItemImage picture;
        picture.SetLink(true);
        picture.SetUrl(files.File(name));
        return picture;
    };
    CItemImage stored;
    stored.SetData(std::vector<uint8_t>(large.begin(), large.end()), kPicturePng);
    const struct
    {
        const char* what;
        CItemImage picture;
        bool fails;
    } cases[] = {
        {"a stored picture past the room", stored, true},
        {"a linked picture past the room", link(wxS("large.png")), true},
        {"a link to a missing file", link(wxS("missing.png")), false},
        {"a link to a folder", link(wxS("folder.png")), false},
    };
    const std::vector<std::string> three = {"list.html", "list.html_images/vr00001.png",
                                            "list.html_images/vr00002.png", "list.html_images/vr00003.png"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with its own folder and three items, so no case sees the files of
        // another.
        PicturedExport e(3, wxS("list.html"));
        ASSERT_TRUE(e.Export());
        const std::string page = ReadFile(e.path);
        e.collection.Add(0, wxS("Item 4")).GetImages().Add(c.picture);
        bool exported = false;
        {
            FileSizeLimit full(kRoom);
            exported = e.Export();
        }
        // The same three names are expected either way: a failed export keeps the old set, and an
        // unreadable link adds no fourth picture.
        EXPECT_EQ(NamesIn(e.dir.Path()), three);
        for (const char* n : {"1", "2", "3"})
            EXPECT_EQ(ReadFile(e.dir.File(wxS("list.html_images/vr0000") + wxString(n) + wxS(".png"))), n);
        if (!c.fails) {
            EXPECT_TRUE(exported);
            EXPECT_FALSE(e.error);
            // the caption row and four rows, the last without a picture
            const std::string written = ReadFile(e.path);
            size_t rows = 0;
            for (size_t at = written.find("<tr>"); at != std::string::npos; at = written.find("<tr>", at + 1))
                ++rows;
            EXPECT_EQ(rows, 5u);
            EXPECT_EQ(written.find("vr00004"), std::string::npos);
            continue;
        }
        EXPECT_FALSE(exported);
        EXPECT_EQ(e.error.id, msg::kExportFileFailed);
        EXPECT_EQ(e.error.subject, e.path);
        EXPECT_EQ(e.error.reason, wxString::FromUTF8(std::strerror(EFBIG)));
        EXPECT_EQ(ReadFile(e.path), page);
        // with room again the picture is written with the page
        ASSERT_TRUE(e.Export());
        // Reached for the stored and the linked picture alike, so a linked file is copied into the
        // export under the next number with its bytes unchanged.
        EXPECT_EQ(ReadFile(e.dir.File(wxS("list.html_images/vr00004.png"))), large);
    }
}

TEST(ItemExport, PicturesPast9999KeepTheirOwnNumbers)
{
    // 10001 needs all five digits. Cut to four it would become 0001 and collide with the first
    // picture.
    PicturedExport e(10001, wxS("big.html"));
    ASSERT_TRUE(e.Export());
    const wxString folder = e.path + wxS("_images/");
    // The count shows that no picture overwrote another, and the reads below that each checked
    // name holds its own item's bytes.
    EXPECT_EQ(NamesIn(folder).size(), 10001u);
    EXPECT_EQ(ReadFile(folder + wxS("vr00001.png")), "1");
    EXPECT_EQ(ReadFile(folder + wxS("vr09999.png")), "9999");
    EXPECT_EQ(ReadFile(folder + wxS("vr10001.png")), "10001");
    const std::string page = ReadFile(e.path);
    // The page has to use the same five-digit name as the file, relative to its own folder, or the
    // last picture would not show.
    EXPECT_NE(page.find("src=\"big.html_images/vr10001.png\""), std::string::npos);
    EXPECT_FALSE(e.error);
}
