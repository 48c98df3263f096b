#pragma once
// The "&Collection" tab of every collectible: the bookkeeping fields all kinds share (index
// number, external index, storage, income date and donator, duplicates, barcode).
#include "controls/AutoCompleteEdit.h"
#include "editors/ItemPage.h"
#include "model/ItemDate.h"

#include <cstdint>

class wxComboBox;
class wxDatePickerCtrl;
class wxSpinButton;
class wxSpinEvent;
class wxStaticText;
class wxTextCtrl;

namespace vr {

class CImageButton;

class CItemPageCollection : public CItemPage
{
public:
    // Control ids the tests and the handlers find the fields by.
    enum
    {
        kIndexId = 1014,
        kExternalId = 1021,
        kStorageId = 1023,
        kIncomeDateId = 1015,
        kDonatorId = 1061,
        kDuplicatesId = 1050,
        kSpinId = 1437,
        kBarcodeId = 1022,
        kScanId = 1409,
    };

    bool SetItem(CCollectionData* collection, CCatalogItem* item) override;
    bool ApplyToItem(CCatalogItem& item) override;
    bool FillControls(bool first) override;
    void LoadTexts() override;

    wxTextCtrl* GetIndexEdit() const { return m_indexEdit; }
    wxTextCtrl* GetDuplicatesEdit() const { return m_duplicatesEdit; }
    wxComboBox* GetStorageCombo() const { return m_storageCombo; }
    wxComboBox* GetDonatorCombo() const { return m_donatorCombo; }
    wxDatePickerCtrl* GetIncomeDatePicker() const { return m_datePicker; }
    wxSpinButton* GetSpin() const { return m_spin; }
    wxTextCtrl* GetBarcodeEdit() const { return m_barcodeEdit; }
    // Scan... runs the barcode dialog; its code on OK replaces the field's text.
    CImageButton* GetScanButton() const { return m_scan; }
    CAutoCompleteEdit& GetStorageCompletion() { return m_storageEdit; }
    CAutoCompleteEdit& GetDonatorCompletion() { return m_donatorEdit; }

protected:
    void CreateControls() override;

private:
    // Duplicates one up or down from what the field shows (a text that is no number counts as
    // the working value); never below 0.
    void StepDuplicates(int delta);
    void OnSpinUp(wxSpinEvent& event);
    void OnSpinDown(wxSpinEvent& event);
    void OnDuplicatesKey(wxKeyEvent& event);
    void OnComboChosen(wxCommandEvent& event);
    void OnScan(wxCommandEvent& event);

    // the working copy
    CItemDate m_income;
    uint32_t m_index = 0;
    wxString m_externalIndex;
    wxString m_donator;
    wxString m_storage;
    uint32_t m_duplicates = 0;
    wxString m_barcode;

    CAutoCompleteEdit m_storageEdit;
    CAutoCompleteEdit m_donatorEdit;
    wxStaticText* m_labels[7] = {};
    wxTextCtrl* m_indexEdit = nullptr;
    wxComboBox* m_storageCombo = nullptr;
    wxDatePickerCtrl* m_datePicker = nullptr;
    wxComboBox* m_donatorCombo = nullptr;
    wxTextCtrl* m_duplicatesEdit = nullptr;
    wxSpinButton* m_spin = nullptr;
    wxTextCtrl* m_barcodeEdit = nullptr;
    CImageButton* m_scan = nullptr;
};

} // namespace vr
