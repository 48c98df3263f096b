/*
 * Three small static controls are judged by the pixels they really paint. The fixture shows a
 * frame holding a white panel; each test puts one control on that panel and reads the picture
 * CaptureWindow returns. Single points are compared by colour, while the ink helpers find how far
 * the painting reaches against white. Where text is involved, the expected positions are measured
 * with the control's own font, so they follow the fonts of the machine.
 */
#include "controls/SmallStatics.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/dcclient.h>
#include <wx/panel.h>
#include <wx/settings.h>

using namespace vr;
using namespace vrtest;

namespace {

bool IsColour(const wxImage& image, int x, int y, const wxColour& colour)
{
    return image.GetRed(x, y) == colour.Red() && image.GetGreen(x, y) == colour.Green() &&
           image.GetBlue(x, y) == colour.Blue();
}

// The first and last columns (or rows) holding a pixel that is not the background.
std::pair<int, int> InkSpan(const wxImage& image, const wxColour& background, bool columns)
{
    // The outer loop walks the axis asked for and the inner one crosses it, so one scan serves
    // both directions. A picture 130 wide and 150 high gives outer 130 and inner 150 for columns,
    // and the reverse for rows.
    const int outer = columns ? image.GetWidth() : image.GetHeight();
    const int inner = columns ? image.GetHeight() : image.GetWidth();
    int first = -1;
    int last = -1;
    for (int i = 0; i < outer; ++i)
        for (int j = 0; j < inner; ++j)
            if (!IsColour(image, columns ? i : j, columns ? j : i, background)) {
                // The first inked line is noted once, while the last moves on with every later
                // hit. One pixel is enough to mark a line, hence the break. A picture of nothing
                // but background returns {-1, -1}.
                if (first < 0)
                    first = i;
                last = i;
                break;
            }
    return {first, last};
}

std::pair<int, int> InkColumns(const wxImage& image, const wxColour& background)
{
    return InkSpan(image, background, true);
}

std::pair<int, int> InkRows(const wxImage& image, const wxColour& background)
{
    return InkSpan(image, background, false);
}

class SmallStaticsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, wxS("statics"), wxPoint(40, 40), wxSize(420, 320));
        panel = new wxPanel(frame);
        // The tests pass white to the ink helpers as the background, so the area around the text
        // has to be white.
        panel->SetBackgroundColour(*wxWHITE);
        frame->Show();
        ASSERT_TRUE(PumpUntilShown(frame));
    }
    void TearDown() override
    {
        // A top-level window is destroyed later, from the event loop, so the loop is pumped until
        // it is gone. The panel and the control on it go with the frame, which is why no test
        // deletes them.
        frame->Destroy();
        PumpUntilGone(frame);
    }

    wxFrame* frame = nullptr;
    wxPanel* panel = nullptr;
};

} // namespace

TEST_F(SmallStaticsTest, SeparatorLineRunsFromTheCaptionToTheRightEdge)
{
    auto* label = new CSeparatorLabel(panel, wxID_ANY, wxS("Details"), wxPoint(10, 10), wxSize(300, 20));
    PumpUntil([&] { return !label->GetKeptCaption().empty(); });
    // The two trailing spaces count in the measured width below, and so make the gap between the
    // ink and the line.
    EXPECT_EQ(label->GetKeptCaption(), wxS("Details  "));
    EXPECT_TRUE(label->GetLabel().empty());

    const wxImage shot = CaptureWindow(label, true);
    ASSERT_TRUE(shot.IsOk());
    EXPECT_EQ(BlankPictureReason(shot), wxString());
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    const wxColour light = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    wxClientDC dc(label);
    dc.SetFont(label->GetFont());
    const int start = dc.GetTextExtent(label->GetKeptCaption()).x;
    // The line is two rows: shadow at half the height and highlight right under it, so rows 10 and
    // 11 for a height of 20.
    const int y = shot.GetHeight() / 2;
    // (the end pixels may be smoothed)
    for (int x : {start + 1, (start + 299) / 2, 298})
        EXPECT_TRUE(IsColour(shot, x, y, shadow) && IsColour(shot, x, y + 1, light)) << x;
    EXPECT_FALSE(IsColour(shot, start - 1, y, shadow));
    // the caption's ink ends before the line starts
    wxImage caption = shot.GetSubImage(wxRect(0, 0, start, shot.GetHeight()));
    const auto ink = InkColumns(caption, *wxWHITE);
    EXPECT_GE(ink.first, 0);
    EXPECT_LT(ink.second, start - 3);
    SaveScreenshot(shot, wxS("separator_label.png"));

    // disabling leaves the caption as it was
    label->Disable();
    const wxImage disabled = CaptureWindow(label, true);
    EXPECT_EQ(InkColumns(disabled.GetSubImage(wxRect(0, 0, start, shot.GetHeight())), *wxWHITE), ink);
}

TEST_F(SmallStaticsTest, CenteredTextIsARightAlignedBlockInTheMiddle)
{
    auto* text = new CCenteredTextStatic(panel, wxID_ANY, wxS("one two three four five six seven eight nine"),
                                         wxPoint(10, 10), wxSize(130, 150));
    PumpUntilSettled();
    const auto lines = text->WrapLines(130);
    ASSERT_EQ(lines.size(), 3u);
    wxClientDC dc(text);
    dc.SetFont(text->GetFont());
    const int blockHeight = 3 * dc.GetCharHeight();
    // With a character height of 16, for example, the block is 48 high and starts at (150 - 48) /
    // 2 = 51.
    EXPECT_EQ(text->GetBlockTop(), (150 - blockHeight) / 2);

    const wxImage shot = CaptureWindow(text, true);
    ASSERT_TRUE(shot.IsOk());
    EXPECT_EQ(BlankPictureReason(shot), wxString());
    const auto rows = InkRows(shot, *wxWHITE);
    EXPECT_GE(rows.first, text->GetBlockTop());
    EXPECT_LE(rows.second, text->GetBlockTop() + blockHeight);
    const int margin = rows.first - 0;
    EXPECT_GT(margin, 30); // centred, not at the top
    const auto columns = InkColumns(shot, *wxWHITE);
    // Columns run from 0 to 129, so ink has to reach column 126 or beyond to count as
    // right-aligned.
    EXPECT_GE(columns.second, 130 - 4);
    SaveScreenshot(shot, wxS("centered_text.png"));
}

TEST_F(SmallStaticsTest, SwatchShowsItsColourAndIsCrossedOutWhenDisabled)
{
    auto* swatch = new CColorSwatch(panel, wxID_ANY, wxString(), wxPoint(10, 10), wxSize(60, 40));
    const wxColour red(230, 120, 40);
    EXPECT_TRUE(swatch->SetColor(red));
    EXPECT_FALSE(swatch->SetColor(red)); // the same colour: nothing to repaint

    const wxImage shot = CaptureWindow(swatch, true);
    ASSERT_TRUE(shot.IsOk());
    for (const wxPoint& p : {wxPoint(0, 0), wxPoint(30, 20), wxPoint(59, 39), wxPoint(5, 35)})
        EXPECT_TRUE(IsColour(shot, p.x, p.y, red)) << p.x << "," << p.y;

    swatch->Disable();
    const wxImage crossed = CaptureWindow(swatch, true);
    ASSERT_TRUE(crossed.IsOk());
    // the lines may be smoothed: some dark pixel near each point of the diagonals
    auto darkNear = [&crossed](int x, int y) {
        // The swatch's red is 230, so a value below 100 can only come from a line. The search
        // reaches one pixel to each side, so the points must keep at least that far from the
        // edges.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (crossed.GetRed(x + dx, y + dy) < 100)
                    return true;
        return false;
    };
    for (const wxPoint& p : {wxPoint(2, 2), wxPoint(57, 2), wxPoint(30, 20), wxPoint(2, 37), wxPoint(57, 37)})
        EXPECT_TRUE(darkNear(p.x, p.y)) << p.x << "," << p.y;
    EXPECT_TRUE(IsColour(crossed, 30, 5, red));
    // The corner pixel keeps the swatch's colour even when crossed out, as does the point above,
    // which lies well away from both diagonals.
    EXPECT_TRUE(IsColour(crossed, 0, 0, red));
    SaveScreenshot(crossed, wxS("color_swatch.png"));
}
