// The Settings dialog: its page table, opening, page switching, placement, help and OK/Cancel.
#include "app/SettingsPages.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>

using namespace vr;

TEST(SettingsPageTable, LabelsDescriptionsParentsAndTopicsInTreeOrder)
{
    struct Expected
    {
        const char* label;
        int parent;
        const char* description;
        const char* topic;
    };
    const Expected expected[kSettingsPageCount] = {
        {"Miscellaneous", -1, "Miscellaneous Settings", "settings_misc.htm"},
        {"Document", -1, "Document Settings", "settings_document.htm"},
        {"Collectible", 1, "Collectibles Settings", "settings_collectible.htm"},
        {"List View", -1, "List View Settings", "settings_list.htm"},
        {"Status / background color", 3, "Background color of the row according to collectible status",
         "settings_list_status.htm"},
        {"Filename Formats", -1, "Filename Formats Settings", "settings_filename.htm"},
        {"Histogram", -1, "Visual Histogram Settings", "settings_histogram.htm"},
        {"Database", -1, "Database files on the local machine", "settings_database.htm"},
        {"Sounds", -1, "Setup Sound for General Vandrel Actions", "settings_sounds.htm"},
        {"File Association", -1, "Manage File Association for local machine", "settings_assoc.htm"},
        {"Web Update", -1, "Setup periodical web updates", "settings_update.htm"},
    };
    const auto& table = GetSettingsPageTable();
    for (int i = 0; i < kSettingsPageCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table[i].index, i);
        EXPECT_EQ(GetSettingsPageLabel(i), wxString::FromUTF8(expected[i].label));
        EXPECT_EQ(table[i].parent, expected[i].parent);
        // a parent comes before its children, so the tree can be filled in table order
        EXPECT_LT(table[i].parent, i);
        EXPECT_EQ(GetSettingsPageDescription(i), wxString::FromUTF8(expected[i].description));
        EXPECT_EQ(wxString(table[i].helpTopic), wxString::FromUTF8(expected[i].topic));
    }
}
