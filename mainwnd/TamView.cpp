/*
 * Runs the list view of a collection: a list above a lower pane, with a choice control on top for
 * one node kind. OnCreate reads the flags kept per node kind and then builds the windows; document
 * hints arrive in OnUpdate, which arranges the panes, refills the choice and tells the list, the
 * filters, the lower pane and the frame in turn. A change of selection takes a shorter path, from
 * the list's event to the lower pane and the frame. Arrays indexed by node kind carry flags and
 * rows from one node to the next, and the destructor stores the flags.
 */
#include "mainwnd/TamView.h"
#include "document/TamDocCore.h"

#include "base/ExportedUtil.h"
#include "controls/SplitPaneStatic.h"
#include "listing/ListSource.h"
#include "mainwnd/CollectionTreeBar.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/CommandRouting.h"
#include "mainwnd/EnhancedListCtrlHeader.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/FrameHost.h"
#include "mainwnd/ListFilterKeeper.h"
#include "mainwnd/ListPrinter.h"
#include "mainwnd/UpdateHintObject.h"
#include "mainwnd/ViewPane.h"
#include "controls/WindowHelpers.h"
#include "mainwnd/WindowSettings.h"
#include "model/CatalogItem.h"
#include "model/CollectionKind.h"
#include "model/CustomFields.h"

#include <wx/choice.h>
#include <wx/listbase.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include <algorithm>
#include <memory>

namespace vr {

namespace {

using command::kCopyImage;
using command::kOpenLink;
using command::kRotateLeft;
using command::kRotateRight;
using command::kSaveImageAs;
using command::kViewExif;

// Whether a kind's image-bar flag is read from the settings, and its default.
bool ReadsImageBarFlag(NodeKind kind, int& def)
{
    // def is written on every path, also when the answer is false, so only the return value tells
    // whether a stored flag counts. kNodeByYear gives 1 and true, kNodeCountries 0 and true; a
    // kind in neither group gives 1, and true only if IsContinentKind accepts it.
    switch (kind) {
    case kNodeCollection: case kNodeByCountry: case kNodeByYear: case kNodeByCentury: case kNodeWithoutYear:
    case kNodeByIncomeYear: case kNodeDuplicates: case kNodeContacts: case kNodeCommemorative:
    case kNodeByContinent: case kNodeByField: case kNodeNewCountries: case kNodeNewCurrencies:
        def = 1;
        return true;
    case kNodeCurrencies: case kNodeCountries: case kNodeQualities: case kNodeByQuality: case kNodeByCurrencyName:
    case kNodeByDonator:
        def = 0;
        return true;
    default:
        def = 1;
        return IsContinentKind(kind);
    }
}

// The flags of these kinds are fixed: their list is never shown.
bool IsFixedKind(NodeKind kind) { return kind == kNodeStatistics || kind == kNodeGallery; }

} // namespace

// Fixed kinds are answered before the settings are asked, so no stored value can switch off the
// one pane they show. For the rest def is only the fallback handed to ViewImageBarFlag; a kind
// without a stored flag yields 0, not def.
int InitialImageBarFlag(NodeKind kind)
{
    if (IsFixedKind(kind))
        return 1;
    int def = 0;
    return ReadsImageBarFlag(kind, def) ? ViewImageBarFlag(kind, def) : 0;
}

// The row sets are compared by address, not by content: a list that shows equal items from another
// CItemList is left alone.
void ShowInMainList(const CItemList* rows, CCatalogItem* item)
{
    CTamView* view = GetMainView();
    CFilteredCollectionList* list = view ? view->GetList() : nullptr;
    if (list && list->GetShownItems() == rows)
        list->SelectItem(item);
}

wxIMPLEMENT_DYNAMIC_CLASS(CTamView, wxView);

CTamView::CTamView()
{
    // The handlers are bound before any window exists, so each of them has to cope with a null
    // list or lower pane.
    BindCommand(*this, cmd::kEdit, [this](wxCommandEvent& event) { OnCollectionEdit(event); },
                [this](wxUpdateUIEvent& event) { OnUpdateCollectionEdit(event); });
    // Three ranges, both ends included, share one pair of handlers. A number serves as command and
    // as column id: the handlers turn the event's id back with ProgramIdOf and look the column up
    // by it. Binding by first and last id relies on WxIdOf keeping each range contiguous.
    for (auto [first, last] : {std::pair{32835, 32888}, std::pair{32980, 32982}, std::pair{32100, 32600}}) {
        Bind(wxEVT_MENU, &CTamView::OnShowHideColumn, this, cmd::WxIdOf(first), cmd::WxIdOf(last));
        Bind(wxEVT_UPDATE_UI, &CTamView::OnUpdateShowHideColumn, this, cmd::WxIdOf(first), cmd::WxIdOf(last));
    }
    BindCommand(*this, cmd::WxIdOf(kOpenLink), [this](wxCommandEvent& event) { OnOpenLink(event); },
                [this](wxUpdateUIEvent& event) { OnUpdateOpenLink(event); });
    for (int command : {kSaveImageAs, kCopyImage, kViewExif, kRotateLeft, kRotateRight})
        BindCommand(*this, cmd::WxIdOf(command), [this](wxCommandEvent& event) { OnPictureCommand(event); },
                    [this](wxUpdateUIEvent& event) { OnUpdatePictureCommand(event); });
}

CTamView::~CTamView()
{
    // In a view whose OnCreate stopped before ReadFlags the arrays still hold zeros, and writing
    // them would overwrite the stored flags.
    if (m_flagsRead)
        WriteFlags();
    // the split pane lives as long as the view's window
    if (m_window && m_split)
        SetViewLowerPaneShare(m_split->GetLowerShare());
    // The weak reference turns null when the parent has destroyed the panel first, which prevents
    // a second deletion. Destroy takes the child windows along.
    if (m_window)
        m_window->Destroy();
}

bool CTamView::OnCreate(wxDocument* doc, long flags)
{
    if (!wxView::OnCreate(doc, flags))
        return false;
    SetFrame(GetMainWindow());
    ReadFlags();
    CreateWindows();
    // True even when CreateWindows found no row to build in: the view then lives without windows,
    // and the pointers to them stay null, which is why later methods test them.
    return true;
}

void CTamView::ReadFlags()
{
    for (NodeKind kind = 0; kind < kNodeKindCount; ++kind) {
        m_imageBar[kind] = InitialImageBarFlag(kind);
        // Kinds from kNodeFirstContainer on start without a filter row; below that the stored flag
        // counts.
        m_filterRow[kind] = kind < kNodeFirstContainer ? ViewFilterRowFlag(kind) : 0;
    }
    // Overrides what the loop read, as these two kinds show no list to filter. WriteFlags skips
    // them, so these zeros are not stored.
    m_filterRow[kNodeStatistics] = m_filterRow[kNodeGallery] = 0;
    m_flagsRead = true;
}

void CTamView::WriteFlags() const
{
    // the flags of the containers live only while the program runs
    std::vector<std::pair<int, int>> imageBar, filterRow;
    for (NodeKind kind = 0; kind < kNodeFirstContainer; ++kind) {
        if (IsFixedKind(kind))
            continue;
        imageBar.emplace_back(kind, m_imageBar[kind]);
        filterRow.emplace_back(kind, m_filterRow[kind]);
    }
    // Both vectors hold pairs of kind and flag for the same kinds in the same order and are handed
    // over in one call.
    SetViewFlags(imageBar, filterRow);
}

void CTamView::CreateWindows()
{
    auto* frame = dynamic_cast<ITamViewOwner*>(GetMainWindow());
    wxPanel* row = frame ? frame->GetViewRow() : nullptr;
    if (!row)
        return;
    m_window = new wxPanel(row, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxCLIP_CHILDREN | wxBORDER_NONE);
    if (row->GetSizer())
        row->GetSizer()->Add(m_window.get(), 1, wxEXPAND);
    m_fieldChooser = new wxChoice(m_window.get(), kFieldChooserId);
    // Stays hidden until LayoutPanes finds the current kind to be kNodeByField.
    m_fieldChooser->Hide();

    m_split = new CSplitPaneStatic;
    m_split->Create(m_window.get(), wxID_ANY, wxPoint(0, 0), wxSize(200, 200));
    // The object is made first and its window only in Create, so the source is already set when
    // the window comes into being.
    m_list = new CFilteredCollectionList;
    if (auto* doc = dynamic_cast<ICollectionDocument*>(GetDocument()))
        m_list->SetSource(&doc->GetListSource());
    m_list->Create(m_split, kListId);
    m_lowerPane = new CViewPane(m_split, this);
    m_split->SetPanes(m_list, m_lowerPane);
    m_split->SetOrientation(CSplitPaneStatic::kStacked);
    // the lower pane keeps its share of the height as the window grows and shrinks
    m_split->SetLowerShare(ViewLowerPaneShare());
    m_split->SetMinimumSizes(80, 80);

    // The list gets a pointer into this view's own array. It stays valid because the destructor
    // destroys the window, and the list with it, before the members go.
    m_list->SetRememberedRows(m_rememberedRows.data());
    m_list->SetStatusColors(true);
    m_list->EnableGridLines(true);
    m_list->EnableColumnDrag(true);
    // the background without "UseListBkColor" is the control's own
    m_list->SetDefaultBackground(m_list->GetListBackground());
    // Has to follow the line above, which must read the control's own background before other
    // colours are loaded.
    m_list->ReloadColors(false);

    m_window->Bind(wxEVT_SIZE, &CTamView::OnSize, this);
    m_list->Bind(wxEVT_LIST_ITEM_SELECTED, &CTamView::OnListItemChanged, this);
    // A double-click or Enter runs the same code as the Edit command. The event made here only
    // fills the parameter, which OnCollectionEdit does not read.
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent&) {
        wxCommandEvent edit(wxEVT_MENU, cmd::kEdit);
        OnCollectionEdit(edit);
    });
    m_fieldChooser->Bind(wxEVT_CHOICE, &CTamView::OnFieldComboSelChange, this);
    row->Layout();
}

void CTamView::OnDraw(wxDC*) {}

wxPrintout* CTamView::OnCreatePrintout()
{
    if (!m_list)
        return nullptr;
    auto* doc = dynamic_cast<ICollectionDocument*>(GetDocument());
    // Without a host or stored margins the initial values are passed on. A stored pointer has to
    // lead to at least four ints, which are copied in their order.
    CListPrinter::Margins margins{};
    if (IFrameHost* host = GetFrameHost())
        if (const int* stored = host->GetPrintMargins())
            std::copy(stored, stored + 4, margins.begin());
    const wxString title = doc ? doc->GetCore().GetCollection().GetTitle() : wxString();
    return new CListPrinter(std::make_unique<CListControlPrintSource>(m_list), title, margins);
}

NodeKind CTamView::GetCurrentKind() const
{
    // The list's source is asked first; the document's steps in when there is no list or the list
    // has no source. With neither, the answer is kNodeCollection, so callers need no case for a
    // missing kind.
    const IListSource* source = m_list ? m_list->GetSource() : nullptr;
    if (auto* doc = dynamic_cast<ICollectionDocument*>(GetDocument()); doc && !source)
        source = &doc->GetListSource();
    return source ? source->GetNodeKind() : kNodeCollection;
}

const ICollectionTreeSource& CTamView::TreeSource() const
{
    return TreeSourceOf(dynamic_cast<const ICollectionDocument*>(GetDocument()));
}

void CTamView::OnUpdate(wxView*, wxObject* hintObject)
{
    const UpdateHint hint = GetHintCode(hintObject);
    if (hint == UpdateHint::NewOrOpened) {
        // Row numbers and the field index belong to the former collection, so they are cleared
        // before the list and the choice are updated below.
        m_rememberedRows.fill(0);
        m_chosenField = 0;
    }
    // a deleted container takes the view back to the collection, whose panes may differ
    if (m_split && (hint == UpdateHint::NewOrOpened || hint == UpdateHint::NodeChanged ||
                    hint == UpdateHint::ContainerDeleted || hint == UpdateHint::ImageBarToggled)) {
        // The new kind may need the strip for the choice or give it back, so the split pane gets
        // its size before its panes are shown or hidden.
        LayoutPanes();
        m_split->ShowPanes(IsListShown(), ShowsLowerPane());
        m_split->ApplyPaneVisibility();
        m_split->ShowPanes(IsListShown(), ShowsLowerPane());
    }
    FillFieldCombo();
    if (m_list)
        m_list->OnDocumentHint(hint);
    // Stands after the list has taken the hint and before the pane and the frame do, so that these
    // two read the filtered rows. When a filter is applied again, FilterList calls OnRowsReplaced,
    // and both get SelectionMoved first and this hint afterwards.
    KeepFiltersApplied();
    if (CViewPane* pane = GetViewPane())
        pane->OnDocumentHint(hint);
    DispatchToFrame(hint);
}

void CTamView::DispatchToFrame(UpdateHint hint)
{
    if (auto* frame = dynamic_cast<ITamViewOwner*>(GetFrame()))
        frame->DispatchDocumentHint(hint);
}

bool CTamView::OnClose(bool) { return true; }

void CTamView::OnChangeFilename() { ShowDocumentTitle(*this); }

// --- panes

void CTamView::LayoutPanes()
{
    if (!m_window || !m_split)
        return;
    const wxSize client = m_window->GetClientSize();
    if (GetCurrentKind() == kNodeByField) {
        // The choice takes its best height at the top and the split pane the rest: with a client
        // height of 300 and a strip of 24 the split pane starts at 24 and is 276 high. A window
        // lower than the strip would give a negative height, hence the lower bound of 0.
        const int strip = m_fieldChooser->GetBestSize().y;
        m_split->SetSize(0, strip, client.x, std::max(0, client.y - strip));
        m_fieldChooser->SetSize(0, 0, client.x, strip);
        m_fieldChooser->Show();
    } else {
        m_fieldChooser->Hide();
        m_split->SetSize(0, 0, client.x, client.y);
    }
}

void CTamView::FillFieldCombo()
{
    if (!m_fieldChooser)
        return;
    // Cleared before the kind is tested, so that no entries remain from a node that had fields.
    m_fieldChooser->Clear();
    if (GetCurrentKind() != kNodeByField)
        return;
    IListSource* source = m_list ? m_list->GetSource() : nullptr;
    if (!source)
        return;
    // In both branches entry n of the choice is field n, which is why the selection index can be
    // kept as m_chosenField without a translation. Any change to what is appended has to keep that
    // match.
    if (source->GetCollectionKind() == kKindCustom) {
        for (int n = 0; n < source->GetFieldDefinitionCount(); ++n)
            m_fieldChooser->Append(source->GetCustomColumnTitle(n));
    } else if (const CCustomFieldSettings* root = source->GetRootFieldSettings()) {
        for (int i = 0; i < kCustomFieldCount; ++i)
            m_fieldChooser->Append(root->GetFieldAt(i));
    }
    // An index beyond the new entries is not selected, yet m_chosenField keeps it. SetSelection
    // sends no event, so this does not run OnFieldComboSelChange.
    if (m_chosenField >= 0 && m_chosenField < static_cast<int>(m_fieldChooser->GetCount()))
        m_fieldChooser->SetSelection(m_chosenField);
}

bool CTamView::IsListShown() const
{
    const NodeKind kind = GetCurrentKind();
    return kind != kNodeStatistics && kind != kNodeGallery;
}

bool CTamView::IsLowerPaneShown() const
{
    const NodeKind kind = GetCurrentKind();
    // The bound on kind has to be tested before m_imageBar is indexed. The flag must be exactly 1;
    // any other value counts as hidden.
    return GetDocument() && kind < kNodeKindCount && HasLowerPane(TreeSource(), kind) && m_imageBar[kind] == 1;
}

// A kind without a visible list gets the lower pane whatever its flag says; otherwise the split
// pane would have nothing to show.
bool CTamView::ShowsLowerPane() const { return !IsListShown() || (m_lowerPane && IsLowerPaneShown()); }

void CTamView::SetLowerPane(wxWindow* pane)
{
    // The new pane must already be a child of the split pane. Passing the present pane again does
    // nothing, which keeps the Destroy below from deleting the very pane that is about to be used.
    if (!m_split || !pane || pane == m_lowerPane || pane->GetParent() != m_split)
        return;
    if (m_lowerPane)
        m_lowerPane->Destroy();
    m_lowerPane = pane;
    m_split->SetPanes(m_list, m_lowerPane);
    // Reuses the toggle hint to lay out and fill the new pane, in this view directly and not
    // through the document. The hint can live on the stack, since OnUpdate reads its code at once.
    CUpdateHint hint(UpdateHint::ImageBarToggled);
    OnUpdate(this, &hint);
}

void CTamView::HideImageBar()
{
    const NodeKind kind = GetCurrentKind();
    if (kind < kNodeKindCount)
        m_imageBar[kind] = 0;
    // Unlike ToggleImageBar this does not go through the document: the frame hears of it by way of
    // OnUpdate, the document's other views do not get the hint.
    CUpdateHint hint(UpdateHint::ImageBarToggled);
    OnUpdate(this, &hint);
}

bool CTamView::CanShowImageBar() const
{
    const NodeKind kind = GetCurrentKind();
    return GetDocument() && kind < kNodeKindCount && HasLowerPane(TreeSource(), kind) && IsListShown();
}

void CTamView::ToggleImageBar()
{
    const NodeKind kind = GetCurrentKind();
    if (!CanShowImageBar())
        return;
    // CanShowImageBar has already bounded kind, so it can serve as an index. Every value but 1
    // becomes 1, matching the test in IsLowerPaneShown.
    m_imageBar[kind] = m_imageBar[kind] == 1 ? 0 : 1;
    // through the document, so every view and the frame hear of it
    if (auto* doc = dynamic_cast<ICollectionDocument*>(GetDocument()))
        doc->UpdateViews(UpdateHint::ImageBarToggled);
}

// Filters are found by casting each view of the document to IListFilterKeeper, so no filter class
// has to be known here.
void CTamView::KeepFiltersApplied()
{
    // rows built again lose the filter's subset: an applied filter stays applied
    if (wxDocument* doc = m_list ? GetDocument() : nullptr)
        for (wxObject* object : doc->GetViews())
            if (auto* filter = dynamic_cast<IListFilterKeeper*>(object))
                filter->KeepFilterApplied();
}

void CTamView::RefreshForLanguage()
{
    if (m_list && m_list->ShowsStatisticsRows()) {
        // statistics rows are named in the language they were made in (the continents): the
        // shown node's rows are made again, and what shows the selected row reads it again
        m_list->OnDocumentHint(UpdateHint::ItemsMoved);
        // The hint went straight to the list, so the steps that OnUpdate would add have to follow
        // here: first the filter, then the report of the selection.
        KeepFiltersApplied();
        OnRowsReplaced();
    }
    if (m_list)
        m_list->RefreshForLanguage();
    if (CViewPane* pane = GetViewPane())
        pane->ReloadTexts();
}

wxWindow* CTamView::GetLowerPane() const { return m_lowerPane; }

CViewPane* CTamView::GetViewPane() const { return dynamic_cast<CViewPane*>(m_lowerPane); }

wxWindow* CTamView::GetViewWindow() const { return m_window.get(); }

void CTamView::OnSize(wxSizeEvent& event)
{
    // The panel has no sizer for its children, so they are placed by hand at each change of size.
    if (m_list)
        LayoutPanes();
    event.Skip();
}

// --- notifications

void CTamView::OnListItemChanged(wxListEvent& event)
{
    // the list sends this when a row becomes the selected and focused one
    const NodeKind kind = GetCurrentKind();
    if (kind < kNodeKindCount)
        m_rememberedRows[kind] = static_cast<int>(event.GetIndex());
    TellSelectionMoved();
}

void CTamView::OnRowsReplaced()
{
    // the row selected may be the same number and yet another object, or there may be none:
    // the list sends nothing then
    const long row = m_list ? m_list->GetFirstSelectedRow() : -1;
    const NodeKind kind = GetCurrentKind();
    // With nothing selected the row is -1 and is not stored; the row remembered earlier stays.
    if (kind < kNodeKindCount && row >= 0)
        m_rememberedRows[kind] = static_cast<int>(row);
    TellSelectionMoved();
}

void CTamView::TellSelectionMoved()
{
    if (CViewPane* pane = GetViewPane())
        pane->OnDocumentHint(UpdateHint::SelectionMoved);
    // Pane and frame are told directly. Sending this hint through OnUpdate would refill the choice
    // and check the filters at every step through the rows.
    DispatchToFrame(UpdateHint::SelectionMoved);
}

void CTamView::OnFieldComboSelChange(wxCommandEvent&)
{
    if (GetCurrentKind() != kNodeByField)
        return;
    // Stored before the hints go out, so that whoever calls GetChosenField while handling them
    // gets the new field.
    m_chosenField = m_fieldChooser->GetSelection();
    m_list->OnDocumentHint(UpdateHint::NodeChanged);
    if (CViewPane* pane = GetViewPane())
        pane->OnDocumentHint(UpdateHint::NodeChanged);
    // the information bar and the tree name the chosen field; the document hears nothing
    if (auto* frame = dynamic_cast<ITamViewOwner*>(GetMainWindow()))
        frame->ShowChosenField();
}

// --- commands

CCatalogItem* CTamView::GetSelectedItem() const
{
    if (!m_list || GetCurrentKind() == kNodeGallery)
        return nullptr;
    return m_list->GetSelectedItem();
}

void CTamView::OnCollectionEdit(wxCommandEvent&)
{
    // the document's selection: in the gallery the collectible of the chosen picture
    const auto* doc = dynamic_cast<const ICollectionDocument*>(GetDocument());
    CCatalogItem* item = doc ? doc->GetSelectedItem() : nullptr;
    // If the item, the list or its source is missing, source is null and nothing is edited.
    if (IListSource* source = item && m_list ? m_list->GetSource() : nullptr)
        source->EditItem(*item, m_list->GetShownItems());
}

void CTamView::OnUpdateCollectionEdit(wxUpdateUIEvent& event)
{
    const CViewPane* pane = GetViewPane();
    // GetSelectedItem gives null in the gallery, so there the pictures of the lower pane decide.
    if (GetCurrentKind() == kNodeGallery)
        event.Enable(pane && pane->HasGalleryPictures());
    else
        event.Enable(GetSelectedItem() != nullptr);
}

void CTamView::OnPictureCommand(wxCommandEvent& event)
{
    CViewPane* pane = GetViewPane();
    if (!pane)
        return;
    // The event carries a wx id; ProgramIdOf takes it back to the constants that the constructor
    // bound through WxIdOf.
    switch (cmd::ProgramIdOf(event.GetId())) {
    case kSaveImageAs: pane->SaveImageAs(); break;
    case kCopyImage: pane->CopyImage(); break;
    case kViewExif: pane->ShowExif(); break;
    case kRotateLeft: pane->RotateLeft(); break;
    case kRotateRight: pane->RotateRight(); break;
    default: break;
    }
}

void CTamView::OnUpdatePictureCommand(wxUpdateUIEvent& event)
{
    const CViewPane* pane = GetViewPane();
    switch (cmd::ProgramIdOf(event.GetId())) {
    case kSaveImageAs: event.Enable(pane && pane->CanSaveImage()); break;
    case kCopyImage: event.Enable(pane && pane->CanCopyImage()); break;
    // The EXIF and rotate commands ask only for a picture on show; saving and copying have tests
    // of their own.
    default: event.Enable(pane && pane->ShowsPicture()); break;
    }
}

void CTamView::OnShowHideColumn(wxCommandEvent& event)
{
    if (!m_list)
        return;
    const int i = m_list->GetLayout().FindColumn(static_cast<unsigned>(cmd::ProgramIdOf(event.GetId())));
    // A command number within the bound ranges need not name a column of the present layout; such
    // a number ends here.
    if (i < 0)
        return;
    m_list->ShowColumn(i, !m_list->GetLayout().GetColumns()[static_cast<size_t>(i)].visible);
}

void CTamView::OnUpdateShowHideColumn(wxUpdateUIEvent& event)
{
    const int i = m_list ? m_list->GetLayout().FindColumn(static_cast<unsigned>(cmd::ProgramIdOf(event.GetId()))) : -1;
    event.Enable(i >= 0);
    // The same id may belong to an element that has no check mark, so IsCheckable is asked before
    // Check.
    if (i >= 0 && event.IsCheckable())
        event.Check(m_list->GetLayout().GetColumns()[static_cast<size_t>(i)].visible);
}

wxString CTamView::GetLinkToOpen() const
{
    const CCatalogItem* item = m_list ? m_list->GetSelectedItem() : nullptr;
    if (!item)
        return wxString();
    const NodeKind kind = GetCurrentKind();
    // The first link whose category equals the text exactly, case included, wins. Without a match
    // the result is empty, and Open Link is disabled.
    if (kind == kNodeCountries || kind == kNodeByCountry) {
        const CWebLinks& links = item->GetLinks();
        for (size_t i = 0; i < links.GetCount(); ++i)
            if (links.GetAt(i).GetCategory() == wxS("National Bank"))
                return links.GetAt(i).GetUrl();
        return wxString();
    }
    if (kind == kNodeContacts) {
        wxString url;
        // The return value decides whether url counts; on false an empty string goes back,
        // whatever url holds.
        return item->GetColumnText(32864, url) ? url : wxString();
    }
    return wxString();
}

void CTamView::OnOpenLink(wxCommandEvent&)
{
    // Looked up afresh rather than kept from OnUpdateOpenLink: both use the same method, so they
    // agree on what can be opened, and the selection may have moved in between.
    const wxString url = GetLinkToOpen();
    if (!url.empty())
        OpenUrlEx(url);
}

void CTamView::OnUpdateOpenLink(wxUpdateUIEvent& event) { event.Enable(!GetLinkToOpen().empty()); }

} // namespace vr
