#include "base/XmlWriter.h"

#include "base/XmlDom.h"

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

void WriteXmlElement(CTextSink& file, const wxString& name, const wxString& value,
                     const CExportOptions& options)
{
    const wxString markup = ElementMarkup(name, options.ConvertValue(value), options.writeEmptyTags);
    if (markup.empty())
        return;
    file.Write(Line(markup, options.depth, options.indent, options.oneTagPerLine));
}

void WriteXmlOpenTag(CTextSink& file, const wxString& name, CExportOptions& options)
{
    file.Write(Line(wxS("<") + name + wxS(">"), options.depth, options.indent, options.oneTagPerLine));
    ++options.depth;
}

void WriteXmlCloseTag(CTextSink& file, const wxString& name, CExportOptions& options)
{
    if (options.depth > 0)
        --options.depth;
    file.Write(Line(wxS("</") + name + wxS(">"), options.depth, options.indent, options.oneTagPerLine));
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
