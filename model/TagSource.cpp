#include "model/TagSource.h"

#include "model/HtmlTemplate.h"

namespace vr {

bool CTagSource::ReplaceTags(CHtmlTemplate& view, bool /*full*/)
{
    const size_t count = m_images.GetCount();
    const size_t linked = m_images.GetLinkedCount();
    return view.SetNumber(wxS("[images]"), count) && view.SetNumber(wxS("[images_linked]"), linked) &&
           view.SetNumber(wxS("[images_inserted]"), count - linked);
}

wxString CTagSource::GetImageCaption(unsigned index) const
{
    if (index >= m_images.GetCount())
        return wxS("n/a");
    return wxString::Format(wxS("%s, Image %d: %s"), GetDisplayTitle(), static_cast<int>(index) + 1,
                            m_images.GetImageTitle(index));
}

} // namespace vr
