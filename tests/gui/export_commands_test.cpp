// Tools > Export and File > Save View in the program, through the menus, with the choosers and
// the XML options answered by the test: the default name, the filter kept for the next run,
// "html" for a name without an extension, endings a command does not write, the options of the
// two commands kept apart, and opening the saved view afterwards. Save View's box also in the
// real chooser, closed by Escape.
#include "app/TamDoc.h"
#include "base/Settings.h"
#include "base/SettingsStore.h"
#include "editors/ExportCommand.h"
#include "editors/XmlExportOptionsDlg.h"
#include "kinds/Coin.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/EnhancedListCtrlHeader.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "mainwnd/WindowSettings.h"
#include "model/CollectionData.h"
#include "model/Container.h"
#include "model/ItemImages.h"
#include "listing/NodeKinds.h"
#include "tests/common/DesktopFakes.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/ProgramTest.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>

// Where GTK shows the chooser and whether a widget is on the screen: wx keeps neither place nor
// size of its native chooser. wx links GTK; its headers are not needed for the calls.
extern "C" {
void gtk_window_get_position(void* window, int* x, int* y);
void gtk_window_get_size(void* window, int* width, int* height);
int gtk_widget_get_mapped(void* widget);
}

using namespace vr;
using namespace vrtest;

namespace {

constexpr int kExportCommand = 32949;
constexpr int kSaveViewCommand = 32814;

// The chooser answered with a path and a filter; records the name, filter and title it opened with.
class ExpectChoiceWithFilter : public wxExpectModalBase<wxFileDialog>
{
public:
    ExpectChoiceWithFilter(const wxString& path, int filter, wxString* proposed = nullptr, int* openedFilter = nullptr,
                           wxString* title = nullptr)
        : m_path(path), m_filter(filter), m_proposed(proposed), m_openedFilter(openedFilter), m_title(title)
    {
    }

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        if (m_proposed)
            *m_proposed = dialog->GetFilename();
        if (m_openedFilter)
            *m_openedFilter = dialog->GetFilterIndex();
        if (m_title)
            *m_title = dialog->GetMessage();
        dialog->SetFilterIndex(m_filter);
        dialog->SetPath(m_path);
        EXPECT_TRUE(PumpUntil([dialog] { return !dialog->GetPath().empty(); }, 3000));
        return wxID_OK;
    }

private:
    wxString m_path;
    int m_filter;
    wxString* m_proposed;
    int* m_openedFilter;
    wxString* m_title;
};

// The XML options answered: `indent` set as given, then the button; records what it opened with.
class ExpectXmlOptions : public wxExpectModalBase<CXmlExportOptionsDlg>
{
public:
    ExpectXmlOptions(int id, bool indent = true, bool* openedIndent = nullptr)
        : m_id(id), m_indent(indent), m_openedIndent(openedIndent)
    {
    }

protected:
    int OnInvoked(CXmlExportOptionsDlg* dialog) const override
    {
        if (m_openedIndent)
            *m_openedIndent = dialog->GetIndentBox()->GetValue();
        dialog->GetIndentBox()->SetValue(m_indent);
        return m_id;
    }

private:
    int m_id;
    bool m_indent;
    bool* m_openedIndent;
};

// Notes the file chooser the program runs and lets it show: the real chooser, with the box its
// customize hook adds (a hook that answers for it returns before the box is made).
class NoteFileChooser : public wxModalDialogHook
{
public:
    NoteFileChooser() { Register(); }
    ~NoteFileChooser() override { Unregister(); }
    wxFileDialog* chooser = nullptr;
    int shown = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* fileDialog = dynamic_cast<wxFileDialog*>(dialog)) {
            // wx enters the hooks twice per chooser (its own ShowModal and the dialog's)
            if (chooser != fileDialog)
                ++shown;
            chooser = fileDialog;
        }
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override
    {
        if (dialog == chooser)
            chooser = nullptr;
    }
};

// The screen rectangle of the chooser as GTK placed it.
wxRect ChooserRect(wxFileDialog& chooser)
{
    int x = 0, y = 0, width = 0, height = 0;
    gtk_window_get_position(chooser.GetHandle(), &x, &y);
    gtk_window_get_size(chooser.GetHandle(), &width, &height);
    return wxRect(x, y, width, height);
}

// The check box of that label among the window's children.
wxCheckBox* FindCheckBox(wxWindow* window, const wxString& label)
{
    if (!window)
        return nullptr;
    if (auto* box = dynamic_cast<wxCheckBox*>(window); box && box->GetLabelText() == label)
        return box;
    for (wxWindow* child : window->GetChildren())
        if (wxCheckBox* box = FindCheckBox(child, label))
            return box;
    return nullptr;
}

// What the user saw of the box in the real chooser.
struct ChooserSeen
{
    bool boxShown = false;
    bool ticked = false;
    bool boxInside = false;
    wxString title;
    bool escaped = false;
    bool watchdog = false;
};

class ExportCommandsTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, wxRect(0, 0, 1000, 700)));
        CContainer* root = doc->GetCollection().GetRootContainer();
        for (int i = 1; i <= 20; ++i) {
            auto* coin = new CCoin;
            coin->SetTitleText(wxString::Format(wxS("Coin %d"), i));
            coin->SetCountry(wxString::Format(wxS("Land %d"), i));
            root->AddItem(coin);
        }
        doc->GetCollection().RebuildAllItems();
        doc->UpdateViews(UpdateHint::ItemAdded);
        doc->ChangeView(kNodeCollection, true);
        PumpUntilSettled();
        RecordingHost::Messages().clear();
    }
};

} // namespace

TEST_F(ExportCommandsTest, ExportWithoutAnExtensionWritesHtmlAndKeepsTheFilter)
{
    ASSERT_EQ(frame->GetMainView()->GetList()->GetItemCount(), 20);
    ASSERT_TRUE(IsEnabled(kExportCommand));
    const wxString typed = dir.File(wxS("coins"));
    wxString proposed, title;
    int opened = -1;
    WriteSettingInt(wxS("Settings"), wxS("ExportLastSelection"), 0);
    wxTEST_DIALOG(Command(kExportCommand), ExpectChoiceWithFilter(typed, 4, &proposed, &opened, &title));
    EXPECT_EQ(title, wxS("Export"));
    EXPECT_EQ(opened, 0);
    // the list shows the whole container: the name of the date pattern is offered
    EXPECT_EQ(proposed, wxDateTime::Now().Format(wxS("My Collection, %B %d, %Y")));
    const std::string page = ReadFile(typed + wxS(".html"));
    EXPECT_NE(page.find("<table cellspacing=1>"), std::string::npos);
    EXPECT_NE(page.find("<td nowrap>Land 20</td>"), std::string::npos);
    EXPECT_FALSE(wxFileName::FileExists(typed));
    EXPECT_TRUE(RecordingHost::Messages().empty());
    // 1-based: the fifth filter
    EXPECT_EQ(GetSettingInt(wxS("Settings"), wxS("ExportLastSelection"), -1), 5);

    // the next run opens on the same filter
    wxTEST_DIALOG(Command(kExportCommand), ExpectChoiceWithFilter(dir.File(wxS("again.csv")), 5, nullptr, &opened));
    EXPECT_EQ(opened, 4);
    EXPECT_TRUE(wxFileName::FileExists(dir.File(wxS("again.csv"))));
}

TEST_F(ExportCommandsTest, AnEndingTheCommandDoesNotWriteIsRefusedAndAskedAgain)
{
    const struct
    {
        int command;
        const wxChar* refused;
        const wxChar* accepted;
    } cases[] = {
        {kExportCommand, wxS("items.rtf"), wxS("items.csv")},
        {kSaveViewCommand, wxS("view.sql"), wxS("view.txt")},
    };
    SetOpenSavedViewFile(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(wxString(c.refused).utf8_string());
        RecordingHost::Messages().clear();
        wxString again;
        wxTEST_DIALOG(Command(c.command), ExpectFileChoice(dir.File(c.refused)),
                      ExpectFileChoice(dir.File(c.accepted), wxID_OK, &again));
        ASSERT_EQ(RecordingHost::Messages().size(), 1u);
        EXPECT_NE(RecordingHost::Messages()[0].find(dir.File(c.refused)), wxString::npos);
        // the chooser comes back with the refused name to change
        EXPECT_EQ(again, c.refused);
        EXPECT_FALSE(wxFileName::FileExists(dir.File(c.refused)));
        EXPECT_TRUE(wxFileName::FileExists(dir.File(c.accepted)));
    }
}

TEST_F(ExportCommandsTest, XmlOptionsCancelLeavesNoFileAndEachCommandKeepsItsOwn)
{
    SetOpenSavedViewFile(false);
    const wxString exported = dir.File(wxS("items.xml"));
    wxTEST_DIALOG(Command(kExportCommand), ExpectFileChoice(exported), ExpectXmlOptions(wxID_CANCEL));
    EXPECT_FALSE(wxFileName::FileExists(exported));

    // Save View without indenting
    const wxString view = dir.File(wxS("view.xml"));
    wxTEST_DIALOG(Command(kSaveViewCommand), ExpectFileChoice(view), ExpectXmlOptions(wxID_OK, false));
    const std::string viewText = ReadFile(view);
    EXPECT_NE(viewText.find("\r\n<item>\r\n"), std::string::npos) << viewText.substr(0, 300);

    // Export still indents
    bool indent = false;
    wxTEST_DIALOG(Command(kExportCommand), ExpectFileChoice(exported), ExpectXmlOptions(wxID_OK, true, &indent));
    EXPECT_TRUE(indent);
    EXPECT_NE(ReadFile(exported).find("\r\n\t<ITEM>\r\n"), std::string::npos);
}

TEST_F(ExportCommandsTest, SaveViewOpensTheFileOnlyWhenAsked)
{
    ASSERT_TRUE(IsEnabled(kSaveViewCommand));
    LauncherInPlace launcher;
    // the chooser of the test never runs the box inside it: the setting stands for the box
    SetOpenSavedViewFile(false);
    const wxString first = dir.File(wxS("view.html"));
    wxString title;
    wxTEST_DIALOG(Command(kSaveViewCommand), ExpectChoiceWithFilter(first, 0, nullptr, nullptr, &title));
    EXPECT_EQ(title, wxS("Save the list as shown"));
    const std::string page = ReadFile(first);
    // the caption row and a row per coin
    size_t rows = 0;
    for (size_t at = 0; (at = page.find("\t<tr bgColor=", at)) != std::string::npos; ++at)
        ++rows;
    EXPECT_EQ(rows, 21u);
    EXPECT_TRUE(launcher.calls.empty());
    EXPECT_TRUE(launcher.executed.empty());

    SetOpenSavedViewFile(true);
    const wxString second = dir.File(wxS("view.csv"));
    int opened = -1;
    wxTEST_DIALOG(Command(kSaveViewCommand), ExpectChoiceWithFilter(second, 6, nullptr, &opened));
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(GetSettingInt(wxS("Settings"), wxS("SaveViewLastSelection"), -1), 7);
    EXPECT_EQ(launcher.documents, std::vector<wxString>{second});
    EXPECT_TRUE(launcher.executed.empty());
    wxTEST_DIALOG(Command(kSaveViewCommand), ExpectChoiceWithFilter(second, 6, nullptr, &opened));
    EXPECT_EQ(opened, 6);
}

TEST_F(ExportCommandsTest, ExportAndSaveViewPlayTheirSoundsOnlyOnceTheFileIsWritten)
{
    SetOpenSavedViewFile(false);
    const wxString sounds = dir.Path() + wxS("Sounds/");
    ASSERT_TRUE(wxFileName::Mkdir(sounds, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(WriteFile(sounds + wxS("export.wav"), "RIFF"));
    ASSERT_TRUE(WriteFile(sounds + wxS("view.wav"), "RIFF"));
    SetEventSoundName(wxS("Export"), wxS("Export"));
    SetEventSoundName(wxS("SaveView"), wxS("View"));
    SoundPlayerInPlace player;
    // Each written case comes before the failing one of its command, so the chooser's filter is
    // already stored and only the export itself meets the full disk.
    const struct
    {
        const char* what;
        int command;
        const wxChar* file;
        int answer;
        bool diskFull;
        const wxChar* sound; // null: none
    } cases[] = {
        {"export written", kExportCommand, wxS("items.csv"), wxID_OK, false, wxS("export.wav")},
        {"export cancelled", kExportCommand, wxS("cancelled.csv"), wxID_CANCEL, false, nullptr},
        {"export failing", kExportCommand, wxS("failing.csv"), wxID_OK, true, nullptr},
        {"view written", kSaveViewCommand, wxS("view.csv"), wxID_OK, false, wxS("view.wav")},
        {"view cancelled", kSaveViewCommand, wxS("cancelled-view.csv"), wxID_CANCEL, false, nullptr},
        {"view failing", kSaveViewCommand, wxS("failing-view.csv"), wxID_OK, true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        player.played.clear();
        RecordingHost::Messages().clear();
        {
            std::optional<FileSizeLimit> full;
            if (c.diskFull)
                full.emplace(100);
            wxTEST_DIALOG(Command(c.command), ExpectFileChoice(dir.File(c.file), c.answer));
        }
        EXPECT_EQ(player.played, c.sound ? std::vector<wxString>{sounds + c.sound} : std::vector<wxString>{});
        EXPECT_EQ(wxFileName::FileExists(dir.File(c.file)), c.sound != nullptr);
        // a failed write tells why; nothing else asks
        EXPECT_EQ(RecordingHost::Messages().size(), c.diskFull ? 1u : 0u);
    }

    // the XML options cancelled write nothing either
    player.played.clear();
    wxTEST_DIALOG(Command(kSaveViewCommand), ExpectFileChoice(dir.File(wxS("view.xml"))), ExpectXmlOptions(wxID_CANCEL));
    EXPECT_TRUE(player.played.empty());
    EXPECT_FALSE(wxFileName::FileExists(dir.File(wxS("view.xml"))));
}

TEST_F(ExportCommandsTest, SaveViewIsOffWhileTheListShowsNoRow)
{
    doc->ChangeView(kNodeContacts, true);
    PumpUntilSettled();
    ASSERT_EQ(frame->GetMainView()->GetList()->GetItemCount(), 0);
    EXPECT_FALSE(IsEnabled(kSaveViewCommand));
}

TEST_F(ExportCommandsTest, SaveViewsRealChooserTicksItsBoxAsTheSettingSaysAndEscapeWritesNothing)
{
    const wxString label = wxS("Auto-open generated file when List View is saved");
    LauncherInPlace launcher;
    // the files of the test's folder and of the working folder, where the chooser once opened
    const auto files = [this] {
        wxArrayString found;
        wxDir::GetAllFiles(dir.Path(), &found);
        wxDir::GetAllFiles(wxGetCwd(), &found, wxEmptyString, wxDIR_FILES);
        found.Sort();
        return std::vector<wxString>(found.begin(), found.end());
    };
    for (const bool open : {true, false}) {
        SCOPED_TRACE(open ? "setting on" : "setting off");
        SetOpenSavedViewFile(open);
        // a last filter past the chooser's list (an edited settings file) opens on the first
        WriteSettingInt(wxS("Settings"), wxS("SaveViewLastSelection"), open ? 2 : 99);
        PumpUntilSettled();
        const std::vector<wxString> before = files();
        NoteFileChooser note;
        ChooserSeen seen;
        std::chrono::steady_clock::time_point mapped{};
        // Polls from inside the chooser's modal loop (wx timers run there): once the box is on the
        // screen and the chooser painted, looks, takes the picture and presses Escape.
        wxTimer poll;
        poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            wxFileDialog* chooser = note.chooser;
            if (!chooser || !chooser->IsModal())
                return;
            wxCheckBox* box = FindCheckBox(chooser->GetExtraControl(), label);
            if (!box || !gtk_widget_get_mapped(box->GetHandle()) || !gtk_widget_get_mapped(chooser->GetHandle()))
                return;
            const auto now = std::chrono::steady_clock::now();
            if (mapped == std::chrono::steady_clock::time_point{})
                mapped = now;
            if (now - mapped < std::chrono::milliseconds(500))
                return;
            const wxRect rect = ChooserRect(*chooser);
            const wxImage picture = CaptureScreen(rect);
            // a picture taken before GTK painted is blank: look again a little later
            if (!BlankPictureReason(picture).empty() && now - mapped < std::chrono::seconds(5))
                return;
            poll.Stop();
            seen.boxShown = true;
            seen.ticked = box->GetValue();
            seen.boxInside = rect.Contains(box->GetScreenRect());
            seen.title = chooser->GetMessage();
            EXPECT_TRUE(SaveScreenshot(picture, open ? wxS("save-view-chooser-ticked.png")
                                                     : wxS("save-view-chooser-unticked.png")));
            // without a window manager the keys go to the window under the pointer
            wxUIActionSimulator sim;
            sim.MouseMove(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2));
            sim.Char(WXK_ESCAPE);
            seen.escaped = true;
        });
        // a chooser that never shows its box, or that a key did not close, must not hold the run
        wxTimer watchdog;
        watchdog.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (wxFileDialog* chooser = note.chooser; chooser && chooser->IsModal()) {
                seen.watchdog = true;
                chooser->EndModal(wxID_CANCEL);
            }
        });
        poll.Start(50);
        watchdog.StartOnce(20000);
        Command(kSaveViewCommand);
        poll.Stop();
        watchdog.Stop();
        EXPECT_EQ(note.shown, 1);
        EXPECT_TRUE(seen.boxShown);
        EXPECT_TRUE(seen.escaped);
        EXPECT_FALSE(seen.watchdog) << "the chooser did not close on Escape";
        EXPECT_EQ(seen.ticked, open);
        EXPECT_TRUE(seen.boxInside);
        EXPECT_EQ(seen.title, wxS("Save the list as shown"));
        // Escape is Cancel: the setting stays as it was
        EXPECT_EQ(OpenSavedViewFile(), open);
        EXPECT_EQ(GetSettingInt(wxS("Settings"), wxS("SaveViewLastSelection"), -1), open ? 2 : 99);
        PumpUntilSettled();
        EXPECT_EQ(files(), before);
    }
    EXPECT_TRUE(launcher.calls.empty());
    EXPECT_TRUE(launcher.executed.empty());
    EXPECT_TRUE(RecordingHost::Messages().empty());
}

namespace {

// The titles the header shows from left to right, leaving out the columns narrowed to nothing.
std::vector<std::string> HeaderTitlesOnScreen(CCollectionList& list)
{
    std::vector<std::string> titles;
    for (const int index : list.GetHeader()->GetOrderArray())
        if (list.GetColumnWidth(index) > 0)
            titles.push_back(list.GetHeader()->GetItemText(index).utf8_string());
    return titles;
}

// The column titles of a Save View CSV file: its second line.
std::vector<std::string> CsvTitles(const std::string& csv)
{
    const size_t from = csv.find("\r\n") + 2;
    const std::string line = csv.substr(from, csv.find("\r\n", from) - from);
    std::vector<std::string> titles;
    size_t start = 1; // past the line's leading ";"
    for (size_t end; (end = line.find(';', start)) != std::string::npos; start = end + 1)
        titles.push_back(line.substr(start, end - start));
    titles.push_back(line.substr(start));
    return titles;
}

} // namespace

TEST_F(ExportCommandsTest, SaveViewWritesTheColumnsAsTheHeaderShowsThem)
{
    SetOpenSavedViewFile(false);
    CFilteredCollectionList* list = frame->GetMainView()->GetList();
    const std::vector<std::string> shown = HeaderTitlesOnScreen(*list);
    ASSERT_GE(shown.size(), 4u);
    // the coin list does not show its columns in the order it makes them
    const int country = list->GetLayout().FindColumn(32839), face = list->GetLayout().FindColumn(32838);
    ASSERT_GE(country, 0);
    ASSERT_GE(face, 0);
    ASSERT_NE(shown.front(), list->GetHeader()->GetItemText(country).utf8_string());

    const wxString first = dir.File(wxS("view.csv"));
    wxTEST_DIALOG(Command(kSaveViewCommand), ExpectFileChoice(first));
    EXPECT_EQ(CsvTitles(ReadFile(first)), shown);

    // Face Value dragged by the mouse onto the right half of Country
    const auto centre = [&](int column, int dx) {
        const wxRect rect = list->GetHeader()->GetItemRect(column);
        return list->GetHeader()->ClientToScreen(wxPoint(rect.x + rect.width / 2 + dx, rect.height / 2));
    };
    const wxPoint from = centre(face, 0), to = centre(country, list->GetHeader()->GetItemRect(country).width / 4);
    wxUIActionSimulator sim;
    sim.MouseMove(from);
    PumpUntilPointerAt(from);
    sim.MouseDown();
    PumpUntilSettled();
    for (int i = 1; i <= 12; ++i) {
        sim.MouseMove(from + (to - from) * i / 12);
        PumpUntilPointerAt(from + (to - from) * i / 12);
    }
    sim.MouseUp();
    ASSERT_TRUE(PumpUntil([&] { return HeaderTitlesOnScreen(*list) != shown; }, 3000));
    const std::vector<std::string> dragged = HeaderTitlesOnScreen(*list);
    const auto at = [&](const std::vector<std::string>& titles, int column) {
        return std::find(titles.begin(), titles.end(), list->GetHeader()->GetItemText(column).utf8_string()) -
               titles.begin();
    };
    ASSERT_EQ(at(dragged, face), at(dragged, country) + 1);

    const wxString second = dir.File(wxS("dragged.csv"));
    wxTEST_DIALOG(Command(kSaveViewCommand), ExpectFileChoice(second));
    EXPECT_EQ(CsvTitles(ReadFile(second)), dragged);
    // each cell under its own title: the first coin's country under Country
    const std::string csv = ReadFile(second);
    const size_t row = csv.find("\r\n", csv.find("\r\n") + 2) + 2;
    const std::string firstRow = csv.substr(row, csv.find("\r\n", row) - row);
    EXPECT_EQ(CsvTitles(";\r\n" + firstRow + "\r\n")[static_cast<size_t>(at(dragged, country))],
              list->GetCellText(0, country).utf8_string());
}

// Tools > Export and Save View write far more than the file's buffer onto a disk that fills
// part way: one message naming the file and the reason, the previous file kept, the collection
// untouched, and the program goes on.
TEST_F(ExportCommandsTest, AnXmlFileOntoAFullDiskShowsOneMessageAndChangesNothing)
{
    SetOpenSavedViewFile(false);
    CContainer* root = doc->GetCollection().GetRootContainer();
    for (int i = 21; i <= 2000; ++i) {
        auto* coin = new CCoin;
        coin->SetTitleText(wxString::Format(wxS("Coin %d & <more>"), i));
        coin->SetCountry(wxString::Format(wxS("Land %d"), i));
        root->AddItem(coin);
    }
    doc->GetCollection().RebuildAllItems();
    doc->UpdateViews(UpdateHint::ItemAdded);
    doc->ChangeView(kNodeCollection, true);
    PumpUntilSettled();
    CFilteredCollectionList* list = frame->GetMainView()->GetList();
    ASSERT_EQ(list->GetItemCount(), 2000);
    const bool modified = doc->IsModified();

    const struct
    {
        const char* what;
        int command;
        const wxChar* file;
    } cases[] = {
        {"export", kExportCommand, wxS("items.xml")},
        {"save view", kSaveViewCommand, wxS("view.xml")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const wxString path = dir.File(c.file);
        ASSERT_TRUE(WriteFile(path, "the previous file"));
        for (const rlim_t room : {rlim_t(70000), rlim_t(200000)}) {
            SCOPED_TRACE(room);
            RecordingHost::Messages().clear();
            {
                FileSizeLimit full(room);
                wxTEST_DIALOG(Command(c.command), ExpectFileChoice(path), ExpectXmlOptions(wxID_OK));
            }
            ASSERT_EQ(RecordingHost::Messages().size(), 1u);
            EXPECT_EQ(RecordingHost::Messages()[0],
                      wxS("Unable to create specified file:\n") + path + wxS("\n\n") + wxString::FromUTF8(std::strerror(EFBIG)));
            EXPECT_EQ(ReadFile(path), "the previous file");
            EXPECT_EQ(doc->IsModified(), modified);
            EXPECT_EQ(list->GetItemCount(), 2000);
        }
        // with room again the file is written
        RecordingHost::Messages().clear();
        wxTEST_DIALOG(Command(c.command), ExpectFileChoice(path), ExpectXmlOptions(wxID_OK));
        EXPECT_TRUE(RecordingHost::Messages().empty());
        EXPECT_GT(ReadFile(path).size(), 200000u);
    }
    // no temporary file of a failed write is left
    wxArrayString files;
    wxDir::GetAllFiles(dir.Path(), &files, wxS("*vrsave*"), wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_TRUE(files.empty());
}

// Tools > Export to a web page whose picture does not fit on the disk: one message naming the page
// and the reason, and the page and the pictures of the export before stay as they were.
TEST_F(ExportCommandsTest, AWebPageWhosePictureDoesNotFitShowsOneMessageAndKeepsTheOldPage)
{
    constexpr rlim_t kRoom = 200000;
    CContainer* root = doc->GetCollection().GetRootContainer();
    auto* coin = new CCoin;
    coin->SetTitleText(wxS("Pictured"));
    CItemImage picture;
    picture.SetData({'s', 'm', 'a', 'l', 'l'}, kPicturePng);
    coin->GetImages().Add(picture);
    root->AddItem(coin);
    doc->GetCollection().RebuildAllItems();
    doc->UpdateViews(UpdateHint::ItemAdded);
    PumpUntilSettled();

    const wxString path = dir.File(wxS("items.html"));
    const wxString pictures = path + wxS("_images/");
    const auto picturesNow = [&] {
        wxArrayString files;
        wxDir::GetAllFiles(pictures, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
        std::map<wxString, std::string> found;
        for (const wxString& file : files)
            found[file] = ReadFile(file);
        return found;
    };
    wxTEST_DIALOG(Command(kExportCommand), ExpectFileChoice(path));
    ASSERT_TRUE(RecordingHost::Messages().empty());
    const std::string page = ReadFile(path);
    ASSERT_LT(page.size(), kRoom);
    const std::map<wxString, std::string> before = picturesNow();
    ASSERT_EQ(before.size(), 1u);

    picture.SetData(std::vector<uint8_t>(2 * kRoom, 'p'), kPicturePng);
    coin->GetImages().Add(picture);
    {
        FileSizeLimit full(kRoom);
        wxTEST_DIALOG(Command(kExportCommand), ExpectFileChoice(path));
    }
    ASSERT_EQ(RecordingHost::Messages().size(), 1u);
    EXPECT_EQ(RecordingHost::Messages()[0],
              wxS("Unable to create specified file:\n") + path + wxS("\n\n") + wxString::FromUTF8(std::strerror(EFBIG)));
    EXPECT_EQ(ReadFile(path), page);
    EXPECT_EQ(picturesNow(), before);
    // nothing of the failed export is left beside them
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path().utf8_string()))
        if (entry.path().filename().string().find("items.html") != std::string::npos)
            left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"items.html", "items.html_images"}));
}
