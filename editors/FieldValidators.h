#pragma once
// Validators for the text-like controls of the table-built pages, in the manner of
// PageValidators.h: each remembers what it showed and takes a value back only when the user
// changed the control, so that looking at a page writes nothing.
#include "model/ReferenceTexts.h"

#include <wx/string.h>
#include <wx/validate.h>

#include <cstdint>

namespace vr {

// A text in a wxTextCtrl or an editable wxComboBox. Shown without a change event (so no
// completion list opens); taken back only when the text differs from what the control showed.
class CTextValidator : public wxValidator
{
public:
    explicit CTextValidator(wxString* value) : m_value(value) {}
    CTextValidator(const CTextValidator&) = default;
    wxObject* Clone() const override { return new CTextValidator(*this); }
    bool Validate(wxWindow*) override { return true; }
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    wxString* m_value;
    wxString m_shown;
};

// A country or currency name in a CReferenceCombo: showing fills the picker (once) and selects
// the value; the value changes only when the user picks another line.
class CPickerValidator : public wxValidator
{
public:
    CPickerValidator(wxString* value, ReferenceField field) : m_value(value), m_field(field) {}
    CPickerValidator(const CPickerValidator&) = default;
    wxObject* Clone() const override { return new CPickerValidator(*this); }
    bool Validate(wxWindow*) override { return true; }
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    wxString* m_value;
    ReferenceField m_field;
    int m_shownLine = -1;
};

// An index into a fixed list of lines (a CReferenceCombo or any wxItemContainer control): a value
// outside the lines selects none and stays as it is until the user picks a line.
class CLineValidator : public wxValidator
{
public:
    explicit CLineValidator(int32_t* value) : m_value(value) {}
    CLineValidator(const CLineValidator&) = default;
    wxObject* Clone() const override { return new CLineValidator(*this); }
    bool Validate(wxWindow*) override { return true; }
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    int32_t* m_value;
    int m_shownLine = -1;
};

} // namespace vr
