// The main view's lower pane in the real program (under a display, e.g. xvfb-run), over a
// collection whose every coin has one picture, so the gallery holds as many pictures as there
// are coins. From the collection node it switches to each node below and measures until the
// pane is painted: the statistics page (template read and filled, page written), by year (rows
// and histogram), by country (rows and world map) and the gallery (every picture's caption
// into the chooser with one Append, the first picture shown). Each switch is taken several
// times; the figures are medians.
//
//   bench_view_pane [COUNT] [--runs N]
// Settings are read and written in a temporary folder of its own (XDG_CONFIG_HOME, HOME).
#include "bench/BenchCoins.h"
#include "bench/BenchStart.h"

#include "app/TamApp.h"
#include "app/TamDoc.h"
#include "imaging/Picture.h"
#include "kinds/Coin.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "mainwnd/ViewPane.h"
#include "mainwnd/FrameHost.h"
#include "model/ItemImage.h"

#include <wx/app.h>
#include <wx/odcombo.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Options
{
    size_t count = 100000;
    int runs = 5;
    std::string file;
};
Options g_options;

// A small PNG: each coin keeps its own copy of these bytes, as inserted pictures are kept.
std::vector<uint8_t> PictureBytes()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxImage image(32, 24);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(x * 8), static_cast<unsigned char>(y * 10), 120);
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_PNG);
    std::vector<uint8_t> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

bool WriteCollection(const wxString& path, size_t count)
{
    const std::vector<uint8_t> bytes = PictureBytes();
    return bench::WriteCoinCollection(path, count, [&bytes](vr::CCoin& coin, size_t) {
        vr::CItemImage picture;
        picture.SetData(bytes, vr::kPicturePng);
        picture.SetTitle(wxS("Obverse"));
        coin.GetImages().Add(picture);
    });
}

// Runs what is pending and paints what is invalid.
void Settle()
{
    for (int i = 0; i < 3; ++i) {
        wxTheApp->ProcessPendingEvents();
        if (vr::CTamMainFrame* frame = vr::GetMainFrame())
            frame->Update();
        wxTheApp->Yield(true);
    }
}

void Measure()
{
    auto& app = *static_cast<vr::CTamApp*>(wxTheApp);
    vr::CTamDoc* doc = app.GetDocument();
    vr::CTamView* view = vr::GetMainView();
    vr::CViewPane* pane = view ? view->GetViewPane() : nullptr;
    if (!doc || !pane) {
        std::fprintf(stderr, "bench_view_pane: no document or no lower pane\n");
        _exit(1);
    }
    struct Step
    {
        const char* name;
        vr::NodeKind kind;
        std::vector<double> times;
    };
    std::vector<Step> steps = {{"statistics page", 4, {}}, {"by year", 6, {}}, {"by country", 5, {}}, {"gallery", 21, {}}};
    for (int run = 0; run < g_options.runs; ++run) {
        for (Step& step : steps) {
            doc->ChangeView(vr::kNodeCollection);
            Settle();
            const double start = bench::NowMs();
            doc->ChangeView(step.kind);
            Settle();
            step.times.push_back(bench::NowMs() - start);
        }
    }
    std::printf("%zu coins, one picture each (%d runs, medians)\n", g_options.count, g_options.runs);
    for (const Step& step : steps)
        std::printf("  %-30s %10.1f ms\n", step.name, bench::Median(step.times));
    std::printf("  %-30s %10u\n", "gallery pictures", pane->GetChooser()->GetCount());
    std::printf("  %-30s %10.1f MiB\n", "peak", bench::StatusMiB("VmHWM"));
    std::fflush(stdout);
    _exit(0);
}

class BenchApp : public vr::CTamApp
{
public:
    bool OnInit() override
    {
        if (!CTamApp::OnInit())
            return false;
        CallAfter([] {
            Settle();
            Measure();
        });
        return true;
    }
};

} // namespace

int main(int argc, char** argv)
{
    bench::CBenchArgs given;
    if (!bench::ParseBenchArgs(argc, argv, "bench_view_pane [COUNT] [--runs N]", {}, {}, given))
        return 2;
    if (given.runs)
        g_options.runs = given.runs;
    if (!given.operand.empty())
        g_options.count = static_cast<size_t>(std::max(1, std::atoi(given.operand.c_str())));
    std::string home;
    if (const int code = bench::PrepareWindowBench("bench_view_pane", home))
        return code;
    bench::UseBenchHome(home);
    g_options.file = home + "/coins-pictures.tam";
    std::printf("writing %zu coins with a picture each ...\n", g_options.count);
    std::fflush(stdout);
    // written by a child process, so the figures below cover none of it
    const pid_t child = fork();
    if (child == 0) {
        wxInitializer wx;
        _exit(WriteCollection(wxString::FromUTF8(g_options.file), g_options.count) ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_view_pane: cannot write %s\n", g_options.file.c_str());
        return 1;
    }
    vr::CTamApp::PrepareEnvironment();
    wxApp::SetInstance(new BenchApp);
    char* args[] = {argv[0], g_options.file.data(), nullptr};
    int count = 2;
    return wxEntry(count, args);
}
