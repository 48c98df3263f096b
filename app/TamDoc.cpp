#include "app/TamDoc.h"

#include "app/UpdateHint.h"
#include "base/AppContext.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/TamView.h"
#include "mainwnd/WindowHelpers.h"
#include "model/CatalogItem.h"
#include "model/CollectionData.h"
#include "model/CollectionKind.h"
#include "model/CollectionListSource.h"
#include "model/DocumentAccess.h"
#include "model/ItemList.h"

#include <wx/filename.h>

namespace vr {

wxIMPLEMENT_DYNAMIC_CLASS(CTamDoc, wxDocument);

// The collection's hints reach the views through the document; the field of the "By Field"
// statistics is the one the main view's chooser shows.
class CTamDoc::CDocumentCollection : public CCollectionData
{
public:
    explicit CDocumentCollection(CTamDoc& doc) : m_doc(doc) {}
    void UpdateViews(int hint) override { m_doc.UpdateViews(hint); }
    int GetStatisticsFieldIndex() const override
    {
        const CTamView* view = GetMainView();
        return view ? view->GetChosenField() : 0;
    }

private:
    CTamDoc& m_doc;
};

// The list's questions, answered by the collection; the count of shown rows and the modified
// flag are the document's.
class CTamDoc::CDocumentListSource : public CCollectionListSource
{
public:
    CDocumentListSource(CTamDoc& doc, CCollectionData& collection) : CCollectionListSource(collection), m_doc(doc) {}
    void SetModifiedFlag() override { m_doc.Modify(true); }

private:
    CTamDoc& m_doc;
};

CTamDoc::CTamDoc()
    : m_collection(std::make_unique<CDocumentCollection>(*this)),
      m_listSource(std::make_unique<CDocumentListSource>(*this, *m_collection))
{
    SetActiveTreeSource(this);
    SetActiveListSource(m_listSource.get());
    SetActiveDocument(m_collection.get());
}

CTamDoc::~CTamDoc()
{
    if (HasActiveTreeSource() && &GetActiveTreeSource() == this)
        SetActiveTreeSource(nullptr);
    if (GetActiveListSource() == m_listSource.get())
        SetActiveListSource(nullptr);
    if (GetActiveDocument() == m_collection.get())
        SetActiveDocument(nullptr);
}

CCollectionData& CTamDoc::GetCollection() { return *m_collection; }

IListSource& CTamDoc::GetListSource() { return *m_listSource; }

size_t CTamDoc::GetShownRowCount() const { return m_listSource->GetShownRowCount(); }

NodeKind CTamDoc::GetNodeKind() const { return m_collection->GetCurrentNodeKind(); }

const CCurrentNodeKind& CTamDoc::GetCurrentNode() const { return m_collection->GetCurrentNode(); }

bool CTamDoc::OnNewDocument()
{
    if (!wxDocument::OnNewDocument())
        return false;
    Modify(false);
    m_collection->Reset();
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
    if (kind == GetNodeKind())
        return;
    m_collection->GetCurrentNode().Set(kind);
    if (notify)
        UpdateViews(kHintNodeChanged);
}

void CTamDoc::SetCollectionKind(uint8_t kind)
{
    m_collectionKind = kind;
    SetCurrentCollectionKind(kind);
    m_collection->GetCurrentNode().Reset();
}

wxString CTamDoc::GetContainerName(int index) const
{
    // The root container is named after the document until the collection has a title of its own.
    return index == 0 ? GetUserReadableName() : wxString();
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
