// Fading top-level windows: what the helpers ask of the window where it can be translucent, and
// that they change nothing where it cannot.
#include "controls/WindowFade.h"
#include "tests/gui/GuiTest.h"

#include <gtest/gtest.h>
#include <wx/frame.h>

#include <functional>
#include <vector>

// wx links GTK; its headers are not needed for this call.
extern "C" {
double gtk_widget_get_opacity(void* widget);
}

using namespace vr;
using namespace vrtest;

namespace {

// A frame that says whether it can be translucent as the test wants and keeps every alpha it is
// given (wx still applies it).
class AlphaFrame : public wxFrame
{
public:
    AlphaFrame(wxWindow* parent, bool translucent)
        : wxFrame(parent, wxID_ANY, wxS("fade"), wxPoint(40, 40), wxSize(200, 120)), m_translucent(translucent)
    {
    }
    bool CanSetTransparent() override { return m_translucent; }
    bool SetTransparent(wxByte alpha) override
    {
        alphas.push_back(alpha);
        shownAtAlpha.push_back(IsShown());
        return wxFrame::SetTransparent(alpha);
    }
    std::vector<int> alphas;
    std::vector<bool> shownAtAlpha;

private:
    bool m_translucent;
};

// Counts the times it is given the focus.
class FocusFrame : public wxFrame
{
public:
    FocusFrame() : wxFrame(nullptr, wxID_ANY, wxS("parent"), wxPoint(20, 20), wxSize(300, 200)) {}
    void SetFocus() override
    {
        ++focused;
        wxFrame::SetFocus();
    }
    int focused = 0;
};

std::vector<int> AllFadeAlphas()
{
    const auto alphas = FadeOutAlphas();
    return std::vector<int>(alphas.begin(), alphas.end());
}

} // namespace

TEST(WindowFade, FadeOutRunsFrom175DownTo5)
{
    const std::vector<int> alphas = AllFadeAlphas();
    ASSERT_EQ(alphas.size(), 35u);
    EXPECT_EQ(alphas.front(), 175);
    EXPECT_EQ(alphas.back(), 5);
    for (size_t i = 1; i < alphas.size(); ++i)
        EXPECT_EQ(alphas[i - 1] - alphas[i], 5) << i;
}

TEST(WindowFade, HelpersByWhatTheWindowCanDo)
{
    using Action = std::function<bool(wxTopLevelWindow&)>;
    const Action prepare = [](wxTopLevelWindow& w) {
        PrepareWindowFade(w);
        return true;
    };
    const struct
    {
        const char* name;
        bool translucent;
        bool beforeShow;   // the action runs before the window is first shown
        Action action;
        bool result;
        std::vector<int> alphas;
        int parentFocused;
    } cases[] = {
        {"alpha, no compositor", false, false, [](wxTopLevelWindow& w) { return SetWindowAlpha(w, 128); }, false, {}, 0},
        {"opaque, no compositor", false, false, [](wxTopLevelWindow& w) { return SetWindowAlpha(w, 255); }, false, {}, 0},
        {"almost opaque, no compositor", false, false, SetWindowAlmostOpaque, false, {}, 0},
        {"fade out, no compositor", false, false, FadeOutWindow, false, {}, 0},
        {"prepare, no compositor", false, true, prepare, true, {}, 0},
        {"alpha", true, false, [](wxTopLevelWindow& w) { return SetWindowAlpha(w, 128); }, true, {128}, 0},
        {"opaque again", true, false, [](wxTopLevelWindow& w) { return SetWindowAlpha(w, 255); }, true, {255}, 0},
        {"alpha above the range", true, false, [](wxTopLevelWindow& w) { return SetWindowAlpha(w, 300); }, true, {255}, 0},
        {"alpha below the range", true, false, [](wxTopLevelWindow& w) { return SetWindowAlpha(w, -4); }, true, {0}, 0},
        {"almost opaque", true, false, SetWindowAlmostOpaque, true, {254}, 0},
        {"fade out", true, false, FadeOutWindow, true, AllFadeAlphas(), 1},
        {"prepared before it shows", true, true, prepare, true, {255}, 0},
        {"prepared once shown: too late", true, false, prepare, true, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = new FocusFrame;
        auto* frame = new AlphaFrame(parent, c.translucent);
        parent->Show();
        bool result = false;
        if (c.beforeShow) {
            result = c.action(*frame);
        } else {
            // as a window that may fade is made ready; what that asks is another case's
            PrepareWindowFade(*frame);
            frame->alphas.clear();
            frame->shownAtAlpha.clear();
        }
        frame->Show();
        ASSERT_TRUE(PumpUntilShown(frame));
        const int focusedBefore = parent->focused;
        if (!c.beforeShow)
            result = c.action(*frame);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(frame->alphas, c.alphas);
        EXPECT_EQ(parent->focused - focusedBefore, c.parentFocused);
        if (c.beforeShow)
            EXPECT_EQ(frame->shownAtAlpha, std::vector<bool>(c.alphas.size(), false));
        // the window is never hidden by a fade
        EXPECT_TRUE(frame->IsShown());
        if (!c.translucent)
            EXPECT_DOUBLE_EQ(gtk_widget_get_opacity(frame->GetHandle()), 1.0);
        parent->Destroy();
        PumpUntilGone(parent);
    }
}

TEST(WindowFade, AWindowOfThisDisplayStaysAsItWas)
{
    // the test display has no compositing manager
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxS("plain"), wxPoint(40, 40), wxSize(200, 120));
    PrepareWindowFade(*frame);
    frame->Show();
    ASSERT_TRUE(PumpUntilShown(frame));
    if (frame->CanSetTransparent()) {
        frame->Destroy();
        GTEST_SKIP() << "this display can show translucent windows";
    }
    EXPECT_FALSE(CanFadeWindow(*frame));
    EXPECT_FALSE(SetWindowAlpha(*frame, 100));
    EXPECT_FALSE(SetWindowAlmostOpaque(*frame));
    EXPECT_FALSE(FadeOutWindow(*frame));
    EXPECT_DOUBLE_EQ(gtk_widget_get_opacity(frame->GetHandle()), 1.0);
    EXPECT_TRUE(frame->IsShown());
    frame->Destroy();
    PumpUntilGone(frame);
}
