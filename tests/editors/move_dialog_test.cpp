// The move dialog: the containers as a tree with the current one grey and out of reach, the
// choice offered at opening, the banner naming both containers and the choice kept.
#include "tests/editors/ContainersKit.h"
#include "tests/editors/EditorTest.h"
#include "tests/editors/FreshSettings.h"

#include "controls/ImageButton.h"
#include "controls/SideBanner.h"
#include "editors/MoveToContainerDlg.h"
#include "mainwnd/CollectionTreeCtrl.h"
#include "model/CollectionData.h"
#include "listing/CollectionTreeSource.h"
#include "model/Container.h"

#include <gtest/gtest.h>
#include <wx/settings.h>

#include <vector>

using namespace vr;
using namespace vrtest;

namespace {

class MoveDialogTest : public ::testing::Test
{
protected:
    std::unique_ptr<CMoveToContainerDlg> Shown(const Containers& source, int current, int stored)
    {
        WriteSettingInt(wxS("DlgMove"), wxS("Selection"), stored);
        auto dialog = std::make_unique<CMoveToContainerDlg>(nullptr, current, wxS("Lira 1950"), source);
        dialog->Show();
        EXPECT_TRUE(PumpUntilShown(dialog.get()));
        return dialog;
    }
    static bool IsGrey(CCollectionTreeCtrl* tree, int n)
    {
        wxColour colour;
        return tree->GetItemColor(tree->GetNthNode(n), colour) &&
               colour == wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    }

    FreshSettings m_settings;
    Containers m_four{{wxS("Coins"), wxS("Box"), wxS("Wanted"), wxS("Trash")}};
};

} // namespace

TEST(MoveDialogChoice, OfferedAtOpening)
{
    struct Case
    {
        const char* name;
        int stored, count, current, expected;
    };
    const Case cases[] = {
        {"the stored choice", 2, 4, 1, 2},
        {"the current one: the next", 2, 4, 2, 3},
        {"the current one and the last: the previous", 3, 4, 3, 2},
        {"the collection is current: the first container", 0, 4, 0, 1},
        {"beyond the containers: the collection", 9, 4, 2, 0},
        {"negative: the collection", -3, 4, 2, 0},
        {"only the collection: it stays, and is not valid", 0, 1, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CMoveToContainerDlg::InitialTarget(c.stored, c.count, c.current), c.expected) << c.name;
    EXPECT_EQ(CMoveToContainerDlg::ContainerOfKind(kNodeCollection), 0);
    EXPECT_EQ(CMoveToContainerDlg::ContainerOfKind(kNodeFirstContainer), 1);
    EXPECT_EQ(CMoveToContainerDlg::ContainerOfKind(kNodeLastContainer), 50);
    EXPECT_EQ(CMoveToContainerDlg::ContainerOfKind(-1), -1);
}

// A collection whose containers after the collection itself have the given kinds.
void SetContainers(CCollectionData& collection, const std::vector<int>& kinds)
{
    collection.GetRootContainer();
    for (int kind : kinds) {
        CContainer* container = collection.AddContainer();
        container->SetName(kind == kContainerRecycleBin ? wxS("Trash") : wxS("Box"));
        container->SetKind(kind);
    }
}

TEST(MoveDialogChoice, FirstOpeningSkipsTheRecycleBins)
{
    struct Case
    {
        const char* name;
        std::vector<int> kinds;
        int current, expected;
    };
    const int bin = kContainerRecycleBin;
    const int box = kContainerCommon;
    const int wishes = kContainerWishList;
    const Case cases[] = {
        {"the bin first: the container after it", {bin, box, box}, 0, 2},
        {"no bin: the first container", {wishes, box}, 0, 1},
        {"in a container: the collection", {box, box, bin}, 2, 0},
        {"in the collection, the others all bins: the first bin", {bin, bin}, 0, 1},
        {"only the collection: it stays", {}, 0, 0},
    };
    for (const Case& c : cases) {
        CCollectionData collection;
        SetContainers(collection, c.kinds);
        EXPECT_EQ(CMoveToContainerDlg::FirstTarget(CCollectionTreeSource(collection), c.current), c.expected) << c.name;
    }
    // a collection that keeps no kinds offers its first container
    EXPECT_EQ(CMoveToContainerDlg::FirstTarget(Containers({wxS("Coins"), wxS("Trash"), wxS("Box")}), 0), 1);
}

TEST_F(MoveDialogTest, FirstOpeningOffersTheFirstContainerThatIsNotARecycleBin)
{
    CCollectionData collection;
    SetContainers(collection, {kContainerRecycleBin, kContainerCommon});
    const CCollectionTreeSource tree(collection);
    auto dialog = std::make_unique<CMoveToContainerDlg>(nullptr, 0, wxS("Lira 1950"), tree);
    dialog->Show();
    ASSERT_TRUE(PumpUntilShown(dialog.get()));
    EXPECT_EQ(dialog->GetTarget(), 2);
    EXPECT_EQ(dialog->GetTree()->GetSelection(), dialog->GetTree()->GetNthNode(2));
    EXPECT_TRUE(dialog->GetBanner()->GetCaption().EndsWith(wxS(" into \"Box\""))) << dialog->GetBanner()->GetCaption();
    // once a choice is kept, it is offered even when it is the bin
    dialog->GetTree()->SelectItem(dialog->GetTree()->GetNthNode(1));
    EXPECT_TRUE(dialog->Validate());
    dialog.reset();
    dialog = std::make_unique<CMoveToContainerDlg>(nullptr, 0, wxS("Lira 1950"), tree);
    EXPECT_EQ(dialog->GetTarget(), 1);
}

TEST_F(MoveDialogTest, OnlyTheCollectionLeavesNothingToChoose)
{
    const Containers root({wxS("Coins")});
    auto dialog = Shown(root, 0, 0);
    CCollectionTreeCtrl* tree = dialog->GetTree();
    EXPECT_EQ(tree->GetCount(), 1u);
    EXPECT_TRUE(IsGrey(tree, 0));
    EXPECT_FALSE(tree->GetSelection().IsOk());
    EXPECT_FALSE(dialog->IsSelectionValid());
    EXPECT_TRUE(dialog->GetOkButton()->HasDisabledLook());
    // clicking it changes nothing
    tree->SelectItem(tree->GetNthNode(0));
    EXPECT_FALSE(tree->GetSelection().IsOk());
    EXPECT_FALSE(dialog->Validate());
}

TEST_F(MoveDialogTest, TheCurrentContainerIsGreyAndCannotBeChosen)
{
    auto dialog = Shown(m_four, 1, 1);
    CCollectionTreeCtrl* tree = dialog->GetTree();
    EXPECT_EQ(tree->GetCount(), 4u);
    EXPECT_EQ(dialog->GetTitle(), wxS("Move collectible"));
    EXPECT_EQ(dialog->GetBanner()->GetTitle(), wxS("Move: Lira 1950"));
    EXPECT_TRUE(IsGrey(tree, 1));
    EXPECT_FALSE(IsGrey(tree, 2));
    // the stored choice was the current container: the next one is offered
    EXPECT_EQ(dialog->GetTarget(), 2);
    EXPECT_EQ(tree->GetSelection(), tree->GetNthNode(2));
    EXPECT_EQ(dialog->GetBanner()->GetCaption(), wxS("From \"Box\" into \"Wanted\""));
    EXPECT_FALSE(dialog->GetOkButton()->HasDisabledLook());
    EXPECT_TRUE(SaveWindowScreenshot(dialog.get(), wxS("move-dialog.png")));

    tree->SelectItem(tree->GetNthNode(1));
    EXPECT_EQ(tree->GetSelection(), tree->GetNthNode(2));
    EXPECT_EQ(dialog->GetTarget(), 2);

    // every other choice names itself in the banner
    tree->SelectItem(tree->GetNthNode(0));
    EXPECT_EQ(dialog->GetTarget(), 0);
    EXPECT_EQ(dialog->GetBanner()->GetCaption(), wxS("From \"Box\" into \"Coins\""));
    tree->SelectItem(tree->GetNthNode(3));
    EXPECT_EQ(dialog->GetBanner()->GetCaption(), wxS("From \"Box\" into \"Trash\""));

    // OK keeps the choice for next time
    EXPECT_TRUE(dialog->Validate());
    EXPECT_EQ(GetSettingInt(wxS("DlgMove"), wxS("Selection"), -1), 3);
}

TEST_F(MoveDialogTest, ChoiceOfferedAtOpeningInTheTree)
{
    struct Case
    {
        const char* name;
        int current, stored, expected;
    };
    const Case cases[] = {
        {"the current one, the last: the previous", 3, 3, 2},
        {"deleted since: the collection", 2, 12, 0},
        {"kept", 1, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto dialog = Shown(m_four, c.current, c.stored);
        EXPECT_EQ(dialog->GetTarget(), c.expected);
        EXPECT_EQ(dialog->GetTree()->GetSelection(), dialog->GetTree()->GetNthNode(c.expected));
        EXPECT_TRUE(dialog->IsSelectionValid());
    }
}

TEST_F(MoveDialogTest, ALongTitleWidensTheDialogSoTheBannerShowsItWhole)
{
    WriteSettingInt(wxS("DlgMove"), wxS("Selection"), 1);
    const wxString title = wxS("#2 10 Mark, German Democratic Republic 1972, Friedrich Schiller");
    CMoveToContainerDlg dialog(nullptr, 0, title, m_four);
    dialog.Show();
    ASSERT_TRUE(PumpUntilShown(&dialog));
    PumpUntilSettled();
    EXPECT_EQ(dialog.GetBanner()->GetTitle(), wxS("Move: ") + title);
    EXPECT_GT(dialog.GetSize().x, CResizableDlg::kDefaultSize);
    EXPECT_GE(dialog.GetBanner()->GetSize().x, dialog.GetBanner()->GetBestSize().x);
    EXPECT_TRUE(SaveWindowScreenshot(&dialog, wxS("move-dialog-long-title.png")));
    dialog.Hide();
}

TEST_F(MoveDialogTest, LaidOutBesideTheButtons)
{
    auto dialog = Shown(m_four, 0, 1);
    dialog->SetSize(420, 360);
    PumpUntilSettled();
    const wxSize client = dialog->GetClientSize();
    const wxRect tree = dialog->GetTree()->GetRect();
    const wxRect ok = dialog->GetOkButton()->GetRect();
    const wxRect cancel = dialog->GetCancelButton()->GetRect();
    EXPECT_EQ(tree.GetTopLeft(), wxPoint(5, CSideBanner::kHeight + 5));
    EXPECT_EQ(tree.GetBottom(), client.y - 6);
    EXPECT_EQ(ok.GetRight(), client.x - 6);
    EXPECT_EQ(ok.y, CSideBanner::kHeight + 5);
    EXPECT_EQ(cancel.y, ok.GetBottom() + 6);
    EXPECT_EQ(tree.GetRight() + 6, ok.x);
    EXPECT_EQ(dialog->GetBanner()->GetSize().x, client.x);
}
