#pragma once
// The two tabs of a contact: "Contact" with the name, e-mail address, web site and five phone
// numbers, and "Address" with the postal address, country and web page. The e-mail address
// and the web addresses have a button beside them that opens them on the desktop; the address
// offers the cities, states and countries other contacts use. A changed name renames the
// donator of every collectible that named the contact.
#include "controls/AutoCompleteEdit.h"
#include "editors/ItemPageEntries.h"
#include "model/ReferenceEntries.h"

class wxComboBox;
class wxStaticText;
class wxTextCtrl;

namespace vr {

class CImageButton;
class CPageGrid;
class CReferenceCombo;

// A web address field with the button that opens it: the button is enabled while the field
// holds something, and leaving the field completes the address ("www.x.org" gets its scheme).
class CWebField
{
public:
    // Adds the field and its button as the grid's row beside `label`.
    void Create(wxWindow* page, CPageGrid& grid, wxStaticText* label, wxWindowID editId, wxWindowID buttonId,
                wxString* value);
    void UpdateButton();
    wxTextCtrl* GetEdit() const { return m_edit; }
    CImageButton* GetButton() const { return m_button; }

private:
    void OnLeave(wxFocusEvent& event);

    wxTextCtrl* m_edit = nullptr;
    CImageButton* m_button = nullptr;
};

class CItemPageContact : public CEntryPage
{
public:
    enum
    {
        kNameId = 1087,
        kEmailId = 1186,
        kWebSiteId = 1088,
        kWorkId = 1463,
        kHomeId = 1464,
        kFaxId = 1467,
        kPagerId = 1470,
        kMobileId = 1472,
        kEmailButtonId = 1406,
        kWebSiteButtonId = 1417,
    };

    bool SetItem(CCollectionData* collection, CCatalogItem* item) override;
    bool ApplyToItem(CCatalogItem& item) override;
    bool FillControls(bool first) override;
    void LoadTexts() override;

    wxTextCtrl* GetEmailEdit() const { return m_emailEdit; }
    CImageButton* GetEmailButton() const { return m_emailButton; }
    CWebField& GetWebSite() { return m_webSite; }

protected:
    void CreateControls() override;

private:
    void UpdateEmailButton();
    void OnMail(wxCommandEvent& event);

    // e-mail, web site, then the phones in the entry's order
    wxString m_fields[CContactEntry::FieldCount];
    // name, e-mail, web site, work, home, fax, pager, mobile
    wxStaticText* m_labels[8] = {};
    wxTextCtrl* m_emailEdit = nullptr;
    CImageButton* m_emailButton = nullptr;
    CWebField m_webSite;
};

class CItemPageAddress : public CItemPage
{
public:
    enum
    {
        kCountryId = 1007,
        kLine1Id = 1185,
        kLine2Id = 1186,
        kZipId = 1466,
        kWebPageId = 1469,
        kCityId = 1477,
        kStateId = 1478,
        kWebPageButtonId = 1479,
    };

    bool SetItem(CCollectionData* collection, CCatalogItem* item) override;
    bool ApplyToItem(CCatalogItem& item) override;
    bool FillControls(bool first) override;
    void LoadTexts() override;

    CReferenceCombo* GetCountryBox() const { return m_countryBox; }
    wxComboBox* GetCityBox() const { return m_cityBox; }
    wxComboBox* GetStateBox() const { return m_stateBox; }
    CAutoCompleteEdit& GetCityCompletion() { return m_city; }
    CAutoCompleteEdit& GetStateCompletion() { return m_state; }
    CWebField& GetWebPage() { return m_webPage; }

protected:
    void CreateControls() override;

private:
    // The chosen country line becomes the country.
    void ReadCountry();

    wxString m_fields[CContactAddress::FieldCount];
    // address, city, state, zip, country, web page
    wxStaticText* m_labels[6] = {};
    CReferenceCombo* m_countryBox = nullptr;
    wxComboBox* m_cityBox = nullptr;
    wxComboBox* m_stateBox = nullptr;
    CAutoCompleteEdit m_city;
    CAutoCompleteEdit m_state;
    CWebField m_webPage;
};

} // namespace vr
