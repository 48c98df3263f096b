/*
 * Moves numbers, flags and dates between page controls and the variables behind them, and writes a
 * variable only when the control no longer holds what was shown. Each validator remembers that in
 * m_shown, so TransferToWindow has to run before the way back. This protects values whose
 * displayed form is less exact than the stored one. A key filter for signed years stands beside
 * the validators.
 */
#include "editors/PageValidators.h"

#include "controls/WindowHost.h"
#include "base/LangString.h"
#include "base/NumberFormat.h"

#include <wx/checkbox.h>
#include <wx/datectrl.h>
#include <wx/textentry.h>
#include <wx/window.h>

namespace vr {

namespace {

constexpr unsigned kIdsEnterInteger = 61712;
constexpr unsigned kIdsEnterPositiveInteger = 64152;
constexpr unsigned kIdsEnterNumber = 64153;
wxTextEntry* EntryOf(wxWindow* window) { return dynamic_cast<wxTextEntry*>(window); }
} // namespace

// Format and Parse cast m_value according to m_type, so each constructor must set the type that
// matches its pointer. The variable is not copied and has to outlive the validator.
CNumberValidator::CNumberValidator(uint32_t* value) : m_type(Type::Unsigned), m_value(value) {}
CNumberValidator::CNumberValidator(int32_t* value) : m_type(Type::Signed), m_value(value) {}
CNumberValidator::CNumberValidator(float* value) : m_type(Type::Float), m_value(value) {}
CNumberValidator::CNumberValidator(double* value, int digits)
    : m_type(Type::Double), m_value(value), m_digits(digits)
{
}

wxString CNumberValidator::Format() const
{
    switch (m_type) {
    case Type::Unsigned: return wxString::Format(wxS("%u"), *static_cast<uint32_t*>(m_value));
    case Type::Signed: return wxString::Format(wxS("%d"), *static_cast<int32_t*>(m_value));
    case Type::Float: return FormatFloatShortest(*static_cast<float*>(m_value));
    case Type::Double:
        return m_digits > 0 ? FormatDoubleDigits(*static_cast<double*>(m_value), m_digits)
                            : FormatDoubleShortest(*static_cast<double*>(m_value));
    }
    return wxString();
}

wxString CNumberValidator::Prompt() const
{
    switch (m_type) {
    case Type::Unsigned: return CLangString(kIdsEnterPositiveInteger).GetText();
    case Type::Signed: return CLangString(kIdsEnterInteger).GetText();
    default: return CLangString(kIdsEnterNumber).GetText();
    }
}

namespace {
// Reads the text as a T; stores it only when asked (validation only looks).
template <typename T>
bool ParseInto(const wxString& text, void* target, bool store, bool (*parse)(const wxString&, T&))
{
    T value{};
    // Parsing goes into a local first, so a text that fails leaves the target as it was.
    if (!parse(text, value))
        return false;
    if (store)
        *static_cast<T*>(target) = value;
    return true;
}
} // namespace

bool CNumberValidator::Parse(const wxString& text, bool store)
{
    switch (m_type) {
    case Type::Unsigned: return ParseInto<uint32_t>(text, m_value, store, ParseUnsignedText);
    case Type::Signed: return ParseInto<int32_t>(text, m_value, store, ParseSignedText);
    case Type::Float: return ParseInto<float>(text, m_value, store, ParseFloatText);
    case Type::Double: return ParseInto<double>(text, m_value, store, ParseDoubleText);
    }
    return false;
}

wxString CNumberValidator::ControlText() const
{
    wxTextEntry* entry = EntryOf(GetWindow());
    // Without a text control the shown text stands in, so Validate passes and nothing is written
    // back.
    return entry ? entry->GetValue() : m_shown;
}

bool CNumberValidator::Validate(wxWindow*)
{
    const wxString text = ControlText();
    // Unchanged text passes without being parsed, so a value the user did not touch cannot block
    // the page.
    if (text == m_shown || Parse(text, false))
        return true;
    WindowHost().ShowMessage(Prompt(), wxOK | wxICON_EXCLAMATION);
    if (wxWindow* window = GetWindow())
        window->SetFocus();
    return false;
}

bool CNumberValidator::TransferToWindow()
{
    m_shown = Format();
    if (wxTextEntry* entry = EntryOf(GetWindow()))
        entry->ChangeValue(m_shown);
    return true;
}

bool CNumberValidator::TransferFromWindow()
{
    const wxString text = ControlText();
    // If 1.23456 is displayed as 1.23 and left alone, the variable keeps 1.23456. Text that does
    // not parse is dropped and the old value stays, although the answer is still true; reporting
    // it is the task of Validate.
    if (text != m_shown && Parse(text, true))
        m_shown = text;
    return true;
}

void KeepYearKeys(wxKeyEvent& event)
{
    const int key = event.GetUnicodeKey();
    // Keys without a character, control characters such as Backspace and Tab, and Ctrl or Alt
    // combinations go through unfiltered.
    if (key == WXK_NONE || key < WXK_SPACE || key == WXK_DELETE || event.ControlDown() || event.AltDown()) {
        event.Skip();
        return;
    }
    const bool digit = key >= '0' && key <= '9';
    // Returning without Skip swallows the key.
    if (!digit && key != '-')
        return;
    wxTextEntry* entry = EntryOf(dynamic_cast<wxWindow*>(event.GetEventObject()));
    // The position of a sign cannot be checked here, so digits pass and "-" is dropped.
    if (!entry) {
        if (digit)
            event.Skip();
        return;
    }
    long from = 0, to = 0;
    entry->GetSelection(&from, &to);
    const wxString text = entry->GetValue();
    // the sign stays first: nothing goes in before it, and it goes in only where nothing is before
    const bool signAfter = to < static_cast<long>(text.length()) && text.Mid(static_cast<size_t>(to)).Find('-') != wxNOT_FOUND;
    const bool atStart = from == 0;
    // The key replaces the selection, so only text behind its end counts. In "-44" with the caret
    // at 0 both a digit and a second "-" are refused; at 2 a digit passes and "-" does not; with
    // everything selected both pass.
    if (key == '-' ? atStart && !signAfter : !(atStart && signAfter))
        event.Skip();
}

bool CFlagValidator::TransferToWindow()
{
    // Any nonzero value shows as checked. A 5 stays 5 while the box is left alone; only a toggle
    // writes 0 or 1.
    m_shown = *m_value != 0;
    if (auto* box = dynamic_cast<wxCheckBox*>(GetWindow()))
        box->SetValue(m_shown);
    return true;
}

bool CFlagValidator::TransferFromWindow()
{
    auto* box = dynamic_cast<wxCheckBox*>(GetWindow());
    if (box && box->GetValue() != m_shown) {
        m_shown = box->GetValue();
        *m_value = m_shown ? 1 : 0;
    }
    return true;
}

bool CDateValidator::TransferToWindow()
{
    m_shown = m_value->GetPickerValue();
    if (auto* picker = dynamic_cast<wxDatePickerCtrl*>(GetWindow())) {
        // a picker without "none" cannot show an empty date: it shows today, kept unless changed
        if (!m_shown.IsValid() && !picker->HasFlag(wxDP_ALLOWNONE))
            picker->SetValue(wxDateTime::Today());
        else
            picker->SetValue(m_shown);
        // Read back so that m_shown is what the picker really displays. Otherwise the substituted
        // today would differ from the empty date, and TransferFromWindow would store it as a
        // change.
        m_shown = picker->GetValue();
    }
    return true;
}

bool CDateValidator::TransferFromWindow()
{
    auto* picker = dynamic_cast<wxDatePickerCtrl*>(GetWindow());
    if (!picker)
        return true;
    const wxDateTime value = picker->GetValue();
    // Two empty dates, or two on the same day, are equal; a different time of day alone writes
    // nothing.
    const bool same = value.IsValid() == m_shown.IsValid() && (!value.IsValid() || value.IsSameDate(m_shown));
    if (!same) {
        m_value->SetFromPickerValue(value);
        m_shown = value;
    }
    return true;
}

} // namespace vr
