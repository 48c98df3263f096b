/*
 * Checks the XML writing functions byte for byte, and then the entity and path helpers used when
 * reading. The free functions take an options object that carries the layout flags and the current
 * depth, while CXmlFileWriter keeps its own stack of open tags. Both write into a CTextSink, so
 * the tests can collect the output in memory, measure single writes or make a write fail at a
 * chosen byte.
 */
#include "base/Base64.h"
#include "base/XmlDom.h"
#include "base/XmlWriter.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

using namespace vr;
using vrtest::U8;

namespace {

// Gives the bytes of a single element, written to a sink of its own. The Base64 test uses it as
// the reference for its expected output.
std::string Element(const wxString& name, const wxString& value, const CExportOptions& o)
{
    CStringSink sink;
    WriteXmlElement(sink, name, value, o);
    return sink.Bytes();
}

} // namespace

TEST(XmlWriter, ElementLines)
{
    struct Case
    {
        // The flags act separately: indent puts one tab per depth level before the tag,
        // oneTagPerLine adds the CRLF after it, and writeEmptyTags decides whether an empty value
        // gives "<Name />" or nothing. Values are trimmed before that choice, so one of blanks
        // alone counts as empty.
        bool indent, oneTagPerLine, writeEmptyTags, utf8;
        int depth;
        const char* value; // UTF-8
        std::string expected;
    };
    const Case cases[] = {
        {true, true, true, false, 2, "", "\t\t<Name />\r\n"},
        {true, true, false, false, 2, "", ""},
        {true, true, false, false, 2, "  \t ", ""},
        {true, true, true, false, 0, "Coin", "<Name>Coin</Name>\r\n"},
        {true, true, true, false, 1, "Coin", "\t<Name>Coin</Name>\r\n"},
        {false, true, true, false, 3, "Coin", "<Name>Coin</Name>\r\n"},
        {true, false, true, false, 2, "Coin", "\t\t<Name>Coin</Name>"},
        {false, false, true, false, 2, "", "<Name />"},
        // values are encoded and trimmed whatever the UTF-8 flag says
        {true, true, true, false, 1, " a<b & \"c\" 'd'>", "\t<Name>a&lt;b &amp; &quot;c&quot; &#39;d&#39;&gt;</Name>\r\n"},
        {true, true, true, true, 1, " a<b & \"c\" 'd'>", "\t<Name>a&lt;b &amp; &quot;c&quot; &#39;d&#39;&gt;</Name>\r\n"},
        {false, true, true, false, 0, "&amp;", "<Name>&amp;amp;</Name>\r\n"},
        // characters XML 1.0 forbids are dropped; tab and line breaks inside stay
        {false, true, true, false, 0, "a\x01\x08" "b\x1F\x7F", "<Name>ab\x7F</Name>\r\n"},
        {false, true, true, false, 0, "l1\r\nl2\tx", "<Name>l1\r\nl2\tx</Name>\r\n"},
        {false, true, true, false, 0, "\x0B\x0C", "<Name />\r\n"},
        {false, true, false, false, 0, "\x01 ", ""},
        // UTF-8 always
        {false, false, true, false, 0, "\xC3\xA9\xE2\x82\xAC\xD0\x96\xF0\x9F\x98\x80", "<Name>\xC3\xA9\xE2\x82\xAC\xD0\x96\xF0\x9F\x98\x80</Name>"},
        {false, false, true, true, 0, "\xC3\xA9\xE2\x82\xAC\xD0\x96\xF0\x9F\x98\x80", "<Name>\xC3\xA9\xE2\x82\xAC\xD0\x96\xF0\x9F\x98\x80</Name>"},
        {false, false, true, false, 0, "\xEF\xBF\xBE\xEF\xBF\xBDz", "<Name>\xEF\xBF\xBDz</Name>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.value << "\" depth " << c.depth << " indent "
                                        << c.indent << " line " << c.oneTagPerLine << " empty "
                                        << c.writeEmptyTags << " utf8 " << c.utf8);
        CExportOptions o(wxS("a.xml"));
        o.indent = c.indent;
        o.oneTagPerLine = c.oneTagPerLine;
        o.writeEmptyTags = c.writeEmptyTags;
        o.utf8 = c.utf8;
        o.depth = c.depth;
        EXPECT_EQ(Element(wxS("Name"), U8(c.value), o), c.expected);
    }
}

// The Base64 element is the element of the whole text, whose pieces each stay within a block's text.
TEST(XmlWriter, Base64ElementIsTheElementOfTheWholeText)
{
    // records the largest single write
    class PieceSink : public CStringSink
    {
    public:
        void WriteBytes(std::string_view bytes) override
        {
            largest = std::max(largest, bytes.size());
            // Passing the bytes on keeps Bytes() complete, so one run checks both the content and
            // the size of the pieces.
            CStringSink::WriteBytes(bytes);
        }
        size_t largest = 0;
    };
    // 49152 bytes, a multiple of 3, so a full block encodes to 65536 characters without padding,
    // and encoded blocks can be joined into the encoding of the whole.
    constexpr size_t kBlock = size_t(3) << 14;
    std::vector<uint8_t> bytes(4 * kBlock);
    // The pattern i * 7 alone repeats every 256 bytes, which would make all blocks equal. The
    // slowly growing i / 251 makes them differ, so a block written twice or out of order shows up.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 251);
    struct Layout
    {
        bool indent, oneTagPerLine, writeEmptyTags;
        int depth;
    };
    const Layout layouts[] = {{true, true, true, 4}, {true, true, false, 1}, {false, true, true, 2},
                              {true, false, true, 3}, {false, false, false, 0}};
    // The sizes lie on and around the block edges and cover each remainder of 3: kBlock - 1 ends
    // with one padding character, kBlock with none, kBlock + 1 with two.
    const size_t sizes[] = {0, 1, 2, 3, 4, kBlock - 1, kBlock, kBlock + 1, 2 * kBlock + 2, 3 * kBlock + 1, 4 * kBlock};
    for (const Layout& l : layouts) {
        CExportOptions o(wxS("a.xml"));
        o.indent = l.indent;
        o.oneTagPerLine = l.oneTagPerLine;
        o.writeEmptyTags = l.writeEmptyTags;
        o.depth = l.depth;
        for (const size_t n : sizes) {
            SCOPED_TRACE(testing::Message() << n << " bytes, depth " << l.depth << " indent " << l.indent
                                            << " line " << l.oneTagPerLine << " empty " << l.writeEmptyTags);
            // The expected text is encoded in one call and written as an ordinary element.
            const std::string text =
                Base64EncodeBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), n));
            PieceSink sink;
            WriteXmlBase64Element(sink, wxS("Data"), std::span<const uint8_t>(bytes.data(), n), o);
            EXPECT_EQ(sink.Bytes(), Element(wxS("Data"), wxString::FromAscii(text.c_str()), o));
            // The bound is the text of one block, 49152 / 3 * 4 = 65536 characters. An element
            // written in one go would break it from the sizes above one block on.
            EXPECT_LE(sink.largest, kBlock / 3 * 4);
        }
    }
}

TEST(XmlWriter, OpenAndCloseTagsKeepDepth)
{
    CExportOptions o(wxS("a.xml"));
    CStringSink sink;
    WriteXmlDeclaration(sink);
    // An opening tag is indented with the depth before it is raised, a closing tag with the depth
    // after it is lowered, so both stand in the same column. ITEM opens at depth 1 and its
    // elements are written at depth 2. The options object holds this state and has to be the same
    // one in all calls.
    WriteXmlOpenTag(sink, wxS("Collection"), o);
    EXPECT_EQ(o.depth, 1);
    WriteXmlOpenTag(sink, wxS("ITEM"), o);
    WriteXmlElement(sink, wxS("Title"), wxS("Thaler"), o);
    WriteXmlElement(sink, wxS("Year"), wxS(""), o);
    WriteXmlCloseTag(sink, wxS("ITEM"), o);
    WriteXmlCloseTag(sink, wxS("Collection"), o);
    EXPECT_EQ(o.depth, 0);
    EXPECT_EQ(sink.Bytes(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                            "<Collection>\r\n"
                            "\t<ITEM>\r\n"
                            "\t\t<Title>Thaler</Title>\r\n"
                            "\t\t<Year />\r\n"
                            "\t</ITEM>\r\n"
                            "</Collection>\r\n");

    CExportOptions flat(wxS("a.xml"));
    flat.indent = false;
    flat.oneTagPerLine = false;
    // With empty tags off, element b vanishes from the output altogether.
    flat.writeEmptyTags = false;
    CStringSink s2;
    WriteXmlOpenTag(s2, wxS("a"), flat);
    WriteXmlElement(s2, wxS("b"), wxS(""), flat);
    WriteXmlElement(s2, wxS("c"), wxS("1"), flat);
    WriteXmlCloseTag(s2, wxS("a"), flat);
    EXPECT_EQ(s2.Bytes(), "<a><c>1</c></a>");
    // a stray close tag does not take the depth below zero
    WriteXmlCloseTag(s2, wxS("a"), flat);
    EXPECT_EQ(flat.depth, 0);
}

TEST(XmlWriter, TextAndStringToFile)
{
    CStringSink sink;
    // The last argument decides whether anything is written: "abc" and the first "ä" leave no
    // trace in the sink.
    WriteTextToFile(sink, "abc", false);
    WriteTextToFile(sink, "", true);
    WriteTextToFile(sink, "<html>\r\n", true);
    WriteStringToFile(sink, U8("\xC3\xA4"), false);
    WriteStringToFile(sink, U8("\xC3\xA4"), true);
    EXPECT_EQ(sink.Bytes(), "<html>\r\n\xC3\xA4");
}

TEST(XmlWriter, FileWriterKeepsItsStack)
{
    CStringSink sink;
    {
        CXmlFileWriter w(sink);
        w.OpenTag(wxS("Structure"));
        w.OpenTag(wxS("Field"));
        w.WriteElement(wxS("Name"), wxS("  Mint <A&B> "));
        // The blanks are trimmed away and empty tags are still on, so this gives "<Caption />".
        w.WriteElement(wxS("Caption"), wxS("   "));
        w.WriteIntElement(wxS("Type"), -3);
        EXPECT_EQ(w.GetDepth(), 2);
        w.CloseTag();
        // The setting can change between two elements and applies from the next one on, so Empty
        // is not written.
        w.writeEmptyTags = false;
        w.WriteElement(wxS("Empty"), wxS(" "));
        w.CloseTag();
        w.CloseTag(); // nothing open: nothing written
        EXPECT_EQ(w.GetDepth(), 0);
    }
    // The writer has been destroyed by now, so this also shows that its destructor adds nothing.
    // Unlike the export test above, the output has no XML declaration.
    EXPECT_EQ(sink.Bytes(), "<Structure>\r\n"
                            "\t<Field>\r\n"
                            "\t\t<Name>Mint &lt;A&amp;B&gt;</Name>\r\n"
                            "\t\t<Caption />\r\n"
                            "\t\t<Type>-3</Type>\r\n"
                            "\t</Field>\r\n"
                            "</Structure>\r\n");
}

TEST(XmlWriter, FileWriterWritesAFile)
{
    vrtest::TempDir dir;
    // The file name has a letter outside ASCII, so the path must survive the conversion for the
    // file system as well.
    const wxString path = dir.File(U8("stru\xC3\xA7ture.tams"));
    {
        CXmlFileWriter w(path);
        EXPECT_TRUE(w.IsOpen());
        // Without indenting the tabs go, but each tag still ends its line.
        w.indent = false;
        w.OpenTag(wxS("a"));
        w.WriteElement(wxS("b"), U8("\xE2\x82\xAC"));
        w.CloseTag();
        // Closed before the file is read back, so that all of it is there.
        w.Close();
        EXPECT_FALSE(w.IsOpen());
    }
    EXPECT_EQ(vrtest::ReadFile(path), "<a>\r\n<b>\xE2\x82\xAC</b>\r\n</a>\r\n");
    // The folder doesn't exist, and the constructor itself reports that by throwing.
    EXPECT_THROW(CXmlFileWriter(dir.File(wxS("missing/x.tams"))), CFileWriteError);
}

namespace {

// A sink with room for `room` bytes, like a disk that fills: the write that does not fit keeps what
// fits and throws, as do all writes after it (which it counts).
class CFillingSink : public CTextSink
{
public:
    explicit CFillingSink(size_t room) : m_room(room) {}
    void WriteBytes(std::string_view bytes) override
    {
        if (full) {
            ++writesAfterFull;
            throw CFileWriteError(wxS("x.xml"), wxS("file is closed"));
        }
        // The subtraction can't wrap, as written never grows beyond m_room. With room for 10 bytes
        // and 8 written, a write of 5 keeps 2 and throws, while a write of 2 fits exactly and
        // passes.
        if (bytes.size() > m_room - written.size()) {
            written.append(bytes.substr(0, m_room - written.size()));
            full = true;
            throw CFileWriteError(wxS("x.xml"), wxS("No space left on device"));
        }
        written.append(bytes);
    }

    std::string written;
    bool full = false;
    int writesAfterFull = 0;

private:
    size_t m_room;
};

} // namespace

// A write that fails (a full disk) leaves each writer with that one error, whichever piece of a
// line it fell on: short and long tags and values, names too long to gather, both writers.
TEST(XmlWriter, AWriteThatFailsEndsTheWriterWithItsError)
{
    // The name has 251 characters. The value below has over 400 and grows further when its special
    // characters are encoded.
    const wxString longName = wxS("N") + wxString(wxS('n'), 250);
    const wxString longValue = wxString(wxS('v'), 400) + wxS(" & <end>");
    const struct
    {
        const char* writer;
        // Taking the base class lets the same function run against the collecting sink and the
        // filling one.
        std::function<void(CTextSink&)> write;
    } writers[] = {
        {"export elements",
         [&](CTextSink& sink) {
             // The options are made anew in each run. A run that ends with an exception leaves its
             // depth raised, which would indent the next run wrongly.
             CExportOptions o(wxS("a.xml"));
             WriteXmlDeclaration(sink);
             WriteXmlOpenTag(sink, wxS("Collection"), o);
             for (int i = 0; i < 3; ++i) {
                 WriteXmlOpenTag(sink, wxS("ITEM"), o);
                 WriteXmlElement(sink, wxS("Title"), wxS("Thaler"), o);
                 WriteXmlElement(sink, wxS("Year"), wxString(), o);
                 WriteXmlElement(sink, wxS("Comments"), longValue, o);
                 WriteXmlElement(sink, longName, wxS("x"), o);
                 WriteXmlOpenTag(sink, longName, o);
                 WriteXmlCloseTag(sink, longName, o);
                 WriteXmlCloseTag(sink, wxS("ITEM"), o);
             }
             WriteXmlCloseTag(sink, wxS("Collection"), o);
         }},
        {"structure file",
         [&](CTextSink& sink) {
             // The writer lives inside the function, so when a write throws, its destructor runs
             // with tags still open.
             CXmlFileWriter w(sink);
             w.OpenTag(wxS("Collectible"));
             for (int i = 0; i < 3; ++i) {
                 w.OpenTag(wxS("Field"));
                 w.WriteElement(wxS("Title"), longValue);
                 w.WriteIntElement(longName, i);
                 w.CloseTag();
             }
             w.CloseTag();
         }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.writer);
        // A run without failure gives the reference bytes.
        CStringSink whole;
        w.write(whole);
        // The room grows one byte at a time, so the failure falls on each byte of the output once,
        // inside tags, values, tabs and line ends alike.
        for (size_t room = 0; room < whole.Bytes().size(); ++room) {
            SCOPED_TRACE(room);
            CFillingSink sink(room);
            EXPECT_THROW(w.write(sink), CFileWriteError);
            // What arrived before the failure must be the exact beginning of the full output, with
            // nothing skipped or reordered.
            EXPECT_EQ(sink.written, whole.Bytes().substr(0, room));
            // nothing tries to write after the failure (a destructor doing so would end the program)
            EXPECT_EQ(sink.writesAfterFull, 0);
        }
        // Room for exactly the whole output is enough: only a byte too many fails.
        CFillingSink roomy(whole.Bytes().size());
        EXPECT_NO_THROW(w.write(roomy));
        EXPECT_EQ(roomy.written, whole.Bytes());
    }
}

TEST(XmlWriter, Entities)
{
    // Encoding also trims the blanks at both ends.
    EXPECT_EQ(EncodeHtmlEntities(wxS(" <a href=\"x\">Tom's & Jerry</a>\t")),
              wxS("&lt;a href=&quot;x&quot;&gt;Tom&#39;s &amp; Jerry&lt;/a&gt;"));
    // Decoding goes over the text once: "&amp;amp;" becomes "&amp;" and not "&". An entity outside
    // the five, such as "&nbsp;", stays as it is.
    EXPECT_EQ(DecodeHtmlEntities(wxS(" &lt;b&gt; &quot;q&quot; &#39;s&#39; &amp;amp; &nbsp; ")),
              wxS("<b> \"q\" 's' &amp; &nbsp;"));
    // The round trip holds for texts without blanks at their ends, as both directions trim.
    for (const char* text : {"a & b", "<x>&lt;</x>", "\"'\"", "plain", "&amp;&quot;", ""}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(DecodeHtmlEntities(EncodeHtmlEntities(wxString(text))), wxString(text));
    }
    // Unlike EncodeHtmlEntities, this keeps the blanks at the ends.
    EXPECT_EQ(MakeSafeXmlString(wxS(" <&>\"' ")), wxS(" &lt;&amp;&gt;&quot;&#39; "));
    EXPECT_EQ(MakeSafeXmlString(wxS("a\x01\tb")), wxS("a\tb"));
    // U+FFFE and U+FFFF are forbidden in XML 1.0 just as most control characters are; the tab is
    // allowed.
    EXPECT_EQ(RemoveXmlForbiddenChars(wxString(L"\x1Fx\xFFFEy\xFFFF\t")), wxS("xy\t"));
}

TEST(XmlWriter, PathLookups)
{
    const std::string xml = "<?xml version=\"1.0\"?><reply><status>ok</status>"
                            "<result><item>1</item><url> http://x/?a=1&amp;b=&lt;2&gt; </url>"
                            "<amp>&amp;lt;</amp><empty/></result></reply>";
    CXmlDocument doc;
    ASSERT_TRUE(doc.Load(xml));
    // The lookups start at the document node, so the first step of a path names the root element.
    const CXmlNode* root = doc.GetDocumentNode();

    EXPECT_EQ(GetXmlPathText(root, wxS("reply/status")), wxS("ok"));
    // Slash and backslash both separate steps and may be mixed in one path.
    EXPECT_EQ(GetXmlPathText(root, wxS("reply\\status")), wxS("ok"));
    EXPECT_EQ(GetXmlPathText(root, wxS("reply\\result/url")), wxS("http://x/?a=1&b=<2>"));
    EXPECT_EQ(GetXmlPathText(root, wxS("reply/result/amp")), wxS("&lt;")); // decoded once
    // Path steps are compared with their case, unlike IsNamed.
    EXPECT_EQ(GetXmlPathText(root, wxS("Reply/status")), wxS(""));
    EXPECT_EQ(GetXmlPathText(root, wxS("reply/result/empty")), wxS(""));
    // A missing step gives the same empty text as an empty element. A caller who must tell them
    // apart needs FindXmlPathNode, which gives null for a missing one.
    EXPECT_EQ(GetXmlPathText(root, wxS("reply/missing/x")), wxS(""));
    EXPECT_EQ(GetXmlPathText(nullptr, wxS("reply")), wxS(""));

    const CXmlNode* result = FindXmlPathNode(root, wxS("reply/result"));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetName(), wxS("result"));
    // A path is relative to the node passed in, whose own name is not part of it.
    EXPECT_EQ(FindXmlPathNode(result, wxS("item")), result->GetChildren());
    EXPECT_EQ(FindXmlPathNode(root, wxS("REPLY")), nullptr);
}
