#pragma once
// tamtool sub-commands register themselves here; each file under tests/tamtool adds its own.
#include <wx/string.h>

#include <vector>

namespace tamtool {

using Args = std::vector<wxString>;
// Runs a sub-command with the arguments after its name; returns the exit code.
using Handler = int (*)(const Args& args);

struct Registrar
{
    Registrar(const char* name, const char* usage, Handler handler);
};

// Prints to stdout / stderr in UTF-8.
void Out(const wxString& text);
void Err(const wxString& text);
// Usage error of a sub-command: prints its usage and returns 2.
int Usage(const char* name);

} // namespace tamtool
