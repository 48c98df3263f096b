/*
 * Runs a CSubmitJob on a worker thread behind a dialog and shows its position, its log and the
 * link to the collection. The worker reaches the window through queued thread events for log lines
 * and a CallAfter for the proxy question, while the window polls the job with two 500 ms timers.
 * Two atomic flags join the sides: m_cancel tells the worker to stop, m_workerRunning tells the
 * window that it has not ended yet. Start sets the flags and launches the thread; Cancel either
 * finishes at once or waits by timer until the worker is done, and Finish joins the thread before
 * the dialog ends.
 */
#include "editors/SubmitDlg.h"

#include "controls/WindowHost.h"
#include "base/FileIO.h"
#include "controls/ChooserFolders.h"
#include "controls/ImageButton.h"
#include "controls/MenuHyperlink.h"
#include "controls/SideBanner.h"
#include "document/HelpTopics.h"
#include "editors/EditorSettings.h"
#include "editors/ProxyAuthDlg.h"
#include "exchange/RemoteDbForm.h"
#include "exchange/ServerSettings.h"
#include "controls/AppIcons.h"
#include "controls/HelpBook.h"
#include "controls/WindowHelpers.h"

#include <wx/dcmemory.h>
#include <wx/filedlg.h>
#include <wx/gauge.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <memory>
#include <optional>
#include <system_error>

namespace vr {

namespace {

// AddLog posts with this id and the CLogDlg constructor binds OnLogLine to it; the two must agree
// or log lines are lost without a sign.
constexpr int kLogLineEvent = 30100;

// A text of the web account's section with its "%s" replaced by the value.
wxString FilledRemoteDbText(unsigned id, const wxString& value)
{
    wxString text = CRemoteDbString(id).GetText();
    // Only the first "%s" is replaced, and as plain text rather than by a format call, so percent
    // signs in a user name or a path stay as they are.
    text.Replace(wxS("%s"), value, false);
    return text;
}
constexpr int kGap = 8;
// The constructor reads the window's place from this section and the destructor writes it back
// there.
const wxChar* const kPlacementSection = wxS("DlgRDSubmit");

// A round picture of `size` in a colour, with a letter on it when one is given.
wxBitmap RoundPicture(const wxColour& colour, const wxString& letter)
{
    const int size = CLogList::kIconSize;
    // Pixels left in this colour turn transparent below, so the circle and the letter have to be
    // drawn in other colours.
    const wxColour mask(240, 240, 255);
    wxBitmap bitmap(size, size, 24);
    {
        // The inner block ends the DC's life and so releases the bitmap, which must not be
        // selected into a DC while a mask is made from it.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(mask));
        dc.Clear();
        dc.SetPen(wxPen(colour.ChangeLightness(70)));
        dc.SetBrush(wxBrush(colour));
        // One pixel stays free on each side: at size 16 the circle is 14 by 14.
        dc.DrawEllipse(1, 1, size - 2, size - 2);
        if (!letter.empty()) {
            dc.SetFont(wxFont(wxFontInfo(8).Bold()));
            dc.SetTextForeground(*wxWHITE);
            const wxSize extent = dc.GetTextExtent(letter);
            dc.DrawText(letter, (size - extent.x) / 2, (size - extent.y) / 2);
        }
    }
    // The bitmap takes ownership of the mask, so it is not deleted here.
    bitmap.SetMask(new wxMask(bitmap, mask));
    return bitmap;
}

} // namespace

// --- the log list

CLogList::CLogList(wxWindow* parent, wxWindowID id)
    : wxVListBox(parent, id, wxDefaultPosition, wxSize(-1, 60), wxBORDER_SUNKEN)
{
    // Slot 0 stays an empty bitmap, so that an icon number is its own index in m_icons.
    for (int icon = 1; icon <= 3; ++icon)
        m_icons[icon] = IconPicture(icon);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    Bind(wxEVT_RIGHT_UP, &CLogList::OnRightUp, this);
    Bind(wxEVT_MENU, &CLogList::OnMenu, this, kSaveLogId);
    Bind(wxEVT_MENU, &CLogList::OnMenu, this, kClearLogId);
    Bind(wxEVT_MENU, &CLogList::OnMenu, this, kCopyLineId);
}

wxBitmap CLogList::IconPicture(int icon)
{
    switch (icon) {
    case 1: return RoundPicture(wxColour(0x1E, 0x64, 0xC8), wxS("i"));
    case 2: return RoundPicture(wxColour(0xC8, 0x1E, 0x1E), wxS("!"));
    case 3: return RoundPicture(wxColour(0x80, 0x80, 0x80), wxS("d"));
    default: return wxNullBitmap;
    }
}

void CLogList::AddLine(const LogWindowLine& line)
{
    m_lines.push_back(line);
    // The line is stored before the count grows, so that a row the list asks for already has its
    // data.
    SetItemCount(m_lines.size());
    RefreshRow(m_lines.size() - 1);
}

void CLogList::ClearLog()
{
    m_lines.clear();
    SetItemCount(0);
    Refresh();
}

// Rows share one height, enough for the icon or the text, whichever is taller: a text height of 13
// gives 18, one of 20 gives 22.
wxCoord CLogList::OnMeasureItem(size_t) const { return std::max(kIconSize + 2, GetCharHeight() + 2); }

// Paints the whole row in the system's colours. OnDrawItem picks its text colour by the same
// IsSelected test, so a change to one needs the other or selected text may become unreadable.
void CLogList::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const
{
    const bool selected = IsSelected(n);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_WINDOW)));
    dc.DrawRectangle(rect);
}

void CLogList::OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const
{
    if (n >= m_lines.size())
        return;
    const LogWindowLine& line = m_lines[n];
    // A number outside 1 to 3 draws no picture; the text still starts at the same place, 18 pixels
    // in, so the rows stay aligned.
    if (line.icon > 0 && line.icon <= 3 && m_icons[line.icon].IsOk())
        dc.DrawBitmap(m_icons[line.icon], rect.x + 1, rect.y + 1, true);
    dc.SetTextForeground(wxSystemSettings::GetColour(IsSelected(n) ? wxSYS_COLOUR_HIGHLIGHTTEXT : wxSYS_COLOUR_WINDOWTEXT));
    dc.DrawText(line.text, rect.x + kIconSize + 2, rect.y + 1);
}

// The caller owns the menu that is returned. The enabled items are a snapshot of the selection and
// the lines, so a menu has to be made anew for each showing.
wxMenu* CLogList::MakeMenu() const
{
    auto* menu = new wxMenu;
    menu->Append(kCopyLineId, CRemoteDbString(kRdbCopyLine).GetText());
    menu->Append(kSaveLogId, CRemoteDbString(kRdbSaveLog).GetText());
    menu->AppendSeparator();
    menu->Append(kClearLogId, CRemoteDbString(kRdbClearLog).GetText());
    menu->Enable(kCopyLineId, GetSelection() != wxNOT_FOUND);
    menu->Enable(kSaveLogId, !m_lines.empty());
    menu->Enable(kClearLogId, !m_lines.empty());
    return menu;
}

void CLogList::OnRightUp(wxMouseEvent& event)
{
    // The row under the mouse is selected before the menu is made, because MakeMenu enables the
    // copy item by the selection. A click below the last row keeps the selection as it was.
    const int row = VirtualHitTest(event.GetPosition().y);
    if (row != wxNOT_FOUND)
        SetSelection(row);
    // PopupMenu returns only after the menu has closed, so the menu can be deleted at the end of
    // this scope.
    std::unique_ptr<wxMenu> menu(MakeMenu());
    PopupMenu(menu.get(), event.GetPosition());
}

void CLogList::OnMenu(wxCommandEvent& event) { RunCommand(event.GetId()); }

// Serves both the context menu and the dialog's Ctrl+S. The shortcut does not pass through the
// menu's enabling, so each command copes with an empty list by itself.
void CLogList::RunCommand(int id)
{
    switch (id) {
    case kCopyLineId:
        if (const int row = GetSelection(); row != wxNOT_FOUND && static_cast<size_t>(row) < m_lines.size())
            CMenuHyperlink::CopyToClipboard(m_lines[static_cast<size_t>(row)].text);
        break;
    case kSaveLogId: SaveLogAs(); break;
    case kClearLogId: ClearLog(); break;
    default: break;
    }
}

void CLogList::SaveLogAs()
{
    if (m_lines.empty())
        return;
    // the chooser asks before a file is overwritten; once the user has said yes, it is
    const wxString chooser = wxS("WebLog");
    // A menu text may carry its shortcut after a tab; only the part before the tab fits a window
    // title.
    wxFileDialog dialog(this, CleanLabelText(CRemoteDbString(kRdbSaveLog).GetText().BeforeFirst(wxS('\t'))),
                        ChooserFolder(chooser), wxString(), wxS("Plain text (*.txt)|*.txt|All Files (*.*)|*.*"),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The folder is remembered before the write, so it is kept for the next time even if the write
    // fails.
    RememberChooserFolder(chooser, dialog.GetPath());
    WriteLog(dialog.GetPath());
}

bool CLogList::WriteLog(const wxString& path) const
{
    // the lines go to a file of their own first: a failed write keeps the file that was there
    CAtomicFileWriter file;
    if (!file.Open(path)) {
        WindowHost().ShowMessage(CRemoteDbString(kRdbNoLogFile).GetText(), wxOK | wxICON_ERROR);
        return false;
    }
    std::string bytes;
    for (const LogWindowLine& line : m_lines) {
        const wxScopedCharBuffer utf8 = line.text.utf8_str();
        bytes.append(utf8.data(), utf8.length());
        bytes += "\r\n";
    }
    file.Write(bytes.data(), bytes.size());
    const bool written = file.Commit();
    if (!written)
        WindowHost().ShowMessage(FilledRemoteDbText(kRdbLogNotWritten, path), wxOK | wxICON_ERROR);
    return written;
}

// --- the log window

CLogDlg::CLogDlg(wxWindow* parent, const wxString& caption)
    : wxDialog(parent, wxID_ANY, caption, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER)
{
    Bind(wxEVT_THREAD, &CLogDlg::OnLogLine, this, kLogLineEvent);
}

wxBitmap CLogDlg::StatePicture(bool online)
{
    return RoundPicture(online ? wxColour(0x2E, 0xA0, 0x3C) : wxColour(0x90, 0x90, 0x90), wxString());
}

// SetOnline, GetStatusText and OnLogLine use the controls made here without a null check, so a
// subclass has to call this before any of them and before it puts the list and the bar into its
// sizer.
void CLogDlg::CreateLogParts()
{
    m_log = new CLogList(this, wxID_ANY);
    m_statusBar = new wxStatusBar(this, wxID_ANY, wxSTB_SIZEGRIP);
    // The picture with its text and the progress bar get fixed widths; -1 gives the third field
    // the rest.
    const int widths[] = {80, 100, -1};
    m_statusBar->SetFieldsCount(3, widths);
    m_statusBar->SetMinHeight(16);
    // The gauge and the picture are children of the status bar, which does not lay them out
    // itself; PlaceStatusParts moves them at each size event. The range of 1 holds until the
    // subclass sets its own.
    m_progress = new wxGauge(m_statusBar, wxID_ANY, 1, wxDefaultPosition, wxDefaultSize, wxGA_HORIZONTAL | wxGA_SMOOTH);
    m_stateIcon = new wxStaticBitmap(m_statusBar, wxID_ANY, StatePicture(false));
    m_statusBar->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        PlaceStatusParts();
        event.Skip();
    });
    SetOnline(false);
}

void CLogDlg::PlaceStatusParts()
{
    wxRect field;
    // Centres the picture in the field's height: a field 20 high puts it 2 pixels down, and one
    // lower than 16 puts it at the top edge instead of above it.
    if (m_statusBar->GetFieldRect(0, field))
        m_stateIcon->SetSize(field.x + 2, field.y + std::max(0, (field.height - CLogList::kIconSize) / 2),
                             CLogList::kIconSize, CLogList::kIconSize);
    if (m_statusBar->GetFieldRect(1, field))
        m_progress->SetSize(field);
}

bool CLogDlg::SetOnline(bool online)
{
    m_online = online;
    // room for the picture before the text
    m_statusBar->SetStatusText(wxS("     ") + CRemoteDbString(online ? kRdbOnline : kRdbOffline).GetText(), 0);
    m_stateIcon->SetBitmap(StatePicture(online));
    return true;
}

// Strips the spaces that SetOnline puts before the text to make room for the picture.
wxString CLogDlg::GetStatusText() const { return m_statusBar->GetStatusText(0).Strip(wxString::both); }

// Runs on the caller's thread and touches no control. The time is taken here, so a line carries
// the moment it was logged even when the window draws it later. One text may give several lines,
// each queued as its own event in order.
void CLogDlg::AddLog(const wxString& text, const wxString& prefix)
{
    for (const LogWindowLine& line : MakeLogWindowLines(text, prefix, wxDateTime::Now())) {
        // the event carries its own copy of the text to the window's thread
        auto* event = new wxThreadEvent(wxEVT_THREAD, kLogLineEvent);
        event->SetString(line.text);
        event->SetInt(line.icon);
        // The queue takes ownership of the event, so it must not be touched after this call.
        wxQueueEvent(this, event);
    }
}

void CLogDlg::OnLogLine(wxThreadEvent& event)
{
    m_log->AddLine({event.GetInt(), event.GetString()});
    // the newest line shows, unless the user is working in the list
    if (!m_log->HasFocus())
        m_log->SetSelection(static_cast<int>(m_log->GetItemCount()) - 1);
}

// Blocks the calling thread until the window's thread has run the queued question. Called on the
// window's thread it would hold up the very loop that has to answer it. The two strings change
// only when the user confirms with OK.
bool CLogDlg::AskProxyCredentials(wxString& user, wxString& password)
{
    using Answer = std::optional<std::pair<std::wstring, std::wstring>>;
    // The promise is shared because a cancelled worker leaves this method while the queued call
    // may still be waiting; that call then sets its answer on an object that still exists.
    auto promise = std::make_shared<std::promise<Answer>>();
    std::future<Answer> answer = promise->get_future();
    // The values are captured as std::wstring copies, so the queued call holds no reference to the
    // worker's strings.
    CallAfter([this, promise, u = user.ToStdWstring(), p = password.ToStdWstring()] {
        // A run cancelled before the question came up gets an empty answer, and no dialog opens
        // over a window that is closing.
        if (m_cancel) {
            promise->set_value(std::nullopt);
            return;
        }
        CProxyAuthDlg dialog(this, wxString(u), wxString(p));
        if (dialog.ShowModal() == wxID_OK)
            promise->set_value(std::make_pair(dialog.GetUser().ToStdWstring(), dialog.GetPassword().ToStdWstring()));
        else
            promise->set_value(std::nullopt);
    });
    // Waits in slices of 100 ms, so a cancel is noticed within about that time even while the
    // question is unanswered.
    while (answer.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
        if (m_cancel)
            return false;
    const Answer result = answer.get();
    if (!result)
        return false;
    user = wxString(result->first);
    password = wxString(result->second);
    return true;
}

// --- the Submit dialog

CSubmitDlg::CSubmitDlg(wxWindow* parent, CSubmitJob& job)
    : CLogDlg(parent, CRemoteDbString(kRdbSubmitTitle).GetText()), m_job(job), m_progressTimer(this, kProgressTimer), m_urlTimer(this, kUrlTimer),
      m_closeTimer(this, kCloseTimer)
{
    auto* grid = new wxFlexGridSizer(2, kGap / 2, kGap);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, 1216, CRemoteDbString(kRdbCollectionTitle).GetText()), 0, wxALIGN_CENTER_VERTICAL);
    // The title is data, not a label: an "&" in it must show instead of underlining the next
    // letter.
    m_title = new wxStaticText(this, kTitleId, wxControl::EscapeMnemonics(job.collection.title));
    grid->Add(m_title, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, 1047, CRemoteDbString(kRdbCollectionUrl).GetText()), 0, wxALIGN_CENTER_VERTICAL);
    m_link = new CMenuHyperlink(this, kLinkId, wxS(" "), wxString());
    grid->Add(m_link, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, 1509, CRemoteDbString(kRdbCollectible).GetText()), 0, wxALIGN_CENTER_VERTICAL);
    auto* itemRow = new wxBoxSizer(wxHORIZONTAL);
    m_count = new wxStaticText(this, kCountId, wxString(), wxDefaultPosition, wxSize(60, -1));
    m_current = new wxStaticText(this, kCurrentId, wxString());
    itemRow->Add(m_count, 0, wxRIGHT, kGap);
    itemRow->Add(m_current, 1);
    grid->Add(itemRow, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, CRemoteDbString(kRdbTimeRemaining).GetText()), 0, wxALIGN_CENTER_VERTICAL);
    m_remaining = new wxStaticText(this, kRemainingId, wxString());
    grid->Add(m_remaining, 1, wxEXPAND);

    // Has to come before the sizer below, which takes the log list and the status bar it makes.
    CreateLogParts();
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kGap);
    top->Add(GetLogList(), 1, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, kGap);
    top->Add(NewOkCancelRow(this, wxSize(90, 28), &m_ok, &m_cancelButton), 0, wxEXPAND | wxALL, kGap);
    top->Add(GetLogStatusBar(), 0, wxEXPAND);
    SetSizer(top);
    SetAffirmativeId(wxID_OK);
    SetEscapeId(wxID_CANCEL);
    // OK only shows: the dialog closes with Cancel, which also stops a run
    m_ok->EnableWindow(false);

    m_banner = new CSideBanner;
    NewGUI_ConfigSideBanner(m_banner, this);
    m_banner->SetIcon(ThemeToolPicture(wxART_GO_UP, Emblem::Export, 32));
    m_banner->SetTitle(CRemoteDbString(kRdbSubmitBanner).GetText());
    m_banner->SetCaption(FilledRemoteDbText(kRdbSubmitCaption, job.userName));

    SetMinSize(wxSize(kMinWidth, kMinHeight));
    wxRect rect = SheetPlacement(kPlacementSection, wxSize(kMinWidth, kDefaultHeight));
    // A stored size below the minimum is raised before the rectangle is fitted to the displays: a
    // width of 300 becomes 450.
    rect.width = std::max(rect.width, kMinWidth);
    rect.height = std::max(rect.height, kMinHeight);
    m_placement.Attach(this);
    m_placement.Place(FitRectOnDisplays(rect));
    Layout();

    m_collectionsAddress = WebAccountCollectionsAddress(job.userName);
    ShowCollectionUrl();
    // The range is one more than the items. With 3 items it is 4: indexes 0 to 2 show as 1 to 3,
    // and an index equal to the count would still fit.
    GetProgress()->SetRange(static_cast<int>(job.items.size()) + 1);
    GetProgress()->SetValue(0);

    BindHelpKey(*this, kHelpTopicSynchronize);
    EnableEnhancedDrag(this);
    wxAcceleratorEntry keys[] = {wxAcceleratorEntry(wxACCEL_CTRL, 'S', CLogList::kSaveLogId)};
    SetAcceleratorTable(wxAcceleratorTable(1, keys));
    // The accelerator sends its command to the dialog, not to the list, so it is passed on here.
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { GetLogList()->RunCommand(CLogList::kSaveLogId); }, CLogList::kSaveLogId);
    // Cancel and the close box are handled here because the default would end the modal loop at
    // once, while the worker may still be using the job and this window.
    Bind(wxEVT_BUTTON, &CSubmitDlg::OnCancel, this, wxID_CANCEL);
    Bind(wxEVT_CLOSE_WINDOW, &CSubmitDlg::OnClose, this);
    Bind(wxEVT_TIMER, &CSubmitDlg::OnProgressTimer, this, kProgressTimer);
    Bind(wxEVT_TIMER, &CSubmitDlg::OnUrlTimer, this, kUrlTimer);
    Bind(wxEVT_TIMER, &CSubmitDlg::OnCloseTimer, this, kCloseTimer);
}

CSubmitDlg::~CSubmitDlg()
{
    m_progressTimer.Stop();
    m_urlTimer.Stop();
    m_closeTimer.Stop();
    // Reached with a live thread when the dialog goes away without Finish. The worker uses this
    // window and its members, and destroying a joinable std::thread ends the program, so it is
    // stopped and joined first.
    if (m_worker.joinable()) {
        m_cancel = true;
        m_job.Abort();
        m_worker.join();
    }
    SetSheetPlacement(kPlacementSection, m_placement.PlaceToStore());
}

int CSubmitDlg::ShowModal()
{
    // Lines the worker logs before the modal loop runs wait in the event queue and are shown once
    // it does.
    Start();
    return CLogDlg::ShowModal();
}

void CSubmitDlg::Start()
{
    // A second call does nothing; assigning to m_worker while it is joinable would end the
    // program.
    if (m_started)
        return;
    m_started = true;
    SetOnline(true);
    m_cancel = false;
    m_progressTimer.Start(500);
    m_urlTimer.Start(500);
    // Set before the thread exists. Set afterwards, it could overwrite the false of a worker that
    // finished quickly, and Cancel would then wait for it without end.
    m_workerRunning = true;
    try {
        m_worker = std::thread([this] {
            m_job.Run(this, &m_cancel);
            // The last thing the thread does, so whoever sees false here can join it almost
            // without waiting.
            m_workerRunning = false;
        });
    } catch (const std::system_error&) {
        // the next tick shows the dialog offline
        m_workerRunning = false;
        WindowHost().ShowMessage(CRemoteDbString(kRdbNoThread).GetText(), wxOK);
    }
}

// Gives an empty address when either part is missing, which ShowCollectionUrl shows as a blank
// link. Nothing is put between the parts, so collectionsAddress has to bring its own separator.
wxString CSubmitDlg::CollectionAddress(const wxString& collectionsAddress, const wxString& collectionUrl)
{
    if (collectionsAddress.empty() || collectionUrl.empty())
        return wxString();
    // the server chose this text: it goes into the link encoded
    const wxScopedCharBuffer url = collectionUrl.utf8_str();
    return collectionsAddress + wxString::FromUTF8(PercentEncode(std::string(url.data(), url.length()))) + wxS("/");
}

void CSubmitDlg::ShowCollectionUrl()
{
    // Kept so that OnUrlTimer redraws the link only when the job's address differs from the one
    // shown.
    m_shownUrl = m_job.GetCollectionUrl();
    const wxString address = CollectionAddress(m_collectionsAddress, m_shownUrl);
    m_link->SetURL(address);
    m_link->SetLabel(address.empty() ? wxString(wxS(" ")) : address);
    m_link->Refresh();
}

void CSubmitDlg::OnProgressTimer(wxTimerEvent&)
{
    const size_t count = m_job.items.size();
    // Read once into a local, because the worker may move on between the range check and the use.
    const int index = m_job.currentIndex;
    wxString countText, current;
    // An index below zero or past the end leaves both texts blank. Index 2 of 5 items shows "3 /
    // 5".
    if (index >= 0 && static_cast<size_t>(index) < count) {
        countText = wxString::Format(wxS("%u / %u"), static_cast<unsigned>(index) + 1, static_cast<unsigned>(count));
        current = m_job.items[static_cast<size_t>(index)].title;
    }
    if (m_count->GetLabel() != countText)
        m_count->SetLabel(countText);
    if (m_current->GetLabelText() != current)
        m_current->SetLabelText(current);
    m_remaining->SetLabel(wxString());
    // One reading serves both tests below, so a single tick cannot take the worker for ended and
    // running at once.
    const bool running = m_workerRunning;
    // Happens on one tick only, since SetOnline(false) makes IsOnline false for the ticks after
    // it.
    if (!running && IsOnline()) {
        SetOnline(false);
        GetProgress()->SetValue(0);
    }
    if (count > 0 && running && IsOnline())
        GetProgress()->SetValue(index + 1);
}

void CSubmitDlg::OnUrlTimer(wxTimerEvent&)
{
    // the server's answer replaces the web id the run began with
    if (m_job.GetCollectionUrl() != m_shownUrl)
        ShowCollectionUrl();
    if (!m_workerRunning)
        m_urlTimer.Stop();
}

void CSubmitDlg::OnCancel(wxCommandEvent&) { Cancel(); }

void CSubmitDlg::OnClose(wxCloseEvent& event)
{
    // A close that can be refused is turned into Cancel, so the window stays until the worker has
    // ended; one that cannot be refused goes on to the default handling.
    if (event.CanVeto()) {
        event.Veto();
        Cancel();
        return;
    }
    event.Skip();
}

void CSubmitDlg::Cancel()
{
    // The button and the close box both lead here; a repeated request must not start the shutdown
    // again.
    if (m_closing)
        return;
    m_closing = true;
    m_progressTimer.Stop();
    m_urlTimer.Stop();
    if (m_workerRunning) {
        // the worker sees the flag at its next step; the window closes from a timer once it ended
        m_cancel = true;
        // The flag is set before Abort, so a worker coming back from an aborted step already finds
        // it.
        m_job.Abort();
        m_cancelButton->EnableWindow(false);
        // Polling every 20 ms instead of joining here keeps the window handling events, which the
        // worker's queued calls may need.
        m_closeTimer.Start(20);
        return;
    }
    Finish();
}

void CSubmitDlg::OnCloseTimer(wxTimerEvent&)
{
    if (m_workerRunning)
        return;
    m_closeTimer.Stop();
    Finish();
}

// Called only once m_workerRunning is false, so the join is short. After it nothing on the worker
// can reach this window or the job.
void CSubmitDlg::Finish()
{
    if (m_worker.joinable())
        m_worker.join();
    // EndModal is valid only inside ShowModal. A dialog that was begun with Start alone gets its
    // return code and is hidden; it is not destroyed here.
    if (IsModal())
        EndModal(wxID_CANCEL);
    else {
        SetReturnCode(wxID_CANCEL);
        Hide();
    }
}

} // namespace vr
