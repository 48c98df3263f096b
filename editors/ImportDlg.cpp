/*
 * Runs the import command from choosing a file to the final report, with a preview dialog in the
 * middle. RunImportCommand reads the file into a list of rows, lets CImportDlg show them, and
 * passes the full list to RunImport together with the field ids and choices taken from the dialog.
 * The dialog holds only a reference to those rows and shows a second list that ShowRows refills
 * when the header box changes. The parent window, file chooser and reading limits are
 * function-level statics, so they can be set before the command runs and stay in force between
 * runs.
 */
#include "editors/ImportDlg.h"

#include "base/AppContext.h"
#include "controls/WindowHost.h"
#include "base/LangString.h"
#include "controls/ChooserFolders.h"
#include "controls/ImageButton.h"
#include "controls/ReadingProgress.h"
#include "controls/SideBanner.h"
#include "document/DocSettings.h"
#include "document/HelpTopics.h"
#include "document/ImportCommand.h"
#include "document/ItemCommands.h"
#include "document/TamDocCore.h"
#include "editors/EditorSettings.h"
#include "exchange/ImportReader.h"
#include "exchange/ImportRow.h"
#include "controls/AppIcons.h"
#include "mainwnd/FilteredCollectionList.h"
#include "controls/HelpBook.h"
#include "controls/WindowHelpers.h"
#include "mainwnd/FrameHost.h"
#include "mainwnd/TamMainFrame.h"

#include <wx/artprov.h>
#include <wx/checkbox.h>
#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/utils.h>
#include <wx/wupdlock.h>

#include <algorithm>
#include <functional>

namespace vr {

namespace {

// Removes the keyboard shortcut mark, so that a button text like "&Import" can serve as the
// banner's title "Import".
wxString WithoutAmpersand(const wxString& text)
{
    wxString out = text;
    out.Replace(wxS("&"), wxString());
    return out;
}

} // namespace

CImportDlg::CImportDlg(wxWindow* parent, CTamDocCore& doc, CItemList& rows)
    : CResizableDlg(parent, CLangString(14503).GetText()), m_doc(doc), m_rows(rows)
{
    // With no main frame or no open collection document the list is created without a source.
    m_list = new CFilteredCollectionList;
    // the column titles and the field menu follow the open document's collection
    if (CTamMainFrame* frame = GetMainFrame())
        if (ICollectionDocument* owner = frame->GetCollectionDocument())
            m_list->SetSource(&owner->GetListSource());
    m_list->Create(this, kListId);
    m_list->EnableGridLines(true);
    m_list->EnableColumnDrag(true);
    m_list->SetDefaultBackground(m_list->GetListBackground());
    m_list->ReloadColors(false);

    m_zeroYear = new wxCheckBox(this, kZeroYearId, CLangString(14504).GetText());
    // The year choice starts from the stored setting, while the header box starts unticked each
    // time.
    m_zeroYear->SetValue(ImportZeroYearAsNotSet());
    m_header = new wxCheckBox(this, kHeaderId, CLangString(14505).GetText());
    m_header->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { ShowRows(); });

    m_help = new CImageButton(this, kHelpId, CLangString(12073).GetText());
    m_help->SetIcon(wxArtProvider::GetBitmap(wxART_HELP, wxART_BUTTON, wxSize(16, 16)), wxNullBitmap, false);
    const wxString helpTip = CLangString(12082).GetText();
    m_help->SetTooltipText(&helpTip);
    m_help->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { ShowHelpTopic(kHelpTopicImport); });
    // Puts Help before OK in the tab order, matching the left-to-right order that LayoutControls
    // gives the buttons.
    m_help->MoveBeforeInTabOrder(GetOkButton());
    GetOkButton()->SetLabel(CLangString(12074).GetText());
    GetOkButton()->SetIcon(DrawToolPicture(Emblem::Import, Badge::None, 16), wxNullBitmap, false);

    // LayoutControls uses the list, both boxes and the Help button without null checks, so they
    // are all created before the dialog is set up for resizing.
    InitResizable(kHelpTopicImport);
    SetIcons(DrawProgramIcons());
    GetBanner()->SetIcon(DrawToolPicture(Emblem::Import, Badge::None, 32));
    GetBanner()->SetTitle(WithoutAmpersand(CLangString(12074).GetText()));
    GetBanner()->SetCaption(CLangString(14501).GetText());

    // This first call makes the columns and sets the state of the OK button, so it needs the list
    // and the header box in place.
    ShowRows();
    m_list->SetFocus();
}

// Runs however the dialog was closed, so the position is kept after Cancel too.
CImportDlg::~CImportDlg()
{
    const wxRect place = PlaceToStore();
    SetImportDialogPosition(place.x, place.y);
}

wxPoint CImportDlg::OpeningPosition(const wxSize& size) const
{
    // where it was closed, brought onto a display there is now
    return FitRectOnDisplays(wxRect(wxPoint(ImportDialogX(), ImportDialogY()), size)).GetPosition();
}

bool CImportDlg::IsFirstRowHeader() const { return m_header->GetValue(); }

bool CImportDlg::IsZeroYearNotSet() const { return m_zeroYear->GetValue(); }

std::vector<int> CImportDlg::GetFieldIds() const
{
    std::vector<int> ids;
    const CListLayout& layout = m_list->GetLayout();
    for (int i = 0; i < m_list->GetColumnCount(); ++i) {
        // A position without a column still adds a 0. Leaving it out would shift the later ids
        // onto the wrong values of each row.
        const CListColumn* column = layout.FindColumnAt(i);
        ids.push_back(column ? static_cast<int>(column->id) : 0);
    }
    return ids;
}

bool CImportDlg::TransferDataFromWindow()
{
    wxBusyCursor wait;
    // Stored before the base class answers, so the setting is kept even if that answer is false.
    SetImportZeroYearAsNotSet(IsZeroYearNotSet());
    return CResizableDlg::TransferDataFromWindow();
}

void CImportDlg::ShowRows()
{
    // The list was given the address of m_shown on the first run, so the same object is refilled
    // and not replaced. With 10 rows and the header box ticked, the rows at index 1 to 9 are
    // shown.
    m_shown.RemoveAll();
    for (size_t i = IsFirstRowHeader() ? 1 : 0; i < m_rows.GetCount(); ++i)
        m_shown.Add(m_rows.GetAt(i));
    wxWindowUpdateLocker noRedraw(m_list);
    if (m_columnsMade) {
        // the columns and the fields given to them stay
        m_list->SetItemCount(static_cast<long>(m_shown.GetCount()));
        m_list->Refresh();
    } else {
        // Happens once, from the constructor, when the header box is still unticked; the guesses
        // are therefore made with the file's first row included. Later calls leave the user's
        // column choices alone.
        m_columnsMade = true;
        // The first row shown decides the number of columns. The cast is unchecked, so the caller
        // must supply rows of type CImportRow.
        const int columns =
            m_shown.IsEmpty() ? 0 : static_cast<int>(static_cast<const CImportRow*>(m_shown.GetAt(0))->GetValueCount());
        m_list->SetImportRows(&m_shown, columns);
        const std::vector<unsigned> guessed =
            GuessImportColumns(m_shown, ImportGuesses(m_doc.GetCollection(), wxDateTime::Now().GetYear()));
        // Stops at the shorter of the guesses and the columns. A guess of 0 means no field was
        // found, and that column is left as it is.
        for (size_t i = 0; i < guessed.size() && static_cast<int>(i) < m_list->GetColumnCount(); ++i)
            if (guessed[i] != 0)
                m_list->AssignColumnId(static_cast<int>(i), guessed[i]);
    }
    // Nothing is left to import when, for example, the file has one row and it is marked as the
    // header.
    GetOkButton()->EnableWindow(!m_shown.IsEmpty());
}

void CImportDlg::LayoutControls(const wxSize& client)
{
    const int banner = CSideBanner::kHeight;
    const wxSize button = ButtonSize();
    if (CSideBanner* strip = GetBanner())
        strip->SetSize(0, 0, client.x, banner);
    // The buttons are placed from the right edge. With a client width of 600 and buttons 90 wide,
    // Help starts at 300, OK at 400 and Cancel at 500, which leaves gaps of 10.
    const int top = client.y - button.y - 5;
    m_help->SetSize(client.x - 3 * button.x - 30, top, button.x, button.y);
    GetOkButton()->SetSize(client.x - 2 * button.x - 20, top, button.x, button.y);
    GetCancelButton()->SetSize(client.x - button.x - 10, top, button.x, button.y);
    // The two boxes one above the other, beside the buttons and centred on their line. A box
    // here is taller than the line leaves room for: the pair moves up to stay inside the window,
    // and the list ends above it.
    const int boxHeight = m_zeroYear->GetBestSize().y;
    // In the same example this is 600 - 270 - 33 - 5 = 292, so the boxes run from 5 to 297 and end
    // 3 short of Help.
    const int boxWidth = std::max(0, client.x - 3 * button.x - 33 - 5);
    int zeroYearTop = client.y - button.y - boxHeight / 2 - 5;
    int headerTop = client.y + boxHeight / 2 - button.y - 5;
    // For a client height of 300, buttons 28 high and boxes 24 high, the tops are 255 and 279. The
    // lower box would end at 303, past the limit of 298, so both move up by 5 to 250 and 274.
    const int overflow = std::max(0, headerTop + boxHeight - (client.y - 2));
    zeroYearTop -= overflow;
    headerTop -= overflow;
    m_zeroYear->SetSize(5, zeroYearTop, boxWidth, boxHeight);
    m_header->SetSize(5, headerTop, boxWidth, boxHeight);
    const int listTop = banner + 5;
    // The smaller height wins, which keeps the list at least 3 above the upper box; in the example
    // it ends at 247. In a very low window the height stops at 0 and does not turn negative.
    m_list->SetSize(5, listTop, client.x - 10,
                    std::max(0, std::min(client.y - button.y - banner - 20, zeroYearTop - 3 - listTop)));
}

namespace {

const wxChar* const kImportChooser = wxS("Import");

// The window the import's windows open over, from InstallImportDialog.
DialogParent& ImportParent()
{
    static DialogParent parent;
    return parent;
}

// The filter index and the path are changed only on OK. The index goes in as the filter to open
// with and comes back as the one chosen.
bool DesktopFileChooser(const wxString& title, const wxString& filters, int& filterIndex, wxString& path)
{
    wxFileDialog dialog(ParentOf(ImportParent()), title, ChooserFolder(kImportChooser), wxString(), filters,
                        wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    dialog.SetFilterIndex(filterIndex);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    filterIndex = dialog.GetFilterIndex();
    path = dialog.GetPath();
    RememberChooserFolder(kImportChooser, path);
    return true;
}

// Starts as the desktop's chooser; SetImportFileChooser assigns through this reference.
ImportFileChooser& FileChooser()
{
    static ImportFileChooser chooser = &DesktopFileChooser;
    return chooser;
}

// Step 1: the file; empty on Cancel. The filter chosen is kept and gives the separator.
wxString ChooseImportFile(wxChar& separator)
{
    // The stored filter counts from 1 and the chooser's index from 0: a stored 2 opens with index
    // 1, and index 1 is stored as 2 again. Cancel leaves the stored filter unchanged.
    int index = LastImportFilter() - 1;
    wxString path;
    if (!FileChooser()(CLangString(14502).GetText(), ImportFileFilters(), index, path) || path.empty())
        return wxString();
    const int filter = index + 1;
    SetLastImportFilter(filter);
    separator = ImportSeparatorOfFilter(filter);
    return path;
}

ImportLimits& ReadingLimits()
{
    static ImportLimits limits;
    return limits;
}


// Returns true only if at least one row was imported; Cancel at any step and a failed reading both
// give false.
bool RunImportCommand(CTamDocCore& doc)
{
    wxChar separator = wxS(',');
    const wxString path = ChooseImportFile(separator);
    if (path.empty())
        return false;
    // Declared outside the blocks below because the dialog refers to these rows and RunImport
    // needs them after the dialog is gone.
    CItemList rows(true);
    wxString message;
    bool cancelled = false;
    {
        wxBusyCursor wait;
        doc.BeginProgress(100);
        // Handed to the reader by std::ref, so the calls reach this object and not a copy. The
        // block ends it, and the busy cursor, before any message is shown.
        CReadingProgress progress(CLangString(14502).GetText(), path, ParentOf(ImportParent()));
        message = ReadImportFile(path, separator, rows, std::ref(progress), ReadingLimits(), &cancelled);
        doc.EndProgress();
    }
    // Tested before the message, so a reading the user stopped ends without a message box.
    if (cancelled)
        return false;
    if (!message.empty()) {
        // A file without data is reported as information, any other message as an error; the two
        // are told apart by comparing the text.
        WindowHost().ShowMessage(message, wxOK | (message == ImportNoDataMessage(path) ? wxICON_INFORMATION : wxICON_ERROR));
        return false;
    }
    ImportChoices choices;
    std::vector<int> fieldIds;
    {
        CImportDlg dialog(ParentOf(ImportParent()), doc, rows);
        if (dialog.ShowModal() != wxID_OK)
            return false;
        // The answers are copied out while the dialog still exists; it is destroyed at the end of
        // this block, before the import starts.
        choices.firstRowIsHeader = dialog.IsFirstRowHeader();
        choices.zeroYearAsNotSet = dialog.IsZeroYearNotSet();
        fieldIds = dialog.GetFieldIds();
    }
    choices.autoNumber = AutoNumberNewCollectibles();
    ImportOutcome outcome;
    {
        wxBusyCursor wait;
        // Gets all the rows, the header row included; firstRowIsHeader tells it about that row.
        outcome = RunImport(doc, rows, fieldIds, choices);
    }
    WindowHost().ShowMessage(FormatImportReport(outcome, fieldIds, path), wxOK | wxICON_INFORMATION);
    return outcome.imported > 0;
}

} // namespace

void SetImportReadingLimits(const ImportLimits& limits) { ReadingLimits() = limits; }

void SetImportFileChooser(ImportFileChooser chooser)
{
    FileChooser() = chooser ? std::move(chooser) : ImportFileChooser(&DesktopFileChooser);
}

void InstallImportDialog(DialogParent parent)
{
    ImportParent() = std::move(parent);
    // The handler captures nothing and looks up the parent at each run, so a later call with
    // another parent takes effect for it too.
    SetCommandHandler(command::kImport, [](const CommandContext& context) { return RunImportCommand(context.doc); });
}

} // namespace vr
