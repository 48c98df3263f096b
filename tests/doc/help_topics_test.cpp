// The topics the windows open and the pages of the help book beside the program.
#include "app/doc/HelpTopics.h"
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
