/*
 * Builds the main menu and the pop-up menus from menu resources, adapted to the program's current
 * state. Each build starts with MakeMenuContext, which gathers that state into one value; the
 * loaders in the namespace turn a resource and this value into a tree of nodes, or into nothing.
 * The main menu's tree goes to the frame, while a pop-up's tree becomes a wxMenu handed to the
 * caller. The options sheet and the settings dialog are only passed on to the functions that run
 * them.
 */
#include "app/TamApp.h"

#include "app/OptionsSheet.h"
#include "app/SettingsDlg.h"
#include "app/TamDoc.h"
#include "document/CommandPrompt.h"
#include "document/MenuModel.h"
#include "document/PluginManager.h"
#include "document/TamDocCore.h"
#include "base/LangString.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/MenuBuilder.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/WindowSettings.h"
#include "model/Container.h"
#include "model/HtmlTemplate.h"

#include <wx/menu.h>

namespace vr {

namespace {

// The menu's prompts: the same as the frame's status prompts.
PromptFunction MenuPrompts(const CTamMainFrame* frame)
{
    // The function keeps the bare frame pointer, so it must not be called once the frame is
    // destroyed. With a null frame each prompt is empty.
    return [frame](int wxId) { return frame ? frame->GetMessageString(wxId) : wxString(); };
}

} // namespace

CTamView* CTamApp::GetMainView() const { return m_mainFrame ? m_mainFrame->GetMainView() : nullptr; }

wxWindow* CTamApp::GetMainWindow() const { return m_mainFrame; }

size_t CTamApp::GetContainerCount() const
{
    // without a document there is no container at all, which the menus take as the root alone
    const CTamDoc* doc = GetDocument();
    return doc ? static_cast<size_t>(doc->GetCore().GetCollection().GetContainerCount()) : 0;
}

CMenuContext CTamApp::MakeMenuContext() const
{
    // Filled anew on each call and not cached, so a pop-up follows the present state, while the
    // installed main menu stays as it is until ReloadMainMenu runs.
    CMenuContext context;
    context.collectionKind = GetCollectionKind();
    // A custom collection has the fields its definitions give it (none before it has any).
    context.SetFieldsOfKind(context.collectionKind);
    context.containerCount = GetContainerCount();
    context.useContainers = UseContainers();
    context.remoteDatabase = IsRemoteDatabaseEnabled();
    const CViewTemplateList& templates = CViewTemplateList::Program();
    // Added in index order, so entry 2 here is the program's template 2; the plug-ins below keep
    // their order likewise.
    for (size_t i = 0; i < templates.GetCount(); ++i)
        context.viewTemplates.push_back(templates.GetAt(i).title);
    const CPluginManager& plugins = CPluginManager::Program();
    for (size_t i = 0; i < plugins.GetPluginCount(); ++i)
        context.plugins.push_back(plugins.GetPluginMenuName(i));
    context.languages = GetLanguageMenuItems();
    // the custom kind's View item is named by the collection's own noun
    if (const CTamDoc* doc = GetDocument())
        context.pluralNoun = doc->GetCore().GetCollection().GetItemTitle(true, false);
    return context;
}

void CTamApp::ReloadMainMenu(CTamMainFrame* frame)
{
    if (!frame)
        frame = m_mainFrame;
    if (!frame)
        return;
    const CMenuContext context = MakeMenuContext();
    const std::optional<CMenuNode> menu = vr::LoadTranslatedMenu(menu::kMainMenu, context);
    // Without a loaded menu the frame keeps the one it has. The shortcuts are chosen by the same
    // kind as the menu, so the two agree.
    if (menu)
        frame->InstallMainMenu(*menu, GetAcceleratorTable(context.collectionKind));
}

bool CTamApp::RunSettingsDialog(wxWindow* parent, bool& listColors, bool& menu)
{
    // The vr:: is needed: without it the name finds this method, which would call itself without
    // end.
    return vr::RunSettingsDialog(parent, listColors, menu);
}

OptionsOutcome CTamApp::RunOptionsSheet(wxWindow* parent, int startPage)
{
    CTamDoc* doc = GetDocument();
    return doc ? vr::RunOptionsSheet(parent, *doc, startPage, IsRemoteDatabaseEnabled()) : OptionsOutcome::Unchanged;
}

wxMenu* CTamApp::LoadTranslatedMenu(unsigned resourceId) const
{
    const std::optional<CMenuNode> menu = vr::LoadTranslatedMenu(resourceId, MakeMenuContext());
    // The emptiness test must come before front(), which is undefined on an empty list. A first
    // entry that is a plain command also gives null.
    if (!menu || menu->children.empty() || !menu->children.front().popup)
        return nullptr;
    return BuildWxMenu(menu->children.front(), MenuPrompts(m_mainFrame));
}

wxMenu* CTamApp::CreateListContextMenu() const
{
    // the collectibles' menu, with the plug-ins, once the current container holds any
    CTamDoc* doc = GetDocument();
    const CContainer* container = doc ? doc->GetCore().GetCurrentContainer() : nullptr;
    // No document, no current container and a container with a count of 0 all give false; a count
    // of 1 gives true.
    const bool hasItems = container && container->GetCount() > 0;
    const std::optional<CMenuNode> menu = vr::CreateListContextMenu(GetNodeKind(), hasItems, MakeMenuContext());
    if (!menu || menu->children.empty() || !menu->children.front().popup)
        return nullptr;
    return BuildWxMenu(menu->children.front(), MenuPrompts(m_mainFrame));
}

} // namespace vr
