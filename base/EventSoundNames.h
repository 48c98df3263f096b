#pragma once
// The sound events and their default sounds, apart from the playing so the settings can name
// an event's default without the player.
#include <wx/string.h>

namespace vr {

// The eight event keys of section "Sounds", in the order the Sounds page writes them.
constexpr int kEventSoundCount = 8;
extern const wxChar* const kEventSoundKeys[kEventSoundCount];

// The default sound name of an event; null for a name that is not an event.
const wxChar* GetDefaultEventSound(const wxString& event);

} // namespace vr
