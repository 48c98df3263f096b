/*
 * Holds a vector behind a pointer that is made when the first element or a reserve needs it and
 * dropped when the list is emptied. Reading members treat the missing vector as size 0; the adding
 * ones go through Items(), which makes it.
 */
#pragma once
// A list most objects leave empty (an item's pictures, links, attachments): one pointer until
// it holds something, where a std::vector always takes three. The usual vector operations, with
// plain pointers for iterators.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace vr {

template <class T>
class CRareVector
{
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;
    using size_type = size_t;

    CRareVector() = default;
    // `m_items` starts null, so the assignment finds an empty list to fill.
    CRareVector(const CRareVector& other) { *this = other; }
    // Moving hands over the vector itself: pointers to its elements stay good and the source is
    // left empty.
    CRareVector(CRareVector&&) noexcept = default;
    CRareVector& operator=(const CRareVector& other)
    {
        if (this == &other)
            return *this;
        // Asks for the size, not the pointer, as a list that was only reserved has a vector
        // without elements; its copy gets none.
        if (other.empty())
            m_items.reset();
        else if (m_items)
            *m_items = *other.m_items;
        else
            m_items = std::make_unique<std::vector<T>>(*other.m_items);
        return *this;
    }
    CRareVector& operator=(CRareVector&&) noexcept = default;

    size_t size() const { return m_items ? m_items->size() : 0; }
    bool empty() const { return size() == 0; }
    // For a list without a vector begin and end are both null, so a loop over it runs zero times.
    T* begin() { return m_items ? m_items->data() : nullptr; }
    T* end() { return begin() + size(); }
    const T* begin() const { return m_items ? m_items->data() : nullptr; }
    const T* end() const { return begin() + size(); }
    // Indexing, front and back go straight to the vector and need a list that is not empty.
    T& operator[](size_t i) { return (*m_items)[i]; }
    const T& operator[](size_t i) const { return (*m_items)[i]; }
    T& front() { return m_items->front(); }
    T& back() { return m_items->back(); }
    const T& front() const { return m_items->front(); }
    const T& back() const { return m_items->back(); }

    // Gives back the memory as well, including what reserve asked for.
    void clear() { m_items.reset(); }
    void reserve(size_t n)
    {
        if (n)
            Items().reserve(n);
    }
    void resize(size_t n)
    {
        if (n == 0)
            clear();
        else
            Items().resize(n);
    }
    void push_back(const T& item) { Items().push_back(item); }
    void push_back(T&& item) { Items().push_back(std::move(item)); }
    template <class... Args>
    T& emplace_back(Args&&... args)
    {
        return Items().emplace_back(std::forward<Args>(args)...);
    }
    T* erase(const T* at) { return erase(at, at + 1); }
    // The list must hold something, and both pointers must come from it. Removing the last element
    // drops the vector and returns null, which equals the new end(), so an erasing loop still
    // stops.
    T* erase(const T* first, const T* last)
    {
        const auto from = first - begin();
        m_items->erase(m_items->begin() + from, m_items->begin() + (last - begin()));
        if (m_items->empty()) {
            m_items.reset();
            return nullptr;
        }
        return begin() + from;
    }
    // An empty range makes no vector. As with std::vector, the range must not lie in this list.
    template <class It>
    void insert(const T* at, It first, It last)
    {
        if (first == last)
            return;
        // Taken before Items() can create the vector: in an empty list `at` and begin() are both
        // null, which gives 0.
        const auto offset = at - begin();
        std::vector<T>& items = Items();
        items.insert(items.begin() + offset, first, last);
    }

private:
    std::vector<T>& Items()
    {
        if (!m_items)
            m_items = std::make_unique<std::vector<T>>();
        return *m_items;
    }

    std::unique_ptr<std::vector<T>> m_items;
};

} // namespace vr
