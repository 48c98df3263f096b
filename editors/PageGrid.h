#pragma once
// How the collectible pages lay out their fields: a column of right-aligned labels and a column
// of fields, headings across both, sizes in dialog units like the dialogs they come from. The
// controls are added in tab order.
#include "controls/AutoCompleteEdit.h"

#include <wx/gbsizer.h>

#include <vector>

class wxComboBox;
class wxStaticText;

namespace vr {

class CSeparatorLabel;

class CPageGrid
{
public:
    // The label column is `labelWidth` dialog units wide at least.
    CPageGrid(wxWindow* page, int labelWidth);

    // A right-aligned label, its text set later by the page.
    wxStaticText* NewLabel();
    // A heading with its etched line across the page.
    CSeparatorLabel* AddHeading(const wxString& text);
    // A row: the label (or a check box, or nothing) and the field; `grow` stretches the field.
    void AddRow(wxWindow* label, wxWindow* field, bool grow = false);
    void AddRow(wxWindow* label, wxSizer* fields);

    // A size in dialog units (-1 stays the default).
    wxSize Dlu(int width, int height = -1) const;
    // The page's sizer, with a margin around the grid.
    wxSizer* TakeSizer();

private:
    wxWindow* m_page;
    wxGridBagSizer* m_grid;
    int m_row = 0;
    int m_labelWidth;
};


// Completion for an editable combo box (attached once), offering the empty text and `texts`.
void AttachCompletion(CAutoCompleteEdit& edit, wxComboBox* combo, const std::vector<wxString>& texts);
// A line chosen in the drop-down list of a completed combo box becomes its kept text.
void KeepChosenLine(wxComboBox& combo, CAutoCompleteEdit& edit);
// Writes the kept text of a completed combo box through `set` when it differs from `current`,
// and offers it from then on (for the next object of the sheet); true when it wrote.
template <class Set>
bool WriteKeptText(CAutoCompleteEdit& edit, const wxString& current, Set&& set)
{
    const wxString text = edit.GetText();
    if (text == current)
        return false;
    set(text);
    edit.AddString(text);
    return true;
}

} // namespace vr
