/*
 * Builds a tree with one item per node kind and keeps its selection in step with the document.
 * m_items maps each kind to its item, and an invalid id means that the kind is not in the tree.
 * Document hints come in through OnDocumentHint, which rebuilds, renames or just moves the
 * selection. A selection goes out through OnSelChanged to the main window's document, but only
 * while m_ready is set. Rebuild is what sets it, so it has to run once before selections count.
 */
#include "mainwnd/CollectionTreeCtrl.h"

#include "document/MenuModel.h"
#include "controls/ChartMenu.h"
#include "controls/AppIcons.h"
#include "mainwnd/FrameBar.h"
#include "mainwnd/FrameHost.h"

#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <memory>

namespace vr {

namespace {

constexpr long kTreeStyle = wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_HIDE_ROOT | wxTR_SINGLE;

} // namespace

CCollectionTreeCtrl::CCollectionTreeCtrl(bool menu, bool view) : m_menu(menu), m_view(view)
{
    Bind(wxEVT_TREE_SEL_CHANGED, &CCollectionTreeCtrl::OnSelChanged, this);
    Bind(wxEVT_RIGHT_DOWN, &CCollectionTreeCtrl::OnRightClick, this);
}

bool CCollectionTreeCtrl::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                 long style)
{
    // Only the border bits of the caller's style are used; the rest is fixed by kTreeStyle.
    if (!wxTreeCtrl::Create(parent, id, pos, size, (style & wxBORDER_MASK) | kTreeStyle))
        return false;
    InitControl();
    return true;
}

void CCollectionTreeCtrl::InitControl()
{
    SetWindowStyleFlag((GetWindowStyleFlag() & wxBORDER_MASK) | kTreeStyle);
    auto* images = new wxImageList(kImageSize, kImageSize, true, 4);
    images->Add(DrawTreeStrip());
    // The tree control owns the list from here and deletes it.
    AssignImageList(images);
}

const ICollectionTreeSource& CCollectionTreeCtrl::Source() const
{
    if (m_source)
        return *m_source;
    // the document of the window the tree lies in, else the main window's (a floating bar)
    return GetShownTreeSource(
        dynamic_cast<const IFrameBarOwner*>(wxGetTopLevelParent(const_cast<CCollectionTreeCtrl*>(this))));
}

void CCollectionTreeCtrl::Rebuild(bool containerOnly)
{
    // Cleared first, because deleting items and selecting one below can raise selection events,
    // which OnSelChanged must drop.
    m_ready = false;
    Freeze();
    DeleteAllItems();
    // The old ids are dead after the delete, and AddChildNodes would take a valid id for an
    // existing item and rename it instead of adding one.
    m_items.fill(wxTreeItemId());
    AddChildNodes(containerOnly, kNodeNone, AddRoot(wxString()));
    for (int kind = 0; kind < kNodeFirstContainer; ++kind)
        SetImage(m_items[kind], GetNodeKindImage(static_cast<NodeKind>(kind)));
    SetContainerImages();
    if (m_items[kNodeCollection].IsOk())
        SelectItem(m_items[kNodeCollection]);
    Thaw();
    m_ready = true;
}

void CCollectionTreeCtrl::AddChildNodes(bool containerOnly, NodeKind parent, const wxTreeItemId& parentItem)
{
    const ICollectionTreeSource& source = Source();
    for (NodeKind child = GetFirstChildKind(source, parent, containerOnly); child != kNodeNone;
         child = GetNextSiblingKind(source, parent, child, containerOnly)) {
        if (child >= kNodeKindCount)
            break;
        const bool hasChildren = GetFirstChildKind(source, child, containerOnly) != kNodeNone;
        wxTreeItemId& item = m_items[child];
        if (!item.IsOk()) {
            const int image = GetNodeKindImage(child);
            item = AppendItem(parentItem, GetNodeKindName(source, child), image, image);
            if (hasChildren) {
                AddChildNodes(containerOnly, child, item);
                // Sorted once the whole level is in: children appended as B, A come out as A, B.
                // The top level is not sorted, since its parent is the root and not an item made
                // here.
                SortChildren(item);
                Expand(item);
            }
        } else {
            SetItemText(item, GetNodeKindName(source, child));
            // The existing item keeps its place and its open or closed state; the call only
            // renames and fills in what lies below it.
            if (hasChildren)
                AddChildNodes(containerOnly, child, item);
        }
    }
}

void CCollectionTreeCtrl::RefreshNodes()
{
    wxTreeItemId root = GetRootItem();
    if (!root.IsOk())
        root = AddRoot(wxString());
    AddChildNodes(false, kNodeNone, root);
}

// AddChildNodes sorts only below items it has just made, so renamed or later added items stay
// where they are until this runs.
void CCollectionTreeCtrl::SortNodes()
{
    // every node with children is a kind's item; the top level keeps the table's order
    for (const wxTreeItemId& item : m_items)
        if (item.IsOk() && GetChildrenCount(item, false) > 1)
            SortChildren(item);
}

void CCollectionTreeCtrl::SetContainerImages()
{
    // The walk stops at the first container kind without an item, so it counts on containers
    // taking the kinds from kNodeFirstContainer on without gaps.
    for (int kind = kNodeFirstContainer; kind < kNodeKindCount && m_items[kind].IsOk(); ++kind)
        SetImage(m_items[kind], kNodeImageItems);
}

void CCollectionTreeCtrl::OnDocumentHint(UpdateHint hint, NodeKind kind, const wxString& title)
{
    switch (hint) {
    case UpdateHint::NewOrOpened: Rebuild(false); break;
    case UpdateHint::ContainerAdded:
    case UpdateHint::ContainerDeleted:
    case UpdateHint::OptionsApplied:
        Rebuild(false);
        // Rebuild has selected the collection, so the document's own kind is selected again
        // afterwards.
        SelectKindQuietly(kind);
        break;
    case UpdateHint::NodeChanged: SelectKindQuietly(kind); break;
    case UpdateHint::ContainerChanged: {
        SetContainerImages();
        if (m_items[kNodeCollection].IsOk())
            SetItemText(m_items[kNodeCollection], title);
        const ICollectionTreeSource& source = Source();
        // The tree can still hold more container items than the source has containers; the index
        // check keeps such an item from asking for a name out of range.
        for (NodeKind k = kNodeFirstContainer; k < kNodeKindCount && m_items[k].IsOk(); ++k)
            if (ContainerIndexOf(k) < source.GetContainerCount())
                SetItemText(m_items[k], source.GetContainerName(ContainerIndexOf(k)));
        break;
    }
    default: break;
    }
}

void CCollectionTreeCtrl::SelectKindQuietly(NodeKind kind)
{
    if (kind >= kNodeKindCount || !m_items[kind].IsOk())
        return;
    // The old value is put back rather than true, so a tree that was never built stays not ready.
    const bool ready = m_ready;
    m_ready = false;
    SelectItem(m_items[kind]);
    m_ready = ready;
}

void CCollectionTreeCtrl::OnSelChanged(wxTreeEvent& event)
{
    event.Skip();
    if (!m_view || !m_ready)
        return;
    const int kind = FindNodeKind(event.GetItem());
    if (kind < 0)
        return;
    // the document of the main window, whichever frame the bar floats in
    auto* frame = dynamic_cast<IFrameBarOwner*>(GetMainWindow());
    if (ICollectionDocument* doc = frame ? frame->GetCollectionDocument() : nullptr)
        doc->ChangeView(static_cast<NodeKind>(kind), true);
}

void CCollectionTreeCtrl::OnRightClick(wxMouseEvent&)
{
    // Not passed on: the tree control's own handling would select the item under the pointer.
    if (!m_menu)
        return;
    const IFrameHost* host = GetFrameHost();
    wxWindow* frame = GetMainWindow();
    std::unique_ptr<wxMenu> menu(host && frame ? host->LoadTranslatedMenu(menu::kTreeMenu) : nullptr);
    // the frame owns it, floating bar or not: its commands reach the frame and the document
    if (menu)
        frame->PopupMenu(menu.get(), frame->ScreenToClient(ChartMenuPoint(wxGetMousePosition())));
}

int CCollectionTreeCtrl::FindNodeKind(const wxTreeItemId& item) const
{
    // Kinds missing from the tree hold invalid ids, and an invalid item would compare equal to the
    // first of them.
    if (!item.IsOk())
        return -1;
    for (int kind = 0; kind < kNodeKindCount; ++kind)
        if (m_items[kind] == item)
            return kind;
    return -1;
}

int CCollectionTreeCtrl::GetSelectedKind() const { return FindNodeKind(GetSelection()); }

wxTreeItemId CCollectionTreeCtrl::GetKindItem(int kind) const
{
    return kind >= 0 && kind < kNodeKindCount ? m_items[kind] : wxTreeItemId();
}

wxTreeItemId CCollectionTreeCtrl::GetNthNode(int n) const
{
    if (n < 0)
        return wxTreeItemId();
    // n goes down only at valid items. With items for kinds 0, 2 and 5, n = 1 passes kind 0 and
    // returns the item of kind 2.
    for (const wxTreeItemId& item : m_items)
        if (item.IsOk() && n-- == 0)
            return item;
    return wxTreeItemId();
}

void CCollectionTreeCtrl::SelectNthNode(int n)
{
    const wxTreeItemId item = GetNthNode(n);
    if (item.IsOk())
        SelectItem(item);
}

void CCollectionTreeCtrl::GrayNthNode(int n) { SetItemGrayed(GetNthNode(n), true); }

int CCollectionTreeCtrl::OnCompareItems(const wxTreeItemId& first, const wxTreeItemId& second)
{
    // Alphabetical as the user reads it: without regard to case.
    return GetItemText(first).CmpNoCase(GetItemText(second));
}

} // namespace vr
