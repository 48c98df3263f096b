#pragma once
// The XML the program writes: element lines into an export file under the layout switches of a
// CExportOptions, and CXmlFileWriter, which keeps its own stack of open elements (collection
// structure and custom-kind files). Values are always made XML-safe: characters XML 1.0 does
// not allow are dropped, the five markup characters become entities, and white space at both
// ends is trimmed. Everything is written in UTF-8; a document starts with WriteXmlDeclaration.
// Element names are the program's own and are written as they are.
#include "base/ExportOptions.h"
#include "base/TextSink.h"

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vr {

class CXmlNode;

// The first line of every XML file the program writes.
inline constexpr std::string_view kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
void WriteXmlDeclaration(CTextSink& file);

// --- writing into an export file

// Writes the bytes when `write` is set and there are any.
void WriteTextToFile(CTextSink& file, std::string_view bytes, bool write = true);
// Writes the text (UTF-8) when `write` is set.
void WriteStringToFile(CTextSink& file, const wxString& text, bool write = true);
// One element line: tabs for the depth (Indent), "<name>value</name>", CR LF (OneTagPerLine).
// An empty value gives "<name />" when WriteEmptyTags is set, and nothing at all otherwise.
void WriteXmlElement(CTextSink& file, const wxString& name, const wxString& value,
                     const CExportOptions& options);
// The same with the name and the value in UTF-8 (a stored text), escaped as they are copied.
void WriteXmlElementUtf8(CTextSink& file, std::string_view name, std::string_view value,
                         const CExportOptions& options);
// What WriteXmlElement writes for the Base64 text of the bytes, the text made and written a block
// at a time: the text of a large picture is never held whole.
void WriteXmlBase64Element(CTextSink& file, const wxString& name, std::span<const uint8_t> bytes,
                           const CExportOptions& options);
// "<name>" at the current depth, then one level deeper.
void WriteXmlOpenTag(CTextSink& file, const wxString& name, CExportOptions& options);
// One level up, then "</name>" at that depth.
void WriteXmlCloseTag(CTextSink& file, const wxString& name, CExportOptions& options);

// --- a file that writes XML with its own stack of open elements

class CXmlFileWriter
{
public:
    // Creates or overwrites the file; throws CFileWriteError when it cannot.
    explicit CXmlFileWriter(const wxString& path);
    // Writes into a sink the caller keeps alive.
    explicit CXmlFileWriter(CTextSink& sink);
    ~CXmlFileWriter();
    CXmlFileWriter(const CXmlFileWriter&) = delete;
    CXmlFileWriter& operator=(const CXmlFileWriter&) = delete;

    void OpenTag(const wxString& name);
    // Closes the innermost open element; does nothing when none is open.
    void CloseTag();
    // The value made XML-safe; empty (after trimming) as "<name />", or nothing without
    // WriteEmptyTags.
    void WriteElement(const wxString& name, const wxString& value);
    void WriteIntElement(const wxString& name, int value);

    // Flushes and closes the file it opened (throws when the last bytes cannot be written).
    void Close();
    bool IsOpen() const;
    int GetDepth() const { return m_depth; }

    bool indent = true;
    bool newLine = true;
    bool writeEmptyTags = true;

private:
    void WriteLine(const wxString& markup);

    std::unique_ptr<CFileSink> m_file; // when the writer opened a file itself
    CTextSink* m_sink;
    int m_depth = 0;
    std::vector<wxString> m_open;
};

// --- entities and values

// "&" first, then double quote, "<", ">" and apostrophe as entities; trimmed at both ends.
wxString EncodeHtmlEntities(const wxString& text);
// "&quot;", "&lt;", "&gt;", "&#39;", and last "&amp;" back to their characters (once); trimmed.
wxString DecodeHtmlEntities(const wxString& text);
// The text without the characters XML 1.0 does not allow (control characters other than tab,
// line feed and carriage return, surrogates, U+FFFE and U+FFFF).
wxString RemoveXmlForbiddenChars(const wxString& text);
// A value as the XML writers put it between tags: forbidden characters dropped, then
// EncodeHtmlEntities (so trimmed as well).
wxString EncodeXmlValue(const wxString& text);
// The five markup characters as entities in one pass, forbidden characters dropped; not trimmed.
wxString MakeSafeXmlString(const wxString& text);

// The same from UTF-8, written straight into the sink: MakeSafeXmlString's escaping, and
// EncodeXmlValue's (XmlValueUtf8 gives the part left after dropping and trimming, which the
// writer then escapes). The UTF-8 must be well formed, as stored texts are.
void WriteSafeXmlUtf8(CTextSink& file, std::string_view utf8);
std::string_view XmlValueUtf8(std::string_view utf8);

// A name or short text of the program as UTF-8, kept inside the object when it is short.
class CUtf8Name
{
public:
    explicit CUtf8Name(const wxString& name);
    explicit CUtf8Name(const wchar_t* name);
    CUtf8Name(const CUtf8Name&) = delete;
    CUtf8Name& operator=(const CUtf8Name&) = delete;
    std::string_view View() const { return m_long.empty() ? std::string_view(m_short, m_length) : m_long; }

private:
    void Assign(const wchar_t* name, size_t length);

    char m_short[56];
    size_t m_length = 0;
    std::string m_long;
};

// --- lookups by element path in a parsed document (CXmlDocument)

// Follows a path of element names separated by "\" (or, when it has none, "/") from `node`'s
// children, names compared exactly; null when a step is missing.
const CXmlNode* FindXmlPathNode(const CXmlNode* node, const wxString& path);
// The text of the element at the path, trimmed; empty when it is missing. The parser has
// already resolved the entities, so they are not decoded a second time.
wxString GetXmlPathText(const CXmlNode* node, const wxString& path);

} // namespace vr
