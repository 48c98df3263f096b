/*
 * Keeps web links and ordered lists of them, and turns them into HTML, XML and archive records. A
 * link escapes its own texts as it builds markup, and the list joins the finished anchors without
 * escaping them again. URL, title and category together decide what is a duplicate: AddUnique
 * scans the list for it, while the XML reader and the clean-up after loading use sets. Both
 * readers fill a fresh link for each entry and append it only once it has been read, so a
 * half-read link never enters the list.
 */
#include "model/WebLink.h"

#include "base/AddressScheme.h"
#include "base/Archive.h"
#include "base/ExportOptions.h"
#include "base/ExportedUtil.h"
#include "base/LangString.h"
#include "base/TextSink.h"
#include "base/XmlDom.h"
#include "base/XmlWriter.h"
#include "model/CatalogHelpers.h"
#include "model/HtmlTemplate.h"

#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace vr {

namespace {

// The readers accept exactly these version values, so raising one makes records stored earlier
// unreadable unless the reader takes the old value as well.
constexpr uint8_t kLinkVersion = 1;
constexpr uint8_t kLinksVersion = 1;
// The version byte and three empty texts.
constexpr size_t kMinLinkRecord = 4;
constexpr unsigned kLinksColumn = 32864;

// A plain text where it enters HTML, in element text and in attribute values alike.
wxString Html(const wxString& text)
{
    return MakeSafeXmlString(text);
}

// The part of the last path component after its last "."; empty when the name has no ".".
wxString ExtensionOf(const wxString& path)
{
    // The directories are cut off first so that a "." in one of them does not count:
    // "docs.old/readme" gives an empty text, "docs/a.tar.gz" gives "gz".
    const size_t sep = path.find_last_of(wxS("/\\"));
    const wxString name = sep == wxString::npos ? path : path.Mid(sep + 1);
    const size_t dot = name.rfind('.');
    if (dot == wxString::npos)
        return wxString();
    return name.Mid(dot + 1);
}

// The text of an element whose only child is text; empty otherwise.
wxString OnlyText(const CXmlNode* element)
{
    // Text broken up by a child element or a comment counts as no text at all, not as its first
    // piece.
    const CXmlNode* only = element->GetChildren();
    if (!only || only->GetNext())
        return wxString();
    if (only->GetType() != XmlNodeType::Text && only->GetType() != XmlNodeType::CData)
        return wxString();
    // the parser has resolved the entities already: decoding again would turn a typed "&lt;"
    // into "<"
    wxString text = only->GetContent();
    text.Trim(true).Trim(false);
    return text;
}

} // namespace

// --- CWebLink

void CWebLink::Open() const
{
    OpenUrlEx(m_url);
}

wxString CWebLink::GetHtml() const
{
    wxString html = wxS("<table>");
    // A row appears only for a field that has text, so a link with just a URL shows one row above
    // the key hints.
    if (!m_title.empty())
        html += wxS("<tr><td>Title:</td><td>") + Html(m_title) + wxS("</td></tr>");
    if (!m_category.empty())
        html += wxS("<tr><td>Category:</td><td>") + Html(m_category) + wxS("</td></tr>");
    if (!m_url.empty())
        html += wxS("<tr><td>URL:</td><td>") + Html(m_url) + wxS("</td></tr>");
    html += wxS("</table>");
    html += wxS("<hr><br>");
    html += wxS("<table>");
    html += wxS("<tr><td valign=\"top\">");
    html += wxS("<font size=\"80%\">");
    html += wxS("<b>Double click</b> - open link in browser;<br>");
    html += wxS("<b>F2</b> - edit link properties;</font>");
    html += wxS("</td><td align=\"right\" valign=\"top\">");
    html += wxS("<a msg=\"edit\">edit</a>");
    html += wxS("</td></tr>");
    html += wxS("</table>");
    return html;
}

wxString CWebLink::GetAnchor() const
{
    wxString title;
    if (!m_title.empty()) {
        title = wxS(" title=\"");
        // A mail link titled with its own address would show that address twice in the tooltip, so
        // it gets a hint instead.
        if (m_url == wxS("mailto:") + m_title)
            title += wxS("click to write an e-mail");
        else
            title += Html(m_title + wxS(" - ") + m_url);
        title += wxS("\"");
    }
    // The address goes in as it is stored, but the caption is already escaped and must not be
    // escaped again.
    return HtmlLinkOrText(m_url, Html(GetCaption()), wxString(), title);
}

bool CWebLink::IsEqual(const CWebLink& other) const
{
    return m_url == other.m_url && m_title == other.m_title && m_category == other.m_category;
}

bool CWebLink::ContainsText(const wxString& text, bool caseSensitive) const
{
    return TextContains(m_url, text, caseSensitive) || TextContains(m_title, text, caseSensitive) ||
           TextContains(m_category, text, caseSensitive);
}

wxString CWebLink::GetFileExtension() const
{
    // The title is asked only when the URL's last component has no extension, or ends in a bare
    // ".".
    const wxString fromUrl = ExtensionOf(m_url);
    return fromUrl.empty() ? ExtensionOf(m_title) : fromUrl;
}

bool CWebLink::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteByte(kLinkVersion);
        ar.WriteString(m_url);
        ar.WriteString(m_title);
        ar.WriteString(m_category);
        return true;
    }
    if (ar.ReadByte() != kLinkVersion)
        return false;
    // The fields are read straight into this object, so an exception part way leaves the earlier
    // ones already replaced. Use a fresh link where that matters, as the list's reader does.
    ar.ReadString(m_url);
    ar.ReadString(m_title);
    ar.ReadString(m_category);
    return true;
}

void CWebLink::WriteXml(CTextSink& file, CExportOptions& options) const
{
    WriteXmlOpenTag(file, wxS("Link"), options);
    WriteXmlElement(file, wxS("Title"), m_title, options);
    WriteXmlElement(file, wxS("URL"), m_url, options);
    WriteXmlElement(file, wxS("Category"), m_category, options);
    WriteXmlCloseTag(file, wxS("Link"), options);
}

bool CWebLink::ReadXml(const CXmlNode* linkElement)
{
    if (!linkElement)
        return false;
    for (const CXmlNode* child = linkElement->GetChildren(); child; child = child->GetNext()) {
        if (child->GetType() != XmlNodeType::Element)
            continue;
        // An empty child leaves its field as it was, and of several children with the same name
        // the last one with text wins.
        const wxString text = OnlyText(child);
        if (text.empty())
            continue;
        const wxString name = child->GetName().Lower();
        if (name == wxS("title"))
            m_title = text;
        else if (name == wxS("url"))
            m_url = text;
        else if (name == wxS("category"))
            m_category = text;
    }
    // The fields themselves are tested, not what was just read, so the answer tells about the
    // element only when the link was empty before the call.
    return !m_title.empty() || !m_url.empty() || !m_category.empty();
}

// --- CWebLinks

bool CWebLinks::AddUnique(const CWebLink& link)
{
    // Each call scans the whole list; the bulk readers avoid this by keeping a set.
    for (const CWebLink& l : m_links)
        if (l.IsEqual(link))
            return true;
    m_links.push_back(link);
    return true;
}

bool CWebLinks::AddUrl(const wxString& url)
{
    if (url.empty())
        return false;
    AddUnique(CWebLink(url, wxString(), wxString()));
    return true;
}

void CWebLinks::RemoveAt(size_t i)
{
    if (i < m_links.size())
        m_links.erase(m_links.begin() + static_cast<std::ptrdiff_t>(i));
}

void CWebLinks::Merge(const CWebLinks& other)
{
    if (other.IsEmpty() || &other == this)
        return;
    // The list is copied whole here, including any duplicates that Add let into the other one.
    if (IsEmpty()) {
        m_links = other.m_links;
        return;
    }
    for (const CWebLink& link : other.m_links)
        AddUnique(link);
}

void CWebLinks::Subtract(const CWebLinks& other)
{
    // Without this, the loop below would erase from the very vector it walks through, which
    // invalidates its iterators.
    if (&other == this) {
        m_links.clear();
        return;
    }
    for (const CWebLink& link : other.m_links) {
        for (auto it = m_links.begin(); it != m_links.end(); ++it) {
            if (it->IsEqual(link)) {
                // Erasing invalidates the iterator, so the search has to stop here. It also means
                // one copy goes for each link of the other list: A, A, B less A leaves A, B.
                m_links.erase(it);
                break;
            }
        }
    }
}

bool CWebLinks::DiffersFrom(const CWebLinks& other) const
{
    if (m_links.size() != other.m_links.size())
        return true;
    // Links are compared by position, so the same links in another order count as a difference.
    for (size_t i = 0; i < m_links.size(); ++i)
        if (m_links[i].IsDifferent(other.m_links[i]))
            return true;
    return false;
}

bool CWebLinks::ContainsText(const wxString& text, bool caseSensitive) const
{
    for (const CWebLink& link : m_links)
        if (link.ContainsText(text, caseSensitive))
            return true;
    return false;
}

bool CWebLinks::ReplaceTags(CHtmlTemplate& tmpl) const
{
    return tmpl.SetNumber(wxS("[links]"), static_cast<unsigned long>(m_links.size()));
}

void CWebLinks::AddPropertyPairs(std::vector<wxString>& names, std::vector<wxString>& values,
                                 bool showEmpty) const
{
    wxString anchors;
    for (size_t i = 0; i < m_links.size(); ++i) {
        if (i > 0)
            anchors += wxS("<br>");
        anchors += m_links[i].GetAnchor();
    }
    if (!showEmpty && anchors.empty())
        return;
    // Both vectors grow together, which keeps each caption at the same index as its value.
    names.push_back(GetColumnCaption(kLinksColumn));
    values.push_back(anchors);
}

bool CWebLinks::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteByte(kLinksVersion);
        ar.WriteDWord(static_cast<uint32_t>(m_links.size()));
        for (CWebLink& link : m_links)
            if (!link.Serialize(ar))
                return false;
        return true;
    }
    try {
        if (ar.ReadByte() != kLinksVersion)
            return false;
        // The old links go only after the version is accepted, so a record of another version
        // leaves the list untouched.
        m_links.clear();
        const uint32_t count = ar.ReadDWord();
        // The count comes from the file, so it is held against the bytes left before memory is
        // reserved for it. At four bytes for the smallest link, a count of 1000 needs at least
        // 4000 bytes to follow; otherwise the exception ends the load here with an empty list.
        ar.CheckCount(count, kMinLinkRecord);
        m_links.reserve(count);
        for (uint32_t i = 0; i < count; ++i) {
            CWebLink link;
            if (!link.Serialize(ar))
                return false;
            m_links.push_back(link);
        }
    } catch (const CArchiveException&) {
        return false;
    }
    // Reached only after a complete load; the links kept from a damaged record are not cleaned up.
    RemoveDuplicates();
    return true;
}

void CWebLinks::WriteXml(CTextSink& file, CExportOptions& options) const
{
    if (m_links.empty())
        return;
    WriteXmlOpenTag(file, wxS("Links"), options);
    for (const CWebLink& link : m_links)
        link.WriteXml(file, options);
    WriteXmlCloseTag(file, wxS("Links"), options);
}

wxString CWebLinks::GetHtmlList() const
{
    wxString list = wxS("<ul>");
    for (const CWebLink& link : m_links)
        list += wxS("<li>") + link.GetAnchor() + wxS("</li>");
    list += wxS("</ul>");
    return list;
}

bool CWebLinks::ReadXml(const CXmlNode* itemElement)
{
    // Having no links is not a failure: a null element gives true, just as an item without a
    // "Links" child does.
    if (!itemElement)
        return true;
    // AddUnique's rule, with the links seen so far kept in a set: a document of many links
    // reads in time that grows with its size, not with its square
    std::set<std::tuple<wxString, wxString, wxString>> seen;
    // The links already in the list go into the set first, so reading into a filled list does not
    // add them a second time.
    for (const CWebLink& link : m_links)
        seen.emplace(link.GetUrl(), link.GetTitle(), link.GetCategory());
    for (const CXmlNode* links = itemElement->GetChildren(); links; links = links->GetNext()) {
        if (links->GetType() != XmlNodeType::Element || !links->GetName().IsSameAs(wxS("Links"), false))
            continue;
        for (const CXmlNode* node = links->GetChildren(); node; node = node->GetNext()) {
            if (node->GetType() != XmlNodeType::Element || !node->GetName().IsSameAs(wxS("Link"), false))
                continue;
            CWebLink link;
            // The order of the two tests matters: a link that gave no text is turned away before
            // it can enter the set. The insertion then reports whether the link is new.
            if (link.ReadXml(node) && seen.emplace(link.GetUrl(), link.GetTitle(), link.GetCategory()).second)
                m_links.push_back(link);
        }
    }
    return true;
}

void CWebLinks::RemoveDuplicates()
{
    if (m_links.size() < 2)
        return;
    // Sets of what was seen, so a damaged file's long list takes time that grows with its
    // length, not with its square.
    // Later copies of a link go.
    std::vector<bool> keep(m_links.size(), true);
    std::set<std::tuple<wxString, wxString, wxString>> seen;
    // The insertion succeeds only for the first link with these three texts, so the earliest copy
    // keeps its place.
    for (size_t i = 0; i < m_links.size(); ++i)
        keep[i] = seen.emplace(m_links[i].GetUrl(), m_links[i].GetTitle(), m_links[i].GetCategory()).second;
    // A titled link replaces an untitled one with the same address and category: with the copies
    // gone, each address and category has at most one untitled link, which goes when any titled
    // twin is left, before it or after it.
    std::set<std::pair<wxString, wxString>> titled;
    for (size_t i = 0; i < m_links.size(); ++i)
        if (keep[i] && !m_links[i].GetTitle().empty())
            titled.emplace(m_links[i].GetUrl(), m_links[i].GetCategory());
    size_t out = 0;
    for (size_t i = 0; i < m_links.size(); ++i) {
        if (!keep[i])
            continue;
        // With the same URL and category, an untitled link followed by one titled "Home" leaves
        // only "Home". If their categories differ, both stay.
        if (m_links[i].GetTitle().empty() && titled.count({m_links[i].GetUrl(), m_links[i].GetCategory()}))
            continue;
        // The kept links close up in their old order within the same vector. The write position
        // never passes the read position, so no link is overwritten before it has been looked at,
        // and the sets hold their own texts, so moving links does not disturb the lookups.
        if (out != i)
            m_links[out] = std::move(m_links[i]);
        ++out;
    }
    // Cuts off the leftover slots behind the last kept link.
    m_links.resize(out);
}

} // namespace vr
