#pragma once
// Stand-ins for the desktop and the user in tests: a launcher that records what would be opened
// and asked, a sound player that records what would be played, an asker that records the
// questions of headless code and answers every one the same way, and a host that records the
// progress. (The message boxes of the windows have their stand-ins in WindowFakes.h.)
#include "base/AppContext.h"
#include "base/EventSounds.h"
#include "base/UrlLauncher.h"
#include "base/UserMessage.h"

#include <wx/defs.h>
#include <wx/string.h>

#include <vector>

namespace vrtest {

// Who answers the launchers' questions in a test program: nobody (a recording launcher answers
// with its own `confirms`) unless the program installs someone, as the window tests do.
inline vr::AskUser& LauncherQuestions()
{
    static vr::AskUser asker;
    return asker;
}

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
    void ShowUnopenedAddress(const wxString& address) override { unopened.push_back(address); }
    bool Confirm(const vr::CUserMessage& question) override
    {
        questions.push_back(question);
        return LauncherQuestions() ? LauncherQuestions()(question) : confirms;
    }
    bool confirms = false;
    // the questions asked before an address, command or file went to the desktop
    std::vector<vr::CUserMessage> questions;
    // the addresses the user was told nothing opens
    std::vector<wxString> unopened;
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

// Records the questions of headless code and gives `answer` to each.
class RecordingAsker
{
public:
    explicit RecordingAsker(bool answer = false) : answer(answer) {}
    // The asker to hand to the code under test; it lives as long as this.
    vr::AskUser Ask()
    {
        return [this](const vr::CUserMessage& question) {
            questions.push_back(question);
            return answer;
        };
    }
    bool answer;
    std::vector<vr::CUserMessage> questions;
};

// Records the progress calls of a host built on `Base` (an application or a window host).
template <class Base>
class ProgressRecording : public Base
{
public:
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

    std::vector<uint32_t> begun; // the count of each BeginProgress
    uint32_t range = 0;          // the count of the last progress begun outside another
    long steps = 0;
    int ended = 0;
    bool inProgress = false;
    wxString documentPath;
};

// Records the progress, and the questions put to its asker, each answered with `answer` (wxYES
// or wxNO); the program's host while it lives, the one before comes back.
class HeadlessHost : public ProgressRecording<vr::IAppHost>
{
public:
    explicit HeadlessHost(int answer = wxYES) : answer(answer), m_before(&vr::AppHost()) { vr::SetAppHost(this); }
    ~HeadlessHost() override { vr::SetAppHost(m_before); }
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    vr::AskUser Ask()
    {
        return [this](const vr::CUserMessage& question) {
            questions.push_back(question);
            return answer == wxYES;
        };
    }

    int answer;
    std::vector<vr::CUserMessage> questions;

private:
    vr::IAppHost* m_before;
};

} // namespace vrtest
