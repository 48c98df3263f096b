#include "model/ItemList.h"

#include "model/CatalogItem.h"

#include <algorithm>
#include <exception>
#include <functional>
#include <thread>

namespace vr {

namespace {

// Catalogue objects are destroyed through their picture interface.
void Destroy(CCatalogItem* item)
{
    delete static_cast<CTagSource*>(item);
}

// Lists this long are sorted on several threads: clicking a column header over a hundred
// thousand collectibles waits mostly for memory, and the threads wait for it together.
constexpr size_t kParallelSortMin = 16384;
constexpr unsigned kMaxSortThreads = 4;

// Runs the tasks, the first on this thread and the others on threads of their own where one can
// be started (else here as well); the first exception a task throws is thrown again after all
// have ended.
void RunTogether(const std::vector<std::function<void()>>& tasks)
{
    std::vector<std::thread> threads;
    std::vector<std::exception_ptr> errors(tasks.size());
    auto guarded = [&](size_t i) {
        try {
            tasks[i]();
        } catch (...) {
            errors[i] = std::current_exception();
        }
    };
    for (size_t i = 1; i < tasks.size(); ++i) {
        try {
            threads.emplace_back(guarded, i);
        } catch (...) {
            guarded(i);
        }
    }
    if (!tasks.empty())
        guarded(0);
    for (std::thread& t : threads)
        t.join();
    for (const std::exception_ptr& e : errors)
        if (e)
            std::rethrow_exception(e);
}

// The order std::stable_sort gives, reached by sorting parts at once and merging neighbours
// (a merge keeps equal elements of the left part first). The comparison only reads the items.
template <class It, class Less>
void StableSortInParts(It first, It last, Less less)
{
    const size_t n = static_cast<size_t>(last - first);
    const unsigned cores = std::thread::hardware_concurrency();
    if (n < kParallelSortMin || cores < 2) {
        std::stable_sort(first, last, less);
        return;
    }
    size_t parts = std::min(kMaxSortThreads, cores) >= 4 ? 4 : 2;
    std::vector<It> bounds;
    for (size_t i = 0; i <= parts; ++i)
        bounds.push_back(first + static_cast<std::ptrdiff_t>(n * i / parts));
    std::vector<std::function<void()>> tasks;
    for (size_t i = 0; i < parts; ++i)
        tasks.push_back([&bounds, &less, i] { std::stable_sort(bounds[i], bounds[i + 1], less); });
    RunTogether(tasks);
    while (parts > 1) {
        tasks.clear();
        for (size_t i = 0; i + 1 < parts; i += 2)
            tasks.push_back([&bounds, &less, i] { std::inplace_merge(bounds[i], bounds[i + 1], bounds[i + 2], less); });
        RunTogether(tasks);
        std::vector<It> merged;
        for (size_t i = 0; i <= parts; i += 2)
            merged.push_back(bounds[i]);
        bounds.swap(merged);
        parts /= 2;
    }
}

} // namespace

CItemList::~CItemList()
{
    if (m_owning)
        DestroyItems();
}

void CItemList::DestroyItems()
{
    for (CCatalogItem* item : m_items)
        if (item)
            Destroy(item);
    m_items.clear();
}

wxString CItemList::GetTitleAt(size_t index) const
{
    const CCatalogItem* item = m_items[index];
    return item ? item->GetTitle() : wxString();
}

size_t CItemList::Add(CCatalogItem* item)
{
    m_items.push_back(item);
    return m_items.size() - 1;
}

void CItemList::RemoveAt(size_t index)
{
    if (index < m_items.size())
        m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
}

int CItemList::Find(const CCatalogItem* item) const
{
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

bool CItemList::Remove(CCatalogItem* item, bool destroy)
{
    const int index = Find(item);
    if (index < 0)
        return false;
    if (destroy && m_owning && item)
        Destroy(item);
    m_items.erase(m_items.begin() + index);
    return true;
}

bool CItemList::Replace(CCatalogItem* oldItem, CCatalogItem* newItem)
{
    if (oldItem == newItem)
        return true;
    const int index = Find(oldItem);
    if (index < 0)
        return false;
    m_items[static_cast<size_t>(index)] = newItem;
    return true;
}

void CItemList::Sort(unsigned columnId, bool ascending)
{
    // The order is that of an exchange sort which swaps elements i < j whenever element i
    // compares >= element j (<= descending): sorted by the column, equal items reversed. A
    // stable sort followed by reversing each run of equal items gives that order in n log n.
    const auto last = std::stable_partition(m_items.begin(), m_items.end(),
                                            [](const CCatalogItem* item) { return item != nullptr; });
    const auto compare = [columnId](const CCatalogItem* a, const CCatalogItem* b) {
        return a->CompareColumn(*b, columnId, false);
    };
    if (ascending)
        StableSortInParts(m_items.begin(), last,
                          [&](const CCatalogItem* a, const CCatalogItem* b) { return compare(a, b) < 0; });
    else
        StableSortInParts(m_items.begin(), last,
                          [&](const CCatalogItem* a, const CCatalogItem* b) { return compare(a, b) > 0; });
    for (auto run = m_items.begin(); run != last;) {
        auto next = run + 1;
        while (next != last && compare(*run, *next) == 0)
            ++next;
        std::reverse(run, next);
        run = next;
    }
}

void CItemList::Reset()
{
    CCustomFieldSettings::Reset();
    if (m_owning)
        DestroyItems();
    m_items.clear();
}

void CItemList::MoveAllFrom(CItemList& other)
{
    if (&other == this || other.m_items.empty())
        return;
    m_items.insert(m_items.end(), other.m_items.begin(), other.m_items.end());
    other.m_items.clear();
}

void CItemList::SetPointers(CCatalogItem* const* items, size_t count)
{
    m_items.assign(items, items + count);
}

size_t CItemList::FreeImageCaches()
{
    for (CCatalogItem* item : m_items)
        if (item)
            item->FreeImageCache();
    return m_items.size();
}

} // namespace vr
