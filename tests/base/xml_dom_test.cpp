// The XML reader: the tree it gives, the texts it refuses, deep nesting and long texts.
#include "base/XmlDom.h"

#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>

#include <string>

using namespace vr;
using vrtest::U8;

namespace {

// The tree below a node in one line: element names with their children in brackets, "T:" text,
// "C:" CDATA, "#" comment, "?" instruction.
std::string Outline(const CXmlNode* node)
{
    std::string out;
    // The siblings after the node are listed too, so a call with the root would also show anything
    // kept behind it.
    for (; node; node = node->GetNext()) {
        if (!out.empty())
            out += ",";
        switch (node->GetType()) {
        case XmlNodeType::Element:
            out += std::string(node->GetName().utf8_str());
            // Brackets appear only around children, so an element with nothing in it and one
            // holding only dropped blanks both give the bare name.
            if (node->GetChildren())
                out += "(" + Outline(node->GetChildren()) + ")";
            break;
        case XmlNodeType::Text: out += "T:" + std::string(node->GetContent().utf8_str()); break;
        case XmlNodeType::CData: out += "C:" + std::string(node->GetContent().utf8_str()); break;
        case XmlNodeType::Comment: out += "#" + std::string(node->GetContent().utf8_str()); break;
        case XmlNodeType::Instruction:
            out += "?" + std::string(node->GetName().utf8_str()) + " " + std::string(node->GetContent().utf8_str());
            break;
        case XmlNodeType::Document: out += "document"; break;
        }
    }
    return out;
}

std::string Nested(size_t depth, const std::string& inner)
{
    std::string s;
    // Each level adds 7 characters, 3 for the opening tag and 4 for the closing one.
    s.reserve(depth * 7 + inner.size());
    for (size_t i = 0; i < depth; ++i)
        s += "<a>";
    s += inner;
    for (size_t i = 0; i < depth; ++i)
        s += "</a>";
    return s;
}

} // namespace

TEST(XmlDom, TreeOfTheText)
{
    const struct
    {
        const char* what;
        const char* xml;
        const char* outline;
    } cases[] = {
        {"elements and texts", "<a><b>x</b><c/>y</a>", "a(b(T:x),c,T:y)"},
        {"references resolved once", "<a>&amp;lt; &#65;&#x42; &quot;&apos;&gt;</a>", "a(T:&lt; AB \"'>)"},
        {"blank runs give no node", "<a>\n\t<b> </b> \r\n <c>\n</c></a>", "a(b,c)"},
        {"a text keeps its blanks", "<a>  x\n  y </a>", "a(T:  x\n  y )"},
        {"markup splits a text", "<a>x<!--c-->y<?p d?>z<![CDATA[<w>]]>v</a>", "a(T:x,#c,T:y,?p d,T:z,C:<w>,T:v)"},
        {"CDATA of blanks stays", "<a><![CDATA[ ]]><![CDATA[]]></a>", "a(C: ,C:)"},
        {"entities of a document type are dropped", "<!DOCTYPE a [<!ENTITY e \"<b>boom</b>\">]><a>y&e;x</a>",
         "a(T:yx)"},
        {"nothing outside the root", "<?xml version=\"1.0\"?><!--before--><a/><!--after--><?p x?>", "a"},
        {"names as written", "<Aa xmlns:p=\"u\"><p:B/></Aa>", "Aa(p:B)"},
        {"a declared encoding is not used", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xc3\xa9</a>",
         "a(T:\xc3\xa9)"},
        {"line breaks normalised", "<a>x\r\ny\rz</a>", "a(T:x\ny\nz)"},
    };
    for (const auto& c : cases) {
        CXmlDocument doc;
        ASSERT_TRUE(doc.Load(c.xml)) << c.what << ": " << doc.GetError();
        EXPECT_TRUE(doc.GetError().empty()) << c.what;
        EXPECT_EQ(Outline(doc.GetRoot()), c.outline) << c.what;
        ASSERT_NE(doc.GetDocumentNode(), nullptr);
        // The outline starts at the root and can't show what comes before it. This check does: a
        // comment kept ahead of the root would be the first child instead.
        EXPECT_EQ(doc.GetDocumentNode()->GetChildren(), doc.GetRoot()) << c.what;
        EXPECT_EQ(doc.GetRoot()->GetNext(), nullptr) << c.what;
    }
}

TEST(XmlDom, NamesAttributesParentsAndLines)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.Load(wxString::FromUTF8("<Root id=\"1 &amp; 2\" Id='x'>\n<Café>é</Café>\n\n<b/></Root>")));
    const CXmlNode* root = doc.GetRoot();
    // Element names match here without regard to case, but the whole name has to match.
    EXPECT_TRUE(root->IsNamed("root"));
    EXPECT_TRUE(root->IsNamed("ROOT"));
    EXPECT_FALSE(root->IsNamed("roo"));
    wxString value;
    // Attribute names keep their case, unlike IsNamed: id and Id are two attributes with their own
    // values, and ID finds neither.
    ASSERT_TRUE(root->GetAttribute("id", value));
    EXPECT_EQ(value, wxS("1 & 2"));
    ASSERT_TRUE(root->GetAttribute("Id", value));
    EXPECT_EQ(value, wxS("x"));
    EXPECT_FALSE(root->GetAttribute("ID", value));

    const CXmlNode* cafe = root->GetChildren();
    EXPECT_EQ(cafe->GetName(), U8("Café"));
    EXPECT_EQ(cafe->GetChildren()->GetContent(), U8("é"));
    // An element has no content of its own; its text is in a child node.
    EXPECT_TRUE(cafe->GetContent().empty());
    EXPECT_FALSE(cafe->GetChildren()->IsNamed("text"));
    EXPECT_EQ(cafe->GetParent(), root);
    EXPECT_EQ(cafe->GetLineNumber(), 2u);
    EXPECT_EQ(cafe->GetNext()->GetLineNumber(), 4u);
    EXPECT_EQ(root->GetParent()->GetType(), XmlNodeType::Document);
}

TEST(XmlDom, RefusesTextsThatAreNotWellFormed)
{
    const struct
    {
        const char* what;
        // A std::string rather than a pointer, so that the case with a NUL byte keeps all its 8
        // bytes.
        std::string xml;
        const char* error;
    } cases[] = {
        {"empty", "", "line 1: no element found"},
        {"no XML", "Index=5", "line 1: not well-formed (invalid token)"},
        {"unclosed", "<a>\n<b>", "line 2: no element found"},
        {"mismatched", "<a>\n\n</b>", "line 3: mismatched tag"},
        {"two roots", "<a/><b/>", "line 1: junk after document element"},
        {"undefined entity", "<a>&nbsp;</a>", "line 1: undefined entity"},
        {"bad UTF-8", "<a>\xff</a>", "line 1: not well-formed (invalid token)"},
        {"NUL byte", std::string("<a>\0</a>", 8), "line 1: not well-formed (invalid token)"},
    };
    for (const auto& c : cases) {
        CXmlDocument doc;
        EXPECT_FALSE(doc.Load(c.xml)) << c.what;
        EXPECT_EQ(doc.GetRoot(), nullptr) << c.what;
        // After a failure no part of the tree is left, not even the document node.
        EXPECT_EQ(doc.GetDocumentNode(), nullptr) << c.what;
        EXPECT_EQ(std::string(doc.GetError().utf8_str()), c.error) << c.what;
    }

    // a document loads again after a failure, and a failure clears what loaded before
    CXmlDocument doc;
    ASSERT_FALSE(doc.Load("<a>"));
    ASSERT_TRUE(doc.Load("<b/>"));
    EXPECT_EQ(Outline(doc.GetRoot()), "b");
    EXPECT_TRUE(doc.GetError().empty());
    ASSERT_FALSE(doc.Load("<a>"));
    EXPECT_EQ(doc.GetRoot(), nullptr);
}

// Nesting beyond the limit is one message, whatever the depth: 150,000 levels in 450 KB once
// overflowed the stack of the reader before this one.
TEST(XmlDom, DeepNestingIsRefused)
{
    const int limit = CXmlDocument::kDefaultMaxDepth;
    CXmlDocument doc;
    // A depth of exactly the limit still loads; the refusals below start one level further.
    ASSERT_TRUE(doc.Load(Nested(limit, "x"))) << doc.GetError();
    const CXmlNode* node = doc.GetRoot();
    // The root counts as level 1, and the walk stops at the innermost element, whose only child is
    // the text.
    int depth = 1;
    while (node->GetChildren() && node->GetChildren()->IsElement()) {
        node = node->GetChildren();
        ++depth;
    }
    EXPECT_EQ(depth, limit);
    EXPECT_EQ(node->GetChildren()->GetContent(), wxS("x"));

    for (const size_t levels : {size_t(limit) + 1, size_t(150000), size_t(1000000)}) {
        EXPECT_FALSE(doc.Load(Nested(levels, "x"))) << levels;
        EXPECT_EQ(doc.GetRoot(), nullptr);
        // The number is written out in the message, so a change of kDefaultMaxDepth needs a change
        // here too.
        EXPECT_EQ(doc.GetError(), wxS("line 1: elements nested deeper than 256 levels")) << levels;
    }
    // the limit counts open elements only, not siblings
    std::string wide = "<a>";
    // This makes 200,001 elements, but no more than three are open at a time.
    for (int i = 0; i < 100000; ++i)
        wide += "<b><c/></b>";
    wide += "</a>";
    EXPECT_TRUE(doc.Load(wide)) << doc.GetError();

    CXmlDocument shallow(3);
    EXPECT_TRUE(shallow.Load(Nested(3, "")));
    // The fourth opening tag is the one too many, and the message names its line, here 4.
    EXPECT_FALSE(shallow.Load("<a>\n<a>\n<a>\n<a/></a></a></a>"));
    EXPECT_EQ(shallow.GetError(), wxS("line 4: elements nested deeper than 3 levels"));
}

// Long texts arrive from expat in many pieces: each text is still one node with all of them.
TEST(XmlDom, LongTextsAreReadWhole)
{
    std::string text, expected;
    // Builds at least 5 MB of text along with the form it should have once its references are
    // resolved.
    for (int i = 0; text.size() < 5u * 1024 * 1024; ++i) {
        text += "line " + std::to_string(i) + " &amp; more\n";
        expected += "line " + std::to_string(i) + " & more\n";
    }
    CXmlDocument doc;
    // The same text goes in twice, as plain text in b and as CDATA in c.
    ASSERT_TRUE(doc.Load("<a><b>" + text + "</b><c><![CDATA[" + text + "]]></c></a>")) << doc.GetError();
    const CXmlNode* b = doc.GetRoot()->GetChildren();
    // No sibling may follow the text: a second node would mean that the pieces were not joined.
    ASSERT_EQ(b->GetChildren()->GetNext(), nullptr);
    // Comparing inside EXPECT_TRUE keeps a failure from printing megabytes of text.
    EXPECT_TRUE(std::string(b->GetChildren()->GetContent().utf8_str()) == expected);
    const CXmlNode* c = b->GetNext();
    ASSERT_EQ(c->GetChildren()->GetNext(), nullptr);
    // References are not resolved in CDATA, so the text comes back with its "&amp;" as written.
    EXPECT_TRUE(std::string(c->GetChildren()->GetContent().utf8_str()) == text);
}
