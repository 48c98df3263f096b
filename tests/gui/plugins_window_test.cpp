// Plug-ins in the program's window: the start-up lists the libraries of the program's Plugins
// folder in Tools/Plugins and the list's context menu with their help texts, the commands run
// them on the selected coin or on all, the Dates Calculator runs from the Tools menu, and what
// a plug-in changed is in the file after Save and a new start.
#include "app/TamDoc.h"
#include "document/PluginManager.h"
#include "kinds/Coin.h"
#include "mainwnd/CommandIds.h"
#include "mainwnd/FilteredCollectionList.h"
#include "mainwnd/TamMainFrame.h"
#include "mainwnd/TamView.h"
#include "model/CollectionData.h"
#include "model/Container.h"
#include "model/ItemImages.h"
#include "tests/common/TestPlugins.h"
#include "tests/gui/GuiTest.h"
#include "tests/gui/ProgramTest.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <memory>
#include <utility>
#include <vector>

using namespace vr;
using namespace vrtest;

namespace {

// The plug-in at index i has the command 27400 + i, which WxIdOf turns into the id used by wx.
constexpr int kFirstPlugin = 27400;

// Runs the program on a plug-in folder of its own. The frame, doc and list pointers are borrowed
// from the running program: they are valid only after a successful Start, and not after
// CloseMainFrame until the next Start sets them again.
class PluginWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The plug-in manager and the recorded messages belong to the whole process, so what an
        // earlier test left there has to go first.
        CPluginManager::Program().Reset();
        folder.Install(wxS("edit"));
        folder.Install(wxS("dates"));
        RecordingHost::Messages().clear();
    }
    void TearDown() override
    {
        // The window closes before the plug-in manager is reset. The folder member is destroyed
        // only after TearDown, so it still exists during both steps.
        EXPECT_TRUE(CloseMainFrame());
        EndPortable();
        CPluginManager::Program().Reset();
    }
    // Starts the program (with a file) and finds its list.
    bool Start(const std::vector<wxString>& file = {})
    {
        // Plug-ins are found at start-up, so a test must install its extra libraries before this
        // call.
        if (!StartPortable(folder.dir.Path(), file))
            return false;
        frame = ShownMainFrame(wxRect(0, 0, 1000, 700));
        doc = App().GetDocument();
        list = frame && frame->GetMainView() ? frame->GetMainView()->GetList() : nullptr;
        // True only if frame, document and list were all found, so tests wrap the call in
        // ASSERT_TRUE and then use the pointers unchecked.
        return frame && doc && list;
    }
    void AddCoins()
    {
        // The coins go straight into the root container, past the program's commands. The item and
        // statistics lists are therefore rebuilt by hand, and only then are the views told to read
        // them.
        CCollectionData& collection = doc->GetCollection();
        AddNumberedCoins(*collection.GetRootContainer(), 3);
        collection.RebuildAllItems();
        collection.RebuildStatisticsItems();
        doc->UpdateViews(UpdateHint::NewOrOpened);
        PumpUntilSettled();
    }
    int CommandOf(const char* menuName) const
    {
        // The index is looked up by menu name on each call, so tests don't depend on the order of
        // the plug-ins. An unknown name fails the test but still returns an id, as gtest's ASSERT
        // macros cannot be used in a function that returns a value.
        const int plugin = CPluginManager::Program().FindPlugin(wxString::FromUTF8(menuName));
        EXPECT_GE(plugin, 0) << menuName;
        return cmd::WxIdOf(kFirstPlugin + plugin);
    }
    void Command(int id)
    {
        // Sends the event a menu choice would send, then waits until the window has settled, so
        // callers can check the results at once.
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
        PumpUntilSettled();
    }
    std::vector<wxString> Titles() const
    {
        // Reads the document and not the list rows, in container order.
        std::vector<wxString> titles;
        const CContainer* root = doc->GetCollection().GetRootContainer();
        for (size_t i = 0; i < root->GetCount(); ++i)
            titles.push_back(root->GetAt(i)->GetTitle());
        return titles;
    }

    PluginFolder folder;
    CTamMainFrame* frame = nullptr;
    CTamDoc* doc = nullptr;
    CFilteredCollectionList* list = nullptr;
};

} // namespace

TEST_F(PluginWindowTest, ListedInTheMenusWithTheirHelp)
{
    // a library others may write is never loaded
    folder.Install(wxS("nostamps"), 0775);
    ASSERT_TRUE(Start());
    CPluginManager& plugins = CPluginManager::Program();
    ASSERT_EQ(plugins.GetPluginCount(), 8u);
    wxMenuBar* bar = frame->GetMenuBar();
    EXPECT_FALSE(bar->FindItem(cmd::WxIdOf(32904))); // "None" gives way
    // The menu ids run in step with the manager's indexes, here 27400 to 27407. The check after
    // the loop shows that 27408 is not in use.
    for (size_t i = 0; i < plugins.GetPluginCount(); ++i) {
        const wxMenuItem* item = bar->FindItem(cmd::WxIdOf(kFirstPlugin + static_cast<int>(i)));
        ASSERT_TRUE(item) << i;
        EXPECT_EQ(item->GetItemLabelText(), plugins.GetPluginMenuName(i));
    }
    EXPECT_FALSE(bar->FindItem(cmd::WxIdOf(kFirstPlugin + 8)));
    EXPECT_EQ(frame->GetMessageString(CommandOf("Mark Title")), wxS("Marks the title"));

    // the plug-ins want a selected collectible; the calculator only itself
    EXPECT_FALSE(frame->IsCommandEnabled(CommandOf("Mark Title")));
    EXPECT_TRUE(frame->IsCommandEnabled(cmd::kDatesCalculator));
    AddCoins();
    // The caller owns the context menu, hence the unique_ptr.
    std::unique_ptr<wxMenu> context(App().CreateListContextMenu());
    ASSERT_TRUE(context);
    EXPECT_TRUE(context->FindItem(CommandOf("Echo")));
    list->SelectRow(0);
    PumpUntilSettled();
    EXPECT_TRUE(frame->IsCommandEnabled(CommandOf("Mark Title")));

    // Entries from before this point are dropped, so the log below holds this one run.
    folder.ClearLog();
    Command(cmd::kDatesCalculator);
    EXPECT_EQ(folder.Log(), (std::vector<std::string>{"dates options", "dates Dates"}));
    // A coin is selected at this point, yet the input is a single item with year 0 and nothing of
    // that coin.
    EXPECT_EQ(folder.LastInput(), "<collection>\r\n\t<item>\r\n\t\t<year>0</year>\r\n\t</item>\r\n</collection>");
    EXPECT_TRUE(RecordingHost::Messages().empty());
}

TEST_F(PluginWindowTest, APluginChangesACoinAndTheFileKeepsIt)
{
    ASSERT_TRUE(Start());
    AddCoins();
    // Index 1 is "Coin 2". Taking the middle coin shows that neither neighbour is changed.
    ASSERT_TRUE(list->SelectItem(doc->GetCollection().GetRootContainer()->GetAt(1)));
    PumpUntilSettled();
    // Adding coins may have marked the document as modified. Clearing the flag ties the IsModified
    // checks below to the plug-in runs.
    doc->Modify(false);

    // a reply that is no text of a collectible says so and changes nothing
    Command(CommandOf("Empty"));
    EXPECT_EQ(RecordingHost::Messages(), std::vector<wxString>{wxS("Error: Wrong return value from plugin!")});
    EXPECT_FALSE(doc->IsModified());
    // Emptied so that the next check for no messages is not met by the error just seen.
    RecordingHost::Messages().clear();

    Command(CommandOf("Mark Title"));
    EXPECT_TRUE(RecordingHost::Messages().empty());
    EXPECT_EQ(Titles(), (std::vector<wxString>{wxS("Coin 1"), wxS("Marked Coin 2"), wxS("Coin 3")}));
    EXPECT_TRUE(doc->IsModified());
    // the row shows the new object
    ASSERT_TRUE(list->GetSelectedItem());
    // The selection has to follow the replacement: a pointer to the coin taken before the run
    // would not be the object now in the document.
    EXPECT_EQ(list->GetSelectedItem()->GetTitle(), wxS("Marked Coin 2"));
    EXPECT_TRUE(SaveWindowScreenshot(frame, wxS("plugins.png")));

    // every coin, without a word
    Command(CommandOf("Mark All"));
    EXPECT_TRUE(RecordingHost::Messages().empty());
    // The run takes in the coin that was already marked, so "Coin 2" carries the prefix twice.
    EXPECT_EQ(Titles(), (std::vector<wxString>{wxS("Marked Coin 1"), wxS("Marked Marked Coin 2"), wxS("Marked Coin 3")}));
    EXPECT_EQ(CPluginManager::Program().GetLoadedPath(), wxS(""));

    const wxString path = folder.dir.File(wxS("marked.tam"));
    ASSERT_TRUE(doc->OnSaveDocument(path));
    ASSERT_TRUE(CloseMainFrame());
    EndPortable();

    // Start fetches the pointers anew, so the titles below come from the document loaded from the
    // file.
    ASSERT_TRUE(Start({path}));
    EXPECT_EQ(Titles(), (std::vector<wxString>{wxS("Marked Coin 1"), wxS("Marked Marked Coin 2"), wxS("Marked Coin 3")}));
}

// A reply that names the coin's stored pictures without readable data: the coin keeps them, in
// the file too, and a box names the entries that were not taken.
TEST_F(PluginWindowTest, PicturesAPluginGivesNoReadableDataForAreKeptAndTold)
{
    folder.Install(wxS("pictures"));
    ASSERT_TRUE(Start());
    AddCoins();
    CCatalogItem* coin = doc->GetCollection().GetRootContainer()->GetAt(1);
    // The two pictures differ in length (9 and 8 bytes) and content, so swapped or cut data would
    // be noticed.
    const std::vector<uint8_t> face{0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5}, back{0xFF, 0xD8, 0xFF, 0xE0, 6, 7, 8, 9};
    for (const auto& [title, bytes] : {std::pair{wxS("face"), face}, std::pair{wxS("back"), back}}) {
        CItemImage stored;
        stored.SetTitle(title);
        stored.SetData(bytes, kPicturePng);
        coin->GetImages().Add(stored);
    }
    ASSERT_TRUE(list->SelectItem(coin));
    PumpUntilSettled();

    Command(CommandOf("Spoil Pictures"));
    // Ghost is in the first list only: it is no picture of this coin, so there is nothing stored
    // to keep. The names face and back are in both.
    EXPECT_EQ(RecordingHost::Messages(),
              std::vector<wxString>{wxS("The plug-in's reply holds picture entries that were not taken, as their data "
                                        "cannot be read (missing, not Base64 or too large) or a link has no path:\n\n"
                                        "Ghost\nface\nback\n\nThese stored pictures were kept as they were before "
                                        "the run:\n\nface\nback")});
    // The unreadable pictures do not void the whole reply, as the new title is still taken.
    EXPECT_EQ(Titles(), (std::vector<wxString>{wxS("Coin 1"), wxS("Marked Coin 2"), wxS("Coin 3")}));
    // The coin is looked up through doc on each call, because the run replaces the object and the
    // second Start replaces the document. The coin pointer from above must not be used here.
    const auto expectKept = [&] {
        const CItemImages& images = doc->GetCollection().GetRootContainer()->GetAt(1)->GetImages();
        ASSERT_EQ(images.GetCount(), 2u);
        EXPECT_EQ(images.GetAt(0).GetTitle(), wxS("face"));
        // The data is copied into a vector so that the comparison is byte by byte.
        EXPECT_EQ(std::vector<uint8_t>(images.GetAt(0).GetData().begin(), images.GetAt(0).GetData().end()), face);
        EXPECT_EQ(images.GetAt(1).GetTitle(), wxS("back"));
        EXPECT_EQ(std::vector<uint8_t>(images.GetAt(1).GetData().begin(), images.GetAt(1).GetData().end()), back);
    };
    expectKept();

    const wxString path = folder.dir.File(wxS("kept.tam"));
    ASSERT_TRUE(doc->OnSaveDocument(path));
    ASSERT_TRUE(CloseMainFrame());
    EndPortable();
    ASSERT_TRUE(Start({path}));
    EXPECT_EQ(Titles(), (std::vector<wxString>{wxS("Coin 1"), wxS("Marked Coin 2"), wxS("Coin 3")}));
    expectKept();
}
