#pragma once
// The validators that bind a page's controls to its working copy. Each remembers what it put
// into its control, so that looking at a page changes nothing: a value is taken back only when
// the user changed the control (a number's text edited, a box ticked or cleared, a date set).
#include "model/ItemDate.h"

#include <wx/event.h>
#include <wx/validate.h>

#include <cstdint>

namespace vr {

// A number in a text field (wxTextCtrl or an editable wxComboBox). Floats show in the shortest
// text that reads back as the same float, doubles with up to `digits` significant digits (0:
// the shortest text that reads back as the same double).
class CNumberValidator : public wxValidator
{
public:
    explicit CNumberValidator(uint32_t* value);
    explicit CNumberValidator(int32_t* value);
    explicit CNumberValidator(float* value);
    CNumberValidator(double* value, int digits);
    CNumberValidator(const CNumberValidator&) = default;

    wxObject* Clone() const override { return new CNumberValidator(*this); }
    // An edited text that is no number of the type: the program's prompt, the field focused.
    bool Validate(wxWindow* parent) override;
    bool TransferToWindow() override;
    // Takes an edited text that reads as a number; anything else keeps the working value.
    bool TransferFromWindow() override;

    // The text a value shows in.
    wxString Format() const;
    // The prompt for a text that is no number of the type.
    wxString Prompt() const;

private:
    enum class Type { Unsigned, Signed, Float, Double };
    bool Parse(const wxString& text, bool store);
    wxString ControlText() const;

    Type m_type;
    void* m_value;
    int m_digits = 15;
    wxString m_shown;
};

// A raw 32-bit flag in a check box: ticked when not 0; set to 1 or 0 only when the box changed.
class CFlagValidator : public wxValidator
{
public:
    explicit CFlagValidator(uint32_t* value) : m_value(value) {}
    CFlagValidator(const CFlagValidator&) = default;
    wxObject* Clone() const override { return new CFlagValidator(*this); }
    bool Validate(wxWindow*) override { return true; }
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    uint32_t* m_value;
    bool m_shown = false;
};

// A date in a wxDatePickerCtrl (made with wxDP_ALLOWNONE where a date may be empty): an empty
// date shows as none and stays empty unless the user picks one.
class CDateValidator : public wxValidator
{
public:
    explicit CDateValidator(CItemDate* value) : m_value(value) {}
    CDateValidator(const CDateValidator&) = default;
    wxObject* Clone() const override { return new CDateValidator(*this); }
    bool Validate(wxWindow*) override { return true; }
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    CItemDate* m_value;
    wxDateTime m_shown;
};

// Typing into a year field (bound to its wxEVT_CHAR): digits, and one minus sign in front for
// the years before the common era; the keys that move, delete or reach the clipboard pass.
void KeepYearKeys(wxKeyEvent& event);

// Writes `value` through `set` when it differs from `current`; true when it wrote.
template <typename T, typename Set>
bool WriteIfDifferent(const T& value, const T& current, Set&& set)
{
    if (value == current)
        return false;
    set(value);
    return true;
}

} // namespace vr
