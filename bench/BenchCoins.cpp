// The coins of the benchmarks.
#include "bench/BenchCoins.h"

#include "document/TamDocCore.h"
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

namespace {

// A number that looks random but is the same in every run.
uint32_t Mix(uint32_t i, uint32_t salt)
{
    // Unsigned arithmetic wraps modulo 2^32, and the products are taken before the first xor. Coin
    // number and salt go in separately, so one coin gives a different number for each salt.
    // Callers reduce the result with %. Changing a constant here changes every coin.
    uint32_t x = i * 2654435761u ^ salt * 40503u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    return x;
}

// Words of the descriptions collectors type, with some letters beyond ASCII.
const wxChar* const kWords[] = {
    wxS("obverse"), wxS("reverse"), wxS("portrait"), wxS("facing"), wxS("left"), wxS("right"), wxS("legend"),
    wxS("around"), wxS("arms"), wxS("value"), wxS("below"), wxS("edge"), wxS("reeded"), wxS("plain"),
    wxS("lettered"), wxS("small"), wxS("mark"), wxS("under"), wxS("bust"), wxS("eagle"), wxS("wreath"),
    wxS("oak"), wxS("laurel"), wxS("date"), wxS("mintmark"), wxS("toned"), wxS("scratch"), wxS("rim"),
    wxS("nick"), wxS("cleaned"), wxS("lustre"), wxS("proof-like"), wxS("Münze"), wxS("Kaiserreich"),
    wxS("Českých"), wxS("Øre"), wxS("Złoty"), wxS("française"), wxS("Königreich"), wxS("année"),
    wxS("variety"), wxS("die"), wxS("crack"), wxS("weak"), wxS("strike"), wxS("double"), wxS("struck"),
    wxS("from"), wxS("the"), wxS("with"), wxS("and"), wxS("of"), wxS("a"), wxS("in")};

// `count` words from the list, starting where `seed` says, as a sentence.
wxString Words(uint32_t seed, int count)
{
    wxString text;
    for (int w = 0; w < count; ++w) {
        // The word's position serves as the salt, so the same seed gives the same sentence, and a
        // larger count extends it without changing the words before.
        const wxString word = kWords[Mix(seed, static_cast<uint32_t>(w)) % (sizeof kWords / sizeof *kWords)];
        if (w > 0)
            text << wxS(' ');
        text << (w == 0 ? word.Left(1).Upper() + word.Mid(1) : word);
    }
    // The stop is added even to a single word; FillCoin takes it off again where the words go into
    // a title.
    return text << wxS('.');
}

// The comment of coin i as collectors leave it: none, a line, several lines, a long text, or
// rich text a word processor wrote (its own header, font table and line breaks).
wxString Comment(int i)
{
    const uint32_t n = static_cast<uint32_t>(i);
    // The ten cases set the shares: three in ten coins have no comment, two a sentence, two
    // several lines, one a long text, and 8 and 9 fall to the RTF in default.
    switch (Mix(n, 1) % 10) {
    case 0:
    case 1:
    case 2: return wxString();
    case 3:
    case 4: return Words(n, 4 + static_cast<int>(Mix(n, 2) % 12));
    case 5:
    case 6:
        return Words(n, 6 + static_cast<int>(Mix(n, 3) % 10)) + wxS("\r\n") + Words(n + 7, 5 + static_cast<int>(Mix(n, 4) % 8)) +
               wxS("\r\n") + wxString::Format(wxS("Bought %d, paid %d."), 1980 + i % 44, 5 + i % 300);
    case 7: {
        wxString text;
        // Three to eight sentences of 10 to 29 words. Since p stays below 13, the seeds n * 13 + p
        // of neighbouring coins never meet, so coins do not share a run of sentences here.
        for (int p = 0; p < 3 + static_cast<int>(Mix(n, 5) % 6); ++p)
            text << Words(n * 13 + static_cast<uint32_t>(p), 10 + static_cast<int>(Mix(n, 6 + p) % 20)) << wxS(' ');
        return text.Trim();
    }
    default: {
        wxString rtf = wxS("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}"
                           "{\\f1\\froman\\fcharset0 Times New Roman;}}\r\n{\\colortbl ;\\red128\\green0\\blue0;}\r\n"
                           "\\viewkind4\\uc1\\pard\\f0\\fs20 ");
        rtf << Words(n, 5 + static_cast<int>(Mix(n, 8) % 10)) << wxS("\\par\r\n\\cf1\\b ")
            << Words(n + 3, 3 + static_cast<int>(Mix(n, 9) % 6)) << wxS("\\cf0\\b0\\par\r\n\\f1 ")
            << Words(n + 11, 6 + static_cast<int>(Mix(n, 10) % 12)) << wxS("\\f0\\par\r\n}\r\n");
        // the word lists' accented letters as RTF writes them
        wxString escaped;
        for (const wxUniChar c : rtf) {
            if (c.GetValue() < 0x80)
                escaped << c;
            else if (c.GetValue() < 0x100)
                escaped << wxString::Format(wxS("\\'%02x"), c.GetValue());
            else
                escaped << wxString::Format(wxS("\\u%d?"), static_cast<int>(c.GetValue()));
        }
        return escaped;
    }
    }
}

} // namespace

// Everything follows from i alone. Nearly every draw has its own salt, so a new property with an
// unused salt leaves the existing values as they were, while reusing a salt ties two values
// together.
void FillCoin(vr::CCoin& coin, int i)
{
    static const wxChar* const countries[] = {
        wxS("Germany"), wxS("France"), wxS("United States of America"), wxS("Japan"), wxS("Austria-Hungary"),
        wxS("Spain"), wxS("Italy"), wxS("Czechoslovakia"), wxS("Poland"), wxS("Denmark"), wxS("Sweden"),
        wxS("Switzerland"), wxS("United Kingdom"), wxS("Russia"), wxS("Mexico"), wxS("Brazil"), wxS("India"),
        wxS("China"), wxS("Canada"), wxS("Australia"), wxS("Netherlands"), wxS("Belgium"), wxS("Portugal"),
        wxS("Greece"), wxS("Turkey"), wxS("Egypt"), wxS("South Africa"), wxS("Argentina"), wxS("Norway"),
        wxS("Finland"), wxS("Hungary"), wxS("Romania")};
    static const wxChar* const currencies[] = {wxS("Euro"), wxS("Dollar"), wxS("Yen"), wxS("Krone"), wxS("Peseta"),
                                               wxS("Mark"), wxS("Franc"), wxS("Lira"), wxS("Złoty"), wxS("Rouble"),
                                               wxS("Pound"), wxS("Peso"), wxS("Rupee")};
    // The title draws from this list with a literal % 10, and donators is drawn with % 4, unlike
    // the lists measured by sizeof: change the number along with the entries, or the index can run
    // past the end.
    static const wxChar* const units[] = {wxS("Pfennig"), wxS("Mark"), wxS("Cent"), wxS("Franc"), wxS("Kopeck"),
                                          wxS("Øre"), wxS("Heller"), wxS("Groszy"), wxS("Centimes"), wxS("Rupees")};
    static const wxChar* const mints[] = {wxS("State Mint, Berlin (A)"), wxS("Munich (D)"), wxS("Paris"),
                                          wxS("Philadelphia"), wxS("Royal Mint, Llantrisant"), wxS("Kremnica"),
                                          wxS("Vienna"), wxS("")};
    static const wxChar* const materials[] = {wxS("Silver"), wxS("Copper-nickel"), wxS("Bronze"), wxS("Gold"),
                                              wxS("Aluminium"), wxS("Brass"), wxS("Zinc"), wxS("")};
    static const wxChar* const donators[] = {wxS("Estate of a collector"), wxS("H. Müller"), wxS("Club auction"),
                                             wxS("J. Smith")};
    static const wxChar* const edges[] = {wxS("Reeded edge"), wxS("Plain edge"), wxS("Lettered edge"),
                                          wxS("Security edge"), wxS("")};
    const uint32_t n = static_cast<uint32_t>(i);
    const int nominal = 1 + static_cast<int>(Mix(n, 20) % 50);
    wxString title = wxString::Format(wxS("%d %s"), nominal, units[Mix(n, 21) % 10]);
    if (Mix(n, 22) % 3 == 0)
        title << wxS(", ") << Words(n + 5, 1 + static_cast<int>(Mix(n, 23) % 4)).RemoveLast();
    if (Mix(n, 24) % 5 == 0)
        title << wxString::Format(wxS(" (%d)"), i);
    coin.SetTitleText(title);
    coin.SetIndex(n + 1);
    coin.SetCountry(countries[Mix(n, 25) % (sizeof countries / sizeof *countries)]);
    coin.SetCurrency(currencies[Mix(n, 26) % (sizeof currencies / sizeof *currencies)]);
    coin.SetQuality(wxS("MS-6") + wxString::Format(wxS("%d"), Mix(n, 27) % 10));
    coin.SetYear(1850 + static_cast<int>(Mix(n, 28) % 170));
    // Quarters up to 999.75, which a float holds exactly; the catalogue price below is in thirds,
    // so most of its values are rounded.
    coin.SetPrice(static_cast<float>(Mix(n, 29) % 4000) / 4.0f);
    coin.SetCatalogPrice(static_cast<float>(Mix(n, 30) % 2100) / 3.0f);
    // Twenty rows to a page and twenty pages to an album, all counted from 0: coin 1234 is in
    // album 3, page 1 (61 % 20), row 14.
    coin.SetStorage(wxString::Format(wxS("Album %d, page %d, row %d"), i / 400, i / 20 % 20, i % 20));
    coin.SetDonator(Mix(n, 31) % 7 == 0 ? wxString(donators[Mix(n, 32) % 4]) : wxString());
    if (Mix(n, 33) % 2 == 0)
        coin.SetBuyComments(Words(n + 17, 3 + static_cast<int>(Mix(n, 34) % 9)));
    coin.SetExternalIndex(wxString::Format(wxS("KM# %d.%d"), 100 + Mix(n, 35) % 900, Mix(n, 36) % 3));
    // Years 1990 to 2024, months drawn as 0 to 11, and days stopping at 28 so that the day exists
    // in every month.
    coin.GetIncomeDate() =
        vr::CItemDate(1990 + static_cast<int>(Mix(n, 37) % 35), static_cast<int>(Mix(n, 38) % 12), 1 + static_cast<int>(Mix(n, 39) % 28));
    coin.GetCommentsRef().SetText(Comment(i));
    coin.SetNominal(nominal);
    coin.SetMint(mints[Mix(n, 40) % (sizeof mints / sizeof *mints)]);
    coin.SetMaterial(materials[Mix(n, 41) % (sizeof materials / sizeof *materials)]);
    coin.SetKrause(wxString::Format(wxS("%d"), 100 + Mix(n, 42) % 900));
    coin.SetDiameter(14.0f + static_cast<float>(Mix(n, 43) % 300) / 10.0f);
    coin.SetWeight(1.5f + static_cast<float>(Mix(n, 44) % 400) / 10.0f);
    coin.SetCoinType(Mix(n, 45) % 10 == 0 ? 1 : 0);
    coin.SetField(0, edges[Mix(n, 46) % (sizeof edges / sizeof *edges)]);
    // Salt 43 again, on purpose the same draw as SetDiameter: the text and the number give one
    // measure, 14.0 to 43.9.
    coin.SetField(1, wxString::Format(wxS("%.1f mm"), 14.0 + static_cast<double>(Mix(n, 43) % 300) / 10.0));
}

bool WriteCoinCollection(const wxString& path, size_t count, const std::function<void(vr::CCoin&, size_t)>& more)
{
    vr::CTamDocCore doc;
    doc.DeleteContents();
    doc.GetCollection().GetRootContainer()->SetName(wxS("Coins of the world"));
    for (size_t i = 0; i < count; ++i) {
        // Nothing here deletes the coin; the pointer is handed to AddItem once the coin is filled
        // and `more` has run.
        auto* coin = new vr::CCoin;
        FillCoin(*coin, static_cast<int>(i));
        if (more)
            more(*coin, i);
        doc.GetCollection().GetRootContainer()->AddItem(coin);
    }
    // Rebuilt once after the loop rather than for each coin, and before the save.
    doc.GetCollection().RebuildAllItems();
    doc.GetCollection().RebuildStatisticsItems();
    // the donors are contacts, as the program makes them when they are typed in: the file
    // opens unmodified
    doc.AddDonatorContacts();
    const bool saved = doc.SaveFile(path);
    return saved;
}

bool EnsureCoinCollection(const wxString& path, size_t count)
{
    // An existing file is taken as it is, its count and contents unchecked: delete it after
    // changing FillCoin or asking for another count.
    if (wxFileName::FileExists(path))
        return true;
    // The child leaves through _exit, so it runs no exit handlers and does not flush output
    // buffers copied from the parent. The parent waits, so the file is complete on return. If fork
    // fails, child > 0 keeps waitpid from being called with -1, which would wait for any child.
    const pid_t child = fork();
    if (child == 0)
        _exit(WriteCoinCollection(path, count) ? 0 : 1);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// CreateTempFileName reserves a unique name by creating a file, which must be removed before a
// folder can take that name. The settings store is shared by the whole process, so keep one such
// object at a time, alive as long as the benchmark uses the settings.
CBenchFolder::CBenchFolder() : m_path(wxFileName::CreateTempFileName(wxS("vrbench")))
{
    wxRemoveFile(m_path);
    wxMkdir(m_path);
    vr::CSettingsStore::Get().Configure(true, File(wxS("settings.ini")));
    vr::InstallKindFactory();
}

CBenchFolder::~CBenchFolder()
{
    // Reconfigured before the folder is deleted, so the store is not left set to a file that is
    // gone.
    vr::CSettingsStore::Get().Configure(false, wxString());
    wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE);
}

double StatusMiB(const char* key)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    // The colon makes the whole key match, not just its beginning. For "VmHWM:   204800 kB" atof
    // skips the blanks and stops at the unit, giving 200 MiB. A missing key or unreadable file
    // gives 0.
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
    // Only differences between two calls mean anything, as the clock's starting point is
    // unspecified.
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double Median(std::vector<double> values)
{
    // Sorts its own copy, so the caller's order stays. 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5; 9, 1, 5
    // gives 5.
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace bench
