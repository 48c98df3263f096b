#pragma once
// Asks for the user name and password of a proxy server that wants them.
#include <wx/dialog.h>

class wxTextCtrl;

namespace vr {

class CImageButton;

class CProxyAuthDlg : public wxDialog
{
public:
    enum
    {
        kUserId = 2015,
        kPasswordId = 2016,
    };

    // The edits come filled with the pair given; the user name has the focus, all selected.
    CProxyAuthDlg(wxWindow* parent, const wxString& user, const wxString& password);

    // The pair as entered.
    wxString GetUser() const;
    wxString GetPassword() const;

    wxTextCtrl* GetUserEdit() const { return m_user; }
    wxTextCtrl* GetPasswordEdit() const { return m_password; }

private:
    wxTextCtrl* m_user = nullptr;
    wxTextCtrl* m_password = nullptr;
    CImageButton* m_ok = nullptr;
    CImageButton* m_cancel = nullptr;
};

} // namespace vr
