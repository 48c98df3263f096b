#pragma once
// The start every benchmark of windows shares: its command line, the display it needs and the
// temporary folder that holds its files and the program's settings.
#include <wx/string.h>

#include <cstddef>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>

namespace vr {
class CCollectionListSource;
class CTamDocCore;
} // namespace vr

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

// The command line of the benchmarks over one coin file: [FILE [COUNT [RUNS]]], by default
// /tmp/coins100k.tam with 100,000 coins and 5 runs.
struct CCoinFileArgs
{
    wxString path;
    size_t count = 100000;
    int runs = 5;
};
CCoinFileArgs ParseCoinFileArgs(int argc, char** argv);

// Installs the real kinds and makes sure the file of `count` coins is there (written when it is
// missing); false after saying why it is not.
bool PrepareCoinFile(const CCoinFileArgs& args);

// The coin file loaded into a document of its own, which is the active document while it lives,
// with the collection node selected and a list source over it.
class CLoadedCoinFile
{
public:
    explicit CLoadedCoinFile(const wxString& path);
    ~CLoadedCoinFile();
    CLoadedCoinFile(const CLoadedCoinFile&) = delete;
    CLoadedCoinFile& operator=(const CLoadedCoinFile&) = delete;

    vr::CTamDocCore& Document() { return *m_doc; }
    vr::CCollectionListSource& Source() { return *m_source; }
    // How long the file took to load.
    double LoadMs() const { return m_loadMs; }

private:
    std::unique_ptr<vr::CTamDocCore> m_doc;
    std::unique_ptr<vr::CCollectionListSource> m_source;
    double m_loadMs = 0;
};

} // namespace bench
