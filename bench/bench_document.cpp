// Opening and saving a collection document of 100,000 coins (about 47 MB):
// the document's own load (with the updates after opening) and save (store, then the file
// replaced through a synced temporary file), with the resident memory of the process.
//
// A child process builds the collection and writes the file first, so the figures of this
// process cover only the open and the save.
#include "app/doc/TamDocCore.h"
#include "base/SettingsStore.h"
#include "kinds/Coin.h"
#include "kinds/KindFactory.h"
#include "model/Container.h"
#include "model/DocumentAccess.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kItems = 100000;

// A coin as a collector fills one in: texts of the usual lengths, prices, dates, references.
void FillCoin(vr::CCoin& coin, int i)
{
    static const wxChar* const countries[] = {wxS("Germany"), wxS("France"), wxS("United States of America"),
                                              wxS("Japan"), wxS("Austria-Hungary"), wxS("Spain")};
    static const wxChar* const currencies[] = {wxS("Euro"), wxS("Dollar"), wxS("Yen"), wxS("Krone"), wxS("Peseta")};
    coin.SetTitleText(wxString::Format(wxS("%d Pfennig, commemorative issue no. %d"), 1 + i % 50, i));
    coin.SetIndex(static_cast<uint32_t>(i + 1));
    coin.SetCountry(countries[i % 6]);
    coin.SetCurrency(currencies[i % 5]);
    coin.SetQuality(wxS("MS-6") + wxString::Format(wxS("%d"), i % 10));
    coin.SetYear(1850 + i % 170);
    coin.SetPrice(static_cast<float>(i % 1000) / 4.0f);
    coin.SetCatalogPrice(static_cast<float>(i % 700) / 3.0f);
    coin.SetStorage(wxString::Format(wxS("Album %d, page %d, row %d"), i / 400, i / 20 % 20, i % 20));
    coin.SetDonator(i % 7 == 0 ? wxString(wxS("Estate of a collector")) : wxString());
    coin.SetBuyComments(wxS("Bought at the spring fair from a dealer of the region"));
    coin.SetExternalIndex(wxString::Format(wxS("KM# %d.%d"), 100 + i % 900, i % 3));
    coin.GetIncomeDate() = vr::CItemDate(2000 + i % 24, i % 12, 1 + i % 28);
    coin.GetCommentsRef().SetText(
        wxS("Obverse: arms with the value below. Reverse: portrait facing left, legend around. "
            "Edge reeded; small mark under the bust."));
    coin.SetNominal(1 + i % 50);
    coin.SetMint(wxS("State Mint, Berlin (A)"));
    coin.SetMaterial(i % 3 == 0 ? wxString(wxS("Silver")) : wxString(wxS("Copper-nickel")));
    coin.SetKrause(wxString::Format(wxS("%d"), 100 + i % 900));
    coin.SetDiameter(18.0f + static_cast<float>(i % 20));
    coin.SetWeight(3.5f + static_cast<float>(i % 10));
    coin.SetCoinType(i % 10 == 0 ? 1 : 0);
    coin.SetField(0, wxS("Reeded edge"));
    coin.SetField(1, wxString::Format(wxS("%d mm"), 18 + i % 20));
}

int WriteCollection(const wxString& path)
{
    vr::CTamDocCore doc;
    vr::SetActiveDocument(&doc);
    doc.DeleteContents();
    doc.GetRootContainer()->SetName(wxS("Coins of the world"));
    for (int i = 0; i < kItems; ++i) {
        auto* coin = new vr::CCoin;
        FillCoin(*coin, i);
        doc.GetRootContainer()->AddItem(coin);
    }
    doc.RebuildAllItems();
    doc.RebuildStatisticsItems();
    const bool saved = doc.SaveFile(path);
    vr::SetActiveDocument(nullptr);
    return saved ? 0 : 1;
}

// A line of /proc/self/status in MiB ("VmRSS", "VmHWM").
double StatusMiB(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(in, line))
        if (line.rfind(prefix, 0) == 0)
            return std::atof(line.c_str() + prefix.size()) / 1024.0;
    return 0.0;
}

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
    const wxString folder = wxFileName::CreateTempFileName(wxS("vrbench"));
    wxRemoveFile(folder);
    wxMkdir(folder);
    // settings of its own, so that no backup is asked for
    vr::CSettingsStore::Get().Configure(true, folder + wxS("/settings.ini"));
    vr::InstallKindFactory();
    // a file named on the command line is written once and kept, for profiling the open alone
    const bool kept = argc > 1;
    const wxString path = kept ? wxString::FromUTF8(argv[1]) : folder + wxS("/coins.tam");
    const wxString copy = folder + wxS("/coins-saved.tam");

    const pid_t child = kept && wxFileExists(path) ? 0 : fork();
    if (child == 0 && !(kept && wxFileExists(path)))
        _exit(WriteCollection(path));
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    if (child > 0 && (!WIFEXITED(status) || WEXITSTATUS(status) != 0)) {
        std::fprintf(stderr, "bench_document: the collection could not be written\n");
        return 1;
    }
    const double fileMiB = static_cast<double>(wxFileName::GetSize(path).GetValue()) / (1024.0 * 1024.0);
    const double before = StatusMiB("VmRSS");

    vr::CTamDocCore doc;
    vr::SetActiveDocument(&doc);
    auto start = std::chrono::steady_clock::now();
    const vr::DocLoadResult opened = doc.LoadFile(path);
    const double loadSeconds = Seconds(start);
    doc.ApplyOpenUpdates();
    const double openSeconds = Seconds(start);
    const double afterOpen = StatusMiB("VmRSS");
    if (opened != vr::DocLoadResult::Loaded || doc.GetAllItems()->GetCount() != static_cast<size_t>(kItems) ||
        !dynamic_cast<const vr::CCoin*>(doc.GetAllItems()->GetAt(0))) {
        std::fprintf(stderr, "bench_document: the collection did not load\n");
        return 1;
    }

    start = std::chrono::steady_clock::now();
    std::vector<uint8_t> bytes;
    const bool stored = doc.StoreToBytes(bytes);
    const double storeSeconds = Seconds(start);
    bytes = std::vector<uint8_t>();
    start = std::chrono::steady_clock::now();
    const bool saved = stored && doc.SaveFile(copy);
    const double saveSeconds = Seconds(start);
    vr::SetActiveDocument(nullptr);
    if (!saved) {
        std::fprintf(stderr, "bench_document: the collection could not be saved\n");
        return 1;
    }

    std::printf("collectibles:               %d\n", kItems);
    std::printf("file size:                  %.1f MiB\n", fileMiB);
    std::printf("load (read and records):    %.3f s\n", loadSeconds);
    std::printf("open (load and updates):    %.3f s\n", openSeconds);
    std::printf("store into memory:          %.3f s\n", storeSeconds);
    std::printf("save (store, sync, rename): %.3f s\n", saveSeconds);
    std::printf("resident before open:       %.1f MiB\n", before);
    std::printf("resident after open:        %.1f MiB\n", afterOpen);
    std::printf("resident peak:              %.1f MiB\n", StatusMiB("VmHWM"));
    if (!kept)
        wxRemoveFile(path);
    wxRemoveFile(copy);
    if (wxFileExists(folder + wxS("/settings.ini")))
        wxRemoveFile(folder + wxS("/settings.ini"));
    wxRmdir(folder);
    return 0;
}
