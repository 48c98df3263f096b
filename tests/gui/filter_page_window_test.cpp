/*
 * Builds a filter page from one filled and one blank condition, loads it into a real HTML window
 * and checks what the window made of it. The links are read from the window's parsed cells and the
 * wording from its plain text, so both checks see the result after HTML parsing.
 */
#include "base/LangString.h"
#include "listing/FilterPage.h"
#include "listing/FilterCondition.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/html/htmlwin.h>

#include <set>

using namespace vr;
using namespace vrtest;

namespace {

// The addresses of every link the window made of the page.
void CollectLinks(const wxHtmlCell* cell, std::set<std::string>& links)
{
    for (; cell; cell = cell->GetNext()) {
        // A cell with children is only descended into; links are taken from leaf cells, and the
        // set merges the many cells one link can span.
        if (const wxHtmlCell* child = cell->GetFirstChild())
            CollectLinks(child, links);
        else if (const wxHtmlLinkInfo* link = cell->GetLink())
            links.insert(link->GetHref().utf8_string());
    }
}

} // namespace

// The page in the window that shows it: the links of the strip, and a value holding markup or
// an address shown as it is written.
TEST(FilterPageWindow, LinksAndTextsAsTheWindowShowsThem)
{
    SetInterfaceLanguage(wxString());
    CFilterConditionSet set;
    set[0].SetColumnId(32839);
    set[0].SetColumnTitle(wxS("<i>Country</i>"));
    set[0].SetOperator(kFilterEqual);
    set[0].SetValue(wxS("<b>x</b> <a href=\"vr:command_clear\">vr:command_clear</a>"));
    set.Add(CFilterCondition());

    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("filter page"), wxPoint(40, 40), wxSize(640, 120));
    auto* html = new wxHtmlWindow(frame);
    frame->Show();
    ASSERT_TRUE(PumpUntilShown(frame));
    html->SetPage(BuildFilterPage(set));
    PumpUntilSettled();

    std::set<std::string> links;
    CollectLinks(html->GetInternalRepresentation(), links);
    // The filled condition gives three links, the blank one two (no value link), and the commands
    // three: eight in all.
    const std::set<std::string> expected = {"vr:change_column_1", "vr:change_operator_1", "vr:change_value_1",
                                            "vr:change_column_2", "vr:change_operator_2", "vr:command_clear",
                                            "vr:command_apply",   "vr:command_add"};
    EXPECT_EQ(links, expected);

    const wxString text = html->ToText();
    // The address in the value equals that of the real clear link, so the set above cannot tell
    // them apart; this text comparison does.
    EXPECT_NE(text.find(wxS("<i>Country</i> is equal to \"<b>x</b> <a href=\"vr:command_clear\">vr:command_clear</a>\" and")),
              wxString::npos)
        << text;
    EXPECT_NE(text.find(wxS("< Column > < condition >.")), wxString::npos) << text;
    EXPECT_NE(text.find(wxS("clear")), wxString::npos) << text;

    const wxImage shot = CaptureWindow(html);
    EXPECT_EQ(BlankPictureReason(shot), wxString());
    EXPECT_TRUE(SaveScreenshot(shot, wxS("filter-page.png")));
    // Destroy only schedules a top-level window's deletion, so events are pumped until it has
    // gone.
    frame->Destroy();
    PumpUntilGone(frame);
}
