// Opening and saving a collection document of 100,000 coins (about 47 MB), or as many as the
// second argument says ("open" as the third stops after the open, for profiling it alone):
// the document's own load (with the updates after opening) and save (store, then the file
// replaced through a synced temporary file), with the resident memory of the process.
//
// A child process builds the collection and writes the file first, so the figures of this
// process cover only the open and the save.
#include "bench/BenchCoins.h"

#include "document/TamDocCore.h"
#include "kinds/Coin.h"
#include "model/DocumentAccess.h"

#include <wx/filename.h>
#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr size_t kItems = 100000;

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    // settings of its own, so that no backup is asked for
    const bench::CBenchFolder folder;
    // a file named on the command line is written once and kept, for profiling the open alone
    // (a file that is there is opened as it is: it must hold `count` coins)
    const bool kept = argc > 1;
    const wxString path = kept ? wxString::FromUTF8(argv[1]) : folder.File(wxS("coins.tam"));
    const wxString copy = folder.File(wxS("coins-saved.tam"));

    const size_t count = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : kItems;
    if (!bench::EnsureCoinCollection(path, count)) {
        std::fprintf(stderr, "bench_document: the collection could not be written\n");
        return 1;
    }
    const double fileMiB = static_cast<double>(wxFileName::GetSize(path).GetValue()) / (1024.0 * 1024.0);
    const double before = bench::StatusMiB("VmRSS");

    vr::CTamDocCore doc;
    auto start = std::chrono::steady_clock::now();
    const vr::DocLoadResult opened = doc.LoadFile(path);
    const double loadSeconds = Seconds(start);
    doc.ApplyOpenUpdates();
    const double openSeconds = Seconds(start);
    const double afterOpen = bench::StatusMiB("VmRSS");
    const double peakOpen = bench::StatusMiB("VmHWM");
    if (opened != vr::DocLoadResult::Loaded || doc.GetAllItems()->GetCount() != count ||
        !dynamic_cast<const vr::CCoin*>(doc.GetAllItems()->GetAt(0))) {
        std::fprintf(stderr, "bench_document: the collection did not load\n");
        return 1;
    }

    if (argc > 3 && std::strcmp(argv[3], "open") == 0) {
        std::printf("load (read and records):    %.3f s\n", loadSeconds);
        std::printf("open (load and updates):    %.3f s\n", openSeconds);
        std::printf("resident after open:        %.1f MiB\n", afterOpen);
        std::printf("resident peak of the open:  %.1f MiB\n", peakOpen);
        return 0;
    }
    start = std::chrono::steady_clock::now();
    std::vector<uint8_t> bytes;
    const bool stored = doc.StoreToBytes(bytes);
    const double storeSeconds = Seconds(start);
    bytes = std::vector<uint8_t>();
    start = std::chrono::steady_clock::now();
    const bool saved = stored && doc.SaveFile(copy);
    const double saveSeconds = Seconds(start);
    if (!saved) {
        std::fprintf(stderr, "bench_document: the collection could not be saved\n");
        return 1;
    }

    std::printf("collectibles:               %zu\n", count);
    std::printf("file size:                  %.1f MiB\n", fileMiB);
    std::printf("load (read and records):    %.3f s\n", loadSeconds);
    std::printf("open (load and updates):    %.3f s\n", openSeconds);
    std::printf("store into memory:          %.3f s\n", storeSeconds);
    std::printf("save (store, sync, rename): %.3f s\n", saveSeconds);
    std::printf("resident before open:       %.1f MiB\n", before);
    std::printf("resident after open:        %.1f MiB\n", afterOpen);
    std::printf("resident peak of the open:  %.1f MiB\n", peakOpen);
    std::printf("resident peak:              %.1f MiB\n", bench::StatusMiB("VmHWM"));
    std::printf("bytes of a coin object:     %zu\n", sizeof(vr::CCoin));
    return 0;
}
