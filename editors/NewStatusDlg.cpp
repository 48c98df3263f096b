/*
 * Edits the status, date and contact of one status event, working on a copy of the event it is
 * given. The constructor offers candidates gathered from the collection in both combo boxes, then
 * binds the handlers and calls UpdateState for the first button state. In new-event mode changes
 * of the status field decide whether OK is enabled, and OnOK relies on that button state. GetEvent
 * combines the fields with the parts of the copy that were not edited, and RunNewStatusDialog
 * passes the result to its caller without changing the collectible.
 */
#include "editors/NewStatusDlg.h"

#include "document/HelpTopics.h"
#include "document/ReferencedLists.h"
#include "document/TamDocCore.h"
#include "base/LangString.h"
#include "controls/AutoCompleteEdit.h"
#include "controls/ImageButton.h"
#include "controls/SideBanner.h"
#include "controls/SortedComboBox.h"
#include "editors/BannerDialog.h"
#include "kinds/Collectible.h"
#include "controls/AppIcons.h"
#include "controls/HelpBook.h"
#include "controls/WindowHelpers.h"
#include "model/CollectionLists.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"
#include "model/StatusList.h"

#include <wx/datectrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace vr {

namespace {

constexpr int kGap = 10;
constexpr int kFieldWidth = 260;
const wxSize kButtonSize(90, 28);

// "Contact:" from a text that may hold "&" and ":" of its own.
wxString LabelOf(const wxString& text) { return CleanLabelText(text) + wxS(":"); }

} // namespace

bool CNewStatusDlg::IsNewStatus(const wxString& chosen, const wxString& current)
{
    // "Lent" for "lent" is no change, but a trailing space makes one, since nothing is trimmed.
    return !chosen.IsSameAs(current, false);
}

std::vector<wxString> CNewStatusDlg::StatusCandidates(const CCollectionLists* collection, const wxString& current)
{
    std::vector<wxString> texts{wxString()};
    const CStatusList& list = GetStatusList();
    for (int i = 0; i < list.GetCount(); ++i)
        texts.push_back(list.GetTitle(i));
    if (collection)
        ForEachObjectOfKind(*collection, kItemCollectible, [&texts](const CCatalogItem& item) {
            auto* collectible = dynamic_cast<const CCollectible*>(&item);
            if (collectible && !collectible->GetStatus().IsEmpty())
                texts.push_back(collectible->GetStatus().GetStatusName());
        });
    // Appended even without a collection, so the status the field starts with is among the
    // candidates. The texts are added without comparing them, so this vector can hold the same one
    // more than once.
    texts.push_back(current);
    return texts;
}

std::vector<wxString> CNewStatusDlg::ContactCandidates(const CCollectionLists* collection)
{
    std::vector<wxString> texts{wxString()};
    if (!collection)
        return texts;
    ForEachObjectOfKind(*collection, kItemCollectible, [&texts](const CCatalogItem& item) {
        auto* collectible = dynamic_cast<const CCollectible*>(&item);
        if (collectible && !collectible->GetDonator().empty())
            texts.push_back(collectible->GetDonator());
    });
    const CContactList& contacts = collection->GetContacts();
    // Nameless contacts are skipped like empty donators, which leaves the leading entry as the
    // only empty one.
    for (size_t i = 0; i < contacts.GetCount(); ++i)
        if (!contacts.GetAt(i)->GetTitle().empty())
            texts.push_back(contacts.GetAt(i)->GetTitle());
    return texts;
}

CNewStatusDlg::CNewStatusDlg(wxWindow* parent, bool newEvent, const wxString& itemTitle,
                             const CCollectionLists* collection, const CStatusHistoryEntry& event)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_newEvent(newEvent), m_event(event), m_shownDate(event.GetCreated().GetPickerValue())
{
    SetTitle(newEvent ? CLangString(13706).GetText()
                      : CleanLabelText(CLangString(13701).GetText()) + wxS(": ") + event.GetDisplayText());

    auto* grid = new wxFlexGridSizer(2, kGap / 2, kGap);
    grid->AddGrowableCol(1);
    // The grid fills its two columns from left to right, so each call must be followed by adding
    // exactly one field, or the later rows shift.
    auto label = [&](wxWindowID id, const wxString& text) {
        grid->Add(new wxStaticText(this, id, LabelOf(text)), 0, wxALIGN_CENTER_VERTICAL);
    };
    wxString noun = collection ? collection->GetItemTitle(true, true) : wxString();
    if (noun.empty())
        noun = wxS("Collectible");
    label(kTitleLabelId, noun);
    m_title = new wxTextCtrl(this, kTitleId, itemTitle, wxDefaultPosition, wxSize(kFieldWidth, -1), wxTE_READONLY);
    grid->Add(m_title, 1, wxEXPAND);

    label(kStatusLabelId, CLangString(13706).GetText());
    m_status = new CSortedComboBox(this, kStatusId, wxDefaultPosition, wxSize(kFieldWidth, -1));
    grid->Add(m_status, 1, wxEXPAND);

    label(kDateLabelId, CLangString(13702).GetText());
    // an undated event may stay undated
    long dateStyle = wxDP_DROPDOWN | wxDP_SHOWCENTURY;
    if (!m_shownDate.IsValid())
        dateStyle |= wxDP_ALLOWNONE;
    m_date = new wxDatePickerCtrl(this, kDateId, m_shownDate, wxDefaultPosition, wxDefaultSize, dateStyle);
    // Given an invalid date, the picker's constructor shows today, so the empty state has to be
    // set afterwards. That is allowed only with the wxDP_ALLOWNONE style added above under the
    // same condition.
    if (!m_shownDate.IsValid())
        m_date->SetValue(wxDefaultDateTime);
    grid->Add(m_date, 0);

    label(kContactLabelId, CLangString(13703).GetText());
    m_contact = new CSortedComboBox(this, kContactId, wxDefaultPosition, wxSize(kFieldWidth, -1));
    grid->Add(m_contact, 1, wxEXPAND);

    CImageButton* cancel = nullptr;
    // This call supplies m_ok, which UpdateState dereferences, so it has to come before the first
    // UpdateState.
    m_banner = FrameBannerDialog(this, grid, kGap, kButtonSize, &m_ok, &cancel,
                                 DrawToolPicture(Emblem::Contact, Badge::Edit, 32),
                                 CLangString(newEvent ? 13704 : 13728).GetText(), CLangString(13705).GetText());

    const wxString current = event.GetStatusTitle();
    m_statusCompletion = std::make_unique<CAutoCompleteEdit>();
    m_statusCompletion->CreatePopup(m_status);
    m_statusCompletion->Init(1);
    m_statusCompletion->AddStrings(StatusCandidates(collection, current));
    // ChangeValue sends no text event, so presetting the field does not count as typing.
    m_status->ChangeValue(current);

    m_contactCompletion = std::make_unique<CAutoCompleteEdit>();
    m_contactCompletion->CreatePopup(m_contact);
    m_contactCompletion->Init(1);
    m_contactCompletion->AddStrings(ContactCandidates(collection));
    m_contact->ChangeValue(event.GetContact());

    SetAffirmativeId(wxID_OK);
    SetEscapeId(wxID_CANCEL);
    BindHelpKey(*this, kHelpTopicNewStatus);
    EnableEnhancedDrag(this);
    // A pick from the list and typed text arrive as different events, and both can change whether
    // OK is allowed.
    m_status->Bind(wxEVT_COMBOBOX, &CNewStatusDlg::OnStatusChanged, this);
    m_status->Bind(wxEVT_TEXT, &CNewStatusDlg::OnStatusChanged, this);
    Bind(wxEVT_BUTTON, &CNewStatusDlg::OnOK, this, wxID_OK);
    // In new-event mode OK starts disabled, because the field still holds the current status.
    UpdateState();
    m_status->SetFocus();
    CentreOnParent();
}

CNewStatusDlg::~CNewStatusDlg() = default;

void CNewStatusDlg::UpdateState()
{
    // in edit mode the event may keep its status
    m_ok->EnableWindow(!m_newEvent || IsNewStatus(m_status->GetValue(), m_event.GetStatusTitle()));
}

void CNewStatusDlg::OnStatusChanged(wxCommandEvent& event)
{
    UpdateState();
    event.Skip();
}

void CNewStatusDlg::OnOK(wxCommandEvent& event)
{
    // Enter reaches here too: a status that is no change is not taken
    if (!m_ok->IsEnabled())
        return;
    // Passing the event on lets wxDialog validate and close with wxID_OK; without it the dialog
    // would stay open.
    event.Skip();
}

CStatusHistoryEntry CNewStatusDlg::GetEvent() const
{
    const wxDateTime picked = m_date->GetValue();
    // Untouched means both dates are empty or both fall on the same day; the time of day does not
    // count. If the picker was given 3 May and still shows 3 May, the original date is kept as it
    // is. If it was given none and now shows a day, the validity differs and the picked day is
    // taken.
    const bool untouched = picked.IsValid() == m_shownDate.IsValid() &&
                           (!picked.IsValid() || picked.IsSameDate(m_shownDate));
    CItemDate date = m_event.GetCreated();
    if (!untouched)
        date.SetFromPickerValue(picked);
    return CStatusHistoryEntry(m_status->GetValue(), m_contact->GetValue(), m_event.GetComments(), date);
}

bool RunNewStatusDialog(wxWindow* parent, CTamDocCore& doc, CCatalogItem& item, CStatusHistoryEntry& entry)
{
    auto* collectible = dynamic_cast<CCollectible*>(&item);
    if (!collectible)
        return false;
    // Only the status name is carried over. Contact, comments and date start as a new entry has
    // them, not from the collectible's present status.
    CStatusHistoryEntry start;
    start.SetStatusName(collectible->GetStatus().GetStatusName());
    CNewStatusDlg dialog(parent, true, item.GetDisplayTitle(), &doc.GetCollection(), start);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    // Written only after OK; a cancelled dialog, or an item that is not a CCollectible, leaves the
    // caller's entry as it was.
    entry = dialog.GetEvent();
    return true;
}

} // namespace vr
