/*
 * Lets the user pick a destination container in a tree and hands its index back. Tree items and
 * container indexes are separate numberings: a selected or double-clicked item is turned into an
 * index by ContainerOfKind and ends up in m_target, which the OK button, the banner caption and
 * the stored choice read. The constructor settles m_target before it binds the selection handlers,
 * so the opening selection does not come back through them. The service at the end runs the dialog
 * modally behind an interface.
 */
#include "editors/MoveToContainerDlg.h"

#include "document/ContainerCommands.h"
#include "document/HelpTopics.h"
#include "base/LangString.h"
#include "controls/ImageButton.h"
#include "controls/UserMessages.h"
#include "controls/SideBanner.h"
#include "editors/EditorSettings.h"
#include "controls/AppIcons.h"
#include "mainwnd/CollectionTreeCtrl.h"

#include <climits>
#include <memory>

namespace vr {

namespace {

// what the settings answer before the first choice was kept
constexpr int kNoChoiceKept = INT_MIN;

} // namespace

CMoveToContainerDlg::CMoveToContainerDlg(wxWindow* parent, int current, const wxString& itemTitle,
                                         const ICollectionTreeSource& source)
    : CResizableDlg(parent, CLangString(13022).GetText()), m_source(source), m_current(current)
{
    m_tree = new CCollectionTreeCtrl(false, false);
    m_tree->SetSource(&source);
    m_tree->Create(this, kTreeId);
    InitResizable(kHelpTopicMoveCollectible);
    SetIcons(DrawProgramIcons());
    GetBanner()->SetIcon(DrawToolPicture(Emblem::General, Badge::None, 32));
    GetBanner()->SetTitle(CLangString(13020).GetText() + wxS(" ") + itemTitle);

    m_tree->Rebuild(true);
    const int stored = DialogSelection(GetSection(), kNoChoiceKept);
    m_target = stored == kNoChoiceKept ? FirstTarget(m_source, m_current)
                                       : InitialTarget(stored, m_source.GetContainerCount(), m_current);
    m_tree->SetItemGrayed(m_tree->GetNthNode(m_current), true);
    // the current container is never selected, not even by the rebuild
    if (IsSelectionValid())
        m_tree->SelectNthNode(m_target);
    else
        m_tree->Unselect();
    if (wxTreeItemId current = m_tree->GetNthNode(m_current); current.IsOk())
        m_tree->EnsureVisible(current);
    // Tree notifications travel up to the dialog, mouse events do not, so the double click below
    // is bound on the tree itself.
    Bind(wxEVT_TREE_SEL_CHANGING, &CMoveToContainerDlg::OnSelChanging, this, kTreeId);
    Bind(wxEVT_TREE_SEL_CHANGED, &CMoveToContainerDlg::OnSelChanged, this, kTreeId);
    m_tree->Bind(wxEVT_LEFT_DCLICK, &CMoveToContainerDlg::OnDoubleClick, this);
    UpdateChoice();
    m_tree->SetFocus();
}

int CMoveToContainerDlg::InitialTarget(int stored, int count, int current)
{
    int target = stored < 0 || stored >= count ? 0 : stored;
    // With 4 containers, stored 2 and current 2 give 3, while stored 3 and current 3 give 2. With
    // a single container there is no neighbour: the result equals the current one, and
    // IsSelectionValid turns it down.
    if (target == current) {
        if (target + 1 < count)
            ++target;
        else if (target > 0)
            --target;
    }
    return target;
}

int CMoveToContainerDlg::FirstTarget(const ICollectionTreeSource& source, int current)
{
    const int count = source.GetContainerCount();
    for (int index = 0; index < count; ++index)
        if (index != current && !source.IsRecycleBin(index))
            return index;
    // Reached when no other container is left but recycle bins. With the collection as current and
    // one bin at index 1 the answer is 1, so a bin is still picked as a last resort.
    return InitialTarget(0, count, current);
}

int CMoveToContainerDlg::ContainerOfKind(int kind)
{
    if (kind < 0)
        return -1;
    // Index 0 belongs to the collection, so kNodeFirstContainer itself has to give 1.
    return kind == kNodeCollection ? 0 : kind - (kNodeFirstContainer - 1);
}

void CMoveToContainerDlg::UpdateChoice()
{
    GetOkButton()->EnableWindow(IsSelectionValid());
    const ICollectionTreeSource& collection = m_source;
    const auto name = [&collection](int index) {
        return index >= 0 && index < collection.GetContainerCount() ? collection.GetContainerName(index) : wxString();
    };
    GetBanner()->SetCaption(FillPlaceholders(CLangString(13021).GetText(), {name(m_current), name(m_target)}));
}

void CMoveToContainerDlg::OnSelChanging(wxTreeEvent& event)
{
    // A vetoed change leaves the old selection standing, and m_target with it.
    if (ContainerOfKind(m_tree->FindNodeKind(event.GetItem())) == m_current)
        event.Veto();
    else
        event.Skip();
}

void CMoveToContainerDlg::OnSelChanged(wxTreeEvent& event)
{
    event.Skip();
    if (const int target = ContainerOfKind(m_tree->FindNodeKind(event.GetItem())); target != -1)
        m_target = target;
    UpdateChoice();
}

void CMoveToContainerDlg::OnDoubleClick(wxMouseEvent& event)
{
    int flags = 0;
    const wxTreeItemId item = m_tree->HitTest(event.GetPosition(), flags);
    if (!item.IsOk() || !(flags & wxTREE_HITTEST_ONITEM)) {
        event.Skip();
        return;
    }
    const int target = ContainerOfKind(m_tree->FindNodeKind(item));
    if (target < 0 || target == m_current)
        return;
    // The target was just checked against m_current, so UpdateChoice enables OK before the posted
    // click arrives.
    m_target = target;
    UpdateChoice();
    // after the click has been handled, as a posted OK
    CallAfter([this] {
        wxCommandEvent ok(wxEVT_BUTTON, wxID_OK);
        ok.SetEventObject(GetOkButton());
        GetOkButton()->ProcessWindowEvent(ok);
    });
}

bool CMoveToContainerDlg::Validate()
{
    // Tested here as well as through the button's state, so an OK that arrives another way cannot
    // store the current container. The choice is stored before the base class validates and is
    // kept whatever that answers.
    if (!IsSelectionValid())
        return false;
    SetDialogSelection(GetSection(), m_target);
    return CResizableDlg::Validate();
}

void CMoveToContainerDlg::LayoutControls(const wxSize& client)
{
    const int banner = CSideBanner::kHeight;
    const wxSize button = ButtonSize();
    if (CSideBanner* strip = GetBanner())
        strip->SetSize(0, 0, client.x, banner);
    // The tree leaves room for the button column and three gaps of 5. For a client width of 500
    // and buttons of 90 it is 395 wide and ends at 400; the buttons start at 405.
    m_tree->SetSize(5, banner + 5, client.x - button.x - 15, client.y - banner - 10);
    GetOkButton()->SetSize(client.x - button.x - 5, banner + 5, button.x, button.y);
    GetCancelButton()->SetSize(client.x - button.x - 5, banner + button.y + 10, button.x, button.y);
}

namespace {

class CMoveDialogService : public IMoveToContainerDialog
{
public:
    explicit CMoveDialogService(DialogParent parent) : m_parent(std::move(parent)) {}
    bool Choose(const ICollectionTreeSource& collection, int current, const wxString& itemTitle,
                int& chosen) override
    {
        CMoveToContainerDlg dialog(ParentOf(m_parent), current, itemTitle, collection);
        if (dialog.ShowModal() != wxID_OK || !dialog.IsSelectionValid())
            return false;
        chosen = dialog.GetTarget();
        return true;
    }

private:
    DialogParent m_parent;
};

} // namespace

void InstallMoveToContainerDialog(DialogParent parent)
{
    // Owned here because only a bare pointer is handed on. A later call replaces the service and
    // registers the new one.
    static std::unique_ptr<CMoveDialogService> service;
    service = std::make_unique<CMoveDialogService>(std::move(parent));
    SetMoveToContainerDialog(service.get(), ShowUserMessage);
}

} // namespace vr
