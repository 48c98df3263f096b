// The program as the user meets it: starts the real application with a collection file on the
// command line (under a display, e.g. xvfb-run) and measures, in whole runs of the process:
//   open    from the start of the process until the main window shows the list's rows and the
//           program is idle (the first idle event after the rows were painted), with the paints
//           of the rows until then;
//   clicks  the first click on each column header until the sorted rows are painted and the
//           main thread has then been idle for 500 ms (the figure ends where its work ended), the
//           file opened again before each column so every click is a first one; with the
//           list's paints per click;
//   filter  the list filter applied over every row (country and year) until painted, and
//           cleared again;
//   strip   the filter strip: the value pop-up of the year and of the country (the values of
//           every row collected and the menu built), then the country applied and cleared
//           through the strip's links until painted;
//   memory  the peak (VmHWM), the resident size when idle (VmRSS; the program itself never
//           trims the heap) and after malloc_trim;
//   and whether the document opened modified.
// Each run is a process of its own (this program started again); the figures are medians.
//
//   bench_window [FILE] [--runs N] [--no-clicks] [--no-reopen]
// Without FILE, 100,000 coins are written to a temporary folder first. Settings are read and
// written in a temporary folder of their own (XDG_CONFIG_HOME, HOME): nothing of the user's.
#include "bench/BenchCoins.h"
#include "bench/BenchStart.h"

#include "app/TamApp.h"
#include "app/TamDoc.h"
#include "app/TamDocManager.h"
#include "controls/WebBrowser2.h"
#include "listing/ListColumns.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/EnhancedListCtrlHeader.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "mainwnd/TamViewFilter.h"
#include "mainwnd/FrameHost.h"
#include "model/CatalogItem.h"
#include "model/ColumnIds.h"
#include "listing/FilterCondition.h"

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>

#include <malloc.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char* kChildEnv = "VR_BENCH_WINDOW_OUT";      // the child's result file
constexpr const char* kClicksEnv = "VR_BENCH_WINDOW_CLICKS";  // "0": open and memory only
constexpr const char* kReopenEnv = "VR_BENCH_WINDOW_REOPEN";  // "0": no reopening between clicks
constexpr unsigned kCountryColumn = 32839;
constexpr unsigned kYearColumn = 32851;

// ----------------------------------------------------------------- the child: one run

vr::CFilteredCollectionList* ListAround(wxObject* object)
{
    for (auto* window = dynamic_cast<wxWindow*>(object); window; window = window->GetParent())
        if (auto* list = dynamic_cast<vr::CFilteredCollectionList*>(window))
            return list;
    return nullptr;
}

// Waits, in the program's own event loop, for the list's rows to be painted and the program
// to go idle afterwards; then runs what comes next.
class PaintWatch : public wxEventFilter
{
public:
    PaintWatch() { wxEvtHandler::AddFilter(this); }
    ~PaintWatch() override { wxEvtHandler::RemoveFilter(this); }

    void Expect(std::function<void(double)> then)
    {
        m_painted = false;
        m_paints = 0;
        m_then = std::move(then);
    }

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_PAINT && m_then) {
            // the rows, not the header alone
            vr::CFilteredCollectionList* list = ListAround(event.GetEventObject());
            if (list && event.GetEventObject() == list->GetBodyWindow())
                ++m_paints;
            if (!m_painted && list && list->GetCount() > 0 &&
                !dynamic_cast<vr::CEnhancedListCtrlHeader*>(event.GetEventObject())) {
                m_painted = true;
                // GTK's draw signal does not wake wx's idle processing by itself
                wxWakeUpIdle();
            }
        } else if (type == wxEVT_IDLE && m_painted && m_then) {
            const double at = bench::NowMs();
            auto then = std::move(m_then);
            m_then = nullptr;
            wxTheApp->CallAfter([then, at] { then(at); });
        }
        return Event_Skip;
    }

    // The paints of the list's rows (none shown or some) since Expect, until the idle that ends
    // the wait.
    int Paints() const { return m_paints; }

private:
    bool m_painted = false;
    int m_paints = 0;
    std::function<void(double)> m_then;
};

// Tells when the main thread has done no work for a while after a click: a helper thread samples
// the main thread's processor clock, so work that no wx event shows (GTK's own drawing, a
// timer's repaint) counts too. Also counts the list's paints meanwhile.
class QuietWatch : public wxEventFilter
{
public:
    static constexpr double kQuietMs = 500;

    QuietWatch() : m_main(pthread_self()) { wxEvtHandler::AddFilter(this); }
    ~QuietWatch() override
    {
        wxEvtHandler::RemoveFilter(this);
        if (m_thread.joinable())
            m_thread.join();
    }

    // From `from` on, waits for kQuietMs without work on the main thread; then calls `then`
    // there with the moment the work ended and the list's paints since `from`.
    void After(double from, std::function<void(double, int)> then)
    {
        if (m_thread.joinable())
            m_thread.join();
        m_paints = 0;
        clockid_t clock{};
        pthread_getcpuclockid(m_main, &clock);
        m_thread = std::thread([this, clock, from, then = std::move(then)] {
            const auto cpuMs = [clock] {
                timespec t{};
                clock_gettime(clock, &t);
                return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
            };
            constexpr double kSampleMs = 5;
            double busyUntil = from, cpu = cpuMs();
            for (;;) {
                usleep(static_cast<useconds_t>(kSampleMs * 1000));
                const double now = bench::NowMs(), used = cpuMs();
                // a fifth of the sample on the processor is work, not the loop waking
                if (used - cpu > kSampleMs / 5)
                    busyUntil = now;
                cpu = used;
                if (now - busyUntil >= kQuietMs)
                    break;
            }
            wxTheApp->CallAfter([this, then, busyUntil] { then(busyUntil, m_paints); });
        });
    }

    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_PAINT && ListAround(event.GetEventObject()) &&
            !dynamic_cast<vr::CEnhancedListCtrlHeader*>(event.GetEventObject()))
            ++m_paints;
        return Event_Skip;
    }

private:
    pthread_t m_main;
    std::thread m_thread;
    int m_paints = 0;
};

struct ChildRun
{
    wxString file;
    bool clicks = true;
    bool reopen = true;
    std::map<std::string, double> figures;
    std::vector<std::string> order;   // the figures in the order they were taken
    std::vector<unsigned> columns;    // header indexes still to click
    double startedAt = 0;
    PaintWatch* watch = nullptr;
    QuietWatch* quiet = nullptr;
    int clickPaints = 0, clicksDone = 0;

    void Put(const std::string& key, double value)
    {
        if (!figures.count(key))
            order.push_back(key);
        figures[key] = value;
    }
};

ChildRun g_run;

vr::CTamApp& App() { return *static_cast<vr::CTamApp*>(wxTheApp); }

vr::CFilteredCollectionList* MainList()
{
    vr::CTamView* view = vr::GetMainView();
    return view ? view->GetList() : nullptr;
}

void Finish()
{
    std::ofstream out(std::getenv(kChildEnv));
    out.precision(10);
    for (const std::string& key : g_run.order)
        out << key << '\t' << g_run.figures[key] << '\n';
    out.close();
    std::fflush(nullptr);
    // the run is measured: no need to take the program down tidily
    _exit(0);
}

void SendHeaderClick(vr::CFilteredCollectionList& list, int column)
{
    vr::CEnhancedListCtrlHeader* header = list.GetHeader();
    const wxRect rect = header->GetItemRect(column);
    const wxPoint point(rect.x + rect.width / 2, rect.y + rect.height / 2);
    for (wxEventType type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP}) {
        wxMouseEvent event(type);
        event.SetPosition(point);
        event.m_x = point.x;
        event.m_y = point.y;
        event.m_leftDown = type == wxEVT_LEFT_DOWN;
        event.SetEventObject(header);
        header->ProcessWindowEvent(event);
    }
}

void FilterStep();

void ClickStep()
{
    vr::CFilteredCollectionList* list = MainList();
    if (!list || g_run.columns.empty()) {
        FilterStep();
        return;
    }
    const unsigned column = g_run.columns.front();
    g_run.columns.erase(g_run.columns.begin());
    const auto click = [column] {
        vr::CFilteredCollectionList* list = MainList();
        const wxString title = list->GetLayout().GetColumns()[column].title;
        const double start = bench::NowMs();
        // the sorted rows painted, then until the program has been idle for a while: repaints
        // that follow the first one are part of the click
        g_run.watch->Expect([title, start](double at) {
            g_run.quiet->After(at, [title, start](double busyUntil, int paints) {
                g_run.Put("click " + std::string(title.utf8_str()), busyUntil - start);
                g_run.clickPaints += paints;
                g_run.Put("list paints per click", static_cast<double>(g_run.clickPaints) / ++g_run.clicksDone);
                ClickStep();
            });
        });
        SendHeaderClick(*list, static_cast<int>(column));
        // a list already in this order is repainted all the same
        list->Refresh();
    };
    if (!g_run.reopen) {
        click();
        return;
    }
    // the same file opened again: the click is the first on a freshly opened collection
    if (vr::CTamDoc* doc = App().GetDocument())
        doc->Modify(false);
    g_run.watch->Expect([click](double) { click(); });
    if (!App().GetDocManager()->CreateDocument(g_run.file, wxDOC_SILENT)) {
        std::fprintf(stderr, "bench_window: reopening %s failed\n", static_cast<const char*>(g_run.file.utf8_str()));
        Finish();
    }
}

void StripValuesStep(const std::string& name, std::function<void()> next);
void StripApplyStep();

vr::CTamViewFilter* Strip()
{
    vr::CTamMainFrame* frame = App().GetMainFrame();
    return frame ? dynamic_cast<vr::CTamViewFilter*>(frame->GetFilterView()) : nullptr;
}

// The strip as the user meets it: its row opened, a condition on the country whose value comes
// from the value pop-up (the values of every row collected and the menu built), applied and
// cleared through the strip's links; the year's pop-up is timed too (grouped by century and
// decade).
void StripStep()
{
    vr::CTamViewFilter* strip = Strip();
    vr::CFilterConditionSet* conditions = strip ? strip->GetConditions() : nullptr;
    if (!conditions) {
        Finish();
        return;
    }
    wxCommandEvent open(wxEVT_MENU, vr::cmd::kViewListFilter);
    App().GetMainFrame()->ProcessWindowEvent(open);
    conditions->Reset();
    (*conditions)[0].SetColumnId(static_cast<int>(kYearColumn));
    StripValuesStep("year", [] {
        vr::CFilterConditionSet* conditions = Strip()->GetConditions();
        (*conditions)[0].SetColumnId(static_cast<int>(kCountryColumn));
        (*conditions)[0].SetOperator(vr::kFilterEqual);
        StripValuesStep("country", StripApplyStep);
    });
}

void StripValuesStep(const std::string& name, std::function<void()> next)
{
    vr::CTamViewFilter* strip = Strip();
    const double start = bench::NowMs();
    strip->SetMenuChooser([start, name, next](wxMenu& menu) {
        g_run.Put("values " + name + " (strip)", bench::NowMs() - start);
        g_run.Put("values " + name + ", menu entries", static_cast<double>(menu.GetMenuItemCount()));
        wxTheApp->CallAfter(next);
        // the first value
        return 1025;
    });
    strip->GetBrowser()->FollowLink(wxS("vr:change_value_1"));
}

void StripApplyStep()
{
    vr::CTamViewFilter* strip = Strip();
    strip->SetMenuChooser(nullptr);
    const double start = bench::NowMs();
    g_run.watch->Expect([start](double at) {
        g_run.Put("filter (strip)", at - start);
        g_run.Put("filter rows (strip)", static_cast<double>(MainList()->GetVirtualCount()));
        const double cleared = bench::NowMs();
        g_run.watch->Expect([cleared](double at) {
            g_run.Put("filter cleared (strip)", at - cleared);
            Finish();
        });
        Strip()->GetBrowser()->FollowLink(wxS("vr:command_clear"));
    });
    strip->GetBrowser()->FollowLink(wxS("vr:command_apply"));
}

void ClearFilterStep()
{
    vr::CFilteredCollectionList* list = MainList();
    const double start = bench::NowMs();
    g_run.watch->Expect([start](double at) {
        g_run.Put("filter cleared", at - start);
        StripStep();
    });
    list->ClearFilter();
    list->SetItemCount(list->GetCount());
    list->Refresh();
}

void FilterStep()
{
    vr::CFilteredCollectionList* list = MainList();
    if (!list || list->GetCount() == 0)
        Finish();
    // the country of the first row, from 1990 on: a few percent of the rows pass
    wxString country;
    list->GetItem(0)->GetColumnText(kCountryColumn, country);
    vr::CFilterConditionSet filter;
    filter.RemoveAll();
    vr::CFilterCondition byCountry;
    byCountry.SetColumnId(kCountryColumn);
    byCountry.SetOperator(vr::kFilterEqual);
    byCountry.SetValue(country);
    filter.Add(byCountry);
    vr::CFilterCondition byYear;
    byYear.SetColumnId(kYearColumn);
    byYear.SetOperator(vr::kFilterGreaterOrEqual);
    byYear.SetValue(wxS("1990"));
    filter.Add(byYear);

    const double start = bench::NowMs();
    g_run.watch->Expect([start](double at) {
        g_run.Put("filter", at - start);
        g_run.Put("filter rows", static_cast<double>(MainList()->GetVirtualCount()));
        ClearFilterStep();
    });
    list->ClearFilter();
    for (long row = 0; row < list->GetCount(); ++row) {
        vr::CCatalogItem* item = list->GetItem(row);
        list->AddFilteredRow(row, item, vr::MatchesFilter(filter, *item));
    }
    list->CommitFilter();
    list->Refresh();
}

void Opened(double at)
{
    g_run.Put("open (in process)", at - g_run.startedAt);
    g_run.Put("idle at", at);
    g_run.Put("open, list paints", g_run.watch->Paints());
    // the processor time of the open, which other work on the machine inflates less
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    g_run.Put("open, processor time", ms(usage.ru_utime) + ms(usage.ru_stime));
    g_run.Put("peak MiB", bench::StatusMiB("VmHWM"));
    g_run.Put("settled MiB", bench::StatusMiB("VmRSS"));
    malloc_trim(0);
    g_run.Put("trimmed MiB", bench::StatusMiB("VmRSS"));
    vr::CFilteredCollectionList* list = MainList();
    g_run.Put("rows", list ? static_cast<double>(list->GetCount()) : 0);
    // a file opens unmodified unless the updates after opening changed the collection
    const vr::CTamDoc* doc = App().GetDocument();
    g_run.Put("opened modified (1 = yes)", doc && doc->IsModified() ? 1 : 0);
    if (!list || !g_run.clicks) {
        Finish();
        return;
    }
    // every shown column that sorts
    const auto& columns = list->GetLayout().GetColumns();
    for (unsigned i = 0; i < columns.size(); ++i)
        if (columns[i].id != vr::kColumnIndex && list->GetHeader()->GetItemRect(static_cast<int>(i)).width > 0)
            g_run.columns.push_back(i);
    ClickStep();
}

class BenchApp : public vr::CTamApp
{
public:
    bool OnInit() override
    {
        g_run.watch = new PaintWatch;
        g_run.quiet = new QuietWatch;
        g_run.watch->Expect(Opened);
        return CTamApp::OnInit();
    }
};

int RunChild(int argc, char** argv)
{
    g_run.startedAt = bench::NowMs();
    alarm(900);   // a run that hangs (a dialog nobody answers) ends
    g_run.file = wxString::FromUTF8(argv[1]);
    g_run.clicks = std::strcmp(std::getenv(kClicksEnv) ? std::getenv(kClicksEnv) : "1", "0") != 0;
    g_run.reopen = std::strcmp(std::getenv(kReopenEnv) ? std::getenv(kReopenEnv) : "1", "0") != 0;
    vr::CTamApp::PrepareEnvironment();
    wxApp::SetInstance(new BenchApp);
    return wxEntry(argc, argv);
}

// ----------------------------------------------------------------- the parent: the runs

using Figures = std::map<std::string, double>;

bool RunOnce(const std::string& self, const std::string& file, const std::string& home, bool clicks, bool reopen,
             Figures& figures, std::vector<std::string>& order)
{
    const std::string out = home + "/result.txt";
    std::remove(out.c_str());
    const double start = bench::NowMs();
    const pid_t child = fork();
    if (child == 0) {
        setenv(kChildEnv, out.c_str(), 1);
        setenv(kClicksEnv, clicks ? "1" : "0", 1);
        setenv(kReopenEnv, reopen ? "1" : "0", 1);
        bench::UseBenchHome(home);
        setenv("GDK_BACKEND", "x11", 1);
        execl(self.c_str(), self.c_str(), file.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return false;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_window: the program ended with %s %d\n", WIFEXITED(status) ? "status" : "signal",
                     WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
        return false;
    }
    std::ifstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos)
            continue;
        const std::string key = line.substr(0, tab);
        if (std::find(order.begin(), order.end(), key) == order.end())
            order.push_back(key);
        figures[key] = std::atof(line.c_str() + tab + 1);
    }
    if (!figures.count("idle at"))
        return false;
    figures["open"] = figures["idle at"] - start;
    return true;
}

int RunParent(int argc, char** argv)
{
    bench::CBenchArgs given;
    if (!bench::ParseBenchArgs(argc, argv, "bench_window [FILE] [--runs N] [--no-clicks] [--no-reopen]", {},
                               {"--no-clicks", "--no-reopen"}, given))
        return 2;
    const int runs = given.runs ? given.runs : 5;
    const bool clicks = !given.Has("--no-clicks"), reopen = !given.Has("--no-reopen");
    std::string file = given.operand;
    std::string home;
    if (const int code = bench::PrepareWindowBench("bench_window", home))
        return code;
    if (file.empty()) {
        file = home + "/coins100k.tam";
        std::printf("writing 100,000 coins to %s ...\n", file.c_str());
        if (!bench::EnsureCoinCollection(wxString::FromUTF8(file), 100000)) {
            std::fprintf(stderr, "bench_window: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    file = std::string(wxFileName(wxString::FromUTF8(file)).GetAbsolutePath().utf8_str());
    char self[4096] = {};
    const ssize_t length = readlink("/proc/self/exe", self, sizeof self - 1);
    if (length <= 0)
        return 1;

    std::vector<Figures> all;
    std::vector<std::string> order = {"open"};
    for (int run = 0; run < runs; ++run) {
        Figures figures;
        if (!RunOnce(self, file, home, clicks, reopen, figures, order)) {
            std::fprintf(stderr, "bench_window: run %d failed\n", run + 1);
            return 1;
        }
        std::printf("run %d: open %.0f ms, peak %.0f MiB\n", run + 1, figures["open"], figures["peak MiB"]);
        std::fflush(stdout);
        all.push_back(figures);
    }
    std::printf("\n%s (%d runs, medians; the program does not trim its heap itself)\n", file.c_str(), runs);
    for (const std::string& key : order) {
        if (key == "idle at")
            continue;
        std::vector<double> values;
        for (const Figures& figures : all)
            if (auto it = figures.find(key); it != figures.end())
                values.push_back(it->second);
        const bool memory = key.find("MiB") != std::string::npos;
        const bool count = key == "rows" || key.rfind("opened modified", 0) == 0 || key.find(" rows") != std::string::npos ||
                           key.find("entries") != std::string::npos || key.find(" paints") != std::string::npos;
        const std::string label = key == "open" ? "open, process start to painted and idle" : key;
        if (count)
            std::printf("  %-42s %10.0f\n", label.c_str(), bench::Median(values));
        else
            std::printf("  %-42s %10.1f %s\n", label.c_str(), bench::Median(values), memory ? "MiB" : "ms");
    }
    wxFileName::Rmdir(wxString::FromUTF8(home), wxPATH_RMDIR_RECURSIVE);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (std::getenv(kChildEnv))
        return RunChild(argc, argv);
    return RunParent(argc, argv);
}
