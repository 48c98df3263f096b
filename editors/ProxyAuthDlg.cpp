/*
 * Builds the modal form for a proxy's user name and password: a two-column grid of labels and
 * edits above the OK and Cancel row. The edits hold the only copy of what is typed, and the
 * getters read from them.
 */
#include "editors/ProxyAuthDlg.h"

#include "controls/ImageButton.h"
#include "exchange/RemoteDbLog.h"

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace vr {

CProxyAuthDlg::CProxyAuthDlg(wxWindow* parent, const wxString& user, const wxString& password)
    : wxDialog(parent, wxID_ANY, CRemoteDbString(kRdbProxyTitle).GetText())
{
    constexpr int kGap = 10;
    auto* grid = new wxFlexGridSizer(2, kGap / 2, kGap);
    grid->AddGrowableCol(1);
    grid->Add(new wxStaticText(this, wxID_ANY, CRemoteDbString(kRdbProxyUser).GetText()), 0, wxALIGN_CENTER_VERTICAL);
    m_user = new wxTextCtrl(this, kUserId, user, wxDefaultPosition, wxSize(220, -1));
    grid->Add(m_user, 1, wxEXPAND);
    grid->Add(new wxStaticText(this, wxID_ANY, CRemoteDbString(kRdbProxyPassword).GetText()), 0,
              wxALIGN_CENTER_VERTICAL);
    m_password = new wxTextCtrl(this, kPasswordId, password, wxDefaultPosition, wxSize(220, -1), wxTE_PASSWORD);
    grid->Add(m_password, 1, wxEXPAND);

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(grid, 1, wxEXPAND | wxALL, kGap);
    // The row makes both buttons and hands them back through the two pointers.
    top->Add(NewOkCancelRow(this, wxSize(90, 28), &m_ok, &m_cancel), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGap);
    SetSizerAndFit(top);
    SetAffirmativeId(wxID_OK);
    SetEscapeId(wxID_CANCEL);
    CentreOnParent();

    m_user->SetFocus();
    m_user->SelectAll();
}

// Reads the live control, so the dialog must still exist when the caller asks after the modal run.
wxString CProxyAuthDlg::GetUser() const { return m_user->GetValue(); }
wxString CProxyAuthDlg::GetPassword() const { return m_password->GetValue(); }

} // namespace vr
