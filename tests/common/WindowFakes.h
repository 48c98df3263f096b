#pragma once
// Stand-ins for the user in window tests: hosts that record the message boxes and the progress
// and answer every question the same way.
#include "controls/WindowHost.h"
#include "tests/common/DesktopFakes.h"

#include <wx/defs.h>
#include <wx/string.h>

#include <vector>

namespace vrtest {

// Records each message and its style and the progress calls, and gives `answer` to every message.
class AnsweringHost : public ProgressRecording<vr::IWindowHost>
{
public:
    explicit AnsweringHost(int answer = wxNO) : answer(answer) {}
    int ShowMessage(const wxString& text, long style) override
    {
        messages.push_back(text);
        styles.push_back(style);
        return answer;
    }
    int answer;
    std::vector<wxString> messages;
    std::vector<long> styles;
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
