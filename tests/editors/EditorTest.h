#pragma once
// What the editor tests share: acting on the item editor once it runs modally.
#include "editors/PropertySheetDlg.h"
#include "tests/gui/GuiTest.h"

#include <wx/app.h>

#include <functional>

namespace vrtest {

// The modal item editor on the screen, or null.
inline vr::CPropertySheetDlg* RunningSheet()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* sheet = dynamic_cast<vr::CPropertySheetDlg*>(window); sheet && sheet->IsModal())
            return sheet;
    return nullptr;
}

// Runs `act` on the sheet once it is modal and shown (from the event loop the sheet runs).
inline void WhenSheetShown(std::function<void(vr::CPropertySheetDlg&)> act)
{
    wxTheApp->CallAfter([act] {
        vr::CPropertySheetDlg* sheet = RunningSheet();
        if (!sheet || !sheet->IsShownOnScreen()) {
            WhenSheetShown(act);
            return;
        }
        act(*sheet);
    });
}

// Clicks a button of the sheet (OK, Cancel, the navigation buttons) as the user would.
inline void ClickSheetButton(vr::CPropertySheetDlg& sheet, int id)
{
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(sheet.FindWindow(id));
    sheet.ProcessWindowEvent(click);
}

} // namespace vrtest
