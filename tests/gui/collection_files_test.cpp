// The program over real collection files: a file named on the command line fills the list, the
// list's sort and column order travel with the file, File > Open, Save, Save As and the
// recent files on files the document wrote, the progress bar while a large collection loads,
// the password of a protected collection on every way of opening it, and File > New of every
// collection kind.
#include "app/NewCollectionDlg.h"
#include "app/PasswordDlg.h"
#include "app/TamDoc.h"
#include "app/TamDocManager.h"
#include "document/PasswordText.h"
#include "document/TamDocCore.h"
#include "base/LangString.h"
#include "base/ProgramDir.h"
#include "base/SettingsStore.h"
#include "kinds/Coin.h"
#include "mainwnd/EnhancedListCtrlHeader.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/MainStatusBar.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "model/CollectionData.h"
#include "model/Container.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>
#include <set>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <unistd.h>

using namespace vr;
using namespace vrtest;

namespace {

// Types a password into the password dialog and confirms it.
class TypePassword : public wxExpectModalBase<CPasswordDlg>
{
public:
    explicit TypePassword(const wxString& password) : m_password(password) {}

protected:
    int OnInvoked(CPasswordDlg* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), wxS("Open Collection"));
        dialog->SetPassword(m_password);
        return wxID_OK;
    }

private:
    wxString m_password;
};

// The new-collection dialog: a kind chosen, or Open... pressed (its file chooser is the next
// expectation).
class AnswerNewCollection : public wxExpectModalBase<CNewCollectionDlg>
{
public:
    static AnswerNewCollection Kind(uint8_t kind) { return AnswerNewCollection(kind, false); }
    static AnswerNewCollection OpenExisting() { return AnswerNewCollection(0, true); }

protected:
    int OnInvoked(CNewCollectionDlg* dialog) const override
    {
        wxWindow* button = m_open ? dialog->GetOpenButton() : dialog->GetKindButton(m_kind);
        if (!button) {
            ADD_FAILURE() << "no button";
            return wxID_CANCEL;
        }
        if (auto* radio = dynamic_cast<wxRadioButton*>(button)) {
            vrtest::SelectRadio(radio);
            return wxID_OK;
        }
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
        return dialog->GetReturnCode();
    }

private:
    AnswerNewCollection(uint8_t kind, bool open) : m_kind(kind), m_open(open) {}
    uint8_t m_kind;
    bool m_open;
};

// Runs `code` with the modal dialogs answered by the expectations, in order; every one must
// be met.
void RunWithDialogs(const std::function<void()>& code, const std::vector<std::shared_ptr<wxModalExpectation>>& answers)
{
    wxTestingModalHook hook(__FILE__, __LINE__, "RunWithDialogs");
    for (const auto& answer : answers)
        hook.AddExpectation(*answer);
    code();
    hook.CheckUnmetExpectations();
}

template <class T> std::shared_ptr<wxModalExpectation> Answer(T answer)
{
    return std::make_shared<T>(std::move(answer));
}

// Records what the frame's progress bar did during the document's progress calls.
class ProgressProbe : public RecordingHost
{
public:
    void BeginProgress(uint32_t steps) override
    {
        RecordingHost::BeginProgress(steps);
        ++begins;
        if (wxGauge* gauge = Gauge()) {
            range = gauge->GetRange();
            shownAtBegin = gauge->IsShownOnScreen();
        }
    }
    void StepProgress(int delayMs) override
    {
        RecordingHost::StepProgress(delayMs);
        Advanced(1);
    }
    void OffsetProgress(uint32_t amount, int delayMs) override
    {
        RecordingHost::OffsetProgress(amount, delayMs);
        Advanced(amount);
    }
    void EndProgress() override
    {
        if (wxGauge* gauge = Gauge())
            valueAtEnd = gauge->GetValue();
        RecordingHost::EndProgress();
        ++ends;
    }

    int begins = 0, ends = 0, range = 0, valueAtEnd = -1;
    // steps taken while the bar was on screen, and its values then
    long long stepsShown = 0;
    std::set<int> valuesShown;
    bool shownAtBegin = false;

private:
    void Advanced(uint32_t amount)
    {
        if (wxGauge* gauge = Gauge(); gauge && gauge->IsShownOnScreen()) {
            stepsShown += amount;
            valuesShown.insert(gauge->GetValue());
        }
    }
    static wxGauge* Gauge()
    {
        CTamMainFrame* frame = App().GetMainFrame();
        return frame ? frame->GetProgressControl() : nullptr;
    }
};

// Each test runs the program in portable mode in a program folder of its own.
class CollectionFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetProgramDirOverride(dir.Path());
        RecordingHost::Messages().clear();
    }
    void TearDown() override
    {
        Close();
        EndPortable();
    }

    // Starts the program as the command line would, with these arguments after the switches.
    bool StartUp(const std::vector<wxString>& more = {})
    {
        return StartPortable(dir.Path(), more);
    }
    CTamMainFrame* Start(const std::vector<wxString>& more = {})
    {
        EXPECT_TRUE(StartUp(more));
        return Shown();
    }
    CTamMainFrame* Shown()
    {
        CTamMainFrame* frame = ShownMainFrame();
        if (frame)
            PumpUntilSettled();
        return frame;
    }
    void Close()
    {
        if (CTamMainFrame* frame = App().GetMainFrame()) {
            if (CTamDoc* doc = App().GetDocument())
                doc->Modify(false);
            EXPECT_TRUE(CloseMainFrame());
        }
    }
    static CTamDoc* Doc() { return App().GetDocument(); }
    static CFilteredCollectionList* List()
    {
        CTamMainFrame* frame = App().GetMainFrame();
        CTamView* view = frame ? frame->GetMainView() : nullptr;
        return view ? view->GetList() : nullptr;
    }
    static size_t ItemCount() { return Doc()->GetCollection().GetAllItems()->GetCount(); }
    static std::vector<wxString>& Messages() { return RecordingHost::Messages(); }

    // A coin collection of `count` coins, written through the document's save (the program
    // must run); the document is a new collection afterwards.
    static void WriteCoins(const wxString& path, int count, const wxString& title,
                           const wxString& password = wxString())
    {
        static const wxChar* const countries[] = {wxS("Austria"), wxS("Belgium"), wxS("Canada"), wxS("Denmark"),
                                                  wxS("Egypt")};
        CTamDoc* doc = Doc();
        ASSERT_TRUE(doc);
        doc->SetCollectionKind(0);
        ASSERT_TRUE(doc->OnNewDocument());
        CCollectionData& collection = doc->GetCollection();
        collection.GetRootContainer()->SetName(title);
        for (int i = 0; i < count; ++i) {
            auto* coin = new CCoin;
            coin->SetIndex(static_cast<uint32_t>(i + 1));
            coin->SetCountry(countries[i % 5]);
            coin->SetCurrency(i % 2 ? wxS("Euro") : wxS("Dollar"));
            coin->SetNominal(1 + (i * 7) % 50);
            coin->SetYear(1900 + (i * 37) % 100);
            collection.GetRootContainer()->AddItem(coin);
        }
        collection.SetPasswordText(EncodePasswordText(password));
        collection.RebuildAllItems();
        collection.RebuildStatisticsItems();
        doc->Modify(true);
        ASSERT_TRUE(doc->OnSaveDocument(path));
        ASSERT_TRUE(doc->OnNewDocument());
    }

    // Writes a file of coins with the program, then starts it again with the file on the
    // command line.
    CTamMainFrame* StartWithCoinFile(const wxString& path, int count, const wxString& title)
    {
        if (!Start()) {
            ADD_FAILURE() << "no main window to write the file with";
            return nullptr;
        }
        WriteCoins(path, count, title);
        Close();
        return Start({path});
    }

    // The header's own mouse events, at a point of its client area.
    static void HeaderMouse(wxEventType type, const wxPoint& at, bool leftIsDown)
    {
        CEnhancedListCtrlHeader* header = List()->GetHeader();
        wxMouseEvent event(type);
        event.SetPosition(at);
        event.m_leftDown = leftIsDown;
        event.SetEventObject(header);
        header->ProcessWindowEvent(event);
    }
    static wxPoint ItemCentre(int column, int dx = 0)
    {
        const wxRect rect = List()->GetHeader()->GetItemRect(column);
        return wxPoint(rect.x + rect.width / 2 + dx, rect.height / 2);
    }
    static void ClickHeader(int column)
    {
        HeaderMouse(wxEVT_LEFT_DOWN, ItemCentre(column), true);
        HeaderMouse(wxEVT_LEFT_UP, ItemCentre(column), false);
    }
    // Drags the column's header item onto the right half of another's.
    static void DragHeader(int column, int ontoColumn)
    {
        const wxPoint from = ItemCentre(column);
        const wxRect target = List()->GetHeader()->GetItemRect(ontoColumn);
        const wxPoint to(target.x + target.width * 3 / 4, target.height / 2);
        HeaderMouse(wxEVT_LEFT_DOWN, from, true);
        for (int i = 1; i <= 8; ++i)
            HeaderMouse(wxEVT_MOTION, from + (to - from) * i / 8, true);
        EXPECT_TRUE(List()->GetHeader()->IsDragging());
        HeaderMouse(wxEVT_LEFT_UP, to, false);
    }
    static std::vector<int> Years()
    {
        std::vector<int> years;
        for (long row = 0; row < List()->GetCount(); ++row)
            years.push_back(static_cast<CCoin*>(List()->GetItem(row))->GetYearValue());
        return years;
    }

    TempDir dir;
};

} // namespace

TEST_F(CollectionFileTest, FileOnTheCommandLineFillsTheList)
{
    const wxString path = dir.File(wxS("twenty.tam"));
    CTamMainFrame* frame = StartWithCoinFile(path, 20, wxS("Twenty coins"));
    ASSERT_TRUE(frame);
    EXPECT_TRUE(Messages().empty());
    CTamDoc* doc = Doc();
    EXPECT_EQ(doc->GetFilename(), path);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetCore().GetCollection().GetCollectionKind(), 0);
    EXPECT_EQ(doc->GetCore().GetCollection().GetTitle(), wxS("Twenty coins"));
    EXPECT_EQ(frame->GetTitle(), wxS("twenty.tam - Vandrel"));
    EXPECT_EQ(ItemCount(), 20u);
    EXPECT_EQ(App().GetDocManager()->GetFileHistory()->GetHistoryFile(0), path);

    CFilteredCollectionList* list = List();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->IsShownOnScreen());
    EXPECT_EQ(list->GetVirtualCount(), 20);
    EXPECT_EQ(doc->GetShownRowCount(), 20u);
    // every coin of the file once, each row showing its own cells
    std::set<uint32_t> indexes;
    const int country = list->GetLayout().FindColumn(kColumnCountry);
    ASSERT_GE(country, 0);
    for (long row = 0; row < 20; ++row) {
        auto* coin = dynamic_cast<CCoin*>(list->GetItem(row));
        ASSERT_TRUE(coin) << row;
        indexes.insert(coin->GetIndex());
        wxString text;
        ASSERT_TRUE(coin->GetColumnText(kColumnCountry, text));
        EXPECT_EQ(text, coin->GetCountry());
    }
    EXPECT_EQ(indexes.size(), 20u);
    EXPECT_EQ(*indexes.begin(), 1u);
    EXPECT_EQ(*indexes.rbegin(), 20u);

    frame->GetMainView()->HideImageBar();
    PumpUntilSettled();
    EXPECT_GE(list->GetCountPerPage(), 20);
    EXPECT_TRUE(SaveWindowScreenshot(frame, wxS("command-line-twenty-coins.png")));
}

TEST_F(CollectionFileTest, StatusBarPanesAfterOpeningAFile)
{
    const wxString path = dir.File(wxS("twenty.tam"));
    CTamMainFrame* frame = StartWithCoinFile(path, 20, wxS("Twenty coins"));
    ASSERT_TRUE(frame);
    CMainStatusBar* bar = frame->GetMainStatusBar();
    ASSERT_TRUE(bar);
    ASSERT_EQ(bar->GetFieldsCount(), 5);

    // Caps Lock on at the X server: its pane says so; NUM and SCRL are empty at their widths.
    wxUIActionSimulator sim;
    sim.Char(WXK_CAPITAL);
    ASSERT_TRUE(PumpUntil([bar] { return bar->GetStatusText(2) == wxS("CAP"); }, 3000));
    // the document's count of the collection's coins
    ASSERT_TRUE(PumpUntil([bar] { return bar->GetStatusText(1) == wxS(" Coins: 20"); }));
    const wxString texts[] = {wxString(), wxS(" Coins: 20"), wxS("CAP"), wxString(), wxString()};
    const wxString widths[] = {wxString(), wxS(" Coins: 20"), wxS("CAP"), wxS("NUM"), wxS("SCRL")};
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(bar->GetStatusText(i), texts[i]) << i;
        EXPECT_EQ(bar->GetStatusWidth(i), bar->MeasurePaneText(widths[i])) << i;
    }
    // What the screen shows: the count and CAP are painted, the NUM pane is empty.
    const wxImage shot = CaptureWindow(bar);
    ASSERT_TRUE(shot.IsOk());
    auto pane = [bar, &shot](int i) {
        wxRect rect;
        bar->GetFieldRect(i, rect);
        rect.Deflate(2);
        return shot.GetSubImage(rect.Intersect(wxRect(shot.GetSize())));
    };
    EXPECT_EQ(BlankPictureReason(pane(1)), wxString());
    EXPECT_EQ(BlankPictureReason(pane(2)), wxString());
    EXPECT_NE(BlankPictureReason(pane(3)), wxString());
    EXPECT_TRUE(SaveScreenshot(shot, wxS("status-bar-open-file.png")));
    sim.Char(WXK_CAPITAL);
    EXPECT_TRUE(PumpUntil([bar] { return bar->GetStatusText(2).empty(); }, 3000));

    // Where the lock keys cannot be read (Wayland) every indicator is off, whatever was left in
    // the answers.
    bar->SetLockKeyReader([](bool& caps, bool& num, bool& scroll) {
        caps = num = scroll = true;
        return false;
    });
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(bar->GetStatusText(i), wxString()) << i;
    bar->SetLockKeyReader([](bool& caps, bool& num, bool& scroll) {
        caps = scroll = true;
        num = false;
        return true;
    });
    EXPECT_EQ(bar->GetStatusText(2), wxS("CAP"));
    EXPECT_EQ(bar->GetStatusText(3), wxString());
    EXPECT_EQ(bar->GetStatusText(4), wxS("SCRL"));
    bar->SetLockKeyReader(nullptr);
}

TEST_F(CollectionFileTest, SortAndColumnOrderTravelWithTheFile)
{
    const wxString path = dir.File(wxS("layout.tam"));
    CTamMainFrame* frame = StartWithCoinFile(path, 20, wxS("Layout"));
    ASSERT_TRUE(frame);
    CFilteredCollectionList* list = List();
    ASSERT_TRUE(list);
    const CListLayout& layout = list->GetLayout();
    const int year = layout.FindColumn(kColumnYear);
    const int face = layout.FindColumn(kColumnNominal);
    const int country = layout.FindColumn(kColumnCountry);
    ASSERT_GE(year, 0);
    ASSERT_GE(face, 0);
    ASSERT_GE(country, 0);

    // two clicks on the year's header: descending
    ClickHeader(year);
    EXPECT_EQ(list->GetHeader()->GetSortColumn(), year);
    EXPECT_TRUE(list->GetHeader()->IsSortAscending());
    ClickHeader(year);
    EXPECT_FALSE(list->GetHeader()->IsSortAscending());
    std::vector<int> years = Years();
    ASSERT_EQ(years.size(), 20u);
    EXPECT_TRUE(std::is_sorted(years.rbegin(), years.rend()));

    // the country dragged behind the face value, whichever stood first
    const int countryAt = list->GetColumnPositions()[static_cast<size_t>(country)];
    const int faceAt = list->GetColumnPositions()[static_cast<size_t>(face)];
    DragHeader(country, face);
    const std::vector<int> positions = list->GetColumnPositions();
    EXPECT_EQ(positions[static_cast<size_t>(country)], positions[static_cast<size_t>(face)] + 1);
    EXPECT_NE(positions[static_cast<size_t>(country)], countryAt);
    EXPECT_EQ(positions[static_cast<size_t>(face)], countryAt < faceAt ? faceAt - 1 : faceAt);

    // File > Save, then the program again over the file
    Doc()->Modify(true);
    CancelDialogs dialogs;
    EXPECT_TRUE(frame->ProcessCommand(wxID_SAVE));
    EXPECT_EQ(dialogs.count, 0);
    EXPECT_FALSE(Doc()->IsModified());
    Close();
    ASSERT_TRUE(Start({path}));
    list = List();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->GetColumnPositions(), positions);
    EXPECT_EQ(list->GetHeader()->GetSortColumn(), year);
    EXPECT_FALSE(list->GetHeader()->IsSortAscending());
    EXPECT_EQ(Years(), years);
    const CNodeViewState& state = Doc()->GetCore().GetView().GetViewState(kNodeCollection);
    EXPECT_EQ(state.GetSortColumn(), year);
    EXPECT_FALSE(state.IsAscending());
    EXPECT_EQ(state.GetColumns()[static_cast<size_t>(country)].order, positions[static_cast<size_t>(country)]);

    // a click on the sorted header turns the order round; that too is stored by a save
    ClickHeader(year);
    EXPECT_TRUE(list->GetHeader()->IsSortAscending());
    years = Years();
    EXPECT_TRUE(std::is_sorted(years.begin(), years.end()));
    Doc()->Modify(true);
    EXPECT_TRUE(App().GetMainFrame()->ProcessCommand(wxID_SAVE));
    ASSERT_TRUE(Doc()->OnNewDocument());
    EXPECT_EQ(App().GetDocManager()->CreateDocument(path, wxDOC_SILENT), Doc());
    EXPECT_EQ(List()->GetHeader()->GetSortColumn(), year);
    EXPECT_TRUE(List()->GetHeader()->IsSortAscending());
    EXPECT_EQ(List()->GetColumnPositions(), positions);
}

// Gives one answer to every question of the program while it lives, and keeps the questions.
class AnswerQuestions : public RecordingHost
{
public:
    explicit AnswerQuestions(int answer) : m_answer(answer), m_previous(&AppHost()) { SetAppHost(this); }
    ~AnswerQuestions() override { SetAppHost(m_previous); }
    int ShowMessage(const wxString& text, long style) override
    {
        if (!(style & wxYES_NO))
            return RecordingHost::ShowMessage(text, style);
        questions.push_back(text);
        return m_answer;
    }
    std::vector<wxString> questions;

private:
    int m_answer;
    IAppHost* m_previous;
};

// What the title bar shows: the name a window manager reads from the X server, of this
// program's largest shown top-level window (the main window).
wxString TitleBarText()
{
    const wxDisplayInfo info = wxGetDisplayInfo();
    if (info.type != wxDisplayX11)
        return wxS("(no X display)");
    auto* display = static_cast<Display*>(info.dpy);
    XSync(display, False);
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const Atom nameAtom = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    // the property's bytes, when it has the type
    const auto property = [display](Window window, Atom name, Atom type) {
        Atom actual = None;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        std::string bytes;
        if (XGetWindowProperty(display, window, name, 0, 1024, False, type, &actual, &format, &count, &left, &data) ==
                Success &&
            data && actual == type)
            bytes.assign(reinterpret_cast<const char*>(data), format == 32 ? count * sizeof(long) : count);
        if (data)
            XFree(data);
        return bytes;
    };
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    wxString text = wxS("(no window)");
    int largest = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return text;
    for (unsigned int i = 0; i < count; ++i) {
        XWindowAttributes attributes;
        const std::string pid = property(children[i], pidAtom, XA_CARDINAL);
        if (pid.size() != sizeof(long) || *reinterpret_cast<const long*>(pid.data()) != getpid() ||
            !XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable ||
            attributes.width * attributes.height <= largest)
            continue;
        largest = attributes.width * attributes.height;
        text = wxString::FromUTF8(property(children[i], nameAtom, utf8));
    }
    if (children)
        XFree(children);
    return text;
}

TEST_F(CollectionFileTest, TheTitleBarMarksUnsavedChanges)
{
    const wxString path = dir.File(wxS("coins.tam"));
    CTamMainFrame* frame = StartWithCoinFile(path, 5, wxS("Five coins"));
    ASSERT_TRUE(frame);
    CFilteredCollectionList* list = List();
    ASSERT_TRUE(list);
    const auto titleIs = [](const wxChar* title) {
        return PumpUntil([title] { return TitleBarText() == title; }, 3000);
    };
    EXPECT_TRUE(titleIs(wxS("coins.tam - Vandrel"))) << TitleBarText();

    // The keys go to the list, where the user works on the coins.
    frame->Raise();
    wxUIActionSimulator sim;
    const wxRect row = list->GetBodyWindow()->GetScreenRect();
    sim.MouseMove(row.x + 40, row.y + list->GetRowHeight() / 2);
    sim.MouseClick();
    ASSERT_TRUE(PumpUntilKeysReach(list->GetBodyWindow()));

    struct Step
    {
        const char* what;
        char key;
        const wxChar* title;
        bool modified;
    };
    const Step steps[] = {
        {"a coin duplicated", 'd', wxS("*coins.tam - Vandrel"), true},
        {"saved", 's', wxS("coins.tam - Vandrel"), false},
        {"another duplicate", 'd', wxS("*coins.tam - Vandrel"), true},
        {"saved again", 's', wxS("coins.tam - Vandrel"), false},
    };
    size_t coins = ItemCount();
    // the copy's editor that Ctrl+D opens is closed at once
    CancelDialogs editors;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        sim.Char(step.key, wxMOD_CONTROL);
        EXPECT_TRUE(PumpUntil([&step] { return Doc()->IsModified() == step.modified; }, 3000));
        EXPECT_TRUE(titleIs(step.title)) << TitleBarText();
        EXPECT_EQ(frame->GetTitle(), step.title);
        if (step.key == 'd')
            EXPECT_EQ(ItemCount(), ++coins);
    }
    EXPECT_EQ(editors.count, 2);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(CollectionFileTest, SaveAsksBeforeReplacingAFileChangedElsewhere)
{
    const wxString path = dir.File(wxS("shared.tam"));
    const wxString elsewhere = dir.File(wxS("elsewhere.tam"));
    const wxString copy = dir.File(wxS("copy.tam"));
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    WriteCoins(path, 3, wxS("Mine"));
    WriteCoins(elsewhere, 5, wxS("Theirs"));
    const std::string mine = ReadFile(path);
    const std::string theirs = ReadFile(elsewhere);
    struct Case
    {
        const char* what;
        int answer;
        bool replaced;
        bool savedAs;
    };
    const Case cases[] = {
        {"Cancel: nothing is written", wxCANCEL, false, false},
        {"No: Save As", wxNO, false, true},
        {"Yes: replaced", wxYES, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteFile(path, mine));
        Doc()->Modify(false); // what the case before left unsaved is not asked about
        ASSERT_EQ(App().GetDocManager()->CreateDocument(path, wxDOC_SILENT), Doc());
        Doc()->Modify(true);
        // another program saves its own version while the window has the file open
        ASSERT_TRUE(WriteFile(path, theirs));
        AnswerQuestions host(c.answer);
        if (c.savedAs) {
            wxTEST_DIALOG(frame->ProcessCommand(wxID_SAVE), ExpectFileChoice(copy));
        } else {
            frame->ProcessCommand(wxID_SAVE);
        }
        ASSERT_EQ(host.questions.size(), 1u);
        EXPECT_TRUE(host.questions[0].StartsWith(wxS("The file ") + path + wxS(" was changed by another program")))
            << host.questions[0];
        EXPECT_EQ(ReadFile(path) == theirs, !c.replaced);
        EXPECT_EQ(Doc()->IsModified(), !c.replaced && !c.savedAs);
        EXPECT_EQ(Doc()->GetFilename(), c.savedAs ? copy : path);
        if (c.savedAs) {
            const std::string saved = ReadFile(copy);
            EXPECT_FALSE(saved.empty());
            EXPECT_NE(saved, theirs);
        }
        if (c.replaced) {
            // what this window wrote is what it compares with from now on
            Doc()->Modify(true);
            EXPECT_TRUE(frame->ProcessCommand(wxID_SAVE));
            EXPECT_EQ(host.questions.size(), 1u);
            EXPECT_FALSE(Doc()->IsModified());
        }
    }
}

// A language file is data: its question with another kind of placeholder than the English one
// still names the file, and Cancel writes nothing.
TEST_F(CollectionFileTest, TheQuestionOnAFileChangedElsewhereTakesNoTranslationForAFormat)
{
    const wxString path = dir.File(wxS("100%d shared.tam"));
    wxFileName::Mkdir(dir.Path() + wxS("Lng"), 0700);
    ASSERT_TRUE(WriteFile(dir.Path() + wxS("Lng/Test.lng"),
                          "[MenuItems]\n64151=Die Datei %d wurde anderswo geaendert. Ersetzen?\n"));
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    WriteCoins(dir.File(wxS("elsewhere.tam")), 5, wxS("Theirs"));
    const std::string theirs = ReadFile(dir.File(wxS("elsewhere.tam")));
    WriteCoins(path, 3, wxS("Mine"));
    ASSERT_EQ(App().GetDocManager()->CreateDocument(path, wxDOC_SILENT), Doc());
    Doc()->Modify(true);
    // another program saves its own version while the window has the file open
    ASSERT_TRUE(WriteFile(path, theirs));
    AnswerQuestions host(wxCANCEL);
    ASSERT_TRUE(SetInterfaceLanguage(wxS("Test")));
    frame->ProcessCommand(wxID_SAVE);
    SetInterfaceLanguage(wxString());
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0], wxS("Die Datei ") + path + wxS(" wurde anderswo geaendert. Ersetzen?"));
    EXPECT_EQ(ReadFile(path), theirs);
}

TEST_F(CollectionFileTest, OpenSaveSaveAsAndRecentFilesOnRealFiles)
{
    const wxString first = dir.File(wxS("first.tam"));
    const wxString copy = dir.File(wxS("copy.tam"));
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    WriteCoins(first, 20, wxS("First"));
    EXPECT_EQ(ItemCount(), 0u);

    // File > Open loads the items into the list
    wxTEST_DIALOG(frame->ProcessCommand(wxID_OPEN), ExpectFileChoice(first));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(ItemCount(), 20u);
    EXPECT_EQ(List()->GetVirtualCount(), 20);
    EXPECT_EQ(Doc()->GetFilename(), first);
    EXPECT_EQ(frame->GetTitle(), wxS("first.tam - Vandrel"));
    wxFileHistory* history = App().GetDocManager()->GetFileHistory();
    ASSERT_GE(history->GetCount(), 1u);
    EXPECT_EQ(history->GetHistoryFile(0), first);

    // a coin more, File > Save writes it to the same file without asking
    auto* added = new CCoin;
    added->SetIndex(21);
    added->SetCountry(wxS("France"));
    Doc()->GetCollection().GetRootContainer()->AddItem(added);
    Doc()->GetCollection().RebuildAllItems();
    Doc()->UpdateViews(UpdateHint::ItemAdded);
    Doc()->Modify(true);
    // the title marks the unsaved change until the save
    EXPECT_EQ(frame->GetTitle(), wxS("*first.tam - Vandrel"));
    {
        CancelDialogs dialogs;
        EXPECT_TRUE(frame->ProcessCommand(wxID_SAVE));
        EXPECT_EQ(dialogs.count, 0);
    }
    EXPECT_FALSE(Doc()->IsModified());
    EXPECT_EQ(frame->GetTitle(), wxS("first.tam - Vandrel"));

    // File > Save As: the copy becomes the document's file and the first recent file
    wxTEST_DIALOG(frame->ProcessCommand(wxID_SAVEAS), ExpectFileChoice(copy));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Doc()->GetFilename(), copy);
    EXPECT_EQ(frame->GetTitle(), wxS("copy.tam - Vandrel"));
    ASSERT_GE(history->GetCount(), 2u);
    EXPECT_EQ(history->GetHistoryFile(0), copy);
    EXPECT_EQ(history->GetHistoryFile(1), first);

    // the recent-file list opens the saved first file with the coin that was added
    ASSERT_TRUE(Doc()->OnNewDocument());
    EXPECT_TRUE(frame->ProcessCommand(wxID_FILE2));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Doc()->GetFilename(), first);
    EXPECT_EQ(ItemCount(), 21u);
    EXPECT_EQ(List()->GetVirtualCount(), 21);
    EXPECT_EQ(history->GetHistoryFile(0), first);

    // and the copy, in a program started anew with its settings
    Close();
    frame = Start();
    ASSERT_TRUE(frame);
    history = App().GetDocManager()->GetFileHistory();
    ASSERT_GE(history->GetCount(), 2u);
    EXPECT_EQ(history->GetHistoryFile(1), copy);
    EXPECT_TRUE(frame->ProcessCommand(wxID_FILE2));
    EXPECT_EQ(Doc()->GetFilename(), copy);
    EXPECT_EQ(ItemCount(), 21u);
    EXPECT_EQ(Doc()->GetCore().GetCollection().GetTitle(), wxS("First"));
}

TEST_F(CollectionFileTest, ProgressBarShowsWhileALargeCollectionLoads)
{
    constexpr int kCoins = 100000;
    const wxString path = dir.File(wxS("large.tam"));
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    WriteCoins(path, kCoins, wxS("Large"));

    ProgressProbe probe;
    IAppHost& before = AppHost();
    SetAppHost(&probe);
    wxTEST_DIALOG(frame->ProcessCommand(wxID_OPEN), ExpectFileChoice(path));
    SetAppHost(&before);

    EXPECT_EQ(ItemCount(), static_cast<size_t>(kCoins));
    EXPECT_EQ(List()->GetVirtualCount(), kCoins);
    EXPECT_EQ(probe.begins, 1);
    EXPECT_EQ(probe.ends, 1);
    EXPECT_TRUE(probe.shownAtBegin);
    // one step per collectible at least, each with the bar on screen over the status bar
    EXPECT_GE(probe.range, kCoins);
    EXPECT_GE(probe.stepsShown, kCoins);
    EXPECT_EQ(probe.valueAtEnd, probe.range);
    EXPECT_FALSE(frame->IsProgressActive());
    EXPECT_EQ(frame->GetProgressControl(), nullptr);
}

// A file given on the command line that takes a while to read is read with the window and the
// progress on screen; one read quickly opens before the window shows. Either opens normally.
TEST_F(CollectionFileTest, CommandLineFileShowsTheWindowAndProgressWhileItLoadsWhenSlow)
{
    constexpr int kCoins = 3000;
    const wxString path = dir.File(wxS("large.tam"));
    ASSERT_TRUE(Start());
    WriteCoins(path, kCoins, wxS("Large"));
    Close();

    struct Case
    {
        const char* name;
        int showAfterMs;
        bool shownWhileLoading;
    };
    for (const Case& c : {Case{"slow: shows at once", 0, true}, Case{"quick: shows afterwards", 60000, false}}) {
        SCOPED_TRACE(c.name);
        ProgressProbe* probe = nullptr;
        App().makeHost = [&probe] {
            auto host = std::make_unique<ProgressProbe>();
            probe = host.get();
            return host;
        };
        CTamApp::SetShowWindowAfter(c.showAfterMs);
        const bool started = StartUp({path});
        CTamApp::SetShowWindowAfter(500);
        App().makeHost = nullptr;
        ASSERT_TRUE(started);
        ASSERT_TRUE(probe);

        EXPECT_EQ(probe->begins, 1);
        EXPECT_EQ(probe->ends, 1);
        EXPECT_EQ(probe->shownAtBegin, c.shownWhileLoading);
        if (c.shownWhileLoading) {
            // every step with the bar on screen in the window, and the bar moving
            EXPECT_GE(probe->stepsShown, kCoins);
            EXPECT_GE(probe->valuesShown.size(), 10u);
            EXPECT_EQ(probe->valueAtEnd, probe->range);
        } else {
            EXPECT_EQ(probe->stepsShown, 0);
        }
        CTamMainFrame* frame = Shown();
        ASSERT_TRUE(frame);
        EXPECT_FALSE(frame->IsProgressActive());
        EXPECT_EQ(frame->GetProgressControl(), nullptr);
        EXPECT_EQ(ItemCount(), static_cast<size_t>(kCoins));
        EXPECT_EQ(List()->GetVirtualCount(), kCoins);
        EXPECT_EQ(Doc()->GetFilename(), path);
        EXPECT_EQ(Doc()->GetCore().GetCollection().GetTitle(), wxS("Large"));
        EXPECT_FALSE(Doc()->IsModified());
        EXPECT_TRUE(Messages().empty());
        Close();
    }
}

namespace {

// How each way of opening a collection reaches a file, with the dialogs that come before the
// password and after a refusal.
struct OpeningPath
{
    enum When
    {
        kRunning,       // the program runs; `open` opens the file
        kCommandLine,   // the program starts with the file named
        kStartup,       // the program starts and finds the file in its settings
    };
    const char* name;
    // Prepares the settings (recent files, start-up choice) before the program starts.
    std::function<void(const wxString& path)> prepare;
    When when;
    std::function<void(const wxString& path)> open;
    std::function<std::vector<std::shared_ptr<wxModalExpectation>>(const wxString& path)> before;
    std::vector<std::shared_ptr<wxModalExpectation>> afterRefusal;
};

} // namespace

TEST_F(CollectionFileTest, EveryWayOfOpeningAsksForThePassword)
{
    const wxString password = wxString(L"Gr\u00fcn7");
    const auto writeRecent = [](const wxString& path) {
        WriteSettingString(wxS("Recent File List"), wxS("File1"), path);
    };
    const auto noDialogs = [](const wxString&) { return std::vector<std::shared_ptr<wxModalExpectation>>{}; };
    const auto command = [](int id) {
        return [id](const wxString&) { EXPECT_TRUE(App().GetMainFrame()->ProcessCommand(id)); };
    };
    const std::vector<OpeningPath> paths = {
        {"File > Open", nullptr, OpeningPath::kRunning, command(wxID_OPEN),
         [](const wxString& path) { return std::vector<std::shared_ptr<wxModalExpectation>>{Answer(ExpectFileChoice(path))}; },
         {}},
        {"recent file", writeRecent, OpeningPath::kRunning, command(wxID_FILE1), noDialogs, {}},
        {"command line", nullptr, OpeningPath::kCommandLine, nullptr, noDialogs, {}},
        {"dropped file", nullptr, OpeningPath::kRunning,
         [](const wxString& path) {
             auto* files = new wxString[1]{path};
             wxDropFilesEvent drop(wxEVT_DROP_FILES, 1, files);
             drop.SetEventObject(App().GetMainFrame());
             App().GetMainFrame()->ProcessWindowEvent(drop);
         },
         noDialogs, {}},
        {"last file at start-up",
         [writeRecent](const wxString& path) {
             writeRecent(path);
             WriteSettingInt(wxS("Settings"), wxS("SNDASU"), 1);
             WriteSettingInt(wxS("Settings"), wxS("SNDASUID"), 9);
         },
         OpeningPath::kStartup, nullptr, noDialogs,
         // the last file refused: the new-collection dialog offers the other choices
         {Answer(AnswerNewCollection::Kind(3))}},
        {"Open... of the new-collection dialog", nullptr, OpeningPath::kRunning, command(wxID_NEW),
         [](const wxString& path) {
             return std::vector<std::shared_ptr<wxModalExpectation>>{Answer(AnswerNewCollection::OpenExisting()),
                                                                     Answer(ExpectFileChoice(path))};
         },
         {}},
    };

    for (const OpeningPath& way : paths) {
        for (const bool right : {true, false}) {
            SCOPED_TRACE(std::string(way.name) + (right ? ", right password" : ", three wrong ones"));
            TempDir folder;
            SetProgramDirOverride(folder.Path());
            const wxString path = folder.File(wxS("locked.tam"));
            // the file, written by a program of its own before the way is prepared
            ASSERT_TRUE(Start());
            WriteCoins(path, 3, wxS("Locked"), password);
            Close();
            CSettingsStore::Get().Configure(true, folder.File(wxS("settings.ini")));
            if (way.prepare)
                way.prepare(path);
            RecordingHost::Messages().clear();

            std::vector<std::shared_ptr<wxModalExpectation>> answers = way.before(path);
            if (right) {
                answers.push_back(Answer(TypePassword(password)));
            } else {
                // a near miss (case), a blank and a wrong one, Retry after each
                for (const wxString& wrong : {wxString(L"gr\u00fcn7"), wxString(), wxString(wxS("Gruen7"))}) {
                    answers.push_back(Answer(TypePassword(wrong)));
                    answers.push_back(Answer(wxExpectModal<wxMessageDialog>(wxID_OK)));
                }
                answers.insert(answers.end(), way.afterRefusal.begin(), way.afterRefusal.end());
            }

            const bool atStartup = way.when != OpeningPath::kRunning;
            if (atStartup) {
                bool started = false;
                const std::vector<wxString> args =
                    way.when == OpeningPath::kCommandLine ? std::vector<wxString>{path} : std::vector<wxString>{};
                RunWithDialogs([&] { started = StartUp(args); }, answers);
                ASSERT_TRUE(started);
                ASSERT_TRUE(Shown());
            } else {
                // a current collection that a refusal must leave as it is
                ASSERT_TRUE(Start());
                CCollectionData& current = Doc()->GetCollection();
                current.GetRootContainer()->SetName(wxS("Current"));
                current.GetRootContainer()->AddItem(new CCoin);
                current.RebuildAllItems();
                Doc()->UpdateViews(UpdateHint::NewOrOpened);
                RunWithDialogs([&] { way.open(path); }, answers);
            }

            if (right) {
                EXPECT_EQ(Doc()->GetFilename(), path);
                EXPECT_EQ(Doc()->GetCore().GetCollection().GetTitle(), wxS("Locked"));
                EXPECT_EQ(ItemCount(), 3u);
                EXPECT_EQ(List()->GetVirtualCount(), 3);
            } else {
                EXPECT_NE(Doc()->GetFilename(), path);
                EXPECT_NE(Doc()->GetCore().GetCollection().GetTitle(), wxS("Locked"));
                if (atStartup) {
                    // nothing was open: a new collection instead (stamps where the user chose them)
                    EXPECT_EQ(ItemCount(), 0u);
                    EXPECT_EQ(Doc()->GetCore().GetCollection().GetCollectionKind(), way.afterRefusal.empty() ? 0 : 3);
                } else {
                    EXPECT_EQ(Doc()->GetCore().GetCollection().GetTitle(), wxS("Current"));
                    EXPECT_EQ(ItemCount(), 1u);
                    EXPECT_EQ(List()->GetVirtualCount(), 1);
                }
            }
            // the password is asked, never shown or told
            for (const wxString& message : Messages()) {
                EXPECT_FALSE(message.Contains(password)) << message;
                EXPECT_FALSE(message.Contains(EncodePasswordText(password))) << message;
            }
            Close();
            SetProgramDirOverride(dir.Path());
        }
    }
}

TEST_F(CollectionFileTest, NewGivesTheEmptyCollectionOfEachKind)
{
    CTamMainFrame* frame = Start();
    ASSERT_TRUE(frame);
    struct Kind
    {
        uint8_t kind;
        const char* noun;
        const char* plural;
        bool countries, currencies;
        size_t grades;   // quality grades with "N/A"
    };
    const Kind kinds[] = {
        {0, "Coin", "Coins", true, true, 12},         {1, "Banknote", "Banknotes", true, true, 10},
        {2, "Poster", "Posters", true, false, 8},     {3, "Stamp", "Stamps", true, true, 8},
        {4, "Book", "Books", true, false, 8},         {5, "Disc", "Discs", false, false, 8},
        {6, "Movie", "Movies", true, false, 8},       {7, "Medal", "Medals", true, false, 8},
        // the custom kind's default fields include a country and a currency
        {8, "Collectible", "Collectibles", true, true, 8},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.noun);
        // some content first, which New must not keep
        Doc()->GetCollection().GetRootContainer()->AddItem(new CCoin);
        Doc()->GetCollection().RebuildAllItems();
        Doc()->UpdateViews(UpdateHint::NewOrOpened);
        bool processed = false;
        wxTEST_DIALOG(processed = frame->ProcessCommand(wxID_NEW), AnswerNewCollection::Kind(k.kind));
        EXPECT_TRUE(processed);
        CCollectionData& collection = Doc()->GetCollection();
        EXPECT_EQ(Doc()->GetCore().GetCollection().GetCollectionKind(), k.kind);
        EXPECT_EQ(collection.GetItemNoun(), wxString::FromAscii(k.noun));
        EXPECT_EQ(collection.GetItemNounPlural(), wxString::FromAscii(k.plural));
        EXPECT_EQ(ItemCount(), 0u);
        EXPECT_EQ(List()->GetVirtualCount(), 0);
        EXPECT_FALSE(Doc()->IsModified());
        EXPECT_FALSE(Doc()->GetDocumentSaved());
        EXPECT_EQ(frame->GetTitle(), wxS("Untitled - Vandrel"));
        EXPECT_EQ(collection.GetCountries().GetCount() > 0, k.countries);
        EXPECT_EQ(collection.GetCurrencies().GetCount() > 0, k.currencies);
        EXPECT_EQ(collection.GetQualities().GetCount(), k.grades);
        EXPECT_EQ(GetSettingInt(wxS("Settings"), wxS("DefaultTypeForNewCollection"), -1), k.kind);
        EXPECT_TRUE(Messages().empty());
    }
}
