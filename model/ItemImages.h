#pragma once
// Stand-in for the picture list of a catalogue object: only what the catalogue root asks of it,
// until the item pictures (records, decoding, temporary files) replace this header.
#include <wx/string.h>

#include <cstddef>
#include <vector>

namespace vr {

class CItemImage
{
public:
    const wxString& GetTitle() const { return m_title; }
    void SetTitle(const wxString& title) { m_title = title; }
    bool IsLink() const { return false; }
    // The picture's bytes in a new temporary file, and its thumbnail as a data URI; empty
    // when the picture has no bytes (this stand-in never has any).
    wxString WriteTempFile(wxString* thumbnail = nullptr)
    {
        if (thumbnail)
            thumbnail->clear();
        return wxString();
    }
    // Title and kind of picture, for the view templates' "[description]".
    wxString GetSummaryText() const { return m_title + wxS(" (inserted image)"); }
    void ReleasePicture() {}

private:
    wxString m_title;
};

class CItemImages
{
public:
    size_t GetCount() const { return m_images.size(); }
    CItemImage& GetAt(size_t index) { return m_images[index]; }
    const CItemImage& GetAt(size_t index) const { return m_images[index]; }
    const wxString& GetImageTitle(size_t index) const { return m_images[index].GetTitle(); }
    void Add(const CItemImage& image) { m_images.push_back(image); }
    virtual void RemoveAll() { m_images.clear(); }
    size_t GetLinkedCount() const
    {
        size_t n = 0;
        for (const CItemImage& image : m_images)
            n += image.IsLink() ? 1 : 0;
        return n;
    }
    void ReleasePictures()
    {
        for (CItemImage& image : m_images)
            image.ReleasePicture();
    }
    virtual ~CItemImages() = default;

private:
    std::vector<CItemImage> m_images;
};

} // namespace vr
