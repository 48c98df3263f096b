#pragma once
// The two pages of the Settings dialog for the colours of the collection list: List View (the
// list background and the two alternating row colours) and the row colour of each status.
// Colours are kept as the settings store them, red in the low byte.
#include "app/SettingsPage.h"
#include "mainwnd/ColorListCtrl.h"

#include <cstdint>
#include <vector>

class wxCheckBox;
class wxStaticText;

namespace vr {

class CColorSwatch;
class CImageButton;

// The colour dialog, preset with the colour and open in full; false when cancelled.
bool PickColour(wxWindow* parent, wxColour& colour);

class CSettingsPageList : public CSettingsPage
{
public:
    // Reads the switches and colours.
    explicit CSettingsPageList(wxWindow* parent);

    // Writes each switch and colour that differs from its stored value and then sets the
    // list-colours flag; writes OpenSaveViewFile always.
    void Apply(bool& listColors, bool& menu) override;

    enum Colour
    {
        Background,
        Row1,
        Row2,
        ColourCount
    };
    wxCheckBox* GetUseBackground() const { return m_useBackground; }
    wxCheckBox* GetUseRows() const { return m_useRows; }
    wxCheckBox* GetOpenSavedView() const { return m_openSavedView; }
    CColorSwatch* GetSwatch(Colour c) const { return m_rows[c].swatch; }
    CImageButton* GetPickButton(Colour c) const { return m_rows[c].button; }
    wxStaticText* GetColourLabel(Colour c) const { return m_rows[c].label; }
    CImageButton* GetSetDefaultButton() const { return m_setDefault; }
    int GetColour(Colour c) const { return m_rows[c].value; }

    // The colour dialog for one colour, while its "..." button is enabled.
    void ChooseColour(Colour c);
    // Both switches on and the built-in colours; the Save View switch stays.
    void SetDefaults();
    // The swatch, label and button of each colour follow their switch.
    void UpdateControls();

private:
    struct Row
    {
        wxStaticText* label = nullptr;
        CColorSwatch* swatch = nullptr;
        CImageButton* button = nullptr;
        int value = 0;
    };
    void ShowColour(Colour c, int value);

    wxCheckBox* m_useBackground = nullptr;
    wxCheckBox* m_useRows = nullptr;
    wxCheckBox* m_openSavedView = nullptr;
    CImageButton* m_setDefault = nullptr;
    Row m_rows[ColourCount];
};

// The status rows, each painted in its own current colour while row colours are on.
class CStatusColorList : public CColorListCtrl
{
public:
    struct Row
    {
        wxString name;
        uint32_t opening = 0; // as read when the page opened
        uint32_t current = 0;
    };
    void SetRows(std::vector<Row> rows);
    std::vector<Row>& Rows() { return m_rows; }
    const std::vector<Row>& Rows() const { return m_rows; }
    // White outside the rows.
    wxColour GetRowColor(long row) const override;
    // Column 0 and 1 fit their contents and titles.
    void FitColumns();
    // The name, and the colour as "#RRGGBB".
    wxString OnGetItemText(long row, int column) const override;

protected:
    void OnRowDoubleClick(long row) override;

private:
    std::vector<Row> m_rows;
};

class CSettingsPageListStatus : public CSettingsPage
{
public:
    // The rows of the status list, then the statuses the open collection uses beyond it.
    explicit CSettingsPageListStatus(wxWindow* parent);

    // Writes the colour of each row changed since the page opened; sets the list-colours flag
    // when any was written.
    void Apply(bool& listColors, bool& menu) override;

    CStatusColorList* GetList() const { return m_list; }
    CImageButton* GetEditButton() const { return m_edit; }
    CImageButton* GetSetDefaultButton() const { return m_setDefault; }

    // The colour dialog for the marked row; nothing without one.
    void EditColour();
    // Every row back to the colour read when the page opened.
    void SetDefaults();

private:
    CStatusColorList* m_list = nullptr;
    CImageButton* m_edit = nullptr;
    CImageButton* m_setDefault = nullptr;
};

} // namespace vr
