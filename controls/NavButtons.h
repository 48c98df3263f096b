#pragma once
// The first, previous, next and last buttons that let an editor step through the rows of the
// list it was opened from without closing. The group answers which object lies in each
// direction and places the buttons left of the dialog's OK button; the dialog handles their
// clicks (the ids below, as wxEVT_BUTTON) and moves on to the object the group names.
#include "controls/ImageButton.h"

#include <wx/weakref.h>

#include <array>

namespace vr {

class CCatalogItem;
class INavigationRows;

class CNavButtons
{
public:
    static constexpr wxWindowID kFirstId = 14021;
    static constexpr wxWindowID kPrevId = 14022;
    static constexpr wxWindowID kNextId = 14023;
    static constexpr wxWindowID kLastId = 14024;

    CNavButtons() = default;
    ~CNavButtons();
    CNavButtons(const CNavButtons&) = delete;
    CNavButtons& operator=(const CNavButtons&) = delete;

    // The owner sets both before creating the buttons and updates the object after every move;
    // the group owns neither.
    INavigationRows* m_list = nullptr;
    CCatalogItem* m_current = nullptr;

    // The neighbour one row away, or the first or last row (`toEnd`, and only when there is
    // one row or more in that direction); null when there is none or it is another kind.
    CCatalogItem* GetNeighbour(bool backwards, bool toEnd) const;
    CCatalogItem* GetPrev() const { return GetNeighbour(true, false); }
    CCatalogItem* GetNext() const { return GetNeighbour(false, false); }
    CCatalogItem* GetFirst() const { return GetNeighbour(true, true); }
    CCatalogItem* GetLast() const { return GetNeighbour(false, true); }
    bool HasPrev() const { return GetPrev() != nullptr; }
    bool HasNext() const { return GetNext() != nullptr; }
    INavigationRows* GetList() const { return m_list; }
    // The object a click on the button with `id` moves to; null for another id.
    CCatalogItem* GetTarget(wxWindowID id) const;

    // Makes the four buttons as children of `parent` with their arrows and the parent's font.
    void Create(wxWindow* parent);
    bool IsCreated() const { return m_buttons[0].get() != nullptr; }
    // First and previous only when there is a previous object, next and last only when there
    // is a next one; call after every move.
    void UpdateEnabled();
    // A disabled previous button passes the focus to next, a disabled next one to previous.
    void PassFocusFromDisabled();
    // Places the buttons in a row left of the dialog's OK button (wxID_OK), as high as it,
    // each half as wide, with 5-pixel gaps.
    void Layout(wxWindow* dialog);
    // The rectangles of first, previous, next and last beside an OK button at `ok`.
    static std::array<wxRect, 4> PlaceBeside(const wxRect& ok);

    CImageButton* GetButton(int index) const { return m_buttons[index]; }

private:
    // First, previous, next, last; cleared when the parent window destroys them first.
    std::array<wxWeakRef<CImageButton>, 4> m_buttons;
};

// The arrow pictures of the four buttons (first, previous, next, last), drawn in the colour
// of button text on a transparent ground.
wxBitmap MakeNavArrow(int index, int size = 16);

} // namespace vr
