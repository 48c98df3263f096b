#include "app/TamDoc.h"

#include "app/UpdateHint.h"
#include "base/AppContext.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/TamView.h"
#include "mainwnd/WindowHelpers.h"
#include "model/CatalogItem.h"
#include "model/ItemList.h"

#include <wx/filename.h>

namespace vr {

wxIMPLEMENT_DYNAMIC_CLASS(CTamDoc, wxDocument);

CTamDoc::CTamDoc()
{
    SetActiveTreeSource(this);
    SetActiveListSource(this);
}

CTamDoc::~CTamDoc()
{
    if (HasActiveTreeSource() && &GetActiveTreeSource() == this)
        SetActiveTreeSource(nullptr);
    if (GetActiveListSource() == this)
        SetActiveListSource(nullptr);
}

bool CTamDoc::OnNewDocument()
{
    if (!wxDocument::OnNewDocument())
        return false;
    Modify(false);
    m_nodeKind.Reset();
    for (CListViewState& state : m_viewStates)
        state.Reset();
    UpdateViews(kHintNewOrOpened);
    return true;
}

void CTamDoc::UpdateViews(int hint)
{
    if (hint == kHintClosing)
        Modify(false);
    CUpdateHint object(hint);
    UpdateAllViews(nullptr, &object);
}

void CTamDoc::ChangeView(NodeKind kind, bool notify)
{
    if (kind == m_nodeKind.GetKind())
        return;
    m_nodeKind.Set(kind);
    if (notify)
        UpdateViews(kHintNodeChanged);
}

void CTamDoc::SetCollectionKind(uint8_t kind)
{
    m_collectionKind = kind;
    m_nodeKind.Reset();
}

wxString CTamDoc::GetContainerName(int index) const
{
    // The root container is named after the document until the collection has a title of its own.
    return index == 0 ? GetUserReadableName() : wxString();
}

CItemList* CTamDoc::BuildNodeItems(NodeKind) { return new CItemList(false); }

CListViewState* CTamDoc::GetViewState(NodeKind kind)
{
    return kind < kNodeKindCount ? &m_viewStates[kind] : nullptr;
}

CCustomFieldSettings* CTamDoc::GetReferenceListFieldSettings(int itemKind)
{
    if (itemKind < kItemCountry || itemKind > kItemContact)
        return nullptr;
    return &m_referenceFieldSettings[static_cast<size_t>(itemKind - kItemCountry)];
}

wxString CTamDoc::GetItemTitle(bool upper, bool singular) const
{
    const wxString noun = singular ? wxS("collectible") : wxS("collectibles");
    return upper ? noun.Left(1).Upper() + noun.Mid(1) : noun;
}

wxString CTamDoc::GetCustomColumnTitle(int field) const
{
    return field >= 0 && field < kCustomFieldCount ? m_rootFieldSettings.GetFieldAt(field) : wxString();
}

int CTamDoc::GetStatisticsFieldIndex() const
{
    const CTamView* view = GetMainView();
    return view ? view->GetChosenField() : 0;
}

CCatalogItem* CTamDoc::GetSelectedItem() const
{
    if (!GetMainView() || !m_list)
        return nullptr;
    // the gallery's pictures are chosen in the lower pane, which has no selection yet
    if (GetNodeKind() == kNodeGallery)
        return nullptr;
    return m_list->GetSelectedItem();
}

CItemList* CTamDoc::GetViewItems() const { return m_list ? m_list->GetItems() : nullptr; }

void CTamDoc::RefreshListColors()
{
    if (!m_list)
        return;
    m_list->ReloadColors(true);
    m_list->Refresh();
    m_list->Update();
}

bool CTamDoc::DoOpenDocument(const wxString& file)
{
    const wxString reason = wxFileName::IsFileReadable(file)
                                ? wxS("This version cannot read collection files yet.")
                                : wxS("The file does not exist or cannot be read.");
    AppHost().ShowMessage(file + wxS("\n\n") + reason, wxOK | wxICON_ERROR);
    return false;
}

bool CTamDoc::DoSaveDocument(const wxString& file)
{
    AppHost().ShowMessage(file + wxS("\n\nThis version cannot write collection files yet."),
                          wxOK | wxICON_ERROR);
    return false;
}

} // namespace vr
