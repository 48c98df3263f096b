#include "mainwnd/TamMainFrame.h"

#include "app/AppIcons.h"
#include "app/TamApp.h"
#include "app/TamDoc.h"
#include "app/UpdateHint.h"
#include "base/LangString.h"
#include "base/SettingsStore.h"
#include "controls/ThinSplitterWnd.h"
#include "mainwnd/CollectionTreeBar.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/TamView.h"
#include "mainwnd/WindowHelpers.h"

#include <wx/display.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

namespace vr {

namespace {

const wxChar* const kSettings = wxS("Settings");
const wxChar* const kBarState = wxS("BarState");
const wxChar* const kBarLayoutKey = wxS("Layout");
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

// The reference kind whose button group the toolbar shows for a node kind.
enum class ToolbarReference
{
    None,
    Currency,
    Contact,
    Country,
    Quality,
};

ToolbarReference ReferenceOfNodeKind(int kind)
{
    // Search results (20) follow the selected object, which comes with the list; until then
    // they show the collectible group like every collectible list.
    switch (kind) {
    case 1:
    case 9: return ToolbarReference::Currency;
    case 14:
    case 28: return ToolbarReference::Contact;
    case 2:
    case 5: return ToolbarReference::Country;
    case 3:
    case 7: return ToolbarReference::Quality;
    default: return kind >= 31 && kind <= 36 ? ToolbarReference::Country : ToolbarReference::None;
    }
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
    SetIcons(DrawProgramIcons());
    SetMinSize(wxSize(kMinWidth, kMinHeight));
    m_dock.SetManagedWindow(this);

    m_toolBar = new CImageToolBar(this, wxID_ANY);
    m_toolBar->SetLabel(wxS("File/Edit Toolbar"));
    SetToolBar(m_toolBar);
    m_toolbarTable = BuildToolbarTable();
    UpdateToolbarLayout(0, true);

    CreateStatusPanes();
    CreateDockingBars();
    CreateClient();
    LoadBarState();
    m_dock.Update();
    CreateMenus();

    // Bound after the document frame's own handler, so this one runs first.
    Bind(wxEVT_CLOSE_WINDOW, &CTamMainFrame::OnClose, this);
    Bind(wxEVT_DROP_FILES, &CTamMainFrame::OnDropFiles, this);
    return true;
}

std::vector<CToolBarButton> CTamMainFrame::BuildToolbarTable() const
{
    constexpr int s = CImageToolBar::kButtonSize;
    std::vector<CToolBarButton> table;
    auto add = [&table](int command, const wxBitmap& picture) {
        table.push_back({command, picture, ToolTipOf(command), StatusTextOf(command)});
    };
    auto separator = [&table]() { table.push_back({}); };
    auto group = [&add](Emblem emblem, int addCommand) {
        add(addCommand, DrawToolPicture(emblem, Badge::Add, s));
        add(cmd::kEdit, DrawToolPicture(emblem, Badge::Edit, s));
        add(cmd::kComments, DrawToolPicture(emblem, Badge::Comments, s));
        add(cmd::kDelete, DrawToolPicture(emblem, Badge::Delete, s));
    };

    add(cmd::kNew, ThemeToolPicture(wxART_NEW, Emblem::Document, s));
    add(cmd::kOpen, ThemeToolPicture(wxART_FILE_OPEN, Emblem::Document, s));
    add(cmd::kSave, ThemeToolPicture(wxART_FILE_SAVE, Emblem::Document, s));
    separator();
    add(cmd::kPrint, ThemeToolPicture(wxART_PRINT, Emblem::Document, s));
    add(cmd::kSaveView, ThemeToolPicture(wxART_FILE_SAVE_AS, Emblem::Document, s));
    add(cmd::kFind, ThemeToolPicture(wxART_FIND, Emblem::Document, s));
    add(cmd::kCollectionStatistics, DrawToolPicture(Emblem::Statistics, Badge::None, s));
    separator();
    group(Emblem::Coin, cmd::kAddCollectible);        // 9-12
    group(Emblem::Banknote, cmd::kAddCollectible);    // 13-16
    group(Emblem::Disc, cmd::kNewDisc);               // 17-20
    group(Emblem::Movie, cmd::kNewMovie);             // 21-24
    group(Emblem::General, cmd::kAddCollectible);     // 25-28
    separator();
    group(Emblem::Currency, cmd::kNewCurrency);       // 30-33
    group(Emblem::Contact, cmd::kNewContact);         // 34-37
    group(Emblem::Country, cmd::kNewCountry);         // 38-41
    group(Emblem::Quality, cmd::kNewQuality);         // 42-45
    separator();
    add(cmd::kExport, DrawToolPicture(Emblem::Export, Badge::None, s));
    add(cmd::kImport, DrawToolPicture(Emblem::Import, Badge::None, s));
    separator();
    add(cmd::kSettings, ThemeToolPicture(wxS("preferences-system"), Emblem::General, s));
    add(cmd::kHelp, ThemeToolPicture(wxART_HELP, Emblem::Document, s));
    return table;
}

void CTamMainFrame::UpdateToolbarLayout(int nodeKind, bool initial)
{
    const size_t before = m_toolBar->GetToolsCount();
    m_toolBar->LoadImages(m_toolbarTable);

    // One collectible group stays: coin, banknote, disc, movie, or the general one. Higher
    // groups go first so that the lower positions stay valid.
    static const int groupFirst[] = {9, 13, 17, 21, 25};
    int keep = 4;
    switch (CTamApp::Get() ? CTamApp::Get()->GetCollectionKind() : 0) {
    case 0: keep = 0; break;
    case 1: keep = 1; break;
    case 5: keep = 2; break;
    case 6: keep = 3; break;
    default: break;
    }
    for (int g = 4; g >= 0; --g)
        if (g != keep)
            m_toolBar->DeleteButtons(groupFirst[g], 4);

    // The kept group is at 9-12, then a separator and the reference groups at 14-17
    // (currency), 18-21 (contact), 22-25 (country) and 26-29 (quality).
    switch (ReferenceOfNodeKind(nodeKind)) {
    case ToolbarReference::None: m_toolBar->DeleteButtons(14, 17); break;
    case ToolbarReference::Currency:
        m_toolBar->DeleteButtons(10, 3);
        m_toolBar->DeleteButtons(15, 12);
        break;
    case ToolbarReference::Contact:
        m_toolBar->DeleteButtons(10, 3);
        m_toolBar->DeleteButtons(19, 8);
        m_toolBar->DeleteButtons(11, 4);
        break;
    case ToolbarReference::Country:
        m_toolBar->DeleteButtons(10, 3);
        m_toolBar->DeleteButtons(23, 4);
        m_toolBar->DeleteButtons(11, 8);
        break;
    case ToolbarReference::Quality:
        m_toolBar->DeleteButtons(10, 3);
        m_toolBar->DeleteButtons(11, 12);
        break;
    }
    m_toolBar->Realize();

    if (initial) {
        for (int command : {cmd::kSave, cmd::kSaveView, cmd::kEdit, cmd::kComments, cmd::kDelete, cmd::kExport})
            m_toolBar->SetCommandStyle(command, true);
    } else {
        m_toolBar->UpdateWindowUI();
        if (m_toolBar->GetToolsCount() != before)
            SendSizeEvent();
    }
}

void CTamMainFrame::CreateStatusPanes()
{
    wxStatusBar* bar = CreateStatusBar(5);
    // Every pane but the message pane is as wide as its text.
    const wxString texts[] = {wxString(), CLangString(32808).GetText(), CLangString(59137).GetText(),
                              CLangString(59138).GetText(), CLangString(59139).GetText()};
    int widths[5] = {-1, 0, 0, 0, 0};
    for (int i = 1; i < 5; ++i)
        widths[i] = bar->GetTextExtent(texts[i]).x + 12;
    bar->SetStatusWidths(5, widths);
    bar->SetStatusText(texts[1], 1);
}

void CTamMainFrame::CreateDockingBars()
{
    m_treeBar = new CCollectionTreeBar(this, kTreeBarId);
    m_browserBar = new wxPanel(this, kBrowserBarId);
    m_dock.AddPane(m_treeBar, wxAuiPaneInfo()
                                  .Name(kTreeBarName)
                                  .Caption(wxS("Collection Tree"))
                                  .Left()
                                  .BestSize(300, 150)
                                  .FloatingSize(250, 450));
    m_dock.AddPane(m_browserBar, wxAuiPaneInfo()
                                     .Name(kBrowserBarName)
                                     .Caption(wxS("Collectible Browser"))
                                     .Right()
                                     .BestSize(300, 150)
                                     .FloatingSize(250, 450));
}

void CTamMainFrame::CreateClient()
{
    // The information and summary bars lie between the docking bars, above and below the views.
    m_client = new wxPanel(this);
    m_infoBar = new wxPanel(m_client, wxID_ANY, wxDefaultPosition, wxSize(-1, kInfoBarHeight));
    m_summaryBar = new wxPanel(m_client, wxID_ANY, wxDefaultPosition, wxSize(-1, kSummaryBarHeight));
    m_infoBar->Show(GetSettingInt(kSettings, wxS("InfoBar"), 1) != 0);
    m_summaryBar->Show(GetSettingInt(kSettings, wxS("MainBar"), 1) != 0);

    m_splitter = new CThinSplitterWnd(m_client);
    const wxColour listColour = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW);
    auto* filterRow = new wxPanel(m_splitter);
    m_viewRow = new wxPanel(m_splitter);
    m_viewRow->SetSizer(new wxBoxSizer(wxVERTICAL));
    filterRow->SetBackgroundColour(listColour);
    m_viewRow->SetBackgroundColour(listColour);
    m_splitter->SetUpperRow(kFilterRowHeight, kFilterRowHeight);
    m_splitter->SetPanes(filterRow, m_viewRow);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_infoBar, 0, wxEXPAND);
    sizer->Add(m_splitter, 1, wxEXPAND);
    sizer->Add(m_summaryBar, 0, wxEXPAND);
    m_client->SetSizer(sizer);
    m_dock.AddPane(m_client, wxAuiPaneInfo().Name(kViewsName).CenterPane());
}

void CTamMainFrame::CreateMenus()
{
    auto* file = new wxMenu;
    file->Append(cmd::kNew, wxS("&New...\tCtrl+N"), StatusTextOf(cmd::kNew));
    file->Append(cmd::kOpen, wxS("&Open...\tCtrl+O"), StatusTextOf(cmd::kOpen));
    file->AppendSeparator();
    file->Append(cmd::kSave, wxS("&Save\tCtrl+S"), StatusTextOf(cmd::kSave));
    file->Append(cmd::kSaveAs, wxS("Save &As..."), StatusTextOf(cmd::kSaveAs));
    file->AppendSeparator();
    auto* recent = new wxMenu;
    file->AppendSubMenu(recent, wxS("Recent &Files"));
    file->AppendSeparator();
    file->Append(cmd::kExit, wxS("E&xit"), StatusTextOf(cmd::kExit));

    auto* help = new wxMenu;
    help->Append(cmd::kAbout, wxS("&About Vandrel..."), StatusTextOf(cmd::kAbout));

    auto* bar = new wxMenuBar;
    bar->Append(file, wxS("&File"));
    bar->Append(help, wxS("&Help"));
    SetMenuBar(bar);

    if (wxDocManager* manager = GetDocumentManager()) {
        manager->FileHistoryUseMenu(recent);
        manager->FileHistoryAddFilesToMenu(recent);
    }

    // Commands whose windows are not part of the program yet stay disabled.
    std::vector<int> later = {cmd::kAbout};
    for (const CToolBarButton& b : m_toolbarTable)
        if (b.command != 0 && b.command != cmd::kNew && b.command != cmd::kOpen && b.command != cmd::kSave)
            later.push_back(b.command);
    for (int command : later)
        Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent& event) { event.Enable(false); }, command);
}

wxWindow* CTamMainFrame::GetTreeBar() const { return m_treeBar; }

void CTamMainFrame::DispatchDocumentHint(int hint)
{
    CTamDoc* doc = CTamApp::Get() ? CTamApp::Get()->GetDocument() : nullptr;
    if (!doc || IsBeingDeleted())
        return;
    const NodeKind kind = doc->GetNodeKind();
    if (m_treeBar)
        m_treeBar->OnDocumentHint(hint, kind, doc->GetCollectionTitle());
    if (hint == kHintNodeChanged)
        UpdateToolbarLayout(kind, false);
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
    const wxRect stored(GetSettingInt(kSettings, wxS("PosX"), static_cast<int>(screen.width * 0.1)),
                        GetSettingInt(kSettings, wxS("PosY"), static_cast<int>(screen.height * 0.1)),
                        GetSettingInt(kSettings, wxS("Width"), static_cast<int>(screen.width * 0.8)),
                        GetSettingInt(kSettings, wxS("Height"), static_cast<int>(screen.height * 0.8)));
    // A rectangle stored on a screen that is gone, or larger than this one, is brought back.
    return FitRectOnDisplays(stored);
}

void CTamMainFrame::WritePlacement(const wxRect& rect, bool maximized, bool iconized)
{
    const bool savePos = GetSettingBool(kSettings, wxS("SavePos"), true);
    const bool saveSize = GetSettingBool(kSettings, wxS("SaveSize"), true);
    if (!(savePos || saveSize) || iconized)
        return;
    if (maximized) {
        WriteSettingBool(kSettings, wxS("Maximized"), true);
        return;
    }
    WriteSettingBool(kSettings, wxS("Maximized"), false);
    if (savePos) {
        WriteSettingInt(kSettings, wxS("PosX"), rect.x);
        WriteSettingInt(kSettings, wxS("PosY"), rect.y);
    }
    if (saveSize) {
        WriteSettingInt(kSettings, wxS("Width"), rect.width);
        WriteSettingInt(kSettings, wxS("Height"), rect.height);
    }
}

bool CTamMainFrame::ValidateBarState(wxAuiManager& dock, const wxString& layout)
{
    wxStringTokenizer parts(layout, wxS("|"));
    if (!parts.HasMoreTokens() || parts.GetNextToken() != wxS("layout2"))
        return false;
    while (parts.HasMoreTokens()) {
        const wxString part = parts.GetNextToken();
        if (!part.StartsWith(wxS("name=")))
            continue;
        const wxString name = part.AfterFirst('=').BeforeFirst(';');
        if (!dock.GetPane(name).IsOk())
            return false;
    }
    return true;
}

void CTamMainFrame::SaveBarState() { WriteSettingString(kBarState, kBarLayoutKey, m_dock.SavePerspective()); }

bool CTamMainFrame::LoadBarState()
{
    const wxString layout = GetSettingString(kBarState, kBarLayoutKey, wxString());
    if (layout.empty() || !ValidateBarState(m_dock, layout) || !m_dock.LoadPerspective(layout, false))
        return false;
    // The stored captions are those of the language of the time.
    m_dock.GetPane(kTreeBarName).Caption(wxS("Collection Tree"));
    m_dock.GetPane(kBrowserBarName).Caption(wxS("Collectible Browser"));
    return true;
}

void CTamMainFrame::OnClose(wxCloseEvent& event)
{
    CTamDoc* doc = CTamApp::Get() ? CTamApp::Get()->GetDocument() : nullptr;
    if (doc && event.CanVeto() && !doc->OnSaveModified()) {
        event.Veto();
        return;
    }
    wxBusyCursor wait;
    if (doc)
        doc->UpdateViews(kHintClosing);
    WritePlacement(GetRect(), IsMaximized(), IsIconized());
    SaveBarState();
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
