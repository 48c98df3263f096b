/*
 * Reads and writes the update check's settings straight through the settings store with nothing
 * cached here; unusable values are handled on reading, not on writing.
 */
#include "exchange/ExchangeSettings.h"

#include "base/SettingsStore.h"

namespace vr {

namespace {
const wxChar* const kUpdateSection = wxS("Update");
} // namespace

int GetUpdateFrequency()
{
    const int frequency = GetSettingInt(kUpdateSection, wxS("Frequency"), kDefaultUpdateFrequency);
    return frequency >= 0 && frequency <= 5 ? frequency : kDefaultUpdateFrequency;
}

// Stored without a range check: a 7 written here comes back from GetUpdateFrequency as 3.
void SetUpdateFrequency(int frequency) { WriteSettingInt(kUpdateSection, wxS("Frequency"), frequency); }

// A missing key reads as true, but a stored number other than 1, such as 2, reads as false.
bool GetUpdatePrompt() { return GetSettingInt(kUpdateSection, wxS("Prompt"), 1) == 1; }

void SetUpdatePrompt(bool prompt) { WriteSettingInt(kUpdateSection, wxS("Prompt"), prompt ? 1 : 0); }

wxString GetUpdateServer()
{
    // Trims the right end, then the left, so a value of blanks alone counts as empty.
    return GetSettingString(kUpdateSection, wxS("Server"), wxString()).Trim(true).Trim(false);
}

// stored as the 32-bit number it has always been
std::time_t LastUpdateCheck(std::time_t def)
{
    return GetSettingInt(kUpdateSection, wxS("LastCheck"), static_cast<int>(def));
}

void SetLastUpdateCheck(std::time_t when) { WriteSettingInt(kUpdateSection, wxS("LastCheck"), static_cast<int>(when)); }

} // namespace vr
