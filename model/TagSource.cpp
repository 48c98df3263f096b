/*
 * Hands tag filling, whatever `full` says, and captions under the display title to the object's
 * pictures.
 */
#include "model/TagSource.h"

#include "model/HtmlTemplate.h"

namespace vr {

bool CTagSource::ReplaceTags(CHtmlTemplate& view, bool /*full*/)
{
    return m_images.ReplaceTags(view);
}

wxString CTagSource::GetImageCaption(unsigned index) const
{
    return m_images.GetImageCaption(GetDisplayTitle(), index);
}

} // namespace vr
