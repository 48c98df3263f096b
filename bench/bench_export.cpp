// The item export in every format it writes, as whole runs of what `tamtool export IN OUT.ext`
// does: the document's load, then the export into a file. Each run is a child process of its
// own, so its peak memory is that of one load and one export; the figures are medians.
//
//   bench_export [--runs N] [--formats csv,xml,...] [FILE COUNT]...
//
// Without files, collections of 10,000, 100,000 and 1,000,000 coins are written into a temporary
// folder first (and removed at the end); a FILE given is written once when it is not there and
// kept. The whole run is timed from the fork to the child's end (its memory given back
// included); load and export are timed inside the child.
#include "bench/BenchChild.h"
#include "bench/BenchCoins.h"

#include "document/TamDocCore.h"
#include "base/VersionInfo.h"
#include "exchange/ItemExport.h"
#include "model/DocumentAccess.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>


#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

struct Collection
{
    wxString path;
    size_t count;
    bool kept;
};

// What a child reports through its pipe.
struct ChildFigures
{
    double load = 0;
    double exportSeconds = 0;
    double peakMiB = 0;
    double outMiB = 0;
    int ok = 0;
};

// The child: load and export as tamtool does, then report.
ChildFigures LoadAndExport(const wxString& path, const wxString& out, size_t count)
{
    ChildFigures f;
    vr::CTamDocCore doc;
    auto start = Clock::now();
    const vr::DocLoadResult loaded = doc.LoadFile(path);
    f.load = Seconds(start);
    if (loaded == vr::DocLoadResult::Failed || doc.GetCollection().GetAllItems()->GetCount() != count)
        return f;
    start = Clock::now();
    vr::CExportOptions options = vr::MakeItemExportOptions(out);
    const bool done = vr::ExportItems(*doc.GetCollection().GetAllItems(), out, options);
    f.exportSeconds = Seconds(start);
    f.peakMiB = bench::StatusMiB("VmHWM");
    f.outMiB = static_cast<double>(wxFileName::GetSize(out).GetValue()) / (1024.0 * 1024.0);
    f.ok = done ? 1 : 0;
    return f;
}

// One whole run in a child process; false when it failed.
bool RunOnce(const Collection& c, const wxString& out, ChildFigures& figures, double& wholeSeconds)
{
    const auto start = Clock::now();
    // the document is destroyed inside the child's run, as at the end of tamtool
    const bool ran = bench::RunInChild([&] { return LoadAndExport(c.path, out, c.count); }, figures);
    wholeSeconds = Seconds(start);
    wxRemoveFile(out);
    return ran && figures.ok;
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    const bench::CBenchFolder folder;
    vr::CVersionInfo::Program().Load(wxString(), false);

    int runs = 3;
    std::vector<std::string> formats = {"csv", "xml", "htm", "html", "sql", "txt", "xls"};
    std::vector<Collection> collections;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--formats") == 0 && i + 1 < argc) {
            formats = bench::SplitCommas(argv[++i]);
        } else if (i + 1 < argc) {
            collections.push_back({wxString::FromUTF8(argv[i]), std::strtoul(argv[i + 1], nullptr, 10), true});
            ++i;
        } else {
            std::fprintf(stderr, "usage: bench_export [--runs N] [--formats csv,xml,...] [FILE COUNT]...\n");
            return 2;
        }
    }
    if (collections.empty())
        for (const size_t count : {size_t{10000}, size_t{100000}, size_t{1000000}})
            collections.push_back({folder.File(wxString::Format(wxS("coins%zu.tam"), count)), count, false});

    std::printf("%-8s %-5s %9s %9s %9s %9s %9s   (medians of %d runs)\n", "coins", "fmt", "whole s", "load s",
                "export s", "peak MiB", "out MiB", runs);
    bool failed = false;
    for (const Collection& c : collections) {
        if (!bench::EnsureCoinCollection(c.path, c.count)) {
            std::fprintf(stderr, "bench_export: %s could not be written\n", static_cast<const char*>(c.path.utf8_str()));
            failed = true;
            continue;
        }
        for (const std::string& format : formats) {
            const wxString out = folder.File(wxS("export.") + wxString::FromUTF8(format));
            std::vector<double> whole, load, exported, peak;
            double outMiB = 0;
            for (int r = 0; r < runs; ++r) {
                ChildFigures f;
                double seconds = 0;
                if (!RunOnce(c, out, f, seconds)) {
                    std::fprintf(stderr, "bench_export: the %s export of %zu coins failed\n", format.c_str(), c.count);
                    failed = true;
                    break;
                }
                whole.push_back(seconds);
                load.push_back(f.load);
                exported.push_back(f.exportSeconds);
                peak.push_back(f.peakMiB);
                outMiB = f.outMiB;
            }
            if (whole.empty())
                continue;
            std::printf("%-8zu %-5s %9.3f %9.3f %9.3f %9.1f %9.1f\n", c.count, format.c_str(), bench::Median(whole),
                        bench::Median(load), bench::Median(exported), bench::Median(peak), outMiB);
            std::fflush(stdout);
        }
        if (!c.kept)
            wxRemoveFile(c.path);
    }
    return failed ? 1 : 0;
}
