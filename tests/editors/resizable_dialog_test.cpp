// The resizable dialog base: the size it opens at, where it opens, the minimum it gives the
// window manager and the size it keeps.
#include "tests/editors/EditorTest.h"

#include "base/SettingsStore.h"
#include "controls/ImageButton.h"
#include "controls/SideBanner.h"
#include "editors/ResizableDlg.h"
#include "tests/editors/FreshSettings.h"
#include "tests/gui/WindowManager.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <memory>

using namespace vr;
using namespace vrtest;

namespace {

const wxChar* const kSection = wxS("DlgResizableTest");

class TestDialog : public CResizableDlg
{
public:
    explicit TestDialog(wxWindow* parent) : CResizableDlg(parent, wxS("Resizable"))
    {
        InitResizable(wxS("windows_move_collectible.htm"));
    }
    wxString GetSection() const override { return kSection; }
};

class ResizableDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_parent = new wxFrame(nullptr, wxID_ANY, wxS("Parent"), wxPoint(100, 80), wxSize(801, 600));
        m_parent->Show();
        PumpUntilShown(m_parent);
    }
    void TearDown() override
    {
        m_parent->Destroy();
        PumpUntilGone(m_parent);
    }
    // Nothing stored for a negative width.
    void Store(int cx, int cy)
    {
        m_settings.Renew();
        if (cx < 0)
            return;
        WriteSettingInt(kSection, wxS("cx"), cx);
        WriteSettingInt(kSection, wxS("cy"), cy);
    }
    FreshSettings m_settings;
    wxFrame* m_parent = nullptr;
};

} // namespace

TEST(ResizableDialogPlacement, CentredOverTheParentWithTruncatedHalves)
{
    struct Case
    {
        wxRect parent;
        wxSize size;
        wxPoint expected;
    };
    const Case cases[] = {
        {{100, 80, 801, 600}, {305, 305}, {348, 227}},
        {{0, 0, 300, 300}, {420, 360}, {-60, -30}},   // larger than the parent: sticks out evenly
        {{10, 10, 100, 100}, {305, 305}, {-92, -92}}, // -102.5 truncates toward zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(CResizableDlg::CentredOver(c.parent, c.size), c.expected);
    EXPECT_EQ(CResizableDlg::TrackingMinimum({300, 300}, {420, 360}), wxSize(300, 300));
    EXPECT_EQ(CResizableDlg::TrackingMinimum({300, 300}, {200, 360}), wxSize(200, 300));
    EXPECT_EQ(CResizableDlg::TrackingMinimum({300, 300}, {250, 120}), wxSize(250, 120));
}

TEST_F(ResizableDialogTest, OpensAtTheStoredSizeCentredAndKeepsTheSizeItClosedAt)
{
    struct Case
    {
        const char* name;
        int storedX, storedY; // -1: none stored
        wxSize opened;
        wxSize minimum;
    };
    const Case cases[] = {
        {"first opening", -1, -1, {305, 305}, {300, 300}},
        {"enlarged before", 420, 360, {420, 360}, {300, 300}},
        {"written by hand below the minimum", 200, 360, {200, 360}, {200, 300}},
        {"both below", 250, 120, {250, 120}, {250, 120}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store(c.storedX, c.storedY);
        {
            TestDialog dialog(m_parent);
            dialog.Show();
            ASSERT_TRUE(PumpUntilShown(&dialog));
            PumpUntilSettled();
            EXPECT_EQ(dialog.GetSize(), c.opened);
            EXPECT_EQ(dialog.GetMinSize(), c.minimum);
            const wxPoint centred = CResizableDlg::CentredOver(m_parent->GetScreenRect(), c.opened);
            const wxPoint at = dialog.GetScreenPosition();
            EXPECT_LE(std::abs(at.x - centred.x) + std::abs(at.y - centred.y), 2) << at.x << "," << at.y;
            // the buttons and the banner are the base's; the grip sits in the corner
            EXPECT_EQ(dialog.GetOkButton()->GetLabel(), wxS("&OK"));
            EXPECT_EQ(dialog.GetCancelButton()->GetLabel(), wxS("&Cancel"));
            EXPECT_EQ(dialog.GetBanner()->GetPosition(), wxPoint(0, 0));
            const wxSize client = dialog.GetClientSize();
            EXPECT_EQ(dialog.GetGripRect().GetBottomRight(), wxPoint(client.x - 1, client.y - 1));
            dialog.Hide();
        }
        // closed at the size it had
        EXPECT_EQ(GetSettingInt(kSection, wxS("cx"), 0), c.opened.x);
        EXPECT_EQ(GetSettingInt(kSection, wxS("cy"), 0), c.opened.y);
    }
}

TEST_F(ResizableDialogTest, UnderAWindowManagerEveryOpeningIsCentredOverTheParentAtItsSize)
{
    WindowManager manager;
    if (!manager.Running())
        GTEST_SKIP() << "openbox could not be started on the display";
    // the manager mapped the dialog at its minimum size, which it then kept
    Store(420, 360);
    // the manager put the second and later dialogs of a run at the top-left corner
    for (int opening = 1; opening <= 3; ++opening) {
        SCOPED_TRACE(opening);
        TestDialog dialog(m_parent);
        dialog.Show();
        ASSERT_TRUE(PumpUntilShown(&dialog));
        // what the manager does with the window comes after it is mapped
        PumpUntilSettled();
        EXPECT_EQ(dialog.GetSize(), wxSize(420, 360));
        const wxPoint centred = CResizableDlg::CentredOver(m_parent->GetScreenRect(), dialog.GetSize());
        const wxPoint at = dialog.GetScreenPosition();
        EXPECT_LE(std::abs(at.x - centred.x) + std::abs(at.y - centred.y), 30) << at.x << "," << at.y;
        dialog.Hide();
    }
}

TEST_F(ResizableDialogTest, ASizeChangedWhileOpenIsTheOneKept)
{
    Store(-1, -1);
    {
        TestDialog dialog(m_parent);
        dialog.Show();
        ASSERT_TRUE(PumpUntilShown(&dialog));
        dialog.SetSize(420, 360);
        PumpUntilSettled();
        // the buttons follow the corner
        const wxSize client = dialog.GetClientSize();
        EXPECT_LE(dialog.GetCancelButton()->GetRect().GetRight(), client.x);
        EXPECT_GT(dialog.GetCancelButton()->GetRect().GetRight(), client.x - 20);
        dialog.Hide();
    }
    EXPECT_EQ(GetSettingInt(kSection, wxS("cx"), 0), 420);
    EXPECT_EQ(GetSettingInt(kSection, wxS("cy"), 0), 360);
}
