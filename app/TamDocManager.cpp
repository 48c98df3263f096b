#include "app/TamDocManager.h"

#include "app/NewCollectionDlg.h"
#include "app/PasswordDlg.h"
#include "app/PrintFileProposal.h"
#include "app/TamDoc.h"
#include "document/ProgramCommands.h"
#include "document/TamDocCore.h"
#include "document/TamFileFormat.h"
#include "document/NewCollectionChoice.h"
#include "document/StartupOptions.h"
#include "base/LangString.h"
#include "controls/ChooserFolders.h"
#include "controls/UserMessages.h"
#include "mainwnd/CommandRouting.h"
#include "mainwnd/FrameHost.h"
#include "mainwnd/ListPrintPreview.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/print.h>
#include <wx/utils.h>

#include <memory>

namespace vr {

CTamDocManager::CTamDocManager() : wxDocManager(0, false)
{
    // Here rather than in the base constructor, so that the history is ours (8 entries).
    Initialize();
    // Save is offered exactly while the collection has unsaved changes.
    Bind(wxEVT_UPDATE_UI, [this](wxUpdateUIEvent& event) {
        CTamDoc* doc = GetTamDocument();
        event.Enable(doc && doc->IsModified());
    }, wxID_SAVE);
    // New, Open, Save and Save As are the manager's own.
    for (int id : {command::kFileNew, command::kFileOpen, command::kFileSave, command::kFileSaveAs})
        NoteCommandBound(id);
    // Print and Print Preview show the main list, with the program's paper and printer rather
    // than the manager's own.
    const auto hasList = [](wxUpdateUIEvent& event) { event.Enable(GetPrintedView() != nullptr); };
    BindCommand(*this, wxID_PRINT, [this](wxCommandEvent&) { PrintList(); }, hasList);
    BindCommand(*this, wxID_PREVIEW, [this](wxCommandEvent&) { PreviewList(); }, hasList);
}

CTamDocManager::~CTamDocManager() = default;

bool CTamDocManager::TryBefore(wxEvent& event)
{
    if (event.GetEventType() == wxEVT_MENU && event.GetId() == wxID_PRINT_SETUP && wxTheApp &&
        wxTheApp->ProcessEventLocally(event))
        return true;
    return wxDocManager::TryBefore(event);
}

CTamView* CTamDocManager::GetPrintedView()
{
    IFrameHost* host = GetFrameHost();
    CTamView* view = host ? host->GetMainView() : nullptr;
    return view && view->GetList() ? view : nullptr;
}

void CTamDocManager::PrintList()
{
    CTamView* view = GetPrintedView();
    if (!view)
        return;
    IFrameHost* host = GetFrameHost();
    wxPrintData* printData = host->GetProgramPrintData();
    ProposePrintFileFor(printData);
    std::unique_ptr<wxPrintout> printout(view->OnCreatePrintout());
    wxPrintDialogData data = printData ? wxPrintDialogData(*printData) : wxPrintDialogData();
    wxPrinter printer(&data);
    // the printer and paper chosen in the dialog serve the next job too
    if (printer.Print(host->GetMainFrame(), printout.get(), true) && printData)
        *printData = printer.GetPrintDialogData().GetPrintData();
}

void CTamDocManager::PreviewList()
{
    CTamView* view = GetPrintedView();
    if (!view)
        return;
    IFrameHost* host = GetFrameHost();
    // the preview's Print button prints with this data
    ProposePrintFileFor(host->GetProgramPrintData());
    auto* preview = new CListPrintPreview(view->OnCreatePrintout(), view->OnCreatePrintout(), host->GetProgramPrintData());
    if (!preview->IsOk()) {
        delete preview;
        return;
    }
    CTamMainFrame* frame = host->GetMainFrame();
    wxString title = wxS("Print Preview");
    if (wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr)
        if (wxMenuItem* item = bar->FindItem(wxID_PREVIEW))
            title = item->GetItemLabelText();
    wxPreviewFrame* previewFrame = CreatePreviewFrame(preview, frame, title);
    previewFrame->Initialize();
    if (auto* listFrame = dynamic_cast<CListPreviewFrame*>(previewFrame))
        listFrame->ShowInFront();
    else
        previewFrame->Show();
}

void CTamDocManager::ProposePrintFileFor(wxPrintData* data)
{
    CTamDoc* doc = GetTamDocument();
    if (!data || !doc)
        return;
    ProposePrintFile(*data, PrintFileProposal(doc->GetFilename(), doc->GetUserReadableName(), wxGetHomeDir()));
}

wxPreviewFrame* CTamDocManager::CreatePreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent, const wxString& title)
{
    IFrameHost* host = GetFrameHost();
    return new CListPreviewFrame(preview, parent, title, host ? host->GetMainFrame() : nullptr);
}

wxDocTemplate* CTamDocManager::AddTamTemplate()
{
    // The manager owns its templates.
    m_template = new wxDocTemplate(this, wxS("Vandrel Files"), wxS("*.tam"), wxString(), wxS("tam"),
                                   wxS("Vandrel.Document"), wxS("Vandrel View"),
                                   CLASSINFO(CTamDoc), CLASSINFO(CTamView));
    return m_template;
}

CTamDoc* CTamDocManager::GetTamDocument()
{
    const wxList& docs = GetDocuments();
    return docs.empty() ? nullptr : dynamic_cast<CTamDoc*>(static_cast<wxDocument*>(docs.front()));
}

wxDocument* CTamDocManager::CreateDocument(const wxString& pathIn, long flags)
{
    if (!m_template)
        return nullptr;
    const bool isNew = (flags & wxDOC_NEW) != 0;
    wxString path = pathIn;
    if (!isNew && path.empty()) {
        // wx's chooser opens in its last folder, which it would take from the recent files
        SetLastDirectory(ChooserFolder(kCollectionFileChooser));
        wxDocTemplate* templates[] = {m_template};
        if (!SelectDocumentPath(templates, 1, path, flags))
            return nullptr;
        RememberChooserFolder(kCollectionFileChooser, path);
    }

    // a protected collection asks for its password before anything else happens
    if (!isNew && !MayOpen(path))
        return nullptr;

    CTamDoc* doc = GetTamDocument();
    const bool created = doc == nullptr;
    if (created) {
        doc = dynamic_cast<CTamDoc*>(m_template->CreateDocument(path, flags));
        if (!doc)
            return nullptr;
        doc->SetDocumentName(m_template->GetDocumentName());
        // the main view (after the filter strip) takes the commands
        for (wxObject* object : doc->GetViews())
            if (auto* view = dynamic_cast<CTamView*>(object)) {
                view->Activate(true);
                break;
            }
    } else if (!doc->OnSaveModified()) {
        return nullptr;
    }

    if (isNew)
        return NewDocument(doc, created);

    if (OpenInto(doc, path))
        return doc;
    // The reason has been shown. What a failed load read stays, untitled and unmodified; at
    // start-up there is a new collection instead.
    if (created)
        doc->OnNewDocument();
    return nullptr;
}

bool CTamDocManager::MayOpen(const wxString& path)
{
    // a file that cannot be read is reported by the open itself
    if (!wxFileName::IsFileReadable(path))
        return true;
    CDocHeader header;
    CUserMessage problem;
    if (!CTamFileFormat::ReadHeaderOnly(path, header, &problem)) {
        ShowUserMessage(problem);
        return false;
    }
    if (header.passwordText.empty())
        return true;
    return AskCollectionPassword(wxTheApp ? wxTheApp->GetTopWindow() : nullptr, header.passwordText, header.title,
                                 header.owner);
}

bool CTamDocManager::OpenInto(CTamDoc* doc, const wxString& path)
{
    if (!doc->OnOpenDocument(path))
        return false;
    // a partly rescued collection is not bound to the damaged file and is no recent file
    if (doc->GetDocumentSaved())
        AddFileToHistory(path);
    return true;
}

wxDocument* CTamDocManager::NewDocument(CTamDoc* doc, bool created)
{
    wxFileHistory* history = GetFileHistory();
    const wxString lastFile = history && history->GetCount() > 0 ? history->GetHistoryFile(0) : wxString();
    const CNewDocumentDecision decision = DecideNewDocument(doc->GetCore().GetCollection().GetCollectionKind(), lastFile);
    uint8_t kind = decision.kind;
    bool ask = decision.action == CNewDocumentDecision::Action::Ask;
    if (decision.action == CNewDocumentDecision::Action::ReopenLast) {
        if (MayOpen(decision.path) && OpenInto(doc, decision.path))
            return doc;
        // The last collection cannot be read: coins, unless the user chooses otherwise.
        kind = 0;
        ask = true;
    }
    if (ask) {
        const CNewCollectionRequest request = AskNewCollection(wxTheApp ? wxTheApp->GetTopWindow() : nullptr);
        if (!request.accepted)
            return nullptr;
        if (!request.fileToOpen.empty()) {
            if (MayOpen(request.fileToOpen) && OpenInto(doc, request.fileToOpen))
                return doc;
            if (created)
                doc->OnNewDocument();
            return nullptr;
        }
        kind = request.kind;
    }
    doc->SetCollectionKind(kind);
    return doc->OnNewDocument() ? doc : nullptr;
}

wxString CTamDocManager::MakeNewDocumentName() { return CLangString(61440).GetText(); }

namespace {

// The File menu's recent files are the program's own list, kept in its settings. GTK's file
// history also hands every file to the desktop's recent-files store, which reads and writes the
// user's whole desktop history (a file that only grows) at each start: that stays out.
class CRecentFileHistory : public wxFileHistory
{
public:
    using wxFileHistory::wxFileHistory;

    void AddFileToHistory(const wxString& file) override { wxFileHistoryBase::AddFileToHistory(file); }
};

} // namespace

wxFileHistory* CTamDocManager::OnCreateFileHistory() { return new CRecentFileHistory(kRecentFileCount); }

void CTamDocManager::AddFileToHistory(const wxString& file)
{
    wxDocManager::AddFileToHistory(file);
    SaveFileHistoryToSettings();
}

void CTamDocManager::RemoveFileFromHistory(size_t i)
{
    wxDocManager::RemoveFileFromHistory(i);
    SaveFileHistoryToSettings();
}

void CTamDocManager::LoadFileHistoryFromSettings()
{
    wxFileHistory* history = GetFileHistory();
    if (!history)
        return;
    while (history->GetCount() > 0)
        history->RemoveFileFromHistory(0);
    const std::vector<wxString> files = LoadRecentFileList();
    // The history puts each added file first: add the oldest first.
    for (auto it = files.rbegin(); it != files.rend(); ++it)
        history->AddFileToHistory(*it);
}

void CTamDocManager::SaveFileHistoryToSettings()
{
    wxFileHistory* history = GetFileHistory();
    if (!history)
        return;
    std::vector<wxString> files;
    for (size_t i = 0; i < history->GetCount(); ++i)
        files.push_back(history->GetHistoryFile(i));
    SaveRecentFileList(files);
}

} // namespace vr
