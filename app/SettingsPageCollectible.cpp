/*
 * One table of rows drives the page: the stored numbers are read into m_values, the option list is
 * built over the same table and vector, and Apply looks each key's row up again to write it. No
 * TakeData step stands between the list and Apply, which reads m_values directly.
 */
#include "app/SettingsPageCollectible.h"

#include "app/SettingsOptionRows.h"
#include "controls/OptionListCtrl.h"
#include "mainwnd/WindowSettings.h"

#include <wx/sizer.h>

namespace vr {

namespace {

// The position in this table is also the index into m_values, so rows with a null key count too:
// "AutoFillCountry" is row 3.
const SettingsOptionRow kRows[] = {
    {12971, nullptr},
    {12972, wxS("AutoCalcIndexID"), 1},
    {13626, wxS("Duplicate.AutoCalcIndexID"), 0, true},
    {12973, wxS("AutoFillCountry"), 0},
    {12974, wxS("AutoFillCurrency"), 0},
    {12975, wxS("AddNewContactOnNewDonator"), 1},
    {12976, nullptr},
    {12977, wxS("MakeBoldUsedCountry"), 1},
    {12978, wxS("MakeBoldUsedCurrency"), 1},
    {13001, wxS("UseExtendedComments"), 1},
    {13002, wxS("ShowCommentsCountry"), 1},
    {13003, wxS("ShowCommentsCurrency"), 1},
    {12979, nullptr},
    {12980, wxS("AddDefaultCoinHerdTypes"), 1},
    {12981, wxS("AddDefaultMaterials"), 1},
};

// The order the switches are written in.
const wxChar* const kWriteOrder[] = {
    wxS("AutoFillCountry"),           wxS("AutoFillCurrency"),        wxS("AutoCalcIndexID"),
    wxS("Duplicate.AutoCalcIndexID"), wxS("MakeBoldUsedCountry"),     wxS("MakeBoldUsedCurrency"),
    wxS("AddDefaultCoinHerdTypes"),   wxS("AddDefaultMaterials"),     wxS("AddNewContactOnNewDonator"),
    wxS("UseExtendedComments"),       wxS("ShowCommentsCountry"),     wxS("ShowCommentsCurrency"),
};

} // namespace

CSettingsPageCollectible::CSettingsPageCollectible(wxWindow* parent)
    : CSettingsPage(parent), m_values(ReadSettingsOptions(kRows))
{
    m_list = NewSettingsOptionList(this, kRows, m_values);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_list, 1, wxEXPAND);
    SetSizer(top);
    // Row 0 has no key, so the selection starts on the first switch.
    m_list->SetItemState(1, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                         wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

void CSettingsPageCollectible::Apply(bool&, bool&)
{
    // The row index is used unchecked, so each key written must also stand in kRows.
    for (const wxChar* key : kWriteOrder)
        SetSettingsSwitch(key, m_values[FindSettingsOption(kRows, key)]);
}

} // namespace vr
