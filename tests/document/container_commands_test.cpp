// The container commands without their windows: what each offers, new containers and their
// limit, deleting with and without the question, the properties, and moving a collectible.
#include "tests/document/DocTestSupport.h"

#include "document/CommandTable.h"
#include "document/ContainerCommands.h"
#include "model/Container.h"

using namespace doctest;

namespace {

// The container dialog, answered by the test: OK writes `typed` over the values.
class ContainerDialog : public vr::IContainerDialog
{
public:
    // Registers itself for as long as the object lives, so a test has the dialog for exactly the
    // scope it declares one in. There is one registration for the program: with two objects alive,
    // the first one destroyed would also take the other's away.
    ContainerDialog() { vr::SetContainerDialog(this); }
    ~ContainerDialog() override { vr::SetContainerDialog(nullptr); }
    bool Edit(vr::ContainerValues& values, bool isNew) override
    {
        ++runs;
        // Copied before `typed` overwrites the values, so a test can check what the command passed
        // in. On Cancel the values go back as they came.
        shown = values;
        sawNew = isNew;
        if (ok)
            values = typed;
        return ok;
    }
    bool ok = true;
    vr::ContainerValues typed;
    vr::ContainerValues shown;
    bool sawNew = false;
    int runs = 0;
};

// The move dialog, answered by the test. It hands out `choice` even when `ok` is false, so a
// command that ignored the return value would be caught moving the item.
class MoveDialog : public vr::IMoveToContainerDialog
{
public:
    MoveDialog() { vr::SetMoveToContainerDialog(this); }
    ~MoveDialog() override { vr::SetMoveToContainerDialog(nullptr); }
    bool Choose(const vr::ICollectionTreeSource& collection, int current, const wxString& itemTitle,
                int& chosen) override
    {
        shownContainers = collection.GetContainerCount();
        shownCurrent = current;
        shownTitle = itemTitle;
        chosen = choice;
        return ok;
    }
    bool ok = true;
    int choice = 0;
    int shownContainers = 0;
    // Starts at -1, which is no container index, so a dialog that was not run can't be mistaken
    // for one that was shown the root container, index 0.
    int shownCurrent = -1;
    wxString shownTitle;
};

class ContainerCommandsTest : public DocTest
{
protected:
    // A user container with `items` collectibles; returns its index.
    int AddContainer(const wxString& name, int items, int32_t kind = vr::kContainerCommon)
    {
        // The collectibles go straight into the container, past the document's commands, so the
        // collection's own lists are rebuilt by hand afterwards. AddContainer("Box", 2) makes the
        // titles "Box 1" and "Box 2".
        vr::CContainer* container = doc.GetCollection().AddContainer();
        container->SetName(name);
        container->SetKind(kind);
        for (int i = 0; i < items; ++i)
            container->AddItem(new FieldedItem(name + wxString::Format(wxS(" %d"), i + 1)));
        doc.GetCollection().RebuildAllItems();
        doc.GetCollection().RebuildStatisticsItems();
        // The new container is the last one, so its index is the last index. The root holds index
        // 0, which makes the first user container 1.
        return doc.GetCollection().GetLastContainerIndex();
    }
    // Maps a user container's index to its tree node: index 1 gives kNodeFirstContainer, node 43.
    // It does not work for the root, whose node is kNodeCollection and not the one before the
    // first container.
    static vr::NodeKind NodeOf(int index) { return static_cast<vr::NodeKind>(vr::kNodeFirstContainer - 1 + index); }

    // Made anew for each test, as gtest builds a fresh fixture: it starts with the root container
    // alone and no recorded hints.
    TestDoc doc;
};

TEST_F(ContainerCommandsTest, EachCommandIsOfferedWhereItCanAct)
{
    // One user container, so that node 43 stands for a container and node 44 for none.
    AddContainer(wxS("Box"), 1);
    struct Case
    {
        vr::NodeKind node;
        bool withDialogs;
        bool newOne, deleteOne, properties;
    };
    // New depends on the dialog alone here and is offered at every node, Delete on the node alone,
    // and Properties on both.
    const Case cases[] = {
        {0, true, true, false, true},    // the collection: the root is never deleted
        {43, true, true, true, true},    // user container 1
        {44, true, true, false, false},  // no second user container: its node lists nothing
        {28, true, true, false, false},  // contacts
        {4, true, true, false, false},   // statistics
        {43, false, false, true, false}, // without the dialog only Delete, which needs none
        {0, false, false, false, false},
    };
    for (const Case& c : cases) {
        // Lives for one pass of the loop, so its registration is gone before the next case. A null
        // pointer leaves the command without a dialog.
        std::unique_ptr<ContainerDialog> dialog(c.withDialogs ? new ContainerDialog : nullptr);
        doc.GetView().GetCurrentNode().Set(c.node);
        EXPECT_EQ(vr::CanNewContainer(doc), c.newOne) << int(c.node) << c.withDialogs;
        EXPECT_EQ(vr::CanDeleteContainer(doc), c.deleteOne) << int(c.node) << c.withDialogs;
        EXPECT_EQ(vr::CanEditContainer(doc), c.properties) << int(c.node) << c.withDialogs;
    }
    // Move into wants a selected collectible, the move dialog and another container.
    FieldedItem item;
    // The item lies in no container, yet the command is offered once the dialog exists: the offer
    // does not look for the holder. MoveCollectible does, and answers Invalid for such an item.
    EXPECT_FALSE(vr::CanMoveIntoContainer(doc, &item));
    MoveDialog move;
    EXPECT_TRUE(vr::CanMoveIntoContainer(doc, &item));
    EXPECT_FALSE(vr::CanMoveIntoContainer(doc, nullptr));
    // Only the root is left, so there is no other container to move into, although the dialog and
    // the item are still there.
    ASSERT_TRUE(doc.GetCollection().DeleteContainer(1));
    EXPECT_FALSE(vr::CanMoveIntoContainer(doc, &item));
}

TEST_F(ContainerCommandsTest, TheDialogsAreTheHandlersOfTheirCommands)
{
    const int box = AddContainer(wxS("Box"), 1);
    // With the box as the current node there is something to edit, so the later refusal of
    // RunContainerProperties comes from the missing dialog and not from the node.
    doc.GetView().GetCurrentNode().Set(NodeOf(box));
    vr::CCatalogItem* item = doc.GetCollection().GetContainer(box)->GetAt(0);
    const int ids[] = {vr::command::kNewContainer, vr::command::kContainerProperties, vr::command::kMoveIntoContainer};
    for (int id : ids)
        EXPECT_TRUE(vr::FindCommand(id)->dialog) << id;
    {
        ContainerDialog dialog;
        MoveDialog move;
        for (int id : ids)
            EXPECT_TRUE(vr::HasCommandHandler(id)) << id;
    }
    // taken back with the dialogs: nothing runs, nothing changes
    for (int id : ids)
        EXPECT_FALSE(vr::HasCommandHandler(id)) << id;
    // RunNewContainer returns the index of the new container. 0 can mean that none was made,
    // because that index belongs to the root.
    EXPECT_EQ(vr::RunNewContainer(doc), 0);
    EXPECT_FALSE(vr::RunContainerProperties(doc));
    EXPECT_FALSE(vr::RunMoveInto(doc, item));
    EXPECT_EQ(doc.GetCollection().GetContainerCount(), 2);
    // Find gives the position inside the container, or -1 when the item is not there; 0 means the
    // item is still the first of the box.
    EXPECT_EQ(doc.GetCollection().GetContainer(box)->Find(item), 0);
    EXPECT_TRUE(doc.hints.empty());
}

TEST_F(ContainerCommandsTest, NewContainerTakesTheDialogsValuesAndIsSelected)
{
    ContainerDialog dialog;
    dialog.typed.name = wxS("Wishes");
    dialog.typed.kind = vr::kContainerWishList;
    dialog.typed.useInStatistics = false;
    dialog.typed.webFolder = wxS("wishes");
    dialog.typed.visibleForAll = true;
    EXPECT_EQ(vr::RunNewContainer(doc), 1);
    EXPECT_TRUE(dialog.sawNew);
    EXPECT_EQ(dialog.shown.name, wxString()) << "a new container starts empty";
    ASSERT_EQ(doc.GetCollection().GetContainerCount(), 2);
    const vr::CContainer* added = doc.GetCollection().GetContainer(1);
    EXPECT_EQ(added->GetName(), wxS("Wishes"));
    EXPECT_EQ(added->GetKind(), vr::kContainerWishList);
    EXPECT_FALSE(added->GetUseInStatistics());
    EXPECT_EQ(added->GetWebId().GetId(), wxS("wishes"));
    // The dialog's visibleForAll is kept as the flag of the web id, 1 for true.
    EXPECT_EQ(added->GetWebId().GetFlag(), 1u);
    // AutoSelectNew is on by default: node 42 + index, after the hint that made it
    EXPECT_EQ(doc.GetCurrentNodeKind(), 43);
    EXPECT_EQ(doc.hints, (std::vector<vr::UpdateHint>{vr::UpdateHint::ContainerAdded, vr::UpdateHint::NodeChanged}));
    EXPECT_TRUE(doc.IsModified());

    // AutoSelectNew off: the node stays; Cancel makes nothing.
    vr::WriteSettingBool(wxS("Settings.Container"), wxS("AutoSelectNew"), false);
    // The hints pile up over the whole test, so they are cleared before each step whose exact list
    // is compared.
    doc.hints.clear();
    // The second container gets index 2 and would be node 44; the current node staying at 43 shows
    // that it was not selected.
    EXPECT_EQ(vr::RunNewContainer(doc), 2);
    EXPECT_EQ(doc.GetCurrentNodeKind(), 43);
    EXPECT_EQ(doc.hints, (std::vector<vr::UpdateHint>{vr::UpdateHint::ContainerAdded}));
    dialog.ok = false;
    doc.hints.clear();
    EXPECT_EQ(vr::RunNewContainer(doc), 0);
    EXPECT_EQ(doc.GetCollection().GetContainerCount(), 3);
    EXPECT_TRUE(doc.hints.empty());
}

TEST_F(ContainerCommandsTest, NoFiftyFirstUserContainer)
{
    ContainerDialog dialog;
    // Each new container is selected as it is made, since AutoSelectNew is left at its default.
    // That is why the current node ends up at the last container node.
    for (int i = 0; i < vr::kMaxUserContainers; ++i)
        ASSERT_EQ(vr::RunNewContainer(doc), i + 1);
    EXPECT_EQ(doc.GetCurrentNodeKind(), vr::kNodeLastContainer);
    EXPECT_FALSE(vr::CanNewContainer(doc));
    const int runs = dialog.runs;
    doc.hints.clear();
    EXPECT_EQ(vr::RunNewContainer(doc), 0);
    EXPECT_EQ(dialog.runs, runs) << "the dialog is not even shown";
    EXPECT_EQ(doc.GetCollection().GetContainerCount(), 1 + vr::kMaxUserContainers);
    EXPECT_TRUE(doc.hints.empty());
    // one deleted: the command is offered again
    doc.GetView().GetCurrentNode().Set(vr::kNodeLastContainer);
    // The asker can be empty here because the container holds no collectibles and so no question
    // is put.
    ASSERT_TRUE(vr::RunDeleteContainer(doc, {}));
    EXPECT_TRUE(vr::CanNewContainer(doc));
}

TEST_F(ContainerCommandsTest, DeleteAsksOnlyWhenTheContainerHoldsCollectibles)
{
    struct Case
    {
        int items;
        int answer;
        bool withBin;
        bool deleted;
        size_t questions;
    };
    // The empty container is paired with the answer No: had the question been asked, the container
    // would have stayed.
    const Case cases[] = {
        {0, wxNO, false, true, 0},  // an empty container goes unasked
        {2, wxNO, false, false, 1}, // No keeps it
        {2, wxYES, false, true, 1}, // Yes: its collectibles are destroyed
        {2, wxYES, true, true, 1},  // ... or go to the recycle bin
    };
    for (const Case& c : cases) {
        // A document of its own for each case, so the hints, the modified flag and the container
        // count start afresh.
        TestDoc d;
        vrtest::HeadlessHost answers(c.answer);
        const int bin = c.withBin ? 1 : 0;
        if (c.withBin) {
            // The bin is added before the box, so it has index 1 and the box index 2. The check of
            // container 1 at the end of the loop relies on this order.
            vr::CContainer* recycle = d.GetCollection().AddContainer();
            recycle->SetName(wxS("Bin"));
            recycle->SetKind(vr::kContainerRecycleBin);
        }
        vr::CContainer* box = d.GetCollection().AddContainer();
        box->SetName(wxS("Box"));
        for (int i = 0; i < c.items; ++i)
            box->AddItem(new FieldedItem(wxS("item")));
        d.GetCollection().RebuildAllItems();
        d.GetView().GetCurrentNode().Set(NodeOf(d.GetCollection().GetLastContainerIndex()));
        ASSERT_TRUE(vr::CanDeleteContainer(d));
        EXPECT_EQ(vr::RunDeleteContainer(d, answers.Ask()), c.deleted) << c.items << c.answer;
        ASSERT_EQ(answers.questions.size(), c.questions);
        if (c.questions) {
            EXPECT_EQ(answers.questions[0].id, vr::msg::kDeleteContainerQuestion);
            EXPECT_EQ(answers.questions[0].subject, wxS("Box"));
            EXPECT_EQ(answers.questions[0].count, 2);
        }
        // The root and the bin stay in either case. With a bin, three containers become two;
        // without one, two become one, or stay two after No.
        EXPECT_EQ(d.GetCollection().GetContainerCount(), c.deleted ? 1 + bin : 2 + bin);
        EXPECT_EQ(d.hints, c.deleted ? std::vector<vr::UpdateHint>{vr::UpdateHint::ContainerDeleted}
                                     : std::vector<vr::UpdateHint>{});
        EXPECT_EQ(d.IsModified(), c.deleted);
        // Collectibles are lost only when the box is deleted and there is no bin. With two items,
        // No keeps 2, Yes without a bin leaves 0, and Yes with a bin keeps 2, now in the bin.
        const size_t kept = c.deleted && !c.withBin ? 0 : static_cast<size_t>(c.items);
        EXPECT_EQ(d.GetCollection().GetAllItems()->GetCount(), kept);
        if (c.withBin)
            EXPECT_EQ(d.GetCollection().GetContainer(1)->GetCount(), kept);
    }
    // The collection itself is never deleted.
    doc.GetView().GetCurrentNode().Set(vr::kNodeCollection);
    EXPECT_FALSE(vr::CanDeleteContainer(doc));
    EXPECT_FALSE(vr::RunDeleteContainer(doc, {}));
    EXPECT_TRUE(doc.hints.empty());
}

TEST_F(ContainerCommandsTest, PropertiesShowAndWriteBackTheFiveValues)
{
    const int box = AddContainer(wxS("Box"), 0);
    doc.GetCollection().GetContainer(box)->GetWebId().SetId(wxS("box"));
    doc.GetView().GetCurrentNode().Set(NodeOf(box));
    ContainerDialog dialog;
    // Filled by position: name, kind, useInStatistics, webFolder, visibleForAll. Each differs from
    // what the box has, so a value that was not written back would show.
    dialog.typed = {wxS("Bin"), vr::kContainerRecycleBin, false, wxS("bin"), true};
    ASSERT_TRUE(vr::RunContainerProperties(doc));
    EXPECT_FALSE(dialog.sawNew);
    EXPECT_EQ(dialog.shown.name, wxS("Box"));
    EXPECT_EQ(dialog.shown.webFolder, wxS("box"));
    EXPECT_TRUE(dialog.shown.useInStatistics);
    const vr::ContainerValues now = vr::ContainerValues::From(*doc.GetCollection().GetContainer(box));
    EXPECT_EQ(now.name, wxS("Bin"));
    EXPECT_EQ(now.kind, vr::kContainerRecycleBin);
    EXPECT_FALSE(now.useInStatistics);
    EXPECT_EQ(now.webFolder, wxS("bin"));
    EXPECT_TRUE(now.visibleForAll);
    EXPECT_EQ(doc.hints, (std::vector<vr::UpdateHint>{vr::UpdateHint::ContainerChanged}));
    EXPECT_EQ(doc.titleChanges, 1) << "ContainerChanged re-titles the window";

    // The collection's own properties rename it; Cancel changes nothing.
    doc.GetView().GetCurrentNode().Set(vr::kNodeCollection);
    dialog.typed.name = wxS("Coins of Europe");
    ASSERT_TRUE(vr::RunContainerProperties(doc));
    EXPECT_EQ(doc.GetCollection().GetTitle(), wxS("Coins of Europe"));
    dialog.ok = false;
    doc.hints.clear();
    EXPECT_FALSE(vr::RunContainerProperties(doc));
    EXPECT_TRUE(doc.hints.empty());
}

TEST_F(ContainerCommandsTest, MoveIntoActsOnTheContainerHoldingTheItem)
{
    const int box = AddContainer(wxS("Box"), 2);
    const int shelf = AddContainer(wxS("Shelf"), 0);
    // The pointer stays usable after the move, because the same object changes containers and no
    // copy is made.
    vr::CCatalogItem* item = doc.GetCollection().GetContainer(box)->GetAt(0);
    // the list shows the collection, not the box: the box is still the container left
    doc.GetView().GetCurrentNode().Set(vr::kNodeCollection);
    MoveDialog dialog;
    dialog.choice = shelf;
    std::vector<vr::CCatalogItem*> removedRows;
    // Stands in for the list window, which would take the item's row out; collecting the pointers
    // shows that it is called once, with the moved item.
    auto removeRow = [&removedRows](vr::CCatalogItem* it) { removedRows.push_back(it); };
    EXPECT_TRUE(vr::RunMoveInto(doc, item, removeRow));
    EXPECT_EQ(dialog.shownContainers, doc.GetCollection().GetContainerCount());
    // The box is found by looking for the container that holds the item; the current node, the
    // collection, would have given 0.
    EXPECT_EQ(dialog.shownCurrent, box);
    EXPECT_EQ(dialog.shownTitle, item->GetDisplayTitle());
    EXPECT_EQ(doc.GetCollection().GetContainer(box)->Find(item), -1);
    EXPECT_EQ(doc.GetCollection().GetContainer(shelf)->Find(item), 0);
    EXPECT_TRUE(vrtest::TestCollectible::IsAlive(item)) << "moved, not destroyed";
    EXPECT_EQ(doc.GetCollection().GetAllItems()->GetCount(), 2u);
    EXPECT_EQ(removedRows, std::vector<vr::CCatalogItem*>{item});
    EXPECT_EQ(doc.hints, (std::vector<vr::UpdateHint>{vr::UpdateHint::ItemsMoved}));
    EXPECT_TRUE(doc.IsModified());
}

TEST_F(ContainerCommandsTest, MoveIntoAnInvalidChoiceChangesNothing)
{
    const int box = AddContainer(wxS("Box"), 1);
    vr::CCatalogItem* item = doc.GetCollection().GetContainer(box)->GetAt(0);
    doc.GetView().GetCurrentNode().Set(NodeOf(box));
    MoveDialog dialog;
    struct Case
    {
        int choice;
        bool ok;
    };
    // With one box the valid indexes are 0 and 1, so 2 is the first one past the end. The
    // cancelled case picks the root, a target that would otherwise be valid, so only the Cancel
    // stops the move.
    const Case cases[] = {
        {box, true}, // the container that holds it
        {-1, true},  // nothing chosen
        {2, true},   // past the last container
        {0, false},  // cancelled
    };
    for (const Case& c : cases) {
        dialog.choice = c.choice;
        dialog.ok = c.ok;
        int removedRows = 0;
        EXPECT_FALSE(vr::RunMoveInto(doc, item, [&removedRows](vr::CCatalogItem*) { ++removedRows; })) << c.choice;
        // The cancelled case is left out: called directly with index 0, MoveCollectible knows
        // nothing of the dialog and would really move the item to the root.
        if (c.ok)
            EXPECT_EQ(vr::MoveCollectible(doc, item, c.choice), vr::MoveResult::Invalid) << c.choice;
        EXPECT_EQ(removedRows, 0) << c.choice;
        EXPECT_TRUE(doc.hints.empty()) << c.choice;
        EXPECT_EQ(doc.GetCollection().GetContainer(box)->Find(item), 0);
        EXPECT_EQ(doc.GetCollection().GetRootContainer()->GetCount(), 0u);
        EXPECT_FALSE(doc.IsModified());
    }
    // An item no container holds cannot be moved either.
    FieldedItem loose;
    // Index 0 is a valid target, so the refusal is due to the item having no holder. The item is a
    // local variable and must not end up in a container, which destroys its collectibles.
    EXPECT_EQ(vr::MoveCollectible(doc, &loose, 0), vr::MoveResult::Invalid);
    EXPECT_EQ(doc.GetCollection().GetRootContainer()->GetCount(), 0u);
}

} // namespace
