#pragma once
// The password dialog ("Open Collection"): the collection's title and owner, read-only, and the
// password field; and the check of a protected collection through it.
#include "document/PasswordText.h"

#include <wx/dialog.h>

class wxTextCtrl;

namespace vr {

class CPasswordDlg : public wxDialog
{
public:
    CPasswordDlg(wxWindow* parent, const wxString& caption, const wxString& message, const wxString& title,
                 const wxString& owner);

    wxString GetPassword() const;
    void SetPassword(const wxString& password);
    wxTextCtrl* GetPasswordCtrl() const { return m_password; }

private:
    wxTextCtrl* m_password = nullptr;
};

// The check through the dialog: asks with "Open Collection" and "Enter password to open Vandrel
// Document." and shows "Wrong password was entered!" with Retry and Cancel after a wrong one.
class CPasswordDialogPrompt : public IPasswordPrompt
{
public:
    CPasswordDialogPrompt(wxWindow* parent, const wxString& title, const wxString& owner);
    bool AskPassword(wxString& password) override;
    bool AskRetry() override;
    void Pause(int ms) override;

private:
    wxWindow* m_parent;
    wxString m_title;
    wxString m_owner;
};

// Asks for the password of a collection whose header holds `storedText` (the collection title
// and owner from the same header); true when it may open.
bool AskCollectionPassword(wxWindow* parent, const wxString& storedText, const wxString& title,
                           const wxString& owner);

} // namespace vr
