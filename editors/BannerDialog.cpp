/*
 * Puts a dialog's finished fields over an OK and Cancel row, adds the banner and sizes the dialog;
 * the fields must already be in their sizer.
 */
#include "editors/BannerDialog.h"

#include "controls/ImageButton.h"
#include "controls/SideBanner.h"

#include <wx/dialog.h>
#include <wx/sizer.h>

namespace vr {

CSideBanner* FrameBannerDialog(wxDialog* dialog, wxSizer* fields, int gap, const wxSize& buttonSize,
                               CImageButton** ok, CImageButton** cancel, const wxBitmap& icon,
                               const wxString& title, const wxString& caption)
{
    wxSizer* buttons = NewOkCancelRow(dialog, buttonSize, ok, cancel);
    auto* top = new wxBoxSizer(wxVERTICAL);
    top->Add(fields, 0, wxEXPAND | wxALL, gap);
    top->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, gap);
    dialog->SetSizerAndFit(top);

    auto* banner = new CSideBanner;
    NewGUI_ConfigSideBanner(banner, dialog);
    banner->SetIcon(icon);
    banner->SetTitle(title);
    banner->SetCaption(caption);
    // The first fit knew nothing of the banner, so the minimum size is worked out again once its
    // texts are set.
    top->SetSizeHints(dialog);
    return banner;
}

} // namespace vr
