// The information bar and the summary bar: the summary bar's buttons and box by their
// rectangles, its lines repainted only when they change, and both bars in the program over a
// file of coins: the caption of each kind of node and its links, hovering and clicking the
// buttons, and what the user sees of them.
#include "app/TamDoc.h"
#include "app/TamDocManager.h"
#include "document/TamDocCore.h"
#include "kinds/Coin.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/InfoBar.h"
#include "mainwnd/MainStatusBar.h"
#include "mainwnd/SummaryBar.h"
#include "mainwnd/TamView.h"
#include "mainwnd/TamMainFrame.h"
#include "model/CollectionData.h"
#include "model/Container.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/Pixels.h"
#include "tests/gui/PopupMenus.h"
#include "tests/gui/ProgramTest.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include <algorithm>

using namespace vr;
using namespace vrtest;

namespace {

// ButtonAt and GetHoverIndex answer this for a point that is on no button.
constexpr int kNone = CMainBar::kNoButton;

// ButtonAt needs only a point and a bar width, so the layout is checked without making a window.
// Open and Save keep their distance from the left edge. Settings, Help and Exit keep theirs from
// the right edge, starting at width - 180, width - 120 and width - 60.
TEST(SummaryBarLayout, ButtonsAreHitInsideTheirRectangles)
{
    struct Case
    {
        const char* what;
        wxPoint at;
        int width;
        int button;
    };
    // The points sit on both sides of each border, because a rectangle holds its first pixel but
    // not the one after its last: Open covers x 20 to 59 and y 5 to 59, so 60 misses in either
    // direction. At width 280 Settings starts at 280 - 180 = 100 and overlaps Save, which covers
    // 80 to 119. The point at x = 100 is in both and must go to Save, the one at x = 130 is in
    // Settings alone.
    const Case cases[] = {
        {"Open's top left corner", {20, 5}, 800, CMainBar::kOpen},
        {"left of Open", {19, 30}, 800, kNone},
        {"above the buttons", {40, 4}, 800, kNone},
        {"Open's last pixel", {59, 59}, 800, CMainBar::kOpen},
        {"Open's right edge is outside", {60, 30}, 800, kNone},
        {"under Open's picture, at y = 65", {40, 65}, 800, kNone},
        {"Open's label line ends at y = 60", {40, 60}, 800, kNone},
        {"Save", {80, 5}, 800, CMainBar::kSave},
        {"Save's last pixel", {119, 59}, 800, CMainBar::kSave},
        {"under Save, at y = 65", {100, 65}, 800, kNone},
        {"between Open and Save", {70, 30}, 800, kNone},
        {"the box between the buttons", {400, 30}, 800, kNone},
        {"Settings at 800", {620, 5}, 800, CMainBar::kSettings},
        {"Settings' last pixel at 800", {659, 59}, 800, CMainBar::kSettings},
        {"between Settings and Help", {670, 30}, 800, kNone},
        {"Help at 800", {680, 30}, 800, CMainBar::kHelp},
        {"Exit at 800", {740, 30}, 800, CMainBar::kExit},
        {"Exit's last pixel at 800", {779, 59}, 800, CMainBar::kExit},
        {"right of Exit", {780, 30}, 800, kNone},
        {"under Exit, at y = 65", {760, 65}, 800, kNone},
        {"Settings at 1200", {1020, 30}, 1200, CMainBar::kSettings},
        {"Help at 1200", {1080, 30}, 1200, CMainBar::kHelp},
        {"Exit at 1200", {1140, 30}, 1200, CMainBar::kExit},
        {"where Exit lies at 800, at 1200", {740, 30}, 1200, kNone},
        {"Exit at 400", {340, 30}, 400, CMainBar::kExit},
        {"Settings over Save at 280: Save wins", {100, 30}, 280, CMainBar::kSave},
        {"Settings right of Save at 280", {130, 30}, 280, CMainBar::kSettings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CMainBar::ButtonAt(c.at, c.width), c.button);
    }
}

// The box starts at x = 140 and ends 200 pixels before the right edge, so its width is the bar's
// width - 340. When less than 50 pixels remain, the answer is an empty rectangle and not a narrow
// box.
TEST(SummaryBarLayout, TheBoxNeedsFiftyPixelsBetweenTheButtons)
{
    struct Case
    {
        int width;
        wxRect box;
    };
    // 389 - 340 = 49 is one pixel short and gives no box, 390 gives exactly 50, and 800 gives 460.
    // At 300 the difference is negative, which must come out as empty too.
    const Case cases[] = {
        {300, wxRect()},
        {389, wxRect()},
        {390, wxRect(140, 5, 50, 60)},
        {800, wxRect(140, 5, 460, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(CMainBar::InfoBoxRect(wxSize(c.width, CMainBar::kHeight)), c.box);
    }
    // the labels lie 13 pixels either side of the picture, under it
    EXPECT_EQ(CMainBar::LabelRect(CMainBar::kSave, 800), wxRect(67, 47, 66, 15));
    // Exit starts at 800 - 60 = 740, so its label starts at 740 - 13 = 727 and is 40 + 2 * 13 = 66
    // wide.
    EXPECT_EQ(CMainBar::LabelRect(CMainBar::kExit, 800), wxRect(727, 47, 66, 15));
}

// SetInfoLines and ClearInfoLines return whether the shown lines changed. The frame is never
// shown, since the answers depend on the stored lines and not on painting.
TEST(SummaryBar, LinesChangeOnlyWhenTheyDiffer)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("Bar"), wxPoint(40, 40), wxSize(700, 120));
    auto* bar = new CMainBar(frame);
    using Lines = std::vector<wxString>;
    struct Step
    {
        const char* what;
        bool clear;
        Lines lines;
        bool changed;
    };
    // The steps run in order on one bar, and each expected answer depends on what the step before
    // left behind. Moving or removing a step changes the meaning of those after it: "clearing
    // again" is false only because the empty list before it has already cleared the box.
    const Step steps[] = {
        {"clearing nothing", true, {}, false},
        {"no lines where there are none", false, {}, false},
        {"two lines", false, {wxS("1 Krone"), wxS("Denmark, 1990")}, true},
        {"the same two lines", false, {wxS("1 Krone"), wxS("Denmark, 1990")}, false},
        {"the second line differs", false, {wxS("1 Krone"), wxS("Denmark, 1991")}, true},
        {"a third line", false, {wxS("1 Krone"), wxS("Denmark, 1991"), wxS("UNC")}, true},
        {"only the case differs", false, {wxS("1 krone"), wxS("Denmark, 1991"), wxS("UNC")}, true},
        {"one line less", false, {wxS("1 krone"), wxS("Denmark, 1991")}, true},
        {"no lines clear the box", false, {}, true},
        {"clearing again", true, {}, false},
        {"one line", false, {wxS("Euro")}, true},
        {"cleared", true, {}, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        EXPECT_EQ(s.clear ? bar->ClearInfoLines() : bar->SetInfoLines(s.lines), s.changed);
        // An empty list given to SetInfoLines counts as clearing, so the bar must then report no
        // lines, just as after ClearInfoLines.
        EXPECT_EQ(bar->HasInfoLines(), !s.clear && !s.lines.empty());
        EXPECT_EQ(bar->GetInfoLines(), s.clear ? Lines() : s.lines);
    }
    // Destroy on a top-level window puts off the deletion to the event loop, so events are pumped
    // until the frame is gone and it cannot linger into the next test.
    frame->Destroy();
    PumpUntilGone(frame);
}

// The widths and heights are measured with the font in use and not written as numbers, so the
// expected line breaks hold whatever font the machine supplies.
TEST(FrameBarText, LongTextIsBrokenAtBlanksAndEndsWithAnEllipsis)
{
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    dc.SetFont(wxFont(wxFontInfo(wxSize(0, 11)).Bold()));
    const int line = dc.GetCharHeight();
    const int word = dc.GetTextExtent(wxS("Denmark")).x;
    using Lines = std::vector<wxString>;
    // The box is made exactly as high as the wanted number of lines, so the height alone decides
    // how many lines fit.
    const auto fit = [&](const wxString& text, int width, int lines) {
        return CFrameBar::FitTextLines(dc, text, wxSize(width, line * lines));
    };
    EXPECT_EQ(fit(wxS("Denmark"), word, 1), Lines{wxS("Denmark")});
    // Two pixels more than one word leave no room for a second, so the text must break at the
    // blank.
    EXPECT_EQ(fit(wxS("Denmark Denmark"), word + 2, 2), (Lines{wxS("Denmark"), wxS("Denmark")}));
    // a box too low for its line still shows one
    EXPECT_EQ(CFrameBar::FitTextLines(dc, wxS("Denmark"), wxSize(word, 2)), Lines{wxS("Denmark")});
    // Three ways of running out of room: two words for one line, three words for two lines, and a
    // single word in half its width, where there is no blank to break at and the word itself must
    // be cut. The ellipsis is expected on the last line that is kept.
    for (const Lines& cut : {fit(wxS("Denmark Denmark"), word + 2, 1), fit(wxS("Denmark Denmark Denmark"), word + 2, 2),
                             fit(wxS("Denmark"), word / 2, 1)}) {
        SCOPED_TRACE(cut.front());
        EXPECT_TRUE(cut.back().EndsWith(wxS("..."))) << cut.back();
        EXPECT_LE(dc.GetTextExtent(cut.back()).x, word + 2);
    }
}

// Pixels clearly coloured (not grey, not the bars' pale blue).
int ColouredPixels(const wxImage& image)
{
    int count = 0;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x) {
            const int r = image.GetRed(x, y), g = image.GetGreen(x, y), b = image.GetBlue(x, y);
            // The distance between the strongest and the weakest channel measures how far a pixel
            // is from grey. A pale blue of (200, 210, 230) differs by 30 and is not counted, a red
            // of (200, 60, 60) differs by 140 and is. A distance of exactly 60 does not count.
            if (std::max({r, g, b}) - std::min({r, g, b}) > 60)
                ++count;
        }
    return count;
}

// The program with a file of five coins in the collection "Coins of Europe", which has three
// boxes of its own.
class BarsTest : public ProgramTest
{
protected:
    // The order matters: the language file is written before the program starts, the coins and
    // boxes are added before the file is saved, and the bars are fetched once it has been
    // reopened. The tests therefore begin with a document that has no unsaved changes.
    void SetUp() override
    {
        // a language with the bars' texts, for the language switch
        wxFileName::Mkdir(dir.Path() + wxS("Lng"), 0700);
        // The file translates Save, Exit and the country list but deliberately has no line for
        // Open, which LanguageSwitchRelabelsBothBars uses to check that an untranslated button
        // keeps its text.
        ASSERT_TRUE(WriteFile(dir.Path() + wxS("Lng/French.lng"),
                              "[BarButtons]\n12051=Enregistrer\n12054=Quitter\n[InfoBar]\n12804=Liste des pays\n"));
        // A failed ASSERT in a helper leaves only that helper. The macro passes the failure on, so
        // SetUp stops here and does not go on with a program that never started.
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, wxRect(0, 0, 1200, 800)));
        CCollectionData& collection = doc->GetCollection();
        collection.GetRootContainer()->SetName(wxS("Coins of Europe"));
        // Coins 1, 3 and 5 are Danish kroner and coins 2 and 4 Austrian schillings, with the years
        // 1991 to 1995, so neighbouring coins differ in title, country, currency and year.
        for (int i = 1; i <= 5; ++i) {
            auto* coin = new CCoin;
            coin->SetIndex(static_cast<uint32_t>(i));
            coin->SetTitleText(wxString::Format(wxS("Coin %d"), i));
            coin->SetCountry(i % 2 ? wxS("Denmark") : wxS("Austria"));
            coin->SetCurrency(i % 2 ? wxS("Krone") : wxS("Schilling"));
            coin->SetYear(1990 + i);
            collection.GetRootContainer()->AddItem(coin);
        }
        // The order of the boxes fixes their nodes: the tests reach the first box as node kind 43
        // and the third as 45.
        for (const wxChar* name : {wxS("Box A"), wxS("Box B"), wxS("Third box")})
            collection.AddContainer()->SetName(name);
        ASSERT_NO_FATAL_FAILURE(SaveAndReopen(wxS("coins.tam")));
        info = frame->GetInformationBar();
        summary = frame->GetMainBar();
        ASSERT_TRUE(info && summary);
        // The tests with the real pointer and the screen pictures need both bars on the screen, so
        // SetUp waits for that and then lets pending events run out.
        ASSERT_TRUE(PumpUntil([this] { return info->IsShownOnScreen() && summary->IsShownOnScreen(); }));
        PumpUntilSettled();
    }

    wxString StatusText() const { return frame->GetStatusBar()->GetStatusText(0); }

    // Hands the bar a made-up mouse event directly. The handler has run by the time this returns,
    // so the caller can check the result at once, without pumping events. The real pointer stays
    // where it was.
    static void MouseAt(wxWindow* bar, wxEventType type, const wxPoint& at)
    {
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.SetEventObject(bar);
        bar->ProcessWindowEvent(event);
    }

    // The real pointer over a point of the bar, until the bar has seen it there.
    static void PointAt(wxWindow* bar, const wxPoint& at, const std::function<bool()>& seen)
    {
        // The simulated move reaches the bar through the window system, some time after the call.
        // The caller's condition is therefore polled while events are pumped, and a click sent
        // afterwards lands where the bar has already noticed the pointer.
        wxUIActionSimulator sim;
        sim.MouseMove(bar->ClientToScreen(at));
        EXPECT_TRUE(PumpUntil(seen)) << "the bar did not see the pointer at " << at.x << ", " << at.y;
    }

    // Works in whatever coordinates the rectangle has, client or screen. For a rectangle without
    // size the result is its top left corner.
    static wxPoint Middle(const wxRect& rect) { return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2); }

    CInfoBar* info = nullptr;
    CMainBar* summary = nullptr;
};

// The real program is taken from node to node, and for each the caption, the two kinds of links,
// the hand cursor and the prompt in the status bar must agree with one another.
TEST_F(BarsTest, CaptionAndLinksOfEachKindOfNode)
{
    using Texts = std::vector<wxString>;
    const int viewCoins = cmd::WxIdOf(command::kViewCoins);
    const int statistics = cmd::WxIdOf(command::kCollectionStatistics);
    struct Case
    {
        NodeKind kind;
        const char* keyword;
        Texts caption;
        int titleLink;  // the command of the caption's link; 0 for none
        bool collectionLink;
    };
    // A caption of two segments links its first one to the parent node: the collection for the
    // countries and for a box, Statistics for a single statistic. A caption of one segment has no
    // link. The collection's own node also has no link on the right side. The search caption gets
    // its brackets only when there is a keyword.
    const Case cases[] = {
        {kNodeCountries, "", {wxS("Coins of Europe"), wxS("List of Countries")}, viewCoins, true},
        {kNodeByCurrencyName, "", {wxS("Statistics"), wxS("Statistics by Currency Name")}, statistics, true},
        {kNodeSearchResults, "", {wxS("Search Results")}, 0, true},
        {kNodeSearchResults, "abc", {wxS("Search Results [abc]")}, 0, true},
        {kNodeGallery, "", {wxS("Gallery")}, 0, true},
        {static_cast<NodeKind>(45), "", {wxS("Coins of Europe"), wxS("Third box")}, viewCoins, true},
        {kNodeCollection, "", {wxS("Coins of Europe")}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "node kind " << int(c.kind) << " keyword " << c.keyword);
        doc->GetCollection().SetSearchKeyword(wxString::FromUTF8(c.keyword));
        doc->ChangeView(c.kind, true);
        // The case with "abc" starts while the search results are already the current node, so the
        // views are also told that a search has taken place.
        if (c.kind == kNodeSearchResults)
            doc->UpdateViews(UpdateHint::AfterFind);
        PumpUntilSettled();
        ASSERT_EQ(info->GetNodeKind(), c.kind);
        EXPECT_EQ(info->GetCaption(), c.caption);
        // the right side shows the collection and its count whatever the node
        EXPECT_EQ(info->GetCollectionLines(), (Texts{wxS("Coins of Europe"), wxS("Coins: 5")}));

        const wxRect title = info->GetTitleLinkRect();
        EXPECT_EQ(!title.IsEmpty(), c.titleLink != 0);
        // Without a link the rectangle is empty and this is its corner. Moving there must light up
        // nothing, which the next two checks cover for both situations.
        MouseAt(info, wxEVT_MOTION, Middle(title));
        EXPECT_EQ(info->IsTitleLinkHovered(), c.titleLink != 0);
        EXPECT_EQ(info->IsHandCursorShown(), c.titleLink != 0);
        if (c.titleLink != 0) {
            EXPECT_EQ(info->GetLinkCommand(false), c.titleLink);
            EXPECT_EQ(StatusText(), frame->GetMessageString(c.titleLink));
        }
        // just below the caption's first segment is no link
        MouseAt(info, wxEVT_MOTION, wxPoint(title.x + 2, CInfoBar::kHeight - 1));
        EXPECT_FALSE(info->IsTitleLinkHovered());

        // One rectangle for the line with the name and one for the line with the count. Both lead
        // to the same command and light up as one link.
        const std::array<wxRect, 2> collection = info->GetCollectionLinkRects();
        for (const wxRect& line : collection) {
            EXPECT_EQ(!line.IsEmpty(), c.collectionLink);
            if (line.IsEmpty())
                continue;
            // GetRight is the last column inside the rectangle. In a bar 1200 wide that is column
            // 1192, which leaves columns 1193 to 1199 free.
            EXPECT_EQ(line.GetRight(), info->GetClientSize().x - 8) << "right-aligned, 7 pixels from the edge";
            MouseAt(info, wxEVT_MOTION, Middle(line));
            EXPECT_TRUE(info->IsCollectionLinkHovered());
            EXPECT_TRUE(info->IsHandCursorShown());
            EXPECT_EQ(StatusText(), frame->GetMessageString(viewCoins));
            // left of the text, on the same line
            MouseAt(info, wxEVT_MOTION, wxPoint(line.x - 3, line.y + 3));
            EXPECT_FALSE(info->IsCollectionLinkHovered());
        }
        // Leaving the bar must take back the hand and the prompt. It also gives the next case a
        // clean start.
        MouseAt(info, wxEVT_LEAVE_WINDOW, wxPoint(-1, -1));
        EXPECT_FALSE(info->IsHandCursorShown());
        EXPECT_EQ(StatusText(), wxString());
    }
}

// Renaming, deleting and adding change only the data. The bar learns of it through UpdateViews, so
// each change is followed by its own hint before the texts are compared.
TEST_F(BarsTest, TitlesAndCountFollowTheCollection)
{
    using Texts = std::vector<wxString>;
    CCollectionData& collection = doc->GetCollection();
    doc->ChangeView(static_cast<NodeKind>(45), true);
    PumpUntilSettled();
    ASSERT_EQ(info->GetCaption(), (Texts{wxS("Coins of Europe"), wxS("Third box")}));

    collection.GetContainer(3)->SetName(wxS("Drawer"));
    doc->UpdateViews(UpdateHint::ContainerChanged);
    EXPECT_EQ(info->GetCaption(), (Texts{wxS("Coins of Europe"), wxS("Drawer")}));

    collection.GetRootContainer()->SetName(wxS("Old coins"));
    doc->UpdateViews(UpdateHint::OptionsApplied);
    EXPECT_EQ(info->GetCaption(), (Texts{wxS("Old coins"), wxS("Drawer")}));
    EXPECT_EQ(info->GetCollectionLines(), (Texts{wxS("Old coins"), wxS("Coins: 5")}));

    // the last box takes the node of a deleted one
    ASSERT_TRUE(collection.DeleteContainer(1));
    doc->UpdateViews(UpdateHint::ContainerDeleted);
    doc->ChangeView(static_cast<NodeKind>(43), true);
    PumpUntilSettled();
    EXPECT_EQ(info->GetCaption(), (Texts{wxS("Old coins"), wxS("Drawer")}));

    auto* coin = new CCoin;
    coin->SetTitleText(wxS("Coin 6"));
    collection.GetRootContainer()->AddItem(coin);
    // The lists of all items and of the statistics are rebuilt before the views are told, so that
    // the bar counts the new coin: 5 + 1 = 6.
    collection.RebuildAllItems();
    collection.RebuildStatisticsItems();
    doc->UpdateViews(UpdateHint::ItemAdded);
    EXPECT_EQ(info->GetCollectionLines(), (Texts{wxS("Old coins"), wxS("Coins: 6")}));
}

// This bar stands in a plain frame of its own, apart from the program's window, and gets its node
// kind directly. The caption still has its two segments, as the node kind is enough for them.
TEST_F(BarsTest, WithoutADocumentTheRightSideIsEmptyAndNoLink)
{
    auto* window = new wxFrame(nullptr, wxID_ANY, wxS("Bar"), wxPoint(40, 40), wxSize(700, 120));
    auto* bar = new CInfoBar(window);
    window->Show();
    ASSERT_TRUE(PumpUntilShown(window));
    bar->SetNodeKind(kNodeCountries);
    EXPECT_EQ(bar->GetCaption().size(), 2u);
    EXPECT_TRUE(bar->GetCollectionLines().empty());
    for (const wxRect& rect : bar->GetCollectionLinkRects())
        EXPECT_TRUE(rect.IsEmpty());
    // The point is near the right edge, where the right-aligned lines would be if there were a
    // collection.
    MouseAt(bar, wxEVT_MOTION, wxPoint(bar->GetClientSize().x - 20, 8));
    EXPECT_FALSE(bar->IsCollectionLinkHovered());
    EXPECT_FALSE(bar->IsHandCursorShown());
    window->Destroy();
    PumpUntilGone(window);
}

TEST_F(BarsTest, LanguageSwitchRelabelsBothBars)
{
    doc->ChangeView(kNodeCountries, true);
    PumpUntilSettled();
    ASSERT_EQ(info->GetCaption().back(), wxS("List of Countries"));
    // The command selects the French file written in SetUp. Both bars must take up the new texts
    // while they are open, without a restart or a change of node.
    ASSERT_TRUE(frame->ProcessCommand(cmd::WxIdOf(61001)));
    PumpUntilSettled();
    EXPECT_EQ(info->GetCaption().back(), wxS("Liste des pays"));
    EXPECT_EQ(summary->GetButtonLabel(CMainBar::kSave), wxS("Enregistrer"));
    EXPECT_EQ(summary->GetButtonLabel(CMainBar::kExit), wxS("Quitter"));
    EXPECT_EQ(summary->GetButtonLabel(CMainBar::kOpen), wxS("Open")) << "no translation";
    // Going back to the default must bring the built-in text back, not leave the last translation
    // standing.
    ASSERT_TRUE(frame->ProcessCommand(cmd::kViewLanguageDefault));
    PumpUntilSettled();
    EXPECT_EQ(summary->GetButtonLabel(CMainBar::kSave), wxS("Save"));
}

TEST_F(BarsTest, BothBarsArePainted)
{
    doc->ChangeView(kNodeByCurrencyName, true);
    PumpUntilSettled();
    EXPECT_TRUE(SaveWindowScreenshot(frame, wxS("bars.png")));
    // The casts give both elements the same type, without which the list in braces would not
    // compile.
    for (wxWindow* bar : {static_cast<wxWindow*>(info), static_cast<wxWindow*>(summary)}) {
        SCOPED_TRACE(bar == info ? "information bar" : "summary bar");
        // The pixels are taken from the screen and not from the bar's state, so a bar that has the
        // right texts but never paints them fails here. BlankPictureReason answers an empty string
        // for a picture that is not blank.
        const wxImage picture = CaptureScreen(bar->GetScreenRect());
        EXPECT_EQ(BlankPictureReason(picture), wxString());
        // the picture at the left edge
        EXPECT_GT(ColouredPixels(picture.GetSubImage(wxRect(0, 0, 60, bar->GetClientSize().y))), 50);
    }
}

TEST_F(BarsTest, ClickingTheStatisticsSegmentSelectsStatistics)
{
    doc->ChangeView(kNodeByCurrencyName, true);
    PumpUntilSettled();
    const wxRect link = info->GetTitleLinkRect();
    ASSERT_FALSE(link.IsEmpty());
    // The click below goes to wherever the real pointer is, so MouseAt would not do here.
    PointAt(info, Middle(link), [this] { return info->IsTitleLinkHovered(); });
    wxUIActionSimulator().MouseClick();
    EXPECT_TRUE(PumpUntil([this] { return doc->GetCore().GetCurrentNodeKind() == kNodeStatistics; }));
    EXPECT_EQ(info->GetCaption(), std::vector<wxString>{wxS("Statistics")});

    // a press that leaves the link before the release sends nothing
    doc->ChangeView(kNodeCountries, true);
    PumpUntilSettled();
    PointAt(info, Middle(info->GetTitleLinkRect()), [this] { return info->IsTitleLinkHovered(); });
    wxUIActionSimulator sim;
    sim.MouseDown();
    PumpUntilSettled();
    // The button is still down while the pointer moves to the middle of the bar, away from both
    // links.
    PointAt(info, wxPoint(info->GetClientSize().x / 2, 25), [this] { return !info->IsTitleLinkHovered(); });
    {
        // The watch is set up before the release and waits for it. Without the wait, the check
        // that the node is unchanged could pass just because the release had not arrived yet.
        InputWatch clicked;
        sim.MouseUp();
        clicked.WaitForButtonUp();
    }
    EXPECT_EQ(doc->GetCore().GetCurrentNodeKind(), kNodeCountries);
}

// The status bar is checked twice, by its text and by its painted pixels, because a text that has
// been cleared could still be standing on the screen.
TEST_F(BarsTest, ALinksPromptGoesWithThePointer)
{
    // Cuts the first field out of a picture of the status bar. Two pixels are taken off each side
    // to keep the field's border out, which would otherwise make an empty pane look painted. The
    // intersection keeps the cut inside the picture, as GetSubImage requires, and a failed capture
    // is returned as it is.
    const auto messagePane = [this] {
        wxStatusBar* bar = frame->GetStatusBar();
        const wxImage shot = CaptureWindow(bar);
        wxRect rect;
        bar->GetFieldRect(0, rect);
        rect.Deflate(2);
        return shot.IsOk() ? shot.GetSubImage(rect.Intersect(wxRect(shot.GetSize()))) : shot;
    };
    const int viewCoins = cmd::WxIdOf(command::kViewCoins);
    const int statistics = cmd::WxIdOf(command::kCollectionStatistics);
    struct Case
    {
        const char* what;
        NodeKind kind;
        bool collectionLink; // else the caption's first segment
        bool click;
        int command;    // whose prompt the link shows
        NodeKind after; // the node a click selects
    };
    const Case cases[] = {
        {"leaving the caption's link", kNodeCountries, false, false, viewCoins, kNodeCountries},
        {"leaving the collection's link", kNodeCountries, true, false, viewCoins, kNodeCountries},
        // the click takes the link away under the pointer: the collection has no path
        {"clicking the caption's link", kNodeCountries, false, true, viewCoins, kNodeCollection},
        {"clicking the collection's link", kNodeCountries, true, true, viewCoins, kNodeCollection},
        {"clicking Statistics", kNodeByCurrencyName, false, true, statistics, kNodeStatistics},
    };
    wxUIActionSimulator sim;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        doc->ChangeView(c.kind, true);
        PumpUntilSettled();
        // Index 1 is the lower of the two lines on the right, the one with the count.
        const wxRect link = c.collectionLink ? info->GetCollectionLinkRects()[1] : info->GetTitleLinkRect();
        ASSERT_FALSE(link.IsEmpty());
        PointAt(info, Middle(link),
                [this, &c] { return c.collectionLink ? info->IsCollectionLinkHovered() : info->IsTitleLinkHovered(); });
        EXPECT_EQ(StatusText(), frame->GetMessageString(c.command));
        EXPECT_EQ(BlankPictureReason(messagePane()), wxString()) << "the prompt is painted";
        if (c.click) {
            sim.MouseClick();
            // The checks that follow make sense only once the new node is selected, so a click
            // without effect ends the test here.
            ASSERT_TRUE(PumpUntil([this, &c] { return doc->GetCore().GetCurrentNodeKind() == c.after; }));
            // still over the bar, where no link is now
            EXPECT_TRUE(PumpUntil([this] { return StatusText().empty(); }, 2000)) << StatusText();
            EXPECT_FALSE(info->IsHandCursorShown());
        }
        // off the bar, down onto the list
        sim.MouseMove(info->ClientToScreen(wxPoint(info->GetClientSize().x / 2, CInfoBar::kHeight + 60)));
        EXPECT_TRUE(PumpUntil([this] { return StatusText().empty(); }, 2000)) << StatusText();
        PumpUntilSettled();
        EXPECT_NE(BlankPictureReason(messagePane()), wxString()) << "the message pane is empty";
        EXPECT_FALSE(info->IsTitleLinkHovered() || info->IsCollectionLinkHovered());
    }
}

TEST_F(BarsTest, SaveOfAnUnmodifiedCollectionLooksDisabled)
{
    ASSERT_FALSE(doc->IsModified());
    const int width = summary->GetClientSize().x;
    const wxRect save = CMainBar::ButtonRect(CMainBar::kSave, width);
    // Only the square of the picture is compared, without the label under it, and in screen
    // coordinates because the pixels are read from the screen.
    const wxRect savePicture(summary->ClientToScreen(save.GetTopLeft()), wxSize(CFrameBar::kIconSize, CFrameBar::kIconSize));
    // Subtracting the screen position of the client area's corner turns the middle of the picture
    // back into the bar's own coordinates, which PointAt expects.
    PointAt(summary, Middle(savePicture) - summary->ClientToScreen(wxPoint(0, 0)),
            [this] { return summary->GetHoverIndex() == CMainBar::kSave; });
    PumpUntilSettled();
    EXPECT_EQ(summary->GetPictureState(CMainBar::kSave), CMainBar::PictureState::Disabled);
    // A disabled button still notices the pointer and shows its prompt, but it does not offer the
    // hand.
    EXPECT_FALSE(summary->IsHandCursorShown());
    EXPECT_EQ(StatusText(), wxS("Save the collection"));
    EXPECT_EQ(ColouredPixels(CaptureScreen(savePicture)), 0) << "the disabled picture is grey";
    // a click does nothing
    {
        InputWatch clicked;
        wxUIActionSimulator().MouseClick();
        clicked.WaitForButtonUp();
    }
    EXPECT_FALSE(doc->IsModified());

    // with a change to save, the same place shows the lit picture and the hand
    doc->Modify(true);
    // The pointer has not moved since the click, so the picture must light up because of the
    // change in the document alone. The hand is checked after a motion event.
    PumpUntil([this] { return summary->GetPictureState(CMainBar::kSave) == CMainBar::PictureState::Hot; });
    MouseAt(summary, wxEVT_MOTION, Middle(save));
    EXPECT_TRUE(summary->IsHandCursorShown());
    // Refresh only marks the bar as needing paint and Update paints it at once, so the picture
    // taken next shows the lit state.
    summary->Refresh();
    summary->Update();
    PumpUntilSettled();
    EXPECT_GT(ColouredPixels(CaptureScreen(savePicture)), 200);
}

TEST_F(BarsTest, ButtonsLightUpAndTellTheirCommand)
{
    const int width = summary->GetClientSize().x;
    struct Case
    {
        int button;
        const char* label;
        int command;
    };
    const Case cases[] = {
        {CMainBar::kOpen, "Open", cmd::kOpen},
        {CMainBar::kSettings, "Settings", cmd::kSettings},
        {CMainBar::kHelp, "Help", cmd::kHelp},
        {CMainBar::kExit, "Exit", cmd::kExit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(summary->GetButtonLabel(c.button), wxString::FromUTF8(c.label));
        // The rectangle is worked out from the bar's present width, since the buttons on the right
        // move with it.
        MouseAt(summary, wxEVT_MOTION, Middle(CMainBar::ButtonRect(c.button, width)));
        EXPECT_EQ(summary->GetHoverIndex(), c.button);
        EXPECT_EQ(StatusText(), frame->GetMessageString(c.command));
        // a command the window cannot run now (Settings, until its dialog is there) looks it
        const bool enabled = c.button == CMainBar::kExit || frame->IsCommandEnabled(c.command);
        EXPECT_EQ(summary->GetPictureState(c.button),
                  enabled ? CMainBar::PictureState::Hot : CMainBar::PictureState::Disabled);
        EXPECT_EQ(summary->IsHandCursorShown(), enabled);
    }
    // Half the width at y = 30 lies in the box between the buttons, where the prompt of the last
    // button must disappear.
    MouseAt(summary, wxEVT_MOTION, wxPoint(width / 2, 30));
    EXPECT_EQ(summary->GetHoverIndex(), kNone);
    EXPECT_EQ(StatusText(), wxString());
    EXPECT_FALSE(summary->IsHandCursorShown());
}

TEST_F(BarsTest, OpenShowsTheFileChooser)
{
    const wxRect open = CMainBar::ButtonRect(CMainBar::kOpen, summary->GetClientSize().x);
    PointAt(summary, Middle(open), [this] { return summary->GetHoverIndex() == CMainBar::kOpen; });
    // The macro answers the dialogs opened while its block runs and fails if the expected one does
    // not come. The click is only queued, so the wait for the release belongs inside the block:
    // the chooser must open while the macro is still listening. The answer is Cancel, so no file
    // is opened.
    wxTEST_DIALOG(
        {
            {
                InputWatch clicked;
                wxUIActionSimulator().MouseClick();
                clicked.WaitForButtonUp();
            }
        },
        ExpectFileChoice(dir.File(wxS("coins.tam")), wxID_CANCEL));
}

TEST_F(BarsTest, ExitWithUnsavedChangesAsksFirst)
{
    // The unsaved change is what makes the program ask before it closes.
    doc->Modify(true);
    const wxRect exit = CMainBar::ButtonRect(CMainBar::kExit, summary->GetClientSize().x);
    PointAt(summary, Middle(exit), [this] { return summary->GetHoverIndex() == CMainBar::kExit; });
    wxTEST_DIALOG(
        {
            {
                InputWatch clicked;
                wxUIActionSimulator().MouseClick();
                clicked.WaitForButtonUp();
            }
        },
        wxExpectModal<wxMessageDialog>(wxID_CANCEL));
    // cancelled: the window and the changes stay
    EXPECT_EQ(App().GetMainFrame(), frame);
    EXPECT_FALSE(frame->IsBeingDeleted());
    EXPECT_TRUE(doc->IsModified());
}

TEST_F(BarsTest, SummaryLinesFollowTheSelection)
{
    CFilteredCollectionList* list = frame->GetMainView()->GetList();
    ASSERT_TRUE(list);
    // Two rows are needed, since the test compares the lines of the first with those of the
    // second.
    ASSERT_GE(list->GetItemCount(), 2);
    list->SelectRow(0);
    ASSERT_TRUE(PumpUntil([this] { return summary->HasInfoLines(); }));
    const std::vector<wxString> first = summary->GetInfoLines();
    EXPECT_FALSE(first.empty());
    EXPECT_LE(first.size(), CMainBar::kShownLines);
    list->SelectRow(1);
    // Having lines is not enough here, as the box still holds those of the first row. The test
    // waits until they differ.
    ASSERT_TRUE(PumpUntil([this, &first] { return summary->GetInfoLines() != first; }));
    // a node without rows clears the box
    doc->ChangeView(kNodeContacts, true);
    EXPECT_TRUE(PumpUntil([this] { return !summary->HasInfoLines(); }));
}

TEST_F(BarsTest, RightClickShowsTheBarsMenu)
{
    for (wxWindow* bar : {static_cast<wxWindow*>(info), static_cast<wxWindow*>(summary)}) {
        SCOPED_TRACE(bar == info ? "information bar" : "summary bar");
        // Halfway along either bar, away from the buttons and the links, the right click is meant
        // for the bar itself.
        const OpenedMenu menu = RightClickMenu(frame, bar->ClientToScreen(wxPoint(bar->GetClientSize().x / 2, 20)));
        EXPECT_EQ(menu.owner, frame);
        // Both bars must bring up a menu that belongs to the main window and offers the commands
        // for both bars, whichever of the two was clicked.
        EXPECT_EQ(menu.enabled.count(cmd::kViewInfoBar), 1u);
        EXPECT_EQ(menu.enabled.count(cmd::kViewMainBar), 1u);
    }
}

} // namespace
