#pragma once
// The options page of the collection's switches (statuses, prices, and pictures, links and
// attachments per kind of object) and of its item nouns and title template.
#include "app/OptionPage.h"

#include <array>

class wxTextCtrl;

namespace vr {

class COptionListCtrl;

class COptionPageGeneral : public COptionPage
{
public:
    // Statuses used, prices used, then the fifteen item switches in the collection's order.
    static constexpr int kSwitchRows = 17;

    COptionPageGeneral(wxWindow* parent, CTamDoc& doc);

    // The Fields page hands over the texts a structure file brought, so that OK keeps them.
    void SetTitleTexts(const wxString& singular, const wxString& plural, const wxString& titleTemplate);

    COptionListCtrl* GetOptionList() const { return m_list; }
    wxTextCtrl* GetSingularCtrl() const { return m_singular; }
    wxTextCtrl* GetPluralCtrl() const { return m_plural; }
    wxTextCtrl* GetTemplateCtrl() const { return m_template; }

protected:
    bool Apply() override;

private:
    COptionListCtrl* m_list = nullptr;
    wxTextCtrl* m_singular = nullptr;
    wxTextCtrl* m_plural = nullptr;
    wxTextCtrl* m_template = nullptr;
    std::array<int, kSwitchRows> m_switches{};
};

} // namespace vr
