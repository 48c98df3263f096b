/*
 * Edits the user name and password that the collection keeps for the web account, and offers a
 * button that opens the sign-up page. The constructor fills both fields from the collection, and
 * Apply writes back only the ones that differ. The button works apart from the fields: it neither
 * reads them nor changes the collection.
 */
#include "app/OptionPageRemote.h"

#include "base/ExportedUtil.h"
#include "base/LangString.h"
#include "base/ProductContact.h"
#include "controls/ControlTexts.h"
#include "controls/ImageButton.h"
#include "controls/AppIcons.h"
#include "model/CollectionData.h"
#include "model/ModelSettings.h"

#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace vr {

namespace {

constexpr wxWindowID kUserNameId = 1025;
constexpr wxWindowID kPasswordId = 1184;
constexpr wxWindowID kCreateAccountId = 1401;
constexpr int kGap = 8;
constexpr unsigned kIdsCaption = 64187;
constexpr unsigned kIdsAccountBox = 64188; // the web site's name
constexpr unsigned kIdsUserName = 64189;
constexpr unsigned kIdsPassword = 64190;
constexpr unsigned kIdsCreateAccount = 64191;

} // namespace

wxString COptionPageRemote::Caption() { return CLangString(kIdsCaption).GetText(); }

// The path is appended with no separator, so kProductWebSite has to end with a slash.
wxString COptionPageRemote::SignUpAddress() { return wxString(kProductWebSite) + wxS("users/join/"); }

COptionPageRemote::COptionPageRemote(wxWindow* parent, CTamDoc& doc) : COptionPage(parent, doc)
{
    const CCollectionData& collection = GetCollection();
    auto* box = new wxStaticBoxSizer(wxVERTICAL, this,
                                     WholeLangTextWith(kIdsAccountBox, kProductWebSiteName));
    wxWindow* boxWindow = box->GetStaticBox();
    auto* grid = new wxFlexGridSizer(2, kGap, kGap);
    grid->AddGrowableCol(1);
    m_user = new wxTextCtrl(boxWindow, kUserNameId, collection.GetWebUserName());
    // wxTE_PASSWORD masks the characters on screen only; GetValue still gives Apply the real text.
    m_password = new wxTextCtrl(boxWindow, kPasswordId, collection.GetWebPassword(), wxDefaultPosition,
                                wxDefaultSize, wxTE_PASSWORD);
    grid->Add(new wxStaticText(boxWindow, wxID_ANY, CLangString(kIdsUserName).GetText()), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_user, 1, wxEXPAND);
    grid->Add(new wxStaticText(boxWindow, wxID_ANY, CLangString(kIdsPassword).GetText()), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(m_password, 1, wxEXPAND);
    box->Add(grid, 0, wxEXPAND | wxALL, kGap);

    m_create = new CImageButton(this, kCreateAccountId, CLangString(kIdsCreateAccount).GetText());
    m_create->SetIcon(DrawToolPicture(Emblem::Contact, Badge::Add, 16), DrawToolPicture(Emblem::Contact, Badge::None, 16));
    // The handler captures nothing, since the address comes from a static method. The busy cursor
    // lasts until the handler returns.
    m_create->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        wxBusyCursor wait;
        OpenUrlEx(SignUpAddress());
    });

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(box, 0, wxEXPAND | wxALL, kGap);
    sizer->Add(m_create, 0, wxLEFT | wxRIGHT, kGap);
    SetSizer(sizer);
}

// Each field is compared on its own, so a new password with the old user name stores just the
// password. The result is true when at least one differed.
bool COptionPageRemote::Apply()
{
    CCollectionData& collection = GetCollection();
    bool changed = false;
    const wxString user = m_user->GetValue();
    if (user != collection.GetWebUserName()) {
        // Inside the test on purpose: pressing OK with an unchanged name leaves the remembered one
        // alone, even if it came from another collection.
        collection.SetWebUserName(user);
        // the name offered to the next new collection
        SetLastWebUserName(user);
        changed = true;
    }
    const wxString password = m_password->GetValue();
    if (password != collection.GetWebPassword()) {
        collection.SetWebPassword(password);
        changed = true;
    }
    return changed;
}

} // namespace vr
