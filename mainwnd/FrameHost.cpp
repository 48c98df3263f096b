/*
 * Keeps one pointer to the installed host and answers the program-wide lookups of frame, window,
 * view and shown document through it. A missing link gives null, or the empty tree for tree
 * sources, so callers of the tree functions need no null check.
 */
#include "mainwnd/FrameHost.h"

#include "base/AppContext.h"
#include "controls/HelpBook.h"
#include "mainwnd/FrameBar.h"
#include "listing/CollectionTreeSource.h"
#include "model/CatalogItem.h"

namespace vr {

namespace {

IFrameHost* g_frameHost = nullptr;

} // namespace

IFrameHost* GetFrameHost() { return g_frameHost; }

void SetFrameHost(IFrameHost* host)
{
    // The host is not owned: replacing it or passing null deletes nothing.
    g_frameHost = host;
    InstallFrameMenuHosts(host != nullptr);
    // The function itself is handed over, not its result, so the main window may be made after the
    // host is installed.
    SetHelpBookOwner(host ? &GetMainWindow : nullptr);
}

CTamMainFrame* GetMainFrame() { return g_frameHost ? g_frameHost->GetMainFrame() : nullptr; }

wxWindow* GetMainWindow() { return g_frameHost ? g_frameHost->GetMainWindow() : nullptr; }

CTamView* GetMainView()
{
    if (AppContext().startingUp)
        return nullptr;
    return g_frameHost ? g_frameHost->GetMainView() : nullptr;
}

CCatalogItem* ICollectionDocument::GetSelectedCollectible() const
{
    CCatalogItem* item = GetSelectedItem();
    return item && item->GetKind() == kItemCollectible ? item : nullptr;
}

ICollectionDocument* GetShownDocument(const IFrameBarOwner* owner)
{
    // The cast gives null both without a main window and for one that is no bar owner.
    if (!owner)
        owner = dynamic_cast<const IFrameBarOwner*>(GetMainWindow());
    return owner ? owner->GetCollectionDocument() : nullptr;
}

const ICollectionTreeSource& TreeSourceOf(const ICollectionDocument* doc)
{
    return doc ? doc->GetTreeSource() : GetEmptyTreeSource();
}

const ICollectionTreeSource& GetShownTreeSource(const IFrameBarOwner* owner)
{
    return TreeSourceOf(GetShownDocument(owner));
}

} // namespace vr
