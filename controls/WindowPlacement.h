#pragma once
// Where a window the program places opens, under a window manager too. A manager maps a window
// where it waits on the X server, which for a new window is the screen's top-left corner, so
// the window is moved to its place before it is first mapped. A manager may still put a window
// shown a second time in a run at that corner (and at its minimum size), so the place is given
// again once the manager has mapped the window; until then the window's own idea of its place
// is the manager's, not the user's.
#include <wx/gdicmn.h>

class wxTopLevelWindow;

namespace vr {

// From now on the window, once GTK has made it on the X server, goes to the place wx has for it
// before it is first mapped: GTK makes it at the screen's corner, and wx holds it back there
// until the manager has told the size of its frame. CWindowPlacement does this itself.
void PlaceBeforeFirstMapping(wxTopLevelWindow* window);

// Where the window's frame stands on the screen, as the X server has it (the window's own place
// without a manager or while it is not shown). wx reckons the place from the frame size it last
// learned for windows of that style, and a dialog of the same style that has just closed leaves
// that at nothing under openbox: wx then gives the place of the window's inside.
wxPoint FramePosition(const wxTopLevelWindow* window);

class CWindowPlacement
{
public:
    // Follows the window's showing from now on; the object must live as long as the window.
    // `keepSize`: the size is given again too, else only the position.
    void Attach(wxTopLevelWindow* window, bool keepSize = true);
    // Sets the window's rectangle now and keeps its position for the showings to come.
    void Place(const wxRect& rect);
    // The rectangle to store when the window closes: the size given, changed by what the user
    // changed of it, and the position once the window has been placed on screen (the user may
    // have moved it since), else the one given.
    wxRect PlaceToStore() const;
    // Whether the window is on screen where it was given, or wherever the user took it since.
    bool IsSettled() const { return m_settled; }

private:
    void PlaceAgain();
    void NoteSize();
    wxRect CurrentPlace() const;

    wxTopLevelWindow* m_window = nullptr;
    wxRect m_rect;
    bool m_settled = false;
    bool m_keepSize = true;
    // The client size that stands for the size given. A window manager's frame may differ from
    // the one GTK reckoned with when the size was given (a dialog without a resize border
    // shown before has one a few pixels lower): GTK then changes the window's size or its
    // client's to suit, and that change is the frame's, not the user's.
    wxSize m_givenClient;
    wxSize m_lastClient;
    wxSize m_lastFrame;
};

} // namespace vr
