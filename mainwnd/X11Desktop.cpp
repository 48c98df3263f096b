/*
 * Answers questions about lock keys and widget layout, and raises another process's windows, by
 * calling Xlib, XKB and GTK directly. The X11 queries start from the connection wx already holds
 * and give up when there is none. Raising goes from the list of top-level windows to each one's
 * process id property, then sends an activation request for every match. The layout checks ask GTK
 * and GDK instead and need no X11 display.
 */
#include "mainwnd/X11Desktop.h"

#include <wx/utils.h>
#include <wx/window.h>

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

// GTK's and GDK's own calls (wx links GTK; its headers are not needed for these few).
extern "C" {
// With no header to check against, these must match the library's C signatures; the GDK window
// travels as an untyped pointer.
int gtk_widget_get_allocated_width(GtkWidget* widget);
void* gtk_widget_get_window(GtkWidget* widget);
int gdk_window_get_state(void* window);
}

namespace vr {

namespace {

// The connection belongs to wx, so callers must not close it. Null on any other display type.
Display* X11Display()
{
    const wxDisplayInfo info = wxGetDisplayInfo();
    return info.type == wxDisplayX11 ? static_cast<Display*>(info.dpy) : nullptr;
}

bool Indicator(Display* display, const char* name)
{
    // True means look up without creating: a name the server has never seen gives None and reads
    // as off.
    const Atom atom = XInternAtom(display, name, True);
    if (atom == None)
        return false;
    int index = 0;
    Bool on = False;
    XkbIndicatorMapRec map{};
    Bool real = False;
    if (!XkbGetNamedIndicator(display, atom, &index, &on, &map, &real))
        return false;
    return on != False;
}

// A window property of 32-bit items (XGetWindowProperty hands them out as longs).
std::vector<unsigned long> CardinalProperty(Display* display, Window window, Atom property, Atom type)
{
    std::vector<unsigned long> values;
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so at most 4096 items are read and a longer property is cut
    // there.
    if (XGetWindowProperty(display, window, property, 0, 4096, False, type, &actualType, &format, &count, &after,
                           &data) == Success &&
        data) {
        // On a type mismatch Xlib still succeeds but returns no items; the buffer must be freed
        // either way.
        if (actualType == type && format == 32) {
            const auto* items = reinterpret_cast<const unsigned long*>(data);
            values.assign(items, items + count);
        }
        XFree(data);
    }
    return values;
}

void Activate(Display* display, Window window)
{
    const Atom active = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = active;
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;   // from a pager: window managers honour it
    event.xclient.data.l[1] = CurrentTime;
    const Window root = DefaultRootWindow(display);
    // Window managers select these substructure events on the root window, so the request goes
    // there and not to the target.
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XMapRaised(display, window);
}

// Top-level windows: the window manager's client list, else the children of the root window.
std::vector<Window> TopLevelWindows(Display* display)
{
    const Window root = DefaultRootWindow(display);
    std::vector<Window> windows;
    const Atom clientList = XInternAtom(display, "_NET_CLIENT_LIST", True);
    if (clientList != None)
        for (unsigned long w : CardinalProperty(display, root, clientList, XA_WINDOW))
            windows.push_back(static_cast<Window>(w));
    // Also reached when the list property exists but is empty or has another type.
    if (windows.empty()) {
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display, root, &rootReturn, &parent, &children, &count) && children) {
            windows.assign(children, children + count);
            XFree(children);
        }
    }
    return windows;
}

} // namespace

// On false the three outputs are left untouched.
bool QueryLockKeys(bool& caps, bool& num, bool& scroll)
{
    Display* display = X11Display();
    if (!display)
        return false;
    caps = Indicator(display, "Caps Lock");
    num = Indicator(display, "Num Lock");
    scroll = Indicator(display, "Scroll Lock");
    return true;
}

int NativeAllocatedWidth(const wxWindow* window)
{
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    return widget ? gtk_widget_get_allocated_width(widget) : 0;
}

bool IsShownAtItsSize(const wxWindow* window)
{
    // GDK keeps the window withdrawn until the X server reports it mapped; GTK lays it out at
    // its real size a little later (first at a pixel or two, or at its smallest)
    constexpr int kWithdrawn = 1 << 0;
    // A null window or a widget not yet realized ends in false before GDK is asked for a state.
    GtkWidget* widget = window ? window->GetHandle() : nullptr;
    void* native = widget ? gtk_widget_get_window(widget) : nullptr;
    return native && window->IsShown() && (gdk_window_get_state(native) & kWithdrawn) == 0 &&
           gtk_widget_get_allocated_width(widget) == window->GetClientSize().x;
}

bool RaiseWindowsOfProcess(long pid)
{
    Display* display = X11Display();
    if (!display || pid <= 0)
        return false;
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", True);
    if (pidAtom == None)
        return false;
    bool raised = false;
    for (Window window : TopLevelWindows(display)) {
        const std::vector<unsigned long> value = CardinalProperty(display, window, pidAtom, XA_CARDINAL);
        // No break after a match: a process with three windows gets all three raised.
        if (value.size() == 1 && static_cast<long>(value[0]) == pid) {
            Activate(display, window);
            raised = true;
        }
    }
    // The requests only sit in Xlib's output buffer until flushed, and nothing here waits for a
    // reply that would send them.
    XFlush(display);
    return raised;
}

} // namespace vr
