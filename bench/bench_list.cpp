// The first click on a column header as the user meets it: real coins loaded from a document
// (written once through the document's own save when the file is missing), the collection node
// shown with its stored layout, then a click on each column's header from the node as shown.
// First without a window (the rows the list holds, sorted as the click sorts them), then, with a
// display (e.g. under xvfb-run), in the list window of the main view: sort and paint. Each figure
// is the median of several runs, each from the node shown anew.
//
//   bench_list [FILE [COUNT [RUNS]]]     defaults: /tmp/coins100k.tam 100000 5
#include "document/TamDocCore.h"
#include "bench/BenchApp.h"
#include "bench/BenchStart.h"
#include "listing/CollectionListSource.h"
#include "listing/ListColumns.h"
#include "mainwnd/EnhancedListCtrlHeader.h"
#include "mainwnd/FilteredCollectionList.h"
#include "model/CatalogItem.h"
#include "listing/CurrentNodeKind.h"
#include "model/DocumentAccess.h"
#include "listing/FilterCondition.h"
#include "model/ItemList.h"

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

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

const char* Title(const vr::CListColumn& c)
{
    static wxScopedCharBuffer buffer;
    buffer = c.title.utf8_str();
    return buffer.data();
}

// The direction a click on column `position` sorts in: up, unless it is the sorted column going up.
bool ClickAscending(const vr::CListLayout& layout, int position)
{
    return position != layout.sortColumn || !layout.ascending;
}

// The list window of the main view, counting the cells it asks for.
class CountingList : public vr::CFilteredCollectionList
{
public:
    void ClickColumn(int column) { OnColumnClick(column); }
    mutable long cells = 0;

protected:
    wxString OnGetItemText(long row, int column) const override
    {
        ++cells;
        return CFilteredCollectionList::OnGetItemText(row, column);
    }
};

vr::CFilterConditionSet MakeFilter(const wxString& country, int fromYear)
{
    vr::CFilterConditionSet set;
    set.RemoveAll();
    vr::CFilterCondition byCountry;
    byCountry.SetColumnId(vr::kColumnCountry);
    byCountry.SetOperator(vr::kFilterEqual);
    byCountry.SetValue(country);
    vr::CFilterCondition byYear;
    byYear.SetColumnId(vr::kColumnYear);
    byYear.SetOperator(vr::kFilterGreaterOrEqual);
    byYear.SetValue(wxString::Format(wxS("%d"), fromYear));
    set.Add(byCountry);
    set.Add(byYear);
    return set;
}

void Headless(vr::CTamDocCore& doc, vr::CCollectionListSource& source, int runs)
{
    vr::CListLayout layout;
    vr::BuildColumnSet(layout, doc.GetCollection().GetCollectionKind(), vr::kNodeCollection, source);
    vr::UpdateCustomFieldColumns(layout, false, vr::kNodeCollection, source);
    if (const vr::CNodeViewState* state = source.GetViewState(vr::kNodeCollection))
        vr::ApplyStoredLayout(layout, *state);
    std::unique_ptr<vr::CItemList> rows;
    // the rows as showing the node leaves them: in the stored sort
    auto show = [&] {
        rows.reset(source.BuildNodeItems(vr::kNodeCollection));
        if (const vr::CListColumn* c = layout.FindColumnAt(layout.sortColumn); c && c->id != vr::kColumnIndex)
            rows->Sort(c->id, layout.ascending);
    };
    std::vector<double> shows;
    for (int i = 0; i < runs; ++i)
        shows.push_back(Ms(show));
    std::printf("--- without a window, %zu coins\n", rows->GetCount());
    std::printf("show the collection node (rows in the stored sort): %8.1f ms\n", Median(shows));
    double slowest = 0;
    for (size_t position = 0; position < layout.GetColumnCount(); ++position) {
        const vr::CListColumn& c = layout.GetColumns()[position];
        if (c.id == vr::kColumnIndex)
            continue;
        const bool ascending = ClickAscending(layout, static_cast<int>(position));
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            show();
            times.push_back(Ms([&] { rows->Sort(c.id, ascending); }));
        }
        slowest = std::max(slowest, Median(times));
        std::printf("first click on %-22s (sort)        %8.1f ms\n", Title(c), Median(times));
    }
    std::printf("slowest:                                            %8.1f ms\n", slowest);
}

void InWindow(vr::CTamDocCore& doc, vr::CCollectionListSource& source, int runs)
{
    std::printf("--- in the list window\n");
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("bench"), wxPoint(0, 0), wxSize(1100, 800));
    auto* list = new CountingList;
    list->Create(frame, wxID_ANY);
    list->SetSource(&source);
    list->EnableGridLines(true);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(list, 1, wxEXPAND);
    frame->SetSizer(sizer);
    frame->Show();
    for (int i = 0; i < 50; ++i)
        wxTheApp->Yield(true);
    auto paint = [&] {
        list->Refresh();
        list->Update();
        wxTheApp->Yield(true);
    };
    // the node as the user opens it: its stored layout, rows and selection (the list forgets
    // its node first, so that it does not store the sort of the last click as the node's)
    auto show = [&] {
        list->Reset();
        list->OnDocumentHint(vr::UpdateHint::NodeChanged);
        paint();
    };
    std::vector<double> shows;
    for (int i = 0; i < runs; ++i)
        shows.push_back(Ms(show));
    std::printf("show the collection node and paint it:              %8.1f ms (%ld rows)\n", Median(shows),
                list->GetVirtualCount());
    list->cells = 0;
    std::vector<double> repaints;
    for (int i = 0; i < 10; ++i)
        repaints.push_back(Ms(paint));
    std::printf("repaint:                                            %8.1f ms, %ld cells asked per paint\n",
                Median(repaints), list->cells / 10);
    double slowest = 0;
    for (size_t position = 0; position < list->GetLayout().GetColumnCount(); ++position) {
        const unsigned id = list->GetLayout().GetColumns()[position].id;
        if (id == vr::kColumnIndex)
            continue;
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            show();
            times.push_back(Ms([&] {
                list->ClickColumn(static_cast<int>(position));
                paint();
            }));
        }
        slowest = std::max(slowest, Median(times));
        std::printf("first click on %-22s (sort, paint) %8.1f ms\n", Title(list->GetLayout().GetColumns()[position]),
                    Median(times));
    }
    std::printf("slowest:                                            %8.1f ms\n", slowest);
    const vr::CFilterConditionSet filter = MakeFilter(wxS("Japan"), 1990);
    const double filtering = Ms([&] {
        list->ClearFilter();
        for (long row = 0; row < list->GetCount(); ++row) {
            vr::CCatalogItem* item = list->GetItem(row);
            list->AddFilteredRow(row, item, vr::MatchesFilter(filter, *item));
        }
        list->CommitFilter();
        paint();
    });
    std::printf("apply a filter and paint:                           %8.1f ms (%ld rows)\n", filtering,
                list->GetVirtualCount());
    frame->Destroy();
    wxTheApp->Yield(true);
}

} // namespace

int main(int argc, char** argv)
{
    const bench::CCoinFileArgs args = bench::ParseCoinFileArgs(argc, argv);
    // the window part only with a display; otherwise wx starts without its window library
    bool display = false;
    if (const char* name = std::getenv("DISPLAY"); name && *name) {
        wxApp::SetInstance(new bench::CBenchApp);
        display = wxEntryStart(argc, argv);
    }
    std::unique_ptr<wxInitializer> headless;
    if (!display)
        headless = std::make_unique<wxInitializer>();
    if (!bench::PrepareCoinFile(args))
        return 1;
    {
        bench::CLoadedCoinFile file(args.path);
        std::printf("load %s: %.0f ms\n", static_cast<const char*>(args.path.utf8_str()), file.LoadMs());
        Headless(file.Document(), file.Source(), args.runs);
        if (display)
            InWindow(file.Document(), file.Source(), args.runs);
        else
            std::printf("(no display: the window figures need one, e.g. xvfb-run)\n");
    }
    if (display)
        wxEntryCleanup();
    return 0;
}
