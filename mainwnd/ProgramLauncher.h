#pragma once
// Starts a desktop program beside this one (the calculator of Tools > Calculator) and, while it
// runs, brings it to the front instead of starting another. The program it started is ended with
// the launcher, but only while it still runs: the process is watched, never guessed from a
// number that the system may have given to another process since.
#include <wx/string.h>

#include <vector>

namespace vr {

class CProgramLauncher
{
public:
    CProgramLauncher() = default;
    ~CProgramLauncher();
    CProgramLauncher(const CProgramLauncher&) = delete;
    CProgramLauncher& operator=(const CProgramLauncher&) = delete;

    // The programs that can serve, by file name, in the order they are tried.
    void SetCommand(const std::vector<wxString>& programs) { m_programs = programs; }

    // The first of the programs that an entry of PATH holds as an executable file; empty when
    // none does.
    wxString FindProgram() const;
    bool IsRunning() const { return m_process != nullptr; }
    long GetPid() const { return m_pid; }

    // Raises the program when it runs (where the desktop lets a program raise another), else
    // starts it. When no program can be found or started, says so in a message; false then.
    bool Run();

private:
    class Process;
    void OnEnded(Process* process);

    std::vector<wxString> m_programs;
    Process* m_process = nullptr;   // deletes itself when the program ends
    long m_pid = 0;
};

// The calculators of the Linux desktops, the one of the desktop in use (XDG_CURRENT_DESKTOP)
// first.
std::vector<wxString> DesktopCalculators();

} // namespace vr
