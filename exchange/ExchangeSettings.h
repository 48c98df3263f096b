#pragma once
// The settings the exchange layer reads and writes, each by what it means; where the web
// account's client connects is CServerSettings' (ServerSettings.h). Every key's section, name and
// default is spelled in ExchangeSettings.cpp alone; the store does the locking.
#include <wx/string.h>

#include <ctime>

namespace vr {

// How often the update check runs: 0 Manual, 1 Daily, 2 Weekly, 3 Monthly, 4 Every Three Months,
// 5 Every Six Months; a stored value outside 0-5 reads as Monthly.
inline constexpr int kDefaultUpdateFrequency = 3;
int GetUpdateFrequency();
void SetUpdateFrequency(int frequency);
// Whether a scheduled check asks before it runs and reports that nothing was found.
bool GetUpdatePrompt();
void SetUpdatePrompt(bool prompt);
// The server's base address ("https://host:port"); empty (as shipped) means no check ever runs.
wxString GetUpdateServer();
// When a check last ended or was declined; `def` while none was.
std::time_t LastUpdateCheck(std::time_t def);
void SetLastUpdateCheck(std::time_t when);

} // namespace vr
