#pragma once
// The "&Loan Status" tab of collectibles in collections that use statuses: the current status
// with its contact, and the dated history of changes, where the user sets a new status, edits
// an event or deletes one through the new status dialog. The page works on a copy of the
// status and writes it back on OK only when the history differs.
//
// Contacts named by new or edited events join the contact list at once (when the settings ask
// for it) and stay even when the sheet is cancelled; the document hears of them when the sheet
// closes, so the list's rows the open sheet walks stay as they are meanwhile.
#include "editors/ItemPage.h"
#include "model/ItemStatus.h"

#include <memory>

class wxListCtrl;
class wxListEvent;
class wxMenu;
class wxTextCtrl;

namespace vr {

class CImageButton;

class CItemPageStatus : public CItemPage
{
public:
    enum
    {
        kCurrentLabelId = 1358,
        kCurrentId = 1184,
        kSetNewId = 1420,
        kHistoryLabelId = 1519,
        kListId = 1436,
        kEditId = 1101,
        kDeleteId = 1115,
        kHelpId = wxID_HELP, // the menu takes wx's own help id
    };

    CItemPageStatus();
    ~CItemPageStatus() override;

    bool SetItem(CCollectionData* collection, CCatalogItem* item) override;
    bool ApplyToItem(CCatalogItem& item) override;
    bool FillControls(bool first) override;
    void LoadTexts() override;
    void SheetClosed() override;

    // --- the commands, as the buttons, the list and its menu run them
    void SetNewStatus();
    // On the selected event; nothing without one.
    void EditEvent();
    void DeleteEvent();
    // The history's menu: Edit and Delete (greyed without history), Help.
    std::unique_ptr<wxMenu> MakeContextMenu() const;
    // The question before an event goes.
    static wxString DeleteQuestion();

    const CItemStatus& GetWorkingStatus() const { return m_status; }
    // Whether contacts were added since the sheet opened.
    bool AddedContacts() const { return m_addedContacts; }
    wxTextCtrl* GetCurrentEdit() const { return m_current; }
    wxListCtrl* GetList() const { return m_list; }
    CImageButton* GetSetNewButton() const { return m_setNew; }
    CImageButton* GetEditButton() const { return m_edit; }
    CImageButton* GetDeleteButton() const { return m_delete; }

protected:
    void CreateControls() override;

private:
    // The dialog on `event`; true after OK with the fields in `event`.
    bool RunDialog(bool newEvent, CStatusHistoryEntry& event);
    // The contact joins the contact list when the settings ask for it.
    void AddContact(const wxString& contact);
    // The row at the selection mark, or -1.
    long SelectedEvent() const;
    void SelectRow(long row);

    void OnButton(wxCommandEvent& event);
    void OnMenu(wxCommandEvent& event);
    void OnActivated(wxListEvent& event);
    void OnListClick(wxMouseEvent& event);
    void OnRightClick(wxMouseEvent& event);
    void OnCharHook(wxKeyEvent& event);

    CItemStatus m_status;
    bool m_addedContacts = false;
    wxTextCtrl* m_current = nullptr;
    wxListCtrl* m_list = nullptr;
    CImageButton* m_setNew = nullptr;
    CImageButton* m_edit = nullptr;
    CImageButton* m_delete = nullptr;
};

} // namespace vr
