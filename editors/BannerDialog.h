#pragma once
// The frame of the editors' small dialogs: the fields over a right-aligned OK and Cancel row and
// the coloured banner across the top.
#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDialog;
class wxSizer;

namespace vr {

class CImageButton;
class CSideBanner;

// `fields` over the OK and Cancel row, `gap` around both, the banner on top with its picture and
// texts; the dialog then takes the size that shows it all (the banner's texts included). The
// banner is returned for texts set later.
CSideBanner* FrameBannerDialog(wxDialog* dialog, wxSizer* fields, int gap, const wxSize& buttonSize,
                               CImageButton** ok, CImageButton** cancel, const wxBitmap& icon,
                               const wxString& title, const wxString& caption);

} // namespace vr
