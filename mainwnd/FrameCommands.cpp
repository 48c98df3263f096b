// The main frame's menus and the routing of its commands: the menu bar and accelerators, the
// rule that a command nobody handles is disabled, status prompts, and the View commands that
// show and hide the bars and switch the interface language.
#include "mainwnd/TamMainFrame.h"

#include "base/AppContext.h"
#include "document/CommandPrompt.h"
#include "document/PluginManager.h"
#include "base/LangString.h"
#include "mainwnd/CollectibleBrowserBar.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/CommandRouting.h"
#include "mainwnd/FrameHost.h"
#include "mainwnd/InfoBar.h"
#include "mainwnd/MainStatusBar.h"
#include "mainwnd/MenuBuilder.h"
#include "mainwnd/SummaryBar.h"
#include "mainwnd/WindowSettings.h"
#include "model/CatalogItem.h"
#include "model/HtmlTemplate.h"

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textentry.h>
#include <wx/weakref.h>

#include <algorithm>
#include <map>

namespace vr {

namespace {

class CFramePromptSource : public CPromptSource
{
public:
    wxString GetPluginMenuHelp(int index) const override
    {
        return index >= 0 ? CPluginManager::Program().GetPluginMenuHelp(static_cast<size_t>(index)) : wxString();
    }
    wxString GetTemplateDescription(int index) const override
    {
        const CViewTemplateList& templates = CViewTemplateList::Program();
        return index >= 0 && static_cast<size_t>(index) < templates.GetCount() ? templates.GetAt(index).description
                                                                                : wxString();
    }
};

void EnableAlways(wxUpdateUIEvent& event) { event.Enable(true); }

bool SameMenu(const CMenuNode& a, const CMenuNode& b)
{
    if (a.id != b.id || a.text != b.text || a.popup != b.popup || a.checkable != b.checkable ||
        a.checked != b.checked || a.children.size() != b.children.size())
        return false;
    for (size_t i = 0; i < a.children.size(); ++i)
        if (!SameMenu(a.children[i], b.children[i]))
            return false;
    return true;
}

bool SameKeys(const std::vector<CAcceleratorKey>& a, const std::vector<CAcceleratorKey>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const CAcceleratorKey& x, const CAcceleratorKey& y) {
        return x.command == y.command && x.key == y.key && x.modifiers == y.modifiers;
    });
}

} // namespace

void CTamMainFrame::InstallMainMenu(const CMenuNode& menu, const std::vector<CAcceleratorKey>& keys)
{
    // Building GTK's menus is most of the work: at start-up the open's hint asks again for the
    // menu the new frame was just given, which stays. Later every hint gives a new bar.
    const wxString language = GetInterfaceLanguage();
    if (AppContext().startingUp && GetMenuBar() && m_menuShown && language == m_menuLanguage &&
        SameMenu(menu, *m_menuShown) && SameKeys(keys, m_keys))
        return;
    // only start-up compares: later the copy would be made for nothing
    if (AppContext().startingUp)
        m_menuShown = menu;
    else
        m_menuShown.reset();
    m_menuLanguage = language;
    wxMenu* recent = nullptr;
    wxMenuBar* bar =
        BuildWxMenuBar(menu, [this](int id) { return GetMessageString(id); }, &recent);
    wxDocManager* manager = GetDocumentManager();
    wxMenuBar* old = GetMenuBar();
    if (manager && old)
        if (wxMenuItem* item = old->FindItem(cmd::kRecentFile); item && item->GetSubMenu())
            manager->FileHistoryRemoveMenu(item->GetSubMenu());
    SetMenuBar(bar);
    // In full screen the new bar shows when full screen ends.
    if (m_barsPending || IsFullScreen())
        bar->Hide();
    if (manager && recent) {
        manager->FileHistoryUseMenu(recent);
        manager->FileHistoryAddFilesToMenu(recent);
    }
    SetAcceleratorTable(BuildAcceleratorTable(keys));
    m_keys = keys;
    // The old bar may be the one whose command is running (a language item): it goes after.
    if (old) {
        wxWeakRef<wxMenuBar> ref(old);
        CallAfter([ref] {
            if (ref)
                delete ref.get();
        });
    }
}

CMainStatusBar* CTamMainFrame::GetMainStatusBar() const { return dynamic_cast<CMainStatusBar*>(GetStatusBar()); }

wxString CTamMainFrame::GetMessageString(int command) const
{
    return GetCommandPrompt(cmd::TextIdOf(command), CFramePromptSource());
}

void CTamMainFrame::SetStatusText(const wxString& text, int number)
{
    if (number != 0) {
        wxDocParentFrame::SetStatusText(text, number);
        return;
    }
    wxString shown = text;
    shown.Replace(wxS("\n"), wxS("; Hot-key "));
    if (wxStatusBar* bar = GetStatusBar(); bar && bar->GetStatusText(0) == shown)
        return;
    wxDocParentFrame::SetStatusText(shown, 0);
}

bool CTamMainFrame::IsCommandEnabled(int command)
{
    wxUpdateUIEvent probe(command);
    probe.SetEventObject(this);
    ProcessWindowEvent(probe);
    return !probe.GetSetEnabled() || probe.GetEnabled();
}

bool CTamMainFrame::ProcessEvent(wxEvent& event)
{
    // A disabled command does not run, whichever way it came (a key, a stale menu item).
    if (event.GetEventType() == wxEVT_MENU && event.GetId() > 0 && !IsCommandEnabled(event.GetId())) {
        // GTK has already flipped the mark of a check item it ran: it is put back.
        wxMenuBar* bar = GetMenuBar();
        if (bar && dynamic_cast<wxMenu*>(event.GetEventObject()))
            if (wxMenuItem* item = bar->FindItem(event.GetId()); item && item->IsCheckable())
                item->Check(!static_cast<wxCommandEvent&>(event).IsChecked());
        return false;
    }
    return wxDocParentFrame::ProcessEvent(event);
}

bool CTamMainFrame::TryAfter(wxEvent& event)
{
    if (wxDocParentFrame::TryAfter(event))
        return true;
    // Nobody answered for a command of a menu or of the toolbar (or for the probe above): the
    // command has no handler and is disabled. Windows asking for themselves are left alone.
    if (event.GetEventType() != wxEVT_UPDATE_UI || event.GetId() <= 0)
        return false;
    wxObject* source = event.GetEventObject();
    const auto* toolBar = dynamic_cast<const wxToolBarBase*>(source);
    const bool command = dynamic_cast<const wxMenu*>(source) || source == this ||
                         (toolBar && toolBar->GetId() != event.GetId());
    if (!command)
        return false;
    static_cast<wxUpdateUIEvent&>(event).Enable(false);
    return true;
}

void CTamMainFrame::OnCharHook(wxKeyEvent& event)
{
    // GTK runs the key of a menu item with the state the item had when its menu last opened,
    // and flips a check item's mark even when the command is then refused. So the keys are
    // looked at first: a key whose commands are all disabled goes no further, and the menus
    // take the commands' states before GTK sees any other key of theirs.
    const int modifiers = event.GetModifiers() & (wxMOD_ALT | wxMOD_CONTROL | wxMOD_SHIFT);
    const int code = event.GetKeyCode();
    bool matched = false, enabled = false;
    for (const CAcceleratorKey& key : m_keys) {
        const int keyModifiers = ((key.modifiers & CAcceleratorKey::kAlt) ? wxMOD_ALT : 0) |
                                 ((key.modifiers & CAcceleratorKey::kCtrl) ? wxMOD_CONTROL : 0) |
                                 ((key.modifiers & CAcceleratorKey::kShift) ? wxMOD_SHIFT : 0);
        if (keyModifiers != modifiers || wxToupper(key.key) != wxToupper(code))
            continue;
        matched = true;
        if (IsCommandEnabled(cmd::WxIdOf(key.command))) {
            enabled = true;
            break;
        }
    }
    if (!matched) {
        event.Skip();
        return;
    }
    DoMenuUpdates();
    // A text field keeps its own editing keys (copy, paste, delete...), enabled or not.
    const bool textKey = !(modifiers & wxMOD_ALT) && !(code >= WXK_F1 && code <= WXK_F24);
    if (enabled || (textKey && dynamic_cast<wxTextEntry*>(FindFocus())))
        event.Skip();
}

int CTamMainFrame::SelectedItemKind() const
{
    // The kind of the selected object (collectible, country ...), 0 for none.
    const CCatalogItem* item = GetSelectedObject();
    return item ? item->GetKind() : 0;
}

void CTamMainFrame::ToggleDockPane(wxWindow* bar)
{
    if (!bar)
        return;
    wxAuiPaneInfo& pane = m_dock.GetPane(bar);
    if (!pane.IsOk())
        return;
    pane.Show(!pane.IsShown());
    m_dock.Update();
}

void CTamMainFrame::ToggleClientBar(wxWindow* bar, void (*storeShown)(bool shown))
{
    if (!bar)
        return;
    bar->Show(!bar->IsShown());
    if (m_client)
        m_client->Layout();
    storeShown(bar->IsShown());
}

void CTamMainFrame::OpenSettings()
{
    IFrameHost* host = GetFrameHost();
    bool listColors = false;
    bool menu = false;
    if (!host || !host->RunSettingsDialog(this, listColors, menu))
        return;
    // the page and the summary show dates in the form the settings give, which OK may have changed
    if (m_browserBar)
        m_browserBar->ReloadTexts();
    ShowSelectionSummary();
    if (listColors)
        if (ICollectionDocument* doc = GetCollectionDocument())
            doc->RefreshListColors();
    if (menu)
        host->ReloadMainMenu(this);
}

void CTamMainFrame::ShowOptionsSheet(int startPage)
{
    IFrameHost* host = GetFrameHost();
    ICollectionDocument* doc = GetCollectionDocument();
    if (!host || !doc)
        return;
    switch (host->RunOptionsSheet(this, startPage)) {
    case OptionsOutcome::Changed:
        doc->UpdateViews(UpdateHint::OptionsApplied);
        break;
    case OptionsOutcome::ModifiedOnly:
        if (auto* document = dynamic_cast<wxDocument*>(doc))
            document->Modify(true);
        break;
    case OptionsOutcome::Unchanged:
        break;
    }
}

void CTamMainFrame::BindFrameCommands()
{
    // The framework's commands without update handlers of their own (the frame runs Exit and
    // the recent files itself).
    NoteCommandBound(command::kExit);
    NoteCommandBound(command::kRecentFile);
    Bind(wxEVT_UPDATE_UI, EnableAlways, wxID_EXIT);
    Bind(wxEVT_UPDATE_UI, EnableAlways, wxID_FILE1, wxID_FILE9);
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) {
        wxDocManager* manager = GetDocumentManager();
        event.Enable(manager && manager->GetHistoryFilesCount() > 0);
    }, cmd::kRecentFile);

    Bind(wxEVT_CHAR_HOOK, &CTamMainFrame::OnCharHook, this);

    // The status prompt of the highlighted menu item, asked for when it shows.
    Bind(wxEVT_MENU_HIGHLIGHT, [this](wxMenuEvent& event) {
        if (event.GetMenuId() <= 0) {
            event.Skip();
            return;
        }
        DoGiveHelp(GetMessageString(event.GetMenuId()), true);
    });

    // View: the bars and the default language, and Tools; bound from the command table.
    std::map<int, CommandBinding> commands;
    commands[command::kViewToolbar] = {[this](wxCommandEvent&) {
        if (wxToolBar* bar = GetToolBar()) {
            bar->Show(!bar->IsShown());
            SendSizeEvent();
        }
    }, [this](wxUpdateUIEvent& event) {
        event.Enable(GetToolBar() != nullptr);
        event.Check(GetToolBar() && GetToolBar()->IsShown());
    }};
    commands[command::kViewStatusBar] = {[this](wxCommandEvent&) {
        if (wxStatusBar* bar = GetStatusBar()) {
            bar->Show(!bar->IsShown());
            SendSizeEvent();
        }
    }, [this](wxUpdateUIEvent& event) {
        event.Enable(GetStatusBar() != nullptr);
        event.Check(GetStatusBar() && GetStatusBar()->IsShown());
    }};
    commands[command::kViewInfoBar] = {[this](wxCommandEvent&) { ToggleClientBar(m_infoBar, SetInfoBarShown); },
                                       [this](wxUpdateUIEvent& event) {
                                           event.Enable(true);
                                           event.Check(m_infoBar && m_infoBar->IsShown());
                                       }};
    commands[command::kViewMainBar] = {[this](wxCommandEvent&) { ToggleClientBar(m_summaryBar, SetMainBarShown); },
                                       [this](wxUpdateUIEvent& event) {
                                           event.Enable(true);
                                           event.Check(m_summaryBar && m_summaryBar->IsShown());
                                       }};
    commands[command::kViewCollectionTree] = {[this](wxCommandEvent&) { ToggleDockPane(GetTreeBar()); },
                                              [this](wxUpdateUIEvent& event) {
                                                  event.Enable(true);
                                                  const wxAuiPaneInfo& pane = m_dock.GetPane(GetTreeBar());
                                                  event.Check(pane.IsOk() && pane.IsShown());
                                              }};
    commands[command::kViewListFilter] = {[this](wxCommandEvent&) { ToggleFilterRow(); },
                                          [this](wxUpdateUIEvent& event) { OnUpdateListFilter(event); }};
    commands[command::kLanguageDefault] = {[this](wxCommandEvent&) {
        SwitchInterfaceLanguage(wxString());
        ApplyInterfaceLanguage();
    }, [](wxUpdateUIEvent& event) {
        event.Enable(true);
        event.Check(!IsInterfaceLanguageActive());
    }};
    commands[command::kCalculator] = {[this](wxCommandEvent&) { m_launcher.Run(); }, {}};
    commands[command::kSettings] = {[this](wxCommandEvent&) { OpenSettings(); }, {}};
    commands[command::kOptions] = {[this](wxCommandEvent&) { ShowOptionsSheet(0); },
                                   [this](wxUpdateUIEvent& event) { event.Enable(GetCollectionDocument() != nullptr); }};
    // The web account's two item commands stand in the table but act on nothing: menus never
    // show them, and Ctrl+W stays disabled.
    commands[command::kGetInfoFromWeb] = {[](wxCommandEvent&) {}, [](wxUpdateUIEvent& event) { event.Enable(false); }};
    commands[command::kSubmit] = {[](wxCommandEvent&) {}, [this](wxUpdateUIEvent& event) {
        event.Enable(SelectedItemKind() == kItemCollectible);
    }};
    BindTableCommands(*this, commands);
    BindHelpCommands();
    BindViewModeCommands();

    // The numbered families are not entries of the table: their count follows the templates,
    // the plug-ins and the language files.
    // View Using: the selected collectible in the browser bar, through template t.
    for (int t = 0; t < menu::kMaxViewTemplates; ++t) {
        BindCommand(*this, cmd::WxIdOf(menu::kFirstViewTemplate + t), [this, t](wxCommandEvent&) {
            CCatalogItem* item = GetSelectedObject();
            wxAuiPaneInfo& pane = m_dock.GetPane(m_browserBar);
            if (!item || item->GetKind() != kItemCollectible || !pane.IsOk())
                return;
            pane.Show();
            m_dock.Update();
            m_browserBar->SelectTemplate(t, item);
        }, [this, t](wxUpdateUIEvent& event) {
            event.Enable(SelectedItemKind() == kItemCollectible);
            const wxAuiPaneInfo& pane = m_dock.GetPane(m_browserBar);
            event.Check(pane.IsOk() && pane.IsShown() && m_browserBar->GetTemplateIndex() == t);
        });
    }

    // View: the interface languages.
    Bind(wxEVT_MENU, [this](wxCommandEvent& event) {
        OnLanguageMenuCommand(event.GetId() - (cmd::kFirstLanguage - 1));
        ApplyInterfaceLanguage();
    }, cmd::kFirstLanguage, cmd::kLastLanguage);
    Bind(wxEVT_UPDATE_UI, EnableAlways, cmd::kFirstLanguage, cmd::kLastLanguage);
}

} // namespace vr
