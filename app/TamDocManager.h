#pragma once
// The document manager of the one collection document: File > New and File > Open refill the
// same document instead of replacing it, and the recent-file list of 8 lives in the settings
// store.
#include <wx/docview.h>

class wxPrintData;

namespace vr {

class CTamDoc;
class CTamView;

class CTamDocManager : public wxDocManager
{
public:
    CTamDocManager();
    ~CTamDocManager() override;

    // The single-document template joining the document and the main view.
    wxDocTemplate* AddTamTemplate();

    // Without a path and wxDOC_NEW, asks for the file. The first call makes the document; a
    // later one refills it after the user agreed to leave the open collection. A file that is no
    // collection, or whose password is not given, leaves the open collection as it was; a load
    // that fails half way leaves what it read, untitled, or at start-up a new collection.
    wxDocument* CreateDocument(const wxString& path, long flags = 0) override;
    wxString MakeNewDocumentName() override;
    wxFileHistory* OnCreateFileHistory() override;
    void AddFileToHistory(const wxString& file) override;
    void RemoveFileFromHistory(size_t i) override;

    CTamDoc* GetTamDocument();
    // Fills the recent-file list from the settings store.
    void LoadFileHistoryFromSettings();

protected:
    // The preview's window, with the bar in the interface language.
    wxPreviewFrame* CreatePreviewFrame(wxPrintPreviewBase* preview, wxWindow* parent, const wxString& title) override;
    // File > Print Setup goes to the application, whose print data Page Setup shares; wx's own
    // handler would answer it first with a page-setup dialog over print data of its own.
    bool TryBefore(wxEvent& event) override;

private:
    // The main view while it has a list to print; null otherwise.
    static CTamView* GetPrintedView();
    // File > Print: GTK's print dialog, then the list on the chosen printer.
    void PrintList();
    // File > Print Preview: the list's pages in a preview window.
    void PreviewList();
    // GTK's "Print to File" proposes the collection's name in its folder.
    void ProposePrintFileFor(wxPrintData* data);
    void SaveFileHistoryToSettings();
    // A new document: the start-up settings or the new-collection dialog choose its kind, or a
    // file to open instead.
    wxDocument* NewDocument(CTamDoc* doc, bool created);
    // Reads a file into the document; on failure the document is left for the caller to mend.
    bool OpenInto(CTamDoc* doc, const wxString& path);
    // Before every way of opening a collection file (File > Open, the recent files, the command
    // line, Open... of the new-collection dialog, the last file at start-up): reads the header
    // alone; a file that is no collection gives "Unable to open specified file.", a protected
    // one asks for its password (three tries). True when the open may go on.
    bool MayOpen(const wxString& path);

    wxDocTemplate* m_template = nullptr;
};

} // namespace vr
