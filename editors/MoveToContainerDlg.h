#pragma once
// Move collectible: the collection and its user containers as a tree; the container that holds
// the collectible is grey and cannot be chosen. The last choice is kept and chosen again next
// time (the next container, or the one before, when it is the current one); the banner names
// where the collectible comes from and where it goes.
#include "controls/DialogParent.h"
#include "editors/ResizableDlg.h"

class wxTreeEvent;

namespace vr {

class CCollectionTreeCtrl;
class ICollectionTreeSource;

class CMoveToContainerDlg : public CResizableDlg
{
public:
    static constexpr int kTreeId = 1502;

    // `current`: the index of the container that holds the collectible (0 the collection
    // itself). `source`: the collection the tree shows.
    CMoveToContainerDlg(wxWindow* parent, int current, const wxString& itemTitle, const ICollectionTreeSource& source);

    wxString GetSection() const override { return wxS("DlgMove"); }

    // A container other than the current one is chosen.
    bool IsSelectionValid() const { return m_target >= 0 && m_target != m_current; }
    int GetTarget() const { return m_target; }
    CCollectionTreeCtrl* GetTree() const { return m_tree; }

    // The container chosen at opening from the stored choice: the collection for a choice
    // outside the `count` containers, and for the current one the next or else the previous.
    static int InitialTarget(int stored, int count, int current);
    // The container chosen at the first opening, before any choice was kept: the first one the
    // collectible can move to that is not a recycle bin, else as InitialTarget.
    static int FirstTarget(const ICollectionTreeSource& source, int current);
    // The container index of a tree node kind: the collection 0, user container k - 42, none -1.
    static int ContainerOfKind(int kind);

    // OK: the chosen container is stored for next time.
    bool Validate() override;

protected:
    void LayoutControls(const wxSize& client) override;

private:
    void UpdateChoice();
    void OnSelChanging(wxTreeEvent& event);
    void OnSelChanged(wxTreeEvent& event);
    void OnDoubleClick(wxMouseEvent& event);

    CCollectionTreeCtrl* m_tree = nullptr;
    const ICollectionTreeSource& m_source;
    int m_target = 0;
    int m_current = 0;
};

// Makes the Move into command use this dialog, over `parent`.
void InstallMoveToContainerDialog(DialogParent parent);

} // namespace vr
