#pragma once
// The "Cust&om Fields" tab of a collectible or a reference entry: the five free text fields of
// every catalogue object, as far as the object's list shows them, each under the list's caption
// and offering the values the same field already has in that list. Hidden fields are never
// written.
#include "controls/AutoCompleteEdit.h"
#include "editors/ItemPage.h"
#include "model/CustomFields.h"

#include <array>

class wxComboBox;
class wxStaticText;

namespace vr {

class CItemPageCustom : public CItemPage
{
public:
    // Row i (0-4): label kFirstLabelId + i, combo box kFirstFieldId + i.
    enum
    {
        kFirstLabelId = 1104,
        kFirstFieldId = 1088,
    };

    bool SetItem(CCollectionData* collection, CCatalogItem* item) override;
    bool ApplyToItem(CCatalogItem& item) override;
    bool FillControls(bool first) override;
    void LoadTexts() override;

    // The label of a caption: empty stays empty, a colon is added unless it ends with one.
    static wxString LabelOf(const wxString& caption);

    wxStaticText* GetRowLabel(int row) const { return m_labels[static_cast<size_t>(row)]; }
    wxComboBox* GetRowField(int row) const { return m_fields[static_cast<size_t>(row)]; }
    CAutoCompleteEdit& GetCompletion(int row) { return m_edits[static_cast<size_t>(row)]; }

protected:
    void CreateControls() override;

private:
    void OnChosen(wxCommandEvent& event);

    // the working copy: the object's values, its type, and its list's settings
    std::array<wxString, kCustomFieldCount> m_values;
    int m_itemType = 0;
    std::array<bool, kCustomFieldCount> m_shown{};
    std::array<wxString, kCustomFieldCount> m_captions;

    std::array<CAutoCompleteEdit, kCustomFieldCount> m_edits;
    std::array<wxStaticText*, kCustomFieldCount> m_labels{};
    std::array<wxComboBox*, kCustomFieldCount> m_fields{};
};

} // namespace vr
