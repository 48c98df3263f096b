/*
 * Finds the wave file for an event or a sound name and hands it to the installed player.
 * PlayEventSound gets the sound's name from the settings; from there it works like
 * PlaySoundByName, listing the sound folder anew, picking the file and passing it to PlayFile.
 * Files added while the program runs are thus found, at the cost of a folder scan for each sound.
 * SetEventSoundPlayer has to come first, or nothing plays.
 */
#include "base/EventSounds.h"

#include "base/ProgramDir.h"
#include "base/Settings.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <algorithm>
#include <atomic>

namespace vr {

namespace {

std::atomic<IEventSoundPlayer*> g_player{nullptr};

bool PlayFile(const CSoundFile* file)
{
    // Loaded once, so the null check and the call use the same player.
    IEventSoundPlayer* player = g_player.load();
    return file && player && player->Play(file->path);
}

} // namespace

void SetEventSoundPlayer(IEventSoundPlayer* player) { g_player.store(player); }

IEventSoundPlayer* GetEventSoundPlayer() { return g_player.load(); }

wxString GetSoundFolder() { return GetProgramDir() + wxS("Sounds") + wxFileName::GetPathSeparator(); }

std::vector<CSoundFile> ListSoundFiles(const wxString& folder)
{
    std::vector<CSoundFile> files;
    if (!wxDir::Exists(folder))
        return files;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return files;
    wxString fileName;
    for (bool more = dir.GetFirst(&fileName, wxString(), wxDIR_FILES); more; more = dir.GetNext(&fileName)) {
        // Only the extension goes: "intro.long.wav" is the sound "Intro.long".
        const wxFileName path(folder, fileName);
        if (!path.GetExt().IsSameAs(wxS("wav"), false) || path.GetName().empty())
            continue;
        const wxString name = path.GetName().Left(1).Upper() + path.GetName().Mid(1);
        files.push_back({name, path.GetFullPath()});
    }
    std::sort(files.begin(), files.end(), [](const CSoundFile& a, const CSoundFile& b) {
        const int byName = a.name.CmpNoCase(b.name);
        return byName != 0 ? byName < 0 : a.path < b.path;
    });
    // std::unique removes neighbours only, so it depends on the sort above. "Ding.wav" and
    // "ding.wav" are both named "Ding", and the path comparison decides which one stays.
    files.erase(std::unique(files.begin(), files.end(),
                            [](const CSoundFile& a, const CSoundFile& b) { return a.name.IsSameAs(b.name, false); }),
                files.end());
    return files;
}

const CSoundFile* FindSoundFile(const std::vector<CSoundFile>& files, const wxString& name)
{
    if (name.empty())
        return nullptr;
    for (const CSoundFile& file : files)
        if (file.name.IsSameAs(name, false))
            return &file;
    return nullptr;
}

bool PlayEventSound(const wxString& event)
{
    if (!UseEventSounds())
        return false;
    const wxString name = EventSoundName(event);
    if (name.empty())
        return false;
    // FindSoundFile returns a pointer into this list, which therefore has to live until PlayFile
    // returns.
    const std::vector<CSoundFile> files = ListSoundFiles(GetSoundFolder());
    return PlayFile(FindSoundFile(files, name));
}

bool PlaySoundByName(const wxString& name)
{
    if (name.empty())
        return false;
    const std::vector<CSoundFile> files = ListSoundFiles(GetSoundFolder());
    return PlayFile(FindSoundFile(files, name));
}

bool PlayExitSound(int maxWaitMs, const std::function<void(int)>& sleep)
{
    if (!PlayEventSound(wxS("Exit")))
        return false;
    IEventSoundPlayer* player = g_player.load();
    constexpr int kStepMs = 20;
    // Counts nominal steps, not measured time: 2000 allows at most 100 sleeps, and 50 allows
    // three, or 60 ms.
    for (int waited = 0; player && waited < maxWaitMs && player->IsPlaying(); waited += kStepMs) {
        if (sleep)
            sleep(kStepMs);
        else
            wxMilliSleep(kStepMs);
    }
    return true;
}

} // namespace vr
