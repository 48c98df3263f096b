#pragma once
// What the Settings dialog asks of each of its pages.
#include <wx/panel.h>

namespace vr {

class CSettingsPage : public wxPanel
{
public:
    explicit CSettingsPage(wxWindow* parent) : wxPanel(parent, wxID_ANY) {}

    // OK takes the controls' values into the page before any page applies; a value the page
    // refuses shows its message and keeps the last good one.
    virtual void TakeData() {}

    // Writes the page's settings. May set either flag (the opener reloads the list colours or
    // the main menu), never clears one.
    virtual void Apply(bool& listColors, bool& menu) = 0;
};

} // namespace vr
