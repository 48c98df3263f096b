/*
 * Sets a top-level window's opacity through wx, and tests first that the native window exists and
 * can be translucent. A fade steps through a computed table of alphas and blocks its caller until
 * the last one.
 */
#include "controls/WindowFade.h"

#include <wx/toplevel.h>
#include <wx/utils.h>

#include <algorithm>

namespace vr {

namespace {

constexpr int kFirstFadeAlpha = 175;
constexpr int kFadeAlphaStep = 5;
constexpr int kOpaque = 255;

} // namespace

std::array<int, kFadeOutSteps> FadeOutAlphas()
{
    std::array<int, kFadeOutSteps> alphas{};
    // i = 0 gives 175 and i = 34 gives 175 - 170 = 5; more than 36 steps would go below 0, which
    // no wxByte holds.
    for (int i = 0; i < kFadeOutSteps; ++i)
        alphas[static_cast<size_t>(i)] = kFirstFadeAlpha - kFadeAlphaStep * i;
    return alphas;
}

bool CanFadeWindow(wxTopLevelWindow& window) { return window.GetHandle() && window.CanSetTransparent(); }

bool SetWindowAlpha(wxTopLevelWindow& window, int alpha)
{
    if (!CanFadeWindow(window))
        return false;
    return window.SetTransparent(static_cast<wxByte>(std::clamp(alpha, 0, kOpaque)));
}

bool SetWindowAlmostOpaque(wxTopLevelWindow& window) { return SetWindowAlpha(window, kOpaque - 1); }

bool FadeOutWindow(wxTopLevelWindow& window)
{
    if (!CanFadeWindow(window))
        return false;
    if (wxWindow* parent = window.GetParent())
        parent->SetFocus();
    for (const int alpha : FadeOutAlphas()) {
        if (!window.SetTransparent(static_cast<wxByte>(alpha)))
            return false;
        // the new opacity reaches the display before the pause
        window.Update();
        wxMilliSleep(1);
    }
    return true;
}

void PrepareWindowFade(wxTopLevelWindow& window)
{
    // A window already on screen keeps the alpha it has.
    if (!window.IsShown())
        SetWindowAlpha(window, kOpaque);
}

} // namespace vr
