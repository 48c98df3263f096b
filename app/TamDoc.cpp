#include "app/TamDoc.h"

#include "controls/ControlTexts.h"
#include "document/DocSettings.h"
#include "document/ItemCommands.h"
#include "document/TamDocCore.h"
#include "base/AppContext.h"
#include "base/LangString.h"
#include "controls/ChooserFolders.h"
#include "controls/UserMessages.h"
#include "controls/WindowHost.h"
#include "listing/CollectionListSource.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/CommandRouting.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "mainwnd/TamViewFilter.h"
#include "mainwnd/ViewPane.h"
#include "mainwnd/UpdateHintObject.h"
#include "mainwnd/FrameHost.h"
#include "mainwnd/WindowSettings.h"
#include "model/CatalogItem.h"
#include "model/CollectionData.h"
#include "model/CollectionKind.h"
#include "listing/CollectionTreeSource.h"
#include "model/Container.h"
#include "model/DocumentAccess.h"
#include "model/ItemList.h"
#include "model/ReferenceUpdates.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <optional>
#include <utility>

namespace vr {

namespace {

constexpr unsigned kIdsNoNewCollectible = 64150;
constexpr unsigned kIdsChangedElsewhere = 64151; // the file

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CTamDoc, wxDocument);

// The headless document as the windows see it: its hints reach the views, a change of the
// modified flag the frame, a new collection title the window; the list lets go of the old
// collection before a load and gives its column layout before a save; the field of the "By
// Field" statistics is the one the main view's chooser shows.
class CTamDoc::CDocumentCollection : public CTamDocCore
{
public:
    explicit CDocumentCollection(CTamDoc& doc) : m_doc(doc) {}
    int GetStatisticsFieldIndex() const override
    {
        const CTamView* view = m_doc.GetMainView();
        return view ? view->GetChosenField() : 0;
    }

protected:
    void SendHintToViews(UpdateHint hint) override
    {
        CUpdateHint object(hint);
        m_doc.UpdateAllViews(nullptr, &object);
    }
    void OnModifiedFlagChanged() override
    {
        m_doc.wxDocument::Modify(IsModified());
        // the frame shows the flag; while the start-up command runs under the splash it waits
        CTamMainFrame* frame = GetMainFrame();
        if (frame && !AppContext().progressOff)
            frame->DispatchDocumentHint(UpdateHint::ModifiedChanged);
    }
    void OnTitleChanged() override
    {
        m_doc.UpdateTitle();
        // the window shows the new title at once, not at the next save
        for (wxObject* view : m_doc.GetViews())
            static_cast<wxView*>(view)->OnChangeFilename();
    }
    void OnBeforeLoad() override
    {
        if (CFilteredCollectionList* list = m_doc.GetMainList())
            list->Reset();
    }
    void OnBeforeSave() override
    {
        if (CFilteredCollectionList* list = m_doc.GetMainList())
            list->SaveColumnLayout();
    }
    void TellFileMessage(const CUserMessage& message) override { ShowUserMessage(message); }

private:
    CTamDoc& m_doc;
};

// The list's questions, answered by the collection; the count of shown rows, the modified flag
// a changed column layout sets and the edits are the document's.
class CTamDoc::CDocumentListSource : public CCollectionListSource
{
public:
    CDocumentListSource(CTamDoc& doc, CTamDocCore& core) : CCollectionListSource(core.GetCollection(), core.GetView()), m_doc(doc) {}
    void StoreListLayout(NodeKind kind, const CListLayout& layout) override
    {
        if (StoreLayout(kind, layout) && ColumnResizeModifiesDocument())
            m_doc.Modify(true);
    }
    bool EditItem(CCatalogItem& item, CItemList* navigation) override
    {
        return EditExisting(m_doc.GetCore().GetCollection(), item, navigation);
    }

private:
    CTamDoc& m_doc;
};

CTamDoc::CTamDoc()
    : m_collection(std::make_unique<CDocumentCollection>(*this)),
      m_listSource(std::make_unique<CDocumentListSource>(*this, *m_collection))
{
    // Tools: the reference lists from the built-in tables (the menu offers them to the kinds
    // that have the list)
    BindTableCommands(*this, {{command::kUpdateCountriesList,
                               {[this](wxCommandEvent&) { m_collection->RunUpdateCountriesList(AskUserQuestion); }, {}}},
                              {command::kUpdateCurrenciesList,
                               {[this](wxCommandEvent&) { m_collection->RunUpdateCurrenciesList(AskUserQuestion); }, {}}}});
    BindPluginCommands();
    BindItemCommands();
    BindContainerCommands();
}

void CTamDoc::OnNewCollectible()
{
    bool failed = false;
    CCatalogItem* added = m_collection->AddNewCollectible(&failed);
    if (failed)
        WindowHost().ShowMessage(WholeLangText(kIdsNoNewCollectible), wxOK | wxICON_ERROR);
    if (added && SelectNewCollectible())
        if (CFilteredCollectionList* list = GetMainList())
            list->SelectItem(added);
}

CTamDoc::~CTamDoc() = default;

CCollectionData& CTamDoc::GetCollection() { return m_collection->GetCollection(); }

CTamDocCore& CTamDoc::GetCore() { return *m_collection; }

const CTamDocCore& CTamDoc::GetCore() const { return *m_collection; }

// the tree asks the collection itself
const ICollectionTreeSource& CTamDoc::GetTreeSource() const { return m_collection->GetView(); }

IListSource& CTamDoc::GetListSource() { return *m_listSource; }

size_t CTamDoc::GetShownRowCount() const { return m_listSource->GetShownRowCount(); }

// --- lifecycle

bool CTamDoc::DeleteContents()
{
    m_collection->DeleteContents();
    m_collection->GetCollection().GetSearchResults().RemoveAll();
    m_collection->GetCollection().SetSearchKeyword(wxString());
    return true;
}

bool CTamDoc::OnCreate(const wxString& path, long flags)
{
    // The frame finds the main view second and the filter view first.
    auto* filter = new CTamViewFilter;
    filter->SetDocument(this);
    if (!filter->OnCreate(this, flags)) {
        delete filter;
        return false;
    }
    return wxDocument::OnCreate(path, flags);
}

bool CTamDoc::OnNewDocument()
{
    if (!wxDocument::OnNewDocument())
        return false;
    wxBusyCursor wait;
    DeleteContents();
    m_collection->AddNewCollectionDefaults();
    if (m_collection->GetCollection().GetRootContainer()->GetName().empty())
        m_collection->GetCollection().GetRootContainer()->SetName(GetDocumentManager() ? GetDocumentManager()->MakeNewDocumentName()
                                                                       : wxString(wxS("Untitled")));
    UpdateTitle();
    m_collection->SetModifiedFlag(false);
    UpdateViews(UpdateHint::NewOrOpened);
    return true;
}

bool CTamDoc::OnOpenDocument(const wxString& file)
{
    wxBusyCursor wait;
    // what the load has to tell was shown as it arose
    const DocLoadResult result = m_collection->OpenFile(
        file, [this, &file](DocLoadResult loaded, const CUserMessage&) { BindToLoadedFile(loaded, file); });
    if (result == DocLoadResult::Failed) {
        UpdateViews(UpdateHint::NewOrOpened);
        return false;
    }
    {
        // The views and bars each bring their part up to date, and some paint at once: a shown
        // window paints once, when all of them have.
        std::optional<wxWindowUpdateLocker> paintOnce;
        if (CTamMainFrame* frame = GetMainFrame(); frame && frame->IsShown())
            paintOnce.emplace(frame);
        UpdateViews(UpdateHint::NewOrOpened);
    }
    return true;
}

void CTamDoc::BindToLoadedFile(DocLoadResult result, const wxString& file)
{
    if (result == DocLoadResult::Loaded) {
        // the window title follows the file's name: the new collection's title goes first
        SetTitle(wxString());
        SetFilename(file, true);
        SetDocumentSaved(true);
        return;
    }
    // a failed or rescued load stays unbound to the file: a save asks for a new name
    SetDocumentSaved(false);
    UpdateTitle();
    // the window names a rescued collection by its title, as an unsaved one, not by the file
    SetFilename(wxString(), result == DocLoadResult::Recovered);
    if (result == DocLoadResult::Failed)
        m_collection->SetModifiedFlag(false);
}

bool CTamDoc::DoOpenDocument(const wxString& file)
{
    return m_collection->LoadFile(file) != DocLoadResult::Failed;
}

bool CTamDoc::Save()
{
    if (AlreadySaved())
        return true;
    const wxString path = GetFilename();
    if (path.empty() || !GetDocumentSaved())
        return SaveAs();
    if (m_collection->WasFileChangedElsewhere(path)) {
        const wxString question = WholeLangTextWith(kIdsChangedElsewhere, path);
        switch (WindowHost().ShowMessage(question, wxYES_NO | wxCANCEL | wxNO_DEFAULT | wxICON_WARNING)) {
        case wxYES: break;
        case wxNO: return SaveAs();
        default: return false;
        }
    }
    if (OnSaveDocument(path))
        return true;
    return std::exchange(m_saveAsRequested, false) && SaveAs();
}

bool CTamDoc::SaveAs()
{
    wxDocTemplate* docTemplate = GetDocumentTemplate();
    if (!docTemplate)
        return false;
    const wxString extension = docTemplate->GetDefaultExtension();
    // a new document's file name is only its untitled name
    const wxString current = GetDocumentSaved() ? GetFilename() : wxString();
    wxString folder = wxPathOnly(current);
    if (folder.empty())
        folder = ChooserFolder(kCollectionFileChooser);
    wxString name = wxFileName(current).GetFullName();
    if (name.empty()) {
        const wxString fallback = GetDocumentManager() ? GetDocumentManager()->MakeNewDocumentName() : wxString();
        name = ProposedSaveName(GetTitle(), extension, fallback);
    }
    const wxString filter = docTemplate->GetDescription() + wxS(" (") + docTemplate->GetFileFilter() + wxS(")|") +
                            docTemplate->GetFileFilter();
    wxString path = wxFileSelector(CLangString(61441), folder, name, extension, filter,
                                   wxFD_SAVE | wxFD_OVERWRITE_PROMPT, GetDocumentWindow());
    if (path.empty())
        return false;
    if (wxFileName(path).GetExt().empty() && !extension.empty())
        path << wxS('.') << extension;
    RememberChooserFolder(kCollectionFileChooser, path);
    // a file that was not saved becomes neither the document's name nor a recent file
    if (!OnSaveDocument(path))
        return std::exchange(m_saveAsRequested, false) && SaveAs();
    SetTitle(wxFileNameFromPath(path));
    SetFilename(path, true);
    if (GetDocumentManager() && docTemplate->FileMatchesTemplate(path))
        GetDocumentManager()->AddFileToHistory(path);
    return true;
}

bool CTamDoc::DoSaveDocument(const wxString& file)
{
    wxBusyCursor wait;
    // the backup is of the current path, also when saving under a new name
    m_collection->SetPathName(GetDocumentSaved() ? GetFilename() : wxString());
    m_saveAsRequested = false;
    CUserMessage error;
    if (m_collection->SaveFile(file, &error))
        return true;
    // a folder that takes no file: the question whether to save under another name; any other
    // failure was shown as it arose
    if (error.id == msg::kSaveFolderRefused)
        m_saveAsRequested = AskUserQuestion(error);
    return false;
}

bool CTamDoc::IsModified() const { return m_collection->IsModified(); }

void CTamDoc::Modify(bool modified) { m_collection->SetModifiedFlag(modified); }

CTamView* CTamDoc::GetMainView() const
{
    for (wxObject* object : GetViews())
        if (auto* view = dynamic_cast<CTamView*>(object))
            return view;
    return nullptr;
}

CFilteredCollectionList* CTamDoc::GetMainList() const
{
    const CTamView* view = GetMainView();
    return view ? view->GetList() : nullptr;
}

CCatalogItem* CTamDoc::GetSelectedItem() const
{
    const CTamView* view = GetMainView();
    if (!view)
        return nullptr;
    // the gallery has no list: its object is the collectible of the chosen picture
    if (m_collection->GetCurrentNodeKind() == kNodeGallery) {
        const CViewPane* pane = view->GetViewPane();
        return pane ? pane->GetGallerySelectedItem() : nullptr;
    }
    return view->GetSelectedItem();
}

void CTamDoc::UpdateTitle()
{
    const wxString title = m_collection->GetCollection().GetTitle();
    if (!title.empty())
        SetTitle(title);
    else if (GetDocumentManager())
        SetTitle(GetDocumentManager()->MakeNewDocumentName());
}

// --- notifier

void CTamDoc::UpdateViews(UpdateHint hint) { m_collection->UpdateViews(hint); }

void CTamDoc::RefreshListColors()
{
    if (CFilteredCollectionList* list = GetMainList())
        list->ReloadColors(true);
}

void CTamDoc::ChangeView(NodeKind kind, bool notify) { m_collection->ChangeView(kind, notify); }

void CTamDoc::SetCollectionKind(uint8_t kind)
{
    m_collection->GetCollection().SetCollectionKind(kind);
    m_collection->GetView().GetCurrentNode().Reset();
}

} // namespace vr
