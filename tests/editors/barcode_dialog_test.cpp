// The barcode dialog: where it opens, the text it hands back and the place it remembers.
#include "tests/editors/EditorTest.h"
#include "tests/gui/DialogAnswers.h"

#include "controls/ImageButton.h"
#include "controls/SideBanner.h"
#include "editors/BarcodeDlg.h"
#include "editors/EditorSettings.h"

#include <gtest/gtest.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <functional>
#include <utility>

using namespace vr;
using namespace vrtest;

namespace {

// Puts the stored position back as it was.
class BarcodeDialogTest : public ::testing::Test
{
protected:
    // Runs after a failed ASSERT too, so a position stored by one test does not reach the next.
    void TearDown() override { SetBarcodeDialogPosition(m_before); }

    // The dialog on the screen, not modal: OK and Cancel hide it.
    static CBarcodeDlg* ShowDialog()
    {
        // The caller has to call Destroy and then wait with PumpUntilGone, as wxWidgets puts off
        // the deletion of a shown top level window.
        auto* dialog = new CBarcodeDlg;
        dialog->Show();
        EXPECT_TRUE(PumpUntilShown(dialog));
        // The window manager may still move a window that has just appeared, so positions are read
        // after things have settled.
        PumpUntilSettled();
        return dialog;
    }

    // Runs the dialog modally; `drive` runs once it is on the screen, as keys typed before it is
    // would go nowhere. A dialog left open ends with wxID_ABORT instead of hanging the test.
    static int RunModal(CBarcodeDlg* dialog, std::function<void()> drive)
    {
        // The qualified name is needed: this member hides the function of the same name in the
        // namespace.
        return vrtest::RunModal(*dialog, std::move(drive));
    }

private:
    // Read as the fixture is made, before a test can store anything else.
    wxPoint m_before = BarcodeDialogPosition();
};

} // namespace

TEST_F(BarcodeDialogTest, StoredCornerIsLimitedAndKeptOnADisplay)
{
    const wxRect fullHd(0, 0, 1920, 1080);
    const wxRect sxga(0, 0, 1280, 1024);
    const wxRect leftOfFullHd(-1280, 0, 1280, 1024);
    // The expected corners follow from this size: on the 1280 wide display x is at most 1280 - 360
    // = 920, and on the 768 high one y is at most 768 - 200 = 568.
    const wxSize size(360, 200);
    struct Case
    {
        const char* name;
        wxPoint stored;
        std::vector<wxRect> displays;
        wxPoint expected;
    };
    // The corner is first cut to 1000, 700 and then fitted to a display. The dialog's centre picks
    // the display: stored at x = -250 it is at -250 + 180 = -70, so the left one is chosen, and as
    // the right edge would reach 110 the dialog moves to -360. With no displays just the upper
    // limit applies, so y = -20 stays.
    const Case cases[] = {
        {"far corner limited to 1000, 700", {1500, 900}, {fullHd}, {1000, 700}},
        {"a corner near the origin kept", {50, 50}, {fullHd}, {50, 50}},
        {"at the limits", {1000, 700}, {fullHd}, {1000, 700}},
        {"sticking out of a smaller display: moved fully onto it", {1000, 700}, {sxga}, {920, 700}},
        {"below a smaller display: moved up onto it", {100, 900}, {wxRect(0, 0, 1024, 768)}, {100, 568}},
        {"left of the display: brought onto it", {-3000, -40}, {fullHd}, {0, 0}},
        {"on a second display to the left: kept there", {-1000, 100}, {fullHd, leftOfFullHd}, {-1000, 100}},
        {"centre on the display to the left: moved fully onto it", {-250, 100}, {fullHd, leftOfFullHd}, {-360, 100}},
        {"no displays known: only limited", {1500, -20}, {}, {1000, -20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceBarcodeDialog(c.stored, size, c.displays), c.expected);
    }
}

TEST_F(BarcodeDialogTest, ShowsItsTextsAndOpensWhereItWasClosed)
{
    SetBarcodeDialogPosition(wxPoint(200, 150));
    CBarcodeDlg* dialog = ShowDialog();
    EXPECT_EQ(dialog->GetPosition(), wxPoint(200, 150));
    EXPECT_EQ(dialog->GetTitle(), wxS("Barcode scanning"));
    EXPECT_EQ(dialog->GetLabelText()->GetLabel(), wxS("Scan the barcode data with the cursor positioned in the edit box below:"));
    EXPECT_EQ(dialog->GetBanner()->GetTitle(), wxS("Barcode scanning"));
    EXPECT_EQ(dialog->GetBanner()->GetCaption(), wxS("Please point barcode reader over barcode..."));
    EXPECT_EQ(dialog->GetBanner()->GetPosition(), wxPoint(0, 0));
    EXPECT_EQ(dialog->GetOkButton()->GetLabel(), wxS("&OK"));
    EXPECT_EQ(dialog->GetCancelButton()->GetLabel(), wxS("&Cancel"));
    EXPECT_EQ(dialog->GetBarcodeEdit()->GetId(), 1022);
    EXPECT_EQ(dialog->GetLabelText()->GetId(), 1115);
    // the banner is whole and the field lies below it
    EXPECT_GE(dialog->GetClientSize().x, dialog->GetBanner()->GetBestSize().x);
    EXPECT_GE(dialog->GetBarcodeEdit()->GetPosition().y, CSideBanner::kHeight);
    // The field must have the focus on opening, as a scanner's keys go to whatever has it.
    EXPECT_EQ(wxWindow::FindFocus(), dialog->GetBarcodeEdit());
    dialog->Destroy();
    PumpUntilGone(dialog);
}

TEST_F(BarcodeDialogTest, TypedCodeIsTakenExactly)
{
    // a scanner types like a keyboard and ends with Enter
    const wxString typed = wxS(" 4006381 333931  ");
    CBarcodeDlg dialog;
    const int answer = RunModal(&dialog, [&] {
        // An ASSERT in a lambda leaves just the lambda. The dialog then ends with wxID_ABORT, so
        // the answer below fails as well.
        ASSERT_TRUE(FocusOn(dialog.GetBarcodeEdit()));
        wxUIActionSimulator sim;
        sim.Text(typed.utf8_str());
        sim.Char(WXK_RETURN);
    });
    EXPECT_EQ(answer, wxID_OK);
    EXPECT_EQ(dialog.GetBarcode(), typed);
}

TEST_F(BarcodeDialogTest, ClosingStoresWhereTheDialogIs)
{
    enum class Close
    {
        Ok,
        Cancel,
        TitleBar
    };
    const struct
    {
        const char* name;
        Close close;
        wxPoint movedTo;
        int answer;
    } cases[] = {
        {"OK", Close::Ok, {310, 220}, wxID_OK},
        {"Cancel", Close::Cancel, {420, 260}, wxID_CANCEL},
        {"the title bar's close button", Close::TitleBar, {150, 330}, wxID_CANCEL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored afresh for each case, so that the position left by the case before cannot pass
        // for a new one.
        SetBarcodeDialogPosition(wxPoint(100, 100));
        CBarcodeDlg dialog;
        const int answer = RunModal(&dialog, [&] {
            // Moved while on the screen and before closing, since closing is what stores the
            // position.
            dialog.Move(c.movedTo);
            switch (c.close) {
            case Close::Ok: ClickButton(dialog.GetOkButton()); break;
            case Close::Cancel: ClickButton(dialog.GetCancelButton()); break;
            // Close sends the same close event as the title bar's button, and the dialog answers
            // it like Cancel.
            case Close::TitleBar: dialog.Close(); break;
            }
        });
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(BarcodeDialogPosition(), c.movedTo);
    }
    // never shown, nothing stored
    SetBarcodeDialogPosition(wxPoint(100, 100));
    {
        // The block makes sure that the destructor has run before the stored position is checked.
        CBarcodeDlg dialog;
        dialog.Move(500, 500);
    }
    EXPECT_EQ(BarcodeDialogPosition(), wxPoint(100, 100));
}

TEST_F(BarcodeDialogTest, Screenshot)
{
    SetBarcodeDialogPosition(wxPoint(60, 60));
    CBarcodeDlg* dialog = ShowDialog();
    dialog->SetBarcode(wxS("4006381333931"));
    EXPECT_TRUE(SaveWindowScreenshot(dialog, wxS("barcode_dialog.png")));
    dialog->Destroy();
    PumpUntilGone(dialog);
}
