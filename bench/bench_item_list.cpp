// Sorting a list of 100,000 rows by a text column and by a number column, as the list view
// does when a column header is clicked; and, for scale, the pairwise exchange sort whose order
// the list keeps, on 5,000 rows.
#include "model/CatalogItem.h"
#include "model/ColumnIds.h"
#include "model/ItemList.h"

#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <utility>
#include <random>
#include <vector>

namespace {

class Row : public vr::CCatalogItem
{
public:
    Row(const wxString& title, int usage) : m_usage(usage) { SetTitleText(title); }
    bool Edit(bool, bool, bool, bool, vr::CItemList*) override { return false; }
    int GetKind() const override { return vr::kItemCollectible; }
    int GetUsageCount() const override { return m_usage; }
    int GetImageIndex() const override { return 0; }
    wxString GetDisplayTitle() const override { return GetTitle(); }

private:
    int m_usage;
};

// Every pair once, exchanged when the earlier one is not smaller.
void ExchangeSort(std::vector<vr::CCatalogItem*>& a, unsigned column)
{
    for (size_t i = 0; i + 1 < a.size(); ++i)
        for (size_t j = i + 1; j < a.size(); ++j)
            if (a[i]->CompareColumn(*a[j], column, false) >= 0)
                std::swap(a[i], a[j]);
}

double TimeSort(vr::CItemList& list, unsigned column, bool ascending)
{
    const auto start = std::chrono::steady_clock::now();
    list.Sort(column, ascending);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

} // namespace

int main()
{
    wxInitializer init;
    constexpr size_t kRows = 100000;
    std::mt19937 random(42);
    std::vector<std::unique_ptr<Row>> rows;
    rows.reserve(kRows);
    vr::CItemList list;
    for (size_t i = 0; i < kRows; ++i) {
        // titles of a catalogue: many share a country and a face value
        const wxString title = wxString::Format(wxS("%u Pesos, Country %u"),
                                                static_cast<unsigned>(random() % 500),
                                                static_cast<unsigned>(random() % 200));
        rows.push_back(std::make_unique<Row>(title, static_cast<int>(random() % 50)));
        list.Add(rows.back().get());
    }
    std::printf("rows: %zu\n", list.GetCount());
    std::printf("sort by title, ascending:      %8.1f ms\n", TimeSort(list, vr::kColumnTitle, true));
    std::printf("sort by title, again:          %8.1f ms\n", TimeSort(list, vr::kColumnTitle, true));
    std::printf("sort by title, descending:     %8.1f ms\n", TimeSort(list, vr::kColumnTitle, false));
    std::printf("sort by usage count:           %8.1f ms\n", TimeSort(list, vr::kColumnUsageCount, true));

    constexpr size_t kSmall = 5000;
    vr::CItemList small;
    std::vector<vr::CCatalogItem*> pairs;
    for (size_t i = 0; i < kSmall; ++i) {
        small.Add(rows[i].get());
        pairs.push_back(rows[i].get());
    }
    std::printf("%zu rows by title:            %8.1f ms\n", kSmall, TimeSort(small, vr::kColumnTitle, true));
    const auto start = std::chrono::steady_clock::now();
    ExchangeSort(pairs, vr::kColumnTitle);
    const auto end = std::chrono::steady_clock::now();
    std::printf("%zu rows, exchange sort:      %8.1f ms\n", kSmall,
                std::chrono::duration<double, std::milli>(end - start).count());
    return 0;
}
