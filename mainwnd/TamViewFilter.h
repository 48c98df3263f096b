#pragma once
// The filter strip above the list: the document's first view, an HTML page in the frame's upper
// splitter row with one line of links per filter condition of the current node kind, then
// clear, apply and add. Its links never navigate: each one edits a condition through a pop-up
// menu, or applies or clears the filter on the main view's list. The conditions belong to the
// document (one set per node kind); the strip holds which condition a link named last and,
// per node kind, the conditions last applied while the list still shows their rows.
#include "mainwnd/ListFilterKeeper.h"
#include "listing/FilterCondition.h"
#include "listing/NodeKinds.h"

#include <wx/docview.h>
#include <wx/weakref.h>

#include <array>
#include <functional>
#include <optional>

class wxMenu;
class wxSizeEvent;
class wxUpdateUIEvent;

namespace vr {

class CFilterConditionSet;
class CFilteredCollectionList;
class CTamView;
class CWebBrowser2;

class CTamViewFilter : public wxView, public IListFilterKeeper
{
    wxDECLARE_DYNAMIC_CLASS(CTamViewFilter);

public:
    // Shows a pop-up menu and returns the chosen item's id, wxID_NONE (-1) or 0 for none.
    using MenuChooser = std::function<int(wxMenu& menu)>;

    CTamViewFilter();
    ~CTamViewFilter() override;

    // Builds the strip's browser in the frame's filter row.
    bool OnCreate(wxDocument* doc, long flags) override;
    void OnDraw(wxDC* dc) override;
    // NewOrOpened: the page, once the browser shows a blank one; ItemAdded: the list shows all
    // rows again, the conditions stay; ContainerDeleted and NodeChanged: the page of the now
    // current node kind, once the list has its columns.
    void OnUpdate(wxView* sender, wxObject* hint) override;
    // The document outlives its views.
    bool OnClose(bool deleteWindow) override;
    // The frame's title names the collection file, as the main view words it.
    void OnChangeFilename() override;

    // The conditions of the current node kind, kept in its view state; null without one.
    CFilterConditionSet* GetConditions() const;
    NodeKind GetNodeKind() const;
    // The current set back to one blank condition.
    virtual void ResetConditions();

    // Writes the page at once (after the interface language changed); the page is written only
    // when its text changed.
    void RefreshPage();
    void BuildFilterPage();
    // The pop-ups of the edited condition; a choice changes it and writes the page (deferred).
    void ShowColumnMenu();
    void ShowOperatorMenu();
    void ShowValueMenu();
    // The main view's list shows the rows that pass every condition, or all rows again.
    void ApplyFilter();
    void ClearFilter();
    // Whether the list shows what the current node kind's conditions, as they are now, let
    // through: the apply link says so.
    bool IsFilterApplied() const;
    // After the main view's list built its rows again (an import, a deleted item, a change of
    // node and back): a filter applied to this node kind is applied again to the new rows, with
    // the conditions it was applied with. The main view calls it once the list has the hint.
    void KeepFilterApplied() override;

    // What a click on a link of the page asks; called once the click is over.
    void OnLink(const wxString& address);

    int GetEditedCondition() const { return m_editedCondition; }
    CWebBrowser2* GetBrowser() const;
    // How pop-ups are shown; null restores the real pop-up at the mouse pointer.
    void SetMenuChooser(MenuChooser chooser);

    void OnEdit(wxCommandEvent& event);
    void OnUpdateEdit(wxUpdateUIEvent& event);

private:
    CTamView* GetMainViewOfDocument() const;
    CFilteredCollectionList* GetList() const;
    // The edited condition's index when it names a condition of the current set, else -1.
    int EditedIndex() const;
    int ChooseFromMenu(wxMenu& menu);
    // The page is written once the current event is over.
    void PostBuildPage();
    // The list shows the rows that pass `conditions`, with row `selectRow` of them selected
    // (the first row where there is no such row).
    void FilterList(const CFilterConditionSet& conditions, long selectRow);
    void OnSize(wxSizeEvent& event);

    wxWeakRef<CWebBrowser2> m_browser;
    int m_editedCondition = 0;
    // per node kind, the conditions last applied while the list still shows their rows
    std::array<std::optional<CFilterConditionSet>, kNodeKindCount> m_applied;
    MenuChooser m_chooser;
};

} // namespace vr
