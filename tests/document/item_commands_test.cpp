// The item and reference-entry commands on the document: their enabling and check marks per
// collection kind and node kind, Delete with and without a recycle bin, Duplicate's settings and
// Remove Unused, and the edits of an object that tell the views once.
#include "tests/document/DocTestSupport.h"

#include "document/ItemCommands.h"
#include "base/SettingsStore.h"
#include "model/Container.h"
#include "kinds/Coin.h"
#include "model/ItemEditor.h"
#include "model/ItemImage.h"
#include "model/ItemStatus.h"
#include "model/ReferenceEntries.h"
#include "tests/model/CatalogTestSupport.h"

#include <algorithm>
#include <memory>

using namespace doctest;
using vr::CommandState;
using vr::DeleteOutcome;
namespace ic = vr::itemcmd;

namespace {

// A statistics row.
class StatsRow : public FieldedItem
{
public:
    // The kind is what sets this row apart from a collectible: Delete and Duplicate are disabled
    // for it, and DeleteItem answers NothingToDo.
    int GetKind() const override { return vr::kItemStatistics; }
};

// Stands in for the dialogs whose windows register the commands' handlers.
class NoDialogs
{
public:
    // Registers handlers that do nothing. For the enabling it matters that a handler exists, not
    // what it returns.
    NoDialogs()
    {
        vr::SetCommandHandler(ic::kFind, [](const vr::CommandContext&) { return false; });
        vr::SetCommandHandler(ic::kExport, [](const vr::CommandContext&) { return false; });
        vr::SetCommandHandler(ic::kImport, [](const vr::CommandContext&) { return false; });
        // The handler captures this and calls the virtual RunNewStatus, so a derived class can
        // play the user's answer. Without a selection, or when the dialog is cancelled, it stops
        // before ApplyNewStatus and nothing is changed.
        vr::SetCommandHandler(ic::kSetNewStatus, [this](const vr::CommandContext& context) {
            vr::CStatusHistoryEntry entry;
            return context.selected && RunNewStatus(*context.selected, entry) &&
                   vr::ApplyNewStatus(context.doc, *context.selected, entry);
        });
    }
    // The registrations outlast the object unless they are taken back, and the one for
    // kSetNewStatus would then call through a dangling this.
    virtual ~NoDialogs()
    {
        for (int command : {ic::kFind, ic::kExport, ic::kImport, ic::kSetNewStatus})
            vr::SetCommandHandler(command, nullptr);
    }
    // Answers like a cancelled dialog. LendingDialogs overrides it to fill in the entry and
    // confirm.
    virtual bool RunNewStatus(vr::CCatalogItem&, vr::CStatusHistoryEntry&) { return false; }
};

// Fills in the item before it joins the container. The returned pointer is for the test to look
// at; the item stays with the container.
FieldedItem* AddItem(vr::CContainer* container, const wxString& title, uint32_t index, const wxString& country = {})
{
    auto* item = new FieldedItem(title);
    item->index = index;
    item->country = country;
    container->AddItem(item);
    return item;
}

// The kind makes the container the recycle bin, not its name. In the tests here it is the first
// container added beside the root, which is why the bin's node is kNodeFirstContainer.
vr::CContainer* AddBin(TestDoc& doc)
{
    vr::CContainer* bin = doc.GetCollection().AddContainer();
    bin->SetName(wxS("Recycle bin"));
    bin->SetKind(vr::kContainerRecycleBin);
    return bin;
}

// Adds a country as a reference entry. Collectibles name it by the text in their country field, so
// an item fits the entry when both texts are the same.
vr::CCountryEntry* AddCountry(TestDoc& doc, const wxString& name)
{
    auto* entry = new vr::CCountryEntry;
    entry->SetTitleText(name);
    doc.GetCollection().GetCountries().Add(entry);
    return entry;
}

class ItemCommandsTest : public DocTest
{
protected:
    // Answers each question with yes until a test sets answer to wxNO, and records the questions
    // and the progress for the checks.
    AnsweringHost yes;
};

TEST_F(ItemCommandsTest, EnablingAndCheckMarksFollowTheKindTheNodeAndTheSelection)
{
    enum Selection
    {
        None,
        Collectible,
        Stats,
    };
    struct Case
    {
        vr::CollectionKind kind;
        vr::NodeKind node;
        Selection selection;
        int command;
        CommandState expected;
    };
    // The first value is enabled, the second checked. A view's own node gives {false, true}: the
    // mark shows where the user is, and there is nothing to switch to.
    const CommandState off{false, false};
    const CommandState on{true, false};
    const CommandState checked{false, true};
    const Case cases[] = {
        // the View switches: disabled and checked on their own node, unchecked elsewhere
        {vr::kKindCoin, vr::kNodeCollection, None, 32793, checked},
        {vr::kKindCoin, vr::kNodeCollection, None, 32909, checked}, // Movies: any kind's id shows node 0
        {vr::kKindCoin, vr::kNodeStatistics, None, 32793, on},
        {vr::kKindCoin, vr::kNodeCurrencies, None, ic::kViewCurrencies, checked},
        {vr::kKindCoin, vr::kNodeCollection, None, ic::kViewCurrencies, on},
        {vr::kKindPoster, vr::kNodeCollection, None, ic::kViewCurrencies, off}, // no currencies
        {vr::kKindDisc, vr::kNodeCollection, None, ic::kViewCountries, off},    // no countries
        {vr::kKindCoin, vr::kNodeCountries, None, ic::kViewCountries, checked},
        {vr::kKindCoin, vr::kNodeQualities, None, ic::kViewQuality, checked},
        {vr::kKindCoin, vr::kNodeContacts, None, ic::kViewContacts, checked},
        {vr::kKindDisc, vr::kNodeCollection, None, ic::kViewContacts, on},
        {vr::kKindCoin, vr::kNodeStatistics, None, ic::kCollectionStatistics, on}, // always, never checked
        // commands on the selection
        {vr::kKindCoin, vr::kNodeCollection, None, ic::kDelete, off},
        {vr::kKindCoin, vr::kNodeCollection, Collectible, ic::kDelete, on},
        {vr::kKindCoin, vr::kNodeStatistics, Stats, ic::kDelete, off},
        {vr::kKindCoin, vr::kNodeCollection, Collectible, ic::kDuplicate, on},
        {vr::kKindCoin, vr::kNodeStatistics, Stats, ic::kDuplicate, off},
        {vr::kKindCoin, vr::kNodeWithoutYear, Collectible, ic::kDuplicate, on},
        // new collectibles always; reference entries wait for their editor pages
        {vr::kKindDisc, vr::kNodeStatistics, None, 32790, on},
        {vr::kKindCoin, vr::kNodeCollection, None, ic::kNewCountry, off},
        {vr::kKindCoin, vr::kNodeCollection, None, ic::kNewContact, off},
        // commands whose page or dialog is not plugged in stay disabled
        {vr::kKindCoin, vr::kNodeCollection, Collectible, ic::kComments, off},
        {vr::kKindCoin, vr::kNodeCollection, Collectible, ic::kAddImages, off},
        {vr::kKindCoin, vr::kNodeCollection, Collectible, ic::kSetNewStatus, off},
        {vr::kKindCoin, vr::kNodeCollection, None, ic::kFind, off},
        {vr::kKindCoin, vr::kNodeCollection, None, ic::kImport, off},
        {vr::kKindCoin, vr::kNodeCollection, Collectible, ic::kExport, off},
        {vr::kKindCoin, vr::kNodeCollection, Collectible, ic::kEditCountry, off},
        {vr::kKindCoin, vr::kNodeCollection, Collectible, ic::kGetInfoFromWeb, off},
        // Remove Unused: a list with entries, of a kind that has it
        {vr::kKindCoin, vr::kNodeCollection, None, ic::kRemoveUnusedCountries, on},
        {vr::kKindDisc, vr::kNodeCollection, None, ic::kRemoveUnusedCountries, off},
        {vr::kKindCoin, vr::kNodeCollection, None, ic::kRemoveUnusedCurrencies, off}, // the list is empty
    };
    for (const Case& c : cases) {
        // Each case gets its own document, so that neither kind nor node carries over. The one
        // country makes Remove Unused Countries available for coins, while the currencies stay
        // empty and keep their command disabled.
        TestDoc doc;
        doc.GetCollection().SetCollectionKind(c.kind);
        AddCountry(doc, wxS("Peru"));
        FieldedItem* item = AddItem(doc.GetCollection().GetRootContainer(), wxS("Sol"), 1, wxS("Peru"));
        StatsRow row;
        doc.GetView().GetCurrentNode().Set(c.node);
        // The statistics row lies in no container; the command state is asked for it as for a
        // selected row. None passes a null pointer, which stands for no selection.
        const vr::CCatalogItem* selected = c.selection == Collectible ? item : c.selection == Stats ? &row : nullptr;
        EXPECT_EQ(vr::GetItemCommandState(c.command, doc, selected), c.expected)
            << "kind " << int(c.kind) << " node " << int(c.node) << " command " << c.command;
    }
}

TEST_F(ItemCommandsTest, CommandsOfLaterPartsFollowWhatIsPluggedIn)
{
    TestDoc doc;
    doc.GetCollection().SetCollectionKind(vr::kKindCoin);
    AddCountry(doc, wxS("Peru"));
    NoDialogs dialogs;
    // Plugs in the commands that open the editor on a certain page. Together with the handlers of
    // NoDialogs, this enables what the test above expects to be off.
    vr::SetEditorPageCommands(true);
    FieldedItem* item = AddItem(doc.GetCollection().GetRootContainer(), wxS("Sol"), 1, wxS("Peru"));
    // The country Atlantis is not in the list, so there is no entry that Edit Country could open
    // for this item.
    FieldedItem* stranger = AddItem(doc.GetCollection().GetRootContainer(), wxS("Real"), 2, wxS("Atlantis"));
    struct Case
    {
        int command;
        const vr::CCatalogItem* selected;
        bool enabled;
    };
    const Case cases[] = {
        {ic::kFind, nullptr, true},
        {ic::kExport, nullptr, true}, // the current container holds collectibles
        {ic::kImport, nullptr, true}, // node 0 lists collectibles
        {ic::kSetNewStatus, item, true},
        {ic::kComments, item, true},
        {ic::kNewCountry, nullptr, true},
        {ic::kEditCountry, item, true},
        {ic::kEditCountry, stranger, false}, // names no entry
        {ic::kEditContact, item, false},     // no donator
    };
    for (const Case& c : cases)
        EXPECT_EQ(vr::GetItemCommandState(c.command, doc, c.selected).enabled, c.enabled) << c.command;
    // their handlers open the editor on their page
    vrtest::TestItem plain;
    // The test item confirms its editor and records the flags of each call, so the edits show
    // which page a command asked for.
    plain.editResult = true;
    EXPECT_TRUE(vr::RunCommandHandler(ic::kComments, vr::CommandContext{doc, &plain}));
    EXPECT_TRUE(vr::RunCommandHandler(ic::kAddImages, vr::CommandContext{doc, &plain}));
    ASSERT_EQ(plain.edits.size(), 2u);
    EXPECT_TRUE(plain.edits[0].commentsPage && !plain.edits[0].imagesPage);
    EXPECT_TRUE(plain.edits[1].imagesPage && plain.edits[1].addImage && !plain.edits[1].commentsPage);

    // taken back, the editor's commands are off again
    vr::SetEditorPageCommands(false);
    for (int command : {ic::kComments, ic::kAddImages, ic::kNewCountry, ic::kEditCountry}) {
        EXPECT_FALSE(vr::HasCommandHandler(command)) << command;
        EXPECT_FALSE(vr::GetItemCommandState(command, doc, item).enabled) << command;
    }
}

TEST_F(ItemCommandsTest, DeleteMovesToTheRecycleBinOrDestroys)
{
    enum From
    {
        Container,
        Bin,
        SearchHitInContainer,
        SearchHitInBin,
    };
    struct Case
    {
        const char* name;
        bool withBin;
        From from;
        vr::NodeKind node;
        DeleteOutcome outcome;
    };
    // Where the item lies decides the outcome, not where it is shown. A search hit from a normal
    // container moves to the bin, while a hit that is already in the bin is destroyed. Without a
    // bin each deletion destroys.
    const Case cases[] = {
        {"to the bin", true, Container, vr::kNodeCollection, DeleteOutcome::MovedToBin},
        {"again from the bin", true, Bin, vr::kNodeFirstContainer, DeleteOutcome::Destroyed},
        {"without a bin", false, Container, vr::kNodeCollection, DeleteOutcome::Destroyed},
        {"items without year", true, Container, vr::kNodeWithoutYear, DeleteOutcome::MovedToBin},
        {"search hit", true, SearchHitInContainer, vr::kNodeSearchResults, DeleteOutcome::MovedToBin},
        {"search hit in the bin", true, SearchHitInBin, vr::kNodeSearchResults, DeleteOutcome::Destroyed},
        {"search hit without a bin", false, SearchHitInContainer, vr::kNodeSearchResults, DeleteOutcome::Destroyed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The host is shared by the cases, so the questions of the previous one have to go before
        // the count below.
        yes.questions.clear();
        TestDoc doc;
        vr::CContainer* root = doc.GetCollection().GetRootContainer();
        vr::CContainer* bin = c.withBin ? AddBin(doc) : nullptr;
        const bool inBin = c.from == Bin || c.from == SearchHitInBin;
        FieldedItem* item = AddItem(inBin ? bin : root, wxS("Sol"), 1);
        // A second item that must survive. After the deletion the list of all items has 2 entries
        // if the first was moved to the bin and 1 if it was destroyed.
        AddItem(root, wxS("Real"), 2);
        // The items were put straight into their containers, so the list of all items has to be
        // rebuilt before DeleteItem works on it.
        doc.GetCollection().RebuildAllItems();
        if (c.from == SearchHitInContainer || c.from == SearchHitInBin)
            doc.GetCollection().GetSearchResults().Add(item);
        doc.GetView().GetCurrentNode().Set(c.node);
        // Built before the deletion, like the list a window shows. It holds pointers to the same
        // objects, so a row that is left behind would point to a destroyed item. It can be null,
        // hence the checks below.
        std::unique_ptr<vr::CItemList> rows(doc.GetCollection().BuildNodeItems(vr::kNodeSearchResults));
        int removals = 0;
        // The callback tells the shown list which object goes, exactly once, whether the item is
        // moved or destroyed. The false passed to Remove takes out just the row; what becomes of
        // the object is up to DeleteItem.
        EXPECT_EQ(vr::DeleteItem(doc, item, yes.Ask(), [&](vr::CCatalogItem* gone) {
                      EXPECT_EQ(gone, item);
                      ++removals;
                      if (rows)
                          rows->Remove(gone, false); // what the shown list does with its row
                  }),
                  c.outcome);
        EXPECT_EQ(removals, 1);
        // what the question says: the bin's move, or that the collectible is gone for good,
        // because it lies in the bin or because there is none
        ASSERT_EQ(yes.questions.size(), 1u);
        // The question's text follows the outcome: a move to the bin, the end of an item that lies
        // in the bin, or the end of an item because there is no bin.
        EXPECT_EQ(yes.questions[0].id, c.outcome == DeleteOutcome::MovedToBin ? vr::msg::kDeleteQuestion
                                       : inBin                                ? vr::msg::kDeleteFromBinQuestion
                                                                              : vr::msg::kDeleteForGoodQuestion);
        EXPECT_EQ(yes.questions[0].subject, wxS("#1 Sol"));
        EXPECT_EQ(root->Find(item), -1);
        EXPECT_EQ(root->GetCount(), 1u);
        if (c.outcome == DeleteOutcome::MovedToBin) {
            EXPECT_EQ(bin->Find(item), 0);
            EXPECT_EQ(doc.GetCollection().GetAllItems()->GetCount(), 2u);
        } else {
            // The pointer may be dangling here, so it is only looked up by its address and not
            // followed.
            EXPECT_FALSE(vrtest::TestCollectible::IsAlive(item));
            EXPECT_EQ(doc.GetCollection().GetAllItems()->GetCount(), 1u);
        }
        // no list keeps the hit: the search results node shows nothing (ASan watches the rows)
        EXPECT_EQ(doc.GetCollection().GetSearchResults().GetCount(), 0u);
        std::unique_ptr<vr::CItemList> after(doc.GetCollection().BuildNodeItems(vr::kNodeSearchResults));
        // Checks the list that was shown during the deletion and one built afterwards. The
        // remaining item is titled Real, so any row titled Sol would be the deleted one.
        for (const vr::CItemList* list : {rows.get(), after.get()})
            if (list)
                for (const vr::CCatalogItem* shown : *list)
                    EXPECT_NE(shown->GetTitle(), wxS("Sol"));
        ASSERT_FALSE(doc.hints.empty());
        EXPECT_EQ(doc.hints.back(), vr::UpdateHint::ItemDeleted);
        EXPECT_TRUE(doc.IsModified());
    }
}

TEST_F(ItemCommandsTest, DeleteAskedNoOrOfAnUnheldObjectChangesNothing)
{
    TestDoc doc;
    FieldedItem* item = AddItem(doc.GetCollection().GetRootContainer(), wxS("Sol"), 1);
    yes.answer = wxNO;
    EXPECT_EQ(vr::DeleteItem(doc, item, yes.Ask()), DeleteOutcome::Declined);
    yes.answer = wxYES;
    // In no container, so DeleteItem finds nothing to remove it from and reports that through the
    // error message, even though the answer is yes.
    FieldedItem loose(wxS("Loose"));
    vr::CUserMessage error;
    EXPECT_EQ(vr::DeleteItem(doc, &loose, yes.Ask(), {}, &error), DeleteOutcome::NotFound);
    EXPECT_EQ(error.id, vr::msg::kDeleteCollectibleFailed);
    StatsRow row;
    EXPECT_EQ(vr::DeleteItem(doc, &row, yes.Ask()), DeleteOutcome::NothingToDo);
    // After a No, an unheld object and a statistics row, the document must be as before: one item,
    // no hint and not modified.
    EXPECT_EQ(doc.GetCollection().GetRootContainer()->GetCount(), 1u);
    EXPECT_TRUE(doc.hints.empty());
    EXPECT_FALSE(doc.IsModified());
    // with nobody to ask (tamtool) the answer is yes
    EXPECT_EQ(vr::DeleteItem(doc, item, {}), DeleteOutcome::Destroyed);
}

TEST_F(ItemCommandsTest, DeletingAReferenceEntryLeavesTheTextsThatNameIt)
{
    TestDoc doc;
    vr::CCountryEntry* peru = AddCountry(doc, wxS("Peru"));
    FieldedItem* item = AddItem(doc.GetCollection().GetRootContainer(), wxS("Sol"), 1, wxS("Peru"));
    doc.GetView().GetCurrentNode().Set(vr::kNodeCountries);
    EXPECT_EQ(vr::DeleteItem(doc, peru, yes.Ask()), DeleteOutcome::Destroyed);
    EXPECT_EQ(doc.GetCollection().GetCountries().GetCount(), 0u);
    // The item keeps the country as text and not as a pointer to the entry, so deleting the entry
    // leaves it readable.
    EXPECT_EQ(item->country, wxS("Peru"));
    EXPECT_EQ(doc.hints.back(), vr::UpdateHint::ItemDeleted);

    // an entry of another list is not this node's to delete
    vr::CCountryEntry* chile = AddCountry(doc, wxS("Chile"));
    // The selected node decides which list is searched and which message is given: on the contacts
    // node the country is not found, and the error is the one for contacts.
    doc.GetView().GetCurrentNode().Set(vr::kNodeContacts);
    vr::CUserMessage error;
    EXPECT_EQ(vr::DeleteItem(doc, chile, yes.Ask(), {}, &error), DeleteOutcome::NotFound);
    EXPECT_EQ(error.id, vr::msg::kDeleteContactFailed);
    EXPECT_EQ(doc.GetCollection().GetCountries().GetCount(), 1u);
}

TEST_F(ItemCommandsTest, DuplicateTakesTheNextIndexOnlyWhenAsked)
{
    for (bool nextIndex : {false, true}) {
        SCOPED_TRACE(nextIndex);
        // Written before the duplication, which reads the setting. Both values are written, so
        // neither pass depends on the default.
        vr::WriteSettingBool(wxS("Settings"), wxS("Duplicate.AutoCalcIndexID"), nextIndex);
        TestDoc doc;
        vr::CContainer* box = doc.GetCollection().AddContainer();
        FieldedItem* item = AddItem(box, wxS("Sol"), 3);
        AddItem(box, wxS("Real"), 7);
        doc.GetCollection().RebuildAllItems();
        auto* copy = dynamic_cast<FieldedItem*>(vr::DuplicateCollectible(doc, item));
        ASSERT_NE(copy, nullptr);
        // the copy joins the container that holds the original, whatever node is selected
        EXPECT_EQ(box->Find(copy), 2);
        EXPECT_EQ(copy->GetTitle(), wxS("Sol"));
        // The next index goes by the highest one in use: with 3 and 7 taken the copy gets 8, not
        // 4. With the setting off it keeps the original's 3, so an index may occur twice.
        EXPECT_EQ(copy->index, nextIndex ? 8u : 3u);
        EXPECT_EQ(doc.GetCollection().GetAllItems()->GetCount(), 3u);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(doc.hints.back(), vr::UpdateHint::ItemAdded);
    }
}

TEST_F(ItemCommandsTest, DuplicateThatCannotCopyIsReported)
{
    TestDoc doc;
    FieldedItem* item = AddItem(doc.GetCollection().GetRootContainer(), wxS("Sol"), 1);
    // Makes storing the original fail, and with that the copy. The result is null, and no
    // half-made copy may stay in the container.
    item->failStore = true;
    vr::CUserMessage error;
    EXPECT_EQ(vr::DuplicateCollectible(doc, item, &error), nullptr);
    EXPECT_EQ(error.id, vr::msg::kDuplicateFailed);
    EXPECT_EQ(doc.GetCollection().GetRootContainer()->GetCount(), 1u);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(ItemCommandsTest, RemoveUnusedCountriesKeepsWhatAnyContainerNames)
{
    TestDoc doc;
    doc.GetCollection().SetCollectionKind(vr::kKindCoin);
    for (const wxChar* name : {wxS("Atlantis"), wxS("Chile"), wxS("Lemuria"), wxS("Peru")})
        AddCountry(doc, name);
    AddItem(doc.GetCollection().GetRootContainer(), wxS("Sol"), 1, wxS("Peru"));
    // Chile counts as used although its one item lies in the recycle bin. Otherwise an item taken
    // out of the bin again would name a country that is gone.
    AddItem(AddBin(doc), wxS("Peso"), 2, wxS("Chile")); // only the recycle bin names it
    doc.GetCollection().RebuildAllItems();
    // Of the four countries Atlantis and Lemuria are named by no item, so two are removed.
    EXPECT_EQ(vr::RemoveUnusedCountries(doc, yes.Ask()), 2);
    ASSERT_EQ(doc.GetCollection().GetCountries().GetCount(), 2u);
    EXPECT_EQ(doc.GetCollection().GetCountries().GetNameAt(0), wxS("Chile"));
    EXPECT_EQ(doc.GetCollection().GetCountries().GetNameAt(1), wxS("Peru"));
    ASSERT_EQ(yes.questions.size(), 1u);
    EXPECT_EQ(yes.questions[0].id, vr::msg::kRemoveCountriesQuestion);
    // The progress takes one step for each of the four entries, whether it is kept or removed.
    EXPECT_EQ(yes.range, 4u);
    EXPECT_EQ(yes.steps, 4);
    EXPECT_FALSE(yes.inProgress);
    EXPECT_EQ(doc.hints.back(), vr::UpdateHint::UnusedCountriesRemoved);

    // nothing unused: no hint
    doc.hints.clear();
    EXPECT_EQ(vr::RemoveUnusedCountries(doc, yes.Ask()), 0);
    EXPECT_TRUE(doc.hints.empty());
    // No: nothing goes
    AddCountry(doc, wxS("Mu"));
    yes.answer = wxNO;
    EXPECT_EQ(vr::RemoveUnusedCountries(doc, yes.Ask()), 0);
    // Chile, Peru and the new, unused Mu are all still there after the No.
    EXPECT_EQ(doc.GetCollection().GetCountries().GetCount(), 3u);
}

// The editor sheet answered with OK after typing a title, or with Cancel.
class TitleTypingEditor : public vr::IItemEditor
{
public:
    // Registers itself as the editor for as long as it lives, and the destructor takes it back. It
    // has to be created before the command that opens the editor.
    TitleTypingEditor(bool ok, const wxString& title) : m_ok(ok), m_title(title) { vr::SetItemEditor(this); }
    ~TitleTypingEditor() override { vr::SetItemEditor(nullptr); }
    // Sets the title even when it then answers Cancel. The test thereby shows that a new entry is
    // dropped after typing, not just when nothing was entered.
    bool EditItem(vr::CCatalogItem& item, const wxString&, bool, vr::CItemList*, bool, bool, bool) override
    {
        item.SetTitleText(m_title);
        return m_ok;
    }

private:
    bool m_ok;
    wxString m_title;
};

TEST_F(ItemCommandsTest, NewCountryIsSortedInOnOkAndCancelAddsNothing)
{
    for (bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        TestDoc doc;
        AddCountry(doc, wxS("Chile"));
        AddCountry(doc, wxS("Peru"));
        TitleTypingEditor editor(ok, wxS("Bolivia"));
        EXPECT_EQ(vr::AddNewReferenceEntry(doc, ic::kNewCountry), ok);
        ASSERT_EQ(doc.GetCollection().GetCountries().GetCount(), ok ? 3u : 2u);
        // Bolivia is added last but sorts before Chile, so it has to be at position 0. After
        // Cancel the first entry is Chile as before.
        EXPECT_EQ(doc.GetCollection().GetCountries().GetNameAt(0), ok ? wxS("Bolivia") : wxS("Chile"));
        EXPECT_EQ(doc.hints.empty(), !ok);
        EXPECT_EQ(doc.IsModified(), ok);
    }
}

// The new-status dialog answered with a change to "Loaned" for Ann.
class LendingDialogs : public NoDialogs
{
public:
    // Reached through the handler that the base class registered with its this. It notes the title
    // it was given, which shows that the selected coin arrived at the dialog.
    bool RunNewStatus(vr::CCatalogItem& item, vr::CStatusHistoryEntry& entry) override
    {
        sawTitle = item.GetDisplayTitle();
        entry.SetStatusName(wxS("Loaned"));
        entry.SetContact(wxS("Ann"));
        return true;
    }
    wxString sawTitle;
};

TEST_F(ItemCommandsTest, SetNewStatusAddsTheChangeAndItsContact)
{
    TestDoc doc;
    doc.GetCollection().SetCollectionKind(vr::kKindCoin);
    // A real coin, because it has a status with a history; the plain FieldedItem at the end of the
    // test is refused.
    auto* coin = new vr::CCoin;
    coin->SetTitleText(wxS("Sol"));
    doc.GetCollection().GetRootContainer()->AddItem(coin);
    LendingDialogs dialogs;
    EXPECT_TRUE(vr::SetNewStatus(doc, coin));
    EXPECT_EQ(dialogs.sawTitle, coin->GetDisplayTitle());
    EXPECT_EQ(coin->GetStatus().GetDisplayText(), wxS("Loaned (Ann)"));
    EXPECT_EQ(coin->GetStatus().GetHistory().size(), 1u);
    EXPECT_NE(doc.GetCollection().GetContacts().FindByName(wxS("Ann")), nullptr);
    // The hint for the coin comes last, after the ItemAdded for the new contact.
    EXPECT_EQ(doc.hints.back(), vr::UpdateHint::ItemChanged);
    EXPECT_TRUE(doc.IsModified());
    // the new contact entry is announced; a contact that exists is not
    const auto added = [&doc] { return std::count(doc.hints.begin(), doc.hints.end(), vr::UpdateHint::ItemAdded); };
    EXPECT_EQ(added(), 1);
    // The same answer a second time: the history grows to two entries, but Ann is already among
    // the contacts, so the count of ItemAdded stays at 1.
    EXPECT_TRUE(vr::SetNewStatus(doc, coin));
    EXPECT_EQ(added(), 1);
    EXPECT_EQ(coin->GetStatus().GetHistory().size(), 2u);
    // a row that is no collectible has no status
    FieldedItem plain(wxS("Plain"));
    EXPECT_FALSE(vr::SetNewStatus(doc, &plain));
}

// Every road by which an object is edited: the document marks itself modified and the views
// hear ItemChanged once, only when the editor was confirmed.
TEST_F(ItemCommandsTest, EditsOfAnObjectMarkTheDocumentModifiedWithOneHint)
{
    using Edit = bool (*)(vr::ICollectionAccess&, vr::CCatalogItem&, vr::CItemList*);
    struct Case
    {
        const char* name;
        Edit edit;
        bool imagesPage, addImage, commentsPage;
    };
    const Case cases[] = {
        {"existing", &vr::EditExisting, false, false, false},
        {"comments", &vr::EditComments, false, false, true},
        {"add images", &vr::EditAddImages, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDoc doc;
        vr::CItemList rows;
        vrtest::TestItem item;
        // A test item cancels its editor until editResult is set, so this call must leave neither
        // a hint nor a modified document.
        EXPECT_FALSE(c.edit(doc.GetCollection(), item, &rows));
        EXPECT_TRUE(doc.hints.empty());
        EXPECT_FALSE(doc.IsModified());

        item.editResult = true;
        EXPECT_TRUE(c.edit(doc.GetCollection(), item, &rows));
        EXPECT_EQ(doc.hints, std::vector<vr::UpdateHint>{vr::UpdateHint::ItemChanged});
        EXPECT_TRUE(doc.IsModified());
        // The modified mark changes once: the cancelled edit before it did not touch it.
        EXPECT_EQ(doc.modifiedChanges, 1);
        // The cancelled call is recorded too, so there are two, and back() is the confirmed one.
        ASSERT_EQ(item.edits.size(), 2u);
        const auto& call = item.edits.back();
        EXPECT_FALSE(call.isNew);
        EXPECT_EQ(call.imagesPage, c.imagesPage);
        EXPECT_EQ(call.addImage, c.addImage);
        EXPECT_EQ(call.commentsPage, c.commentsPage);
        // The list is handed on so that the editor can step through the records in the order
        // shown.
        EXPECT_EQ(call.navigation, &rows);

        // the gallery's order is not the list's: no record navigation there
        doc.GetView().GetCurrentNode().Set(vr::kNodeGallery);
        EXPECT_TRUE(c.edit(doc.GetCollection(), item, &rows));
        EXPECT_EQ(item.edits.back().navigation, nullptr);
    }
}

// The picture properties dialog answered with a title, or cancelled.
class TitlingPictureUi : public vr::IPictureUi
{
public:
    // Keeps the dialogs that were in use, read before the constructor's body replaces them, and
    // the destructor puts them back. Each case creates its own, so they are restored after every
    // pass.
    TitlingPictureUi(bool ok, const wxString& title) : m_ok(ok), m_title(title), m_previous(&vr::PictureUi())
    {
        vr::SetPictureUi(this);
    }
    ~TitlingPictureUi() override { vr::SetPictureUi(m_previous); }
    // Writes the title into the fields it was handed and not into the picture. On Cancel the
    // caller can drop these fields, and the picture keeps its title.
    bool EditImageProperties(vr::CItemImage&, const vr::ICollectionAccess*, const wxString&, bool,
                             vr::CImageProperties& fields) override
    {
        fields.title = m_title;
        return m_ok;
    }

private:
    bool m_ok;
    wxString m_title;
    vr::IPictureUi* m_previous;
};

TEST_F(ItemCommandsTest, APictureEditMarksTheDocumentModifiedWithOneHintOnlyWhenItChanged)
{
    struct Case
    {
        const char* name;
        bool ok;
        const wxChar* title;
        bool changed;
    };
    // OK alone is not enough: confirming the title Obverse that the picture already has counts as
    // no change, so there is no hint and the document stays unmodified.
    const Case cases[] = {
        {"renamed", true, wxS("Reverse"), true},
        {"same title", true, wxS("Obverse"), false},
        {"cancelled", false, wxS("Reverse"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDoc doc;
        vr::CItemImage picture;
        picture.SetTitle(wxS("Obverse"));
        TitlingPictureUi ui(c.ok, c.title);
        EXPECT_EQ(vr::EditPictureProperties(doc.GetCollection(), picture, wxS("Sol"), false), c.changed);
        EXPECT_EQ(picture.GetTitle(), c.changed ? wxS("Reverse") : wxS("Obverse"));
        EXPECT_EQ(doc.hints.size(), c.changed ? 1u : 0u);
        EXPECT_EQ(doc.IsModified(), c.changed);
    }
}

TEST_F(ItemCommandsTest, AStatusContactJoinsTheContactsOnceAndOnlyWhenTheSettingsAsk)
{
    TestDoc doc;
    // Returns true when an entry was added. The second call with the same name and the one with an
    // empty name return false and leave the list alone.
    EXPECT_TRUE(vr::AddStatusContact(doc.GetCollection(), wxS("Ann")));
    EXPECT_FALSE(vr::AddStatusContact(doc.GetCollection(), wxS("Ann")));
    EXPECT_FALSE(vr::AddStatusContact(doc.GetCollection(), wxString()));
    // With the setting off even a new name is not added, so Bob is missing and the count stays at
    // 1.
    ASSERT_TRUE(vr::WriteSettingBool(wxS("Settings"), wxS("AddNewContactOnNewDonator"), false));
    EXPECT_FALSE(vr::AddStatusContact(doc.GetCollection(), wxS("Bob")));
    EXPECT_EQ(doc.GetCollection().GetContacts().GetCount(), 1u);
    EXPECT_NE(doc.GetCollection().GetContacts().FindByName(wxS("Ann")), nullptr);
    // the caller sends the one hint when it is done
    EXPECT_TRUE(doc.hints.empty());
}

} // namespace
