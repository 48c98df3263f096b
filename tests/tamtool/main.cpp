// tamtool: test support that drives the headless code from the command line.
#include "tests/tamtool/Tamtool.h"

#include "base/AppContext.h"
#include "base/ProgramDir.h"
#include "base/SettingsStore.h"
#include "imaging/ItemPicture.h"
#include "kinds/KindFactory.h"

#include <wx/init.h>
#include <wx/log.h>

#include <cstdio>
#include <map>
#include <string>

namespace tamtool {

namespace {

// Maps command names to handlers and runs the one named on the command line. The table fills
// itself before main starts, as each Registrar object with static storage adds its entry during
// construction. main then reads the options, sets up settings, kinds and picture decoding, and
// hands the remaining arguments to the handler, whose result becomes the exit code.
struct Command
{
    const char* usage;
    Handler handler;
};

std::map<std::string, Command>& Commands()
{
    // Created on first use, because the order in which static objects of different source files
    // are constructed is not fixed and a Registrar may run before anything here.
    static std::map<std::string, Command> commands;
    return commands;
}

void PrintUsage()
{
    std::fprintf(stderr, "usage: tamtool [-portable] COMMAND ARGS...\ncommands:\n");
    for (const auto& [name, cmd] : Commands())
        std::fprintf(stderr, "  %s %s\n", name.c_str(), cmd.usage);
}

} // namespace

Registrar::Registrar(const char* name, const char* usage, Handler handler)
{
    // A second registration under the same name replaces the first.
    Commands()[name] = Command{usage, handler};
}

void Out(const wxString& text)
{
    const wxScopedCharBuffer b = text.utf8_str();
    std::fwrite(b.data(), 1, b.length(), stdout);
}

void Err(const wxString& text)
{
    const wxScopedCharBuffer b = text.utf8_str();
    std::fwrite(b.data(), 1, b.length(), stderr);
}

int Usage(const char* name)
{
    // A name that is not registered still prints a line, with nothing after it. The result 2 lets
    // a handler return this call directly.
    const auto it = Commands().find(name);
    std::fprintf(stderr, "usage: tamtool %s %s\n", name, it == Commands().end() ? "" : it->second.usage);
    return 2;
}

} // namespace tamtool

int main(int argc, char** argv)
{
    wxInitializer init;
    if (!init.IsOk()) {
        std::fprintf(stderr, "tamtool: cannot initialise wxWidgets\n");
        return 1;
    }
    // SetActiveTarget returns the previous target, which the caller then owns, hence the delete.
    delete wxLog::SetActiveTarget(new wxLogStderr);

    int i = 1;
    // Stops at the first argument without a leading dash, so dashes after the command name reach
    // the handler.
    for (; i < argc && argv[i][0] == '-'; ++i) {
        const std::string opt = argv[i];
        if (opt == "-portable") {
            vr::AppContext().portable = true;
        } else {
            std::fprintf(stderr, "tamtool: unknown option %s\n", argv[i]);
            return 2;
        }
    }
    // The path has to be in the context before ConfigureFromContext reads it.
    if (vr::AppContext().portable)
        vr::AppContext().iniPath = vr::GetProgramDir() + wxS("settings.ini");
    vr::CSettingsStore::Get().ConfigureFromContext();
    vr::InstallKindFactory();
    vr::InstallPictureDecoder();

    if (i >= argc) {
        tamtool::PrintUsage();
        return 2;
    }
    const auto it = tamtool::Commands().find(argv[i]);
    if (it == tamtool::Commands().end()) {
        std::fprintf(stderr, "tamtool: unknown command %s\n", argv[i]);
        tamtool::PrintUsage();
        return 2;
    }
    tamtool::Args args;
    for (int k = i + 1; k < argc; ++k)
        args.push_back(wxString::FromUTF8(argv[k]));
    return it->second.handler(args);
}
