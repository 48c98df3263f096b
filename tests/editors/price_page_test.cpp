// The "Price" tab: what was paid and what a catalogue says, each with the price sign, the purchase
// comments, and the tab's presence by the collection's price switch.
#include "tests/editors/CollectiblePageKit.h"

#include "base/SettingsStore.h"
#include "controls/ImageButton.h"
#include "editors/ItemPagePrice.h"
#include "tests/common/TestUtil.h"

#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstring>

using namespace vr;
using namespace vrtest;

namespace {

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class PricePageTest : public ::testing::Test
{
protected:
    void SetUp() override { CSettingsStore::Get().Configure(true, dir.File(wxS("settings.ini"))); }
    void TearDown() override { CSettingsStore::Get().Configure(false, wxString()); }

    TempDir dir;
    RecordMessages messages;
    MoneyCollection coins{kKindCoin};
};

} // namespace

TEST_F(PricePageTest, TheTabFollowsThePriceSwitch)
{
    CMoneyCollectible* coin = coins.Add();
    for (uint32_t used : {1u, 0u, 7u}) {
        SCOPED_TRACE(used);
        coins.data.SetPricesUsed(used);
        OpenSheet open(*coin, coins.data);
        EXPECT_EQ(PageNamed(*open.sheet, wxS("&Price")) != nullptr, used != 0);
        EXPECT_EQ(open.Show<CItemPagePrice>() != nullptr, used != 0);
    }
}

TEST_F(PricePageTest, BothAmountsShowThePriceSign)
{
    const struct
    {
        const char* setting; // null: the default
        const wxChar* shown;
    } cases[] = {{nullptr, wxS("$")}, {"EUR", wxS("EUR")}, {"\xe2\x82\xac", wxS("\u20ac")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        if (c.setting)
            WriteSettingString(wxS("Settings"), wxS("PriceSign"), wxString::FromUTF8(c.setting));
        CMoneyCollectible* coin = coins.Add();
        OpenSheet open(*coin, coins.data);
        auto* page = open.Show<CItemPagePrice>();
        ASSERT_TRUE(page);
        for (auto [edit, sign] : {std::pair{page->GetPriceEdit(), page->GetPriceSign()},
                                  std::pair{page->GetCatalogValueEdit(), page->GetCatalogSign()}}) {
            EXPECT_EQ(sign->GetLabel(), c.shown);
            // right beside its amount, on its line
            const wxRect field = edit->GetScreenRect();
            const wxRect at = sign->GetScreenRect();
            EXPECT_GE(at.x, field.GetRight());
            EXPECT_LT(at.x - field.GetRight(), 30);
            EXPECT_TRUE(at.y + at.height / 2 >= field.y && at.y + at.height / 2 <= field.GetBottom());
        }
    }
}

TEST_F(PricePageTest, OpeningAndOkChangeNoAmount)
{
    const struct
    {
        float price;
        float catalogValue;
        const wxChar* priceText;
        const wxChar* catalogText;
    } cases[] = {
        {1234567.0f, 0.0f, wxS("1234567"), wxS("0")},
        {0.1f, 12.345678f, wxS("0.1"), wxS("12.345678")},
        {-3.75f, 1e-7f, wxS("-3.75"), wxS("1e-07")},
        {16777217.0f, 3.4e38f, wxS("16777216"), wxS("3.4e+38")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.priceText);
        CMoneyCollectible* coin = coins.Add();
        coin->SetPrice(c.price);
        coin->SetCatalogPrice(c.catalogValue);
        // line breaks as a file from elsewhere may hold them
        coin->SetBuyComments(wxS("Two lines\r\nof comments\n"));
        const float price = coin->GetPrice();
        const float catalogValue = coin->GetCatalogPrice();
        OpenSheet open(*coin, coins.data);
        auto* page = open.Show<CItemPagePrice>();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->GetPriceEdit()->GetValue(), c.priceText);
        EXPECT_EQ(page->GetCatalogValueEdit()->GetValue(), c.catalogText);
        EXPECT_TRUE(page->GetCommentsEdit()->GetValue().StartsWith(wxS("Two lines")));
        ASSERT_TRUE(page->SaveControls());
        EXPECT_FALSE(open.sheet->ApplyPages(*coin));
        EXPECT_TRUE(SameBits(coin->GetPrice(), price));
        EXPECT_TRUE(SameBits(coin->GetCatalogPrice(), catalogValue));
        EXPECT_EQ(coin->GetBuyComments(), wxS("Two lines\r\nof comments\n"));
    }
    EXPECT_TRUE(RecordingHost::Messages().empty());
}

TEST_F(PricePageTest, TypedAmountsAndCommentsAreStored)
{
    const struct
    {
        const wxChar* price;
        const wxChar* catalogValue;
        float storedPrice;
        float storedCatalogValue;
    } cases[] = {
        {wxS("12.5"), wxS("1234567"), 12.5f, 1234567.0f},
        {wxS("0"), wxS("0.0"), 0.0f, 0.0f},
        {wxS(" 7.25 "), wxS("1e3"), 7.25f, 1000.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price);
        CMoneyCollectible* coin = coins.Add();
        coin->SetPrice(99.0f);
        coin->SetCatalogPrice(98.0f);
        OpenSheet open(*coin, coins.data);
        auto* page = open.Show<CItemPagePrice>();
        ASSERT_TRUE(page);
        TypeInto(page->GetPriceEdit(), c.price);
        TypeInto(page->GetCatalogValueEdit(), c.catalogValue);
        TypeInto(page->GetCommentsEdit(), wxS("From a fair\nin Vienna"));
        ASSERT_TRUE(page->SaveControls());
        EXPECT_TRUE(open.sheet->ApplyPages(*coin));
        EXPECT_TRUE(SameBits(coin->GetPrice(), c.storedPrice));
        EXPECT_TRUE(SameBits(coin->GetCatalogPrice(), c.storedCatalogValue));
        EXPECT_EQ(coin->GetBuyComments(), wxS("From a fair\nin Vienna"));
        // a second OK finds nothing more to write
        EXPECT_FALSE(open.sheet->ApplyPages(*coin));
    }
}

TEST_F(PricePageTest, LettersAreRefusedAndKeepTheUserOnThePage)
{
    CMoneyCollectible* coin = coins.Add();
    coin->SetPrice(4.5f);
    OpenSheet open(*coin, coins.data);
    auto* page = open.Show<CItemPagePrice>();
    ASSERT_TRUE(page);
    ASSERT_NE(open.sheet->GetBookCtrl()->GetSelection(), 0); // the money page comes first
    EXPECT_TRUE(TypeAndLeaveByFirstTab(open, page->GetPriceEdit(), wxS("twelve")));
    ASSERT_EQ(RecordingHost::Messages().size(), 1u);
    EXPECT_EQ(RecordingHost::Messages()[0], wxS("Please enter a number."));
    EXPECT_FALSE(page->SaveControls());
    EXPECT_EQ(wxWindow::FindFocus(), page->GetPriceEdit());
    EXPECT_FALSE(page->ApplyToItem(*coin));
    EXPECT_EQ(coin->GetPrice(), 4.5f);
}

TEST_F(PricePageTest, ScreenshotOfThePriceTab)
{
    WriteSettingString(wxS("Settings"), wxS("PriceSign"), wxS("EUR"));
    CMoneyCollectible* coin = coins.Add();
    coin->SetPrice(12.5f);
    coin->SetCatalogPrice(20.0f);
    coin->SetBuyComments(wxS("Bought at the spring fair from a dealer in Graz."));
    OpenSheet open(*coin, coins.data);
    auto* page = open.Show<CItemPagePrice>();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->GetCalculatorButton()->IsEnabled());
    EXPECT_GT(page->GetCalculatorButton()->GetIconWidth(), 0);
    PumpUntilSettled();
    EXPECT_TRUE(SaveWindowScreenshot(open.sheet, wxS("editor_price.png")));
}
