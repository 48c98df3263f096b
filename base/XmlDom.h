#pragma once
// A small XML reader over expat: a whole text becomes a tree of elements, texts, CDATA sections,
// comments and processing instructions. Reading takes time linear in the size of the text, and
// elements nested deeper than a limit are refused with a message, so no text can exhaust the
// stack.
#include <wx/string.h>

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vr {

enum class XmlNodeType { Document, Element, Text, CData, Comment, Instruction };

class CXmlNode
{
public:
    XmlNodeType GetType() const { return m_type; }
    bool IsElement() const { return m_type == XmlNodeType::Element; }
    // An element whose name equals `name` without regard to case (ASCII letters).
    bool IsNamed(std::string_view name) const;

    // The name of an element or the target of a processing instruction.
    wxString GetName() const { return wxString::FromUTF8(m_name.data(), m_name.size()); }
    // The text of a text node, CDATA section or comment, or the data of a processing
    // instruction, with every reference resolved once; empty for an element.
    wxString GetContent() const { return wxString::FromUTF8(m_content.data(), m_content.size()); }
    // The same as the UTF-8 bytes the node holds, without a copy.
    std::string_view GetUtf8Content() const { return m_content; }
    // The value of the attribute of that name (exact case); false when the element has none.
    bool GetAttribute(std::string_view name, wxString& value) const;
    // The text of an element that holds exactly one text or CDATA node, trimmed; false for any
    // other node.
    bool GetSingleText(wxString& value) const;
    // The line of the file the node begins on, from 1.
    unsigned long GetLineNumber() const { return m_line; }

    const CXmlNode* GetParent() const { return m_parent; }
    const CXmlNode* GetChildren() const { return m_children; }
    const CXmlNode* GetNext() const { return m_next; }

private:
    friend class CXmlDocument;

    XmlNodeType m_type = XmlNodeType::Element;
    unsigned long m_line = 0;
    std::string m_name;
    std::string m_content;
    std::vector<std::pair<std::string, std::string>> m_attributes;
    CXmlNode* m_parent = nullptr;
    CXmlNode* m_children = nullptr;
    CXmlNode* m_lastChild = nullptr;
    CXmlNode* m_next = nullptr;
};

// One parsed text. The nodes live as long as the document; a text that is not well-formed, or
// nests its elements deeper than the limit, leaves no root and a message in GetError().
//
// What the tree holds: a run of character data between two pieces of markup is one text node,
// however expat delivered it; a run of nothing but blanks, tabs and line breaks gives no node;
// references to entities of a document type are dropped rather than expanded (a text cannot
// grow by them); nodes outside the root element are not kept.
class CXmlDocument
{
public:
    static constexpr int kDefaultMaxDepth = 256;

    explicit CXmlDocument(int maxDepth = kDefaultMaxDepth);
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;
    CXmlDocument(CXmlDocument&&) = default;
    CXmlDocument& operator=(CXmlDocument&&) = default;
    ~CXmlDocument();

    // Parses UTF-8 bytes; an encoding the text declares is not used, since callers hand over
    // text they have decoded already. False, with a message, for a text that is not
    // well-formed or nests deeper than the limit.
    bool Load(std::string_view utf8);
    bool Load(const std::string& utf8) { return Load(std::string_view(utf8)); }
    bool Load(const char* utf8) { return Load(std::string_view(utf8)); }
    bool Load(const wxString& text);

    // The root element; null until a text loaded.
    const CXmlNode* GetRoot() const { return m_root; }
    // The node above the root element, whose one child it is; null until a text loaded.
    const CXmlNode* GetDocumentNode() const { return m_root ? m_root->GetParent() : nullptr; }
    // Why the last Load failed, with the line: "line 3: mismatched tag".
    const wxString& GetError() const { return m_error; }

private:
    struct Builder;

    int m_maxDepth;
    std::deque<CXmlNode> m_nodes; // every node, so freeing a tree of any shape takes no recursion
    CXmlNode* m_root = nullptr;
    wxString m_error;
};

} // namespace vr
