// The item editor in the running program: a collectible of each kind added through the editor,
// saved, opened again and exported; stepping through the list with changes and Cancel; a bad
// index number; the sheet's place kept per item type across a restart, and its size over
// openings under a window manager; the picture menu's commands by the picture shown; comments
// typed bold after Ctrl+K, saved and opened again; a file inserted on a coin, saved and opened
// again; pictures added by Ctrl+I and pasted, saved and opened again; under a window manager
// each Ctrl+I's chooser in front and closed by Escape, and Exit ending the program after; Escape
// right after Ctrl+I closing the sheet with no chooser after it, and the program going on.
#include "tests/editors/EditorTest.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/gui/PopupMenus.h"
#include "tests/gui/ProgramTest.h"
#include "tests/gui/WindowManager.h"

#include "app/NewCollectionDlg.h"
#include "app/TamDoc.h"
#include "document/TamDocCore.h"
#include "base/FileUtil.h"
#include "base/ProgramDir.h"
#include "base/UrlLauncher.h"
#include "base/SettingsStore.h"
#include "controls/RulerRichEditCtrl.h"
#include "editors/ItemPageComments.h"
#include "controls/ImageButton.h"
#include "editors/BarcodeDlg.h"
#include "editors/EditorSettings.h"
#include "editors/ItemPageAttachments.h"
#include "editors/ItemPageCollection.h"
#include "editors/ItemPageImages.h"
#include "controls/ImagePreview.h"
#include "model/ItemImages.h"
#include "editors/ItemPageLinks.h"
#include "editors/ItemPageMoney.h"
#include "editors/ItemPagePrice.h"
#include "editors/LinkDlg.h"
#include "controls/HtmlToolTip.h"
#include "model/CollectionLists.h"
#include "tests/common/DesktopFakes.h"
#include "tests/editors/TreeText.h"
#include "kinds/Coin.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "model/CollectionData.h"
#include "model/Container.h"
#include "model/FieldDef.h"
#include "listing/NodeKinds.h"
#include "model/ReferenceEntries.h"
#include "tests/common/DesktopFakes.h"
#include "tests/common/TestUtil.h"
#include "tests/editors/AttachmentKit.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/mstream.h>
#include <wx/menu.h>
#include <wx/filename.h>
#include <wx/html/htmlwin.h>
#include <wx/radiobut.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/stdpaths.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <utility>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <dlfcn.h>

using namespace vr;
using namespace vrtest;

namespace {

class ChooseKind : public wxExpectModalBase<CNewCollectionDlg>
{
public:
    explicit ChooseKind(uint8_t kind) : m_kind(kind) {}

protected:
    int OnInvoked(CNewCollectionDlg* dialog) const override
    {
        auto* radio = dynamic_cast<wxRadioButton*>(dialog->GetKindButton(m_kind));
        if (!radio) {
            ADD_FAILURE() << "no button for kind " << int(m_kind);
            return wxID_CANCEL;
        }
        vrtest::SelectRadio(radio);
        return wxID_OK;
    }

private:
    uint8_t m_kind;
};

// What is typed on one page: the field right of a label, and the text.
struct Typed
{
    const wxChar* label;
    const wxChar* text;
};

struct KindCase
{
    uint8_t kind;
    const wxChar* firstTab;
    std::vector<Typed> first;
    const wxChar* detailsTab; // null: the kind has one page of its own
    std::vector<Typed> details;
};

// Index number, storage and income source: the Collection page of every kind.
const std::vector<Typed> kCollectionFields = {
    {wxS("&Index #:"), wxS("77")},
    {wxS("&Storage:"), wxS("Album Seven")},
    {wxS("Income &from:"), wxS("Uncle Ferdinand")},
};

class EditorProgramTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        PumpUntilSettled();
    }
    void TearDown() override
    {
        ProgramTest::TearDown();
        // the program looked for the flag table in its folder of the test, which has none
        ResetCountryFlagMap();
    }
    static CTamDoc* Doc() { return App().GetDocument(); }
    // A coin of index 1 in the collection, selected in the list; the document unmodified.
    static void AddSelectedCoin()
    {
        CCollectionData& collection = Doc()->GetCollection();
        auto* coin = new CCoin;
        coin->SetIndex(1);
        collection.GetRootContainer()->AddItem(coin);
        collection.RebuildAllItems();
        Doc()->UpdateViews(UpdateHint::ItemAdded);
        Doc()->Modify(false);
        PumpUntilSettled();
        ASSERT_EQ(List()->GetVirtualCount(), 1);
        List()->SelectRow(0);
    }
    // Ctrl+letter with the list in front: whether it reaches the document's command. The
    // simulated key is handled inside the simulator's own yield, where the test's callbacks would
    // wait: the command is only noted there, and the test runs it itself.
    static bool CtrlKeyReaches(char letter, int command)
    {
        bool reached = false;
        auto note = [&reached](wxCommandEvent&) { reached = true; };
        Doc()->Bind(wxEVT_MENU, note, command);
        List()->GetBodyWindow()->SetFocus();
        if (!PumpUntilKeysReach(List()->GetBodyWindow()))
            return false;
        wxUIActionSimulator sim;
        sim.Char(letter, wxMOD_CONTROL);
        const bool ok = PumpUntil([&reached] { return reached; }, 3000);
        Doc()->Unbind(wxEVT_MENU, note, command);
        return ok;
    }
    // The collection menu's new-collectible item (New Coin ..., Add collectible) chosen.
    bool AddCollectible()
    {
        for (int id : cmd::kNewCollectibleIds)
            if (frame->GetMenuBar()->FindItem(id))
                return frame->ProcessCommand(id);
        ADD_FAILURE() << "no new-collectible item in the menu";
        return false;
    }
    static CFilteredCollectionList* List()
    {
        CTamMainFrame* main = App().GetMainFrame();
        return main && main->GetMainView() ? main->GetMainView()->GetList() : nullptr;
    }
    // The user clicks the row of the list: it is selected, and the keys go to the main window.
    ::testing::AssertionResult ClickRow(long row)
    {
        // where the row shows: a window manager started after the window frames it a while later,
        // which moves the rows from under a click aimed before
        const bool placed = PumpUntilPlaced(frame);
        CFilteredCollectionList* list = List();
        const int height = list->GetRowHeight();
        const wxPoint middle(20, static_cast<int>(row - list->GetTopRow()) * height + height / 2);
        if (!ClickAt(list->GetBodyWindow()->ClientToScreen(middle)))
            return ::testing::AssertionFailure() << "the click on row " << row << " did not come";
        // a busy window manager hands the focus over late
        if (PumpUntil(
                [&] { return HasKeyboardFocus(frame) && list->GetFirstSelected() == row; }, 10000))
            return ::testing::AssertionSuccess();
        wxWindow* focus = wxWindow::FindFocus();
        const wxWindow* window = focus ? wxGetTopLevelParent(focus) : nullptr;
        return ::testing::AssertionFailure() << "row " << list->GetFirstSelected() << " selected, not " << row
                                             << "; the keys go to "
                                             << (window ? window->GetLabel() : wxString(wxS("no window")))
                                             << (placed ? "" : "; the main window had not come to rest");
    }
    void NewCollection(uint8_t kind)
    {
        Doc()->Modify(false);
        wxTEST_DIALOG(frame->ProcessCommand(wxID_NEW), ChooseKind(kind));
        ASSERT_EQ(Doc()->GetCore().GetCollection().GetCollectionKind(), kind);
        // a new custom collection asks for its fields once the command is over
        CancelDialogs fields;
        PumpUntilSettled();
        EXPECT_EQ(fields.count, kind == kKindCustom ? 1 : 0);
    }
    // Types each text into the field beside its label on the page with that caption.
    static void Fill(CPropertySheetDlg& sheet, const wxString& tab, const std::vector<Typed>& fields)
    {
        CItemPage* page = PageNamed(sheet, tab);
        ASSERT_TRUE(page) << tab;
        ASSERT_TRUE(ShowPage(sheet, page)) << tab;
        for (const Typed& f : fields) {
            wxWindow* field = FieldBeside(page, f.label);
            ASSERT_TRUE(field) << tab << " " << f.label;
            EXPECT_TRUE(TypeInto(field, f.text)) << f.label;
        }
    }
    static wxString ToolPath()
    {
        return wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(wxPATH_GET_SEPARATOR) + wxS("tamtool");
    }
    // Every text of the XML export of a file, as one string.
    static wxString ExportedTexts(const wxString& file, const wxString& xml)
    {
        wxArrayString out, err;
        const long code = wxExecute(wxString::Format(wxS("\"%s\" export \"%s\" \"%s\""), ToolPath(), file, xml), out,
                                    err, wxEXEC_SYNC);
        EXPECT_EQ(code, 0) << (err.empty() ? wxString() : err[0]);
        wxXmlDocument doc;
        if (!doc.Load(xml)) {
            ADD_FAILURE() << "the export does not parse: " << xml;
            return wxString();
        }
        wxString texts;
        std::function<void(wxXmlNode*)> walk = [&](wxXmlNode* node) {
            for (; node; node = node->GetNext()) {
                if (node->GetType() == wxXML_TEXT_NODE || node->GetType() == wxXML_CDATA_SECTION_NODE)
                    texts += node->GetContent() + wxS("\n");
                walk(node->GetChildren());
            }
        };
        walk(doc.GetRoot());
        return texts;
    }

};

TEST_F(EditorProgramTest, EachKindAddsACollectibleThatIsSavedOpenedAndExported)
{
    const std::vector<KindCase> cases = {
        {0, wxS("&Coin"), {{wxS("&Mint:"), wxS("Philadelphia")}}, wxS("Coin I&nfo"), {{wxS("&Krause #:"), wxS("KM-1234")}}},
        {1, wxS("&Banknote"), {{wxS("&Mint:"), wxS("Bradbury")}}, wxS("Banknote I&nfo"),
         {{wxS("&Serial number:"), wxS("AB123456")}}},
        {2, wxS("&Poster"), {{wxS("&Title:"), wxS("Poster Alpha")}, {wxS("&Publisher:"), wxS("Poster House")}}, nullptr, {}},
        {3, wxS("&Stamp"), {{wxS("&Title:"), wxS("Penny Lilac")}, {wxS("&Category:"), wxS("Definitive")}}, nullptr, {}},
        {4, wxS("&Book"), {{wxS("&Title:"), wxS("Book Beta")}, {wxS("&Author:"), wxS("Jane Writer")}}, nullptr, {}},
        {5, wxS("&Disc"), {{wxS("&Title:"), wxS("Disc Gamma")}, {wxS("&Capacity:"), wxS("700 MB")}}, nullptr, {}},
        {6, wxS("&Movie"), {{wxS("&Title:"), wxS("Movie Delta")}, {wxS("&Director:"), wxS("Ann Director")}}, nullptr, {}},
        {7, wxS("&Medal"), {{wxS("&Title:"), wxS("Medal Epsilon")}, {wxS("Manufacture&d by:"), wxS("Royal Works")}},
         nullptr, {}},
        // the custom kind's page: a row for each field of a new custom collection
        {8, wxS("Collectible"), {{nullptr, wxS("Custom Zeta")}}, nullptr, {}},
    };
    for (KindCase c : cases) {
        SCOPED_TRACE(c.firstTab);
        NewCollection(c.kind);
        // the custom kind's text field is labelled with its title
        wxString textFieldLabel;
        if (c.kind == kKindCustom) {
            const CFieldDefs& defs = Doc()->GetCollection().GetFieldDefs();
            for (size_t i = 0; i < defs.GetCount() && textFieldLabel.empty(); ++i)
                if (defs.GetAt(i).GetType() == kFieldString)
                    textFieldLabel = defs.GetAt(i).GetTitle() + wxS(":");
            ASSERT_FALSE(textFieldLabel.empty());
            c.first[0].label = textFieldLabel.wc_str();
        }
        bool ran = false;
        WhenSheetShown([&](CPropertySheetDlg& sheet) {
            ran = true;
            EXPECT_TRUE(sheet.GetTitle().StartsWith(wxS("New: ")));
            Fill(sheet, c.firstTab, c.first);
            if (c.detailsTab)
                Fill(sheet, c.detailsTab, c.details);
            Fill(sheet, wxS("&Collection"), kCollectionFields);
            ClickSheetButton(sheet, wxID_OK);
        });
        EXPECT_TRUE(AddCollectible());
        ASSERT_TRUE(ran);
        EXPECT_EQ(List()->GetVirtualCount(), 1) << "OK adds the row";
        EXPECT_TRUE(Doc()->IsModified());
        ASSERT_EQ(Doc()->GetCollection().GetAllItems()->GetCount(), 1u);

        const wxString file = dir.File(wxString::Format(wxS("kind%d.tam"), c.kind));
        wxTEST_DIALOG(frame->ProcessCommand(wxID_SAVEAS), ExpectFileChoice(file));
        EXPECT_FALSE(Doc()->IsModified());
        // open it again: the row is there (the empty custom collection between asks for its
        // fields)
        {
            CancelDialogs fields;
            ASSERT_TRUE(Doc()->OnNewDocument());
            PumpUntilSettled();
        }
        EXPECT_EQ(List()->GetVirtualCount(), 0);
        wxTEST_DIALOG(frame->ProcessCommand(wxID_OPEN), ExpectFileChoice(file));
        EXPECT_EQ(List()->GetVirtualCount(), 1);

        const wxString texts = ExportedTexts(file, dir.File(wxString::Format(wxS("kind%d.xml"), c.kind)));
        for (const std::vector<Typed>* fields : {&std::as_const(c.first), &std::as_const(c.details), &kCollectionFields})
            for (const Typed& f : *fields)
                EXPECT_NE(texts.Find(f.text), wxNOT_FOUND) << f.label << " " << f.text;
    }
    EXPECT_TRUE(RecordingHost::Messages().empty());
}

// A year before the common era typed into a new coin: one minus sign in front, nothing before
// it; saved, opened again, and counted in its century.
TEST_F(EditorProgramTest, AYearBeforeTheCommonEraIsTypedSavedAndCountedInItsCentury)
{
    NewCollection(kKindCoin);
    wxString typed;
    WhenSheetShown([&](CPropertySheetDlg& sheet) {
        auto* page = dynamic_cast<CItemPageMoney*>(PageNamed(sheet, wxS("&Coin")));
        ASSERT_TRUE(page);
        ASSERT_TRUE(ShowPage(sheet, page));
        wxCheckBox* yearSet = page->GetYearSetBox();
        yearSet->SetValue(true);
        wxCommandEvent ticked(wxEVT_CHECKBOX, yearSet->GetId());
        ticked.SetEventObject(yearSet);
        ticked.SetInt(1);
        yearSet->ProcessWindowEvent(ticked);
        wxTextCtrl* year = page->GetYearEdit();
        ASSERT_TRUE(PumpUntil([year] { return year->IsEnabled() && wxWindow::FindFocus() == year; }, 3000));
        ASSERT_TRUE(PumpUntilKeysReach(year));
        year->SelectAll();
        wxUIActionSimulator sim;
        // a second sign, a sign behind digits, a digit before the sign and a letter are refused
        {
            InputWatch typed;
            sim.Text("-3-0x0");
            typed.WaitForKey('0');
        }
        year->SetInsertionPoint(0);
        {
            InputWatch typed;
            sim.Text("7-");
            typed.WaitForKey('-');
        }
        typed = year->GetValue();
        ClickSheetButton(sheet, wxID_OK);
    });
    EXPECT_TRUE(AddCollectible());
    ASSERT_TRUE(PumpUntil([] { return !RunningSheet(); }, 8000));
    EXPECT_EQ(typed, wxS("-300"));
    ASSERT_EQ(Doc()->GetCollection().GetAllItems()->GetCount(), 1u);

    const wxString file = dir.File(wxS("before-era.tam"));
    wxTEST_DIALOG(frame->ProcessCommand(wxID_SAVEAS), ExpectFileChoice(file));
    ASSERT_TRUE(Doc()->OnNewDocument());
    wxTEST_DIALOG(frame->ProcessCommand(wxID_OPEN), ExpectFileChoice(file));
    ASSERT_EQ(Doc()->GetCollection().GetAllItems()->GetCount(), 1u);
    auto* coin = dynamic_cast<CCoin*>(Doc()->GetCollection().GetAllItems()->GetAt(0));
    ASSERT_TRUE(coin);
    EXPECT_TRUE(coin->IsYearSet());
    EXPECT_EQ(coin->GetYearValue(), -300);

    // the By Century node's one row, titled with the century (the browser bar shows it through
    // the program's templates)
    CopyFolder(BinDir() + wxS("viewtemplates"), dir.Path() + wxS("viewtemplates"));
    Doc()->ChangeView(kNodeByCentury);
    PumpUntilSettled();
    CFilteredCollectionList* list = List();
    ASSERT_EQ(list->GetVirtualCount(), 1);
    EXPECT_EQ(list->GetShownItems()->GetAt(0)->GetTitle(), wxS("IV B.C."));
    EXPECT_TRUE(RecordingHost::Messages().empty()) << RecordingHost::Messages().front();
}

TEST_F(EditorProgramTest, StepsWithChangesAreKeptAfterCancel)
{
    NewCollection(kKindCoin);
    CCollectionData& collection = Doc()->GetCollection();
    for (int i = 0; i < 4; ++i) {
        auto* coin = new CCoin;
        coin->SetIndex(static_cast<uint32_t>(i + 1));
        collection.GetRootContainer()->AddItem(coin);
    }
    collection.RebuildAllItems();
    Doc()->UpdateViews(UpdateHint::ItemAdded);
    Doc()->Modify(false);
    PumpUntilSettled();
    CFilteredCollectionList* list = List();
    ASSERT_EQ(list->GetVirtualCount(), 4);

    // a change on each of three rows, each followed by Next; a fourth change, then Cancel
    std::vector<CCatalogItem*> seen;
    WhenSheetShown([&](CPropertySheetDlg& sheet) {
        for (int step = 0; step < 4; ++step) {
            seen.push_back(sheet.GetCurrentItem());
            Fill(sheet, wxS("&Collection"), {{wxS("&Storage:"), wxString::Format(wxS("Drawer %d"), step)}});
            if (step < 3)
                ClickSheetButton(sheet, CNavButtons::kNextId);
        }
        ClickSheetButton(sheet, wxID_CANCEL);
    });
    // Enter on the first row opens it (a double click takes the same road: the list tests)
    list->SelectRow(0);
    wxKeyEvent enter(wxEVT_KEY_DOWN);
    enter.m_keyCode = WXK_RETURN;
    list->GetBodyWindow()->GetEventHandler()->ProcessEvent(enter);
    ASSERT_TRUE(PumpUntil([&] { return seen.size() == 4 && !RunningSheet(); }, 8000));
    for (int step = 0; step < 4; ++step) {
        auto* coin = dynamic_cast<CCoin*>(seen[static_cast<size_t>(step)]);
        ASSERT_TRUE(coin);
        EXPECT_EQ(list->IndexOf(coin), step) << "the rows in the list's order";
        // the changes made before a move stay; Cancel drops the last one
        EXPECT_EQ(coin->GetStorage(), step < 3 ? wxString::Format(wxS("Drawer %d"), step) : wxString());
    }
    EXPECT_EQ(list->GetFirstSelectedRow(), 3) << "the list shows the row the editor was on";
    EXPECT_TRUE(Doc()->IsModified());
    // the rows show the changes
    EXPECT_TRUE(SaveWindowScreenshot(list, wxS("editor_list_after_moves.png")));
}

TEST_F(EditorProgramTest, LettersInTheIndexKeepTheCollectionTab)
{
    NewCollection(kKindCoin);
    int stayedOn = -1;
    int collectionTab = -2;
    bool stillOpen = false;
    WhenSheetShown([&](CPropertySheetDlg& sheet) {
        CItemPage* page = PageNamed(sheet, wxS("&Collection"));
        ASSERT_TRUE(page);
        collectionTab = sheet.GetBookCtrl()->FindPage(page);
        Fill(sheet, wxS("&Collection"), {{wxS("&Index #:"), wxS("12a")}});
        sheet.GetBookCtrl()->SetSelection(0);
        WhenSheetShown([&](CPropertySheetDlg& sheet) {
            stayedOn = sheet.GetBookCtrl()->GetSelection();
            ClickSheetButton(sheet, wxID_OK);
            stillOpen = sheet.IsModal();
            ClickSheetButton(sheet, wxID_CANCEL);
        });
    });
    AddCollectible();
    EXPECT_EQ(stayedOn, collectionTab);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(List()->GetVirtualCount(), 0) << "Cancel adds nothing";
    ASSERT_FALSE(RecordingHost::Messages().empty());
    EXPECT_EQ(RecordingHost::Messages()[0], wxS("Please enter a positive integer."));
}

TEST_F(EditorProgramTest, ThePlaceIsKeptPerItemTypeAcrossARestart)
{
    NewCollection(kKindMedal);
    const wxRect wanted(120, 90, 700, 540);
    WhenSheetShown([&](CPropertySheetDlg& sheet) {
        sheet.SetSize(wanted);
        PumpUntilSettled();
        ClickSheetButton(sheet, wxID_CANCEL);
    });
    AddCollectible();
    Doc()->Modify(false);
    ASSERT_TRUE(CloseMainFrame());
    EndPortable();
    SetProgramDirOverride(dir.Path());
    ASSERT_TRUE(StartPortable(dir.Path()));
    frame = ShownMainFrame();
    ASSERT_TRUE(frame);
    NewCollection(kKindMedal);
    wxRect shown;
    WhenSheetShown([&](CPropertySheetDlg& sheet) {
        shown = sheet.GetRect();
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, wxS("editor_medal_sheet.png")));
        ClickSheetButton(sheet, wxID_CANCEL);
    });
    AddCollectible();
    EXPECT_EQ(shown.GetSize(), wanted.GetSize());
    EXPECT_LE(std::abs(shown.x - wanted.x) + std::abs(shown.y - wanted.y), 60);
}

TEST_F(EditorProgramTest, ThePictureMenuOffersWhatTheShownPictureAllows)
{
    NewCollection(kKindCoin);
    Doc()->GetCollection().SetSwitch(kSwitchImages, kSwitchCollectibles, 1);
    ASSERT_NO_FATAL_FAILURE(AddSelectedCoin());
    {
        wxClipboardLocker locker;
        wxTheClipboard->Clear();
    }
    wxImage photo(24, 16);
    photo.SetRGB(wxRect(0, 0, 24, 16), 180, 150, 60);
    const wxString jpeg = dir.File(wxS("menu_obverse.jpg"));
    const wxString png = dir.File(wxS("menu_reverse.png"));
    ASSERT_TRUE(photo.SaveFile(jpeg, wxBITMAP_TYPE_JPEG));
    ASSERT_TRUE(photo.SaveFile(png, wxBITMAP_TYPE_PNG));

    // each case adds its picture (the list then shows it) and right-clicks the picture area
    struct Case
    {
        const char* name;
        wxString added;
        bool picture;
        bool exif;
    };
    const Case cases[] = {
        {"no picture", wxString(), false, false},
        {"a JPEG photo", jpeg, true, true},
        {"a PNG picture", png, true, false},
    };
    std::vector<OpenedMenu> menus;
    WhenSheetShown([&](CPropertySheetDlg& sheet) {
        auto* page = dynamic_cast<CItemPageImages*>(PageNamed(sheet, wxS("Im&ages")));
        if (page && ShowPage(sheet, page)) {
            for (const Case& c : cases) {
                if (!c.added.empty())
                    page->DropFiles(wxArrayString(1, &c.added));
                PumpUntilSettled();
                const wxRect area = page->GetPreview()->GetScreenRect();
                menus.push_back(RightClickMenu(page, area.GetPosition() + wxPoint(area.width / 2, area.height / 2)));
            }
        }
        ClickSheetButton(sheet, wxID_CANCEL);
    });
    wxKeyEvent enter(wxEVT_KEY_DOWN);
    enter.m_keyCode = WXK_RETURN;
    List()->GetBodyWindow()->GetEventHandler()->ProcessEvent(enter);
    ASSERT_TRUE(PumpUntil([] { return !RunningSheet(); }, 20000));
    ASSERT_EQ(menus.size(), std::size(cases));
    for (size_t i = 0; i < menus.size(); ++i) {
        const Case& c = cases[i];
        const std::map<int, bool>& enabled = menus[i].enabled;
        ASSERT_FALSE(enabled.empty()) << c.name << ": no menu";
        auto state = [&](int command) {
            const auto found = enabled.find(cmd::WxIdOf(command));
            EXPECT_NE(found, enabled.end()) << c.name << ": no item " << command;
            return found != enabled.end() && found->second;
        };
        // Edit, Delete, Save image as, Copy: only with a picture; View EXIF only for a JPEG
        for (int command : {CItemPageImages::kEditCommand, CItemPageImages::kDeleteCommand,
                            CItemPageImages::kSaveCommand, CItemPageImages::kCopyCommand})
            EXPECT_EQ(state(command), c.picture) << c.name << " " << command;
        EXPECT_EQ(state(CItemPageImages::kExifCommand), c.exif) << c.name;
        // adding is always offered; pasting only with a picture on the clipboard
        EXPECT_TRUE(state(CItemPageImages::kAddImageCommand)) << c.name;
        EXPECT_TRUE(state(CItemPageImages::kAddLinkCommand)) << c.name;
        EXPECT_FALSE(state(CItemPageImages::kPasteCommand)) << c.name;
    }
    EXPECT_EQ(Doc()->GetCollection().GetAllItems()->GetAt(0)->GetImages().GetCount(), 0u) << "Cancel keeps none";
}

namespace {

// The X window of the top-level window titled `title`, searched from the root; 0 when none is.
Window FindTitledWindow(Display* display, Window parent, const char* title)
{
    Window root = 0, up = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &up, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            if (std::strcmp(name, title) == 0)
                found = children[i];
            XFree(name);
        }
        if (!found)
            found = FindTitledWindow(display, children[i], title);
    }
    if (children)
        XFree(children);
    return found;
}

// What a window manager does when it draws the window's frame other than GTK reckoned: it
// announces the frame's new extents, here `grow` pixels more at the bottom (the handle of a
// resizable window). GTK keeps the client and makes the window taller.
bool AnnounceTallerFrame(wxTopLevelWindow& window, int grow)
{
    const wxString title = window.GetTitle();
    auto* display = static_cast<Display*>(wxGetDisplayInfo().dpy);
    const Window x = display ? FindTitledWindow(display, DefaultRootWindow(display), title.utf8_str()) : 0;
    if (!x)
        return false;
    const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    long values[4] = {0, 0, 0, 0};
    if (XGetWindowProperty(display, x, extents, 0, 4, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
            Success && data) {
        if (format == 32 && items == 4)
            for (int i = 0; i < 4; ++i)
                values[i] = reinterpret_cast<long*>(data)[i];
        XFree(data);
    }
    values[3] += grow;
    XChangeProperty(display, x, extents, XA_CARDINAL, 32, PropModeReplace, reinterpret_cast<unsigned char*>(values), 4);
    XSync(display, False);
    return true;
}

} // namespace

TEST_F(EditorProgramTest, UnderAWindowManagerTheSizeTheUserGaveStaysOverOpenings)
{
    WindowManager manager;
    if (!manager.Running())
        GTEST_SKIP() << "openbox could not be started on the display";
    NewCollection(kKindCoin);
    ASSERT_NO_FATAL_FAILURE(AddSelectedCoin());
    const wxSize given(660, 479);
    std::vector<wxSize> sizes;
    for (int opening = 0; opening < 7; ++opening) {
        SCOPED_TRACE(opening);
        WhenSheetShown([&](CPropertySheetDlg& sheet) {
            // what the window manager does with the window comes after it is mapped: the size
            // read before its frame has come is GTK's guess from the frame before
            EXPECT_TRUE(PumpUntilPlaced(&sheet));
            if (opening == 0) {
                sheet.SetSize(given);
            }
            // the size settles once the manager's configure for the frame has come, later on a
            // busy machine: what the user sees is where it comes to rest
            PumpUntil([&] { return sheet.GetSize() == given; }, 10000);
            sizes.push_back(sheet.GetSize());
            // the manager's frame turns out 4 pixels taller than GTK reckoned with: the window
            // shows taller, but the user gave it no other size
            const wxSize before = sheet.GetSize();
            sheet.SetTitle(wxS("Sheet whose frame grows"));
            PumpUntilSettled();
            EXPECT_TRUE(AnnounceTallerFrame(sheet, 4));
            EXPECT_TRUE(PumpUntil([&] { return sheet.GetSize() != before; }, 2000));
            EXPECT_TRUE(FocusOn(sheet.GetBookCtrl()));
            Press(WXK_ESCAPE);
        });
        wxKeyEvent enter(wxEVT_KEY_DOWN);
        enter.m_keyCode = WXK_RETURN;
        List()->GetBodyWindow()->GetEventHandler()->ProcessEvent(enter);
        ASSERT_TRUE(PumpUntil([] { return !RunningSheet(); }, 8000));
        EXPECT_EQ(GetSettingInt(wxS("DlgItemCollectible"), wxS("cx"), 0), given.x);
        EXPECT_EQ(GetSettingInt(wxS("DlgItemCollectible"), wxS("cy"), 0), given.y);
    }
    ASSERT_EQ(sizes.size(), 7u);
    for (size_t i = 0; i < sizes.size(); ++i)
        EXPECT_EQ(sizes[i], given) << "opening " << i << ": " << sizes[i].x << " x " << sizes[i].y;
}

// Fills the link dialog through `fill` and answers it with `result`.
class AnswerLinkDialog : public wxExpectModalBase<CLinkDlg>
{
public:
    AnswerLinkDialog(std::function<void(CLinkDlg&)> fill, int result) : m_fill(std::move(fill)), m_result(result) {}

protected:
    int OnInvoked(CLinkDlg* dialog) const override
    {
        m_fill(*dialog);
        return m_result;
    }

private:
    std::function<void(CLinkDlg&)> m_fill;
    int m_result;
};

// The middle of the node's caption on the screen.
wxPoint NodeOnScreen(wxTreeCtrl* tree, const wxTreeItemId& node)
{
    wxRect rect;
    tree->GetBoundingRect(node, rect, true);
    return tree->ClientToScreen(wxPoint(rect.x + std::min(rect.width / 2, 12), rect.y + rect.height / 2));
}

TEST_F(EditorProgramTest, LinksAddedOnACoinAreSavedOpenedAndShownWithTheirSummary)
{
    NewCollection(kKindCoin);
    Doc()->GetCollection().SetSwitch(kSwitchLinks, kSwitchCollectibles, 1);
    RecordingLauncher launcher;
    SetUrlLauncher(&launcher);
    // the links typed, each as the dialog gets it
    auto typeLink = [](const wxChar* title, const wxChar* location, const wxChar* category) {
        return AnswerLinkDialog(
            [=](CLinkDlg& dialog) {
                dialog.GetTitleEdit()->SetValue(title);
                dialog.GetLocationEdit()->SetFocus();
                dialog.GetLocationEdit()->SetValue(location);
                // the user goes on to the category
                wxFocusEvent left(wxEVT_KILL_FOCUS, dialog.GetLocationEdit()->GetId());
                left.SetEventObject(dialog.GetLocationEdit());
                dialog.GetLocationEdit()->ProcessWindowEvent(left);
                dialog.GetCategoryBox()->SetValue(category);
            },
            wxID_OK);
    };
    bool onPage = false;
    wxString summary;
    int editDialogs = 0;
    wxString editedLocation;
    WhenSheetShown([&](CPropertySheetDlg& sheet) {
        auto* page = dynamic_cast<CItemPageLinks*>(PageNamed(sheet, wxS("&Links")));
        onPage = page && ShowPage(sheet, page);
        if (!onPage) {
            ClickSheetButton(sheet, wxID_CANCEL);
            return;
        }
        PumpUntilSettled();
        wxTEST_DIALOG(ClickButton(page->GetAddButton()),
                      typeLink(wxS("Bank of Testland"), wxS("example.org"), wxS("National Bank")));
        wxTEST_DIALOG(ClickButton(page->GetAddButton()), typeLink(wxS("Forum"), wxS("forum.example.org"), wxS("")));
        wxTreeCtrl* tree = page->GetTree();
        PumpUntilSettled();
        EXPECT_TRUE(SaveWindowScreenshot(&sheet, wxS("links-tab.png")));

        // a double click on the link opens its address
        wxUIActionSimulator sim;
        const wxTreeItemId forum = FindTreeNode(tree, wxS("Forum"));
        EXPECT_TRUE(forum.IsOk());
        sim.MouseMove(NodeOnScreen(tree, forum));
        PumpUntilPointerAt(NodeOnScreen(tree, forum));
        sim.MouseDblClick();
        PumpUntil([&] { return !launcher.opened.empty(); }, 3000);

        // resting on the other link shows its summary; its "edit" opens the dialog on it
        const wxTreeItemId bank = FindTreeNode(tree, wxS("Bank of Testland"));
        EXPECT_TRUE(bank.IsOk());
        sim.MouseMove(NodeOnScreen(tree, bank));
        CHtmlToolTip* tip = page->GetToolTip();
        if (PumpUntil([&] { return tip->IsTipShown(); }, 3000)) {
            summary = tip->GetShownHtml();
            auto clickEdit = [&] {
                wxHtmlLinkEvent edit(tip->GetHtmlWindow()->GetId(), wxHtmlLinkInfo(wxS("edit")));
                edit.SetEventObject(tip->GetHtmlWindow());
                tip->GetHtmlWindow()->ProcessWindowEvent(edit);
                PumpUntil([&] { return editDialogs > 0; }, 3000);
            };
            wxTEST_DIALOG(clickEdit(),
                AnswerLinkDialog(
                    [&](CLinkDlg& dialog) {
                        ++editDialogs;
                        editedLocation = dialog.GetLocationEdit()->GetValue();
                    },
                    wxID_CANCEL));
        }
        // the pointer off the sheet again
        sim.MouseMove(wxPoint(1, 1));
        PumpUntilPointerAt(wxPoint(1, 1));
        ClickSheetButton(sheet, wxID_OK);
    });
    EXPECT_TRUE(AddCollectible());
    SetUrlLauncher(nullptr);
    ASSERT_TRUE(onPage) << "the coin has a Links tab";
    EXPECT_EQ(launcher.calls, std::vector<wxString>{wxS("browser http://forum.example.org")});
    EXPECT_NE(summary.Find(wxS("<td>Title:</td><td>Bank of Testland</td>")), wxNOT_FOUND) << summary;
    EXPECT_NE(summary.Find(wxS("<td>URL:</td><td>http://example.org</td>")), wxNOT_FOUND) << summary;
    EXPECT_EQ(editDialogs, 1);
    EXPECT_EQ(editedLocation, wxS("http://example.org"));

    const wxString file = dir.File(wxS("links.tam"));
    wxTEST_DIALOG(frame->ProcessCommand(wxID_SAVEAS), ExpectFileChoice(file));
    ASSERT_TRUE(Doc()->OnNewDocument());
    wxTEST_DIALOG(frame->ProcessCommand(wxID_OPEN), ExpectFileChoice(file));
    ASSERT_EQ(Doc()->GetCollection().GetAllItems()->GetCount(), 1u);
    const CWebLinks& links = Doc()->GetCollection().GetAllItems()->GetAt(0)->GetLinks();
    ASSERT_EQ(links.GetCount(), 2u);
    EXPECT_TRUE(links.GetAt(0).IsEqual(CWebLink(wxS("http://example.org"), wxS("Bank of Testland"), wxS("National Bank"))));
    EXPECT_TRUE(links.GetAt(1).IsEqual(CWebLink(wxS("http://forum.example.org"), wxS("Forum"), wxString())));
    EXPECT_TRUE(RecordingHost::Messages().empty());
}

// The rich comments page of the sheet on the screen, when it is the shown tab.
CItemPageRichComments* ShownCommentsPage(CPropertySheetDlg& sheet)
{
    const int shown = sheet.GetBookCtrl()->GetSelection();
    if (shown < 0 || sheet.GetPageCaption(static_cast<size_t>(shown)) != wxS("Co&mments"))
        return nullptr;
    return dynamic_cast<CItemPageRichComments*>(sheet.GetItemPage(static_cast<size_t>(shown)));
}

TEST_F(EditorProgramTest, CtrlKOpensTheCommentsAndBoldTextIsSavedAndShownAgain)
{
    NewCollection(kKindCoin);
    ASSERT_NO_FATAL_FAILURE(AddSelectedCoin());
    EXPECT_TRUE(CtrlKeyReaches('k', cmd::kComments)) << "Ctrl+K reached no command";
    bool onComments = false;
    bool typed = false;
    WhenSheetShown([&](CPropertySheetDlg& sheet) {
        CItemPageRichComments* page = ShownCommentsPage(sheet);
        onComments = page != nullptr;
        if (page) {
            wxRichTextCtrl* editor = page->GetEditorControl()->GetEditor();
            editor->SetFocus();
            EXPECT_TRUE(PumpUntilKeysReach(editor));
            // bold on, then the words, as the keyboard types them
            wxUIActionSimulator sim;
            sim.Char('b', wxMOD_CONTROL);
            sim.Text("Bold words");
            typed = PumpUntil([editor] { return editor->GetValue().Contains(wxS("Bold words")); }, 3000);
            PumpUntilSettled();
            EXPECT_TRUE(SaveWindowScreenshot(&sheet, wxS("editor_rich_comments.png")));
        }
        ClickSheetButton(sheet, wxID_OK);
    });
    EXPECT_TRUE(frame->ProcessCommand(cmd::kComments));
    ASSERT_FALSE(RunningSheet());
    EXPECT_TRUE(onComments) << "the sheet opens on the comments tab";
    ASSERT_TRUE(typed);
    EXPECT_TRUE(Doc()->IsModified());

    const wxString file = dir.File(wxS("comments.tam"));
    wxTEST_DIALOG(frame->ProcessCommand(wxID_SAVEAS), ExpectFileChoice(file));
    ASSERT_TRUE(Doc()->OnNewDocument());
    wxTEST_DIALOG(frame->ProcessCommand(wxID_OPEN), ExpectFileChoice(file));
    ASSERT_EQ(List()->GetVirtualCount(), 1);
    const CRichComment& stored = Doc()->GetCollection().GetAllItems()->GetAt(0)->GetCommentsRef();
    EXPECT_TRUE(stored.IsRtf());
    EXPECT_EQ(stored.GetPlainText(), wxS("Bold words"));

    // opened again through the menu's command: the words show bold
    List()->SelectRow(0);
    bool bold = false;
    wxString shown;
    WhenSheetShown([&](CPropertySheetDlg& sheet) {
        if (CItemPageRichComments* page = ShownCommentsPage(sheet)) {
            wxRichTextCtrl* editor = page->GetEditorControl()->GetEditor();
            shown = editor->GetValue();
            wxRichTextAttr attr;
            bold = editor->GetStyle(2, attr) && attr.GetFontWeight() == wxFONTWEIGHT_BOLD;
        }
        ClickSheetButton(sheet, wxID_CANCEL);
    });
    EXPECT_TRUE(frame->ProcessCommand(cmd::kComments));
    EXPECT_EQ(shown.Trim(), wxS("Bold words"));
    EXPECT_TRUE(bold);
    EXPECT_FALSE(Doc()->IsModified()) << "looking changed nothing";
}

TEST_F(EditorProgramTest, TheCalculatorButtonAsksTheMainWindowWhileTheSheetStaysOpen)
{
    NewCollection(kKindCoin);
    // the frame's calculator command, caught before it would start a program
    int asked = 0;
    frame->Bind(wxEVT_MENU, [&asked](wxCommandEvent&) { ++asked; }, cmd::kCalculator);
    bool openAfter = false;
    bool hadButton = false;
    WhenSheetShown([&](CPropertySheetDlg& sheet) {
        auto* page = dynamic_cast<CItemPagePrice*>(PageNamed(sheet, wxS("&Price")));
        hadButton = page && ShowPage(sheet, page) && page->GetCalculatorButton();
        if (hadButton) {
            CImageButton* button = page->GetCalculatorButton();
            wxCommandEvent click(wxEVT_BUTTON, button->GetId());
            click.SetEventObject(button);
            button->ProcessWindowEvent(click);
            PumpUntilSettled();
            openAfter = sheet.IsModal() && sheet.IsShown() && RunningSheet() == &sheet;
        }
        ClickSheetButton(sheet, wxID_CANCEL);
    });
    AddCollectible();
    EXPECT_TRUE(hadButton);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(openAfter);
    EXPECT_FALSE(frame->GetLauncher().IsRunning());
    EXPECT_TRUE(RecordingHost::Messages().empty());
}

} // namespace

// Types the code into the barcode dialog once it shows and ends with Enter, as a scanner does. A
// dialog still open five seconds later is cancelled, so a lost key press fails instead of hanging.
static void ScanWhenBarcodeDialogShown(const wxString& code, wxLongLong deadline = 0)
{
    if (deadline == 0)
        deadline = wxGetLocalTimeMillis() + 10000;
    wxTheApp->CallAfter([code, deadline] {
        CBarcodeDlg* dialog = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* barcode = dynamic_cast<CBarcodeDlg*>(window); barcode && barcode->IsModal())
                dialog = barcode;
        if (!dialog || !dialog->IsShownOnScreen()) {
            if (wxGetLocalTimeMillis() > deadline)
                ADD_FAILURE() << "the barcode dialog did not show";
            else
                ScanWhenBarcodeDialogShown(code, deadline);
            return;
        }
        if (!FocusOn(dialog->GetBarcodeEdit()))
            ADD_FAILURE() << "the keys do not reach the barcode field";
        wxUIActionSimulator sim;
        sim.Text(code.utf8_str());
        sim.Char(WXK_RETURN);
        auto* guard = new wxTimer;
        guard->Bind(wxEVT_TIMER, [guard](wxTimerEvent&) {
            for (wxWindow* window : wxTopLevelWindows)
                if (auto* barcode = dynamic_cast<CBarcodeDlg*>(window); barcode && barcode->IsModal()) {
                    ADD_FAILURE() << "the typed code did not close the barcode dialog";
                    barcode->EndModal(wxID_CANCEL);
                }
            delete guard;
        });
        guard->StartOnce(5000);
    });
}

TEST_F(EditorProgramTest, ScanFillsTheBarcodeThatOkStores)
{
    NewCollection(kKindCoin);
    const wxString code = wxS("4006381333931");
    wxString shownAfterScan;
    WhenSheetShown([&](CPropertySheetDlg& sheet) {
        CItemPage* page = PageNamed(sheet, wxS("&Collection"));
        ASSERT_TRUE(page);
        ASSERT_TRUE(ShowPage(sheet, page));
        auto* field = dynamic_cast<wxTextCtrl*>(FieldBeside(page, wxS("&Barcode:")));
        ASSERT_TRUE(field);
        field->ChangeValue(wxS("typed by hand"));
        ScanWhenBarcodeDialogShown(code);
        wxWindow* scan = page->FindWindow(CItemPageCollection::kScanId);
        ASSERT_TRUE(scan && scan->IsEnabled());
        ClickButton(scan); // runs the dialog until the scanner's Enter
        shownAfterScan = field->GetValue();
        ClickSheetButton(sheet, wxID_OK);
    });
    EXPECT_TRUE(AddCollectible());
    EXPECT_EQ(shownAfterScan, code);
    ASSERT_EQ(Doc()->GetCollection().GetAllItems()->GetCount(), 1u);
    auto* coin = dynamic_cast<CCoin*>(Doc()->GetCollection().GetAllItems()->GetAt(0));
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->GetBarcode(), code);
    EXPECT_TRUE(RecordingHost::Messages().empty());
}

TEST_F(EditorProgramTest, AFileInsertedOnACoinIsSavedAndOpensFromThePrivateFolder)
{
    NewCollection(kKindCoin);
    const bool linkBefore = InsertsAttachmentsAsLinks();
    SetInsertAttachmentsAsLinks(false);
    const wxString source = dir.File(wxS("certificate.txt"));
    const std::string bytes("certified\0genuine\r\n\xff", 20);
    ASSERT_TRUE(WriteFile(source, bytes));

    // on a new coin: insert the file through the chooser, OK
    size_t listed = 0;
    WhenSheetShown([&](CPropertySheetDlg& sheet) {
        auto* page = dynamic_cast<CItemPageAttachments*>(PageNamed(sheet, wxS("&Attachments")));
        ASSERT_TRUE(page);
        ASSERT_TRUE(ShowPage(sheet, page));
        wxTEST_DIALOG(ClickButton(page->GetAddButton()), ExpectFileChoice(source));
        listed = page->GetWorkingList().GetCount();
        ClickSheetButton(sheet, wxID_OK);
    });
    EXPECT_TRUE(AddCollectible());
    EXPECT_EQ(listed, 1u);

    // saved and opened again: the attachment and its bytes are there
    const wxString file = dir.File(wxS("attached.tam"));
    wxTEST_DIALOG(frame->ProcessCommand(wxID_SAVEAS), ExpectFileChoice(file));
    ASSERT_TRUE(Doc()->OnNewDocument());
    wxTEST_DIALOG(frame->ProcessCommand(wxID_OPEN), ExpectFileChoice(file));
    ASSERT_EQ(Doc()->GetCollection().GetAllItems()->GetCount(), 1u);
    const CAttachments& stored = Doc()->GetCollection().GetAllItems()->GetAt(0)->GetAttachments();
    ASSERT_EQ(stored.GetCount(), 1u);
    EXPECT_EQ(stored.GetAt(0).GetTitle(), wxS("certificate"));
    EXPECT_EQ(stored.GetAt(0).GetUrl(), wxS("certificate.txt"));
    EXPECT_EQ(BytesOf(stored.GetAt(0)), bytes);
    // the source may go: the document holds the file
    ASSERT_TRUE(wxRemoveFile(source));

    // a double click on it hands the desktop a file of the private folder with the same bytes
    auto launcher = std::make_unique<LauncherInPlace>();
    bool opened = false;
    WhenSheetShown([&](CPropertySheetDlg& sheet) {
        auto* page = dynamic_cast<CItemPageAttachments*>(PageNamed(sheet, wxS("&Attachments")));
        ASSERT_TRUE(page);
        ASSERT_TRUE(ShowPage(sheet, page));
        PumpUntilSettled();
        const wxTreeItemId node = page->FindNode(0);
        wxRect rect;
        ASSERT_TRUE(page->GetTree()->GetBoundingRect(node, rect, true));
        wxUIActionSimulator sim;
        sim.MouseMove(page->GetTree()->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
        PumpUntilPointerAt(page->GetTree()->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2)));
        sim.MouseDblClick();
        opened = PumpUntil([&] { return !launcher->documents.empty(); }, 3000);
        ClickSheetButton(sheet, wxID_CANCEL);
    });
    List()->SelectRow(0);
    wxKeyEvent enter(wxEVT_KEY_DOWN);
    enter.m_keyCode = WXK_RETURN;
    List()->GetBodyWindow()->GetEventHandler()->ProcessEvent(enter);
    EXPECT_TRUE(PumpUntil([&] { return !RunningSheet(); }, 8000));
    const std::vector<wxString> documents = launcher->documents;
    launcher.reset();
    SetInsertAttachmentsAsLinks(linkBefore);
    ASSERT_TRUE(opened);
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_TRUE(documents[0].StartsWith(GetPrivateTempDir())) << documents[0];
    EXPECT_TRUE(documents[0].EndsWith(wxS(".txt")));
    EXPECT_EQ(ReadFile(documents[0]), bytes);
    EXPECT_TRUE(RecordingHost::Messages().empty());
}

namespace {

// Answers the file choosers with the paths in order (none left: cancelled); every other dialog
// shows as usual.
class AnswerFileChoosers : public wxModalDialogHook
{
public:
    explicit AnswerFileChoosers(std::vector<wxString> paths) : m_paths(std::move(paths)) { Register(); }
    ~AnswerFileChoosers() override { Unregister(); }
    int asked = 0;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* chooser = dynamic_cast<wxFileDialog*>(dialog);
        if (!chooser)
            return wxID_NONE;
        ++asked;
        if (m_paths.empty())
            return wxID_CANCEL;
        chooser->SetPath(m_paths.front());
        m_paths.erase(m_paths.begin());
        EXPECT_TRUE(PumpUntil([chooser] { return !chooser->GetPath().empty(); }, 3000));
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    std::vector<wxString> m_paths;
};

} // namespace

TEST_F(EditorProgramTest, CtrlIAddsPicturesToACoinThatAreSavedAndOpenedAgain)
{
    NewCollection(kKindCoin);
    Doc()->GetCollection().SetSwitch(kSwitchImages, kSwitchCollectibles, 1);
    ASSERT_NO_FATAL_FAILURE(AddSelectedCoin());
    const bool linkBefore = InsertsImagesAsLinks();
    SetInsertImagesAsLinks(false);

    const wxString jpeg = dir.File(wxS("coin_obverse.jpg"));
    wxImage photo(24, 16);
    photo.SetRGB(wxRect(0, 0, 24, 16), 180, 150, 60);
    ASSERT_TRUE(photo.SaveFile(jpeg, wxBITMAP_TYPE_JPEG));
    // what the test puts on the clipboard: stripes, so the pixels tell any change
    const int width = 120, height = 90;
    wxImage pasted(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pasted.SetRGB(x, y, static_cast<unsigned char>(2 * x), static_cast<unsigned char>(2 * y),
                          static_cast<unsigned char>((x / 10 + y / 10) % 2 ? 255 : 0));

    const int addImages = cmd::WxIdOf(32890);
    EXPECT_TRUE(CtrlKeyReaches('i', addImages)) << "Ctrl+I reached no command";

    AnswerFileChoosers choosers({jpeg});
    int askedBeforeLooking = -1;
    bool onImages = false, exifForJpeg = false, pasteOffered = false, previewed = false;
    WhenSheetShown([&](CPropertySheetDlg& sheet) {
        // nobody clicks anything: the chooser comes by itself as the sheet shows
        PumpUntil([&] { return choosers.asked > 0; }, 2000);
        askedBeforeLooking = choosers.asked;
        auto* page = dynamic_cast<CItemPageImages*>(sheet.GetItemPage(static_cast<size_t>(sheet.GetStartPage())));
        onImages = page && sheet.GetBookCtrl()->GetSelection() == sheet.GetStartPage();
        if (page) {
            PumpUntil([page] { return page->GetWorkingList().GetCount() == 1; }, 3000);
            exifForJpeg = page->IsCommandEnabled(CItemPageImages::kExifCommand);
            {
                wxClipboardLocker locker;
                wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(pasted)));
            }
            pasteOffered = page->IsCommandEnabled(CItemPageImages::kPasteCommand);
            page->RunCommand(CItemPageImages::kPasteCommand);
            previewed = page->GetPreview()->HasImage() && page->GetPreview()->GetImage().GetTitle() == wxS("Image 2") &&
                        !page->IsCommandEnabled(CItemPageImages::kExifCommand);
            PumpUntilSettled();
            EXPECT_TRUE(SaveWindowScreenshot(&sheet, wxS("editor_images_tab.png")));
        }
        ClickSheetButton(sheet, wxID_OK);
    });
    EXPECT_TRUE(frame->ProcessCommand(addImages));
    ASSERT_FALSE(RunningSheet());
    EXPECT_EQ(askedBeforeLooking, 1) << "the chooser comes at once";
    EXPECT_TRUE(onImages) << "the sheet opens on the images tab";
    EXPECT_TRUE(exifForJpeg);
    EXPECT_TRUE(pasteOffered);
    EXPECT_TRUE(previewed);
    EXPECT_TRUE(Doc()->IsModified());

    // saved and opened again: the JPEG as chosen, the pasted picture as PNG of the same pixels
    const wxString file = dir.File(wxS("pictures.tam"));
    wxTEST_DIALOG(frame->ProcessCommand(wxID_SAVEAS), ExpectFileChoice(file));
    ASSERT_TRUE(Doc()->OnNewDocument());
    wxTEST_DIALOG(frame->ProcessCommand(wxID_OPEN), ExpectFileChoice(file));
    ASSERT_EQ(Doc()->GetCollection().GetAllItems()->GetCount(), 1u);
    const CItemImages& stored = Doc()->GetCollection().GetAllItems()->GetAt(0)->GetImages();
    ASSERT_EQ(stored.GetCount(), 2u);
    EXPECT_TRUE(stored.GetAt(0).IsJpeg());
    EXPECT_EQ(stored.GetAt(0).GetTitle(), wxS("coin_obverse"));
    EXPECT_EQ(stored.GetAt(0).GetView(), wxS("Face"));
    const CItemImage& png = stored.GetAt(1);
    EXPECT_EQ(png.GetType(), kPicturePng);
    wxMemoryInputStream bytes(png.GetData().data(), png.GetData().size());
    const wxImage reopened(bytes, wxBITMAP_TYPE_PNG);
    ASSERT_TRUE(reopened.IsOk());
    ASSERT_EQ(reopened.GetSize(), pasted.GetSize());
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (reopened.GetRed(x, y) != pasted.GetRed(x, y) || reopened.GetGreen(x, y) != pasted.GetGreen(x, y) ||
                reopened.GetBlue(x, y) != pasted.GetBlue(x, y))
                ++differing;
    EXPECT_EQ(differing, 0);

    // Add Images again, its first chooser cancelled: the sheet goes and nothing changes
    Doc()->Modify(false);
    List()->SelectRow(0);
    AnswerFileChoosers cancelling({});
    bool lingered = false;
    wxTheApp->CallAfter([&] {
        PumpUntil([] { return !RunningSheet(); }, 5000);
        if (CPropertySheetDlg* sheet = RunningSheet()) {
            lingered = true;
            ClickSheetButton(*sheet, wxID_CANCEL);
        }
    });
    frame->ProcessCommand(addImages);
    EXPECT_TRUE(PumpUntil([] { return !RunningSheet(); }, 3000));
    EXPECT_FALSE(lingered);
    EXPECT_EQ(cancelling.asked, 1);
    EXPECT_EQ(Doc()->GetCollection().GetAllItems()->GetAt(0)->GetImages().GetCount(), 2u);
    EXPECT_FALSE(Doc()->IsModified());
    SetInsertImagesAsLinks(linkBefore);
}

namespace {

// Keys pressed (true) and let go (false) on the X server at once, without waiting for the
// program.
bool FakeKeys(std::initializer_list<std::pair<KeySym, bool>> keys)
{
    using FakeKey = int (*)(Display*, unsigned int keycode, int press, unsigned long delay);
    static const auto fakeKey = reinterpret_cast<FakeKey>(dlsym(RTLD_DEFAULT, "XTestFakeKeyEvent"));
    auto* display = static_cast<Display*>(wxGetDisplayInfo().dpy);
    if (!display || !fakeKey)
        return false;
    for (const auto& [key, press] : keys)
        fakeKey(display, XKeysymToKeycode(display, key), press ? True : False, 0);
    XSync(display, False);
    return true;
}

// Ctrl and the letter pressed and let go at once: the command they reach runs a modal sheet, and
// wx's simulator, which waits after each key, would hold Ctrl down until that sheet had closed.
bool TypeCtrlLetter(char letter)
{
    const KeySym key = XStringToKeysym(std::string(1, letter).c_str());
    return FakeKeys({{XK_Control_L, true}, {key, true}, {key, false}, {XK_Control_L, false}});
}

// Asks the window manager to close the window, as a click on its frame's close box does.
void CloseByManager(unsigned long xWindow)
{
    auto* display = static_cast<Display*>(wxGetDisplayInfo().dpy);
    if (!display)
        return;
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = xWindow;
    request.xclient.message_type = XInternAtom(display, "_NET_CLOSE_WINDOW", False);
    request.xclient.format = 32;
    request.xclient.data.l[0] = CurrentTime;
    request.xclient.data.l[1] = 2; // from the user
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
    XSync(display, False);
}

// Runs `act` on the file chooser once it is on the screen, from a timer (which runs inside the
// chooser's own loop); GTK's chooser is not in wx's list of top-level windows, the hook tells of it.
class WhenChooserShown : public wxModalDialogHook, public wxTimer
{
public:
    explicit WhenChooserShown(std::function<void(wxFileDialog&)> act) : m_act(std::move(act))
    {
        Register();
        Start(50);
    }
    ~WhenChooserShown() override { Unregister(); }
    bool IsOpen() const { return m_chooser != nullptr; }
    bool ran = false;

protected:
    int Enter(wxDialog* dialog) override
    {
        m_chooser = dynamic_cast<wxFileDialog*>(dialog);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { m_chooser = nullptr; }
    void Notify() override
    {
        if (!m_chooser || !m_chooser->IsModal() || !m_chooser->IsShown())
            return;
        Stop();
        ran = true;
        m_act(*m_chooser);
    }

private:
    std::function<void(wxFileDialog&)> m_act;
    wxFileDialog* m_chooser = nullptr;
};

} // namespace

TEST_F(EditorProgramTest, UnderAWindowManagerEachAddImagesChooserComesOnTopAndExitStillEnds)
{
    // The chooser came before the manager had put the sheet on the screen: it stood below the
    // main window and the sheet took its keys. Escape then hid the sheet while the chooser's loop
    // ran, and the sheet's own loop, which nothing ended any more, kept the program from quitting.
    WindowManager manager;
    if (!manager.Running())
        GTEST_SKIP() << "openbox could not be started on the display";
    Doc()->GetCollection().SetSwitch(kSwitchImages, kSwitchCollectibles, 1);
    AddCollectibles({wxS("First"), wxS("Second")});
    ASSERT_EQ(List()->GetVirtualCount(), 2);
    const bool linkBefore = InsertsImagesAsLinks();
    const int addImages = cmd::WxIdOf(command::kAddImages);
    const struct
    {
        long row;
        bool link;
        bool closeBoxesFirst; // the sheet's and the main window's, while the chooser is open
    } runs[] = {{0, false, false}, {1, true, true}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.row);
        SetInsertImagesAsLinks(run.link);
        // the user clicks the row: it is selected, and the main window has the keys for Ctrl+I
        ASSERT_TRUE(ClickRow(run.row));
        bool onTop = false, escaped = false;
        std::vector<unsigned long> stack;
        WhenChooserShown whenShown([&](wxFileDialog& chooser) {
            const unsigned long window = XWindowOf(&chooser);
            // on the screen, and stacked once the manager has handled all the program asked
            PumpUntil([&] {
                const std::vector<unsigned long> now = ClientStacking();
                return IsXWindowViewable(window) && std::find(now.begin(), now.end(), window) != now.end();
            });
            EXPECT_TRUE(SyncWithWindowManager());
            stack = ClientStacking();
            onTop = !stack.empty() && stack.back() == window;
            if (run.closeBoxesFirst) {
                // nothing but the chooser answers while it is open
                CPropertySheetDlg* sheet = RunningSheet();
                for (wxWindow* other : {static_cast<wxWindow*>(sheet), static_cast<wxWindow*>(frame)})
                    CloseByManager(XWindowOf(other));
                EXPECT_TRUE(SyncWithWindowManager());
                Pump(300);
                EXPECT_TRUE(chooser.IsModal());
                EXPECT_TRUE(sheet && sheet->IsModal() && sheet->IsShown());
                EXPECT_EQ(App().GetMainFrame(), frame);
            }
            // the user answers it as it stands in front
            wxUIActionSimulator().Char(WXK_ESCAPE);
            escaped = PumpUntil([&] { return !chooser.IsModal(); }, 3000);
            // a chooser that did not take the key is closed for the test to go on
            if (!escaped)
                chooser.EndModal(wxID_CANCEL);
        });
        // A loop left running behind a hidden sheet is ended by the test, after two seconds
        // with no sheet or chooser open, so that a fault fails instead of hanging.
        wxEventLoopBase* const outer = wxEventLoopBase::GetActive();
        bool loopLeft = false;
        int strayTicks = 0;
        wxTimer rescue;
        rescue.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            wxEventLoopBase* const active = wxEventLoopBase::GetActive();
            const bool stray = active && active != outer && !RunningSheet() && !whenShown.IsOpen();
            strayTicks = stray ? strayTicks + 1 : 0;
            if (strayTicks < 10)
                return;
            loopLeft = true;
            strayTicks = 0;
            active->ScheduleExit(wxID_CANCEL);
        });
        rescue.Start(200);
        // A busy manager answers late: once the command starts, the X server serves the program
        // alone for half a second, so the sheet's frame comes after the program's first pass of
        // its loop.
        auto* display = static_cast<Display*>(wxGetDisplayInfo().dpy);
        ASSERT_TRUE(display);
        wxTimer release;
        release.Bind(wxEVT_TIMER, [display](wxTimerEvent&) {
            XUngrabServer(display);
            XSync(display, False);
        });
        auto holdManager = [display, &release](wxCommandEvent& event) {
            event.Skip();
            XGrabServer(display);
            XSync(display, False);
            release.StartOnce(500);
        };
        Doc()->Bind(wxEVT_MENU, holdManager, addImages);
        const bool typed = TypeCtrlLetter('i');
        EXPECT_TRUE(typed && PumpUntil([&] { return whenShown.ran && !RunningSheet(); }, 15000));
        rescue.Stop();
        release.Stop();
        XUngrabServer(display);
        XSync(display, False);
        Doc()->Unbind(wxEVT_MENU, holdManager, addImages);
        ASSERT_TRUE(typed) << "no XTest to type with";
        EXPECT_TRUE(whenShown.ran) << "no chooser came";
        EXPECT_TRUE(onTop) << "the chooser is not the topmost of " << stack.size() << " windows";
        EXPECT_TRUE(escaped) << "Escape did not close the chooser";
        EXPECT_FALSE(loopLeft) << "a hidden sheet's loop was left running";
        // the chooser's cancel cancels the sheet too: nothing is left open behind
        EXPECT_EQ(wxEventLoopBase::GetActive(), outer);
        EXPECT_TRUE(PumpUntilSettled([] {
            return std::none_of(wxTopLevelWindows.begin(), wxTopLevelWindows.end(),
                                [](wxWindow* window) { return dynamic_cast<wxDialog*>(window) != nullptr; });
        }));
    }
    SetInsertImagesAsLinks(linkBefore);
    EXPECT_EQ(Doc()->GetCollection().GetAllItems()->GetAt(0)->GetImages().GetCount(), 0u);

    // File > Exit: the main window goes, and no window is left
    Doc()->Modify(false);
    frame->ProcessCommand(wxID_EXIT);
    EXPECT_TRUE(PumpUntil([] { return App().GetMainFrame() == nullptr && wxTopLevelWindows.empty(); }, 5000));
    frame = nullptr;
}

namespace {

// Escape pressed the moment the item editor comes on the screen, as by a user who typed it right
// after the key that opened the sheet: the key is handled before what the sheet's showing posted.
class EscapeAsTheSheetShows : public wxEventFilter
{
public:
    EscapeAsTheSheetShows() { wxEvtHandler::AddFilter(this); }
    ~EscapeAsTheSheetShows() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (!typed && event.GetEventType() == wxEVT_SHOW && static_cast<wxShowEvent&>(event).IsShown() &&
            dynamic_cast<CPropertySheetDlg*>(event.GetEventObject()))
            typed = FakeKeys({{XK_Escape, true}, {XK_Escape, false}});
        return Event_Skip;
    }
    bool typed = false;
};

} // namespace

TEST_F(EditorProgramTest, UnderAWindowManagerEscapeRightAfterCtrlIClosesTheSheetAndNoChooserComesAfter)
{
    // Escape typed right after Ctrl+I closed the sheet as it came on the screen, yet its chooser
    // came after, alone in front of the main window. The sheet, destroyed while the chooser ran,
    // took its page along, and either answer to the chooser ended the program.
    WindowManager manager;
    if (!manager.Running())
        GTEST_SKIP() << "openbox could not be started on the display";
    Doc()->GetCollection().SetSwitch(kSwitchImages, kSwitchCollectibles, 1);
    AddCollectibles({wxS("First"), wxS("Second")});
    ASSERT_EQ(List()->GetVirtualCount(), 2);
    // changes not saved yet, which went with the program
    Doc()->Modify(true);
    const bool linkBefore = InsertsImagesAsLinks();
    SetInsertImagesAsLinks(false);
    const wxString png = dir.File(wxS("stamp.png"));
    ASSERT_TRUE(wxImage(8, 8).SaveFile(png, wxBITMAP_TYPE_PNG));
    const struct
    {
        long row;
        bool chooseFile; // the answer to a chooser that comes; else Escape
    } runs[] = {{0, false}, {1, true}};
    for (const auto& run : runs) {
        SCOPED_TRACE(run.chooseFile ? "a file chosen" : "Escape");
        ASSERT_TRUE(ClickRow(run.row));
        // a chooser that comes all the same is answered as it stands in front
        WhenChooserShown answer([&](wxFileDialog& chooser) {
            if (run.chooseFile) {
                chooser.SetPath(png);
                PumpUntil([&] { return chooser.GetPath() == png; }, 3000);
                wxUIActionSimulator().Char(WXK_RETURN);
            } else {
                wxUIActionSimulator().Char(WXK_ESCAPE);
            }
            if (!PumpUntil([&] { return !chooser.IsModal(); }, 3000))
                chooser.EndModal(wxID_CANCEL);
        });
        EscapeAsTheSheetShows escape;
        ASSERT_TRUE(TypeCtrlLetter('i')) << "no XTest to type with";
        // the sheet has gone and what it left posted has run
        EXPECT_TRUE(PumpUntilSettled(
            [&] {
                return escape.typed && !answer.IsOpen() &&
                       std::none_of(wxTopLevelWindows.begin(), wxTopLevelWindows.end(),
                                    [](wxWindow* window) { return dynamic_cast<wxDialog*>(window) != nullptr; });
            },
            15000));
        EXPECT_TRUE(escape.typed) << "the sheet did not show";
        EXPECT_FALSE(answer.ran) << "a chooser came although Escape had closed its sheet";
        EXPECT_EQ(App().GetMainFrame(), frame);
    }
    SetInsertImagesAsLinks(linkBefore);

    // the program goes on with the document as it was, and File > Exit ends it
    ASSERT_TRUE(ClickRow(0));
    const CContainer& items = *Doc()->GetCollection().GetAllItems();
    ASSERT_EQ(items.GetCount(), 2u);
    EXPECT_EQ(items.GetAt(0)->GetImages().GetCount() + items.GetAt(1)->GetImages().GetCount(), 0u);
    EXPECT_TRUE(Doc()->IsModified());
    Doc()->Modify(false);
    frame->ProcessCommand(wxID_EXIT);
    EXPECT_TRUE(PumpUntil([] { return App().GetMainFrame() == nullptr && wxTopLevelWindows.empty(); }, 5000));
    frame = nullptr;
}

namespace {

// Keys typed on the sheet on the screen as the user types them: the pointer onto it first
// (without a window manager the keys go to the window under the pointer), then until the keys go
// to it; false when they do not.
bool KeysGoToSheet(CPropertySheetDlg& sheet)
{
    const wxRect rect = sheet.GetScreenRect();
    const wxPoint middle(rect.x + rect.width / 2, rect.y + rect.height / 2);
    wxUIActionSimulator().MouseMove(middle);
    return PumpUntilPointerAt(middle) && PumpUntil([&sheet] { return HasKeyboardFocus(&sheet); }, 10000);
}

// What has the keys on the sheet, for a failure's message.
wxString FocusedWindow()
{
    const wxWindow* focus = wxWindow::FindFocus();
    return focus ? focus->GetClassInfo()->GetClassName() : wxS("no window");
}

} // namespace

// The item editor opened by a key takes the keys typed at once: they land in the first field of
// its first page (a coin's face value), its old text replaced, and Enter is OK. They went to the
// page itself until a click or Tab, and did nothing there.
TEST_F(EditorProgramTest, KeysTypedAsTheEditorOpensLandInItsFirstField)
{
    NewCollection(kKindCoin);
    AddCollectibles({wxS("Thaler")});
    auto* thaler = dynamic_cast<CCoin*>(Doc()->GetCollection().GetAllItems()->GetAt(0));
    ASSERT_TRUE(thaler);
    thaler->SetNominal(5);
    const struct
    {
        const char* how;
        KeySym key;
        bool ctrl;
        bool newCoin;
    } cases[] = {
        {"Return on the clicked row", XK_Return, false, false},
        {"Ctrl+1", XK_1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(ClickRow(0));
        const size_t before = Doc()->GetCollection().GetAllItems()->GetCount();
        bool inFront = false, typed = false;
        wxString focus;
        WhenSheetShown([&](CPropertySheetDlg& sheet) {
            inFront = KeysGoToSheet(sheet);
            focus = FocusedWindow();
            // the digits key by key, then Enter, without waiting for the program between
            typed = FakeKeys({{XK_7, true}, {XK_7, false}, {XK_7, true}, {XK_7, false}, {XK_0, true}, {XK_0, false},
                              {XK_7, true}, {XK_7, false}, {XK_Return, true}, {XK_Return, false}});
            if (!inFront || !typed)
                ClickSheetButton(sheet, wxID_CANCEL);
        });
        const bool opened = c.ctrl ? FakeKeys({{XK_Control_L, true}, {c.key, true}, {c.key, false}, {XK_Control_L, false}})
                                   : FakeKeys({{c.key, true}, {c.key, false}});
        ASSERT_TRUE(opened) << "no XTest to type with";
        const bool closed = PumpUntil([] { return !RunningSheet(); }, 15000);
        // a sheet that kept Enter is closed for the test to go on
        if (CPropertySheetDlg* sheet = RunningSheet())
            sheet->EndModal(wxID_CANCEL);
        PumpUntilSettled();
        ASSERT_TRUE(inFront) << "the keys did not go to the sheet";
        ASSERT_TRUE(typed);
        EXPECT_TRUE(closed) << "Enter did not close the sheet";
        const CContainer& items = *Doc()->GetCollection().GetAllItems();
        ASSERT_EQ(items.GetCount(), before + (c.newCoin ? 1 : 0));
        const CCoin* edited = thaler;
        for (size_t i = 0; i < items.GetCount(); ++i)
            if (c.newCoin && items.GetAt(i) != thaler)
                edited = dynamic_cast<const CCoin*>(items.GetAt(i));
        ASSERT_TRUE(edited);
        EXPECT_EQ(edited->GetNominal(), 7707.0) << "the keys went to " << focus;
    }
}

// Comments > Load from the options button of the comments tab: the keys typed next go into the
// comment, not to the button whose menu chose Load.
TEST_F(EditorProgramTest, AfterCommentsLoadTheKeysGoIntoTheComment)
{
    NewCollection(kKindCoin);
    AddCollectibles({wxS("Thaler")});
    const wxString file = dir.File(wxS("note.txt"));
    ASSERT_TRUE(WriteFile(file, "Loaded words\n"));
    List()->SelectRow(0);
    bool onComments = false, loaded = false, inFront = false, typed = false;
    wxString shown, focus;
    WhenSheetShown([&](CPropertySheetDlg& sheet) {
        CItemPageRichComments* page = ShownCommentsPage(sheet);
        onComments = page != nullptr;
        if (page) {
            wxRichTextCtrl* editor = page->GetEditorControl()->GetEditor();
            const wxRect button = page->GetOptionsButton()->GetScreenRect();
            const wxPoint at(button.x + button.width / 2, button.y + button.height / 2);
            wxTEST_DIALOG(loaded = ClickChoose(page, at, wxMOUSE_BTN_LEFT, wxS("Load...")), ExpectFileChoice(file));
            loaded = loaded && PumpUntil([editor] { return editor->GetValue().Contains(wxS("Loaded words")); });
            inFront = PumpUntil([&sheet] { return HasKeyboardFocus(&sheet); }, 10000);
            focus = FocusedWindow();
            InputWatch keys;
            typed = FakeKeys({{XK_4, true}, {XK_4, false}, {XK_2, true}, {XK_2, false}}) && keys.WaitForKeys(wxS("42"));
            shown = editor->GetValue();
        }
        ClickSheetButton(sheet, wxID_OK);
    });
    EXPECT_TRUE(frame->ProcessCommand(cmd::kComments));
    ASSERT_FALSE(RunningSheet());
    ASSERT_TRUE(onComments) << "the sheet opens on the comments tab";
    ASSERT_TRUE(loaded) << "Load did not put the file into the comment";
    ASSERT_TRUE(inFront) << "the keys did not go to the sheet";
    ASSERT_TRUE(typed) << "the keys did not come in";
    EXPECT_TRUE(shown.Contains(wxS("42"))) << "the keys went to " << focus << "; the comment shows " << shown;
    const wxString stored = Doc()->GetCollection().GetAllItems()->GetAt(0)->GetCommentsRef().GetPlainText();
    EXPECT_TRUE(stored.Contains(wxS("42")) && stored.Contains(wxS("Loaded words"))) << stored;
}
