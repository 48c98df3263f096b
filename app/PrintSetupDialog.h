#pragma once
// File > Print Setup: GTK's print dialog chooses the printer, the paper and the orientation
// without printing anything.
#include <wx/cmndata.h>

class wxWindow;

namespace vr {

// Shows the dialog over `data` (print data of GTK's kind); on OK the choices are written back
// into `data` and the result is true. Cancel leaves `data` as it was.
bool RunPrintSetupDialog(wxWindow* parent, wxPrintData& data);

} // namespace vr
