#include "model/ItemList.h"

#include "base/NumberFormat.h"
#include "base/RunTogether.h"
#include "base/SettingsStore.h"
#include "model/CatalogItem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <typeinfo>
#include <utility>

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

// Sorting by a text column compares keys made once per row instead of objects: the text folded
// as CompareText folds it (ignoring case), each character written so that the byte order of two
// keys is the order of their characters: UTF-8 where it is defined, a surrogate in UTF-8's
// three-byte form, and five bytes past U+10FFFF. A key that is a prefix of another sorts first,
// as the shorter text does.
void AppendKeyCharacter(std::string& key, uint32_t c)
{
    if (c >= 0xD800 && c < 0xE000) {
        key.push_back(static_cast<char>(0xE0 | (c >> 12)));
        key.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        key.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c <= 0x10FFFF) {
        AppendUtf8(key, static_cast<char32_t>(c));
    } else {
        key.push_back(static_cast<char>(0xF8));
        for (int shift = 24; shift >= 0; shift -= 8)
            key.push_back(static_cast<char>((c >> shift) & 0xFF));
    }
}

void AppendFolded(std::string& key, uint32_t c)
{
    AppendKeyCharacter(key, static_cast<uint32_t>(FoldCase(static_cast<wint_t>(c))));
}

// Appends the key of the text, stopping once `limit` bytes of it are there (a character is never
// split: a few bytes more may follow).
void AppendSortKey(std::string& key, const CSortText& text, size_t limit)
{
    const size_t start = key.size();
    const auto full = [&] { return key.size() - start >= limit; };
    if (!text.stored) {
        for (wxString::const_iterator it = text.made.begin(); it != text.made.end() && !full(); ++it) {
            const uint32_t c = static_cast<uint32_t>((*it).GetValue());
            // ASCII folds as the stored texts' bytes do
            if (c < 0x80)
                key.push_back(static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c));
            else
                AppendFolded(key, c);
        }
        return;
    }
    const std::string_view utf8 = text.stored->Utf8();
    for (size_t i = 0; i < utf8.size() && !full();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            key.push_back(static_cast<char>(byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte));
            ++i;
        } else {
            AppendFolded(key, static_cast<uint32_t>(NextUtf8CodePoint(utf8, i)));
        }
    }
}

// The key's first eight bytes, big-endian and padded with zeros: most comparisons end there.
uint64_t KeyHead(std::string_view key)
{
    uint64_t head = 0;
    for (size_t k = 0; k < 8; ++k)
        head = (head << 8) | (k < key.size() ? static_cast<unsigned char>(key[k]) : 0u);
    return head;
}

// The order of the rows by their keys, as the comparison gives it (see CItemList::Sort): by key,
// and rows of equal keys in the reverse of their order before. Rows of the same key share a
// rank, so only distinct keys are compared (a column of countries or grades holds few), and the
// rows are then placed by rank in one pass.
std::vector<uint32_t> OrderByKeys(const std::vector<std::string_view>& keys, bool ascending)
{
    const size_t n = keys.size();
    // distinct keys by an open-addressing table of ids + 1 (0 is a free slot)
    size_t capacity = 16;
    while (capacity < 2 * n)
        capacity *= 2;
    std::vector<uint32_t> slots(capacity, 0);
    std::vector<std::string_view> distinct;
    std::vector<uint32_t> idOfRow(n);
    const std::hash<std::string_view> hash;
    for (size_t i = 0; i < n; ++i) {
        const std::string_view key = keys[i];
        size_t slot = hash(key) & (capacity - 1);
        while (slots[slot] != 0 && distinct[slots[slot] - 1] != key)
            slot = (slot + 1) & (capacity - 1);
        if (slots[slot] == 0) {
            distinct.push_back(key);
            slots[slot] = static_cast<uint32_t>(distinct.size());
        }
        idOfRow[i] = slots[slot] - 1;
    }
    // the heads sit beside the ids, so that most comparisons read no key; std::string_view
    // compares as unsigned bytes, the order the keys are written for
    struct Distinct
    {
        uint64_t head;
        uint32_t id;
    };
    std::vector<Distinct> byKey(distinct.size());
    for (uint32_t id = 0; id < byKey.size(); ++id)
        byKey[id] = {KeyHead(distinct[id]), id};
    StableSortInParts(byKey.begin(), byKey.end(), [&](const Distinct& a, const Distinct& b) {
        return a.head != b.head ? a.head < b.head : distinct[a.id] < distinct[b.id];
    });
    const size_t ranks = byKey.size();
    std::vector<uint32_t> rank(ranks);
    for (uint32_t r = 0; r < ranks; ++r)
        rank[byKey[r].id] = ascending ? r : static_cast<uint32_t>(ranks - 1 - r);
    // counting sort by rank; walking the rows backwards puts equal keys in reverse order
    std::vector<uint32_t> start(ranks + 1, 0);
    for (size_t i = 0; i < n; ++i)
        ++start[rank[idOfRow[i]] + 1];
    for (size_t r = 0; r < ranks; ++r)
        start[r + 1] += start[r];
    std::vector<uint32_t> rows(n);
    for (size_t i = n; i-- > 0;)
        rows[start[rank[idOfRow[i]]]++] = static_cast<uint32_t>(i);
    return rows;
}

// A key of a long text is kept to this many bytes while the rows are put in order: a column of
// comments would otherwise hold a copy of every comment for the sort. Keys cut there carry one
// byte more, so they sort after a key that ends there and equal each other only when they agree
// on all those bytes; the rows of such keys are then ordered by their whole keys.
constexpr size_t kKeyWindow = 32;

// Appends the keys of the rows to `arena`, one after the other, at most `window` bytes each and
// one byte more where a key is cut, and their lengths to `lengths`; false at the first row of
// another class than `type` or that does not answer GetSortText for the column.
bool AppendSortKeys(const std::type_info& type, CCatalogItem* const* first, CCatalogItem* const* last,
                    unsigned columnId, size_t window, std::string& arena, std::vector<size_t>& lengths)
{
    const auto rows = static_cast<size_t>(last - first);
    lengths.reserve(rows);
    // room for every key at once where keys are cut, so the arena is never copied as it grows
    arena.reserve(rows * (window <= kKeyWindow ? window + 1 : 16));
    CSortText text;
    for (auto it = first; it != last; ++it) {
        text.stored = nullptr;
        text.made.clear();
        if (typeid(**it) != type || !(*it)->GetSortText(columnId, text))
            return false;
        const size_t before = arena.size();
        const size_t limit = window < SIZE_MAX ? window + 1 : SIZE_MAX;
        AppendSortKey(arena, text, limit);
        if (arena.size() - before > window) {
            arena.resize(before + window);
            arena.push_back('\x01'); // the key goes on
        }
        lengths.push_back(arena.size() - before);
    }
    return true;
}

// The key of every row (in `arenas`), each cut to `window` bytes (SIZE_MAX: whole), when all rows
// are of one class and it answers GetSortText for the column: then its CompareColumn orders any
// two of them as their keys. False otherwise.
// A long list is read on several threads, as the comparisons of a sort are: reading the rows
// waits for memory.
bool MakeSortKeys(CCatalogItem* const* first, CCatalogItem* const* last, unsigned columnId, size_t window,
                  std::vector<std::string>& arenas, std::vector<std::string_view>& keys)
{
    const size_t n = static_cast<size_t>(last - first);
    if (n == 0 || n >= UINT32_MAX)
        return false;
    const std::type_info& type = typeid(**first);
    const unsigned cores = std::thread::hardware_concurrency();
    const size_t parts = n < kParallelSortMin || cores < 2 ? 1 : std::min(kMaxSortThreads, cores);
    arenas.resize(parts);
    std::vector<std::vector<size_t>> lengths(parts);
    std::vector<char> answered(parts, 0);
    std::vector<std::function<void()>> tasks;
    for (size_t i = 0; i < parts; ++i)
        tasks.push_back([&, i] {
            answered[i] = AppendSortKeys(type, first + n * i / parts, first + n * (i + 1) / parts, columnId,
                                         window, arenas[i], lengths[i]);
        });
    RunTogether(tasks);
    if (std::find(answered.begin(), answered.end(), 0) != answered.end())
        return false;
    // the arenas are complete: views into them stay valid
    keys.reserve(n);
    for (size_t i = 0; i < parts; ++i) {
        const char* at = arenas[i].data();
        for (const size_t length : lengths[i]) {
            keys.emplace_back(at, length);
            at += length;
        }
    }
    return true;
}

// The order of the rows by their keys, as OrderByKeys gives it, with the keys made a window at a
// time: first the windows of every row, then the whole keys of each run of rows whose windows
// agree and were cut, one run at a time. Empty when a row has no key for the column.
std::vector<uint32_t> OrderByKeyWindows(CCatalogItem* const* first, CCatalogItem* const* last, unsigned columnId,
                                        bool ascending)
{
    std::vector<uint32_t> order;
    std::vector<std::pair<size_t, size_t>> runs; // in `order`, rows of one cut window
    {
        std::vector<std::string> arenas;
        std::vector<std::string_view> keys;
        if (!MakeSortKeys(first, last, columnId, kKeyWindow, arenas, keys))
            return order;
        order = OrderByKeys(keys, ascending);
        for (size_t i = 0; i < order.size();) {
            const std::string_view key = keys[order[i]];
            size_t end = i + 1;
            while (end < order.size() && keys[order[end]] == key)
                ++end;
            if (end - i > 1 && key.size() > kKeyWindow)
                runs.emplace_back(i, end);
            i = end;
        }
    } // the windows go before whole keys are made
    std::vector<CCatalogItem*> rows;
    std::vector<uint32_t> rowIndex;
    for (const auto& [begin, end] : runs) {
        // equal keys stand in the reverse of the rows' order: the run's rows in their order again,
        // so that ordering them by their whole keys leaves equal ones reversed as before
        rows.clear();
        rowIndex.clear();
        for (size_t i = end; i-- > begin;) {
            rowIndex.push_back(order[i]);
            rows.push_back(first[order[i]]);
        }
        std::vector<std::string> arenas;
        std::vector<std::string_view> keys;
        if (!MakeSortKeys(rows.data(), rows.data() + rows.size(), columnId, SIZE_MAX, arenas, keys))
            return {};
        const std::vector<uint32_t> within = OrderByKeys(keys, ascending);
        for (size_t k = 0; k < within.size(); ++k)
            order[begin + k] = rowIndex[within[k]];
    }
    return order;
}

// The same for a column of numbers: every row of one class, each with a number that is not NaN
// (a NaN compares equal to everything, which no order of numbers gives).
bool MakeSortNumbers(CCatalogItem* const* first, CCatalogItem* const* last, unsigned columnId,
                     std::vector<std::pair<double, uint32_t>>& numbers)
{
    const size_t n = static_cast<size_t>(last - first);
    if (n == 0 || n >= UINT32_MAX)
        return false;
    const std::type_info& type = typeid(**first);
    numbers.resize(n);
    for (size_t i = 0; i < n; ++i) {
        double value = 0;
        if (typeid(*first[i]) != type || !first[i]->GetSortNumber(columnId, value) || std::isnan(value))
            return false;
        numbers[i] = {value, static_cast<uint32_t>(i)};
    }
    return true;
}

// The order of the rows by number, equal numbers in the reverse of their order before.
std::vector<uint32_t> OrderByNumbers(std::vector<std::pair<double, uint32_t>>& numbers, bool ascending)
{
    using Number = std::pair<double, uint32_t>;
    if (ascending)
        StableSortInParts(numbers.begin(), numbers.end(), [](const Number& a, const Number& b) {
            return a.first != b.first ? a.first < b.first : a.second > b.second;
        });
    else
        StableSortInParts(numbers.begin(), numbers.end(), [](const Number& a, const Number& b) {
            return a.first != b.first ? a.first > b.first : a.second > b.second;
        });
    std::vector<uint32_t> rows(numbers.size());
    for (size_t i = 0; i < numbers.size(); ++i)
        rows[i] = numbers[i].second;
    return rows;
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

CCatalogItem* CItemList::FindByItemId(unsigned long id) const
{
    for (CCatalogItem* item : m_items)
        if (item && item->GetItemId() == id)
            return item;
    return nullptr;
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
    // a column of texts or numbers: keys made once per row, no object touched while sorting;
    // the keys of some columns follow settings, read once per row
    const CSettingsHold hold;
    CCatalogItem* const* first = m_items.data();
    CCatalogItem* const* end = first + (last - m_items.begin());
    std::vector<uint32_t> order = OrderByKeyWindows(first, end, columnId, ascending);
    std::vector<std::pair<double, uint32_t>> numbers;
    if (order.empty() && MakeSortNumbers(first, end, columnId, numbers))
        order = OrderByNumbers(numbers, ascending);
    if (!order.empty()) {
        const std::vector<CCatalogItem*> before(first, end);
        for (size_t i = 0; i < order.size(); ++i)
            m_items[i] = before[order[i]];
        return;
    }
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

} // namespace vr
