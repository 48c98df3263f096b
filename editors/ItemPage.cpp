#include "editors/ItemPage.h"

#include "controls/AutoCompleteEdit.h"
#include "kinds/Collectible.h"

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
