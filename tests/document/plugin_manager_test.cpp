// Plug-ins: the options and description texts, which libraries of the Plugins folder are listed,
// the loaded-library slot, and the plug-in command on the document with the test libraries.
#include "tests/document/DocTestSupport.h"
#include "tests/common/TestPlugins.h"

#include "document/PluginManager.h"
#include "document/PluginRuns.h"
#include "base/ProgramDir.h"
#include "kinds/KindFactory.h"
#include "model/CatalogItem.h"
#include "model/CollectibleFactory.h"
#include "model/CollectionData.h"
#include "model/Container.h"
#include "model/ItemList.h"

#include <wx/filename.h>
#include <wx/utils.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

using namespace doctest;
using vrtest::U8;

namespace {

// A program folder of its own with a Plugins folder and the test libraries' log.
class PluginTest : public DocTest
{
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        vr::InstallKindFactory();
        folder = std::make_unique<vrtest::PluginFolder>();
    }
    // The manager is emptied while the folder its entries point into still exists, and the base
    // class goes last, the reverse of SetUp.
    void TearDown() override
    {
        plugins.Reset();
        folder.reset();
        DocTest::TearDown();
    }
    wxString Folder() const { return folder->Folder(); }
    // Returns the path of the installed library, which tests compare with GetLoadedPath. The
    // default mode lets only the owner write, as the scan demands; "as" installs the library under
    // another file name, so that one library can appear in several forms.
    wxString Install(const wxString& name, mode_t mode = 0755, const wxString& as = wxString())
    {
        return folder->Install(name, mode, as);
    }
    static wxString BuiltPlugin(const wxString& name) { return vrtest::PluginFolder::Built(name); }
    std::vector<std::string> Log() const { return folder->Log(); }
    size_t CountOf(const std::string& line) const { return folder->CountOf(line); }
    std::string LastOptions() const { return folder->LastOptions(); }
    std::string LastInput() const { return folder->LastInput(); }
    void ClearLog() const { folder->ClearLog(); }
    // Sorted, because the order in which a folder yields its files is not fixed. The comparison is
    // by character code, so "Not for stamps" comes before "dates calculator": capitals sort before
    // small letters.
    std::vector<wxString> MenuNames() const
    {
        std::vector<wxString> names;
        for (size_t i = 0; i < plugins.GetPluginCount(); ++i)
            names.push_back(plugins.GetPluginMenuName(i));
        std::sort(names.begin(), names.end());
        return names;
    }
    // Looks up a plug-in that the test expects to exist. FindPlugin gives -1 for an unknown name;
    // the failure is recorded and index 0 is returned, since casting -1 to size_t would give a
    // huge index. The lookup ignores case.
    size_t Plugin(const char* menuName) const
    {
        const int found = plugins.FindPlugin(wxString::FromUTF8(menuName));
        EXPECT_GE(found, 0) << menuName;
        return static_cast<size_t>(std::max(found, 0));
    }

    std::unique_ptr<vrtest::PluginFolder> folder;
    // Declared after the folder, so it is also destroyed before it.
    vr::CPluginManager plugins;
};

} // namespace

TEST(PluginTexts, OptionsTextByteForByte)
{
    struct Case
    {
        const char* language;
        const char* kind;
        const char* expected;
    };
    // The literal is split after \xA7 because a hex escape takes every hex digit that follows, and
    // the "a" of "ais" is one.
    const Case cases[] = {
        {"", "coin", "<xml>\n\t<vr>\n\t\t<lang></lang>\n\t\t<collectible>coin</collectible>\n\t</vr>\n</xml>"},
        {"German", "medal",
         "<xml>\n\t<vr>\n\t\t<lang>German</lang>\n\t\t<collectible>medal</collectible>\n\t</vr>\n</xml>"},
        // a user's noun is written as an entity-encoded, trimmed value
        {"Fran\xC3\xA7" "ais", " Tom & \"Jerry's\" <toy> ",
         "<xml>\n\t<vr>\n\t\t<lang>Fran\xC3\xA7" "ais</lang>\n\t\t<collectible>Tom &amp; &quot;Jerry&#39;s&quot; "
         "&lt;toy&gt;</collectible>\n\t</vr>\n</xml>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(vr::BuildPluginOptionsText(U8(c.language), U8(c.kind)).utf8_str()), c.expected)
            << c.kind;

    // The position in this table is the kind's number. Kinds 0 to 7 have fixed words and ignore
    // the noun passed in, kind 8 gives back the user's noun, and 9, past the last kind, gives an
    // empty text.
    const char* const kinds[] = {"coin", "banknote", "poster", "stamp", "book", "disc", "movie", "medal"};
    for (uint8_t kind = 0; kind < 8; ++kind)
        EXPECT_EQ(vr::PluginKindValue(kind, wxS("ignored")), wxString::FromAscii(kinds[kind]));
    EXPECT_EQ(vr::PluginKindValue(8, wxS("Teapot")), wxS("Teapot"));
    EXPECT_EQ(vr::PluginKindValue(9, wxS("Teapot")), wxS(""));
}

TEST(PluginTexts, DescriptionRules)
{
    struct Entry
    {
        const char* menuName;
        const char* menuHelp;
        bool runForAll;
        const char* method;
    };
    struct Case
    {
        const char* name;
        const char* text;
        std::vector<Entry> expected;
    };
    // Two rows are easy to misread. "A &amp;amp; B" must become "A &amp; B"; a second round of
    // decoding would make it "A & B". A menu name holding text and a child element counts as not
    // given, but the entry is still listed for its method name. An entry is dropped only when none
    // of its values could be read.
    const Case cases[] = {
        {"all four", "<plugins><plugininfo><menuname>A</menuname><menuhelp>Help</menuhelp><runforall>no</runforall>"
                     "<methodname>M</methodname></plugininfo></plugins>",
         {{"A", "Help", false, "M"}}},
        {"YES runs for all", "<plugins><plugininfo><runforall>YES</runforall></plugininfo></plugins>",
         {{"", "", true, ""}}},
        {"true does not", "<plugins><plugininfo><menuname>A</menuname><runforall>true</runforall></plugininfo></plugins>",
         {{"A", "", false, ""}}},
        {"names ignore case", "<PLUGINS><PlugInInfo><MenuName>A</MenuName><METHODNAME>M</METHODNAME></PlugInInfo></PLUGINS>",
         {{"A", "", false, "M"}}},
        {"an empty element is ignored",
         "<plugins><plugininfo><menuname/><methodname>M</methodname></plugininfo></plugins>", {{"", "", false, "M"}}},
        {"only empty elements: not listed",
         "<plugins><plugininfo><menuname/><menuhelp></menuhelp></plugininfo></plugins>", {}},
        {"two nodes are ignored",
         "<plugins><plugininfo><menuname>A<b/></menuname><methodname>M</methodname></plugininfo></plugins>",
         {{"", "", false, "M"}}},
        {"unknown children count for nothing", "<plugins><plugininfo><other>x</other></plugininfo></plugins>", {}},
        {"entries in order, other children skipped",
         "<plugins><plugininfo><menuname>A</menuname></plugininfo><note>x</note>"
         "<plugininfo><menuname>B</menuname></plugininfo></plugins>",
         {{"A", "", false, ""}, {"B", "", false, ""}}},
        {"entities resolved once", "<plugins><plugininfo><menuname>A &amp;amp; B</menuname></plugininfo></plugins>",
         {{"A &amp; B", "", false, ""}}},
        {"another root", "<plugin><plugininfo><menuname>A</menuname></plugininfo></plugin>", {}},
        {"not XML", "<plugins><plugininfo>", {}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        const std::vector<vr::CPluginInfo> found = vr::ParsePluginDescription(U8(c.text), wxS("/p/x.so"));
        // Stops the test on a wrong count, since the loop below uses the same index for both
        // lists.
        ASSERT_EQ(found.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].menuName, U8(c.expected[i].menuName)) << c.name;
            EXPECT_EQ(found[i].menuHelp, U8(c.expected[i].menuHelp)) << c.name;
            EXPECT_EQ(found[i].runForAll, c.expected[i].runForAll) << c.name;
            EXPECT_EQ(found[i].methodName, U8(c.expected[i].method)) << c.name;
            EXPECT_EQ(found[i].dllPath, wxS("/p/x.so")) << c.name;
        }
    }
}

TEST(PluginTexts, DatesCalculatorTexts)
{
    // The calculator's text breaks its lines with CR LF, unlike the options text, which uses LF
    // alone.
    EXPECT_EQ(vr::MakeDatesCalculatorInput(wxS("0")),
              wxS("<collection>\r\n\t<item>\r\n\t\t<year>0</year>\r\n\t</item>\r\n</collection>"));
    // The spaces around the year are trimmed. Text that is not well-formed, such as an unclosed
    // element, gives an empty year rather than the digits found so far.
    EXPECT_EQ(vr::ReadDatesCalculatorYear(wxS("<collection><item><year> 1843 </year></item></collection>")),
              wxS("1843"));
    EXPECT_EQ(vr::ReadDatesCalculatorYear(wxS("<year>1843")), wxS(""));
    EXPECT_EQ(vr::ReadDatesCalculatorYear(wxS("")), wxS(""));
}

using PluginScanTest = PluginTest;

TEST_F(PluginScanTest, ListsTheDescribedPluginsOfTheFolderOnce)
{
    Install(wxS("edit"));
    Install(wxS("many"));
    Install(wxS("nulldesc"));
    Install(wxS("nodesc"));
    // only "*.so" files of the folder are looked at
    ASSERT_TRUE(wxCopyFile(BuiltPlugin(wxS("dates")), Folder() + wxS("/dates.so.off")));

    // With no collection passed, the libraries are told the kind "coin", which is checked further
    // down.
    ASSERT_TRUE(plugins.LoadPlugins());
    // 7 of one library, all 31 of another (the menus show the first 30); a NULL description
    // and a missing one list nothing
    EXPECT_EQ(plugins.GetPluginCount(), 7u + 31u);
    EXPECT_GE(plugins.FindPlugin(wxS("plug-in 30")), 0);
    EXPECT_EQ(plugins.FindPlugin(wxS("dates calculator")), -1);
    const size_t mark = Plugin("Mark Title");
    EXPECT_EQ(plugins.GetPluginMenuHelp(mark), wxS("Marks the title"));
    EXPECT_FALSE(plugins.IsPluginRunForAll(mark));
    EXPECT_TRUE(plugins.IsPluginRunForAll(Plugin("Mark All")));
    // the entries of one library keep their order
    EXPECT_EQ(Plugin("Mark All"), mark + 1);
    // The count itself is one past the last index and must give an empty name, not a read beyond
    // the list.
    EXPECT_EQ(plugins.GetPluginMenuName(plugins.GetPluginCount()), wxS(""));

    // options first, then the description; nothing stays loaded
    const std::vector<std::string> log = Log();
    for (const char* name : {"edit", "many", "nulldesc"}) {
        // The log may hold the libraries in any order, but within one library the description call
        // must directly follow the options call. The checks against end() come before the
        // dereference.
        const auto options = std::find(log.begin(), log.end(), std::string(name) + " options");
        ASSERT_NE(options, log.end()) << name;
        ASSERT_NE(options + 1, log.end()) << name;
        EXPECT_EQ(*(options + 1), std::string(name) + " describe");
    }
    EXPECT_EQ(LastOptions().find("<collectible>coin</collectible>") != std::string::npos, true);
    EXPECT_EQ(plugins.GetLoadedPath(), wxS(""));

    // a full list is not scanned again
    ClearLog();
    // The new library would add "dates calculator" if the folder were read again. The count stays
    // at 7 + 31 = 38 and no library logs a call, so a filled list is refreshed only after Reset.
    Install(wxS("dates"));
    EXPECT_TRUE(plugins.LoadPlugins());
    EXPECT_EQ(plugins.GetPluginCount(), 38u);
    EXPECT_TRUE(Log().empty());
}

// A good library, dates, stays in the folder throughout, and each case puts one file or folder
// beside it that must be passed over. Seeing only "dates calculator" therefore shows both that the
// scan worked and that the extra entry was refused.
TEST_F(PluginScanTest, OnlyTrustedFilesOfTheProgramFolderAreLoaded)
{
    Install(wxS("dates"));
    struct Case
    {
        const char* name;
        std::function<void(const wxString& path)> make;
    };
    // The first two modes differ from the default 0755 by one write bit each: 0775 adds the
    // group's and 0757 the others'. These cases install under names of their own and ignore the
    // path they are given, while the link and the folder use it. An ASSERT in one of these lambdas
    // leaves only the lambda.
    const Case cases[] = {
        {"group-writable", [&](const wxString&) { Install(wxS("edit"), 0775, wxS("g")); }},
        {"others-writable", [&](const wxString&) { Install(wxS("edit"), 0757, wxS("o")); }},
        {"a link to a good library", [&](const wxString& path) {
             ASSERT_EQ(symlink(BuiltPlugin(wxS("edit")).fn_str(), path.fn_str()), 0);
         }},
        {"a folder", [&](const wxString& path) { ASSERT_TRUE(wxFileName::Mkdir(path)); }},
        {"someone else's", [&](const wxString&) {
             const wxString path = Install(wxS("edit"), 0755, wxS("other"));
             // Changing a file's owner needs root. For another user the file is removed again, so
             // this case then checks the list with dates alone.
             if (geteuid() == 0)
                 ASSERT_EQ(chown(path.fn_str(), 4242, 4242), 0);
             else
                 wxRemoveFile(path); // only root can give a file away
         }},
    };
    for (const Case& c : cases) {
        c.make(Folder() + wxS("/x.so"));
        // Without Reset the list of the case before would be kept and the folder not read again.
        plugins.Reset();
        ASSERT_TRUE(plugins.LoadPlugins()) << c.name;
        EXPECT_EQ(MenuNames(), std::vector<wxString>{wxS("dates calculator")}) << c.name;
        // Every name a case may have used is cleared, both as a file and as a folder, because one
        // of them is a folder. Removing the link leaves the library it points to in place.
        for (const char* leftover : {"/x.so", "/g.so", "/o.so", "/other.so"}) {
            wxRemoveFile(Folder() + leftover);
            wxFileName::Rmdir(Folder() + leftover);
        }
    }
    // The relative path is refused for its form alone; the absolute path of the installed file is
    // accepted on the next line.
    EXPECT_FALSE(vr::IsTrustedPluginFile(wxS("Plugins/dates.so")));
    EXPECT_TRUE(vr::IsTrustedPluginFile(Folder() + wxS("/dates.so")));

    // a program folder that is not absolute is never searched
    plugins.Reset();
    const vrtest::WorkingFolder before;
    ASSERT_TRUE(wxSetWorkingDirectory(dir.Path()));
    vr::SetProgramDirOverride(wxS("."));
    EXPECT_FALSE(plugins.LoadPlugins());
}

TEST_F(PluginScanTest, AKindTheLibraryDeclinesHidesItsPlugins)
{
    Install(wxS("nostamps"));
    Install(wxS("dates"));
    struct Case
    {
        vr::CollectionKind kind;
        std::vector<wxString> listed;
    };
    // The coin case has to come last: the checks after the loop need the two-entry list that it
    // leaves behind.
    const Case cases[] = {
        {vr::kKindStamp, {wxS("dates calculator")}},
        {vr::kKindCoin, {wxS("Not for stamps"), wxS("dates calculator")}},
    };
    vr::CCollectionData collection;
    for (const Case& c : cases) {
        collection.SetCollectionKind(c.kind);
        plugins.Reset();
        plugins.LoadPlugins(&collection);
        EXPECT_EQ(MenuNames(), c.listed) << int(c.kind);
    }
    // the list stays as the start-up kind made it; a run for a declined kind gives nothing
    collection.SetCollectionKind(vr::kKindStamp);
    // The list is already filled, so this returns true without asking the libraries about stamps,
    // and both entries stay. The refusal comes when the plug-in is run, because the library is
    // then opened for the stamp collection and declines.
    EXPECT_TRUE(plugins.LoadPlugins(&collection));
    EXPECT_EQ(plugins.GetPluginCount(), 2u);
    EXPECT_EQ(plugins.RunPlugin(Plugin("Not for stamps"), wxS("<x/>"), &collection), wxS(""));
    EXPECT_EQ(plugins.GetLoadedPath(), wxS(""));
}

TEST_F(PluginScanTest, EachLibraryIsToldTheKindOfTheCollectionItIsOpenedFor)
{
    Install(wxS("dates"));
    vr::CCollectionData books;
    books.SetCollectionKind(vr::kKindBook);
    vr::CCollectionData shells;
    shells.SetCollectionKind(vr::kKindCustom);
    shells.SetItemNoun(wxS("Shell"));
    struct Case
    {
        const vr::CCollectionData* collection;
        const char* told;
    };
    // No collection counts as coins, a built-in kind is told by its fixed word, and a custom kind
    // by the noun the user gave it.
    const Case cases[] = {
        {nullptr, "<collectible>coin</collectible>"},
        {&books, "<collectible>book</collectible>"},
        {&shells, "<collectible>Shell</collectible>"},
    };
    for (const Case& c : cases) {
        plugins.Reset();
        ASSERT_TRUE(plugins.LoadPlugins(c.collection)) << c.told;
        EXPECT_NE(LastOptions().find(c.told), std::string::npos) << LastOptions();
    }
    // a run opens the library for the collection it runs for, not the one the list was made for
    for (const Case& c : cases) {
        // A library hears the kind when it is opened, so it is unloaded first to make each run
        // open it anew. The first pass shows the point: the list was last made for shells, yet a
        // run without a collection must tell "coin".
        plugins.UnloadPlugin();
        // One library with one calculator is installed, so exactly one result comes back.
        EXPECT_EQ(plugins.RunDatesCalculators(wxS("1999"), c.collection).size(), 1u);
        EXPECT_NE(LastOptions().find(c.told), std::string::npos) << LastOptions();
    }
}

using PluginRunTest = PluginTest;

TEST_F(PluginRunTest, OneLoadServesManyCallsAndEachPluginCallsItsOwnLibrary)
{
    const wxString edit = Install(wxS("edit"));
    const wxString dates = Install(wxS("dates"));
    ASSERT_TRUE(plugins.LoadPlugins());
    ClearLog();
    const wxString input = wxS("<Collection>\r\n\t<ITEM>\r\n\t\t<Title>x</Title>\r\n\t</ITEM>\r\n</Collection>");
    // Echo returns its input unchanged, so mixed-case element names, tabs and CR LF must survive
    // the way to the library and back.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(plugins.RunPlugin(Plugin("Echo"), input), input);
    EXPECT_EQ(plugins.GetLoadedPath(), edit);
    // The log is emptied while the library stays loaded, so the list compared below starts with
    // the first change of library.
    ClearLog();

    // the Dates Calculator leaves its library loaded; the next plug-in loads its own
    const size_t calculator = Plugin("DATES CALCULATOR");
    // The test library answers with the next year: 1999 gives 2000 here, and 0 gives 1 below.
    EXPECT_EQ(vr::ReadDatesCalculatorYear(plugins.RunPlugin(calculator, vr::MakeDatesCalculatorInput(wxS("1999")))),
              wxS("2000"));
    EXPECT_EQ(LastInput(), "<collection>\r\n\t<item>\r\n\t\t<year>1999</year>\r\n\t</item>\r\n</collection>");
    EXPECT_EQ(plugins.GetLoadedPath(), dates);
    EXPECT_EQ(plugins.RunPlugin(Plugin("Mark Title"), input), wxS("<Collection>\r\n\t<ITEM>\r\n\t\t<Title>Marked x</Title>\r\n\t</ITEM>\r\n</Collection>"));
    EXPECT_EQ(plugins.GetLoadedPath(), edit);
    EXPECT_EQ(vr::ReadDatesCalculatorYear(plugins.RunPlugin(calculator, vr::MakeDatesCalculatorInput(wxS("0")))),
              wxS("1"));
    // One library is loaded at a time, so each change opens the next one and tells it its options
    // again: dates, then edit for Mark Title, then dates once more. If dates had stayed loaded
    // beside edit, its second options line would be missing. Had a plug-in called into the library
    // left loaded by the one before, the method lines would name the wrong library.
    EXPECT_EQ(Log(), (std::vector<std::string>{"dates options", "dates Dates", "edit options", "edit MarkTitle",
                                               "dates options", "dates Dates"}));
    plugins.UnloadPlugin();
    EXPECT_EQ(plugins.GetLoadedPath(), wxS(""));

    // nothing to run gives an empty reply and keeps nothing loaded
    struct Case
    {
        const char* name;
        size_t plugin;
    };
    // The first three fail inside or at the library, after it was needed; the last index is one
    // past the list, so there is no library to open.
    const Case failing[] = {
        {"NULL reply", Plugin("Null")},
        {"empty reply", Plugin("Empty")},
        {"missing export", Plugin("Missing")},
        {"no such plug-in", plugins.GetPluginCount()},
    };
    for (const Case& c : failing)
        EXPECT_EQ(plugins.RunPlugin(c.plugin, input), wxS("")) << c.name;
    // Looked at once, after all four runs: a library left behind by an earlier failure would still
    // show here, unless a later run had dropped it.
    EXPECT_EQ(plugins.GetLoadedPath(), wxS(""));
}

TEST_F(PluginRunTest, NoPluginsNoReply)
{
    EXPECT_FALSE(plugins.LoadPlugins());
    EXPECT_EQ(plugins.RunPlugin(0, wxS("<x/>")), wxS(""));
    // Rmdir without flags removes an empty folder only, which fits here because nothing was
    // installed. A missing folder must give the same answer as an empty one.
    wxFileName::Rmdir(Folder());
    EXPECT_FALSE(plugins.LoadPlugins());
}

// --- the plug-in command on the document

namespace {

class PluginCommandTest : public PluginTest
{
protected:
    // The scan itself makes the library log its options and description. Clearing the log
    // afterwards lets tests count only the calls of their own run.
    void SetUp() override
    {
        PluginTest::SetUp();
        Install(wxS("edit"));
        ASSERT_TRUE(plugins.LoadPlugins());
        ClearLog();
        doc.DeleteContents();
    }
    // The list of all collectibles is rebuilt after each addition, so that it includes the new one
    // before a command runs. A container other than 0 must have been added to the collection
    // first.
    vr::CCatalogItem* AddCoin(const wxString& title, int container = 0)
    {
        vr::CCatalogItem* item = doc.GetCollection().CreateCollectible();
        item->SetTitle(title);
        doc.GetCollection().GetContainer(container)->AddItem(item);
        doc.GetCollection().RebuildAllItems();
        return item;
    }
    std::vector<wxString> Titles(int container = 0) const
    {
        std::vector<wxString> titles;
        const vr::CContainer* items = doc.GetCollection().GetContainer(container);
        for (size_t i = 0; i < items->GetCount(); ++i)
            titles.push_back(items->GetAt(i)->GetTitle());
        return titles;
    }
    // The message is reset before the run, so one that tests false afterwards means the command
    // told nothing. The replaced pairs are not cleared: a test that runs several commands has to
    // clear them itself or count them together. Pass nullptr as the selection for a plug-in that
    // runs for all.
    void Run(const char* menuName, vr::CCatalogItem* selected)
    {
        message = vr::CUserMessage();
        vr::RunPluginCommand(
            doc, plugins, Plugin(menuName), selected,
            [this](const vr::CUserMessage& told) {
                // The progress state is copied at the moment of telling, since it is over once the
                // command has returned.
                message = told;
                toldInProgress = host.inProgress;
            },
            [this](vr::CCatalogItem* oldItem, vr::CCatalogItem* newItem) { replaced.emplace_back(oldItem, newItem); });
    }

    TestDoc doc;
    // what the last run had to tell
    vr::CUserMessage message;
    bool toldInProgress = false;
    std::vector<std::pair<vr::CCatalogItem*, vr::CCatalogItem*>> replaced;
};

} // namespace

TEST_F(PluginCommandTest, TheSelectedCollectible)
{
    struct Case
    {
        const char* plugin;
        bool modifiedBefore;
        const char* title;
        unsigned message;
        bool modifiedAfter;
    };
    // Echo appears twice to show that an unchanged reply leaves the modified flag as it was, set
    // or not. An empty, NULL or missing reply is told as a wrong reply, while Garbage, which does
    // answer, gets the other message. In every row but the first the title stays "A", and the loop
    // takes that to mean no replacement.
    const Case cases[] = {
        {"Mark Title", false, "Marked A", 0, true},
        {"Echo", false, "A", 0, false},
        {"Echo", true, "A", 0, true},
        {"Empty", false, "A", vr::msg::kPluginWrongReply, false},
        {"Null", false, "A", vr::msg::kPluginWrongReply, false},
        {"Missing", false, "A", vr::msg::kPluginWrongReply, false},
        {"Garbage", false, "A", vr::msg::kPluginNotRun, false},
    };
    for (const Case& c : cases) {
        doc.DeleteContents();
        vr::CCatalogItem* before = AddCoin(wxS("B"));
        vr::CCatalogItem* item = AddCoin(wxS("A"));
        // Set after the coins were added, and the hints and pairs emptied with it, so that only
        // the effects of the run are judged.
        doc.SetModifiedFlag(c.modifiedBefore);
        doc.hints.clear();
        replaced.clear();

        Run(c.plugin, item);

        EXPECT_EQ(Titles(), (std::vector<wxString>{wxS("B"), U8(c.title)})) << c.plugin;
        // The same pointer, not just the same title: the neighbour must not be rebuilt when one
        // collectible is replaced.
        EXPECT_EQ(doc.GetCollection().GetContainer(0)->GetAt(0), before) << c.plugin;
        EXPECT_EQ(message.id, c.message) << c.plugin;
        // while its progress still shows
        if (c.message)
            EXPECT_TRUE(toldInProgress) << c.plugin;
        EXPECT_EQ(doc.IsModified(), c.modifiedAfter) << c.plugin;
        const bool changed = std::string(c.title) != "A";
        EXPECT_EQ(replaced.size(), changed ? 1u : 0u) << c.plugin;
        EXPECT_EQ(doc.hints, changed ? std::vector<vr::UpdateHint>{vr::UpdateHint::ItemChanged}
                                     : std::vector<vr::UpdateHint>{})
            << c.plugin;
        if (changed) {
            // The old collectible is compared by address only, never read, as it has been replaced
            // by now.
            EXPECT_EQ(replaced[0].first, item);
            EXPECT_EQ(replaced[0].second, doc.GetCollection().GetContainer(0)->GetAt(1));
            // The list of all collectibles must hold the new object at the old position, 1;
            // otherwise it would still point to the replaced one.
            EXPECT_EQ(doc.GetCollection().GetAllItems()->Find(replaced[0].second), 1);
        }
        EXPECT_EQ(plugins.GetLoadedPath(), wxS("")) << c.plugin;
        EXPECT_FALSE(host.inProgress) << c.plugin;
    }
}

TEST_F(PluginCommandTest, ValuesGoOutEntityEncodedAndComeBackDecodedOnce)
{
    // Unencoded, the "<" would open an element inside the title and break the text sent out. The
    // accented letter needs no entity and goes out as its UTF-8 bytes. Decoding the reply once
    // gives back the exact title behind "Marked ".
    vr::CCatalogItem* item = AddCoin(U8("A & B <\"c\"> caf\xC3\xA9"));
    Run("Mark Title", item);
    EXPECT_NE(LastInput().find("<Title>A &amp; B &lt;&quot;c&quot;&gt; caf\xC3\xA9</Title>"), std::string::npos)
        << LastInput();
    EXPECT_EQ(Titles(), std::vector<wxString>{U8("Marked A & B <\"c\"> caf\xC3\xA9")});
}

TEST_F(PluginCommandTest, TheReplacementKeepsWhatTheTextLeavesOutAndItsOwnContainer)
{
    // the collectible lies in a user container while the root container is the current one
    ASSERT_TRUE(doc.GetCollection().AddContainer());
    AddCoin(wxS("root"));
    AddCoin(wxS("first"), 1);
    vr::CCatalogItem* item = AddCoin(wxS("second"), 1);
    // The search results refer to the collectible itself, so replacing it must also exchange this
    // reference. The check below wants the object that now lies at position 1 of the user
    // container.
    doc.GetCollection().GetSearchResults().Add(item);
    Run("Mark Title", item);
    EXPECT_EQ(Titles(0), std::vector<wxString>{wxS("root")});
    EXPECT_EQ(Titles(1), (std::vector<wxString>{wxS("first"), wxS("Marked second")}));
    ASSERT_EQ(doc.GetCollection().GetSearchResults().GetCount(), 1u);
    EXPECT_EQ(doc.GetCollection().GetSearchResults().GetAt(0), doc.GetCollection().GetContainer(1)->GetAt(1));
    EXPECT_FALSE(message);
}

TEST_F(PluginCommandTest, RunForAllReplacesChangedItemsSilentlyWithOneLoad)
{
    AddCoin(wxS("A"));
    AddCoin(wxS("B"));
    AddCoin(wxS("C"));
    // Adding the coins may have left hints; they are dropped so that the comparison below sees
    // only those of the run.
    doc.hints.clear();
    Run("Mark All", nullptr);
    EXPECT_EQ(Titles(), (std::vector<wxString>{wxS("Marked A"), wxS("Marked B"), wxS("Marked C")}));
    EXPECT_EQ(replaced.size(), 3u);
    EXPECT_FALSE(message);
    EXPECT_TRUE(doc.IsModified());
    // Three collectibles, but the options are told once and the method is called three times: the
    // library stays loaded between calls and is let go at the end.
    EXPECT_EQ(CountOf("edit options"), 1u);
    EXPECT_EQ(CountOf("edit MarkTitle"), 3u);
    EXPECT_EQ(host.range, 3u);
    // One hint for the whole run instead of an ItemChanged for each of the three collectibles.
    EXPECT_EQ(doc.hints, std::vector<vr::UpdateHint>{vr::UpdateHint::NodeChanged});
    EXPECT_EQ(plugins.GetLoadedPath(), wxS(""));
    EXPECT_FALSE(host.inProgress);
}

TEST_F(PluginCommandTest, AChangingRunKeepsStoredAndLinkedPicturesThroughTheSave)
{
    vr::CCatalogItem* item = AddCoin(wxS("A"));
    vr::CItemImage stored;
    stored.SetTitle(wxS("face"));
    // The bytes need not form a real picture; they only have to come back unchanged together with
    // their type.
    stored.SetData({0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5}, vr::kPicturePng);
    item->GetImages().Add(stored);
    // one link whose file is there (its bytes go out to the plug-in) and one whose file is gone
    const wxString there = dir.File(wxS("back.jpg"));
    ASSERT_TRUE(vrtest::WriteFile(there, std::string("\xFF\xD8\xFF\xE0 not much of a picture")));
    for (const wxString& url : {there, wxString(wxS("/nowhere/side.png"))}) {
        vr::CItemImage link;
        link.SetLink(true);
        link.SetUrl(url);
        link.SetTitle(wxFileName(url).GetName());
        item->GetImages().Add(link);
    }

    Run("Mark Title", item);
    // The link whose file is gone must not count as a failure, so nothing is told.
    ASSERT_FALSE(message);
    ASSERT_EQ(Titles(), std::vector<wxString>{wxS("Marked A")});

    const wxString path = dir.File(wxS("pictures.tam"));
    ASSERT_TRUE(doc.SaveFile(path));
    // Loading into a second document checks what was really written, not what the first still
    // holds in memory.
    TestDoc again;
    ASSERT_EQ(again.LoadFile(path), vr::DocLoadResult::Loaded);
    const vr::CContainer* root = again.GetCollection().GetContainer(0);
    ASSERT_EQ(root->GetCount(), 1u);
    const vr::CItemImages& images = root->GetAt(0)->GetImages();
    ASSERT_EQ(images.GetCount(), 3u);
    EXPECT_FALSE(images.GetAt(0).IsLink());
    EXPECT_EQ(images.GetAt(0).GetTitle(), wxS("face"));
    EXPECT_EQ(std::vector<uint8_t>(images.GetAt(0).GetData().begin(), images.GetAt(0).GetData().end()),
              (std::vector<uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5}));
    EXPECT_EQ(images.GetAt(0).GetType(), vr::kPicturePng);
    // The stored picture is at index 0, so link i belongs to urls[i - 1]. Both must still be
    // links: for back.jpg the bytes travelled to the plug-in, and taking them over from the reply
    // would turn the link into a stored picture.
    const wxString urls[] = {there, wxS("/nowhere/side.png")};
    for (size_t i = 1; i < 3; ++i) {
        EXPECT_TRUE(images.GetAt(i).IsLink()) << i;
        EXPECT_EQ(images.GetAt(i).GetUrl(), urls[i - 1]) << i;
        // a link's bytes are never stored
        EXPECT_FALSE(images.GetAt(i).HasData()) << i;
    }
    EXPECT_EQ(images.GetAt(1).GetTitle(), wxS("back"));
    EXPECT_EQ(images.GetAt(2).GetTitle(), wxS("side"));
}

// A reply that names a stored picture without bytes that can be read (no "Data", or not
// Base64) keeps the picture as it was, through the save; every entry not taken is told.
TEST_F(PluginCommandTest, PictureEntriesWithoutReadableDataKeepTheStoredPictures)
{
    Install(wxS("pictures"));
    // SetUp has already filled the list, so without Reset the library just installed would not be
    // found.
    plugins.Reset();
    ASSERT_TRUE(plugins.LoadPlugins());
    const std::vector<uint8_t> face{0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5};
    const std::vector<uint8_t> back{0xFF, 0xD8, 0xFF, 0xE0, 9, 8, 7, 6, 5, 4};
    // Both pictures have a path, but are not links: their bytes lie in the collection itself. Path
    // and comment are set so that expectKept can show that more than the bytes is preserved.
    const auto addPictures = [&](vr::CCatalogItem* item) {
        for (const auto& [title, bytes, type] : {std::tuple{wxS("face"), face, vr::kPicturePng},
                                                 std::tuple{wxS("back"), back, vr::kPictureJpeg}}) {
            vr::CItemImage stored;
            stored.SetTitle(title);
            stored.SetUrl(wxString(wxS("/photos/")) + title);
            stored.SetComments(wxS("as it was"));
            stored.SetData(bytes, type);
            item->GetImages().Add(stored);
        }
    };
    const auto bytesOf = [](const vr::CItemImage& image) {
        return std::vector<uint8_t>(image.GetData().begin(), image.GetData().end());
    };
    // Used on the collectible in memory and again after loading. A wrong count ends only this
    // lambda, which keeps the index reads below it in range.
    const auto expectKept = [&](const vr::CCatalogItem* item) {
        const vr::CItemImages& images = item->GetImages();
        ASSERT_EQ(images.GetCount(), 2u);
        EXPECT_EQ(images.GetAt(0).GetTitle(), wxS("face"));
        EXPECT_EQ(bytesOf(images.GetAt(0)), face);
        EXPECT_EQ(images.GetAt(0).GetType(), vr::kPicturePng);
        EXPECT_EQ(images.GetAt(0).GetUrl(), wxS("/photos/face"));
        EXPECT_EQ(images.GetAt(1).GetTitle(), wxS("back"));
        EXPECT_EQ(bytesOf(images.GetAt(1)), back);
        EXPECT_EQ(images.GetAt(1).GetType(), vr::kPictureJpeg);
        EXPECT_EQ(images.GetAt(1).GetComments(), wxS("as it was"));
    };

    vr::CCatalogItem* item = AddCoin(wxS("A"));
    addPictures(item);
    Run("Spoil Pictures", item);
    // the reply went out with both pictures' data
    EXPECT_EQ(LastInput().find("!!not Base64!!"), std::string::npos);
    ASSERT_EQ(Titles(), std::vector<wxString>{wxS("Marked A")});
    // Fetched from the container again, because the run replaced the collectible that "item"
    // points to.
    expectKept(doc.GetCollection().GetContainer(0)->GetAt(0));
    EXPECT_EQ(message.id, vr::msg::kPluginPicturesRefused);
    // The subject names every refused entry, the detail only the stored pictures kept for them. No
    // stored picture is called Ghost, so it is refused with nothing to keep, and the count of 3
    // follows the subject.
    EXPECT_EQ(message.subject, wxS("Ghost\nface\nback"));
    EXPECT_EQ(message.detail, wxS("face\nback"));
    EXPECT_EQ(message.count, 3);
    EXPECT_TRUE(toldInProgress);
    EXPECT_TRUE(doc.IsModified());

    const wxString path = dir.File(wxS("pictures.tam"));
    ASSERT_TRUE(doc.SaveFile(path));
    {
        TestDoc again;
        ASSERT_EQ(again.LoadFile(path), vr::DocLoadResult::Loaded);
        ASSERT_EQ(again.GetCollection().GetContainer(0)->GetCount(), 1u);
        expectKept(again.GetCollection().GetContainer(0)->GetAt(0));
    }

    // over every collectible: the entries under their collectibles' titles, told once at the end
    AddCoin(wxS("B"));
    addPictures(doc.GetCollection().GetContainer(0)->GetAt(1));
    Run("Spoil All Pictures", nullptr);
    // The first coin was marked by the run before and is marked again, hence the doubled word.
    ASSERT_EQ(Titles(), (std::vector<wxString>{wxS("Marked Marked A"), wxS("Marked B")}));
    // Builds the expected lines as "title: picture", with a line break between them but none at
    // the end. The titles are read after the run, so they are the marked ones. Each collectible
    // gives three refused lines and two kept ones.
    wxString expected, expectedKept;
    for (size_t i = 0; i < 2; ++i) {
        const vr::CCatalogItem* done = doc.GetCollection().GetContainer(0)->GetAt(i);
        SCOPED_TRACE(done->GetTitle().utf8_string());
        expectKept(done);
        for (const wxChar* name : {wxS("Ghost"), wxS("face"), wxS("back")})
            expected << (expected.empty() ? wxS("") : wxS("\n")) << done->GetDisplayTitle() << wxS(": ") << name;
        for (const wxChar* name : {wxS("face"), wxS("back")})
            expectedKept << (expectedKept.empty() ? wxS("") : wxS("\n")) << done->GetDisplayTitle() << wxS(": ") << name;
    }
    EXPECT_EQ(message.id, vr::msg::kPluginPicturesRefused);
    EXPECT_EQ(message.subject, expected);
    EXPECT_EQ(message.detail, expectedKept);
    // Two collectibles with three refused entries each: 2 x 3 = 6.
    EXPECT_EQ(message.count, 6);

    // a reply whose entries all read tells nothing
    Run("Mark Title", doc.GetCollection().GetContainer(0)->GetAt(1));
    EXPECT_FALSE(message);
    expectKept(doc.GetCollection().GetContainer(0)->GetAt(1));
}

// A refused entry titled as a stored picture another entry keeps stands for the one of its path:
// every stored picture stays, through the save, and the message names each as kept.
TEST_F(PluginCommandTest, RefusedEntriesTitledAlikeKeepEveryStoredPicture)
{
    Install(wxS("pictures"));
    plugins.Reset();
    ASSERT_TRUE(plugins.LoadPlugins());
    vr::CCatalogItem* item = AddCoin(wxS("A"));
    // The three differ in their last byte only, enough to show when one picture's data ends up
    // under another's title.
    const std::vector<std::vector<uint8_t>> bytes{
        {0x89, 'P', 'N', 'G', 1}, {0x89, 'P', 'N', 'G', 2}, {0x89, 'P', 'N', 'G', 3}};
    const wxChar* const titles[] = {wxS("a"), wxS("b"), wxS("c")};
    for (size_t i = 0; i < 3; ++i) {
        vr::CItemImage stored;
        stored.SetTitle(titles[i]);
        stored.SetUrl(wxString(wxS("C:\\A\\")) + titles[i] + wxS(".png"));
        stored.SetData(bytes[i], vr::kPicturePng);
        item->GetImages().Add(stored);
    }
    // The link has no data that could be unreadable, so it appears in neither list of the message
    // and must still be a link, in its fourth place, after loading.
    vr::CItemImage link;
    link.SetTitle(wxS("lnk"));
    link.SetUrl(wxS("C:\\A\\lnk.png"));
    link.SetLink(true);
    item->GetImages().Add(link);

    Run("Title Pictures Alike", item);
    ASSERT_EQ(replaced.size(), 1u);
    EXPECT_EQ(message.id, vr::msg::kPluginPicturesRefused);
    // The reply calls two entries "a". Matching by title alone would tie both to the first picture
    // and lose "b"; the second is matched by its path instead. So the subject repeats the reply's
    // titles, a, a and c, while the detail gives the stored ones, a, b and c.
    EXPECT_EQ(message.subject, wxS("a\na\nc"));
    EXPECT_EQ(message.detail, wxS("a\nb\nc"));

    const wxString path = dir.File(wxS("alike.tam"));
    ASSERT_TRUE(doc.SaveFile(path));
    TestDoc again;
    ASSERT_EQ(again.LoadFile(path), vr::DocLoadResult::Loaded);
    ASSERT_EQ(again.GetCollection().GetContainer(0)->GetCount(), 1u);
    const vr::CItemImages& images = again.GetCollection().GetContainer(0)->GetAt(0)->GetImages();
    ASSERT_EQ(images.GetCount(), 4u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(images.GetAt(i).GetTitle(), titles[i]);
        EXPECT_EQ(std::vector<uint8_t>(images.GetAt(i).GetData().begin(), images.GetAt(i).GetData().end()), bytes[i]);
    }
    EXPECT_TRUE(images.GetAt(3).IsLink());
    EXPECT_EQ(images.GetAt(3).GetTitle(), wxS("lnk"));
}

// A refused entry keeps the stored picture it stands for when the reply gives it another path, or
// another title, through the save; the message names as kept only what was kept.
TEST_F(PluginCommandTest, ARefusedEntryKeepsItsStoredPictureUnderAnotherPathOrTitle)
{
    Install(wxS("pictures"));
    plugins.Reset();
    ASSERT_TRUE(plugins.LoadPlugins());
    const std::vector<uint8_t> png{0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5};
    struct Case
    {
        const char* plugin;
        const wxChar* coin;
        const wxChar* picture;
        const wxChar* url;
        const wxChar* refused;
    };
    // Each row changes one of the two marks by which an entry is matched. In the first the title
    // still fits and the path does not. In the second the entry comes back as "Marked face", so
    // its title no longer fits the stored "face".
    const Case cases[] = {
        // the path rewritten, as for this system
        {"Move Pictures", wxS("A"), wxS("muenze_f"), wxS("C:\\Bilder\\muenze_f.png"), wxS("muenze_f")},
        // the coin has no title of its own: the picture's title is the one marked
        {"Spoil Pictures", wxS(""), wxS("face"), wxS(""), wxS("Ghost\nMarked face")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plugin);
        doc.DeleteContents();
        vr::CCatalogItem* item = AddCoin(c.coin);
        vr::CItemImage stored;
        stored.SetTitle(c.picture);
        stored.SetUrl(c.url);
        stored.SetData(png, vr::kPicturePng);
        item->GetImages().Add(stored);
        Run(c.plugin, item);
        ASSERT_EQ(replaced.size(), 1u);
        // Run leaves the pairs in place, so the count of 1 would fail in the second case without
        // this.
        replaced.clear();
        EXPECT_EQ(message.id, vr::msg::kPluginPicturesRefused);
        // The subject uses the title from the reply and the detail the stored title: "Marked face"
        // is refused, "face" is kept. Ghost again has no stored picture and is missing from the
        // detail.
        EXPECT_EQ(message.subject, c.refused);
        EXPECT_EQ(message.detail, c.picture);

        const wxString path = dir.File(wxS("moved.tam"));
        ASSERT_TRUE(doc.SaveFile(path));
        TestDoc again;
        ASSERT_EQ(again.LoadFile(path), vr::DocLoadResult::Loaded);
        ASSERT_EQ(again.GetCollection().GetContainer(0)->GetCount(), 1u);
        const vr::CItemImages& images = again.GetCollection().GetContainer(0)->GetAt(0)->GetImages();
        ASSERT_EQ(images.GetCount(), 1u);
        // Title and path must be the stored ones, not those of the refused entry: such an entry
        // changes nothing about the picture it stands for.
        EXPECT_EQ(images.GetAt(0).GetTitle(), c.picture);
        EXPECT_EQ(images.GetAt(0).GetUrl(), c.url);
        EXPECT_EQ(std::vector<uint8_t>(images.GetAt(0).GetData().begin(), images.GetAt(0).GetData().end()), png);
    }
}
