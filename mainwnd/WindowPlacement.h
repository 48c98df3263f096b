#pragma once
// Where a window the program places opens, under a window manager too. A manager may put a
// window shown a second time in a run at the screen's top-left corner, whatever place the
// program gave before showing it (and at its minimum size), so the place is given again once
// the manager has mapped the window; and until then the window's own idea of its place is the manager's, not the user's.
#include <wx/gdicmn.h>

class wxTopLevelWindow;

namespace vr {

class CWindowPlacement
{
public:
    // Follows the window's showing from now on; the object must live as long as the window.
    // `keepSize`: the size is given again too, else only the position.
    void Attach(wxTopLevelWindow* window, bool keepSize = true);
    // Sets the window's rectangle now and keeps its position for the showings to come.
    void Place(const wxRect& rect);
    // The rectangle to store when the window closes: the window's size, and its position once
    // it has been placed on screen (the user may have moved it since), else the one given.
    wxRect PlaceToStore() const;
    // Whether the window is on screen where it was given, or wherever the user took it since.
    bool IsSettled() const { return m_settled; }

private:
    void PlaceAgain();
    wxRect CurrentPlace() const;

    wxTopLevelWindow* m_window = nullptr;
    wxRect m_rect;
    bool m_settled = false;
    bool m_keepSize = true;
};

} // namespace vr
