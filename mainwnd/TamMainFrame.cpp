#include "mainwnd/TamMainFrame.h"

#include "document/CommandTable.h"
#include "document/TamDocCore.h"
#include "base/LangString.h"
#include "controls/ThinSplitterWnd.h"
#include "controls/AppIcons.h"
#include "mainwnd/CollectibleBrowserBar.h"
#include "mainwnd/CollectionTreeBar.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/FrameHost.h"
#include "mainwnd/InfoBar.h"
#include "mainwnd/MainStatusBar.h"
#include "mainwnd/SummaryBar.h"
#include "mainwnd/TamView.h"
#include "mainwnd/ToolbarLayout.h"
#include "controls/WindowHelpers.h"
#include "controls/WindowPlacement.h"
#include "mainwnd/WindowSettings.h"
#include "mainwnd/X11Desktop.h"
#include "model/CollectionKind.h"

#include <wx/display.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/time.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <numeric>
#include <set>
#include <string_view>
#include <tuple>
#include <utility>

namespace vr {

namespace {

const wxChar* const kTreeBarName = wxS("CollectionTree");
const wxChar* const kBrowserBarName = wxS("CollectibleBrowser");
const wxChar* const kViewsName = wxS("Views");

// A command's texts: the status prompt before the string's line feed, the tooltip after it.
wxString StatusTextOf(int command)
{
    CLangString text;
    text.LoadStatusBarString(static_cast<unsigned>(cmd::TextIdOf(command)));
    return text.GetText();
}

wxString ToolTipOf(int command)
{
    const unsigned id = static_cast<unsigned>(cmd::TextIdOf(command));
    CLangString text;
    if (IsInterfaceLanguageActive() && text.HasString(id, wxS("ToolTips")) && text.LoadToolTipString(id))
        return text.GetText();
    const wxString whole = GetStringTableText(id);
    const int lf = whole.Find('\n');
    return lf == wxNOT_FOUND ? whole : whole.Mid(lf + 1);
}

// --- the stored docking layout
// The docking code lays out every row and layer up to the largest number it is given, and a
// size or proportion far out of range overflows its arithmetic: a damaged settings file must not
// hang the start, so every number of a stored layout must lie in a range a real layout uses.

constexpr long long kMaxDockIndex = 64;      // layers and rows
constexpr long long kMaxDockPixels = 100000; // sizes and places of panes
constexpr long long kMaxProportion = 1000000;

bool ParseLayoutNumber(const wxString& text, long long low, long long high)
{
    long long value = 0;
    return !text.empty() && text.ToLongLong(&value) && value >= low && value <= high;
}

struct LayoutField
{
    const wxChar* key;
    long long low;
    long long high;
};

// A pane's "key=value;..." record, with the pane's name.
bool IsSanePane(const wxString& part, wxString& name)
{
    static const LayoutField kFields[] = {
        {wxS("state"), 0, UINT32_MAX},
        {wxS("dir"), 0, 5},
        {wxS("layer"), 0, kMaxDockIndex},
        {wxS("row"), 0, kMaxDockIndex},
        {wxS("pos"), 0, kMaxDockPixels}, // an order, or a place in pixels on a toolbar's row
        {wxS("prop"), 0, kMaxProportion},
        {wxS("bestw"), -1, kMaxDockPixels},
        {wxS("besth"), -1, kMaxDockPixels},
        {wxS("minw"), -1, kMaxDockPixels},
        {wxS("minh"), -1, kMaxDockPixels},
        {wxS("maxw"), -1, kMaxDockPixels},
        {wxS("maxh"), -1, kMaxDockPixels},
        {wxS("floatx"), -kMaxDockPixels, kMaxDockPixels},
        {wxS("floaty"), -kMaxDockPixels, kMaxDockPixels},
        {wxS("floatw"), -1, kMaxDockPixels},
        {wxS("floath"), -1, kMaxDockPixels},
    };
    name.clear();
    wxStringTokenizer fields(part, wxS(";"));
    while (fields.HasMoreTokens()) {
        const wxString field = fields.GetNextToken();
        const int equals = field.Find('=');
        if (equals == wxNOT_FOUND)
            return false;
        const wxString key = field.Left(static_cast<size_t>(equals));
        const wxString value = field.Mid(static_cast<size_t>(equals) + 1);
        if (key == wxS("name")) {
            name = value;
            continue;
        }
        if (key == wxS("caption"))
            continue;
        const auto known = std::find_if(std::begin(kFields), std::end(kFields),
                                        [&key](const LayoutField& f) { return key == f.key; });
        if (known == std::end(kFields) || !ParseLayoutNumber(value, known->low, known->high))
            return false;
    }
    return !name.empty();
}

// "dock_size(direction,layer,row)=size".
bool IsSaneDockSize(const wxString& part)
{
    const wxString inside = part.AfterFirst('(').BeforeFirst(')');
    const wxString size = part.AfterFirst(')');
    if (!size.StartsWith(wxS("=")))
        return false;
    wxStringTokenizer numbers(inside, wxS(","), wxTOKEN_RET_EMPTY_ALL);
    const LayoutField kPlace[] = {{wxS("dir"), 0, 5}, {wxS("layer"), 0, kMaxDockIndex}, {wxS("row"), 0, kMaxDockIndex}};
    for (const LayoutField& field : kPlace)
        if (!numbers.HasMoreTokens() || !ParseLayoutNumber(numbers.GetNextToken(), field.low, field.high))
            return false;
    return !numbers.HasMoreTokens() && ParseLayoutNumber(size.Mid(1), 0, kMaxDockPixels);
}

} // namespace

CTamMainFrame::CTamMainFrame() = default;

CTamMainFrame::~CTamMainFrame() { m_dock.UnInit(); }

bool CTamMainFrame::Create(wxDocManager* manager)
{
    const wxRect placement = ReadPlacement();
    if (!wxDocParentFrame::Create(manager, nullptr, wxID_ANY, wxS("Vandrel"), placement.GetPosition(),
                                  placement.GetSize()))
        return false;
    PlaceBeforeFirstMapping(this);
    SetIcons(DrawProgramIcons());
    SetMinSize(wxSize(kMinWidth, kMinHeight));
    m_dock.SetManagedWindow(this);

    m_toolBar = new CImageToolBar(this, wxID_ANY);
    m_toolBar->SetLabel(wxS("File/Edit Toolbar"));
    // Under a window manager (openbox), wx shows the new window once the manager has told the
    // size of its frame, and GTK first lays it out at the 2 x 1 pixels wx gave it meanwhile; it
    // complains of a toolbar or a menu bar narrower than its buttons. Both bars show once GTK
    // has given the window a real size.
    m_toolBar->Hide();
    SetToolBar(m_toolBar);
    m_barsPending = true;
    Bind(wxEVT_IDLE, &CTamMainFrame::OnIdleShowBars, this);
    m_toolbarTable = BuildToolbarTable();
    m_toolbarTableChanged = true;
    UpdateToolbarLayout(0, true);

    CreateStatusPanes();
    m_launcher.SetCommand(DesktopCalculators());
    CreateDockingBars();
    CreateClient();
    LoadBarState();
    m_dock.Update();
    CreateMenus();
    BindFrameCommands();

    // Bound after the document frame's own handler, so this one runs first.
    Bind(wxEVT_CLOSE_WINDOW, &CTamMainFrame::OnClose, this);
    Bind(wxEVT_DROP_FILES, &CTamMainFrame::OnDropFiles, this);
    return true;
}

namespace {

// The picture of a toolbar button of the command table: a theme's icon (with the emblem drawn
// where the theme has none), or the emblem with the badge of the action.
wxBitmap DrawToolbarPicture(const CToolbarButtonInfo& button, int size)
{
    struct ThemePicture
    {
        const char* name;
        wxArtID art;
        Emblem fallback;
    };
    static const ThemePicture themes[] = {
        {"new", wxART_NEW, Emblem::Document},
        {"open", wxART_FILE_OPEN, Emblem::Document},
        {"save", wxART_FILE_SAVE, Emblem::Document},
        {"print", wxART_PRINT, Emblem::Document},
        {"save-view", wxART_FILE_SAVE_AS, Emblem::Document},
        {"find", wxART_FIND, Emblem::Document},
        {"settings", wxS("preferences-system"), Emblem::General},
        {"help", wxART_HELP, Emblem::Document},
    };
    static const std::pair<const char*, Emblem> emblems[] = {
        {"statistics", Emblem::Statistics}, {"coin", Emblem::Coin},         {"banknote", Emblem::Banknote},
        {"disc", Emblem::Disc},             {"movie", Emblem::Movie},       {"general", Emblem::General},
        {"currency", Emblem::Currency},     {"contact", Emblem::Contact},   {"country", Emblem::Country},
        {"quality", Emblem::Quality},       {"export", Emblem::Export},     {"import", Emblem::Import},
    };
    static const std::pair<const char*, Badge> badges[] = {
        {"", Badge::None}, {"add", Badge::Add}, {"edit", Badge::Edit}, {"comments", Badge::Comments},
        {"delete", Badge::Delete},
    };
    const std::string_view picture = button.picture;
    for (const ThemePicture& theme : themes)
        if (picture == theme.name)
            return ThemeToolPicture(theme.art, theme.fallback, size);
    Badge badge = Badge::None;
    for (const auto& [name, value] : badges)
        if (std::string_view(button.badge) == name)
            badge = value;
    for (const auto& [name, emblem] : emblems)
        if (picture == name)
            return DrawToolPicture(emblem, badge, size);
    wxFAIL_MSG("a toolbar button without a picture");
    return DrawToolPicture(Emblem::General, badge, size);
}

// Each picture is drawn once in the process: a new table (another language) or another frame
// shows the same bitmaps, whose made pictures the toolbar keeps.
wxBitmap ToolbarPicture(const CToolbarButtonInfo& button, int size)
{
    static std::map<std::tuple<std::string_view, std::string_view, int>, wxBitmap> drawn;
    const auto key = std::make_tuple(std::string_view(button.picture), std::string_view(button.badge), size);
    auto found = drawn.find(key);
    if (found == drawn.end())
        found = drawn.emplace(key, DrawToolbarPicture(button, size)).first;
    return found->second;
}

} // namespace

std::vector<CToolBarButton> CTamMainFrame::BuildToolbarTable() const
{
    // The pictures come when a layout first shows their buttons.
    std::vector<CToolBarButton> table;
    for (const CToolbarButtonInfo& button : GetToolbarButtons()) {
        if (button.id == 0) {
            table.push_back({});
            continue;
        }
        const int id = cmd::WxIdOf(button.id);
        table.push_back({id, wxNullBitmap, ToolTipOf(id), StatusTextOf(id)});
    }
    return table;
}

void CTamMainFrame::UpdateToolbarLayout(int nodeKind, bool initial)
{
    const size_t before = m_toolBar->GetToolsCount();
    const ICollectionDocument* doc = GetCollectionDocument();
    std::vector<CToolbarCut> cuts =
        ToolbarLayoutCuts(doc ? doc->GetCore().GetCollection().GetCollectionKind() : kKindCoin, nodeKind, SelectedItemKind());
    // Making GTK's buttons again is most of a change of node: only a new layout or new texts
    // rebuild them.
    if (initial || m_toolbarTableChanged || cuts != m_toolbarLayout) {
        // only the buttons the layout keeps are made, each picture the first time it shows
        std::vector<size_t> kept(m_toolbarTable.size());
        std::iota(kept.begin(), kept.end(), size_t{0});
        kept = ApplyToolbarCuts(std::move(kept), cuts);
        const std::vector<CToolbarButtonInfo>& infos = GetToolbarButtons();
        std::vector<CToolBarButton> shown;
        shown.reserve(kept.size());
        for (size_t index : kept) {
            CToolBarButton& button = m_toolbarTable[index];
            if (button.command != 0 && !button.picture.IsOk() && index < infos.size())
                button.picture = ToolbarPicture(infos[index], CImageToolBar::kButtonSize);
            shown.push_back(button);
        }
        m_toolBar->LoadImages(shown);
        m_toolbarLayout = std::move(cuts);
        m_toolbarTableChanged = false;
    }

    if (initial) {
        for (int command : {cmd::kSave, cmd::kSaveView, cmd::kEdit, cmd::kComments, cmd::kDelete, cmd::kExport})
            m_toolBar->SetCommandStyle(command, true);
    } else {
        m_toolBar->UpdateWindowUI();
        if (m_toolBar->GetToolsCount() != before)
            SendSizeEvent();
    }
}

void CTamMainFrame::CallWhenOnScreen(std::function<void()> call)
{
    constexpr int kLookEveryMs = 20;
    constexpr int kWaitAtMostMs = 3000;
    m_callsWhenOnScreen.push_back(std::move(call));
    if (m_onScreenTimer.IsRunning())
        return;
    if (m_onScreenTimer.GetOwner() != this) {
        m_onScreenTimer.SetOwner(this);
        Bind(wxEVT_TIMER, &CTamMainFrame::OnOnScreenTimer, this, m_onScreenTimer.GetId());
    }
    m_onScreenWaitEnds = wxGetLocalTimeMillis().GetValue() + kWaitAtMostMs;
    m_onScreenSteadyTicks = 0;
    m_onScreenTimer.Start(kLookEveryMs);
}

void CTamMainFrame::OnOnScreenTimer(wxTimerEvent&)
{
    // Shown, GTK may still take the window through a few sizes (its smallest, then the one
    // wx asked for) as the bars come: a window that kept its size for a tenth of a second has
    // settled.
    constexpr int kSteadyTicks = 5;
    const wxRect rect = GetScreenRect();
    if (IsShownAtItsSize(this) && rect == m_onScreenLastRect)
        ++m_onScreenSteadyTicks;
    else
        m_onScreenSteadyTicks = 0;
    m_onScreenLastRect = rect;
    if (m_onScreenSteadyTicks < kSteadyTicks && wxGetLocalTimeMillis().GetValue() < m_onScreenWaitEnds)
        return;
    m_onScreenTimer.Stop();
    // each after the timer's event: a call may run a modal dialog
    for (std::function<void()>& call : std::exchange(m_callsWhenOnScreen, {}))
        CallAfter(std::move(call));
}

void CTamMainFrame::OnIdleShowBars(wxIdleEvent& event)
{
    event.Skip();
    ShowBarsWhenSized();
}

bool CTamMainFrame::ShowBarsWhenSized()
{
    if (!m_barsPending)
        return true;
    // wx shows the window (and reports its size) before GTK has given it one.
    if (!IsShownOnScreen() || NativeAllocatedWidth(this) < kMinWidth / 2)
        return false;
    m_barsPending = false;
    Unbind(wxEVT_IDLE, &CTamMainFrame::OnIdleShowBars, this);
    if (wxMenuBar* bar = GetMenuBar())
        bar->Show();
    m_toolBar->Show();
    SendSizeEvent();
    return true;
}

void CTamMainFrame::CreateStatusPanes()
{
    // Every pane but the message pane is as wide as its text.
    SetStatusBar(new CMainStatusBar(this));
}

void CTamMainFrame::CreateDockingBars()
{
    m_treeBar = new CCollectionTreeBar(this, kTreeBarId);
    m_browserBar = new CCollectibleBrowserBar(this, kBrowserBarId);
    m_dock.AddPane(m_treeBar, wxAuiPaneInfo()
                                  .Name(kTreeBarName)
                                  .Caption(ToolTipOf(cmd::kViewCollectionTree))
                                  .Left()
                                  .BestSize(300, 150)
                                  .FloatingSize(250, 450));
    m_dock.AddPane(m_browserBar, wxAuiPaneInfo()
                                     .Name(kBrowserBarName)
                                     .Caption(CCollectibleBrowserBar::Title())
                                     .Right()
                                     .BestSize(300, 150)
                                     .FloatingSize(250, 450));
}

void CTamMainFrame::CreateClient()
{
    // The information and summary bars lie between the docking bars, above and below the views.
    m_client = new wxPanel(this);
    CreateBars(m_client);
    m_infoBar->Show(InfoBarShown());
    m_summaryBar->Show(MainBarShown());

    m_splitter = new CThinSplitterWnd(m_client);
    const wxColour listColour = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    m_filterRow = new wxPanel(m_splitter);
    m_filterRow->SetSizer(new wxBoxSizer(wxVERTICAL));
    m_viewRow = new wxPanel(m_splitter);
    m_viewRow->SetSizer(new wxBoxSizer(wxVERTICAL));
    m_filterRow->SetBackgroundColour(listColour);
    m_viewRow->SetBackgroundColour(listColour);
    // The row opens once the document tells which node kind shows and the main view the kind's
    // flag.
    m_splitter->SetUpperRow(0, 0);
    m_splitter->SetPanes(m_filterRow, m_viewRow);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_infoBar, 0, wxEXPAND);
    sizer->Add(m_splitter, 1, wxEXPAND);
    sizer->Add(m_summaryBar, 0, wxEXPAND);
    m_client->SetSizer(sizer);
    m_dock.AddPane(m_client, wxAuiPaneInfo().Name(kViewsName).CenterPane());
}

void CTamMainFrame::CreateMenus()
{
    // The application builds the main menu for the open collection; until the document is there
    // it is the menu of a new coin collection.
    if (IFrameHost* host = GetFrameHost())
        host->ReloadMainMenu(this);
}

wxWindow* CTamMainFrame::GetTreeBar() const { return m_treeBar; }

wxWindow* CTamMainFrame::GetBrowserBar() const { return m_browserBar; }

ICollectionDocument* CTamMainFrame::GetCollectionDocument() const
{
    wxDocManager* manager = GetDocumentManager();
    if (!manager || manager->GetDocuments().empty())
        return nullptr;
    return dynamic_cast<ICollectionDocument*>(manager->GetDocuments().front());
}

CTamView* CTamMainFrame::GetMainView() const
{
    wxDocManager* manager = GetDocumentManager();
    wxDocument* doc = manager ? manager->GetCurrentDocument() : nullptr;
    if (!doc)
        return nullptr;
    const wxList& views = doc->GetViews();
    if (views.empty())
        return nullptr;
    wxObject* view = views.size() > 1 ? *std::next(views.begin()) : *views.begin();
    return dynamic_cast<CTamView*>(view);
}

wxView* CTamMainFrame::GetFilterView() const
{
    wxDocManager* manager = GetDocumentManager();
    wxDocument* doc = manager ? manager->GetCurrentDocument() : nullptr;
    if (!doc || doc->GetViews().size() < 2)
        return nullptr;
    return static_cast<wxView*>(*doc->GetViews().begin());
}

wxRect CTamMainFrame::ReadPlacement()
{
    const wxRect screen = wxDisplay().GetGeometry();
    const wxRect stored = MainFrameRect(screen.GetSize());
    // A rectangle stored on a screen that is gone, or larger than this one, is brought back.
    return FitRectOnDisplays(stored);
}

void CTamMainFrame::WritePlacement(const wxRect& rect, bool maximized, bool iconized)
{
    const bool savePos = SaveMainFramePosition();
    const bool saveSize = SaveMainFrameSize();
    if (!(savePos || saveSize) || iconized)
        return;
    if (maximized) {
        SetMainFrameMaximized(true);
        return;
    }
    SetMainFrameMaximized(false);
    if (savePos)
        SetMainFramePosition(rect.GetPosition());
    if (saveSize)
        SetMainFrameSize(rect.GetSize());
}

bool CTamMainFrame::ValidateBarState(wxAuiManager& dock, const wxString& layout)
{
    wxStringTokenizer parts(layout, wxS("|"));
    if (!parts.HasMoreTokens() || parts.GetNextToken() != wxS("layout2"))
        return false;
    // Each pane of the frame at most once, and a dock's size once for each place, so never more
    // of either than the frame has panes: the docking code takes every record it is given, and
    // a pane named thousands of times held the start for minutes.
    std::set<wxString> named;
    std::set<wxString> docks;
    const size_t panes = dock.GetAllPanes().GetCount();
    while (parts.HasMoreTokens()) {
        const wxString part = parts.GetNextToken();
        if (part.empty())
            continue;
        if (part.StartsWith(wxS("dock_size("))) {
            if (!IsSaneDockSize(part) || !docks.insert(part.BeforeFirst('=')).second || docks.size() > panes)
                return false;
            continue;
        }
        wxString name;
        if (!IsSanePane(part, name) || !dock.GetPane(name).IsOk() || !named.insert(name).second)
            return false;
    }
    return true;
}

void CTamMainFrame::SaveBarState() { SetDockLayout(m_dock.SavePerspective()); }

bool CTamMainFrame::LoadBarState()
{
    const wxString layout = DockLayout();
    if (layout.empty() || !ValidateBarState(m_dock, layout) || !m_dock.LoadPerspective(layout, false))
        return false;
    // The stored captions are those of the language of the time.
    m_dock.GetPane(kTreeBarName).Caption(ToolTipOf(cmd::kViewCollectionTree));
    m_dock.GetPane(kBrowserBarName).Caption(CCollectibleBrowserBar::Title());
    return true;
}

void CTamMainFrame::ApplyDockCaptions()
{
    m_dock.GetPane(kTreeBarName).Caption(ToolTipOf(cmd::kViewCollectionTree));
    // the browser bar's caption names the object it shows, else the bar
    if (m_browserBar)
        m_browserBar->ReloadTexts();
    m_dock.Update();
}

void CTamMainFrame::OnClose(wxCloseEvent& event)
{
    ICollectionDocument* doc = GetCollectionDocument();
    auto* document = dynamic_cast<wxDocument*>(doc);
    if (document && event.CanVeto() && !document->OnSaveModified()) {
        event.Veto();
        return;
    }
    wxBusyCursor wait;
    if (doc)
        doc->UpdateViews(UpdateHint::Closing);
    StorePlacementAndBars();
    // The document frame closes the document and destroys the window.
    event.Skip();
}

void CTamMainFrame::OnDropFiles(wxDropFilesEvent& event)
{
    wxDocManager* manager = GetDocumentManager();
    if (manager && event.GetNumberOfFiles() > 0)
        manager->CreateDocument(event.GetFiles()[0], wxDOC_SILENT);
}

} // namespace vr
