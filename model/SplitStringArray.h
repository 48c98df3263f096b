#pragma once
// A list of texts that fills itself by splitting a text at separator characters.
#include <wx/string.h>

#include <cstddef>
#include <vector>

namespace vr {

class CSplitStringArray
{
public:
    CSplitStringArray() = default;

    // Appends the pieces of `text` between any of the `separators`, in order. With `trim`,
    // the text and every piece lose white space at both ends, so white-space separators such
    // as CR and LF collapse; without it two adjacent separators give an empty piece. A
    // separator at the very end gives no empty piece after it.
    void Split(const wxString& text, const wxString& separators, bool trim);

    size_t GetCount() const { return m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }
    const wxString& operator[](size_t i) const { return m_items[i]; }
    const std::vector<wxString>& Items() const { return m_items; }
    std::vector<wxString>::const_iterator begin() const { return m_items.begin(); }
    std::vector<wxString>::const_iterator end() const { return m_items.end(); }
    void Add(const wxString& item) { m_items.push_back(item); }
    void Clear() { m_items.clear(); }

private:
    std::vector<wxString> m_items;
};

} // namespace vr
