// What the user waits for, and how much memory it takes, on a collection document of coins: the
// open, the save, the export in each format, Find, the first click on a column header, and the
// store that `tamtool resave` runs. Each run of each action is a child process of its own that
// opens the file first (as the program does, with the updates after opening) and then runs the
// action alone, so peaks never mix; the table gives the medians and the ranges.
//
//   bench_document [--runs N] [--actions open,save,...] [--each-column] [--column TITLE] [--word WORD]
//                  [FILE COUNT]...
//
// Actions: open, save, resave, export-csv, export-xml, export-htm, export-html, export-sql,
// export-txt, export-xls, find, sort (all by default), and store: the save's store into no file,
// which tells the store's time from the disk's. Without files, 100,000 coins are written to a
// temporary folder first; a FILE given is written with COUNT coins once when it is not there and
// kept. The default is 3 runs.
//
// "time s" is the action alone (the open: its load and updates), "cpu s" the processor time it
// took on all its threads (on a busy machine the steadier figure). "peak MiB" is the resident
// peak while the action runs, the open document included: the process's peak is set back to its
// resident size when the action starts, so the open's own peak does not hide the action's. "+MiB"
// is that peak less the resident size at the start. "sort" is the first click on a column header
// of the collection node, shown with its stored layout and sort: every column is clicked in
// processes of its own, and the row gives the slowest click and the highest peak (--each-column
// prints every column, --column the one of that title alone). Find looks for WORD (default "4711", in the titles of a few coins only,
// so nearly every coin is searched through all its fields).
#include "bench/BenchChild.h"
#include "bench/BenchCoins.h"

#include "base/FileIO.h"
#include "base/VersionInfo.h"
#include "document/FindSearch.h"
#include "document/TamDocCore.h"
#include "exchange/ItemExport.h"
#include "listing/CollectionListSource.h"
#include "listing/ListColumns.h"
#include "model/DocumentAccess.h"
#include "model/ItemList.h"
#include "listing/NodeKinds.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/init.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Collection
{
    wxString path;
    size_t count;
    bool kept;
};

// What a child reports through its pipe.
struct ChildFigures
{
    double seconds = 0;
    double cpuSeconds = 0;
    double peakMiB = 0;
    double addedMiB = 0;
    double outMiB = 0;
    char column[48] = {};
    int columns = 0;
    char titles[64][40] = {}; // of the columns, from the child that counts them
    int sorted = 0;
    int ok = 0;
};

// Sets the process's resident peak back to its resident size; false where the kernel does not
// let it.
bool ResetPeak()
{
    std::ofstream out("/proc/self/clear_refs");
    out << "5";
    out.flush();
    return static_cast<bool>(out);
}

wxString g_word = wxS("4711");
wxString g_folder;

// Where the action's figures start: the peak set back, the resident size noted.
struct Start
{
    double rss = 0;
    bool reset = false;
    double ms = 0;
    double cpu = 0;
};
Start g_start;

// The processor time of the process so far, all its threads: on a busy machine it tells the
// work from the wait for a processor.
double CpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void StartMeasure()
{
    g_start.reset = ResetPeak();
    g_start.rss = bench::StatusMiB("VmRSS");
    g_start.ms = bench::NowMs();
    g_start.cpu = CpuSeconds();
}

// What a child of the sort is to do: nothing yet (the column count), or click this column.
int g_column = -1;

// The headless first click on the column at g_column, from the collection node shown with its
// stored layout and sort, as the list shows it; the column's title. Past the last column
// `f.columns` says how many there are.
bool SortColumn(vr::CTamDocCore& doc, ChildFigures& f)
{
    vr::CCollectionListSource source(doc.GetCollection(), doc.GetView());
    vr::CListLayout layout;
    vr::BuildColumnSet(layout, doc.GetCollection().GetCollectionKind(), vr::kNodeCollection, source);
    vr::UpdateCustomFieldColumns(layout, false, vr::kNodeCollection, source);
    if (const vr::CNodeViewState* state = source.GetViewState(vr::kNodeCollection))
        vr::ApplyStoredLayout(layout, *state);
    f.columns = static_cast<int>(std::min<size_t>(layout.GetColumnCount(), std::size(f.titles)));
    for (int i = 0; i < f.columns; ++i)
        std::snprintf(f.titles[i], sizeof f.titles[i], "%s",
                      static_cast<const char*>(layout.GetColumns()[static_cast<size_t>(i)].title.utf8_str()));
    if (g_column < 0 || g_column >= f.columns)
        return true;
    const vr::CListColumn& c = layout.GetColumns()[static_cast<size_t>(g_column)];
    std::snprintf(f.column, sizeof f.column, "%s", static_cast<const char*>(c.title.utf8_str()));
    if (c.id == vr::kColumnIndex) // the list does not sort by it
        return true;
    std::unique_ptr<vr::CItemList> rows(source.BuildNodeItems(vr::kNodeCollection));
    if (!rows)
        return false;
    if (const vr::CListColumn* sorted = layout.FindColumnAt(layout.sortColumn); sorted && sorted->id != vr::kColumnIndex)
        rows->Sort(sorted->id, layout.ascending);
    const bool ascending = g_column != layout.sortColumn || !layout.ascending;
    f.sorted = 1;
    // the node is shown: the click starts here
    StartMeasure();
    rows->Sort(c.id, ascending);
    return true;
}

// The action after the open; false when it failed.
bool RunAction(const std::string& action, vr::CTamDocCore& doc, ChildFigures& f)
{
    if (action == "save")
        return doc.SaveFile(g_folder + wxS("/saved.tam"));
    if (action == "resave") {
        // as tamtool resave stores a loaded collection into another file
        const wxString out = g_folder + wxS("/resaved.tam");
        vr::CAtomicFileWriter file;
        if (!file.Open(out))
            return false;
        return doc.StoreTo([&file](const uint8_t* data, size_t size) { file.Write(data, size); }) && file.Commit();
    }
    if (action == "store") // the save's store alone, into no file: the part that is no disk's
        return doc.StoreTo([](const uint8_t*, size_t) {});
    if (action.rfind("export-", 0) == 0) {
        const wxString out = g_folder + wxS("/export.") + wxString::FromUTF8(action.substr(7));
        vr::CExportOptions options = vr::MakeItemExportOptions(out);
        const bool done = vr::ExportItems(*doc.GetCollection().GetAllItems(), out, options);
        f.outMiB = static_cast<double>(wxFileName::GetSize(out).GetValue()) / (1024.0 * 1024.0);
        wxRemoveFile(out);
        return done;
    }
    if (action == "find") {
        vr::RunFind(doc, g_word, vr::FindScope());
        return true;
    }
    if (action == "sort")
        return SortColumn(doc, f);
    return false;
}

ChildFigures RunChild(const Collection& c, const std::string& action)
{
    ChildFigures f;
    vr::CTamDocCore doc;
    const double start = bench::NowMs();
    const double startCpu = CpuSeconds();
    const vr::DocLoadResult opened = doc.OpenFile(c.path);
    const double openSeconds = (bench::NowMs() - start) / 1000.0;
    const double openCpu = CpuSeconds() - startCpu;
    if (opened != vr::DocLoadResult::Loaded || doc.GetCollection().GetAllItems()->GetCount() != c.count)
        return f;
    if (action == "open") {
        f.seconds = openSeconds;
        f.cpuSeconds = openCpu;
        f.peakMiB = bench::StatusMiB("VmHWM");
        f.addedMiB = f.peakMiB - bench::StatusMiB("VmRSS");
        f.ok = 1;
        return f;
    }
    StartMeasure();
    const bool done = RunAction(action, doc, f);
    f.seconds = (bench::NowMs() - g_start.ms) / 1000.0;
    f.cpuSeconds = CpuSeconds() - g_start.cpu;
    f.peakMiB = bench::StatusMiB("VmHWM");
    f.addedMiB = g_start.reset ? f.peakMiB - g_start.rss : -1;
    f.ok = done ? 1 : 0;
    return f;
}

// One run in a child process; false when it failed.
bool RunOnce(const Collection& c, const std::string& action, ChildFigures& figures)
{
    return bench::RunInChild([&] { return RunChild(c, action); }, figures) && figures.ok;
}

} // namespace

int main(int argc, char** argv)
{
    wxInitializer init;
    if (!init.IsOk())
        return 1;
    // settings of its own, so that no backup is asked for
    const bench::CBenchFolder folder;
    g_folder = folder.File(wxS("out"));
    wxMkdir(g_folder);
    vr::CVersionInfo::Program().Load(wxString(), false);

    int runs = 3;
    bool eachColumn = false;
    std::string onlyColumn;
    std::vector<std::string> actions = {"open",       "save",       "resave",     "export-csv",
                                        "export-xml", "export-htm", "export-html", "export-sql",
                                        "export-txt", "export-xls", "find",       "sort"};
    std::vector<Collection> collections;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc) {
            runs = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--actions") == 0 && i + 1 < argc) {
            actions = bench::SplitCommas(argv[++i]);
        } else if (std::strcmp(argv[i], "--each-column") == 0) {
            eachColumn = true;
        } else if (std::strcmp(argv[i], "--column") == 0 && i + 1 < argc) {
            onlyColumn = argv[++i];
        } else if (std::strcmp(argv[i], "--word") == 0 && i + 1 < argc) {
            g_word = wxString::FromUTF8(argv[++i]);
        } else if (argv[i][0] != '-' && i + 1 < argc) {
            collections.push_back({wxString::FromUTF8(argv[i]), std::strtoul(argv[i + 1], nullptr, 10), true});
            ++i;
        } else {
            std::fprintf(stderr, "usage: bench_document [--runs N] [--actions open,save,...] [--each-column] [--column TITLE] "
                                 "[--word WORD] "
                                 "[FILE COUNT]...\n");
            return 2;
        }
    }
    if (collections.empty())
        collections.push_back({folder.File(wxS("coins100k.tam")), 100000, false});

    std::printf("%-8s %-20s %8s %17s %8s %9s %19s %8s %8s   (medians and ranges of %d runs)\n", "coins", "action",
                "time s", "range", "cpu s", "peak MiB", "range", "+MiB", "out MiB", runs);
    bool failed = false;
    // the medians and ranges of one action's runs
    struct Row
    {
        std::vector<double> seconds, cpu, peak, added;
        ChildFigures last;
        bool Run(const Collection& c, const std::string& action, int runs)
        {
            for (int r = 0; r < runs; ++r) {
                ChildFigures f;
                if (!RunOnce(c, action, f))
                    return false;
                seconds.push_back(f.seconds);
                cpu.push_back(f.cpuSeconds);
                peak.push_back(f.peakMiB);
                added.push_back(f.addedMiB);
                last = f;
            }
            return true;
        }
        void Print(size_t count, const std::string& action, const char* note) const
        {
            const auto [minS, maxS] = std::minmax_element(seconds.begin(), seconds.end());
            const auto [minP, maxP] = std::minmax_element(peak.begin(), peak.end());
            std::printf("%-8zu %-20s %8.3f %8.3f-%-8.3f %8.3f %9.1f %9.1f-%-9.1f %8.1f %8.1f%s\n", count,
                        action.c_str(), bench::Median(seconds), *minS, *maxS, bench::Median(cpu), bench::Median(peak),
                        *minP, *maxP,
                        bench::Median(added), last.outMiB, note);
            std::fflush(stdout);
        }
    };
    for (const Collection& c : collections) {
        if (!bench::EnsureCoinCollection(c.path, c.count)) {
            std::fprintf(stderr, "bench_document: %s could not be written\n", static_cast<const char*>(c.path.utf8_str()));
            failed = true;
            continue;
        }
        for (const std::string& action : actions) {
            if (action != "sort") {
                Row row;
                if (!row.Run(c, action, runs)) {
                    std::fprintf(stderr, "bench_document: %s on %zu coins failed\n", action.c_str(), c.count);
                    failed = true;
                    continue;
                }
                row.Print(c.count, action, "");
                continue;
            }
            // the first click on each column, each in processes of its own; the slowest click
            // and the highest peak
            ChildFigures shape;
            g_column = -1;
            if (!RunOnce(c, action, shape)) {
                std::fprintf(stderr, "bench_document: the columns of %zu coins are not there\n", c.count);
                failed = true;
                continue;
            }
            std::vector<Row> columns;
            for (g_column = 0; g_column < shape.columns; ++g_column) {
                if (!onlyColumn.empty() && onlyColumn != shape.titles[g_column])
                    continue;
                Row row;
                if (!row.Run(c, action, runs)) {
                    std::fprintf(stderr, "bench_document: the sort by column %d of %zu coins failed\n", g_column,
                                 c.count);
                    failed = true;
                    break;
                }
                if (!row.last.sorted)
                    continue;
                if (eachColumn)
                    row.Print(c.count, std::string("sort ") + row.last.column, "");
                columns.push_back(std::move(row));
            }
            if (columns.empty())
                continue;
            const auto byTime = [](const Row& a, const Row& b) { return bench::Median(a.seconds) < bench::Median(b.seconds); };
            const auto byPeak = [](const Row& a, const Row& b) { return bench::Median(a.peak) < bench::Median(b.peak); };
            const Row& slowest = *std::max_element(columns.begin(), columns.end(), byTime);
            const Row& highest = *std::max_element(columns.begin(), columns.end(), byPeak);
            Row summary = slowest;
            summary.peak = highest.peak;
            summary.added = highest.added;
            const std::string note = std::string("   slowest: ") + slowest.last.column + ", highest: " + highest.last.column;
            summary.Print(c.count, action, note.c_str());
        }
        if (!c.kept)
            wxRemoveFile(c.path);
    }
    return failed ? 1 : 0;
}
