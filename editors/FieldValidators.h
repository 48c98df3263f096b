#pragma once
// Validators for the text-like controls of the table-built pages, in the manner of
// PageValidators.h: each remembers what it showed and takes a value back only when the user
// changed the control, so that looking at a page writes nothing.
#include "model/ReferenceTexts.h"

#include <wx/string.h>
#include <wx/validate.h>

#include <cstdint>
#include <functional>

namespace vr {

// A text in a wxTextCtrl, an editable wxComboBox or a picker. Shown without a change event (so
// no completion list opens); taken back only when the text differs from what the control showed
// (a text the control cannot hold as it is, a line break in a one-line field, reads back
// differently, and that alone writes nothing). `show` puts the value in where the control needs
// more (a picker fills its lines first); by default the text goes in as it is.
class CTextValidator : public wxValidator
{
public:
    using Show = std::function<void(wxString&)>;
    explicit CTextValidator(wxString* value, Show show = {}) : m_value(value), m_show(std::move(show)) {}
    CTextValidator(const CTextValidator&) = default;
    wxObject* Clone() const override { return new CTextValidator(*this); }
    bool Validate(wxWindow*) override { return true; }
    bool TransferToWindow() override;
    bool TransferFromWindow() override;

private:
    wxString* m_value;
    Show m_show;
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
