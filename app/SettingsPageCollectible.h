#pragma once
// The Collectible page of the Settings dialog: how new collectibles are filled in, how used
// reference entries are drawn, which comment tabs the item editor offers, and the default
// lists added to new collections, as one list of switches.
#include "app/SettingsPage.h"

#include <vector>

namespace vr {

class COptionListCtrl;

class CSettingsPageCollectible : public CSettingsPage
{
public:
    explicit CSettingsPageCollectible(wxWindow* parent);

    // Writes all twelve switches, changed or not; sets neither flag.
    void Apply(bool& listColors, bool& menu) override;

    COptionListCtrl* GetOptionList() const { return m_list; }

private:
    std::vector<int> m_values; // per row of the list
    COptionListCtrl* m_list = nullptr;
};

} // namespace vr
