#include "controls/WindowPlacement.h"

#include <wx/toplevel.h>

// wx links GTK; its headers are not needed for these calls.
extern "C" {
void* gtk_widget_get_window(void* widget);
int gtk_widget_get_mapped(void* widget);
void gdk_window_move(void* window, int x, int y);
struct VrGdkRectangle
{
    int x, y, width, height;
};
void gdk_window_get_frame_extents(void* window, VrGdkRectangle* rect);
unsigned long g_signal_connect_data(void* instance, const char* signal, void (*handler)(), void* data,
                                    void (*destroyData)(void*, void*), int flags);
}

namespace vr {

namespace {

constexpr int kConnectAfter = 1;

// GTK has made the window on the X server, not shown yet: there it goes to wx's place for it.
void OnRealized(void* widget, void* data)
{
    void* native = gtk_widget_get_window(widget);
    if (!native || gtk_widget_get_mapped(widget))
        return;
    // wx has not heard of any other place yet: its own is the one it was given
    const wxPoint place = static_cast<wxTopLevelWindow*>(data)->GetPosition();
    gdk_window_move(native, place.x, place.y);
}

} // namespace

void PlaceBeforeFirstMapping(wxTopLevelWindow* window)
{
    // wx's own notice of the window's making comes once its inside is made, while it is mapped
    if (void* widget = window->GetHandle())
        g_signal_connect_data(widget, "realize", reinterpret_cast<void (*)()>(&OnRealized), window, nullptr,
                              kConnectAfter);
}

wxPoint FramePosition(const wxTopLevelWindow* window)
{
    void* widget = window->GetHandle();
    void* native = widget && gtk_widget_get_mapped(widget) ? gtk_widget_get_window(widget) : nullptr;
    if (!native)
        return window->GetPosition();
    VrGdkRectangle frame{};
    gdk_window_get_frame_extents(native, &frame);
    return wxPoint(frame.x, frame.y);
}

void CWindowPlacement::Attach(wxTopLevelWindow* window, bool keepSize)
{
    m_window = window;
    m_keepSize = keepSize;
    PlaceBeforeFirstMapping(window);
    window->Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (!event.IsShown()) {
            // where the user left it is where it opens next
            m_rect = CurrentPlace();
            m_settled = false;
            return;
        }
        // the event comes once the window is mapped, where the manager put it; a later call
        // would undo a place or size given to the window since
        PlaceAgain();
    });
    window->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        event.Skip();
        NoteSize();
    });
}

void CWindowPlacement::Place(const wxRect& rect)
{
    m_rect = rect;
    if (m_window)
        m_window->SetSize(rect);
}

void CWindowPlacement::PlaceAgain()
{
    if (!m_window || !m_window->IsShown())
        return;
    if (!m_rect.IsEmpty()) {
        // the manager may have shrunk it to its minimum too
        const wxRect rect(m_rect.GetPosition(), m_keepSize ? m_rect.GetSize() : m_window->GetSize());
        if (rect != m_window->GetRect())
            m_window->SetSize(rect);
    }
    m_settled = true;
    m_givenClient = m_lastClient = m_window->GetClientSize();
    m_lastFrame = m_window->GetSize() - m_lastClient;
}

void CWindowPlacement::NoteSize()
{
    if (!m_settled || !m_window)
        return;
    const wxSize client = m_window->GetClientSize();
    const wxSize frame = m_window->GetSize() - client;
    // a new frame: whatever the client gained or lost with it is no change of the user's
    if (frame != m_lastFrame)
        m_givenClient += client - m_lastClient;
    m_lastClient = client;
    m_lastFrame = frame;
}

wxRect CWindowPlacement::CurrentPlace() const
{
    // the position is the user's once the manager is done with the window; the size is the one
    // given, with what the user added or took away (not the frame GTK learned of meanwhile)
    wxRect rect = m_window->GetRect();
    if (!m_settled) {
        rect.SetPosition(m_rect.GetPosition());
        return rect;
    }
    if (m_keepSize && !m_rect.IsEmpty())
        rect.SetSize(m_rect.GetSize() + m_window->GetClientSize() - m_givenClient);
    return rect;
}

wxRect CWindowPlacement::PlaceToStore() const
{
    return m_window && m_window->IsShown() ? CurrentPlace() : m_rect;
}

} // namespace vr
