#include "controls/DropDownWheel.h"

#include <wx/choice.h>
#include <wx/odcombo.h>
#include <wx/spinbutt.h>
#include <wx/spinctrl.h>
#include <wx/window.h>

// wx links GTK; its headers are not needed for these calls.
extern "C" {
unsigned long g_signal_connect_data(void* instance, const char* signal, void (*handler)(), void* data,
                                    void (*destroyData)(void*, void*), int flags);
unsigned long g_signal_handler_find(void* instance, int mask, unsigned signalId, unsigned detail, void* closure,
                                    void* func, void* data);
void* gtk_widget_get_parent(void* widget);
void gtk_propagate_event(void* widget, void* event);
int gdk_event_get_event_type(const void* event);
}

namespace vr {

namespace {

constexpr int kGdkScroll = 31;            // GDK_SCROLL
constexpr int kMatchFuncAndData = 8 | 16; // G_SIGNAL_MATCH_FUNC | G_SIGNAL_MATCH_DATA

// GTK's "event" comes before the "scroll-event" that wx, GTK's combo box and spin button turn the
// value by.
int OnEvent(void* widget, void* event, void* data)
{
    if (gdk_event_get_event_type(event) != kGdkScroll)
        return 0;
    auto* control = static_cast<wxWindow*>(data);
    if (control->IsDescendant(wxWindow::FindFocus()))
        return 0;
    // on from the widget's parent, as a wheel over a part of the control that does not take it
    if (void* parent = gtk_widget_get_parent(widget))
        gtk_propagate_event(parent, event);
    return 1;
}

bool TurnsByWheel(wxWindow* window)
{
    // GTK's wxComboBox (and wxBitmapComboBox with it) is a wxChoice
    return dynamic_cast<wxChoice*>(window) || dynamic_cast<wxOwnerDrawnComboBox*>(window) ||
           dynamic_cast<wxSpinCtrl*>(window) || dynamic_cast<wxSpinCtrlDouble*>(window) ||
           dynamic_cast<wxSpinButton*>(window);
}

} // namespace

void WheelTurnsOnlyWhenFocused(wxWindow* window)
{
    if (!window || !TurnsByWheel(window))
        return;
    void* widget = window->GetHandle();
    auto* handler = reinterpret_cast<void (*)()>(&OnEvent);
    if (!widget || g_signal_handler_find(widget, kMatchFuncAndData, 0, 0, nullptr, reinterpret_cast<void*>(handler),
                                         window))
        return;
    // the widget goes before its window, and the handler with it
    g_signal_connect_data(widget, "event", handler, window, nullptr, 0);
}

} // namespace vr
