#pragma once
// What an auto-completion list shows and selects, apart from any window: the candidates, the
// ones that begin with the typed text, the selected row and the first row in view. The list
// window draws from this; tests drive it without a display.
#include <wx/string.h>

#include <unordered_set>
#include <vector>

namespace vr {

class CAutoCompleteMatches
{
public:
    // At most this many rows show without scrolling.
    static constexpr int kMaxVisibleRows = 8;

    enum class Key
    {
        PageUp,
        PageDown,
        Home,
        End,
        Up,
        Down,
    };

    // Appends the text unless an equal string (case-sensitive) is there; false when it was.
    bool AddCandidate(const wxString& text);
    // Forgets the candidates and the matches.
    void Clear();
    const std::vector<wxString>& GetCandidates() const { return m_candidates; }

    // The candidates that begin with the text, case-blind, sorted case-blind. False when the
    // list has nothing to show (empty text or no match); an empty text leaves the matches.
    // A changed number of matches drops the selection.
    bool Filter(const wxString& text);
    const std::vector<wxString>& GetMatches() const { return m_matches; }
    int GetCount() const { return static_cast<int>(m_matches.size()); }
    // Rows the list is high: all matches, but not more than fit without scrolling.
    int GetVisibleRows() const;

    int GetSelection() const { return m_selection; }
    void SetSelection(int row) { m_selection = row; }
    int GetTopRow() const { return m_top; }
    void SetRowsPerPage(int rows) { m_rowsPerPage = rows; }
    int GetRowsPerPage() const { return m_rowsPerPage; }
    // Whether the matches need a scroll bar at the present page size.
    bool NeedsScrolling() const { return GetCount() - 1 >= m_rowsPerPage; }

    // Moves the selection by the key, wrapping at both ends, and scrolls it into view;
    // returns the selected text.
    wxString SelectByKey(Key key);
    // The match at the selection, or the first one when nothing valid is selected; empty
    // when there are no matches.
    wxString GetSelectedText() const;
    // Scrolls so the row is in view; whether the top row moved.
    bool EnsureVisible(int row);
    // Puts the top row at `top`, kept within the matches; whether it moved.
    bool ScrollTo(int top);
    // After the matches or the page size changed: no empty rows below the last match.
    void FitTopRow();
    // The list was hidden: nothing selected, first row at the top.
    void ResetView();

private:
    std::vector<wxString> m_candidates;
    // The same texts, so that adding a long list takes no quadratic time.
    std::unordered_set<wxString> m_known;
    std::vector<wxString> m_matches;
    int m_selection = -1;
    int m_top = 0;
    int m_rowsPerPage = kMaxVisibleRows;
};

} // namespace vr
