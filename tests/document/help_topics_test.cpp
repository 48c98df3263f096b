// The topics the windows open and the pages of the help book beside the program.
#include "document/HelpTopics.h"
#include "document/MenuModel.h"
#include "tests/common/TestUtil.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

using namespace vr;

TEST(HelpTopics, EveryTopicOfTheProgramHasItsPageInTheBook)
{
    const wxString folder = GetHelpBookFolder();
    // the book of the build tree, where the data lie beside the program
    EXPECT_EQ(wxFileName(folder).GetPath(), wxFileName(vrtest::BinDir() + wxS("Help/")).GetPath());
    ASSERT_TRUE(wxFileName::FileExists(GetHelpBookProject()));
    const std::string contents = vrtest::ReadFile(folder + wxS("Vandrel.hhc"));
    const std::vector<wxString> topics = GetHelpTopics();
    ASSERT_FALSE(topics.empty());
    for (const wxString& topic : topics) {
        SCOPED_TRACE(topic.utf8_string());
        EXPECT_EQ(FindHelpPage(topic, folder), topic);
        // reachable from the contents too
        EXPECT_NE(contents.find("value=\"" + topic.utf8_string() + "\""), std::string::npos);
    }
}

TEST(HelpTopics, ATopicWithoutAPageFindsNone)
{
    vrtest::TempDir outside;
    ASSERT_TRUE(vrtest::WriteFile(outside.File(wxS("page.htm")), "<html/>"));
    const wxString folder = GetHelpBookFolder();
    for (const wxString& topic : {wxS(""), wxS("no_such_page.htm"), wxS("Vandrel.hhp"), wxS("Vandrel.hhc"),
                                  wxS("../Help/Vandrel.htm"), wxS("./Vandrel.htm"), wxS("sub/Vandrel.htm"),
                                  wxS("sub\\Vandrel.htm"), wxS(".htm")}) {
        SCOPED_TRACE(topic.utf8_string());
        EXPECT_EQ(FindHelpPage(topic, folder), wxString());
    }
    // a path to a page elsewhere is not a topic either
    EXPECT_EQ(FindHelpPage(outside.File(wxS("page.htm")), folder), wxString());
    EXPECT_EQ(FindHelpPage(wxS("page.htm"), outside.Path()), wxS("page.htm"));
}

namespace {

// A key as the hot keys page and the menus write it ("Ctrl+Del", "Shift+F6").
wxString KeyText(const CAcceleratorKey& key)
{
    wxString text;
    if (key.modifiers & CAcceleratorKey::kCtrl)
        text += wxS("Ctrl+");
    if (key.modifiers & CAcceleratorKey::kAlt)
        text += wxS("Alt+");
    if (key.modifiers & CAcceleratorKey::kShift)
        text += wxS("Shift+");
    switch (key.key) {
    case WXK_BACK: return text + wxS("Backspace");
    case WXK_DELETE: return text + wxS("Del");
    case WXK_INSERT: return text + wxS("Ins");
    case WXK_RETURN: return text + wxS("Enter");
    default: break;
    }
    if (key.key >= WXK_F1 && key.key <= WXK_F24)
        return text + wxString::Format(wxS("F%d"), key.key - WXK_F1 + 1);
    return text + wxUniChar(static_cast<unsigned>(key.key));
}

} // namespace

// Help > Hot Keys lists every key of the main window's table, of every kind of collection.
TEST(HelpTopics, TheHotKeysPageListsEveryKeyOfTheTable)
{
    const std::string page = vrtest::ReadFile(GetHelpBookFolder() + kHelpTopicHotKeys);
    ASSERT_FALSE(page.empty());
    for (int kind = 0; kind <= 8; ++kind) {
        const std::vector<CAcceleratorKey> keys = GetAcceleratorTable(kind);
        ASSERT_FALSE(keys.empty());
        for (const CAcceleratorKey& key : keys) {
            const std::string cell = "<tr><td>" + KeyText(key).utf8_string() + "</td>";
            EXPECT_NE(page.find(cell), std::string::npos) << cell << " of kind " << kind;
        }
    }
}
