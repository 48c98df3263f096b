#pragma once
// The ordered list of pictures that every catalogue object owns: its record in the collection
// file, its exports, its XML, search, counts and captions.
#include "base/RareVector.h"
#include "model/ItemImage.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vr {

class CArchive;
class CExportOptions;
class CHtmlTemplate;
class CTextSink;
class CXmlNode;

// The picture entries of an item document not taken as they stand, and the stored pictures kept
// in their place.
struct CRefusedPictures
{
    std::vector<wxString> entries; // each entry by its title, else its path, else "Image <n>"
    std::vector<wxString> kept;    // each stored picture kept, by its title, else "Image <n>"

    // Appends the other's names, each after `owner` (a collectible's title and ": ", or nothing).
    void Append(const CRefusedPictures& other, const wxString& owner = wxString())
    {
        for (const wxString& name : other.entries)
            entries.push_back(owner + name);
        for (const wxString& name : other.kept)
            kept.push_back(owner + name);
    }
};

class CItemImages
{
public:
    CItemImages() = default;
    CItemImages(const CItemImages&) = default;
    CItemImages& operator=(const CItemImages&) = default;
    ~CItemImages() = default;

    size_t GetCount() const { return m_images.size(); }
    // The caller passes an index below the count.
    CItemImage& GetAt(size_t index) { return m_images[index]; }
    const CItemImage& GetAt(size_t index) const { return m_images[index]; }
    const wxString& GetImageTitle(size_t index) const { return m_images[index].GetTitle(); }
    void SetImageTitle(unsigned index, const wxString& title);

    void Add(const CItemImage& image) { m_images.push_back(image); }
    void RemoveAt(size_t index);
    void RemoveAll() { m_images.clear(); }
    // Copies of the other list's pictures appended in order.
    void AppendFrom(const CItemImages& other);

    bool DiffersFrom(const CItemImages& other) const;
    bool ContainsText(const wxString& text, bool caseSensitive) const;
    size_t GetLinkedCount() const;
    // Each picture's view, once, for the suggestions of the view field.
    void AddViewsToAutoComplete(std::vector<wxString>& suggestions) const;

    // "[images]", "[images_linked]" and "[images_inserted]"; false once no placeholder is left.
    bool ReplaceTags(CHtmlTemplate& view) const;
    // "%s, Image %d: %s" of the owner's title, index + 1 and the picture's title; "n/a" past the
    // last picture.
    wxString GetImageCaption(const wxString& displayTitle, unsigned index) const;

    // BYTE 1, DWORD count, the pictures' records.
    bool Serialize(CArchive& ar);
    // The "Images" element of an item's XML; nothing for no pictures.
    void WriteXml(CTextSink& file, CExportOptions& options);
    // Every picture's link and preview as the markup of one cell of an export page; the files
    // go beside `exportPath` (the export file), or, without one, beside the file the sink
    // writes.
    wxString WriteThumbnails(const CTextSink& file, CExportOptions& options, const wxString& exportPath = wxString());
    // Appends the pictures of every "Images" child of an item element; always true. An entry
    // whose bytes cannot be had (no "Data", not Base64, or more than `maxDataBytes`), or a link's
    // without a path, brings the stored picture of `before` it stands for, as it is and each
    // once, in the entry's place: the one of its title (of its path too, among several), else,
    // when no stored picture still free has its title (a stored link has none), the one of its
    // path, else the one at its position, else the first no entry took. Every entry not taken as
    // it stands, and every stored picture kept for one, is named in `refused`.
    bool ReadXml(const CXmlNode* item, const CItemImages* before = nullptr, CRefusedPictures* refused = nullptr,
                 uint64_t maxDataBytes = kMaxPictureFileBytes);
    // One INSERT INTO vr_images per picture, for the collectible of index number `index`.
    void WriteSqlRows(CTextSink& file, uint32_t index) const;

private:
    CRareVector<CItemImage> m_images;
};

// The structure of the SQL dump's pictures table, vr_images.
void WriteSqlImagesTable(CTextSink& file);

} // namespace vr
