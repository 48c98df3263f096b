#pragma once
// The first tab of coins and banknotes ("&Coin" or "&Banknote", captioned by the sheet): face
// value, country, currency, release year, circulation, regional issue and region, mint, and for
// coins the coin type.
#include "controls/AutoCompleteEdit.h"
#include "editors/ItemPage.h"
#include "model/CollectionKind.h"

#include <cstdint>

class wxCheckBox;
class wxComboBox;
class wxStaticText;
class wxTextCtrl;

namespace vr {

class CImageButton;
class CReferenceCombo;

class CItemPageMoney : public CItemPage
{
public:
    // Control ids the tests and the handlers find the fields by.
    enum
    {
        kFaceValueId = 1003,
        kCountryId = 1007,
        kCurrencyId = 1006,
        kYearSetId = 1032,
        kYearId = 1012,
        kDatesCalculatorId = 1046,
        kInUseId = 1017,
        kRegionalId = 1088,
        kRegionId = 1433,
        kMintId = 1434,
        kCoinTypeId = 1333,
    };

    bool SetItem(CCollectionData* collection, CCatalogItem* item) override;
    bool ApplyToItem(CCatalogItem& item) override;
    bool FillControls(bool first) override;
    void LoadTexts() override;

    bool IsCoinPage() const { return m_kind == kKindCoin; }
    wxTextCtrl* GetFaceValueEdit() const { return m_faceValue; }
    wxTextCtrl* GetYearEdit() const { return m_yearEdit; }
    wxCheckBox* GetYearSetBox() const { return m_yearSetBox; }
    wxCheckBox* GetInUseBox() const { return m_inUseBox; }
    wxCheckBox* GetRegionalBox() const { return m_regionalBox; }
    CReferenceCombo* GetCountryPicker() const { return m_countryPicker; }
    CReferenceCombo* GetCurrencyPicker() const { return m_currencyPicker; }
    CReferenceCombo* GetCoinTypeList() const { return m_coinTypeList; }
    wxStaticText* GetCoinTypeLabel() const { return m_labels[4]; }
    wxComboBox* GetRegionCombo() const { return m_regionCombo; }
    wxComboBox* GetMintCombo() const { return m_mintCombo; }
    CImageButton* GetDatesCalculatorButton() const { return m_datesCalculator; }
    CAutoCompleteEdit& GetMintCompletion() { return m_mintEdit; }
    CAutoCompleteEdit& GetRegionCompletion() { return m_regionEdit; }

protected:
    void CreateControls() override;

private:
    void UpdateEnabled();
    void OnCountryChosen(wxCommandEvent& event);
    void OnCurrencyChosen(wxCommandEvent& event);
    void OnCoinTypeChosen(wxCommandEvent& event);
    void OnCompletedComboChosen(wxCommandEvent& event);
    void OnYearSetClicked(wxCommandEvent& event);
    void OnRegionalClicked(wxCommandEvent& event);
    // Hands the year to the "Dates Calculator" plug-ins and takes the year they answer.
    void OnDatesCalculator(wxCommandEvent& event);

    CollectionKind m_kind = kKindCoin;

    // the working copy; the flags keep the item's answer until their box changes
    uint32_t m_inUse = 0;
    int32_t m_year = 0;
    double m_faceValueNumber = 0.0;
    uint32_t m_yearSet = 0;
    uint32_t m_regional = 0;
    int m_coinType = 0;
    wxString m_country;
    wxString m_currency;
    wxString m_mint;
    wxString m_region;

    CAutoCompleteEdit m_regionEdit;
    CAutoCompleteEdit m_mintEdit;
    // face value, country, currency, mint, coin type
    wxStaticText* m_labels[5] = {};
    wxTextCtrl* m_faceValue = nullptr;
    CReferenceCombo* m_countryPicker = nullptr;
    CReferenceCombo* m_currencyPicker = nullptr;
    wxCheckBox* m_yearSetBox = nullptr;
    wxTextCtrl* m_yearEdit = nullptr;
    CImageButton* m_datesCalculator = nullptr;
    wxCheckBox* m_inUseBox = nullptr;
    wxCheckBox* m_regionalBox = nullptr;
    wxComboBox* m_regionCombo = nullptr;
    wxComboBox* m_mintCombo = nullptr;
    CReferenceCombo* m_coinTypeList = nullptr;
};

} // namespace vr
