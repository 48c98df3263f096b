/*
 * Keeps one process-wide pointer through which catalogue code opens the sheet; with none
 * installed, a request to edit is answered as if cancelled.
 */
#include "model/ItemEditor.h"

namespace vr {

namespace {

// Borrowed, not deleted here.
IItemEditor* g_editor = nullptr;

} // namespace

IItemEditor* GetItemEditor() { return g_editor; }

void SetItemEditor(IItemEditor* editor) { g_editor = editor; }

bool RunItemEditor(CCatalogItem& item, const wxString& caption, bool isNew, CItemList* navigation,
                   bool imagesPage, bool addImage, bool commentsPage)
{
    if (!g_editor)
        return false;
    return g_editor->EditItem(item, caption, isNew, navigation, imagesPage, addImage, commentsPage);
}

} // namespace vr
