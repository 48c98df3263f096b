#include "controls/Scrollbars.h"

#include <wx/window.h>

// wx links GTK; its headers are not needed for these calls.
extern "C" {
unsigned long gtk_scrolled_window_get_type();
int g_type_check_instance_is_a(void* instance, unsigned long type);
void gtk_scrolled_window_set_overlay_scrolling(void* window, int overlay);
}

namespace vr {

void ShowScrollbarsAlways(wxWindow* window)
{
    void* widget = window ? window->GetHandle() : nullptr;
    if (widget && g_type_check_instance_is_a(widget, gtk_scrolled_window_get_type()))
        gtk_scrolled_window_set_overlay_scrolling(widget, 0);
}

} // namespace vr
