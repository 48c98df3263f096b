#pragma once
// The environment ctest gives every test program (tests/CMakeLists.txt runs each one through env,
// as the CROSSCOMPILING_EMULATOR of its target). Should the build stop putting env in front (a
// newer CMake could drop the emulator), the tests would run in the user's own home and settings
// folder, in the machine's time zone and locale, without their data: each test main checks the
// environment first and refuses to run without it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace vrtest {

// What differs from `expected` ("NAME=value" entries separated by '|'), one line each; empty
// when every variable is as expected.
inline std::string MissingRunnerEnvironment(const std::string& expected)
{
    std::string missing;
    for (size_t at = 0; at < expected.size();) {
        const size_t end = std::min(expected.find('|', at), expected.size());
        const std::string entry = expected.substr(at, end - at);
        at = end + 1;
        const size_t equals = entry.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string name = entry.substr(0, equals);
        const std::string value = entry.substr(equals + 1);
        const char* actual = std::getenv(name.c_str());
        if (!actual)
            missing += "  " + name + " is not set (should be \"" + value + "\")\n";
        else if (value != actual)
            missing += "  " + name + " is \"" + actual + "\", not \"" + value + "\"\n";
    }
    return missing;
}

// False, with a message naming what is missing and how to run the program, when the environment
// is not the one ctest gives.
inline bool CheckRunnerEnvironment(const char* program, const std::string& expected)
{
    const std::string missing = MissingRunnerEnvironment(expected);
    if (missing.empty())
        return true;
    std::string command;
    for (size_t at = 0; at < expected.size();) {
        const size_t end = std::min(expected.find('|', at), expected.size());
        command += " '" + expected.substr(at, end - at) + "'";
        at = end + 1;
    }
    std::fprintf(stderr,
                 "%s: not run in the tests' environment, which ctest sets through env:\n%s"
                 "Run the tests with ctest, or this program as\n  env%s %s [gtest arguments]\n",
                 program, missing.c_str(), command.c_str(), program);
    return false;
}

} // namespace vrtest
