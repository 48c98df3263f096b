#include "mainwnd/WindowPlacement.h"

#include <wx/toplevel.h>

namespace vr {

void CWindowPlacement::Attach(wxTopLevelWindow* window, bool keepSize)
{
    m_window = window;
    m_keepSize = keepSize;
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
}

wxRect CWindowPlacement::CurrentPlace() const
{
    // the size is the user's at any time, the position only once the manager is done with it
    wxRect rect = m_window->GetRect();
    if (!m_settled)
        rect.SetPosition(m_rect.GetPosition());
    return rect;
}

wxRect CWindowPlacement::PlaceToStore() const
{
    return m_window && m_window->IsShown() ? CurrentPlace() : m_rect;
}

} // namespace vr
