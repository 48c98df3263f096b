/*
 * Finds a program on PATH, starts it and keeps track of it until it ends. Run either raises the
 * running program or starts a new one with a Process object attached; wx calls that object when
 * the program ends, and it reports back through OnEnded. A non-null m_process is thus the sign
 * that the program still runs, and m_pid has meaning only together with it.
 */
#include "mainwnd/ProgramLauncher.h"

#include "document/CommandPrompt.h"
#include "base/AppContext.h"
#include "base/LangString.h"
#include "mainwnd/X11Desktop.h"

#include <wx/filename.h>
#include <wx/process.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

namespace vr {

namespace {
constexpr unsigned kNoProgramText = 64100;
constexpr unsigned kCannotStartText = 64102;
} // namespace

// Links a started program to its launcher. Overriding OnTerminate replaces wxProcess's own
// clean-up, so the object has to delete itself there, after telling the owner. It may outlive the
// launcher, which is why the back pointer can be cleared.
class CProgramLauncher::Process : public wxProcess
{
public:
    explicit Process(CProgramLauncher* owner) : m_owner(owner) {}
    void Disown() { m_owner = nullptr; }

    void OnTerminate(int, int) override
    {
        if (m_owner)
            m_owner->OnEnded(this);
        delete this;
    }

private:
    CProgramLauncher* m_owner;
};

CProgramLauncher::~CProgramLauncher()
{
    if (!m_process)
        return;
    // The process object stays until the program has ended and deletes itself then.
    m_process->Disown();
    wxProcess::Kill(static_cast<int>(m_pid), wxSIGTERM);
    m_process = nullptr;
}

// The order of the programs outweighs the order of the folders: with programs a, b and PATH /x:/y,
// where /x holds b and /y holds a, the answer is /y/a.
wxString CProgramLauncher::FindProgram() const
{
    wxString pathList;
    if (!wxGetEnv(wxS("PATH"), &pathList))
        return wxString();
    // wxTOKEN_STRTOK drops empty entries, and the IsAbsolute test below drops relative ones, so
    // the current directory is never searched by way of PATH.
    const wxArrayString folders = wxStringTokenize(pathList, wxS(":"), wxTOKEN_STRTOK);
    for (const wxString& program : m_programs)
        for (const wxString& folder : folders) {
            const wxFileName file(folder, program);
            if (file.IsAbsolute() && file.FileExists() && file.IsFileExecutable())
                return file.GetFullPath();
        }
    return wxString();
}

bool CProgramLauncher::Run()
{
    if (m_process) {
        RaiseWindowsOfProcess(m_pid);
        return true;
    }
    const wxString program = FindProgram();
    if (program.empty()) {
        wxString names;
        for (const wxString& name : m_programs)
            names += (names.empty() ? wxString() : wxString(wxS(", "))) + name;
        AppHost().ShowMessage(FormatOneString(CLangString(kNoProgramText).GetText(), names),
                              wxOK | wxICON_INFORMATION);
        return false;
    }
    auto* process = new Process(this);
    // The argument array is passed without being split into words, so a path with spaces stays one
    // argument. The null pointer ends it.
    const wchar_t* argv[] = {program.wc_str(), nullptr};
    const long pid = wxExecute(argv, wxEXEC_ASYNC, process);
    if (pid <= 0) {
        // With no program started there is no end to wait for, so the object is freed here and not
        // in OnTerminate.
        delete process;
        AppHost().ShowMessage(FormatOneString(CLangString(kCannotStartText).GetText(), program),
                              wxOK | wxICON_INFORMATION);
        return false;
    }
    m_process = process;
    m_pid = pid;
    return true;
}

void CProgramLauncher::OnEnded(Process* process)
{
    if (process != m_process)
        return;
    m_process = nullptr;
    m_pid = 0;
}

std::vector<wxString> DesktopCalculators()
{
    // the calculators the desktops bring, galculator being the small one the install installs
    std::vector<wxString> programs = {wxS("gnome-calculator"), wxS("kcalc"), wxS("galculator"), wxS("mate-calc"),
                                      wxS("qalculate-gtk")};
    wxString desktop;
    if (wxGetEnv(wxS("XDG_CURRENT_DESKTOP"), &desktop)) {
        desktop.MakeUpper();
        const wxString first = desktop.Contains(wxS("KDE"))    ? wxS("kcalc")
                               : desktop.Contains(wxS("MATE")) ? wxS("mate-calc")
                               : desktop.Contains(wxS("XFCE")) || desktop.Contains(wxS("LXDE")) ||
                                       desktop.Contains(wxS("LXQT"))
                                   ? wxS("galculator")
                                   : wxString();
        if (!first.empty()) {
            // Erasing before inserting moves the entry without doubling it: XFCE gives galculator,
            // gnome-calculator, kcalc, mate-calc, qalculate-gtk. The name was put in upper case
            // and is searched by part, so a value with several desktops matches too.
            std::erase(programs, first);
            programs.insert(programs.begin(), first);
        }
    }
    return programs;
}

} // namespace vr
