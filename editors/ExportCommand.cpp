/*
 * Runs the two commands that write items or a list view to a file the user picks. Both fill an
 * ExportChoice and pass it to one chooser loop, which returns a path only once its extension names
 * a format the command writes; an empty path means the user cancelled. Then follow the options
 * dialog for XML, the writer, and either an error message or an event sound. The view command can
 * also open the written file.
 */
#include "editors/ExportCommand.h"

#include "controls/ControlTexts.h"
#include "controls/UserMessages.h"
#include "controls/WindowHost.h"
#include "base/EventSounds.h"
#include "base/LangString.h"
#include "base/UrlLauncher.h"
#include "controls/ChooserFolders.h"
#include "document/ProgramCommands.h"
#include "document/TamDocCore.h"
#include "editors/EditorSettings.h"
#include "exchange/ExportFormat.h"
#include "exchange/ItemExport.h"
#include "exchange/ListViewExport.h"
#include "mainwnd/WindowSettings.h"
#include "model/ItemList.h"

#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/filedlgcustomize.h>
#include <wx/filename.h>

#include <algorithm>

namespace vr {

// The last used filter is stored as a position in this list, so reordering the entries changes
// what a stored number selects.
const wxChar* const kExportFilters =
    wxS("ASCII Text file (*.txt)|*.txt|XML Table (*.xml)|*.xml|MS Excel file (*.xls)|*.xls|Web page (*.htm)|*.htm|"
        "Web page with images (*.html)|*.html|CSV (semicolon divider) (*.csv)|*.csv|SQL-Scripts (*.sql)|*.sql");
const wxChar* const kSaveViewFilters =
    wxS("Styled Web Page, HTML (*.html)|*.html|Simple Web Page, HTM (*.htm)|*.htm|Rich Text Format, RTF (*.rtf)|*.rtf|"
        "ASCII Text file (*.txt)|*.txt|XML Table (*.xml)|*.xml|MS Excel file (*.xls)|*.xls|"
        "CSV (semicolon divider) (*.csv)|*.csv");

namespace {

constexpr unsigned kIdsReplaceFile = 64164;   // the file
constexpr unsigned kIdsTypeNotWritten = 64165; // the file

// The title of a command's chooser: its text without "&", cut at its first line break (unless
// the text starts with one), without dots and blanks at either end.
wxString CommandTitle(unsigned command)
{
    wxString text = CLangString(command).GetText();
    text.Replace(wxS("&"), wxString());
    const size_t lineBreak = text.find('\n');
    // "&Save View...\nSaves it" is cut to "Save View..." here and ends as "Save View". A cut at
    // position 0 would leave nothing; the trim below removes such a break instead.
    if (lineBreak != wxString::npos && lineBreak != 0)
        text.Truncate(lineBreak);
    text.Trim(true).Trim(false);
    while (!text.empty() && (text[0] == '.' || text[0] == ' '))
        text.Remove(0, 1);
    while (!text.empty() && (text.Last() == '.' || text.Last() == ' '))
        text.RemoveLast();
    return text;
}

} // namespace

wxString DefaultExportName(const wxString& pattern)
{
    if (pattern.empty())
        return wxString();
    return wxDateTime::Now().Format(pattern);
}

wxString ChooseExportTarget(wxWindow* parent, const ExportChoice& choice)
{
    wxString name = choice.defaultName;
    wxString folder = ChooserFolder(choice.chooser);
    // Each turn opens a new dialog; after a refused choice it starts from that choice's name and
    // folder, so the user can correct it.
    for (;;) {
        wxFileDialog dialog(parent, choice.title, folder, name, choice.filters, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        // a stored index past the list (an edited settings file) takes the first filter
        const int filterCount = static_cast<int>(choice.filters.Freq(wxS('|')) + 1) / 2;
        // A list of n filters holds 2n - 1 bars: the seven export filters have 13, and (13 + 1) /
        // 2 is 7.
        const int last = ChooserLastFilter(choice.lastSelectionKey);
        // Stored numbers start at 1, the dialog's at 0: a stored 3 selects index 2, while 0 or 8
        // selects index 0.
        dialog.SetFilterIndex(last >= 1 && last <= filterCount ? last - 1 : 0);
        if (choice.customize)
            dialog.SetCustomizeHook(*choice.customize);
        if (dialog.ShowModal() != wxID_OK)
            return wxString();
        SetChooserLastFilter(choice.lastSelectionKey, dialog.GetFilterIndex() + 1);
        wxString path = dialog.GetPath();
        RememberChooserFolder(choice.chooser, path);
        // GTK's chooser leaves a name without an extension as it was typed
        if (wxFileName(path).GetExt().empty()) {
            // The dialog's own overwrite prompt knew only the name as typed. "view" becomes
            // "view.html" here, which may exist, so the question is asked again for the full name.
            path += wxS(".html");
            if (wxFileName::FileExists(path) &&
                WindowHost().ShowMessage(WholeLangTextWith(kIdsReplaceFile, path),
                                      wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION) != wxYES) {
                name = wxFileName(path).GetFullName();
                folder = wxFileName(path).GetPath();
                continue;
            }
        }
        // The extension decides the format, not the filter picked in the dialog. `writes` has to
        // be set, as calling an empty std::function throws.
        if (choice.writes(ExportFormatFromFileName(path)))
            return path;
        WindowHost().ShowMessage(WholeLangTextWith(kIdsTypeNotWritten, path), wxOK | wxICON_EXCLAMATION);
        name = wxFileName(path).GetFullName();
        folder = wxFileName(path).GetPath();
    }
}

bool RunItemExport(wxWindow* parent, const ICollectionAccess* collection, const CItemList& items,
                   bool currentContainer)
{
    ExportChoice choice;
    choice.title = wxS("Export");
    choice.chooser = wxS("Export");
    choice.filters = kExportFilters;
    choice.lastSelectionKey = wxS("ExportLastSelection");
    if (currentContainer)
        choice.defaultName = DefaultExportName(ExportFileNamePattern());
    choice.writes = [](ExportFormat format) { return GetExportFormat(format).ExportsItems(); };
    const wxString path = ChooseExportTarget(parent, choice);
    if (path.empty())
        return false;
    CExportOptions options = MakeItemExportOptions(path);
    // Cancelling the XML options ends the command before anything is written.
    if (options.GetFormat() == ExportFormat::Xml && options.EditXmlOptions(wxS("Export"), path) != kDialogOk)
        return false;
    CUserMessage error;
    if (!ExportItems(collection, items, path, options, &error)) {
        ShowUserMessage(error);
        return false;
    }
    PlayEventSound(wxS("Export"));
    return true;
}

namespace {

// The box inside Save View's chooser: open the file once it is written.
class CAutoOpenHook : public wxFileDialogCustomizeHook
{
public:
    void AddCustomControls(wxFileDialogCustomize& customizer) override
    {
        // Runs for each new dialog, so a chooser that comes again gets a fresh box with the
        // setting as it then stands.
        m_box = customizer.AddCheckBox(CLangString(12988).GetText());
        m_box->SetValue(OpenSavedViewFile());
    }
    void TransferDataFromCustomControls() override
    {
        // wx calls this when the dialog is accepted, so Cancel leaves the setting alone.
        // RunSaveView later reads the setting, because the box is gone with its dialog.
        if (m_box)
            SetOpenSavedViewFile(m_box->GetValue());
    }

private:
    wxFileDialogCheckBox* m_box = nullptr;
};

} // namespace

bool RunSaveView(wxWindow* parent, const IListViewTable& table)
{
    // The choice holds a bare pointer to this hook, which therefore has to outlive the chooser.
    CAutoOpenHook autoOpen;
    ExportChoice choice;
    choice.title = CommandTitle(command::kSaveView);
    choice.chooser = wxS("SaveView");
    choice.filters = kSaveViewFilters;
    choice.lastSelectionKey = wxS("SaveViewLastSelection");
    choice.defaultName = DefaultExportName(SaveViewFileNamePattern());
    choice.writes = IsListViewFormat;
    choice.customize = &autoOpen;
    const wxString path = ChooseExportTarget(parent, choice);
    if (path.empty())
        return false;
    CExportOptions options(path);
    options.indent = options.oneTagPerLine = options.writeEmptyTags = true;
    if (options.GetFormat() == ExportFormat::Xml && options.EditXmlOptions(wxS("SaveView"), path) != kDialogOk)
        return false;
    ListViewColours colours;
    colours.odd = static_cast<uint32_t>(ListRowColor1());
    colours.even = static_cast<uint32_t>(ListRowColor2());
    CUserMessage error;
    if (!SaveListView(table, path, options, colours, &error)) {
        ShowUserMessage(error);
        return false;
    }
    PlayEventSound(wxS("SaveView"));
    // the desktop's application for the file, never a shell
    if (OpenSavedViewFile())
        UrlLauncher().OpenDocument(path);
    return true;
}

void InstallExportCommand(DialogParent parent)
{
    // The handler owns `parent` and resolves it to a window at each run, not at registration. A
    // context without items exports nothing.
    SetCommandHandler(command::kExport, [parent = std::move(parent)](const CommandContext& context) {
        if (!context.items)
            return false;
        return RunItemExport(ParentOf(parent), &context.doc.GetCollection(), *context.items, context.currentContainer);
    });
}

} // namespace vr
