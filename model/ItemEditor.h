#pragma once
// The item editor sheet as catalogue objects open it. The editors install one; without it
// (tests, tools) nothing can be edited and every edit reads as cancelled.
#include <wx/string.h>

namespace vr {

class CCatalogItem;
class CItemList;

class IItemEditor
{
public:
    virtual ~IItemEditor() = default;
    // Runs the sheet for the object with the pages that take it; on OK the pages have written
    // their changes into it and the result is true. `navigation` may be null.
    virtual bool EditItem(CCatalogItem& item, const wxString& caption, bool isNew,
                          CItemList* navigation, bool imagesPage, bool addImage,
                          bool commentsPage) = 0;
    // Runs the sheet for a statistics row with one page that lists the collectibles the row
    // counted, titled with `caption`; nothing to confirm.
    virtual void ShowCollectibles(CCatalogItem& row, const wxString& caption, CItemList& collectibles) {}
};

// The installed editor, or null.
IItemEditor* GetItemEditor();
// Installs an editor (the caller keeps it alive); null removes it.
void SetItemEditor(IItemEditor* editor);

// EditItem of the installed editor; false without one.
bool RunItemEditor(CCatalogItem& item, const wxString& caption, bool isNew, CItemList* navigation,
                   bool imagesPage, bool addImage, bool commentsPage);

} // namespace vr
