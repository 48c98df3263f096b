/*
 * Turns a benchmark's command line into settings and readies what its runs work on. Window
 * benchmarks get a fresh temporary folder from PrepareWindowBench, which UseBenchHome can then
 * make the process's home. Coin file benchmarks pass the parsed arguments to PrepareCoinFile, and
 * CLoadedCoinFile then loads that path and times it.
 */
#include "bench/BenchStart.h"

#include "bench/BenchCoins.h"
#include "document/TamDocCore.h"
#include "kinds/KindFactory.h"
#include "listing/CollectionListSource.h"
#include "listing/CurrentNodeKind.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace bench {

bool ParseBenchArgs(int argc, char** argv, const char* usage, std::initializer_list<const char*> valueOptions,
                    std::initializer_list<const char*> switches, CBenchArgs& args)
{
    auto named = [](std::initializer_list<const char*> list, const std::string& arg) {
        return std::any_of(list.begin(), list.end(), [&](const char* name) { return arg == name; });
    };
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The value must follow: a trailing "--runs" fails this test and ends at the usage
        // message. Text that is no number reads as 0 and is raised to 1.
        if (arg == "--runs" && i + 1 < argc) {
            args.runs = std::max(1, std::atoi(argv[++i]));
        } else if (named(valueOptions, arg) && i + 1 < argc) {
            args.options[arg] = argv[++i];
        } else if (named(switches, arg)) {
            // Indexing alone inserts the key with an empty value, which is enough for Has() to
            // find it.
            args.options[arg];
        } else if (arg.empty() || arg[0] != '-') {
            // A later operand replaces an earlier one.
            args.operand = arg;
        } else {
            std::fprintf(stderr, "usage: %s\n", usage);
            return false;
        }
    }
    return true;
}

int PrepareWindowBench(const char* name, std::string& folder)
{
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::fprintf(stderr, "%s: needs a display (run it under xvfb-run -a -s \"-screen 0 1280x1024x24\")\n", name);
        return 2;
    }
    std::string pattern = std::string("/tmp/") + name + ".XXXXXX";
    // mkdtemp writes the final name over the X's in place, so `pattern` holds the real path
    // afterwards.
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "%s: mkdtemp: %s\n", name, std::strerror(errno));
        return 1;
    }
    folder = pattern;
    return 0;
}

void UseBenchHome(const std::string& folder)
{
    setenv("HOME", folder.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
    setenv("NO_AT_BRIDGE", "1", 1);
}

CCoinFileArgs ParseCoinFileArgs(int argc, char** argv)
{
    CCoinFileArgs args;
    args.path = argc > 1 ? wxString::FromUTF8(argv[1]) : wxString(wxS("/tmp/coins100k.tam"));
    if (argc > 2)
        args.count = std::strtoul(argv[2], nullptr, 10);
    // Arguments go by position, so RUNS can only be given after FILE and COUNT.
    if (argc > 3)
        args.runs = std::max(1, std::atoi(argv[3]));
    return args;
}

bool PrepareCoinFile(const CCoinFileArgs& args)
{
    vr::InstallKindFactory();
    if (EnsureCoinCollection(args.path, args.count))
        return true;
    std::fprintf(stderr, "cannot write %s\n", static_cast<const char*>(args.path.utf8_str()));
    return false;
}

CLoadedCoinFile::CLoadedCoinFile(const wxString& path) : m_doc(std::make_unique<vr::CTamDocCore>())
{
    const double start = NowMs();
    m_doc->LoadFile(path);
    // Taken here so that selecting the node and building the source stay out of the load time.
    m_loadMs = NowMs() - start;
    m_doc->ChangeView(vr::kNodeCollection, false);
    m_source = std::make_unique<vr::CCollectionListSource>(m_doc->GetCollection(), m_doc->GetView());
}

// Defined here, where both classes are complete; the header only declares them, and unique_ptr
// could not delete them there.
CLoadedCoinFile::~CLoadedCoinFile()
{
    // The source was built from the document's collection and view, so it goes before the
    // document.
    m_source.reset();
}

} // namespace bench
