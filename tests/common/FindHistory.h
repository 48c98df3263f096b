#pragma once
// The Find keyword history as the settings file holds it, written and read by hand.
#include "base/SettingsStore.h"

#include <vector>

namespace vrtest {

inline void StoreFindHistory(const std::vector<wxString>& keywords)
{
    vr::WriteSettingInt(wxS("ToolSearch"), wxS("Count"), static_cast<int>(keywords.size()));
    for (size_t i = 0; i < keywords.size(); ++i)
        vr::WriteSettingString(wxS("ToolSearch"), wxString::Format(wxS("Keyword%zu"), i + 1), keywords[i]);
}

// Keyword1 to Keyword<Count> as stored, empty ones included.
inline std::vector<wxString> StoredFindHistory()
{
    std::vector<wxString> keywords;
    const int count = vr::GetSettingInt(wxS("ToolSearch"), wxS("Count"), -1);
    for (int i = 1; i <= count; ++i)
        keywords.push_back(vr::GetSettingString(wxS("ToolSearch"), wxString::Format(wxS("Keyword%d"), i), wxS("?")));
    return keywords;
}

} // namespace vrtest
