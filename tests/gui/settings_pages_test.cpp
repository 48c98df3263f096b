// The Settings dialog's pages for list colours, status colours, the histogram, the database files
// and the file association, each shown on a frame of its own with a settings file of the test's.
#include "app/SettingsPageAssoc.h"
#include "app/SettingsPageDatabase.h"
#include "app/SettingsPageHistogram.h"
#include "app/SettingsPageList.h"
#include "app/TamDoc.h"
#include "base/CountryData.h"
#include "base/ProgramDir.h"
#include "base/Settings.h"
#include "document/TamDocCore.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/ColorListCtrl.h"
#include "mainwnd/TamView.h"
#include "mainwnd/WindowSettings.h"
#include "mainwnd/TamMainFrame.h"
#include "model/CatalogItem.h"
#include "model/CollectionData.h"
#include "model/ReferenceEntries.h"
#include "model/ItemStatus.h"
#include "model/ReferenceLists.h"
#include "kinds/Coin.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/gui/ProgramTest.h"
#include "base/AppContext.h"
#include "base/SettingsStore.h"
#include "controls/HistogramWnd.h"
#include "controls/ImageButton.h"
#include "controls/SmallStatics.h"
#include "document/FileAssociation.h"
#include "tests/common/TestUtil.h"
#include "tests/common/UserFolders.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/spinbutt.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstring>
#include <memory>

using namespace vr;
using namespace vrtest;

namespace {

// A settings file of the test's own; the page goes on a frame that is shown.
class SettingsPagesTest : public ::testing::Test
{
protected:
    // Runs before the test builds its page, so the page meets the test's settings file and the
    // recording host from its first line on.
    void SetUp() override
    {
        CSettingsStore::Get().Configure(true, m_dir.File(wxS("settings.ini")));
        // The message list is shared by all hosts, and the tests compare it whole, so what earlier
        // tests left in it has to go.
        RecordingHost::Messages().clear();
        // Only a pointer to the earlier host is kept, for TearDown to put back.
        m_hostBefore = &AppHost();
        SetAppHost(&m_host);
        // The frame stays hidden here: a test first puts its page on it and then calls Show().
        m_frame = new wxFrame(nullptr, wxID_ANY, wxS("Page"), wxDefaultPosition, wxSize(560, 460));
    }
    // The order matters: the window goes first, while the test's host and settings file are still
    // in place, and both are given back only then.
    void TearDown() override
    {
        // Destroy() on a top-level window only queues the deletion, so the event loop has to run
        // until the frame and the page on it are really gone.
        m_frame->Destroy();
        PumpUntilGone(m_frame);
        // m_host dies with the fixture, so the program must not be left pointing at it.
        SetAppHost(m_hostBefore);
        // Leaves the test's settings file before m_dir goes with the fixture.
        CSettingsStore::Get().ConfigureFromContext();
    }
    // Returns void because ASSERT_TRUE leaves a function with a plain return. A failed wait is
    // recorded, but the calling test goes on.
    void Show()
    {
        m_frame->Show();
        ASSERT_TRUE(PumpUntilShown(m_frame));
    }
    // The settings file as it stands: what the page wrote.
    std::string Written() const { return ReadFile(m_dir.File(wxS("settings.ini"))); }

    // googletest makes a new fixture for each test, so every test starts with a folder, and thus a
    // settings file, of its own.
    TempDir m_dir;
    // wxWidgets owns the frame; it goes by Destroy(), not by delete. The pages are its children
    // and go with it.
    wxFrame* m_frame = nullptr;
    RecordingHost m_host;
    IAppHost* m_hostBefore = nullptr;
};

// The keys of one section of a settings file's text, in file order.
std::vector<std::string> KeysOf(const std::string& ini, const std::string& section)
{
    // For "[Settings]\r\nA=1\r\n[Other]\nB=2" and the section "Settings" the result is {"A"}. A
    // section that does not occur gives an empty list, and so does an empty text.
    std::vector<std::string> keys;
    // Keys that stand before the first section header belong to no section and are skipped.
    bool inside = false;
    size_t start = 0;
    while (start < ini.size()) {
        size_t end = ini.find('\n', start);
        // The last line may lack its newline. It then ends at the end of the text, and the step
        // below moves start past the size, which ends the loop.
        if (end == std::string::npos)
            end = ini.size();
        std::string line = ini.substr(start, end - start);
        // With a carriage return left on, "[Settings]\r" would not equal the header looked for and
        // the section would seem empty.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Each header decides anew whether the lines after it count, so the next section's header
        // ends the wanted one. The name has to match whole and in letter case.
        if (!line.empty() && line[0] == '[')
            inside = line == "[" + section + "]";
        else if (inside && line.find('=') != std::string::npos)
            keys.push_back(line.substr(0, line.find('=')));
        // Steps over the newline; an empty line thus gives an empty string and is passed by.
        start = end + 1;
    }
    return keys;
}

} // namespace

// No colour is stored beforehand, so the page has to show the built-in defaults, and Apply must
// not turn these defaults into stored values.
TEST_F(SettingsPagesTest, ListColoursWithoutChangesWriteOnlyTheSavedViewSwitch)
{
    auto* list = new CSettingsPageList(m_frame);
    Show();
    EXPECT_EQ(list->GetColour(CSettingsPageList::Background), 0xF0F0F0);
    EXPECT_EQ(list->GetColour(CSettingsPageList::Row1), 0xFDFAFA);
    // Colours kept as numbers hold red in the lowest byte: 0xFEF4EE is red 0xEE, green 0xF4, blue
    // 0xFE.
    EXPECT_EQ(list->GetColour(CSettingsPageList::Row2), 0xFEF4EE);
    EXPECT_EQ(list->GetSwatch(CSettingsPageList::Background)->GetColor(), wxColour(0xF0, 0xF0, 0xF0));
    EXPECT_TRUE(list->GetUseBackground()->GetValue());
    EXPECT_TRUE(list->GetUseRows()->GetValue());
    EXPECT_EQ(list->GetUseBackground()->GetLabel(), wxS("&Use Colors In List"));
    EXPECT_EQ(list->GetColourLabel(CSettingsPageList::Row2)->GetLabel(), wxS("Background Color, Row &2:"));
    EXPECT_EQ(list->GetSetDefaultButton()->GetLabel(), wxS("Set &default"));
    // Apply reports through these two flags what the opener has to refresh. Both start as false,
    // so a true could only come from the page.
    bool colours = false, menu = false;
    list->Apply(colours, menu);
    EXPECT_FALSE(colours || menu);
    // The whole key list is compared, so any additional key written would fail here. The view
    // switch is written even when unchanged.
    EXPECT_EQ(KeysOf(Written(), "Settings"), std::vector<std::string>{"OpenSaveViewFile"});
    EXPECT_TRUE(KeysOf(Written(), "StatusColor").empty());
    ASSERT_TRUE(SaveWindowScreenshot(m_frame, wxS("settings-list.png")));
}

// Follows one colour all the way: dialog, swatch, settings file, and at last the pixels of a real
// list beside the page.
TEST_F(SettingsPagesTest, ANewBackgroundIsWrittenAloneAndTheListRepaintsInIt)
{
    auto* page = new CSettingsPageList(m_frame);
    // A frame resizes a lone child to fill its client area. With two children it leaves them
    // alone, so page and list are placed by hand, 8 pixels apart.
    page->SetPosition(wxPoint(0, 0));
    auto* shown = new CColorListCtrl;
    shown->Create(m_frame, wxID_ANY, wxPoint(page->GetSize().x + 8, 0), wxSize(240, 200));
    // The 260 are the gap of 8, the list's 240 and 12 to spare; the height is at least 210 so that
    // the 200 pixel list fits.
    m_frame->SetClientSize(page->GetSize().x + 260, std::max(page->GetSize().y, 210));
    Show();
    // Takes a new picture at each call, so it can be used before and after the change. The list
    // has no rows, so the point (120, 150) in its body shows plain background.
    auto bodyPixel = [shown] {
        const wxImage image = CaptureWindow(shown->GetBodyWindow(), true);
        // A failed capture gives an invalid colour, which equals none of the expected ones, so the
        // check fails instead of reading from an invalid image.
        return image.IsOk() ? wxColour(image.GetRed(120, 150), image.GetGreen(120, 150), image.GetBlue(120, 150))
                            : wxColour();
    };
    EXPECT_EQ(bodyPixel(), wxColour(0xF0, 0xF0, 0xF0));

    // These receive what the dialog was opened with, so the test can check that it started from
    // the current colour and not just what came back.
    wxColour preset;
    bool full = false;
    // The click blocks in a modal dialog. The macro installs the expected answer first and then
    // runs the click, and it fails the test if no such dialog appears.
    wxTEST_DIALOG(page->GetPickButton(CSettingsPageList::Background)->Click(),
                  ExpectColourChoice(wxColour(0x20, 0x60, 0xA0), wxID_OK, &preset, &full));
    EXPECT_EQ(preset, wxColour(0xF0, 0xF0, 0xF0));
    EXPECT_TRUE(full);
    // The chosen colour as a number: red 0x20 is the lowest byte, blue 0xA0 the highest, hence
    // 0xA06020.
    EXPECT_EQ(page->GetColour(CSettingsPageList::Background), 0xA06020);
    EXPECT_EQ(page->GetSwatch(CSettingsPageList::Background)->GetColor(), wxColour(0x20, 0x60, 0xA0));
    // a colour dialog closed with Cancel changes nothing
    wxTEST_DIALOG(page->GetPickButton(CSettingsPageList::Row1)->Click(),
                  ExpectColourChoice(*wxRED, wxID_CANCEL));
    EXPECT_EQ(page->GetColour(CSettingsPageList::Row1), 0xFDFAFA);

    bool colours = false, menu = false;
    page->Apply(colours, menu);
    // Only the list colours changed, so the opener is asked to repaint the list but not to touch
    // the menu.
    EXPECT_TRUE(colours);
    EXPECT_FALSE(menu);
    // The row colours were not changed, and the cancelled dialog counts as no change, so neither
    // of them gets a key.
    EXPECT_EQ(KeysOf(Written(), "Settings"), (std::vector<std::string>{"ListBkColor", "OpenSaveViewFile"}));
    EXPECT_EQ(ListBackgroundColor(), 0xA06020);
    // what the opener does on the flag
    shown->ReloadColors(true);
    // The same pixel that was grey at the start now has the new colour, so the list took it from
    // the settings and repainted.
    EXPECT_EQ(bodyPixel(), wxColour(0x20, 0x60, 0xA0));
}

TEST_F(SettingsPagesTest, SwitchesGreyTheirColoursAndSetDefaultWritesOnlyWhatDiffers)
{
    // Stored before the page is built, so that it opens with these values: a background of its own
    // and the row colours switched off.
    SetListBackgroundColor(0x123456);
    SetUseListRowColors(false);
    // The value equals the default, yet storing it puts its key into the file. That is why
    // ListItemBkColor2 is among the keys expected at the end, while the first row's colour, never
    // stored, is not.
    SetListRowColor2(kDefaultListRowColor2);
    auto* page = new CSettingsPageList(m_frame);
    Show();
    EXPECT_FALSE(page->GetUseRows()->GetValue());
    // A switched-off colour greys all three of its controls: swatch, button and label.
    for (auto c : {CSettingsPageList::Row1, CSettingsPageList::Row2}) {
        EXPECT_FALSE(page->GetSwatch(c)->IsEnabled());
        EXPECT_FALSE(page->GetPickButton(c)->IsEnabled());
        EXPECT_FALSE(page->GetColourLabel(c)->IsEnabled());
    }
    // The two switches work apart from each other: the rows being off leaves the background's
    // button usable.
    EXPECT_TRUE(page->GetPickButton(CSettingsPageList::Background)->IsEnabled());
    // a greyed colour opens no dialog, also through its swatch
    {
        // Counts and cancels any dialog opened while it lives. A count of 0 shows that
        // ChooseColour returned before opening one.
        CancelDialogs none;
        page->ChooseColour(CSettingsPageList::Row1);
        EXPECT_EQ(none.count, 0);
    }
    // the background switch off greys its row
    page->GetUseBackground()->SetValue(false);
    // SetValue on a check box sends no event, so the page's handler does not run and the greying
    // has to be asked for.
    page->UpdateControls();
    EXPECT_FALSE(page->GetSwatch(CSettingsPageList::Background)->IsEnabled());
    // Switched off so that the checks below can tell that Set default leaves it alone and that
    // Apply stores it.
    page->GetOpenSavedView()->SetValue(false);

    // Changes the controls on the page alone; the settings follow with Apply.
    page->GetSetDefaultButton()->Click();
    EXPECT_TRUE(page->GetUseBackground()->GetValue());
    EXPECT_TRUE(page->GetUseRows()->GetValue());
    EXPECT_TRUE(page->GetSwatch(CSettingsPageList::Row1)->IsEnabled());
    EXPECT_EQ(page->GetSwatch(CSettingsPageList::Background)->GetColor(), wxColour(0xF0, 0xF0, 0xF0));
    EXPECT_FALSE(page->GetOpenSavedView()->GetValue()); // Set default leaves it
    const std::string before = Written();
    bool colours = false, menu = false;
    page->Apply(colours, menu);
    // The stored background was 0x123456 and the rows were off; the defaults differ from both, so
    // the list has to repaint.
    EXPECT_TRUE(colours);
    // The keys already in the file keep their places, in the order the test stored them, and the
    // view switch is added at the end.
    EXPECT_EQ(KeysOf(Written(), "Settings"),
              (std::vector<std::string>{"ListBkColor", "UseListRowColors", "ListItemBkColor2", "OpenSaveViewFile"}));
    EXPECT_EQ(ListBackgroundColor(), kDefaultListBackgroundColor);
    EXPECT_TRUE(UseListRowColors());
    EXPECT_FALSE(OpenSavedViewFile());
}

// How many pixels of two pictures of one size differ.
int DifferingPixels(const wxImage& a, const wxImage& b)
{
    // Pictures that can't be compared give -1, which fails a check for "greater than 0" as surely
    // as two equal pictures do.
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize())
        return -1;
    int differing = 0;
    // wxImage holds three bytes per pixel, red, green and blue, row after row without padding, so
    // a single run over the data covers the picture.
    const unsigned char* pa = a.GetData();
    const unsigned char* pb = b.GetData();
    // A pixel counts once however many of its three bytes differ, because the whole comparison is
    // one bool, added as 0 or 1.
    for (int i = 0; i < a.GetWidth() * a.GetHeight(); ++i, pa += 3, pb += 3)
        differing += pa[0] != pb[0] || pa[1] != pb[1] || pa[2] != pb[2];
    return differing;
}

TEST_F(SettingsPagesTest, HistogramShowsTheDefaultsAndItsPreviewFollowsTheArrowsAndTheGradient)
{
    auto* page = new CSettingsPageHistogram(m_frame);
    Show();
    EXPECT_EQ(page->GetField(CSettingsPageHistogram::DepthX)->GetValue(), wxS("10"));
    EXPECT_EQ(page->GetField(CSettingsPageHistogram::DepthY)->GetValue(), wxS("10"));
    EXPECT_EQ(page->GetField(CSettingsPageHistogram::LineSpacing)->GetValue(), wxS("20"));
    EXPECT_TRUE(page->GetGradientBox()->GetValue());
    EXPECT_EQ(page->GetGradientBox()->GetLabel(), wxS("&Gradient as background"));
    CHistogramWnd* preview = page->GetPreview();
    // Ends the test here if the count is wrong, since the lines below read the bar with index 1.
    ASSERT_EQ(preview->GetBarCount(), 3);
    EXPECT_EQ(preview->GetBar(1).label, wxS("1901"));
    EXPECT_EQ(preview->GetBar(1).value, 30);
    EXPECT_FALSE(preview->IsPaneMode());
    EXPECT_FALSE(preview->GetDrawSummaryLine());
    EXPECT_TRUE(preview->GetDrawAsColumn());
    ASSERT_TRUE(SaveWindowScreenshot(m_frame, wxS("settings-histogram.png")));

    // the up arrow raises its field by one and the preview redraws
    const wxImage before = CaptureWindow(preview, true);
    wxSpinButton* spin = page->GetSpin(CSettingsPageHistogram::DepthX);
    // The simulator works in screen coordinates, so the button's place on the screen is needed,
    // not its place in the page.
    const wxRect arrows = spin->GetScreenRect();
    wxUIActionSimulator sim;
    // GTK lays the two arrows side by side ("+" right), other toolkits one above the other
    sim.MouseMove(arrows.GetLeft() + arrows.GetWidth() * 3 / 4, arrows.GetTop() + arrows.GetHeight() / 4);
    sim.MouseClick();
    // The simulated click travels through the window system and arrives later; the loop has to run
    // until the field has gone from 10 to 11.
    EXPECT_TRUE(PumpUntil([&] { return page->GetField(CSettingsPageHistogram::DepthX)->GetValue() == wxS("11"); }));
    EXPECT_EQ(preview->GetLook().depthX, 11);
    EXPECT_GT(DifferingPixels(before, CaptureWindow(preview, true)), 0);

    // clearing the gradient changes the preview at once
    const wxImage withGradient = CaptureWindow(preview, true);
    page->GetGradientBox()->SetValue(false);
    // SetValue ticks the box without telling anyone. The event a user's click would send is
    // therefore built and processed by hand, and the page's handler has run when the call returns.
    wxCommandEvent tick(wxEVT_CHECKBOX, page->GetGradientBox()->GetId());
    tick.SetEventObject(page->GetGradientBox());
    page->GetGradientBox()->ProcessWindowEvent(tick);
    EXPECT_FALSE(preview->GetLook().showGradient);
    // The gradient fills an area, so more than a few stray pixels must change.
    EXPECT_GT(DifferingPixels(withGradient, CaptureWindow(preview, true)), 100);
}

TEST_F(SettingsPagesTest, HistogramKeepsTheLastIntegerOfAFieldWithinTheArrowsRangeAndWritesAllFourOnOk)
{
    auto* page = new CSettingsPageHistogram(m_frame);
    Show();
    wxTextCtrl* spacing = page->GetField(CSettingsPageHistogram::LineSpacing);
    wxTextCtrl* depthY = page->GetField(CSettingsPageHistogram::DepthY);
    // SetValue on a text field does send a text event, unlike on a check box, so the preview has
    // the new depth at once.
    depthY->SetValue(wxS("7"));
    EXPECT_EQ(page->GetPreview()->GetLook().depthY, 7);
    EXPECT_TRUE(RecordingHost::Messages().empty());
    // a number beyond the arrows' range, typed, is taken as the nearer end, and the field shows
    // that once the focus leaves it
    wxTextCtrl* depthX = page->GetField(CSettingsPageHistogram::DepthX);
    // With the old text selected, the typed digits replace it; otherwise they would be added to
    // the "10".
    depthX->SelectAll();
    // Simulated keys go to the window that has the focus, so the test can't go on without it.
    ASSERT_TRUE(FocusOn(depthX));
    {
        wxUIActionSimulator sim;
        sim.Text("2000000000");
    }
    EXPECT_TRUE(PumpUntil([&] { return depthX->GetValue() == wxS("2000000000"); })) << depthX->GetValue();
    // Two billion still fits a 32-bit int, so it is read as an integer and then cut to the upper
    // end, 100. The field itself keeps the typed text until it is left.
    EXPECT_EQ(page->GetLook().depthX, 100);
    EXPECT_EQ(page->GetPreview()->GetLook().depthX, 100);
    EXPECT_EQ(page->GetSpin(CSettingsPageHistogram::DepthX)->GetValue(), 100);
    // Taking the focus away is what makes the page write the 100 back into the field.
    depthY->SetFocus();
    EXPECT_TRUE(PumpUntil([&] { return depthX->GetValue() == wxS("100"); })) << depthX->GetValue();
    // the stored value that hung the program: the preview draws no two billion grid lines
    depthY->SetValue(wxS("-2000000000"));
    // The lower end works the same way: a negative depth becomes 0.
    EXPECT_EQ(page->GetPreview()->GetLook().depthY, 0);
    EXPECT_EQ(page->GetSpin(CSettingsPageHistogram::DepthY)->GetValue(), 0);
    // Gives the field a valid number again, which is the value expected in the settings at the
    // end.
    depthY->SetValue(wxS("7"));
    EXPECT_TRUE(RecordingHost::Messages().empty());
    spacing->SelectAll();
    ASSERT_TRUE(FocusOn(spacing));
    {
        wxUIActionSimulator sim;
        sim.Text("x");
    }
    EXPECT_TRUE(PumpUntil([&] { return spacing->GetValue() == wxS("x"); }));
    // nothing is said while the field is typed in; OK says it
    EXPECT_TRUE(RecordingHost::Messages().empty());
    // An "x" is no integer, so the last one the field held, 20, stays in force.
    EXPECT_EQ(page->GetLook().lineSpacing, 20);
    EXPECT_EQ(page->GetLook().depthY, 7);

    // Reads the fields as on OK. Only the spacing holds no integer, so there is exactly one
    // message.
    page->TakeData();
    EXPECT_EQ(RecordingHost::Messages(), std::vector<wxString>{wxS("Please enter an integer.")});
    bool colours = false, menu = false;
    page->Apply(colours, menu);
    EXPECT_FALSE(colours || menu);
    // All four values are written together, also the gradient and the spacing, which still have
    // their defaults. The list page, by contrast, writes only what differs.
    EXPECT_EQ(KeysOf(Written(), "Histogram"), (std::vector<std::string>{"ShowGradient", "DepthCY", "DepthCX", "LineSpacing"}));
    const CHistogramLook stored = HistogramLook(false);
    EXPECT_TRUE(stored.showGradient);
    EXPECT_EQ(stored.depthY, 7);
    // The typed 2000000000 is stored as 100, so the settings never hold a depth beyond the range.
    EXPECT_EQ(stored.depthX, 100);
    EXPECT_EQ(stored.lineSpacing, 20);
}

// A minus sign is the start of a number: typed key by key it shows no message and the digits after
// it reach the field. A field left with no integer in it says so and has the focus back.
TEST_F(SettingsPagesTest, HistogramTellsOfAFieldWithNoIntegerWhenItIsLeftNotWhileItIsTyped)
{
    auto* page = new CSettingsPageHistogram(m_frame);
    Show();
    wxTextCtrl* depthX = page->GetField(CSettingsPageHistogram::DepthX);
    ASSERT_TRUE(FocusOn(depthX));
    depthX->SelectAll();
    // Each entry is the text the field should hold after one more key; only its last character is
    // pressed. The keys are thus '-', '1' and '5'.
    for (const char* typed : {"-", "-1", "-15"}) {
        ASSERT_TRUE(Press(typed[std::strlen(typed) - 1]));
        EXPECT_TRUE(PumpUntil([&] { return depthX->GetValue() == wxString::FromUTF8(typed); })) << depthX->GetValue();
        // Checked after each key: the lone minus sign is not yet a number and still must not bring
        // up the message.
        EXPECT_TRUE(RecordingHost::Messages().empty()) << typed;
    }
    // below the arrows' range: taken as 0, which the field shows once it is left
    EXPECT_EQ(page->GetPreview()->GetLook().depthX, 0);
    // Tab moves the focus on. The field holds an integer, -15, so it is corrected to 0 without a
    // word.
    ASSERT_TRUE(Press(WXK_TAB));
    EXPECT_TRUE(PumpUntil([&] { return depthX->GetValue() == wxS("0"); })) << depthX->GetValue();
    EXPECT_TRUE(RecordingHost::Messages().empty());

    wxTextCtrl* spacing = page->GetField(CSettingsPageHistogram::LineSpacing);
    ASSERT_TRUE(FocusOn(spacing));
    spacing->SelectAll();
    ASSERT_TRUE(Press('-'));
    EXPECT_TRUE(PumpUntil([&] { return spacing->GetValue() == wxS("-"); })) << spacing->GetValue();
    EXPECT_TRUE(RecordingHost::Messages().empty());
    ASSERT_TRUE(Press(WXK_TAB));
    // The message comes while the focus change is handled, which is after the key press was sent,
    // so it has to be waited for.
    EXPECT_TRUE(PumpUntil([] { return !RecordingHost::Messages().empty(); }));
    EXPECT_EQ(RecordingHost::Messages(), std::vector<wxString>{wxS("Please enter an integer.")});
    // The focus comes back by way of the event loop as well, hence another wait.
    EXPECT_TRUE(PumpUntil([&] { return wxWindow::FindFocus() == spacing; }));
    EXPECT_EQ(page->GetLook().lineSpacing, 20);
    // the digits typed then make it a number again
    ASSERT_TRUE(Press(WXK_END));
    ASSERT_TRUE(Press('5'));
    // "-5" is an integer below the range and counts as 0, so the preview goes from 20 to 0.
    EXPECT_TRUE(PumpUntil([&] { return page->GetPreview()->GetLook().lineSpacing == 0; }));
    // The two backspaces remove the 5 and the minus sign. The field is empty for a moment, which
    // brings no message either.
    ASSERT_TRUE(Press(WXK_BACK));
    ASSERT_TRUE(Press(WXK_BACK));
    ASSERT_TRUE(Press('8'));
    EXPECT_TRUE(PumpUntil([&] { return page->GetPreview()->GetLook().lineSpacing == 8; })) << spacing->GetValue();
    // Still the one message from leaving the field; the typing since then added none.
    EXPECT_EQ(RecordingHost::Messages().size(), 1u);
}

TEST_F(SettingsPagesTest, AssociationButtonsRegisterAndRemoveAndSayWhatBecameOfIt)
{
    // a new account: nothing under ~/.local yet
    UserFoldersInTemp folders(UserFoldersInTemp::Account::Fresh);
    auto* page = new CSettingsPageAssoc(m_frame);
    Show();
    EXPECT_EQ(page->GetCreateButton()->GetLabel(), wxS("Create &Association"));
    EXPECT_EQ(page->GetRemoveButton()->GetLabel(), wxS("&Remove Association"));
    const wxString created = wxS("Successfully associated Vandrel with .tam files!\n\nA double-click on a .tam file "
                                 "will now start Vandrel automatically!");
    const wxString removed = wxS("Successfully removed association!\n\nVandrel won't be started any more when "
                                 "double-clicking on a .tam file!");
    const wxString notRemoved = wxS("Failed to remove the .tam file association.\n\nMake sure you have the rights "
                                    "to delete the files of the association.");

    // Clicked twice on purpose: creating over files that are already there counts as a success
    // too.
    page->GetCreateButton()->Click();
    page->GetCreateButton()->Click();
    // Asked for while the user folders are redirected, so the paths are the ones the page itself
    // writes to.
    const AssociationFiles files = GetAssociationFiles();
    EXPECT_TRUE(wxFileName::FileExists(files.desktopEntry));
    // the running program, with the file as its argument
    EXPECT_NE(ReadFile(files.desktopEntry).find(" %f\n"), std::string::npos);
    page->GetRemoveButton()->Click();
    EXPECT_FALSE(wxFileName::Exists(files.desktopEntry));
    // With nothing left to remove, the button still reports success.
    page->GetRemoveButton()->Click();
    // a file that stays: a non-empty folder in its place
    ASSERT_TRUE(wxFileName::Mkdir(files.icon, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(WriteFile(files.icon + wxS("/keep"), "x"));
    page->GetRemoveButton()->Click();
    // One message for each of the five clicks, in their order.
    EXPECT_EQ(RecordingHost::Messages(), (std::vector<wxString>{created, created, removed, removed, notRemoved}));

    // OK and Cancel leave the association alone
    bool colours = false, menu = false;
    page->Apply(colours, menu);
    EXPECT_FALSE(colours || menu);
    EXPECT_EQ(Written(), std::string());
}

namespace {

// The program runs in a folder of its own holding the shipped flag and continent files.
class DatabasePageTest : public ProgramTest
{
protected:
    // The folder has to be complete before the program starts, and the countries have to be in the
    // collection before their flags are looked up and the page is built.
    void SetUp() override
    {
        // an earlier test may have left the caches holding its own folder's files (or none)
        ResetCountryFlagMap();
        ClearContinentMaps();
        // From here on the program looks for its files in the test's folder, so tests can add flag
        // files without changing the shipped ones.
        SetProgramDirOverride(dir.Path());
        CopyFolder(BinDir() + wxS("Flags"), dir.Path() + wxS("Flags"));
        CopyFolder(BinDir() + wxS("Continents"), dir.Path() + wxS("Continents"));
        // Each [IconN] section lists the countries that show flag N: Austria gets 5 and Czech
        // Republic 9. Atlantis stands in no section and gets no flag.
        ASSERT_TRUE(WriteFile(dir.File(wxS("Flags/Test.ini")), "[Description]\nCount=10\n[Icon5]\nCount=1\n"
                                                               "1=Austria\n[Icon9]\nCount=1\n1=Czech Republic\n"));
        // A failed ASSERT inside StartProgram would only leave that function; this macro ends
        // SetUp as well.
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        CCollectionData& collection = doc->GetCollection();
        for (const char* name : kCountries) {
            auto* country = new CCountryEntry;
            country->SetTitleText(wxString::FromUTF8(name));
            collection.GetCountryList()->Add(country);
        }
        // The countries were added after the program had started, so their flags have to be looked
        // up now.
        doc->GetCore().ResolveCountryFlags();
        // Brings the countries into the main list, whose rows ShownFlags reads.
        doc->ChangeView(kNodeCountries);
        PumpUntilSettled();
        m_page = new CSettingsPageDatabase(frame);
        // Only the page's controls are used; hidden, it does not cover the list of the program's
        // frame.
        m_page->Hide();
    }
    void TearDown() override
    {
        // The caches are emptied after the program has closed, so that what it may load on its way
        // out goes too.
        ProgramTest::TearDown();
        // the caches hold the files of this folder
        ResetCountryFlagMap();
        ClearContinentMaps();
    }
    std::string Settings() const { return ReadFile(dir.File(wxS("settings.ini"))); }
    // The flag the country list shows in the rows of the three countries of the test.
    std::vector<int> ShownFlags() const
    {
        // A country with no row keeps -2, which none of the tests expects, so a missing row can't
        // pass for a missing flag.
        std::vector<int> flags(3, -2);
        CFilteredCollectionList* list = frame->GetMainView()->GetList();
        for (long row = 0; row < list->GetVirtualCount(); ++row) {
            // Rows are found by title, so the order of the list does not matter; the result
            // follows the order of kCountries.
            const CCatalogItem* item = list->GetItemAt(row);
            for (size_t i = 0; i < 3; ++i)
                if (item->GetTitle() == wxString::FromUTF8(kCountries[i]))
                    flags[i] = item->GetImageIndex();
        }
        return flags;
    }
    // Letter case counting, as wxChoice::SetStringSelection does not.
    static bool Choose(wxChoice* choice, const wxString& name)
    {
        // The second argument asks for a match in letter case. A test below needs it, with two
        // files whose names differ in nothing else.
        const int index = choice->FindString(name, true);
        // For an unknown name this clears the choice, and the returned false ends the calling
        // test.
        choice->SetSelection(index);
        return index != wxNOT_FOUND;
    }
    static constexpr const char* kCountries[3] = {"Austria", "Czech Republic", "Atlantis"};
    // Neither flag belongs to this page, so every OK in these tests also checks that both stay
    // false.
    void Apply()
    {
        bool colours = false, menu = false;
        m_page->Apply(colours, menu);
        EXPECT_FALSE(colours || menu);
    }

    CSettingsPageDatabase* m_page = nullptr;
};

} // namespace

TEST_F(DatabasePageTest, TheShippedFilesShowAndOkWithoutAChoiceWritesNothing)
{
    EXPECT_EQ(m_page->GetFlagChoice()->GetStringSelection(), wxS("EnglishCountryFlags.ini"));
    EXPECT_EQ(m_page->GetContinentChoice()->GetStringSelection(), wxS("Continents.dat"));
    EXPECT_EQ(m_page->GetFlagChoice()->GetCount(), 2u); // no empty entry: the stored file is there
    // The program may have written settings of its own by now, so the file is compared with itself
    // and not with an empty one.
    const std::string before = Settings();
    Apply();
    EXPECT_EQ(Settings().find("Country2"), std::string::npos);
    EXPECT_EQ(Settings(), before);
}

TEST_F(DatabasePageTest, AnotherFlagFileIsStoredAndTheCountriesShowItsFlags)
{
    // Narrowed to 16 bits and widened again, so that the constant has the same value as the image
    // index the list gives.
    const int none = static_cast<int16_t>(kNoFlag);
    const std::vector<int> shipped = ShownFlags();
    EXPECT_GE(shipped[0], 0); // the shipped file knows Austria
    EXPECT_EQ(shipped[2], none);
    // Only the selection changes here; the page reads it when Apply is called.
    ASSERT_TRUE(Choose(m_page->GetFlagChoice(), wxS("Test.ini")));
    Apply();
    EXPECT_EQ(CountryFlagFileName(), wxS("Test.ini"));
    EXPECT_EQ(ContinentFileName(), wxS("Continents.dat"));
    // The continent file was left as it was, so choosing a flag file must not store it along.
    EXPECT_EQ(Settings().find("Country2Continent"), std::string::npos);
    PumpUntilSettled();
    // The numbers are those of the sections in Test.ini, so the rows were looked up anew in the
    // chosen file.
    EXPECT_EQ(ShownFlags(), (std::vector<int>{5, 9, none}));
    // Flags are looked up, not entered, so another flag file does not leave the collection with
    // unsaved changes.
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DatabasePageTest, ANameDifferingOnlyInLetterCaseIsWritten)
{
    // The copy has the contents of Test.ini, so a 5 for Austria proves that this file was read and
    // not the shipped one.
    ASSERT_TRUE(wxCopyFile(dir.File(wxS("Flags/Test.ini")), dir.File(wxS("Flags/englishcountryflags.ini"))));
    // The new page finds the copied file; Destroy() removes a child window at once, so two pages
    // never stand side by side.
    m_page->Destroy();
    m_page = new CSettingsPageDatabase(frame);
    m_page->Hide();
    EXPECT_EQ(m_page->GetFlagChoice()->GetStringSelection(), wxS("EnglishCountryFlags.ini"));
    ASSERT_TRUE(Choose(m_page->GetFlagChoice(), wxS("englishcountryflags.ini")));
    Apply();
    EXPECT_EQ(CountryFlagFileName(), wxS("englishcountryflags.ini"));
    PumpUntilSettled();
    EXPECT_EQ(ShownFlags()[0], 5);
}

TEST_F(DatabasePageTest, AStoredFileThatIsGoneShowsTheFirstFileWhichOkStores)
{
    // Stored before the page is built again, so that it opens with a file name that is not in the
    // folder.
    SetContinentFileName(wxS("Gone.dat"));
    m_page->Destroy();
    m_page = new CSettingsPageDatabase(frame);
    m_page->Hide();
    wxChoice* continents = m_page->GetContinentChoice();
    // The two entries are an empty one and Continents.dat.
    ASSERT_EQ(continents->GetCount(), 2u);
    EXPECT_EQ(continents->GetString(0), wxString());
    EXPECT_EQ(continents->GetStringSelection(), wxS("Continents.dat"));
    // Here OK writes without any choice by the user, since the file shown differs from the stored
    // one.
    Apply();
    EXPECT_EQ(ContinentFileName(), wxS("Continents.dat"));
    EXPECT_EQ(CountryFlagFileName(), wxS("EnglishCountryFlags.ini"));
}

namespace {

// The program with coins of three statuses, one of which the status list lacks.
class StatusColorPageTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        SetProgramDirOverride(dir.Path());
        CopyFolder(BinDir() + wxS("Statuses"), dir.Path() + wxS("Statuses"));
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        CCollectionData& collection = doc->GetCollection();
        // Traded occurs twice and must give one row. Loaned is in the shipped list already, and
        // the coin with no status must add no row.
        for (const wxChar* status : {wxS("Traded"), wxS("Loaned"), wxS("Traded"), wxS("")}) {
            auto* coin = new CCoin;
            coin->SetTitleText(wxS("Coin"));
            coin->GetStatus().SetStatusName(status);
            collection.GetRootContainer()->AddItem(coin);
        }
        // The coins went straight into the root container, so the collection's list of all items
        // is rebuilt before the page is opened.
        collection.RebuildAllItems();
        doc->UpdateViews(UpdateHint::NewOrOpened);
        // Stored before the page is built, so one row opens with a colour of its own. As a number
        // it has red lowest: 0xDF94F8 is #F894DF.
        SetStatusColor(wxS("Lost"), 0xDF94F8);
        m_frame = new wxFrame(frame, wxID_ANY, wxS("Status colours"), wxDefaultPosition, wxSize(420, 420));
        m_page = new CSettingsPageListStatus(m_frame);
        m_frame->Show();
        ASSERT_TRUE(PumpUntilShown(m_frame));
    }
    void TearDown() override
    {
        // The page's frame goes before the program whose document it shows.
        m_frame->Destroy();
        ProgramTest::TearDown();
    }
    std::string Settings() const { return ReadFile(dir.File(wxS("settings.ini"))); }
    // Gives -1 for a name that has no row.
    long RowOf(const wxString& name) const
    {
        const auto& rows = m_page->GetList()->Rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].name == name)
                return static_cast<long>(i);
        return -1;
    }
    // What the colour column shows.
    wxString ColourText(long row) const { return m_page->GetList()->OnGetItemText(row, 1); }

    wxFrame* m_frame = nullptr;
    CSettingsPageListStatus* m_page = nullptr;
};

} // namespace

TEST_F(StatusColorPageTest, TheListsStatusesThenTheCollectionsOwnEachWithItsColour)
{
    std::vector<wxString> names;
    for (const auto& row : m_page->GetList()->Rows())
        names.push_back(row.name);
    // The shipped list's eight come first in their own order; Traded, known only from the coins,
    // follows once.
    const std::vector<wxString> expected = {wxS("In collection"), wxS("Returned"), wxS("Loaned"), wxS("Lost"),
                                            wxS("Private"),       wxS("Coming"),   wxS("Unknown"), wxS("Sold"),
                                            wxS("Traded")};
    EXPECT_EQ(names, expected);
    const long lost = RowOf(wxS("Lost"));
    // The same colour in its three forms: the number with red lowest, the text with red first, and
    // the wxColour the row is painted in.
    EXPECT_EQ(m_page->GetList()->Rows()[lost].current, 0xDF94F8u);
    EXPECT_EQ(ColourText(lost), wxS("#F894DF"));
    EXPECT_EQ(m_page->GetList()->GetRowColor(lost), wxColour(0xF8, 0x94, 0xDF));
    // A row beyond the end gives white and is no error.
    EXPECT_EQ(m_page->GetList()->GetRowColor(99), *wxWHITE);
    EXPECT_EQ(m_page->GetList()->GetFirstSelected(), 0);
    EXPECT_EQ(m_page->GetEditButton()->GetLabel(), wxS("&Select color..."));
    EXPECT_EQ(m_page->GetList()->GetHeader() ? m_page->GetList()->GetColumnCount() : 0, 2);

    // the row of a status painted in its colour (the first row is the marked one)
    const wxImage shot = CaptureWindow(m_page->GetList()->GetBodyWindow(), true);
    ASSERT_TRUE(shot.IsOk());
    // Lost is the row with index 3, so y is three row heights plus 2, just inside its upper edge.
    // The point lies near the left edge.
    const int y = static_cast<int>(lost) * m_page->GetList()->GetRowHeight() + 2;
    EXPECT_EQ(wxColour(shot.GetRed(3, y), shot.GetGreen(3, y), shot.GetBlue(3, y)), wxColour(0xF8, 0x94, 0xDF));

    const std::string before = Settings();
    bool colours = false, menu = false;
    m_page->Apply(colours, menu);
    EXPECT_FALSE(colours || menu);
    EXPECT_EQ(Settings(), before);

    // without a row to mark, Select color opens nothing
    m_page->GetList()->SetRows({});
    CancelDialogs none;
    m_page->GetEditButton()->Click();
    EXPECT_EQ(none.count, 0);
}

TEST_F(StatusColorPageTest, EditedRowsAloneAreWrittenAndSetDefaultTakesTheEditsBack)
{
    CStatusColorList* list = m_page->GetList();
    const long traded = RowOf(wxS("Traded"));
    const long sold = RowOf(wxS("Sold"));
    // a double click on a row opens the colour dialog for it
    list->EnsureVisible(traded);
    PumpUntilSettled();
    const int h = list->GetRowHeight();
    // The row's place counts from the topmost visible row, and half a row height puts the click in
    // its middle. The simulator needs screen coordinates.
    const wxPoint at = list->GetBodyWindow()->ClientToScreen(
        wxPoint(10, static_cast<int>(traded - list->GetTopRow()) * h + h / 2));
    wxColour preset;
    // The double click arrives only while the loop runs, so the wait stands inside the macro: the
    // dialog opens and is answered during it. The chosen (0x99, 0x66, 0x33) becomes 0x336699.
    wxTEST_DIALOG(
        {
            wxUIActionSimulator sim;
            sim.MouseMove(at);
            sim.MouseDblClick();
            EXPECT_TRUE(PumpUntil([&] { return list->Rows()[traded].current == 0x336699u; }));
        },
        ExpectColourChoice(wxColour(0x99, 0x66, 0x33), wxID_OK, &preset));
    EXPECT_EQ(preset, wxColour(0xFF, 0xFF, 0xFF)); // a status without a colour of its own is white
    EXPECT_EQ(ColourText(traded), wxS("#996633"));

    // The button edits the selected row, so the row is selected first.
    list->SelectRow(sold);
    wxTEST_DIALOG(m_page->GetEditButton()->Click(), ExpectColourChoice(wxColour(1, 2, 3)));
    EXPECT_EQ(list->Rows()[sold].current, 0x030201u);

    // both edits taken back: nothing to write
    const std::string before = Settings();
    // Puts the rows back to the colours they had when the page opened, which for Lost is the
    // stored one and not white.
    m_page->GetSetDefaultButton()->Click();
    EXPECT_EQ(list->Rows()[traded].current, list->Rows()[traded].opening);
    bool colours = false, menu = false;
    m_page->Apply(colours, menu);
    EXPECT_FALSE(colours);
    EXPECT_EQ(Settings(), before);

    // Sold is still the selected row, so the button edits it again.
    wxTEST_DIALOG(m_page->GetEditButton()->Click(), ExpectColourChoice(wxColour(1, 2, 3)));
    m_page->Apply(colours, menu);
    EXPECT_TRUE(colours);
    EXPECT_FALSE(menu);
    // Lost was stored in SetUp. Sold is the one row that differs from its opening colour now, and
    // Traded, edited and taken back, gets no key.
    EXPECT_EQ(KeysOf(Settings(), "StatusColor"), (std::vector<std::string>{"Lost", "Sold"}));
    EXPECT_EQ(GetStatusColor(wxS("Sold")), 0x030201u);
}
