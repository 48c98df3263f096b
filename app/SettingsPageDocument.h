#pragma once
// The Document page of the Settings dialog: what the program does at start-up instead of asking
// for a collection, and what it does when a collection is made, opened and saved, with the
// switches that add or drop menu commands (containers, the remote database).
#include "app/SettingsPage.h"

#include <vector>

class wxCheckBox;
class wxChoice;

namespace vr {

class COptionListCtrl;

class CSettingsPageDocument : public CSettingsPage
{
public:
    explicit CSettingsPageDocument(wxWindow* parent);

    void TakeData() override;
    // Writes the start-up choice and the plain switches always; the remote database and
    // containers switches only when they changed, and then sets the menu flag.
    void Apply(bool& listColors, bool& menu) override;

    wxCheckBox* GetStartupCheck() const { return m_startup; }
    wxChoice* GetStartupChoice() const { return m_choice; }
    COptionListCtrl* GetOptionList() const { return m_list; }

private:
    void UpdateChoice();

    std::vector<int> m_values; // per row of the list
    int m_skipNewOpenDialog = 1;
    int m_startupChoice = 0;
    wxCheckBox* m_startup = nullptr;
    wxChoice* m_choice = nullptr;
    COptionListCtrl* m_list = nullptr;
};

} // namespace vr
