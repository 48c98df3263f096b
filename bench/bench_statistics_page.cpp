// The statistics page over 100,000 coins, as the lower pane shows it: the template read, filled
// with the collection's figures, and a link on it followed to its collectible. Prints the time
// of each step.
#include "document/StatisticsPage.h"
#include "bench/BenchCoins.h"
#include "kinds/Coin.h"
#include "model/CollectionData.h"
#include "model/CollectionKind.h"
#include "model/CollectionStatistics.h"
#include "model/HtmlTemplate.h"

#include <wx/init.h>

#include <chrono>
#include <cstdio>

namespace {

// Fills a collection with generated coins, then times the steps from reading the template to
// resolving a link. Time takes any callable and returns its milliseconds on the steady clock,
// which clock adjustments do not disturb. The steps share one collection and one page, so the
// template has to be read before the page is filled.
template <typename Step>
double Time(Step step)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

} // namespace

int main()
{
    wxInitializer init;
    bench::CBenchFolder folder;
    constexpr int kCoins = 100000;
    vr::CCollectionData collection;
    collection.Reset();
    vr::CContainer* root = collection.GetRootContainer();
    for (int i = 0; i < kCoins; ++i) {
        auto* coin = new vr::CCoin();
        bench::FillCoin(*coin, i);
        root->AddItem(coin);
    }
    // Run once all coins are in the root container, so that the statistics list counted below
    // covers them.
    collection.RebuildAllItems();
    collection.RebuildStatisticsItems();
    std::printf("coins: %zu\n", collection.GetStatisticsItems()->GetCount());

    const vr::CCollectionStatistics statistics(collection);
    vr::CHtmlTemplate page;
    wxString error;
    // Time runs while printf's arguments are evaluated, so a load error appears before this line's
    // figure, and the run then carries on.
    std::printf("read the template:           %8.1f ms\n", Time([&] {
                    if (!vr::LoadStatisticsTemplate(page, error))
                        std::printf("%s\n", static_cast<const char*>(error.utf8_str()));
                }));
    // The results of the counting steps are dropped; what matters here is the time.
    std::printf("figures in one pass:         %8.1f ms\n", Time([&] { statistics.GetStatisticsFigures(); }));
    std::printf("countries used:              %8.1f ms\n", Time([&] { statistics.CountUsedCountries(); }));
    std::printf("entries used, one pass:      %8.1f ms\n", Time([&] { statistics.CountUsedEntries(); }));
    std::printf("fill the page:               %8.1f ms\n", Time([&] { vr::FillStatistics(page, collection); }));
    // Built outside the timing from the id of the last coin in the root, which needs kCoins to be
    // at least 1.
    const wxString link = vr::kStatisticsLinkPrefix +
                          wxString::Format(wxS("%lu"), root->GetAt(root->GetCount() - 1)->GetItemId());
    std::printf("follow a link to the last:   %8.1f ms\n",
                Time([&] { vr::FindLinkedCollectible(collection, link); }));
    return 0;
}
