// The picture list of a catalogue object: record, exports, XML, search, counts and captions.
#include "base/Archive.h"
#include "base/ExportOptions.h"
#include "base/LangString.h"
#include "base/TextSink.h"
#include "base/XmlDom.h"
#include "base/XmlWriter.h"
#include "model/HtmlTemplate.h"
#include "model/ItemImages.h"
#include "model/SqlDump.h"

#include <algorithm>
#include <optional>
#include <string>

namespace vr {

namespace {

// The smallest record a picture can have (schema 2: byte, empty title, type, size, one byte).
constexpr size_t kMinImageRecord = 11;

const wxString kImagesTable = wxS("vr_images");

// "Image %ld": a picture without a title by its number
constexpr unsigned kIdsImageNumber = 64170;

} // namespace

void CItemImages::SetImageTitle(unsigned index, const wxString& title)
{
    if (index < m_images.size())
        m_images[index].SetTitle(title);
}

void CItemImages::RemoveAt(size_t index)
{
    if (index < m_images.size())
        m_images.erase(m_images.begin() + static_cast<std::ptrdiff_t>(index));
}

void CItemImages::AppendFrom(const CItemImages& other)
{
    if (&other == this) {
        const CRareVector<CItemImage> copy = m_images;
        m_images.insert(m_images.end(), copy.begin(), copy.end());
        return;
    }
    m_images.insert(m_images.end(), other.m_images.begin(), other.m_images.end());
}

bool CItemImages::DiffersFrom(const CItemImages& other) const
{
    if (m_images.size() != other.m_images.size())
        return true;
    for (size_t i = 0; i < m_images.size(); ++i)
        if (m_images[i].DiffersFrom(other.m_images[i]))
            return true;
    return false;
}

bool CItemImages::ContainsText(const wxString& text, bool caseSensitive) const
{
    return std::any_of(m_images.begin(), m_images.end(),
                       [&](const CItemImage& image) { return image.ContainsText(text, caseSensitive); });
}

size_t CItemImages::GetLinkedCount() const
{
    return static_cast<size_t>(std::count_if(m_images.begin(), m_images.end(),
                                             [](const CItemImage& image) { return image.IsLink(); }));
}

void CItemImages::AddViewsToAutoComplete(std::vector<wxString>& suggestions) const
{
    for (const CItemImage& image : m_images) {
        const wxString& view = image.GetView();
        if (!view.empty() && std::find(suggestions.begin(), suggestions.end(), view) == suggestions.end())
            suggestions.push_back(view);
    }
}

bool CItemImages::ReplaceTags(CHtmlTemplate& view) const
{
    const size_t count = m_images.size();
    const size_t linked = GetLinkedCount();
    return view.SetNumber(wxS("[images]"), count) && view.SetNumber(wxS("[images_linked]"), linked) &&
           view.SetNumber(wxS("[images_inserted]"), count - linked);
}

wxString CItemImages::GetImageCaption(const wxString& displayTitle, unsigned index) const
{
    if (index >= m_images.size())
        return wxS("n/a");
    // put together by hand: the gallery makes one for every picture of the collection
    wxString caption;
    const wxString& title = m_images[index].GetTitle();
    caption.reserve(displayTitle.length() + title.length() + 20);
    caption << displayTitle << wxS(", Image ") << wxString(std::to_wstring(index + 1)) << wxS(": ") << title;
    return caption;
}

bool CItemImages::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteByte(1);
        ar.WriteDWord(static_cast<uint32_t>(m_images.size()));
        for (CItemImage& image : m_images)
            if (!image.Serialize(ar))
                return false;
        return true;
    }
    if (ar.ReadByte() != 1)
        return false;
    const uint32_t count = ar.ReadDWord();
    // a damaged count cannot stand for more pictures than the file still holds
    if (static_cast<uint64_t>(count) * kMinImageRecord > ar.Remaining())
        return false;
    m_images.resize(count);
    for (CItemImage& image : m_images)
        if (!image.Serialize(ar))
            return false;
    return true;
}

void CItemImages::WriteXml(CTextSink& file, CExportOptions& options)
{
    if (m_images.empty())
        return;
    WriteXmlOpenTag(file, wxS("Images"), options);
    for (CItemImage& image : m_images)
        image.WriteXml(file, options);
    WriteXmlCloseTag(file, wxS("Images"), options);
}

wxString CItemImages::WriteThumbnails(const CTextSink& file, CExportOptions& options, const wxString& exportPath)
{
    wxString path = exportPath;
    if (path.empty())
        if (const CFileSink* sink = dynamic_cast<const CFileSink*>(&file))
            path = sink->GetPath();
    wxString html;
    for (CItemImage& image : m_images)
        html += image.WriteThumbnail(options, path);
    return html;
}

bool CItemImages::ReadXml(const CXmlNode* item, const CItemImages* before, CRefusedPictures* refused,
                          uint64_t maxDataBytes)
{
    if (!item)
        return true;
    // the entries not taken as they stand: their place in the list, their number, what they say
    struct Pending
    {
        size_t at;
        long entry;
        CItemImage image;
        std::optional<size_t> brings;
    };
    std::vector<Pending> pending;
    long entry = 0;
    for (const CXmlNode* list = item->GetChildren(); list; list = list->GetNext()) {
        if (list->GetType() != XmlNodeType::Element || !list->GetName().IsSameAs(wxS("Images"), false))
            continue;
        for (const CXmlNode* node = list->GetChildren(); node; node = node->GetNext()) {
            if (node->GetType() != XmlNodeType::Element || !node->GetName().IsSameAs(wxS("Image"), false))
                continue;
            ++entry;
            CItemImage image;
            if (image.ReadXml(node, maxDataBytes))
                m_images.push_back(std::move(image));
            else
                pending.push_back({m_images.size(), entry, std::move(image), std::nullopt});
        }
    }

    // A stored picture is refused only for its bytes: the one an entry stands for stays as it
    // was, whatever the entry's path says. A link's entry refused for want of a path stands for
    // one all the same; a stored link is never brought back: it holds no bytes to keep.
    const size_t stored = before ? before->GetCount() : 0;
    std::vector<bool> taken(stored, false);
    const auto available = [&](size_t i) {
        const CItemImage& old = before->GetAt(i);
        return !taken[i] && !old.IsLink() && old.HasData();
    };
    const auto take = [&](Pending& p, std::optional<size_t> i) {
        if (i) {
            taken[*i] = true;
            p.brings = i;
        }
    };
    // by title first, over every entry, so that no entry takes by its path or place a picture
    // another one names; among several of the title, the one of the entry's path
    for (Pending& p : pending) {
        const CItemImage& image = p.image;
        std::optional<size_t> choice;
        for (size_t i = 0; i < stored; ++i) {
            const CItemImage& old = before->GetAt(i);
            const bool samePath = old.GetUrl() == image.GetUrl();
            if (old.GetTitle() == image.GetTitle() && available(i) &&
                (!choice || (samePath && before->GetAt(*choice).GetUrl() != image.GetUrl())))
                choice = i;
        }
        take(p, choice);
    }
    // an entry renamed, or whose title no stored picture still free bears (one taken already, or
    // a link): the picture of its path, else the one at its place
    for (const bool byPath : {true, false})
        for (Pending& p : pending) {
            if (p.brings)
                continue;
            if (byPath) {
                for (size_t i = 0; !p.image.GetUrl().empty() && i < stored && !p.brings; ++i)
                    if (available(i) && before->GetAt(i).GetUrl() == p.image.GetUrl())
                        take(p, i);
            } else if (const size_t at = static_cast<size_t>(p.entry - 1); at < stored && available(at)) {
                take(p, at);
            }
        }
    // and one that still brings nothing, the first stored picture no entry took: no refused
    // entry leaves a stored picture out
    for (Pending& p : pending)
        for (size_t i = 0; i < stored && !p.brings; ++i)
            if (available(i))
                take(p, i);

    const auto numbered = [](size_t number) {
        return FillPlaceholders(CLangString(kIdsImageNumber).GetText(), {wxString::Format(wxS("%zu"), number)});
    };
    // from the last, so that the places of the earlier ones stay as they were
    for (auto p = pending.rbegin(); p != pending.rend(); ++p)
        if (p->brings) {
            const CItemImage& old = before->GetAt(*p->brings);
            m_images.insert(m_images.begin() + static_cast<std::ptrdiff_t>(p->at), &old, &old + 1);
        }
    for (const Pending& p : pending) {
        if (!refused)
            break;
        wxString name = p.image.GetTitle().empty() ? p.image.GetUrl() : p.image.GetTitle();
        refused->entries.push_back(name.empty() ? numbered(static_cast<size_t>(p.entry)) : name);
        if (p.brings) {
            const wxString& title = before->GetAt(*p.brings).GetTitle();
            refused->kept.push_back(title.empty() ? numbered(*p.brings + 1) : title);
        }
    }
    return true;
}

void CItemImages::WriteSqlRows(CTextSink& file, uint32_t index) const
{
    for (const CItemImage& image : m_images) {
        wxString columns, values;
        AppendSqlUnsigned(columns, values, wxS("IS_COLLECTIBLE_INDEX"), index);
        AppendSqlString(columns, values, wxS("IS_TITLE"), image.GetTitle());
        AppendSqlString(columns, values, wxS("IS_URL"), image.GetUrl());
        AppendSqlString(columns, values, wxS("IS_TYPE"), image.GetView());
        AppendSqlString(columns, values, wxS("IS_COMMENTS"), image.GetComments());
        AppendSqlString(columns, values, wxS("IS_COPYRIGHTS"), image.GetCopyrights());
        AppendSqlInt(columns, values, wxS("IS_IS_SPECIMEN"), image.IsSpecimen() ? 1 : 0);
        AppendSqlInt(columns, values, wxS("IS_IS_SAMPLE"), image.IsSample() ? 1 : 0);
        std::vector<uint8_t> bytes;
        const bool hasBytes = image.GetEncodedCopy(bytes) && !bytes.empty();
        AppendSqlBlob(columns, values, wxS("IS_IMAGE"), bytes, hasBytes);
        WriteSqlInsert(file, kImagesTable, columns, values);
    }
}

void WriteSqlImagesTable(CTextSink& file)
{
    auto q = [](const wxChar* name) { return QuoteSqlIdentifier(name); };
    wxString text;
    text << wxS("\r\n#\r\n# Table structure for table 'vr_images'\r\n#\r\n\r\n")
         << wxS("DROP TABLE IF EXISTS ") << q(wxS("vr_images")) << wxS(";\r\n\r\n")
         << wxS("CREATE TABLE ") << q(wxS("vr_images")) << wxS(" (\r\n")
         << wxS("  ") << q(wxS("IS_ID")) << wxS(" int(11) unsigned NOT NULL auto_increment,\r\n")
         << wxS("  ") << q(wxS("IS_COLLECTIBLE_INDEX")) << wxS(" float default NULL,\r\n")
         // texts of any length: a longer title or path must not stop the script in strict mode
         << wxS("  ") << q(wxS("IS_TITLE")) << wxS(" text default NULL,\r\n")
         << wxS("  ") << q(wxS("IS_URL")) << wxS(" text default NULL,\r\n")
         << wxS("  ") << q(wxS("IS_TYPE")) << wxS(" text default NULL,\r\n")
         << wxS("  ") << q(wxS("IS_COMMENTS")) << wxS(" text default NULL,\r\n")
         << wxS("  ") << q(wxS("IS_COPYRIGHTS")) << wxS(" text default NULL,\r\n")
         << wxS("  ") << q(wxS("IS_IS_SPECIMEN")) << wxS(" int(2) unsigned default '0',\r\n")
         << wxS("  ") << q(wxS("IS_IS_SAMPLE")) << wxS(" int(2) unsigned default '0',\r\n")
         << wxS("  ") << q(wxS("IS_IMAGE")) << wxS(" longblob default NULL,\r\n")
         << wxS("  PRIMARY KEY  (") << q(wxS("IS_ID")) << wxS("),\r\n")
         << wxS("  UNIQUE KEY ") << q(wxS("IS_ID")) << wxS(" (") << q(wxS("IS_ID")) << wxS(")\r\n")
         << wxS(") ENGINE=MyISAM DEFAULT CHARSET=utf8mb4;\r\n\r\n\r\n");
    file.Write(text);
}

} // namespace vr
