#pragma once
// The "&Price" tab of a collectible, there while the collection keeps prices: what was paid, what
// a catalogue says it is worth (each with the price sign beside it), the purchase comments, and a
// button that opens the main window's calculator while the sheet stays open.
#include "editors/ItemPage.h"

class wxStaticText;
class wxTextCtrl;

namespace vr {

class CImageButton;

class CItemPagePrice : public CItemPage
{
public:
    // Control ids the tests and the handlers find the fields by.
    enum
    {
        kPriceId = 1016,
        kPriceSignId = 1060,
        kCatalogValueId = 1026,
        kCatalogSignId = 1082,
        kCommentsId = 1010,
        kCalculatorId = 1046,
    };

    // Both signs from the price sign setting.
    CItemPagePrice();

    bool SetItem(CCollectionData* collection, CCatalogItem* item) override;
    bool ApplyToItem(CCatalogItem& item) override;
    bool FillControls(bool first) override;
    void LoadTexts() override;

    wxTextCtrl* GetPriceEdit() const { return m_priceEdit; }
    wxTextCtrl* GetCatalogValueEdit() const { return m_catalogEdit; }
    wxTextCtrl* GetCommentsEdit() const { return m_commentsEdit; }
    wxStaticText* GetPriceSign() const { return m_priceSign; }
    wxStaticText* GetCatalogSign() const { return m_catalogSign; }
    CImageButton* GetCalculatorButton() const { return m_calculator; }

protected:
    void CreateControls() override;

private:
    // Tells the main window to open its calculator; the sheet stays as it is.
    void OnCalculator(wxCommandEvent& event);

    // the working copy
    float m_price = 0.0f;
    float m_catalogValue = 0.0f;
    wxString m_priceSignText;
    wxString m_catalogSignText;
    wxString m_comments;

    // price paid, catalogue value, purchase comments
    wxStaticText* m_labels[3] = {};
    wxTextCtrl* m_priceEdit = nullptr;
    wxTextCtrl* m_catalogEdit = nullptr;
    wxTextCtrl* m_commentsEdit = nullptr;
    wxStaticText* m_priceSign = nullptr;
    wxStaticText* m_catalogSign = nullptr;
    CImageButton* m_calculator = nullptr;
};

} // namespace vr
