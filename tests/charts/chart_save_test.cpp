// Saving a chart as a BMP file and copying it to the clipboard: the chart painted afresh at the
// window's size, the default name from the settings, failures that leave nothing behind, and the
// chart menu's commands reaching the chart.
#include "base/AppContext.h"
#include "base/SettingsStore.h"
#include "controls/ContinentMapWnd.h"
#include "controls/WindowHost.h"
#include "controls/HistogramWnd.h"
#include "controls/WorldMapWnd.h"
#include "imaging/ContinentShapes.h"
#include "mainwnd/CommandIds.h"
#include "model/ItemList.h"
#include "tests/charts/ChartTest.h"
#include "tests/common/WindowFakes.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/DialogAnswers.h"

#include <wx/clipbrd.h>
#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/filename.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace vr;
using namespace vrtest;

namespace {

// The names in a folder.
std::vector<wxString> FolderEntries(const wxString& path)
{
    std::vector<wxString> names;
    wxDir dir(path);
    wxString name;
    // The default flags of wxDir list files, folders and hidden entries but not "." and "..", so a
    // leftover temporary file with a leading dot counts too. The order is whatever the file system
    // gives; the tests compare only the size of the list or a list of at most one name.
    for (bool more = dir.GetFirst(&name); more; more = dir.GetNext(&name))
        names.push_back(name);
    return names;
}

// What `file` says of a file.
std::string FileTypeOf(const wxString& path)
{
    // The quotes keep a name such as "world map.bmp" one argument, so the path must hold no single
    // quote of its own. With -b the answer leaves the file name out, and a match can only come
    // from the contents.
    return vrtest::CommandOutput(wxS("file -b '") + path + wxS("'"));
}

// How many pixels differ between two pictures of one size.
int DifferentPixels(const wxImage& a, const wxImage& b)
{
    // -1 can't be mistaken for "no difference", so a test that expects 0 also fails on a wrong
    // size. The return also keeps the loop from reading outside the smaller picture.
    if (a.GetSize() != b.GetSize())
        return -1;
    int count = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            count += PixelAt(a, x, y) != PixelAt(b, x, y);
    return count;
}

// A name pattern of section "Settings" changed for the life of the object.
class PatternSetting
{
public:
    // The member initialisers run before the body, so m_before holds the pattern in force before
    // the write below. `which` and `key` must name the same setting, or the destructor writes one
    // pattern under the other's key.
    PatternSetting(ChartNamePattern which, const wxString& key, const wxString& value)
        : m_key(key), m_before(ChartFileNamePattern(which))
    {
        CSettingsStore::Get().WriteSettingString(wxS("Settings"), key, value);
    }
    ~PatternSetting() { CSettingsStore::Get().WriteSettingString(wxS("Settings"), m_key, m_before); }
    PatternSetting(const PatternSetting&) = delete;
    PatternSetting& operator=(const PatternSetting&) = delete;

private:
    wxString m_key;
    wxString m_before;
};

// A host whose menu ids are the program's shifted by 10000, owned by a window of the test.
class OwnedMenuHost : public IChartMenuHost
{
public:
    // The host in place is remembered before this one replaces it. Hosts made one inside another
    // must go in the reverse order, as scopes do it, or a host already destroyed would be put
    // back.
    explicit OwnedMenuHost(wxWindow* owner) : m_owner(owner), m_previous(GetChartMenuHost())
    {
        SetChartMenuHost(this);
    }
    ~OwnedMenuHost() override { SetChartMenuHost(m_previous); }
    OwnedMenuHost(const OwnedMenuHost&) = delete;
    OwnedMenuHost& operator=(const OwnedMenuHost&) = delete;

    // The test calls RouteChartCommand with ids directly, so no menu is ever built from this host.
    wxMenu* LoadChartMenu() const override { return nullptr; }
    wxWindow* GetChartMenuOwner() const override { return m_owner; }
    // The shift makes the two kinds of id tell themselves apart: 22893 in the menu is 32893 in the
    // program, so a test sees which of them reached whom.
    int GetChartCommand(int menuId) const override { return menuId + 10000; }

private:
    // Not owned: the window must outlive the host, so the test declares it first.
    wxWindow* m_owner;
    IChartMenuHost* m_previous;
};

} // namespace

TEST(ChartSave, DefaultNameFromThePattern)
{
    // Day, month, minute and second have one digit so that the padding with zeros shows (07, 03,
    // 05, 09), and the hour is past noon so that %H has to give 14 and not 02.
    const wxDateTime when(7, wxDateTime::Mar, 2026, 14, 5, 9);
    // Besides the plain codes, the table holds the edges: an empty pattern stays empty, a percent
    // sign at the very end is kept as it is, and a doubled one becomes a single one.
    const struct
    {
        const char* pattern;
        const char* name;
    } cases[] = {
        {"Income into Collection, %B %d, %Y", "Income into Collection, March 07, 2026"},
        {"Collection by Century, %B %d, %Y", "Collection by Century, March 07, 2026"},
        {"%H-%M-%S", "14-05-09"},
        // a folder separator would make it a path
        {"%m/%d/%Y", "03-07-2026"},
        {"", ""},
        {"100%", "100%"},
        {"%%", "%"},
        {"plain", "plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChartFileName(wxString::FromUTF8(c.pattern), when), wxString::FromUTF8(c.name)) << c.pattern;
}

TEST(ChartSave, PatternsComeFromTheSettings)
{
    EXPECT_EQ(ChartFileNamePattern(ChartNamePattern::Income), wxS("Income into Collection, %B %d, %Y"));
    EXPECT_EQ(ChartFileNamePattern(ChartNamePattern::ByCentury), wxS("Collection by Century, %B %d, %Y"));
    {
        // Both objects need a name: a temporary would be destroyed at the end of its own statement
        // and put the old pattern back before the checks.
        PatternSetting income(ChartNamePattern::Income, wxS("SaveIncomeImageFileFormat"), wxS("in %Y"));
        PatternSetting century(ChartNamePattern::ByCentury, wxS("SaveStatisticsByCenturyFileFormat"), wxS("by %Y"));
        EXPECT_EQ(ChartFileNamePattern(ChartNamePattern::Income), wxS("in %Y"));
        EXPECT_EQ(ChartFileNamePattern(ChartNamePattern::ByCentury), wxS("by %Y"));
    }
    // The scope has ended, so this reads what the destructor wrote back; a pattern left changed
    // would also upset the default names in later tests.
    EXPECT_EQ(ChartFileNamePattern(ChartNamePattern::Income), wxS("Income into Collection, %B %d, %Y"));
}

TEST(ChartSave, MenuCommandsGoToTheChartFirst)
{
    // A window without a parent or a native peer is enough here, as it only serves as an event
    // handler.
    wxWindow owner;
    OwnedMenuHost host(&owner);
    std::vector<int> ran;
    std::vector<int> posted;
    owner.Bind(wxEVT_MENU, [&](wxCommandEvent& event) { posted.push_back(event.GetId()); });
    // The runner notes each command it is offered but claims only the save command. Its return
    // value decides the route: true ends it here, false passes the command on to the owner.
    const auto runSave = [&](int command) {
        ran.push_back(command);
        return command == kChartSaveImageCommand;
    };

    // the chart runs its own command in the program's id; the owner never hears of it
    RouteChartCommand(kChartSaveImageCommand - 10000, runSave);
    // one the chart does not run goes to the owner in the menu's id
    RouteChartCommand(32893 - 10000, runSave);
    // nothing chosen, nothing run
    RouteChartCommand(wxID_NONE, runSave);
    // no runner: straight to the owner
    RouteChartCommand(kChartCopyImageCommand - 10000, {});
    // The owner's commands are waited for by running the event loop until two have come. The exact
    // lists below then also catch a command too many or one in the wrong order.
    EXPECT_TRUE(PumpUntil([&] { return posted.size() >= 2; }, 1000));
    // wxID_NONE and the call without a runner leave no entry here, so only two of the four calls
    // show.
    EXPECT_EQ(ran, (std::vector<int>{kChartSaveImageCommand, 32893}));
    // The owner gets 22893, the id its own menu would send, and not the 32893 the runner saw.
    EXPECT_EQ(posted, (std::vector<int>{32893 - 10000, kChartCopyImageCommand - 10000}));
}

TEST(ChartSave, TheProgramsMenuHostNamesTheProgramsCommands)
{
    const IChartMenuHost* host = GetChartMenuHost();
    ASSERT_TRUE(host) << "the application installs it";
    // WxIdOf turns the program's id into the one the menu item carries; GetChartCommand has to
    // undo exactly that, or the charts would not know their own commands.
    EXPECT_EQ(host->GetChartCommand(cmd::WxIdOf(kChartSaveImageCommand)), kChartSaveImageCommand);
    EXPECT_EQ(host->GetChartCommand(cmd::WxIdOf(kChartCopyImageCommand)), kChartCopyImageCommand);
}

namespace {

// The three kinds of chart of the lower pane, each with something to show.
class ChartSaveTest : public ChartFrameTest
{
protected:
    void SetUp() override
    {
        // The base goes first because it makes the frame that the three charts are children of.
        ChartFrameTest::SetUp();
        histogram = new CHistogramWnd(frame, wxID_ANY, wxPoint(0, 0), wxSize(320, 220));
        // The count comes before the bars, since SetBar ignores an index outside the current
        // count.
        histogram->SetBarCount(4);
        for (int i = 0; i < 4; ++i)
            histogram->SetBar(i, wxString::Format(wxS("%d"), 1900 + i), 10 * (i + 1));
        histogram->SetDrawAsColumn(true);
        continents = new CContinentMapWnd(frame, wxID_ANY, wxPoint(330, 0), wxSize(300, 170));
        // Seven different counts give seven different levels, here {1, 2, 0, 3, 4, 5, 6}, so the
        // saved map holds every shade.
        continents->SetLevels(ContinentLevelsFromCounts({40, 25, 60, 12, 5, 3, 0}));
        world = new CWorldMapWnd(frame, wxID_ANY, wxPoint(0, 230), wxSize(290, 150));
        CItemList rows;
        world->LoadMap(rows, 373);
        PumpUntilSettled([this] { return world->IsShownOnScreen(); });
    }

    // One row for each window, so that a single loop can put all three through the same calls. The
    // functions capture the fixture and must not be used after it.
    struct Chart
    {
        const char* name;
        wxWindow* window;
        std::function<bool()> save;
        std::function<bool()> copy;
        std::function<bool(int)> run;
        std::function<wxImage()> render;
    };
    std::vector<Chart> Charts()
    {
        return {
            {"histogram", histogram, [this] { return histogram->SaveImageAs(); },
             [this] { return histogram->CopyImage(); }, [this](int c) { return histogram->RunChartCommand(c); },
             [this] { return Rendered(*histogram); }},
            {"continents", continents, [this] { return continents->SaveImageAs(); },
             [this] { return continents->CopyImage(); }, [this](int c) { return continents->RunChartCommand(c); },
             [this] { return Rendered(*continents); }},
            {"world map", world, [this] { return world->SaveImageAs(); }, [this] { return world->CopyImage(); },
             [this](int c) { return world->RunChartCommand(c); },
             [this] { return world->RenderBitmap().ConvertToImage(); }},
        };
    }

    // The frame owns the three windows as their parent and destroys them with it in TearDown; the
    // pointers here only refer to them.
    CHistogramWnd* histogram = nullptr;
    CContinentMapWnd* continents = nullptr;
    CWorldMapWnd* world = nullptr;
};

// The picture a BMP file holds, read by wx's own reader.
wxImage ReadBmp(const wxString& path)
{
    // A missing or unreadable file leaves the image empty, so callers ask IsOk() before they use
    // its pixels.
    wxImage image;
    image.LoadFile(path, wxBITMAP_TYPE_BMP);
    return image;
}

} // namespace

TEST_F(ChartSaveTest, SaveWritesABmpOthersReadAtTheChartsSize)
{
    MessageHost recorder;
    TempDir dir;
    for (const Chart& chart : Charts()) {
        SCOPED_TRACE(chart.name);
        const wxString path = dir.File(wxString::FromUTF8(chart.name) + wxS(".bmp"));
        const wxSize size = chart.window->GetClientSize();
        bool saved = false;
        // The macro answers the file dialog with `path` while the save runs; without an expected
        // answer a modal dialog would have nobody to close it.
        wxTEST_DIALOG(saved = chart.save(), ExpectFileChoice(path));
        ASSERT_TRUE(saved);
        const std::string type = FileTypeOf(path);
        EXPECT_NE(type.find("PC bitmap"), std::string::npos) << type;
        // The last number is the bits per pixel: a client area of 320 by 220 has to read "320 x
        // 220 x 24".
        EXPECT_NE(type.find(wxString::Format(wxS("%d x %d x 24"), size.x, size.y).utf8_string()), std::string::npos)
            << type;
        const wxImage read = ReadBmp(path);
        ASSERT_TRUE(read.IsOk());
        EXPECT_EQ(read.GetSize(), size);
        // 24 bits hold each channel whole, so the comparison can be exact with no tolerance.
        EXPECT_EQ(DifferentPixels(read, chart.render()), 0) << "the chart's own paint, pixel for pixel";
        // Two blank pictures would also agree pixel for pixel, so the file is checked for having
        // something on it.
        EXPECT_EQ(BlankPictureReason(read), wxString());
    }
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(ChartSaveTest, DefaultNameAndExtension)
{
    MessageHost recorder;
    TempDir dir;
    const wxString today = wxDateTime::Now().Format(wxS("%B %d, %Y"));

    // the histogram with its summary line is the income chart; every other chart is by century
    wxString proposed;
    // The summary line alone picks the pattern here: the same window proposes the other name once
    // it is switched off below.
    histogram->SetDrawSummaryLine(true);
    wxTEST_DIALOG(histogram->SaveImageAs(), ExpectFileChoice(dir.File(wxS("income")), wxID_OK, &proposed));
    EXPECT_EQ(proposed, wxS("Income into Collection, ") + today);
    // a name without an extension gets ".bmp"
    EXPECT_TRUE(ReadBmp(dir.File(wxS("income.bmp"))).IsOk());

    histogram->SetDrawSummaryLine(false);
    wxTEST_DIALOG(histogram->SaveImageAs(), ExpectFileChoice(dir.File(wxS("century.bmp")), wxID_OK, &proposed));
    EXPECT_EQ(proposed, wxS("Collection by Century, ") + today);
    wxTEST_DIALOG(world->SaveImageAs(), ExpectFileChoice(dir.File(wxS("world.bmp")), wxID_OK, &proposed));
    EXPECT_EQ(proposed, wxS("Collection by Century, ") + today);

    {
        // The window was made in SetUp, before this change, so the new name shows that the pattern
        // is read at the time of the save.
        PatternSetting pattern(ChartNamePattern::ByCentury, wxS("SaveStatisticsByCenturyFileFormat"), wxS("Continents %Y"));
        wxTEST_DIALOG(continents->SaveImageAs(), ExpectFileChoice(dir.File(wxS("continents.bmp")), wxID_OK, &proposed));
        EXPECT_EQ(proposed, wxS("Continents ") + wxDateTime::Now().Format(wxS("%Y")));
    }
    EXPECT_TRUE(recorder.messages.empty());

    // cancel writes nothing and says nothing
    const size_t before = FolderEntries(dir.Path()).size();
    // Starts as true so that the false below can only come from the cancelled call.
    bool saved = true;
    wxTEST_DIALOG(saved = histogram->SaveImageAs(), ExpectFileChoice(dir.File(wxS("never.bmp")), wxID_CANCEL));
    EXPECT_FALSE(saved);
    EXPECT_EQ(FolderEntries(dir.Path()).size(), before);
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(ChartSaveTest, CoveredOrHiddenChartSavesItsChart)
{
    TempDir dir;
    // The reference is rendered while the chart is in plain view; both later files must equal it.
    const wxImage shown = Rendered(*histogram);

    // another window over the chart
    auto* cover = new wxFrame(nullptr, wxID_ANY, wxS("cover"), frame->GetPosition(), frame->GetSize());
    cover->Show();
    cover->Raise();
    ASSERT_TRUE(PumpUntilShown(cover));
    wxTEST_DIALOG(histogram->SaveImageAs(), ExpectFileChoice(dir.File(wxS("covered.bmp"))));
    EXPECT_EQ(DifferentPixels(ReadBmp(dir.File(wxS("covered.bmp"))), shown), 0);
    cover->Destroy();

    histogram->Hide();
    // Destroy() only marks a frame for deletion, so the loop has to run until the cover is really
    // gone. The second save then tests the hidden chart alone.
    PumpUntilGone(cover);
    PumpUntilSettled();
    wxTEST_DIALOG(histogram->SaveImageAs(), ExpectFileChoice(dir.File(wxS("hidden.bmp"))));
    EXPECT_EQ(DifferentPixels(ReadBmp(dir.File(wxS("hidden.bmp"))), shown), 0);
}

TEST_F(ChartSaveTest, FailedSaveShowsTheMessageAndLeavesNoFile)
{
    // The limit is in bytes. A 320 by 220 picture needs 320 x 3 x 220 = 211200 for its pixels
    // alone, so 1000 can't hold it.
    const struct
    {
        const char* name;
        bool folderInPlace;
        rlim_t sizeLimit;   // 0: none
    } cases[] = {
        {"a folder where the file goes", true, 0},
        {"a disk that fills up", false, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MessageHost recorder;
        TempDir dir;
        const wxString path = dir.File(wxS("chart.bmp"));
        if (c.folderInPlace)
            ASSERT_TRUE(wxFileName::Mkdir(path));
        bool saved = true;
        {
            // The limit lives only in this block, so it is lifted before the checks and anything
            // the test run itself writes.
            std::unique_ptr<FileSizeLimit> limit;
            if (c.sizeLimit)
                limit = std::make_unique<FileSizeLimit>(c.sizeLimit);
            wxTEST_DIALOG(saved = histogram->SaveImageAs(), ExpectFileChoice(path));
        }
        EXPECT_FALSE(saved);
        // An ASSERT, since the next lines index the first message and style.
        ASSERT_EQ(recorder.messages.size(), 1u);
        EXPECT_EQ(recorder.messages[0], wxS("Error #img002: Unable to create image!"));
        EXPECT_TRUE(recorder.styles[0] & wxICON_ERROR);
        // nothing beside it: no partial file, no temporary one
        EXPECT_EQ(FolderEntries(dir.Path()), c.folderInPlace ? std::vector<wxString>{wxS("chart.bmp")}
                                                            : std::vector<wxString>{});
        // The folder in the way must survive the failed save as a folder.
        EXPECT_EQ(wxFileName::DirExists(path), c.folderInPlace);
    }
}

TEST_F(ChartSaveTest, CopyPutsTheChartOnTheClipboard)
{
    for (const Chart& chart : Charts()) {
        SCOPED_TRACE(chart.name);
        const wxSize size = chart.window->GetClientSize();
        {
            // The locker closes the clipboard at the end of the block, which the chart needs in
            // order to open it itself. Clearing it first means that a picture from before can't
            // pass for the copy.
            wxClipboardLocker clipboard;
            // wxClipboardLocker offers only operator!, true when the clipboard could not be
            // opened, hence the double negative.
            ASSERT_FALSE(!clipboard);
            wxTheClipboard->Clear();
        }
        // by the menu's copy command, then directly
        for (const bool byCommand : {true, false}) {
            EXPECT_TRUE(byCommand ? chart.run(kChartCopyImageCommand) : chart.copy());
            // Opened only after the copy has run, and released at the end of each pass for the
            // next one.
            wxClipboardLocker clipboard;
            ASSERT_FALSE(!clipboard);
            ASSERT_TRUE(wxTheClipboard->IsSupported(wxDF_BITMAP));
            wxBitmapDataObject data;
            ASSERT_TRUE(wxTheClipboard->GetData(data));
            ASSERT_TRUE(data.GetBitmap().IsOk());
            EXPECT_EQ(data.GetBitmap().GetSize(), size);
            EXPECT_EQ(DifferentPixels(data.GetBitmap().ConvertToImage(), chart.render()), 0);
            // Emptied so that the direct copy can't pass on the picture the command left.
            wxTheClipboard->Clear();
        }
    }
}

TEST_F(ChartSaveTest, ChartsRunOnlySaveAndCopy)
{
    MessageHost recorder;
    TempDir dir;
    for (const Chart& chart : Charts()) {
        SCOPED_TRACE(chart.name);
        // 32893 and 32814 stand in the chart menu too, yet the chart must return false for them,
        // or RouteChartCommand would never hand them to the owner.
        for (int other : {32893, 32814, 32830, 0})
            EXPECT_FALSE(chart.run(other)) << other;
        const wxString path = dir.File(wxString::FromUTF8(chart.name) + wxS(".bmp"));
        bool ran = false;
        wxTEST_DIALOG(ran = chart.run(kChartSaveImageCommand), ExpectFileChoice(path));
        EXPECT_TRUE(ran);
        EXPECT_TRUE(ReadBmp(path).IsOk());
    }
    EXPECT_TRUE(recorder.messages.empty());
}
