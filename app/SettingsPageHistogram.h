#pragma once
// The Histogram page of the Settings dialog: the depth of the 3-D effect, the spacing of the
// grid lines and the gradient background of the statistics histograms, with a small histogram
// that shows every change at once.
#include "app/SettingsPage.h"
#include "controls/ChartSettings.h"

class wxCheckBox;
class wxSpinButton;
class wxTextCtrl;

namespace vr {

class CHistogramWnd;

class CSettingsPageHistogram : public CSettingsPage
{
public:
    // Reads the look; the preview shows bars 1900 = 10, 1901 = 30 and 1902 = 20 in it.
    explicit CSettingsPageHistogram(wxWindow* parent);

    // The gradient box, then depth y, depth x and line spacing, each within the arrows' range
    // (0 to 100); at a field that holds no integer the message "Please enter an integer." shows
    // and that field and those after it keep their last good values. While a field is typed in
    // the preview takes the values without the message, which shows when the field is left for
    // another control of the page, or at OK.
    void TakeData() override;
    // Writes all four values, changed or not. Sets neither flag of the dialog.
    void Apply(bool& listColors, bool& menu) override;

    enum Field
    {
        DepthX,
        DepthY,
        LineSpacing,
        FieldCount
    };
    wxTextCtrl* GetField(Field f) const { return m_fields[f].text; }
    wxSpinButton* GetSpin(Field f) const { return m_fields[f].spin; }
    wxCheckBox* GetGradientBox() const { return m_gradient; }
    CHistogramWnd* GetPreview() const { return m_preview; }
    const CHistogramLook& GetLook() const { return m_look; }

private:
    struct Row
    {
        wxTextCtrl* text = nullptr;
        wxSpinButton* spin = nullptr;
    };
    int& ValueOf(Field f);
    // The values as TakeData takes them, without a word; the field that holds no integer, or
    // FieldCount.
    Field TakeValues();
    // "Please enter an integer." and the focus back in the field.
    void TellNoInteger(Field f);
    // After the focus left the field: tells when it holds no integer and the focus went to
    // another control of the page.
    void TellOfLeftField(Field f);
    void UpdatePreview();
    // The field shows the value taken from it, when it holds a number.
    void ShowTakenValue(Field f);

    CHistogramLook m_look;
    Row m_fields[FieldCount];
    wxCheckBox* m_gradient = nullptr;
    CHistogramWnd* m_preview = nullptr;
    // While the page fills its fields, their change events find no preview yet.
    bool m_ready = false;
};

} // namespace vr
