/*
 * Builds the find dialog, restores its last choices and runs the search from it. The constructor
 * fills the controls before binding their events, then works out the Find button's state once by
 * hand; afterwards the change events keep it current. A search saves the choices and the history
 * first, then reports its progress to the gauge and closes the dialog with wxID_OK. The document
 * is held by reference and must outlive the dialog.
 */
#include "editors/FindDlg.h"

#include "document/DocSettings.h"
#include "document/HelpTopics.h"
#include "document/ItemCommands.h"
#include "document/TamDocCore.h"
#include "controls/WindowHost.h"
#include "base/LangString.h"
#include "controls/AutoCompleteEdit.h"
#include "controls/ImageButton.h"
#include "editors/BannerDialog.h"
#include "controls/AppIcons.h"
#include "controls/HelpBook.h"
#include "controls/WindowHelpers.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <algorithm>

namespace vr {

namespace {

constexpr int kGap = 10;
const wxSize kButtonSize(90, 28);
constexpr unsigned kIdsHistoryCleared = 64166;

} // namespace

CFindDlg::CFindDlg(wxWindow* parent, CTamDocCore& doc)
    : wxDialog(parent, wxID_ANY, CLangString(12201).GetText(), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      m_doc(doc)
{
    auto* fields = new wxBoxSizer(wxVERTICAL);
    auto* keywordRow = new wxBoxSizer(wxHORIZONTAL);
    keywordRow->Add(new wxStaticText(this, kKeywordLabelId, CLangString(12203).GetText()), 0,
                    wxALIGN_CENTER_VERTICAL | wxRIGHT, kGap);
    m_keyword = new wxComboBox(this, kKeywordId, wxString(), wxDefaultPosition, wxSize(280, -1), 0, nullptr,
                               wxCB_DROPDOWN);
    keywordRow->Add(m_keyword, 1, wxALIGN_CENTER_VERTICAL);
    fields->Add(keywordRow, 0, wxEXPAND | wxBOTTOM, kGap);

    auto* options = new wxStaticBoxSizer(new wxStaticBox(this, kOptionsId, CLangString(12204).GetText()), wxVERTICAL);
    // The boxes share one parent, sizer and change handler; the order of the calls below is their
    // order on screen.
    auto box = [&](wxWindowID id, unsigned text) {
        auto* check = new wxCheckBox(options->GetStaticBox(), id, CLangString(text).GetText());
        options->Add(check, 0, wxALL, 3);
        check->Bind(wxEVT_CHECKBOX, &CFindDlg::OnChanged, this);
        return check;
    };
    m_collection = box(kCollectionId, 12205);
    m_currencies = box(kCurrenciesId, 12206);
    m_countries = box(kCountriesId, 12207);
    m_quality = box(kQualityId, 12208);
    m_contacts = box(kContactsId, 12209);
    m_matchCase = box(kMatchCaseId, 12210);
    fields->Add(options, 0, wxEXPAND);

    m_progress = new wxGauge(this, kProgressId, 100);
    fields->Add(m_progress, 0, wxEXPAND | wxTOP, kGap);

    m_banner = FrameBannerDialog(this, fields, kGap, kButtonSize, &m_find, &m_cancel,
                                 ThemeToolPicture(wxART_FIND, Emblem::Document, 32), CLangString(12201).GetText(),
                                 CLangString(12202).GetText());
    // OK is the Find button: its own text and picture, and the size that shows them
    m_find->SetLabel(CLangString(12072).GetText());
    m_find->SetIcon(ThemeToolPicture(wxART_FIND, Emblem::Document, 16), wxNullBitmap, false);
    // Comes after the button has its final label and icon, and while the gauge is still visible,
    // so the fixed size has room for both. The gauge is hidden further down and can appear during
    // a search without the dialog growing.
    GetSizer()->SetSizeHints(this);

    // the choices; a list the kind lacks stays off and cannot be chosen
    const FindScope scope = LoadFindScope(doc.GetCollection());
    m_collection->SetValue(scope.collection);
    m_currencies->SetValue(scope.currencies);
    m_countries->SetValue(scope.countries);
    m_quality->SetValue(scope.quality);
    m_contacts->SetValue(scope.contacts);
    m_matchCase->SetValue(scope.matchCase);
    m_countries->Enable(doc.GetCollection().HasCountries());
    m_currencies->Enable(doc.GetCollection().HasCurrencies());
    m_quality->Enable(doc.GetCollection().HasQuality());

    m_completion = std::make_unique<CAutoCompleteEdit>();
    m_completion->CreatePopup(m_keyword);
    m_completion->Init(1);
    LoadHistory();
    LoadHints();
    m_progress->Hide();
    Layout();

    SetAffirmativeId(wxID_OK);
    SetEscapeId(wxID_CANCEL);
    BindHelpKey(*this, kHelpTopicFind);
    EnableEnhancedDrag(this);
    m_find->Bind(wxEVT_BUTTON, &CFindDlg::OnFind, this);
    m_keyword->Bind(wxEVT_TEXT, &CFindDlg::OnChanged, this);
    m_keyword->Bind(wxEVT_COMBOBOX, &CFindDlg::OnChanged, this);
    Bind(VR_EVT_AUTOCOMPLETE, &CFindDlg::OnChanged, this);
    // Nothing was bound while the history was loaded, so the button has not yet reacted to the
    // restored keyword and boxes.
    UpdateFindButton();
    // where it was closed, brought onto a display there is now
    const FindDialogCorner corner = FindDialogPosition();
    // Needs the final size, since the whole rectangle is fitted and not just its corner.
    Move(FitRectOnDisplays(wxRect(wxPoint(corner.x, corner.y), GetSize())).GetPosition());
    m_keyword->SetFocus();
}

// The window still exists while this body runs, so its position can be read here.
CFindDlg::~CFindDlg() { SetFindDialogPosition({GetPosition().x, GetPosition().y}); }

void CFindDlg::LoadHistory()
{
    m_completion->AddString(wxString());
    const std::vector<wxString> history = LoadFindHistory();
    for (const wxString& keyword : history)
        m_completion->AddString(keyword);
    if (!history.empty()) {
        m_keyword->SetSelection(1);
        m_keyword->ChangeValue(history.front());
        m_keyword->SelectAll();
    }
}

// Names go to the completion popup alone, not to the combo box's rows, because RunFind saves those
// rows as the history.
void CFindDlg::LoadHints()
{
    for (const wxString& name : FindHints(m_doc.GetCollection()))
        m_completion->AddToPopup(name);
}

wxCheckBox* CFindDlg::GetScopeBox(int id) const
{
    switch (id) {
    case kCollectionId: return m_collection;
    case kCurrenciesId: return m_currencies;
    case kCountriesId: return m_countries;
    case kQualityId: return m_quality;
    case kContactsId: return m_contacts;
    case kMatchCaseId: return m_matchCase;
    default: return nullptr;
    }
}

FindScope CFindDlg::GetScope() const
{
    FindScope scope;
    scope.collection = m_collection->GetValue();
    scope.currencies = m_currencies->GetValue();
    scope.countries = m_countries->GetValue();
    scope.quality = m_quality->GetValue();
    scope.contacts = m_contacts->GetValue();
    scope.matchCase = m_matchCase->GetValue();
    return scope;
}

// Find needs a keyword and at least one ticked place to look; RunFind checks the same two
// conditions.
void CFindDlg::UpdateFindButton() { m_find->EnableWindow(!m_keyword->GetValue().empty() && GetScope().Any()); }

void CFindDlg::OnChanged(wxCommandEvent& event)
{
    UpdateFindButton();
    // Lets the event travel on to other handlers of the same control.
    event.Skip();
}

void CFindDlg::ClearHistory()
{
    m_completion->ClearPopup();
    m_completion->ResetContent();
    m_completion->RemoveAllCandidates();
    m_keyword->ChangeValue(wxString());
    ClearFindHistory();
    // The hints went with the candidates removed above, so they are loaded again.
    LoadHints();
    // ChangeValue sends no text event, so the button would otherwise stay enabled over an empty
    // keyword.
    UpdateFindButton();
    WindowHost().ShowMessage(CLangString(kIdsHistoryCleared).GetText(), wxOK | wxICON_INFORMATION);
}

void CFindDlg::RunFind()
{
    const wxString keyword = m_keyword->GetValue();
    // Tested before the scope, so the history can be cleared through this method even with no box
    // ticked, and the command word itself is not saved as a keyword.
    if (IsClearHistoryCommand(keyword)) {
        ClearHistory();
        return;
    }
    const FindScope scope = GetScope();
    // This method is public and can be called without the button, so the button's disabled state
    // is not enough of a guard.
    if (keyword.empty() || !scope.Any())
        return;
    // Both buttons stay off while the search runs, so it cannot be started a second time or
    // cancelled halfway.
    m_find->EnableWindow(false);
    m_cancel->EnableWindow(false);
    m_progress->Show();
    Layout();

    SaveFindScope(scope, m_doc.GetCollection());
    std::vector<wxString> rows;
    for (unsigned i = 0; i < m_keyword->GetCount(); ++i)
        rows.push_back(m_keyword->GetString(i));
    SaveFindHistory(keyword, rows);

    wxBusyCursor busy;
    const int range = static_cast<int>(FindStepCount(m_doc, scope));
    m_progress->SetRange(range);
    m_progress->SetValue(0);
    // one step per item, shown in a few hundred moves: a gauge call per item costs more than
    // testing the item
    const int stride = std::max(1, range / 256);
    int done = 0;
    // The qualifier is needed because the method's own name hides the free function. Steps beyond
    // the counted range are ignored, so the gauge is not set past its end; the test for the last
    // step fills it even when the range is no multiple of the stride.
    vr::RunFind(m_doc, keyword, scope, [this, &done, stride, range] {
        if (done < range && (++done % stride == 0 || done == range))
            m_progress->SetValue(done);
    });
    // EndModal is valid only for a dialog shown with ShowModal; one shown modelessly gets the same
    // return code and is hidden.
    if (IsModal()) {
        EndModal(wxID_OK);
    } else {
        SetReturnCode(wxID_OK);
        Hide();
    }
}

void CFindDlg::OnFind(wxCommandEvent&) { RunFind(); }

void InstallFindDialog(DialogParent parent)
{
    SetCommandHandler(command::kFind, [parent = std::move(parent)](const CommandContext& context) {
        // The dialog lives for one command, so its position is stored when this handler returns.
        // The result is true only if a search ran, not after Cancel or a mere clearing of the
        // history.
        CFindDlg dialog(ParentOf(parent), context.doc);
        return dialog.ShowModal() == wxID_OK;
    });
}

} // namespace vr
