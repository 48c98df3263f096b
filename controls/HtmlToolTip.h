#pragma once
// A tooltip that shows HTML and takes a click: a small pop-up beside the item the pointer is
// over, whose hyperlinks report their target to the owner. A transient pop-up would capture the
// mouse (the window under it would stop hearing the pointer move) and go at the next click
// anywhere, so this one is a plain pop-up that the owner shows and hides, and that goes by itself
// once the pointer has stayed off both the item and the pop-up for a moment. It never takes the
// keyboard focus.
#include <wx/popupwin.h>
#include <wx/timer.h>

#include <functional>

class wxHtmlLinkEvent;
class wxHtmlWindow;

namespace vr {

class CHtmlToolTip : public wxPopupWindow
{
public:
    // How long the pointer may be off the item and the pop-up before the pop-up goes: time to
    // move from the one to the other.
    static constexpr int kGraceMs = 400;
    // Wider pop-ups wrap their text.
    static constexpr int kMaxWidth = 360;
    static constexpr int kMinWidth = 40;

    explicit CHtmlToolTip(wxWindow* owner);
    ~CHtmlToolTip() override;

    // Shows the markup beside the item at `anchor` (screen coordinates): below it, or above it
    // when there is no room below, and on the display the item is on. An anchor's "msg"
    // attribute counts as its target, as "href" does. Showing the same markup at the same place
    // again changes nothing.
    void ShowAt(const wxString& html, const wxRect& anchor);
    // Goes at once.
    void HideTip();
    bool IsTipShown() const { return IsShown(); }
    const wxString& GetShownHtml() const { return m_html; }
    const wxRect& GetAnchor() const { return m_anchor; }

    // Called with a clicked hyperlink's target (after the pop-up went).
    void SetLinkHandler(std::function<void(const wxString&)> handler) { m_onLink = std::move(handler); }
    wxHtmlWindow* GetHtmlWindow() const { return m_view; }

    // The markup as it is shown: anchors that name their target by "msg" get it as "href".
    static wxString PrepareHtml(const wxString& html);

private:
    void OnLink(wxHtmlLinkEvent& event);
    void OnTimer(wxTimerEvent& event);
    void Place(const wxRect& anchor);

    wxHtmlWindow* m_view = nullptr;
    wxTimer m_timer;
    wxString m_html;
    wxRect m_anchor;
    // When the pointer was last on the item or the pop-up.
    wxLongLong m_lastInside = 0;
    std::function<void(const wxString&)> m_onLink;
};

} // namespace vr
