#include "controls/DropDownWheel.h"

#include <wx/choice.h>
#include <wx/odcombo.h>
#include <wx/window.h>

// wx links GTK; its headers are not needed for these calls.
extern "C" {
unsigned long g_signal_connect_data(void* instance, const char* signal, void (*handler)(), void* data,
                                    void (*destroyData)(void*, void*), int flags);
void* gtk_widget_get_parent(void* widget);
void gtk_propagate_event(void* widget, void* event);
int gdk_event_get_event_type(const void* event);
}

namespace vr {

namespace {

constexpr int kGdkScroll = 31; // GDK_SCROLL

// GTK's "event" comes before the "scroll-event" that wx and GTK's combo box turn the list by.
int OnEvent(void* widget, void* event, void* data)
{
    if (gdk_event_get_event_type(event) != kGdkScroll)
        return 0;
    auto* dropDown = static_cast<wxWindow*>(data);
    if (dropDown->IsDescendant(wxWindow::FindFocus()))
        return 0;
    // on from the widget's parent, as a wheel over a part of the drop-down that does not take it
    if (void* parent = gtk_widget_get_parent(widget))
        gtk_propagate_event(parent, event);
    return 1;
}

bool IsDropDown(wxWindow* window)
{
    // GTK's wxComboBox is a wxChoice
    return dynamic_cast<wxChoice*>(window) || dynamic_cast<wxOwnerDrawnComboBox*>(window);
}

} // namespace

void WheelTurnsOnlyFocusedDropDowns(wxWindow* window)
{
    if (!window)
        return;
    if (IsDropDown(window)) {
        // the widget goes before its window, and the handler with it
        if (void* widget = window->GetHandle())
            g_signal_connect_data(widget, "event", reinterpret_cast<void (*)()>(&OnEvent), window, nullptr, 0);
        return;
    }
    for (wxWindow* child : window->GetChildren())
        WheelTurnsOnlyFocusedDropDowns(child);
}

} // namespace vr
