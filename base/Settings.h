#pragma once
// The settings the base layer reads and writes, each by what it means. Every key's section, name
// and default is spelled in Settings.cpp alone; the store does the locking.
#include <wx/string.h>

#include <optional>

namespace vr {

struct CXmlLayoutSwitches;

// What stands in for a year that is not set ("N/A").
wxString EmptyYearText();
void SetEmptyYearText(const wxString& text);

// The interface language chosen by its name; none before the first start has chosen one.
std::optional<wxString> ChosenInterfaceLanguage();
void SetChosenInterfaceLanguage(const wxString& name);
// Whether texts of the language file keep the "* " that marks them as untranslated.
bool ShowLanguageAsterisks();

// The data files of the country tables, relative to their folders beside the program.
wxString CountryFlagFileName();
wxString ContinentFileName();
void SetCountryFlagFileName(const wxString& name);
void SetContinentFileName(const wxString& name);

// The XML layout switches an export section keeps; each one missing keeps its value in `defaults`.
CXmlLayoutSwitches XmlLayoutSwitches(const wxString& section, const CXmlLayoutSwitches& defaults);
void SetXmlLayoutSwitches(const wxString& section, const CXmlLayoutSwitches& switches);

// Whether events play sounds at all.
bool UseEventSounds();
void SetUseEventSounds(bool use);
// The sound an event plays ("DocLoad", "Exit" ...), by default the event's own (see EventSounds.h).
wxString EventSoundName(const wxString& event);
void SetEventSoundName(const wxString& event, const wxString& sound);

} // namespace vr
