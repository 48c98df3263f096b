// The program with the German language file it ships: chosen from the language menu, the menu
// bar, the list's column titles, the message pane and the main bar speak German as the window
// shows them, and English comes back. A collection made in English shows no English word in the
// German windows: the bars' counts, the browser's pages, the filter strip, the tree, the About
// box, the print preview (wx's own texts) and the question on closing with unsaved changes
// (GTK's box with wx's words). Delete asks in German about the entry it deletes; the filter strip
// names its column in German after another node and after a start in German; the tree orders its
// nodes by the names of the language shown.
#include "base/SettingsStore.h"
#include "document/NewCollectionChoice.h"
#include "document/TamDocCore.h"
#include "kinds/Coin.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/EnhancedListCtrlHeader.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/SummaryBar.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "model/CollectionData.h"
#include "model/Container.h"
#include "app/AboutDlg.h"
#include "app/TamDoc.h"
#include "controls/SideBanner.h"
#include "controls/ToolkitLanguage.h"
#include "controls/WebBrowser2.h"
#include "mainwnd/CollectibleBrowserBar.h"
#include "mainwnd/CollectionTreeBar.h"
#include "mainwnd/CollectionTreeCtrl.h"
#include "mainwnd/InfoBar.h"
#include "mainwnd/ListPrintPreview.h"
#include "mainwnd/TamViewFilter.h"
#include "model/ColumnIds.h"
#include "model/ReferenceEntries.h"
#include "model/ReferenceLists.h"
#include "tests/gui/DialogAnswers.h"
#include "tests/common/TestUtil.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/ProgramTest.h"

#include <gtest/gtest.h>
#include <wx/arrstr.h>
#include <wx/aui/framemanager.h>
#include <wx/dcclient.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <clocale>

// GTK's own calls, to read a native message box as it shows (wx links GTK, not its headers).
extern "C" {
using VrGtkCallback = void (*)(void* widget, void* data);
void gtk_container_forall(void* container, VrGtkCallback callback, void* data);
unsigned long gtk_container_get_type();
unsigned long gtk_label_get_type();
const char* gtk_label_get_text(void* label);
int gtk_widget_get_mapped(void* widget);
void gtk_dialog_response(void* dialog, int response);
}

using namespace vr;
using namespace vrtest;

namespace {

// The texts of every label inside a GTK widget: the message and the buttons of a box.
void CollectLabels(void* widget, void* texts)
{
    if (g_type_check_instance_is_a(widget, gtk_label_get_type()))
        static_cast<std::vector<wxString>*>(texts)->push_back(wxString::FromUTF8(gtk_label_get_text(widget)));
    if (g_type_check_instance_is_a(widget, gtk_container_get_type()))
        gtk_container_forall(widget, CollectLabels, texts);
}

// Lets the program's message boxes show on the screen and reads the first one there: its labels,
// then Cancel (GTK's response -6). The box runs GTK's own loop; a timer runs in it.
class ReadShownMessageBox : public wxModalDialogHook
{
public:
    ReadShownMessageBox()
    {
        Register();
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            void* widget = m_box ? m_box->GetHandle() : nullptr;
            if (!widget || !gtk_widget_get_mapped(widget))
                return;
            m_timer.Stop();
            CollectLabels(widget, &labels);
            title = m_box->GetTitle();
            gtk_dialog_response(widget, -6);
        });
    }
    ~ReadShownMessageBox() override { Unregister(); }

    std::vector<wxString> labels;
    wxString title;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog); box && !m_box) {
            m_box = box;
            m_timer.Start(50);
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}

private:
    wxMessageDialog* m_box = nullptr;
    wxTimer m_timer;
};

// Every text of a tree, its hidden branches too.
void TreeTexts(const wxTreeCtrl& tree, const wxTreeItemId& item, std::vector<wxString>& texts)
{
    texts.push_back(tree.GetItemText(item));
    wxTreeItemIdValue cookie;
    for (wxTreeItemId c = tree.GetFirstChild(item, cookie); c.IsOk(); c = tree.GetNextChild(item, cookie))
        TreeTexts(tree, c, texts);
}

// The English words a German window must not show (see the file's comment).
const char* const kEnglishWords[] = {"Coins", "Coin,", "Country", "Select a row of the list", "in the collection since",
                                     "Pictures:", "Attachments:", "Field 1", "Field 5", "By Field",
                                     "Database format", "Do you want to save changes", "Page 1 of", "Cancel", "Yes",
                                     "Close", "Print"};

class GermanInterfaceTest : public ProgramTest
{
protected:
    void SetUp() override
    {
        wxFileName::Mkdir(dir.Path() + wxS("Lng"), 0700);
        ASSERT_TRUE(wxCopyFile(BinDir() + wxS("Lng/German.lng"), dir.Path() + wxS("Lng/German.lng")));
        CopyFolder(BinDir() + wxS("viewtemplates"), dir.Path() + wxS("viewtemplates"));
        ASSERT_NO_FATAL_FAILURE(StartProgram({}, wxRect(0, 0, 1100, 760)));
        CCollectionData& collection = doc->GetCollection();
        auto* coin = new CCoin;
        coin->SetTitleText(wxS("Taler"));
        coin->SetCountry(wxS("Austria"));
        coin->SetYear(1780);
        collection.GetRootContainer()->AddItem(coin);
        ASSERT_NO_FATAL_FAILURE(SaveAndReopen(wxS("coins.tam")));
        PumpUntilSettled();
    }
    void TearDown() override
    {
        // English again for the tests after this one, whatever this one left
        SwitchInterfaceLanguage(wxString());
        UseToolkitLanguage(wxString());
        ProgramTest::TearDown();
    }

    std::vector<wxString> ColumnTitles() const
    {
        const CEnhancedListCtrlHeader* header = frame->GetMainView()->GetList()->GetHeader();
        std::vector<wxString> titles;
        for (int i = 0; i < header->GetItemCount(); ++i)
            titles.push_back(header->GetItemText(i));
        return titles;
    }
    static bool Has(const std::vector<wxString>& texts, const wxString& text)
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // The English word of the list in one of the texts, or empty.
    static wxString EnglishIn(const std::vector<wxString>& texts)
    {
        for (const wxString& text : texts)
            for (const char* word : kEnglishWords)
                if (text.Contains(wxString::FromUTF8(word)))
                    return wxString::FromUTF8(word) + wxS(" in \"") + text + wxS("\"");
        return wxString();
    }
    // The filter strip shown, its first condition on the country column chosen in English, as
    // the file keeps it.
    CTamViewFilter* ShowStripWithACountryCondition()
    {
        auto* strip = dynamic_cast<CTamViewFilter*>(frame->GetFilterView());
        if (!strip)
            return nullptr;
        if (!strip->GetBrowser()->IsShownOnScreen())
            Command(command::kViewListFilter);
        EXPECT_TRUE(PumpUntil([strip] { return strip->GetBrowser()->IsShownOnScreen(); }));
        CFilterCondition& condition = strip->GetConditions()->GetAt(0);
        condition.SetColumnId(static_cast<int>(kColumnCountry));
        condition.SetColumnTitle(wxS("Country"));
        strip->RefreshPage();
        return strip;
    }
    void ChooseGerman()
    {
        ASSERT_TRUE(frame->ProcessCommand(cmd::WxIdOf(61001)));
        ASSERT_TRUE(PumpUntil([this] { return frame->GetMenuBar()->GetMenuLabel(0) == wxS("&Datei"); }));
        PumpUntilSettled();
    }
};

} // namespace

TEST_F(GermanInterfaceTest, ChoosingGermanFromTheLanguageMenu)
{
    const int germanItem = cmd::WxIdOf(61001);
    wxMenuItem* item = frame->GetMenuBar()->FindItem(germanItem);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->GetItemLabelText(), wxS("German"));
    EXPECT_EQ(frame->GetMenuBar()->GetMenuLabel(0), wxS("&File"));
    ASSERT_TRUE(Has(ColumnTitles(), wxS("Country")));

    ASSERT_TRUE(frame->ProcessCommand(germanItem));
    ASSERT_TRUE(PumpUntil([this] { return frame->GetMenuBar()->GetMenuLabel(0) == wxS("&Datei"); }));
    wxMenuBar* bar = frame->GetMenuBar();
    const wxString captions[] = {wxS("&Datei"), wxS("&Sammlung"), wxS("E&xtras"), wxS("&Ansicht"), wxS("&Hilfe")};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(bar->GetMenuLabel(i), captions[i]);
    EXPECT_EQ(bar->FindItem(wxID_NEW)->GetItemLabel(), wxS("&Neu...\tCtrl+N"));
    EXPECT_EQ(bar->FindItem(cmd::WxIdOf(command::kNewCoin))->GetItemLabel(), U8("&Neue Münze...\tCtrl+1"));
    EXPECT_TRUE(bar->FindItem(germanItem)->IsChecked());

    // the coins' columns as the header shows them
    PumpUntilSettled([this] { return Has(ColumnTitles(), wxS("Land")); });
    const std::vector<wxString> titles = ColumnTitles();
    for (const char* german : {"Land", "Währung", "Jahr", "Nennwert"})
        EXPECT_TRUE(Has(titles, U8(german))) << german;
    EXPECT_FALSE(Has(titles, wxS("Country")));

    // the prompt of a highlighted item in the message pane
    wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, wxID_NEW, bar->GetMenu(0));
    frame->ProcessWindowEvent(highlight);
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), wxS("Eine neue Sammlung anlegen"));

    // the main bar's German labels fit under their buttons, none cut short
    CMainBar* mainBar = frame->GetMainBar();
    ASSERT_TRUE(mainBar);
    wxClientDC dc(mainBar);
    dc.SetFont(mainBar->GetSmallBoldFont(false));
    const int width = mainBar->GetClientSize().x;
    for (int button : {CMainBar::kOpen, CMainBar::kSave, CMainBar::kSettings, CMainBar::kHelp, CMainBar::kExit}) {
        const wxString label = mainBar->GetButtonLabel(button);
        EXPECT_LE(dc.GetTextExtent(label).x, CMainBar::LabelRect(button, width).width) << label;
    }

    // the picture of the German window with its File menu open, to look at
    frame->Raise();
    PumpUntilSettled();
    bool menuOpen = false;
    wxMenu* opened = nullptr;
    frame->Bind(wxEVT_MENU_OPEN, [&menuOpen, &opened](wxMenuEvent& event) {
        menuOpen = true;
        opened = event.GetMenu();
        event.Skip();
    });
    frame->Bind(wxEVT_MENU_CLOSE, [&menuOpen](wxMenuEvent& event) {
        menuOpen = false;
        event.Skip();
    });
    wxUIActionSimulator sim;
    const wxRect rect = frame->GetScreenRect();
    sim.MouseMove(rect.x + 20, bar->GetScreenPosition().y + 10);
    sim.MouseClick();
    EXPECT_TRUE(PumpUntil([&menuOpen] { return menuOpen; }));
    EXPECT_TRUE(PumpUntil([&opened] { return opened && MenuPainted(*opened); }));
    EXPECT_TRUE(SaveScreenshot(CaptureScreen(rect), wxS("german-interface.png")));
    sim.Char(WXK_ESCAPE);
    if (!PumpUntil([&menuOpen] { return !menuOpen; }, 1000)) {
        sim.MouseMove(rect.x + rect.width / 2, rect.y + rect.height / 2);
        sim.MouseClick();
    }
    EXPECT_TRUE(PumpUntil([&menuOpen] { return !menuOpen; }));

    // back to English
    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewLanguageDefault));
    ASSERT_TRUE(PumpUntil([this] { return frame->GetMenuBar()->GetMenuLabel(0) == wxS("&File"); }));
    EXPECT_TRUE(Has(ColumnTitles(), wxS("Country")));
    EXPECT_EQ(frame->GetMainBar()->GetButtonLabel(CMainBar::kSettings), wxS("Settings"));
}

TEST_F(GermanInterfaceTest, TheDockingBarsAreCaptionedInTheChosenLanguage)
{
    wxAuiManager& dock = frame->GetDockManager();
    wxWindow* tree = frame->GetTreeBar();
    wxWindow* browser = frame->GetBrowserBar();
    const auto caption = [&dock](wxWindow* bar) { return dock.GetPane(bar).caption; };
    ASSERT_TRUE(dock.GetPane(tree).IsShown());
    ASSERT_TRUE(dock.GetPane(browser).IsShown());
    CFilteredCollectionList* list = frame->GetMainView()->GetList();
    // nothing chosen: the browser bar is captioned with its own name
    list->ClearSelection();
    doc->UpdateViews(UpdateHint::SelectionMoved);
    ASSERT_TRUE(PumpUntil([&] { return caption(browser) == wxS("Collectible Browser"); }));
    EXPECT_EQ(caption(tree), wxS("Collection Tree"));

    ASSERT_TRUE(frame->ProcessCommand(cmd::WxIdOf(61001)));
    ASSERT_TRUE(PumpUntil([this] { return frame->GetMenuBar()->GetMenuLabel(0) == wxS("&Datei"); }));
    EXPECT_EQ(caption(tree), wxS("Sammlungsbaum"));
    EXPECT_EQ(caption(browser), U8("Sammlungsstück-Browser"));
    EXPECT_TRUE(SaveWindowScreenshot(frame, wxS("german-docking-bars.png")));

    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewLanguageDefault));
    ASSERT_TRUE(PumpUntil([this] { return frame->GetMenuBar()->GetMenuLabel(0) == wxS("&File"); }));
    EXPECT_EQ(caption(tree), wxS("Collection Tree"));
    EXPECT_EQ(caption(browser), wxS("Collectible Browser"));
}

TEST_F(GermanInterfaceTest, TheMainBarsSummaryLinesFollowTheLanguageSwitch)
{
    CMainBar* summary = frame->GetMainBar();
    CFilteredCollectionList* list = frame->GetMainView()->GetList();
    frame->SetSize(wxSize(1250, 760));
    ASSERT_TRUE(PumpUntil([summary] { return summary->GetClientSize().x >= 500; }));
    list->SelectRow(0);
    ASSERT_TRUE(PumpUntil([summary] { return summary->HasInfoLines(); }));
    const auto lineStarting = [summary](const wxString& caption) {
        const std::vector<wxString>& lines = summary->GetInfoLines();
        return std::any_of(lines.begin(), lines.end(), [&](const wxString& line) { return line.StartsWith(caption); });
    };
    ASSERT_TRUE(lineStarting(wxS("Income date: ")));

    // the same coin stays chosen: its lines change language with the window
    ASSERT_TRUE(frame->ProcessCommand(cmd::WxIdOf(61001)));
    ASSERT_TRUE(PumpUntil([this] { return frame->GetMenuBar()->GetMenuLabel(0) == wxS("&Datei"); }));
    EXPECT_TRUE(PumpUntil([&] { return lineStarting(wxS("Erwerbsdatum: ")); }));
    EXPECT_FALSE(lineStarting(wxS("Income date")));
    EXPECT_EQ(list->GetFirstSelectedRow(), 0);

    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewLanguageDefault));
    EXPECT_TRUE(PumpUntil([&] { return lineStarting(wxS("Income date: ")); }));
}

TEST_F(GermanInterfaceTest, AnEnglishCollectionShowsNoEnglishWordInTheGermanWindows)
{
    CTamView* view = frame->GetMainView();
    CFilteredCollectionList* list = view->GetList();
    CTamViewFilter* strip = ShowStripWithACountryCondition();
    ASSERT_TRUE(strip);
    ASSERT_TRUE(strip->GetBrowser()->ToText().Contains(wxS("Country")));
    auto* browserBar = dynamic_cast<CCollectibleBrowserBar*>(frame->GetBrowserBar());
    ASSERT_TRUE(browserBar);
    list->SelectRow(0);
    doc->UpdateViews(UpdateHint::SelectionMoved);
    ASSERT_TRUE(PumpUntil([browserBar] { return browserBar->GetBrowser()->ToText().Contains(wxS("in the collection since")); }));

    ASSERT_NO_FATAL_FAILURE(ChooseGerman());
    EXPECT_EQ(GetToolkitLanguage(), wxS("de"));
    // only the messages follow the language: numbers keep the C locale's point
    EXPECT_STREQ(std::localeconv()->decimal_point, ".");
    EXPECT_EQ(wxString::Format(wxS("%.2f"), 1.5), wxS("1.50"));

    // the bars' counts
    wxStatusBar* status = frame->GetStatusBar();
    std::vector<wxString> statusTexts;
    for (int i = 0; i < status->GetFieldsCount(); ++i)
        statusTexts.push_back(status->GetStatusText(i));
    EXPECT_EQ(EnglishIn(statusTexts), wxString());
    EXPECT_TRUE(std::any_of(statusTexts.begin(), statusTexts.end(),
                            [](const wxString& text) { return text.Contains(U8("Münzen: 1")); }));
    auto* infoBar = dynamic_cast<CInfoBar*>(frame->GetInfoBar());
    ASSERT_TRUE(infoBar);
    const std::vector<wxString> infoLines = infoBar->GetCollectionLines();
    EXPECT_EQ(EnglishIn(infoLines), wxString());
    EXPECT_TRUE(Has(infoLines, U8("Münzen: 1")));

    // the filter strip names the column as the list does
    ASSERT_TRUE(PumpUntil([strip] { return strip->GetBrowser()->ToText().Contains(wxS("Land")); }))
        << strip->GetBrowser()->ToText();
    EXPECT_EQ(EnglishIn({strip->GetBrowser()->ToText()}), wxString());
    EXPECT_EQ(strip->GetConditions()->GetAt(0).GetColumnTitle(), wxS("Country")); // the file keeps what it had

    // the browser bar: the coin's page, then the blank page
    CWebBrowser2* page = browserBar->GetBrowser();
    ASSERT_TRUE(PumpUntil([page] { return page->ToText().Contains(wxS("in der Sammlung seit")); })) << page->ToText();
    EXPECT_TRUE(page->ToText().Contains(U8("Münze, in der Sammlung seit"))) << page->ToText();
    EXPECT_TRUE(page->ToText().Contains(U8("Bilder: 0"))) << page->ToText();
    EXPECT_TRUE(page->ToText().Contains(U8("Anhänge: 0"))) << page->ToText();
    EXPECT_EQ(EnglishIn({page->ToText()}), wxString());
    list->ClearSelection();
    doc->UpdateViews(UpdateHint::SelectionMoved);
    ASSERT_TRUE(PumpUntil([page] { return page->ToText().Contains(U8("Wählen Sie eine Zeile")); })) << page->ToText();
    EXPECT_EQ(EnglishIn({page->ToText()}), wxString());
    list->SelectRow(0);
    doc->UpdateViews(UpdateHint::SelectionMoved);

    EXPECT_TRUE(SaveWindowScreenshot(frame, wxS("german-main-window.png")));
    // the tree, the custom fields' node among its statistics
    auto* treeBar = dynamic_cast<CCollectionTreeBar*>(frame->GetTreeBar());
    ASSERT_TRUE(treeBar);
    std::vector<wxString> nodes;
    TreeTexts(*treeBar->GetTree(), treeBar->GetTree()->GetRootItem(), nodes);
    EXPECT_EQ(EnglishIn(nodes), wxString());
    EXPECT_TRUE(std::any_of(nodes.begin(), nodes.end(), [](const wxString& text) { return text.Contains(wxS("Feld 1")); }));

    // the About box's banner
    {
        CAboutDlg about(frame);
        const CSideBanner* banner = about.GetBanner();
        ASSERT_TRUE(banner);
        EXPECT_EQ(EnglishIn({banner->GetCaption(), banner->GetNote()}), wxString());
        EXPECT_EQ(banner->GetNote(), wxS("Datenbankformat: v.3.62"));
    }

    // the print preview: wx's status and buttons, and the program's bar
    ASSERT_TRUE(frame->ProcessCommand(wxID_PREVIEW));
    CListPreviewFrame* preview = nullptr;
    ASSERT_TRUE(PumpUntil([&preview] {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* shown = dynamic_cast<CListPreviewFrame*>(window); shown && !shown->IsBeingDeleted())
                preview = shown;
        return preview && preview->IsShownOnScreen() && preview->GetStatusBar() &&
               !preview->GetStatusBar()->GetStatusText().empty();
    }));
    std::vector<wxString> previewTexts = {preview->GetStatusBar()->GetStatusText()};
    for (wxWindow* child : preview->GetControlBar()->GetChildren())
        previewTexts.push_back(child->GetLabel());
    EXPECT_TRUE(previewTexts[0].StartsWith(wxS("Seite 1 von"))) << previewTexts[0];
    EXPECT_EQ(EnglishIn(previewTexts), wxString());
    EXPECT_TRUE(SaveWindowScreenshot(preview, wxS("german-preview.png")));
    preview->Close();
    ASSERT_TRUE(PumpUntil([] {
        return std::none_of(wxTopLevelWindows.begin(), wxTopLevelWindows.end(), [](wxWindow* window) {
            return dynamic_cast<CListPreviewFrame*>(window) != nullptr;
        });
    }));

    // closing with unsaved changes: the question as GTK shows it, answered Cancel
    doc->Modify(true);
    ReadShownMessageBox box;
    frame->Close();
    PumpUntilSettled();
    ASSERT_FALSE(box.labels.empty());
    EXPECT_TRUE(std::any_of(box.labels.begin(), box.labels.end(),
                            [](const wxString& text) { return text.Contains(U8("Änderungen")); }))
        << wxJoin(wxArrayString(box.labels.size(), box.labels.data()), '|');
    for (const char* button : {"Ja", "Nein", "Abbrechen"})
        EXPECT_TRUE(Has(box.labels, U8(button))) << button << ": " << wxJoin(wxArrayString(box.labels.size(), box.labels.data()), '|');
    EXPECT_EQ(EnglishIn(box.labels), wxString());
    ASSERT_TRUE(App().GetMainFrame()); // Cancel kept the window
    EXPECT_TRUE(doc->IsModified());

    // and English again, at once
    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewLanguageDefault));
    ASSERT_TRUE(PumpUntil([this] { return frame->GetMenuBar()->GetMenuLabel(0) == wxS("&File"); }));
    EXPECT_EQ(GetToolkitLanguage(), wxString());
    EXPECT_TRUE(PumpUntil([strip] { return strip->GetBrowser()->ToText().Contains(wxS("Country")); }));
    EXPECT_TRUE(Has(infoBar->GetCollectionLines(), wxS("Coins: 1")));
}

// Delete in German asks about the selected entry, its title under the question, whether the
// entry goes to the recycle bin (a coin) or for good (a country); Ja deletes it.
TEST_F(GermanInterfaceTest, DeleteAsksInGermanAboutTheSelectedEntry)
{
    CContainer* added = doc->GetCollection().AddContainer();
    ASSERT_TRUE(added);
    added->SetName(wxS("Papierkorb"));
    added->SetKind(kContainerRecycleBin);
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen(wxS("bin.tam")));
    PumpUntilSettled();
    ASSERT_NO_FATAL_FAILURE(ChooseGerman());
    CCollectionData& collection = doc->GetCollection();
    ASSERT_EQ(collection.GetRootContainer()->GetCount(), 1u);
    const CContainer* bin = collection.FindRecycleBin(nullptr);
    ASSERT_TRUE(bin);

    const struct
    {
        const char* what;
        NodeKind node;
        CCatalogItem* item;
    } cases[] = {
        {"a coin, into the recycle bin", kNodeCollection, collection.GetRootContainer()->GetAt(0)},
        {"a country, for good", kNodeCountries, collection.GetCountries().FindByName(wxS("Austria"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.item);
        const wxString title = c.item->GetDisplayTitle();
        doc->ChangeView(c.node, true);
        PumpUntilSettled();
        CFilteredCollectionList* list = frame->GetMainView()->GetList();
        const long rows = list->GetVirtualCount();
        ASSERT_TRUE(list->SelectItem(c.item));
        list->SetFocus();
        ASSERT_TRUE(PumpUntilKeysReach(list));
        RecordingHost::Messages().clear();
        wxUIActionSimulator sim;
        sim.Char(WXK_DELETE, wxMOD_CONTROL);
        ASSERT_TRUE(PumpUntil([] { return !RecordingHost::Messages().empty(); }));
        EXPECT_EQ(RecordingHost::Messages()[0], U8("Möchten Sie den gewählten Eintrag wirklich löschen?\n\n") + title);
        EXPECT_TRUE(PumpUntil([list, rows] { return list->GetVirtualCount() == rows - 1; }));
    }
    EXPECT_EQ(bin->GetCount(), 1u);
    EXPECT_FALSE(collection.GetCountries().FindByName(wxS("Austria")));
}

// The filter strip names a condition's column as the German list does after another node and
// back, and after a start in German with the file that keeps the condition in English.
TEST_F(GermanInterfaceTest, TheFilterStripNamesTheColumnInGermanAfterAnotherNodeAndAfterAStart)
{
    CTamViewFilter* strip = ShowStripWithACountryCondition();
    ASSERT_TRUE(strip);
    ASSERT_NO_FATAL_FAILURE(ChooseGerman());
    ASSERT_TRUE(PumpUntil([strip] { return strip->GetBrowser()->ToText().Contains(wxS("Land")); }))
        << strip->GetBrowser()->ToText();

    // nodes whose lists have the column, another set of columns, or none
    for (NodeKind other : {kNodeCountries, kNodeContacts, kNodeGallery}) {
        SCOPED_TRACE(static_cast<int>(other));
        doc->ChangeView(other, true);
        PumpUntilSettled();
        doc->ChangeView(kNodeCollection, true);
        PumpUntilSettled();
        EXPECT_TRUE(strip->GetBrowser()->ToText().Contains(wxS("Land"))) << strip->GetBrowser()->ToText();
        EXPECT_EQ(EnglishIn({strip->GetBrowser()->ToText()}), wxString());
    }

    // the program again, started in German (the stored choice) with the file named on the command
    // line, then with the collection opened last as the settings ask
    const wxString path = dir.File(wxS("filter.tam"));
    ASSERT_TRUE(doc->OnSaveDocument(path));
    for (bool reopenLast : {false, true}) {
        SCOPED_TRACE(reopenLast ? "the collection opened last" : "the file on the command line");
        doc->Modify(false);
        ASSERT_TRUE(CloseMainFrame());
        SetInterfaceLanguage(wxString());
        UseToolkitLanguage(wxString());
        if (reopenLast)
            WriteSettingInt(wxS("Settings"), wxS("SNDASUID"), kStartupReopenLastFile);
        ASSERT_NO_FATAL_FAILURE(StartProgram(reopenLast ? std::vector<wxString>() : std::vector<wxString>{path},
                                             wxRect(0, 0, 1100, 760)));
        ASSERT_EQ(GetInterfaceLanguage(), wxS("German"));
        ASSERT_EQ(doc->GetFilename(), path);
        strip = dynamic_cast<CTamViewFilter*>(frame->GetFilterView());
        ASSERT_TRUE(strip);
        PumpUntilSettled();
        EXPECT_TRUE(strip->GetBrowser()->ToText().Contains(wxS("Land"))) << strip->GetBrowser()->ToText();
        EXPECT_EQ(EnglishIn({strip->GetBrowser()->ToText()}), wxString());
    }
}

namespace {

// The first level under a node of the tree that is not in the order of its names, or empty.
wxString UnsortedLevel(const CCollectionTreeCtrl& tree)
{
    for (int kind = 0; kind < kNodeKindCount; ++kind) {
        const wxTreeItemId node = tree.GetKindItem(kind);
        if (!node.IsOk())
            continue;
        std::vector<wxString> names;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = tree.GetFirstChild(node, cookie); c.IsOk(); c = tree.GetNextChild(node, cookie))
            names.push_back(tree.GetItemText(c));
        if (!std::is_sorted(names.begin(), names.end(),
                            [](const wxString& a, const wxString& b) { return a.CmpNoCase(b) < 0; }))
            return tree.GetItemText(node) + wxS(": ") + wxJoin(wxArrayString(names.size(), names.data()), '|');
    }
    return wxString();
}

} // namespace

// The tree lists the nodes under each node in the order of the names it shows, in the language
// chosen last, also when it was built in the other one.
TEST_F(GermanInterfaceTest, TheTreeFollowsTheOrderOfTheChosenLanguage)
{
    auto* treeBar = dynamic_cast<CCollectionTreeBar*>(frame->GetTreeBar());
    ASSERT_TRUE(treeBar);
    const CCollectionTreeCtrl& tree = *treeBar->GetTree();
    ASSERT_TRUE(tree.GetKindItem(kNodeCountries).IsOk());
    EXPECT_EQ(UnsortedLevel(tree), wxString());

    ASSERT_NO_FATAL_FAILURE(ChooseGerman());
    EXPECT_EQ(tree.GetItemText(tree.GetKindItem(kNodeCountries)), U8("Länder"));
    EXPECT_EQ(UnsortedLevel(tree), wxString());
    // built in German
    ASSERT_NO_FATAL_FAILURE(SaveAndReopen(wxS("again.tam")));
    PumpUntilSettled();
    EXPECT_EQ(UnsortedLevel(tree), wxString());

    EXPECT_TRUE(frame->ProcessCommand(cmd::kViewLanguageDefault));
    ASSERT_TRUE(PumpUntil([this] { return frame->GetMenuBar()->GetMenuLabel(0) == wxS("&File"); }));
    EXPECT_EQ(tree.GetItemText(tree.GetKindItem(kNodeCountries)), wxS("Countries"));
    EXPECT_EQ(UnsortedLevel(tree), wxString());
}
