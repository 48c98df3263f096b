/*
 * Builds a two-column form from top to bottom, with m_row as the next free row that headings and
 * field rows both advance. TakeSizer comes last and wraps the grid for the caller. The free
 * functions connect a combo box with its completion helper.
 */
#include "editors/PageGrid.h"

#include "controls/AutoCompleteEdit.h"
#include "controls/SmallStatics.h"

#include <wx/combobox.h>

#include <wx/stattext.h>

namespace vr {

namespace {
constexpr int kGap = 4;
} // namespace

CPageGrid::CPageGrid(wxWindow* page, int labelWidth)
    : m_page(page), m_grid(new wxGridBagSizer(kGap, 2 * kGap)), m_labelWidth(labelWidth)
{
}

wxStaticText* CPageGrid::NewLabel()
{
    auto* label = new wxStaticText(m_page, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_RIGHT | wxST_NO_AUTORESIZE);
    label->SetMinSize(Dlu(m_labelWidth));
    return label;
}

CSeparatorLabel* CPageGrid::AddHeading(const wxString& text)
{
    auto* heading = new CSeparatorLabel(m_page, wxID_ANY, text);
    // a little air above every heading but the first
    const int row = m_row++;
    m_grid->Add(heading, wxGBPosition(row, 0), wxGBSpan(1, 2), wxEXPAND | (row > 0 ? wxTOP : 0), kGap);
    return heading;
}

void CPageGrid::AddRow(wxWindow* label, wxWindow* field, bool grow)
{
    if (label)
        m_grid->Add(label, wxGBPosition(m_row, 0), wxDefaultSpan, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    // The row advances only here, after the label has used the same number; without a label column
    // 0 stays empty.
    m_grid->Add(field, wxGBPosition(m_row++, 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | (grow ? wxEXPAND : 0));
}

void CPageGrid::AddRow(wxWindow* label, wxSizer* fields)
{
    if (label)
        m_grid->Add(label, wxGBPosition(m_row, 0), wxDefaultSpan, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
    m_grid->Add(fields, wxGBPosition(m_row++, 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL);
}

wxSize CPageGrid::Dlu(int width, int height) const
{
    // A negative size means "default" and must not be scaled, so 0 is converted in its place and
    // -1 put back afterwards.
    const wxSize size = m_page->ConvertDialogToPixels(wxSize(width < 0 ? 0 : width, height < 0 ? 0 : height));
    return wxSize(width < 0 ? -1 : size.x, height < 0 ? -1 : size.y);
}

wxSizer* CPageGrid::TakeSizer()
{
    // The field column takes the spare width. wxWidgets asserts when a column is made growable
    // twice, hence the test.
    if (!m_grid->IsColGrowable(1))
        m_grid->AddGrowableCol(1);
    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(m_grid, 0, wxEXPAND | wxALL, 2 * kGap);
    return outer;
}

void AttachCompletion(CAutoCompleteEdit& edit, wxComboBox* combo, const std::vector<wxString>& texts)
{
    edit.CreatePopup(combo);
    edit.Init(1);
    edit.AddString(wxString());
    edit.AddStrings(texts);
}

void KeepChosenLine(wxComboBox& combo, CAutoCompleteEdit& edit)
{
    const int line = combo.GetSelection();
    if (line != wxNOT_FOUND)
        edit.SelectString(line - 1, combo.GetString(static_cast<unsigned>(line)));
}

} // namespace vr
