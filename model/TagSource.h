#pragma once
// The picture side of every catalogue object: it owns the object's pictures, names the object
// for display and fills templates (also for the user fields' actions). Catalogue objects are
// destroyed through this interface.
#include "model/ItemImages.h"
#include "model/TagFiller.h"

#include <wx/string.h>

namespace vr {

class CHtmlTemplate;

class CTagSource : public ITagFiller
{
public:
    CTagSource() = default;
    CTagSource(const CTagSource&) = default;
    CTagSource& operator=(const CTagSource&) = default;
    ~CTagSource() override = default;

    // The object's title for display.
    virtual wxString GetDisplayTitle() const = 0;
    // Fills the template with the object's values. Here: "[images]", "[images_linked]" and
    // "[images_inserted]" with the picture counts; false once no placeholder is left.
    bool ReplaceTags(CHtmlTemplate& view, bool full) override;

    // "%s, Image %d: %s" of the display title, index + 1 and the picture's title; "n/a" past
    // the last picture.
    wxString GetImageCaption(unsigned index) const;
    // The title of a picture; the caller passes an index below the count.
    const wxString& GetImageTitle(size_t index) const { return m_images.GetImageTitle(index); }

    CItemImages& GetImages() { return m_images; }
    const CItemImages& GetImages() const { return m_images; }

private:
    CItemImages m_images;
};

} // namespace vr
