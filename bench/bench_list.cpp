// The collection list over 100,000 collectibles: showing a node (column set, stored layout, rows
// and their stored sort), sorting by each column of the coin set and filtering, first without a
// window, then (when a display is there, e.g. under xvfb-run) in the list window itself,
// including a repaint and the number of cells the window asks for.
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/EnhancedListCtrlHeader.h"
#include "model/CatalogItem.h"
#include "model/CollectionData.h"
#include "model/CollectionListSource.h"
#include "model/FilterCondition.h"
#include "model/ItemList.h"
#include "model/ListColumns.h"

#include "base/NumberFormat.h"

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
#include <random>

namespace {

constexpr size_t kRows = 100000;

class BenchCoin : public vr::CCatalogItem
{
public:
    bool Edit(bool, bool, bool, bool, vr::CItemList*) override { return false; }
    int GetKind() const override { return vr::kItemCollectible; }
    int GetUsageCount() const override { return 0; }
    int GetImageIndex() const override { return flag; }
    wxString GetDisplayTitle() const override { return wxString::Format(wxS("#%d "), index) + GetTitle(); }

    bool GetColumnText(unsigned id, wxString& out) const override
    {
        switch (id) {
        case 32836: out = wxString::Format(wxS("%d"), index); return true;
        case 32838: out = wxString::Format(wxS("%g"), face); return true;
        case 32839: out = country; return true;
        case 32840: out = currency; return true;
        case 32841: out = quality; return true;
        case 32842: out = wxString::Format(wxS("%.2f"), price); return true;
        case 32845: out = income; return true;
        case 32847: out = storage; return true;
        case 32851: out = wxString::Format(wxS("%d"), year); return true;
        default: return CCatalogItem::GetColumnText(id, out);
        }
    }
    int CompareColumn(const vr::CCatalogItem& o, unsigned id, bool caseSensitive) const override
    {
        const auto& other = static_cast<const BenchCoin&>(o);
        auto cmp = [](auto a, auto b) { return a < b ? -1 : b < a ? 1 : 0; };
        switch (id) {
        case 32836: return cmp(index, other.index);
        case 32838: return cmp(face, other.face);
        case 32839: return vr::CompareText(country, other.country, caseSensitive);
        case 32840: return vr::CompareText(currency, other.currency, caseSensitive);
        case 32841: return vr::CompareText(quality, other.quality, caseSensitive);
        case 32842: return cmp(price, other.price);
        case 32845: return income.Cmp(other.income);
        case 32847: return vr::CompareText(storage, other.storage, caseSensitive);
        case 32851: return cmp(year, other.year);
        default: return CCatalogItem::CompareColumn(o, id, caseSensitive);
        }
    }

    int index = 0;
    double face = 0;
    wxString country, currency, quality, income, storage;
    float price = 0;
    int year = 0;
    int flag = -1;
};

double Ms(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The list window, counting the cells it asks for.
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

void Fill(vr::CCollectionData& collection)
{
    std::mt19937 random(7);
    static const wxChar* const currencies[] = {wxS("Euro"), wxS("Dollar"), wxS("Peso"), wxS("Krone"), wxS("Yen")};
    static const wxChar* const grades[] = {wxS("UNC"), wxS("XF"), wxS("VF"), wxS("F"), wxS("VG")};
    vr::CContainer* root = collection.GetRootContainer();
    for (size_t i = 0; i < kRows; ++i) {
        auto* coin = new BenchCoin;
        coin->index = static_cast<int>(i + 1);
        coin->SetTitleText(wxString::Format(wxS("%u Pesos"), static_cast<unsigned>(random() % 500)));
        coin->country = wxString::Format(wxS("Country %u"), static_cast<unsigned>(random() % 200));
        coin->currency = currencies[random() % 5];
        coin->quality = grades[random() % 5];
        coin->storage = wxString::Format(wxS("Box %u"), static_cast<unsigned>(random() % 40));
        coin->face = static_cast<double>(random() % 1000) / 4;
        coin->price = static_cast<float>(random() % 10000) / 100;
        coin->year = 1800 + static_cast<int>(random() % 225);
        coin->income = wxString::Format(wxS("20%02u-%02u-%02u"), static_cast<unsigned>(random() % 25),
                                        static_cast<unsigned>(random() % 12 + 1),
                                        static_cast<unsigned>(random() % 28 + 1));
        coin->flag = static_cast<int>(random() % 250);
        root->AddItem(coin);
    }
    collection.RebuildAllItems();
}

vr::CFilterConditionSet MakeFilter(const wxString& country, int fromYear)
{
    vr::CFilterConditionSet set;
    set.RemoveAll();
    vr::CFilterCondition byCountry;
    byCountry.SetColumnId(32839);
    byCountry.SetOperator(vr::kFilterEqual);
    byCountry.SetValue(country);
    vr::CFilterCondition byYear;
    byYear.SetColumnId(32851);
    byYear.SetOperator(vr::kFilterGreaterOrEqual);
    byYear.SetValue(wxString::Format(wxS("%d"), fromYear));
    if (!country.empty())
        set.Add(byCountry);
    set.Add(byYear);
    return set;
}

void Headless(vr::CCollectionData& collection, vr::CCollectionListSource& source)
{
    std::printf("--- without a window, %zu collectibles\n", kRows);
    // the node's stored layout sorts by country
    vr::CListLayout layout;
    std::unique_ptr<vr::CItemList> rows;
    double select = 1e9;
    for (int i = 0; i < 3; ++i)
        select = std::min(select, Ms([&] {
        vr::BuildColumnSet(layout, 0, 0, source);
        vr::UpdateCustomFieldColumns(layout, false, 0, source);
        vr::ApplyStoredLayout(layout, collection.GetViewState(0));
        rows.reset(source.BuildNodeItems(0));
        if (const vr::CListColumn* c = layout.FindColumnAt(layout.sortColumn))
            rows->Sort(c->id, layout.ascending);
    }));
    std::printf("show the collection node (sorted by country):   %8.1f ms\n", select);
    double slowest = 0;
    for (const vr::CListColumn& c : layout.GetColumns()) {
        if (c.id == vr::kColumnIndex)
            continue;
        // best of three from the same order (the machine may be busy with other work)
        const std::vector<vr::CCatalogItem*> before(rows->begin(), rows->end());
        double ms = 1e9;
        for (int i = 0; i < 3; ++i) {
            rows->SetPointers(before.data(), before.size());
            ms = std::min(ms, Ms([&] { rows->Sort(c.id, true); }));
        }
        slowest = std::max(slowest, ms);
        std::printf("sort by %-20s                    %8.1f ms\n", static_cast<const char*>(c.title.utf8_str()), ms);
    }
    std::printf("slowest sort:                                   %8.1f ms\n", slowest);
    for (const auto& [what, filterCase] : {std::pair{"filter country = X and year >= 1990", MakeFilter(wxS("Country 7"), 1990)},
                                            std::pair{"filter year >= 1850 (most rows pass)", MakeFilter(wxString(), 1850)}}) {
        // a structured binding cannot be captured by a lambda before C++20 in clang 14
        const auto& filter = filterCase;
        std::unique_ptr<vr::CItemList> subset(source.MakeRowList());
        const double ms = Ms([&] {
            for (vr::CCatalogItem* item : *rows)
                if (vr::MatchesFilter(filter, *item))
                    subset->Add(item);
        });
        std::printf("%-40s         %8.1f ms (%zu rows)\n", what, ms, subset->GetCount());
    }
}

void InWindow(vr::CCollectionData& collection, vr::CCollectionListSource& source)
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

    double select = 1e9;
    for (int i = 0; i < 3; ++i)
        select = std::min(select, Ms([&] {
            list->OnDocumentHint(vr::UpdateHint::NodeChanged);
            paint();
        }));
    std::printf("show the collection node and paint it:          %8.1f ms (%ld rows)\n", select, list->GetVirtualCount());
    list->cells = 0;
    double repaint = 1e9;
    for (int i = 0; i < 10; ++i)
        repaint = std::min(repaint, Ms(paint));
    std::printf("repaint (best of 10):                           %8.1f ms, %ld cells asked per paint for %ld rows in sight\n",
                repaint, list->cells / 10, list->GetCountPerPage());
    for (unsigned id : {32851u, 32839u, 32842u, 32845u}) {
        const int column = list->GetLayout().FindColumn(id);
        const double ms = Ms([&] {
            list->ClickColumn(column);
            paint();
        });
        std::printf("header click on %-15s (sort and paint)     %8.1f ms\n",
                    static_cast<const char*>(list->GetLayout().GetColumns()[static_cast<size_t>(column)].title.utf8_str()),
                    ms);
    }
    const vr::CFilterConditionSet filter = MakeFilter(wxS("Country 7"), 1990);
    const double filtering = Ms([&] {
        list->ClearFilter();
        for (long row = 0; row < list->GetCount(); ++row) {
            vr::CCatalogItem* item = list->GetItem(row);
            list->AddFilteredRow(row, item, vr::MatchesFilter(filter, *item));
        }
        list->CommitFilter();
        paint();
    });
    std::printf("apply a filter and paint:                       %8.1f ms (%ld rows)\n", filtering, list->GetVirtualCount());
    const double clear = Ms([&] {
        list->ClearFilter();
        list->SetItemCount(list->GetCount());
        paint();
    });
    std::printf("clear the filter and paint:                     %8.1f ms (%ld rows)\n", clear, list->GetVirtualCount());
    frame->Destroy();
    wxTheApp->Yield(true);
}

} // namespace

int main(int argc, char** argv)
{
    // the window part only with a display; otherwise wx starts without its window library
    bool display = false;
    if (const char* name = std::getenv("DISPLAY"); name && *name) {
        wxApp::SetInstance(new wxApp);
        display = wxEntryStart(argc, argv);
    }
    std::unique_ptr<wxInitializer> headless;
    if (!display)
        headless = std::make_unique<wxInitializer>();
    {
        vr::CCollectionData collection;
        collection.Reset();
        Fill(collection);
        vr::CCollectionListSource source(collection);
        // the stored layout of the collection node sorts by country
        {
            vr::CListLayout layout;
            vr::BuildColumnSet(layout, 0, 0, source);
            layout.sortColumn = layout.FindColumn(32839);
            vr::StoreLayout(layout, collection.GetViewState(0));
        }
        Headless(collection, source);
        if (display)
            InWindow(collection, source);
        else
            std::printf("(no display: the window figures need one, e.g. xvfb-run)\n");
    }
    if (display)
        wxEntryCleanup();
    return 0;
}
