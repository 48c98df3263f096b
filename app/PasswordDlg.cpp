/*
 * Puts a collection's title and owner beside a password field and turns the user's answers into
 * the replies a password check needs. AskCollectionPassword builds a prompt on the stack and
 * leaves the decision to CheckCollectionPassword, which reaches the user through the prompt's
 * methods. Each AskPassword call builds a fresh dialog, so the typed text lives on between
 * attempts only in the caller's string.
 */
#include "app/PasswordDlg.h"

#include "app/StartupPictures.h"
#include "document/HelpTopics.h"
#include "base/LangString.h"
#include "controls/HelpBook.h"
#include "controls/WindowHelpers.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace vr {

CPasswordDlg::CPasswordDlg(wxWindow* parent, const wxString& caption, const wxString& message,
                           const wxString& title, const wxString& owner)
    : wxDialog(parent, wxID_ANY, caption)
{
    BindHelpKey(*this, kHelpTopicPassword);
    constexpr int kWidth = 360;
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(new wxStaticBitmap(this, wxID_ANY, DrawPasswordStrip(kWidth, 40)), 0, wxEXPAND);

    auto* body = new wxBoxSizer(wxVERTICAL);
    body->Add(new wxStaticText(this, wxID_ANY, message), 0, wxBOTTOM, 10);
    auto* grid = new wxFlexGridSizer(2, 6, 8);
    grid->AddGrowableCol(1);
    // Each label comes before its field, so its mnemonic moves to the field.
    auto addRow = [this, grid](unsigned labelId, const wxString& value, long style) {
        // The grid has two columns and fills row by row, so label and field must be added in this
        // order.
        grid->Add(new wxStaticText(this, wxID_ANY, CLangString(labelId).GetText()), 0, wxALIGN_CENTER_VERTICAL);
        auto* field = new wxTextCtrl(this, wxID_ANY, value, wxDefaultPosition, wxDefaultSize, style);
        grid->Add(field, 1, wxEXPAND);
        return field;
    };
    addRow(12612, title, wxTE_READONLY);
    addRow(12613, owner, wxTE_READONLY);
    // The only field kept in a member, since the two above are read-only and never read back.
    m_password = addRow(12623, wxString(), wxTE_PASSWORD);
    body->Add(grid, 0, wxEXPAND);
    top->Add(body, 1, wxEXPAND | wxALL, 12);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->AddStretchSpacer();
    auto* ok = new wxButton(this, wxID_OK, CLangString(12070).GetText());
    ok->SetDefault();
    buttons->Add(ok, 0, wxRIGHT, 6);
    buttons->Add(new wxButton(this, wxID_CANCEL, CLangString(12071).GetText()));
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 12);

    SetSizerAndFit(top);
    EnableEnhancedDrag(this);
    // The strip is drawn kWidth pixels wide, so the dialog's minimum width is set to match it.
    SetMinSize(wxSize(kWidth, -1));
    Fit();
    m_password->SetFocus();
    CentreOnParent();
}

wxString CPasswordDlg::GetPassword() const { return m_password->GetValue(); }

// ChangeValue sends no text event, which SetValue would do.
void CPasswordDlg::SetPassword(const wxString& password) { m_password->ChangeValue(password); }

CPasswordDialogPrompt::CPasswordDialogPrompt(wxWindow* parent, const wxString& title, const wxString& owner)
    : m_parent(parent), m_title(title), m_owner(owner)
{
}

// The string works both ways: its value on entry fills the field, and it is overwritten only after
// OK, so Cancel leaves it as it was.
bool CPasswordDialogPrompt::AskPassword(wxString& password)
{
    CPasswordDlg dialog(m_parent, CLangString(12624).GetText(), CLangString(12625).GetText(), m_title, m_owner);
    dialog.SetPassword(password);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    password = dialog.GetPassword();
    return true;
}

bool CPasswordDialogPrompt::AskRetry()
{
    wxMessageDialog box(m_parent, CLangString(12618).GetText(), wxS("Vandrel"), wxOK | wxCANCEL | wxICON_ERROR);
    // The buttons of a retry question are the toolkit's, as the system gives them elsewhere.
    box.SetOKCancelLabels(wxGetTranslation(wxS("&Retry")), CLangString(12071).GetText());
    // Relabelling does not alter the button's id, so Retry still comes back as wxID_OK.
    return box.ShowModal() == wxID_OK;
}

// Blocks the calling thread, so no window repaints or takes input for these milliseconds.
void CPasswordDialogPrompt::Pause(int ms) { wxMilliSleep(ms); }

bool AskCollectionPassword(wxWindow* parent, const wxString& storedText, const wxString& title,
                           const wxString& owner)
{
    CPasswordDialogPrompt prompt(parent, title, owner);
    return CheckCollectionPassword(storedText, prompt);
}

} // namespace vr
