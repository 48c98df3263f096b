// The charts' menu as the program gives it: the application's translated chart menu, owned by
// the main window.
#include "controls/ChartWnd.h"
#include "mainwnd/CommandIds.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/menu.h>

#include <memory>
#include <vector>

using namespace vr;

TEST(ChartMenu, TheProgramGivesTheChartMenuToTheMainWindow)
{
    IChartMenuHost* host = GetChartMenuHost();
    ASSERT_TRUE(host) << "the application installs it";
    std::unique_ptr<wxMenu> menu(host->LoadChartMenu());
    ASSERT_TRUE(menu);
    std::vector<int> ids;
    for (const wxMenuItem* item : menu->GetMenuItems())
        ids.push_back(item->IsSeparator() ? 0 : item->GetId());
    EXPECT_EQ(ids, (std::vector<int>{cmd::WxIdOf(32821), cmd::WxIdOf(32822), 0, cmd::WxIdOf(32893),
                                     cmd::WxIdOf(32814)}));
    EXPECT_EQ(menu->GetLabelText(cmd::WxIdOf(32822)), wxS("Copy image"));
    // no main window, no owner: the charts then show no menu
    EXPECT_FALSE(host->GetChartMenuOwner());
}
