/*
 * Shows a page of HTML in a pop-up next to a screen rectangle and reports clicked links. ShowAt
 * loads the markup through PrepareHtml, searches for a snug width, lets Place choose the position
 * and starts the timer. OnTimer compares the pointer with the anchor and the pop-up, and the age
 * of m_lastInside decides when HideTip runs. A clicked link ends in OnLink.
 */
#include "controls/HtmlToolTip.h"

#include <wx/display.h>
#include <wx/html/htmlcell.h>
#include <wx/html/htmlwin.h>
#include <wx/regex.h>
#include <wx/settings.h>
#include <wx/time.h>
#include <wx/utils.h>

#include <algorithm>

namespace vr {

namespace {

constexpr int kPollMs = 100;
constexpr int kBorders = 4;

} // namespace

CHtmlToolTip::CHtmlToolTip(wxWindow* owner) : wxPopupWindow(owner, wxBORDER_SIMPLE), m_timer(this)
{
    // no selection: a press would capture the mouse to select text
    m_view = new wxHtmlWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                              wxHW_SCROLLBAR_NEVER | wxHW_NO_SELECTION | wxBORDER_NONE);
    m_view->SetBorders(kBorders);
    const wxColour back = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK);
    SetBackgroundColour(back);
    m_view->SetHTMLBackgroundColour(back);
    m_view->SetStandardFonts(std::max(7, wxNORMAL_FONT->GetPointSize() - 1));
    m_view->Bind(wxEVT_HTML_LINK_CLICKED, &CHtmlToolTip::OnLink, this);
    // wx's own click handling focuses the view; the pop-up must leave the focus where it is
    m_view->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& event) {
        const wxPoint at = m_view->CalcUnscrolledPosition(event.GetPosition());
        const wxHtmlCell* cell = m_view->GetInternalRepresentation()
                                     ? m_view->GetInternalRepresentation()->FindCellByPos(at.x, at.y)
                                     : nullptr;
        const wxHtmlLinkInfo* link = cell ? cell->GetLink(at.x - cell->GetAbsPos().x, at.y - cell->GetAbsPos().y) : nullptr;
        if (!link) {
            event.Skip();
            return;
        }
        wxHtmlLinkEvent clicked(m_view->GetId(), *link);
        clicked.SetEventObject(m_view);
        OnLink(clicked);
    });
    m_view->Bind(wxEVT_LEFT_DOWN, [](wxMouseEvent&) {});
    Bind(wxEVT_TIMER, &CHtmlToolTip::OnTimer, this);
}

CHtmlToolTip::~CHtmlToolTip() { m_timer.Stop(); }

wxString CHtmlToolTip::PrepareHtml(const wxString& html)
{
    // \m matches at the start of a word, so xmsg= is left alone, while an anchor's msg = "x"
    // becomes href= "x".
    static const wxRegEx msg(wxS("(<a[[:space:]][^>]*)\\mmsg[[:space:]]*="), wxRE_ADVANCED | wxRE_ICASE);
    wxString prepared = html;
    msg.ReplaceAll(&prepared, wxS("\\1href="));
    return prepared;
}

void CHtmlToolTip::ShowAt(const wxString& html, const wxRect& anchor)
{
    // Refreshed before the early return, so an owner that repeats the call on pointer moves keeps
    // the pop-up alive without a new layout.
    m_lastInside = wxGetLocalTimeMillis();
    if (IsShown() && html == m_html && anchor == m_anchor)
        return;
    m_html = html;
    m_anchor = anchor;
    m_view->SetPage(PrepareHtml(html));
    // the narrowest width that wraps no more than the widest does (a rule would take any width)
    wxHtmlContainerCell* cell = m_view->GetInternalRepresentation();
    cell->Layout(kMaxWidth);
    const int height = cell->GetHeight();
    int narrow = kMinWidth;
    int width = kMaxWidth;
    // Halves the range while width stays a value known to fit. With text that needs 100 pixels the
    // tries are 200, 120, 80, 100, 90, 95 and 97, and width ends at 100.
    while (width - narrow > 4) {
        const int middle = (narrow + width) / 2;
        cell->Layout(middle);
        if (cell->GetHeight() > height)
            narrow = middle;
        else
            width = middle;
    }
    // The last try may have been too narrow, so the cell is laid out again before its height is
    // read.
    cell->Layout(width);
    const wxSize inside(width, cell->GetHeight());
    m_view->SetSize(inside);
    SetClientSize(inside);
    Place(anchor);
    if (!IsShown())
        Show();
    m_view->Refresh();
    m_timer.Start(kPollMs);
}

void CHtmlToolTip::Place(const wxRect& anchor)
{
    const wxSize size = GetSize();
    int display = wxDisplay::GetFromPoint(anchor.GetTopLeft());
    if (display == wxNOT_FOUND)
        display = 0;
    const wxRect area = wxDisplay(static_cast<unsigned>(display)).GetClientArea();
    wxPoint at(anchor.x, anchor.GetBottom() + 1);
    // An anchor at y 1000 and 20 high puts a pop-up 100 high at 1020; if the area ends at 1039, it
    // flips to 900.
    if (at.y + size.y > area.GetBottom() && anchor.y - size.y >= area.y)
        at.y = anchor.y - size.y;
    at.x = std::max(area.x, std::min(at.x, area.GetRight() - size.x));
    at.y = std::max(area.y, std::min(at.y, area.GetBottom() - size.y));
    Move(at);
}

void CHtmlToolTip::HideTip()
{
    m_timer.Stop();
    m_html.clear();
    m_anchor = wxRect();
    if (IsShown())
        Hide();
}

void CHtmlToolTip::OnTimer(wxTimerEvent&)
{
    const wxPoint pointer = wxGetMousePosition();
    const wxLongLong now = wxGetLocalTimeMillis();
    if (m_anchor.Contains(pointer) || GetScreenRect().Contains(pointer))
        m_lastInside = now;
    else if (now - m_lastInside > kGraceMs)
        HideTip();
}

void CHtmlToolTip::OnLink(wxHtmlLinkEvent& event)
{
    const wxString target = event.GetLinkInfo().GetHref();
    // Hidden first, so that a handler which calls ShowAt does not have its new pop-up taken away.
    HideTip();
    if (m_onLink)
        m_onLink(target);
}

} // namespace vr
