// Find as the user meets it: the real program opens a collection (under a display, e.g.
// xvfb-run), then, several times over: Tools > Find opens the dialog, a word is typed and Find
// pressed; the time runs from the press until the list shows the search results painted and the
// program is idle. Before each search the collection's node is shown again, so every search
// changes the node as the first one does. The figures are medians.
//
//   bench_find [FILE] [--runs N] [--word WORD]
// Without FILE, 100,000 coins are written to a temporary folder first; a FILE not there yet is
// written with them and kept. The word (default "4711")
// is in the titles of a few coins only, so nearly every coin is searched through all its fields.
// Settings are read and written in a temporary folder of their own (XDG_CONFIG_HOME, HOME).
#include "bench/BenchCoins.h"
#include "bench/BenchStart.h"

#include "app/TamApp.h"
#include "app/TamDoc.h"
#include "controls/ImageButton.h"
#include "document/TamDocCore.h"
#include "editors/FindDlg.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/EnhancedListCtrlHeader.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "mainwnd/FrameHost.h"
#include "listing/NodeKinds.h"

#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/filename.h>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

vr::CTamApp& App() { return *static_cast<vr::CTamApp*>(wxTheApp); }

vr::CFilteredCollectionList* MainList()
{
    vr::CTamView* view = vr::GetMainView();
    return view ? view->GetList() : nullptr;
}

vr::CFindDlg* ShownFindDialog()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* dialog = dynamic_cast<vr::CFindDlg*>(window); dialog && dialog->IsShown())
            return dialog;
    return nullptr;
}

bool InList(wxObject* object)
{
    for (auto* window = dynamic_cast<wxWindow*>(object); window; window = window->GetParent())
        if (window == MainList())
            return true;
    return false;
}

// Waits, in the program's own event loop, for the list's rows of the expected node to be painted
// (the search results also when there are none) and the program to go idle afterwards, or for
// the Find dialog to be shown; then runs what comes next, outside the event that told it.
class Watch : public wxEventFilter
{
public:
    Watch() { wxEvtHandler::AddFilter(this); }
    ~Watch() override { wxEvtHandler::RemoveFilter(this); }

    void ExpectRows(vr::NodeKind node, std::function<void(double)> then)
    {
        m_node = node;
        m_painted = false;
        m_rows = std::move(then);
    }

    void ExpectDialog(std::function<void(vr::CFindDlg&)> then) { m_dialog = std::move(then); }

    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type == wxEVT_PAINT && m_rows && !m_painted) {
            vr::CFilteredCollectionList* list = MainList();
            vr::CTamDoc* doc = App().GetDocument();
            if (list && doc && doc->GetCore().GetCurrentNodeKind() == m_node &&
                (list->GetCount() > 0 || m_node == vr::kNodeSearchResults) && InList(event.GetEventObject()) &&
                !dynamic_cast<vr::CEnhancedListCtrlHeader*>(event.GetEventObject())) {
                m_painted = true;
                // GTK's draw signal does not wake wx's idle processing by itself
                wxWakeUpIdle();
            }
        } else if (type == wxEVT_IDLE && m_painted && m_rows) {
            const double at = bench::NowMs();
            auto then = std::move(m_rows);
            m_rows = nullptr;
            wxTheApp->CallAfter([then, at] { then(at); });
        } else if (type == wxEVT_IDLE && m_dialog) {
            if (vr::CFindDlg* dialog = ShownFindDialog()) {
                auto then = std::move(m_dialog);
                m_dialog = nullptr;
                wxTheApp->CallAfter([then, dialog] { then(*dialog); });
            }
        }
        return Event_Skip;
    }

private:
    vr::NodeKind m_node = vr::kNodeCollection;
    bool m_painted = false;
    std::function<void(double)> m_rows;
    std::function<void(vr::CFindDlg&)> m_dialog;
};

struct Run
{
    wxString word = wxS("4711");
    int runs = 5;
    Watch* watch = nullptr;
    std::vector<double> opens, finds, processor;
    double found = 0;
    int exitCode = 0;
    std::string home;   // the temporary folder, removed at the end
};

Run g_run;

void Finish(int code)
{
    g_run.exitCode = code;
    // the runs are measured: no need to take the program down tidily
    std::printf("\n%d searches for \"%s\" (medians)\n", static_cast<int>(g_run.finds.size()),
                static_cast<const char*>(g_run.word.utf8_str()));
    std::printf("  %-44s %10.1f ms\n", "Find dialog, command to shown and idle", bench::Median(g_run.opens));
    std::printf("  %-44s %10.1f ms\n", "find, press to results painted and idle", bench::Median(g_run.finds));
    std::printf("  %-44s %10.1f ms\n", "find, processor time", bench::Median(g_run.processor));
    std::printf("  %-44s %10.0f\n", "results", g_run.found);
    wxFileName::Rmdir(wxString::FromUTF8(g_run.home), wxPATH_RMDIR_RECURSIVE);
    std::fflush(nullptr);
    _exit(code);
}

void SearchStep();

// The collection's node again, painted, before the next search.
void ShowCollection()
{
    g_run.watch->ExpectRows(vr::kNodeCollection, [](double) { SearchStep(); });
    App().GetDocument()->ChangeView(vr::kNodeCollection, true);
    MainList()->Refresh();
}

// The processor time of the process, which other work on the machine inflates less.
double ProcessorMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

void Press(vr::CFindDlg& dialog)
{
    dialog.GetKeywordBox()->SetValue(g_run.word);
    const double start = bench::NowMs(), used = ProcessorMs();
    g_run.watch->ExpectRows(vr::kNodeSearchResults, [start, used](double at) {
        g_run.processor.push_back(ProcessorMs() - used);
        g_run.finds.push_back(at - start);
        g_run.found = static_cast<double>(MainList()->GetCount());
        std::printf("search %d: %.0f ms, %.0f results\n", static_cast<int>(g_run.finds.size()), at - start, g_run.found);
        std::fflush(stdout);
        if (static_cast<int>(g_run.finds.size()) >= g_run.runs)
            Finish(0);
        else
            ShowCollection();
    });
    // the Find button, as a click or Enter gives it
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(dialog.GetFindButton());
    dialog.GetFindButton()->ProcessWindowEvent(click);
}

void SearchStep()
{
    const double start = bench::NowMs();
    g_run.watch->ExpectDialog([start](vr::CFindDlg& dialog) {
        g_run.opens.push_back(bench::NowMs() - start);
        Press(dialog);
    });
    // Tools > Find; its dialog is modal, so the command returns once the search is done
    wxTheApp->CallAfter([] {
        wxCommandEvent find(wxEVT_MENU, vr::cmd::kFind);
        App().GetMainFrame()->ProcessWindowEvent(find);
    });
}

class BenchApp : public vr::CTamApp
{
public:
    bool OnInit() override
    {
        g_run.watch = new Watch;
        g_run.watch->ExpectRows(vr::kNodeCollection, [](double) {
            if (!MainList() || !App().GetDocument()) {
                std::fprintf(stderr, "bench_find: the collection did not open\n");
                Finish(1);
            }
            SearchStep();
        });
        return CTamApp::OnInit();
    }
};

} // namespace

int main(int argc, char** argv)
{
    bench::CBenchArgs given;
    if (!bench::ParseBenchArgs(argc, argv, "bench_find [FILE] [--runs N] [--word WORD]", {"--word"}, {}, given))
        return 2;
    if (given.runs)
        g_run.runs = given.runs;
    if (given.Has("--word"))
        g_run.word = wxString::FromUTF8(given.options["--word"]);
    std::string file = given.operand;
    std::string home;
    if (const int code = bench::PrepareWindowBench("bench_find", home))
        return code;
    g_run.home = home;
    if (file.empty())
        file = home + "/coins100k.tam";
    if (!wxFileName::FileExists(wxString::FromUTF8(file))) {
        std::printf("writing 100,000 coins to %s ...\n", file.c_str());
        std::fflush(stdout);
        if (!bench::EnsureCoinCollection(wxString::FromUTF8(file), 100000)) {
            std::fprintf(stderr, "bench_find: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    file = std::string(wxFileName(wxString::FromUTF8(file)).GetAbsolutePath().utf8_str());
    bench::UseBenchHome(home);
    setenv("GDK_BACKEND", "x11", 1);
    alarm(900);   // a run that hangs (a dialog nobody answers) ends
    vr::CTamApp::PrepareEnvironment();
    wxApp::SetInstance(new BenchApp);
    std::vector<char*> args = {argv[0], file.data(), nullptr};
    int count = 2;
    wxEntry(count, args.data());
    return g_run.exitCode;
}
