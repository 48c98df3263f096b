#include "app/TamDoc.h"

#include "app/UpdateHint.h"
#include "base/AppContext.h"

#include <wx/filename.h>

namespace vr {

wxIMPLEMENT_DYNAMIC_CLASS(CTamDoc, wxDocument);

CTamDoc::CTamDoc() { SetActiveTreeSource(this); }

CTamDoc::~CTamDoc()
{
    if (HasActiveTreeSource() && &GetActiveTreeSource() == this)
        SetActiveTreeSource(nullptr);
}

bool CTamDoc::OnNewDocument()
{
    if (!wxDocument::OnNewDocument())
        return false;
    Modify(false);
    m_nodeKind.Reset();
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
