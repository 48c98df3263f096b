/*
 * Edits the status history of a collectible on a working copy, m_status. SetItem takes the copy,
 * the new, edit and delete actions change it and then call FillControls(false) to rebuild the
 * list, and ApplyToItem puts it back if the history differs. Buttons, context menu, keys and
 * double clicks all end in the same three actions. Contacts are the exception: they go into the
 * collection at once, and m_addedContacts remembers that the views must be updated when the sheet
 * closes.
 */
#include "editors/ItemPageStatus.h"

#include "document/HelpTopics.h"
#include "document/ItemCommands.h"
#include "controls/WindowHost.h"
#include "base/LangString.h"
#include "controls/ImageButton.h"
#include "controls/SmallStatics.h"
#include "editors/CategoryTreePage.h"
#include "editors/NewStatusDlg.h"
#include "editors/PageFactories.h"
#include "kinds/Collectible.h"
#include "controls/HelpBook.h"
#include "model/CollectionData.h"
#include "model/ReferenceLists.h"

#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace vr {

std::unique_ptr<CItemPage> MakeStatusPage() { return std::make_unique<CItemPageStatus>(); }

namespace {

constexpr int kMargin = 5;
const wxSize kMinButtonSize(90, 26);
constexpr unsigned kIdsDeleteEventQuestion = 64178;

// The values are list column indexes, so the order must match the AppendColumn calls in
// FillControls.
enum Column
{
    kColumnNumber,
    kColumnDate,
    kColumnStatus,
    kColumnContact,
};

} // namespace

CItemPageStatus::CItemPageStatus() = default;
CItemPageStatus::~CItemPageStatus() = default;

bool CItemPageStatus::SetItem(CCollectionData* collection, CCatalogItem* item)
{
    CCollectible* collectible = CollectibleOf(item);
    // A collection that uses no statuses is turned down before the base class is given the item.
    if (!collectible || !collection || collection->GetStatusesUsed() == 0)
        return false;
    if (!CItemPage::SetItem(collection, item))
        return false;
    m_status = collectible->GetStatus();
    return true;
}

bool CItemPageStatus::ApplyToItem(CCatalogItem& item)
{
    CCollectible* collectible = CollectibleToWrite(item);
    // Only a different history counts as a change, but then the whole status object is replaced
    // through the reference GetStatus returns.
    if (!collectible || !m_status.IsHistoryDifferent(collectible->GetStatus()))
        return false;
    collectible->GetStatus() = m_status;
    return true;
}

void CItemPageStatus::CreateControls()
{
    auto* currentLabel = new wxStaticText(this, kCurrentLabelId, wxString());
    m_current = new wxTextCtrl(this, kCurrentId, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
    m_setNew = new CImageButton(this, kSetNewId);
    auto* historyLabel = new CSeparatorLabel(this, kHistoryLabelId, CLangString(13727).GetText());
    m_list = new wxListCtrl(this, kListId, wxDefaultPosition, wxDefaultSize,
                            wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_HRULES | wxLC_VRULES | wxBORDER_SUNKEN);
    m_edit = new CImageButton(this, kEditId);
    m_delete = new CImageButton(this, kDeleteId);

    auto* currentRow = new wxBoxSizer(wxHORIZONTAL);
    currentRow->Add(currentLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, kMargin);
    currentRow->Add(m_current, 1, wxALIGN_CENTER_VERTICAL | wxRIGHT, 7);
    currentRow->Add(m_setNew, 0, wxALIGN_CENTER_VERTICAL);

    auto* side = new wxBoxSizer(wxVERTICAL);
    side->Add(m_edit, 0, wxEXPAND | wxBOTTOM, kMargin);
    side->Add(m_delete, 0, wxEXPAND);
    auto* historyRow = new wxBoxSizer(wxHORIZONTAL);
    historyRow->Add(m_list, 1, wxEXPAND | wxRIGHT, kMargin);
    historyRow->Add(side, 0);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(currentRow, 0, wxEXPAND | wxALL, kMargin + 3);
    top->Add(historyLabel, 0, wxEXPAND | wxLEFT | wxRIGHT, kMargin + 3);
    top->Add(historyRow, 1, wxEXPAND | wxALL, kMargin);
    SetSizer(top);

    // Command events and the key hook travel up from the child controls, so binding them on the
    // page covers all the buttons and whichever control has the focus. Mouse events do not travel
    // up and must be bound on the list itself.
    Bind(wxEVT_BUTTON, &CItemPageStatus::OnButton, this);
    Bind(wxEVT_MENU, &CItemPageStatus::OnMenu, this);
    Bind(wxEVT_CHAR_HOOK, &CItemPageStatus::OnCharHook, this);
    m_list->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CItemPageStatus::OnActivated, this);
    m_list->Bind(wxEVT_LEFT_UP, &CItemPageStatus::OnListClick, this);
    m_list->Bind(wxEVT_RIGHT_DCLICK, &CItemPageStatus::OnListClick, this);
    m_list->Bind(wxEVT_RIGHT_UP, &CItemPageStatus::OnRightClick, this);
}

void CItemPageStatus::LoadTexts()
{
    FindWindow(kCurrentLabelId)->SetLabel(CLangString(13701).GetText());
    m_setNew->SetLabel(CLangString(13700).GetText());
    m_edit->SetLabel(CLangString(12078).GetText());
    m_delete->SetLabel(CLangString(12087).GetText());
    m_edit->SetIcon(CCategoryTreePage::EditPicture(true), CCategoryTreePage::EditPicture(false));
    m_delete->SetIcon(CCategoryTreePage::DeletePicture(true), CCategoryTreePage::DeletePicture(false));
    // Both buttons get one size, measured after their texts and icons are set. Best sizes of 80 by
    // 24 and 110 by 28, for example, give 110 by 28. The button for a new status takes only the
    // height; -1 leaves its width free.
    wxSize size = kMinButtonSize;
    size.IncTo(m_edit->GetBestSize());
    size.IncTo(m_delete->GetBestSize());
    m_edit->SetMinSize(size);
    m_delete->SetMinSize(size);
    m_setNew->SetMinSize(wxSize(-1, size.y));
}

// Rebuilds the list from m_status. The columns are added on the first call only, while rows,
// selection and button states are made anew each time, so every change to the history must be
// followed by a call.
bool CItemPageStatus::FillControls(bool first)
{
    if (first) {
        wxString statusTitle = CLangString(14125).GetText();
        // The text carries an ampersand for a mnemonic, which a column header would show as a
        // plain character.
        statusTitle.Replace(wxS("&"), wxString());
        m_list->AppendColumn(GetColumnTitle(32835), wxLIST_FORMAT_LEFT, 10);
        m_list->AppendColumn(CLangString(13702).GetText(), wxLIST_FORMAT_LEFT, 50);
        m_list->AppendColumn(statusTitle, wxLIST_FORMAT_LEFT, 50);
        m_list->AppendColumn(CLangString(13703).GetText(), wxLIST_FORMAT_LEFT, 100);
    }
    m_setNew->EnableWindow(true);
    m_list->DeleteAllItems();
    const std::vector<CStatusHistoryEntry>& history = m_status.GetHistory();
    const wxString pattern = CItemDate::DisplayPattern();
    for (size_t i = 0; i < history.size(); ++i) {
        const CStatusHistoryEntry& entry = history[i];
        // Row i holds event i, and SelectedEvent relies on that when it returns a row as a history
        // index. The number shown counts from 1.
        const long row = m_list->InsertItem(static_cast<long>(i), wxString::Format(wxS("%d"), static_cast<int>(i + 1)));
        m_list->SetItem(row, kColumnDate, entry.GetCreated().FormatWith(pattern));
        m_list->SetItem(row, kColumnStatus, entry.GetStatusTitle());
        m_list->SetItem(row, kColumnContact, entry.GetContact());
    }
    // Replaces the provisional widths given to AppendColumn, now that the rows are there to be
    // measured.
    for (int column = kColumnNumber; column <= kColumnContact; ++column)
        m_list->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
    // The last event is selected after every refill, so after an edit of the first of three events
    // the selection moves to the third.
    if (!history.empty())
        SelectRow(static_cast<long>(history.size()) - 1);
    m_edit->EnableWindow(!history.empty());
    m_delete->EnableWindow(!history.empty());
    // ChangeValue sets the text without sending a text event.
    m_current->ChangeValue(m_status.GetDisplayText());
    return true;
}

void CItemPageStatus::SelectRow(long row)
{
    m_list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_list->EnsureVisible(row);
}

// Gives the history index of the selected row, or -1 when nothing is selected, the list does not
// exist yet or the row lies beyond the history. Callers can use a result of 0 or more as an index
// without another check.
long CItemPageStatus::SelectedEvent() const
{
    if (!m_list)
        return -1;
    const long row = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    return row >= 0 && static_cast<size_t>(row) < m_status.GetHistory().size() ? row : -1;
}

// The event goes in as the dialog's starting values and is overwritten only on OK; after a cancel
// the caller's event is unchanged.
bool CItemPageStatus::RunDialog(bool newEvent, CStatusHistoryEntry& event)
{
    const wxString title = GetItem() ? GetItem()->GetDisplayTitle() : wxString();
    CNewStatusDlg dialog(this, newEvent, title, GetCollection(), event);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    event = dialog.GetEvent();
    return true;
}

// The flag is set only when AddStatusContact reports success, and it stays set until SheetClosed
// has dealt with it.
void CItemPageStatus::AddContact(const wxString& contact)
{
    if (CCollectionData* collection = GetCollection(); collection && AddStatusContact(*collection, contact))
        m_addedContacts = true;
}

void CItemPageStatus::SetNewStatus()
{
    CStatusHistoryEntry event;
    // The dialog starts from the current status name; the other fields of the event are fresh.
    event.SetStatusName(m_status.GetStatusName());
    if (!RunDialog(true, event))
        return;
    m_status.AddChange(event, [this](const wxString& contact) { AddContact(contact); });
    FillControls(false);
}

void CItemPageStatus::EditEvent()
{
    const long row = SelectedEvent();
    if (row < 0)
        return;
    // A copy is edited, so a cancelled dialog leaves the history as it was.
    CStatusHistoryEntry event = m_status.GetHistory()[static_cast<size_t>(row)];
    if (!RunDialog(false, event))
        return;
    // The row is still valid here because the dialog is modal and nothing in between changes the
    // history. The contact is offered to the collection even if the edit did not touch it.
    m_status.ReplaceEvent(static_cast<size_t>(row), event);
    AddContact(event.GetContact());
    FillControls(false);
}

wxString CItemPageStatus::DeleteQuestion() { return CLangString(kIdsDeleteEventQuestion).GetText(); }

void CItemPageStatus::DeleteEvent()
{
    const long row = SelectedEvent();
    if (row < 0)
        return;
    // Any answer but Yes keeps the event. The removal affects only the working copy until
    // ApplyToItem runs.
    if (WindowHost().ShowMessage(DeleteQuestion(), wxYES_NO | wxICON_QUESTION) != wxYES)
        return;
    m_status.RemoveEvent(static_cast<size_t>(row));
    FillControls(false);
}

void CItemPageStatus::SheetClosed()
{
    // the contacts stay whatever closed the sheet; now the lists may get their rows
    if (m_addedContacts && GetCollection())
        GetCollection()->UpdateViews(UpdateHint::ItemAdded);
    // Cleared so that a second call does not update the views again.
    m_addedContacts = false;
}

// The edit and delete entries reuse the ids of the buttons and are greyed while the history is
// empty, as the buttons are. The caller owns the menu.
std::unique_ptr<wxMenu> CItemPageStatus::MakeContextMenu() const
{
    auto menu = std::make_unique<wxMenu>();
    const bool any = !m_status.GetHistory().empty();
    menu->Append(kEditId, CLangString(12078).GetText())->Enable(any);
    menu->Append(kDeleteId, CLangString(12087).GetText())->Enable(any);
    menu->AppendSeparator();
    menu->Append(kHelpId, CLangString(12073).GetText());
    return menu;
}

void CItemPageStatus::OnButton(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kSetNewId: SetNewStatus(); break;
    case kEditId: EditEvent(); break;
    case kDeleteId: DeleteEvent(); break;
    default: event.Skip(); break;
    }
}

void CItemPageStatus::OnMenu(wxCommandEvent& event)
{
    switch (event.GetId()) {
    case kEditId: EditEvent(); break;
    case kDeleteId: DeleteEvent(); break;
    case kHelpId: ShowHelpTopic(kHelpTopicLoanStatus); break;
    default: event.Skip(); break;
    }
}

void CItemPageStatus::OnActivated(wxListEvent&) { EditEvent(); }

void CItemPageStatus::OnCharHook(wxKeyEvent& event)
{
    // the keys of the other list tabs: Insert adds, F2 edits, Delete deletes, F1 helps
    if (event.GetModifiers() == wxMOD_NONE) {
        switch (event.GetKeyCode()) {
        case WXK_INSERT: SetNewStatus(); return;
        case WXK_F2: EditEvent(); return;
        case WXK_DELETE: DeleteEvent(); return;
        case WXK_F1: ShowHelpTopic(kHelpTopicLoanStatus); return;
        default: break;
        }
    }
    event.Skip();
}

void CItemPageStatus::OnListClick(wxMouseEvent& event)
{
    event.Skip();
    // a click on empty space keeps a selection
    if (m_status.GetHistory().empty())
        return;
    // The list drops its selection in its own handling of the click, which follows this handler,
    // so the check has to wait until that is done. The row that still has the focus is selected
    // again, or row 0 if none has it.
    CallAfter([this] {
        if (SelectedEvent() >= 0)
            return;
        const long focused = m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
        SelectRow(focused >= 0 ? focused : 0);
    });
}

void CItemPageStatus::OnRightClick(wxMouseEvent& event)
{
    // A right click on empty space must restore the selection too, since the menu's edit and
    // delete act on the selected event.
    OnListClick(event);
    std::unique_ptr<wxMenu> menu = MakeContextMenu();
    // PopupMenu returns once the menu is closed and does not take ownership, so the menu must live
    // until then and is freed at the end of this method.
    PopupMenu(menu.get());
}

} // namespace vr
