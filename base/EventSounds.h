#pragma once
// Event sounds: the wave file that the settings name for an event ("DocLoad", "Exit" ...) is
// looked up in the folder "Sounds" beside the program and handed to the sound player that the
// window layer installs. Without a player, or when the player cannot play the file (no sound
// device, a damaged file), the sound counts as not played.
#include "base/EventSoundNames.h"

#include <wx/string.h>

#include <functional>
#include <vector>

namespace vr {

// Plays sound files asynchronously; a new sound stops the one playing.
class IEventSoundPlayer
{
public:
    virtual ~IEventSoundPlayer() = default;
    // Starts playing the file; false when it cannot be played.
    virtual bool Play(const wxString& path) = 0;
    // Whether the sound started last is still playing.
    virtual bool IsPlaying() = 0;
};

// The installed player (the caller keeps it alive); null silences every event.
void SetEventSoundPlayer(IEventSoundPlayer* player);
IEventSoundPlayer* GetEventSoundPlayer();

// One wave file of the sound folder: its name as the settings and the Sounds page show it (the
// file name without ".wav", first letter upper-cased) and its full path.
struct CSoundFile
{
    wxString name;
    wxString path;
};

// The folder of the sounds: program folder + "Sounds/".
wxString GetSoundFolder();
// The wave files of a folder (extension ".wav" in any case), sorted by name ignoring case; of two
// names that differ only in case the first one in file-name order is kept.
std::vector<CSoundFile> ListSoundFiles(const wxString& folder);
// The file whose name equals `name` ignoring case; null for an empty name or none.
const CSoundFile* FindSoundFile(const std::vector<CSoundFile>& files, const wxString& name);

// Plays the event's sound unless "Sounds"/"Use" (default 1) is off; true when a sound started.
bool PlayEventSound(const wxString& event);
// Plays the sound of that name whatever the master switch (the Sounds page's play buttons).
bool PlaySoundByName(const wxString& name);

// Plays "Exit" and, when it started, waits while it plays, at most `maxWaitMs` (by `sleep`,
// wxMilliSleep when none is given). A sound that did not start costs no wait. Returns whether
// it started.
constexpr int kExitSoundWaitMs = 2000;
bool PlayExitSound(int maxWaitMs = kExitSoundWaitMs, const std::function<void(int)>& sleep = {});

} // namespace vr
