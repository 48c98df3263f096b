#pragma once
// The collection tree: one item per node kind the open collection offers, the collection at the
// top with its reference lists and containers below it, the statistics groupings under
// Statistics, the gallery and the search results. Selecting an item switches the document to
// that node kind. In container-only mode (the Move-into dialog) it lists the collection and its
// user containers and switches nothing.
#include "controls/TreeCtrlEx.h"
#include "listing/NodeKinds.h"
#include "model/UpdateHint.h"

#include <array>

namespace vr {

class CCollectionTreeCtrl : public CTreeCtrlEx
{
public:
    static constexpr int kImageSize = 17;

    // menu: a right click opens the collection menu; view: a selection by the user switches
    // the document's node kind.
    CCollectionTreeCtrl(bool menu, bool view);

    // Makes the window and applies InitControl.
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = wxBORDER_THEME);
    // The tree's style and its 17 x 17 pictures.
    void InitControl();
    // The collection the tree shows; null (the default) is the main window's document's.
    void SetSource(const ICollectionTreeSource* source) { m_source = source; }

    // Builds the whole tree anew and selects the collection, without switching the node kind.
    void Rebuild(bool containerOnly);
    // Inserts the children of a parent that have no item yet; existing ones take their current
    // names. A new item's children are sorted by name and shown.
    void AddChildNodes(bool containerOnly, NodeKind parent, const wxTreeItemId& parentItem);
    // The names of the current language, and the nodes that are missing, without a rebuild.
    void RefreshNodes();
    // The levels a build sorts, sorted again by the names they show now (another language).
    void SortNodes();
    // The container picture for the user containers' items.
    void SetContainerImages();
    // The tree's part of a document update hint, given the document's node kind and the
    // collection title.
    void OnDocumentHint(UpdateHint hint, NodeKind kind, const wxString& title);

    // The node kind of an item; -1 for none.
    int FindNodeKind(const wxTreeItemId& item) const;
    int GetSelectedKind() const;
    // The item of a node kind; invalid when the kind is not in the tree.
    wxTreeItemId GetKindItem(int kind) const;
    // The n-th item counting from 0 in node-kind order.
    wxTreeItemId GetNthNode(int n) const;
    void SelectNthNode(int n);
    void GrayNthNode(int n);

    // Whether a selection by the user is acted upon now.
    bool IsReady() const { return m_ready; }
    bool HasMenu() const { return m_menu; }

protected:
    int OnCompareItems(const wxTreeItemId& first, const wxTreeItemId& second) override;

private:
    const ICollectionTreeSource& Source() const;
    // Selects a kind's item by program: the document hears nothing of it.
    void SelectKindQuietly(NodeKind kind);
    void OnSelChanged(wxTreeEvent& event);
    // The right button leaves the selection, and so the node kind, as it is.
    void OnRightClick(wxMouseEvent& event);

    std::array<wxTreeItemId, kNodeKindCount> m_items;
    bool m_ready = false;
    bool m_menu;
    bool m_view;
    const ICollectionTreeSource* m_source = nullptr;
};

} // namespace vr
