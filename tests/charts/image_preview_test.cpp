// The picture preview: its messages, the picture drawn and turned, its menus through a recording
// host, the focus and the double click of pane use.
#include "document/MenuModel.h"
#include "controls/ImagePreview.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/FrameHost.h"
#include "tests/charts/ChartTest.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/Pixels.h"

#include <wx/filename.h>
#include <wx/mstream.h>
#include <wx/textctrl.h>

#include <memory>
#include <utility>
#include <vector>

using namespace vr;
using namespace vrtest;

namespace {

// The pane text is also the first line of the editor text, so the tests compare whole strings; a
// prefix check could not tell the two uses apart.
const wxString kPaneText = wxS("No image or photo to view.");
const wxString kEditorText = wxS("No image or photo to view.\n\nDrag and drop here any photos and scans!");
const wxColour kRed(255, 0, 0);

// A one-colour picture of width x height held as PNG bytes.
CItemImage RedPicture(int width, int height)
{
    wxImage image(width, height);
    image.SetRGB(wxRect(0, 0, width, height), 255, 0, 0);
    // SaveFile fails without a registered PNG handler. The lookup keeps repeated calls from adding
    // another, and wxImage takes ownership of the new one.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    wxMemoryOutputStream out;
    EXPECT_TRUE(image.SaveFile(out, wxBITMAP_TYPE_PNG));
    // The buffer takes its size from the stream before CopyTo fills it. It is moved into the
    // picture below, so nothing may read it afterwards.
    std::vector<uint8_t> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    CItemImage picture;
    picture.SetTitle(wxS("red"));
    picture.SetData(std::move(bytes), 4);
    return picture;
}

// Records what the preview asks of the window layer and answers with a chosen command.
class RecordingPreviewHost : public IImagePreviewHost
{
public:
    // Reads the current host before installing itself; the initializer must run first, or the
    // earlier host would be lost. Several recorders would have to be destroyed in reverse order of
    // creation.
    RecordingPreviewHost() : m_previous(GetImagePreviewHost()) { SetImagePreviewHost(this); }
    ~RecordingPreviewHost() override { SetImagePreviewHost(m_previous); }
    // A copy would never install itself, yet its destructor would put the earlier host back while
    // the original is still recording.
    RecordingPreviewHost(const RecordingPreviewHost&) = delete;
    RecordingPreviewHost& operator=(const RecordingPreviewHost&) = delete;

    NodeKind GetSelectedNodeKind() const override { return nodeKind; }
    wxWindow* GetMainWindow() const override { return mainWindow; }
    // Returns at once without opening a menu, so a right click in a test does not wait for a user.
    // The return value stands for the chosen command, 0 for none.
    int TrackMenu(unsigned resourceId, wxWindow* owner, const wxPoint&) override
    {
        menus.emplace_back(resourceId, owner);
        return answer;
    }
    // The command is only noted, not delivered, so no window acts on it during the test.
    void PostCommand(wxWindow* owner, int command) override { posted.emplace_back(owner, command); }

    NodeKind nodeKind = kNodeCollection;
    wxWindow* mainWindow = nullptr;
    int answer = 0;
    // The pairs run in opposite order: resource then owner here, owner then command in posted.
    std::vector<std::pair<unsigned, wxWindow*>> menus;
    std::vector<std::pair<wxWindow*, int>> posted;

private:
    // Not owned; it is kept only to be put back by the destructor.
    IImagePreviewHost* m_previous;
};

class ImagePreviewTest : public ChartFrameTest
{
protected:
    void SetUp() override
    {
        ChartFrameTest::SetUp();
        // Both windows are children of the frame, which deletes them, so the fixture holds plain
        // pointers. The preview covers 200 x 100 pixels with its centre at (100, 50), which the
        // pixel checks rely on; the text box starts below it at y 120.
        preview = new CImagePreview(frame, wxID_ANY, wxPoint(0, 0), wxSize(200, 100));
        focus = new wxTextCtrl(frame, wxID_ANY, wxString(), wxPoint(0, 120), wxSize(100, 30));
        PumpUntilSettled([this] { return preview->IsShownOnScreen() && focus->IsShownOnScreen(); });
    }

    // Each call renders again, so a test that reads several pixels keeps one result, and must call
    // again after changing the preview.
    wxImage Shown() const { return Rendered(*preview); }
    int RedPixels() const { return CountColour(Shown(), wxRect(0, 0, 200, 100), kRed); }

    CImagePreview* preview = nullptr;
    wxTextCtrl* focus = nullptr;
};

} // namespace

TEST_F(ImagePreviewTest, MessagesOfTheEditorAndThePane)
{
    EXPECT_FALSE(preview->HasImage());
    EXPECT_EQ(preview->GetMessageText(), kEditorText);
    preview->SetFocusWindow(focus);
    EXPECT_EQ(preview->GetMessageText(), kPaneText);
    // the message is drawn as dark text in the lower half, over the gradient
    const wxImage shown = Shown();
    // Some pixel in rows 30 to 99 must be darker than 100, which is the text. The next check wants
    // even the darkest pixel of rows 0 to 24 above 150, so the background alone cannot satisfy
    // this one.
    EXPECT_LT(DarkestGrey(shown, wxRect(0, 30, 200, 70)), 100);
    EXPECT_GT(DarkestGrey(shown, wxRect(0, 0, 200, 25)), 150);

    // a focus window that goes away leaves the editor's use, not a dangling window
    focus->Destroy();
    // Destroy deletes a child window immediately, so the fixture's own pointer must be dropped
    // too.
    focus = nullptr;
    EXPECT_FALSE(preview->GetFocusWindow());
    EXPECT_EQ(preview->GetMessageText(), kEditorText);

    // a language change keeps the whole texts
    preview->ReloadTexts();
    EXPECT_EQ(preview->GetMessageText(), kEditorText);
}

TEST_F(ImagePreviewTest, PicturesThatDoNotDecodeShowTheFailureAndThePath)
{
    TempDir dir;
    const wxString missing = dir.File(wxS("gone.png"));
    CItemImage link;
    // A link carries only its URL, while the broken picture below has bytes as well. In both cases
    // the URL is the path expected in the message.
    link.SetLink(true);
    link.SetUrl(missing);
    CItemImage broken;
    broken.SetUrl(wxS("broken.png"));
    broken.SetData({1, 2, 3, 4}, 4);
    const struct
    {
        const char* name;
        CItemImage picture;
        wxString path;
    } cases[] = {
        {"linked file missing", link, missing},
        {"bytes that are no picture", broken, wxS("broken.png")},
        {"nothing in it", CItemImage(), wxString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // One preview serves all the cases, so each call must also replace the message left by the
        // case before.
        preview->SetImage(c.picture);
        EXPECT_FALSE(preview->HasImage());
        EXPECT_EQ(preview->GetMessageText(), wxS("Unable to load image!\n\n") + c.path);
        EXPECT_EQ(RedPixels(), 0);
        EXPECT_LT(DarkestGrey(Shown(), wxRect(0, 30, 200, 70)), 100);
        // nothing to turn: no change
        EXPECT_FALSE(preview->RotateLeft());
        EXPECT_FALSE(preview->RotateRight());
    }
}

TEST_F(ImagePreviewTest, PictureDrawnFittedAndCleared)
{
    preview->SetImage(RedPicture(40, 20));
    EXPECT_TRUE(preview->HasImage());
    wxImage shown = Shown();
    // never enlarged, centred
    EXPECT_EQ(CountColour(shown, wxRect(0, 0, 200, 100), kRed), 40 * 20);
    // Centred, 40 x 20 covers x 80 to 119 and y 40 to 59, so (100, 50) is inside and (5, 5) is
    // background.
    EXPECT_EQ(PixelAt(shown, 100, 50), kRed);
    EXPECT_NE(PixelAt(shown, 5, 5), kRed);

    // larger than the control: shrunk to fit its height, keeping the shape
    preview->SetImage(RedPicture(400, 400));
    shown = Shown();
    // The height sets the scale: 100 / 400 gives 100 x 100, about x 50 to 149. So x 30 is
    // background, while y 2 near the top edge is already red.
    EXPECT_EQ(PixelAt(shown, 100, 50), kRed);
    EXPECT_NE(PixelAt(shown, 30, 50), kRed);
    EXPECT_EQ(PixelAt(shown, 100, 2), kRed);

    preview->ClearImage();
    EXPECT_FALSE(preview->HasImage());
    EXPECT_EQ(RedPixels(), 0);
    EXPECT_EQ(preview->GetMessageText(), kEditorText);
    // a cleared picture is not turned behind the message
    EXPECT_FALSE(preview->RotateRight());
}

TEST_F(ImagePreviewTest, TheShownPictureIsTheControlsOwnCopy)
{
    CItemImage picture = RedPicture(40, 20);
    preview->SetImage(picture);
    // These three bytes are no picture. If the control still read the caller's object, the
    // rendering below would lose its 800 red pixels.
    picture.SetData({1, 2, 3}, 4);
    EXPECT_TRUE(preview->HasImage());
    EXPECT_EQ(RedPixels(), 40 * 20);
}

TEST_F(ImagePreviewTest, RotationTurnsTheDrawnPicture)
{
    const struct
    {
        const char* name;
        bool (CImagePreview::*turn)();
    } cases[] = {{"left", &CImagePreview::RotateLeft}, {"right", &CImagePreview::RotateRight}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Loading afresh restores the 60 x 20 shape; otherwise the second pass would start from
        // the picture turned by the first.
        preview->SetImage(RedPicture(60, 20));
        wxImage shown = Shown();
        // 60 x 20 covers x 70 to 129 and y 40 to 59. Turned, it covers x 90 to 109 and y 20 to 79,
        // so the two probe points swap between red and background.
        EXPECT_EQ(PixelAt(shown, 75, 50), kRed);
        EXPECT_NE(PixelAt(shown, 100, 25), kRed);
        ASSERT_TRUE((preview->*c.turn)());
        shown = Shown();
        // now 20 wide and 60 high about the same centre
        EXPECT_NE(PixelAt(shown, 75, 50), kRed);
        EXPECT_EQ(PixelAt(shown, 100, 25), kRed);
        EXPECT_EQ(CountColour(shown, wxRect(0, 0, 200, 100), kRed), 20 * 60);
        // The stored picture must have swapped its sides as well, not just the drawing.
        EXPECT_EQ(preview->GetPicture().GetWidth(), 20);
        EXPECT_EQ(preview->GetPicture().GetHeight(), 60);
    }
}

TEST_F(ImagePreviewTest, ContextMenuThroughTheHost)
{
    RecordingPreviewHost host;
    wxFrame* mainWindow = frame;
    host.mainWindow = mainWindow;
    preview->SetImage(RedPicture(40, 20));
    // The node kind matters only in the pane: the first row has a gallery node but still expects
    // the images page menu, because no focus window is set.
    const struct
    {
        const char* name;
        bool pane;
        NodeKind node;
        int answer;
        unsigned menu;
        bool postedToMain;
        bool posted;
    } cases[] = {
        {"editor: another command goes to the parent", false, kNodeGallery, 32934, menu::kImagesPageMenu, false, true},
        {"editor: copy runs here", false, kNodeCollection, CImagePreview::kCopyCommand, menu::kImagesPageMenu, false,
         false},
        {"gallery: rotate goes to the main window", true, kNodeGallery, 32833, menu::kGalleryImageMenu, true, true},
        {"pane: save runs here", true, kNodeCollection, CImagePreview::kSaveCommand, menu::kPaneImageMenu, true,
         false},
        {"pane: nothing chosen", true, kNodeByYear, 0, menu::kPaneImageMenu, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder adds to its lists, so they are emptied for each case to make the expected
        // size of one hold.
        host.menus.clear();
        host.posted.clear();
        host.nodeKind = c.node;
        host.answer = c.answer;
        // Setting or clearing the focus window is what switches the preview between pane and
        // editor use.
        preview->SetFocusWindow(c.pane ? focus : nullptr);
        wxWindow* owner = c.postedToMain ? mainWindow : preview->GetParent();
        RightClick(preview, wxPoint(50, 50));
        // Stops the test before an empty list is indexed.
        ASSERT_EQ(host.menus.size(), 1u);
        EXPECT_EQ(host.menus[0], std::make_pair(c.menu, owner));
        if (c.posted) {
            ASSERT_EQ(host.posted.size(), 1u);
            EXPECT_EQ(host.posted[0], std::make_pair(owner, c.answer));
        } else {
            EXPECT_TRUE(host.posted.empty());
        }
    }

    // pane use without a main window shows no menu
    host.menus.clear();
    host.mainWindow = nullptr;
    preview->SetFocusWindow(focus);
    RightClick(preview, wxPoint(50, 50));
    EXPECT_TRUE(host.menus.empty());
    // the commands the control runs itself; no picture: nothing happens
    preview->ClearImage();
    // True means the control takes the command as its own, even with nothing to act on. 32833
    // gives false, matching the row above where it is posted to the main window.
    for (int command : {CImagePreview::kSaveCommand, CImagePreview::kCopyCommand, CImagePreview::kExifCommand})
        EXPECT_TRUE(preview->RunCommand(command)) << command;
    EXPECT_FALSE(preview->RunCommand(32833));
}

TEST_F(ImagePreviewTest, DoubleClickAsksTheMainWindowToEditOnlyInThePane)
{
    RecordingPreviewHost host;
    host.mainWindow = frame;
    // The event goes straight to the handler, so its effect can be checked on return without
    // pumping messages.
    const auto doubleClick = [this] {
        wxMouseEvent event(wxEVT_LEFT_DCLICK);
        event.SetEventObject(preview);
        event.SetPosition(wxPoint(20, 20));
        preview->GetEventHandler()->ProcessEvent(event);
    };
    doubleClick();
    EXPECT_TRUE(host.posted.empty());
    preview->SetFocusWindow(focus);
    doubleClick();
    ASSERT_EQ(host.posted.size(), 1u);
    // The cast gives the pair the same type as the recorded one, which holds a wxWindow pointer.
    EXPECT_EQ(host.posted[0], std::make_pair(static_cast<wxWindow*>(frame), CImagePreview::kEditCommand));
}

TEST_F(ImagePreviewTest, FocusMovesOnToTheFocusWindowInThePane)
{
    preview->SetFocusWindow(focus);
    wxFocusEvent event(wxEVT_SET_FOCUS, preview->GetId());
    event.SetEventObject(preview);
    preview->GetEventHandler()->ProcessEvent(event);
    // Focus may arrive after the handler returns, so it is polled for up to 2000 ms.
    EXPECT_TRUE(PumpUntil([this] { return wxWindow::FindFocus() == focus; }, 2000));
}

TEST(ImagePreviewMenus, TheProgramLoadsThePictureMenus)
{
    // No recorder is created here, and those in other tests restore the earlier host when they
    // end, so this is the installed one.
    IImagePreviewHost* host = GetImagePreviewHost();
    ASSERT_TRUE(host) << "the application installs it";
    EXPECT_FALSE(host->GetMainWindow());
    EXPECT_EQ(host->TrackMenu(menu::kPaneImageMenu, nullptr, wxPoint()), 0);
    const struct
    {
        unsigned resource;
        std::vector<int> ids;
    } cases[] = {
        {menu::kImagesPageMenu, {32828, 32947, 32934, 32826, 32821, 32831, 32830, 32945, 32946, 32778}},
        {menu::kGalleryImageMenu, {32800, 32821, 32822, 32831, 32833, 32834, 32893}},
        {menu::kPaneImageMenu, {32800, 32821, 32822, 32831, 32833, 32834, 32893}},
    };
    for (const auto& c : cases) {
        // The caller owns the loaded menu, so it is released after each case.
        std::unique_ptr<wxMenu> loaded(GetFrameHost()->LoadTranslatedMenu(c.resource));
        ASSERT_TRUE(loaded) << c.resource;
        std::vector<int> ids;
        // GetMenuItems lists the menu's own level in order, without entering submenus. Comparing
        // whole vectors therefore checks order and count as well as the ids.
        for (const wxMenuItem* item : loaded->GetMenuItems())
            ids.push_back(cmd::ProgramIdOf(item->GetId()));
        EXPECT_EQ(ids, c.ids) << c.resource;
    }
}

TEST_F(ImagePreviewTest, Screenshot)
{
    // The text box starts at y 120 and would overlap the preview once that is 240 high.
    focus->Hide();
    frame->SetClientSize(420, 260);
    preview->SetSize(0, 0, 400, 240);
    preview->SetImage(RedPicture(120, 80));
    PumpUntilSettled();
    const wxImage shown = CaptureWindow(preview, true);
    EXPECT_TRUE(BlankPictureReason(shown).empty()) << BlankPictureReason(shown);
    EXPECT_TRUE(SaveScreenshot(shown, wxS("preview.png")));
}
