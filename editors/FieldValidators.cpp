/*
 * Moves values between a page's working copy and its controls, in pairs of calls: showing a value
 * also records what the control ended up holding, and reading back compares against that record
 * before touching the value. Showing must therefore come first. A validator attached to an
 * unsuitable control does nothing and still reports success.
 */
#include "editors/FieldValidators.h"

#include "controls/ReferenceCombo.h"

#include <wx/ctrlsub.h>
#include <wx/textentry.h>
#include <wx/window.h>

namespace vr {

bool CTextValidator::TransferToWindow()
{
    auto* entry = dynamic_cast<wxTextEntry*>(GetWindow());
    if (!entry)
        return true;
    if (m_show)
        m_show(*m_value);
    else
        entry->ChangeValue(*m_value);
    // what the control made of it (a line break in a single-line field, say)
    m_shown = entry->GetValue();
    return true;
}

bool CTextValidator::TransferFromWindow()
{
    auto* entry = dynamic_cast<wxTextEntry*>(GetWindow());
    if (!entry)
        return true;
    const wxString text = entry->GetValue();
    if (text != m_shown) {
        *m_value = text;
        // The new text becomes the baseline, so a second read without further typing leaves the
        // value alone.
        m_shown = text;
    }
    return true;
}

bool CPickerValidator::TransferToWindow()
{
    auto* picker = dynamic_cast<CReferenceCombo*>(GetWindow());
    if (!picker)
        return true;
    // Filling receives the value by reference and may change it, so the old text is kept for the
    // comparison below.
    const wxString held = *m_value;
    if (m_field == ReferenceField::Currency)
        picker->FillCurrencies(*m_value, true);
    else
        picker->FillCountries(*m_value, true, true, true);
    // The picker shows "n/a" as the empty line; only a value the auto-fill setting chose is
    // one to write back, never the mere clearing of what the object holds.
    if (m_value->empty() && !held.empty())
        *m_value = held;
    m_shownLine = picker->GetSelection();
    return true;
}

bool CPickerValidator::TransferFromWindow()
{
    auto* picker = dynamic_cast<CReferenceCombo*>(GetWindow());
    if (!picker)
        return true;
    const int line = picker->GetSelection();
    // Lines are compared, not texts. If the selection was lost, the first line's text is taken, or
    // an empty text when the picker has no lines.
    if (line != m_shownLine) {
        *m_value = picker->GetCount() > 0 ? picker->GetString(line >= 0 ? static_cast<unsigned>(line) : 0u)
                                          : wxString();
        m_shownLine = line;
    }
    return true;
}

bool CLineValidator::TransferToWindow()
{
    auto* list = dynamic_cast<wxItemContainer*>(GetWindow());
    if (!list)
        return true;
    // With five lines, a value of 7 is shown as no selection; the recorded line is then
    // wxNOT_FOUND too, so reading back keeps the 7.
    const bool listed = *m_value >= 0 && static_cast<unsigned>(*m_value) < list->GetCount();
    m_shownLine = listed ? *m_value : wxNOT_FOUND;
    list->SetSelection(m_shownLine);
    return true;
}

bool CLineValidator::TransferFromWindow()
{
    auto* list = dynamic_cast<wxItemContainer*>(GetWindow());
    if (!list)
        return true;
    const int line = list->GetSelection();
    if (line != m_shownLine) {
        *m_value = line >= 0 ? line : 0;
        m_shownLine = line;
    }
    return true;
}

} // namespace vr
