#pragma once
// The Submit dialog: sends the container the collection tree shows to the user's web account
// and shows how it goes, a log line for every step. A worker thread runs the exchange; the
// window hears of it through queued events and two timers, and never waits for the worker.
#include "exchange/RemoteDbLog.h"
#include "exchange/SubmitRun.h"
#include "controls/WindowPlacement.h"

#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/vlbox.h>

#include <atomic>
#include <thread>
#include <vector>

class wxGauge;
class wxStaticBitmap;
class wxStaticText;
class wxStatusBar;
class wxThreadEvent;

namespace vr {

class CImageButton;
class CMenuHyperlink;
class CSideBanner;

// The log: one line per row, each with its icon, and a menu to copy, save or clear it.
class CLogList : public wxVListBox
{
public:
    // the menu's items; their texts are the log's texts 40064, 40020 and 40021
    enum
    {
        kCopyLineId = wxID_COPY,
        kSaveLogId = wxID_SAVE,
        kClearLogId = wxID_CLEAR,
    };
    static constexpr int kIconSize = 16;

    CLogList(wxWindow* parent, wxWindowID id);

    void AddLine(const LogWindowLine& line);
    const std::vector<LogWindowLine>& GetLines() const { return m_lines; }
    void ClearLog();

    // The context menu with its items enabled as the list is now.
    wxMenu* MakeMenu() const;
    // Carries out a menu item.
    void RunCommand(int id);
    // Every line followed by CR LF, as UTF-8, in place of whatever the file held once every byte
    // is written; a failure is reported to the user, keeps the old file and gives false.
    bool WriteLog(const wxString& path) const;

    // The picture of an icon number (1 information, 2 error, 3 debugging).
    static wxBitmap IconPicture(int icon);

private:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override;
    wxCoord OnMeasureItem(size_t n) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override;
    void OnRightUp(wxMouseEvent& event);
    void OnMenu(wxCommandEvent& event);
    void SaveLogAs();

    std::vector<LogWindowLine> m_lines;
    wxBitmap m_icons[4];
};

// The base of windows that show a log from a worker: the log list, and a status bar with the
// online state and a progress bar. AddLog may be called from any thread.
class CLogDlg : public wxDialog, public IRemoteDbLogOwner
{
public:
    CLogDlg(wxWindow* parent, const wxString& caption);

    // The online or offline text and picture in the status bar.
    bool SetOnline(bool online);
    bool IsOnline() const { return m_online; }

    void AddLog(const wxString& text, const wxString& prefix) override;
    // On the worker: the user answers CProxyAuthDlg on the window's thread; the worker waits for
    // the answer, or until the run is cancelled.
    bool AskProxyCredentials(wxString& user, wxString& password) override;

    CLogList* GetLogList() const { return m_log; }
    wxStatusBar* GetLogStatusBar() const { return m_statusBar; }
    wxGauge* GetProgress() const { return m_progress; }
    wxString GetStatusText() const;

    // Pictures of the online state.
    static wxBitmap StatePicture(bool online);

protected:
    // Made by the subclass's layout: the list below its fields, the bar at the bottom.
    void CreateLogParts();
    void PlaceStatusParts();

    std::atomic<bool> m_cancel{false};

private:
    void OnLogLine(wxThreadEvent& event);

    bool m_online = false;
    CLogList* m_log = nullptr;
    wxStatusBar* m_statusBar = nullptr;
    wxGauge* m_progress = nullptr;
    wxStaticBitmap* m_stateIcon = nullptr;
};

class CSubmitDlg : public CLogDlg
{
public:
    enum
    {
        kCountId = 1366,
        kCurrentId = 1367,
        kRemainingId = 1368,
        kTitleId = 1507,
        kLinkId = 1508,
        kProgressTimer = 10001,
        kUrlTimer = 10002,
        kCloseTimer = 10003,
    };
    static constexpr int kMinWidth = 450;
    static constexpr int kMinHeight = 220;
    // Until the user sizes it: tall enough for several lines of the log.
    static constexpr int kDefaultHeight = 360;

    // The job holds the records, the collection's web id as its address, and the account.
    CSubmitDlg(wxWindow* parent, CSubmitJob& job);
    ~CSubmitDlg() override;

    // Starts the worker, then runs modally until Cancel.
    int ShowModal() override;
    // Starts the worker (once): online, the timers running.
    void Start();
    // Stops a run as Cancel does; the window closes once the worker has ended.
    void Cancel();
    // Whether Cancel was given and the window is closing or closed.
    bool IsClosing() const { return m_closing; }

    // The link's address: the account's collections on the server and the collection's address.
    static wxString CollectionAddress(const wxString& collectionsAddress, const wxString& collectionUrl);

    wxStaticText* GetCountText() const { return m_count; }
    wxStaticText* GetCurrentText() const { return m_current; }
    CMenuHyperlink* GetLink() const { return m_link; }
    CImageButton* GetOkButton() const { return m_ok; }
    CImageButton* GetCancelButton() const { return m_cancelButton; }
    CSideBanner* GetBanner() const { return m_banner; }
    bool IsWorkerRunning() const { return m_workerRunning; }

private:
    void ShowCollectionUrl();
    void Finish();
    void OnProgressTimer(wxTimerEvent& event);
    void OnUrlTimer(wxTimerEvent& event);
    void OnCloseTimer(wxTimerEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    CSubmitJob& m_job;
    wxString m_collectionsAddress;
    wxString m_shownUrl;
    wxStaticText* m_title = nullptr;
    CMenuHyperlink* m_link = nullptr;
    wxStaticText* m_count = nullptr;
    wxStaticText* m_current = nullptr;
    wxStaticText* m_remaining = nullptr;
    CImageButton* m_ok = nullptr;
    CImageButton* m_cancelButton = nullptr;
    CSideBanner* m_banner = nullptr;
    wxTimer m_progressTimer;
    wxTimer m_urlTimer;
    wxTimer m_closeTimer;
    std::thread m_worker;
    std::atomic<bool> m_workerRunning{false};
    bool m_started = false;
    bool m_closing = false;
    CWindowPlacement m_placement;
};

} // namespace vr
