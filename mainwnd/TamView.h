#pragma once
// The main view of the collection document: in the frame's lower splitter row it shows the
// field chooser (node kind 37 only) above the collection list, a draggable bar and the lower
// pane. It hands every document hint to the list, then the lower pane, then the frame; it keeps
// per node kind whether the lower pane ("image bar") and the filter row are shown and which row
// to select again; and it handles the commands that act on the list's selection and columns.
#include "mainwnd/ViewPane.h"
#include "listing/NodeKinds.h"
#include "model/UpdateHint.h"

#include <wx/docview.h>
#include <wx/weakref.h>

#include <array>

class wxChoice;
class wxListEvent;
class wxPanel;
class wxUpdateUIEvent;

namespace vr {

class CCatalogItem;
class CFilteredCollectionList;
class CItemList;
class CSplitPaneStatic;

// The image-bar flag a node kind starts with: 1 for statistics and the gallery, whose pane is
// all they show; the stored flag of the kinds that keep one, by default shown beside the lists
// of collectibles and the charts and hidden beside the reference lists and their groupings; 0
// for the other kinds.
int InitialImageBarFlag(NodeKind kind);

// Selects the object in the main view's list when that list shows `rows`, else nothing: the item
// editor's steps through the rows show there.
void ShowInMainList(const CItemList* rows, CCatalogItem* item);

// What the view asks of the window it lies in: the main frame answers.
class ITamViewOwner
{
public:
    virtual ~ITamViewOwner() = default;
    // The lower splitter row that holds the view's window.
    virtual wxPanel* GetViewRow() const = 0;
    // The frame's share of a document hint.
    virtual void DispatchDocumentHint(UpdateHint hint) = 0;
    // The field chosen for node kind 37 changed: the bars that name it show the new one.
    virtual void ShowChosenField() = 0;
};

class CTamView : public wxView, public IViewPaneOwner
{
    wxDECLARE_DYNAMIC_CLASS(CTamView);

public:
    static constexpr int kListId = 1000;
    static constexpr int kFieldChooserId = 1349;

    CTamView();
    // Stores the image-bar and filter-row flags of node kinds 0-42 (4 and 21 excepted).
    ~CTamView() override;

    // Builds the view's window in the main frame and reads the per-kind flags.
    bool OnCreate(wxDocument* doc, long flags) override;
    void OnDraw(wxDC* dc) override;
    // Lays out the panes (NewOrOpened, NodeChanged, ImageBarToggled), refills the field chooser and passes the hint to
    // the list, the lower pane and the frame, in that order.
    void OnUpdate(wxView* sender, wxObject* hint) override;
    // The document outlives its views: closing a view does not close it.
    bool OnClose(bool deleteWindow) override;
    // The frame's title names the collection file.
    void OnChangeFilename() override;
    // A new printout of the list at each call (wx deletes it; the preview holds two); null
    // without a list.
    wxPrintout* OnCreatePrintout() override;

    // Places the field chooser and the split pane in the view's window.
    void LayoutPanes();
    // The custom fields of the collection, for node kind 37.
    void FillFieldCombo();
    // The list is hidden for the statistics page and the gallery.
    bool IsListShown() const;
    bool IsLowerPaneShown() const;
    // The lower pane's close button: no lower pane for the current node kind.
    void HideImageBar() override;
    // Whether View > Image Bar can switch the lower pane of the current node kind: there is a
    // document and the kind has a lower pane beside its list (statistics and the gallery show
    // theirs alone, always).
    bool CanShowImageBar() const;
    // View > Image Bar: the current node kind's lower pane shown or hidden.
    void ToggleImageBar();
    // After a language switch: the list's column titles, the statistics rows' names, the lower
    // pane's texts.
    void RefreshForLanguage();
    // The list shows other rows than before (a filter applied or cleared): the lower pane and
    // the frame's bars show what is selected now.
    void OnRowsReplaced();

    CFilteredCollectionList* GetList() const override { return m_list; }
    // The object of the list's selected row; null without one, and in the gallery, whose
    // pictures are chosen in the lower pane.
    CCatalogItem* GetSelectedItem() const override;
    wxDocument* GetViewDocument() const override { return GetDocument(); }
    // The frame's share of a document hint, when the view lies in the main frame.
    void DispatchToFrame(UpdateHint hint) override;
    CSplitPaneStatic* GetSplitPane() const { return m_split; }
    // The view makes its own lower pane; another child of the split pane replaces it (the view
    // then owns that one). The pane lies below the list at the stored split.
    void SetLowerPane(wxWindow* pane);
    wxWindow* GetLowerPane() const;
    // The lower pane of statistics, charts and pictures; null while another pane is given.
    CViewPane* GetViewPane() const;
    wxWindow* GetViewWindow() const;

    // The per-kind tables, indexed by node kind, and the field chosen for node kind 37.
    std::array<int, kNodeKindCount>& GetImageBarFlags() { return m_imageBar; }
    // 1 where the node kind shows the filter row.
    std::array<int, kNodeKindCount>& GetFilterRowFlags() { return m_filterRow; }
    std::array<int, kNodeKindCount>& GetRememberedRows() override { return m_rememberedRows; }
    int GetChosenField() const { return m_chosenField; }
    wxChoice* GetFieldChooser() const { return m_fieldChooser; }

private:
    NodeKind GetCurrentKind() const;
    // The collection of the view's document; an empty one without a document.
    const ICollectionTreeSource& TreeSource() const;
    void CreateWindows();
    void ReadFlags();
    void WriteFlags() const;
    void OnSize(wxSizeEvent& event);
    void OnListItemChanged(wxListEvent& event);
    void TellSelectionMoved();
    // Each view that filters the list applies its filter to the list's new rows.
    void KeepFiltersApplied();
    void OnFieldComboSelChange(wxCommandEvent& event);
    void OnCollectionEdit(wxCommandEvent& event);
    void OnUpdateCollectionEdit(wxUpdateUIEvent& event);
    void OnShowHideColumn(wxCommandEvent& event);
    void OnUpdateShowHideColumn(wxUpdateUIEvent& event);
    void OnOpenLink(wxCommandEvent& event);
    void OnUpdateOpenLink(wxUpdateUIEvent& event);
    // Save image as, Copy image, View EXIF and the quarter turns of the lower pane's picture.
    void OnPictureCommand(wxCommandEvent& event);
    void OnUpdatePictureCommand(wxUpdateUIEvent& event);
    // The address Open Link opens for the selected object; empty when there is none.
    wxString GetLinkToOpen() const;
    // Whether the split pane shows its lower pane now.
    bool ShowsLowerPane() const;

    wxWeakRef<wxPanel> m_window;
    wxChoice* m_fieldChooser = nullptr;
    CSplitPaneStatic* m_split = nullptr;
    CFilteredCollectionList* m_list = nullptr;
    wxWindow* m_lowerPane = nullptr;
    std::array<int, kNodeKindCount> m_imageBar{};
    std::array<int, kNodeKindCount> m_filterRow{};
    std::array<int, kNodeKindCount> m_rememberedRows{};
    int m_chosenField = 0;
    bool m_flagsRead = false;
};

} // namespace vr
