#pragma once
// "New status": one status event of a collectible, its status (chosen or typed), date and
// contact. In new-event mode it records a change from the current status, and OK waits until
// the status differs from it; in edit mode it changes an event of the history. The dialog only
// fills the event: the caller stores it.
#include "model/ItemStatus.h"

#include <wx/datetime.h>
#include <wx/dialog.h>

#include <memory>
#include <vector>

class wxComboBox;
class wxDatePickerCtrl;
class wxTextCtrl;

namespace vr {

class CAutoCompleteEdit;
class CCatalogItem;
class CCollectionLists;
class CImageButton;
class CSideBanner;
class CTamDocCore;

class CNewStatusDlg : public wxDialog
{
public:
    enum
    {
        kTitleId = 1506,
        kStatusId = 1350,
        kDateId = 1518,
        kContactId = 1351,
        kTitleLabelId = 1509,
        kStatusLabelId = 1359,
        kDateLabelId = 1354,
        kContactLabelId = 1353,
    };

    // `event` is the starting point: in new-event mode its status name is the current status;
    // `collection` (may be null) gives the suggestions and the item noun.
    CNewStatusDlg(wxWindow* parent, bool newEvent, const wxString& itemTitle, const CCollectionLists* collection,
                  const CStatusHistoryEntry& event);
    ~CNewStatusDlg() override;

    // The event as the fields have it: status, contact, and the date of the picker unless the
    // picker still shows what it was given (an undated event stays undated, a date the picker
    // cannot show stays as it was). The comments pass through.
    CStatusHistoryEntry GetEvent() const;

    // OK in new-event mode: the status differs, ignoring case, from the current one.
    static bool IsNewStatus(const wxString& chosen, const wxString& current);
    // The suggestions, each once: an empty one, the status list of the interface language, the
    // status of every collectible that has one, then `current`.
    static std::vector<wxString> StatusCandidates(const CCollectionLists* collection, const wxString& current);
    // An empty one, the donator of every collectible, then the name of every contact entry.
    static std::vector<wxString> ContactCandidates(const CCollectionLists* collection);

    bool IsNewEvent() const { return m_newEvent; }
    wxTextCtrl* GetTitleEdit() const { return m_title; }
    wxComboBox* GetStatusBox() const { return m_status; }
    wxComboBox* GetContactBox() const { return m_contact; }
    wxDatePickerCtrl* GetDatePicker() const { return m_date; }
    CAutoCompleteEdit* GetStatusCompletion() const { return m_statusCompletion.get(); }
    CAutoCompleteEdit* GetContactCompletion() const { return m_contactCompletion.get(); }
    CImageButton* GetOkButton() const { return m_ok; }
    CSideBanner* GetBanner() const { return m_banner; }

    // OK follows the status field (new-event mode).
    void UpdateState();

private:
    void OnStatusChanged(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    bool m_newEvent;
    CStatusHistoryEntry m_event;
    // What the picker was given: the event's date when it can show it, else none.
    wxDateTime m_shownDate;
    wxTextCtrl* m_title = nullptr;
    wxComboBox* m_status = nullptr;
    wxComboBox* m_contact = nullptr;
    wxDatePickerCtrl* m_date = nullptr;
    std::unique_ptr<CAutoCompleteEdit> m_statusCompletion;
    std::unique_ptr<CAutoCompleteEdit> m_contactCompletion;
    CImageButton* m_ok = nullptr;
    CSideBanner* m_banner = nullptr;
};

// Collection > Set new status: the dialog in new-event mode on the collectible, over `parent`;
// true after OK with the change in `entry`.
bool RunNewStatusDialog(wxWindow* parent, CTamDocCore& doc, CCatalogItem& item, CStatusHistoryEntry& entry);

} // namespace vr
