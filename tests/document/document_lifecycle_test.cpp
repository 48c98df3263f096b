// The document's hints and modified flag, node changes, the current container, the defaults of
// a new collection and the updates that follow opening a file.
#include "tests/document/DocTestSupport.h"

#include "base/LangString.h"
#include "base/ProgramDir.h"
#include "base/Settings.h"
#include "kinds/Coin.h"
#include "kinds/KindFactory.h"
#include "model/BuiltInTables.h"
#include "model/Container.h"
#include "model/DocumentAccess.h"
#include "model/ReferenceEntries.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <set>

using namespace doctest;

namespace {

using DocumentLifecycleTest = DocTest;

// Each hint is sent to a document of its own, so the recorded hints and counters start from
// nothing and can be compared exactly rather than as differences.
TEST_F(DocumentLifecycleTest, HintsSetOrClearTheModifiedFlagBeforeTheViewsHearThem)
{
    using vr::UpdateHint;
    const UpdateHint setting[] = {UpdateHint::ItemAdded,
                                  UpdateHint::ItemDeleted,
                                  UpdateHint::UnusedCountriesRemoved,
                                  UpdateHint::UnusedCurrenciesRemoved,
                                  UpdateHint::CountriesUpdated,
                                  UpdateHint::CurrenciesUpdated,
                                  UpdateHint::ContainerAdded,
                                  UpdateHint::ContainerChanged,
                                  UpdateHint::ContainerDeleted,
                                  UpdateHint::ItemsMoved,
                                  UpdateHint::ItemChanged,
                                  UpdateHint::OptionsApplied,
                                  UpdateHint::ModifiedChanged};
    // a code the program does not know is neutral too
    const UpdateHint neutral[] = {UpdateHint::NewOrOpened,   UpdateHint::NodeChanged,     UpdateHint::SelectionMoved,
                                  UpdateHint::ImageBarToggled, UpdateHint::AfterFind, static_cast<UpdateHint>(999)};
    // One hint must cause exactly one modified change: a count of 2 would mean the frame is told
    // twice for a single edit. The hint still reaches the views once, as the recorded list shows.
    for (UpdateHint hint : setting) {
        TestDoc doc;
        doc.UpdateViews(hint);
        EXPECT_TRUE(doc.IsModified()) << hint;
        EXPECT_EQ(doc.hints, std::vector<UpdateHint>{hint});
        EXPECT_EQ(doc.modifiedChanges, 1) << hint;
        // Only the container change among these hints also refreshes the title; the other twelve
        // must leave titleChanges at 0.
        EXPECT_EQ(doc.titleChanges, hint == UpdateHint::ContainerChanged ? 1 : 0) << hint;
    }
    // A neutral hint has to be tried from both states. On a fresh document it must not set the
    // flag, and after SetModifiedFlag(true) it must not clear it. The list ends with two entries
    // because setting the flag adds no hint.
    for (UpdateHint hint : neutral) {
        TestDoc doc;
        doc.UpdateViews(hint);
        EXPECT_FALSE(doc.IsModified()) << hint;
        doc.SetModifiedFlag(true);
        doc.UpdateViews(hint);
        EXPECT_TRUE(doc.IsModified()) << hint;
        EXPECT_EQ(doc.hints, (std::vector<UpdateHint>{hint, hint}));
    }
    // closing leaves the document unmodified even after changes
    TestDoc doc;
    // The change comes first so that the flag is really set when Closing arrives; on a fresh
    // document the final check would pass without Closing doing anything.
    doc.UpdateViews(UpdateHint::ItemChanged);
    doc.UpdateViews(UpdateHint::Closing);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.hints, (std::vector<UpdateHint>{UpdateHint::ItemChanged, UpdateHint::Closing}));
}

TEST_F(DocumentLifecycleTest, ContainerChangeRebuildsTheStatisticsList)
{
    TestDoc doc;
    doc.DeleteContents();
    vr::CContainer* box = doc.GetCollection().AddContainer();
    box->AddItem(new FieldedItem(wxS("in box")));
    // AddItem goes straight to the container and sends no hint, so both lists are rebuilt by hand.
    // The count of 1 that follows is the known start; without it, the 0 at the end could simply
    // mean that the list was never filled.
    doc.GetCollection().RebuildAllItems();
    doc.GetCollection().RebuildStatisticsItems();
    ASSERT_EQ(doc.GetCollection().GetStatisticsItems()->GetCount(), 1u);
    // Taking the container out of the statistics is followed by no manual rebuild here. The list
    // can lose its one item only through what UpdateViews does for ContainerChanged.
    box->SetUseInStatistics(false);
    doc.UpdateViews(vr::UpdateHint::ContainerChanged);
    EXPECT_EQ(doc.GetCollection().GetStatisticsItems()->GetCount(), 0u);
}

TEST_F(DocumentLifecycleTest, ModifiedFlagTellsTheFrameOnlyOfChanges)
{
    TestDoc doc;
    // The second identical call is not a change, so the count stays at 1; clearing the flag then
    // makes it 2.
    doc.SetModifiedFlag(true);
    doc.SetModifiedFlag(true);
    EXPECT_EQ(doc.modifiedChanges, 1);
    doc.SetModifiedFlag(false);
    EXPECT_EQ(doc.modifiedChanges, 2);
    EXPECT_TRUE(doc.hints.empty()); // the views are not told
}

TEST_F(DocumentLifecycleTest, ChangeView)
{
    TestDoc doc;
    doc.ChangeView(0); // the kind selected already
    EXPECT_TRUE(doc.hints.empty());
    doc.ChangeView(5);
    EXPECT_EQ(doc.GetCurrentNodeKind(), 5);
    EXPECT_EQ(doc.hints, std::vector<vr::UpdateHint>{vr::UpdateHint::NodeChanged});
    // With false as second argument the node still changes but no hint is sent, so the list keeps
    // the single NodeChanged from the call before.
    doc.ChangeView(6, false);
    EXPECT_EQ(doc.GetCurrentNodeKind(), 6);
    EXPECT_EQ(doc.hints.size(), 1u);
    // While the document is busy ChangeView is refused outright: the node stays at 6. Changing
    // nodes never counts as an edit, which the last check covers for all the calls above.
    doc.SetBusy(true); // a file is being read or written
    doc.ChangeView(7);
    EXPECT_EQ(doc.GetCurrentNodeKind(), 6);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentLifecycleTest, CurrentContainerFollowsTheNodeKind)
{
    TestDoc doc;
    doc.DeleteContents();
    struct Case
    {
        int containers; // the root included
        int node;
        int index;
    };
    // Container nodes start at 43 for index 1, so the index is the node less 42: node 92 gives 50
    // and node 44 gives 2. The root, index 0, answers for everything else: nodes below 43, and
    // container nodes past the end, such as 45 with three containers, where index 3 does not
    // exist.
    const Case cases[] = {
        {1, 43, 0}, {1, 0, 0}, {51, 42, 0}, {51, 43, 1}, {51, 92, 50}, {51, 20, 0}, {3, 45, 0}, {3, 44, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.containers << " containers, node " << c.node);
        // The cases share one document, which is shrunk or grown to the wanted count. Containers
        // go from the end, so the root at index 0 is never deleted. The last case leaves three
        // containers, which the checks after the loop rely on.
        while (doc.GetCollection().GetContainerCount() > c.containers)
            doc.GetCollection().DeleteContainer(doc.GetCollection().GetLastContainerIndex());
        while (doc.GetCollection().GetContainerCount() < c.containers)
            doc.GetCollection().AddContainer();
        doc.GetView().GetCurrentNode().Set(static_cast<vr::NodeKind>(c.node));
        EXPECT_EQ(doc.GetCurrentContainerIndex(), c.index);
        EXPECT_EQ(doc.GetCurrentContainer(), doc.GetCollection().GetContainer(c.index));
    }
    doc.GetCollection().SetCollectionKind(2);
    doc.GetView().GetCurrentNode().Set(5);
    // View settings are kept in blocks of 43 nodes for each collection kind, so kind 2 with node 5
    // gives 86 + 5 = 91.
    EXPECT_EQ(doc.GetViewSettingsIndex(), 2 * 43 + 5);

    // the container holding an item, else the current one
    auto* item = new FieldedItem(wxS("x"));
    // Node 5 is still current and is no container node, so the current container is the root.
    // Getting container 2 back therefore proves that the item was searched for and not answered by
    // the fallback.
    doc.GetCollection().GetContainer(2)->AddItem(item);
    EXPECT_EQ(doc.FindItemContainer(item), doc.GetCollection().GetContainer(2));
    // This item is in no container, so the answer has to follow the current node: 44 gives
    // container 2, and 0 gives the root.
    FieldedItem stray;
    doc.GetView().GetCurrentNode().Set(44);
    EXPECT_EQ(doc.FindItemContainer(&stray), doc.GetCollection().GetContainer(2));
    doc.GetView().GetCurrentNode().Set(0);
    EXPECT_EQ(doc.FindItemContainer(&stray), doc.GetCollection().GetRootContainer());
}

std::vector<wxString> Names(const vr::CQualityList& list)
{
    std::vector<wxString> names;
    for (size_t i = 0; i < list.GetCount(); ++i)
        names.push_back(list.GetNameAt(i));
    return names;
}

// Coin and banknote grades describe a piece of their grade with a paragraph of the string table
// (a language file may translate it); the grades of other kinds have none.
TEST_F(DocumentLifecycleTest, BuiltInGradesCarryTheirDescriptions)
{
    // Grade i takes the string with id firstId + i, for i below described. For coins and banknotes
    // that is one less than the number of grades, because the last grade stands for an unspecified
    // quality and has a comment of another sort.
    struct Case
    {
        vr::CollectionKind kind;
        size_t described;
        unsigned firstId;
        size_t grades;
    };
    const Case cases[] = {
        {vr::kKindCoin, 11, vr::kIdsCoinGradeDescriptions, 12},
        {vr::kKindBanknote, 9, vr::kIdsBanknoteGradeDescriptions, 10},
        {vr::kKindStamp, 0, 0, 8},
        {vr::kKindCustom, 0, 0, 8},
    };
    vr::WriteSettingInt(wxS("Settings"), wxS("NewLoadCountries"), 0);
    vr::WriteSettingInt(wxS("Settings"), wxS("NewLoadCurrencies"), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        TestDoc doc;
        // The kind is set before the defaults are added because it decides which grades are built
        // in. It survives DeleteContents, as the differing grade counts show.
        doc.GetCollection().SetCollectionKind(c.kind);
        doc.DeleteContents();
        doc.AddNewCollectionDefaults();
        const vr::CQualityList& grades = doc.GetCollection().GetQualities();
        ASSERT_EQ(grades.GetCount(), c.grades);
        std::set<wxString> seen;
        // The last grade is left out of the loop. For coins, i runs from 0 to 10 and the twelfth
        // grade, N/A, is checked in NewCollectionDefaults.
        for (size_t i = 0; i + 1 < grades.GetCount(); ++i) {
            const wxString text = grades.GetAt(i)->GetCommentsRef().GetText();
            if (i >= c.described) {
                EXPECT_TRUE(text.empty()) << i;
                continue;
            }
            EXPECT_EQ(text, vr::CLangString(c.firstId + unsigned(i)).GetText()) << i;
            // If a string were absent from the table, both sides of the comparison above could be
            // equally empty. The minimum length makes sure that there is a real paragraph.
            EXPECT_GT(text.length(), 80u) << i;
            seen.insert(text);
        }
        EXPECT_EQ(seen.size(), c.described); // a paragraph of its own for every grade
    }

    // with a language file active the grades take its text
    const vrtest::TempDir program;
    ASSERT_TRUE(wxFileName::Mkdir(program.Path() + wxS("Lng"), 0700));
    // The two keys are the string ids of the first coin grade and the first banknote grade, so one
    // file serves both kinds and a mix-up between them would show.
    ASSERT_TRUE(vrtest::WriteFile(program.Path() + wxS("Lng/Test.lng"),
                                  "[MenuItems]\n14710=Parfaite.\n14730=Neuf.\n"));
    // The program folder has to be redirected before the language is chosen, since Lng/Test.lng
    // exists only in the temporary folder.
    vr::SetProgramDirOverride(program.Path());
    ASSERT_TRUE(vr::SetInterfaceLanguage(wxS("Test")));
    for (vr::CollectionKind kind : {vr::kKindCoin, vr::kKindBanknote}) {
        TestDoc doc;
        doc.GetCollection().SetCollectionKind(kind);
        doc.DeleteContents();
        doc.AddNewCollectionDefaults();
        EXPECT_EQ(doc.GetCollection().GetQualities().GetAt(0)->GetCommentsRef().GetText(),
                  kind == vr::kKindCoin ? wxS("Parfaite.") : wxS("Neuf."));
    }
    // The language and the program folder are not part of a document and outlive this test, so
    // both are put back for the tests that run after it.
    vr::SetInterfaceLanguage(wxString());
    vr::SetProgramDirOverride(wxString());
}

TEST_F(DocumentLifecycleTest, NewCollectionDefaults)
{
    {
        TestDoc doc;
        doc.GetCollection().SetCollectionKind(vr::kKindCoin);
        doc.DeleteContents();
        doc.AddNewCollectionDefaults();
        const std::vector<wxString> grades = Names(doc.GetCollection().GetQualities());
        ASSERT_EQ(grades.size(), 12u);
        EXPECT_EQ(grades.front(), wxS("MS-70"));
        EXPECT_EQ(grades.back(), wxS("N/A"));
        // The last grade's comment names the kind of piece: "coin" here and "disc" in the next
        // block.
        EXPECT_EQ(doc.GetCollection().GetQualities().GetAt(11)->GetCommentsRef().GetText(), wxS("Quality is unspecified for given coin."));
        EXPECT_GT(doc.GetCollection().GetCountries().GetCount(), 100u);
        EXPECT_GT(doc.GetCollection().GetCurrencies().GetCount(), 10u);
        EXPECT_FALSE(doc.IsModified()); // the silent updates send no hint
        EXPECT_TRUE(doc.hints.empty());
    }
    {
        // a disc collection has no countries and no currencies to fill
        TestDoc doc;
        doc.GetCollection().SetCollectionKind(vr::kKindDisc);
        doc.DeleteContents();
        doc.AddNewCollectionDefaults();
        EXPECT_EQ(doc.GetCollection().GetQualities().GetCount(), 8u);
        EXPECT_EQ(doc.GetCollection().GetQualities().GetAt(7)->GetCommentsRef().GetText(), wxS("Quality is unspecified for given disc."));
        EXPECT_EQ(doc.GetCollection().GetCountries().GetCount(), 0u);
        EXPECT_EQ(doc.GetCollection().GetCurrencies().GetCount(), 0u);
    }
    {
        // Each table has its own setting. A banknote collection would otherwise get 10 grades, so
        // the 0 below comes from the setting, while the currencies, not switched off, are still
        // filled.
        vr::WriteSettingInt(wxS("Settings"), wxS("NewLoadQuality"), 0);
        vr::WriteSettingInt(wxS("Settings"), wxS("NewLoadCountries"), 0);
        TestDoc doc;
        doc.GetCollection().SetCollectionKind(vr::kKindBanknote);
        doc.DeleteContents();
        doc.AddNewCollectionDefaults();
        EXPECT_EQ(doc.GetCollection().GetQualities().GetCount(), 0u);
        EXPECT_EQ(doc.GetCollection().GetCountries().GetCount(), 0u);
        EXPECT_GT(doc.GetCollection().GetCurrencies().GetCount(), 10u);
    }
}

// A built-in currency whose name has an origin text.
int CurrencyWithOrigin()
{
    // The row is looked up instead of fixed, so the tests keep working when the built-in table is
    // reordered. The first match is enough; callers assert that the result is not -1 before using
    // it as an index.
    for (int i = 0; i < vr::GetBuiltInCurrencyCount(); ++i)
        if (!vr::GetBuiltInCurrencyName(i).empty() && !vr::GetBuiltInCurrencyNameOrigin(i).empty())
            return i;
    return -1;
}

// The window's part of an open runs between the read and the open-time updates; a failed read
// runs no updates.
TEST_F(DocumentLifecycleTest, OpenHearsTheLoadBeforeTheUpdates)
{
    const int row = CurrencyWithOrigin();
    ASSERT_GE(row, 0);
    const std::string name(vr::GetBuiltInCurrencyName(row).utf8_str());
    // The currency is stored by name without its origin text. That gap is what the updates fill on
    // opening, and so what makes the modified flag a usable sign that they have run.
    const Bytes file = Concat({Header(13, "Ann", "Coins", 2, 0), {1}, DWord(1), ContainerRecord("Coins", {}),
                               ListRecord(0, {CurrencyEntry(name)}), ListRecord(0), ListRecord(0), ListRecord(0),
                               Concat({{1}, DWord(0)}), Str("C"), Str("Cs"), Str("t"), Bytes(15 * 4, 0), DWord(1),
                               DWord(1), Str(""), Str(""), {2, 0}});
    const wxString path = Put(file);
    const struct
    {
        const char* what;
        wxString path;
        vr::DocLoadResult result;
        unsigned message;
        bool updated;
    } cases[] = {
        {"a whole file", path, vr::DocLoadResult::Loaded, 0, true},
        {"a file that is not there", dir.File(wxS("gone.tam")), vr::DocLoadResult::Failed, vr::msg::kFileUnreadable,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestDoc doc;
        std::vector<std::string> heard;
        // The callback looks at the document in the middle of OpenFile. Its check of the flag
        // fixes the order: were the updates to run first, the document would already be modified
        // here.
        const vr::DocLoadResult result =
            doc.OpenFile(c.path, [&](vr::DocLoadResult loaded, const vr::CUserMessage& message) {
                heard.push_back("loaded");
                EXPECT_EQ(loaded, c.result);
                EXPECT_EQ(message.id, c.message);
                // The path is compared only when there is a message, since a successful load has
                // no subject to report.
                if (c.message)
                    EXPECT_EQ(message.subject, c.path);
                // nothing updated yet
                EXPECT_FALSE(doc.IsModified());
            });
        EXPECT_EQ(result, c.result);
        // The callback is heard exactly once, for a failed read as well, so a window can rely on
        // it to finish its part in both cases.
        EXPECT_EQ(heard, std::vector<std::string>{"loaded"});
        // the updates filled the currency's origin, which marks the document modified
        EXPECT_EQ(doc.IsModified(), c.updated);
    }
}

TEST_F(DocumentLifecycleTest, OpeningFillsCurrencyOriginsAndDonatorContacts)
{
    const int row = CurrencyWithOrigin();
    ASSERT_GE(row, 0);
    const std::string name(vr::GetBuiltInCurrencyName(row).utf8_str());
    // Beside the built-in currency stands one of the user's own, which has no row in the table to
    // take an origin from.
    const Bytes file = Concat({Header(13, "Ann", "Coins", 2, 0), {1}, DWord(1), ContainerRecord("Coins", {}),
                               ListRecord(0, {CurrencyEntry(name), CurrencyEntry("Zzz private")}), ListRecord(0),
                               ListRecord(0), ListRecord(0), Concat({{1}, DWord(0)}), Str("C"), Str("Cs"), Str("t"),
                               Bytes(15 * 4, 0), DWord(1), DWord(1), Str(""), Str(""), {2, 0}});
    const wxString path = Put(file);
    {
        TestDoc doc;
        ASSERT_EQ(doc.OpenFile(path), vr::DocLoadResult::Loaded);
        const vr::CCurrencyEntry* currency = doc.GetCollection().GetCurrencies().FindEntryByName(vr::GetBuiltInCurrencyName(row));
        ASSERT_NE(currency, nullptr);
        EXPECT_EQ(currency->GetNameOrigin(), vr::GetBuiltInCurrencyNameOrigin(row));
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.GetPathName(), path);
        EXPECT_EQ(doc.GetCurrentNodeKind(), vr::kNodeCollection);
        EXPECT_EQ(host.range, 2u + 6u); // the items and lists of the file, and six steps for the updates
        EXPECT_FALSE(host.inProgress);

        // a second run finds nothing to fill: the origin there stays
        EXPECT_FALSE(doc.FillCurrencyNameOrigins());
    }
    {
        // With this update switched off the same file keeps its empty origin and opens unmodified,
        // which shows that the flag in the block above came from filling the origin and not from
        // reading.
        vr::WriteSettingInt(wxS("Settings"), wxS("OpenUpdateCurrencies"), 0);
        TestDoc doc;
        ASSERT_EQ(doc.OpenFile(path), vr::DocLoadResult::Loaded);
        EXPECT_TRUE(doc.GetCollection().GetCurrencies().FindEntryByName(vr::GetBuiltInCurrencyName(row))->GetNameOrigin().empty());
        EXPECT_FALSE(doc.IsModified());
    }

    // donators that are no contacts become contacts, sorted by name
    TestDoc doc;
    doc.DeleteContents();
    for (const char* donator : {"Mia", "", "Bob", "Mia"}) {
        auto* item = new FieldedItem(wxS("x"));
        item->donator = wxString::FromUTF8(donator);
        doc.GetCollection().GetRootContainer()->AddItem(item);
    }
    // The items were put straight into the root container, so the collection's list of all items
    // is brought up to date before the donators are gathered.
    doc.GetCollection().RebuildAllItems();
    // Zoe is a contact already and no item names her. She must stay, and the new names are sorted
    // in with her: Bob, Mia, Zoe. The repeated Mia and the empty donator add nothing, hence 3.
    doc.GetCollection().GetOrAddContact(wxS("Zoe"));
    EXPECT_TRUE(doc.AddDonatorContacts());
    EXPECT_TRUE(doc.IsModified());
    ASSERT_EQ(doc.GetCollection().GetContacts().GetCount(), 3u);
    EXPECT_EQ(doc.GetCollection().GetContacts().GetNameAt(0), wxS("Bob"));
    EXPECT_EQ(doc.GetCollection().GetContacts().GetNameAt(2), wxS("Zoe"));
    // The flag is cleared so that the second run can be judged alone: with every donator a contact
    // by now, it must return false and leave the document unmodified.
    doc.SetModifiedFlag(false);
    EXPECT_FALSE(doc.AddDonatorContacts());
    EXPECT_FALSE(doc.IsModified());

    // the same through collectibles that give their stored texts: repeats and empty ones skipped
    TestDoc coins;
    coins.DeleteContents();
    for (const char* donator : {"Mia", "", "Ann", "Mia", "Ann"}) {
        auto* coin = new vr::CCoin;
        coin->SetDonator(wxString::FromUTF8(donator));
        coins.GetCollection().GetRootContainer()->AddItem(coin);
    }
    coins.GetCollection().RebuildAllItems();
    EXPECT_TRUE(coins.AddDonatorContacts());
    // Five coins give two contacts: Mia and Ann each count once and the empty donator is skipped.
    // Mia came first among the coins, so Ann at index 0 shows the sorting.
    ASSERT_EQ(coins.GetCollection().GetContacts().GetCount(), 2u);
    EXPECT_EQ(coins.GetCollection().GetContacts().GetNameAt(0), wxS("Ann"));
    EXPECT_EQ(coins.GetCollection().GetContacts().GetNameAt(1), wxS("Mia"));
}

TEST_F(DocumentLifecycleTest, CountriesTakeTheTableDatesWithoutBecomingModified)
{
    TestDoc doc;
    doc.GetCollection().SetCollectionKind(vr::kKindCoin);
    doc.DeleteContents();
    doc.UpdateCountriesFromTable(); // no countries: nothing happens
    // The test needs a row with both a name to match and a bank address to become a link. The
    // bound is checked first, so the loop cannot read past the table, and the assertion after it
    // catches a table without such a row.
    int row = 0;
    while (row < vr::GetBuiltInCountryCount() &&
           (vr::GetBuiltInCountryName(row).empty() || vr::GetBuiltInCountryBankUrl(row).empty()))
        ++row;
    ASSERT_LT(row, vr::GetBuiltInCountryCount());
    auto* country = new vr::CCountryEntry();
    country->SetTitle(vr::GetBuiltInCountryName(row));
    doc.GetCollection().GetCountries().Add(country);
    doc.UpdateCountriesFromTable();
    EXPECT_EQ(country->GetFromYear(), vr::GetBuiltInCountryFromYear(row));
    EXPECT_EQ(country->GetToYear(), vr::GetBuiltInCountryToYear(row));
    const size_t links = country->GetLinks().GetCount();
    ASSERT_GE(links, 1u);
    EXPECT_EQ(country->GetLinks().GetAt(0).GetUrl(), vr::GetBuiltInCountryBankUrl(row));
    // A second update must recognise the link it added before; otherwise the list would grow each
    // time a file is opened.
    doc.UpdateCountriesFromTable();
    EXPECT_EQ(country->GetLinks().GetCount(), links);
    // Unlike a filled currency origin, dates and links taken from the table do not count as an
    // edit.
    EXPECT_FALSE(doc.IsModified());
}

} // namespace

// Opening applies the updates of the settings; a file whose collection they leave as it is
// opens unmodified and would be saved byte for byte as read.
TEST_F(DocumentLifecycleTest, SavedCollectionsOpenUnmodified)
{
    vr::InstallKindFactory();
    wxArrayString files;
    wxDir::GetAllFiles(vrtest::TestDataDir() + wxS("/golden/doc"), &files, wxS("*.tam"), wxDIR_FILES);
    // The order in which a folder is listed depends on the file system; sorting gives each run the
    // same order.
    files.Sort();
    // Without this check an empty or misplaced folder would let the test pass with no file opened.
    ASSERT_FALSE(files.empty());
    for (const wxString& file : files) {
        SCOPED_TRACE(std::string(file.utf8_str()));
        TestDoc doc;
        int heard = 0;
        ASSERT_EQ(doc.OpenFile(file,
                               [&heard](vr::DocLoadResult result, const vr::CUserMessage& message) {
                                   ++heard;
                                   EXPECT_EQ(result, vr::DocLoadResult::Loaded);
                                   EXPECT_FALSE(message);
                               }),
                  vr::DocLoadResult::Loaded);
        EXPECT_EQ(heard, 1);
        EXPECT_FALSE(doc.IsModified());
        // The flag alone would miss a document that became modified and was then reset during
        // opening; the count of changes shows that it was never touched.
        EXPECT_EQ(doc.modifiedChanges, 0);
        // Writing the document back and comparing the bytes finds changes made by reading or by
        // the updates that set no flag.
        EXPECT_EQ(Stored(doc), vrtest::ReadFile(file));
    }
}

namespace {

// Another flag database: the countries take their flags from it, the views repaint, and the
// collection, whose file holds no flags, stays unmodified.
TEST_F(DocumentLifecycleTest, AnotherFlagDatabaseGivesTheCountriesTheirFlagsAgain)
{
    wxFileName::Mkdir(dir.File(wxS("Flags")), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // The number in the section name is the flag index given to the countries listed in it, so
    // Atlantis gets 2 here and Mu has no flag. The second file moves both to 7 and writes atlantis
    // in lower case, so names have to match whatever their case.
    ASSERT_TRUE(vrtest::WriteFile(dir.File(wxS("Flags/one.ini")),
                                  "[Description]\nCount=3\n[Icon2]\nCount=1\n1=Atlantis\n"));
    ASSERT_TRUE(vrtest::WriteFile(dir.File(wxS("Flags/two.ini")),
                                  "[Description]\nCount=8\n[Icon7]\nCount=2\n1=atlantis\n2=Mu\n"));
    // A guard puts the program folder back and drops the loaded flag map even when an assertion
    // leaves the test early. It is declared before the document and so is destroyed after it.
    struct DataFolder
    {
        explicit DataFolder(const wxString& path) { vr::SetProgramDirOverride(path); }
        ~DataFolder()
        {
            vr::SetProgramDirOverride(wxString());
            vr::ResetCountryFlagMap();
        }
    } data(dir.Path());
    // The map is reset after the folder and file name are set, so that the next lookup reads from
    // the new database and not from a map loaded earlier.
    vr::SetCountryFlagFileName(wxS("one.ini"));
    vr::ResetCountryFlagMap();
    TestDoc doc;
    doc.DeleteContents();
    for (const wxChar* name : {wxS("Atlantis"), wxS("Mu"), wxS("Lemuria")}) {
        auto* country = new vr::CCountryEntry();
        country->SetTitle(name);
        doc.GetCollection().GetCountries().Add(country);
    }
    auto flags = [&doc] {
        std::vector<int> out;
        for (const vr::CCountryEntry* country : doc.GetCollection().GetCountries())
            out.push_back(country->GetFlagIndex());
        return out;
    };
    // The constant goes through int16_t to get the same signed value that GetFlagIndex returns for
    // a country without a flag.
    const int none = static_cast<int16_t>(vr::kNoFlag);
    EXPECT_EQ(flags(), (std::vector<int>{2, none, none}));

    vr::SetCountryFlagFileName(wxS("two.ini"));
    vr::ResetCountryFlagMap();
    // Earlier hints are dropped so that the list compared below holds only what
    // ResolveCountryFlags sends.
    doc.hints.clear();
    doc.ResolveCountryFlags();
    // Atlantis moves from 2 to 7, Mu gains a flag, and Lemuria, which neither database lists,
    // stays without one.
    EXPECT_EQ(flags(), (std::vector<int>{7, 7, none}));
    EXPECT_EQ(doc.hints, std::vector<vr::UpdateHint>{vr::UpdateHint::NodeChanged});
    EXPECT_FALSE(doc.IsModified());
}

} // namespace
