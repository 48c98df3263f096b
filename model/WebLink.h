#pragma once
// The web links of a catalogue object: addresses of web pages, files or mail addresses with a
// title and a category, and the ordered list of them that every catalogue object owns.
//
// HTML: every text the blocks, anchors and cells below give is markup the program made, with
// the link's own texts (title, URL, category) escaped once inside it. Hand it on as markup
// (CHtmlTemplate::SetHtml, IExportFormat::WriteMarkupCell), never through an escaping writer again.
#include "base/CompactText.h"
#include "base/RareVector.h"
#include <wx/string.h>

#include <cstddef>
#include <vector>

namespace vr {

class CArchive;
class CExportOptions;
class CHtmlTemplate;
class CTextSink;
class CXmlNode;

class CWebLink
{
public:
    CWebLink() = default;
    CWebLink(const wxString& url, const wxString& title, const wxString& category)
        : m_title(title), m_url(url), m_category(category)
    {
    }
    CWebLink(const CWebLink&) = default;
    CWebLink& operator=(const CWebLink&) = default;
    virtual ~CWebLink() = default;

    // Hands the URL to the desktop (OpenUrlEx).
    virtual void Open() const;
    // The information block of the lower pane.
    virtual wxString GetHtml() const;

    wxString GetTitle() const { return m_title; }
    wxString GetUrl() const { return m_url; }
    wxString GetCategory() const { return m_category; }
    void SetTitle(const wxString& title) { m_title = title; }
    void SetUrl(const wxString& url) { m_url = url; }
    void SetCategory(const wxString& category) { m_category = category; }

    // The title, or the URL when the title is empty.
    wxString GetCaption() const { return m_title.empty() ? m_url.Str() : m_title.Str(); }
    // "<a href=...>" with a title attribute when the link has a title; for an address that is
    // no web, mail or file address, the caption and the address as text (HtmlLinkOrText).
    wxString GetAnchor() const;

    // URL, title and category all equal, letter case counting.
    bool IsEqual(const CWebLink& other) const;
    bool IsDifferent(const CWebLink& other) const { return !IsEqual(other); }
    // Whether the URL, the title or the category contains the text.
    bool ContainsText(const wxString& text, bool caseSensitive) const;

    // The extension of the last path component of the URL, else of the title; empty when
    // neither has one. A name without a "." has no extension.
    wxString GetFileExtension() const;

    // BYTE 1, URL, title, category. False (nothing more read) for another version; a truncated
    // record throws CArchiveException.
    bool Serialize(CArchive& ar);

    // The element "Link" with "Title", "URL" and "Category".
    void WriteXml(CTextSink& file, CExportOptions& options) const;
    // Reads the children of a "Link" element; false when it gives no title, URL or category.
    bool ReadXml(const CXmlNode* linkElement);

protected:
    CText m_title;
    CText m_url;
    CText m_category;
};

class CWebLinks
{
public:
    CWebLinks() = default;
    CWebLinks(const CWebLinks&) = default;
    CWebLinks& operator=(const CWebLinks&) = default;

    size_t GetCount() const { return m_links.size(); }
    bool IsEmpty() const { return m_links.empty(); }
    const CWebLink& GetAt(size_t i) const { return m_links[i]; }
    CWebLink& ElementAt(size_t i) { return m_links[i]; }
    wxString GetUrlAt(size_t i) const { return m_links[i].GetUrl(); }

    // Appends a copy.
    void Add(const CWebLink& link) { m_links.push_back(link); }
    // Appends a copy unless an equal link is there already; true either way (the list holds
    // the link afterwards).
    bool AddUnique(const CWebLink& link);
    // A link with only this URL, through AddUnique; false for an empty text.
    bool AddUrl(const wxString& url);
    void RemoveAt(size_t i);
    void RemoveAll() { m_links.clear(); }

    // Every link of the other list through AddUnique (a copy of it when this list is empty);
    // nothing when it is empty or this list.
    void Merge(const CWebLinks& other);
    // Removes, for every link of the other list, the first equal link here; a list subtracted
    // from itself is emptied.
    void Subtract(const CWebLinks& other);
    bool DiffersFrom(const CWebLinks& other) const;
    bool Equals(const CWebLinks& other) const { return !DiffersFrom(other); }

    bool ContainsText(const wxString& text, bool caseSensitive) const;
    // "[links]": the count. The template's answer (true while placeholders may follow).
    bool ReplaceTags(CHtmlTemplate& tmpl) const;
    // One pair: the Links column's caption and the anchors joined by "<br>" (markup). Left out
    // when there are no links, unless `showEmpty`.
    void AddPropertyPairs(std::vector<wxString>& names, std::vector<wxString>& values,
                          bool showEmpty) const;

    // BYTE 1, DWORD count, the links. A damaged or truncated record gives false with the links
    // read so far kept; after a complete load the duplicates are gone.
    bool Serialize(CArchive& ar);

    // The "Links" element of an item's XML; nothing for no links.
    void WriteXml(CTextSink& file, CExportOptions& options) const;
    // The links as the list of an export page's cell: "<ul>", "<li>" and each anchor, "</ul>".
    wxString GetHtmlList() const;
    // Every "Link" of every "Links" child of the item element, added by the rule of AddUnique.
    bool ReadXml(const CXmlNode* itemElement);

    // Removes later copies of a link, then an untitled link that has a titled twin (same URL
    // and category).
    void RemoveDuplicates();

private:
    CRareVector<CWebLink> m_links;
};

} // namespace vr
