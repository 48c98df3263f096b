/*
 * Turns a pool of unique candidates into the sorted matches for a typed prefix, then moves a
 * selected row and a top row over them. Filter rebuilds the matches and refits the top row; the
 * key, scroll and text calls work on that result, so they follow it.
 */
#include "controls/AutoCompleteMatches.h"

#include "base/NumberFormat.h"

#include <algorithm>

namespace vr {

bool CAutoCompleteMatches::AddCandidate(const wxString& text)
{
    if (!m_known.insert(text).second)
        return false;
    m_candidates.push_back(text);
    return true;
}

void CAutoCompleteMatches::Clear()
{
    // Selection and top row keep their values here; ResetView is what puts them back.
    m_candidates.clear();
    m_known.clear();
    m_matches.clear();
}

bool CAutoCompleteMatches::Filter(const wxString& text)
{
    if (text.empty())
        return false;
    const size_t before = m_matches.size();
    m_matches.clear();
    // Unicode's case rules whatever the locale, so accented and non-Latin letters match
    // case-blind too.
    const wxString key = FoldCaseText(text);
    for (const wxString& candidate : m_candidates) {
        if (candidate.length() >= key.length() &&
            FoldCaseText(candidate.Left(key.length())) == key)
            m_matches.push_back(candidate);
    }
    // Only the count is compared: going from three matches to three different ones keeps the
    // selected row number, which may now hold another text.
    if (m_matches.size() != before)
        m_selection = -1;
    // Stable, so candidates differing only in case keep the order they were added in.
    std::stable_sort(m_matches.begin(), m_matches.end(),
                     [](const wxString& a, const wxString& b) { return CompareText(a, b, false) < 0; });
    FitTopRow();
    return !m_matches.empty();
}

int CAutoCompleteMatches::GetVisibleRows() const
{
    return std::min(GetCount(), kMaxVisibleRows);
}

wxString CAutoCompleteMatches::SelectByKey(Key key)
{
    const int n = GetCount();
    const int p = m_rowsPerPage;
    int s = m_selection;
    switch (key) {
    case Key::PageUp:
        s = std::max(s - p, 0);
        break;
    case Key::PageDown:
        s = std::min(s + p, n - 1);
        break;
    case Key::Home:
        s = 0;
        break;
    case Key::End:
        s = n - 1;
        break;
    case Key::Up:
        --s;
        break;
    case Key::Down:
        ++s;
        break;
    }
    // Pages stop at the ends, so in practice the arrows wrap. With nothing selected (-1), Down
    // gives row 0 and Up gives -2, which becomes the last row.
    if (s < 0)
        s = n - 1;
    else if (s >= n)
        s = 0;
    m_selection = s;
    EnsureVisible(s);
    return GetSelectedText();
}

wxString CAutoCompleteMatches::GetSelectedText() const
{
    if (m_matches.empty())
        return wxString();
    if (m_selection < 0 || m_selection >= GetCount())
        return m_matches.front();
    return m_matches[static_cast<size_t>(m_selection)];
}

bool CAutoCompleteMatches::EnsureVisible(int row)
{
    const int n = GetCount();
    const int p = m_rowsPerPage;
    if (row > m_top) {
        if (row < m_top + p)
            return false;
        // Scrolls no further than needed: with 20 matches, 8 rows and top 0, row 10 moves the top
        // to 3.
        while (m_top < row && m_top < n - p && m_top + p <= row)
            ++m_top;
        return true;
    }
    if (row == m_top)
        return false;
    while (m_top > 0) {
        --m_top;
        if (row >= m_top)
            break;
    }
    return true;
}

bool CAutoCompleteMatches::ScrollTo(int top)
{
    const int old = m_top;
    // The outer max wins for short lists: 5 matches on 8 rows give -3, hence 0.
    m_top = std::max(0, std::min(top, GetCount() - m_rowsPerPage));
    return m_top != old;
}

void CAutoCompleteMatches::FitTopRow()
{
    // With 8 rows and top 4, shrinking to 10 matches pulls the top back to 2.
    if (GetCount() < m_top + m_rowsPerPage)
        m_top = std::max(GetCount() - m_rowsPerPage, 0);
}

void CAutoCompleteMatches::ResetView()
{
    m_selection = -1;
    m_top = 0;
}

} // namespace vr
