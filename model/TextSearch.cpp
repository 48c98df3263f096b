#include "model/TextSearch.h"

#include "base/NumberFormat.h"

namespace vr {

bool TextContains(const wxString& text, const wxString& part, bool caseSensitive)
{
    if (caseSensitive)
        return text.find(part) != wxString::npos;
    // folded as compared, character by character: Find asks this of every field of every item,
    // and folded copies of both texts cost more than the search
    const size_t n = text.length(), m = part.length();
    if (m > n)
        return false;
    const wxStringCharType* const t = text.wx_str();
    const wxStringCharType* const p = part.wx_str();
    for (size_t i = 0; i + m <= n; ++i) {
        size_t k = 0;
        while (k < m && FoldCase(static_cast<wint_t>(t[i + k])) == FoldCase(static_cast<wint_t>(p[k])))
            ++k;
        if (k == m)
            return true;
    }
    return false;
}

} // namespace vr
