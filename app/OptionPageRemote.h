#pragma once
// The options page of the collection's account on the program's web site: its user name and
// password, kept in the document. The sheet adds it only while the web account is on.
#include "app/OptionPage.h"

class wxTextCtrl;

namespace vr {

class CImageButton;

class COptionPageRemote : public COptionPage
{
public:
    COptionPageRemote(wxWindow* parent, CTamDoc& doc);

    // Always the page's own caption, in every interface language.
    static wxString Caption();
    // The sign-up page of the web site.
    static wxString SignUpAddress();

    wxTextCtrl* GetUserNameCtrl() const { return m_user; }
    wxTextCtrl* GetPasswordCtrl() const { return m_password; }
    CImageButton* GetCreateAccountButton() const { return m_create; }

    bool ChangeOnlyModifies() const override { return true; }

protected:
    bool Apply() override;

private:
    wxTextCtrl* m_user = nullptr;
    wxTextCtrl* m_password = nullptr;
    CImageButton* m_create = nullptr;
};

} // namespace vr
