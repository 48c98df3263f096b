#pragma once
// The main frame's docking manager. wxAuiManager answers every size change of the frame with a
// layout and, on GTK 3, a paint of the whole frame there and then (its Repaint is Refresh and
// Update), before the paint the size change brings anyway: at start-up the list, the bars and
// the tree were painted twice or three times over before the window went idle. This one lays
// the panes out and leaves the paint to the next pass of the event loop.
#include <wx/aui/framemanager.h>

namespace vr {

class CDockManager : public wxAuiManager
{
public:
    CDockManager() { Bind(wxEVT_SIZE, &CDockManager::OnFrameSize, this); }

private:
    void OnFrameSize(wxSizeEvent& event)
    {
        wxWindow* frame = GetManagedWindow();
        if (!frame) {
            event.Skip();
            return;
        }
        DoFrameLayout();
        frame->Refresh();
        // the frame sees the size as it did after wxAuiManager's own handler
        if (wxEvtHandler* next = GetNextHandler())
            next->ProcessEventLocally(event);
    }
};

} // namespace vr
