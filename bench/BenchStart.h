#pragma once
// The start every benchmark of windows shares: its command line, the display it needs and the
// temporary folder that holds its files and the program's settings.
#include <initializer_list>
#include <map>
#include <string>

namespace bench {

// A benchmark's command line: "--runs N", the other options given (a switch with an empty
// value) and the one argument that is no option (a file or a count).
struct CBenchArgs
{
    int runs = 0; // 0: not given
    std::map<std::string, std::string> options;
    std::string operand;

    bool Has(const std::string& option) const { return options.count(option) != 0; }
};

// Reads the command line knowing "--runs", `valueOptions` (each followed by its value) and
// `switches`; anything else starting with "-" prints `usage` and gives false.
bool ParseBenchArgs(int argc, char** argv, const char* usage, std::initializer_list<const char*> valueOptions,
                    std::initializer_list<const char*> switches, CBenchArgs& args);

// Checks for a display and makes the folder /tmp/NAME.XXXXXX. Returns 0 with the folder, or
// the exit code (2 without a display, 1 when no folder could be made) after saying why.
int PrepareWindowBench(const char* name, std::string& folder);

// Makes the folder this process's home and settings folder, so the program's settings file
// goes there, and keeps GTK from looking for the accessibility bus.
void UseBenchHome(const std::string& folder);

} // namespace bench
