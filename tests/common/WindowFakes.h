#pragma once
// Stand-ins for the user in window tests: hosts that record the message boxes and answer every
// question the same way.
#include "controls/WindowHost.h"

#include <wx/defs.h>
#include <wx/string.h>

#include <vector>

namespace vrtest {

// Records each message and its style and gives `answer`.
class AnsweringHost : public vr::IWindowHost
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

// Records the messages and answers OK; the program's host while it lives.
class MessageHost : public AnsweringHost
{
public:
    MessageHost() : AnsweringHost(wxOK) { vr::SetAppHost(this); }
    ~MessageHost() override { vr::SetAppHost(nullptr); }
    MessageHost(const MessageHost&) = delete;
    MessageHost& operator=(const MessageHost&) = delete;
};

} // namespace vrtest
