#pragma once
// What the main window's parts ask of the program and of the document they show. The
// application answers the first and installs itself; the collection document answers the
// second, and the frame finds it through its document manager.
#include "mainwnd/OptionsPages.h"
#include "listing/NodeKinds.h"
#include "model/UpdateHint.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>

class wxImageList;
class wxMenu;
class wxPrintData;
class wxWindow;

namespace vr {

class CCatalogItem;
class CTamDocCore;
class CTamMainFrame;
class ICollectionTreeSource;
class IListSource;
class CTamView;
class IFrameBarOwner;

class IFrameHost
{
public:
    virtual ~IFrameHost() = default;

    // The main window; null before it is made and once it is gone.
    virtual CTamMainFrame* GetMainFrame() const = 0;
    // The frame's view of the open collection; null without a frame or a view.
    virtual CTamView* GetMainView() const = 0;
    // Rebuilds the frame's main menu for the open collection, in the interface language.
    virtual void ReloadMainMenu(CTamMainFrame* frame) = 0;
    // Runs View > Settings over `parent`; true after OK, with whether the list colours and the
    // main menu must be reloaded. A host without the dialog answers false.
    virtual bool RunSettingsDialog(wxWindow* /*parent*/, bool& /*listColors*/, bool& /*menu*/) { return false; }
    // The number of containers of the open collection, the root container included; 0 without one.
    virtual size_t GetContainerCount() const = 0;
    // The first pop-up of a menu resource, adapted and translated like the main menu; null for
    // a resource the program does not have. The caller owns it.
    virtual wxMenu* LoadTranslatedMenu(unsigned resourceId) const = 0;

    // The shared 17 x 17 image lists of the lists' rows.
    virtual wxImageList* GetFlagImageList() = 0;
    virtual wxImageList* GetCurrencyImageList() = 0;
    virtual wxImageList* GetTreeImageList() = 0;
    virtual wxImageList* GetQualityImageList() = 0;

    // The program's paper and printer, which Page Setup and Print Setup edit; null without.
    virtual wxPrintData* GetProgramPrintData() { return nullptr; }
    // Margins (left, top, right, bottom) in tenths of a millimetre; null without.
    virtual const int* GetPrintMargins() const { return nullptr; }
    // Runs the options sheet of the open collection over `parent`, opening on the tab index
    // `startPage` (0 opens the page shown last); what its closing did. A host without the sheet
    // answers Unchanged.
    virtual OptionsOutcome RunOptionsSheet(wxWindow* /*parent*/, int /*startPage*/) { return OptionsOutcome::Unchanged; }
    // GetMainFrame() as a window, for the parts that only place or parent by it.
    virtual wxWindow* GetMainWindow() const = 0;
};

// The installed host, or null (no application runs).
IFrameHost* GetFrameHost();
// Also installs the charts' and the picture preview's menu hosts and the help viewer's way to the
// main window, or removes them with null.
void SetFrameHost(IFrameHost* host);
// Those menu hosts alone; SetFrameHost calls it.
void InstallFrameMenuHosts(bool on);

// The installed host's main frame, that frame as a window, and its view; null without a host
// or a frame. The view is also null while the program is starting up.
CTamMainFrame* GetMainFrame();
wxWindow* GetMainWindow();
CTamView* GetMainView();

// What the windows need of the wx document. What they only read of the collection (its kind,
// title, counts, selected node, last Find) they ask the headless document it holds.
class ICollectionDocument
{
public:
    virtual ~ICollectionDocument() = default;

    // The headless document: the collection with its selected node, file format and hints.
    virtual CTamDocCore& GetCore() = 0;
    virtual const CTamDocCore& GetCore() const = 0;
    // What the tree, the bars and the views show of the collection, and what its lists read.
    virtual const ICollectionTreeSource& GetTreeSource() const = 0;
    virtual IListSource& GetListSource() = 0;
    // The main list reloads its background, row and status colours from the settings and
    // repaints, when there is one.
    virtual void RefreshListColors() = 0;
    // Selects another node kind; with notify, the views hear of it.
    virtual void ChangeView(NodeKind kind, bool notify = true) = 0;
    // Applies the hint's effect on the modified flag, then gives the hint to every view.
    virtual void UpdateViews(UpdateHint hint) = 0;
    // What the item commands, the bars and the browser act on: the object of the main list's
    // selected row, or in the gallery the collectible that holds the picture chosen in the lower
    // pane. Null without one and without a main view.
    virtual CCatalogItem* GetSelectedItem() const = 0;
    // GetSelectedItem when it is a collectible, else null.
    CCatalogItem* GetSelectedCollectible() const;
};

// The document `owner` shows, else the main window's: a bar or a tree floating in a frame of
// its own shows the main window's collection. Null without either.
ICollectionDocument* GetShownDocument(const IFrameBarOwner* owner);
// The document's tree, or the empty tree without a document.
const ICollectionTreeSource& TreeSourceOf(const ICollectionDocument* doc);
// TreeSourceOf(GetShownDocument(owner)).
const ICollectionTreeSource& GetShownTreeSource(const IFrameBarOwner* owner);

} // namespace vr
