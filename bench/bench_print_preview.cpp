// Print Preview as the user meets it: real coins loaded from a document (written once through
// the document's own save when the file is missing), the collection node shown in the list with
// at least 10 columns, then File > Print Preview's work: the printouts made, the list measured
// (every cell of every shown column), the preview window opened and its first page painted.
// Under a display (e.g. xvfb-run); each figure is the median of several runs.
//
//   bench_print_preview [FILE [COUNT [RUNS]]]     defaults: /tmp/coins100k.tam 100000 5
#include "base/SettingsStore.h"
#include "bench/BenchApp.h"
#include "bench/BenchCoins.h"
#include "bench/BenchStart.h"
#include "exchange/ListPrintLayout.h"
#include "listing/CollectionListSource.h"
#include "listing/ListColumns.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/ListPrintPreview.h"
#include "mainwnd/ListPrinter.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

double Ms(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Notes the first paint of the preview's page.
class CanvasPaintWatch : public wxEventFilter
{
public:
    CanvasPaintWatch() { wxEvtHandler::AddFilter(this); }
    ~CanvasPaintWatch() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_PAINT && canvas && event.GetEventObject() == canvas)
            painted = true;
        return Event_Skip;
    }
    wxWindow* canvas = nullptr;
    bool painted = false;
};

std::unique_ptr<vr::IPrintedList> SourceOf(vr::CCollectionList* list)
{
    return std::make_unique<vr::CListControlPrintSource>(list);
}

} // namespace

int main(int argc, char** argv)
{
    const bench::CCoinFileArgs args = bench::ParseCoinFileArgs(argc, argv);
    const int runs = args.runs;
    if (const char* name = std::getenv("DISPLAY"); !name || !*name) {
        std::fprintf(stderr, "needs a display, e.g. xvfb-run\n");
        return 2;
    }
    wxApp::SetInstance(new bench::CBenchApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    if (!bench::PrepareCoinFile(args))
        return 1;
    {
        bench::CLoadedCoinFile file(args.path);
        vr::CCollectionListSource& source = file.Source();

        auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("bench"), wxPoint(0, 0), wxSize(1100, 800));
        auto* list = new vr::CFilteredCollectionList;
        list->Create(frame, wxID_ANY);
        list->SetSource(&source);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(list, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        list->OnDocumentHint(vr::UpdateHint::NodeChanged);
        // at least 10 shown columns
        const auto& columns = list->GetLayout().GetColumns();
        int shown = 0;
        for (size_t i = 0; i < columns.size(); ++i)
            shown += columns[i].visible ? 1 : 0;
        for (size_t i = 0; i < columns.size() && shown < 10; ++i)
            if (!columns[i].visible) {
                list->ShowColumn(static_cast<int>(i), true);
                ++shown;
            }
        for (int i = 0; i < 50; ++i)
            wxTheApp->Yield(true);
        std::printf("%ld rows, %d shown columns\n", list->GetVirtualCount(), shown);

        std::vector<double> measures, previews;
        CanvasPaintWatch watch;
        for (int run = 0; run < runs; ++run) {
            // the list measured alone, as OnPreparePrinting measures it
            measures.push_back(Ms([&] {
                const vr::CSettingsHold hold;
                vr::CListControlPrintSource printed(list);
                vr::MeasurePrintedColumns(printed, 10);
            }));
            wxPreviewFrame* previewFrame = nullptr;
            previews.push_back(Ms([&] {
                auto* preview = new wxPrintPreview(new vr::CListPrinter(SourceOf(list), wxS("Coins")),
                                                   new vr::CListPrinter(SourceOf(list), wxS("Coins")));
                previewFrame = new vr::CListPreviewFrame(preview, frame, wxS("Print Preview"), nullptr);
                previewFrame->Initialize();
                previewFrame->Show();
                watch.canvas = preview->GetCanvas();
                watch.painted = false;
                while (!watch.painted)
                    wxTheApp->Yield(true);
            }));
            watch.canvas = nullptr;
            previewFrame->Close(true);
            for (int i = 0; i < 20; ++i)
                wxTheApp->Yield(true);
        }
        std::printf("measuring the columns (every cell):        %8.1f ms\n", bench::Median(measures));
        std::printf("Print Preview to its first page painted:   %8.1f ms\n", bench::Median(previews));
        frame->Destroy();
        wxTheApp->Yield(true);
    }
    wxEntryCleanup();
    return 0;
}
