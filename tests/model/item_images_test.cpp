// The picture list: its record, counts, captions and template tags, XML, export cells and the
// rows of the SQL pictures table.
#include "base/Archive.h"
#include "base/Base64.h"
#include "base/ExportOptions.h"
#include "base/TextSink.h"
#include "base/XmlDom.h"
#include "exchange/ExportFormat.h"
#include "model/HtmlTemplate.h"
#include "model/ItemImages.h"
#include "tests/common/LanguageFolder.h"
#include "tests/model/CatalogTestSupport.h"
#include "tests/model/ItemImageSamples.h"

#include <gtest/gtest.h>
#include <wx/dir.h>

using namespace vrtest;
using vr::CItemImage;
using vr::CItemImages;

TEST(ItemImagesRecord, ListOfEveryKind)
{
    const Bytes one = Schema3({"A", 4, TinyPng()});
    const Bytes two = Schema4({"B", 0, {}, "/b.png", "", "", "Back", 0, 1});
    const Bytes damaged = Schema3({"C", 3, Ascii("\xff\xd8 not really")});
    // A list is a schema byte of 1, a DWORD count of 3 and the pictures back to back. Each picture
    // must consume exactly its own bytes, or the next would start at the wrong place; AtEnd checks
    // this for the whole list.
    const Bytes record = Concat({{1}, DWord(3), one, two, damaged});
    vr::CArchive ar(record);
    CItemImages images;
    ASSERT_TRUE(images.Serialize(ar));
    EXPECT_TRUE(ar.AtEnd());
    ASSERT_EQ(images.GetCount(), 3u);
    EXPECT_EQ(images.GetImageTitle(1), "B");
    EXPECT_EQ(images.GetLinkedCount(), 1u);

    // An archive made over bytes loads, one made without them stores, and Serialize serves both.
    // The output must equal the input byte for byte, so a loaded picture is written back in the
    // schema it came in, and damaged picture bytes pass through unchanged.
    vr::CArchive out;
    ASSERT_TRUE(images.Serialize(out));
    EXPECT_EQ(Hex(out.Bytes()), Hex(record));

    // no pictures: BYTE 1 and a count of 0
    CItemImages none;
    vr::CArchive empty;
    ASSERT_TRUE(none.Serialize(empty));
    EXPECT_EQ(Hex(empty.Bytes()), Hex(Concat({{1}, DWord(0)})));
}

TEST(ItemImagesRecord, BadListsFail)
{
    struct Case
    {
        const char* what;
        Bytes record;
        // Pictures still in the list after the failed read. A refused schema or count leaves 0,
        // while a failure inside the second picture leaves 2: the list is not rolled back, and the
        // picture whose record failed is counted too.
        size_t kept;
    };
    const Case cases[] = {
        {"schema 2", Concat({{2}, DWord(1), Schema3({"A", 4, TinyPng()})}), 0},
        // a count far beyond the bytes is refused before anything is made
        {"damaged count", Concat({{1}, DWord(0xFFFFFFF0), Schema3({"A", 4, TinyPng()})}), 0},
        {"second picture fails", Concat({{1}, DWord(2), Schema3({"A", 4, TinyPng()}), {9}, Repeat(0, 20)}), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vr::CArchive ar(c.record);
        CItemImages images;
        EXPECT_FALSE(images.Serialize(ar));
        EXPECT_EQ(images.GetCount(), c.kept);
    }
    vr::CArchive schema2(Concat({{2}, DWord(1)}));
    CItemImages images;
    EXPECT_FALSE(images.Serialize(schema2));
    // Only the schema byte has been consumed here. The check comes before the count is read, so a
    // caller finds the archive at offset 1 and not at 5.
    EXPECT_EQ(schema2.Position(), 1u);
}

TEST(ItemImagesList, EditingAndComparing)
{
    CItemImages images;
    images.Add(Inserted("A"));
    images.Add(Link("B"));
    images.Add(Inserted("C"));
    // Removing closes the gap: C moves from index 2 to index 1, so indexes held from before the
    // call no longer fit.
    images.RemoveAt(1);
    ASSERT_EQ(images.GetCount(), 2u);
    EXPECT_EQ(images.GetImageTitle(1), "C");
    images.SetImageTitle(1, wxS("D"));
    // Index 7 is past the two pictures; the call must change nothing and must not grow the list.
    images.SetImageTitle(7, wxS("nowhere"));
    EXPECT_EQ(images.GetImageTitle(1), "D");

    // The copy equals its source, while the same two pictures in the other order count as a
    // difference, because lists are compared place by place. Appending two pictures to the two
    // copied ones gives 4, and a longer list differs as well.
    CItemImages copy = images;
    EXPECT_FALSE(copy.DiffersFrom(images));
    CItemImages swapped;
    swapped.Add(images.GetAt(1));
    swapped.Add(images.GetAt(0));
    EXPECT_TRUE(swapped.DiffersFrom(images));
    copy.AppendFrom(images);
    EXPECT_EQ(copy.GetCount(), 4u);
    EXPECT_TRUE(copy.DiffersFrom(images));

    images.GetAt(0).SetView(wxS("Face"));
    images.GetAt(1).SetView(wxS("Face"));
    copy.GetAt(2).SetView(wxS("Back"));
    // Both calls collect into the same vector. A view already there is not added again, so the two
    // Face pictures yield one entry, and Back, set only on the copy's third picture, follows in
    // order of discovery.
    std::vector<wxString> views;
    images.AddViewsToAutoComplete(views);
    copy.AddViewsToAutoComplete(views);
    EXPECT_EQ(views, (std::vector<wxString>{wxS("Face"), wxS("Back")}));
    // The second argument asks for matching letter case: "back" finds the view Back without it and
    // misses it with it. The search therefore covers the view and not just the title.
    EXPECT_TRUE(copy.ContainsText(wxS("back"), false));
    EXPECT_FALSE(copy.ContainsText(wxS("back"), true));

    images.RemoveAll();
    EXPECT_EQ(images.GetCount(), 0u);
}

TEST(ItemImagesTags, CountsAndCaptions)
{
    const struct
    {
        int inserted, linked;
        // The text after filling. With one inserted and two linked pictures the total is 3, then 2
        // linked and 1 inserted. The tag [x] is not one the list knows and must stay as written
        // for a later step to fill.
        const char* filled;
    } cases[] = {
        {0, 0, "0 0 0 [x]"},
        {1, 2, "3 2 1 [x]"},
    };
    for (const auto& c : cases) {
        CItemImages images;
        for (int i = 0; i < c.inserted; ++i)
            images.Add(Inserted("I"));
        for (int i = 0; i < c.linked; ++i)
            images.Add(Link("L"));
        vr::CHtmlTemplate view(wxS("[images] [images_linked] [images_inserted] [x]"), vr::CHtmlTemplate::ModeRaw);
        // The result tells whether tags remain, not whether something was replaced: [x] is left
        // here, so it is true, while the template further down holds nothing but [images] and
        // gives false.
        EXPECT_TRUE(images.ReplaceTags(view));
        EXPECT_EQ(view.GetText(), c.filled);
    }
    // the chain stops once nothing is left to fill
    CItemImages one;
    one.Add(Inserted("I"));
    vr::CHtmlTemplate only(wxS("[images]"), vr::CHtmlTemplate::ModeRaw);
    EXPECT_FALSE(one.ReplaceTags(only));
    EXPECT_EQ(only.GetText(), "1");

    CItemImages peru;
    peru.Add(Inserted("Map"));
    peru.Add(Inserted("Flag"));
    // The index counts from 0 and the number shown from 1, so index 0 gives "Image 1". An index
    // past the end gives the fixed text "n/a" without the item's name.
    EXPECT_EQ(peru.GetImageCaption(wxS("Peru"), 0), "Peru, Image 1: Map");
    EXPECT_EQ(peru.GetImageCaption(wxS("Peru"), 1), "Peru, Image 2: Flag");
    EXPECT_EQ(peru.GetImageCaption(wxS("Peru"), 5), "n/a");
}

// --- XML

TEST(ItemImagesXml, WhatIsNotRead)
{
    // The view points into what TinyPng() returns, which lasts at least until this full expression
    // ends. The encoder has built its own string by then, so data stays valid for the whole test.
    const std::string data = vr::Base64EncodeBytes(std::string_view(reinterpret_cast<const char*>(TinyPng().data()), TinyPng().size()));
    const struct
    {
        const char* what;
        std::string xml;
        // How many pictures the list holds after reading. Element names match in capitals, lower
        // or mixed case. A picture needs readable Base64 directly inside its data element, or else
        // a link mark and a path; a missing title or a type of 0 does not drop it. A second list
        // in the same item is read as well, and a bad picture between good ones is passed over.
        size_t count;
    } cases[] = {
        {"capitals", "<ITEM><IMAGES><IMAGE><TITLE>T</TITLE><TYPE>4</TYPE><DATA>" + data + "</DATA></IMAGE></IMAGES></ITEM>", 1},
        {"lower case", "<item><images><image><title>T</title><type>4</type><data>" + data + "</data></image></images></item>", 1},
        {"no data", "<ITEM><Images><Image><Title>T</Title><Type>4</Type></Image></Images></ITEM>", 0},
        {"no data, not a link", "<ITEM><Images><Image><URL>/p/a.png</URL><Link>No</Link></Image></Images></ITEM>", 0},
        {"a link without its path", "<ITEM><Images><Image><Title>T</Title><Link>Yes</Link><URL /></Image></Images></ITEM>", 0},
        {"a link, bad data beside", "<ITEM><Images><Image><URL>/p/a.png</URL><Link>Yes</Link><Data>!!</Data></Image></Images></ITEM>", 1},
        {"empty title", "<ITEM><Images><Image><Title></Title><Type>4</Type><Data>" + data + "</Data></Image></Images></ITEM>", 1},
        {"type 0", "<ITEM><Images><Image><Title>T</Title><Type>0</Type><Data>" + data + "</Data></Image></Images></ITEM>", 1},
        {"bad Base64", "<ITEM><Images><Image><Title>T</Title><Type>4</Type><Data>!!notbase64</Data></Image></Images></ITEM>", 0},
        {"data in a nested element", "<ITEM><Images><Image><Title>T</Title><Data><b>" + data + "</b></Data></Image></Images></ITEM>", 0},
        {"two lists, one bad picture", "<ITEM><Images><Image><Title>T</Title><Type>4</Type><Data>" + data +
                                           "</Data></Image><Image/></Images><Images><Image><Title>U</Title><Type>4</Type><Data>" +
                                           data + "</Data></Image></Images></ITEM>", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = ParseXml(c.xml);
        CItemImages images;
        // Reading succeeds even when every picture is dropped, so the return value does not tell
        // whether something was lost; only the count does here.
        EXPECT_TRUE(images.ReadXml(doc->GetRoot()));
        EXPECT_EQ(images.GetCount(), c.count);
    }
    // entities are resolved once, by the parser
    auto doc = ParseXml("<ITEM><Images><Image><Title>a &amp;lt; b</Title><Type>4</Type><Data>" + data +
                        "</Data><Specimen>yes</Specimen></Image></Images></ITEM>");
    CItemImages images;
    images.ReadXml(doc->GetRoot());
    ASSERT_EQ(images.GetCount(), 1u);
    // The source holds &amp;lt; and the parser turns it into &lt;. Decoding once more in ReadXml
    // would give a bare less-than sign and alter titles that contain entity text.
    EXPECT_EQ(images.GetAt(0).GetTitle(), "a &lt; b");
    EXPECT_TRUE(images.GetAt(0).IsSpecimen());

    // a link comes back by its path, without the bytes sent along
    auto linked = ParseXml("<ITEM><Images><Image><Title>L</Title><URL>/p/b.jpg</URL><Type>3</Type><Link>Yes</Link>"
                           "<Data>" + data + "</Data></Image></Images></ITEM>");
    CItemImages links;
    links.ReadXml(linked->GetRoot());
    ASSERT_EQ(links.GetCount(), 1u);
    EXPECT_TRUE(links.GetAt(0).IsLink());
    EXPECT_EQ(links.GetAt(0).GetUrl(), "/p/b.jpg");
    EXPECT_EQ(links.GetAt(0).GetTitle(), "L");
    EXPECT_FALSE(links.GetAt(0).HasData());
}

// The pictures an entry without readable bytes stands for: a stored one of its title (of its
// path among several), else, when none of its title is left, of its path, else at its place,
// whatever path the entry gives; each once, in the entry's place. Every entry not taken is
// named, and every stored picture kept.
TEST(ItemImagesXml, EntriesWithoutReadableBytesBringTheStoredPictureTheyStandFor)
{
    const std::string data = vr::Base64EncodeBytes(std::string_view(reinterpret_cast<const char*>(TinyPng().data()), TinyPng().size()));
    CItemImages before, coin;
    // Empty bytes skip SetData, which gives the links among the stored pictures no data at all.
    // All others get type 4, whatever their bytes are.
    const auto add = [](CItemImages& to, const char* title, const char* url, Bytes bytes, bool link) {
        CItemImage image;
        image.SetTitle(wxString::FromUTF8(title));
        image.SetUrl(wxString::FromUTF8(url));
        image.SetLink(link);
        if (!bytes.empty())
            image.SetData(std::move(bytes), 4);
        to.Add(image);
    };
    // Two stored pictures share the title face, so the title alone cannot show which one was
    // brought. Their first bytes, 1 and 4, can, and the expectations below rely on these being
    // distinct.
    add(before, "face", "/p/face.png", {1, 2, 3}, false);
    add(before, "face", "/p/other.png", {4, 5, 6}, false);
    add(before, "", "", {7, 8}, false);
    add(before, "side", "/p/side.png", {}, true);
    // a coin's pictures as a plug-in gets them back with their paths, and a link
    add(coin, "a", "C:\\A\\a.png", {10}, false);
    add(coin, "b", "C:\\A\\b.png", {20}, false);
    add(coin, "c", "C:\\A\\c.png", {30}, false);
    add(coin, "lnk", "C:\\A\\lnk.png", {}, true);
    // an entry without data, of the file `name`.png beside the coin's pictures
    const auto entry = [](const char* title, const char* name) {
        return std::string("<Image><Title>") + title + "</Title><URL>C:\\A\\" + name + ".png</URL></Image>";
    };
    const std::string lnk = "<Image><Title>lnk</Title><URL>C:\\A\\lnk.png</URL><Link>Yes</Link></Image>";
    // a link entry without a path
    const auto pathless = [](const char* title) {
        return std::string("<Image><Title>") + title + "</Title><Link>Yes</Link></Image>";
    };
    // an entry of the file a.png with these bytes, as Base64 with `blank` after every two characters
    const auto withData = [](const std::string& bytes, const std::string& blank = "") {
        const std::string base64 = vr::Base64EncodeBytes(bytes);
        std::string text;
        for (size_t i = 0; i < base64.size(); i += 2)
            text += base64.substr(i, 2) + blank;
        return "<Image><Title>a</Title><URL>C:\\A\\a.png</URL><Type>4</Type><Data>" + text + "</Data></Image>";
    };
    // The outcome in which the coin keeps its three pictures in their old order with the link
    // after them. The link has no bytes and shows as -1.
    const std::vector<std::string> abc{"a 10", "b 20", "c 30", "lnk -1"};
    const struct
    {
        // Each way of matching is settled for all entries before the next is tried. Take titles a,
        // a, b at new paths: the first entry takes a (10) and the third b (20) by title. The
        // second finds no a left, no picture of its path, and the one at its place, b, taken, so
        // it gets the first one free, c (30). The result is a 10, c 30, b 20.
        const char* what;
        std::string entries;
        // The value 137 stands for data that was read, as 0x89 is the first byte of a PNG. Stored
        // pictures have small first bytes, so the two cannot be confused.
        std::vector<std::string> taken; // each picture read: its title and its first byte
        // Names of the entries not taken, in entry order. An untitled one is named by its place
        // among the entries: the second entry is "Image 2" even when it brings the third stored
        // picture.
        std::vector<std::string> refused;
        // Names of the stored pictures brought instead, in the order of the entries they stand
        // for. Untitled ones are numbered by their place in the stored list, hence "Image 3"
        // beside a refused "Image 2". The list can be shorter than the refused one: five bad
        // entries against three stored pictures with bytes name five and keep three.
        std::vector<std::string> kept;
        const CItemImages* stored = nullptr; // the pictures held before, when not `before`
        // Counts decoded bytes, not characters. Five and six bytes both take eight Base64
        // characters, so with a bound of 5 only the padding tells that "cbaZYX" is one byte too
        // long. Line breaks must not count either: "cba" wrapped over several lines still fits a
        // bound of 3.
        uint64_t bound = vr::kMaxPictureFileBytes; // the most bytes an entry's data may hold
    } cases[] = {
        {"no data", "<Image><Title>face</Title></Image>", {"face 1"}, {"face"}, {"face"}},
        {"not Base64", "<Image><Title>face</Title><Data>!!</Data></Image>", {"face 1"}, {"face"}, {"face"}},
        {"by title and path", "<Image><Title>face</Title><URL>/p/other.png</URL></Image>", {"face 4"}, {"face"}, {"face"}},
        // the third finds no picture of its title left: it stands for the one at its place
        {"each once", "<Image><Title>face</Title></Image><Image><Title>face</Title></Image>"
                      "<Image><Title>face</Title></Image>",
         {"face 1", "face 4", " 7"}, {"face", "face", "face"}, {"face", "face", "Image 3"}},
        {"in the entry's place", "<Image><Title>new</Title><Data>" + data + "</Data></Image><Image><Title>face</Title>"
                                 "</Image><Image><Title>two</Title><Data>" + data + "</Data></Image>",
         {"new 137", "face 1", "two 137"}, {"face"}, {"face"}},
        {"another path", "<Image><Title>face</Title><URL>/home/a/face.png</URL></Image>", {"face 1"}, {"face"}, {"face"}},
        {"renamed, by its path", "<Image><Title>Marked</Title><URL>/p/other.png</URL></Image>", {"face 4"}, {"Marked"}, {"face"}},
        // the one whose place another took brings the first no entry took
        {"renamed, by its path before another at its place",
         "<Image><Title>Ghost</Title></Image><Image><Title>Marked</Title><URL>/p/face.png</URL></Image>",
         {"face 4", "face 1"}, {"Ghost", "Marked"}, {"face", "face"}},
        {"renamed, at its place", "<Image><Title>Face</Title><URL>/home/a/face.png</URL></Image>", {"face 1"}, {"Face"}, {"face"}},
        {"renamed, at its place after one read", "<Image><Title>new</Title><Data>" + data + "</Data></Image>"
                                                 "<Image><Title>Marked face</Title></Image>",
         {"new 137", "face 4"}, {"Marked face"}, {"face"}},
        {"untitled, by its number", "<Image><Title>face</Title><Data>" + data + "</Data></Image><Image/>",
         {"face 137", " 7"}, {"Image 2"}, {"Image 3"}},
        {"past the stored ones", "<Image><Title>face</Title></Image><Image><Title>face</Title></Image>"
                                 "<Image><Title>a</Title></Image><Image><Title>b</Title></Image><Image><Title>c</Title></Image>",
         {"face 1", "face 4", " 7"}, {"face", "face", "a", "b", "c"}, {"face", "face", "Image 3"}},
        {"a link without its path brings the stored picture of its title", pathless("face"), {"face 1"}, {"face"}, {"face"}},
        {"a linked picture is not stored: the one at the entry's place", "<Image><Title>side</Title></Image>",
         {"face 1"}, {"side"}, {"face"}},
        // titled as a picture another entry has taken, or as a link: the picture of its path
        {"titled as the first", entry("a", "a") + entry("a", "b") + entry("c", "c") + lnk, abc, {"a", "a", "c"},
         {"a", "b", "c"}, &coin},
        {"all titled as the first", entry("a", "a") + entry("a", "b") + entry("a", "c") + lnk, abc, {"a", "a", "a"},
         {"a", "b", "c"}, &coin},
        {"titled as the link", entry("a", "a") + entry("lnk", "b") + entry("c", "c") + lnk, abc, {"a", "lnk", "c"},
         {"a", "b", "c"}, &coin},
        {"titled as the first, by its path before its place", entry("a", "a") + entry("a", "c") + lnk,
         {"a 10", "c 30", "lnk -1"}, {"a", "a"}, {"a", "c"}, &coin},
        // no longer of their paths: the ones at their places
        {"all titled as the first, at new paths", entry("a", "new1") + entry("a", "new2") + entry("a", "new3") + lnk,
         abc, {"a", "a", "a"}, {"a", "b", "c"}, &coin},
        // titles go first: the picture at its place is the one another entry names
        {"titled as the first, the one at its place named by another",
         entry("a", "new1") + entry("a", "new2") + entry("b", "new3"), {"a 10", "c 30", "b 20"}, {"a", "a", "b"},
         {"a", "c", "b"}, &coin},
        // a renamed chain: the second finds the picture of its path and of its place taken by
        // the first, and brings the one no entry took
        {"renamed in a chain", entry("b", "a") + entry("zz", "b") + entry("c", "c") + lnk,
         {"b 20", "a 10", "c 30", "lnk -1"}, {"b", "zz", "c"}, {"b", "a", "c"}, &coin},
        // a link without its path is refused as an entry without data is
        {"a link without its path", pathless("a") + entry("b", "b") + entry("c", "c") + lnk, abc, {"a", "b", "c"},
         {"a", "b", "c"}, &coin},
        {"three links without their paths", pathless("a") + pathless("b") + pathless("c") + lnk, abc, {"a", "b", "c"},
         {"a", "b", "c"}, &coin},
        {"three untitled links without their paths", "<Image><Link>Yes</Link></Image><Image><Link>Yes</Link></Image>"
                                                     "<Image><Link>Yes</Link></Image>" + lnk,
         abc, {"Image 1", "Image 2", "Image 3"}, {"a", "b", "c"}, &coin},
        {"a link without its path in a renamed chain", pathless("b") + entry("zz", "b") + entry("c", "c") + lnk,
         {"b 20", "a 10", "c 30", "lnk -1"}, {"b", "zz", "c"}, {"b", "a", "c"}, &coin},
        // data past the bound is refused by its length, and keeps the picture it stands for
        {"data past the bound", withData("cbaZ") + entry("b", "b") + entry("c", "c") + lnk, abc, {"a", "b", "c"},
         {"a", "b", "c"}, &coin, 3},
        {"a byte past the bound, in as many characters", withData("cbaZYX") + entry("b", "b") + entry("c", "c") + lnk,
         abc, {"a", "b", "c"}, {"a", "b", "c"}, &coin, 5},
        // white space inside Base64 is no data
        {"line-wrapped data at the bound", withData("cba", "\r\n ") + entry("b", "b") + entry("c", "c") + lnk,
         {"a 99", "b 20", "c 30", "lnk -1"}, {"b", "c"}, {"b", "c"}, &coin, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto doc = ParseXml("<ITEM><Images>" + c.entries + "</Images></ITEM>");
        CItemImages images;
        vr::CRefusedPictures refused;
        // Refusals do not make the read fail; they are reported through the third argument. Null
        // in the case table selects the common stored set, so most rows need not name one.
        EXPECT_TRUE(images.ReadXml(doc->GetRoot(), c.stored ? c.stored : &before, &refused, c.bound));
        std::vector<std::string> taken;
        // The result is checked in list order, so a stored picture that lands in another entry's
        // place fails the case even if the right pictures were brought. An empty picture gives -1,
        // which no byte value can equal.
        for (size_t i = 0; i < images.GetCount(); ++i)
            taken.push_back(images.GetAt(i).GetTitle().utf8_string() + " " +
                            std::to_string(images.GetAt(i).GetData().empty() ? -1 : images.GetAt(i).GetData()[0]));
        EXPECT_EQ(taken, c.taken);
        // The names are turned into UTF-8 strings because the case table holds its expectations in
        // that form.
        const auto utf8 = [](const std::vector<wxString>& names) {
            std::vector<std::string> out;
            for (const wxString& name : names)
                out.push_back(name.utf8_string());
            return out;
        };
        EXPECT_EQ(utf8(refused.entries), c.refused);
        EXPECT_EQ(utf8(refused.kept), c.kept);
    }
    // a kept picture is the one held before, in every field
    auto doc = ParseXml("<ITEM><Images><Image><Title>face</Title><URL>/elsewhere/face.png</URL><Comments>new</Comments>"
                        "</Image></Images></ITEM>");
    CItemImages images;
    // The entry matches by title although its path differs. Its own path and comments are then
    // dropped together with it: the stored picture is taken whole and not merged with the entry,
    // so its comments stay empty and its path stays the old one.
    images.ReadXml(doc->GetRoot(), &before);
    ASSERT_EQ(images.GetCount(), 1u);
    EXPECT_FALSE(images.GetAt(0).DiffersFrom(before.GetAt(0)));
    EXPECT_EQ(images.GetAt(0).GetComments(), wxS(""));
    EXPECT_EQ(images.GetAt(0).GetUrl(), wxS("/p/face.png"));
}

// An untitled entry is named by its number in the language's words, which are data: a text whose
// placeholder is of another kind takes the number all the same.
class ItemImagesXmlLanguage : public LanguageFolderTest
{
};

TEST_F(ItemImagesXmlLanguage, AnUntitledEntryIsNamedThroughTheLanguageTextNeverAsAFormat)
{
    // The number goes in where %s stands and %n stays as plain text. Given to a printf-style
    // function, %s would take the integer for a pointer and %n would ask for a write through one.
    Language(wxS("Test"), "[MenuItems]\n64170=Bild %s (%n)\n");
    ASSERT_TRUE(vr::SetInterfaceLanguage(wxS("Test")));
    auto doc = ParseXml("<ITEM><Images><Image/><Image/></Images></ITEM>");
    // With nothing stored, neither entry can bring a picture, yet both are still refused and
    // named.
    CItemImages before;
    CItemImages images;
    vr::CRefusedPictures refused;
    EXPECT_TRUE(images.ReadXml(doc->GetRoot(), &before, &refused));
    EXPECT_EQ(refused.entries, (std::vector<wxString>{wxS("Bild 1 (%n)"), wxS("Bild 2 (%n)")}));
}

// --- export cells

TEST(ItemImagesCells, HtmlWithPicturesWritesFilesBesideTheExport)
{
    TempDir dir;
    // The name holds an ampersand, spaces and apostrophes. The folder on disk must carry them as
    // they are, while the markup must carry them escaped.
    const wxString exportPath = dir.File(wxS("a&b 'list'.html"));
    CItemImages images;
    // The expected cell is built from folder and file names alone, so a title that found its way
    // into the markup would break the comparison.
    images.Add(Inserted("<script>alert(1)</script>"));
    images.Add(LoadImage(Schema3({"wmf", 10, Ascii("metafile")})));
    images.Add(Link("gone"));

    vr::CExportOptions options;
    options.format = vr::ExportFormat::HtmlWithPictures;
    vr::CStringSink header;
    options.headerRow = true;
    vr::GetExportFormat(options).WritePictures(header, options, images);
    // The header row gives the column's heading only and takes nothing from the three pictures.
    EXPECT_EQ(header.Bytes(), "\t\t<th nowrap>Images</th>\r\n");

    options.headerRow = false;
    vr::CStringSink row;
    // The cell's content is what WriteThumbnails returns; the format puts the td element around
    // it.
    vr::GetExportFormat(options).WriteMarkupCell(row, options, wxS("Images"), images.WriteThumbnails(row, options, exportPath));
    const wxString folder = exportPath + wxS("_images/");
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files);
    // The order in which a directory is listed is not defined. After sorting, the .png must come
    // first, which the next lines and the expected markup both rely on. The link has no bytes to
    // save, so only two files exist.
    files.Sort();
    ASSERT_EQ(files.size(), 2u);
    const wxString png = files[0].AfterLast('/'), wmf = files[1].AfterLast('/');
    EXPECT_TRUE(png.EndsWith(wxS(".png")));
    EXPECT_TRUE(wmf.EndsWith(wxS(".wmf")));
    EXPECT_EQ(ReadFile(folder + wmf), "metafile");
    // Only the file name is escaped by hand; dir.Path() goes in as it is, so the temporary
    // folder's path must hold no character that needs escaping. It must also end with a separator,
    // as none is added. The href is the full path, while src starts at the folder beside the
    // exported file.
    const wxString escapedFolder = dir.Path() + wxS("a&amp;b &#39;list&#39;.html_images/");
    const wxString expected = wxString(wxS("\t\t<td nowrap>")) +
                              wxS("<a href=\"file://") + escapedFolder + png + wxS("\"><img width=\"50\" src=\"a&amp;b &#39;list&#39;.html_images/") + png + wxS("\"></a>") +
                              wxS("<a href=\"file://") + escapedFolder + wmf + wxS("\"><img width=\"50\" src=\"a&amp;b &#39;list&#39;.html_images/") + wmf + wxS("\"></a>") +
                              wxS("</td>\r\n");
    EXPECT_EQ(wxString::FromUTF8(row.Bytes()), expected);

    // without the Images column nothing at all
    options.SetIncluded(vr::ExportInclude::Images, false);
    vr::CStringSink skipped;
    vr::GetExportFormat(options).WritePictures(skipped, options, images);
    EXPECT_EQ(skipped.Bytes(), "");
}

TEST(ItemImagesCells, OtherFormatsWriteNothing)
{
    CItemImages images;
    images.Add(Inserted("T"));
    // Plain Html is in this list too: without the pictures variant there is not even an empty
    // cell, so a row gets no extra column.
    for (vr::ExportFormat f : {vr::ExportFormat::SpreadsheetHtml, vr::ExportFormat::Text, vr::ExportFormat::Csv,
                               vr::ExportFormat::Rtf, vr::ExportFormat::Html, vr::ExportFormat::Sql}) {
        vr::CExportOptions options;
        options.format = f;
        vr::CStringSink sink;
        vr::GetExportFormat(options).WritePictures(sink, options, images);
        EXPECT_EQ(sink.Bytes(), "") << static_cast<int>(f);
    }
}

// --- SQL

TEST(ItemImagesSql, RowsAndTable)
{
    CItemImages images;
    // Quotes and apostrophes get a backslash and the line break becomes the escapes \r\n. The
    // bytes 10, 255 and 34 are written as the hexadecimal literal 0x0aff22, so 34, a double quote,
    // needs no escaping. IS_TYPE receives the view Face and not the type number 4.
    images.Add(LoadImage(Schema3({"It's \"A\"", 4, {10, 255, 34}, "/p/a.png", "(c)", "one\r\ntwo", "Face", 1, 0})));
    // Empty texts become NULL and not empty strings. Without bytes the IS_IMAGE column is left out
    // of the statement altogether, and the flag 0xFFFFFFFF is reduced to 1.
    images.Add(LoadImage(Schema3({"Damaged", 4, {}, "", "", "", "", 0, 0xFFFFFFFF})));
    vr::CStringSink sink;
    // The item index, 12, is repeated as the first value of each row and ties the picture to its
    // item.
    images.WriteSqlRows(sink, 12);
    EXPECT_EQ(sink.Bytes(),
              "INSERT INTO `vr_images` (`IS_COLLECTIBLE_INDEX`,`IS_TITLE`,`IS_URL`,`IS_TYPE`,`IS_COMMENTS`,"
              "`IS_COPYRIGHTS`,`IS_IS_SPECIMEN`,`IS_IS_SAMPLE`,`IS_IMAGE`) VALUES(12,\"It\\'s \\\"A\\\"\",\"/p/a.png\","
              "\"Face\",\"one\\r\\ntwo\",\"(c)\",1,0,0x0aff22);\r\n"
              "INSERT INTO `vr_images` (`IS_COLLECTIBLE_INDEX`,`IS_TITLE`,`IS_URL`,`IS_TYPE`,`IS_COMMENTS`,"
              "`IS_COPYRIGHTS`,`IS_IS_SPECIMEN`,`IS_IS_SAMPLE`) VALUES(12,\"Damaged\",NULL,NULL,NULL,NULL,0,1);\r\n");

    vr::CStringSink table;
    // The table must fit the rows above: IS_ID numbers itself, which is why the inserts do not
    // name it, and IS_IMAGE defaults to NULL for rows that leave it out.
    vr::WriteSqlImagesTable(table);
    EXPECT_EQ(table.Bytes(),
              "\r\n#\r\n# Table structure for table 'vr_images'\r\n#\r\n\r\n"
              "DROP TABLE IF EXISTS `vr_images`;\r\n\r\n"
              "CREATE TABLE `vr_images` (\r\n"
              "  `IS_ID` int(11) unsigned NOT NULL auto_increment,\r\n"
              "  `IS_COLLECTIBLE_INDEX` float default NULL,\r\n"
              "  `IS_TITLE` text default NULL,\r\n"
              "  `IS_URL` text default NULL,\r\n"
              "  `IS_TYPE` text default NULL,\r\n"
              "  `IS_COMMENTS` text default NULL,\r\n"
              "  `IS_COPYRIGHTS` text default NULL,\r\n"
              "  `IS_IS_SPECIMEN` int(2) unsigned default '0',\r\n"
              "  `IS_IS_SAMPLE` int(2) unsigned default '0',\r\n"
              "  `IS_IMAGE` longblob default NULL,\r\n"
              "  PRIMARY KEY  (`IS_ID`),\r\n"
              "  UNIQUE KEY `IS_ID` (`IS_ID`)\r\n"
              ") ENGINE=MyISAM DEFAULT CHARSET=utf8mb4;\r\n\r\n\r\n");
}
