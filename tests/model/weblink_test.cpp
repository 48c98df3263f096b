/*
 * Checks single web links and lists of them through storing, loading, list arithmetic, text search
 * and output as HTML, XML and template text. Most tests are tables: plain field tuples are turned
 * into a list, one operation runs, and the list is turned back into tuples to compare content and
 * order together. Loading replaces what a list held and drops duplicates, while reading XML adds
 * to it. Two kinds of state outlive a call and are checked or put back: the launcher used to open
 * links and the depth in the export options.
 */
#include "base/Archive.h"
#include "base/ExportOptions.h"
#include "base/TextSink.h"
#include "base/UrlLauncher.h"
#include "base/XmlDom.h"
#include "exchange/ExportFormat.h"
#include "model/HtmlTemplate.h"
#include "model/WebLink.h"
#include "tests/common/ArchiveBytes.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/time.h>

#include <string>
#include <tuple>
#include <vector>

using namespace vr;
using namespace vrtest;

namespace {

// A link record: version, URL, title, category.
Bytes LinkRecord(const std::string& url, const std::string& title, const std::string& category)
{
    return Concat({Bytes{0x01}, Str(url), Str(title), Str(category)});
}

// url, title, category
using Fields = std::tuple<std::string, std::string, std::string>;

CWebLink Link(const Fields& f)
{
    return CWebLink(wxString::FromUTF8(std::get<0>(f)), wxString::FromUTF8(std::get<1>(f)),
                    wxString::FromUTF8(std::get<2>(f)));
}

// Builds the list with Add, which keeps equal links. The tests for duplicates need that, as AddUrl
// and AddUnique would drop the copies before the test began.
CWebLinks ListOf(const std::vector<Fields>& fields)
{
    CWebLinks links;
    for (const Fields& f : fields)
        links.Add(Link(f));
    return links;
}

std::vector<Fields> FieldsOf(const CWebLinks& links)
{
    std::vector<Fields> out;
    for (size_t i = 0; i < links.GetCount(); ++i) {
        const CWebLink& l = links.GetAt(i);
        // The std::string copies the UTF-8 bytes at once, since the buffer utf8_str returns may
        // last no longer than this statement.
        out.emplace_back(std::string(l.GetUrl().utf8_str()), std::string(l.GetTitle().utf8_str()),
                         std::string(l.GetCategory().utf8_str()));
    }
    return out;
}

CExportOptions Options(ExportFormat format, bool headerRow = false)
{
    CExportOptions o;
    o.format = format;
    o.headerRow = headerRow;
    return o;
}

// Carries quotes, angle brackets and ampersands in all three fields, so one link shows whether the
// output is escaped both inside an attribute and between tags.
const Fields kHostile{"http://x.org/?a=1&b=\"2\"><script>alert(1)</script>", "Tom & \"Jerry\" <b>'s</b>",
                      "<i>cat</i>"};

} // namespace

TEST(WebLink, StoresUrlFirst)
{
    CWebLink link(wxS("http://mint.example"), wxS("Mint"), wxS("Mints"));
    CArchive ar;
    EXPECT_TRUE(link.Serialize(ar));
    EXPECT_EQ(Hex(ar.Bytes()), Hex(LinkRecord("http://mint.example", "Mint", "Mints")));
}

// Texts outside ASCII go through the record unchanged: one in the code page, one that needs the
// UTF-16 form.
TEST(WebLink, RecordKeepsTextsOutsideAscii)
{
    // The title starts with FF FE FF and a count of 4, which counts UTF-16 units and not bytes;
    // eight bytes follow, low byte first. The category fits the code page and keeps the plain
    // form: length 4, then one byte per character, with E9 for the accented e.
    const Bytes record = Concat({Bytes{0x01}, Str("http://x"),
                                 Bytes{0xFF, 0xFE, 0xFF, 0x04, 0x41, 0x01, 0xF3, 0x00, 0x64, 0x00, 0x7A, 0x01},
                                 Bytes{0x04, 'c', 'a', 'f', 0xE9}});
    CWebLink link(wxS("http://x"), U8("\u0141\u00F3d\u017A"), U8("caf\u00E9"));
    CArchive out;
    ASSERT_TRUE(link.Serialize(out));
    EXPECT_EQ(Hex(out.Bytes()), Hex(record));

    CArchive in(record);
    CWebLink back;
    ASSERT_TRUE(back.Serialize(in));
    EXPECT_TRUE(in.AtEnd());
    EXPECT_TRUE(back.IsEqual(link));
    EXPECT_EQ(back.GetTitle(), U8("\u0141\u00F3d\u017A"));
    EXPECT_EQ(back.GetCategory(), U8("caf\u00E9"));
}

TEST(WebLinks, StoresCountAndLinks)
{
    // The second link has an empty title, which still takes its length byte in the record, so the
    // three texts are found by their order alone.
    CWebLinks links = ListOf({{"http://a", "A", ""}, {"mailto:b@c", "", "Mail"}});
    CArchive ar;
    EXPECT_TRUE(links.Serialize(ar));
    EXPECT_EQ(Hex(ar.Bytes()),
              Hex(Concat({Bytes{0x01}, DWord(2), LinkRecord("http://a", "A", ""), LinkRecord("mailto:b@c", "", "Mail")})));

    CWebLinks empty;
    CArchive ar2;
    EXPECT_TRUE(empty.Serialize(ar2));
    EXPECT_EQ(Hex(ar2.Bytes()), "01 00 00 00 00");
}

TEST(WebLinks, LoadsHandWrittenRecords)
{
    const Bytes a = LinkRecord("http://a", "A", "Banks");
    const Bytes b = LinkRecord("http://b", "", "Mints");
    std::string longUrl = "http://example.org/" + std::string(300, 'x');
    struct Case
    {
        const char* what;
        Bytes bytes;
        bool ok;
        std::vector<Fields> after;
        // Bytes expected to be unread afterwards. Zero means that the row does not check them.
        size_t left;
    };
    // The rows fix the order of the steps. An unknown list version is refused while the old link
    // is still there, but once the version is accepted the list is emptied, even if the count is
    // then cut short. A failure inside a later link keeps the links read before it and does not
    // add the broken one.
    const Case cases[] = {
        {"no links", Concat({Bytes{0x01}, DWord(0)}), true, {}, 0},
        {"two links, bytes after them untouched", Concat({Bytes{0x01}, DWord(2), a, b, Bytes{0xEE}}), true,
         {{"http://a", "A", "Banks"}, {"http://b", "", "Mints"}}, 1},
        {"a long URL with the 16-bit length",
         Concat({Bytes{0x01}, DWord(1), Bytes{0x01, 0xFF}, Bytes{static_cast<uint8_t>(longUrl.size()),
                 static_cast<uint8_t>(longUrl.size() >> 8)}, Ascii(longUrl), Str(""), Str("")}),
         true, {{longUrl, "", ""}}, 0},
        {"the same link twice keeps one", Concat({Bytes{0x01}, DWord(3), a, b, a}), true,
         {{"http://a", "A", "Banks"}, {"http://b", "", "Mints"}}, 0},
        {"an untitled link gives way to its titled twin",
         Concat({Bytes{0x01}, DWord(2), LinkRecord("http://a", "", "Banks"), a}), true, {{"http://a", "A", "Banks"}}, 0},
        {"the titled twin first",
         Concat({Bytes{0x01}, DWord(2), a, LinkRecord("http://a", "", "Banks")}), true, {{"http://a", "A", "Banks"}}, 0},
        {"same URL, other category: both stay",
         Concat({Bytes{0x01}, DWord(2), a, LinkRecord("http://a", "A", "Mints")}), true,
         {{"http://a", "A", "Banks"}, {"http://a", "A", "Mints"}}, 0},
        {"letter case counts", Concat({Bytes{0x01}, DWord(2), a, LinkRecord("http://A", "A", "Banks")}), true,
         {{"http://a", "A", "Banks"}, {"http://A", "A", "Banks"}}, 0},
        {"list version 2", Concat({Bytes{0x02}, DWord(1), a}), false, {{"old", "", ""}}, a.size() + 4},
        {"list version 0", Concat({Bytes{0x00}, DWord(0)}), false, {{"old", "", ""}}, 4},
        {"link version 2 stops after the first link", Concat({Bytes{0x01}, DWord(2), a, Bytes{0x02}, Str("x"), Str(""), Str("")}),
         false, {{"http://a", "A", "Banks"}}, 4},
        {"count larger than the bytes left", Concat({Bytes{0x01}, DWord(0xFFFFFFFF), a}), false, {}, 0},
        {"count six, bytes for five short links", Concat({Bytes{0x01}, DWord(6), a, Bytes{0x01, 0x00, 0x00}}), false, {}, 0},
        {"count one more than there are", Concat({Bytes{0x01}, DWord(2), a, Bytes{0x01, 0x00, 0x00}}), false,
         {{"http://a", "A", "Banks"}}, 0},
        {"cut inside the second link's title", Concat({Bytes{0x01}, DWord(2), a, Bytes{0x01}, Str("http://b"), Bytes{0x05, 'a'}}),
         false, {{"http://a", "A", "Banks"}}, 0},
        {"cut inside the count", Bytes{0x01, 0x02, 0x00}, false, {}, 0},
        {"nothing at all", Bytes{}, false, {{"old", "", ""}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list starts with one old link, so a row shows whether loading replaced the content
        // or left it alone.
        CWebLinks links = ListOf({{"old", "", ""}});
        CArchive ar(c.bytes);
        // Truncated bytes give a false result here and no exception. For the row with count six,
        // 21 bytes follow the count while six links need at least 24 (a version and three length
        // bytes each), so it fails before a link is read. Count two needs only 8, so the first
        // link is loaded and the second one fails.
        EXPECT_EQ(links.Serialize(ar), c.ok);
        EXPECT_EQ(FieldsOf(links), c.after);
        if (c.left) {
            EXPECT_EQ(ar.Remaining(), c.left);
        }
    }
}

TEST(WebLinks, RemoveDuplicates)
{
    struct Case
    {
        const char* what;
        std::vector<Fields> before;
        std::vector<Fields> after;
    };
    // Two rules apply. Of links equal in all fields the first stays in its place. An untitled link
    // goes if a titled one has the same URL and category, wherever that one stands, and the titled
    // link is not moved into the gap: in the row "untitled before titled" the link "w" therefore
    // comes first.
    const Case cases[] = {
        {"nothing", {}, {}},
        {"one", {{"u", "", ""}}, {{"u", "", ""}}},
        {"equal copies anywhere",
         {{"u", "T", "c"}, {"v", "", ""}, {"u", "T", "c"}, {"v", "", ""}, {"u", "T", "c"}},
         {{"u", "T", "c"}, {"v", "", ""}}},
        {"untitled before titled", {{"u", "", "c"}, {"w", "", ""}, {"u", "T", "c"}}, {{"w", "", ""}, {"u", "T", "c"}}},
        {"titled before untitled", {{"u", "T", "c"}, {"u", "", "c"}}, {{"u", "T", "c"}}},
        {"two titles and an untitled twin: both titled stay",
         {{"u", "", "c"}, {"u", "A", "c"}, {"u", "B", "c"}}, {{"u", "A", "c"}, {"u", "B", "c"}}},
        {"two untitled copies and a titled one", {{"u", "", "c"}, {"u", "", "c"}, {"u", "T", "c"}}, {{"u", "T", "c"}}},
        {"two different titles both stay", {{"u", "A", "c"}, {"u", "B", "c"}}, {{"u", "A", "c"}, {"u", "B", "c"}}},
        {"other category stays", {{"u", "", "c"}, {"u", "T", "d"}}, {{"u", "", "c"}, {"u", "T", "d"}}},
    };
    for (const Case& c : cases) {
        CWebLinks links = ListOf(c.before);
        links.RemoveDuplicates();
        EXPECT_EQ(FieldsOf(links), c.after) << c.what;
    }
}

// A damaged file may hold a list of hundreds of thousands of links. Its duplicates are dropped in
// one pass: a pass per link would hold this load past the test's time limit.
TEST(WebLinks, ALongListWithCopiesLoadsWithoutTheCopies)
{
    constexpr uint32_t kLinks = 200000;
    // The count covers the two extra links appended below, because it has to match the number of
    // records that follow.
    Bytes record = Concat({Bytes{0x01}, DWord(kLinks + 2)});
    const auto append = [&record](const Bytes& more) { record.insert(record.end(), more.begin(), more.end()); };
    for (uint32_t i = 0; i < kLinks; ++i)
        append(LinkRecord("u" + std::to_string(i), "", ""));
    // a copy of the first link, and a titled twin of the second
    append(LinkRecord("u0", "", ""));
    append(LinkRecord("u1", "T", ""));
    CArchive ar(record);
    CWebLinks links;
    ASSERT_TRUE(links.Serialize(ar));
    // Of 200002 records two go: the copy of u0 at the end, and the untitled u1, which gives way to
    // its titled twin. That leaves 200000.
    ASSERT_EQ(links.GetCount(), size_t{kLinks});
    // With the untitled u1 gone, u2 moves up to index 1, and the titled u1 stays last where it was
    // read.
    EXPECT_EQ(FieldsOf(links)[1], Fields("u2", "", ""));
    EXPECT_EQ(FieldsOf(links).back(), Fields("u1", "T", ""));
}

TEST(WebLinks, AddUniqueAddUrlAndRemove)
{
    CWebLinks links;
    // An empty URL is refused with false. A URL the list holds already is no failure: the call
    // returns true and adds nothing.
    EXPECT_FALSE(links.AddUrl(wxString()));
    EXPECT_TRUE(links.AddUrl(wxS("http://a")));
    EXPECT_TRUE(links.AddUrl(wxS("http://a")));
    EXPECT_TRUE(links.AddUrl(wxS("http://b")));
    // The title is part of the comparison, so this link differs from the untitled one with the
    // same URL and is appended. The same call again finds its equal.
    EXPECT_TRUE(links.AddUnique(CWebLink(wxS("http://a"), wxS("A"), wxString())));
    EXPECT_TRUE(links.AddUnique(CWebLink(wxS("http://a"), wxS("A"), wxString())));
    EXPECT_EQ(FieldsOf(links), (std::vector<Fields>{{"http://a", "", ""}, {"http://b", "", ""}, {"http://a", "A", ""}}));
    EXPECT_EQ(links.GetUrlAt(1), wxS("http://b"));
    links.ElementAt(1).SetTitle(wxS("B"));
    links.RemoveAt(0);
    // An index past the end is ignored; two links are left at this point.
    links.RemoveAt(7);
    EXPECT_EQ(FieldsOf(links), (std::vector<Fields>{{"http://b", "B", ""}, {"http://a", "A", ""}}));
}

TEST(WebLinks, MergeSubtractAndCompare)
{
    const CWebLinks ab = ListOf({{"a", "", ""}, {"b", "", ""}});
    const CWebLinks bc = ListOf({{"b", "", ""}, {"c", "", ""}});
    const CWebLinks twice = ListOf({{"a", "", ""}, {"a", "", ""}});

    CWebLinks empty;
    // Merging into an empty list keeps the duplicates of the source. Only a merge into a filled
    // list looks for links that are there already.
    empty.Merge(twice);
    EXPECT_EQ(FieldsOf(empty), FieldsOf(twice)) << "merging into an empty list copies it";

    CWebLinks merged = ab;
    merged.Merge(bc);
    EXPECT_EQ(FieldsOf(merged), (std::vector<Fields>{{"a", "", ""}, {"b", "", ""}, {"c", "", ""}}));
    // Source and target are the same object here, so the merge must not walk a list that grows
    // under it.
    merged.Merge(merged);
    EXPECT_EQ(merged.GetCount(), 3u) << "merging a list into itself changes nothing";
    merged.Merge(CWebLinks());
    EXPECT_EQ(merged.GetCount(), 3u);

    CWebLinks minus = merged;
    // Takes away b and c, which leaves a. A link of the argument that the list does not hold would
    // change nothing.
    minus.Subtract(bc);
    EXPECT_EQ(FieldsOf(minus), (std::vector<Fields>{{"a", "", ""}}));
    CWebLinks doubled = ListOf({{"a", "", ""}, {"b", "", ""}, {"a", "", ""}});
    // One link in the argument removes one link: the first "a" goes, the second stays behind "b".
    doubled.Subtract(ListOf({{"a", "", ""}}));
    EXPECT_EQ(FieldsOf(doubled), (std::vector<Fields>{{"b", "", ""}, {"a", "", ""}})) << "only the first equal one";
    // The argument shrinks together with the list. A plain walk by index would skip links, so this
    // call needs care of its own.
    doubled.Subtract(doubled);
    EXPECT_TRUE(doubled.IsEmpty()) << "a list subtracted from itself is empty";

    EXPECT_FALSE(ab.DiffersFrom(ListOf({{"a", "", ""}, {"b", "", ""}})));
    EXPECT_TRUE(ab.Equals(ListOf({{"a", "", ""}, {"b", "", ""}})));
    // Order counts: the same two links the other way round are a different list. So are a shorter
    // list and one where only a category differs.
    EXPECT_TRUE(ab.DiffersFrom(ListOf({{"b", "", ""}, {"a", "", ""}})));
    EXPECT_TRUE(ab.DiffersFrom(ListOf({{"a", "", ""}})));
    EXPECT_TRUE(ab.DiffersFrom(ListOf({{"a", "", ""}, {"b", "", "x"}})));
}

TEST(WebLink, ContainsText)
{
    const CWebLink link(wxS("http://www.NBP.pl"), U8("Narodowy Bank Ä"), wxS("Banks"));
    // A hit in one of the three fields is enough: "nbp" is found in the URL, "bank ä" in the title
    // and "BANKS" in the category. Ignoring case has to work beyond ASCII too, as the title has a
    // capital Ä. An empty part is found even with case sensitivity on.
    const struct { const char* part; bool caseSensitive; bool found; } cases[] = {
        {"nbp", false, true},  {"nbp", true, false},       {"NBP", true, true},
        {"bank ä", false, true}, {"bank ä", true, false},  {"BANKS", false, true},
        {"mint", false, false}, {"", true, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(link.ContainsText(U8(c.part), c.caseSensitive), c.found) << c.part << " " << c.caseSensitive;

    const CWebLinks links = ListOf({{"http://a", "", ""}, {"http://b", "Mint", "Coins"}});
    EXPECT_TRUE(links.ContainsText(wxS("coins"), false));
    EXPECT_FALSE(links.ContainsText(wxS("coins"), true));
    EXPECT_FALSE(CWebLinks().ContainsText(wxS("a"), false));
}

TEST(WebLink, FileExtension)
{
    // The URL is asked first and the title only when the URL gives no extension, so a PDF titled
    // "x.doc" stays "pdf". Just the part after the last slash or backslash counts, which is why
    // "v1.2" in a folder name gives nothing. The letters keep their case, and a dot at the very
    // end gives an empty extension.
    const struct { const char* url; const char* title; const char* ext; } cases[] = {
        {"C:\\docs\\report.final.pdf", "", "pdf"},
        {"/home/u/docs/report.final.pdf", "x.doc", "pdf"},
        {"manual.PDF", "manual", "PDF"},
        {"README", "", ""},
        {"README", "README", ""},
        {"/home/u/v1.2/README", "", ""},
        {"C:\\v1.2\\README", "", ""},
        {"README", "notes.txt", "txt"},
        {"", "notes.md", "md"},
        {"", "", ""},
        {"archive.", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CWebLink(wxString(c.url), wxString(c.title), wxString()).GetFileExtension(), wxString(c.ext))
            << c.url << " | " << c.title;
}

TEST(WebLink, CaptionAndAnchor)
{
    struct Case
    {
        Fields link;
        const char* caption;
        const char* anchor;
    };
    // The caption is the title, or the URL when there is no title, and it is not escaped; the
    // anchor escapes it. A titled link gets a tooltip of title and URL, an untitled one gets none.
    // A mail link whose title is just its own address gets the hint about writing an e-mail
    // instead. Where no live link is made, a titled entry shows its URL in brackets behind the
    // title, and an untitled one shows the URL once.
    const Case cases[] = {
        {{"http://a.org/", "Mint", ""}, "Mint", "<a href=\"http://a.org/\" title=\"Mint - http://a.org/\">Mint</a>"},
        {{"http://a.org/", "", "Cat"}, "http://a.org/", "<a href=\"http://a.org/\">http://a.org/</a>"},
        {{"mailto:jan@example.org", "jan@example.org", ""}, "jan@example.org",
         "<a href=\"mailto:jan@example.org\" title=\"click to write an e-mail\">jan@example.org</a>"},
        {{"mailto:jan@example.org", "Jan", ""}, "Jan",
         "<a href=\"mailto:jan@example.org\" title=\"Jan - mailto:jan@example.org\">Jan</a>"},
        {kHostile, "Tom & \"Jerry\" <b>'s</b>",
         "<a href=\"http://x.org/?a=1&amp;b=&quot;2&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\" "
         "title=\"Tom &amp; &quot;Jerry&quot; &lt;b&gt;&#39;s&lt;/b&gt; - http://x.org/?a=1&amp;b=&quot;2&quot;&gt;"
         "&lt;script&gt;alert(1)&lt;/script&gt;\">Tom &amp; &quot;Jerry&quot; &lt;b&gt;&#39;s&lt;/b&gt;</a>"},
        // an address that is no web, mail or file address is text, never a live link
        {{"\"onmouseover=\"x", "", ""}, "\"onmouseover=\"x", "&quot;onmouseover=&quot;x"},
        {{"javascript:alert(1)", "", ""}, "javascript:alert(1)", "javascript:alert(1)"},
        {{" JavaScript:x", "Bank", "National Bank"}, "Bank", "Bank ( JavaScript:x)"},
        {{"/home/u/run.desktop", "Run <me>", ""}, "Run <me>", "Run &lt;me&gt; (/home/u/run.desktop)"},
        {{"HTTP://ok", "", ""}, "HTTP://ok", "<a href=\"HTTP://ok\">HTTP://ok</a>"},
        {{"file:///x.png", "", ""}, "file:///x.png", "<a href=\"file:///x.png\">file:///x.png</a>"},
    };
    for (const Case& c : cases) {
        const CWebLink link = Link(c.link);
        EXPECT_EQ(link.GetCaption(), wxString::FromUTF8(c.caption));
        EXPECT_EQ(link.GetAnchor(), wxString::FromUTF8(c.anchor));
    }
}

TEST(WebLink, InformationBlock)
{
    // This part follows the table whatever the link holds, even when all its fields are empty.
    const wxString tail = wxS("<hr><br><table><tr><td valign=\"top\"><font size=\"80%\"><b>Double click</b> - open link in "
                              "browser;<br><b>F2</b> - edit link properties;</font></td><td align=\"right\" "
                              "valign=\"top\"><a msg=\"edit\">edit</a></td></tr></table>");
    struct Case
    {
        Fields link;
        const char* table;
    };
    // Empty fields get no row at all, so a link without any text leaves a bare table.
    const Case cases[] = {
        {{"http://a", "A", "Banks"},
         "<table><tr><td>Title:</td><td>A</td></tr><tr><td>Category:</td><td>Banks</td></tr>"
         "<tr><td>URL:</td><td>http://a</td></tr></table>"},
        {{"http://a", "", ""}, "<table><tr><td>URL:</td><td>http://a</td></tr></table>"},
        {{"", "", ""}, "<table></table>"},
        {kHostile,
         "<table><tr><td>Title:</td><td>Tom &amp; &quot;Jerry&quot; &lt;b&gt;&#39;s&lt;/b&gt;</td></tr>"
         "<tr><td>Category:</td><td>&lt;i&gt;cat&lt;/i&gt;</td></tr>"
         "<tr><td>URL:</td><td>http://x.org/?a=1&amp;b=&quot;2&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;</td></tr></table>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Link(c.link).GetHtml(), wxString::FromUTF8(c.table) + tail);
}

TEST(WebLink, OpenHandsTheUrlToTheDesktop)
{
    struct Recorder : IUrlLauncher
    {
        bool OpenInBrowser(const wxString& url) override { calls.push_back(wxS("browser ") + url); return true; }
        bool OpenDocument(const wxString& t) override { calls.push_back(wxS("open ") + t); return true; }
        std::vector<wxString> calls;
    } launcher;
    // The launcher is set for the whole program and points to a local object, so it has to be set
    // back to null before this test returns.
    SetUrlLauncher(&launcher);
    CWebLink(wxS("https://a.org"), wxS("A"), wxString()).Open();
    CWebLink(wxS("/home/u/a.pdf"), wxString(), wxString()).Open();
    // A link without a URL must reach neither launcher method, so it leaves no entry in the
    // recorded calls.
    CWebLink().Open();
    SetUrlLauncher(nullptr);
    // a local file is asked about first; headless the answer is the default, no
    EXPECT_EQ(launcher.calls, (std::vector<wxString>{wxS("browser https://a.org")}));
}

TEST(WebLinks, TemplateTag)
{
    // The tag is replaced by the number of links, in either letter case, and other tags are left
    // for later. The result is true only if a tag was found and the list has links: with none,
    // "[links]" still becomes 0 but the answer is false.
    const struct { size_t count; const char* text; const char* filled; bool more; } cases[] = {
        {0, "Links: [links]", "Links: 0", false},
        {2, "[links]/[LINKS] [title]", "2/2 [title]", true},
        {1, "no tag here", "no tag here", false},
    };
    for (const auto& c : cases) {
        CWebLinks links;
        // The URLs must differ, because AddUrl drops a repeated one and the count would stay at 1.
        for (size_t i = 0; i < c.count; ++i)
            links.AddUrl(wxString::Format(wxS("http://%d"), static_cast<int>(i)));
        CHtmlTemplate tmpl(c.text, CHtmlTemplate::ModeHtml);
        EXPECT_EQ(links.ReplaceTags(tmpl), c.more) << c.text;
        EXPECT_EQ(tmpl.Text(), c.filled);
    }
}

TEST(WebLinks, PropertyPair)
{
    std::vector<wxString> names, values;
    // The last argument decides about an empty list: with false no pair is added, with true the
    // name comes with an empty value.
    CWebLinks().AddPropertyPairs(names, values, false);
    EXPECT_TRUE(names.empty());
    CWebLinks().AddPropertyPairs(names, values, true);
    EXPECT_EQ(names, std::vector<wxString>{wxS("URL")});
    EXPECT_EQ(values, std::vector<wxString>{wxString()});

    names.clear();
    values.clear();
    // The whole list becomes one pair. Its value holds the anchors with a line break between them
    // and none after the last.
    ListOf({{"http://a", "A", ""}, {"http://b<", "", ""}}).AddPropertyPairs(names, values, false);
    EXPECT_EQ(names, std::vector<wxString>{wxS("URL")});
    EXPECT_EQ(values, std::vector<wxString>{wxS("<a href=\"http://a\" title=\"A - http://a\">A</a><br>"
                                                "<a href=\"http://b&lt;\">http://b&lt;</a>")});
}

TEST(WebLinks, ExportPerFormat)
{
    const CWebLinks links = ListOf({{"http://a?x=1&y=2", "A & B", "Banks"}, {"mailto:m@x", "", ""}});
    const std::string xml = "\t<Links>\r\n"
                            "\t\t<Link>\r\n"
                            "\t\t\t<Title>A &amp; B</Title>\r\n"
                            "\t\t\t<URL>http://a?x=1&amp;y=2</URL>\r\n"
                            "\t\t\t<Category>Banks</Category>\r\n"
                            "\t\t</Link>\r\n"
                            "\t\t<Link>\r\n"
                            "\t\t\t<Title />\r\n"
                            "\t\t\t<URL>mailto:m@x</URL>\r\n"
                            "\t\t\t<Category />\r\n"
                            "\t\t</Link>\r\n"
                            "\t</Links>\r\n";
    // The address stands twice in the cell, in the link target and in the tooltip, and its
    // ampersand is escaped in both places. The second link has no title, so it has no tooltip
    // either.
    const std::string cell = "\t\t<td nowrap><ul><li><a href=\"http://a?x=1&amp;y=2\" title=\"A &amp; B - "
                             "http://a?x=1&amp;y=2\">A &amp; B</a></li><li><a href=\"mailto:m@x\">mailto:m@x</a>"
                             "</li></ul></td>\r\n";
    struct Case
    {
        const char* what;
        ExportFormat format;
        bool header;
        bool include;
        // The rows point to lists declared above the table, so those have to live as long as it
        // does.
        const CWebLinks* list;
        std::string expected;
    };
    const CWebLinks none;
    // The include flag rules the HTML column only; XML writes the links regardless of it. An empty
    // list writes nothing in XML, but in an HTML row it still writes its cell, as the cells after
    // it would otherwise slide under the wrong headings. The remaining formats write nothing for
    // links.
    const Case cases[] = {
        {"XML", ExportFormat::Xml, false, true, &links, xml},
        {"XML ignores the include flag", ExportFormat::Xml, false, false, &links, xml},
        {"XML without links", ExportFormat::Xml, false, true, &none, ""},
        {"HTML header", ExportFormat::Html, true, true, &links, "\t\t<th nowrap>Links</th>\r\n"},
        {"HTML header left out", ExportFormat::Html, true, false, &links, ""},
        {"HTML row", ExportFormat::Html, false, true, &links, cell},
        {"HTML with pictures row", ExportFormat::HtmlWithPictures, false, true, &links, cell},
        {"HTML row left out", ExportFormat::HtmlWithPictures, false, false, &links, ""},
        {"HTML row without links", ExportFormat::Html, false, true, &none, "\t\t<td nowrap><ul></ul></td>\r\n"},
        {"spreadsheet", ExportFormat::SpreadsheetHtml, false, true, &links, ""},
        {"spreadsheet header", ExportFormat::SpreadsheetHtml, true, true, &links, ""},
        {"text", ExportFormat::Text, false, true, &links, ""},
        {"CSV", ExportFormat::Csv, false, true, &links, ""},
        {"RTF", ExportFormat::Rtf, false, true, &links, ""},
        {"SQL", ExportFormat::Sql, false, true, &links, ""},
    };
    for (const Case& c : cases) {
        CExportOptions o = Options(c.format, c.header);
        // One level of depth indents the XML block by one tab and the HTML cell by two.
        o.depth = 1;
        o.SetIncluded(ExportInclude::Links, c.include);
        CStringSink sink;
        GetExportFormat(o).WriteLinks(sink, o, *c.list);
        EXPECT_EQ(sink.Bytes(), c.expected) << c.what;
        // The XML goes two levels deeper for the links and their fields. The depth must be back at
        // 1 afterwards, or whatever is written next with these options would be indented wrongly.
        EXPECT_EQ(o.depth, 1) << c.what;
    }
}

TEST(WebLinks, ReadsItemXml)
{
    // Element names match in any letter case, and both link blocks are read. The second link
    // equals the first once blanks are trimmed, and the third has only blank fields, so neither is
    // added. Escapes are decoded once, which leaves "&lt;b&gt;" as the title of a link without a
    // URL. Text inside a nested element does not count, so the bold title reads as empty, while
    // CDATA counts as text.
    const char* xml =
        "<ITEM><Title>x</Title>"
        "<links>"
        "<LINK><Title> A &amp; B </Title><url>http://a</url><CATEGORY>Banks</CATEGORY><Other>o</Other></LINK>"
        "<Link><TITLE>A &amp; B</TITLE><URL>http://a</URL><Category>Banks</Category></Link>"
        "<Link><Title /><URL>  </URL><Category></Category></Link>"
        "<Link><Title>&amp;lt;b&amp;gt;</Title></Link>"
        "<Link><Title><b>bold</b></Title><URL><![CDATA[http://c?a<b]]></URL></Link>"
        "<Other><Title>not a link</Title></Other>"
        "</links>"
        "<Links><Link><URL>mailto:m@x</URL></Link></Links>"
        "</ITEM>";
    CXmlDocument doc;
    ASSERT_TRUE(doc.Load(xml));
    // The old link stays first, as reading XML adds to the list where Serialize replaces it.
    CWebLinks links = ListOf({{"http://old", "", ""}});
    EXPECT_TRUE(links.ReadXml(doc.GetRoot()));
    EXPECT_EQ(FieldsOf(links), (std::vector<Fields>{{"http://old", "", ""},
                                                    {"http://a", "A & B", "Banks"},
                                                    {"", "&lt;b&gt;", ""},
                                                    {"http://c?a<b", "", ""},
                                                    {"mailto:m@x", "", ""}}));
    // A null element is no error: there is nothing to read and the list stays as it is.
    EXPECT_TRUE(links.ReadXml(nullptr));
    // a link the list holds already is not added again
    EXPECT_TRUE(links.ReadXml(doc.GetRoot()));
    // One old link and four new ones; the second pass finds all four present and adds none.
    EXPECT_EQ(FieldsOf(links).size(), 5u);
}
