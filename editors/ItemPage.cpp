#include "editors/ItemPage.h"

#include "controls/AutoCompleteEdit.h"
#include "kinds/Collectible.h"

#include <wx/textctrl.h>

namespace vr {

bool CItemPage::CreatePage(wxWindow* book)
{
    if (!Create(book, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL))
        return false;
    // validators of controls inside nested panels take part too
    SetExtraStyle(GetExtraStyle() | wxWS_EX_VALIDATE_RECURSIVELY);
    return true;
}

bool CItemPage::SetItem(CCollectionData* collection, CCatalogItem* item)
{
    m_collection = collection;
    m_item = item;
    return collection != nullptr;
}

bool CItemPage::ApplyToItem(CCatalogItem&) { return IsReady(); }

CCollectible* CItemPage::CollectibleToWrite(CCatalogItem& item) const
{
    return IsReady() ? CollectibleOf(&item) : nullptr;
}

bool CItemPage::MarkModified()
{
    if (!IsReady())
        return false;
    TransferDataFromWindow();
    return true;
}

void CItemPage::Initialise()
{
    if (m_initialised)
        return;
    CreateControls();
    LoadTexts();
    TransferDataToWindow();
    FillControls(true);
    m_initialised = true;
    Layout();
}

namespace {

// The first window below `parent` in the tab order that takes keys, inside nested panels too; a
// control made of parts (a combo box and its edit) counts as one.
wxWindow* FirstKeyTaker(wxWindow* parent)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShown() || !child->IsEnabled())
            continue;
        if (!dynamic_cast<wxControl*>(child))
            if (wxWindow* inner = FirstKeyTaker(child))
                return inner;
        if (child->CanAcceptFocusFromKeyboard())
            return child;
    }
    return nullptr;
}

} // namespace

void CItemPage::TakeFirstFocus()
{
    // Not the panel's own SetFocus: GTK focuses the page itself on the way to the screen, and a
    // panel that holds the focus keeps it from its children.
    wxWindow* first = FirstKeyTaker(this);
    if (!first)
        return;
    first->SetFocus();
    auto* entry = dynamic_cast<wxTextEntry*>(first);
    auto* text = dynamic_cast<wxTextCtrl*>(first);
    if (entry && (!text || text->IsSingleLine()))
        entry->SelectAll();
}

void CItemPage::Reload()
{
    if (!m_initialised)
        return;
    TransferDataToWindow();
    FillControls(false);
}

bool CItemPage::SaveControls()
{
    if (!m_initialised)
        return true;
    return Validate() && TransferDataFromWindow();
}

void CItemPage::AddDefaultLanguages(CAutoCompleteEdit& control)
{
    static const char* const kLanguages[] = {"English", "German",   "French",    "Russian", "Polish",
                                             "Latin",   "Portuguese", "Spanish", "Bulgarian", "Romanian",
                                             "Croatian", "Czech",   "Dutch"};
    for (const char* language : kLanguages)
        control.AddText(language);
}

CCollectible* CollectibleOf(CCatalogItem* item)
{
    if (!item || (item->GetKind() != kItemCollectible && item->GetKind() != kItemImportRow))
        return nullptr;
    return dynamic_cast<CCollectible*>(item);
}

} // namespace vr
