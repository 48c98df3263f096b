/*
 * Two pages and the list that one of them shows. Both keep colours as numbers in the settings'
 * form, change them through PickColour and store nothing until Apply. The List View page compares
 * its values with the stored settings at that moment, while the status page compares each row with
 * the colour it had when the page opened. Either way, a colour that differs is written and raises
 * the list colours flag.
 */
#include "app/SettingsPageList.h"

#include "app/TamApp.h"
#include "app/TamDoc.h"
#include "base/LangString.h"
#include "controls/ImageButton.h"
#include "controls/SmallStatics.h"
#include "document/StatusColorRows.h"
#include "document/TamDocCore.h"
#include "mainwnd/WindowSettings.h"
#include "model/ItemStatus.h"

#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace vr {

namespace {

constexpr unsigned kStatusColumnId = 32980;
constexpr unsigned kSelectColorText = 12982;
constexpr unsigned kBackgroundColorLabel = 12984;
constexpr unsigned kSetDefaultText = 12989;

// The settings' colours and wx's: red in the low byte.
uint32_t ToSetting(const wxColour& colour) { return static_cast<uint32_t>(colour.GetRGB()); }

CImageButton* NewSetDefaultButton(wxWindow* parent)
{
    auto* button = new CImageButton(parent, wxID_ANY, CLangString(kSetDefaultText).GetText());
    button->SetMinSize(parent->FromDIP(wxSize(110, 26)));
    return button;
}

} // namespace

// The colour is both input and output: it preselects the dialog and changes only on OK, so after
// false the caller still has its old value.
bool PickColour(wxWindow* parent, wxColour& colour)
{
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(colour);
    wxColourDialog dialog(parent, &data);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    colour = dialog.GetColourData().GetColour();
    return true;
}

// --- List View

CSettingsPageList::CSettingsPageList(wxWindow* parent) : CSettingsPage(parent)
{
    m_rows[Background].value = ListBackgroundColor();
    m_rows[Row1].value = ListRowColor1();
    m_rows[Row2].value = ListRowColor2();

    m_useBackground = new wxCheckBox(this, wxID_ANY, CLangString(12983).GetText());
    m_useBackground->SetValue(UseListBackgroundColor());
    m_useRows = new wxCheckBox(this, wxID_ANY, CLangString(12985).GetText());
    m_useRows->SetValue(UseListRowColors());
    m_openSavedView = new wxCheckBox(this, wxID_ANY, CLangString(12988).GetText());
    m_openSavedView->SetValue(OpenSavedViewFile());

    const wxString tip = CLangString(kSelectColorText).GetText();
    const unsigned labels[ColourCount] = {kBackgroundColorLabel, 12986, 12987};
    // The lambda borrows the constructor's locals by reference, which is fine as it is called only
    // in here. The event handlers inside it run later and so copy the colour's index.
    auto makeRow = [&](Colour c) {
        Row& row = m_rows[c];
        row.label = new wxStaticText(this, wxID_ANY, CLangString(labels[c]).GetText());
        row.swatch = new CColorSwatch(this, wxID_ANY, wxString(), wxDefaultPosition, FromDIP(wxSize(60, 20)));
        row.swatch->SetColor(ColourFromSetting(row.value));
        row.swatch->SetToolTip(tip);
        row.button = new CImageButton(this, wxID_ANY, wxS("..."));
        row.button->SetMinSize(FromDIP(wxSize(30, 22)));
        row.button->SetTooltipText(&tip);
        row.button->Bind(wxEVT_BUTTON, [this, c](wxCommandEvent&) { ChooseColour(c); });
        // a click or a double click on the swatch picks too
        row.swatch->Bind(wxEVT_LEFT_DOWN, [this, c](wxMouseEvent&) { ChooseColour(c); });
        // The second press of a fast pair arrives as a double click and not as another button
        // press, so both events are bound.
        row.swatch->Bind(wxEVT_LEFT_DCLICK, [this, c](wxMouseEvent&) { ChooseColour(c); });
        auto* line = new wxBoxSizer(wxHORIZONTAL);
        line->AddSpacer(FromDIP(22)); // under the text of the switch
        line->Add(row.label, 1, wxALIGN_CENTER_VERTICAL);
        line->Add(row.swatch, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 6);
        line->Add(row.button, 0, wxALIGN_CENTER_VERTICAL);
        return line;
    };

    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_useBackground, 0, wxALL, 8);
    top->Add(makeRow(Background), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    top->Add(m_useRows, 0, wxLEFT | wxRIGHT | wxBOTTOM, 8);
    top->Add(makeRow(Row1), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    top->Add(makeRow(Row2), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    m_setDefault = NewSetDefaultButton(this);
    m_setDefault->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetDefaults(); });
    top->Add(m_setDefault, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    top->Add(m_openSavedView, 0, wxALL, 8);
    SetSizerAndFit(top);

    m_useBackground->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateControls(); });
    m_useRows->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdateControls(); });
    // The boxes were set from code, which sends no event, so the rows get their first enabled
    // state here.
    UpdateControls();
}

void CSettingsPageList::UpdateControls()
{
    for (int c = 0; c < ColourCount; ++c) {
        // One box rules the background row, the other both row colours.
        const bool on = (c == Background ? m_useBackground : m_useRows)->GetValue();
        m_rows[c].label->Enable(on);
        m_rows[c].swatch->Enable(on);
        m_rows[c].button->Enable(on);
    }
}

// The number and the swatch change together here, as Apply stores the number and the user sees the
// swatch.
void CSettingsPageList::ShowColour(Colour c, int value)
{
    m_rows[c].value = value;
    m_rows[c].swatch->SetColor(ColourFromSetting(value));
}

void CSettingsPageList::ChooseColour(Colour c)
{
    // Clicks on the swatch come here too, so the button's state stands for the whole row: with its
    // box clear no dialog opens.
    if (!m_rows[c].button->IsEnabled())
        return;
    wxColour colour = ColourFromSetting(m_rows[c].value);
    // Red 255, green 128 and blue 0 become 255 + 128 * 256 = 33023, the form in which Apply
    // compares and stores it.
    if (vr::PickColour(this, colour))
        ShowColour(c, static_cast<int>(ToSetting(colour)));
}

// Changes just the page, so Cancel still drops it. The box for opening a saved view is no part of
// the defaults and keeps its state.
void CSettingsPageList::SetDefaults()
{
    m_useBackground->SetValue(true);
    m_useRows->SetValue(true);
    UpdateControls();
    ShowColour(Background, kDefaultListBackgroundColor);
    ShowColour(Row1, kDefaultListRowColor1);
    ShowColour(Row2, kDefaultListRowColor2);
}

// Each value is compared with the setting as it is now, so a colour changed and then put back is
// not written and raises no flag. The colours are compared even when their box is clear, so a
// colour picked before the box was cleared is kept.
void CSettingsPageList::Apply(bool& listColors, bool& menu)
{
    // in the order the settings were always written
    if (m_useRows->GetValue() != UseListRowColors()) {
        SetUseListRowColors(m_useRows->GetValue());
        listColors = true;
    }
    if (m_useBackground->GetValue() != UseListBackgroundColor()) {
        SetUseListBackgroundColor(m_useBackground->GetValue());
        listColors = true;
    }
    if (m_rows[Row1].value != ListRowColor1()) {
        SetListRowColor1(m_rows[Row1].value);
        listColors = true;
    }
    if (m_rows[Row2].value != ListRowColor2()) {
        SetListRowColor2(m_rows[Row2].value);
        listColors = true;
    }
    if (m_rows[Background].value != ListBackgroundColor()) {
        SetListBackgroundColor(m_rows[Background].value);
        listColors = true;
    }
    // Written each time and without a flag, as it has no bearing on the colours.
    SetOpenSavedViewFile(m_openSavedView->GetValue());
}

// --- the status list

void CStatusColorList::SetRows(std::vector<Row> rows)
{
    // The rows are in place before the count is announced, so a list that asks for texts at once
    // finds them.
    m_rows = std::move(rows);
    SetVirtualCount(static_cast<long>(m_rows.size()));
    RefreshRows();
}

wxColour CStatusColorList::GetRowColor(long row) const
{
    // A row outside the vector gets white, so a stale row number never indexes it.
    if (row < 0 || row >= static_cast<long>(m_rows.size()))
        return *wxWHITE;
    return ColourFromSetting(static_cast<long>(m_rows[row].current));
}

wxString CStatusColorList::OnGetItemText(long row, int column) const
{
    if (row < 0 || row >= static_cast<long>(m_rows.size()))
        return wxString();
    // The second column spells out the current colour, so a repaint after a pick shows the new
    // text along with the new colour.
    return column == 0 ? m_rows[row].name : StatusColorText(m_rows[row].current);
}

void CStatusColorList::FitColumns()
{
    for (int column = 0; column < GetColumnCount(); ++column)
        OnFitColumn(column);
}

// The list was created with the page as its parent, which is how the page is found. The call is
// put off until the double click has been handled, because EditColour opens a modal dialog. It
// works on the list's selection mark and not on the row passed here.
void CStatusColorList::OnRowDoubleClick(long row)
{
    // the page's Edit colour, as the button sends it
    if (auto* page = dynamic_cast<CSettingsPageListStatus*>(GetParent()))
        page->CallAfter([page] { page->EditColour(); });
}

// --- status colours

CSettingsPageListStatus::CSettingsPageListStatus(wxWindow* parent) : CSettingsPage(parent)
{
    m_list = new CStatusColorList;
    m_list->Create(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(300, 220)));
    m_list->EnableGridLines(true);
    const int width = FromDIP(100);
    m_list->InsertColumn(0, GetColumnTitle(kStatusColumnId), 0, width);
    m_list->InsertColumn(1, CleanLabelText(CLangString(kBackgroundColorLabel).GetText()), 0, width);

    // Stays null when there is no application object or no open document, and the row names are
    // then asked for without collectibles.
    const CItemList* collectibles = nullptr;
    auto* app = dynamic_cast<CTamApp*>(wxTheApp);
    if (CTamDoc* doc = app ? app->GetDocument() : nullptr)
        collectibles = doc->GetCore().GetCollection().GetAllItems();
    std::vector<CStatusColorList::Row> rows;
    for (const wxString& name : StatusColorRowNames(collectibles)) {
        const uint32_t colour = GetStatusColor(name);
        // Both colours start as the stored one: the first is edited, the second stays as the mark
        // that SetDefaults returns to and Apply compares with.
        rows.push_back({name, colour, colour});
    }
    m_list->SetRows(std::move(rows));
    // Selecting the first row gives the edit button something to work on from the start; an empty
    // list is left without a selection.
    if (m_list->GetVirtualCount() > 0)
        m_list->SelectRow(0);
    m_list->FitColumns();

    m_edit = new CImageButton(this, wxID_ANY, wxS("&") + CLangString(kSelectColorText).GetText() + wxS("..."));
    m_edit->SetMinSize(FromDIP(wxSize(110, 26)));
    m_edit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditColour(); });
    m_setDefault = NewSetDefaultButton(this);
    m_setDefault->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SetDefaults(); });

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(m_edit, 0, wxRIGHT, 6);
    buttons->Add(m_setDefault);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(m_list, 1, wxEXPAND | wxALL, 8);
    top->Add(buttons, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(top);
}

void CSettingsPageListStatus::EditColour()
{
    // With no row marked the number falls outside the range and the button does nothing.
    const long row = m_list->GetSelectionMark();
    if (row < 0 || row >= static_cast<long>(m_list->Rows().size()))
        return;
    // The reference is held while the dialog is open, so the rows must not be replaced until it
    // closes.
    CStatusColorList::Row& entry = m_list->Rows()[row];
    wxColour colour = ColourFromSetting(static_cast<long>(entry.current));
    if (!PickColour(this, colour))
        return;
    entry.current = ToSetting(colour);
    m_list->RefreshRow(row);
}

// Goes back to the colours the page opened with and not to fixed ones, so Apply then finds nothing
// to write.
void CSettingsPageListStatus::SetDefaults()
{
    for (CStatusColorList::Row& row : m_list->Rows())
        row.current = row.opening;
    m_list->RefreshRows();
}

void CSettingsPageListStatus::Apply(bool& listColors, bool& menu)
{
    for (const CStatusColorList::Row& row : m_list->Rows()) {
        // A row opened with 255 and changed to 65280 is written; one changed and set back to 255
        // is skipped.
        if (row.current == row.opening)
            continue;
        SetStatusColor(row.name, row.current);
        listColors = true;
    }
}

} // namespace vr
