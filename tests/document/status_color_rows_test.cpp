// The rows of the status colours: the status list's, then those the collectibles use beyond it.
#include "document/StatusColorRows.h"
#include "kinds/Coin.h"
#include "model/ItemList.h"
#include "model/StatusList.h"

#include <gtest/gtest.h>

#include <memory>

using namespace vr;

TEST(StatusColorRows, TheListsStatusesThenEachOtherStatusOnceInTheOrderFirstMet)
{
    GetStatusList().Load();
    std::vector<wxString> listed;
    for (int i = 0; i < GetStatusList().GetCount(); ++i)
        listed.push_back(GetStatusList().GetTitle(i));
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(StatusColorRowNames(nullptr), listed);

    std::vector<std::unique_ptr<CCoin>> coins;
    CItemList all;
    for (const wxChar* status : {wxS("Traded"), wxS(""), listed.back().wc_str(), wxS("Traded"), wxS("traded"), wxS("Gift")}) {
        coins.push_back(std::make_unique<CCoin>());
        coins.back()->GetStatus().SetStatusName(status);
        all.Add(coins.back().get());
    }
    std::vector<wxString> expected = listed;
    // an empty name is the default status, which the list holds; letter case counts
    for (const wxChar* extra : {wxS("Traded"), wxS("traded"), wxS("Gift")})
        expected.push_back(extra);
    EXPECT_EQ(StatusColorRowNames(&all), expected);
    all.RemoveAll();
}

TEST(StatusColorRows, ColoursShowRedGreenBlue)
{
    EXPECT_EQ(StatusColorText(0xDF94F8), wxS("#F894DF"));
    EXPECT_EQ(StatusColorText(0), wxS("#000000"));
    EXPECT_EQ(StatusColorText(0xFFFFFF), wxS("#FFFFFF"));
    EXPECT_EQ(StatusColorText(0x0000FF), wxS("#FF0000"));
}
