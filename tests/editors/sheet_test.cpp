// The item editor sheet: its pages, placement, navigation and the way it writes back.
#include "tests/gui/GuiTest.h"

#include "editors/PropertySheetDlg.h"

#include <gtest/gtest.h>

using namespace vr;

TEST(PropertySheet, PlacementSectionsAndSizesByItemType)
{
    struct Case
    {
        int type;
        const wxChar* section;
        wxSize size;
    };
    const Case cases[] = {
        {1, wxS("DlgItemCollectible"), {650, 500}}, {7, wxS("DlgItemCollectible"), {650, 500}},
        {2, wxS("DlgItemCountry"), {580, 340}},     {3, wxS("DlgItemCurrency"), {580, 350}},
        {4, wxS("DlgItemQuality"), {550, 310}},     {5, wxS("DlgItemContact"), {550, 500}},
        {6, wxS("DlgItemStatsItem"), {700, 450}},   {9, wxS("DlgItem"), {500, 300}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CPropertySheetDlg::PlacementSection(c.type), c.section) << c.type;
        EXPECT_EQ(CPropertySheetDlg::DefaultSize(c.type), c.size) << c.type;
    }
}
