// The "&Links" tab: offered by the collection's switch for the object's type, the collectible's
// links beside those of the entries it names, the tree's order, the buttons following the
// selection, adding, editing and deleting through the link dialog, and the dialog itself.
#include "tests/editors/CollectiblePageKit.h"

#include "controls/AutoCompleteEdit.h"
#include "controls/ImageButton.h"
#include "controls/SideBanner.h"
#include "editors/ItemPageLinks.h"
#include "editors/LinkDlg.h"
#include "kinds/Coin.h"
#include "tests/editors/TreeText.h"

#include <wx/combobox.h>
#include <wx/testing.h>

#include <functional>

using namespace vr;
using namespace vrtest;

namespace {

// A coin as a row of an import file sees it.
struct ImportedCoin : CCoin
{
    int GetKind() const override { return kItemImportRow; }
};

// Answers the link dialog by `answer` (which fills it) with its result.
class AnswerLinkDialog : public wxExpectModalBase<CLinkDlg>
{
public:
    explicit AnswerLinkDialog(std::function<int(CLinkDlg&)> answer) : m_answer(std::move(answer)) {}

protected:
    int OnInvoked(CLinkDlg* dialog) const override { return m_answer(*dialog); }

private:
    std::function<int(CLinkDlg&)> m_answer;
};

class LinksPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int t = 0; t < 5; ++t)
            coins.data.SetSwitch(kSwitchLinks, t, 1);
        coins.AddCountry(wxS("Testland"), true);
        CCountryEntry* country = coins.data.GetCountries().FindByName(wxS("Testland"));
        country->GetLinks().Add(CWebLink(wxS("http://bank.example.org"), wxS("Bank of Testland"), wxS("National Bank")));
        coin = coins.Add();
        coin->SetCountry(wxS("Testland"));
        coin->GetLinks().Add(CWebLink(wxS("http://forum.example.org"), wxS("Forum"), wxString()));
        coin->GetLinks().Add(CWebLink(wxS("http://shop.example.org"), wxS("Shop"), wxS("Online auction")));
    }
    // The links tab of a sheet on the coin, shown.
    CItemPageLinks* ShowPage(OpenSheet& open) { return open.Show<CItemPageLinks>(); }
    // Selects the node of the caption (a link or a category).
    static void Select(CItemPageLinks* page, const wxString& caption)
    {
        const wxTreeItemId node = FindTreeNode(page->GetTree(), caption);
        ASSERT_TRUE(node.IsOk()) << caption;
        page->GetTree()->SelectItem(node);
    }

    RecordMessages messages;
    MoneyCollection coins{kKindCoin};
    CMoneyCollectible* coin = nullptr;
};

} // namespace

TEST_F(LinksPageTest, TheTabIsOfferedWhileTheSwitchOfTheObjectsTypeIsOn)
{
    coins.AddCurrency(wxS("Crown"));
    coins.AddContact(wxS("Anna"));
    auto* grade = new CQualityEntry;
    grade->SetTitle(wxS("UNC"));
    coins.data.GetQualityList()->Add(grade);
    ImportedCoin imported;
    const struct
    {
        const char* what;
        CCatalogItem* item;
        int target;
    } cases[] = {
        {"collectible", coin, kSwitchCollectibles},
        {"import row", &imported, kSwitchCollectibles},
        {"country", coins.data.GetCountries().GetAt(0), kSwitchCountry},
        {"currency", coins.data.GetCurrencies().GetAt(0), kSwitchCurrency},
        {"quality grade", grade, kSwitchQuality},
        {"contact", coins.data.GetContacts().GetAt(0), kSwitchContact},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool on : {false, true}) {
            // every other type's switch the other way
            for (int t = 0; t < 5; ++t)
                coins.data.SetSwitch(kSwitchLinks, t, (t == c.target) == on ? 1 : 0);
            // the attachments' switch is another one
            coins.data.SetSwitch(kSwitchAttaches, c.target, on ? 0 : 1);
            CPropertySheetDlg sheet(wxS("Sheet"));
            sheet.AddTablePages(*c.item, &coins.data, false, false, false);
            EXPECT_EQ(PageNamed(sheet, wxS("&Links")) != nullptr, on);
        }
    }
}

TEST_F(LinksPageTest, TheCollectibleShowsTheLinksOfTheEntriesItNamesSortedWithTheCategories)
{
    coins.AddCurrency(wxS("Crown"));
    coins.data.GetCurrencies().GetAt(0)->GetLinks().Add(CWebLink(wxS("http://mint.example.org"), wxS("Mint"), wxS("")));
    coin->SetCurrency(wxS("Crown"));
    // a category that differs in case only
    coin->GetLinks().Add(CWebLink(wxS("http://reserve.example.org"), wxS("Reserve"), wxS("national bank")));
    OpenSheet open(*coin, coins.data);
    CItemPageLinks* page = ShowPage(open);
    ASSERT_TRUE(page);
    // the two bank categories compare equal without regard to case: the coin's own comes first
    EXPECT_EQ(TreeText(page->GetTree()),
              "Forum\nMint\n+national bank\n  Reserve\n+National Bank\n  Bank of Testland\n+Online auction\n  Shop\n");
    // the first node has no children: it is the one selected
    EXPECT_EQ(page->GetTree()->GetItemText(page->GetTree()->GetSelection()), wxS("Forum"));
    EXPECT_EQ(page->GetWorkingList().GetCount(), 5u);
    EXPECT_TRUE(SaveWindowScreenshot(open.sheet, wxS("links-page-tree.png")));

    // a category selected: delete and edit are off
    Select(page, wxS("National Bank"));
    EXPECT_TRUE(page->GetDeleteButton()->HasDisabledLook());
    EXPECT_TRUE(page->GetEditButton()->HasDisabledLook());
    Select(page, wxS("Reserve"));
    EXPECT_FALSE(page->GetDeleteButton()->HasDisabledLook());

    // nothing done: nothing written
    EXPECT_FALSE(page->ApplyToItem(*coin));
}

TEST_F(LinksPageTest, AddEditAndDeleteGoThroughTheDialogAndTheQuestion)
{
    OpenSheet open(*coin, coins.data);
    CItemPageLinks* page = ShowPage(open);
    ASSERT_TRUE(page);

    // add: the dialog offers the categories in use, and the new link is selected
    std::vector<wxString> offered;
    wxTEST_DIALOG(page->RunCommand(CCategoryTreePage::kAddId), AnswerLinkDialog([&](CLinkDlg& dialog) {
                      offered = dialog.GetCategoryCompletion()->GetCandidates();
                      dialog.GetTitleEdit()->SetValue(wxS("Catalogue page"));
                      dialog.GetLocationEdit()->SetValue(wxS("example.org/km"));
                      dialog.LocationLeft();
                      dialog.GetCategoryBox()->SetValue(wxS("Catalogue"));
                      return wxID_OK;
                  }));
    EXPECT_EQ(offered, (std::vector<wxString>{wxS(""), wxS("National Bank"), wxS("Post Office"), wxS("Online auction"),
                                              wxS("Catalogue"), wxS("Other"), wxS("Collector's site")}));
    ASSERT_EQ(page->GetWorkingList().GetCount(), 4u);
    const CWebLink& added = page->GetWorkingList().GetAt(3);
    EXPECT_EQ(added.GetUrl(), wxS("http://example.org/km"));
    EXPECT_EQ(added.GetCategory(), wxS("Catalogue"));
    EXPECT_EQ(page->GetSelectedIndex(), 3);

    // a dialog left empty adds nothing; Cancel adds nothing
    wxTEST_DIALOG(page->RunCommand(CCategoryTreePage::kAddId),
                  AnswerLinkDialog([](CLinkDlg&) { return wxID_OK; }));
    wxTEST_DIALOG(page->RunCommand(CCategoryTreePage::kAddId), AnswerLinkDialog([](CLinkDlg& dialog) {
                      dialog.GetTitleEdit()->SetValue(wxS("Dropped"));
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(page->GetWorkingList().GetCount(), 4u);

    // edit the country's link: it becomes the coin's own, the country keeps its own
    Select(page, wxS("Bank of Testland"));
    wxTEST_DIALOG(page->RunCommand(CCategoryTreePage::kEditId), AnswerLinkDialog([](CLinkDlg& dialog) {
                      EXPECT_EQ(dialog.GetLocationEdit()->GetValue(), wxS("http://bank.example.org"));
                      EXPECT_EQ(dialog.GetCategoryBox()->GetValue(), wxS("National Bank"));
                      dialog.GetTitleEdit()->SetValue(wxS("Central bank"));
                      return wxID_OK;
                  }));
    EXPECT_FALSE(page->GetTree()->GetSelection().IsOk() && page->GetSelectedIndex() >= 0) << "nothing selected";
    EXPECT_NE(TreeText(page->GetTree()).find("Central bank"), std::string::npos);

    // delete asks with the link's title and address; the host says yes
    Select(page, wxS("Shop"));
    RecordingHost::Messages().clear();
    page->RunCommand(CCategoryTreePage::kDeleteId);
    ASSERT_EQ(RecordingHost::Messages().size(), 1u);
    EXPECT_EQ(RecordingHost::Messages()[0],
              wxS("Remove selected link?\r\n\r\nTitle: Shop\r\nURL: http://shop.example.org\r\n"));
    EXPECT_EQ(TreeText(page->GetTree()).find("Shop"), std::string::npos);

    page->MarkModified();
    EXPECT_TRUE(page->ApplyToItem(*coin));
    std::vector<wxString> titles;
    for (size_t i = 0; i < coin->GetLinks().GetCount(); ++i)
        titles.push_back(coin->GetLinks().GetAt(i).GetTitle());
    // in the working list's order: the edited copy stands where the country's link stood
    EXPECT_EQ(titles, (std::vector<wxString>{wxS("Forum"), wxS("Central bank"), wxS("Catalogue page")}));
    const CWebLinks& countryLinks = coins.data.GetCountries().GetAt(0)->GetLinks();
    ASSERT_EQ(countryLinks.GetCount(), 1u);
    EXPECT_EQ(countryLinks.GetAt(0).GetTitle(), wxS("Bank of Testland"));
}

TEST_F(LinksPageTest, TheDeleteQuestionNamesWhatTheLinkHas)
{
    EXPECT_EQ(CItemPageLinks::DeleteQuestion(CWebLink(wxS("http://a.example.org"), wxS("A"), wxS("C"))),
              wxS("Remove selected link?\r\n\r\nTitle: A\r\nURL: http://a.example.org\r\n"));
    EXPECT_EQ(CItemPageLinks::DeleteQuestion(CWebLink(wxS("http://a.example.org"), wxString(), wxS("C"))),
              wxS("Remove selected link?\r\n\r\nURL: http://a.example.org\r\n"));
}

TEST_F(LinksPageTest, TheLinkDialogCompletesTheAddressWhenItIsLeft)
{
    const struct
    {
        const char* typed;
        const char* left;
        bool canOpen;
    } cases[] = {
        {"example.org", "http://example.org", true},
        {"/folder/page.htm", "http:/folder/page.htm", true},
        {"HTTPS://example.org", "HTTPS://example.org", true},
        {"mailto:me@example.org", "mailto:me@example.org", true},
        {"cmd://ls", "cmd://ls", true},
        {"", "", false},
    };
    CCountryEntry* country = coins.data.GetCountries().GetAt(0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        CLinkDlg dialog(nullptr, CWebLink(), &coins.data, kItemCountry, nullptr);
        dialog.Show();
        ASSERT_TRUE(PumpUntilShown(&dialog));
        EXPECT_TRUE(dialog.GetOpenButton()->HasDisabledLook()) << "an empty location";
        dialog.GetLocationEdit()->SetFocus();
        dialog.GetLocationEdit()->SetValue(c.typed);
        // leaving the field, as the focus moving on tells it
        wxFocusEvent left(wxEVT_KILL_FOCUS, dialog.GetLocationEdit()->GetId());
        left.SetEventObject(dialog.GetLocationEdit());
        dialog.GetLocationEdit()->ProcessWindowEvent(left);
        EXPECT_EQ(dialog.GetLocationEdit()->GetValue(), c.left);
        EXPECT_EQ(!dialog.GetOpenButton()->HasDisabledLook(), c.canOpen);
        dialog.GetCategoryBox()->SetValue(wxS("Typed category"));
        EXPECT_EQ(dialog.GetLink().GetCategory(), wxS("Typed category"));
        EXPECT_EQ(dialog.GetLink().GetUrl(), c.left);
    }
    // the countries' categories are offered to a country's link, the page's list's after them
    country->GetLinks().Add(CWebLink(wxS("http://x.example.org"), wxS("X"), wxS("Mints")));
    coin->GetLinks().Add(CWebLink(wxS("http://y.example.org"), wxS("Y"), wxS("Coin shops")));
    const CWebLinks pageList = coin->GetLinks();
    CLinkDlg dialog(nullptr, CWebLink(wxS("u"), wxS("t"), wxS("Mine")), &coins.data, kItemCountry, &pageList);
    const std::vector<wxString>& offered = dialog.GetCategoryCompletion()->GetCandidates();
    // after the built-in ones, each once
    ASSERT_GT(offered.size(), 7u);
    EXPECT_EQ(std::vector<wxString>(offered.begin() + 7, offered.end()),
              (std::vector<wxString>{wxS("Mine"), wxS("Mints"), wxS("Coin shops")}));
    EXPECT_EQ(dialog.GetCategoryBox()->GetValue(), wxS("Mine"));
    EXPECT_EQ(dialog.GetTitle(), wxS("Link properties"));
    EXPECT_EQ(dialog.GetBanner()->GetCaption(), wxS("Change available properties of the selected link"));
}
