#include "app/SettingsPageHistogram.h"

#include "controls/WindowHost.h"
#include "base/LangString.h"
#include "controls/HistogramWnd.h"

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace vr {

namespace {

constexpr unsigned kIdsEnterInteger = 61712;

// An integer as a dialog field holds one: blanks around it and a sign allowed; taken within the
// arrows' range (a depth of minus two billion would keep every histogram drawing for minutes).
bool ParseInteger(const wxString& text, int& value)
{
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    long long number = 0;
    if (trimmed.empty() || !trimmed.ToLongLong(&number))
        return false;
    value = BoundHistogramValue(number);
    return true;
}

} // namespace

CSettingsPageHistogram::CSettingsPageHistogram(wxWindow* parent) : CSettingsPage(parent)
{
    m_look = HistogramLook(false);

    auto* grid = new wxFlexGridSizer(3, 6, 4);
    const unsigned labels[FieldCount] = {12962, 12963, 12964};
    for (int f = 0; f < FieldCount; ++f) {
        Row& row = m_fields[f];
        row.text = new wxTextCtrl(this, wxID_ANY, wxString::Format(wxS("%d"), ValueOf(Field(f))),
                                  wxDefaultPosition, FromDIP(wxSize(60, -1)));
        row.spin = new wxSpinButton(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                    wxSP_VERTICAL | wxSP_ARROW_KEYS);
        row.spin->SetRange(kHistogramLookMin, kHistogramLookMax);
        row.spin->SetValue(ValueOf(Field(f)));
        row.spin->Bind(wxEVT_SPIN, [this, f](wxSpinEvent& event) {
            m_fields[f].text->SetValue(wxString::Format(wxS("%d"), event.GetPosition()));
        });
        row.text->Bind(wxEVT_TEXT, [this, f](wxCommandEvent&) {
            // the arrows step from what the field holds
            int value = 0;
            if (ParseInteger(m_fields[f].text->GetValue(), value))
                m_fields[f].spin->SetValue(value);
            UpdatePreview();
        });
        // a number beyond the range shows as the value taken once the field is left; one that
        // is no number is told of then, once the focus has arrived where it went
        row.text->Bind(wxEVT_KILL_FOCUS, [this, f](wxFocusEvent& event) {
            ShowTakenValue(Field(f));
            CallAfter([this, f] { TellOfLeftField(Field(f)); });
            event.Skip();
        });
        grid->Add(new wxStaticText(this, wxID_ANY, CLangString(labels[f]).GetText()), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(row.text, 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(row.spin, 0, wxALIGN_CENTER_VERTICAL);
    }
    m_gradient = new wxCheckBox(this, wxID_ANY, CLangString(12965).GetText());
    m_gradient->SetValue(m_look.showGradient);
    m_gradient->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { UpdatePreview(); });

    m_preview = new CHistogramWnd(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(240, 170)));
    m_preview->SetPaneMode(false); // no chart menu
    m_preview->SetDrawSummaryLine(false);
    m_preview->SetDrawAsColumn(true);
    m_preview->SetBarCount(3);
    m_preview->SetBar(0, wxS("1900"), 10);
    m_preview->SetBar(1, wxS("1901"), 30);
    m_preview->SetBar(2, wxS("1902"), 20);
    m_preview->SetLook(m_look);

    auto* left = new wxBoxSizer(wxVERTICAL);
    left->Add(grid, 0, wxBOTTOM, 8);
    left->Add(m_gradient);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(left, 0, wxALL, 8);
    top->Add(m_preview, 1, wxEXPAND | wxALL, 8);
    SetSizerAndFit(top);
    m_ready = true;
}

int& CSettingsPageHistogram::ValueOf(Field f)
{
    switch (f) {
    case DepthX: return m_look.depthX;
    case DepthY: return m_look.depthY;
    default: return m_look.lineSpacing;
    }
}

CSettingsPageHistogram::Field CSettingsPageHistogram::TakeValues()
{
    m_look.showGradient = m_gradient->GetValue();
    for (Field f : {DepthY, DepthX, LineSpacing}) {
        int value = 0;
        if (!ParseInteger(m_fields[f].text->GetValue(), value))
            return f;
        ValueOf(f) = value;
    }
    return FieldCount;
}

void CSettingsPageHistogram::TellNoInteger(Field f)
{
    WindowHost().ShowMessage(CLangString(kIdsEnterInteger).GetText(), wxOK | wxICON_EXCLAMATION);
    m_fields[f].text->SetFocus();
}

void CSettingsPageHistogram::TakeData()
{
    if (const Field bad = TakeValues(); bad != FieldCount)
        TellNoInteger(bad);
}

void CSettingsPageHistogram::TellOfLeftField(Field f)
{
    // Only for a move within the page: OK takes the fields and tells of them itself, and Cancel
    // or another page needs no word yet.
    wxWindow* focus = FindFocus();
    if (!focus || focus == m_fields[f].text || !IsDescendant(focus))
        return;
    int value = 0;
    if (!ParseInteger(m_fields[f].text->GetValue(), value))
        TellNoInteger(f);
}

void CSettingsPageHistogram::ShowTakenValue(Field f)
{
    int value = 0;
    if (!ParseInteger(m_fields[f].text->GetValue(), value))
        return;
    const wxString shown = wxString::Format(wxS("%d"), value);
    if (m_fields[f].text->GetValue() != shown)
        m_fields[f].text->ChangeValue(shown);
}

void CSettingsPageHistogram::UpdatePreview()
{
    if (!m_ready)
        return;
    // a field being typed in may hold no number for now ("-", emptied): it says so once it is left
    TakeValues();
    m_preview->SetLook(m_look);
}

void CSettingsPageHistogram::Apply(bool& listColors, bool& menu) { SetHistogramLook(m_look); }

} // namespace vr
