// The coins of the benchmarks.
#include "bench/BenchCoins.h"

#include "app/doc/TamDocCore.h"
#include "base/SettingsStore.h"
#include "kinds/Coin.h"
#include "kinds/KindFactory.h"
#include "model/Container.h"
#include "model/DocumentAccess.h"

#include <wx/filefn.h>
#include <wx/filename.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

namespace bench {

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

bool WriteCoinCollection(const wxString& path, size_t count, const std::function<void(vr::CCoin&, size_t)>& more)
{
    vr::CTamDocCore doc;
    vr::SetActiveDocument(&doc);
    doc.DeleteContents();
    doc.GetRootContainer()->SetName(wxS("Coins of the world"));
    for (size_t i = 0; i < count; ++i) {
        auto* coin = new vr::CCoin;
        FillCoin(*coin, static_cast<int>(i));
        if (more)
            more(*coin, i);
        doc.GetRootContainer()->AddItem(coin);
    }
    doc.RebuildAllItems();
    doc.RebuildStatisticsItems();
    const bool saved = doc.SaveFile(path);
    vr::SetActiveDocument(nullptr);
    return saved;
}

bool EnsureCoinCollection(const wxString& path, size_t count)
{
    if (wxFileName::FileExists(path))
        return true;
    const pid_t child = fork();
    if (child == 0)
        _exit(WriteCoinCollection(path, count) ? 0 : 1);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

CBenchFolder::CBenchFolder() : m_path(wxFileName::CreateTempFileName(wxS("vrbench")))
{
    wxRemoveFile(m_path);
    wxMkdir(m_path);
    vr::CSettingsStore::Get().Configure(true, File(wxS("settings.ini")));
    vr::InstallKindFactory();
}

CBenchFolder::~CBenchFolder()
{
    vr::CSettingsStore::Get().Configure(false, wxString());
    wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
}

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

double NowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace bench
