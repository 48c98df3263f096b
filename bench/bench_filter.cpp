// The filter strip on 100,000 coins: collecting the distinct values of a column for its value
// pop-up (all distinct titles, few countries, dates) and testing every row against a filter, as
// applying it does.
#include "bench/BenchCoins.h"
#include "kinds/Coin.h"
#include "listing/FilterPage.h"
#include "model/ColumnIds.h"
#include "listing/FilterCondition.h"
#include "model/ItemList.h"

#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

// The callable's return value is dropped, so results have to leave it through captured references.
// The steady clock never runs backwards, so a change of the system time cannot distort a figure.
template <typename F>
double Milliseconds(F&& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main()
{
    // Comes first so that wx is set up before any string or list is made, and is taken down only
    // after they are destroyed.
    wxInitializer init;
    constexpr int kRows = 100000;
    // Owns the coins, while the list below is given raw pointers to them. Being declared earlier,
    // it outlives the list.
    std::vector<std::unique_ptr<vr::CCoin>> coins;
    coins.reserve(kRows);
    vr::CItemList rows;
    for (int i = 0; i < kRows; ++i) {
        coins.push_back(std::make_unique<vr::CCoin>());
        bench::FillCoin(*coins.back(), i);
        rows.Add(coins.back().get());
    }

    const struct
    {
        const char* name;
        unsigned column;
    } columns[] = {{"title (all distinct)", vr::kColumnTitle},
                   {"country (6 values)", 32839},
                   {"income date", vr::kColumnIncome}};
    for (const auto& c : columns) {
        wxString text;
        // Reading the cell texts is timed alone, as a yardstick for the collecting time printed
        // after it.
        const double fetch = Milliseconds([&] {
            for (const vr::CCatalogItem* item : rows)
                item->GetColumnText(c.column, text);
        });
        std::printf("cell texts of %-16s          %8.1f ms\n", c.name, fetch);
        size_t count = 0;
        const double ms = Milliseconds([&] { count = vr::CollectColumnValues(rows, c.column).size(); });
        std::printf("collect %-22s %7zu values %8.1f ms\n", c.name, count, ms);
    }

    vr::CFilterConditionSet set;
    // A new set is used at index 0 without an Add, so only the second condition has to be
    // appended.
    set[0].SetColumnId(32839);
    set[0].SetColumnTitle(wxS("Country"));
    set[0].SetOperator(vr::kFilterEqual);
    set[0].SetValue(wxS("Japan"));
    vr::CFilterCondition year;
    year.SetColumnId(static_cast<int>(vr::kColumnYear));
    year.SetOperator(vr::kFilterGreater);
    year.SetValue(wxS("1900"));
    set.Add(year);
    size_t matching = 0;
    // The count is summed and printed, so the result of every test is used.
    const double ms = Milliseconds([&] {
        for (const vr::CCatalogItem* item : rows)
            matching += vr::MatchesFilter(set, *item) ? 1 : 0;
    });
    std::printf("match two conditions    %7zu rows   %8.1f ms\n", matching, ms);
    return 0;
}
