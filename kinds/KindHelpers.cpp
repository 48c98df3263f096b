/*
 * Holds small steps that the collectible kinds share and keeps no state of its own: each function
 * works on its arguments and on what the base and model calls return.
 */
#include "kinds/KindHelpers.h"

#include "base/LangString.h"
#include "base/NumberFormat.h"
#include "base/XmlDom.h"
#include "model/DocumentAccess.h"
#include "model/ItemEditor.h"
#include "model/ReferenceEntries.h"

#include <cmath>
#include <cstdint>

namespace vr {

bool EditKindItem(CCollectible& item, bool isNew, bool imagesPage, bool addImage, bool commentsPage,
                  CItemList* navigation)
{
    wxString caption;
    if (isNew) {
        const ICollectionAccess* doc = item.GetDocument();
        // "New: %s" with the item noun
        constexpr unsigned kIdsNewItemCaption = 64307;
        caption = CLangString(kIdsNewItemCaption).GetText();
        // The last argument limits the replacement to the first %s; without a document the noun is
        // empty, so "New: %s" becomes "New: ".
        caption.Replace(wxS("%s"), doc ? doc->GetItemTitle(true, true) : wxString(), false);
    } else {
        caption = item.GetDisplayTitle();
    }
    return RunItemEditor(item, caption, isNew, navigation, imagesPage, addImage, commentsPage);
}

// The cast to 16 signed bits does the mapping: 65535 becomes -1, while an index up to 32767 stays
// as it is.
int GetCountryIconIndex(const wxString& country)
{
    // the flag database answers 0xFFFF for no flag, which the list takes as -1
    return static_cast<int16_t>(GetCountryFlagIndex(country));
}

void ForEachXmlItemValue(const CXmlNode* item,
                         const std::function<void(const wxString& name, const wxString& value)>& take)
{
    if (!item)
        return;
    for (const CXmlNode* child = item->GetChildren(); child; child = child->GetNext()) {
        wxString value;
        // GetSingleText has to run before the empty test, since it fills the text tested there.
        if (child->GetType() != XmlNodeType::Element || !child->GetSingleText(value) || value.empty())
            continue;
        take(child->GetName().Lower(), value);
    }
}

wxString YesNoWord(bool flag) { return flag ? GetYesText() : GetNoText(); }

} // namespace vr
