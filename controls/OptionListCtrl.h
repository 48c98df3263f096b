#pragma once
// The check list of the settings pages: group heading rows and indented option rows, each
// option bound to an integer switch of its page (ticked while non-zero). A click on an option's
// box or text, or the space bar on the selected rows, flips the switch at once; the page reads
// its switches afterwards. An option may depend on another row: it is greyed and stays as it is
// while the other row does not allow it.
#include <wx/listctrl.h>

#include <vector>

class wxImageList;

namespace vr {

class COptionListCtrl : public wxListCtrl
{
public:
    // The images every image list of the control has at these places.
    static constexpr int kEmptyBoxImage = 1;
    static constexpr int kTickedBoxImage = 2;
    // The control's own list has a group picture here too.
    static constexpr int kGroupImage = 9;

    // How an option depends on the row it names.
    enum class Relation
    {
        None,
        // changeable only while that row is ticked
        Requires,
        // changeable only while that row is not ticked
        Excludes,
    };

    COptionListCtrl(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxLC_REPORT | wxLC_NO_HEADER);
    ~COptionListCtrl() override;

    // Sets the images (null: the control's own; another list stays the owner's) and empties the
    // list; one column as wide as the list less a scroll bar and 8 pixels, or two of half that.
    void Init(wxImageList* images = nullptr, bool twoColumns = false);
    // Appends a group heading; an empty text adds nothing. Returns the row or -1.
    long AddGroup(const wxString& text, int image = kGroupImage);
    // Appends an option bound to `value` (not owned), one level in; an empty text or a null
    // switch adds nothing. Returns the row or -1.
    long AddOption(const wxString& text, int* value, long dependsOn = -1, Relation relation = Relation::None);
    // The second column's text of a row in the two-column form.
    void SetSecondText(long row, const wxString& text);

    // Flips the row's switch (non-zero becomes 0, 0 becomes 1) and its box; group rows, rows
    // out of range and options their dependency holds change nothing. True when it flipped.
    bool Toggle(long row);
    // Toggle on every selected row, in row order.
    void ToggleSelected();
    // Widens the column so that all columns together fill the client width when narrower.
    void FitColumn(int column);

    bool IsOption(long row) const;
    // Whether the option may change now (its dependency allows it).
    bool IsChangeable(long row) const;
    // The switch a row is bound to; null for a group row.
    int* GetBoundValue(long row) const;

private:
    struct Row
    {
        int* value = nullptr;
        long dependsOn = -1;
        Relation relation = Relation::None;
    };

    long AppendRow(const wxString& text, int image, const Row& row);
    bool IsTicked(long row) const;
    // Boxes and greyed texts after a switch changed.
    void RefreshRows();
    void OnLeftDown(wxMouseEvent& event);
    void OnMouseButton(wxMouseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void KeepSelection();

    std::vector<Row> m_rows;
    wxImageList* m_ownImages = nullptr;
    // the row selected last: a click beside the rows selects it again
    long m_mark = -1;
};

} // namespace vr
