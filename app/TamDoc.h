#pragma once
// The collection document: one object for the whole run, which new and open refill. The
// collection with its file format, hints and modified flag is the headless document of
// document/; this class joins it to wx's document and view classes and the main window.
#include "document/TamFileFormat.h"
#include "mainwnd/FrameHost.h"
#include "listing/NodeKinds.h"
#include "model/UpdateHint.h"

#include <wx/docview.h>

#include <cstdint>
#include <memory>

namespace vr {

class CCatalogItem;
class CCollectionData;
class CFilteredCollectionList;
class CItemList;
class CTamDocCore;
class CTamView;
class IListSource;

class CTamDoc : public wxDocument, public ICollectionDocument
{
    wxDECLARE_DYNAMIC_CLASS(CTamDoc);

public:
    CTamDoc();
    ~CTamDoc() override;

    // A new collection of the kind set before: defaults, title, not modified, NewOrOpened.
    // The views: the filter strip first, then the main view.
    bool OnCreate(const wxString& path, long flags) override;
    bool OnNewDocument() override;
    // Loads the file, then applies the updates the settings ask for. A failed load leaves the
    // document untitled with what was read; a partly rescued one is untitled and modified.
    bool OnOpenDocument(const wxString& file) override;
    bool DeleteContents() override;
    // Saves under the document's name. A file that another program changed since it was
    // opened or saved here is replaced only when the user says so (or saved under another name);
    // a folder that refuses the save offers Save As.
    bool Save() override;
    // The framework's Save As, proposing the file name from the collection's title.
    bool SaveAs() override;
    bool IsModified() const override;
    void Modify(bool modified) override;

    // Applies the hint's effect on the modified flag, then gives the hint to every view.
    void UpdateViews(UpdateHint hint) override;
    void RefreshListColors() override;

    CCatalogItem* GetSelectedItem() const override;

    // Selects another node kind; with notify, the views hear of it (NodeChanged). Selecting the
    // kind that is selected already, or any while a file is read or written, does nothing.
    void ChangeView(NodeKind kind, bool notify = true) override;

    // The collection kind, which new and load set; the node kind goes back to the collection.
    void SetCollectionKind(uint8_t kind);

    // The collection the document holds; the list reads it through the list source, the tree
    // and the bars ask it what they show.
    CCollectionData& GetCollection();
    // The same collection as the headless document, for the command handlers.
    CTamDocCore& GetCore() override;
    const CTamDocCore& GetCore() const override;
    const ICollectionTreeSource& GetTreeSource() const override;
    IListSource& GetListSource() override;
    // The number of rows the main list shows (Save View and export read it).
    size_t GetShownRowCount() const;

protected:
    bool DoOpenDocument(const wxString& file) override;
    bool DoSaveDocument(const wxString& file) override;

private:
    class CDocumentCollection;
    class CDocumentListSource;

    // The file name, title and saved state after a load: bound to the file only when the whole
    // file was read.
    void BindToLoadedFile(DocLoadResult result, const wxString& file);
    // The window title after new, open or a container change.
    void UpdateTitle();
    // The document's main view (the second, after the filter strip); null without one.
    CTamView* GetMainView() const;
    // The list of the document's main view; null without one.
    CFilteredCollectionList* GetMainList() const;
    // The nine new-collectible commands.
    void OnNewCollectible();
    // The plug-in commands and the Dates Calculator.
    void BindPluginCommands();
    // The item and reference-entry commands (TamDocItemCommands.cpp).
    void BindItemCommands();
    // New, delete, properties and move into of containers, and the item-count pane.
    void BindContainerCommands();

    std::unique_ptr<CDocumentCollection> m_collection;
    std::unique_ptr<CDocumentListSource> m_listSource;
    // The user asked, in the last failed save, to save under another name.
    bool m_saveAsRequested = false;
};

} // namespace vr
