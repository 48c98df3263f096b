#pragma once
// The Collection Tree bar: the docking bar on the left of the main frame that holds the
// collection tree.
#include "listing/NodeKinds.h"
#include "model/UpdateHint.h"

#include <wx/panel.h>

namespace vr {

class CCollectionTreeCtrl;

class CCollectionTreeBar : public wxPanel
{
public:
    static constexpr int kTreeId = 10023;

    CCollectionTreeBar(wxWindow* parent, wxWindowID id);

    // The main frame gives it every document hint with the document's node kind and the
    // collection title.
    void OnDocumentHint(UpdateHint hint, NodeKind kind, const wxString& title);

    // The names of now (the interface language, the field of "By Field"), and missing nodes.
    void RefreshTree();

    CCollectionTreeCtrl* GetTree() const { return m_tree; }

private:
    CCollectionTreeCtrl* m_tree = nullptr;
};

} // namespace vr
