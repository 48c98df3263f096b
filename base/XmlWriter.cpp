#include "base/XmlWriter.h"

#include "base/Base64.h"
#include "base/XmlDom.h"

#include <algorithm>
#include <cstdint>
#include <cwchar>

namespace vr {

namespace {

const wxString kLineEnd = wxS("\r\n");

bool IsXmlChar(wxUniChar::value_type c)
{
    if (c < 0x20)
        return c == 0x09 || c == 0x0A || c == 0x0D;
    if (c < 0xD800)
        return true;
    if (c < 0xE000)
        return false; // surrogate halves
    if (c <= 0xFFFD)
        return true;
    return c >= 0x10000 && c <= 0x10FFFF;
}

// Tabs for the depth, the markup, the line end, as the switches ask.
wxString Line(const wxString& markup, int depth, bool indent, bool newLine)
{
    wxString line;
    if (indent && depth > 0)
        line.append(static_cast<size_t>(depth), wxS('\t'));
    line += markup;
    if (newLine)
        line += kLineEnd;
    return line;
}

// The element for an encoded value, or empty when nothing is to be written.
wxString ElementMarkup(const wxString& name, const wxString& value, bool writeEmptyTags)
{
    if (!value.empty())
        return wxS("<") + name + wxS(">") + value + wxS("</") + name + wxS(">");
    if (writeEmptyTags)
        return wxS("<") + name + wxS(" />");
    return wxString();
}

wxString Trimmed(wxString text)
{
    text.Trim(true).Trim(false);
    return text;
}

} // namespace

void WriteXmlDeclaration(CTextSink& file)
{
    file.WriteBytes(kXmlDeclaration);
}

void WriteTextToFile(CTextSink& file, std::string_view bytes, bool write)
{
    if (write && !bytes.empty())
        file.WriteBytes(bytes);
}

void WriteStringToFile(CTextSink& file, const wxString& text, bool write)
{
    if (write)
        file.Write(text);
}

namespace {

// Tabs for the depth when `indent` is set.
void WriteIndent(CTextSink& file, int depth, bool indent)
{
    static constexpr std::string_view kTabs = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
    if (!indent)
        return;
    for (size_t left = depth > 0 ? static_cast<size_t>(depth) : 0; left > 0;) {
        const size_t n = std::min(left, kTabs.size());
        file.WriteBytes(kTabs.substr(0, n));
        left -= n;
    }
}

// The pieces of a tag gathered before they go to the sink in one piece, which costs far less
// than a sink call for each; a tag too long for the buffer goes piece by piece. The writer
// flushes at the end of its tag: a sink write can throw (a full disk), and a destructor must not,
// so pieces left behind by an exception are dropped, never written.
class CTagPieces
{
public:
    explicit CTagPieces(CTextSink& file) : m_file(file) {}
    ~CTagPieces() = default;
    CTagPieces(const CTagPieces&) = delete;
    CTagPieces& operator=(const CTagPieces&) = delete;

    void Add(std::string_view piece)
    {
        if (m_length + piece.size() > sizeof m_buffer) {
            Flush();
            if (piece.size() > sizeof m_buffer) {
                m_file.WriteBytes(piece);
                return;
            }
        }
        piece.copy(m_buffer + m_length, piece.size());
        m_length += piece.size();
    }
    void Indent(int depth, bool indent)
    {
        if (!indent || depth <= 0)
            return;
        if (m_length + static_cast<size_t>(depth) > sizeof m_buffer) {
            Flush();
            WriteIndent(m_file, depth, indent);
            return;
        }
        std::fill_n(m_buffer + m_length, depth, '\t');
        m_length += static_cast<size_t>(depth);
    }
    void Flush()
    {
        const size_t length = m_length;
        m_length = 0;
        if (length > 0)
            m_file.WriteBytes(std::string_view(m_buffer, length));
    }

private:
    CTextSink& m_file;
    char m_buffer[192];
    size_t m_length = 0;
};

void WriteTagLine(CTextSink& file, std::string_view open, std::string_view name, const CExportOptions& options)
{
    CTagPieces tag(file);
    tag.Indent(options.depth, options.indent);
    tag.Add(open);
    tag.Add(name);
    tag.Add(">");
    if (options.oneTagPerLine)
        tag.Add("\r\n");
    tag.Flush();
}

} // namespace

void WriteXmlElementUtf8(CTextSink& file, std::string_view name, std::string_view value,
                         const CExportOptions& options)
{
    const std::string_view kept = XmlValueUtf8(value);
    if (kept.empty() && !options.writeEmptyTags)
        return;
    CTagPieces tag(file);
    tag.Indent(options.depth, options.indent);
    tag.Add("<");
    tag.Add(name);
    if (kept.empty()) {
        tag.Add(" />");
    } else {
        tag.Add(">");
        tag.Flush();
        WriteSafeXmlUtf8(file, kept);
        tag.Add("</");
        tag.Add(name);
        tag.Add(">");
    }
    if (options.oneTagPerLine)
        tag.Add("\r\n");
    tag.Flush();
}

void WriteXmlElement(CTextSink& file, const wxString& name, const wxString& value,
                     const CExportOptions& options)
{
    const wxScopedCharBuffer utf8 = value.utf8_str();
    WriteXmlElementUtf8(file, CUtf8Name(name).View(), std::string_view(utf8.data(), utf8.length()), options);
}

void WriteXmlBase64Element(CTextSink& file, const wxString& name, std::span<const uint8_t> bytes,
                           const CExportOptions& options)
{
    const CUtf8Name element(name);
    // the encoder gives no text for bytes it refuses, and an empty value is an empty tag
    if (Base64EncodedLength(bytes.size()) <= 0) {
        WriteXmlElementUtf8(file, element.View(), {}, options);
        return;
    }
    // Base64 needs no escaping and has no blanks to trim; blocks of a multiple of three bytes
    // give texts that join into the text of the whole
    constexpr size_t kBlock = size_t(3) << 14;
    std::string text(kBlock / 3 * 4 + 1, '\0');
    CTagPieces tag(file);
    tag.Indent(options.depth, options.indent);
    tag.Add("<");
    tag.Add(element.View());
    tag.Add(">");
    tag.Flush();
    for (size_t done = 0; done < bytes.size(); done += kBlock) {
        const size_t count = std::min(kBlock, bytes.size() - done);
        const int length = Base64Encode(bytes.data() + done, count, text.data(), text.size());
        file.WriteBytes(std::string_view(text.data(), static_cast<size_t>(length)));
    }
    tag.Add("</");
    tag.Add(element.View());
    tag.Add(">");
    if (options.oneTagPerLine)
        tag.Add("\r\n");
    tag.Flush();
}

void WriteXmlOpenTag(CTextSink& file, const wxString& name, CExportOptions& options)
{
    WriteTagLine(file, "<", CUtf8Name(name).View(), options);
    ++options.depth;
}

void WriteXmlCloseTag(CTextSink& file, const wxString& name, CExportOptions& options)
{
    if (options.depth > 0)
        --options.depth;
    WriteTagLine(file, "</", CUtf8Name(name).View(), options);
}

// --- CXmlFileWriter

CXmlFileWriter::CXmlFileWriter(const wxString& path)
    : m_file(std::make_unique<CFileSink>(path)), m_sink(m_file.get())
{
}

CXmlFileWriter::CXmlFileWriter(CTextSink& sink) : m_sink(&sink)
{
}

CXmlFileWriter::~CXmlFileWriter() = default;

void CXmlFileWriter::WriteLine(const wxString& markup)
{
    m_sink->Write(Line(markup, m_depth, indent, newLine));
}

void CXmlFileWriter::OpenTag(const wxString& name)
{
    WriteLine(wxS("<") + name + wxS(">"));
    m_open.push_back(name);
    ++m_depth;
}

void CXmlFileWriter::CloseTag()
{
    if (m_open.empty())
        return;
    const wxString name = m_open.back();
    m_open.pop_back();
    --m_depth;
    WriteLine(wxS("</") + name + wxS(">"));
}

void CXmlFileWriter::WriteElement(const wxString& name, const wxString& value)
{
    const wxString markup = ElementMarkup(name, EncodeXmlValue(value), writeEmptyTags);
    if (!markup.empty())
        WriteLine(markup);
}

void CXmlFileWriter::WriteIntElement(const wxString& name, int value)
{
    WriteElement(name, wxString::Format(wxS("%d"), value));
}

void CXmlFileWriter::Close()
{
    if (m_file)
        m_file->Close();
}

bool CXmlFileWriter::IsOpen() const
{
    return m_file ? m_file->IsOpen() : true;
}

// --- entities

wxString EncodeHtmlEntities(const wxString& text)
{
    wxString s = text;
    s.Replace(wxS("&"), wxS("&amp;"));
    s.Replace(wxS("\""), wxS("&quot;"));
    s.Replace(wxS("<"), wxS("&lt;"));
    s.Replace(wxS(">"), wxS("&gt;"));
    s.Replace(wxS("'"), wxS("&#39;"));
    return Trimmed(s);
}

wxString DecodeHtmlEntities(const wxString& text)
{
    wxString s = text;
    s.Replace(wxS("&quot;"), wxS("\""));
    s.Replace(wxS("&lt;"), wxS("<"));
    s.Replace(wxS("&gt;"), wxS(">"));
    s.Replace(wxS("&#39;"), wxS("'"));
    s.Replace(wxS("&amp;"), wxS("&"));
    return Trimmed(s);
}

wxString RemoveXmlForbiddenChars(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        if (IsXmlChar((*it).GetValue()))
            out += *it;
    }
    return out;
}

wxString EncodeXmlValue(const wxString& text)
{
    return EncodeHtmlEntities(RemoveXmlForbiddenChars(text));
}

// Here rather than with the options: the escaping is the writer's, and the writer needs the options.
wxString CExportOptions::ConvertValue(const wxString& value) const
{
    return EncodeXmlValue(value);
}

wxString MakeSafeXmlString(const wxString& text)
{
    wxString out;
    out.reserve(text.length() + text.length() / 8);
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const wxUniChar c = *it;
        switch (c.GetValue()) {
        case '<': out += wxS("&lt;"); break;
        case '>': out += wxS("&gt;"); break;
        case '&': out += wxS("&amp;"); break;
        case '"': out += wxS("&quot;"); break;
        case '\'': out += wxS("&#39;"); break;
        default:
            if (IsXmlChar(c.GetValue()))
                out += c;
        }
    }
    return out;
}

// --- the same from UTF-8

namespace {

// The length of the character XML 1.0 does not allow at the start of `s`, or 0 for an allowed
// one: control characters other than tab, LF and CR, surrogates (ED A0-BF ..), U+FFFE and
// U+FFFF (EF BF BE/BF).
size_t ForbiddenAt(std::string_view s, size_t i)
{
    const auto byte = [&](size_t k) { return k < s.size() ? static_cast<unsigned char>(s[k]) : 0u; };
    const unsigned c = byte(i);
    if (c < 0x20)
        return c == 0x09 || c == 0x0A || c == 0x0D ? 0 : 1;
    if (c == 0xED && byte(i + 1) >= 0xA0)
        return std::min<size_t>(3, s.size() - i);
    if (c == 0xEF && byte(i + 1) == 0xBF && (byte(i + 2) == 0xBE || byte(i + 2) == 0xBF))
        return 3;
    return 0;
}

// Blanks wxString::Trim removes: ASCII white space only.
bool IsTrimmedBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

} // namespace

void WriteSafeXmlUtf8(CTextSink& file, std::string_view s)
{
    size_t run = 0;
    for (size_t i = 0; i < s.size();) {
        std::string_view entity;
        size_t skip = 1;
        switch (s[i]) {
        case '<': entity = "&lt;"; break;
        case '>': entity = "&gt;"; break;
        case '&': entity = "&amp;"; break;
        case '"': entity = "&quot;"; break;
        case '\'': entity = "&#39;"; break;
        default:
            skip = static_cast<unsigned char>(s[i]) < 0x20 || static_cast<unsigned char>(s[i]) >= 0xED
                       ? ForbiddenAt(s, i)
                       : 0;
            if (skip == 0) {
                ++i;
                continue;
            }
        }
        if (i > run)
            file.WriteBytes(s.substr(run, i - run));
        file.WriteBytes(entity);
        i += skip;
        run = i;
    }
    if (s.size() > run)
        file.WriteBytes(s.substr(run));
}

std::string_view XmlValueUtf8(std::string_view s)
{
    // forbidden characters go before the trimming, so blanks behind them are trimmed too
    size_t b = 0;
    while (b < s.size()) {
        if (IsTrimmedBlank(s[b]))
            ++b;
        else if (const size_t n = ForbiddenAt(s, b))
            b += n;
        else
            break;
    }
    size_t e = s.size();
    while (e > b) {
        if (IsTrimmedBlank(s[e - 1])) {
            --e;
            continue;
        }
        size_t start = e - 1;
        while (start > b && (static_cast<unsigned char>(s[start]) & 0xC0) == 0x80)
            --start;
        if (ForbiddenAt(s, start) != e - start)
            break;
        e = start;
    }
    return s.substr(b, e - b);
}

CUtf8Name::CUtf8Name(const wxString& name) { Assign(name.wc_str(), name.length()); }

CUtf8Name::CUtf8Name(const wchar_t* name) { Assign(name, name ? std::wcslen(name) : 0); }

void CUtf8Name::Assign(const wchar_t* name, size_t length)
{
    bool ascii = length <= sizeof m_short;
    for (size_t i = 0; ascii && i < length; ++i) {
        if (static_cast<uint32_t>(name[i]) >= 0x80)
            ascii = false;
        else
            m_short[i] = static_cast<char>(name[i]);
    }
    if (ascii) {
        m_length = length;
        return;
    }
    // the buffer of a converted wxString lives as long as the string
    const wxString wide(name, length);
    const wxScopedCharBuffer utf8 = wide.utf8_str();
    m_long.assign(utf8.data(), utf8.length());
    m_length = 0;
}

// --- lookups

const CXmlNode* FindXmlPathNode(const CXmlNode* node, const wxString& path)
{
    wxString rest = path;
    while (node) {
        int sep = rest.Find(wxS('\\'));
        if (sep == wxNOT_FOUND)
            sep = rest.Find(wxS('/'));
        const wxString head = sep == wxNOT_FOUND ? rest : rest.Left(static_cast<size_t>(sep));
        rest = sep == wxNOT_FOUND ? wxString() : rest.Mid(static_cast<size_t>(sep) + 1);

        const CXmlNode* child = node->GetChildren();
        while (child && !(child->GetType() == XmlNodeType::Element && child->GetName() == head))
            child = child->GetNext();
        if (!child || rest.empty())
            return child;
        node = child;
    }
    return nullptr;
}

wxString GetXmlPathText(const CXmlNode* node, const wxString& path)
{
    const CXmlNode* found = FindXmlPathNode(node, path);
    if (!found || !found->GetChildren())
        return wxString();
    return Trimmed(found->GetChildren()->GetContent());
}

} // namespace vr
