/*
 * Builds a node tree from expat's callbacks. Load creates a parser, points it at a Builder on its
 * own stack and feeds it the bytes in chunks. New nodes are linked under the innermost open
 * element, which OnStart moves down and OnEnd moves back up. Character data gathers in the builder
 * until markup arrives, so a callback that adds a node for markup calls EndText first to keep the
 * order. A callback that fails records a message and stops the parser; Load turns that, or expat's
 * own error, into m_error and an empty tree.
 */
#include "base/XmlDom.h"

#include <expat.h>

#include <algorithm>
#include <new>

namespace vr {

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool IsWhiteOnly(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

// expat takes at most INT_MAX bytes a call
constexpr size_t kParseChunk = size_t(1) << 20;

} // namespace

bool CXmlNode::IsNamed(std::string_view name) const
{
    // Lengths are compared in bytes and only A to Z are folded, so "Coin" matches "COIN", while a
    // letter outside ASCII must match byte for byte.
    if (m_type != XmlNodeType::Element || m_name.size() != name.size())
        return false;
    for (size_t i = 0; i < name.size(); ++i) {
        if (LowerAscii(m_name[i]) != LowerAscii(name[i]))
            return false;
    }
    return true;
}

bool CXmlNode::GetSingleText(wxString& value) const
{
    const CXmlNode* child = m_children;
    // Comments and instructions count as children too, so a text followed by a comment gives
    // false. `value` is left untouched whenever the result is false.
    if (!child || child->m_next)
        return false;
    if (child->m_type != XmlNodeType::Text && child->m_type != XmlNodeType::CData)
        return false;
    value = child->GetContent();
    value.Trim(true).Trim(false);
    return true;
}

bool CXmlNode::GetAttribute(std::string_view name, wxString& value) const
{
    // Expat rejects an element that repeats an attribute name, so the first match is the only one.
    for (const auto& [key, text] : m_attributes) {
        if (key == name) {
            value = wxString::FromUTF8(text.data(), text.size());
            return true;
        }
    }
    return false;
}

// The parser's callbacks build the tree; none of them recurses, so depth costs no stack.
struct CXmlDocument::Builder
{
    CXmlDocument& doc;
    XML_Parser parser;
    CXmlNode* open = nullptr;  // the innermost open element
    int depth = 0;
    std::string text{};        // character data since the last markup
    unsigned long textLine = 0;
    CXmlNode* cdata = nullptr; // the open CDATA section
    wxString error{};          // why the callbacks stopped the parser

    unsigned long Line() const { return static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)); }

    CXmlNode& Add(XmlNodeType type, unsigned long line)
    {
        // A deque does not move its elements when it grows at the end, so the pointers between
        // nodes and in `open` stay valid.
        CXmlNode& node = doc.m_nodes.emplace_back();
        node.m_type = type;
        node.m_line = line;
        node.m_parent = open;
        if (open) {
            // Remembering the last child makes each append constant time, however many siblings
            // there are.
            if (open->m_lastChild)
                open->m_lastChild->m_next = &node;
            else
                open->m_children = &node;
            open->m_lastChild = &node;
        }
        return node;
    }

    // Character data ends at markup: one text node for the whole run, however many pieces
    // expat delivered it in.
    void EndText()
    {
        // Blanks are dropped only when the whole run is blank; around other text they stay in the
        // node.
        if (open && !text.empty() && !IsWhiteOnly(text))
            Add(XmlNodeType::Text, textLine).m_content = std::move(text);
        text.clear();
    }

    void Stop(const wxString& why)
    {
        if (error.empty())
            error = why;
        // XML_FALSE makes the stop final: XML_Parse returns an error, which sends Load to its
        // failure branch.
        XML_StopParser(parser, XML_FALSE);
    }

    // No exception may pass through expat's C frames.
    template <class F>
    static void Guarded(void* data, F&& f)
    {
        auto* b = static_cast<Builder*>(data);
        // Expat may still deliver some callbacks after XML_StopParser; they must leave the tree
        // and the first message alone.
        if (!b->error.empty())
            return;
        try {
            f(*b);
        } catch (const std::bad_alloc&) {
            b->Stop(wxString::Format(wxS("line %lu: out of memory"), b->Line()));
        }
    }

    static void OnStart(void* data, const XML_Char* name, const XML_Char** attributes)
    {
        Guarded(data, [&](Builder& b) {
            b.EndText();
            // Tested before the new element is counted: with a limit of 256, the 256th level
            // arrives at depth 255 and passes, the 257th arrives at 256 and stops the parse.
            if (b.depth >= b.doc.m_maxDepth) {
                b.Stop(wxString::Format(wxS("line %lu: elements nested deeper than %d levels"), b.Line(),
                                        b.doc.m_maxDepth));
                return;
            }
            if (!b.open) {
                // the document node holds the root, so a path can start above it
                b.open = &b.doc.m_nodes.emplace_back();
                b.open->m_type = XmlNodeType::Document;
            }
            CXmlNode& node = b.Add(XmlNodeType::Element, b.Line());
            node.m_name = name;
            for (const XML_Char** a = attributes; a[0] && a[1]; a += 2)
                node.m_attributes.emplace_back(a[0], a[1]);
            if (b.open->m_type == XmlNodeType::Document)
                b.doc.m_root = &node;
            b.open = &node;
            ++b.depth;
        });
    }

    static void OnEnd(void* data, const XML_Char*)
    {
        Guarded(data, [](Builder& b) {
            b.EndText();
            if (b.open) {
                b.open = b.open->m_parent;
                // Once the root closes, `open` becomes null again instead of the document node, so
                // comments and instructions after the root are dropped, as those before it are.
                if (b.open && b.open->m_type == XmlNodeType::Document)
                    b.open = nullptr;
                --b.depth;
            }
        });
    }

    static void OnText(void* data, const XML_Char* s, int len)
    {
        Guarded(data, [&](Builder& b) {
            if (b.cdata) {
                b.cdata->m_content.append(s, static_cast<size_t>(len));
                return;
            }
            // The line is taken at the first piece, so a run delivered in several pieces keeps the
            // line it began on.
            if (b.text.empty())
                b.textLine = b.Line();
            b.text.append(s, static_cast<size_t>(len));
        });
    }

    static void OnCDataStart(void* data)
    {
        Guarded(data, [](Builder& b) {
            b.EndText();
            if (b.open)
                b.cdata = &b.Add(XmlNodeType::CData, b.Line());
        });
    }

    static void OnCDataEnd(void* data)
    {
        Guarded(data, [](Builder& b) { b.cdata = nullptr; });
    }

    static void OnComment(void* data, const XML_Char* text)
    {
        Guarded(data, [&](Builder& b) {
            b.EndText();
            if (b.open)
                b.Add(XmlNodeType::Comment, b.Line()).m_content = text;
        });
    }

    static void OnInstruction(void* data, const XML_Char* target, const XML_Char* text)
    {
        Guarded(data, [&](Builder& b) {
            b.EndText();
            if (b.open) {
                CXmlNode& node = b.Add(XmlNodeType::Instruction, b.Line());
                node.m_name = target;
                node.m_content = text;
            }
        });
    }

    // Having a default handler keeps expat from expanding the entities a document type
    // declares: their references are dropped here, so no text grows by them.
    static void OnOther(void*, const XML_Char*, int) {}
};

CXmlDocument::CXmlDocument(int maxDepth) : m_maxDepth(maxDepth) {}

CXmlDocument::~CXmlDocument() = default;

bool CXmlDocument::Load(const wxString& text)
{
    const wxScopedCharBuffer bytes = text.utf8_str();
    return Load(std::string_view(bytes.data(), bytes.length()));
}

bool CXmlDocument::Load(std::string_view utf8)
{
    m_nodes.clear();
    m_root = nullptr;
    m_error.clear();

    XML_Parser parser = XML_ParserCreate("UTF-8");
    if (!parser) {
        m_error = wxS("out of memory");
        return false;
    }
    Builder builder{*this, parser};
    XML_SetUserData(parser, &builder);
    XML_SetElementHandler(parser, &Builder::OnStart, &Builder::OnEnd);
    XML_SetCharacterDataHandler(parser, &Builder::OnText);
    XML_SetCdataSectionHandler(parser, &Builder::OnCDataStart, &Builder::OnCDataEnd);
    XML_SetCommentHandler(parser, &Builder::OnComment);
    XML_SetProcessingInstructionHandler(parser, &Builder::OnInstruction);
    XML_SetDefaultHandler(parser, &Builder::OnOther);

    bool ok = true;
    size_t pos = 0;
    // Runs at least once, so empty input still reaches expat as a final call of zero bytes and is
    // reported as an error.
    do {
        const size_t n = std::min(kParseChunk, utf8.size() - pos);
        // A text of 2.5 MiB goes in as 1, 1 and 0.5 MiB, with only the third call marked as last.
        const bool last = pos + n == utf8.size();
        if (XML_Parse(parser, utf8.data() + pos, static_cast<int>(n), last ? XML_TRUE : XML_FALSE) !=
            XML_STATUS_OK) {
            ok = false;
            break;
        }
        pos += n;
    } while (pos < utf8.size());

    if (!ok) {
        // The builder's reason comes first, since expat would say only that parsing was aborted.
        // Line and error code are read from the parser, so this must come before XML_ParserFree.
        m_error = !builder.error.empty()
                      ? builder.error
                      : wxString::Format(wxS("line %lu: %s"),
                                         static_cast<unsigned long>(XML_GetCurrentLineNumber(parser)),
                                         wxString::FromUTF8(XML_ErrorString(XML_GetErrorCode(parser))));
        m_nodes.clear();
        m_root = nullptr;
    }
    XML_ParserFree(parser);
    return ok;
}

} // namespace vr
