// The strip across the top of dialogs: how it joins a dialog, and what it paints.
#include "tests/gui/GuiTest.h"

#include "controls/SideBanner.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <memory>

using namespace vr;
using namespace vrtest;

namespace {

const wxColour kFirst(0xEA, 0xF1, 0xFE);  // 0xFEF1EA as 0x00BBGGRR
const wxColour kSecond(0xB8, 0xC9, 0xEA); // 0xEAC9B8
const wxColour kWhite(255, 255, 255);

wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

// The banner painted into a bitmap of its own.
wxImage DrawBanner(const CSideBanner& banner, const wxSize& size)
{
    wxBitmap bitmap(size, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxRED_BRUSH); // whatever the banner leaves unpainted shows
        dc.Clear();
        banner.Draw(dc, size);
    }
    return bitmap.ConvertToImage();
}

// The first and last column holding a pixel other than `background` within the rows; -1 for none.
std::pair<int, int> InkColumns(const wxImage& image, int top, int bottom, const wxColour& background)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.GetWidth(); ++x)
        for (int y = top; y < bottom; ++y)
            if (PixelAt(image, x, y) != background) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return {first, last};
}

// A dialog with a banner to be; it goes with the test.
struct BannerDialog
{
    BannerDialog() : dialog(new wxDialog(nullptr, wxID_ANY, wxS("Banner"))), banner(new CSideBanner) {}
    ~BannerDialog()
    {
        if (!banner->GetHandle())
            delete banner;
        dialog->Destroy();
        PumpUntilGone(dialog);
    }
    BannerDialog(const BannerDialog&) = delete;
    BannerDialog& operator=(const BannerDialog&) = delete;

    wxDialog* dialog;
    CSideBanner* banner;
};

// The title's rows: from its top to where the caption starts (3 + 10 + the 15 pixels of the
// 11-point title font at 96 pixels an inch).
constexpr int kTitleTop = CSideBanner::kMarginY;
constexpr int kCaptionTop = 28;

} // namespace

TEST(SideBannerTest, AttachedBannerIsTheDialogsTopStripAndTheControlsMoveDown)
{
    enum class Layout
    {
        VerticalSizer,
        HorizontalSizer,
        NoSizer
    };
    const struct
    {
        const char* name;
        Layout layout;
    } cases[] = {
        {"a vertical sizer takes the banner as its first row", Layout::VerticalSizer},
        {"another sizer is wrapped under the banner", Layout::HorizontalSizer},
        {"without a sizer every child moves down", Layout::NoSizer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BannerDialog d;
        auto* label = new wxStaticText(d.dialog, wxID_ANY, wxS("Text"));
        if (c.layout == Layout::NoSizer) {
            label->Move(10, 10);
            // a lone child would be stretched over the whole dialog
            new wxStaticText(d.dialog, wxID_ANY, wxS("More"), wxPoint(10, 40));
        } else {
            wxSizer* sizer = c.layout == Layout::VerticalSizer ? static_cast<wxSizer*>(new wxBoxSizer(wxVERTICAL))
                                                               : new wxBoxSizer(wxHORIZONTAL);
            sizer->Add(label, 0, wxALL, 10);
            d.dialog->SetSizer(sizer);
        }
        d.dialog->SetClientSize(400, 300);
        d.dialog->Layout();
        ASSERT_EQ(label->GetPosition().y, 10);
        const wxSize before = d.dialog->GetClientSize();
        ASSERT_EQ(before.y, 300);

        NewGUI_ConfigSideBanner(d.banner, d.dialog);
        ASSERT_TRUE(d.banner->GetHandle());
        EXPECT_EQ(d.dialog->GetClientSize(), wxSize(before.x, 350));
        EXPECT_EQ(label->GetPosition(), wxPoint(10, 60));
        EXPECT_EQ(d.banner->GetParent(), d.dialog);
        EXPECT_EQ(d.banner->GetId(), CSideBanner::kDefaultId);
        EXPECT_EQ(d.banner->GetRect(), wxRect(0, 0, before.x, 50));
        if (c.layout != Layout::NoSizer) {
            wxSizerItem* first = d.dialog->GetSizer()->GetItem(size_t{0});
            ASSERT_TRUE(first);
            EXPECT_EQ(first->GetWindow(), d.banner);
        }
        EXPECT_EQ(d.banner->GetFirstColour(), kFirst);
        EXPECT_EQ(d.banner->GetSecondColour(), kSecond);
        EXPECT_EQ(d.banner->GetLineColour(), *wxBLACK);

        // the strip follows the dialog's width
        d.dialog->SetClientSize(500, 350);
        d.dialog->Layout();
        PumpUntilSettled();
        EXPECT_EQ(d.banner->GetSize(), wxSize(500, 50));
    }
}

TEST(SideBannerTest, NothingHappensWithoutDialogOrBanner)
{
    BannerDialog d;
    d.dialog->SetClientSize(400, 300);
    NewGUI_ConfigSideBanner(d.banner, nullptr);
    EXPECT_FALSE(d.banner->GetHandle());
    NewGUI_ConfigSideBanner(nullptr, d.dialog);
    EXPECT_EQ(d.dialog->GetClientSize().y, 300);
    EXPECT_TRUE(d.dialog->GetChildren().empty());
    // a banner joins one dialog once
    NewGUI_ConfigSideBanner(d.banner, d.dialog);
    EXPECT_FALSE(d.banner->Attach(d.dialog));
    EXPECT_EQ(d.dialog->GetClientSize().y, 350);
}

TEST(SideBannerTest, GradientRunsFromTheFirstColourToTheSecondAboveTheLine)
{
    BannerDialog d;
    NewGUI_ConfigSideBanner(d.banner, d.dialog);
    for (int width : {400, 20, 2}) {
        SCOPED_TRACE(width);
        const wxImage image = DrawBanner(*d.banner, wxSize(width, CSideBanner::kHeight));
        for (int y = 0; y < 49; ++y) {
            ASSERT_EQ(PixelAt(image, 0, y), kFirst) << y;
            ASSERT_EQ(PixelAt(image, width - 1, y), kSecond) << y;
        }
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(PixelAt(image, x, 49), *wxBLACK) << x;
        if (width > 2) {
            // the middle lies between the two
            const wxColour middle = PixelAt(image, width / 2, 20);
            EXPECT_LT(middle.Red(), kFirst.Red());
            EXPECT_GT(middle.Red(), kSecond.Red());
        }
    }
}

TEST(SideBannerTest, EqualColoursGiveAPlainFill)
{
    BannerDialog d;
    NewGUI_ConfigSideBanner(d.banner, d.dialog);
    const wxColour plain(0x30, 0x60, 0x90);
    d.banner->SetColours(plain, plain);
    d.banner->SetLineColour(wxColour(0, 0x80, 0));
    const wxImage image = DrawBanner(*d.banner, wxSize(300, 50));
    for (int y = 0; y < 49; ++y)
        for (int x = 0; x < 300; ++x)
            ASSERT_EQ(PixelAt(image, x, y), plain) << x << "," << y;
    EXPECT_EQ(PixelAt(image, 150, 49), wxColour(0, 0x80, 0));
}

TEST(SideBannerTest, TextsStartBesideTheIconAndTheNoteEndsAtTheRight)
{
    BannerDialog d;
    NewGUI_ConfigSideBanner(d.banner, d.dialog);
    d.banner->SetColours(kWhite, kWhite);
    const wxSize size(400, 50);

    // the title row alone: 5 pixels from the left without an icon, 42 with a 32-pixel one
    d.banner->SetTitle(wxS("Barcode scanning"));
    const int titleStart = InkColumns(DrawBanner(*d.banner, size), kTitleTop, kCaptionTop, kWhite).first;
    EXPECT_GE(titleStart, 5);
    EXPECT_LE(titleStart, 7);
    // an icon the colour of the background shows where the title goes
    wxImage blank(32, 32);
    blank.SetRGB(wxRect(0, 0, 32, 32), 255, 255, 255);
    d.banner->SetIcon(wxBitmap(blank));
    EXPECT_EQ(InkColumns(DrawBanner(*d.banner, size), kTitleTop, kCaptionTop, kWhite).first, titleStart + 37);
    // a visible icon sits at 5, centred across the strip
    blank.SetRGB(wxRect(0, 0, 32, 32), 0, 0, 255);
    d.banner->SetIcon(wxBitmap(blank));
    const wxImage withIcon = DrawBanner(*d.banner, size);
    EXPECT_EQ(PixelAt(withIcon, 5, 9), *wxBLUE);
    EXPECT_EQ(PixelAt(withIcon, 36, 40), *wxBLUE);
    EXPECT_EQ(PixelAt(withIcon, 4, 20), kWhite);
    EXPECT_EQ(PixelAt(withIcon, 20, 8), kWhite);
    EXPECT_EQ(PixelAt(withIcon, 20, 41), kWhite);
    d.banner->SetIcon(wxNullBitmap);
    d.banner->SetTitle(wxString());

    // an empty caption leaves the note alone on the second line, right-aligned 8 pixels from the end
    d.banner->SetNote(wxS("Database format: v.3.62"));
    const std::pair<int, int> note = InkColumns(DrawBanner(*d.banner, size), 0, 49, kWhite);
    EXPECT_GT(note.first, size.x / 2);
    EXPECT_LE(note.second, size.x - 8 - 1);
    EXPECT_GE(note.second, size.x - 8 - 4);

    // a caption line break starts a second line below the first
    d.banner->SetNote(wxString());
    d.banner->SetCaption(wxS("one"));
    const wxImage oneLine = DrawBanner(*d.banner, size);
    const int captionStart = InkColumns(oneLine, 0, 49, kWhite).first;
    EXPECT_GE(captionStart, 9);
    EXPECT_LE(captionStart, 11);
    d.banner->SetCaption(wxS("one\ntwo"));
    const wxImage twoLines = DrawBanner(*d.banner, size);
    bool below = false;
    for (int y = kCaptionTop; y < 49 && !below; ++y)
        for (int x = 0; x < size.x && !below; ++x)
            below = PixelAt(twoLines, x, y) != PixelAt(oneLine, x, y);
    EXPECT_TRUE(below);
}

TEST(SideBannerTest, ShownBannerPaintsItsStrip)
{
    BannerDialog d;
    d.dialog->SetSizer(new wxBoxSizer(wxVERTICAL));
    d.dialog->GetSizer()->Add(new wxStaticText(d.dialog, wxID_ANY, wxS("Body")), 0, wxALL, 10);
    d.dialog->SetClientSize(360, 200);
    NewGUI_ConfigSideBanner(d.banner, d.dialog);
    d.banner->SetTitle(wxS("Title"));
    d.banner->SetCaption(wxS("Caption"));
    d.dialog->Show();
    ASSERT_TRUE(PumpUntilShown(d.dialog));
    const wxImage shot = CaptureWindow(d.banner, true);
    ASSERT_TRUE(shot.IsOk());
    EXPECT_EQ(BlankPictureReason(shot), wxString());
    EXPECT_EQ(PixelAt(shot, 0, 10), kFirst);
    EXPECT_EQ(PixelAt(shot, shot.GetWidth() / 2, shot.GetHeight() - 1), *wxBLACK);
}
