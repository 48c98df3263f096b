#pragma once
// Stand-ins for the desktop and the user in tests: a launcher that records what would be opened,
// a sound player that records what would be played, and hosts that record the messages and the
// progress and answer every question the same way.
#include "base/AppContext.h"
#include "base/EventSounds.h"
#include "base/UrlLauncher.h"

#include <wx/defs.h>
#include <wx/string.h>

#include <vector>

namespace vrtest {

// Records what would be launched; launches nothing.
class RecordingLauncher : public vr::IUrlLauncher
{
public:
    bool OpenInBrowser(const wxString& url) override
    {
        calls.push_back(wxS("browser ") + url);
        opened.push_back(url);
        return browserWorks;
    }
    bool OpenDocument(const wxString& target) override
    {
        calls.push_back(wxS("open ") + target);
        opened.push_back(target);
        documents.push_back(target);
        return documentWorks;
    }
    bool Execute(const std::vector<wxString>& argv) override
    {
        executed.push_back(argv);
        return executeWorks;
    }
    bool browserWorks = true;
    bool documentWorks = true;
    bool executeWorks = true;
    // "browser <address>" and "open <target>" in order
    std::vector<wxString> calls;
    // every address and target, to the browser or not
    std::vector<wxString> opened;
    // what went to OpenDocument
    std::vector<wxString> documents;
    std::vector<std::vector<wxString>> executed;
};

// A recording launcher that is the program's launcher while it lives; the one before comes back.
class LauncherInPlace : public RecordingLauncher
{
public:
    LauncherInPlace() : m_before(&vr::UrlLauncher()) { vr::SetUrlLauncher(this); }
    ~LauncherInPlace() override { vr::SetUrlLauncher(m_before); }
    LauncherInPlace(const LauncherInPlace&) = delete;
    LauncherInPlace& operator=(const LauncherInPlace&) = delete;

private:
    vr::IUrlLauncher* m_before;
};

// Records what it is asked to play; plays when told to, for as many polls as told.
class RecordingSoundPlayer : public vr::IEventSoundPlayer
{
public:
    bool Play(const wxString& path) override
    {
        played.push_back(path);
        return canPlay;
    }
    bool IsPlaying() override
    {
        ++polls;
        return playingPolls < 0 || polls <= playingPolls;
    }

    bool canPlay = true;
    int playingPolls = 0; // polls that answer "still playing"; -1: always
    int polls = 0;
    std::vector<wxString> played;
};

// A recording sound player that is the program's player while it lives; the one before comes back.
class SoundPlayerInPlace : public RecordingSoundPlayer
{
public:
    SoundPlayerInPlace() : m_before(vr::GetEventSoundPlayer()) { vr::SetEventSoundPlayer(this); }
    ~SoundPlayerInPlace() override { vr::SetEventSoundPlayer(m_before); }
    SoundPlayerInPlace(const SoundPlayerInPlace&) = delete;
    SoundPlayerInPlace& operator=(const SoundPlayerInPlace&) = delete;

private:
    vr::IEventSoundPlayer* m_before;
};

// Records each message and its style and the progress calls, and gives `answer` to every message.
class AnsweringHost : public vr::IAppHost
{
public:
    explicit AnsweringHost(int answer = wxNO) : answer(answer) {}
    int ShowMessage(const wxString& text, long style) override
    {
        messages.push_back(text);
        styles.push_back(style);
        return answer;
    }
    void BeginProgress(uint32_t count) override
    {
        begun.push_back(count);
        // a progress begun inside another keeps the outer one's range
        if (!inProgress)
            range = count;
        inProgress = true;
    }
    void StepProgress(int) override { ++steps; }
    void EndProgress() override
    {
        ++ended;
        inProgress = false;
    }
    wxString GetDocumentPath() const override { return documentPath; }

    int answer;
    std::vector<wxString> messages;
    std::vector<long> styles;
    std::vector<uint32_t> begun; // the count of each BeginProgress
    uint32_t range = 0;          // the count of the last progress begun outside another
    long steps = 0;
    int ended = 0;
    bool inProgress = false;
    wxString documentPath;
};

// An AnsweringHost, answering OK unless told otherwise, that is the program's host while it
// lives; the one before comes back.
class MessageHost : public AnsweringHost
{
public:
    explicit MessageHost(int answer = wxOK) : AnsweringHost(answer), m_before(&vr::AppHost()) { vr::SetAppHost(this); }
    ~MessageHost() override { vr::SetAppHost(m_before); }
    MessageHost(const MessageHost&) = delete;
    MessageHost& operator=(const MessageHost&) = delete;

private:
    vr::IAppHost* m_before;
};

} // namespace vrtest
