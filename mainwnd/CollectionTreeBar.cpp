/*
 * Fills the panel with one collection tree and passes document hints and refresh requests straight
 * on to it.
 */
#include "mainwnd/CollectionTreeBar.h"

#include "mainwnd/CollectionTreeCtrl.h"

#include <wx/settings.h>
#include <wx/sizer.h>

namespace vr {

CCollectionTreeBar::CCollectionTreeBar(wxWindow* parent, wxWindowID id) : wxPanel(parent, id)
{
    m_tree = new CCollectionTreeCtrl(true, true);
    // The panel is the parent and destroys the tree with itself, so m_tree is a plain pointer and
    // needs no delete.
    m_tree->Create(this, kTreeId, wxPoint(0, 0), wxSize(200, 300), wxBORDER_THEME);
    const wxFont font = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
    if (font.IsOk())
        m_tree->SetFont(font);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_tree, 1, wxEXPAND);
    SetSizer(sizer);
}

void CCollectionTreeBar::OnDocumentHint(UpdateHint hint, NodeKind kind, const wxString& title)
{
    m_tree->OnDocumentHint(hint, kind, title);
}

void CCollectionTreeBar::RefreshTree() { m_tree->RefreshNodes(); }

} // namespace vr
