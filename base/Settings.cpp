/*
 * Ties each named setting to one section and key of the settings store. A getter hands its default
 * to the store, which returns it only when the key is missing, so a key stored with an empty value
 * reads back empty. A getter and its setter must use the same section and key, or a written value
 * would not be read back. Nothing is cached here.
 */
#include "base/Settings.h"

#include "base/EventSoundNames.h"
#include "base/XmlLayoutSwitches.h"
#include "base/SettingsStore.h"

namespace vr {

namespace {
const wxChar* const kSettings = wxS("Settings");
const wxChar* const kLanguage = wxS("Language");
const wxChar* const kDatabase = wxS("Database");
const wxChar* const kSounds = wxS("Sounds");
// The stored language before one is chosen (any case).
const wxChar* const kLanguageNotChosen = wxS("n/a");
} // namespace

wxString EmptyYearText() { return GetSettingString(kSettings, wxS("EmptyYear"), wxS("N/A")); }

void SetEmptyYearText(const wxString& text) { WriteSettingString(kSettings, wxS("EmptyYear"), text); }

std::optional<wxString> ChosenInterfaceLanguage()
{
    // The default is the mark itself, so a missing key and a stored "N/A" both end as no choice.
    const wxString name = GetSettingString(kLanguage, wxS("Language"), kLanguageNotChosen);
    if (name.IsSameAs(kLanguageNotChosen, false))
        return std::nullopt;
    return name;
}

void SetChosenInterfaceLanguage(const wxString& name) { WriteSettingString(kLanguage, wxS("Language"), name); }

bool ShowLanguageAsterisks() { return GetSettingBool(kLanguage, wxS("ShowAsteriks"), false); }

wxString CountryFlagFileName()
{
    return GetSettingString(kDatabase, wxS("Country2Flag"), wxS("EnglishCountryFlags.ini"));
}

wxString ContinentFileName() { return GetSettingString(kDatabase, wxS("Country2Continent"), wxS("Continents.dat")); }

void SetCountryFlagFileName(const wxString& name) { WriteSettingString(kDatabase, wxS("Country2Flag"), name); }

void SetContinentFileName(const wxString& name) { WriteSettingString(kDatabase, wxS("Country2Continent"), name); }

CXmlLayoutSwitches XmlLayoutSwitches(const wxString& section, const CXmlLayoutSwitches& defaults)
{
    // The values fill the struct by position, so their order must follow its members. Each falls
    // back alone: with only "Indent" stored, the other two come from `defaults`.
    return {GetSettingBool(section, wxS("Indent"), defaults.indent),
            GetSettingBool(section, wxS("OneTagPerLine"), defaults.oneTagPerLine),
            GetSettingBool(section, wxS("WriteEmptyTags"), defaults.writeEmptyTags)};
}

void SetXmlLayoutSwitches(const wxString& section, const CXmlLayoutSwitches& switches)
{
    WriteSettingBool(section, wxS("Indent"), switches.indent);
    WriteSettingBool(section, wxS("OneTagPerLine"), switches.oneTagPerLine);
    WriteSettingBool(section, wxS("WriteEmptyTags"), switches.writeEmptyTags);
}

// The store reads a bool as an integer, so "Use=yes" has no leading number and gives false,
// despite the default of true.
bool UseEventSounds() { return GetSettingBool(kSounds, wxS("Use"), true); }

void SetUseEventSounds(bool use) { WriteSettingBool(kSounds, wxS("Use"), use); }

wxString EventSoundName(const wxString& event)
{
    // The event's name is itself the key, next to "Use" in the same section. A null default
    // becomes an empty string.
    const wxChar* def = GetDefaultEventSound(event);
    return GetSettingString(kSounds, event, def ? wxString(def) : wxString());
}

void SetEventSoundName(const wxString& event, const wxString& sound) { WriteSettingString(kSounds, event, sound); }

} // namespace vr
