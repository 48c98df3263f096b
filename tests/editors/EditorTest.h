#pragma once
// What the editor tests share: acting on the item editor once it runs modally.
#include "editors/PropertySheetDlg.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/time.h>
#include <wx/uiaction.h>

#include <functional>
#include <optional>
#include <vector>

namespace vrtest {

// The modal item editor on the screen, or null.
inline vr::CPropertySheetDlg* RunningSheet()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (auto* sheet = dynamic_cast<vr::CPropertySheetDlg*>(window); sheet && sheet->IsModal())
            return sheet;
    return nullptr;
}

// Runs `act` on the sheet once it is modal and shown (from the event loop the sheet runs); a
// sheet that does not come within 10 seconds is a failure, and `act` is dropped.
inline void WhenSheetShown(std::function<void(vr::CPropertySheetDlg&)> act, wxLongLong deadline = 0)
{
    if (deadline == 0)
        deadline = wxGetLocalTimeMillis() + 10000;
    wxTheApp->CallAfter([act, deadline] {
        vr::CPropertySheetDlg* sheet = RunningSheet();
        if (!sheet || !sheet->IsShownOnScreen()) {
            if (wxGetLocalTimeMillis() > deadline) {
                ADD_FAILURE() << "the item editor did not show";
                return;
            }
            WhenSheetShown(act, deadline);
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

// Clicks a button of a page or dialog: the click event from the button itself, as a press sends it.
inline void ClickButton(wxWindow* button)
{
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

// Moves the pointer to the screen point without a click, turns the wheel a notch towards the
// user there and waits until the turn has been handled: a key pressed after it has come in. The
// windows that had the turn, in the order they had it (GTK turns its own drop-downs telling no
// window); none when the key did not come.
inline std::optional<std::vector<wxWindow*>> TurnWheelAt(const wxPoint& screen)
{
    class WheelWatch : public wxEventFilter
    {
    public:
        WheelWatch() { wxEvtHandler::AddFilter(this); }
        ~WheelWatch() override { wxEvtHandler::RemoveFilter(this); }
        WheelWatch(const WheelWatch&) = delete;
        WheelWatch& operator=(const WheelWatch&) = delete;
        int FilterEvent(wxEvent& event) override
        {
            if (event.GetEventType() == wxEVT_MOUSEWHEEL)
                if (auto* window = wxDynamicCast(event.GetEventObject(), wxWindow))
                    reached.push_back(window);
            return Event_Skip;
        }
        std::vector<wxWindow*> reached;
    };
    wxUIActionSimulator sim;
    sim.MouseMove(screen);
    if (!PumpUntilPointerAt(screen))
        return std::nullopt;
    WheelWatch watch;
    InputWatch keys;
    // X and GTK keep the order of input: Shift, which nothing takes, comes after the turn
    if (!TurnWheel(1) || !sim.KeyDown(WXK_SHIFT) || !sim.KeyUp(WXK_SHIFT) || !keys.WaitForKey(WXK_SHIFT))
        return std::nullopt;
    return watch.reached;
}

} // namespace vrtest

#include "editors/ItemPage.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/odcombo.h>
#include <wx/stattext.h>
#include <wx/textentry.h>

namespace vrtest {

// Every window inside `parent`, depth first.
inline void ForEachDescendant(wxWindow* parent, const std::function<void(wxWindow*)>& visit)
{
    for (wxWindow* child : parent->GetChildren()) {
        visit(child);
        ForEachDescendant(child, visit);
    }
}

// Whether the window takes a value from the user (not a label, a heading or a button).
inline bool IsField(wxWindow* w)
{
    return dynamic_cast<wxTextEntry*>(w) || dynamic_cast<wxItemContainer*>(w) || dynamic_cast<wxCheckBox*>(w) ||
           dynamic_cast<wxDatePickerCtrlBase*>(w);
}

// The label (a static text, a painted one, or a check box) showing `label`, "&" included; null
// when none does.
inline wxWindow* FindLabel(wxWindow* page, const wxString& label)
{
    wxWindow* found = nullptr;
    ForEachDescendant(page, [&](wxWindow* w) {
        const bool caption = dynamic_cast<wxCheckBox*>(w) || (dynamic_cast<wxControl*>(w) && !IsField(w));
        if (!found && caption && w->GetLabel() == label)
            found = w;
    });
    return found;
}

// The field the user sees right of a label: the nearest input control on the label's line.
inline wxWindow* FieldBeside(wxWindow* page, const wxString& label)
{
    wxWindow* caption = FindLabel(page, label);
    if (!caption)
        return nullptr;
    const wxRect at = caption->GetScreenRect();
    const int middle = at.y + at.height / 2;
    wxWindow* best = nullptr;
    int bestDistance = 0;
    ForEachDescendant(page, [&](wxWindow* w) {
        if (w == caption || !w->IsShown() || !IsField(w))
            return;
        const wxRect r = w->GetScreenRect();
        if (r.x <= at.x || middle < r.y - 4 || middle > r.GetBottom() + 4)
            return;
        const int distance = r.x - at.GetRight();
        if (!best || distance < bestDistance) {
            best = w;
            bestDistance = distance;
        }
    });
    return best;
}

// Types a text into an edit or an editable combo box as the user would (the text events follow).
inline bool TypeInto(wxWindow* field, const wxString& text)
{
    auto* entry = dynamic_cast<wxTextEntry*>(field);
    if (!entry)
        return false;
    field->SetFocus();
    entry->SetValue(text);
    return true;
}

// Chooses the line of a drop-down list with exactly that text, telling the control as a click
// would.
inline bool ChooseInList(wxWindow* field, const wxString& text)
{
    auto* items = dynamic_cast<wxItemContainer*>(field);
    if (!items)
        return false;
    const int index = items->FindString(text, true);
    if (index == wxNOT_FOUND)
        return false;
    items->SetSelection(index);
    wxCommandEvent chosen(wxEVT_COMBOBOX, field->GetId());
    chosen.SetEventObject(field);
    chosen.SetInt(index);
    field->ProcessWindowEvent(chosen);
    return true;
}

// The page of the sheet whose tab caption is `caption` ("&" included); null when none is.
inline vr::CItemPage* PageNamed(vr::CPropertySheetDlg& sheet, const wxString& caption)
{
    for (size_t i = 0; i < sheet.GetItemPageCount(); ++i)
        if (sheet.GetPageCaption(i) == caption)
            return sheet.GetItemPage(i);
    return nullptr;
}

// Shows the page's tab as a click on it would; false when the sheet stays on another tab.
inline bool ShowPage(vr::CPropertySheetDlg& sheet, vr::CItemPage* page)
{
    const int index = page ? sheet.GetBookCtrl()->FindPage(page) : wxNOT_FOUND;
    if (index == wxNOT_FOUND)
        return false;
    sheet.GetBookCtrl()->SetSelection(static_cast<size_t>(index));
    return sheet.GetBookCtrl()->GetSelection() == index;
}

} // namespace vrtest
